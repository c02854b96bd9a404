/*
 * Holds the live plug-in objects by plug-in uuid and carries traffic between them and the
 * application in both directions. Downward, the convenience overloads build a request record,
 * route() cuts its action uuid to the plug-in part and looks that up, and the plug-in gets the
 * request; when none is held, the request ends there without a message. Upward, the plug-ins'
 * signals arrive in the update slots, which validate them, stamp the sender's uuid and emit the
 * manager's own signals. Both directions share the interface map, so an object enters it before
 * its signals are connected and leaves it before it is deleted.
 */
#include "nativepluginmanager.h"

#include "declareinterface.h"
#include "itembeanprofile.h"
#include "tavelodeckplugin.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

PluginManager* PluginManager::instance()
{
    // Built on the first call and destroyed at program exit, which is when this instance unloads
    // whatever it still holds.
    static PluginManager manager;
    return &manager;
}

PluginManager::PluginManager(QObject* parent)
    : QObject(parent)
    , m_factory(std::make_unique<TaveloDeckPlugin>())
{
    // Done before any plug-in can be connected, so the updates can also travel through queued
    // connections, which copy their arguments by meta type.
    registerPluginUpdateMetaTypes();
}

PluginManager::~PluginManager()
{
    // The map holds plain pointers that no member destructor would delete, so the objects go here,
    // while the factory that made them still exists.
    unloadPlugin();
    m_factory.reset();
}

// ---- loading and lookup ----

