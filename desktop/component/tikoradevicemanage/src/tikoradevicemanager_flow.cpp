// Adding a desk clock: the Bluetooth and Wi-Fi checks, the Bluetooth LE search with its found list,
// the connection to the chosen clock, and the Wi-Fi hand-off over Bluetooth LE or the LAN.
#include "tikoradevicemanager.h"

#include "bledevicemanager.h"
#include "bluetoothnodevicefounddlg.h"
#include "deviceconnectingdlg.h"
#include "devicelistdialog.h"
#include "devicenetworkguidedlg.h"
#include "deviceofflinedlg.h"
#include "devicewatchermanager.h"
#include "guidedialogs.h"
#include "protocolclient.h"
#include "wificredentials.h"
#include "tikoraloadingdialog.h"
#include "wificonfigdlg.h"

#include <devicecontroller.h>
#include <deviceprotocolerror.h>
#include <wifichecker.h>

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QVariantMap>

#include <memory>

// ---- Checks and search

void TikoraDeviceManager::checkBluetoothAndShowWifiGuide()
{
    // The checks run in order: Bluetooth, presence of a Wi-Fi adapter, Wi-Fi switched on, then the
    // search. The first one that fails shows its guide and ends the call. Without a controller
    // nothing can be checked, and the plain Wi-Fi guide is shown instead.
    if (!m_deviceController) {
        qDebug() << "DeviceController not set, cannot check bluetooth status";
        showWifiGuide();
        return;
    }
    const int status = m_deviceController->checkBluetoothStatus();
    qDebug() << "Bluetooth status check result:" << status;
    // Status 2 leads to the guide for turning Bluetooth on and status 1 to the scan failure
    // notice; any other value lets the checks go on.
    if (status == 2) {
        BluetoothTikoraGuideDlg guide(m_parentWidget);
        // Where no settings program is found the guide button would have nothing to open, so the
        // guide tells in words how to turn Bluetooth on.
        if (!DeviceController::hasBluetoothSettingsProgram())
            guide.setTurnOnByHand(DeviceController::turnOnInSystemSettingsText());
        // Capturing the local guide by reference works because exec() blocks below: the button can
        // only be clicked while the guide still exists. The controller is tested again, since
        // exec() runs an event loop in which it may have gone.
        connect(&guide, &BaseGuideDialog::guideButtonClicked, this, [this, &guide] {
            if (m_deviceController)
                m_deviceController->openBluetoothSettingWindow();
            guide.accept();
        });
        guide.exec();
        // Returns without searching even if the user has just turned Bluetooth on; the whole check
        // has to be started again.
        return;
    }
    if (status == 1) {
        Bluetooth_Scan_FailedDlg guide(m_parentWidget);
        guide.exec();
        return;
    }
    WifiChecker *wifi = m_deviceController->m_wifiChecker;
    // Without a checker the Wi-Fi state is unknown, and that does not stand in the way of a
    // Bluetooth search.
    if (!wifi) {
        qDebug() << "DeviceController or WifiChecker not initialized";
        showDeviceFindUI();
        return;
    }
    // Refreshed before it is read, because the user may have switched Wi-Fi since the last check.
    wifi->refreshStatus();
    if (!wifi->hasWifi()) {
        WIFI_NOT_GuideDlg guide(m_parentWidget);
        guide.exec();
        return;
    }
    if (!wifi->isWifiEnabled()) {
        showWifiEnabledGuide();
        return;
    }
    showDeviceFindUI();
}

void TikoraDeviceManager::showWifiEnabledGuide()
{
    WifiGuideDlg guide(m_parentWidget);
    // Controller and checker are looked up on the click instead of being captured, as both are
    // tested for null at that moment.
    connect(&guide, &BaseGuideDialog::guideButtonClicked, this, [this] {
        if (m_deviceController && m_deviceController->m_wifiChecker)
            m_deviceController->m_wifiChecker->openWifiSettings();
    });
    guide.exec();
}

void TikoraDeviceManager::showWifiGuide()
{
    DeviceNetworkGuideDlg guide(m_parentWidget);
    connect(&guide, &DeviceNetworkGuideDlg::wifiConfigRequested, this, &TikoraDeviceManager::onWifiGuideConfirmed);
    guide.exec();
}

void TikoraDeviceManager::onWifiGuideConfirmed()
{
    qDebug() << "Wi-Fi guide confirmed, emitting deviceConnected signal";
    // Reached from the guide of showWifiGuide, not from the one in runNetworkGuide: no clock is
    // connected here, so fixed values are sent.
    emit deviceConnected(3, QStringLiteral("Wi-Fi Device"));
}

