/*
 * Exercises the hotkey selector dialog by feeding it input and then reading back its modifiers,
 * main key, pages and buttons. Input arrives in three ways: raw Mac-style events passed straight
 * to handleCapturedKeyMac, Qt key events sent to the input field, and button or mouse clicks. The
 * capture tests show the dialog and wait for isCapturing before sending keys, because recording is
 * armed by showing it. Each test builds its own dialog, so no selection carries over from one test
 * to another.
 */
#include "confirmdialogimpl.h"
#include "hotkeyselectordialog.h"
#include "keystrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int kDown = 10;
constexpr int kUp = 11;
// Each mask is a separate bit, so held modifiers combine with OR: kCmd | kShift is 0x120000 and
// means both are down.
constexpr quint64 kCmd = 0x100000;
constexpr quint64 kShift = 0x20000;
constexpr quint64 kOption = 0x80000;

// A key event as the X server delivers it: Qt key plus the X key code of its position.
void sendKey(QWidget *target, QEvent::Type type, int qtKey, quint32 xKeyCode, const QString &text = {})
{
    // The event carries no Qt modifier flags, so a held Control can only be known from its own
    // earlier press. sendEvent delivers synchronously: the dialog has handled the key when this
    // helper returns.
    QKeyEvent event(type, qtKey, Qt::NoModifier, xKeyCode, 0, 0, text);
    QApplication::sendEvent(target, &event);
}

// Finds a key by the token in its "store" property, not by its visible label. Only the page now on
// display is searched, so switch category first; a token on another page gives nullptr.
QPushButton *keyButton(HotkeySelectorDialog &dialog, const QString &token)
{
    for (QPushButton *button : dialog.keyButtons()) {
        if (button->property("store").toString() == token)
            return button;
    }
    return nullptr;
}
}

class tst_HotkeySelector : public QObject
{
    Q_OBJECT
private slots:
    void emptyHotkeyOpensOnModifierPage();
    void mouseHotkeyOpensMousePage();
    void labelsFitTheirButtons();
    void captureModifiersAndMainKey();
    void modifierOnlyCommitsAfterRelease();
    void sidedModifiersAndCapsLock();
    void windowKeyEventsAreRecorded();
    void keyButtonsEditTheSelection();
    void exitAsksOnlyAfterChanges();
    void functionKeyPageRows();
};

void tst_HotkeySelector::emptyHotkeyOpensOnModifierPage()
{
    HotkeySelectorDialog dialog(QString(), nullptr);
    QCOMPARE(dialog.size(), QSize(568, 468));
    QVERIFY(dialog.keyboardModeButton()->isChecked());
    QCOMPARE(dialog.currentCategory(), HotkeyKeyCatalogue::ModifierKeys);
    QVERIFY(dialog.inputField()->text().isEmpty());
    QVERIFY(dialog.clearButton()->isHidden());
    QCOMPARE(dialog.categoryButtons().size(), 6);
    // A category's icon marks that its page holds part of the selection, so an empty hotkey leaves
    // all six without one.
    for (QPushButton *button : dialog.categoryButtons())
        QVERIFY(button->icon().isNull());
    QCOMPARE(dialog.keyButtons().size(), 5); // ⌃ ⌥ ⇧ ⌘ Fn
}

// The stored token alone selects mouse mode and its single category; nothing is clicked here.
void tst_HotkeySelector::mouseHotkeyOpensMousePage()
{
    HotkeySelectorDialog dialog(Strings::MOUSE_LEFT(), nullptr);
    QVERIFY(dialog.mouseModeButton()->isChecked());
    QCOMPARE(dialog.currentCategory(), HotkeyKeyCatalogue::MouseButtons);
    QCOMPARE(dialog.categoryButtons().size(), 1);
    QVERIFY(!dialog.categoryButtons().first()->icon().isNull()); // its page holds the selection
    QCOMPARE(dialog.selectedHotkey(), Strings::MOUSE_LEFT());
}

