// The device tab of the preferences window: rows per device model, accessory requests, deck
// settings, firmware download and device deletion.
#include "settingdialog.h"

#include "confirmdialogimpl.h"
#include "devicemanager.h"
#include "downloadfilehttp.h"
#include "modaldialogrunner.h"
#include "screensaverdlg.h"
#include "settingsaccessorybridge.h"
#include "settingsapplicationport.h"
#include "settingslog.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Returns null after logging the name of the request, so callers must test the result before using
// it.
SettingsAccessoryBridge* accessories(const char* request)
{
    SettingsAccessoryBridge* bridge = SettingsAccessoryBridge::instance();
    if (!bridge)
        qCWarning(lcSettings) << "No accessory bridge for" << request;
    return bridge;
}

// The ids are the payload: idClicked hands them to the handlers, and the reporting setters look
// buttons up by them. Changing an id therefore changes what is sent and what is recognised.
void addButtons(QButtonGroup* group, std::initializer_list<std::pair<QAbstractButton*, int>> buttons)
{
    for (const auto& [button, id] : buttons)
        group->addButton(button, id);
}

// Matches by substring, so a longer type name that contains one of these models counts as wireless
// too.
bool isWireless(const QString& type)
{
    return type.contains(QLatin1String("NQ705")) || type.contains(QLatin1String("NQ704"))
        || type.contains(QLatin1String("NQ703"));
}

} // namespace

