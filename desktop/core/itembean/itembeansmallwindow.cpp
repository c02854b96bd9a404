// Per-device restore timers of the status key's display mode.
#include "itembeanprofilemanager.h"

#include "smallwindowtimer.h"

namespace {

// The callers always pass the status-key item of the device's current page; an item at the same
// page and key is the same status key even when the page was loaded again since.
bool sameStatusKey(const QSharedPointer<ItemBeanProfile>& a, const QSharedPointer<ItemBeanProfile>& b)
{
    return a && b && itemBeanPageAddress(a) == itemBeanPageAddress(b) && a->getKey() == b->getKey();
}
}

std::shared_ptr<SmallWindowTimer> ItemBeanProfileManager::smallWindowTimerFor(QSharedPointer<ItemBeanProfile> item,
                                                                              int restoreMode)
{
    const QString deviceSn = item->m_deviceSn;
    std::shared_ptr<SmallWindowTimer> timer = m_smallWindowTimers.value(deviceSn);
    if (!timer) {
        timer = std::make_shared<SmallWindowTimer>(item, restoreMode, this);
        m_smallWindowTimers.insert(deviceSn, timer);
    } else if (!timer->item()) {
        timer->setItem(item, restoreMode);
    } else if (sameStatusKey(timer->item(), item)) {
        timer->setRestoreMode(restoreMode);
    } else {
        // Another status key was waiting: it gets its mode back at once.
        timer->stop();
        timer->item()->endShownSmallWindowMode();
        timer->setItem(item, restoreMode);
    }
    return timer;
}

void ItemBeanProfileManager::addSmallWindowTimer(QSharedPointer<ItemBeanProfile> item, int restoreMode, int delayMs)
{
    if (item)
        smallWindowTimerFor(item, restoreMode)->start(delayMs);
}

void ItemBeanProfileManager::holdSmallWindow(QSharedPointer<ItemBeanProfile> item, int restoreMode)
{
    if (item)
        smallWindowTimerFor(item, restoreMode)->hold();
}

void ItemBeanProfileManager::holdSmallWindowTimer(const QString& deviceSn)
{
    if (const std::shared_ptr<SmallWindowTimer> timer = m_smallWindowTimers.value(deviceSn))
        timer->hold();
}

QStringList ItemBeanProfileManager::heldSmallWindows() const
{
    QStringList held;
    for (auto it = m_smallWindowTimers.cbegin(); it != m_smallWindowTimers.cend(); ++it)
        if (it.value()->isHeld())
            held << it.key();
    return held;
}

void ItemBeanProfileManager::resetSmallWindowTimer(QSharedPointer<ItemBeanProfile> item, int delayMs)
{
    if (!item)
        return;
    const std::shared_ptr<SmallWindowTimer> timer = m_smallWindowTimers.value(item->m_deviceSn);
    if (timer && sameStatusKey(timer->item(), item))
        timer->start(delayMs);
}

void ItemBeanProfileManager::removeSmallWindowTimer(const QString& deviceSn)
{
    auto it = m_smallWindowTimers.find(deviceSn);
    if (it == m_smallWindowTimers.end())
        return;
    (*it)->stop();
    // Nothing would end the knob page the timer stood for: the key shows its own mode again.
    if ((*it)->item())
        (*it)->item()->endShownSmallWindowMode();
    m_smallWindowTimers.erase(it);
}

bool ItemBeanProfileManager::containSmallWindowTimer(const QString& deviceSn) const
{
    return m_smallWindowTimers.contains(deviceSn);
}

void ItemBeanProfileManager::restoreSmallWindow(const QString& deviceSn)
{
    auto it = m_smallWindowTimers.find(deviceSn);
    if (it == m_smallWindowTimers.end())
        return;
    const std::shared_ptr<SmallWindowTimer> timer = *it;
    m_smallWindowTimers.erase(it);
    timer->restore();
}
