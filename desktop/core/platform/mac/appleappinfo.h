#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

struct DesktopEntry;

// One installed application.
struct AppData
{
    QString name;
    QString path;
    QPixmap icon;
};

// One application that can open web links; path is its executable.
struct BrowserInfo
{
    QString name;
    QString path;
};

// Questions about applications: running, in front, this one, names and executables of
// application bundles ("X.app/Contents/Info.plist") or of the programs the desktop's entries
// start, web browsers, icons and the installed applications. Missing answers are empty or null values; nothing is reported as an error.
class AppInfo : public QObject
{
    Q_OBJECT

public:
    static QHash<QString, QString> getRunningAppInfo();
    static QString getActiveAppPath();
    static QString getSelfBundlePath();
    static QString getAppNameFromPath(const QString &path);
    static QString getAppExeNameFromPath(const QString &path);
    // The names, browsers and icons the desktop's entries give come from the entries as last
    // read (DesktopEntries::current()): they never wait for a read.
    static QList<BrowserInfo> getBrowsers();
    static QPixmap getAppIcon(const QString &path);
    // The applications the desktop lists (DesktopEntries::applications(), which waits for a read
    // of changed folders), with their icons; path is the program an entry starts, the one its
    // windows are known by. GUI thread only.
    static void getApplicationsInfo(QList<AppData> &apps);
    static AppData getAppData(const DesktopEntry &entry);

    // The bundle an executable lies in ("X.app/Contents/MacOS/exe" gives "X.app"), else the
    // executable itself.
    static QString bundlePathForExecutable(const QString &executable);

    // The folder where the desktop's installed applications are listed; file dialogs that pick
    // an application start there.
    static QString applicationsFolder();
};
