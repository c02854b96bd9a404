/*
 * Turns key codes into events on one shared input backend. KeyDownEx and KeyUpEx sort a code into
 * mouse button, wheel step or key; buttons are posted at the pointer's position, wheel steps as
 * lines, and keys through PostKeyboardEvent. These paths fetch the backend through backend(),
 * whose mutex covers the shared pointer but not the posting. Nothing here remembers what is held
 * down, so callers pair each press with its release. The modifier helpers only map codes to flags
 * or names and post nothing.
 */
#include "inputsimulator.h"
#include "x11inputbackend.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <chrono>
#include <thread>

namespace {

// KeyDownEx and KeyUpEx sleep this long on the calling thread after a key event, so pressing and
// releasing one key takes at least 20 ms. Buttons and wheel steps do not wait.
constexpr auto kKeyEventPause = std::chrono::milliseconds(10);
constexpr int kWheelStep = 120;

QMutex &backendMutex()
{
    static QMutex mutex;
    return mutex;
}

// Never destroyed: a process that ends by exit() (the toolkit's answer to an X server that went
// away, as at a logout) would otherwise run the backend's X teardown inside exit, on a connection
// that is gone, where Xlib's lost-connection path exits again. The application lets the backend
// go at its own end instead (releaseBackend()).
std::shared_ptr<InputBackend> &backendSlot()
{
    static auto *slot = new std::shared_ptr<InputBackend>();
    return *slot;
}

// Writes *button only when it returns true, so the result must be tested before the button is
// read. Wheel codes and ordinary keys give false.
bool mouseButtonOf(quint16 code, InputBackend::MouseButton *button)
{
    switch (code) {
    case InputSimulator::MouseLeftButton:
        *button = InputBackend::MouseButton::Left;
        return true;
    case InputSimulator::MouseRightButton:
        *button = InputBackend::MouseButton::Right;
        return true;
    case InputSimulator::MouseMiddleButton:
        *button = InputBackend::MouseButton::Middle;
        return true;
    case InputSimulator::MouseSideForward:
        *button = InputBackend::MouseButton::SideForward;
        return true;
    case InputSimulator::MouseSideBack:
        *button = InputBackend::MouseButton::SideBack;
        return true;
    default:
        return false;
    }
}

void postMouseButton(quint16 code, bool down)
{
    InputBackend::MouseButton button;
    if (!mouseButtonOf(code, &button))
        return;
    // One reference serves both calls, so the position comes from the same backend that posts the
    // button, even if another thread replaces or releases the backend in between.
    const std::shared_ptr<InputBackend> backend = InputSimulator::backend();
    backend->postMouseButton(button, down, backend->cursorPosition());
}

} // namespace

// The backend is created under the lock, so two threads arriving together get the same one. The
// returned pointer keeps it alive for the caller after the slot is emptied or refilled.
std::shared_ptr<InputBackend> InputSimulator::backend()
{
    QMutexLocker lock(&backendMutex());
    std::shared_ptr<InputBackend> &slot = backendSlot();
    if (!slot)
        slot = std::make_shared<X11InputBackend>();
    return slot;
}

void InputSimulator::setBackend(std::shared_ptr<InputBackend> backend)
{
    // A null pointer empties the slot, and the next backend() call then creates the X11 backend.
    QMutexLocker lock(&backendMutex());
    backendSlot() = std::move(backend);
}

void InputSimulator::releaseBackend()
{
    // Declared outside the locked scope, so that the reference is dropped after the mutex is free.
    // If it is the last one, the backend's teardown does not hold up threads waiting in backend().
    std::shared_ptr<InputBackend> released;
    {
        QMutexLocker lock(&backendMutex());
        released.swap(backendSlot());
    }
}

bool InputSimulator::isFKey(quint16 code)
{
    static const QSet<quint16> fKeys = {122, 120, 99,  118, 96,  97,  98,  100, 101, 109,
                                        103, 111, 105, 107, 113, 106, 64,  79,  80,  90,
                                        112, 113, 114, 115, 123, 124, 125, 126};
    return fKeys.contains(code);
}

void InputSimulator::PostKeyboardEvent(quint16 code, bool keyDown, quint64 flags)
{
    // Applies to press and release alike: F1 (122) with Command, 0x100000, is posted with
    // 0x900000.
    if (isFKey(code))
        flags |= kFlagSecondaryFn;
    backend()->postKeyboardEvent(code, keyDown, flags);
}

void InputSimulator::KeyDownEx(quint16 code, quint64 flags)
{
    qDebug() << "InputSimulator KeyDownEx111111111111111111:" << code << " flags:" << flags;
    switch (code) {
    // Mouse codes return before the pause and drop the flags; a held modifier reaches a click only
    // through its own key event.
    case MouseLeftButton:
    case MouseRightButton:
    case MouseMiddleButton:
    case MouseSideForward:
    case MouseSideBack:
        sendMouseClick_Down(code);
        return;
    case MouseWheelUp:
        simulateMouseWheel(kWheelStep);
        return;
    case MouseWheelDown:
        simulateMouseWheel(-kWheelStep);
        return;
    default:
        PostKeyboardEvent(code, true, flags);
        std::this_thread::sleep_for(kKeyEventPause);
    }
}

