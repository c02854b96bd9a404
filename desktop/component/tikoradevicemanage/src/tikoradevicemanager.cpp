/*
 * Ties the desktop program to its desk clocks: one Bluetooth LE manager and one LAN watcher are
 * created with the object, and their signals drive the rest. m_connectedDeviceMac names the single
 * clock whose Wi-Fi hand-off is pending. When the watcher reports that clock online, or its record
 * changes, the hand-off ends, the Bluetooth link is dropped and deviceTikoraConnected goes out,
 * unless m_awaitingLanAnswer still holds it back. Paired clocks that announce Bluetooth as still
 * on are asked to switch it off. Lookups go to the watcher and give empty results while there is
 * none.
 */
#include "tikoradevicemanager.h"

#include "bledevicemanager.h"
#include "devicewatchermanager.h"
#include "devicewatcherworker.h"
#include "deviceconnectingdlg.h"
#include "devicelistdialog.h"
#include "deviceofflinedlg.h"
#include "guidedialogs.h"
#include "protocolclient.h"
#include "tikoraloadingdialog.h"
#include "wificonfigdlg.h"

#include <devicecontroller.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <devicemanager.h>
#include <documentationlink.h>
#include <settingsstore.h>
#include <wifichecker.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QUrl>
#include <QHash>
#include <QHostAddress>
#include <QSettings>
#include <QVariantMap>
#include <QWidget>

// m_clock gives milliseconds since the epoch; onBluetoothStillOn reads the time through it for its
// 5 s limit.
TikoraDeviceManager::TikoraDeviceManager(QWidget *parentWidget, QObject *parent)
    : QObject(parent), m_parentWidget(parentWidget), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Registered by name so that queued connections can copy these types when a signal carries
    // them.
    qRegisterMetaType<DeviceTikoraInfo>("DeviceTikoraInfo");
    qRegisterMetaType<QList<DeviceTikoraInfo>>("QList<DeviceTikoraInfo>");
    m_bleDeviceManager = new BleDeviceManager(this);
    qDebug() << "TikoraDeviceManager created with parent widget:" << parentWidget;
    setBleDeviceManager();
    initDeviceWatcher();
}

TikoraDeviceManager::~TikoraDeviceManager()
{
    // The list deletes itself later; its clean-up does not run, its connection ends with us.
    if (m_deviceListDialog) {
        disconnect(m_deviceListDialog, nullptr, this, nullptr);
        m_deviceListDialog->close();
    }
    // The watcher is a child and would only be deleted by the QObject destructor; it is stopped
    // while this object is still whole.
    if (m_deviceWatcher)
        m_deviceWatcher->stopWatching();
}

// Gives the form in which addresses are compared: "AA:BB-Cc" becomes "aabbcc", and an empty
// address stays empty, so callers have to rule out empty ones before they compare.
QString TikoraDeviceManager::normalizedMac(const QString &mac)
{
    QString out = mac;
    out.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    return out.toLower();
}

void TikoraDeviceManager::setBleDeviceManager()
{
    // When initialization fails no signal is connected, but the manager object stays, so later
    // calls through m_bleDeviceManager still have a target; showDeviceFindUI asks isAvailable() to
    // tell the two cases apart.
    if (!m_bleDeviceManager->initialize()) {
        qDebug() << "BLE 管理器初始化失败！";
        return;
    }
    connect(m_bleDeviceManager, &BleDeviceManager::deviceDiscovered, this, &TikoraDeviceManager::onBleDeviceDiscovered);
    connect(m_bleDeviceManager, &BleDeviceManager::deviceScanFinished, this,
            &TikoraDeviceManager::onBleDeviceScanFinished);
    connect(m_bleDeviceManager, &BleDeviceManager::deviceConnected, this, &TikoraDeviceManager::onBleDeviceConnected);
    connect(m_bleDeviceManager, &BleDeviceManager::deviceDisconnected, this,
            &TikoraDeviceManager::onBleDeviceDisconnected);
    connect(m_bleDeviceManager, &BleDeviceManager::messageReceived, this,
            &TikoraDeviceManager::onBleDeviceMessageReceived);
}

