// The firmware upgrade manager's runs for the small dial: the check, the download, the upgrade
// to its reboot, and how a stall, an error, a lost device or a stale answer ends a run.
#include "kevraotafixture.h"

// Takes the upgrade manager through complete runs for the small dial and breaks them at each
// stage. Most tests first store an offer with checkTurnlet, then route the image, script the
// accessory's reports in the port's onCall hook, and call performTurnletOta, which blocks until
// its dialog is done. Results are read from the DialogDriver, the recorded port calls and the
// manager's signals. The run belongs to the accessory it started with, and success needs both the
// upgrade report and a later reboot report. Failures are told apart by their message and by
// whether anything reached the port.
class tst_KevraOtaManager : public QObject
{
    Q_OBJECT

private slots:
    void freshManager();
    void turnletCheckEncodesQuery();
    void turnletUpgradeRunsToReboot();
    void httpsImageWithoutMd5RunsToReboot();
    void checkedDownloadGuardsTheSdk_data();
    void checkedDownloadGuardsTheSdk();
    void errorThenRebootStaysFailed();
    void stallEndsTheRun();
    void rebootThatNeverComesEndsTheWait();
    void missingHandlerFailsAtOnce();
    void onlyOwnConnectionsAreRemoved();
    void disconnections_data();
    void disconnections();
    void staleTurnletAnswerIsDropped();
    void noSdkDeviceFailsAtOnce();
    void offerServesOnlyItsDial();
    void disconnectWhileRebootingIsExpected();
    void stallTimerRestarts();
    void tips();
};

void tst_KevraOtaManager::freshManager()
{
    KevraOtaManager manager;
    QVERIFY(!manager.micResult().needUpdate && manager.micResult().downloadUrl.isEmpty());
    QCOMPARE(manager.currentTarget(), KevraOtaManager::Mic);
    // Here -1 stands for no progress seen yet, which keeps it distinct from a real report of 0
    // percent.
    QCOMPARE(manager.lastProgress(), -1);
    QVERIFY(!manager.isDialogAlive());
    QVERIFY(!manager.isStallTimerRunning());
}

void tst_KevraOtaManager::turnletCheckEncodesQuery()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    QCOMPARE(f.server.requests().size(), 1);
    // The dial's version contains the characters & and =, so "1.0&x=1" must arrive as 1.0%26x%3D1.
    // Unencoded, the server would read ver=1.0 and a separate parameter x=1.
    QCOMPARE(f.server.requests().first(), QStringLiteral("/api/dial/firmware/checkUpdate?deviceSn=ABCDEQ150N0000001"
                                                         "&pid=Q150&ver=1.0%26x%3D1&lang=zh-CN"));
    QVERIFY(f.manager.turnletResult().needUpdate);
    // The offer is stored together with the flash id it was made for; offerServesOnlyItsDial
    // relies on that link.
    QCOMPARE(f.manager.turnletResultFlashId(), kTurnlet);
    QCOMPARE(f.settings.calls.last(), QStringLiteral("turnlet 1 固件升级"));
    QVERIFY(!f.manager.isTurnletCheckPending());
}

void tst_KevraOtaManager::turnletUpgradeRunsToReboot()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    // The gate is sampled inside the hook because it is released after the run; read afterwards,
    // it could not show that it was held during the transfer.
    bool gateDuringTransfer = false;
    f.port.onCall = [&f, &gateDuringTransfer](const QString &call) {
        if (call.startsWith("startDeviceUpgrade")) {
            gateDuringTransfer = OtaActivityGate::instance()->isActive();
            // The window selects another accessory meanwhile: the run keeps its own.
            f.manager.setCurrentFlashId(kKey);
            // Reports are injected for the dial although the key is now selected. If the run
            // followed the selection, these would be ignored and the calls below would not name
            // dev-T.
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":40})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":100})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeSuccess"})");
        } else if (call.startsWith("setDeviceReboot")) {
            f.port.inject(kTurnlet, R"({"type":"deviceReboot"})");
        }
    };
    DialogDriver driver(f.manager);
    QSignalSpy active(&f.manager, &KevraOtaManager::turnletOtaActiveChanged);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    f.manager.performTurnletOta();
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Success));
    // The reboot is requested by the manager after the success report, and success is shown once
    // the accessory has answered it.
    QCOMPARE(f.port.calls, (QStringList{"startDeviceUpgrade dev-T " + FakeDialPort::describe(kImage),
                                        "setDeviceReboot dev-T 500"}));
    QVERIFY(f.downloadsEmpty());
    // One run changes the active state twice, on and off, but settles once. Listeners can count on
    // this pairing.
    QCOMPARE(active.count(), 2);
    QCOMPARE(settled.count(), 1);
    QVERIFY(f.manager.wasPrompted(kTurnlet));
    QVERIFY(!f.manager.isBusy());
    QVERIFY(f.settings.calls.contains("tab 0") && f.settings.calls.last() == "tab 1");
    // The confirmed dialog held the OTA gate until it was gone.
    QVERIFY(gateDuringTransfer);
    QTRY_VERIFY(!OtaActivityGate::instance()->isActive());
}

