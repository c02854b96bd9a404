#pragma once

#include "deckstructs.h"

#include <QObject>
#include <QString>

// Lives in the test thread; signals emitted on reader threads reach it queued, so QSignalSpy
// only ever sees the test thread.
class SignalRelay : public QObject
{
    Q_OBJECT

public:
    template <typename Sender, typename FrameSignal>
    void relayFrames(Sender* sender, FrameSignal signal)
    {
        connect(sender, signal, this, &SignalRelay::frameReceived, Qt::QueuedConnection);
    }
    template <typename Sender, typename StringSignal>
    void relayError(Sender* sender, StringSignal signal)
    {
        connect(sender, signal, this, &SignalRelay::errorOccurred, Qt::QueuedConnection);
    }
    template <typename Sender, typename StringSignal>
    void relayDisconnected(Sender* sender, StringSignal signal)
    {
        connect(sender, signal, this, &SignalRelay::disconnected, Qt::QueuedConnection);
    }

signals:
    void frameReceived(DeckFrame frame, QString deviceId);
    void errorOccurred(const QString& message);
    void disconnected(const QString& deviceId);
};
