#include "eventbus.h"

EventBus *EventBus::instance()
{
    static EventBus bus;
    return &bus;
}

void EventBus::removeDead(const QString &key, QObject *dead)
{
    // Runs inside the receiver's destruction, so no other object can have its address yet.
    // Entries whose guard is already cleared are dead receivers as well.
    QList<SubscriberInfo> removed;  // released after the lock
    QMutexLocker locker(&m_mutex);
    auto it = m_subscribers.find(key);
    if (it == m_subscribers.end())
        return;
    removed = takeIf(*it, [dead](const SubscriberInfo &info) {
        return info.receiver == dead || info.guard.isNull();
    });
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
