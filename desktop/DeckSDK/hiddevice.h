#pragma once

#include "decktransport.h"
#include "deckstructs.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// One open deck: a reader thread that turns incoming reports into DeckFrames, and the framed
// write path every sender uses. Shared through QSharedPointer; opened at most once.
class HIDDevice : public QObject
{
    Q_OBJECT

public:
    // How long one read waits on a link whose reads cannot be interrupted: a close waits this
    // long at most for the reader. A quiet link wakes the reader no more often than that.
    static constexpr int ReadTimeoutMs = 1000;
    // How long one report may wait for the deck to take it. A deck that stops reading fails
    // the frame after this instead of holding every sender, and every other deck they serve,
    // for the link's own time-out of seconds per report. Long enough for a deck that pauses
    // its reading while it unpacks a package it has just received.
    static constexpr int WriteTimeoutMs = 500;

    // Opens through the default transport (hidapi, plus simulated decks when configured).
    explicit HIDDevice(const QString& path, QObject* parent = nullptr);
    HIDDevice(std::shared_ptr<DeckTransport> transport, const QString& path, QObject* parent = nullptr);
    ~HIDDevice() override;

    bool open();
    // Stops the reader, waits for it (unless called from it) and closes the link once any
    // frame being written is finished. Safe to call more than once, from any thread.
    void close();

    bool getRunningState() const { return m_running.load(); }
    // Whether the deck told this link that it serves another host (DeckFrameCodec's in-use
    // notice); such a notice is not passed on as a frame.
    bool servedElsewhere() const { return m_servedElsewhere.load(); }
    QString deviceId() const;
    QString path() const { return m_path; }

    // 0 sent, 1 not sent (a report failed or timed out, the rest of the frame is dropped; or a
    // text frame too long for one report), -1 not open.
    int sendDataToDeck(uint8_t commandCode, uint8_t protocolId, const uint8_t* data, size_t length);
    // The same; the payload is shared, not copied.
    int sendDataToDeck(uint8_t commandCode, uint8_t protocolId, const QByteArray& payload);
    int writeFrame(const DeckFrame& frame);
    // One unframed report; never lands inside a frame being written.
    bool write(const QByteArray& bytes);

    // The lower-cased serial, or, without one, the lower-cased path with "\\?\hid#" removed.
    static QString makeDeviceId(const QString& serial, const QString& path);

signals:
    void frameReceived(DeckFrame frame, QString deviceId);
    void errorOccurred(const QString& message);
    void disconnected(const QString& deviceId);

private:
    void readLoop();

    QMutex m_writeMutex;
    std::unique_ptr<DeckLinkHandle> m_device;
    const QString m_path;
    QString m_deviceId;
    // Guards m_deviceId alone, so asking for the id never waits behind a long frame.
    mutable QMutex m_idMutex;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_servedElsewhere{false};
    QMutex m_mutex;
    std::unique_ptr<QThread> m_readerThread;
    std::shared_ptr<DeckTransport> m_transport;
};
