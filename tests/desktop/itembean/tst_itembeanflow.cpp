/*
 * Checks how ItemBeanProfileManager turns the records in a container action's "Actions" list into
 * child objects, and how it finds, replaces and removes them. The tests put a container on one
 * shared page, let the manager build its children into the flow cache, and compare four views of
 * them: the container's list, the cache, the lookup by instance id and the saved page.
 * RecordingHost stands in for the plug-in side and logs what it is told. The manager, its cache
 * and the page live through the whole run, so containers get rows of their own and init() resets
 * the host before each test.
 */
#include "flowitembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"
#include "neighbours/itembeanpluginhost.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The host is asked about the plug-in id, which is the action id without its last part:
// com.test.plug for this one and com.test.other for the next.
const QString kAction = QStringLiteral("com.test.plug.key");
const QString kOther = QStringLiteral("com.test.other.key");
const QString kSound = QStringLiteral("com.tavelo.tavelodeck.sound.play");
const QString kRoutine = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine");
// In these tests kRoutine stores a flat list of steps, while kRoutine2 stores a list of pages,
// each of them a list of steps.
const QString kRoutine2 = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");

QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// Builds one entry of an "Actions" list. ActionParam is left out when it is empty, so a plain
// entry holds nothing but its action and instance id.
QJsonObject rec(const QString& action, const QString& id, const QJsonObject& param = {})
{
    QJsonObject r{{"Action", action}, {"ActionID", id}};
    if (!param.isEmpty())
        r.insert("ActionParam", param);
    return r;
}

using Children = QList<QSharedPointer<ItemBeanProfile>>;

// Records what the plug-in side is told.
class RecordingHost : public ItemBeanPluginHost
{
public:
    // Plug-in ids that the host claims to know. A test fills them to choose whether an action is
    // treated as external, native or neither.
    QSet<QString> external;
    QSet<QString> native;
    // The calls in the order they came in. External removals are logged with key and instance id,
    // native ones with the key alone, and sound removals with the id alone; the expected lists
    // follow these forms.
    QStringList told;

    bool containsExternalPlugin(const QString& id) const override { return external.contains(id); }
    void clearExternal(const QString&, const QString& actionId, const QString& key, const QJsonObject&) override
    {
        told << "external:" + key + ":" + actionId;
    }
    bool containsNativePlugin(const QString& id) const override { return native.contains(id); }
    void clearNative(QSharedPointer<ItemBeanProfile> item) override { told << "native:" + item->getKey(); }
    void removeSoundPlayer(const QString& actionId) override { told << "sound:" + actionId; }
    void addExternal(QSharedPointer<ItemBeanProfile> item, bool) override { told << "added:" + item->getKey(); }
    void setActiveExternal(const QString&, const QString&, const QString& key, const QJsonObject&, bool) override
    {
        told << "active:" + key;
    }
    void addNative(QSharedPointer<ItemBeanProfile> item) override { told << "added:" + item->getKey(); }
    void setActiveNative(QSharedPointer<ItemBeanProfile> item, bool) override { told << "active:" + item->getKey(); }
};
}

// Children of container actions: building, matching, currency, removal and replacement.
class tst_ItemBeanFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test. The manager keeps using the same host, so notices and plug-in ids
    // left by one test would otherwise show up in the next.
    void init() { m_host.told.clear(); m_host.external.clear(); m_host.native.clear(); }
    void slotCounts_data();
    void slotCounts();
    void childrenKeepTheirObjects();
    void unchangedKeyLogicChildKeepsRunTimeState();
    void slotWithoutActionIsEmptied();
    void overrideStateSurvivesRebuild();
    void pagedRoutinePages();
    void currency();
    void cacheStore();
    void dirtyMarksAndSignal();
    void removingNeverBuiltPopKey();
    void removalNotices_data();
    void removalNotices();
    void replaceRefusals_data();
    void replaceRefusals();
    void replaceTopLevel();
    void replaceFlowChild();

private:
    QSharedPointer<ItemBeanProfile> container(const QString& action, const QJsonValue& actions, int column = 0);
    // The cache files parents under device, profile and page as well as key, so one key can occur
    // on several pages.
    ItemBeanPageAddress address() const { return {PageFixture::Device, PageFixture::Profile, m_page}; }
    // Reads the list back from the saved page and not from the container object, so it shows what
    // was written. A container that has not been saved gives an empty array, because value() on a
    // missing key yields nothing.
    QJsonArray storedActions(const QString& key) const
    {
        return m_fixture->keypadActions(m_page).value(key).toObject().value("ActionParam").toObject()
            .value("Actions").toArray();
    }

    QTemporaryDir m_config;
    FakeActionTree m_tree;
    RecordingHost m_host;
    // Created in initTestCase and not in the constructor, so that HOME and the device store
    // already point to the temporary folder.
    std::unique_ptr<PageFixture> m_fixture;
    QString m_page;
    // Borrowed from ItemBeanProfileManager::instance() and not owned here, so registered ids and
    // cached children remain from one test to the next.
    ItemBeanProfileManager* m = nullptr;
};

