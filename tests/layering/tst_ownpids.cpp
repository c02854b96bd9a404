// A test that ends processes it finds by looking must reach none but its own: it runs in a process
// id namespace of its own (tests/run-own-pids, the OWN_PIDS option of tavelo_add_test). This reads
// what the build says, never a list kept by hand:
// - the tests and their commands from ctest (--show-only=json-v1), the program each runs, and
//   whether tests/run-own-pids wraps it;
// - what each test program compiles, the test libraries it links and the product programs it
//   depends on or names by file (testsources.txt), and the product programs' sources
//   (programsources.txt).
// Code ends processes it finds by looking when one source both finds processes (lists /proc,
// runs ps, pgrep, pidof, pkill or killall) and signals them (kill(), pidfd_send_signal, runs kill,
// pkill or killall). A test reaches such code when the sources it compiles (and the headers beside
// them that they include) hold it, when it runs a product program whose sources hold it, or when
// its own sources under tests/ name a class or namespace whose functions are defined in a product
// source that holds it. A test that reaches it through other classes only is not seen: the scan
// follows no calls. A test that names a program's file is taken to run it.
#include "sourcetext.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QRegularExpression kFinds(QStringLiteral("\"/proc\"|\"(?:ps|pgrep|pidof|pkill|killall)\\b"));
const QRegularExpression kSignals(QStringLiteral("(?<![.>\\w])kill\\s*\\(|pidfd_send_signal|\"(?:kill|pkill|killall)\\b"));

bool endsFoundProcesses(const QString &code)
{
    return code.contains(kFinds) && code.contains(kSignals);
}

// Code with its string literals blanked, for the names it spells.
QString withoutStrings(const QString &code)
{
    static const QRegularExpression literal(QStringLiteral("\"(?:\\\\.|[^\"\\\\\\n])*\""));
    QString text = code;
    return text.replace(literal, QStringLiteral("\"\""));
}

QString readCode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return sourcetext::withoutComments(QString::fromUtf8(file.readAll()));
}

struct TestProgram
{
    QStringList sources; // absolute
    QStringList runs;    // product programs
};

// "test NAME", then "source PATH" and "runs PROGRAM" lines (tests/layering/CMakeLists.txt).
QHash<QString, TestProgram> readTestPrograms()
{
    QHash<QString, TestProgram> programs;
    QFile list(QStringLiteral(TAVELO_TEST_SOURCES));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return programs;
    QString current;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (word == QLatin1String("test"))
            programs[current = rest];
        else if (word == QLatin1String("source") && !current.isEmpty())
            programs[current].sources << rest;
        else if (word == QLatin1String("runs") && !current.isEmpty())
            programs[current].runs << rest;
    }
    return programs;
}

// "program NAME TYPE DIR", then "lib" and "source PATH" lines: each program with its sources.
QHash<QString, QStringList> readProductPrograms()
{
    QHash<QString, QStringList> programs;
    QFile list(QStringLiteral(TAVELO_PROGRAM_SOURCES));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return programs;
    QString current;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.startsWith(QLatin1String("program ")))
            programs[current = line.section(QLatin1Char(' '), 1, 1)];
        else if (line.startsWith(QLatin1String("source ")) && !current.isEmpty())
            programs[current] << line.mid(7);
    }
    return programs;
}

// A test's sources and the project headers beside them that they include by quotes, down their includes.
QStringList withIncludedHeaders(const QStringList &sources, QHash<QString, QString> &code)
{
    static const QRegularExpression include(QStringLiteral("#\\s*include\\s*\"([^\"]+)\""));
    QStringList files = sources;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!code.contains(files.at(i)))
            code.insert(files.at(i), readCode(files.at(i)));
        const QString folder = QFileInfo(files.at(i)).absolutePath();
        for (auto m = include.globalMatch(code.value(files.at(i))); m.hasNext();) {
            const QString header = QFileInfo(folder + QLatin1Char('/') + m.next().captured(1)).absoluteFilePath();
            if (!files.contains(header) && QFileInfo::exists(header))
                files << header;
        }
    }
    return files;
}

QString relative(const QString &path)
{
    return QDir(QStringLiteral(TAVELO_SOURCE_DIR)).relativeFilePath(path);
}

} // namespace

class tst_OwnPids : public QObject
{
    Q_OBJECT

private slots:
    void spellingsAreRead_data();
    void spellingsAreRead();
    void everyTestThatEndsFoundProcessesHasIdsOfItsOwn();
};

void tst_OwnPids::spellingsAreRead_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ends");
    // Written with ' for ", so that this source holds none of the spellings it reads.
    QTest::newRow("lists the folder of processes, kill()") << "QDir(QStringLiteral('/proc')); ::kill(pid, SIGTERM);" << true;
    QTest::newRow("lists the folder of processes, pidfd") << "QDir('/proc'); syscall(SYS_pidfd_send_signal, fd, 15, 0, 0);" << true;
    QTest::newRow("a process listing, then kill -9") << "listing.start(QStringLiteral('ps'), a); k.start(QStringLiteral('kill'), {'-9', pid});" << true;
    QTest::newRow("a match by name, kill()") << "popen('pgrep -x -U ' + name); if (::kill(pid_t(pid), SIGTERM) == 0)" << true;
    QTest::newRow("a match by name that signals") << "QProcess::execute('pkill', {'-f', name});" << true;
    QTest::newRow("its own child's handle") << "QDir('/proc'); process.kill(); m_process->kill();" << false;
    QTest::newRow("a known process's file") << "QFile('/proc/self/stat'); ::kill(child, SIGKILL);" << false;
    QTest::newRow("finds, never signals") << "run('pgrep', {'-f', name});" << false;
}

