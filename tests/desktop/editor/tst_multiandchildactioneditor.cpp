/*
 * Binds the container editor to actions placed through a shared fixture and compares its widgets
 * with what is stored. A data table covers how each container kind is shown and requires that
 * binding writes nothing. The later tests act as a user on a shown editor: they toggle the two
 * options through box and text, narrow the window until a notice wraps, and press the arrow. The
 * child page is created once before the tests, since the folder cases count its contents.
 */
#include "editortestfixture.h"

#include "multiandchildactioneditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {
// The page the folder cases point to. Its two steps give those rows their count of "2", so adding
// a step in initTestCase changes the expected numbers.
const QString kChildPage = QStringLiteral("0b7a3f90-1d2e-4c5b-8a69-7e8f9a0b1c2d");

// Builds the smallest step used here, with an id derived from the action name: step("a") gets the
// ActionID "a-step". Steps with different names therefore have different ids.
QJsonObject step(const QString& action)
{
    return QJsonObject{{"Action", action}, {"ActionID", action + "-step"}};
}
}  // namespace

// The editor of containers: what it shows for each kind and what the two options write.
class tst_MultiAndChildActionEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void binding_data();
    void binding();
    void folderOption();
    void popWakeHint();
    void presetNoticeGrows();
    void arrowOpensOnce();

private:
    // Looks a widget up by type and object name below the sub-editor panel. A name or type that
    // differs from the editor's own gives null, so renaming a widget there means changing the
    // string here as well.
    template <typename T>
    T* find(MultiAndChildActionEditor& editor, const char* name)
    {
        return editor.subEditorPanel()->findChild<T*>(QString::fromLatin1(name));
    }

    // Shared by all tests of the class. Each test places an action of its own, so what one test
    // writes into its action is not what another one reads back.
    EditorFixture m_fixture;
};

void tst_MultiAndChildActionEditor::initTestCase()
{
    m_fixture.setUp();
    // Two occupied keys, "0_0" and "1_0". A folder's count comes from this page, as its own
    // parameters hold just the page's id.
    m_fixture.pages->createPage(kChildPage, QJsonObject{{"0_0", step("com.test.a")}, {"1_0", step("com.test.b")}});
}

void tst_MultiAndChildActionEditor::binding_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QString>("count");  // "" when hidden
    QTest::addColumn<bool>("folderRow");
    QTest::addColumn<bool>("checked");   // the shown option's state
    QTest::addColumn<bool>("popRow");
    QTest::addColumn<QString>("label");

    // Shared by the routine and random rows, whose count is the number of entries in "Actions",
    // hence "3".
    const QJsonArray three{step("a"), step("b"), step("c")};
    QTest::newRow("folder without option") << ItemBeanActionIds::Folder << QJsonObject{{"ProfileUUID", kChildPage}}
                                           << "2" << true << false << false << "内容：";
    QTest::newRow("folder returning") << ItemBeanActionIds::Folder
                                      << QJsonObject{{"ProfileUUID", kChildPage}, {"AutoReturnAfterAction", true}}
                                      << "2" << true << true << false << "内容：";
    // A folder with no page still shows its count and arrow, with "0". Hiding them is expected of
    // the preset kind alone.
    QTest::newRow("folder without page") << ItemBeanActionIds::Folder << QJsonObject() << "0" << true << false
                                         << false << "内容：";
    QTest::newRow("routine") << ItemBeanActionIds::Routine << QJsonObject{{"Actions", three}} << "3" << false << false
                             << false << "内容：";
    QTest::newRow("random") << ItemBeanActionIds::Random << QJsonObject{{"Actions", three}} << "3" << false << false
                            << false << "内容：";
    // The middle entry is an empty object, a free slot that keeps its position but is not counted:
    // three entries give "2".
    QTest::newRow("key logic with an empty slot")
        << ItemBeanActionIds::KeyLogicCombo << QJsonObject{{"Actions", QJsonArray{step("a"), QJsonObject(), step("c")}}}
        << "2" << false << false << false << "内容：";
    // "ShowWakeHint" is absent, and absent reads as switched on, so the radio button must be
    // checked. The next row stores false to tell the two apart.
    QTest::newRow("pop key, hint by default") << ItemBeanActionIds::PopKeyPop
                                              << QJsonObject{{"Actions", QJsonArray{step("a")}}} << "1" << false
                                              << true << true << "内容：";
    QTest::newRow("pop key without hint") << ItemBeanActionIds::PopKeyPop
                                          << QJsonObject{{"Actions", QJsonArray{}}, {"ShowWakeHint", false}} << "0"
                                          << false << false << true << "内容：";
    // The empty count asks for both the count and the arrow to be hidden, and the label changes
    // its text. The wake hint stays, checked by default as for the other pop key.
    QTest::newRow("preset pop key") << ItemBeanActionIds::PopKeyPreset << QJsonObject() << "" << false << true << true
                                    << "提示：";
}

