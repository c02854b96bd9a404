/*
 * Drives ItemBeanProfileManager through its edits and compares the result, the item in memory, the
 * stored record, the announced change and the calls to the plug-in host. key() and container()
 * place an item on the current page, register it and persist it; the test then edits it and reads
 * it back. init() makes a fresh page before each test or data row, and cleanup() checks that the
 * manager's indexes agree before it removes the profile. Two large tables cover edits of child
 * lists and refused edits of whole keys, while the remaining tests follow single operations in
 * detail.
 */
#include "../common/filesizelimit.h"
#include "flowitembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kPlug = QStringLiteral("com.test.plug");
// The containers differ in the form of their Actions list, and the rows of flowEdits_data() follow
// from it. kRoutine holds a plain list and kRoutine2 an array of pages; both allow insert, remove
// and move. kCombo and kPop hold slots that keep their index when a neighbour is cleared, so those
// edits are refused there. Setting a single slot works for kCombo alone.
const QString kRoutine = ItemBeanActionIds::Routine;
const QString kRoutine2 = ItemBeanActionIds::Routine2;
const QString kCombo = ItemBeanActionIds::KeyLogicCombo;
const QString kPop = ItemBeanActionIds::PopKeyPop;

QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// "com.test.plug.<name>" for a short name; names that contain a dot are taken as they are.
QString actionOf(const QString& name)
{
    return name.contains(QLatin1Char('.')) ? name : kPlug + QLatin1Char('.') + name;
}

// An empty name gives an empty object, which is how a list stores an empty slot. Other records get
// a new id with each call, so two lists built from the same text never share an instance.
QJsonObject record(const QString& name)
{
    if (name.isEmpty())
        return {};
    return QJsonObject{{"Action", actionOf(name)}, {"ActionID", uuid()}, {"Name", name}};
}

// "a,b|c": pages of a paged list separated by "|", entries by ","; an empty name is an empty slot.
QJsonArray listOf(const QString& text, bool paged)
{
    auto page = [](const QString& p) {
        QJsonArray list;
        // Splitting an empty text would still give one empty name, and with it one empty slot.
        // Returning early keeps "" as a list of no entries, while seven commas give eight empty
        // slots.
        if (p.isEmpty())
            return list;
        for (const QString& name : p.split(QLatin1Char(',')))
            list.append(record(name));
        return list;
    };
    if (!paged)
        return page(text);
    QJsonArray pages;
    // Empty parts are kept, so "a,b|" gives a page of two entries and an empty second page.
    for (const QString& p : text.split(QLatin1Char('|')))
        pages.append(page(p));
    return pages;
}

// Turns a list back into the notation of listOf(), using the last part of each action id. The way
// back is not exact: a page without entries and a page with one empty slot both read as an empty
// text.
QString describe(const QJsonArray& list, bool paged)
{
    auto page = [](const QJsonArray& p) {
        QStringList names;
        for (const QJsonValue& v : p)
            names << v.toObject().value("Action").toString().section(QLatin1Char('.'), -1);
        return names.join(QLatin1Char(','));
    };
    if (!paged)
        return page(list);
    QStringList pages;
    for (const QJsonValue& v : list)
        pages << page(v.toArray());
    return pages.join(QLatin1Char('|'));
}

// Puts the last announced change into one short text for the tables. Earlier signals are ignored,
// so a test that cares about their number has to check the size of the spy itself.
QString describeChange(const QList<QList<QVariant>>& emitted)
{
    if (emitted.isEmpty())
        return QStringLiteral("none");
    const auto change = emitted.last().at(0).value<ItemBeanFlowStructureChange>();
    // A shift says that entries after the edit have new indexes, so single positions are not
    // expected with it. If some are present all the same, the text differs from "shift" and the
    // row fails.
    if (change.indicesShifted)
        return change.positions.isEmpty() ? QStringLiteral("shift") : QStringLiteral("shift+positions");
    QStringList positions;
    for (const ItemBeanFlowPosition& p : change.positions)
        positions << QStringLiteral("%1:%2").arg(p.page).arg(p.index);
    // Sorted as text, because the order in which the positions are announced does not matter to
    // the tests.
    positions.sort();
    return positions.join(QLatin1Char(';'));
}

using Positions = QList<int>;  // page and index of the first position, then of the second
}

// Edits through the registry: child lists of containers and whole-key edits, with the error
// texts callers see and what reaches the page file, the caches and the plug-ins.
class tst_ItemBeanEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sharedPieces();
    void flowChildSupport_data();
    void flowChildSupport();
    void flowEdits_data();
    void flowEdits();
    void pastedChildOwnsItsCopy();
    void placedStepsHoldTheirEditorsStart();
    void removedChildLeavesNothing();

    void keyEditRefusals_data();
    void keyEditRefusals();
    void clearKeysAndChildren();
    void pasteOntoKeysAndSlots();
    void pasteFolderOntoItsOwnKey();
    void pasteFolderWhosePageCannotBeCopied();
    void pasteKeyOntoItselfKeepsItsIcon();
    void convertToMultiAction();
    void convertMultiActionToFolder();
    void childPageRecord();
    void swapKeys();

private:
    QSharedPointer<ItemBeanProfile> key(int column, int row, const QString& action, const QString& page = {});
    QSharedPointer<ItemBeanProfile> container(const QString& action, const QString& actions, int column, int row);
    // Looks up what the page holds for the item's present page and key, as opposed to what the
    // item holds in memory. Without a record there the result is an empty object.
    QJsonObject stored(const QSharedPointer<ItemBeanProfile>& item) const
    {
        return m_fixture->keypadActions(item->m_pageUuid).value(item->getKey()).toObject();
    }
    // The page under test in the form the flow cache store takes.
    ItemBeanPageAddress address() const { return {PageFixture::Device, PageFixture::Profile, m_page}; }

    QTemporaryDir m_config;
    // The catalogue and the host below are handed out by address. As members they live as long as
    // the test object, and so through all the tests.
    FakeActionTree m_tree;
    RecordingPluginHost m_host;
    std::unique_ptr<PageFixture> m_fixture;
    QString m_page;
    ItemBeanProfileManager* m = nullptr;
};

void tst_ItemBeanEdits::initTestCase()
{
    QVERIFY(m_config.isValid());
    // HOME points into the temporary folder before the fixture is built and the manager is first
    // fetched here, so that paths derived from it do not lead to the user's own files.
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const char* name : {"a", "b", "c", "x", "y"})
        m_tree.actions.insert(actionOf(name), {});
    for (const QString& a : {ItemBeanActionIds::Folder, ItemBeanActionIds::PageBack, ItemBeanActionIds::PagePrev,
                             ItemBeanActionIds::PageNext, ItemBeanActionIds::SmallWindow, kRoutine, kRoutine2,
                             ItemBeanActionIds::Random, kCombo, ItemBeanActionIds::KeyLogicTrigger, kPop,
                             ItemBeanActionIds::PopKeyPreset, QStringLiteral("com.tavelo.tavelodeck.multiactions.delay"),
                             QStringLiteral("com.tavelo.tavelodeck.system.multimedia")})
        m_tree.actions.insert(a, {});
    // Two exceptions in the catalogue feed the refusal rows: "y" may not go into multi-actions,
    // and the random action may not go into pop keys. Other rows rely on both being allowed
    // elsewhere or on their neighbours being allowed, so a change here shows in several tables.
    m_tree.actions[actionOf("y")].inMultiActions = false;
    m_tree.actions[ItemBeanActionIds::Random].inPopKeys = false;
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
}

