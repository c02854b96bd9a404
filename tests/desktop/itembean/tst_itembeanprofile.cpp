/*
 * Exercises a single key item: its titles, fonts, icons, state lists and delayed saving. Most
 * cases use a CountingItem, which counts saves and writes nothing, while cases about icon files
 * and stored records place an item on a PageFixture page and read the page file or image folder
 * back. The fake action tree set up before the first case supplies the default icons and state
 * names that later cases compare against. Results are read from the item's own fields, from spied
 * signals and from the save count. Some cases also reach the shared manager and icon counter,
 * whose state outlives a single test function.
 */
#include "flowitembeanprofile.h"
#include "iconcountmanager.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {
const QString kHotkeyAction = QStringLiteral("com.test.plug.hotkey");
// Left out of the fake tree on purpose, so an item with this action has to count as unavailable.
const QString kMissingAction = QStringLiteral("com.test.gone.action");

// Counts saves instead of writing them.
class CountingItem : public ItemBeanProfile
{
public:
    // Number of calls to the overridden save; a case that expects no write checks for 0.
    int saves = 0;
    // One entry per save, in milliseconds of the clock below. The debounce test stamps its updates
    // with the same clock, so the two lists can be compared directly.
    QList<qint64> saveTimes;
    QElapsedTimer clock;
    // A QElapsedTimer gives no meaningful elapsed time before it is started, so it starts with the
    // item.
    CountingItem() { clock.start(); }
    // Takes the place of the write to the page file, so an item can be edited and saved here
    // without belonging to a page.
    void updateProfileToLocalFile() override
    {
        ++saves;
        saveTimes.append(clock.elapsed());
    }
};

// Builds a state list for m_viewParam in which the position is the state number: states({"a",
// "b"}) gives entry 0 the text "a" and entry 1 the text "b". The entries carry no icon data.
QJsonArray states(const QStringList& texts)
{
    QJsonArray out;
    for (const QString& t : texts)
        out.append(QJsonObject{{"Text", t}});
    return out;
}
}

// Qt Test runs the private slots in the order of declaration, with initTestCase before the rest
// and a slot ending in _data ahead of its namesake.
class tst_ItemBeanProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setTextRules_data();
    void setTextRules();
    void runtimeTitleOnOtherState();
    void fontWithoutStatesStillNotifies();
    void initClearsStatesOfKeyWithoutAction();
    void unavailableActionShowsQuestionMark();
    void supportSignalsOnlyOnChange();
    void pageIndicatorTitle();
    void debouncedSaveWritesOnce();
    void pendingSaveIsFlushedOnDestroy();
    void itemMadeOnAWorkerSavesOnTheAppThread();
    void overrideStates();
    void routine2ChildLists();
    void childListChangeMarksCacheDirty();
    void displayRules();
    void storedIconForOtherState();
    void failedIconCopyKeepsOldImage();
    void replacedIconReleasesOldFileLast();
    void resetAndRepairIcons();
    void multiActionListImage();

private:
    QTemporaryDir m_config;
    // Its address is handed to the PluginActionParameter singleton, so it has to live as long as
    // the tests do and cannot be a local of initTestCase.
    FakeActionTree m_tree;
};