void TikoraDeviceManager::showDeviceFindUI()
{
    if (m_deviceListDialog)
        m_deviceListDialog->close();
    // Closing a visible guide emits rejected, so onScanGuideCancelled stops the earlier scan. That
    // has to happen before startScan below, or it would end the new one.
    if (m_scanGuideDialog)
        m_scanGuideDialog->close();
    m_deviceList.clear();
    // A new search is a first set-up: a reset left pending earlier must not take its credentials.
    clearResetPending();
    auto *guide = new Device_ConnectingGuidDlg(m_parentWidget);
    m_scanGuideDialog = guide;
    guide->setWindowModality(Qt::ApplicationModal);
    guide->setAttribute(Qt::WA_DeleteOnClose);
    connect(guide, &QDialog::rejected, this, &TikoraDeviceManager::onScanGuideCancelled);
    connect(guide, &QObject::destroyed, this, [] { qDebug() << "Device_ConnectingGuidDlg destroyed"; });
    guide->show();
    m_bleDeviceManager->startScan();
    qDebug() << "开始扫描蓝牙设备...";
    // Without a usable plug-in no scan runs and none would ever end: the search is an empty one.
    if (!m_bleDeviceManager->isAvailable())
        onBleDeviceScanFinished(0);
}

// Runs when the user dismisses the guide. The list is emptied too, so that a later search does not
// show clocks from this one.
void TikoraDeviceManager::onScanGuideCancelled()
{
    qDebug() << "Scan guide cancelled, stopping scan";
    m_bleDeviceManager->stopScan();
    m_deviceList.clear();
}

void TikoraDeviceManager::onBleDeviceDiscovered(int protocolType, const QString &addr, const QString &name)
{
    // There are two modes. A re-configuration connects to its target clock as soon as it is seen;
    // an ordinary search collects every clock and opens the list at the first.
    Q_UNUSED(protocolType)
    if (m_isReconfigMode && !m_reconfigTargetMac.isEmpty()) {
        // The re-configuration search acts on its one clock and ignores every other.
        if (normalizedMac(addr) != normalizedMac(m_reconfigTargetMac))
            return;
        qDebug() << "发现目标设备，停止扫描并开始连接";
        // The mode is still on while the scan is stopped, so a finished signal raised by this is
        // ignored in onBleDeviceScanFinished and no list or "nothing found" dialog appears.
        m_bleDeviceManager->stopScan();
        if (m_loadingDialog)
            m_loadingDialog->setText(QCoreApplication::translate("TikoraStrTranslations", "正在连接蓝牙设备..."));
        m_bleDeviceManager->connectToDevice(addr);
        // With the mode off, the timer set in startReconfigWifi finds nothing to fail.
        m_isReconfigMode = false;
        m_reconfigTargetMac.clear();
        return;
    }
    const QString shown = name.isEmpty() ? QCoreApplication::translate("TikoraStrTranslations", "未知设备") : name;
    qDebug() << "发现设备 2 - SN:" << addr << "名称:" << shown;
    // Added before the list is opened, so that the dialog already shows this clock.
    addDeviceToList(addr, shown);
    if (m_scanGuideDialog && m_scanGuideDialog->isVisible()) {
        qDebug() << "发现第一个设备，关闭扫描界面";
        // Closing emits rejected, which would reach onScanGuideCancelled: the scan would stop
        // after the first clock and the list just filled would be emptied.
        disconnect(m_scanGuideDialog, nullptr, this, nullptr);
        m_scanGuideDialog->close();
        showDeviceListAfterScan();
    }
}

// Entries keep the Bluetooth address under "sn", and the list hands that value back to
// onDeviceConnectRequested. A clock reported again under the same address is dropped, so the name
// seen first stays.
void TikoraDeviceManager::addDeviceToList(const QString &addr, const QString &name)
{
    for (const QVariant &entry : std::as_const(m_deviceList)) {
        if (entry.toMap().value(QStringLiteral("sn")).toString() == addr)
            return;
    }
    m_deviceList.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("sn"), addr}});
    qDebug() << "添加设备 1 - SN:" << addr << "名称:" << name;
    // An open list is given the whole set again, not only the new entry.
    if (m_deviceListDialog && m_deviceListVisible)
        m_deviceListDialog->setDevices(m_deviceList);
}

