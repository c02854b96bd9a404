#include "kevraotamanager.h"

#include "kevraotarun.h"
#include "otasettingsview.h"

#include <datapaths.h>
#include <devicemanager.h>
#include <devicemessagehandler.h>
#include <dialdeviceport.h>
#include <firmwareupdatedialog.h>

#include <QEventLoop>
#include <QFile>
#include <QTimer>

Q_LOGGING_CATEGORY(lcKevraOta, "tavelo.kevraota")

KevraOtaManager::KevraOtaManager(QObject *parent)
    : QObject(parent), m_stallTimer(new QTimer(this)), m_rebootTimer(new QTimer(this))
{
    m_stallTimer->setSingleShot(true);
    connect(m_stallTimer, &QTimer::timeout, this, &KevraOtaManager::onStallTimeout);
    m_rebootTimer->setSingleShot(true);
    connect(m_rebootTimer, &QTimer::timeout, this, [this] {
        // A reboot report that never comes must not leave the user on a page they cannot close.
        if (!m_run || m_run->ended || !m_waitingReboot)
            return;
        qCWarning(lcKevraOta) << "[Kevra OTA] No reboot report within" << m_rebootTimeoutMs << "ms for" << m_run->flashId;
        m_waitingReboot = false;
        m_upgradeFailed = true;
        failRun(m_run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级超时,请保持设备连接稳定后重新尝试。")));
    });
    m_deviceType = [](const QString &flashId) { return DeviceManager::instance().deviceType(flashId); };
}

KevraOtaManager::~KevraOtaManager() = default;

bool KevraOtaManager::isStallTimerRunning() const { return m_stallTimer->isActive(); }

QString KevraOtaManager::downloadFolder() const
{
    return m_downloadFolder.isEmpty() ? DataPaths::dataRoot() + QStringLiteral("download/") : m_downloadFolder;
}

std::optional<DialDeviceInfo> KevraOtaManager::deviceInfo(const QString &flashId) const
{
    if (!m_port)
        return std::nullopt;
    return m_port->getDeviceInfoByFlashId(flashId);
}

std::optional<QString> KevraOtaManager::deviceIdOf(const QString &flashId) const
{
    if (!m_port)
        return std::nullopt;
    return m_port->getDeviceIdFromSn(flashId);
}

// ---- Run plumbing ----

std::shared_ptr<KevraOtaManager::Run> KevraOtaManager::beginRun(FirmwareUpdateDialog *dialog, const QString &flashId,
                                                                bool turnlet)
{
    auto run = std::make_shared<Run>();
    run->dialog = dialog;
    run->flashId = flashId;
    run->turnlet = turnlet;
    m_run = run;
    m_dialog = dialog;
    m_upgradingFlashId = flashId;
    m_upgradeFailed = false;
    m_upgradeSucceeded = false;
    m_waitingReboot = false;
    return run;
}

void KevraOtaManager::dropUpgradeConnections()
{
    // Only this manager's own connections: the window's toast and others listen to the same signals.
    for (const QMetaObject::Connection &connection : std::as_const(m_upgradeConnections))
        disconnect(connection);
    m_upgradeConnections.clear();
}

bool KevraOtaManager::runEnded(const std::shared_ptr<Run> &run, const char *what) const
{
    if (run != m_run || run->ended || run->failed) {
        qCWarning(lcKevraOta) << "[Kevra OTA]" << what << "IGNORED — the run has already ended or failed";
        return true;
    }
    return false;
}

void KevraOtaManager::failRun(const std::shared_ptr<Run> &run, const QString &text)
{
    run->failed = true;
    if (run == m_run)
        m_upgradeFailed = true;
    stopUpgradeTimeout();
    m_rebootTimer->stop();
    if (run->ended)
        return;
    run->ended = true;
    if (run->dialog)
        run->dialog->setFailure(text);
}

void KevraOtaManager::succeedRun(const std::shared_ptr<Run> &run)
{
    m_rebootTimer->stop();
    m_waitingReboot = false;
    if (run->ended || run->failed)
        return;
    run->ended = true;
    if (run->dialog) {
        m_upgradeSucceeded = true;
        run->dialog->setSuccess();
    }
}

void KevraOtaManager::awaitReboot(const std::shared_ptr<Run> &run)
{
    Q_UNUSED(run)
    m_waitingReboot = true;
    m_rebootTimer->start(m_rebootTimeoutMs);
}

void KevraOtaManager::runLocalLoop(FirmwareUpdateDialog *dialog)
{
    QEventLoop loop;
    connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->show();
    loop.exec();
}

QByteArray KevraOtaManager::takeFirmware(const QString &path)
{
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        if (bytes.size() != file.size())
            bytes.clear();
        file.close();
    }
    // The image lives on in the SDK's copy; nothing downloaded stays on disk.
    if (!QFile::remove(path) && QFile::exists(path))
        qCWarning(lcKevraOta) << "[Kevra OTA] Cannot remove the downloaded firmware" << path;
    return bytes;
}