// The service announces neither MD5 nor size: an https image is fetched under the certificate
// checks and the dial checks the image itself.
void tst_KevraOtaManager::httpsImageWithoutMd5RunsToReboot()
{
    LoopbackTls &tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    // The test authority has to be trusted before the download starts, or the certificate check
    // would refuse the loopback server and the run would fail for the wrong reason.
    tls.trustAuthority();
    LoopbackHttpServer files(tls.serverConfiguration());
    files.route("/fw/t.bin", kImage);
    Fixture f;
    // The check itself still goes to the fixture's plain server; only the image address points to
    // the TLS server. The last argument leaves the MD5 out of the answer.
    f.checkTurnlet(answer(true, files.base() + "/fw/t.bin", "2.0", kImage, false));
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDeviceUpgrade")) {
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":100})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeSuccess"})");
        } else if (call.startsWith("setDeviceReboot")) {
            f.port.inject(kTurnlet, R"({"type":"deviceReboot"})");
        }
    };
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Success));
    QCOMPARE(files.paths(), QStringList{"/fw/t.bin"});
    QCOMPARE(f.port.calls, (QStringList{"startDeviceUpgrade dev-T " + FakeDialPort::describe(kImage),
                                        "setDeviceReboot dev-T 500"}));
    QVERIFY(f.downloadsEmpty());
}

void tst_KevraOtaManager::checkedDownloadGuardsTheSdk_data()
{
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<bool>("withMd5");
    QTest::addColumn<int>("status");
    // One byte is changed and the length kept, so the checksum is what has to catch it.
    QTest::newRow("bad MD5") << QByteArray(kImage).replace(3, 1, "X") << true << 200;
    // Without an MD5 only TLS vouches for the image; these addresses are plain http.
    QTest::newRow("no MD5 over http") << kImage << false << 200;
    QTest::newRow("short body") << kImage.left(100) << true << 200;
    // The body is the right image with a matching MD5, so the run can fail here on the HTTP status
    // alone.
    QTest::newRow("server error") << kImage << true << 500;
}

void tst_KevraOtaManager::checkedDownloadGuardsTheSdk()
{
    QFETCH(QByteArray, served);
    QFETCH(bool, withMd5);
    QFETCH(int, status);
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage, withMd5));
    // The route is set after the check, since the answer describes the intact kImage while the
    // server hands out the row's variant.
    f.server.route("/fw/t.bin", served, status);
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Failure));
    QCOMPARE(driver.resultMessage, QStringLiteral("网络异常，请检查电脑网络连接后重试。"));
    // Whatever went wrong with the download, the port must not have been called: an image that
    // failed its checks may not reach the accessory.
    QVERIFY(f.port.calls.isEmpty());
    QVERIFY(f.downloadsEmpty());
}

