#pragma once

#include <QObject>

#include <memory>

class DeviceSettingsDialogView;
class SettingDialog;
class TaskForAppBindingConfig;
class TaveloDeck;

// The window's preferences dialog, made with the window and kept for the whole run, bound to the
// current device when shown; and the application binding, which switches devices to the profile
// bound to the application in front.
class WindowPreferences : public QObject
{
public:
    explicit WindowPreferences(TaveloDeck *window);
    ~WindowPreferences() override;

    // Builds the dialog with the stored brightness and deck sleep time.
    void init();
    // Starts following the application in front for the profiles bound to it.
    void initApplicationBinding();
    // Stops following the application in front.
    void stopApplicationBinding();
    // Closes the dialog and lets it go.
    void closeDialog();

    // The one preferences dialog, made on first use.
    SettingDialog *dialog();
    SettingDialog *existingDialog() const { return m_dialog; }
    // Shows it bound to the current device, on the profile tab when asked.
    void show(bool profileTab = false);
    TaskForAppBindingConfig *appBinding() const { return m_appBinding.get(); }

private:
    TaveloDeck *m_window = nullptr;
    SettingDialog *m_dialog = nullptr;
    std::unique_ptr<TaskForAppBindingConfig> m_appBinding;
    // The dialog's device page as the accessory reports reach it.
    std::unique_ptr<DeviceSettingsDialogView> m_deviceView;
};
