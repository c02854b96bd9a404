#include "board.h"
#include "process_file.h"
#include "testzip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testzip::Entry;

class tst_DeckProcessFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unpackReplacesContent();
    void hostileArchives_data();
    void hostileArchives();
    void sizeLyingArchiveIsStoppedAtLimit();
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
    // Names that unzip would read as wildcards reach their own entry only.
    Entry deflated{"Images/a[1].png", QByteArray(5000, 'x')};
    deflated.deflate = true;
    const QString zip = writeFile(m_dir->filePath(QStringLiteral("tmp/temp.zip")),
                                  testzip::build({Entry{"manifest.json", "{}"}, Entry{"Images/", {}, 040755},
                                                  Entry{"Images/a.png", "png"}, deflated, Entry{"Images/a1.png", "1"},
                                                  Entry{"b*.png", "star"}, Entry{"bb.png", "b"}}));
    QVERIFY(ProcessFile::decompressionZipFile(zip, folder + QLatin1Char('/')));
    QCOMPARE(allFiles(folder),
             QStringList({"Images/a.png", "Images/a1.png", "Images/a[1].png", "b*.png", "bb.png", "manifest.json"}));
    QFile file(folder + QStringLiteral("/Images/a[1].png"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), deflated.data);
    QFile star(folder + QStringLiteral("/b*.png"));
    QVERIFY(star.open(QIODevice::ReadOnly));
    QCOMPARE(star.readAll(), QByteArray("star"));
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
    // The listing shows a control character as "^A": ".." with one after it is no parent folder there.
    QTest::newRow("parent folder and control character")
        << testzip::build({Entry{"ok.txt", "a"}, Entry{"..\x01/escape.txt", "x"}});
    QTest::newRow("line end in name") << testzip::build({Entry{"a\n../escape.txt", "x"}});
    // Bytes damaged on the way, whose sizes still add up: only the checksum tells.
    Entry stored{"ok.png", "image bytes"};
    stored.wrongCrc = true;
    QTest::newRow("stored entry with a wrong checksum") << testzip::build({Entry{"a.txt", "a"}, stored});
    Entry packed{"ok.png", QByteArray(4000, 'i')};
    packed.deflate = true;
    packed.wrongCrc = true;
    QTest::newRow("deflated entry with a wrong checksum") << testzip::build({packed});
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

void tst_DeckProcessFile::sizeLyingArchiveIsStoppedAtLimit()
{
    // Each entry declares 1 KB; the second inflates to 32 MB, far beyond a 1 MB limit.
    const qint64 limit = 1024 * 1024;
    Entry manifest{"manifest.json", "{}"};
    Entry bomb{"Images/big.png", QByteArray(32 * 1024 * 1024, '\0')};
    for (Entry *entry : {&manifest, &bomb}) {
        entry->deflate = true;
        entry->claimedSize = 1024;
    }
    const QString folder = m_dir->filePath(QStringLiteral("tmp/icon"));
    writeFile(folder + QStringLiteral("/previous.png"), "keep");
    const QString zip = writeFile(m_dir->filePath(QStringLiteral("incoming/temp.zip")), testzip::build({manifest, bomb}));
    QVERIFY(QFileInfo(zip).size() < limit);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unpacks to more than 1048576 bytes")));
    QVERIFY(!ProcessFile::decompressionZipFile(zip, folder, limit));
    // The staging folder is gone and the previous content stays.
    QCOMPARE(allFiles(m_dir->path()), QStringList({"incoming/temp.zip", "tmp/icon/previous.png"}));
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"icon"}));

    // Under a limit it fits, the same archive unpacks whole.
    QVERIFY(ProcessFile::decompressionZipFile(zip, folder, 64 * limit));
    QCOMPARE(QFileInfo(folder + QStringLiteral("/Images/big.png")).size(), qint64(bomb.data.size()));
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
