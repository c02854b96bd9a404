/*
 * Tests child items that live in the "Actions" list of a container item: the keys they get, how
 * they behave without a container, and how they write themselves into that list. The helpers
 * container and childOf build such a pair in memory, and the container's action decides whether a
 * child is stored by slot, by id or by page. The last two tests place the container on a real page
 * and follow a save and a clear through it down to the manifest.
 */
#include "flowitembeanprofile.h"
#include "itembeantesthelpers.h"

#include <QTest>

namespace {
// The container sits at column 1, row 0, which is why the expected child keys below start with
// "1_0".
QSharedPointer<ItemBeanProfile> container(const QString& action, const QJsonArray& actions)
{
    QSharedPointer<ItemBeanProfile> parent(new ItemBeanProfile());
    parent->m_actionUuid = action;
    parent->m_actionId = "parent";
    parent->m_actionParam = QJsonObject{{"Actions", actions}};
    parent->m_column = 1;
    parent->m_row = 0;
    return parent;
}

// The child takes its position from the parent but gets no action and no id. Tests that need a
// filled child set both themselves; the others use it as an empty one.
QSharedPointer<FlowItemBeanProfile> childOf(const QSharedPointer<ItemBeanProfile>& parent, int index, int page = -1)
{
    QSharedPointer<FlowItemBeanProfile> child(new FlowItemBeanProfile());
    child->m_parentProfile = parent;
    child->m_flowIndex = index;
    child->m_flowPage = page;
    child->m_column = parent->m_column;
    child->m_row = parent->m_row;
    return child;
}
}

class tst_FlowItemBeanProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keys();
    void withoutContainer();
    void popKeySlotsAreNormalised();
    void keyLogicEmptyChildWritesEmptySlot();
    void listChildrenFoundById();
    void savingGoesThroughTheContainer();
    void clearingChildRemovesItFromContainer();

private:
    QTemporaryDir m_config;
};

void tst_FlowItemBeanProfile::initTestCase()
{
    // Has to come before any test makes items, since the device store is process-wide.
    useEmptyDeviceStore(m_config.path());
}

void tst_FlowItemBeanProfile::keys()
{
    auto routine2 = container(ItemBeanActionIds::Routine2, {});
    // The container key comes first, then "p" with the page, then the index: "1_0" with page 1 and
    // index 2 gives "1_0_p1_2".
    QCOMPARE(childOf(routine2, 2, 1)->getKey(), QString("1_0_p1_2"));
    auto routine = container(ItemBeanActionIds::Routine, {});
    auto child = childOf(routine, 2);
    // A plain routine has no pages, so only the index follows: "1_0" and "2".
    QCOMPARE(child->getKey(), QString("1_0_2"));
    // A child of a child.
    QSharedPointer<ItemBeanProfile> nestedParent = child;
    QCOMPARE(childOf(nestedParent, 4)->getKey(), QString("1_0_2_4"));

    // The paged form follows the container's action alone, even without a flow page and when the
    // paged routine is itself a child.
    QCOMPARE(childOf(routine2, 0, -1)->getKey(), QString("1_0_p-1_0"));
    auto pop = container(ItemBeanActionIds::PopKeyPop, {});
    // This child has the key "1_0_3" from its own container. Once its action is the paged routine,
    // its child on page 0 at index 1 adds "_p0_1".
    QSharedPointer<ItemBeanProfile> nestedPaged = childOf(pop, 3);
    nestedPaged->m_actionUuid = ItemBeanActionIds::Routine2;
    QCOMPARE(childOf(nestedPaged, 1, 0)->getKey(), QString("1_0_3_p0_1"));

    // Never placed, negative and wide positions are plain decimal numbers.
    ItemBeanProfile unplaced;
    QCOMPARE(unplaced.getKey(), QString("-1_-1"));
    unplaced.m_column = 12;
    unplaced.m_row = 0;
    QCOMPARE(unplaced.getKey(), QString("12_0"));
    // Without a container the key is built from the item's own column and row, followed by the
    // default index 0.
    FlowItemBeanProfile orphan;
    orphan.m_column = 1;
    orphan.m_row = 0;
    QCOMPARE(orphan.getKey(), QString("1_0_0"));

    // Full editor: top-level items and children of key logic or pop keys, not multi-action steps.
    QVERIFY(unplaced.needsFullEditorUi());
    QVERIFY(childOf(pop, 0)->needsFullEditorUi());
    QVERIFY(childOf(container(ItemBeanActionIds::KeyLogicCombo, {}), 0)->needsFullEditorUi());
    // This child belongs to a plain routine, so it counts as a multi-action step.
    QVERIFY(!child->needsFullEditorUi());
}

