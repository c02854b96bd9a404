// Settings that plug-ins keep in the host (per action and per plug-in) and the AI-agent state
// they subscribe to.
#include "pluginmanager.h"

#include "aisessioncatalog.h"
#include "filefunc.h"
#include "itembeanprofile.h"
#include "pluginlog.h"
#include "websocketserver.h"

#include <QDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileInfo>

namespace {

// A missing key or a value that is not a string reads as an empty string, so callers need only one
// isEmpty() test. With "actionid": 7 the result is "".
QString textOf(const QJsonObject& msg, const char* key)
{
    return msg.value(QLatin1String(key)).toString();
}

} // namespace

// An empty result means there is nowhere to save. The root is joined without a separator, so it
// has to end in one: "/data/" gives "/data/Config/global_settings.json".
QString PluginJsManager::globalSettingsFile() const
{
    return m_dataRoot.isEmpty() ? QString() : m_dataRoot + QStringLiteral("Config/global_settings.json");
}

// Rewrites the whole table on each call. Without a data root the settings live in memory only.
void PluginJsManager::writeGlobalSettings()
{
    const QString path = globalSettingsFile();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The writer logs a failure and leaves the previous file; the table keeps the change.
    FileFunc::writeFile(path, m_globalSettings.toJson());
}

void PluginJsManager::setGlobalSettings(const QString& uuid, const QJsonObject& settings)
{
    // The table has to change first, because the write serialises whatever the table holds at that
    // moment.
    m_globalSettings.setSettings(uuid, settings);
    writeGlobalSettings();
}

QJsonObject PluginJsManager::getGlobalSettings(const QString& uuid) const
{
    return m_globalSettings.settings(uuid);
}

void PluginJsManager::removeGlobalSettings(const QString& uuid)
{
    // The file is rewritten only when the table reports that something was removed.
    if (m_globalSettings.removeSettings(uuid))
        writeGlobalSettings();
}

void PluginJsManager::handleSetSettings(const QString& sender, const QJsonObject& msg)
{
    const QString uuid = textOf(msg, "uuid");
    const QString actionid = textOf(msg, "actionid");
    // Ownership is settled before anything is relayed or stored. A refused sender gets a log entry
    // but no message back.
    if (!ownsPlacedAction(sender, uuid, actionid)) {
        logRefusal(sender, QStringLiteral("setSettings"), notOwnedReason(uuid, actionid));
        return;
    }
    // Copying the request keeps its other fields, so the receiver sees the same ids and settings
    // under the new cmd.
    QJsonObject notice = msg;
    notice.insert(QStringLiteral("cmd"), QStringLiteral("didReceiveSettings"));
    doSendMessage(relayTarget(sender, uuid), notice);

    // The relay has already gone out by now, so an action that the lookup does not find still has
    // its settings passed on; only the stored parameter stays as it was.
    const QSharedPointer<ItemBeanProfile> action =
        m_currentPageActionLookup ? m_currentPageActionLookup(actionid) : QSharedPointer<ItemBeanProfile>();
    // The instance found must also be of the type named in the message, or the settings of one
    // action type would land on another.
    if (action && action->m_actionUuid == uuid)
        action->updateActionParam(msg.value(QStringLiteral("settings")).toObject());
}

void PluginJsManager::handleGetSettings(const QString& sender, const QJsonObject& msg)
{
    const QString actionid = textOf(msg, "actionid");
    if (actionid.isEmpty() || !m_currentPageActionLookup)
        return;
    const QSharedPointer<ItemBeanProfile> action = m_currentPageActionLookup(actionid);
    if (!action) {
        logRefusal(sender, QStringLiteral("getSettings"),
                   QStringLiteral("no action with instance %1 on a page shown").arg(actionid));
        return;
    }
    // The check uses the uuid of the action that was found, not the one the sender wrote in the
    // message, so a wrong uuid in the request cannot widen access.
    if (!senderOwns(sender, action->m_actionUuid)) {
        logRefusal(sender, QStringLiteral("getSettings"), notOwnedReason(action->m_actionUuid, actionid));
        return;
    }
    QJsonObject reply = msg;
    reply.insert(QStringLiteral("cmd"), QStringLiteral("didReceiveSettings"));
    reply.insert(QStringLiteral("settings"), action->m_actionParam);
    doSendMessage(sender, reply);
}

