/*
 * Finds desk clocks by listening for their UDP broadcasts, and checks single hosts over HTTP.
 * Wm415Discovery lives in the caller's thread and posts each request to Wm415DiscoveryWorker,
 * which works in its own thread and answers with signals that the front passes on. A run opens the
 * socket, gathers clocks in m_results until the scan timer fires, then reports them in one list;
 * stopping a run reports an abort instead. HTTP requests are independent of the run and may
 * overlap it. The worker's init() has to run in the worker's thread before any request, which the
 * thread's started signal provides.
 */
#include "wm415discovery.h"

#include <deskclockbroadcast.h>
#include <httpdoor.h>

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>

#include <algorithm>

namespace {

const QByteArray kUserAgent = QByteArrayLiteral("TaveloStudio-WM415Plugin/1.0");

QUrl hostUrl(const QString& ip, quint16 port, const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // Decoded mode takes the text literally: a "?" or "%" in the path is escaped and stays part of
    // the path, so a query cannot be passed this way.
    url.setHost(ip, QUrl::DecodedMode);
    url.setPort(port);
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QNetworkRequest clockRequest(const QUrl& url, const QByteArray& accept)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", accept);
    request.setRawHeader("User-Agent", kUserAgent);
    // Asks the host not to keep the connection open after its one answer.
    request.setRawHeader("Connection", "close");
    return request;
}

// A host on the local network answering for itself, which may redirect only to itself; a
// transfer that moves nothing for timeoutMs ends, and the reply ends at the latest kHostGraceMs
// after that, however the answer trickles in.
QNetworkReply* askHost(QNetworkAccessManager* network, const QNetworkRequest& request, qint64 maxBytes, int timeoutMs)
{
    // The reply is the manager's: it ends with the worker, in the worker's thread.
    return HttpDoor::get(network, request,
                         HttpDoor::lanDevice(maxBytes, HttpDoor::Times().withStall(timeoutMs).withDeadline(
                                                           timeoutMs + Wm415DiscoveryWorker::kHostGraceMs)));
}

}  // namespace

// ---- worker ----

Wm415DiscoveryWorker::Wm415DiscoveryWorker(QObject* parent)
    : QObject(parent)
{
}

Wm415DiscoveryWorker::~Wm415DiscoveryWorker() = default;

// Creates the network manager and timer here and not in the constructor, because they must belong
// to the thread that uses them, and the constructor runs before the worker is moved. The requests
// use both pointers without a null check.
void Wm415DiscoveryWorker::init()
{
    m_network = new QNetworkAccessManager(this);
    m_scanTimer = new QTimer(this);
    m_scanTimer->setSingleShot(true);
    connect(m_scanTimer, &QTimer::timeout, this, &Wm415DiscoveryWorker::onScanTimeout);
}

// Starts one listening run. A call made during a run is ignored: it neither extends the run nor
// gets a report of its own, and the run's original timer still decides the end.
void Wm415DiscoveryWorker::discoverWM415(int timeoutMs, bool includeSweep)
{
    Q_UNUSED(includeSweep)
    if (m_discovering || m_listening)
        return;
    m_discovering = true;
    m_results.clear();
    m_pendingSweeps = 0;
    startUdpScan();
    // Setting this after the bind loses nothing, since datagrams are delivered only once control
    // is back in the event loop.
    m_listening = true;
    // A request for 10000 ms is cut to 7000; a shorter one is kept.
    m_scanTimer->start(std::min(timeoutMs, kMaxRunMs));
}

void Wm415DiscoveryWorker::startUdpScan()
{
    // A bound socket has to be closed before it can be bound again. The object itself is reused
    // between runs, so its signals are connected just once.
    if (m_socket && m_socket->state() == QAbstractSocket::BoundState)
        m_socket->close();
    if (!m_socket) {
        m_socket = new QUdpSocket(this);
        // Keeps an application-wide proxy from being applied to this local listener.
        m_socket->setProxy(QNetworkProxy::NoProxy);
        connect(m_socket, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            qDebug() << "Wm415DiscoveryWorker::startUdpScan errorOccurred" << error << m_socket->errorString();
        });
        connect(m_socket, &QUdpSocket::readyRead, this, &Wm415DiscoveryWorker::onDatagrams);
    }
    // Sharing the address lets other programs listen on the same port at the same time, where they
    // allow it too.
    if (!m_socket->bind(QHostAddress::AnyIPv4, kBroadcastPort,
                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        // A failed bind does not end the run: the timer still fires and reports whatever was
        // gathered, possibly an empty list.
        qDebug().noquote() << QStringLiteral("绑定端口 %1 失败: %2").arg(kBroadcastPort).arg(m_socket->errorString());
    }
}