// Runs once. The actions inserted here are the only ones available to the items below; the others
// show the question mark.
void tst_ItemBeanProfile::initTestCase()
{
    useEmptyDeviceStore(m_config.path());
    FakeActionTree::Action hotkey;
    // The position is the state number. displayRules and resetAndRepairIcons compare these two
    // paths as text.
    hotkey.viewParam = QJsonArray{QJsonObject{{"Icon", "/catalogue/hotkey0.png"}},
                                  QJsonObject{{"Icon", "/catalogue/hotkey1.png"}}};
    m_tree.actions.insert(kHotkeyAction, hotkey);
    FakeActionTree::Action routine;
    routine.translatedStates = QJsonArray{QJsonObject{{"Name", "A"}}, QJsonObject{{"Name", "B"}}, QJsonObject{{"Name", "C"}}};
    // A separate action, "com.test.plug.hotkey3", with three named states and no icons.
    // overrideStates uses it to get a child with more than one state to choose from.
    m_tree.actions.insert(kHotkeyAction + "3", routine);
    m_tree.actions.insert(ItemBeanActionIds::Routine, {});
    m_tree.actions.insert(ItemBeanActionIds::PageIndicator, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
}

// The columns are the number of states, whether the item is a child of a multi-action, whether its
// title is linked, the state asked for, the texts expected afterwards, and the state number the
// signal has to carry.
void tst_ItemBeanProfile::setTextRules_data()
{
    QTest::addColumn<int>("stateCount");
    QTest::addColumn<bool>("child");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QStringList>("expectedTexts");
    QTest::addColumn<int>("signalState");

    // State 1 does not exist in a list of one, so both the write and the signal fall back to entry
    // 0.
    QTest::newRow("one state, state 1 -> entry 0") << 1 << false << false << 1 << QStringList{"T"} << 0;
    // A key outside a multi-action is held to states 0 and 1 even when three entries exist, so
    // request 2 ends at entry 1 and "c" stays.
    QTest::newRow("ordinary key, state 2 -> entry 1") << 3 << false << false << 2 << QStringList{"a", "T", "c"} << 1;
    // The same request on a child of a multi-action may use the whole list, so entry 2 is written.
    QTest::newRow("multi child, state 2 -> entry 2") << 3 << true << false << 2 << QStringList{"a", "b", "T"} << 2;
    // A linked title is shared by the states: "a" and "b" both become "T", yet only one signal is
    // sent.
    QTest::newRow("linked title writes all") << 2 << false << true << 0 << QStringList{"T", "T"} << 0;
}

void tst_ItemBeanProfile::setTextRules()
{
    QFETCH(int, stateCount);
    QFETCH(bool, child);
    QFETCH(bool, linked);
    QFETCH(int, requested);
    QFETCH(QStringList, expectedTexts);
    QFETCH(int, signalState);

    const QStringList initial = QStringList{"a", "b", "c"}.mid(0, stateCount);
    QSharedPointer<ItemBeanProfile> parent(new ItemBeanProfile());
    parent->m_actionUuid = ItemBeanActionIds::Routine;
    // The cast gives both branches of the conditional one pointer type. Deleting through the base
    // class works because QObject has a virtual destructor.
    QSharedPointer<ItemBeanProfile> item(child ? static_cast<ItemBeanProfile*>(new FlowItemBeanProfile())
                                               : new CountingItem());
    // The rule for children depends on the parent and its action, so the parent is set before any
    // text is written.
    if (child)
        static_cast<FlowItemBeanProfile*>(item.data())->m_parentProfile = parent;
    item->m_viewParam = states(initial);
    item->m_linkedTitle = linked;
    QSignalSpy spy(item.data(), &ItemBeanProfile::sigTitleTextUpdateRequested);
    // The third argument is the kind of title. Kind 0 is stored in the state list, whereas kind 1,
    // used in runtimeTitleOnOtherState, is a run-time title that is not.
    item->setText(requested, "T", 0, true);
    QStringList texts;
    for (const QJsonValue& v : item->m_viewParam)
        texts << v.toObject().value("Text").toString();
    QCOMPARE(texts, expectedTexts);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), signalState);
    // A linked title also has to reach the title on display, not just the stored entries.
    if (linked)
        QCOMPARE(item->m_title, QString("T"));
}

