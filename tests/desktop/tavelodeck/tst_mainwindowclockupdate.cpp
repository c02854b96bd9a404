/*
 * Drives the window's clock update against a fake HTTP clock and reads the outcome from the toast,
 * the clock's received requests and the open flag of the update view. Most cases register a clock
 * with a FakeClockManager, hand a check result to clockFirmware() and look at what followed. Where
 * a request is sent, that call comes back only after the toast has closed, so a polling timer must
 * be armed beforehand to watch or close the toast from inside the run. The offer case instead
 * enters through the clock module and answers a confirmation first.
 */
#include "deskclockwindowfixture.h"

// The desk clock's firmware update over the LAN: the offer, the request to the clock, one run at a
// time, and how a run ends.
class tst_MainWindowClockUpdate : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, so the home and the context are shared by all the cases; the devices are what
    // init() clears between them, before each data row too.
    void initTestCase() { prepareDeskClockCase(m_home, m_context); }
    void init() { forgetEveryDevice(); }

    void automaticOfferIsAskedThenHandedOn();
    void nothingToInstallIsANotice_data();
    void nothingToInstallIsANotice();
    void updateIsRequestedFromTheClock_data();
    void updateIsRequestedFromTheClock();
    void oneRunAtATime();
    void unknownClockEndsTheRun();
    void transportErrorEndsTheRun();
    void aRefusalStopsTheProgress_data();
    void aRefusalStopsTheProgress();

private:
    QTemporaryDir m_home;
    // Declared after m_home, so it is destroyed first, while the temporary folder still exists.
    std::unique_ptr<AppContext> m_context;
};

// Sends three offers through the module: two that must be dropped, then one that must lead to one
// question and one request. The device is registered and made current first, because an offer
// counts only for the current clock.
void tst_MainWindowClockUpdate::automaticOfferIsAskedThenHandedOn()
{
    FakeClockApi api;
    QVERIFY(api.listen());
    api.reply = R"({"code":200,"message":"ok"})";
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    // The module as the start-up makes it.
    window.deskClockLink().initTikoraModule();
    QObject *tikora = window.deskClockLink().tikoraModule();
    QVERIFY(tikora);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port(), true);
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"),
                                                   QStringLiteral("WM415"), kClock, QStringLiteral("AA:01"));
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("Kitchen"),
                                                                     QStringLiteral("WM415"), kClock,
                                                                     QStringLiteral("WM415"), QString()});
    // The module loads the online clock; its requests are not the update's.
    QTRY_VERIFY(api.paths.contains(QStringLiteral("/getBase")));
    // Counts this one path, since the module's own requests, such as /getBase, land in the same
    // list.
    const auto updates = [&api] { return api.paths.count(QStringLiteral("/update")); };

    // Invokes the module's method by name, so a renamed method or changed argument type shows up
    // here as a failed QVERIFY at run time, not as a build error. That QVERIFY leaves only the
    // lambda, not the test.
    const auto offer = [tikora](const QString &serial, bool whole) {
        UpdateResult result;
        result.needUpdate = true;
        result.mcu.version = QStringLiteral("1.2.0");
        result.mcu.downloadUrl = QStringLiteral("http://cdn.invalid/fw.bin");
        // The missing checksum is the single difference between a whole and a broken offer.
        result.mcu.md5 = whole ? QStringLiteral("0123456789abcdef0123456789abcdef") : QString();
        result.mcu.size = 1024;
        QVERIFY(QMetaObject::invokeMethod(tikora, "automaticFirmwareUpdateAvailable", Q_ARG(QString, serial),
                                          Q_ARG(UpdateResult, result)));
    };
    QStringList asked;
    QTimer answering;
    // The question blocks in its own event loop, so it has to be answered from a timer. Recording
    // the object name before accepting lets the end of the test prove which dialog asked, and how
    // often.
    connect(&answering, &QTimer::timeout, &window, [&asked] {
        if (auto *dialog = qobject_cast<ConfirmDialogImpl *>(QApplication::activeModalWidget())) {
            asked << dialog->objectName();
            dialog->accept();
        }
    });
    answering.start(20);
    // An image without its checksum, or another clock than the current one: dropped unasked.
    offer(kClock, false);
    // Complete this time, so only the serial can be the reason it is dropped.
    offer(kClock2, true);
    QVERIFY(asked.isEmpty());
    QCOMPARE(updates(), 0);

    // A whole offer for the current clock is asked first, then runs the clock's update.
    QTimer driving;
    // The toast is held open until the request has reached the clock; accepting it earlier could
    // end the run with nothing counted.
    whileToastRuns(window, driving, [&updates](DialogToast *toast) {
        if (updates() == 0)
            return false;
        toast->accept();  // not waiting out the closing delay
        return true;
    });
    offer(kClock, true);
    QTRY_VERIFY(!window.clockFirmware().isTikoraUpdateViewOpen());
    driving.stop();
    answering.stop();
    QCOMPARE(asked, QStringList{QStringLiteral("deskClockFirmwareOffer")});
    QCOMPARE(updates(), 1);
    // Paths and bodies are filled in step, so the index of one finds the other. The count of 1
    // checked above guarantees that indexOf() does not give -1.
    const QJsonObject body = api.bodies.at(api.paths.indexOf(QStringLiteral("/update")));
    QCOMPARE(body.value(QStringLiteral("mcu")).toObject().value(QStringLiteral("size")).toInt(), 1024);
}

