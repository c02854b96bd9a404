/*
 * Drives the editors for a plain hotkey, a two-hotkey toggle, a knob and a dial combo, and checks
 * what each writes into its action. The usual path is makeAction, then setProfile, then a mouse
 * press on a field, after which the test compares the action's m_actionParam, the title and the
 * number of deck requests. ScriptedHotkeyEditor stands in for the modal dialog: its accept,
 * canonical and display members are the answer, and initials collects the hotkey each opening
 * started from. One test opens the real dialog, and the last one walks through the dial combo
 * guide.
 */
#include "dialcomboguidedialog.h"
#include "hotkeyeditortesthelpers.h"
#include "hotkeyselectordialog.h"
#include "knobactionparam.h"
#include "OpenAccessibilityPrefs.h"
#include "roundedgiflabel.h"
#include "systemdialcomboeditor.h"
#include "systemhotkeyeditor.h"
#include "systemhotkeyswitcheditor.h"
#include "systemknobhotkeyeditor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Shared by the plain hotkey and the knob tests, which differ in the second argument to makeAction
// and in the editor used.
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kSwitch = QStringLiteral("com.tavelo.tavelodeck.system.switchhotkey");
const QString kCombo = QStringLiteral("com.tavelo.dial.system.combo");
// Expected on the hotkey fields of all four editors, so a change of the interface text must be
// repeated here.
const QString kPlaceholder = QStringLiteral("点击开始录入键位");

QLineEdit* field(BaseEditor* editor, const QString& name)
{
    return formChild<QLineEdit>(editor, name);
}

// Builds the JSON of one gesture and leaves out empty members. QJsonObject comparison tells a
// missing key from an empty string, so knob("", "func.undo") demands that "Hotkey" is absent, not
// blank.
QJsonObject knob(const QString& hotkey, const QString& func = QString())
{
    QJsonObject o;
    if (!hotkey.isEmpty())
        o.insert(QStringLiteral("Hotkey"), hotkey);
    if (!func.isEmpty())
        o.insert(QStringLiteral("KnobFunc"), func);
    return o;
}

// Records the URLs the editors hand to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Grows with each opened URL; a test that counts entries clears the list when done.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by its name, so it has to stay an invokable slot called open
    // that takes a QUrl.
    void open(const QUrl& url) { urls << url; }
};
}  // namespace

class tst_HotkeyEditors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test; the tests then run in the order declared
    // here.
    void initTestCase();

    // Hotkey editor.
    void hotkeyFieldAndNotice();
    void hotkeyLoad_data();
    void hotkeyLoad();
    void hotkeyChoice_data();
    void hotkeyChoice();
    void hotkeyWithoutAction();
    void hotkeyRealDialogRoundTrip();

    // Hotkey toggle editor.
    void switchLoad();
    void switchChoice_data();
    void switchChoice();

    // Knob hotkey editor.
    void knobRows();
    void knobChoice_data();
    void knobChoice();

    // Dial combo editor and guide.
    void comboChoiceAndTypedText();
    void comboSwap_data();
    void comboSwap();
    void comboGuide();

private:
    // A member because the handler registered in initTestCase has to stay alive across all the
    // tests.
    UrlRecorder m_urls;
};

void tst_HotkeyEditors::initTestCase()
{
    // Test mode moves the standard paths away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Catches the settings links, so a click in a test is recorded and System Settings does not
    // open.
    QDesktopServices::setUrlHandler(QStringLiteral("x-apple.systempreferences"), &m_urls, "open");
}

// ---- hotkey editor ----

