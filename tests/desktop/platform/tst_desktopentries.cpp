// The desktop's application entries as the reader lists them: values, commands, the entries it
// leaves out, the files it never reads, the languages, and when it reads the folders again.
#include "desktopentries.h"

#include "logcapture.h"
#include "peakmemory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QFuture>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QString writeProgram(const QString &path)
{
    writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// Puts the times of the folders below root a second back, as folders not changed just now have:
// the reader reads a folder changed within its clock's step of a read once more.
void settle(const QString &root)
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {{now.tv_sec - 1, now.tv_nsec}, {now.tv_sec - 1, now.tv_nsec}};
    QStringList folders{root};
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    for (const QString &folder : std::as_const(folders))
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

int readLines(const LogCapture &log)
{
    int count = 0;
    for (const QString &line : log.lines())
        count += line.startsWith(QLatin1String("Read ")) ? 1 : 0;
    return count;
}

} // namespace

class tst_DesktopEntries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void entries_data();
    void entries();
    void localisedNameAndIcon_data();
    void localisedNameAndIcon();
    void readOnceAndAgainWhenTheFoldersChange();
    void readAgainWhenAnEntryChangesInPlace();
    void readAgainWhenTheLanguageOrSearchPathChanges();
    void answersWhileAFolderKeepsChanging();
    void readStopsAtItsBounds_data();
    void readStopsAtItsBounds();
    void slowReadStopsAtItsTimeBound();
    void programEndDoesNotWaitForARead();
    void launchInItsFolderOncePerFile();

private:
    // all(), given a bound: a reader held by a file would otherwise hold the test.
    QList<DesktopEntry> readWithin(int ms);

    QTemporaryDir m_dir;
    QString m_tool;
    QString m_spaced;
    QString m_fifo;
};

void tst_DesktopEntries::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tool = writeProgram(m_dir.filePath("bin/tool"));
    m_spaced = writeProgram(m_dir.filePath("My Tools/rec tool"));
    m_fifo = m_dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
    qputenv("XDG_DATA_DIRS", m_dir.filePath("none").toUtf8());
    // Untranslated names, whatever language the run has.
    qputenv("LC_ALL", "C");
    // The test's CTest environment names this session's desktop "TaveloTest".
    QCOMPARE(qgetenv("XDG_CURRENT_DESKTOP"), QByteArray("TaveloTest"));
}

void tst_DesktopEntries::cleanup()
{
    // A reader that opened the pipe is let go, whatever the test found.
    const int writer = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    qputenv("LC_ALL", "C");
}

QList<DesktopEntry> tst_DesktopEntries::readWithin(int ms)
{
    QFuture<QList<DesktopEntry>> read = QtConcurrent::run([] { return DesktopEntries::all(); });
    if (!QTest::qWaitFor([&] { return read.isFinished(); }, ms))
        return {};
    return read.result();
}