void TikoraDeviceManager::showDeviceListAfterScan()
{
    // A visible list is only refilled; building a second modal dialog would put one on top of the
    // other.
    if (m_deviceListDialog && m_deviceListDialog->isVisible()) {
        qDebug() << "DeviceListDialog already visible, updating data";
        m_deviceListDialog->setDevices(m_deviceList);
        return;
    }
    if (m_deviceListDialog)
        m_deviceListDialog->deleteLater();
    auto *dialog = new DeviceListDialog(m_parentWidget);
    m_deviceListDialog = dialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The clean-up reads m_deviceListVisible to decide whether the scan has to stop, so the flag
    // is lowered only after it.
    connect(dialog, &QObject::destroyed, this, [this] {
        qDebug() << "DeviceListDialog destroyed";
        cleanupDeviceListDialog();
        m_deviceListVisible = false;
    });
    setupDeviceListDialogConnections();
    m_deviceListVisible = true;
    dialog->setDevices(m_deviceList);
    dialog->show();
    qDebug() << "设备列表对话框已显示，共" << m_deviceList.size() << "个设备";
}

void TikoraDeviceManager::setupDeviceListDialogConnections()
{
    if (!m_deviceListDialog)
        return;
    // Back does no more than close the list. WA_DeleteOnClose then destroys it, and the destroyed
    // handler stops the scan and drops open links.
    connect(m_deviceListDialog, &DeviceListDialog::backClicked, this, [this] {
        if (m_deviceListDialog)
            m_deviceListDialog->close();
    });
    connect(m_deviceListDialog, &DeviceListDialog::deviceConnectRequested, this,
            &TikoraDeviceManager::onDeviceConnectRequested);
}

void TikoraDeviceManager::disconnectConnectedBleDevices()
{
    // Works on a copy: disconnecting may change the manager's own table while this loop runs.
    const auto devices = m_bleDeviceManager->getDevices();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        if (!it->connected)
            continue;
        qDebug() << "断开已连接的设备:" << it->address;
        m_bleDeviceManager->disconnectDevice(it->address);
    }
}

void TikoraDeviceManager::showLoadingDialog(const QString &text, int delayMs)
{
    // A replaced busy box would stay modal and hidden: it is closed and deleted first.
    if (m_loadingDialog) {
        m_loadingDialog->closeImmediately();
        m_loadingDialog->deleteLater();
    }
    m_loadingDialog = new TikoraLoadingDialog(text, m_parentWidget);
    m_loadingDialog->showWithDelay(delayMs);
}

// Connects the clock picked in the list. The value in sn is its Bluetooth address, as stored by
// addDeviceToList. A clock already known on the LAN needs no Bluetooth link and is reported as
// connected at once; any other goes through the Bluetooth connection and then the Wi-Fi guide.
void TikoraDeviceManager::onDeviceConnectRequested(const QString &sn, const QString &name)
{
    qDebug() << "用户选择连接设备 - SN:" << sn << "名称:" << name;
    // A clock picked from the list gets its credentials over Bluetooth LE.
    clearResetPending();
    m_isConnecting = true;
    m_connectedDeviceMac = sn;
    showLoadingDialog(QCoreApplication::translate("TikoraStrTranslations", "连接中..."), 100);
    const DeviceTikoraInfo record = getDeviceInfoByMac(sn);
    if (!record.isValid()) {
        // The plug-in may never answer (a clock gone since the scan, an error it does not
        // report): the busy box, modal and without a button, ends after a while all the same.
        const int attempt = ++m_connectAttempt;
        // Raised before connectToDevice, so that an answer given during that call already finds it
        // set.
        m_connectPending = true;
        QTimer::singleShot(m_connectTimeoutMs, this, [this, attempt] { onConnectTimedOut(attempt); });
        m_bleDeviceManager->connectToDevice(sn);
        return;
    }
    qDebug() << "找到设备,加入设备列表";
    m_bleDeviceManager->stopScan();
    disconnectConnectedBleDevices();
    if (m_deviceListDialog)
        m_deviceListDialog->close();
    if (m_loadingDialog)
        m_loadingDialog->closeImmediately();
    emit deviceTikoraConnected(record.mac, record.sn);
    qDebug() << "m_connectedDeviceMac 111:" << record.mac << " mac:" << m_connectedDeviceMac;
    // No hand-off is left to wait for. With the address still set, the next online report of this
    // clock would complete one.
    m_connectedDeviceMac.clear();
    m_isConnecting = false;
}

void TikoraDeviceManager::onConnectTimedOut(int attempt)
{
    // The pending flag is lowered by a successful connect, a failed one and the closing of the
    // list; after any of these the timer has nothing to report.
    if (attempt != m_connectAttempt || !m_connectPending)
        return;
    // Lowered before the disconnect, because onBleDeviceDisconnected would otherwise take it for a
    // failed connect and send the same notice a second time.
    m_connectPending = false;
    qWarning() << "蓝牙连接超时:" << m_connectedDeviceMac;
    if (!m_connectedDeviceMac.isEmpty())
        m_bleDeviceManager->disconnectDevice(m_connectedDeviceMac);
    if (m_loadingDialog)
        m_loadingDialog->closeImmediately();
    emit sigFailureNotice(
        QCoreApplication::translate("TikoraStrTranslations", "连接设备失败，请确保设备已开机并靠近电脑后重试。"));
}

