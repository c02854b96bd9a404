// The second half of the window's start-up, the one the application runs right after building
// the window, the start-up data folders, and the names of the objects the window is wired to.
#include "tavelodeck.h"

#include "customtabbar.h"
#include "datapaths.h"

#include <accountdialog.h>
#include <actionmanager.h>
#include <actionringwindow.h>
#include <actiontreewidget.h>
#include <dialdevicemanager.h>
#include <itembeanprofilemanager.h>
#include <kevraotamanager.h>
#include <loguploaderthread.h>
#include <marketplacewidget.h>
#include <pluginupdatechecker.h>
#include <multiactionlistwidget.h>
#include <nativepluginmanager.h>
#include <pluginlisttab.h>
#include <plugininstall.h>
#include <pluginmanager.h>
#include <pluginproxy.h>
#include <popkeyruntimecontroller.h>
#include <profilemanager.h>
#include <profilepackagebuilder.h>
#include <profileswitchpipeline.h>
#include <settingdialog.h>
#include <smallwininfo.h>
#include <taskforappbindingconfig.h>
#include <taveloenv.h>
#include <tikoradevicemanager.h>
#include <toast.h>

#include <QAction>
#include <QDir>
#include <QLoggingCategory>
#include <QMenu>

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

void TaveloDeck::startUp()
{
    if (m_startedUp)
        return;
    m_startedUp = true;
    m_plugins.attachPluginHost(PluginJsManager::instance(), PluginManager::instance(), PluginInstall::instance());
    // A plug-in's timed notice appears over the main window and removes itself.
    m_plugins.setToastFactory([](const QString &text, QWidget *parent, int msec) { new Toast(text, parent, msec); });
    m_plugins.loadUserPlugins(WindowPlugins::userPluginsFolder());
    // The desk clock module: its panels in the window, its services running.
    m_deskClockLink.initTikoraModule();
    // The marketplace and the plug-in update check follow the plug-in host.
    initMarketplace();
    // The accessories: the bridge loads and starts the accessory library; without it the
    // application runs on without them.
    if (!m_accessoryLink.port())
        m_accessoryLink.setPort(DialDeviceManager::getInstance());
    m_accessoryLink.init();
    // Decks are matched against a loaded device list and show keys of loaded plug-ins, so the
    // deck link starts last.
    startDeckLink();
    if (TaveloEnv::Instance().m_agentHook)
        m_agentSync.startCliManager();
}

void TaveloDeck::startDeckLink()
{
    if (m_hidDeviceManager)
        return;
    InitHIDDeviceManager();
}

bool TaveloDeck::CreateImageFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    qCWarning(lcMainWindow) << "Failed to create folder: " << path;
    return false;
}

