/*
 * Checks how profiles leave and enter a store: export to an archive, import of one profile or a
 * pack, conversion of the first generation, and translation of the content. Most tests prepare
 * folders or zip archives by hand, run one operation and then read the resulting files back from
 * disk instead of relying on return values alone. Export and import are tried between separate
 * stores below one temporary folder, which init() renews, with a folder beside them standing for
 * the rest of the disk. Many tests end by checking that the store's work folder is empty again.
 */
#include "archiveextractor.h"
#include "migrationworker.h"
#include "profilecontenttranslation.h"
#include "profilemanager.h"
#include "profilestorefixture.h"
#include "../common/zipbuilder.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>

using namespace StoreFixture;

namespace {
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kText = QStringLiteral("com.tavelo.tavelodeck.system.text");
// Its ProfileUUID parameter names a profile by the id in its folder name, whereas the same
// parameter of a folder key names a page.
const QString kSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");

// The marker keeps a file that cannot be read apart from one that is empty, and it shows up in the
// message of a failed comparison.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates missing parent folders and replaces an existing file. It returns nothing because QVERIFY
// can only be used in a void function.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Inserting ViewParam replaces the entry with an empty icon that action() put there. The icon is
// stored exactly as given, be it relative, absolute or empty.
QJsonObject iconAction(const QString& actionId, const QString& icon, const QJsonObject& param = {})
{
    QJsonObject record = action(actionId, newId(), param);
    record.insert(QStringLiteral("ViewParam"), QJsonArray{QJsonObject{{QStringLiteral("Icon"), icon}}});
    return record;
}

// Takes the keypad from the first controller. Where Controllers is an object, as in a
// first-generation page, the chain ends in an empty object, so this works for second-generation
// manifests only.
QJsonObject keypadOf(const QJsonObject& page)
{
    return page.value(QStringLiteral("Controllers")).toArray().at(0).toObject().value(QStringLiteral("Actions")).toObject();
}

// Lists everything below root, hidden entries included, as "path size". The list is sorted because
// the iterator promises no order, so two listings can be compared directly. It reflects names and
// sizes, not contents.
QStringList tree(const QString& root)
{
    QStringList list;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        list << it.next() + QLatin1Char(' ') + QString::number(it.fileInfo().size());
    list.sort();
    return list;
}

// Finds a page through the profile's own page list, because import and migration give pages new
// ids that a test cannot know beforehand. Child pages of folder keys are not in that list and have
// to be reached through the key. The result ends with a slash.
QString pageFolderOf(const ProfileManager& store, const QString& sn, const QString& name, int index)
{
    const ProfileManager::UnitData unit = store.unit(sn, name);
    const QString pageId =
        unit.profileJson.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Pages")).toArray().at(index).toString();
    return unit.path + QStringLiteral("Profiles/") + pageId + QLatin1Char('/');
}
} // namespace

class tst_ProfileArchives : public QObject
{
    Q_OBJECT

private slots:
    // Test mode redirects the standard paths to separate locations, away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void exportImportRoundTrip();
    void hostileArchives_data();
    void hostileArchives();
    void unreferencedFilesAreNotKept_data();
    void unreferencedFilesAreNotKept();
    void firstGenerationMigration();
    void migrationFailureLeavesNoMarker();
    void packImportWithNameClashes();
    void translation();
    void twoPhaseImport();
    void exportByName();
    void generationByContent();

private:
    // Replaced before each test and each data row; the previous folder is deleted with its old
    // object.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A folder beside the stores, standing for places a profile does not own. It ends with a slash
    // so that file names can be appended.
    QString m_outside;
};

// Qt Test calls this before each test function and each data row, so no test sees files left by
// another.
void tst_ProfileArchives::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_outside = m_dir->filePath(QStringLiteral("outside/"));
    QDir().mkpath(m_outside);
}

