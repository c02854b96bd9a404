// Recording a hotkey from the keyboard. A session-wide event tap is a macOS facility; on this
// platform no tap is installed and the dialog reads the key events that reach the application
// while its window is active, which is what it does on macOS without the accessibility
// permission. The key events are named by their position (the X key code of the standard evdev
// layout, mapped to the macOS virtual key code that the key-name tables use), so a capture gives
// the same tokens as the key grid.

#include "hotkeyselectordialog.h"

#include "globalkeylistener.h"
#include "inputsimulator.h"
#include "keynamemapper.h"
#include "keystrings.h"
#include "widgetkitlog.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

namespace {
// One bit per modifier in the event's flags word. The first four are shared by the left and right
// key of a pair, so the side has to come from the key code and not from the flags.
constexpr quint64 kFlagCommand = 0x100000;
constexpr quint64 kFlagOption = 0x80000;
constexpr quint64 kFlagControl = 0x40000;
constexpr quint64 kFlagShift = 0x20000;
constexpr quint64 kFlagFn = 0x800000;
constexpr quint64 kFlagCapsLock = 0x10000;
constexpr quint16 kCapsLock = 57;
constexpr quint16 kFunction = 63;
// Stands for "no such position". Zero can't play that part because 0 is a real key code: the table
// below maps X key code 38 to it.
constexpr quint16 kNoCode = 0xFFFF;

// The eight modifier keys by macOS virtual key code: plain name and side.
bool macModifierBase(quint16 keyCode, QString &name, bool &isLeft)
{
    // The outputs are written only when the result is true; for other key codes the caller's
    // values stay as they were.
    switch (keyCode) {
    case 55: name = Strings::HOTKEY_WIN(); isLeft = true; return true;
    case 54: name = Strings::HOTKEY_WIN(); isLeft = false; return true;
    case 56: name = Strings::HOTKEY_SHIFT(); isLeft = true; return true;
    case 60: name = Strings::HOTKEY_SHIFT(); isLeft = false; return true;
    case 58: name = Strings::HOTKEY_ALT(); isLeft = true; return true;
    case 61: name = Strings::HOTKEY_ALT(); isLeft = false; return true;
    case 59: name = Strings::HOTKEY_CTRL(); isLeft = true; return true;
    case 62: name = Strings::HOTKEY_CTRL(); isLeft = false; return true;
    default: return false;
    }
}

// Expects a plain name as macModifierBase() returns it, not a sided one. Whatever isn't Win, Alt
// or Ctrl falls through to the Shift mask.
quint64 maskOf(const QString &plain)
{
    if (plain == Strings::HOTKEY_WIN())
        return kFlagCommand;
    if (plain == Strings::HOTKEY_ALT())
        return kFlagOption;
    if (plain == Strings::HOTKEY_CTRL())
        return kFlagControl;
    return kFlagShift;
}

// X key code (evdev + 8) of a key position -> macOS virtual key code of the same position.
quint16 macCodeOfXKeyCode(quint32 xKeyCode)
{
    static const QHash<quint32, quint16> table = {
        {9, 53},   {10, 18},  {11, 19},  {12, 20},  {13, 21},  {14, 23},  {15, 22},  {16, 26},  {17, 28},
        {18, 25},  {19, 29},  {20, 27},  {21, 24},  {22, 51},  {23, 48},  {24, 12},  {25, 13},  {26, 14},
        {27, 15},  {28, 17},  {29, 16},  {30, 32},  {31, 34},  {32, 31},  {33, 35},  {34, 33},  {35, 30},
        {36, 36},  {37, 59},  {38, 0},   {39, 1},   {40, 2},   {41, 3},   {42, 5},   {43, 4},   {44, 38},
        {45, 40},  {46, 37},  {47, 41},  {48, 39},  {49, 50},  {50, 56},  {51, 42},  {52, 6},   {53, 7},
        {54, 8},   {55, 9},   {56, 11},  {57, 45},  {58, 46},  {59, 43},  {60, 47},  {61, 44},  {62, 60},
        {63, 67},  {64, 58},  {65, 49},  {66, 57},  {67, 122}, {68, 120}, {69, 99},  {70, 118}, {71, 96},
        {72, 97},  {73, 98},  {74, 100}, {75, 101}, {76, 109}, {77, 71},  {79, 89},  {80, 91},  {81, 92},
        {82, 78},  {83, 86},  {84, 87},  {85, 88},  {86, 69},  {87, 83},  {88, 84},  {89, 85},  {90, 82},
        {91, 65},  {94, 10},  {95, 103}, {96, 111}, {104, 76}, {105, 62}, {106, 75}, {108, 61}, {110, 115},
        {111, 126}, {112, 116}, {113, 123}, {114, 124}, {115, 119}, {116, 125}, {117, 121}, {118, 114},
        {119, 117}, {125, 81}, {133, 55}, {134, 54}, {191, 105}, {192, 107}, {193, 113}, {194, 106},
        {195, 64}, {196, 79}, {197, 80}, {198, 90},
    };
    // Positions outside the table, including scan code 0, give kNoCode, which sends
    // keyNameFromEvent() to its text fallback.
    return table.value(xKeyCode, kNoCode);
}
}

