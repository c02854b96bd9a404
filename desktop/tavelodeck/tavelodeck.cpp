#include "tavelodeck.h"

#include "quitineverywindow.h"

#include <taveloenv.h>

#include "datapaths.h"

#include <accountdialog.h>
#include <actionmanager.h>
#include <iconlibrarywindow.h>
#include <nativepluginmanager.h>
#include <pluginmanager.h>
#include <profilemanager.h>
#include <settingdialog.h>
#include <taskforappbindingconfig.h>
#include <common.h>
#include <datapaths.h>
#include <desktoptoast.h>
#include <devicemanager.h>
#include <elementmanager.h>
#include <filefunc.h>
#include <macwindowutils.h>
#include <otaactivitygate.h>
#include <ScreenMonitor.h>
#include <systemopener.h>
#include <tikoradevicemanager.h>
#include <trayicon.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMainWindow, "tavelo.mainwindow")

TaveloDeck::TaveloDeck(QWidget *parent) : QMainWindow(parent)
{
    AppContext::AppStringCollection::init();
    if (AppContext *context = Common::getAppContext())
        context->m_strings = this;
    m_interfaceLanguage.init();
    m_accessoryOta.init();
    m_settingsHost.installUpgradePort();

    // The device registry repairs its files from the factory copies the bundle ships.
    DeviceManager &devices = DeviceManager::instance();
    devices.setFactoryFolder(DataPaths::bundleConfigFolder(QCoreApplication::applicationDirPath()));
    devices.init();

    setWindowTitle(QStringLiteral("Tavelo Studio"));
    setupMainForm();
    // The profile-switch notices float at the top right of the window's screen, also while the
    // window is hidden in the tray.
    m_desktopToasts = new DesktopToastManager(this, this);
    // Whatever the system cannot open (no handler, no xdg-open), from keys, menus or buttons, is
    // told to the user; the opener has logged it already.
    SystemOpener::setFailurePort([this](const QUrl &url) {
        m_plugins.onPopToast(tr("无法打开：%1").arg(url.toDisplayString()), 3000);
    });

    TrayIcon *tray = TrayIcon::Instance();
    tray->setMainWidget(this);
    tray->setToolTip(QStringLiteral("Tavelo Studio"));
    // The settings' switch that hides the tray menu is stored in the context.
    AppContext *context = Common::getAppContext();
    tray->setVisible(context ? context->trayMenuIsShow() : true);
    m_catalogue.init();
    m_deviceList.init();
    initMainPanels();
    prepareDataFolders(DataPaths::dataRoot());
    connect(ProfileManager::instance(), &ProfileManager::sigProfilePagesLimited, this,
            &TaveloDeck::onProfilePagesLimited, Qt::QueuedConnection);
    // Connected before the first load, so that a long profile found at start is told too.
    connect(ProfileManager::instance(), &ProfileManager::sigProfilePagesHeld, this,
            &TaveloDeck::onProfilePagesHeld, Qt::QueuedConnection);
    initDeviceIo();
    m_updateChecks.init();
    m_preferences.init();
    m_preferences.initApplicationBinding();
    initLogUploader();
    m_deskClockWatch.init();

    connect(this, &TaveloDeck::screenLocked, this, &TaveloDeck::handleScreenLocked);
    connect(this, &TaveloDeck::screenUnlocked, this, &TaveloDeck::handleScreenUnlocked);
    startMonitoring(this);
    initDispatch();
    m_editors.init();
    connectDeviceIoToDispatch();
    m_pageTabs.initProfileCreation();
    m_plugins.init();
    installDeckBoard();
    installPopKeyRuntime();
    installAccessoryPanels();
    initWindowShortcuts();
    connectWindowSignals();
    initPlaySettingsMenus();
    // Profiles are loaded by now: the device list and the shown device can be built at once.
    m_deviceList.load();
    // The deck link and the command-line bridge start in startUp, after every plug-in is loaded.
}

TaveloDeck::~TaveloDeck()
{
    // The stages run in a fixed order: nothing reaches a deck after the gate closes, no signal
    // leaves the window once its devices close, and the queues go only after the link threads.
    qCDebug(lcMainWindow) << "Closing the window: editors and application binding stop";
    SystemOpener::setFailurePort({});
    // The board registry outlives the window; a later window sets its own.
    ElementManager *registry = ElementManager::getInstance();
    if (registry->signalHandler() == &m_editors)
        registry->setSignalHandler(nullptr);
    if (registry->profileUpdater() == m_presenter)
        registry->setProfileUpdater(nullptr);
    m_editors.shutdown();
    clearAllForceRelease();

    m_preferences.stopApplicationBinding();
    cleanupObservers();

    qCDebug(lcMainWindow) << "Closing the window: its dialogs and the marketplace close";
    m_preferences.closeDialog();
    if (m_marketplace && m_marketplace->isVisible())
        m_marketplace->close();
    if (QWidget *update = m_updateChecks.updateDialog()) {
        if (!update->isHidden())
            update->close();
        update->deleteLater();
        m_updateChecks.setUpdateDialog(nullptr);
    }
    qCDebug(lcMainWindow) << "Closing the window: log upload and plug-in views stop";
    m_logUpload.shutdown();
    PluginJsManager *scripts = m_plugins.scriptPlugins();
    if (scripts)
        scripts->closePopview();
    if (scripts)
        scripts->clearWebview();
    m_statusScreen.figures().dropTimer();
    qCDebug(lcMainWindow) << "Closing the window: the decks are told goodbye";
    sayGoodbyeToDecks();
    // From here on no direct write reaches a deck.
    m_screenLocked = true;
    qCDebug(lcMainWindow) << "Closing the window: deck links and the device thread end";
    blockSignals(true);
    m_editors.blockSignals(true);
    closeDeckLinks();
    stopDeviceManagerThread();
    // Background work that still reports to the window ends before its queues go.
    m_pageTabs.shutdown();
    m_migration.shutdown();
    qCDebug(lcMainWindow) << "Closing the window: send queues and plug-ins go";
    releaseSendPaths();
    if (PluginManager *natives = m_plugins.nativePlugins())
        natives->unloadPlugin();
    if (scripts)
        scripts->unloadPlugin();
    m_plugins.shutdown();
    m_interfaceLanguage.shutdown();
    // The current pages saved in the background are on the disk before the program goes.
    FileFunc::flushLaterWrites();
    if (AppContext *context = Common::getAppContext()) {
        if (context->m_strings == this)
            context->m_strings = nullptr;
    }
    qCDebug(lcMainWindow) << "Window closed";
}

