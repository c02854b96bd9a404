/*
 * Drives ProfilePackageCache with a counting builder and tells from the build count and the bytes
 * "archive N" whether an archive was made or reused. snapshot() describes the same page on every
 * call, and a test then alters one part of it before passing it to build(). build() takes a whole
 * snapshot and may run the builder, while find() is asked with nothing but a slot and a content
 * revision. The folder, icon file and image behind the snapshots are made afresh by init().
 */
#include "profilepackagecache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <functional>

namespace {

// A stand-in builder: counts its builds and writes an archive whose bytes name the build.
struct CountingBuilder
{
    int builds = 0;
    bool fail = false;

    ProfilePackageBuildResult operator()(const ProfilePackageSnapshot& snapshot)
    {
        // Counted before the name and bytes are made, so the first build gives built-1.zip holding
        // "archive 1". A failing build counts too, which failedBuildIsNotKept relies on.
        ++builds;
        ProfilePackageBuildResult result;
        result.archivePath = snapshot.tempRoot + QStringLiteral("/built-%1.zip").arg(builds);
        if (fail) {
            result.error = QStringLiteral("zip-compress: failed");
            return result;
        }
        QFile file(result.archivePath);
        result.success = file.open(QIODevice::WriteOnly) && file.write("archive " + QByteArray::number(builds)) > 0;
        return result;
    }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison with the expected bytes fails
    // instead of needing its own check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProfilePackageIconSnapshot iconOf(int kind, const QString& key)
{
    ProfilePackageIconSnapshot icon;
    icon.kind = kind;
    icon.key = key;
    return icon;
}

// What a test row changes in the page before it is packaged again.
using Change = std::function<void(ProfilePackageSnapshot&)>;

} // namespace

// QTest stores data columns in QVariant, so the function type must be a known metatype before
// addColumn<Change> and QFETCH can use it. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Change)

class tst_ProfilePackageCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unchangedPageIsBuiltOnce();
    void changedContentIsBuiltAgain_data();
    void changedContentIsBuiltAgain();
    void failedBuildIsNotKept();
    void foundByContentRevision();
    void snapshotWithoutSlotIsNotKept();

private:
    // The page as the snapshot code captures it: archive names of icons are new every time.
    ProfilePackageSnapshot snapshot() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_iconFile;
    QImage m_image;
};

void tst_ProfilePackageCache::init()
{
    // Qt Test calls init() before every test function and every data row. Replacing the pointer
    // deletes the previous folder, so the row that rewrites the icon file cannot affect the next
    // one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The icon lies two folders down, so it does not show up when unchangedPageIsBuiltOnce lists
    // the files at the top of the folder.
    m_iconFile = m_dir->filePath(QStringLiteral("page/Images/a.png"));
    QDir().mkpath(QFileInfo(m_iconFile).path());
    QFile file(m_iconFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png bytes");
    m_image = QImage(8, 8, QImage::Format_ARGB32);
    m_image.fill(Qt::red);
}

ProfilePackageSnapshot tst_ProfilePackageCache::snapshot() const
{
    ProfilePackageSnapshot s;
    s.identity = ProfilePageIdentity{QStringLiteral("SN1"), QStringLiteral("Default"), QStringLiteral("page-1")};
    // The slot is derived from the page identity plus a number and a key; foundByContentRevision
    // shows that 1 and "0_0" for the same page give a different slot.
    s.cacheSlot = ProfilePackageCache::slotOf(s.identity, 0, QString());
    s.contentRevision = 1;
    s.tempRoot = m_dir->path();
    const auto add = [&s](ProfilePackageIconSnapshot icon) {
        // A new UUID per call makes two snapshots of an unchanged page differ in their archive
        // names, here and in the manifest entry below. Reuse therefore has to work in spite of
        // these names.
        icon.archivePath = QStringLiteral("Images/%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        s.manifest.insert(icon.key, QJsonObject{{QStringLiteral("ViewParam"),
                                                 QJsonArray{QJsonObject{{QStringLiteral("Icon"), icon.archivePath},
                                                                        {QStringLiteral("Text"), icon.key}}}}});
        s.icons.append(icon);
    };
    ProfilePackageIconSnapshot copied = iconOf(ProfilePackageIconSnapshot::CopyFile, QStringLiteral("0_0"));
    copied.sourcePath = m_iconFile;
    add(copied);
    ProfilePackageIconSnapshot encoded = iconOf(ProfilePackageIconSnapshot::EncodeImage, QStringLiteral("1_0"));
    encoded.image = m_image;
    add(encoded);
    ProfilePackageIconSnapshot bytes = iconOf(ProfilePackageIconSnapshot::WriteBytes, QStringLiteral("2_0"));
    bytes.bytes = "GIF89a";
    add(bytes);
    return s;
}

