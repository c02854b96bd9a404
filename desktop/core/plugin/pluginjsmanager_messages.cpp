// What the runtime tells script plug-ins about their actions: placed, activated, run, pressed,
// released, turned, given new settings, removed.
#include "pluginmanager.h"

#include "common.h"
#include "devicemanager.h"
#include "itembeanprofile.h"
#include "logredaction.h"
#include "pluginlog.h"
#include "websocketserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The three fields by which "setactive", "paramfromapp" and "clear" name an action. An empty
// argument stays in the object as an empty string.
QJsonObject refJson(const QString& uuid, const QString& actionid, const QString& key)
{
    return QJsonObject{{QStringLiteral("uuid"), uuid},
                       {QStringLiteral("actionid"), actionid},
                       {QStringLiteral("key"), key}};
}

// A message as its debug line shows it: the settings in it are what the user typed into the
// action's page (a password or a token among them), and may be megabytes a plug-in stored. Cut
// before it is masked: the mask's cost grows with the text.
QString logged(const QJsonObject& message)
{
    // Counts bytes of the compact JSON, not characters, so the cut may fall inside a value or a
    // multi-byte character. The result is for reading in the log, never for parsing.
    constexpr int kLoggedBytes = 2048;
    return LogRedaction::redact(QJsonDocument(message).toJson(QJsonDocument::Compact).left(kLoggedBytes));
}

} // namespace

PluginJsManager::MessageBuilder::MessageBuilder(const QSharedPointer<ItemBeanProfile>& action)
{
    // Without an action the message stays empty, and setCmd() then yields one that holds nothing
    // but "cmd".
    if (!action)
        return;
    const bool inMultiAction = action->isExecutableMultiFlowProfile();
    // The display state is asked for only inside a multi-action; any other action passes -1
    // instead.
    m_json = PluginJsProtocol::decorateActionMessage(action->toMessageJson(), inMultiAction,
                                                     inMultiAction ? action->multiActionDisplayState() : -1);
}

PluginJsManager::MessageBuilder& PluginJsManager::MessageBuilder::setCmd(const QString& cmd)
{
    m_json.insert(QStringLiteral("cmd"), cmd);
    return *this;
}

PluginJsManager::MessageBuilder& PluginJsManager::MessageBuilder::insert(const QString& key, const QJsonValue& value)
{
    m_json.insert(key, value);
    return *this;
}

// Returns a copy, so the builder can be used further. Without "cmd" the caller gets an empty
// object and has to expect that; every caller here sets the command first.
QJsonObject PluginJsManager::MessageBuilder::build() const
{
    if (!m_json.contains(QStringLiteral("cmd"))) {
        qCWarning(lcPluginHost) << "Missing required field: cmd";
        return QJsonObject();
    }
    return m_json;
}

// Looks up the plug-in that pluginOf() derives from the given uuid, not the uuid itself. The
// plug-in must both have a client on the server and pass contain(); an open property-inspector
// page alone is not enough.
bool PluginJsManager::isPluginConnected(const QString& uuid) const
{
    const QString plugin = pluginOf(uuid);
    return !plugin.isEmpty() && m_server && m_server->contains(plugin) && contain(plugin);
}

bool PluginJsManager::hasAction(const QString& uuid, const QString& actionid) const
{
    if (uuid.isEmpty() || actionid.isEmpty())
        return false;
    // m_actionPlugins maps an action id to the action's uuid, and both must match. If "a1" is
    // recorded under X, asking for Y with "a1" gives false, so addAction() sends a new "add" and
    // overwrites the entry.
    const auto it = m_actionPlugins.constFind(actionid);
    return it != m_actionPlugins.constEnd() && it.value() == uuid;
}

PluginJsManager::MessageBuilder PluginJsManager::AddActionMessage(const QSharedPointer<ItemBeanProfile>& action) const
{
    MessageBuilder builder(action);
    builder.setCmd(QStringLiteral("add"));
    if (action) {
        builder.insert(QStringLiteral("controller"), action->m_beanType);
        builder.insert(QStringLiteral("device"), DeviceManager::instance().deviceType(action->m_deviceSn));
    }
    return builder;
}

void PluginJsManager::addAction(const QSharedPointer<ItemBeanProfile>& action, bool force)
{
    if (!action)
        return;
    const QString uuid = action->m_actionUuid;
    const QString actionid = action->m_actionId;
    if (uuid.isEmpty() || actionid.isEmpty() || !isPluginConnected(uuid))
        return;
    // An action already announced gets "setactive" with its current settings instead of a second
    // "add"; force skips this and announces it again.
    if (!force && hasAction(uuid, actionid)) {
        setActive(uuid, actionid, action->getKey(), action->m_actionParam, true);
        return;
    }
    const QJsonObject message = AddActionMessage(action).build();
    qCDebug(lcPluginHost).noquote() << "addParam" << logged(message);
    doSendMessage(ownerId(uuid), message);
    // From now on hasAction() is true for this pair, until one of the clear() methods removes the
    // entry.
    m_actionPlugins.insert(actionid, uuid);
    // An open property-inspector page of the action learns of it too.
    if (m_server && m_server->contains(uuid))
        doSendMessage(uuid, message);
}

