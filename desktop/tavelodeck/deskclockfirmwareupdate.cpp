// Firmware update of a desk clock: the clock fetches the images the cloud check offered (the desk
// clock module's check, TikoraLocale::checkFirmware), once the window has asked it to over its LAN
// API; a toast follows the request until the clock answers, an error comes or the toast's time
// runs out.
#include "deskclockfirmwareupdate.h"
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <confirmdialogimpl.h>
#include <devicemanager.h>
#include <protocolclient.h>

#include <QCoreApplication>
#include <QTimer>

DeskClockFirmwareUpdate::DeskClockFirmwareUpdate(TaveloDeck *window) : m_window(window) {}

bool DeskClockFirmwareUpdate::isTikoraUpdateViewOpen() const
{
    return m_tikoraUpdateInProgress || m_tikoraUpdateToast;
}

void DeskClockFirmwareUpdate::showTikoraNotice(const QString &text)
{
    ConfirmDialogImpl notice(DialogNotice, m_window);
    notice.setContent(text);
    notice.exec();
}

void DeskClockFirmwareUpdate::onTikoraUpdateCheckResult(QString deviceSn, UpdateCheckResult result)
{
    if (!result.needUpdate) {
        qCInfo(lcDeviceIo) << "[Tikora] 当前固件已是最新版本";
        showTikoraNotice(TaveloDeck::tr("已是最新版本，不需要更新"));
        return;
    }
    const bool mcu = result.mcu.isComplete();
    const bool app = result.app.isComplete();
    QString text;
    if (mcu && app)
        text = TaveloDeck::tr("发现新固件:\n• MCU 版本: %1\n• APP 版本: %2\n\n").arg(result.mcu.version, result.app.version);
    else if (mcu)
        text = TaveloDeck::tr("发现新 MCU 固件版本: %1\n\n").arg(result.mcu.version);
    else if (app)
        text = TaveloDeck::tr("发现新 APP 固件版本: %1\n\n").arg(result.app.version);
    else {
        qCWarning(lcDeviceIo) << "服务器异常,提示有更新包，但是返回的升级包内容为空";
        showTikoraNotice(TaveloDeck::tr("暂无可用升级包，当前已是最新版本"));
        return;
    }
    qCInfo(lcDeviceIo) << "[Tikora] :" << text;
    showTikoraUpdateDialog(deviceSn, result);
}

void DeskClockFirmwareUpdate::showTikoraUpdateDialog(const QString &deviceSn, const UpdateCheckResult &result)
{
    if (isTikoraUpdateViewOpen()) {
        qCInfo(lcDeviceIo) << "[Tikora] 已有升级界面打开，不再重复显示";
        return;
    }
    startTikoraFirmwareUpdate(deviceSn, result);
}

void DeskClockFirmwareUpdate::startTikoraFirmwareUpdate(const QString &deviceSn, const UpdateCheckResult &result)
{
    m_tikoraUpdateInProgress = true;
    auto *toast = new DialogToast(m_window);
    m_tikoraUpdateToast = toast;
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setTitle(TaveloDeck::tr("Tikora 固件升级"));
    toast->setDes(TaveloDeck::tr("正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。\n升级期间请保持：\n"
                     "• 设备持续通电，勿断电、勿操作按键\n• 电脑正常运行，不进入睡眠、锁屏或休眠\n"
                     "提示：请确保设备供电稳定、网络连接正常，避免升级中断。"));
    const bool both = result.needUpdate && result.mcu.isComplete() && result.app.isComplete();
    toast->setDuration(both ? 60 : 30);
    connect(toast, &QDialog::finished, this, &DeskClockFirmwareUpdate::finishTikoraUpdateRun);

    TikoraDeviceManagerPort *clocks = m_window->deskClockLink().deviceTikoraManager();
    const DeviceTikoraInfo info = clocks ? clocks->getDeviceInfoBySn(deviceSn) : DeviceTikoraInfo();
    if (!info.isValid()) {
        qCWarning(lcDeviceIo) << "[Tikora] no LAN record of" << deviceSn << "; update not started";
        toast->setDes(TaveloDeck::tr("获取设备信息失败，本次升级终止"));
        toast->show();
        QPointer<DialogToast> guard(toast);
        QTimer::singleShot(2000, toast, [guard] {
            if (guard)
                guard->accept();
        });
        return;
    }

    auto *client = new ProtocolClient(m_window);
    m_tikoraUpdateClient = client;
    client->setDeviceIp(info.ip.toString(), info.port);
    connect(client, &ProtocolClient::updateStarted, this, &DeskClockFirmwareUpdate::onTikoraUpdateStarted);
    connect(client, &ProtocolClient::requestFinished, client, &QObject::deleteLater);
    // The client's text is for the log; the toast tells what failed in the window's words.
    connect(client, &ProtocolClient::networkError, this, [this, client](const QString &message) {
        const ReplyFailure failure = client->lastFailure();
        onTikoraUpdateNetworkError(failure.isFailure() ? failure.text() : message);
    });
    client->startUpdate(result);
    toast->exec();
    qCInfo(lcDeviceIo) << "[Tikora] 开始执行固件升级";
}