void tst_ItemBeanFlow::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Has to come before the store and the fixture are set up, so that paths taken from the home
    // folder end up in the temporary one.
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const QString& a : {kAction, kOther, kSound, ItemBeanActionIds::Folder, ItemBeanActionIds::PageBack,
                             ItemBeanActionIds::SmallWindow})
        m_tree.actions.insert(a, {});
    // replaceTopLevel expects this name when a template brings none of its own.
    m_tree.actions[kOther].name = "Other from catalogue";
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m_page = uuid();
    m_fixture->createPage(m_page);
    m = ItemBeanProfileManager::instance();
    // The manager gets the address of the host, which is why the host is a member and not a local.
    m->setPluginHost(&m_host);
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanFlow::container(const QString& action, const QJsonValue& actions,
                                                            int column)
{
    // Counts on through the whole run, so no two containers get the same key, and none finds
    // cached children of an earlier one.
    static int row = 0;
    auto c = m_fixture->placeItem(m_page, column, ++row, action, uuid());
    // An undefined value leaves "Actions" out altogether, which differs from storing an empty
    // list. The list goes into the object alone; the page on disk gets it when the manager saves
    // the container.
    if (!actions.isUndefined())
        c->m_actionParam.insert("Actions", actions);
    return c;
}

void tst_ItemBeanFlow::slotCounts_data()
{
    QTest::addColumn<QString>("action");
    // Number of entries put into the list; -1 means that the container has no list at all.
    QTest::addColumn<int>("stored");
    // The least number of children asked for; -1 asks for none in particular.
    QTest::addColumn<int>("minCount");
    QTest::addColumn<int>("children");
    QTest::addColumn<int>("storedAfter");
    // Whether building the children also wrote the container to the page on disk.
    QTest::addColumn<bool>("persisted");

    // Pop keys have 8 slots and their list is brought to that size: 3 entries are filled up, 10
    // are cut, and a missing list is created. As the list changed, the container is saved.
    QTest::newRow("pop key, 3 entries") << ItemBeanActionIds::PopKeyPop << 3 << -1 << 8 << 8 << true;
    QTest::newRow("pop key, 10 entries") << ItemBeanActionIds::PopKeyPreset << 10 << -1 << 8 << 8 << true;
    QTest::newRow("pop key, no list") << ItemBeanActionIds::PopKeyPop << -1 << -1 << 8 << 8 << true;
    // Key-logic containers get a fixed number of children, 3 for a combo and 5 for a trigger, but
    // the list keeps its length and nothing is saved.
    QTest::newRow("combo, 1 entry") << ItemBeanActionIds::KeyLogicCombo << 1 << -1 << 3 << 1 << false;
    QTest::newRow("trigger, empty list") << ItemBeanActionIds::KeyLogicTrigger << 0 << -1 << 5 << 0 << false;
    // The routine has 2 entries, but 4 children were asked for: two are loaded, two stay empty,
    // and the list is still 2 long.
    QTest::newRow("routine, asked for 4") << kRoutine << 2 << 4 << 4 << 2 << false;
}

void tst_ItemBeanFlow::slotCounts()
{
    QFETCH(QString, action);
    QFETCH(int, stored);
    QFETCH(int, minCount);
    QFETCH(int, children);
    QFETCH(int, storedAfter);
    QFETCH(bool, persisted);
    QJsonArray list;
    for (int i = 0; i < stored; ++i)
        list.append(rec(kAction, uuid()));
    auto c = container(action, stored < 0 ? QJsonValue(QJsonValue::Undefined) : QJsonValue(list));
    const Children built = m->getFlowItemBeanProfiles(c, minCount);
    QCOMPARE(built.size(), children);
    int loaded = 0;
    for (const auto& child : built) {
        QVERIFY(qobject_cast<FlowItemBeanProfile*>(child.data()));
        // A child without an action id is an empty slot, so this counts the ones filled from an
        // entry.
        loaded += child->m_actionUuid.isEmpty() ? 0 : 1;
    }
    // The bounds cover the odd rows: stored -1 gives 0, 10 entries in 8 slots give 8, and 3
    // entries give 3.
    QCOMPARE(loaded, qBound(0, stored, children));
    QCOMPARE(c->m_actionParam.value("Actions").toArray().size(), storedAfter);
    QCOMPARE(m_fixture->keypadActions(m_page).contains(c->getKey()), persisted);
    if (persisted)
        QCOMPARE(storedActions(c->getKey()).size(), storedAfter);
    // Children take the container's place, and the first loaded one is found by its id.
    QCOMPARE(built.at(0)->getKey(), c->getKey() + "_0");
    // With no entries the first child is empty and has no instance id to be found by.
    if (stored > 0)
        QCOMPARE(m->getItemBeanProfile(built.at(0)->m_actionId), built.at(0));
}