bool PluginJsManager::ensureActionAdded(const QSharedPointer<ItemBeanProfile>& action)
{
    if (!action || action->m_actionUuid.isEmpty() || action->m_actionId.isEmpty()
        || !isPluginConnected(action->m_actionUuid))
        return false;
    // Must come before addAction(), which answers a known action with "setactive": without this
    // test every key press and run would send one.
    if (hasAction(action->m_actionUuid, action->m_actionId))
        return true;
    addAction(action, false);
    // addAction() returns nothing, so the table tells whether the action was announced.
    return hasAction(action->m_actionUuid, action->m_actionId);
}

// Does not check the connection itself; addAction() has done so before calling it.
void PluginJsManager::setActive(const QString& uuid, const QString& actionid, const QString& key,
                                const QJsonObject& param, bool active)
{
    QJsonObject message = refJson(uuid, actionid, key);
    message.insert(QStringLiteral("cmd"), QStringLiteral("setactive"));
    message.insert(QStringLiteral("active"), active);
    message.insert(QStringLiteral("param"), param);
    doSendMessage(ownerId(uuid), message);
}

void PluginJsManager::actionRun(const QSharedPointer<ItemBeanProfile>& action)
{
    if (!action)
        return;
    // The plug-in has to hear "add" before "run". The result is not used: an action without an id
    // is never added, yet its "run" still goes out when the plug-in is connected.
    ensureActionAdded(action);
    if (!isPluginConnected(action->m_actionUuid))
        return;
    doSendMessage(ownerId(action->m_actionUuid), MessageBuilder(action).setCmd(QStringLiteral("run")).build());
}

void PluginJsManager::keyEvent(const QSharedPointer<ItemBeanProfile>& action, DeckKeyEvent event)
{
    if (!action)
        return;
    ensureActionAdded(action);
    keyEvent(action->m_actionUuid, MessageBuilder(action), event);
}

// Takes the builder by value, so the command and rotation added below do not change the caller's
// object.
void PluginJsManager::keyEvent(const QString& uuid, MessageBuilder builder, DeckKeyEvent event)
{
    const QString plugin = ownerId(uuid);
    if (plugin.isEmpty() || !m_server || !m_server->contains(plugin))
        return;
    // An event with no matching command gives an empty string and sends nothing.
    const QString cmd = Common::convertKeyEvent2JSCmd(event);
    if (cmd.isEmpty())
        return;
    builder.setCmd(cmd);
    if (Common::isKnobRotateEvent(event.type))
        builder.insert(QStringLiteral("rotateEvent"), Common::convertKeyType2RotateEvent(event.type));
    const QJsonObject message = builder.build();
    qCDebug(lcPluginHost).noquote() << "PluginJsManager::keyEvent" << plugin << logged(message);
    doSendMessage(plugin, message);
}

void PluginJsManager::updateParam(const QString& uuid, const QString& actionid, const QString& key,
                                  const QJsonObject& param)
{
    // Tests the owning plug-in, so an open page is not told either while that plug-in is
    // disconnected.
    if (!isPluginConnected(uuid))
        return;
    QJsonObject message = refJson(uuid, actionid, key);
    message.insert(QStringLiteral("cmd"), QStringLiteral("paramfromapp"));
    message.insert(QStringLiteral("param"), param);
    qCDebug(lcPluginHost).noquote() << "updateParam" << logged(message);
    doSendMessage(uuid, message);  // the property-inspector page, when one is open
    doSendMessage(ownerId(uuid), message);
}

void PluginJsManager::clear(const QString& uuid, const QString& actionid, const QString& key,
                            const QJsonObject& param)
{
    Q_UNUSED(param);
    // Leaves the entry alone when the id is now recorded under another uuid. The message below is
    // sent in either case.
    if (hasAction(uuid, actionid))
        m_actionPlugins.remove(actionid);
    // "param" is an array even for one action, the same shape the list version sends.
    const QJsonObject message{{QStringLiteral("cmd"), QStringLiteral("clear")},
                              {QStringLiteral("param"), QJsonArray{refJson(uuid, actionid, key)}}};
    doSendMessage(ownerId(uuid), message);
}

// Clears many actions of one plug-in with a single message. The entries are forwarded unchanged,
// and each needs "uuid" and "actionid" for its record to be dropped; an empty list still sends
// "clear" with an empty array.
void PluginJsManager::clear(const QString& pluginUuid, const QList<QJsonObject>& entries)
{
    QJsonArray list;
    for (const QJsonObject& entry : entries) {
        list.append(entry);
        const QString actionid = entry.value(QStringLiteral("actionid")).toString();
        // A repeated entry does no harm to the table: the first one removes the record, and
        // hasAction() is false for the second.
        if (hasAction(entry.value(QStringLiteral("uuid")).toString(), actionid))
            m_actionPlugins.remove(actionid);
    }
    doSendMessage(pluginUuid, QJsonObject{{QStringLiteral("cmd"), QStringLiteral("clear")},
                                          {QStringLiteral("param"), list}});
}