// Runs when the list is destroyed, as after the back button. It gives up an attempt still under
// way, so the timeout stays silent, and drops Bluetooth links. onBleDeviceConnected detaches it
// first to keep its link.
void TikoraDeviceManager::cleanupDeviceListDialog()
{
    m_connectPending = false;
    if (m_deviceListVisible)
        m_bleDeviceManager->stopScan();
    disconnectConnectedBleDevices();
    // Still set when the user leaves the list in the middle of a connect; the modal busy box would
    // otherwise remain on screen.
    if (m_isConnecting) {
        m_isConnecting = false;
        if (m_loadingDialog)
            m_loadingDialog->closeImmediately();
    }
}

void TikoraDeviceManager::onBleDeviceScanFinished(int count)
{
    qDebug() << "蓝牙扫描完成，共发现" << count << "个设备";
    // A re-configuration reports failure through its own timer, so the end of the scan shows
    // nothing here.
    if (m_isReconfigMode) {
        qDebug() << "重新配网模式，扫描完成但自动连接流程中，不显示设备列表";
        return;
    }
    if (m_scanGuideDialog)
        m_scanGuideDialog->close();
    if (count <= 0) {
        qDebug() << "没有发现任何设备";
        Bluetooth_Not_device_FoundDlg dialog(m_parentWidget);
        // The dialog is accepted first, then the new search opens its guide with show(). That call
        // does not block, so exec() below can return while the new search runs.
        connect(&dialog, &Bluetooth_Not_device_FoundDlg::signalRescanClicked, this, [this, &dialog] {
            qDebug() << "[Bluetooth_Not_device_FoundDlg] 重新扫描";
            dialog.accept();
            showDeviceFindUI();
        });
        dialog.exec();
        return;
    }
    // Clocks were added to the open list as they were found, so there is nothing left to update.
    if (m_deviceListDialog && m_deviceListDialog->isVisible())
        return;
    showDeviceListAfterScan();
}

// Moves from the connected link to the Wi-Fi guide. It serves both a clock picked from the list
// and one found by the re-configuration search, and closes whatever dialogs either has left open.
void TikoraDeviceManager::onBleDeviceConnected(const QString &addr)
{
    qDebug() << "设备已连接:" << addr;
    m_connectPending = false;
    if (m_loadingDialog) {
        m_loadingDialog->closeImmediately();
        m_loadingDialog = nullptr;
    }
    // Takes the address as the Bluetooth side spells it, since onSendWifiPwd later looks the clock
    // up in the device table by exactly this text.
    m_connectedDeviceMac = addr;
    qDebug() << "m_connectedDeviceMac 111 add:" << addr << " mac:" << m_connectedDeviceMac;
    const auto devices = m_bleDeviceManager->getDevices();
    const auto it = devices.constFind(addr);
    if (it != devices.cend()) {
        m_connectedDeviceName = it->name;
        qDebug() << "设备名称:" << m_connectedDeviceName;
    } else {
        m_connectedDeviceName = QCoreApplication::translate("TikoraStrTranslations", "未知设备");
    }
    m_bleDeviceManager->stopScan();
    qDebug() << "设备已连接，停止蓝牙扫描";
    if (m_deviceListVisible && m_deviceListDialog) {
        qDebug() << "关闭设备列表对话框";
        // Its clean-up would drop the clock just connected.
        disconnect(m_deviceListDialog, nullptr, this, nullptr);
        m_deviceListDialog->close();
        m_deviceListVisible = false;
    }
    m_isConnecting = false;
    // Blocks until the guide is closed, so the list of found clocks is emptied only after that.
    showDeviceNetworkGuideDlg();
    m_deviceList.clear();
}

void TikoraDeviceManager::onBleDeviceDisconnected(const QString &addr)
{
    qDebug() << "设备已断开:" << addr << " mac:" << m_connectedDeviceMac;
    if (addr == m_connectedDeviceMac && m_loadingDialog)
        m_loadingDialog->closeImmediately();
    // A disconnect is a failure only while a connect is pending. Links dropped on purpose, after a
    // hand-off or on cancel, end here without a notice.
    if (addr != m_connectedDeviceMac || !m_connectPending)
        return;
    // The connect the user asked for failed: the list stays open to try again.
    m_connectPending = false;
    emit sigFailureNotice(
        QCoreApplication::translate("TikoraStrTranslations", "连接设备失败，请确保设备已开机并靠近电脑后重试。"));
}

