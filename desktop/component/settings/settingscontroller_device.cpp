// The settings controller's round trips with the device: requests for current values, the
// accessories' reports, and the user's edits sent to accessories, decks and per-device stores.
#include "settingscontroller.h"

#include "settingsaccessorybridge.h"
#include "settingsapplicationport.h"
#include "settingslog.h"

#include <QTimer>

namespace {
bool containsNoCase(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}
}  // namespace

// Chooses the command family for lights: types containing "NQ705", in any letter case, use the
// indicator-light calls, all others the turnlet LED calls.
bool SettingsController::isWirelessKey() const
{
    return containsNoCase(m_deviceType, "NQ705");
}

// False as well when there is no bridge, no bound device, or no information about the serial;
// callers need not tell these cases apart.
bool SettingsController::accessoryOnline() const
{
    const SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (!bridge || m_serial.isEmpty())
        return false;
    const std::optional<SettingsAccessoryInfo> info = bridge->getDeviceInfoByFlashId(m_serial);
    return info && info->online;
}

// Lets one query run at a time: a second call returns while the flag is set, and a light report
// for the bound device clears it through clearLightQuery.
void SettingsController::requestLightState()
{
    SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (!m_lightSupported || m_serial.isEmpty() || m_lightQueryPending || !bridge || !accessoryOnline())
        return;
    // Flag and timer are set before the bridge is called, so a report delivered within the call
    // can already clear them.
    m_lightQueryPending = true;
    m_lightQueryTimer->start();
    if (isWirelessKey())
        bridge->onGetDeviceIndicatorLightAllParams(m_serial);
    else
        bridge->onGetDeviceTurnletLedParams(m_serial);
}

void SettingsController::requestStandbyState()
{
    SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (bridge && !m_serial.isEmpty() && !containsNoCase(m_deviceType, "WM415"))
        bridge->onGetDeviceStandbyTime(m_serial);
}

void SettingsController::requestAutoPowerOffState()
{
    SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (bridge && m_autoPowerOffSupported && !m_serial.isEmpty())
        bridge->onGetDeviceSleepTime(m_serial);
}

void SettingsController::requestDenoiseState()
{
    SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (bridge && m_denoiseSupported && !m_serial.isEmpty())
        bridge->onGetDeviceMicNRLevel(m_serial);
}

void SettingsController::requestMotorFeedbackState()
{
    SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (bridge && m_motorFeedbackSupported && !m_serial.isEmpty())
        bridge->onGetDeviceMotorStrength(m_serial);
}

// Takes a wireless key's light report. While an edit waits for confirmation, values that
// contradict it are treated as outdated, so the page does not jump back to the old setting.
void SettingsController::onIndicatorLightParams(const QString &serial, int mode, int allOnBrightness,
                                                int workBrightness)
{
    if (m_serial.isEmpty() || serial != m_serial)
        return;
    clearLightQuery();
    LightMode lightMode;
    if (!lightModeFromDevice(mode, &lightMode))
        return;
    if (m_lightModePending && lightMode != m_pendingLightMode)
        return;  // an answer from before the change
    m_lightKnown = true;
    m_lightMode = lightMode;
    m_lightModePending = false;
    // The device reports a brightness for each mode, and only that of the current mode counts.
    // Modes other than 1 and 2 give -1, which leaves the stored brightness alone.
    const int reported = mode == 1 ? allOnBrightness : mode == 2 ? workBrightness : -1;
    if (reported >= 0) {
        if (!m_brightnessPending) {
            // With no edit waiting, the reported value is taken. With 60 pending, a report of 40
            // is ignored and 60 stays on the page; a report of 60 confirms the edit.
            m_lightBrightness = reported;
        } else if (reported == m_pendingBrightness) {
            m_lightBrightness = reported;
            m_brightnessPending = false;
        }
    }
    // The mode is settled by this point, so only an unconfirmed brightness keeps the timer
    // running.
    if (!m_brightnessPending)
        m_lightPendingTimer->stop();
    refresh();
}

// Unlike the indicator-light report, mode and brightness are judged separately: an unrecognised
// mode still lets a brightness of 0 or more through. A recognised mode that contradicts the
// pending one discards the whole report, brightness included.
void SettingsController::onTurnletLightParams(const QString &serial, int mode, int brightness)
{
    if (m_serial.isEmpty() || serial != m_serial)
        return;
    clearLightQuery();
    bool taken = false;
    LightMode lightMode;
    if (lightModeFromDevice(mode, &lightMode)) {
        if (m_lightModePending && lightMode != m_pendingLightMode)
            return;
        m_lightKnown = true;
        m_lightMode = lightMode;
        m_lightModePending = false;
        taken = true;
    }
    if (brightness >= 0) {
        if (!m_brightnessPending) {
            m_lightBrightness = brightness;
            taken = true;
        } else if (brightness == m_pendingBrightness) {
            m_lightBrightness = brightness;
            m_brightnessPending = false;
            taken = true;
        }
    }
    // Both flags are tested because a report with an unrecognised mode may confirm the brightness
    // and leave the mode waiting.
    if (!m_lightModePending && !m_brightnessPending)
        m_lightPendingTimer->stop();
    // Refreshes only if the report supplied something, so ignored values cause no page update.
    if (taken)
        refresh();
}