void tst_OwnPids::spellingsAreRead()
{
    QFETCH(QString, code);
    QFETCH(bool, ends);
    QCOMPARE(endsFoundProcesses(code.replace(QLatin1Char('\''), QLatin1Char('"'))), ends);
}

void tst_OwnPids::everyTestThatEndsFoundProcessesHasIdsOfItsOwn()
{
    const QHash<QString, TestProgram> testPrograms = readTestPrograms();
    const QHash<QString, QStringList> productPrograms = readProductPrograms();
    QVERIFY2(!testPrograms.isEmpty(), "cannot read " TAVELO_TEST_SOURCES);
    QVERIFY2(productPrograms.contains(QStringLiteral("TaveloDeck")), "cannot read " TAVELO_PROGRAM_SOURCES);

    // The product sources that end processes they find, and the classes and namespaces whose
    // functions they define.
    QHash<QString, QString> code;
    QHash<QString, QStringList> endingOf; // product program -> its sources that end found processes
    QSet<QString> endingSources;
    for (auto it = productPrograms.cbegin(); it != productPrograms.cend(); ++it) {
        for (const QString &source : it.value()) {
            if (!code.contains(source))
                code.insert(source, readCode(source));
            if (endsFoundProcesses(code.value(source))) {
                endingOf[it.key()] << relative(source);
                endingSources.insert(source);
            }
        }
    }
    QVERIFY2(!endingSources.isEmpty(), "no product source ends processes it finds: the spellings are no longer read");
    static const QRegularExpression owner(QStringLiteral("^namespace\\s+([A-Za-z_]\\w*)\\s*\\{|^[^\\s#].*?\\b([A-Z]\\w*)::~?\\w+\\s*\\("),
                                          QRegularExpression::MultilineOption);
    QSet<QString> declared; // the product's own classes and namespaces
    static const QRegularExpression declaration(QStringLiteral("\\b(?:class|struct|namespace)\\s+([A-Za-z_]\\w*)"));
    for (const QString &text : std::as_const(code)) {
        for (auto m = declaration.globalMatch(text); m.hasNext();)
            declared.insert(m.next().captured(1));
    }
    QHash<QString, QString> owners; // name -> the source that defines its functions and ends processes
    for (const QString &source : std::as_const(endingSources)) {
        for (auto m = owner.globalMatch(withoutStrings(code.value(source))); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            const QString name = found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
            if (declared.contains(name))
                owners.insert(name, relative(source));
        }
    }

    // The build's tests and their commands.
    QProcess ctest;
    ctest.setWorkingDirectory(QStringLiteral(TAVELO_BUILD_DIR));
    ctest.start(QStringLiteral(TAVELO_CTEST), {QStringLiteral("--show-only=json-v1")});
    QVERIFY2(ctest.waitForFinished(60000) && ctest.exitCode() == 0, qPrintable(ctest.readAllStandardError()));
    const QJsonArray tests = QJsonDocument::fromJson(ctest.readAllStandardOutput()).object().value("tests").toArray();
    QVERIFY(!tests.isEmpty());

    const QString bin = QStringLiteral(TAVELO_BUILD_DIR "/tests/bin/");
    QStringList unowned;
    bool sawItself = false;
    for (const QJsonValue &test : tests) {
        const QString name = test.toObject().value("name").toString();
        QString program;
        bool ownPids = false;
        for (const QJsonValue &word : test.toObject().value("command").toArray()) {
            const QString text = word.toString();
            if (text.endsWith(QLatin1String("/tests/run-own-pids")))
                ownPids = true;
            if (program.isEmpty() && text.startsWith(bin))
                program = text.mid(bin.size());
        }
        sawItself = sawItself || program == QLatin1String("tst_ownpids");
        if (!testPrograms.contains(program))
            continue;
        const TestProgram &made = testPrograms.value(program);
        QStringList reasons;
        for (const QString &file : withIncludedHeaders(made.sources, code)) {
            const QString text = code.value(file);
            if (endsFoundProcesses(text))
                reasons << QStringLiteral("%1 ends processes it finds").arg(relative(file));
            // Product sources a test compiles itself are read as the product's: for what they do.
            if (!relative(file).startsWith(QLatin1String("tests/")))
                continue;
            const QString spelled = withoutStrings(text);
            for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
                if (spelled.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.key()))))
                    reasons << QStringLiteral("%1 uses %2 (%3)").arg(relative(file), it.key(), it.value());
            }
        }
        for (const QString &run : made.runs) {
            if (endingOf.contains(run))
                reasons << QStringLiteral("it runs %1 (%2)").arg(run, endingOf.value(run).join(QStringLiteral(", ")));
        }
        reasons.removeDuplicates();
        if (!reasons.isEmpty() && !ownPids)
            unowned << QStringLiteral("%1: %2").arg(name, reasons.join(QStringLiteral("; ")));
    }
    QVERIFY2(sawItself, "the test list does not hold this test: its commands are not read");
    // Qt Test cuts a long message short: each line goes to the log whole.
    for (const QString &line : std::as_const(unowned))
        qWarning().noquote() << line;
    QVERIFY2(unowned.isEmpty(), qPrintable(QStringLiteral("%1 tests end processes they find and run on the machine's "
                                                           "process ids (register each OWN_PIDS, or run it through "
                                                           "tests/run-own-pids): the lines above say why")
                                               .arg(unowned.size())));
}

QTEST_GUILESS_MAIN(tst_OwnPids)
#include "tst_ownpids.moc"