void TikoraDeviceManager::onBleDeviceMessageReceived(const QString &addr, const QByteArray &data)
{
    Q_UNUSED(data)
    qDebug() << "设备 onBleDeviceMessageReceived:" << addr;
}

// ---- Wi-Fi hand-off

void TikoraDeviceManager::clearResetPending()
{
    // Both values go together: onSendWifiPwd chooses the LAN only when the flag is set and the
    // serial number is not empty.
    m_isResetPending = false;
    m_pendingDeviceSn.clear();
}

void TikoraDeviceManager::showDeviceNetworkGuideDlg()
{
    // Opened for a clock on the Bluetooth LE link: the credentials go that way.
    clearResetPending();
    runNetworkGuide();
}

void TikoraDeviceManager::showDeviceNetworkGuideDlgForReset(const QString &deviceSn)
{
    // Set before the guide opens, as the credentials entered after it are routed by these two
    // values: over the LAN to the clock with this serial number.
    m_isResetPending = true;
    m_pendingDeviceSn = deviceSn;
    qDebug() << "pendingDeviceSn:" << deviceSn;
    runNetworkGuide();
}

void TikoraDeviceManager::runNetworkGuide()
{
    if (m_offlineDialog)
        m_offlineDialog->close();
    // The guide lives on this frame and exec() blocks, so it is destroyed when the function
    // returns. The destroyed handler below then decides whether the Bluetooth link is still
    // needed.
    DeviceNetworkGuideDlg guide(m_parentWidget);
    // Shared with the destroyed handler, which runs after this call's frame is gone only if the
    // guide outlived it; it does not, but the flag must stay valid until that handler has run.
    const auto cancelled = std::make_shared<bool>(true);
    // Fires inside the event loop of exec(), so the connecting box goes once the guide is up.
    QTimer::singleShot(50, this, [this] {
        if (m_loadingDialog) {
            m_loadingDialog->closeImmediately();
            qDebug() << "[showDeviceNetworkGuideDlg] 关闭'连接中'加载对话框";
        }
    });
    connect(&guide, &DeviceNetworkGuideDlg::scanStarted, this, [this] {
        qDebug() << "[showDeviceNetworkGuideDlg] scanStarted 触发";
        showLoadingDialog(QCoreApplication::translate("TikoraStrTranslations", "正在扫描Wi-Fi..."), 0);
    });
    connect(&guide, &DeviceNetworkGuideDlg::scanFinished, this, [this] {
        qDebug() << "[showDeviceNetworkGuideDlg] scanFinished 触发";
        if (m_loadingDialog)
            m_loadingDialog->closeImmediately();
    });
    // A chosen network means the flow goes on in the Wi-Fi form. Once the flag is false, the
    // destroyed handler keeps the Bluetooth link and the pending reset for that form; if the guide
    // is left without a choice it stays true and both are given up.
    connect(&guide, &DeviceNetworkGuideDlg::wifiConfigRequested, this, [this, cancelled](const WifiScanResult &result) {
        *cancelled = false;
        handleWifiConfigRequest(result);
    });
    connect(&guide, &QObject::destroyed, this, [this, cancelled] {
        qDebug() << "[showDeviceNetworkGuideDlg] 对话框被销毁";
        if (!*cancelled) {
            qDebug() << "正常配网流程，保持蓝牙连接";
            return;
        }
        qDebug() << "用户取消操作，断开蓝牙连接";
        if (!m_connectedDeviceMac.isEmpty())
            m_bleDeviceManager->disconnectDevice(m_connectedDeviceMac);
        // A reset left in the guide sends nothing later.
        clearResetPending();
    });
    guide.exec();
    m_isConnecting = false;
}

void TikoraDeviceManager::handleWifiConfigRequest(const WifiScanResult &result)
{
    if (m_loadingDialog)
        m_loadingDialog->closeImmediately();
    if (m_wifiConfigDialog) {
        m_wifiConfigDialog->close();
        m_wifiConfigDialog = nullptr;
    }
    // Has no parent, so WA_DeleteOnClose is what frees it. It is shown without blocking and can
    // therefore outlive the guide that asked for it.
    auto *form = new WifiConfigDlg(nullptr);
    m_wifiConfigDialog = form;
    form->setWifiList(result);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    // Covers every way of finishing the form. Hiding a QDialog does not emit finished, so hiding
    // it for a send leaves link and reset in place.
    connect(form, &QDialog::finished, this, [this](int) { onWifiFormFinished(); });
    connect(form, &WifiConfigDlg::sendWifiPwdClicked, this, &TikoraDeviceManager::onSendWifiPwd);
    form->show();
}

