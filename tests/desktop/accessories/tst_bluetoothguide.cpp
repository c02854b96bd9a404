#include "bluetoothguidedlg.h"
#include "bluetoothoffnotice.h"
#include "devicecontroller.h"
#include "wifichecker.h"

#include <screenfit.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Mode = std::optional<QBluetoothLocalDevice::HostMode>;
Q_DECLARE_METATYPE(Mode)

class tst_BluetoothGuide : public QObject
{
    Q_OBJECT
private slots:
    void status_data();
    void status();
    void settingsProgram();
    void oneNoticeAtATime();
    void guideDialog();
    void wifiMacChain_data();
    void wifiMacChain();
    void wifiLinuxChain_data();
    void wifiLinuxChain();
    void wifiCheckerReportsEveryCheck();
    void wifiCommandOutput();
};

void tst_BluetoothGuide::status_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("status");
    QTest::newRow("no adapter") << Mode() << 1;
    QTest::newRow("off") << Mode(QBluetoothLocalDevice::HostPoweredOff) << 2;
    QTest::newRow("connectable") << Mode(QBluetoothLocalDevice::HostConnectable) << 3;
    QTest::newRow("discoverable") << Mode(QBluetoothLocalDevice::HostDiscoverable) << 3;
    QTest::newRow("limited inquiry") << Mode(QBluetoothLocalDevice::HostDiscoverableLimitedInquiry) << 3;
}

void tst_BluetoothGuide::status()
{
    QFETCH(Mode, mode);
    QFETCH(int, status);
    DeviceController controller;
    controller.setHostProbe([mode] { return mode; });
    QCOMPARE(controller.checkBluetoothStatus(), status);
}

void tst_BluetoothGuide::settingsProgram()
{
    QTemporaryDir bin;
    const QByteArray savedPath = qgetenv("PATH");
    DeviceController controller;
    QStringList started;
    controller.setLauncher([&started](const QString &program, const QStringList &arguments) {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    });
    qputenv("PATH", bin.path().toLocal8Bit());
    QTest::ignoreMessage(QtInfoMsg, "No Bluetooth settings program (blueman-manager) on PATH");
    QVERIFY(!controller.openBluetoothSettingWindow());
    QVERIFY(started.isEmpty());

    QFile tool(bin.filePath(QStringLiteral("blueman-manager")));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(controller.openBluetoothSettingWindow());
    qputenv("PATH", savedPath);
    QCOMPARE(started, QStringList{bin.filePath(QStringLiteral("blueman-manager")) + QLatin1Char(' ')});
}

void tst_BluetoothGuide::oneNoticeAtATime()
{
    QWidget host;
    host.resize(800, 600);
    host.show();
    DeviceController controller(&host);
    // Without the window's notice nothing can be shown, and the controller keeps no notice.
    QTest::ignoreMessage(QtWarningMsg, "No Bluetooth-off notice shown: no notice has been handed to the controller");
    controller.showMessageDlg(false);
    QVERIFY(!controller.notice());
    controller.setNoticeShower([](QWidget* parent, bool modal) { return showBluetoothOffNotice(parent, modal); });
    controller.showMessageDlg(false);
    QPointer<QWidget> first = controller.notice();
    QVERIFY(first && first->isVisible());
    controller.showMessageDlg(false);
    QTRY_VERIFY(first.isNull());
    QVERIFY(controller.notice() && controller.notice()->isVisible());
    QCOMPARE(host.findChildren<QDialog *>(QStringLiteral("bluetoothOffNotice")).size(), 1);
}

