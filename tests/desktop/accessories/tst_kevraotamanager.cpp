#include "fakedialport.h"
#include "loopbackhttpserver.h"

#include <logcapture.h>

#include <chainservice.h>
#include <loopbacktls.h>
#include <redirectingservice.h>

#include <devicemessagehandler.h>
#include <firmwareupdatedialog.h>
#include <kevraotamanager.h>
#include <otaactivitygate.h>
#include <otasettingsview.h>
#include <httpdoor.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {
const QString kTurnlet = QStringLiteral("T1");
const QString kKey = QStringLiteral("K1");

class RecordingSettings : public OtaSettingsView
{
public:
    QStringList calls;
    void setKevraMicUpdateBtn(bool show, const QString &text) override { calls << QStringLiteral("mic %1 %2").arg(show).arg(text); }
    void setKevraDongleUpdateBtn(bool show, const QString &text) override
    {
        calls << QStringLiteral("dongle %1 %2").arg(show).arg(text);
    }
    void setTurnletUpdateBtn(bool show, const QString &text) override { calls << QStringLiteral("turnlet %1 %2").arg(show).arg(text); }
    void hide() override { calls << QStringLiteral("hide"); }
    void show() override { calls << QStringLiteral("show"); }
    void setParentWindowEnabled(bool enabled) override { calls << QStringLiteral("window %1").arg(enabled); }
    void setFirstTabEnabled(bool enabled) override { calls << QStringLiteral("tab %1").arg(enabled); }
};

