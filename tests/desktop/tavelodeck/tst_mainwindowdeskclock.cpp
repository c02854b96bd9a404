#include "deskclockwindowfixture.h"

// The desk clock joining the device list, its module and the LAN watcher beside the window.
class tst_MainWindowDeskClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareDeskClockCase(m_home, m_context); }
    void init() { forgetEveryDevice(); }

    void modelComesFromTheSerial_data();
    void modelComesFromTheSerial();
    void clockJoinsTheDeviceListOnce();
    void newClockBecomesCurrentOnlyBesideAnotherDevice();
    void rowFollowsTheClocksOnlineState();
    void switchingKeepsEachRowsName();
    void moduleFollowsTheAnnouncementAndPanelsStartHidden();
    void wifiSearchGoesThroughTheManager();
    void deviceChangesReachTheModule();
    void lanDiscoveryRunsWithTheWindow();
    void lanWatcherThatCannotStartIsTold();

private:
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
};

void tst_MainWindowDeskClock::modelComesFromTheSerial_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("model");
    QTest::newRow("clock code") << kClock << "WM415";
    QTest::newRow("code at index 5, 17 characters") << "01AAAQZ31000000C1"
                                                    << "Q310";
    QTest::newRow("unknown code") << "01AAAZZ99000000C1"
                                  << "WM415";
    QTest::newRow("16 characters") << "01AAAQZ31000000C"
                                   << "WM415";
}

void tst_MainWindowDeskClock::modelComesFromTheSerial()
{
    QFETCH(QString, serial);
    QFETCH(QString, model);
    QCOMPARE(DeskClockLink::deskClockModelOfSerial(serial), model);
}

void tst_MainWindowDeskClock::clockJoinsTheDeviceListOnce()
{
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    QSignalSpy imports(&window.deviceList(), &WindowDeviceList::defaultProfileImportRequested);
    manager.addClock(kClock, QString(), 8080);  // the watcher knows no name for it

    emit manager.deviceTikoraConnected(QStringLiteral("AA:BB"), kClock);
    emit manager.deviceTikoraConnected(QStringLiteral("AA:BB"), kClock);
    const QList<DeviceInfo> listed = DeviceManager::instance().deviceInfosList();
    QCOMPARE(std::count_if(listed.cbegin(), listed.cend(), [](const DeviceInfo &d) { return d.uuid == kClock; }), 1);
    QCOMPARE(DeviceManager::instance().deviceType(kClock), QStringLiteral("WM415"));
    QVERIFY(window.deviceList().deviceAction(kClock));
    // Without a name from the watcher it is listed under its model's name.
    QCOMPARE(window.deviceList().deviceAction(kClock)->data().value<DeviceInfo>().name, QStringLiteral("WM415"));
    QCOMPARE(imports.size(), 1);

    // The device list is searched without regard to case.
    QVERIFY(window.isExistsCheckDeviceList(kClock.toLower()));
    emit manager.deviceTikoraConnected(QStringLiteral("AA:BB"), kClock.toLower());
    QCOMPARE(DeviceManager::instance().deviceInfosList().size(), listed.size());
}

void tst_MainWindowDeskClock::newClockBecomesCurrentOnlyBesideAnotherDevice()
{
    TaveloDeck window;
    FakeClockManager manager;
    FakeDialog dialog;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    window.accessoryParams().setDeviceSettingsDialog(&dialog);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080);
    manager.addClock(kClock2, QStringLiteral("Desk"), 8081);

    // The only row: not selected.
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    QVERIFY(window.currentDeviceSerial() != kClock);

    // A second row: the new clock is selected and the settings dialog shows it.
    emit manager.deviceTikoraConnected(QStringLiteral("AA:02"), kClock2);
    QCOMPARE(window.currentDeviceSerial(), kClock2);
    QCOMPARE(window.currentDeviceType(), QStringLiteral("WM415"));
    QCOMPARE(dialog.calls, (QStringList{QStringLiteral("serial=") + kClock2, QStringLiteral("type=WM415")}));

    // A row whose serial differs only in case is not selected.
    window.deskClockLink().switchTikoraToCurrentDevice(kClock.toLower());
    QCOMPARE(window.currentDeviceSerial(), kClock2);
    window.deskClockLink().switchTikoraToCurrentDevice(kClock);
    QCOMPARE(window.currentDeviceSerial(), kClock);
}

