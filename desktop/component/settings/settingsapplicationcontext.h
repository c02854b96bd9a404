#pragma once

#include "settingsapplicationport.h"

// The application's own settings behind the settings window: the application context (reached
// through Common::getAppContext()), the action engine's start at login, the tray icon and the log
// writer.
class SettingsApplicationContext : public SettingsApplicationPort
{
public:
    bool hasContext() const override;
    QString languageCode() override;
    int actionRingStatus(const QString &serial) override;
    void setActionRingStatus(const QString &serial, int status) override;
    int knobPreviewStatus(const QString &serial) override;
    void setKnobPreviewStatus(const QString &serial, int open) override;
    bool presetSwitchPrompt() override;
    void setPresetSwitchPrompt(bool on) override;
    bool trayMenuShown() override;
    void setTrayMenuShown(bool shown) override;
    bool hasActionEngine() const override;
    bool isStartupEnabled() override;
    void enableStartup(bool on) override;
    void syncLog() override;
};
