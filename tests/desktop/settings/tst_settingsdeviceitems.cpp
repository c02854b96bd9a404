#include "devicebehavioritems.h"
#include "deviceinfoitems.h"
#include "recordingsink.h"
#include "settingsdropdown.h"
#include "settingsline.h"
#include "settingsrow.h"
#include "settingsslider.h"
#include "settingsstrings.h"
#include "settingsswitch.h"
#include "settingstextblock.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <memory>

namespace {

// One built row inside a shown window, so visibility and focus behave as in the settings window.
struct BuiltRow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    SettingsItemInstance instance;

    BuiltRow(const SettingsItemFactory &factory, const ItemSignalSink &sink, const DeviceParams &params = {})
    {
        instance = factory(params, sink);
        instance.row->setParent(window.get());
        window->resize(700, 200);
        window->show();
        if (instance.applyParams)
            instance.applyParams(params);
    }
    void apply(const DeviceUiState &state) { instance.applyState(state); }
    template <typename T>
    T *find() const { return instance.row->findChild<T *>(); }
    template <typename T>
    QList<T *> all() const { return instance.row->findChildren<T *>(); }
    QString subtitle() const { return find<SettingsTextBlock>()->subtitle(); }
    QLabel *value() const
    {
        for (QLabel *label : all<QLabel>()) {
            if (label->property("role").toString() == QLatin1String("value"))
                return label;
        }
        return nullptr;
    }
    bool shown() const { return instance.row->isVisibleTo(window.get()); }
};

} // namespace

class tst_SettingsDeviceItems : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void nameRowKeepsTypingAndSendsOnce();
    void nameRowNeverSendsABlankName();
    void nameRowFollowsAnotherDevice();
    void informationTextsFollowPresence_data();
    void informationTextsFollowPresence();
    void serialRowsAndCopy();
    void firmwareRows();
    void switchesShowWithoutEchoing();
    void choiceRows();
    void lightBrightnessRow();
    void deckRows();
    void factoriesBuildIndependentRows();
};

void tst_SettingsDeviceItems::defaults()
{
    const DeviceParams params;
    QCOMPARE(params.lightBrightnessMin, 0);
    QCOMPARE(params.lightBrightnessMax, 100);
    QCOMPARE(params.standbyOptions, QList<int>({3600, 7200, 10800, 14400, 0}));
    QCOMPARE(params.preferredStandbySeconds, 3600);
    QCOMPARE(params.deckStandbyOptions, QList<int>({5, 15, 30, 60, 120, 0}));
    QVERIFY(!params.hasAgentSync && !params.hasKnobPreview && !params.hasMicrophoneInput);

    LightMode mode = LightMode::WorkMode;
    QVERIFY(lightModeFromDevice(0, &mode));
    QCOMPARE(mode, LightMode::AllOff);
    QVERIFY(lightModeFromDevice(1, &mode));
    QCOMPARE(mode, LightMode::AllOn);
    QVERIFY(!lightModeFromDevice(3, &mode));
    QCOMPARE(mode, LightMode::AllOn);
    QCOMPARE(lightModeToDevice(LightMode::WorkMode), 2);
    QCOMPARE(lightModeToDevice(LightMode::AllOff), 0);
}

void tst_SettingsDeviceItems::nameRowKeepsTypingAndSendsOnce()
{
    RecordingSink rec;
    BuiltRow row(deviceNameItem(), rec.sink());
    QVERIFY(QTest::qWaitForWindowExposed(row.window.get()));
    auto *edit = row.find<QLineEdit>();
    DeviceUiState state = onlineState();
    state.name = QStringLiteral("Desk");
    state.nameEditable = true;
    row.apply(state);
    QCOMPARE(edit->text(), QStringLiteral("Desk"));

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("Studio"));
    row.apply(state);
    QCOMPARE(edit->text(), QStringLiteral("Studio"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(rec.calls, QStringList({QStringLiteral("deviceNameEdited:Studio")}));

    // Unchanged text sends nothing.
    rec.calls.clear();
    state.name = QStringLiteral("Studio");
    edit->clearFocus();
    row.apply(state);
    emit edit->editingFinished();
    QVERIFY(rec.calls.isEmpty());

    state.nameEditable = false;
    row.apply(state);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->text(), QStringLiteral("Studio"));
}

void tst_SettingsDeviceItems::nameRowNeverSendsABlankName()
{
    RecordingSink rec;
    BuiltRow row(deviceNameItem(), rec.sink());
    auto *edit = row.find<QLineEdit>();
    DeviceUiState state = onlineState();
    state.name = QStringLiteral("Desk");
    state.nameEditable = true;
    row.apply(state);
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        edit->setText(blank);
        emit edit->editingFinished();
        QVERIFY(rec.calls.isEmpty());
        QCOMPARE(edit->text(), QStringLiteral("Desk"));
    }
    edit->setText(QStringLiteral(" Desk 2 "));
    emit edit->editingFinished();
    QCOMPARE(rec.calls, QStringList({QStringLiteral("deviceNameEdited: Desk 2 ")}));
}

