/*
 * Declares the go-between for the plug-in host and the client that talks to OBS. Requests come in
 * through the public methods that TaveloOBSPlugin forwards to, and results go back as signals that
 * the same plug-in relays, so neither side calls the other's internals. Socket events and edits
 * made in a settings widget arrive through the slots. The evaluators, the store and the client
 * pointer are the state that outlives a single call.
 */
#pragma once

#include "obsactionregistry.h"
#include "obsactionstatestore.h"
#include "plugindef.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>

class ActionBase;
class IpcClientWrapper;
class QWidget;

// The application's side of the OBS bridge: keeps the placed OBS actions, sends runs, key events
// and state queries over the module's socket, turns OBS's state messages into key states, titles
// and icons (changes only), feeds the open settings widget, and resets the keys when OBS goes.
class TaveloOBSManager : public QObject
{
    Q_OBJECT

public:
    // Takes no parent, so Qt's object tree will not delete the manager; TaveloOBSPlugin owns it
    // through a QSharedPointer.
    TaveloOBSManager();
    ~TaveloOBSManager() override;

    QWidget *actionWidget(const PluginWidgetRequest &request);
    void removeWidget(const PluginActionRef &ref);
    void actionRun(const PluginActionPayload &payload);
    void updateParam(const PluginActionPayload &payload);
    void addAction(const PluginActionPayload &payload);
    void clear(const PluginClearRequest &request);
    void setActive(const PluginActiveRequest &request);
    void keyEvent(const PluginKeyEventRequest &request);

    bool isConnected() const;

signals:
    // TaveloOBSPlugin's constructor connects each of these signals to an emit method of its own. A
    // new signal reaches the host only once it is connected there too, and a changed argument type
    // must be changed on both ends.
    void paramChanged(const PluginParamUpdate &update);
    void state(const PluginStateUpdate &update);
    void title(const PluginTitleUpdate &update);
    void viewParamChanged(const PluginViewParamUpdate &update);
    void runtimeIconChanged(const PluginRuntimeIconUpdate &update);
    void unavailable(const PluginUnavailableUpdate &update);

public slots:
    void onReceiveMessage(const QString &msg);
    void onParamChanged(const PluginActionRef &actionRef, const QJsonObject &param, bool sendRequest);
    void onViewParamChanged(const PluginActionRef &actionRef, const QJsonArray &param);
    void onConnected();
    void onDisconnected();

private:
    void init();
    void sendVersion();
    void sendMessage(const QJsonObject &object);
    void sendStateQuery(const QString &uuid);
    void sendEventMsg(int keyType, int keyStatus, const QJsonObject &json);
    void processActionUpdates(const QString &uuid, const QJsonObject &param, ObsActionUpdateKind kind);
    void applyActionUpdates(const PluginActionRef &ref, const ObsActionUpdates &updates);
    void toStateUpdate(const PluginActionRef &ref, int value);
    void toParamChanged(const PluginActionRef &ref, const QJsonObject &param, int source);
    void toUnavailable(const PluginActionRef &ref);
    void toRuntimeDefaultIconChanged(const PluginActionRef &ref, const QJsonObject &payload);
    void updateMediaSourceRuntimeDefaultIcon(const PluginActionRef &ref, const QJsonObject &param);
    bool isLiveWidget(const QString &uuid, const QString &actionid) const;

    // A QPointer turns null by itself when the widget is destroyed elsewhere, so test it before
    // each use.
    QPointer<ActionBase> m_liveWidget;
    QMap<QString, ObsStateEvaluator> m_evaluators;
    ObsActionStateStore m_store;
    IpcClientWrapper *m_client = nullptr;
};