void tst_DesktopEntries::entries_data()
{
    QTest::addColumn<QByteArray>("text");     // "@TOOL@" and "@SPACED@" stand for two programs
    QTest::addColumn<QString>("kind");        // how the entry file is made: "file", "pipe", "device", "loops", "huge", "folder"
    QTest::addColumn<QString>("listed");      // the listing, empty when the entry is not listed
    QTest::addColumn<bool>("offered");        // among the applications a user picks from
    QTest::addColumn<QString>("logged");      // a line the reader logs of the entry

    const QByteArray head = "[Desktop Entry]\nType=Application\n";
    QTest::newRow("escapes in values")
        << head + "Name=Name\\swith\\sescapes\\;\nExec=@TOOL@\nIcon=my\\sicon\n" << "file"
        << "Name with escapes;|@TOOL@|[]|-1|my icon" << true << QString();
    QTest::newRow("quoted program with blanks and %U")
        << head + "Name=Rec\nExec=\"@SPACED@\" --flag \"two words\" %U\n" << "file"
        << "Rec|@SPACED@|[--flag,two words]|2+|" << true << QString();
    QTest::newRow("field codes %i, %c and %%")
        << head + "Name=Tool\nIcon=tool-icon\nExec=@TOOL@ %i --title %c 100%% %f\n" << "file"
        << "Tool|@TOOL@|[--icon,tool-icon,--title,Tool,100%]|5|tool-icon" << true << QString();
    QTest::newRow("reserved characters quoted")
        << head + "Name=Shell\nExec=sh -c \"echo \\\\\"a b\\\\\" \\\\$HOME \\\\`x\\\\` \\\\\\\\\"\n" << "file"
        << "Shell|" + QStandardPaths::findExecutable("sh") + "|[-c,echo \"a b\" $HOME `x` \\]|-1|" << true << QString();
    QTest::newRow("env and its assignments before the program")
        << head + "Name=Zoned\nExec=env -u LANG TZ=UTC @TOOL@ --x\n" << "file"
        << "Zoned|@TOOL@|[--x]|-1|" << true << QString();
    QTest::newRow("TryExec with a blank") << head + "Name=Try\nTryExec=@SPACED@\nExec=@TOOL@\n" << "file"
                                          << "Try|@TOOL@|[]|-1|" << true << QString();
    QTest::newRow("TryExec not installed")
        << head + "Name=Gone\nTryExec=/no/such/program\nExec=@TOOL@\n" << "file" << "" << false << QString();
    QTest::newRow("program not installed") << head + "Name=Gone\nExec=no-such-program-anywhere %U\n" << "file"
                                           << "" << false << QString();
    QTest::newRow("hidden") << head + "Name=Hidden\nHidden=true\nExec=@TOOL@\n" << "file" << "" << false << QString();
    QTest::newRow("no display") << head + "Name=Helper\nNoDisplay=true\nExec=@TOOL@\n" << "file"
                                << "Helper|@TOOL@|[]|-1|" << false << QString();
    QTest::newRow("only in another desktop") << head + "Name=Other\nOnlyShowIn=KDE;\nExec=@TOOL@\n" << "file"
                                             << "Other|@TOOL@|[]|-1|" << false << QString();
    QTest::newRow("only in this desktop") << head + "Name=Ours\nOnlyShowIn=KDE;TaveloTest;\nExec=@TOOL@\n"
                                          << "file" << "Ours|@TOOL@|[]|-1|" << true << QString();
    QTest::newRow("not in this desktop") << head + "Name=Not\nNotShowIn=TaveloTest;\nExec=@TOOL@\n" << "file"
                                         << "Not|@TOOL@|[]|-1|" << false << QString();
    QTest::newRow("a link, not an application")
        << QByteArray("[Desktop Entry]\nType=Link\nName=Link\nURL=http://example.org\n") << "file" << "" << false << QString();
    QTest::newRow("another group first") << "[Other]\nName=X\n" + head + "Name=Late\nExec=@TOOL@\n" << "file"
                                         << "" << false << QString();
    // A pipe holding an entry another program writes: a reader that opened it would take what
    // the pipe holds, or wait for a writer for good. A device is not opened either.
    QTest::newRow("a link to a pipe") << head + "Name=Piped\nExec=@TOOL@\n" << "pipe" << "" << false
                                      << "it is not a regular file";
    QTest::newRow("a link to a device") << QByteArray() << "device" << "" << false << "it is not a regular file";
    // A scan of the folders that followed such links would never end.
    QTest::newRow("links back to the folder") << QByteArray() << "loops" << "" << false << QString();
    // Sparse, so it costs no disk: a reader that read it whole would take a gigabyte of memory.
    QTest::newRow("a huge file") << head + "Name=Huge\nExec=@TOOL@\n" << "huge" << "" << false << QString();
    QTest::newRow("a folder named like an entry") << QByteArray() << "folder" << "" << false << QString();
}

