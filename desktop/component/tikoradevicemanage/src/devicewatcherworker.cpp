#include "devicewatcherworker.h"

#include "deskclockbroadcast.h"

#include <httpdoor.h>

#include <QDateTime>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcDeskClockLan, "tavelo.deskclock.discovery")

namespace {

const QByteArray kServiceType = QByteArrayLiteral("_wm415._tcp.local.");
const QString kInstanceSuffix = QStringLiteral("._wm415._tcp.local");
const QString kInstancePrefix = QStringLiteral("wm415-");
const QHostAddress kMdnsAddress(QStringLiteral("224.0.0.251"));

constexpr quint16 kTypeA = 1;
constexpr quint16 kTypePtr = 12;
constexpr quint16 kTypeTxt = 16;
constexpr quint16 kTypeSrv = 33;

QMutex endpointMutex;
DeviceWatcherWorker::MdnsEndpoint &endpointStore()
{
    static DeviceWatcherWorker::MdnsEndpoint endpoint;
    return endpoint;
}

quint16 readU16(const QByteArray &data, int pos)
{
    return quint16((quint8(data.at(pos)) << 8) | quint8(data.at(pos + 1)));
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The mDNS tables make room by letting go the entry heard from longest ago: what is answered
// again and again, a clock's, stays however many made-up names come after it.
template <typename Table>
void dropLeastRecentlyHeard(Table &table)
{
    auto oldest = table.begin();
    for (auto candidate = table.begin(); candidate != table.end(); ++candidate) {
        if (candidate->heard < oldest->heard)
            oldest = candidate;
    }
    if (oldest != table.end())
        table.erase(oldest);
}

}  // namespace

void DeviceWatcherWorker::setMdnsEndpoint(const MdnsEndpoint &endpoint)
{
    QMutexLocker locker(&endpointMutex);
    endpointStore() = endpoint;
}

DeviceWatcherWorker::MdnsEndpoint DeviceWatcherWorker::mdnsEndpoint()
{
    QMutexLocker locker(&endpointMutex);
    return endpointStore();
}

DeviceWatcherWorker::DeviceWatcherWorker(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<DeviceTikoraInfo>("DeviceTikoraInfo");
    qRegisterMetaType<QList<DeviceTikoraInfo>>("QList<DeviceTikoraInfo>");
}

DeviceWatcherWorker::~DeviceWatcherWorker()
{
    stopWatching();
}

void DeviceWatcherWorker::initialize()
{
    if (timeoutTimer)
        return;
    timeoutTimer = new QTimer(this);
    timeoutTimer->setInterval(1000);
    connect(timeoutTimer, &QTimer::timeout, this, &DeviceWatcherWorker::checkTimeouts);
    probeTimer = new QTimer(this);
    probeTimer->setInterval(kProbePeriodMs);
    connect(probeTimer, &QTimer::timeout, this, &DeviceWatcherWorker::probeDevices);
    reportTimer = new QTimer(this);
    reportTimer->setSingleShot(true);
    connect(reportTimer, &QTimer::timeout, this, &DeviceWatcherWorker::report);
    fallbackTimer = new QTimer(this);
    fallbackTimer->setSingleShot(true);
    fallbackTimer->setInterval(mdnsEndpoint().fallbackMs);
    connect(fallbackTimer, &QTimer::timeout, this, &DeviceWatcherWorker::onFallback);
    network = new QNetworkAccessManager(this);
    network->setProxy(QNetworkProxy::NoProxy);
    qCDebug(lcDeskClockLan) << "[WM415/mDNS] worker initialized in thread" << QThread::currentThread();
}

void DeviceWatcherWorker::onFallback()
{
    if (validUdpSeen || mdnsActive)
        return;
    qCWarning(lcDeskClockLan) << "[WM415] no valid UDP 55555 packet in fallback window, enabling mDNS";
    startMdnsWatching();
}

void DeviceWatcherWorker::startWatching(quint16 requestedPort, int requestedTimeout)
{
    if (!timeoutTimer || !probeTimer || !network) {
        qCWarning(lcDeskClockLan) << "[WM415/mDNS] startWatching before worker initialization";
        emit watchingStarted(false);
        return;
    }
    timeoutSeconds = requestedTimeout >= 2 ? requestedTimeout : 1;
    port = requestedPort != 0 ? requestedPort : 55555;
    validUdpSeen = false;
    mdnsActive = false;
    {
        QMutexLocker locker(&mutex);
        sourceStates.clear();
    }
    if (!legacySocket) {
        legacySocket = new QUdpSocket(this);
        legacySocket->setProxy(QNetworkProxy::NoProxy);
        connect(legacySocket, &QUdpSocket::errorOccurred, this, [this] {
            qCWarning(lcDeskClockLan) << "[WM415/UDP] socket error" << legacySocket->errorString();
        });
        connect(legacySocket, &QUdpSocket::readyRead, this, &DeviceWatcherWorker::onLegacyReadyRead,
                Qt::UniqueConnection);
    }
    if (legacySocket->state() == QAbstractSocket::BoundState)
        legacySocket->close();
    qCDebug(lcDeskClockLan) << "[WM415/UDP] bind begin" << port;
    udpAvailable = legacySocket->bind(QHostAddress::AnyIPv4, port,
                                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    // The mDNS service and probe tables belong to this run; the clock table stays.
    {
        QMutexLocker locker(&mutex);
        services.clear();
    }
    hostAddresses.clear();
    probesInFlight.clear();
    probeFailures.clear();
    lastProbeOk.clear();
    lastResultLogMs.clear();
    lastProbeLogMs.clear();
    if (udpAvailable) {
        qCDebug(lcDeskClockLan) << "[WM415/UDP] bind success" << port
                                << "; mDNS will be enabled if no valid UDP packet arrives within 5 seconds";
        fallbackTimer->setInterval(mdnsEndpoint().fallbackMs);
        fallbackTimer->start();
    } else {
        const QString error = legacySocket->errorString();
        qCWarning(lcDeskClockLan) << "[WM415/UDP] bind failed" << port << error << "; enabling mDNS immediately";
        emit errorOccurred(QStringLiteral("绑定 UDP 端口 %1 失败: %2").arg(port).arg(error));
        startMdnsWatching();
    }
    timeoutTimer->start();
    emit watchingStarted(udpAvailable || mdnsActive);
    qCDebug(lcDeskClockLan) << "[WM415] watcher started, UDP available:" << udpAvailable
                            << "mDNS active:" << mdnsActive;
}

void DeviceWatcherWorker::stopWatching()
{
    if (fallbackTimer)
        fallbackTimer->stop();
    if (timeoutTimer)
        timeoutTimer->stop();
    if (probeTimer)
        probeTimer->stop();
    probesInFlight.clear();
    if (mdnsSocket && mdnsSocket->state() == QAbstractSocket::BoundState) {
        const MdnsEndpoint endpoint = mdnsEndpoint();
        if (endpoint.joinGroup) {
            for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces())
                mdnsSocket->leaveMulticastGroup(kMdnsAddress, iface);
        }
        mdnsSocket->close();
    }
    if (legacySocket && legacySocket->state() == QAbstractSocket::BoundState)
        legacySocket->close();
    udpAvailable = false;
    mdnsActive = false;
    if (reportTimer)
        reportTimer->stop();
    {
        QMutexLocker locker(&mutex);
        devices.clear();
        services.clear();
        sourceStates.clear();
        reported.clear();
        changedClocks.clear();
        bluetoothNotices.clear();
    }
    hostAddresses.clear();
    emit watchingStopped();
}

void DeviceWatcherWorker::checkTimeouts()
{
    checkLegacyTimeouts();
}

void DeviceWatcherWorker::onLegacyReadyRead()
{
    while (legacySocket && legacySocket->hasPendingDatagrams()) {
        QByteArray data;
        data.resize(qMax<qint64>(legacySocket->pendingDatagramSize(), 0));
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = legacySocket->readDatagram(data.data(), data.size(), &sender, &senderPort);
        if (read < 0)
            break;
        data.resize(read);
        parseBroadcastData(data, sender, senderPort);
    }
}

void DeviceWatcherWorker::parseBroadcastData(const QByteArray &data, const QHostAddress &sender, quint16 senderPort)
{
    Q_UNUSED(senderPort)
    // Every listener of the suite reads the announcements with the one parser, so a datagram
    // with a MAC that is not twelve hex digits is dropped here as everywhere.
    const std::optional<DeskClockBroadcast> broadcast = DeskClockBroadcast::parse(data);
    if (!broadcast)
        return;
    validUdpSeen = true;
    if (fallbackTimer)
        fallbackTimer->stop();
    DeviceTikoraInfo record;
    record.name = broadcast->name;
    record.mac = broadcast->mac;
    record.reportedMac = broadcast->announcedId;
    record.sn = broadcast->serialNumber;
    // An IPv4 sender may arrive in its IPv6-mapped form on a dual-stack socket.
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    record.ip = isV4 ? QHostAddress(v4) : sender;
    record.port = 80;
    record.lastSeen = nowMs();
    record.bluetoothEnabled = broadcast->bluetoothOn;
    applySourceState(record.mac, record, true, true);
    // Announcements age only while a clock is online by them; the check stops once none is.
    if (timeoutTimer && !timeoutTimer->isActive())
        timeoutTimer->start();
    if (record.bluetoothEnabled) {
        {
            QMutexLocker locker(&mutex);
            bluetoothNotices.insert(record.mac, record);
        }
        scheduleReport();
    }
}

QString DeviceWatcherWorker::normalizeMac(const QString &mac)
{
    return DeskClockBroadcast::normalizeMac(mac);
}

void DeviceWatcherWorker::applySourceState(const QString &mac, const DeviceTikoraInfo &device, bool fromUdp, bool online)
{
    bool found = false, cameOnline = false, wentOffline = false, updated = false;
    DeviceTikoraInfo merged;
    {
        QMutexLocker locker(&mutex);
        const bool hadState = sourceStates.contains(mac);
        SourceState &state = sourceStates[mac];
        state.lastReport = ++reportCount;
        if (fromUdp) {
            state.udpOnline = online;
            if (online)
                state.lastUdpSeenMs = device.lastSeen;
        } else {
            state.mdnsOnline = online;
        }
        const auto existing = devices.constFind(mac);
        const bool known = existing != devices.constEnd();
        const bool wasOnline = known && existing->online;
        if (!state.udpOnline && !state.mdnsOnline && !online && !known) {
            if (!hadState)
                sourceStates.remove(mac);
            return;
        }
        merged = known ? *existing : device;
        if (!device.mac.isEmpty()) {
            merged.mac = mac;
            if (!device.reportedMac.isEmpty() && (fromUdp || merged.reportedMac.isEmpty()))
                merged.reportedMac = device.reportedMac;
            if (!device.name.isEmpty())
                merged.name = device.name;
            if (!device.sn.isEmpty())
                merged.sn = device.sn;
            if (fromUdp)
                merged.bluetoothEnabled = device.bluetoothEnabled;
            // While mDNS has the clock online, broadcasts move neither its address nor its port.
            if (!device.ip.isNull() && (!fromUdp || !state.mdnsOnline))
                merged.ip = device.ip;
            if (device.port != 0 && (!fromUdp || !state.mdnsOnline))
                merged.port = device.port;
            if (device.lastSeen != 0)
                merged.lastSeen = device.lastSeen;
        }
        merged.online = state.udpOnline || state.mdnsOnline;
        if (!known) {
            devices.insert(mac, merged);
            found = cameOnline = merged.online;
            if (devices.size() > kMaxClocks)
                dropLeastRecentClock(mac);
        } else {
            const bool differs = existing->name != merged.name || existing->sn != merged.sn
                                 || existing->ip != merged.ip || existing->port != merged.port
                                 || existing->reportedMac != merged.reportedMac;
            devices.insert(mac, merged);
            cameOnline = !wasOnline && merged.online;
            wentOffline = wasOnline && !merged.online;
            updated = wasOnline && merged.online && differs;
        }
        if (found || cameOnline || wentOffline || updated)
            changedClocks.insert(mac);
    }
    if (found || cameOnline || wentOffline || updated)
        scheduleReport();
}

void DeviceWatcherWorker::scheduleReport()
{
    if (!reportTimer) {
        report();
        return;
    }
    if (reportTimer->isActive())
        return;
    const qint64 since = nowMs() - lastReportMs;
    if (since >= kReportIntervalMs || since < 0)
        report();
    else
        reportTimer->start(int(kReportIntervalMs - since));
}

void DeviceWatcherWorker::report()
{
    if (reportTimer)
        reportTimer->stop();
    lastReportMs = nowMs();
    struct Change
    {
        DeviceTikoraInfo record;
        bool found = false, online = false, offline = false, updated = false;
    };
    QList<Change> changes;
    QList<DeviceTikoraInfo> list;
    QList<DeviceTikoraInfo> notices;
    {
        QMutexLocker locker(&mutex);
        QList<QString> macs(changedClocks.cbegin(), changedClocks.cend());
        std::sort(macs.begin(), macs.end());
        changedClocks.clear();
        for (const QString &mac : std::as_const(macs)) {
            const auto now = devices.constFind(mac);
            if (now == devices.constEnd())
                continue;
            const auto before = reported.constFind(mac);
            Change change;
            change.record = *now;
            if (before == reported.constEnd()) {
                change.found = change.online = now->online;
            } else {
                change.online = !before->online && now->online;
                change.offline = before->online && !now->online;
                change.updated = before->online && now->online
                                 && (before->name != now->name || before->sn != now->sn || before->ip != now->ip
                                     || before->port != now->port || before->reportedMac != now->reportedMac);
            }
            // A clock that came and went within one interval is not news; the list still has it.
            if (change.found || before != reported.constEnd())
                reported.insert(mac, *now);
            if (change.found || change.online || change.offline || change.updated)
                changes << change;
        }
        if (!changes.isEmpty())
            list = devices.values();
        for (const DeviceTikoraInfo &notice : std::as_const(bluetoothNotices)) {
            if (devices.contains(notice.mac))
                notices << notice;
        }
        bluetoothNotices.clear();
    }
    for (const Change &change : std::as_const(changes)) {
        if (change.found)
            emit deviceFound(change.record);
        if (change.online)
            emit deviceOnline(change.record);
        if (change.offline)
            emit deviceOffline(change.record);
        if (change.updated)
            emit deviceUpdated(change.record);
    }
    if (!changes.isEmpty())
        emit deviceListUpdated(list);
    for (const DeviceTikoraInfo &notice : std::as_const(notices))
        emit bluetoothStillOn(notice);
}

void DeviceWatcherWorker::dropLeastRecentClock(const QString &keep)
{
    QString oldest;
    quint64 oldestReport = std::numeric_limits<quint64>::max();
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
        const quint64 report = sourceStates.value(it.key()).lastReport;
        if (it.key() != keep && report < oldestReport) {
            oldest = it.key();
            oldestReport = report;
        }
    }
    if (oldest.isEmpty())
        return;
    if (droppedClocks++ == 0)
        qCWarning(lcDeskClockLan) << "[WM415] more than" << kMaxClocks
                                  << "clocks announced; the one heard from longest ago leaves the table";
    devices.remove(oldest);
    sourceStates.remove(oldest);
    reported.remove(oldest);
    changedClocks.remove(oldest);
    bluetoothNotices.remove(oldest);
    services.remove(oldest);
    probeFailures.remove(oldest);
    lastProbeOk.remove(oldest);
    lastResultLogMs.remove(oldest);
    lastProbeLogMs.remove(oldest);
}