// Default selections and the slider value are set before the signals are connected, so building
// the tab sends nothing to a device. The group members must exist before updateDevice or a
// reporting setter runs, because those use them without a null test.
void SettingDialog::initDeviceTab()
{
    ui.firmware->setMinimumWidth(300);
    ui.lb_firmware_version->setMinimumWidth(300);

    m_motorGroup = new QButtonGroup(this);
    addButtons(m_motorGroup, {{ui.radioButton_3, 1}, {ui.radioButton_4, 2}});
    ui.radioButton_4->setChecked(true);
    m_sleepGroup = new QButtonGroup(this);
    // These ids are seconds, from 3600 for one hour to 14400 for four. They pass unchanged through
    // onSleepTimeChanged to the bridge.
    addButtons(m_sleepGroup, {{ui.radioBtn_time1, 3600}, {ui.radioBtn_time2, 7200}, {ui.radioBtn_time3, 10800},
                              {ui.radioBtn_time4, 14400}, {ui.radioBtn_timeClose, 0}});
    ui.radioBtn_time2->setChecked(true);
    m_deckSleepGroup = new QButtonGroup(this);
    // Unlike the group above, these ids are minutes, so 120 here is the same span as 7200 there.
    addButtons(m_deckSleepGroup, {{ui.rBtn_sleepTime1, 5}, {ui.rBtn_sleepTime2, 15}, {ui.rBtn_sleepTime3, 30},
                                  {ui.rBtn_sleepTime4, 60}, {ui.rBtn_sleepTime5, 120}, {ui.rBtn_timeClose, 0}});
    ui.rBtn_timeClose->setChecked(true);
    m_lightModeGroup = new QButtonGroup(this);
    // The id is the light mode itself. Mode 0 hides the brightness row, and choosing mode 2 can
    // lead to the offer to turn on agent sync.
    addButtons(m_lightModeGroup, {{ui.radioBtn_time1_2, 1}, {ui.radioBtn_time2_2, 0}, {ui.radioBtn_time3_2, 2}});
    ui.radioBtn_time1_2->setChecked(true);
    m_denoiseGroup = new QButtonGroup(this);
    addButtons(m_denoiseGroup, {{ui.radioBtn_denoise_Yes, 1}, {ui.radioBtn_denoise_No, 0}});
    ui.radioBtn_denoise_No->setChecked(true);
    m_actionRingGroup = new QButtonGroup(this);
    addButtons(m_actionRingGroup, {{ui.radioButton_2, 1}, {ui.radioButton, 2}});
    ui.radioButton_2->setChecked(true);
    m_knobTriggerGroup = new QButtonGroup(this);
    addButtons(m_knobTriggerGroup, {{ui.radioButton_5, 1}, {ui.radioButton_6, 0}});
    ui.radioButton_5->setChecked(true);

    connect(m_motorGroup, &QButtonGroup::idClicked, this, &SettingDialog::onMotorLevelChanged);
    connect(m_sleepGroup, &QButtonGroup::idClicked, this, &SettingDialog::onSleepTimeChanged);
    connect(m_deckSleepGroup, &QButtonGroup::idClicked, this, &SettingDialog::onSleepTimeDeckChanged);
    connect(m_lightModeGroup, &QButtonGroup::idClicked, this, &SettingDialog::onLightModeChanged);
    connect(m_denoiseGroup, &QButtonGroup::idClicked, this, &SettingDialog::onDenoiseLevelChanged);
    connect(m_actionRingGroup, &QButtonGroup::idClicked, this, &SettingDialog::sigActionRingStatus);
    // The port is looked up on each click instead of being kept, and the choice is dropped when
    // there is no port or no context.
    connect(m_knobTriggerGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (SettingsApplicationPort* app = SettingsApplicationPort::instance(); app && app->hasContext())
            app->setKnobPreviewStatus(m_serial, id);
    });

    ui.brightness_au->setRange(0, 20);
    ui.brightness_au->setSingleStep(1);
    ui.brightness_au->setPageStep(1);
    ui.brightness_au->setValue(20);
    // Each slider change restarts this 300 ms single-shot timer, so a drag with changes at 0, 100
    // and 200 ms leads to one send at about 500 ms, with the final position.
    m_lightBrightnessTimer = new QTimer(this);
    m_lightBrightnessTimer->setSingleShot(true);
    m_lightBrightnessTimer->setInterval(300);
    // The empty qOverload selects start() without arguments. With the int overload, the slider
    // position would become the timer interval.
    connect(ui.brightness_au, &QSlider::valueChanged, m_lightBrightnessTimer, qOverload<>(&QTimer::start));
    connect(m_lightBrightnessTimer, &QTimer::timeout, this, &SettingDialog::onLightBrightnessChanged);

    // This slider has no delay: every change that is not blocked goes out at once, which is why
    // setBrightness blocks signals while it shows a reported value.
    connect(ui.brightness, &QSlider::valueChanged, this, &SettingDialog::signalsSetBrightness);
    connect(ui.lineEdit, &QLineEdit::textEdited, this, &SettingDialog::onDeviceNameEdited);
    connect(ui.lineEdit, &QLineEdit::editingFinished, this, &SettingDialog::onDeviceNameEditFinished);
    connect(ui.btnSetScreen, &QPushButton::clicked, this, &SettingDialog::OnClickedScreen);
    connect(ui.delDevBtn, &QPushButton::clicked, this, &SettingDialog::onDeleteDevice);
    connect(ui.pushButton_3, &QPushButton::clicked, this, &SettingDialog::sigActionRingGuideShow);
    connect(ui.btnUpdateBin_2, &QPushButton::clicked, this, &SettingDialog::sigKevraDongleUpdateClicked);
    connect(ui.btnTurnletUpdateBin, &QPushButton::clicked, this, &SettingDialog::sigTurnletUpdateClicked);
}

// setText does not emit textEdited, so a name set here is not announced as a user edit. The serial
// must be stored before updateDevice, which looks up the device type and settings by it.
void SettingDialog::OnSetDeviceName(QString name, QString serial)
{
    ui.lineEdit->setText(name);
    m_deviceName = name;
    m_serial = serial;
    ui.widget_profile->setCurrentDevice(name, serial);
    updateDevice();
}

