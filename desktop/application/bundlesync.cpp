#include "bundlesync.h"

#include "applicationlog.h"
#include "appcontext.h"
#include "settingsstore.h"

#include <datapaths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cstring>

BundleSync::BundleSync(const QString &applicationDir, const QString &appDataLocation)
    : m_applicationDir(applicationDir), m_appDataLocation(appDataLocation)
{
}

void BundleSync::setPreservedContextValues(const QVariantMap &values)
{
    m_preserved = values;
}

QString BundleSync::obsPluginFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!base.startsWith(QLatin1Char('/')))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/obs-studio/plugins/");
}

const QStringList &BundleSync::obsSystemPluginFolders()
{
    // Where the distribution's OBS Studio and one built from source look for modules.
    static const QStringList folders = {QStringLiteral("/usr/lib/x86_64-linux-gnu/obs-plugins/"),
                                        QStringLiteral("/usr/lib/obs-plugins/"),
                                        QStringLiteral("/usr/local/lib/x86_64-linux-gnu/obs-plugins/"),
                                        QStringLiteral("/usr/local/lib/obs-plugins/")};
    return folders;
}

bool BundleSync::isOurObsModule(const QString &path)
{
    // The name of the local socket the module serves: every build of the module carries it as it
    // stands, whatever its file is called, and no other OBS module has a reason to. Our module is
    // a few megabytes; a file far larger, or one that is not a plain file (a pipe would block the
    // start), is no build of it and is not read.
    static const QByteArray mark = QByteArrayLiteral("OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}");
    constexpr qint64 largestModule = 256 * 1024 * 1024;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() < mark.size() || info.size() > largestModule)
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read in pieces rather than mapped: a module that is replaced while it is scanned (OBS's
    // plug-ins updated at that moment) only reads short, where a mapping of it would end the
    // start with SIGBUS. Each piece follows the end of the one before, so that a mark across
    // two pieces is found.
    constexpr qint64 pieceBytes = 64 * 1024;
    const qsizetype overlap = mark.size() - 1;
    QByteArray window(overlap + pieceBytes, Qt::Uninitialized);
    qsizetype kept = 0;
    qint64 scanned = 0;
    while (scanned < largestModule) {
        const qint64 read = file.read(window.data() + kept, pieceBytes);
        if (read <= 0)
            return false;
        scanned += read;
        const qsizetype filled = kept + qsizetype(read);
        if (QByteArrayView(window.constData(), filled).contains(mark))
            return true;
        kept = std::min(overlap, filled);
        std::memmove(window.data(), window.constData() + filled - kept, size_t(kept));
    }
    return false;
}

QStringList BundleSync::otherObsModuleCopies(const QString &userPluginFolder, const QStringList &systemFolders)
{
    QStringList copies;
    // OBS loads "<name>/bin/64bit/<name>.so" of each folder in the user's plug-in folder, and
    // every ".so" straight in a system folder.
    const QFileInfoList entries =
        QDir(userPluginFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == installedObsPluginName())
            continue;
        const QString candidate =
            entry.absoluteFilePath() + QStringLiteral("/bin/64bit/") + entry.fileName() + QStringLiteral(".so");
        if (isOurObsModule(candidate))
            copies << candidate;
    }
    for (const QString &folder : systemFolders) {
        const QFileInfoList modules =
            QDir(folder).entryInfoList({QStringLiteral("*.so")}, QDir::Files | QDir::System, QDir::Name);
        for (const QFileInfo &module : modules) {
            if (isOurObsModule(module.filePath()))
                copies << module.filePath();
        }
    }
    return copies;
}

const QStringList &BundleSync::configFileNames()
{
    static const QStringList names = {QStringLiteral("device_type_source.json"), QStringLiteral("device_source.json"),
                                      QStringLiteral("setting_source.json")};
    return names;
}

QString BundleSync::bundleConfigFolder() const
{
    return DataPaths::bundleConfigFolder(m_applicationDir);
}

QString BundleSync::readVersion(const QString &versionFile)
{
    if (!QFileInfo::exists(versionFile))
        return QString();
    QSettings settings(versionFile, QSettings::IniFormat);
    return settings.value(QStringLiteral("version")).toString();
}

// The built-in plug-ins and the OBS module are copied from the bundle again at every start, so
// their copies are written straight to their place: QFile::copy goes through a temporary file
// that it syncs to disk, which for the few hundred files of the built-in plug-ins was most of
// the start's wait before the window. A copy cut short is removed; the next start makes it
// again. Files copied once and kept (configuration, default profiles) still go through
// QFile::copy.
bool BundleSync::copyFileContents(const QString &source, const QString &target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read == 0)
            break;
        if (read < 0 || out.write(buffer, read) != read) {
            out.close();
            QFile::remove(target);
            return false;
        }
    }
    if (!out.flush()) {
        out.close();
        QFile::remove(target);
        return false;
    }
    return true;
}

