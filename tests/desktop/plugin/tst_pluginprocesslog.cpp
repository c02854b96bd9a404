#include "logredaction.h"
#include "pluginprocesslog.h"
#include "pluginwebenginepage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <time.h>

namespace {
void writeFile(const QString& path, const QByteArray& data, const QDateTime& modified = QDateTime())
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(data);
    file.flush();  // a later write would stamp the file again
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// Names, rotation and appending of the per-plug-in log files, and the console line of HTML
// plug-in pages.
class tst_PluginProcessLog : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void rotation();
    void rotationLeavesOthersAlone();
    void latestFile();
    void appending();
    void outputIsMaskedAsIfWhole_data();
    void outputIsMaskedAsIfWhole();
    void secretAcrossTheCutAtEveryPlace_data();
    void secretAcrossTheCutAtEveryPlace();
    void aFullFileCostsNoMasking_data();
    void aFullFileCostsNoMasking();
    void appendingStopsAtTheBound_data();
    void appendingStopsAtTheBound();
    void consoleLine_data();
    void consoleLine();
};

void tst_PluginProcessLog::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sanitised");
    QTest::addColumn<QString>("folder");

    QTest::newRow("reverse dns") << "com.tavelo.obs" << "com.tavelo.obs" << "com.tavelo.obs";
    QTest::newRow("slash and colon") << "a/b:c" << "a_b_c" << "a_b_c";
    QTest::newRow("all unsafe") << "\\/:*?\"<>|" << "_________" << "_________";
    QTest::newRow("empty") << "" << "plugin" << "plugin";
    QTest::newRow("spaces") << "   " << "plugin" << "plugin";
    QTest::newRow("tabs are control characters") << "\t\t" << "__" << "__";
    QTest::newRow("surrounding spaces kept") << " a " << " a " << " a ";
    QTest::newRow("parent") << ".." << ".." << "__";
    QTest::newRow("self") << "." << "." << "_";
    QTest::newRow("climbing path") << "../../etc" << ".._.._etc" << ".._.._etc";
}

void tst_PluginProcessLog::names()
{
    QFETCH(QString, name);
    QFETCH(QString, sanitised);
    QFETCH(QString, folder);
    QCOMPARE(sanitizePluginLogName(name), sanitised);
    QCOMPARE(PluginProcessLog::folderName(name), folder);
    QCOMPARE(PluginProcessLog::fileName(name, 42), sanitised + "_42.log");
}

void tst_PluginProcessLog::rotation()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/logs/com.x";
    QVERIFY(QDir().mkpath(folder));
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 9; ++i)
        writeFile(folder + QStringLiteral("/com.x_%1.log").arg(100 + i), "old", base.addSecs(i * 60));

    // A file that is being continued deletes nothing.
    PluginProcessLog::rotate(folder + "/com.x_104.log", "com.x", 7);
    QCOMPARE(filesIn(folder).size(), 9);

    // A new file: the three oldest go, six stay for it to make seven.
    PluginProcessLog::rotate(folder + "/com.x_200.log", "com.x", 7);
    QCOMPARE(filesIn(folder), QStringList({"com.x_103.log", "com.x_104.log", "com.x_105.log", "com.x_106.log",
                                           "com.x_107.log", "com.x_108.log"}));

    // No limit, no path: nothing happens.
    PluginProcessLog::rotate(folder + "/com.x_201.log", "com.x", 0);
    PluginProcessLog::rotate(QString(), "com.x", 1);
    QCOMPARE(filesIn(folder).size(), 6);

    // A missing folder is made, ready for the new file.
    const QString fresh = dir.path() + "/logs/fresh/deeper";
    PluginProcessLog::rotate(fresh + "/fresh_1.log", "fresh", 7);
    QVERIFY(QFileInfo(fresh).isDir());
}

