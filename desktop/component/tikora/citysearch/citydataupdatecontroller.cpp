/*
 * Runs a city data update as a chain of stages: start() checks the offer and launches the
 * download, handleDownload() takes the file and queues its preparation, and onPrepared() runs the
 * update transaction and ends in finish(). Each run has a generation token, by which a callback
 * from an earlier or cancelled run is recognised. The state is plain members without locks, so the
 * worker lambdas capture copies and never the controller. Timeout and receiver loss cancel only
 * while the download is pending; later stages run to their end, and the destructor waits for them.
 */
#include "citydataupdatecontroller.h"

#include "citysearcher.h"
#include "filedownloader.h"

#include <checkeddownload.h>
#include <pathcontainment.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

Q_LOGGING_CATEGORY(lcCityUpdate, "tavelo.tikora.cityupdate")

namespace {

void removeDownloadedPackage(const QString& path)
{
    if (path.isEmpty())
        return;
    // Quiet when the file is already gone. exists() follows links and is false for a dangling one,
    // so the link itself is tested separately.
    if (QFile::remove(path) || !(QFileInfo::exists(path) || QFileInfo(path).isSymLink()))
        return;
    qCWarning(lcCityUpdate) << "[Tikora] Failed to remove downloaded city data package";
}

// What killed runs of the default download leave in the download folder, and nothing else: the
// package and its staging files under our own name, and the temporary archives of the earlier
// downloader ("qt_dl_*.zip") once a day old, so that a picture import running now keeps its own.
// Only regular files really inside the folder are removed; a link is never followed out of it.
void sweepDownloadFolder(const QString& folder)
{
    const QString name = QString::fromLatin1(CityDataUpdateController::kPackageFileName);
    // Six question marks match exactly six characters, so "citydata-package.zip.a1B2c3" is listed
    // and "citydata-package.zip.bak" is not.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {name, name + QStringLiteral(".??????"), QStringLiteral("qt_dl_*.zip")},
        QDir::Files | QDir::Hidden | QDir::System);
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    int removed = 0;
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !PathContainment::isPathInside(entry.absoluteFilePath(), folder))
            continue;
        // The age limit covers only the "qt_dl_" archives: one written 23 hours ago stays, one
        // from 25 hours ago goes. The package and its staging files go at any age.
        if (entry.fileName().startsWith(QLatin1String("qt_dl_")) && entry.lastModified() > dayAgo)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
        else
            qCWarning(lcCityUpdate) << "[Tikora] Failed to remove a partial city data download";
    }
    if (removed > 0)
        qCInfo(lcCityUpdate) << "[Tikora] Removed" << removed << "partial city data downloads";
}

} // namespace

// The name is fixed, so successive runs download to the same path. A late result of an old run can
// therefore name the file a new run is using, which is why removeUnownedPackage() exists.
QString CityDataUpdateController::packagePath()
{
    return QDir(FileDownloader::defaultDownloadDir()).filePath(QString::fromLatin1(kPackageFileName));
}

CityDataUpdateController::Dependencies::~Dependencies()
{
    // Members go last first, as the record lists them.
    removePackageFile = nullptr;
    makeOperations = nullptr;
    preparePackage = nullptr;
    scheduleTimeout = nullptr;
    cancelDownload = nullptr;
    startDownload = nullptr;
}

CityDataUpdateController::CityDataUpdateController(CityDataManager* manager, Dependencies dependencies,
                                                   QObject* parent)
    : QObject(parent)
    , m_manager(manager)
    , m_dependencies(std::move(dependencies))
{
    m_timeoutTimer.setSingleShot(true);
    // Only the default download writes to this folder; with an injected startDownload nothing is
    // swept.
    if (!m_dependencies.startDownload)
        sweepDownloadFolder(FileDownloader::defaultDownloadDir());
}

// Emits no finished signal. It blocks until a running preparation or swap ends, because those
// workers use the manager through a raw pointer; the manager must therefore outlive the
// controller.
CityDataUpdateController::~CityDataUpdateController()
{
    cancelPendingDownload(m_generation, false);
    clearDownloadState();
    resolveDeferredPackages(QString());
    if (m_updateWatcher) {
        m_updateWatcher->disconnect(this);
        m_updateWatcher->waitForFinished();
    }
    if (m_preparationWatcher) {
        // Disconnected before the wait so that onPrepared() cannot run on a half-destroyed
        // controller. Its cleanup is done here instead: the archive is deleted and a successfully
        // prepared install is discarded.
        m_preparationWatcher->disconnect(this);
        m_preparationWatcher->waitForFinished();
        removePackage(m_preparingPackagePath);
        m_preparingPackagePath.clear();
        PreparationResult result = m_preparationWatcher->result();
        if (result.ok && m_manager)
            m_manager->discardPrepared(&result.install, nullptr);
    }
}