const DeclareInterface* PluginManager::loadPluginEx(const QString& folder)
{
    // The folder ends in a separator; the file name is appended as written.
    QFile file(folder + QStringLiteral("manifest.json"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    // Broken JSON or a top level that is not an object becomes an empty object, and a "UUID" that
    // is not a string reads as empty, so all of these end at the same null return below.
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    file.close();

    const QString uuid = manifest.value(QStringLiteral("UUID")).toString();
    if (uuid.isEmpty())
        return nullptr;

    // Asked before anything is replaced: when the factory returns null, an earlier plug-in of this
    // uuid stays loaded together with its record.
    DeclareInterface* object = m_factory->getDeclareInterface(uuid);
    if (!object) {
        qWarning() << "Failed to create native plugin interface:" << uuid << folder;
        return nullptr;
    }

    // A second load of the uuid replaces the plug-in: the earlier object must not live on,
    // still connected, beside the new one.
    DeclareInterface* previous = m_interfaces.value(uuid);
    // The new object takes the entry first, so a request made while the old one is being destroyed
    // is already routed to the new one.
    m_interfaces.insert(uuid, object);
    dropObject(previous);

    // The record is replaced as a whole: a key that the new manifest lacks becomes empty instead
    // of keeping the text of the earlier load.
    PluginData record;
    record.uuid = uuid;
    record.name = manifest.value(QStringLiteral("Name")).toString();
    record.icon = manifest.value(QStringLiteral("Icon")).toString();
    record.description = manifest.value(QStringLiteral("Description")).toString();
    record.author = manifest.value(QStringLiteral("Author")).toString();
    record.category = manifest.value(QStringLiteral("Category")).toString();
    record.categoryIcon = manifest.value(QStringLiteral("CategoryIcon")).toString();
    record.version = manifest.value(QStringLiteral("Version")).toString();
    record.path = folder;
    m_records.insert(uuid, record);

    // Connected only after the map entry exists, because senderPluginUuid() identifies a sender by
    // searching the map.
    connect(object, &DeclareInterface::paramUpdated, this, &PluginManager::onParamUpdate);
    connect(object, &DeclareInterface::stateUpdated, this, &PluginManager::onStateUpdate);
    connect(object, &DeclareInterface::titleUpdated, this, &PluginManager::onTitleUpdate);
    connect(object, &DeclareInterface::viewParamUpdated, this, &PluginManager::onViewParamUpdate);
    connect(object, &DeclareInterface::runtimeIconUpdated, this, &PluginManager::onRuntimeIconUpdate);
    connect(object, &DeclareInterface::unavailableUpdated, this, &PluginManager::onUnavailableUpdate);
    return object;
}

void PluginManager::unloadPlugin()
{
    // Works on a copy with the member already emptied, so a request that arrives while the objects
    // are being deleted finds no plug-in instead of a half-destroyed one, and the loop is not
    // disturbed by changes to the member.
    const QMap<QString, DeclareInterface*> interfaces = m_interfaces;
    m_interfaces.clear();
    for (DeclareInterface* object : interfaces)
        dropObject(object);
}

void PluginManager::unloadPlugin(const QString& pluginUuid)
{
    // take() yields null for an uuid that is not held, and dropObject() accepts that, so an
    // unknown uuid deletes nothing.
    DeclareInterface* object = m_interfaces.take(pluginUuid);
    m_records.remove(pluginUuid);
    dropObject(object);
}

void PluginManager::dropObject(DeclareInterface* object)
{
    if (!object)
        return;
    // Cuts every connection from the object's signals first, so nothing its destructor emits
    // reaches the manager. The delete is immediate, not deferred to the event loop, so this must
    // not be reached from a slot that is still handling a signal of the same object.
    object->disconnect();
    delete object;
}

bool PluginManager::contain(const QString& pluginUuid) const
{
    return m_interfaces.contains(pluginUuid);
}

DeclareInterface* PluginManager::plugin(const QString& actionUuid) const
{
    // Takes an action uuid, unlike contain() and pluginPath(): "com.demo.clock.show" looks up
    // "com.demo.clock", while passing "com.demo.clock" itself would look up "com.demo".
    return route(PluginActionRef{actionUuid, QString(), QString(), QString()});
}

QMap<QString, PluginData> PluginManager::pluginData() const
{
    return m_records;
}

QString PluginManager::pluginPath(const QString& pluginUuid) const
{
    return m_records.value(pluginUuid).path;
}

DeclareInterface* PluginManager::route(const PluginActionRef& ref) const
{
    return m_interfaces.value(ref.pluginUuid());
}

// ---- requests ----

namespace {

PluginActionRef refOf(const QSharedPointer<ItemBeanProfile>& item)
{
    // The item must not be null; the overloads that come through here test it first. pluginId
    // stays empty because requests are routed by the action uuid alone.
    return PluginActionRef{item->m_actionUuid, item->m_actionId, item->getKey(), QString()};
}

PluginActionRef refOf(const QString& uuid, const QString& actionid, const QString& key)
{
    return PluginActionRef{uuid, actionid, key, QString()};
}

} // namespace

void PluginManager::actionRun(const PluginActionPayload& payload)
{
    if (DeclareInterface* target = route(payload.ref))
        target->actionRun(payload);
}

void PluginManager::actionRun(const QString& uuid, const QString& actionid, const QString& key, const QString& state,
                              const QJsonObject& param)
{
    actionRun(PluginActionPayload{refOf(uuid, actionid, key), param, state});
}

void PluginManager::actionRun(const QSharedPointer<ItemBeanProfile>& item, const QString& state)
{
    if (item)
        actionRun(PluginActionPayload{refOf(item), item->m_actionParam, state});
}

void PluginManager::keyEvent(const PluginKeyEventRequest& request)
{
    if (DeclareInterface* target = route(request.ref))
        target->keyEvent(request);
}

void PluginManager::keyEvent(const QString& uuid, const QString& actionid, const QString& key, const QString& state,
                             const QJsonObject& param, const DeckKeyEvent& event)
{
    PluginKeyEventRequest request;
    request.ref = refOf(uuid, actionid, key);
    request.param = param;
    request.event = event;
    // A negative value means no override: this form carries the state text, and the request's JSON
    // leaves the override out.
    request.overrideState = -1;
    request.state = state;
    keyEvent(request);
}

void PluginManager::keyEvent(const QString& uuid, const QString& actionid, const QString& key,
                             const QJsonObject& param, const DeckKeyEvent& event, int overrideState)
{
    PluginKeyEventRequest request;
    request.ref = refOf(uuid, actionid, key);
    request.param = param;
    request.event = event;
    // The counterpart of the form above: the state text keeps its default and the override is
    // carried, where 0 already counts as a given value.
    request.overrideState = overrideState;
    keyEvent(request);
}

void PluginManager::keyEvent(const QSharedPointer<ItemBeanProfile>& item, const DeckKeyEvent& event, int overrideState)
{
    if (item)
        keyEvent(item->m_actionUuid, item->m_actionId, item->getKey(), item->m_actionParam, event, overrideState);
}

void PluginManager::updateParam(const PluginActionPayload& payload)
{
    if (DeclareInterface* target = route(payload.ref))
        target->updateParam(payload);
}

void PluginManager::updateParam(const QString& uuid, const QString& actionid, const QString& key,
                                const QJsonObject& param)
{
    updateParam(PluginActionPayload{refOf(uuid, actionid, key), param, QString()});
}

void PluginManager::updateParam(const QSharedPointer<ItemBeanProfile>& item)
{
    if (item)
        updateParam(PluginActionPayload{refOf(item), item->m_actionParam, QString()});
}

void PluginManager::addAction(const PluginActionPayload& payload)
{
    // Without a plug-in nothing is noted, so an instance added too early is still announced in
    // full by the next addAction after the plug-in was loaded.
    DeclareInterface* target = route(payload.ref);
    if (!target)
        return;
    // Id and action uuid must both match. An id noted for "com.demo.clock.show" that now arrives
    // with "com.demo.clock.timer" counts as new, and the insert below overwrites the old note.
    auto it = m_addedActions.constFind(payload.ref.actionid);
    if (it != m_addedActions.cend() && it.value() == payload.ref.uuid) {
        // Announced before: the plug-in already tracks it, so it is only re-activated.
        setActive(PluginActiveRequest{payload.ref, payload.param, true});
        return;
    }
    // Noted before the call, so a nested addAction for the same instance, made while the plug-in
    // handles this one, becomes a re-activation and not a second announcement.
    m_addedActions.insert(payload.ref.actionid, payload.ref.uuid);
    target->addAction(payload);
}

void PluginManager::addAction(const QString& uuid, const QString& actionid, const QString& key,
                              const QJsonObject& param)
{
    addAction(PluginActionPayload{refOf(uuid, actionid, key), param, QString()});
}

void PluginManager::addAction(const QSharedPointer<ItemBeanProfile>& item)
{
    if (item)
        addAction(PluginActionPayload{refOf(item), item->m_actionParam, QString()});
}

void PluginManager::setActive(const PluginActiveRequest& request)
{
    if (DeclareInterface* target = route(request.ref))
        target->setActive(request);
}

void PluginManager::setActive(const QString& uuid, const QString& actionid, const QString& key, bool active)
{
    // Sends an empty parameter object; callers that have the parameters at hand use one of the
    // other overloads.
    setActive(PluginActiveRequest{refOf(uuid, actionid, key), QJsonObject(), active});
}

void PluginManager::setActive(const QString& uuid, const QString& actionid, const QString& key,
                              const QJsonObject& param, bool active)
{
    setActive(PluginActiveRequest{refOf(uuid, actionid, key), param, active});
}

void PluginManager::setActive(const QSharedPointer<ItemBeanProfile>& item, bool active)
{
    if (item)
        setActive(PluginActiveRequest{refOf(item), item->m_actionParam, active});
}

void PluginManager::removeWidget(const PluginActionRef& ref) const
{
    if (DeclareInterface* target = route(ref))
        target->removeWidget(ref);
}

void PluginManager::removeWidget(const QString& uuid, const QString& actionid, const QString& key) const
{
    removeWidget(refOf(uuid, actionid, key));
}

QWidget* PluginManager::widget(const PluginWidgetRequest& request)
{
    DeclareInterface* target = route(request.ref);
    // Null has two causes the caller cannot tell apart: no plug-in is held for the action, or the
    // plug-in returned no widget.
    return target ? target->actionWidget(request) : nullptr;
}

QWidget* PluginManager::widget(const QString& uuid, const QString& actionid, const QString& key)
{
    return widget(PluginWidgetRequest{refOf(uuid, actionid, key), PluginEditorContext{}});
}

void PluginManager::clear(const PluginClearRequest& request)
{
    // Refs to "a.b.x", "a.c.y" and "a.b.z" become two requests: "a.b" with x and z in their given
    // order, and "a.c" with y.
    QMap<QString, PluginClearRequest> groups;
    for (const PluginActionRef& ref : request.refs) {
        const QString pluginUuid = ref.pluginUuid();
        if (pluginUuid.isEmpty())
            continue;
        groups[pluginUuid].refs.append(ref);
        // The note goes even when the plug-in is not held, but only if it names the same action
        // uuid: a late clear for an action that was since replaced under this instance id leaves
        // the newer note alone.
        auto it = m_addedActions.find(ref.actionid);
        if (!ref.actionid.isEmpty() && it != m_addedActions.end() && it.value() == ref.uuid)
            m_addedActions.erase(it);
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (DeclareInterface* target = m_interfaces.value(it.key()))
            target->clear(it.value());
    }
}

void PluginManager::clear(const QString& fallbackUuid, const QList<QJsonObject>& actions)
{
    PluginClearRequest request;
    for (const QJsonObject& action : actions) {
        // A string under "action" wins even when it is empty: {"action": "", "uuid": "a.b.x"}
        // takes the fallback, not "a.b.x". "uuid" is read only when "action" is absent or not a
        // string.
        const QJsonValue named = action.value(QStringLiteral("action"));
        QString uuid = named.isString() ? named.toString() : action.value(QStringLiteral("uuid")).toString();
        if (uuid.isEmpty())
            uuid = fallbackUuid;
        request.refs.append(refOf(uuid, action.value(QStringLiteral("actionid")).toString(),
                                  action.value(QStringLiteral("key")).toString()));
    }
    clear(request);
}

void PluginManager::clear(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param)
{
    Q_UNUSED(param)
    clear(PluginClearRequest{{refOf(uuid, actionid, key)}});
}

void PluginManager::clear(const QSharedPointer<ItemBeanProfile>& item)
{
    if (item)
        clear(PluginClearRequest{{refOf(item)}});
}

// ---- updates from the plug-ins ----

QString PluginManager::senderPluginUuid() const
{
    // sender() is set only while a slot runs because of a signal; after a plain call it is null
    // and the result is empty.
    const QObject* from = sender();
    if (!from)
        return QString();
    // The map is keyed by uuid, so the sender is found by comparing addresses; an object that is
    // not a held plug-in matches nothing.
    for (auto it = m_interfaces.cbegin(); it != m_interfaces.cend(); ++it) {
        if (it.value() == from)
            return it.key();
    }
    return QString();
}

namespace {

// The plug-in named on an update is the one the host knows sent it, whatever the plug-in wrote
// there: listeners apply an update only to that plug-in's own actions. Calls from the host's
// own code (no plug-in sender) keep what the caller set.
template <typename Update> Update stamped(Update update, const QObject* from, const QString& heldUuid)
{
    if (qobject_cast<const DeclareInterface*>(from))
        update.ref.pluginId = heldUuid;
    return update;
}

} // namespace

void PluginManager::onParamUpdate(const PluginParamUpdate& update)
{
    // Validation sees the update as the plug-in wrote it, before stamping. A rejected one is
    // logged as JSON and goes no further; the other update slots follow the same order.
    if (!DeclareInterface::isValid(update)) {
        DeclareInterface::warnInvalid("Invalid native plugin param update:", update.toJson());
        return;
    }
    // The sender is determined here and passed in, because stamped() is a free function and
    // sender() can only be asked from inside the object whose slot is running.
    emit paramUpdated(stamped(update, sender(), senderPluginUuid()));
}

void PluginManager::onStateUpdate(const PluginStateUpdate& update)
{
    if (!DeclareInterface::isValid(update)) {
        DeclareInterface::warnInvalid("Invalid native plugin state update:", update.toJson());
        return;
    }
    emit stateUpdated(stamped(update, sender(), senderPluginUuid()));
}

void PluginManager::onTitleUpdate(const PluginTitleUpdate& update)
{
    if (!DeclareInterface::isValid(update)) {
        DeclareInterface::warnInvalid("Invalid native plugin title update:", update.toJson());
        return;
    }
    emit titleUpdated(stamped(update, sender(), senderPluginUuid()));
}

void PluginManager::onViewParamUpdate(const PluginViewParamUpdate& update)
{
    if (!DeclareInterface::isValid(update)) {
        DeclareInterface::warnInvalid("Invalid native plugin view param update:", update.toJson());
        return;
    }
    emit viewParamUpdated(stamped(update, sender(), senderPluginUuid()));
}

void PluginManager::onRuntimeIconUpdate(const PluginRuntimeIconUpdate& update)
{
    if (!DeclareInterface::isValid(update)) {
        DeclareInterface::warnInvalid("Invalid native plugin runtime icon update:", update.toJson());
        return;
    }
    emit runtimeIconUpdated(stamped(update, sender(), senderPluginUuid()));
}

void PluginManager::onUnavailableUpdate(const PluginUnavailableUpdate& update)
{
    if (!DeclareInterface::isValid(update)) {
        DeclareInterface::warnInvalid("Invalid native plugin unavailable update:", update.toJson());
        return;
    }
    emit unavailableUpdated(stamped(update, sender(), senderPluginUuid()));
}

void PluginManager::onSysParamChanged(const QJsonObject& object)
{
    PluginParamUpdate update;
    update.ref = refOf(object.value(QStringLiteral("uuid")).toString(), object.value(QStringLiteral("actionid")).toString(),
                       object.value(QStringLiteral("key")).toString());
    // Fields of the wrong kind do not stop the change here: a "param" that is not an object
    // becomes an empty one and a "source" that is not a number becomes 0.
    update.param = object.value(QStringLiteral("param")).toObject();
    update.source = object.value(QStringLiteral("source")).toInt();
    // A change made by the application itself speaks for the action's own plug-in.
    update.ref.pluginId = qobject_cast<const DeclareInterface*>(sender()) ? senderPluginUuid() : update.ref.pluginUuid();
    // A plain call keeps sender() as it was for this slot, so validation and stamping work as for
    // a plug-in's own update. For an application change to "a.b.x" the pluginId "a.b" set above
    // survives, since stamped() overwrites it only for plug-in senders.
    onParamUpdate(update);
}