void tst_DesktopEntries::entries()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, kind);
    QFETCH(QString, listed);
    QFETCH(bool, offered);
    QFETCH(QString, logged);
    QTemporaryDir home;
    const QString file = home.filePath("applications/entry.desktop");
    text.replace("@TOOL@", m_tool.toUtf8()).replace("@SPACED@", m_spaced.toUtf8());
    if (kind == QLatin1String("file") || kind == QLatin1String("huge"))
        writeFile(file, text);
    if (kind == QLatin1String("huge"))
        QVERIFY(QFile::resize(file, qint64(1) << 30));
    int pipe = -1;
    const auto closePipe = qScopeGuard([&pipe] {
        if (pipe >= 0)
            ::close(pipe);
    });
    if (kind == QLatin1String("pipe")) {
        // Both ends held here, so that what is written stays in the pipe.
        pipe = ::open(QFile::encodeName(m_fifo).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(pipe >= 0);
        QCOMPARE(::write(pipe, text.constData(), size_t(text.size())), ssize_t(text.size()));
    }
    QVERIFY(QDir().mkpath(home.filePath("applications")));
    if (kind == QLatin1String("pipe"))
        QVERIFY(QFile::link(m_fifo, file));
    if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    if (kind == QLatin1String("loops")) {
        QVERIFY(QFile::link(QStringLiteral("."), home.filePath("applications/self")));
        QVERIFY(QFile::link(QStringLiteral("."), home.filePath("applications/other")));
    }
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(file));
    // An entry beside it that is always listed: the reader goes on past the one that is not.
    writeFile(home.filePath("applications/plain.desktop"),
              "[Desktop Entry]\nType=Application\nName=Plain\nExec=" + m_tool.toUtf8() + "\n");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());

    LogCapture log("tavelo.platform");
    PeakMemory memory;
    const QList<DesktopEntry> all = readWithin(15000);
    QVERIFY2(!all.isEmpty(), "the read did not end in time");
    QVERIFY2(memory.growth() < (64 << 20), qPrintable(PeakMemory::mib(memory.growth())));
    QString found;
    for (const DesktopEntry &entry : all) {
        if (entry.id != QLatin1String("entry.desktop"))
            continue;
        found = QStringList{entry.name, entry.program, '[' + entry.arguments.join(',') + ']',
                            QString::number(entry.filesAt) + (entry.manyFiles ? "+" : ""), entry.iconName}
                    .join('|');
    }
    found.replace(m_tool, "@TOOL@").replace(m_spaced, "@SPACED@");
    QCOMPARE(found, listed);
    QCOMPARE(all.last().name, QStringLiteral("Plain"));
    bool inApplications = false;
    for (const DesktopEntry &entry : DesktopEntries::applications())
        inApplications |= entry.id == QLatin1String("entry.desktop");
    QCOMPARE(inApplications, offered);
    if (!logged.isEmpty())
        QVERIFY2(log.lines().filter(file).filter(logged).size() == 1, qPrintable(log.lines().join('\n')));
    if (pipe >= 0) {
        QByteArray left(text.size() + 1, '\0');
        QCOMPARE(QByteArray(left.constData(), ::read(pipe, left.data(), size_t(left.size()))), text);
    }
}

void tst_DesktopEntries::localisedNameAndIcon_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("country and modifier") << QByteArray("sr_RS@latin") << "sr_RS@latin";
    QTest::newRow("country before modifier") << QByteArray("sr_RS.UTF-8@ijekavian") << "sr_RS";
    QTest::newRow("modifier without country") << QByteArray("sr_ME@latin") << "sr@latin";
    QTest::newRow("language") << QByteArray("sr_BA") << "sr";
    QTest::newRow("other language") << QByteArray("fr_FR.UTF-8") << "plain";
    QTest::newRow("C locale") << QByteArray("C") << "plain";
}

void tst_DesktopEntries::localisedNameAndIcon()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, name);
    QTemporaryDir home;
    const QString file = home.filePath("applications/lang.desktop");
    QByteArray keys;
    for (const char *variant : {"", "[sr]", "[sr_RS]", "[sr@latin]", "[sr_RS@latin]", "[sr@ijekavian]"}) {
        const QByteArray value = *variant ? QByteArray(variant).mid(1).chopped(1) : QByteArray("plain");
        keys += "Name" + QByteArray(variant) + '=' + value + "\nIcon" + variant + "=icon-" + value + '\n';
    }
    writeFile(file, "[Desktop Entry]\nType=Application\nExec=" + m_tool.toUtf8() + '\n' + keys);
    qputenv("LC_ALL", locale);
    const DesktopEntry entry = DesktopEntries::read(file);
    QCOMPARE(entry.name, name);
    QCOMPARE(entry.iconName, "icon-" + name);
}

