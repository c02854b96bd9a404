#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the device view and the panels around it need of the board view, the accessory panels,
// the action catalogue and the profile strip, each as one narrow interface. A missing one stands
// for a component that is not there, and what would go to it is skipped.

// The board of grid decks.
class DeviceViewBoard
{
public:
    virtual ~DeviceViewBoard();
    virtual void setupDeviceType(const QString& deviceType) = 0;
    // Creates the key buttons of the device into keys, by key text "%1_%2". The window wires each
    // button's sigItemClicked, sigItemDoubleClicked, sigDelete, sigAddChildPage and sigItemPasted
    // to its editors' board-item callbacks of the same signatures, and their
    // sigEncoderItemSelectedChanged to the status key's onEncoderItemSelectedChanged.
    virtual void loadItems(const QString& serial, QMap<QString, QPointer<QObject>>& keys) = 0;
    virtual bool isSmallWindowKey(QObject* key) const = 0;
    // Hands the status key the plug-in host's layout processor.
    virtual void setupLayoutProcessor(QObject* key) = 0;
    // The live usage values (per cent) for the status key to draw.
    virtual void updateUsage(QObject* key, int cpu, int gpu, int ram)
    {
        Q_UNUSED(key)
        Q_UNUSED(cpu)
        Q_UNUSED(gpu)
        Q_UNUSED(ram)
    }
};

// The panels of the dial and the wireless accessories.
class DeviceViewAccessoryPanels
{
public:
    virtual ~DeviceViewAccessoryPanels();
    virtual void resetRingMicStatuses() = 0;
    virtual void updateKevraKeyImage(const QString& deviceType) = 0;
    // Enables or disables the slots of the panel of that model for a dragged action type.
    virtual void setSlotEnable(const QString& model, const QString& actionType, bool enabled) = 0;
    // Sends the key functions of all slots of that model's panel to the accessory again.
    virtual void loadButtonFunctions(const QString& model) = 0;
};

// The "Keypad" / "Encoder" tabs of the action catalogue.
class CatalogueTypeTabs
{
public:
    virtual ~CatalogueTypeTabs();
    // Clicks the tab of that type when it exists and is not already checked.
    virtual void selectType(const QString& type) = 0;
};

// The two floating play-settings buttons of the window and their placement.
class PlaySettingsMenus
{
public:
    virtual ~PlaySettingsMenus();
    virtual QWidget* menuButton() const = 0;    // for Kevra Key
    virtual QWidget* menuButtonV2() const = 0;  // for Turnlet
    virtual void layoutPlaySettingsMenu() = 0;
    virtual void layoutPlaySettingsMenuV2() = 0;
    virtual void updateFirmwareUpdateDots() = 0;
};

// The profile strip above the board: one tile per profile of the shown device.
class ProfileStrip : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    using QWidget::update;
    // Shows the profiles of that device.
    virtual void update(const QString& serial) = 0;
    virtual void setCurrent(const QString& profile) = 0;

signals:
    // A tile was clicked: profile name and device serial.
    void sigClicked(QString profile, QString serial);
};

// The settings window and its controller, as the window's commands open and feed it.
class SettingsPort
{
public:
    virtual ~SettingsPort();
    // Creates the window when there is none (or the last one was closed and deleted) and hands
    // it to the controller.
    virtual void ensureSettingsWindow() = 0;
    virtual void setCurrentDevice(const QString& model, const QString& serial, int variant) = 0;
    virtual void ensurePrepared() = 0;
    virtual void onDeckInfo(const QString& serial, const QString& firmware, const QString& hardware, bool connected,
                            bool flag) = 0;
    // The accessory state requests, in the order the window asks them.
    virtual void requestAccessoryStates() = 0;
    virtual void openForTab(int tab) = 0;
    virtual void onLogUploadFinished() = 0;
    virtual void setMicrophoneInputLabel(const QString& text) = 0;
    // A small-dial upgrade runs; the settings window holds its device controls meanwhile.
    virtual void setOtaActive(bool active) { Q_UNUSED(active) }
    // An application update check the user asked for is under way.
    virtual void setUpdateCheckActive(bool active) { Q_UNUSED(active) }
};

// The accessory firmware manager, as the settings command starts its availability checks.
class AccessoryFirmwareChecks
{
public:
    virtual ~AccessoryFirmwareChecks();
    virtual void setDeviceSerial(const QString& serial) = 0;
    virtual void checkFirmwareAvailability() = 0;
    virtual void checkTurnletFirmwareAvailability() = 0;
};

struct DeviceViewPorts
{
    DeviceViewBoard* board = nullptr;
    DeviceViewAccessoryPanels* accessories = nullptr;
    CatalogueTypeTabs* catalogueTabs = nullptr;
    PlaySettingsMenus* playSettings = nullptr;
    SettingsPort* settings = nullptr;
    AccessoryFirmwareChecks* accessoryFirmware = nullptr;
};