// finished can be emitted before this returns, for a refused offer or a version that is not newer,
// so listeners have to be connected beforehand. False also covers "nothing to update".
void CityDataUpdateController::start(const CityDatabasePackageInfo& info, QObject* receiver)
{
    // Emits directly instead of calling finish(), which would stop the timer and reset the flags
    // of the update already running.
    if (m_running || !m_manager) {
        emit finished(false);
        return;
    }
    // Over plain http only the digest ties the bytes fetched to what the cloud offered; the
    // cloud's answer is refused for this already, an offer made up elsewhere is refused here.
    if (info.fileUrl.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && info.sha256.isEmpty()) {
        qCWarning(lcCityUpdate) << "[Tikora] City DB offer over http without sha256 refused for" << info.fileUrl.host();
        emit finished(false);
        return;
    }
    m_running = true;
    m_downloadHandled = false;
    m_currentPackagePath.clear();
    const quint64 token = ++m_generation;

    if (!shouldDownloadCityDataPackage(info.version, m_manager->currentVersion(nullptr))) {
        finish(false);
        return;
    }
    qCDebug(lcCityUpdate) << "[Tikora] City DB update available:" << info.version << info.fileUrl.host();

    m_downloadPending = true;
    // A null QPointer cannot tell "no receiver was given" from "the receiver has been destroyed";
    // this flag keeps the two apart until onPrepared().
    const bool hasReceiver = receiver != nullptr;
    if (receiver)
        m_receiverConnection = connect(receiver, &QObject::destroyed, this,
                                       [this, token] { cancelPendingDownload(token, true); });

    // Injected callbacks may be kept longer than the controller lives, so they reach it through a
    // guarded pointer.
    QPointer<CityDataUpdateController> self(this);
    auto onTimeout = [self, token] {
        if (self)
            self->cancelPendingDownload(token, true);
    };
    if (m_dependencies.scheduleTimeout) {
        m_dependencies.scheduleTimeout(onTimeout);
    } else {
        // The timer is reused between runs. Without this the lambdas of earlier runs, each with
        // its old token, would pile up on it.
        disconnect(&m_timeoutTimer, nullptr, this, nullptr);
        connect(&m_timeoutTimer, &QTimer::timeout, this, onTimeout);
        m_timeoutTimer.start(kDownloadTimeoutMs);
    }
    // An injected scheduleTimeout may call back at once, which cancels this run, and a finished
    // slot may even have started another. In both cases no download may begin here.
    if (token != m_generation || !m_running || !m_downloadPending)
        return;

    QPointer<QObject> weakReceiver(receiver);
    auto deliver = [self, weakReceiver, hasReceiver, info, token](const DownloaderData& data) {
        // The injected removePackageFile went with the controller, so the file is deleted
        // directly.
        if (!self) {
            removeDownloadedPackage(data.filePath);
            return;
        }
        self->handleDownload(info, data, weakReceiver.data(), hasReceiver, token);
    };
    if (m_dependencies.startDownload) {
        m_dependencies.startDownload(info.fileUrl, deliver);
        return;
    }
    // Streamed to disk under a cap, with a bounded read buffer; the archive's own digest (when
    // the offer has one) is checked by the preparation, TLS vouches for an https offer without.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    auto* download = new CheckedDownload(m_network, this);
    m_download = download;
    const QUrl url = info.fileUrl;
    connect(download, &CheckedDownload::finished, this,
            [this, download, deliver, url](bool ok, const QString& path, const QString& error) {
                if (m_download == download)
                    m_download = nullptr;
                download->deleteLater();
                deliver(DownloaderData(url, path, QByteArray(), false, ok, error));
            });
    CheckedDownload::Expected expected;
    // The cap is 512 * 1048576 = 536870912 bytes.
    expected.maxSize = kMaxPackageBytes;
    expected.httpsWithoutMd5 = true;
    expected.checkedByCaller = !info.sha256.isEmpty();
    if (!download->start(url, packagePath(), expected)) {
        // A download that cannot start is delivered as a failed one, so handleDownload() ends the
        // run as usual. deleteLater() only queues the deletion, so errorString() can still be read
        // below.
        m_download = nullptr;
        download->deleteLater();
        deliver(DownloaderData(url, QString(), QByteArray(), false, false, download->errorString()));
    }
}