void tst_MainWindowDeskClock::rowFollowsTheClocksOnlineState()
{
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080, false);
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    CustomWidgetAction *row = window.deviceList().deviceAction(kClock);
    QVERIFY(row);
    const auto inOnlineSection = [&window, row] {
        const QList<QAction *> entries = window.deviceList().deviceRows()->menu()->actions();
        const auto separator = std::find_if(entries.cbegin(), entries.cend(), [](QAction *a) { return a->isSeparator(); });
        return entries.indexOf(row) < int(separator - entries.cbegin());
    };
    QVERIFY(!window.deviceList().isDeviceOnline(kClock));
    QVERIFY(!inOnlineSection());

    manager.clocks[kClock].online = true;
    emit manager.deviceTikoraUpdateState(QStringLiteral("AA:01"), kClock);
    QVERIFY(window.deviceList().isDeviceOnline(kClock));
    QVERIFY(inOnlineSection());
    QCOMPARE(row->connectionType(), ::ConnectionWifi);

    manager.clocks[kClock].online = false;
    emit manager.deviceTikoraUpdateState(QStringLiteral("AA:01"), kClock);
    QVERIFY(!inOnlineSection());
    QCOMPARE(row->connectionType(), ::ConnectionNone);

    // Without a device manager no clock is online.
    TaveloDeck bare;
    QVERIFY(!bare.deskClockLink().checkTikoraDeviceOnlineStatus(kClock));
}

void tst_MainWindowDeskClock::switchingKeepsEachRowsName()
{
    // A deck and a clock in the device menu; the user opens the clock, then the deck again.
    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080);
    const QString deck = QStringLiteral("01AAAQZ31000000C9");
    DeviceManager &devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Studio Deck"), QStringLiteral("Q310"), deck, QString());
    QVERIFY(devices.AddDeviceToProfile(deck, QStringLiteral("Q310")));
    devices.addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"), QStringLiteral("WM415"), kClock,
                                 QStringLiteral("AA:01"));
    window.deviceList().AddDevice(devices.deviceInfo(deck));
    window.deviceList().AddDevice(devices.deviceInfo(kClock));
    QVERIFY(window.deviceList().deviceAction(deck) && window.deviceList().deviceAction(kClock));
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(deck));
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Studio Deck"));

    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(kClock));
    QCOMPARE(window.currentDeviceSerial(), kClock);
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Kitchen"));
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(deck));
    QCOMPARE(window.currentDeviceSerial(), deck);
    // Each row keeps its own name, and the header reads the deck's.
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Studio Deck"));
    QCOMPARE(window.deviceList().deviceAction(deck)->text(), QStringLiteral("Studio Deck"));
    QCOMPARE(window.deviceList().deviceAction(deck)->data().value<DeviceInfo>().name, QStringLiteral("Studio Deck"));
    QCOMPARE(window.deviceList().deviceAction(kClock)->text(), QStringLiteral("Kitchen"));
    QCOMPARE(window.deviceList().deviceAction(kClock)->data().value<DeviceInfo>().name, QStringLiteral("Kitchen"));
}

