#pragma once

#include <QObject>

class DeviceMessageHandler;
class DialDevicePort;
class KevraOtaManager;
class SettingDialog;
class TaveloDeck;

// The accessory firmware upgrades of the window: the upgrade manager is made with the window, the
// accessory messages become typed reports once the dial SDK bridge is up, and a switch to a
// wireless accessory or the small dial checks its firmware.
class AccessoryOta : public QObject
{
public:
    explicit AccessoryOta(TaveloDeck *window);

    // Makes the upgrade manager, its view of the preferences and the settings window's checks.
    void init();
    // The preferences dialog's upgrade buttons go to the manager.
    void connectButtons(SettingDialog *dialog);
    // The bridge's raw messages become typed reports, through which the manager upgrades; once.
    void initMessages(DialDevicePort *port);
    void checkFirmware(const QString &serial, const QString &model);
    // An upgrade holds the keys back: a dialog is open or a reboot is awaited.
    bool isBusy() const;
    KevraOtaManager *manager() const { return m_manager; }

private:
    TaveloDeck *m_window = nullptr;
    KevraOtaManager *m_manager = nullptr;
    DeviceMessageHandler *m_messageHandler = nullptr;
};
