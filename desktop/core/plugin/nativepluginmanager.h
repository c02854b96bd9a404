#pragma once

#include "plugindata.h"
#include "plugindef.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class DeclareInterface;
class ItemBeanProfile;
class QWidget;
class TaveloDeckPlugin;

// The manager of native plug-ins: turns a built-in plug-in folder into a live plug-in object,
// routes every request about a placed action to the plug-in that owns it (the action uuid up to
// its last "."), announces each action instance once and re-activates it afterwards, and passes
// on the valid updates of its plug-ins.
class PluginManager : public QObject
{
    Q_OBJECT

public:
    static PluginManager* instance();

    explicit PluginManager(QObject* parent = nullptr);
    ~PluginManager() override;

    // Loads the plug-in of a folder (absolute, ending in "/"): its manifest's "UUID" names the
    // class the factory makes. Null when the manifest is missing, unreadable or has no "UUID",
    // or when the factory knows no such plug-in. A second load of a uuid replaces (and deletes)
    // the earlier object.
    const DeclareInterface* loadPluginEx(const QString& folder);
    // Disconnects and deletes every plug-in object; the announced instances are kept.
    void unloadPlugin();
    // Disconnects and deletes one plug-in object and forgets its record.
    void unloadPlugin(const QString& pluginUuid);

    bool contain(const QString& pluginUuid) const;
    // The plug-in owning an action uuid; null when it is not held.
    DeclareInterface* plugin(const QString& actionUuid) const;
    QMap<QString, PluginData> pluginData() const;
    // The folder a held plug-in was loaded from; empty when there is no record.
    QString pluginPath(const QString& pluginUuid) const;

    // Requests: the record form does the work; the others build the record.
    void actionRun(const PluginActionPayload& payload);
    void actionRun(const QString& uuid, const QString& actionid, const QString& key, const QString& state,
                   const QJsonObject& param);
    void actionRun(const QSharedPointer<ItemBeanProfile>& item, const QString& state);

    void keyEvent(const PluginKeyEventRequest& request);
    void keyEvent(const QString& uuid, const QString& actionid, const QString& key, const QString& state,
                  const QJsonObject& param, const DeckKeyEvent& event);
    void keyEvent(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param,
                  const DeckKeyEvent& event, int overrideState);
    void keyEvent(const QSharedPointer<ItemBeanProfile>& item, const DeckKeyEvent& event, int overrideState);

    void updateParam(const PluginActionPayload& payload);
    void updateParam(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param);
    void updateParam(const QSharedPointer<ItemBeanProfile>& item);

    // Announces an instance to its plug-in the first time; afterwards re-activates it.
    void addAction(const PluginActionPayload& payload);
    void addAction(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param);
    void addAction(const QSharedPointer<ItemBeanProfile>& item);

    void setActive(const PluginActiveRequest& request);
    void setActive(const QString& uuid, const QString& actionid, const QString& key, bool active);
    void setActive(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param,
                   bool active);
    void setActive(const QSharedPointer<ItemBeanProfile>& item, bool active);

    void removeWidget(const PluginActionRef& ref) const;
    void removeWidget(const QString& uuid, const QString& actionid, const QString& key) const;

    // The action's parameter panel, which the caller takes; null when there is none.
    QWidget* widget(const PluginWidgetRequest& request);
    QWidget* widget(const QString& uuid, const QString& actionid, const QString& key);

    // One clear per plug-in, in plug-in uuid order, with only its own refs; the cleared
    // instances are announced again by a later addAction.
    void clear(const PluginClearRequest& request);
    // Refs from objects: "action" (or "uuid", or the fallback), "actionid", "key".
    void clear(const QString& fallbackUuid, const QList<QJsonObject>& actions);
    void clear(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param);
    void clear(const QSharedPointer<ItemBeanProfile>& item);

public slots:
    void onParamUpdate(const PluginParamUpdate& update);
    void onStateUpdate(const PluginStateUpdate& update);
    void onTitleUpdate(const PluginTitleUpdate& update);
    void onViewParamUpdate(const PluginViewParamUpdate& update);
    void onRuntimeIconUpdate(const PluginRuntimeIconUpdate& update);
    void onUnavailableUpdate(const PluginUnavailableUpdate& update);
    // A parameter change from the system side: {"uuid", "actionid", "key", "param", "source"}.
    void onSysParamChanged(const QJsonObject& object);

signals:
    void paramUpdated(const PluginParamUpdate& update);
    void stateUpdated(const PluginStateUpdate& update);
    void titleUpdated(const PluginTitleUpdate& update);
    void viewParamUpdated(const PluginViewParamUpdate& update);
    void runtimeIconUpdated(const PluginRuntimeIconUpdate& update);
    void unavailableUpdated(const PluginUnavailableUpdate& update);

private:
    DeclareInterface* route(const PluginActionRef& ref) const;
    // The uuid under which the sending plug-in object is held; empty for other senders.
    QString senderPluginUuid() const;
    static void dropObject(DeclareInterface* object);

    QMap<QString, DeclareInterface*> m_interfaces;
    QMap<QString, PluginData> m_records;
    QHash<QString, QString> m_addedActions;
    std::unique_ptr<TaveloDeckPlugin> m_factory;
};