// State 0 is the shown state throughout, as the item is neither initialised nor switched. Kind 1
// marks the text as a run-time title.
void tst_ItemBeanProfile::runtimeTitleOnOtherState()
{
    CountingItem item;
    item.m_viewParam = states({"zero", "one"});
    item.m_linkedTitle = false;
    item.m_title = "zero";
    QSignalSpy spy(&item, &ItemBeanProfile::sigTitleTextUpdateRequested);
    // State 1 is not on display, so the text travels in the signal alone: title, stored entry and
    // save count stay as they were.
    item.setText(1, "live", 1, true);
    QCOMPARE(item.m_title, QString("zero"));
    QCOMPARE(item.m_viewParam.at(1).toObject().value("Text").toString(), QString("one"));
    QCOMPARE(item.saves, 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    // On the shown state a run-time title replaces the title but is never stored.
    item.setText(0, "live", 1, false);
    QCOMPARE(item.m_title, QString("live"));
    QCOMPARE(item.m_titleKind, 1);
    QCOMPARE(item.m_viewParam.at(0).toObject().value("Text").toString(), QString("zero"));
    // A state that is not shown is read from its stored entry.
    QCOMPARE(item.getText(1, false), QString("one"));
    // The shown state answers with the live title, although its entry still holds "zero".
    QCOMPARE(item.getText(0, false), QString("live"));
    // State 5 is past the end of two entries and is brought back to entry 1.
    QCOMPARE(item.getText(5, true), QString("one"));
}

// Without entries there is no place to store a font, so nothing is saved, but the display is still
// asked to redraw.
void tst_ItemBeanProfile::fontWithoutStatesStillNotifies()
{
    CountingItem item;
    item.m_linkedTitle = false;
    QSignalSpy spy(&item, &ItemBeanProfile::sigTitleFontUpdateRequested);
    item.setFont(0, QJsonObject{{"Size", 9}}, FontSettings());
    QCOMPARE(item.saves, 0);
    QCOMPARE(spy.count(), 1);
    // The default belongs to the shared manager, so this value remains set after the function
    // ends. getFont falls back to it for a state that has no font of its own.
    ItemBeanProfileManager::instance()->setDefaultFont(QJsonObject{{"Size", 12}}, false);
    QCOMPARE(item.getFont(1), QJsonObject({{"Size", 12}}));
}

// An item without an action must not keep leftover states. init empties the list and sends no
// title signal, even though the list held a text.
void tst_ItemBeanProfile::initClearsStatesOfKeyWithoutAction()
{
    CountingItem item;
    item.m_viewParam = states({"x"});
    QSignalSpy spy(&item, &ItemBeanProfile::sigTitleTextUpdateRequested);
    item.init(1);
    QVERIFY(item.m_viewParam.isEmpty());
    QCOMPARE(spy.count(), 0);
}

// init looks the action up in the tree; when it is absent, the icon is replaced but the title of
// state 0 is still loaded.
void tst_ItemBeanProfile::unavailableActionShowsQuestionMark()
{
    CountingItem item;
    item.m_actionUuid = kMissingAction;
    item.m_viewParam = states({"title"});
    item.init(0);
    QVERIFY(item.isQuestionMark());
    QCOMPARE(item.m_title, QString("title"));
    QCOMPARE(item.m_iconSource, 1);
    QVERIFY(!item.m_pixmap.isNull()); // the bundled question-mark image
}

// The support signal reports a change of availability, not each call. Two marks followed by two
// resets give two signals, false and then true.
void tst_ItemBeanProfile::supportSignalsOnlyOnChange()
{
    CountingItem item;
    item.m_actionUuid = kHotkeyAction;
    item.m_viewParam = states({"a"});
    QSignalSpy support(&item, &ItemBeanProfile::sigSupportStateChanged);
    QSignalSpy icon(&item, &ItemBeanProfile::sigIconUpdateRequested);
    item.setQuestionMarkIcon(0);
    item.setQuestionMarkIcon(0);
    QCOMPARE(support.count(), 1);
    QCOMPARE(support.at(0).at(0).toBool(), false);
    item.resetIcon(0);
    item.resetIcon(0);
    QCOMPARE(support.count(), 2);
    QCOMPARE(support.at(1).at(0).toBool(), true);
    // Icon requests are only given a lower bound here, because repeated calls may ask for a redraw
    // again.
    QVERIFY(icon.count() >= 2);
}

void tst_ItemBeanProfile::pageIndicatorTitle()
{
    CountingItem item;
    item.m_actionUuid = ItemBeanActionIds::PageIndicator;
    item.m_pageIndex = 3;
    // The page number becomes the title as plain text: index 3 gives "3".
    item.updatePageIndex();
    QCOMPARE(item.m_title, QString("3"));
    CountingItem other;
    other.m_actionUuid = kHotkeyAction;
    other.m_pageIndex = 3;
    QSignalSpy spy(&other, &ItemBeanProfile::sigTitleTextUpdateRequested);
    // An item with another action ignores its page index: its title stays empty and no signal is
    // sent.
    other.updatePageIndex();
    QVERIFY(other.m_title.isEmpty());
    QCOMPARE(spy.count(), 0);
}

void tst_ItemBeanProfile::debouncedSaveWritesOnce()
{
    CountingItem item;
    item.m_actionUuid = kHotkeyAction;
    // Updates closer together than the 200 ms quiet interval: each one starts it again, so one
    // write follows the last. A busy machine may stretch a pause past the interval; then a write
    // comes in between, which the rule below still allows.
    QList<qint64> updates;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            QTest::qWait(100);
        // Stamped before the call, so the measured gap to a write can come out longer than the
        // real one but never shorter.
        updates.append(item.clock.elapsed());
        item.updateActionParamEx(QJsonObject{{"v", i}});
    }
    // Waits for a write at or after the last update and not for just any write, since a slow
    // machine may already have written between two updates.
    QTRY_VERIFY_WITH_TIMEOUT(!item.saveTimes.isEmpty() && item.saveTimes.last() >= updates.last(), 10000);
    // Nothing more is written once the item is quiet; this wait can only miss a fault.
    QTest::qWait(300);
    // Every write comes a full interval (coarse timers may run 5 % early, and both clocks count
    // whole milliseconds) after the update before it, so updates spaced closer than that make no
    // write between them; and the last update is written exactly once.
    for (const qint64 saved : std::as_const(item.saveTimes)) {
        // The updates are in rising order, so the loop leaves the latest one that is not after
        // this write.
        qint64 lastBefore = -1;
        for (const qint64 updated : std::as_const(updates)) {
            if (updated <= saved)
                lastBefore = updated;
        }
        // The limit is 200 ms less 5 %, which is 190, less 2 ms for the rounding of the two
        // clocks.
        QVERIFY2(saved - lastBefore >= 188, qPrintable(QStringLiteral("write at %1 ms, update at %2 ms")
                                                            .arg(saved).arg(lastBefore)));
    }
    const auto afterLast = std::count_if(item.saveTimes.cbegin(), item.saveTimes.cend(),
                                         [&](qint64 saved) { return saved >= updates.last(); });
    QCOMPARE(int(afterLast), 1);
}

