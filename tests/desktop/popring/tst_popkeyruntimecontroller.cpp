// The pop-key run-time controller on the real item registry and page store.

#include "devicemanager.h"
#include "itembeanprofilemanager.h"
#include "popkeyruntimecontroller.h"
#include "../itembean/itembeantesthelpers.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The action ids must be in m_tree, which initTestCase fills, before a deck that uses them is
// loaded.
const QString kKey = QStringLiteral("com.test.plug.key");
const QString kKnob = QStringLiteral("com.test.plug.knob");
const QString kProfile = QStringLiteral("Default");

// A child's id names its deck: the item registry holds every deck's items at once.
QString childId(const QString& sn, int slot)
{
    // For example, slot 3 of deck ring-sn-1 gets child-ring-sn-1-3.
    return QStringLiteral("child-%1-%2").arg(sn).arg(slot);
}

QJsonObject child(const QString& sn, int slot)
{
    return QJsonObject{{"Action", kKey},
                       {"ActionID", childId(sn, slot)},
                       {"ViewParam", QJsonArray{QJsonObject{{"Text", QStringLiteral("Child %1").arg(slot)}}}}};
}

// Type 0 is a key, 1 a knob press or release and 3 a turn to the right. Status 1 equals
// KEY_STATUS_PRESSED and 0 KEY_STATUS_RELEASED, as choosingRunsTheChild checks.
DeckKeyEvent ev(int type, int status)
{
    DeckKeyEvent e;
    e.type = DeckKeyType(type);
    e.status = DeckKeyStatus(status);
    return e;
}
}

// Each test makes its own deck with newDeck and its own controller, and watches the controller
// through signal spies. A press handed to handlePhysicalEvent opens the ring and sends its data
// out; choices come back through handleSlotEvent and knob events through handleTurnletKnobEvent.
// The store and the item registry are shared by all tests, which is why decks are never reused.
class tst_PopKeyRuntimeController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ringOfChildren();
    void choosingRunsTheChild();
    void burstOfChangesRefreshesOnce();
    void knobSteersTheOpenRing();
    void presetRing();
    void vanishedPopKeyEmptiesTheRing();

private:
    // Loads the current page of a new deck whose first page holds a pop key at "0_0" (children
    // in slots 0, 3 and 7) and a knob at "2_3"; returns its serial, `base` and a number of its
    // own, so that a function run again meets no deck or profile of an earlier run.
    QString newDeck(const QString& base, const QString& popAction);
    QSharedPointer<ItemBeanProfile> item(const QString& sn, const QString& key) const
    {
        // The page comes from m_pages, so newDeck must have run for this serial; the item returned
        // is the registry's live one, whose signals the tests emit.
        return m->getItemBeanProfile(sn, kProfile, m_pages.value(sn), key);
    }

    QTemporaryDir m_root;
    FakeActionTree m_tree;
    ProfileManager* m_store = nullptr;
    ItemBeanProfileManager* m = nullptr;
    // Page id by deck serial, written by newDeck and read by item and by the checks on the source.
    QHash<QString, QString> m_pages;
    // Decks made so far by this test object; it only grows, which keeps the serials distinct.
    int m_decks = 0;
};

void tst_PopKeyRuntimeController::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The environment is redirected before the first instance() calls below, so that whatever
    // reads these variables from then on finds the temporary directory instead of the user's own
    // data.
    qputenv("HOME", m_root.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_root.path() + "/share").toUtf8());
    QDir().mkpath(m_root.path() + "/config");
    useEmptyDeviceStore(m_root.path() + "/config");
    m_tree.actions.insert(kKey, {});
    m_tree.actions.insert(kKnob, {});
    m_tree.actions.insert(ItemBeanActionIds::PopKeyPop, {});
    m_tree.actions.insert(ItemBeanActionIds::PopKeyPreset, {});
    m_tree.actions.insert(ItemBeanActionIds::SmallWindow, {});
    // The tree is passed by address to an object that outlives this function, so it is a member
    // and not a local.
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_store = ProfileManager::instance();
    m = ItemBeanProfileManager::instance();
    // The spies store DeckKeyEvent arguments as QVariants, which needs the type to be known to the
    // meta-type system.
    qRegisterMetaType<DeckKeyEvent>("DeckKeyEvent");
}

