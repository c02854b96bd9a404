#pragma once

#include "plugindef.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PluginInstall;
class PluginJsManager;
class PluginManager;
class PluginProxy;
class TaveloDeck;
class WindowPluginHost;
class QWidget;

// The plug-in host of the window: the proxy in front of the script and native runtimes, the port
// through which key dispatch, page loading and the action model reach them, the plug-ins'
// updates, notices and alerts, the loading of installed plug-in folders and their removal.
class WindowPlugins : public QObject
{
    Q_OBJECT
public:
    explicit WindowPlugins(TaveloDeck *window);

    // Builds the proxy and puts the host among dispatch's ports; shutdown takes both down, and
    // from then on the action engine's questions about the runtimes are answered no at once,
    // those that wait for the window's thread included.
    void init();
    void shutdown();

    // The proxy in front of the plug-in runtimes and keeper of the knob screens' feedback
    // layouts; built with the window, it reaches no runtime until attachPluginHost.
    PluginProxy *pluginProxy() const { return m_pluginProxy; }
    // Hands the window the script and native runtimes and the installer (none owned): key
    // dispatch, page activation, the plug-ins' updates, notices and installs go through them from
    // now on. The start-up options --publicCmd, --log and --nodeRemoteDebug are applied to the
    // script runtime. Any of the three may be null.
    void attachPluginHost(PluginJsManager *scripts, PluginManager *natives, PluginInstall *installer);
    PluginJsManager *scriptPlugins() const { return m_scriptPlugins; }
    PluginManager *nativePlugins() const { return m_nativePlugins; }
    PluginInstall *pluginInstaller() const { return m_pluginInstaller; }
    // Loads every plug-in folder ("*.taveloPlugin") of the folder into the script runtime and the
    // action catalogue; gives the uuids that were started.
    QStringList loadUserPlugins(const QString &folder);
    // What shows a plug-in's timed notice; without one the notice is only logged.
    using ToastFactory = std::function<void(const QString &text, QWidget *parent, int msec)>;
    void setToastFactory(ToastFactory factory) { m_toastFactory = std::move(factory); }
    // Refills the installed-plug-in lists of the preferences and of the settings window.
    void refillInstalledPluginLists();

    static QString userPluginsFolder();
    // Whether path is a ".taveloPlugin" folder whose real parent is pluginsFolder.
    static bool isRemovablePluginFolder(const QString &path, const QString &pluginsFolder);

public slots:
    // Loads an installed plug-in folder and reports the outcome on the installer.
    void installPlugin(const QString &path, qint64 id);
    void onPopToast(const QString &text, int msec);
    // The alert mark on the key of the current page named by actionId, else by key.
    void showPluginAlert(const QString &key, const QString &actionId);
    // The alert mark on the key of the current page, when the action there is the sender's.
    void showPluginAlertForKey(const QString &sender, const QString &key);
    // Deletes a plug-in folder of the user's plug-in folder and tells the catalogue.
    void onUnloadPlugin(QString path);
    // A native plug-in changed the parameters of one of its own actions.
    void onNativeActionParamChanged(const PluginParamUpdate &update);
    // A native plug-in's new per-state view parameters: nothing of them is kept.
    void onItemBeanViewParamUpdate(const PluginViewParamUpdate &update);

signals:
    // A plug-in folder was installed and loaded; the plug-in lists refresh.
    void pluginInstalled(const QString &path, const QString &uuid);
    // The plug-in of this folder is gone; the action catalogue drops its entries.
    void pluginUnloaded(const QString &path);

private:
    struct RuntimeQuestions;

    TaveloDeck *m_window = nullptr;
    // Shared with the checks the action engine holds, which may outlive this.
    std::shared_ptr<RuntimeQuestions> m_questions;
    PluginProxy *m_pluginProxy = nullptr;
    WindowPluginHost *m_pluginHost = nullptr;
    PluginJsManager *m_scriptPlugins = nullptr;
    PluginManager *m_nativePlugins = nullptr;
    PluginInstall *m_pluginInstaller = nullptr;
    ToastFactory m_toastFactory;
};
