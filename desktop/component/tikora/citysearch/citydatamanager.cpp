#include "citydatamanager.h"
#include "citydataresult.h"

#include "citydataarchive.h"
#include "citydatalog.h"
#include "citydatapackage.h"
#include "citydatavalidator.h"

#include "archiveextractor.h"
#include "datapaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcCityData, "tavelo.tikora.city")

const QString CityDataManager::kReadyMarker = QStringLiteral(".citydata-install-ready");
const QString CityDataManager::kStagingPrefix = QStringLiteral("citydata.staging.");

namespace {

CityDataManager* g_installed = nullptr;

using CityDataResult::fail;
using CityDataResult::succeed;

QByteArray local(const QString& text)
{
    return text.toLocal8Bit();
}

QString join(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

bool isRegularFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool existsOrLink(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// "citydata.staging." and a non-nil UUID in its lower-case form without braces.
bool isExactStagingName(const QString& name)
{
    if (!name.startsWith(CityDataManager::kStagingPrefix))
        return false;
    const QUuid uuid = QUuid::fromString(name.mid(CityDataManager::kStagingPrefix.size()));
    return !uuid.isNull() && name == CityDataManager::kStagingPrefix + uuid.toString(QUuid::WithoutBraces).toLower();
}

QByteArray readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("Failed to read %1: %2").arg(path, file.errorString()));
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(error, QStringLiteral("Failed to read %1: %2").arg(path, file.errorString()));
        return {};
    }
    return bytes;
}

bool writeAtomic(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, QStringLiteral("Failed to write %1: %2").arg(path, file.errorString()));
    return true;
}

QString parseVersionText(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes).trimmed();
    return parseCityDataVersion(text, nullptr) ? text : QString();
}

QByteArray versionBytes(const QString& version)
{
    return version.toUtf8() + '\n';
}

bool readManifestFile(const QString& path, QByteArray* raw, CityDataManifest* manifest, QString* error)
{
    const QByteArray bytes = readFile(path, error);
    if (bytes.isEmpty() || !CityDataManifest::fromJson(bytes, manifest, error))
        return false;
    if (raw)
        *raw = bytes;
    return true;
}

bool manifestsEquivalent(const CityDataManifest& a, const CityDataManifest& b)
{
    if (a.dataVersion != b.dataVersion)
        return false;
    for (const QString& name : CityDataFileNames::DatabaseNames) {
        const auto ea = a.findFile(name);
        const auto eb = b.findFile(name);
        if (!ea || !eb || ea->size != eb->size || ea->sha256 != eb->sha256)
            return false;
    }
    return true;
}

bool removePath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

bool moveDirectory(const QString& source, const QString& destination, QString* error)
{
    if (existsOrLink(destination))
        return fail(error, QStringLiteral("Directory destination already exists: %1").arg(destination));
    if (!QDir().rename(source, destination))
        return fail(error, QStringLiteral("Failed to move directory %1 to %2").arg(source, destination));
    return true;
}

bool writeMetadataAtomically(const QString& folder, const CityDataManifest& manifest, QString* error)
{
    const QString manifestPath = join(folder, CityDataFileNames::ManifestJson);
    const QString versionPath = join(folder, CityDataFileNames::VersionText);
    if (!writeAtomic(manifestPath, manifest.toJson(), error))
        return false;
    if (!writeAtomic(versionPath, versionBytes(manifest.dataVersion), error))
        return false;
    CityDataManifest check;
    if (readFile(versionPath, nullptr) != versionBytes(manifest.dataVersion)
        || !readManifestFile(manifestPath, nullptr, &check, nullptr) || check.dataVersion != manifest.dataVersion)
        return fail(error, QStringLiteral("Written city data metadata failed verification"));
    return true;
}

} // namespace

CityDataManager* CityDataManager::instance()
{
    if (g_installed)
        return g_installed;
    static CityDataManager manager;
    return &manager;
}

void CityDataManager::setInstance(CityDataManager* manager)
{
    g_installed = manager;
}

CityDataManager::CityDataManager(const QString& dataRoot, const QString& builtInRoot)
{
    // Beside the application's own data root, in the folder they share.
    m_dataRoot = QDir::cleanPath(dataRoot.isEmpty() ? DataPaths::sharedRoot() + QStringLiteral("Tikora/citydata") : dataRoot);
    m_builtInRoot = QDir::cleanPath(builtInRoot.isEmpty()
                                        ? QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/citydata")
                                        : builtInRoot);
}

