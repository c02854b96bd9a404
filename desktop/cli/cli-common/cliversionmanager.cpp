#include "cliversionmanager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>
#include <QVersionNumber>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QString kManifest = QStringLiteral("manifest.json");
const QString kRegisteredRootKey = QStringLiteral("tstudio-cli/appRootPath");

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString absoluteFolder(const QString& folder)
{
    QString abs = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + QLatin1Char('/') + folder;
    while (abs.size() > 1 && abs.endsWith(QLatin1Char('/')))
        abs.chop(1);
    return abs;
}

// p joined to f by one "/", not cleaned; p itself when it is absolute.
QString resolved(const QString& folder, const QString& path)
{
    if (QDir::isAbsolutePath(path))
        return path;
    const QString base = absoluteFolder(folder);
    return base == QLatin1String("/") ? base + path : base + QLatin1Char('/') + path;
}

QString cleaned(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

QString parentFolder(const QString& path)
{
    return QFileInfo(absoluteFolder(path)).absolutePath();
}

std::unique_ptr<QSettings> cliSettings()
{
    return std::make_unique<QSettings>(CliVersionManager::settingsFilePath(), QSettings::NativeFormat);
}

bool readJsonObjectFile(const QString& path, QJsonObject* object, QString* error, bool allowMissing)
{
    if (!QFileInfo::exists(path) && allowMissing) {
        if (object)
            *object = QJsonObject();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Failed to read JSON file: %1.").arg(path));
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        setError(error, QStringLiteral("Failed to parse JSON file %1: %2.").arg(path, parseError.errorString()));
        return false;
    }
    if (object)
        *object = document.object();
    return true;
}

bool writeJsonObjectAtomic(const QString& path, const QJsonObject& object, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        setError(error, QStringLiteral("Failed to create JSON directory: %1.").arg(path));
        return false;
    }
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Failed to write JSON file: %1.").arg(path));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        setError(error, QStringLiteral("Failed to write complete JSON file: %1.").arg(path));
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Failed to commit JSON file: %1.").arg(path));
        return false;
    }
    return true;
}

QJsonObject mergeJsonObjects(const QJsonObject& base, const QJsonObject& overlay)
{
    QJsonObject result = base;
    for (auto it = overlay.constBegin(); it != overlay.constEnd(); ++it) {
        const QJsonValue old = result.value(it.key());
        if (old.isObject() && it.value().isObject())
            result.insert(it.key(), mergeJsonObjects(old.toObject(), it.value().toObject()));
        else
            result.insert(it.key(), it.value());
    }
    return result;
}

// Replaces target with a copy of source that carries source's time and permissions. The copy is
// made beside the target and renamed over it, so a reader never sees half a file and a link at
// the target is replaced rather than written through.
bool replaceFile(const QFileInfo& source, const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    const QString temp = folder + QStringLiteral("/.tmp-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-') + source.fileName();
    if (!QFile::copy(source.absoluteFilePath(), temp))
        return false;
    {
        QFile copy(temp);
        if (!copy.open(QIODevice::ReadWrite)
            || !copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime)) {
            QFile::remove(temp);
            return false;
        }
    }
    QFile::setPermissions(temp, source.permissions());
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool copyDirectoryRecursively(const QString& source, const QString& target, QString* error,
                              QSet<QString>& visiting)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir()) {
        setError(error, QStringLiteral("Source directory does not exist: %1.").arg(source));
        return false;
    }
    // A link that leads back into the walk would copy forever.
    const QString canonical = sourceInfo.canonicalFilePath();
    if (visiting.contains(canonical))
        return true;
    visiting.insert(canonical);

    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() || (targetInfo.exists() && !targetInfo.isDir()))
        QFile::remove(target);
    if (!QDir().mkpath(target)) {
        setError(error, QStringLiteral("Failed to create directory: %1.").arg(target));
        visiting.remove(canonical);
        return false;
    }
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString destination = resolved(target, entry.fileName());
        if (entry.isDir()) {
            if (!copyDirectoryRecursively(entry.absoluteFilePath(), destination, error, visiting)) {
                visiting.remove(canonical);
                return false;
            }
        } else if (entry.isFile()) {
            const QFileInfo dest(destination);
            if (dest.isFile() && !dest.isSymLink() && dest.size() == entry.size()
                && dest.lastModified() == entry.lastModified())
                continue;
            if (!replaceFile(entry, destination)) {
                setError(error, QStringLiteral("Failed to copy %1 to %2.").arg(entry.absoluteFilePath(), destination));
                visiting.remove(canonical);
                return false;
            }
        }
    }
    visiting.remove(canonical);
    return true;
}

