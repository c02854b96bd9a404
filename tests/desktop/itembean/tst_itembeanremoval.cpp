/*
 * Checks what is left after keys, folder keys, pages and whole profiles are removed through the
 * shared ItemBeanProfileManager. Each test puts pages on disk with the PageFixture, registers
 * items with addProfile, removes something, and then looks at the manager's lookups, the file
 * system and the messages noted by the RecordingPluginHost. The manager outlives the single test,
 * so init hands out a new page id and cleanup takes the fixture profile out again. initTestCase
 * redirects HOME and the device store before it first asks for the manager, and that order has to
 * stay.
 */
#include "flowitembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kAction = QStringLiteral("com.test.plug.key");

QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// Child entry as the container tests store it in the "Actions" array of a parent's parameters; the
// id is what the child is later looked up by.
QJsonObject record(const QString& action, const QString& id)
{
    return QJsonObject{{"Action", action}, {"ActionID", id}};
}
}

// Removal of actions, pages and profiles: nothing of what they owned stays behind, on disk,
// in the registry or with the plug-ins; and nothing outside the profile is touched.
class tst_ItemBeanRemoval : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void removeKeyLeavesNothing();
    void removeFolderKeyTakesNestedPages();
    void removePageOnceWhateverItIsCalled();
    void removeProfileOfTheLastProfile();
    void childPageOutsideTheProfileIsNotDeleted_data();
    void childPageOutsideTheProfileIsNotDeleted();
    void folderOfAnUnloadedProfileDeletesNothing();
    void removeChildThroughItsContainer();
    void currentPageQueries();

private:
    // Places an item on a page and registers it. An empty id is replaced by a new uuid, so a test
    // that looks the item up by id passes a fixed one.
    QSharedPointer<ItemBeanProfile> load(const QString& page, int column, int row, const QString& action,
                                         const QString& id = {});
    // A folder key on page whose child page (created) holds the given keys.
    QSharedPointer<ItemBeanProfile> folderKey(const QString& page, int column, const QString& childPage);

    QTemporaryDir m_config;
    // The tree and the host are handed over by address, so they are members that live as long as
    // the test object.
    FakeActionTree m_tree;
    RecordingPluginHost m_host;
    // Created in initTestCase and not with the object, so that its constructor already runs with
    // the redirected HOME.
    std::unique_ptr<PageFixture> m_fixture;
    QString m_page;
    // Borrowed from instance() and not deleted here.
    ItemBeanProfileManager* m = nullptr;
};

void tst_ItemBeanRemoval::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Set before the fixture and the manager are created: a path read from HOME earlier would
    // point into the real home directory.
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const QString& a : {kAction, ItemBeanActionIds::Folder, ItemBeanActionIds::Routine})
        m_tree.actions.insert(a, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
}

void tst_ItemBeanRemoval::init()
{
    m_page = uuid();
    m_fixture->createPage(m_page);
    // kAction begins with this plug-in id, and the tests expect "clear" messages for its keys.
    m_host.external = {"com.test.plug"};
    // Messages of an earlier test would otherwise satisfy the contains() checks of this one.
    m_host.told.clear();
}