CityDataManager::~CityDataManager()
{
    QFuture<bool> pending;
    {
        QMutexLocker lock(&m_readinessMutex);
        pending = m_readinessFuture;
        m_readinessFuture = QFuture<bool>();
    }
    if (pending.isStarted() || pending.isRunning())
        pending.waitForFinished();
}

QString CityDataManager::parentPath() const
{
    return QFileInfo(m_dataRoot).absolutePath();
}

QString CityDataManager::newStagingPath() const
{
    return QDir::cleanPath(join(parentPath(), kStagingPrefix + newUuid()));
}

QString CityDataManager::currentVersion(QString* error) const
{
    QMutexLocker lock(&m_stateMutex);
    const QFileInfo root(m_dataRoot);
    if (!root.isDir() || root.isSymLink()) {
        fail(error, QStringLiteral("City data root is missing, not a directory, or symbolic: %1").arg(m_dataRoot));
        return {};
    }
    const QString manifestPath = join(m_dataRoot, CityDataFileNames::ManifestJson);
    const QString versionPath = join(m_dataRoot, CityDataFileNames::VersionText);
    CityDataManifest manifest;
    if (isRegularFile(manifestPath) && readManifestFile(manifestPath, nullptr, &manifest, nullptr)) {
        const QByteArray expected = versionBytes(manifest.dataVersion);
        if (QFileInfo(versionPath).isSymLink()) {
            fail(error, QStringLiteral("City data version.txt is not a regular file: %1").arg(versionPath));
            return {};
        }
        if (!(isRegularFile(versionPath) && readFile(versionPath, nullptr) == expected)) {
            if (!writeAtomic(versionPath, expected, error))
                return {};
        }
        succeed(error);
        return manifest.dataVersion;
    }
    if (!isRegularFile(versionPath)) {
        fail(error, QStringLiteral("No valid city data version metadata in %1").arg(m_dataRoot));
        return {};
    }
    const QString version = parseVersionText(readFile(versionPath, nullptr));
    if (version.isEmpty()) {
        fail(error, QStringLiteral("No valid city data version metadata in %1").arg(m_dataRoot));
        return {};
    }
    qCWarning(lcCityData, "City data metadata compatibility mode: using version.txt at %s", local(versionPath).constData());
    succeed(error);
    return version;
}

void CityDataManager::registerPrepared(const QString& stagingPath)
{
    QMutexLocker lock(&m_stateMutex);
    m_prepared.insert(QDir::cleanPath(stagingPath));
}

void CityDataManager::unregisterPrepared(const QString& stagingPath)
{
    QMutexLocker lock(&m_stateMutex);
    m_prepared.remove(QDir::cleanPath(stagingPath));
}

bool CityDataManager::preserveValidActive(QString* error, const QString& reason) const
{
    if (CityDataValidator::validateDirectory(m_dataRoot, nullptr, CityDataValidationMode::Full, nullptr)) {
        qCWarning(lcCityData, "City data update skipped; current AppData remains usable at %s: %s",
                  local(m_dataRoot).constData(), local(reason).constData());
        return succeed(error);
    }
    return fail(error, reason);
}

bool CityDataManager::isExactStagingPath(const QString& path) const
{
    const QFileInfo info(path);
    return !path.isEmpty() && isExactStagingName(info.fileName()) && info.isDir() && !info.isSymLink()
        && info.absolutePath() == parentPath();
}

bool CityDataManager::validateReadyStaging(const QString& staging, QString* version, QString* error) const
{
    const QString manifestPath = join(staging, CityDataFileNames::ManifestJson);
    const QString versionPath = join(staging, CityDataFileNames::VersionText);
    const QString markerPath = join(staging, kReadyMarker);
    for (const QString& path : {manifestPath, versionPath, markerPath}) {
        if (!isRegularFile(path))
            return fail(error, QStringLiteral("Prepared city data metadata is not a regular file: %1").arg(path));
    }
    CityDataManifest manifest;
    if (!readManifestFile(manifestPath, nullptr, &manifest, error))
        return false;
    const QByteArray expected = versionBytes(manifest.dataVersion);
    if (readFile(versionPath, nullptr) != expected || readFile(markerPath, nullptr) != expected)
        return fail(error, QStringLiteral("Prepared city data versions do not match"));
    if (!CityDataValidator::validateDirectory(staging, &manifest, CityDataValidationMode::Full, error))
        return false;
    if (version)
        *version = manifest.dataVersion;
    return true;
}