void CityDataUpdateController::handleDownload(const CityDatabasePackageInfo& info, const DownloaderData& data,
                                              QObject* receiver, bool hasReceiver, quint64 token)
{
    // Catches results of cancelled or earlier runs and a second delivery within the same run.
    // Their file is deleted only if no current work may be using it.
    if (token != m_generation || !m_running || m_downloadHandled) {
        removeUnownedPackage(data.filePath);
        return;
    }
    // From here the timeout and the receiver's destruction no longer cancel anything; onPrepared()
    // checks the receiver again.
    m_downloadHandled = true;
    m_downloadPending = false;
    clearDownloadState();

    const QFileInfo file(data.filePath);
    // isFile() follows links, so a link to a regular file needs its own test. An empty file counts
    // as a failed download.
    const bool usable = data.success && !data.filePath.isEmpty() && file.isFile() && !file.isSymLink() && file.size() > 0;
    if (!usable) {
        removeDownloadedPackage(data.filePath);
        resolveDeferredPackages(QString());
        qCWarning(lcCityUpdate) << "[Tikora] City DB download failed for" << info.fileUrl.host();
        finish(false);
        return;
    }
    // Both paths are set before the deferred files are resolved. The first is cleared once
    // preparation ends; the second stays until the next run passes its checks in start(), so a
    // repeated delivery of this path deletes nothing.
    m_preparingPackagePath = data.filePath;
    m_currentPackagePath = data.filePath;
    resolveDeferredPackages(data.filePath);

    CityDataManager* manager = m_manager;
    const QString path = data.filePath;
    const auto prepare = m_dependencies.preparePackage;
    auto* watcher = new QFutureWatcher<PreparationResult>(this);
    m_preparationWatcher = watcher;
    QPointer<QObject> weakReceiver(receiver);
    connect(watcher, &QFutureWatcher<PreparationResult>::finished, this,
            [this, watcher, weakReceiver, hasReceiver] { onPrepared(watcher, weakReceiver, hasReceiver); });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [manager, path, info, prepare] {
        PreparationResult result;
        if (prepare)
            result.ok = prepare(path, info, &result.install, &result.error);
        else
            result.ok = manager->prepareRemotePackage(path, info.version, info.sha256, &result.install, &result.error);
        return result;
    }));
}

void CityDataUpdateController::onPrepared(QFutureWatcher<PreparationResult>* watcher,
                                          const QPointer<QObject>& receiver, bool hasReceiver)
{
    PreparationResult result = watcher->result();
    // The archive is removed whether preparation succeeded or not; the later steps work on the
    // prepared install alone.
    removePackage(m_preparingPackagePath);
    m_preparingPackagePath.clear();
    if (m_preparationWatcher == watcher)
        m_preparationWatcher = nullptr;
    watcher->deleteLater();

    if (!result.ok) {
        qCWarning(lcCityUpdate) << "[Tikora] City DB package preparation failed";
        finish(false);
        return;
    }
    // The receiver vanished during preparation. Nothing has been swapped yet, so discarding the
    // prepared install is enough.
    if (hasReceiver && !receiver) {
        m_manager->discardPrepared(&result.install, nullptr);
        finish(false);
        return;
    }
    // Shared because the default operations hold only a raw pointer to it, and it has to stay
    // alive until the transaction has finished, possibly on a worker thread.
    auto install = std::make_shared<CityDataManager::PreparedInstall>(result.install);
    CityDataUpdateOperations operations;
    bool background = false;
    // Injected operations run synchronously on this thread; only the default ones may go to the
    // pool, when CitySearcher allows it.
    if (m_dependencies.makeOperations) {
        operations = m_dependencies.makeOperations(install.get());
    } else {
        operations = makeDefaultOperations(install.get());
        background = CitySearcher::canRunUpdateInBackground();
    }
    // runCityDataUpdate() refuses an incomplete set but still calls discardPrepared, so filling it
    // in lets the prepared install be cleaned up even then.
    if (!operations.discardPrepared) {
        CityDataManager* manager = m_manager;
        operations.discardPrepared = [manager, install](QString* error) { return manager->discardPrepared(install.get(), error); };
    }
    if (background) {
        auto* updateWatcher = new QFutureWatcher<UpdateResult>(this);
        m_updateWatcher = updateWatcher;
        connect(updateWatcher, &QFutureWatcher<UpdateResult>::finished, this, [this, updateWatcher] {
            const UpdateResult update = updateWatcher->result();
            if (m_updateWatcher == updateWatcher)
                m_updateWatcher = nullptr;
            updateWatcher->deleteLater();
            if (!update.ok)
                qCWarning(lcCityUpdate).noquote() << "[Tikora] City DB activation failed" << update.error;
            finish(update.ok);
        });
        updateWatcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [operations, install]() mutable {
            UpdateResult update;
            update.ok = runCityDataUpdate(operations, &update.error);
            // The operations point into the install, so they are dropped before this reference to
            // it.
            operations = CityDataUpdateOperations();
            install.reset();
            return update;
        }));
        return;
    }
    UpdateResult update;
    update.ok = runCityDataUpdate(operations, &update.error);
    if (!update.ok)
        qCWarning(lcCityUpdate).noquote() << "[Tikora] City DB activation failed" << update.error;
    finish(update.ok);
}