// Runs on every keystroke, so each non-blank intermediate text becomes the current name and is
// announced. The blank test uses a trimmed copy, but the text is stored with its spaces.
void SettingDialog::onDeviceNameEdited(const QString& text)
{
    // A blank name is never stored: the row gets the last name back when editing ends.
    if (text.trimmed().isEmpty())
        return;
    m_deviceName = text;
    emit OnDeviceNameChanged(text);
    ui.widget_profile->renameDevice(m_serial, text);
}

// What comes back is the last non-blank text, not the name from before editing. If "Deck" is
// deleted one character at a time from the end, the last accepted text is "D", and that is shown
// again.
void SettingDialog::onDeviceNameEditFinished()
{
    if (ui.lineEdit->text().trimmed().isEmpty()) {
        qCInfo(lcSettings) << "Blank device name refused; showing" << m_deviceName << "again";
        ui.lineEdit->setText(m_deviceName);
    }
}

void SettingDialog::setSerialNum(const QString& serial) { ui.serialNum->setText(serial); }
void SettingDialog::setDeviceType(const QString& type) { ui.deviceType->setText(type); }

void SettingDialog::setHardwareVersion(const QString& text, bool visible)
{
    ui.lb_HardwareVersion->setText(text);
    ui.label_16->setVisible(visible);
    ui.lb_HardwareVersion->setVisible(visible);
}

void SettingDialog::setFirmware(const QString& version, bool updatable)
{
    ui.firmware->setText(version);
    m_firmwareVersion = version;
    // A true value does not show any button; the update-button setters do that. A false value
    // hides both buttons and signals the change.
    if (!updatable) {
        ui.btnUpdateBin->hide();
        ui.btnUpdateBin_2->hide();
        emit sigKevraUpdateAvailabilityChanged();
    }
}

void SettingDialog::setDongleSerialNum(const QString& serial) { ui.serialNum_2->setText(serial); }
void SettingDialog::setDongleFirmwareVersion(const QString& version) { ui.lb_firmware_version->setText(version); }

void SettingDialog::parseDeviceInfo(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\w+)\\.(.+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) {
        ui.deviceType->setText(match.captured(1));
        ui.firmware->setText(match.captured(2));
    } else {
        ui.firmware->setText(text);
        ui.deviceType->setText(QStringLiteral("Q310"));
    }
}

void SettingDialog::setBrightness(int value)
{
    // A value the device reports is shown, never sent back as if the user had chosen it.
    const QSignalBlocker blocker(ui.brightness);
    ui.brightness->setValue(value);
}

void SettingDialog::setMotorLevel(bool on)
{
    const QSignalBlocker blocker(m_motorGroup);
    ui.radioButton_4->setChecked(on);
}

void SettingDialog::setActionRingOpen(bool open)
{
    ui.label_17->setVisible(open);
    ui.widget_10->setVisible(open);
    ui.widget_11->setVisible(open);
}

// The allowed flag does not disable the button. It is kept until the click, when onDeleteDevice
// shows a notice instead of the confirmation if deletion is not allowed.
void SettingDialog::setDeleteDeviceButtonVisible(bool visible, bool allowed)
{
    ui.delDevBtn->setVisible(visible);
    m_deleteAllowed = allowed;
}

void SettingDialog::setHwBtnState(bool enabled) { ui.btnUpdateBin->setEnabled(enabled); }
void SettingDialog::setHwBtnText(const QString& text) { ui.btnUpdateBin->setText(text); }
void SettingDialog::SetUpdateBin() { emit signalsSetUpdateBin(); }

// The text argument is ignored, so the caption stays as it was. Visibility and enabled state
// change together, and the signal follows so that listeners see the new button state.
void SettingDialog::setKevraMicUpdateBtn(bool show, const QString&)
{
    ui.btnUpdateBin->setVisible(show);
    ui.btnUpdateBin->setEnabled(show);
    emit sigKevraUpdateAvailabilityChanged();
}

void SettingDialog::setKevraDongleUpdateBtn(bool show, const QString&)
{
    ui.btnUpdateBin_2->setVisible(show);
    ui.btnUpdateBin_2->setEnabled(show);
    emit sigKevraUpdateAvailabilityChanged();
}

