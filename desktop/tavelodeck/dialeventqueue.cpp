/*
 * Passes dial events to the handler at once, except code 1007, which waits per serial until a 50
 * ms timer or a third such event delivers the waiting ones in order, or 1011 or 1012 discards
 * them.
 */
#include "dialeventqueue.h"

#include <QTimer>

DialEventQueue::IDialEventHandler::~IDialEventHandler() = default;

DialEventQueue::DialEventQueue(IDialEventHandler* handler, QObject* parent) : QObject(parent), m_handler(handler)
{
    qRegisterMetaType<DialEvent>("DialEvent");
}

void DialEventQueue::flush(const QString& sn)
{
    // The list is taken out before delivery, so a handler that calls back in does not get the same
    // events twice.
    const QList<DialEvent> events = m_pending.take(sn);
    for (const DialEvent& e : events)
        m_handler->onDialEvent(sn, e.code, e.status);
}

void DialEventQueue::receiveEvent(const QString& sn, int code, int status)
{
    QTimer* timer = m_timers.value(sn);
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, sn] { flush(sn); });
        m_timers.insert(sn, timer);
    }
    if (code != 1007 && code != 1011 && code != 1012) {
        m_handler->onDialEvent(sn, code, status);
        return;
    }
    if (code == 1011 || code == 1012) {
        m_pending.remove(sn);
        timer->stop();
        m_handler->onDialEvent(sn, code, status);
        return;
    }
    if (m_pending.value(sn).size() >= 2)
        flush(sn);
    // Status 1 followed by 0 leaves both waiting, and the 0 starts the 50 ms.
    if (status == 0)
        timer->start(50);
    m_pending[sn].append(DialEvent{code, status});
}
