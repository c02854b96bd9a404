/*
 * Turns JSON text from the socket client into calls of the handlers in m_actions, looked up by
 * uuid, and sends the same object back after the handler has run on it. State changes take a
 * similar path from obsStateChanged, which first moves to this object's thread and builds the
 * object itself. stopPushes ends only the pushes, while shutdown also destroys the server.
 */
#include "actionmanager.h"

#include "data.h"
#include "ipcserverwrapper.h"
#include "localsocketname.h"
#include "obslog.h"

#include <QJsonDocument>
#include <QThread>

#include <util/base.h>

namespace {
const char *const SocketName = "OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}";
}

ActionManager &ActionManager::instance()
{
    static ActionManager manager;
    return manager;
}

ActionManager::ActionManager() : QObject(nullptr)
{
    m_server.reset(new IpcServerWrapper(this));
    connect(m_server.get(), &IpcServerWrapper::messageReceived, this, &ActionManager::onRecieveMessage);
    connect(m_server.get(), &IpcServerWrapper::clientConnected, this, [this] { emit connectedState(true); });
    connect(m_server.get(), &IpcServerWrapper::clientDisconnected, this, [this] { emit connectedState(false); });
    initializeActionMap();
    // Started last, so the signal connections and the action map are in place before a client
    // message can arrive.
    m_server->start(LocalSocketName::path(QString::fromLatin1(SocketName)));
}

ActionManager::~ActionManager()
{
    m_server.reset();
}

void ActionManager::initializeActionMap() { m_actions = ObsActionRegistry::createActionMap(); }

void ActionManager::onRecieveMessage(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QByteArray reason =
            error.error != QJsonParseError::NoError ? error.errorString().toUtf8() : QByteArrayLiteral("not an object");
        obs_log(LOG_WARNING, "invalid IPC JSON: %s", reason.constData());
        return;
    }
    QJsonObject object = document.object();
    // A message with a version key is only passed on as updateInfo and gets no reply, even if it
    // also holds a uuid.
    if (object.contains(QStringLiteral("version"))) {
        obs_log(LOG_INFO, "%s", text.toUtf8().constData());
        emit updateInfo(object.value(QStringLiteral("version")).toString());
        return;
    }
    const QString uuid = object.value(QStringLiteral("uuid")).toString();
    if (uuid.isEmpty()) {
        obs_log(LOG_WARNING, "invalid IPC message: empty uuid");
        return;
    }
    // A missing or non-numeric msgtype reads as 0 and ends in the warning below.
    const int msgtype = object.value(QStringLiteral("msgtype")).toInt();
    if (msgtype == 1) {
        // The reply type is the request type plus ten: 1 goes back as 11, 2 as 12. It is set
        // before the handler runs, so the handler sees the reply type.
        object.insert(QStringLiteral("msgtype"), 11);
    } else if (msgtype == 2) {
        object.insert(QStringLiteral("msgtype"), 12);
    } else {
        obs_log(LOG_WARNING, "invalid IPC message type: %d", msgtype);
        return;
    }
    const auto handler = m_actions.constFind(uuid);
    if (handler == m_actions.constEnd()) {
        obs_log(LOG_WARNING, "unknown OBS action uuid: %s", uuid.toUtf8().constData());
        return;
    }
    (*handler)(object);
    sendMessage(object);
}

void ActionManager::sendMessage(const QJsonObject &object)
{
    sendMessage(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void ActionManager::sendMessage(const QString &text)
{
    // After shutdown there is no server, and the text is dropped.
    if (m_server)
        m_server->sendMessage(text);
}

void ActionManager::obsStateChanged(const QString &actionId, int msgtype)
{
    // The posted call below passes this test again, so a push queued before stopPushes is dropped
    // too.
    if (m_stopped.loadAcquire())
        return;
    // libobs raises its signals on its own threads; handlers call the frontend API, which is only
    // safe on the UI thread.
    if (QThread::currentThread() != thread()) {
        // The id is captured by copy, because the caller's string may be gone when the UI thread
        // runs this.
        QMetaObject::invokeMethod(this, [this, actionId, msgtype] { obsStateChanged(actionId, msgtype); },
                                  Qt::QueuedConnection);
        return;
    }
    const auto handler = m_actions.constFind(actionId);
    if (handler == m_actions.constEnd())
        return;
    QJsonObject object{{QStringLiteral("msgtype"), msgtype}, {QStringLiteral("uuid"), actionId}};
    (*handler)(object);
    sendMessage(object);
}

void ActionManager::clearChapterNumber()
{
    ChapterNumber &numbers = DataManager::instance().chapterNumber;
    if (!numbers.isEmpty())
        numbers.clear();
}

void ActionManager::stopPushes()
{
    m_stopped.storeRelease(1);
    DataManager::instance().mediaSourceDataManager.stopTimer();
}

void ActionManager::shutdown()
{
    // Pushes end first; the reset then runs the wrapper's destructor, which waits for the worker
    // thread.
    stopPushes();
    m_server.reset();
}