void tst_PluginProcessLog::rotationLeavesOthersAlone()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    writeFile(folder + "/a[b]_1.log", "mine", old);
    writeFile(folder + "/A[B]_2.LOG", "mine, other case", old.addSecs(60));
    writeFile(folder + "/ab_3.log", "a wildcard would take it", old);
    writeFile(folder + "/a[b]_notes.txt", "not a log", old);
    writeFile(folder + "/other_4.log", "another plug-in", old);
    QVERIFY(QDir().mkpath(folder + "/a[b]_dir.log"));

    PluginProcessLog::rotate(folder + "/a[b]_9.log", "a[b]", 1);
    QCOMPARE(filesIn(folder), QStringList({"a[b]_dir.log", "a[b]_notes.txt", "ab_3.log", "other_4.log"}));
}

void tst_PluginProcessLog::latestFile()
{
    QTemporaryDir dir;
    QCOMPARE(PluginProcessLog::latestFilePath(dir.path() + "/missing", "p"), QString());
    QCOMPARE(PluginProcessLog::latestFilePath(dir.path(), "p"), QString());
    writeFile(dir.path() + "/other_1.log", "x");
    QCOMPARE(PluginProcessLog::latestFilePath(dir.path(), "p"), QString());

    const QDateTime now = QDateTime::currentDateTime();
    writeFile(dir.path() + "/p_1.log", "x", now.addSecs(-30));
    writeFile(dir.path() + "/p_2.log", "x", now);
    writeFile(dir.path() + "/p_3.log", "x", now.addSecs(-60));
    QCOMPARE(PluginProcessLog::latestFilePath(dir.path(), "p"), QDir(dir.path()).absoluteFilePath("p_2.log"));
}

void tst_PluginProcessLog::appending()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/made/on/demand/p_1.log";
    QVERIFY(PluginProcessLog::append(path, QByteArray()));
    QCOMPARE(readFile(path), QByteArray());

    QVERIFY(PluginProcessLog::append(path, "abc"));
    QVERIFY(PluginProcessLog::appendEvent(path, "finished", "exitCode=0 exitStatus=normal"));
    QVERIFY(PluginProcessLog::appendEvent(path, "e", "x\n"));
    QCOMPARE(readFile(path), QByteArray("abc[finished] exitCode=0 exitStatus=normal\n[e] x\n"));

    QVERIFY(!PluginProcessLog::append(QString(), "x"));
    // A folder that cannot be made: a plain file stands in its way.
    writeFile(dir.path() + "/blocker", "file");
    QVERIFY(!PluginProcessLog::append(dir.path() + "/blocker/p_1.log", "x"));
    QVERIFY(!PluginProcessLog::appendEvent(dir.path() + "/blocker/p_1.log", "e", "x"));
    QCOMPARE(readFile(dir.path() + "/blocker"), QByteArray("file"));
    QCOMPARE(PluginProcessLog::droppedLine(PluginProcessLog::kMaxFileBytes),
             QByteArray("[log limit] later output was dropped: this file holds at most 32 MiB\n"));
}