// withMd5 false: the answer the service really gives, with neither MD5 nor size.
QByteArray answer(bool need, const QString &url, const QString &version, const QByteArray &image, bool withMd5 = true)
{
    QJsonObject data{{"needUpdate", need}, {"downloadUrl", url}, {"version", version}, {"versionInfo", "notes"}};
    if (withMd5) {
        data.insert("size", image.size());
        data.insert("md5", QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex()));
    }
    return QJsonDocument(QJsonObject{{"succ", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Plays the user's part while an upgrade run blocks in its dialog: presses Update when a dialog
// appears, notes the outcome page and presses its button.
class DialogDriver : public QObject
{
public:
    explicit DialogDriver(KevraOtaManager &manager) : m_manager(manager)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start(10);
    }
    std::function<void(FirmwareUpdateDialog *)> onOffer = [](FirmwareUpdateDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("updateButton"))->click();
    };
    int offers = 0;
    int stage = -1;
    QString resultMessage;
    QString deviceName;
    bool closeResult = true;

private:
    void tick()
    {
        FirmwareUpdateDialog *dialog = m_manager.dialog();
        if (!dialog)
            return;
        if (dialog != m_seen) {
            m_seen = dialog;
            m_age.start();
            ++offers;
            deviceName = dialog->deviceName();
            if (onOffer)
                onOffer(dialog);
            return;
        }
        if (dialog->stage() == FirmwareUpdateDialog::Success || dialog->stage() == FirmwareUpdateDialog::Failure) {
            stage = dialog->stage();
            resultMessage = dialog->resultMessage();
            if (closeResult)
                dialog->findChild<QPushButton *>(QStringLiteral("resultButton"))->click();
        } else if (m_age.elapsed() > 30000) {
            qWarning("dialog stuck on stage %d; closed by the test", int(dialog->stage()));
            dialog->done(0);
        }
    }
    KevraOtaManager &m_manager;
    QTimer m_timer;
    QPointer<FirmwareUpdateDialog> m_seen;
    QElapsedTimer m_age;
};

struct Fixture
{
    LoopbackHttpServer server;
    FakeDialPort port;
    DeviceMessageHandler handler;
    KevraOtaManager manager;
    RecordingSettings settings;
    QTemporaryDir downloads;

    Fixture()
    {
        QObject::connect(&port, &DialDevicePort::signalRawDeviceMessage, &handler,
                         &DeviceMessageHandler::onRawMessageReceived);
        manager.setDialPort(&port);
        manager.setMessageHandler(&handler);
        manager.setSettingDialog(&settings);
        manager.setServiceBase(QUrl(server.base() + QStringLiteral("/api")));
        manager.setLanguage(QStringLiteral("zh_CN"));
        manager.setDownloadFolder(downloads.path() + QLatin1Char('/'));
        manager.setDeviceTypeLookup([](const QString &) { return QStringLiteral("NQ705"); });
        DialDeviceInfo turnlet;
        turnlet.deviceId = QStringLiteral("dev-T");
        turnlet.flashId = kTurnlet;
        turnlet.sn = QStringLiteral("ABCDEQ150N0000001");
        turnlet.deviceType = 3;
        turnlet.connectionMode = 2;
        turnlet.isActive = true;
        turnlet.deviceVersion = QStringLiteral("1.0&x=1");
        DialDeviceInfo key;
        key.deviceId = QStringLiteral("dev-K");
        key.flashId = kKey;
        key.sn = QStringLiteral("ABCDENQ7050000001");
        key.dongleSn = QStringLiteral("RX0001");
        key.deviceType = 1;
        key.connectionMode = 2;
        key.isActive = true;
        key.deviceVersion = QStringLiteral("1.1");
        key.dongleVersion = QStringLiteral("2.1");
        key.battery = 80;
        port.devices = {turnlet, key};
    }
    QString url(const QString &path) const { return server.base() + path; }
    bool downloadsEmpty() const { return QDir(downloads.path()).entryList(QDir::Files).isEmpty(); }
    // Checks the small dial against the server and waits for the outcome.
    void checkTurnlet(const QByteArray &reply)
    {
        server.route(QStringLiteral("/api/dial/firmware/checkUpdate"), reply);
        manager.setCurrentFlashId(kTurnlet);
        QSignalSpy settled(&manager, &KevraOtaManager::turnletOtaSettled);
        manager.checkTurnletFirmwareAvailability();
        QVERIFY(settled.wait(15000));
    }
};

const QByteArray kImage = QByteArray("turnlet firmware image ").repeated(100);
const QByteArray kTxImage = QByteArray("tx image ").repeated(50);
const QByteArray kRxImage = QByteArray("rx image!").repeated(70);
}  // namespace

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
    void wirelessKeyCheck_data();
    void wirelessKeyCheck();
    void checkWithoutSerialStillCompletes();
    void chainUpgradeOrder();
    void chainReceiverDownloadFails();
    void receiverUpgradeWithoutDongleReboot();
    void otherAccessoryFollowsItsReports();
    void onlyOwnConnectionsAreRemoved();
    void disconnections_data();
    void disconnections();
    void staleTurnletAnswerIsDropped();
    void silentServiceTimesOut();
    void checkAnswerIsBounded_data();
    void checkAnswerIsBounded();
    void checkSendsNoUserPart_data();
    void checkSendsNoUserPart();
    void checkLinesMaskSecrets_data();
    void checkLinesMaskSecrets();
    void checkAsksNoRedirectTheRuleRefuses_data();
    void checkAsksNoRedirectTheRuleRefuses();
    void checkFollowsRedirectsOnItsOrigin_data();
    void checkFollowsRedirectsOnItsOrigin();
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
    QCOMPARE(manager.lastProgress(), -1);
    QVERIFY(!manager.isDialogAlive());
    QVERIFY(!manager.isStallTimerRunning());
}

void tst_KevraOtaManager::turnletCheckEncodesQuery()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    QCOMPARE(f.server.requests().size(), 1);
    QCOMPARE(f.server.requests().first(), QStringLiteral("/api/dial/firmware/checkUpdate?deviceSn=ABCDEQ150N0000001"
                                                         "&pid=Q150&ver=1.0%26x%3D1&lang=zh-CN"));
    QVERIFY(f.manager.turnletResult().needUpdate);
    QCOMPARE(f.manager.turnletResultFlashId(), kTurnlet);
    QCOMPARE(f.settings.calls.last(), QStringLiteral("turnlet 1 固件升级"));
    QVERIFY(!f.manager.isTurnletCheckPending());
}

