#include "../iconmanager/loopbackhttpserver.h"

#include "aiagentstatesyncdialog.h"
#include "appversion.h"
#include "confirmdialogimpl.h"
#include "devicemanager.h"
#include "downloadfilehttp.h"
#include "imagelabel.h"
#include "modaldialogrunner.h"
#include "screensaverdlg.h"
#include "settingdialog.h"
#include "settingsaccessorybridge.h"
#include "settingsapplicationport.h"
#include "statuscarddialog.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every accessory request, as "name serial args".
class RecordingBridge : public SettingsAccessoryBridge
{
public:
    QStringList calls;
    // Returns an empty optional, so the dialog sees no accessory information for any device.
    std::optional<SettingsAccessoryInfo> getDeviceInfoByFlashId(const QString&) const override { return {}; }
    void record(const char* name, const QString& serial, QList<int> args = {})
    {
        // Arguments follow the serial, separated by spaces: record("workOn", "NQ705B-0001", {3,
        // 10}) logs "workOn NQ705B-0001 3 10".
        QStringList parts{QString::fromLatin1(name), serial};
        for (int a : args)
            parts << QString::number(a);
        calls << parts.join(QLatin1Char(' '));
    }
    void onSetDeviceMotorVibrationParamsFunction(QString s, int v) override { record("motor", s, {v}); }
    void onGetDeviceMotorStrength(QString s) override { record("getMotor", s); }
    void onSetDeviceSleepTimeParamsFunction(QString s, int v) override { record("sleep", s, {v}); }
    void onGetDeviceSleepTime(QString s) override { record("getSleep", s); }
    void onSetDeviceStandbyTime(QString s, int v) override { record("standby", s, {v}); }
    void onGetDeviceStandbyTime(QString s) override { record("getStandby", s); }
    void onSetDeviceMicNRLevel(QString s, int v) override { record("nr", s, {v}); }
    void onGetDeviceMicNRLevel(QString s) override { record("getNr", s); }
    void onSetIndicatorLightCurrentMode(QString s, int v) override { record("lightMode", s, {v}); }
    void onGetDeviceIndicatorLightAllParams(QString s) override { record("getLight", s); }
    void onSetIndicatorLightAllOnBrightness(QString s, int v) override { record("allOn", s, {v}); }
    void onSetIndicatorLightWorkModeAlwaysOnBrightness(QString s, int l, int v) override { record("workOn", s, {l, v}); }
    void onSetIndicatorLightWorkModeBreatheBrightness(QString s, int l, int v) override { record("breathe", s, {l, v}); }
    void onGetDeviceTurnletLedParams(QString s) override { record("getLed", s); }
    void onSetDeviceTurnletLedCurrentMode(QString s, int v) override { record("ledMode", s, {v}); }
    void onSetDeviceTurnletLedWorkModeType(QString s, int v) override { record("ledType", s, {v}); }
    void onSetDeviceTurnletLedWorkModeBreatheSpeed(QString s, int v) override { record("ledSpeed", s, {v}); }
    void onSetDeviceTurnletLedBrightness(QString s, int v) override { record("ledBrightness", s, {v}); }
};

// Answers the dialog's questions about the application with fixed values. The tray setting is the
// exception: it is remembered and each write is logged, so a test can check both the start state
// and what was stored.
class FakeApplication : public SettingsApplicationPort
{
public:
    bool trayShown = true;
    QList<bool> trayWrites;
    bool hasContext() const override { return true; }
    QString languageCode() override { return QStringLiteral("en_US"); }
    int actionRingStatus(const QString&) override { return 1; }
    void setActionRingStatus(const QString&, int) override {}
    int knobPreviewStatus(const QString&) override { return 1; }
    void setKnobPreviewStatus(const QString&, int) override {}
    bool presetSwitchPrompt() override { return true; }
    void setPresetSwitchPrompt(bool) override {}
    bool trayMenuShown() override { return trayShown; }
    void setTrayMenuShown(bool shown) override { trayShown = shown; trayWrites << shown; }
    bool hasActionEngine() const override { return false; }
    bool isStartupEnabled() override { return false; }
    void enableStartup(bool) override {}
    void syncLog() override {}
};