void TikoraDeviceManager::onWifiFormFinished()
{
    qDebug() << "[WifiConfigDlg] 对话框已关闭，断开蓝牙连接";
    // The user left the form without sending: a reset waiting for it is over.
    clearResetPending();
    // An empty address means the hand-off has already ended elsewhere and no link is left to drop.
    if (m_connectedDeviceMac.isEmpty())
        return;
    qDebug() << "WiFi配置对话框关闭，断开蓝牙连接:" << m_connectedDeviceMac;
    m_bleDeviceManager->disconnectDevice(m_connectedDeviceMac);
    m_connectedDeviceMac.clear();
}

void TikoraDeviceManager::showSendFailure(const QString &reason, Blame blame)
{
    // The form hides itself once it has asked to send; bring it back after that.
    QTimer::singleShot(0, this, [this, reason, blame] {
        // The form may have been closed before this deferred call runs; then there is nowhere to
        // show the reason.
        if (!m_wifiConfigDialog)
            return;
        // Blame::Entries marks the message as a Wi-Fi error, caused by what the user typed;
        // anything else is shown as a failure to send and does not point at name or password.
        if (blame == Blame::Entries)
            m_wifiConfigDialog->showWifiError(reason);
        else
            m_wifiConfigDialog->showSendError(reason);
        m_wifiConfigDialog->show();
    });
}

namespace {

// Translates in the shared context. Texts passed here are wrapped in QT_TRANSLATE_NOOP where they
// stand, because the extraction tool looks for literals and cannot follow a variable.
QString tikoraText(const char *text)
{
    return QCoreApplication::translate("TikoraStrTranslations", text);
}

// What a clock's answer of 2xx still refuses: a code of its own other than success, with its
// words when it gives some. Empty when it took the settings.
QString refusalIn(const QByteArray &answer)
{
    const QJsonObject object = QJsonDocument::fromJson(answer).object();
    const QJsonValue code = object.value(QStringLiteral("code"));
    // {"code":0} and {"code":200} count as taken, and so does an answer without a numeric code or
    // one that is not JSON. {"code":5,"message":"busy"} gives the refusal text for 5 and "busy".
    if (!code.isDouble() || code.toInt() == 0 || code.toInt() == 200)
        return QString();
    return DeviceProtocolError::refusalText(code.toInt(), object.value(QStringLiteral("message")).toString());
}

} // namespace

// Ends a LAN send that was not taken. The reason is kept in m_sendFailure, since the form may only
// be shown again by onConnectingFinished.
void TikoraDeviceManager::failLanSend(const QString &reason)
{
    m_awaitingLanAnswer = false;
    m_sendFailure = tikoraText(QT_TRANSLATE_NOOP("TikoraStrTranslations", "无法把 Wi-Fi 设置交给设备:%1")).arg(reason);
    // Nothing was taken, so nothing may show as progress.
    if (m_connectingDialog) {
        // Imitates the back button: onConnectingFinished then brings the form back with
        // m_sendFailure instead of closing it. It has to be set before reject(), which runs that
        // handler at once.
        m_wifiBackClicked = true;
        m_connectingDialog->reject();
    } else {
        showSendFailure(m_sendFailure, Blame::NotEntries);
    }
}