void tst_ItemBeanRemoval::cleanup()
{
    // Qt Test calls this after a failed test and between data rows too, so keys with fixed ids do
    // not reach the next run. After removeProfileOfTheLastProfile it meets a profile that is
    // already gone.
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanRemoval::load(const QString& page, int column, int row,
                                                          const QString& action, const QString& id)
{
    auto item = m_fixture->placeItem(page, column, row, action, id.isEmpty() ? uuid() : id);
    m->addProfile(item);
    return item;
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanRemoval::folderKey(const QString& page, int column,
                                                               const QString& childPage)
{
    // An existing page folder is used as it is, so a test may prepare the child page itself.
    if (!QFileInfo::exists(m_fixture->pageFolder(childPage)))
        m_fixture->createPage(childPage);
    // The row is fixed at 0; several folder keys on one page need different columns.
    auto folder = m_fixture->placeItem(page, column, 0, ItemBeanActionIds::Folder, uuid());
    // This parameter is the link from the key to its child page. It is set before addProfile, so
    // the manager receives a complete folder key.
    folder->m_actionParam.insert("ProfileUUID", childPage);
    m->addProfile(folder);
    return folder;
}

void tst_ItemBeanRemoval::removeKeyLeavesNothing()
{
    // The image lies in the page's own Images folder, which makes it part of what the key owns;
    // the view state names it by relative and by full path.
    const QString icon = PageFixture::writeImage(m_fixture->pageFolder(m_page) + "Images/k.png");
    auto item = m_fixture->placeItem(m_page, 1, 1, kAction, "k-1",
                                     QJsonArray{QJsonObject{{"IconRel", "Images/k.png"}, {"Icon", icon}}});
    m->addProfile(item);
    item->init(0);
    // Created after the key was added, so the count covers removals and nothing from loading.
    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);

    // A key that is not loaded: nothing happens.
    m->remove(PageFixture::Device, PageFixture::Profile, m_page, "9_9");
    QCOMPARE(content.size(), 0);
    QVERIFY(m_host.told.isEmpty());

    m->remove(PageFixture::Device, PageFixture::Profile, m_page, "1_1");
    QCOMPARE(content.size(), 1);
    // Looked up by id and then by position, as a stale entry could survive in one lookup while the
    // other is right.
    QVERIFY(!m->getItemBeanProfile("k-1"));
    QVERIFY(!m->getItemBeanProfile(PageFixture::Device, PageFixture::Profile, m_page, "1_1"));
    QVERIFY(!QFile::exists(icon));
    // Comparing the whole list also rules out a second message for the same key.
    QCOMPARE(m_host.told, QStringList{"clear:1_1"});
    // The emptied page stays in the table.
    QVERIFY(m->contains(PageFixture::Device));
    QList<QString> problems;
    QVERIFY2(m->validateIndexes(&problems), qPrintable(problems.join('\n')));
}

void tst_ItemBeanRemoval::removeFolderKeyTakesNestedPages()
{
    const QString child = uuid();
    const QString grandChild = uuid();
    // Builds a chain of three pages: the folder on m_page opens child, a folder there opens
    // grandChild, and a container on grandChild holds one more action. Removing the first key has
    // to reach all of it.
    auto folder = folderKey(m_page, 0, child);
    auto nested = folderKey(child, 1, grandChild);
    auto inChild = load(child, 2, 2, kAction, "in-child");
    auto inGrandChild = load(grandChild, 2, 2, kAction, "in-grandchild");
    auto multi = m_fixture->placeItem(grandChild, 3, 3, ItemBeanActionIds::Routine, uuid());
    // The child is listed before addProfile, which makes "deep-child" findable by its own id
    // although it was not added separately.
    multi->m_actionParam.insert("Actions", QJsonArray{record(kAction, "deep-child")});
    m->addProfile(multi);
    QVERIFY(m->getItemBeanProfile("deep-child"));
    // Page files exist for all three pages.
    m->persistActionProfiles({folder, nested, inChild, inGrandChild, multi});
    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);
    // Drops whatever loading and saving noted, so the messages checked below come from the
    // removal.
    m_host.told.clear();

    // The local shared pointers keep the items alive, so their ids and keys can still be read
    // after this call.
    m->remove(folder);
    QVERIFY(!QFileInfo::exists(m_fixture->pageFolder(child)));
    QVERIFY(!QFileInfo::exists(m_fixture->pageFolder(grandChild)));
    QVERIFY(QFileInfo::exists(m_fixture->pageFolder(m_page)));
    for (const QString& id : {folder->m_actionId, nested->m_actionId, QString("in-child"), QString("in-grandchild"),
                              multi->m_actionId, QString("deep-child")})
        QVERIFY2(!m->getItemBeanProfile(id), qPrintable(id));
    QVERIFY(m->getPageProfile(PageFixture::Device, PageFixture::Profile, child).isEmpty());
    QVERIFY(m->getPageProfile(PageFixture::Device, PageFixture::Profile, grandChild).isEmpty());
    // Only the folder key itself is announced; every plug-in instance below it is released.
    QCOMPARE(content.size(), 1);
    // The fourth signal argument is the key of the removed item.
    QCOMPARE(content.at(0).at(3).toString(), folder->getKey());
    // A child's key is its container's key plus its index: the first action of the container at
    // 3_3 is told as 3_3_0.
    for (const char* told : {"clear:2_2", "clear:3_3_0"})
        QVERIFY2(m_host.told.contains(told), qPrintable(m_host.told.join(' ')));
    QList<QString> problems;
    QVERIFY2(m->validateIndexes(&problems), qPrintable(problems.join('\n')));
}

