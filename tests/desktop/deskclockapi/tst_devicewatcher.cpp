#include "chainservice.h"
#include "clocksimulator.h"
#include "hostileclock.h"
#include "mdnspeer.h"
#include "peakmemory.h"

#include <devicewatchermanager.h>
#include <devicewatcherworker.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

// Desk clock discovery through the real front and worker over loopback: broadcasts to
// 127.255.255.255, mDNS answers fed to the worker's own socket, liveness probes to a loopback clock.
class tst_DeviceWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void broadcastsFindClocksAndLoseThem();
    void queriesMatchMacsAndSerials();
    void mdnsAnswersResolveClocks_data();
    void mdnsAnswersResolveClocks();
    void pointerLoopsEndTheName();
    void failedProbesTakeAClockOffline();
    void redirectedProbesAreNotFollowed();
    void unansweredQueriesBackOff();
    void bothSourcesFeedOneRecord();
    void floodOfClocksIsBoundedAndLoggedOnce();
    void floodReachesTheWindowRateLimited();
    void floodOfMdnsAnswersIsBounded();
    void floodOfProbesEndsEachReplyOnce();
    void endlessProbeAnswersHoldLittleMemory();
    void endlessHeadersCostNoCoreAndNoClock();
    void clockHeardBeforeAFloodStaysInTheTables();
};

namespace {

using namespace Mdns;

bool hasMac(const QList<DeviceTikoraInfo> &list, const QString &mac)
{
    return std::any_of(list.begin(), list.end(), [&](const DeviceTikoraInfo &d) { return d.mac == mac; });
}

// Clocks found over mDNS are probed every ms (init sets the rest of the endpoint).
void probeEvery(int ms)
{
    DeviceWatcherWorker::MdnsEndpoint endpoint = DeviceWatcherWorker::mdnsEndpoint();
    endpoint.probeMs = ms;
    DeviceWatcherWorker::setMdnsEndpoint(endpoint);
}

}  // namespace

void tst_DeviceWatcher::init()
{
    // The program's timing, but on loopback: a run outside the suite's network namespace sends no
    // query to the local network's mDNS group. Tests that answer queries point it at their peer.
    DeviceWatcherWorker::MdnsEndpoint endpoint;
    endpoint.bindAddress = QHostAddress::LocalHost;
    endpoint.bindPort = 0;
    endpoint.queryAddress = QHostAddress::LocalHost;
    endpoint.queryPort = quietPort();
    endpoint.joinGroup = false;
    DeviceWatcherWorker::setMdnsEndpoint(endpoint);
}

void tst_DeviceWatcher::broadcastsFindClocksAndLoseThem()
{
    DeviceWatcherManager watcher;
    QSignalSpy started(&watcher, &DeviceWatcherManager::watchingStatusChanged);
    QSignalSpy found(&watcher, &DeviceWatcherManager::deviceFound);
    QSignalSpy online(&watcher, &DeviceWatcherManager::deviceOnline);
    QSignalSpy offline(&watcher, &DeviceWatcherManager::deviceOffline);
    QSignalSpy bluetooth(&watcher, &DeviceWatcherManager::bluetoothStillOn);
    // A port of its own: other tests, running beside this one, announce their clocks on the
    // default port.
    const quint16 port = quietPort();
    watcher.startWatching(port, 1);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    QVERIFY(started.first().first().toBool());
    QVERIFY(watcher.isWatching());

    const QHostAddress desk(QStringLiteral("127.0.0.7"));
    const QHostAddress hall(QStringLiteral("127.0.0.8"));
    // Announcements that are not a clock's: too few fields, an empty serial, a MAC that is not
    // twelve hex digits. Clocks repeat their announcements; so does the test, until it sees one.
    const QList<QByteArray> bogus{"Desk:AA-BB", "Desk:AA-BB-CC-DD-EE-01: ", "Desk:AA:BB:CC:DD:EE:ZZ:S9"};
    QVERIFY(QTest::qWaitFor([&] {
        for (const QByteArray &datagram : bogus)
            ClockSimulator::broadcastFrom(desk, datagram, port);
        ClockSimulator::broadcastFrom(desk, "Desk:AA-BB-CC-DD-EE-FF:S1", port);
        ClockSimulator::broadcastFrom(hall, "Hall:11:22:33:44:55:66:S2:true", port);
        return online.size() >= 2;
    }, 20000));
    QCOMPARE(found.size(), 2);
    QCOMPARE(watcher.getAllDevices().size(), 2);

    const DeviceTikoraInfo clock = watcher.getDeviceBySn(QStringLiteral("S1"));
    QCOMPARE(clock.mac, QStringLiteral("aabbccddeeff"));
    QCOMPARE(clock.reportedMac, QStringLiteral("AA-BB-CC-DD-EE-FF"));
    QCOMPARE(clock.name, QStringLiteral("Desk"));
    QCOMPARE(clock.ip, desk);
    QCOMPARE(clock.port, quint16(80));
    QVERIFY(clock.isValid());
    QVERIFY(!clock.bluetoothEnabled);
    const DeviceTikoraInfo other = watcher.getDeviceBySn(QStringLiteral("S2"));
    QCOMPARE(other.reportedMac, QStringLiteral("11:22:33:44:55:66"));
    QVERIFY(other.bluetoothEnabled);
    // Posted by the watcher's thread after the clock's "online", so it may come a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(!bluetooth.isEmpty(), 10000);
    QCOMPARE(bluetooth.last().first().value<DeviceTikoraInfo>().sn, QStringLiteral("S2"));

    // Only the first clock keeps announcing itself: the other goes offline and stays listed.
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(desk, "Desk:AA-BB-CC-DD-EE-FF:S1", port);
        return !offline.isEmpty();
    }, 20000));
    QCOMPARE(offline.first().first().value<DeviceTikoraInfo>().sn, QStringLiteral("S2"));
    QCOMPARE(watcher.getOfflineDevices().size(), 1);
    QCOMPARE(watcher.getOnlineDevices().size(), 1);
    QVERIFY(!watcher.isDeviceOnlineBySn(QStringLiteral("S2")));
    QVERIFY(watcher.isDeviceOnlineBySn(QStringLiteral("S1")));
    QCOMPARE(found.size(), 2);

    watcher.stopWatching();
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.isWatching(), 10000);
    QVERIFY(watcher.getAllDevices().isEmpty());
    QVERIFY(!watcher.getDeviceByMac(QStringLiteral("aabbccddeeff")).online);
}

