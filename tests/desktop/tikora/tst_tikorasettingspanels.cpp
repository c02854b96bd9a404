// The desk clock's settings pages offscreen (general settings, device information, the
// settings panel) and the edits that reach the loopback clock through the real synchronisation
// service.
#include "tikorapanelsfixture.h"

// Feeds records to the settings widgets, finds their child controls by object name, and compares
// what the pages show, emit and keep in their working copy. Some tests need only a page. Others
// run a simulated clock or update service on a loopback address and read back the HTTP requests it
// received. The store, the sync service and the locale hub are singletons shared by the tests, so
// records are kept apart by serial number, and tests that connect a clock disconnect it at the
// end. A function ending in _data fills the rows for the test of the same name.
class tst_TikoraSettingsPanels : public TikoraPanelsFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareCase(); }
    // Qt Test calls init() before each data row as well as before each plain test, while
    // initTestCase() runs once for the whole class.
    void init() { prepareFunction(); }

    void generalSettingsRefresh_data();
    void generalSettingsRefresh();
    void generalSettingsShowsAnUnlistedPageRate();
    void generalSettingsSave_data();
    void generalSettingsSave();
    void generalSettingsNightRows();
    void editsReachTheClock_data();
    void editsReachTheClock();
    void settingsRepliesAtTheSaveButton();
    void deviceInfoFirmwareCheck();
    void settingsPanelFollowsTheClock();
};

// Each row pairs a stored zone with the text the combo must show. An empty shownZone means that
// nothing may be selected, and the test then expects saving to leave the stored zone alone.
void tst_TikoraSettingsPanels::generalSettingsRefresh_data()
{
    QTest::addColumn<bool>("v114");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<QString>("shownZone");

    // UTC-7 has several entries, so the location decides. The next row drops the location and gets
    // the first UTC-7 entry, America/Denver.
    QTest::newRow("named zone wins") << true << "America/Phoenix" << "UTC-7" << "UTC-7 America/Phoenix";
    QTest::newRow("first row of the label") << true << "" << "UTC-7" << "UTC-7 America/Denver";
    QTest::newRow("whole hours") << false << "" << "UTC+3" << "UTC+3";
    // The list without presets has whole hours only, so UTC+5:30 has no entry and the location
    // cannot help.
    QTest::newRow("half hour, whole-hour list") << false << "Asia/Kolkata" << "UTC+5:30" << "";
    QTest::newRow("unknown zone") << true << "Mars/Base" << "UTC+99" << "";
}