void TaveloDeck::initWindowShortcuts()
{
    auto *closeAction = new QAction(this);
    closeAction->setShortcut(QKeySequence::Close);
    closeAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    auto *minimizeAction = new QAction(this);
    minimizeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    minimizeAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(minimizeAction, &QAction::triggered, this, &QWidget::showMinimized);
    // Ctrl+Q ends the program everywhere, as the tray's quit does (the firmware-update guard
    // included); a desktop without a tray has no other way to end it.
    auto *quitAction = new QAction(this);
    quitAction->setObjectName(QStringLiteral("quitAction"));
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(quitAction, &QAction::triggered, TrayIcon::Instance(), &TrayIcon::closeAll, Qt::QueuedConnection);
    // A window that blocks this one (a modal dialog) takes no shortcut of it: every window the
    // program shows carries this same action.
    new QuitInEveryWindow(quitAction, this);
    // The shortcuts live in a menu of the hidden menu bar, for the system menu bar of macOS.
    // Elsewhere a hidden menu bar's shortcuts never fire: the window carries them as well.
    QMenu *menu = menuBar()->addMenu(QString());
    menu->addAction(closeAction);
    menu->addAction(minimizeAction);
    menu->addAction(quitAction);
    menuBar()->hide();
    addActions({closeAction, minimizeAction, quitAction});
}

void TaveloDeck::connectWindowSignals()
{
    connect(this, &TaveloDeck::SignInstallDeviceToList, &m_deviceList, &WindowDeviceList::installDeviceToList);
    // Hotkeys held by a device that goes are released.
    connect(this, &TaveloDeck::deviceDisconnected, ActionManager::GetInstance(), &ActionManager::onDeviceDisconnected);
    // The profile store's changes reach the preset lists, the open editor and the current
    // profile; additions only after the store has returned.
    installPresetLists();
    ProfileManager *store = ProfileManager::instance();
    connect(store, &ProfileManager::newAddProfile, this, &TaveloDeck::onAddProfile, Qt::QueuedConnection);
    connect(store, &ProfileManager::newAddProfiles, this, &TaveloDeck::onAddProfiles, Qt::QueuedConnection);
    connect(store, &ProfileManager::sigRename, this, &TaveloDeck::onRenameProfile);
    connect(store, &ProfileManager::sigRemove, this, &TaveloDeck::onRemoveProfile);
    connect(store, &ProfileManager::sigUpdateSort, this, &TaveloDeck::onUpdateProfile);
}

void TaveloDeck::onMessageReceived(const QString &message)
{
    qCDebug(lcMainWindow) << "Received message:" << message;
    showNormal();
    activateWindow();
    raise();
}

void TaveloDeck::closeEvent(QCloseEvent *event)
{
    // No closing while an accessory firmware update runs; otherwise the application keeps
    // running in the tray.
    if (OtaActivityGate::instance()->isActive()) {
        event->ignore();
        return;
    }
    if (SettingDialog *preferences = m_preferences.existingDialog())
        preferences->hide();
    if (m_marketplace)
        m_marketplace->hide();
    if (QWidget *update = m_updateChecks.updateDialog())
        update->close();
    // A window never shown (a start at log-in, kept in the tray) is closed by the program, not
    // by the user: that close keeps the program running even without a tray, where a second
    // launch shows the window.
    const bool closedByUser = isVisible();
    setMacOSDockVisible(false, true);
    hide();
    event->accept();
    // Where the desktop shows no tray icon, a hidden window could never be brought back nor the
    // program ended: closing the window quits, through the tray's own teardown.
    if (closedByUser && !QSystemTrayIcon::isSystemTrayAvailable()) {
        qCInfo(lcMainWindow) << "No system tray: closing the window quits the program";
        QTimer::singleShot(0, TrayIcon::Instance(), &TrayIcon::closeAll);
    }
}

void TaveloDeck::showEvent(QShowEvent *event)
{
    // The silent application update check runs once per run, on the first show (a window kept
    // in the tray checks when the user first opens it).
    static bool firstShown = false;
    if (!firstShown) {
        firstShown = true;
        m_updateChecks.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
    }
    // Signs in with the stored session (or an older file's password) when the user sees the
    // window; nothing while signed in or while a call is on its way.
    if (m_account.accountDialog())
        m_account.accountDialog()->login();
    setMacOSDockVisible(true, true);
    QMainWindow::showEvent(event);
    // The settings pages of the shown device are built while the user looks at the window, so
    // that opening the settings is quick.
    QTimer::singleShot(500, &m_settingsHost, &SettingsWindowHost::prewarm);
    m_statusScreen.updateStatusSampling();
}

void TaveloDeck::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    m_statusScreen.updateStatusSampling();
}

void TaveloDeck::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_statusScreen.updateStatusSampling();
}