bool CityDataManager::validateInstalledPackage(const QString& folder, QString* error) const
{
    CityDataManifest manifest;
    if (!readManifestFile(join(folder, CityDataFileNames::ManifestJson), nullptr, &manifest, error))
        return false;
    if (readFile(join(folder, CityDataFileNames::VersionText), nullptr) != versionBytes(manifest.dataVersion))
        return fail(error, QStringLiteral("Installed city data metadata versions do not match"));
    return CityDataValidator::validateDirectory(folder, &manifest, CityDataValidationMode::Full, error);
}

bool CityDataManager::validateRecoverableDirectory(const QString& folder, QString* error) const
{
    const QString manifestPath = join(folder, CityDataFileNames::ManifestJson);
    const QString versionPath = join(folder, CityDataFileNames::VersionText);
    if (QFileInfo(versionPath).isSymLink())
        return fail(error, QStringLiteral("City data version.txt is not a regular file: %1").arg(versionPath));
    CityDataManifest manifest;
    const bool hasManifest = isRegularFile(manifestPath) && readManifestFile(manifestPath, nullptr, &manifest, nullptr);
    if (!CityDataValidator::validateDirectory(folder, hasManifest ? &manifest : nullptr, CityDataValidationMode::Full,
                                              error))
        return false;
    if (hasManifest) {
        const QByteArray expected = versionBytes(manifest.dataVersion);
        if (isRegularFile(versionPath) && readFile(versionPath, nullptr) == expected)
            return succeed(error);
        if (!writeAtomic(versionPath, expected, error))
            return false;
        if (isRegularFile(versionPath) && readFile(versionPath, nullptr) == expected)
            return succeed(error);
        return fail(error, QStringLiteral("Repaired city data version.txt is invalid: %1").arg(versionPath));
    }
    if (!isRegularFile(versionPath))
        return fail(error, QStringLiteral("City data version.txt is not a regular file: %1").arg(versionPath));
    QString readError;
    const QByteArray bytes = readFile(versionPath, &readError);
    if (!parseVersionText(bytes).isEmpty())
        return succeed(error);
    return fail(error, readError.isEmpty() ? QStringLiteral("City data version.txt is invalid: %1").arg(versionPath)
                                           : readError);
}

bool CityDataManager::prepareRemotePackage(const QString& archivePath, const QString& version,
                                           const QByteArray& expectedSha256, PreparedInstall* prepared,
                                           QString* error)
{
    if (!prepared)
        return fail(error, QStringLiteral("Prepared city data output is null"));
    *prepared = PreparedInstall();
    if (!parseCityDataVersion(version, error))
        return false;
    const QFileInfo archive(archivePath);
    if (!archive.isFile() || archive.isSymLink() || archive.size() < 1)
        return fail(error, QStringLiteral("Remote city data package is not a non-empty regular file"));
    if (expectedSha256.isEmpty()) {
        qCWarning(lcCityData, "Remote city data package has no outer SHA-256; using compatibility mode");
    } else {
        // The whole text: "$" alone would let a final line feed through.
        static const QRegularExpression hashPattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
        if (!hashPattern.match(QString::fromLatin1(expectedSha256)).hasMatch())
            return fail(error, QStringLiteral("Remote city data package SHA-256 format is invalid"));
        const QByteArray digest = sha256ForFile(archivePath, error);
        if (digest.isEmpty())
            return false;
        if (digest != expectedSha256)
            return fail(error, QStringLiteral("Remote city data package SHA-256 does not match"));
    }
    if (!QDir().mkpath(parentPath()))
        return fail(error, QStringLiteral("Failed to create city data parent: %1").arg(parentPath()));

    const QString staging = newStagingPath();
    registerPrepared(staging);
    PreparedInstall install{staging, version};
    auto cleanUp = [&](const QString& reason) {
        QString d;
        if (!discardPrepared(&install, &d)) {
            qCWarning(lcCityData, "Remote city data candidate cleanup failed for %s: %s", local(staging).constData(),
                      local(d).constData());
            unregisterPrepared(staging);
        }
        return fail(error, reason);
    };

    QString e;
    CityDataArchiveContents contents;
    if (!CityDataArchive::extractChecked(archivePath, staging, &contents, &e)) {
        QString d;
        if (!discardPrepared(&install, &d))
            unregisterPrepared(staging);
        return fail(error, e);
    }
    CityDataManifest manifest;
    if (contents.hasManifest) {
        if (!readManifestFile(join(staging, CityDataFileNames::ManifestJson), nullptr, &manifest, &e))
            return cleanUp(e);
        if (readFile(join(staging, CityDataFileNames::VersionText), nullptr) != versionBytes(version)
            || manifest.dataVersion != version)
            return cleanUp(QStringLiteral("Remote version, citydata.json, and version.txt do not match"));
        if (!CityDataValidator::validateDirectory(staging, &manifest, CityDataValidationMode::Full, &e))
            return cleanUp(e);
    } else {
        if (!CityDataValidator::validateDirectory(staging, nullptr, CityDataValidationMode::Full, &e)
            || !CityDataManifest::fromDirectory(staging, version, &manifest, &e)
            || !writeMetadataAtomically(staging, manifest, &e))
            return cleanUp(e);
    }
    if (!CityDataValidator::validateDirectory(staging, &manifest, CityDataValidationMode::Basic, &e))
        return cleanUp(e);
    if (!writeAtomic(join(staging, kReadyMarker), versionBytes(version), &e))
        return cleanUp(e);
    QString stagedVersion;
    e.clear();
    if (!validateReadyStaging(staging, &stagedVersion, &e) || stagedVersion != version)
        return cleanUp(e.isEmpty() ? QStringLiteral("Remote staging verification failed") : e);
    *prepared = install;
    return succeed(error);
}

