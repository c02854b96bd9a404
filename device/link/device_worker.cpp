#include "device_worker.h"

#include "board.h"
#include "device_info.h"
#include "hid_device.h"
#include "link_log.h"
#include "process_file.h"
#include "protocol.h"
#include "update.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
// The device information goes out with the first small-window message of a program run, not of
// each worker.
std::atomic<bool> g_deviceInfoSent{false};

const char kStandalonePackage[] = ":/resource/standalone/default.zip";
const char kSecondHostPackage[] = ":/resource/k880/default.zip";

quint32 lengthOf(const QByteArray &report)
{
    return quint32(uchar(report.at(4))) | (quint32(uchar(report.at(5))) << 8) | (quint32(uchar(report.at(6))) << 16)
        | (quint32(uchar(report.at(7))) << 24);
}

QString boardFolder(const char *path)
{
    return Board::path(QLatin1String(path));
}

KeyAction emptyKey(int id)
{
    KeyAction key;
    key.id = id;
    key.state = -1;
    return key;
}
}

DeviceWorker::DeviceWorker(QObject *parent) : QThread(parent), m_inbox(std::make_unique<QObject>())
{
    // Calls posted before the thread runs wait for it.
    m_inbox->moveToThread(this);
    if (getDevicePtr())
        qCDebug(lcDeckLink) << "DeviceWorker: open success(" << kHidName << ")";
    else
        qCDebug(lcDeckLink) << "DeviceWorker: open error(" << kHidName << ")";
}

DeviceWorker::~DeviceWorker()
{
    stop();
    wait();
}

int DeviceWorker::hostState() const
{
    return m_hostState;
}

void DeviceWorker::stop()
{
    requestInterruption();
    if (QAbstractEventDispatcher *dispatcher = eventDispatcher())
        dispatcher->wakeUp();
    if (const std::shared_ptr<CommunicationDevice> device = currentDevice())
        device->wake();
}

std::shared_ptr<CommunicationDevice> DeviceWorker::currentDevice() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_device;
}

void DeviceWorker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_inbox.get(), std::move(job), Qt::QueuedConnection);
    // The queued call runs as soon as the worker stops waiting for a host frame.
    if (const std::shared_ptr<CommunicationDevice> device = currentDevice())
        device->wake();
}

void DeviceWorker::idleWait(int milliseconds)
{
    // Without a link the wait is the thread's event loop, which a posted call ends at once.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(milliseconds);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    else
        msleep(ulong(milliseconds));
}

std::shared_ptr<CommunicationDevice> DeviceWorker::getDevicePtr()
{
    QMutexLocker lock(&m_deviceMutex);
    if (m_device && m_device->isOpen())
        return m_device;
    std::shared_ptr<CommunicationDevice> device = CommunicationDevice::getDevice("HID", "");
    const QString link = Board::linkPath();
    const QByteArray path = link.isEmpty() ? QByteArray(kHidName) : QFile::encodeName(link);
    if (device && device->open(path.constData())) {
        m_device = device;
        qCDebug(lcDeckLink) << "getDevicePtr  open...";
        return m_device;
    }
    qCDebug(lcDeckLink) << "getDevicePtr  open fail ...";
    // Kept closed, the device still carries the keyboard reports of standalone use: that node
    // does not depend on the framed one.
    if (!m_device)
        m_device = device;
    return {};
}

void DeviceWorker::reset()
{
    if (m_resetting.exchange(1) == 1)
        return;
    qCDebug(lcDeckLink) << "usb_status = 1...";
    {
        QMutexLocker lock(&m_deviceMutex);
        if (m_device && m_device->isOpen()) {
            m_device->close();
            qCDebug(lcDeckLink) << "close...";
        }
    }
    m_resetting = 0;
    getDevicePtr();
    qCDebug(lcDeckLink) << "usb_status = 0...";
}

void DeviceWorker::run()
{
    qCDebug(lcDeckLink) << "device worker is running";
    m_resetting = 0;

    // The deck starts on its own pages: they need no host link, and a deck whose gadget node is
    // not there yet (or never comes, as on a desktop run without a link) must still be usable.
    // The read loop below keeps trying the node once a second.
    const bool mac = DeviceInfo::getKeyMode() != QLatin1String("win");
    m_pageToggle = mac ? 1 : 0;
    m_macLayout = mac ? 1 : 0;
    setHostState(Protocol::STANDALONE);

    while (!isInterruptionRequested()) {
        QCoreApplication::processEvents(); // the calls posted from other threads
        std::shared_ptr<CommunicationDevice> device = getDevicePtr();
        if (device && device->isOpen())
            receiveData();
        else
            idleWait(1000);
    }
}

