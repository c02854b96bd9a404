/*
 * Checks how an ItemBeanProfile and its file manager work out paths, delete images and parameter
 * files, and carry them from page to page. The tests lay real files out on disk, mostly through
 * PageFixture, let an item run one file operation, and then look at which files are left and what
 * the item's JSON now says. Owner counts and leases live in singletons, so they outlast a single
 * test; fresh UUIDs keep the pages of different tests apart. The action tree and the catalogue
 * icon come from initTestCase, which Qt Test calls before the other slots.
 */
#include "iconcountmanager.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"
#include "profileresourceleaseregistry.h"

#include <QTest>

namespace {
const QString kAction = QStringLiteral("com.test.plug.files");

// Used for page ids as well as instance ids. A page id has to be a real UUID, since
// folderPagesRemovedSafely shows that other spellings name no page folder.
QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// Opening with WriteOnly truncates, so calling this again for one path replaces the content. The
// default single byte is enough where a test only asks whether the file exists.
void touch(const QString& path, const QByteArray& content = "x")
{
    // QFile does not create folders, so the parent path has to be made before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}
}

// Qt Test finds the private slots through the meta-object and runs them in order of declaration,
// with initTestCase once at the start. Page fixtures are local to the tests that use them, so
// folders do not carry over; the members below are shared.
class tst_ItemBeanFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paths();
    void sharedImageDeletedWithLastOwner();
    void catalogueIconNeverDeleted();
    void onlyOwnPageFilesAreDeleted();
    void folderPagesRemovedSafely();
    void parameterFilesFollowTheAction();
    void parameterFilesMoveOnlyOutOfFilesFolders();
    void childPageTakesOnlyOwnImages();
    void renewedIdsAndEmptyChildren();
    void leasedFileDeletedWhenLeaseEnds();

private:
    // Holds the device store and the catalogue icon. It is a member because the folder is deleted
    // when this object is destroyed, and both are needed until the last test.
    QTemporaryDir m_config;
    // PluginActionParameter gets the address of this tree, so it has to live as long as the tests
    // run.
    FakeActionTree m_tree;
    QString m_catalogueIcon;
};

void tst_ItemBeanFiles::initTestCase()
{
    useEmptyDeviceStore(m_config.path());
    m_catalogueIcon = PageFixture::writeImage(m_config.path() + "/plugin/icon0.png");
    FakeActionTree::Action a;
    // The catalogue entry of kAction lists this icon. catalogueIconNeverDeleted gives an item the
    // same path and expects the file to survive.
    a.viewParam = QJsonArray{QJsonObject{{"Icon", m_catalogueIcon}}};
    m_tree.actions.insert(kAction, a);
    PluginActionParameter::instance()->setActionTree(&m_tree);
}

void tst_ItemBeanFiles::paths()
{
    // The test creates nothing under /data: the folder names must follow from m_profileDir and
    // m_pageUuid without the page being there.
    ItemBeanProfile item;
    item.m_profileDir = "/data/p.taveloProfile/";
    item.m_pageUuid = "page";
    const auto& fm = item.fileManager();
    QCOMPARE(fm.getPageFolder(), QString("/data/p.taveloProfile/Profiles/page/"));
    QCOMPARE(fm.getPageParentFolder(), QString("/data/p.taveloProfile/Profiles/"));
    // A relative icon path is joined to the page folder, while an absolute one comes back
    // unchanged.
    QCOMPARE(fm.getIconAbsolutePath("Images/a.png"), QString("/data/p.taveloProfile/Profiles/page/Images/a.png"));
    QCOMPARE(fm.getIconAbsolutePath("/abs/a.png"), QString("/abs/a.png"));
    // The presence of the IconRel key decides. Once it is there, Icon is not consulted, whatever
    // it holds; Icon counts only when IconRel is absent, as in the next check.
    QCOMPARE(ItemBeanProfile::FileManager::getIconOriginalPath({{"IconRel", ""}, {"Icon", "/x.png"}}), QString());
    QCOMPARE(ItemBeanProfile::FileManager::getIconOriginalPath({{"Icon", "/x.png"}}), QString("/x.png"));
    const QString rel = ItemBeanProfile::FileManager::createRelativePath(".gif", "user_");
    QVERIFY(rel.startsWith("Images/user_") && rel.endsWith(".gif") && !rel.contains(".."));
    // The name is prefix, UUID and suffix: 12 characters for "Images/user_", 36 for a UUID without
    // braces and 4 for ".gif", 52 in all.
    QCOMPARE(rel.size(), QString("Images/user_").size() + 36 + 4);
    // The dot before the suffix is there even when no suffix is given, yet ".gif" above must not
    // end up with two dots.
    QVERIFY(ItemBeanProfile::FileManager::createRelativePath("", "").endsWith("."));
    // The text begins with the page folder but the ".." leads out of it, so comparing prefixes
    // without resolving the path would give the wrong answer.
    QVERIFY(!fm.isInsidePageFolder("/data/p.taveloProfile/Profiles/page/../other/Images/a.png"));
    QVERIFY(fm.isInsidePageFolder("/data/p.taveloProfile/Profiles/page/Images/a.png"));
}

