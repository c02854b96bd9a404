#include "simulateddeckpeer.h"
#include "simulateddecktransport.h"

#include <QtTest>

class tst_SimulatedDeckTransport : public QObject
{
    Q_OBJECT

private slots:
    void enumeratesSocketsOnly();
    void reportsBothWays();
    void peerGoneIsReadError();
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
    QCOMPARE(link->write(reinterpret_cast<const uint8_t*>(report.constData()), 1025), 1025);
    QCOMPARE(peer.readReport(), report.mid(1));

    // From the deck: time-out first, then the whole report.
    uint8_t buffer[1024];
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 20), 0);
    const QByteArray deck = SimulatedDeckPeer::deckReport(3, 3, "{}");
    QVERIFY(peer.sendReport(deck));
    QCOMPARE(link->readTimeout(buffer, sizeof buffer, 1000), 1024);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), 1024), deck);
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
        QVERIFY(link->write(report, sizeof report) < 0);
        peer.stop(false);
    }
    // The socket file is left behind with nobody listening: it cannot be opened.
    QVERIFY(QFile::exists(path));
    QVERIFY(!transport.open(path));
    QVERIFY(!transport.open(QStringLiteral("/tmp/elsewhere/DECK.sock")));
}

QTEST_GUILESS_MAIN(tst_SimulatedDeckTransport)
#include "tst_simulateddecktransport.moc"