QByteArray DeviceWorker::receiveBuffer(int size)
{
    const std::shared_ptr<CommunicationDevice> device = currentDevice();
    if (!device)
        return {};
    QByteArray buffer(size, '\0');
    const int count = device->receive(buffer.data(), unsigned(size));
    if (count <= 0)
        return {};
    buffer.truncate(count);
    return buffer;
}

void DeviceWorker::setHostState(int state)
{
    m_hostState = state;
    emit hostEvent(HostEvent(HostEvent::HostStateChange, state));
    processHostChange();
}

void DeviceWorker::receiveData()
{
    if (m_resetting == 1) {
        qCDebug(lcDeckLink) << "receiveData" << "usb reset";
        return;
    }
    // Between frames the wait gives way to calls posted from other threads; once a frame has
    // begun, its reports are read to the end.
    const std::shared_ptr<CommunicationDevice> device = currentDevice();
    if (!device || !device->waitForReport(1000))
        return;
    const QByteArray first = receiveBuffer(Protocol::kReportSize);
    if (first.size() <= Protocol::kHeaderSize) {
        if (!first.isEmpty())
            qCDebug(lcDeckLink) << "receiveData first.size() <= 8";
        return;
    }
    if (uchar(first.at(0)) != 0x7C || uchar(first.at(1)) != 0x7C)
        return;

    const uint8_t command = uchar(first.at(2));
    const uint8_t id = uchar(first.at(3));
    const int kind = Protocol::hostKindOfCommand(command);
    if (kind != m_hostState)
        setHostState(kind);

    if (Protocol::isTextId(id)) {
        if (const std::optional<QString> text = receiveString(first))
            processMessage(id, *text);
        return;
    }

    if (!m_fontReceived && hostState() == Protocol::TAVELO_DECK)
        emit sendRequest(1, int(Protocol::ID::FONT), QString());
    if (id == uint8_t(Protocol::ID::SHUTDOWN)) {
        setHostState(Protocol::HOST_SHUTDOWN);
        qCDebug(lcDeckLink) << "Protocol::convert(Protocol::ID::SHUTDOWN";
    } else if (id == uint8_t(Protocol::ID::APP_EXIT)) {
        setHostState(Protocol::STANDALONE);
        qCDebug(lcDeckLink) << "Protocol::convert(Protocol::ID::APP_EXIT";
    }
    if (id == uint8_t(Protocol::ID::SCREEN_OFF)) {
        qCDebug(lcDeckLink) << "(uint8_t)first[3]:" << id;
        emit hostEvent(HostEvent(HostEvent::ScreenOff));
    } else {
        emit hostEvent(HostEvent(HostEvent::ScreenOn));
    }
    qCDebug(lcDeckLink) << "receiveData start COMMAND ID::" << command << "Protocol ID:" << id;

    const QString tmp = boardFolder("/tmp/");
    QFile::remove(tmp + QStringLiteral("temp.zip"));
    const std::optional<QString> file = receiveFile(first, tmp);
    if (!file)
        return;
    qCDebug(lcDeckLink) << *file << " size:" << QFileInfo(*file).size();
    switch (id) {
    case uint8_t(Protocol::ID::PAGE_PACKAGE):
        processFile(*file, boardFolder("/tmp/icon/"));
        break;
    case uint8_t(Protocol::ID::WALLPAPER):
        processFile(id, *file, boardFolder("/data/wallpaper/"));
        break;
    case uint8_t(Protocol::ID::UPDATE_PACKAGE):
        processUpdateFile(*file);
        break;
    case uint8_t(Protocol::ID::ICON_PACKAGE):
        processIconFile(*file);
        break;
    case uint8_t(Protocol::ID::RUNRESULT):
        processResultFile(*file);
        break;
    default:
        break;
    }
}

