// The settings window of the main window: the window and its controller are created on first
// use, the controller's requests reach their handlers on the main window and here, and accessory
// requests go to the dial SDK bridge. The accessory upgrade manager sits behind the port through which the
// settings' firmware requests and the small dial's first-connection sequence reach it.
#include "settingswindowhost.h"

#include "tavelodeck.h"

#include "deviceiolog.h"
#include "dialdeviceport.h"

#include <settingsaccessorybridge.h>
#include <settingsapplicationcontext.h>
#include <settingscontroller.h>
#include <settingswindow.h>

#include "accessoryupgradeport.h"
#include "actionringguide.h"

#include <confirmdialogimpl.h>
#include <devicemanager.h>
#include <kevraotamanager.h>
#include <micinputdialog.h>
#include <modaldialogrunner.h>

#include <QPointer>

namespace {

// The dial SDK bridge as the settings reach it: every request goes to the accessory through it.
class DialSettingsBridge : public SettingsAccessoryBridge
{
public:
    explicit DialSettingsBridge(std::function<DialDevicePort *()> port) : m_port(std::move(port)) {}

    std::optional<SettingsAccessoryInfo> getDeviceInfoByFlashId(const QString &serial) const override
    {
        DialDevicePort *port = m_port();
        if (!port || serial.isEmpty())
            return std::nullopt;
        for (const DialDeviceInfo &info : port->getAllDevices()) {
            if (info.flashId != serial)
                continue;
            SettingsAccessoryInfo out;
            out.serialNumber = info.sn;
            out.receiverSerial = info.dongleSn;
            out.firmwareVersion = info.deviceVersion;
            out.receiverFirmwareVersion = info.dongleVersion;
            out.connectionMode = info.connectionMode;
            out.online = info.isActive;
            return out;
        }
        return std::nullopt;
    }

    void onGetDeviceMotorStrength(QString serial) override
    {
        if (const auto id = deviceId(serial, "getDeviceMotorStrength"))
            m_port()->getDeviceMotorStrengthState(*id);
    }
    void onGetDeviceSleepTime(QString serial) override
    {
        if (const auto id = deviceId(serial, "getDeviceSleepTime"))
            m_port()->getDeviceSleepTimeState(*id);
    }
    // Requests go to the bridge by flash id (send); it finds the connection and logs what it could
    // not send.
    void onSetDeviceMotorVibrationParamsFunction(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceMotorVibrationParamsFunction, s, v);
    }
    void onSetDeviceSleepTimeParamsFunction(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceSleepTimeParamsFunction, s, v);
    }
    void onSetDeviceStandbyTime(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceStandbyTime, s, v);
    }
    void onGetDeviceStandbyTime(QString s) override
    {
        send(&DialDevicePort::onGetDeviceStandbyTime, s);
    }
    void onSetDeviceMicNRLevel(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceMicNRLevel, s, v);
    }
    void onGetDeviceMicNRLevel(QString s) override
    {
        send(&DialDevicePort::onGetDeviceMicNRLevel, s);
    }
    void onSetIndicatorLightCurrentMode(QString s, int v) override
    {
        send(&DialDevicePort::onSetIndicatorLightCurrentMode, s, v);
    }
    void onGetDeviceIndicatorLightAllParams(QString s) override
    {
        send(&DialDevicePort::onGetDeviceIndicatorLightAllParams, s);
    }
    void onSetIndicatorLightAllOnBrightness(QString s, int v) override
    {
        send(&DialDevicePort::onSetIndicatorLightAllOnBrightness, s, v);
    }
    void onSetIndicatorLightWorkModeAlwaysOnBrightness(QString s, int led, int v) override
    {
        send(&DialDevicePort::onSetIndicatorLightWorkModeAlwaysOnBrightness, s, led, v);
    }
    void onSetIndicatorLightWorkModeBreatheBrightness(QString s, int led, int v) override
    {
        send(&DialDevicePort::onSetIndicatorLightWorkModeBreatheBrightness, s, led, v);
    }
    void onGetDeviceTurnletLedParams(QString s) override
    {
        send(&DialDevicePort::onGetDeviceTurnletLedParams, s);
    }
    void onSetDeviceTurnletLedCurrentMode(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceTurnletLedCurrentMode, s, v);
    }
    void onSetDeviceTurnletLedWorkModeType(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceTurnletLedWorkModeType, s, v);
    }
    void onSetDeviceTurnletLedWorkModeBreatheSpeed(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceTurnletLedWorkModeBreatheSpeed, s, v);
    }
    void onSetDeviceTurnletLedBrightness(QString s, int v) override
    {
        send(&DialDevicePort::onSetDeviceTurnletLedBrightness, s, v);
    }

