#pragma once

#include <QObject>
#include <QString>

class DialDevicePort;
class TaveloDeck;

// Upgrade of the dial from the firmware files shipped in the data folder: when the dial shown
// reports an older version than the file's, the image goes to the accessory through the dial SDK
// and a toast follows the upgrade until the accessory has rebooted, failed or gone away. One
// upgrade runs at a time.
class LocalDialFirmware : public QObject
{
public:
    explicit LocalDialFirmware(TaveloDeck *window);

    // Whether a local firmware file may be installed on this device now: it is the current
    // device and no accessory OTA holds the keys.
    bool canAutoUpgradeLocalFirmware(const QString &flashId) const;
    bool isLocalDialUpgradeRunning() const { return m_localDialUpgradeRunning; }
    QString localDialUpgradeFlashId() const { return m_localDialUpgradeFlashId; }
    // The dial's firmware folder below the data root, the only place firmware files are sent from.
    static QString localAccessoryFirmwareFolder();

    void tryLocalDialFirmwareUpdate(QString flashId, QString version);
    // True when the image reached the SDK; only then can the accessory report an outcome.
    bool OnDialSendUpdateBin(QString strName, QString strSn = QString());
    void onDialUpdateFirmwareToast();
    void onKevraDeviceUpdateFirmwareToast(QString deviceName);

private:
    DialDevicePort *dialPort() const;

    TaveloDeck *m_window = nullptr;
    bool m_localDialUpgradeRunning = false;
    QString m_localDialUpgradeFlashId;
};
