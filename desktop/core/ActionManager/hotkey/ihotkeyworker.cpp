#include "ihotkeyworker.h"

#include "actionmanager.h"
#include "actionmanagerlog.h"
#include "inputsimulator.h"

namespace {

quint64 flagOf(quint16 code)
{
    if (!InputSimulator::isModifierKey(code))
        return 0;
    return InputSimulator::calculateFlags(code == 55, code == 56, code == 59, code == 58, false);
}

} // namespace

IHotkeyWorker::IHotkeyWorker(QString hotkey)
    : QObject(nullptr), m_hotkey(std::move(hotkey))
{
}

void IHotkeyWorker::start()
{
    onStart();
}

void IHotkeyWorker::stop()
{
    onStop();
    emit finished();
}

void IHotkeyWorker::parseHotkeys()
{
    m_keys = ActionManager::parseHotKey(m_hotkey);
}

void IHotkeyWorker::KeyDown()
{
    parseHotkeys();
    quint64 flags = 0;
    for (quint16 code : std::as_const(m_keys)) {
        if (InputSimulator::isModifierKey(code)) {
            qCDebug(lcActionEngine) << "KeyDownEx 111" << code;
            flags |= flagOf(code);
        }
        KeyDownEx(code, flags);
    }
}

void IHotkeyWorker::KeyUp()
{
    parseHotkeys();
    quint64 flags = 0;
    for (quint16 code : std::as_const(m_keys)) {
        flags |= flagOf(code);
        KeyUpEx(code, flags);
    }
}

void IHotkeyWorker::KeyDownEx(quint16 code, quint64 flags)
{
    InputSimulator::KeyDownEx(code, flags);
}

void IHotkeyWorker::KeyUpEx(quint16 code, quint64 flags)
{
    InputSimulator::KeyUpEx(code, flags);
}

bool IHotkeyWorker::isExtendedKey(quint16 code)
{
    return InputSimulator::isExtendedKey(code);
}