void tst_HotkeySelector::labelsFitTheirButtons()
{
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    QCOMPARE(HotkeySelectorDialog::fitKeyLabel(QStringLiteral("Tab"), font, 54), QStringLiteral("Tab"));
    // This label is too wide for 54 pixels on one line, so it must come back with line breaks, and
    // each resulting line is measured with the same 14-pixel font.
    const QString split = HotkeySelectorDialog::fitKeyLabel(QStringLiteral("Mouse Wheel Down"), font, 54);
    QVERIFY(split.contains(QLatin1Char('\n')));
    for (const QString &line : split.split(QLatin1Char('\n')))
        QVERIFY2(metrics.horizontalAdvance(line) <= 54, qPrintable(line));
    // There are no spaces to break at here, yet the text must still wrap, and not between its
    // first two characters.
    const QString cjk = HotkeySelectorDialog::fitKeyLabel(QStringLiteral("鼠标滚轮向下滚动"), font, 54);
    QVERIFY(cjk.startsWith(QStringLiteral("鼠标")));
    QVERIFY(cjk.contains(QLatin1Char('\n')));
}

void tst_HotkeySelector::captureModifiersAndMainKey()
{
    HotkeySelectorDialog dialog(QStringLiteral("F5"), nullptr);
    dialog.show();
    QTRY_VERIFY(dialog.isCapturing()); // armed from the moment it shows
    // Type 12 reports a modifier change: the key code says which key moved, the flags say what is
    // held afterwards. Code 55 with kCmd is therefore a press, and code 55 with 0 a release.
    dialog.handleCapturedKeyMac(12, 55, kCmd);          // left ⌘ down
    QCOMPARE(dialog.mainKey(), QString());              // the first key replaced the old hotkey
    dialog.handleCapturedKeyMac(12, 56, kCmd | kShift); // left ⇧ down
    dialog.handleCapturedKeyMac(kDown, 0, kCmd | kShift); // A
    // The lists are compared in order. Command went down first but is expected after Shift, so the
    // result does not follow the order of pressing.
    QCOMPARE(dialog.modifiers(), (QStringList{Strings::HOTKEY_SHIFT(), Strings::HOTKEY_WIN()}));
    QCOMPARE(dialog.mainKey(), QStringLiteral("A"));
    QTRY_VERIFY(!dialog.isCapturing()); // a main key ends the capture on the next turn
    QVERIFY(!dialog.inputField()->text().isEmpty());
    QVERIFY(!dialog.clearButton()->isHidden());

    // A new capture replaces the whole hotkey.
    dialog.setCapturing(true);
    dialog.handleCapturedKeyMac(kDown, 53, 0); // Escape is just a key
    QCOMPARE(dialog.modifiers(), QStringList());
    QVERIFY(!dialog.mainKey().isEmpty());
    QTRY_VERIFY(!dialog.isCapturing());
    QVERIFY(dialog.isVisible());
}

void tst_HotkeySelector::modifierOnlyCommitsAfterRelease()
{
    HotkeySelectorDialog dialog(QString(), nullptr);
    dialog.show();
    QTRY_VERIFY(dialog.isCapturing());
    dialog.handleCapturedKeyMac(12, 58, kOption);
    dialog.handleCapturedKeyMac(12, 55, kOption | kCmd);
    // Option is released first, leaving only kCmd in the flags. The commit timer must wait until
    // the flags reach 0, and the hotkey still keeps both modifiers, including the one let go
    // early.
    dialog.handleCapturedKeyMac(12, 58, kCmd);
    QVERIFY(!dialog.commitTimer()->isActive()); // ⌘ still held
    dialog.handleCapturedKeyMac(12, 55, 0);
    QVERIFY(dialog.commitTimer()->isActive());
    QVERIFY(dialog.isCapturing());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isCapturing(), 5000);
    QCOMPARE(dialog.modifiers(), (QStringList{Strings::HOTKEY_ALT(), Strings::HOTKEY_WIN()}));
    QVERIFY(dialog.mainKey().isEmpty());

    // A letter within the wait becomes the main key instead.
    dialog.setCapturing(true);
    dialog.handleCapturedKeyMac(12, 55, kCmd);
    dialog.handleCapturedKeyMac(12, 55, 0);
    QVERIFY(dialog.commitTimer()->isActive());
    // The flags are 0 because Command is already up, but the running timer keeps it pending: the
    // key joins it as Command plus Y and stops the timer.
    dialog.handleCapturedKeyMac(kDown, 16, 0); // the key at the standard layout's Y
    QVERIFY(!dialog.commitTimer()->isActive());
    QCOMPARE(dialog.mainKey(), QStringLiteral("Y"));
    QCOMPARE(dialog.modifiers(), QStringList{Strings::HOTKEY_WIN()});
}

