#pragma once

#include <QString>

// Start-up options of the process, filled once from the command line by main and only read
// afterwards (from any thread).
class TaveloEnv
{
public:
    static TaveloEnv &Instance();

    void parsingEnv(int &argc, char **argv);
    static void registerTikoraUrlScheme();
    // On Linux, with TZ unset, the C library checks /etc/localtime (a stat) on every local-time
    // conversion: every file time and every local date the program reads. Naming the zone file
    // in TZ makes it read once. Called by main before any thread starts; a TZ already set stays.
    // The price: a change of the system's zone is seen at the next start.
    static void pinLocalTimeZone();
    static bool isPluginDebugLogModeEnabled();
    // Writes the stored plug-in debug mode (synced at once); the run flag m_log stays as it is.
    static void setPluginDebugLogModeEnabled(bool enabled);

    bool m_console = false;
    bool m_log = false;
    bool m_doubleClick = false;
    QString m_publicCmd;
    bool m_webRemoteDebug = false;
    QString m_webRemotePort = QStringLiteral("9292");
    bool m_nodeRemoteDebug = false;
    bool m_translateExport = false;
    int m_noCount = -1; // -1 not given, 0 analytics off, 1 analytics on
    int m_logLevel = 1;
    bool m_pluginLoad = false;
    bool m_agentHook = false;

private:
    void applyEntry(const QString &entry);
};
