#pragma once

#include "lumoracontrol.h"

#include <declareinterface.h>

#include <QHash>
#include <QPointer>

#include <memory>

class LumoraWidget;

// The native plug-in of the lighting companion ("com.tavelo.tavelodeck.lumora"): runs the
// lighting actions, shows on each key whether its light or group is on, and reports an action
// unavailable when it is used while the companion is not connected.
class LumoraPlugin : public DeclareInterface
{
    Q_OBJECT
public:
    struct ActionData
    {
        PluginActionRef ref;
        LumoraActionParam param;
        int state = 0;  // last state sent; -1: send the next one whatever it is
        bool active = false;
    };

    Q_INVOKABLE explicit LumoraPlugin(QObject* parent = nullptr);
    ~LumoraPlugin() override;

    QWidget* actionWidget(const PluginWidgetRequest& request) override;
    void removeWidget(const PluginActionRef& ref) override;
    void actionRun(const PluginActionPayload& payload) override;
    void updateParam(const PluginActionPayload& payload) override;
    void addAction(const PluginActionPayload& payload) override;
    void clear(const PluginClearRequest& request) override;
    void setActive(const PluginActiveRequest& request) override;
    void keyEvent(const PluginKeyEventRequest& request) override;

    void toUnavailable(const PluginActionRef& ref);
    void toStateUpdate(const PluginActionRef& ref, int state);
    void checkState(const PluginActionRef& ref, int state);
    void checkState();
    void checkState(const QString& id, int value);
    void checkState(const PluginActionRef& ref, const QString& id);
    void updateActionParam(const PluginActionRef& ref, const LumoraActionParam& param);
    void toParamChanged(const PluginActionRef& ref, const QJsonObject& param, int source);
    static void getActionID(const QJsonObject& json, QString& uuid, QString& actionid, QString& key);

    std::shared_ptr<LumoraControl> control() const { return m_control; }

public slots:
    void onParamChanged(const PluginActionRef& ref, const LumoraActionParam& param);

private:
    std::shared_ptr<LumoraControl> m_control;
    // The editor owns the panels (inside their hint widgets); a deleted one reads as null.
    QHash<QString, QPointer<LumoraWidget>> m_widgets;
    QHash<QString, ActionData> m_actions;
};
