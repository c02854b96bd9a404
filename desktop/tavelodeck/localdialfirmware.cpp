// Upgrade of the dial from the firmware files shipped in the data folder: when the dial shown
// reports an older version than the file's, the image goes to the accessory through the dial SDK
// and a toast follows the upgrade until the accessory has rebooted, failed or gone away.
#include "localdialfirmware.h"
#include "tavelodeck.h"

#include "deviceiolog.h"
#include "dialogtoast.h"

#include <common.h>
#include <datapaths.h>
#include <iconmanager.h>
#include <kevraotamanager.h>
#include <pathcontainment.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {
struct FirmwareFiles
{
    QString versionFile;
    QString firmwareFile;
};

// Firmware shipped per accessory kind; only the dial's row is used.
const QMap<int, FirmwareFiles> &firmwareMap()
{
    static const QMap<int, FirmwareFiles> map = [] {
        const QString root = DataPaths::dataRoot();
        return QMap<int, FirmwareFiles>{
            {1, {root + QStringLiteral("defProfile/KevraKey/bin/01/binversion"),
                 root + QStringLiteral("defProfile/KevraKey/bin/01/nq705.bin")}},
            {2, {root + QStringLiteral("defProfile/Dial/bin/01/binversion"),
                 root + QStringLiteral("defProfile/Dial/bin/01/dial.bin")}},
            {3, {root + QStringLiteral("defProfile/Torvel/bin/01/binversion"),
                 root + QStringLiteral("defProfile/Torvel/bin/01/torvel.bin")}},
        };
    }();
    return map;
}

// What one toast has seen of its upgrade.
struct UpgradeRun
{
    QString flashId;
    bool succeeded = false;  // the accessory being upgraded reported success
    bool ending = false;     // the outcome is shown; the toast is about to close
};
}  // namespace

LocalDialFirmware::LocalDialFirmware(TaveloDeck *window) : m_window(window) {}

DialDevicePort *LocalDialFirmware::dialPort() const
{
    return m_window->accessoryLink().port();
}

QString LocalDialFirmware::localAccessoryFirmwareFolder()
{
    return DataPaths::dataRoot() + QStringLiteral("defProfile");
}

bool LocalDialFirmware::canAutoUpgradeLocalFirmware(const QString &flashId) const
{
    if (flashId.isEmpty() || flashId != m_window->currentDeviceSerial()) {
        qCDebug(lcDeviceIo) << "Skip local firmware auto upgrade | not current device | flashId:" << flashId
                            << "current:" << m_window->currentDeviceSerial();
        return false;
    }
    if (m_window->accessoryOta().isBusy()) {
        qCDebug(lcDeviceIo) << "Skip local firmware auto upgrade | cloud OTA in progress | flashId:" << flashId;
        return false;
    }
    return true;
}

void LocalDialFirmware::tryLocalDialFirmwareUpdate(QString flashId, QString version)
{
    if (!canAutoUpgradeLocalFirmware(flashId) || m_localDialUpgradeRunning)
        return;
    QString current;
    if (Common::extractVersion(version, current))
        qCDebug(lcDeviceIo) << "Extracted:" << current;
    else
        qCCritical(lcDeviceIo) << "Error: Invalid version format, at least 3 parts required." << " version:" << version;

    constexpr int kind = 2;
    const auto row = firmwareMap().constFind(kind);
    if (row == firmwareMap().constEnd()) {
        qCWarning(lcDeviceIo) << "Unsupported device type:" << kind << "- Skipping firmware update to avoid hardware damage";
        return;
    }
    const QString local = IconManager::readVersionFromFile(row->versionFile).trimmed();
    if (current.isEmpty() || local.isEmpty() || !IconManager::shouldUpdate(current, local))
        return;

    m_localDialUpgradeRunning = true;
    m_localDialUpgradeFlashId = flashId;
    qCInfo(lcDeviceIo) << "Dial setDeviceInfo bin currentVersion = " << current << " newVersion" << local;
    // Without the image in the SDK no report can follow, so there is nothing to show progress of.
    if (!OnDialSendUpdateBin(row->firmwareFile, flashId)) {
        qCWarning(lcDeviceIo) << "Local dial firmware was not sent; no upgrade started for" << flashId;
        m_localDialUpgradeRunning = false;
        m_localDialUpgradeFlashId.clear();
        return;
    }
    onDialUpdateFirmwareToast();
}

