#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A desk clock on loopback: an HTTP/1.1 server on 127.0.0.N that answers as scripted per
// "METHOD path" and records every request it receives. Several simulators can run at once, each
// on its own 127.0.0.N, so tests can put clocks on the well-known port 80 side by side.
// It also sends the clock's UDP broadcasts from its own address.
class ClockSimulator : public QObject
{
    Q_OBJECT
public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        bool silent = false;  // accept the request and never answer (a hanging clock)
        bool cut = false;     // announce the whole body, send half of it and hang up
    };

    struct Request
    {
        QByteArray method;
        QString path;  // without the query
        QString query;
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;

        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    explicit ClockSimulator(QObject* parent = nullptr);
    ~ClockSimulator() override;

    // Listens on address:port; port 0 picks a free one. False (with a warning) when the bind fails.
    bool listen(const QHostAddress& address = QHostAddress(QStringLiteral("127.0.0.2")), quint16 port = 80);
    // Stops listening and drops every open connection: the port is closed from now on.
    void close();
    bool isListening() const { return m_server.isListening(); }
    QHostAddress address() const { return m_address; }
    QString host() const { return m_address.toString(); }
    quint16 port() const { return m_port; }

    // The answer to "METHOD path", e.g. "POST /keyEvent". Unscripted requests get the default
    // answer, a 404 unless set otherwise.
    void setAnswer(const QByteArray& methodAndPath, const Answer& answer);
    void setAnswer(const QByteArray& methodAndPath, int status, const QByteArray& body,
                   const QByteArray& contentType = "application/json");
    void setSilent(const QByteArray& methodAndPath);
    // Answers the liveness probe "GET /liveTime" as a clock does: 200 and its time in ms.
    void serveLiveTime();
    // Answers the cloud's firmware check "GET /tikora/firmware/checkUpdate" with json.
    void serveCloudCheck(const QByteArray& json, int status = 200);
    // Answers the content API of a registered desk clock "sn" (base information with firmware
    // versions, settings, social, calendar, tools, MQTT, no DIY pictures) and takes every push
    // with {"code":200}; a pushed social configuration is read back by a later /getSocial.
    void serveDeskClockContent(const QString& sn, const QString& appVer = QStringLiteral("V2.1.0"),
                               const QString& mcuVer = QStringLiteral("V1.0.8"));
    void setDefaultAnswer(const Answer& answer) { m_defaultAnswer = answer; }
    // Every request is left unanswered while set (a clock that stopped responding).
    void setAllSilent(bool silent) { m_allSilent = silent; }

    // Stateful mode: a POST to postPath that is answered with 200 merges its JSON body (object
    // members, recursively; a member under another key name with renamedKeys) into the JSON
    // answer of getPath, so that a later read returns what was pushed.
    void linkPushToRead(const QByteArray& postPath, const QByteArray& getPath,
                        const QHash<QString, QString>& renamedKeys = {});

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QByteArray& methodAndPath) const;
    int count(const QByteArray& methodAndPath) const { return requests(methodAndPath).size(); }
    void clearRequests() { m_requests.clear(); }

    // Sends one datagram from this clock's address (bound to port 0) to the loopback broadcast
    // address, as a clock announces itself. Works whether or not the HTTP side listens.
    bool broadcast(const QByteArray& datagram, quint16 port = 55555) const;
    static bool broadcastFrom(const QHostAddress& from, const QByteArray& datagram, quint16 port = 55555);

    // A port on address that nobody listens on: connecting to it is refused.
    static quint16 closedPort(const QHostAddress& address = QHostAddress::LocalHost);

signals:
    void requestReceived(const ClockSimulator::Request& request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);
    struct PushLink;
    void mergePush(const QByteArray& body, const PushLink& link);

    QTcpServer m_server;
    QHostAddress m_address;
    quint16 m_port = 0;
    QHash<QByteArray, Answer> m_answers;
    Answer m_defaultAnswer;
    bool m_allSilent = false;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_sockets;
    struct PushLink
    {
        QByteArray getPath;
        QHash<QString, QString> renamedKeys;
    };
    QHash<QByteArray, PushLink> m_pushLinks;
};

Q_DECLARE_METATYPE(ClockSimulator::Request)
