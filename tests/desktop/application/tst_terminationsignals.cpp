#include "taveloprogram.h"
#include "terminationsignals.h"
#include "xlogreader.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

namespace {

int g_previousCalls = 0;

void previousHandler(int)
{
    ++g_previousCalls;
}

sighandler_t handlerOf(int number)
{
    struct sigaction current;
    sigaction(number, nullptr, &current);
    return current.sa_handler;
}

} // namespace

// Termination signals become a request on the event loop; the program quits on one in order.
class tst_TerminationSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalBecomesARequest_data();
    void signalBecomesARequest();
    void oneWatcherAtATime();
    void sigtermQuitsTheProgramInOrder_data();
    void sigtermQuitsTheProgramInOrder();
};

void tst_TerminationSignals::signalBecomesARequest_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void tst_TerminationSignals::signalBecomesARequest()
{
    QFETCH(int, number);
    signal(number, previousHandler);
    {
        TerminationSignals watcher;
        QSignalSpy requests(&watcher, &TerminationSignals::terminationRequested);
        QVERIFY(watcher.install());
        raise(number);
        QVERIFY(requests.wait(10000));
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toInt(), number);
        QCOMPARE(TerminationSignals::name(number), QString::fromLatin1(QTest::currentDataTag()));
        // Handled once: the same signal again, while the teardown hangs, ends the process.
        QVERIFY(handlerOf(number) == SIG_DFL);
    }
    QVERIFY(handlerOf(number) == &previousHandler);
    QCOMPARE(g_previousCalls, 0);
    signal(number, SIG_DFL);
}

void tst_TerminationSignals::oneWatcherAtATime()
{
    TerminationSignals first;
    QVERIFY(first.install());
    {
        TerminationSignals second;
        QTest::ignoreMessage(QtWarningMsg, "Termination signals are already watched by another object");
        QVERIFY(!second.install());
    }
    // The refused one left the first one's handling alone.
    QSignalSpy requests(&first, &TerminationSignals::terminationRequested);
    raise(SIGTERM);
    QVERIFY(requests.wait(10000));
}

void tst_TerminationSignals::sigtermQuitsTheProgramInOrder_data()
{
    QTest::addColumn<QByteArray>("sendAfter");
    QTest::newRow("running") << QByteArray("************************* 3"); // the window is shown
    QTest::newRow("starting") << QByteArray("SIGTERM, SIGINT and SIGHUP end the event loop in order");
}

void tst_TerminationSignals::sigtermQuitsTheProgramInOrder()
{
    QFETCH(QByteArray, sendAfter);
    if (!TaveloProgram::isBuilt())
        QSKIP("TaveloDeck is not built");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    TaveloProgram::start(program, home.path(), {QStringLiteral("--log")});
    QVERIFY(program.waitForStarted(5000));
    QByteArray output;
    QVERIFY2(TaveloProgram::waitForOutput(program, sendAfter, 60000, &output), output.constData());

    QVERIFY(::kill(pid_t(program.processId()), SIGTERM) == 0);
    QVERIFY(program.waitForFinished(30000));
    output += program.readAllStandardOutput();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, output.constData());
    QCOMPARE(program.exitCode(), 0);

    // The log was flushed and closed at the end: the teardown's lines are in the day's file.
    QStringList files;
    QDirIterator found(home.path(), {QStringLiteral("*.xlog")}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(found.next());
    files.sort();
    QVERIFY(!files.isEmpty());
    QByteArray log;
    for (const QString &file : std::as_const(files)) {
        bool ok = false;
        log += XlogReader::readFile(file, &ok);
        QVERIFY(ok);
    }
    const qsizetype quit = log.indexOf("Quit on \"SIGTERM\"");
    const qsizetype start = log.indexOf("Closing the window:");
    const qsizetype end = log.indexOf("Window closed");
    QVERIFY2(quit >= 0 && quit < start && start < end, log.right(4000).constData());

    // Records of every library carry where they were written, the tray icon's too.
    const QList<QByteArray> lines = log.split('\n');
    const auto tray = std::find_if(lines.cbegin(), lines.cend(),
                                   [](const QByteArray &line) { return line.contains("TrayIcon::TrayIcon dpr:"); });
    QVERIFY(tray != lines.cend());
    QVERIFY2(tray->contains("trayicon.cpp:"), tray->constData());
}

QTEST_GUILESS_MAIN(tst_TerminationSignals)
#include "tst_terminationsignals.moc"