void tst_KevraOtaManager::turnletUpgradeRunsToReboot()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    bool gateDuringTransfer = false;
    f.port.onCall = [&f, &gateDuringTransfer](const QString &call) {
        if (call.startsWith("startDeviceUpgrade")) {
            gateDuringTransfer = OtaActivityGate::instance()->isActive();
            // The window selects another accessory meanwhile: the run keeps its own.
            f.manager.setCurrentFlashId(kKey);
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
    QCOMPARE(f.port.calls, (QStringList{"startDeviceUpgrade dev-T " + FakeDialPort::describe(kImage),
                                        "setDeviceReboot dev-T 500"}));
    QVERIFY(f.downloadsEmpty());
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
    tls.trustAuthority();
    LoopbackHttpServer files(tls.serverConfiguration());
    files.route("/fw/t.bin", kImage);
    Fixture f;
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
    QTest::newRow("bad MD5") << QByteArray(kImage).replace(3, 1, "X") << true << 200;
    // Without an MD5 only TLS vouches for the image; these addresses are plain http.
    QTest::newRow("no MD5 over http") << kImage << false << 200;
    QTest::newRow("short body") << kImage.left(100) << true << 200;
    QTest::newRow("server error") << kImage << true << 500;
}

void tst_KevraOtaManager::checkedDownloadGuardsTheSdk()
{
    QFETCH(QByteArray, served);
    QFETCH(bool, withMd5);
    QFETCH(int, status);
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage, withMd5));
    f.server.route("/fw/t.bin", served, status);
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Failure));
    QCOMPARE(driver.resultMessage, QStringLiteral("网络异常，请检查电脑网络连接后重试。"));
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
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeError","errorCode":7})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeSuccess"})");
            f.port.inject(kTurnlet, R"({"type":"deviceReboot"})");
            f.port.inject(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":50})");
        }
    };
    DialogDriver driver(f.manager);
    driver.closeResult = false;
    QSignalSpy availability(&f.manager, &KevraOtaManager::turnletUpdateAvailabilityChanged);
    QTimer::singleShot(0, this, [&] {
        // Close only once every injected report has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(driver.stage == FirmwareUpdateDialog::Failure, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(f.port.calls.size() == 3, 15000);
        // Reports still on their way must not turn the failure into anything else.
        QVERIFY(!QTest::qWaitFor([&] { return f.manager.dialog()->stage() != FirmwareUpdateDialog::Failure; }, 200));
        QCOMPARE(f.manager.dialog()->stage(), FirmwareUpdateDialog::Failure);
        QVERIFY(f.manager.upgradeFailed());
        QVERIFY(!f.manager.upgradeSucceeded());
        f.manager.dialog()->findChild<QPushButton *>("resultButton")->click();
    });
    f.manager.performTurnletOta();
    QCOMPARE(driver.resultMessage, QStringLiteral("升级失败: 7"));
    // The recovery reboots both parts of the captured accessory; the reboot report changed nothing.
    QCOMPARE(f.port.calls.mid(1), (QStringList{"setDeviceReboot dev-T 500", "setDongleReboot dev-T 500"}));
    // Only the confirmation announced the dial as up to date; no success followed.
    QCOMPARE(availability.count(), 1);
}

void tst_KevraOtaManager::stallEndsTheRun()
{
    Fixture f;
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
    QCOMPARE(f.port.calls.mid(1), (QStringList{"setDeviceReboot dev-T 500", "setDongleReboot dev-T 500"}));
}

void tst_KevraOtaManager::rebootThatNeverComesEndsTheWait()
{
    Fixture f;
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
    QVERIFY(!f.manager.isWaitingReboot());
}

void tst_KevraOtaManager::missingHandlerFailsAtOnce()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
    f.manager.setMessageHandler(nullptr);
    DialogDriver driver(f.manager);
    f.manager.performTurnletOta();
    QCOMPARE(driver.resultMessage, QStringLiteral("升级失败"));
    QVERIFY(f.port.calls.isEmpty());
    QVERIFY(f.downloadsEmpty());
}

void tst_KevraOtaManager::wirelessKeyCheck_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dongleNeed");
    QTest::addColumn<bool>("micNeed");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("pendingDongle");
    QTest::addColumn<QString>("offered");
    const QString check = QStringLiteral("/api/kevrakey/firmware/checkUpdate");
    QTest::newRow("both") << 2 << true << true << QStringList{check, check}
                          << QStringList{"mic 1 固件升级", "dongle 0 "} << true << "TX and RX";
    QTest::newRow("receiver only") << 2 << true << false << QStringList{check, check}
                                   << QStringList{"dongle 1 固件升级", "mic 0 "} << false << "RX";
    QTest::newRow("transmitter only") << 0 << false << true << QStringList{check, check}
                                      << QStringList{"mic 1 固件升级", "dongle 0 "} << false << "TX";
    QTest::newRow("none") << 2 << false << false << QStringList{check, check} << QStringList{"mic 0 ", "dongle 0 "}
                          << false << "";
    QTest::newRow("bluetooth asks the transmitter only") << 3 << true << true << QStringList{check}
                                                         << QStringList{"mic 1 固件升级", "dongle 0 "} << false << "TX";
}

