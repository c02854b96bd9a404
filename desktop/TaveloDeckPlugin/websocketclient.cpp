/*
 * Keeps a WebSocket link to a local server alive by moving through the phases idle, connecting,
 * connected and retry pending. open() starts an attempt, and a missing endpoint, an error or a
 * close arms a single-shot timer that calls open() again. Listeners are told of a connection and
 * of its loss, while failed attempts are only logged. Destruction sets the stopped phase, after
 * which no retry is scheduled.
 */
#include "websocketclient.h"

#include <QDebug>
#include <QHostAddress>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

WebSocketClient::WebSocketClient(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_socket(std::make_unique<QWebSocket>(QString(), QWebSocketProtocol::Version13))
    , m_retryTimer(std::make_unique<QTimer>())
    , m_serverName(serverName)
{
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(2000);
    connect(m_retryTimer.get(), &QTimer::timeout, this, &WebSocketClient::open);
    connect(m_socket.get(), &QWebSocket::connected, this, &WebSocketClient::onSocketConnected);
    connect(m_socket.get(), &QWebSocket::disconnected, this, &WebSocketClient::onSocketDisconnected);
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &WebSocketClient::receiveMessage);
    connect(m_socket.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &WebSocketClient::onSocketError);
}

WebSocketClient::~WebSocketClient()
{
    // Must be set before abort(), which can emit disconnected and so reach onSocketDisconnected();
    // without the flag that would arm a new retry during destruction.
    m_stopping = true;
    m_phase = Stopped;
    stopRetryTimer();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_socket->disconnect(this);
    m_retryTimer.reset();
    m_socket.reset();
}

void WebSocketClient::open()
{
    // An attempt under way or a live connection is left alone, so repeated calls do no harm. The
    // retry timer arrives here in the RetryPending phase.
    if (m_stopping || m_serverName.isEmpty() || (m_phase != Idle && m_phase != RetryPending))
        return;
    startConnection();
}

void WebSocketClient::stopRetryTimer()
{
    if (m_retryTimer && m_retryTimer->isActive())
        m_retryTimer->stop();
}

void WebSocketClient::sendMessage(const QString& text) const
{
    if (m_connected)
        m_socket->sendTextMessage(text);
}

bool WebSocketClient::loadEndpoint(QString& address, quint16& port) const
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelo"), m_serverName);
    store.beginGroup(QStringLiteral("server"));
    address = store.value(QStringLiteral("address")).toString();
    // Kept as a wider number until the range check, since narrowing first would turn 65537 into
    // the valid-looking port 1.
    const uint number = store.value(QStringLiteral("port")).toUInt();
    store.endGroup();
    if (address.isEmpty() || number < 1 || number > 65535)
        return false;
    // The companion runs on this computer: anything but a loopback address in its store is not
    // its server, and the plug-in must not talk to another machine on its behalf.
    const QHostAddress host(address);
    // QHostAddress parses numeric addresses only, so a name such as "localhost" gives a null
    // address and is refused as well.
    if (host.isNull() || !host.isLoopback()) {
        qWarning().noquote() << m_serverName << "endpoint is not a loopback address:" << address;
        return false;
    }
    port = quint16(number);
    return true;
}

void WebSocketClient::startConnection()
{
    QString address;
    quint16 port = 0;
    if (!loadEndpoint(address, port)) {
        // An absent endpoint counts as a failed attempt, so a server that publishes its address
        // later is still found.
        scheduleRetry(QStringLiteral("endpoint unavailable"));
        return;
    }
    stopRetryTimer();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    // Set after the abort, because the disconnected handler may run inside it and change the phase
    // to RetryPending.
    m_phase = Connecting;
    qInfo() << m_serverName << "connecting to" << address << port;
    // The setters bracket an IPv6 host ("::1") as a URL needs it.
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(address);
    url.setPort(port);
    m_socket->open(url);
}

void WebSocketClient::scheduleRetry(const QString& reason)
{
    if (m_stopping)
        return;
    m_phase = RetryPending;
    // One failure can be reported both as an error and as a disconnect. The second report leaves
    // the running timer alone, so the next attempt comes 2000 ms after the first report.
    if (m_retryTimer->isActive())
        return;
    qInfo() << m_serverName << "retrying in 2000 ms:" << reason;
    m_retryTimer->start();
}

void WebSocketClient::onSocketConnected()
{
    // State is updated before connected() is emitted, so a listener can call sendMessage()
    // directly from its slot.
    m_connected = true;
    m_phase = Connected;
    stopRetryTimer();
    // Forgetting the last error lets the same one be logged again if it ends this connection.
    m_lastError.clear();
    emit connected();
    qInfo() << m_serverName << "WebSocket connected";
}

void WebSocketClient::dropConnection()
{
    // The flag is read and cleared before the signal goes out, so when an error is followed by a
    // disconnect the second call finds it false and emits nothing.
    const bool wasConnected = m_connected;
    m_connected = false;
    // Whoever follows the connection must hear that it fell, however it fell: a dying companion
    // often reports an error before (or instead of) a clean close.
    if (wasConnected)
        emit disconnected();
}

void WebSocketClient::onSocketDisconnected()
{
    dropConnection();
    if (!m_stopping)
        scheduleRetry(QStringLiteral("disconnected"));
}

void WebSocketClient::onSocketError(QAbstractSocket::SocketError error)
{
    const QString text = QStringLiteral("WebSocket error %1").arg(int(error));
    // While the server is down, every retry tends to fail alike, so an error is logged only when
    // it differs from the previous one. A refused connection, for instance, gives "WebSocket error
    // 0" once instead of every two seconds.
    if (text != m_lastError) {
        m_lastError = text;
        qWarning() << m_serverName << text;
    }
    dropConnection();
    if (!m_stopping)
        scheduleRetry(QStringLiteral("socket error"));
}
