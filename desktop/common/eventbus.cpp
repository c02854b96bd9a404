#include "eventbus.h"

EventBus *EventBus::instance()
{
    static EventBus bus;
    return &bus;
}

void EventBus::removeDead(const QString &key)
{
    // Runs on the receiver's destroyed signal: its guards are already cleared. Matching dead
    // guards rather than the address keeps a new object that reuses the address subscribed.
    QMutexLocker locker(&m_mutex);
    auto it = m_subscribers.find(key);
    if (it == m_subscribers.end())
        return;
    it->removeIf([](const SubscriberInfo &info) { return info.guard.isNull(); });
}

void EventBus::deliver(const QList<SubscriberInfo> &snapshot, const QVariant &value)
{
    for (const SubscriberInfo &info : snapshot) {
        if (!info.receiver)
            continue;
        // An earlier handler of this publication may have destroyed the receiver.
        QObject *receiver = info.guard.data();
        if (!receiver)
            continue;
        if (receiver->thread() == QThread::currentThread()) {
            info.handler(value);
        } else {
            const auto handler = info.handler;
            // Qt drops the posted call when the receiver is destroyed before it runs.
            QMetaObject::invokeMethod(receiver, [handler, value] { handler(value); },
                                      Qt::QueuedConnection);
        }
    }
}
