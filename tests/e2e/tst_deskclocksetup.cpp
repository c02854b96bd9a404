// A desk clock's first set-up in the running application, worked by XTest on the test's X server
// and read over AT-SPI: the window's "Add Wi-Fi Device" entry, the search, the clock it found,
// the clock's network guide, the Wi-Fi form and the progress, until the clock is online in the
// window's device list. Then a deck joins beside the clock, and a start with the clock current
// leaves the deck its own settings. In every state the window lays out the clock's panel and side
// bar, never the deck's editor: online and offline, right after the set-up, at a start and after a
// switch from the deck, whose search text does not filter the clock's side bar.
//
// The application runs as a user starts it, on stand-ins for what this machine lacks: a copy of
// its bundle whose Bluetooth LE plug-in is the simulated one (scripted and recorded through a
// folder), a system bus on which this test serves a powered Bluetooth adapter, and a mount
// namespace in which the computer has a Wi-Fi interface ("wlan0" in /sys/class/net) and a
// stand-in nmcli reports the radio on and the networks around. The clock is the LAN clock
// simulator: it announces itself on the LAN once the plug-in has taken its Wi-Fi.
#include "deskclocksetup.h"

AccessibleNode tst_DeskClockSetup::waitForNode(const std::function<bool(const AccessibleNode&)>& match, int timeoutMs)
{
    AccessibleNode found;
    DeckAppFixture::waitFor(
        [&] {
            const QList<AccessibleNode> tree = nodes();
            m_lastTree = describe(tree);
            const QList<AccessibleNode> hits = e2e::findNodes(tree, match);
            if (hits.isEmpty())
                return false;
            found = hits.first();
            return true;
        },
        timeoutMs);
    if (!found.rect.isValid()) {
        qInfo().noquote() << "no such node in the application's windows:\n" << m_lastTree;
        e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-failed"));
    }
    return found;
}

tst_DeskClockSetup::DeviceMenu tst_DeskClockSetup::openDeviceMenu()
{
    DeviceMenu opened;
    const AccessibleNode deviceButton = waitForNode([](const AccessibleNode& n) { return n.role == QLatin1String("button menu"); });
    if (!deviceButton.rect.isValid()) {
        qWarning("no device menu button; see the windows above");
        return opened;
    }
    e2e::X11Input(m_display).click(deviceButton.rect.center());
    if (!DeckAppFixture::waitFor([this, &opened] { return e2e::findPopup(m_display, &opened.menu); }, 10000)) {
        qWarning("the device menu did not open");
        return opened;
    }
    DeckAppFixture::waitFor(
        [this, &opened] {
            opened.buttons = whiteBands(opened.shot = e2e::grabScreen(outputFolder(), QString()), opened.menu);
            return opened.buttons.size() == 2;
        },
        5000);
    return opened;
}