QString HotkeySelectorDialog::sidedName(const QString &plain, bool isLeft) const
{
    // With sides not distinguished, both keys of a pair share one name, so pressing left and right
    // Shift adds a single entry to m_modifiers.
    if (!m_distinguish)
        return plain;
    if (plain == Strings::HOTKEY_CTRL())
        return isLeft ? Strings::HOTKEY_CTRL_L() : Strings::HOTKEY_CTRL_R();
    if (plain == Strings::HOTKEY_SHIFT())
        return isLeft ? Strings::HOTKEY_SHIFT_L() : Strings::HOTKEY_SHIFT_R();
    if (plain == Strings::HOTKEY_ALT())
        return isLeft ? Strings::HOTKEY_ALT_L() : Strings::HOTKEY_ALT_R();
    if (plain == Strings::HOTKEY_WIN())
        return isLeft ? Strings::HOTKEY_WIN_L() : Strings::HOTKEY_WIN_R();
    return plain;
}

void HotkeySelectorDialog::setCapturing(bool capturing)
{
    // Pressing the input frame again during a capture changes nothing, so a half-recorded
    // combination isn't reset.
    if (capturing == m_capturing)
        return;
    m_capturing = capturing;
    updateInputFrameStyle();
    refreshHoverBorder();
    if (capturing) {
        // Only the session state is reset. m_modifiers and m_mainKey keep the previous hotkey
        // until applyCapturedKeyName() receives the first key, so arming a capture and leaving it
        // without a key loses nothing.
        m_started = false;
        m_pressedKeys.clear();
        installCaptureHook();
    } else {
        // A pending modifier-only commit is dropped, since the capture it belonged to has ended.
        m_commitTimer->stop();
        m_pressedKeys.clear();
        uninstallCaptureHook();
    }
}

void HotkeySelectorDialog::installCaptureHook()
{
    if (m_tapInstalled)
        return;
    qCInfo(lcWidgetKit) << "HotkeySelectorDialog: no session-wide key capture on this platform; "
                           "the dialog's own key events are recorded";
}

void HotkeySelectorDialog::uninstallCaptureHook()
{
    m_tapInstalled = false;
}

// KeyNameMapper's name wins, and the listener's table is asked only when that name is empty. An
// empty result means the key is unknown, and callers ignore it.
QString HotkeySelectorDialog::capturedKeyNameMac(quint16 keyCode, quint64) const
{
    const QString name = KeyNameMapper::instance()->getKeyNames().value(keyCode);
    if (!name.isEmpty())
        return name;
    return GlobalKeyListener::keyNameMap(false).value(keyCode);
}

void HotkeySelectorDialog::handleCapturedKeyMac(int type, quint16 keyCode, quint64 flags)
{
    const quint32 low = quint32(flags & 0xFFFFFFFFu);
    QString plain;
    bool isLeft = true;
    if (macModifierBase(keyCode, plain, isLeft)) {
        const QString name = sidedName(plain, isLeft);
        // The event type isn't consulted for modifiers: the flag bit tells press from release. Key
        // code 56 with flags 0x20000 is a Shift press, and the same code with flags 0 is a
        // release.
        if (low & maskOf(plain))
            applyCapturedKeyName(name);
        else
            releaseKeyName(name);
        return;
    }
    if (keyCode == kCapsLock) {
        const QString name = Strings::HOTKEY_CAPS_LOCK();
        if (low & kFlagCapsLock)
            applyCapturedKeyName(name);
        else
            releaseKeyName(name);
        return;
    }
    if (keyCode == kFunction) {
        const QString name = InputSimulator::Fn();
        if (low & kFlagFn)
            applyCapturedKeyName(name);
        else
            releaseKeyName(name);
        return;
    }
    // Other keys have no flag bit of their own, so here the event type decides.
    if (type == 10) {
        const QString name = capturedKeyNameMac(keyCode, flags);
        if (!name.isEmpty())
            applyCapturedKeyName(name);
    } else if (type == 11) {
        const QString name = capturedKeyNameMac(keyCode, flags);
        if (!name.isEmpty())
            releaseKeyName(name);
    }
}

// Only the list of held keys shrinks; the name stays in m_modifiers, because it is part of the
// hotkey even after the key is let go.
void HotkeySelectorDialog::releaseKeyName(const QString &name)
{
    if (m_started)
        m_pressedKeys.removeAll(name);
    commitCheck();
}

