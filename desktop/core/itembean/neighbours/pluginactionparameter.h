#pragma once

#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// The action catalogue: what the manifests of the loaded plug-ins say about every action, looked
// up by action UUID. The catalogue implements it and registers itself with
// PluginActionParameter::setActionTree. The defaults below are the answers for an action the
// catalogue does not hold: no name, no states, linked title, allowed in every container.
class PluginActionTree : public QObject
{
    Q_OBJECT
public:
    // The editing mode the catalogue serves; it decides which actions the mode test refuses.
    enum ActionMode { Normal = 0, MultiAction = 1, KeyLogic = 2, PopKey = 3 };

    using QObject::QObject;

    virtual bool containsAction(const QString& actionId) const = 0;
    // The path of the action's icon file.
    virtual QString actionSvgIcon(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual QIcon actionIcon(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    // Support of the action by a device type (empty: the catalogue's current one), by the
    // catalogue's current controller type when checkController is set, and by its editing mode
    // unless ignoreMode is set. False for an action the catalogue does not hold.
    virtual bool isSupportEx(const QString& actionId, bool checkController, const QString& deviceType,
                             bool ignoreMode) const
    {
        Q_UNUSED(checkController); Q_UNUSED(deviceType); Q_UNUSED(ignoreMode);
        return containsAction(actionId);
    }
    // The states in a form: 0 editing, 2 dial, anything else the stored form.
    virtual QJsonArray actionViewParam(const QString& actionId, int form) const { Q_UNUSED(actionId); Q_UNUSED(form); return {}; }
    virtual QJsonArray actionTranslatedStates(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual bool isSystemAction(const QString& actionId) const { Q_UNUSED(actionId); return false; }
    // The folder of the action's plug-in, ending in "/".
    virtual QString pluginPath(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual QJsonObject actionActionParam(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual QString actionName(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    // The display name of the action's plug-in.
    virtual QString actionGroup(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    // The controller types ("Keypad", "Encoder") the action serves.
    virtual QStringList actionType(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    // The plug-in folder followed by the action's property-inspector page.
    virtual QString uiPath(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    virtual bool isLinkTitle(const QString& actionId) const { Q_UNUSED(actionId); return true; }
    // "Name", "UUID" and "Version" of the action's plug-in.
    virtual QJsonObject pluginInfo(const QString& actionId) const { Q_UNUSED(actionId); return {}; }
    // Whether the catalogue allows the action as a child of each kind of container.
    virtual bool isActionSupportedInMultiActions(const QString& actionId) const { Q_UNUSED(actionId); return true; }
    virtual bool isActionSupportedInKeyLogicActions(const QString& actionId) const { Q_UNUSED(actionId); return true; }
    virtual bool isActionSupportedInPopKeyActions(const QString& actionId) const { Q_UNUSED(actionId); return true; }
    // The actions no multi-action may hold.
    virtual QStringList multiUnavailableActions() const { return {}; }
};

// Process-wide facade of the action catalogue. It answers the built-in small-window background
// action itself (the catalogue has no entry for it) and maps the media keys of the multimedia
// action to their icons; everything else goes to the registered catalogue. Without one (before
// it registers, after it is destroyed) the answers are empty, false, or true for the container
// questions.
class PluginActionParameter
{
public:
    static PluginActionParameter* instance();

    void setActionTree(PluginActionTree* tree);
    PluginActionTree* actionTree() const { return m_tree; }

    bool contains(const QString& actionUuid) const;
    bool isLinkTitle(const QString& actionUuid) const;
    QStringList getActionType(const QString& actionUuid) const;
    QString getActionGroup(const QString& actionUuid) const;
    QString getActionName(const QString& actionUuid) const;
    QJsonArray getActionViewParam(const QString& actionUuid, int form) const;
    QJsonArray getActionTranslatedStates(const QString& actionUuid) const;
    QJsonObject getActionActionParam(const QString& actionUuid) const;
    QIcon getActionIcon(const QString& actionUuid) const;
    QString getActionSvgIcon(const QString& actionUuid) const;
    bool isSystemAction(const QString& actionUuid) const;
    QString getUiPath(const QString& actionUuid) const;
    QStringList GetMultiUnavailableActions() const;
    bool isActionSupportedInMultiActions(const QString& actionUuid) const;
    bool isActionSupportedInKeyLogicActions(const QString& actionUuid) const;
    bool isActionSupportedInPopKeyActions(const QString& actionUuid) const;
    // "Name", "LinkedTitle", "ActionParam", "ViewParam" (editing form) and "Controllers".
    QJsonObject getActionInfo(const QString& actionUuid) const;
    // The image of a state; for the multimedia action a known media key gives its own icon.
    QString getIconPath(const QString& actionUuid, int state, const QString& mediaKey) const;
    QString getPluginPath(const QString& actionUuid) const;
    QStringList& getMultiMediaHotkeyList() { return m_mediaHotkeys; }
    QStringList& getMultiMediaIconNameList() { return m_mediaIconNames; }
    // The support test with the controller and mode tests.
    bool isSupportForAction(const QString& actionUuid, const QString& deviceType) const;
    // The support test without the controller test; the mode test unless skipMode is set.
    bool isSupportForDevice(const QString& actionUuid, const QString& deviceType, bool skipMode) const;
    QJsonObject getPluginInfo(const QString& actionUuid) const;
    // A new action record for a placement: "ActionID", "Action", "Name", "ActionParam",
    // "ViewParam" (editing form), "LinkedTitle" and "Plugin"; the item model adds the states.
    QJsonObject getActionJsonObject(const QString& actionUuid, const QString& actionId);

private:
    PluginActionParameter();
    bool hasTree() const { return !m_tree.isNull(); }

    QPointer<PluginActionTree> m_tree;
    QStringList m_mediaHotkeys;
    QStringList m_mediaIconNames;
};
