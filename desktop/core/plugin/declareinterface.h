#pragma once

#include "plugindef.h"

#include <QJsonObject>
#include <QObject>

class QWidget;

// The base of native plug-ins: plug-ins compiled into the application, made by the factory
// TaveloDeckPlugin from their plug-in id. The host calls the virtual operations directly; the
// plug-in answers only through the six typed update signals, raised through the validating
// emit helpers below.
class DeclareInterface : public QObject
{
    Q_OBJECT

public:
    explicit DeclareInterface(QObject* parent = nullptr) : QObject(parent) {}
    ~DeclareInterface() override = default;

    // A new parameter panel for the action, which the caller takes; null when there is none.
    virtual QWidget* actionWidget(const PluginWidgetRequest& request) = 0;
    // The editor is about to drop the action's panel: forget it, do not delete it.
    virtual void removeWidget(const PluginActionRef& ref) = 0;
    virtual void actionRun(const PluginActionPayload& payload) = 0;
    virtual void updateParam(const PluginActionPayload& payload) = 0;
    virtual void addAction(const PluginActionPayload& payload) = 0;
    virtual void clear(const PluginClearRequest& request) = 0;
    virtual void setActive(const PluginActiveRequest& request) = 0;
    // Plug-ins that care about key events override it.
    virtual void keyEvent(const PluginKeyEventRequest& request) { Q_UNUSED(request) }

    // The validity rules of updates, shared by the emit helpers and the host. An update needs an
    // action instance; a state is 0 or 1; default runtime icons come as an array, others as an
    // object.
    static bool isValid(const PluginParamUpdate& update) { return !update.ref.actionid.isEmpty(); }
    static bool isValid(const PluginStateUpdate& update);
    static bool isValid(const PluginTitleUpdate& update) { return !update.ref.actionid.isEmpty(); }
    static bool isValid(const PluginViewParamUpdate& update) { return !update.ref.actionid.isEmpty(); }
    static bool isValid(const PluginRuntimeIconUpdate& update);
    static bool isValid(const PluginUnavailableUpdate& update) { return !update.ref.actionid.isEmpty(); }
    // The warning of a refused update: the message, a blank, the update's compact JSON.
    static void warnInvalid(const char* message, const QJsonObject& update);

    void emitParamUpdate(const PluginParamUpdate& update)
    {
        if (isValid(update))
            emit paramUpdated(update);
        else
            warnInvalid("Invalid native plugin param update:", update.toJson());
    }
    void emitStateUpdate(const PluginStateUpdate& update)
    {
        if (isValid(update))
            emit stateUpdated(update);
        else
            warnInvalid("Invalid native plugin state update:", update.toJson());
    }
    void emitTitleUpdate(const PluginTitleUpdate& update)
    {
        if (isValid(update))
            emit titleUpdated(update);
        else
            warnInvalid("Invalid native plugin title update:", update.toJson());
    }
    void emitViewParamUpdate(const PluginViewParamUpdate& update)
    {
        if (isValid(update))
            emit viewParamUpdated(update);
        else
            warnInvalid("Invalid native plugin view param update:", update.toJson());
    }
    void emitRuntimeIconUpdate(const PluginRuntimeIconUpdate& update)
    {
        if (isValid(update))
            emit runtimeIconUpdated(update);
        else
            warnInvalid("Invalid native plugin runtime icon update:", update.toJson());
    }
    void emitUnavailableUpdate(const PluginUnavailableUpdate& update)
    {
        if (isValid(update))
            emit unavailableUpdated(update);
        else
            warnInvalid("Invalid native plugin unavailable update:", update.toJson());
    }

signals:
    void paramUpdated(const PluginParamUpdate& update);
    void stateUpdated(const PluginStateUpdate& update);
    void titleUpdated(const PluginTitleUpdate& update);
    void viewParamUpdated(const PluginViewParamUpdate& update);
    void runtimeIconUpdated(const PluginRuntimeIconUpdate& update);
    void unavailableUpdated(const PluginUnavailableUpdate& update);
    // Bare-object signals kept in the meta-object; no plug-in emits them and the host connects none.
    void state(const QJsonObject& object);
    void sigUpdateParam(const QJsonObject& object);
    void sigUpdateViewParam(const QJsonObject& object);
    void sigRuntimeDefaultIconChanged(const QJsonObject& object);
};
