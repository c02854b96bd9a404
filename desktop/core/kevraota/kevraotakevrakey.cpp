// The wireless key's upgrades: one side (transmitter or receiver) at a time, or both in one dialog,
// transmitter first, both downloads before both transfers.
#include "kevraotamanager.h"

#include "kevraotarun.h"
#include "otasettingsview.h"

#include <dialdeviceport.h>
#include <firmwareupdatedialog.h>

#include <QFile>

namespace {
// The tips are one literal, joined by line breaks, and both dialogs below show the same text.
QString wirelessKeyTips()
{
    return otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；\n2. 全程维持软件与设备处于已连接状态；\n"
                   "3. 升级前请确认设备电量高于30%，保障升级顺利完成；\n4. OTA 升级过程中触发返回操作，将会终止本次升级；\n"
                   "5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。"));
}

// Shown when no device ID can be found for the run, and also when the port is absent or lacks the
// start function for the side in question.
QString noReceiverText()
{
    return otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。"));
}
}  // namespace

// Upgrades one side. The method itself only prepares the dialog and the run; the work hangs on
// signals: updateConfirmed starts the download, the finished download starts the transfer, the
// transfer's success asks for a reboot, and the reboot signal ends the run. Mic and dongle share
// everything except the signals they listen to and the port calls they make.
void KevraOtaManager::performKevraKeyOta(OTATarget target)
{
    m_currentTarget = target;
    const bool mic = target == Mic;
    qCInfo(lcKevraOta) << "[Kevra OTA] ===== performKevraKeyOta START =====";
    qCInfo(lcKevraOta) << "[Kevra OTA] Target:" << (mic ? "Mic" : "Dongle") << "| PID:" << (mic ? "NQ705_Device" : "NQ705_USB")
                       << "| flashId:" << m_currentFlashId << "| pendingDongle:" << m_pendingDongle;
    if (isDialogAlive()) {
        // A second dialog would strand the first one's run.
        qCInfo(lcKevraOta) << "[Kevra OTA] Another OTA dialog is active, ignore";
        return;
    }
    // Runs after the check for a live dialog, so the handlers of an upgrade still in progress are
    // not cut off. Handlers left from an earlier run would otherwise react to this run's signals
    // too.
    dropUpgradeConnections();
    qCInfo(lcKevraOta) << "[Kevra OTA] Previous upgrade signal connections cleared";

    // A local copy, because m_currentFlashId is a member and may change while the dialog is open;
    // the run stays tied to the accessory it began with.
    const QString flashId = m_currentFlashId;
    const std::optional<DialDeviceInfo> info = deviceInfo(flashId);
    // An unknown device counts as fully charged here: without device info the dialog is given 100.
    const int battery = info ? info->batteryLevel : 100;
    // Copied by value, since the confirm handler uses the offer much later, when m_micResult or
    // m_dongleResult may already hold the answer of another check.
    const FirmwareCheckResult offer = mic ? m_micResult : m_dongleResult;
    // An offer without a download address or version is treated like no update. The return comes
    // before the dialog and the run exist, so there is nothing to undo.
    if (!offer.needUpdate || offer.downloadUrl.isEmpty() || offer.version.isEmpty())
        return;

    const QString deviceName = mic ? otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","TX")) : otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","RX"));
    // Created without a parent, so the dialog frees itself through WA_DeleteOnClose. That is why
    // later handlers reach it through run->dialog and test that for null instead of keeping this
    // raw pointer.
    auto *dialog = new FirmwareUpdateDialog(FirmwareUpdateDialog::Generic, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDeviceName(deviceName);
    dialog->setNewVersion(offer.version);
    dialog->setBatteryLevel(battery);
    dialog->setUpdateContent(!offer.versionInfo.isEmpty()
                                 ? offer.versionInfo
                                 : otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","1. Optimize some known issues to improve User Experience.\n2. Solve the problem "
                                           "of inconsistent linkage.")));
    dialog->setTips(wirelessKeyTips());
    if (m_settingDialog)
        m_settingDialog->hide();
    m_turnletUpgrading = false;
    // The run is shared by the handlers below and outlives the dialog as long as one of them holds
    // it. A late signal can therefore still compare its run with m_run and read run->ended.
    const std::shared_ptr<Run> run = beginRun(dialog, flashId, false);

    // Nothing is downloaded before the user confirms. The first test covers a confirmation that
    // arrives when the dialog is gone or the run is over.
    connect(dialog, &FirmwareUpdateDialog::updateConfirmed, this, [this, run, offer, mic, deviceName] {
        if (!run->dialog || run->ended)
            return;
        // Both buttons are cleared, although only one side is being upgraded, so neither can offer
        // an update while this run is busy.
        if (m_settingDialog) {
            m_settingDialog->setKevraMicUpdateBtn(false, QString());
            m_settingDialog->setKevraDongleUpdateBtn(false, QString());
        }
        run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","下载中")));
        run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","为确保升级成功，请不要关闭或切换至后台")));
        run->dialog->setProgress(0);
        qCInfo(lcKevraOta) << "[Kevra OTA] Starting download for" << deviceName << offer.downloadUrl;
        // The progress and completion callbacks use run->dialog without a null test, so they rely
        // on being called only while the dialog exists.
        startFirmwareDownload(
            run, offer, [run](int percent) { run->dialog->setProgress(percent); },
            [this, run, mic](const QString &path) {
                run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级中")));
                run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","为确保升级成功，请不要关闭或切换至后台")));
                // The bar runs twice from 0 to 100: once for the download and once for the
                // transfer.
                run->dialog->setProgress(0);
                // Looked up only now, because the receiver may have been unplugged or connected
                // again during the download.
                const std::optional<QString> deviceId = deviceIdOf(run->flashId);
                const bool resolved = m_port && (mic ? m_port->hasStartDeviceUpgrade() : m_port->hasStartDongleUpgrade());
                if (!deviceId || !resolved) {
                    // From here the callback owns the downloaded file, so each exit before
                    // takeFirmware has to delete it.
                    QFile::remove(path);
                    failRun(run, noReceiverText());
                    return;
                }
                // Progress, success, error and reboot all arrive as signals of the message
                // handler. Without it a started transfer would never be seen to end, so none is
                // started.
                if (!m_messageHandler) {
                    QFile::remove(path);
                    qCWarning(lcKevraOta) << "[Kevra OTA] No message handler; the upgrade cannot be followed";
                    failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
                    return;
                }
                // takeFirmware takes charge of the path as well as returning the bytes: the exits
                // after this line no longer remove the file.
                const QByteArray image = takeFirmware(path);
                // Stored in the run because the reboot calls happen in later handlers, which
                // dereference it without a test. It has to be set before any of them is connected.
                run->deviceId = deviceId;
                // A signal from an older run fails the comparison with m_run and cannot move the
                // new dialog's bar. Each accepted percentage also restarts the timeout, so a slow
                // transfer goes on as long as it keeps reporting; this does not depend on the
                // dialog.
                const auto progress = [this, run](int percent) {
                    if (run != m_run || run->ended)
                        return;
                    if (run->dialog)
                        run->dialog->setProgress(percent);
                    restartUpgradeTimeout(percent);
                };
                // Serves both sides; only the log text differs. The timeout is stopped first so it
                // cannot report a second failure for the same run, and device recovery follows
                // once the run is marked as failed. Code 7, for example, is shown as "升级失败: 7".
                const auto error = [this, run, mic](int code) {
                    qCWarning(lcKevraOta) << (mic ? "[Kevra OTA] deviceUpgradeError received (single Mic) | error:"
                                                  : "[Kevra OTA] dongleUpgradeError received | error:")
                                          << code << "| safeDlg:" << !run->dialog.isNull();
                    if (runEnded(run, "[Kevra OTA] upgrade error"))
                        return;
                    stopUpgradeTimeout();
                    failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败: %1")).arg(code));
                    recoverDeviceAfterError();
                };
                // The handlers are connected before the start call further down, so a signal sent
                // during that call is not lost.
                if (mic) {
                    connectUpgrade(&DeviceMessageHandler::deviceUpgradeProgress, progress);
                    connectUpgrade(&DeviceMessageHandler::deviceUpgradeSuccess, [this, run](const QString &reported) {
                        if (runEnded(run, "[Kevra OTA] deviceUpgradeSuccess"))
                            return;
                        // An empty ID is accepted as this run's own. With flashId "A", reports of
                        // "" and "A" continue, while "B" is ignored and the timeout keeps running
                        // for the transfer still expected.
                        if (!reported.isEmpty() && reported != run->flashId) {
                            qCWarning(lcKevraOta) << "[Kevra OTA] Success of another accessory ignored:" << reported;
                            return;
                        }
                        qCInfo(lcKevraOta) << "[Kevra OTA] Mic upgrade success | flashId:" << reported;
                        // No more progress will arrive to restart the timeout, so left running it
                        // could fail a transfer that has already succeeded.
                        stopUpgradeTimeout();
                        if (run->dialog)
                            run->dialog->setProgress(100);
                        // If the port cannot reboot the device, no reboot signal is to be
                        // expected, and the run succeeds at once instead of waiting for one.
                        if (!m_port->hasSetDeviceReboot()) {
                            succeedRun(run);
                            return;
                        }
                        // Begin waiting before asking for the reboot: the deviceReboot handler
                        // discards signals while m_waitingReboot is false, so in the opposite
                        // order a quick answer could be dropped.
                        awaitReboot(run);
                        m_port->setDeviceReboot(*run->deviceId, 500);
                    });
                    connectUpgrade(&DeviceMessageHandler::deviceUpgradeError, error);
                    connectUpgrade(&DeviceMessageHandler::deviceReboot, [this, run] {
                        if (runEnded(run, "[Kevra OTA] deviceReboot"))
                            return;
                        // A device can also restart in the middle of a transfer. Only a reboot
                        // that follows the reported success completes the run.
                        if (!m_waitingReboot) {
                            qCWarning(lcKevraOta) << "[Kevra OTA] deviceReboot before the upgrade's success ignored";
                            return;
                        }
                        qCInfo(lcKevraOta) << "[Kevra OTA] deviceReboot received → Mic success (single)";
                        succeedRun(run);
                        if (m_settingDialog)
                            m_settingDialog->setKevraMicUpdateBtn(false, QString());
                    });
                } else {
                    connectUpgrade(&DeviceMessageHandler::dongleUpgradeProgress, progress);
                    connectUpgrade(&DeviceMessageHandler::dongleUpgradeSuccess, [this, run](const QString &reported) {
                        if (runEnded(run, "[Kevra OTA] dongleUpgradeSuccess"))
                            return;
                        // Same rule as for the transmitter: an empty ID passes, a different one is
                        // ignored without ending the run.
                        if (!reported.isEmpty() && reported != run->flashId) {
                            qCWarning(lcKevraOta) << "[Kevra OTA] Success of another accessory ignored:" << reported;
                            return;
                        }
                        qCInfo(lcKevraOta) << "[Kevra OTA] Dongle upgrade success | flashId:" << reported
                                           << "| pendingDongle:" << m_pendingDongle;
                        stopUpgradeTimeout();
                        if (run->dialog)
                            run->dialog->setProgress(100);
                        // The transmitter's reboot is requested before the receiver's, and its own
                        // reboot signal is not awaited in this branch. Clearing the flag keeps a
                        // later receiver upgrade from restarting the transmitter again.
                        if (m_pendingDongle) {
                            // The transmitter was left for later: both parts restart now.
                            if (m_port->hasSetDeviceReboot())
                                m_port->setDeviceReboot(*run->deviceId, 500);
                            m_pendingDongle = false;
                        }
                        if (!m_port->hasSetDongleReboot()) {
                            succeedRun(run);
                            return;
                        }
                        // As on the transmitter's side, waiting has to begin before the call, or
                        // the dongleReboot handler would ignore the answer.
                        awaitReboot(run);
                        m_port->setDongleReboot(*run->deviceId, 500);
                        qCInfo(lcKevraOta) << "[Kevra OTA] p_setDongleReboot called (single)";
                    });
                    connectUpgrade(&DeviceMessageHandler::dongleReboot, [this, run] {
                        if (runEnded(run, "[Kevra OTA] dongleReboot"))
                            return;
                        if (!m_waitingReboot) {
                            qCWarning(lcKevraOta) << "[Kevra OTA] dongleReboot before the upgrade's success ignored";
                            return;
                        }
                        qCInfo(lcKevraOta) << "[Kevra OTA] dongleReboot received → setSuccess";
                        succeedRun(run);
                        if (m_settingDialog)
                            m_settingDialog->setKevraDongleUpdateBtn(false, QString());
                    });
                    connectUpgrade(&DeviceMessageHandler::dongleUpgradeError, error);
                }
                // The && stops at an empty image, so a file that gave no data never reaches the
                // port and is handled like a refused start.
                const bool started = !image.isEmpty()
                                     && (mic ? m_port->startDeviceUpgrade(*deviceId, image)
                                             : m_port->startDongleUpgrade(*deviceId, image));
                qCInfo(lcKevraOta) << "[Kevra OTA] Upgrade call result:" << started;
                if (!started) {
                    // The handlers were connected in advance; after a refused start they must go,
                    // so that no stray signal acts on the failed run.
                    dropUpgradeConnections();
                    failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
                    return;
                }
                // The timeout starts only once the port has accepted the image, so download time
                // does not count towards it.
                startUpgradeTimeout(run->dialog);
            },
            otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","网络异常，请检查电脑网络连接后重试。")));
    });
    // Only the dialog pointer and the reboot flag are reset here. Marking the run as ended,
    // restoring the settings window and emitting otaFinished belong to the finished handler.
    connect(dialog, &FirmwareUpdateDialog::updateCancelled, this, [this] {
        qCInfo(lcKevraOta) << "[Kevra OTA] Cancelled";
        m_dialog = nullptr;
        m_waitingReboot = false;
    });
    // Common end for success, failure and closing by the user. The run is marked as ended first,
    // which makes handlers still connected ignore later signals. The members are reset only if
    // this run is still the current one, so a newer run keeps its state; otaFinished is emitted
    // either way.
    connect(dialog, &QDialog::finished, this, [this, run] {
        run->ended = true;
        if (m_run == run) {
            m_dialog = nullptr;
            m_upgradingFlashId.clear();
            m_waitingReboot = false;
            m_upgradeSucceeded = false;
            stopUpgradeTimeout();
        }
        if (m_settingDialog)
            m_settingDialog->setParentWindowEnabled(true);
        emit otaFinished(run->flashId);
    });
    // Recorded before the user has answered, so the accessory counts as prompted even if the
    // upgrade is declined.
    m_promptedFlashIds.insert(flashId);
    if (m_settingDialog)
        m_settingDialog->setParentWindowEnabled(false);
    runLocalLoop(dialog);
    // Repeats what the finished handler does. Qt does not emit finished for a dialog that is
    // destroyed without being closed, and the window must not stay disabled then.
    if (m_settingDialog)
        m_settingDialog->setParentWindowEnabled(true);
}

