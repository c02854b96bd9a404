/*
 * Operates the tool editors as a user would and follows each Save along its whole path: the editor
 * changes its record and reports it, the store keeps it, the tool settings go to a simulated clock
 * by POST, and the answer comes back to the label of the save button. The peers must be started
 * before any editor saves. One simulated clock and the store serve all tests, so requests are
 * counted from a number taken just before each Save, and a changed answer is put back afterwards.
 * The other tests cover the entries of the lists, the parsing of times and the legibility of the
 * editors on their dark card.
 */
#include "tooleditorfixture.h"
#include "windowreadability.h"

#include <apptheme.h>

// The world clock's and the focus and busy clocks' editors: what a Save writes into the record
// and sends to the (loopback) clock, and how the clock's answer shows at the save button.
class tst_TikoraClockToolEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveSendsTheEdit_data();
    void saveSendsTheEdit();
    void timerLists_data();
    void timerLists();
    void timerSavesOnlyWhatIsChosen();
    void worldClockFormats();
    void resultsOfOthersIgnored();
    void parseHM_data();
    void parseHM();
    void readable();

private:
    // Both peers live as long as the test object, so requests and set answers carry over from one
    // row or test to the next.
    ClockSimulator m_clock;
    CloudServer m_cloud;
};

void tst_TikoraClockToolEditors::initTestCase()
{
    startToolPeers(m_clock, m_cloud);
}

void tst_TikoraClockToolEditors::saveSendsTheEdit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonObject>("expected");
    // The expected objects hold just the keys that the edit is about. The list shows HH:MM AM/PM,
    // but the clock is sent HH:MM AP.
    QTest::newRow("world clock 12-hour") << int(AppWorldClock) << QJsonObject{{"timeFormat", "HH:MM AP"}};
    // Durations are sent as strings of minutes, not as numbers.
    QTest::newRow("focus clock") << int(AppTomatoClock) << QJsonObject{{"focusTime", "25"}, {"relaxTime", "15"}};
    QTest::newRow("busy clock") << int(AppBusyClock) << QJsonObject{{"focusTime", "60"}, {"relaxTime", "5"}};
    QTest::newRow("alarm") << int(AppAlarm) << QJsonObject{{"alarmList", QJsonArray{QJsonObject{
                                                   {"time", "18:05"}, {"enable", false}, {"repeatMode", "weekend"},
                                                   {"repeatDays", QJsonArray{6, 7}}}}}};
}