void tst_SettingsDeviceItems::nameRowFollowsAnotherDevice()
{
    RecordingSink rec;
    BuiltRow row(deviceNameItem(), rec.sink());
    QVERIFY(QTest::qWaitForWindowExposed(row.window.get()));
    auto *edit = row.find<QLineEdit>();
    DeviceUiState first = onlineState(QStringLiteral("A"));
    first.name = QStringLiteral("First");
    first.nameEditable = true;
    row.apply(first);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("Half-typ"));

    DeviceUiState second = onlineState(QStringLiteral("B"));
    second.name = QStringLiteral("Second");
    second.nameEditable = true;
    row.apply(second);
    QCOMPARE(edit->text(), QStringLiteral("Second"));
    QVERIFY(!edit->hasFocus());
    emit edit->editingFinished();
    QVERIFY(rec.calls.isEmpty());
}

void tst_SettingsDeviceItems::informationTextsFollowPresence_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("hardware");
    QTest::addColumn<bool>("copyShown");
    const QString notDetected = SettingsStrings::notDetected();
    QTest::newRow("online") << true << true << "Q310" << "SN-1" << "V2" << true;
    QTest::newRow("offline") << true << false << notDetected << notDetected << notDetected << false;
    QTest::newRow("unknown") << false << false << "--" << "--" << "--" << false;
}

void tst_SettingsDeviceItems::informationTextsFollowPresence()
{
    QFETCH(bool, known);
    QFETCH(bool, online);
    QFETCH(QString, model);
    QFETCH(QString, serial);
    QFETCH(QString, hardware);
    QFETCH(bool, copyShown);
    DeviceUiState state;
    state.known = known;
    state.online = online;
    state.model = QStringLiteral("Q310");
    state.deviceSerial = QStringLiteral("SN-1");
    state.hardwareVersion = QStringLiteral("V2");
    state.hardwareVersionKnown = true;

    RecordingSink rec;
    BuiltRow modelRow(deviceModelItem(), rec.sink());
    modelRow.apply(state);
    QCOMPARE(modelRow.value()->text(), model);
    BuiltRow serialRow(serialNumberItem(), rec.sink());
    serialRow.apply(state);
    QCOMPARE(serialRow.value()->text(), serial);
    QCOMPARE(serialRow.find<QToolButton>()->isVisibleTo(serialRow.window.get()), copyShown);
    BuiltRow hardwareRow(hardwareVersionItem(), rec.sink());
    hardwareRow.apply(state);
    QCOMPARE(hardwareRow.value()->text(), hardware);
}

void tst_SettingsDeviceItems::serialRowsAndCopy()
{
    RecordingSink rec;
    DeviceUiState state = onlineState();
    state.deviceSerial = QStringLiteral("TX-77");
    state.receiverSerial = QStringLiteral("RX-88");

    BuiltRow receiver(rxSerialNumberItem(), rec.sink());
    receiver.apply(state);
    QCOMPARE(receiver.value()->text(), QStringLiteral("RX-88"));
    state.viaReceiver = false;
    receiver.apply(state);
    QVERIFY(!receiver.shown());

    // Nothing fills the second transmitter: empty value, copy button still offered.
    BuiltRow second(tx2SerialNumberItem(), rec.sink());
    second.apply(state);
    QVERIFY(second.value()->text().isEmpty());
    QVERIFY(second.find<QToolButton>()->isVisibleTo(second.window.get()));

    BuiltRow device(txSerialNumberItem(), rec.sink());
    device.apply(state);
    auto *copy = device.find<QToolButton>();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("TX-77"));
    QCOMPARE(copy->cursor().shape(), Qt::ArrowCursor);
    QGuiApplication::clipboard()->setText(QStringLiteral("between"));
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("between"));
    QTRY_COMPARE_WITH_TIMEOUT(copy->cursor().shape(), Qt::PointingHandCursor, 10000);
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("TX-77"));
    QVERIFY(rec.calls.isEmpty());
}

