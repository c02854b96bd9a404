#pragma once

#include <QBluetoothDeviceDiscoveryAgent>
#include <QMap>
#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

class TaveloZQBleInterface;

// The application's end of the desk clock's Bluetooth LE link: loads the plug-in library, holds
// its interface and keeps a table of the devices the current scan reported. All Bluetooth work
// happens inside the plug-in; everything here runs on the GUI thread.
class BleDeviceManager : public QObject
{
    Q_OBJECT
public:
    struct DeviceInfo
    {
        QString address;  // twelve lower-case hex digits, the table's key
        QString name;
        int protocolType = -1;
        bool connected = false;
    };

    explicit BleDeviceManager(QObject *parent = nullptr);
    ~BleDeviceManager() override;

    // The plug-in's file name: "libTaveloZQBle" with the platform's library suffix.
    static QString pluginFileName();
    // The folders searched, in order: the bundle's frameworks folder, then the program's own.
    static QStringList defaultPluginFolders();
    // Where initialize() looks; to be set before it runs.
    void setPluginFolders(const QStringList &folders) { m_pluginFolders = folders; }

    QMap<QString, DeviceInfo> getDevices() const { return m_devices; }
    bool isScanning() const { return m_isScanning; }
    // A plug-in is loaded and answers the interface.
    bool isAvailable() const { return m_bleInterface != nullptr; }

public slots:
    bool initialize();
    void startScan();
    void stopScan();
    void connectToDevice(const QString &addr);
    void disconnectDevice(const QString &addr);
    // Writes the text's UTF-8 bytes, unchanged and in one write; the text is not hex-decoded.
    void sendHexData(const QString &addr, const QString &hexString);

signals:
    void logMessage(const QString &msg, bool isError);
    void deviceDiscovered(int protocolType, const QString &addr, const QString &name);
    void deviceScanFinished(int count);
    void deviceScanError(QBluetoothDeviceDiscoveryAgent::Error error);
    void deviceConnected(const QString &addr);
    void deviceDisconnected(const QString &addr);
    void messageReceived(const QString &addr, const QByteArray &data);
    void scanStateChanged(bool isScanning);
    void connectionStateChanged(const QString &addr, bool connected);

private slots:
    void onPluginDeviceDiscovered(int protocolType, const QString &devAddr, const QString &devName);
    void onPluginErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
    void onPluginScanFinished();
    void onPluginDeviceConnected(const QString &devAddr);
    void onPluginDeviceDisconnected(const QString &devAddr);
    void onPluginMessageReceived(const QString &devAddr, const QByteArray &data);

private:
    TaveloZQBleInterface *m_bleInterface = nullptr;
    QPluginLoader m_pluginLoader;
    QMap<QString, DeviceInfo> m_devices;
    QMap<QBluetoothDeviceDiscoveryAgent::Error, QString> m_errorMessages;
    bool m_isScanning = false;
    QStringList m_pluginFolders;
};
