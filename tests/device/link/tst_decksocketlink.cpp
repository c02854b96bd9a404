#include "socket_link_device.h"
#include "testhost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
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
    void linkIsTheUsersOwn();
    void fileThatIsNoSocketStays_data();
    void fileThatIsNoSocketStays();
    void hostThatSpeaksIsJudged_data();
    void hostThatSpeaksIsJudged();
    void knockingHostsWaitWhileTheDeckIsBusy();
    void replacedHostLearnsAtOnce();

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

// A host that reads its link all the time, as the application's reader does, until it ends:
// it answers the deck's check as the application does, or, as a relay or a process that
// inherited an ended application's link, reads it into nowhere.
class ReadingHost
{
public:
    explicit ReadingHost(int fd, bool answers = true) : m_fd(fd), m_answers(answers), m_reader([this] { read(); }) {}
    ~ReadingHost()
    {
        m_stop = true;
        m_reader.join();
    }
    int reports() const { return m_reports; }

private:
    void read()
    {
        char buffer[2048];
        while (!m_stop) {
            pollfd waiter{m_fd, POLLIN, 0};
            if (::poll(&waiter, 1, 20) <= 0)
                continue;
            const ssize_t count = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (count > 0)
                ++m_reports;
            else if (count == 0 && (waiter.revents & POLLHUP))
                return;
            else if (count == 0 && m_answers)
                ::send(m_fd, "", 0, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }
    const int m_fd;
    const bool m_answers;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_reports{0};
    std::thread m_reader;
};

void tst_DeckSocketLink::linkIsTheUsersOwn()
{
    // The socket file is the user's alone whatever the umask lets the group and others do.
    const mode_t before = ::umask(0);
    QVERIFY(m_device->open(m_path.constData()));
    ::umask(before);
    struct stat info {};
    QCOMPARE(::stat(m_path.constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);

    // A process of another user that reaches the socket all the same (here through the file
    // rights of root) is refused as it is taken: it is served nothing and its link is closed.
    if (::geteuid() != 0)
        QSKIP("a host of another user needs root to be made");
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Another user, still reaching the file as root: its credentials name the other user.
        if (::seteuid(65534) != 0)
            ::_exit(10);
        ::setfsuid(0);
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_path.constData(), size_t(m_path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
            ::_exit(11);
        const QByteArray request = TestHost::frameStream(3, {});
        ::send(fd, request.constData(), 1024, MSG_NOSIGNAL);
        pollfd waiter{fd, POLLIN, 0};
        if (::poll(&waiter, 1, 20000) <= 0)
            ::_exit(12); // held, not refused
        char buffer[2048];
        ::_exit(::recv(fd, buffer, sizeof(buffer), 0) > 0 ? 13 : 0);
    }
    int status = 0;
    bool served = false;
    QElapsedTimer waited;
    waited.start();
    while (::waitpid(child, &status, WNOHANG) == 0 && waited.elapsed() < 30000)
        served = m_device->waitForReport(100) || served;
    QVERIFY2(WIFEXITED(status), "the other user's host did not end");
    const int outcome = WEXITSTATUS(status);
    QVERIFY2(outcome != 11, "the other user's host could not reach the socket");
    QVERIFY2(outcome != 12, "the other user's host is held open");
    QVERIFY2(outcome != 13, "the other user's host was answered");
    QCOMPARE(outcome, 0);
    QVERIFY2(!served, "the other user's report was served");
}

void tst_DeckSocketLink::fileThatIsNoSocketStays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("a regular file") << QStringLiteral("file") << QStringLiteral("a regular file");
    QTest::newRow("a directory") << QStringLiteral("dir") << QStringLiteral("a directory");
    QTest::newRow("a link to nowhere") << QStringLiteral("link") << QStringLiteral("a symbolic link");
}

// Told to serve where a file that is no socket stands, the deck fails, says what is there and
// leaves it as it was.
void tst_DeckSocketLink::fileThatIsNoSocketStays()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString path = m_dir->filePath(QStringLiteral("notes.sock"));
    const QByteArray encoded = QFile::encodeName(path);
    if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("the user's notes"), qint64(16));
    } else if (kind == QLatin1String("dir")) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("notes.sock")));
    } else {
        QVERIFY(::symlink("nowhere", encoded.constData()) == 0);
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(path + QStringLiteral(" is ") + said)));
    SocketLinkDevice other;
    QVERIFY(!other.open(encoded.constData()));
    QVERIFY(!other.isOpen());
    struct stat info {};
    QVERIFY2(::lstat(encoded.constData(), &info) == 0, "the file at the path was removed");
    if (kind == QLatin1String("file")) {
        QVERIFY(S_ISREG(info.st_mode));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's notes"));
    } else if (kind == QLatin1String("dir")) {
        QVERIFY(S_ISDIR(info.st_mode));
    } else {
        QVERIFY(S_ISLNK(info.st_mode));
    }
    // The deck already serving its own socket keeps it.
    QVERIFY(m_device->isOpen());
    QVERIFY(::lstat(m_path.constData(), &info) == 0 && S_ISSOCK(info.st_mode));
}