void tst_ItemBeanFiles::sharedImageDeletedWithLastOwner()
{
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    const QString image = PageFixture::writeImage(fixture.pageFolder(page) + "Images/shared.png");
    const QJsonObject state{{"IconRel", "Images/shared.png"}, {"Icon", image}};
    // Both states of the first item name the same image, so one item can own a file more than
    // once.
    auto first = fixture.placeItem(page, 0, 0, kAction, uuid(), QJsonArray{state, state});
    auto second = fixture.placeItem(page, 1, 0, kAction, uuid(), QJsonArray{state});
    first->checkViewParamIconResources();
    second->checkViewParamIconResources();
    // Owners are counted per state, not per item: two from the first item and one from the second
    // make 3.
    QCOMPARE(IconCountManager::instance()->owners(image).size(), 3);

    // Clearing the first item gives back both of its shares, 3 - 2 = 1, and the one that is left
    // keeps the file on disk.
    first->clearOwnedResources();
    QVERIFY(QFile::exists(image));
    QCOMPARE(IconCountManager::instance()->owners(image).size(), 1);
    // With the last owner gone the count falls to 0: the file is deleted and the manager drops its
    // entry for the path as well.
    second->clearOwnedResources();
    QVERIFY(!QFile::exists(image));
    QVERIFY(!IconCountManager::instance()->contains(image));
}

void tst_ItemBeanFiles::catalogueIconNeverDeleted()
{
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    // No other item holds this icon, so an owner count alone would let it go. It must stay because
    // it belongs to the catalogue and lies outside the page.
    auto item = fixture.placeItem(page, 0, 0, kAction, uuid(),
                                  QJsonArray{QJsonObject{{"IconRel", m_catalogueIcon}, {"Icon", m_catalogueIcon}}});
    item->clearOwnedResources();
    QVERIFY(QFile::exists(m_catalogueIcon));
}