// A plug-in's output comes in reads that may split a line anywhere, a secret's name or value
// included, and a line may be longer than what is held of it: the file gets the lines masked as if
// they had come whole, and what is left when the process ends. "<N>" stands for N bytes of words.
void tst_PluginProcessLog::outputIsMaskedAsIfWhole_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("lines split inside values")
        << QByteArrayList{"ready\nlogin password=hun", "ter2 ok\nGET /x?tok", "en=abc&y=1\nlast bearer xyz"}
        << QByteArray("ready\nlogin password=*** ok\nGET /x?token=***&y=1\nlast bearer ***");
    // More than the bound held, a line feed among it: the lines go, the unfinished one waits.
    QTest::newRow("whole lines past the bound, then a name split")
        << QByteArrayList{"<264000>\npass", "word: hunter2\n"} << QByteArray("<264000>\npassword: ***\n");
    // One line alone passes the bound: it is cut, never between a name and its value.
    QTest::newRow("long line split inside a name")
        << QByteArrayList{"<300000> pass", "word=hunter2 ok\n"} << QByteArray("<300000> password=*** ok\n");
    QTest::newRow("long line split inside a value")
        << QByteArrayList{"<300000> token=hun", "ter2 ok\n"} << QByteArray("<300000> token=*** ok\n");
    QTest::newRow("long line of one word, split inside a name")
        << QByteArrayList{QByteArray(300000, 'w') + "&pass", "word=hunter2&x=1\n"}
        << QByteArray(QByteArray(300000, 'w') + "&password=***&x=1\n");
    QTest::newRow("long line held over three reads")
        << QByteArrayList{"<200000> api", "<100000>", " x token: a b c\n"}
        << QByteArray("<200000> api<100000> x token: ***\n");
    // A string alone longer than the bound: what follows its cut is read as the string.
    QTest::newRow("long string, a secret after it")
        << QByteArrayList{"{\"image\":\"" + QByteArray(300000, 'A'), "AAAA\",\"password\":\"pw-1\"}\n"}
        << QByteArray("{\"image\":\"" + QByteArray(300004, 'A') + "\",\"password\":\"***\"}\n");
    // A value that ends a read past the bound is read with what comes, up to twice the bound; one
    // alone longer than that is masked to its line's end.
    QTest::newRow("long secret value")
        << QByteArrayList{"secret=" + QByteArray(300000, 's'), QByteArray(1000, 's') + " x\nnext\n"}
        << QByteArray("secret=*** x\nnext\n");
    QTest::newRow("secret value past twice the bound")
        << QByteArrayList{"secret=" + QByteArray(600000, 's'), QByteArray(1000, 's') + " x\nnext\n"}
        << QByteArray("secret=***\nnext\n");
    // A JSON value on the line after its key, that line written later.
    QTest::newRow("JSON value on the next line")
        << QByteArrayList{"{\"user\":\"bob\",\"password\":\n", "  \"JsPw13\"}\n"}
        << QByteArray("{\"user\":\"bob\",\"password\":\n  \"***\"}\n");
    QTest::newRow("JSON value after a blank line")
        << QByteArrayList{"{\"token\":", "\n", "\r\n", "42}\n"} << QByteArray("{\"token\":\n\r\n\"***\"}\n");
    QTest::newRow("percent-encoded query split")
        << QByteArrayList{"GET /a?next=%2Fb%3Fto", "ken%3Dtk-1%26x%3D1 ok\n"}
        << QByteArray("GET /a?next=%2Fb%3Ftoken%3D***%26x%3D1 ok\n");
    // Bytes that are no UTF-8 stay as they came, in a masked line too.
    QTest::newRow("bytes that are no UTF-8")
        << QByteArrayList{"\xff token=a\xfe", "b \xe2\x82\n"} << QByteArray("\xff token=*** \xe2\x82\n");
}

void tst_PluginProcessLog::outputIsMaskedAsIfWhole()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QByteArray, expected);
    const auto words = [](QByteArray text) {
        static const QRegularExpression filler("<(\\d+)>");
        for (auto match = filler.match(QString::fromLatin1(text)); match.hasMatch();
             match = filler.match(QString::fromLatin1(text))) {
            QByteArray run;
            while (run.size() < match.captured(1).toInt())
                run += "word ";
            text.replace(match.capturedStart(), match.capturedLength(), run.left(match.captured(1).toInt()));
        }
        return text;
    };
    QTemporaryDir dir;
    const QString path = dir.path() + "/p_1.log";
    LogRedaction::StreamMask output;
    for (const QByteArray& read : reads)
        QVERIFY(PluginProcessLog::appendOutput(path, &output, words(read)));
    QVERIFY(PluginProcessLog::appendOutput(path, &output, {}, true));
    QCOMPARE(readFile(path), words(expected));
    QCOMPARE(output.held(), 0);
}

// A secret across a long line's cut, at every place of it: never a piece of it in the file.
// A read may end anywhere in the name, inside one of its letters outside ASCII too.
void tst_PluginProcessLog::secretAcrossTheCutAtEveryPlace_data()
{
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<QByteArray>("masked");
    QTest::newRow("name in ASCII") << QByteArray("password=hunter2-S3cr3t") << QByteArray("password=***");
    QTest::newRow("letter of two bytes") << QByteArray("contrase\xc3\xb1" "a=hunter2") << QByteArray("contrase\xc3\xb1" "a=***");
    QTest::newRow("letters of three bytes") << QByteArray("wifi\xe5\xaf\x86\xe7\xa0\x81=hunter2")
                                            << QByteArray("wifi\xe5\xaf\x86\xe7\xa0\x81=***");
}

