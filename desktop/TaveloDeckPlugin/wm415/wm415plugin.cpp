#include "wm415plugin.h"

#include "wm415discovery.h"
#include "wm415widget.h"

#include <QDebug>

using namespace Wm415_Space;

namespace {

void warnUnknown(const char* operation, const PluginActionRef& ref)
{
    qWarning().noquote() << QStringLiteral("WM415 %1 ignored for unknown action").arg(QLatin1String(operation))
                         << ref.uuid << ref.actionid << ref.key;
}

}  // namespace

// ---- controller ----

Wm415Controller::Wm415Controller(QObject* parent)
    : QObject(parent)
    , m_discovery(new Wm415Discovery)
    , m_client(new Wm415Client)
{
    connect(m_client.get(), &Wm415Client::finished, this, &Wm415Controller::onClientFinished);
}

Wm415Controller::~Wm415Controller() = default;

QString Wm415Controller::getIconPath(Wm415PluginType type, int value)
{
    static const char* const brightness[] = {"images/key/brightness-high.png", "images/key/brightness-medium.png",
                                             "images/key/brightness-low.png"};
    static const char* const appControl[] = {"images/key/appcontrol-prev.png",    "images/key/appcontrol-next.png",
                                             "images/key/appcontrol-voldown.png", "images/key/appcontrol-volup.png",
                                             "images/key/appcontrol-busy.png",    "images/key/appcontrol-enter.png"};
    switch (type) {
    case Brightness:
        return QLatin1String(value >= 0 && value < 3 ? brightness[value] : "images/key/brightness.png");
    case AppControl:
        return QLatin1String(value >= 0 && value < 6 ? appControl[value] : "images/key/appcontrol.png");
    }
    return QString();
}

QWidget* Wm415Controller::actionWidget(const PluginActionRef& ref)
{
    Wm415PluginType type;
    if (ref.uuid == WM415_APPCONTROL)
        type = AppControl;
    else if (ref.uuid == WM415_BRIGHTNESS)
        type = Brightness;
    else
        return nullptr;
    auto* panel = new Wm415Widget(type, m_discovery);
    m_widgets.insert(ref.actionid, panel);
    connect(panel, &Wm415Widget::paramChanged, this,
            [this, ref](const QJsonObject& json) { onUpdateParam(ref, json, 0); });
    connect(panel, &Wm415Widget::stateChanged, this, [this, ref](Wm415PluginType pluginType, int iconIndex) {
        onUpdateState(ref, getIconPath(pluginType, iconIndex));
    });
    return panel;
}

void Wm415Controller::removeWidget(const QString& actionId)
{
    m_widgets.remove(actionId);
}

void Wm415Controller::run(const PluginActionPayload& payload)
{
    const Wm415ActionParam param = Wm415ActionParam::fromJson(payload.param, payload.ref.uuid);
    if (param.ip.isEmpty()) {
        qWarning() << "WM415 run ignored invalid param" << payload.ref.uuid << payload.ref.actionid << payload.ref.key
                   << "missing WM415 ip";
        reportUnavailable(payload.ref);
        return;
    }
    const ActionBinding binding{payload.ref.uuid, payload.ref.actionid, payload.ref.key};
    if (payload.ref.uuid == WM415_APPCONTROL)
        m_client->sendAction(binding, param.ip, param.port, param.value);
    else if (payload.ref.uuid == WM415_BRIGHTNESS)
        m_client->setBrightness(binding, param.ip, param.port, param.value);
}

void Wm415Controller::keyEvent(const PluginKeyEventRequest& request)
{
    if (request.event.status == KEY_STATUS_RELEASED)
        return;
    if (request.event.type != KEY_TYPE_KEY && request.event.type != KEY_TYPE_KNOB_PRESS)
        return;
    run(PluginActionPayload{request.ref, request.param, QString()});
}

void Wm415Controller::addAction(const PluginActionPayload& payload)
{
    const Wm415ActionParam param = Wm415ActionParam::fromJson(payload.param, payload.ref.uuid);
    m_actions.insert(payload.ref.actionid, ActionData{payload.ref, param, true});
    checkState(payload.ref, param);
}

void Wm415Controller::updateParam(const PluginActionPayload& payload)
{
    const Wm415ActionParam param = Wm415ActionParam::fromJson(payload.param, payload.ref.uuid);
    if (!m_actions.contains(payload.ref.actionid)) {
        warnUnknown("updateParam", payload.ref);
        return;
    }
    m_actions.insert(payload.ref.actionid, ActionData{payload.ref, param, true});
    if (Wm415Widget* panel = m_widgets.value(payload.ref.actionid))
        panel->updateParam(param.toJson());
    checkState(payload.ref, param);
}