void PluginJsManager::handleSetGlobalSettings(const QString& sender, const QJsonObject& msg)
{
    const QString uuid = textOf(msg, "uuid");
    const QString actionid = textOf(msg, "actionid");
    // The uuid may name a plug-in or something belonging to one. Both lead to the plug-in's key,
    // under which the settings are stored.
    const bool forPlugin = m_plugins.contains(uuid);
    const QString key = forPlugin ? uuid : ownerId(uuid);
    // Settings are only ever stored for the sender's own plug-in.
    if (key.isEmpty() || pluginOf(sender) != key) {
        logRefusal(sender, QStringLiteral("setGlobalSettings"),
                   QStringLiteral("the settings of %1 are not the sender's").arg(uuid));
        return;
    }

    // Tells an absent "settings" from an empty object: the first stores nothing but is still
    // announced, the second replaces what was stored.
    const bool hasSettings = msg.contains(QStringLiteral("settings"));
    QJsonObject notice = msg;
    notice.insert(QStringLiteral("cmd"), QStringLiteral("didReceiveGlobalSettings"));

    if (forPlugin) {
        if (hasSettings)
            setGlobalSettings(uuid, msg.value(QStringLiteral("settings")).toObject());
        // The plug-in and its own inspectors; never another plug-in whose uuid extends this one.
        const QStringList ids = m_server ? m_server->childs(uuid) : QStringList();
        for (const QString& id : ids) {
            // With uuid "com.a", the id "com.a" passes at once. An id "com.a.b" passes only if its
            // owner is "com.a" and it is not itself a registered plug-in.
            if (id != uuid && (ownerId(id) != uuid || m_plugins.contains(id)))
                continue;
            // One notice object serves the whole loop, so the uuid is overwritten for each
            // receiver before sending.
            notice.insert(QStringLiteral("uuid"), id);
            doSendMessage(id, notice);
        }
        return;
    }
    // This must come before the store: a message for something other than the plug-in itself that
    // lacks an actionid neither changes settings nor reaches anyone.
    if (actionid.isEmpty())
        return;
    // Stored under key rather than uuid, so the actions of one plug-in share a single entry.
    if (hasSettings)
        setGlobalSettings(key, msg.value(QStringLiteral("settings")).toObject());
    doSendMessage(relayTarget(sender, uuid), notice);
}

void PluginJsManager::handleGetGlobalSettings(const QString& sender, const QJsonObject& msg)
{
    if (textOf(msg, "actionid").isEmpty())
        return;
    const QString uuid = textOf(msg, "uuid");
    // Chooses the key the same way as handleSetGlobalSettings, so a read finds what a write
    // stored.
    const QString key = m_plugins.contains(uuid) ? uuid : ownerId(uuid);
    if (key.isEmpty() || pluginOf(sender) != key) {
        logRefusal(sender, QStringLiteral("getGlobalSettings"),
                   QStringLiteral("the settings of %1 are not the sender's").arg(uuid));
        return;
    }
    QJsonObject reply = msg;
    reply.insert(QStringLiteral("cmd"), QStringLiteral("didReceiveGlobalSettings"));
    reply.insert(QStringLiteral("settings"), getGlobalSettings(key));
    doSendMessage(sender, reply);
}

// ---- AI-agent state ----

void PluginJsManager::handleSubscribeAiAgentState(const QString& sender, const QJsonObject& msg)
{
    QJsonObject reply = aiAgentResponse(msg, QStringLiteral("subscribeAiAgentState"), 0);
    // The sender must itself be a registered plug-in id; belonging to a plug-in is not enough.
    if (!m_plugins.contains(sender)) {
        setAiAgentError(reply, QStringLiteral("AI agent state subscription is only available to plugin main service."), 403);
    } else {
        QString error;
        // On success the plug-in gets back the subscription as it was normalised, which may differ
        // from what it sent.
        if (m_aiAgentSubscriptions.subscribe(sender, msg.value(QStringLiteral("payload")).toObject(), &error))
            reply.insert(QStringLiteral("payload"), m_aiAgentSubscriptions.normalizedSubscription(sender));
        else
            setAiAgentError(reply, error, 400);
    }
    // Sent directly, not through the query queue, so this answer can overtake project or session
    // replies still waiting.
    sendAiAgentReply(sender, reply);
}

void PluginJsManager::handleUnsubscribeAiAgentState(const QString& sender, const QJsonObject& msg)
{
    QJsonObject reply = aiAgentResponse(msg, QStringLiteral("unsubscribeAiAgentState"), 0);
    if (!m_plugins.contains(sender))
        setAiAgentError(reply, QStringLiteral("AI agent state subscription is only available to plugin main service."), 403);
    else
        m_aiAgentSubscriptions.unsubscribe(sender, msg.value(QStringLiteral("payload")).toObject());
    sendAiAgentReply(sender, reply);
}

void PluginJsManager::handleGetAiAgentProjects(const QString& sender, const QJsonObject& msg)
{
    QJsonObject reply = aiAgentResponse(msg, QStringLiteral("getAiAgentProjects"), 0);
    const QJsonObject payload = msg.value(QStringLiteral("payload")).toObject();
    const QString agent = aiAgentAgentId(payload);
    if (!m_plugins.contains(sender)) {
        setAiAgentError(reply, QStringLiteral("AI agent project query is only available to plugin main service."), 403);
    } else if (!m_aiAgentSubscriptions.canAccessAgent(sender, agent)) {
        setAiAgentError(reply, QStringLiteral("Plugin is not subscribed to this AI agent."), 403);
    } else {
        // The work runs on a pool thread, so it captures copies and never touches this object. A
        // query also keeps the home that was set when it was asked.
        const QString home = m_aiSessionHome;
        queueAiAgentReply(sender, reply, [agent, home] { return AiSessionCatalog::listProjects(agent, home, 0); });
        return;
    }
    // Refusals join the queue too, with no work attached, so they cannot overtake the answer to an
    // earlier query.
    queueAiAgentReply(sender, reply, {});
}

