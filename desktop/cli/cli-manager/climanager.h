#pragma once

#include "cliprotocoltypes.h"
#include "cliserver.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>

#include <functional>

class QThread;

// Time limits of one companion run; tests shorten them.
struct CliProcessLimits
{
    int startMs = 30000;
    int finishMs = 60000;
    int killWaitMs = 3000;
};

// Runs the companion as a child in a session of its own and kills its whole process group when
// the run ends, so nothing it started outlives it. True only for a normal exit with code 0.
bool runCliProcess(const QString& program, const QStringList& arguments, QString* stdoutText, QString* stderrText,
                   int* exitCode, const CliProcessLimits& limits = CliProcessLimits());
// Sends SIGKILL to the process group of every companion run still going; returns how many.
int killRunningCliProcesses();
void logCliProcessFailure(const QString& reason, const QString& program, const QStringList& arguments,
                          const QString& workingDirectory, const QString& error, int exitCode, int exitStatus,
                          const QString& stdoutText, const QString& stderrText);
QString trimmedProcessText(const QString& text);
QString resolvedCliExecutablePath(const QString& configuredPath);
QString cliHookWrapperPath(const QString& executablePath);
QStringList normalizedAgentIds(const QStringList& agentIds);
QString processStatusErrorText(const QString& stderrText, const QString& stdoutText, int exitCode);

// The application's one object for the command-line bridge: owns the server and its handlers,
// turns hook events into signals, and runs every blocking conversation with the companion on a
// thread of its own, handing results back on the GUI thread.
class CliManager : public QObject
{
    Q_OBJECT
public:
    using AiActionSender = std::function<bool(const QString& executablePath, const CliProtocol::AiActionRequest&,
                                              CliProtocol::CliResponse*, QString*)>;
    using CliRequestSender = std::function<bool(const QJsonObject&, CliProtocol::CliResponse*, QString*)>;
    using ProcessRunner = std::function<bool(const QString& program, const QStringList& arguments, QString* stdoutText,
                                             QString* stderrText, int* exitCode)>;
    using InstallCallback =
        std::function<void(bool success, const QString& stdoutText, const QString& stderrText, int exitCode)>;
    using UninstallCallback = std::function<void(const CliProtocol::CliResponse&)>;

    explicit CliManager(QObject* parent = nullptr);
    ~CliManager() override;

    static constexpr int kWorkerShutdownWaitMs = 65000;

    bool startServer(const QString& serverName);
    void stopServer();
    bool isServerListening() const { return m_server.isListening(); }
    CliServer* server() { return &m_server; }
    void registerDefaultHandlers();

    void setCliExecutablePath(const QString& path) { m_cliExecutablePath = path; }
    QString cliExecutablePath() const { return m_cliExecutablePath; }
    void setAiHookPathEntries(const QStringList& entries);
    QStringList aiHookPathEntries() const { return m_aiHookPathEntries; }
    void setAiActionSender(AiActionSender sender) { m_aiActionSender = std::move(sender); }
    void setCliRequestSender(CliRequestSender sender) { m_cliRequestSender = std::move(sender); }
    void setAiHooksInstallSender(ProcessRunner runner) { m_aiHooksInstallSender = std::move(runner); }

    void runAsync(std::function<void()> job);
    void runAiHooksOperation(std::function<void()> operation);
    // Kills the companion runs still going, then waits for the job threads under one deadline.
    void waitForAsyncWorkers();

    // Hook installation and removal, one at a time.
    void requestAiHooksInstall(const QStringList& agentIds, const QString& requestId, InstallCallback callback);
    void requestAiHooksInstall(const QStringList& agentIds, InstallCallback callback);
    void requestAiHooksInstall(const QString& agentId, InstallCallback callback);
    bool ensureAiHooksInstalled(InstallCallback callback);
    void requestAiHooksUninstall(const QStringList& agentIds, const QString& requestId, UninstallCallback callback);
    void requestAiHooksUninstall(const QStringList& agentIds, UninstallCallback callback);
    void requestAiHooksUninstall(const QString& agentId, UninstallCallback callback);
    void requestAiHooksUninstall(const QString& agentId, const QString& requestId, UninstallCallback callback);
    // Checks the companion's removal report agent by agent.
    static CliProtocol::CliResponse makeHooksUninstallResponse(const QString& requestId, bool runResult,
                                                               const QString& stdoutText, const QString& stderrText,
                                                               int exitCode, const QStringList& agentIds);

    // Catalogue, hook-status and agent-action requests.
    void requestAiProjects(const QString& agentId, const QString& home, const QString& requestId);
    void requestRecentAiProjects(const QString& agentId, int limit, const QString& home, const QString& requestId);
    void requestAiSessions(const QString& agentId, const QString& projectId, const QString& home,
                           const QString& requestId);
    void requestRecentAiSessions(const QString& agentId, int limit, const QString& home, const QString& requestId);
    void requestAiHooksStatus(const QString& agentId, const QString& requestId);
    void requestAiHooksStatus(const QStringList& agentIds, const QString& requestId);
    void sendAiAction(CliProtocol::AiActionRequest request);

signals:
    void aiHooksUninstallFinished(const QString& requestId, const CliProtocol::CliResponse& response);
    void aiAgentStatePushed(const CliProtocol::HookFiredEvent& event);
    void cliEventReceived(const QString& action, const QJsonObject& payload);
    void aiProjectsFinished(const QString& requestId, const CliProtocol::CliResponse& response);
    void aiSessionsFinished(const QString& requestId, const CliProtocol::CliResponse& response);
    void aiHooksStatusFinished(const QString& requestId, const CliProtocol::AiHooksStatusResult& status,
                               const CliProtocol::CliResponse& response);
    void aiActionFinished(const QString& requestId, const CliProtocol::CliResponse& response);
    void aiActionFailed(const QString& requestId, const QString& error);
    void aiHooksInstallFinished(bool success, const QString& stdoutText, const QString& stderrText, int exitCode,
                                const QString& requestId);

private:
    // Runs f on the GUI thread while the manager still exists; dropped otherwise.
    static void deliver(const QPointer<CliManager>& guard, std::function<void(CliManager*)> f);
    void requestCatalog(bool sessions, const QString& agentId, const QString& projectId, const QString& home,
                        int limit, const QString& requestId);

    CliServer m_server;
    QString m_cliExecutablePath;
    QStringList m_aiHookPathEntries;
    AiActionSender m_aiActionSender;
    CliRequestSender m_cliRequestSender;
    ProcessRunner m_aiHooksInstallSender;
    QList<QThread*> m_asyncWorkers;
    QMutex m_asyncWorkersMutex;
    bool m_defaultHandlersRegistered = false;
    bool m_aiHooksOperationRunning = false;
    QQueue<std::function<void()>> m_pendingAiHooksOperations;
    int m_shutdownWaitMs = kWorkerShutdownWaitMs;
};