void tst_SettingsDeviceItems::firmwareRows()
{
    RecordingSink rec;
    DeviceUiState state = onlineState();
    state.firmwareVersion = QStringLiteral("1.2.3");
    state.firmwareVersionKnown = true;
    state.txFirmwareVersion = QString();
    state.txFirmwareVersionKnown = true;
    state.txFirmwareChecked = true;

    BuiltRow tx(txFirmwareItem(), rec.sink());
    tx.apply(state);
    auto *txButton = tx.find<QPushButton>();
    QCOMPARE(tx.subtitle(), QStringLiteral("--"));
    QVERIFY(!txButton->isVisibleTo(tx.window.get()));
    state.txFirmwareUpdateAvailable = true;
    tx.apply(state);
    QVERIFY(txButton->isVisibleTo(tx.window.get()));
    txButton->click();
    QCOMPARE(rec.calls, QStringList({QStringLiteral("firmwareUpdateRequested:1")}));

    BuiltRow device(firmwareItem(FirmwareTarget::Device), rec.sink());
    device.apply(state);
    QCOMPARE(device.subtitle(), QStringLiteral("1.2.3"));
    QVERIFY(device.value()->isHidden());

    state.rxFirmwareChecked = state.rxFirmwareUpdateAvailable = true;
    BuiltRow rx(rxFirmwareItem(), rec.sink());
    rx.apply(state);
    QVERIFY(!rx.find<QPushButton>());
    state.viaReceiver = false;
    rx.apply(state);
    QVERIFY(!rx.shown());

    state.online = false;
    tx.apply(state);
    QVERIFY(tx.subtitle().isEmpty());
    QCOMPARE(tx.value()->text(), SettingsStrings::notDetected());
    QVERIFY(!txButton->isVisibleTo(tx.window.get()));
}

void tst_SettingsDeviceItems::switchesShowWithoutEchoing()
{
    RecordingSink rec;
    const DeviceUiState fresh;
    struct Case {
        SettingsItemFactory factory;
        bool checkedByDefault;
        const char *edit;
    };
    const Case cases[] = {
        {autoPowerOffItem(), false, "autoPowerOffEdited"},
        {denoiseItem(), false, "denoiseEdited"},
        {motorFeedbackItem(), false, "motorFeedbackEdited"},
        {visionPopItem(), true, "visionPopEdited"},
        {knobPreviewItem(), true, "knobPreviewEdited"},
    };
    for (const Case &c : cases) {
        rec.calls.clear();
        BuiltRow row(c.factory, rec.sink());
        auto *sw = row.find<SettingsSwitch>();
        row.apply(fresh);
        QVERIFY(!sw->isEnabled());
        QCOMPARE(sw->isChecked(), c.checkedByDefault);
        DeviceUiState state = onlineState();
        state.autoPowerOffKnown = state.denoiseKnown = state.motorFeedbackKnown = true;
        state.visionPopKnown = state.knobPreviewKnown = true;
        state.autoPowerOff = state.denoise = state.motorFeedback = true;
        state.visionPop = state.knobPreview = false;
        row.apply(state);
        QVERIFY(sw->isEnabled());
        QCOMPARE(sw->isChecked(), !c.checkedByDefault);
        QVERIFY(rec.calls.isEmpty());
        sw->click();
        QCOMPARE(rec.calls, QStringList({QStringLiteral("%1:%2").arg(QLatin1String(c.edit),
                                                                      c.checkedByDefault ? "true" : "false")}));
    }
}

void tst_SettingsDeviceItems::choiceRows()
{
    RecordingSink rec;
    DeviceParams params;
    params.standbyOptions = {300, 900, 1800, 0};
    BuiltRow standby(standbyItem(), rec.sink(), params);
    auto *box = standby.find<SettingsDropdown>();
    DeviceUiState state = onlineState();
    state.standbyKnown = true;
    state.standbySeconds = 900;
    standby.apply(state);
    QCOMPARE(box->items(), QList<QString>({SettingsStrings::standbyOption(300), SettingsStrings::standbyOption(900),
                                           SettingsStrings::standbyOption(1800), SettingsStrings::standbyOption(0)}));
    QCOMPARE(box->currentIndex(), 1);
    QVERIFY(box->isEnabled());
    box->setCurrentIndex(3);
    QCOMPARE(rec.calls, QStringList({QStringLiteral("standbyEdited:0")}));
    state.standbySeconds = 600;
    standby.apply(state);
    QCOMPARE(box->items(), QList<QString>({QStringLiteral("--")}));
    QVERIFY(!box->isEnabled());

    rec.calls.clear();
    BuiltRow light(lightModeItem(), rec.sink());
    auto *lightBox = light.find<SettingsDropdown>();
    state.lightKnown = true;
    state.lightMode = LightMode::WorkMode;
    light.apply(state);
    QCOMPARE(lightBox->currentIndex(), 2);
    lightBox->setCurrentIndex(1);
    QCOMPARE(rec.calls, QStringList({QStringLiteral("lightModeEdited:1")}));

    // The level is never reported, so the denoise mode row shows no value.
    BuiltRow denoise(denoiseModeItem(), rec.sink());
    state.denoiseKnown = true;
    denoise.apply(state);
    QCOMPARE(denoise.find<SettingsDropdown>()->items(), QList<QString>({QStringLiteral("--")}));
    state.denoiseLevel = 2;
    denoise.apply(state);
    QCOMPARE(denoise.find<SettingsDropdown>()->currentText(), SettingsStrings::denoiseOptionAi());
}