void tst_KevraOtaManager::errorThenRebootStaysFailed()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDeviceUpgrade")) {
            // The error comes first and is followed by reports that would normally mean success, a
            // reboot and progress. The first outcome must win, whatever arrives later.
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeError","errorCode":7})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeSuccess"})");
            f.port.inject(kTurnlet, R"({"type":"deviceReboot"})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":50})");
        }
    };
    DialogDriver driver(f.manager);
    // The driver would otherwise close the result page at once, and the late reports would find no
    // dialog to disturb.
    driver.closeResult = false;
    QSignalSpy availability(&f.manager, &KevraOtaManager::turnletUpdateAvailabilityChanged);
    // performTurnletOta blocks in the dialog's event loop, so the checks are queued beforehand and
    // run inside it. The click at their end is what lets the call return.
    QTimer::singleShot(0, this, [&] {
        // Close only once every injected report has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(driver.stage == FirmwareUpdateDialog::Failure, 15000);
        // Three calls are the transfer start plus the two recovery reboots, so reaching that count
        // shows that the failure handling has run.
        QTRY_VERIFY_WITH_TIMEOUT(f.port.calls.size() == 3, 15000);
        // Reports still on their way must not turn the failure into anything else.
        QVERIFY(!QTest::qWaitFor([&] { return f.manager.dialog()->stage() != FirmwareUpdateDialog::Failure; }, 200));
        QCOMPARE(f.manager.dialog()->stage(), FirmwareUpdateDialog::Failure);
        QVERIFY(f.manager.upgradeFailed());
        QVERIFY(!f.manager.upgradeSucceeded());
        f.manager.dialog()->findChild<QPushButton *>("resultButton")->click();
    });
    f.manager.performTurnletOta();
    // The error code from the report is appended to the text: errorCode 7 gives "升级失败: 7".
    QCOMPARE(driver.resultMessage, QStringLiteral("升级失败: 7"));
    // The recovery reboots both parts of the captured accessory; the reboot report changed nothing.
    QCOMPARE(f.port.calls.mid(1), (QStringList{"setDeviceReboot dev-T 500", "setDongleReboot dev-T 500"}));
    // Only the confirmation announced the dial as up to date; no success followed.
    QCOMPARE(availability.count(), 1);
}

void tst_KevraOtaManager::stallEndsTheRun()
{
    Fixture f;
    // The time-out is shortened to 400 ms. A single report of 10 percent followed by silence then
    // lets it expire quickly, where a steady stream of reports would keep restarting it.
    f.manager.setStallTimeoutMs(400);
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDeviceUpgrade"))
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":10})");
    };
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Failure));
    QCOMPARE(driver.resultMessage, QStringLiteral("升级超时,请保持设备连接稳定后重新尝试。"));
    // The first entry, the transfer start, is skipped. A stall triggers the same two recovery
    // reboots as an error report does.
    QCOMPARE(f.port.calls.mid(1), (QStringList{"setDeviceReboot dev-T 500", "setDongleReboot dev-T 500"}));
}

void tst_KevraOtaManager::rebootThatNeverComesEndsTheWait()
{
    Fixture f;
    // Waiting for the reboot has its own limit, separate from the stall limit. The hook reports
    // success but leaves setDeviceReboot unanswered, so this is the limit that ends the run.
    f.manager.setRebootTimeoutMs(400);
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDeviceUpgrade"))
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeSuccess"})");
    };
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Failure));
    QCOMPARE(driver.resultMessage, QStringLiteral("升级超时,请保持设备连接稳定后重新尝试。"));
    // The waiting state must be cleared with the failure, or a later disconnection could still be
    // taken for an expected restart.
    QVERIFY(!f.manager.isWaitingReboot());
}

void tst_KevraOtaManager::missingHandlerFailsAtOnce()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    // The handler is removed after the check, so a valid offer exists. Without a handler no report
    // could ever reach the run, so it must fail before the transfer starts instead of waiting for
    // a time-out.
    f.manager.setMessageHandler(nullptr);
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.resultMessage, QStringLiteral("升级失败"));
    QVERIFY(f.port.calls.isEmpty());
    QVERIFY(f.downloadsEmpty());
}

