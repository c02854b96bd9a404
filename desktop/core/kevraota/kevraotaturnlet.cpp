// The small dial's firmware upgrade and the generic run of the other Bluetooth accessories, plus
// the checked firmware download both the small dial and the wireless key use.
#include "kevraotamanager.h"

#include "kevraotarun.h"
#include "otasettingsview.h"

#include <dialdeviceport.h>
#include <downloadfilehttp.h>
#include <firmwareupdatedialog.h>

#include <QFile>
#include <QMessageBox>

#include <cmath>

namespace {
// Percent of a download, rounded half away from zero; nothing while the total is unknown.
std::optional<int> percentOf(double fraction, double scale, int offset)
{
    if (!std::isfinite(fraction) || fraction < 0)
        return std::nullopt;
    return offset + qRound(qMin(fraction, 1.0) * scale);
}
}  // namespace

DownloadFileHttp *KevraOtaManager::startFirmwareDownload(const std::shared_ptr<Run> &run,
                                                         const FirmwareCheckResult &offer,
                                                         std::function<void(int)> progress,
                                                         std::function<void(const QString &path)> done,
                                                         const QString &failureText)
{
    auto *download = new DownloadFileHttp(this);
    m_download = download;
    // The firmware is kept only when it is exactly what the service announced. The service
    // announces no MD5 today: an https image is then taken under TLS and a size cap, and the
    // accessory still checks the image itself; an http one is refused.
    CheckedDownload::Expected expected;
    expected.size = offer.size;
    expected.md5 = offer.md5;
    expected.maxSize = CheckedDownload::kFirmwareMaxSize;
    expected.httpsWithoutMd5 = true;
    download->setExpectedFile(expected);
    connect(download, &DownloadFileHttp::currentProgress, this,
            [run, progress](qint64, qint64, double fraction) {
                if (!run->dialog || run->ended)
                    return;
                if (const std::optional<int> percent = percentOf(fraction, 100.0, 0))
                    progress(*percent);
            });
    connect(download, &DownloadFileHttp::downloadFinished, this,
            [this, run, download, done, failureText](const QString &path, bool ok) {
                if (m_download == download)
                    m_download = nullptr;
                download->deleteLater();
                qCInfo(lcKevraOta) << "[Kevra OTA] Download finished | ok:" << ok << "| path:" << path;
                if (!run->dialog || run->ended || run->failed) {
                    if (!path.isEmpty())
                        QFile::remove(path);
                    return;
                }
                if (!ok || path.isEmpty() || !QFile::exists(path)) {
                    failRun(run, failureText);
                    return;
                }
                done(path);
            });
    if (!download->startDownload(offer.downloadUrl, downloadFolder())) {
        qCWarning(lcKevraOta) << "[Kevra OTA] Firmware download refused:" << offer.downloadUrl << "| size:" << offer.size
                              << "| md5:" << offer.md5;
        failRun(run, failureText);
        m_download = nullptr;
        download->deleteLater();
        return nullptr;
    }
    return download;
}

QString KevraOtaManager::turnletTips(bool wired)
{
    const QString text = otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；\n2. 全程维持软件与设备处于已连接状态；\n"
                                 "3. 升级前请确认设备电量高于30%，保障升级顺利完成；\n4. 在升级过程中，请不要插拔 USB，否则会升级失败"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 4) {
        qCWarning(lcKevraOta) << "[Turnlet OTA] Unexpected tips line count:" << lines.size();
        return lines.join(QLatin1Char('\n'));
    }
    lines.removeAt(wired ? 2 : 3);
    for (int i = 0; i < lines.size(); ++i) {
        const int dot = lines[i].indexOf(QLatin1String(". "));
        if (dot == 1 || dot == 2)
            lines[i] = QString::number(i + 1) + lines[i].mid(dot);
    }
    return lines.join(QLatin1Char('\n'));
}