bool CityDataManager::discardPrepared(PreparedInstall* prepared, QString* error)
{
    if (!prepared)
        return fail(error, QStringLiteral("Prepared city data input is null"));
    const QString path = QDir::cleanPath(prepared->stagingPath);
    {
        QMutexLocker lock(&m_stateMutex);
        if (!m_prepared.contains(path))
            return fail(error, QStringLiteral("City data staging was not prepared by this manager"));
        if (m_discarding.contains(path))
            return fail(error, QStringLiteral("City data staging discard is already in progress"));
        if (m_activationInProgress && m_activatedStagingPath == path)
            return fail(error, QStringLiteral("City data staging activation is in progress"));
        m_discarding.insert(path);
    }
    if (!isExactStagingPath(path)) {
        QMutexLocker lock(&m_stateMutex);
        m_discarding.remove(path);
        return fail(error, QStringLiteral("Prepared city data staging path is invalid"));
    }
    if (!removePath(path)) {
        QMutexLocker lock(&m_stateMutex);
        m_discarding.remove(path);
        return fail(error, QStringLiteral("Failed to remove prepared city data staging: %1").arg(path));
    }
    {
        QMutexLocker lock(&m_stateMutex);
        m_discarding.remove(path);
        m_prepared.remove(path);
    }
    *prepared = PreparedInstall();
    return succeed(error);
}

bool CityDataManager::activatePrepared(const PreparedInstall& prepared, QString* error)
{
    QMutexLocker lock(&m_stateMutex);
    const QString path = QDir::cleanPath(prepared.stagingPath);
    if (m_activationInProgress)
        return fail(error, QStringLiteral("City data activation is already in progress"));
    if (m_discarding.contains(path))
        return fail(error, QStringLiteral("Prepared city data staging discard is in progress"));
    if (!m_prepared.contains(path))
        return fail(error, QStringLiteral("City data staging was not prepared by this manager"));
    if (!isExactStagingPath(path))
        return fail(error, QStringLiteral("Prepared city data staging path is invalid"));
    if (existsOrLink(backupPath()))
        return fail(error, QStringLiteral("City data backup already exists: %1").arg(backupPath()));
    QString stagedVersion;
    QString e;
    if (!validateReadyStaging(path, &stagedVersion, &e))
        return fail(error, e.isEmpty() ? QStringLiteral("Prepared city data validation failed") : e);
    if (stagedVersion != prepared.version)
        return fail(error, QStringLiteral("Prepared city data versions do not match"));
    if (existsOrLink(m_dataRoot) && !moveDirectory(m_dataRoot, backupPath(), error))
        return false;
    if (!moveDirectory(path, m_dataRoot, &e)) {
        if (existsOrLink(backupPath())) {
            QString restore;
            if (!moveDirectory(backupPath(), m_dataRoot, &restore))
                return fail(error, QStringLiteral("Staging activation failed: %1; backup restore failed: %2").arg(e, restore));
        }
        return fail(error, e);
    }
    m_prepared.remove(path);
    m_activatedStagingPath = path;
    m_activationInProgress = true;
    const QString marker = join(m_dataRoot, kReadyMarker);
    if (!removePath(marker))
        qCWarning(lcCityData, "City data activation marker cleanup failed for %s; recovery will retry",
                  local(marker).constData());
    return succeed(error);
}