// A pending edit is confirmed only by its own value: with 1800 pending, a report of 600 changes
// nothing. Otherwise a time among the model's options is taken as it is, and one outside them is
// answered with the preferred time.
void SettingsController::onStandbyTimeReported(const QString &serial, int seconds)
{
    if (m_serial.isEmpty() || serial != m_serial)
        return;
    if (m_standbyPending) {
        if (seconds != m_pendingStandby)
            return;
        m_standbyKnown = true;
        m_standbySeconds = seconds;
        clearStandbyPending();
        refresh();
        return;
    }
    if (m_standbyOptions.contains(seconds)) {
        m_standbyKnown = true;
        m_standbySeconds = seconds;
        refresh();
        return;
    }
    // The device runs with a time this model does not offer: send the preferred one, once per
    // such value, so a device that keeps its own value is not asked again and again.
    if (seconds == m_lastOfferedStandby)
        return;
    // Remembered before sending. If 700 is not an option, the first report of 700 sends the
    // preferred time and later ones are ignored; a different unoffered value, say 800, is answered
    // once again.
    m_lastOfferedStandby = seconds;
    sendStandby(m_preferredStandby);
}

void SettingsController::onSleepTimeReported(const QString &serial, int sleepTime)
{
    if (m_serial.isEmpty() || serial != m_serial)
        return;
    m_autoPowerOffKnown = true;
    // The page has only on and off, so each positive time counts as on, not just the 3600 that
    // onAutoPowerOffEdited sends.
    m_autoPowerOff = sleepTime > 0;
    refresh();
}

void SettingsController::onDenoiseReported(const QString &serial, int level)
{
    if (m_serial.isEmpty() || serial != m_serial)
        return;
    m_denoiseKnown = true;
    m_denoise = level > 0;
    refresh();
}

void SettingsController::onMotorFeedbackReported(const QString &serial, int strength)
{
    if (m_serial.isEmpty() || serial != m_serial)
        return;
    m_motorFeedbackKnown = true;
    m_motorFeedback = strength > 0;
    refresh();
}

// Shows the new mode at once, sends it, then reads the parameters back. The report that follows is
// compared with m_pendingLightMode, so the pending fields must be set before the bridge is called.
void SettingsController::onLightModeEdited(LightMode mode)
{
    SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (m_serial.isEmpty() || !bridge || !accessoryOnline())
        return;
    m_lightKnown = true;
    m_lightMode = mode;
    m_lightModePending = true;
    m_pendingLightMode = mode;
    // Switching the light off abandons a brightness edit not yet sent or confirmed; otherwise the
    // reports would go on being checked against it.
    if (mode == LightMode::AllOff) {
        m_brightnessTimer->stop();
        m_brightnessPending = false;
    }
    refresh();
    const int deviceMode = lightModeToDevice(mode);
    if (isWirelessKey()) {
        bridge->onSetIndicatorLightCurrentMode(m_serial, deviceMode);
        // Started before the read-back, so a report arriving within that call can stop it. The
        // turnlet branch keeps the same order.
        m_lightPendingTimer->start();
        bridge->onGetDeviceIndicatorLightAllParams(m_serial);
    } else {
        bridge->onSetDeviceTurnletLedCurrentMode(m_serial, deviceMode);
        if (mode == LightMode::WorkMode) {
            bridge->onSetDeviceTurnletLedWorkModeType(m_serial, 1);
            bridge->onSetDeviceTurnletLedWorkModeBreatheSpeed(m_serial, 3);
        }
        m_lightPendingTimer->start();
        bridge->onGetDeviceTurnletLedParams(m_serial);
    }
    // Comes last because the consent dialog blocks: the light commands have been issued by then,
    // and the mode change does not depend on the user's answer.
    if (mode == LightMode::WorkMode)
        maybePromptAgentSyncForWorkMode();
}

// Nothing is sent here. Each edit overwrites the pending value and restarts the brightness timer,
// so of the values 20, 35 and 50 set in quick succession, only 50 is left for
// sendPendingBrightness.
void SettingsController::onLightBrightnessEdited(int value)
{
    if (m_serial.isEmpty() || !m_lightKnown)
        return;
    m_lightBrightness = value;
    m_pendingBrightness = value;
    m_brightnessPending = true;
    // The new value has not been sent, so there is no confirmation to wait for yet;
    // sendPendingBrightness starts this timer again after sending.
    m_lightPendingTimer->stop();
    m_brightnessTimer->start();
}

