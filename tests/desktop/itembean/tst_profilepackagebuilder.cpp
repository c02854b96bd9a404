/*
 * Builds profile packages from hand-made snapshots and inspects the resulting zip archives with
 * the external unzip program, so that the builder's output is not judged by its own code. Each
 * test fills a ProfilePackageSnapshot with icons and a manifest, calls
 * ProfilePackageBuilder::build, and checks the result, the archive's contents and what remains on
 * disk. The cases cover the full layout, rejected snapshots, icons that fail singly and are
 * replaced by a fallback entry, and failures that end the whole build. All tests share one
 * temporary directory, in which each uses names of its own.
 */
#include "profilepackagebuilder.h"
#include "profilezipfilesystem.h"
#include "solidpicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kSerial = QStringLiteral("SN1");

// The archive as an independent reader sees it.
struct Unzip
{
    // Returns the program's standard output. If it cannot be started or runs longer than 60
    // seconds, the result is empty and exitCode is left untouched.
    static QByteArray run(const QStringList& args, int* exitCode = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), args);
        if (!p.waitForFinished(60000))
            return {};
        if (exitCode)
            *exitCode = p.exitCode();
        return p.readAllStandardOutput();
    }
    static QStringList entries(const QString& archive)
    {
        // The -Z1 option lists bare entry names, one per line. Sorting makes comparisons
        // independent of the order in which entries were added.
        QStringList names = QString::fromUtf8(run({"-Z1", archive})).split('\n', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }
    static QByteArray entry(const QString& archive, const QString& name) { return run({"-p", archive, name}); }
    static bool intact(const QString& archive)
    {
        // Starting from -1 makes a run that never finished count as a damaged archive instead of
        // passing as code 0.
        int code = -1;
        run({"-tqq", archive}, &code);
        return code == 0;
    }
};

QByteArray png(QSize size, QColor color = Qt::blue)
{
    return testpicture::solidPng(color, size);
}

QJsonObject entryWithIcon(const QString& icon, const QString& text)
{
    QJsonObject view{{"Text", text}, {"Font", ""}};
    // An entry without an image has no Icon member at all, rather than an empty one.
    if (!icon.isEmpty())
        view.insert("Icon", icon);
    return QJsonObject{{"ViewParam", QJsonArray{view}}, {"State", 0}};
}

ProfilePackageIconSnapshot icon(int kind, const QString& key, const QString& archivePath)
{
    ProfilePackageIconSnapshot i;
    i.kind = kind;
    i.key = key;
    i.archivePath = archivePath;
    // The fallback has no Icon and carries the key as its text, so a test can tell it from the
    // original entry when it replaces that one in the manifest.
    i.fallbackEntry = entryWithIcon(QString(), key);
    return i;
}

QStringList folderEntries(const QString& folder)
{
    // Hidden entries are included, so a leftover dot file would be noticed too. A folder that does
    // not exist also gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
}

class tst_ProfilePackageBuilder : public QObject
{
    Q_OBJECT

private slots:
    void archiveLayoutAndManifest();
    void pageWithoutImages();
    void invalidSnapshot_data();
    void invalidSnapshot();
    void imageFailuresFallBack_data();
    void imageFailuresFallBack();
    void fatalStagesLeaveNothing_data();
    void fatalStagesLeaveNothing();
    void buildsNeverShareAnArchive();
    void nonEmptyFile();

private:
    ProfilePackageSnapshot snapshot(const QString& tempRoot) const
    {
        // The manifest is left empty, and the builder rejects a snapshot in that state, so a test
        // that expects success must add at least one entry.
        ProfilePackageSnapshot s;
        s.identity = ProfilePageIdentity{kSerial, "P", "page1"};
        s.tempRoot = tempRoot;
        return s;
    }
    QTemporaryDir m_dir;
};

