#include "taveloapplication.h"

#include "applicationlog.h"
#include "applog.h"
#include "terminationsignals.h"

#include <OpenAccessibilityPrefs.h>
#include <apptheme.h>
#include <inputsimulator.h>
#include <pendingwrites.h>
#include <analytics.h>
#include <shutdown_mac.h>
#include <tavelodeck.h>
#include <valuewheelguard.h>
#include <x11session.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

TaveloApplication::TaveloApplication(const QString &id, int &argc, char **argv)
    : AppDelegate(id, argc, argv), m_startupWatcher(120000), m_cliManager(this)
{
    // Before any window: a server that goes away (a logout) ends the program at once.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        X11Session::guardLostConnections();
    requestAccessibilityPermission();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tavelo Studio"));
    // Before any window: on every page that scrolls, the wheel scrolls it, and a choice box,
    // spin box or slider takes the wheel only once the user has given it focus.
    ValueWheelGuard::install(*this);
    m_context.init();
}

TaveloApplication::~TaveloApplication()
{
    // What the program kept to write later (the last edits' debounced saves, the writers' queues)
    // is on the disk before anything of the end waits: the door's end may wait for its store of
    // authorities, and then end the process at once.
    PendingWrites::flushAll();
    AppLog::getInstance().deInit();
    cly::Analytics::getInstance().destroy();
}

QString TaveloApplication::styleSheet()
{
    return AppTheme::styleSheet();
}

CliManager *TaveloApplication::currentCliManager()
{
    // The accessor may run before or after the object is fully built; the core application
    // object is the authority on what is running.
    auto *app = dynamic_cast<TaveloApplication *>(QCoreApplication::instance());
    return app ? &app->m_cliManager : nullptr;
}

CliManager *TaveloApplicationAccessor::cliManager()
{
    return TaveloApplication::currentCliManager();
}

void TaveloApplication::requestAccessibilityPermission()
{
    OpenAccessibilityPrefs::requestAccessibilityPermissionOnce();
}

bool TaveloApplication::waitForPreviousInstance()
{
    qCInfo(lcApp) << "[restart] waiting for previous instance to exit";
    // The old instance may still be tearing down (devices, plug-ins, command-line workers): keep
    // waiting as long as the process holding the instance lock is alive, up to a generous limit.
    int waited = 0;
    while (isRunning()) {
        if (waited >= kRestartWaitLimitMs) {
            qCWarning(lcApp) << "[restart] previous instance still alive, abort relaunch";
            return false;
        }
        QThread::msleep(100);
        waited += 100;
    }
    qCInfo(lcApp) << "[restart] previous instance exited after" << waited << "ms";
    return true;
}

int TaveloApplication::exec()
{
    const bool restart = QCoreApplication::arguments().contains(QStringLiteral("--restart"));
    if (isRunning()) {
        if (!restart) {
            qCDebug(lcApp) << "Another instance is already running.";
            sendMessage(QStringLiteral("Show the main window!"), 5000);
            return 0;
        }
        if (!waitForPreviousInstance())
            return 0;
    }

    m_startupWatcher.start();
    // From here to the end of exec, SIGTERM, SIGINT and SIGHUP end the application through the
    // teardown below; one that arrives during the teardown lets it finish. A request served by an
    // event loop of the start-up, where quit() has nothing to end yet, skips the main loop instead.
    bool quitRequested = false;
    TerminationSignals termination;
    connect(&termination, &TerminationSignals::terminationRequested, this, [&quitRequested](int signalNumber) {
        qCInfo(lcApp) << "Quit on" << TerminationSignals::name(signalNumber);
        quitRequested = true;
        QCoreApplication::quit();
    });
    termination.install();
    prepareExec();
    ShutDown::init();

    qRegisterMetaType<AppContext *>("AppContext*");
    qRegisterMetaType<TaveloDeck *>("TaveloDeck*");
    setProperty("AppContext", QVariant::fromValue(&m_context));

    TaveloDeck window;
    fixWebViewFlashWorkaround(&window);
    // Plug-ins, accessories, then the deck link: the one start-up path of the window.
    window.startUp();
    setProperty("MainWindowPtr", QVariant::fromValue(&window));
    m_mainWindow = &window;
    connect(this, &QtSingleApplication::messageReceived, &window, &TaveloDeck::onMessageReceived);
    autoStartMini(window);

    cly::Analytics &analytics = cly::Analytics::getInstance();
    analytics.init(AppContext::kAppVersion, m_context.m_useCountly);
    analytics.enterApp();
    reportPendingCrash(m_context, analytics);

    m_startupWatcher.markStartupFinished();
    const int result = quitRequested ? 0 : QApplication::exec();

    ShutDown::uninit();
    // The input backend's X connection is closed here, while the display may still be there,
    // not by exit().
    InputSimulator::releaseBackend();
    m_mainWindow = nullptr;
    setProperty("MainWindowPtr", QVariant());
    return result;
}

void TaveloApplication::reportPendingCrash(AppContext &context, cly::Analytics &analytics)
{
    // The id of a crash report left by the previous run is reported once, then forgotten.
    const QString reportId = context.getCrashReportID();
    if (reportId.isEmpty())
        return;
    analytics.recordCrashReport(context.m_appId, reportId);
    context.setCrashReportID(QString());
}

void TaveloApplication::prepareExec()
{
    AppTheme::apply(*this);
    checkPlugin();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    setupLog();
    loadFond();
    clearDevicesConfig();
    // Text is UTF-8 throughout under Qt 6; there is no locale codec to set.
    setQWebEngineSettingsDefaultSetting();
}

void TaveloApplication::setQWebEngineSettingsDefaultSetting()
{
    QWebEngineSettings *settings = QWebEngineProfile::defaultProfile()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, true);
    settings->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, true);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
    settings->setAttribute(QWebEngineSettings::TouchIconsEnabled, true);
    settings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, true);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
}

void TaveloApplication::fixWebViewFlashWorkaround(TaveloDeck *window)
{
    auto *view = new QWebEngineView(window);
    view->setMaximumSize(0, 0);
    view->page()->setBackgroundColor(Qt::transparent);
    view->setHtml(QStringLiteral("dummy"), QUrl());
    view->deleteLater();
}

void TaveloApplication::autoStartMini(QMainWindow &window)
{
    const QStringList args = QCoreApplication::arguments();
    qCDebug(lcApp) << "************************* 1" << args;
    if (args.contains(QStringLiteral("--autorun")) || args.contains(QStringLiteral("--runinbk"))) {
        closeIntoTrayUnlessShown(window);
        qCDebug(lcApp) << "************************* 2";
    } else {
        window.show();
        qCDebug(lcApp) << "************************* 3";
    }
}

void TaveloApplication::closeIntoTrayUnlessShown(QMainWindow &window)
{
    // A launch by the user while this one starts may have shown the window already (its message
    // is served as soon as the event loop runs): that window stays, or the close would undo the
    // launch, and where no tray is shown end the program.
    QTimer::singleShot(100, &window, [&window] {
        if (!window.isVisible())
            window.close();
    });
}

void TaveloApplication::relaunchSelf()
{
    const QString bundle = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../..")).absolutePath();
    if (!bundle.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
        return;
    // The program inside the bundle layout, started on its own with the restart option.
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--restart")}))
        qCInfo(lcApp) << "[restart] relaunch via LaunchServices:" << bundle;
    else
        qCWarning(lcApp) << "[restart] relaunch via open failed:" << bundle;
}