void CityDataUpdateController::cancelPendingDownload(quint64 token, bool emitFinished)
{
    // Makes the call harmless when idle, after the download was handled, or from an older run's
    // timer or receiver.
    if (token != m_generation || !m_running || !m_downloadPending)
        return;
    m_downloadPending = false;
    // Makes the cancelled run's token stale: if it was 5, the generation becomes 6 and the next
    // run gets 7, so a late result carrying 5 matches neither.
    m_generation = token + 1;
    CheckedDownload* download = m_download;
    m_download = nullptr;
    clearDownloadState();
    resolveDeferredPackages(QString());
    if (m_dependencies.cancelDownload) {
        m_dependencies.cancelDownload();
        if (download)
            download->deleteLater();
    } else if (download) {
        // Gone with its reply; the staging file is discarded with it.
        download->disconnect(this);
        delete download;
    }
    if (emitFinished)
        finish(false);
}

// May be called repeatedly: stopping an idle timer and disconnecting an empty connection do
// nothing.
void CityDataUpdateController::clearDownloadState()
{
    m_timeoutTimer.stop();
    disconnect(m_receiverConnection);
    m_receiverConnection = QMetaObject::Connection();
}

// The flags are reset before the signal so that a slot can call start() right away. Callers must
// not touch run state afterwards, since it may belong to a new run.
void CityDataUpdateController::finish(bool updated)
{
    clearDownloadState();
    m_downloadPending = false;
    m_running = false;
    m_downloadHandled = false;
    emit finished(updated);
}

// Deletes the files set aside during a pending download, except the one that download delivered.
// An empty keep spares none, as empty paths are never stored.
void CityDataUpdateController::resolveDeferredPackages(const QString& keep)
{
    const QSet<QString> deferred = std::exchange(m_deferredPackages, {});
    for (const QString& path : deferred) {
        if (path != keep)
            removePackage(path);
    }
}

void CityDataUpdateController::removePackage(const QString& path)
{
    if (m_dependencies.removePackageFile)
        m_dependencies.removePackageFile(path);
    else
        removeDownloadedPackage(path);
}

// A file that is being prepared, or was accepted by the latest run, is left alone. While a
// download is pending the path may be its target, so the decision waits for
// resolveDeferredPackages().
void CityDataUpdateController::removeUnownedPackage(const QString& path)
{
    if (path.isEmpty() || path == m_preparingPackagePath || path == m_currentPackagePath)
        return;
    if (!m_downloadPending)
        removePackage(path);
    else
        m_deferredPackages.insert(path);
}

// The lambdas keep raw pointers to the manager and the install; the caller has to keep both alive
// for as long as the operations can be called.
CityDataUpdateOperations CityDataUpdateController::makeDefaultOperations(CityDataManager::PreparedInstall* install)
{
    CityDataManager* manager = m_manager;
    CityDataUpdateOperations ops;
    ops.closeAllForUpdate = [] { return CitySearcher::closeAllForUpdate(); };
    ops.activatePrepared = [manager, install](QString* error) { return manager->activatePrepared(*install, error); };
    ops.reopenAllAfterUpdate = [] { return CitySearcher::reopenAllAfterUpdate(); };
    ops.commitActivated = [manager, install](QString* error) { return manager->commitActivated(*install, error); };
    ops.closeAllWhileUpdateLocked = [] { return CitySearcher::closeAllWhileUpdateLocked(); };
    ops.rollbackActivated = [manager, install](QString* error) { return manager->rollbackActivated(*install, error); };
    ops.discardPrepared = [manager, install](QString* error) { return manager->discardPrepared(install, error); };
    ops.finishAllAfterUpdate = [] { return CitySearcher::finishAllAfterUpdate(); };
    return ops;
}