void tst_ItemBeanEdits::init()
{
    // QtTest calls init() before each test function and, for the tables, before each row, so no
    // row sees the keys of the one before. The page is made the current one because the plug-in
    // host is told of active instances only for the page on show.
    m_page = uuid();
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    // Actions of this plug-in count as external, so the host hears about them. The log starts
    // empty for each test; tests that need an exact log clear it once more after placing their
    // keys.
    m_host.external = {kPlug};
    m_host.told.clear();
}

void tst_ItemBeanEdits::cleanup()
{
    // Every edit leaves the page table, the instance ids and the caches in agreement.
    QList<QString> problems;
    // The check has to come before removeProfile(), which takes away what is to be checked. The
    // verdict is evaluated last because a failing QVERIFY2 returns at once, and the profile would
    // then stay behind for the next test.
    const bool consistent = m->validateIndexes(&problems);
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
    QVERIFY2(consistent, qPrintable(problems.join("\n")));
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanEdits::key(int column, int row, const QString& action,
                                                       const QString& page)
{
    // An empty action gives a key without action and without id, and an empty page means the page
    // under test. The item is registered and persisted, so that later edits start with memory and
    // page file in agreement.
    auto item = m_fixture->placeItem(page.isEmpty() ? m_page : page, column, row, action.isEmpty() ? QString() : actionOf(action),
                                     action.isEmpty() ? QString() : uuid());
    m->addProfile(item);
    m->persistActionProfiles({item});
    return item;
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanEdits::container(const QString& action, const QString& actions,
                                                             int column, int row)
{
    auto c = m_fixture->placeItem(m_page, column, row, action, uuid());
    // The list goes in before the item is registered and persisted, so the live children and the
    // stored record both start from it. Only kRoutine2 gets the paged form.
    c->m_actionParam.insert("Actions", listOf(actions, action == kRoutine2));
    m->addProfile(c);
    m->persistActionProfiles({c});
    return c;
}

void tst_ItemBeanEdits::sharedPieces()
{
    // takeParent of nothing changes nothing; taking the last cache of a page drops the page.
    ItemBeanProfileManager::FlowCacheStore store;
    const ItemBeanPageAddress here{"S", "P", "1"};
    // Nothing is stored yet, so taking a parent gives an empty cache and must not leave an entry
    // for the page behind.
    QVERIFY(store.takeParent(here, "k").pages.isEmpty());
    QVERIFY(store.caches().isEmpty());
    ItemBeanProfileManager::FlowCacheStore::ParentCache cache;
    cache.pages[-1] = {QSharedPointer<ItemBeanProfile>(new FlowItemBeanProfile())};
    cache.revision = 3;
    store.setParent(here, "k", std::move(cache));
    // setParent() takes the cache over by move, so the caller's object has no pages left.
    QVERIFY(cache.pages.isEmpty());
    ItemBeanProfileManager::FlowCacheStore::ParentCache other;
    other.revision = 7;
    // A second cache for the same parent replaces the first: the revision is 7 afterwards, not 3.
    // Taking it hands the cache back and removes the last entry, so the store ends up empty.
    store.setParent(here, "k", std::move(other));
    QCOMPARE(store.findCache(here, "k")->revision, 7);
    QCOMPARE(store.takeParent(here, "k").revision, 7);
    QVERIFY(store.caches().isEmpty());

    // An id taken over by another profile stays with it when the first one leaves.
    BasicItemBeanProfileRegistry<ItemBeanProfile> registry;
    QSharedPointer<ItemBeanProfile> first(new ItemBeanProfile()), second(new ItemBeanProfile());
    registry.registerProfile("id", first);
    // The first profile gives up the id by ending, without being unregistered, and the second
    // takes it over. Neither null nor the third profile, which never held an id, may then remove
    // anything, so the lookup still finds the second.
    first.reset();
    registry.registerProfile("id", second);
    QVERIFY(!registry.unregisterProfile(nullptr));
    QSharedPointer<ItemBeanProfile> third(new ItemBeanProfile());
    QVERIFY(!registry.unregisterProfile(third.data()));
    QCOMPARE(registry.find("id"), second);

    // A plug-in hears of a new instance; it is made active only on the page its deck shows.
    auto shown = key(0, 0, "a");
    auto elsewhere = key(1, 0, "a", uuid());
    auto builtIn = m_fixture->placeItem(m_page, 2, 0, "com.tavelo.builtin.thing", uuid());
    // Placing the keys may already have told the host something; the expected log covers the three
    // calls below alone. The key on the current page is added and made active, the one on the
    // other page is only added, and the built-in action is not mentioned.
    m_host.told.clear();
    m->noticePluginManagerAddAction(shown);
    m->noticePluginManagerAddAction(elsewhere);
    m->noticePluginManagerAddAction(builtIn);
    QCOMPARE(m_host.told, (QStringList{"add:0_0", "active:0_0", "add:1_0"}));
    QVERIFY(m->isCurrentPage(shown));
    QVERIFY(!m->isCurrentPage(elsewhere));
    QVERIFY(!m->isCurrentPage(QSharedPointer<ItemBeanProfile>()));
}

void tst_ItemBeanEdits::flowChildSupport_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("child");
    QTest::addColumn<bool>("supported");
    QTest::newRow("plain action in a multi-action") << kRoutine << actionOf("a") << true;
    QTest::newRow("action the catalogue keeps out of multi-actions") << kRoutine << actionOf("y") << false;
    QTest::newRow("folder in a multi-action") << kRoutine << ItemBeanActionIds::Folder << false;
    QTest::newRow("back in a pop key") << kPop << ItemBeanActionIds::PageBack << false;
    QTest::newRow("key logic in a pop key") << kPop << kCombo << false;
    QTest::newRow("key logic in a multi-action") << kRoutine2 << kCombo << false;
    QTest::newRow("multi-action in a multi-action") << kRoutine << kRoutine << false;
    // Nesting is allowed in one direction here: a pop key takes a multi-action, but a multi-action
    // takes no other one. The next row shows that the catalogue can still rule out a single kind,
    // the random action.
    QTest::newRow("multi-action in a pop key") << kPop << kRoutine << true;
    QTest::newRow("multi-action the catalogue keeps out of pop keys") << kPop << ItemBeanActionIds::Random << false;
    // "y" is kept out of multi-actions only, so key logic takes it.
    QTest::newRow("plain action in key logic") << kCombo << actionOf("y") << true;
    QTest::newRow("plain action in a plain key") << actionOf("a") << actionOf("b") << false;
    QTest::newRow("no action") << kRoutine << QString() << false;
}

void tst_ItemBeanEdits::flowChildSupport()
{
    QFETCH(QString, parent);
    QFETCH(QString, child);
    QFETCH(bool, supported);
    QCOMPARE(isFlowChildActionSupported(parent, child), supported);
}

void tst_ItemBeanEdits::flowEdits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("op");
    // Holds page and index of the position, followed by page and index of the second position for
    // move and swap. Rows with one position leave the second at 0:0, since value() gives 0 for a
    // missing entry.
    QTest::addColumn<Positions>("at");
    QTest::addColumn<QString>("action");  // short name; "Encoder:x" for a knob action
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after");   // the stored list; unchanged on refusal
    QTest::addColumn<QString>("change");  // what sigFlowStructureChanged carries

    const QString ok;
    // An insert index past the end is brought back to the end, so 9 in a list of two appends. A
    // negative index is refused, as the row after the next shows.
    QTest::newRow("insert past the end appends") << kRoutine << "a,b" << "insert" << Positions{0, 9} << "x" << ok << "a,b,x" << "shift";
    QTest::newRow("insert at the front") << kRoutine << "a,b" << "insert" << Positions{0, 0} << "x" << ok << "x,a,b" << "shift";
    QTest::newRow("insert at a negative index") << kRoutine << "a" << "insert" << Positions{0, -1} << "x" << "invalid flow list insert" << "a" << "none";
    QTest::newRow("insert a knob action") << kRoutine << "a" << "insert" << Positions{0, 0} << "Encoder:x" << "invalid flow list insert" << "a" << "none";
    QTest::newRow("insert a folder") << kRoutine << "a" << "insert" << Positions{0, 0} << ItemBeanActionIds::Folder << "action is not supported in this flow container" << "a" << "none";
    // Lists with slots refuse an insert because it would push the following actions to other
    // slots, where they would mean something else.
    QTest::newRow("insert into key logic") << kCombo << "a" << "insert" << Positions{0, 0} << "x" << "invalid flow list insert" << "a" << "none";
    QTest::newRow("insert into a pop key") << kPop << "a,,,,,,," << "insert" << Positions{0, 0} << "x" << "invalid flow list insert" << "a,,,,,,," << "none";
    QTest::newRow("insert on page 2 of a paged list") << kRoutine2 << "a|b" << "insert" << Positions{2, 0} << "x" << "invalid flow list insert" << "a|b" << "none";
    QTest::newRow("insert on page -1 of a paged list") << kRoutine2 << "a|b" << "insert" << Positions{-1, 0} << "x" << "invalid flow list insert" << "a|b" << "none";
    QTest::newRow("insert on page 1 of a paged list") << kRoutine2 << "a|b" << "insert" << Positions{1, 0} << "x" << ok << "a|x,b" << "shift";
    // A plain list has no pages, so the page number is ignored and index 1 alone decides: "x"
    // lands after "a". Paged lists do check it, as the rows above show for -1 and 2.
    QTest::newRow("page 5 means nothing on a plain list") << kRoutine << "a" << "insert" << Positions{5, 1} << "x" << ok << "a,x" << "shift";
    QTest::newRow("paste into a list") << kRoutine << "a,b" << "paste" << Positions{0, 1} << "x" << ok << "a,x,b" << "shift";
    QTest::newRow("paste a knob action") << kRoutine << "a" << "paste" << Positions{0, 0} << "Encoder:x" << "invalid flow list paste" << "a" << "none";
    QTest::newRow("replace in place") << kRoutine << "a,b,c" << "replace" << Positions{0, 1} << "x" << ok << "a,x,c" << "0:1";
    // Index 2 is where an insert would append to this list, but there is no entry to replace, so
    // here the same position is out of range.
    QTest::newRow("replace at the list size") << kRoutine << "a,b" << "replace" << Positions{0, 2} << "x" << "flow position out of range" << "a,b" << "none";
    QTest::newRow("replace with an action kept out") << kRoutine << "a,b" << "replace" << Positions{0, 0} << "y" << "action is not supported in this flow container" << "a,b" << "none";
    QTest::newRow("replace in key logic") << kCombo << "a" << "replace" << Positions{0, 0} << "x" << "invalid flow list replacement" << "a" << "none";
    QTest::newRow("remove") << kRoutine << "a,b,c" << "remove" << Positions{0, 1} << "" << ok << "a,c" << "shift";
    QTest::newRow("remove at the list size") << kRoutine << "a,b" << "remove" << Positions{0, 2} << "" << "flow position out of range" << "a,b" << "none";
    QTest::newRow("remove from a pop key") << kPop << "a,,,,,,," << "remove" << Positions{0, 0} << "" << "invalid flow list removal" << "a,,,,,,," << "none";
    // The action is taken out first, which leaves "b,c", and the target index 9 then means the end
    // of that list. Since entries change their index, the change is announced as a shift.
    QTest::newRow("move past the end") << kRoutine << "a,b,c" << "move" << Positions{0, 0, 0, 9} << "" << ok << "b,c,a" << "shift";
    // There is one page at first. The page directly after the last one may be named as the target
    // and is created by the move, whereas page 2 in a list of two pages is refused further down.
    QTest::newRow("move to page 1 creates it") << kRoutine2 << "a,b" << "move" << Positions{0, 0, 1, 0} << "" << ok << "b|a" << "shift";
    // Moving the only action off page 1 leaves that page in place, empty: the text ends with "|".
    QTest::newRow("move between pages") << kRoutine2 << "a,b|c" << "move" << Positions{1, 0, 0, 1} << "" << ok << "a,c,b|" << "shift";
    QTest::newRow("move across pages of a plain list") << kRoutine << "a,b" << "move" << Positions{0, 0, 1, 0} << "" << "cross-page move requires a paged flow" << "a,b" << "none";
    QTest::newRow("move from past the end") << kRoutine << "a,b" << "move" << Positions{0, 2, 0, 0} << "" << "flow position out of range" << "a,b" << "none";
    QTest::newRow("move to page 2") << kRoutine2 << "a|b" << "move" << Positions{0, 0, 2, 0} << "" << "invalid flow list move" << "a|b" << "none";
    QTest::newRow("move in key logic") << kCombo << "a,b" << "move" << Positions{0, 0, 0, 1} << "" << "invalid flow list move" << "a,b" << "none";
    QTest::newRow("swap in a list") << kRoutine << "a,b,c" << "swap" << Positions{0, 0, 0, 2} << "" << ok << "c,b,a" << "0:0;0:2";
    // Counts as success, but nothing changes and so nothing is announced.
    QTest::newRow("swap with itself") << kRoutine << "a,b" << "swap" << Positions{0, 1, 0, 1} << "" << ok << "a,b" << "none";
    QTest::newRow("swap between pages") << kRoutine2 << "a,b|c" << "swap" << Positions{0, 1, 1, 0} << "" << ok << "a,c|b" << "0:1;1:0";
    QTest::newRow("swap across pages of a plain list") << kRoutine << "a,b" << "swap" << Positions{0, 0, 1, 1} << "" << "cross-page swap requires a paged flow" << "a,b" << "none";
    QTest::newRow("swap past the end") << kRoutine << "a,b" << "swap" << Positions{0, 0, 0, 2} << "" << "flow position out of range" << "a,b" << "none";
    QTest::newRow("swap on page 2") << kRoutine2 << "a|b" << "swap" << Positions{0, 0, 2, 0} << "" << "invalid flow swap" << "a|b" << "none";
    // Slots belong to no page, so their changes are announced with page -1. Swapping a filled slot
    // with an empty one moves the action from 0 to 5 and leaves the list at eight entries.
    QTest::newRow("swap pop-key slots") << kPop << "a,b,,,,,," << "swap" << Positions{0, 0, 0, 5} << "" << ok << ",b,,,,a,," << "-1:0;-1:5";
    // The list holds one entry and the second position is slot 2, so it is filled up with empty
    // slots to a length of three before the exchange: "a" becomes ",,a".
    QTest::newRow("swap key-logic slots past the end") << kCombo << "a" << "swap" << Positions{0, 0, 0, 2} << "" << ok << ",,a" << "-1:0;-1:2";
    QTest::newRow("set slot 4 of an empty key logic") << kCombo << "" << "set" << Positions{0, 4} << "x" << ok << ",,,,x" << "-1:4";
    // The page in the position is ignored for slots: 7 is given, and the change still names page
    // -1.
    QTest::newRow("set over a slot") << kCombo << "a,b" << "set" << Positions{7, 0} << "x" << ok << "x,b" << "-1:0";
    QTest::newRow("set a knob action") << kCombo << "a" << "set" << Positions{0, 0} << "Encoder:x" << "invalid key logic slot assignment" << "a" << "none";
    QTest::newRow("set a folder") << kCombo << "a" << "set" << Positions{0, 0} << ItemBeanActionIds::Folder << "action is not supported in this flow container" << "a" << "none";
    QTest::newRow("set in a multi-action") << kRoutine << "a" << "set" << Positions{0, 0} << "x" << "invalid key logic slot assignment" << "a" << "none";
    QTest::newRow("set in a pop key") << kPop << "a,,,,,,," << "set" << Positions{0, 0} << "x" << "invalid key logic slot assignment" << "a,,,,,,," << "none";
    QTest::newRow("set at a negative slot") << kCombo << "a" << "set" << Positions{0, -1} << "x" << "invalid key logic slot assignment" << "a" << "none";
    QTest::newRow("paste into a slot") << kCombo << "a,b" << "pasteSlot" << Positions{0, 1} << "x" << ok << "a,x" << "-1:1";
    QTest::newRow("paste into a multi-action slot") << kRoutine << "a" << "pasteSlot" << Positions{0, 0} << "x" << "invalid key logic slot paste" << "a" << "none";
    // Clearing empties the slot and keeps it, so "b" stays at index 1. Removing the first entry of
    // a plain list would move it to 0.
    QTest::newRow("clear a key-logic slot") << kCombo << "a,b" << "clear" << Positions{0, 0} << "" << ok << ",b" << "-1:0";
    QTest::newRow("clear a pop-key slot") << kPop << "a,b,,,,,," << "clear" << Positions{0, 1} << "" << ok << "a,,,,,,," << "-1:1";
    QTest::newRow("clear pop-key slot 9") << kPop << "a,,,,,,," << "clear" << Positions{0, 9} << "" << ok << "a,,,,,,," << "-1:9";
    QTest::newRow("clear in a multi-action") << kRoutine << "a" << "clear" << Positions{0, 0} << "" << "invalid key logic slot clear" << "a" << "none";
}