void tst_HotkeyEditors::hotkeyFieldAndNotice()
{
    ScriptedHotkeyEditor<SystemHotkeyEditor> editor;
    // The scripted dialog is cancelled, so the presses below only leave entries in initials.
    editor.accept = false;
    QLineEdit* edit = field(&editor, QStringLiteral("lineEdit"));
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    // Read-only and without focus, the field cannot be typed into; a hotkey gets in through the
    // dialog alone.
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    QCOMPARE(edit->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(edit->placeholderText(), kPlaceholder);
    QCOMPARE(formChild<QLabel>(&editor, QStringLiteral("label"))->text(), QStringLiteral("热键："));

    // Any mouse button opens the dialog; the press never reaches the field.
    QTest::mousePress(edit, Qt::RightButton);
    QTest::mousePress(edit, Qt::LeftButton);
    QCOMPARE(editor.initials.size(), 2);

    // The notice follows the permission; its button opens the accessibility settings.
    OpenAccessibilityPrefs prefs;
    // The expectation is read from the running system, so the test holds on machines with and
    // without the permission.
    const bool missing = !prefs.checkAccessibilityEnable();
    // The editor is never shown, so isVisible() would be false for each of these; isHidden()
    // reports the explicit hide instead.
    for (const QString& name : {QStringLiteral("widget"), QStringLiteral("widget_2"),
                                QStringLiteral("labelHotkeyEnableTip"), QStringLiteral("btnOpenSysSetting")})
        QCOMPARE(!formChild<QWidget>(&editor, name)->isHidden(), missing);
    // click() needs an enabled button, not a visible one, so this works when the notice is hidden
    // as well.
    formChild<QPushButton>(&editor, QStringLiteral("btnOpenSysSetting"))->click();
    QCOMPARE(m_urls.urls.size(), 1);
    QCOMPARE(m_urls.urls.first().scheme(), QStringLiteral("x-apple.systempreferences"));
    m_urls.urls.clear();
}

// A missing key, an empty string and a value of the wrong type all start the dialog with no
// hotkey.
void tst_HotkeyEditors::hotkeyLoad_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QString>("initial");
    QTest::newRow("missing") << QJsonObject() << QString();
    QTest::newRow("empty") << QJsonObject{{"Hotkey", ""}} << QString();
    QTest::newRow("not a string") << QJsonObject{{"Hotkey", 5}} << QString();
    QTest::newRow("stored") << QJsonObject{{"Hotkey", "⌘ C"}} << QStringLiteral("⌘ C");
}

void tst_HotkeyEditors::hotkeyLoad()
{
    QFETCH(QJsonObject, param);
    QFETCH(QString, initial);
    auto item = makeAction(kHotkey, 2, param);
    // Created before setProfile, so a deck request made while loading would be counted.
    QSignalSpy* deck = deckRequestSpy(this);
    ScriptedHotkeyEditor<SystemHotkeyEditor> editor;
    editor.accept = false;
    editor.setProfile(item);

    // The field shows the display form, while the dialog below is given the canonical one.
    QCOMPARE(field(&editor, "lineEdit")->text(), HotkeySelectorDialog::displayForCanonical(initial));
    QCOMPARE(item->m_actionParam, param);  // loading writes nothing
    QCOMPARE(deck->size(), 0);
    editor.openHotkeyDialog();
    QCOMPARE(editor.initials, QStringList{initial});
}

// Each row starts from an action that holds "⌘ V". The display text differs from the canonical
// text on purpose, so that the parameter and the title show which of the two they were given.
void tst_HotkeyEditors::hotkeyChoice_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QJsonObject>("expectedParam");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("deckRequests");

    const QJsonObject before{{"Hotkey", "⌘ V"}};
    QTest::newRow("empty title takes display text")
        << "" << true << "⌘ C" << "⌘ C shown" << QJsonObject{{"Hotkey", "⌘ C"}} << "⌘ C shown" << 1;
    QTest::newRow("title kept") << "Copy" << true << "⌘ C" << "⌘ C shown" << QJsonObject{{"Hotkey", "⌘ C"}}
                                << "Copy" << 1;
    // Accepting with no hotkey stores an empty string under the key, does not remove it, and still
    // sends one deck request.
    QTest::newRow("empty hotkey stored") << "" << true << "" << "" << QJsonObject{{"Hotkey", ""}} << "" << 1;
    // A cancel leaves the stored hotkey and the title alone and sends nothing.
    QTest::newRow("cancelled") << "" << false << "" << "" << before << "" << 0;
}

