// Binding of the settings controller to a device and the states it hands to the pages.
#include "settingscontroller.h"

#include "appversion.h"
#include "devicemanager.h"
#include "devicesettingslayouts.h"
#include "profilemanager.h"
#include "settingsaccessorybridge.h"
#include "settingsapplicationport.h"
#include "settingscontrollerview.h"
#include "modaldialogrunner.h"
#include "settingslog.h"
#include "settingspanelpages.h"
#include "settingsscreensaverdialog.h"

#include <QTimer>

namespace {
// Finds part anywhere in the text, so "Q310" matches "q310h" as well.
bool containsCi(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

QTimer *singleShot(QObject *parent, int ms)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}
}  // namespace

// Sets up five single-shot timers and starts none of them. The brightness timer sends a delayed
// value after 300 ms. The light, light query and standby timers drop their pending flags after one
// second, so an answer that does not come cannot leave a flag set for good. Agent sync gets 15
// seconds.
SettingsController::SettingsController(QObject *parent) : QObject(parent)
{
    registerSettingsMetaTypes();
    m_specProvider = settingsSpecForDevice;
    m_brightnessTimer = singleShot(this, 300);
    m_lightPendingTimer = singleShot(this, 1000);
    m_lightQueryTimer = singleShot(this, 1000);
    m_standbyTimer = singleShot(this, 1000);
    m_agentSyncTimer = singleShot(this, 15000);
    connect(m_brightnessTimer, &QTimer::timeout, this, &SettingsController::sendPendingBrightness);
    connect(m_lightPendingTimer, &QTimer::timeout, this, [this] {
        m_lightModePending = false;
        m_brightnessPending = false;
    });
    connect(m_lightQueryTimer, &QTimer::timeout, this, [this] { m_lightQueryPending = false; });
    connect(m_standbyTimer, &QTimer::timeout, this, [this] { m_standbyPending = false; });
    connect(m_agentSyncTimer, &QTimer::timeout, this, &SettingsController::onAgentSyncTimeout);
    // The picker reads m_serial when it runs, not when it is made here, so it follows the bound
    // device. A dialog that is not accepted gives an empty path.
    m_screenSaverPicker = [this](QWidget *parent) {
        SettingsScreenSaverDialog dialog(parent);
        dialog.setDeviceSerial(m_serial);
        if (ModalDialogRunner::run(&dialog) != QDialog::Accepted)
            return QString();
        return dialog.savedImagePath();
    };
}

SettingsController::~SettingsController() = default;

// A new view has no signals connected and no device applied, so both flags fall back and the next
// prepare() does that work again. Setting the same view keeps them, which avoids a second
// connection. Null is accepted; the methods that use the view test for it.
void SettingsController::setView(SettingsControllerView *view)
{
    if (view == m_view)
        return;
    m_view = view;
    m_pageSignalsConnected = false;
    m_prepared = false;
}

