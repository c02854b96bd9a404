#include "tooleditorfixture.h"

// The alarm editor: its cards, the dialog that edits one alarm, and what a Save sends.
class tst_TikoraAlarmEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void alarmCardTexts_data();
    void alarmCardTexts();
    void alarmRepeatTexts_data();
    void alarmRepeatTexts();
    void alarmCardsAndLimit();
    void alarmEditsStayUntilSave();
    void alarmDialogRules();

private:
    ClockSimulator m_clock;
    CloudServer m_cloud;
};

void tst_TikoraAlarmEditor::initTestCase()
{
    startToolPeers(m_clock, m_cloud);
}

void tst_TikoraAlarmEditor::alarmCardTexts_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("amPm");
    QTest::addColumn<QList<int>>("positions"); // hour, minute, AM/PM in the dialog
    QTest::addColumn<QString>("confirmed");
    QTest::newRow("7:5") << "7:5" << "7 : 05" << "AM" << QList<int>{6, 5, 0} << "07:05";
    QTest::newRow("midnight") << "00:00" << "12 : 00" << "AM" << QList<int>{11, 0, 0} << "00:00";
    QTest::newRow("noon half") << "12:30" << "12 : 30" << "PM" << QList<int>{11, 30, 1} << "12:30";
    QTest::newRow("last minute") << "23:59" << "11 : 59" << "PM" << QList<int>{10, 59, 1} << "23:59";
    QTest::newRow("unreadable") << "later" << "12 : 00" << "AM" << QList<int>{11, 0, 0} << "00:00";
}

void tst_TikoraAlarmEditor::alarmCardTexts()
{
    QFETCH(QString, time);
    QFETCH(QString, shown);
    QFETCH(QString, amPm);
    QFETCH(QList<int>, positions);
    QFETCH(QString, confirmed);
    const auto record = alarmRecord({alarmItem(time, "daily", {}, false)});
    ToolAlarmItemWidget editor;
    editor.setData("SN-NOT-CONNECTED", record);
    editor.show();
    QCOMPARE(editor.cards().size(), 1);
    AlarmCard* card = editor.cards().at(0);
    QCOMPARE(card->timeLabel()->text(), shown);
    QCOMPARE(card->amPmLabel()->text(), amPm);

    // The dialog opens at the same time; confirming it unchanged writes the two-digit form and
    // leaves a switched-off alarm off.
    QList<int> opened;
    QVERIFY(runDialog([&] { card->editButton()->click(); },
                      [&opened](AlarmEditDialog* dialog) {
        opened = {dialog->hourBox()->getCurrentIndex(), dialog->minuteBox()->getCurrentIndex(),
                  dialog->amPmBox()->getCurrentIndex()};
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    QCOMPARE(opened, positions);
    QCOMPARE(editor.alarms().at(0).time, confirmed);
    QCOMPARE(editor.alarms().at(0).enable, false);
}

void tst_TikoraAlarmEditor::alarmRepeatTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("daily") << "en_US" << "daily" << QList<int>{} << "永久（每天）";
    QTest::newRow("workday") << "en_US" << "workday" << QList<int>{} << "工作日（周一至周五）";
    QTest::newRow("weekend") << "en_US" << "weekend" << QList<int>{} << "非工作日（周六、周日）";
    QTest::newRow("another case is daily") << "en_US" << "Workday" << QList<int>{1} << "永久（每天）";
    QTest::newRow("custom in stored order") << "en_US" << "custom" << QList<int>{3, 1} << "三 一";
    QTest::newRow("custom, Chinese") << "zh_CN" << "custom" << QList<int>{1, 3, 5} << "周一 周三 周五";
    QTest::newRow("custom, days out of range") << "zh_CN" << "custom" << QList<int>{0, 8} << "自定义";
    QTest::newRow("custom, no day") << "en_US" << "custom" << QList<int>{} << "自定义";
}

void tst_TikoraAlarmEditor::alarmRepeatTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, mode);
    QFETCH(QList<int>, days);
    QFETCH(QString, text);
    const QString before = TikoraLocale::instance()->m_locale;
    TikoraLocale::instance()->m_locale = locale;
    ToolAlarmItemWidget editor;
    editor.setData("SN-NOT-CONNECTED", alarmRecord({alarmItem("07:00", mode, days)}));
    TikoraLocale::instance()->m_locale = before;
    QCOMPARE(editor.cards().at(0)->repeatLabel()->text(), text);
}