void tst_MainWindowClockUpdate::nothingToInstallIsANotice_data()
{
    QTest::addColumn<bool>("needUpdate");
    QTest::addColumn<bool>("mcuHasUrl");
    QTest::addColumn<QString>("notice");
    QTest::newRow("latest") << false << true << QStringLiteral("已是最新版本，不需要更新");
    QTest::newRow("entry without address") << true << false << QStringLiteral("暂无可用升级包，当前已是最新版本");
}

// Two ways to have nothing to install: the check says no update is needed, or it says one is but
// the entry has no download address. The row's notice tells which of the two was taken, and
// neither may open a toast or reach the clock.
void tst_MainWindowClockUpdate::nothingToInstallIsANotice()
{
    QFETCH(bool, needUpdate);
    QFETCH(bool, mcuHasUrl);
    QFETCH(QString, notice);
    FakeClockApi api;
    QVERIFY(api.listen());
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port());
    UpdateCheckResult result;
    result.needUpdate = needUpdate;
    result.mcu = entry(QStringLiteral("1.2.0"), mcuHasUrl ? QStringLiteral("http://cdn.invalid/m.bin") : QString());
    QStringList notices;
    QTimer answering;
    // Armed before the result is handed in, because the notice waits for an answer inside that
    // call.
    answerNotices(answering, notices);
    window.clockFirmware().onTikoraUpdateCheckResult(kClock, result);
    QCOMPARE(notices, QStringList{notice});
    QVERIFY(!window.clockFirmware().isTikoraUpdateViewOpen());
    QVERIFY(!window.findChild<DialogToast *>());
    // Gives a request sent late the time to arrive, so the empty list below means something.
    QTest::qWait(50);
    QVERIFY(api.paths.isEmpty());
}

void tst_MainWindowClockUpdate::updateIsRequestedFromTheClock_data()
{
    QTest::addColumn<bool>("withApp");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");  // of the window; empty: the source words
    // The run is given 30 seconds for the mcu alone and 60 when an app image comes with it.
    QTest::newRow("mcu only, started") << false << QByteArray(R"({"code":200,"message":"OTA update started"})") << 30
                                       << QStringLiteral("升级已开始，设备将自动更新并重启，请耐心等待") << QString();
    // No message in this reply: the code 200 alone makes it a success.
    QTest::newRow("both, started") << true << QByteArray(R"({"code":200})") << 60
                                   << QStringLiteral("升级已开始，设备将自动更新并重启，请耐心等待") << QString();
    // A refusal is told with the clock's code, and its message after it when it sent one.
    QTest::newRow("refused, with the code and the message")
        << false << QByteArray(R"({"code":500,"message":"电量不足 <30%"})") << 30
        << QStringLiteral("升级启动失败: 时钟拒绝了请求(代码 500):电量不足 <30%") << QString();
    // Without a message the text ends at the code, with no colon left hanging.
    QTest::newRow("refused by a code alone, English")
        << false << QByteArray(R"({"code":4001})") << 30
        << QStringLiteral("Failed to start the update: The clock refused the request (code 4001)") << QStringLiteral("en");
    QTest::newRow("refused by a code alone, German")
        << false << QByteArray(R"({"code":4001})") << 30
        << QStringLiteral("Update konnte nicht gestartet werden: Die Uhr hat die Anfrage abgelehnt (Code 4001)")
        << QStringLiteral("de");
    QTest::newRow("refused with a message, German")
        << false << QByteArray(R"({"code":4001,"message":"battery low"})") << 30
        << QStringLiteral("Update konnte nicht gestartet werden: Die Uhr hat die Anfrage abgelehnt (Code 4001): battery low")
        << QStringLiteral("de");
}

