#pragma once

#include "settingstypes.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class SettingsRow;

// The per-device values a layout's items are built with.
struct DeviceParams
{
    int lightBrightnessMin = 0;
    int lightBrightnessMax = 100;
    QList<int> standbyOptions{3600, 7200, 10800, 14400, 0};
    int preferredStandbySeconds = 3600;
    QList<int> deckStandbyOptions{5, 15, 30, 60, 120, 0};
    bool hasMicrophoneInput = false;
    bool hasAgentSync = false;
    bool hasLight = false;
    bool hasDenoise = false;
    bool hasAutoPowerOff = false;
    bool hasMotorFeedback = false;
    bool hasScreenBrightness = false;
    bool hasDeckStandby = false;
    bool hasVisionPop = false;
    bool hasKnobPreview = false;
};

// Which serial number a serial-number row shows.
enum class SerialSource : int {
    Device = 0,
    Receiver = 1,
    SecondTransmitter = 2,
};

// The callbacks through which rows report the user's edits. The general page fills the first
// eleven, the device page the rest; any may be empty.
struct ItemSignalSink
{
    std::function<void(const QString &)> languageEdited;
    std::function<void()> updateCheckRequested;
    std::function<void(bool)> startupEdited;
    std::function<void()> viewLogsRequested;
    std::function<void()> uploadLogsRequested;
    std::function<void()> userAgreementRequested;
    std::function<void()> privacyPolicyRequested;
    std::function<void(bool)> presetSwitchEdited;
    std::function<void(bool)> hideTrayMenuEdited;
    std::function<void(bool)> agentSyncEdited;
    std::function<void()> microphoneInputRequested;
    std::function<void(const QString &)> deviceNameEdited;
    std::function<void(int)> standbyEdited;
    std::function<void(bool)> autoPowerOffEdited;
    std::function<void(bool)> denoiseEdited;
    std::function<void(int)> denoiseLevelEdited;
    std::function<void(bool)> motorFeedbackEdited;
    std::function<void(LightMode)> lightModeEdited;
    std::function<void(int)> lightBrightnessEdited;
    std::function<void(int)> screenBrightnessEdited;
    std::function<void(int)> deckStandbyEdited;
    std::function<void(bool)> visionPopEdited;
    std::function<void(bool)> knobPreviewEdited;
    std::function<void()> screenSaverRequested;
    std::function<void(FirmwareTarget)> firmwareUpdateRequested;
    std::function<void()> deleteDeviceRequested;
};

// What an item factory returns: the row (null: the item shows nothing) and its refreshers. The
// refreshers hold raw pointers into the row, so an instance must not outlive its row.
struct SettingsItemInstance
{
    SettingsRow *row = nullptr;
    std::function<void(const DeviceParams &)> applyParams;
    std::function<void(const DeviceUiState &)> applyState;
};

// Builds one new, independent row each time it is called.
using SettingsItemFactory = std::function<SettingsItemInstance(const DeviceParams &, const ItemSignalSink &)>;

// One card of a layout: its id (the card's object name) and its items, top to bottom.
struct CardSpec
{
    QString id;
    QList<SettingsItemFactory> items;
};

class SettingsCard;

// Builds the card of a spec: every item the factories make (a factory without a row adds
// nothing), shown and given the parameters; the instances are appended to items so the page
// can refresh them later. The card takes the card id as its object name when there is one.
SettingsCard *buildSettingsCard(const CardSpec &spec, const DeviceParams &params, const ItemSignalSink &sink,
                                QList<SettingsItemInstance> &items);

// A value label of a settings line, right-aligned, styled through role "value".
QLabel *makeSettingsValue(const QString &text);
// A 32 px high push button, at least 68 wide; variant "accent" or "danger" colours its text, and a
// "danger" one is never the window's default (DestructiveCommand).
QPushButton *makeSettingsButton(const QString &text, const QString &variant = QString());

// Calls a sink callback only when it is set.
template <typename Callback, typename... Args>
void callIfSet(const Callback &callback, Args &&...args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}