void HotkeySelectorDialog::commitCheck()
{
    // Covers a hotkey made of modifiers alone. Press Ctrl and Shift, then release both: the first
    // release leaves one held key and nothing happens, the second empties m_pressedKeys and starts
    // the timer. With a main key set, applyCapturedKeyName() ends the capture instead.
    if (m_mainKey.isEmpty() && m_pressedKeys.isEmpty() && !m_modifiers.isEmpty())
        m_commitTimer->start();
}

void HotkeySelectorDialog::applyReleasedKeyName(const QString &name)
{
    releaseKeyName(name);
}

void HotkeySelectorDialog::applyCapturedKeyName(const QString &name)
{
    // Another key within the commit delay extends the combination, so the pending commit must not
    // fire.
    m_commitTimer->stop();
    // The first key of a capture replaces the old hotkey as a whole; later keys add to the new
    // one.
    if (!m_started) {
        m_modifiers.clear();
        m_mainKey.clear();
        m_pressedKeys.clear();
        m_started = true;
    }
    const bool modifier = modifierTokens(m_distinguish).contains(name);
    if (modifier) {
        if (!m_modifiers.contains(name))
            m_modifiers.append(name);
        m_modifiers = orderedModifiers(m_modifiers);
        // Only modifiers are tracked as held. A main key never enters this list, so its release
        // removes nothing.
        if (!m_pressedKeys.contains(name))
            m_pressedKeys.append(name);
    } else {
        m_mainKey = name;
    }
    refreshAllKeyButtons();
    updatePreview();
    // A main key completes the hotkey. The capture ends from the event loop, after the current key
    // event has been handled, and the call is dropped if the dialog is destroyed first. A further
    // main key arriving before that overwrites this one.
    if (!modifier)
        QTimer::singleShot(0, this, [this] { setCapturing(false); });
}

QString HotkeySelectorDialog::keyNameFromEvent(QKeyEvent *event) const
{
    // The position comes first, so the name doesn't depend on the active keyboard layout.
    const quint16 code = macCodeOfXKeyCode(event->nativeScanCode());
    QString plain;
    bool isLeft = true;
    if (code != kNoCode && macModifierBase(code, plain, isLeft))
        return sidedName(plain, isLeft);
    if (code != kNoCode) {
        const QString name = KeyNameMapper::instance()->getKeyNames().value(code);
        if (!name.isEmpty())
            return name;
    }
    // Reached when the position isn't in the table or has no name there; the text then follows the
    // layout's own key value.
    QString text = QKeySequence(event->key()).toString(QKeySequence::PortableText);
    if (text.size() == 1)
        text = text.toUpper();
    return text;
}

void HotkeySelectorDialog::handleKeyPress(QKeyEvent *event)
{
    // A held key can send repeated press and release events. Were the repeated releases counted, a
    // modifier still held down would leave m_pressedKeys and start the commit too early.
    if (event->isAutoRepeat())
        return;
    const QString name = keyNameFromEvent(event);
    if (!name.isEmpty())
        applyCapturedKeyName(name);
}

void HotkeySelectorDialog::handleKeyRelease(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    const QString name = keyNameFromEvent(event);
    if (!name.isEmpty() && m_started)
        m_pressedKeys.removeAll(name);
    commitCheck();
}

// Installed on the application, so it sees the events of all its objects, not just the dialog's.
// Returning true stops an event before its receiver gets it.
bool HotkeySelectorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (!isVisible())
        return QDialog::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The window object sees the press before its widget; only widgets decide.
        if (widget)
            setCapturing(widget == m_inputFrame || m_inputFrame->isAncestorOf(widget));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key event passes through the window object before it reaches a widget; the widget test
        // makes it count once. Consuming it also keeps keys such as Escape from closing the dialog
        // while they are being recorded.
        if (widget && m_capturing && !m_tapInstalled) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (event->type() == QEvent::KeyPress)
                handleKeyPress(key);
            else
                handleKeyRelease(key);
            return true;
        }
        break;
    case QEvent::ShortcutOverride:
        // Keys being recorded are not shortcuts of any window.
        if (widget && m_capturing && !m_tapInstalled) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which the
            // case above then records.
            event->accept();
            return true;
        }
        break;
    case QEvent::WindowDeactivate:
        // Other windows' deactivations pass through here too, but only the dialog's own one ends
        // the capture.
        if (watched == this) {
            setCapturing(false);
            resetHoverBorder();
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        updateHoverTarget();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void HotkeySelectorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_filterInstalled) {
        qApp->installEventFilter(this);
        m_filterInstalled = true;
    }
    // Recording starts as soon as the dialog appears, with no click on the input frame needed.
    setCapturing(true);
}

void HotkeySelectorDialog::hideEvent(QHideEvent *event)
{
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
    uninstallCaptureHook();
    // Must be false before the next show, or setCapturing(true) would return early and the new
    // session would inherit the old m_started and m_pressedKeys.
    m_capturing = false;
    updateInputFrameStyle();
    resetHoverBorder();
    QDialog::hideEvent(event);
}