void tst_MainWindowDeskClock::moduleFollowsTheAnnouncementAndPanelsStartHidden()
{
    TaveloDeck window;
    FakeClockManager manager;
    FakeClockModule module;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    window.deskClockLink().addTikoraUI(&module);
    QVERIFY(window.deskClockLink().tikoraConfigPanel()->isAncestorOf(&module.panel));
    QVERIFY(window.deskClockLink().tikoraTree()->isAncestorOf(&module.tree));
    QVERIFY(window.deskClockLink().tikoraConfigPanel()->isHidden());
    QVERIFY(window.deskClockLink().tikoraTree()->isHidden());

    // Offline: the model is recorded, nothing is loaded; registration happens all the same.
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080, false);
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    QCOMPARE(module.calls, QStringList{QStringLiteral("model %1 WM415").arg(kClock)});
    QVERIFY(window.isExistsCheckDeviceList(kClock));

    manager.clocks[kClock].online = true;
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    QCOMPARE(module.calls.last(), QStringLiteral("load %1 127.0.0.1:8080").arg(kClock));
}

void tst_MainWindowDeskClock::wifiSearchGoesThroughTheManager()
{
    // The window's own onboarding manager takes the request: whatever this computer lacks, a
    // guide or the search window of that manager opens over the window.
    TaveloDeck bare;
    QVERIFY(bare.deskClockWatch().onboarding());
    int guides = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &bare, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++guides;
            dialog->reject();
        }
    });
    closer.start(20);
    emit bare.sigGetTikoraDeviceList();
    QTRY_VERIFY(guides > 0 || bare.deskClockWatch().onboarding()->scanGuideDialog());
    closer.stop();
    if (bare.deskClockWatch().onboarding()->scanGuideDialog())
        bare.deskClockWatch().onboarding()->scanGuideDialog()->close();

    TaveloDeck window;
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    emit window.sigGetTikoraDeviceList();
    QCOMPARE(manager.guides, 1);
}

void tst_MainWindowDeskClock::deviceChangesReachTheModule()
{
    TaveloDeck window;
    FakeClockManager manager;
    FakeClockModule module;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    window.deskClockLink().addTikoraUI(&module);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080, true);
    manager.addClock(kClock2, QStringLiteral("Desk"), 8081, false);
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"),
                                                   QStringLiteral("WM415"), kClock, QStringLiteral("AA:01"));
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Desk"),
                                                   QStringLiteral("WM415"), kClock2, QStringLiteral("AA:02"));
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("Kitchen"),
                                                                     QStringLiteral("WM415"), kClock,
                                                                     QStringLiteral("WM415"), QString()});
    // The current clock, online: registered, shown, checked once and loaded from its LAN address.
    QCOMPARE(module.calls, QStringList({QStringLiteral("device %1 1").arg(kClock),
                                        QStringLiteral("button %1 0").arg(kClock),
                                        QStringLiteral("connected %1 1").arg(kClock),
                                        QStringLiteral("model %1 WM415").arg(kClock),
                                        QStringLiteral("check %1").arg(kClock),
                                        QStringLiteral("load %1 127.0.0.1:8080").arg(kClock)}));
    QVERIFY(window.deskClockLink().tikoraConfigPanel()->isVisibleTo(&window));
    QVERIFY(window.deskClockLink().tikoraTree()->isVisibleTo(&window));
    // The device button tells the clock's state, not the one of the device shown before it.
    QCOMPARE(window.form().device_tool->text(), QStringLiteral("已连接"));

    // Another clock, offline and not current: registered only; the button keeps the current one's.
    module.calls.clear();
    window.deviceList().OnDeviceChanged(QStringLiteral("Desk"), kClock2);
    QCOMPARE(window.form().device_tool->text(), QStringLiteral("已连接"));
    QCOMPARE(module.calls, QStringList({QStringLiteral("device %1 0").arg(kClock2),
                                        QStringLiteral("connected %1 0").arg(kClock2),
                                        QStringLiteral("model %1 WM415").arg(kClock2)}));

    // The current device without a type ends the check.
    module.calls.clear();
    DeviceManager::instance().addDeviceIfNotExists(QString(), QStringLiteral("Nothing"), QString(),
                                                   QStringLiteral("NO-TYPE"), QString());
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("Nothing"), QString(),
                                                                     QStringLiteral("NO-TYPE"), QString(), QString()});
    QCOMPARE(module.calls, QStringList({QStringLiteral("check ")}));
}

