#pragma once

#include "appcontext.h"
#include "appdelegate.h"
#include "startupwatcher.h"

#include <climanager.h>

#include <string>

class QMainWindow;
class TaveloDeck;
namespace cly {
class Analytics;
}

// The desktop application's single application object: keeps one instance running, owns the
// application context and the command-line bridge manager, and runs the start-up sequence
// around the main window and the event loop.
class TaveloApplication : public AppDelegate
{
public:
    TaveloApplication(const QString &id, int &argc, char **argv);
    ~TaveloApplication() override;

    int exec();
    void prepareExec();

    static void relaunchSelf();
    // Shows the window, or, started in the background (at log-in: "--autorun", "--runinbk"),
    // keeps it in the tray (closeIntoTrayUnlessShown).
    void autoStartMini(QMainWindow &window);
    // The window is closed, unshown, into the tray once the event loop runs, unless it was shown
    // by then.
    static void closeIntoTrayUnlessShown(QMainWindow &window);
    void fixWebViewFlashWorkaround(TaveloDeck *window);
    void setQWebEngineSettingsDefaultSetting();
    void requestAccessibilityPermission();

    void setupLog();
    void crash();
    bool startCrashHandler(const std::string &url, const QString &handlerPath, const QString &databasePath);
    void writeSystemInfoToLogFile();

    void checkPlugin();
    void loadFond();
    void clearDevicesConfig();
    bool copyRecursively(const QString &source, const QString &destination);
    void initializeUserData();

    // Hands a crash-report id stored by the previous run to analytics and clears it.
    static void reportPendingCrash(AppContext &context, cly::Analytics &analytics);

    static CliManager *currentCliManager();
    AppContext &context() { return m_context; }

    // The style sheet prepareExec sets, with the palette, through AppTheme.
    static QString styleSheet();
    // How long a restart waits for the previous instance at most while it is still alive.
    static constexpr int kRestartWaitLimitMs = 120000;

private:
    bool waitForPreviousInstance();

    AppContext m_context;
    StartupWatcher m_startupWatcher;
    CliManager m_cliManager;
};

class TaveloApplicationAccessor
{
public:
    static CliManager *cliManager();
};