void tst_ProfilePackageCache::unchangedPageIsBuiltOnce()
{
    CountingBuilder builder;
    // std::ref makes the cache call this very object. Passed by value, a copy would do the
    // counting and builder.builds would stay 0.
    ProfilePackageCache cache(std::ref(builder));
    const ProfilePackageBuildResult first = cache.build(snapshot());
    const ProfilePackageBuildResult again = cache.build(snapshot());
    QVERIFY(first.success);
    QVERIFY(again.success);
    QCOMPARE(builder.builds, 1);
    // The archive comes back in memory; the builder's file is gone and none is written.
    QCOMPARE(first.archive, QByteArray("archive 1"));
    QCOMPARE(again.archive, QByteArray("archive 1"));
    QVERIFY(first.archivePath.isEmpty() && again.archivePath.isEmpty());
    // tempRoot is the top of this folder, so a leftover built-1.zip would appear in the list.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

void tst_ProfilePackageCache::changedContentIsBuiltAgain_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("key text") << Change([](ProfilePackageSnapshot& s) {
        // toObject() returns a copy, so the changed entry has to be inserted again to reach the
        // manifest.
        QJsonObject entry = s.manifest.value(QStringLiteral("0_0")).toObject();
        entry.insert(QStringLiteral("State"), 1);
        s.manifest.insert(QStringLiteral("0_0"), entry);
    });
    QTest::newRow("icon file rewritten") << Change([](ProfilePackageSnapshot& s) {
        // The path stays the same and no field of the snapshot changes; the difference lies in the
        // file's bytes on disk.
        QFile file(s.icons.at(0).sourcePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("other png bytes");
    });
    QTest::newRow("picture pixels") << Change([](ProfilePackageSnapshot& s) {
        QImage image = s.icons.at(1).image.copy();
        // One pixel of the 8x8 red picture turns blue. Size and format stay equal, so the pixel
        // data itself must be compared.
        image.setPixel(3, 3, qRgb(0, 0, 255));
        s.icons[1].image = image;
    });
    QTest::newRow("animation bytes") << Change([](ProfilePackageSnapshot& s) {
        // Same length as "GIF89a", so a comparison of sizes would miss it.
        s.icons[2].bytes = "GIF89b";
    });
    QTest::newRow("other page") << Change([](ProfilePackageSnapshot& s) {
        // cacheSlot was computed for page-1 and is left alone. The request lands in the same slot
        // under another identity and must still be built again.
        s.identity.pageId = QStringLiteral("page-2");
    });
}

void tst_ProfilePackageCache::changedContentIsBuiltAgain()
{
    QFETCH(Change, change);
    CountingBuilder builder;
    ProfilePackageCache cache(std::ref(builder));
    QVERIFY(cache.build(snapshot()).success);
    ProfilePackageSnapshot changed = snapshot();
    change(changed);
    const ProfilePackageBuildResult result = cache.build(changed);
    QVERIFY(result.success);
    QCOMPARE(builder.builds, 2);
    QCOMPARE(result.archive, QByteArray("archive 2"));
}

void tst_ProfilePackageCache::failedBuildIsNotKept()
{
    CountingBuilder builder;
    builder.fail = true;
    ProfilePackageCache cache(std::ref(builder));
    // This build raises the count to 1 but leaves nothing to reuse, so the same page is built a
    // second time below.
    QVERIFY(!cache.build(snapshot()).success);
    builder.fail = false;
    QVERIFY(cache.build(snapshot()).success);
    QCOMPARE(builder.builds, 2);
}

void tst_ProfilePackageCache::foundByContentRevision()
{
    CountingBuilder builder;
    ProfilePackageCache cache(std::ref(builder));
    ProfilePackageSnapshot page = snapshot();
    const QString slot = page.cacheSlot;
    QVERIFY(cache.find(slot, 1).isEmpty());
    QVERIFY(cache.build(page).success);
    QCOMPARE(cache.find(slot, 1), QByteArray("archive 1"));
    // Another revision of the page, or another slot of it, is not what was built.
    QVERIFY(cache.find(slot, 2).isEmpty());
    QVERIFY(cache.find(ProfilePackageCache::slotOf(page.identity, 1, QStringLiteral("0_0")), 1).isEmpty());

    // An edit that left the content as it was: the kept archive now stands for the new revision.
    page.contentRevision = 2;
    // Equal content at revision 2 keeps the count at 1 and moves the kept archive from revision 1
    // to revision 2, which is why find(slot, 1) then comes back empty.
    QCOMPARE(cache.build(page).archive, QByteArray("archive 1"));
    QCOMPARE(builder.builds, 1);
    QCOMPARE(cache.find(slot, 2), QByteArray("archive 1"));
    QVERIFY(cache.find(slot, 1).isEmpty());

    // A real change at revision 3 replaces it.
    ProfilePackageSnapshot changed = snapshot();
    changed.contentRevision = 3;
    changed.icons[2].bytes = "GIF89b";
    QVERIFY(cache.build(changed).success);
    QCOMPARE(cache.find(slot, 3), QByteArray("archive 2"));
    QVERIFY(cache.find(slot, 2).isEmpty());
}

void tst_ProfilePackageCache::snapshotWithoutSlotIsNotKept()
{
    CountingBuilder builder;
    ProfilePackageCache cache(std::ref(builder));
    ProfilePackageSnapshot page = snapshot();
    // With an empty slot the builder's result passes through: the file stays on disk, archive
    // stays empty, and the same page built twice gives "archive 1" and then "archive 2".
    page.cacheSlot.clear();
    const ProfilePackageBuildResult first = cache.build(page);
    QCOMPARE(readAll(first.archivePath), QByteArray("archive 1"));
    QVERIFY(first.archive.isEmpty());
    QCOMPARE(readAll(cache.build(page).archivePath), QByteArray("archive 2"));
}

QTEST_GUILESS_MAIN(tst_ProfilePackageCache)
#include "tst_profilepackagecache.moc"