void tst_ProfilePackageBuilder::archiveLayoutAndManifest()
{
    const QString tempRoot = m_dir.filePath("layout");
    // The folder is counted below: an archive a run before this one left there must not count.
    QVERIFY(QDir(tempRoot).removeRecursively());
    const QString source = m_dir.filePath("source.png");
    {
        // The inner scope closes the file, and so flushes it, before the builder copies it.
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(png(QSize(196, 196), Qt::green));
    }
    // The length is given explicitly because the data contains zero bytes; without it the array
    // would end at the first one, after 7 of the 26 bytes.
    const QByteArray gif("GIF89a\x01\x00\x01\x00 animation bytes", 26);

    ProfilePackageSnapshot s = snapshot(tempRoot);
    auto copied = icon(ProfilePackageIconSnapshot::CopyFile, "0_0", "Images/11111111-1111-1111-1111-111111111111.png");
    copied.sourcePath = source;
    auto scaled = icon(ProfilePackageIconSnapshot::EncodeImage, "1_0", "Images/22222222-2222-2222-2222-222222222222.png");
    // Wider than the key size, so it is scaled with its proportions kept: 300x150 becomes 196x98,
    // as 150 * 196 / 300 = 98.
    scaled.image = QImage::fromData(png(QSize(300, 150)));
    scaled.scaleToKeySize = true;
    auto exact = icon(ProfilePackageIconSnapshot::EncodeImage, "2_0", "Images/33333333-3333-3333-3333-333333333333.png");
    exact.image = QImage::fromData(png(QSize(196, 196), Qt::yellow));
    exact.scaleToKeySize = true;
    // Same source size as the scaled icon but without the flag, so it must stay 300x150.
    auto unscaled = icon(ProfilePackageIconSnapshot::EncodeImage, "3_2", "Images/44444444-4444-4444-4444-444444444444.png");
    unscaled.image = QImage::fromData(png(QSize(300, 150)));
    auto bytes = icon(ProfilePackageIconSnapshot::WriteBytes, "3_0", "Images/55555555-5555-5555-5555-555555555555.gif");
    bytes.bytes = gif;
    s.icons = {copied, scaled, exact, unscaled, bytes};
    for (const auto& i : s.icons)
        s.manifest.insert(i.key, entryWithIcon(i.archivePath, i.key));
    // This entry and the encoder entry after it have no icon; they must reach the manifest
    // unchanged.
    s.manifest.insert("4_0", entryWithIcon(QString(), "no image"));
    s.manifest.insert("0_1", QJsonObject{{"Encoder", QJsonObject{{"layout", "$X1"}}}});

    const ProfilePackageBuildResult r = ProfilePackageBuilder::build(s);
    QVERIFY2(r.success, qPrintable(r.error));
    QVERIFY(r.error.isEmpty());
    const QString deviceFolder = tempRoot + "/" + kSerial;
    // The archive lies directly in the device's folder and is named by a lower-case UUID without
    // braces.
    QVERIFY(QRegularExpression("^" + QRegularExpression::escape(deviceFolder)
                               + "/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.zip$")
                .match(r.archivePath).hasMatch());
    // Only the archive is left; the staging folder went.
    QCOMPARE(folderEntries(deviceFolder), QStringList{QFileInfo(r.archivePath).fileName()});

    QVERIFY(Unzip::intact(r.archivePath));
    // The image folder is an entry of its own in the archive, besides the files inside it.
    QStringList expected{"manifest.json", "Images/"};
    for (const auto& i : s.icons)
        expected << i.archivePath;
    expected.sort();
    QCOMPARE(Unzip::entries(r.archivePath), expected);

    // Compact, members sorted, nothing but the entries.
    const QByteArray manifest = Unzip::entry(r.archivePath, "manifest.json");
    QCOMPARE(manifest, QJsonDocument(s.manifest).toJson(QJsonDocument::Compact));

    // Both the copied file and the raw bytes must arrive byte for byte; the encoded icons below
    // are compared by size and colour instead, since their bytes may differ.
    QCOMPARE(Unzip::entry(r.archivePath, copied.archivePath), png(QSize(196, 196), Qt::green));
    QCOMPARE(Unzip::entry(r.archivePath, bytes.archivePath), gif);
    QCOMPARE(QImage::fromData(Unzip::entry(r.archivePath, scaled.archivePath)).size(), QSize(196, 98));
    const QImage kept = QImage::fromData(Unzip::entry(r.archivePath, exact.archivePath));
    QCOMPARE(kept.size(), QSize(196, 196));
    QCOMPARE(kept.pixelColor(0, 0), QColor(Qt::yellow));
    QCOMPARE(QImage::fromData(Unzip::entry(r.archivePath, unscaled.archivePath)).size(), QSize(300, 150));
    // The source is copied, not moved: the user's file must still be there after the build.
    QVERIFY(QFile::exists(source));
}

void tst_ProfilePackageBuilder::pageWithoutImages()
{
    ProfilePackageSnapshot s = snapshot(m_dir.filePath("plain"));
    s.manifest.insert("0_0", entryWithIcon(QString(), "a"));
    const ProfilePackageBuildResult r = ProfilePackageBuilder::build(s);
    QVERIFY2(r.success, qPrintable(r.error));
    // The Images/ entry is written even when no icon needs it.
    QCOMPARE(Unzip::entries(r.archivePath), (QStringList{"Images/", "manifest.json"}));
}

