#pragma once

#include "soniracontrol.h"

#include <declareinterface.h>

#include <QHash>
#include <QPointer>

#include <memory>

class SoniraWidget;

// The native plug-in of the audio companion. Complete, but the factory gives it no plug-in id,
// so the host never creates it.
class SoniraPlugin : public DeclareInterface
{
    Q_OBJECT
public:
    struct ActionData
    {
        PluginActionRef ref;
        SoniraActionParam param;
        bool active = false;
    };

    Q_INVOKABLE explicit SoniraPlugin(QObject* parent = nullptr);
    ~SoniraPlugin() override;

    QWidget* actionWidget(const PluginWidgetRequest& request) override;
    void removeWidget(const PluginActionRef& ref) override;
    void actionRun(const PluginActionPayload& payload) override;
    void updateParam(const PluginActionPayload& payload) override;
    void addAction(const PluginActionPayload& payload) override;
    void clear(const PluginClearRequest& request) override;
    void setActive(const PluginActiveRequest& request) override;
    void keyEvent(const PluginKeyEventRequest& request) override;

    void updateState(const PluginActionRef& ref, const SoniraActionParam& param);
    void updateActionParam(const PluginActionRef& ref, const SoniraActionParam& param);
    void updateActiveState(int side);
    void updateActiveState(int side, const QString& id);
    void toParamChanged(const PluginActionRef& ref, const QJsonObject& param, int source);

    std::shared_ptr<SoniraControl> control() const { return m_control; }

private:
    std::shared_ptr<SoniraControl> m_control;
    // The editor owns the panels (inside their hint widgets); a deleted one reads as null.
    QHash<QString, QPointer<SoniraWidget>> m_widgets;
    QHash<QString, ActionData> m_actions;
};
