#include "tavelodeck.h"

#include <bundlesync.h>
#include <common.h>
#include <devicemanager.h>
#include <otaactivitygate.h>
#include <ScreenMonitor.h>
#include <trayicon.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMainWindow, "tavelo.mainwindow")

TaveloDeck::TaveloDeck(QWidget *parent) : QMainWindow(parent)
{
    AppContext::AppStringCollection::init();
    if (AppContext *context = Common::getAppContext())
        context->m_strings = this;
    initTranslator();

    // The device registry repairs its files from the factory copies the bundle ships.
    DeviceManager &devices = DeviceManager::instance();
    devices.setFactoryFolder(BundleSync(QCoreApplication::applicationDirPath(), QString()).bundleConfigFolder());
    devices.init();

    setWindowTitle(QStringLiteral("Tavelo Studio"));
    setupMainForm();

    TrayIcon *tray = TrayIcon::Instance();
    tray->setMainWidget(this);
    tray->setToolTip(QStringLiteral("Tavelo Studio"));
    // The settings' switch that hides the tray menu is stored in the context.
    AppContext *context = Common::getAppContext();
    tray->setVisible(context ? context->trayMenuIsShow() : true);
    initActionCatalogue();
    initDeviceList();
    initMainPanels();
    initDeviceIo();

    connect(this, &TaveloDeck::screenLocked, this, &TaveloDeck::handleScreenLocked);
    connect(this, &TaveloDeck::screenUnlocked, this, &TaveloDeck::handleScreenUnlocked);
    startMonitoring(this);
    initDispatch();
    initEditors();
    connectDeviceIoToDispatch();
    initProfileCreation();
    initPluginHost();
    installDeckBoard();
}

TaveloDeck::~TaveloDeck()
{
    qCDebug(lcMainWindow) << "Start of destructor";
    shutdownPluginHost();
    shutdownDefaultProfileImports();
    cleanupObservers();
    shutdownDataMigration();
    shutdownDeviceIo();
    dropTranslators();
    if (AppContext *context = Common::getAppContext()) {
        if (context->m_strings == this)
            context->m_strings = nullptr;
    }
    qCDebug(lcMainWindow) << "End of destructor";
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
    hide();
    event->accept();
}