void tst_TikoraSettingsPanels::generalSettingsRefresh()
{
    QFETCH(bool, v114);
    QFETCH(QString, location);
    QFETCH(QString, timeZone);
    QFETCH(QString, shownZone);

    DeviceGeneralSettingsWidget page;
    page.setSupportV114(v114);
    GeneralSettingsData data;
    data.timeZone = timeZone;
    data.timezoneEx.location = location;
    // A custom rule is seeded so that the save below can tell two cases apart: a matched zone
    // clears the rule, an unmatched one keeps it.
    data.timezoneEx.customPosixEnabled = true;
    data.timezoneEx.customPosix = "XYZ-1";
    data.scrollSpeed = 0;
    data.autoPageSpeed = 0;
    // Single digits are padded, so "7:5" shows as 07 and 05. "1:2:3" has three parts, is not taken
    // as a time, and its hour falls back to 00.
    data.nightMode.startTime = "7:5";
    data.nightMode.endTime = "1:2:3";
    page.refreshData("sn-zone", data);
    // A preset selected earlier must not survive a record whose zone the list lacks.
    page.refreshData("sn-zone", data);

    auto* zone = page.findChild<TvComboBox*>("timeZoneCombo");
    QCOMPARE(zone->getCurrentText(), shownZone);
    // An empty text alone could also come from a blank entry, so the index must be negative
    // exactly when no zone is expected.
    QCOMPARE(zone->getCurrentIndex() < 0, shownZone.isEmpty());
    QCOMPARE(page.findChild<TvComboBox*>("scrollSpeedCombo")->getCurrentText(), QString("0"));
    QCOMPARE(page.findChild<TvComboBox*>("pageSpeedCombo")->getCurrentText(), QString("不翻页"));
    QCOMPARE(page.findChild<TvComboBox*>("nightStartHour")->getCurrentText(), QString("07"));
    QCOMPARE(page.findChild<TvComboBox*>("nightStartMinute")->getCurrentText(), QString("05"));
    QCOMPARE(page.findChild<TvComboBox*>("nightEndHour")->getCurrentText(), QString("00"));

    QSignalSpy saved(&page, &DeviceGeneralSettingsWidget::dataChanged);
    page.saveData();
    QCOMPARE(saved.size(), 1);
    const GeneralSettingsData out = page.workingCopy();
    if (shownZone.isEmpty()) {
        // The stored zone and its rule stay as they were.
        QCOMPARE(out.timeZone, timeZone);
        QCOMPARE(out.timezoneEx.location, location);
        QVERIFY(out.timezoneEx.customPosixEnabled);
    } else {
        // The entry is split at its first space: "UTC-7 America/Denver" saves time zone "UTC-7"
        // and location "America/Denver". In the second row the location was empty before, so
        // saving fills it in. Entries without presets have no second part, hence the empty
        // location.
        QCOMPARE(out.timeZone, shownZone.section(' ', 0, 0));
        QCOMPARE(out.timezoneEx.location, v114 ? shownZone.section(' ', 1) : QString());
        QVERIFY(!out.timezoneEx.customPosixEnabled);
        QVERIFY(out.timezoneEx.customPosix.isEmpty());
    }
}

// A page rate the list does not offer (15 s, set on the clock) is shown, not an empty field,
// and saving keeps it until the user picks another.
void tst_TikoraSettingsPanels::generalSettingsShowsAnUnlistedPageRate()
{
    DeviceGeneralSettingsWidget page;
    GeneralSettingsData data;
    data.autoPageSpeed = 15;
    page.refreshData("sn-rate", data);
    auto* rate = page.findChild<TvComboBox*>("pageSpeedCombo");
    QCOMPARE(rate->getCurrentText(), QString("15 秒"));
    // The popup now holds the regular rates plus the extra one for 15, so one less is the regular
    // count that the later checks compare with.
    const int offered = rate->popup()->count() - 1;
    page.saveData();
    QCOMPARE(page.workingCopy().autoPageSpeed, 15);
    // Another record: the earlier extra entry goes.
    data.autoPageSpeed = 25;
    page.refreshData("sn-rate", data);
    QCOMPARE(rate->getCurrentText(), QString("25 秒"));
    // Still one extra entry: 25 has replaced 15 instead of joining it, otherwise the list would
    // grow with every unusual record.
    QCOMPARE(rate->popup()->count(), offered + 1);
    // 10 is a regular rate, so the extra entry disappears and the count falls back to the regular
    // one.
    data.autoPageSpeed = 10;
    page.refreshData("sn-rate", data);
    QCOMPARE(rate->getCurrentText(), QString("10 秒"));
    QCOMPARE(rate->popup()->count(), offered);
    // The index is a position in the list, not a number of seconds: position 2 is saved as 20.
    rate->setCurrentIndex(2);
    page.saveData();
    QCOMPARE(page.workingCopy().autoPageSpeed, 20);
}