// Checks the connection again, since the accessory may have gone offline after the edit. Sending
// is followed by a read-back, whose report confirms the value.
void SettingsController::sendPendingBrightness()
{
    SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    if (!m_lightKnown || m_serial.isEmpty() || !bridge || !accessoryOnline())
        return;
    const int b = m_pendingBrightness;
    if (isWirelessKey()) {
        switch (m_lightMode) {
        case LightMode::AllOn:
            bridge->onSetIndicatorLightAllOnBrightness(m_serial, b);
            break;
        case LightMode::AllOff:
            // A wireless key has no brightness to set while its light is off, so neither a command
            // nor a read-back goes out.
            return;
        case LightMode::WorkMode:
            bridge->onSetIndicatorLightWorkModeAlwaysOnBrightness(m_serial, 3, b);
            // Work mode stores the breathing brightness per LED, so the value is written for
            // indices 0, 1 and 2, besides the always-on call above.
            for (int led = 0; led < 3; ++led)
                bridge->onSetIndicatorLightWorkModeBreatheBrightness(m_serial, led, b);
            break;
        }
        m_lightPendingTimer->start();
        bridge->onGetDeviceIndicatorLightAllParams(m_serial);
        return;
    }
    bridge->onSetDeviceTurnletLedBrightness(m_serial, b);
    m_lightPendingTimer->start();
    bridge->onGetDeviceTurnletLedParams(m_serial);
}

// Shows the time before the device confirms it. The pending fields are set ahead of the bridge
// call because onStandbyTimeReported uses them to tell the confirmation from older values.
void SettingsController::sendStandby(int seconds)
{
    m_standbyKnown = true;
    m_standbySeconds = seconds;
    m_standbyPending = true;
    m_pendingStandby = seconds;
    m_standbyTimer->start();
    if (SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance())
        bridge->onSetDeviceStandbyTime(m_serial, seconds);
    refresh();
}

// Accepts only times the current model offers. applyStandbyTime omits that check and sends
// whatever time it is given.
void SettingsController::onStandbyEdited(int seconds)
{
    if (m_serial.isEmpty() || !m_standbyOptions.contains(seconds))
        return;
    sendStandby(seconds);
}

void SettingsController::applyStandbyTime(int seconds)
{
    if (m_serial.isEmpty())
        return;
    sendStandby(seconds);
}

// The switch is sent as 3600 or 0. No confirmation is awaited: the next sleep-time report simply
// replaces the value set here.
void SettingsController::onAutoPowerOffEdited(bool on)
{
    if (m_serial.isEmpty())
        return;
    if (SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance())
        bridge->onSetDeviceSleepTimeParamsFunction(m_serial, on ? 3600 : 0);
    m_autoPowerOffKnown = true;
    m_autoPowerOff = on;
    refresh();
}

void SettingsController::onDenoiseEdited(bool on)
{
    if (m_serial.isEmpty())
        return;
    // On is sent as level 1, off as 0; onDenoiseReported reads every level above 0 as on.
    if (SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance())
        bridge->onSetDeviceMicNRLevel(m_serial, on ? 1 : 0);
    m_denoiseKnown = true;
    m_denoise = on;
    refresh();
}

void SettingsController::onDenoiseLevelEdited(int)
{
    // The level row is informational: no level is ever sent to the device.
}

void SettingsController::onMotorFeedbackEdited(bool on)
{
    if (m_serial.isEmpty())
        return;
    // On is sent as strength 255, off as 0; a reported strength above 0 counts as on.
    if (SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance())
        bridge->onSetDeviceMotorVibrationParamsFunction(m_serial, on ? 255 : 0);
    m_motorFeedbackKnown = true;
    m_motorFeedback = on;
    refresh();
}

// Decks are not reached through the accessory bridge: the value is stored and shown first, then
// passed on by signal.
void SettingsController::onScreenBrightnessEdited(int value)
{
    if (m_serial.isEmpty())
        return;
    m_screenBrightness = value;
    m_screenBrightnessKnown = true;
    refresh();
    emit screenBrightnessRequested(value);
}

void SettingsController::onDeckStandbyEdited(int sleepTime)
{
    if (m_serial.isEmpty())
        return;
    m_deckSleepTime = sleepTime;
    m_deckSleepTimeKnown = true;
    refresh();
    emit deckStandbyRequested(sleepTime);
}

void SettingsController::onVisionPopEdited(bool on)
{
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    if (m_serial.isEmpty() || !app || !app->hasContext())
        return;
    // Off is written as 2 here, whereas onKnobPreviewEdited writes 0 for off; the two encodings
    // are not interchangeable.
    app->setActionRingStatus(m_serial, on ? 1 : 2);
    m_visionPop = on;
    m_visionPopKnown = true;
    refresh();
}

void SettingsController::onKnobPreviewEdited(bool on)
{
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    if (m_serial.isEmpty() || !app || !app->hasContext())
        return;
    app->setKnobPreviewStatus(m_serial, on ? 1 : 0);
    m_knobPreview = on;
    m_knobPreviewKnown = true;
    refresh();
}

// Needs a bound device and an installed picker. An empty path means the user cancelled, and then
// no signal is emitted, so the present image is kept.
void SettingsController::onScreenSaverRequested()
{
    if (m_serial.isEmpty())
        return;
    if (!m_screenSaverPicker) {
        qCWarning(lcSettings) << "No screen-saver image dialog installed";
        return;
    }
    const QString path = m_screenSaverPicker(dialogParent());
    if (!path.isEmpty())
        emit screenSaverPathSelected(path);
}