// Sends the credentials by one of two ways: over HTTP when a reset is pending, otherwise over the
// open Bluetooth link. Each way checks first that its clock can be reached and returns to the form
// if not; only after that does the progress dialog open.
void TikoraDeviceManager::onSendWifiPwd(const QString &ssid, const QString &password)
{
    const bool lanReset = m_isResetPending && !m_pendingDeviceSn.isEmpty();
    qDebug() << "sendWifiPwdClicked mac:" << m_connectedDeviceMac << " Sn:" << m_pendingDeviceSn
             << " status:" << (m_isResetPending ? "true" : "false");
    // The form refuses what a clock cannot take; nothing else reaches the clock either.
    const QString problem = WifiCredentials::problem(ssid, password);
    // Refused before any state changes, so an earlier try keeps its number and the reset stays
    // pending.
    if (!problem.isEmpty()) {
        qWarning() << "WiFi config not sent:" << problem;
        showSendFailure(problem, Blame::Entries);
        return;
    }
    // Wipes what an earlier try left behind, so its failure text cannot show up for this one. The
    // new number makes late answers to that try recognisable.
    m_awaitingLanAnswer = false;
    m_sendFailure.clear();
    m_sentOverLan = lanReset;
    const int attempt = ++m_sendAttempt;
    if (lanReset) {
        qDebug() << "sendWifiPwdClicked mac 1";
        // The reset stays pending until it ends, so that a second try goes over the LAN again.
        const QString sn = m_pendingDeviceSn;
        const DeviceTikoraInfo record = getDeviceInfoBySn(sn);
        int sharing = 0;
        // Counts the clocks that carry this serial number. With records A, A and B a reset for A
        // gives 2, and nothing is sent, as the lookup by serial number could have picked the wrong
        // one.
        for (const DeviceTikoraInfo &other : m_deviceWatcher->getAllDevices())
            sharing += other.sn == sn ? 1 : 0;
        if (!record.isValid() || record.ip.isNull() || sharing > 1) {
            qWarning() << "无法获取设备信息，无法通过 HTTP 发送 Wi-Fi 配置，请检查设备网络是否正常";
            showSendFailure(sharing > 1
                                ? tikoraText(QT_TRANSLATE_NOOP("TikoraStrTranslations",
                                                               "局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送"))
                                : tikoraText(QT_TRANSLATE_NOOP("TikoraStrTranslations",
                                                               "设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试")),
                            Blame::NotEntries);
            return;
        }
        m_connectedDeviceMac = record.mac;
        // Keeps the record as it stands before the send, the baseline against which
        // updateDeviceListUI looks for a change.
        m_handOffRecord = record;
        // Raised before the request: the clock is still online on its old network, and its next
        // report would otherwise pass for a completed hand-off.
        m_awaitingLanAnswer = true;
        auto *client = new ProtocolClient(this);
        client->setDeviceIp(record.ip.toString(), record.port);
        // An answer to an earlier try, or to a reset the user has left, is old news.
        const QString mac = record.mac;
        // True only for the latest try and while its clock is still pending. Leaving the dialogs
        // empties m_connectedDeviceMac, so the address no longer matches.
        const auto current = [this, attempt, mac] {
            return attempt == m_sendAttempt && normalizedMac(m_connectedDeviceMac) == mac;
        };
        connect(client, &ProtocolClient::requestFinished, this, [this, client, current](const QByteArray &answer, int statusCode) {
            qDebug() << "HTTP 设置 wifi 配置完成，状态码:" << statusCode;
            // Scheduled before the check, so the client of an outdated try is freed as well.
            client->deleteLater();
            if (!current())
                return;
            // A status of 404 becomes "HTTP 404"; within 200 to 299 the body still decides. An
            // empty refusal means the clock took the settings.
            const QString refusal = statusCode >= 200 && statusCode < 300 ? refusalIn(answer)
                                                                          : QStringLiteral("HTTP %1").arg(statusCode);
            // From here on, online reports and record changes of this clock may complete the
            // hand-off.
            if (refusal.isEmpty())
                m_awaitingLanAnswer = false;
            else
                failLanSend(refusal);
        });
        connect(client, &ProtocolClient::networkError, this, [this, client, current](const QString &errorMsg) {
            qDebug() << "HTTP 设置 wifi 配置失败:" << errorMsg;
            client->deleteLater();
            if (!current())
                return;
            // The client's text is for the log; the form tells what failed in its own words.
            const ReplyFailure failure = client->lastFailure();
            failLanSend(failure.isFailure() ? failure.text() : errorMsg);
        });
        client->setWifiConfig(ssid, password);
    } else {
        const auto devices = m_bleDeviceManager->getDevices();
        const auto it = devices.constFind(m_connectedDeviceMac);
        // The link may have dropped while the form was open. Checked here because the send below
        // reports no result that this code could act on.
        if (m_connectedDeviceMac.isEmpty() || it == devices.cend() || !it->connected) {
            qWarning() << "WiFi config not sent: no Bluetooth connection to" << m_connectedDeviceMac;
            showSendFailure(tikoraText(QT_TRANSLATE_NOOP("TikoraStrTranslations",
                                                         "与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备")),
                            Blame::NotEntries);
            return;
        }
        // Empty when the clock is not known on the LAN yet; its first online record then differs
        // from this baseline and completes the hand-off.
        m_handOffRecord = getDeviceInfoByMac(m_connectedDeviceMac);
        // Both values go in verbatim: a "%1" in the network name is text, not a placeholder.
        const QString text = QStringLiteral("wifi=") + ssid + QLatin1Char(':') + password;
        m_bleDeviceManager->sendHexData(m_connectedDeviceMac, text);
        qDebug() << "WiFi config sent to device (BLE):" << m_connectedDeviceMac;
    }
    qDebug() << "WiFi config sent to device:" << m_connectedDeviceMac;
    // Only the length of the password is logged, not its text.
    qDebug() << "SSID:" << ssid << "Password:" << password.size();
    // Hidden, not closed: closing would delete the form, which has to come back if the user goes
    // back or the send fails.
    if (m_wifiConfigDialog)
        m_wifiConfigDialog->hide();
    auto *progress = new DeviceConnectingDlg(m_parentWidget);
    m_connectingDialog = progress;
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    connect(progress, &DeviceConnectingDlg::backClicked, this, [this] {
        qDebug() << "backClicked:" << (m_wifiBackClicked ? "true" : "false");
        // Tells onConnectingFinished that the user wants the form again; without it a finished
        // progress dialog closes the form for good.
        m_wifiBackClicked = true;
    });
    connect(progress, &QDialog::finished, this, &TikoraDeviceManager::onConnectingFinished);
}

