// The settings window of the main window: the window and its controller are created on first
// use, the controller's requests reach the main window's handlers, and accessory requests go to
// the dial SDK bridge.
#include "tavelodeck.h"

#include "deviceiolog.h"
#include "dialdeviceport.h"

#include <settingsaccessorybridge.h>
#include <settingsapplicationcontext.h>
#include <settingscontroller.h>
#include <settingswindow.h>

#include <QPointer>

namespace {

// The dial SDK bridge as the settings reach it. Requests the bridge does not offer are logged and
// dropped, as for an SDK library without that function.
class DialSettingsBridge : public SettingsAccessoryBridge
{
public:
    // Takes a function rather than a pointer, so each request asks for the port afresh and a port
    // that appears or goes away later is noticed.
    explicit DialSettingsBridge(std::function<DialDevicePort *()> port) : m_port(std::move(port)) {}

    // Scans the port's devices and copies the first one whose flashId equals the serial. No port,
    // an empty serial or no match gives an empty optional.
    std::optional<SettingsAccessoryInfo> getDeviceInfoByFlashId(const QString &serial) const override
    {
        DialDevicePort *port = m_port();
        // Refusing an empty serial here keeps it from matching a device whose flashId is empty
        // too.
        if (!port || serial.isEmpty())
            return std::nullopt;
        for (const DialDeviceInfo &info : port->getAllDevices()) {
            if (info.flashId != serial)
                continue;
            // The SDK's dongle fields become the receiver fields of the settings. The serialNumber
            // copied here is a separate field from the flashId used for the search.
            SettingsAccessoryInfo out;
            out.serialNumber = info.serialNumber;
            out.receiverSerial = info.dongleSerial;
            out.firmwareVersion = info.firmwareVersion;
            out.receiverFirmwareVersion = info.dongleFirmwareVersion;
            out.connectionMode = info.connectionMode;
            out.online = info.active;
            return out;
        }
        return std::nullopt;
    }

