/*
 * Builds small zip archives, installs them as icon packs with IconlibManager and checks both the
 * reported result and what is on disk. An install runs on after addIconlib returns and ends with
 * installFinished, which carries the caller's number, success, and the pack's folder. Each test
 * works in a new temporary folder made by init, with the icon folder two levels inside it so that
 * files written above it are noticed.
 */
#include "../common/zipbuilder.h"

#include <iconlibmanager.h>

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString writeZip(const QString& path, const QList<ZipEntry>& entries)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buildZip(entries)) < 0)
        return {};
    return path;
}

// Every path below folder (relative), links included, hidden included.
QStringList treeOf(const QString& folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order; sorted lists can be compared before and after an install.
    all.sort();
    return all;
}

} // namespace

class tst_IconlibManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void installsOnePack();
    void installingAgainReplaces();
    void refusesBadArchives_data();
    void refusesBadArchives();
    void copyDirectoryStopsAtLoops();

private:
    QList<ZipEntry> packEntries(const QByteArray& folder, int images);
    QTemporaryDir* m_dir = nullptr;
    QString m_icons;
};

// Runs before each test and each row of a data table, so no pack is left from an earlier one.
void tst_IconlibManager::init()
{
    delete m_dir;
    m_dir = new QTemporaryDir;
    // The slash at the end matters: tests append the pack's name directly to m_icons.
    m_icons = m_dir->filePath("root/Icons/");
    QDir().mkpath(m_icons);
}

QList<ZipEntry> tst_IconlibManager::packEntries(const QByteArray& folder, int images)
{
    // The mode 040755 marks a directory entry. For animals and 10 the files are img_0.png to
    // img_9.png, whose bodies are short texts and not real pictures.
    QList<ZipEntry> entries{{folder + "/", {}, false, 040755}};
    for (int i = 0; i < images; ++i)
        entries.append({folder + "/img_" + QByteArray::number(i) + ".png", "png" + QByteArray::number(i)});
    return entries;
}

void tst_IconlibManager::installsOnePack()
{
    IconlibManager manager(m_icons, nullptr);
    QSignalSpy done(&manager, &IconlibManager::installFinished);
    const QString archive = writeZip(m_dir->filePath("pack.zip"), packEntries("animals", 10));
    manager.addIconlib(archive, 0x7fff1234);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QCOMPARE(done.first().at(0).toLongLong(), qint64(0x7fff1234));
    QCOMPARE(done.first().at(1).toBool(), true);
    QCOMPARE(done.first().at(2).toString(), QDir(m_icons).absoluteFilePath("animals"));
    QCOMPARE(QDir(m_icons + "animals").entryList(QDir::Files).size(), 10);
    // No staging or leftovers beside the pack.
    QCOMPARE(QDir(m_icons).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"animals"});
    // The archive belongs to the caller and stays where it was.
    QVERIFY(QFileInfo::exists(archive));
}

void tst_IconlibManager::installingAgainReplaces()
{
    IconlibManager manager(m_icons, nullptr);
    QSignalSpy done(&manager, &IconlibManager::installFinished);
    manager.addIconlib(writeZip(m_dir->filePath("v1.zip"), packEntries("animals", 3)), 1);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    manager.addIconlib(writeZip(m_dir->filePath("v2.zip"), packEntries("animals", 2)), 2);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 10000);
    QCOMPARE(done.at(1).at(2).toString(), done.at(0).at(2).toString());
    // The first pack had three files, the second has two. Merging them would leave img_2.png
    // behind and give 3.
    QCOMPARE(QDir(m_icons + "animals").entryList(QDir::Files).size(), 2);
    QCOMPARE(QDir(m_icons).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"animals"});
}

void tst_IconlibManager::refusesBadArchives_data()
{
    QTest::addColumn<QList<ZipEntry>>("entries");
    // Put beside most of the bad entries, to show that one of them is enough to refuse the whole
    // archive.
    const ZipEntry good{"pack/a.png", "x"};
    QTest::newRow("empty") << QList<ZipEntry>{};
    QTest::newRow("climbs out") << QList<ZipEntry>{good, {"pack/../../outside.png", "evil"}};
    QTest::newRow("climbs out at the top") << QList<ZipEntry>{{"../outside.png", "evil"}};
    QTest::newRow("absolute") << QList<ZipEntry>{good, {"/tmp/tavelo_iconpack_absolute.png", "evil"}};
    // The same climb written with backslashes, which a check that looks for slashes alone would
    // miss.
    QTest::newRow("backslash") << QList<ZipEntry>{good, {"pack\\..\\..\\outside.png", "evil"}};
    // The mode 0120777 marks a symbolic link, and the body is its target.
    QTest::newRow("link") << QList<ZipEntry>{good, {"pack/escape", "../../..", false, 0120777}};
    // A pack must be one folder at the top of the archive: loose files are refused, and so are two
    // folders in the next row.
    QTest::newRow("files at the top") << QList<ZipEntry>{{"a.png", "x"}, {"b.png", "y"}};
    QTest::newRow("two folders") << QList<ZipEntry>{good, {"other/b.png", "y"}};
    // A pack is small pictures: a 17 MiB "icon" of zeros packs into a few KiB and is refused.
    QTest::newRow("file above the pack limit")
        << QList<ZipEntry>{good, {"pack/huge.png", QByteArray(17 << 20, '\0'), true}};
}

void tst_IconlibManager::refusesBadArchives()
{
    QFETCH(QList<ZipEntry>, entries);
    // An earlier pack of the same name must survive a refused install untouched.
    QDir().mkpath(m_icons + "pack");
    QFile kept(m_icons + "pack/kept.png");
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    const QString archive = writeZip(m_dir->filePath("hostile.zip"), entries);
    // Taken after the archive is written, and over the whole temporary folder, so staging files
    // and files placed above the icon folder would both show up as a difference.
    const QStringList before = treeOf(m_dir->path());

    IconlibManager manager(m_icons, nullptr);
    QSignalSpy done(&manager, &IconlibManager::installFinished);
    manager.addIconlib(archive, 9);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QCOMPARE(done.first().at(1).toBool(), false);
    QVERIFY(done.first().at(2).toString().isEmpty());
    QCOMPARE(treeOf(m_dir->path()), before);
    // This path lies outside the compared tree and needs its own check.
    QVERIFY(!QFileInfo::exists("/tmp/tavelo_iconpack_absolute.png"));
}

void tst_IconlibManager::copyDirectoryStopsAtLoops()
{
    const QString source = m_dir->filePath("src");
    QDir().mkpath(source + "/sub");
    QFile file(source + "/sub/a.png");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The link points back to its own top folder. A copy that followed it without end would go
    // through sub/loop/sub/loop and never return.
    QVERIFY(QFile::link(source, source + "/sub/loop"));
    IconlibManager manager(m_icons, nullptr);
    manager.copyDirectory(source, m_dir->filePath("copy"));
    QVERIFY(QFileInfo::exists(m_dir->filePath("copy/sub/a.png")));
}

QTEST_GUILESS_MAIN(tst_IconlibManager)
#include "tst_iconlibmanager.moc"
