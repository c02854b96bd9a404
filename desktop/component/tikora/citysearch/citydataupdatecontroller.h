#pragma once

#include "citydatabasepackageinfo.h"
#include "citydatamanager.h"
#include "citydataupdatetransaction.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

class CheckedDownload;
class QNetworkAccessManager;
struct DownloaderData;

// Brings the installed city database up to a newer package the cloud offers: compares versions,
// downloads the archive, has the manager prepare it on the global pool, swaps it in with the
// update transaction and deletes the archive. One update at a time; finished(true) only when
// the new data is active and committed.
class CityDataUpdateController : public QObject
{
    Q_OBJECT
public:
    // Each member replaces one outside effect; empty members select the defaults.
    struct Dependencies
    {
        std::function<void(const QUrl&, std::function<void(const DownloaderData&)>)> startDownload;
        std::function<void()> cancelDownload;
        std::function<void(std::function<void()>)> scheduleTimeout;
        std::function<bool(const QString&, const CityDatabasePackageInfo&, CityDataManager::PreparedInstall*, QString*)>
            preparePackage;
        std::function<CityDataUpdateOperations(CityDataManager::PreparedInstall*)> makeOperations;
        std::function<void(const QString&)> removePackageFile;
        ~Dependencies();
    };

    struct PreparationResult
    {
        bool ok = false;
        CityDataManager::PreparedInstall install;
        QString error;
    };

    struct UpdateResult
    {
        bool ok = false;
        QString error;
    };

    // A download that makes no progress for this long fails in the downloader itself; this
    // bounds the whole transfer of a package of some hundred MiB.
    static constexpr int kDownloadTimeoutMs = 15 * 60 * 1000;
    // The offer states no size: a package is some hundred MiB, a body past this is no package.
    static constexpr qint64 kMaxPackageBytes = qint64(512) << 20;
    // The default download's file in the module's download folder. A run killed while it
    // downloads leaves its staging file beside it ("<name>.XXXXXX"), one killed while it
    // prepares leaves the package itself: both are swept when the next controller is made.
    static constexpr const char* kPackageFileName = "citydata-package.zip";
    static QString packagePath();

    CityDataUpdateController(CityDataManager* manager, Dependencies dependencies, QObject* parent = nullptr);
    ~CityDataUpdateController() override;

    // The update is given up when receiver (if given) is destroyed before the swap starts.
    void start(const CityDatabasePackageInfo& info, QObject* receiver);

signals:
    void finished(bool updated);

private:
    void handleDownload(const CityDatabasePackageInfo& info, const DownloaderData& data, QObject* receiver,
                        bool hasReceiver, quint64 token);
    void onPrepared(QFutureWatcher<PreparationResult>* watcher, const QPointer<QObject>& receiver, bool hasReceiver);
    void cancelPendingDownload(quint64 token, bool emitFinished);
    void clearDownloadState();
    void finish(bool updated);
    void resolveDeferredPackages(const QString& keep);
    void removePackage(const QString& path);
    void removeUnownedPackage(const QString& path);
    CityDataUpdateOperations makeDefaultOperations(CityDataManager::PreparedInstall* install);

    CityDataManager* m_manager = nullptr;
    QFutureWatcher<PreparationResult>* m_preparationWatcher = nullptr;
    QFutureWatcher<UpdateResult>* m_updateWatcher = nullptr;
    CheckedDownload* m_download = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QString m_preparingPackagePath;
    QString m_currentPackagePath;
    QTimer m_timeoutTimer;
    QMetaObject::Connection m_receiverConnection;
    QSet<QString> m_deferredPackages;
    Dependencies m_dependencies;
    bool m_running = false;
    bool m_downloadHandled = false;
    bool m_downloadPending = false;
    quint64 m_generation = 0;
};
