#pragma once

#include <QJsonObject>
#include <QLocalSocket>
#include <QString>

// The companion's end of the local-socket link. Frames, the frame limit and the blocking read
// are the protocol library's (CliProtocolClient); this class names the two servers the
// companion talks to and fixes its time-outs.
class CliIpcClient
{
public:
    static QString applicationServerName() { return QStringLiteral("tavelostudio_cli"); }
    static QString singletonServerName();
    static int defaultTimeoutMs() { return 5000; }
    static int hookTimeoutMs() { return 500; }
    static int singletonStartTimeoutMs() { return 900; }

    static QByteArray buildFrame(const QJsonObject& message);
    static bool readResponse(QLocalSocket* socket, QJsonObject& out, int timeoutMs);
    static bool sendMessageToServer(const QString& serverName, const QJsonObject& message, int timeoutMs,
                                    QJsonObject* response = nullptr);

    // Whether the desktop application runs for this user, whatever its command-line server does:
    // it answers on its single-instance channel from start to end.
    static bool applicationRunning(int timeoutMs = hookTimeoutMs());

    // Fails, too, when the server runs as another user.
    bool connectToServer(const QString& serverName, int timeoutMs);
    void writeMessage(const QJsonObject& message);
    bool readResponse(QJsonObject& out, int timeoutMs);
    void disconnectFromServer();

private:
    QLocalSocket m_socket;
};