void tst_DesktopEntries::readOnceAndAgainWhenTheFoldersChange()
{
    QTemporaryDir home;
    const QByteArray exec = "Exec=" + m_tool.toUtf8() + '\n';
    writeFile(home.filePath("applications/a.desktop"),
              "[Desktop Entry]\nType=Application\nName=A\nName[de]=A de\n" + exec);
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    settle(home.path());
    LogCapture log("tavelo.platform");
    const auto names = [] {
        QStringList found;
        for (const DesktopEntry &entry : DesktopEntries::all())
            found << entry.id + '=' + entry.name;
        return found;
    };

    QCOMPARE(names(), QStringList{"a.desktop=A"});
    QCOMPARE(names(), QStringList{"a.desktop=A"});
    QCOMPARE(DesktopEntries::current().size(), 1);
    QCOMPARE(readLines(log), 1);

    // A new entry in a new folder below, one removed, another language: each is read again.
    writeFile(home.filePath("applications/kde/b.desktop"), "[Desktop Entry]\nType=Application\nName=B\n" + exec);
    settle(home.path());
    QCOMPARE(names(), (QStringList{"a.desktop=A", "kde-b.desktop=B"}));
    writeFile(home.filePath("applications/kde/c.desktop"), "[Desktop Entry]\nType=Application\nName=C\n" + exec);
    settle(home.path());
    QCOMPARE(names(), (QStringList{"a.desktop=A", "kde-b.desktop=B", "kde-c.desktop=C"}));
    QVERIFY(QFile::remove(home.filePath("applications/a.desktop")));
    settle(home.path());
    QCOMPARE(names(), (QStringList{"kde-b.desktop=B", "kde-c.desktop=C"}));
    writeFile(home.filePath("applications/a.desktop"),
              "[Desktop Entry]\nType=Application\nName=A\nName[de]=A de\n" + exec);
    settle(home.path());
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCOMPARE(names().value(0), QStringLiteral("a.desktop=A de"));
    QCOMPARE(readLines(log), 5);

    // The window's list answers at once with the entries last read, and has the new ones once
    // they are read beside it.
    QVERIFY(QFile::remove(home.filePath("applications/kde/c.desktop")));
    settle(home.path());
    QCOMPARE(DesktopEntries::current().size(), 3);
    QTRY_COMPARE(DesktopEntries::current().size(), 2);
    QCOMPARE(readLines(log), 6);
}

// An entry written again in place leaves its folder's time and names as they were: it is read
// again all the same, as a new one is.
void tst_DesktopEntries::readAgainWhenAnEntryChangesInPlace()
{
    QTemporaryDir home;
    const QString file = home.filePath("applications/edited.desktop");
    const QByteArray head = "[Desktop Entry]\nType=Application\nExec=" + m_tool.toUtf8() + "\nName=";
    writeFile(file, head + "Before\n");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    settle(home.path());
    QCOMPARE(DesktopEntries::all().value(0).name, QStringLiteral("Before"));
    const QString folder = home.filePath("applications");
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &before), 0);

    QFile edited(file);
    QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write(head + "After\n");
    edited.close();
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &after), 0);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(DesktopEntries::all().value(0).name, QStringLiteral("After"));
}

// An entry whose program comes onto the search path is listed at the next read, and leaves the
// list when it goes off it; its name follows the language, with the folders unchanged.
void tst_DesktopEntries::readAgainWhenTheLanguageOrSearchPathChanges()
{
    QTemporaryDir home;
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    writeProgram(home.filePath("late/tavelo-late-tool"));
    writeFile(home.filePath("applications/late.desktop"),
              "[Desktop Entry]\nType=Application\nName=Late\nName[de]=Spät\nExec=tavelo-late-tool --x\n");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    settle(home.path());
    QVERIFY(DesktopEntries::all().isEmpty());
    qputenv("PATH", path + ':' + QFile::encodeName(home.filePath("late")));
    QCOMPARE(DesktopEntries::all().value(0).program, home.filePath("late/tavelo-late-tool"));
    QCOMPARE(DesktopEntries::all().value(0).name, QStringLiteral("Late"));
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCOMPARE(DesktopEntries::all().value(0).name, QStringLiteral("Spät"));
    qputenv("PATH", path);
    QVERIFY(DesktopEntries::all().isEmpty());
}