// Needs a real item on a real page, because the thing to prove is that the record reaches the file
// when the item goes away during the quiet interval.
void tst_ItemBeanProfile::pendingSaveIsFlushedOnDestroy()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    {
        auto item = fixture.placeItem(page, 1, 0, kHotkeyAction, "id-1");
        item->updateActionParamEx(QJsonObject{{"Hotkey", "Ctrl+A"}});
        // Still empty right after the update: the write is pending, and placing the item did not
        // store it either.
        QVERIFY(fixture.keypadActions(page).isEmpty());
    }
    // Records are filed under column and row, so column 1, row 0 is "1_0". The block above has
    // ended the item's life, which forced the write.
    const QJsonObject stored = fixture.keypadActions(page).value("1_0").toObject();
    QCOMPARE(stored.value("ActionParam").toObject().value("Hotkey").toString(), QString("Ctrl+A"));
}

// Covers how state numbers are limited for a child of a multi-action, for a child with a single
// state, and for an ordinary item.
void tst_ItemBeanProfile::overrideStates()
{
    QSharedPointer<ItemBeanProfile> parent(new ItemBeanProfile());
    parent->m_actionUuid = ItemBeanActionIds::Routine;
    FlowItemBeanProfile child;
    child.m_parentProfile = parent;
    child.m_actionUuid = kHotkeyAction + "3";
    child.m_viewParam = states({"1", "2", "3"});
    // The names come from the action tree, not from the texts "1", "2" and "3" in the state list.
    QCOMPARE(child.verrideStateNames(), (QList<QString>{"A", "B", "C"}));
    // With three states the valid numbers are 0 to 2, so 7 becomes 2 and -4 becomes 0.
    QCOMPARE(child.normalizeVerrideState(7), 2);
    QCOMPARE(child.normalizeVerrideState(-4), 0);
    QCOMPARE(child.normalizeConfigState(3), 2);
    QCOMPARE(child.editorTitleState(2), 0);
    QSignalSpy icon(&child, &ItemBeanProfile::sigIconUpdateRequested);
    child.ensureDefaultVerrideState(false);
    QCOMPARE(child.m_overrideState, 0);
    QCOMPARE(icon.count(), 1);
    // The redraw request carries -1 and not a state number, although the chosen state is 0.
    QCOMPARE(icon.at(0).at(0).toInt(), -1);

    FlowItemBeanProfile single;
    single.m_parentProfile = parent;
    single.m_actionUuid = kHotkeyAction;
    single.m_viewParam = QJsonArray{QJsonObject{{"Name", "only"}}};
    single.ensureDefaultVerrideState(false);
    // With a single state there is nothing to choose, so the value stays -1.
    QCOMPARE(single.m_overrideState, -1);

    CountingItem plain;
    // An item that is no child passes an override number through unchanged, but its configured
    // state is still held to 0 or 1: three entries and a request of 3 give 1.
    QCOMPARE(plain.normalizeVerrideState(7), 7);
    plain.m_viewParam = states({"a", "b", "c"});
    QCOMPARE(plain.normalizeConfigState(3), 1);
}