void tst_TikoraAlarmEditor::alarmCardsAndLimit()
{
    ToolAlarmItemWidget editor;
    // Without a record: no cards, and the add button opens nothing. A dialog it opened would run
    // its own loop inside the click, where the look comes first and closes it.
    QWidget* opened = nullptr;
    bool looked = false;
    QTimer::singleShot(0, &editor, [&opened, &looked] {
        looked = true;
        if ((opened = QApplication::activeModalWidget()))
            opened->close();
    });
    editor.addButton()->click();
    QTRY_VERIFY(looked);
    QVERIFY(!opened);

    // Five alarms (more than the clock's three) all show, two to a row, and nothing can be added.
    editor.setData("SN-NOT-CONNECTED", alarmRecord(QList<ToolAlarmItem>(5, alarmItem("06:00"))));
    const QList<AlarmCard*> cards = editor.cards();
    QCOMPARE(cards.size(), 5);
    QList<int> rows;
    for (AlarmCard* card : cards) {
        int index = -1, row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        for (QGridLayout* g : editor.findChildren<QGridLayout*>()) {
            index = g->indexOf(card);
            if (index >= 0) {
                g->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
                break;
            }
        }
        rows << row * 10 + column;
    }
    QCOMPARE(rows, (QList<int>{0, 1, 10, 11, 20}));
    QVERIFY(editor.addButton()->isHidden());
    QVERIFY(editor.emptyHint()->isHidden());

    // Three: still full; deleting one lets the add button back; none shows the hint.
    editor.setData("SN-NOT-CONNECTED", alarmRecord(QList<ToolAlarmItem>(3, alarmItem("06:00"))));
    QVERIFY(editor.addButton()->isHidden());
    editor.cards().at(0)->deleteButton()->click();
    QTRY_COMPARE(editor.cards().size(), 2);
    QVERIFY(!editor.addButton()->isHidden());
    QVERIFY(editor.emptyHint()->isHidden());
    editor.setData("SN-NOT-CONNECTED", alarmRecord({}));
    QVERIFY(!editor.emptyHint()->isHidden());
    QVERIFY(!editor.addButton()->isHidden());

    // The edit and delete buttons show while the mouse is over the card.
    editor.setData("SN-NOT-CONNECTED", alarmRecord({alarmItem("06:00")}));
    editor.show();
    AlarmCard* card = editor.cards().at(0);
    QVERIFY(card->editButton()->isHidden());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), card->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(card, &enter);
    QVERIFY(!card->editButton()->isHidden() && !card->deleteButton()->isHidden());
    QCursor::setPos(card->mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &leave);
    QVERIFY(card->editButton()->isHidden() && card->deleteButton()->isHidden());
}

