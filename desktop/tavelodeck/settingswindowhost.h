#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AccessoryUpgradePort;
class ActionRingGuideManager;
class SettingsController;
class SettingsWindow;
class TaveloDeck;

// The window's settings window and what its requests reach: the window's settings port (window,
// controller, accessory bridge), made on first use; the accessory upgrade manager behind the port
// that the settings' firmware requests go to; and the preset-ring guide the preferences ask for.
class SettingsWindowHost : public QObject
{
public:
    explicit SettingsWindowHost(TaveloDeck *window);

    // Puts the window's own settings port among its device-view ports unless one was installed
    // from outside.
    void install();
    // The controller of the installed settings window; null before it or with another port.
    SettingsController *controller();
    // The controller only when it was made already; never makes one.
    SettingsController *existingController() const;
    SettingsWindow *existingWindow() const;
    // Installs the port and makes its settings window when there is none.
    void ensureWindow();
    // Opens the settings on the tab, for the shown device, with what is known of it.
    void open(int tab);
    // Builds the shown device's settings pages without showing the window.
    void prewarm();
    // The settings' requests the window carries out.
    void onFirmwareRequested(int target);
    void onDeleteDeviceRequested(const QString &serial);

    // The accessory upgrade manager; not owned.
    void setUpgradePort(AccessoryUpgradePort *port);
    // Puts the window's own accessory upgrade manager behind that port, unless one is set.
    void installUpgradePort();
    AccessoryUpgradePort *upgradePort() const;

    // The preset-ring guide's owner, made on first use (the guide holds web pages).
    ActionRingGuideManager *actionRingGuides();
    // The preferences ask for the preset-ring guide: shown at once.
    void onActionRingGuideShow();

private:
    TaveloDeck *m_window = nullptr;
    QPointer<AccessoryUpgradePort> m_upgradePort;
    ActionRingGuideManager *m_actionRingGuides = nullptr;
};