QString normalizedCliExecutablePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.fileName() == CliVersionManager::hookWrapperFileName())
        return resolved(info.path(), CliVersionManager::cliExecutableFileName());
    return path;
}

QString shellSingleQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString siblingCliRootPath(const CliVersionInfo& info)
{
    return resolved(info.rootPath, CliVersionManager::cliExecutableFileName());
}

bool removeMacFrameworksPath(const QString& path, QString* error)
{
    const QFileInfo info(path);
    bool ok = true;
    if (info.isSymLink() || info.isFile())
        ok = QFile::remove(path);
    else if (info.isDir())
        ok = QDir(path).removeRecursively();
    if (!ok)
        setError(error, QStringLiteral("Failed to remove stale Frameworks path: %1.").arg(path));
    return ok;
}

// ---- versions ----

bool strictVersionNumber(const QString& text, QVersionNumber* number)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)\\.([0-9]+)\\.([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    QList<int> segments;
    for (int i = 1; i <= 3; ++i) {
        bool ok = false;
        const int value = match.captured(i).toInt(&ok);
        if (!ok)
            return false;
        segments.append(value);
    }
    if (number)
        *number = QVersionNumber(segments);
    return true;
}

// Strict versions first, by value then text; all other names after them by text. A total order,
// so sorting a mixed list is safe.
bool versionLess(const QString& a, const QString& b)
{
    QVersionNumber va;
    QVersionNumber vb;
    const bool sa = strictVersionNumber(a, &va);
    const bool sb = strictVersionNumber(b, &vb);
    if (sa != sb)
        return sa;
    if (sa) {
        const int c = QVersionNumber::compare(va, vb);
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

void sortVersions(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(), versionLess);
    list.removeDuplicates();
}

struct CleanupVersionEntry
{
    QString name;
    QVersionNumber version;
    QString path;
    QDateTime newestFileTime;
};

QDateTime newestFileTime(const QString& folder)
{
    QDateTime newest;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile() || info.isSymLink())
            continue;
        const QString name = info.fileName().toLower();
        if (name == QLatin1String("tstudio-cli-hook.cmd") || name == QLatin1String("tstudio-cli-hook"))
            continue;
        const QDateTime time = info.lastModified().toUTC();
        if (time.isValid() && (!newest.isValid() || time > newest))
            newest = time;
    }
    return newest;
}

bool insideBin(const QString& path, const QString& binCanonical)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(canonical).absolutePath() == binCanonical;
}

} // namespace

QString CliVersionManager::cliExecutableFileName() { return QStringLiteral("tstudio-cli"); }
QString CliVersionManager::nodeRuntimeRelativePath() { return QStringLiteral("../MacOS/NodeJS/node"); }
QString CliVersionManager::hookWrapperFileName() { return QStringLiteral("tstudio-cli-hook"); }

QString CliVersionManager::appUserDataRootPath()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const int slash = location.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        return QDir::cleanPath(location.left(slash + 1) + QStringLiteral("Tavelo/TaveloDeck"));
    return QDir::cleanPath(resolved(QDir::homePath(), QStringLiteral("Tavelo/TaveloDeck")));
}

QString CliVersionManager::userCliRootPath()
{
    return resolved(appUserDataRootPath(), cliExecutableFileName());
}

QString CliVersionManager::bundledCliRootPath(const QString& applicationDir)
{
    const QString candidate = resolved(applicationDir, QStringLiteral("../Resources/tstudio-cli"));
    if (QFileInfo::exists(candidate))
        return QDir::cleanPath(candidate);
    return QDir::cleanPath(resolved(applicationDir, cliExecutableFileName()));
}

QString CliVersionManager::settingsFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tavelo/TaveloDeck.conf");
}

QString CliVersionManager::registeredAppRootPath()
{
    const QString text = cliSettings()->value(kRegisteredRootKey).toString();
    if (text.isEmpty() || !QFileInfo::exists(text))
        return QString();
    return QDir::cleanPath(text);
}

