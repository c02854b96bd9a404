#pragma once

#include "neighbours/pluginactionparameter.h"

#include <QHash>
#include <QIcon>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The action catalogue as the plug-in manifests give it: one entry per loaded plug-in folder and
// one per action of its manifest, read with the folder's localisation file. It answers every
// catalogue question by action UUID; the on-screen catalogue shows what it holds.
class ActionManifestTree : public PluginActionTree
{
    Q_OBJECT
public:
    // Registers an action's encoder layout named in its manifest: (action UUID, plug-in folder,
    // the "layout" text). Its result is not used.
    using LayoutLoader = std::function<void(const QString&, const QString&, const QString&)>;

    explicit ActionManifestTree(QObject* parent = nullptr);
    ~ActionManifestTree() override;

    void setLayoutLoader(LayoutLoader loader) { m_layoutLoader = std::move(loader); }

    // Reads folder + "manifest.json" (and folder + language + ".json" for the localised texts);
    // folder ends in "/". Gives the UUIDs of the actions it added, in manifest order; empty when
    // the manifest cannot be read.
    QStringList LoadPlugin(bool isSystem, const QString& folder, const QString& language = QString(),
                           int newlyInstalled = 0);
    // Forgets the first plug-in loaded from that folder and its actions.
    void unloadPlugin(const QString& folder);
    // The plug-in folders loaded so far, in load order.
    QStringList pluginFolders() const;

    void setDeviceType(const QString& type) { m_deviceType = type; }
    QString deviceType() const { return m_deviceType; }
    void onSelectType(const QString& type) { m_controllerType = type; }
    QString controllerType() const { return m_controllerType; }
    void setActionMode(ActionMode mode) { m_mode = mode; }
    ActionMode actionMode() const { return m_mode; }

    bool containsAction(const QString& actionId) const override;
    QString actionSvgIcon(const QString& actionId) const override;
    QIcon actionIcon(const QString& actionId) const override;
    bool isSupportEx(const QString& actionId, bool checkController, const QString& deviceType,
                     bool ignoreMode) const override;
    QJsonArray actionViewParam(const QString& actionId, int form) const override;
    QJsonArray actionTranslatedStates(const QString& actionId) const override;
    bool isSystemAction(const QString& actionId) const override;
    QString pluginPath(const QString& actionId) const override;
    QString actionName(const QString& actionId) const override;
    QString actionGroup(const QString& actionId) const override;
    QStringList actionType(const QString& actionId) const override;
    QString uiPath(const QString& actionId) const override;
    bool isLinkTitle(const QString& actionId) const override;
    QJsonObject pluginInfo(const QString& actionId) const override;
    bool isActionSupportedInMultiActions(const QString& actionId) const override;
    bool isActionSupportedInKeyLogicActions(const QString& actionId) const override;
    bool isActionSupportedInPopKeyActions(const QString& actionId) const override;
    QStringList multiUnavailableActions() const override;

    // Stored states in a form: 0 key (an empty "IconRel" beside "Icon"), 2 dial ("IconRel" instead
    // of "Icon"), anything else unchanged; the key and dial forms carry no "MultiActionImage".
    static QJsonArray statesInForm(const QJsonArray& states, int form);
    // The folder name of a plug-in path: the directory holding the path's last component.
    static QString folderNameOf(const QString& folder);

    struct Plugin
    {
        QString folderName;
        QString folder;
        QString name;
        QString uuid;
        QString version;
        QString iconPath;
        bool system = false;
        QStringList actions;
    };
    struct Action
    {
        QSharedPointer<Plugin> plugin;
        QString name;
        QString tooltip;
        QString iconPath;
        QString inspectorPath;
        bool linkedTitle = true;
        QJsonArray states;
        QJsonArray translatedStates;
        QStringList controllers;
        QStringList devices;
        QString uuid;
    };

    // The records of the plug-in loaded last and of its actions in manifest order (one per manifest
    // element, also when a UUID repeats); for views that show what was loaded.
    QSharedPointer<const Plugin> lastLoadedPlugin() const;
    QList<Action> lastLoadedActions() const { return m_lastLoaded; }

private:
    const Action* find(const QString& actionId) const;

    QList<QSharedPointer<Plugin>> m_plugins;
    QMap<QString, Action> m_actions;
    QSet<QString> m_multiUnavailable;
    QSet<QString> m_keyLogicUnavailable;
    QSet<QString> m_popKeyUnavailable;
    QString m_controllerType = QStringLiteral("Keypad");
    QString m_deviceType;
    ActionMode m_mode = Normal;
    LayoutLoader m_layoutLoader;
    QList<Action> m_lastLoaded;
};
