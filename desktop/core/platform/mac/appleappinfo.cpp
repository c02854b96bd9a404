#include "appleappinfo.h"

#include "desktopentries.h"
#include "plistreader.h"
#include "x11session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QStandardPaths>

namespace {

QVariantMap infoDictionary(const QString &bundlePath)
{
    if (bundlePath.isEmpty())
        return QVariantMap();
    const QString plist = bundlePath + QStringLiteral("/Contents/Info.plist");
    if (!QFileInfo(plist).isFile())
        return QVariantMap();
    return readPropertyList(plist).toMap();
}

QString processName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(comm.readAll()).trimmed();
}

} // namespace

QString AppInfo::bundlePathForExecutable(const QString &executable)
{
    const QString marker = QStringLiteral(".app/Contents/MacOS/");
    const int at = executable.lastIndexOf(marker);
    if (at < 0)
        return executable;
    return executable.left(at + 4);
}

QHash<QString, QString> AppInfo::getRunningAppInfo()
{
    // Applications with a managed top-level window are the ones the user sees and switches to.
    // A program the desktop lists is named by its entry, as last read, else by its process.
    QHash<QString, QString> running;
    const QList<DesktopEntry> entries = DesktopEntries::current();
    for (qint64 pid : X11Session::clientWindowPids()) {
        const QString path = bundlePathForExecutable(X11Session::executableOfProcess(pid));
        if (path.isEmpty())
            continue;
        QString name = QFileInfo(path + QStringLiteral("/Contents/Info.plist")).exists()
                           ? getAppNameFromPath(path)
                           : DesktopEntries::forProgram(path, entries).name;
        if (name.isEmpty())
            name = processName(pid);
        if (!name.isEmpty())
            running.insert(path, name);
    }
    // A window that does not say its process is known by its class, as the entry's
    // StartupWMClass or id names it; one no entry names is left out.
    for (const QStringList &classes : X11Session::clientWindowClassesWithoutPid()) {
        const DesktopEntry entry = DesktopEntries::forWindowClass(classes, entries);
        if (entry.isValid() && !running.contains(entry.program))
            running.insert(entry.program, entry.name);
    }
    return running;
}

QString AppInfo::getActiveAppPath()
{
    const QString path = bundlePathForExecutable(X11Session::activeWindowExecutable());
    return path.isEmpty() ? QString() : path;
}

QString AppInfo::getSelfBundlePath()
{
    const QString path = bundlePathForExecutable(QCoreApplication::applicationFilePath());
    return path.isEmpty() ? QString() : path;
}

QString AppInfo::getAppNameFromPath(const QString &path)
{
    const QVariantMap info = infoDictionary(path);
    for (const char *key : {"CFBundleDisplayName", "CFBundleName", "CFBundleIdentifier"}) {
        const QString value = info.value(QLatin1String(key)).toString();
        if (!value.isEmpty())
            return value;
    }
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return QString();
    // A program the desktop lists is known by its entry's name.
    const DesktopEntry entry = file.isFile() ? DesktopEntries::forProgram(path) : DesktopEntry();
    return entry.name.isEmpty() ? file.completeBaseName() : entry.name;
}

QString AppInfo::getAppExeNameFromPath(const QString &path)
{
    const QString name = infoDictionary(path).value(QStringLiteral("CFBundleExecutable")).toString();
    return name.isEmpty() ? QString() : name;
}

QList<BrowserInfo> AppInfo::getBrowsers()
{
    // The entries that declare the http scheme, in the desktop's order (the user's own first), as
    // last read.
    QList<BrowserInfo> browsers;
    for (const DesktopEntry &entry : DesktopEntries::current()) {
        if (entry.mimeTypes.contains(QLatin1String("x-scheme-handler/http")) && !entry.program.isEmpty())
            browsers.append({entry.name, entry.program});
    }
    return browsers;
}

QPixmap AppInfo::getAppIcon(const QString &path)
{
    const QFileInfo file(path);
    const DesktopEntry entry = file.isFile() ? DesktopEntries::forProgram(path) : DesktopEntry();
    QIcon icon = DesktopEntries::icon(entry.iconName);
    if (icon.isNull())
        icon = QFileIconProvider().icon(file);
    if (icon.isNull())
        return QPixmap();
    return icon.pixmap(icon.actualSize(QSize(48, 48)), QIcon::Normal, QIcon::Off);
}

AppData AppInfo::getAppData(const DesktopEntry &entry)
{
    QIcon icon = DesktopEntries::icon(entry.iconName);
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileInfo(entry.program));
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(QSize(48, 48));
    return AppData{entry.name, entry.program, pixmap};
}

void AppInfo::getApplicationsInfo(QList<AppData> &apps)
{
    apps.clear();
    for (const DesktopEntry &entry : DesktopEntries::applications())
        apps.append(getAppData(entry));
}

QString AppInfo::applicationsFolder()
{
    return QStringLiteral("/usr/share/applications");
}