void tst_TikoraClockToolEditors::saveSendsTheEdit()
{
    QFETCH(int, type);
    QFETCH(QJsonObject, expected);
    // The editor works on this same record, so after the Save it holds the edit and can be
    // compared with what the store has.
    const auto app = storeFactorySettings(TikoraAppType(type));
    QVERIFY(app);

    AppBaseItemWidget* editor = nullptr;
    ValidatedSaveButton* save = nullptr;
    switch (type) {
    case AppWorldClock: {
        auto* clock = new ToolWorldClockItemWidget;
        clock->setData(kSn, app);
        QCOMPARE(clock->formatBox()->getCurrentIndex(), 0); // the factory's "HH:MM"
        clock->formatBox()->setCurrentIndex(2);
        QCOMPARE(clock->formatBox()->getCurrentText(), QString("HH:MM AM/PM"));
        editor = clock;
        save = clock->saveButton();
        break;
    }
    case AppTomatoClock:
    case AppBusyClock: {
        auto* tomato = new ToolTomatoClockItemWidget(TikoraAppType(type));
        tomato->setData(kSn, app);
        // The factory's phases are entries of the lists.
        QCOMPARE(tomato->focusList()->getCurrentText(), QString(type == AppBusyClock ? "45 Min" : "15 Min"));
        QCOMPARE(tomato->restList()->getCurrentText(), QString(type == AppBusyClock ? "10 Min" : "5 Min"));
        // Index 2 is 25 minutes for the focus clock and 60 for the busy clock, both different from
        // the factory's choice, so an unchanged record can't pass.
        tomato->focusList()->setCurrentIndex(2);
        // For the busy clock index 0 is 5 minutes, for the focus clock index 2 is 15; each differs
        // from the factory's 10 and 5.
        tomato->restList()->setCurrentIndex(type == AppBusyClock ? 0 : 2);
        editor = tomato;
        save = tomato->saveButton();
        break;
    }
    // The alarm's edit is made further down, since it goes through a dialog opened from the
    // visible editor.
    case AppAlarm: {
        auto* alarm = new ToolAlarmItemWidget;
        alarm->setData(kSn, app);
        editor = alarm;
        save = alarm->saveButton();
        break;
    }
    }
    // The editor has no parent, so this pointer deletes it at the end, also when a check below
    // returns early.
    QScopedPointer<AppBaseItemWidget> owner(editor);
    editor->show();
    if (type == AppAlarm) {
        auto* alarm = static_cast<ToolAlarmItemWidget*>(editor);
        // The first function presses the button that opens the dialog, the second one works in the
        // dialog once it is there.
        QVERIFY(runDialog([alarm] { QTest::mouseClick(alarm->addButton(), Qt::LeftButton); },
                          [](AlarmEditDialog* dialog) {
                              // The hours start at 1, so index 5 is 6; the minutes start at 00, so
                              // index 5 is 05. With PM this gives 18:05, the 24-hour time the
                              // clock is sent.
                              dialog->hourBox()->setCurrentIndex(5);   // 6
                              dialog->minuteBox()->setCurrentIndex(5); // 05
                              dialog->amPmBox()->setCurrentIndex(1);   // PM
                              // The third repeat button is the weekend, which is sent as the days
                              // 6 and 7.
                              dialog->repeatButtons().at(2)->setChecked(true);
                              QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
                          }));
        QCOMPARE(alarm->alarms().size(), 1);
        // The new alarm starts switched on; one click turns it off, which gives the expected
        // enable of false.
        alarm->cards().at(0)->enableSwitch()->click();
    }

    // Saved: the record changes, the clock gets the whole tool entry, the button shows the answer.
    const int before = m_clock.count("POST /setToolsConfig");
    clickSave(save);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), before + 1, 10000);
    const QJsonObject entry = toolEntry(m_clock.requests("POST /setToolsConfig").last());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(entry.value(it.key()), it.value());
    // The clock must be sent the app's switch too, although no edit here touched it.
    QVERIFY(entry.contains("enable"));
    QTRY_COMPARE_WITH_TIMEOUT(save->statusLabel()->iconPath(), QString(":/resource/images/success.svg"), 10000);
    QCOMPARE(save->statusLabel()->text(), QString());

    // The store has the edit too.
    QTRY_COMPARE(storedApp(TikoraAppType(type))->toJson(), app->toJson());

    // Refused: the refusal, with the clock's code and message, is shown as an error.
    m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":500,"message":"busy now"})");
    // The simulator is shared with the rows that follow; without this they would be refused as
    // well, even after a failed check here.
    const auto answerAgain = qScopeGuard([this] { m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":200})"); });
    clickSave(save);
    QTRY_COMPARE_WITH_TIMEOUT(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"), 10000);
    QCOMPARE(save->statusLabel()->text(), QString("时钟拒绝了请求(代码 500):busy now"));
}

void tst_TikoraClockToolEditors::timerLists_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("focusCaption");
    QTest::addColumn<QStringList>("focus");
    QTest::addColumn<QString>("restCaption");
    QTest::addColumn<QStringList>("rest");
    QTest::addColumn<QString>("page");
    QTest::newRow("focus clock") << int(AppTomatoClock) << "专注" << QStringList{"10 Min", "15 Min", "25 Min"} << "放松"
                                 << QStringList{"5 Min", "10 Min", "15 Min"} << "tools/guide.html#focus-clock";
    QTest::newRow("busy clock") << int(AppBusyClock) << "BUSY" << QStringList{"30 Min", "45 Min", "60 Min"} << "REST"
                                << QStringList{"5 Min", "10 Min", "15 Min"} << "tools/guide.html#busy-clock";
}

void tst_TikoraClockToolEditors::timerLists()
{
    QFETCH(int, type);
    QFETCH(QString, focusCaption);
    QFETCH(QStringList, focus);
    QFETCH(QString, restCaption);
    QFETCH(QStringList, rest);
    QFETCH(QString, page);
    // The braces are needed: with round brackets the line would declare a function named editor
    // instead of an object.
    ToolTomatoClockItemWidget editor{TikoraAppType(type)};
    QCOMPARE(editor.focusCaption()->text(), focusCaption);
    QCOMPARE(editor.restCaption()->text(), restCaption);
    QCOMPARE(entries(editor.focusList()), focus);
    QCOMPARE(entries(editor.restList()), rest);
    // Without a record no entry may look chosen, or the user would take it for the clock's
    // setting.
    QCOMPARE(editor.focusList()->getCurrentIndex(), -1);
    // The page name splits at the hash: tools/guide.html is looked for here, and the part after it
    // below. That part may stand in the link percent-encoded or plain, and either is accepted.
    QVERIFY(editor.helpLink()->text().contains(QUrl(page).toString(QUrl::FullyEncoded).section('#', 0, 0)));
    QVERIFY(editor.helpLink()->text().contains(QUrl::toPercentEncoding(page.section('#', 1), "", "#"))
            || editor.helpLink()->text().contains(page.section('#', 1)));
}