void tst_HotkeyEditors::hotkeyChoice()
{
    QFETCH(QString, title);
    QFETCH(bool, accept);
    QFETCH(QString, canonical);
    QFETCH(QString, display);
    QFETCH(QJsonObject, expectedParam);
    QFETCH(QString, expectedTitle);
    QFETCH(int, deckRequests);

    auto item = makeAction(kHotkey, 2, QJsonObject{{"Hotkey", "⌘ V"}});
    // The title is set on the action here and on the editor further down, so both sides agree
    // before the choice is made.
    item->setText(0, title, 0, false);
    ScriptedHotkeyEditor<SystemHotkeyEditor> editor;
    editor.setProfile(item);
    editor.setTitle(title);
    editor.accept = accept;
    editor.canonical = canonical;
    editor.display = display;
    // Created after the setup, so the count covers the choice alone.
    QSignalSpy* deck = deckRequestSpy(this);

    QTest::mousePress(field(&editor, "lineEdit"), Qt::LeftButton);
    QCOMPARE(editor.initials, QStringList{"⌘ V"});
    QCOMPARE(item->m_actionParam, expectedParam);
    QCOMPARE(editor.getTitle(), expectedTitle);
    // The title has to reach the action as well as the editor's own title.
    QCOMPARE(item->getText(0, true), expectedTitle);
    QCOMPARE(deck->size(), deckRequests);
    // After a cancel the field must still show the hotkey that was loaded, not the empty scripted
    // answer.
    if (accept)
        QCOMPARE(field(&editor, "lineEdit")->text(), display);
    else
        QCOMPARE(field(&editor, "lineEdit")->text(), HotkeySelectorDialog::displayForCanonical("⌘ V"));
}

void tst_HotkeyEditors::hotkeyWithoutAction()
{
    // No setProfile call: the editor must keep the choice itself, in field, hotkey and title, and
    // must not send a deck request for an action it does not have.
    ScriptedHotkeyEditor<SystemHotkeyEditor> editor;
    editor.canonical = "⌘ C";
    editor.display = "shown";
    QSignalSpy* deck = deckRequestSpy(this);
    editor.openHotkeyDialog();
    QCOMPARE(field(&editor, "lineEdit")->text(), QStringLiteral("shown"));
    QCOMPARE(editor.currentHotkey(), QStringLiteral("⌘ C"));
    QCOMPARE(editor.getTitle(), QStringLiteral("shown"));
    QCOMPARE(deck->size(), 0);
}

// The real dialog, opened by a click on the field, starts on the stored hotkey and stores what
// it is saved with.
void tst_HotkeyEditors::hotkeyRealDialogRoundTrip()
{
    auto item = makeAction(kHotkey, 2, QJsonObject{{"Hotkey", "⌘ C"}});
    SystemHotkeyEditor editor;
    editor.setProfile(item);
    item->m_actionParam.remove(QStringLiteral("Hotkey"));  // so the save shows in the record

    QString opened;
    // Queued before the press, because the press does not return until the modal dialog closes;
    // the timer fires inside the dialog's own event loop. That also keeps the captured reference
    // to opened valid.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<HotkeySelectorDialog*>(QApplication::activeModalWidget()), 10000);
        auto* dialog = qobject_cast<HotkeySelectorDialog*>(QApplication::activeModalWidget());
        // Read before saving, to prove that the dialog started on the stored hotkey and did not
        // merely return it.
        opened = dialog->selectedHotkey();
        dialog->saveButton()->click();
    });
    QTest::mousePress(field(&editor, "lineEdit"), Qt::LeftButton);
    QCOMPARE(opened, QStringLiteral("⌘ C"));
    QCOMPARE(item->m_actionParam.value("Hotkey").toString(), QStringLiteral("⌘ C"));
}

// ---- hotkey toggle editor ----

