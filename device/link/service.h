#pragma once

#include "hostevent.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class DeviceWorker;
class QTimer;

// Between the main window and the device worker: owns the worker, relays host events to the user
// interface and send requests to the worker, and wakes a host that has gone quiet.
class Service : public QObject
{
    Q_OBJECT
public:
    explicit Service(QObject *parent = nullptr);
    ~Service() override;

    // The worker's host state (Protocol::DeviceType); 0 when there is no worker.
    int getDeviceType() const;
    // (Re)creates the worker and starts its thread.
    void reset();

signals:
    void hostEvent(HostEvent event);
    void error(QString message);

public slots:
    void slotSendMessage(uint8_t id, QString input);
    void slotSendCommandMessage(uint8_t command, uint8_t id, QString input);
    void slotHostEvent(HostEvent event);
    void slotSendRawData(QByteArray data);
    void slotChangeDevice(int deviceType);

private slots:
    void timeout();

private:
    std::unique_ptr<DeviceWorker> m_worker;
    std::unique_ptr<QTimer> m_timer;
    int m_ticks = 0;
    bool m_wakePending = false;
    bool m_firstEvent = true;
};

namespace detail {
void wakeUp(Service *service);
void requestFont(Service *service);
}