// A folder that never stops changing, as while a package is installed: a caller has the entries
// as last read within the wait's bound, and they are read again meanwhile.
void tst_DesktopEntries::answersWhileAFolderKeepsChanging()
{
    QTemporaryDir home;
    const QByteArray exec = "Exec=" + m_tool.toUtf8() + '\n';
    for (int i = 0; i < 2000; ++i)
        writeFile(home.filePath(QStringLiteral("applications/e%1.desktop").arg(i, 4, 10, QLatin1Char('0'))),
                  "[Desktop Entry]\nType=Application\nName=E\n" + exec);
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    std::atomic<bool> stop{false};
    const QString busy = home.filePath("applications/busy.desktop");
    std::thread writer([&] {
        for (int i = 0; !stop; ++i) {
            QFile next(busy + ".new");
            if (next.open(QIODevice::WriteOnly))
                next.write("[Desktop Entry]\nType=Application\nName=Busy " + QByteArray::number(i) + '\n' + exec);
            next.close();
            ::rename(QFile::encodeName(next.fileName()).constData(), QFile::encodeName(busy).constData());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const auto join = qScopeGuard([&] {
        stop = true;
        writer.join();
    });
    LogCapture log("tavelo.platform");
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer took;
        took.start();
        readWithin(DesktopEntries::kWaitMs + 12000);
        QVERIFY2(took.elapsed() < DesktopEntries::kWaitMs + 12000, "all() did not answer");
    }
    QTRY_COMPARE_WITH_TIMEOUT(DesktopEntries::current().size(), 2001, 30000);
    // Read again and again, but not on a whole core: each read waits as long as the last took.
    const auto cpuMs = [] {
        timespec used = {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
    };
    const int reads = readLines(log);
    const qint64 cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    QTRY_VERIFY_WITH_TIMEOUT((DesktopEntries::current(), readLines(log) > reads + 4), 60000);
    const double share = double(cpuMs() - cpuBefore) / double(wall.elapsed());
    QVERIFY2(share < 0.65, qPrintable(QStringLiteral("the reads took %1 of a core").arg(share)));
}

// However much the folders hold, one read takes at most its bound of entries, folders and names,
// keeps what it read, and says so.
void tst_DesktopEntries::readStopsAtItsBounds_data()
{
    // Each name made: "entry", "large" (an entry of 400 KiB), "folder" (with an entry) or "name".
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("stopped");
    QTest::addColumn<int>("listed");     // at most this many entries listed
    QTest::newRow("entries") << "entry" << DesktopEntries::kMaxEntries + 100
                             << QStringLiteral("%1 entries").arg(DesktopEntries::kMaxEntries) << DesktopEntries::kMaxEntries;
    QTest::newRow("folders") << "folder" << DesktopEntries::kMaxFolders + 100
                             << QStringLiteral("%1 folders").arg(DesktopEntries::kMaxFolders) << DesktopEntries::kMaxFolders;
    QTest::newRow("bytes") << "large" << 100
                           << QStringLiteral("%1 bytes of entries").arg(DesktopEntries::kMaxReadBytes) << 99;
    QTest::newRow("names") << "name" << DesktopEntries::kMaxNames + 100
                           << QStringLiteral("%1 names").arg(DesktopEntries::kMaxNames) << 1;
}

void tst_DesktopEntries::readStopsAtItsBounds()
{
    QFETCH(QString, shape);
    QFETCH(int, count);
    QFETCH(QString, stopped);
    QFETCH(int, listed);
    QTemporaryDir home;
    const QByteArray text = "[Desktop Entry]\nType=Application\nName=Many\nExec=" + m_tool.toUtf8() + '\n';
    const QString applications = home.filePath("applications");
    QVERIFY(QDir().mkpath(applications));
    for (int i = 0; i < count; ++i) {
        QString path = applications + QStringLiteral("/m%1").arg(i);
        if (shape == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
            path += QStringLiteral("/m.desktop");
        } else if (shape != QLatin1String("name")) {
            path += QStringLiteral(".desktop");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (shape != QLatin1String("name"))
            file.write(text);
        if (shape == QLatin1String("large"))
            file.write(QByteArray(400 * 1024 / 64, 'x').prepend("# ").append('\n').repeated(64));
    }
    if (shape == QLatin1String("name"))
        writeFile(applications + QStringLiteral("/zz.desktop"), text);
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    settle(home.path());
    LogCapture log("tavelo.platform");
    PeakMemory memory;
    QTRY_VERIFY_WITH_TIMEOUT(readLines(log) > 0 || (DesktopEntries::refresh(), false), 60000);
    const int kept = int(DesktopEntries::current().size());
    QVERIFY2(kept <= listed, qPrintable(QStringLiteral("%1 entries kept").arg(kept)));
    QVERIFY2(!log.lines().filter("read in part: the read stopped as \"" + stopped).isEmpty(),
             qPrintable(log.lines().join('\n')));
    QVERIFY2(memory.growth() < (128 << 20), qPrintable(PeakMemory::mib(memory.growth())));
}

// Thousands of entries whose program is looked for in thousands of folders: a read that
// would take longer than its own bound.
void writeSlowEntries(const QString &home, QStringList &search)
{
    for (int i = 0; i < 3000; ++i)
        writeFile(home + QStringLiteral("/applications/s%1.desktop").arg(i),
                  "[Desktop Entry]\nType=Application\nName=Slow\nExec=tavelo-no-such-tool-" + QByteArray::number(i) + '\n');
    for (int i = 0; i < 10000; ++i)
        search << QStringLiteral("/n/%1").arg(i);
}

// A read that would take half a minute stops at its bound of time, and says so.
void tst_DesktopEntries::slowReadStopsAtItsTimeBound()
{
    QTemporaryDir home;
    QStringList search;
    writeSlowEntries(home.path(), search);
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", search.join(':').toUtf8());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    settle(home.path());
    LogCapture log("tavelo.platform");
    QElapsedTimer took;
    took.start();
    DesktopEntries::refresh();
    QTRY_VERIFY_WITH_TIMEOUT(readLines(log) > 0, 60000);
    QVERIFY2(took.elapsed() < DesktopEntries::kReadMs + 5000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(!log.lines().filter("read in part: the read stopped as \"it took").isEmpty(),
             qPrintable(log.lines().join('\n')));
}

// A program that ends while the entries are read ends at once: the read stops behind it.
void tst_DesktopEntries::programEndDoesNotWaitForARead()
{
    QTemporaryDir home;
    QStringList search;
    writeSlowEntries(home.path(), search);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TAVELO_ENTRIES_END_DURING_READ", "1");
    environment.insert("XDG_DATA_HOME", home.path());
    environment.insert("PATH", search.join(':'));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer took;
    took.start();
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    const bool ended = child.waitForFinished(20000);
    const qint64 ms = took.elapsed();
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(ms < 4000, qPrintable(QStringLiteral("the program took %1 ms to end").arg(ms)));
}

// An entry starts in its Path, once for each file its %f takes, while the desktop's folders hold
// links back up (a launcher that scanned them first would never start it).
void tst_DesktopEntries::launchInItsFolderOncePerFile()
{
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath("applications/work")));
    QVERIFY(QFile::link(QStringLiteral("."), home.filePath("applications/self")));
    QVERIFY(QFile::link(QStringLiteral("."), home.filePath("applications/other")));
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString log = home.filePath("started.log");
    const QString file = home.filePath("applications/starter.desktop");
    writeFile(file, "[Desktop Entry]\nType=Application\nName=Starter\nPath=" + home.filePath("applications/work").toUtf8()
                        + "\nExec=sh -c 'echo \"$PWD $1\" >> " + log.toUtf8() + "' sh %f\n");
    const QString one = home.filePath("one.txt");
    const QString two = home.filePath("two words.txt");
    QFuture<bool> started = QtConcurrent::run([&] {
        return DesktopEntries::launch(file, {QUrl::fromLocalFile(one).toString(), QUrl::fromLocalFile(two).toString()});
    });
    QVERIFY2(QTest::qWaitFor([&] { return started.isFinished(); }, 15000), "the launch did not return");
    QVERIFY(started.result());
    const auto lines = [&log] {
        QFile started(log);
        QStringList found = started.open(QIODevice::ReadOnly) ? QString::fromUtf8(started.readAll()).split('\n', Qt::SkipEmptyParts)
                                                             : QStringList();
        found.sort();
        return found;
    };
    const QString work = QFileInfo(home.filePath("applications/work")).canonicalFilePath();
    QTRY_COMPARE(lines(), (QStringList{work + ' ' + one, work + ' ' + two}));
}

int main(int argc, char *argv[])
{
    // The program the test above ends: it starts a read, and ends while the read goes on.
    if (qEnvironmentVariableIsSet("TAVELO_ENTRIES_END_DURING_READ")) {
        QCoreApplication app(argc, argv);
        DesktopEntries::refresh();
        QThread::msleep(500);
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_DesktopEntries test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktopentries.moc"