namespace {

// Where the discovery's mDNS queries go is a setting of the installation ("Tikora/mdnsAddress"): a
// loopback address keeps them on this machine, for a clock stand-in there; the local network's
// mDNS group otherwise. Any other address is refused, since the browse relies on the group.
void applyMdnsAddressSetting()
{
    // An empty setting leaves the endpoint as it is. Text that is no address at all fails the
    // protocol test below, as does an IPv6 loopback address, so both are logged and ignored.
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    const QString text = store->value(QStringLiteral("Tikora/mdnsAddress")).toString().trimmed();
    if (text.isEmpty())
        return;
    const QHostAddress address(text);
    if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback()) {
        qWarning().noquote() << "[WM415/mDNS] ignoring mDNS address that is not an IPv4 loopback address:" << text;
        return;
    }
    // Starts from the endpoint in force, so that whatever is not set here keeps its value. Queries
    // go straight to the loopback address, hence no group is joined.
    DeviceWatcherWorker::MdnsEndpoint endpoint = DeviceWatcherWorker::mdnsEndpoint();
    endpoint.bindAddress = address;
    endpoint.queryAddress = address;
    endpoint.joinGroup = false;
    DeviceWatcherWorker::setMdnsEndpoint(endpoint);
}

}  // namespace

void TikoraDeviceManager::initDeviceWatcher()
{
    qDebug() << "[WM415/mDNS] initDeviceWatcher";
    // Has to come before the watcher is created and started, so that its first queries already use
    // the configured endpoint.
    applyMdnsAddressSetting();
    m_deviceWatcher = new DeviceWatcherManager(this);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceFound, this, &TikoraDeviceManager::onDeviceFound);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceOnline, this, &TikoraDeviceManager::onDeviceOnline);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceOffline, this, &TikoraDeviceManager::onDeviceOffline);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceUpdated, this, &TikoraDeviceManager::onDeviceUpdated);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceListChanged, this, &TikoraDeviceManager::updateDeviceListUI);
    connect(m_deviceWatcher, &DeviceWatcherManager::errorOccurred, this, &TikoraDeviceManager::onDeviceWatcherError);
    connect(m_deviceWatcher, &DeviceWatcherManager::watchingStatusChanged, this,
            &TikoraDeviceManager::onWatchingStatusChanged);
    connect(m_deviceWatcher, &DeviceWatcherManager::bluetoothStillOn, this, &TikoraDeviceManager::onBluetoothStillOn);
    qDebug() << "[WM415/mDNS] start watcher request";
    // Started only after all handlers are connected, so that nothing found at once goes unnoticed.
    m_deviceWatcher->startWatching(0, 5);
}

// ---- The clocks on the LAN

bool TikoraDeviceManager::matchesPendingClock(const DeviceTikoraInfo &device) const
{
    // The pending address may carry separators and capitals while the record's is compared as it
    // stands: "AA:BB" matches a record holding "aabb". The emptiness test keeps a record without
    // an address from matching when no clock is pending.
    return !m_connectedDeviceMac.isEmpty() && normalizedMac(m_connectedDeviceMac) == device.mac;
}

void TikoraDeviceManager::onDeviceFound(const DeviceTikoraInfo &device)
{
    qDebug() << "发现新设备:" << device.mac;
}

void TikoraDeviceManager::completeHandOff(const QString &mac, const QString &sn)
{
    // Copied because accepting the progress dialog runs onConnectingFinished at once, which
    // empties m_connectedDeviceMac before the disconnect below needs it.
    const QString connected = m_connectedDeviceMac;
    m_handOffRecord = DeviceTikoraInfo();
    // Its finished handler closes the Wi-Fi form and empties the pending address.
    if (m_connectingDialog)
        m_connectingDialog->accept();
    qDebug() << "设备已上线，断开蓝牙连接:" << connected;
    m_bleDeviceManager->disconnectDevice(connected);
    emit deviceTikoraConnected(mac, sn);
    m_connectedDeviceMac.clear();
}

void TikoraDeviceManager::onDeviceOnline(const DeviceTikoraInfo &device)
{
    qDebug() << "设备在线:" << device.mac << " mac:" << m_connectedDeviceMac;
    // A LAN reset counts only once the clock has taken the new network.
    if (matchesPendingClock(device) && !m_awaitingLanAnswer) {
        qDebug() << "目标设备已上线，关闭连接提示框";
        completeHandOff(device.mac, device.sn);
        qDebug() << "m_connectedDeviceMac 1115:" << device.mac << " mac:" << m_connectedDeviceMac;
    }
    // Sent for every clock that comes online, pending or not, so that listeners can refresh its
    // state.
    emit deviceTikoraUpdateState(device.mac, device.sn);
}

