/*
 * Connects the deck's keys to OBS: key events and state queries go out as JSON over IPC, and
 * incoming messages become state, title and icon signals. The store keeps each key's settings and
 * last visuals. A type 12 snapshot reaches the open editor first; then an evaluator found by
 * action uuid compares it with each active key's settings, and only what the store reports as
 * changed is signalled. Edits come back through onParamChanged. At most one editor is live, held
 * in m_liveWidget until removeWidget or the next successful actionWidget call.
 */
#include "taveloobsmanager.h"

#include "actionbase.h"
#include "customqss.h"
#include "ipcclientwrapper.h"
#include "mediasource.h"

#include <QDebug>
#include <QJsonDocument>

namespace {
const char *const SocketName = "OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}";
const char *const Version = "1.2.1";
const QString MediaSourceId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.mediasourcecontrol");
const QString AudioMixerId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixer");
const QString AudioMixerVolumeId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixervolume");
const QString StudioModeId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.studiomode");

PluginActionRef refOf(const QString &uuid, const QString &actionid, const QString &key)
{
    PluginActionRef ref;
    ref.uuid = uuid;
    ref.actionid = actionid;
    ref.key = key;
    return ref;
}
} // namespace

TaveloOBSManager::TaveloOBSManager() : QObject(nullptr)
{
    m_client = new IpcClientWrapper(this);
    init();
}

TaveloOBSManager::~TaveloOBSManager()
{
    // The client is a child of this object, but ~QObject would delete it only after the members
    // are gone. The null is what isConnected and sendMessage test for.
    delete m_client;
    m_client = nullptr;
}

void TaveloOBSManager::init()
{
    m_client->connectToServer(QString::fromLatin1(SocketName));
    connect(m_client, &IpcClientWrapper::connected, this, &TaveloOBSManager::onConnected);
    connect(m_client, &IpcClientWrapper::disconnected, this, &TaveloOBSManager::onDisconnected);
    connect(m_client, &IpcClientWrapper::messageReceived, this, &TaveloOBSManager::onReceiveMessage);
    ObsActionRegistry::registerActionTypes();
    // processActionUpdates looks evaluators up here by action uuid.
    m_evaluators = ObsActionRegistry::createStateEvaluatorMap();
}

bool TaveloOBSManager::isConnected() const { return m_client && m_client->isConnected(); }

