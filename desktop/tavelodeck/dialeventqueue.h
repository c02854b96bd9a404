#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class QTimer;

// One pending dial event.
struct DialEvent
{
    int code = 0;
    int status = 0;
};
Q_DECLARE_METATYPE(DialEvent)

// Holds back the knob press of a dial for a moment so that a turn while held can replace it.
// Dial reports are handled at once by the event-stream processor; nothing feeds this queue.
class DialEventQueue : public QObject
{
    Q_OBJECT
public:
    class IDialEventHandler
    {
    public:
        virtual ~IDialEventHandler();
        virtual void onDialEvent(const QString& sn, int position, int status) = 0;
    };

    explicit DialEventQueue(IDialEventHandler* handler, QObject* parent = nullptr);

    void receiveEvent(const QString& sn, int code, int status);

private:
    void flush(const QString& sn);

    IDialEventHandler* m_handler;
    QHash<QString, QList<DialEvent>> m_pending;
    QHash<QString, QTimer*> m_timers;
};
