#pragma once

#include <QMetaType>
#include <QString>

// Which deck layout family applies to the bound device.
enum class DeviceVariant : int {
    NotDeck = 0, // not a deck of the Q310 family
    DeckZk = 1, // Q310-family deck with solution code "02"; layout ids end in "zk"
    DeckRk = 2, // any other Q310-family deck; layout ids end in "rk"
};

// The light mode of a wireless accessory as the settings window shows it.
enum class LightMode : int {
    AllOn = 0,
    AllOff = 1,
    WorkMode = 2,
};
Q_DECLARE_METATYPE(LightMode)

// Which firmware a firmware row or an update request concerns.
enum class FirmwareTarget : int {
    Device = 0,
    Transmitter = 1,
    Receiver = 2,
};
Q_DECLARE_METATYPE(FirmwareTarget)

// Outcome of an AI-agent sync operation as the main window reports it.
enum class AgentSyncError : int {
    NONE = 0,
    ENV_ERROR = 1,
    AGENT_NOT_INSTALLED = 2,
    CONFIG_READ_FAILED = 3,
    CONFIG_NOT_EFFECTIVE = 4,
    TIMEOUT = 5,
    UNKNOWN = 6,
};
Q_DECLARE_METATYPE(AgentSyncError)
Q_DECLARE_METATYPE(DeviceVariant)

// Registers the enums that travel as signal arguments, under their own names.
void registerSettingsMetaTypes();

// The device's mode number of a light mode: AllOn 1, AllOff 0, WorkMode 2.
int lightModeToDevice(LightMode mode);
// A reported device mode 0..2 as a light mode; false (and mode untouched) for any other number.
bool lightModeFromDevice(int deviceMode, LightMode *mode);

// Everything the settings pages display for the current device and the application. The
// controller builds a fresh one for every refresh; each field keeps its default until filled.
struct DeviceUiState
{
    // Identity and presence.
    QString serial;
    bool nameEditable = false;
    bool online = false;
    bool known = false;
    QString name;
    QString model;
    QString deviceSerial;
    QString tx2Serial;
    QString receiverSerial;
    bool viaReceiver = true;

    // General page.
    QString languageCode;
    QString appVersionText;
    bool launchAtStartup = false;
    bool logUploadInProgress = false;
    bool updateCheckInProgress = false;
    bool presetSwitchPrompt = true;
    bool hideTrayMenu = false;
    bool agentSyncKnown = false;
    bool agentSyncEnabled = false;
    bool agentSyncBusy = false;
    bool agentSyncSupported = false;
    bool microphoneInputSupported = false;
    QString microphoneInputLabel;

    // Firmware.
    QString firmwareVersion;
    bool firmwareVersionKnown = false;
    QString txFirmwareVersion;
    bool txFirmwareVersionKnown = false;
    QString rxFirmwareVersion;
    bool rxFirmwareVersionKnown = false;
    bool firmwareUpdateAvailable = false;
    bool firmwareChecked = false;
    bool txFirmwareUpdateAvailable = false;
    bool txFirmwareChecked = false;
    bool rxFirmwareUpdateAvailable = false;
    bool rxFirmwareChecked = false;

    // Accessory settings: a row is usable only when its own known-flag, known and online hold.
    int standbySeconds = 0;
    bool standbyKnown = false;
    bool autoPowerOff = false;
    bool autoPowerOffKnown = false;
    bool denoise = false;
    bool denoiseKnown = false;
    int denoiseLevel = -1;
    bool motorFeedback = false;
    bool motorFeedbackKnown = false;
    LightMode lightMode = LightMode::AllOn;
    bool lightKnown = false;
    int lightBrightness = 0;

    // Deck settings.
    QString hardwareVersion;
    bool hardwareVersionKnown = false;
    int screenBrightness = 0;
    bool screenBrightnessKnown = false;
    int deckSleepTime = 0;
    bool deckSleepTimeKnown = false;
    bool deckStandbySupported = false;
    bool visionPop = true;
    bool visionPopKnown = false;
    bool knobPreview = true;
    bool knobPreviewKnown = false;
    bool deletable = false;
};
