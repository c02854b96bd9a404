// How the input backend's X connection ends with the program. A process may end by exit() with the
// backend still up (the toolkit's answer to an X server that went away, as at a logout): the
// backend's teardown must not run inside that exit, on a connection that is gone. The program lets
// it go at its own end instead, and a backend let go after its server went leaves the connection.

#include "inputsimulator.h"
#include "recordinginputbackend.h"
#include "x11inputbackend.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A backend that says on a pipe when it is destroyed.
class TellingBackend : public RecordingInputBackend
{
public:
    explicit TellingBackend(int fd) : m_fd(fd) {}
    ~TellingBackend() override { [[maybe_unused]] const ssize_t n = ::write(m_fd, "D", 1); }

private:
    int m_fd;
};

// What a child wrote on the pipe until it closed its end, and how it ended.
struct ChildEnd
{
    QByteArray said;
    int status = -1;
};

ChildEnd waitForChild(pid_t child, int readFd)
{
    ChildEnd end;
    char buffer[64];
    for (;;) {
        pollfd waiter{readFd, POLLIN, 0};
        if (::poll(&waiter, 1, 20000) <= 0)
            break;
        const ssize_t n = ::read(readFd, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        end.said.append(buffer, n);
    }
    ::close(readFd);
    int status = 0;
    if (::waitpid(child, &status, 0) == child)
        end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return end;
}
} // namespace

class tst_InputBackendEnd : public QObject
{
    Q_OBJECT

private slots:
    void exitLeavesTheBackend_data();
    void exitLeavesTheBackend();
    void backendLeavesAConnectionWhoseServerWent();
};

void tst_InputBackendEnd::exitLeavesTheBackend_data()
{
    QTest::addColumn<bool>("released");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("exit() with the backend up") << false << QByteArray();
    QTest::newRow("let go at the program's own end, then exit()") << true << QByteArray("D");
}

void tst_InputBackendEnd::exitLeavesTheBackend()
{
    QFETCH(bool, released);
    QFETCH(QByteArray, said);
    int pipeFds[2];
    QVERIFY(::pipe(pipeFds) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        InputSimulator::setBackend(std::make_shared<TellingBackend>(pipeFds[1]));
        if (released)
            InputSimulator::releaseBackend();
        std::exit(0);
    }
    ::close(pipeFds[1]);
    const ChildEnd end = waitForChild(child, pipeFds[0]);
    QCOMPARE(end.status, 0);
    QCOMPARE(end.said, said);
}

void tst_InputBackendEnd::backendLeavesAConnectionWhoseServerWent()
{
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("640x480x24")});
    QVERIFY(server.waitForStarted(10000));
    QByteArray number;
    QVERIFY(QTest::qWaitFor(
        [&] {
            number += server.readAllStandardOutput();
            return number.contains('\n') || server.state() != QProcess::Running;
        },
        30000));
    QVERIFY2(server.state() == QProcess::Running, "no X server of the test's own started");
    const QByteArray display = ':' + number.trimmed();

    int said[2];
    int told[2];
    QVERIFY(::pipe(said) == 0 && ::pipe(told) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(said[0]);
        ::close(told[1]);
        ::setenv("DISPLAY", display.constData(), 1);
        {
            X11InputBackend backend;
            backend.cursorPosition(); // opens its connection
            [[maybe_unused]] ssize_t n = ::write(said[1], "O", 1);
            char gone = 0;
            n = ::read(told[0], &gone, 1); // the server went
        }
        [[maybe_unused]] const ssize_t n = ::write(said[1], "E", 1);
        ::_exit(0);
    }
    ::close(said[1]);
    ::close(told[0]);
    pollfd opened{said[0], POLLIN, 0};
    QVERIFY2(::poll(&opened, 1, 20000) > 0, "the backend did not open its connection");
    char first = 0;
    QCOMPARE(::read(said[0], &first, 1), ssize_t(1));
    QCOMPARE(first, 'O');
    server.kill();
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(::write(told[1], "K", 1), ssize_t(1));
    ::close(told[1]);
    const ChildEnd end = waitForChild(child, said[0]);
    // Any request on the lost connection would have ended the process through Xlib's exit.
    QCOMPARE(end.said, QByteArray("E"));
    QCOMPARE(end.status, 0);
}

QTEST_GUILESS_MAIN(tst_InputBackendEnd)
#include "tst_inputbackendend.moc"
