#include "bluetoothguidedlg.h"
#include "bluetoothoffnotice.h"
#include "devicecontroller.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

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
    controller.setNoticeShower(&showBluetoothOffNotice);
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
    QCOMPARE(guide.size(), QSize(1280, 800));
    guide.show();
    QVERIFY(!guide.findChild<QWidget *>(QStringLiteral("widget_4"))->isVisible());
    QVERIFY(guide.findChild<QLabel *>(QStringLiteral("label_5"))->text().startsWith(QStringLiteral("1.打开系统设置")));
    QCOMPARE(guide.button()->text(), QStringLiteral("添加蓝牙设备 >"));
    QSignalSpy clicked(&guide, &BluetoothGuideDlg::signalBlueToothClicked);
    guide.button()->click();
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(tst_BluetoothGuide)
#include "tst_bluetoothguide.moc"