private:
    std::optional<QString> deviceId(const QString &serial, const char *function) const
    {
        DialDevicePort *port = m_port();
        if (serial.isEmpty() || !port) {
            qCWarning(lcDeviceIo) << "Accessory request" << function << "without a serial or bridge";
            return std::nullopt;
        }
        const std::optional<QString> id = port->getDeviceIdFromSn(serial);
        if (!id)
            qCInfo(lcDeviceIo) << "Accessory" << serial << "is not connected;" << function << "not sent";
        return id;
    }
    DialDevicePort *bridge(const QString &serial) const
    {
        DialDevicePort *port = m_port();
        if (!port)
            qCWarning(lcDeviceIo) << "No accessory bridge; nothing sent for" << serial;
        return port;
    }
    template <typename... Values>
    void send(void (DialDevicePort::*request)(const QString &, Values...), const QString &serial,
              Values... values) const
    {
        if (DialDevicePort *port = bridge(serial))
            (port->*request)(serial, values...);
    }

    std::function<DialDevicePort *()> m_port;
};

// The main window's settings: window, controller and the accessory reports forwarded to it.
class TaveloDeckSettings : public QObject, public SettingsPort, public AccessorySettingsController
{
public:
    explicit TaveloDeckSettings(TaveloDeck *window)
        : QObject(window), m_window(window), m_bridge([window] { return window->accessoryLink().port(); })
    {
        if (!SettingsAccessoryBridge::instance())
            SettingsAccessoryBridge::setInstance(&m_bridge);
        if (!SettingsApplicationPort::instance())
            SettingsApplicationPort::setInstance(&m_application);
    }
    ~TaveloDeckSettings() override
    {
        if (SettingsAccessoryBridge::instance() == &m_bridge)
            SettingsAccessoryBridge::setInstance(nullptr);
        if (SettingsApplicationPort::instance() == &m_application)
            SettingsApplicationPort::setInstance(nullptr);
    }