void SettingDialog::setTurnletUpdateBtn(bool show, const QString& text)
{
    ui.btnTurnletUpdateBin->setVisible(show);
    ui.btnTurnletUpdateBin->setEnabled(show);
    // An empty text keeps the present caption instead of blanking the button.
    if (!text.isEmpty())
        ui.btnTurnletUpdateBin->setText(text);
    emit sigKevraUpdateAvailabilityChanged();
}

// The "new" label and the update button exclude each other. When the button comes back it is also
// enabled, since an earlier call may have left it disabled.
void SettingDialog::setMicUpgraded(bool upgraded)
{
    ui.label_mic_new->setVisible(upgraded);
    ui.btnUpdateBin->setVisible(!upgraded);
    if (!upgraded)
        ui.btnUpdateBin->setEnabled(true);
    emit sigKevraUpdateAvailabilityChanged();
}

void SettingDialog::setDongleUpgraded(bool upgraded)
{
    ui.label_dongle_new->setVisible(upgraded);
    ui.btnUpdateBin_2->setVisible(!upgraded);
    if (!upgraded)
        ui.btnUpdateBin_2->setEnabled(true);
    emit sigKevraUpdateAvailabilityChanged();
}

void SettingDialog::notifyKevraUpdateAvailability() { emit sigKevraUpdateAvailabilityChanged(); }

// Shows a value reported by the device. The group's signals are blocked so that the change is not
// handled as a user choice. An id without a button leaves the selection alone: a sleep time of
// 5400 seconds only logs a warning, and the previous choice stays checked.
void SettingDialog::checkReported(QButtonGroup* group, int id, const char* warning)
{
    QAbstractButton* button = group->button(id);
    if (!button) {
        qCWarning(lcSettings) << warning << id;
        return;
    }
    const QSignalBlocker blocker(group);
    button->setChecked(true);
}

void SettingDialog::OnSetDeviceMotorLevel(int level)
{
    // Any positive level selects the button with id 1 and anything else selects id 2, so a
    // reported 255 and a reported 40 look the same.
    checkReported(m_motorGroup, level <= 0 ? 2 : 1, "Failed to find radio button with ID:");
}

void SettingDialog::OnSetDeviceSleepTime(int seconds)
{
    checkReported(m_sleepGroup, seconds, "Failed to find radio button with ID:");
}

void SettingDialog::OnSetDeviceDeckSleepTime(int minutes)
{
    checkReported(m_deckSleepGroup, minutes, "Failed to find radio button with ID:");
}

void SettingDialog::OnSetDeviceDenoiseLevel(int level)
{
    checkReported(m_denoiseGroup, level > 0 ? 1 : 0, "Failed to find radio button with ID:");
}

void SettingDialog::OnSetDeviceLightMode(int mode) { setLightModeRadio(mode); }

// Without the blocker, valueChanged would start the delay timer and the reported value would be
// sent back to the device. QSlider limits the value to its current range, so the maximum for the
// model must be set beforehand.
void SettingDialog::OnSetDeviceLightBrightness(int value)
{
    const QSignalBlocker blocker(ui.brightness_au);
    ui.brightness_au->setValue(value);
}

void SettingDialog::setLightModeRadio(int mode)
{
    QAbstractButton* button = m_lightModeGroup->button(mode);
    if (!button) {
        qCWarning(lcSettings) << "Failed to find light mode radio button with ID:" << mode;
    } else {
        const QSignalBlocker blocker(m_lightModeGroup);
        button->setChecked(true);
    }
    // Visibility follows the button that is really checked, not the requested mode. After an
    // unknown mode the row therefore still fits the selection that stayed in place.
    const bool shown = m_lightModeGroup->checkedId() != 0;
    ui.label_lightBrightness->setVisible(shown);
    ui.widget_Touch_4->setVisible(shown);
}

