#include "accessoryota.h"

#include "tavelodeck.h"

#include "deviceiolog.h"

#include <devicemessagehandler.h>
#include <kevraotamanager.h>
#include <otasettingsview.h>
#include <settingdialog.h>
#include <studioauth.h>
#include <devicemanager.h>

#include <QTimer>

namespace {
// The upgrade manager's view of the preferences dialog, which the window makes on first use.
class PreferencesOtaView : public QObject, public OtaSettingsView
{
public:
    PreferencesOtaView(std::function<SettingDialog *()> dialog, QObject *parent)
        : QObject(parent), m_dialog(std::move(dialog))
    {
    }
    void setKevraMicUpdateBtn(bool show, const QString &text) override
    {
        if (SettingDialog *dialog = m_dialog())
            dialog->setKevraMicUpdateBtn(show, text);
    }
    void setKevraDongleUpdateBtn(bool show, const QString &text) override
    {
        if (SettingDialog *dialog = m_dialog())
            dialog->setKevraDongleUpdateBtn(show, text);
    }
    void setTurnletUpdateBtn(bool show, const QString &text) override
    {
        if (SettingDialog *dialog = m_dialog())
            dialog->setTurnletUpdateBtn(show, text);
    }
    void hide() override
    {
        if (SettingDialog *dialog = m_dialog())
            dialog->hide();
    }
    void show() override
    {
        if (SettingDialog *dialog = m_dialog())
            dialog->show();
    }
    void setParentWindowEnabled(bool enabled) override
    {
        SettingDialog *dialog = m_dialog();
        if (dialog && dialog->parentWidget())
            dialog->parentWidget()->window()->setEnabled(enabled);
    }
    void setFirstTabEnabled(bool enabled) override
    {
        SettingDialog *dialog = m_dialog();
        if (QWidget *tab = dialog ? dialog->findChild<QWidget *>(QStringLiteral("tab")) : nullptr)
            tab->setEnabled(enabled);
    }

private:
    std::function<SettingDialog *()> m_dialog;
};
// The checks the settings window starts when it opens for an accessory.
class KevraOtaChecks : public QObject, public AccessoryFirmwareChecks
{
public:
    KevraOtaChecks(KevraOtaManager *manager, std::function<QString()> language, QObject *parent)
        : QObject(parent), m_manager(manager), m_language(std::move(language))
    {
    }
    void setDeviceSerial(const QString &serial) override { m_manager->setCurrentFlashId(serial); }
    void checkFirmwareAvailability() override
    {
        m_manager->setLanguage(m_language());
        m_manager->checkFirmwareAvailability();
    }
    void checkTurnletFirmwareAvailability() override
    {
        m_manager->setLanguage(m_language());
        m_manager->checkTurnletFirmwareAvailability();
    }

private:
    KevraOtaManager *m_manager;
    std::function<QString()> m_language;
};
}  // namespace

AccessoryOta::AccessoryOta(TaveloDeck *window) : m_window(window) {}

void AccessoryOta::init()
{
    TaveloDeck *window = m_window;
    m_manager = new KevraOtaManager(window);
    m_manager->setSettingDialog(new PreferencesOtaView([window] { return window->preferences().existingDialog(); }, window));
    // The update service shares its API base with the account service.
    m_manager->setServiceBase(StudioAuth::serviceBase());
    m_manager->setLanguage(window->m_language);
    connect(m_manager, &KevraOtaManager::otaFinished, this, [this](const QString &flashId) {
        // Only after the event that ended the upgrade has been handled.
        QTimer::singleShot(0, this, [this, flashId] {
            if (flashId == m_window->currentDeviceSerial())
                m_window->settingsHost().open(1);
        });
    });
    connect(m_manager, &KevraOtaManager::turnletOtaActiveChanged, this, [this](bool active) {
        if (m_window->deviceViewPorts().settings)
            m_window->deviceViewPorts().settings->setOtaActive(active);
    });
    connect(window, &TaveloDeck::deviceDisconnected_close_window, m_manager, &KevraOtaManager::onDeviceDisconnected);
    if (!window->deviceViewPorts().accessoryFirmware) {
        DeviceViewPorts ports = window->deviceViewPorts();
        ports.accessoryFirmware = new KevraOtaChecks(m_manager, [window] { return window->m_language; }, window);
        window->setDeviceViewPorts(ports);
    }
}