void tst_HotkeyEditors::switchLoad()
{
    ScriptedHotkeyEditor<SystemHotkeySwitchEditor> editor;
    editor.accept = false;
    QCOMPARE(field(&editor, "lineEdit")->placeholderText(), kPlaceholder);
    QCOMPARE(field(&editor, "lineEdit_2")->placeholderText(), kPlaceholder);
    QVERIFY(field(&editor, "lineEdit_2")->isReadOnly());
    // The numbers of labels and fields cross: label belongs to hotkey 2, which is lineEdit_2, and
    // label_2 to hotkey 1, which is lineEdit.
    QCOMPARE(formChild<QLabel>(&editor, "label")->text(), QStringLiteral("热键2："));
    QCOMPARE(formChild<QLabel>(&editor, "label_2")->text(), QStringLiteral("热键1："));

    // An array with a single entry fills the first field and leaves the second empty.
    auto item = makeAction(kSwitch, 2, QJsonObject{{"Hotkey", QJsonArray{"⌘ C"}}});
    editor.setProfile(item);
    QCOMPARE(field(&editor, "lineEdit")->text(), HotkeySelectorDialog::displayForCanonical("⌘ C"));
    QCOMPARE(field(&editor, "lineEdit_2")->text(), QString());
    // The second field is pressed first, so the order in initials shows that each field passes its
    // own hotkey.
    QTest::mousePress(field(&editor, "lineEdit_2"), Qt::LeftButton);
    QTest::mousePress(field(&editor, "lineEdit"), Qt::LeftButton);
    QCOMPARE(editor.initials, (QStringList{QString(), "⌘ C"}));
    // Opening and cancelling the second field must not pad the array with an empty entry.
    QCOMPARE(item->m_actionParam, (QJsonObject{{"Hotkey", QJsonArray{"⌘ C"}}}));
}

// The which column is the hotkey number, so it writes array index which - 1. Writing hotkey 2 into
// a new action pads index 0 with an empty string, giving ["", "X"]; hotkey 1 needs no padding and
// gives ["X"].
void tst_HotkeyEditors::switchChoice_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<int>("which");
    QTest::addColumn<QJsonArray>("expected");

    QTest::newRow("new action, hotkey 2 first") << QJsonObject() << 2 << QJsonArray{"", "X"};
    QTest::newRow("new action, hotkey 1 first") << QJsonObject() << 1 << QJsonArray{"X"};
    // A plain string is not taken over as hotkey 1: it is dropped, and the array starts empty.
    QTest::newRow("plain string replaced") << QJsonObject{{"Hotkey", "⌘ C"}} << 2 << QJsonArray{"", "X"};
    // Entries past the two that the editor shows survive the edit.
    QTest::newRow("longer array kept") << QJsonObject{{"Hotkey", QJsonArray{"a", "b", "c"}}} << 1
                                       << QJsonArray{"X", "b", "c"};
    // Choosing the hotkey already stored leaves the array as it was, yet still counts as a choice
    // with one deck request.
    QTest::newRow("same hotkey again") << QJsonObject{{"Hotkey", QJsonArray{"a", "X"}}} << 2 << QJsonArray{"a", "X"};
}

void tst_HotkeyEditors::switchChoice()
{
    QFETCH(QJsonObject, param);
    QFETCH(int, which);
    QFETCH(QJsonArray, expected);

    auto item = makeAction(kSwitch, 2, param);
    ScriptedHotkeyEditor<SystemHotkeySwitchEditor> editor;
    editor.setProfile(item);
    editor.canonical = "X";
    editor.display = "X shown";
    QSignalSpy* deck = deckRequestSpy(this);
    // Hotkey 1 is lineEdit and hotkey 2 is lineEdit_2, as in the loading test.
    QTest::mousePress(field(&editor, which == 1 ? "lineEdit" : "lineEdit_2"), Qt::LeftButton);

    QCOMPARE(item->m_actionParam.value("Hotkey").toArray(), expected);
    // The empty title takes the display text of the hotkey just recorded, as the state-0 title.
    QCOMPARE(editor.getTitle(), QStringLiteral("X shown"));
    QCOMPARE(item->getText(0, true), QStringLiteral("X shown"));
    // Parameter and title both change, but the deck is asked once.
    QCOMPARE(deck->size(), 1);
}