void DeviceWatcherWorker::checkLegacyTimeouts()
{
    const qint64 now = nowMs();
    QList<QPair<QString, DeviceTikoraInfo>> expired;
    {
        QMutexLocker locker(&mutex);
        for (auto it = sourceStates.constBegin(); it != sourceStates.constEnd(); ++it) {
            const SourceState &state = it.value();
            if (state.udpOnline && state.lastUdpSeenMs > 0 && now - state.lastUdpSeenMs > qint64(timeoutSeconds) * 1000
                && devices.contains(it.key()))
                expired.append({it.key(), devices.value(it.key())});
        }
    }
    for (const auto &pair : expired)
        applySourceState(pair.first, pair.second, true, false);
    bool online = false;
    {
        QMutexLocker locker(&mutex);
        for (const SourceState &state : std::as_const(sourceStates))
            online = online || state.udpOnline;
    }
    // Nothing left to age: the check sleeps until the next announcement starts it.
    if (!online && timeoutTimer)
        timeoutTimer->stop();
}

bool DeviceWatcherWorker::startMdnsWatching()
{
    if (mdnsActive)
        return true;
    const MdnsEndpoint endpoint = mdnsEndpoint();
    if (!mdnsSocket) {
        mdnsSocket = new QUdpSocket(this);
        mdnsSocket->setProxy(QNetworkProxy::NoProxy);
        connect(mdnsSocket, &QUdpSocket::errorOccurred, this, [this] {
            qCWarning(lcDeskClockLan) << "[WM415/mDNS] socket error" << mdnsSocket->errorString();
        });
        connect(mdnsSocket, &QUdpSocket::readyRead, this, &DeviceWatcherWorker::onReadyRead, Qt::UniqueConnection);
    }
    if (mdnsSocket->state() == QAbstractSocket::BoundState)
        mdnsSocket->close();
    qCDebug(lcDeskClockLan) << "[WM415/mDNS] bind begin" << endpoint.bindPort;
    if (!mdnsSocket->bind(endpoint.bindAddress, endpoint.bindPort,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        const QString error = mdnsSocket->errorString();
        qCWarning(lcDeskClockLan) << "[WM415/mDNS] bind failed" << endpoint.bindPort << error;
        emit errorOccurred(QStringLiteral("绑定 mDNS 端口 %1 失败: %2").arg(endpoint.bindPort).arg(error));
        return false;
    }
    if (endpoint.joinGroup) {
        bool joined = false;
        for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
            const auto flags = iface.flags();
            if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
                || flags.testFlag(QNetworkInterface::IsLoopBack))
                continue;
            const bool ok = mdnsSocket->joinMulticastGroup(kMdnsAddress, iface);
            joined = joined || ok;
            qCDebug(lcDeskClockLan) << "[WM415/mDNS] join" << iface.name() << iface.humanReadableName() << ok
                                    << mdnsSocket->errorString();
        }
        if (!joined) {
            mdnsSocket->close();
            qCWarning(lcDeskClockLan) << "[WM415/mDNS] no network interface joined multicast group";
            emit errorOccurred(QStringLiteral("加入 mDNS 组播组失败"));
            return false;
        }
    }
    mdnsActive = true;
    probeTimer->start(endpoint.probeMs);
    sendMdnsQuery();
    qCDebug(lcDeskClockLan) << "[WM415/mDNS] listening" << endpoint.queryAddress.toString() << endpoint.queryPort;
    return true;
}