void tst_TikoraClockToolEditors::timerSavesOnlyWhatIsChosen()
{
    // Never given a record: Save does nothing.
    ToolTomatoClockItemWidget fresh(AppTomatoClock);
    QSignalSpy freshChanged(&fresh, &AppBaseItemWidget::dataChanged);
    // Even with an entry picked there is no record to write it to, so no change may be reported.
    fresh.focusList()->setCurrentIndex(1);
    clickSave(fresh.saveButton());
    QCOMPARE(freshChanged.size(), 0);

    // 20 minutes is no entry: that list stays unselected and its value is sent unchanged.
    const auto app = std::dynamic_pointer_cast<ToolTomatoClcokData>(storedApp(AppTomatoClock));
    app->busyDuration = 20;
    app->restDuration = 10;
    ToolTomatoClockItemWidget editor(AppTomatoClock);
    editor.setData(kSn, app);
    QCOMPARE(editor.focusList()->getCurrentIndex(), -1);
    QCOMPARE(editor.restList()->getCurrentText(), QString("10 Min"));
    const int before = m_clock.count("POST /setToolsConfig");
    clickSave(editor.saveButton());
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), before + 1, 10000);
    const QJsonObject entry = toolEntry(m_clock.requests("POST /setToolsConfig").last());
    // An unselected list must leave its value alone. Reading the list regardless would replace the
    // 20 minutes by something the user didn't pick.
    QCOMPARE(entry.value("focusTime"), QJsonValue("20"));
    QCOMPARE(entry.value("relaxTime"), QJsonValue("10"));
    // A choice clears the answer shown.
    QTRY_COMPARE_WITH_TIMEOUT(editor.saveButton()->statusLabel()->iconPath(), QString(":/resource/images/success.svg"),
                              10000);
    // The success icon belongs to the values just saved; after a new pick it would be wrong.
    editor.focusList()->setCurrentIndex(0);
    QCOMPARE(editor.saveButton()->statusLabel()->iconPath(), QString());
}

void tst_TikoraClockToolEditors::worldClockFormats()
{
    ToolWorldClockItemWidget editor;
    QCOMPARE(entries(editor.formatBox()), (QStringList{"HH:MM", "HH:MM:SS", "HH:MM AM/PM"}));
    QCOMPARE(editor.formatBox()->getCurrentIndex(), -1);
    auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(TikoraAppFactory::instance().createApp(AppWorldClock));
    clock->format = "HH:MM AP";
    // This serial has no connected clock, as the test is only about the record and the list.
    editor.setData("SN-NOT-CONNECTED", clock);
    QCOMPARE(editor.formatBox()->getCurrentText(), QString("HH:MM AM/PM"));

    // A format that is none of the three: nothing selected, and Save does nothing until a pick.
    ToolWorldClockItemWidget other;
    // The same record is used again with a text that none of the entries stands for.
    clock->format = "hh-mm";
    other.setData("SN-NOT-CONNECTED", clock);
    QCOMPARE(other.formatBox()->getCurrentIndex(), -1);
    QSignalSpy changed(&other, &AppBaseItemWidget::dataChanged);
    clickSave(other.saveButton());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(clock->format, QString("hh-mm"));
    other.formatBox()->setCurrentIndex(1);
    clickSave(other.saveButton());
    QCOMPARE(changed.size(), 1);
    // The pick is written into the record that the editor was given, which is why it can be read
    // through this pointer. Index 1 is the entry with seconds.
    QCOMPARE(clock->format, QString("HH:MM:SS"));
}

