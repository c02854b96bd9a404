#include "ipcclientwrapper.h"

#include "ipcclient.h"
#include "localsocketname.h"

#include <QMetaMethod>
#include <QPointer>
#include <QThread>

IpcClientWrapper::IpcClientWrapper(QObject *parent) : QObject(parent)
{
    connect(this, &IpcClientWrapper::forwardConnected, this, &IpcClientWrapper::connected);
    connect(this, &IpcClientWrapper::forwardDisconnected, this, &IpcClientWrapper::disconnected);
    connect(this, &IpcClientWrapper::forwardMessageReceived, this, &IpcClientWrapper::messageReceived);
    connect(this, &IpcClientWrapper::forwardErrorOccurred, this, &IpcClientWrapper::errorOccurred);
}

IpcClientWrapper::~IpcClientWrapper() { disconnectFromServer(); }

void IpcClientWrapper::connectToServer(const QString &name)
{
    if (m_thread)
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("ObsLink"));
    m_client = new IpcClient();
    m_client->moveToThread(m_thread);
    const QString path = LocalSocketName::path(name);
    QPointer<IpcClient> client = m_client;
    connect(m_thread, &QThread::started, this, [client, path] {
        if (client)
            QMetaObject::invokeMethod(client, [client, path] { client->connectToServer(path); }, Qt::QueuedConnection);
    });
    connect(m_client, &IpcClient::connected, this, &IpcClientWrapper::forwardConnected);
    connect(m_client, &IpcClient::disconnected, this, &IpcClientWrapper::forwardDisconnected);
    connect(m_client, &IpcClient::messageReceived, this, &IpcClientWrapper::forwardMessageReceived);
    // While the server is away every retry fails with an error; it wakes the owner's thread
    // only when someone there listens for errors.
    connect(
        m_client, &IpcClient::errorOccurred, m_client,
        [this](const QString &text) {
            if (isSignalConnected(QMetaMethod::fromSignal(&IpcClientWrapper::errorOccurred)))
                emit forwardErrorOccurred(text);
        },
        Qt::DirectConnection);
    m_thread->start(QThread::InheritPriority);
}

void IpcClientWrapper::disconnectFromServer()
{
    if (!m_thread)
        return;
    IpcClient *client = m_client;
    // The socket closes in the worker before its loop ends, so the module sees its client go
    // now and not when this process exits; the client object also goes in its own thread.
    if (m_thread->isRunning()) {
        QMetaObject::invokeMethod(
            client,
            [client] {
                client->disconnectFromServer();
                delete client;
            },
            Qt::BlockingQueuedConnection);
    } else {
        delete client;
    }
    m_thread->quit();
    m_thread->wait();
    m_client = nullptr;
    // Late events of the gone client must not reach the owner.
    m_thread->deleteLater();
    m_thread = nullptr;
}

void IpcClientWrapper::sendMessage(const QString &text)
{
    if (!m_client)
        return;
    IpcClient *client = m_client;
    QMetaObject::invokeMethod(client, [client, text] { client->sendMessage(text); }, Qt::QueuedConnection);
}

bool IpcClientWrapper::isConnected() const { return m_client && m_client->isConnected(); }