// Runs however the progress dialog ends. Going back, or a LAN failure, returns to the form with
// clock, link and reset kept for another try; any other end closes the form and clears the pending
// state.
void TikoraDeviceManager::onConnectingFinished(int result)
{
    qDebug() << "DeviceConnectingDlg::finished:" << result;
    if (m_wifiBackClicked) {
        // Lowered at once, so that the next progress dialog does not start as if back had been
        // clicked.
        m_wifiBackClicked = false;
        if (m_wifiConfigDialog) {
            qDebug() << "DeviceConnectingDlg::finished 2:";
            // Only what failed is told: a clock that had the settings over Bluetooth and never
            // joined the network points at them; one that took them over the LAN, or has not
            // answered yet, says nothing against them.
            if (!m_sendFailure.isEmpty())
                m_wifiConfigDialog->showSendError(m_sendFailure);
            else if (m_sentOverLan)
                m_wifiConfigDialog->hideWifiError();
            else
                m_wifiConfigDialog->showWifiError();
            m_wifiConfigDialog->show();
            return;
        }
        qWarning() << "Wi-Fi dialog is null, cannot show";
    } else if (m_wifiConfigDialog) {
        m_wifiConfigDialog->close();
        m_wifiConfigDialog = nullptr;
    }
    // The form is gone: so is the reset it served.
    clearResetPending();
    // The link is dropped here only for a clock not seen on the LAN; for one that came online,
    // completeHandOff does it.
    if (m_deviceWatcher && !m_connectedDeviceMac.isEmpty() && !m_deviceWatcher->isDeviceOnlineByMac(m_connectedDeviceMac)) {
        qDebug() << "设备未上线，断开蓝牙连接:" << m_connectedDeviceMac;
        m_bleDeviceManager->disconnectDevice(m_connectedDeviceMac);
    }
    qDebug() << "m_connectedDeviceMac 1113:" << " mac:" << m_connectedDeviceMac;
    // With no clock pending, later online reports only refresh the state and complete nothing.
    m_connectedDeviceMac.clear();
    m_awaitingLanAnswer = false;
}

// ---- Re-configuration of an offline clock

void TikoraDeviceManager::showDeviceOfflineDetail(const QString &mac)
{
    qDebug() << "打开设备离线详情（配网引导）";
    // The clock is pending from this moment, so if it returns to the LAN by itself during the
    // search, onDeviceOnline treats that as the completed hand-off.
    m_connectedDeviceMac = mac;
    startReconfigWifi(mac);
}

void TikoraDeviceManager::startReconfigWifi(const QString &mac)
{
    // The clock is re-configured over Bluetooth LE; no LAN reset may take its credentials.
    clearResetPending();
    // Target and mode are set before the scan starts, since onBleDeviceDiscovered relies on both
    // to connect to this clock instead of filling the list.
    m_reconfigTargetMac = mac;
    m_isReconfigMode = true;
    showLoadingDialog(QCoreApplication::translate("TikoraStrTranslations", "正在扫描蓝牙设备..."), 0);
    // Without a usable plug-in nothing can be found, so the failure is reported now and not after
    // the whole timeout.
    if (!m_bleDeviceManager->isAvailable()) {
        onReconfigFailed();
        return;
    }
    m_bleDeviceManager->startScan();
    QTimer::singleShot(m_reconfigTimeoutMs, Qt::CoarseTimer, this, [this] {
        // Finding the clock turns the mode off, so the timer reports a failure only while the
        // search is still without a result.
        if (m_isReconfigMode)
            onReconfigFailed();
    });
}

// Common end of a search that could not start and one that ran out of time. The modal busy box is
// closed before the notice goes out, so that it does not block whatever shows it.
void TikoraDeviceManager::onReconfigFailed()
{
    if (m_loadingDialog)
        m_loadingDialog->closeImmediately();
    m_isReconfigMode = false;
    m_reconfigTargetMac.clear();
    qDebug() << "无法找到设备，请确保设备已开启蓝牙并靠近电脑。";
    emit sigFailureNotice(
        QCoreApplication::translate("TikoraStrTranslations", "无法找到设备，请确保设备已开启蓝牙并靠近电脑。"));
}
