#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QLocalServer;
class QThread;

// Manager of the command-line bridge: owns the local-socket server (not listening until the
// bridge is first used) and the worker threads of command-line jobs.
class CliManager : public QObject
{
    Q_OBJECT
public:
    explicit CliManager(QObject *parent = nullptr);
    ~CliManager() override;

    void stopServer();
    bool isServerListening() const;

    // Hands a worker thread to the manager so that shutdown waits for it.
    void adoptWorker(QThread *thread);

    static constexpr int kWorkerShutdownWaitMs = 65000;

private:
    QLocalServer *m_server = nullptr;
    QList<QPointer<QThread>> m_workers;
};
