#include "board.h"
#include "process_file.h"
#include "testzip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using testzip::Entry;

class tst_DeckProcessFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unpackReplacesContent();
    void hostileArchives_data();
    void hostileArchives();
    void damagedArchiveKeepsPrevious();
    void argumentChecks();
    void emptyingKeepsFolders();
    void listings();

private:
    QString writeFile(const QString &path, const QByteArray &content);
    QStringList allFiles(const QString &root);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DeckProcessFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Board::setRoot(m_dir->path());
}

QString tst_DeckProcessFile::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

QStringList tst_DeckProcessFile::allFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

void tst_DeckProcessFile::unpackReplacesContent()
{
    const QString folder = m_dir->filePath(QStringLiteral("tmp/icon"));
    writeFile(folder + QStringLiteral("/old.png"), "old");
    const QString zip = writeFile(m_dir->filePath(QStringLiteral("tmp/temp.zip")),
                                  testzip::build({Entry{"manifest.json", "{}"}, Entry{"Images/", {}, 040755},
                                                  Entry{"Images/a.png", "png"}}));
    QVERIFY(ProcessFile::decompressionZipFile(zip, folder + QLatin1Char('/')));
    QCOMPARE(allFiles(folder), QStringList({"Images/a.png", "manifest.json"}));
    // No staging folder is left beside the target.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"icon", "temp.zip"}));
}

void tst_DeckProcessFile::hostileArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::newRow("parent folder") << testzip::build({Entry{"ok.txt", "a"}, Entry{"../escape.txt", "x"}});
    QTest::newRow("nested parent") << testzip::build({Entry{"a/../../escape.txt", "x"}});
    QTest::newRow("absolute path") << testzip::build({Entry{"ok.txt", "a"}, Entry{"/tmp/escape.txt", "x"}});
    QTest::newRow("backslash") << testzip::build({Entry{"..\\escape.txt", "x"}});
    QTest::newRow("symlink then write through it")
        << testzip::build({Entry{"link", "..", 0120777}, Entry{"link/escape.txt", "x"}});
    QTest::newRow("unpacks to 600 MB") << testzip::build({Entry{"big.bin", "x", 0100644, 600u * 1024 * 1024}});
    QTest::newRow("symlink alone") << testzip::build({Entry{"link", "/etc/passwd", 0120777}});
}

void tst_DeckProcessFile::hostileArchives()
{
    QFETCH(QByteArray, archive);
    const QString outside = m_dir->filePath(QStringLiteral("tmp"));
    const QString folder = outside + QStringLiteral("/icon");
    writeFile(folder + QStringLiteral("/previous.png"), "keep");
    const QString zip = writeFile(m_dir->filePath(QStringLiteral("incoming/temp.zip")), archive);

    QVERIFY(!ProcessFile::decompressionZipFile(zip, folder));
    QCOMPARE(allFiles(m_dir->path()), QStringList({"incoming/temp.zip", "tmp/icon/previous.png"}));
}

void tst_DeckProcessFile::damagedArchiveKeepsPrevious()
{
    const QString folder = m_dir->filePath(QStringLiteral("data/wallpaper"));
    writeFile(folder + QStringLiteral("/a.png"), "keep");
    const QByteArray whole = testzip::build({Entry{"b.png", QByteArray(3000, 'b')}});
    const QString zip = writeFile(m_dir->filePath(QStringLiteral("tmp/temp.zip")), whole.left(1500));
    QVERIFY(!ProcessFile::decompressionZipFile(zip, folder));
    QCOMPARE(allFiles(folder), QStringList({"a.png"}));
}

void tst_DeckProcessFile::argumentChecks()
{
    const QString zip = writeFile(m_dir->filePath(QStringLiteral("tmp/temp.zip")), testzip::build({Entry{"a", "a"}}));
    QVERIFY(!ProcessFile::decompressionZipFile(zip, m_dir->filePath(QStringLiteral("missing"))));
    QVERIFY(!ProcessFile::decompressionZipFile(QString(), m_dir->path()));
    QVERIFY(!ProcessFile::decompressionZipFile(m_dir->filePath(QStringLiteral("none.zip")), m_dir->path()));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing"))));
}

void tst_DeckProcessFile::emptyingKeepsFolders()
{
    const QString folder = m_dir->filePath(QStringLiteral("tmp/icon"));
    writeFile(folder + QStringLiteral("/manifest.json"), "{}");
    writeFile(folder + QStringLiteral("/Images/a.png"), "png");
    writeFile(folder + QStringLiteral("/.hidden"), "h");
    ProcessFile::deleteDirectoryContents(folder);
    QCOMPARE(allFiles(folder), QStringList({".hidden"}));
    QVERIFY(QFileInfo(folder + QStringLiteral("/Images")).isDir());
}

void tst_DeckProcessFile::listings()
{
    const QString folder = m_dir->filePath(QStringLiteral("data/wallpaper"));
    QCOMPARE(ProcessFile::wallpaperUrl(), QStringList({":/resource/icon/wallpaper.png"}));
    writeFile(folder + QStringLiteral("/b.jpg"), "b");
    writeFile(folder + QStringLiteral("/A.png"), "a");
    writeFile(folder + QStringLiteral("/notes.txt"), "t");
    QCOMPARE(ProcessFile::wallpaperUrl(), QStringList({folder + "/A.png", folder + "/b.jpg"}));

    writeFile(folder + QStringLiteral("/sub/c.png"), "c");
    QCOMPARE(ProcessFile::fileList(folder),
             QStringList({folder + "/A.png", folder + "/b.jpg", folder + "/notes.txt", folder + "/sub/c.png"}));
    QVERIFY(ProcessFile::fileList(m_dir->filePath(QStringLiteral("missing"))).isEmpty());
}

QTEST_GUILESS_MAIN(tst_DeckProcessFile)
#include "tst_deckprocessfile.moc"