void tst_DeckSocketLink::hostThatSpeaksIsJudged_data()
{
    QTest::addColumn<bool>("servedReads");
    QTest::addColumn<bool>("servedAnswers");
    QTest::addColumn<bool>("newcomerSpeaks");
    // An application that runs answers the deck's check: a second one is told the deck is in use.
    QTest::newRow("served host answers, newcomer speaks") << true << true << true;
    // A relay or a lingering process holds an ended application's link and reads nothing.
    QTest::newRow("served host idle, newcomer speaks") << false << false << true;
    // A relay, or a process that inherited the link, reads it, but nothing behind it answers.
    QTest::newRow("served host reads without answering, newcomer speaks") << true << false << true;
    // A process that only connects takes nothing, even from an idle link.
    QTest::newRow("served host idle, newcomer silent") << false << false << false;
    QTest::newRow("served host answers, newcomer silent") << true << true << false;
}

void tst_DeckSocketLink::hostThatSpeaksIsJudged()
{
    QFETCH(bool, servedReads);
    QFETCH(bool, servedAnswers);
    QFETCH(bool, newcomerSpeaks);
    TestHost served;
    QVERIFY(served.connectTo(QFile::decodeName(m_path)));
    QVERIFY(served.sendFrame(3, {}));
    QVERIFY(m_device->waitForReport(5000));
    QCOMPARE(receive(), 1024);
    std::unique_ptr<ReadingHost> reader;
    if (servedReads)
        reader = std::make_unique<ReadingHost>(served.descriptor(), servedAnswers);

    TestHost newcomer;
    QVERIFY(newcomer.connectTo(QFile::decodeName(m_path)));
    if (newcomerSpeaks)
        QVERIFY(newcomer.sendFrame(3, {}));
    const bool takesOver = newcomerSpeaks && !servedAnswers;
    QElapsedTimer waited;
    waited.start();
    const bool heard = m_device->waitForReport(takesOver ? 10000 : SocketLinkDevice::kAnswerMs + 1000);
    QCOMPARE(heard, takesOver);
    const char report[1024] = {0x7C, 0x7C, 1, 1};
    if (takesOver) {
        QVERIFY2(waited.elapsed() < SocketLinkDevice::kAnswerMs + 2000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(receive(), 1024);
        QVERIFY(m_device->send(report, sizeof(report)));
        const std::optional<DeckReply> key = newcomer.receive();
        QVERIFY2(key && key->command == 1, "the host that took over gets nothing");
        reader.reset();
        QVERIFY2(letGo(served.descriptor()), "the host replaced is still held");
        return;
    }

    // The host served keeps the deck: what the deck sends reaches it, and it is heard.
    const int before = reader ? reader->reports() : 0;
    QVERIFY(m_device->send(report, sizeof(report)));
    if (reader) {
        QTRY_VERIFY_WITH_TIMEOUT(reader->reports() > before, 5000);
    } else {
        const std::optional<DeckReply> key = served.receive();
        QVERIFY2(key && key->command == 1, "the host served lost the deck");
    }
    reader.reset();
    QVERIFY(served.sendFrame(6, "{}"));
    QVERIFY(m_device->waitForReport(5000));
    QCOMPARE(receive(), 1024);

    if (!newcomerSpeaks) {
        // Still waiting, it hears nothing and is not let go.
        pollfd waiter{newcomer.descriptor(), POLLIN, 0};
        QCOMPARE(::poll(&waiter, 1, 200), 0);
        return;
    }
    // Told the deck is in use: a device-information reply saying so, then the end of its link.
    const std::optional<DeckReply> notice = newcomer.receive();
    QVERIFY2(notice, "the newcomer is not told anything");
    QCOMPARE(int(notice->command), 3);
    QCOMPARE(int(notice->id), 3);
    const QJsonObject info = QJsonDocument::fromJson(notice->payload.left(notice->payload.indexOf('\0'))).object();
    QCOMPARE(info.value(QStringLiteral("InUse")).toString(), QStringLiteral("1"));
    QVERIFY2(letGo(newcomer.descriptor()), "the newcomer is still held");
}

void tst_DeckSocketLink::knockingHostsWaitWhileTheDeckIsBusy()
{
    // The host served stays connected but says nothing more and reads nothing: a relay that
    // outlived the program behind it keeps its link to the deck open.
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
    const QByteArray request = TestHost::frameStream(3, {});
    QCOMPARE(::send(knocked.last(), request.constData(), 1024, MSG_NOSIGNAL), ssize_t(1024));

    // Between frames the one that speaks is served once the idle host is found gone.
    QVERIFY2(m_device->waitForReport(10000), "the host that spoke is not served");
    QCOMPARE(receive(), 1024);
    const QByteArray reply = TestHost::frameStream(3, "{}", 3);
    QVERIFY(m_device->send(reply.constData(), 1024));
    char answer[2048];
    pollfd waiter{knocked.last(), POLLIN, 0};
    QVERIFY(::poll(&waiter, 1, 5000) > 0);
    QCOMPARE(::recv(knocked.last(), answer, sizeof(answer), 0), ssize_t(1024));
    QCOMPARE(int(answer[2]), 3);
    QVERIFY2(letGo(idle.descriptor()), "the host it replaced is still held");
    for (const int fd : qAsConst(knocked))
        ::close(fd);
}

void tst_DeckSocketLink::replacedHostLearnsAtOnce()
{
    // The host served reads nothing, and the deck's queue to it is full: a send to it waits.
    TestHost idle;
    QVERIFY(idle.connectTo(QFile::decodeName(m_path)));
    QVERIFY(idle.sendFrame(3, {}));
    QVERIFY(m_device->waitForReport(5000));
    QCOMPARE(receive(), 1024);
    const char report[1024] = {0x7C, 0x7C, 1, 1};
    while (m_device->send(report, sizeof(report))) {
    }
    std::promise<void> sending;
    std::future<void> started = sending.get_future();
    std::future<bool> held = std::async(std::launch::async, [&] {
        sending.set_value();
        return m_device->send(report, sizeof(report));
    });
    started.wait();
    QCOMPARE(held.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout); // waits for room

    // A host that speaks takes over meanwhile: the send in flight to the host replaced ends at
    // once with it, not at its own time-out.
    TestHost newcomer;
    QVERIFY(newcomer.connectTo(QFile::decodeName(m_path)));
    QVERIFY(newcomer.sendFrame(3, {}));
    QVERIFY(m_device->waitForReport(10000));
    QVERIFY2(held.wait_for(std::chrono::milliseconds(300)) == std::future_status::ready,
             "the send to the replaced host still waits");
    QVERIFY2(!held.get(), "the send in flight went to the new host");
    QCOMPARE(receive(), 1024);
}

QTEST_GUILESS_MAIN(tst_DeckSocketLink)
#include "tst_decksocketlink.moc"
