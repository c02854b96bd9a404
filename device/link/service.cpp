#include "service.h"

#include "device_worker.h"
#include "link_log.h"
#include "protocol.h"

#include <QDebug>
#include <QTimer>

namespace detail {
void wakeUp(Service *service)
{
    const uint8_t command = service->getDeviceType() == Protocol::SECOND_HOST ? 5 : 1;
    service->slotSendCommandMessage(command, uint8_t(Protocol::ID::GETBASE), QString());
}

void requestFont(Service *service)
{
    qCDebug(lcDeckLink) << "enter request font";
    service->slotSendMessage(uint8_t(Protocol::ID::FONT), QString());
}
}

Service::Service(QObject *parent) : QObject(parent), m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(1000);
    m_timer->setSingleShot(false);
    connect(m_timer.get(), &QTimer::timeout, this, &Service::timeout);
    reset();
    m_timer->start();
}

Service::~Service()
{
    m_timer->stop();
    if (m_worker)
        disconnect(m_worker.get(), nullptr, this, nullptr);
    m_worker.reset(); // stops the worker's thread and waits for it
}

int Service::getDeviceType() const
{
    return m_worker ? m_worker->hostState() : 0;
}

void Service::reset()
{
    if (m_worker) {
        qCDebug(lcDeckLink) << "reset " << 1;
        disconnect(m_worker.get(), &DeviceWorker::hostEvent, this, &Service::slotHostEvent);
        qCDebug(lcDeckLink) << "reset " << 2;
        m_worker->reset();
        qCDebug(lcDeckLink) << "reset " << 3;
        // The read loop ends at its next turn (a wait for a host frame gives way at once); a thread
        // is never killed in the middle of a write.
        qCDebug(lcDeckLink) << "stop work thread" << 4;
        m_worker->stop();
        qCDebug(lcDeckLink) << "reset " << 5;
        m_worker->wait();
        qCDebug(lcDeckLink) << "clear work thread";
    }
    qCDebug(lcDeckLink) << "request work thread";
    m_worker.reset();
    m_worker = std::make_unique<DeviceWorker>();
    connect(m_worker.get(), &DeviceWorker::hostEvent, this, &Service::slotHostEvent);
    connect(m_worker.get(), &DeviceWorker::sendRequest, this,
            [this](int command, int id, const QString &message) {
                slotSendCommandMessage(uint8_t(command), uint8_t(id), message);
            });
    m_worker->start();
    detail::wakeUp(this);
    detail::requestFont(this);
    m_firstEvent = true;
}

void Service::slotSendMessage(uint8_t id, QString input)
{
    if (m_worker)
        m_worker->slotSendMessage(id, input);
}

void Service::slotSendCommandMessage(uint8_t command, uint8_t id, QString input)
{
    if (m_worker)
        m_worker->slotSendCommandMessage(command, id, input);
}

void Service::slotSendRawData(QByteArray data)
{
    if (m_worker)
        m_worker->slotSendRawData(data);
}

void Service::slotChangeDevice(int deviceType)
{
    qCDebug(lcDeckLink) << "1111";
    if (m_worker)
        m_worker->slotProcessDevice(deviceType);
}

void Service::slotHostEvent(HostEvent event)
{
    m_ticks = 0;
    emit hostEvent(event);
    if (m_firstEvent) {
        qCDebug(lcDeckLink) << "enter begin event";
        if (event.type() != HostEvent::KeyUpdate)
            detail::wakeUp(this);
        m_firstEvent = false;
    }
}

void Service::timeout()
{
    ++m_ticks;
    if (m_ticks >= 10) {
        if (getDeviceType() == Protocol::TAVELO_DECK)
            emit error(QStringLiteral("Host information not received, requesting reconnection"));
        qCDebug(lcDeckLink) << "current count:" << m_ticks;
        m_ticks = 0;
        m_wakePending = true;
    } else if ((getDeviceType() == Protocol::STANDALONE || m_wakePending) && m_ticks % 2 == 0) {
        detail::wakeUp(this);
        m_wakePending = false;
    }
    if (!m_worker || !m_worker->isRunning()) {
        qCDebug(lcDeckLink) << "enter reset device work thread";
        reset();
    }
}
