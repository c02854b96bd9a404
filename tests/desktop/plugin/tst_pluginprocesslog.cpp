#include "pluginprocesslog.h"
#include "pluginwebenginepage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
    void outputIsMaskedInWholeLines();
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

// A plug-in's output comes in reads that may split a line anywhere, a secret's value included: the
// file gets whole lines, each masked, and what is left when the process ends.
void tst_PluginProcessLog::outputIsMaskedInWholeLines()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/p_1.log";
    QByteArray pending;
    for (const QByteArray& read : {QByteArray("ready\nlogin password=hun"), QByteArray("ter2 ok\nGET /x?tok"),
                                   QByteArray("en=abc&y=1\nlast bearer xyz")})
        QVERIFY(PluginProcessLog::append(path, PluginProcessLog::takeLines(&pending, read)));
    QCOMPARE(readFile(path), QByteArray("ready\nlogin password=*** ok\n" "GET /x?token=***&y=1\n"));
    QVERIFY(PluginProcessLog::append(path, PluginProcessLog::takeLines(&pending, {}, true)));
    QCOMPARE(readFile(path), QByteArray("ready\nlogin password=*** ok\nGET /x?token=***&y=1\nlast bearer ***"));
    QVERIFY(pending.isEmpty());

    // A line that never ends is written once it passes the bound, not held without end.
    const QByteArray endless(PluginProcessLog::kMaxPendingLineBytes + 1, 'x');
    QCOMPARE(PluginProcessLog::takeLines(&pending, endless), endless);
    QVERIFY(pending.isEmpty());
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