bool CityDataManager::commitActivated(const PreparedInstall& prepared, QString* error)
{
    QMutexLocker lock(&m_stateMutex);
    if (!m_activationInProgress)
        return fail(error, QStringLiteral("No city data activation is in progress"));
    // Another installer's activation (a readiness run beside an update) is not ours to end.
    if (m_activatedStagingPath != QDir::cleanPath(prepared.stagingPath))
        return fail(error, QStringLiteral("City data activation belongs to another installation"));
    QString e;
    if (!validateInstalledPackage(m_dataRoot, &e))
        return fail(error, QStringLiteral("Activated city data failed full validation: %1").arg(e));
    if (!removePath(backupPath()))
        qCWarning(lcCityData, "City data commit cleanup failed for backup %s; active data remains usable",
                  local(backupPath()).constData());
    const QString marker = join(m_dataRoot, kReadyMarker);
    if (!removePath(marker))
        qCWarning(lcCityData, "City data commit cleanup failed for marker %s; marker retained for recovery",
                  local(marker).constData());
    m_activatedStagingPath.clear();
    m_activationInProgress = false;
    return succeed(error);
}

bool CityDataManager::rollbackActivated(const PreparedInstall& prepared, QString* error)
{
    QMutexLocker lock(&m_stateMutex);
    if (!m_activationInProgress)
        return fail(error, QStringLiteral("No city data activation is in progress"));
    if (m_activatedStagingPath != QDir::cleanPath(prepared.stagingPath))
        return fail(error, QStringLiteral("City data activation belongs to another installation"));
    const QString failed = m_dataRoot + QStringLiteral(".failed.") + newUuid();
    auto finished = [&]() {
        if (!removePath(failed))
            qCWarning(lcCityData, "City data rollback cleanup failed for %s", local(failed).constData());
        m_activatedStagingPath.clear();
        m_activationInProgress = false;
        return succeed(error);
    };
    if (existsOrLink(backupPath())) {
        QString e;
        if (!validateRecoverableDirectory(backupPath(), &e))
            return fail(error, QStringLiteral("City data backup is not recoverable: %1").arg(e));
        if (existsOrLink(m_dataRoot) && !moveDirectory(m_dataRoot, failed, error))
            return false;
        QString moveError;
        if (moveDirectory(backupPath(), m_dataRoot, &moveError))
            return finished();
        QString active = QStringLiteral("ok");
        if (existsOrLink(failed)) {
            QString back;
            if (!moveDirectory(failed, m_dataRoot, &back))
                active = back;
        }
        return fail(error, QStringLiteral("Backup restore failed: %1; active restore: %2").arg(moveError, active));
    }
    if (existsOrLink(m_dataRoot) && !moveDirectory(m_dataRoot, failed, error))
        return false;
    return finished();
}

bool CityDataManager::recover(QString* error)
{
    return recoverImpl(true, error);
}