void DeskClockFirmwareUpdate::onTikoraUpdateStarted(bool success, QString message)
{
    QPointer<DialogToast> toast = m_tikoraUpdateToast;
    if (!toast)
        return;
    const int delay = success ? 5000 : 3000;
    // Refused, nothing updates: the bar stays where it was until the toast closes.
    if (!success)
        toast->stopTimer();
    toast->setDes(success ? TaveloDeck::tr("升级已开始，设备将自动更新并重启，请耐心等待") : TaveloDeck::tr("升级启动失败: %1").arg(message));
    QTimer::singleShot(delay, toast, [toast] {
        if (toast)
            toast->accept();
    });
}

void DeskClockFirmwareUpdate::onTikoraUpdateNetworkError(const QString &message)
{
    qCWarning(lcDeviceIo) << "[Tikora] 升级请求网络错误:" << message;
    QPointer<DialogToast> toast = m_tikoraUpdateToast;
    if (!toast)
        return;
    toast->stopTimer();
    toast->setDes(TaveloDeck::tr("网络错误，升级失败: %1").arg(message));
    QTimer::singleShot(3000, toast, [toast] {
        if (toast)
            toast->accept();
    });
}

void DeskClockFirmwareUpdate::finishTikoraUpdateRun()
{
    m_tikoraUpdateInProgress = false;
    m_tikoraUpdateToast = nullptr;
    if (m_tikoraUpdateClient) {
        m_tikoraUpdateClient->deleteLater();
        m_tikoraUpdateClient = nullptr;
    }
    qCInfo(lcDeviceIo) << "[Tikora] 升级流程结束";
}

bool DeskClockFirmwareUpdate::tikoraOfferValid(const QString &serial, const UpdateCheckResult &result) const
{
    return result.needUpdate && !serial.isEmpty() && serial == m_window->currentDeviceSerial()
           && TaveloDeck::isTikora(DeviceManager::instance().deviceType(m_window->currentDeviceSerial())) && !isTikoraUpdateViewOpen()
           && (result.mcu.isComplete() || result.app.isComplete());
}

void DeskClockFirmwareUpdate::onTikoraAutomaticFirmwareOffer(const QString &serial, const UpdateCheckResult &result,
                                                const QString &title, const QString &text)
{
    const auto describe = [this, &serial] {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(serial, m_window->currentDeviceSerial(), DeviceManager::instance().deviceType(m_window->currentDeviceSerial()),
                 isTikoraUpdateViewOpen() ? QStringLiteral("busy") : QStringLiteral("idle"));
    };
    if (m_tikoraOfferOpen || !tikoraOfferValid(serial, result)) {
        qCInfo(lcDeviceIo).noquote() << "[Tikora] Ignore invalid, stale, or busy automatic firmware update offer:"
                                     << describe();
        return;
    }
    m_tikoraOfferOpen = true;
    auto *dialog = new ConfirmDialogImpl(DialogQuestion, m_window);
    dialog->setObjectName(QStringLiteral("deskClockFirmwareOffer"));
    dialog->setDialogTitle(title.isEmpty() ? QCoreApplication::translate("TikoraStrTranslations", "固件升级") : title);
    dialog->setContent(text.isEmpty()
                           ? QCoreApplication::translate("TikoraStrTranslations", "%1 有新版本固件可更新")
                                 .arg(QStringLiteral("WM415"))
                           : text);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (accepted) {
        if (tikoraOfferValid(serial, result))
            onTikoraUpdateCheckResult(serial, result);
        else
            qCInfo(lcDeviceIo).noquote() << "[Tikora] Automatic firmware update offer became stale or busy:"
                                         << describe();
    }
    delete dialog;
    m_tikoraOfferOpen = false;
}