void tst_DeviceWatcher::queriesMatchMacsAndSerials()
{
    DeviceWatcherManager watcher;
    DeviceTikoraInfo clock;
    clock.mac = QStringLiteral("aabbccddeeff");
    clock.sn = QStringLiteral("S1");
    clock.name = QStringLiteral("Desk");
    clock.online = true;
    watcher.onDeviceOnline(clock);
    for (const QString &mac : {QStringLiteral("AA-BB-CC-DD-EE-FF"), QStringLiteral("aa:bb:cc:dd:ee:ff"),
                               QStringLiteral("AABBCCDDEEFF")})
        QCOMPARE(watcher.getDeviceByMac(mac).sn, QStringLiteral("S1"));
    QVERIFY(watcher.getDeviceByMac(QStringLiteral(" aabbccddeeff ")).sn.isEmpty());
    QVERIFY(!watcher.isDeviceOnlineBySn(QStringLiteral("s1")));
    QCOMPARE(watcher.nameDeviceTikoraBySn(QStringLiteral("S1")), QStringLiteral("Desk"));
    // An update for a clock the mirror does not hold adds nothing.
    DeviceTikoraInfo stranger = clock;
    stranger.mac = QStringLiteral("001122334455");
    watcher.onDeviceUpdated(stranger);
    QCOMPARE(watcher.getAllDevices().size(), 1);
}

void tst_DeviceWatcher::mdnsAnswersResolveClocks_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("resolves");
    // P = PTR, S = SRV, T = TXT with the serial, A = address; M = TXT with a malformed MAC;
    // L = SRV whose target is a pointer to itself; X = the answer cut inside a record.
    QTest::newRow("records in order") << "PSTA" << true;
    QTest::newRow("address before its SRV record") << "PATS" << true;
    QTest::newRow("PTR repeated after the others") << "PSTAP" << true;
    QTest::newRow("MAC of the wrong length") << "PSMA" << false;
    QTest::newRow("host name loops on itself") << "PLTA" << false;
    QTest::newRow("answer cut short") << "PSTAX" << false;
}

void tst_DeviceWatcher::mdnsAnswersResolveClocks()
{
    QFETCH(QString, order);
    QFETCH(bool, resolves);
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.9")), 0));
    clock.setAnswer("GET /liveTime", 200, "1700000000", "text/plain");
    MdnsPeer peer;
    QVERIFY(peer.start());

    DeviceWatcherManager watcher;
    QSignalSpy online(&watcher, &DeviceWatcherManager::deviceOnline);
    watcher.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    QCOMPARE(peer.firstQuery, QByteArray::fromHex("000000000001000000000000065f776d343135045f746370056c6f63616c00000c0001"));

    QList<QByteArray> records;
    for (const QChar c : order) {
        switch (c.toLatin1()) {
        case 'P': records << ptr(); break;
        case 'S': records << srv(clock.port()); break;
        case 'T': records << txt({"devsn=S1", "model=WM415", "=x", "junk"}); break;
        case 'M': records << txt({"devsn=S1", "mac=AA:BB"}); break;
        case 'A': records << aRecord(clock.address()); break;
        case 'L': {
            // The SRV target is a compression pointer to its own position.
            QByteArray owner = dnsName(kInstance);
            int targetAt = 12 + owner.size() + 10 + 6;
            for (const QByteArray &earlier : records)
                targetAt += earlier.size();
            records << record(owner, 33, u16(0) + u16(0) + u16(clock.port()) + u16(0xC000 | targetAt));
            break;
        }
        case 'X': records.last().chop(2); break;
        }
    }
    QByteArray answer = packet(records);
    // A second clock, always well formed, shows that the answer above has been read by now.
    const QString control = QStringLiteral("wm415-001122334455._wm415._tcp.local");
    const QByteArray controlAnswer = packet({ptr(control), srv(clock.port(), QStringLiteral("ctl.local"), control),
                                             txt({"devsn=C1"}, control), aRecord(clock.address(), QStringLiteral("ctl.local"))});
    peer.send(answer);
    peer.send(controlAnswer);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isDeviceOnlineBySn(QStringLiteral("C1")), 20000);
    if (resolves)
        QTRY_VERIFY_WITH_TIMEOUT(watcher.isDeviceOnlineBySn(QStringLiteral("S1")), 20000);
    else
        QVERIFY(!hasMac(watcher.getAllDevices(), QStringLiteral("aabbccddeeff")));
    if (resolves) {
        const DeviceTikoraInfo found = watcher.getDeviceByMac(QStringLiteral("aabbccddeeff"));
        QCOMPARE(found.name, QStringLiteral("WM415"));
        QCOMPARE(found.ip, clock.address());
        QCOMPARE(found.port, clock.port());
        const auto probes = clock.requests("GET /liveTime");
        QVERIFY(!probes.isEmpty());
        QVERIFY(probes.first().query.startsWith(QStringLiteral("t=")));
        QCOMPARE(probes.first().header("cache-control"), QByteArray("no-cache"));
        // A probe every few seconds to each clock: no connection is kept open on the clock.
        QCOMPARE(probes.first().header("connection"), QByteArray("close"));
    }
}

void tst_DeviceWatcher::pointerLoopsEndTheName()
{
    // A label, then a pointer back to the start of the name: the name repeats until the step
    // limit ends it, and the record continues after the pointer.
    const QByteArray data = QByteArray("\x03" "abc" "\xC0\x00", 6);
    int next = -1;
    const QStringList labels = DeviceWatcherWorker::readDnsName(data, 0, &next);
    QVERIFY(!labels.isEmpty());
    QVERIFY(labels.size() < 128);
    QCOMPARE(next, 6);
    // A label that runs past the end stops the name where it is.
    QCOMPARE(DeviceWatcherWorker::readDnsName(QByteArray("\x05" "ab", 3), 0, &next), QStringList());
}

void tst_DeviceWatcher::failedProbesTakeAClockOffline()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.10")), 0));
    clock.setAnswer("GET /liveTime", 200, "1700000000", "text/plain");
    MdnsPeer peer;
    QVERIFY(peer.start());
    DeviceWatcherManager watcher;
    QSignalSpy offline(&watcher, &DeviceWatcherManager::deviceOffline);
    watcher.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    peer.send(packet({ptr(), srv(clock.port()), txt({"devsn=S1"}), aRecord(clock.address())}));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isDeviceOnlineBySn(QStringLiteral("S1")), 20000);

    // A clock that answers something other than its clock time is not alive.
    clock.setAnswer("GET /liveTime", 200, "ok", "text/plain");
    const int before = clock.count("GET /liveTime");
    QTRY_VERIFY_WITH_TIMEOUT(!offline.isEmpty(), 30000);
    QVERIFY(clock.count("GET /liveTime") - before >= 3);
    QVERIFY(!watcher.isDeviceOnlineBySn(QStringLiteral("S1")));
    QCOMPARE(watcher.getAllDevices().size(), 1);
}

