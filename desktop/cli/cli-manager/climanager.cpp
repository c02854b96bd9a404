#include "climanager.h"

#include <QLocalServer>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcCliManager, "tavelo.cli.manager")

CliManager::CliManager(QObject *parent) : QObject(parent), m_server(new QLocalServer(this)) {}

CliManager::~CliManager()
{
    stopServer();
    for (const QPointer<QThread> &thread : std::as_const(m_workers)) {
        if (!thread)
            continue;
        thread->disconnect(this);
        thread->requestInterruption();
        thread->quit();
        if (thread->isRunning() && !thread->wait(kWorkerShutdownWaitMs)) {
            qCWarning(lcCliManager) << "CliManager worker thread did not finish during shutdown";
            connect(thread, &QThread::finished, thread, &QObject::deleteLater);
            thread->setParent(nullptr);
        }
    }
}

void CliManager::stopServer()
{
    if (m_server && m_server->isListening())
        m_server->close();
}

bool CliManager::isServerListening() const
{
    return m_server && m_server->isListening();
}

void CliManager::adoptWorker(QThread *thread)
{
    m_workers.append(thread);
}
