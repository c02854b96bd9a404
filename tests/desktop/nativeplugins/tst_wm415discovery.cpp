#include <clocksimulator.h>
#include <hostileclock.h>
#include <peakmemory.h>
#include <wm415discovery.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

namespace {

constexpr int kWait = 15000;

QHostAddress loopback(int n)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(n));
}

// A worker in this thread, initialised as its thread would.
struct LocalWorker
{
    Wm415DiscoveryWorker worker;
    LocalWorker() { worker.init(); }
};

}  // namespace

// Desk-clock discovery: broadcasts heard on UDP 55555, and probes, checks and pings of one
// address against loopback clocks.
class tst_Wm415Discovery : public QObject
{
    Q_OBJECT

private slots:
    void broadcastsMakeOneSortedList();
    void runsCanBeStoppedAndRepeated();
    void probes_data();
    void probes();
    void checksAndPings();
    void redirectsAreNotFollowed();
    void endlessAnswersEndAtTheBound_data();
    void endlessAnswersEndAtTheBound();
    void silentHostEndsByItsTimeout();
    void frontGoesWithARequestInFlight();
    void sweepKeepsItsConcurrency();
    void sweepPlans_data();
    void sweepPlans();
    void mdnsMessages();
};

void tst_Wm415Discovery::broadcastsMakeOneSortedList()
{
    Wm415Discovery front;
    QSignalSpy finished(&front, &Wm415Discovery::discoveryFinished);
    front.discoverWM415(3000);
    front.discoverWM415(3000);  // under way: changes nothing
    // The clocks keep announcing themselves, as real ones do, so the run hears them however
    // long the worker takes to bind. After a few rounds the first clock moves and is renamed.
    QTimer announcer;
    int rounds = 0;
    connect(&announcer, &QTimer::timeout, this, [&rounds] {
        if (++rounds <= 5)
            ClockSimulator::broadcastFrom(loopback(9), "Clock Nine:AABBCCDDEE09:SN9");
        else
            ClockSimulator::broadcastFrom(loopback(11), "Renamed:aa-bb-cc-dd-ee-09:SN9");  // same MAC, new address
        ClockSimulator::broadcastFrom(loopback(10), "Clock Ten:AA:BB:CC:DD:EE:10:SN10:true");
        ClockSimulator::broadcastFrom(loopback(12), "three:fields:only");
        ClockSimulator::broadcastFrom(loopback(13), "junk");
        ClockSimulator::broadcastFrom(loopback(14), "Bad MAC:AABBCC:SN14");
    });
    announcer.start(100);
    QVERIFY(finished.wait(kWait));
    QCOMPARE(finished.size(), 1);
    const auto devices = finished.first().first().value<QList<Wm415DeviceInfo>>();
    QCOMPARE(devices.size(), 2);
    // Text order of the addresses: 127.0.0.10 before 127.0.0.11.
    QCOMPARE(devices.at(0).ip, QStringLiteral("127.0.0.10"));
    QCOMPARE(devices.at(0).mac, QStringLiteral("AA:BB:CC:DD:EE:10"));
    QCOMPARE(devices.at(0).devSn, QStringLiteral("SN10"));
    QCOMPARE(devices.at(0).port, quint16(80));
    QCOMPARE(devices.at(1).ip, QStringLiteral("127.0.0.11"));
    QCOMPARE(devices.at(1).name, QStringLiteral("Renamed"));
    QVERIFY(devices.at(1).source.isEmpty());
    QCOMPARE(front.lastDevices().size(), 2);
    announcer.stop();
}

void tst_Wm415Discovery::runsCanBeStoppedAndRepeated()
{
    Wm415Discovery front;
    QSignalSpy finished(&front, &Wm415Discovery::discoveryFinished);
    QSignalSpy aborted(&front, &Wm415Discovery::abortFinished);
    front.stopSiscoverWM415();  // nothing under way: still answered
    QVERIFY(aborted.wait(kWait));
    front.discoverWM415(22000);
    front.stopSiscoverWM415();
    QTRY_COMPARE_WITH_TIMEOUT(aborted.size(), 2, kWait);
    // A second run after the stop works and ends on its own time-out.
    front.discoverWM415(1000);
    QTimer announcer;
    connect(&announcer, &QTimer::timeout, this, [] { ClockSimulator::broadcastFrom(loopback(15), "Again:AABBCCDDEE15:SN15"); });
    announcer.start(100);
    QVERIFY(finished.wait(kWait));
    QCOMPARE(finished.size(), 1);  // the stopped run reported nothing
    QCOMPARE(finished.first().first().value<QList<Wm415DeviceInfo>>().size(), 1);
}