void CliVersionManager::setRegisteredAppRootPath(const QString& path)
{
    if (path.isEmpty())
        return;
    auto settings = cliSettings();
    settings->setValue(kRegisteredRootKey, QDir::cleanPath(path));
    settings->sync();
}

QString CliVersionManager::manifestPath(const QString& root)
{
    return resolved(root, kManifest);
}

QString CliVersionManager::latestVersion(const QString& root)
{
    QFile file(manifestPath(root));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return QString();
    const QJsonObject manifest = document.object();
    const QJsonValue latest = manifest.value(QStringLiteral("latest"));
    QString version = latest.isString() ? latest.toString() : QString();
    if (version.isEmpty()) {
        const QJsonValue current = manifest.value(QStringLiteral("current"));
        version = current.isString() ? current.toString() : QString();
    }
    // The version names a folder below bin/; anything that could climb out of it is no version.
    if (version == QLatin1String(".") || version == QLatin1String("..") || version.contains(QLatin1Char('/'))
        || version.contains(QLatin1Char('\\')))
        return QString();
    return version;
}

QString CliVersionManager::latestExecutablePathForRoot(const QString& root, const QString& name)
{
    const QString version = latestVersion(root);
    if (version.isEmpty())
        return QString();
    return resolved(root, QStringLiteral("bin/%1/%2").arg(version, name.isEmpty() ? cliExecutableFileName() : name));
}

CliVersionInfo CliVersionManager::fromExecutablePath(const QString& path)
{
    CliVersionInfo info;
    info.executablePath = QDir::cleanPath(absoluteFolder(normalizedCliExecutablePath(path)));
    const QString versionFolder = QFileInfo(info.executablePath).absolutePath();
    const QString binFolder = QFileInfo(versionFolder).absolutePath();
    if (QFileInfo(binFolder).fileName() == QLatin1String("bin")) {
        info.rootPath = QFileInfo(binFolder).absolutePath();
        info.binPath = binFolder;
        info.version = QFileInfo(versionFolder).fileName();
        info.valid = !info.version.isEmpty();
    } else {
        info.rootPath = versionFolder;
        info.binPath = resolved(info.rootPath, QStringLiteral("bin"));
    }
    return info;
}

QString CliVersionManager::latestExecutablePath(const QString& path)
{
    const CliVersionInfo info = fromExecutablePath(path);
    const QString name = QFileInfo(info.executablePath).fileName();
    if (!info.valid) {
        const QString p = latestExecutablePathForRoot(siblingCliRootPath(info), name);
        if (!p.isEmpty())
            return QDir::cleanPath(p);
    }
    const QString p = latestExecutablePathForRoot(info.rootPath, name);
    if (!p.isEmpty())
        return QDir::cleanPath(p);
    return info.executablePath;
}

bool CliVersionManager::isLatestExecutable(const QString& path)
{
    const CliVersionInfo info = fromExecutablePath(path);
    if (!info.valid && !latestVersion(siblingCliRootPath(info)).isEmpty())
        return false;
    const QString latest = latestVersion(info.rootPath);
    return latest.isEmpty() || latest == info.version;
}