void Wm415DiscoveryWorker::onDatagrams()
{
    // Reads until nothing is pending, because Qt does not signal readyRead again while an earlier
    // datagram is left unread. A malformed datagram is therefore skipped, not allowed to end the
    // loop.
    while (m_socket->hasPendingDatagrams() && m_listening) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        qDebug() << "QUdpSocket::readyRead" << datagram.data() << datagram.senderAddress() << datagram.senderPort();
        QString why;
        const std::optional<DeskClockBroadcast> broadcast = DeskClockBroadcast::parse(datagram.data(), &why);
        if (!broadcast) {
            qDebug() << "Wm415DiscoveryWorker: broadcast dropped," << why;
            continue;
        }
        Wm415DeviceInfo info;
        info.name = broadcast->name;
        info.mac = broadcast->announcedId;
        info.devSn = broadcast->serialNumber;
        info.ip = QHostAddress(datagram.senderAddress().toIPv4Address()).toString();
        info.port = 80;
        // One entry per clock, keyed by its normalised MAC; the latest datagram wins.
        m_results.insert(broadcast->mac, info);
    }
}

void Wm415DiscoveryWorker::onScanTimeout()
{
    qDebug() << "Wm415DiscoveryWorker scan timeout, finishing discovery.";
    // Listening ends before the list is built, so the reported results can no longer change.
    m_listening = false;
    if (m_socket && m_socket->state() == QAbstractSocket::BoundState)
        m_socket->close();
    Wm415DiscoveryWorker_finishDiscovery(this, m_results, m_discovering, m_scanTimer);
}

// Ends a run and reports its clocks, at most once per run: the flag is passed by reference, so
// clearing it here makes a second call return at once.
void Wm415DiscoveryWorker::Wm415DiscoveryWorker_finishDiscovery(Wm415DiscoveryWorker* worker,
                                                                QMap<QString, Wm415DeviceInfo>& results,
                                                                bool& discovering, QTimer* scanTimer)
{
    if (!discovering)
        return;
    if (scanTimer)
        scanTimer->stop();
    // Cleared before the signal, so that a directly connected slot could start the next run.
    discovering = false;
    QList<Wm415DeviceInfo> devices = results.values();
    std::stable_sort(devices.begin(), devices.end(),
                     [](const Wm415DeviceInfo& a, const Wm415DeviceInfo& b) { return a.ip < b.ip; });
    emit worker->discoveryFinished(devices);
}

// Abandons the run without reporting its clocks; abortFinished is emitted even when no run was
// active. Probes and pings already sent are not touched and still report.
void Wm415DiscoveryWorker::stopSiscoverWM415()
{
    m_listening = false;
    m_discovering = false;
    if (m_socket && m_socket->state() == QAbstractSocket::BoundState)
        m_socket->close();
    if (m_scanTimer && m_scanTimer->isActive())
        m_scanTimer->stop();
    emit abortFinished();
}

Wm415DeviceInfo Wm415DiscoveryWorker::deviceFromGetBase(const QByteArray& body, const QString& ip, quint16 port)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    // A document that is an array gives an empty object here and so fails the clock test below.
    const QJsonObject top = document.object();
    // The fields may sit at the top level or be wrapped in "data" or "result"; if both wrappers
    // are objects, "data" wins.
    QJsonObject object = top;
    if (top.value(QStringLiteral("data")).isObject())
        object = top.value(QStringLiteral("data")).toObject();
    else if (top.value(QStringLiteral("result")).isObject())
        object = top.value(QStringLiteral("result")).toObject();
    // One of these keys is enough, whatever its type. This keeps some other device that answers
    // with JSON from being listed as a clock.
    const bool isClock = object.contains(QStringLiteral("devSn")) || object.contains(QStringLiteral("appVer"))
                         || object.contains(QStringLiteral("mcuVer")) || object.contains(QStringLiteral("mac"));
    if (!isClock)
        return {};
    auto text = [&object](const char* key) {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString();
    };
    Wm415DeviceInfo info;
    // A filled-in ip is what tells callers that a clock was found, so it is set only after the
    // checks above.
    info.ip = ip;
    info.port = port;
    info.devSn = text("devSn");
    info.ssid = text("ssid");
    info.mac = text("mac");
    info.mcuVer = text("mcuVer");
    info.appVer = text("appVer");
    info.name = info.devSn.isEmpty() ? QStringLiteral("WM415 @ %1").arg(ip) : QStringLiteral("WM415 %1").arg(info.devSn);
    info.source = QStringLiteral("sweep");
    return info;
}