void tst_ItemBeanFlow::childrenKeepTheirObjects()
{
    const QString a = uuid(), b = uuid();
    auto c = container(kRoutine, QJsonArray{rec(kAction, a), rec(kAction, b)});
    m->rebuildFlowItemBeanProfiles(c);
    // A copy of the cached list. It still names the first two objects after later rebuilds have
    // changed the cache.
    const Children first = *m->flowCacheStore().findProfiles(address(), c->getKey(), -1);

    // Swapped entries keep both objects, now at each other's slot.
    c->m_actionParam.insert("Actions", QJsonArray{rec(kAction, b), rec(kAction, a)});
    m->rebuildFlowItemBeanProfiles(c);
    Children now = *m->flowCacheStore().findProfiles(address(), c->getKey(), -1);
    QCOMPARE(now.at(0), first.at(1));
    QCOMPARE(now.at(1), first.at(0));
    // The slot number inside the object has to move along, since the child's key and the place it
    // writes back to depend on it.
    QCOMPARE(static_cast<FlowItemBeanProfile*>(now.at(0).data())->m_flowIndex, 0);

    // A new action with a new id at a slot reuses the child standing there, reloaded.
    const QString fresh = uuid();
    c->m_actionParam.insert("Actions", QJsonArray{rec(kAction, b), rec(kOther, fresh)});
    m->rebuildFlowItemBeanProfiles(c);
    now = *m->flowCacheStore().findProfiles(address(), c->getKey(), -1);
    // Since the swap, slot 1 has held the object first built for a. It now answers to the fresh
    // id, and looking up a must find nothing.
    QCOMPARE(now.at(1), first.at(0));
    QCOMPARE(now.at(1)->m_actionUuid, kOther);
    QCOMPARE(m->getItemBeanProfile(fresh), now.at(1));
    QVERIFY(!m->getItemBeanProfile(a));

    // Two entries with one id: the first takes the child of that id, the second a free one.
    c->m_actionParam.insert("Actions", QJsonArray{rec(kAction, fresh), rec(kAction, fresh)});
    QVERIFY(m->rebuildFlowItemBeanProfiles(c));  // the second got an id of its own
    now = *m->flowCacheStore().findProfiles(address(), c->getKey(), -1);
    // The child with the id fresh stood at slot 1 and moves to slot 0. That leaves the child of b
    // without an entry, so it is the free one that slot 1 takes.
    QCOMPARE(now.at(0), first.at(0));
    QCOMPARE(now.at(1), first.at(1));
    QVERIFY(now.at(1)->m_actionId != fresh);
    // The new id also goes into the container's list; otherwise the next rebuild would read the
    // same duplicate again.
    QCOMPARE(c->m_actionParam.value("Actions").toArray().at(1).toObject().value("ActionID").toString(),
             now.at(1)->m_actionId);
}

void tst_ItemBeanFlow::unchangedKeyLogicChildKeepsRunTimeState()
{
    // Key-logic children whose stored entry did not change are not reloaded; multi-action steps are.
    auto entry = [] {
        // A new id for each call, so the two containers below do not compete for one registered
        // child.
        QJsonObject r = rec(kAction, uuid());
        r.insert("ViewParam", QJsonArray{QJsonObject{{"Text", "stored"}}});
        return r;
    };
    auto combo = container(ItemBeanActionIds::KeyLogicCombo, QJsonArray{entry()});
    auto routine = container(kRoutine, QJsonArray{entry()});
    for (const auto& c : {combo, routine}) {
        const auto child = m->getFlowItemBeanProfiles(c, -1).at(0);
        m->writeFlowProfileToParentActions(child);  // stored entry now equals the child's record
        // Changes the object alone. A reload from the entry would put "stored" back, so the title
        // tells whether one took place.
        child->m_title = "run time";
        QCOMPARE(m->getFlowItemBeanProfiles(c, -1).at(0), child);
        // Both containers return the same object. The combo's child still says "run time", while
        // the routine's child has been loaded again from its entry.
        QCOMPARE(child->m_title == "run time", c == combo);
    }
}