void tst_KevraOtaManager::wirelessKeyCheck()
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
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
        const bool receiver = target.contains("pid=NQ705_USB");
        return answer(receiver ? dongleNeed : micNeed, f.url(receiver ? "/fw/rx.bin" : "/fw/tx.bin"), "3.0",
                      receiver ? kRxImage : kTxImage);
    });
    f.manager.setCurrentFlashId(kKey);
    DialogDriver driver(f.manager);
    driver.onOffer = [](FirmwareUpdateDialog *dialog) { dialog->close(); };
    QSignalSpy availability(&f.manager, &KevraOtaManager::kevraUpdateAvailabilityChanged);
    QSignalSpy finished(&f.manager, &KevraOtaManager::otaFinished);
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(availability.count(), 2, 15000);
    const bool bluetooth = mode == 3;
    QCOMPARE(availability.at(1), (QList<QVariant>{kKey, true, micNeed, !bluetooth, bluetooth ? false : dongleNeed}));
    QCOMPARE(f.server.paths(), paths);
    if (!bluetooth)
        QCOMPARE(f.server.requests().filter("deviceSn=RX0001&pid=NQ705_USB&ver=2.1&lang=zh-CN").size(), 1);
    QCOMPARE(f.settings.calls.mid(f.settings.calls.indexOf("dongle 0 ") + 1, 2), buttons);
    QCOMPARE(f.manager.isPendingDongle(), pendingDongle);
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

void tst_KevraOtaManager::checkWithoutSerialStillCompletes()
{
    Fixture f;
    f.port.devices[1].dongleSn.clear();
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate",
                     [&](const QString &) { return answer(false, QString(), QString(), QByteArray()); });
    f.manager.setCurrentFlashId(kKey);
    QSignalSpy availability(&f.manager, &KevraOtaManager::kevraUpdateAvailabilityChanged);
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(availability.count(), 2, 15000);
    QCOMPARE(availability.at(1), (QList<QVariant>{kKey, true, false, true, false}));
    QCOMPARE(f.server.requests().size(), 1);
}

void tst_KevraOtaManager::chainUpgradeOrder()
{
    Fixture f;
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
        const bool receiver = target.contains("pid=NQ705_USB");
        return answer(true, f.url(receiver ? "/fw/rx.bin" : "/fw/tx.bin"), receiver ? "RX2" : "TX2",
                      receiver ? kRxImage : kTxImage);
    });
    f.server.route("/fw/tx.bin", kTxImage);
    f.server.route("/fw/rx.bin", kRxImage);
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
    QCOMPARE(f.port.calls, (QStringList{"startDeviceUpgrade dev-K " + FakeDialPort::describe(kTxImage),
                                        "startDongleUpgrade dev-K " + FakeDialPort::describe(kRxImage),
                                        "setDeviceReboot dev-K 500", "setDongleReboot dev-K 500"}));
    QVERIFY(f.downloadsEmpty());
    QVERIFY(!f.manager.isPendingDongle());
    QVERIFY(f.settings.calls.contains("window 0") && f.settings.calls.last() == "window 1");
}

void tst_KevraOtaManager::chainReceiverDownloadFails()
{
    Fixture f;
    f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
        const bool receiver = target.contains("pid=NQ705_USB");
        return answer(true, f.url(receiver ? "/fw/rx.bin" : "/fw/tx.bin"), "2", receiver ? kRxImage : kTxImage);
    });
    f.server.route("/fw/tx.bin", kTxImage);
    f.server.route("/fw/rx.bin", QByteArray(kRxImage).replace(0, 2, "XX"));
    f.manager.setCurrentFlashId(kKey);
    DialogDriver driver(f.manager);
    QSignalSpy finished(&f.manager, &KevraOtaManager::otaFinished);
    f.manager.checkFirmwareAvailability();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(driver.resultMessage, QStringLiteral("RX固件下载失败"));
    QVERIFY(f.port.calls.isEmpty());
    // The transmitter's verified file does not outlive the run either.
    QVERIFY(f.downloadsEmpty());
}