// A liveness probe answered with a redirect to a clock elsewhere is no sign of life, and the
// clock elsewhere hears nothing.
void tst_DeviceWatcher::redirectedProbesAreNotFollowed()
{
    ClockSimulator elsewhere;
    QVERIFY(elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.16")), 0));
    elsewhere.serveLiveTime();
    const QHostAddress address(QStringLiteral("127.0.0.15"));
    HostileClock redirecting(HostileClock::Redirect,
                             "http://127.0.0.16:" + QByteArray::number(elsewhere.port()) + "/liveTime", 1000, address);
    MdnsPeer peer;
    QVERIFY(peer.start());
    probeEvery(100);
    DeviceWatcherManager watcher;
    watcher.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    peer.send(packet({ptr(), srv(redirecting.port()), txt({"devsn=S1"}), aRecord(address)}));
    // A clock's probe starts once its last one has ended: by the third, two redirects were taken
    // as the answer, and a followed one would have reached the clock elsewhere.
    QTRY_VERIFY_WITH_TIMEOUT(redirecting.requests() >= 3, 20000);
    QCOMPARE(elsewhere.count("GET /liveTime"), 0);
    QVERIFY(!hasMac(watcher.getAllDevices(), QStringLiteral("aabbccddeeff")));
}

// Nobody answering: each query waits twice as long as the one before, up to the cap, and the
// queries never stop. A resolved clock brings back the probe pace at once.
void tst_DeviceWatcher::unansweredQueriesBackOff()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.11")), 0));
    clock.setAnswer("GET /liveTime", 200, "1700000000", "text/plain");
    MdnsPeer peer;
    QVERIFY(peer.start());
    DeviceWatcherWorker::MdnsEndpoint endpoint = DeviceWatcherWorker::mdnsEndpoint();
    endpoint.probeMs = 100;
    endpoint.quietQueryMaxMs = 800;
    DeviceWatcherWorker::setMdnsEndpoint(endpoint);

    DeviceWatcherManager watcher;
    watcher.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    peer.takeQueries();
    // At the steady pace some 40 queries would come in 4 s; backing off (0.1, 0.2, 0.4, 0.8,
    // then every 0.8 s) about 7.
    QTest::qWait(4000);
    const int quiet = peer.takeQueries();
    QVERIFY2(quiet >= 3 && quiet <= 12, qPrintable(QString::number(quiet)));

    peer.send(packet({ptr(), srv(clock.port()), txt({"devsn=S1"}), aRecord(clock.address())}));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isDeviceOnlineBySn(QStringLiteral("S1")), 20000);
    const int before = clock.count("GET /liveTime");
    QTRY_VERIFY_WITH_TIMEOUT(clock.count("GET /liveTime") - before >= 12, 5000);
}

void tst_DeviceWatcher::bothSourcesFeedOneRecord()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.13")), 0));
    clock.serveLiveTime();
    MdnsPeer peer;
    QVERIFY(peer.start());
    DeviceWatcherManager watcher;
    QSignalSpy updated(&watcher, &DeviceWatcherManager::deviceUpdated);
    QSignalSpy found(&watcher, &DeviceWatcherManager::deviceFound);
    // A port of its own: other tests, running beside this one, announce their clocks on the
    // default port.
    const quint16 port = quietPort();
    watcher.startWatching(port, 1);
    QVERIFY(peer.waitForQuery());
    peer.send(packet({ptr(), srv(clock.port()), txt({"devsn=S1"}), aRecord(clock.address())}));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isDeviceOnlineBySn(QStringLiteral("S1")), 20000);

    // The same clock's broadcast from another address: its name is taken, but while mDNS has
    // the clock online its address and port stay those mDNS resolved.
    const QHostAddress other(QStringLiteral("127.0.0.14"));
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(other, "Desk:AA-BB-CC-DD-EE-FF:S1", port);
        return !updated.isEmpty();
    }, 20000));
    DeviceTikoraInfo record = watcher.getDeviceBySn(QStringLiteral("S1"));
    QCOMPARE(record.name, QStringLiteral("Desk"));
    QCOMPARE(record.ip, clock.address());
    QCOMPARE(record.port, clock.port());
    QCOMPARE(found.size(), 1);

    // Once the probes fail, the broadcasts keep the clock online and move it to their address.
    clock.setAnswer("GET /liveTime", 404, "gone", "text/plain");
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(other, "Desk:AA-BB-CC-DD-EE-FF:S1", port);
        return watcher.getDeviceBySn(QStringLiteral("S1")).ip == other;
    }, 30000));
    record = watcher.getDeviceBySn(QStringLiteral("S1"));
    QVERIFY(record.online);
    QCOMPARE(record.port, quint16(80));
    QCOMPARE(found.size(), 1);
}

QTEST_MAIN(tst_DeviceWatcher)
#include "tst_devicewatcher.moc"

namespace {
QStringList s_watchLines;
QtMessageHandler s_previousHandler = nullptr;
void collectWatchLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category).startsWith("tavelo.deskclock"))
        s_watchLines << message;
    else if (s_previousHandler)
        s_previousHandler(type, context, message);
}

QByteArray fakeClock(int i)
{
    return QStringLiteral("Fake:02-00-00-00-%1-%2:F%3")
        .arg(i / 256, 2, 16, QLatin1Char('0'))
        .arg(i % 256, 2, 16, QLatin1Char('0'))
        .arg(i)
        .toUtf8();
}
QString fakeMac(int i)
{
    return QStringLiteral("02000000%1%2").arg(i / 256, 2, 16, QLatin1Char('0')).arg(i % 256, 2, 16, QLatin1Char('0'));
}
// The mDNS records that announce made-up clock i: its service, where it answers and its serial.
QList<QByteArray> clockRecords(int i, const QHostAddress &address, quint16 port, const QByteArray &serial)
{
    const QString instance = QStringLiteral("wm415-%1._wm415._tcp.local").arg(fakeMac(i));
    const QString host = QStringLiteral("e%1.local").arg(i);
    return {ptr(instance), srv(port, host, instance), txt({"devsn=" + serial}, instance), aRecord(address, host)};
}
}  // namespace

