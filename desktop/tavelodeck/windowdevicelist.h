#pragma once

#include <deviceinfo.h>

#include <QObject>
#include <QString>

#include <memory>

class CustomWidgetAction;
class DeviceMenu;
class QAction;
class TaveloDeck;

// The window's device list: the device menu's rows, one per device, switching the shown device,
// and removing a device with the switch to another one (or to the stand-in deck) first.
class WindowDeviceList : public QObject
{
    Q_OBJECT
public:
    explicit WindowDeviceList(TaveloDeck *window);
    ~WindowDeviceList() override;

    // Serial, name and model of the stand-in deck listed while no real device is.
    static const QString &virtualDeviceSerial();
    static DeviceInfo virtualDeviceInfo();

    // Makes the device menu and its sorting when it opens.
    void init();
    // Start-up: every device of the device file gets its row, then the current one is shown.
    void load();

    // The device menu and its rows, one per device.
    DeviceMenu *deviceRows() const { return m_deviceRows.get(); }
    // The row of a device, null when it has none.
    CustomWidgetAction *deviceAction(const QString &serial) const;
    // Puts every device row into its online or offline group, in the order the devices were
    // first added, and checks the current device; runs each time the device menu opens.
    void sortDeviceMenu();
    QString deviceName(const QString &serial) const;
    bool isDeviceOnline(const QString &serial) const;
    // Whether a device is plugged in or paired now: running as a deck, or an accessory the
    // bridge reports active. Such a device cannot be deleted, as it would come back at once.
    bool isDeviceConnected(const QString &serial) const;
    // The preferences' delete button: shown for a real device of the device file, usable only
    // while that device is not connected.
    void updateDeleteDeviceButtonVisibility();
    // The device's row returns to its section; a row coming online gets a new order number.
    void reorderDeviceInMenu(const QString &serial);
    // Shows the name in the header and on the device's row: the given serial's, the current
    // device's when empty.
    void applyDeviceNameToMainUi(const QString &name, const QString &serial = QString());

    QAction *firstRemainingRealDeviceAction(const QString &excluded) const;
    bool switchToVirtualFallbackDevice();
    void removeDeviceAction(const QString &serial);

    // The device the device view showed last.
    QString lastShownSerial() const { return m_lastShownSerial; }
    void setLastShownSerial(const QString &serial) { m_lastShownSerial = serial; }
    // What the device button says of the shown device, kept for a change of language.
    bool deviceToolConnected() const { return m_deviceToolConnected; }
    void setDeviceToolConnected(bool connected) { m_deviceToolConnected = connected; }

public slots:
    void AddDevice(const DeviceInfo &deviceInfo);
    // A device reported by model code and serial joins the device list; the first real device
    // becomes the shown one.
    void installDeviceToList(const QString &model, const QString &serial);
    void activateDeviceAction(CustomWidgetAction *action);
    void setCurrentProfileForCurrentDevice(const DeviceInfo &info);
    void OnDeviceChanged(QString deviceName, QString deviceSN = QString());
    void OnDeviceNameChanged(QString strName);
    void onDeleteDeviceRequested(QString deviceSn, bool deleteProfiles);
    void deleteDeviceDefault(const QString &type, const QString &sn);

signals:
    void OnSetDeviceName(QString strName, QString strSn);
    void requestDeleteDeviceDefault(QString type, QString sn);
    // A device joined the device list for the first time: its shipped default profile is due.
    void defaultProfileImportRequested(const DeviceInfo &info);

private:
    TaveloDeck *m_window = nullptr;
    std::unique_ptr<DeviceMenu> m_deviceRows;
    QString m_lastShownSerial;
    bool m_deviceToolConnected = false;
};