void tst_ProfilePackageBuilder::invalidSnapshot_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("withManifest");
    QTest::addColumn<bool>("withTempRoot");
    QTest::newRow("no serial") << QString() << true << true;
    QTest::newRow("no manifest") << kSerial << false << true;
    QTest::newRow("no temporary folder") << kSerial << true << false;
}

void tst_ProfilePackageBuilder::invalidSnapshot()
{
    QFETCH(QString, serial);
    QFETCH(bool, withManifest);
    QFETCH(bool, withTempRoot);
    const QString tempRoot = m_dir.filePath(QString("invalid-") + QTest::currentDataTag());
    // In the row without a temporary folder the path below is never handed to the builder; in the
    // other rows it is, and must still not be created.
    ProfilePackageSnapshot s = snapshot(withTempRoot ? tempRoot : QString());
    s.identity.deviceSn = serial;
    if (withManifest)
        s.manifest.insert("0_0", entryWithIcon(QString(), "a"));

    const ProfilePackageBuildResult r = ProfilePackageBuilder::build(s);
    QVERIFY(!r.success);
    QCOMPARE(r.error, QString("Invalid profile package snapshot"));
    QVERIFY(r.archivePath.isEmpty());
    // The check comes before any folder is made, so a rejected snapshot leaves no trace on disk.
    QVERIFY(!QFileInfo::exists(tempRoot));
}

void tst_ProfilePackageBuilder::imageFailuresFallBack_data()
{
    // Stored as an int so that the enumerator passes through the test table as a built-in type.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("warning");  // pattern; %1 the source, %2 the staging folder
    QTest::newRow("source deleted") << int(ProfilePackageIconSnapshot::CopyFile) << "0_0"
                                    << "key=0_0 path=%1 error=Source is not a file: %1$";
    QTest::newRow("empty bytes") << int(ProfilePackageIconSnapshot::WriteBytes) << "0_0"
                                 << "key=0_0 path= error=Icon does not decode: .*$";
    QTest::newRow("null image") << int(ProfilePackageIconSnapshot::EncodeImage) << "0_0"
                                << "key=0_0 path= error=Failed to encode image$";
    // Without a key there is no manifest entry to replace; the icon is skipped with the same
    // warning and the manifest is written as it was.
    QTest::newRow("no key") << int(ProfilePackageIconSnapshot::CopyFile) << ""
                            << "key= path=%1 error=Source is not a file: %1$";
}

void tst_ProfilePackageBuilder::imageFailuresFallBack()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(QString, warning);
    const QString tempRoot = m_dir.filePath(QString("fallback-") + QTest::currentDataTag());
    const QString missing = m_dir.filePath("deleted.png");
    ProfilePackageSnapshot s = snapshot(tempRoot);
    auto failing = icon(kind, key, "Images/x.gif");
    failing.sourcePath = kind == ProfilePackageIconSnapshot::CopyFile ? missing : QString();
    // A second, working icon shows that one failure does not stop those after it. Its six bytes
    // pass through unchanged in kind, whereas the empty array in the table is refused.
    auto good = icon(ProfilePackageIconSnapshot::WriteBytes, "1_0", "Images/y.gif");
    good.bytes = "GIF89a";
    s.icons = {failing, good};
    s.manifest.insert("0_0", entryWithIcon("Images/x.gif", "failing"));
    s.manifest.insert("1_0", entryWithIcon("Images/y.gif", "good"));

    // Paths are escaped because they may contain characters that are special in a pattern. The
    // replacement covers every %1, and the source path appears twice in some rows.
    const QString pattern = "^Profile package icon skipped "
        + QString(warning)
              .replace("%1", QRegularExpression::escape(QDir::toNativeSeparators(missing)))
              .replace("%2", QRegularExpression::escape(tempRoot + "/" + kSerial) + "/[0-9a-f-]{36}");
    // Must be registered before the build. It also acts as a check, since Qt Test fails the test
    // if the expected warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
    const ProfilePackageBuildResult r = ProfilePackageBuilder::build(s);
    QVERIFY2(r.success, qPrintable(r.error));

    QCOMPARE(Unzip::entries(r.archivePath), (QStringList{"Images/", "Images/y.gif", "manifest.json"}));
    const QJsonObject manifest = QJsonDocument::fromJson(Unzip::entry(r.archivePath, "manifest.json")).object();
    QJsonObject expected = s.manifest;
    // The failing icon's entry is replaced as a whole by its fallback, not just stripped of its
    // Icon; the other entry stays as given.
    if (!key.isEmpty())
        expected.insert(key, failing.fallbackEntry);
    QCOMPARE(manifest, expected);
}

