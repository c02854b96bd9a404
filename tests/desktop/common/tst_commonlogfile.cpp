/*
 * Exercises Common::writeLogToFile against real files in temporary folders: the line format, the
 * level threshold, the paths it refuses and the masking of secret values. The threshold is state
 * shared by the whole process and set through Common::setPluginLogLevel, so init() restores it
 * before each test function and data row. The tests then write a line, read the file back through
 * lines() and compare only the part after the time stamp, which differs on every run.
 */
#include "common.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class tst_CommonLogFile : public QObject
{
    Q_OBJECT

private slots:
    // levelFilter() leaves the threshold at 3; this reset keeps the tests independent of their
    // order.
    void init() { Common::setPluginLogLevel(1); }
    void lineFormat_data();
    void lineFormat();
    void levelFilter();
    void refusedPaths();
    void linesAreMasked();

private:
    // A file that can't be opened gives an empty list, just as an empty file does. Blank lines are
    // dropped, so the newline that ends the last entry adds no extra element.
    static QStringList lines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

void tst_CommonLogFile::lineFormat_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("warn") << "ABC" << "warn" << "[ABC][W] hello";
    QTest::newRow("debug") << "com.x.plugin" << "debug" << "[com.x.plugin][D] hello";
    // An empty tag is written as "Public" rather than as empty brackets.
    QTest::newRow("error, empty tag") << "" << "error" << "[Public][E] hello";
}

void tst_CommonLogFile::lineFormat()
{
    QFETCH(QString, tag);
    QFETCH(QString, level);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    const QString path = dir.filePath("logs/nested/plugin.log");  // folder made on demand
    QVERIFY(Common::writeLogToFile(path, tag, "hello", level));
    QVERIFY(Common::writeLogToFile(path, tag, "hello", level));
    const QStringList written = lines(path);
    QCOMPARE(written.size(), 2);  // appended, not replaced
    // The stamp takes 26 characters: a bracket, 10 for the date, a space, 12 for the time with
    // milliseconds, a bracket and a space. That is why mid(26) below starts exactly at the tag.
    const QRegularExpression stamp(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] )");
    QVERIFY2(stamp.match(written[1]).hasMatch(), qPrintable(written[1]));
    QCOMPARE(written[1].mid(26), suffix);
}

void tst_CommonLogFile::levelFilter()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.log");
    // With the default level 1, "info" (rank 0) is dropped.
    QVERIFY(!Common::writeLogToFile(path, "T", "dropped", "info"));
    // A filtered line must not even create the file.
    QVERIFY(!QFile::exists(path));
    Common::setPluginLogLevel(0);
    QVERIFY(Common::writeLogToFile(path, "T", "kept", "info"));
    // value(0) gives an empty string when nothing was written, so the check fails instead of
    // indexing past the end.
    QVERIFY(lines(path).value(0).endsWith("[T][I] kept"));
    Common::setPluginLogLevel(3);
    QVERIFY(!Common::writeLogToFile(path, "T", "dropped", "warn"));
    QCOMPARE(lines(path).size(), 1);
}

void tst_CommonLogFile::refusedPaths()
{
    QTemporaryDir dir;
    // ".." anywhere is refused, also inside a plug-in's name; nothing is created.
    for (const QString &path : {dir.filePath("logs/../escape.log"), dir.filePath("com.x..plugin.log"),
                                dir.filePath("a../p.log"), QString()}) {
        // The expectation has to be set before the call, and the test also fails if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Invalid log file path:"));
        QVERIFY2(!Common::writeLogToFile(path, "T", "m", "error"), qPrintable(path));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The folder's place is taken by a file.
    QFile blocker(dir.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to create log directory:"));
    QVERIFY(!Common::writeLogToFile(dir.filePath("blocked/sub/p.log"), "T", "m", "error"));
}

// A plug-in's log file gets its lines masked, in the words of each language the program speaks.
void tst_CommonLogFile::linesAreMasked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.log");
    // The name and its separator stay and only the value becomes "***". A full-width colon
    // separates just as "=" does.
    QVERIFY(Common::writeLogToFile(path, "T", "join Netzwerkschlüssel=nk-5a01 クライアントシークレット：cs-7e2b", "error"));
    // "Bearer" is masked together with the value after it, but the text that follows survives.
    // "secretario" merely starts like a secret's name, so "Juan" has to stay readable.
    QVERIFY(Common::writeLogToFile(path, "T", "auth token=Bearer tb-33c9 ok; secretario=Juan", "error"));
    const QStringList written = lines(path);
    QCOMPARE(written.size(), 2);
    QVERIFY2(written[0].endsWith("[T][E] join Netzwerkschlüssel=*** クライアントシークレット：***"), qPrintable(written[0]));
    QVERIFY2(written[1].endsWith("[T][E] auth token=*** ok; secretario=Juan"), qPrintable(written[1]));
}

QTEST_GUILESS_MAIN(tst_CommonLogFile)
#include "tst_commonlogfile.moc"
