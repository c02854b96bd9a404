#include <applog.h>
#include <pendingwrites.h>
#include <taveloenv.h>
#include <tvloglevel.h>
#include <xlogreader.h>
#include <xlogwriter.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QTest>

class tst_AppLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writerRoundTrip();
    void dailyCapDropsTheRestWithOneWarning();
    void damagedBlockIsReported();
    void oldFilesAreRemoved();
    void bufferedRecordsSurviveACrash();
    void messagesFromAllThreadsReachTheFile();
    void secondStartAppendsToTheDaysFile();
    void everySinkWritesTheLineMasked();
    void levels_data();
    void levels();
    void lostServerNoticeEndsAtOnce();
    void anEndAtOnceWritesTheLastLines();
};

void tst_AppLog::initTestCase()
{
}

void tst_AppLog::writerRoundTrip()
{
    QTemporaryDir dir;
    XlogWriter writer;
    XlogConfig config;
    config.logDir = dir.path() + "/logs";
    config.namePrefix = "TaveloDeck";
    QVERIFY(writer.open(config));
    QByteArray expected;
    for (int i = 0; i < 2000; ++i) { // more than one block
        const QByteArray line = "line " + QByteArray::number(i) + " äöü\n";
        writer.append(line);
        expected += line;
    }
    writer.flush(true);
    const QString path = writer.currentFilePath();
    QCOMPARE(QFileInfo(path).fileName(), "TaveloDeck_" + QDate::currentDate().toString("yyyyMMdd") + ".xlog");
    writer.close();
    bool ok = false;
    QCOMPARE(XlogReader::readFile(path, &ok), expected);
    QVERIFY(ok);
    QVERIFY(QFileInfo(path).size() < expected.size()); // compressed
}

// A flood of messages fills one day's allowance, then one warning, then nothing more that day;
// a restart on the same day goes on counting from what the day's file already holds.
void tst_AppLog::dailyCapDropsTheRestWithOneWarning()
{
    QTemporaryDir dir;
    XlogConfig config;
    config.logDir = dir.path() + "/logs";
    config.namePrefix = "TaveloDeck";
    config.maxBytesPerDay = 10000;
    QString path;
    {
        XlogWriter writer;
        QVERIFY(writer.open(config));
        for (int i = 0; i < 2000; ++i)
            writer.append("flood line " + QByteArray::number(i).rightJustified(5, '0') + "\n");
        writer.flush(true);
        path = writer.currentFilePath();
    }
    bool ok = false;
    const QByteArray text = XlogReader::readFile(path, &ok);
    QVERIFY(ok);
    QVERIFY(text.startsWith("flood line 00000\n"));
    QCOMPARE(text.count("further messages of the day are dropped"), 1);
    QVERIFY(text.endsWith("further messages of the day are dropped\n"));
    const qsizetype kept = text.count("flood line ");
    QCOMPARE(kept, 10000 / 17); // every line is 17 bytes
    QVERIFY(!text.contains("flood line " + QByteArray::number(kept).rightJustified(5, '0')));

    XlogWriter again;
    QVERIFY(again.open(config));
    again.append("after restart\n");
    again.flush(true);
    again.close();
    const QByteArray after = XlogReader::readFile(path, &ok);
    QVERIFY(!after.contains("after restart"));
}