// ---- knob hotkey editor ----

void tst_HotkeyEditors::knobRows()
{
    ScriptedHotkeyEditor<SystemKnobHotkeyEditor> editor;
    // The fields are checked together with the buttons of the same index, so the two lists must
    // keep the same length and order.
    const QStringList fields = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"};
    const QStringList buttons = {"quick", "toolButton", "toolButton_2", "toolButton_3", "toolButton_4"};
    editor.setProfile(makeAction(kHotkey, 18, KnobActionParam2::defaultHotkeyParam().toJson()));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(field(&editor, fields[i])->text(), QString());
        QCOMPARE(field(&editor, fields[i])->placeholderText(), kPlaceholder);
        // isVisibleTo() answers whether the field would appear if the editor were shown, which it
        // never is here.
        QVERIFY(field(&editor, fields[i])->isVisibleTo(&editor));
        QVERIFY(formChild<QToolButton>(&editor, buttons[i])->isHidden());
    }
    // The Kevra Key's knob has no press-and-turn gestures.
    editor.setProfile(makeAction(kHotkey, 10000, KnobActionParam2::defaultHotkeyParam().toJson()));
    // The first three rows are for press and turn and remain; from lineEdit_4 on, the rows go away
    // together with their labels.
    QVERIFY(field(&editor, "lineEdit_3")->isVisibleTo(&editor));
    QVERIFY(!field(&editor, "lineEdit_4")->isVisibleTo(&editor));
    QVERIFY(!formChild<QLabel>(&editor, "label_5")->isVisibleTo(&editor));
}

// Each row names a field and the gesture it must write. An empty title takes the canonical text
// here, "⌘ C", and not the display text as in the plain hotkey editor.
void tst_HotkeyEditors::knobChoice_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QJsonObject>("expectedGesture");
    QTest::addColumn<QString>("expectedTitle");

    QTest::newRow("clockwise, empty title") << "lineEdit_2" << "" << "⌘ C" << "knob_rotate_right"
                                            << knob("⌘ C") << "⌘ C";
    // The new hotkey replaces "⌘ Z" inside the gesture, and the function beside it stays.
    QTest::newRow("title kept") << "lineEdit" << "Mine" << "⌘ V" << "knob_press" << knob("⌘ V", "func.undo")
                                << "Mine";
    // Accepting no hotkey removes the "Hotkey" key and keeps the function, unlike the plain
    // editor, which stores an empty string.
    QTest::newRow("no hotkey keeps function") << "lineEdit" << "" << "" << "knob_press" << knob("", "func.undo")
                                              << "";
    QTest::newRow("hold left") << "lineEdit_5" << "" << "⌥ A" << "knob_hold_left" << knob("⌥ A") << "⌥ A";
}

void tst_HotkeyEditors::knobChoice()
{
    QFETCH(QString, row);
    QFETCH(QString, title);
    QFETCH(QString, canonical);
    QFETCH(QString, gesture);
    QFETCH(QJsonObject, expectedGesture);
    QFETCH(QString, expectedTitle);

    QJsonObject param = KnobActionParam2::defaultHotkeyParam().toJson();
    // The press gesture starts with both a hotkey and a function, and "Other" is a key the editor
    // does not know. Since the whole object is compared afterwards, losing either one fails the
    // test.
    param.insert("knob_press", knob("⌘ Z", "func.undo"));
    param.insert("Other", 7);
    auto item = makeAction(kHotkey, 18, param);
    item->setText(0, title, 0, false);
    ScriptedHotkeyEditor<SystemKnobHotkeyEditor> editor;
    editor.setProfile(item);
    editor.setTitle(title);
    editor.canonical = canonical;
    // The added suffix would show up in the title if the editor took the display text.
    editor.display = canonical + " shown";
    QSignalSpy* deck = deckRequestSpy(this);
    QTest::mousePress(field(&editor, row), Qt::LeftButton);

    // The starting object with a single gesture exchanged: anything else the editor touched shows
    // as a difference.
    QJsonObject expected = param;
    expected.insert(gesture, expectedGesture);
    QCOMPARE(item->m_actionParam, expected);
    QCOMPARE(editor.getTitle(), expectedTitle);
    QCOMPARE(item->getText(0, true), expectedTitle);
    QCOMPARE(deck->size(), 1);
    // Taken from param, because the action has already changed: "⌘ Z" for the press rows, and an
    // empty string for a gesture that had no hotkey.
    QCOMPARE(editor.initials, QStringList{param.value(gesture).toObject().value("Hotkey").toString()});
}

