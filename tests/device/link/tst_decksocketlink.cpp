#include "socket_link_device.h"
#include "testhost.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A host's connect that does not wait for the deck: 0 once it is in the deck's queue, else the
// error (EAGAIN when the deck takes no more waiting hosts).
int knock(const QByteArray &path, int *fd)
{
    *fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::connect(*fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0) {
        ::fcntl(*fd, F_SETFL, ::fcntl(*fd, F_GETFL) & ~O_NONBLOCK);
        return 0;
    }
    const int error = errno;
    ::close(*fd);
    *fd = -1;
    return error;
}

// Whether the deck let go of this host's link (it reads the end after anything still queued).
bool letGo(int fd)
{
    char buffer[2048];
    for (;;) {
        pollfd waiter{fd, POLLIN, 0};
        if (::poll(&waiter, 1, 5000) <= 0)
            return false;
        const ssize_t count = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (count == 0 || (count < 0 && errno != EAGAIN))
            return true;
    }
}
}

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
    void knockingHostTakesOverBetweenFrames();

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

void tst_DeckSocketLink::knockingHostTakesOverBetweenFrames()
{
    // The host served stays connected but says nothing more: a relay that outlived the program
    // behind it keeps its link to the deck open.
    TestHost idle;
    QVERIFY(idle.connectTo(QFile::decodeName(m_path)));
    QVERIFY(idle.sendFrame(3, {}));
    QVERIFY(m_device->waitForReport(5000));
    QCOMPARE(receive(), 1024);

    // Meanwhile, as the deck is busy with a page, the program is started again and again: each
    // start knocks and none is refused.
    QList<int> knocked;
    for (int i = 0; i < 6; ++i) {
        int fd = -1;
        const int error = knock(m_path, &fd);
        QVERIFY2(error == 0, qPrintable(QStringLiteral("knock %1 refused: %2").arg(i + 1).arg(QString::fromLocal8Bit(std::strerror(error)))));
        knocked << fd;
    }
    const char request[1024] = {0x7C, 0x7C, 0, 3};
    QCOMPARE(::send(knocked.last(), request, sizeof(request), MSG_NOSIGNAL), ssize_t(sizeof(request)));

    // Between frames the last of them is served at once, and the others are let go.
    QElapsedTimer waited;
    waited.start();
    QVERIFY2(m_device->waitForReport(5000), "the host that knocked last is not served");
    QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(receive(), 1024);
    const QByteArray reply = TestHost::frameStream(3, "{}", 3);
    QVERIFY(m_device->send(reply.constData(), 1024));
    char answer[2048];
    pollfd waiter{knocked.last(), POLLIN, 0};
    QVERIFY(::poll(&waiter, 1, 5000) > 0);
    QCOMPARE(::recv(knocked.last(), answer, sizeof(answer), 0), ssize_t(1024));
    QCOMPARE(int(answer[2]), 3);
    QVERIFY2(letGo(idle.descriptor()), "the host it replaced is still held");
    for (int i = 0; i + 1 < knocked.size(); ++i)
        QVERIFY2(letGo(knocked.at(i)), qPrintable(QStringLiteral("earlier knock %1 is still held").arg(i + 1)));
    for (const int fd : qAsConst(knocked))
        ::close(fd);
}

QTEST_GUILESS_MAIN(tst_DeckSocketLink)
#include "tst_decksocketlink.moc"