void tst_Wm415Discovery::probes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<QString>("devSn");
    QTest::addColumn<QString>("name");
    QTest::newRow("result object") << 200 << QByteArray(R"({"result":{"devSn":"S1","mac":"M1"}})") << true << "S1"
                                   << "WM415 S1";
    QTest::newRow("data object") << 200 << QByteArray(R"({"data":{"devSn":"S2","ssid":"home"}})") << true << "S2"
                                 << "WM415 S2";
    QTest::newRow("only appVer") << 200 << QByteArray(R"({"appVer":"1.2"})") << true << QString() << "WM415 @ %1";
    QTest::newRow("numeric devSn") << 200 << QByteArray(R"({"devSn":42})") << true << QString() << "WM415 @ %1";
    QTest::newRow("data is text") << 200 << QByteArray(R"({"data":"x","devSn":"S3"})") << true << "S3" << "WM415 S3";
    QTest::newRow("no clock keys") << 200 << QByteArray(R"({"hello":1})") << false << QString() << QString();
    QTest::newRow("not json") << 200 << QByteArray("<html>") << false << QString() << QString();
    QTest::newRow("status 204") << 204 << QByteArray(R"({"devSn":"S4"})") << false << QString() << QString();
    QTest::newRow("status 500") << 500 << QByteArray(R"({"devSn":"S5"})") << false << QString() << QString();
}

void tst_Wm415Discovery::probes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, clock);
    QFETCH(QString, devSn);
    QFETCH(QString, name);
    ClockSimulator simulator;
    QVERIFY(simulator.listen(loopback(31), 80));
    simulator.setAnswer("GET /getBase", status, body);
    Wm415Discovery front;
    QSignalSpy probed(&front, &Wm415Discovery::deviceProbed);
    front.probeGetBase(simulator.host(), 80, 900);
    QVERIFY(probed.wait(kWait));
    const auto info = probed.first().first().value<Wm415DeviceInfo>();
    QCOMPARE(!info.ip.isEmpty(), clock);
    QCOMPARE(info.devSn, devSn);
    QCOMPARE(info.name, name.arg(simulator.host()));
    if (clock)
        QCOMPARE(info.source, QStringLiteral("sweep"));
    const ClockSimulator::Request request = simulator.requests().first();
    QCOMPARE(request.header("accept"), QByteArray("application/json"));
    QCOMPARE(request.header("user-agent"), QByteArray("TaveloStudio-WM415Plugin/1.0"));
}

void tst_Wm415Discovery::checksAndPings()
{
    ClockSimulator simulator;
    QVERIFY(simulator.listen(loopback(32), 80));
    simulator.setAnswer("GET /getBase", 200, R"({"devSn":"S7","mac":"AA"})");
    simulator.setAnswer("GET /long", 200, QByteArray(1000, 'x'), "text/plain");
    Wm415Discovery front;
    QSignalSpy checked(&front, &Wm415Discovery::connectionChecked);
    QSignalSpy pinged(&front, &Wm415Discovery::httpPinged);

    front.checkConnection(QString(), 80, 1000);
    front.checkConnection(simulator.host(), 80, 1000);
    front.checkConnection(QStringLiteral("127.0.0.33"), 80, 1000);  // nobody there
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 3, kWait);
    QHash<QString, ConnectionCheckResult> byIp;
    for (const QList<QVariant>& call : std::as_const(checked)) {
        const auto result = call.first().value<ConnectionCheckResult>();
        byIp.insert(result.ip, result);
    }
    QCOMPARE(byIp.value(QString()).error, QStringLiteral("no-ip"));
    QVERIFY(byIp.value(simulator.host()).ok);
    QCOMPARE(byIp.value(simulator.host()).device.devSn, QStringLiteral("S7"));
    QCOMPARE(byIp.value("127.0.0.33").error, QStringLiteral("unreachable"));
    QCOMPARE(simulator.count("GET /getBase"), 1);  // no request for the empty address

    front.pingHttp(simulator.host(), 80, QStringLiteral("/"), 2000);
    QVERIFY(pinged.wait(kWait));
    auto result = pinged.takeFirst().first().value<HttpPingResult>();
    QVERIFY(!result.ok);
    QVERIFY(result.error != QStringLiteral("timeout") && !result.error.isEmpty());
    front.pingHttp(simulator.host(), 80, QStringLiteral("/long"), 2000);
    QVERIFY(pinged.wait(kWait));
    result = pinged.takeFirst().first().value<HttpPingResult>();
    QVERIFY(result.ok);
    QCOMPARE(result.statusCode, 200);
    QCOMPARE(result.contentType, QStringLiteral("text/plain"));
    QCOMPARE(result.body, QString(200, QLatin1Char('x')));
    QCOMPARE(result.ip, simulator.host());
    QCOMPARE(result.port, quint16(80));
}