void TaveloDeck::ClearSoftwareUpdatePackageFolder(const QString &path)
{
    if (path.isEmpty())
        return;
    QDir folder(path);
    if (!folder.exists()) {
        CreateImageFolder(path);
        return;
    }
    if (folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return;
    if (!folder.removeRecursively())
        qCWarning(lcMainWindow) << "Failed to clear software update package directory:" << path;
    CreateImageFolder(path);
}

void TaveloDeck::prepareDataFolders(const QString &dataRoot)
{
    if (dataRoot.isEmpty())
        return;
    const QDir root(dataRoot);
    CreateImageFolder(root.filePath(QStringLiteral("Images/")));
    CreateImageFolder(root.filePath(QStringLiteral("SendZip")));
    CreateImageFolder(root.filePath(QStringLiteral("Version/hw_bin")));
    // Installers of earlier runs are of no use once the application started.
    ClearSoftwareUpdatePackageFolder(root.filePath(QStringLiteral("Version/sw_app")));
    CreateImageFolder(root.filePath(QStringLiteral("Version/js")));
}

QObject *TaveloDeck::wiringPeer(const QString &name) const
{
    const QHash<QString, std::function<QObject *()>> peers{
        {QStringLiteral("TaveloDeck"), [this]() -> QObject * { return const_cast<TaveloDeck *>(this); }},
        {QStringLiteral("ProfilePackageScheduler"), [this]() -> QObject * { return m_packageScheduler.get(); }},
        {QStringLiteral("ProfileSwitchPipeline"), [this]() -> QObject * { return m_profileSwitchPipeline; }},
        {QStringLiteral("PluginListTab"), [this]() -> QObject * { return m_catalogue.pluginListTab(); }},
        {QStringLiteral("ActionTreeWidget"), [this]() -> QObject * { return m_catalogue.actionTree(); }},
        {QStringLiteral("TaskForAppBindingConfig"), [this]() -> QObject * { return m_preferences.appBinding(); }},
        {QStringLiteral("LogUploaderThread"), [this]() -> QObject * { return m_logUpload.logUploaderThread(); }},
        {QStringLiteral("SettingDialog"), [this]() -> QObject * { return m_preferences.existingDialog(); }},
        {QStringLiteral("InterfaceLanguage"),
         [this]() -> QObject * { return const_cast<InterfaceLanguage *>(&m_interfaceLanguage); }},
        {QStringLiteral("SettingsWindowHost"),
         [this]() -> QObject * { return const_cast<SettingsWindowHost *>(&m_settingsHost); }},
        {QStringLiteral("AccessoryPlayMenus"), [this]() -> QObject * { return const_cast<AccessoryPlayMenus *>(&m_playMenus); }},
        {QStringLiteral("DeskClockFirmwareUpdate"),
         [this]() -> QObject * { return const_cast<DeskClockFirmwareUpdate *>(&m_clockFirmware); }},
        {QStringLiteral("PluginWidget"),
         [this]() -> QObject * {
             SettingDialog *preferences = m_preferences.existingDialog();
             return preferences ? preferences->pluginPanel() : nullptr;
         }},
        {QStringLiteral("KevraOtaManager"), [this]() -> QObject * { return m_accessoryOta.manager(); }},
        {QStringLiteral("PluginInstall"), [this]() -> QObject * { return m_plugins.pluginInstaller(); }},
        {QStringLiteral("PluginManager"), [this]() -> QObject * { return m_plugins.nativePlugins(); }},
        {QStringLiteral("PluginJsManager"), [this]() -> QObject * { return m_plugins.scriptPlugins(); }},
        {QStringLiteral("ProfileManager"), []() -> QObject * { return ProfileManager::instance(); }},
        {QStringLiteral("ActionManager"), []() -> QObject * { return ActionManager::GetInstance(); }},
        {QStringLiteral("ItemBeanProfileManager"), []() -> QObject * { return ItemBeanProfileManager::instance(); }},
        {QStringLiteral("PopKeyRuntimeController"), [this]() -> QObject * { return m_popKeyController.data(); }},
        {QStringLiteral("PopRingWindow"), [this]() -> QObject * { return m_popRingWindow.get(); }},
        {QStringLiteral("ActionRingWindow"), [this]() -> QObject * { return m_actionRing.data(); }},
        {QStringLiteral("SmallWinInfo"), []() -> QObject * { return SmallWinInfo::instance(); }},
        {QStringLiteral("PluginProxy"), [this]() -> QObject * { return m_plugins.pluginProxy(); }},
        {QStringLiteral("ProfilePresenter"), [this]() -> QObject * { return m_presenter; }},
        {QStringLiteral("UpdateChecks"), [this]() -> QObject * { return const_cast<UpdateChecks *>(&m_updateChecks); }},
        {QStringLiteral("AgentSync"), [this]() -> QObject * { return const_cast<AgentSync *>(&m_agentSync); }},
        {QStringLiteral("AccessoryOta"), [this]() -> QObject * { return const_cast<AccessoryOta *>(&m_accessoryOta); }},
        {QStringLiteral("WindowPlugins"), [this]() -> QObject * { return const_cast<WindowPlugins *>(&m_plugins); }},
        {QStringLiteral("LogUpload"), [this]() -> QObject * { return const_cast<LogUpload *>(&m_logUpload); }},
        {QStringLiteral("StatusScreen"), [this]() -> QObject * { return const_cast<StatusScreen *>(&m_statusScreen); }},
        {QStringLiteral("WindowEditors"), [this]() -> QObject * { return const_cast<WindowEditors *>(&m_editors); }},
        {QStringLiteral("WindowDeviceList"),
         [this]() -> QObject * { return const_cast<WindowDeviceList *>(&m_deviceList); }},
        {QStringLiteral("AccessoryParams"),
         [this]() -> QObject * { return const_cast<AccessoryParams *>(&m_accessoryParams); }},
        {QStringLiteral("TikoraDeviceManager"), [this]() -> QObject * { return m_deskClockWatch.onboarding(); }},
        {QStringLiteral("deviceMenu"),
         [this]() -> QObject * { return m_deviceList.deviceRows() ? m_deviceList.deviceRows()->menu() : nullptr; }},
        {QStringLiteral("pageTab"), [this]() -> QObject * { return m_pageTab; }},
        {QStringLiteral("PageTabs"), [this]() -> QObject * { return const_cast<PageTabs *>(&m_pageTabs); }},
        {QStringLiteral("act_copy_page"), [this]() -> QObject * { return m_copyPageAction; }},
        {QStringLiteral("act_del_page"), [this]() -> QObject * { return m_deletePageAction; }},
        {QStringLiteral("act_new_profile"),
         [this]() -> QObject * { return findChild<QAction *>(QStringLiteral("act_new_profile")); }},
        {QStringLiteral("act_edit_profile"),
         [this]() -> QObject * { return findChild<QAction *>(QStringLiteral("act_edit_profile")); }},
        {QStringLiteral("Tikora"), [this]() -> QObject * { return m_deskClockLink.tikoraModule(); }},
        {QStringLiteral("DeskClockLink"), [this]() -> QObject * { return const_cast<DeskClockLink *>(&m_deskClockLink); }},
        {QStringLiteral("AccountDialog"),
         [this]() -> QObject * { return const_cast<AccountMenu &>(m_account).accountDialog().get(); }},
        {QStringLiteral("AccountMenu"), [this]() -> QObject * { return const_cast<AccountMenu *>(&m_account); }},
        {QStringLiteral("ExploreMenu"), [this]() -> QObject * { return const_cast<ExploreMenu *>(&m_explore); }},
        {QStringLiteral("AddDeviceEntries"), [this]() -> QObject * { return const_cast<AddDeviceEntries *>(&m_addDevice); }},
        {QStringLiteral("accountLoginAction"), [this]() -> QObject * { return m_account.loginAction(); }},
        {QStringLiteral("accountSignUpAction"), [this]() -> QObject * { return m_account.signUpAction(); }},
        {QStringLiteral("accountLogoutAction"), [this]() -> QObject * { return m_account.logoutAction(); }},
        {QStringLiteral("MarketplaceWidget"), [this]() -> QObject * { return m_marketplaceWindow.get(); }},
        {QStringLiteral("PluginUpdateChecker"), [this]() -> QObject * { return m_pluginUpdateChecker; }},
        // The list of the multi-action panel is the view inside the editor area's list.
        {QStringLiteral("multi_list"),
         [this]() -> QObject * { return findChild<MultiActionListWidget *>(QStringLiteral("multi_list_view")); }},
        {QStringLiteral("closeAction"),
         [this]() -> QObject * {
             for (QAction *action : findChildren<QAction *>()) {
                 if (action->shortcut() == QKeySequence(QKeySequence::Close))
                     return action;
             }
             return nullptr;
         }},
        {QStringLiteral("minimizeAction"),
         [this]() -> QObject * {
             for (QAction *action : findChildren<QAction *>()) {
                 if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_M))
                     return action;
             }
             return nullptr;
         }},
    };
    const auto it = peers.constFind(name);
    if (it != peers.cend())
        return it.value()();
    // Form widgets by their object names.
    return findChild<QObject *>(name);
}