// ---- dial combo editor ----

void tst_HotkeyEditors::comboChoiceAndTypedText()
{
    auto item = makeAction(kCombo, 101, KnobActionParam2::defaultComboParam().toJson());
    ScriptedHotkeyEditor<SystemDialComboEditor> editor;
    editor.setProfile(item);
    QCOMPARE(field(&editor, "lineEdit_4")->placeholderText(), kPlaceholder);
    QCOMPARE(field(&editor, "lineEdit_5")->text(), QString());
    QVERIFY(formChild<QToolButton>(&editor, "toolButton_3")->isHidden());

    editor.canonical = "⌘ C";
    editor.display = "⌘ C shown";
    QSignalSpy* deck = deckRequestSpy(this);
    QTest::mousePress(field(&editor, "lineEdit_5"), Qt::LeftButton);
    // lineEdit_5 is the left turn. The right turn must remain as an empty object, neither removed
    // nor filled.
    QCOMPARE(item->m_actionParam, (QJsonObject{{"knob_rotate_left", knob("⌘ C")}, {"knob_rotate_right", QJsonObject()}}));
    // As in the knob editor, the title takes the canonical text, not the display text.
    QCOMPARE(editor.getTitle(), QStringLiteral("⌘ C"));
    QCOMPARE(deck->size(), 1);

    // Called with a field and no hotkey, the field's shown text is stored in canonical form.
    QLineEdit* cw = field(&editor, "lineEdit_4");
    // Setting the text from code leaves the action alone until the slot is called, so the next
    // line does the storing.
    cw->setText(HotkeySelectorDialog::displayForCanonical("⌘ V"));
    editor.slotsEditingFinished(cw);
    // The expected value goes through the same conversion as the field's text, so this checks that
    // the result is stored, not how a token is converted.
    QCOMPARE(item->m_actionParam.value("knob_rotate_right").toObject(),
             knob(HotkeySelectorDialog::canonicalForToken(cw->text())));
}

// Only the hotkeys trade places; a function stays with its direction. Right starts with "A" and
// "f.right", left with "B"; afterwards right has "B" and "f.right", and left has "A".
void tst_HotkeyEditors::comboSwap_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<int>("deckRequests");

    const QJsonObject ab{{"knob_rotate_right", knob("A", "f.right")}, {"knob_rotate_left", knob("B")}};
    QTest::newRow("swapped") << ab
                             << QJsonObject{{"knob_rotate_right", knob("B", "f.right")}, {"knob_rotate_left", knob("A")}}
                             << 1;
    // With no hotkey on either side there is nothing to swap, so the deck is not asked.
    QTest::newRow("both empty") << KnobActionParam2::defaultComboParam().toJson()
                                << KnobActionParam2::defaultComboParam().toJson() << 0;
    // With one direction missing the swap does nothing: "A" does not move to the left turn, and no
    // empty entry is created for it.
    QTest::newRow("only clockwise") << QJsonObject{{"knob_rotate_right", knob("A")}}
                                    << QJsonObject{{"knob_rotate_right", knob("A")}} << 0;
}