void tst_AppLog::damagedBlockIsReported()
{
    QTemporaryDir dir;
    XlogWriter writer;
    XlogConfig config;
    config.logDir = dir.path();
    config.namePrefix = "T";
    QVERIFY(writer.open(config));
    writer.append("first\n");
    writer.flush(true);
    writer.append("second\n");
    writer.close();
    QFile file(writer.currentFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.chop(3);
    bool ok = true;
    QCOMPARE(XlogReader::decode(bytes, &ok), QByteArray("first\n"));
    QVERIFY(!ok);
}

void tst_AppLog::bufferedRecordsSurviveACrash()
{
    QTemporaryDir dir;
    XlogConfig config;
    config.logDir = dir.path();
    config.namePrefix = "TaveloDeck";
    const QString buffer = dir.filePath("TaveloDeck.mmap3");
    {
        XlogWriter writer;
        QVERIFY(writer.open(config));
        writer.append("not yet written\n");
        // Before the writer thread ran, the record is already in the buffer file.
        QFile file(buffer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("not yet written"));
    }
    // A run that ended without writing its buffer: the next open writes it into the day's file,
    // masked as every line is (an older version's run may have buffered a secret).
    QFile file(buffer);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Records of the application's log are masked whole, as the live path masked their messages:
    // a JSON key on one line and its value on the next.
    const QByteArray lost = "lost in a crash\nrecord of a login token=tk-40e1 at 12:00\n"
                            "[I][2026-12-30 10:00:00.000][41, 41*][Sync][a.cpp:1, f][answer {\"password\":\n"
                            "\"pw-mm3\",\"ok\":true}\n"
                            "[W][2026-12-30 10:00:00.001][41, 42][Sync][a.cpp:2, f][a \"quote\n"
                            "[I][2026-12-30 10:00:00.002][41, 41*][Sync][a.cpp:3, f][next password=pw-4e2\n";
    QByteArray header(4, 0);
    qToBigEndian<quint32>(quint32(lost.size()), header.data());
    file.write(header + lost);
    file.close();
    XlogWriter writer;
    QVERIFY(writer.open(config));
    const QString path = writer.currentFilePath();
    writer.close();
    const QByteArray text = XlogReader::readFile(path);
    QVERIFY(text.contains("not yet written"));
    QCOMPARE(text.count("lost in a crash"), 1);
    QVERIFY(text.contains("record of a login token=*** at 12:00\n"));
    QVERIFY(!text.contains("tk-40e1"));
    QVERIFY2(text.contains("[answer {\"password\":\n\"***\",\"ok\":true}\n"), text.constData());
    QVERIFY(!text.contains("pw-mm3"));
    // A record's unclosed quote ends with its record: the next one is masked as itself.
    QVERIFY(text.contains("[a \"quote\n[I][2026-12-30 10:00:00.002][41, 41*][Sync][a.cpp:3, f][next password=***\n"));
}

void tst_AppLog::oldFilesAreRemoved()
{
    QTemporaryDir dir;
    const auto make = [&](const QString &name, int ageDays) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-ageDays), QFileDevice::FileModificationTime));
    };
    make("TaveloDeck_old.xlog", 11);
    make("TaveloDeck_recent.xlog", 9);
    make("other.txt", 30);
    XlogWriter writer;
    XlogConfig config;
    config.logDir = dir.path();
    config.namePrefix = "TaveloDeck";
    QVERIFY(writer.open(config));
    QVERIFY(!QFile::exists(dir.filePath("TaveloDeck_old.xlog")));
    QVERIFY(QFile::exists(dir.filePath("TaveloDeck_recent.xlog")));
    QVERIFY(QFile::exists(dir.filePath("other.txt")));
}

