#pragma once

#include <QString>

// The application-wide settings the settings window changes: the interface language, the
// per-device preset ring and knob preview, the preset-switch prompt, the tray menu, start at
// login and the log writer. The application installs the port over its context and engines.
class SettingsApplicationPort
{
public:
    virtual ~SettingsApplicationPort() = default;

    static SettingsApplicationPort *instance();
    static void setInstance(SettingsApplicationPort *port);

    // False when the application context does not exist yet; the per-device values then read as
    // their defaults and edits of them are dropped.
    virtual bool hasContext() const = 0;
    virtual QString languageCode() = 0;
    virtual int actionRingStatus(const QString &serial) = 0;          // 1 on, 2 off
    virtual void setActionRingStatus(const QString &serial, int status) = 0;
    virtual int knobPreviewStatus(const QString &serial) = 0;         // non-zero on
    virtual void setKnobPreviewStatus(const QString &serial, int open) = 0;
    virtual bool presetSwitchPrompt() = 0;
    virtual void setPresetSwitchPrompt(bool on) = 0;
    virtual bool trayMenuShown() = 0;
    virtual void setTrayMenuShown(bool shown) = 0;   // stores the setting and shows/hides the icon
    // False when the action engine does not exist; start at login is then left alone.
    virtual bool hasActionEngine() const = 0;
    virtual bool isStartupEnabled() = 0;
    virtual void enableStartup(bool on) = 0;
    virtual void syncLog() = 0;
};