// Returns true when the type, serial or variant differs from the bound device. The spec and the
// capability flags are taken over even when nothing changed, but the device's values are reset and
// read again only after a change. The pages are not filled here: a change clears m_prepared, and
// the next ensurePrepared() applies the new device.
bool SettingsController::setCurrentDevice(const QString &deviceType, const QString &serial, DeviceVariant variant)
{
    const bool changed = deviceType != m_deviceType || serial != m_serial || variant != m_variant;
    // A font edit still waiting belongs to the device it was made for, which is still bound here.
    if (changed && m_view)
        m_view->flushStyleEdits();

    m_deviceType = deviceType;
    m_serial = serial;
    m_variant = variant;
    // Without a provider the device gets a default spec.
    m_spec = m_specProvider ? m_specProvider(deviceType, variant) : DeviceSettingsSpec();
    const DeviceParams &params = m_spec.profile.params;
    m_standbyOptions = params.standbyOptions;
    m_preferredStandby = params.preferredStandbySeconds;
    m_microphoneInputSupported = params.hasMicrophoneInput;
    m_agentSyncSupported = params.hasAgentSync;
    m_lightSupported = params.hasLight;
    m_denoiseSupported = params.hasDenoise;
    m_autoPowerOffSupported = params.hasAutoPowerOff;
    m_motorFeedbackSupported = params.hasMotorFeedback;
    m_deckStandbySupported = params.hasDeckStandby;
    // Q310 and Q310H decks with the older 16-character serials cannot go to standby.
    if ((deviceType.compare(QLatin1String("Q310"), Qt::CaseInsensitive) == 0
         || deviceType.compare(QLatin1String("Q310H"), Qt::CaseInsensitive) == 0)
        && serial.size() < 17)
        m_deckStandbySupported = false;
    if (!changed)
        return false;

    // The reset has to precede the reads below. It leaves brightness, deck sleep time, vision pop
    // and knob preview alone, because they are assigned right after it.
    resetDeviceValues();
    // The stored deck values of this device, not of whichever device the store calls current.
    const int brightness = DeviceManager::instance().storedBrightness(serial);
    // A negative result means no stored brightness: -1 gives 0 and not known, while a stored 0
    // gives 0 and known.
    m_screenBrightness = qMax(brightness, 0);
    m_screenBrightnessKnown = brightness >= 0;
    const int sleep = DeviceManager::instance().storedSleepTimeDeck(serial);
    // Zero and negative times both become 0. Unlike brightness, the result counts as known
    // whenever there is a serial.
    m_deckSleepTime = sleep > 0 ? sleep : 0;
    m_deckSleepTimeKnown = !serial.isEmpty();
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    if (app && app->hasContext()) {
        m_visionPopKnown = !serial.isEmpty();
        // Only 1 means on: 2 is "off" as written, and any other value is no valid "on".
        m_visionPop = app->actionRingStatus(serial) == 1;
        m_knobPreviewKnown = !serial.isEmpty();
        m_knobPreview = app->knobPreviewStatus(serial) != 0;
    } else {
        // Both settings read as on but not known, matching the defaults the port gives without a
        // context.
        m_visionPop = true;
        m_visionPopKnown = false;
        m_knobPreview = true;
        m_knobPreviewKnown = false;
    }
    return true;
}

// Returns what was learned from the device to its unknown state and makes ensurePrepared() fill
// the pages again. The pending flags are cleared together with their timers; otherwise a wait or a
// delayed brightness begun for the old device could run on into the new one.
void SettingsController::resetDeviceValues()
{
    m_prepared = false;
    m_lightKnown = false;
    m_lightMode = LightMode::AllOn;
    m_lightBrightness = 0;
    m_motorFeedbackKnown = m_motorFeedback = false;
    m_standbyKnown = false;
    m_standbySeconds = 0;
    m_turnletFirmwareChecked = m_turnletFirmwareUpdate = false;
    m_txFirmwareChecked = m_txFirmwareUpdate = false;
    m_rxFirmwareChecked = m_rxFirmwareUpdate = false;
    m_autoPowerOffKnown = m_autoPowerOff = false;
    m_denoiseKnown = m_denoise = false;
    m_lastOfferedStandby = -1;
    clearStandbyPending();
    clearLightPending();
    clearLightQuery();
    m_deckFirmwareVersion.clear();
    m_deckHardwareVersion.clear();
    m_deckFirmwareKnown = m_deckHardwareKnown = m_deckConnected = m_deckInfoKnown = false;
}

// The flush runs while the serial is still set, because onFontEdited() drops edits when no device
// is bound. The fields that resetDeviceValues() leaves alone are put back to their defaults here,
// so a new per-device field needs a place in one of the two.
void SettingsController::clearCurrentDevice()
{
    if (m_view)
        m_view->flushStyleEdits();
    m_deviceType.clear();
    m_serial.clear();
    m_variant = DeviceVariant::NotDeck;
    m_spec = DeviceSettingsSpec();
    m_standbyOptions.clear();
    m_preferredStandby = 3600;
    m_microphoneInputLabel.clear();
    resetDeviceValues();
    m_microphoneInputSupported = m_agentSyncSupported = m_lightSupported = false;
    m_denoiseSupported = m_autoPowerOffSupported = m_motorFeedbackSupported = false;
    m_deckSleepTime = 0;
    m_deckSleepTimeKnown = false;
    m_deckStandbySupported = false;
    m_visionPop = true;
    m_visionPopKnown = false;
    m_screenBrightness = 0;
    m_screenBrightnessKnown = false;
    m_knobPreview = true;
    m_knobPreviewKnown = false;
}

// Costs nothing once a device is applied. While there is no serial or no device page, m_prepared
// stays false and each call runs prepare() again.
void SettingsController::ensurePrepared()
{
    if (!m_prepared)
        prepare();
}