bool CityDataManager::recoverImpl(bool strict, QString* error)
{
    QMutexLocker lock(&m_stateMutex);
    if (m_activationInProgress)
        return fail(error, QStringLiteral("City data activation is in progress"));
    const QString parent = parentPath();
    const QString backup = backupPath();
    if (QFileInfo(m_dataRoot).isSymLink() && !removePath(m_dataRoot))
        return fail(error, QStringLiteral("Failed to remove symbolic city data active root"));
    if (QFileInfo(backup).isSymLink() && !removePath(backup))
        return fail(error, QStringLiteral("Failed to remove symbolic city data backup root"));

    bool activeUsable = validateRecoverableDirectory(m_dataRoot, nullptr);
    const bool backupUsable = validateRecoverableDirectory(backup, nullptr);
    if (!activeUsable && backupUsable) {
        if (!removePath(m_dataRoot))
            return fail(error, QStringLiteral("Failed to remove invalid city data active root: %1").arg(m_dataRoot));
        QString e;
        if (!moveDirectory(backup, m_dataRoot, &e))
            return fail(error, QStringLiteral("Failed to move city data backup %1 to active root %2: %3").arg(backup, m_dataRoot, e));
        activeUsable = true;
    } else if (activeUsable && existsOrLink(backup)) {
        if (!removePath(backup))
            qCWarning(lcCityData, "City data recovery cleanup failed for backup %s; active data remains usable",
                      local(backup).constData());
    }

    const QString marker = join(m_dataRoot, kReadyMarker);
    if (!activeUsable) {
        QString chosen;
        QString chosenVersion;
        const QStringList names = QDir(parent).entryList({kStagingPrefix + QLatin1Char('*')},
                                                         QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QString& name : names) {
            const QString path = QDir::cleanPath(join(parent, name));
            QString version;
            if (m_prepared.contains(path) || !isExactStagingPath(path) || !validateReadyStaging(path, &version, nullptr))
                continue;
            bool ok = false;
            if (chosen.isEmpty() || (compareCityDataVersions(version, chosenVersion, &ok) > 0 && ok)) {
                chosen = path;
                chosenVersion = version;
            }
        }
        if (!chosen.isEmpty()) {
            if (!removePath(m_dataRoot))
                return fail(error, QStringLiteral("Failed to remove invalid city data active root: %1").arg(m_dataRoot));
            if (!moveDirectory(chosen, m_dataRoot, error))
                return false;
            if (!removePath(marker))
                qCWarning(lcCityData, "City data recovery cleanup failed for marker %s; active data remains usable",
                          local(marker).constData());
            activeUsable = true;
        }
    }
    if (!backupUsable && existsOrLink(backup) && !removePath(backup)) {
        if (!activeUsable)
            return fail(error, QStringLiteral("Failed to remove invalid city data backup: %1").arg(backup));
        qCWarning(lcCityData, "City data recovery cleanup failed for invalid backup %s; active data remains usable",
                  local(backup).constData());
    }
    if (activeUsable && existsOrLink(marker) && !removePath(marker))
        qCWarning(lcCityData, "City data recovery cleanup failed for marker %s; active data remains usable",
                  local(marker).constData());

    QStringList failures;
    const QString rootName = QFileInfo(m_dataRoot).fileName();
    struct Pass { QString pattern; QString label; QString kind; };
    const QString unpacking = QStringLiteral("unpack");
    const QList<Pass> passes{
        {kStagingPrefix + QLatin1Char('*'), QStringLiteral("staging directory"), QString()},
        {rootName + QStringLiteral(".rollback.*"), QStringLiteral("rollback directory"), QStringLiteral("rollback")},
        {rootName + QStringLiteral(".failed.*"), QStringLiteral("failed directory"), QStringLiteral("failed")},
        // A process that ended while it extracted a package leaves the archive extractor's hidden
        // folder instead of the staging folder it was filling: an orphan on the same terms.
        {QLatin1Char('.') + kStagingPrefix + QLatin1Char('*'), QStringLiteral("staging unpack directory"), unpacking},
    };
    for (const Pass& pass : passes) {
        const QDir::Filters hidden = pass.kind == unpacking ? QDir::Hidden : QDir::Filters();
        const QStringList names = QDir(parent).entryList({pass.pattern},
                                                         QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | hidden,
                                                         QDir::Unsorted);
        for (const QString& name : names) {
            const QString path = QDir::cleanPath(join(parent, name));
            bool orphan = false;
            if (pass.kind.isEmpty()) {
                orphan = isExactStagingPath(path) && !m_prepared.contains(path);
            } else if (pass.kind == unpacking) {
                const QString staging = ArchiveExtractor::stagingFolderTarget(path);
                const QFileInfo info(path);
                orphan = !staging.isEmpty() && isExactStagingName(QFileInfo(staging).fileName())
                    && !m_prepared.contains(staging) && info.isDir() && !info.isSymLink();
            } else {
                const QString prefix = rootName + QLatin1Char('.') + pass.kind + QLatin1Char('.');
                const QFileInfo info(path);
                const QUuid uuid = QUuid::fromString(name.mid(prefix.size()));
                orphan = name.startsWith(prefix) && !uuid.isNull() && info.isDir() && !info.isSymLink()
                    && info.absolutePath() == parent && name == prefix + uuid.toString(QUuid::WithoutBraces).toLower();
            }
            if (!orphan || removePath(path))
                continue;
            failures.append(QStringLiteral("Failed to remove orphan city data %1: %2").arg(pass.label, path));
            if (activeUsable)
                qCWarning(lcCityData, "City data recovery cleanup failed for %s %s; active data remains usable",
                          local(pass.label).constData(), local(path).constData());
            else
                qCWarning(lcCityData, "City data recovery cleanup failed for %s %s; no active data is available",
                          local(pass.label).constData(), local(path).constData());
        }
    }
    if (activeUsable)
        return succeed(error);
    if (failures.isEmpty()) {
        if (strict)
            return fail(error, QStringLiteral("No usable city data source was found during recovery"));
        return succeed(error);
    }
    const QString joined = failures.join(QStringLiteral("; "));
    if (strict)
        return fail(error, QStringLiteral("No usable city data source was found during recovery; orphan cleanup failures: %1").arg(joined));
    qCWarning(lcCityData, "City data recovery found no active data; continuing with installation despite orphan cleanup failures: %s",
              local(joined).constData());
    return succeed(error);
}

