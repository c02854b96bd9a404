#pragma once

// The stage of the desk clock set-up tests (see tst_deskclocksetup.cpp): the clock, its
// announcements, the simulated Bluetooth LE plug-in, the Wi-Fi interface and nmcli stand-in, and
// the running application, shared by the set-up itself and by how the window shows the clock.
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

namespace deskclocksetup {
inline const QString kClockIp = QStringLiteral("127.0.0.72");
// A serial of 17 characters whose product code (index 5..8) is the desk clock's.
inline const QString kClock = QStringLiteral("01AAAQZ3500000072");
// The clock's Bluetooth LE address as the plug-in reports it, and its MAC in its announcement.
inline const QString kBleAddress = QStringLiteral("a4c138000072");
inline const QByteArray kAnnouncement = "Desk:A4-C1-38-00-00-72:" + kClock.toUtf8();
inline const QString kClockName = QStringLiteral("Tavelo WM415 Desk");
inline const QString kSsid = QStringLiteral("HomeNet");
inline const QString kPassword = QStringLiteral("pa;ss w0rd!");
// The device menu's background.
inline const QColor kMenu(0x18, 0x19, 0x1B);
// The clock's display preview: its lit cells in the module's accent colour, dimmed while the
// clock is offline; and the ground of its side bar.
inline const QColor kAccent(0x00, 0xFF, 0xE6);
inline const QColor kDimmedAccent(0x0C, 0xA5, 0x98);
inline const QColor kSideBar(0x2B, 0x2D, 0x31);
// The deck's own key-title font, as its style settings store it: a colour of its own.
inline const QColor kDeckTitle(0xFF, 0x3E, 0xC8);
inline const QJsonObject kDeckFont{{"Align", "bottom"}, {"Color", 0xFF3EC8}, {"FontName", "Source Han Sans SC"},
                            {"ShowTitle", true}, {"Size", 10}, {"Weight", 80}};

// The networks around, as nmcli lists them: one 2.4 GHz personal network the clock can join and
// one on 5 GHz only, which the form shows as unavailable.
inline const QByteArray kNmcli = "#!/bin/sh\n"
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
inline const QString kInNamespace = QStringLiteral("net=$1 uid=$2 gid=$3; shift 3\n"
                                            "mount --bind \"$net\" /sys/class/net || exit 125\n"
                                            "exec unshare -U --map-user=\"$uid\" --map-group=\"$gid\" \"$@\"\n");

// The progress page's title.
inline bool isProgress(const AccessibleNode& n)
{
    return n.role == QLatin1String("heading")
        && (n.name == QLatin1String("The device is connecting to the Wi-Fi router") || n.name == QStringLiteral("设备正在连接Wi-Fi路由器"));
}

inline QString describe(const QList<AccessibleNode>& nodes)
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
}  // namespace deskclocksetup

using namespace deskclocksetup;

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
    // Opens the device menu by its button and grabs it once its two add-device buttons are drawn:
    // the menu's place, the grab and those buttons (empty where it did not open: see the log).
    struct DeviceMenu
    {
        QRect menu;
        QImage shot;
        QList<QRect> buttons;
    };
    DeviceMenu openDeviceMenu();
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
