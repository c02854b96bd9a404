#pragma once

#include "hostevent.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CommunicationDevice;

// The thread that owns the host link: reads host frames, keeps the host state, unpacks received
// files and reports everything as HostEvents. The send slots write in the caller's thread; what
// they change of the host state (the standalone page switches, slotProcessDevice) is handed to the
// worker's thread as a queued call, so the state, its events and the built-in pages have one
// thread only.
class DeviceWorker : public QThread
{
    Q_OBJECT
public:
    explicit DeviceWorker(QObject *parent = nullptr);
    ~DeviceWorker() override;

    // Any thread; never waits for the worker.
    int hostState() const;
    // Closes and reopens the device.
    void reset();
    // Asks the thread to end and wakes it from its wait; returns at once.
    void stop();

    // Largest file the host may send; a longer announced length is refused.
    static constexpr quint32 kMaxFileLength = 100u * 1024u * 1024u;

signals:
    void hostEvent(HostEvent event);
    void sendRequest(int command, int id, QString message);

public slots:
    void slotSendMessage(uint8_t id, QString message);
    void slotSendCommandMessage(uint8_t command, uint8_t id, QString message);
    void slotSendCommandMessageString(uint8_t command, uint8_t id, QString message);
    void slotSendRawData(QByteArray data);
    void slotProcessDevice(int deviceType);

protected:
    void run() override;

private:
    std::shared_ptr<CommunicationDevice> getDevicePtr();
    std::shared_ptr<CommunicationDevice> currentDevice() const;
    // Runs job in the worker's thread, between two frames.
    void post(std::function<void()> job);
    void idleWait(int milliseconds);
    void receiveData();
    QByteArray receiveBuffer(int size);
    std::optional<QString> receiveString(const QByteArray &first);
    std::optional<QString> receiveFile(const QByteArray &first, const QString &folder);
    void skipReports(quint64 bytesLeft);
    void processMessage(uint8_t id, const QString &text);
    void processMessage(const QList<KeyAction> &keys, bool fillEmpty);
    void processSmallWindow(const SmallWindowMessage &message);
    void processHostChange();
    void setHostState(int state);
    void switchStandalonePages(QChar selector);

    // Received files and built-in pages.
    void processFile(const QString &zip, const QString &folder);
    void processFile(unsigned char type, const QString &zip, const QString &folder);
    void processUpdateFile(const QString &zip);
    void processIconFile(const QString &zip);
    void processResultFile(const QString &zip);

    std::shared_ptr<CommunicationDevice> m_device;
    mutable QMutex m_deviceMutex; // the device pointer is read by the send slots in another thread
    bool m_fontReceived = false;
    // Written in the worker's thread only; other threads read the host state as it is.
    std::atomic<int> m_hostState{1};
    std::atomic<int> m_pageToggle{0};
    std::atomic<int> m_macLayout{0};
    std::atomic<int> m_resetting{0};
    // Lives in the worker's thread: the target of the calls handed over by post().
    std::unique_ptr<QObject> m_inbox;
};
