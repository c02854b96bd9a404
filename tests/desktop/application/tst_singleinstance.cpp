#include "taveloprogram.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// A start of the application on two busy cores beside the rest of the suite can take tens of
// seconds; an answer between two running instances takes a fraction of that.
constexpr int kStartMs = 60000;
constexpr int kAnswerMs = 30000;
}  // namespace

// Starts the built application twice with its own home, data and runtime folders.
class tst_SingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void secondStartShowsTheFirst();
    void restartWaitsForThePreviousInstance();
    void restartWithoutPreviousInstanceStartsAtOnce();
    void autorunStartsInTheTray();

private:
    void start(QProcess &process, const QStringList &args);
    static bool waitForOutput(QProcess &process, const QByteArray &text, int timeoutMs);
    static void stop(QProcess &process);

    QTemporaryDir m_home;
};

void tst_SingleInstance::initTestCase()
{
    if (!TaveloProgram::isBuilt())
        QSKIP("TaveloDeck is not built");
    QVERIFY(m_home.isValid());
}

void tst_SingleInstance::start(QProcess &process, const QStringList &args)
{
    TaveloProgram::start(process, m_home.path(), args);
    QVERIFY2(process.waitForStarted(kStartMs), qPrintable("the application did not start: " + process.errorString()));
}

bool tst_SingleInstance::waitForOutput(QProcess &process, const QByteArray &text, int timeoutMs)
{
    return TaveloProgram::waitForOutput(process, text, timeoutMs);
}

void tst_SingleInstance::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void tst_SingleInstance::secondStartShowsTheFirst()
{
    QProcess first;
    start(first, {"--log"});
    QVERIFY2(waitForOutput(first, "************************* 3", kStartMs), "first instance did not show its window");

    QProcess second;
    start(second, {});
    QVERIFY2(second.waitForFinished(kStartMs), "the second instance did not hand over and end");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(waitForOutput(first, "Received message: \"Show the main window!\"", kAnswerMs),
             "the first instance did not receive the second one's message");
    QVERIFY(first.state() == QProcess::Running);
    stop(first);
}

void tst_SingleInstance::restartWaitsForThePreviousInstance()
{
    QProcess first;
    start(first, {"--log"});
    QVERIFY2(waitForOutput(first, "************************* 3", kStartMs), "first instance did not show its window");

    QProcess second;
    start(second, {"--restart", "--log"});
    QVERIFY2(waitForOutput(second, "[restart] waiting for previous instance to exit", kStartMs),
             "the restarted instance did not start waiting for the first");
    QTest::qWait(1500);
    QCOMPARE(second.state(), QProcess::Running);
    stop(first);
    QVERIFY2(waitForOutput(second, "[restart] previous instance exited after", kStartMs),
             "the restarted instance did not see the first one end");
    QVERIFY2(waitForOutput(second, "************************* 3", kStartMs), "the restarted instance did not show its window");
    stop(second);
}

void tst_SingleInstance::restartWithoutPreviousInstanceStartsAtOnce()
{
    QProcess only;
    start(only, {"--restart", "--log"});
    QVERIFY2(waitForOutput(only, "************************* 3", kStartMs), "the instance did not show its window");
    stop(only);
    QVERIFY(!only.readAllStandardOutput().contains("[restart]"));
}

void tst_SingleInstance::autorunStartsInTheTray()
{
    QProcess first;
    start(first, {"--autorun", "--log"});
    QVERIFY2(waitForOutput(first, "************************* 2", kStartMs), "the instance did not come up in the tray");
    QTest::qWait(500); // the close request comes 100 ms after the event loop starts
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(!first.readAllStandardOutput().contains("************************* 3"));

    QProcess second;
    start(second, {});
    QVERIFY2(second.waitForFinished(kStartMs), "the second instance did not hand over and end");
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(waitForOutput(first, "Received message:", kAnswerMs), "the first instance did not receive the second one's message");
    stop(first);
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