void tst_ProfilePackageBuilder::fatalStagesLeaveNothing_data()
{
    QTest::addColumn<QString>("blockingFile");  // a file where the build needs a folder
    QTest::addColumn<QStringList>("archivePaths");
    QTest::addColumn<QString>("error");         // pattern; %1 the staging folder
    // A plain file named like the serial sits where the device folder has to go, so the staging
    // folder beneath it cannot be created.
    QTest::newRow("staging-directory") << QString("SN1") << QStringList{}
                                       << "^staging-directory: %1/Images$";
    // The order matters: the first icon creates Images/a.png as a file, and the second then needs
    // that same path as a folder.
    QTest::newRow("icon-directory") << QString() << QStringList{"Images/a.png", "Images/a.png/b.png"}
                                    << "^icon-directory: %1/Images/a\\.png/b\\.png$";
    // The icon's path turns manifest.json into a folder, so the manifest can no longer be written
    // as a file of that name.
    QTest::newRow("manifest-write") << QString() << QStringList{"manifest.json/x.png"} << "^manifest-write: .+";
}

void tst_ProfilePackageBuilder::fatalStagesLeaveNothing()
{
    QFETCH(QString, blockingFile);
    QFETCH(QStringList, archivePaths);
    QFETCH(QString, error);
    const QString tempRoot = m_dir.filePath(QString("fatal-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(tempRoot));
    if (!blockingFile.isEmpty()) {
        QFile f(tempRoot + "/" + blockingFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    ProfilePackageSnapshot s = snapshot(tempRoot);
    s.manifest.insert("0_0", entryWithIcon(QString(), "a"));
    for (const QString& path : archivePaths) {
        auto i = icon(ProfilePackageIconSnapshot::WriteBytes, QString(), path);
        i.bytes = png(QSize(4, 4));  // a picture, so that it is written
        s.icons << i;
    }

    const ProfilePackageBuildResult r = ProfilePackageBuilder::build(s);
    QVERIFY(!r.success);
    // A build that fails after the snapshot was accepted still reports its intended archive path.
    // Dropping the four characters of ".zip" gives the staging folder, which shares the archive's
    // UUID.
    const QString staging = r.archivePath.chopped(4);
    QVERIFY(r.archivePath.endsWith(".zip"));
    QVERIFY2(QRegularExpression(QString(error).replace("%1", QRegularExpression::escape(staging))).match(r.error).hasMatch(),
             qPrintable(r.error));
    QVERIFY(!QFileInfo::exists(r.archivePath));
    QVERIFY(!QFileInfo::exists(staging));
    // With a blocking file the device path is no folder and cannot be listed. Otherwise the device
    // folder may remain but must be empty, including files already staged.
    if (blockingFile.isEmpty())
        QCOMPARE(folderEntries(tempRoot + "/" + kSerial), QStringList());
}

void tst_ProfilePackageBuilder::buildsNeverShareAnArchive()
{
    ProfilePackageSnapshot s = snapshot(m_dir.filePath("twice"));
    s.manifest.insert("0_0", entryWithIcon(QString(), "a"));
    // The same snapshot is built twice: each build picks a new name, and the second must not
    // remove or overwrite the first one's archive.
    const ProfilePackageBuildResult a = ProfilePackageBuilder::build(s);
    const ProfilePackageBuildResult b = ProfilePackageBuilder::build(s);
    QVERIFY(a.success && b.success);
    QVERIFY(a.archivePath != b.archivePath);
    QVERIFY(QFileInfo::exists(a.archivePath) && QFileInfo::exists(b.archivePath));
}

void tst_ProfilePackageBuilder::nonEmptyFile()
{
    const QString empty = m_dir.filePath("empty.bin");
    const QString full = m_dir.filePath("full.bin");
    // Opening for writing is enough to create a file of zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    {
        // The scope closes the file, so the byte is on disk before its size is asked for.
        QFile f(full);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(ProfileZipFileSystem::isNonEmptyFile(full));
    QVERIFY(!ProfileZipFileSystem::isNonEmptyFile(empty));
    // A folder is refused although the path exists, and a missing path simply gives false.
    QVERIFY(!ProfileZipFileSystem::isNonEmptyFile(m_dir.path()));
    QVERIFY(!ProfileZipFileSystem::isNonEmptyFile(m_dir.filePath("missing")));
}

QTEST_MAIN(tst_ProfilePackageBuilder)
#include "tst_profilepackagebuilder.moc"