// Brings the whole tab in line with m_serial, which must already be set. It runs again for each
// device change, so the helpers have to show rows as well as hide them.
void SettingDialog::updateDevice()
{
    const QString type = DeviceManager::instance().deviceType(m_serial);
    configureTabVisibility(type);
    configureControlsVisibility(type);
    configureActionRingStatus();
    showKnobTriggerSmallWindowModeUI();
    if (type.contains(QLatin1String("Q150N")) && m_serial != m_lastQueriedSn) {
        m_lastQueriedSn = m_serial;
        if (SettingsAccessoryBridge* bridge = accessories("onGetDeviceTurnletLedParams"))
            bridge->onGetDeviceTurnletLedParams(m_serial);
    }
}

void SettingDialog::configureTabVisibility(const QString& type)
{
    QTabWidget* tabs = ui.tabWidget;
    if (type.contains(QLatin1String("WM415"))) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabVisible(i, i == 0);
    } else {
        // All tabs are shown again first, because a previously selected WM415 may have hidden
        // everything but the first one.
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabVisible(i, true);
        const bool noStyle = type.contains(QLatin1String("Dial")) || type.contains(QLatin1String("Q150N"))
            || isWireless(type);
        // Index 4 is the fifth tab, so the count is tested before it is used.
        if (noStyle && tabs->count() > 4)
            tabs->setTabVisible(4, false);
    }
    tabs->update();
    tabs->adjustSize();
}

// Each row's visibility is computed anew from the type, so nothing is carried over from the
// previous device. The flags are substring matches and can overlap: an NQ705 is also wireless and
// gets the rows of both groups.
void SettingDialog::configureControlsVisibility(const QString& type)
{
    const bool deck = type.contains(QLatin1String("Q310"));
    const bool dial = type.contains(QLatin1String("Dial"));
    const bool turnlet = type.contains(QLatin1String("Q150N"));
    const bool nq705 = type.contains(QLatin1String("NQ705"));
    const bool wireless = isWireless(type);
    const bool wm415 = type.contains(QLatin1String("WM415"));

    const auto show = [](std::initializer_list<QWidget*> widgets, bool visible) {
        for (QWidget* w : widgets)
            w->setVisible(visible);
    };
    show({ui.label_brightness, ui.widget_brightness, ui.widget_9}, deck);
    // Exact comparison matters here, unlike the substring tests above. A plain "Q310" or "Q310H"
    // gets the touch rows only with a serial longer than 16 characters, so 16 hides them and 17
    // shows them. Another type containing "Q310" gets them regardless of the serial.
    const bool plainDeck = type == QLatin1String("Q310") || type == QLatin1String("Q310H");
    show({ui.label_Touch_Deck, ui.widget_Touch_6}, deck && (!plainDeck || m_serial.size() > 16));
    show({ui.label_Touch, ui.widget_Touch}, dial);
    show({ui.label_Touch_2, ui.widget_Touch_2}, dial || turnlet || nq705);
    show({ui.label_lightMode, ui.widget_Touch_3, ui.label_lightModeHint}, turnlet || nq705);
    // Mode 0 keeps the brightness row hidden, the same rule that setLightModeRadio and
    // onLightModeChanged apply.
    show({ui.label_lightBrightness, ui.widget_Touch_4},
         (turnlet || nq705) && m_lightModeGroup->checkedId() != 0);
    show({ui.label_denoiseMode, ui.widget_Touch_5}, nq705);
    show({ui.label_mic, ui.label_dongle, ui.label_dongle_sn, ui.serialNum_2, ui.label_firmware_version,
          ui.widget_12}, wireless);
    show({ui.label_18, ui.checkBox_switchProfile}, !wm415);
    const bool agentRows = turnlet || nq705;
    show({ui.label_agentSync, ui.checkBox_agentSync, ui.label_userAgreement, ui.lbUserAgreement,
          ui.label_privacyPolicy, ui.lbPrivacyPolicy}, agentRows);

    // Hidden on every device update; setTurnletUpdateBtn has to be called afterwards to bring it
    // back.
    ui.btnTurnletUpdateBin->hide();
    if (wireless) {
        // Drops every connection from this button's signals, including ones made elsewhere. This
        // method runs repeatedly, and without the disconnect each run would add another
        // connection, so one click would emit the signal several times.
        disconnect(ui.btnUpdateBin, nullptr, nullptr, nullptr);
        connect(ui.btnUpdateBin, &QPushButton::clicked, this, &SettingDialog::sigKevraMicUpdateClicked);
    } else {
        ui.btnUpdateBin->hide();
        ui.btnUpdateBin_2->hide();
    }
    emit sigKevraUpdateAvailabilityChanged();

    if (turnlet) {
        // The range is widened before the parameters are requested, so that a reported brightness
        // of 80 is not cut to 20.
        ui.brightness_au->setMaximum(100);
        if (SettingsAccessoryBridge* bridge = accessories("onGetDeviceTurnletLedParams"))
            bridge->onGetDeviceTurnletLedParams(m_serial);
    } else {
        ui.brightness_au->setMaximum(20);
    }
    m_agentPanelVisible = agentRows;
}