void tst_ItemBeanEdits::flowEdits()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QString, op);
    QFETCH(Positions, at);
    QFETCH(QString, action);
    QFETCH(QString, error);
    QFETCH(QString, after);
    QFETCH(QString, change);

    const bool paged = kind == kRoutine2;
    auto parent = container(kind, before, 1, 1);
    // Read before the edit, so that a refused edit can be compared with what the page held at that
    // time.
    const QString storedBefore = describe(stored(parent).value("ActionParam").toObject().value("Actions").toArray(), paged);
    ItemBeanProfileManager::ActionTemplate t;
    // "Encoder:x" stands for the action "x" with the controller type of a knob. The part after the
    // last colon is the name; an action without a colon is taken whole and leaves the type empty.
    t.beanType = action.startsWith("Encoder:") ? QStringLiteral("Encoder") : QString();
    t.actionId = action.isEmpty() ? QString() : actionOf(action.section(':', -1));
    // Stands for the clipboard in the two paste operations. It is placed at 4_4 but not
    // registered, so the manager does not count it as a key of the page.
    auto source = m_fixture->placeItem(m_page, 4, 4, t.actionId, uuid());
    source->m_beanType = t.beanType;

    // Starts after the container is set up, so signals from the setup do not show up in the
    // compared change.
    QSignalSpy changes(m, &ItemBeanProfileManager::sigFlowStructureChanged);
    const ItemBeanFlowPosition a{at.value(0), at.value(1)};
    const ItemBeanFlowPosition b{at.value(2), at.value(3)};
    ItemBeanProfileManager::MutationResult r;
    if (op == "insert")
        r = m->insertFlowListAction(parent, a, t);
    else if (op == "paste")
        r = m->pasteFlowListAction(parent, a, *source);
    else if (op == "replace")
        r = m->replaceFlowListAction(parent, a, t);
    else if (op == "remove")
        r = m->removeFlowListAction(parent, a);
    else if (op == "move")
        r = m->moveFlowListAction(parent, a, b);
    else if (op == "swap")
        r = m->swapFlowActions(parent, a, b);
    else if (op == "set")
        r = m->setKeyLogicSlotAction(parent, a, t);
    else if (op == "pasteSlot")
        r = m->pasteKeyLogicSlotAction(parent, a, *source);
    else if (op == "clear")
        r = m->clearKeyLogicSlotAction(parent, a);

    // The expected error also decides the rest: an empty text means the edit succeeds and memory
    // and page both hold the new list, any other text means both still hold the old one.
    QCOMPARE(r.error, error);
    QCOMPARE(r.success, error.isEmpty());
    QVERIFY(r.folderPageUuid.isEmpty());
    const QJsonArray inMemory = parent->m_actionParam.value("Actions").toArray();
    const QJsonArray onDisk = stored(parent).value("ActionParam").toObject().value("Actions").toArray();
    QCOMPARE(describe(inMemory, paged), after);
    QCOMPARE(describe(onDisk, paged), error.isEmpty() ? after : storedBefore);
    QCOMPARE(describeChange(changes), change);
    // Left out for refused edits and for edits that announce nothing.
    if (error.isEmpty() && change != "none") {
        // The cache holds one live child per stored record, each under its own instance id.
        for (const auto& child : m->getValidFlowItemBeanProfiles(parent))
            QCOMPARE(m->getItemBeanProfile(child->m_actionId), child);
    }
}