void Wm415DiscoveryWorker::doProbeGetBase(const QString& ip, quint16 port, int timeoutMs, const ProbeReport& report)
{
    // With a timeoutMs of 1000, a silent host is given up after 1000 ms and a trickling one after
    // 1200 ms.
    QNetworkReply* reply = askHost(
        m_network, clockRequest(hostUrl(ip, port, QStringLiteral("/getBase")), QByteArrayLiteral("application/json")),
        kMaxGetBaseBytes, timeoutMs);
    // The report is captured by value, since the caller's function object may be gone by the time
    // the reply ends. It runs in the worker's thread.
    connect(reply, &QNetworkReply::finished, this, [reply, ip, port, report] {
        Wm415DeviceInfo info;
        // Exactly 200 is required because other statuses, such as 204 or an unfollowed redirect,
        // can also end without an error.
        if (reply->error() == QNetworkReply::NoError
            && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
            info = deviceFromGetBase(reply->readAll(), ip, port);
        reply->deleteLater();
        report(info);
    });
}

void Wm415DiscoveryWorker::checkConnection(const QString& ip, quint16 port, int timeoutMs)
{
    // Answered without a request: a probe result carrying an empty ip would be indistinguishable
    // from no clock found.
    if (ip.isEmpty()) {
        ConnectionCheckResult result;
        result.error = QStringLiteral("no-ip");
        result.ip = ip;
        result.port = port;
        emit connectionChecked(result);
        return;
    }
    doProbeGetBase(ip, port, timeoutMs, [this, ip, port](const Wm415DeviceInfo& info) {
        ConnectionCheckResult result;
        result.ip = ip;
        result.port = port;
        if (!info.ip.isEmpty()) {
            result.ok = true;
            result.device = info;
        } else {
            // Also the outcome when a host did answer, but with an error status or with JSON that
            // is not a clock's.
            result.error = QStringLiteral("unreachable");
        }
        emit connectionChecked(result);
    });
}

void Wm415DiscoveryWorker::probeGetBase(const QString& ip, quint16 port, int timeoutMs)
{
    // The record is passed on as it is, so receivers must test for an empty ip before using it.
    doProbeGetBase(ip, port, timeoutMs, [this](const Wm415DeviceInfo& info) { emit deviceProbed(info); });
}

// Fetches an arbitrary path and reports what came back, without judging whether the host is a
// clock. A status such as 404 counts as an error in Qt, so it gives ok false and leaves statusCode
// at 0.
void Wm415DiscoveryWorker::pingHttp(const QString& ip, quint16 port, const QString& path, int timeoutMs)
{
    QNetworkReply* reply =
        askHost(m_network, clockRequest(hostUrl(ip, port, path), QByteArrayLiteral("*/*")), kMaxPingBytes, timeoutMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, ip, port] {
        HttpPingResult result;
        result.ip = ip;
        result.port = port;
        if (reply->error() == QNetworkReply::NoError) {
            result.ok = true;
            result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            result.contentType = QString::fromUtf8(reply->rawHeader("Content-Type"));
            // The cut is made in bytes before decoding, so a multi-byte character at the edge may
            // come out damaged.
            result.body = QString::fromUtf8(reply->read(200));
        } else if (HttpDoor::isOverLimit(reply) || !HttpDoor::refusedAddress(reply).isEmpty()) {
            // Not a time-out: the host answered, with too much or with a redirect elsewhere.
            result.error = reply->errorString();
        } else if (reply->error() == QNetworkReply::TimeoutError
                   || reply->error() == QNetworkReply::OperationCanceledError) {
            // An aborted transfer counts as a time-out here, which is why the oversized and
            // redirected replies have to be sorted out first.
            result.error = QStringLiteral("timeout");
        } else {
            result.error = reply->errorString();
        }
        reply->deleteLater();
        emit httpPinged(result);
    });
}

// ---- front ----

