#pragma once

#include "obsactionregistry.h"

#include <QAtomicInt>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class IpcServerWrapper;

// The module's command dispatcher: owns the local-socket server, runs the handler of each
// message's action id on OBS's UI thread and sends the result back, and pushes state changes.
class ActionManager : public QObject
{
    Q_OBJECT

public:
    static ActionManager &instance();
    ~ActionManager() override;

    void initializeActionMap();
    void sendMessage(const QJsonObject &object);
    void sendMessage(const QString &text);
    // Pushes the current state of one action. Callable from any thread: the handler and its OBS
    // calls always run on the dispatcher's (UI) thread.
    void obsStateChanged(const QString &actionId, int msgtype);
    void clearChapterNumber();

    // From OBS's exit on, state changes are no longer pushed and sources no longer tracked: OBS
    // tears its sources down then, and the media progress timer stops.
    void stopPushes();
    bool isStopped() const { return m_stopped.loadAcquire() != 0; }
    // Stops pushes and the server, and joins the server's thread. For module unload: the thread
    // must not outlive the module's code.
    void shutdown();

public slots:
    void onRecieveMessage(const QString &text);

signals:
    void updateInfo(const QString &version);
    void connectedState(bool connected);

private:
    ActionManager();

    std::unique_ptr<IpcServerWrapper> m_server;
    QMap<QString, ActionHandler> m_actions;
    QAtomicInt m_stopped = 0;
};