void tst_ItemBeanFlow::slotWithoutActionIsEmptied()
{
    auto c = container(ItemBeanActionIds::KeyLogicCombo,
                       QJsonArray{rec(kAction, uuid()), QJsonObject{{"Action", ""}, {"ActionID", "stale"}}});
    const Children built = m->getFlowItemBeanProfiles(c, 3);
    QVERIFY(built.at(1)->m_actionUuid.isEmpty());
    QVERIFY(built.at(1)->m_actionId.isEmpty());
    // The entry becomes an empty object and the container is saved. It stays in the list, which
    // keeps its 2 entries although 3 children were asked for.
    QCOMPARE(storedActions(c->getKey()).at(1).toObject(), QJsonObject());
    QCOMPARE(storedActions(c->getKey()).size(), 2);
}

void tst_ItemBeanFlow::overrideStateSurvivesRebuild()
{
    // A multi-action step with override state 0 keeps it through loading and writing back.
    QJsonObject step = rec(kAction, uuid());
    step.insert("OverrideState", 0);
    QJsonObject unset = rec(kAction, uuid());
    auto c = container(kRoutine, QJsonArray{step, unset});
    const Children built = m->getFlowItemBeanProfiles(c, -1);
    // 0 is a real state and -1 stands for "not set", so code that takes 0 for unset would lose the
    // first step's choice.
    QCOMPARE(built.at(0)->m_overrideState, 0);
    QCOMPARE(built.at(1)->m_overrideState, -1);
    m->writeFlowProfileToParentActions(built.at(0));
    m->writeFlowProfileToParentActions(built.at(1));
    const QJsonArray list = c->m_actionParam.value("Actions").toArray();
    QCOMPARE(list.at(0).toObject().value("OverrideState"), QJsonValue(0));
    // An unset state is written by leaving the key out, not by storing -1.
    QVERIFY(!list.at(1).toObject().contains("OverrideState"));
}

void tst_ItemBeanFlow::pagedRoutinePages()
{
    const QString a = uuid(), b = uuid();
    auto c = container(kRoutine2, QJsonArray{QJsonArray{rec(kAction, a)}, QJsonArray{rec(kAction, b)}});
    m->rebuildFlowItemBeanProfiles(c);
    const auto objB = m->getItemBeanProfile(b);
    // Keys of paged children name page and slot: _p1_0 is slot 0 on page 1. Children of flat lists
    // have the slot alone, as in _0.
    QCOMPARE(objB->getKey(), c->getKey() + "_p1_0");

    // The second page moved to the first keeps its child object; the emptied page goes.
    c->m_actionParam.insert("Actions", QJsonArray{QJsonArray{rec(kAction, b)}});
    m->rebuildFlowItemBeanProfiles(c);
    const auto* cache = m->flowCacheStore().findCache(address(), c->getKey());
    QCOMPARE(cache->pages.keys(), QList<int>{0});
    QCOMPARE(cache->pages.value(0).at(0), objB);
    QCOMPARE(objB->getKey(), c->getKey() + "_p0_0");
    // No entry names a any more, so its child leaves the lookup by id as well.
    QVERIFY(!m->getItemBeanProfile(a));

    c->m_actionParam.insert("Actions", QJsonArray());
    m->rebuildFlowItemBeanProfiles(c);
    cache = m->flowCacheStore().findCache(address(), c->getKey());
    // A paged routine without any pages still has page 0 in the cache, empty but current, so it is
    // not mistaken for one that has yet to be built.
    QCOMPARE(cache->pages.keys(), QList<int>{0});
    QVERIFY(cache->pages.value(0).isEmpty());
    QVERIFY(cache->isCurrent());
}

