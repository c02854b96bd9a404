// Data migration at start-up: a first-generation profile store is converted once, for the first
// deck that reports its device information, and the application then restarts (StartupMigration,
// which the window owns). After that (or when there was nothing to migrate) the window's entry
// point registers newly reporting decks.
#include "tavelodeck.h"
#include "startupmigration.h"

#include "migrationworker.h"
#include "timedprogressdialog.h"

#include <analytics.h>
#include <commonutils.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <profilemanager.h>
#include <screenfit.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
// Exit code that makes the application relaunch itself.
constexpr int kRestartExitCode = 888;
constexpr int kPromptDelayMs = 100;
}  // namespace

StartupMigration::StartupMigration(QWidget *window) : m_window(window)
{
    m_restart = [window] {
        window->hide();
        QCoreApplication::exit(kRestartExitCode);
    };
}

void StartupMigration::init()
{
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
    QTimer::singleShot(kPromptDelayMs, m_window, [this] { showPrompt(); });
}

TimedProgressDialog *StartupMigration::progressDialog() const
{
    return m_progress.data();
}

void StartupMigration::showPrompt()
{
    // A deck that reported before the prompt was due has started the migration already.
    if (m_state != State::Waiting) {
        qCDebug(lcDispatch) << "device prompt not needed, migration state" << int(m_state);
        return;
    }
    if (!m_prompt) {
        m_prompt = new QDialog(m_window);
        m_prompt->setObjectName(QStringLiteral("devicePrompt"));
        m_prompt->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        // The prompt's texts are the window's, under its translation context.
        m_prompt->setWindowTitle(QCoreApplication::translate("TaveloDeck", "准备迁移"));
        // It covers the window: its whole 1280 x 768 where the screen's free area holds it.
        m_prompt->resize(1280, 768);
        new ScreenFit::MinimumKeeper(m_prompt, QSize(1280, 768));
        m_prompt->setStyleSheet(
            QStringLiteral("QDialog  { background-color: #313338;  border: none; padding: 0px; }"));
        m_prompt->setWindowIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/logo.png")));
        auto *label = new QLabel(
            QCoreApplication::translate("TaveloDeck", "检测到设备未连接，无法同步设备数据，请连接设备。"), m_prompt);
        label->setAlignment(Qt::AlignCenter);
        // A long translation takes a second line rather than the dialog's edges.
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("QLabel{color: rgb(153, 153, 153); margin: 0px;}"));
        auto *layout = new QVBoxLayout(m_prompt);
        layout->setContentsMargins(24, 0, 24, 0);
        layout->setSpacing(0);
        layout->addWidget(label);
    }
    // The prompt is accepted when a device reports; without a device to migrate for (an
    // accessory accepted it before any deck reported) it keeps waiting.
    while (m_prompt->exec() == QDialog::Accepted) {
        if (start())
            return;
        if (m_state != State::Waiting)
            return;
        qCInfo(lcDispatch) << "Migration prompt accepted without a deck; still waiting";
    }
    qCInfo(lcDispatch) << "Migration prompt dismissed; no migration in this run";
    m_state = State::Declined;
}

void StartupMigration::deckReported(const QString &serial, const QString &type)
{
    setPendingDevice(serial, type);
    if (m_prompt)
        m_prompt->accept();
}

void StartupMigration::setPendingDevice(const QString &serial, const QString &type)
{
    if (serial.isEmpty() || type.isEmpty()) {
        qCWarning(lcDispatch) << "No migration for a device without serial or model:" << serial << type;
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_serial = serial;
    m_type = type;
}

std::pair<QString, QString> StartupMigration::pendingDevice() const
{
    QMutexLocker lock(&m_mutex);
    return {m_serial, m_type};
}

bool StartupMigration::start()
{
    if (m_state == State::Running || m_state == State::Finished) {
        qCInfo(lcDispatch) << "Data migration already under way; not started again";
        return false;
    }
    if (m_state == State::Failed) {
        qCWarning(lcDispatch) << "Data migration failed in this run; not started again";
        return false;
    }
    if (ProfileManager::instance()->isV2ProfileFileExists(false)) {
        qCInfo(lcDispatch) << "Profile store migrated already; migration not started";
        return false;
    }
    const auto [serial, type] = pendingDevice();
    if (serial.isEmpty() || type.isEmpty()) {
        qCWarning(lcDispatch) << "No device to migrate the profiles for; migration not started";
        return false;
    }
    m_state = State::Running;
    qCInfo(lcDispatch) << "Data migration starts for" << serial << type;

    m_progress = new TimedProgressDialog(m_window);
    m_progress->setObjectName(QStringLiteral("migrationProgress"));
    m_progress->setWindowTitle(m_window->windowTitle());
    m_progress->move(m_window->pos());
    QObject::connect(m_progress.data(), &TimedProgressDialog::migrationFinished, m_window, [this] { finish(); },
                     Qt::QueuedConnection);

    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("DataMigration"));
    auto *worker = new MigrationWorker(ProfileManager::instance(), serial, type);
    worker->moveToThread(m_thread);
    QObject::connect(m_thread.data(), &QThread::started, worker, &MigrationWorker::startMigration);
    QObject::connect(worker, &MigrationWorker::progressChanged, m_progress.data(),
                     &TimedProgressDialog::setRealProgress);
    QObject::connect(worker, &MigrationWorker::finished, m_thread.data(), &QThread::quit);
    QObject::connect(worker, &MigrationWorker::finished, m_window,
                     [this](bool success) { onWorkerFinished(success); });
    QObject::connect(m_thread.data(), &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(m_thread.data(), &QThread::finished, m_thread.data(), &QObject::deleteLater);
    m_thread->start(QThread::InheritPriority);

    m_progress->start();
    m_progress->show();
    return true;
}

void StartupMigration::onWorkerFinished(bool success)
{
    if (success)
        return;  // the progress dialog ends the migration once its showing time is over
    // The store stays unmarked: the next start offers the migration again. Retrying now would
    // only fail the same way for every deck that reports.
    qCWarning(lcDispatch) << "Data migration failed; the profiles stay in the first-generation store";
    m_state = State::Failed;
    if (m_progress) {
        m_progress->reject();
        m_progress->deleteLater();
    }
}

void StartupMigration::finish()
{
    if (m_state != State::Running)
        return;
    m_state = State::Finished;
    qCInfo(lcDispatch) << "Data migration finished; restarting";
    if (m_progress)
        m_progress->accept();
    if (m_restart)
        m_restart();
}

void StartupMigration::shutdown()
{
    if (m_thread && m_thread->isRunning()) {
        qCInfo(lcDispatch) << "Waiting for the data migration to end";
        m_thread->wait();
    }
}

void TaveloDeck::migrateOrRegisterDeck(const QString &type, const QString &serial)
{
    if (!m_migration.prompt() && !ProfileManager::instance()->isV2ProfileFileExists(false)) {
        m_migration.deckReported(serial, type);
        m_migration.start();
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
                window->m_migration.deckReported(serial, type);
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