QList<QRect> tst_DeskClockSetup::whiteBands(const QImage& shot, const QRect& area)
{
    // A column a little inside the buttons' left edges is white from top to bottom of each
    // button: their texts are centred.
    const QRect bounded = area.intersected(shot.rect());
    const auto white = [&shot](int x, int y) { return (shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    int column = -1;
    for (int x = bounded.left(); x <= bounded.right() && column < 0; ++x) {
        int count = 0;
        for (int y = bounded.top(); y <= bounded.bottom(); ++y)
            count += white(x, y) ? 1 : 0;
        if (count >= 30)
            column = x + 8;
    }
    QList<QRect> bands;
    if (column < 0)
        return bands;
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        if (!white(column, y))
            continue;
        if (!bands.isEmpty() && bands.last().bottom() == y - 1)
            bands.last().setBottom(y);
        else
            bands.append(QRect(column, y, 1, 1));
    }
    // Each band spans the button's width, as far as its first row reaches.
    QList<QRect> buttons;
    for (QRect band : std::as_const(bands)) {
        if (band.height() < 16)
            continue;
        int end = column;
        while (end < bounded.right() && white(end + 1, band.top() + 2))
            ++end;
        band.setRight(end);
        buttons.append(band);
    }
    return buttons;
}

QJsonObject tst_DeskClockSetup::settingEntry(const QString& serial) const
{
    const QJsonObject settings = QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object();
    for (const QJsonValue& entry : settings.value(QStringLiteral("Devices")).toArray()) {
        if (entry.toObject().value(QStringLiteral("CurrentDevice")).toString() == serial)
            return entry.toObject();
    }
    return {};
}

QStringList tst_DeskClockSetup::record() const
{
    return decktap::readText(m_plugin + QStringLiteral("/record.log")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList tst_DeskClockSetup::nmcliCalls() const
{
    return decktap::readText(m_fixture.path(QStringLiteral("bin/calls.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_DeskClockSetup::initTestCase()
{
    // The computer's Wi-Fi interface is shown to the application in a user and mount namespace of
    // its own; where the system allows none, the run cannot be staged.
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-Urm"), QStringLiteral("true")}) != 0)
        QSKIP("no user and mount namespace here: the application cannot be shown a Wi-Fi interface");
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    QVERIFY(m_fixture.markInstalled());
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);

    // The clock's content API on port 80 of its own address; it announces itself only once it
    // has its Wi-Fi.
    QVERIFY(m_clock.listen(QHostAddress(kClockIp), 80));
    m_clock.serveDeskClockContent(kClock);
    m_announce = new QTimer;
    m_announce->setInterval(500);
    m_announce->moveToThread(&m_announcer);
    connect(m_announce, &QTimer::timeout, m_announce,
            [] { ClockSimulator::broadcastFrom(QHostAddress(kClockIp), kAnnouncement); });
    connect(&m_announcer, &QThread::finished, m_announce, &QObject::deleteLater);
    m_announcer.start();

    // The Bluetooth LE search finds the clock a moment after it starts.
    m_plugin = m_fixture.path(QStringLiteral("zqble"));
    QVERIFY(QDir().mkpath(m_plugin));
    QVERIFY(DeckAppFixture::writeFile(
        m_plugin + QStringLiteral("/scan.json"),
        QJsonDocument(QJsonArray{QJsonObject{{"addr", kBleAddress}, {"name", kClockName}, {"delayMs", 3000}}}).toJson()));

    // The computer's network interfaces: a wired one and a Wi-Fi one; nmcli answers for them.
    const QString net = m_fixture.path(QStringLiteral("sys-class-net"));
    QVERIFY(QDir().mkpath(net + QStringLiteral("/eth0")) && QDir().mkpath(net + QStringLiteral("/wlan0/wireless")));
    const QString bin = m_fixture.path(QStringLiteral("bin"));
    QVERIFY(DeckAppFixture::writeFile(bin + QStringLiteral("/nmcli"), kNmcli));
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/nmcli"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY2(m_bluez.start(m_fixture.path(QStringLiteral("systembus"))), qPrintable(m_bluez.errorString()));
    QVERIFY2(m_bus.start(m_fixture.path(QStringLiteral("dbus"))), qPrintable(m_bus.errorString()));
    const QString program = m_fixture.copyBundle(
        {{QStringLiteral("libTaveloZQBle.so"), QStringLiteral(TAVELO_SIMULATED_ZQBLE_DIR "/libTaveloZQBle.so")}});
    QVERIFY2(!program.isEmpty(), qPrintable(m_fixture.errorString()));

    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.program = program;
    app.launcher = QStringList{QStringLiteral("unshare"), QStringLiteral("-Urm"), QStringLiteral("sh"),
                               QStringLiteral("-c"), kInNamespace, QStringLiteral("sh"), net,
                               QString::number(::getuid()), QString::number(::getgid())};
    app.arguments = QStringList{QStringLiteral("--NOCOUNT"), QStringLiteral("--log")};
    app.environment = m_bus.environment();
    app.environment.insert(m_bluez.environment());
    app.environment.insert(QStringLiteral("TAVELO_SIMULATED_ZQBLE_SCRIPT"), m_plugin);
    app.environment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    app.environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    app.loggingRules = QStringLiteral("*.debug=false\ntavelo.tikora*.debug=true\ntavelo.bluetoothguide*=true\n"
                                      "tavelo.platform.debug=true\ndefault.debug=true");
    m_app = app;
}

void tst_DeskClockSetup::init()
{
    m_before = m_left;
    m_left = Left::Nothing;
}

void tst_DeskClockSetup::startFresh()
{
    setAnnouncing(false);
    QVERIFY(m_fixture.stopApp());
    QVERIFY(m_fixture.stopDeck());
    for (const QString& folder : {m_fixture.dataHome(), m_fixture.configHome()})
        QVERIFY2(QDir(folder).removeRecursively() && QDir().mkpath(folder), qPrintable(folder));
    QVERIFY(m_fixture.markInstalled());
    for (const QString& log : {m_plugin + QStringLiteral("/record.log"), m_fixture.path(QStringLiteral("bin/calls.log"))})
        QVERIFY2(!QFileInfo::exists(log) || QFile::remove(log), qPrintable(log));
    m_clock.clearRequests();
    startAppAndFindWindow();
}

void tst_DeskClockSetup::startAppAndFindWindow()
{
    QVERIFY2(m_fixture.startApp(m_app), qPrintable(m_fixture.errorString()));
    m_service.clear();
    QVERIFY(DeckAppFixture::waitFor(
        [this] {
            m_service = m_bus.serviceOf(m_fixture.app().processId());
            return !m_service.isEmpty() || m_fixture.app().state() == QProcess::NotRunning;
        },
        60000));
    // 125: the namespace could not be made (user namespaces not allowed here).
    QVERIFY2(!m_service.isEmpty(), qPrintable(QStringLiteral("the application ended (exit code %1) before it served its window")
                                                  .arg(m_fixture.app().exitCode())));
}

void tst_DeskClockSetup::setAnnouncing(bool on)
{
    QMetaObject::invokeMethod(m_announce, [timer = m_announce, on] { on ? timer->start() : timer->stop(); },
                              Qt::BlockingQueuedConnection);
}

bool tst_DeskClockSetup::clockAloneAndCurrent() const
{
    const QString devices = decktap::readText(m_fixture.deviceFile());
    const QJsonObject settings = QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object();
    return devices.contains(kClock) && !devices.contains(e2e::kDeckSerial)
        && settings.value(QStringLiteral("CurrentDeviceType")).toString() == kClock
        && !settingEntry(kClock).isEmpty() && settingEntry(e2e::kDeckSerial).isEmpty();
}

void tst_DeskClockSetup::placeTheClock()
{
    QVERIFY(m_fixture.stopDeck());
    QVERIFY(m_fixture.stopApp());
    if (clockAloneAndCurrent())
        return;
    // The files a first start writes, then as the set-up leaves them: the clock's record and its
    // settings entry, which has the title font every device is registered with; the stand-in
    // deck is gone.
    if (m_fixture.deviceFile().isEmpty()) {
        startFresh();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_fixture.stopApp());
    }
    QJsonObject devices = QJsonDocument::fromJson(decktap::readText(m_fixture.deviceFile()).toUtf8()).object();
    devices.insert(QStringLiteral("Devices"), QJsonArray{QJsonObject{{"MacAddress", "A4:C1:38:00:00:72"},
                                                                     {"Model", "WM415"},
                                                                     {"Name", "Desk"},
                                                                     {"Type", "WM415"},
                                                                     {"UUID", kClock}}});
    QVERIFY(DeckAppFixture::writeFile(m_fixture.deviceFile(), QJsonDocument(devices).toJson()));
    QJsonObject settings = QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object();
    settings.insert(QStringLiteral("CurrentDeviceType"), kClock);
    settings.insert(QStringLiteral("Devices"),
                    QJsonArray{QJsonObject{{"CurrentDevice", kClock},
                                           {"CurrentProfile", "Default Profile"},
                                           {"DeviceType", "WM415"},
                                           {"Font", QJsonObject{{"Align", "bottom"}, {"Color", 16777215},
                                                                {"FontName", "Source Han Sans SC"}, {"ShowTitle", true},
                                                                {"Size", 10}, {"Weight", 80}}},
                                           {"HiddenActions", QJsonArray()},
                                           {"hasLoadDefProfile", 0}}});
    QVERIFY(DeckAppFixture::writeFile(settingFile(), QJsonDocument(settings).toJson()));
}

void tst_DeskClockSetup::cleanupTestCase()
{
    m_announcer.quit();
    m_announcer.wait();
    m_fixture.stopAll(false);
    m_bus.stop();
    m_bluez.stop();
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_DeskClockSetup::searchFindsTheClock()
{
    startFresh();
    if (QTest::currentTestFailed())
        return;
    searchAndConnect();
    if (!QTest::currentTestFailed())
        m_left = Left::ClockFound;
}

void tst_DeskClockSetup::searchAndConnect()
{
    e2e::X11Input input(m_display);
    // No device yet: in place of the board and the catalogue the window offers to add one; its
    // Wi-Fi button starts the search.
    const AccessibleNode addWifi = waitForNode([](const AccessibleNode& n) {
        return n.role == QLatin1String("push button")
            && named(n, QStringLiteral("Add Wi-Fi Device"), QStringLiteral("添加WiFi设备"));
    });
    QVERIFY2(addWifi.rect.isValid(), "see the windows above");
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-first-start"));
    input.click(addWifi.rect.center());

    // Bluetooth is on and the Wi-Fi too: the search starts at once, with its guide showing
    // until the clock is found.
    const AccessibleNode searching = waitForNode([](const AccessibleNode& n) {
        return n.role == QLatin1String("heading")
            && named(n, QStringLiteral("Searching for devices...."), QStringLiteral("自动搜寻设备中...."));
    }, 20000);
    QVERIFY2(searching.rect.isValid(), "see the windows above");
    // It took the word of the system's Bluetooth daemon, which had all it asked for.
    qInfo().noquote() << "asked of the Bluetooth daemon:" << m_bluez.calls().join(QStringLiteral(", "));
    QVERIFY(m_bluez.calls().contains(QStringLiteral("org.freedesktop.DBus.ObjectManager.GetManagedObjects /")));
    QVERIFY2(m_bluez.unserved().isEmpty(), qPrintable(m_bluez.unserved().join(QStringLiteral(", "))));
    QVERIFY(nmcliCalls().contains(QStringLiteral("radio wifi")));
    QTRY_VERIFY_WITH_TIMEOUT(record().contains(QStringLiteral("start")), 10000);

    // The clock found is a card in the list, with its own connect button.
    const AccessibleNode card = waitForNode([](const AccessibleNode& n) {
        return n.role == QLatin1String("heading") && n.name == kClockName;
    });
    QVERIFY2(card.rect.isValid(), "see the windows above");
    const AccessibleNode connect = waitForNode([&card](const AccessibleNode& n) {
        return n.role == QLatin1String("push button") && named(n, QStringLiteral("Connect"), QStringLiteral("连接"))
            && n.rect.top() > card.rect.bottom()
            && qAbs(n.rect.center().x() - card.rect.center().x()) < 40;
    });
    QVERIFY2(connect.rect.isValid(), "see the windows above");
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-found"));
    input.click(connect.rect.center());
    QTRY_VERIFY_WITH_TIMEOUT(record().contains(QStringLiteral("connectToDevice ") + kBleAddress), 10000);
}

void tst_DeskClockSetup::passGuideAndForm()
{
    e2e::X11Input input(m_display);
    // Connected, the clock's network guide asks to put it in pairing mode; going on scans the
    // Wi-Fi networks around.
    const AccessibleNode goOn = waitForNode([](const AccessibleNode& n) {
        return n.role == QLatin1String("push button") && named(n, QStringLiteral("The device is in pairing mode, set up the network"),
                     QStringLiteral("已进入配对状态，进行配网"));
    });
    QVERIFY2(goOn.rect.isValid(), "see the windows above");
    input.click(goOn.rect.center());

    // The form: the network picked from the scan's list, the password typed.
    const auto isSelect = [](const AccessibleNode& n) { return n.role == QLatin1String("combo box"); };
    const AccessibleNode select = waitForNode([&isSelect](const AccessibleNode& n) {
        return isSelect(n) && named(n, QStringLiteral("Select a Wi-Fi network"), QStringLiteral("请选择 Wi-Fi"));
    });
    QVERIFY2(select.rect.isValid(), "see the windows above");
    QVERIFY(nmcliCalls().contains(QStringLiteral("-t -f SSID,FREQ,SECURITY,SIGNAL device wifi list ifname wlan0 --rescan yes")));
    input.click(select.rect.center());
    // The list drops down under the box, whose frame lights up while it is open.
    const QRect frame = select.rect.adjusted(-1, -1, 1, 1);
    QTRY_VERIFY_WITH_TIMEOUT(e2e::findColour(e2e::grabScreen(outputFolder(), QString()), frame, QColor(0x00, 0xFF, 0xE6), 8).count
                                 > select.rect.width(),
                             10000);
    const AccessibleNode network = waitForNode([&select](const AccessibleNode& n) {
        return n.role == QLatin1String("list item") && n.name == kSsid && n.rect.top() > select.rect.bottom();
    });
    QVERIFY2(network.rect.isValid(), "see the windows above");
    input.click(network.rect.center());
    QVERIFY2(waitForNode([&isSelect](const AccessibleNode& n) { return isSelect(n) && n.name == kSsid; }, 10000).rect.isValid(),
             "see the windows above");
    // The password field keeps its name to itself; it is the form's one text field.
    const AccessibleNode password = waitForNode([&select](const AccessibleNode& n) {
        return n.role.contains(QLatin1String("text")) && n.rect.top() > select.rect.bottom() && n.rect.width() > 200;
    });
    QVERIFY2(password.rect.isValid(), "see the windows above");
    input.click(password.rect.center());
    // Its box's frame lights up once it has the keyboard.
    const QRect box = password.rect.adjusted(-14, -14, 14, 14);
    QTRY_VERIFY_WITH_TIMEOUT(
        e2e::findColour(e2e::grabScreen(outputFolder(), QString()), box, QColor(0x00, 0xFF, 0xE6), 8).count > box.width(), 10000);
    input.type(kPassword);
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-wifi"));
    const AccessibleNode confirm = waitForNode([&password](const AccessibleNode& n) {
        return n.role == QLatin1String("push button") && named(n, QStringLiteral("Confirm"), QStringLiteral("确认")) && n.rect.top() > password.rect.bottom();
    });
    QVERIFY2(confirm.rect.isValid(), "see the windows above");
    input.click(confirm.rect.center());
}

void tst_DeskClockSetup::wifiFormHandsTheNetworkToTheClock()
{
    // The clock found and connected, as the search leaves it.
    if (m_before != Left::ClockFound) {
        startFresh();
        if (QTest::currentTestFailed())
            return;
        searchAndConnect();
        if (QTest::currentTestFailed())
            return;
    }
    handOverWifi();
    if (!QTest::currentTestFailed())
        m_left = Left::WifiHandedOver;
}

void tst_DeskClockSetup::handOverWifi()
{
    // Connected, the clock's network guide asks to put it in pairing mode; going on scans the
    // Wi-Fi networks around; the form takes the network and the password.
    passGuideAndForm();
    if (QTest::currentTestFailed())
        return;

    // The clock got exactly the network and the password, and took them.
    const QString written = QStringLiteral("sendMessage ") + kBleAddress + QLatin1Char(' ')
        + QString::fromLatin1(("wifi=" + kSsid + QLatin1Char(':') + kPassword).toUtf8().toHex());
    QTRY_VERIFY2_WITH_TIMEOUT(record().contains(written), qPrintable(record().join(QLatin1Char('\n'))), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(record().contains(QStringLiteral("wifiProvisioned ") + kBleAddress), 10000);
    QCOMPARE(record().filter(QStringLiteral("sendMessage ")).size(), 1);

    // The progress shows while the clock joins the network.
    const AccessibleNode progress = waitForNode(isProgress);
    QVERIFY2(progress.rect.isValid(), "see the windows above");
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-progress"));
}

void tst_DeskClockSetup::clockIsOnlineInTheDeviceList()
{
    // The clock has taken the network, as the Wi-Fi form leaves it.
    if (m_before != Left::WifiHandedOver) {
        startFresh();
        if (QTest::currentTestFailed())
            return;
        searchAndConnect();
        if (QTest::currentTestFailed())
            return;
        handOverWifi();
        if (QTest::currentTestFailed())
            return;
    }
    // On its new network the clock announces itself: the set-up ends, the Bluetooth link is let
    // go, and the window loads the clock as its current device.
    setAnnouncing(true);
    QTRY_VERIFY_WITH_TIMEOUT(record().contains(QStringLiteral("removeDevice ") + kBleAddress), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("GET /getBase") >= 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("GET /getDiyImages") >= 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(e2e::findNodes(nodes(), isProgress).isEmpty(), 20000);

    // The clock is stored as a device of this installation.
    QTRY_VERIFY_WITH_TIMEOUT(decktap::readText(m_fixture.deviceFile()).contains(kClock), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!decktap::readText(m_fixture.deviceFile()).contains(QStringLiteral("20GBQ310")), 10000);

    // The clock took the place of the stand-in deck of the first start and is shown. The device
    // menu lists it online, its only row: above the add-device buttons, its name in white and the
    // Wi-Fi sign at its end.
    e2e::X11Input input(m_display);
    const auto [menu, shot, buttons] = openDeviceMenu();
    QCOMPARE(buttons.size(), 2);
    QVERIFY(shot.save(outputFolder() + QStringLiteral("/deskclocksetup-devicelist.png")));
    QVERIFY2(shot.rect().contains(menu), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(menu.x()).arg(menu.y()).arg(menu.width()).arg(menu.height())));
    const QRect rows(menu.left(), menu.top(), menu.width(), buttons.first().top() - menu.top());
    const QColor white(0xFF, 0xFF, 0xFF);
    const e2e::ColourSpot name = e2e::findColour(shot, rows.adjusted(0, 0, -rows.width() / 2, 0), white, 48);
    const e2e::ColourSpot sign = e2e::findColour(shot, rows.adjusted(rows.width() * 3 / 4, 0, 0, 0), white, 48);
    QVERIFY2(name.count > 20, qPrintable(QString::number(name.count)));
    QVERIFY2(sign.count > 10, qPrintable(QString::number(sign.count)));
    QVERIFY2(qAbs(name.centre.y() - sign.centre.y()) < 8, "the name and the Wi-Fi sign are on one row");
    // The menu's own colour surrounds them.
    QVERIFY(e2e::findColour(shot, rows, kMenu, 2).count > rows.width() * rows.height() / 2);
    input.key(XK_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!e2e::findPopup(m_display), 5000);

    // The window lays the clock out as it will at every start: its panel and side bar, its name
    // at the left of the title bar; unplugged, the same with its offline state.
    verifyClockShown(QStringLiteral("deskclocksetup-clock-after-setup"), true);
    if (QTest::currentTestFailed())
        return;
    setAnnouncing(false);
    verifyClockShown(QStringLiteral("deskclocksetup-clock-after-setup-offline"), false);
    setAnnouncing(true);
}

void tst_DeskClockSetup::wifiResetReachesTheClockOnTheLan()
{
    // The clock is registered and online on the LAN, as its set-up leaves it (where no set-up
    // ran before, the function registers it: without it the window offers to add a device and
    // has no clock page); the user starts the application again. The clock's "About Device" page
    // resets its Wi-Fi: the same guide and form, and the network goes to the clock over its LAN
    // address, with no Bluetooth search.
    placeTheClock();
    if (QTest::currentTestFailed())
        return;
    setAnnouncing(true);
    m_clock.clearRequests();
    startAppAndFindWindow();
    if (QTest::currentTestFailed())
        return;
    m_clock.setAnswer("POST /setWifiConfig", 200, R"({"code":200})");
    const int searchesBefore = record().count(QStringLiteral("start"));
    // The writes over Bluetooth so far: the first set-up's one, or none when run on its own.
    const int writesBefore = int(record().filter(QStringLiteral("sendMessage ")).size());
    e2e::X11Input input(m_display);
    const AccessibleNode about = waitForNode([](const AccessibleNode& n) {
        return n.showing && named(n, QStringLiteral("About Device"), QStringLiteral("关于设备"));
    });
    QVERIFY2(about.rect.isValid(), "see the windows above");
    input.click(about.rect.center());
    const auto isGuide = [](const AccessibleNode& n) {
        return n.role == QLatin1String("push button")
            && named(n, QStringLiteral("The device is in pairing mode, set up the network"), QStringLiteral("已进入配对状态，进行配网"));
    };
    // The page's firmware check has no cloud here: its notice may come up over the page and take
    // the click, so it is confirmed and the button pressed again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const AccessibleNode reset = waitForNode([](const AccessibleNode& n) {
            return n.showing && n.role == QLatin1String("push button")
                && named(n, QStringLiteral("Reset Wi-Fi"), QStringLiteral("重置WiFi"));
        });
        QVERIFY2(reset.rect.isValid(), "see the windows above");
        e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-about"));
        input.click(reset.rect.center());
        if (QTest::qWaitFor([&] { return !e2e::findNodes(nodes(), isGuide).isEmpty(); }, 10000))
            break;
        const QList<AccessibleNode> confirm = e2e::findNodes(nodes(), [](const AccessibleNode& n) {
            return n.showing && n.role == QLatin1String("push button") && named(n, QStringLiteral("Confirm"), QStringLiteral("确认"));
        });
        if (!confirm.isEmpty())
            input.click(confirm.first().rect.center());
    }

    passGuideAndForm();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setWifiConfig") >= 1, 20000);
    const QJsonObject body = QJsonDocument::fromJson(m_clock.requests("POST /setWifiConfig").first().body).object();
    QCOMPARE(body, (QJsonObject{{"ssid", kSsid}, {"password", kPassword}}));
    QCOMPARE(m_clock.count("POST /setWifiConfig"), 1);
    // Nothing went over Bluetooth: no search, and no write.
    QCOMPARE(record().count(QStringLiteral("start")), searchesBefore);
    QCOMPARE(int(record().filter(QStringLiteral("sendMessage ")).size()), writesBefore);
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-reset"));

    // The user stops waiting: the progress page's back arrow, at its top left, brings the form
    // back. The clock took the settings, so nothing there blames the password.
    QList<AccessibleNode> tree;
    int at = -1;
    QVERIFY2(QTest::qWaitFor([&] {
        tree = nodes();
        for (int i = 0; i < tree.size() && at < 0; ++i)
            at = tree.at(i).showing && isProgress(tree.at(i)) ? i : -1;
        return at >= 0;
    }, 30000), qPrintable(describe(tree)));
    while (tree.at(at).parent >= 0)
        at = tree.at(at).parent;
    input.click(tree.at(at).rect.topLeft() + QPoint(26, 29));
    const auto isConfirm = [](const AccessibleNode& n) {
        return n.showing && n.role == QLatin1String("push button") && named(n, QStringLiteral("Confirm"), QStringLiteral("确认"));
    };
    const AccessibleNode again = waitForNode(isConfirm);
    QVERIFY2(again.rect.isValid(), "see the windows above");
    const QImage form = e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-reset-back"));
    QVERIFY(!form.isNull());
    const auto blamesPassword = [](const AccessibleNode& n) {
        return n.showing && (n.texts().contains(QStringLiteral("The Wi-Fi information is incorrect"))
                             || n.texts().contains(QStringLiteral("Wi-Fi 信息有误")));
    };
    QVERIFY2(e2e::findNodes(nodes(), blamesPassword).isEmpty(), qPrintable(describe(nodes())));
    // No red error line under the password either (the form draws it in #FA5659).
    QCOMPARE(e2e::findColour(form, QRect(again.rect.left() - 200, again.rect.top() - 80, again.rect.width() + 400, 70),
                             QColor(0xFA, 0x56, 0x59), 8).count, 0);

    // Confirm again: the same network goes to the clock over the LAN a second time.
    input.click(again.rect.center());
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setWifiConfig") >= 2, 20000);
    QCOMPARE(QJsonDocument::fromJson(m_clock.requests("POST /setWifiConfig").at(1).body).object(), body);
    QCOMPARE(record().count(QStringLiteral("start")), searchesBefore);
    QCOMPARE(int(record().filter(QStringLiteral("sendMessage ")).size()), writesBefore);
    QVERIFY2(waitForNode([](const AccessibleNode& n) { return n.showing && isProgress(n); }).rect.isValid(),
             "see the windows above");
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-reset-again"));

    // Back once more, and a third try that the clock answers with HTTP 500: the form comes back
    // saying what failed, and the password box has no red outline, for the password is not what
    // is wrong.
    m_clock.setAnswer("POST /setWifiConfig", 500, R"({"code":500})");
    at = -1;
    QVERIFY2(QTest::qWaitFor([&] {
        tree = nodes();
        for (int i = 0; i < tree.size() && at < 0; ++i)
            at = tree.at(i).showing && isProgress(tree.at(i)) ? i : -1;
        return at >= 0;
    }, 30000), qPrintable(describe(tree)));
    while (tree.at(at).parent >= 0)
        at = tree.at(at).parent;
    input.click(tree.at(at).rect.topLeft() + QPoint(26, 29));
    const AccessibleNode third = waitForNode(isConfirm);
    QVERIFY2(third.rect.isValid(), "see the windows above");
    input.click(third.rect.center());
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setWifiConfig") >= 3, 20000);
    const QString failed = QStringLiteral("The Wi-Fi settings could not be handed to the device: The server answered with "
                                          "an error (HTTP 500)");
    const AccessibleNode told = waitForNode([&failed](const AccessibleNode& n) {
        return n.showing && n.texts().contains(failed);
    });
    QVERIFY2(told.rect.isValid(), "see the windows above");
    const AccessibleNode field = waitForNode([&told](const AccessibleNode& n) {
        return n.showing && n.role.contains(QLatin1String("text")) && n.rect.bottom() < told.rect.top()
            && n.rect.width() > 200;
    });
    QVERIFY2(field.rect.isValid(), "see the windows above");
    const QImage refused = e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-reset-refused"));
    QVERIFY(!refused.isNull());
    QVERIFY(e2e::findNodes(nodes(), blamesPassword).isEmpty());
    // The band above the field holds the box's top edge and nothing of the error line.
    QCOMPARE(e2e::findColour(refused, QRect(field.rect.left() - 14, field.rect.top() - 16, field.rect.width() + 28, 14),
                             QColor(0xFA, 0x56, 0x59), 8).count, 0);
}

QTEST_MAIN(tst_DeskClockSetup)
