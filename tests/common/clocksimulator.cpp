/*
 * Plays an HTTP device for tests: canned answers are stored under keys such as "GET /getBase", and
 * each complete request that arrives is recorded, announced by signal and then looked up there.
 * The bytes of a connection gather in a buffer of its own until a request is whole. A POST path
 * can be linked to a GET path, so that what a client pushes shows up in what it reads next.
 * Loopback UDP broadcasts are sent independently of the server. Nothing here takes a lock, so
 * calls belong on the thread the object lives in.
 */
#include "clocksimulator.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QUrl>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

}  // namespace

ClockSimulator::ClockSimulator(QObject* parent)
    : QObject(parent)
{
    // Lets a Request travel through queued connections and be captured by a signal spy.
    qRegisterMetaType<ClockSimulator::Request>();
    m_defaultAnswer.status = 404;
    m_defaultAnswer.contentType = "text/plain";
    m_defaultAnswer.body = "not found";
    // Without this the server would take up an application-wide proxy instead of listening
    // locally.
    m_server.setProxy(QNetworkProxy::NoProxy);
    connect(&m_server, &QTcpServer::newConnection, this, &ClockSimulator::onNewConnection);
}

ClockSimulator::~ClockSimulator()
{
    close();
}

// May be called again to move to another address: the previous listener and its connections go
// first, while answers and recorded requests stay. With port 0 the system picks one, which is why
// m_port is read back from the server.
bool ClockSimulator::listen(const QHostAddress& address, quint16 port)
{
    close();
    if (!m_server.listen(address, port)) {
        qWarning() << "ClockSimulator: cannot listen on" << address.toString() << port << m_server.errorString();
        return false;
    }
    m_address = address;
    m_port = m_server.serverPort();
    return true;
}

void ClockSimulator::close()
{
    m_server.close();
    // abort() can emit disconnected at once, and that handler removes the socket from m_sockets;
    // looping over a copy keeps the iteration valid.
    const auto sockets = m_sockets;
    m_sockets.clear();
    for (const QPointer<QTcpSocket>& socket : sockets) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
    m_buffers.clear();
}

void ClockSimulator::setAnswer(const QByteArray& methodAndPath, const Answer& answer)
{
    m_answers.insert(methodAndPath, answer);
}

void ClockSimulator::setAnswer(const QByteArray& methodAndPath, int status, const QByteArray& body,
                               const QByteArray& contentType)
{
    Answer answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = contentType;
    setAnswer(methodAndPath, answer);
}

void ClockSimulator::setSilent(const QByteArray& methodAndPath)
{
    Answer answer;
    answer.silent = true;
    setAnswer(methodAndPath, answer);
}

void ClockSimulator::serveLiveTime()
{
    // The time is taken once, here: every later request gets this same number until the method is
    // called again.
    setAnswer("GET /liveTime", 200, QByteArray::number(QDateTime::currentMSecsSinceEpoch()), "text/plain");
}

void ClockSimulator::serveDeskClockContent(const QString& sn, const QString& appVer, const QString& mcuVer)
{
    // The values go into the JSON unescaped, so they must hold no quotes or backslashes. The arg()
    // overload with several strings replaces all places in one pass, so a "%1" inside a value is
    // left alone.
    setAnswer("GET /getBase", 200,
              QStringLiteral(R"({"devSn":"%1","mac":"AA:BB:CC:DD:EE:FF","ip":"%2","appVer":"%3","mcuVer":"%4"})")
                  .arg(sn, host(), appVer, mcuVer)
                  .toUtf8());
    setAnswer("GET /getConfig", 200, R"({"volume":4,"brightness":{"level":"mid","low":20,"mid":60,"high":100}})");
    setAnswer("GET /getSocial", 200,
              R"({"socialInfos":{"bilibili":{"uid":"b-1","enable":true},"youtube":{"uid":"y-1","enable":false}},)"
              R"("socialOrder":[1,4]})");
    setAnswer("GET /getCalendar", 200, R"({"calendarInfos":{}})");
    setAnswer("GET /getToolsConfig", 200, R"({"toolsInfos":{}})");
    setAnswer("GET /getMqttConfig", 200, R"({"isMqtt":false})");
    setAnswer("GET /getDiyImages", 200, R"({"images":[],"imageOrder":[],"enable":false})");
    for (const char* path : {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setMqttConfig",
                             "POST /setConfig", "POST /switchApp", "POST /setDiyImages"})
        setAnswer(path, 200, R"({"code":200})");
    // A push to /setSocial changes what /getSocial answers; this method sets up no such link for
    // the other POST paths, which just get their code 200.
    linkPushToRead("/setSocial", "/getSocial");
    serveLiveTime();
}

void ClockSimulator::serveCloudCheck(const QByteArray& json, int status)
{
    setAnswer("GET /tikora/firmware/checkUpdate", status, json);
}

