/*
 * Exercises the manager that holds loaded pages, finds items by instance id, keeps the children of
 * multi-actions, writes page files and announces changes to the deck. The functions share the one
 * instance fetched at the start, so shown pages, registered items and the default font carry over
 * from one to the next. That is why most ids, pages and devices are fresh UUIDs. Signals are
 * counted by spies created shortly before the call under test, and writes are checked by reading a
 * PageFixture page back.
 */
#include "flowitembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <algorithm>

#include <QSignalSpy>
#include <QThread>
#include <QTest>

namespace {
const QString kAction = QStringLiteral("com.test.plug.key");

// 36 characters, hyphens included; the size checks on generated ids below rely on that length.
QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}
}

class tst_ItemBeanProfileManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registryIds();
    void registryKeepsNoActionAlive();
    void registerProfileResults();
    void deckSyncOnlyForShownPage_data();
    void deckSyncOnlyForShownPage();
    void knobsFollowTheSmallWindowRule();
    void runtimeOnlyNeverWrites();
    void persistGroupsByPage();
    void executionAdvancesTwoStateActions();
    void missingContainerIsReported();
    void executionFromWorkerThread();
    void replacePageAnnouncesEveryKey();
    void containerChildrenAreBuiltAndRegistered();
    void defaultFontRefreshesShownPages();
    void removePageByPath();
    void childKeysAndClipboard();

private:
    QTemporaryDir m_config;
    FakeActionTree m_tree;
    // Borrowed from the singleton and not owned here. It is set in initTestCase, so it is valid in
    // the test functions that follow.
    ItemBeanProfileManager* m = nullptr;
};

void tst_ItemBeanProfileManager::initTestCase()
{
    useEmptyDeviceStore(m_config.path());
    m_tree.actions.insert(kAction, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m = ItemBeanProfileManager::instance();
}

// The return value tells whether the item's id was changed by the call, not whether registration
// succeeded. Callers can use it to decide if the record needs writing.
void tst_ItemBeanProfileManager::registryIds()
{
    auto item = m->createProfile();
    item->m_actionUuid = kAction;
    // The item has no id yet, so it gets a new one and the result is true.
    QVERIFY(m->registerActionProfile(item));
    QCOMPARE(item->m_actionId.size(), 36);
    const QString id = item->m_actionId;
    // A second call finds the item under its id and changes nothing, so the result is false.
    QVERIFY(!m->registerActionProfile(item));
    QCOMPARE(item->m_actionId, id);
    QCOMPARE(m->getItemBeanProfile(id), item);

    auto twin = m->createProfile();
    twin->m_actionUuid = kAction;
    twin->m_actionId = id;
    // The id already belongs to a living item. The newcomer gets another one, and the first keeps
    // both its id and its place.
    QVERIFY(m->registerActionProfile(twin));
    QVERIFY(twin->m_actionId != id);
    QCOMPARE(m->getItemBeanProfile(id), item);

    // Losing its action takes an item out of the registry and clears its id, once.
    item->m_actionUuid.clear();
    QVERIFY(m->registerActionProfile(item));
    QVERIFY(item->m_actionId.isEmpty());
    QVERIFY(!m->getItemBeanProfile(id));
    // The id is already empty, so there is nothing left to change.
    QVERIFY(!m->registerActionProfile(item));
    // A null item is accepted and reported as no change.
    QVERIFY(!m->registerActionProfile(QSharedPointer<ItemBeanProfile>()));
}

// The registry must not own what it lists: once the last outside reference goes, the item is
// destroyed and its id is free.
void tst_ItemBeanProfileManager::registryKeepsNoActionAlive()
{
    const QString id = uuid();
    // A QPointer turns null when its object is destroyed and does not keep it alive, so it can
    // show the moment the item dies.
    QPointer<ItemBeanProfile> watch;
    {
        auto item = m->createProfile();
        item->m_actionUuid = kAction;
        item->m_actionId = id;
        watch = item.data();
        // False because the item brought its own id and kept it.
        QVERIFY(!m->registerActionProfile(item));
    }
    QVERIFY(watch.isNull());
    QVERIFY(!m->getItemBeanProfile(id));
    auto next = m->createProfile();
    next->m_actionUuid = kAction;
    next->m_actionId = id;
    // A leftover entry for the dead item would look like a duplicate and force a new id; false,
    // with the id unchanged, shows there is none.
    QVERIFY(!m->registerActionProfile(next));
    QCOMPARE(next->m_actionId, id);
}

// Uses a registry of its own, so fixed ids such as "x" cannot clash with those held by the
// manager.
void tst_ItemBeanProfileManager::registerProfileResults()
{
    ItemBeanProfileManager::Registry registry;
    auto a = m->createProfile();
    // An empty id cannot be looked up, so it is refused.
    QCOMPARE(registry.registerProfile("", a), ItemBeanProfileManager::Registry::Rejected);
    QCOMPARE(registry.registerProfile("x", a), ItemBeanProfileManager::Registry::Added);
    QCOMPARE(registry.registerProfile("x", a), ItemBeanProfileManager::Registry::Unchanged);
    // The same item under a new id is moved, not listed twice, which is why "x" no longer finds
    // it.
    QCOMPARE(registry.registerProfile("y", a), ItemBeanProfileManager::Registry::Rekeyed);
    QVERIFY(!registry.find("x"));
    auto b = m->createProfile();
    // "y" belongs to a, so b is turned away. After a is unregistered, the same call adds b.
    QCOMPARE(registry.registerProfile("y", b), ItemBeanProfileManager::Registry::Conflict);
    QVERIFY(registry.unregisterProfile(a.data()));
    QVERIFY(!registry.unregisterProfile(a.data()));
    QCOMPARE(registry.registerProfile("y", b), ItemBeanProfileManager::Registry::Added);
}

// The policy travels as an int and is cast back in the test. A deck request needs both a shown
// page and a policy other than Suppress.
void tst_ItemBeanProfileManager::deckSyncOnlyForShownPage_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("requested");
    QTest::newRow("shown, allow") << true << int(DeckSyncPolicy::Allow) << true;
    QTest::newRow("shown, runtime") << true << int(DeckSyncPolicy::RuntimeOnly) << true;
    QTest::newRow("shown, suppress") << true << int(DeckSyncPolicy::Suppress) << false;
    QTest::newRow("hidden, allow") << false << int(DeckSyncPolicy::Allow) << false;
}

