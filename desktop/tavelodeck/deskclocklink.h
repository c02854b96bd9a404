#pragma once

#include "deskclockports.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class TaveloDeck;
class QWidget;

// The desk clock in the window: the device manager's announcements make a clock a member of the
// device list (and, the first time, the current device); the clock module's panels sit in the
// window, hidden until a clock is shown, and the module hears of every device change.
class DeskClockLink : public QObject
{
public:
    explicit DeskClockLink(TaveloDeck *window);

    // The desk-clock device manager and module; not owned. Each is set once, at set-up.
    void setupDeviceTikoraManager(TikoraDeviceManagerPort *manager);
    void addTikoraUI(TikoraModulePort *module);
    // Builds the desk clock module (once) and places it in the window; run by startUp().
    void initTikoraModule();
    QObject *tikoraModule() const { return m_tikoraModule; }
    TikoraDeviceManagerPort *deviceTikoraManager() const { return m_deviceTikoraManager; }
    // Holders of the module's content panel and navigation tree, hidden until a clock is shown.
    QWidget *tikoraConfigPanel() const { return m_tikoraConfigPanel; }
    QWidget *tikoraTree() const { return m_tikoraTree; }
    // Model code of a desk clock's serial: its product code looked up, "WM415" otherwise.
    static QString deskClockModelOfSerial(const QString &sn);
    bool checkTikoraDeviceOnlineStatus(const QString &sn) const;
    void switchTikoraToCurrentDevice(const QString &sn);
    // Tells the module about a device-change event of a desk clock (or of another device).
    void updateTikoraForDevice(const QString &serial, const QString &model);

    void onDeviceTikoraConnected(QString mac, QString sn);
    void onDeviceTikoraUpdateState(QString mac, QString sn);
    // The module asked to give the current clock a Wi-Fi network again.
    void onTikoraResetWifi();
    // The "add Wi-Fi device" entry: the clock search through the onboarding manager.
    void onWifiDeviceListRequested();

private:
    // The window's layout for a current desk clock: its panel and side bar in place of the deck
    // editor, the title bar naming it at the left, its connection state and offline notice.
    void showDeskClockLayout(bool online, const QString &state);

    TaveloDeck *m_window = nullptr;
    QPointer<TikoraDeviceManagerPort> m_deviceTikoraManager;
    TikoraModulePort *m_tikora = nullptr;
    QObject *m_tikoraModule = nullptr;
    std::unique_ptr<TikoraModulePort> m_tikoraModulePort;
    QWidget *m_tikoraConfigPanel = nullptr;
    QWidget *m_tikoraTree = nullptr;
};
