/*
 * Links the host's key actions to the audio control object. The host's calls add, change, activate
 * and drop entries in m_actions, keyed by action id, and updateState turns an entry's parameters
 * into a key image sent back as a runtime icon. Edits in a settings panel arrive through
 * paramChanged, which reports them to the host, stores them and redraws the key if asked. Device
 * signals from the control redraw the active keys they concern. Panel edits, updateParam and
 * setActive are ignored until addAction has stored the action.
 */
#include "soniraplugin.h"

#include "sonirawidget.h"

#include <customqss.h>

#include <QDebug>

// The control is created without a QObject parent because the shared pointer owns it; a parent
// would delete it a second time. Panels hold the same pointer, so the control lives until the last
// of them is gone.
SoniraPlugin::SoniraPlugin(QObject* parent)
    : DeclareInterface(parent)
    , m_control(std::make_shared<SoniraControl>())
{
    connect(m_control.get(), &SoniraControl::deviceChanged, this, [this](ActionType side) { updateActiveState(side); });
    connect(m_control.get(), &SoniraControl::deviceVolumeChanged, this,
            [this](ActionType side, const QString& id) { updateActiveState(side, id); });
}

SoniraPlugin::~SoniraPlugin() = default;

QWidget* SoniraPlugin::actionWidget(const PluginWidgetRequest& request)
{
    auto* panel = new SoniraWidget(request.ref.uuid, m_control);
    m_widgets.insert(request.ref.actionid, panel);
    // Copied because the lambda runs long after the request reference has ended.
    const PluginActionRef ref = request.ref;
    connect(panel, &SoniraWidget::paramChanged, this, [this, ref](const QJsonObject& param, bool refresh) {
        // A panel can still be open after clear() has dropped its action, and storing the edit
        // would bring the entry back.
        if (!m_actions.contains(ref.actionid)) {
            qWarning() << "Sonira widget paramChanged ignored for unknown action" << ref.uuid << ref.actionid << ref.key;
            return;
        }
        toParamChanged(ref, param, 0);
        const SoniraActionParam p = SoniraActionParam::fromJson(param, ref.uuid);
        updateActionParam(ref, p);
        // The edit is already reported and stored here; a false refresh only skips redrawing, as
        // for a step that keeps its sign.
        if (refresh)
            updateState(ref, p);
    });
    auto* tip = new PluginWidgetTip(QStringLiteral("Sonira"));
    tip->addParameterWidget(panel);
    // The signal connected below only tells of later changes, so the present state is handed over
    // once by hand.
    tip->onConnectedState(m_control->isConnected());
    connect(m_control.get(), &SoniraControl::connected, tip, &PluginWidgetTip::onConnectedState);
    return tip;
}

void SoniraPlugin::removeWidget(const PluginActionRef& ref)
{
    m_widgets.remove(ref.actionid);
}

void SoniraPlugin::actionRun(const PluginActionPayload& payload)
{
    if (!m_control->isConnected()) {
        emitUnavailableUpdate(PluginUnavailableUpdate{payload.ref, 100});
        return;
    }
    m_control->run(payload.ref.uuid, SoniraActionParam::fromJson(payload.param, payload.ref.uuid));
}

void SoniraPlugin::updateParam(const PluginActionPayload& payload)
{
    const SoniraActionParam p = SoniraActionParam::fromJson(payload.param, payload.ref.uuid);
    if (!m_actions.contains(payload.ref.actionid)) {
        qWarning() << "Sonira updateParam ignored for unknown action" << payload.ref.uuid << payload.ref.actionid
                   << payload.ref.key;
        return;
    }
    // The lookup gives null both for an action without a panel and for a panel already deleted.
    // The panel blocks its own signals while loading, so this does not come back as paramChanged.
    if (SoniraWidget* panel = m_widgets.value(payload.ref.actionid))
        panel->updateParam(p.toJson());
    m_actions.insert(payload.ref.actionid, ActionData{payload.ref, p, true});
    updateState(payload.ref, p);
}

void SoniraPlugin::addAction(const PluginActionPayload& payload)
{
    const SoniraActionParam p = SoniraActionParam::fromJson(payload.param, payload.ref.uuid);
    m_actions.insert(payload.ref.actionid, ActionData{payload.ref, p, true});
    updateState(payload.ref, p);
}

void SoniraPlugin::clear(const PluginClearRequest& request)
{
    for (const PluginActionRef& ref : request.refs)
        m_actions.remove(ref.actionid);
}

void SoniraPlugin::setActive(const PluginActiveRequest& request)
{
    auto it = m_actions.find(request.ref.actionid);
    if (it == m_actions.end()) {
        qWarning() << "Sonira setActive ignored for unknown action" << request.ref.uuid << request.ref.actionid
                   << request.ref.key;
        return;
    }
    // An inactive action keeps its entry but is skipped by both updateActiveState methods, so its
    // image may be stale and is redrawn on activation.
    it->active = request.active;
    if (request.active)
        updateState(request.ref, it->param);
}

void SoniraPlugin::keyEvent(const PluginKeyEventRequest& request)
{
    if (!m_control->isConnected()) {
        emitUnavailableUpdate(PluginUnavailableUpdate{request.ref, 100});
        return;
    }
    m_control->keyEvent(request.event.type, request.event.status, request.ref.uuid,
                        SoniraActionParam::fromJson(request.param, request.ref.uuid));
}

// An empty image means there is nothing to show for these parameters, and no icon update is sent.
void SoniraPlugin::updateState(const PluginActionRef& ref, const SoniraActionParam& param)
{
    const QString data = m_control->getDeviceSvgData64(param);
    if (data.isEmpty())
        return;
    const QJsonObject icons{{"source", "base64"}, {"type", "svg"}, {"data", data}};
    emitRuntimeIconUpdate(PluginRuntimeIconUpdate{ref, false, icons});
}

void SoniraPlugin::updateActionParam(const PluginActionRef& ref, const SoniraActionParam& param)
{
    if (!m_actions.contains(ref.actionid)) {
        qWarning() << "Sonira updateActionParam ignored for unknown action" << ref.uuid << ref.actionid << ref.key;
        return;
    }
    m_actions.insert(ref.actionid, ActionData{ref, param, true});
}

void SoniraPlugin::updateActiveState(int side)
{
    // Works on a copy of the keys and of each entry, because updateState emits a signal whose
    // receivers may add or remove actions during the loop. Keys that have gone meanwhile are
    // skipped.
    const QList<QString> keys = m_actions.keys();
    for (const QString& key : keys) {
        const auto it = m_actions.constFind(key);
        if (it == m_actions.cend())
            continue;
        const ActionData entry = it.value();
        if (entry.active && entry.param.source == side)
            updateState(entry.ref, entry.param);
    }
}

void SoniraPlugin::updateActiveState(int side, const QString& id)
{
    const QList<QString> keys = m_actions.keys();
    for (const QString& key : keys) {
        const auto it = m_actions.constFind(key);
        if (it == m_actions.cend())
            continue;
        const ActionData entry = it.value();
        // Only mute actions (type 4) are redrawn here. An output action with index 3 covers both
        // mixes, so it is redrawn whichever output's id is reported; with index 1 or 2 the id must
        // match.
        if (entry.active && entry.param.source == side && entry.param.type == 4
            && (entry.param.id == id || (side == Output && entry.param.index == 3)))
            updateState(entry.ref, entry.param);
    }
}

void SoniraPlugin::toParamChanged(const PluginActionRef& ref, const QJsonObject& param, int source)
{
    emitParamUpdate(PluginParamUpdate{ref, param, source});
}
