// On an X display the application object guards the program's X connections from its
// construction on, before any window or watch of the program's own exists: a lost connection ends
// the program at once with a line that says why, not by Xlib's exit() inside the failed request,
// and with what the program kept to write later written first.
#include <pendingwrites.h>
#include <taveloapplication.h>

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

class tst_ApplicationX11Session : public QObject
{
    Q_OBJECT

private slots:
    void aLostConnectionEndsTheProgramAtOnce();
};

void tst_ApplicationX11Session::aLostConnectionEndsTheProgramAtOnce()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    int said[2];
    QVERIFY(::pipe(said) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(said[0]);
        ::dup2(said[1], STDERR_FILENO);
        ::dup2(said[1], STDOUT_FILENO);
        // What the program keeps to write later, as its debounced saves register it.
        static const PendingWrites::Registration pending(PendingWrites::Stage::Edits, [] {
            std::fputs("the pending writes are written\n", stderr);
        });
        // A connection of the program's, as its input backend opens one; what handles its loss
        // is asked as Xlib asks it when the server has gone.
        Display *display = XOpenDisplay(nullptr);
        const XIOErrorHandler handler = XSetIOErrorHandler(nullptr);
        if (display && handler)
            handler(display);
        ::_exit(7); // the handler returned
    }
    ::close(said[1]);
    QByteArray output;
    char buffer[512];
    pollfd waiter{said[0], POLLIN, 0};
    while (::poll(&waiter, 1, 20000) > 0) {
        const ssize_t n = ::read(said[0], buffer, sizeof(buffer));
        if (n <= 0)
            break;
        output.append(buffer, n);
    }
    ::close(said[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(output.contains("the session has ended, and so does the program"), output.constData());
    QVERIFY2(output.contains("the pending writes are written"), output.constData());
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QStandardPaths::setTestModeEnabled(true);
    TaveloApplication app(QStringLiteral("tst_applicationx11session"), argc, argv);
    tst_ApplicationX11Session test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationx11session.moc"