// Hundreds of made-up clocks announced on the broadcast port: the table keeps the 256 heard from
// most recently, and the log grows with the changes, not with changes times clocks.
void tst_DeviceWatcher::floodOfClocksIsBoundedAndLoggedOnce()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=true"));
    s_watchLines.clear();
    s_previousHandler = qInstallMessageHandler(collectWatchLines);
    auto restore = qScopeGuard([] {
        qInstallMessageHandler(s_previousHandler);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    });

    DeviceWatcherManager watcher;
    QSignalSpy started(&watcher, &DeviceWatcherManager::watchingStatusChanged);
    // A port of its own: other tests, running beside this one, announce their clocks on the
    // default port.
    const quint16 port = quietPort();
    watcher.startWatching(port, 30);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    const QHostAddress from(QStringLiteral("127.0.0.9"));
    constexpr int kClocks = 600;
    constexpr int kBatch = 50;
    for (int first = 0; first < kClocks; first += kBatch) {
        for (int i = first; i < first + kBatch; ++i)
            ClockSimulator::broadcastFrom(from, fakeClock(i), port);
        // Datagrams may be lost on a busy machine: the last of the batch is repeated until seen.
        const int last = first + kBatch - 1;
        QVERIFY(QTest::qWaitFor([&] {
            if (watcher.getDeviceByMac(fakeMac(last)).online)
                return true;
            ClockSimulator::broadcastFrom(from, fakeClock(last), port);
            return false;
        }, 20000));
    }
    QCOMPARE(watcher.getAllDevices().size(), DeviceWatcherWorker::kMaxClocks);
    QVERIFY(!hasMac(watcher.getAllDevices(), fakeMac(0)));
    QVERIFY(watcher.getDeviceByMac(fakeMac(kClocks - 1)).online);

    // A few lines per change; one line per known clock on every change would be tens of thousands.
    QVERIFY2(s_watchLines.size() < kClocks * 8, qPrintable(QString::number(s_watchLines.size())));
    QCOMPARE(s_watchLines.filter(QStringLiteral("leaves the table")).size(), 1);
}

namespace {
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
}
}  // namespace

// 20,000 made-up clocks announced within a few seconds from a thread of their own, while the
// window's thread keeps a 10 ms timer: what reaches the window is a few list changes per second,
// the window's thread is never held up for long, and memory stays near where it was.
void tst_DeviceWatcher::floodReachesTheWindowRateLimited()
{
    // The program writes its debug lines to a file; here they would only flood the test's output.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false"));
    auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); });
    DeviceWatcherManager watcher;
    QSignalSpy started(&watcher, &DeviceWatcherManager::watchingStatusChanged);
    const quint16 port = quietPort();
    watcher.startWatching(port, 30);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    // A first clock, so that allocations made once are behind the baseline.
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(QHostAddress(QStringLiteral("127.0.0.9")), fakeClock(0), port);
        return watcher.getDeviceByMac(fakeMac(0)).online;
    }, 20000));

    // The window stands in as a list that redraws its rows at every change and looks a clock up
    // by its serial when it comes online.
    int listChanges = 0;
    int clockEvents = 0;
    QStringList rows;
    connect(&watcher, &DeviceWatcherManager::deviceListChanged, this, [&] {
        ++listChanges;
        rows.clear();
        for (const DeviceTikoraInfo &device : watcher.getAllDevices())
            rows << device.name + QLatin1Char(' ') + device.sn + QLatin1Char(' ') + device.ip.toString();
    });
    connect(&watcher, &DeviceWatcherManager::deviceOnline, this, [&](const DeviceTikoraInfo &device) {
        ++clockEvents;
        watcher.getDeviceBySn(device.sn);
    });
    qint64 longestStall = 0;
    qint64 peak = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, this, [&] {
        longestStall = qMax(longestStall, sinceTick.restart());
        peak = qMax(peak, residentBytes());
    });
    const qint64 before = residentBytes();
    constexpr int kClocks = 20000;
    std::atomic<bool> done{false};
    QThread *flood = QThread::create([&] {
        QUdpSocket socket;
        socket.bind(QHostAddress(QStringLiteral("127.0.0.9")), 0);
        QElapsedTimer pace;
        pace.start();
        for (int i = 1; i <= kClocks; ++i) {
            socket.writeDatagram(fakeClock(i), QHostAddress::LocalHost, port);
            // About 4,000 a second, which an idle receiver keeps up with; a busy one drops some.
            while (pace.elapsed() < i / 4)
                QThread::usleep(200);
        }
        done = true;
    });
    QElapsedTimer duration;
    duration.start();
    sinceTick.start();
    tick.start();
    flood->start();
    QVERIFY(QTest::qWaitFor([&] { return done.load(); }, 60000));
    flood->wait();
    delete flood;
    const qint64 floodMs = duration.elapsed();
    // The last clock reaches the window. A busy receiver drops datagrams, as a network may: its
    // announcement is sent again, an interval apart and a bounded number of times, until it shows.
    constexpr int kMostResends = 40;
    const QHostAddress last(QStringLiteral("127.0.0.9"));
    int resends = 0;
    QElapsedTimer sinceResend;
    const bool shown = QTest::qWaitFor([&] {
        if (watcher.getAllDevices().size() == DeviceWatcherWorker::kMaxClocks
            && watcher.getDeviceByMac(fakeMac(kClocks)).online)
            return true;
        if (resends < kMostResends
            && (!sinceResend.isValid() || sinceResend.elapsed() >= DeviceWatcherWorker::kReportIntervalMs)) {
            ClockSimulator::broadcastFrom(last, fakeClock(kClocks), port);
            ++resends;
            sinceResend.start();
        }
        return false;
    }, 20000);
    QVERIFY2(shown, qPrintable(QStringLiteral("the last clock not in the window after %1 resends; %2 clocks listed")
                                   .arg(resends)
                                   .arg(watcher.getAllDevices().size())));
    QTest::qWait(1000);
    tick.stop();
    const qint64 after = residentBytes();
    qInfo("flood of %d clocks in %lld ms, the last sent %d more times: %d list changes and %d clocks online "
          "reached the window; longest stall of the window's thread %lld ms; resident %lld MB before, %lld MB at the "
          "peak, %lld MB after",
          kClocks, floodMs, resends, listChanges, clockEvents, longestStall, before >> 20, peak >> 20, after >> 20);
    const qint64 intervals = (duration.elapsed() / DeviceWatcherWorker::kReportIntervalMs) + 2;
    QVERIFY2(listChanges <= intervals, qPrintable(QString::number(listChanges)));
    QVERIFY2(clockEvents <= intervals * DeviceWatcherWorker::kMaxClocks, qPrintable(QString::number(clockEvents)));
    QVERIFY2(peak - before < (qint64(64) << 20), qPrintable(QString::number((peak - before) >> 20)));
}