// Equal start and end times are refused only when night mode is both offered by the firmware and
// switched on. Each of the first three rows changes one of those conditions, and the last row has
// valid times.
void tst_TikoraSettingsPanels::generalSettingsSave_data()
{
    QTest::addColumn<bool>("v114");
    QTest::addColumn<bool>("nightOn");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("savedStart");
    QTest::addColumn<QString>("savedEnd");

    QTest::newRow("equal times, night mode on") << true << true << "22:00" << "22:00" << false << "" << "";
    QTest::newRow("equal times, night mode off") << true << false << "22:00" << "22:00" << true << "22:00" << "22:00";
    QTest::newRow("equal times, night mode not offered") << false << true << "22:00" << "22:00" << true << "22:00"
                                                         << "22:00";
    // The saved time is normalised as well as the shown one: "7:5" goes out as "07:05".
    QTest::newRow("different times") << true << true << "7:5" << "22:00" << true << "07:05" << "22:00";
}

void tst_TikoraSettingsPanels::generalSettingsSave()
{
    QFETCH(bool, v114);
    QFETCH(bool, nightOn);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, emitted);
    QFETCH(QString, savedStart);
    QFETCH(QString, savedEnd);

    DeviceGeneralSettingsWidget page;
    page.setSupportV114(v114);
    GeneralSettingsData data;
    data.nightMode.enable = nightOn;
    data.nightMode.startTime = start;
    data.nightMode.endTime = end;
    page.refreshData("sn-night", data);
    page.show();
    QSignalSpy saved(&page, &DeviceGeneralSettingsWidget::dataChanged);
    auto* save = page.findChild<ValidatedSaveButton*>("generalSaveButton");
    // The click takes the user's path through the save button, whose status label carries the
    // refusal, instead of calling saveData() directly.
    QTest::mouseClick(save->m_saveButton, Qt::LeftButton);

    QCOMPARE(saved.size(), emitted ? 1 : 0);
    if (!emitted) {
        QCOMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
        QCOMPARE(save->statusLabel()->text(), QString("开始和结束时间不能相同，请调整后重试"));
        // With no signal recorded there is no argument list to read, so saved.at(0) below would be
        // out of range.
        return;
    }
    QCOMPARE(save->statusLabel()->text(), QString());
    // The signal carries the serial number first and the whole record second. The record travels
    // as a QVariant and has to be unpacked by type.
    const auto out = saved.at(0).at(1).value<GeneralSettingsData>();
    QCOMPARE(saved.at(0).at(0).toString(), QString("sn-night"));
    QCOMPARE(out.nightMode.startTime, savedStart);
    QCOMPARE(out.nightMode.endTime, savedEnd);
    QCOMPARE(out.nightMode.enable, nightOn);
}

// Checks which night mode rows are visible as the firmware flag, the loaded record and the combo
// change. The page must be shown, because isVisible() is false for any child of a hidden window.
void tst_TikoraSettingsPanels::generalSettingsNightRows()
{
    DeviceGeneralSettingsWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* night = page.findChild<TvComboBox*>("nightModeCombo");
    QWidget* start = page.findChild<QWidget*>("nightStart");
    QWidget* end = page.findChild<QWidget*>("nightEnd");
    // A new page offers night mode with its times hidden; the flag it already has changes nothing.
    QVERIFY(night->isVisible());
    QVERIFY(!start->isVisible() && !end->isVisible());
    page.setSupportV114(true);
    QVERIFY(!start->isVisible());

    // A record with night mode on shows the times; "关" hides them at once and sends nothing.
    QSignalSpy saved(&page, &DeviceGeneralSettingsWidget::dataChanged);
    GeneralSettingsData data;
    data.nightMode.enable = true;
    page.refreshData("sn-rows", data);
    QVERIFY(start->isVisible() && end->isVisible());
    night->setCurrentIndex(1);
    QVERIFY(!start->isVisible() && !end->isVisible());
    QCOMPARE(saved.size(), 0);

    // Firmware without the presets: no night mode at all, whole-hour zones.
    night->setCurrentIndex(0);
    // Night mode was set back to its first entry just before, so the times now disappear because
    // of the firmware flag and not because the combo says off.
    page.setSupportV114(false);
    QVERIFY(!night->isVisible());
    QVERIFY(!start->isVisible() && !end->isVisible());
    QCOMPARE(page.findChild<TvComboBox*>("timeZoneCombo")->popup()->count(), 25);
}