QString CliVersionManager::runtimePath(const QString& relativePath, const QString& executablePath)
{
    const CliVersionInfo info = fromExecutablePath(executablePath);
    if (!info.valid) {
        const QString candidate = resolved(siblingCliRootPath(info), relativePath);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    const QString candidate = resolved(info.rootPath, relativePath);
    if (info.valid || QFileInfo::exists(candidate))
        return QDir::cleanPath(candidate);
    return resolved(QFileInfo(absoluteFolder(executablePath)).absolutePath(), relativePath);
}

QString CliVersionManager::externalRuntimePath(const QString& relativePath, const QString& executablePath)
{
    const CliVersionInfo info = fromExecutablePath(executablePath);
    if (info.valid) {
        const QString candidate = QDir::cleanPath(resolved(parentFolder(info.rootPath), relativePath));
        if (QFileInfo::exists(candidate))
            return candidate;
        const QString registered = registeredAppRootPath();
        if (!registered.isEmpty())
            return QDir::cleanPath(resolved(registered, relativePath));
        return candidate;
    }
    return QDir::cleanPath(resolved(QFileInfo(absoluteFolder(executablePath)).absolutePath(), relativePath));
}

bool CliVersionManager::syncRuntimeRoot(const QString& source, const QString& target, QString* error)
{
    const QString from = cleaned(source);
    const QString to = cleaned(target);
    if (from.isEmpty() || to.isEmpty() || from == to)
        return true;
    QJsonObject oldManifest;
    readJsonObjectFile(resolved(to, kManifest), &oldManifest, nullptr, true);
    QSet<QString> visiting;
    if (!copyDirectoryRecursively(from, to, error, visiting))
        return false;
    const QString sourceManifest = resolved(from, kManifest);
    if (!QFileInfo::exists(sourceManifest))
        return true;
    QJsonObject newManifest;
    if (!readJsonObjectFile(sourceManifest, &newManifest, error, false))
        return false;
    return writeJsonObjectAtomic(resolved(to, kManifest), mergeJsonObjects(oldManifest, newManifest), error);
}

bool CliVersionManager::linkFrameworks(const QString& appFrameworks, const QString& userFrameworks, QString* error)
{
    const QFileInfo current(userFrameworks);
    if ((current.isSymLink() || current.isFile()) && !removeMacFrameworksPath(userFrameworks, error))
        return false;
    const QFileInfo again(userFrameworks);
    if ((again.exists() || again.isSymLink()) && !again.isDir() && !removeMacFrameworksPath(userFrameworks, error))
        return false;
    if (!QDir().mkpath(userFrameworks)) {
        setError(error, QStringLiteral("Failed to create Frameworks directory: %1.").arg(userFrameworks));
        return false;
    }
    static const QStringList wanted = {QStringLiteral("QtCore.framework"), QStringLiteral("QtNetwork.framework")};
    const QFileInfoList entries = QDir(userFrameworks).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!wanted.contains(entry.fileName()) && !removeMacFrameworksPath(entry.absoluteFilePath(), error))
            return false;
    }
    for (const QString& name : wanted) {
        const QString source = resolved(appFrameworks, name);
        if (!QFileInfo::exists(source)) {
            setError(error, QStringLiteral("Required framework does not exist: %1.").arg(source));
            return false;
        }
        const QString link = resolved(userFrameworks, name);
        const QFileInfo linkInfo(link);
        if (linkInfo.isSymLink()) {
            const QString a = linkInfo.canonicalFilePath();
            const QString b = QFileInfo(source).canonicalFilePath();
            const bool same = (!a.isEmpty() && !b.isEmpty()) ? a == b
                                                             : QDir::cleanPath(linkInfo.symLinkTarget()) == QDir::cleanPath(source);
            if (same)
                continue;
        }
        if ((linkInfo.exists() || linkInfo.isSymLink()) && !removeMacFrameworksPath(link, error))
            return false;
        if (!QFile::link(QFileInfo(source).absoluteFilePath(), link)) {
            setError(error, QStringLiteral("Failed to link %1 to %2.").arg(source, link));
            return false;
        }
    }
    return true;
}

QString CliVersionManager::ensureUserCliInstall(const QString& applicationCompanionRoot, QString* error)
{
    if (error)
        error->clear();
    const QString userRoot = userCliRootPath();
    if (QFileInfo::exists(applicationCompanionRoot)) {
        if (!syncRuntimeRoot(applicationCompanionRoot, userRoot, error))
            return QString();
#ifdef Q_OS_MACOS
        const QString appFrameworks =
            QDir::cleanPath(resolved(parentFolder(applicationCompanionRoot), QStringLiteral("../Frameworks")));
        if (QFileInfo::exists(appFrameworks)) {
            const QString userFrameworks = QDir::cleanPath(resolved(parentFolder(userRoot), QStringLiteral("Frameworks")));
            if (!linkFrameworks(appFrameworks, userFrameworks, error))
                return QString();
        }
#endif
        setRegisteredAppRootPath(parentFolder(applicationCompanionRoot));
        const QString exe = latestExecutablePathForRoot(userRoot);
        if (!exe.isEmpty() && !ensureCliHookWrapper(exe, error))
            return QString();
    }
    QString path = latestExecutablePathForRoot(userRoot);
    if (path.isEmpty())
        path = latestExecutablePathForRoot(applicationCompanionRoot);
    return path.isEmpty() ? cliExecutableFileName() : path;
}