void tst_KevraOtaManager::onlyOwnConnectionsAreRemoved()
{
    Fixture f;
    int foreignProgress = 0;
    // This stands for another part of the program listening to the same signal. A blanket
    // disconnect of the handler by the manager would silence it too.
    QObject::connect(&f.handler, &DeviceMessageHandler::deviceUpgradeProgress, &f.handler,
                     [&foreignProgress](int) { ++foreignProgress; });
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDeviceUpgrade")) {
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":30})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeSuccess"})");
        } else if (call.startsWith("setDeviceReboot")) {
            f.port.inject(kTurnlet, R"({"type":"deviceReboot"})");
        }
    };
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(foreignProgress, 1);
    // The next run clears the previous run's connections, and only those.
    driver.onOffer = [](FirmwareUpdateDialog *dialog) { dialog->close(); };
    // An explicit start offers again although the dial was already prompted. The dialog is closed
    // at once, so what matters is the clean-up at the start of the run.
    f.manager.performTurnletOta();
    QCOMPARE(driver.offers, 2);
    f.handler.onRawMessageReceived(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":5})");
    // The count goes from 1 to 2 because the message goes straight to the handler and the foreign
    // listener is still connected. It would stay at 1 if the clean-up had removed more than the
    // manager's own connections.
    QCOMPARE(foreignProgress, 2);
}

void tst_KevraOtaManager::disconnections_data()
{
    QTest::addColumn<QString>("flashId");
    QTest::addColumn<bool>("turnlet");
    QTest::addColumn<QString>("text");
    // An empty text means that the disconnection must be ignored and the dialog stays at its
    // confirmation.
    QTest::newRow("another accessory") << "OTHER" << true << "";
    QTest::newRow("the dial itself") << kTurnlet << true << "未检测到设备连接,请确认设备已正确连接电脑后再试。";
    // A disconnection without a flash id cannot be matched to an accessory, so it counts as the
    // loss of the one being upgraded.
    QTest::newRow("no flash id, dial run") << "" << true << "未检测到设备连接,请确认设备已正确连接电脑后再试。";
    QTest::newRow("the key itself") << kKey << false << "未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。";
}

void tst_KevraOtaManager::disconnections()
{
    QFETCH(QString, flashId);
    QFETCH(bool, turnlet);
    QFETCH(QString, text);
    Fixture f;
    if (turnlet) {
        f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    } else {
        // Only the transmitter has an update in this case, yet the lost connection is described as
        // the receiver's, since the key is reached through it.
        f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
            return answer(!target.contains("pid=NQ705_USB"), f.url("/fw/tx.bin"), "TX2", kTxImage);
        });
        f.manager.setCurrentFlashId(kKey);
    }
    DialogDriver driver(f.manager);
    driver.closeResult = false;
    // The disconnection arrives while the dialog waits for confirmation. It must turn that same
    // dialog into the failure page, not close it or open another.
    driver.onOffer = [&](FirmwareUpdateDialog *dialog) {
        f.manager.onDeviceDisconnectedFrom(flashId);
        QVERIFY(f.manager.dialog() == dialog);
        if (text.isEmpty()) {
            QCOMPARE(dialog->stage(), FirmwareUpdateDialog::Confirm);
            dialog->close();
            return;
        }
        QCOMPARE(dialog->stage(), FirmwareUpdateDialog::Failure);
        QCOMPARE(dialog->resultMessage(), text);
        QVERIFY(f.manager.upgradeFailed());
        dialog->findChild<QPushButton *>("resultButton")->click();
    };
    if (turnlet) {
        f.manager.performTurnletOta();
    } else {
        // The key's offer starts by itself after the check, so the test waits for otaFinished; the
        // dial's run is started directly and blocks.
        QSignalSpy finished(&f.manager, &KevraOtaManager::otaFinished);
        f.manager.checkFirmwareAvailability();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
    }
    QCOMPARE(driver.offers, 1);
    // Without a dialog a disconnection only logs.
    f.manager.onDeviceDisconnected();
    QVERIFY(!f.manager.isDialogAlive());
}

void tst_KevraOtaManager::staleTurnletAnswerIsDropped()
{
    Fixture f;
    f.server.route(QStringLiteral("/api/dial/firmware/checkUpdate"), answer(false, QString(), QString(), QByteArray()));
    f.manager.setCurrentFlashId(kTurnlet);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    // The discard is visible only as an info line, so that level must be enabled for the category
    // before the capture can see it. Filter rules apply to the whole process.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.kevraota.info=true"));
    const LogCapture log;
    f.manager.checkTurnletFirmwareAvailability();
    // The second check overtakes the first while its answer is still on the way, so the first
    // answer belongs to a request that no longer counts.
    f.manager.checkTurnletFirmwareAvailability();
    // The two answers may arrive in either order, so both the discard line and the settlement are
    // awaited. Reading the count after just one of them could miss a second settlement.
    QTRY_VERIFY_WITH_TIMEOUT(!log.lines().filter(QStringLiteral("Stale result discarded")).isEmpty() && settled.count() >= 1,
                             15000);
    QCOMPARE(settled.count(), 1);
    QVERIFY(!f.manager.isTurnletCheckPending());
}