void PluginJsManager::handleGetAiAgentSessions(const QString& sender, const QJsonObject& msg)
{
    QJsonObject reply = aiAgentResponse(msg, QStringLiteral("getAiAgentSessions"), 0);
    const QJsonObject payload = msg.value(QStringLiteral("payload")).toObject();
    const QString agent = aiAgentAgentId(payload);
    const QJsonValue projectId = payload.value(QStringLiteral("project_id"));
    // A string project_id wins even when empty: "" beside project "x" ends in the 400 below, while
    // a numeric project_id falls back to "x".
    const QString project = projectId.isString() ? projectId.toString() : payload.value(QStringLiteral("project")).toString();
    if (!m_plugins.contains(sender)) {
        setAiAgentError(reply, QStringLiteral("AI agent session query is only available to plugin main service."), 403);
    } else if (project.isEmpty()) {
        setAiAgentError(reply, QStringLiteral("Missing project_id."), 400);
    } else if (!m_aiAgentSubscriptions.canAccessAgent(sender, agent)) {
        setAiAgentError(reply, QStringLiteral("Plugin is not subscribed to this AI agent."), 403);
    } else {
        const QString home = m_aiSessionHome;
        queueAiAgentReply(sender, reply,
                          [agent, project, home] { return AiSessionCatalog::listSessions(agent, project, home, 0); });
        return;
    }
    queueAiAgentReply(sender, reply, {});
}

// Keeps one queue per sender, so replies leave in the order of the requests and a sender has at
// most one catalog query running.
void PluginJsManager::queueAiAgentReply(const QString& sender, const QJsonObject& reply,
                                        std::function<QJsonObject()> work)
{
    QList<AiAgentQuery>& queue = m_aiAgentQueries[sender];
    queue.append(AiAgentQuery{reply, std::move(work)});
    // A query stays at the head while its work runs. A longer queue therefore means one is in
    // progress, and its continuation will reach this entry.
    if (queue.size() == 1)
        startNextAiAgentReply(sender);
}

void PluginJsManager::startNextAiAgentReply(const QString& sender)
{
    auto it = m_aiAgentQueries.find(sender);
    // Entries without work are answered at once until a query reaches the head. For refusal,
    // query, refusal, the first is sent, the query starts, and the last waits for it.
    while (it != m_aiAgentQueries.end() && !it->isEmpty() && !it->first().work) {
        sendAiAgentReply(sender, it->takeFirst().reply);
    }
    if (it == m_aiAgentQueries.end())
        return;
    if (it->isEmpty()) {
        // Dropping the empty queue keeps the map from collecting senders that have nothing
        // pending.
        m_aiAgentQueries.erase(it);
        return;
    }
    const std::function<QJsonObject()> work = it->first().work;
    // Passing this as context runs the continuation in this object's thread, so the queues are
    // touched only there, and drops it if the object is destroyed first.
    QtConcurrent::run(QThreadPool::globalInstance(), work).then(this, [this, sender](const QJsonObject& result) {
        // Looked up afresh, because the map may have changed while the work ran and an older
        // iterator could be invalid.
        auto entry = m_aiAgentQueries.find(sender);
        if (entry == m_aiAgentQueries.end() || entry->isEmpty())
            return;
        // The entry must leave the queue before startNextAiAgentReply runs, or the same query
        // would start again.
        QJsonObject reply = entry->takeFirst().reply;
        if (result.contains(QStringLiteral("error")))
            setAiAgentError(reply, result.value(QStringLiteral("error")).toString(), 400);
        // Added for failures as well, so the payload then holds the result with its error text.
        reply.insert(QStringLiteral("payload"), result);
        sendAiAgentReply(sender, reply);
        startNextAiAgentReply(sender);
    });
}

void PluginJsManager::sendAiAgentReply(const QString& sender, const QJsonObject& reply)
{
    // A nonzero code marks a refusal, which is logged and still sent. A missing code reads as 0.
    if (reply.value(QStringLiteral("code")).toInt() != 0)
        logRefusal(sender, reply.value(QStringLiteral("cmd")).toString(), reply.value(QStringLiteral("error")).toString());
    doSendMessage(sender, reply);
}

void PluginJsManager::setAiSessionHome(const QString& home)
{
    m_aiSessionHome = home;
}

void PluginJsManager::publishAiAgentState(const QJsonObject& event)
{
    // The subscriptions decide both who receives the event and which payload each receiver gets;
    // with no match nothing is sent.
    const QList<AiAgentStateSubscriptions::Delivery> deliveries = m_aiAgentSubscriptions.deliveriesFor(event);
    for (const AiAgentStateSubscriptions::Delivery& delivery : deliveries) {
        doSendMessage(delivery.uuid, QJsonObject{{QStringLiteral("cmd"), QStringLiteral("didReceiveAiAgentState")},
                                                 {QStringLiteral("cmdType"), QStringLiteral("NOTIFY")},
                                                 {QStringLiteral("uuid"), delivery.uuid},
                                                 {QStringLiteral("payload"), delivery.payload}});
    }
}