void DeviceWorker::skipReports(quint64 bytesLeft)
{
    while (bytesLeft > 0 && !isInterruptionRequested()) {
        const QByteArray next = receiveBuffer(Protocol::kReportSize);
        if (next.isEmpty())
            return;
        bytesLeft -= std::min<quint64>(bytesLeft, quint64(next.size()));
    }
}

std::optional<QString> DeviceWorker::receiveString(const QByteArray &first)
{
    const quint32 length = lengthOf(first);
    const quint64 inFirst = quint64(first.size() - Protocol::kHeaderSize);
    const quint64 total = quint64(length) + 2; // the text and its two trailing bytes
    if (length > quint32(Protocol::kReportSize - Protocol::kHeaderSize)) {
        // A text must fit in one report; the rest of an oversized one is read and dropped so its
        // bytes are not taken for frames.
        qCWarning(lcDeckLink) << "text message longer than one report dropped, id" << uchar(first.at(3)) << "length" << length;
        if (length <= kMaxFileLength && total > inFirst)
            skipReports(total - inFirst);
        return std::nullopt;
    }
    const QByteArray text = first.mid(Protocol::kHeaderSize, int(length));
    if (quint64(text.size()) < length) {
        qCWarning(lcDeckLink) << "packet read incomplete but receive buffer is null";
        return std::nullopt;
    }
    // A text that fills its report carries the trailing bytes over into the next one.
    if (total > inFirst && receiveBuffer(Protocol::kReportSize).isEmpty()) {
        qCWarning(lcDeckLink) << "packet read incomplete but receive buffer is null";
        return std::nullopt;
    }
    return QString::fromUtf8(text);
}