void tst_ItemBeanFiles::onlyOwnPageFilesAreDeleted()
{
    PageFixture fixture;
    const QString page = uuid();
    const QString otherPage = uuid();
    fixture.createPage(page);
    fixture.createPage(otherPage);
    const QString foreignImage = PageFixture::writeImage(fixture.pageFolder(otherPage) + "Images/theirs.png");
    // Starts with this page's folder but resolves to the same file as foreignImage, so the item
    // names the other page's image once directly and once through "..".
    const QString escaping = fixture.pageFolder(page) + "../" + otherPage + "/Images/theirs.png";
    // The files have the same name in both pages, so that nothing but the folder tells them apart.
    const QString ownFile = fixture.pageFolder(page) + "Files/sound.wav";
    const QString foreignFile = fixture.pageFolder(otherPage) + "Files/sound.wav";
    touch(ownFile);
    touch(foreignFile);
    // Through a link in the page's own folders to a user's files.
    QTemporaryDir outside;
    const QString userImage = PageFixture::writeImage(outside.path() + "/user.png");
    const QString userDoc = outside.path() + "/doc.txt";
    touch(userDoc);
    QVERIFY(QFile::link(userImage, fixture.pageFolder(page) + "Images/link.png"));
    QVERIFY(QFile::link(outside.path(), fixture.pageFolder(page) + "Files/linked"));
    const QString ownImage = PageFixture::writeImage(fixture.pageFolder(page) + "Images/kept.png");
    auto item = fixture.placeItem(page, 0, 0, kAction, uuid(),
                                  QJsonArray{QJsonObject{{"IconRel", foreignImage}}, QJsonObject{{"IconRel", escaping}},
                                             QJsonObject{{"IconRel", "Images/link.png"}},
                                             QJsonObject{{"IconRel", "manifest.json"}}});
    // Of these values only "own" should cost a file. "rel" is the relative spelling of that same
    // file, "linked" leaves the page through the folder link, and "manifest" and "image" lie in
    // the page but not in its Files folder.
    item->m_actionParam = QJsonObject{{"own", ownFile}, {"foreign", foreignFile}, {"res", ":/TaveloDeck/x.png"},
                                      {"rel", "Files/sound.wav"}, {"linked", fixture.pageFolder(page) + "Files/linked/doc.txt"},
                                      {"manifest", fixture.pageFolder(page) + "manifest.json"}, {"image", ownImage}};
    item->clearOwnedResources();
    QVERIFY(QFile::exists(foreignImage));
    QVERIFY(QFile::exists(foreignFile));
    QVERIFY(!QFile::exists(ownFile));
    QVERIFY(QFile::exists(userImage));
    QVERIFY(QFile::exists(userDoc));
    // Only images are released by their owner count, and only Files/ holds parameter files:
    // a value naming the manifest or another action's image deletes neither.
    QVERIFY(QFile::exists(fixture.pageFolder(page) + "manifest.json"));
    QVERIFY(QFile::exists(ownImage));
}

void tst_ItemBeanFiles::folderPagesRemovedSafely()
{
    PageFixture fixture;
    const QString page = uuid();
    const QString child = uuid();
    const QString grandChild = uuid();
    fixture.createPage(page);
    // The child page and its own folder page point at each other: the walk must still end.
    fixture.createPage(child, QJsonObject{{"0_1", QJsonObject{{"Action", ItemBeanActionIds::Folder},
                                                             {"ActionParam", QJsonObject{{"ProfileUUID", grandChild}}}}}});
    fixture.createPage(grandChild, QJsonObject{{"0_1", QJsonObject{{"Action", ItemBeanActionIds::Folder},
                                                                  {"ActionParam", QJsonObject{{"ProfileUUID", child}}}}}});
    // A page id that is not a UUID names no folder, however it is spelled.
    const QString victim = fixture.dir.path() + "/victim";
    // The folder has to exist before the call, since the check afterwards takes a missing folder
    // for a deleted one.
    QDir().mkpath(victim);
    auto bad = fixture.placeItem(page, 1, 0, ItemBeanActionIds::Folder, uuid());
    bad->m_actionParam = QJsonObject{{"ProfileUUID", "../../../../victim"}};
    bad->clearOwnedResources();
    QVERIFY(QFileInfo::exists(victim));

    auto folder = fixture.placeItem(page, 0, 0, ItemBeanActionIds::Folder, uuid());
    folder->m_actionParam = QJsonObject{{"ProfileUUID", child}};
    // A folder's count is the number of keys on its child page. The child has one key, "0_1"; the
    // key on the page below it is not added, so the result is 1 and not 2.
    QCOMPARE(folder->getActionCount(), 1);
    // Clearing the folder key takes the child page and the page below it, but not the page on
    // which the key itself stands.
    folder->clearOwnedResources();
    QVERIFY(!QFileInfo::exists(fixture.pageFolder(child)));
    QVERIFY(!QFileInfo::exists(fixture.pageFolder(grandChild)));
    QVERIFY(QFileInfo::exists(fixture.pageFolder(page)));
    // The key still holds the child's id, but with the page gone there is nothing left to count.
    QCOMPARE(folder->getActionCount(), 0);
}

