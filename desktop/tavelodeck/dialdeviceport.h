#pragma once

#include <QList>
#include <QObject>
#include <QString>

// An accessory (the dial or a wireless accessory) as the dial SDK bridge reports it.
struct DialDeviceInfo
{
    QString deviceId;      // the SDK's connection id
    QString flashId;       // the serial under which the accessory is listed
    QString macAddress;
    QString serialNumber;  // printed serial number, shown only
    int kind = 0;          // 1 Kevra Key family, 2 the dial, 3 Turnlet, 0 other
    int connectionMode = 0;
    bool active = false;
};

Q_DECLARE_METATYPE(DialDeviceInfo)

// What the main window needs of the dial SDK bridge and its message decoder. The bridge delivers
// its signals on the GUI thread.
class DialDevicePort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DialDevicePort() override = default;

    // Loads and starts the SDK; false when the accessories are unavailable.
    virtual bool init() = 0;
    virtual QList<DialDeviceInfo> getAllDevices() const = 0;
    // Whether an accessory firmware upgrade holds the keys back (dialog open or awaiting reboot).
    virtual bool isOtaBusy() const = 0;

signals:
    void signalDeviceConnected(QString flashId, DialDeviceInfo info);
    void signalDeviceDisconnected(QString flashId, DialDeviceInfo info);
    void signalDeviceUpdated(QString flashId, DialDeviceInfo info);
    void dialKeyPressed(QString flashId, int position, int status);
    void deviceSnReceived(QString flashId, QString deviceSn);
};