// Takes one of three paths once a view is set. Without a serial, only the general state is
// applied. Without a device page, the spec's cards and tabs are applied and the work ends there.
// Otherwise the device profile, presets, font and general state follow, and this path alone sets
// m_prepared.
void SettingsController::prepare()
{
    if (!m_view)
        return;
    if (m_serial.isEmpty()) {
        // No device yet: the general page still shows and changes the application's own
        // settings (version, language, start at login), which need no device.
        m_view->ensurePages();
        connectView();
        applyGeneralState();
        return;
    }
    m_view->ensurePages();
    m_view->applyGeneralCards(m_spec.generalCards);
    m_view->applyTabs(m_spec.tabs);
    connectView();
    if (!m_view->hasDevicePage())
        return;
    m_view->applyDeviceProfile(m_spec.profile.layout, m_spec.profile.params, deviceState());
    m_view->setPresetDevice(m_serial);
    m_view->setStyleFont(DeviceManager::instance().storedFontStyler(m_serial));
    applyGeneralState();
    m_prepared = true;
}

// prepare() can run many times for one view, and a repeated connection would deliver the same page
// signal more than once.
void SettingsController::connectView()
{
    if (m_pageSignalsConnected)
        return;
    m_view->connectController(this);
    m_pageSignalsConnected = true;
}

// Builds a new snapshot from the stored device record, the accessory bridge and the values kept
// from earlier reports. The order matters, since later sources overwrite earlier ones: the
// accessory replaces deviceSerial, and the deck values at the end replace online, known and the
// firmware version. state.serial keeps the bound serial throughout.
DeviceUiState SettingsController::deviceState() const
{
    DeviceUiState state;
    state.serial = m_serial;
    const DeviceInfo record = DeviceManager::instance().deviceInfo(m_serial);
    // A stored record with a uuid makes the name editable and, further down, the device deletable.
    state.nameEditable = !record.uuid.isEmpty();
    state.model = m_deviceType.isEmpty() ? record.type : m_deviceType;
    state.name = record.name;
    state.deviceSerial = m_serial;
    const SettingsAccessoryBridge *bridge = SettingsAccessoryBridge::instance();
    const std::optional<SettingsAccessoryInfo> accessory =
        bridge ? bridge->getDeviceInfoByFlashId(m_serial) : std::nullopt;
    if (accessory) {
        state.known = true;
        state.online = accessory->online;
        if (!accessory->serialNumber.isEmpty())
            state.deviceSerial = accessory->serialNumber;
        state.receiverSerial = accessory->receiverSerial;
        // Any mode other than 1 and 3 counts as a connection through the receiver, including 0,
        // the default of SettingsAccessoryInfo.
        state.viaReceiver = accessory->connectionMode != 1 && accessory->connectionMode != 3;
        if (!accessory->firmwareVersion.isEmpty()) {
            // One version fills both the general and the tx fields, while the receiver's version
            // goes to the rx fields alone. An empty version leaves its known flag untouched.
            state.firmwareVersion = state.txFirmwareVersion = accessory->firmwareVersion;
            state.firmwareVersionKnown = state.txFirmwareVersionKnown = true;
        }
        if (!accessory->receiverFirmwareVersion.isEmpty()) {
            state.rxFirmwareVersion = accessory->receiverFirmwareVersion;
            state.rxFirmwareVersionKnown = true;
        }
    } else if (state.nameEditable) {
        // A stored device that the bridge does not list is known but offline. With neither a
        // record nor an accessory, the defaults of DeviceUiState stand.
        state.online = false;
        state.known = true;
    }
    state.lightKnown = m_lightKnown;
    state.lightMode = m_lightMode;
    state.lightBrightness = m_lightBrightness;
    state.deletable = state.nameEditable;

    // onTurnletFirmwareAvailability() feeds the general firmware fields,
    // onKevraFirmwareAvailability() the tx and rx pairs.
    state.firmwareChecked = m_turnletFirmwareChecked;
    state.firmwareUpdateAvailable = m_turnletFirmwareUpdate;
    state.txFirmwareChecked = m_txFirmwareChecked;
    state.txFirmwareUpdateAvailable = m_txFirmwareUpdate;
    state.rxFirmwareChecked = m_rxFirmwareChecked;
    state.rxFirmwareUpdateAvailable = m_rxFirmwareUpdate;
    state.standbySeconds = m_standbySeconds;
    state.standbyKnown = m_standbyKnown;
    state.autoPowerOff = m_autoPowerOff;
    state.autoPowerOffKnown = m_autoPowerOffKnown;
    state.denoise = m_denoise;
    state.denoiseKnown = m_denoiseKnown;
    state.motorFeedback = m_motorFeedback;
    state.motorFeedbackKnown = m_motorFeedbackKnown;
    state.hardwareVersion = m_deckHardwareVersion;
    state.hardwareVersionKnown = m_deckHardwareKnown;
    state.screenBrightness = m_screenBrightness;
    state.screenBrightnessKnown = m_screenBrightnessKnown;
    state.deckSleepTime = m_deckSleepTime;
    state.deckSleepTimeKnown = m_deckSleepTimeKnown;
    state.deckStandbySupported = m_deckStandbySupported;
    state.visionPop = m_visionPop;
    state.visionPopKnown = m_visionPopKnown;
    state.knobPreview = m_knobPreview;
    state.knobPreviewKnown = m_knobPreviewKnown;
    // This has to stay last, so that for these types the values from onDeckInfo() win over the
    // accessory's. Such a deck therefore stays unknown until a report says otherwise.
    if (containsCi(m_deviceType, "Q310")) {
        state.online = m_deckConnected;
        state.known = m_deckInfoKnown;
        state.firmwareVersion = m_deckFirmwareVersion;
        state.firmwareVersionKnown = m_deckFirmwareKnown;
    }
    return state;
}