void tst_TikoraClockToolEditors::resultsOfOthersIgnored()
{
    // Only the editor of that clock and that app type shows a save result.
    ToolTomatoClockItemWidget focus(AppTomatoClock);
    ToolTomatoClockItemWidget busy(AppBusyClock);
    focus.setData(kSn, storedApp(AppTomatoClock));
    busy.setData(kSn, storedApp(AppBusyClock));
    // The results are emitted by hand through the service that all editors listen to, so no clock
    // has to answer and the labels can be read at once.
    DeviceSyncService* sync = DeviceSyncService::instance();
    emit sync->appSaveResult("SN-OTHER", CategoryTools, AppTomatoClock, false, "other clock");
    emit sync->appSaveResult(kSn, CategoryTools, AppBusyClock, false, "busy only");
    // Neither of the two results is for this editor: the first has another serial, the second the
    // right serial but another app type.
    QCOMPARE(focus.saveButton()->statusLabel()->text(), QString());
    QCOMPARE(busy.saveButton()->statusLabel()->text(), QString("busy only"));
    emit sync->appSaveResult(kSn, CategoryTools, AppTomatoClock, false, "focus only");
    QCOMPARE(focus.saveButton()->statusLabel()->text(), QString("focus only"));
    QCOMPARE(focus.saveButton()->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
}

void tst_TikoraClockToolEditors::parseHM_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::newRow("short parts") << "7:5" << 7 << 5;
    QTest::newRow("midnight") << "00:00" << 0 << 0;
    QTest::newRow("last minute") << "23:59" << 23 << 59;
    // Hour and minute are bounded each on its own: 24 becomes 23 and 75 becomes 59, with no carry
    // from the minutes to the hour.
    QTest::newRow("too large, bounded") << "24:75" << 23 << 59;
    QTest::newRow("negative hour") << "-1:30" << 0 << 30;
    // Anything but exactly two parts gives 0 for both, even if a part alone would be readable.
    QTest::newRow("no colon") << "0730" << 0 << 0;
    QTest::newRow("two colons") << "7:30:00" << 0 << 0;
    QTest::newRow("letters") << "ab:cd" << 0 << 0;
    // A part that can't be read becomes 0 without spoiling the other one, so the 30 minutes stay.
    QTest::newRow("empty hour") << ":30" << 0 << 30;
    // The hour doesn't fit into an int, so it counts as unreadable and becomes 0; it isn't bounded
    // to 23 as a number like 24 is.
    QTest::newRow("beyond int") << "99999999999:1" << 0 << 1;
}

// This slot has the same name as the function it tests, so the call needs the leading colons;
// without them the name would mean this member, which takes no arguments.
void tst_TikoraClockToolEditors::parseHM()
{
    QFETCH(QString, text);
    QFETCH(int, hour);
    QFETCH(int, minute);
    // The start values are outside both ranges, so a function that left an output untouched on bad
    // input would be caught.
    int h = -5;
    int m = -5;
    ::parseHM(text, h, m);
    QCOMPARE(h, hour);
    QCOMPARE(m, minute);
}

void tst_TikoraClockToolEditors::readable()
{
    // The theme is applied before the editors are built, so that they are judged in the
    // application's own colours.
    AppTheme::apply(*qApp);
    // Each editor as its app card shows it, on the panel background.
    QWidget card;
    card.setObjectName("card");
    card.setAttribute(Qt::WA_StyledBackground);
    // The selector limits the dark background to the card itself. A rule without it would be
    // inherited by the editors and change the colours under test.
    card.setStyleSheet("#card { background-color: #18191B; }");
    auto* layout = new QVBoxLayout(&card);
    const TikoraAppFactory& factory = TikoraAppFactory::instance();
    auto* clock = new ToolWorldClockItemWidget(&card);
    clock->setData(kSn, factory.createApp(AppWorldClock));
    auto* weather = new ToolWeatherItemWidget(&card);
    auto weatherApp = std::dynamic_pointer_cast<ToolWeatherData>(factory.createApp(AppWeather));
    weatherApp->cityInfo.city = "Shenzhen";
    weatherApp->cityInfo.country = "China";
    weather->setData(kSn, weatherApp);
    auto* tomato = new ToolTomatoClockItemWidget(AppBusyClock, &card);
    tomato->setData(kSn, factory.createApp(AppBusyClock));
    auto* alarms = new ToolAlarmItemWidget(&card);
    auto alarmApp = std::dynamic_pointer_cast<ToolAlarmData>(factory.createApp(AppAlarm));
    // One default alarm and one with its own days, so that both kinds of card are looked at.
    alarmApp->alarmList = {ToolAlarmItem(), alarmItem("21:30", "custom", {1, 3})};
    alarms->setData(kSn, alarmApp);
    // The type is spelled out because the four pointers have different classes, from which no
    // common list type can be deduced.
    for (QWidget* editor : std::initializer_list<QWidget*>{clock, weather, tomato, alarms})
        layout->addWidget(editor);
    // An error text appears only after a failed Save, so it is put there by hand to be judged with
    // the rest.
    clock->saveButton()->showError("busy now");
    card.resize(720, 900);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QStringList problems = Readability::problems(&card);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // The dialog is a window of its own and not part of the card, so it is shown and examined
    // separately.
    AlarmEditDialog dialog("添加闹钟", alarmItem("07:00", "custom", {2}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    problems = Readability::problems(&dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(tst_TikoraClockToolEditors)
#include "tst_tikoraclocktooleditors.moc"