void tst_ItemBeanFlow::currency()
{
    // Paged routine children only on flow pages 0 and 1 may be edited.
    auto paged = container(kRoutine2, QJsonArray{QJsonArray(), QJsonArray(), QJsonArray{rec(kAction, uuid())}});
    m->rebuildFlowItemBeanProfiles(paged);
    const auto onPage2 = m->flowCacheStore().findProfiles(address(), paged->getKey(), 2)->at(0);
    QVERIFY(!m->ensureFlowProfileCurrentForMutation(onPage2));

    // A key-logic child whose slot is vacant is adopted; a taken slot refuses a stranger.
    auto combo = container(ItemBeanActionIds::KeyLogicCombo, QJsonArray());
    QSharedPointer<ItemBeanProfile> stranger(new FlowItemBeanProfile());
    // Gives the child its parent, slot 1 and page -1, the value for a flat list. It is not in the
    // cache yet; the next call puts it there.
    updateFlowItemBeanProfileContext(stranger, combo, 1, -1);
    QVERIFY(m->ensureFlowProfileCurrentForMutation(stranger));
    QCOMPARE(m->flowCacheStore().findProfiles(address(), combo->getKey(), -1)->at(1), stranger);
    // Asking again for the child that holds the slot succeeds, so the check can be repeated before
    // each edit.
    QVERIFY(m->ensureFlowProfileCurrentForMutation(stranger));
    QSharedPointer<ItemBeanProfile> other(new FlowItemBeanProfile());
    updateFlowItemBeanProfileContext(other, combo, 1, -1);
    QVERIFY(!m->ensureFlowProfileCurrentForMutation(other));

    // A multi-action child dropped from its container's cache is stale: never registered again.
    auto routine = container(kRoutine, QJsonArray{rec(kAction, uuid())});
    const Children built = m->getFlowItemBeanProfiles(routine, -1);
    const QSharedPointer<ItemBeanProfile> old = built.at(0);
    // Drops the children from the cache while the test keeps one alive through its own pointer.
    // That child still knows its parent and slot but is no longer the one standing there.
    m->clearFlowRuntimeCache(routine);
    QVERIFY(!m->ensureFlowProfileCurrentForMutation(old));
    // Makes sure that the id leads to the old child, whether it is registered now or was already,
    // so that the lookup below has something to lose.
    QVERIFY(m->registerActionProfile(old) || m->getItemBeanProfile(old->m_actionId) == old);
    QVERIFY(!m->registerFlowItemBeanProfile(old));
    // The refused registration also takes the stale entry out, so nobody can reach the dropped
    // child by its id.
    QVERIFY(!m->getItemBeanProfile(old->m_actionId));
    // This getter reports what the cache holds and builds nothing, so it returns an empty list
    // although the routine still has an entry.
    QVERIFY(m->getValidFlowItemBeanProfiles(routine).isEmpty());
}

void tst_ItemBeanFlow::cacheStore()
{
    // A store of its own, apart from the manager's, so no entries of other tests get in the way.
    ItemBeanProfileManager::FlowCacheStore store;
    const ItemBeanPageAddress here{"sn", "p", "page"};
    QSharedPointer<ItemBeanProfile> one(new FlowItemBeanProfile()), two(new FlowItemBeanProfile());
    QVERIFY(!store.adoptProfileAtIfVacant(here, "k", -1, -1, one));
    QVERIFY(!store.adoptProfileAtIfVacant(here, "k", -1, 0, {}));
    // The two refused calls, one with a negative slot and one without a child, must not leave an
    // empty entry behind.
    QVERIFY(!store.findCache(here, "k"));
    QVERIFY(store.adoptProfileAtIfVacant(here, "k", -1, 3, one));
    // Adopting at slot 3 lengthens the list to 4 and fills slots 0 to 2 with null pointers, so
    // code that walks the list has to expect nulls.
    QCOMPARE(*store.findProfiles(here, "k", -1), (Children{{}, {}, {}, one}));
    // A slot that is taken refuses another child, but accepts the one already in it.
    QVERIFY(!store.adoptProfileAtIfVacant(here, "k", -1, 3, two));
    QVERIFY(store.adoptProfileAtIfVacant(here, "k", -1, 3, one));
    QCOMPARE(store.findProfiles(here, "k", -1)->at(3), one);

    const ItemBeanPageAddress there{"sn", "p", "other"};
    store.adoptProfileAtIfVacant(there, "k", -1, 0, two);
    QCOMPARE(store.findProfiles(there, "k", -1)->at(0), two);  // same key, other page: separate
    // A second parent at the same address, so that removing "k" leaves the address in place and
    // removing "j" empties it.
    store.adoptProfileAtIfVacant(here, "j", -1, 0, two);
    QVERIFY(!store.removeParent(here, "absent"));
    QVERIFY(store.findCache(here, "k"));
    QVERIFY(store.removeParent(here, "k"));
    QVERIFY(store.removeParent(here, "j"));
    QVERIFY(!store.removeParent(here, "j"));  // the address went with its last parent
    // Unlike removeParent, this hands the cached pages to the caller, so the children can still be
    // dealt with after the store has forgotten them.
    const auto taken = store.takeParent(there, "k");
    QCOMPARE(taken.pages.value(-1).at(0), two);
    QVERIFY(!store.findCache(there, "k"));
}