void tst_ItemBeanRemoval::removePageOnceWhateverItIsCalled()
{
    const QString page = uuid();
    m_fixture->createPage(page);
    load(page, 0, 0, kAction, "p-1");
    load(page, 1, 0, kAction, "p-2");
    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);
    // The list names one page by id and by folder path and adds an empty name. Two signals are
    // expected, one for p-1 and one for p-2; handling the page twice or tripping over the empty
    // name would show here.
    m->removePage(PageFixture::Device, PageFixture::Profile,
                  QList<QString>{page, m_fixture->pageFolder(page), QString()});
    QCOMPARE(content.size(), 2);
    QVERIFY(!m->getItemBeanProfile("p-1") && !m->getItemBeanProfile("p-2"));

    // A page that is not loaded still loses the caches stored for it.
    const QString unloaded = uuid();
    // The page id has neither a folder nor keys, just this cache entry, so the removal cannot rely
    // on finding the page in the table.
    m->flowCacheStore().cache({PageFixture::Device, PageFixture::Profile, unloaded}, "0_0");
    m->removePage(PageFixture::Device, PageFixture::Profile, unloaded);
    QVERIFY(!m->flowCacheStore().findCache({PageFixture::Device, PageFixture::Profile, unloaded}, "0_0"));
    // Emptied levels stay.
    QVERIFY(m->contains(PageFixture::Device));
}

void tst_ItemBeanRemoval::removeProfileOfTheLastProfile()
{
    const QString child = uuid();
    auto folder = folderKey(m_page, 0, child);
    load(child, 1, 1, kAction, "c-1");
    load(m_page, 2, 2, kAction, "t-1");
    m->removeProfiles(PageFixture::Device, {PageFixture::Profile});
    // With its last profile the device entry goes as well, whereas removing keys or pages leaves
    // it in place.
    QVERIFY(!m->contains(PageFixture::Device));
    QVERIFY(!QFileInfo::exists(m_fixture->pageFolder(child)));
    QVERIFY(!m->getItemBeanProfile("c-1") && !m->getItemBeanProfile("t-1"));
    // 1_1 lies on the child page and 2_2 on the top page, so both levels must have released their
    // plug-in instances.
    QVERIFY(m_host.told.contains("clear:1_1") && m_host.told.contains("clear:2_2"));
    QList<QString> problems;
    QVERIFY2(m->validateIndexes(&problems), qPrintable(problems.join('\n')));
}

void tst_ItemBeanRemoval::childPageOutsideTheProfileIsNotDeleted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("climbing name") << "climb";
    QTest::newRow("absolute name") << "absolute";
    QTest::newRow("link out of the profile") << "link";
}

void tst_ItemBeanRemoval::childPageOutsideTheProfileIsNotDeleted()
{
    QFETCH(QString, kind);
    // A folder beside the profile that a hostile child page id points at.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    QFile keep(outside.path() + "/keep.txt");
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    QString childId;
    if (kind == "climb") {
        // Three steps up are put before the way from the fixture directory to the outside one:
        // "../abc" becomes "../../../../abc".
        childId = "../../../" + QDir(m_fixture->dir.path()).relativeFilePath(outside.path());
    } else if (kind == "absolute") {
        childId = outside.path();
    } else {
        childId = uuid();
        // Here the id itself looks ordinary; it is the entry below Profiles/ that leads out of the
        // profile.
        QVERIFY(QFile::link(outside.path(), m_fixture->profileDir + "Profiles/" + childId));
    }
    auto folder = m_fixture->placeItem(m_page, 0, 0, ItemBeanActionIds::Folder, uuid());
    folder->m_actionParam.insert("ProfileUUID", childId);
    m->addProfile(folder);
    // Called directly and then again by way of remove(), so the file has to survive both routes.
    m->removeFolderPages(folder);
    m->remove(folder);
    QVERIFY(QFile::exists(keep.fileName()));
}

