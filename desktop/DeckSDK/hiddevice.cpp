#include "hiddevice.h"

#include "deckframecodec.h"
#include "decksdklog.h"

#include <QMutexLocker>
#include <QPointer>

#include <chrono>
#include <cstring>
#include <exception>
#include <vector>

HIDDevice::HIDDevice(const QString& path, QObject* parent)
    : HIDDevice(DeckTransport::createDefault(), path, parent)
{
}

HIDDevice::HIDDevice(std::shared_ptr<DeckTransport> transport, const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_transport(std::move(transport))
{
}

HIDDevice::~HIDDevice()
{
    close();
    if (m_readerThread && QThread::currentThread() == m_readerThread.get()) {
        // Destroyed from inside one of our own signals: the thread ends on its own once the
        // loop sees the cleared flag; it must not be deleted while it runs.
        QThread* thread = m_readerThread.release();
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
    m_readerThread.reset();
}

QString HIDDevice::makeDeviceId(const QString& serial, const QString& path)
{
    if (!serial.isEmpty())
        return serial.toLower();
    QString id = path;
    id.remove(QStringLiteral("\\\\?\\hid#"), Qt::CaseSensitive);
    return id.toLower();
}

bool HIDDevice::open()
{
    QMutexLocker state(&m_mutex);
    if (m_device)
        return true;
    if (!m_transport)
        return false;
    std::unique_ptr<DeckLinkHandle> handle = m_transport->open(m_path);
    if (!handle)
        return false;

    QString serial;
    if (!handle->serialNumber(&serial))
        serial.clear();
    const QString id = makeDeviceId(serial, m_path);
    handle->setNonBlocking(true);
    {
        QMutexLocker write(&m_writeMutex);
        m_device = std::move(handle);
    }
    {
        QMutexLocker idLock(&m_idMutex);
        m_deviceId = id;
    }

    if (!m_running.load()) {
        m_running = true;
        if (m_readerThread) {
            m_readerThread->wait();
            m_readerThread.reset();
        }
        m_readerThread.reset(QThread::create([this] { readLoop(); }));
        m_readerThread->setObjectName(QStringLiteral("DeckReader ") + id);
        m_readerThread->start();
    }
    return true;
}

void HIDDevice::close()
{
    QMutexLocker state(&m_mutex);
    if (!m_device)
        return;
    m_running = false;
    if (m_readerThread && QThread::currentThread() != m_readerThread.get()) {
        // Only the reader reads the handle, and it stays until the reader has ended.
        m_device->interruptReads();
        m_readerThread->wait();
    }
    QMutexLocker write(&m_writeMutex);
    m_device.reset();
}

QString HIDDevice::deviceId() const
{
    QMutexLocker idLock(&m_idMutex);
    return m_deviceId;
}

int HIDDevice::sendDataToDeck(uint8_t commandCode, uint8_t protocolId, const uint8_t* data, size_t length)
{
    {
        QMutexLocker write(&m_writeMutex);
        if (!m_device) {
            qCDebug(lcDeckSdk) << "HID device not open.";
            return -1;
        }
    }
    if (length > 0 && !data) {
        qCWarning(lcDeckSdk) << "sendDataToDeck: no payload for length" << length;
        return 1;
    }
    if (length > DeckFrameCodec::MaxFrameLength) {
        qCWarning(lcDeckSdk) << "sendDataToDeck: payload too large:" << length;
        return 1;
    }
    const QByteArray payload(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    return writeFrame(DeckFrameCodec::makeFrame(commandCode, protocolId, payload));
}

int HIDDevice::sendDataToDeck(uint8_t commandCode, uint8_t protocolId, const QByteArray& payload)
{
    {
        QMutexLocker write(&m_writeMutex);
        if (!m_device) {
            qCDebug(lcDeckSdk) << "HID device not open.";
            return -1;
        }
    }
    if (quint64(payload.size()) > DeckFrameCodec::MaxFrameLength) {
        qCWarning(lcDeckSdk) << "sendDataToDeck: payload too large:" << payload.size();
        return 1;
    }
    return writeFrame(DeckFrameCodec::makeFrame(commandCode, protocolId, payload));
}

int HIDDevice::writeFrame(const DeckFrame& frame)
{
    QMutexLocker lock(&m_writeMutex);
    if (!m_device) {
        qCWarning(lcDeckSdk) << "HID device not open.";
        return -1;
    }
    if (frame.length != static_cast<uint32_t>(frame.data.size())) {
        qCWarning(lcDeckSdk) << "Frame length" << frame.length << "does not match its payload of"
                             << frame.data.size() << "bytes; not sent.";
        return 1;
    }
    if (DeckFrameCodec::isTextProtocol(frame.protocolId) && frame.length > DeckFrameCodec::SingleReportPayload) {
        // The deck reads text only from the first report; a longer text would be cut there.
        qCWarning(lcDeckSdk) << "Text frame too long for one report, not sent. Protocol ID:" << frame.protocolId
                             << "Data Length:" << frame.length << "limit:" << DeckFrameCodec::SingleReportPayload;
        return 1;
    }

    // Each report is written straight from the payload: no copy of the whole stream first.
    constexpr int reportSize = DeckFrameCodec::ReportSize + 1;
    std::vector<uint8_t> report(reportSize, 0);
    int result = 0;
    bool complete = true;
    const int reports = DeckFrameCodec::hostReportCount(frame.length);
    for (int index = 0; index < reports; ++index) {
        report[0] = 0;
        DeckFrameCodec::writeHostReport(frame, index, report.data() + 1);
        try {
            result = m_device->write(report.data(), report.size(), WriteTimeoutMs);
        } catch (const std::exception& e) {
            qCWarning(lcDeckSdk) << "Exception in write:" << e.what();
            result = -1;
        }
        // Anything short of a whole report leaves the deck out of step with the stream.
        if (result != reportSize) {
            complete = false;
            break;
        }
    }

    if (complete) {
        if (frame.protocolId != DeckProtocol::StatusScreen) {
            qCDebug(lcDeckSdkReports) << "Sent. Command Code:" << frame.commandCode << "Protocol ID:" << frame.protocolId
                                      << "Data Length:" << frame.length << "path:" << m_path;
        }
        return 0;
    }
    qCDebug(lcDeckSdk) << "Failed to send to the deck: hid_write=" << result << "Command Code:" << frame.commandCode
                       << "Protocol ID:" << frame.protocolId << "Data Length:" << frame.length << "path:" << m_path
                       << "hid_error:" << m_device->errorText();
    return 1;
}

bool HIDDevice::write(const QByteArray& bytes)
{
    QMutexLocker lock(&m_writeMutex);
    if (!m_device)
        return false;
    try {
        const int written = m_device->write(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                            static_cast<size_t>(bytes.size()), WriteTimeoutMs);
        return written == bytes.size();
    } catch (const std::exception& e) {
        qCWarning(lcDeckSdk) << "Exception in write:" << e.what();
        return false;
    }
}

void HIDDevice::readLoop()
{
    if (!m_running.load())
        return;
    std::vector<uint8_t> buffer(DeckFrameCodec::ReportSize, 0);
    // A receiver connected directly may drop the last reference to this device while one of
    // its signals runs on this thread; the loop must not touch it afterwards.
    const QPointer<HIDDevice> self(this);
    while (m_running.load()) {
        // Only this thread reads; close() joins it before the handle goes away.
        DeckLinkHandle* handle = m_device.get();
        if (!handle)
            break;
        // A link that close() can interrupt is waited on until something happens; the others
        // wake at each time-out to see whether the device is still open.
        const int timeout = handle->readsInterruptible() ? -1 : ReadTimeoutMs;
        const auto started = std::chrono::steady_clock::now();
        bool pause = false;
        try {
            const int bytesRead = handle->readTimeout(buffer.data(), buffer.size(), timeout);
            if (bytesRead == 0) {
                // Nothing read before the time-out ran out is a wait done; nothing read at
                // once (an empty report) must not make the loop spin.
                pause = std::chrono::steady_clock::now() - started < std::chrono::milliseconds(1);
            } else if (bytesRead > 0) {
                printHexArray(buffer.data(), qMin<size_t>(20, static_cast<size_t>(bytesRead)));
                DeckFrame frame;
                const auto result = DeckFrameCodec::readReport(buffer.data(), static_cast<size_t>(bytesRead), &frame);
                if (result == DeckFrameCodec::ReadResult::Accepted && DeckFrameCodec::isInUseNotice(frame)) {
                    qCDebug(lcDeckSdk) << "Deck" << m_deviceId << "serves another application";
                    m_servedElsewhere = true;
                } else if (result == DeckFrameCodec::ReadResult::Accepted) {
                    qCDebug(lcDeckSdkReports) << "Received data: Command Code:" << frame.commandCode
                                              << "Protocol ID:" << frame.protocolId << "Data Length:" << frame.length
                                              << "data:" << DeckFrameCodec::payloadText(frame) << "deck:" << m_deviceId;
                    emit frameReceived(frame, m_deviceId);
                    if (!self)
                        return;
                }
            } else if (bytesRead < 0) {
                if (m_device)
                    qCDebug(lcDeckSdk) << "readLoop bytesRead=" << bytesRead << "hid_error:" << handle->errorText();
                const QString id = m_deviceId;
                emit errorOccurred(QStringLiteral("设备读取错误"));
                if (self)
                    emit disconnected(id);
                return;
            }
        } catch (const std::exception& e) {
            qCWarning(lcDeckSdk) << "Exception in readLoop:" << e.what();
            pause = true;
        }
        if (pause)
            QThread::msleep(1);
    }
}
