#include "halvexdevice.h"

#include "Message/messagehelper.h"
#include "Utils/hlog.h"

#include <QRandomGenerator>

namespace halvex {

HalvexDevice::HalvexDevice()
    : m_clock(&TimeUtils::now)
{
    HLOGI(QStringLiteral("BaseDevice init"));
    m_messageHandler = std::make_unique<MessageHandler>(this);
}

HalvexDevice::~HalvexDevice()
{
    HLOGI(QStringLiteral("BaseDevice dealloc"));
    HalvexDevice::close();
}

void HalvexDevice::prepare()
{
    if (getConnectionMode() == 1) {
        m_isQuitMacHostClrSuspended = true;
        m_deviceAuth = true;
    }
    m_randomCode = QRandomGenerator::system()->generate();
    m_isRunning = true;
    m_tLast = now();
    m_heartbeatMsg = MessageHelper::deviceHeartbeatMessage();
    m_authMsg = MessageHelper::dongleAuthMessage(m_randomCode);
    m_expertOnMsg = MessageHelper::setExpertMouseSWStatus(true);
    m_ledOnMsg = MessageHelper::setDeviceTurnletLedHeartbeatMessage(1);
    m_ledOffMsg = MessageHelper::setDeviceTurnletLedHeartbeatMessage(0);
}

void HalvexDevice::start()
{
    prepare();
    startWorker();
}

void HalvexDevice::startWorker()
{
    m_worker = std::thread([this] {
        HLOGI(QStringLiteral("Thread start"));
        while (m_isRunning) {
            const int pause = workerPass();
            std::unique_lock<std::mutex> lock(m_sleepMutex);
            m_sleep.wait_for(lock, std::chrono::milliseconds(pause), [this] { return !m_isRunning; });
        }
        HLOGI(QStringLiteral("Thread quit"));
    });
}

void HalvexDevice::close()
{
    if (m_isRunning.exchange(false) || m_worker.joinable()) {
        HLOGI(QStringLiteral("BaseDevice close"));
        {
            std::lock_guard<std::mutex> lock(m_sleepMutex);
        }
        m_sleep.notify_all();
        if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
            m_worker.join();
        else if (m_worker.joinable())
            m_worker.detach();
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_msgs.clear();
    m_currentMessage.reset();
}

bool HalvexDevice::sendData(int64_t, const QByteArray&)
{
    return false;
}

void HalvexDevice::receiveData(const QByteArray& data, uint16_t length)
{
    m_messageHandler->parseMessage(data, length);
}

int HalvexDevice::queuedCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return int(m_msgs.size());
}

int HalvexDevice::workerPass()
{
    const double t = now();
    int c = 0;
    if (m_deviceAuth) {
        std::vector<QVariantMap> timeoutRecords;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            c = writeWorker(&timeoutRecords);
        }
        for (const QVariantMap& record : timeoutRecords)
            callDeviceMessage(record);
        if (m_isSwStatus && m_isSwStatusChanged)
            sendData(500, m_expertOnMsg);
        if (m_isTurnletLedHeartbeatChanged.exchange(false)) {
            const bool on = m_isTurnletLedHeartbeat;
            sendData(103, on ? m_ledOnMsg : m_ledOffMsg);
            callDeviceMessage({ { QStringLiteral("type"), QStringLiteral("deviceTurnletLedHeartbeat") },
                                { QStringLiteral("access"), 0 },
                                { QStringLiteral("status"), on ? 1 : 0 } });
        }
        if (t - m_tLast >= 1000) {
            if (m_isSwStatus)
                sendData(73, m_expertOnMsg);
            if (m_isTurnletLedHeartbeat)
                sendData(103, m_ledOnMsg);
            if (sendData(500, m_heartbeatMsg))
                m_tLast = t;
        }
    } else {
        if (t - m_tLast >= 1000 && sendData(1, m_authMsg))
            m_tLast = t;
    }
    const int extra = c > 0 ? c : 0;
    if (m_isDongleUpgrade)
        return dongleUpgradeTime + extra;
    if (m_isDeviceUpgrade || m_isUploadImage)
        return deviceUpgradeTime + extra;
    return getConnectionMode() == 1 ? 200 : 100;
}