bool BundleSync::copyEntry(const QString &source, const QString &target, CopyKind kind)
{
    const QFileInfo info(source);
    if (info.isDir()) {
        if (!QDir().mkpath(target))
            return false;
        const QFileInfoList entries = QDir(source).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo &entry : entries) {
            if (!copyEntry(entry.absoluteFilePath(), target + QLatin1Char('/') + entry.fileName(), kind))
                return false;
        }
        return true;
    }
    if (!info.exists())
        return false;
    const QFileInfo existing(target);
    if (existing.isDir())
        return false; // a folder where the file belongs is never deleted by a copy
    if (existing.exists() || existing.isSymLink())
        QFile::remove(target);
    if (!(kind == CopyKind::RenewedEachStart ? copyFileContents(source, target) : QFile::copy(source, target)))
        return false;
    // Keep the bundle's permissions (executables of plug-ins) but make the copy writable by its
    // owner, so the next start can replace it.
    QFile::setPermissions(target, QFile::permissions(source) | QFileDevice::WriteOwner);
    return true;
}

bool BundleSync::bundleCopy(const QString &source, const QString &destination, CopyKind kind)
{
    QString target = destination;
    if (QFileInfo(destination).isDir())
        target = QDir(destination).filePath(QFileInfo(source).fileName());
    if (copyEntry(source, target, kind))
        return true;
    qCWarning(lcApp) << "Copy failed:"
                     << "source =" << source << "destination =" << destination;
    return false;
}

void BundleSync::clearContextStore()
{
    const QString path = SettingsStore::filePath(AppContext::contextOrganization(), AppContext::storeApplication());
    if (!QFileInfo::exists(path))
        return;
    const auto store = SettingsStore::open(AppContext::contextOrganization(), AppContext::storeApplication());
    store->clear();
    // The id and the analytics choice were settled for this run before the synchronisation ran.
    for (auto it = m_preserved.cbegin(); it != m_preserved.cend(); ++it)
        store->setValue(it.key(), it.value());
    store->sync();
    qCDebug(lcApp) << "QSettings cleared:" << store->fileName();
}

