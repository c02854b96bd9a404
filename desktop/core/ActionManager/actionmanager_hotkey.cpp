// Hotkey actions run on the thread pool: knob rotations, children of multi-actions, the dial
// combo, and the plug-in request that presses a hotkey once.
#include "actionmanager.h"

#include "actionhotkeys.h"
#include "actionmanagerlog.h"
#include "common.h"
#include "hotkey/singleclickworker.h"
#include "hotkeyholds.h"
#include "inputsimulator.h"
#include "keystrings.h"
#include "knobactionparam.h"
#include "mediakeys.h"

#include <QJsonArray>
#include <QThread>
#include <QThreadPool>

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kKeyPause = 10ms;
// A held press repeats its keys after this long, then at the repeat interval.
constexpr auto kHoldDelay = 520ms;
constexpr auto kRepeatInterval = 60ms;

bool isMediaKeyName(const QString &text)
{
    const QStringList names = InputSimulator::getListMedia();
    for (const QString &name : names) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Only the left-hand modifiers are held with their flag; the right-hand ones and Fn are pressed
// like ordinary keys.
quint64 heldModifierFlag(quint16 code)
{
    switch (code) {
    case 55: return InputSimulator::kFlagCommand;
    case 56: return InputSimulator::kFlagShift;
    case 59: return InputSimulator::kFlagControl;
    case 58: return InputSimulator::kFlagOption;
    default: return 0;
    }
}

bool isMouseCode(quint16 code)
{
    return (code >= 0x1001 && code <= 0x1005) || code == 0x1008 || code == 0x1009;
}

// The codes of one part of a hotkey text. A part holding a bare plus (other than "NumPad +") is
// not a hotkey the selector writes and gives nothing.
QList<quint16> codesOfPart(const QString &part, const QString &barePlus)
{
    if (part.contains(QStringLiteral("NumPad +")))
        return ActionManager::parseHotKey(part);
    if (part.contains(barePlus))
        return {};
    return ActionManager::parseHotKey(part);
}

// Presses (status 1) or releases (status 0) the keys; the modifiers carry their flags and are
// released last.
void simulateKeyPresses(const QList<quint16> &keys, DeckKeyEvent event)
{
    quint64 flags = 0;
    for (quint16 key : keys) {
        if (const quint64 flag = heldModifierFlag(key)) {
            flags |= flag;
            if (event.status == KEY_STATUS_PRESSED) {
                InputSimulator::PostKeyboardEvent(key, true, flags);
                std::this_thread::sleep_for(kKeyPause);
            }
        } else if (isMouseCode(key)) {
            if (event.status == KEY_STATUS_PRESSED)
                InputSimulator::KeyDownEx(key, 0);
            else if (event.status == KEY_STATUS_RELEASED)
                InputSimulator::KeyUpEx(key, 0);
        } else if (event.status == KEY_STATUS_RELEASED) {
            InputSimulator::PostKeyboardEvent(key, false, flags);
        } else if (event.status == KEY_STATUS_PRESSED) {
            InputSimulator::PostKeyboardEvent(key, true, flags);
        }
    }
    if (event.status == KEY_STATUS_PRESSED)
        return;
    for (quint16 key : keys) {
        if (const quint64 flag = heldModifierFlag(key)) {
            flags &= ~flag;
            InputSimulator::PostKeyboardEvent(key, false, flags);
            std::this_thread::sleep_for(kKeyPause);
        }
    }
}

// Taps the keys: all down in order, then all up in reverse order.
void simulateKeyPressesEx(const QList<quint16> &keys)
{
    quint64 flags = 0;
    for (quint16 key : keys) {
        flags |= heldModifierFlag(key);
        InputSimulator::KeyDownEx(key, flags);
    }
    std::this_thread::sleep_for(kKeyPause);
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        InputSimulator::KeyUpEx(keys.at(i), flags);
}

// Taps every part of the text once; a media-key name sends the media key.
void HotkeyEx(const QString &text)
{
    if (isMediaKeyName(text)) {
        QThreadPool::globalInstance()->start([text] { sendMediaKeyNative(text); });
        return;
    }
    const QStringList parts = text.split(QStringLiteral(", "), Qt::KeepEmptyParts);
    for (const QString &part : parts)
        simulateKeyPressesEx(codesOfPart(part, QStringLiteral("+")));
}

// Puts the keys of a press down and holds them, repeating them after a long press, until the
// hold is stopped (by the release of the same control, a newer press of it, or a cleanup of its
// device); then lets go of the keys itself, so no key is left down. Of a text with several
// hotkeys, a release during the repeat of one moves on to tap the next; a short press stops
// after the first.
void holdKeys(const QString &text, DeckKeyEvent event, const QString &deviceSn, const QString &control,
              const std::shared_ptr<HotkeyHold> &hold)
{
    DeckKeyEvent released = event;
    released.status = KEY_STATUS_RELEASED;
    const QStringList parts = text.split(QStringLiteral(", "), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const QList<quint16> codes = codesOfPart(part, QStringLiteral(" + "));
        simulateKeyPresses(codes, event);
        if (hold->waitForStop(kHoldDelay)) {
            simulateKeyPresses(codes, released);
            break;
        }
        while (!hold->waitForStop(kRepeatInterval))
            simulateKeyPresses(codes, event);
        simulateKeyPresses(codes, released);
    }
    HotkeyHolds::instance().end(deviceSn, control, hold);
}

// Follows the control: a press holds its keys until the release of the same control. Media keys
// are sent once, on the press; a rotation has no release to end a hold, so it taps.
void Hotkey(const QString &text, DeckKeyEvent event, const QString &deviceSn, const QString &control)
{
    if (isMediaKeyName(text)) {
        if (event.status != KEY_STATUS_RELEASED)
            QThreadPool::globalInstance()->start([text] { sendMediaKeyNative(text); });
        return;
    }
    if (Common::isKnobRotateEvent(event.type)) {
        HotkeyEx(text);
        return;
    }
    if (event.status == KEY_STATUS_RELEASED) {
        HotkeyHolds::instance().release(deviceSn, control);
        return;
    }
    if (event.status != KEY_STATUS_PRESSED)
        return;
    holdKeys(text, event, deviceSn, control, HotkeyHolds::instance().begin(deviceSn, control));
}

// The control a held hotkey belongs to: its action instance.
QString controlOf(const ActionTriggerInfo &info)
{
    const QString actionID = info.params.value(QStringLiteral("ActionID")).toString();
    return actionID.isEmpty() ? info.params.value(QStringLiteral("Action")).toString() : actionID;
}

QString knobText(const QJsonObject &actionParam, DeckKeyType type)
{
    return KnobActionParam2::fromJson(actionParam).action(type).Hotkey;
}

} // namespace

