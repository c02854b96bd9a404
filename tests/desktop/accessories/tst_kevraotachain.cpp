// The firmware upgrade manager and the wireless key: its check, the transmitter and receiver
// upgraded in turn, and another accessory that follows its own reports.
#include "kevraotafixture.h"

// Runs the upgrade manager against a local update server, a fake accessory port that records
// calls, and a settings object that records what the window is told. A check queries the
// transmitter and, except over bluetooth or without a receiver serial, the receiver too, then
// offers one combined dialog if either part has an update. A DialogDriver handles that dialog
// while the port's onCall hook plays the accessory, answering each start or reboot call with
// injected JSON reports. The tests then compare recorded paths and calls, where the order matters.
// Spies and hooks must be in place before the check, because the offer starts by itself.
class tst_KevraOtaChain : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and pairs a slot ending in _data with the slot of
    // the same name, so renaming one without the other leaves the test without its rows.
    void wirelessKeyCheck_data();
    void wirelessKeyCheck();
    void checkWithoutSerialStillCompletes();
    void chainUpgradeOrder();
    void chainReceiverDownloadFails();
    void receiverUpgradeWithoutDongleReboot();
    void otherAccessoryFollowsItsReports();
};

void tst_KevraOtaChain::wirelessKeyCheck_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dongleNeed");
    QTest::addColumn<bool>("micNeed");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("pendingDongle");
    QTest::addColumn<QString>("offered");
    const QString check = QStringLiteral("/api/kevrakey/firmware/checkUpdate");
    // When both parts need an update only the transmitter's button lights up. The receiver's need
    // is kept as the pending dongle flag, which is true in this row alone, and the single offer
    // names both parts.
    QTest::newRow("both") << 2 << true << true << QStringList{check, check}
                          << QStringList{"mic 1 固件升级", "dongle 0 "} << true << "TX and RX";
    QTest::newRow("receiver only") << 2 << true << false << QStringList{check, check}
                                   << QStringList{"dongle 1 固件升级", "mic 0 "} << false << "RX";
    // Mode 0 still asks for both parts, as mode 2 does, so mode 3 is the one value here that drops
    // the receiver request.
    QTest::newRow("transmitter only") << 0 << false << true << QStringList{check, check}
                                      << QStringList{"mic 1 固件升级", "dongle 0 "} << false << "TX";
    QTest::newRow("none") << 2 << false << false << QStringList{check, check} << QStringList{"mic 0 ", "dongle 0 "}
                          << false << "";
    // The row sets dongleNeed to true on purpose: the receiver would have an update, but as it is
    // not asked over bluetooth, neither the buttons nor the offer may show it.
    QTest::newRow("bluetooth asks the transmitter only") << 3 << true << true << QStringList{check}
                                                         << QStringList{"mic 1 固件升级", "dongle 0 "} << false << "TX";
}

void tst_KevraOtaChain::wirelessKeyCheck()
{
    QFETCH(int, mode);
    QFETCH(bool, dongleNeed);
    QFETCH(bool, micNeed);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, buttons);
    QFETCH(bool, pendingDongle);
    QFETCH(QString, offered);
    Fixture f;
    f.port.devices[1].connectionMode = mode;
    // Both parts use the same path, so the handler tells them apart by the pid in the query. A
    // target without the receiver's pid gets the transmitter's answer.
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
        const bool receiver = target.contains("pid=NQ705_USB");
        return answer(receiver ? dongleNeed : micNeed, f.url(receiver ? "/fw/rx.bin" : "/fw/tx.bin"), "3.0",
                      receiver ? kRxImage : kTxImage);
    });
    f.manager.setCurrentFlashId(kKey);
    DialogDriver driver(f.manager);
    // Closing the dialog at the confirmation ends the run without a download, which is why no
    // firmware route is set up here.
    driver.onOffer = [](FirmwareUpdateDialog *dialog) { dialog->close(); };
    QSignalSpy availability(&f.manager, &KevraOtaManager::kevraUpdateAvailabilityChanged);
    QSignalSpy finished(&f.manager, &KevraOtaManager::otaFinished);
    f.manager.checkFirmwareAvailability();
    // One check emits this signal twice, and the second emission carries the result. The repeated
    // check further down therefore waits for a count of 4.
    QTRY_COMPARE_WITH_TIMEOUT(availability.count(), 2, 15000);
    const bool bluetooth = mode == 3;
    // In the bluetooth row this expects true for the transmitter, then false and false, although
    // dongleNeed is true: a part that was not asked is reported as having no update.
    QCOMPARE(availability.at(1), (QList<QVariant>{kKey, true, micNeed, !bluetooth, bluetooth ? false : dongleNeed}));
    QCOMPARE(f.server.paths(), paths);
    if (!bluetooth)
        QCOMPARE(f.server.requests().filter("deviceSn=RX0001&pid=NQ705_USB&ver=2.1&lang=zh-CN").size(), 1);
    // The first "dongle 0 " entry marks the end of the buttons' reset, and the two entries after
    // it are the result. For "receiver only" these are "dongle 1 固件升级" and "mic 0 ".
    QCOMPARE(f.settings.calls.mid(f.settings.calls.indexOf("dongle 0 ") + 1, 2), buttons);
    QCOMPARE(f.manager.isPendingDongle(), pendingDongle);
    // With no update there is no run, so waiting for otaFinished below would time out.
    if (offered.isEmpty()) {
        QCOMPARE(driver.offers, 0);
        return;
    }
    // The offer starts by itself once; its dialog closes and reports the accessory it was for.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
    QCOMPARE(driver.deviceName, offered);
    QCOMPARE(finished.first().first().toString(), kKey);
    // A later check of the same accessory offers nothing by itself.
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(availability.count(), 4, 15000);
    // A second offer would follow the availability report at once.
    QVERIFY(!QTest::qWaitFor([&] { return driver.offers != 1; }, 100));
    QCOMPARE(driver.offers, 1);
}