void tst_KevraOtaManager::receiverUpgradeWithoutDongleReboot()
{
    Fixture f;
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
    QCOMPARE(f.port.calls, QStringList{"startDongleUpgrade dev-K " + FakeDialPort::describe(kRxImage)});
}

void tst_KevraOtaManager::otherAccessoryFollowsItsReports()
{
    Fixture f;
    f.manager.setCurrentFlashId(kKey);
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
    f.manager.performOtherDeviceFirmwareUpdate(QStringLiteral("KevraRing"));
    QCOMPARE(driver.deviceName, QStringLiteral("KevraRing"));
    QCOMPARE(driver.stage, int(FirmwareUpdateDialog::Success));
    // The early reboot report proved nothing; the one after the success did.
    QCOMPARE(f.port.calls, QStringList{"setDeviceReboot dev-K 500"});
    QCOMPARE(f.settings.calls.last(), QStringLiteral("tab 1"));
    QVERIFY(f.settings.calls.contains(QStringLiteral("show")));
}

void tst_KevraOtaManager::onlyOwnConnectionsAreRemoved()
{
    Fixture f;
    int foreignProgress = 0;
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
    f.manager.performTurnletOta();
    QCOMPARE(driver.offers, 2);
    f.handler.onRawMessageReceived(kTurnlet, R"({"type":"deviceUpgradeProgress","progress":5})");
    QCOMPARE(foreignProgress, 2);
}

void tst_KevraOtaManager::disconnections_data()
{
    QTest::addColumn<QString>("flashId");
    QTest::addColumn<bool>("turnlet");
    QTest::addColumn<QString>("text");
    QTest::newRow("another accessory") << "OTHER" << true << "";
    QTest::newRow("the dial itself") << kTurnlet << true << "未检测到设备连接,请确认设备已正确连接电脑后再试。";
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
        f.server.routeBy("/api/kevrakey/firmware/checkUpdate", [&](const QString &target) {
            return answer(!target.contains("pid=NQ705_USB"), f.url("/fw/tx.bin"), "TX2", kTxImage);
        });
        f.manager.setCurrentFlashId(kKey);
    }
    DialogDriver driver(f.manager);
    driver.closeResult = false;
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
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.kevraota.info=true"));
    const LogCapture log;
    f.manager.checkTurnletFirmwareAvailability();
    f.manager.checkTurnletFirmwareAvailability();
    QTRY_VERIFY_WITH_TIMEOUT(!log.lines().filter(QStringLiteral("Stale result discarded")).isEmpty() && settled.count() >= 1,
                             15000);
    QCOMPARE(settled.count(), 1);
    QVERIFY(!f.manager.isTurnletCheckPending());
}

void tst_KevraOtaManager::silentServiceTimesOut()
{
    Fixture f;
    f.server.silence("/api/kevrakey/firmware/checkUpdate");
    f.manager.setCurrentFlashId(kKey);
    QSignalSpy availability(&f.manager, &KevraOtaManager::kevraUpdateAvailabilityChanged);
    QElapsedTimer clock;
    clock.start();
    f.manager.checkFirmwareAvailability();
    // Both parts give up after the check time-out and the run still completes.
    QTRY_COMPARE_WITH_TIMEOUT(availability.count(), 2, 30000);
    QVERIFY(clock.elapsed() >= KevraOtaManager::kCheckTimeoutMs - 500);
    QCOMPARE(availability.at(1), (QList<QVariant>{kKey, true, false, true, false}));
    QCOMPARE(f.server.requests().size(), 2);
}

void tst_KevraOtaManager::checkAnswerIsBounded_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("just under the cap") << HttpDoor::kMaxServiceAnswerBytes << true;
    QTest::newRow("past the cap") << HttpDoor::kMaxServiceAnswerBytes + 1 << false;
}