void tst_HotkeyEditors::comboSwap()
{
    QFETCH(QJsonObject, param);
    QFETCH(QJsonObject, expected);
    QFETCH(int, deckRequests);

    auto item = makeAction(kCombo, 101, param);
    SystemDialComboEditor editor;
    editor.setProfile(item);
    // A title that is already set must survive the swap.
    editor.setTitle("T");
    QSignalSpy* deck = deckRequestSpy(this);
    formChild<QPushButton>(&editor, "pushButton_switch")->click();
    QCOMPARE(item->m_actionParam, expected);
    QCOMPARE(deck->size(), deckRequests);
    QCOMPARE(editor.getTitle(), QStringLiteral("T"));
    // Parsed through the parameter class to get at the clockwise hotkey; the check below is
    // skipped for a row that has no clockwise entry.
    const KnobActionParam2 shown = KnobActionParam2::fromJson(expected);
    if (shown.subActions.contains("knob_rotate_right"))
        QCOMPARE(field(&editor, "lineEdit_4")->text(),
                 HotkeySelectorDialog::displayForCanonical(shown.subActions.value("knob_rotate_right").Hotkey));
}

void tst_HotkeyEditors::comboGuide()
{
    SystemDialComboEditor editor;
    QPushButton* open = formChild<QPushButton>(&editor, "pushButton_guide");
    QCOMPARE(open->text(), QStringLiteral("查看引导"));
    open->click();
    // QPointer turns null if the dialog is deleted, so the checks after closing fail cleanly
    // instead of reading a dead object.
    QPointer<DialComboGuideDialog> guide = editor.guideDialog();
    QVERIFY(guide);
    QTRY_VERIFY(guide->isVisible());
    QCOMPARE(guide->titleLabel()->text(), QStringLiteral("组合操作引导"));
    QCOMPARE(guide->counterLabel()->text(), QStringLiteral("(1/2)"));
    QCOMPARE(guide->nextButton()->text(), QStringLiteral("下一步"));
    QVERIFY(guide->pictureLabel()->movie());
    // The frame size tells the two pages' pictures apart: 954 x 586 on the first, 640 x 360 on the
    // second.
    QCOMPARE(guide->pictureLabel()->movie()->frameRect().size(), QSize(954, 586));
    QCOMPARE(guide->pictureLabel()->cornerRadius(), 12);

    // Counts over the whole test, so later checks compare against the running total.
    QSignalSpy closed(guide.data(), &GuideDialog::sigClose);
    guide->nextButton()->click();
    QCOMPARE(guide->currentStep(), 1);
    QCOMPARE(guide->counterLabel()->text(), QStringLiteral("(2/2)"));
    QCOMPARE(guide->nextButton()->text(), QStringLiteral("完成"));
    QCOMPARE(guide->pictureLabel()->movie()->frameRect().size(), QSize(640, 360));
    // On the last page the same button finishes the guide: it signals once, hides the dialog and
    // goes back to the first step.
    guide->nextButton()->click();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!guide->isVisible());
    QCOMPARE(guide->currentStep(), 0);

    // Reopening shows the same dialog on its first page; skip closes it from either page.
    open->click();
    // The dialog is kept and reused, so its state from the previous visit has to be reset.
    QCOMPARE(editor.guideDialog(), guide.data());
    QTRY_VERIFY(guide->isVisible());
    guide->nextButton()->click();
    guide->skipButton()->click();
    // One close from finishing and one from skipping.
    QCOMPARE(closed.size(), 2);
    QCOMPARE(guide->currentStep(), 0);
    QCOMPARE(guide->counterLabel()->text(), QStringLiteral("(1/2)"));

    // Closed another way while on page 2, the guide reopens with counter and content on page 1.
    open->click();
    guide->nextButton()->click();
    // hide() goes past both the next and the skip button, so the reset cannot depend on either of
    // them having been clicked.
    guide->hide();
    open->click();
    QCOMPARE(guide->currentStep(), 0);
    QCOMPARE(guide->counterLabel()->text(), QStringLiteral("(1/2)"));
}

// The editors are widgets and need the application object that QTEST_MAIN creates. The moc include
// below covers both Q_OBJECT classes declared in this .cpp, the recorder and the test.
QTEST_MAIN(tst_HotkeyEditors)
#include "tst_hotkeyeditors.moc"