void tst_ItemBeanFlow::dirtyMarksAndSignal()
{
    auto plain = m_fixture->placeItem(m_page, 4, 9, kAction, uuid());
    // An item that is not a container has no children to go stale, so no cache entry is made for
    // it.
    m->markFlowCacheDirty(plain.data());
    QVERIFY(!m->flowCacheStore().findCache(address(), plain->getKey()));
    auto c = container(kRoutine, QJsonArray());
    // Marking a container that was never built creates its entry: no pages, revision 1 and not
    // current, so the next use has to build it.
    m->markFlowCacheDirty(c.data());
    const auto* cache = m->flowCacheStore().findCache(address(), c->getKey());
    QVERIFY(cache && !cache->isCurrent() && cache->pages.isEmpty());
    QCOMPARE(cache->revision, 1);

    QSignalSpy spy(m, &ItemBeanProfileManager::sigFlowStructureChanged);
    m->notifyFlowStructureChanged(plain, {}, false);
    m->notifyFlowStructureChanged(c, {}, true);
    // Two calls but one signal, since the plain item is not a container.
    QCOMPARE(spy.size(), 1);
    const auto change = spy.at(0).at(0).value<ItemBeanFlowStructureChange>();
    QCOMPARE(change.parentKey, c->getKey());
    QVERIFY(change.address == address());
    QVERIFY(change.indicesShifted);
}

void tst_ItemBeanFlow::removingNeverBuiltPopKey()
{
    m_host.external.insert("com.test.plug");
    // Slots 0 and 2 hold actions and slot 1 is empty, so two notices are expected, with the keys
    // _0 and _2.
    auto pop = container(ItemBeanActionIds::PopKeyPop, QJsonArray{rec(kAction, "p-1"), QJsonObject(), rec(kAction, "p-3")});
    // No child objects exist yet. The removal has to build them first, because a notice is sent
    // for a child; without that the plug-in would not hear that its actions are gone.
    m->removeFlowItemBeanProfiles(pop, true);
    const QString key = pop->getKey();
    QCOMPARE(m_host.told, (QStringList{"external:" + key + "_0:p-1", "external:" + key + "_2:p-3"}));
    // The children built for the notices must not stay behind in the cache or in the lookup by id.
    QVERIFY(!m->flowCacheStore().findCache(address(), key));
    QVERIFY(!m->getItemBeanProfile("p-1"));
    QCOMPARE(storedActions(key).size(), 8);  // the normalised list was saved by the build
}

void tst_ItemBeanFlow::removalNotices_data()
{
    QTest::addColumn<bool>("notify");
    QTest::addColumn<QString>("child");
    // K stands for the container's key, which is known only once the test has placed it;
    // removalNotices fills it in.
    QTest::addColumn<QStringList>("told");

    QTest::newRow("external plug-in") << true << kAction << QStringList{"external:K_0:c-1"};
    QTest::newRow("native plug-in") << true << kOther << QStringList{"native:K_0"};
    // The host knows no plug-in for this action, but its sound player still has to be removed, by
    // instance id.
    QTest::newRow("sound, no sound plug-in") << true << kSound << QStringList{"sound:c-1"};
    // Without notices the host hears nothing, yet the child must leave the lookup just the same.
    QTest::newRow("without notices") << false << kAction << QStringList{};
    QTest::newRow("nested multi-action, depth first")
        << true << kRoutine << QStringList{"external:K_0_0:n-1", "native:K_0_1", "external:K_0:c-1"};
}

void tst_ItemBeanFlow::removalNotices()
{
    QFETCH(bool, notify);
    QFETCH(QString, child);
    QFETCH(QStringList, told);
    // The multi-action plug-in is listed as external so that the nested routine gets a notice of
    // its own, after those of its steps.
    m_host.external = {"com.test.plug", "com.tavelo.tavelodeck.multiactions"};
    m_host.native = {"com.test.other"};
    QJsonObject record = rec(child, "c-1");
    if (child == kRoutine)
        record.insert("ActionParam", QJsonObject{{"Actions", QJsonArray{rec(kAction, "n-1"), rec(kOther, "n-2")}}});
    auto pop = container(ItemBeanActionIds::PopKeyPop, QJsonArray{record});
    const QString key = pop->getKey();
    const Children built = m->getFlowItemBeanProfiles(pop, 8);
    if (child == kRoutine)
        m->rebuildFlowItemBeanProfiles(built.at(0));
    m->removeFlowItemBeanProfiles(pop, notify);
    for (QString& t : told)
        t.replace("K_", key + "_");
    QCOMPARE(m_host.told, told);
    // Holds in every row, with or without notices: a removed child cannot be found by its id.
    QVERIFY(!m->getItemBeanProfile("c-1"));
    QVERIFY(!m->getItemBeanProfile("n-1"));

    // A child handed over directly without an instance id tells nobody.
    m_host.told.clear();
    QSharedPointer<ItemBeanProfile> bare(new FlowItemBeanProfile());
    // The host does know this plug-in, so the silence comes from the empty instance id and nothing
    // else.
    bare->m_actionUuid = kAction;
    m->removeFlowItemBeanProfile(bare, true);
    QVERIFY(m_host.told.isEmpty());

    // An action whose plug-in is missing is told to nobody.
    auto missing = m_fixture->placeItem(m_page, 4, 8, kAction, uuid());
    // Marks the action as one whose plug-in is missing. The host still lists com.test.plug, so it
    // is this mark that holds the notice back.
    missing->setQuestionMarkIcon(0);
    QVERIFY(missing->isQuestionMark());
    m->noticePluginManagerRemoveAction(missing);
    QVERIFY(m_host.told.isEmpty());
}