// This action keeps a list of child lists. Writing list 1 first has to fill position 0 with an
// empty list, so the array ends with two entries.
void tst_ItemBeanProfile::routine2ChildLists()
{
    CountingItem item;
    item.m_actionUuid = ItemBeanActionIds::Routine2;
    const QJsonArray children{QJsonObject{{"Action", "x"}}};
    item.updateActionsForMultiAction(children, 1);
    const QJsonArray pages = item.m_actionParam.value("Actions").toArray();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).toArray().size(), 0);
    QCOMPARE(pages.at(1).toArray(), children);
    QCOMPARE(item.saves, 1);
    QCOMPARE(item.getActionsFromMultiAction(1), children);
    // A negative index gives an empty list, while an index past the end, such as 5, gives the
    // whole nested array.
    QCOMPARE(item.getActionsFromMultiAction(-1), QJsonArray());
    QCOMPARE(item.getActionsFromMultiAction(5), pages);
}

// The revision of a container's cache must move when its child list changes and stay put for other
// edits; otherwise children would be rebuilt for nothing or not at all.
void tst_ItemBeanProfile::childListChangeMarksCacheDirty()
{
    auto* manager = ItemBeanProfileManager::instance();
    CountingItem item;
    item.m_actionUuid = ItemBeanActionIds::Routine;
    item.m_deviceSn = "dirty";
    item.m_column = 0;
    item.m_row = 0;
    // Profile and page are empty because the item never sets them; the device name alone keeps
    // this cache apart from those of other tests.
    const ItemBeanPageAddress address{"dirty", "", ""};
    item.updateActionParam(QJsonObject{{"Actions", QJsonArray{QJsonObject{{"Action", "a"}}}}});
    auto* cache = manager->flowCacheStore().findCache(address, "0_0");
    QVERIFY(cache);
    // The number is copied and the cache is looked up again after each edit, so the test does not
    // rely on an old pointer staying valid.
    const quint64 revision = cache->revision;
    // The child list is the same and only "other" is new, so the revision must not move.
    item.updateActionParam(QJsonObject{{"Actions", QJsonArray{QJsonObject{{"Action", "a"}}}}, {"other", 1}});
    QCOMPARE(manager->flowCacheStore().findCache(address, "0_0")->revision, revision);
    item.updateActionParam(QJsonObject{{"Actions", QJsonArray{}}});
    QCOMPARE(manager->flowCacheStore().findCache(address, "0_0")->revision, revision + 1);
}

