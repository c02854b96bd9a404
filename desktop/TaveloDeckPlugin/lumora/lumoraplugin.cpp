/*
 * Keeps the list of lighting actions and matches each one's key state to its light or group.
 * Requests from the host arrive with an action reference, are looked up in m_actions by action id,
 * and are passed to the shared control. Signals from the control come back through the checkState
 * overloads, which send a state only when it differs from the one remembered. Parameter changes
 * run both ways: edits in a panel are reported with source 0, changes from the control with source
 * 1. An action must be added before its other requests take effect; most of them warn and return
 * otherwise.
 */
#include "lumoraplugin.h"

#include "lumorawidget.h"

#include <customqss.h>

#include <QDebug>

namespace {

void warnUnknown(const char* text, const PluginActionRef& ref)
{
    qWarning() << text << ref.uuid << ref.actionid << ref.key;
}

}  // namespace

LumoraPlugin::LumoraPlugin(QObject* parent)
    : DeclareInterface(parent)
    , m_control(std::make_shared<LumoraControl>())
{
    // The panel types have to be registered before actionWidget can create a panel by action id.
    LumoraWidgetManager::registerMetaType();
    // qOverload<> picks the overload without arguments, which rechecks the active actions; the
    // lambda below picks the one that takes a light id.
    connect(m_control.get(), &LumoraControl::deviceChanged, this, qOverload<>(&LumoraPlugin::checkState));
    connect(m_control.get(), &LumoraControl::state, this,
            [this](const QString& id, int on) { checkState(id, on); });
    connect(m_control.get(), &LumoraControl::paramChanged, this, &LumoraPlugin::onParamChanged);
}

LumoraPlugin::~LumoraPlugin() = default;

QWidget* LumoraPlugin::actionWidget(const PluginWidgetRequest& request)
{
    // Every call makes a new panel, which replaces the one remembered for this action. An action
    // id without a registered panel gives null and is not remembered.
    LumoraWidget* panel = LumoraWidgetManager::widgetInstance(m_control, request.ref.uuid);
    if (panel) {
        m_widgets.insert(request.ref.actionid, panel);
        const PluginActionRef ref = request.ref;
        // The reference is captured by value because the request is gone by the time the user
        // edits. An edit made in a panel whose action has been cleared is dropped before it is
        // reported.
        connect(panel, &LumoraWidget::paramChanged, this, [this, ref](const QJsonObject& json) {
            if (!m_actions.contains(ref.actionid)) {
                warnUnknown("Lumora widget paramChanged ignored for unknown action", ref);
                return;
            }
            toParamChanged(ref, json, 0);
            updateActionParam(ref, LumoraActionParam::fromJson(json, ref.uuid));
        });
    }
    auto* tip = new PluginWidgetTip(QStringLiteral("Tavelo Connect"));
    tip->addParameterWidget(panel);
    // The signal only tells of later changes, so the tip is given the present connection state
    // first.
    tip->onConnectedState(m_control->isConnected());
    connect(m_control.get(), &LumoraControl::connected, tip, &PluginWidgetTip::onConnectedState);
    return tip;
}

void LumoraPlugin::removeWidget(const PluginActionRef& ref)
{
    m_widgets.remove(ref.actionid);
}

void LumoraPlugin::actionRun(const PluginActionPayload& payload)
{
    if (!m_control->isConnected()) {
        toUnavailable(payload.ref);
        return;
    }
    m_control->run(payload.ref.uuid, LumoraActionParam::fromJson(payload.param, payload.ref.uuid));
}

void LumoraPlugin::updateParam(const PluginActionPayload& payload)
{
    const LumoraActionParam param = LumoraActionParam::fromJson(payload.param, payload.ref.uuid);
    auto it = m_actions.find(payload.ref.actionid);
    if (it == m_actions.end()) {
        warnUnknown("Lumora updateParam ignored for unknown action", payload.ref);
        return;
    }
    // A panel the editor has already deleted reads as null here and is skipped.
    if (LumoraWidget* panel = m_widgets.value(payload.ref.actionid))
        panel->updateParam(param.toJson());
    it->active = true;
    it->param = param;
    checkState(payload.ref, m_control->getState(param.id) ? 1 : 0);
}

void LumoraPlugin::addAction(const PluginActionPayload& payload)
{
    const LumoraActionParam param = LumoraActionParam::fromJson(payload.param, payload.ref.uuid);
    // State -1 equals neither 0 nor 1, so the checkState below sends the first state even when the
    // light is off. Adding an action id again replaces its entry and starts over.
    m_actions.insert(payload.ref.actionid, ActionData{payload.ref, param, -1, true});
    checkState(payload.ref, m_control->getState(param.id) ? 1 : 0);
}

void LumoraPlugin::clear(const PluginClearRequest& request)
{
    for (const PluginActionRef& ref : request.refs)
        m_actions.remove(ref.actionid);
}

