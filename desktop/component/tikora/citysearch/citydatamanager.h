#pragma once

#include <QFuture>
#include <QMutex>
#include <QSet>
#include <QString>

// The one owner of the desk clock module's installed city database folder. It installs the
// package shipped in the bundle, replaces the folder in a staged, reversible way (prepare,
// activate, commit or roll back), and brings the folders back to one usable data root after an
// interrupted installation. Folder swaps are renames within one parent, never copies.
class CityDataManager
{
public:
    // One prepared staging folder, held by whoever prepared it until it is activated or discarded.
    struct PreparedInstall
    {
        QString stagingPath;
        QString version;
    };

    static CityDataManager* instance();
    // Replaces the process-wide instance (nullptr returns to the built-in one).
    static void setInstance(CityDataManager* manager);

    // Empty paths select the default locations: "../Tavelo/Tikora/citydata" beside the
    // application-data folder, and "../Resources/citydata" beside the executable.
    explicit CityDataManager(const QString& dataRoot = QString(), const QString& builtInRoot = QString());
    ~CityDataManager();
    CityDataManager(const CityDataManager&) = delete;
    CityDataManager& operator=(const CityDataManager&) = delete;

    QString dataDirectory() const { return m_dataRoot; }
    QString builtInDirectory() const { return m_builtInRoot; }
    // The data version of the data root; repairs a missing or stale "version.txt" from the manifest.
    QString currentVersion(QString* error = nullptr) const;

    // Makes a valid data root available: recovery, then the bundle's package when there is no
    // usable data or the bundle is newer.
    bool ensureReady(QString* error = nullptr);
    // One shared background run of ensureReady; a successful run is never repeated, a failed one
    // is retried by the next call.
    QFuture<bool> ensureReadyAsync();
    // The folder the searcher may open.
    bool dataDirectoryForOpen(QString* directory, QString* error = nullptr);

    void registerPrepared(const QString& stagingPath);
    void unregisterPrepared(const QString& stagingPath);

    bool prepareRemotePackage(const QString& archivePath, const QString& version, const QByteArray& expectedSha256,
                              PreparedInstall* prepared, QString* error = nullptr);
    // Commit and rollback act only on this caller's activation, which the record identifies.
    bool activatePrepared(const PreparedInstall& prepared, QString* error = nullptr);
    bool commitActivated(const PreparedInstall& prepared, QString* error = nullptr);
    bool rollbackActivated(const PreparedInstall& prepared, QString* error = nullptr);
    bool discardPrepared(PreparedInstall* prepared, QString* error = nullptr);

    bool recover(QString* error = nullptr);

    static const QString kReadyMarker;
    static const QString kStagingPrefix;

private:
    bool recoverImpl(bool strict, QString* error);
    bool validateInstalledPackage(const QString& folder, QString* error) const;
    bool validateRecoverableDirectory(const QString& folder, QString* error) const;
    bool validateReadyStaging(const QString& staging, QString* version, QString* error) const;
    bool isExactStagingPath(const QString& path) const;
    bool preserveValidActive(QString* error, const QString& reason) const;
    QString backupPath() const { return m_dataRoot + QStringLiteral(".backup"); }
    QString parentPath() const;
    QString newStagingPath() const;
    bool cleanUpPrepared(const PreparedInstall& install, const char* stage, QString* error, const QString& reason,
                         bool activeValid);

    QString m_dataRoot;
    QString m_builtInRoot;
    QMutex m_installMutex;
    QMutex m_readinessMutex;
    QFuture<bool> m_readinessFuture;
    bool m_readinessStarted = false;
    mutable QMutex m_stateMutex;
    QSet<QString> m_prepared;
    QSet<QString> m_discarding;
    QString m_activatedStagingPath;
    bool m_activationInProgress = false;
};