// ---- Supervision ----

void KevraOtaManager::startUpgradeTimeout(QPointer<FirmwareUpdateDialog> dialog)
{
    Q_UNUSED(dialog)
    qCDebug(lcKevraOta) << "[Kevra OTA] Starting stall detection timer (20s)";
    m_stallTimer->start(m_stallTimeoutMs);
}

void KevraOtaManager::restartUpgradeTimeout(int progress)
{
    if (!m_stallTimer->isActive())
        return;
    if (progress < 0 || progress != m_lastProgress) {
        m_lastProgress = progress;
        m_stallTimer->start(m_stallTimeoutMs);
        qCDebug(lcKevraOta) << "[Kevra OTA] Progress" << progress << "→ stall timer reset to 20s timeout";
    }
}

void KevraOtaManager::stopUpgradeTimeout()
{
    if (!m_stallTimer->isActive())
        return;
    qCDebug(lcKevraOta) << "[Kevra OTA] Stopping stall detection timer (upgrade complete/error)";
    m_stallTimer->stop();
}

void KevraOtaManager::onStallTimeout()
{
    qCWarning(lcKevraOta) << "[Kevra OTA] Stall timeout: no progress for" << m_stallTimeoutMs << "ms, upgrade aborted";
    m_upgradeFailed = true;
    if (m_run)
        failRun(m_run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级超时,请保持设备连接稳定后重新尝试。")));
    recoverDeviceAfterError();
}

void KevraOtaManager::recoverDeviceAfterError()
{
    // The accessory the run was started for, not whatever the window shows now.
    const QString flashId = m_run ? m_run->flashId : m_currentFlashId;
    std::optional<QString> id = m_run && m_run->deviceId ? m_run->deviceId : deviceIdOf(flashId);
    if (!id || !m_port)
        return;
    qCInfo(lcKevraOta) << "[Kevra OTA] Recovering device after error — rebooting TX & RX";
    if (m_port->hasSetDeviceReboot())
        m_port->setDeviceReboot(*id, 500);
    if (m_port->hasSetDongleReboot())
        m_port->setDongleReboot(*id, 500);
}

void KevraOtaManager::onDeviceDisconnectedFrom(const QString &flashId)
{
    qCInfo(lcKevraOta) << "[Kevra OTA] onDeviceDisconnected | flashId:" << flashId << "| upgrading:" << m_upgradingFlashId
                       << "| waitingReboot:" << m_waitingReboot << "| hasDialog:" << isDialogAlive()
                       << "| upgradeSucceeded:" << m_upgradeSucceeded;
    if (!flashId.isEmpty() && !m_upgradingFlashId.isEmpty() && flashId != m_upgradingFlashId) {
        qCInfo(lcKevraOta) << "[Kevra OTA] Disconnect for" << flashId << "is not the upgrading device" << m_upgradingFlashId
                           << "— ignored";
        return;
    }
    if (m_waitingReboot) {
        qCInfo(lcKevraOta) << "[Kevra OTA] Device disconnected, but waiting for reboot — ignored";
        return;
    }
    if (m_upgradeSucceeded) {
        qCInfo(lcKevraOta) << "[Kevra OTA] Device disconnected after success — ignored";
        return;
    }
    if (!isDialogAlive() || !m_run)
        return;
    m_upgradeFailed = true;
    failRun(m_run, m_turnletUpgrading ? otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","未检测到设备连接,请确认设备已正确连接电脑后再试。"))
                                      : otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。")));
}

void KevraOtaManager::onDeviceDisconnected() { onDeviceDisconnectedFrom(QString()); }