void tst_ItemBeanFiles::parameterFilesFollowTheAction()
{
    // Parameter files are brought along only inside the profiles root.
    const QString root = ItemBeanCommonUtils::profileFolderPath() + "/" + uuid() + ".taveloProfile/";
    const QString pageA = uuid();
    const QString pageB = uuid();
    ItemBeanProfile item;
    // This item is not placed through PageFixture. Profile folder and page id are all the file
    // manager needs to work out its own page folder and, given an id, that of a sibling page.
    item.m_profileDir = root;
    item.m_pageUuid = pageA;
    const QString pageAFolder = item.fileManager().getPageFolder();
    const QString pageBFolder = item.fileManager().getPageFolder(pageB);
    touch(pageAFolder + "Files/own.wav");
    touch(pageBFolder + "Files/theirs.wav", "b");
    // Same name as the other page's file but different content, so the bytes read back later show
    // which of the two was copied.
    touch(pageAFolder + "Files/theirs.wav", "a-different-file");
    QTemporaryDir outside;
    touch(outside.path() + "/doc.txt");

    // Five kinds of value go through one call. The number must not keep the others from being
    // handled.
    QJsonObject param{{"own", pageAFolder + "Files/own.wav"},
                      {"theirs", pageBFolder + "Files/theirs.wav"},
                      {"missing", pageBFolder + "Files/gone.wav"},
                      {"outside", outside.path() + "/doc.txt"},
                      {"number", 3}};
    // The object is edited in place: where a copy succeeds, the value becomes the new path. False
    // asks for copies; the next test passes true to let files move.
    item.fileManager().copyFileFromActionParam(param, false);
    const QString own = param.value("own").toString();
    // Even a file that already lies in this page's Files folder gets a copy under another name.
    // Otherwise two actions would share one file, and clearing one would take it from the other.
    QVERIFY(own != pageAFolder + "Files/own.wav" && own.startsWith(pageAFolder + "Files/") && QFile::exists(own));
    // A different file of that name is already there: the copy takes a fresh name, never the other file.
    const QString theirs = param.value("theirs").toString();
    QVERIFY(theirs.startsWith(pageAFolder + "Files/"));
    QVERIFY(theirs != pageAFolder + "Files/theirs.wav");
    QFile copied(theirs);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("b"));
    // A copy that failed leaves the value as it was.
    QCOMPARE(param.value("missing").toString(), pageBFolder + "Files/gone.wav");
    QCOMPARE(param.value("outside").toString(), outside.path() + "/doc.txt");
    // The root lies under the profiles folder and not in a QTemporaryDir, so no destructor removes
    // it.
    QDir(root).removeRecursively();
}

void tst_ItemBeanFiles::parameterFilesMoveOnlyOutOfFilesFolders()
{
    const QString root = ItemBeanCommonUtils::profileFolderPath() + "/" + uuid() + ".taveloProfile/";
    ItemBeanProfile item;
    item.m_profileDir = root;
    item.m_pageUuid = uuid();
    const QString page = item.fileManager().getPageFolder();
    const QString other = item.fileManager().getPageFolder(uuid());
    // Gives this page a Files folder before anything is moved into it.
    touch(page + "Files/.keep");
    touch(other + "manifest.json", "{}");
    touch(other + "Files/b.wav", "b");
    QTemporaryDir outside;
    touch(outside.path() + "/doc.txt", "user");
    QVERIFY(QFile::link(outside.path(), other + "Files/linked"));

    // All three values begin with the other page's folder, yet each has its own outcome: "file" is
    // moved, "manifest" is copied and "linked" is left as it was.
    QJsonObject param{{"file", other + "Files/b.wav"},
                      {"manifest", other + "manifest.json"},
                      {"linked", other + "Files/linked/doc.txt"}};
    item.fileManager().copyFileFromActionParam(param, true);
    // A parameter file of another page moves into this page.
    QVERIFY(!QFile::exists(other + "Files/b.wav"));
    // The name b.wav is free in this page, so the moved file keeps it. A fresh name is needed when
    // another file already has it, as in the test before.
    QCOMPARE(param.value("file").toString(), page + "Files/b.wav");
    QVERIFY(QFile::exists(page + "Files/b.wav"));
    // Anything else of a page is copied, never moved.
    QVERIFY(QFile::exists(other + "manifest.json"));
    // The copy goes into Files like any other parameter file, so it cannot land on the page's own
    // manifest.
    QCOMPARE(param.value("manifest").toString(), page + "Files/manifest.json");
    // A file reached through a link is outside the store: neither moved nor copied.
    QVERIFY(QFile::exists(outside.path() + "/doc.txt"));
    QCOMPARE(param.value("linked").toString(), other + "Files/linked/doc.txt");
    QDir(root).removeRecursively();
}