void tst_ItemBeanFlow::replaceRefusals_data()
{
    // Either an action id for a plain key or one of three words for a special target: "child",
    // "stale" and "routine-child". An empty value means no target at all.
    QTest::addColumn<QString>("targetAction");
    QTest::addColumn<QString>("targetBean");
    QTest::addColumn<QString>("newAction");
    QTest::addColumn<QString>("newBean");
    QTest::addColumn<QString>("error");

    QTest::newRow("null target") << "" << "" << kAction << "" << "invalid target or action";
    QTest::newRow("empty action") << kAction << "Keypad" << "" << "" << "invalid target or action";
    QTest::newRow("back key") << ItemBeanActionIds::PageBack << "Keypad" << kAction << "" << "fixed page action cannot be replaced";
    QTest::newRow("folder key") << ItemBeanActionIds::Folder << "Keypad" << kAction << "" << "fixed page action cannot be replaced";
    // The key has the bean type Keypad and the template Encoder. Where the template's type is
    // empty, as in the other rows, there is nothing to compare.
    QTest::newRow("knob action on a key") << kAction << "Keypad" << kAction << "Encoder" << "incompatible controller type";
    QTest::newRow("child without parent") << "child" << "Keypad" << kAction << "" << "flow action has no parent";
    QTest::newRow("stale child") << "stale" << "Keypad" << kAction << "" << "stale flow action target";
    QTest::newRow("folder into a multi-action") << "routine-child" << "Keypad" << ItemBeanActionIds::Folder << ""
                                               << "action is not supported in this flow container";
}