// mDNS answers naming thousands of made-up instances and hosts: the service and address tables
// stay at their bounds, the warnings come once, and a real clock answering afterwards is still
// resolved.
void tst_DeviceWatcher::floodOfMdnsAnswersIsBounded()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false"));
    s_watchLines.clear();
    s_previousHandler = qInstallMessageHandler(collectWatchLines);
    auto restore = qScopeGuard([] { qInstallMessageHandler(s_previousHandler); });
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.12")), 0));
    clock.serveLiveTime();
    MdnsPeer peer;
    QVERIFY(peer.start());
    // The worker in this thread, so that its tables are read between its events.
    DeviceWatcherWorker worker;
    worker.initialize();
    QSignalSpy online(&worker, &DeviceWatcherWorker::deviceOnline);
    worker.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    const qint64 before = residentBytes();
    constexpr int kServices = 3000;
    constexpr int kAddresses = 8;
    for (int i = 0; i < kServices; ++i) {
        const QString instance = QStringLiteral("fake-%1._wm415._tcp.local").arg(i);
        QList<QByteArray> records{ptr(instance), srv(9, QStringLiteral("h%1.local").arg(i), instance),
                                  txt({"model=X"}, instance)};
        for (int a = 0; a < kAddresses; ++a)
            records << aRecord(QHostAddress(quint32(0x7f000014 + a)), QStringLiteral("a%1-%2.local").arg(i).arg(a));
        peer.send(packet(records));
        if (i % 50 == 0)
            QTest::qWait(5);
    }
    // A real clock answering after the flood is still resolved and probed; the answers sent
    // before its own have been read by then.
    QVERIFY(QTest::qWaitFor([&] {
        peer.send(packet({ptr(), srv(clock.port()), txt({"devsn=S1"}), aRecord(clock.address())}));
        return std::any_of(online.cbegin(), online.cend(), [](const QList<QVariant> &call) {
            return call.first().value<DeviceTikoraInfo>().sn == QStringLiteral("S1");
        });
    }, 30000));
    const qint64 after = residentBytes();
    qInfo("%d made-up mDNS services with %d addresses: resident %lld MB before, %lld MB after", kServices,
          kServices * kAddresses, before >> 20, after >> 20);
    // Far more were announced than either table holds: each is full, and no fuller.
    // The last answers are read as the loop turns again.
    QTRY_COMPARE(worker.mdnsServiceCount(), qsizetype(DeviceWatcherWorker::kMaxServices));
    QTRY_COMPARE(worker.mdnsHostAddressCount(), qsizetype(DeviceWatcherWorker::kMaxHostAddresses));
    QCOMPARE(s_watchLines.filter(QStringLiteral("services announced")).size(), 1);
    QCOMPARE(s_watchLines.filter(QStringLiteral("host addresses announced")).size(), 1);
}

namespace {
std::atomic<int> s_closedReplyReads{0};
std::atomic<int> s_engineSecondErrors{0};
QtMessageHandler s_previousReplyHandler = nullptr;
void countReplyWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt names the device it was asked to read: a reply of the door, or one of Qt's own.
    if (message.contains(QLatin1String("device not open")) && message.contains(QLatin1String("NetworkReply")))
        ++s_closedReplyReads;
    // Qt's own engine says so when a failure of its own meets an abort on its threads, which the
    // door cannot rule out on it: counted for the log line only.
    else if (message.contains(QLatin1String("Internal problem, this method must only be called once")))
        ++s_engineSecondErrors;
    // Not the made-up clocks going offline, nor the door ending their answers, by the thousand.
    else if (!context.category
             || !(QByteArray(context.category).startsWith("tavelo.deskclock")
                  || QByteArray(context.category) == "tavelo.common.httpdoor"))
        s_previousReplyHandler(type, context, message);
}

// Every reply a network access manager holds, watched on the manager's thread from the moment it
// is made to the moment it goes: how often it said it finished or failed, and whether it said
// anything once it had finished.
class ReplyWatch : public QObject
{
public:
    struct Reply
    {
        enum Kind { Unseen, Caller, Engine, NotAReply } kind = Unseen;
        int finished = 0;
        int errors = 0;
        int afterFinished = 0;  // errors, data and headers after finished
        bool finishedUnseen = false;  // finished before its signals could be watched
    };

    explicit ReplyWatch(QObject *network) : m_network(network) { network->installEventFilter(this); }
    ~ReplyWatch() override
    {
        if (m_network)
            m_network->removeEventFilter(this);
    }

    const std::vector<Reply> &replies() const { return m_replies; }
    // The replies (or children not yet told apart) the manager holds now.
    int live() const { return int(m_live.size()); }
    int count(Reply::Kind kind) const
    {
        return int(std::count_if(m_replies.cbegin(), m_replies.cend(),
                                 [kind](const Reply &reply) { return reply.kind == kind; }));
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != m_network)
            return false;
        QObject *child = event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved
                             ? static_cast<QChildEvent *>(event)->child()
                             : nullptr;
        if (child && event->type() == QEvent::ChildAdded) {
            const int id = int(m_replies.size());
            m_replies.emplace_back();
            m_live.insert(child, id);
            // The child is still being made: its signals can be reached once the loop turns, before
            // anything of its transfer can arrive (that comes in events posted after this one).
            QMetaObject::invokeMethod(this, [this, child, id] { watch(child, id); }, Qt::QueuedConnection);
        } else if (child) {
            m_live.remove(child);
        }
        return false;
    }

private:
    void watch(QObject *child, int id)
    {
        if (m_live.value(child, -1) != id)
            return;  // gone already, before anything of it could arrive
        Reply &reply = m_replies[id];
        auto *networkReply = qobject_cast<QNetworkReply *>(child);
        if (!networkReply) {
            reply.kind = Reply::NotAReply;
            m_live.remove(child);
            return;
        }
        // Qt's own replies are those of its engine, each a hop of the door on it: the door ends
        // them, and they end as Qt ends them. The caller holds the door's.
        static const QList<QByteArray> engineClasses{"QNetworkReplyHttpImpl", "QNetworkReplyImpl",
                                                     "QNetworkReplyFileImpl", "QNetworkReplyDataImpl",
                                                     "QDisabledNetworkReply"};
        reply.kind = engineClasses.contains(networkReply->metaObject()->className()) ? Reply::Engine : Reply::Caller;
        if (networkReply->isFinished()) {
            reply.finished = 1;
            reply.finishedUnseen = true;
        }
        const auto afterEnd = [this, id] {
            if (m_replies[id].finished > 0)
                ++m_replies[id].afterFinished;
        };
        connect(networkReply, &QNetworkReply::finished, this, [this, id] { ++m_replies[id].finished; });
        connect(networkReply, &QNetworkReply::errorOccurred, this, [this, id, afterEnd] {
            afterEnd();
            ++m_replies[id].errors;
        });
        connect(networkReply, &QNetworkReply::readyRead, this, afterEnd);
        connect(networkReply, &QNetworkReply::metaDataChanged, this, afterEnd);
    }

    QPointer<QObject> m_network;
    std::vector<Reply> m_replies;
    QHash<QObject *, int> m_live;
};