void KevraOtaManager::performTurnletOta()
{
    const QString flashId = m_currentFlashId;
    qCInfo(lcKevraOta) << "[Turnlet OTA] performTurnletOta START | flashId:" << flashId;
    if (isDialogAlive()) {
        qCInfo(lcKevraOta) << "[Turnlet OTA] Another OTA dialog is active, ignore";
        return;
    }
    dropUpgradeConnections();

    const std::optional<DialDeviceInfo> info = deviceInfo(flashId);
    const bool wired = info && info->connectionMode == 2;
    int battery = 100;
    if (info && !wired) {
        battery = info->battery;
        if (battery < 1) {
            qCInfo(lcKevraOta) << "[Turnlet OTA] Battery level unavailable, fallback to 0";
            battery = 0;
        }
    }

    const FirmwareCheckResult offer = m_turnletResult;
    if (m_turnletResultFlashId != flashId && offer.needUpdate) {
        // An offer serves only the dial it was checked for.
        qCWarning(lcKevraOta) << "[Turnlet OTA] The last offer belongs to" << m_turnletResultFlashId << ", not" << flashId
                              << "; nothing offered";
        emit turnletOtaSettled();
        return;
    }
    if (!offer.needUpdate || offer.downloadUrl.isEmpty() || offer.version.isEmpty()) {
        QMessageBox::information(nullptr, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","固件")), otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","%1 已是最新版本")).arg(QStringLiteral("Turnlet")));
        qCInfo(lcKevraOta) << "[Turnlet OTA] Settled <- E5（不弹窗：缓存无效，已提示已是最新）";
        emit turnletOtaSettled();
        return;
    }

    emit turnletOtaActiveChanged(true);
    auto *dialog = new FirmwareUpdateDialog(FirmwareUpdateDialog::Generic, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDeviceName(QStringLiteral("Turnlet"));
    dialog->setNewVersion(offer.version);
    dialog->setCurrentVersion(info ? info->deviceVersion : QString());
    dialog->setBatteryLevel(battery);
    dialog->setUpdateContent(offer.versionInfo);
    dialog->setTips(turnletTips(wired));

    if (m_settingDialog)
        m_settingDialog->hide();
    m_turnletUpgrading = true;
    const std::shared_ptr<Run> run = beginRun(dialog, flashId, true);

    connect(dialog, &FirmwareUpdateDialog::updateConfirmed, this, [this, run, offer] {
        if (!run->dialog || run->ended)
            return;
        if (m_settingDialog)
            m_settingDialog->setTurnletUpdateBtn(false, QString());
        emit turnletUpdateAvailabilityChanged(run->flashId, true, false);
        run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","下载中")));
        run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","为确保升级成功，请不要关闭或切换至后台")));
        run->dialog->setProgress(0);
        startFirmwareDownload(
            run, offer, [run](int percent) { run->dialog->setProgress(percent); },
            [this, run](const QString &path) {
                run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级中")));
                run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","为确保升级成功，请不要关闭或切换至后台")));
                run->dialog->setProgress(0);
                const std::optional<QString> deviceId = deviceIdOf(run->flashId);
                if (!deviceId || !m_port || !m_port->hasStartDeviceUpgrade()) {
                    QFile::remove(path);
                    failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","设备已离线，升级失败")));
                    return;
                }
                if (!m_messageHandler) {
                    // Without the accessory's reports nothing could ever end the progress page.
                    QFile::remove(path);
                    qCWarning(lcKevraOta) << "[Turnlet OTA] No message handler; the upgrade cannot be followed";
                    failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
                    return;
                }
                const QByteArray image = takeFirmware(path);
                run->deviceId = deviceId;
                connectUpgrade(&DeviceMessageHandler::deviceUpgradeProgress, [this, run](int percent) {
                    if (run != m_run || run->ended)
                        return;
                    if (run->dialog)
                        run->dialog->setProgress(percent);
                    restartUpgradeTimeout(percent);
                });
                connectUpgrade(&DeviceMessageHandler::deviceUpgradeSuccess, [this, run](const QString &reported) {
                    if (run->failed) {
                        qCWarning(lcKevraOta) << "[Turnlet OTA] Success IGNORED — m_upgradeFailed latch still set";
                        return;
                    }
                    if (runEnded(run, "[Turnlet OTA] deviceUpgradeSuccess"))
                        return;
                    if (!reported.isEmpty() && reported != run->flashId) {
                        qCWarning(lcKevraOta) << "[Turnlet OTA] Success of another accessory ignored:" << reported;
                        return;
                    }
                    qCInfo(lcKevraOta) << "[Turnlet OTA] deviceUpgradeSuccess" << "|" << "flashId:" << reported;
                    stopUpgradeTimeout();
                    if (run->dialog) {
                        run->dialog->setProgress(100);
                        run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","Restarting, please wait")));
                    }
                    if (!m_port || !m_port->hasSetDeviceReboot()) {
                        // No reboot can be asked for, so no reboot report will come.
                        succeedRun(run);
                        return;
                    }
                    awaitReboot(run);
                    m_port->setDeviceReboot(*run->deviceId, 500);
                });
                connectUpgrade(&DeviceMessageHandler::deviceUpgradeError, [this, run](int code) {
                    if (runEnded(run, "[Turnlet OTA] deviceUpgradeError"))
                        return;
                    qCWarning(lcKevraOta) << "[Turnlet OTA] deviceUpgradeError:" << code;
                    stopUpgradeTimeout();
                    m_upgradeFailed = true;
                    failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败: %1")).arg(code));
                    recoverDeviceAfterError();
                });
                connectUpgrade(&DeviceMessageHandler::deviceReboot, [this, run] {
                    if (run->failed) {
                        qCWarning(lcKevraOta) << "[Turnlet OTA] deviceReboot IGNORED — m_upgradeFailed latch still set";
                        return;
                    }
                    if (runEnded(run, "[Turnlet OTA] deviceReboot"))
                        return;
                    if (!m_waitingReboot) {
                        qCWarning(lcKevraOta) << "[Turnlet OTA] deviceReboot before the upgrade's success ignored";
                        return;
                    }
                    qCInfo(lcKevraOta) << "[Turnlet OTA] deviceReboot received → success";
                    succeedRun(run);
                    if (m_settingDialog)
                        m_settingDialog->setTurnletUpdateBtn(false, QString());
                    emit turnletUpdateAvailabilityChanged(run->flashId, true, false);
                });
                const bool started = !image.isEmpty() && m_port->startDeviceUpgrade(*deviceId, image);
                qCInfo(lcKevraOta) << "[Turnlet OTA] Upgrade call result:" << started;
                if (!started) {
                    dropUpgradeConnections();
                    failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
                    return;
                }
                qCInfo(lcKevraOta) << "[Turnlet OTA] connecting upgrade signals";
                startUpgradeTimeout(run->dialog);
            },
            otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","网络异常，请检查电脑网络连接后重试。")));
    });
    connect(dialog, &FirmwareUpdateDialog::updateCancelled, this, [this] {
        qCInfo(lcKevraOta) << "[Turnlet OTA] Cancelled at confirm";
        m_dialog = nullptr;
        m_waitingReboot = false;
    });
    connect(dialog, &QDialog::finished, this, [this, run] {
        run->ended = true;
        if (m_run == run) {
            m_dialog = nullptr;
            m_upgradingFlashId.clear();
            m_waitingReboot = false;
            m_upgradeSucceeded = false;
            m_upgradeFailed = false;
            m_turnletUpgrading = false;
            stopUpgradeTimeout();
        }
        qCInfo(lcKevraOta) << "[Turnlet OTA] dialog finished — latches cleared";
        if (m_settingDialog)
            m_settingDialog->setFirstTabEnabled(true);
    });
    m_promptedFlashIds.insert(flashId);
    if (m_settingDialog)
        m_settingDialog->setFirstTabEnabled(false);
    runLocalLoop(dialog);
    if (m_settingDialog)
        m_settingDialog->setFirstTabEnabled(true);
    qCInfo(lcKevraOta).noquote() << "[Turnlet OTA] Settled <-（弹窗已关闭，流程已返回）| m_dialog 已空:"
                                 << (isDialogAlive() ? "false" : "true");
    emit turnletOtaActiveChanged(false);
    emit turnletOtaSettled();
}

void KevraOtaManager::performOtherDeviceFirmwareUpdate(const QString &deviceName)
{
    if (isDialogAlive()) {
        qCInfo(lcKevraOta).noquote() << "[" + deviceName + "] 已有升级界面打开，不再重复显示";
        return;
    }
    if (m_settingDialog) {
        m_settingDialog->setKevraMicUpdateBtn(false, QString());
        m_settingDialog->setKevraDongleUpdateBtn(false, QString());
        m_settingDialog->hide();
    }
    auto *dialog = new FirmwareUpdateDialog(FirmwareUpdateDialog::Generic, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDeviceName(deviceName);
    dialog->setNewVersion(m_otherDeviceVersion.isEmpty() ? otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","已是最新版本")) : m_otherDeviceVersion);
    dialog->setUpdateContent(
        otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","1. Optimize some known issues to improve User Experience.\n2. Solve the problem of inconsistent linkage.")));
    dialog->setTips(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；\n2. 全程维持软件与设备处于已连接状态；\n"
                            "3. 升级前请确认设备电量高于30%，保障升级顺利完成；\n4. OTA 升级过程中触发返回操作，将会终止本次升级；\n"
                            "5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。")));
    m_turnletUpgrading = false;
    const std::shared_ptr<Run> run = beginRun(dialog, m_currentFlashId, false);

    connect(dialog, &FirmwareUpdateDialog::updateConfirmed, this, [this, run, deviceName] {
        if (!run->dialog || run->ended)
            return;
        run->dialog->setProgressMessage(
            otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.\nDuring the update "
                    "please keep:\n• Computer not entering sleep or lock screen\n• Do not operate device buttons\nTip: "
                    "Please ensure sufficient battery and stable connection."))
                .arg(deviceName));
        dropUpgradeConnections();
        connectUpgrade(&DeviceMessageHandler::deviceUpgradeProgress, [this, run](int percent) {
            if (run != m_run || run->ended)
                return;
            if (run->dialog)
                run->dialog->setProgress(percent);
            restartUpgradeTimeout(percent);
        });
        connectUpgrade(&DeviceMessageHandler::deviceUpgradeSuccess, [this, run](const QString &reported) {
            stopUpgradeTimeout();
            if (runEnded(run, "[Other OTA] deviceUpgradeSuccess") || !run->dialog)
                return;
            run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","Restarting, please wait")));
            if (!m_port || !m_port->hasSetDeviceReboot()) {
                succeedRun(run);
                return;
            }
            awaitReboot(run);
            run->dialog->setProgress(100);
            const std::optional<QString> id = deviceIdOf(run->flashId.isEmpty() ? reported : run->flashId);
            if (id)
                m_port->setDeviceReboot(*id, 500);
        });
        connectUpgrade(&DeviceMessageHandler::deviceUpgradeError, [this, run](int code) {
            qCWarning(lcKevraOta) << "[Kevra OTA] deviceUpgradeError received (generic)" << "|" << "error:" << code << "|"
                                  << "safeDlg:" << !run->dialog.isNull();
            stopUpgradeTimeout();
            if (runEnded(run, "[Other OTA] deviceUpgradeError"))
                return;
            failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败: %1")).arg(code));
        });
        connectUpgrade(&DeviceMessageHandler::deviceReboot, [this, run] {
            if (runEnded(run, "[Other OTA] deviceReboot"))
                return;
            if (!m_waitingReboot) {
                qCWarning(lcKevraOta) << "[Other OTA] deviceReboot before the upgrade's success ignored";
                return;
            }
            succeedRun(run);
        });
    });
    connect(dialog, &FirmwareUpdateDialog::updateCancelled, this, [this, deviceName] {
        qCInfo(lcKevraOta).noquote() << "[" + deviceName + "] 用户取消了固件升级";
        m_dialog = nullptr;
        m_waitingReboot = false;
    });
    connect(dialog, &QDialog::finished, this, [this, run, deviceName] {
        run->ended = true;
        if (m_run == run) {
            m_dialog = nullptr;
            m_upgradingFlashId.clear();
            m_waitingReboot = false;
            m_upgradeSucceeded = false;
        }
        if (m_settingDialog) {
            m_settingDialog->show();
            m_settingDialog->setFirstTabEnabled(true);
        }
        qCInfo(lcKevraOta).noquote() << "[" + deviceName + "] Update finished.";
    });
    if (m_settingDialog)
        m_settingDialog->setFirstTabEnabled(false);
    runLocalLoop(dialog);
    if (m_settingDialog)
        m_settingDialog->setFirstTabEnabled(true);
}