void tst_BluetoothGuide::guideDialog()
{
    BluetoothGuideDlg guide;
    QCOMPARE(guide.objectName(), QStringLiteral("BluetoothGuideDlg"));
    QCOMPARE(guide.windowTitle(), QStringLiteral("Tavelo Studio"));
    // Its whole 1280 x 800 where the screen's free area holds it (this test's screen is smaller).
    const auto* keeper = guide.findChild<ScreenFit::MinimumKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(keeper);
    QCOMPARE(keeper->wanted(), QSize(1280, 800));
    const QSize room = guide.screen()->availableGeometry().size();
    QVERIFY(guide.width() <= room.width() && guide.height() <= room.height());
    guide.show();
    QVERIFY(!guide.findChild<QWidget *>(QStringLiteral("widget_4"))->isVisible());
    QVERIFY(guide.findChild<QLabel *>(QStringLiteral("label_5"))->text().startsWith(QStringLiteral("1.打开系统设置")));
    QCOMPARE(guide.button()->text(), QStringLiteral("添加蓝牙设备 >"));
    QSignalSpy clicked(&guide, &BluetoothGuideDlg::signalBlueToothClicked);
    guide.button()->click();
    QCOMPARE(clicked.count(), 1);
    // The guide covers the window: its own Back leads out of it.
    QVERIFY(guide.backButton() && guide.backButton()->isVisible());
    QVERIFY(guide.rect().contains(guide.backButton()->geometry()));
    QSignalSpy rejected(&guide, &QDialog::rejected);
    guide.backButton()->click();
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!guide.isVisible());
}

// The macOS chain as a table: answers per command (by a word of it), the flags, and the
// commands that ran (by the same words).
using Answers = QHash<QByteArray, QByteArray>;
Q_DECLARE_METATYPE(Answers)

namespace {
const QByteArray kProfiler = "system_profiler";
const QByteArray kList = "ifconfig -l";
const QByteArray kInfo = "-getinfo";
const QByteArray kPower = "-getairportpower";
const QByteArray kEn0 = "ifconfig en0";
const QByteArray kUp = "ifconfig -u";
const QList<QByteArray> kWords{kProfiler, kList, kInfo, kPower, kEn0, kUp};

WifiChecker::CommandRunner recorder(const Answers& answers, QList<QByteArray>* ran)
{
    return [answers, ran](const QByteArray& command) {
        for (const QByteArray& word : kWords) {
            if (command.contains(word)) {
                ran->append(word);
                return answers.value(word);
            }
        }
        ran->append(command);
        return QByteArray();
    };
}
}  // namespace

void tst_BluetoothGuide::wifiMacChain_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("hasWifi");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<QByteArray>>("ran");
    QTest::newRow("AirPort alone is hardware; DHCP means on")
        << Answers{{kProfiler, "AirPort Extreme"}, {kInfo, "DHCP Configuration\nIP address"}} << true << true
        << QList<QByteArray>{kProfiler, kInfo};
    QTest::newRow("an interface list with en counts")
        << Answers{{kList, "lo0 en0"}, {kPower, "Wi-Fi Power (en0): On"}} << true << true
        << QList<QByteArray>{kProfiler, kList, kInfo, kPower};
    QTest::newRow("no hardware ends the check") << Answers{{kList, "lo0 gif0"}} << false << false
                                                << QList<QByteArray>{kProfiler, kList};
    QTest::newRow("power OFF in any case") << Answers{{kProfiler, "Wi-Fi:"}, {kPower, "Wi-Fi Power (en0): OFF"}}
                                           << true << false << QList<QByteArray>{kProfiler, kInfo, kPower};
    QTest::newRow("empty power output: en0 active")
        << Answers{{kProfiler, "Wi-Fi:"}, {kEn0, "flags\n\tstatus: active"}} << true << true
        << QList<QByteArray>{kProfiler, kInfo, kPower, kEn0};
    QTest::newRow("inactive is not active, no other interface")
        << Answers{{kProfiler, "Wi-Fi:"}, {kEn0, "status: inactive"}} << true << false
        << QList<QByteArray>{kProfiler, kInfo, kPower, kEn0, kUp};
    QTest::newRow("another active interface") << Answers{{kProfiler, "Wi-Fi:"}, {kUp, "\tstatus: active"}} << true
                                              << true << QList<QByteArray>{kProfiler, kInfo, kPower, kEn0, kUp};
}