void InputSimulator::KeyUpEx(quint16 code, quint64 flags)
{
    qDebug() << "InputSimulator KeyUpEx 111111111111111111:" << code << " flags:" << flags;
    switch (code) {
    case MouseLeftButton:
    case MouseRightButton:
    case MouseMiddleButton:
    case MouseSideForward:
    case MouseSideBack:
        sendMouseClick_Up(code);
        return;
    case MouseWheelUp:
    case MouseWheelDown:
        // The wheel step happened on the press.
        return;
    default:
        PostKeyboardEvent(code, false, flags);
        std::this_thread::sleep_for(kKeyEventPause);
    }
}

void InputSimulator::sendMouseClick_Down(quint16 code)
{
    postMouseButton(code, true);
}

void InputSimulator::sendMouseClick_Up(quint16 code)
{
    postMouseButton(code, false);
}

void InputSimulator::mouseClick(quint16 code)
{
    // Press and release follow without a pause, and each asks for the pointer position itself.
    sendMouseClick_Down(code);
    sendMouseClick_Up(code);
}

void InputSimulator::simulateMouseWheel(qint16 delta)
{
    // The division truncates toward zero: 120 gives 3 lines, -120 gives -3, and a delta from -39
    // to 39 gives 0.
    if (!backend()->postScrollWheel(delta / 40)) {
        qWarning() << "Failed to create scroll event.";
        return;
    }
    qDebug() << "Mouse wheel event sent:" << delta;
}

void InputSimulator::simulateMouseAction(MouseAction action)
{
    if (action == MouseWheelUp)
        simulateMouseWheel(kWheelStep);
    else if (action == MouseWheelDown)
        simulateMouseWheel(-kWheelStep);
}

bool InputSimulator::isModifierKey(quint16 code)
{
    switch (code) {
    // The gap at 57 is Caps Lock, which therefore counts as a main key.
    case 54: case 55: case 56: case 58: case 59: case 60: case 61: case 62: case 63:
        return true;
    default:
        return false;
    }
}

quint64 InputSimulator::calculateFlags(bool command, bool shift, bool control, bool option, bool fn)
{
    quint64 flags = 0;
    if (command)
        flags |= kFlagCommand;
    if (shift)
        flags |= kFlagShift;
    if (control)
        flags |= kFlagControl;
    if (option)
        flags |= kFlagOption;
    if (fn)
        flags |= kFlagSecondaryFn;
    return flags;
}

quint64 InputSimulator::modifierFlags(quint16 code)
{
    // A code matches at most one argument, so the result is one bit or 0. For several held keys
    // the caller combines the results: 55 and 56 give 0x100000 | 0x20000 = 0x120000.
    return calculateFlags(code == 55 || code == 54, code == 56 || code == 60, code == 59 || code == 62,
                          code == 58 || code == 61, false);
}

QString InputSimulator::getModifierKey(quint16 code)
{
    switch (code) {
    case 55: case 54:
        return QStringLiteral("Ctrl");
    case 56: case 60:
        return QStringLiteral("Shift");
    case 58: case 61:
        return QStringLiteral("Alt");
    case 59: case 62:
        return QStringLiteral("Meta");
    default:
        return QString();
    }
}

QStringList InputSimulator::getParamsKey(const QList<quint16> &codes, int count)
{
    QStringList modifiers;
    QString mainKey;
    // Clamped to the list, so a count that is too large is harmless; zero or a negative count
    // gives two empty texts.
    const int end = qMin(count, int(codes.size()));
    for (int i = 0; i < end; ++i) {
        const quint16 code = codes.at(i);
        qDebug() << "InputSimulator getParamsKey 00000000" << code;
        const QString name = getModifierKey(code);
        // An empty name marks a code that is no named modifier, and a later one replaces an
        // earlier one. Codes 55, 56, 1 give "Ctrl Shift" and "1". Fn (63) has no name in
        // getModifierKey(), so it is taken as a main key too.
        if (name.isEmpty())
            mainKey = QString::number(code);
        else
            modifiers.append(name);
    }
    qDebug() << "InputSimulator getParamsKey 111111111111" << mainKey;
    return {modifiers.join(QLatin1Char(' ')), mainKey};
}

QString InputSimulator::getCurrentKeyboardLayout()
{
    return backend()->currentKeyboardLayout();
}

const QSet<quint16> &InputSimulator::getExtendedKeySet()
{
    static const QSet<quint16> extendedKeys;
    return extendedKeys;
}

bool InputSimulator::isExtendedKey(quint16 code)
{
    return getExtendedKeySet().contains(code);
}
