/*
 * Gives tests a settings sink that logs instead of acting, and a ready-made device state. The
 * callbacks from sink() append to the calls list of the recorder that made them, so a test can
 * compare order, names and arguments as strings.
 */
#pragma once

#include "settingslayout.h"

#include <QStringList>

// A sink whose every callback writes "name" or "name:argument" into calls.
struct RecordingSink
{
    QStringList calls;

    // Every callback captures this, so the recorder must outlive the returned sink and stay at the
    // same address.
    ItemSignalSink sink()
    {
        ItemSignalSink s;
        // These helpers build one callback per argument type. The name is kept as a bare pointer,
        // which works because string literals are passed.
        auto text = [this](const char *name) {
            // Both values go into a single arg() call, so a "%1" inside the user's text is not
            // replaced again.
            return [this, name](const QString &v) { calls << QStringLiteral("%1:%2").arg(QLatin1String(name), v); };
        };
        auto none = [this](const char *name) { return [this, name] { calls << QLatin1String(name); }; };
        auto flag = [this](const char *name) {
            return [this, name](bool v) {
                calls << QStringLiteral("%1:%2").arg(QLatin1String(name), v ? QStringLiteral("true") : QStringLiteral("false"));
            };
        };
        // Numbers are written in decimal: standbyEdited(30) is logged as "standbyEdited:30".
        auto number = [this](const char *name) {
            return [this, name](int v) { calls << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(v); };
        };
        s.languageEdited = text("languageEdited");
        s.updateCheckRequested = none("updateCheckRequested");
        s.startupEdited = flag("startupEdited");
        s.viewLogsRequested = none("viewLogsRequested");
        s.uploadLogsRequested = none("uploadLogsRequested");
        s.userAgreementRequested = none("userAgreementRequested");
        s.privacyPolicyRequested = none("privacyPolicyRequested");
        s.presetSwitchEdited = flag("presetSwitchEdited");
        s.hideTrayMenuEdited = flag("hideTrayMenuEdited");
        s.agentSyncEdited = flag("agentSyncEdited");
        s.microphoneInputRequested = none("microphoneInputRequested");
        s.deviceNameEdited = text("deviceNameEdited");
        s.standbyEdited = number("standbyEdited");
        s.autoPowerOffEdited = flag("autoPowerOffEdited");
        s.denoiseEdited = flag("denoiseEdited");
        s.denoiseLevelEdited = number("denoiseLevelEdited");
        s.motorFeedbackEdited = flag("motorFeedbackEdited");
        // Enum arguments are logged by numeric value, so reordering the enumerators changes the
        // expected strings.
        s.lightModeEdited = [this](LightMode m) { calls << QStringLiteral("lightModeEdited:%1").arg(int(m)); };
        s.lightBrightnessEdited = number("lightBrightnessEdited");
        s.screenBrightnessEdited = number("screenBrightnessEdited");
        s.deckStandbyEdited = number("deckStandbyEdited");
        s.visionPopEdited = flag("visionPopEdited");
        s.knobPreviewEdited = flag("knobPreviewEdited");
        s.screenSaverRequested = none("screenSaverRequested");
        s.firmwareUpdateRequested = [this](FirmwareTarget t) {
            calls << QStringLiteral("firmwareUpdateRequested:%1").arg(int(t));
        };
        s.deleteDeviceRequested = none("deleteDeviceRequested");
        return s;
    }
};

// A known, online device state.
inline DeviceUiState onlineState(const QString &serial = QStringLiteral("SN-1"))
{
    // Fields not set here keep the defaults of DeviceUiState.
    DeviceUiState state;
    state.serial = serial;
    state.known = true;
    state.online = true;
    return state;
}
