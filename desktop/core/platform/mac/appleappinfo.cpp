#include "appleappinfo.h"

#include "platformlog.h"
#include "plistreader.h"
#include "x11session.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QSet>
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

// One folder of the recursive scan; visited holds the canonical folders already walked, so a
// link back into the tree is not followed again.
void scanApplications(const QString &dirPath, QHash<QString, AppData> &apps,
                      QSet<QString> &visited)
{
    QDir dir(dirPath);
    if (!dir.exists()) {
        qCDebug(lcPlatform) << "Applications directory does not exist.";
        return;
    }
    const QString canonical = dir.canonicalPath();
    if (visited.contains(canonical))
        return;
    visited.insert(canonical);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (entry.suffix() == QLatin1String("app")) {
                AppData data;
                if (AppInfo::getAppInfo(entry, data))
                    apps.insert(entry.absoluteFilePath(), data);
            } else {
                scanApplications(entry.absoluteFilePath(), apps, visited);
            }
        } else if (entry.isShortcut() || entry.isSymbolicLink() || entry.isSymLink()) {
            const QFileInfo target(entry.symLinkTarget());
            AppData data;
            if (AppInfo::getAppInfo(target, data))
                apps.insert(target.absoluteFilePath(), data);
        }
    }
}

// The keys of a desktop entry's main group (unlocalised values only).
QHash<QString, QString> readDesktopEntry(const QString &path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

// The program a desktop entry starts: the first word of Exec, found on the search path. A
// quoted first word may hold blanks and backslash escapes.
QString desktopEntryProgram(const QString &exec)
{
    const QString text = exec.trimmed();
    QString program;
    if (text.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                program += text.at(++i);
            } else if (c == QLatin1Char('"')) {
                break;
            } else {
                program += c;
            }
        }
    } else {
        program = text.section(QLatin1Char(' '), 0, 0);
    }
    if (program.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(program))
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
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
    QHash<QString, QString> running;
    for (qint64 pid : X11Session::clientWindowPids()) {
        const QString path = bundlePathForExecutable(X11Session::executableOfProcess(pid));
        if (path.isEmpty())
            continue;
        QString name = getAppNameFromPath(path);
        if (name.isEmpty() || !QFileInfo(path + QStringLiteral("/Contents/Info.plist")).exists())
            name = processName(pid);
        if (!name.isEmpty())
            running.insert(path, name);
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
    if (!path.isEmpty() && file.exists())
        return file.completeBaseName();
    return QString();
}

QString AppInfo::getAppExeNameFromPath(const QString &path)
{
    const QString name = infoDictionary(path).value(QStringLiteral("CFBundleExecutable")).toString();
    return name.isEmpty() ? QString() : name;
}

QList<BrowserInfo> AppInfo::getBrowsers()
{
    // The desktop entries that declare the http scheme, in search-path order (the user's own
    // entries first); an entry name seen earlier hides later ones of the same name.
    QList<BrowserInfo> browsers;
    QSet<QString> seenEntries;
    for (const QString &folder :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        for (const QString &file : files) {
            const QString id = QDir(folder).relativeFilePath(file);
            if (seenEntries.contains(id))
                continue;
            seenEntries.insert(id);
            const QHash<QString, QString> entry = readDesktopEntry(file);
            const QStringList mimeTypes = entry.value(QStringLiteral("MimeType"))
                                              .split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (!mimeTypes.contains(QLatin1String("x-scheme-handler/http"))
                || entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
                continue;
            const QString program = desktopEntryProgram(entry.value(QStringLiteral("Exec")));
            if (program.isEmpty())
                continue;
            QString name = entry.value(QStringLiteral("Name"));
            if (name.isEmpty())
                name = QFileInfo(file).baseName();
            browsers.append({name, program});
        }
    }
    return browsers;
}

QPixmap AppInfo::getAppIcon(const QString &path)
{
    QFileIconProvider provider;
    const QIcon icon = provider.icon(QFileInfo(path));
    if (icon.isNull())
        return QPixmap();
    return icon.pixmap(icon.actualSize(QSize(48, 48)), QIcon::Normal, QIcon::Off);
}

bool AppInfo::getAppInfo(const QFileInfo &info, AppData &data)
{
    if (!info.exists())
        return false;
    data.path = info.absoluteFilePath();
    data.name = getAppNameFromPath(data.path);
    data.icon = getAppIcon(data.path);
    qCDebug(lcPlatform) << "-----------------" << data.path << data.name
                        << (data.icon.isNull() ? "true" : "false");
    return true;
}

void AppInfo::getApplicationsInfo(const QString &dirPath, QHash<QString, AppData> &apps)
{
    QSet<QString> visited;
    scanApplications(dirPath, apps, visited);
}

void AppInfo::getApplicationsInfo(QList<AppData> &apps)
{
    QHash<QString, AppData> table;
    for (const QString &folder :
         {QStringLiteral("/Applications"), QStringLiteral("/System/Applications"),
          QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)})
        getApplicationsInfo(folder, table);
    apps = table.values();
}

QString AppInfo::applicationsFolder()
{
    return QStringLiteral("/usr/share/applications");
}
