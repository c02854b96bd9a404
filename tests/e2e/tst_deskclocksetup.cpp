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
#include "accessibilitybus.h"
#include "bluezstandin.h"
#include "deckappfixture.h"
#include "x11deckwindow.h"
#include "x11input.h"

#include <clocksimulator.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QTest>

#include <algorithm>

#include <unistd.h>

using e2e::AccessibilityBus;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;

namespace {
const QString kClockIp = QStringLiteral("127.0.0.72");
// A serial of 17 characters whose product code (index 5..8) is the desk clock's.
const QString kClock = QStringLiteral("01AAAQZ3500000072");
// The clock's Bluetooth LE address as the plug-in reports it, and its MAC in its announcement.
const QString kBleAddress = QStringLiteral("a4c138000072");
const QByteArray kAnnouncement = "Desk:A4-C1-38-00-00-72:" + kClock.toUtf8();
const QString kClockName = QStringLiteral("Tavelo WM415 Desk");
const QString kSsid = QStringLiteral("HomeNet");
const QString kPassword = QStringLiteral("pa;ss w0rd!");
// The device menu's background.
const QColor kMenu(0x18, 0x19, 0x1B);
// The clock's display preview: its lit cells in the module's accent colour, dimmed while the
// clock is offline; and the ground of its side bar.
const QColor kAccent(0x00, 0xFF, 0xE6);
const QColor kDimmedAccent(0x0C, 0xA5, 0x98);
const QColor kSideBar(0x2B, 0x2D, 0x31);
// The deck's own key-title font, as its style settings store it: a colour of its own.
const QColor kDeckTitle(0xFF, 0x3E, 0xC8);
const QJsonObject kDeckFont{{"Align", "bottom"}, {"Color", 0xFF3EC8}, {"FontName", "Source Han Sans SC"},
                            {"ShowTitle", true}, {"Size", 10}, {"Weight", 80}};

// The networks around, as nmcli lists them: one 2.4 GHz personal network the clock can join and
// one on 5 GHz only, which the form shows as unavailable.
const QByteArray kNmcli = "#!/bin/sh\n"
                          "echo \"$*\" >> \"$(dirname \"$0\")/calls.log\"\n"
                          "case \"$*\" in\n"
                          "'radio wifi') echo enabled ;;\n"
                          "'-t -f DEVICE,TYPE device') printf 'eth0:ethernet\\nwlan0:wifi\\n' ;;\n"
                          "'-t -f SSID,FREQ,SECURITY,SIGNAL device wifi list ifname wlan0 --rescan yes')\n"
                          "  printf 'HomeNet:2437 MHz:WPA2:80\\nOffice5:5180 MHz:WPA2:90\\n' ;;\n"
                          "*) exit 1 ;;\n"
                          "esac\n";

// Mounts the test's network interface folder over /sys/class/net in a user and mount namespace
// of the application's own, then runs the application as the test's user inside it.
const QString kInNamespace = QStringLiteral("net=$1 uid=$2 gid=$3; shift 3\n"
                                            "mount --bind \"$net\" /sys/class/net || exit 125\n"
                                            "exec unshare -U --map-user=\"$uid\" --map-group=\"$gid\" \"$@\"\n");

// The progress page's title.
bool isProgress(const AccessibleNode& n)
{
    return n.role == QLatin1String("heading")
        && (n.name == QLatin1String("The device is connecting to the Wi-Fi router") || n.name == QStringLiteral("设备正在连接Wi-Fi路由器"));
}

QString describe(const QList<AccessibleNode>& nodes)
{
    QStringList lines;
    for (const AccessibleNode& node : nodes) {
        lines << QString(node.depth * 2, QLatin1Char(' ')) + node.role + QStringLiteral(" \"") + node.name
                + QStringLiteral("\" ") + QStringLiteral("%1,%2 %3x%4").arg(node.rect.x()).arg(node.rect.y())
                .arg(node.rect.width()).arg(node.rect.height())
                + (node.description.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(node.description))
                + (node.showing ? QString() : QStringLiteral(" hidden"));
    }
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

class tst_DeskClockSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void searchFindsTheClock();
    void wifiFormHandsTheNetworkToTheClock();
    void clockIsOnlineInTheDeviceList();
    void wifiResetReachesTheClockOnTheLan();
    void deckKeepsItsOwnSettingsBesideTheCurrentClock();
    void clockIsShownAfterASwitchFromTheDeck();
    void clockIsShownFromTheStart();

private:
    // What a function that passed leaves for the next one. A function goes on from there only
    // when it is exactly the state it would make itself; otherwise it makes its own.
    enum class Left { Nothing, ClockFound, WifiHandedOver, DeckBesideClock };
    // The application started on a new installation's data: no device, no Bluetooth record, no
    // request of the clock, the clock silent until it has its Wi-Fi.
    void startFresh();
    // From the window's "Add Wi-Fi Device" to the clock found over Bluetooth and connected.
    void searchAndConnect();
    // Through the clock's network guide and the Wi-Fi form, until the clock took the network.
    void handOverWifi();
    // From the clock's network guide through the Wi-Fi form: the guide's go-on button, the
    // network picked from the scan, the password typed, Confirm.
    void passGuideAndForm();
    // Starts the application with m_app and waits until its window is on the accessibility bus.
    void startAppAndFindWindow();
    // The application and the deck program stopped, and the clock registered alone and current
    // as its set-up leaves it: the set-up's own files when they are so, else written so.
    void placeTheClock();
    // The files say the clock is the one device and the current one.
    bool clockAloneAndCurrent() const;
    // The clock's announcements on the LAN, sent from a thread of their own.
    void setAnnouncing(bool on);
    // The window as it must be with the clock current: its side bar and panel, the deck editor's
    // parts nowhere, the title bar naming the clock at its left with the clock's state. The grab
    // is kept under the name.
    void verifyClockShown(const QString& grab, bool online);
    // Picks the row of the device that is not current in the device menu of two devices; the
    // menu's grab is kept under the name when one is given.
    void pickOtherDevice(const QString& grab = QString());
    // The deck registered beside the clock and its program running.
    void registerDeckIfMissing();
    // Waits until the title bar names the device.
    void waitForTitle(const QString& name);
    QString deviceNameOf(const QString& serial) const;
    QList<AccessibleNode> nodes() const { return m_bus.tree(m_service, 40, true); }
    // The first showing node that matches, once there is one; an invalid node (and the tree in
    // the failure message) when none comes within the time.
    AccessibleNode waitForNode(const std::function<bool(const AccessibleNode&)>& match, int timeoutMs = 30000);
    QStringList record() const;
    // The application's settings file and one device's entry in it.
    QString settingFile() const { return m_fixture.dataRoot() + QStringLiteral("Config/setting_source.json"); }
    QJsonObject settingEntry(const QString& serial) const;
    QStringList nmcliCalls() const;
    QString outputFolder() const { return QStringLiteral(TAVELO_TEST_OUTPUT_DIR); }
    // Bands of white rows in the area (the device menu's add-device buttons), top to bottom.
    static QList<QRect> whiteBands(const QImage& shot, const QRect& area);
    static bool named(const AccessibleNode& node, const QString& english, const QString& source)
    {
        return node.name == english || node.name == source;
    }

    DeckAppFixture m_fixture;
    AccessibilityBus m_bus;
    e2e::BluezStandIn m_bluez;
    ClockSimulator m_clock;
    // The clock announces itself from a thread of its own, as a real clock does whatever the
    // application or this test is doing: on a busy machine one walk of the window's tree over the
    // accessibility bus outlasts the application's offline time-out.
    QThread m_announcer;
    QTimer* m_announce = nullptr;  // lives in m_announcer
    QString m_plugin;  // the simulated plug-in's script and record folder
    QString m_service;
    e2e::AppOptions m_app;
    QString m_lastTree;
    Display* m_display = nullptr;
    Left m_left = Left::Nothing;    // set by a function as it passes
    Left m_before = Left::Nothing;  // what the function before the running one left
};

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

QString tst_DeskClockSetup::deviceNameOf(const QString& serial) const
{
    const QJsonArray devices = QJsonDocument::fromJson(decktap::readText(m_fixture.deviceFile()).toUtf8())
                                   .object()
                                   .value(QStringLiteral("Devices"))
                                   .toArray();
    for (const QJsonValue& device : devices) {
        if (device.toObject().value(QStringLiteral("UUID")).toString() == serial)
            return device.toObject().value(QStringLiteral("Name")).toString();
    }
    return QString();
}

void tst_DeskClockSetup::verifyClockShown(const QString& grab, bool online)
{
    const QStringList entries{QStringLiteral("Social Media"), QStringLiteral("Schedule"), QStringLiteral("DIY"),
                              QStringLiteral("Tools"), QStringLiteral("General"), QStringLiteral("About Device")};
    const QStringList groups{QStringLiteral("App Management"), QStringLiteral("Device Settings")};
    const QString clockName = deviceNameOf(kClock);
    QVERIFY(!clockName.isEmpty());
    QRect window;
    QRect sideBar;
    QStringList wrong;
    const auto laidOut = [&] {
        const QList<AccessibleNode> tree = nodes();
        m_lastTree = describe(tree);
        wrong.clear();
        const auto shown = [&tree](const std::function<bool(const AccessibleNode&)>& match) {
            return e2e::findNodes(tree, [&match](const AccessibleNode& n) { return n.showing && match(n); });
        };
        const QList<AccessibleNode> frames = shown([](const AccessibleNode& n) {
            return n.depth == 0 && n.name == QLatin1String("Tavelo Studio");
        });
        if (frames.isEmpty()) {
            wrong << QStringLiteral("no main window");
            return false;
        }
        window = frames.first().rect;
        // The title bar: the clock's name at its left, the device button with the clock's state,
        // the offline notice exactly while the clock is offline.
        const QList<AccessibleNode> titles = shown([&](const AccessibleNode& n) {
            return n.role == QLatin1String("label") && n.name == clockName && n.rect.top() < window.top() + 60;
        });
        if (titles.isEmpty())
            wrong << QStringLiteral("no title \"%1\"").arg(clockName);
        else if (titles.first().rect.left() > window.left() + 100)
            wrong << QStringLiteral("the title starts %1 px into the window").arg(titles.first().rect.left() - window.left());
        const QList<AccessibleNode> button = shown([](const AccessibleNode& n) { return n.role == QLatin1String("button menu"); });
        const bool stateRight = !button.isEmpty()
            && (online ? named(button.first(), QStringLiteral("Connected"), QStringLiteral("已连接"))
                       : named(button.first(), QStringLiteral("Disconnected"), QStringLiteral("未连接")));
        if (!stateRight)
            wrong << QStringLiteral("device button: %1").arg(button.isEmpty() ? QStringLiteral("none") : button.first().name);
        const bool notice = !shown([](const AccessibleNode& n) {
                                return n.description.compare(QLatin1String("Device offline"), Qt::CaseInsensitive) == 0
                                    || n.description == QStringLiteral("设备离线");
                            }).isEmpty();
        if (notice == online)
            wrong << QStringLiteral("offline notice %1").arg(notice ? QStringLiteral("shown") : QStringLiteral("missing"));
        // The clock's side bar in the right-hand column, every entry of it, and no other tree
        // item: the deck's catalogue is not there.
        const QList<AccessibleNode> trees = shown([&](const AccessibleNode& n) {
            return n.role == QLatin1String("tree") && n.rect.left() > window.center().x();
        });
        sideBar = trees.isEmpty() ? QRect() : trees.first().rect;
        for (const QString& entry : entries) {
            if (shown([&](const AccessibleNode& n) {
                    return n.role == QLatin1String("tree item") && n.name == entry && sideBar.contains(n.rect.center());
                }).isEmpty())
                wrong << QStringLiteral("side bar entry \"%1\" missing").arg(entry);
        }
        // None of the deck editor: its catalogue, key grid, page tabs, editor hint, store button.
        const QList<AccessibleNode> deckParts = shown([&](const AccessibleNode& n) {
            return (n.role == QLatin1String("tree item") && !entries.contains(n.name) && !groups.contains(n.name))
                || n.role == QLatin1String("page tab") || n.name.startsWith(QStringLiteral("Drag a plugin"))
                || n.name.startsWith(QStringLiteral("拖动插件")) || n.name == QLatin1String("Select the button to drop action.")
                || n.description == QLatin1String("App Store") || n.description == QStringLiteral("应用商店");
        });
        for (const AccessibleNode& part : deckParts)
            wrong << QStringLiteral("deck editor part shown: %1 \"%2\" (%3)").arg(part.role, part.name, part.description);
        return wrong.isEmpty();
    };
    const bool laid = DeckAppFixture::waitFor(laidOut, 30000);
    const QImage shot = e2e::grabScreen(outputFolder(), grab);
    QVERIFY2(laid, qPrintable(grab + QStringLiteral(": ") + wrong.join(QStringLiteral("; ")) + QLatin1Char('\n') + m_lastTree));

    // The grab: the clock's name drawn at the left of the title bar and nothing in its middle,
    // where the no-device view centres it.
    const QColor white(0xFF, 0xFF, 0xFF);
    const int panelRight = sideBar.left();
    const QRect titleLeft(window.left(), window.top(), 140, 58);
    const QRect titleMiddle(window.left() + panelRight / 3, window.top(), panelRight / 3, 58);
    QVERIFY2(e2e::findColour(shot, titleLeft, white, 40).count > 150, qPrintable(grab));
    QVERIFY2(e2e::findColour(shot, titleMiddle, white, 80).count < 10, qPrintable(grab));
    // The clock's panel: the display preview's lit cells, bright while the clock is online and
    // dimmed while it is not.
    const QRect preview(window.left(), window.top() + 60, panelRight - window.left(), 320);
    const int bright = e2e::findColour(shot, preview, kAccent, 24).count;
    const int dimmed = e2e::findColour(shot, preview, kDimmedAccent, 24).count;
    QVERIFY2(online ? bright > 5000 && dimmed < bright / 10 : dimmed > 5000 && bright < dimmed / 10,
             qPrintable(QStringLiteral("%1: %2 bright and %3 dimmed lit pixels").arg(grab).arg(bright).arg(dimmed)));
    // The side bar's own ground fills much of its column; the deck's catalogue is drawn in its
    // cards' lighter grey from top to bottom.
    const QRect column(sideBar.left(), sideBar.top(), sideBar.width(), window.bottom() - sideBar.top());
    const int ground = e2e::findColour(shot, column, kSideBar, 2).count;
    QVERIFY2(ground > column.width() * column.height() / 3,
             qPrintable(QStringLiteral("%1: %2 of %3 pixels in the side bar's ground").arg(grab).arg(ground)
                            .arg(column.width() * column.height())));
}

void tst_DeskClockSetup::registerDeckIfMissing()
{
    // The user has seen the window's tour, which the deck's first view would bring.
    const QString tour = m_fixture.dataRoot() + QStringLiteral("ui.txt");
    if (!QFileInfo::exists(tour))
        QVERIFY(DeckAppFixture::writeFile(tour, QByteArray()));
    if (m_fixture.deck().state() == QProcess::NotRunning) {
        e2e::DeckOptions deckOptions;
        deckOptions.platform = QStringLiteral("xcb");
        deckOptions.quiet = true;
        QVERIFY2(m_fixture.startDeck(deckOptions), qPrintable(m_fixture.errorString()));
        // The deck program's window goes under the application's, whose buttons it would cover.
        Window deck = 0;
        QTRY_VERIFY_WITH_TIMEOUT((deck = x11deck::deckWindow(m_display)) != 0, 30000);
        XLowerWindow(m_display, deck);
        XFlush(m_display);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!settingEntry(e2e::kDeckSerial).isEmpty(), 60000);
}

void tst_DeskClockSetup::waitForTitle(const QString& name)
{
    QVERIFY2(waitForNode([&name](const AccessibleNode& n) {
                 return n.showing && n.role == QLatin1String("label") && n.name == name && n.rect.top() < 60;
             }).rect.isValid(),
             qPrintable(QStringLiteral("no title \"%1\"; see the windows above").arg(name)));
}

void tst_DeskClockSetup::pickOtherDevice(const QString& grab)
{
    // The other row is the one of the two white names whose row starts furthest right: the
    // current device's has the check mark before its name.
    e2e::X11Input input(m_display);
    const AccessibleNode deviceButton = waitForNode([](const AccessibleNode& n) { return n.role == QLatin1String("button menu"); });
    QVERIFY2(deviceButton.rect.isValid(), "see the windows above");
    input.click(deviceButton.rect.center());
    QRect menu;
    QVERIFY(DeckAppFixture::waitFor([this, &menu] { return e2e::findPopup(m_display, &menu); }, 10000));
    QImage shot;
    QList<QRect> buttons;
    QTRY_VERIFY_WITH_TIMEOUT((buttons = whiteBands(shot = e2e::grabScreen(outputFolder(), QString()), menu)).size() == 2, 5000);
    if (!grab.isEmpty())
        QVERIFY(shot.save(outputFolder() + QLatin1Char('/') + grab + QStringLiteral(".png")));
    QList<QRect> names;  // rows holding white, each from its first light pixel
    for (int y = menu.top(); y < buttons.first().top() - 4; ++y) {
        int first = -1;
        bool white = false;
        for (int x = menu.left() + 2; x < menu.right() - 2; ++x) {
            const QColor c = shot.pixelColor(x, y);
            white = white || (c.red() > 230 && c.green() > 230 && c.blue() > 230);
            if (first < 0 && qGray(c.rgb()) > 150)
                first = x;
        }
        if (!white)
            continue;
        if (!names.isEmpty() && names.last().bottom() >= y - 3)
            names.last() = names.last().united(QRect(first, y, 1, 1));
        else
            names.append(QRect(first, y, 1, 1));
    }
    QCOMPARE(names.size(), 2);
    const QRect other = names.at(0).left() > names.at(1).left() ? names.at(0) : names.at(1);
    QVERIFY2(qAbs(names.at(0).left() - names.at(1).left()) >= 10, "one row has the check mark before its name");
    input.click(QPoint(other.left() + 20, other.center().y()));
    QTRY_VERIFY_WITH_TIMEOUT(!e2e::findPopup(m_display), 5000);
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
    const AccessibleNode deviceButton = waitForNode([](const AccessibleNode& n) {
        return n.role == QLatin1String("button menu");
    });
    QVERIFY2(deviceButton.rect.isValid(), "see the windows above");
    input.click(deviceButton.rect.center());
    QRect menu;
    QVERIFY(DeckAppFixture::waitFor([this, &menu] { return e2e::findPopup(m_display, &menu); }, 10000));
    QImage shot;
    QList<QRect> buttons;
    QTRY_VERIFY_WITH_TIMEOUT((buttons = whiteBands(shot = e2e::grabScreen(outputFolder(), QString()), menu)).size() == 2, 5000);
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

void tst_DeskClockSetup::deckKeepsItsOwnSettingsBesideTheCurrentClock()
{
    // The application started with the clock alone, as its set-up leaves it.
    placeTheClock();
    if (QTest::currentTestFailed())
        return;
    setAnnouncing(true);
    startAppAndFindWindow();
    if (QTest::currentTestFailed())
        return;
    // A deck is plugged in while the clock is shown: the application registers it; the clock
    // stays the current device.
    e2e::DeckOptions deckOptions;
    deckOptions.platform = QStringLiteral("xcb");
    deckOptions.quiet = true;
    QVERIFY2(m_fixture.startDeck(deckOptions), qPrintable(m_fixture.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(!settingEntry(e2e::kDeckSerial).isEmpty(), 60000);
    const auto currentDevice = [this] {
        return QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object().value("CurrentDeviceType").toString();
    };
    QCOMPARE(currentDevice(), kClock);
    // Both have the title font every device is registered with.
    const QJsonObject clockFont = settingEntry(kClock).value(QStringLiteral("Font")).toObject();
    QCOMPARE(clockFont.value(QStringLiteral("FontName")).toString(), QStringLiteral("Source Han Sans SC"));
    QCOMPARE(settingEntry(e2e::kDeckSerial).value(QStringLiteral("Font")).toObject(), clockFont);

    // The user quits. The deck has a profile of its keys by now, and its settings gave it a title
    // font and a brightness of its own, stored in its entry as the settings store them.
    QVERIFY(m_fixture.stopApp());
    const QString open = QStringLiteral("com.tavelo.tavelodeck.system.open");
    const QStringList keyTitles{QStringLiteral("My work"), QStringLiteral("Ctrl+T"), QStringLiteral("Mail")};
    QJsonObject keys;
    for (qsizetype i = 0; i < keyTitles.size(); ++i)
        keys.insert(QStringLiteral("%1_0").arg(i), DeckAppFixture::keyAction(open, keyTitles.at(i), {{"Path", "/bin/true"}}));
    m_fixture.writeProfile({DeckAppFixture::keypadPage(keys)}, settingEntry(e2e::kDeckSerial).value("CurrentProfile").toString());
    // The deck's first view brings the window's tour, which the user had seen then.
    QVERIFY(DeckAppFixture::writeFile(m_fixture.dataRoot() + QStringLiteral("ui.txt"), QByteArray()));
    QJsonObject settings = QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object();
    QJsonArray entries = settings.value(QStringLiteral("Devices")).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject entry = entries.at(i).toObject();
        if (entry.value(QStringLiteral("CurrentDevice")).toString() == e2e::kDeckSerial) {
            entry.insert(QStringLiteral("Font"), kDeckFont);
            entry.insert(QStringLiteral("Brightness"), 40);
            entries.replace(i, entry);
        }
    }
    settings.insert(QStringLiteral("Devices"), entries);
    QVERIFY(DeckAppFixture::writeFile(settingFile(), QJsonDocument(settings).toJson(QJsonDocument::Compact)));

    // The application starts again with the clock current; the deck's page comes in its own font.
    const int packagesBefore = m_fixture.tap().toDeck(1).size();
    startAppAndFindWindow();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.tap().toDeck(1).size() > packagesBefore, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.deckPage().contains(keyTitles.first()), 30000);
    const auto firstKeyFont = [this] {
        const QJsonObject page = QJsonDocument::fromJson(m_fixture.deckPage().toUtf8()).object();
        return page.value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ViewParam")).toArray().at(0)
            .toObject().value(QStringLiteral("Font")).toObject();
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstKeyFont(), kDeckFont, 30000);
    // Its backlight takes its own brightness, 40 % of 255, not the clock's.
    QTRY_COMPARE_WITH_TIMEOUT(
        decktap::readText(m_fixture.boardPath() + QStringLiteral("/sys/class/backlight/backlight/brightness")).trimmed(),
        QStringLiteral("102"), 20000);

    // The deck's screen draws its titles in that font under the keys' pictures. Its window is
    // raised over the application's for the grab, and lowered again.
    int deckX = 0;
    int deckY = 0;
    const Window deck = x11deck::deckWindow(m_display, &deckX, &deckY);
    QVERIFY2(deck, "the deck program's window is not on the screen");
    XRaiseWindow(m_display, deck);
    XFlush(m_display);
    const auto deckShot = [&] { return e2e::grabScreen(outputFolder(), QString()).copy(deckX, deckY, 1280, 720); };
    QTRY_VERIFY_WITH_TIMEOUT(e2e::findColour(deckShot(), QRect(0, 0, 1280, 720), kDeckTitle, 40).count > 150, 30000);
    QVERIFY(deckShot().save(outputFolder() + QStringLiteral("/deskclocksetup-deck-restarted.png")));
    XLowerWindow(m_display, deck);
    XFlush(m_display);

    // The window shows the clock, its title bar naming it as the device list does.
    const QString clockName = deviceNameOf(kClock);
    QVERIFY(!clockName.isEmpty());
    waitForTitle(clockName);
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-restarted"), true);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(currentDevice(), kClock);
    // The start stored nothing over either entry: the clock keeps its font record.
    QCOMPARE(settingEntry(kClock).value(QStringLiteral("Font")).toObject(), clockFont);
    QCOMPARE(settingEntry(e2e::kDeckSerial).value(QStringLiteral("Font")).toObject(), kDeckFont);

    // The deck picked in the device menu.
    pickOtherDevice(QStringLiteral("deskclocksetup-devicelist-restarted"));
    if (QTest::currentTestFailed())
        return;

    // The deck's key grid in the window draws the titles whole, in the deck's font.
    QList<AccessibleNode> titles;
    QTRY_VERIFY_WITH_TIMEOUT((titles = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
                                  return n.showing && keyTitles.contains(n.name);
                              })).size() >= keyTitles.size(),
                             30000);
    waitForTitle(deviceNameOf(e2e::kDeckSerial));
    if (QTest::currentTestFailed())
        return;
    QImage shot;
    QFont font(kDeckFont.value(QStringLiteral("FontName")).toString());
    font.setPixelSize(kDeckFont.value(QStringLiteral("Size")).toInt());
    font.setBold(true);
    // The horizontal extent and the number of the pixels in the deck's title colour inside a title.
    struct Ink
    {
        int left;
        int right;
        int count;
    };
    const auto inkOf = [](const QImage& image, const QRect& rect) {
        Ink ink{rect.right(), rect.left(), 0};
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - kDeckTitle.red()) <= 40 && qAbs(c.green() - kDeckTitle.green()) <= 40
                    && qAbs(c.blue() - kDeckTitle.blue()) <= 40) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ++ink.count;
                }
            }
        }
        return ink;
    };
    // The grid draws after the accessibility bus has its titles: wait until every title shows ink.
    const auto allInked = [&] {
        const QImage image = e2e::grabScreen(outputFolder(), QString());
        return std::all_of(titles.cbegin(), titles.cend(),
                           [&](const AccessibleNode& title) { return inkOf(image, title.rect).count > 20; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allInked(), 15000);
    shot = e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-deck-window-restarted"));
    for (const AccessibleNode& title : std::as_const(titles)) {
        const Ink ink = inkOf(shot, title.rect);
        QVERIFY2(ink.count > 20,
                 qPrintable(QStringLiteral("%1: %2 pixels in the deck's title colour").arg(title.name).arg(ink.count)));
        // The whole title at the deck's size: neither shortened nor in another size.
        const int expected = QFontMetrics(font).boundingRect(title.name).width();
        QVERIFY2(qAbs(ink.right - ink.left + 1 - expected) <= std::max(4, expected / 5),
                 qPrintable(QStringLiteral("%1: drawn %2 px wide in a %3 px key, %4 px in the deck's font")
                                .arg(title.name).arg(ink.right - ink.left + 1).arg(title.rect.width()).arg(expected)));
    }
    m_left = Left::DeckBesideClock;
}

void tst_DeskClockSetup::clockIsShownAfterASwitchFromTheDeck()
{
    // The deck shown beside the clock, as the function before leaves the window; where it did
    // not run, the clock placed and the deck plugged in beside it.
    if (m_before != Left::DeckBesideClock) {
        placeTheClock();
        if (QTest::currentTestFailed())
            return;
        setAnnouncing(true);
        startAppAndFindWindow();
        if (QTest::currentTestFailed())
            return;
    }
    registerDeckIfMissing();
    if (QTest::currentTestFailed())
        return;
    const QString deckName = deviceNameOf(e2e::kDeckSerial);
    if (QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object().value("CurrentDeviceType").toString()
        != e2e::kDeckSerial) {
        pickOtherDevice();
        if (QTest::currentTestFailed())
            return;
    }
    waitForTitle(deckName);
    if (QTest::currentTestFailed())
        return;

    // A search in the deck's catalogue, which filters the catalogue down to its hotkeys.
    e2e::X11Input input(m_display);
    const auto catalogueShows = [this](const QString& item) {
        return !e2e::findNodes(nodes(), [&item](const AccessibleNode& n) {
                    return n.showing && n.role == QLatin1String("tree item") && n.name == item;
                }).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(catalogueShows(QStringLiteral("Key Logic")), 30000);
    // The field tells its placeholder as its description.
    const AccessibleNode search = waitForNode([](const AccessibleNode& n) {
        return n.showing && n.role == QLatin1String("text")
            && (n.description == QLatin1String("Search") || n.description == QStringLiteral("搜索"));
    });
    QVERIFY2(search.rect.isValid(), "see the windows above");
    input.click(search.rect.center());
    input.type(QStringLiteral("Hotkey"));
    QTRY_VERIFY_WITH_TIMEOUT(!catalogueShows(QStringLiteral("Key Logic")), 10000);
    QVERIFY(catalogueShows(QStringLiteral("Hotkey")));
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-deck-search"));

    // The clock picked: its page starts with its side bar whole.
    pickOtherDevice();
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched"), true);
    if (QTest::currentTestFailed())
        return;
    // Unplugged while shown: the same layout with the clock's offline state.
    setAnnouncing(false);
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched-offline"), false);
    if (QTest::currentTestFailed())
        return;
    // Back on the deck, its catalogue whole again; then to the clock while it is offline.
    pickOtherDevice();
    if (QTest::currentTestFailed())
        return;
    waitForTitle(deckName);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(catalogueShows(QStringLiteral("Key Logic")), 30000);
    pickOtherDevice();
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched-while-offline"), false);
    if (QTest::currentTestFailed())
        return;
    // Plugged in again.
    setAnnouncing(true);
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched-online-again"), true);
}

void tst_DeskClockSetup::clockIsShownFromTheStart()
{
    // The user quit with the clock shown and unplugged it; the application starts again.
    placeTheClock();
    if (QTest::currentTestFailed())
        return;
    setAnnouncing(false);
    QJsonObject settings = QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object();
    settings.insert(QStringLiteral("CurrentDeviceType"), kClock);
    QVERIFY(DeckAppFixture::writeFile(settingFile(), QJsonDocument(settings).toJson(QJsonDocument::Compact)));
    startAppAndFindWindow();
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-start-offline"), false);
    if (QTest::currentTestFailed())
        return;
    // Plugged in, the clock comes online in the window that started without it.
    setAnnouncing(true);
    verifyClockShown(QStringLiteral("deskclocksetup-clock-start-online"), true);
}

QTEST_MAIN(tst_DeskClockSetup)
#include "tst_deskclocksetup.moc"