void tst_ItemBeanProfileManager::deckSyncOnlyForShownPage()
{
    QFETCH(bool, shown);
    QFETCH(int, policy);
    QFETCH(bool, requested);
    const QString device = "deck-" + uuid();
    const QString page = uuid();
    // For a hidden page some other page is made current, so the device does have a shown page,
    // just not this one.
    m->setCurrentPage(device, "P", shown ? page : uuid());
    auto item = m->createProfile();
    item->m_deviceSn = device;
    item->m_profile = "P";
    item->m_pageUuid = page;
    item->m_actionUuid = kAction;
    item->m_actionId = uuid();
    item->m_column = 2;
    item->m_row = 1;
    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    m->updateProfileToDeck(item, DeckSyncPolicy(policy));
    // The content signal is sent once in each row; page visibility and policy affect only the deck
    // request.
    QCOMPARE(content.count(), 1);
    // The fourth argument is the key, column before row: column 2, row 1 gives "2_1".
    QCOMPARE(content.at(0).at(3).toString(), QString("2_1"));
    QCOMPARE(deck.count(), requested ? 1 : 0);
    if (requested)
        QCOMPARE(deck.at(0).at(0).value<QSharedPointer<ItemBeanProfile>>(), item);
}

// Being on the shown page is not enough for a knob. The deck is asked to redraw it only after the
// device's small-window page has been set to 100.
void tst_ItemBeanProfileManager::knobsFollowTheSmallWindowRule()
{
    const QString device = "knob-" + uuid();
    const QString page = uuid();
    m->setCurrentPage(device, "P", page);
    auto knob = m->createProfile();
    knob->m_deviceSn = device;
    knob->m_profile = "P";
    knob->m_pageUuid = page;
    knob->m_actionUuid = kAction;
    knob->m_actionId = uuid();
    knob->m_control = static_cast<DeckControl>(108);
    QVERIFY(knob->isKnobType());
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    m->updateProfileToDeck(knob, DeckSyncPolicy::Allow);
    QCOMPARE(deck.count(), 0);
    m->setSmallWindowPage(device, 100);
    m->updateProfileToDeck(knob, DeckSyncPolicy::Allow);
    QCOMPARE(deck.count(), 1);
}

// RuntimeOnly gives a new item its id in memory but leaves the page file alone.
void tst_ItemBeanProfileManager::runtimeOnlyNeverWrites()
{
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    // Placed without an id, so the manager has to create one, which would normally be a reason to
    // write the record.
    auto item = fixture.placeItem(page, 0, 0, kAction, QString());
    m->updateProfileToDeck(item, DeckSyncPolicy::RuntimeOnly);
    QCOMPARE(item->m_actionId.size(), 36);
    QVERIFY(fixture.keypadActions(page).isEmpty());
    auto other = fixture.placeItem(page, 1, 0, kAction, QString());
    // Suppress holds back the deck request but not the write, so the new id does reach the file.
    m->updateProfileToDeck(other, DeckSyncPolicy::Suppress);
    QCOMPARE(fixture.keypadActions(page).value("1_0").toObject().value("ActionID").toString(), other->m_actionId);
}