int HalvexDevice::writeWorker(std::vector<QVariantMap>* timeoutRecords)
{
    if (!m_currentMessage) {
        if (m_msgs.empty())
            return -1;
        m_currentMessage = m_msgs.front();
    }
    const int64_t type = m_currentMessage->type;
    if ((type >= 410 && type <= 415 && !m_isDongleUpgrade) || (type >= 420 && type <= 425 && !m_isDeviceUpgrade)
        || (type >= 400 && type <= 405 && !m_isUploadImage)) {
        removeCurrentMessageLocked();
        return -1;
    }
    const double t = now();
    if (m_currentMessage->startTime == 0)
        m_currentMessage->startTime = t;
    if (m_currentMessage->timeout > 0 && t - m_currentMessage->startTime >= m_currentMessage->timeout) {
        HLOGI(QStringLiteral("timeout, removeCurrentMessage..."));
        auto error = [](const char* name) {
            return QVariantMap { { QStringLiteral("type"), QString::fromLatin1(name) }, { QStringLiteral("errorCode"), 6 } };
        };
        removeCurrentMessageLocked();
        // A time-out ends every running transfer, and each one's host hears of it: its own steps
        // go, other requests stay.
        if (m_isDongleUpgrade.exchange(false)) {
            timeoutRecords->push_back(error("dongleUpgradeError"));
            purgeSteps(410, 415);
        }
        if (m_isDeviceUpgrade.exchange(false)) {
            timeoutRecords->push_back(error("deviceUpgradeError"));
            purgeSteps(420, 425);
        }
        if (m_isUploadImage.exchange(false)) {
            timeoutRecords->push_back(error("deviceUploadImageError"));
            purgeSteps(400, 405);
        }
        return -1;
    }
    if (!sendData(type, m_currentMessage->data))
        return -1;
    const int d = m_currentMessage->delayTime > 0 ? int(m_currentMessage->delayTime) : 0;
    m_currentMessage->lastTime = t;
    if (!m_currentMessage->isRepeat)
        removeCurrentMessageLocked();
    return d;
}

void HalvexDevice::removeCurrentMessageLocked()
{
    if (!m_currentMessage)
        return;
    for (auto it = m_msgs.begin(); it != m_msgs.end(); ++it) {
        if (*it == m_currentMessage) {
            m_msgs.erase(it);
            break;
        }
    }
    m_currentMessage.reset();
}

// Drops the queued steps of the types first..last, the current one included; the caller holds the lock.
void HalvexDevice::purgeSteps(int64_t first, int64_t last)
{
    m_msgs.remove_if([&](const std::shared_ptr<Message>& m) { return m->type >= first && m->type <= last; });
    if (m_currentMessage && m_currentMessage->type >= first && m_currentMessage->type <= last)
        m_currentMessage.reset();
}

void HalvexDevice::enqueue(int64_t type, const QByteArray& data, double timeout, double delay, bool repeat,
                           const QVariant& params)
{
    auto message = std::make_shared<Message>();
    message->type = type;
    message->data = data;
    message->timeout = timeout;
    message->delayTime = delay;
    message->isRepeat = repeat;
    message->params = params;
    std::lock_guard<std::mutex> lock(m_lock);
    m_msgs.push_back(std::move(message));
}

int64_t HalvexDevice::currentType() const
{
    return m_currentMessage ? m_currentMessage->type : -1;
}

void HalvexDevice::callDeviceMessage(const QVariantMap& record)
{
    HalvexDeviceDelegate* delegate = m_delegate;
    if (!delegate)
        return;
    bool keyEvent = false;
    for (const QVariant& value : record)
        if (value.typeId() == QMetaType::QString && value.toString() == QLatin1String("deviceKeyEvent"))
            keyEvent = true;
    if (!keyEvent) {
        QStringList parts;
        for (auto it = record.begin(); it != record.end(); ++it)
            parts << QStringLiteral("%1 = %2").arg(it.key(), it.value().toString());
        HLOGI(QStringLiteral("deviceId:%1, Message:{%2}").arg(m_deviceId, parts.join(QStringLiteral("; "))));
    }
    delegate->onDeviceMessage(m_deviceId, record);
}

void HalvexDevice::onMessageDongleAuth(int64_t, uint32_t code)
{
    if (m_deviceAuth)
        return;
    const bool match = code == m_randomCode;
    if (match)
        m_deviceAuth = true;
    HLOGI(QStringLiteral("Device Auth:%1").arg(match ? 1 : 0));
}

} // namespace halvex
