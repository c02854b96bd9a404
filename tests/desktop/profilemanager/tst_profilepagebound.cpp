// The store's bound of ten pages a profile, on every way pages enter it: a profile folder found
// at start, the import of an archive (marketplace, dialog, default set), a pack, the migration
// of first-generation profiles, a copy of a profile, a new page and a copied page; and every write
// of a long stored profile's manifest keeping the pages the store does not show.
#include "filefunc.h"
#include "migrationworker.h"
#include "profilemanager.h"
#include "profilestorefixture.h"

#include <QImage>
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
    void storeWritesKeepThePagesItDoesNotShow_data();
    void pageFoldersAreNamedAsTheirDiskNamesThem();
    void storeWritesKeepThePagesItDoesNotShow();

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
    QSignalSpy held(&store, &ProfileManager::sigProfilePagesHeld);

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
    QCOMPARE(listedPages(unit.profileJson).size(), taken);
    const QJsonObject onDisk = readJson(unit.path + QStringLiteral("manifest.json"));
    const QString current = onDisk.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Current")).toString();
    QVERIFY2(listedPages(onDisk).contains(current), qPrintable(current));
    // A profile the store holds is told of as kept whole, an import as cut.
    const bool stored = way == QLatin1String("found at start") || way == QLatin1String("migration");
    const QSignalSpy& told = stored ? held : limited;
    QCOMPARE((stored ? limited : held).size(), 0);
    if (pages > ProfileManager::kMaxPages) {
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().at(0).toString(), kSn);
        QCOMPARE(told.first().at(1).toString(), QStringLiteral("Forty"));
        QCOMPARE(told.first().at(2).toInt(), pages);
    } else {
        QCOMPARE(told.size(), 0);
    }
    const QStringList folders =
        QDir(unit.path + QStringLiteral("Profiles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (stored) {
        // A profile the store holds keeps its manifest: every page stays listed, in its order, and
        // the store takes the first ten of them.
        QCOMPARE(listedPages(onDisk).size(), pages);
        QCOMPARE(listedPages(unit.profileJson), listedPages(onDisk).mid(0, taken));
        QCOMPARE(folders.size(), pages);
    } else {
        // An import stores only what it lists.
        QCOMPARE(listedPages(onDisk), listedPages(unit.profileJson));
        QCOMPARE(folders.size(), taken);
        for (const QString& id : listedPages(onDisk))
            QVERIFY(QFileInfo::exists(unit.path + QStringLiteral("Profiles/") + id + QStringLiteral("/manifest.json")));
    }
    if (way == QLatin1String("found at start")) {
        QCOMPARE(listedPages(onDisk), m_pageIds);
        // Remembered once told (by the window that showed it), and not before.
        QVERIFY(!onDisk.contains(QStringLiteral("HeldPagesTold")));
        if (pages > ProfileManager::kMaxPages) {
            QVERIFY(store.markPagesHeldTold(kSn, QStringLiteral("Forty"), pages));
            QCOMPARE(readJson(unit.path + QStringLiteral("manifest.json")).value(QStringLiteral("HeldPagesTold")).toInt(),
                     pages);
            QCOMPARE(listedPages(readJson(unit.path + QStringLiteral("manifest.json"))), m_pageIds);
        }
        QVERIFY(!store.markPagesHeldTold(kSn, QStringLiteral("No such"), pages));
        const QByteArray before = bytesOf(unit.path + QStringLiteral("manifest.json"));
        // The next start takes the same ten, and does not tell again: the telling is remembered.
        ProfileManager again(m_dir->filePath(QStringLiteral("store")));
        QSignalSpy heldAgain(&again, &ProfileManager::sigProfilePagesHeld);
        again.loadProfiles(again.getProfilesV2Path(), QString(), kSn, false);
        QCOMPARE(again.profilePageSize(kSn, QStringLiteral("Forty")), taken);
        QCOMPARE(heldAgain.size(), 0);
        QCOMPARE(bytesOf(unit.path + QStringLiteral("manifest.json")), before);
        // The store's own writes of the manifest (a page shown, a page order, a name) keep the
        // pages it does not take, after its own.
        again.setCurrentPage(kSn, QStringLiteral("Forty"), 1);
        again.switchPage(kSn, QStringLiteral("Forty"), 0, 1);
        again.renameProfile(kSn, QStringLiteral("Forty"), QStringLiteral("Forty-one"));
        FileFunc::flushLaterWrites();
        QStringList expected = m_pageIds;
        expected.swapItemsAt(0, 1);
        const QJsonObject rewritten = readJson(unit.path + QStringLiteral("manifest.json"));
        QCOMPARE(listedPages(rewritten), expected);
        QCOMPARE(rewritten.value(QStringLiteral("Name")).toString(), QStringLiteral("Forty-one"));
        QCOMPARE(rewritten.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Current")).toString(),
                 m_pageIds.at(1));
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

void tst_ProfilePageBound::storeWritesKeepThePagesItDoesNotShow_data()
{
    QTest::addColumn<QString>("write");
    for (const char* write : {"page shown", "page order", "rename", "icon", "bound application", "binding removed",
                              "page removed", "new page", "page copied", "renamed duplicate at load"})
        QTest::newRow(write) << QString::fromLatin1(write);
}

// Each write of a long stored profile's manifest lists the pages the store shows, then the others
// in their order: none cuts a profile of 40 pages to the ten it shows.
void tst_ProfilePageBound::storeWritesKeepThePagesItDoesNotShow()
{
    QFETCH(QString, write);
    ProfileManager store(m_dir->filePath(QStringLiteral("store")));
    QString profile = QStringLiteral("Forty");
    if (write == QLatin1String("renamed duplicate at load"))
        QVERIFY(store.loadProfile(writeProfile(store.getProfilesV2Path(), kSn, profile,
                                               {{newId(), pageManifest(QJsonObject{})}}),
                                  false));
    const QString folder = writePages(store.getProfilesV2Path(), profile, 40);
    // Told already, bound to an application: the load itself writes only when it renames.
    QJsonObject manifest = readJson(folder + QStringLiteral("manifest.json"));
    manifest.insert(QStringLiteral("HeldPagesTold"), 40);
    manifest.insert(QStringLiteral("App"), QStringLiteral("/usr/bin/true"));
    writeJson(folder + QStringLiteral("manifest.json"), manifest);
    ProfileInfo info;
    QVERIFY(store.loadProfile(folder, info));
    profile = info.name;
    QCOMPARE(store.profilePageSize(kSn, profile), ProfileManager::kMaxPages);

    if (write == QLatin1String("page shown")) {
        store.setCurrentPage(kSn, profile, 3);
        FileFunc::flushLaterWrites();
    } else if (write == QLatin1String("page order")) {
        store.switchPage(kSn, profile, 0, 1);
    } else if (write == QLatin1String("rename")) {
        store.renameProfile(kSn, profile, QStringLiteral("Forty-one"));
        profile = QStringLiteral("Forty-one");
    } else if (write == QLatin1String("icon")) {
        const QString image = m_dir->filePath(QStringLiteral("icon.png"));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(image));
        store.setProfileIcon(kSn, profile, image);
    } else if (write == QLatin1String("bound application")) {
        store.setProfileApp(kSn, profile, QStringLiteral("/usr/bin/false"));
    } else if (write == QLatin1String("binding removed")) {
        store.removeProfileApp(kSn, profile);
    } else if (write != QLatin1String("renamed duplicate at load")) {
        // A page added or copied needs room among the pages shown.
        QVERIFY(store.removaPage(kSn, profile, 0));
        if (write == QLatin1String("new page"))
            store.addNewPage(kSn, profile, QJsonObject{});
        else if (write == QLatin1String("page copied"))
            QVERIFY(store.copyPage(kSn, profile, 0));
    }

    const QJsonObject onDisk = readJson(folder + QStringLiteral("manifest.json"));
    if (write == QLatin1String("renamed duplicate at load"))
        QCOMPARE(onDisk.value(QStringLiteral("Name")).toString(), profile);
    const QStringList shown = listedPages(store.unit(kSn, profile).profileJson);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(listedPages(onDisk).mid(0, shown.size()), shown);
    QCOMPARE(listedPages(onDisk).mid(shown.size()), m_pageIds.mid(ProfileManager::kMaxPages));
}

// A manifest that lists a page's id in another case than its folder's name: the page is one of the
// profile's where the disk opens the folder by that name too; elsewhere it is none, and no page
// the store takes is without its folder.
void tst_ProfilePageBound::pageFoldersAreNamedAsTheirDiskNamesThem()
{
    QFile probe(m_dir->filePath(QStringLiteral("probe")));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    probe.close();
    const bool diskIgnoresCase = QFileInfo::exists(m_dir->filePath(QStringLiteral("PROBE")));

    ProfileManager store(m_dir->filePath(QStringLiteral("store")));
    const QString folder = writePages(store.getProfilesV2Path(), QStringLiteral("Cased"), 3);
    QJsonObject manifest = readJson(folder + QStringLiteral("manifest.json"));
    QJsonObject pages = manifest.value(QStringLiteral("Pages")).toObject();
    QJsonArray ids = pages.value(QStringLiteral("Pages")).toArray();
    ids.replace(1, m_pageIds.at(1).toUpper());
    pages.insert(QStringLiteral("Pages"), ids);
    manifest.insert(QStringLiteral("Pages"), pages);
    writeJson(folder + QStringLiteral("manifest.json"), manifest);

    store.loadProfiles(store.getProfilesV2Path(), QString(), kSn, false);
    QCOMPARE(store.profilePageSize(kSn, QStringLiteral("Cased")), diskIgnoresCase ? 3 : 2);
    const ProfileManager::UnitData unit = store.unit(kSn, QStringLiteral("Cased"));
    for (const QString& id : listedPages(unit.profileJson)) {
        QVERIFY2(QFileInfo::exists(unit.path + QStringLiteral("Profiles/") + id + QStringLiteral("/manifest.json")),
                 qPrintable(id));
        QVERIFY2(unit.pageJsons.contains(id), qPrintable(id));
    }
}

QTEST_MAIN(tst_ProfilePageBound)
#include "tst_profilepagebound.moc"
