#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

// What the action list knows about the actions of the installed plug-ins. The action list
// widget implements it and registers itself with PluginActionParameter::setActionTree.
class PluginActionTree : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool containsAction(const QString& actionId) const = 0;
    virtual QString actionSvgIcon(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual bool isSupportForDevice(const QString& actionId, const QString& deviceType, bool flag) const
    {
        Q_UNUSED(deviceType); Q_UNUSED(flag);
        return containsAction(actionId);
    }
    virtual QJsonArray actionViewParam(const QString& actionId, int flag) const { Q_UNUSED(actionId); Q_UNUSED(flag); return {}; }
    virtual QJsonArray actionTranslatedStates(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual bool isSystemAction(const QString& actionId) const { Q_UNUSED(actionId); return false; }
    virtual QString pluginPath(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual QJsonObject actionActionParam(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual QString actionName(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual bool isLinkTitle(const QString& actionId) const { Q_UNUSED(actionId); return false; }
    virtual QJsonObject pluginInfo(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    // Whether the catalogue allows the action as a child of each kind of container.
    virtual bool isActionSupportedInMultiActions(const QString& actionId) const { return containsAction(actionId); }
    virtual bool isActionSupportedInKeyLogicActions(const QString& actionId) const { return containsAction(actionId); }
    virtual bool isActionSupportedInPopKeyActions(const QString& actionId) const { return containsAction(actionId); }
    // The icon name of a multimedia hotkey, empty when the hotkey is not one of them.
    virtual QString multimediaIconName(const QString& hotkey) const { Q_UNUSED(hotkey); return {}; }
};

// Process-wide facade of the action catalogue. Every query answers empty while no action
// tree is registered or after it was destroyed.
class PluginActionParameter
{
public:
    static PluginActionParameter* instance();

    void setActionTree(PluginActionTree* tree);

    bool contains(const QString& actionId) const;
    QString getActionSvgIcon(const QString& actionId) const;
    bool isSupportForDevice(const QString& action, const QString& deviceType, bool flag) const;
    QString getIconPath(const QString& action, int state, const QString& hotkey) const;
    QJsonArray getActionViewParam(const QString& action, int flag) const;
    QJsonArray getActionTranslatedStates(const QString& action) const;
    bool isSystemAction(const QString& action) const;
    QString getPluginPath(const QString& action) const;
    QJsonObject getActionActionParam(const QString& actionUuid) const;
    QString getActionName(const QString& actionUuid) const;
    bool isLinkTitle(const QString& actionUuid) const;
    QJsonObject getPluginInfo(const QString& actionUuid) const;
    bool isActionSupportedInMultiActions(const QString& actionUuid) const;
    bool isActionSupportedInKeyLogicActions(const QString& actionUuid) const;
    bool isActionSupportedInPopKeyActions(const QString& actionUuid) const;
    // The catalogue's default record of an action: {"Action", "ActionParam", "ViewParam",
    // "Name", "LinkedTitle", "Plugin"}, without "ActionID".
    QJsonObject getActionJsonObject(const QString& actionUuid) const;

private:
    PluginActionParameter() = default;
    QPointer<PluginActionTree> m_tree;
};