bool CityDataManager::cleanUpPrepared(const PreparedInstall& install, const char* stage, QString* error,
                                      const QString& reason, bool activeValid)
{
    PreparedInstall copy = install;
    QString d;
    if (!discardPrepared(&copy, &d)) {
        qCWarning(lcCityData, "City data stage %s cleanup failed for %s: %s", stage, local(install.stagingPath).constData(),
                  local(d).constData());
        unregisterPrepared(install.stagingPath);
    }
    return activeValid ? preserveValidActive(error, reason) : fail(error, reason);
}

bool CityDataManager::ensureReady(QString* error)
{
    QMutexLocker install(&m_installMutex);
    const QString archive = join(m_builtInRoot, QStringLiteral("citydata.zip"));
    const QByteArray archiveName = local(archive);
    QString e;
    if (!recoverImpl(false, &e)) {
        qCWarning(lcCityData, "City data stage recover failed for %s: %s", local(m_dataRoot).constData(),
                  local(e).constData());
        return fail(error, e);
    }
    const QString manifestPath = join(m_dataRoot, CityDataFileNames::ManifestJson);
    const QString versionPath = join(m_dataRoot, CityDataFileNames::VersionText);
    const bool p = existsOrLink(manifestPath);
    CityDataManifest active;
    const bool m = isRegularFile(manifestPath) && readManifestFile(manifestPath, nullptr, &active, nullptr);
    const bool v = QFileInfo::exists(versionPath);
    const bool valid = CityDataValidator::validateDirectory(m_dataRoot, m ? &active : nullptr,
                                                            CityDataValidationMode::Full, nullptr);
    const QString activeVersion = currentVersion(nullptr);
    const bool versionLink = QFileInfo(versionPath).isSymLink();
    auto keepOrFail = [&](const QString& reason) { return valid ? preserveValidActive(error, reason) : fail(error, reason); };

    if (valid && versionLink)
        return fail(error, QStringLiteral("City data version.txt is not a regular file: %1")
                               .arg(QFileInfo(versionPath).absoluteFilePath()));
    if (!p && !v && valid)
        return succeed(error);
    if (valid && p && !m && activeVersion.isEmpty())
        return keepOrFail(QStringLiteral("Active city data manifest is invalid"));

    CityDataManifest builtIn;
    e.clear();
    if (!readManifestFile(join(m_builtInRoot, CityDataFileNames::ManifestJson), nullptr, &builtIn, &e)) {
        qCWarning(lcCityData, "City data stage built-in-metadata failed for %s: %s", archiveName.constData(),
                  local(e).constData());
        return keepOrFail(e);
    }
    const QString builtInVersion = parseVersionText(readFile(join(m_builtInRoot, CityDataFileNames::VersionText), nullptr));
    if (builtInVersion.isEmpty() || builtInVersion != builtIn.dataVersion) {
        qCWarning(lcCityData, "City data stage built-in-version failed for %s: metadata versions differ",
                  archiveName.constData());
        return keepOrFail(QStringLiteral("Built-in city data metadata versions do not match"));
    }
    if (valid) {
        bool ok = false;
        if (compareCityDataVersions(activeVersion, builtInVersion, &ok) >= 0 && ok)
            return succeed(error);
    }
    const QString parent = parentPath();
    if (!QDir().mkpath(parent)) {
        e = QStringLiteral("Failed to create city data parent: %1").arg(parent);
        qCWarning(lcCityData, "City data stage create-parent failed for %s: %s", archiveName.constData(), local(e).constData());
        return keepOrFail(e);
    }
    const QString staging = newStagingPath();
    registerPrepared(staging);
    PreparedInstall prepared{staging, builtInVersion};

    CityDataArchiveContents contents;
    e.clear();
    if (!CityDataArchive::extractChecked(archive, staging, &contents, &e) || !contents.hasManifest) {
        if (e.isEmpty())
            e = QStringLiteral("Built-in city data archive is not a five-file package");
        qCWarning(lcCityData, "City data stage extract failed for %s: %s", archiveName.constData(), local(e).constData());
        return cleanUpPrepared(prepared, "extract", error, e, valid);
    }
    e.clear();
    const QByteArray stagedManifestBytes = readFile(join(staging, CityDataFileNames::ManifestJson), &e);
    const QByteArray stagedVersionBytes = readFile(join(staging, CityDataFileNames::VersionText), &e);
    CityDataManifest staged;
    const QString stagedVersion = parseVersionText(stagedVersionBytes);
    if (!CityDataManifest::fromJson(stagedManifestBytes, &staged, &e) || !manifestsEquivalent(builtIn, staged)
        || stagedVersion != builtInVersion || stagedVersion != staged.dataVersion
        || !CityDataValidator::validateDirectory(staging, &staged, CityDataValidationMode::Basic, &e)) {
        if (e.isEmpty())
            e = QStringLiteral("Built-in ZIP metadata differs from external metadata");
        qCWarning(lcCityData, "City data stage candidate-validation failed for %s: %s", archiveName.constData(),
                  local(e).constData());
        return cleanUpPrepared(prepared, "candidate", error, e, valid);
    }
    if (!writeAtomic(join(staging, kReadyMarker), versionBytes(staged.dataVersion), &e)) {
        qCWarning(lcCityData, "City data stage ready-marker failed for %s: %s", archiveName.constData(), local(e).constData());
        return cleanUpPrepared(prepared, "marker", error, e, valid);
    }
    prepared.version = staged.dataVersion;
    QString a;
    if (!activatePrepared(prepared, &a)) {
        PreparedInstall copy = prepared;
        QString d;
        if (!discardPrepared(&copy, &d)) {
            qCWarning(lcCityData, "City data stage activation cleanup failed for %s: %s", local(staging).constData(),
                      local(d).constData());
            unregisterPrepared(staging);
        }
        qCWarning(lcCityData, "City data stage activate failed for %s: %s", archiveName.constData(), local(a).constData());
        return keepOrFail(a);
    }
    e.clear();
    if (!CityDataValidator::validateDirectory(m_dataRoot, &staged, CityDataValidationMode::Basic, &e)) {
        QString r;
        const bool rolledBack = rollbackActivated(prepared, &r);
        const QString message = QStringLiteral("Activated city data failed validation: %1; rollback: %2")
                                    .arg(e, rolledBack ? QStringLiteral("ok") : r);
        qCWarning(lcCityData, "City data stage post-activate-validation failed for %s: %s", archiveName.constData(),
                  local(message).constData());
        return fail(error, message);
    }
    QString c;
    if (commitActivated(prepared, &c))
        return succeed(error);
    QString r;
    const bool rolledBack = rollbackActivated(prepared, &r);
    const QString message = QStringLiteral("%1; rollback: %2").arg(c, rolledBack ? QStringLiteral("ok") : r);
    qCWarning(lcCityData, "City data stage commit failed for %s: %s", archiveName.constData(), local(message).constData());
    return fail(error, message);
}

QFuture<bool> CityDataManager::ensureReadyAsync()
{
    QMutexLocker lock(&m_readinessMutex);
    if (m_readinessStarted && !m_readinessFuture.isFinished())
        return m_readinessFuture;
    if (m_readinessStarted && m_readinessFuture.isFinished() && m_readinessFuture.result())
        return m_readinessFuture;
    m_readinessStarted = true;
    m_readinessFuture = QtConcurrent::run(QThreadPool::globalInstance(), [this] {
        QString error;
        return ensureReady(&error);
    });
    return m_readinessFuture;
}

bool CityDataManager::dataDirectoryForOpen(QString* directory, QString* error)
{
    if (!directory)
        return fail(error, QStringLiteral("City data directory output is null"));
    directory->clear();
    {
        QMutexLocker lock(&m_stateMutex);
        if (m_activationInProgress) {
            if (!validateInstalledPackage(m_dataRoot, error))
                return false;
            *directory = m_dataRoot;
            return succeed(error);
        }
    }
    if (!ensureReady(error))
        return false;
    QMutexLocker lock(&m_stateMutex);
    if (m_activationInProgress && !validateInstalledPackage(m_dataRoot, error))
        return false;
    *directory = m_dataRoot;
    return succeed(error);
}
