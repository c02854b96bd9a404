// A test function's run of its own gets the caller's arguments: Qt's own (-platform, -reverse),
// the test options (-v2), its function with the data tag the caller named in place of those the
// caller named, and its log written into the caller's, never to the caller's -o file.
#include "ownrun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Set in the caller that argumentsReachTheOwnRun starts: only there do the probes act.
constexpr char kProbeVariable[] = "TAVELO_TEST_OWN_RUN_PROBE";
} // namespace

class tst_OwnRun : public QObject
{
    Q_OBJECT

private slots:
    void argumentsReachTheOwnRun();
    void aFunctionNamedTwiceRunsOnceInItsOwnRun();
    void probe_data();
    void probe();
    void otherProbe();
};

namespace {
// This program started as a caller would start it, off any display: the platform comes from
// its command line alone, as does -reverse (Qt takes both out of the arguments it leaves), and
// its log goes to a file. The caller's log, or a failure's.
bool callerRan(const QStringList& functions, QString* text)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString log = folder.filePath(QStringLiteral("caller.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", ownrun::kFunctionVariable})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    QProcess caller;
    caller.setProcessEnvironment(environment);
    caller.setProcessChannelMode(QProcess::ForwardedChannels);
    caller.start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
                             QStringLiteral("-v2"), QStringLiteral("-o"), log + QStringLiteral(",txt")}
                     + functions);
    if (!caller.waitForFinished(60000))
        return false;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromLocal8Bit(file.readAll());
    return caller.exitStatus() == QProcess::NormalExit && caller.exitCode() == 0;
}

int linesStarting(const QString& text, const QString& start)
{
    return int(text.count(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(start),
                                             QRegularExpression::MultilineOption)));
}
} // namespace

// The caller names two functions, the first with one of its data tags.
void tst_OwnRun::argumentsReachTheOwnRun()
{
    QString text;
    QVERIFY2(callerRan({QStringLiteral("probe:named"), QStringLiteral("otherProbe")}, &text), qPrintable(text));
    // The caller's log is its own, whole: the run's lines come inside it, indented.
    QVERIFY2(text.startsWith(QStringLiteral("********* Start testing of tst_OwnRun")), qPrintable(text));
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("^\\*+ Finished testing"),
                                           QRegularExpression::MultilineOption)),
             1);
    QVERIFY2(text.contains(QStringLiteral("    PASS   : tst_OwnRun::probe(named)")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("tst_OwnRun::probe(unnamed)")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("    PASS   : tst_OwnRun::otherProbe()")), qPrintable(text));
    // -v2 reached it: it tells each check it makes.
    QVERIFY2(text.contains(QStringLiteral("    INFO   : tst_OwnRun::probe(named) QVERIFY(")), qPrintable(text));
}

// Named twice, the function runs twice in the caller, and once in each of its runs of its own:
// what it does once per process is done once in each.
void tst_OwnRun::aFunctionNamedTwiceRunsOnceInItsOwnRun()
{
    QString text;
    QVERIFY2(callerRan({QStringLiteral("probe:named"), QStringLiteral("probe:named")}, &text), qPrintable(text));
    QCOMPARE(linesStarting(text, QStringLiteral("PASS   : tst_OwnRun::probe(named)")), 2);
    QCOMPARE(linesStarting(text, QStringLiteral("    PASS   : tst_OwnRun::probe(named)")), 2);
    QCOMPARE(linesStarting(text, QStringLiteral("    ********* Start testing of tst_OwnRun")), 2);
}

void tst_OwnRun::probe_data()
{
    QTest::addColumn<int>("unused");
    QTest::newRow("unnamed") << 0;
    QTest::newRow("named") << 1;
}

void tst_OwnRun::probe()
{
    if (!qEnvironmentVariableIsSet(kProbeVariable))
        QSKIP("Run by argumentsReachTheOwnRun, as a caller started with arguments of its own.");
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(30000));
        return;
    }
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QVERIFY(arguments.contains(QStringLiteral("-v2")));
    QVERIFY(!arguments.contains(QStringLiteral("-o")));
    QCOMPARE(arguments.last(), QStringLiteral("probe:named"));
    QVERIFY(!arguments.contains(QStringLiteral("otherProbe")));
}

void tst_OwnRun::otherProbe()
{
    if (!qEnvironmentVariableIsSet(kProbeVariable))
        QSKIP("Run by argumentsReachTheOwnRun, as a caller started with arguments of its own.");
    QVERIFY2(!ownrun::isOwnRun() && qEnvironmentVariableIsEmpty(ownrun::kFunctionVariable),
             "the run of another function's own ran this one too");
}

QTEST_MAIN(tst_OwnRun)
#include "tst_ownrun.moc"