void Wm415Controller::setActive(const PluginActiveRequest& request)
{
    auto it = m_actions.find(request.ref.actionid);
    if (it == m_actions.end()) {
        warnUnknown("setActive", request.ref);
        return;
    }
    it->active = request.active;
    if (request.active)
        checkState(it->ref, it->param);
}

void Wm415Controller::clear(const PluginClearRequest& request)
{
    for (const PluginActionRef& ref : request.refs) {
        m_actions.remove(ref.actionid);
        m_lastIcons.remove(ref.actionid);
    }
}

void Wm415Controller::onUpdateParam(const PluginActionRef& actionRef, const QJsonObject& json, int source)
{
    const Wm415ActionParam param = Wm415ActionParam::fromJson(json, actionRef.uuid);
    if (!m_actions.contains(actionRef.actionid)) {
        warnUnknown("onUpdateParam", actionRef);
        return;
    }
    emit sigUpdateParam(PluginParamUpdate{actionRef, param.toJson(), source});
    m_actions.insert(actionRef.actionid, ActionData{actionRef, param, true});
}

void Wm415Controller::checkState(const PluginActionRef& ref, const Wm415ActionParam& param)
{
    if (ref.uuid.isEmpty() || ref.actionid.isEmpty())
        return;
    const auto type = uuidTypeMap().constFind(ref.uuid);
    if (type == uuidTypeMap().cend())
        return;
    onUpdateState(ref, getIconPath(type.value(), param.value));
}

void Wm415Controller::onUpdateState(const PluginActionRef& actionRef, const QString& iconPath)
{
    if (iconPath.isEmpty())
        return;
    const auto last = m_lastIcons.constFind(actionRef.actionid);
    if (last != m_lastIcons.cend() && last->compare(iconPath, Qt::CaseInsensitive) == 0)
        return;
    m_lastIcons.insert(actionRef.actionid, iconPath);
    QJsonObject icons;
    icons.insert(QStringLiteral("source"), QStringLiteral("path"));
    icons.insert(QStringLiteral("type"), 0);
    icons.insert(QStringLiteral("path"), iconPath);
    emit runtimeIcon(PluginRuntimeIconUpdate{actionRef, false, icons});
}

void Wm415Controller::reportUnavailable(const PluginActionRef& ref)
{
    // Forgetting the image makes the next success show it again over the failure mark.
    m_lastIcons.remove(ref.actionid);
    emit unavailable(PluginUnavailableUpdate{ref, 100});
}

void Wm415Controller::onClientFinished(const ActionBinding& ab, const ClientProtocolResult& result)
{
    const PluginActionRef ref{ab.uuid, ab.actionid, ab.key, QString()};
    if (result.code != 200) {
        qWarning() << "WM415 command failed" << ab.uuid << ab.actionid << ab.key << result.code << result.message;
        reportUnavailable(ref);
        return;
    }
    const auto it = m_actions.constFind(ab.actionid);
    if (it != m_actions.cend() && it->active)
        checkState(it->ref, it->param);
}

// ---- plug-in ----

Wm415Plugin::Wm415Plugin(QObject* parent)
    : DeclareInterface(parent)
    , m_controller(new Wm415Controller)
{
    connect(m_controller.get(), &Wm415Controller::runtimeIcon, this, &DeclareInterface::emitRuntimeIconUpdate);
    connect(m_controller.get(), &Wm415Controller::unavailable, this, &DeclareInterface::emitUnavailableUpdate);
    connect(m_controller.get(), &Wm415Controller::sigUpdateParam, this, &DeclareInterface::emitParamUpdate);
    connect(m_controller.get(), &Wm415Controller::sigUpdateViewParam, this, &DeclareInterface::emitViewParamUpdate);
}

Wm415Plugin::~Wm415Plugin() = default;

QWidget* Wm415Plugin::actionWidget(const PluginWidgetRequest& request)
{
    return m_controller->actionWidget(request.ref);
}

void Wm415Plugin::removeWidget(const PluginActionRef& ref)
{
    m_controller->removeWidget(ref.actionid);
}

void Wm415Plugin::actionRun(const PluginActionPayload& payload)
{
    m_controller->run(payload);
}

void Wm415Plugin::updateParam(const PluginActionPayload& payload)
{
    m_controller->updateParam(payload);
}

void Wm415Plugin::addAction(const PluginActionPayload& payload)
{
    m_controller->addAction(payload);
}

void Wm415Plugin::clear(const PluginClearRequest& request)
{
    m_controller->clear(request);
}

void Wm415Plugin::setActive(const PluginActiveRequest& request)
{
    m_controller->setActive(request);
}

void Wm415Plugin::keyEvent(const PluginKeyEventRequest& request)
{
    m_controller->keyEvent(request);
}