void tst_HotkeySelector::sidedModifiersAndCapsLock()
{
    HotkeySelectorDialog dialog(QString(), nullptr);
    dialog.leftRightCheckBox()->setChecked(true);
    dialog.show();
    QTRY_VERIFY(dialog.isCapturing());
    dialog.handleCapturedKeyMac(12, 55, kCmd);           // left ⌘
    dialog.handleCapturedKeyMac(12, 61, kCmd | kOption); // right ⌥
    QCOMPARE(dialog.modifiers(), (QStringList{Strings::HOTKEY_WIN_L(), Strings::HOTKEY_ALT_R()}));
    // Fn has no sided variant: even with left and right told apart it is recorded as plain "Fn".
    dialog.handleCapturedKeyMac(12, 63, kCmd | kOption | 0x800000);
    QVERIFY(dialog.modifiers().contains(QStringLiteral("Fn")));

    dialog.setCapturing(false);
    dialog.setCapturing(true);
    dialog.handleCapturedKeyMac(12, 57, 0); // Caps Lock turned off: nothing
    QVERIFY(dialog.mainKey().isEmpty());
    // Caps Lock arrives as a modifier change but is recorded as the main key, and only when its
    // flag 0x10000 is set.
    dialog.handleCapturedKeyMac(12, 57, 0x10000);
    QCOMPARE(dialog.mainKey(), Strings::HOTKEY_CAPS_LOCK());
}

void tst_HotkeySelector::windowKeyEventsAreRecorded()
{
    HotkeySelectorDialog dialog(QString(), nullptr);
    dialog.show();
    QTRY_VERIFY(dialog.isCapturing());
    // With no capture hook installed, the keys below can reach the recording only as events of the
    // window.
    QVERIFY(!dialog.isCaptureHookInstalled());
    QWidget *target = dialog.inputField();
    sendKey(target, QEvent::KeyPress, Qt::Key_Control, 37);
    sendKey(target, QEvent::KeyPress, Qt::Key_A, 38, QStringLiteral("a"));
    QCOMPARE(dialog.modifiers(), QStringList{Strings::HOTKEY_CTRL()});
    QCOMPARE(dialog.mainKey(), QStringLiteral("A"));
    QTRY_VERIFY(!dialog.isCapturing());
    sendKey(target, QEvent::KeyRelease, Qt::Key_A, 38, QStringLiteral("a"));
    sendKey(target, QEvent::KeyRelease, Qt::Key_Control, 37);

    // Escape while capturing is recorded, not taken as "close the dialog".
    QTest::mouseClick(dialog.inputField(), Qt::LeftButton);
    QTRY_VERIFY(dialog.isCapturing());
    sendKey(target, QEvent::KeyPress, Qt::Key_Escape, 9);
    QTRY_VERIFY(!dialog.isCapturing());
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.mainKey().isEmpty());
    QVERIFY(dialog.modifiers().isEmpty());

    // A press elsewhere ends a capture.
    QTest::mouseClick(dialog.inputField(), Qt::LeftButton);
    QTRY_VERIFY(dialog.isCapturing());
    // The check that follows does not wait: a press elsewhere ends the capture at once, whereas a
    // main key ends it on a later turn of the event loop.
    QTest::mouseClick(dialog.keyGrid(), Qt::LeftButton);
    QVERIFY(!dialog.isCapturing());
}