// Items of several pages can be saved in one call. Each page keeps the records that are not part
// of the call.
void tst_ItemBeanProfileManager::persistGroupsByPage()
{
    PageFixture fixture;
    const QString pageA = uuid();
    const QString pageB = uuid();
    // No item stands for "9_9", so its record survives only if the existing file is read and
    // merged.
    fixture.createPage(pageA, QJsonObject{{"9_9", QJsonObject{{"Action", "keep"}}}});
    fixture.createPage(pageB);
    auto first = fixture.placeItem(pageA, 0, 0, kAction, "first");
    // Same key as the first item. The one later in the list wins, so "0_0" ends with the id
    // "later".
    auto later = fixture.placeItem(pageA, 0, 0, kAction, "later");
    auto onB = fixture.placeItem(pageB, 3, 1, kAction, "b");
    QSharedPointer<ItemBeanProfile> parent = fixture.placeItem(pageB, 2, 0, ItemBeanActionIds::KeyLogicCombo, "logic");
    // A child has no record of its own on the page. It is written into its parent's "ActionParam",
    // under "Actions", at its flow index, here 0.
    QSharedPointer<FlowItemBeanProfile> child(new FlowItemBeanProfile());
    child->m_parentProfile = parent;
    child->m_flowIndex = 0;
    child->m_actionUuid = kAction;
    child->m_actionId = "kid";
    // The order mixes the two pages and ends with a null pointer, which must be skipped.
    m->persistActionProfiles({first, onB, later, child, nullptr});
    const QJsonObject a = fixture.keypadActions(pageA);
    QCOMPARE(a.value("0_0").toObject().value("ActionID").toString(), QString("later"));
    QVERIFY(a.contains("9_9"));
    const QJsonObject b = fixture.keypadActions(pageB);
    QCOMPARE(b.value("3_1").toObject().value("ActionID").toString(), QString("b"));
    QCOMPARE(b.value("2_0").toObject().value("ActionParam").toObject().value("Actions").toArray().at(0).toObject()
                 .value("ActionID").toString(), QString("kid"));

    // A child whose parent chain loops is skipped, not followed for ever.
    QSharedPointer<FlowItemBeanProfile> loopA(new FlowItemBeanProfile());
    QSharedPointer<FlowItemBeanProfile> loopB(new FlowItemBeanProfile());
    loopA->m_parentProfile = loopB;
    loopB->m_parentProfile = loopA;
    // There is no result to compare: the check is that the call returns at all.
    m->persistActionProfiles({loopA});
    // Takes the ring apart so that the two children no longer refer to each other in a circle.
    loopA->m_parentProfile.reset();
}

// The caller gets the state to run now, while the item has already moved on to the next one. With
// two states the first run gives 0 and leaves 1, the second gives 1 and wraps to 0.
void tst_ItemBeanProfileManager::executionAdvancesTwoStateActions()
{
    for (const QString& action : {ItemBeanActionIds::Routine2, ItemBeanActionIds::SwitchHotkey}) {
        auto item = m->createProfile();
        item->m_actionUuid = action;
        item->m_actionId = uuid();
        item->m_viewParam = QJsonArray{QJsonObject{{"Text", "a"}}, QJsonObject{{"Text", "b"}}};
        QVERIFY(!m->registerActionProfile(item));
        // Starts at -1 so that a 0 afterwards is known to come from the call.
        int state = -1;
        const QJsonObject record = m->prepareActionExecution(item->m_actionId, state);
        QCOMPARE(state, 0);
        QCOMPARE(record.value("State").toInt(), 0);
        QCOMPARE(item->m_state, 1);
        m->prepareActionExecution(item->m_actionId, state);
        QCOMPARE(state, 1);
        QCOMPARE(item->m_state, 0);
    }
}

// A plain action is not a container, and an empty id finds nothing. Both give an empty record and
// a warning and leave the caller's state untouched, here at 7.
void tst_ItemBeanProfileManager::missingContainerIsReported()
{
    auto plain = m->createProfile();
    plain->m_actionUuid = kAction;
    m->registerActionProfile(plain);
    int state = 7;
    // Has to come before the call. Qt Test also fails the function if the expected message never
    // appears, so the warning itself is part of the check.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[MultiAction\\] Missing container:"));
    QCOMPARE(m->prepareActionExecution(plain->m_actionId, state), QJsonObject());
    QCOMPARE(state, 7);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[MultiAction\\] Missing container:"));
    QCOMPARE(m->prepareActionExecution(QString(), state), QJsonObject());
}