void TaveloOBSManager::sendMessage(const QJsonObject &object)
{
    if (m_client)
        m_client->sendMessage(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

void TaveloOBSManager::sendVersion() { sendMessage(QJsonObject{{QStringLiteral("version"), QString::fromLatin1(Version)}}); }

void TaveloOBSManager::sendStateQuery(const QString &uuid)
{
    // One query per uuid serves all keys of that action, as the snapshot is evaluated against each
    // key's own settings.
    sendMessage(QJsonObject{{QStringLiteral("msgtype"), 2}, {QStringLiteral("uuid"), uuid}});
}

void TaveloOBSManager::onConnected()
{
    // The version goes out ahead of the queries. These bring the active keys up to date with what
    // changed in OBS while the connection was down.
    sendVersion();
    for (const QString &uuid : m_store.activeUuids())
        sendStateQuery(uuid);
}

void TaveloOBSManager::onDisconnected()
{
    // Gives the active keys their disconnected look. It goes through applyActionUpdates, so the
    // store knows what is shown and the next snapshot is compared with that.
    for (const QString &uuid : m_store.activeUuids()) {
        for (const ObsActionStateStore::ActionParam &record : m_store.activeActions(uuid)) {
            ObsActionUpdates updates;
            if (uuid == MediaSourceId) {
                updates.state = 0;
                // The key goes back to the plain source name as its title.
                updates.title = record.param.value(QStringLiteral("sourcename")).toString();
            } else if (uuid == AudioMixerId) {
                // This action is shown by icon here, so its state stays unset.
                updates.temporaryIcon = QJsonObject{{QStringLiteral("source"), QStringLiteral("path")},
                                                    {QStringLiteral("type"), 0},
                                                    {QStringLiteral("path"), QStringLiteral("images/audiomixer/off.png")}};
            } else {
                updates.state = 0;
            }
            applyActionUpdates(refOf(uuid, record.actionid, record.key), updates);
        }
    }
}

void TaveloOBSManager::onReceiveMessage(const QString &msg)
{
    // Text that is not a JSON object gives an empty object, hence type 0, and falls through to the
    // default case.
    const QJsonObject object = QJsonDocument::fromJson(msg.toUtf8()).object();
    const int msgtype = object.value(QStringLiteral("msgtype")).toInt();
    const QString uuid = object.value(QStringLiteral("uuid")).toString();
    const QJsonObject param = object.value(QStringLiteral("param")).toObject();
    switch (msgtype) {
    case 22:
        processActionUpdates(uuid, param, Progress);
        break;
    case 12:
        if (m_liveWidget && m_liveWidget->actionRef.uuid == uuid)
            m_liveWidget->updateParamFromObsMsg12(param);
        // Studio mode goes to whichever editor is live, whatever its action: Scene needs it to
        // show or hide its target row.
        if (m_liveWidget && uuid == StudioModeId)
            m_liveWidget->updateParamFromObsMsg13(param);
        processActionUpdates(uuid, param, Snapshot);
        break;
    case 11:
        // Type 11 concerns the open editor alone; no key is evaluated.
        if (m_liveWidget && m_liveWidget->actionRef.uuid == uuid)
            m_liveWidget->updateParamFromObsMsg11(param);
        break;
    default:
        break;
    }
}

void TaveloOBSManager::processActionUpdates(const QString &uuid, const QJsonObject &param, ObsActionUpdateKind kind)
{
    const auto evaluator = m_evaluators.constFind(uuid);
    // Actions without an evaluator take no state from OBS.
    if (evaluator == m_evaluators.constEnd())
        return;
    for (const ObsActionStateStore::ActionParam &record : m_store.activeActions(uuid)) {
        const ObsActionUpdates updates = (*evaluator)(param, record.param, kind);
        // An evaluator may leave all three values unset, which means that this message changes
        // nothing for the key.
        if (updates.state || updates.title || updates.temporaryIcon)
            applyActionUpdates(refOf(uuid, record.actionid, record.key), updates);
    }
}

void TaveloOBSManager::applyActionUpdates(const PluginActionRef &ref, const ObsActionUpdates &updates)
{
    if (updates.state)
        toStateUpdate(ref, *updates.state);
    // The store is asked last in each condition and the signal follows only on a change, so
    // repeated snapshots do not redraw a key.
    if (updates.title && m_store.updateTitleIfChanged(ref.actionid, *updates.title))
        emit title(PluginTitleUpdate{ref, *updates.title});
    if (updates.temporaryIcon && !updates.temporaryIcon->isEmpty()
        && m_store.updateTemporaryIconIfChanged(ref.actionid, *updates.temporaryIcon))
        emit runtimeIconChanged(PluginRuntimeIconUpdate{ref, false, *updates.temporaryIcon});
}

void TaveloOBSManager::toStateUpdate(const PluginActionRef &ref, int value)
{
    // The cast folds both bounds into one test: -1 becomes 4294967295 and is refused like 2, while
    // 0 and 1 pass.
    if (unsigned(value) > 1) {
        qWarning() << "OBS ignored invalid native state" << ref.actionid << value;
        return;
    }
    if (m_store.updateStateIfChanged(ref.actionid, value))
        emit state(PluginStateUpdate{ref, value});
}

void TaveloOBSManager::toParamChanged(const PluginActionRef &ref, const QJsonObject &param, int source)
{
    emit paramChanged(PluginParamUpdate{ref, param, source});
}

void TaveloOBSManager::toUnavailable(const PluginActionRef &ref)
{
    // The key is about to show something other than the visuals last recorded, so that record is
    // dropped before the signal.
    m_store.invalidateVisualCache(ref.actionid);
    emit unavailable(PluginUnavailableUpdate{ref, 100});
}

void TaveloOBSManager::toRuntimeDefaultIconChanged(const PluginActionRef &ref, const QJsonObject &payload)
{
    const QJsonArray icons = payload.value(QStringLiteral("icons")).toArray();
    // The flag true marks a lasting default icon; applyActionUpdates sends false for a temporary
    // one. An empty list sends nothing.
    if (!icons.isEmpty())
        emit runtimeIconChanged(PluginRuntimeIconUpdate{ref, true, icons});
}

void TaveloOBSManager::updateMediaSourceRuntimeDefaultIcon(const PluginActionRef &ref, const QJsonObject &param)
{
    // Callers pass every action through here, so other uuids are simply ignored.
    if (ref.uuid != MediaSourceId)
        return;
    const QJsonValue playMode = param.value(QStringLiteral("playmode"));
    // Only a missing playmode defaults to 1: settings without it give 1, while {"playmode": 0}
    // gives 0.
    toRuntimeDefaultIconChanged(ref, MediaSource::runtimeDefaultIconPayload(playMode.isUndefined() ? 1 : playMode.toInt()));
}

bool TaveloOBSManager::isLiveWidget(const QString &uuid, const QString &actionid) const
{
    // The key is left out of the comparison: uuid and action id are enough to identify the edited
    // action.
    return m_liveWidget && m_liveWidget->actionRef.uuid == uuid && m_liveWidget->actionRef.actionid == actionid;
}

void TaveloOBSManager::sendEventMsg(int keyType, int keyStatus, const QJsonObject &json)
{
    QJsonObject param = json.value(QStringLiteral("param")).toObject();
    // The override travels at the top level of the message. A copy inside param is dropped, and
    // only the one beside param is forwarded below.
    param.remove(QStringLiteral("OverrideState"));
    QJsonObject message{{QStringLiteral("uuid"), json.value(QStringLiteral("uuid"))},
                        {QStringLiteral("msgtype"), 1},
                        {QStringLiteral("param"), param},
                        {QStringLiteral("keystate"), keyStatus},
                        {QStringLiteral("keytype"), keyType}};
    if (json.contains(QStringLiteral("OverrideState")))
        message.insert(QStringLiteral("OverrideState"), json.value(QStringLiteral("OverrideState")));
    sendMessage(message);
}

void TaveloOBSManager::actionRun(const PluginActionPayload &payload)
{
    if (!isConnected()) {
        toUnavailable(payload.ref);
        return;
    }
    // A run is sent as key type 0 with status 1, the same message that keyEvent sends for that
    // event.
    sendEventMsg(0, 1, payload.toJson());
}

void TaveloOBSManager::keyEvent(const PluginKeyEventRequest &request)
{
    const int type = request.event.type;
    const int status = request.event.status;
    if (!isConnected()) {
        // Limited to status 1 so that the other events of the same key do not repeat the notice.
        if (status == 1)
            toUnavailable(request.ref);
        return;
    }
    // Types 0 and 1 go out with status 1 for every action, and with other statuses only for the
    // audio mixer. Types 2 and 3 go out only for the mixer volume. For studio mode, type 0 with
    // status 0 is therefore dropped.
    bool send = false;
    if (type == 0 || type == 1)
        send = status == 1 || request.ref.uuid == AudioMixerId;
    else if (type == 2 || type == 3)
        send = request.ref.uuid == AudioMixerVolumeId;
    if (send)
        sendEventMsg(type, status, request.toJson());
}

void TaveloOBSManager::addAction(const PluginActionPayload &payload)
{
    const PluginActionRef &ref = payload.ref;
    if (ref.uuid.isEmpty() || ref.key.isEmpty() || ref.actionid.isEmpty())
        return;
    m_store.upsertAction(ref.uuid, ref.actionid, ref.key, payload.param, true);
    updateMediaSourceRuntimeDefaultIcon(ref, payload.param);
    // With a connection the real state comes from OBS. Without one there is nothing to ask, so the
    // key starts at 0.
    if (isConnected())
        sendStateQuery(ref.uuid);
    else
        toStateUpdate(ref, 0);
}

void TaveloOBSManager::updateParam(const PluginActionPayload &payload)
{
    const PluginActionRef &ref = payload.ref;
    if (!ref.uuid.isEmpty() && !ref.key.isEmpty() && !ref.actionid.isEmpty())
        m_store.upsertAction(ref.uuid, ref.actionid, ref.key, payload.param, true);
    updateMediaSourceRuntimeDefaultIcon(ref, payload.param);
    // Brings the open editor in line with the new settings. The doUpdate methods of the editors
    // must not emit paramChanged, or the update would return as an edit through onParamChanged.
    if (isLiveWidget(ref.uuid, ref.actionid))
        m_liveWidget->doUpdate(payload.param);
}

void TaveloOBSManager::setActive(const PluginActiveRequest &request)
{
    const PluginActionRef &ref = request.ref;
    if (!m_store.setActive(ref.uuid, ref.actionid, request.active)) {
        qWarning() << "OBS setActive ignored for unknown action" << ref.uuid << ref.actionid << ref.key;
        return;
    }
    // Deactivating needs no signal: inactive actions are left out of activeActions and get no
    // further updates.
    if (!request.active)
        return;
    // The key missed all changes while it was inactive, so its state is fetched again.
    if (isConnected())
        sendStateQuery(ref.uuid);
    else
        toStateUpdate(ref, 0);
}

void TaveloOBSManager::clear(const PluginClearRequest &request)
{
    for (const PluginActionRef &ref : request.refs)
        m_store.removeAction(ref.uuid, ref.actionid);
}

void TaveloOBSManager::removeWidget(const PluginActionRef &ref)
{
    // A request for another action is ignored, which keeps a late removal from detaching a newer
    // editor.
    if (isLiveWidget(ref.uuid, ref.actionid))
        m_liveWidget.clear();
}

QWidget *TaveloOBSManager::actionWidget(const PluginWidgetRequest &request)
{
    QWidget *widget = ObsActionRegistry::createActionWidget(request.ref.uuid, nullptr);
    if (!widget) {
        qWarning() << "Failed to create OBS action widget:" << request.ref.uuid << request.ref.actionid
                   << request.ref.key;
        return nullptr;
    }
    auto *base = qobject_cast<ActionBase *>(widget);
    if (base) {
        base->setCustomQss();
        // The context is stored before the hook runs, so the hook can read it from the member as
        // well.
        base->editorContext = request.context;
        base->onEditorContextChanged(request.context);
    }
    auto *tip = new PluginWidgetTip(QStringLiteral("OBS Studio"), nullptr);
    tip->addParameterWidget(widget);
    // A widget that is not an ActionBase is still shown, but it gets no signals and never becomes
    // the live one.
    if (!base)
        return tip;
    // tip is also the context object of both connections, so they end when it is destroyed.
    QPointer<PluginWidgetTip> guardedTip = tip;
    connect(m_client, &IpcClientWrapper::disconnected, tip, [guardedTip] {
        qDebug() << "PluginWidgetTip::onDisconnected" << "OBS Studio";
        if (guardedTip)
            guardedTip->onDisconnected();
    });
    connect(m_client, &IpcClientWrapper::connected, tip, [guardedTip] {
        qDebug() << "PluginWidgetTip::onConnected" << "OBS Studio";
        if (guardedTip)
            guardedTip->onConnected();
    });
    // Copied because request is only a reference to the caller's object, while the lambdas below
    // run long after this call.
    const PluginActionRef ref = request.ref;
    connect(base, &ActionBase::paramChanged, this,
            [this, ref](const QJsonObject &json, bool sendRequest) { onParamChanged(ref, json, sendRequest); });
    connect(base, &ActionBase::viewParamChanged, this,
            [this, ref](const QJsonArray &param) { onViewParamChanged(ref, param); });
    base->actionRef = ref;
    // The connections above report later changes only, so the present state is passed on once by
    // hand.
    tip->onConnectedState(isConnected());
    // Replaces any earlier editor, whose edits are still signalled by onParamChanged but no longer
    // stored.
    m_liveWidget = base;
    return tip;
}

void TaveloOBSManager::onParamChanged(const PluginActionRef &actionRef, const QJsonObject &param, bool sendRequest)
{
    QJsonObject copy = param;
    // Editors add their action's uuid to the settings they emit. The reference already carries it,
    // so it is kept out of the stored and signalled settings.
    copy.remove(QStringLiteral("uuid"));
    toParamChanged(actionRef, copy, 0);
    // Only the live editor may write to the store, so a late signal from a replaced one cannot
    // overwrite newer settings.
    if (!actionRef.uuid.isEmpty() && isLiveWidget(actionRef.uuid, actionRef.actionid))
        m_store.upsertAction(actionRef.uuid, actionRef.actionid, actionRef.key, copy, true);
    updateMediaSourceRuntimeDefaultIcon(actionRef, copy);
    // Comes after the store update, so that the snapshot is evaluated against the new settings.
    if (sendRequest)
        sendStateQuery(actionRef.uuid);
}

void TaveloOBSManager::onViewParamChanged(const PluginActionRef &actionRef, const QJsonArray &param)
{
    emit viewParamChanged(PluginViewParamUpdate{actionRef, param});
}
