// The store's bound of ten pages a profile, on every way pages enter it: a profile folder found
// at start, the import of an archive (marketplace, dialog, default set), a pack, the migration
// of first-generation profiles, a copy of a profile, a new page and a copied page.
#include "migrationworker.h"
#include "profilemanager.h"
#include "profilestorefixture.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace StoreFixture;

namespace {
const QString kSn = QStringLiteral("SN2");

QStringList listedPages(const QJsonObject& manifest)
{
    QStringList ids;
    for (const QJsonValue& id : manifest.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Pages")).toArray())
        ids << id.toString();
    return ids;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

class tst_ProfilePageBound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void enteringProfilesKeepTheirFirstTenPages_data();
    void enteringProfilesKeepTheirFirstTenPages();
    void pagesStopAtTen();

private:
    // A profile folder of `count` empty pages in folder; the current page is the last one.
    QString writePages(const QString& folder, const QString& name, int count);

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_pageIds;
};

void tst_ProfilePageBound::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_pageIds.clear();
}

QString tst_ProfilePageBound::writePages(const QString& folder, const QString& name, int count)
{
    QList<std::pair<QString, QJsonObject>> pages;
    for (int i = 0; i < count; ++i) {
        m_pageIds << newId();
        pages.append({m_pageIds.last(), pageManifest(QJsonObject{})});
    }
    return writeProfile(folder, kSn, name, pages, m_pageIds.last());
}

void tst_ProfilePageBound::enteringProfilesKeepTheirFirstTenPages_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("pages");
    for (const char* way : {"found at start", "archive import", "default set import", "pack import", "migration"}) {
        QTest::addRow("%s, 40 pages", way) << QString::fromLatin1(way) << 40;
        QTest::addRow("%s, 11 pages", way) << QString::fromLatin1(way) << 11;
        QTest::addRow("%s, 10 pages", way) << QString::fromLatin1(way) << 10;
    }
}