void tst_ItemBeanProfileManager::executionFromWorkerThread()
{
    auto item = m->createProfile();
    item->m_actionUuid = ItemBeanActionIds::Routine;
    item->m_actionId = uuid();
    m->registerActionProfile(item);
    const QString id = item->m_actionId;
    QJsonObject record;
    int state = -1;
    // Action handlers run on worker threads and reach the manager with a blocking queued call.
    QThread* worker = QThread::create([&]() {
        // The worker stays blocked until the lambda has run on the manager's thread, so record and
        // state are not touched by two threads at once.
        QMetaObject::invokeMethod(m, [&]() { record = m->prepareActionExecution(id, state); },
                                  Qt::BlockingQueuedConnection);
    });
    worker->start();
    // Keeps the event loop running while it waits. A plain wait() would block the very thread that
    // has to run the queued call, and neither side could go on.
    QTRY_VERIFY(worker->isFinished());
    delete worker;
    QCOMPARE(record.value("ActionID").toString(), id);
    // Column and row were never set, so both still have their initial -1.
    QCOMPARE(record.value("KEY_MULTI_INFO").toObject().value("Key").toString(), QString("-1_-1"));
    QCOMPARE(state, 0);
}

// Replacing a page announces the keys of the old and the new page together, so a key that has
// become empty is redrawn as well.
void tst_ItemBeanProfileManager::replacePageAnnouncesEveryKey()
{
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    ItemBeanPage first{{"1_0", fixture.placeItem(page, 1, 0, kAction, uuid())},
                       {"0_0", fixture.placeItem(page, 0, 0, kAction, uuid())}};
    m->replacePage(PageFixture::Device, PageFixture::Profile, page, first);
    // Compared with the first page, "0_0" gets another item, "1_0" disappears and "2_0" is new.
    // "3_0" is null and was not there before, so it is not announced.
    ItemBeanPage second{{"0_0", fixture.placeItem(page, 0, 0, kAction, uuid())},
                        {"2_0", fixture.placeItem(page, 2, 0, kAction, uuid())}, {"3_0", nullptr}};
    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);
    m->replacePage(PageFixture::Device, PageFixture::Profile, page, second);
    QStringList keys;
    for (const auto& args : content)
        keys << args.at(3).toString();
    QCOMPARE(keys, (QStringList{"0_0", "1_0", "2_0"}));
    // The old item is still alive in first, so it is missing here because it was unregistered, not
    // because it was destroyed.
    QVERIFY(!m->getItemBeanProfile(first.value("1_0")->m_actionId));
    QCOMPARE(m->getItemBeanProfile(second.value("2_0")->m_actionId), second.value("2_0"));
}

void tst_ItemBeanProfileManager::containerChildrenAreBuiltAndRegistered()
{
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    auto multi = fixture.placeItem(page, 0, 1, ItemBeanActionIds::Routine, uuid());
    // The page stays registered after the function: the kept child's id is this run's own.
    const QString kept = uuid();
    // One child brings an id and the other has none, to show that the first is kept and the second
    // filled in.
    multi->m_actionParam = QJsonObject{{"Actions", QJsonArray{QJsonObject{{"Action", kAction}, {"ActionID", kept}},
                                                              QJsonObject{{"Action", kAction}}}}};
    m->replacePage(PageFixture::Device, PageFixture::Profile, page, {{"0_1", multi}});
    const auto* cache = m->flowCacheStore().findCache({PageFixture::Device, PageFixture::Profile, page}, "0_1");
    QVERIFY(cache && cache->isCurrent());
    // This action has a single child list, filed under -1 and not under a state number.
    const QList<QSharedPointer<ItemBeanProfile>> children = cache->pages.value(-1);
    QCOMPARE(children.size(), 2);
    // A child's key is its container's key followed by its index: "0_1" and 0 give "0_1_0".
    QCOMPARE(children.at(0)->getKey(), QString("0_1_0"));
    QCOMPARE(m->getItemBeanProfile(kept), children.at(0));
    // The child that had no id got one, and its container was written with it.
    const QString newId = children.at(1)->m_actionId;
    QCOMPARE(newId.size(), 36);
    const QJsonArray stored = fixture.keypadActions(page).value("0_1").toObject().value("ActionParam").toObject()
                                  .value("Actions").toArray();
    QCOMPARE(stored.at(1).toObject().value("ActionID").toString(), newId);
    // A changed child list makes the cache stale; running the container rebuilds it.
    m->markFlowCacheDirty(multi.data());
    QVERIFY(!m->flowCacheStore().findCache({PageFixture::Device, PageFixture::Profile, page}, "0_1")->isCurrent());
    // Compares the cache with the container's current child list and builds it anew when it is
    // stale.
    m->ensureExecutableMultiFlowItemBeanProfilesRegistered(multi);
    QVERIFY(m->flowCacheStore().findCache({PageFixture::Device, PageFixture::Profile, page}, "0_1")->isCurrent());
    // A child whose instance id is still listed keeps its object across the rebuild.
    QCOMPARE(m->getItemBeanProfile(kept), children.at(0));
}