void tst_ItemBeanRemoval::folderOfAnUnloadedProfileDeletesNothing()
{
    load(m_page, 5, 5, kAction);  // the device is loaded, the folder's profile is not
    const QString child = uuid();
    m_fixture->createPage(child);
    auto folder = m_fixture->placeItem(m_page, 0, 0, ItemBeanActionIds::Folder, uuid());
    // The key is not given to addProfile, so the manager knows its device but no profile of this
    // name.
    folder->m_profile = "NotLoaded";
    folder->m_actionParam.insert("ProfileUUID", child);
    m->removeFolderPages(folder);
    // Looks at the manifest and not just the folder, so a folder that was emptied but kept fails
    // as well.
    QVERIFY(QFileInfo::exists(m_fixture->pageFolder(child) + "manifest.json"));
}

void tst_ItemBeanRemoval::removeChildThroughItsContainer()
{
    auto combo = m_fixture->placeItem(m_page, 1, 0, ItemBeanActionIds::KeyLogicCombo, uuid());
    combo->m_actionParam.insert("Actions", QJsonArray{record(kAction, "s-0"), record(kAction, "s-1")});
    m->addProfile(combo);
    // The child is fetched by its own id and removed without naming the container, so the manager
    // has to find the slot itself.
    m->remove(m->getItemBeanProfile("s-1"));
    const QJsonArray slotList = combo->m_actionParam.value("Actions").toArray();
    // The slot is blanked and not erased: [s-0, s-1] still has size 2, with an empty entry at
    // index 1. Reading it through combo also shows that the registered object itself was changed.
    QCOMPARE(slotList.size(), 2);
    QVERIFY(slotList.at(1).toObject().isEmpty());
    QVERIFY(!m->getItemBeanProfile("s-1"));
}

void tst_ItemBeanRemoval::currentPageQueries()
{
    const QString other = uuid();
    m_fixture->createPage(other);
    load(m_page, 0, 0, kAction, "cur-key");
    auto knob = m_fixture->placeItem(m_page, 0, 5, kAction, "cur-knob");
    // Set before addProfile. The query below gives no bean type and is expected to return this
    // item and not cur-key.
    knob->m_beanType = "Encoder";
    m->addProfile(knob);
    load(other, 0, 0, kAction, "other-key");

    // Without a current page the query gives an empty list.
    QVERIFY(m->getCurrentPageProfilesForBeanType(PageFixture::Device).isEmpty());
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    QCOMPARE(m->getItemBeanProfileFromCurrentPage(QString("cur-key"))->m_actionId, QString("cur-key"));
    // other-key is loaded, but on another page; this lookup is limited to the current one.
    QVERIFY(!m->getItemBeanProfileFromCurrentPage(QString("other-key")));
    QVERIFY(!m->getItemBeanProfileFromCurrentPage(QString()));
    QCOMPARE(m->getItemBeanProfileFromCurrentPage(PageFixture::Device, "0_0")->m_actionId, QString("cur-key"));
    QCOMPARE(m->getCurrentPageProfiles(PageFixture::Device).size(), 2);
    const auto knobs = m->getCurrentPageProfilesForBeanType(PageFixture::Device);
    QCOMPARE(knobs.size(), 1);
    // Compares shared pointers, so the query must return the registered object and not a copy.
    QCOMPARE(knobs.at(0), knob);
    const QJsonObject json = ItemBeanProfileManager::toJson(m->getCurrentPageProfiles(PageFixture::Device));
    // The JSON object is indexed by position, with the item's record as the value.
    QCOMPARE(json.value("0_0").toObject().value("ActionID").toString(), QString("cur-key"));
    // The current page is kept in the shared manager, so it is reset here for whatever test runs
    // next.
    m->setCurrentPage(PageFixture::Device, QString(), QString());
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(tst_ItemBeanRemoval)
#include "tst_itembeanremoval.moc"