// Upgrades both sides in one run with four steps: download TX, download RX, transfer TX, transfer
// RX. Each step starts from the completion of the one before, and neither device is touched until
// both files are there. Unlike the single upgrade, the offers are not tested here, so the caller
// must have a usable result for both sides.
void KevraOtaManager::performKevraKeyChainOta()
{
    qCInfo(lcKevraOta) << "[Kevra OTA Chain] ===== START =====";
    if (isDialogAlive()) {
        qCInfo(lcKevraOta) << "[Kevra OTA Chain] Another OTA dialog is active, ignore";
        return;
    }
    const QString flashId = m_currentFlashId;
    const std::optional<DialDeviceInfo> info = deviceInfo(flashId);
    const int battery = info ? info->batteryLevel : 100;
    const FirmwareCheckResult micOffer = m_micResult;
    const FirmwareCheckResult dongleOffer = m_dongleResult;

    auto *dialog = new FirmwareUpdateDialog(FirmwareUpdateDialog::Generic, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setChainMode(true);
    dialog->setDeviceName(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","TX and RX")));
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // first version is not taken for a placeholder. Versions 1.2 and 1.5 give "TX: 1.2  /  RX:
    // 1.5".
    dialog->setNewVersion(QStringLiteral("TX: %1  /  RX: %2").arg(micOffer.version, dongleOffer.version));
    dialog->setBatteryLevel(battery);
    // Only one set of notes is shown: the transmitter's if it has any, then the receiver's, then a
    // general text.
    dialog->setUpdateContent(!micOffer.versionInfo.isEmpty()      ? micOffer.versionInfo
                             : !dongleOffer.versionInfo.isEmpty() ? dongleOffer.versionInfo
                                                                  : otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","固件升级")));
    dialog->setTips(wirelessKeyTips());
    if (m_settingDialog)
        m_settingDialog->hide();
    m_turnletUpgrading = false;
    const std::shared_ptr<Run> run = beginRun(dialog, flashId, false);

    // Step C and D: the transmitter's transfer, then on its success the receiver's.
    auto transfer = [this, run](const QString &micPath, const QString &donglePath) {
        if (!run->dialog || run->ended)
            return;
        run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级中")));
        run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","TX升级中，请勿断开连接…（共 4 步，第 3 步）")));
        // The bar starts again for the transfers: the transmitter fills 0 to 80 and the receiver
        // 80 to 100.
        run->dialog->setProgress(0);
        const std::optional<QString> deviceId = deviceIdOf(run->flashId);
        // Only the transmitter's start function is tested at this point; the receiver's is tested
        // when its turn comes, after the transmitter has been written.
        if (!deviceId || !m_port || !m_port->hasStartDeviceUpgrade()) {
            // Both downloads are complete by now, so the early exits must remove two files.
            QFile::remove(micPath);
            QFile::remove(donglePath);
            failRun(run, noReceiverText());
            return;
        }
        if (!m_messageHandler) {
            QFile::remove(micPath);
            QFile::remove(donglePath);
            failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
            return;
        }
        // The transmitter's file is used up here, while the receiver's stays on disk until the
        // transmitter succeeds. The exits that follow therefore have only donglePath to delete.
        const QByteArray micImage = takeFirmware(micPath);
        if (micImage.isEmpty()) {
            QFile::remove(donglePath);
            failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
            return;
        }
        // Needed by the success handlers, which start the receiver's transfer and reboot both
        // sides with this same ID.
        run->deviceId = deviceId;
        // Builds an error handler for either half of the chain. The label is kept as a bare
        // pointer, so it must be a string literal or something else that outlives the connection.
        const auto chainError = [this, run](const char *label) {
            return [this, run, label](int code) {
                qCWarning(lcKevraOta) << label << code << "| safeDlg:" << !run->dialog.isNull();
                if (runEnded(run, "[Kevra OTA Chain] upgrade error"))
                    return;
                stopUpgradeTimeout();
                failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败: %1")).arg(code));
                recoverDeviceAfterError();
            };
        };
        dropUpgradeConnections();
        connectUpgrade(&DeviceMessageHandler::deviceUpgradeProgress, [this, run](int percent) {
            if (run != m_run || run->ended)
                return;
            // Scales to the transmitter's share: 50 percent shows as 40, and 100 as 80. The
            // timeout gets the unscaled value.
            if (run->dialog)
                run->dialog->setProgress(qRound(percent * 0.8));
            restartUpgradeTimeout(percent);
        });
        connectUpgrade(&DeviceMessageHandler::deviceUpgradeError, chainError("[Kevra OTA Chain] deviceUpgradeError (Mic) | err:"));
        connectUpgrade(&DeviceMessageHandler::deviceUpgradeSuccess, [this, run, donglePath, chainError](const QString &reported) {
            if (runEnded(run, "[Kevra OTA Chain] deviceUpgradeSuccess"))
                return;
            if (!reported.isEmpty() && reported != run->flashId) {
                qCWarning(lcKevraOta) << "[Kevra OTA Chain] Success of another accessory ignored:" << reported;
                return;
            }
            qCInfo(lcKevraOta) << "[Kevra OTA Chain] Mic upgrade success → continue to Dongle";
            stopUpgradeTimeout();
            // Removes the transmitter's handlers before the receiver's are connected, so a
            // repeated success cannot start the second transfer twice and a late transmitter error
            // cannot fail it.
            dropUpgradeConnections();
            // The dialog can be gone although the run has not been marked as ended. The receiver's
            // file is then deleted, as nothing else will read it.
            if (!run->dialog) {
                QFile::remove(donglePath);
                return;
            }
            run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级中")));
            run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","RX升级中，请勿断开连接…（共 4 步，第 4 步）")));
            run->dialog->setProgress(80);
            // Read only now, after the transmitter's success. From here the file is used up, so
            // the failures below leave nothing to delete.
            const QByteArray dongleImage = takeFirmware(donglePath);
            if (dongleImage.isEmpty()) {
                failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
                return;
            }
            if (!m_port || !m_port->hasStartDongleUpgrade()) {
                failRun(run, noReceiverText());
                return;
            }
            connectUpgrade(&DeviceMessageHandler::dongleUpgradeProgress, [this, run](int percent) {
                if (run != m_run || run->ended)
                    return;
                // The receiver's share comes on top of the transmitter's 80: 50 percent shows as
                // 90, and 100 as 100.
                if (run->dialog)
                    run->dialog->setProgress(80 + qRound(percent * 0.2));
                restartUpgradeTimeout(percent);
            });
            connectUpgrade(&DeviceMessageHandler::dongleUpgradeSuccess, [this, run](const QString &reported) {
                if (runEnded(run, "[Kevra OTA Chain] dongleUpgradeSuccess"))
                    return;
                if (!reported.isEmpty() && reported != run->flashId) {
                    qCWarning(lcKevraOta) << "[Kevra OTA Chain] Success of another accessory ignored:" << reported;
                    return;
                }
                qCInfo(lcKevraOta) << "[Kevra OTA Chain] Dongle upgrade success → reboot both";
                stopUpgradeTimeout();
                if (run->dialog)
                    run->dialog->setProgress(100);
                // Both sides now have their new firmware, so no part is left for later.
                m_pendingDongle = false;
                // The transmitter was not restarted after its own success; its reboot was held
                // back until the receiver's transfer was done too. The chain listens only for
                // dongleReboot, so the receiver's restart is what completes the run.
                if (m_port->hasSetDeviceReboot())
                    m_port->setDeviceReboot(*run->deviceId, 500);
                if (!m_port->hasSetDongleReboot()) {
                    succeedRun(run);
                    return;
                }
                awaitReboot(run);
                m_port->setDongleReboot(*run->deviceId, 500);
                qCInfo(lcKevraOta) << "[Kevra OTA Chain] Rebooting Mic then Dongle";
            });
            connectUpgrade(&DeviceMessageHandler::dongleReboot, [this, run] {
                if (runEnded(run, "[Kevra OTA Chain] dongleReboot"))
                    return;
                // A receiver restart during its own transfer arrives here with the flag still
                // false and must not count as success.
                if (!m_waitingReboot) {
                    qCWarning(lcKevraOta) << "[Kevra OTA Chain] dongleReboot before the receiver's success ignored";
                    return;
                }
                qCInfo(lcKevraOta) << "[Kevra OTA Chain] dongleReboot → setSuccess";
                succeedRun(run);
            });
            connectUpgrade(&DeviceMessageHandler::dongleUpgradeError, chainError("[Kevra OTA Chain] dongleUpgradeError | err:"));
            const bool started = m_port->startDongleUpgrade(*run->deviceId, dongleImage);
            qCInfo(lcKevraOta) << "[Kevra OTA Chain] Dongle upgrade started" << started;
            // The transmitter is already upgraded at this point; the run is still reported as
            // failed because the receiver's half did not start.
            if (!started) {
                dropUpgradeConnections();
                failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
                return;
            }
            startUpgradeTimeout(run->dialog);
        });
        const bool started = m_port->startDeviceUpgrade(*deviceId, micImage);
        qCInfo(lcKevraOta) << "[Kevra OTA Chain] Mic upgrade started" << started;
        if (!started) {
            dropUpgradeConnections();
            // The transmitter never started, so its success handler will not run to use up the
            // receiver's file.
            QFile::remove(donglePath);
            failRun(run, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
            return;
        }
        startUpgradeTimeout(run->dialog);
    };

    // Starts step one. The transfer closure is handed through both download callbacks, so it runs
    // only when the second file has arrived.
    connect(dialog, &FirmwareUpdateDialog::updateConfirmed, this, [this, run, micOffer, dongleOffer, transfer] {
        if (!run->dialog || run->ended)
            return;
        if (m_settingDialog) {
            m_settingDialog->setKevraMicUpdateBtn(false, QString());
            m_settingDialog->setKevraDongleUpdateBtn(false, QString());
        }
        // Here old handlers are dropped on confirmation rather than when the dialog opens;
        // transfer drops them once more just before connecting its own.
        dropUpgradeConnections();
        run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","正在下载TX固件")));
        run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","TX固件下载中…（共 4 步，第 1 步）")));
        run->dialog->setProgress(0);
        // The two downloads share one bar: the transmitter's at 40 percent shows 20, the
        // receiver's at 40 percent shows 70.
        startFirmwareDownload(
            run, micOffer, [run](int percent) { run->dialog->setProgress(qRound(percent * 0.5)); },
            [this, run, dongleOffer, transfer](const QString &micPath) {
                // Kept until the receiver's file is in; removed whatever happens to the run.
                run->leftovers << micPath;
                run->dialog->setProgressTitle(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","正在下载RX固件")));
                run->dialog->setProgressMessage(otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","RX固件下载中…（共 4 步，第 2 步）")));
                run->dialog->setProgress(50);
                auto *download = startFirmwareDownload(
                    run, dongleOffer, [run](int percent) { run->dialog->setProgress(50 + qRound(percent * 0.5)); },
                    [micPath, transfer](const QString &donglePath) { transfer(micPath, donglePath); },
                    otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","RX固件下载失败")));
                // A null result means the second download did not begin, so its callback will
                // never pass the transmitter's file on, and the file is deleted at once.
                if (!download)
                    QFile::remove(micPath);
            },
            otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","TX固件下载失败")));
    });
    connect(dialog, &FirmwareUpdateDialog::updateCancelled, this, [this] {
        qCInfo(lcKevraOta) << "[Kevra OTA Chain] Cancelled at confirm";
        m_dialog = nullptr;
        m_waitingReboot = false;
    });
    connect(dialog, &QDialog::finished, this, [this, run] {
        // Covers runs that end between the first download and the transfer. The path may already
        // have been removed elsewhere; QFile::remove then merely returns false.
        for (const QString &path : std::as_const(run->leftovers))
            QFile::remove(path);
        run->ended = true;
        // A newer run may have taken over m_run; its dialog pointer, flags and timeout must not be
        // reset by the end of this one.
        if (m_run == run) {
            m_dialog = nullptr;
            m_upgradingFlashId.clear();
            m_waitingReboot = false;
            m_upgradeSucceeded = false;
            stopUpgradeTimeout();
        }
        if (m_settingDialog)
            m_settingDialog->setParentWindowEnabled(true);
        emit otaFinished(run->flashId);
    });
    m_promptedFlashIds.insert(flashId);
    if (m_settingDialog)
        m_settingDialog->setParentWindowEnabled(false);
    runLocalLoop(dialog);
    // Enables the window even if the dialog went away without emitting finished; after a normal
    // close this only repeats the handler's call.
    if (m_settingDialog)
        m_settingDialog->setParentWindowEnabled(true);
}