void tst_KevraOtaChain::checkWithoutSerialStillCompletes()
{
    Fixture f;
    // Without a serial the receiver cannot be looked up. The check must then skip that request yet
    // still emit its second, final report instead of waiting for an answer that will not come.
    f.port.devices[1].dongleSn.clear();
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate",
                     [&](const QString &) { return answer(false, QString(), QString(), QByteArray()); });
    f.manager.setCurrentFlashId(kKey);
    QSignalSpy availability(&f.manager, &KevraOtaManager::kevraUpdateAvailabilityChanged);
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(availability.count(), 2, 15000);
    QCOMPARE(availability.at(1), (QList<QVariant>{kKey, true, false, true, false}));
    // The one request is the transmitter's. Two would mean the receiver was asked with an empty
    // serial.
    QCOMPARE(f.server.requests().size(), 1);
}

void tst_KevraOtaChain::chainUpgradeOrder()
{
    Fixture f;
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
        const bool receiver = target.contains("pid=NQ705_USB");
        return answer(true, f.url(receiver ? "/fw/rx.bin" : "/fw/tx.bin"), receiver ? "RX2" : "TX2",
                      receiver ? kRxImage : kTxImage);
    });
    f.server.route("/fw/tx.bin", kTxImage);
    f.server.route("/fw/rx.bin", kRxImage);
    // Each start call is answered with progress and success, which moves the run to its next step.
    // setDeviceReboot gets no report on purpose: in a chain it is the receiver's dongleReboot that
    // completes the run.
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDeviceUpgrade")) {
            f.port.inject(kKey, R"({"type":"deviceUpgradeProgress","progress":50})");
            f.port.inject(kKey, R"({"type":"deviceUpgradeSuccess"})");
        } else if (call.startsWith("startDongleUpgrade")) {
            f.port.inject(kKey, R"({"type":"dongleUpgradeProgress","progress":50})");
            f.port.inject(kKey, R"({"type":"dongleUpgradeSuccess"})");
        } else if (call.startsWith("setDongleReboot")) {
            f.port.inject(kKey, R"({"type":"dongleReboot"})");
        }
    };
    f.manager.setCurrentFlashId(kKey);
    DialogDriver driver(f.manager);
    QSignalSpy finished(&f.manager, &KevraOtaManager::otaFinished);
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(driver.deviceName, QStringLiteral("TX and RX"));
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Success));
    // Both downloads before both transfers; transmitter first; both reboots after the receiver.
    QCOMPARE(f.server.paths().mid(2), (QStringList{"/fw/tx.bin", "/fw/rx.bin"}));
    // The transmitter's reboot is held back until the receiver is done, and each start call must
    // carry its own image, so swapped files would show up in the describe() part.
    QCOMPARE(f.port.calls, (QStringList{"startDeviceUpgrade dev-K " + FakeDialPort::describe(kTxImage),
                                        "startDongleUpgrade dev-K " + FakeDialPort::describe(kRxImage),
                                        "setDeviceReboot dev-K 500", "setDongleReboot dev-K 500"}));
    QVERIFY(f.downloadsEmpty());
    QVERIFY(!f.manager.isPendingDongle());
    // The settings must have seen "window 0" during the run and "window 1" as the last entry, so
    // the run may not leave the window in the 0 state.
    QVERIFY(f.settings.calls.contains("window 0") && f.settings.calls.last() == "window 1");
}