// A host that answers with a redirect to a clock elsewhere is no clock, and the clock elsewhere
// hears nothing: a probe, a check and a ping each end at the refused redirect.
void tst_Wm415Discovery::redirectsAreNotFollowed()
{
    ClockSimulator elsewhere;
    QVERIFY(elsewhere.listen(loopback(37), 0));
    elsewhere.setDefaultAnswer({200, "application/json", R"({"devSn":"ELSEWHERE","mac":"AA"})"});
    const QByteArray target = "http://" + elsewhere.host().toUtf8() + ':' + QByteArray::number(elsewhere.port());
    HostileClock redirecting(HostileClock::Redirect, target + "/getBase", 1000, loopback(36));
    Wm415Discovery front;
    QSignalSpy probed(&front, &Wm415Discovery::deviceProbed);
    QSignalSpy checked(&front, &Wm415Discovery::connectionChecked);
    QSignalSpy pinged(&front, &Wm415Discovery::httpPinged);
    front.probeGetBase(redirecting.host(), redirecting.port(), 900);
    front.checkConnection(redirecting.host(), redirecting.port(), 1000);
    front.pingHttp(redirecting.host(), redirecting.port(), QStringLiteral("/getBase"), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(probed.size() == 1 && checked.size() == 1 && pinged.size() == 1, kWait);

    QVERIFY(probed.first().first().value<Wm415DeviceInfo>().ip.isEmpty());
    const auto check = checked.first().first().value<ConnectionCheckResult>();
    QVERIFY(!check.ok);
    QCOMPARE(check.error, QStringLiteral("unreachable"));
    const auto ping = pinged.first().first().value<HttpPingResult>();
    QVERIFY(!ping.ok);
    QVERIFY2(ping.error.contains(QStringLiteral("redirect refused")), qPrintable(ping.error));
    QVERIFY(ping.body.isEmpty());
    QCOMPARE(redirecting.requests(), 3);
    // Each result came after its reply had ended, so a followed redirect would be recorded here.
    QCOMPARE(elsewhere.requests().size(), 0);
}

void tst_Wm415Discovery::endlessAnswersEndAtTheBound_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("probe") << "probe";
    QTest::newRow("connection check") << "check";
    QTest::newRow("ping") << "ping";
    QTest::newRow("sweep") << "sweep";
}

