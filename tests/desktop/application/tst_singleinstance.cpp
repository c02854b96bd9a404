#include "taveloprogram.h"

#include <QTemporaryDir>
#include <QTest>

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
    QVERIFY(process.waitForStarted(5000));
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
    QVERIFY2(waitForOutput(first, "************************* 3", 30000), "first instance did not show its window");

    QProcess second;
    start(second, {});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(waitForOutput(first, "Received message: \"Show the main window!\"", 10000));
    QVERIFY(first.state() == QProcess::Running);
    stop(first);
}

void tst_SingleInstance::restartWaitsForThePreviousInstance()
{
    QProcess first;
    start(first, {"--log"});
    QVERIFY(waitForOutput(first, "************************* 3", 30000));

    QProcess second;
    start(second, {"--restart", "--log"});
    QVERIFY(waitForOutput(second, "[restart] waiting for previous instance to exit", 15000));
    QTest::qWait(1500);
    QCOMPARE(second.state(), QProcess::Running);
    stop(first);
    QVERIFY(waitForOutput(second, "[restart] previous instance exited after", 15000));
    QVERIFY(waitForOutput(second, "************************* 3", 30000));
    stop(second);
}

void tst_SingleInstance::restartWithoutPreviousInstanceStartsAtOnce()
{
    QProcess only;
    start(only, {"--restart", "--log"});
    QVERIFY(waitForOutput(only, "************************* 3", 30000));
    stop(only);
    QVERIFY(!only.readAllStandardOutput().contains("[restart]"));
}

void tst_SingleInstance::autorunStartsInTheTray()
{
    QProcess first;
    start(first, {"--autorun", "--log"});
    QVERIFY(waitForOutput(first, "************************* 2", 30000));
    QTest::qWait(500); // the close request comes 100 ms after the event loop starts
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(!first.readAllStandardOutput().contains("************************* 3"));

    QProcess second;
    start(second, {});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(waitForOutput(first, "Received message:", 10000));
    stop(first);
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