int BundleSync::run()
{
    m_completed = false;
    if (m_appDataLocation.isEmpty()) {
        qCWarning(lcApp) << "AppDataLocation is empty";
        return -1;
    }
    if (!m_appDataLocation.contains(QLatin1Char('/'))) {
        qCWarning(lcApp) << "Invalid AppDataLocation:" << m_appDataLocation;
        return -1;
    }
    m_baseFolder = m_appDataLocation.left(m_appDataLocation.lastIndexOf(QLatin1Char('/')) + 1);
    const QString makerFolder = m_baseFolder + QStringLiteral("Tavelo/");
    const QString root = dataRoot();
    const QString localVersionFile = root + QStringLiteral("version.txt");
    const QString uiFile = root + QStringLiteral("ui.txt");
    const QString config = configFolder();
    const QString systemFolder = root + QStringLiteral("System");
    const QString defProfile = root + QStringLiteral("defProfile");
    const QString bundleData = bundleResources() + QStringLiteral("/Tavelo");
    const QString bundleVersionFile = bundleData + QStringLiteral("/TaveloDeck/version.txt");
    const QString bundleSystem = bundleData + QStringLiteral("/TaveloDeck/System");
    const QString bundleDefProfile = bundleData + QStringLiteral("/TaveloDeck/defProfile");

    if (!QDir().mkpath(makerFolder)) {
        qCWarning(lcApp) << "Failed to create target directory:" << makerFolder;
        return -1;
    }

    // A plain file where the configuration folder belongs would block it; the folder name is
    // compared exactly as it is written ("Config"), which is what a case-sensitive disk sees.
    const QFileInfo configEntry(config);
    if (configEntry.exists() || configEntry.isSymLink()) {
        if (configEntry.isFile()) {
            if (QFile::remove(config)) {
                qCDebug(lcApp) << "Removed invalid config file:" << config;
            } else {
                qCWarning(lcApp) << "Failed to remove invalid config file:" << config;
                return -1;
            }
        } else if (!configEntry.isDir()) {
            qCWarning(lcApp) << "Invalid config path:" << config;
            return -1;
        }
    }

    int result = FirstStart;
    if (QFileInfo::exists(root)) {
        const QString localVersion = readVersion(localVersionFile);
        const QString bundleVersion = readVersion(bundleVersionFile);
        qCDebug(lcApp) << "Local version:" << localVersion;
        qCDebug(lcApp) << "Package version:" << bundleVersion;
        result = localVersion == bundleVersion ? SameVersion : VersionChanged;
    }
    qCDebug(lcApp) << "System plugin path:" << root;
    qCDebug(lcApp) << "Plugin check result:" << result;

    if (result != SameVersion) {
        clearContextStore();
        if (!bundleCopy(bundleData, m_baseFolder)) {
            qCWarning(lcApp) << "Failed to copy Tavelo resources";
            return result;
        }
        if (QFileInfo::exists(uiFile)) {
            if (QFile::remove(uiFile))
                qCDebug(lcApp) << "Removed UI file:" << uiFile;
            else
                qCWarning(lcApp) << "Failed to remove UI file:" << uiFile;
        }
        if (!syncConfigFiles(result))
            return result;
        if (result == VersionChanged) {
            if (QFileInfo::exists(defProfile) && !QDir(defProfile).removeRecursively()) {
                qCWarning(lcApp) << "Failed to remove defProfile:" << defProfile;
                return result;
            }
            if (!bundleCopy(bundleDefProfile, defProfile))
                return result;
        }
    }

    if (QFileInfo(bundleSystem).isDir()) {
        if (QFileInfo::exists(systemFolder) && !QDir(systemFolder).removeRecursively())
            qCWarning(lcApp) << "Failed to remove old System:" << QFileInfo(systemFolder).absoluteFilePath();
        if (!bundleCopy(bundleSystem, root, CopyKind::RenewedEachStart))
            qCWarning(lcApp) << "Failed to sync System:" << root;
    } else {
        qCWarning(lcApp) << "Bundle System not found, skip sync:" << bundleSystem;
    }

    if (QFileInfo::exists(config) && !QFileInfo(config).isDir()) {
        qCWarning(lcApp) << "Config path is not a directory:" << config;
        return result;
    }
    if (!QDir().mkpath(config)) {
        qCWarning(lcApp) << "Failed to create config directory:" << config;
        return result;
    }
    for (const QString &name : configFileNames()) {
        if (!QFileInfo::exists(config + QLatin1Char('/') + name)
            && !bundleCopy(bundleConfigFolder() + QLatin1Char('/') + name, config))
            return result;
    }

    const QString bundleObs = bundleObsPlugin();
    const QString obsFolder = obsPluginFolder();
    const QString installedObs = obsFolder + installedObsPluginName();
    if (!QFileInfo(bundleObs).isDir()) {
        qCWarning(lcApp) << "OBS plugin does not exist:" << bundleObs;
        return result;
    }
    if (!QDir().mkpath(obsFolder)) {
        qCWarning(lcApp) << "Failed to create OBS plugin directory:" << obsFolder;
        return result;
    }
    const QFileInfo installedInfo(installedObs);
    const bool removed = !installedInfo.exists() && !installedInfo.isSymLink() ? true
        : installedInfo.isDir() && !installedInfo.isSymLink() ? QDir(installedObs).removeRecursively()
                                                              : QFile::remove(installedObs);
    if (!removed) {
        qCWarning(lcApp) << "Failed to remove existing OBS plugin:" << installedObs;
        return result;
    }
    if (bundleCopy(bundleObs, installedObs, CopyKind::RenewedEachStart)) {
        qCDebug(lcApp) << "Plugin check completed successfully";
        m_completed = true;
        for (const QString &copy : otherObsModuleCopies(obsFolder))
            qCWarning(lcApp).noquote() << "Another copy of the OBS module is installed:" << copy
                                       << "- OBS loads it beside" << installedObs
                                       << "and only the copy it loads first serves the deck; remove that copy";
    } else {
        qCWarning(lcApp) << "Failed to install OBS plugin";
    }
    return result;
}

bool BundleSync::syncConfigFiles(int result)
{
    const QString config = configFolder();
    if (QFileInfo::exists(config) && !QFileInfo(config).isDir()) {
        qCWarning(lcApp) << "Config path exists but is not a directory:" << config;
        return false;
    }
    if (!QDir().mkpath(config)) {
        qCWarning(lcApp) << "Failed to create config directory:" << config;
        return false;
    }
    // A version change replaces only the device types; the user's devices and settings stay.
    const QStringList names = result == FirstStart ? configFileNames() : QStringList{configFileNames().first()};
    for (const QString &name : names) {
        const QString target = config + QLatin1Char('/') + name;
        if (!bundleCopy(bundleConfigFolder() + QLatin1Char('/') + name, target))
            return false;
    }
    return true;
}
