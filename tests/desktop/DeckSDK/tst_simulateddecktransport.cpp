#include "simulateddeckpeer.h"
#include "simulateddecktransport.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

class tst_SimulatedDeckTransport : public QObject
{
    Q_OBJECT

private slots:
    void enumeratesSocketsOnly();
    void reportsBothWays();
    void peerGoneIsReadError();
    void writeToDeckThatStopsReadingIsBounded();
    void emptyDatagramKeepsTheLink();
    void busyDeckFailsToOpenAtOnce();
    void defaultTransportHasSimulatedDecksOnlyWhenAsked();
};

void tst_SimulatedDeckTransport::enumeratesSocketsOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimulatedDeckPeer b, a;
    QVERIFY(b.listen(dir.filePath(QStringLiteral("BBB.sock"))));
    QVERIFY(a.listen(dir.filePath(QStringLiteral("AaA1.sock"))));
    QFile plain(dir.filePath(QStringLiteral("plain.sock")));
    QVERIFY(plain.open(QIODevice::WriteOnly)); // a regular file is no deck
    plain.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir.sock")));
    SimulatedDeckPeer other;
    QVERIFY(other.listen(dir.filePath(QStringLiteral("other.socket"))));

    SimulatedDeckTransport transport(dir.path());
    const QList<DeckTransportEntry> entries = transport.enumerate(0x2207, 0x0019);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).serialNumber, QStringLiteral("AaA1"));
    QCOMPARE(entries.at(0).path, dir.filePath(QStringLiteral("AaA1.sock")));
    QCOMPARE(entries.at(0).interfaceNumber, 0);
    QCOMPARE(entries.at(1).serialNumber, QStringLiteral("BBB"));
    QVERIFY(transport.handlesPath(entries.at(0).path));
    QVERIFY(!transport.handlesPath(QStringLiteral("/dev/hidraw0")));

    QVERIFY(transport.enumerate(0x1234, 0x0019).isEmpty());
    QVERIFY(SimulatedDeckTransport(dir.filePath(QStringLiteral("missing"))).enumerate(0x2207, 0x0019).isEmpty());
}

void tst_SimulatedDeckTransport::reportsBothWays()
{
    QTemporaryDir dir;
    SimulatedDeckPeer peer;
    const QString path = dir.filePath(QStringLiteral("DECK.sock"));
    QVERIFY(peer.listen(path));
    SimulatedDeckTransport transport(dir.path());
    auto link = transport.open(path);
    QVERIFY(link);
    QVERIFY(peer.acceptHost());
    QString serial;
    QVERIFY(link->serialNumber(&serial));
    QCOMPARE(serial, QStringLiteral("DECK"));

    // To the deck: the report without its id byte, one datagram.
    QByteArray report(1025, '\0');
    report[1] = char(0x7C);
    report[1024] = char(0x42);
    QCOMPARE(link->write(reinterpret_cast<const uint8_t*>(report.constData()), 1025, 1000), 1025);
    QCOMPARE(peer.readReport(), report.mid(1));

    // From the deck: time-out first, then the whole report.
    uint8_t buffer[1024];
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 20), 0);
    const QByteArray deck = SimulatedDeckPeer::deckReport(3, 3, "{}");
    QVERIFY(peer.sendReport(deck));
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 1000), 1024);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), 1024), deck);

    // A read that waits without a time-out ends when another thread interrupts it, and every
    // read after it returns at once.
    QVERIFY(link->readsInterruptible());
    std::atomic<int> waited{42};
    std::thread reader([&] { waited = link->readTimeout(buffer, sizeof buffer, -1); });
    QTest::qWait(50);
    QVERIFY(link->interruptReads());
    reader.join();
    QCOMPARE(waited.load(), 0);
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, -1), 0);
}

void tst_SimulatedDeckTransport::peerGoneIsReadError()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DECK.sock"));
    SimulatedDeckTransport transport(dir.path());
    {
        SimulatedDeckPeer peer;
        QVERIFY(peer.listen(path));
        auto link = transport.open(path);
        QVERIFY(link);
        QVERIFY(peer.acceptHost());
        peer.dropHost();
        uint8_t buffer[1024];
        QVERIFY(link->readTimeout(buffer, sizeof buffer, 1000) < 0);
        QVERIFY(!link->errorText().isEmpty());
        const uint8_t report[1025] = {};
        QVERIFY(link->write(report, sizeof report, 1000) < 0);
        peer.stop(false);
    }
    // The socket file is left behind with nobody listening: it cannot be opened.
    QVERIFY(QFile::exists(path));
    QVERIFY(!transport.open(path));
    QVERIFY(!transport.open(QStringLiteral("/tmp/elsewhere/DECK.sock")));
}