// The order matters: create the profile, make it current, store the actions, and only then load
// the page, so that the load finds the finished page.
QString tst_PopKeyRuntimeController::newDeck(const QString& base, const QString& popAction)
{
    // The number is raised first, so the first deck made from ring-sn is ring-sn-1, and a later
    // one gets a higher number whatever its base.
    const QString sn = QStringLiteral("%1-%2").arg(base).arg(++m_decks);
    QDir().mkpath(m_store->profilesV2Path());
    m_store->createProfile(sn, kProfile, QPixmap(), QString());
    // loadCurrentPage below is given no profile name, so the deck's current profile has to be set
    // by then.
    DeviceManager::instance().setCurrentProfile(kProfile, sn);
    const QString page = m_store->currentPageUuid(sn, kProfile);
    // A child's slot is its index in this array, so empty slots are filled with empty objects:
    // without them child 3 would move up to index 1.
    QJsonArray children;
    for (int i = 0; i < 8; ++i)
        children.append(i == 0 || i == 3 || i == 7 ? child(sn, i) : QJsonObject());
    QJsonObject pop{{"Action", popAction}, {"ActionID", "pop-" + sn}};
    // Only a pop key with children of its own stores a list; the preset key gets its slots from
    // the deck's profiles.
    if (popAction == ItemBeanActionIds::PopKeyPop)
        pop.insert("ActionParam", QJsonObject{{"Actions", children}});
    m_store->updateActions(sn, kProfile, page, {ProfileActionUpdate{"0_0", "Keypad", pop}});
    m_store->updateActions(sn, kProfile, page,
                           {ProfileActionUpdate{"2_3", "Encoder", QJsonObject{{"Action", kKnob}, {"ActionID", "knob-" + sn}}}});
    m->loadCurrentPage(sn, "Q310X", "02");
    m_pages.insert(sn, page);
    return sn;
}

void tst_PopKeyRuntimeController::ringOfChildren()
{
    const QString sn = newDeck("ring-sn", ItemBeanActionIds::PopKeyPop);
    PopKeyRuntimeController controller;
    QSignalSpy shown(&controller, &PopKeyRuntimeController::sigShowRequested);
    const auto pop = item(sn, "0_0");
    QVERIFY(pop && pop->isPopKeyAction());

    controller.handlePhysicalEvent(pop, ev(0, 0));  // a release opens nothing
    QCOMPARE(shown.size(), 0);
    controller.handlePhysicalEvent(pop, ev(0, 1));
    // Checked without running the event loop: opening the ring signals directly, unlike a later
    // refresh, which is deferred.
    QCOMPARE(shown.size(), 1);
    const auto data = shown.at(0).at(0).value<PopKeyRuntimeData>();
    QCOMPARE(data.popActionId, "pop-" + sn);
    QCOMPARE(data.source, PopKeyRuntimeSource({sn, kProfile, m_pages.value(sn), "0_0"}));
    QVERIFY(data.showWakeHint);  // the parameter is absent
    QCOMPARE(data.slotList.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const bool filled = i == 0 || i == 3 || i == 7;
        QCOMPARE(data.slotList.at(i).position, i);
        QCOMPARE(data.slotList.at(i).actionId, filled ? childId(sn, i) : QString());
    }
    QCOMPARE(data.slotList.at(3).title, QStringLiteral("Child 3"));
    QVERIFY(controller.session().visible);
}

void tst_PopKeyRuntimeController::choosingRunsTheChild()
{
    const QString sn = newDeck("ring-sn", ItemBeanActionIds::PopKeyPop);
    const QString popId = "pop-" + sn;
    PopKeyRuntimeController controller;
    QSignalSpy run(&controller, &PopKeyRuntimeController::sigExecuteRequested);
    // Slot choices count only while a ring is open, so the key is pressed first.
    controller.handlePhysicalEvent(item(sn, "0_0"), ev(0, 1));
    controller.handleSlotEvent(popId, 3, childId(sn, 3), ev(0, 1));
    // Press and release are both passed on, as the child may act on either; the preset ring below
    // differs and acts once.
    controller.handleSlotEvent(popId, 3, childId(sn, 3), ev(0, 0));
    QCOMPARE(run.size(), 2);
    QCOMPARE(run.at(0).at(0).value<QSharedPointer<ItemBeanProfile>>()->m_actionId, childId(sn, 3));
    QCOMPARE(run.at(0).at(1).value<DeckKeyEvent>().status, KEY_STATUS_PRESSED);
    QCOMPARE(run.at(1).at(1).value<DeckKeyEvent>().status, KEY_STATUS_RELEASED);
    // Stale or empty choices are ignored.
    controller.handleSlotEvent(popId, 2, childId(sn, 3), ev(0, 1));
    controller.handleSlotEvent(popId.toUpper(), 3, childId(sn, 3), ev(0, 1));
    controller.handleSlotEvent(popId, 1, "", ev(0, 1));
    controller.setDisplayVisible(false);
    controller.handleSlotEvent(popId, 3, childId(sn, 3), ev(0, 1));
    QCOMPARE(run.size(), 2);
}