bool LocalDialFirmware::OnDialSendUpdateBin(QString strName, QString strSn)
{
    DialDevicePort *port = dialPort();
    if (strName.isEmpty() || strSn.isEmpty()) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin path:" << strName << " SN:" << strSn;
        return false;
    }
    if (!port || !port->hasStartDeviceUpgrade()) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin DeviceManager Null.";
        return false;
    }
    // Firmware goes to an accessory only from the shipped firmware folder.
    if (!PathContainment::isPathInside(strName, localAccessoryFirmwareFolder())) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin refuses a file outside the firmware folder:" << strName;
        return false;
    }
    const std::optional<QString> deviceId = port->getDeviceIdFromSn(strSn);
    QFile file(strName);
    if (!file.exists()) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin firmware file missing:" << strName;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin cannot open" << strName << file.errorString();
        return false;
    }
    const QByteArray image = file.readAll();
    const bool whole = image.size() == file.size();
    file.close();
    if (image.isEmpty() || !whole) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin firmware file empty or unreadable:" << strName;
        return false;
    }
    if (!deviceId) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin no connection for" << strSn;
        return false;
    }
    if (!port->startDeviceUpgrade(*deviceId, image)) {
        qCWarning(lcDeviceIo) << "OnDialSendUpdateBin the SDK refused the upgrade of" << strSn;
        return false;
    }
    return true;
}

void LocalDialFirmware::onDialUpdateFirmwareToast()
{
    DialDevicePort *port = dialPort();
    // The toast follows the bridge's upgrade reports; without the bridge none can come.
    if (!port) {
        qCWarning(lcDeviceIo) << "onDialUpdateFirmwareToast without the accessory bridge";
        return;
    }
    auto *dialog = new DialogToast(m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(TaveloDeck::tr("更新固件"));
    dialog->setDes(TaveloDeck::tr("正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。\n升级期间请保持：\n• 电脑不进入睡眠或锁屏\n• 不操作设备按键\n"
                      "提示：请确保电量充足，且设备与电脑连接稳定。"));
    dialog->useManualProgress(true);
    dialog->setClosable(false);
    QPointer<DialogToast> toast(dialog);
    auto run = std::make_shared<UpgradeRun>();
    run->flashId = m_localDialUpgradeFlashId;

    // Shows the outcome and closes the toast after the delay; the first outcome stands.
    auto finish = [toast, run](const QString &text, int delay, bool accepted) {
        if (!toast || run->ending)
            return;
        run->ending = true;
        toast->setDes(text);
        QTimer::singleShot(delay, toast, [toast, accepted] {
            if (!toast)
                return;
            if (accepted)
                toast->accept();
            else
                toast->reject();
        });
    };

    connect(port, &DialDevicePort::deviceUpgradeProgress, dialog, &DialogToast::setProgress);
    connect(port, &DialDevicePort::deviceUpgradeSuccess, dialog, [port, toast, run, finish](QString flashId) {
        if (!toast || run->ending)
            return;
        // Success counts only from the accessory being upgraded.
        if (flashId != run->flashId) {
            qCWarning(lcDeviceIo) << "Upgrade success report of another accessory ignored:" << flashId;
            return;
        }
        run->succeeded = true;
        const std::optional<QString> deviceId = port ? port->getDeviceIdFromSn(flashId) : std::nullopt;
        if (!port || !port->hasSetDeviceReboot() || !deviceId) {
            qCWarning(lcDeviceIo) << "DeviceManager or p_setDeviceReboot is null.";
            // No reboot report can follow: the upgrade itself has succeeded.
            finish(TaveloDeck::tr("固件升级成功！"), 300, true);
            return;
        }
        port->setDeviceReboot(*deviceId, 500);
        toast->setDes(TaveloDeck::tr("重启中，请等待"));
        port->clearDeviceVersion(flashId);
    });
    connect(port, &DialDevicePort::deviceUpgradeError, dialog, [finish](int code) {
        finish(TaveloDeck::tr("升级失败 error: %1").arg(code), 500, false);
    });
    connect(port, &DialDevicePort::deviceReboot, dialog, [run, finish] {
        // A reboot report names no accessory; before the success report it proves nothing.
        if (!run->succeeded) {
            qCWarning(lcDeviceIo) << "Reboot report before the upgrade's success report ignored for" << run->flashId;
            return;
        }
        finish(TaveloDeck::tr("固件升级成功！"), 300, true);
    });
    connect(m_window, &TaveloDeck::deviceDisconnected_close_window, dialog, [run, finish] {
        // After its success report the accessory leaves to reboot.
        if (run->succeeded)
            finish(TaveloDeck::tr("固件升级成功！"), 300, true);
        else
            finish(TaveloDeck::tr("设备已断开连接，升级已取消。"), 300, false);
    });

    dialog->exec();
    qCInfo(lcDeviceIo) << "Update finished.";
    m_localDialUpgradeRunning = false;
    m_localDialUpgradeFlashId.clear();
}

void LocalDialFirmware::onKevraDeviceUpdateFirmwareToast(QString deviceName)
{
    const QString offered =
        IconManager::readVersionFromFile(DataPaths::dataRoot() + QStringLiteral("defProfile/bin/binversion")).trimmed();
    KevraOtaManager *ota = m_window->accessoryOta().manager();
    if (!ota) {
        qCWarning(lcDeviceIo) << "onKevraDeviceUpdateFirmwareToast without the accessory upgrade manager:" << deviceName;
        return;
    }
    ota->setCurrentFlashId(m_window->currentDeviceSerial());
    ota->setOtherDeviceVersion(offered);
    ota->performOtherDeviceFirmwareUpdate(deviceName);
}