void tst_TikoraAlarmEditor::alarmEditsStayUntilSave()
{
    // Switching, adding and deleting change the editor's list, not the shared record: the app
    // card's own switch stores the record and must not store alarms the clock was never sent.
    const auto record = alarmRecord({alarmItem("06:00"), alarmItem("07:00")});
    const QJsonObject original = record->toJson();
    ToolAlarmItemWidget editor;
    editor.setData("SN-NOT-CONNECTED", record);
    editor.show();
    editor.saveButton()->showSuccess(QString());
    AlarmCard* first = editor.cards().at(0);
    first->enableSwitch()->click();
    QCOMPARE(editor.alarms().at(0).enable, false);
    QCOMPARE(editor.saveButton()->statusLabel()->iconPath(), QString()); // emptied
    QCOMPARE(editor.cards().at(0), first);                               // not rebuilt
    editor.cards().at(1)->deleteButton()->click();
    QTRY_COMPARE(editor.alarms().size(), 1);
    QVERIFY(runDialog([&] { editor.addButton()->click(); },
                      [](AlarmEditDialog* dialog) { QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton); }));
    QCOMPARE(editor.alarms().size(), 2);
    QCOMPARE(editor.alarms().at(1).enable, true); // a new alarm starts switched on
    QCOMPARE(record->toJson(), original);

    // Cancel changes nothing.
    QVERIFY(runDialog([&] { editor.addButton()->click(); },
                      [](AlarmEditDialog* dialog) { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); }));
    QCOMPARE(editor.alarms().size(), 2);

    // Save writes the list into the record.
    clickSave(editor.saveButton());
    QCOMPARE(record->alarmList.size(), 2);
    QCOMPARE(record->alarmList.at(0).enable, false);
    QCOMPARE(record->alarmList.at(1).time, QString("07:00"));

    // A reload while the dialog is open: the edit of the old list is dropped.
    const auto reloaded = alarmRecord({alarmItem("09:00")});
    QVERIFY(runDialog([&] { editor.cards().at(0)->editButton()->click(); },
                      [&](AlarmEditDialog* dialog) {
        editor.setData("SN-NOT-CONNECTED", reloaded);
        dialog->hourBox()->setCurrentIndex(0);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    QCOMPARE(editor.alarms().size(), 1);
    QCOMPARE(editor.alarms().at(0).time, QString("09:00"));
}

void tst_TikoraAlarmEditor::alarmDialogRules()
{
    // Custom needs a weekday; any other rule does not. Days picked under custom stay with a
    // preset rule, whose JSON sends the preset days.
    ToolAlarmItemWidget editor;
    const auto record = alarmRecord({alarmItem("07:00", "Custom", {2})});
    editor.setData("SN-NOT-CONNECTED", record);
    editor.show();
    QVERIFY(runDialog([&] { editor.cards().at(0)->editButton()->click(); },
                      [](AlarmEditDialog* dialog) {
        // Another case of "custom" preselects the first rule, and its day row is hidden.
        QVERIFY(dialog->repeatButtons().at(0)->isChecked());
        QVERIFY(dialog->weekdayRow()->isHidden());
        QVERIFY(!dialog->weekdayTags().at(1)->isSelected());
        dialog->repeatButtons().at(3)->setChecked(true);
        QVERIFY(!dialog->weekdayRow()->isHidden());
        QVERIFY(!dialog->confirmButton()->isEnabled());
        QTest::mouseClick(dialog->weekdayTags().at(4), Qt::LeftButton);
        QTest::mouseClick(dialog->weekdayTags().at(0), Qt::LeftButton);
        QVERIFY(dialog->confirmButton()->isEnabled());
        QTest::mouseClick(dialog->weekdayTags().at(0), Qt::RightButton); // left button only
        QVERIFY(dialog->weekdayTags().at(0)->isSelected());
        dialog->repeatButtons().at(1)->setChecked(true);
        QVERIFY(dialog->confirmButton()->isEnabled());
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    const ToolAlarmItem edited = editor.alarms().at(0);
    QCOMPARE(edited.repeatMode, QString("workday"));
    QCOMPARE(edited.repeatDays, (QList<int>{1, 5}));
    QCOMPARE(edited.toJson().value("repeatDays").toArray(), (QJsonArray{1, 2, 3, 4, 5}));

    // A custom alarm opens with its days (outside 1-7 skipped) and keeps them.
    editor.setData("SN-NOT-CONNECTED", alarmRecord({alarmItem("07:00", "custom", {7, 0, 3})}));
    QVERIFY(runDialog([&] { editor.cards().at(0)->editButton()->click(); },
                      [](AlarmEditDialog* dialog) {
        QVERIFY(dialog->repeatButtons().at(3)->isChecked());
        QList<int> selected;
        for (int i = 0; i < dialog->weekdayTags().size(); ++i) {
            if (dialog->weekdayTags().at(i)->isSelected())
                selected << i + 1;
        }
        QCOMPARE(selected, (QList<int>{3, 7}));
        QCOMPARE(dialog->weekdayTags().at(0)->text(), QString("一"));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    QCOMPARE(editor.alarms().at(0).repeatDays, (QList<int>{3, 7}));
    QCOMPARE(editor.cards().at(0)->repeatLabel()->text(), QString("三 日"));
}

QTEST_MAIN(tst_TikoraAlarmEditor)
#include "tst_tikoraalarmeditor.moc"