// A deck that stops reading lets its queue fill; then a report waits for room only within its
// bound, and goes out as soon as the deck reads again.
void tst_SimulatedDeckTransport::writeToDeckThatStopsReadingIsBounded()
{
    QTemporaryDir dir;
    SimulatedDeckPeer peer;
    const QString path = dir.filePath(QStringLiteral("STUCK.sock"));
    QVERIFY(peer.listen(path));
    SimulatedDeckTransport transport(dir.path());
    auto link = transport.open(path);
    QVERIFY(link);
    QVERIFY(peer.acceptHost());

    constexpr int boundMs = 300;
    const uint8_t report[1025] = {};
    int queued = 0;
    int result = 0;
    qint64 elapsed = 0;
    while (queued < 100000) {
        QElapsedTimer clock;
        clock.start();
        result = link->write(report, sizeof report, boundMs);
        elapsed = clock.elapsed();
        if (result != 1025)
            break;
        ++queued;
    }
    QVERIFY2(queued > 0, "the link queued nothing");
    QCOMPARE(result, -1);
    QVERIFY(!link->errorText().isEmpty());
    // It waited for room, but not for long (the margin is for busy machines).
    QVERIFY2(elapsed >= boundMs - 20 && elapsed < boundMs + 3000, qPrintable(QString::number(elapsed)));

    // A write that waits for room goes out once the deck reads again.
    auto pending = std::async(std::launch::async, [&] { return link->write(report, sizeof report, 30000); });
    int read = 0;
    while (peer.readReport().size() == 1024)
        ++read;
    QCOMPARE(pending.get(), 1025);
    QCOMPARE(read, queued + 1);
}

// An empty datagram reads as 0 bytes, as the deck's close does; only the close ends the link.
void tst_SimulatedDeckTransport::emptyDatagramKeepsTheLink()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DECK.sock"));
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(path));
    SimulatedDeckTransport transport(dir.path());
    auto link = transport.open(path);
    QVERIFY(link);
    QVERIFY(peer.acceptHost());

    uint8_t buffer[1024];
    QVERIFY(peer.sendReport(QByteArray()));
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 1000), 0);
    const QByteArray deck = SimulatedDeckPeer::deckReport(3, 3, "{}");
    QVERIFY(peer.sendReport(deck));
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 1000), 1024);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), 1024), deck);

    // An empty datagram right before the close: the report between them is still read, then
    // the link ends.
    QVERIFY(peer.sendReport(QByteArray()));
    QVERIFY(peer.sendReport(deck));
    peer.dropHost();
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 1000), 0);
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 1000), 1024);
    QVERIFY(link->readTimeout(buffer, sizeof buffer, 1000) < 0);
    QVERIFY(!link->errorText().isEmpty());
}

// A deck that serves another host and takes no more into its queue must not hold the caller
// (the manager's scan, under its map lock) until that host lets go.
void tst_SimulatedDeckTransport::busyDeckFailsToOpenAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BUSY.sock"));
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const auto* raw = reinterpret_cast<const sockaddr*>(&address);

    // Backlog 0 and one host waiting that is never accepted: the queue is full.
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    QVERIFY(listener >= 0);
    QVERIFY(::bind(listener, raw, sizeof(address)) == 0 && ::listen(listener, 0) == 0);
    const int waiting = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    QVERIFY(::connect(waiting, raw, sizeof(address)) == 0);

    SimulatedDeckTransport transport(dir.path());
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    std::thread opener([&] { opened.set_value(transport.open(path) != nullptr); });
    const bool returned = result.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    ::close(listener); // releases a connect that is still blocked
    opener.join();
    ::close(waiting);
    QVERIFY2(returned, "open() blocked on a deck that accepts no more hosts");
    QVERIFY(!result.get());
}

void tst_SimulatedDeckTransport::defaultTransportHasSimulatedDecksOnlyWhenAsked()
{
    QTemporaryDir dir;
    SimulatedDeckPeer peer;
    const QString path = dir.filePath(QStringLiteral("ENV.sock"));
    QVERIFY(peer.listen(path));

    qunsetenv(SimulatedDeckTransport::FolderVariable);
    QVERIFY(!DeckTransport::createDefault()->handlesPath(path));
    QVERIFY(!DeckTransport::createDefault()->open(path));

    qputenv(SimulatedDeckTransport::FolderVariable, QFile::encodeName(dir.path()));
    const std::shared_ptr<DeckTransport> transport = DeckTransport::createDefault();
    qunsetenv(SimulatedDeckTransport::FolderVariable);
    QVERIFY(transport->handlesPath(path));
    auto link = transport->open(path);
    QVERIFY(link);
    QVERIFY(peer.acceptHost());
    QString serial;
    QVERIFY(link->serialNumber(&serial));
    QCOMPARE(serial, QStringLiteral("ENV"));
}

QTEST_GUILESS_MAIN(tst_SimulatedDeckTransport)
#include "tst_simulateddecktransport.moc"