void ActionManager::BuiltinSystemHotkey(ActionTriggerInfo info, DeckKeyEvent event)
{
    const QJsonObject actionParam = info.params.value(QStringLiteral("ActionParam")).toObject();
    const QString text = event.type != KEY_TYPE_KEY ? knobText(actionParam, event.type)
                                                    : actionParam.value(QStringLiteral("Hotkey")).toString();
    if (event.isFlowItem)
        HotkeyEx(text);
    else
        Hotkey(text, event, info.deviceSn, controlOf(info));
}

void ActionManager::BuiltinSystemHotkeySwitch(ActionTriggerInfo info, DeckKeyEvent event)
{
    const QJsonArray hotkeys =
        info.params.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Hotkey")).toArray();
    const QString text = info.state >= 0 && info.state < hotkeys.size() ? hotkeys.at(info.state).toString() : QString();
    if (event.isFlowItem)
        HotkeyEx(text);
    else
        Hotkey(text, event, info.deviceSn, controlOf(info));
}

void ActionManager::BuiltinDialComboHotkey(ActionTriggerInfo info, DeckKeyEvent event)
{
    if (event.type == KEY_TYPE_KEY)
        return;
    const QString text = knobText(info.params.value(QStringLiteral("ActionParam")).toObject(), event.type);
    if (event.isFlowItem || Common::isKnobRotateEvent(event.type))
        HotkeyEx(text);
    else
        Hotkey(text, event, info.deviceSn, controlOf(info));
}

// A held knob press and its release, taken in the order they come. Were each a pool task, the
// release could run before its press began to hold, or wait behind holds that fill the pool while
// its own press goes on repeating. So the release stops the hold here, and the press registers its
// hold here before a pool thread takes the keys down.
void ActionManager::dialComboPressInOrder(const ActionTriggerInfo &info, DeckKeyEvent event)
{
    const QString text = knobText(info.params.value(QStringLiteral("ActionParam")).toObject(), event.type);
    const QString control = controlOf(info);
    if (event.status != KEY_STATUS_PRESSED || isMediaKeyName(text)) {
        Hotkey(text, event, info.deviceSn, control);
        return;
    }
    std::shared_ptr<HotkeyHold> hold = HotkeyHolds::instance().begin(info.deviceSn, control);
    QThreadPool::globalInstance()->start([text, event, deviceSn = info.deviceSn, control, hold] {
        holdKeys(text, event, deviceSn, control, hold);
    });
}

void ActionManager::triggerHotkey(QString text)
{
    auto *thread = new QThread;
    auto *worker = new SingleClickWorker(text);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &IHotkeyWorker::start);
    connect(worker, &IHotkeyWorker::finished, thread, &QThread::quit);
    connect(worker, &IHotkeyWorker::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

QList<quint16> ActionManager::parseHotKey(const QString &text)
{
    return ActionHotkeys::parseHotKey(text);
}

quint16 ActionManager::getKeyCode(const QString &name)
{
    return ActionHotkeys::getKeyCode(name);
}

QString ActionManager::processModifierKeys(const QString &name, bool left)
{
    if (name == Strings::HOTKEY_CTRL())
        return left ? Strings::HOTKEY_CTRL_L() : Strings::HOTKEY_CTRL_R();
    if (name == Strings::HOTKEY_SHIFT())
        return left ? Strings::HOTKEY_SHIFT_L() : Strings::HOTKEY_SHIFT_R();
    if (name == Strings::HOTKEY_ALT())
        return left ? Strings::HOTKEY_ALT_L() : Strings::HOTKEY_ALT_R();
    if (name == Strings::HOTKEY_WIN())
        return left ? Strings::HOTKEY_WIN_L() : Strings::HOTKEY_WIN_R();
    return name;
}
