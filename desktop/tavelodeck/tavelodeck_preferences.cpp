// The preferences dialog of the main window: made once, bound to the current device when shown,
// and its requests handled by the window's own handlers.
#include "tavelodeck.h"

#include "common.h"
#include "deviceiolog.h"

#include <devicemanager.h>
#include <settingdialog.h>
#include <taskforappbindingconfig.h>
#include <settingsapplicationport.h>

// Builds the preferences dialog on the first call and hands out that same object afterwards, so
// its connections are made once. Requests leave the dialog as signals for the window or its helper
// members, while accessory reports and device names come back into its slots.
// initPreferencesDialog() seeds it with brightness and sleep time, and showPreferences() refreshes
// the device details before each showing. initApplicationBinding() stands apart: it starts the
// task whose signal switches the profile.
SettingDialog *TaveloDeck::preferencesDialog()
{
    // The early return also protects the connections below: lambdas cannot be deduplicated by Qt,
    // so a second pass would handle one request twice.
    if (m_preferences)
        return m_preferences;
    AppContext *context = Common::getAppContext();
    const QString language = context ? context->getLanguageCode() : QStringLiteral("en_US");
    m_preferences = new SettingDialog(language, this);
    SettingDialog *dialog = m_preferences;
    m_agentSync.connectAgentSyncToDialog(dialog);

    // Passing this as the context object ends the connection with the window, so the captured
    // pointer is not used after it is gone.
    connect(dialog, &SettingDialog::OnDefaultFontChanged, this,
            [this](const QJsonObject &font, const QString &serial) { OnDefaultFontChanged(font, serial); });
    connect(dialog, &SettingDialog::signalsSetUpdateApp, this,
            [this] { m_updateChecks.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false); });
    connect(dialog, &SettingDialog::signalsSwitchLang, &m_interfaceLanguage, &InterfaceLanguage::onSwitchLang);
    connect(dialog, &SettingDialog::signalsLogUploader, &m_logUpload, &LogUpload::onLogUploader);
    connect(dialog, &SettingDialog::sigKevraUpdateAvailabilityChanged, &m_playMenus,
            &AccessoryPlayMenus::updateFirmwareUpdateDots);
    connect(dialog, &SettingDialog::sigActionRingGuideShow, &m_settingsHost, &SettingsWindowHost::onActionRingGuideShow);
    connect(dialog, &SettingDialog::signalsSetBrightness, this, &TaveloDeck::OnSetBrightness);
    connect(dialog, &SettingDialog::signalsSetSleepTimeDeck, this, &TaveloDeck::OnSetSleepTimeDeck);
    connect(dialog, &SettingDialog::signalsSetScreenPath, this, &TaveloDeck::OnSetScreenPath);
    connect(dialog, &SettingDialog::requestDeleteDevice, &m_deviceList, &WindowDeviceList::onDeleteDeviceRequested);
    connect(dialog, &SettingDialog::OnDeviceNameChanged, &m_deviceList, &WindowDeviceList::OnDeviceNameChanged);
    connect(dialog, &SettingDialog::signalsSendUpdateBin, this, &TaveloDeck::OnSendUpdateBin);
    connect(dialog, &SettingDialog::signalsSetUpdateBin, &m_updateChecks, &UpdateChecks::OnSetUpdateBin);
    connect(dialog, &SettingDialog::sigUpdateFirmwareToast, this, &TaveloDeck::onUpdateFirmwareToast);
    // The plug-in tab's panel: its add button opens the marketplace, a removal unloads the plug-in.
    // Its type lives above this library, so the connection goes by signature.
    if (QWidget *panel = dialog->pluginPanel()) {
        // Signature strings are matched at run time. Renaming a signal or slot, or changing its
        // parameters, still compiles, but the connection then fails with only a logged warning.
        connect(panel, SIGNAL(addPlugin()), this, SLOT(onShowMarketplace()));
        connect(panel, SIGNAL(removePlugin(QString)), this, SLOT(onUnloadPlugin(QString)));
    }
    m_accessoryOta.connectButtons(dialog);
    // The opposite direction of the OnDeviceNameChanged connection above: a name set through the
    // device list reaches the dialog.
    connect(&m_deviceList, &WindowDeviceList::OnSetDeviceName, dialog, &SettingDialog::OnSetDeviceName);
    // The accessory's settings as it reports them.
    AccessoryParams *params = &m_accessoryParams;
    connect(params, &AccessoryParams::sigSetDeviceMotorLevel, dialog, &SettingDialog::OnSetDeviceMotorLevel);
    connect(params, &AccessoryParams::sigSetDeviceSleepTime, dialog, &SettingDialog::OnSetDeviceSleepTime);
    connect(params, &AccessoryParams::sigSetDeviceLightMode, dialog, &SettingDialog::OnSetDeviceLightMode);
    connect(params, &AccessoryParams::sigSetDeviceLightBrightness, dialog, &SettingDialog::OnSetDeviceLightBrightness);
    connect(params, &AccessoryParams::sigSetDeviceDenoiseLevel, dialog, &SettingDialog::OnSetDeviceDenoiseLevel);
    // The serial is read when the status arrives, not when the connection is made, so it belongs
    // to the device current at that moment. Without a settings port or context the status is
    // dropped.
    connect(dialog, &SettingDialog::sigActionRingStatus, this, [this](int status) {
        if (SettingsApplicationPort *app = SettingsApplicationPort::instance(); app && app->hasContext())
            app->setActionRingStatus(currentDeviceSerial(), status);
    });
    return dialog;
}

void TaveloDeck::initPreferencesDialog()
{
    // Made now, not on first use: the firmware dots and the accessory update buttons follow
    // the dialog's state from the start.
    SettingDialog *dialog = preferencesDialog();
    DeviceManager &devices = DeviceManager::instance();
    const int brightness = devices.getBrightness();
    // -1 means there is no value to apply, so the dialog keeps what it has; 0 is still passed on.
    // The sleep time below follows the same rule.
    if (brightness != -1)
        dialog->setBrightness(brightness);
    const int sleepTime = devices.getSleepTimeDeck();
    if (sleepTime != -1)
        dialog->OnSetDeviceDeckSleepTime(sleepTime);
}

void TaveloDeck::initApplicationBinding()
{
    m_appBinding = std::make_unique<TaskForAppBindingConfig>();
    // Connected before start(), so a profile switch signalled as soon as the task runs is not
    // missed.
    connect(m_appBinding.get(), &TaskForAppBindingConfig::switchCurrentProfile, this, &TaveloDeck::onSwitchProfile);
    m_appBinding->start();
}

void TaveloDeck::showPreferences(bool profileTab)
{
    SettingDialog *dialog = preferencesDialog();
    const QString serial = currentDeviceSerial();
    // With no current device the dialog still opens, keeping the device details it was last given.
    if (!serial.isEmpty()) {
        dialog->OnSetDeviceName(m_deviceList.deviceName(serial), serial);
        dialog->setSerialNum(serial);
        dialog->setDeviceType(currentDeviceType());
        // Only variant 1 opens the action ring part; any other variant passes false, which also
        // resets it after a switch from a variant 1 device.
        dialog->setActionRingOpen(deviceVariant(currentDeviceType(), serial) == 1);
    }
    if (profileTab)
        dialog->showProfileWidget();
    else
        dialog->show();
}