// Each row names an edit, the request it must cause and the JSON that request must contain. An
// order array lists the clock's own app numbers from front to back, and these differ from the app
// type values passed to setIndexes.
void tst_TikoraSettingsPanels::editsReachTheClock_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QJsonObject>("body");

    QTest::newRow("time zone UTC+5:30") << "zone" << QByteArray("POST /setConfig")
                                        << json(R"({"timezone":"UTC+5:30","timezoneEx":{"location":"Asia/Kolkata",
                                               "customPosixEnabled":false,"customPosix":""}})");
    // Douyin is 2 and Xiaohongshu is 1 for the clock. The list starts as 1,2,3 and dragging Douyin
    // to the front gives 2,1,3, with the rest unchanged.
    QTest::newRow("social order 2,1,3") << "social" << QByteArray("POST /setSocial")
                                        << json(R"({"socialOrder":[2,1,3,4,5,6,7,8,9]})");
    // All nine apps start at index 0. Weibo, number 4, is dragged to the front and the others
    // follow, so the array still holds nine different numbers.
    QTest::newRow("shared indexes keep every app") << "shared" << QByteArray("POST /setSocial")
                                                   << json(R"({"socialOrder":[4,1,3,2,5,6,7,8,9]})");
    // The stored indexes are 0,1,1,3,9,9, with repeats and gaps. Outlook, number 6, moves to the
    // front and the other five keep their sequence.
    QTest::newRow("schedule with a shared and a missing index") << "schedule" << QByteArray("POST /setCalendar")
                                                                << json(R"({"calnedarOrder":[6,1,2,3,4,5]})");
    QTest::newRow("tools order with the alarm") << "tools" << QByteArray("POST /setToolsConfig")
                                                << json(R"({"toolsOrder":[2,1,4,6,5,3,8,7,9,10]})");
    // The same drag as the row above, but the alarm's number 10 is absent from the array.
    QTest::newRow("tools order, firmware without the alarm") << "tools-old" << QByteArray("POST /setToolsConfig")
                                                             << json(R"({"toolsOrder":[2,1,4,6,5,3,8,7,9]})");
    QTest::newRow("switch Weibo off") << "switch" << QByteArray("POST /setSocial")
                                      << json(R"({"socialInfos":{"weibo":{"enable":false}}})");
}