void tst_FlowItemBeanProfile::withoutContainer()
{
    FlowItemBeanProfile orphan;
    // Being a flow item depends on the type alone, while the checks after it depend on the
    // container's action and are false without one.
    QVERIFY(orphan.isFlowItemBean());
    QVERIFY(!orphan.isExecutableMultiFlowProfile());
    QVERIFY(!orphan.isKeyLogicFlowProfile());
    QVERIFY(!orphan.isPopKeyFlowProfile());
    QVERIFY(!orphan.needsFullEditorUi());
    orphan.updateProfileToLocalFile(); // nothing to write into, nothing happens

    auto parent = container(ItemBeanActionIds::PopKeyPop, {});
    auto placed = childOf(parent, 3, 2);
    // Copy construction does not carry over the link to the container: index 3 and page 2 fall
    // back to 0 and -1.
    FlowItemBeanProfile copy(*placed);
    QVERIFY(!copy.m_parentProfile);
    QCOMPARE(copy.m_flowIndex, 0);
    QCOMPARE(copy.m_flowPage, -1);
    FlowItemBeanProfile assigned;
    // Assignment, in contrast, keeps the container and the index.
    assigned = *placed;
    QCOMPARE(assigned.m_parentProfile, parent);
    QCOMPARE(assigned.m_flowIndex, 3);
}

void tst_FlowItemBeanProfile::popKeySlotsAreNormalised()
{
    const QJsonObject a{{"Action", "a"}, {"ActionID", "a"}};
    // Three entries and a child at index 5: the list grows to 8, the child takes slot 5, and slots
    // 3, 4, 6 and 7 become empty objects.
    auto parent = container(ItemBeanActionIds::PopKeyPop, QJsonArray{a, a, a});
    auto child = childOf(parent, 5);
    child->m_actionUuid = "x";
    child->m_actionId = "x1";
    QVERIFY(child->isPopKeyFlowProfile());
    child->updateFlowProfile();
    QJsonArray list = parent->m_actionParam.value("Actions").toArray();
    QCOMPARE(list.size(), 8);
    QCOMPARE(list.at(5).toObject().value("ActionID").toString(), QString("x1"));
    for (int i : {3, 4, 6, 7})
        QCOMPARE(list.at(i).toObject(), QJsonObject());

    QJsonArray ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QJsonObject{{"Action", "a"}, {"ActionID", QString::number(i)}});
    // The other direction: ten entries are cut down to the eight slots.
    auto big = container(ItemBeanActionIds::PopKeyPreset, ten);
    childOf(big, 0)->updateFlowProfile();
    QCOMPARE(big->m_actionParam.value("Actions").toArray().size(), 8);
    // An entry that is not an object, here the number 1, becomes an empty object in its place, so
    // later entries keep their index.
    QCOMPARE(normalizePopKeyActions(QJsonArray{1, QJsonObject{{"k", 1}}}).at(0).toObject(), QJsonObject());
}

void tst_FlowItemBeanProfile::keyLogicEmptyChildWritesEmptySlot()
{
    auto parent = container(ItemBeanActionIds::KeyLogicTrigger, QJsonArray{QJsonObject{{"Action", "a"}}});
    auto child = childOf(parent, 0);
    // The child has no action, so its slot is overwritten with an empty object. The entry is not
    // removed, which would shift the slots after it.
    child->updateFlowProfile();
    QCOMPARE(parent->m_actionParam.value("Actions").toArray().at(0).toObject(), QJsonObject());
}

