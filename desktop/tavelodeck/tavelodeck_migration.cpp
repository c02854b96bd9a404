// Data migration at start-up: a first-generation profile store is converted once, for the first
// deck that reports its device information, and the application then restarts. After that (or
// when there was nothing to migrate) the same entry point registers newly reporting decks.
#include "tavelodeck.h"

#include "migrationworker.h"
#include "timedprogressdialog.h"

#include <analytics.h>
#include <commonutils.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <profilemanager.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
// Exit code that makes the application relaunch itself.
constexpr int kRestartExitCode = 888;
constexpr int kPromptDelayMs = 100;
}  // namespace

void TaveloDeck::initDataMigration()
{
    m_migrationRestart = [this] {
        hide();
        QCoreApplication::exit(kRestartExitCode);
    };
    ProfileManager *store = ProfileManager::instance();
    if (store->isV2ProfileFileExists(false))
        return;
    if (CommonUtils::countSubfolders(store->profilesV1Path()) < 1) {
        // Nothing to migrate: the store starts in the current layout.
        if (!QDir().mkpath(store->profilesV2Path()))
            qCWarning(lcDispatch) << "cratePath V2 fail:" << store->profilesV2Path();
        store->isV2ProfileFileExists(true);
        return;
    }
    QTimer::singleShot(kPromptDelayMs, this, &TaveloDeck::showDevicePrompt);
}

TimedProgressDialog *TaveloDeck::migrationProgressDialog() const
{
    return m_migrationProgress.data();
}

void TaveloDeck::showDevicePrompt()
{
    // A deck that reported before the prompt was due has started the migration already.
    if (m_migrationState != MigrationState::Waiting) {
        qCDebug(lcDispatch) << "device prompt not needed, migration state" << int(m_migrationState);
        return;
    }
    if (!m_devicePrompt) {
        m_devicePrompt = new QDialog(this);
        m_devicePrompt->setObjectName(QStringLiteral("devicePrompt"));
        m_devicePrompt->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        m_devicePrompt->setWindowTitle(tr("准备迁移"));
        m_devicePrompt->setFixedSize(1280, 768);
        m_devicePrompt->setStyleSheet(
            QStringLiteral("QDialog  { background-color: #313338;  border: none; padding: 0px; }"));
        m_devicePrompt->setWindowIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/logo.png")));
        auto *label = new QLabel(tr("检测到设备未连接，无法同步设备数据，请连接设备。"), m_devicePrompt);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("QLabel{color: rgb(153, 153, 153); margin: 0px;}"));
        auto *layout = new QVBoxLayout(m_devicePrompt);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(label);
    }
    // The prompt is accepted when a device reports; without a device to migrate for (an
    // accessory accepted it before any deck reported) it keeps waiting.
    while (m_devicePrompt->exec() == QDialog::Accepted) {
        if (startDataMigration())
            return;
        if (m_migrationState != MigrationState::Waiting)
            return;
        qCInfo(lcDispatch) << "Migration prompt accepted without a deck; still waiting";
    }
    qCInfo(lcDispatch) << "Migration prompt dismissed; no migration in this run";
    m_migrationState = MigrationState::Declined;
}

void TaveloDeck::setPendingMigrationDevice(const QString &serial, const QString &type)
{
    if (serial.isEmpty() || type.isEmpty()) {
        qCWarning(lcDispatch) << "No migration for a device without serial or model:" << serial << type;
        return;
    }
    QMutexLocker lock(&m_migrationMutex);
    m_migrationSerial = serial;
    m_migrationType = type;
}

std::pair<QString, QString> TaveloDeck::pendingMigrationDevice() const
{
    QMutexLocker lock(&m_migrationMutex);
    return {m_migrationSerial, m_migrationType};
}