void tst_BluetoothGuide::wifiMacChain()
{
    QFETCH(Answers, answers);
    QFETCH(bool, hasWifi);
    QFETCH(bool, enabled);
    QFETCH(QList<QByteArray>, ran);
    QList<QByteArray> commands;
    const WifiChecker::Status status = WifiChecker::checkMacOs(recorder(answers, &commands));
    QCOMPARE(status.hasWifi, hasWifi);
    QCOMPARE(status.enabled, enabled);
    QCOMPARE(commands, ran);
}

void tst_BluetoothGuide::wifiLinuxChain_data()
{
    QTest::addColumn<QStringList>("wirelessInterfaces");
    QTest::addColumn<QByteArray>("radio");
    QTest::addColumn<bool>("hasWifi");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no wireless interface") << QStringList() << QByteArray("enabled") << false << false;
    QTest::newRow("radio on") << QStringList{"wlan0"} << QByteArray("enabled") << true << true;
    QTest::newRow("radio off") << QStringList{"wlan0"} << QByteArray("disabled") << true << false;
    QTest::newRow("no nmcli") << QStringList{"wlp2s0"} << QByteArray() << true << false;
}

void tst_BluetoothGuide::wifiLinuxChain()
{
    QFETCH(QStringList, wirelessInterfaces);
    QFETCH(QByteArray, radio);
    QFETCH(bool, hasWifi);
    QFETCH(bool, enabled);
    QTemporaryDir net;
    QVERIFY(QDir(net.path()).mkpath(QStringLiteral("eth0")));
    for (const QString& name : wirelessInterfaces)
        QVERIFY(QDir(net.path()).mkpath(name + QStringLiteral("/wireless")));
    const auto run = [radio](const QByteArray& command) {
        return command.startsWith("nmcli radio wifi") ? radio : QByteArray();
    };
    const WifiChecker::Status status = WifiChecker::checkLinux(run, net.path());
    QCOMPARE(status.hasWifi, hasWifi);
    QCOMPARE(status.enabled, enabled);
}

void tst_BluetoothGuide::wifiCheckerReportsEveryCheck()
{
    WifiChecker::Status next{true, true};
    WifiChecker checker([&next] { return next; }, nullptr);
    QVERIFY(checker.hasWifi() && checker.isWifiEnabled());
    QCOMPARE(checker.getWifiStatusString(), QStringLiteral("Wi-Fi 已启用"));
    QSignalSpy changed(&checker, &WifiChecker::wifiStatusChanged);
    checker.refreshStatus();
    QCOMPARE(changed.size(), 1);  // also when nothing changed
    next = {true, false};
    checker.refreshStatus();
    QCOMPARE(checker.getWifiStatusString(), QStringLiteral("Wi-Fi 已禁用"));
    next = {false, true};  // power means nothing without hardware
    checker.refreshStatus();
    QCOMPARE(changed.size(), 3);
    QVERIFY(!checker.isWifiEnabled());
    QCOMPARE(checker.getWifiStatusString(), QStringLiteral("无 Wi-Fi 硬件"));

    // The controller holds one checker, whose first check has run.
    DeviceController controller;
    QVERIFY(controller.m_wifiChecker);
    QCOMPARE(controller.m_wifiChecker->parent(), &controller);
}

void tst_BluetoothGuide::wifiCommandOutput()
{
    // The whole output, past the reading buffer, with one trailing line feed removed.
    const QByteArray longLine(300, 'x');
    QCOMPARE(WifiChecker::executeCommand("printf '" + longLine + "\\n\\n'"), longLine + "\n");
    QCOMPARE(WifiChecker::executeCommand("printf 'a\\nb'"), QByteArray("a\nb"));
    QCOMPARE(WifiChecker::executeCommand("true"), QByteArray());
}

QTEST_MAIN(tst_BluetoothGuide)
#include "tst_bluetoothguide.moc"