void DeviceWatcherWorker::sendMdnsQuery()
{
    if (!mdnsSocket || mdnsSocket->state() != QAbstractSocket::BoundState) {
        qCWarning(lcDeskClockLan) << "[WM415/mDNS] query skipped, socket state"
                                  << (mdnsSocket ? mdnsSocket->state() : QAbstractSocket::UnconnectedState);
        return;
    }
    const MdnsEndpoint endpoint = mdnsEndpoint();
    const QByteArray query = buildDnsQuery(kServiceType, kTypePtr);
    const qint64 written = mdnsSocket->writeDatagram(query, endpoint.queryAddress, endpoint.queryPort);
    static bool loggedQuery = false;
    if (!loggedQuery) {
        loggedQuery = true;
        qCDebug(lcDeskClockLan) << "[WM415/mDNS] query sent" << kServiceType << "bytes" << written;
    }
}

QByteArray DeviceWatcherWorker::buildDnsQuery(const QByteArray &name, quint16 type)
{
    QByteArray out;
    out.append("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12);
    for (const QByteArray &label : name.split('.')) {
        if (label.isEmpty())
            continue;
        out.append(char(qMin<qsizetype>(label.size(), 63)));
        out.append(label.left(63));
    }
    out.append('\0');
    out.append(char(type >> 8));
    out.append(char(type & 0xff));
    out.append('\0');
    out.append('\x01');
    return out;
}

void DeviceWatcherWorker::onReadyRead()
{
    while (mdnsSocket && mdnsSocket->hasPendingDatagrams()) {
        QByteArray data;
        data.resize(qMax<qint64>(mdnsSocket->pendingDatagramSize(), 0));
        const qint64 read = mdnsSocket->readDatagram(data.data(), data.size());
        if (read < 0)
            break;
        data.resize(read);
        parseMdnsPacket(data);
    }
}

QStringList DeviceWatcherWorker::readDnsName(const QByteArray &data, int offset, int *next)
{
    QStringList labels;
    if (offset < 0) {
        if (next)
            *next = offset;
        return labels;
    }
    int pos = offset;
    int afterFirstPointer = -1;
    // A bounded number of steps: a pointer that points back into itself ends the name here.
    for (int step = 0; step < 128; ++step) {
        if (pos >= data.size())
            break;
        const quint8 length = quint8(data.at(pos));
        if (length == 0) {
            ++pos;
            break;
        }
        if (length >= 0xC0) {
            if (pos + 1 >= data.size())
                break;
            const int target = ((length & 0x3F) << 8) | quint8(data.at(pos + 1));
            if (afterFirstPointer < 0)
                afterFirstPointer = pos + 2;
            pos = target;
            continue;
        }
        if (pos + 1 + length > data.size())
            break;
        labels << QString::fromUtf8(data.mid(pos + 1, length));
        pos += 1 + length;
    }
    if (next)
        *next = afterFirstPointer >= 0 ? afterFirstPointer : pos;
    return labels;
}

QString DeviceWatcherWorker::normalizeName(const QString &name)
{
    QString out = name.trimmed().toLower();
    while (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out;
}

void DeviceWatcherWorker::parseMdnsPacket(const QByteArray &data)
{
    if (data.size() < 12) {
        qCWarning(lcDeskClockLan) << "[WM415/mDNS] packet too short" << data.size();
        return;
    }
    const int questions = readU16(data, 4);
    const int records = readU16(data, 6) + readU16(data, 8) + readU16(data, 10);
    int pos = 12;
    for (int i = 0; i < questions && pos < data.size(); ++i) {
        int next = pos;
        readDnsName(data, pos, &next);
        pos = next + 4;
    }
    const QString serviceType = normalizeName(QString::fromLatin1(kServiceType));
    QList<QPair<QString, QHostAddress>> addressRecords;
    for (int i = 0; i < records && pos < data.size(); ++i) {
        int next = pos;
        const QString owner = normalizeName(readDnsName(data, pos, &next).join(QLatin1Char('.')));
        if (next + 10 > data.size())
            return;
        const quint16 type = readU16(data, next);
        const int rdLength = readU16(data, next + 8);
        const int rdata = next + 10;
        if (rdata + rdLength > data.size())
            return;
        pos = rdata + rdLength;
        if (type == kTypePtr && owner == serviceType) {
            int unused = 0;
            const QString target = normalizeName(readDnsName(data, rdata, &unused).join(QLatin1Char('.')));
            // Clocks repeat their PTR record in every answer; it announces the instance and must
            // not throw away what its SRV, TXT and A records already told.
            serviceEntry(target).instanceName = target;
            qCDebug(lcDeskClockLan) << "[WM415/mDNS] WM415 PTR" << target;
        } else if (type == kTypeSrv && rdLength > 6 && owner.endsWith(kInstanceSuffix)) {
            int unused = 0;
            MdnsService &service = serviceEntry(owner);
            service.instanceName = owner;
            service.hostName = normalizeName(readDnsName(data, rdata + 6, &unused).join(QLatin1Char('.')));
            service.port = readU16(data, rdata + 4);
            if (const auto known = hostAddresses.constFind(service.hostName); known != hostAddresses.constEnd())
                service.address = known->address;
        } else if (type == kTypeTxt && owner.endsWith(kInstanceSuffix)) {
            MdnsService &service = serviceEntry(owner);
            service.instanceName = owner;
            int p = rdata;
            const int end = rdata + rdLength;
            while (p < end) {
                const int len = quint8(data.at(p));
                if (p + 1 + len > end)
                    break;
                const QByteArray entry = data.mid(p + 1, len);
                p += 1 + len;
                const int eq = entry.indexOf('=');
                if (eq <= 0)
                    continue;
                const QString key = QString::fromUtf8(entry.left(eq)).toLower();
                const QString value = QString::fromUtf8(entry.mid(eq + 1));
                if (key == QLatin1String("mac"))
                    service.mac = normalizeMac(value);
                else if (key == QLatin1String("devsn"))
                    service.serialNumber = value;
                else if (key == QLatin1String("model"))
                    service.model = value;
                else if (key == QLatin1String("appver"))
                    service.appVersion = value;
                else if (key == QLatin1String("mcuver"))
                    service.mcuVersion = value;
            }
        } else if (type == kTypeA && rdLength == 4) {
            const quint32 v4 = (quint32(quint8(data.at(rdata))) << 24) | (quint32(quint8(data.at(rdata + 1))) << 16)
                               | (quint32(quint8(data.at(rdata + 2))) << 8) | quint32(quint8(data.at(rdata + 3)));
            addressRecords.append({owner, QHostAddress(v4)});
        }
    }
    // Address records are applied once the whole answer is read, so their place in the answer
    // (before or after the SRV record that names their host) does not matter.
    for (const auto &record : addressRecords) {
        rememberHostAddress(record.first, record.second);
        for (auto it = services.begin(); it != services.end(); ++it) {
            if (it->hostName == record.first)
                it->address = record.second;
        }
    }
    const QList<MdnsService> all = services.values();
    for (const MdnsService &service : all)
        updateService(service);
}

DeviceWatcherWorker::MdnsService &DeviceWatcherWorker::serviceEntry(const QString &key)
{
    auto it = services.find(key);
    if (it == services.end()) {
        // Anyone on the network can announce services: the table keeps those heard from most
        // recently, resolved clocks among them, since every answer refreshes them.
        if (services.size() >= kMaxServices) {
            if (!servicesFull) {
                servicesFull = true;
                qCWarning(lcDeskClockLan) << "[WM415/mDNS] more than" << kMaxServices
                                          << "services announced; the one heard from longest ago is dropped";
            }
            dropLeastRecentlyHeard(services);
        }
        it = services.insert(key, MdnsService());
    }
    it->heard = ++heardRecords;
    return *it;
}

void DeviceWatcherWorker::rememberHostAddress(const QString &host, const QHostAddress &address)
{
    if (!hostAddresses.contains(host) && hostAddresses.size() >= kMaxHostAddresses) {
        if (!addressesFull) {
            addressesFull = true;
            qCWarning(lcDeskClockLan) << "[WM415/mDNS] more than" << kMaxHostAddresses
                                      << "host addresses announced; older ones are dropped";
        }
        // A clock repeats its address in every answer: the one heard from longest ago is the
        // least likely to be a clock's.
        dropLeastRecentlyHeard(hostAddresses);
    }
    hostAddresses.insert(host, HostAddress{address, ++heardRecords});
}

void DeviceWatcherWorker::updateService(const MdnsService &service)
{
    if (service.address.isNull() || service.serialNumber.isEmpty())
        return;
    QString mac = service.mac;
    if (mac.isEmpty()) {
        const QString first = service.instanceName.section(QLatin1Char('.'), 0, 0);
        if (first.startsWith(kInstancePrefix, Qt::CaseInsensitive))
            mac = normalizeMac(first.mid(kInstancePrefix.size()));
    }
    if (mac.isEmpty())
        return;
    const QString key = normalizeMac(mac);
    if (!DeskClockBroadcast::isValidMac(key)) {
        static QSet<QString> loggedInvalid;
        if (loggedInvalid.size() >= kMaxClocks * 4)
            loggedInvalid.clear();
        if (!loggedInvalid.contains(service.instanceName)) {
            loggedInvalid.insert(service.instanceName);
            qCWarning(lcDeskClockLan) << "[WM415/mDNS] service dropped, MAC is not twelve hex digits:"
                                      << service.instanceName << mac;
        }
        return;
    }
    MdnsService copy = service;
    copy.mac = key;
    MdnsService &entry = serviceEntry(key);
    copy.heard = entry.heard;
    entry = copy;
    static QSet<QString> loggedCandidates;
    if (loggedCandidates.size() >= kMaxClocks * 4)
        loggedCandidates.clear();
    if (!loggedCandidates.contains(key)) {
        loggedCandidates.insert(key);
        qCDebug(lcDeskClockLan) << "[WM415/mDNS] resolved WM415 candidate" << key << copy.address.toString()
                                << copy.port << copy.serialNumber;
    }
    if (!probesInFlight.contains(key))
        probeDevice(key);
    resetProbePace();
}

void DeviceWatcherWorker::resetProbePace()
{
    const int pace = mdnsEndpoint().probeMs;
    if (mdnsActive && probeTimer && probeTimer->interval() != pace)
        probeTimer->start(pace);
}

void DeviceWatcherWorker::probeDevices()
{
    if (!mdnsActive)
        return;
    sendMdnsQuery();
    bool resolved = false;
    const QList<QString> keys = services.keys();
    for (const QString &key : keys) {
        const MdnsService service = services.value(key);
        if (key != normalizeMac(service.mac) || service.address.isNull())
            continue;
        resolved = true;
        if (!probesInFlight.contains(key))
            probeDevice(key);
    }
    // Resolved clocks are probed at the steady pace; a network where nothing answers is asked
    // less and less often, so an idle program does not wake every two seconds for nothing.
    const MdnsEndpoint endpoint = mdnsEndpoint();
    const int next = resolved ? endpoint.probeMs
                              : qMin(probeTimer->interval() * 2, qMax(endpoint.probeMs, endpoint.quietQueryMaxMs));
    if (next != probeTimer->interval())
        probeTimer->setInterval(next);
}

void DeviceWatcherWorker::probeDevice(const QString &mac)
{
    const auto entry = services.constFind(mac);
    if (entry == services.constEnd()) {
        qCWarning(lcDeskClockLan) << "[WM415/liveTime] skipped: service not found" << mac;
        return;
    }
    if (entry->address.isNull() || entry->serialNumber.isEmpty()) {
        qCWarning(lcDeskClockLan) << "[WM415/liveTime] skipped: incomplete service" << mac << entry->address.toString()
                                  << entry->serialNumber;
        return;
    }
    probesInFlight.insert(mac);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(entry->address.toString());
    url.setPort(entry->port == 0 ? 80 : entry->port);
    url.setPath(QStringLiteral("/liveTime"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("t"), QString::number(nowMs()));
    url.setQuery(query);
    const qint64 now = nowMs();
    if (!lastProbeLogMs.contains(mac) || now - lastProbeLogMs.value(mac) >= 10000) {
        qCDebug(lcDeskClockLan) << "[WM415/liveTime] probe begin" << mac << url.toString();
        lastProbeLogMs.insert(mac, now);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Connection", "close");
    // The answer is a number: anything longer is no clock answering, and anyone on the network
    // can announce a clock. A redirect is followed only on the clock's own host. The probe lets its
    // reply go at its own deadline (below); the door's, a probe period later, only stands behind it.
    const HttpDoor::Times times =
        HttpDoor::Times().withStall(kProbeStallMs).withDeadline(kProbeDeadlineMs + kProbePeriodMs);
    QNetworkReply *reply = HttpDoor::get(network, request, HttpDoor::lanDevice(kMaxLiveTimeAnswerBytes, times));
    // What becomes of the probe, once: from the reply's end, or from a time-out.
    const auto ended = [this, mac](bool ok, QNetworkReply::NetworkError error, const QString &errorText, int status,
                                   const QByteArray &body, bool isInteger) {
        const qint64 now = nowMs();
        if (!lastProbeOk.contains(mac) || lastProbeOk.value(mac) != ok || now - lastResultLogMs.value(mac, 0) >= 10000) {
            qCDebug(lcDeskClockLan) << "[WM415/liveTime] result" << mac << "ok" << ok << "networkError" << error
                                    << "errorString" << errorText << "httpStatus" << status << "body" << body.left(64)
                                    << "bodyIsInteger" << isInteger;
            lastProbeOk.insert(mac, ok);
            lastResultLogMs.insert(mac, now);
        }
        probesInFlight.remove(mac);
        const auto entry = services.constFind(mac);
        if (entry == services.constEnd())
            return;
        if (ok) {
            probeFailures.insert(mac, 0);
            DeviceTikoraInfo record;
            record.name = entry->model.isEmpty() ? QStringLiteral("WM415") : entry->model;
            record.mac = mac;
            record.reportedMac = mac;
            record.sn = entry->serialNumber;
            record.ip = entry->address;
            record.port = entry->port == 0 ? 80 : entry->port;
            record.online = true;
            record.bluetoothEnabled = entry->bluetoothOn;
            record.lastSeen = now;
            applySourceState(mac, record, false, true);
            qCDebug(lcDeskClockLan) << "[WM415/liveTime] online" << mac << record.ip.toString() << record.port;
            return;
        }
        const int before = probeFailures.value(mac, 0);
        probeFailures.insert(mac, before + 1);
        // Two failures in a row are tolerated: a clock busy with a screen change may miss one.
        if (before < 2)
            return;
        qCWarning(lcDeskClockLan) << "[WM415/liveTime] offline after failures" << mac << before + 1 << error
                                  << errorText;
        DeviceTikoraInfo copy;
        bool known = false;
        {
            QMutexLocker locker(&mutex);
            known = devices.contains(mac);
            if (known)
                copy = devices.value(mac);
        }
        if (known)
            applySourceState(mac, copy, false, false);
    };
    // A stalled or over-long answer ends the reply itself. A probe past its deadline is let go
    // rather than aborted: under a flood of answers this thread runs late, and the reply's own
    // failure may already be on its way, which an abort would report a second time. The reply is
    // dropped unheard and the probe counts as failed.
    const auto letGo = [this, reply, ended](const QString &why) {
        if (!reply->isRunning())
            return;
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
        ended(false, QNetworkReply::TimeoutError, why, 0, QByteArray(), false);
    };
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply,
            [letGo] { letGo(QStringLiteral("No answer within %1 ms").arg(kProbeDeadlineMs)); });
    deadline->start(kProbeDeadlineMs);
    connect(reply, &QNetworkReply::finished, this, [reply, deadline, ended] {
        deadline->stop();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll().trimmed();
        bool isInteger = false;
        body.toULongLong(&isInteger);
        const bool ok = reply->error() == QNetworkReply::NoError && status == 200 && isInteger;
        reply->deleteLater();
        // The door's end at the deadline is the same time-out as the probe's own.
        if (HttpDoor::isPastDeadline(reply))
            ended(false, QNetworkReply::TimeoutError, QStringLiteral("No answer within %1 ms").arg(kProbeDeadlineMs), 0,
                  QByteArray(), false);
        else
            ended(ok, reply->error(), reply->errorString(), status, body, isInteger);
    });
}