int openFiles()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}
}  // namespace

// mDNS answers naming thousands of made-up clocks at thousands of loopback addresses, some at a
// peer whose answer is too long, some at one that sends its time a byte at a time past the probe's
// deadline, the rest where nothing listens, while a real clock answers: each reply of a probe ends
// once and says nothing after its end, no reply is read once closed, memory stays near where it
// was, and once the watch stops no reply is left and the process holds no more open files than
// before it began.
void tst_DeviceWatcher::floodOfProbesEndsEachReplyOnce()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false"));
    s_closedReplyReads = 0;
    s_engineSecondErrors = 0;
    s_previousReplyHandler = qInstallMessageHandler(countReplyWarnings);
    auto restore = qScopeGuard([] { qInstallMessageHandler(s_previousReplyHandler); });
    // What the engine may keep open of its own once its first request is made (its loop's handles).
    constexpr int kSpareFiles = 32;
    // The tables are bounded and each reply goes at its end: memory grows with the probes under
    // way at once (some 25 KiB each beside some 16 MiB of the engine's and the peers' own), never
    // with the tens of thousands made. How many are under way at once depends on how busy the
    // machine is, so the bound follows the most seen: a few KiB kept of every reply made would pass
    // it by far.
    constexpr qint64 kFixedMemory = qint64(16) << 20;
    constexpr qint64 kMemoryPerReplyAtOnce = qint64(32) << 10;
    HostileClock trickle(HostileClock::Trickle, {}, 100);
    // Each byte well within the probe's stall time, the whole time well past its deadline.
    HostileClock slow(HostileClock::Slow, ChainService::ok("1700000000", "text/plain"), 500);
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.17")), 0));
    clock.serveLiveTime();
    MdnsPeer peer;
    QVERIFY(peer.start());
    probeEvery(200);
    const int filesBefore = openFiles();
    // The worker in this thread, so that its replies are watched where they live; the flood keeps
    // the thread late, as it keeps the worker's own thread in the program.
    DeviceWatcherWorker worker;
    worker.initialize();
    auto *network = worker.findChild<QNetworkAccessManager *>();
    QVERIFY(network);
    ReplyWatch watch(network);
    QSignalSpy online(&worker, &DeviceWatcherWorker::deviceOnline);
    const auto isOnline = [&](const QString &sn) {
        return std::any_of(online.cbegin(), online.cend(),
                           [&](const QList<QVariant> &call) { return call.first().value<DeviceTikoraInfo>().sn == sn; });
    };
    worker.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    PeakMemory memory;
    int mostFiles = 0;
    QTimer files;
    int mostLive = 0;
    connect(&files, &QTimer::timeout, this, [&] {
        mostFiles = qMax(mostFiles, openFiles());
        mostLive = qMax(mostLive, watch.live());
    });
    files.start(50);
    QElapsedTimer flood;
    flood.start();
    int clocks = 0;
    while (flood.elapsed() < 6000) {
        QList<QByteArray> records;
        for (int k = 0; k < 8; ++k, ++clocks) {
            const QString instance = QStringLiteral("wm415-%1._wm415._tcp.local").arg(fakeMac(clocks));
            const QString host = QStringLiteral("h%1.local").arg(clocks);
            const bool atPeer = clocks % 4 == 0;
            const QHostAddress address = atPeer ? QHostAddress::LocalHost : QHostAddress(quint32(0x7f010000 + clocks));
            const quint16 port = !atPeer ? 9 : clocks % 8 == 0 ? slow.port() : trickle.port();
            records << ptr(instance) << srv(port, host, instance)
                    << txt({"devsn=F" + QByteArray::number(clocks)}, instance) << aRecord(address, host);
        }
        peer.send(packet(records));
        QTest::qWait(2);  // paces the flood; what follows waits for the real clock
    }
    // A real clock found after the flood and probed some more times, while the made-up clocks
    // are still probed. (Every answer sets off probes of all resolved clocks: it is not repeated
    // faster than they end.)
    QElapsedTimer resent;
    QVERIFY(QTest::qWaitFor([&] {
        if (!resent.isValid() || resent.elapsed() >= 500) {
            peer.send(packet({ptr(), srv(clock.port()), txt({"devsn=S1"}), aRecord(clock.address())}));
            resent.start();
        }
        return isOnline(QStringLiteral("S1"));
    }, 60000));
    const int probed = clock.count("GET /liveTime");
    QTRY_VERIFY_WITH_TIMEOUT(clock.count("GET /liveTime") >= probed + 8, 20000);
    // Once the watch stops, the probes under way end by their deadline and their replies go, and
    // with them their connections: none is kept for a host once asked.
    worker.stopWatching();
    QTRY_VERIFY2_WITH_TIMEOUT(watch.live() == 0, qPrintable(QStringLiteral("%1 replies left").arg(watch.live())),
                              30000);
    files.stop();
    const bool filesBack = QTest::qWaitFor([&] { return openFiles() <= filesBefore + kSpareFiles; }, 10000);

    int twice = 0;
    int afterEnd = 0;
    int unseen = 0;
    int letGo = 0;
    for (const ReplyWatch::Reply &reply : watch.replies()) {
        if (reply.kind != ReplyWatch::Reply::Caller)
            continue;
        twice += reply.finished > 1 || reply.errors > 1;
        afterEnd += reply.afterFinished > 0;
        unseen += reply.finishedUnseen;
        letGo += reply.finished == 0;
    }
    const int replies = watch.count(ReplyWatch::Reply::Caller);
    const int requests = trickle.requests() + slow.requests() + clock.count("GET /liveTime");
    qInfo("%d made-up clocks announced: %d replies of probes (%d let go unfinished, %d finished before they were "
          "watched) and %d of the engine's own for %d requests the peers heard; %d ended twice, %d said something "
          "after their end, %d reads of a closed reply; the engine warned of a second error %d times; open files: "
          "%d before, at most %d while watching, %d once the watch stopped; at most %d replies at once; peak memory %s above "
          "the start",
          clocks, replies, letGo, unseen, watch.count(ReplyWatch::Reply::Engine), requests, twice, afterEnd,
          s_closedReplyReads.load(), s_engineSecondErrors.load(), filesBefore, mostFiles, openFiles(), mostLive,
          qPrintable(PeakMemory::mib(memory.growth())));
    // Each request the peers heard came from a probe's reply, all of them watched.
    QVERIFY2(replies >= requests, qPrintable(QString::number(replies)));
    QCOMPARE(twice, 0);
    QCOMPARE(afterEnd, 0);
    QCOMPARE(s_closedReplyReads.load(), 0);
    QVERIFY2(memory.growth() < kFixedMemory + mostLive * kMemoryPerReplyAtOnce,
             qPrintable(QStringLiteral("%1 with at most %2 replies at once").arg(PeakMemory::mib(memory.growth())).arg(mostLive)));
    QVERIFY2(filesBack, qPrintable(QStringLiteral("%1 open files before, %2 once the watch stopped")
                                       .arg(filesBefore)
                                       .arg(openFiles())));
}

