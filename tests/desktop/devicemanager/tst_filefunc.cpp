#include "filefunc.h"

#include <pendingwrites.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

class tst_FileFunc : public QObject
{
    Q_OBJECT

private:
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    void writesCompactSortedJson()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.json");
        QVERIFY(QFile(path).open(QIODevice::WriteOnly)); // replaces an existing file
        const QJsonObject object{{"b", 1}, {"a", QJsonObject{{"y", QJsonArray{1, 2}}, {"x", "t t"}}}};
        QVERIFY(FileFunc::writeFile(path, object));
        QCOMPARE(readAll(path), QByteArray(R"({"a":{"x":"t t","y":[1,2]},"b":1})"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.json"});
    }

    void failedOpenLeavesNothing_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << "nofolder/out.json";
        QTest::newRow("target is a folder") << "sub";
    }
    void failedOpenLeavesNothing()
    {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const QString path = dir.filePath(relative);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("[writeFile]: failed to open file for writing. [File Path]: %1")
                                            .arg(path)));
        QVERIFY(!FileFunc::writeFile(path, QByteArray("data")));
        QVERIFY(!QFileInfo(path).isFile());
    }

    // A write that runs out of space must keep the old content and leave no
    // temporary file behind, also when the bytes fit the file's buffer and the short write
    // only happens at the flush.
    void failedWriteKeepsPreviousFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::newRow("larger than the buffer") << 64 * 1024 << 4096;
        QTest::newRow("within the buffer") << 3000 << 64;
    }
    void failedWriteKeepsPreviousFile()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.json");
        QVERIFY(FileFunc::writeFile(path, QByteArray("{\"old\":true}")));

        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = rlim_t(limit);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(R"(\[writeFile\]: failed to (write data|commit changes))"));
        const bool written = FileFunc::writeFile(path, QByteArray(size, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!written);
        QCOMPARE(readAll(path), QByteArray("{\"old\":true}"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.json"});
    }

    // Saves made in the background land in the order they were made, mixed with saves made
    // at once, and all are on the disk after a flush.
    void laterWritesKeepTheirOrder()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.json");
        const QString b = dir.filePath("b.json");
        for (int i = 0; i < 200; ++i) {
            FileFunc::writeFileLater(a, QJsonObject{{"n", i}});
            if (i % 7 == 0)
                QVERIFY(FileFunc::writeFile(b, QJsonObject{{"n", i}}));
            else
                FileFunc::writeFileLater(b, QJsonObject{{"n", i}});
        }
        // The last save of b is made at once: nothing waiting may land on it afterwards.
        QVERIFY(FileFunc::writeFile(b, QJsonObject{{"n", 1000}}));
        FileFunc::flushLaterWrites();
        QCOMPARE(readAll(a), QByteArray(R"({"n":199})"));
        QCOMPARE(readAll(b), QByteArray(R"({"n":1000})"));

        // A background save that cannot be made is logged like any other, and a flush still ends.
        const QString missing = dir.filePath("nofolder/c.json");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("[writeFile]: failed to open file for writing. [File Path]: %1")
                                            .arg(missing)));
        FileFunc::writeFileLater(missing, QJsonObject{{"n", 1}});
        FileFunc::flushLaterWrites();
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.json", "b.json"}));
    }

    // A save handed over while held is queued at once and written when the last hold on the
    // thread goes, with no flush to push it; a flush made while held, or the program's end, does
    // not wait forever.
    void heldLaterWritesStartWhenReleased()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.json");
        FileFunc::writeFileLater(a, QJsonObject{{"n", 0}});
        FileFunc::flushLaterWrites(); // the writer has run and sleeps again
        {
            const FileFunc::LaterWritesHeld outer;
            {
                const FileFunc::LaterWritesHeld inner;
                FileFunc::writeFileLater(a, QJsonObject{{"n", 1}});
            }
        }
        QTRY_COMPARE(readAll(a), QByteArray(R"({"n":1})"));

        const FileFunc::LaterWritesHeld held;
        FileFunc::writeFileLater(a, QJsonObject{{"n", 2}});
        FileFunc::flushLaterWrites();
        QCOMPARE(readAll(a), QByteArray(R"({"n":2})"));

        // The program's end writes what waits, held or not, however the process ends.
        FileFunc::writeFileLater(a, QJsonObject{{"n", 3}});
        PendingWrites::flushAll();
        QCOMPARE(readAll(a), QByteArray(R"({"n":3})"));
    }
};

QTEST_GUILESS_MAIN(tst_FileFunc)
#include "tst_filefunc.moc"
