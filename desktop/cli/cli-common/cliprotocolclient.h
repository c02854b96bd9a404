#pragma once

#include "cliprotocoltypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QLocalSocket;

// Blocking client of the command-line protocol: one connection per exchange, one frame out, one
// reply frame back. Every operation is static and may run on any thread; the application calls
// them only from job threads.
class CliProtocolClient
{
public:
    CliProtocolClient() = delete;

    static QString singletonServerName() { return QStringLiteral("tstudio_cli_singleton"); }
    static int defaultTimeoutMs() { return 5000; }
    static int startupTimeoutMs() { return 900; }

    static QByteArray buildFrame(const QJsonObject& message);
    // The whole read of one reply takes at most this many time-outs.
    static constexpr int kTotalWaitFactor = 4;

    // Reads one reply frame. Each wait for more bytes gets the full timeoutMs; the whole read
    // ends after kTotalWaitFactor time-outs however the bytes trickle in. A header above the
    // frame limit fails at once.
    static bool readResponse(QLocalSocket* socket, QJsonObject& out, int timeoutMs);

    // serverName is a local-socket name resolved in the suite's socket folder (or a full path).
    static bool sendMessageToServer(const QString& serverName, const QJsonObject& message, int timeoutMs,
                                    QJsonObject* reply);

    // Sends a protocol message to the singleton and parses its reply as a response.
    static bool sendRequest(const QJsonObject& message, CliProtocol::CliResponse* response, QString* error,
                            int timeoutMs);
    static bool sendAiActionRequest(const CliProtocol::AiActionRequest& request, CliProtocol::CliResponse* response,
                                    QString* error, int timeoutMs);
    static bool sendAiProjectsRequest(const CliProtocol::AiProjectsRequest& request,
                                      CliProtocol::CliResponse* response, QString* error, int timeoutMs);
    static bool sendAiSessionsRequest(const CliProtocol::AiSessionsRequest& request,
                                      CliProtocol::CliResponse* response, QString* error, int timeoutMs);
    static bool sendAiHooksStatusRequest(const CliProtocol::AiHooksStatusRequest& request,
                                         CliProtocol::CliResponse* response, QString* error, int timeoutMs);

    // Starts the relay server when it cannot be reached. The action itself goes out once: only a
    // refused connection leads to a start and further tries, never a sent request whose reply
    // was late or malformed.
    static bool sendAiActionRequestEnsuringServer(const QString& executablePath,
                                                  const CliProtocol::AiActionRequest& request,
                                                  CliProtocol::CliResponse* response, QString* error, int timeoutMs);

    static bool startDetachedSingleton(const QString& executablePath, const QString& workingDirectory);

private:
    enum class Delivery { NotConnected, Sent };
    static bool exchange(const QString& serverName, const QJsonObject& message, int timeoutMs, QJsonObject* reply,
                         Delivery* delivery);
    static bool sendProtocolRequest(const QJsonObject& message, CliProtocol::CliResponse* response, QString* error,
                                    int timeoutMs, Delivery* delivery = nullptr);
};