void tst_FlowItemBeanProfile::listChildrenFoundById()
{
    const QJsonObject first{{"Action", "a"}, {"ActionID", "c1"}, {"Name", "old"}};
    auto routine = container(ItemBeanActionIds::Routine, QJsonArray{first});
    // Index 0 exists in the list, but the id matches no entry. Routine steps are matched by id
    // only, so the entry at that index must stay untouched.
    auto stranger = childOf(routine, 0);
    stranger->m_actionUuid = "a";
    stranger->m_actionId = "not-there";
    QJsonArray list = routine->m_actionParam.value("Actions").toArray();
    // The false result tells the caller that no entry matched.
    QVERIFY(!stranger->updateToActionArray(list));
    stranger->updateFlowProfile();
    QCOMPARE(routine->m_actionParam.value("Actions").toArray().at(0).toObject(), first);

    auto known = childOf(routine, 7); // found by id, whatever its index
    known->m_actionUuid = "a";
    known->m_actionId = "c1";
    known->m_name = "new";
    known->updateFlowProfile();
    QCOMPARE(routine->m_actionParam.value("Actions").toArray().at(0).toObject().value("Name").toString(), QString("new"));

    // A paged routine stores a list of pages, each a list of steps. Here there is only page 0, and
    // the child claims page 1. Its id does exist on page 0, but other pages are not searched, so
    // the list stays as it was.
    auto routine2 = container(ItemBeanActionIds::Routine2, QJsonArray{QJsonArray{first}});
    auto beyond = childOf(routine2, 0, 1);
    beyond->m_actionUuid = "a";
    beyond->m_actionId = "c1";
    beyond->updateFlowProfile();
    QCOMPARE(routine2->m_actionParam.value("Actions").toArray(), QJsonArray{QJsonArray{first}});
}

void tst_FlowItemBeanProfile::savingGoesThroughTheContainer()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    // The container starts without an "Actions" list, so saving the child at index 1 has to create
    // it and fill slot 0 as well. That gives the size of 2 checked below.
    auto parent = fixture.placeItem(page, 1, 0, ItemBeanActionIds::KeyLogicCombo, "logic");
    auto child = childOf(parent, 1);
    child->m_actionUuid = "com.test.child";
    child->m_actionId = "kid";
    // Called on the child alone, yet the manifest entry that changes is the container's, under
    // "1_0". The child has no entry of its own there.
    child->updateProfileToLocalFile();
    const QJsonArray stored = fixture.keypadActions(page).value("1_0").toObject().value("ActionParam").toObject()
                                  .value("Actions").toArray();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).toObject().value("ActionID").toString(), QString("kid"));
}

void tst_FlowItemBeanProfile::clearingChildRemovesItFromContainer()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    const QJsonObject a{{"Action", "com.test.a"}, {"ActionID", "a"}};
    const QJsonObject b{{"Action", "com.test.b"}, {"ActionID", "b"}};
    auto parent = fixture.placeItem(page, 1, 0, ItemBeanActionIds::Routine, "multi");
    // Set in memory only. The page on disk was created without actions, so the list found there
    // afterwards was written by the clear.
    parent->m_actionParam = QJsonObject{{"Actions", QJsonArray{a, b}}};
    auto child = childOf(parent, 0);
    child->m_actionUuid = "com.test.a";
    child->m_actionId = "a";
    // In a routine the cleared step is taken out and the rest close up: [a, b] becomes [b], with
    // no empty slot left. Both the container in memory and the manifest have to show it.
    child->clear();
    QCOMPARE(parent->m_actionParam.value("Actions").toArray(), QJsonArray{b});
    QCOMPARE(fixture.keypadActions(page).value("1_0").toObject().value("ActionParam").toObject().value("Actions").toArray(),
             QJsonArray{b});
}

QTEST_MAIN(tst_FlowItemBeanProfile)
#include "tst_flowitembeanprofile.moc"