void tst_ItemBeanEdits::pastedChildOwnsItsCopy()
{
    auto parent = container(kRoutine, "a", 1, 2);
    const QString icon = PageFixture::writeImage(m_fixture->pageFolder(m_page) + "Images/src.png");
    auto source = m_fixture->placeItem(uuid(), 4, 4, actionOf("x"), "source-id",
                                       QJsonArray{QJsonObject{{"IconRel", "Images/src.png"}, {"Icon", icon}}});
    // The item now belongs to the parent's page, where its icon lies. The paste thus stays within
    // one page, and the child needs an image file under a new name.
    source->m_pageUuid = m_page;
    QVERIFY(m->pasteFlowListAction(parent, {0, 1}, *source).success);
    const QJsonObject pasted = parent->m_actionParam.value("Actions").toArray().at(1).toObject();
    QVERIFY(pasted.value("ActionID").toString() != "source-id");
    const QString rel = pasted.value("ViewParam").toArray().at(0).toObject().value("IconRel").toString();
    // If the child named the source's file, clearing either of the two could take the image away
    // from the other. Both files therefore have to exist after the paste.
    QVERIFY(!rel.isEmpty() && rel != "Images/src.png");
    QVERIFY(QFile::exists(m_fixture->pageFolder(m_page) + rel));
    QVERIFY(QFile::exists(icon));
    // The pasted action sits at index 1. Index 2 is just past the end and -1 is below the start;
    // both must answer false instead of reaching outside the list.
    QVERIFY(m->hasStoredFlowAction(parent, {0, 1}));
    QVERIFY(!m->hasStoredFlowAction(parent, {0, 2}));
    QVERIFY(!m->hasStoredFlowAction(parent, {0, -1}));
    // The record alone is not enough: a live child has to be registered under the new id, and the
    // plug-in has to have heard of it.
    const auto live = m->getItemBeanProfile(pasted.value("ActionID").toString());
    QVERIFY(live && live->isFlowItemBean());
    QVERIFY(m_host.told.contains("add:" + live->getKey()));
}

