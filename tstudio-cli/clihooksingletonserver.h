#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QCoreApplication;
class QLocalSocket;

// The per-user relay between agent hooks and the desktop application: it acknowledges hook
// events at once and forwards them in order, and answers the application's requests. Nothing it
// does waits on the event-loop thread: checks and actions run as child processes and forwards
// as asynchronous sockets, so a hook is always acknowledged within its time-out.
class CliHookSingletonServer
{
public:
    CliHookSingletonServer(int idleTimeoutMs, const QString& serverName, const QString& lockFilePath,
                           std::function<void()> onIdleExit);
    ~CliHookSingletonServer();
    CliHookSingletonServer(const CliHookSingletonServer&) = delete;
    CliHookSingletonServer& operator=(const CliHookSingletonServer&) = delete;

    static int defaultIdleTimeoutMs() { return 300000; }
    static QString defaultLockFilePath();

    bool start();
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
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void processMessage(QLocalSocket* socket, const QByteArray& payload);
    void reply(QLocalSocket* socket, const QJsonObject& message);
    void enqueueForward(const QJsonObject& message);
    void forwardNext();
    void handleIdleTimeout();
    void requestIdleExit();

    QLocalServer localServer;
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
};