    SettingsController *controller()
    {
        if (!m_controller) {
            m_controller = new SettingsController(m_window);
            TaveloDeck *w = m_window;
            SettingsController *c = m_controller;
            connect(c, &SettingsController::languageChangeRequested, &w->language(),
                    &InterfaceLanguage::onSwitchLang);
            connect(c, &SettingsController::updateCheckRequested, w,
                    [w] { w->updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false); });
            connect(c, &SettingsController::screenBrightnessRequested, w, &TaveloDeck::OnSetBrightness);
            connect(c, &SettingsController::deckStandbyRequested, w, &TaveloDeck::OnSetSleepTimeDeck);
            connect(c, &SettingsController::screenSaverPathSelected, w, &TaveloDeck::OnSetScreenPath);
            connect(c, &SettingsController::pluginAddRequested, w, &TaveloDeck::onShowMarketplace);
            connect(c, &SettingsController::pluginRemoveRequested, &w->plugins(), &WindowPlugins::onUnloadPlugin);
            connect(c, &SettingsController::defaultFontChanged, w,
                    [w](const QJsonObject &font, const QString &serial) { w->OnDefaultFontChanged(font, serial); });
            // A rename in the settings reaches the title and the device menu of the window.
            connect(c, &SettingsController::deviceNameChanged, w, [w](const QString &serial, const QString &name) {
                if (serial == w->currentDeviceSerial())
                    w->deviceList().applyDeviceNameToMainUi(name);
            });
            connect(c, &SettingsController::logUploadRequested, &w->logUpload(), &LogUpload::onLogUploader);
            connect(c, &SettingsController::firmwareUpdateRequested, w,
                    [w](FirmwareTarget target) { w->settingsHost().onFirmwareRequested(int(target)); });
            connect(c, &SettingsController::deleteDeviceRequested, &w->settingsHost(),
                    &SettingsWindowHost::onDeleteDeviceRequested);
            connect(c, &SettingsController::microphoneInputRequested, w, [this] {
                QWidget *parent = m_settingsWindow ? static_cast<QWidget *>(m_settingsWindow.data()) : m_window;
                MicInputDialog dialog(parent);
                ModalDialogRunner::run(&dialog);
            });
            if (AccessoryUpgradePort *upgrades = w->settingsHost().upgradePort()) {
                connect(upgrades, &AccessoryUpgradePort::turnletUpdateAvailabilityChanged, c,
                        &SettingsController::onTurnletFirmwareAvailability);
                connect(upgrades, &AccessoryUpgradePort::kevraUpdateAvailabilityChanged, c,
                        &SettingsController::onKevraFirmwareAvailability);
            }
            m_window->accessoryParams().setAccessorySettingsController(this);
            w->agentSync().connectAgentSyncToController(c);
            // The chosen microphone input's label, now and on every change of the inputs.
            w->connectMicInputSettings();
        }
        return m_controller;
    }

    SettingsController *existingController() const { return m_controller; }
    SettingsWindow *settingsWindow() const { return m_settingsWindow; }

    void ensureSettingsWindow() override
    {
        if (!m_settingsWindow) {
            m_settingsWindow = new SettingsWindow(m_window);
            controller()->setView(m_settingsWindow);
        }
    }
    void setCurrentDevice(const QString &model, const QString &serial, int variant) override
    {
        controller()->setCurrentDevice(model, serial, DeviceVariant(variant));
    }
    void ensurePrepared() override { controller()->ensurePrepared(); }
    void onDeckInfo(const QString &serial, const QString &firmware, const QString &hardware, bool connected,
                    bool known) override
    {
        controller()->onDeckInfo(serial, firmware, hardware, connected, known);
    }
    void requestAccessoryStates() override
    {
        SettingsController *c = controller();
        c->requestLightState();
        c->requestStandbyState();
        c->requestAutoPowerOffState();
        c->requestDenoiseState();
        c->requestMotorFeedbackState();
        c->requestAgentSyncState();
    }
    void openForTab(int tab) override
    {
        ensureSettingsWindow();
        m_settingsWindow->openForTab(SettingsTab(tab));
    }
    void onLogUploadFinished() override { controller()->onLogUploadFinished(); }
    void setUpdateCheckActive(bool active) override { controller()->setUpdateCheckInProgress(active); }
    void setMicrophoneInputLabel(const QString &text) override { controller()->setMicrophoneInputLabel(text); }
    void setOtaActive(bool active) override
    {
        if (m_settingsWindow)
            m_settingsWindow->setOtaActive(active);
    }

    void onMotorFeedbackReported(const QString &flashId, int level) override
    {
        controller()->onMotorFeedbackReported(flashId, level);
    }
    void onSleepTimeReported(const QString &flashId, int level) override
    {
        controller()->onSleepTimeReported(flashId, level);
    }
    void onDenoiseReported(const QString &flashId, int level) override { controller()->onDenoiseReported(flashId, level); }
    void onStandbyTimeReported(const QString &flashId, int seconds) override
    {
        controller()->onStandbyTimeReported(flashId, seconds);
    }
    void onIndicatorLightParams(const QString &flashId, int mode, int allOn, int work) override
    {
        controller()->onIndicatorLightParams(flashId, mode, allOn, work);
    }
    void onTurnletLightParams(const QString &flashId, int mode, int brightness) override
    {
        controller()->onTurnletLightParams(flashId, mode, brightness);
    }

private:
    TaveloDeck *m_window;
    DialSettingsBridge m_bridge;
    SettingsApplicationContext m_application;
    QPointer<SettingsController> m_controller;
    QPointer<SettingsWindow> m_settingsWindow;
};


class KevraUpgradePort : public AccessoryUpgradePort
{
public:
    KevraUpgradePort(KevraOtaManager *manager, QObject *parent) : AccessoryUpgradePort(parent), m_manager(manager)
    {
        connect(manager, &KevraOtaManager::turnletOtaSettled, this, &AccessoryUpgradePort::turnletOtaSettled);
        connect(manager, &KevraOtaManager::turnletUpdateAvailabilityChanged, this,
                &AccessoryUpgradePort::turnletUpdateAvailabilityChanged);
        connect(manager, &KevraOtaManager::kevraUpdateAvailabilityChanged, this,
                &AccessoryUpgradePort::kevraUpdateAvailabilityChanged);
    }