void LumoraPlugin::setActive(const PluginActiveRequest& request)
{
    auto it = m_actions.find(request.ref.actionid);
    if (it == m_actions.end()) {
        warnUnknown("Lumora setActive ignored for unknown action", request.ref);
        return;
    }
    it->active = request.active;
    // While an action is inactive the checks for all actions pass over it, so its remembered state
    // may be out of date when it becomes active again. That is why the state below is sent without
    // comparing.
    if (!request.active)
        return;
    const int state = m_control->getState(it->param.id) ? 1 : 0;
    it->state = state;
    toStateUpdate(request.ref, state);
}

void LumoraPlugin::keyEvent(const PluginKeyEventRequest& request)
{
    if (!m_control->isConnected()) {
        toUnavailable(request.ref);
        return;
    }
    const PluginActionRef ref = request.ref;
    const QJsonObject param = request.param;
    const DeckKeyEvent event = request.event;
    // The work is queued to the control's event loop, so keyEvent returns before the key is
    // handled. The weak pointer doesn't prolong the control's life while the call waits; lock()
    // holds it just for the call itself. The request's parts are copied because the reference
    // won't outlive this method.
    std::weak_ptr<LumoraControl> control = m_control;
    QMetaObject::invokeMethod(
        m_control.get(),
        [control, ref, param, event] {
            if (const auto link = control.lock())
                link->keyEvent(event.type, event.status, ref, LumoraActionParam::fromJson(param, ref.uuid));
        },
        Qt::QueuedConnection);
}

void LumoraPlugin::onParamChanged(const PluginActionRef& ref, const LumoraActionParam& param)
{
    auto it = m_actions.find(ref.actionid);
    if (it == m_actions.end()) {
        warnUnknown("Lumora onParamChanged ignored for unknown action", ref);
        return;
    }
    it->param = param;
    if (LumoraWidget* panel = m_widgets.value(ref.actionid))
        panel->updateParamEx(param.toJson());
    // Source 1 marks a change that came from the control, unlike the 0 of a panel edit.
    toParamChanged(ref, param.toJson(), 1);
}

void LumoraPlugin::updateActionParam(const PluginActionRef& ref, const LumoraActionParam& param)
{
    auto it = m_actions.find(ref.actionid);
    if (it == m_actions.end()) {
        warnUnknown("Lumora updateActionParam ignored for unknown action", ref);
        return;
    }
    it->active = true;
    it->ref = ref;
    it->param = param;
    checkState(ref, m_control->getState(param.id) ? 1 : 0);
}

void LumoraPlugin::toParamChanged(const PluginActionRef& ref, const QJsonObject& param, int source)
{
    emitParamUpdate(PluginParamUpdate{ref, param, source});
}

void LumoraPlugin::checkState(const PluginActionRef& ref, int state)
{
    auto it = m_actions.find(ref.actionid);
    if (it == m_actions.end()) {
        warnUnknown("Lumora checkState ignored for unknown action", ref);
        return;
    }
    // Repeated reports of the same state stop here: with 1 remembered, another 1 sends nothing,
    // while -1 lets either value through.
    if (state == it->state)
        return;
    it->state = state;
    toStateUpdate(ref, state);
}

void LumoraPlugin::checkState()
{
    // Works on a copy of the keys and of each entry, since sending a state can run other code that
    // adds or removes actions; an action removed meanwhile is no longer found and is skipped.
    const QList<QString> keys = m_actions.keys();
    for (const QString& key : keys) {
        const auto it = m_actions.constFind(key);
        if (it == m_actions.cend())
            continue;
        const ActionData entry = it.value();
        if (entry.active)
            checkState(entry.ref, m_control->getState(entry.param.id) ? 1 : 0);
    }
}

void LumoraPlugin::checkState(const QString& id, int value)
{
    const QList<QString> keys = m_actions.keys();
    for (const QString& key : keys) {
        const auto it = m_actions.constFind(key);
        if (it == m_actions.cend())
            continue;
        const ActionData entry = it.value();
        // Several actions can use the same light, so the loop goes on after a match.
        if (entry.active && entry.param.id == id)
            checkState(entry.ref, value);
    }
}

void LumoraPlugin::checkState(const PluginActionRef& ref, const QString& id)
{
    checkState(ref, m_control->getState(id) ? 1 : 0);
}

void LumoraPlugin::toStateUpdate(const PluginActionRef& ref, int state)
{
    if (state != 0 && state != 1) {
        qWarning() << "Lumora ignored invalid native state" << ref.actionid << state;
        return;
    }
    emitStateUpdate(PluginStateUpdate{ref, state});
}

void LumoraPlugin::toUnavailable(const PluginActionRef& ref)
{
    auto it = m_actions.find(ref.actionid);
    // Forgetting the state makes the next check send one again, even if the light hasn't changed;
    // otherwise the key could stay shown as unavailable.
    if (it != m_actions.end())
        it->state = -1;
    emitUnavailableUpdate(PluginUnavailableUpdate{ref, 100});
}

void LumoraPlugin::getActionID(const QJsonObject& json, QString& uuid, QString& actionid, QString& key)
{
    // A missing entry or one that isn't a string gives an empty string, so all three outputs are
    // always overwritten.
    auto text = [&json](const char* name) {
        const QJsonValue value = json.value(QLatin1String(name));
        return value.isString() ? value.toString() : QString();
    };
    uuid = text("uuid");
    actionid = text("actionid");
    key = text("key");
}