// A check's answer is read whole: past the bound the web services' answers have, it is ended and
// counts as no offer.
void tst_KevraOtaManager::checkAnswerIsBounded()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    Fixture f;
    const QByteArray offer = answer(true, f.url("/fw/t.bin"), "2.0", kImage);
    // The offer with a padding member that brings it to the row's size.
    const QByteArray head = offer.left(offer.size() - 1) + ",\"pad\":\"";
    const QByteArray padded = head + QByteArray(size - head.size() - 2, 'x') + "\"}";
    QCOMPARE(padded.size(), size);
    QVERIFY(QJsonDocument::fromJson(padded).isObject());
    const LogCapture log;
    f.checkTurnlet(padded);
    QCOMPARE(f.manager.turnletResult().needUpdate, accepted);
    QCOMPARE(log.lines().filter(QStringLiteral("[Turnlet OTA] Check error: answer too large")).size(), accepted ? 0 : 1);
}

void tst_KevraOtaManager::checkSendsNoUserPart_data()
{
    QTest::addColumn<QString>("userPart");
    QTest::newRow("a user and password") << QStringLiteral("bob:hunter2@");
    // The HTTP client would send even an empty one as an Authorization header.
    QTest::newRow("an empty user part") << QStringLiteral("@");
}

// A service base with a user part is refused by the address rule: the check asks nothing, ends as
// no offer, and its lines show no user part.
void tst_KevraOtaManager::checkSendsNoUserPart()
{
    QFETCH(QString, userPart);
    Fixture f;
    f.server.route(QStringLiteral("/api/dial/firmware/checkUpdate"), answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    const QUrl base(f.url(QStringLiteral("/api")).replace(QStringLiteral("://"), QStringLiteral("://") + userPart));
    QVERIFY(base.isValid());
    f.manager.setServiceBase(base);
    const LogCapture log;
    f.manager.setCurrentFlashId(kTurnlet);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    f.manager.checkTurnletFirmwareAvailability();
    QVERIFY(settled.wait(15000));
    QVERIFY(!f.manager.turnletResult().needUpdate);
    QCOMPARE(f.server.requests(), QStringList());
    const QStringList lines = log.lines();
    QVERIFY2(!lines.filter(QStringLiteral("[Turnlet OTA] Checking:")).isEmpty(), qPrintable(lines.join('\n')));
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QStringLiteral("@127.0.0.1")) && !line.contains(QStringLiteral("hunter2")), qPrintable(line));
}

void tst_KevraOtaManager::checkLinesMaskSecrets_data()
{
    QTest::addColumn<QString>("query");  // after the service base
    QTest::addColumn<QString>("line");   // the start of the line that holds the secret
    QTest::newRow("the check's address") << QStringLiteral("?access_token=s3cr3t-77&x=1")
                                         << QStringLiteral("[Kevra OTA] Checking:");
    QTest::newRow("the answer's data") << QString() << QStringLiteral("[Kevra OTA] data result:");
}