void tst_MainWindowDeskClock::lanDiscoveryRunsWithTheWindow()
{
    TaveloDeck window;
    QVERIFY(window.deskClockWatch().watcher());
    QTRY_VERIFY_WITH_TIMEOUT(window.deskClockWatch().watcher()->isWatching(), 20000);
    TikoraDeviceManagerPort *lan = window.deskClockLink().deviceTikoraManager();
    QVERIFY(lan);

    // A clock announces itself on the clocks' port; the window learns it without onboarding.
    QUdpSocket clock;
    QVERIFY(clock.bind(QHostAddress(QStringLiteral("127.0.0.12")), 0));
    QVERIFY(QTest::qWaitFor([&] {
        clock.writeDatagram("Kitchen:AA-BB-CC-00-00-09:" + kClock.toUtf8(), QHostAddress(QStringLiteral("127.255.255.255")),
                            55555);
        return lan->isDeviceOnlineBySn(kClock);
    }, 20000));
    QCOMPARE(lan->nameDeviceTikoraBySn(kClock), QStringLiteral("Kitchen"));
    QCOMPARE(lan->getDeviceInfoBySn(kClock).ip, QHostAddress(QStringLiteral("127.0.0.12")));

    // An onboarding manager, once set, takes over the window's questions.
    FakeClockManager manager;
    window.deskClockLink().setupDeviceTikoraManager(&manager);
    QCOMPARE(window.deskClockLink().deviceTikoraManager(), &manager);
}

void tst_MainWindowDeskClock::lanWatcherThatCannotStartIsTold()
{
    // The clocks' broadcast port is taken by another program, and this machine has no network
    // on which to ask for clocks by multicast: the watcher cannot start, and the user is told
    // once, in the window. Its mDNS queries, which the other tests keep on loopback, go to the
    // network as the program's own default.
    // (The address is read when a window starts; an earlier window of this process set it.)
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    QSettings(loopbackservices::settingsFile(configHome), QSettings::IniFormat).remove(QStringLiteral("Tikora/mdnsAddress"));
    const DeviceWatcherWorker::MdnsEndpoint kept = DeviceWatcherWorker::mdnsEndpoint();
    DeviceWatcherWorker::setMdnsEndpoint({});
    const auto restore = qScopeGuard([configHome, kept] {
        loopbackservices::pointAtLoopback(configHome);
        DeviceWatcherWorker::setMdnsEndpoint(kept);
    });
    QUdpSocket taken;
    // The watcher of the test before may still be letting the port go.
    QVERIFY(QTest::qWaitFor([&taken] { return taken.bind(QHostAddress::AnyIPv4, 55555, QAbstractSocket::DontShareAddress); },
                            10000));
    TaveloDeck window;
    QStringList toasts;
    window.plugins().setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    QVERIFY(window.deskClockWatch().watcher());
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, 20000);
    QVERIFY2(toasts.first().contains(QStringLiteral("55555")), qPrintable(toasts.first()));
    // Started again, it fails again: the user has heard of it already.
    QStringList events;
    connect(window.deskClockWatch().watcher(), &DeviceWatcherManager::errorOccurred, this, [&events] { events << "error"; });
    connect(window.deskClockWatch().watcher(), &DeviceWatcherManager::watchingStatusChanged, this,
            [&events](bool watching) { events << (watching ? "watching" : "not watching"); });
    window.deskClockWatch().watcher()->stopWatching();
    window.deskClockWatch().watcher()->startWatching(0, 5);
    QTRY_VERIFY_WITH_TIMEOUT(events.indexOf("not watching", int(events.indexOf("error"))) > 0, 20000);
    QCOMPARE(toasts.size(), 1);
}

QTEST_MAIN(tst_MainWindowDeskClock)
#include "tst_mainwindowdeskclock.moc"
