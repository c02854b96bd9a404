// The preferences dialog of the main window: made once, bound to the current device when shown,
// and its requests handled by the window's own handlers; the application binding beside it.
#include "windowpreferences.h"
#include "tavelodeck.h"

#include "common.h"
#include "accessorysettingsports.h"
#include "deviceiolog.h"

#include <desktopentries.h>
#include <devicemanager.h>
#include <settingdialog.h>
#include <taskforappbindingconfig.h>
#include <settingsapplicationport.h>

namespace {
// The device page of the preferences dialog, for the accessory's serial, firmware and dongle
// values; nothing while the dialog is gone.
class PreferencesDeviceView : public DeviceSettingsDialogView
{
public:
    explicit PreferencesDeviceView(WindowPreferences *preferences) : m_preferences(preferences) {}
    void setSerialNum(const QString &serial) override { call(&SettingDialog::setSerialNum, serial); }
    void setFirmware(const QString &version, bool updateAvailable) override
    {
        call(&SettingDialog::setFirmware, version, updateAvailable);
    }
    void setDongleSerialNum(const QString &serial) override { call(&SettingDialog::setDongleSerialNum, serial); }
    void setDongleFirmwareVersion(const QString &version) override
    {
        call(&SettingDialog::setDongleFirmwareVersion, version);
    }
    void setDeviceType(const QString &model) override { call(&SettingDialog::setDeviceType, model); }
    void setHardwareVersion(const QString &version, bool visible) override
    {
        call(&SettingDialog::setHardwareVersion, version, visible);
    }
    void setMotorLevel(bool enabled) override { call(&SettingDialog::setMotorLevel, enabled); }
    void setKevraMicUpdateBtn(bool visible, const QString &version) override
    {
        call(&SettingDialog::setKevraMicUpdateBtn, visible, version);
    }
    void setKevraDongleUpdateBtn(bool visible, const QString &version) override
    {
        call(&SettingDialog::setKevraDongleUpdateBtn, visible, version);
    }

private:
    template <typename Member, typename... Args>
    void call(Member member, const Args &...args)
    {
        if (SettingDialog *dialog = m_preferences->existingDialog())
            (dialog->*member)(args...);
    }

    WindowPreferences *m_preferences;
};
} // namespace

WindowPreferences::WindowPreferences(TaveloDeck *window) : m_window(window) {}

WindowPreferences::~WindowPreferences()
{
    // The accessory values outlive this part of the window: they stop reaching the dialog here.
    if (m_deviceView)
        m_window->accessoryParams().setDeviceSettingsDialog(nullptr);
}