// The wireless key's check tells its address and what the service answered, its secrets masked.
void tst_KevraOtaManager::checkLinesMaskSecrets()
{
    QFETCH(QString, query);
    QFETCH(QString, line);
    Fixture f;
    const QJsonObject data{{"needUpdate", true}, {"version", "3.0"}, {"token", "s3cr3t-77"}};
    f.server.route(QStringLiteral("/api/kevrakey/firmware/checkUpdate"),
                   QJsonDocument(QJsonObject{{"succ", true}, {"data", data}}).toJson(QJsonDocument::Compact));
    f.manager.setServiceBase(QUrl(f.url(QStringLiteral("/api")) + query));
    const LogCapture log("tavelo.kevraota");
    bool answered = false;
    f.manager.requestKevraKeyOtaCheck(kKey, QStringLiteral("NQ705_Device"),
                                      [&answered](bool, const QJsonObject &) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    QCOMPARE(f.server.requests().size(), 1);
    const QStringList lines = log.lines();
    QVERIFY2(!lines.filter(line).isEmpty(), qPrintable(lines.join('\n')));
    for (const QString &text : lines)
        QVERIFY2(!text.contains(QStringLiteral("s3cr3t")), qPrintable(text));
}

void tst_KevraOtaManager::checkAsksNoRedirectTheRuleRefuses_data()
{
    RedirectingService::addRows();
}

// The update service's address passes the address rule, yet answers with a redirect: the check
// follows it only where the rule allows. A refused hop is never asked and counts as no offer.
void tst_KevraOtaManager::checkAsksNoRedirectTheRuleRefuses()
{
    QFETCH(bool, allowed);
    Fixture f;
    RedirectingService service(allowed, answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.manager.setServiceBase(service.origin());
    if (!allowed) {
        const QString hop = QStringLiteral("Redirect of %1/dial/firmware/checkUpdate to %2 refused: ")
                                .arg(service.origin().toString(), service.target().toString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(hop)));
    }
    f.manager.setCurrentFlashId(kTurnlet);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    f.manager.checkTurnletFirmwareAvailability();
    QVERIFY(settled.wait(15000));
    QCOMPARE(f.manager.turnletResult().needUpdate, allowed);
    QCOMPARE(service.redirects(), 1);
    QCOMPARE(service.targetConnections(), allowed ? 1 : 0);
}

void tst_KevraOtaManager::checkFollowsRedirectsOnItsOrigin_data()
{
    QTest::addColumn<QString>("hop");  // where the check's address redirects to
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("askedOnce");
    QTest::newRow("three redirects") << "/hops/2/offer" << true << "[Turnlet OTA] Check result: UPDATE"
                                     << QStringList{"/svc/dial/firmware/checkUpdate", "/hops/2/offer", "/hops/1/offer",
                                                    "/hops/0/offer"};
    QTest::newRow("a redirect loop") << "/loop/a" << false << "[Turnlet OTA] Check error: Redirect loop"
                                     << QStringList{"/svc/dial/firmware/checkUpdate", "/loop/a", "/loop/b"};
}

// The update service answers the check with a redirect on its own origin: the check is followed
// through the chain to its answer, each hop asked once, and is settled by that answer, not by the
// end of a hop. A loop is a failed check.
void tst_KevraOtaManager::checkFollowsRedirectsOnItsOrigin()
{
    QFETCH(QString, hop);
    QFETCH(bool, offered);
    QFETCH(QString, logged);
    QFETCH(QStringList, askedOnce);
    Fixture f;
    ChainService service;
    service.setAnswer(QStringLiteral("/svc/dial/firmware/checkUpdate"),
                      "HTTP/1.1 302 Found\r\nLocation: " + hop.toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    service.setAnswer(QStringLiteral("/offer"), ChainService::ok(answer(true, f.url("/fw/t.bin"), "2.0", kImage)));
    f.manager.setServiceBase(service.url(QStringLiteral("/svc")));
    f.manager.setCurrentFlashId(kTurnlet);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    const LogCapture log;
    f.manager.checkTurnletFirmwareAvailability();
    QVERIFY(settled.wait(15000));
    QCOMPARE(f.manager.turnletResult().needUpdate, offered);
    QVERIFY2(!log.lines().filter(logged).isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));
    for (const QString &path : askedOnce)
        QVERIFY2(service.requests(path) == 1, qPrintable(QStringLiteral("%1 asked %2 times").arg(path).arg(service.requests(path))));
}

void tst_KevraOtaManager::noSdkDeviceFailsAtOnce()
{
    Fixture f;
    f.checkTurnlet(answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.server.route("/fw/t.bin", kImage);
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
    other.flashId = QStringLiteral("T2");
    other.deviceId = QStringLiteral("dev-T2");
    f.port.devices.append(other);
    f.manager.setCurrentFlashId(QStringLiteral("T2"));
    DialogDriver driver(f.manager);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    QSignalSpy active(&f.manager, &KevraOtaManager::turnletOtaActiveChanged);
    f.manager.performTurnletOta();
    QCOMPARE(driver.offers, 0);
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
    manager.startUpgradeTimeout(nullptr);
    QVERIFY(manager.isStallTimerRunning());
    manager.restartUpgradeTimeout(10);
    QCOMPARE(manager.lastProgress(), 10);
    manager.restartUpgradeTimeout(-3);
    QCOMPARE(manager.lastProgress(), -3);
    manager.stopUpgradeTimeout();
    QVERIFY(!manager.isStallTimerRunning());
    manager.stopUpgradeTimeout();
}

void tst_KevraOtaManager::tips()
{
    QCOMPARE(KevraOtaManager::turnletTips(true).split('\n').size(), 3);
    QVERIFY(KevraOtaManager::turnletTips(true).split('\n').at(2).startsWith("3. 在升级过程中，请不要插拔 USB"));
    QVERIFY(KevraOtaManager::turnletTips(false).split('\n').at(2).startsWith("3. 升级前请确认设备电量高于30%"));
}

QTEST_MAIN(tst_KevraOtaManager)
#include "tst_kevraotamanager.moc"