void SettingDialog::configureActionRingStatus()
{
    SettingsApplicationPort* app = SettingsApplicationPort::instance();
    // Without a port or context the status falls back to 1, which checks radioButton_2. Any status
    // other than 1 checks the other button.
    const int status = app && app->hasContext() ? app->actionRingStatus(m_serial) : 1;
    const QSignalBlocker blocker(m_actionRingGroup);
    (status == 1 ? ui.radioButton_2 : ui.radioButton)->setChecked(true);
}

void SettingDialog::showKnobTriggerSmallWindowModeUI()
{
    const bool shown = DeviceManager::instance().isQ310X(m_serial);
    ui.label_19->setVisible(shown);
    ui.widget_8->setVisible(shown);
    SettingsApplicationPort* app = SettingsApplicationPort::instance();
    if (shown && app && app->hasContext()) {
        const QSignalBlocker blocker(m_knobTriggerGroup);
        // A stored status that has no button leaves the present selection unchanged.
        if (QAbstractButton* button = m_knobTriggerGroup->button(app->knobPreviewStatus(m_serial)))
            button->setChecked(true);
    }
}

void SettingDialog::onMotorLevelChanged(int id)
{
    qCInfo(lcSettings) << "onMotorLevelChanged:" << id;
    // The two choices map to the ends of the vibration value: id 1 sends 255, the other id sends
    // 0.
    if (SettingsAccessoryBridge* bridge = accessories("onSetDeviceMotorVibrationParamsFunction"))
        bridge->onSetDeviceMotorVibrationParamsFunction(m_serial, id == 1 ? 255 : 0);
}

void SettingDialog::onSleepTimeChanged(int seconds)
{
    qCInfo(lcSettings) << "onSleepTimeChanged:" << seconds;
    if (SettingsAccessoryBridge* bridge = accessories("onSetDeviceSleepTimeParamsFunction"))
        bridge->onSetDeviceSleepTimeParamsFunction(m_serial, seconds);
}

// The deck's sleep time leaves through a signal, whereas the accessory's sleep time goes straight
// to the bridge.
void SettingDialog::onSleepTimeDeckChanged(int minutes)
{
    qCInfo(lcSettings) << "onSleepTimeDeckChanged:" << minutes;
    emit signalsSetSleepTimeDeck(minutes);
}

void SettingDialog::onDenoiseLevelChanged(int id)
{
    qCInfo(lcSettings) << "onDenoiseLevelChanged:" << id;
    if (SettingsAccessoryBridge* bridge = accessories("onSetDeviceMicNRLevel"))
        bridge->onSetDeviceMicNRLevel(m_serial, id);
}