// Hosts whose "/getBase" never ends, asked by the discovery as a user's panel or a sweep of the
// network asks them: each answer ends at its bound, the memory taken stays small, and a clock
// among them is still found.
void tst_Wm415Discovery::endlessAnswersEndAtTheBound()
{
    QFETCH(QString, operation);
    PeakMemory memory;
    if (operation == QLatin1String("sweep")) {
        // A /24 of its own: the sweep asks port 80 of every host.
        HostileClock first(HostileClock::Endless, {}, 1000, QHostAddress(QStringLiteral("127.1.1.10")), 80);
        HostileClock second(HostileClock::Endless, {}, 1000, QHostAddress(QStringLiteral("127.1.1.11")), 80);
        ClockSimulator clock;
        QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.1.1.20")), 80));
        clock.setAnswer("GET /getBase", 200, R"({"devSn":"AMONG"})");
        LocalWorker local;
        int calls = 0;
        QList<Wm415DeviceInfo> found;
        local.worker.sweepSubnet({QStringLiteral("lo"), QStringLiteral("127.1.1."), QStringLiteral("127.1.1.1")}, 8, 300,
                                 [&](const QList<Wm415DeviceInfo>& devices) {
                                     ++calls;
                                     found = devices;
                                 });
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 60000);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().devSn, QStringLiteral("AMONG"));
        QCOMPARE(first.requests(), 1);
        QCOMPARE(second.requests(), 1);
    } else {
        HostileClock endless(HostileClock::Endless, {}, 1000, loopback(38));
        Wm415Discovery front;
        QSignalSpy probed(&front, &Wm415Discovery::deviceProbed);
        QSignalSpy checked(&front, &Wm415Discovery::connectionChecked);
        QSignalSpy pinged(&front, &Wm415Discovery::httpPinged);
        // Long enough that only the bound can end the answer in time.
        constexpr int kTimeoutMs = 5000;
        QElapsedTimer elapsed;
        elapsed.start();
        if (operation == QLatin1String("probe")) {
            front.probeGetBase(endless.host(), endless.port(), kTimeoutMs);
            QVERIFY(probed.wait(kWait));
            QVERIFY(probed.first().first().value<Wm415DeviceInfo>().ip.isEmpty());
        } else if (operation == QLatin1String("check")) {
            front.checkConnection(endless.host(), endless.port(), kTimeoutMs);
            QVERIFY(checked.wait(kWait));
            QCOMPARE(checked.first().first().value<ConnectionCheckResult>().error, QStringLiteral("unreachable"));
        } else {
            front.pingHttp(endless.host(), endless.port(), QStringLiteral("/getBase"), kTimeoutMs);
            QVERIFY(pinged.wait(kWait));
            const auto result = pinged.first().first().value<HttpPingResult>();
            QVERIFY(!result.ok);
            QCOMPARE(result.error,
                     QStringLiteral("answer larger than %1 bytes").arg(Wm415DiscoveryWorker::kMaxPingBytes));
        }
        QVERIFY2(elapsed.elapsed() < kTimeoutMs, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(endless.requests(), 1);
    }
    QVERIFY2(memory.growth() < (qint64(32) << 20),
             qPrintable(QStringLiteral("%1 bytes taken by the %2").arg(memory.growth()).arg(operation)));
}

void tst_Wm415Discovery::silentHostEndsByItsTimeout()
{
    ClockSimulator simulator;
    QVERIFY(simulator.listen(loopback(34), 80));
    simulator.setSilent("GET /getBase");
    LocalWorker local;
    QElapsedTimer elapsed;
    elapsed.start();
    bool reported = false;
    Wm415DeviceInfo info;
    info.ip = QStringLiteral("unset");
    local.worker.doProbeGetBase(simulator.host(), 80, 400, [&](const Wm415DeviceInfo& report) {
        reported = true;
        info = report;
    });
    QTRY_VERIFY_WITH_TIMEOUT(reported, kWait);
    QVERIFY(info.ip.isEmpty());
    QVERIFY(elapsed.elapsed() >= 350);
}

void tst_Wm415Discovery::frontGoesWithARequestInFlight()
{
    ClockSimulator simulator;
    QVERIFY(simulator.listen(loopback(35), 80));
    simulator.setSilent("GET /getBase");
    QSignalSpy received(&simulator, &ClockSimulator::requestReceived);
    QElapsedTimer elapsed;
    {
        Wm415Discovery front;
        front.discoverWM415(7000);
        front.checkConnection(simulator.host(), 80, 20000);
        QVERIFY(received.wait(kWait));
        elapsed.start();
    }
    // The thread was let finish, with the reply still open, without waiting for the reply.
    QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
}