// Twenty clocks announced over mDNS whose liveness answer never ends, and one whose answer leads
// through a chain of redirects on its own host to an endless one: each probe is ended at the
// probe's bound and probed again, and the program holds little memory meanwhile. A clock
// redirected through a chain on its host to its time comes online.
void tst_DeviceWatcher::endlessProbeAnswersHoldLittleMemory()
{
    // The clocks going offline over and over are not this test's subject.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false\ntavelo.deskclock.*.warning=false"));
    auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false")); });
    constexpr int kEndlessClocks = 20;
    constexpr qint64 kMostMemory = qint64(48) << 20;
    std::vector<std::unique_ptr<HostileClock>> endless;
    for (int i = 0; i < kEndlessClocks; ++i)
        endless.push_back(std::make_unique<HostileClock>(HostileClock::Endless, QByteArray(), 1000,
                                                         QHostAddress(quint32(0x7f002800 + i))));
    ChainService chained;
    chained.setAnswer(QStringLiteral("/liveTime"), "HTTP/1.1 302 Found\r\nLocation: /hops/3/endless\r\n"
                                                   "Content-Length: 0\r\nConnection: close\r\n\r\n");
    ChainService timely;
    timely.setAnswer(QStringLiteral("/liveTime"), "HTTP/1.1 302 Found\r\nLocation: /hops/2/time\r\n"
                                                  "Content-Length: 0\r\nConnection: close\r\n\r\n");
    timely.setAnswer(QStringLiteral("/time"), ChainService::ok("1700000000", "text/plain"));
    MdnsPeer peer;
    QVERIFY(peer.start());
    probeEvery(100);
    PeakMemory memory;
    DeviceWatcherManager watcher;
    watcher.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    QList<QByteArray> records;
    const auto announce = [&records](int i, const QHostAddress &address, quint16 port, const QByteArray &serial) {
        records << clockRecords(i, address, port, serial);
    };
    for (int i = 0; i < kEndlessClocks; ++i)
        announce(i, QHostAddress(endless[i]->host()), endless[i]->port(), "E" + QByteArray::number(i));
    announce(kEndlessClocks, QHostAddress::LocalHost, QUrl(chained.url("/")).port(), "CHAIN");
    announce(kEndlessClocks + 1, QHostAddress::LocalHost, QUrl(timely.url("/")).port(), "TIMELY");
    // Each clock probed three times: the first two probes have ended. Without a bound the wait
    // ends as soon as the memory passes it.
    const auto probedThrice = [&] {
        for (const auto &clock : endless) {
            if (clock->requests() < 3)
                return false;
        }
        return chained.requests(QStringLiteral("/hops/0/endless")) >= 3;
    };
    QElapsedTimer resent;
    QVERIFY(QTest::qWaitFor([&] {
        if (!resent.isValid() || resent.elapsed() >= 500) {
            peer.send(packet(records));
            resent.start();
        }
        return (probedThrice() && watcher.isDeviceOnlineBySn(QStringLiteral("TIMELY")))
               || memory.growth() > kMostMemory;
    }, 60000));
    qint64 sent = chained.sent();
    for (const auto &clock : endless)
        sent += clock->sent();
    qInfo("peak memory %s above the start while %d endless clocks sent %s",
          qPrintable(PeakMemory::mib(memory.growth())), kEndlessClocks + 1, qPrintable(PeakMemory::mib(sent)));
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(PeakMemory::mib(memory.growth())));
    QVERIFY(probedThrice());
    for (int i = 0; i < kEndlessClocks; ++i)
        QVERIFY(!watcher.isDeviceOnlineBySn("E" + QString::number(i)));
    QVERIFY(!watcher.isDeviceOnlineBySn(QStringLiteral("CHAIN")));
    QVERIFY(watcher.isDeviceOnlineBySn(QStringLiteral("TIMELY")));
    // Its time came through the chain, hop by hop on the clock's host.
    QVERIFY(timely.requests(QStringLiteral("/hops/0/time")) >= 1);
}

namespace {
// Processor time of the whole process so far, in ms.
qint64 processorMs()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (qint64(use.ru_utime.tv_sec) + use.ru_stime.tv_sec) * 1000 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000;
}
}  // namespace