void tst_KevraOtaManager::noSdkDeviceFailsAtOnce()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    // The dial is still listed with its flash id, so the offer stays valid, but without a device
    // id there is nothing to address a transfer to.
    f.port.devices[0].deviceId.clear();
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.resultMessage, QStringLiteral("设备已离线，升级失败"));
    QVERIFY(f.port.calls.isEmpty());
    QVERIFY(f.downloadsEmpty());
}

void tst_KevraOtaManager::offerServesOnlyItsDial()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    DialDeviceInfo other = f.port.devices.first();
    // The second dial is a copy with its own flash id and device id, so the ids are the only thing
    // that can keep the stored offer from being applied to it.
    other.flashId = QStringLiteral("T2");
    other.deviceId = QStringLiteral("dev-T2");
    f.port.devices.append(other);
    f.manager.setCurrentFlashId(QStringLiteral("T2"));
    DialogDriver driver(f.manager);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    QSignalSpy active(&f.manager, &KevraOtaManager::turnletOtaActiveChanged);
    f.manager.performTurnletOta();
    QCOMPARE(driver.offers, 0);
    // The refused run still settles once, so whoever waits for the signal is released, while the
    // active state does not change because no run began.
    QCOMPARE(settled.count(), 1);
    QCOMPARE(active.count(), 0);
    QVERIFY(f.port.calls.isEmpty());
}

void tst_KevraOtaManager::disconnectWhileRebootingIsExpected()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    f.port.onCall = [&f](const QString &call) {
        if (call.startsWith("startDeviceUpgrade")) {
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeSuccess"})");
        } else if (call.startsWith("setDeviceReboot")) {
            // The dial leaves to restart: that is no lost device.
            f.manager.onDeviceDisconnectedFrom(kTurnlet);
            // The same disconnection at the confirmation would fail the run, as in disconnections.
            // After the reboot request it is part of the restart, and this report then completes
            // the upgrade.
            f.port.inject(kTurnlet, R"({"type":"deviceReboot"})");
        }
    };
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Success));
}

void tst_KevraOtaManager::stallTimerRestarts()
{
    KevraOtaManager manager;
    manager.restartUpgradeTimeout(10);
    QCOMPARE(manager.lastProgress(), -1);  // not running: nothing changes
    // The timer may be started without a dialog; a null argument is accepted.
    manager.startUpgradeTimeout(nullptr);
    QVERIFY(manager.isStallTimerRunning());
    manager.restartUpgradeTimeout(10);
    QCOMPARE(manager.lastProgress(), 10);
    // The value is stored as it comes, negative or lower than before: after 10, a report of -3
    // gives -3. Nothing clamps it to a percentage.
    manager.restartUpgradeTimeout(-3);
    QCOMPARE(manager.lastProgress(), -3);
    manager.stopUpgradeTimeout();
    QVERIFY(!manager.isStallTimerRunning());
    // Stopping a timer that is already stopped must be harmless, since several ways of ending a
    // run can each ask for it.
    manager.stopUpgradeTimeout();
}

void tst_KevraOtaManager::tips()
{
    QCOMPARE(KevraOtaManager::turnletTips(true).split('\n').size(), 3);
    // The third line depends on the flag: true gives the advice about the USB cable, false the one
    // about the battery level.
    QVERIFY(KevraOtaManager::turnletTips(true).split('\n').at(2).startsWith("3. 在升级过程中，请不要插拔 USB"));
    QVERIFY(KevraOtaManager::turnletTips(false).split('\n').at(2).startsWith("3. 升级前请确认设备电量高于30%"));
}

// The dialogs are widgets and need a QApplication, which QTEST_MAIN creates when Qt Widgets is in
// use.
QTEST_MAIN(tst_KevraOtaManager)
#include "tst_kevraotamanager.moc"