// Follows one profile from a store through an archive into a second store. The profile combines
// the cases that need different treatment: an icon inside the page, an equally named one outside,
// a referenced document, plain text that looks like a path, and a child page behind a folder key.
void tst_ProfileArchives::exportImportRoundTrip()
{
    ProfileManager source(m_dir->filePath(QStringLiteral("a")));
    const QString page1 = newId();
    const QString child = newId();
    // Two different icons of one file name, one stored in the page, one elsewhere on the disk.
    const QString profileFolder = writeProfile(
        source.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Work"),
        {{page1, pageManifest(QJsonObject{})}, {child, pageManifest(QJsonObject{})}});
    const QString page1Folder = profileFolder + QStringLiteral("Profiles/") + page1 + QLatin1Char('/');
    const QString childFolder = profileFolder + QStringLiteral("Profiles/") + child + QLatin1Char('/');
    writeBytes(page1Folder + QStringLiteral("Images/a.png"), "stored icon");
    writeBytes(m_outside + QStringLiteral("a.png"), "other icon");
    writeBytes(m_outside + QStringLiteral("doc.txt"), "document");
    writeBytes(childFolder + QStringLiteral("Images/c.png"), "child icon");
    // This is the path of a real file, used as the text of a text key. It must stay text and not
    // be taken for a file to pack.
    const QString typed = m_outside + QStringLiteral("doc.txt");
    // The page is written a second time because its icon paths contain the folder name, which is
    // known only after writeProfile has returned.
    writeJson(page1Folder + QStringLiteral("manifest.json"),
              pageManifest(QJsonObject{
                  {QStringLiteral("0_0"), iconAction(kOpen, page1Folder + QStringLiteral("Images/a.png"),
                                                     {{QStringLiteral("Path"), m_outside + QStringLiteral("doc.txt")}})},
                  {QStringLiteral("1_0"), iconAction(kOpen, m_outside + QStringLiteral("a.png"))},
                  {QStringLiteral("2_0"), iconAction(kText, QString(), {{QStringLiteral("Text"), typed},
                                                                         {QStringLiteral("Other"), QStringLiteral("doc.txt")}})},
                  {QStringLiteral("3_0"), folderAction(child)}}));
    writeJson(childFolder + QStringLiteral("manifest.json"),
              pageManifest(QJsonObject{{QStringLiteral("0_0"), iconAction(kOpen, childFolder + QStringLiteral("Images/c.png"))}}));
    // writeProfile listed both pages. The list is cut down to page1 here, so the child page can be
    // found only through the folder key 3_0.
    QJsonObject manifest = readJson(profileFolder + QStringLiteral("manifest.json"));
    manifest.insert(QStringLiteral("App"), QStringLiteral("/usr/bin/editor"));
    manifest.insert(QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), page1},
                                                         {QStringLiteral("Pages"), QJsonArray{page1}}});
    writeJson(profileFolder + QStringLiteral("manifest.json"), manifest);
    writeBytes(profileFolder + QStringLiteral(".hidden"), "not exported");
    // Loaded after the last change, so that the store reads the final manifests.
    QVERIFY(source.loadProfile(profileFolder, false));

    const QString archive = m_dir->filePath(QStringLiteral("out/Work.taveloDeckProfile"));
    QVERIFY(source.writeProfileArchive({profileFolder}, archive));
    // The archive starts with a 12 byte text line, and the zip data follows it.
    QCOMPARE(bytesOf(archive).left(12), QByteArray("#Version: 2\n"));
    QVERIFY(source.isProfileV2(archive));
    QCOMPARE(QDir(source.getBakDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // App is left out of the exported manifest, as checked further down, but the profile in the
    // store has to keep it.
    QCOMPARE(readJson(profileFolder + QStringLiteral("manifest.json")).value(QStringLiteral("App")).toString(),
             QStringLiteral("/usr/bin/editor"));

    // The archive as an independent reader sees it.
    const QString look = m_dir->filePath(QStringLiteral("look"));
    const auto unpacked = ArchiveExtractor::extract(archive, look);
    QVERIFY2(unpacked.ok, qPrintable(unpacked.error));
    // The trailing slash is cut off first, because QFileInfo gives an empty file name for a path
    // that ends with one.
    const QString exported = look + QLatin1Char('/') + QFileInfo(QString(profileFolder).chopped(1)).fileName() + QLatin1Char('/');
    QVERIFY(!readJson(exported + QStringLiteral("manifest.json")).contains(QStringLiteral("App")));
    QVERIFY(!QFileInfo::exists(exported + QStringLiteral(".hidden")));
    const QJsonObject keys = keypadOf(readJson(exported + QStringLiteral("Profiles/") + page1 + QStringLiteral("/manifest.json")));
    const auto iconOf = [](const QJsonObject& record) {
        return record.value(QStringLiteral("ViewParam")).toArray().at(0).toObject().value(QStringLiteral("Icon")).toString();
    };
    QCOMPARE(iconOf(keys.value(QStringLiteral("0_0")).toObject()), QStringLiteral("Images/a.png"));
    // The name a.png is already taken by the page's own icon, so the outside icon is packed as
    // a_1.png. Without the new name one picture would overwrite the other.
    QCOMPARE(iconOf(keys.value(QStringLiteral("1_0")).toObject()), QStringLiteral("Images/a_1.png"));
    // Both texts come through unchanged, although one equals the path of the packed document and
    // the other its file name.
    QCOMPARE(keys.value(QStringLiteral("2_0")).toObject().value(QStringLiteral("ActionParam")).toObject(),
             (QJsonObject{{QStringLiteral("Text"), typed}, {QStringLiteral("Other"), QStringLiteral("doc.txt")}}));

    // Import into another installation, twice.
    ProfileManager target(m_dir->filePath(QStringLiteral("b")));
    QSignalSpy finished(&target, &ProfileManager::installFinished);
    QSignalSpy added(&target, &ProfileManager::newAddProfile);
    // The number passed here comes back as the first argument of installFinished, which is how a
    // caller matches a result to its request.
    QVERIFY(target.importArchive(archive, 5, QStringLiteral("SN2")));
    QVERIFY(target.importArchive(archive, 6, QStringLiteral("SN2")));
    // The second import finds the name taken and gets the copy suffix with a number. The suffix
    // goes through tr() so that the comparison also holds when a translation is loaded.
    QCOMPARE(target.profileNamesList(QStringLiteral("SN2")),
             QStringList({QStringLiteral("Work"), QStringLiteral("Work") + ProfileManager::tr("-副本") + QStringLiteral("1")}));
    QCOMPARE(added.size(), 2);
    QCOMPARE(finished.size(), 2);
    QCOMPARE(finished.at(0).at(0).toLongLong(), 5);
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(QDir(target.getBakDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    const ProfileManager::UnitData unit = target.unit(QStringLiteral("SN2"), QStringLiteral("Work"));
    QVERIFY(unit.path.startsWith(target.getProfilesV2Path()));
    // The imported profile lives under a new folder id; otherwise the second import of the same
    // archive would meet the folder of the first.
    QVERIFY(!unit.path.contains(QFileInfo(QString(profileFolder).chopped(1)).fileName()));
    // The archive came from SN1, and the import binds the profile to the device it was asked for.
    QCOMPARE(unit.profileJson.value(QStringLiteral("Device")).toObject().value(QStringLiteral("UUID")).toString(),
             QStringLiteral("SN2"));
    const QString newPage = pageFolderOf(target, QStringLiteral("SN2"), QStringLiteral("Work"), 0);
    QVERIFY(!newPage.contains(page1));
    const QJsonObject importedKeys = keypadOf(readJson(newPage + QStringLiteral("manifest.json")));
    // The icon value is opened as it stands. This works because the import turned "Images/a.png"
    // into a full path inside the new page folder.
    QCOMPARE(bytesOf(iconOf(importedKeys.value(QStringLiteral("0_0")).toObject())), QByteArray("stored icon"));
    QCOMPARE(bytesOf(iconOf(importedKeys.value(QStringLiteral("1_0")).toObject())), QByteArray("other icon"));
    const QString path = importedKeys.value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ActionParam")).toObject()
                             .value(QStringLiteral("Path")).toString();
    // The document was outside the profile at export. It now belongs to the page, so the key no
    // longer depends on the original file.
    QVERIFY(path.startsWith(newPage + QStringLiteral("Files/")));
    QCOMPARE(bytesOf(path), QByteArray("document"));
    // The keys get new instance ids too, so an imported key is not mistaken for its source.
    QVERIFY(importedKeys.value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ActionID")).toString()
            != keys.value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ActionID")).toString());
    // The folder's child page came along under a new id.
    const QString newChild = importedKeys.value(QStringLiteral("3_0")).toObject().value(QStringLiteral("ActionParam"))
                                 .toObject().value(QStringLiteral("ProfileUUID")).toString();
    QVERIFY(ProfileManager::isSafePageId(newChild));
    QVERIFY(newChild != child);
    // Put together by hand, since a child page is not in the page list that pageFolderOf uses.
    const QString newChildFolder = unit.path + QStringLiteral("Profiles/") + newChild + QLatin1Char('/');
    const QJsonObject childKeys = keypadOf(readJson(newChildFolder + QStringLiteral("manifest.json")));
    QCOMPARE(bytesOf(iconOf(childKeys.value(QStringLiteral("0_0")).toObject())), QByteArray("child icon"));

    // A destination that cannot be written leaves no file and no work folder.
    writeBytes(m_dir->filePath(QStringLiteral("blocker")), "file");
    // "blocker" is a file, so the folder "blocker/sub" cannot be created and the export has to
    // fail.
    const QString unwritable = m_dir->filePath(QStringLiteral("blocker/sub/Work.taveloDeckProfile"));
    QVERIFY(!source.writeProfileArchive({profileFolder}, unwritable));
    QVERIFY(!QFileInfo::exists(unwritable));
    QCOMPARE(QDir(source.getBakDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Each row holds the entries of an archive and the expected outcome: 0 for an import that
// succeeds, otherwise the code reported by sigImportProfileErrorMsg.
void tst_ProfileArchives::hostileArchives_data()
{
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<int>("code"); // 0: imported
    const QByteArray folder = "8f14e45f-ceea-467f-a8f5-0a1c2a3b4c5d.taveloProfile/";
    const QByteArray page = "1a2b3c4d-0000-4000-8000-000000000001";
    // The page id serves as both the current page and the only listed one. The two therefore
    // agree, and a refusal can only be due to the id itself.
    auto manifest = [&](const QByteArray& pageId) {
        return QJsonDocument(QJsonObject{
                                 {QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Q310")},
                                                                        {QStringLiteral("UUID"), QStringLiteral("X")}}},
                                 {QStringLiteral("Name"), QStringLiteral("Evil")},
                                 {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), QString::fromLatin1(pageId)},
                                                                       {QStringLiteral("Pages"), QJsonArray{QString::fromLatin1(pageId)}}}}})
            .toJson(QJsonDocument::Compact);
    };
    // The icon, the path and the folder key all point upwards out of the page. These references
    // are data inside a manifest, not names of archive entries.
    const QByteArray pageJson =
        QJsonDocument(pageManifest(QJsonObject{
                          {QStringLiteral("0_0"), iconAction(kOpen, QStringLiteral("../../../../../../outside/secret.txt"),
                                                             {{QStringLiteral("Path"), QStringLiteral("Files/../../../../../../../outside/secret.txt")}})},
                          {QStringLiteral("1_0"), folderAction(QStringLiteral("../../../outside"))}}))
            .toJson(QJsonDocument::Compact);
    // A complete small profile that can be imported. Rows that add one entry to it are refused
    // because of that entry alone.
    const QList<ZipEntry> good = {{folder + "manifest.json", manifest(page)},
                                  {folder + "Profiles/" + page + "/manifest.json", pageJson}};
    // Mode 0120777 marks a Unix symbolic link with all permission bits set, and the entry's
    // content is the link's target. Anything later unpacked below Images would land in that
    // target.
    QTest::newRow("symlink entry") << (QList<ZipEntry>(good) << ZipEntry{folder + "Profiles/" + page + "/Images", "../../../../outside", false, 0120777})
                                   << 2;
    QTest::newRow("dot-dot entry") << (QList<ZipEntry>(good) << ZipEntry{"../outside/evil.txt", "x"}) << 2;
    QTest::newRow("absolute entry") << (QList<ZipEntry>(good) << ZipEntry{"/tmp/tavelo-profile-evil", "x"}) << 2;
    QTest::newRow("page id climbs out")
        << QList<ZipEntry>{{folder + "manifest.json", manifest("../../../outside")},
                           {folder + "Profiles/../../../outside/manifest.json", pageJson}}
        << 2;
    // "outside" holds no dots or slashes and stays within the folder, but it does not have the
    // form of an id. That is found by a different check, hence the different code.
    QTest::newRow("page id not an id")
        << QList<ZipEntry>{{folder + "manifest.json", manifest("outside")}, {folder + "Profiles/outside/manifest.json", pageJson}}
        << 4;
    // References that climb out do not stop the import; hostileArchives() looks at what becomes of
    // them.
    QTest::newRow("references climb out") << good << 0;
    // 65 MiB of zeros packs into some 64 KiB; a profile file is never that large.
    QTest::newRow("file above the profile limit")
        << (QList<ZipEntry>(good) << ZipEntry{folder + "Profiles/" + page + "/Images/huge.png", QByteArray(65 << 20, '\0'), true})
        << 2;
}

// Both ways of importing run through the same test body, so that they keep and drop the same
// files.
void tst_ProfileArchives::unreferencedFilesAreNotKept_data()
{
    QTest::addColumn<bool>("asPack");
    QTest::newRow("single import") << false;
    QTest::newRow("pack import") << true;
}

// Imports an archive that holds far more than its profile uses and checks exactly which files
// arrive. Eight of the 32 entries are reachable from the profile manifest, its page and the child
// page; the other 24 have to go.
void tst_ProfileArchives::unreferencedFilesAreNotKept()
{
    QFETCH(bool, asPack);
    const QByteArray folder = "5d41402a-bc4b-4a76-b971-9d911017c592.taveloProfile/";
    const QString page = newId();
    const QString child = newId();
    const QString orphan = newId();
    const QByteArray pages = folder + "Profiles/";
    auto json = [](const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); };
    // The profile's own icon is named relative to the profile folder, while the icons of keys are
    // relative to their page.
    const QJsonObject manifest{
        {QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Q310")}, {QStringLiteral("UUID"), QStringLiteral("X")}}},
        {QStringLiteral("Name"), QStringLiteral("Packed")},
        {QStringLiteral("Icon"), QStringLiteral("profile.png")},
        {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), page}, {QStringLiteral("Pages"), QJsonArray{page}}}}};
    // Named relative to the page, by an absolute path from the exporting machine, and from the
    // child page that a folder key reaches.
    const QJsonObject pageJson = pageManifest(QJsonObject{
        {QStringLiteral("0_0"), iconAction(kOpen, QStringLiteral("Images/icon.png"), {{QStringLiteral("Path"), QStringLiteral("Files/doc.txt")}})},
        {QStringLiteral("1_0"), iconAction(kOpen, QStringLiteral("C:\\Users\\a\\Profiles\\") + page + QStringLiteral("\\Images\\abs.png"))},
        {QStringLiteral("2_0"), folderAction(child)}});
    // The child's icon counts as used only if the search follows the folder key into this page.
    const QJsonObject childJson = pageManifest(QJsonObject{{QStringLiteral("0_0"), iconAction(kOpen, QStringLiteral("Images/c.png"))}});
    // The orphan page has a valid manifest and a picture, but neither the page list nor a folder
    // key leads to it, so both of its files count as unused.
    QList<ZipEntry> entries{{folder + "manifest.json", json(manifest)},
                            {folder + "profile.png", "profile icon"},
                            {pages + page.toLatin1() + "/manifest.json", json(pageJson)},
                            {pages + page.toLatin1() + "/Images/icon.png", "key icon"},
                            {pages + page.toLatin1() + "/Images/abs.png", "absolute icon"},
                            {pages + page.toLatin1() + "/Files/doc.txt", "document"},
                            {pages + child.toLatin1() + "/manifest.json", json(childJson)},
                            {pages + child.toLatin1() + "/Images/c.png", "child icon"},
                            {pages + orphan.toLatin1() + "/manifest.json", json(pageManifest(QJsonObject{}))},
                            {pages + orphan.toLatin1() + "/Images/o.png", "orphan page icon"},
                            {folder + "extra/notes.txt", "beside the profile"}};
    // Many large pictures that nothing names; a JSON file that is no manifest does not count.
    QJsonArray names;
    // Twenty files of 2 MiB make 40 MiB unpacked, while each one stays well below the limit for a
    // single file.
    for (int i = 0; i < 20; ++i) {
        const QByteArray name = "Images/junk" + QByteArray::number(i) + ".png";
        entries << ZipEntry{pages + page.toLatin1() + '/' + name, QByteArray(2 << 20, '\0'), true};
        names.append(QString::fromLatin1(name));
    }
    // This file names all the pictures, which would keep them if any JSON file counted as a source
    // of references.
    entries << ZipEntry{folder + "junk.json", json(QJsonObject{{QStringLiteral("keep"), names}})};
    const QString archive = m_dir->filePath(QStringLiteral("junk.taveloDeckProfile"));
    writeBytes(archive, QByteArray("#Version: 2\n") + buildZip(entries));

    ProfileManager store(m_dir->filePath(QStringLiteral("data")));
    // The expected warning has to be announced before the import, and the test fails if it does
    // not appear. The 24 files are the 20 pictures, junk.json, the two files of the orphan page
    // and notes.txt.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("removed 24 file\\(s\\), \\d+ bytes, that the profile does not reference")));
    if (asPack)
        QCOMPARE(store.importProfilePackNow(archive, QStringLiteral("Q310"), QStringLiteral("SN")).size(), 1);
    else
        QVERIFY(store.importArchive(archive, 1, QStringLiteral("SN")));

    const ProfileManager::UnitData unit = store.unit(QStringLiteral("SN"), QStringLiteral("Packed"));
    QVERIFY(!unit.path.isEmpty());
    QStringList kept;
    qint64 bytes = 0;
    // Hidden files are listed too, so a leftover with a leading dot would show up in the
    // comparison.
    QDirIterator it(unit.path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        kept << it.fileName();
        bytes += it.fileInfo().size();
    }
    kept.sort();
    // manifest.json appears three times: for the profile, the page and the child page.
    QCOMPARE(kept, QStringList({QStringLiteral("abs.png"), QStringLiteral("c.png"), QStringLiteral("doc.txt"),
                                QStringLiteral("icon.png"), QStringLiteral("manifest.json"), QStringLiteral("manifest.json"),
                                QStringLiteral("manifest.json"), QStringLiteral("profile.png")}));
    // Guards the point of the removal: 40 MiB of pictures went in, and less than 64 KiB may
    // remain.
    QVERIFY(bytes < 64 * 1024);
    // The page and the child page remain. The folder of the orphan page is gone, not just its
    // files.
    QCOMPARE(QDir(unit.path + QStringLiteral("Profiles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    QVERIFY(!QFileInfo::exists(unit.path + QStringLiteral("extra")));
    // What is kept still works: the key's icon and the child page's icon are where the pages say.
    const QString pageFolder = pageFolderOf(store, QStringLiteral("SN"), QStringLiteral("Packed"), 0);
    const QJsonObject keys = keypadOf(readJson(pageFolder + QStringLiteral("manifest.json")));
    QCOMPARE(bytesOf(keys.value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ViewParam")).toArray().at(0)
                         .toObject().value(QStringLiteral("Icon")).toString()),
             QByteArray("key icon"));
    QCOMPARE(QDir(store.getBakDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Imports each archive of the table and compares the surroundings before and after. A refused
// archive must leave nothing in the store, nothing in its work folder and no change outside; an
// accepted one must not refer to anything outside.
void tst_ProfileArchives::hostileArchives()
{
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(int, code);
    // Gives the climbing references a real file to hit. It has to exist before the listing below
    // is taken, or it would itself count as a change.
    writeBytes(m_outside + QStringLiteral("secret.txt"), "secret");
    const QString archive = m_dir->filePath(QStringLiteral("evil.taveloDeckProfile"));
    writeBytes(archive, QByteArray("#Version: 2\n") + buildZip(entries));
    ProfileManager store(m_dir->filePath(QStringLiteral("data")));
    const QStringList outsideBefore = tree(m_outside);
    QSignalSpy codes(&store, &ProfileManager::sigImportProfileErrorMsg);
    QCOMPARE(store.importArchive(archive, 1, QStringLiteral("SN")), code == 0);
    // No signal counts as 0. If there are several, the first one decides.
    QCOMPARE(codes.isEmpty() ? 0 : codes.first().first().toInt(), code);
    QCOMPARE(tree(m_outside), outsideBefore);
    // The target of the absolute entry lies outside the temporary folder, so the comparison of
    // listings cannot cover it.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/tavelo-profile-evil")));
    QCOMPARE(QDir(store.getBakDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    const QStringList stored = QDir(store.getProfilesV2Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // An accepted archive adds exactly one entry to the store. Hidden entries are counted, so a
    // partly written folder would be noticed as well.
    QCOMPARE(stored.size(), code == 0 ? 1 : 0);
    if (code != 0)
        return;
    // Nothing of the imported profile names a file outside its own folder.
    const QString page = pageFolderOf(store, QStringLiteral("SN"), QStringLiteral("Evil"), 0);
    const QJsonObject keys = keypadOf(readJson(page + QStringLiteral("manifest.json")));
    const QJsonObject open = keys.value(QStringLiteral("0_0")).toObject();
    // An import turns a reference it can resolve into a full path, as the round trip shows. A
    // value that is still relative was therefore not connected to secret.txt.
    QVERIFY(!QDir::isAbsolutePath(open.value(QStringLiteral("ViewParam")).toArray().at(0).toObject().value(QStringLiteral("Icon")).toString()));
    QVERIFY(!QDir::isAbsolutePath(open.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Path")).toString()));
    // The folder key keeps the text it came with; the import neither follows it nor gives it a new
    // id.
    QCOMPARE(keys.value(QStringLiteral("1_0")).toObject().value(QStringLiteral("ActionParam")).toObject()
                 .value(QStringLiteral("ProfileUUID")).toString(),
             QStringLiteral("../../../outside"));
}

// Migrates two first-generation profiles that share their name and their page ids, and then checks
// one of them in detail: what is converted, what is carried over unchanged and where the files end
// up.
void tst_ProfileArchives::firstGenerationMigration()
{
    const QString root = m_dir->filePath(QStringLiteral("data"));
    ProfileManager store(root);
    const QString v1 = store.getProfilesV1Path();
    const QString p1 = newId();
    const QString p2 = newId();
    // Writes a profile in the old layout. There, Controllers is an object instead of an array, and
    // a folder key holds its content directly in ActionParam, keyed by position, instead of naming
    // a child page.
    auto writeV1 = [&](const QString& name) {
        const QString folder = v1 + newId() + QStringLiteral(".taveloProfile/");
        const QString page1 = folder + QStringLiteral("Profiles/") + p1 + QLatin1Char('/');
        writeBytes(page1 + QStringLiteral("Images/k.png"), "key icon");
        writeBytes(m_outside + QStringLiteral("elsewhere.png"), "elsewhere");
        const QJsonObject inner = iconAction(kOpen, page1 + QStringLiteral("Images/k.png"));
        QJsonObject folderRecord{{QStringLiteral("Action"), QStringLiteral("com.tavelo.tavelodeck.page.folder")},
                                 {QStringLiteral("ActionParam"), QJsonObject{{QStringLiteral("0_0"), inner}}}};
        // The key with an empty action and the Extra field have no special meaning in the new
        // layout; they are here to show that the conversion carries them over.
        writeJson(page1 + QStringLiteral("manifest.json"),
                  QJsonObject{{QStringLiteral("Controllers"),
                               QJsonObject{{QStringLiteral("Actions"),
                                            QJsonObject{{QStringLiteral("0_0"), folderRecord},
                                                        {QStringLiteral("1_0"), iconAction(kOpen, m_outside + QStringLiteral("elsewhere.png"))},
                                                        {QStringLiteral("2_0"), QJsonObject{{QStringLiteral("Action"), QString()}}}}}}},
                              {QStringLiteral("Extra"), 7}});
        // The second page has an empty manifest and still has to arrive as a page.
        writeJson(folder + QStringLiteral("Profiles/") + p2 + QStringLiteral("/manifest.json"), QJsonObject{});
        writeJson(folder + QStringLiteral("manifest.json"),
                  QJsonObject{{QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Old")},
                                                                     {QStringLiteral("UUID"), QStringLiteral("SN1")}}},
                              {QStringLiteral("Name"), name},
                              {QStringLiteral("App"), QStringLiteral("kept")},
                              {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), p1},
                                                                    {QStringLiteral("Pages"), QJsonArray{p1, p2}}}}});
        return folder;
    };
    writeV1(QStringLiteral("Old"));
    QTest::qWait(20); // distinct modification times order the two profiles
    writeV1(QStringLiteral("Old"));

    MigrationWorker worker(&store, QStringLiteral("SN1"), QStringLiteral("Q310"));
    QSignalSpy finished(&worker, &MigrationWorker::finished);
    // The migration runs within this call, so its result can be checked at once without waiting
    // for events.
    worker.startMigration();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(store.isV2ProfileFileExists(false));

    const QString copy = QStringLiteral("Old") + ProfileManager::tr("-副本") + QStringLiteral("1");
    // Both profiles were called "Old", so one of them gets the copy suffix instead of replacing
    // the other.
    QCOMPARE(store.profileNamesList(QStringLiteral("SN1")), QStringList({QStringLiteral("Old"), copy}));
    const ProfileManager::UnitData unit = store.unit(QStringLiteral("SN1"), QStringLiteral("Old"));
    // The migrated manifest holds the number 2, whereas the profiles written by the fixture carry
    // the text "2.0".
    QCOMPARE(unit.profileJson.value(QStringLiteral("Version")).toInt(), 2);
    QCOMPARE(unit.profileJson.value(QStringLiteral("App")).toString(), QStringLiteral("kept"));
    // The model comes from the worker's argument and replaces the "Old" in the source, while App
    // is kept.
    QCOMPARE(unit.profileJson.value(QStringLiteral("Device")).toObject().value(QStringLiteral("Model")).toString(),
             QStringLiteral("Q310"));
    const QJsonArray pages = unit.profileJson.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Pages")).toArray();
    QCOMPARE(pages.size(), 2);
    // Both source profiles used the ids p1 and p2, so the pages get new ones. Current has to
    // follow its page, as checked next.
    QVERIFY(!pages.contains(p1) && !pages.contains(p2));
    QCOMPARE(unit.profileJson.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Current")), pages.at(0));

    const QString page = pageFolderOf(store, QStringLiteral("SN1"), QStringLiteral("Old"), 0);
    const QJsonObject manifest = readJson(page + QStringLiteral("manifest.json"));
    QCOMPARE(manifest.value(QStringLiteral("Extra")).toInt(), 7);
    // The single Controllers object has become an array with two entries, the first of them the
    // keypad.
    QCOMPARE(manifest.value(QStringLiteral("Controllers")).toArray().size(), 2);
    const QJsonObject keys = keypadOf(manifest);
    QCOMPARE(keys.value(QStringLiteral("2_0")).toObject(), (QJsonObject{{QStringLiteral("Action"), QString()}}));
    const QJsonObject elsewhere = keys.value(QStringLiteral("1_0")).toObject();
    // An icon outside the profile keeps its path and is not copied, unlike the icon that lies
    // inside the page.
    QCOMPARE(elsewhere.value(QStringLiteral("ViewParam")).toArray().at(0).toObject().value(QStringLiteral("Icon")).toString(),
             m_outside + QStringLiteral("elsewhere.png"));
    // The source has no such field, so the conversion added it.
    QCOMPARE(elsewhere.value(QStringLiteral("LinkedTitle")).toBool(), true);
    // The folder's content became a child page beside the listed pages, its icon moved along.
    const QJsonObject folder = keys.value(QStringLiteral("0_0")).toObject();
    const QString childId = folder.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("ProfileUUID")).toString();
    // Only the reference to the child page is left; the content that was stored in the key has
    // moved out of it.
    QCOMPARE(folder.value(QStringLiteral("ActionParam")).toObject().size(), 1);
    QVERIFY(!pages.contains(childId));
    const QString childFolder = unit.path + QStringLiteral("Profiles/") + childId + QLatin1Char('/');
    const QJsonObject childKey = keypadOf(readJson(childFolder + QStringLiteral("manifest.json"))).value(QStringLiteral("0_0")).toObject();
    const QString icon = childKey.value(QStringLiteral("ViewParam")).toArray().at(0).toObject().value(QStringLiteral("Icon")).toString();
    // The icon lay in the parent page's Images folder. It now lies in the child's, and the key
    // holds the full new path.
    QCOMPARE(icon, childFolder + QStringLiteral("Images/k.png"));
    QCOMPARE(bytesOf(icon), QByteArray("key icon"));
}

// A migration that could not write its result must not look complete, because the store is asked
// through isV2ProfileFileExists whether second-generation data is there.
void tst_ProfileArchives::migrationFailureLeavesNoMarker()
{
    const QString root = m_dir->filePath(QStringLiteral("data"));
    ProfileManager store(root);
    writeJson(store.getProfilesV1Path() + newId() + QStringLiteral(".taveloProfile/manifest.json"),
              QJsonObject{{QStringLiteral("Name"), QStringLiteral("Old")}});
    // The second-generation root cannot be made: a file stands in its place.
    QVERIFY(QDir(store.getProfilesV2Path()).removeRecursively());
    // The trailing slash is dropped so that the file takes the exact name of the folder, which can
    // then no longer be created.
    writeBytes(QString(store.getProfilesV2Path()).chopped(1), "in the way");

    MigrationWorker worker(&store, QStringLiteral("SN1"), QStringLiteral("Q310"));
    QSignalSpy finished(&worker, &MigrationWorker::finished);
    worker.startMigration();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!store.isV2ProfileFileExists(false));
}

// Exports four profiles into one pack and imports it where one of the names is already in use. It
// covers the naming, a profile that is skipped, and a reference from one profile of the pack to
// another.
void tst_ProfileArchives::packImportWithNameClashes()
{
    ProfileManager source(m_dir->filePath(QStringLiteral("a")));
    const QString alpha1 = writeProfile(source.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Alpha"),
                                        {{newId(), pageManifest(QJsonObject{})}});
    // Same name and device as the first one; only the folder id tells the two apart.
    const QString alpha2 = writeProfile(source.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Alpha"),
                                        {{newId(), pageManifest(QJsonObject{})}});
    // Cutting the slash and the .taveloProfile ending leaves the id, which is the form a page
    // switch uses.
    const QString alpha1Id = QFileInfo(QString(alpha1).chopped(1)).completeBaseName();
    const QString betaPage = newId();
    const QString beta = writeProfile(
        source.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Beta"),
        {{betaPage, pageManifest(QJsonObject{{QStringLiteral("0_0"), action(kSwitch, newId(), {{QStringLiteral("ProfileUUID"), alpha1Id}})}})}});
    // A profile whose current page is not among its pages fails the content check.
    const QString broken = writeProfile(source.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Broken"),
                                        {{newId(), pageManifest(QJsonObject{})}}, newId());
    const QString pack = m_dir->filePath(QStringLiteral("p.taveloDeckProfilePack"));
    // The broken profile stands between valid ones, so the test also shows that the import goes on
    // after it.
    QVERIFY(source.writeProfileArchive({alpha1, broken, alpha2, beta}, pack));

    ProfileManager target(m_dir->filePath(QStringLiteral("b")));
    // The target already has an "Alpha" of its own, so neither of the imported ones can keep the
    // name.
    writeProfile(target.getProfilesV2Path(), QStringLiteral("SN2"), QStringLiteral("Alpha"), {{newId(), pageManifest(QJsonObject{})}});
    target.loadProfiles(target.getProfilesV2Path(), QString(), QStringLiteral("SN2"), false);
    QSignalSpy announced(&target, &ProfileManager::newAddProfiles);
    const QList<ProfileInfo> added = target.importProfilePackNow(pack, QStringLiteral("Q310"), QStringLiteral("SN2"));
    // Three of the four arrive, as the broken one is left out. The pack is announced by one
    // signal, not by one for each profile.
    QCOMPARE(added.size(), 3);
    QCOMPARE(announced.size(), 1);
    const QString copy = ProfileManager::tr("-副本");
    QStringList names = target.profileNamesList(QStringLiteral("SN2"));
    names.sort();
    // The plain "Alpha" is the one that was there before; the two from the pack become copies 1
    // and 2.
    QCOMPARE(names, QStringList({QStringLiteral("Alpha"), QStringLiteral("Alpha") + copy + QStringLiteral("1"),
                                 QStringLiteral("Alpha") + copy + QStringLiteral("2"), QStringLiteral("Beta")}));
    // Beta's page switch follows the profile it named to that profile's new identifier.
    const QString switched = keypadOf(readJson(pageFolderOf(target, QStringLiteral("SN2"), QStringLiteral("Beta"), 0)
                                               + QStringLiteral("manifest.json")))
                                 .value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ActionParam")).toObject()
                                 .value(QStringLiteral("ProfileUUID")).toString();
    QVERIFY(switched != alpha1Id);
    QStringList folders;
    for (const ProfileInfo& info : added)
        folders << QFileInfo(QString(target.unit(QStringLiteral("SN2"), info.name).path).chopped(1)).completeBaseName();
    // The target of the switch must be among the folders this import created. The folder ids are
    // looked up by the names the import reported.
    QVERIFY2(folders.contains(switched), qPrintable(switched));
    QCOMPARE(QDir(target.getBakDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Applies the translator.json of a profile to its texts and hotkeys. The expected values are the
// en_US entries, and a text without such an entry has to stay as it is.
void tst_ProfileArchives::translation()
{
    const QString folder = m_dir->filePath(QStringLiteral("x.taveloProfile"));
    const QString page = newId();
    writeJson(folder + QStringLiteral("/manifest.json"), QJsonObject{{QStringLiteral("Name"), QStringLiteral("Sound")}});
    QJsonObject hotkey = action(QStringLiteral("com.tavelo.tavelodeck.system.hotkey"), newId(), {{QStringLiteral("Hotkey"), QStringLiteral("⌘+C")}});
    // Puts the hotkey inside another action, so the translation has to go down into the nested
    // Actions list as well.
    QJsonObject nested = action(QStringLiteral("com.tavelo.tavelodeck.multiactions.random"), newId(),
                                {{QStringLiteral("Actions"), QJsonArray{hotkey}}});
    // The same word stands in the parameter and in the first view, and both are translated. The
    // second view writes it in lower case and stays unchanged, because the lookup respects case.
    QJsonObject titled = action(kText, newId(), {{QStringLiteral("Text"), QStringLiteral("Volume")}});
    titled.insert(QStringLiteral("ViewParam"), QJsonArray{QJsonObject{{QStringLiteral("Text"), QStringLiteral("Volume")}},
                                                          QJsonObject{{QStringLiteral("Text"), QStringLiteral("volume")}}});
    writeJson(folder + QStringLiteral("/Profiles/") + page + QStringLiteral("/manifest.json"),
              pageManifest(QJsonObject{{QStringLiteral("0_0"), titled}, {QStringLiteral("1_0"), nested}}));
    // Texts and hotkeys have separate tables. "Sound", the profile's name, has a German entry
    // only.
    writeJson(folder + QStringLiteral("/translator.json"),
              QJsonObject{{QStringLiteral("tr"), QJsonObject{{QStringLiteral("Volume"), QJsonObject{{QStringLiteral("en_US"), QStringLiteral("Loudness")}}},
                                                             {QStringLiteral("Sound"), QJsonObject{{QStringLiteral("de_DE"), QStringLiteral("Ton")}}}}},
                          {QStringLiteral("hotkey"), QJsonObject{{QStringLiteral("⌘+C"), QJsonObject{{QStringLiteral("en_US"), QStringLiteral("⌃+C")}}}}}});
    ProfileContentTranslation translator;
    translator.translate(folder);
    // The table is removed once it has been applied, so it does not become part of the profile.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/translator.json")));
    QCOMPARE(readJson(folder + QStringLiteral("/manifest.json")).value(QStringLiteral("Name")).toString(), QStringLiteral("Sound"));
    const QJsonObject keys = keypadOf(readJson(folder + QStringLiteral("/Profiles/") + page + QStringLiteral("/manifest.json")));
    const QJsonObject t = keys.value(QStringLiteral("0_0")).toObject();
    QCOMPARE(t.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Text")).toString(), QStringLiteral("Loudness"));
    QCOMPARE(t.value(QStringLiteral("ViewParam")).toArray().at(0).toObject().value(QStringLiteral("Text")).toString(), QStringLiteral("Loudness"));
    QCOMPARE(t.value(QStringLiteral("ViewParam")).toArray().at(1).toObject().value(QStringLiteral("Text")).toString(), QStringLiteral("volume"));
    QCOMPARE(keys.value(QStringLiteral("1_0")).toObject().value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Actions"))
                 .toArray().at(0).toObject().value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Hotkey")).toString(),
             QStringLiteral("⌃+C"));
}

// Covers the import in two steps: the first unpacks the archive and proposes a name, the second
// takes the unpacked folder in under the name that was chosen.
void tst_ProfileArchives::twoPhaseImport()
{
    ProfileManager source(m_dir->filePath(QStringLiteral("a")));
    const QString folder = writeProfile(source.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Home"),
                                        {{newId(), pageManifest(QJsonObject{})}});
    const QString archive = m_dir->filePath(QStringLiteral("Home.taveloDeckProfile"));
    QVERIFY(source.writeProfileArchive({folder}, archive));

    ProfileManager target(m_dir->filePath(QStringLiteral("b")));
    QSignalSpy proposed(&target, &ProfileManager::sigSaveProfileMsg);
    QSignalSpy finished(&target, &ProfileManager::installFinished);
    // With -1 as the number the import stops after unpacking. The signal then carries the folder
    // as its third argument and the name as its fourth, and the store lists no new profile yet.
    QVERIFY(target.importArchive(archive, -1, QStringLiteral("SN2")));
    QCOMPARE(proposed.size(), 1);
    QCOMPARE(proposed.first().at(3).toString(), QStringLiteral("Home"));
    QVERIFY(target.profileNamesList(QStringLiteral("SN2")).isEmpty());
    const QString unpacked = proposed.first().at(2).toString();
    QVERIFY(QFileInfo(unpacked).isDir());

    // Only a work folder of the store is taken in; a folder elsewhere is neither imported nor removed.
    const QString elsewhere = m_outside + QStringLiteral("x.taveloProfile");
    // The copy has the same content as the unpacked folder, so it can only be refused because of
    // where it lies.
    QVERIFY(ProfileManager::copyDirectory(unpacked, elsewhere));
    QVERIFY(!target.importProfileSynchronization(elsewhere, QStringLiteral("Stolen"), 8, QString(), QStringLiteral("SN2")));
    QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("/manifest.json")));

    // The chosen name replaces the "Home" from the archive.
    QVERIFY(target.importProfileSynchronization(unpacked, QStringLiteral("Chosen"), 9, QString(), QStringLiteral("SN2")));
    QCOMPARE(target.profileNamesList(QStringLiteral("SN2")), QStringList({QStringLiteral("Chosen")}));
    // last() reads the result of this call, whatever earlier calls have signalled.
    QCOMPARE(finished.last().at(0).toLongLong(), 9);
    QCOMPARE(finished.last().at(1).toBool(), true);
    // The second step also uses up the unpacked folder, so nothing is left in the work folder.
    QCOMPARE(QDir(target.getBakDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Exports profiles by device and name instead of by folder. An unknown name alone produces no
// file, and within a list it is skipped without stopping the rest.
void tst_ProfileArchives::exportByName()
{
    ProfileManager store(m_dir->filePath(QStringLiteral("a")));
    const QString one = writeProfile(store.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("One"),
                                     {{newId(), pageManifest(QJsonObject{})}});
    const QString two = writeProfile(store.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Two"),
                                     {{newId(), pageManifest(QJsonObject{})}});
    // Both profiles are loaded first, since an export by name looks them up among those the store
    // knows.
    QVERIFY(store.loadProfile(one, false));
    QVERIFY(store.loadProfile(two, false));

    const QString missing = m_dir->filePath(QStringLiteral("missing.taveloDeckProfile"));
    store.exportProfile(QStringLiteral("SN1"), QStringLiteral("Three"), missing);
    const QString pack = m_dir->filePath(QStringLiteral("pack.taveloDeckProfilePack"));
    store.exportProfile(QStringLiteral("SN1"), {QStringLiteral("One"), QStringLiteral("Three"), QStringLiteral("Two")}, pack);
    // The export runs in the background, so the file is waited for instead of expected at once.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pack), 20000);
    // Waiting for the pool makes sure that both exports have ended; only then does the absence of
    // the first file prove anything.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(!QFileInfo::exists(missing));

    const QString look = m_dir->filePath(QStringLiteral("look"));
    QVERIFY(ArchiveExtractor::extract(pack, look).ok);
    QStringList top = QDir(look).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    top.sort();
    QStringList expected{QFileInfo(QString(one).chopped(1)).fileName(), QFileInfo(QString(two).chopped(1)).fileName()};
    expected.sort();
    QCOMPARE(top, expected);
}

// An import decides by the content of the pages which generation a profile belongs to, not by the
// file's ending or its version line. Both directions are tried: a current profile without the line
// and an old one in a plain zip.
void tst_ProfileArchives::generationByContent()
{
    // A current profile whose archive lost its version line is imported as it is, not "upgraded".
    ProfileManager source(m_dir->filePath(QStringLiteral("a")));
    const QString folder = writeProfile(
        source.getProfilesV2Path(), QStringLiteral("SN1"), QStringLiteral("Current"),
        {{newId(), pageManifest(QJsonObject{{QStringLiteral("0_0"), action(kText, newId(), {{QStringLiteral("Text"), QStringLiteral("hi")}})}})}});
    const QString archive = m_dir->filePath(QStringLiteral("c.taveloDeckProfile"));
    QVERIFY(source.writeProfileArchive({folder}, archive));
    const QString plainZip = m_dir->filePath(QStringLiteral("c.zip"));
    // Cuts off the 12 bytes of "#Version: 2\n", which leaves an ordinary zip file.
    writeBytes(plainZip, bytesOf(archive).mid(12));
    // This check goes by the version line, so it says no here, although the import below still
    // treats the content as current.
    QVERIFY(!source.isProfileV2(plainZip));

    ProfileManager target(m_dir->filePath(QStringLiteral("b")));
    QVERIFY(target.importArchive(plainZip, 1, QStringLiteral("SN2")));
    const QJsonObject key = keypadOf(readJson(pageFolderOf(target, QStringLiteral("SN2"), QStringLiteral("Current"), 0)
                                              + QStringLiteral("manifest.json")))
                                .value(QStringLiteral("0_0")).toObject();
    // The text is still where a second-generation page keeps it, so the page was not run through
    // the conversion.
    QCOMPARE(key.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Text")).toString(), QStringLiteral("hi"));

    // A first-generation profile in a ".zip" is converted on the way in.
    const QByteArray dir = "0e0e0e0e-1111-4222-8333-444444444444.taveloProfile/";
    const QByteArray page = "5a5a5a5a-1111-4222-8333-444444444444";
    const QByteArray manifest = QJsonDocument(QJsonObject{
        {QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Old")}, {QStringLiteral("UUID"), QStringLiteral("X")}}},
        {QStringLiteral("Name"), QStringLiteral("Legacy")},
        {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), QString::fromLatin1(page)},
                                              {QStringLiteral("Pages"), QJsonArray{QString::fromLatin1(page)}}}}}).toJson();
    // In the old layout the folder key contains its keys itself. Their icons are relative to the
    // page that holds the folder key.
    QJsonObject folderRecord{{QStringLiteral("Action"), QStringLiteral("com.tavelo.tavelodeck.page.folder")},
                             {QStringLiteral("ActionParam"), QJsonObject{{QStringLiteral("0_0"), iconAction(kOpen, QStringLiteral("Images/i.png"))}}}};
    // Controllers is an object here, which is the old form of a page.
    const QByteArray pageJson = QJsonDocument(QJsonObject{{QStringLiteral("Controllers"),
        QJsonObject{{QStringLiteral("Actions"), QJsonObject{{QStringLiteral("0_0"), folderRecord}}}}}}).toJson();
    const QString v1Zip = m_dir->filePath(QStringLiteral("legacy.zip"));
    writeBytes(v1Zip, buildZip({{dir + "manifest.json", manifest},
                                {dir + "Profiles/" + page + "/manifest.json", pageJson},
                                {dir + "Profiles/" + page + "/Images/i.png", "legacy icon"}}));
    QVERIFY(target.importArchive(v1Zip, 2, QStringLiteral("SN2")));
    const ProfileManager::UnitData unit = target.unit(QStringLiteral("SN2"), QStringLiteral("Legacy"));
    // The manifest in the archive had no version, so the number 2 shows that the profile was
    // converted.
    QCOMPARE(unit.profileJson.value(QStringLiteral("Version")).toInt(), 2);
    const QJsonObject folderKey = keypadOf(readJson(pageFolderOf(target, QStringLiteral("SN2"), QStringLiteral("Legacy"), 0)
                                                    + QStringLiteral("manifest.json")))
                                      .value(QStringLiteral("0_0")).toObject();
    const QString child = folderKey.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("ProfileUUID")).toString();
    const QString childFolder = unit.path + QStringLiteral("Profiles/") + child + QLatin1Char('/');
    const QJsonObject childKey = keypadOf(readJson(childFolder + QStringLiteral("manifest.json"))).value(QStringLiteral("0_0")).toObject();
    const QString icon = childKey.value(QStringLiteral("ViewParam")).toArray().at(0).toObject().value(QStringLiteral("Icon")).toString();
    // The relative icon of the nested key has become a full path in the new child page, and the
    // picture was moved there with it.
    QCOMPARE(icon, childFolder + QStringLiteral("Images/i.png"));
    QCOMPARE(bytesOf(icon), QByteArray("legacy icon"));
    QCOMPARE(QDir(target.getBakDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(tst_ProfileArchives)
#include "tst_profilearchives.moc"