void tst_KevraOtaChain::chainReceiverDownloadFails()
{
    Fixture f;
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
        const bool receiver = target.contains("pid=NQ705_USB");
        return answer(true, f.url(receiver ? "/fw/rx.bin" : "/fw/tx.bin"), "2", receiver ? kRxImage : kTxImage);
    });
    f.server.route("/fw/tx.bin", kTxImage);
    // Two bytes are replaced by two others, so the length still fits and only the content differs
    // from the image the check announced.
    f.server.route("/fw/rx.bin", QByteArray(kRxImage).replace(0, 2, "XX"));
    f.manager.setCurrentFlashId(kKey);
    DialogDriver driver(f.manager);
    QSignalSpy finished(&f.manager, &KevraOtaManager::otaFinished);
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(driver.resultMessage, QStringLiteral("RX固件下载失败"));
    // The transmitter's image was fine, yet nothing is sent: a failed second download must stop
    // the chain before either part is changed, or the pair could end up on different firmware.
    QVERIFY(f.port.calls.isEmpty());
    // The transmitter's verified file does not outlive the run either.
    QVERIFY(f.downloadsEmpty());
}

void tst_KevraOtaChain::receiverUpgradeWithoutDongleReboot()
{
    Fixture f;
    // With the receiver's reboot unavailable, the run must take dongleUpgradeSuccess as its end.
    // Waiting for a dongleReboot report would end in a time-out instead of the success expected
    // below.
    f.port.dongleRebootResolved = false;
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
        const bool receiver = target.contains("pid=NQ705_USB");
        return answer(receiver, f.url("/fw/rx.bin"), "RX2", kRxImage);
    });
    f.server.route("/fw/rx.bin", kRxImage);
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDongleUpgrade"))
            f.port.inject(kKey, R"({"type":"dongleUpgradeSuccess"})");
    };
    f.manager.setCurrentFlashId(kKey);
    DialogDriver driver(f.manager);
    QSignalSpy finished(&f.manager, &KevraOtaManager::otaFinished);
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(driver.deviceName, QStringLiteral("RX"));
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Success));
    // No reboot call at all is expected: the receiver's is unavailable, and the transmitter was
    // not upgraded in this run.
    QCOMPARE(f.port.calls, QStringList{"startDongleUpgrade dev-K " + FakeDialPort::describe(kRxImage)});
}

void tst_KevraOtaChain::otherAccessoryFollowsItsReports()
{
    Fixture f;
    f.manager.setCurrentFlashId(kKey);
    // An empty version makes the dialog show the "已是最新版本" text that the offer hook checks, in
    // place of a number.
    f.manager.setOtherDeviceVersion(QString());
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("setDeviceReboot"))
            f.port.inject(kKey, R"({"type":"deviceReboot"})");
    };
    DialogDriver driver(f.manager);
    driver.onOffer = [&f](FirmwareUpdateDialog *dialog) {
        QCOMPARE(dialog->versionText(), QStringLiteral("Version: 已是最新版本"));
        dialog->findChild<QPushButton *>("updateButton")->click();
        // The accessory runs its own upgrade; only its reports reach the dialog.
        f.port.inject(kKey, R"({"type":"deviceReboot"})");
        f.port.inject(kKey, R"({"type":"deviceUpgradeProgress","progress":60})");
        f.port.inject(kKey, R"({"type":"deviceUpgradeSuccess"})");
    };
    // This call returns once the dialog is finished, so the hooks must be set before it and the
    // results can be compared right after it.
    f.manager.performOtherDeviceFirmwareUpdate(QStringLiteral("KevraRing"));
    QCOMPARE(driver.deviceName, QStringLiteral("KevraRing"));
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Success));
    // The early reboot report proved nothing; the one after the success did.
    QCOMPARE(f.port.calls, QStringList{"setDeviceReboot dev-K 500"});
    QCOMPARE(f.settings.calls.last(), QStringLiteral("tab 1"));
    QVERIFY(f.settings.calls.contains(QStringLiteral("show")));
}

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it;
// without that the meta-object code would be missing at link time.
QTEST_MAIN(tst_KevraOtaChain)
#include "tst_kevraotachain.moc"