// Gathers what the general page shows, which works without a bound device. Device fields keep
// their defaults here, so the device page takes its state from deviceState() instead.
DeviceUiState SettingsController::generalState() const
{
    DeviceUiState state;
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    if (app) {
        state.languageCode = app->languageCode();
        // A missing engine shows as off, and the engine is not asked in that case.
        state.launchAtStartup = app->hasActionEngine() && app->isStartupEnabled();
        state.presetSwitchPrompt = app->presetSwitchPrompt();
        // The port speaks of the menu being shown and the state of it being hidden, so the value
        // is inverted here.
        state.hideTrayMenu = !app->trayMenuShown();
    }
    state.appVersionText = QStringLiteral("v%1").arg(QLatin1String(kTaveloAppVersion));
    state.logUploadInProgress = m_logUploadInProgress;
    state.updateCheckInProgress = m_updateCheckInProgress;
    state.agentSyncKnown = m_agentSyncKnown;
    state.agentSyncEnabled = m_agentSyncEnabled;
    state.agentSyncBusy = m_agentSyncBusy;
    state.agentSyncSupported = m_agentSyncSupported;
    state.microphoneInputSupported = m_microphoneInputSupported;
    state.microphoneInputLabel = m_microphoneInputLabel;
    return state;
}

// Pushes the device state alone; general settings go through applyGeneralState(). The checks let
// report handlers call it at any time, even before a view or page exists.
void SettingsController::refresh()
{
    if (!m_view || m_serial.isEmpty() || !m_view->hasDevicePage())
        return;
    m_view->applyDeviceState(deviceState());
}

void SettingsController::applyGeneralState()
{
    if (m_view)
        m_view->applyGeneralState(generalState());
}

// Each report replaces all the deck values, so an empty version also withdraws one that was known
// before.
void SettingsController::onDeckInfo(const QString &serial, const QString &firmwareVersion,
                                    const QString &hardwareVersion, bool connected, bool known)
{
    if (serial != m_serial)
        return;
    m_deckFirmwareVersion = firmwareVersion;
    m_deckFirmwareKnown = !firmwareVersion.isEmpty();
    m_deckHardwareVersion = hardwareVersion;
    m_deckHardwareKnown = !hardwareVersion.isEmpty();
    m_deckConnected = connected;
    m_deckInfoKnown = known;
    refresh();
}

// The event carries no data; refresh() makes deviceState() read the accessory again.
void SettingsController::onDeviceEvent(const QString &serial)
{
    if (serial.isEmpty() || serial != m_serial)
        return;
    // An offline accessory will not answer, so the waits end now instead of running to their
    // timeouts. Without a bridge the online state is not asked for and the waits stay.
    if (SettingsAccessoryBridge::instance() && !accessoryOnline()) {
        clearLightPending();
        clearLightQuery();
    }
    refresh();
}

