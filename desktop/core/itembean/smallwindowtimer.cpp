#include "smallwindowtimer.h"

#include "itembeanlog.h"
#include "itembeanprofilemanager.h"

#include <memory>

SmallWindowTimer::SmallWindowTimer(QSharedPointer<ItemBeanProfile> item, int restoreMode,
                                   ItemBeanProfileManager* parent)
    // Owned by the registry's shared pointer alone; the registry is kept only to report back to.
    : QObject(nullptr)
    , m_item(std::move(item))
    , m_restoreMode(restoreMode)
    , m_manager(parent)
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &SmallWindowTimer::onTimeout);
}

SmallWindowTimer::~SmallWindowTimer()
{
    m_timer.stop();
}

void SmallWindowTimer::setItem(QSharedPointer<ItemBeanProfile> item, int restoreMode)
{
    m_item = std::move(item);
    m_restoreMode = restoreMode;
}

void SmallWindowTimer::start(int delayMs)
{
    qCDebug(lcItemBean) << "SmallWindowTimer: start";
    if (!m_item || m_held)
        return;
    if (delayMs >= m_longestDelay)
        m_longestDelay = delayMs;
    if (m_longestDelay > 0)
        m_timer.start(m_longestDelay);
}

void SmallWindowTimer::applyRestoreMode()
{
    m_manager->setSmallWindowPage(m_item->m_deviceSn, m_restoreMode);
    m_item->endShownSmallWindowMode();
}

void SmallWindowTimer::restore()
{
    if (!m_item || (!m_timer.isActive() && !m_held))
        return;
    m_timer.stop();
    m_held = false;
    applyRestoreMode();
}

void SmallWindowTimer::hold()
{
    m_timer.stop();
    m_held = true;
}

void SmallWindowTimer::onTimeout()
{
    qCDebug(lcItemBean) << "SmallWindowTimer: end";
    if (!m_item)
        return;
    m_timer.stop();
    applyRestoreMode();
    const QString deviceSn = m_item->m_deviceSn;
    // Removing the entry drops the registry's hold on this object while its own timeout is
    // still being handled: the last reference is handed to the event loop and released there.
    std::shared_ptr<SmallWindowTimer> self = m_manager->m_smallWindowTimers.value(deviceSn);
    m_manager->removeSmallWindowTimer(deviceSn);
    if (self.get() == this)
        QMetaObject::invokeMethod(m_manager, [self]() {}, Qt::QueuedConnection);
}