    void setTargetSerial(const QString &serial) override { m_manager->setCurrentFlashId(serial); }
    void onMicUpdateClicked() override { m_manager->onMicUpdateClicked(); }
    void onDongleUpdateClicked() override { m_manager->onDongleUpdateClicked(); }
    void onTurnletUpdateClicked() override { m_manager->onTurnletUpdateClicked(); }
    bool turnletCheckPending() const override { return m_manager->isTurnletCheckPending(); }
    bool upgradeDialogOpen() const override { return m_manager->isDialogAlive(); }
    bool turnletUpgradeDue(const QString &flashId) const override
    {
        return m_manager->turnletResultFlashId() == flashId && m_manager->turnletResult().needUpdate
            && !m_manager->wasPrompted(flashId);
    }
    void performTurnletOta() override { m_manager->performTurnletOta(); }

private:
    KevraOtaManager *m_manager;
};

}  // namespace

SettingsWindowHost::SettingsWindowHost(TaveloDeck *window) : m_window(window) {}

void SettingsWindowHost::install()
{
    DeviceViewPorts ports = m_window->deviceViewPorts();
    if (ports.settings)
        return;
    ports.settings = new TaveloDeckSettings(m_window);
    m_window->setDeviceViewPorts(ports);
}

SettingsController *SettingsWindowHost::controller()
{
    auto *settings = dynamic_cast<TaveloDeckSettings *>(m_window->deviceViewPorts().settings);
    return settings ? settings->controller() : nullptr;
}

SettingsController *SettingsWindowHost::existingController() const
{
    auto *settings = dynamic_cast<TaveloDeckSettings *>(m_window->deviceViewPorts().settings);
    return settings ? settings->existingController() : nullptr;
}

SettingsWindow *SettingsWindowHost::existingWindow() const
{
    auto *settings = dynamic_cast<TaveloDeckSettings *>(m_window->deviceViewPorts().settings);
    return settings ? settings->settingsWindow() : nullptr;
}

void SettingsWindowHost::ensureWindow()
{
    install();
    if (SettingsPort *settings = m_window->deviceViewPorts().settings)
        settings->ensureSettingsWindow();
}

void SettingsWindowHost::open(int tab)
{
    TaveloDeck *window = m_window;
    const QString serial = window->currentDeviceSerial();
    const DeckReports &reports = window->deckReports();
    if (!reports.hasDeviceInfo())
        window->SendDataToDeck(0, 3, QString(), QString(), serial);  // the deck's information is asked again
    const QString type = DeviceManager::instance().deviceType(serial);
    ensureWindow();
    SettingsPort *settings = window->deviceViewPorts().settings;
    const int variant = window->deviceVariant(type, serial);
    if (settings) {
        settings->setCurrentDevice(type, serial, variant);
        settings->ensurePrepared();
        if (type.contains(QLatin1String("Q310"), Qt::CaseInsensitive)) {
            // Versions only of this very deck, and only while it is connected.
            const bool connected = window->openDecks().contains(serial);
            // The report came over this deck's link, or names this deck's serial number.
            const bool ownReport = connected
                && (reports.linkSerial().compare(serial, Qt::CaseInsensitive) == 0
                    || reports.deckSerial().compare(serial, Qt::CaseInsensitive) == 0);
            const QString firmware = ownReport ? reports.deckFirmwareVersion() : QString();
            const QString hardware = ownReport && variant == 1 ? reports.deckHardwareVersion() : QString();
            settings->onDeckInfo(serial, firmware, hardware, connected, true);
        }
        settings->requestAccessoryStates();
    }
    if (AccessoryFirmwareChecks *firmware = window->deviceViewPorts().accessoryFirmware) {
        firmware->setDeviceSerial(serial);
        if (TaveloDeck::isTurnlet(type))
            firmware->checkTurnletFirmwareAvailability();
        else if (TaveloDeck::isKevraKey(type))
            firmware->checkFirmwareAvailability();
    }
    if (settings)
        settings->openForTab(tab);
}