// Receives https addresses that would otherwise open in a browser. QDesktopServices calls open()
// by name, so it has to remain a slot of a Q_OBJECT class.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Devices known to the store: model, serial.
const std::pair<const char*, const char*> kDevices[] = {
    {"Q310", "A1B2C3D4E5F6G7H8"},    // 16 characters
    {"Q310", "A1B2C3D4E5F6G7H8J"},   // 17 characters
    {"Q310X", "X1X2X3X4X5X6X7X8"},
    {"NQ705-B", "NQ705B-0001"},
    {"WM415", "WM415-0001"},
    {"Q150N", "Q150N-0001"},
    {"Q150N", "Q150N-0002"},
};

// Asks whether the widget itself is hidden. isVisible() would be false for every child of a dialog
// that has not been shown, and most tests here never show theirs.
bool shown(QWidget* w) { return !w->isHidden(); }

} // namespace

class TestSettingDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The environment is redirected before anything looks up a path, so neither the device
        // list nor downloads touch the user's own folders.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/share")).toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        const QString config = m_home.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(config));
        QJsonArray devices;
        for (const auto& [type, serial] : kDevices)
            devices.append(QJsonObject{{QStringLiteral("Model"), QString::fromLatin1(type)},
                                       {QStringLiteral("Name"), QStringLiteral("Deck")},
                                       {QStringLiteral("Type"), QString::fromLatin1(type)},
                                       {QStringLiteral("UUID"), QString::fromLatin1(serial)},
                                       {QStringLiteral("MacAddress"), QString()}});
        QFile file(config + QStringLiteral("/device_source.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("Devices"), devices}}).toJson());
        file.close();
        // The folder must be set before init(), which reads the device file just written.
        QVERIFY(DeviceManager::setInstanceConfigFolder(config));
        DeviceManager::instance().init();
        // Checks the setup itself: if the serial could not be resolved to its model, the tests of
        // model-dependent rows would fail for a misleading reason.
        QCOMPARE(DeviceManager::instance().deviceType(QStringLiteral("NQ705B-0001")), QStringLiteral("NQ705-B"));
        SettingsAccessoryBridge::setInstance(&m_bridge);
        SettingsApplicationPort::setInstance(&m_app);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_urls, "open");
    }

    void cleanupTestCase()
    {
        // The handler and both instances point at members of this object, so they are withdrawn
        // before it is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        SettingsAccessoryBridge::setInstance(nullptr);
        SettingsApplicationPort::setInstance(nullptr);
    }

    void init()
    {
        m_bridge.calls.clear();
        m_urls.urls.clear();
        m_runs.clear();
        // The runner logs every dialog's object name, then looks at m_answer at the moment of the
        // call. A test can therefore change the answer between two clicks; with none set, each
        // dialog counts as rejected.
        ModalDialogRunner::setRunner([this](QDialog* dialog) {
            m_runs << dialog->objectName();
            return m_answer ? m_answer(dialog) : int(QDialog::Rejected);
        });
        // Drops the answer of the previous test, whose lambda may hold that test's values.
        m_answer = nullptr;
    }
    void cleanup() { ModalDialogRunner::setRunner({}); }

    void languageListAndGeneralRows()
    {
        SettingDialog dlg(QStringLiteral("ja_JP"), nullptr);
        QSignalSpy lang(&dlg, &SettingDialog::signalsSwitchLang);
        QCOMPARE(dlg.form().comboBox_lang->currentText(), QStringLiteral("日本語"));
        QCOMPARE(dlg.form().tabWidget->currentIndex(), 0);
        QCOMPARE(dlg.form().version->text(), QStringLiteral("v") + QLatin1String(kTaveloAppVersion));
        QCOMPARE(lang.count(), 0);
        dlg.form().comboBox_lang->setCurrentIndex(dlg.form().comboBox_lang->findText(QStringLiteral("English")));
        QCOMPARE(lang.count(), 1);
        QCOMPARE(lang.at(0).at(0).toString(), QStringLiteral("en_US"));

        // A code that is not in the list falls back to the first entry instead of leaving the box
        // without a selection.
        SettingDialog unknown(QStringLiteral("xx_XX"), nullptr);
        QCOMPARE(unknown.form().comboBox_lang->currentIndex(), 0);
    }

    void resetFontEmitsTheDefaultOnce()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        QSignalSpy font(&dlg, &SettingDialog::OnDefaultFontChanged);
        dlg.form().btnReset->click();
        // The default has six fields, yet one click gives one signal carrying them all in a single
        // object.
        QCOMPARE(font.count(), 1);
        const QJsonObject sent = font.at(0).at(0).toJsonObject();
        QCOMPARE(sent.value(QStringLiteral("FontName")).toString(), QStringLiteral("Source Han Sans SC"));
        QCOMPARE(sent.value(QStringLiteral("Color")).toInt(), 0xFFFFFF);
        QCOMPARE(sent.value(QStringLiteral("Size")).toInt(), 10);
        QCOMPARE(sent.value(QStringLiteral("Weight")).toInt(), 80);
        QCOMPARE(sent.value(QStringLiteral("Align")).toString(), QStringLiteral("bottom"));
        QVERIFY(sent.value(QStringLiteral("ShowTitle")).toBool());
        QCOMPARE(font.at(0).at(1).toString(), QString());
        dlg.form().btnApply->click();
        QCOMPARE(font.count(), 2);
    }

    void closingOnlyHides()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        dlg.show();
        QVERIFY(dlg.isVisible());
        dlg.setVersion(QStringLiteral("9.9"));
        // close() returns false because the dialog refuses the close event, but it hides all the
        // same. The object and its values survive, as the version read after showing it again
        // proves.
        QVERIFY(!dlg.close());
        QVERIFY(!dlg.isVisible());
        dlg.show();
        QCOMPARE(dlg.getVersion(), QStringLiteral("9.9"));
    }

    void agreementAddressCarriesTheWebLocale_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("query");
        // The locale's underscore becomes a hyphen for the web page, ko_KR to ko-KR, and an
        // unknown code is replaced by en-US.
        QTest::newRow("korean") << "ko_KR" << "lang=ko-KR";
        QTest::newRow("unknown code") << "xx_XX" << "lang=en-US";
    }
    void agreementAddressCarriesTheWebLocale()
    {
        QFETCH(QString, language);
        QFETCH(QString, query);
        SettingDialog dlg(language, nullptr);
        // The signal is emitted directly, as a click on the link would do. The "#" is just the
        // link's target in the label; the real address is put together by the dialog.
        emit dlg.form().lbUserAgreement->linkActivated(QStringLiteral("#"));
        emit dlg.form().lbPrivacyPolicy->linkActivated(QStringLiteral("#"));
        QCOMPARE(m_urls.urls.size(), 2);
        QCOMPARE(m_urls.urls.at(0).path(), QStringLiteral("/studio/h5/user-agreement.html"));
        QCOMPARE(m_urls.urls.at(0).query(), query);
        QCOMPARE(m_urls.urls.at(1).path(), QStringLiteral("/studio/h5/privacy-policy.html"));
    }

    void hidingTheMenuBarIconStoresTheOpposite()
    {
        m_app.trayShown = true;
        m_app.trayWrites.clear();
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        QVERIFY(!dlg.form().toolButtonHideTrayMenu->isChecked());
        dlg.form().toolButtonHideTrayMenu->click();
        // The button says "hide" while the port stores "shown", so checking it writes false. The
        // list holds exactly one entry, which also shows that building the dialog writes nothing.
        QCOMPARE(m_app.trayWrites, QList<bool>{false});
    }

    void rowsFollowTheDeviceModel_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("shownRows");
        QTest::addColumn<QStringList>("hiddenRows");
        // Tab indexes in ascending order, since the test collects them by counting upward.
        QTest::addColumn<QList<int>>("visibleTabs");
        QTest::addColumn<bool>("agentPanel");
        const QList<int> all{0, 1, 2, 3, 4};
        QTest::newRow("Q310, 16-character serial") << "A1B2C3D4E5F6G7H8"
            << QStringList{"widget_brightness", "widget_9", "checkBox_switchProfile"}
            << QStringList{"widget_Touch_6", "widget_Touch", "widget_Touch_3", "widget_12", "checkBox_agentSync"}
            << all << false;
        // Same model as the row above, with one more character in the serial: widget_Touch_6 is
        // now shown instead of hidden.
        QTest::newRow("Q310, 17-character serial") << "A1B2C3D4E5F6G7H8J"
            << QStringList{"widget_Touch_6"} << QStringList{} << all << false;
        QTest::newRow("Q310X") << "X1X2X3X4X5X6X7X8"
            << QStringList{"widget_Touch_6", "widget_8"} << QStringList{"widget_Touch_5"} << all << false;
        QTest::newRow("NQ705-B") << "NQ705B-0001"
            << QStringList{"widget_Touch_5", "widget_Touch_3", "widget_12", "label_dongle", "checkBox_agentSync",
                           "lbPrivacyPolicy", "widget_Touch_2"}
            << QStringList{"widget_brightness", "widget_9", "widget_Touch_6"}
            << QList<int>{0, 1, 2, 3} << true;
        // The narrowest case: no tab but the first remains, and the preset prompt is hidden too.
        QTest::newRow("WM415") << "WM415-0001" << QStringList{}
            << QStringList{"checkBox_switchProfile", "widget_brightness"} << QList<int>{0} << false;
    }
    void rowsFollowTheDeviceModel()
    {
        QFETCH(QString, serial);
        QFETCH(QStringList, shownRows);
        QFETCH(QStringList, hiddenRows);
        QFETCH(QList<int>, visibleTabs);
        QFETCH(bool, agentPanel);
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        // Only a name and a serial go in, so the choice of rows must follow from the serial.
        dlg.OnSetDeviceName(QStringLiteral("Deck"), serial);
        // Each name must be the object name of an existing widget, because shown() uses the result
        // of findChild() without testing it. On failure the message tells which row was wrong.
        for (const QString& name : shownRows)
            QVERIFY2(shown(dlg.findChild<QWidget*>(name)), qPrintable(name));
        for (const QString& name : hiddenRows)
            QVERIFY2(!shown(dlg.findChild<QWidget*>(name)), qPrintable(name));
        QList<int> tabs;
        for (int i = 0; i < dlg.form().tabWidget->count(); ++i) {
            if (dlg.form().tabWidget->isTabVisible(i))
                tabs << i;
        }
        QCOMPARE(tabs, visibleTabs);
        QCOMPARE(dlg.isAgentPanelVisible(), agentPanel);
    }

    void smallDialAsksForItsLedsOnceMorePerNewSerial()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        dlg.OnSetDeviceName(QStringLiteral("Dial"), QStringLiteral("Q150N-0001"));
        // Selecting the serial asks for the LED values twice, and showing the dialog afterwards
        // asks once more. The strings are matched whole, so requests for other serials or of other
        // kinds do not count.
        QCOMPARE(m_bridge.calls.count(QStringLiteral("getLed Q150N-0001")), 2);
        QCOMPARE(dlg.form().brightness_au->maximum(), 100);
        m_bridge.calls.clear();
        dlg.show();
        QCOMPARE(m_bridge.calls.count(QStringLiteral("getLed Q150N-0001")), 1);
    }

    void lightModeAndReportedValues()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        const QString serial = QStringLiteral("NQ705B-0001");
        dlg.OnSetDeviceName(QStringLiteral("Key"), serial);
        // Removes the requests made while the device was selected, so the comparisons below see
        // the effect of the click alone.
        m_bridge.calls.clear();

        dlg.form().radioBtn_time2_2->click();  // all off
        // Order matters: the new mode is sent first and the light values are read back after it.
        QCOMPARE(m_bridge.calls, (QStringList{"lightMode " + serial + " 0", "getLight " + serial}));
        QVERIFY(!shown(dlg.form().widget_Touch_4));
        m_bridge.calls.clear();
        // From here to the empty-log check, values arrive as if reported by the device. They may
        // move the controls but must not be sent back, or a report would turn into a new request.
        dlg.OnSetDeviceLightMode(2);
        QVERIFY(shown(dlg.form().widget_Touch_4));
        QVERIFY(dlg.form().radioBtn_time3_2->isChecked());

        dlg.OnSetDeviceMotorLevel(0);
        QVERIFY(dlg.form().radioButton_4->isChecked());
        // 128 selects the same button whose click sends 255 below, so a report need not equal the
        // value that button sends.
        dlg.OnSetDeviceMotorLevel(128);
        QVERIFY(dlg.form().radioButton_3->isChecked());
        dlg.OnSetDeviceSleepTime(10800);
        QVERIFY(dlg.form().radioBtn_time3->isChecked());
        dlg.OnSetDeviceSleepTime(42);  // no such button: the choice stays
        QVERIFY(dlg.form().radioBtn_time3->isChecked());
        dlg.OnSetDeviceLightBrightness(7);
        QCOMPARE(dlg.form().brightness_au->value(), 7);
        // Covers all the reports since the last clear(): mode, motor, sleep time and brightness.
        QVERIFY(m_bridge.calls.isEmpty());

        dlg.form().radioButton_4->click();
        dlg.form().radioButton_3->click();
        QCOMPARE(m_bridge.calls, (QStringList{"motor " + serial + " 0", "motor " + serial + " 255"}));
    }

    void lightBrightnessIsDebounced()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        const QString serial = QStringLiteral("NQ705B-0001");
        dlg.OnSetDeviceName(QStringLiteral("Key"), serial);
        dlg.OnSetDeviceLightMode(2);
        m_bridge.calls.clear();
        // The loop does not return to the event loop, so no timer can fire between the ten values
        // and only the last one, 10, may be sent.
        for (int v = 1; v <= 10; ++v)
            dlg.form().brightness_au->setValue(v);
        const QStringList expected{"workOn " + serial + " 3 10", "breathe " + serial + " 0 10",
                                   "breathe " + serial + " 1 10", "breathe " + serial + " 2 10"};
        // Polls until the log equals the list exactly, which gives the delay time to pass. A
        // request for any of the values 1 to 9 would keep the two from matching.
        QTRY_COMPARE_WITH_TIMEOUT(m_bridge.calls, expected, 10000);
    }

    void reportedValuesAreNotEdits()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        QSignalSpy brightness(&dlg, &SettingDialog::signalsSetBrightness);
        dlg.setBrightness(40);
        QCOMPARE(dlg.form().brightness->value(), 40);
        QCOMPARE(brightness.count(), 0);
        // Moves the slider the way a user's key press does, one step from 40 to 41, and this time
        // the change is signalled.
        dlg.form().brightness->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(brightness.count(), 1);
        QCOMPARE(brightness.at(0).at(0).toInt(), 41);

        QSignalSpy deckSleep(&dlg, &SettingDialog::signalsSetSleepTimeDeck);
        // The same rule for a group of buttons: a reported 30 checks the third button silently,
        // while a click on the first sends 5.
        dlg.OnSetDeviceDeckSleepTime(30);
        QVERIFY(dlg.form().rBtn_sleepTime3->isChecked());
        QCOMPARE(deckSleep.count(), 0);
        dlg.form().rBtn_sleepTime1->click();
        QCOMPARE(deckSleep.count(), 1);
        QCOMPARE(deckSleep.at(0).at(0).toInt(), 5);
    }

    void blankDeviceNameIsNeverStored()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        dlg.OnSetDeviceName(QStringLiteral("Studio"), QStringLiteral("X1X2X3X4X5X6X7X8"));
        QSignalSpy renamed(&dlg, &SettingDialog::OnDeviceNameChanged);
        QLineEdit* edit = dlg.form().lineEdit;
        edit->selectAll();
        // With everything selected, one key empties the field. The blank text must not be
        // signalled as a new name.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(renamed.count(), 0);
        // Emitted by hand in place of leaving the field. The dialog then puts back the last name
        // that was not blank.
        emit edit->editingFinished();
        QCOMPARE(edit->text(), QStringLiteral("Studio"));
        QTest::keyClicks(edit, QStringLiteral("2"));
        // The count is still one after typing, so restoring "Studio" was not reported as a rename
        // either.
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("Studio2"));
    }

    void deletingTheDevice()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        const QString serial = QStringLiteral("X1X2X3X4X5X6X7X8");
        dlg.OnSetDeviceName(QStringLiteral("Deck"), serial);
        QSignalSpy removed(&dlg, &SettingDialog::requestDeleteDevice);

        // With the second argument false the button can still be clicked, but the click brings up
        // a notice instead of a deletion.
        dlg.setDeleteDeviceButtonVisible(true, false);
        dlg.form().delDevBtn->click();
        QCOMPARE(m_runs, QStringList{"deleteDeviceNotice"});
        QCOMPARE(removed.count(), 0);

        dlg.setDeleteDeviceButtonEnabled(true);
        dlg.show();
        dlg.form().delDevBtn->click();  // cancelled
        QCOMPARE(removed.count(), 0);
        QVERIFY(dlg.isVisible());

        // Runs in place of the confirmation, clearing its check box before accepting. The cast is
        // unchecked and relies on the delete button opening a ConfirmDialogImpl.
        m_answer = [](QDialog* d) {
            static_cast<ConfirmDialogImpl*>(d)->setCheckBoxChecked(false);
            return int(QDialog::Accepted);
        };
        dlg.form().delDevBtn->click();
        QCOMPARE(removed.count(), 1);
        // The signal carries the selected serial and the state of the check box, here false.
        QCOMPARE(removed.at(0).at(0).toString(), serial);
        QCOMPARE(removed.at(0).at(1).toBool(), false);
        QVERIFY(!dlg.isVisible());
    }

    void firmwarePackageIsHandedOnOnlyWhenItMatches_data()
    {
        QTest::addColumn<QByteArray>("servedPath");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("md5");
        QTest::addColumn<bool>("handedOn");
        // Must equal the body served in the test itself, because the expected size and MD5 are
        // computed from it.
        const QByteArray body(4096, 'f');
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex());
        QTest::newRow("match") << QByteArray("/fw.bin") << qint64(body.size()) << md5 << true;
        QTest::newRow("wrong MD5") << QByteArray("/fw.bin") << qint64(body.size()) << QString(32, QLatin1Char('0')) << false;
        // Expects 4097 bytes where 4096 are served, so a correct MD5 does not make up for a wrong
        // size.
        QTest::newRow("wrong size") << QByteArray("/fw.bin") << qint64(body.size() + 1) << md5 << false;
        QTest::newRow("missing MD5") << QByteArray("/fw.bin") << qint64(body.size()) << QString() << false;
        QTest::newRow("404") << QByteArray("/gone.bin") << qint64(body.size()) << md5 << false;
    }
    void firmwarePackageIsHandedOnOnlyWhenItMatches()
    {
        QFETCH(QByteArray, servedPath);
        QFETCH(qint64, size);
        QFETCH(QString, md5);
        QFETCH(bool, handedOn);
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        LoopbackHttpServer::Answer answer;
        answer.body = QByteArray(4096, 'f');
        server.set("/fw.bin", answer);
        QTemporaryDir folder;

        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        QSignalSpy sent(&dlg, &SettingDialog::signalsSendUpdateBin);
        QSignalSpy toast(&dlg, &SettingDialog::sigUpdateFirmwareToast);
        QSignalSpy finished(dlg.downloader(), &DownloadFileHttp::downloadFinished);
        dlg.setDownloadPathBin(server.url(QString::fromLatin1(servedPath)).toString(), folder.path(), size, md5,
                               QStringLiteral("A1B2C3D4E5F6G7H8J"));
        // Without an MD5 there is no wait for the download, and the checks below run straight
        // after the call, so the refusal must have happened by then. In the other cases
        // downloadFinished comes once, for the 404 too.
        if (!md5.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        // Whatever the outcome, the button has its normal label back and can be pressed again.
        QCOMPARE(dlg.form().btnUpdateBin->text(), QStringLiteral("更新固件"));
        QVERIFY(dlg.form().btnUpdateBin->isEnabled());
        QCOMPARE(sent.count(), handedOn ? 1 : 0);
        QCOMPARE(toast.count(), handedOn ? 1 : 0);
        const QStringList left = QDir(folder.path()).entryList(QDir::Files);
        if (handedOn) {
            QCOMPARE(sent.at(0).at(1).toString(), QStringLiteral("A1B2C3D4E5F6G7H8J"));
            QCOMPARE(QFileInfo(sent.at(0).at(0).toString()).size(), 4096);
            QCOMPARE(left.size(), 1);
        } else {
            // A rejected package leaves nothing in the folder, so it cannot be picked up later by
            // mistake.
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(','))));
        }
    }

    void screenSaverChosenInItsDialog()
    {
        QTemporaryDir pictures;
        QImage picture(2440, 1416, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString file = pictures.filePath(QStringLiteral("p.png"));
        QVERIFY(picture.save(file));

        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        dlg.OnSetDeviceName(QStringLiteral("Deck"), QStringLiteral("A1B2C3D4E5F6G7H8J"));
        QSignalSpy chosen(&dlg, &SettingDialog::signalsSetScreenPath);
        dlg.form().btnSetScreen->click();  // rejected
        QCOMPARE(chosen.count(), 0);

        // Plays the user inside the nested dialog: it picks the file, applies it and passes on the
        // dialog's own result. Any other dialog that comes up meanwhile, such as an error notice,
        // is rejected. The path is captured by value, so the answer does not depend on this
        // function's locals.
        m_answer = [file](QDialog* d) {
            auto* saver = qobject_cast<ScreenSaverDlg*>(d);
            if (!saver)
                return int(QDialog::Rejected);
            saver->resize(800, 680);
            saver->show();
            saver->setFilePicker([file](QWidget*, const QString&, const QString&, const QString&) { return file; });
            saver->slotSelectImage();
            saver->slotApplyBtnClicked();
            return saver->result();
        };
        dlg.form().btnSetScreen->click();
        QCOMPARE(chosen.count(), 1);
        QVERIFY(QFileInfo::exists(chosen.at(0).at(0).toString()));
        // The path sent out with the signal is also the one the dialog remembers.
        QCOMPARE(dlg.GetScreenPath(), chosen.at(0).at(0).toString());
    }

    void agentSyncEnableAndConfirm()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        QSignalSpy enable(&dlg, &SettingDialog::sigAgentSyncEnableRequested);
        QSignalSpy declined(&dlg, &SettingDialog::sigAgentSyncDeclined);
        QCheckBox* box = dlg.form().checkBox_agentSync;

        // Refusing consent reports the refusal, unchecks the box and starts no request, so no
        // number is used up.
        box->click();  // consent refused
        QCOMPARE(m_runs, QStringList{"aiAgentStateSyncDialog"});
        QCOMPARE(declined.count(), 1);
        QVERIFY(!box->isChecked());

        m_answer = [](QDialog*) { return int(QDialog::Accepted); };
        box->click();
        // Consent alone does not check the box. It shows the confirmed state, so it stays off
        // until the result arrives; request 1 is now running.
        QVERIFY(!box->isChecked());
        QCOMPARE(enable.count(), 1);
        QCOMPARE(enable.at(0).at(0).toULongLong(), 1u);
        QVERIFY(dlg.isAgentSyncBusy());
        QCOMPARE(dlg.agentSyncCard()->title(), QStringLiteral("开启中，请稍等…"));

        box->click();  // busy: reverted, nothing sent
        QCOMPARE(enable.count(), 1);
        QVERIFY(!box->isChecked());

        // The first argument repeats the number of the request being answered, which is how the
        // dialog matches the two.
        dlg.onAgentSyncResult(1, true, true);
        QVERIFY(box->isChecked());
        QCOMPARE(dlg.agentSyncCard()->title(), QStringLiteral("已开启 Agent 状态同步"));
        QCOMPARE(dlg.agentSyncCard()->state(), StatusCardDialog::Success);
        // After enabling, the card stays until it is confirmed. Confirming raises the generation
        // from 1 to 2, which is why the next request carries 3.
        dlg.agentSyncCard()->findChild<QPushButton*>(QStringLiteral("statusCardConfirm"))->click();
        QCOMPARE(dlg.agentSyncGeneration(), 2u);
        QVERIFY(!dlg.isAgentSyncBusy());

        QSignalSpy disable(&dlg, &SettingDialog::sigAgentSyncDisableRequested);
        box->click();  // unchecking asks no consent
        QCOMPARE(disable.count(), 1);
        QCOMPARE(disable.at(0).at(0).toULongLong(), 3u);
        // Switching off follows the same rule: the box keeps its check until result 3 confirms the
        // change.
        QVERIFY(box->isChecked());
        dlg.onAgentSyncResult(3, false, true);
        QVERIFY(!box->isChecked());
        // Unlike the success card for enabling, this one goes away without a click, so the test
        // just waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.agentSyncCard(), 10000);
        QVERIFY(!dlg.isAgentSyncBusy());
    }

    void agentSyncTimeOutMakesLateResultsStale()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        m_answer = [](QDialog*) { return int(QDialog::Accepted); };
        dlg.form().checkBox_agentSync->click();
        StatusCardDialog* card = dlg.agentSyncCard();
        QVERIFY(card);
        // Shortens the card's own timer, so the failure arrives within milliseconds instead of
        // after the normal waiting time.
        card->timeoutTimer()->setInterval(20);
        QTRY_COMPARE_WITH_TIMEOUT(card->state(), StatusCardDialog::Failure, 10000);
        QCOMPARE(card->title(), QStringLiteral("请求超时"));
        QVERIFY(!dlg.isAgentSyncBusy());
        // Carries number 1, which belonged to the request that timed out. Though it reports
        // success, the box must not follow it.
        dlg.onAgentSyncResult(1, true, true);  // late
        QVERIFY(!dlg.form().checkBox_agentSync->isChecked());
    }

    void workModeOffersAgentSyncOnlyWhenKnownOffAndIdle()
    {
        SettingDialog dlg(QStringLiteral("en_US"), nullptr);
        dlg.OnSetDeviceName(QStringLiteral("Key"), QStringLiteral("NQ705B-0001"));
        QSignalSpy enable(&dlg, &SettingDialog::sigAgentSyncEnableRequested);
        m_answer = [](QDialog*) { return int(QDialog::Accepted); };

        // Until setAgentSyncEnabled() has been called, the dialog does not know whether syncing is
        // on. The click still sends its mode but must not bring up an offer.
        dlg.form().radioBtn_time3_2->click();  // state unknown: mode sent, no offer
        QVERIFY(m_runs.isEmpty());
        QVERIFY(m_bridge.calls.contains(QStringLiteral("lightMode NQ705B-0001 2")));

        dlg.setAgentSyncEnabled(false);
        // Moves to another button first, because clicking a radio button that is already checked
        // changes nothing.
        dlg.form().radioBtn_time1_2->click();
        dlg.form().radioBtn_time3_2->click();
        QCOMPARE(m_runs, QStringList{"aiAgentStateSyncDialog"});
        QCOMPARE(enable.count(), 1);

        // An operation is running: no second offer.
        dlg.form().radioBtn_time1_2->click();
        // The accepted offer above never received a result, so its request is still running and
        // the click adds neither a dialog nor a signal.
        dlg.form().radioBtn_time3_2->click();
        QCOMPARE(m_runs.size(), 1);
        QCOMPARE(enable.count(), 1);
    }

private:
    QTemporaryDir m_home;
    // Registered by address along with the port and the address handler, so these members live as
    // long as the whole run.
    RecordingBridge m_bridge;
    FakeApplication m_app;
    UrlRecorder m_urls;
    QStringList m_runs;
    // Decides how a nested dialog ends and may operate it first; empty means rejected.
    std::function<int(QDialog*)> m_answer;
};

QTEST_MAIN(TestSettingDialog)
#include "tst_settingdialog.moc"
