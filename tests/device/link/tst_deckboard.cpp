#include "board.h"
#include "standins.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_DeckBoard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void programLookup_data();
    void programLookup();
    void runsWithArgumentsAndOutput();
    void missingProgramIsNotRun();
    void failureIsNotSuccess();
    void detachedStart();

private:
    QString root(const QString &path = QString()) const { return m_dir->path() + path; }
    QString record() const { return root("/calls.log"); }
    QByteArray requests() const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DeckBoard::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Board::setRoot(m_dir->path());
}

void tst_DeckBoard::cleanup()
{
    Board::setRoot(QStringLiteral("/"));
    m_dir.reset();
}

QByteArray tst_DeckBoard::requests() const
{
    QFile file(Board::requestLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DeckBoard::programLookup_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("present"); // board paths of stand-ins
    QTest::addColumn<QString>("expected"); // board path found, empty for none
    QTest::newRow("bin first") << "date" << QStringList{"/usr/sbin/date", "/bin/date", "/sbin/date"} << "/bin/date";
    QTest::newRow("sbin") << "reboot" << QStringList{"/usr/bin/reboot", "/sbin/reboot"} << "/sbin/reboot";
    QTest::newRow("usr/bin") << "pgrep" << QStringList{"/usr/sbin/pgrep", "/usr/bin/pgrep"} << "/usr/bin/pgrep";
    QTest::newRow("usr/sbin") << "kill" << QStringList{"/usr/sbin/kill"} << "/usr/sbin/kill";
    QTest::newRow("absolute") << "/etc/WatcherProcess" << QStringList{"/etc/WatcherProcess", "/bin/WatcherProcess"}
                              << "/etc/WatcherProcess";
    QTest::newRow("absolute elsewhere") << "/etc/WatcherProcess" << QStringList{"/bin/WatcherProcess"} << QString();
    QTest::newRow("not a bare name") << "bin/date" << QStringList{"/bin/date"} << QString();
    QTest::newRow("missing") << "date" << QStringList{"/etc/date"} << QString();
}

void tst_DeckBoard::programLookup()
{
    QFETCH(QString, program);
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    for (const QString &path : present)
        QVERIFY(standins::install(root(path), record()));
    QCOMPARE(Board::programPath(program), expected.isEmpty() ? QString() : root(expected));

    // A file that is there but not executable is not a program.
    if (!expected.isEmpty()) {
        QVERIFY(QFile::setPermissions(root(expected), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(Board::programPath(program) != root(expected));
    }
}

void tst_DeckBoard::runsWithArgumentsAndOutput()
{
    QVERIFY(standins::install(root("/bin/date"), record(), "Tue May 20 09:05:07 UTC 2025\n"));
    const Board::CommandResult result =
        Board::runCommand(QStringLiteral("date"), {QStringLiteral("-s"), QStringLiteral("2025-05-20 9:5:7")});
    QVERIFY(result.succeeded());
    QCOMPARE(result.output, QByteArray("Tue May 20 09:05:07 UTC 2025\n"));
    // No shell between: the date text with its blank stays one argument.
    QCOMPARE(standins::calls(record()), QStringList({"date\t-s\t2025-05-20 9:5:7"}));
    QVERIFY(requests().isEmpty());
}

void tst_DeckBoard::missingProgramIsNotRun()
{
    const Board::CommandResult result = Board::runCommand(QStringLiteral("reboot"), {});
    QVERIFY(!result.started);
    QVERIFY(!result.succeeded());
    QVERIFY(!Board::startCommand(QStringLiteral("/etc/WatcherProcess"), {QStringLiteral("-platform"), QStringLiteral("linuxfb")}));
    QCOMPARE(requests(), QByteArray("not run (no program): reboot\n"
                                    "not run (no program): /etc/WatcherProcess -platform linuxfb\n"));
}

void tst_DeckBoard::failureIsNotSuccess()
{
    QVERIFY(standins::install(root("/sbin/reboot"), record(), "", 1));
    Board::CommandResult result = Board::runCommand(QStringLiteral("reboot"), {});
    QVERIFY(result.started);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY(!result.succeeded());

    // A program that does not end within the wait is ended and does not count as done.
    QVERIFY(QDir().mkpath(root("/bin")));
    QFile hang(root("/bin/date"));
    QVERIFY(hang.open(QIODevice::WriteOnly));
    hang.write("#!/bin/sh\nexec sleep 60\n");
    hang.close();
    QVERIFY(hang.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    result = Board::runCommand(QStringLiteral("date"), {QStringLiteral("-s"), QStringLiteral("2025-05-20 1:2:3")}, 300);
    QVERIFY(result.started);
    QVERIFY(!result.finished);
    QVERIFY(!result.succeeded());
}

void tst_DeckBoard::detachedStart()
{
    QVERIFY(standins::install(root("/etc/WatcherProcess"), record()));
    QVERIFY(Board::startCommand(QStringLiteral("/etc/WatcherProcess"), {QStringLiteral("-platform"), QStringLiteral("linuxfb")}));
    QTRY_COMPARE_WITH_TIMEOUT(standins::calls(record()), QStringList({"WatcherProcess\t-platform\tlinuxfb"}), 10000);
    QVERIFY(requests().isEmpty());
}

QTEST_GUILESS_MAIN(tst_DeckBoard)
#include "tst_deckboard.moc"