QString CliVersionManager::hookWrapperScript(const QString& executable, bool checkFrameworks)
{
    const QString exe = QDir::cleanPath(absoluteFolder(executable));
    const QString frameworks =
        QDir::cleanPath(resolved(QFileInfo(exe).absolutePath(), QStringLiteral("../../../Frameworks")));
    QStringList lines;
    lines << QStringLiteral("#!/bin/sh") << QStringLiteral("CLI=%1").arg(shellSingleQuote(exe));
    if (checkFrameworks)
        lines << QStringLiteral("FRAMEWORKS=%1").arg(shellSingleQuote(frameworks));
    // Agents' hooks must never fail because the companion is gone, so they get "{}" and 0. The
    // application's own runs set TSTUDIO_CLI_HOOK_STRICT=1: a skip must not pass for success there.
    lines << QStringLiteral("skip() { if [ \"$TSTUDIO_CLI_HOOK_STRICT\" = \"1\" ]; then "
                            "printf 'tstudio-cli-hook: %s\\n' \"$1\" >&2; exit 1; fi; printf '{}\\n'; exit 0; }")
          << QStringLiteral("[ -x \"$CLI\" ] || skip \"tstudio-cli is missing or not executable: $CLI\"");
    if (checkFrameworks) {
        for (const QString& name : {QStringLiteral("QtCore"), QStringLiteral("QtNetwork")}) {
            lines << QStringLiteral("[ -e \"$FRAMEWORKS/%1.framework/Versions/A/%1\" ] || skip \"%1 framework is "
                                    "missing: $FRAMEWORKS\"")
                         .arg(name);
        }
    }
    lines << QStringLiteral("exec \"$CLI\" \"$@\"");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool CliVersionManager::ensureCliHookWrapper(const QString& executablePath, QString* error)
{
    if (error)
        error->clear();
    if (executablePath.trimmed().isEmpty()) {
        setError(error, QStringLiteral("tstudio-cli executable path is empty."));
        return false;
    }
    const QString exe = QDir::cleanPath(absoluteFolder(normalizedCliExecutablePath(executablePath)));
#ifdef Q_OS_MACOS
    const QString script = hookWrapperScript(exe, true);
#else
    const QString script = hookWrapperScript(exe, false);
#endif
    const QString wrapper = resolved(QFileInfo(exe).absolutePath(), hookWrapperFileName());
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // One writer at a time, and a caller runs the wrapper only after the check or write is done.
    // Two callers writing at once (the start-up status query and an installation) let one start
    // the wrapper while the other still held the new file open for writing: a child process
    // started meanwhile inherits that descriptor until its own exec, and starting the wrapper
    // then fails with "Text file busy".
    static QMutex writing;
    QMutexLocker lock(&writing);
    {
        QFile existing(wrapper);
        if (existing.open(QIODevice::ReadOnly) && QString::fromUtf8(existing.readAll()) == script) {
            existing.close();
            QFile::setPermissions(wrapper, mode);
            return true;
        }
    }
    QDir().mkpath(QFileInfo(wrapper).absolutePath());
    QSaveFile file(wrapper);
    const QByteArray bytes = script.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, QStringLiteral("Failed to write CLI hook wrapper: %1.").arg(wrapper));
        return false;
    }
    QFile::setPermissions(wrapper, mode);
    return true;
}

// ---- clean-up ----

QJsonObject CliVersionCleanupResult::toJson() const
{
    QJsonArray failures;
    for (const CliVersionCleanupFailure& f : failed) {
        failures.append(QJsonObject{{QStringLiteral("version"), f.version},
                                    {QStringLiteral("path"), f.path},
                                    {QStringLiteral("error"), f.error}});
    }
    return QJsonObject{{QStringLiteral("ok"), ok},
                       {QStringLiteral("mode"), QStringLiteral("cleanup")},
                       {QStringLiteral("latestVersion"), latestVersion},
                       {QStringLiteral("protectedVersions"), QJsonArray::fromStringList(protectedVersions)},
                       {QStringLiteral("candidates"), QJsonArray::fromStringList(candidates)},
                       {QStringLiteral("removed"), QJsonArray::fromStringList(removed)},
                       {QStringLiteral("failed"), failures},
                       {QStringLiteral("skippedReason"), skippedReason}};
}