void tst_TikoraSettingsPanels::editsReachTheClock()
{
    QFETCH(QString, edit);
    QFETCH(QByteArray, path);
    QFETCH(QJsonObject, body);

    ConnectedClock clock;
    QVERIFY(clock.start("SN-EDIT-" + edit, nextAddress()));
    TikoraLocale::instance()->m_locale = QStringLiteral("zh_CN");

    if (edit == "zone") {
        GeneralSettingsData stored;
        stored.timeZone = "UTC+8";
        stored.timezoneEx.location = "Asia/Shanghai";
        // The starting zone is stored before the panel loads, so the page opens on Shanghai and
        // choosing Kolkata is a real change.
        store()->setGeneralSettings(clock.sn, stored, false);
        DeviceSettinsPanel panel;
        panel.setDevice(clock.sn);
        panel.setType(SettingsGeneral);
        panel.refreshData(clock.sn);
        auto* zone = panel.generalPage()->findChild<TvComboBox*>("timeZoneCombo");
        QCOMPARE(zone->getCurrentText(), QString("UTC+8 Asia/Shanghai"));
        // The row is looked up by its text, so the test does not depend on the position in the
        // list. value(0) yields a null item when nothing matches, where at(0) would assert.
        const int kolkata = zone->popup()->listWidget()->row(
            zone->popup()->listWidget()->findItems("UTC+5:30 Asia/Kolkata", Qt::MatchExactly).value(0));
        zone->setCurrentIndex(kolkata);
        QTest::mouseClick(panel.generalPage()->findChild<ValidatedSaveButton*>()->m_saveButton, Qt::LeftButton);
        // Read without waiting: the general settings are in the store as soon as the click
        // returns, unlike the app records further down, whose writes are queued.
        QCOMPARE(store()->getGeneralSettings(clock.sn, false).timezoneEx.location, QString("Asia/Kolkata"));
    } else {
        AppConfigPanel page;
        // The prefix test covers both "tools" and "tools-old". The remaining edits, "social",
        // "shared" and "switch", all use the social page.
        const TikoraAppCategory category = edit == "schedule"       ? CategorySchedule
                                           : edit.startsWith("tools") ? CategoryTools
                                                                      : CategorySocial;
        if (edit == "tools-old") {
            // Firmware 2.0.0 has no alarm: its card is hidden and its place is not written back.
            AboutData old;
            old.devSn = clock.sn;
            old.appVer = "2.0.0";
            store()->setAboutData(clock.sn, old, false);
        }
        // Each pair is an app type and its stored index. Here types 0, 3, 1 and 2 take places 0 to
        // 3, which opens the list with Xiaohongshu, Douyin, Bilibili, so the list has to sort by
        // index and not by type.
        if (edit == "social")
            setIndexes(clock.sn, category, {{0, 0}, {3, 1}, {1, 2}, {2, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}});
        else if (edit == "shared")
            setIndexes(clock.sn, category, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
        else if (edit == "schedule")
            setIndexes(clock.sn, category, {{100, 0}, {101, 1}, {102, 1}, {103, 3}, {104, 9}, {105, 9}});
        if (edit == "switch") {
            // Weibo is stored as enabled first, because the click toggles the switch and would
            // otherwise turn it on.
            auto weibo = store()->getAppData(clock.sn, AppWeibo, false);
            weibo->enabled = true;
            store()->updateAppData(clock.sn, weibo, false);
        }
        page.setCategory(category);
        page.setDevice(clock.sn);
        page.refreshData(clock.sn);
        page.setDeviceConnectState(clock.sn, true);
        page.resize(1000, 1400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        AppParameterPanel* list = page.parameterPanel();
        if (edit == "social") {
            QCOMPARE(list->order().mid(0, 3), (QList<TikoraAppType>{AppXiaohongshu, AppDouyin, AppBilibili}));
            dragCard(list, AppDouyin, 0);
        } else if (edit == "shared") {
            // Apps that share an index must all keep a card. A list keyed by index would collapse
            // these nine into one.
            QCOMPARE(list->order().size(), 9);
            dragCard(list, AppWeibo, 0);
        } else if (edit == "schedule") {
            QCOMPARE(list->order().size(), 6);
            dragCard(list, AppOutlook, 0);
        } else if (edit.startsWith("tools")) {
            QCOMPARE(list->card(AppAlarm)->isHidden(), edit == "tools-old");
            dragCard(list, AppWeather, 0);
        } else {
            AppItemEditor* weibo = list->card(AppWeibo);
            QVERIFY(weibo->header()->switchButton()->isChecked());
            QTest::mouseClick(weibo->header()->switchButton(), Qt::LeftButton);
            // The store write is queued to the store's thread.
            QTRY_VERIFY(!store()->getAppData(clock.sn, AppWeibo, false)->enabled);
            // Once Weibo is off, the preview shows no app.
            QVERIFY(!page.previewPanel()->shownApp());
        }
    }

    // The request leaves asynchronously, so the count is polled. It must be exactly one: an edit
    // that sent its change twice would not pass if both had arrived.
    QTRY_COMPARE(clock.sim.count(path), 1);
    const QJsonObject sent = QJsonDocument::fromJson(clock.sim.requests(path).at(0).body).object();
    QVERIFY2(containsJson(sent, body), QJsonDocument(sent).toJson(QJsonDocument::Compact).constData());
    // The whole key set is compared here, because a switch may send only the flag and no other
    // Weibo setting.
    if (edit == "switch")
        QCOMPARE(sent.value("socialInfos").toObject().value("weibo").toObject().keys(), QStringList{"enable"});
    if (path != "POST /setConfig" && edit != "switch") {
        // The store takes the new positions too (queued to its thread): one per app.
        const TikoraAppCategory category = path == "POST /setCalendar"       ? CategorySchedule
                                           : path == "POST /setToolsConfig" ? CategoryTools
                                                                            : CategorySocial;
        // A set drops duplicates, so it is as large as the record list only when no two apps share
        // an index. In the "shared" row it starts with one value for nine records.
        const auto distinctIndexes = [&] {
            QSet<int> indexes;
            const auto records = store()->getAppDataByCategory(clock.sn, category, false);
            for (const auto& record : records)
                indexes.insert(record->index);
            return indexes.size() == records.size();
        };
        QTRY_VERIFY(distinctIndexes());
    }
    DeviceSyncService::instance()->disconnectDevice(clock.sn);
}

// Follows a save from the button to the clock and back: the answer arrives through
// settingsSaveResult and ends up as an icon and text beside the button.
void tst_TikoraSettingsPanels::settingsRepliesAtTheSaveButton()
{
    ConnectedClock clock;
    QVERIFY(clock.start("SN-REPLY", nextAddress()));
    DeviceSettinsPanel panel;
    panel.setDevice(clock.sn);
    panel.setType(SettingsGeneral);
    panel.refreshData(clock.sn);
    panel.show();
    auto* save = panel.generalPage()->findChild<ValidatedSaveButton*>();

    // Nothing was edited, yet the click still sends the settings, and the clock's acceptance shows
    // as an icon without text.
    QTest::mouseClick(save->m_saveButton, Qt::LeftButton);
    QTRY_COMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/success.svg"));
    QCOMPARE(save->statusLabel()->text(), QString());

    // The HTTP status stays 200 and only the code in the body says 500, so the refusal has to be
    // read from the body.
    clock.sim.setAnswer("POST /setConfig", 200, R"({"code":500,"message":"clock busy"})");
    panel.generalPage()->findChild<TvComboBox*>("volumeCombo")->setCurrentIndex(6);
    // Created after the first save has been answered, so the spy counts only the result of the
    // second one.
    QSignalSpy results(DeviceSyncService::instance(), &DeviceSyncService::settingsSaveResult);
    QTest::mouseClick(save->m_saveButton, Qt::LeftButton);
    QTRY_COMPARE(results.size(), 1);
    QTRY_COMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
    QCOMPARE(save->statusLabel()->text(), QString("时钟拒绝了请求(代码 500):clock busy"));

    // Another clock's answer leaves the page alone.
    emit DeviceSyncService::instance()->settingsSaveResult("SN-OTHER", true, QString());
    QCOMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
    // The store keeps the edit the clock refused (reading it refreshes the page).
    QCOMPARE(store()->getGeneralSettings(clock.sn, false).volume, 6);
    DeviceSyncService::instance()->disconnectDevice(clock.sn);
}

// Walks one page through successive update checks, so the request counts and the install count add
// up over the whole test. A step inserted in the middle shifts the numbers expected after it.
void tst_TikoraSettingsPanels::deviceInfoFirmwareCheck()
{
    ClockSimulator cloud;
    // Port 0 lets the system pick a free port, which is read back for the base URL.
    QVERIFY(cloud.listen(QHostAddress(QString::fromLatin1(nextAddress())), 0));
    TikoraLocale* hub = TikoraLocale::instance();
    // The hub must point at the simulator before the first refresh, since refreshing is what sends
    // a check.
    QVERIFY(hub->m_apiService.setBaseUrl(QStringLiteral("http://%1:%2").arg(cloud.host()).arg(cloud.port())));
    // The model registered here becomes the pid of the query. SN-NOMODEL gets no such entry.
    hub->m_deviceModels.insert("SN-FW", "WM415");
    cloud.serveCloudCheck(R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0","mcu":{"version":"1.1.0"}}})");

    DeviceInfoWidget page;
    page.setDeviceConnectState("SN-FW", true);
    page.show();
    QSignalSpy install(hub, &TikoraLocale::checkUpdateResult);
    QSignalSpy failed(hub, &TikoraLocale::checkUpdateError);

    // Without a model no check goes out.
    AboutData about;
    about.mcuVer = "V1.0.8";
    about.appVer = "v2.1.0";
    page.refreshData("SN-NOMODEL", about);
    QVERIFY(!page.pendingRequest());

    page.refreshData("SN-FW", about);
    QCOMPARE(page.findChild<ItemTextLabel*>("firmwareValue")->text(), QString("V1.0.8_v2.1.0"));
    QTRY_VERIFY(page.updateButton()->isVisible());
    QCOMPARE(cloud.count("GET /tikora/firmware/checkUpdate"), 1);
    const QString query = cloud.requests("GET /tikora/firmware/checkUpdate").at(0).query;
    // The label shows the versions as the clock wrote them, V1.0.8_v2.1.0, while the query drops
    // the leading letters in either case: 1.0.8_2.1.0.
    QVERIFY2(query.contains("ver=1.0.8_2.1.0") && query.contains("pid=WM415") && query.contains("deviceSn=SN-FW"),
             qPrintable(query));
    QTest::mouseClick(page.updateButton(), Qt::LeftButton);
    QCOMPARE(install.size(), 1);
    QCOMPARE(install.at(0).at(0).toString(), QString("SN-FW"));
    // The install signal passes on the result of the check. Its version is the top-level 2.2.0,
    // not the 1.1.0 nested under mcu.
    QCOMPARE(install.at(0).at(1).value<UpdateResult>().version, QString("2.2.0"));

    // A failed check hides the button; a click then has nothing to install. The check ran
    // because the page opened: its failure raises no notice, the page says it under the version.
    cloud.serveCloudCheck(R"({"code":500,"message":"down"})");
    page.refreshData("SN-FW", about);
    QTRY_COMPARE(cloud.count("GET /tikora/firmware/checkUpdate"), 2);
    QTRY_VERIFY(!page.updateButton()->isVisible());
    QCOMPARE(failed.size(), 0);
    // The service's refusal, with its code and its message.
    QCOMPARE(page.firmwareCheckFailure(), QStringLiteral("无法检查新固件。更新服务拒绝了检查(代码 500):down"));
    QVERIFY(page.findChild<QWidget*>("firmwareCheckStatus")->isVisible());
    // click() emits even on a hidden button, so this reaches the handler, which must itself refuse
    // when there is no result to install.
    page.updateButton()->click();
    QCOMPARE(install.size(), 1);

    // Only the answer to the latest request counts.
    cloud.serveCloudCheck(R"({"code":200,"data":{"needUpdate":true}})");
    page.refreshData("SN-FW", about);
    // Two refreshes in a row leave the first request outdated. Its token is kept so that its
    // answer can be delivered by hand.
    const auto stale = page.pendingRequest();
    page.refreshData("SN-FW", about);
    UpdateResult positive;
    positive.needUpdate = true;
    // The positive answer carries the old token and must be dropped. The event loop has not run
    // since the refreshes, so the real answer cannot have arrived yet and the click still finds
    // nothing to install.
    page.onUpdateEventsReceived(stale, positive);
    page.updateButton()->click();
    QCOMPARE(install.size(), 1);
    // One check from the first refresh, one from the failed one and two from the pair above. The
    // record without a model added none.
    QTRY_COMPARE(cloud.count("GET /tikora/firmware/checkUpdate"), 4);
    QTRY_VERIFY(page.updateButton()->isVisible());
    QCOMPARE(page.firmwareCheckFailure(), QString());

    // The module root hides its clock's button through the hub: only on a shown page, only for
    // the page's own clock.
    emit hub->updateButtonVisible("SN-OTHER", false);
    QVERIFY(page.updateButton()->isVisible());
    page.hide();
    emit hub->updateButtonVisible("SN-FW", false);
    // isVisible() would be false for anything on a hidden page. isVisibleTo() tells whether the
    // button itself was hidden, and here it must not have been.
    QVERIFY(page.updateButton()->isVisibleTo(&page));
    page.show();
    emit hub->updateButtonVisible("SN-FW", false);
    QVERIFY(!page.updateButton()->isVisibleTo(&page));

    // Going offline shows only the offline section.
    page.setDeviceConnectState("SN-FW", false);
    QVERIFY(page.findChild<QWidget*>("offlineSection")->isVisible());
    QVERIFY(!page.resetWifiButton()->isVisible());
}

// Works without a connected clock: the records are put in the store and the sync service's signals
// are emitted by hand.
void tst_TikoraSettingsPanels::settingsPanelFollowsTheClock()
{
    const QString sn = "SN-SETTINGS";
    store()->addDevice(sn, false);
    AboutData old;
    old.appVer = "2.0.0";
    old.ip = "10.0.0.7";
    store()->setAboutData(sn, old, false);

    DeviceSettinsPanel panel;
    panel.setType(SettingsGeneral);
    // Before a device is set the panel assumes firmware with the presets, so the long list of 47
    // zones appears.
    QVERIFY(panel.supportV114());
    auto* zones = panel.generalPage()->findChild<TvComboBox*>("timeZoneCombo");
    QCOMPARE(zones->popup()->count(), 47);
    // Firmware without the presets switches the shown page to whole hours at once.
    panel.setDevice(sn);
    // The flag comes from the stored firmware version 2.0.0 as soon as the device is set, without
    // a refreshData() call.
    QVERIFY(!panel.supportV114());
    QCOMPARE(zones->popup()->count(), 25);

    // Every selection builds a fresh page, which starts with the panel's flag.
    QPointer<DeviceGeneralSettingsWidget> first = panel.generalPage();
    panel.setType(SettingsGeneral);
    // The QPointer becomes null once the old page is destroyed. The wait runs the event loop, so a
    // deferred deletion can complete.
    QTRY_VERIFY(!first);
    QCOMPARE(panel.generalPage()->findChild<TvComboBox*>("timeZoneCombo")->popup()->count(), 25);

    // The information page: its title follows the connection; another clock's state is ignored.
    panel.setType(SettingsDeviceInfo);
    panel.setTitle("About");
    panel.show();
    panel.refreshData(sn);
    QCOMPARE(panel.infoPage()->findChild<ItemTextLabel*>("ipValue")->text(), QString("10.0.0.7"));
    panel.setDeviceConnectState("SN-ELSEWHERE", false);
    QVERIFY(panel.titleLabel()->isVisible());
    panel.setDeviceConnectState(sn, false);
    QVERIFY(!panel.titleLabel()->isVisible());
    QVERIFY(panel.infoPage()->findChild<QWidget*>("offlineSection")->isVisible());

    // A load that brought only the configuration leaves the information page alone.
    AboutData newer = old;
    newer.ip = "10.0.0.8";
    store()->setAboutData(sn, newer, false);
    emit DeviceSyncService::instance()->dataLoadedFromDevice(sn, {SyncModule::Config}, {});
    QCOMPARE(panel.infoPage()->findChild<ItemTextLabel*>("ipValue")->text(), QString("10.0.0.7"));
    emit DeviceSyncService::instance()->dataLoadedFromDevice(sn, {SyncModule::Base}, {});
    QCOMPARE(panel.infoPage()->findChild<ItemTextLabel*>("ipValue")->text(), QString("10.0.0.8"));
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
// Without that include its meta-object code would be missing at link time.
QTEST_MAIN(tst_TikoraSettingsPanels)
#include "tst_tikorasettingspanels.moc"