void tst_AppLog::messagesFromAllThreadsReachTheFile()
{
    QTemporaryDir dir;
    AppLog &log = AppLog::getInstance();
    log.init(dir.path());
    QVERIFY(log.isOpen());
    qInfo() << "info from main";
    qWarning("warning %d", 42);
    QThread *worker = QThread::create([] {
        for (int i = 0; i < 100; ++i)
            qInfo() << "worker" << i;
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    log.sync();
    const QString path = log.currentLogFile();
    log.deInit();
    QVERIFY(!log.isOpen());
    qDebug() << "after deInit"; // goes to the default output, not to the closed file

    const QByteArray text = XlogReader::readFile(path);
    QVERIFY(text.contains("[I]["));
    QVERIFY(text.contains("info from main"));
    QVERIFY(text.contains("[W]["));
    QVERIFY(text.contains("warning 42"));
    QVERIFY(text.contains("worker 99"));
    QVERIFY(text.contains("[D]["));
    QVERIFY(text.contains("[Sync]"));
    QVERIFY(text.contains("Start Sync Log..."));
    QVERIFY(!text.contains("after deInit"));
    QCOMPARE(text.count("worker "), 100);
}

void tst_AppLog::secondStartAppendsToTheDaysFile()
{
    QTemporaryDir dir;
    AppLog &log = AppLog::getInstance();
    log.init(dir.path());
    qInfo() << "first run";
    log.deInit();
    log.init(dir.path());
    qInfo() << "second run";
    const QString path = log.currentLogFile();
    log.deInit();
    QCOMPARE(QDir(dir.path()).entryList({"*.xlog"}).size(), 1);
    const QByteArray text = XlogReader::readFile(path);
    QVERIFY(text.indexOf("first run") >= 0);
    QVERIFY(text.indexOf("second run") > text.indexOf("first run"));
}

// A site that logs a secret without masking it: the day's file, the memory-mapped buffer and, with
// --log, standard output all get the line with the secret masked, and the rest of it as it was.
void tst_AppLog::everySinkWritesTheLineMasked()
{
    QTemporaryDir dir;
    AppLog &log = AppLog::getInstance();
    log.init(dir.path());
    QVERIFY(log.isOpen());
    // Standard output into a file while the lines are logged.
    const QString outPath = dir.filePath("stdout.txt");
    std::fflush(stdout);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int outFile = ::open(QFile::encodeName(outPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(savedOut >= 0 && outFile >= 0);
    ::dup2(outFile, STDOUT_FILENO);
    ::close(outFile);
    TaveloEnv::Instance().m_log = true;
    qInfo().noquote() << R"(login answer {"user":"ann","token":"tok-6d2a91"} in 12 ms)";
    qWarning().noquote() << "retry with Authorization: Bearer brr-55e0c7";
    qInfo() << "plain line";
    qInfo().noquote() << "plug-in asked /cb?q=token%3DS-pct-99cc&x=1";
    // The words of the program's other languages, a scheme and a cookie's pairs after "=".
    qInfo().noquote() << "join WLAN-Schlüssel=wl-4e7a8c { 'クッキー': 'ck-0b5d3f' } 存取權杖：at-9c1e27";
    qInfo().noquote() << "retry headers=Authorization=Bearer br2-71d0aa cookie=a=1; sid=sd-38e5c2 ok";
    TaveloEnv::Instance().m_log = false;
    std::fflush(stdout);
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(savedOut);
    const QString path = log.currentLogFile();
    log.deInit();

    QFile mmap(dir.filePath("TaveloDeck.mmap3"));
    QFile out(outPath);
    QVERIFY(mmap.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadOnly));
    const QList<QPair<QString, QByteArray>> sinks{
        {"xlog", XlogReader::readFile(path)}, {"mmap3", mmap.readAll()}, {"stdout", out.readAll()}};
    for (const auto &[name, text] : sinks) {
        for (const char *secret : {"tok-6d2a91", "brr-55e0c7", "S-pct-99cc", "wl-4e7a8c", "ck-0b5d3f", "at-9c1e27", "br2-71d0aa", "sd-38e5c2"})
            QVERIFY2(!text.contains(secret), qPrintable(name + QLatin1String(": ") + QLatin1String(secret)));
        QVERIFY2(text.contains("retry headers=Authorization=*** cookie=*** ok"), qPrintable(name));
        QVERIFY2(text.contains("plug-in asked /cb?q=token%3D***&x=1"), qPrintable(name));
        QVERIFY2(text.contains(R"(login answer {"user":"ann","token":"***"} in 12 ms)"), qPrintable(name));
        QVERIFY2(text.contains("retry with Authorization: ***"), qPrintable(name));
        QVERIFY2(text.contains("plain line"), qPrintable(name));
    }
}

void tst_AppLog::levels_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("tag");
    QTest::newRow("debug") << "debug" << 1 << "D";
    QTest::newRow("warn") << "warn" << 2 << "W";
    QTest::newRow("error") << "error" << 3 << "E";
    QTest::newRow("info") << "info" << 0 << "I";
    QTest::newRow("Debug other case") << "Debug" << 0 << "I";
    QTest::newRow("empty") << "" << 0 << "I";
}

void tst_AppLog::levels()
{
    QFETCH(QString, word);
    QTEST(TvLogLevel::getLevel(word), "level");
    QTEST(TvLogLevel::toLevelTag(word), "tag");
}

// The toolkit's notice that its X connection broke comes just before it calls exit() with the
// program's threads running: the log writes the line to its file and ends the process at once.
void tst_AppLog::lostServerNoticeEndsAtOnce()
{
    QTemporaryDir dir;
    int pipeFds[2];
    QVERIFY(::pipe(pipeFds) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        AppLog::getInstance().init(dir.path());
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], "C", 1); // went on past the notice
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray said;
    char byte = 0;
    pollfd waiter{pipeFds[0], POLLIN, 0};
    while (::poll(&waiter, 1, 20000) > 0 && ::read(pipeFds[0], &byte, 1) == 1)
        said += byte;
    ::close(pipeFds[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(said.isEmpty(), "the process went on after the toolkit's notice");
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.xlog")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(XlogReader::readFile(dir.filePath(files.first())).contains("The X11 connection broke"));
}

// An end of the process at once runs no destructor and no exit handler, only the program's pending
// writes: the open log is among them, so its last lines are in the day's file, not only in the
// buffer the next start recovers.
void tst_AppLog::anEndAtOnceWritesTheLastLines()
{
    QTemporaryDir dir;
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        AppLog::getInstance().init(dir.path());
        qWarning("the last line before an end at once");
        PendingWrites::flushAll();
        std::_Exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.xlog")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(XlogReader::readFile(dir.filePath(files.first())).contains("the last line before an end at once"));
}

QTEST_GUILESS_MAIN(tst_AppLog)
#include "tst_applog.moc"
