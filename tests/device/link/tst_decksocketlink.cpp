#include "socket_link_device.h"
#include "testhost.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

// The simulated host link as the deck serves it: one host at a time over a sequenced-packet
// socket, one datagram per report.
class tst_DeckSocketLink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyDatagramKeepsTheHost();
    void hostCloseMakesRoomForTheNext();
    void closeAndWakeEndTheWait();

private:
    int receive();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SocketLinkDevice> m_device;
    QByteArray m_path;
};

void tst_DeckSocketLink::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = QFile::encodeName(m_dir->filePath(QStringLiteral("DECK.sock")));
    m_device = std::make_unique<SocketLinkDevice>();
    QVERIFY(m_device->open(m_path.constData()));
}

void tst_DeckSocketLink::cleanup()
{
    m_device.reset();
    m_dir.reset();
}

int tst_DeckSocketLink::receive()
{
    char buffer[2048] = {};
    return m_device->receive(buffer, sizeof(buffer));
}

void tst_DeckSocketLink::emptyDatagramKeepsTheHost()
{
    TestHost host;
    QVERIFY(host.connectTo(QFile::decodeName(m_path)));
    QVERIFY(host.sendDatagram(QByteArray()));
    QVERIFY(host.sendFrame(3, {}));
    QVERIFY(m_device->waitForReport(5000));
    QCOMPARE(receive(), 1024); // the empty datagram is passed over, the report read
    const QByteArray reply = TestHost::frameStream(3, "{}", 3);
    QVERIFY(m_device->send(reply.constData(), 1024));
    const std::optional<DeckReply> answer = host.receive();
    QVERIFY(answer);
    QCOMPARE(int(answer->command), 3);
}

void tst_DeckSocketLink::hostCloseMakesRoomForTheNext()
{
    // A host that goes away right after an empty datagram is gone all the same.
    for (const bool emptyFirst : {false, true}) {
        TestHost first;
        QVERIFY(first.connectTo(QFile::decodeName(m_path)));
        QVERIFY(first.sendFrame(3, {}));
        QCOMPARE(receive(), 1024);
        if (emptyFirst)
            QVERIFY(first.sendDatagram(QByteArray()));
        first.disconnect();
        QCOMPARE(receive(), -1);
        const char report[1024] = {};
        QVERIFY(!m_device->send(report, sizeof(report))); // no host now

        TestHost next;
        QVERIFY(next.connectTo(QFile::decodeName(m_path)));
        QVERIFY(next.sendFrame(3, {}));
        QCOMPARE(receive(), 1024);
        QVERIFY(m_device->send(report, sizeof(report)));
        next.disconnect(); // with the report unread: the deck reads an error, not 0 bytes
        QCOMPARE(receive(), -1);
        QVERIFY(!m_device->send(report, sizeof(report)));
    }
}

void tst_DeckSocketLink::closeAndWakeEndTheWait()
{
    std::future<bool> waiting = std::async(std::launch::async, [this] { return m_device->waitForReport(60000); });
    m_device->wake();
    QCOMPARE(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    QVERIFY(!waiting.get());

    // A host that connects is taken while waiting; a close ends the wait for its first report.
    TestHost host;
    QVERIFY(host.connectTo(QFile::decodeName(m_path)));
    waiting = std::async(std::launch::async, [this] { return m_device->waitForReport(60000); });
    QTest::qWait(100);
    m_device->close();
    QCOMPARE(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    QVERIFY(!waiting.get());
    QVERIFY(!m_device->isOpen());
    QVERIFY(!QFile::exists(QFile::decodeName(m_path)));
}

QTEST_GUILESS_MAIN(tst_DeckSocketLink)
#include "tst_decksocketlink.moc"