// Handles a user's choice. The mode is sent before any sync offer, so declining the consent does
// not undo the light mode. The brightness row is updated here because setLightModeRadio is not
// called on this path.
void SettingDialog::onLightModeChanged(int mode)
{
    qCInfo(lcSettings) << "onLightModeChanged:" << mode;
    sendLightModeToDevice(m_serial, mode);
    ui.label_lightBrightness->setVisible(mode != 0);
    ui.widget_Touch_4->setVisible(mode != 0);
    // The work mode needs agent sync; offer it once the real state is known to be off, and never
    // while another agent-sync operation is still running.
    if (mode == 2 && m_agentSyncStateKnown && !m_agentSyncEnabled) {
        if (m_agentSyncBusy) {
            qCInfo(lcSettings) << "[SettingDialog][agentSync] 已有流程在跑，不再提示开启";
            return;
        }
        startAgentSyncEnable("[SettingDialog][agentSync] 灯效侧发起开启");
    }
}

// Works on the serial it is given, not on m_serial, and does nothing for an empty one. Q150N types
// use their own set of bridge calls and return early; every other type uses the indicator light
// calls.
void SettingDialog::sendLightModeToDevice(const QString& serial, int mode)
{
    if (serial.isEmpty())
        return;
    SettingsAccessoryBridge* bridge = accessories("light mode");
    if (!bridge)
        return;
    if (DeviceManager::instance().deviceType(serial).contains(QLatin1String("Q150N"))) {
        bridge->onSetDeviceTurnletLedCurrentMode(serial, mode);
        // Mode 2 needs more than the mode itself on this model: the work mode type and breathing
        // speed are sent along with fixed values.
        if (mode == 2) {
            bridge->onSetDeviceTurnletLedWorkModeType(serial, 1);
            bridge->onSetDeviceTurnletLedWorkModeBreatheSpeed(serial, 3);
        }
        // The parameters are requested last, after all the writes above have been issued.
        bridge->onGetDeviceTurnletLedParams(serial);
        return;
    }
    bridge->onSetIndicatorLightCurrentMode(serial, mode);
    bridge->onGetDeviceIndicatorLightAllParams(serial);
}

// Called when the delay timer fires, so it reads the slider's final position. The value goes out
// unscaled: 12 on the slider is sent as 12. For types other than Q150N, the checked light mode
// decides which brightness is written.
void SettingDialog::onLightBrightnessChanged()
{
    const int value = ui.brightness_au->value();
    SettingsAccessoryBridge* bridge = accessories("light brightness");
    if (DeviceManager::instance().deviceType(m_serial).contains(QLatin1String("Q150N"))) {
        if (bridge)
            bridge->onSetDeviceTurnletLedBrightness(m_serial, value);
        return;
    }
    qCInfo(lcSettings) << "onLightBrightnessChanged: sliderValue=" << value << " level=" << value;
    const int mode = m_lightModeGroup->checkedId();
    if (mode == 1) {
        if (bridge)
            bridge->onSetIndicatorLightAllOnBrightness(m_serial, value);
    } else if (mode == 2) {
        if (bridge) {
            // In work mode the brightness is written to the steady setting and then to the
            // breathing setting of indexes 0, 1 and 2, so the one slider controls them all.
            bridge->onSetIndicatorLightWorkModeAlwaysOnBrightness(m_serial, 3, value);
            for (int led = 0; led < 3; ++led)
                bridge->onSetIndicatorLightWorkModeBreatheBrightness(m_serial, led, value);
        }
    } else {
        qCInfo(lcSettings) << "onLightBrightnessChanged: brightness disabled in mode:" << mode;
    }
}

void SettingDialog::OnClickedScreen()
{
    ScreenSaverDlg dialog(this);
    dialog.setScreenSaverParam(ScreenSaverParam{1, 1220, 708, 0, 0, 0, 0, 60, 60, 196, 196, 3, 5});
    dialog.setDeviceSerial(m_serial);
    if (ModalDialogRunner::run(&dialog) != QDialog::Accepted)
        return;
    // The path is read while the dialog still exists on the stack. An accepted dialog with an
    // empty path clears m_screenPath but sends no signal.
    m_screenPath = dialog.getScreenSaverPath();
    if (!m_screenPath.isEmpty())
        emit signalsSetScreenPath(m_screenPath);
}

