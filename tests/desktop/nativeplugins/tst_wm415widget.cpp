#include <clocksimulator.h>
#include <wm415widget.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {
constexpr int kWait = 20000;
}

// The desk-clock connection panel offscreen, against a shared discovery front and loopback clocks.
class tst_Wm415Widget : public QObject
{
    Q_OBJECT

private slots:
    void addressField_data();
    void addressField();
    void verifyConnectsAndEmitsTheParameters();
    void heartbeatSeesTheClockGo();
    void twoPanelsShareOneFront();
    void restoreEmitsNothing();
};

void tst_Wm415Widget::addressField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("verifiable");
    QTest::newRow("partial") << "192.168.1." << "192.168.1." << false;
    QTest::newRow("complete") << "192.168.1.20" << "192.168.1.20" << true;
    QTest::newRow("out of range") << "256.1.1.1" << "256.1.1.1" << false;
    QTest::newRow("letter") << "19a" << "19" << false;
}

void tst_Wm415Widget::addressField()
{
    QFETCH(QString, typed);
    Wm415Widget panel(Brightness, nullptr);
    QTest::keyClicks(panel.addressEdit, typed);
    QTEST(panel.addressEdit->text(), "shown");
    QTEST(panel.verifyButton->isEnabled(), "verifiable");
}

void tst_Wm415Widget::verifyConnectsAndEmitsTheParameters()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.51")), 80));
    clock.setAnswer("GET /getBase", 200, R"({"devSn":"SN51","mac":"AA:BB","ssid":"home"})");
    auto front = QSharedPointer<Wm415Discovery>::create();
    Wm415Widget panel(Brightness, front);
    QSignalSpy params(&panel, &Wm415Widget::paramChanged);
    QSignalSpy states(&panel, &Wm415Widget::stateChanged);
    panel.addressEdit->setText(clock.host());
    QVERIFY(panel.verifyButton->isEnabled());
    panel.verifyButton->click();
    QCOMPARE(panel.state(), Wm415Widget::Verifying);
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), Wm415Widget::Connected, kWait);
    QCOMPARE(params.size(), 1);
    const QJsonObject expected{{"devSn", "SN51"}, {"ip", "127.0.0.51"}, {"port", 80},
                               {"mac", "AA:BB"},  {"name", "WM415 SN51"}, {"value", 0}};
    QCOMPARE(params.first().first().toJsonObject(), expected);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().at(0).value<Wm415PluginType>(), Brightness);
    QCOMPARE(panel.deviceLine->text(), QStringLiteral("WM415 SN51 | 127.0.0.51"));

    // A choice of level goes out at once.
    panel.brightnessCombo->setCurrentIndex(2);
    QCOMPARE(params.last().first().toJsonObject().value("value").toInt(), 2);
    QCOMPARE(states.last().at(1).toInt(), 2);

    // A failed check of another address: back to the search page with the message.
    panel.switchButton->click();
    QCOMPARE(panel.state(), Wm415Widget::Search);
    panel.addressEdit->setText(QStringLiteral("127.0.0.52"));
    panel.verifyButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), Wm415Widget::Search, kWait);
    QVERIFY(!panel.bottomMessage->isHidden());
    QCOMPARE(panel.bottomMessage->text(), QStringLiteral("该IP下没有设备。"));
}

void tst_Wm415Widget::heartbeatSeesTheClockGo()
{
    auto clock = std::make_unique<ClockSimulator>();
    QVERIFY(clock->listen(QHostAddress(QStringLiteral("127.0.0.53")), 80));
    clock->setAnswer("GET /getBase", 200, R"({"devSn":"SN53"})");
    clock->setAnswer("GET /", 404, "not here");
    auto front = QSharedPointer<Wm415Discovery>::create();
    Wm415Widget panel(AppControl, front);
    panel.updateParam(QJsonObject{{"ip", "127.0.0.53"}, {"name", "Desk"}, {"value", 3}});
    QCOMPARE(panel.state(), Wm415Widget::Connected);
    QCOMPARE(panel.actionCombo->currentIndex(), 3);
    // A live clock stays connected: the heartbeat asks what a clock serves.
    QTRY_VERIFY_WITH_TIMEOUT(clock->count("GET /getBase") >= 1, kWait);
    QTest::qWait(100);
    QCOMPARE(panel.deviceLine->text(), QStringLiteral("Desk | 127.0.0.53"));
    QCOMPARE(panel.statusDot->property("offline").toBool(), false);

    clock.reset();  // the clock goes away
    QTRY_COMPARE_WITH_TIMEOUT(panel.deviceLine->text(), QStringLiteral("Disconnected | 127.0.0.53"), kWait);
    QCOMPARE(panel.statusDot->property("offline").toBool(), true);
    QCOMPARE(panel.state(), Wm415Widget::Connected);
}

void tst_Wm415Widget::twoPanelsShareOneFront()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.54")), 80));
    clock.setAnswer("GET /getBase", 200, R"({"devSn":"SN54"})");
    auto front = QSharedPointer<Wm415Discovery>::create();
    Wm415Widget asking(Brightness, front);
    Wm415Widget other(AppControl, front);
    other.addressEdit->setText(QStringLiteral("127.0.0.55"));  // nobody there
    other.verifyButton->click();
    asking.addressEdit->setText(clock.host());
    asking.verifyButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(asking.state(), Wm415Widget::Connected, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(other.state(), Wm415Widget::Search, kWait);
    // Each took only the answer about its own address.
    QCOMPARE(asking.device().devSn, QStringLiteral("SN54"));
    QVERIFY(other.device().ip.isEmpty());

    // One panel scans and cancels while the other is connected: the stop's notice moves only
    // a panel that is scanning.
    QSignalSpy aborted(front.get(), &Wm415Discovery::abortFinished);
    QSignalSpy otherParams(&other, &Wm415Widget::paramChanged);
    other.onStartScan();
    QCOMPARE(other.state(), Wm415Widget::Scanning);
    other.onCancelScan();
    QCOMPARE(other.state(), Wm415Widget::Search);
    QVERIFY(aborted.wait(kWait));
    QCOMPARE(asking.state(), Wm415Widget::Connected);
    QVERIFY(otherParams.isEmpty());
}

void tst_Wm415Widget::restoreEmitsNothing()
{
    Wm415Widget panel(Brightness, nullptr);
    QSignalSpy params(&panel, &Wm415Widget::paramChanged);
    QSignalSpy states(&panel, &Wm415Widget::stateChanged);
    panel.updateParam(QJsonObject{{"value", 2}});
    QCOMPARE(panel.state(), Wm415Widget::Search);
    panel.updateParam(QJsonObject{{"ip", "10.0.0.5"}, {"value", 2}});
    QCOMPARE(panel.state(), Wm415Widget::Connected);
    QCOMPARE(panel.brightnessCombo->currentText(), QStringLiteral("低"));
    QVERIFY(params.isEmpty());
    QVERIFY(states.isEmpty());
    panel.onStartScan();  // no front: nothing happens
    QCOMPARE(panel.state(), Wm415Widget::Connected);
}

QTEST_MAIN(tst_Wm415Widget)
#include "tst_wm415widget.moc"
