// The preferences dialog of the main window: made once, bound to the current device when shown,
// and its requests handled by the window's own handlers.
#include "tavelodeck.h"

#include "common.h"
#include "deviceiolog.h"

#include <settingdialog.h>
#include <settingsapplicationport.h>

SettingDialog *TaveloDeck::preferencesDialog()
{
    if (m_preferences)
        return m_preferences;
    AppContext *context = Common::getAppContext();
    const QString language = context ? context->getLanguageCode() : QStringLiteral("en_US");
    m_preferences = new SettingDialog(language, this);
    SettingDialog *dialog = m_preferences;
    connectAgentSyncToDialog(dialog);

    connect(dialog, &SettingDialog::OnDefaultFontChanged, this,
            [this](const QJsonObject &font, const QString &serial) { OnDefaultFontChanged(font, serial); });
    connect(dialog, &SettingDialog::signalsSetUpdateApp, this,
            [this] { checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false); });
    connect(dialog, &SettingDialog::signalsSwitchLang, this, &TaveloDeck::onSwitchLang);
    connect(dialog, &SettingDialog::signalsLogUploader, this, &TaveloDeck::onLogUploader);
    connect(dialog, &SettingDialog::sigKevraUpdateAvailabilityChanged, this, &TaveloDeck::updateFirmwareUpdateDots);
    connect(dialog, &SettingDialog::sigActionRingGuideShow, this, &TaveloDeck::onActionRingGuideShow);
    connect(dialog, &SettingDialog::signalsSetBrightness, this, &TaveloDeck::OnSetBrightness);
    connect(dialog, &SettingDialog::signalsSetSleepTimeDeck, this, &TaveloDeck::OnSetSleepTimeDeck);
    connect(dialog, &SettingDialog::signalsSetScreenPath, this, &TaveloDeck::OnSetScreenPath);
    connect(dialog, &SettingDialog::requestDeleteDevice, this, &TaveloDeck::onDeleteDeviceRequested);
    connect(dialog, &SettingDialog::OnDeviceNameChanged, this, &TaveloDeck::OnDeviceNameChanged);
    connect(dialog, &SettingDialog::signalsSendUpdateBin, this, &TaveloDeck::OnSendUpdateBin);
    connectKevraOtaButtons(dialog);
    connect(this, &TaveloDeck::OnSetDeviceName, dialog, &SettingDialog::OnSetDeviceName);
    connect(dialog, &SettingDialog::sigActionRingStatus, this, [this](int status) {
        if (SettingsApplicationPort *app = SettingsApplicationPort::instance(); app && app->hasContext())
            app->setActionRingStatus(currentDeviceSerial(), status);
    });
    return dialog;
}

void TaveloDeck::showPreferences(bool profileTab)
{
    SettingDialog *dialog = preferencesDialog();
    const QString serial = currentDeviceSerial();
    if (!serial.isEmpty()) {
        dialog->OnSetDeviceName(deviceName(serial), serial);
        dialog->setSerialNum(serial);
        dialog->setDeviceType(currentDeviceType());
        dialog->setActionRingOpen(deviceVariant(currentDeviceType(), serial) == 1);
    }
    if (profileTab)
        dialog->showProfileWidget();
    else
        dialog->show();
}