void tst_MainWindowClockUpdate::updateIsRequestedFromTheClock()
{
    QFETCH(bool, withApp);
    QFETCH(QByteArray, reply);
    QFETCH(int, duration);
    QFETCH(QString, text);
    QFETCH(QString, language);
    FakeClockApi api;
    QVERIFY(api.listen());
    api.reply = reply;
    TaveloDeck window;
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
        QCoreApplication::installTranslator(&translator);
    }
    // Runs on an early return from a failed check as well, and before the translator is destroyed.
    // For rows without a language nothing was installed, and the removal does nothing.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port());
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    if (withApp)
        result.app = entry(QStringLiteral("2.0.0"), QStringLiteral("http://cdn.invalid/a.bin"));

    int shownDuration = 0;
    QString shown;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        // Read before the text is compared, so the duration is known even if the expected words
        // never appear. In that case shown stays empty and the comparison after the run fails.
        shownDuration = toast->duration();
        if (toast->description() != text)
            return false;
        shown = toast->description();
        toast->accept();  // not waiting out the closing delay
        return true;
    });
    window.clockFirmware().onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    QCOMPARE(shown, text);
    QCOMPARE(shownDuration, duration);
    // The clock module is not started here, so /update must be the whole traffic and not just one
    // path in it.
    QCOMPARE(api.paths, QStringList{QStringLiteral("/update")});
    const QJsonObject body = api.bodies.first();
    QCOMPARE(body.value(QStringLiteral("mcu")).toObject().value(QStringLiteral("downloadUrl")).toString(),
             QStringLiteral("http://cdn.invalid/fw.bin"));
    QCOMPARE(body.value(QStringLiteral("mcu")).toObject().value(QStringLiteral("size")).toInt(), 1024);
    // An app that was not offered must be absent from the body, not sent as an empty entry.
    QCOMPARE(body.contains(QStringLiteral("app")), withApp);
    QVERIFY(!window.clockFirmware().isTikoraUpdateViewOpen());
}

// Hands in the same result again from inside the first run, once its request has reached the
// clock. The result carries an app entry only, which is enough to start a run.
void tst_MainWindowClockUpdate::oneRunAtATime()
{
    FakeClockApi api;
    QVERIFY(api.listen());
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port());
    UpdateCheckResult result;
    result.needUpdate = true;
    result.app = entry(QStringLiteral("2.0.0"));
    int toasts = 0;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        // A non-zero toasts also marks the second result as already sent: it goes from 0 to 1 on
        // the first pass, and later polls stop here.
        if (api.paths.isEmpty() || toasts)
            return false;
        // A second result while the run is open starts nothing.
        window.clockFirmware().onTikoraUpdateCheckResult(kClock, result);
        toasts = window.findChildren<DialogToast *>().size();
        toast->accept();
        return true;
    });
    window.clockFirmware().onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    QCOMPARE(toasts, 1);
    // A second request would arrive after the toast has gone, so it is given time before the
    // count.
    QTest::qWait(50);
    QCOMPARE(api.paths.size(), 1);
}

