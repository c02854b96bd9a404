#pragma once

#include "wm415actionparam.h"
#include "wm415client.h"

#include <declareinterface.h>

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>

class Wm415Discovery;
class Wm415Widget;

// The logic of the desk-clock key actions: sends each press to its clock, shows the value's
// image on the key, and reports a failed command as unavailable.
class Wm415Controller : public QObject
{
    Q_OBJECT
public:
    struct ActionData
    {
        PluginActionRef ref;
        Wm415ActionParam param;
        bool active = false;
    };

    explicit Wm415Controller(QObject* parent = nullptr);
    ~Wm415Controller() override;

    QWidget* actionWidget(const PluginActionRef& ref);
    void removeWidget(const QString& actionId);
    void run(const PluginActionPayload& payload);
    void updateParam(const PluginActionPayload& payload);
    void addAction(const PluginActionPayload& payload);
    void clear(const PluginClearRequest& request);
    void setActive(const PluginActiveRequest& request);
    void keyEvent(const PluginKeyEventRequest& request);

    static QString getIconPath(Wm415PluginType type, int value);
    QSharedPointer<Wm415Discovery> discovery() const { return m_discovery; }

signals:
    void runtimeIcon(const PluginRuntimeIconUpdate& update);
    void unavailable(const PluginUnavailableUpdate& update);
    void sigUpdateParam(const PluginParamUpdate& update);
    void sigUpdateViewParam(const PluginViewParamUpdate& update);

private slots:
    void onUpdateParam(const PluginActionRef& actionRef, const QJsonObject& param, int source);
    void onUpdateState(const PluginActionRef& actionRef, const QString& iconPath);
    void onClientFinished(const ActionBinding& ab, const ClientProtocolResult& result);

private:
    void checkState(const PluginActionRef& ref, const Wm415ActionParam& param);
    void reportUnavailable(const PluginActionRef& ref);

    QSharedPointer<Wm415Discovery> m_discovery;
    QSharedPointer<Wm415Client> m_client;
    // The editor owns the panels; a panel deleted behind our back must never be called.
    QHash<QString, QPointer<Wm415Widget>> m_widgets;
    QHash<QString, ActionData> m_actions;
    QHash<QString, QString> m_lastIcons;
};

// The desk-clock key plug-in the factory makes for "com.tavelo.tavelodeck.wm415".
class Wm415Plugin : public DeclareInterface
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Wm415Plugin(QObject* parent = nullptr);
    ~Wm415Plugin() override;

    QWidget* actionWidget(const PluginWidgetRequest& request) override;
    void removeWidget(const PluginActionRef& ref) override;
    void actionRun(const PluginActionPayload& payload) override;
    void updateParam(const PluginActionPayload& payload) override;
    void addAction(const PluginActionPayload& payload) override;
    void clear(const PluginClearRequest& request) override;
    void setActive(const PluginActiveRequest& request) override;
    void keyEvent(const PluginKeyEventRequest& request) override;

    Wm415Controller* controller() const { return m_controller.get(); }

private:
    QSharedPointer<Wm415Controller> m_controller;
};