void tst_ItemBeanProfileManager::defaultFontRefreshesShownPages()
{
    const QString device = "font-" + uuid();
    const QString page = uuid();
    auto item = m->createProfile();
    item->m_deviceSn = device;
    item->m_profile = "P";
    item->m_pageUuid = page;
    item->m_actionUuid = kAction;
    item->m_actionId = uuid();
    // Loads the page without making it the shown one, so the first font change below finds this
    // item on a hidden page.
    m->replacePage(device, "P", page, {{"0_0", item}});
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    QSignalSpy font(item.data(), &ItemBeanProfile::sigTitleFontUpdateRequested);
    m->setDefaultFont(QJsonObject{{"Size", 11}}, false);
    QCOMPARE(deck.count(), 0);
    m->setCurrentPage(device, "P", page);
    m->setDefaultFont(QJsonObject{{"Size", 12}}, true);
    QCOMPARE(m->getDefaultFont().value("Size").toInt(), 12);
    // The spy was already there for the first change, so the single signal means the hidden page
    // was not notified then.
    QCOMPARE(font.count(), 1);
    // Every device's shown page is sent again, an earlier run's too: this item once.
    const auto sent = std::count_if(deck.cbegin(), deck.cend(), [&item](const QList<QVariant>& args) {
        return args.at(0).value<QSharedPointer<ItemBeanProfile>>() == item;
    });
    QCOMPARE(sent, 1);
}

void tst_ItemBeanProfileManager::removePageByPath()
{
    const QString device = "rm-" + uuid();
    const QString page = uuid();
    auto item = m->createProfile();
    item->m_deviceSn = device;
    item->m_profile = "P";
    item->m_pageUuid = page;
    item->m_actionUuid = kAction;
    item->m_actionId = uuid();
    // Gives the item a run-time icon so that its removal along with the page can be seen.
    item->m_runtimeDefaultIcons.setIcons({{0, ItemBeanProfile::RuntimeDefaultIconEntry{}}});
    m->replacePage(device, "P", page, {{"0_0", item}});
    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);
    // The same page is named by its folder path and by its bare id, next to an empty and an
    // unknown entry. It must be removed, and its key announced, just once.
    m->removePage(device, "P", {"/some/Profiles/" + page + "/", page, QString(), "not-loaded"});
    QCOMPARE(content.count(), 1);
    QVERIFY(m->page(device, "P", page).isEmpty());
    // The local pointer still holds the item, so this proves that removing the page unregisters
    // it.
    QVERIFY(!m->getItemBeanProfile(item->m_actionId));
    QVERIFY(!item->hasRuntimeDefaultIcon(0));
}

void tst_ItemBeanProfileManager::childKeysAndClipboard()
{
    // The result is the union of both lists, without duplicates and sorted by character code, so
    // "B" comes before "a".
    QCOMPARE(itemBeanProfileChangedKeys({"b", "a"}, {"c", "a", "B"}), (QList<QString>{"B", "a", "b", "c"}));
    const QJsonObject page = ItemBeanProfileManager::createChildPageJsonObject(false);
    // A new child page starts with two records, the first being the action that leads back.
    // QJsonObject returns its keys sorted, so the order here is fixed.
    QCOMPARE(page.keys(), (QStringList{"0_0", "3_2"}));
    QCOMPARE(page.value("0_0").toObject().value("Action").toString(), ItemBeanActionIds::PageBack);
    QCOMPARE(page.value("3_2").toObject().value("ActionID").toString().size(), 36);

    ItemBeanProfile source;
    source.m_actionUuid = kAction;
    source.m_actionId = "clip";
    m->setProfileClip(source);
    QVERIFY(m->hasClipProfile());
    // The clipboard keeps the id it was given and does not create a new one.
    QCOMPARE(m->getProfileClip().m_actionId, QString("clip"));
}

QTEST_MAIN(tst_ItemBeanProfileManager)
#include "tst_itembeanprofilemanager.moc"