void AccessoryOta::connectButtons(SettingDialog *dialog)
{
    if (!m_manager)
        return;
    connect(dialog, &SettingDialog::sigKevraDongleUpdateClicked, m_manager, &KevraOtaManager::onDongleUpdateClicked);
    connect(dialog, &SettingDialog::sigKevraMicUpdateClicked, m_manager, &KevraOtaManager::onMicUpdateClicked);
    connect(dialog, &SettingDialog::sigTurnletUpdateClicked, m_manager, &KevraOtaManager::onTurnletUpdateClicked);
}

void AccessoryOta::initMessages(DialDevicePort *port)
{
    if (!port || m_messageHandler)
        return;
    m_messageHandler = new DeviceMessageHandler(m_window);
    connect(port, &DialDevicePort::signalRawDeviceMessage, m_messageHandler,
            &DeviceMessageHandler::onRawMessageReceived);
    // The window and its panels listen to the bridge's reports; the handler is where they come from.
    DeviceMessageHandler *h = m_messageHandler;
    connect(h, &DeviceMessageHandler::dialKeyPressed, port, &DialDevicePort::dialKeyPressed);
    connect(h, &DeviceMessageHandler::deviceBatteryUpdated, port, &DialDevicePort::deviceBatteryUpdated);
    connect(h, &DeviceMessageHandler::deviceFirmwareVersionReceived, port, &DialDevicePort::deviceFirmwareVersionReceived);
    connect(h, &DeviceMessageHandler::deviceSnReceived, port, &DialDevicePort::deviceSnReceived);
    connect(h, &DeviceMessageHandler::deviceMacAddressReceived, port, &DialDevicePort::deviceMacAddressReceived);
    connect(h, &DeviceMessageHandler::deviceFlashIDReceived, port, &DialDevicePort::deviceFlashIDReceived);
    connect(h, &DeviceMessageHandler::deviceMotorVibrationParams, port, &DialDevicePort::deviceMotorVibrationParams);
    connect(h, &DeviceMessageHandler::deviceSleepTimeParams, port, &DialDevicePort::deviceSleepTimeParams);
    connect(h, &DeviceMessageHandler::deviceStandbyTimeParams, port, &DialDevicePort::deviceStandbyTimeParams);
    connect(h, &DeviceMessageHandler::deviceIndicatorLightAllParams, port, &DialDevicePort::deviceIndicatorLightAllParams);
    connect(h, &DeviceMessageHandler::deviceTurnletLedParams, port, &DialDevicePort::deviceTurnletLedParams);
    connect(h, &DeviceMessageHandler::deviceMicNRLevelReceived, port, &DialDevicePort::deviceMicNRLevelReceived);
    connect(h, &DeviceMessageHandler::deviceDongleSNReceived, port, &DialDevicePort::deviceDongleSNReceived);
    connect(h, &DeviceMessageHandler::deviceUpgradeProgress, port, &DialDevicePort::deviceUpgradeProgress);
    connect(h, &DeviceMessageHandler::deviceUpgradeSuccess, port, &DialDevicePort::deviceUpgradeSuccess);
    connect(h, &DeviceMessageHandler::deviceUpgradeError, port, &DialDevicePort::deviceUpgradeError);
    connect(h, &DeviceMessageHandler::deviceReboot, port, &DialDevicePort::deviceReboot);
    if (!m_manager)
        return;
    m_manager->setDialPort(port);
    m_manager->setMessageHandler(h);
    connect(port, &DialDevicePort::signalFirmwareVersionArrived, this, [this](const QString &flashId) {
        // A small dial whose version was not in yet when it was selected is checked now.
        if (flashId != m_window->currentDeviceSerial()
            || !TaveloDeck::isTurnlet(DeviceManager::instance().deviceType(flashId)))
            return;
        m_manager->setCurrentFlashId(flashId);
        m_manager->checkTurnletFirmwareAvailability();
    });
}

void AccessoryOta::checkFirmware(const QString &serial, const QString &model)
{
    if (!m_manager)
        return;
    m_manager->setLanguage(m_window->m_language);
    if (model.contains(QLatin1String("NQ705")) || model.contains(QLatin1String("NQ704"))
        || model.contains(QLatin1String("NQ703"))) {
        m_manager->setCurrentFlashId(serial);
        m_manager->checkFirmwareAvailability();
    } else if (TaveloDeck::isTurnlet(model)) {
        m_manager->setCurrentFlashId(serial);
        m_manager->checkTurnletFirmwareAvailability();
    }
}

bool AccessoryOta::isBusy() const
{
    DialDevicePort *port = m_window->accessoryLink().port();
    return (port && port->isOtaBusy()) || (m_manager && m_manager->isBusy());
}
