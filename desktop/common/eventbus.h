#pragma once

#include "busevents.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QVariant>

#include <functional>
#include <typeinfo>

// Process-wide typed publish/subscribe. A receiver living in the publishing thread is called
// inside publish; any other receiver is called later in its own thread. Subscriptions end when
// the receiver is destroyed.
class EventBus : public QObject
{
    Q_OBJECT

public:
    struct SubscriberInfo
    {
        QObject *receiver = nullptr;
        std::function<void(const QVariant &)> handler;
        // Tells a delivery that the receiver died meanwhile (possibly in another handler).
        QPointer<QObject> guard;
    };

    static EventBus *instance();

    template <typename T>
    void subscribe(QObject *receiver, std::function<void(const T &)> handler)
    {
        if (!receiver || !handler)
            return;
        const QString key = keyOf<T>();
        QMutexLocker locker(&m_mutex);
        SubscriberInfo info;
        info.receiver = receiver;
        info.guard = receiver;
        info.handler = [handler](const QVariant &value) {
            if (value.canConvert<T>())
                handler(value.value<T>());
        };
        m_subscribers[key].append(info);
        // Direct: the entries go while the receiver's address still names it, in whichever
        // thread it dies, even when the bus's own thread runs no event loop.
        connect(receiver, &QObject::destroyed, this,
                [this, key](QObject *dead) { removeDead(key, dead); }, Qt::DirectConnection);
    }

    template <typename T>
    void unsubscribe(QObject *receiver)
    {
        const QString key = keyOf<T>();
        QList<SubscriberInfo> removed;  // released after the lock: a handler may own objects
        QMutexLocker locker(&m_mutex);
        removed = takeIf(m_subscribers[key],
                         [receiver](const SubscriberInfo &info) { return info.receiver == receiver; });
    }

    template <typename T>
    void publish(const T &event)
    {
        QList<SubscriberInfo> snapshot;
        QVariant value;
        {
            QMutexLocker locker(&m_mutex);
            value = QVariant::fromValue(event);
            snapshot = m_subscribers.value(keyOf<T>());
        }
        deliver(snapshot, value);
    }

    template <typename T>
    static QString keyOf()
    {
        return QString::fromUtf8(typeid(T).name());
    }

private:
    EventBus() = default;
    void removeDead(const QString &key, QObject *dead);
    template <typename Pred>
    static QList<SubscriberInfo> takeIf(QList<SubscriberInfo> &list, Pred pred)
    {
        QList<SubscriberInfo> taken;
        QList<SubscriberInfo> kept;
        for (SubscriberInfo &info : list)
            (pred(info) ? taken : kept).append(std::move(info));
        list = std::move(kept);
        return taken;
    }
    static void deliver(const QList<SubscriberInfo> &snapshot, const QVariant &value);

    QHash<QString, QList<SubscriberInfo>> m_subscribers;
    mutable QMutex m_mutex;
};