void tst_ItemBeanFlow::replaceRefusals()
{
    QFETCH(QString, targetAction);
    QFETCH(QString, targetBean);
    QFETCH(QString, newAction);
    QFETCH(QString, newBean);
    QFETCH(QString, error);
    QSharedPointer<ItemBeanProfile> target;
    // Replacing an action with a folder creates a page, so the folder list shows whether a refused
    // call left one behind.
    const QStringList pagesBefore = QDir(m_fixture->profileDir + "Profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (targetAction == "child") {
        // A child that was never given a context, so it has no parent to be replaced in.
        target.reset(new FlowItemBeanProfile());
        target->m_actionUuid = kAction;
    } else if (targetAction == "stale" || targetAction == "routine-child") {
        auto c = container(kRoutine, QJsonArray{rec(kAction, uuid())});
        target = m->getFlowItemBeanProfiles(c, -1).at(0);
        // Emptying the cache after the child was fetched makes it stale: it has a parent but is no
        // longer in its slot. For "routine-child" it stays current, so the refusal has to come
        // from the new action.
        if (targetAction == "stale")
            m->clearFlowRuntimeCache(c);
    } else if (!targetAction.isEmpty()) {
        target = m_fixture->placeItem(m_page, 4, 7, targetAction, uuid());
    }
    if (target)
        target->m_beanType = targetBean;
    const QString before = target ? target->m_actionUuid : QString();
    ItemBeanProfileManager::ActionTemplate t;
    t.actionId = newAction;
    t.beanType = newBean;
    const auto result = m->replaceAction(target, t);
    QVERIFY(!result.success);
    QCOMPARE(result.error, error);
    QVERIFY(result.folderPageUuid.isEmpty());
    // A refusal must come before any change, so the target keeps its action.
    if (target)
        QCOMPARE(target->m_actionUuid, before);
    QCOMPARE(QDir(m_fixture->profileDir + "Profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot), pagesBefore);
}

void tst_ItemBeanFlow::replaceTopLevel()
{
    // A multi-action key replaced by a folder: children go, a child page is made and saved.
    m_host.external = {"com.test.plug"};
    auto key = container(kRoutine, QJsonArray{rec(kAction, "r-1")}, 1);
    // Adding the container builds its children as well, which is why r-1 can be looked up next.
    m->addProfile(key);
    QVERIFY(m->getItemBeanProfile("r-1"));
    // Forgets the notices from adding, so the list holds just what the replacement causes.
    m_host.told.clear();
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    // Makes the key's page the current one before the replacement, which is then expected to ask
    // for one deck update.
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    ItemBeanProfileManager::ActionTemplate t;
    t.actionId = ItemBeanActionIds::Folder;
    const auto result = m->replaceAction(key, t);
    QVERIFY(result.success);
    QVERIFY(ProfileManager::isSafePageId(result.folderPageUuid));
    QVERIFY(QFile::exists(m_fixture->pageFolder(result.folderPageUuid) + "manifest.json"));
    // The result, the key's parameters and the folder on disk must all name the same page; a key
    // with another id would open nothing.
    QCOMPARE(key->m_actionParam.value("ProfileUUID").toString(), result.folderPageUuid);
    QVERIFY(!m->getItemBeanProfile("r-1"));
    QVERIFY(!m->flowCacheStore().findCache(address(), key->getKey()));
    QVERIFY(m_host.told.contains("external:" + key->getKey() + "_0:r-1"));
    const QJsonObject saved = m_fixture->keypadActions(m_page).value(key->getKey()).toObject();
    QCOMPARE(saved.value("Action").toString(), ItemBeanActionIds::Folder);
    // The replacement gives the key a new instance id, so the saved record and the lookup both
    // have to follow it.
    QCOMPARE(saved.value("ActionID").toString(), key->m_actionId);
    QCOMPARE(m->getItemBeanProfile(key->m_actionId), key);
    QCOMPARE(deck.size(), 1);

    // The same action again still gets a new instance id; an empty name takes the catalogue's.
    auto plain = m_fixture->placeItem(m_page, 2, 9, kOther, "same-1");
    // Set to something other than 0, so that the check below can tell a reset from a value that
    // was never touched.
    plain->m_state = 1;
    // Clears the whole template, so that the name is empty and the catalogue's has to be used.
    t = {};
    t.actionId = kOther;
    QVERIFY(m->replaceAction(plain, t).success);
    QVERIFY(plain->m_actionId != "same-1");
    QCOMPARE(plain->m_name, QString("Other from catalogue"));
    QCOMPARE(plain->m_state, 0);
    QCOMPARE(plain->m_plugin.value("UUID").toString(), QString("com.test.plug"));

    // An item without bean type takes the template's.
    auto bare = m_fixture->placeItem(m_page, 3, 9, QString(), QString());
    bare->m_beanType.clear();
    t.beanType = "Encoder";
    QVERIFY(m->replaceAction(bare, t).success);
    QCOMPARE(bare->m_beanType, QString("Encoder"));
}

void tst_ItemBeanFlow::replaceFlowChild()
{
    // The multi-action stays registered after the function: its children's ids are this run's own.
    const QString first = uuid();
    const QString second = uuid();
    auto multi = container(kRoutine, QJsonArray{rec(kAction, first), rec(kAction, second)}, 2);
    m->addProfile(multi);
    const auto child = m->getItemBeanProfile(second);
    QVERIFY(child);
    // The spies start after addProfile, so signals sent while adding are not counted.
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    QSignalSpy structure(m, &ItemBeanProfileManager::sigFlowStructureChanged);
    ItemBeanProfileManager::ActionTemplate t;
    t.actionId = kOther;
    // A name in the template wins over the catalogue's "Other from catalogue".
    t.name = "Mine";
    QVERIFY(m->replaceAction(child, t).success);
    // The parent is saved with the new child in its list and is not pushed to the deck.
    const QJsonArray list = storedActions(multi->getKey());
    QCOMPARE(list.at(1).toObject().value("Action").toString(), kOther);
    QCOMPARE(list.at(1).toObject().value("Name").toString(), QString("Mine"));
    // The neighbour keeps its instance id: replacing one step must not renew the others.
    QCOMPARE(list.at(0).toObject().value("ActionID").toString(), first);
    QCOMPARE(deck.size(), 0);
    QCOMPARE(structure.size(), 1);
    const auto change = structure.at(0).at(0).value<ItemBeanFlowStructureChange>();
    // The position is page and slot: -1 for a flat list and 1 for the second step. One step took
    // the place of another, so no slot numbers shift.
    QCOMPARE(change.positions, (QSet<ItemBeanFlowPosition>{ItemBeanFlowPosition{-1, 1}}));
    QVERIFY(!change.indicesShifted);
    // The child is fetched from its slot again instead of reusing the earlier pointer, so the test
    // holds whether the object was reloaded or exchanged.
    const auto live = m->flowCacheStore().findProfiles(address(), multi->getKey(), -1)->at(1);
    QCOMPARE(live->m_actionUuid, kOther);
    QCOMPARE(m->getItemBeanProfile(live->m_actionId), live);
}

QTEST_MAIN(tst_ItemBeanFlow)
#include "tst_itembeanflow.moc"