// A step placed in a multi action holds, from its placement on, the starting value its editor
// shows, as an action placed on a key does: its editor's opening writes nothing.
void tst_ItemBeanEdits::placedStepsHoldTheirEditorsStart()
{
    auto parent = container(kRoutine, "a", 1, 1);
    ItemBeanProfileManager::ActionTemplate delay;
    delay.actionId = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");
    ItemBeanProfileManager::ActionTemplate media;
    media.actionId = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
    // A parameter the editor's start value does not cover. It has to remain beside the added
    // Hotkey, so starting values are merged into the template and do not replace it.
    media.actionParam = QJsonObject{{"Other", 1}};
    QVERIFY(m->insertFlowListAction(parent, {0, 1}, delay).success);
    QVERIFY(m->insertFlowListAction(parent, {0, 2}, media).success);
    const QJsonArray steps = stored(parent).value("ActionParam").toObject().value("Actions").toArray();
    // The delay came without parameters and is stored with Value 1000 from the start. The
    // container held "a" at index 0, so the two steps are at 1 and 2.
    QCOMPARE(steps.at(1).toObject().value("ActionParam").toObject(), (QJsonObject{{"Value", 1000}}));
    QCOMPARE(steps.at(2).toObject().value("ActionParam").toObject(), (QJsonObject{{"Other", 1}, {"Hotkey", "Play_Pause"}}));
}

void tst_ItemBeanEdits::removedChildLeavesNothing()
{
    auto parent = container(kRoutine, "a,b", 1, 3);
    const QString page = m_fixture->pageFolder(m_page);
    const QString icon = PageFixture::writeImage(page + "Images/own.png");
    QFile param(page + "Files/own.txt");
    QVERIFY(param.open(QIODevice::WriteOnly));
    param.close();
    // Qt's JSON types are values, so changes to the child's record reach the item only when the
    // record is put back into the list and the list back into the parameters. The last step is
    // easily forgotten, since the copies look right on their own.
    QJsonArray list = parent->m_actionParam.value("Actions").toArray();
    QJsonObject child = list.at(1).toObject();
    child.insert("ViewParam", QJsonArray{QJsonObject{{"IconRel", "Images/own.png"}, {"Icon", icon}}});
    child.insert("ActionParam", QJsonObject{{"path", param.fileName()}});
    list.replace(1, child);
    parent->m_actionParam.insert("Actions", list);
    // The list was changed behind the manager's back. Marking the cache dirty and registering the
    // children again makes the live child match the record with its icon and file, which the
    // removal below depends on.
    m->markFlowCacheDirty(parent.data());
    m->registerFlowItemBeanProfiles(parent);
    const auto live = m->getItemBeanProfile(child.value("ActionID").toString());
    QVERIFY(live);
    // Kept before the removal, because the message to the plug-in names the child by the key it
    // had.
    const QString childKey = live->getKey();
    m_host.told.clear();

    QVERIFY(m->removeFlowListAction(parent, {0, 1}).success);
    // Both the image in Images/ and the file that only a parameter names in Files/ belonged to
    // this child, so both have to go with it. Its id must no longer lead to an item.
    QVERIFY(!QFile::exists(icon));
    QVERIFY(!QFile::exists(param.fileName()));
    QVERIFY(!m->getItemBeanProfile(child.value("ActionID").toString()));
    QVERIFY(m_host.told.contains("clear:" + childKey));
}

void tst_ItemBeanEdits::keyEditRefusals_data()
{
    QTest::addColumn<QString>("op");
    // Either an action or one of the special words that make() in keyEditRefusals() turns into an
    // item: null, orphan, stale, child, pop-slot, knob and other-profile. An empty text means a
    // key without action.
    QTest::addColumn<QString>("target");  // what the target is
    QTest::addColumn<QString>("other");   // the clipboard action or the second item
    QTest::addColumn<QString>("error");

    QTest::newRow("clear nothing") << "clear" << "null" << "" << "invalid target";
    QTest::newRow("clear a back key") << "clear" << ItemBeanActionIds::PageBack << "" << "fixed page action cannot be cleared";
    QTest::newRow("clear an orphan child") << "clear" << "orphan" << "" << "flow action has no parent";
    QTest::newRow("clear a stale child") << "clear" << "stale" << "" << "stale flow action target";
    QTest::newRow("paste onto nothing") << "paste" << "null" << "a" << "invalid target or clipboard action";
    QTest::newRow("paste an empty clipboard") << "paste" << "a" << "" << "invalid target or clipboard action";
    QTest::newRow("paste onto a back key") << "paste" << ItemBeanActionIds::PageBack << "a" << "fixed page action cannot be pasted";
    QTest::newRow("paste a key onto a knob") << "paste" << "knob" << "a" << "incompatible controller type";
    QTest::newRow("paste onto a stale child") << "paste" << "stale" << "a" << "stale flow action target";
    QTest::newRow("paste key logic into a pop key") << "paste" << "pop-slot" << kCombo << "action is not supported in this flow container";
    QTest::newRow("paste a folder into a pop key") << "paste" << "pop-slot" << ItemBeanActionIds::Folder << "action is not supported in this flow container";
    QTest::newRow("paste a multi-action kept out of pop keys") << "paste" << "pop-slot" << ItemBeanActionIds::Random << "action is not supported in this flow container";
    QTest::newRow("multi-action from nothing") << "toMulti" << "null" << "" << "invalid action for flow conversion";
    QTest::newRow("multi-action from an empty key") << "toMulti" << "" << "" << "invalid action for flow conversion";
    QTest::newRow("multi-action from a child") << "toMulti" << "child" << "" << "invalid action for flow conversion";
    QTest::newRow("multi-action from a folder") << "toMulti" << ItemBeanActionIds::Folder << "" << "action cannot be converted to a flow container";
    QTest::newRow("multi-action from a back key") << "toMulti" << ItemBeanActionIds::PageBack << "" << "action cannot be converted to a flow container";
    QTest::newRow("multi-action from a multi-action") << "toMulti" << kRoutine << "" << "action cannot be converted to a flow container";
    QTest::newRow("multi-action from a pop key") << "toMulti" << kPop << "" << "action cannot be converted to a flow container";
    QTest::newRow("multi-action from an action kept out") << "toMulti" << "y" << "" << "action is not supported in this flow container";
    QTest::newRow("folder from nothing") << "toFolder" << "null" << "" << "invalid action for folder conversion";
    QTest::newRow("folder from a child") << "toFolder" << "child" << "" << "invalid action for folder conversion";
    QTest::newRow("folder from a folder") << "toFolder" << ItemBeanActionIds::Folder << "" << "fixed page action cannot be converted to a folder";
    QTest::newRow("folder from a back key") << "toFolder" << ItemBeanActionIds::PageBack << "" << "fixed page action cannot be converted to a folder";
    QTest::newRow("swap with nothing") << "swap" << "a" << "null" << "invalid swap targets";
    // "self" passes the same object twice, while "same-place" further down passes a second object
    // with the same page and key. The two are refused with different texts.
    QTest::newRow("swap with itself") << "swap" << "a" << "self" << "invalid swap targets";
    QTest::newRow("swap with a back key") << "swap" << "a" << ItemBeanActionIds::PageBack << "fixed page action cannot be swapped";
    QTest::newRow("swap a key with a knob") << "swap" << "a" << "knob" << "incompatible controller types";
    QTest::newRow("swap across profiles") << "swap" << "a" << "other-profile" << "actions can only swap within one profile";
    QTest::newRow("swap with the same place") << "swap" << "a" << "same-place" << "swap targets share the same address";
    QTest::newRow("swap a key with a child") << "swap" << "a" << "child" << "flow actions can only swap within the same parent";
    QTest::newRow("swap children of two containers") << "swap" << "child" << "child" << "flow actions can only swap within the same parent";
}