std::optional<QString> DeviceWorker::receiveFile(const QByteArray &first, const QString &folder)
{
    if (!ProcessFile::createDirectory(folder))
        return std::nullopt;
    const QString path = QDir(folder).filePath(QStringLiteral("temp.zip"));
    QFile::remove(path);
    const quint32 length = lengthOf(first);
    if (length > kMaxFileLength) {
        qCWarning(lcDeckLink) << "file transfer refused, length" << length << "above" << kMaxFileLength;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCDebug(lcDeckLink) << "write" << "open failed " << path;
        return std::nullopt;
    }
    const auto discard = [&file](const char *why) -> std::optional<QString> {
        qCWarning(lcDeckLink) << "file transfer incomplete, discarded:" << why;
        file.close();
        file.remove();
        return std::nullopt;
    };

    const quint64 total = quint64(length) + 2; // payload and the two trailing bytes
    quint64 received = quint64(first.size() - Protocol::kHeaderSize);
    quint64 written = std::min<quint64>(length, received);
    if (file.write(first.constData() + Protocol::kHeaderSize, qint64(written)) != qint64(written))
        return discard("ProcessFile write failed ");
    while (received < total) {
        if (m_resetting == 1) {
            qCDebug(lcDeckLink) << "receiveFile break";
            return discard("reset");
        }
        if (isInterruptionRequested())
            return discard("stopped");
        const QByteArray next = receiveBuffer(Protocol::kReportSize);
        if (next.isEmpty())
            return discard("no more data");
        const quint64 take = std::min<quint64>(quint64(length) - written, quint64(next.size()));
        if (take > 0 && file.write(next.constData(), qint64(take)) != qint64(take)) {
            qCDebug(lcDeckLink) << "ProcessFile write failed ";
            return discard("write failed");
        }
        written += take;
        received += quint64(next.size());
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard("close failed");
    return path;
}

void DeviceWorker::processMessage(uint8_t id, const QString &text)
{
    switch (id) {
    case uint8_t(Protocol::ID::GETBASE): {
        const QString json = Protocol::packageDeviceInfo();
        qCDebug(lcDeckLink) << "--------------------------------------- Protocol::ID::GETBASE:" << 3 << 3 << json;
        slotSendCommandMessageString(3, 3, json);
        break;
    }
    case uint8_t(Protocol::ID::SMALL_WINDOW):
        if (const std::optional<SmallWindowMessage> message = Protocol::parse(text))
            processSmallWindow(*message);
        break;
    case uint8_t(Protocol::ID::BRIGHTNESS): {
        bool ok = false;
        const int percent = text.trimmed().toInt(&ok, 10);
        if (!ok) {
            qCDebug(lcDeckLink) << "set backlight message error:" << text;
            break;
        }
        BrightnessMessage message;
        message.percent = std::clamp(percent, 0, 100);
        emit hostEvent(HostEvent(HostEvent::BrightnessUpdate, message));
        break;
    }
    case uint8_t(Protocol::ID::FONT):
        qCDebug(lcDeckLink) << "enter set font:" << text;
        if (const std::optional<KeyAction::ViewParam::FontInfo> font = Protocol::parseFontInfo(text)) {
            emit hostEvent(HostEvent::UpdateFont(*font));
            m_fontReceived = true;
        }
        break;
    default:
        break;
    }
}

void DeviceWorker::processSmallWindow(const SmallWindowMessage &message)
{
    if (hostState() == Protocol::STANDALONE)
        return;
    emit hostEvent(HostEvent(HostEvent::SmallWindowUpdate, message));
    if (!g_deviceInfoSent.exchange(true))
        slotSendCommandMessageString(3, 3, Protocol::packageDeviceInfo());

    if (!message.time.isValid())
        return;
    const QTime now = QTime::currentTime();
    const int seconds = message.time.secsTo(now);
    if (seconds >= 0 && seconds <= 60)
        return;
    qCDebug(lcDeckLink) << "[Synchronous time] secsToTarget = " << seconds;
    // The host sends only its time of day; the date part is a fixed text, and only the clock's
    // time of day follows the host.
    const QString when = QStringLiteral("2025-05-20 %1:%2:%3")
                             .arg(message.time.hour())
                             .arg(message.time.minute())
                             .arg(message.time.second());
    const Board::CommandResult result = Board::runCommand(QStringLiteral("date"), {QStringLiteral("-s"), when});
    if (!result.started)
        qCDebug(lcDeckLink) << "[Synchronous time] Failed to start";
    else if (!result.succeeded())
        qCDebug(lcDeckLink) << "[Synchronous time] failed";
    else
        qCDebug(lcDeckLink) << "[Synchronous time] finished." << result.output.trimmed();
}

void DeviceWorker::processMessage(const QList<KeyAction> &keys, bool fillEmpty)
{
    QSet<int> seen;
    for (const KeyAction &key : keys) {
        emit hostEvent(HostEvent::KeyActionUpdate(key));
        seen.insert(key.id);
    }
    if (!fillEmpty)
        return;
    for (int id = 0; id <= 13; ++id) {
        if (!seen.contains(id))
            emit hostEvent(HostEvent::KeyActionUpdate(emptyKey(id)));
    }
}

void DeviceWorker::processHostChange()
{
    const int state = m_hostState;
    if (state == Protocol::SECOND_HOST) {
        emit hostEvent(HostEvent(HostEvent::ScreenOn));
        processFile(QLatin1String(kSecondHostPackage), boardFolder("/tmp/k880/"));
    } else if (state == Protocol::STANDALONE || state == Protocol::HOST_SHUTDOWN) {
        emit hostEvent(HostEvent(HostEvent::ScreenOn));
        processFile(QLatin1String(kStandalonePackage), boardFolder("/tmp/standalone/"));
    }
}

void DeviceWorker::processFile(const QString &zip, const QString &folder)
{
    const int state = hostState();
    const bool builtIn = zip.startsWith(QLatin1Char(':'));
    bool unpacked = true;
    // Only the compiled-in packages may be reused: a host's page is always applied.
    if (builtIn && QFileInfo::exists(folder + QStringLiteral("manifest.json"))) {
        qCDebug(lcDeckLink) << "File exists";
    } else if (builtIn) {
        unpacked = ProcessFile::createDirectory(folder) && ProcessFile::decompressionZipFileS(zip, folder);
    } else {
        unpacked = ProcessFile::createDirectory(folder) && ProcessFile::decompressionZipFile(zip, folder);
    }
    const bool standalonePages = state == Protocol::STANDALONE || state == Protocol::HOST_SHUTDOWN;
    if (!unpacked) {
        qCDebug(lcDeckLink) << "decompression zip file is fail:" << zip;
        // Keys of a host page carry the host's action paths; a deck without a host must not keep
        // them, or a press would type them into the computer.
        if (builtIn && standalonePages)
            processMessage(QList<KeyAction>{}, true);
        return;
    }

    QString manifest = folder + QStringLiteral("manifest.json");
    if (state == Protocol::STANDALONE) {
        static const char *const kPageSets[2][2] = {{"manifest.json", "manifest1.json"},
                                                    {"manifest2.json", "manifest3.json"}};
        manifest = folder + QLatin1String(kPageSets[m_macLayout ? 1 : 0][m_pageToggle ? 1 : 0]);
        qCDebug(lcDeckLink) << "manifestPath:" << manifest;
    }
    if (const std::optional<QList<KeyAction>> keys = Protocol::parseManifest(manifest, folder)) {
        processMessage(*keys, true);
        return;
    }
    if (builtIn && standalonePages)
        processMessage(QList<KeyAction>{}, true);
    qCDebug(lcDeckLink) << "send getbase message";
    slotSendMessage(uint8_t(Protocol::ID::GETBASE), QString());
}

void DeviceWorker::processFile(unsigned char type, const QString &zip, const QString &folder)
{
    qCDebug(lcDeckLink) << "enter processFile(" << type << ")";
    qCDebug(lcDeckLink) << "enter save path:" << folder;
    if (const std::optional<QString> sum = MD5::calculateFile(zip))
        qCDebug(lcDeckLink) << zip << "(md5):" << *sum;
    if (!ProcessFile::createDirectory(folder) || !ProcessFile::decompressionZipFile(zip, folder))
        qCDebug(lcDeckLink) << "decompression zip file is fail:" << zip;
}

void DeviceWorker::processUpdateFile(const QString &zip)
{
    const QString folder = boardFolder("/tmp/update");
    if (!ProcessFile::createDirectory(folder) || !ProcessFile::decompressionZipFile(zip, folder)) {
        qCDebug(lcDeckLink) << "decompression update zip file is fail:" << zip;
        return;
    }
    UpdateSelfMessage message;
    message.path = folder;
    emit hostEvent(HostEvent(HostEvent::SelfUpdate, message));
}

void DeviceWorker::processIconFile(const QString &zip)
{
    qCDebug(lcDeckLink) << "enter processIconFile";
    const QString root = boardFolder("/tmp/js_data");
    const QString temp = root + QStringLiteral("/temp");
    if (!ProcessFile::createDirectory(temp) || !ProcessFile::decompressionZipFile(zip, temp)) {
        qCDebug(lcDeckLink) << "decompression update zip file is fail:" << zip;
        return;
    }
    const std::optional<QList<KeyAction>> keys = Protocol::parseManifest(temp + QStringLiteral("/manifest.json"), QString());
    if (!keys)
        return;
    for (KeyAction key : *keys) {
        if (key.id < 0)
            continue;
        const QString keyFolder = root + QLatin1Char('/') + QString::number(key.id) + QLatin1Char('/');
        ProcessFile::deleteDirectoryContents(keyFolder);
        ProcessFile::createDirectory(keyFolder);
        for (KeyAction::ViewParam &view : key.viewParams) {
            const QString source = temp + QLatin1Char('/') + view.icon;
            const QString destination = keyFolder + view.icon;
            // The icon name comes from the host: it must stay inside the key's folder.
            const bool safe = ProcessFile::unsafeEntryReason(view.icon).isEmpty();
            QFile::remove(destination);
            if (safe && ProcessFile::createDirectory(QFileInfo(destination).absolutePath())
                && QFile::copy(source, destination)) {
                view.icon = destination;
            } else {
                qCDebug(lcDeckLink) << "process IconFile copy file failed";
                qCDebug(lcDeckLink) << "oldUrl:" << source;
                qCDebug(lcDeckLink) << "newUrl:" << destination;
                // Read from the program's working folder, a name that climbs out would reach any
                // picture of the deck.
                if (!safe)
                    view.icon.clear();
            }
        }
        emit hostEvent(HostEvent::KeyActionUpdate(key));
    }
}

void DeviceWorker::processResultFile(const QString &zip)
{
    qCDebug(lcDeckLink) << "enter processResultFile";
    const QString folder = boardFolder("/tmp/runresult/") + QStringLiteral("temp");
    if (!ProcessFile::createDirectory(folder) || !ProcessFile::decompressionZipFile(zip, folder)) {
        qCDebug(lcDeckLink) << "decompression update zip file is fail:" << zip;
        return;
    }
    const std::optional<QList<RunResultMessage>> results =
        Protocol::parseRunResultData(folder + QStringLiteral("/manifest.json"));
    if (!results)
        return;
    for (const RunResultMessage &result : *results) {
        if (result.id >= 0)
            emit hostEvent(HostEvent(HostEvent::RunResultUpdate, result));
    }
}

void DeviceWorker::slotSendMessage(uint8_t id, QString message)
{
    std::shared_ptr<CommunicationDevice> device;
    {
        QMutexLocker lock(&m_deviceMutex);
        device = m_device;
    }
    if (!device) {
        qCDebug(lcDeckLink) << "slotSendMessage" << "but device is null";
        return;
    }
    const QByteArray frame = Protocol::package(1, id, message);
    if (frame.isEmpty() || !device->send(frame.constData(), unsigned(frame.size()))) {
        qCDebug(lcDeckLink) << "slotSendMessage error";
        return;
    }
    qCDebug(lcDeckLink) << "send success" << "id(" << id << "):" << message;
}

void DeviceWorker::slotSendCommandMessage(uint8_t command, uint8_t id, QString message)
{
    std::shared_ptr<CommunicationDevice> device;
    {
        QMutexLocker lock(&m_deviceMutex);
        device = m_device;
    }
    if (!device) {
        qCDebug(lcDeckLink) << "slotSendCommandMessage" << "but device is null";
        return;
    }
    if (hostState() == Protocol::STANDALONE) {
        // Without a host, the two bottom-row tiles switch the built-in pages instead.
        const QChar selector = message.size() >= 3 ? message.at(2) : QChar();
        if (selector == QLatin1Char('c') || selector == QLatin1Char('b'))
            post([this, selector] { switchStandalonePages(selector); });
        return;
    }
    if (id == uint8_t(Protocol::ID::SMALL_WINDOW))
        return;
    const QByteArray frame = Protocol::package(command, id, message);
    if (frame.isEmpty() || !device->send(frame.constData(), unsigned(frame.size())))
        qCDebug(lcDeckLink) << "slotSendCommandMessage error";
}

void DeviceWorker::slotSendCommandMessageString(uint8_t command, uint8_t id, QString message)
{
    std::shared_ptr<CommunicationDevice> device;
    {
        QMutexLocker lock(&m_deviceMutex);
        device = m_device;
    }
    if (!device) {
        qCDebug(lcDeckLink) << "slotSendCommandMessageString" << "but device is null";
        return;
    }
    const QByteArray frame = Protocol::packageString(command, id, message);
    if (!device->send(frame.constData(), unsigned(frame.size()))) {
        qCDebug(lcDeckLink) << "slotSendCommandMessageString error";
        return;
    }
    qCDebug(lcDeckLink) << "send success" << "command(" << command << "-" << id << "):" << message;
}

void DeviceWorker::slotSendRawData(QByteArray data)
{
    if (m_resetting == 1)
        return;
    std::shared_ptr<CommunicationDevice> device;
    {
        QMutexLocker lock(&m_deviceMutex);
        device = m_device;
    }
    if (!device) {
        qCDebug(lcDeckLink) << "slotSendRawData" << "but device is null";
        return;
    }
    if (!device->sendbk(data.constData(), unsigned(data.size())))
        qCDebug(lcDeckLink) << "send error";
}

void DeviceWorker::switchStandalonePages(QChar selector)
{
    if (m_hostState != Protocol::STANDALONE)
        return; // a host took over since the key was pressed
    if (selector == QLatin1Char('c')) {
        m_pageToggle = m_pageToggle ? 0 : 1;
    } else if (m_macLayout == 0) {
        m_pageToggle = 1;
        m_macLayout = 1;
        DeviceInfo::setKeyMode(QStringLiteral("mac"));
    } else {
        m_pageToggle = 0;
        m_macLayout = 0;
        DeviceInfo::setKeyMode(QStringLiteral("win"));
    }
    emit hostEvent(HostEvent(HostEvent::HostStateChange, int(m_hostState)));
    processHostChange();
}

void DeviceWorker::slotProcessDevice(int deviceType)
{
    post([this, deviceType] {
        if (deviceType != m_hostState)
            setHostState(deviceType);
    });
}