void tst_Wm415Discovery::sweepKeepsItsConcurrency()
{
    // A /24 of the loopback net that no other test listens in, as the sweep knocks on every host.
    ClockSimulator simulator;
    QVERIFY(simulator.listen(QHostAddress(QStringLiteral("127.1.0.40")), 80));
    simulator.setAnswer("GET /getBase", 200, R"({"devSn":"SW"})");
    LocalWorker local;
    int calls = 0;
    QList<Wm415DeviceInfo> found;
    local.worker.sweepSubnet({QStringLiteral("lo"), QStringLiteral("127.1.0."), QStringLiteral("127.1.0.1")}, 8, 300,
                             [&](const QList<Wm415DeviceInfo>& devices) {
                                 ++calls;
                                 found = devices;
                             });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 60000);
    QCOMPARE(local.worker.maxProbesInFlight(), 8);
    QVERIFY(std::any_of(found.cbegin(), found.cend(), [](const Wm415DeviceInfo& d) { return d.ip == "127.1.0.40"; }));
    QCOMPARE(simulator.count("GET /getBase"), 1);
    QTest::qWait(100);
    QCOMPARE(calls, 1);
}

void tst_Wm415Discovery::sweepPlans_data()
{
    QTest::addColumn<int>("subnets");
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("concurrency");
    QTest::addColumn<int>("waves");
    QTest::addColumn<int>("perHost");
    QTest::newRow("1/1000") << 1 << 1000 << 64 << 4 << 187;
    QTest::newRow("1/7000") << 1 << 7000 << 64 << 4 << 500;
    QTest::newRow("2/2000") << 2 << 2000 << 32 << 8 << 187;
    QTest::newRow("3/7000") << 3 << 7000 << 21 << 13 << 403;
    QTest::newRow("4/2000") << 4 << 2000 << 16 << 16 << 150;
    QTest::newRow("8/7000") << 8 << 7000 << 8 << 32 << 164;
    QTest::newRow("13/12800") << 13 << 12800 << 4 << 64 << 150;
    QTest::newRow("budget 0") << 1 << 0 << 64 << 4 << 150;
}

void tst_Wm415Discovery::sweepPlans()
{
    QFETCH(int, subnets);
    QFETCH(int, budget);
    const auto plan = Wm415DiscoveryWorker::sweepPlan(subnets, budget);
    QTEST(plan.concurrency, "concurrency");
    QTEST(plan.waves, "waves");
    QTEST(plan.perHostTimeoutMs, "perHost");
}

void tst_Wm415Discovery::mdnsMessages()
{
    Wm415DiscoveryWorker worker;
    const QByteArray query = worker.buildPtrQuery("_wm415._tcp.local.");
    QCOMPARE(query, worker.buildPtrQuery("_wm415._tcp.local"));
    QCOMPARE(query.toHex(), QByteArray("000000000001000000000000"
                                       "065f776d343135045f746370056c6f63616c00"
                                       "000c0001"));
    QCOMPARE(worker.buildPtrQuery(QByteArray()).size(), 17);

    // A pointer to itself: stops after the step limit, two past the pointer.
    const QByteArray loop = QByteArray::fromHex("c000");
    int next = -1;
    QVERIFY(Wm415DiscoveryWorker::readDnsName(loop, 0, next).isEmpty());
    QCOMPARE(next, 2);
    // A name that ends in a pointer: next is two past the first pointer.
    const QByteArray named = QByteArray::fromHex("0361626300" "0378797ac000");
    QCOMPARE(Wm415DiscoveryWorker::readDnsName(named, 5, next), (QStringList{"xyz", "abc"}));
    QCOMPARE(next, 11);

    // An answer: one PTR, one address record with the cache-flush bit, one address record cut short.
    QByteArray answer = QByteArray::fromHex("000084000000000300000000");
    answer += QByteArray::fromHex("05636c6f636b056c6f63616c00" "000c0001 00000078 0002 c00c");  // PTR
    answer += QByteArray::fromHex("c00c 0001 8001 00000078 0004 c0a80114");  // A 192.168.1.20
    answer += QByteArray::fromHex("c00c 0001 0001 00000078 0004 0a00");  // cut
    const auto pairs = worker.parseMdnsResponse(answer);
    QCOMPARE(pairs.size(), 1);
    QCOMPARE(pairs.first().first, QStringLiteral("clock.local"));
    QCOMPARE(pairs.first().second, QStringLiteral("192.168.1.20"));
    QVERIFY(worker.parseMdnsResponse(QByteArray(11, '\0')).isEmpty());
}

QTEST_MAIN(tst_Wm415Discovery)
#include "tst_wm415discovery.moc"