// Made-up clocks whose liveness answer is one header line without end, or a chunk line without
// end, probed over and over beside a real clock: each probe ends as soon as its answer passes
// what an answer holds, the process spends little of a core and little memory on them, and the
// real clock is never taken offline.
void tst_DeviceWatcher::endlessHeadersCostNoCoreAndNoClock()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false\ntavelo.*.warning=false"));
    auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false")); });
    constexpr qint64 kMostMemory = qint64(32) << 20;
    constexpr int kProbes = 10;
    HostileClock header(HostileClock::Endless, "HTTP/1.1 200 OK\r\nX-Endless: ", 1000, QHostAddress("127.0.0.61"));
    HostileClock chunk(HostileClock::Endless, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;", 1000,
                       QHostAddress("127.0.0.62"));
    ClockSimulator real;
    QVERIFY(real.listen(QHostAddress::LocalHost, 0));
    real.serveLiveTime();
    MdnsPeer peer;
    QVERIFY(peer.start());
    probeEvery(100);
    DeviceWatcherManager watcher;
    watcher.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    QList<QByteArray> records;
    const auto announce = [&records](int i, const QHostAddress &address, quint16 port, const QByteArray &serial) {
        records << clockRecords(i, address, port, serial);
    };
    announce(1, QHostAddress(header.host()), header.port(), "HEADER");
    announce(2, QHostAddress(chunk.host()), chunk.port(), "CHUNK");
    announce(3, QHostAddress::LocalHost, real.port(), "REAL");
    QElapsedTimer resent;
    const auto keepAnnouncing = [&] {
        if (!resent.isValid() || resent.elapsed() >= 500) {
            peer.send(packet(records));
            resent.start();
        }
    };
    QVERIFY(QTest::qWaitFor([&] {
        keepAnnouncing();
        return header.requests() >= 1 && chunk.requests() >= 1 && watcher.isDeviceOnlineBySn(QStringLiteral("REAL"));
    }, 30000));

    PeakMemory memory;
    const qint64 processorBefore = processorMs();
    QElapsedTimer wall;
    wall.start();
    const int headerBefore = header.requests();
    const int chunkBefore = chunk.requests();
    bool realStayedOnline = true;
    QVERIFY(QTest::qWaitFor([&] {
        keepAnnouncing();
        realStayedOnline = realStayedOnline && watcher.isDeviceOnlineBySn(QStringLiteral("REAL"));
        return header.requests() >= headerBefore + kProbes && chunk.requests() >= chunkBefore + kProbes;
    }, 60000));
    const qint64 busyMs = processorMs() - processorBefore;
    const qint64 sent = header.sent() + chunk.sent();
    qInfo("%d probes of each in %lld ms: %lld ms of processor time for the whole process, %s of memory, "
          "%s sent by the two",
          kProbes, wall.elapsed(), busyMs, qPrintable(PeakMemory::mib(memory.growth())), qPrintable(PeakMemory::mib(sent)));
    QVERIFY2(realStayedOnline, "the real clock went offline");
    QVERIFY(!watcher.isDeviceOnlineBySn(QStringLiteral("HEADER")));
    QVERIFY(!watcher.isDeviceOnlineBySn(QStringLiteral("CHUNK")));
    // Both senders and this process's every thread: far below one busy core.
    QVERIFY2(busyMs < wall.elapsed() / 2, qPrintable(QStringLiteral("%1 ms busy in %2 ms").arg(busyMs).arg(wall.elapsed())));
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(PeakMemory::mib(memory.growth())));
    // Each probe ended once its answer passed what an answer holds: what the senders handed to
    // the system is that and the sockets' buffers, never near their limit.
    const int probes = header.requests() + chunk.requests();
    QVERIFY2(sent < qint64(probes) * (qint64(16) << 20), qPrintable(PeakMemory::mib(sent)));
}

// A clock heard before a flood of made-up services and host names, that keeps answering through
// it, is still in both mDNS tables afterwards: each table lets go the entry heard from longest
// ago, not any entry. The clock's names sort first, so that a table dropping its first entry would
// drop the clock's. Its address comes in an answer of its own, as a cached record may: a second
// service of its host, announced after the flood without an address, resolves only if the host
// table still has it.
void tst_DeviceWatcher::clockHeardBeforeAFloodStaysInTheTables()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.deskclock.*.debug=false"));
    const QHostAddress address(QStringLiteral("127.0.0.18"));
    ClockSimulator first;
    QVERIFY(first.listen(address, 0));
    first.serveLiveTime();
    ClockSimulator second;
    QVERIFY(second.listen(address, 0));
    second.serveLiveTime();
    MdnsPeer peer;
    QVERIFY(peer.start());
    probeEvery(100);
    // The worker in this thread, so that every answer sent is read before the next is sent.
    DeviceWatcherWorker worker;
    worker.initialize();
    QSignalSpy online(&worker, &DeviceWatcherWorker::deviceOnline);
    const auto isOnline = [&](const QString &sn) {
        return std::any_of(online.cbegin(), online.cend(),
                           [&](const QList<QVariant> &call) { return call.first().value<DeviceTikoraInfo>().sn == sn; });
    };
    worker.startWatching(quietPort(), 5);
    QVERIFY(peer.waitForQuery());
    const QString host = QStringLiteral("a.local");
    const QString instance = QStringLiteral("a-desk._wm415._tcp.local");
    const auto answer = [&] {
        peer.send(packet({aRecord(address, host)}));
        peer.send(packet({ptr(instance), srv(first.port(), host, instance),
                          txt({"mac=AA:BB:CC:DD:EE:FF", "devsn=S1"}, instance)}));
    };
    QVERIFY(QTest::qWaitFor([&] {
        answer();
        return isOnline(QStringLiteral("S1"));
    }, 20000));

    // Each flood answer adds a service and eight host names; the clock answers again after every
    // tenth, well within both bounds, and the flood goes on a little after its last answer.
    constexpr int kAnswers = 1000;
    constexpr int kAddresses = 8;
    for (int i = 0; i < kAnswers; ++i) {
        const QString fake = QStringLiteral("fake-%1._wm415._tcp.local").arg(i);
        QList<QByteArray> records{ptr(fake), srv(9, QStringLiteral("h%1.local").arg(i), fake), txt({"model=X"}, fake)};
        for (int a = 0; a < kAddresses; ++a)
            records << aRecord(QHostAddress(quint32(0x7f000014 + a)), QStringLiteral("b%1-%2.local").arg(i).arg(a));
        peer.send(packet(records));
        if (i % 10 == 4) {
            answer();
            // Paces the flood so the worker reads it as it comes; nothing exact follows.
            QTest::qWait(5);
        }
    }
    // The last answers are read as the loop turns again.
    QTRY_COMPARE(worker.mdnsServiceCount(), qsizetype(DeviceWatcherWorker::kMaxServices));
    QTRY_COMPARE(worker.mdnsHostAddressCount(), qsizetype(DeviceWatcherWorker::kMaxHostAddresses));

    // The host's second service, without an address of its own.
    const QString other = QStringLiteral("a-desk-2._wm415._tcp.local");
    QVERIFY(QTest::qWaitFor([&] {
        peer.send(packet({ptr(other), srv(second.port(), host, other), txt({"mac=0A:00:00:00:00:02", "devsn=S2"}, other)}));
        return isOnline(QStringLiteral("S2"));
    }, 20000));
    // The clock's own service is still there: it goes on being probed without answering again.
    const int probed = first.count("GET /liveTime");
    QTRY_VERIFY_WITH_TIMEOUT(first.count("GET /liveTime") >= probed + 3, 10000);
}