void tst_PopKeyRuntimeController::burstOfChangesRefreshesOnce()
{
    const QString sn = newDeck("ring-sn", ItemBeanActionIds::PopKeyPop);
    PopKeyRuntimeController controller;
    QSignalSpy changed(&controller, &PopKeyRuntimeController::sigContentChanged);
    const auto pop = item(sn, "0_0");
    QVERIFY(pop);
    controller.handlePhysicalEvent(pop, ev(0, 1));
    // The list has one entry per slot, so index 3 is the child in slot 3.
    const auto children = m->getFlowItemBeanProfiles(pop, 8);
    QCOMPARE(children.size(), 8);
    QVERIFY(children.at(3));
    // Four notices that concern the open ring, from a child, the pop key and the registry, are
    // sent without returning to the event loop. The count is therefore still 0 after them, and
    // they must merge into one refresh.
    emit children.at(3)->sigIconUpdateRequested(0);
    emit children.at(3)->sigStateUpdateRequested(0);
    emit pop->sigActionParamUpdateRequested();
    emit m->sigProfileContentChanged(sn, kProfile, m_pages.value(sn), "0_0");
    emit m->sigProfileContentChanged(sn, kProfile, m_pages.value(sn), "1_0");  // another key
    QCOMPARE(changed.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 5000);
    // One more pass of the event loop gives a second queued refresh the chance to show up before
    // the count is checked again.
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 1);
    // The notices came from slot 3 and the pop key, yet slot 7 is present: a refresh carries the
    // whole ring, not just the changed slot.
    QCOMPARE(changed.at(0).at(0).value<PopKeyRuntimeData>().slotList.at(7).actionId, childId(sn, 7));
    // Hidden: a change refreshes nothing.
    controller.setDisplayVisible(false);
    emit children.at(3)->sigIconUpdateRequested(0);
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 1);
}

void tst_PopKeyRuntimeController::knobSteersTheOpenRing()
{
    const QString sn = newDeck("ring-sn", ItemBeanActionIds::PopKeyPop);
    // Both decks are loaded at once, so the other knob is a real item at the same key position and
    // differs only by its deck.
    const QString otherSn = newDeck("other-sn", ItemBeanActionIds::PopKeyPop);
    PopKeyRuntimeController controller;
    QSignalSpy steer(&controller, &PopKeyRuntimeController::sigTurnletKnobEventRequested);
    const auto knob = item(sn, "2_3");
    const auto otherKnob = item(otherSn, "2_3");
    QVERIFY(knob && knob->isKnobType());
    // No ring: the knob runs its own action.
    QVERIFY(!controller.handleTurnletKnobEvent(knob, ev(1, 1)));

    controller.handlePhysicalEvent(item(sn, "0_0"), ev(0, 1));
    QVERIFY(!controller.handleTurnletKnobEvent(otherKnob, ev(1, 1)));  // another deck
    QVERIFY(controller.handleTurnletKnobEvent(knob, ev(3, 1)));
    QVERIFY(controller.handleTurnletKnobEvent(knob, ev(1, 1)));
    // The turn and the press each gave one signal; the other deck's press gave none.
    QCOMPARE(steer.size(), 2);
    // The release of the taken press is swallowed, not forwarded, even after the ring closed.
    controller.setDisplayVisible(false);
    QVERIFY(controller.handleTurnletKnobEvent(knob, ev(1, 0)));
    QCOMPARE(steer.size(), 2);
    // The taken press covers one release only, so the next one is left to the knob.
    QVERIFY(!controller.handleTurnletKnobEvent(knob, ev(1, 0)));
    QVERIFY(!controller.handleTurnletKnobEvent(item(sn, "0_0"), ev(1, 1)));  // not a knob
}