void tst_MultiAndChildActionEditor::binding()
{
    QFETCH(QString, action);
    QFETCH(QJsonObject, param);
    QFETCH(QString, count);
    QFETCH(bool, folderRow);
    QFETCH(bool, checked);
    QFETCH(bool, popRow);
    QFETCH(QString, label);

    QSharedPointer<ItemBeanProfile> item = m_fixture.place(action, param);
    // Attached before setProfile so that a write made during binding is caught too.
    QSignalSpy writes(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested);
    const QJsonObject before = m_fixture.stored(item);
    MultiAndChildActionEditor editor;
    editor.setProfile(item);

    // The editor is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the editor itself hid the widget.
    QCOMPARE(!find<QLabel>(editor, "count")->isHidden(), !count.isEmpty());
    QCOMPARE(!find<QToolButton>(editor, "enter")->isHidden(), !count.isEmpty());
    if (!count.isEmpty())
        QCOMPARE(find<QLabel>(editor, "count")->text(), count);
    QCOMPARE(find<QLabel>(editor, "label")->text(), label);
    QCOMPARE(!find<QCheckBox>(editor, "auto_return_after_action")->isHidden(), folderRow);
    QCOMPARE(!find<QLabel>(editor, "label_auto_return_after_action")->isHidden(), folderRow);
    QCOMPARE(!editor.popHintContainer()->isHidden(), popRow);
    QCOMPARE(!find<QLabel>(editor, "pop_wake_hint")->isHidden(), popRow);
    // Each option's state is compared just where its row is shown; the "checked" column carries no
    // meaning for the routine, random and key logic rows.
    if (folderRow)
        QCOMPARE(find<QCheckBox>(editor, "auto_return_after_action")->isChecked(), checked);
    if (popRow)
        QCOMPARE(find<QRadioButton>(editor, "pop_wake_hint_radio")->isChecked(), checked);
    // Binding writes nothing, whatever is stored.
    QCOMPARE(writes.size(), 0);
    // Compares the stored object as well, which also catches a change that was made without the
    // signal.
    QCOMPARE(m_fixture.stored(item), before);
}

void tst_MultiAndChildActionEditor::folderOption()
{
    QSharedPointer<ItemBeanProfile> folder = m_fixture.place(ItemBeanActionIds::Folder, {{"ProfileUUID", kChildPage}});
    MultiAndChildActionEditor editor;
    editor.resize(500, 300);
    editor.show();
    editor.setProfile(folder);
    auto* box = find<QCheckBox>(editor, "auto_return_after_action");
    QVERIFY(!box->isChecked());
    box->click();
    QVERIFY(box->isChecked());
    // The option was not stored before, so the click has to add the key and not just alter it.
    QCOMPARE(m_fixture.stored(folder).value("ActionParam").toObject().value("AutoReturnAfterAction"), QJsonValue(true));
    // A release on the text clicks the box.
    QTest::mouseRelease(find<QLabel>(editor, "label_auto_return_after_action"), Qt::LeftButton);
    QVERIFY(!box->isChecked());
    // Switching off stores an explicit false. A removed key would read as undefined and fail this
    // comparison.
    QCOMPARE(m_fixture.stored(folder).value("ActionParam").toObject().value("AutoReturnAfterAction"), QJsonValue(false));
    // Writing the option must leave the folder's link to its page in place.
    QCOMPARE(m_fixture.stored(folder).value("ActionParam").toObject().value("ProfileUUID").toString(), kChildPage);
}

