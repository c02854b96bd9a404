#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ActionManifestTree;
class ActionTreeWidget;
class PluginListTab;
class TaveloDeck;

// The action catalogue of the window and its Keypad/Encoder tab bar: the manifests of the
// built-in and native plug-ins, read before the profiles load so that their keys resolve by
// action UUID, and the user's plug-ins as they are loaded, installed or removed.
class WindowCatalogue : public QObject
{
public:
    explicit WindowCatalogue(TaveloDeck *window);

    // Builds the catalogue and its tab bar into the form and reads the built-in plug-ins.
    void init();

    ActionManifestTree *actionCatalogue() const { return m_actionCatalogue; }
    ActionTreeWidget *actionTree() const { return m_actionTree; }
    PluginListTab *pluginListTab() const { return m_pluginListTab; }

    // A user plug-in folder into the catalogue, with its hidden rows; newlyInstalled 1 right after
    // an installation (new-plug-in dot, scroll, matching tab). Gives the UUIDs of its actions.
    QStringList loadCataloguePlugin(const QString &folder, const QString &language, int newlyInstalled);
    // Native plug-ins: the ".taveloPlugin" folders of System/Plugins, through the native manager.
    void loadNativePlugins(const QString &folder);

private:
    // Every sub-folder of the built-in plug-in folder, by name.
    void loadSystemPlugins(const QString &folder);
    bool loadNativePlugin(const QString &path);

    TaveloDeck *m_window = nullptr;
    ActionManifestTree *m_actionCatalogue = nullptr;
    ActionTreeWidget *m_actionTree = nullptr;
    PluginListTab *m_pluginListTab = nullptr;
    QString m_catalogueLanguage;
};