void tst_ItemBeanEdits::keyEditRefusals()
{
    QFETCH(QString, op);
    QFETCH(QString, target);
    QFETCH(QString, other);
    QFETCH(QString, error);

    int column = 0;
    QSharedPointer<ItemBeanProfile> staleContainer;
    auto make = [&](const QString& what) -> QSharedPointer<ItemBeanProfile> {
        // Counted up before anything is placed, so the target and the second item of a swap never
        // land on the same key by accident.
        ++column;
        if (what == "null")
            return {};
        if (what == "orphan") {
            // A child that was never attached to a container, so there is no list an edit could be
            // written to.
            QSharedPointer<ItemBeanProfile> orphan(new FlowItemBeanProfile());
            orphan->m_actionUuid = actionOf("a");
            return orphan;
        }
        if (what == "stale" || what == "child") {
            auto c = container(kRoutine, "a,b", column, 0);
            auto child = m->getValidFlowItemBeanProfiles(c).at(0);
            // The test keeps its pointer to the child while the container's cache is thrown away.
            // The child still looks complete but is no longer the live one, and an edit through it
            // could write to a list that has moved on. The container is remembered so that its
            // children can be built again at the end.
            if (what == "stale") {
                m->clearFlowRuntimeCache(c);
                staleContainer = c;
            }
            return child;
        }
        if (what == "pop-slot") {
            auto c = container(kPop, "a,,,,,,,", column, 0);
            // Asks for all eight slots, empty ones included, and takes the empty slot 1 next to
            // the action in slot 0.
            return m->getFlowItemBeanProfiles(c, 8).at(1);
        }
        if (what == "knob") {
            auto k = key(column, 0, "a");
            // Changed after the key has been registered, so that the controller type is the one
            // thing that sets it apart from an ordinary key.
            k->m_beanType = "Encoder";
            return k;
        }
        if (what == "other-profile") {
            auto k = key(column, 0, "b");
            k->m_profile = "Other";
            return k;
        }
        return key(column, 0, what);
    };
    const QSharedPointer<ItemBeanProfile> t = make(target);
    QSharedPointer<ItemBeanProfile> o;
    if (other == "self") {
        o = t;
    } else if (other == "same-place") {
        // Not registered: two registered items at one address would already break the page table
        // that cleanup() checks.
        o = m_fixture->placeItem(m_page, t->m_column, t->m_row, actionOf("b"), uuid());
    } else if (op == "swap") {
        // Only a swap needs a second item. For a paste the column names the action on the
        // clipboard, and no key is placed for it.
        o = make(other);
    }
    const QJsonObject before = t ? t->toActionJson() : QJsonObject();
    // A folder conversion or a pasted folder makes a new page. The list of page folders has to be
    // the same afterwards, so that a refused edit leaves no page behind that nothing refers to.
    const QStringList pagesBefore = QDir(m_fixture->profileDir + "Profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);

    ItemBeanProfile clip;
    clip.m_actionUuid = other.isEmpty() ? QString() : actionOf(other);
    // A clipboard of the type "Keypad" is what makes the paste onto a knob fail. For the other
    // paste rows it fits the target, so that they reach the refusal they are meant for.
    clip.m_beanType = "Keypad";
    ItemBeanProfileManager::MutationResult r;
    if (op == "clear")
        r = m->clearAction(t);
    else if (op == "paste")
        r = m->pasteAction(t, clip);
    else if (op == "toMulti")
        r = m->convertActionToMultiAction(t);
    else if (op == "toFolder")
        r = m->convertActionToFolder(t, false);
    else if (op == "swap")
        r = m->swapActions(t, o);
    QVERIFY(!r.success);
    QCOMPARE(r.error, error);
    QVERIFY(r.folderPageUuid.isEmpty());
    if (t)
        QCOMPARE(t->toActionJson(), before);
    QCOMPARE(deck.size(), 0);
    QCOMPARE(QDir(m_fixture->profileDir + "Profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot), pagesBefore);
    // The cache was dropped on purpose for the stale rows. The children are built again here
    // because cleanup() demands that records and caches agree.
    if (staleContainer)
        m->registerFlowItemBeanProfiles(staleContainer);
}

void tst_ItemBeanEdits::clearKeysAndChildren()
{
    // The page arrow and the status key of a folder page clear like any action.
    auto arrow = key(0, 3, ItemBeanActionIds::PagePrev);
    auto status = key(3, 2, ItemBeanActionIds::SmallWindow);
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    QVERIFY(m->clearAction(arrow).success);
    QVERIFY(m->clearAction(status).success);
    QVERIFY(arrow->m_actionUuid.isEmpty() && arrow->m_actionId.isEmpty());
    QVERIFY(stored(arrow).value("Action").toString().isEmpty());
    // One request per cleared key, since the deck has to redraw both.
    QCOMPARE(deck.size(), 2);

    // A cleared child leaves an empty slot; only that slot is announced; the deck is not asked.
    auto parent = container(kRoutine, "a,b,c", 1, 1);
    auto child = m->getValidFlowItemBeanProfiles(parent).at(1);
    // Clearing wipes the id from the child, so it is kept for the lookup afterwards.
    const QString formerId = child->m_actionId;
    deck.clear();
    QSignalSpy changes(m, &ItemBeanProfileManager::sigFlowStructureChanged);
    QSignalSpy cleared(child.data(), &ItemBeanProfile::sigProfileClear);
    m_host.told.clear();
    QVERIFY(m->clearAction(child).success);
    const QJsonArray list = stored(parent).value("ActionParam").toObject().value("Actions").toArray();
    // clearAction() on a child empties its place even in a multi-action, so "c" stays at index 2.
    // removeFlowListAction() would close the gap and give "a,c". As no index shifts, a single
    // position is announced.
    QCOMPARE(describe(list, false), QString("a,,c"));
    QCOMPARE(describeChange(changes), QString("-1:1"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(deck.size(), 0);
    QVERIFY(!m->getItemBeanProfile(formerId));
    QVERIFY(m_host.told.contains("clear:" + child->getKey()));
}

void tst_ItemBeanEdits::pasteOntoKeysAndSlots()
{
    // A key action pasted onto an item without controller type is taken.
    auto bare = key(0, 0, "a");
    // The refusal table shows that differing controller types stop a paste; an empty type is not
    // treated as differing.
    bare->m_beanType.clear();
    auto source = key(1, 0, "x");
    auto r = m->pasteAction(bare, *source);
    QVERIFY(r.success);
    QVERIFY(r.folderPageUuid.isEmpty());
    QCOMPARE(bare->m_actionUuid, actionOf("x"));
    // Two live items must not share an id, so the pasted key gets its own and the registry has to
    // find the target under it.
    QVERIFY(bare->m_actionId != source->m_actionId);
    QCOMPARE(m->getItemBeanProfile(bare->m_actionId), bare);

    // A multi-action goes into a pop-key slot when the catalogue allows it there.
    auto pop = container(kPop, ",,,,,,,", 2, 0);
    // Slot 3 is empty and still has an item of its own, which is what allows it to be the target
    // of a paste.
    auto slot = m->getFlowItemBeanProfiles(pop, 8).at(3);
    auto multi = container(kRoutine, "a,b", 3, 0);
    m_host.told.clear();
    r = m->pasteAction(slot, *multi);
    QVERIFY2(r.success, qPrintable(r.error));
    const QJsonArray slotList = stored(pop).value("ActionParam").toObject().value("Actions").toArray();
    QCOMPARE(slotList.size(), 8);
    QCOMPARE(slotList.at(3).toObject().value("Action").toString(), kRoutine);
    QCOMPARE(describe(slotList.at(3).toObject().value("ActionParam").toObject().value("Actions").toArray(), false),
             QString("a,b"));
    // The nested multi-action's children are built and announced with it.
    const QString nestedFirst =
        slotList.at(3).toObject().value("ActionParam").toObject().value("Actions").toArray().at(0).toObject()
            .value("ActionID").toString();
    // The copy goes down to the nested children: they need new ids as well, because the children
    // of the copied multi-action stay registered under the old ones.
    QVERIFY(nestedFirst != multi->m_actionParam.value("Actions").toArray().at(0).toObject().value("ActionID").toString());
    QVERIFY(m->getItemBeanProfile(nestedFirst));
}

void tst_ItemBeanEdits::pasteFolderOntoItsOwnKey()
{
    // A folder whose page holds an action with an icon.
    const QString childPage = uuid();
    const QString childFolder = m_fixture->pageFolder(childPage);
    m_fixture->createPage(childPage, QJsonObject{{"0_1", record("a")}});
    PageFixture::writeImage(childFolder + "Images/inside.png");
    auto folder = m_fixture->placeItem(m_page, 2, 2, ItemBeanActionIds::Folder, uuid());
    folder->m_actionParam.insert("ProfileUUID", childPage);
    m->addProfile(folder);
    m->persistActionProfiles({folder});

    // The user copies the key and pastes it onto the same key.
    m->setProfileClip(*folder);
    // The clipboard still names the page that the target is about to give up. Releasing it before
    // it has been copied would leave the folder without content, so the copy has to come first.
    const auto r = m->pasteAction(folder, m->getProfileClip());
    QVERIFY2(r.success, qPrintable(r.error));
    QVERIFY(!r.folderPageUuid.isEmpty());
    QCOMPARE(folder->m_actionParam.value("ProfileUUID").toString(), r.folderPageUuid);
    QCOMPARE(stored(folder).value("ActionParam").toObject().value("ProfileUUID").toString(), r.folderPageUuid);
    // The folder still has its page, with its actions and files; the old one was released.
    const QString copied = m_fixture->pageFolder(r.folderPageUuid);
    QVERIFY(QFile::exists(copied + "manifest.json"));
    QVERIFY(QFile::exists(copied + "Images/inside.png"));
    QCOMPARE(m_fixture->keypadActions(r.folderPageUuid).value("0_1").toObject().value("Action").toString(),
             actionOf("a"));
    // Whether the folder ends up on a new page or keeps the old one is left open. Only if the page
    // is a new one must the old folder be gone from the disk.
    if (r.folderPageUuid != childPage)
        QVERIFY(!QFileInfo::exists(childFolder));

    // The clipboard now holds the key as it is, not the page that was released: pasted onto
    // another key, it brings the page along.
    QCOMPARE(m->getProfileClip().m_actionParam.value("ProfileUUID").toString(), r.folderPageUuid);
    auto other = key(3, 1, "a");
    const auto again = m->pasteAction(other, m->getProfileClip());
    QVERIFY2(again.success, qPrintable(again.error));
    // A second paste copies the page once more, so the two folder keys do not share one.
    QVERIFY(again.folderPageUuid != r.folderPageUuid);
    QVERIFY(QFile::exists(m_fixture->pageFolder(again.folderPageUuid) + "Images/inside.png"));
    QCOMPARE(m_fixture->keypadActions(again.folderPageUuid).value("0_1").toObject().value("Action").toString(),
             actionOf("a"));
}

void tst_ItemBeanEdits::pasteFolderWhosePageCannotBeCopied()
{
    // The folder's page leads to a page too large for the space left on disk.
    const QString childPage = uuid();
    const QString deepPage = uuid();
    // The folder sits on the child page and leads on to the deep page, so copying the outer folder
    // means copying two pages, and the trouble waits in the second one.
    const QJsonObject deepFolder{{"Action", ItemBeanActionIds::Folder}, {"ActionID", uuid()},
                                 {"ActionParam", QJsonObject{{"ProfileUUID", deepPage}}}};
    m_fixture->createPage(childPage, QJsonObject{{"0_1", deepFolder}});
    QJsonObject large = record("a");
    // The name alone has 262144 characters, four times the limit of 65536 bytes set below, so the
    // page's manifest cannot be written. The child page itself is small and fits.
    large.insert("Name", QString(256 * 1024, QLatin1Char('x')));
    m_fixture->createPage(deepPage, QJsonObject{{"0_1", large}});
    auto folder = m_fixture->placeItem(m_page, 2, 2, ItemBeanActionIds::Folder, uuid());
    folder->m_actionParam.insert("ProfileUUID", childPage);
    m->addProfile(folder);
    m->persistActionProfiles({folder});
    auto target = key(3, 1, "b");
    const QJsonObject before = target->toActionJson();
    const QString pages = m_fixture->profileDir + "Profiles";
    const QStringList pagesBefore = QDir(pages).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    ItemBeanProfileManager::MutationResult r;
    {
        FileSizeLimit full(64 * 1024);
        // Without a working limit the paste would succeed, and the failure below would point at
        // the wrong place. The block ends the limit again before the results are read.
        QVERIFY(full.isActive());
        r = m->pasteAction(target, *folder);
    }
    QVERIFY(!r.success);
    QCOMPARE(r.error, QString("folder page could not be copied"));
    QVERIFY(r.folderPageUuid.isEmpty());
    QCOMPARE(target->toActionJson(), before);
    QCOMPARE(stored(target).value("Action").toString(), actionOf("b"));
    // The first page may already have been copied when the second fails. That copy has to be
    // removed too, and the target keeps its old action both in memory and on the page.
    QCOMPARE(QDir(pages).entryList(QDir::Dirs | QDir::NoDotAndDotDot), pagesBefore);
}

void tst_ItemBeanEdits::pasteKeyOntoItselfKeepsItsIcon()
{
    const QString icon = PageFixture::writeImage(m_fixture->pageFolder(m_page) + "Images/mine.png");
    auto item = m_fixture->placeItem(m_page, 3, 3, actionOf("a"), uuid(),
                                     QJsonArray{QJsonObject{{"IconRel", "Images/mine.png"}, {"Icon", icon}}});
    m->addProfile(item);
    item->init(0);
    m->setProfileClip(*item);
    QVERIFY(m->pasteAction(item, m->getProfileClip()).success);
    // The icon may come back under another name. What counts is that the record names an image and
    // that this image exists, although the paste replaces the very action that owned the file.
    const QString rel = item->m_viewParam.at(0).toObject().value("IconRel").toString();
    QVERIFY(!rel.isEmpty());
    QVERIFY2(QFile::exists(m_fixture->pageFolder(m_page) + rel), qPrintable(rel));
}

void tst_ItemBeanEdits::convertToMultiAction()
{
    auto item = key(0, 1, "a");
    const QString former = item->m_actionId;
    m_host.told.clear();
    QVERIFY(m->convertActionToMultiAction(item).success);
    QCOMPARE(item->m_actionUuid, kRoutine);
    // The action's old id goes to the child, so the key itself needs a new one. Both ids have to
    // lead to the right item: the new one to the key, the former one to the child.
    QVERIFY(item->m_actionId != former);
    QCOMPARE(m->getItemBeanProfile(item->m_actionId), item);
    const auto children = m->getValidFlowItemBeanProfiles(item);
    QCOMPARE(children.size(), 1);
    QCOMPARE(children.at(0)->m_actionId, former);
    QCOMPARE(m->getItemBeanProfile(former), children.at(0));
    QCOMPARE(describe(stored(item).value("ActionParam").toObject().value("Actions").toArray(), false), QString("a"));
    // The plug-in sees the same instance again, now as a child; it is not told it went away.
    QCOMPARE(m_host.told, (QStringList{"add:" + children.at(0)->getKey(), "active:" + children.at(0)->getKey()}));
}

void tst_ItemBeanEdits::convertMultiActionToFolder()
{
    auto multi = container(kRoutine, "a,b", 1, 0);
    const QString former = multi->m_actionId;
    // Holds on to the live children themselves. The comparison after the conversion is by pointer,
    // so building equal children anew would not pass.
    const auto childrenBefore = m->getValidFlowItemBeanProfiles(multi);
    const QString oldKey = multi->getKey();
    const auto r = m->convertActionToFolder(multi, true);
    QVERIFY(r.success);
    QCOMPARE(multi->m_actionUuid, ItemBeanActionIds::Folder);
    QCOMPARE(multi->m_actionParam.value("ProfileUUID").toString(), r.folderPageUuid);
    // The key now holds a folder, and a cache left at this address would show the old children
    // under it.
    QVERIFY(!m->flowCacheStore().findCache(address(), oldKey));
    // The moved container sits at 0_1 of the new page and keeps the very children it had.
    const auto moved = m->getItemBeanProfile(former);
    QVERIFY(moved);
    QCOMPARE(moved->m_pageUuid, r.folderPageUuid);
    QCOMPARE(moved->getKey(), QString("0_1"));
    QCOMPARE(m->getValidFlowItemBeanProfiles(moved), childrenBefore);
    const QJsonObject page = m_fixture->keypadActions(r.folderPageUuid);
    // The page has the four keys that come with page arrows plus 0_1 for the moved container. They
    // are compared as sets because their order means nothing.
    const QStringList keys = page.keys();
    QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()),
             (QSet<QString>{"0_0", "3_2", "0_3", "1_3", "0_1"}));
    QCOMPARE(page.value("0_1").toObject().value("ActionID").toString(), former);
}

void tst_ItemBeanEdits::childPageRecord()
{
    const QJsonObject plain = ItemBeanProfileManager::createChildPageJsonObject(false);
    const QJsonObject arrows = ItemBeanProfileManager::createChildPageJsonObject(true);
    QCOMPARE(plain.keys(), (QStringList{"0_0", "3_2"}));
    QCOMPARE(arrows.keys(), (QStringList{"0_0", "0_3", "1_3", "3_2"}));
    QCOMPARE(arrows.value("0_3").toObject().value("Action").toString(), ItemBeanActionIds::PagePrev);
    QSet<QString> ids;
    for (const QJsonObject& page : {plain, arrows})
        for (const QJsonValue& v : page)
            ids.insert(v.toObject().value("ActionID").toString());
    // Two records on the plain page and four on the one with arrows. Six distinct ids mean that
    // none is shared, neither within a page nor between two calls.
    QCOMPARE(ids.size(), 6);
}

void tst_ItemBeanEdits::swapKeys()
{
    // Two keys on two pages of one profile.
    const QString otherPage = uuid();
    m_fixture->createPage(otherPage);
    auto here = key(0, 0, "a");
    auto there = key(1, 1, "b", otherPage);
    const QString hereId = here->m_actionId;
    // The items stay on their pages and exchange their actions. The id goes with the action, and
    // both page files have to be written.
    QVERIFY(m->swapActions(here, there).success);
    QCOMPARE(here->m_actionUuid, actionOf("b"));
    QCOMPARE(there->m_actionId, hereId);
    QCOMPARE(stored(there).value("Action").toString(), actionOf("a"));
    QCOMPARE(stored(here).value("Action").toString(), actionOf("b"));

    // A multi-action swapped with a plain key: its children follow it.
    auto multi = container(kRoutine, "a,b", 2, 0);
    auto plain = key(3, 0, "c");
    const auto children = m->getValidFlowItemBeanProfiles(multi);
    QVERIFY(m->swapActions(multi, plain).success);
    QCOMPARE(plain->m_actionUuid, kRoutine);
    // After the swap the key at 2_0 holds the plain action, so no cache may remain there. The same
    // child objects have to appear under the other key, with their parent pointer turned to it,
    // because edits of a child go through its parent.
    QVERIFY(!m->flowCacheStore().findCache(address(), multi->getKey()));
    QCOMPARE(m->getValidFlowItemBeanProfiles(plain), children);
    for (const auto& child : children)
        QCOMPARE(static_cast<FlowItemBeanProfile*>(child.data())->m_parentProfile, plain);

    // Children of one container swap through the container.
    auto first = m->getValidFlowItemBeanProfiles(plain).at(0);
    auto second = m->getValidFlowItemBeanProfiles(plain).at(1);
    // Neither child is a key of the page, so the exchange has to happen in the list of their
    // common parent: "a,b" becomes "b,a". Children of different parents are refused, as the
    // refusal table shows.
    QVERIFY(m->swapActions(first, second).success);
    QCOMPARE(describe(plain->m_actionParam.value("Actions").toArray(), false), QString("b,a"));
}

QTEST_MAIN(tst_ItemBeanEdits)
#include "tst_itembeanedits.moc"