CliVersionCleanupResult CliVersionManager::cleanupOldVersions(const QString& rootPath,
                                                              const CliVersionCleanupOptions& options)
{
    CliVersionCleanupResult result;
    result.ok = true;
    const QString root = cleaned(rootPath);
    result.latestVersion = root.isEmpty() ? QString() : latestVersion(root);
    QVersionNumber latest;
    if (root.isEmpty() || !strictVersionNumber(result.latestVersion, &latest)) {
        result.skippedReason = QStringLiteral("CLI manifest latest version is missing or invalid.");
        return result;
    }
    const QString latestExe = latestExecutablePathForRoot(root);
    if (!QFileInfo::exists(latestExe)) {
        result.skippedReason = QStringLiteral("CLI manifest latest executable does not exist: %1.").arg(latestExe);
        return result;
    }
    const QString bin = absoluteFolder(resolved(root, QStringLiteral("bin")));
    const QString binCanonical = QFileInfo(bin).canonicalFilePath();
    if (binCanonical.isEmpty()) {
        result.skippedReason = QStringLiteral("CLI bin directory does not exist.");
        return result;
    }

    QList<CleanupVersionEntry> entries;
    const QFileInfoList folders =
        QDir(bin).entryInfoList(QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& folder : folders) {
        QVersionNumber number;
        if (folder.isSymLink() || !strictVersionNumber(folder.fileName(), &number)
            || !insideBin(folder.absoluteFilePath(), binCanonical))
            continue;
        entries.append({folder.fileName(), number, QDir::cleanPath(folder.absoluteFilePath()),
                        newestFileTime(folder.absoluteFilePath())});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const CleanupVersionEntry& a, const CleanupVersionEntry& b) {
        return versionLess(a.name, b.name);
    });

    QSet<QString> keep{result.latestVersion};
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->version < latest) {
            keep.insert(it->name);
            break;
        }
    }
    for (const QString& version : options.protectedVersions)
        keep.insert(version.trimmed());
    const CliVersionInfo current = fromExecutablePath(options.currentExecutablePath);
    if (current.valid && !options.currentExecutablePath.trimmed().isEmpty()) {
        const QString a = QFileInfo(current.rootPath).canonicalFilePath();
        if (!a.isEmpty() && a == QFileInfo(root).canonicalFilePath())
            keep.insert(current.version);
    }
    const QDateTime now = options.referenceTime.isValid() ? options.referenceTime.toUTC() : QDateTime::currentDateTimeUtc();
    const qint64 window = qint64(qMax(options.recentHours, 0)) * 3600;
    for (const CleanupVersionEntry& entry : std::as_const(entries)) {
        if (entry.version > latest)
            keep.insert(entry.name);
        if (options.recentHours > 0 && entry.newestFileTime.isValid() && entry.newestFileTime.secsTo(now) < window)
            keep.insert(entry.name);
    }
    keep.remove(QString());
    result.protectedVersions = QStringList(keep.cbegin(), keep.cend());
    sortVersions(result.protectedVersions);
    for (const CleanupVersionEntry& entry : std::as_const(entries)) {
        if (!keep.contains(entry.name))
            result.candidates.append(entry.name);
    }
    sortVersions(result.candidates);
    if (options.dryRun)
        return result;

    for (const QString& candidate : std::as_const(result.candidates)) {
        const QString path = bin + QLatin1Char('/') + candidate;
        const QFileInfo info(path);
        if (!insideBin(path, binCanonical) || info.fileName() != candidate) {
            result.failed.append({candidate, path, QStringLiteral("Candidate path failed safety validation.")});
            continue;
        }
        // Removing through a link would empty its target; the folder is first moved to a name of
        // its own and checked there, so a swap after the check above cannot redirect the removal.
        const QString trash = bin + QStringLiteral("/.trash-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!QDir().rename(path, trash)) {
            result.failed.append({candidate, path, QStringLiteral("Failed to remove version directory.")});
            continue;
        }
        const QFileInfo moved(trash);
        if (!moved.isDir() || !insideBin(trash, binCanonical)) {
            QDir().rename(trash, path);
            result.failed.append({candidate, path, QStringLiteral("Candidate path failed safety validation.")});
            continue;
        }
        if (QDir(trash).removeRecursively())
            result.removed.append(candidate);
        else
            result.failed.append({candidate, path, QStringLiteral("Failed to remove version directory.")});
    }
    return result;
}