// The manager knows no clock, so the run ends before any request. Here the call returns with the
// toast still showing, which is why it is looked up afterwards and no driver is needed.
void tst_MainWindowClockUpdate::unknownClockEndsTheRun()
{
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    window.clockFirmware().onTikoraUpdateCheckResult(kClock, result);
    QVERIFY(window.clockFirmware().isTikoraUpdateViewOpen());
    DialogToast *toast = window.findChild<DialogToast *>();
    QVERIFY(toast);
    QCOMPARE(toast->description(), QStringLiteral("获取设备信息失败，本次升级终止"));
    // The toast closes by itself after a delay, hence a limit above the usual 5 seconds of
    // QTRY_VERIFY.
    QTRY_VERIFY_WITH_TIMEOUT(!window.clockFirmware().isTikoraUpdateViewOpen(), 10000);
    QTRY_VERIFY(!window.findChild<DialogToast *>());
}

void tst_MainWindowClockUpdate::transportErrorEndsTheRun()
{
    // A port nobody listens on: the request fails at once.
    quint16 closedPort = 0;
    {
        // Port 0 lets the system pick a free port; leaving the block closes the probe, and the
        // number is left with no listener.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), closedPort);
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    QString shown;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        // Only the prefix is compared, as the error text behind it is not fixed. The size check
        // after the run makes sure that something does follow it.
        if (!toast->description().startsWith(QStringLiteral("网络错误，升级失败: ")))
            return false;
        // The toast is not accepted here, because its closing by itself is what the elapsed time
        // measures.
        shown = toast->description();
        return true;
    });
    QElapsedTimer clock;
    clock.start();
    window.clockFirmware().onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    // The toast closes by itself a few seconds after the error, well before its 30 s run out.
    QVERIFY(shown.size() > QStringLiteral("网络错误，升级失败: ").size());
    QVERIFY(clock.elapsed() < 25000);
    QVERIFY(!window.clockFirmware().isTikoraUpdateViewOpen());
}

void tst_MainWindowClockUpdate::aRefusalStopsTheProgress_data()
{
    QTest::addColumn<bool>("clockUp");
    QTest::addColumn<QString>("told");
    // Both texts are prefixes; the reason that follows differs with the failure.
    QTest::newRow("the clock refuses") << true << QStringLiteral("升级启动失败: ");
    QTest::newRow("the clock cannot be reached") << false << QStringLiteral("网络错误，升级失败: ");
}

// The clock refused the update, or could not be asked: nothing updates, and the toast's bar stays
// where it was for the seconds the toast still shows the failure, rather than climb on as if the
// update ran.
void tst_MainWindowClockUpdate::aRefusalStopsTheProgress()
{
    QFETCH(bool, clockUp);
    QFETCH(QString, told);
    FakeClockApi api;
    QVERIFY(api.listen());
    api.reply = QByteArray(R"({"code":4001,"message":"battery low"})");
    quint16 port = api.port();
    // The fake clock listens in both rows; in this one the manager is simply given a port that
    // nobody serves.
    if (!clockUp) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), port);
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    // -1 stands for "failure not seen yet", since 0 is a valid progress.
    int atRefusal = -1;
    QList<int> after;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        if (!toast->description().startsWith(told))
            return false;
        // The first poll that sees the failure fixes the reference, later ones collect what the
        // bar does next. With 12 at the failure, a last reading of 12 passes and 13 fails.
        if (atRefusal < 0)
            atRefusal = toast->progress();
        else
            after << toast->progress();
        return true;
    });
    // The toast closes by itself, some seconds after the failure.
    window.clockFirmware().onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    QVERIFY2(atRefusal >= 0, "the failure was not shown");
    // Proves the toast outlived the first sighting, and keeps last() from being called on an empty
    // list.
    QVERIFY(!after.isEmpty());
    // The last reading is the one furthest from the failure, where a bar still climbing would have
    // moved most.
    QCOMPARE(after.last(), atRefusal);
    QVERIFY(!window.clockFirmware().isTikoraUpdateViewOpen());
}

QTEST_MAIN(tst_MainWindowClockUpdate)
#include "tst_mainwindowclockupdate.moc"
