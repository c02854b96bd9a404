#include "filefunc.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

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
    // temporary file behind.
    void failedWriteKeepsPreviousFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.json");
        QVERIFY(FileFunc::writeFile(path, QByteArray("{\"old\":true}")));

        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(R"(\[writeFile\]: failed to (write data|commit changes))"));
        const bool written = FileFunc::writeFile(path, QByteArray(64 * 1024, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!written);
        QCOMPARE(readAll(path), QByteArray("{\"old\":true}"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.json"});
    }
};

QTEST_GUILESS_MAIN(tst_FileFunc)
#include "tst_filefunc.moc"