// The serial and URL are stored before the download starts, because onDownloadFinished needs them.
// The expected size and MD5 must also reach the downloader before startDownload.
void SettingDialog::setDownloadPathBin(const QString& url, const QString& folder, qint64 size,
                                       const QString& md5, const QString& serial)
{
    m_downloadUrl = url;
    m_expectedBinSize = size;
    m_expectedBinMd5 = md5;
    m_downloadSerial = serial;
    // The package goes to the deck only when it can be checked: a missing size or MD5 fails.
    m_downloader->setExpectedFile(size, md5);
    // The tests short-circuit, so startDownload is not called when the size is negative or the MD5
    // is empty. Each of these failures restores the button's caption and enabled state, so the
    // user can try again.
    if (size < 0 || md5.isEmpty() || !m_downloader->startDownload(url, folder)) {
        qCWarning(lcSettings) << "Firmware download not started:" << url << "size" << size
                              << "md5" << (md5.isEmpty() ? "missing" : "given");
        ui.btnUpdateBin->setEnabled(true);
        ui.btnUpdateBin->setText(tr("更新固件"));
        return;
    }
    ui.btnUpdateBin->setText(tr("下载中"));
}

void SettingDialog::onDownloadFinished(const QString& path, bool ok)
{
    // The button is restored before the outcome is examined, so success and failure both leave it
    // usable.
    ui.btnUpdateBin->setEnabled(true);
    ui.btnUpdateBin->setText(tr("更新固件"));
    if (!ok || path.isEmpty()) {
        // The checked download leaves nothing behind on failure; remove anything that remains.
        if (!path.isEmpty())
            QFile::remove(path);
        qCWarning(lcSettings) << "Firmware download failed or did not match:" << m_downloadUrl;
        return;
    }
    // Uses the serial saved when the download began, not m_serial. If the user selects another
    // device in the meantime, the package still goes to the one it was fetched for.
    emit signalsSendUpdateBin(path, m_downloadSerial);
    emit sigUpdateFirmwareToast();
}

// Deletes nothing itself: it emits requestDeleteDevice after confirmation. An empty serial ends
// silently, and a device that may not be deleted yet gets a notice asking the user to disconnect
// it first.
void SettingDialog::onDeleteDevice()
{
    if (m_serial.isEmpty())
        return;
    if (!m_deleteAllowed) {
        ConfirmDialogImpl notice(DialogNotice, this);
        notice.setObjectName(QStringLiteral("deleteDeviceNotice"));
        notice.setContent(tr("请先断开再删除"));
        ModalDialogRunner::run(&notice);
        return;
    }
    auto* confirm = new ConfirmDialogImpl(DialogQuestionWithCheckBox, this);
    confirm->setObjectName(QStringLiteral("deleteDeviceConfirm"));
    // This title is looked up in the "UiStrings" translation context, while the tr() texts around
    // it use the class's own context.
    confirm->setDialogTitle(QCoreApplication::translate("UiStrings", "删除设备"));
    confirm->setContent(tr("是否要删除此设备？"));
    confirm->setCheckBoxText(tr("与设备关联的配置文件将被删除。"));
    confirm->setCheckBoxChecked(true);
    confirm->setDestructive();
    const int result = ModalDialogRunner::run(confirm);
    // The check box is read after the dialog has closed but before deleteLater, while the object
    // is still valid. The choice travels with the request and is ignored unless the dialog was
    // accepted.
    const bool deleteProfiles = confirm->isCheckBoxChecked();
    confirm->deleteLater();
    if (result == QDialog::Accepted) {
        hide();
        emit requestDeleteDevice(m_serial, deleteProfiles);
    }
}