void tst_MultiAndChildActionEditor::popWakeHint()
{
    QSharedPointer<ItemBeanProfile> pop = m_fixture.place(ItemBeanActionIds::PopKeyPop, {{"Actions", QJsonArray{}}});
    MultiAndChildActionEditor editor;
    editor.resize(500, 300);
    editor.show();
    editor.setProfile(pop);
    auto* radio = find<QRadioButton>(editor, "pop_wake_hint_radio");
    QVERIFY(radio->isChecked());
    // A click on the checked radio button has to clear it: the single button serves as an on/off
    // switch, not as one choice of a group.
    QTest::mouseClick(radio, Qt::LeftButton);
    QVERIFY(!radio->isChecked());
    QCOMPARE(m_fixture.stored(pop).value("ActionParam").toObject().value("ShowWakeHint"), QJsonValue(false));
    // Sends a release without a press, so the text has to react to the release alone.
    QTest::mouseRelease(find<QLabel>(editor, "pop_wake_hint"), Qt::LeftButton);
    QVERIFY(radio->isChecked());
    QCOMPARE(m_fixture.stored(pop).value("ActionParam").toObject().value("ShowWakeHint"), QJsonValue(true));
    // Another button does nothing to the hint.
    QTest::mouseRelease(find<QLabel>(editor, "pop_wake_hint"), Qt::RightButton);
    QVERIFY(radio->isChecked());
    // The box sits under the end of the content label.
    QCOMPARE(editor.popHintContainer()->width(), find<QLabel>(editor, "label")->width());
}

void tst_MultiAndChildActionEditor::presetNoticeGrows()
{
    QSharedPointer<ItemBeanProfile> preset = m_fixture.place(ItemBeanActionIds::PopKeyPreset);
    MultiAndChildActionEditor editor;
    editor.setProfile(preset);
    editor.resize(900, 400);
    editor.show();
    auto* notice = find<QLabel>(editor, "label_3");
    QVERIFY(notice->wordWrap());
    QCOMPARE(notice->text(), QString("此功能将按预设顺序自动调用配置，且不支持手动配置"));
    QGridLayout* grid = editor.subEditorPanel()->findChild<QGridLayout*>("gridLayout");
    // Starting values that match no real cell, so a lookup that fills nothing in cannot pass the
    // checks below.
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(notice), &row, &column, &rowSpan, &columnSpan);
    // The notice starts beside the label in column 0 and spans five columns, which gives it the
    // width it wraps in.
    QCOMPARE(column, 1);
    QCOMPARE(columnSpan, 5);

    // Narrow: the notice takes several lines and the label moves to the top of its cell.
    editor.resize(260, 400);
    // Height of one text line in the notice's own font. Anything taller means that the text has
    // wrapped.
    const int line = QFontMetrics(notice->font()).lineSpacing();
    // Wrapping and realignment follow from layout work in the event loop, so both are polled for
    // instead of being checked right after the resize.
    QTRY_VERIFY_WITH_TIMEOUT(notice->height() > line, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(grid->itemAtPosition(0, 0)->alignment(), Qt::Alignment(Qt::AlignTop), 10000);
    // The height is exactly what the text needs at this width, so no line is cut off and no spare
    // room is left.
    QCOMPARE(notice->height(), notice->heightForWidth(notice->width()));
}

void tst_MultiAndChildActionEditor::arrowOpensOnce()
{
    MultiAndChildActionEditor editor;
    editor.resize(500, 300);
    editor.show();
    editor.setProfile(m_fixture.place(ItemBeanActionIds::Routine, {{"Actions", QJsonArray{step("a")}}}));
    // Spies on the request itself, as opening the container is left to whoever receives the
    // signal.
    QSignalSpy enter(&editor, &MultiAndChildActionEditor::ReqEnter);
    auto* arrow = find<QToolButton>(editor, "enter");
    QTest::mouseClick(arrow, Qt::LeftButton);
    // One click gives one request, and the arrow is hidden afterwards, so the same arrow cannot be
    // clicked a second time.
    QCOMPARE(enter.size(), 1);
    QVERIFY(arrow->isHidden());
    // The label lines up with the title column.
    QCOMPARE(editor.AlignTitleWidth(1), find<QLabel>(editor, "label")->sizeHint().width());
}

QTEST_MAIN(tst_MultiAndChildActionEditor)
#include "tst_multiandchildactioneditor.moc"