void TikoraDeviceManager::onDeviceOffline(const DeviceTikoraInfo &device)
{
    qDebug() << "设备离线:" << device.mac << " mac:" << m_connectedDeviceMac;
    // A clock being handed the Wi-Fi drops off the LAN while it joins the new network: the
    // hand-off stays pending until it comes back or the user leaves.
    if (matchesPendingClock(device))
        qDebug() << "当前连接的设备离线，等待其重新上线";
    emit deviceTikoraUpdateState(device.mac, device.sn);
}

void TikoraDeviceManager::onDeviceUpdated(const DeviceTikoraInfo &device)
{
    qDebug() << "设备更新:" << device.mac;
    emit deviceTikoraUpdateState(device.mac, device.sn);
}

void TikoraDeviceManager::updateDeviceListUI()
{
    qDebug() << "updateDeviceListUI mac:" << m_connectedDeviceMac;
    // Acts only while the progress dialog is up for a pending clock. During a LAN reset the clock
    // is still online on its old network, so nothing counts until its answer has arrived.
    if (!m_deviceWatcher || m_connectedDeviceMac.isEmpty() || !m_connectingDialog || m_awaitingLanAnswer)
        return;
    const DeviceTikoraInfo record = m_deviceWatcher->getDeviceByMac(m_connectedDeviceMac);
    if (record.mac.isEmpty() || !record.online)
        return;
    // Only a change of the pending clock's own record tells that it joined the network: another
    // clock's change, or the record as it stood when the credentials went out, does not.
    const DeviceTikoraInfo &before = m_handOffRecord;
    // A clock that was online with the same values when the credentials went out has not moved
    // yet. If it was offline then and is online now, that alone is enough, even with every other
    // field unchanged.
    if (record.ip == before.ip && record.port == before.port && record.name == before.name && record.sn == before.sn
        && record.reportedMac == before.reportedMac && before.online)
        return;
    qDebug() << "设备已在列表中且在线，关闭连接提示框";
    completeHandOff(m_connectedDeviceMac, record.sn);
    qDebug() << "m_connectedDeviceMac 1117:" << record.mac << " mac:" << m_connectedDeviceMac;
}

void TikoraDeviceManager::onDeviceWatcherError(QString errorString)
{
    qDebug() << "设备监听错误:" << errorString;
}

void TikoraDeviceManager::onWatchingStatusChanged(bool isWatching)
{
    qDebug() << "监听状态:" << (isWatching ? "启动" : "停止");
}

void TikoraDeviceManager::onBluetoothStillOn(const DeviceTikoraInfo &announced)
{
    // The broadcast's record says nothing of the clock's reachability: read the merged one.
    const DeviceTikoraInfo device = getDeviceInfoByMac(announced.mac);
    // An empty address means the watcher does not know the clock; a clock that is not paired here
    // is left alone.
    if (device.mac.isEmpty() || !isDevicePaired(device))
        return;
    // Shared by every manager of the process: one request per clock per 5 s.
    static QHash<QString, qint64> lastSendTime;
    const qint64 now = m_clock();
    const auto it = lastSendTime.constFind(device.mac);
    // With a request sent at 10000 ms, an announcement at 14999 is dropped (4999 < 5000) and one
    // at 15000 sends again.
    if (it != lastSendTime.cend() && now - it.value() < 5000)
        return;
    // Noted before sending, so a request that fails also waits its 5 s instead of being repeated
    // on each broadcast.
    lastSendTime.insert(device.mac, now);
    qDebug() << "onBluetoothStillOn mac:" << device.mac << " name:" << device.name
             << " bluetoothEnabled:" << (device.bluetoothEnabled ? "true" : "false");
    sendDisableBluetoothToDevice(device);
}

// A clock counts as paired when an entry has its serial number or its address. Entries are matched
// in order and the first hit ends the search.
bool TikoraDeviceManager::isDevicePaired(const DeviceTikoraInfo &device)
{
    const QString mac = normalizedMac(device.mac);
    const QList<DeviceInfo> entries = DeviceManager::instance().deviceInfosList();
    for (const DeviceInfo &entry : entries) {
        if (entry.uuid == device.sn) {
            // An entry stored without an address learns it here, so that later checks can match by
            // address as well.
            if (entry.macAddress.isEmpty() && !device.mac.isEmpty())
                DeviceManager::instance().setCurrentDeviceMacAddress(device.sn, device.mac);
            return true;
        }
        // An entry without an address is skipped, as two empty addresses would otherwise count as
        // the same clock.
        if (!entry.macAddress.isEmpty() && normalizedMac(entry.macAddress) == mac)
            return true;
    }
    return false;
}