SettingDialog *WindowPreferences::dialog()
{
    if (m_dialog)
        return m_dialog;
    AppContext *context = Common::getAppContext();
    const QString language = context ? context->getLanguageCode() : QStringLiteral("en_US");
    TaveloDeck *w = m_window;
    m_dialog = new SettingDialog(language, w);
    SettingDialog *dialog = m_dialog;
    w->agentSync().connectAgentSyncToDialog(dialog);

    connect(dialog, &SettingDialog::OnDefaultFontChanged, w,
            [w](const QJsonObject &font, const QString &serial) { w->OnDefaultFontChanged(font, serial); });
    connect(dialog, &SettingDialog::signalsSetUpdateApp, w,
            [w] { w->updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false); });
    connect(dialog, &SettingDialog::signalsSwitchLang, &w->language(), &InterfaceLanguage::onSwitchLang);
    connect(dialog, &SettingDialog::signalsLogUploader, &w->logUpload(), &LogUpload::onLogUploader);
    connect(dialog, &SettingDialog::sigKevraUpdateAvailabilityChanged, &w->playMenus(),
            &AccessoryPlayMenus::updateFirmwareUpdateDots);
    connect(dialog, &SettingDialog::sigActionRingGuideShow, &w->settingsHost(), &SettingsWindowHost::onActionRingGuideShow);
    connect(dialog, &SettingDialog::signalsSetBrightness, w, &TaveloDeck::OnSetBrightness);
    connect(dialog, &SettingDialog::signalsSetSleepTimeDeck, w, &TaveloDeck::OnSetSleepTimeDeck);
    connect(dialog, &SettingDialog::signalsSetScreenPath, w, &TaveloDeck::OnSetScreenPath);
    connect(dialog, &SettingDialog::requestDeleteDevice, &w->deviceList(), &WindowDeviceList::onDeleteDeviceRequested);
    connect(dialog, &SettingDialog::OnDeviceNameChanged, &w->deviceList(), &WindowDeviceList::OnDeviceNameChanged);
    connect(dialog, &SettingDialog::signalsSendUpdateBin, w, &TaveloDeck::OnSendUpdateBin);
    connect(dialog, &SettingDialog::signalsSetUpdateBin, &w->updateChecks(), &UpdateChecks::OnSetUpdateBin);
    connect(dialog, &SettingDialog::sigUpdateFirmwareToast, w, &TaveloDeck::onUpdateFirmwareToast);
    // The plug-in tab's panel: its add button opens the marketplace, a removal unloads the plug-in.
    // Its type lives above this library, so the connection goes by signature.
    if (QWidget *panel = dialog->pluginPanel()) {
        connect(panel, SIGNAL(addPlugin()), w, SLOT(onShowMarketplace()));
        connect(panel, SIGNAL(removePlugin(QString)), &w->plugins(), SLOT(onUnloadPlugin(QString)));
    }
    w->accessoryOta().connectButtons(dialog);
    connect(&w->deviceList(), &WindowDeviceList::OnSetDeviceName, dialog, &SettingDialog::OnSetDeviceName);
    // The accessory's settings as it reports them.
    AccessoryParams *params = &w->accessoryParams();
    connect(params, &AccessoryParams::sigSetDeviceMotorLevel, dialog, &SettingDialog::OnSetDeviceMotorLevel);
    connect(params, &AccessoryParams::sigSetDeviceSleepTime, dialog, &SettingDialog::OnSetDeviceSleepTime);
    connect(params, &AccessoryParams::sigSetDeviceLightMode, dialog, &SettingDialog::OnSetDeviceLightMode);
    connect(params, &AccessoryParams::sigSetDeviceLightBrightness, dialog, &SettingDialog::OnSetDeviceLightBrightness);
    connect(params, &AccessoryParams::sigSetDeviceDenoiseLevel, dialog, &SettingDialog::OnSetDeviceDenoiseLevel);
    connect(dialog, &SettingDialog::sigActionRingStatus, w, [w](int status) {
        if (SettingsApplicationPort *app = SettingsApplicationPort::instance(); app && app->hasContext())
            app->setActionRingStatus(w->currentDeviceSerial(), status);
    });
    return dialog;
}

void WindowPreferences::init()
{
    // Made now, not on first use: the firmware dots and the accessory update buttons follow
    // the dialog's state from the start.
    SettingDialog *dialog = this->dialog();
    m_deviceView = std::make_unique<PreferencesDeviceView>(this);
    m_window->accessoryParams().setDeviceSettingsDialog(m_deviceView.get());
    DeviceManager &devices = DeviceManager::instance();
    const int brightness = devices.getBrightness();
    if (brightness != -1)
        dialog->setBrightness(brightness);
    const int sleepTime = devices.getSleepTimeDeck();
    if (sleepTime != -1)
        dialog->OnSetDeviceDeckSleepTime(sleepTime);
}

void WindowPreferences::initApplicationBinding()
{
    // The desktop's entries name the running applications the binding offers and the ones the
    // linked profiles' picker lists: read ahead, beside the window, so those never wait for them.
    DesktopEntries::refresh();
    m_appBinding = std::make_unique<TaskForAppBindingConfig>();
    connect(m_appBinding.get(), &TaskForAppBindingConfig::switchCurrentProfile, m_window, &TaveloDeck::onSwitchProfile);
    m_appBinding->start();
}

void WindowPreferences::stopApplicationBinding()
{
    if (m_appBinding)
        m_appBinding->quitEx();
}

void WindowPreferences::closeDialog()
{
    if (m_dialog) {
        if (!m_dialog->isHidden())
            m_dialog->close();
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
}

void WindowPreferences::show(bool profileTab)
{
    SettingDialog *dialog = this->dialog();
    const QString serial = m_window->currentDeviceSerial();
    if (!serial.isEmpty()) {
        const QString type = m_window->currentDeviceType();
        dialog->OnSetDeviceName(m_window->deviceList().deviceName(serial), serial);
        dialog->setSerialNum(serial);
        dialog->setDeviceType(type);
        dialog->setActionRingOpen(m_window->deviceVariant(type, serial) == 1);
    }
    if (profileTab)
        dialog->showProfileWidget();
    else
        dialog->show();
}