// Splits the key at its first space: "GET /getBase" gives the method "GET" and the path
// "/getBase". Requests match whatever their query was, and come back in order of arrival.
QList<ClockSimulator::Request> ClockSimulator::requests(const QByteArray& methodAndPath) const
{
    const int space = methodAndPath.indexOf(' ');
    const QByteArray method = methodAndPath.left(space);
    const QString path = QString::fromUtf8(methodAndPath.mid(space + 1));
    QList<Request> matching;
    for (const Request& request : m_requests) {
        if (request.method == method && request.path == path)
            matching.append(request);
    }
    return matching;
}

bool ClockSimulator::broadcast(const QByteArray& datagram, quint16 port) const
{
    return broadcastFrom(m_address.isNull() ? QHostAddress(QHostAddress::LocalHost) : m_address, datagram, port);
}

bool ClockSimulator::broadcastFrom(const QHostAddress& from, const QByteArray& datagram, quint16 port)
{
    QUdpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    if (!socket.bind(from, 0)) {
        qWarning() << "ClockSimulator: cannot bind" << from.toString() << socket.errorString();
        return false;
    }
    const qint64 written = socket.writeDatagram(datagram, QHostAddress(QStringLiteral("127.255.255.255")), port);
    if (written != datagram.size())
        qWarning() << "ClockSimulator: broadcast failed" << socket.errorString();
    return written == datagram.size();
}

// Takes a port the system has just found free and releases it, so that a connection to it meets no
// listener. Returns 0 when the address cannot be listened on.
quint16 ClockSimulator::closedPort(const QHostAddress& address)
{
    QTcpServer probe;
    if (!probe.listen(address, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void ClockSimulator::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_sockets.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_sockets.removeAll(socket);
            // Deletion waits for the event loop because the socket is still emitting its signal.
            socket->deleteLater();
        });
    }
}

void ClockSimulator::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // A connection may carry several requests one after the other; answer each complete one.
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting at '\n' leaves a '\r' on each line, which the trimming below removes.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        const QUrl target(QString::fromUtf8(requestLine.value(1)));
        request.path = target.path();
        request.query = target.query();
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        // A request without the header gives 0 and is complete at its blank line. With headerEnd
        // 50 and a length of 10, the buffer must hold 64 bytes.
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;  // the body is still arriving
        request.body = buffer.mid(headerEnd + 4, length);
        // What remains is the start of the next request, if one has already come in.
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);
        emit requestReceived(request);
        answer(socket, request);
    }
}

void ClockSimulator::answer(QTcpSocket* socket, const Request& request)
{
    const Answer answer = m_answers.value(request.method + ' ' + request.path.toUtf8(), m_defaultAnswer);
    // The client is left waiting on an open connection; the request has been recorded all the
    // same.
    if (m_allSilent || answer.silent)
        return;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty())
        reply += "Content-Type: " + answer.contentType + "\r\n";
    reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    // A cut answer still announces its full length: for a body of 9 bytes the header says 9, 4 are
    // sent, and the connection closes early.
    reply += answer.cut ? answer.body.left(answer.body.size() / 2) : answer.body;
    socket->write(reply);
    // Closes once the reply waiting in the socket has been written.
    socket->disconnectFromHost();
    const auto link = m_pushLinks.constFind("POST " + request.path.toUtf8());
    if (link != m_pushLinks.cend() && answer.status == 200)
        mergePush(request.body, *link);
}

namespace {

// Merges objects key by key at every depth and replaces anything else whole. {"a":{"x":1,"y":2}}
// with {"a":{"y":3}} pushed gives {"a":{"x":1,"y":3}}, but a pushed array takes the place of the
// old one.
QJsonObject merged(QJsonObject target, const QJsonObject& pushed)
{
    for (auto it = pushed.begin(); it != pushed.end(); ++it) {
        if (it.value().isObject() && target.value(it.key()).isObject())
            target.insert(it.key(), merged(target.value(it.key()).toObject(), it.value().toObject()));
        else
            target.insert(it.key(), it.value());
    }
    return target;
}

} // namespace

void ClockSimulator::linkPushToRead(const QByteArray& postPath, const QByteArray& getPath,
                                    const QHash<QString, QString>& renamedKeys)
{
    m_pushLinks.insert("POST " + postPath, PushLink{getPath, renamedKeys});
}

void ClockSimulator::mergePush(const QByteArray& body, const PushLink& link)
{
    // A body that is not a JSON object yields an empty one, which merges nothing.
    QJsonObject pushed = QJsonDocument::fromJson(body).object();
    // Renames top-level keys before the merge, for a device that reads a value back under another
    // name than it was pushed with.
    for (auto it = link.renamedKeys.cbegin(); it != link.renamedKeys.cend(); ++it) {
        if (pushed.contains(it.key()))
            pushed.insert(it.value(), pushed.take(it.key()));
    }
    Answer& read = m_answers["GET " + link.getPath];
    read.body = QJsonDocument(merged(QJsonDocument::fromJson(read.body).object(), pushed)).toJson(QJsonDocument::Compact);
}