void tst_ItemBeanProfile::displayRules()
{
    CountingItem item;
    item.m_actionUuid = kHotkeyAction;
    item.m_viewParam = QJsonArray{QJsonObject{{"IconRel", ""}, {"Icon", "/elsewhere/a.png"}},
                                  QJsonObject{{"Icon", "/catalogue/HOTKEY1.png"}}};
    QVERIFY(item.isDefaultIcon(0));             // empty "IconRel" wins: no stored icon
    QVERIFY(item.isDefaultIcon(1));             // the catalogue icon, compared ignoring case
    QVERIFY(!item.isDefaultIcon(2));
    // The default comes from the action tree for that state, whatever path the item's own entry
    // holds.
    QCOMPARE(item.getDefaultIconPath(0), QString("/catalogue/hotkey0.png"));
    item.m_viewParam.replace(1, QJsonObject{{"IconRel", "/pics/user_pick.png"}});
    QVERIFY(item.isUserCustomIcon(1));
    QVERIFY(!item.isUserCustomIcon(0));
    // With this icon source no path is given, even though the entries still hold icon paths.
    item.m_iconSource = 1;
    QVERIFY(item.getCurrentIconPath().isEmpty());
}

// A picked image for state 1 is copied into the page's folder and stored, while the key goes on
// showing state 0.
void tst_ItemBeanProfile::storedIconForOtherState()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    const QString source = PageFixture::writeImage(fixture.dir.path() + "/pick/user_photo.png");
    auto item = fixture.placeItem(page, 2, 1, kHotkeyAction, "icon-1", states({"a", "b"}));
    // A QPixmap copy shares its data, so an equal cacheKey later proves that the shown image was
    // not replaced.
    const QPixmap shown = item->m_pixmap;
    QSignalSpy spy(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    // Kind 2 is an image to be stored, kind 1 a run-time image; the next argument is the state.
    item->updateIconForPixmap(source, 2, 1, true);
    const QJsonObject entry = item->m_viewParam.at(1).toObject();
    const QString rel = entry.value("IconRel").toString();
    QVERIFY2(rel.startsWith("Images/user_") && rel.endsWith(".png"), qPrintable(rel));
    QVERIFY(QFile::exists(fixture.pageFolder(page) + rel));
    QCOMPARE(entry.value("Icon").toString(), fixture.pageFolder(page) + rel);
    QCOMPARE(item->m_pixmap.cacheKey(), shown.cacheKey());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    // Read without any wait, so this write does not go through the quiet interval that parameter
    // updates use.
    QCOMPARE(fixture.keypadActions(page).value("2_1").toObject().value("ViewParam").toArray().at(1).toObject()
                 .value("IconRel").toString(), rel);
    // A run-time image for a state that is not shown changes nothing but asks for a redraw.
    item->updateIconForPixmap(source, 1, 1, true);
    QCOMPARE(item->m_viewParam.at(1).toObject().value("IconRel").toString(), rel);
    QCOMPARE(spy.count(), 2);
}

// The copy has to succeed before the entry changes. With a missing source the item keeps both its
// old path and the old file.
void tst_ItemBeanProfile::failedIconCopyKeepsOldImage()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    const QString old = PageFixture::writeImage(fixture.pageFolder(page) + "Images/old.png");
    auto item = fixture.placeItem(page, 0, 0, kHotkeyAction, "icon-2",
                                  QJsonArray{QJsonObject{{"IconRel", "Images/old.png"}, {"Icon", old}}});
    item->updateIconForPixmap(fixture.dir.path() + "/does-not-exist.png", 2, 0, false);
    QCOMPARE(item->m_viewParam.at(0).toObject().value("IconRel").toString(), QString("Images/old.png"));
    QVERIFY(QFile::exists(old));
}

void tst_ItemBeanProfile::replacedIconReleasesOldFileLast()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    const QString old = PageFixture::writeImage(fixture.pageFolder(page) + "Images/old.png");
    auto item = fixture.placeItem(page, 0, 0, kHotkeyAction, "icon-3",
                                  QJsonArray{QJsonObject{{"IconRel", "Images/old.png"}, {"Icon", old}}});
    // Records the item as an owner of the file. The release further down depends on that record.
    item->checkViewParamIconResources();
    QVERIFY(IconCountManager::instance()->hasOwners(old));
    item->updateIconForPixmap(PageFixture::writeImage(fixture.dir.path() + "/new.png", Qt::blue), 2, 0, false);
    const QString rel = item->m_viewParam.at(0).toObject().value("IconRel").toString();
    QVERIFY(rel != "Images/old.png");
    QVERIFY(QFile::exists(fixture.pageFolder(page) + rel));
    // The item was the only owner, so once its entry points at the new file the old one is
    // deleted.
    QVERIFY(!QFile::exists(old));
}

