#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QTimer>

#include "locallistener.h"

#include <functional>
#include <memory>

class QCoreApplication;
class QLocalSocket;

// The per-user relay between agent hooks and the desktop application: it acknowledges hook
// events at once and forwards them in order, and answers the application's requests. Nothing it
// does waits on the event-loop thread: checks and actions run as child processes and forwards
// as asynchronous sockets, so a hook is always acknowledged within its time-out. An event it
// acknowledged always reaches the application's socket before the relay ends.
class CliHookSingletonServer
{
public:
    CliHookSingletonServer(int idleTimeoutMs, const QString& serverName, const QString& lockFilePath,
                           std::function<void()> onIdleExit);
    ~CliHookSingletonServer();
    CliHookSingletonServer(const CliHookSingletonServer&) = delete;
    CliHookSingletonServer& operator=(const CliHookSingletonServer&) = delete;

    static int defaultIdleTimeoutMs() { return 300000; }
    // Clients served at once; more are turned away so that descriptors never run out.
    static constexpr int kMaxConnections = 64;
    // Hook checks and agent actions run as child processes; more at once are refused.
    static constexpr int kMaxChildJobs = 4;
    // Acknowledged events waiting to reach the application; more are refused, not acked.
    static constexpr int kMaxQueuedForwards = 256;
    // Bytes of unfinished frames held across all clients.
    static constexpr qint64 kMaxBufferedBytes = 32ll * 1024 * 1024;
    static constexpr int kDefaultConnectionIdleMs = 10000;
    static QString defaultLockFilePath();

    bool start();
    // A client that sends no complete frame for this long, and waits for no answer, is closed.
    void setConnectionIdleTimeout(int ms) { m_connectionIdleMs = qMax(1, ms); }
    bool isListening() const { return localServer.isListening(); }
    void markActivity();
    static int run(QCoreApplication& app);

    // Answers one request envelope through reply, at once or when its work is done; reply runs
    // on the event-loop thread and never after context is gone.
    static void handleRequestMessage(const QJsonObject& message, QObject* context,
                                     std::function<void(const QJsonObject&)> reply);

    // Client side, used by hook runs.
    static bool sendHookMessage(const QJsonObject& message);
    static bool forwardHookMessageToApplication(const QJsonObject& message);
    static bool currentSingletonServerAvailable(const QString& expectedExecutablePath);
    static bool sameExecutablePath(const QString& first, const QString& second);
    static void stopSingletonServer();

private:
    void onNewConnection(QLocalSocket* socket);
    void onReadyRead(QLocalSocket* socket);
    void processMessage(QLocalSocket* socket, const QByteArray& payload);
    void reply(QLocalSocket* socket, const QJsonObject& message);
    void enqueueForward(const QJsonObject& message);
    void forwardNext();
    void dropConnection(QLocalSocket* socket, bool letReplyOut = false);
    void touchConnection(QLocalSocket* socket);
    void beginStop();
    void finishStopIfDrained();
    void handleIdleTimeout();
    // Runs the exit callback when one is set, else quits the application.
    void requestExit();

    LocalListener localServer;
    QLockFile lockFile;
    QHash<QLocalSocket*, QByteArray> socketBuffers;
    QTimer idleTimer;
    int idleTimeoutMs;
    QString serverName;
    std::function<void()> onIdleExit;
    // Work still running on behalf of a client keeps the relay from idling out.
    int m_pendingJobs = 0;
    QList<QJsonObject> m_forwardQueue;
    bool m_forwarding = false;
    int m_childJobs = 0;
    // Answers a client still waits for; its idle clock is stopped meanwhile.
    QHash<QLocalSocket*, int> m_awaitedReplies;
    QHash<QLocalSocket*, QTimer*> m_idleTimers;
    int m_connectionIdleMs = kDefaultConnectionIdleMs;
    // Asked to stop: nothing new is taken, and the loop ends once the queued forwards are out.
    bool m_stopping = false;
};