void tst_ItemBeanFiles::childPageTakesOnlyOwnImages()
{
    PageFixture fixture;
    const QString page = uuid();
    const QString child = uuid();
    fixture.createPage(page);
    fixture.createPage(child);
    const QString own = PageFixture::writeImage(fixture.pageFolder(page) + "Images/own.png");
    const QString user = PageFixture::writeImage(fixture.dir.path() + "/home/user.png");
    // The three states name an image of this page, one outside by absolute path, and one by a
    // relative path that climbs out of the page folder.
    auto item = fixture.placeItem(page, 0, 0, kAction, uuid(),
                                  QJsonArray{QJsonObject{{"Icon", own}}, QJsonObject{{"Icon", user}},
                                             QJsonObject{{"Icon", "../../../../home/user.png"}}});
    // Here the argument is the child's folder. An image of the item's own page is moved, so it
    // disappears from this page; an image from elsewhere is copied and its source stays.
    item->fileManager().copyFileToChildPage(fixture.pageFolder(child));
    QVERIFY(!QFile::exists(own));
    QVERIFY(QFile::exists(fixture.pageFolder(child) + "Images/own.png"));
    QVERIFY(QFile::exists(user));
    QVERIFY(QFile::exists(fixture.pageFolder(child) + "Images/user.png"));

    // The copy for a child page is written only inside a child page.
    PageFixture::writeImage(fixture.pageFolder(page) + "Images/again.png");
    // The target folder is made beforehand, so that a missing folder cannot be the reason why no
    // file turns up in it.
    QVERIFY(QDir().mkpath(fixture.dir.path() + "/elsewhere/Images"));
    item->fileManager().copyFileToChildPage(0, "Images/again.png", "../../../elsewhere");
    QVERIFY(!QFileInfo::exists(fixture.dir.path() + "/elsewhere/Images/again.png"));
    // The same call with a real page id does write the file, which shows that the id was what
    // stopped the one before.
    item->fileManager().copyFileToChildPage(0, "Images/again.png", child);
    QVERIFY(QFileInfo::exists(fixture.pageFolder(child) + "Images/again.png"));
}

void tst_ItemBeanFiles::renewedIdsAndEmptyChildren()
{
    ItemBeanProfile item;
    item.m_actionUuid = ItemBeanActionIds::Routine;
    item.m_actionId = "old";
    item.m_actionParam = QJsonObject{{"Actions", QJsonArray{QJsonObject{{"Action", "a"}, {"ActionID", "c1"}},
                                                            QJsonObject{{"Name", "no action"}}}}};
    // Gives the item a new instance id and does the same for the children in its Actions list.
    item.fileManager().updateActionIDAndIconName(true, true);
    QVERIFY(item.m_actionId != "old");
    const QJsonArray list = item.m_actionParam.value("Actions").toArray();
    QVERIFY(list.at(0).toObject().value("ActionID").toString() != "c1");
    // An entry without an action is reduced to an empty object instead of being dropped, so the
    // entries after it would keep their positions.
    QCOMPARE(list.at(1).toObject(), QJsonObject());
}

void tst_ItemBeanFiles::leasedFileDeletedWhenLeaseEnds()
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/leased.png";
    touch(file);
    auto* leases = ProfileResourceLeaseRegistry::instance();
    auto lease = leases->acquire(file);
    // While the lease is held, the call returns false and leaves the file alone, but the request
    // is remembered.
    QVERIFY(!leases->removeOrDefer(file));
    QVERIFY(QFile::exists(file));
    // Ending the last lease carries out the deletion asked for above; no second call is needed.
    lease.reset();
    QVERIFY(!QFile::exists(file));
    // True means that the file is gone, not that this call deleted it. An empty path is answered
    // with false.
    QVERIFY(leases->removeOrDefer(file));
    QVERIFY(!leases->removeOrDefer(QString()));
}

// The class is declared in a .cpp file, so its moc file has to be included below; without it the
// meta-object through which Qt Test finds the slots would not be there.
QTEST_MAIN(tst_ItemBeanFiles)
#include "tst_itembeanfiles.moc"
