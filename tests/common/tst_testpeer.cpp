// A test's peers end with it however it ends: this program starts itself as a test that starts
// peers as every test does (testpeer.h) and then aborts, crashes, or is stopped by Qt Test's
// watchdog; none of its peers is left running.
#include <testpeer.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
// Set in the run this test starts: how that run ends.
constexpr char kEndVariable[] = "TAVELO_TEST_PEER_END";

// Whether the process of that id still runs (a peer that ended and was not reaped yet is a
// zombie: it runs no more).
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) != 'Z';
}
} // namespace

class tst_TestPeer : public QObject
{
    Q_OBJECT

private slots:
    void peersEndWithTheTest_data();
    void peersEndWithTheTest();
    void startsPeersThenEnds();
};

void tst_TestPeer::peersEndWithTheTest_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QByteArray>("watchdogMs");
    QTest::newRow("abort") << QStringLiteral("abort") << QByteArray();
    QTest::newRow("crash") << QStringLiteral("crash") << QByteArray();
    QTest::newRow("watchdog") << QStringLiteral("hang") << QByteArray("2000");
}

void tst_TestPeer::peersEndWithTheTest()
{
    QFETCH(QString, end);
    QFETCH(QByteArray, watchdogMs);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kEndVariable), end);
    if (!watchdogMs.isEmpty())
        environment.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QString::fromLatin1(watchdogMs));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-nocrashhandler"), QStringLiteral("startsPeersThenEnds")});
    QVERIFY(run.waitForStarted());
    QVERIFY2(run.waitForFinished(60000), "the run did not end");
    const QByteArray told = run.readAllStandardOutput();
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    QList<qint64> peers;
    for (const QByteArray& line : told.split('\n')) {
        if (line.startsWith("peer "))
            peers << line.mid(5).toLongLong();
    }
    QVERIFY2(peers.size() == 2, told.constData());
    for (const qint64 pid : std::as_const(peers))
        QTRY_VERIFY2_WITH_TIMEOUT(!running(pid), qPrintable(QStringLiteral("peer %1 still runs").arg(pid)), 10000);
}

// The run started above: two peers as the tests start theirs (a Python stand-in as the function
// helper has it, and a program as the Qt 5 tests' class has it), their ids told, then its end.
void tst_TestPeer::startsPeersThenEnds()
{
    const QString end = qEnvironmentVariable(kEndVariable);
    if (end.isEmpty())
        QSKIP("Started by peersEndWithTheTest, as a test that ends on its own.");
    auto* standIn = new QProcess(this);
    testpeer::endWithTest(*standIn);
    standIn->start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import time\nwhile True: time.sleep(1)")});
    auto* program = new testpeer::Process(this);
    program->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    QVERIFY(standIn->waitForStarted() && program->waitForStarted());
    std::printf("peer %lld\npeer %lld\n", standIn->processId(), program->processId());
    std::fflush(stdout);
    if (end == QLatin1String("abort"))
        std::abort();
    if (end == QLatin1String("crash"))
        std::raise(SIGSEGV);
    // Held until Qt Test's watchdog ends the run.
    QTest::qWait(600000);
}

QTEST_GUILESS_MAIN(tst_TestPeer)
#include "tst_testpeer.moc"
