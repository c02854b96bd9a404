#include "hotkeyworker.h"

#include "actionmanagerlog.h"
#include "hotkeyparser.h"
#include "inputsimulator.h"
#include "mediakeys.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>

QMap<quint16, int> HotkeyWorker::s_modifierKeyPressCount;
QMutex HotkeyWorker::s_modifierMutex;

namespace {

constexpr quint64 kNonCoalesced = 0x100;

// Quartz mask and IOKit device bit of each modifier key.
quint64 flagsOfModifier(quint16 code)
{
    switch (code) {
    case 55: return 0x100000 | 0x8;
    case 54: return 0x100000 | 0x10;
    case 56: return 0x20000 | 0x2;
    case 60: return 0x20000 | 0x4;
    case 59: return 0x40000 | 0x1;
    case 62: return 0x40000 | 0x2000;
    case 58: return 0x80000 | 0x20;
    case 61: return 0x80000 | 0x40;
    case 63: return 0x800000;
    default: return 0;
    }
}

bool isMediaKey(const QString &text)
{
    const QStringList names = InputSimulator::getListMedia();
    for (const QString &name : names) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

HotkeyWorker::HotkeyWorker(QObject *parent)
    : QObject(parent)
{
}

HotkeyWorker::~HotkeyWorker()
{
    if (m_isPressed)
        onTriggerRelease();
}

void HotkeyWorker::start()
{
    if (!m_checkTimer) {
        m_checkTimer = new QTimer(this);
        m_checkTimer->setInterval(kCheckIntervalMs);
        connect(m_checkTimer, &QTimer::timeout, this, &HotkeyWorker::checkLongPress);
    }
}

void HotkeyWorker::processKeyEvent(const QString &keySequence, bool isPress)
{
    if (!isPress) {
        // The keys held are those of the press; a text changed in between must not leave them down.
        onTriggerRelease();
        return;
    }
    if (isMediaKey(keySequence)) {
        QThreadPool::globalInstance()->start([keySequence] { sendMediaKeyNative(keySequence); });
        return;
    }
    if (m_isPressed)
        return;
    if (keySequence != m_keySequence) {
        m_keySequence = keySequence;
        parseHotkeys(keySequence);
    }

    updateModifierKeys(true);
    sendOrdinaryKeys(true);

    m_isPressed = true;
    m_tickCount = 0;
    start();
    m_checkTimer->start(kCheckIntervalMs);
}

void HotkeyWorker::sendOrdinaryKeys(bool down)
{
    quint64 flags;
    {
        QMutexLocker lock(&s_modifierMutex);
        flags = getCurrentModifierFlagsUnlocked();
    }
    for (quint16 code : std::as_const(m_keys)) {
        if (InputSimulator::isModifierKey(code))
            continue;
        if (down)
            InputSimulator::KeyDownEx(code, flags);
        else
            InputSimulator::KeyUpEx(code, flags);
    }
}

void HotkeyWorker::checkLongPress()
{
    if (!m_isPressed) {
        m_checkTimer->stop();
        return;
    }
    if (m_tickCount++ < kLongPressTicks)
        return;
    m_checkTimer->stop();
    if (isOnlyModifierKeys()) {
        qCDebug(lcActionEngine) << "Long press detected but only modifier keys, skip repeat:" << m_keySequence;
        return;
    }
    if (!m_repeatTimer) {
        m_repeatTimer = new QTimer(this);
        connect(m_repeatTimer, &QTimer::timeout, this, &HotkeyWorker::holdKey);
    }
    m_repeatTimer->start(kRepeatIntervalMs);
}

void HotkeyWorker::holdKey()
{
    if (!m_isPressed || isOnlyModifierKeys()) {
        if (m_repeatTimer)
            m_repeatTimer->stop();
        return;
    }
    qCDebug(lcActionEngine) << "Repeat sending hotkey:" << m_keySequence;
    sendOrdinaryKeys(true);
}

void HotkeyWorker::onTriggerRelease()
{
    if (!m_isPressed)
        return;
    m_isPressed = false;
    if (m_checkTimer)
        m_checkTimer->stop();
    if (m_repeatTimer) {
        m_repeatTimer->stop();
        m_repeatTimer->deleteLater();
        m_repeatTimer = nullptr;
    }
    sendOrdinaryKeys(false);
    updateModifierKeys(false);
}

void HotkeyWorker::forceRelease()
{
    if (!m_isPressed)
        return;
    qCWarning(lcActionEngine) << "Forcing release due to device disconnect:" << m_keySequence;
    onTriggerRelease();
}

void HotkeyWorker::parseHotkeys(const QString &text)
{
    m_keys = HotkeyParser::instance()->parse(text);
}

void HotkeyWorker::updateModifierKeys(bool press)
{
    QMutexLocker lock(&s_modifierMutex);
    for (quint16 code : std::as_const(m_keys)) {
        if (!InputSimulator::isModifierKey(code))
            continue;
        const int count = s_modifierKeyPressCount.value(code, 0);
        if (press) {
            s_modifierKeyPressCount.insert(code, count + 1);
            if (count == 0) {
                InputSimulator::KeyDownEx(code, getCurrentModifierFlagsUnlocked());
                qCDebug(lcActionEngine) << "Modifier key DOWN:" << code << "count:" << 1;
            } else {
                qCDebug(lcActionEngine) << "Modifier key already pressed, skip:" << code << "count:" << count + 1;
            }
        } else if (count > 1) {
            s_modifierKeyPressCount.insert(code, count - 1);
            qCDebug(lcActionEngine) << "Modifier key still pressed by other button, skip release:" << code
                                    << "count:" << count - 1;
        } else {
            s_modifierKeyPressCount.remove(code);
            InputSimulator::KeyUpEx(code, getCurrentModifierFlagsUnlocked());
            qCDebug(lcActionEngine) << "Modifier key UP:" << code;
        }
    }
}

quint64 HotkeyWorker::getCurrentModifierFlagsUnlocked()
{
    quint64 flags = kNonCoalesced;
    for (auto it = s_modifierKeyPressCount.cbegin(); it != s_modifierKeyPressCount.cend(); ++it) {
        if (it.value() > 0)
            flags |= flagsOfModifier(it.key());
    }
    return flags;
}

quint64 HotkeyWorker::getCurrentModifierFlags()
{
    QMutexLocker lock(&s_modifierMutex);
    return getCurrentModifierFlagsUnlocked();
}

bool HotkeyWorker::isOnlyModifierKeys() const
{
    if (m_keys.isEmpty())
        return false;
    for (quint16 code : m_keys) {
        switch (code) {
        case 55: case 54: case 56: case 60: case 59: case 62: case 58: case 61:
            break;
        default:
            return false;
        }
    }
    return true;
}