void tst_HotkeySelector::keyButtonsEditTheSelection()
{
    HotkeySelectorDialog dialog(QString(), nullptr);
    dialog.show();
    QPushButton *command = keyButton(dialog, Strings::HOTKEY_WIN());
    QPushButton *fn = keyButton(dialog, QStringLiteral("Fn"));
    QVERIFY(command && fn);
    command->click();
    fn->click();
    QCOMPARE(dialog.modifiers(), (QStringList{Strings::HOTKEY_WIN(), QStringLiteral("Fn")}));
    QVERIFY(!dialog.categoryButtons().first()->icon().isNull());

    dialog.leftRightCheckBox()->setChecked(true); // drops every modifier but Fn
    QCOMPARE(dialog.modifiers(), QStringList{QStringLiteral("Fn")});
    // Four modifiers with a left and a right key each, plus Fn, make 9; without sides the page has
    // 5.
    QCOMPARE(dialog.keyButtons().size(), 9);

    dialog.categoryButtons().at(4)->click(); // F keys
    QPushButton *f5 = keyButton(dialog, QStringLiteral("F5"));
    QVERIFY(f5);
    f5->click();
    QCOMPARE(dialog.mainKey(), QStringLiteral("F5"));
    // A second click on a selected key takes it out again.
    f5->click();
    QVERIFY(dialog.mainKey().isEmpty());

    dialog.clearButton()->click();
    QVERIFY(dialog.modifiers().isEmpty());
}

void tst_HotkeySelector::exitAsksOnlyAfterChanges()
{
    {
        HotkeySelectorDialog dialog(QStringLiteral("F5"), nullptr);
        dialog.show();
        dialog.exitButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
    HotkeySelectorDialog dialog(QStringLiteral("F5"), nullptr);
    dialog.show();
    dialog.clearButton()->click();
    bool asked = false;
    // Queued before the click on exit, because that click does not return until the question is
    // answered. The timer fires while the question is open and cancels it; queued afterwards, it
    // would come too late.
    QTimer::singleShot(0, &dialog, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The top-level widgets include the dialog under test itself, so the cast and the
            // visibility check pick out the open question.
            if (auto *question = qobject_cast<ConfirmDialogImpl *>(w); question && question->isVisible()) {
                asked = question->dialogType() == DialogQuitWithoutSaving;
                QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("unsaveExitOverlay")));
                question->getCancelButton()->click();
            }
        }
    });
    dialog.exitButton()->click();
    QVERIFY(asked);
    QVERIFY(dialog.isVisible()); // cancelled: stays open
    QTRY_VERIFY(!dialog.findChild<QWidget *>(QStringLiteral("unsaveExitOverlay")));

    // Saving accepts the changed, now empty hotkey and closes without asking.
    dialog.saveButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_HotkeySelector::functionKeyPageRows()
{
    HotkeySelectorDialog dialog(QString(), nullptr);
    if (HotkeyKeyCatalogue::layoutIsGerman())
        QSKIP("the German function-key page has five columns");
    // The enum value serves as the index, so the category buttons must stay in the order of the
    // catalogue's enum.
    dialog.categoryButtons().at(HotkeyKeyCatalogue::FunctionKeys)->click();
    QCOMPARE(dialog.currentCategory(), HotkeyKeyCatalogue::FunctionKeys);
    // Four columns: Space, Return, Backspace (two wide) | Esc, Tab, Caps Lock (two wide) |
    // the arrows | Home, End, PgUp, PgDn | Del.
    const QList<int> rows = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4};
    const QList<QPushButton *> buttons = dialog.keyButtons();
    QCOMPARE(buttons.size(), rows.size());
    // Rows are 48 pixels apart after a margin of 8, so row 4, holding Del alone, sits at y = 200.
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(buttons.at(i)->y(), rows.at(i) * 48 + 8);
    // Columns are 72 pixels apart: the third starts at 2 * 72 + 8 = 152, and a double-width key
    // covers two columns less the gap, 2 * 72 - 8 = 136.
    QCOMPARE(buttons.at(2)->geometry(), QRect(2 * 72 + 8, 8, 136, 40));
    QCOMPARE(buttons.at(5)->geometry(), QRect(2 * 72 + 8, 56, 136, 40));
}

// The tests create widgets, which need the QApplication that this macro sets up before running
// them.
QTEST_MAIN(tst_HotkeySelector)
#include "tst_hotkeyselector.moc"