void SettingsWindowHost::onFirmwareRequested(int target)
{
    AccessoryUpgradePort *upgrades = m_upgradePort;
    if (!upgrades)
        return;
    upgrades->setTargetSerial(m_window->currentDeviceSerial());
    if (target == 1 || target == 2) {
        // The accessory upgrade dialog takes over; the settings window would sit on top of it.
        if (SettingsWindow *window = existingWindow(); window && window->isVisible())
            window->closeSettings();
        if (target == 1)
            upgrades->onMicUpdateClicked();
        else
            upgrades->onDongleUpdateClicked();
    } else if (target == 0) {
        upgrades->onTurnletUpdateClicked();
    }
}

void SettingsWindowHost::onDeleteDeviceRequested(const QString &serial)
{
    TaveloDeck *window = m_window;
    if (serial.isEmpty() || serial != window->currentDeviceSerial() || serial == WindowDeviceList::virtualDeviceSerial())
        return;
    if (DeviceManager::instance().deviceInfo(serial).uuid.isEmpty())
        return;
    // A device still plugged in or paired would come back at once: it is disconnected first.
    if (window->deviceList().isDeviceConnected(serial)) {
        ConfirmDialogImpl notice(DialogNotice, window);
        notice.setObjectName(QStringLiteral("deleteDeviceConnectedNotice"));
        notice.setContent(QCoreApplication::translate("UiStrings", "请先断开再删除"));
        ModalDialogRunner::run(&notice);
        return;
    }
    ConfirmDialogImpl confirm(DialogQuestionWithCheckBox, window);
    confirm.setObjectName(QStringLiteral("deleteDeviceConfirm"));
    confirm.setDialogTitle(QCoreApplication::translate("UiStrings", "删除设备"));
    confirm.setContent(QCoreApplication::translate("UiStrings", "是否要删除此设备？"));
    confirm.setCheckBoxText(QCoreApplication::translate("UiStrings", "与设备关联的配置文件将被删除。"));
    confirm.setCheckBoxChecked(true);
    confirm.setDestructive();
    if (ModalDialogRunner::run(&confirm) != QDialog::Accepted)
        return;
    // The settings show the device being deleted: they close rather than stay on its page.
    if (SettingsWindow *settings = existingWindow())
        settings->closeSettings();
    window->deviceList().onDeleteDeviceRequested(serial, confirm.isCheckBoxChecked());
}

void SettingsWindowHost::prewarm()
{
    if (SettingsWindow *window = existingWindow(); window && window->isVisible())
        return;
    const QString serial = m_window->currentDeviceSerial();
    const QString type = DeviceManager::instance().deviceType(serial);
    if (type.isEmpty())
        return;
    ensureWindow();
    if (SettingsController *settings = controller()) {
        settings->setCurrentDevice(type, serial, DeviceVariant(m_window->deviceVariant(type, serial)));
        settings->ensurePrepared();
    }
    if (SettingsWindow *window = existingWindow())
        window->prewarmForDevice(type, serial);
}

void SettingsWindowHost::setUpgradePort(AccessoryUpgradePort *port)
{
    if (m_upgradePort == port)
        return;
    WindowGuides *guides = &m_window->guides();
    if (m_upgradePort)
        m_upgradePort->disconnect(guides);
    m_upgradePort = port;
    if (port)
        connect(port, &AccessoryUpgradePort::turnletOtaSettled, guides, &WindowGuides::runTurnletGuideSeq);
}

void SettingsWindowHost::installUpgradePort()
{
    KevraOtaManager *manager = m_window->accessoryOta().manager();
    if (m_upgradePort || !manager)
        return;
    setUpgradePort(new KevraUpgradePort(manager, m_window));
}

AccessoryUpgradePort *SettingsWindowHost::upgradePort() const
{
    return m_upgradePort;
}

ActionRingGuideManager *SettingsWindowHost::actionRingGuides()
{
    if (!m_actionRingGuides)
        m_actionRingGuides = new ActionRingGuideManager(m_window);
    return m_actionRingGuides;
}

void SettingsWindowHost::onActionRingGuideShow()
{
    actionRingGuides()->showActionRingGuide(true);
}
