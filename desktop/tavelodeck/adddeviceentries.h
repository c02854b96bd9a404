#pragma once

#include <QObject>
#include <QString>

#include <functional>

class DeviceController;
class QMenu;
class QWidgetAction;
class TaveloDeck;

// The device menu's entries that add a device (the Bluetooth guide, the Wi-Fi desk-clock search),
// the menu's look and pop-up place, the computer's Bluetooth host, and the location-permission gate
// that every Wi-Fi search passes. The entries and dialogs are the window's.
class AddDeviceEntries : public QObject
{
public:
    explicit AddDeviceEntries(TaveloDeck *window);

    QWidgetAction *createAddDeviceButton(QMenu *menu, const QString &text, std::function<void()> onClick);
    void addBluetoothButtonToMenu();
    void addWifiButtonToMenu();
    void setupMenuStyle();
    QWidgetAction *bluetoothDeviceEntry() const { return m_bluetoothEntry; }
    QWidgetAction *wifiDeviceEntry() const { return m_wifiEntry; }
    void ensureMacWifiLocationThen(std::function<void()> action);
    void showLocationPermissionGuide();
    // Bluetooth state of the computer and its settings: 1 none, 2 switched off, 3 on.
    void setBluetoothStatusSource(std::function<int()> status) { m_bluetoothStatus = std::move(status); }
    // The computer's Bluetooth host, made on first use.
    DeviceController *deviceController();
    void showBluetoothGuide();
    void onBlueToothClicked();

private:
    TaveloDeck *m_window = nullptr;
    QWidgetAction *m_bluetoothEntry = nullptr;
    QWidgetAction *m_wifiEntry = nullptr;
    std::function<int()> m_bluetoothStatus;
    DeviceController *m_deviceController = nullptr;
};