    // This request and the sleep time one below are the two that reach the port. The method
    // returns nothing, so the caller gets no level from the call itself.
    void onGetDeviceMotorStrength(QString serial) override
    {
        // deviceId() has already logged the reason when it returns nothing. When it returns an id
        // the port was present, and the next line relies on the port function still giving one.
        if (const auto id = deviceId(serial, "getDeviceMotorStrength"))
            m_port()->getDeviceMotorStrengthState(*id);
    }
    void onGetDeviceSleepTime(QString serial) override
    {
        if (const auto id = deviceId(serial, "getDeviceSleepTime"))
            m_port()->getDeviceSleepTimeState(*id);
    }
    // The value is left unnamed because it is dropped. The text is the SDK function name for the
    // log, which can differ from the method's own name.
    void onSetDeviceMotorVibrationParamsFunction(QString s, int) override { missing(s, "setDeviceMotorStrength"); }
    void onSetDeviceSleepTimeParamsFunction(QString s, int) override { missing(s, "setDeviceSleepTime"); }
    void onSetDeviceStandbyTime(QString s, int) override { missing(s, "setDeviceStandbyTime"); }
    void onGetDeviceStandbyTime(QString s) override { missing(s, "getDeviceStandbyTime"); }
    void onSetDeviceMicNRLevel(QString s, int) override { missing(s, "setDeviceMicNRLevel"); }
    void onGetDeviceMicNRLevel(QString s) override { missing(s, "getDeviceMicNRLevel"); }
    void onSetIndicatorLightCurrentMode(QString s, int) override { missing(s, "setDeviceIndicatorLightCurrentMode"); }
    void onGetDeviceIndicatorLightAllParams(QString s) override { missing(s, "getDeviceIndicatorLightAllParams"); }
    void onSetIndicatorLightAllOnBrightness(QString s, int) override
    {
        missing(s, "setDeviceIndicatorLightAllOnModeBrightnessLevel");
    }
    void onSetIndicatorLightWorkModeAlwaysOnBrightness(QString s, int, int) override
    {
        missing(s, "setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel");
    }
    void onSetIndicatorLightWorkModeBreatheBrightness(QString s, int, int) override
    {
        missing(s, "setDeviceIndicatorLightWorkModeBreatheBrightnessLevel");
    }
    void onGetDeviceTurnletLedParams(QString s) override { missing(s, "getDeviceTurnletLedParams"); }
    void onSetDeviceTurnletLedCurrentMode(QString s, int) override { missing(s, "setDeviceTurnletLedCurrentMode"); }
    void onSetDeviceTurnletLedWorkModeType(QString s, int) override { missing(s, "setDeviceTurnletLedWorkModeType"); }
    void onSetDeviceTurnletLedWorkModeBreatheSpeed(QString s, int) override
    {
        missing(s, "setDeviceTurnletLedWorkModeBreatheSpeed");
    }
    void onSetDeviceTurnletLedBrightness(QString s, int) override { missing(s, "setDeviceTurnletLedBrightness"); }

private:
    // Translates a settings serial into the device id that the port's calls take. An empty result
    // tells the caller to send nothing; function serves only the log text.
    std::optional<QString> deviceId(const QString &serial, const char *function) const
    {
        DialDevicePort *port = m_port();
        if (serial.isEmpty() || !port) {
            // A missing serial or port is logged as a warning, whereas an accessory that is merely
            // not connected gets an info line below.
            qCWarning(lcDeviceIo) << "Accessory request" << function << "without a serial or bridge";
            return std::nullopt;
        }
        const std::optional<QString> id = port->getDeviceIdFromSn(serial);
        if (!id)
            qCInfo(lcDeviceIo) << "Accessory" << serial << "is not connected;" << function << "not sent";
        return id;
    }
    // Only writes the log line; the settings get no error back and cannot tell that the request
    // went nowhere.
    void missing(const QString &serial, const char *function) const
    {
        qCWarning(lcDeviceIo) << "The dial SDK bridge offers no" << function << "; nothing sent for" << serial;
    }

    std::function<DialDevicePort *()> m_port;
};

// The main window's settings: window, controller and the accessory reports forwarded to it.
class TaveloDeckSettings : public QObject, public SettingsPort, public AccessorySettingsController
{
public:
    // The window is the QObject parent and so deletes this object. The bridge gets a lambda that
    // asks the window for its port at each request.
    explicit TaveloDeckSettings(TaveloDeck *window)
        : QObject(window), m_window(window), m_bridge([window] { return window->dialDevicePort(); })
    {
        // An instance that is already registered stays in place, and this object's own bridge is
        // then not registered. The application port below is treated the same way.
        if (!SettingsAccessoryBridge::instance())
            SettingsAccessoryBridge::setInstance(&m_bridge);
        if (!SettingsApplicationPort::instance())
            SettingsApplicationPort::setInstance(&m_application);
    }
    // Clears only registrations that point to this object's own members, leaving another owner's
    // alone. It runs before the members are destroyed, so the global pointers do not outlive them.
    ~TaveloDeckSettings() override
    {
        if (SettingsAccessoryBridge::instance() == &m_bridge)
            SettingsAccessoryBridge::setInstance(nullptr);
        if (SettingsApplicationPort::instance() == &m_application)
            SettingsApplicationPort::setInstance(nullptr);
    }