void tst_PluginProcessLog::secretAcrossTheCutAtEveryPlace()
{
    QFETCH(QByteArray, secret);
    QFETCH(QByteArray, masked);
    QByteArray filler;
    while (filler.size() < 300000)
        filler += "word ";
    for (int at = 0; at <= secret.size() + 1; ++at) {
        const QByteArray line = filler + secret + " tail\n";
        QTemporaryDir dir;
        const QString path = dir.path() + "/p_1.log";
        LogRedaction::StreamMask output;
        QVERIFY(PluginProcessLog::appendOutput(path, &output, line.left(filler.size() + at)));
        QVERIFY(PluginProcessLog::appendOutput(path, &output, line.mid(filler.size() + at)));
        QVERIFY(PluginProcessLog::appendOutput(path, &output, {}, true));
        QCOMPARE(readFile(path), filler + masked + " tail\n");
    }
}

// The bound is looked at before the mask: to a full file a plug-in's output costs no masking, and
// of a write that passes it only what may fit is masked. Measured against the mask's own time
// over the same output, on this thread's processor time, so that a busy machine counts for both.
void tst_PluginProcessLog::aFullFileCostsNoMasking_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("reachesTheBound");
    QTest::newRow("full") << QByteArray(1024, 'x') + "\n" + PluginProcessLog::droppedLine(1024) << false;
    QTest::newRow("room for a few lines") << QByteArray(512, 'x') + "\n" << true;
}

void tst_PluginProcessLog::aFullFileCostsNoMasking()
{
    QFETCH(QByteArray, existing);
    QFETCH(bool, reachesTheBound);
    QByteArray read;
    while (read.size() < 4 * 1024 * 1024)
        read += "login token=tk-4411 for {\"password\":\"pw\"}\n";
    constexpr int kReads = 4;
    const auto cpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    double before = cpuMs();
    for (int i = 0; i < kReads; ++i)
        QVERIFY(LogRedaction::redactLine(read).size() < read.size());
    const double maskMs = cpuMs() - before;

    QTemporaryDir dir;
    const QString path = dir.path() + "/p_1.log";
    writeFile(path, existing);
    if (reachesTheBound)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reached its limit"));
    LogRedaction::StreamMask output;
    before = cpuMs();
    for (int i = 0; i < kReads; ++i)
        QVERIFY(!PluginProcessLog::appendOutput(path, &output, read, false, 1024));
    const double appendMs = cpuMs() - before;
    QVERIFY2(appendMs < maskMs / 4, qPrintable(QStringLiteral("%1 ms to append, %2 ms to mask").arg(appendMs).arg(maskMs)));
    QVERIFY(readFile(path).endsWith(PluginProcessLog::droppedLine(1024)));
    QVERIFY(!readFile(path).contains("tk-4411"));
}