void tst_ItemBeanProfile::resetAndRepairIcons()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    const QString picked = PageFixture::writeImage(fixture.pageFolder(page) + "Images/picked.png");
    auto item = fixture.placeItem(page, 0, 0, kHotkeyAction, "reset-1",
                                  QJsonArray{QJsonObject{{"Text", "a"}},
                                             QJsonObject{{"IconRel", "Images/picked.png"}, {"Icon", picked},
                                                         {"IconDef", "x"}}});
    // Ownership is recorded first, so that the reset can release the picked file and delete it.
    item->checkViewParamIconResources();
    item->resetDefaultIcon(5); // two states: state 1
    const QJsonObject entry = item->m_viewParam.at(1).toObject();
    // An empty "IconRel" is what isDefaultIcon reads as no stored icon, so the entry counts as
    // default again.
    QCOMPARE(entry.value("IconRel").toString(), QString());
    QCOMPARE(entry.value("Icon").toString(), QString("/catalogue/hotkey1.png"));
    QVERIFY(!entry.contains("IconDef"));
    QVERIFY(!QFile::exists(picked));

    // A page whose icon file went missing shows the catalogue icon; the page file is untouched.
    auto loaded = fixture.placeItem(page, 1, 0, kHotkeyAction, "reset-2",
                                    QJsonArray{QJsonObject{{"IconRel", "Images/gone.png"}, {"Icon", "/nowhere/gone.png"}}});
    loaded->init(0);
    QCOMPARE(loaded->m_viewParam.at(0).toObject().value("Icon").toString(), QString("/catalogue/hotkey0.png"));
    // Placing an item writes no record, so a "1_0" in the file could only come from init saving
    // its repair.
    QVERIFY(!fixture.keypadActions(page).contains("1_0"));
}

void tst_ItemBeanProfile::multiActionListImage()
{
    QSharedPointer<ItemBeanProfile> parent(new ItemBeanProfile());
    parent->m_actionUuid = ItemBeanActionIds::Routine;
    FlowItemBeanProfile child;
    child.m_parentProfile = parent;
    child.m_actionUuid = kMissingAction;
    child.m_viewParam = states({"a"});
    // Set by hand because init is not called. The mark alone decides which image the list gets.
    child.m_questionMark = true;
    const auto image = child.getMultiActionListImage(0);
    QVERIFY(image->isUsable());
    QCOMPARE(image->path, child.m_questionMarkIconPath);
    child.m_questionMark = false;
    // Without the mark there is nothing to show: the action is not in the tree and its state holds
    // no icon.
    QVERIFY(!child.getMultiActionListImage(0)->isUsable());
}

QTEST_MAIN(tst_ItemBeanProfile)
void tst_ItemBeanProfile::itemMadeOnAWorkerSavesOnTheAppThread()
{
    // The profile store keeps items that imports build on worker threads; the application's thread
    // edits them after the worker has ended.
    std::unique_ptr<CountingItem> item;
    // A QObject belongs to the thread that creates it, so this item starts life on the worker.
    std::unique_ptr<QThread> worker(QThread::create([&item] { item = std::make_unique<CountingItem>(); }));
    worker->start();
    // The thread must have finished before its QThread object is deleted in the next step.
    QVERIFY(worker->wait(10000));
    worker.reset();
    QVERIFY(item);
    // The item has to move itself to the application's thread. Left with the ended worker, it
    // would have no event loop to deliver its timer, and the delayed save would not come.
    QCOMPARE(item->thread(), QCoreApplication::instance()->thread());

    item->m_actionUuid = kHotkeyAction;
    item->updateActionParamEx(QJsonObject{{"v", 1}});
    QTRY_COMPARE_WITH_TIMEOUT(item->saves, 1, 10000);

    // A pending write is also made at once on request.
    item->updateActionParamEx(QJsonObject{{"v", 2}});
    // The count rises from 1 to 2 with no wait in between, so the write happens inside this call.
    item->flushPendingSave();
    QCOMPARE(item->saves, 2);
}


#include "tst_itembeanprofile.moc"