    // Creates and wires the controller on first use. Most methods below go through here, so even a
    // forwarded report creates it if it does not exist yet.
    SettingsController *controller()
    {
        if (!m_controller) {
            m_controller = new SettingsController(m_window);
            // The lambdas capture this local pointer and use the window as context, so they depend
            // on the window's lifetime and not on this object's.
            TaveloDeck *w = m_window;
            SettingsController *c = m_controller;
            connect(c, &SettingsController::languageChangeRequested, w, &TaveloDeck::onSwitchLang);
            connect(c, &SettingsController::updateCheckRequested, w,
                    [w] { w->checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false); });
            connect(c, &SettingsController::screenBrightnessRequested, w, &TaveloDeck::OnSetBrightness);
            connect(c, &SettingsController::deckStandbyRequested, w, &TaveloDeck::OnSetSleepTimeDeck);
            connect(c, &SettingsController::screenSaverPathSelected, w, &TaveloDeck::OnSetScreenPath);
            connect(c, &SettingsController::pluginAddRequested, w, &TaveloDeck::onShowMarketplace);
            connect(c, &SettingsController::pluginRemoveRequested, w, &TaveloDeck::onUnloadPlugin);
            connect(c, &SettingsController::defaultFontChanged, w,
                    [w](const QJsonObject &font, const QString &serial) { w->OnDefaultFontChanged(font, serial); });
            // A rename in the settings reaches the title and the device menu of the window.
            connect(c, &SettingsController::deviceNameChanged, w, [w](const QString &serial, const QString &name) {
                // A rename of any other device is ignored here, because the title and menu show
                // the current one.
                if (serial == w->currentDeviceSerial())
                    w->applyDeviceNameToMainUi(name);
            });
            connect(c, &SettingsController::logUploadRequested, w, &TaveloDeck::onLogUploader);
            // Registers this object for accessory reports only after the controller exists and its
            // signals are connected.
            m_window->setAccessorySettingsController(this);
        }
        return m_controller;
    }

    // Null until controller() has run; for callers that must not create the controller merely by
    // looking.
    SettingsController *existingController() const { return m_controller; }

    // Creates the window once and attaches it to the controller as its view. If the window has
    // been destroyed, the next call makes a new one and attaches that.
    void ensureSettingsWindow() override
    {
        if (!m_settingsWindow) {
            m_settingsWindow = new SettingsWindow(m_window);
            controller()->setView(m_settingsWindow);
        }
    }
    // Works before any window exists, since only the controller is needed. The variant is cast
    // without a range check, so callers must pass a DeviceVariant value.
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
    // Sends six separate requests through the controller and returns without any of their results.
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
        // Has to come first: until then m_settingsWindow may be null, and the next line
        // dereferences it.
        ensureSettingsWindow();
        m_settingsWindow->openForTab(SettingsTab(tab));
    }
    void onLogUploadFinished() override { controller()->onLogUploadFinished(); }
    void setMicrophoneInputLabel(const QString &text) override { controller()->setMicrophoneInputLabel(text); }

    // From here on accessory reports are handed over unchanged, keyed by flashId; this class does
    // not compare them with the current device.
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
    // Not owned. When the parent deletes this object as a child, the TaveloDeck part of the window
    // is already destroyed, so the destructor must not call into it.
    TaveloDeck *m_window;
    DialSettingsBridge m_bridge;
    SettingsApplicationContext m_application;
    // QPointer turns null when the controller is deleted elsewhere, which lets controller() build
    // a new one instead of using a dangling pointer. The window pointer below works alike.
    QPointer<SettingsController> m_controller;
    QPointer<SettingsWindow> m_settingsWindow;
};

}  // namespace

void TaveloDeck::installSettingsWindow()
{
    // Makes a repeated call harmless and keeps a settings port that was installed earlier.
    if (m_viewPorts.settings)
        return;
    m_viewPorts.settings = new TaveloDeckSettings(this);
}

// Creates the controller if needed. The cast gives null when no settings port is installed or it
// is of another class, and the caller must check for that.
SettingsController *TaveloDeck::settingsController()
{
    auto *settings = dynamic_cast<TaveloDeckSettings *>(m_viewPorts.settings);
    return settings ? settings->controller() : nullptr;
}

// The counterpart that creates nothing: null also means that the controller has not been needed so
// far.
SettingsController *TaveloDeck::existingSettingsController() const
{
    auto *settings = dynamic_cast<TaveloDeckSettings *>(m_viewPorts.settings);
    return settings ? settings->existingController() : nullptr;
}