void tst_PluginProcessLog::appendingStopsAtTheBound_data()
{
    QTest::addColumn<QByteArray>("existing");  // the file before, "<none>" when there is none
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArray>("expected");  // "~" stands for the dropped line

    QTest::newRow("within the bound") << QByteArray("<none>") << QByteArrayList{"abc\n", "defg\n"}
                                      << QByteArray("abc\ndefg\n");
    QTest::newRow("up to the bound") << QByteArray("<none>") << QByteArrayList{"0123456789"}
                                     << QByteArray("0123456789");
    QTest::newRow("passing it at a line end") << QByteArray("<none>")
                                              << QByteArrayList{"0123\n", "56789\nabc\n", "more\n"}
                                              << QByteArray("0123\n56789\n~");
    QTest::newRow("passing it inside a line") << QByteArray("<none>") << QByteArrayList{"0123456789abc", "d"}
                                              << QByteArray("0123456789\n~");
    // A character of several UTF-8 bytes is kept whole or left out whole.
    QTest::newRow("passing it inside a character") << QByteArray("<none>") << QByteArrayList{"01234567\xE2\x82\xAC"}
                                                   << QByteArray("01234567\n~");
    QTest::newRow("passing it after a character") << QByteArray("<none>") << QByteArrayList{"0123456\xE2\x82\xAC!"}
                                                  << QByteArray("0123456\xE2\x82\xAC\n~");
    QTest::newRow("passing it inside a four-byte character") << QByteArray("0123456")
                                                             << QByteArrayList{"\xF0\x9F\x98\x80"}
                                                             << QByteArray("0123456\n~");
    // A file of an earlier run counts with what it holds.
    QTest::newRow("earlier file below the bound") << QByteArray("01234") << QByteArrayList{"56789abc"}
                                                  << QByteArray("0123456789\n~");
    QTest::newRow("earlier file at the bound") << QByteArray("012345678\n") << QByteArrayList{"x", "y"}
                                               << QByteArray("012345678\n~");
    QTest::newRow("earlier file at the bound inside a line") << QByteArray("0123456789") << QByteArrayList{"x"}
                                                             << QByteArray("0123456789\n~");
    QTest::newRow("earlier file that reached the bound") << QByteArray("0123456789\n~") << QByteArrayList{"x"}
                                                         << QByteArray("0123456789\n~");
    QTest::newRow("earlier file past the bound") << QByteArray("0123456789abcdef") << QByteArrayList{"x"}
                                                 << QByteArray("0123456789abcdef");
}

void tst_PluginProcessLog::appendingStopsAtTheBound()
{
    QFETCH(QByteArray, existing);
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArray, expected);
    constexpr qint64 bound = 10;
    const QByteArray dropped = PluginProcessLog::droppedLine(bound);
    QCOMPARE(dropped, QByteArray("[log limit] later output was dropped: this file holds at most 10 bytes\n"));
    QTemporaryDir dir;
    const QString path = dir.path() + "/p_1.log";
    if (existing != "<none>")
        writeFile(path, existing.replace('~', dropped));
    if (expected.contains('~') && !existing.contains(dropped))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Plug-in log .*/p_1.log reached its limit; "
                                                              "later output is dropped$"));
    for (const QByteArray& data : writes)
        PluginProcessLog::append(path, data, bound);
    QCOMPARE(readFile(path), expected.replace('~', dropped));
}

void tst_PluginProcessLog::consoleLine_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    const QString time = QStringLiteral("2026-03-04T05:06:07.089");
    QTest::newRow("info") << int(QWebEnginePage::InfoMessageLevel) << "file:///p/index.html" << "hello"
                          << "[" + time + "] [h5:info] file:///p/index.html:12 hello\n";
    QTest::newRow("warning") << int(QWebEnginePage::WarningMessageLevel) << "s.js" << "careful"
                             << "[" + time + "] [h5:warn] s.js:12 careful\n";
    QTest::newRow("error") << int(QWebEnginePage::ErrorMessageLevel) << "s.js" << "bad"
                           << "[" + time + "] [h5:error] s.js:12 bad\n";
    // Escapes and placeholders inside the filled texts stay as they are.
    QTest::newRow("percent escapes") << int(QWebEnginePage::InfoMessageLevel)
                                     << "file:///p/a%2Fb%3.html" << "%1 and %5"
                                     << "[" + time + "] [h5:info] file:///p/a%2Fb%3.html:12 %1 and %5\n";
}

void tst_PluginProcessLog::consoleLine()
{
    QFETCH(int, level);
    QFETCH(QString, source);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    QCOMPARE(PluginWebEnginePage::consoleLine(time, QWebEnginePage::JavaScriptConsoleMessageLevel(level), message,
                                              12, source),
             expected);
}

QTEST_GUILESS_MAIN(tst_PluginProcessLog)
#include "tst_pluginprocesslog.moc"