Wm415Discovery::Wm415Discovery(QObject* parent)
    : QObject(parent)
    , m_worker(new Wm415DiscoveryWorker)
    , m_thread(new QThread(this))
{
    // The worker's signals cross threads as queued events, and Qt can carry these argument types
    // only when they are registered.
    qRegisterMetaType<QList<Wm415DeviceInfo>>("QList<Wm415DeviceInfo>");
    qRegisterMetaType<ConnectionCheckResult>("ConnectionCheckResult");
    qRegisterMetaType<HttpPingResult>("HttpPingResult");
    qRegisterMetaType<Wm415DeviceInfo>("Wm415DeviceInfo");
    // The worker was created without a parent because Qt refuses to move an object that has one.
    m_worker->moveToThread(m_thread);
    // The worker already belongs to the new thread, so init() runs there before the event loop
    // delivers the first queued request.
    connect(m_thread, &QThread::started, m_worker, &Wm415DiscoveryWorker::init);
    // The worker, its sockets and its replies go in their own thread, as it finishes.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &Wm415DiscoveryWorker::discoveryFinished, this, &Wm415Discovery::onDiscoveryFinished);
    connect(m_worker, &Wm415DiscoveryWorker::connectionChecked, this, &Wm415Discovery::connectionChecked);
    connect(m_worker, &Wm415DiscoveryWorker::deviceProbed, this, &Wm415Discovery::deviceProbed);
    connect(m_worker, &Wm415DiscoveryWorker::httpPinged, this, &Wm415Discovery::httpPinged);
    connect(m_worker, &Wm415DiscoveryWorker::abortFinished, this, &Wm415Discovery::abortFinished);
    m_thread->start(QThread::InheritPriority);
}

Wm415Discovery::~Wm415Discovery()
{
    // Waits until the worker has closed its socket and stopped its timer. The blocking call would
    // deadlock if the front were destroyed in the worker's own thread.
    if (m_thread->isRunning())
        QMetaObject::invokeMethod(m_worker, "stopSiscoverWM415", Qt::BlockingQueuedConnection);
    // The worker's replies and sockets must end in their own thread, so the thread is always let
    // finish (which deletes the worker there); terminating it could leave them half torn down.
    if (m_thread->isRunning()) {
        m_thread->quit();
        m_thread->wait();
    } else {
        delete m_worker;
    }
}

void Wm415Discovery::discoverWM415(int timeoutMs)
{
    // The method is looked up by name and argument types at run time, so renaming it or changing a
    // parameter in the worker breaks this call without a compile error. The same holds for the
    // other forwarding calls.
    QMetaObject::invokeMethod(m_worker, "discoverWM415", Qt::QueuedConnection, Q_ARG(int, timeoutMs),
                              Q_ARG(bool, true));
}

void Wm415Discovery::stopSiscoverWM415()
{
    // Queued calls run in the order they were posted, so a stop sent right after a discover
    // request ends that run.
    QMetaObject::invokeMethod(m_worker, "stopSiscoverWM415", Qt::QueuedConnection);
}

void Wm415Discovery::checkConnection(const QString& ip, quint16 port, int timeoutMs)
{
    // The arguments are copied into the queued event, so the caller's strings need not outlive
    // this call. Several checks may be under way at once; the ip and port in each result tell them
    // apart.
    QMetaObject::invokeMethod(m_worker, "checkConnection", Qt::QueuedConnection, Q_ARG(QString, ip),
                              Q_ARG(quint16, port), Q_ARG(int, timeoutMs));
}

void Wm415Discovery::pingHttp(const QString& ip, quint16 port, const QString& path, int timeoutMs)
{
    // The answer arrives through httpPinged, with the same ip and port.
    QMetaObject::invokeMethod(m_worker, "pingHttp", Qt::QueuedConnection, Q_ARG(QString, ip), Q_ARG(quint16, port),
                              Q_ARG(QString, path), Q_ARG(int, timeoutMs));
}

void Wm415Discovery::probeGetBase(const QString& ip, quint16 port, int timeoutMs)
{
    // The answer arrives through deviceProbed; a failed probe's record has an empty ip and does
    // not name the host that was asked.
    QMetaObject::invokeMethod(m_worker, "probeGetBase", Qt::QueuedConnection, Q_ARG(QString, ip),
                              Q_ARG(quint16, port), Q_ARG(int, timeoutMs));
}

void Wm415Discovery::onDiscoveryFinished(const QList<Wm415DeviceInfo>& devices)
{
    // Stored before the signal, so a slot that calls lastDevices() sees the new list. An aborted
    // run never gets here and leaves the previous list in place.
    m_lastDevices = devices;
    emit discoveryFinished(devices);
}