void tst_ProfilePageBound::enteringProfilesKeepTheirFirstTenPages()
{
    QFETCH(QString, way);
    QFETCH(int, pages);
    ProfileManager store(m_dir->filePath(QStringLiteral("store")));
    // A profile stored before, which no entry of another may touch.
    const QString kept = writeProfile(store.getProfilesV2Path(), kSn, QStringLiteral("Kept"),
                                      {{newId(), pageManifest(QJsonObject{})}, {newId(), pageManifest(QJsonObject{})}});
    store.loadProfiles(store.getProfilesV2Path(), QString(), kSn, false);
    const QByteArray keptBefore = bytesOf(kept + QStringLiteral("manifest.json"));
    QSignalSpy limited(&store, &ProfileManager::sigProfilePagesLimited);

    ProfileManager source(m_dir->filePath(QStringLiteral("source")));
    const QString archive = m_dir->filePath(QStringLiteral("Forty.taveloDeckProfile"));
    if (way == QLatin1String("found at start")) {
        writePages(store.getProfilesV2Path(), QStringLiteral("Forty"), pages);
        store.loadProfiles(store.getProfilesV2Path(), QString(), kSn, false);
    } else if (way == QLatin1String("migration")) {
        writePages(store.getProfilesV1Path(), QStringLiteral("Forty"), pages);
        MigrationWorker worker(&store, kSn, QStringLiteral("Q310"));
        QSignalSpy finished(&worker, &MigrationWorker::finished);
        worker.startMigration();
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().first().toBool());
    } else {
        QVERIFY(source.writeProfileArchive({writePages(source.getProfilesV2Path(), QStringLiteral("Forty"), pages)}, archive));
        if (way == QLatin1String("archive import"))
            QVERIFY(store.importArchive(archive, 5, kSn));
        else if (way == QLatin1String("default set import"))
            QCOMPARE(store.importProfileEx(archive, QStringLiteral("Q310"), kSn, false), QStringLiteral("Forty"));
        else
            QCOMPARE(store.importProfilePackNow(archive, QStringLiteral("Q310"), kSn).size(), 1);
    }

    const int taken = qMin(pages, ProfileManager::kMaxPages);
    QCOMPARE(store.profilePageSize(kSn, QStringLiteral("Forty")), taken);
    const ProfileManager::UnitData unit = store.unit(kSn, QStringLiteral("Forty"));
    // The manifest on disk agrees with the store, so a restart neither brings the pages back nor
    // tells of them again.
    const QJsonObject onDisk = readJson(unit.path + QStringLiteral("manifest.json"));
    QCOMPARE(listedPages(onDisk), listedPages(unit.profileJson));
    QCOMPARE(listedPages(onDisk).size(), taken);
    const QString current = onDisk.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Current")).toString();
    QVERIFY2(listedPages(onDisk).contains(current), qPrintable(current));
    if (pages > ProfileManager::kMaxPages) {
        QCOMPARE(limited.size(), 1);
        QCOMPARE(limited.first().at(0).toString(), kSn);
        QCOMPARE(limited.first().at(1).toString(), QStringLiteral("Forty"));
        QCOMPARE(limited.first().at(2).toInt(), pages);
    } else {
        QCOMPARE(limited.size(), 0);
    }
    if (way == QLatin1String("found at start")) {
        // The first ten in the manifest's order; the folders of the others stay where they were.
        QCOMPARE(listedPages(onDisk), m_pageIds.mid(0, taken));
        for (const QString& id : std::as_const(m_pageIds))
            QVERIFY(QFileInfo::exists(unit.path + QStringLiteral("Profiles/") + id + QStringLiteral("/manifest.json")));
        ProfileManager again(m_dir->filePath(QStringLiteral("store")));
        QSignalSpy limitedAgain(&again, &ProfileManager::sigProfilePagesLimited);
        again.loadProfiles(again.getProfilesV2Path(), QString(), kSn, false);
        QCOMPARE(again.profilePageSize(kSn, QStringLiteral("Forty")), taken);
        QCOMPARE(limitedAgain.size(), 0);
    }
    QCOMPARE(bytesOf(kept + QStringLiteral("manifest.json")), keptBefore);
    // (The migration starts the device's store afresh in memory; its folders stay as they were.)
    if (way != QLatin1String("migration"))
        QCOMPARE(store.profilePageSize(kSn, QStringLiteral("Kept")), 2);
}

void tst_ProfilePageBound::pagesStopAtTen()
{
    ProfileManager store(m_dir->filePath(QStringLiteral("store")));
    writePages(store.getProfilesV2Path(), QStringLiteral("Nine"), 9);
    store.loadProfiles(store.getProfilesV2Path(), QString(), kSn, false);
    QSignalSpy limited(&store, &ProfileManager::sigProfilePagesLimited);

    store.addNewPage(kSn, QStringLiteral("Nine"), QJsonObject{});
    QCOMPARE(store.profilePageSize(kSn, QStringLiteral("Nine")), 10);
    store.addNewPage(kSn, QStringLiteral("Nine"), QJsonObject{});
    QCOMPARE(store.profilePageSize(kSn, QStringLiteral("Nine")), 10);
    QVERIFY(!store.copyPage(kSn, QStringLiteral("Nine"), 0));
    QCOMPARE(store.profilePageSize(kSn, QStringLiteral("Nine")), 10);
    const ProfileManager::UnitData unit = store.unit(kSn, QStringLiteral("Nine"));
    QCOMPARE(listedPages(readJson(unit.path + QStringLiteral("manifest.json"))).size(), 10);
    QCOMPARE(QDir(unit.path + QStringLiteral("Profiles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 10);

    // A copy of a full profile is full, not more.
    const QString copy = store.copyProfile(kSn, QStringLiteral("Nine"), QStringLiteral("Copy"));
    QCOMPARE(store.profilePageSize(kSn, copy), 10);
    QCOMPARE(limited.size(), 0);
}

QTEST_MAIN(tst_ProfilePageBound)
#include "tst_profilepagebound.moc"