void TikoraDeviceManager::sendDisableBluetoothToDevice(const DeviceTikoraInfo &device)
{
    if (!device.isValid()) {
        qDebug() << "设备信息无效，无法发送关闭蓝牙请求";
        return;
    }
    // One client per request. It frees itself through deleteLater in either outcome, since the
    // handlers run inside its own signal; the parent covers the case where neither arrives.
    auto *client = new ProtocolClient(this);
    client->setDeviceIp(device.ip.toString(), device.port);
    connect(client, &ProtocolClient::requestFinished, this, [client](const QByteArray &data, int statusCode) {
        // The answer is cut to 2048 before it is redacted and logged, which keeps a long body out
        // of the log.
        qDebug().noquote() << "关闭蓝牙请求完成，状态码:" << statusCode
                           << "响应:" << LogRedaction::redact(HttpDoor::logPrefix(data, 2048));
        client->deleteLater();
    });
    connect(client, &ProtocolClient::networkError, this, [client](const QString &errorMsg) {
        qDebug() << "关闭蓝牙请求失败:" << errorMsg;
        client->deleteLater();
    });
    client->setBluetooth(false);
}

// ---- Lookups

bool TikoraDeviceManager::isDeviceOnlineBySn(const QString &sn) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return false;
    }
    return m_deviceWatcher->isDeviceOnlineBySn(sn);
}

QString TikoraDeviceManager::nameDeviceTikoraBySn(const QString &sn) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return QString();
    }
    return m_deviceWatcher->nameDeviceTikoraBySn(sn);
}

DeviceTikoraInfo TikoraDeviceManager::getDeviceInfoBySn(const QString &sn) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return DeviceTikoraInfo();
    }
    return m_deviceWatcher->getDeviceBySn(sn);
}

// Callers recognise an unknown clock by an empty mac or by isValid() being false, so the result
// has to be tested before its address or port is used.
DeviceTikoraInfo TikoraDeviceManager::getDeviceInfoByMac(const QString &mac) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return DeviceTikoraInfo();
    }
    return m_deviceWatcher->getDeviceByMac(mac);
}

DeviceListDialog *TikoraDeviceManager::deviceListDialog() const
{
    return m_deviceListDialog;
}

DeviceConnectingDlg *TikoraDeviceManager::connectingDialog() const
{
    return m_connectingDialog;
}

// A form returned here need not be visible: it stays hidden while the progress dialog is up and
// returns if the hand-off fails.
WifiConfigDlg *TikoraDeviceManager::wifiConfigDialog() const
{
    return m_wifiConfigDialog;
}

TikoraLoadingDialog *TikoraDeviceManager::loadingDialog() const
{
    return m_loadingDialog;
}

DeviceOfflineDlg *TikoraDeviceManager::offlineDialog() const
{
    return m_offlineDialog;
}

Device_ConnectingGuidDlg *TikoraDeviceManager::scanGuideDialog() const
{
    return m_scanGuideDialog;
}

// ---- Offline help

void TikoraDeviceManager::showDeviceOfflineDlg(const QString &mac)
{
    // Only one notice is open at a time; a second offline clock replaces the first one's notice.
    if (m_offlineDialog)
        m_offlineDialog->close();
    auto *dialog = new DeviceOfflineDlg(m_parentWidget);
    m_offlineDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // The address is captured by value, so the detail button starts the re-configuration of the
    // clock this notice was opened for.
    connect(dialog, &DeviceOfflineDlg::signalDetailClicked, this, [this, mac] { showDeviceOfflineDetail(mac); });
    connect(dialog, &DeviceOfflineDlg::signalFaqClicked, this, &TikoraDeviceManager::openFaqLink);
    // A replaced notice goes later: only its own reference may be emptied, never its successor's.
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (m_offlineDialog.data() == dialog)
            m_offlineDialog = nullptr;
    });
    dialog->show();
}

void TikoraDeviceManager::openFaqLink()
{
    qDebug() << "打开常见问题链接";
    // The notice is application-modal, so it is closed before the browser is opened.
    if (m_offlineDialog)
        m_offlineDialog->close();
    // Without an application context the link asks for "en_US".
    const QString link = TikoraNameSpace::makeDocumentationLink(QStringLiteral("faq/"));
    if (!QDesktopServices::openUrl(QUrl(link)))
        qDebug() << "打开链接失败:" << link;
}