void tst_SettingsDeviceItems::lightBrightnessRow()
{
    RecordingSink rec;
    DeviceParams params;
    params.lightBrightnessMin = 1;
    params.lightBrightnessMax = 5;
    BuiltRow row(lightBrightnessItem(), rec.sink(), params);
    auto *slider = row.find<SettingsSlider>();
    QCOMPARE(slider->maximum(), 5);
    DeviceUiState state = onlineState();
    row.apply(state);
    QVERIFY(!row.shown());
    state.lightKnown = true;
    state.lightBrightness = 3;
    row.apply(state);
    QVERIFY(row.shown());
    QCOMPARE(slider->value(), 3);
    state.lightMode = LightMode::AllOff;
    row.apply(state);
    QVERIFY(!row.shown());
    QVERIFY(rec.calls.isEmpty());

    state.lightMode = LightMode::AllOn;
    row.apply(state);
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(7, 16));
    QTest::mouseMove(slider, QPoint(150, 16));
    QVERIFY(rec.calls.size() >= 1);
    QCOMPARE(rec.calls.first(), QStringLiteral("lightBrightnessEdited:1"));
    state.online = false;
    row.apply(state);
    QVERIFY(!slider->isEnabled());
    QVERIFY(!row.shown());
}

void tst_SettingsDeviceItems::deckRows()
{
    RecordingSink rec;
    BuiltRow saver(autoStandbyScreensaverRow(), rec.sink());
    auto *box = saver.find<SettingsDropdown>();
    auto *button = saver.find<QPushButton>();
    QCOMPARE(box->items().size(), 6);
    QCOMPARE(box->items().last(), SettingsStrings::q310StandbyOption(0));
    DeviceUiState state = onlineState();
    saver.apply(state);
    auto lines = saver.all<SettingsLine>();
    QVERIFY(!lines.at(0)->isVisibleTo(saver.window.get()));
    QVERIFY(lines.at(1)->isVisibleTo(saver.window.get()));
    QVERIFY(button->isEnabled());

    state.deckStandbySupported = true;
    state.deckSleepTimeKnown = true;
    state.deckSleepTime = 30;
    saver.apply(state);
    QCOMPARE(box->currentIndex(), 2);
    state.deckSleepTime = 45;
    saver.apply(state);
    QCOMPARE(box->currentIndex(), 2);
    QVERIFY(rec.calls.isEmpty());
    box->setCurrentIndex(4);
    button->click();
    QCOMPARE(rec.calls, QStringList({QStringLiteral("deckStandbyEdited:120"), QStringLiteral("screenSaverRequested")}));

    state.online = false;
    saver.apply(state);
    QVERIFY(!button->isEnabled());
    QVERIFY(!box->isEnabled());

    rec.calls.clear();
    BuiltRow brightness(screenBrightnessItem(), rec.sink());
    state = onlineState();
    state.screenBrightnessKnown = true;
    state.screenBrightness = 64;
    brightness.apply(state);
    QCOMPARE(brightness.find<SettingsSlider>()->value(), 64);
    QVERIFY(rec.calls.isEmpty());

    rec.calls.clear();
    BuiltRow deletion(deleteDeviceItem(), rec.sink());
    deletion.apply(DeviceUiState());
    QVERIFY(!deletion.find<QPushButton>()->isEnabled());
    state.deletable = true;
    deletion.apply(state);
    deletion.find<QPushButton>()->click();
    QCOMPARE(rec.calls, QStringList({QStringLiteral("deleteDeviceRequested")}));
}

void tst_SettingsDeviceItems::factoriesBuildIndependentRows()
{
    RecordingSink first;
    RecordingSink second;
    const SettingsItemFactory factory = motorFeedbackItem();
    BuiltRow a(factory, first.sink());
    BuiltRow b(factory, second.sink());
    QVERIFY(a.find<SettingsSwitch>() != b.find<SettingsSwitch>());
    DeviceUiState state = onlineState();
    state.motorFeedbackKnown = true;
    a.apply(state);
    b.apply(state);
    a.find<SettingsSwitch>()->click();
    QCOMPARE(first.calls.size(), 1);
    QVERIFY(second.calls.isEmpty());
    QVERIFY(!b.find<SettingsSwitch>()->isChecked());

    // Empty callbacks: edits have no effect.
    BuiltRow silent(factory, ItemSignalSink());
    silent.apply(state);
    silent.find<SettingsSwitch>()->click();
    QVERIFY(silent.find<SettingsSwitch>()->isChecked());
}

QTEST_MAIN(tst_SettingsDeviceItems)
#include "tst_settingsdeviceitems.moc"