// The flags are kept because each refresh builds its state anew. A result for another serial would
// otherwise appear on this device's page.
void SettingsController::onTurnletFirmwareAvailability(const QString &serial, bool checked, bool updateAvailable)
{
    if (serial != m_serial)
        return;
    m_turnletFirmwareChecked = checked;
    m_turnletFirmwareUpdate = updateAvailable;
    refresh();
}

void SettingsController::onKevraFirmwareAvailability(const QString &serial, bool txChecked, bool txUpdate,
                                                     bool rxChecked, bool rxUpdate)
{
    if (serial != m_serial)
        return;
    // The four flags are stored before the single refresh, so the page does not see a half-updated
    // result.
    m_txFirmwareChecked = txChecked;
    m_txFirmwareUpdate = txUpdate;
    m_rxFirmwareChecked = rxChecked;
    m_rxFirmwareUpdate = rxUpdate;
    refresh();
}

// The label is part of the general state, so it is pushed even when no device is bound.
void SettingsController::setMicrophoneInputLabel(const QString &label)
{
    if (label == m_microphoneInputLabel)
        return;
    m_microphoneInputLabel = label;
    applyGeneralState();
}

void SettingsController::onDeviceNameEdited(const QString &name)
{
    if (m_serial.isEmpty())
        return;
    // A blank name is never stored; the row shows the stored name again.
    if (name.trimmed().isEmpty()) {
        qCInfo(lcSettings) << "Blank device name ignored for" << m_serial;
        refresh();
        return;
    }
    // The name is stored before the refresh, because deviceState() reads it back from the
    // DeviceManager. It is passed on as typed: trimming serves the blank test alone, so " Desk "
    // is handed over with its spaces.
    DeviceManager::instance().setCurrentDeviceName(m_serial, name);
    emit deviceNameChanged(m_serial, name);
    refresh();
}

// Deletes nothing itself but passes the request on. Listeners do not receive an empty serial.
void SettingsController::onDeleteDeviceRequested()
{
    if (!m_serial.isEmpty())
        emit deleteDeviceRequested(m_serial);
}

// Adds the serial bound at this moment, which is why waiting edits have to be flushed before the
// serial changes.
void SettingsController::onFontEdited(const QJsonObject &font)
{
    if (!m_serial.isEmpty())
        emit defaultFontChanged(font, m_serial);
}

// The flag and its timer end together, so no late timeout can clear a flag set by a newer request.
void SettingsController::clearStandbyPending()
{
    m_standbyPending = false;
    m_standbyTimer->stop();
}

// Stopping the brightness timer also discards a value still waiting out its 300 ms, so it is not
// sent. The two flags share one timeout timer and are therefore cleared as a pair.
void SettingsController::clearLightPending()
{
    m_lightModePending = false;
    m_brightnessPending = false;
    m_brightnessTimer->stop();
    m_lightPendingTimer->stop();
}

void SettingsController::clearLightQuery()
{
    m_lightQueryPending = false;
    m_lightQueryTimer->stop();
}

// Callers have to accept null, which they get while no view is set.
QWidget *SettingsController::dialogParent() const
{
    return m_view ? m_view->dialogParent() : nullptr;
}

// Asks the view each time instead of keeping the page, so the result follows setView().
SettingsPresetPage *SettingsController::presetPage() const
{
    return m_view ? m_view->presetPage() : nullptr;
}

// Without a preset page the profile is dropped here and not queued; the same holds for the other
// preset forwards below.
void SettingsController::addPresetProfile(const ProfileInfo &profile)
{
    if (SettingsPresetPage *page = presetPage())
        page->addProfile(profile);
}

void SettingsController::addPresetProfiles(const QList<ProfileInfo> &profiles)
{
    if (SettingsPresetPage *page = presetPage())
        page->addProfiles(profiles);
}

// deviceId is not compared with m_serial, unlike in the device reports above, so the page also
// receives changes for devices that are not bound.
void SettingsController::renamePresetProfile(const QString &deviceId, const QString &oldName, const QString &newName)
{
    if (SettingsPresetPage *page = presetPage())
        page->renameProfile(deviceId, oldName, newName);
}

void SettingsController::removePresetProfiles(const QString &deviceId, const QList<QString> &names)
{
    if (SettingsPresetPage *page = presetPage())
        page->removeProfile(deviceId, names);
}

void SettingsController::updatePresetProfiles(const QString &deviceId)
{
    if (SettingsPresetPage *page = presetPage())
        page->updateProfiles(deviceId);
}