bool TaveloDeck::startDataMigration()
{
    if (m_migrationState == MigrationState::Running || m_migrationState == MigrationState::Finished) {
        qCInfo(lcDispatch) << "Data migration already under way; not started again";
        return false;
    }
    if (m_migrationState == MigrationState::Failed) {
        qCWarning(lcDispatch) << "Data migration failed in this run; not started again";
        return false;
    }
    if (ProfileManager::instance()->isV2ProfileFileExists(false)) {
        qCInfo(lcDispatch) << "Profile store migrated already; migration not started";
        return false;
    }
    const auto [serial, type] = pendingMigrationDevice();
    if (serial.isEmpty() || type.isEmpty()) {
        qCWarning(lcDispatch) << "No device to migrate the profiles for; migration not started";
        return false;
    }
    m_migrationState = MigrationState::Running;
    qCInfo(lcDispatch) << "Data migration starts for" << serial << type;

    m_migrationProgress = new TimedProgressDialog(this);
    m_migrationProgress->setObjectName(QStringLiteral("migrationProgress"));
    m_migrationProgress->setWindowTitle(windowTitle());
    m_migrationProgress->move(pos());
    connect(m_migrationProgress.data(), &TimedProgressDialog::migrationFinished, this,
            &TaveloDeck::finishDataMigration, Qt::QueuedConnection);

    m_migrationThread = new QThread();
    m_migrationThread->setObjectName(QStringLiteral("DataMigration"));
    auto *worker = new MigrationWorker(ProfileManager::instance(), serial, type);
    worker->moveToThread(m_migrationThread);
    connect(m_migrationThread.data(), &QThread::started, worker, &MigrationWorker::startMigration);
    connect(worker, &MigrationWorker::progressChanged, m_migrationProgress.data(),
            &TimedProgressDialog::setRealProgress);
    connect(worker, &MigrationWorker::finished, m_migrationThread.data(), &QThread::quit);
    connect(worker, &MigrationWorker::finished, this, &TaveloDeck::onDataMigrationWorkerFinished);
    connect(m_migrationThread.data(), &QThread::finished, worker, &QObject::deleteLater);
    connect(m_migrationThread.data(), &QThread::finished, m_migrationThread.data(), &QObject::deleteLater);
    m_migrationThread->start(QThread::InheritPriority);

    m_migrationProgress->start();
    m_migrationProgress->show();
    return true;
}

void TaveloDeck::onDataMigrationWorkerFinished(bool success)
{
    if (success)
        return;  // the progress dialog ends the migration once its showing time is over
    // The store stays unmarked: the next start offers the migration again. Retrying now would
    // only fail the same way for every deck that reports.
    qCWarning(lcDispatch) << "Data migration failed; the profiles stay in the first-generation store";
    m_migrationState = MigrationState::Failed;
    if (m_migrationProgress) {
        m_migrationProgress->reject();
        m_migrationProgress->deleteLater();
    }
}

void TaveloDeck::finishDataMigration()
{
    if (m_migrationState != MigrationState::Running)
        return;
    m_migrationState = MigrationState::Finished;
    qCInfo(lcDispatch) << "Data migration finished; restarting";
    if (m_migrationProgress)
        m_migrationProgress->accept();
    if (m_migrationRestart)
        m_migrationRestart();
}

void TaveloDeck::shutdownDataMigration()
{
    // Ending the process in the middle of the conversion would leave the store half-written.
    if (m_migrationThread && m_migrationThread->isRunning()) {
        qCInfo(lcDispatch) << "Waiting for the data migration to end";
        m_migrationThread->wait();
    }
}

void TaveloDeck::migrateOrRegisterDeck(const QString &type, const QString &serial)
{
    if (!m_devicePrompt && !ProfileManager::instance()->isV2ProfileFileExists(false)) {
        setPendingMigrationDevice(serial, type);
        startDataMigration();
        return;
    }
    dataMigrationAndInitDeviceProfile(type, serial);
}

void TaveloDeck::dataMigrationAndInitDeviceProfile(const QString &type, const QString &serial)
{
    const QPointer<TaveloDeck> window(this);
    QThreadPool::globalInstance()->start([window, type, serial] {
        if (!ProfileManager::instance()->isV2ProfileFileExists(false)) {
            // The migration waits for a deck: this one is it.
            QElapsedTimer spent;
            spent.start();
            qCDebug(lcDispatch) << "Migration waits for a deck:" << serial << type;
            // The window is only used on the GUI thread, where it is destroyed.
            QMetaObject::invokeMethod(qApp, [window, type, serial] {
                if (!window)
                    return;
                window->setPendingMigrationDevice(serial, type);
                if (window->m_devicePrompt)
                    window->m_devicePrompt->accept();
            }, Qt::QueuedConnection);
            qCDebug(lcDispatch) << "Migration hook took" << spent.elapsed() << "ms";
            return;
        }
        DeviceManager &devices = DeviceManager::instance();
        const QList<DeviceInfo> known = devices.deviceInfosList();
        const bool listed = std::any_of(known.cbegin(), known.cend(), [&serial](const DeviceInfo &info) {
            return info.uuid.compare(serial, Qt::CaseInsensitive) == 0;
        });
        if (listed) {
            qCDebug(lcDispatch) << "Deck already registered:" << serial;
            return;
        }
        const QString name = DeviceName_FORMAT_MAP.value(type, QStringLiteral("Deck"));
        devices.addDeviceIfNotExists(type, name, type, serial, QString());
        devices.AddDeviceToProfile(serial, type);
        cly::Analytics::getInstance().recordDeviceBind(serial.toStdString(), type.toStdString());
        qCInfo(lcDispatch) << "Deck registered:" << serial << type;
        QMetaObject::invokeMethod(qApp, [window, type, serial] {
            if (window)
                emit window->SignInstallDeviceToList(type, serial);
        }, Qt::QueuedConnection);
    });
}