void tst_PopKeyRuntimeController::presetRing()
{
    const QString sn = newDeck("preset-sn", ItemBeanActionIds::PopKeyPreset);
    // Nine profiles besides the default make ten, two more than the ring can hold.
    for (int i = 1; i <= 9; ++i)
        m_store->createProfile(sn, QStringLiteral("Preset %1").arg(i), QPixmap(), QString());
    const QList<ProfileInfo> presets = m_store->profileInfoList(sn);
    QCOMPARE(presets.size(), 10);

    PopKeyRuntimeController controller;
    QSignalSpy shown(&controller, &PopKeyRuntimeController::sigShowRequested);
    QSignalSpy switched(&controller, &PopKeyRuntimeController::sigSwitchProfileRequested);
    controller.handlePhysicalEvent(item(sn, "0_0"), ev(0, 1));
    QCOMPARE(shown.size(), 1);
    const auto data = shown.at(0).at(0).value<PopKeyRuntimeData>();
    // In a preset ring the action id of a slot is the profile's name. Slots follow the order of
    // profileInfoList, and the ninth and tenth profile get none.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(data.slotList.at(i).actionId, presets.at(i).name);

    // Finds the first slot that holds another profile. Names are unique within the deck, so the
    // search ends at slot 0 or 1.
    int other = 0;
    while (data.slotList.at(other).actionId == kProfile)
        ++other;
    // The slot of the profile that holds the pop key. If it is not among the first eight, find_if
    // returns the end and this becomes 8, which the check further down skips.
    const int own = int(std::find_if(data.slotList.cbegin(), data.slotList.cend(),
                                     [](const PopKeyRuntimeSlotData& s) { return s.actionId == kProfile; })
                        - data.slotList.cbegin());
    // A choice is a press and a release; the preset is switched once.
    controller.handleSlotEvent("pop-" + sn, other, data.slotList.at(other).actionId, ev(0, 1));
    controller.handleSlotEvent("pop-" + sn, other, data.slotList.at(other).actionId, ev(0, 0));
    QCOMPARE(switched.size(), 1);
    QCOMPARE(switched.at(0).at(0).toString(), data.slotList.at(other).actionId);
    QCOMPARE(switched.at(0).at(1).toString(), sn);
    // The preset that holds the pop key is already shown.
    if (own < 8)
        controller.handleSlotEvent("pop-" + sn, own, kProfile, ev(0, 1));
    // Still one: choosing the current profile asks for no switch.
    QCOMPARE(switched.size(), 1);
}

void tst_PopKeyRuntimeController::vanishedPopKeyEmptiesTheRing()
{
    const QString sn = newDeck("gone-sn", ItemBeanActionIds::PopKeyPop);
    PopKeyRuntimeController controller;
    QSignalSpy changed(&controller, &PopKeyRuntimeController::sigContentChanged);
    QSignalSpy run(&controller, &PopKeyRuntimeController::sigExecuteRequested);
    const auto pop = item(sn, "0_0");
    controller.handlePhysicalEvent(pop, ev(0, 1));
    // The key becomes something else while its ring is open.
    pop->m_actionUuid = kKey;
    // Changing the field alone tells nobody; this signal makes the controller look at the key
    // again. The field is changed first so that the refresh finds an item that is no pop key.
    emit pop->sigProfileClear();
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 5000);
    const auto data = changed.at(0).at(0).value<PopKeyRuntimeData>();
    QVERIFY(data.popActionId.isEmpty());
    QCOMPARE(data.slotList.size(), 8);
    for (const PopKeyRuntimeSlotData& slot : data.slotList)
        QVERIFY(slot.actionId.isEmpty());
    // The ring is emptied but not closed: visibility changes only through setDisplayVisible here.
    QVERIFY(controller.session().visible);
    // A choice in the old ring is ignored.
    controller.handleSlotEvent("pop-" + sn, 0, childId(sn, 0), ev(0, 1));
    QCOMPARE(run.size(), 0);
}

// Runs initTestCase first and then the tests in the order of their declaration, with a GUI
// application present for the QPixmap passed to createProfile.
QTEST_MAIN(tst_PopKeyRuntimeController)
#include "tst_popkeyruntimecontroller.moc"
