/*
 * Checks how ItemBeanProfile objects are read from JSON records, written back in record, execution
 * and message forms, and stored in page files. The pure JSON tests pass a record through fromJson
 * and compare fields or the toActionJson result. The storage tests place an item on a temporary
 * page through PageFixture and read that page back. A fake action tree, registered once in
 * initTestCase, supplies catalogue defaults to the whole run, and pageRelativeIcons adds an action
 * of its own to it. The import test also publishes a fake application context and withdraws it
 * again before comparing.
 */
#include "flowitembeanprofile.h"
#include "itembeantesthelpers.h"

#include "shellcontext.h"

#include <QCoreApplication>
#include <QTest>

namespace {
// The application context as the action model sees it, published as the application does.
class FakeShellContext : public QObject, public ShellContext
{
public:
    // Stays empty until a test sets it; the fake returns it unchanged as the language code.
    QString language;
    QString getLanguageCode() override { return language; }
    int getKnobTriggerSmallWindowOpenStatus(const QString&) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
};
}

class tst_ItemBeanSerializer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test function, and pairs each slot ending in
    // _data with the test of the same name, running that test once per row.
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void fromJsonDefaults();
    void keysAndPositions_data();
    void keysAndPositions();
    void recordFormsDropRuntimeImages();
    void executionAndMessageForms();
    void updateAndApplyAction();
    void saveWithoutIdAssignsOne();
    void pageRelativeIcons();
    void importTranslation();

private:
    // Both members live as long as the test object, so the store folder and the action tree remain
    // valid across all test functions.
    QTemporaryDir m_config;
    FakeActionTree m_tree;
};

void tst_ItemBeanSerializer::initTestCase()
{
    useEmptyDeviceStore(m_config.path());
    FakeActionTree::Action a;
    a.viewParam = QJsonArray{QJsonObject{{"Icon", "/catalogue/default0.png"}}};
    m_tree.actions.insert("com.test.plug.a", a);
    // The singleton receives a pointer, so m_tree must outlive its use. Actions inserted later, as
    // in pageRelativeIcons, go into this same object.
    PluginActionParameter::instance()->setActionTree(&m_tree);
}

void tst_ItemBeanSerializer::roundTrip_data()
{
    QTest::addColumn<QJsonObject>("record");
    const QJsonObject font{{"FontName", "Source Han Sans SC"}, {"Size", 9}};
    // Every row spells out all eight members, because the test compares whole objects and a member
    // added or dropped in writing would fail it. This row uses LinkedTitle false and State 1,
    // which differ from what a missing member yields.
    QTest::newRow("hotkey, two states")
        << QJsonObject{{"Name", "Copy"}, {"Action", "com.tavelo.tavelodeck.system.hotkey"}, {"ActionID", "id-1"},
                       {"ActionParam", QJsonObject{{"Hotkey", "Ctrl+C"}}},
                       {"ViewParam", QJsonArray{QJsonObject{{"Text", "a"}, {"Font", font}}, QJsonObject{{"Text", "b"}}}},
                       {"LinkedTitle", false}, {"State", 1}, {"Plugin", QJsonObject{{"Name", "System"}}}};
    // The child has an empty ViewParam and no Name or State; it must come back exactly so, without
    // defaults being filled in.
    QTest::newRow("routine with children")
        << QJsonObject{{"Name", "Multi"}, {"Action", "com.tavelo.tavelodeck.multiactions.routine"}, {"ActionID", "id-2"},
                       {"ActionParam", QJsonObject{{"Actions", QJsonArray{QJsonObject{{"Action", "x"}, {"ActionID", "c1"},
                                                                                         {"ViewParam", QJsonArray{}}}}}}},
                       {"ViewParam", QJsonArray{QJsonObject{{"Text", ""}}}},
                       {"LinkedTitle", true}, {"State", 0}, {"Plugin", QJsonObject{}}};
    // With no view at all, State must still be 0. Limiting it to the last view index without a
    // lower bound would give -1 here.
    QTest::newRow("folder")
        << QJsonObject{{"Name", "Folder"}, {"Action", "com.tavelo.tavelodeck.page.folder"}, {"ActionID", "id-3"},
                       {"ActionParam", QJsonObject{{"ProfileUUID", "1d9a8a53-8dd4-4a0f-8b6e-6cbb1d0c3d35"}}},
                       {"ViewParam", QJsonArray{}}, {"LinkedTitle", true}, {"State", 0}, {"Plugin", QJsonObject{}}};
}

void tst_ItemBeanSerializer::roundTrip()
{
    QFETCH(QJsonObject, record);
    const auto item = ItemBeanProfile::fromJson(record, "Keypad", "1_2", "no-device");
    QCOMPARE(item->toActionJson(), record);
    // Feeds the written record through a second read and write, which shows that the output is
    // itself a stable input.
    QCOMPARE(ItemBeanProfile::fromJson(item->toActionJson(), "Keypad", "1_2", "no-device")->toActionJson(), record);
}

void tst_ItemBeanSerializer::fromJsonDefaults()
{
    const QJsonArray two{QJsonObject{{"Text", "A"}}, QJsonObject{{"Text", "B"}}};
    // State 3 lies beyond the two views, so it is limited to the last index, 1, and the title then
    // comes from view 1, "B". The absent LinkedTitle reads as true, and OverrideState 2 is not
    // taken over from the record: the field stays at -1.
    auto item = ItemBeanProfile::fromJson({{"Action", "a"}, {"ActionID", "i"}, {"State", 3}, {"ViewParam", two},
                                           {"OverrideState", 2}},
                                          "Encoder", "0_0", "");
    QCOMPARE(item->m_state, 1);
    QCOMPARE(item->m_overrideState, -1);
    QVERIFY(item->m_linkedTitle);
    QCOMPARE(item->m_title, QString("B"));
    QCOMPARE(item->m_beanType, QString("Encoder"));
    // With one view, State 3 is limited to 0. That view has no Text, so the title falls back to
    // the record's Name.
    auto one = ItemBeanProfile::fromJson({{"Action", "a"}, {"ActionID", "i"}, {"State", 3},
                                          {"ViewParam", QJsonArray{QJsonObject{}}}, {"Name", "N"}},
                                         "Keypad", "0_0", "");
    QCOMPARE(one->m_state, 0);
    QCOMPARE(one->m_title, QString("N"));
    // An item with three states in state 2 writes state 1.
    one->m_viewParam = QJsonArray{QJsonObject{}, QJsonObject{}, QJsonObject{}};
    one->m_state = 2;
    QCOMPARE(one->toActionJson().value("State").toInt(), 1);
    // A plain item leaves the member out; executionAndMessageForms shows the child item that does
    // write it.
    QVERIFY(!one->toActionJson().contains("OverrideState"));
}

void tst_ItemBeanSerializer::keysAndPositions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("plain") << "3_2" << 3 << 2;
    // A key that does not split into exactly two parts gives -1 for both column and row.
    QTest::newRow("three parts") << "3_2_1" << -1 << -1;
    QTest::newRow("no separator") << "32" << -1 << -1;
    // With two parts, the position is accepted even if one is not numeric: that part becomes 0, as
    // for the empty part in the next row.
    QTest::newRow("not a number") << "x_2" << 0 << 2;
    QTest::newRow("empty part") << "_5" << 0 << 5;
}

void tst_ItemBeanSerializer::keysAndPositions()
{
    QFETCH(QString, key);
    QFETCH(int, column);
    QFETCH(int, row);
    const auto item = ItemBeanProfile::fromJson({{"Action", "a"}, {"ActionID", "i"}}, "Keypad", key, "");
    QCOMPARE(item->m_column, column);
    QCOMPARE(item->m_row, row);
    // Rejected keys have no position to rebuild. For the others the key is rebuilt from the
    // numbers, not kept as text: "x_2" comes back as "0_2" and "_5" as "0_5".
    if (column >= 0)
        QCOMPARE(item->getKey(), QStringLiteral("%1_%2").arg(column).arg(row));
    // Does not depend on the row data. The parent key "0_1" with 2 and 5 gives "0_1_p2_5".
    QCOMPARE(itemBeanRoutine2ChildKey("0_1", 2, 5), QString("0_1_p2_5"));
}

void tst_ItemBeanSerializer::recordFormsDropRuntimeImages()
{
    const QJsonObject withImage{{"Text", "t"}, {"MultiActionImage", "x.png"}};
    const QJsonObject child{{"Action", "c"}, {"ActionID", "c1"}, {"ViewParam", QJsonArray{withImage}}};
    ItemBeanProfile item;
    item.m_actionUuid = ItemBeanActionIds::Routine2;
    item.m_actionId = "r2";
    item.m_viewParam = QJsonArray{withImage};
    // Actions of this kind are a list of lists, so stripping the image has to descend one level
    // further than for a flat list, and the lookups below use at(0) twice.
    item.m_actionParam = QJsonObject{{"Actions", QJsonArray{QJsonArray{child}}}};
    const QJsonObject record = item.toActionJson();
    QVERIFY(!record.value("ViewParam").toArray().at(0).toObject().contains("MultiActionImage"));
    const QJsonObject writtenChild =
        record.value("ActionParam").toObject().value("Actions").toArray().at(0).toArray().at(0).toObject();
    QVERIFY(!writtenChild.value("ViewParam").toArray().at(0).toObject().contains("MultiActionImage"));
    // The item keeps its own parameters unchanged.
    QCOMPARE(item.m_actionParam.value("Actions").toArray().at(0).toArray().at(0).toObject(), child);

    ItemBeanProfile noId;
    noId.m_actionUuid = ItemBeanActionIds::KeyLogicCombo;
    // An item without an instance id has no record form at all, while its execution form still
    // carries the key information, and nothing else.
    QCOMPARE(noId.toActionJson(), QJsonObject());
    QCOMPARE(noId.toJson().keys(), QStringList{"KEY_MULTI_INFO"});
}

void tst_ItemBeanSerializer::executionAndMessageForms()
{
    ItemBeanProfile logic;
    logic.m_actionUuid = ItemBeanActionIds::KeyLogicTrigger;
    logic.m_actionId = "k1";
    logic.m_column = 2;
    logic.m_row = 1;
    logic.m_pageUuid = "page-1";
    logic.m_profile = "Default";
    // The key text is column first, then row: column 2 and row 1 give "2_1".
    QCOMPARE(logic.toJson().value("KEY_MULTI_INFO").toObject(),
             QJsonObject({{"Key", "2_1"}, {"ProfileUUID", "page-1"}, {"Profile", "Default"}}));
    QCOMPARE(logic.toMessageJson(), QJsonObject({{"uuid", ItemBeanActionIds::KeyLogicTrigger}, {"actionid", "k1"},
                                                 {"key", "2_1"}, {"param", QJsonObject()}}));
    ItemBeanProfile folder;
    folder.m_actionUuid = ItemBeanActionIds::Folder;
    folder.m_actionId = "f1";
    // The key block depends on the action: the two key logic actions tested here get it, a folder
    // does not.
    QVERIFY(!folder.toJson().contains("KEY_MULTI_INFO"));

    QSharedPointer<ItemBeanProfile> parent(new ItemBeanProfile());
    parent->m_actionUuid = ItemBeanActionIds::Routine;
    FlowItemBeanProfile child;
    child.m_parentProfile = parent;
    child.m_actionUuid = "c";
    child.m_actionId = "c1";
    child.m_overrideState = 0;
    // The fallback -5 tells a missing member from a stored 0; with the default fallback of 0 the
    // check would pass even if nothing had been written.
    QCOMPARE(child.toActionJson().value("OverrideState").toInt(-5), 0);
    // -1 means no override, so the member is left out instead of being written as a number.
    child.m_overrideState = -1;
    QVERIFY(!child.toActionJson().contains("OverrideState"));
}

void tst_ItemBeanSerializer::updateAndApplyAction()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    auto item = fixture.placeItem(page, 0, 2, "com.test.plug.a", "keep-id");
    // The record names another ActionID and no LinkedTitle. The item keeps the id it was placed
    // with, and the missing LinkedTitle reads as false here, unlike in fromJson, where it reads as
    // true. The update also reaches the page file, as the stored Name shows.
    item->update(QJsonObject{{"Action", "com.test.plug.a"}, {"Name", "n"}, {"ActionID", "other"}});
    QVERIFY(!item->m_linkedTitle);
    QCOMPARE(item->m_actionId, QString("keep-id"));
    QCOMPARE(fixture.keypadActions(page).value("0_2").toObject().value("Name").toString(), QString("n"));

    ItemBeanProfile::RuntimeDefaultIconEntry entry;
    entry.signature = "sig";
    item->m_runtimeDefaultIcons.setIcons({{0, entry}});
    // Runtime icons belong to the instance id: applying the action again under "keep-id" keeps
    // them, while "new-id" below drops them although the action is the same.
    item->applyAction("Keypad", "com.test.plug.a", "keep-id", {}, {}, "n", true, 0, {});
    QVERIFY(item->hasRuntimeDefaultIcon(0));
    item->applyAction("Keypad", "com.test.plug.a", "new-id", {}, {}, "n", true, 0, {});
    QVERIFY(!item->hasRuntimeDefaultIcon(0));
}

void tst_ItemBeanSerializer::saveWithoutIdAssignsOne()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page, QJsonObject{{"1_1", QJsonObject{{"Action", "com.test.plug.a"}, {"ActionID", "old"}}}});
    auto item = fixture.placeItem(page, 1, 1, "com.test.plug.a", QString());
    item->updateProfileToLocalFile();
    // The key stays on its page, under a fresh instance id.
    const QJsonObject stored = fixture.keypadActions(page).value("1_1").toObject();
    // 36 characters is the length of a UUID with hyphens and without braces.
    QCOMPARE(stored.value("ActionID").toString().size(), 36);
    QCOMPARE(stored.value("ActionID").toString(), item->m_actionId);
    // A cleared key is taken out of its page.
    item->clear();
    QVERIFY(!fixture.keypadActions(page).contains("1_1"));
}

void tst_ItemBeanSerializer::pageRelativeIcons()
{
    PageFixture fixture;
    const QString page = ItemBeanCommonUtils::createUuidWithoutBraces();
    fixture.createPage(page);
    const QString outside = PageFixture::writeImage(fixture.dir.path() + "/outside/pic.png");
    const QString inside = PageFixture::writeImage(fixture.pageFolder(page) + "Images/in.png");
    const QString notImage = fixture.dir.path() + "/outside/readme.txt";
    // Opening for writing creates an empty file, and the temporary closes it at the end of the
    // statement. The path therefore exists but holds no image.
    QFile(notImage).open(QIODevice::WriteOnly);
    auto item = fixture.placeItem(page, 0, 0, ItemBeanActionIds::Routine, "m1");
    // One state for each case, in order: an outside image, one already in the page, a web address,
    // a file that is no image, an outside image that already has an IconRel, and a path that
    // climbs out of Images/.
    QJsonArray states{QJsonObject{{"Icon", outside}}, QJsonObject{{"Icon", inside}}, QJsonObject{{"Icon", "http://x/y.png"}},
                      QJsonObject{{"Icon", notImage}}, QJsonObject{{"Icon", outside}, {"IconRel", ""}},
                      QJsonObject{{"Icon", fixture.pageFolder(page) + "Images/../../../../../outside/pic.png"}}};
    QJsonObject params{{"Actions", QJsonArray{QJsonObject{{"Action", "com.test.plug.a"},
                                                          {"ViewParam", QJsonArray{QJsonObject{{"Icon", outside}}}}}}}};
    // The arrays are changed in place, so the checks below read the same states object that was
    // passed in.
    QVERIFY(item->updateViewParamV2("com.test.plug.a", params, states));
    const QString copied = states.at(0).toObject().value("IconRel").toString();
    QVERIFY(copied.startsWith("Images/") && copied.endsWith(".png"));
    QCOMPARE(states.at(0).toObject().value("Icon").toString(), fixture.pageFolder(page) + copied);
    QVERIFY(QFile::exists(fixture.pageFolder(page) + copied));
    // An image already under the page's Images/ is not copied; it only gains the relative path.
    QCOMPARE(states.at(1).toObject().value("IconRel").toString(), QString("Images/in.png"));
    QCOMPARE(states.at(1).toObject().value("Icon").toString(), inside);
    QCOMPARE(states.at(2).toObject().value("IconRel").toString(), QString());
    QCOMPARE(states.at(3).toObject().value("IconRel").toString(), QString());
    // An IconRel that is present, even empty, keeps the icon from being copied, so the outside
    // path stays.
    QCOMPARE(states.at(4).toObject().value("Icon").toString(), outside);
    // A path that only begins inside Images/ and climbs out is an outside image: copied in.
    const QString climbed = states.at(5).toObject().value("IconRel").toString();
    QVERIFY2(climbed.startsWith("Images/") && !climbed.contains(".."), qPrintable(climbed));
    QVERIFY(QFile::exists(fixture.pageFolder(page) + climbed));

    // The catalogue's own image of a state stays where it is and is no change.
    const QString catalogueIcon = PageFixture::writeImage(fixture.dir.path() + "/plugin/default0.png");
    m_tree.actions["com.test.plug.b"].viewParam = QJsonArray{QJsonObject{{"Icon", catalogueIcon}}};
    QJsonArray defaults{QJsonObject{{"Icon", catalogueIcon}}};
    QJsonObject none;
    QVERIFY(!item->updateViewParamV2("com.test.plug.b", none, defaults));
    QVERIFY(!defaults.at(0).toObject().contains("IconRel"));

    // Only a child changes: still a change.
    QJsonArray own;
    // The first call named a plugin action and left the child in params alone; had it been handled
    // then, this call would report no change.
    QVERIFY(item->updateViewParamV2(ItemBeanActionIds::Routine, params, own));
    const QJsonObject child = params.value("Actions").toArray().at(0).toObject();
    QVERIFY(child.value("ViewParam").toArray().at(0).toObject().value("IconRel").toString().startsWith("Images/"));
    // A repeated call finds the child already relative and returns false, so the update settles
    // after one pass.
    QVERIFY(!item->updateViewParamV2(ItemBeanActionIds::Routine, params, own));
}

void tst_ItemBeanSerializer::importTranslation()
{
    const QJsonObject record{{"Action", "com.tavelo.tavelodeck.system.hotkey"}, {"ActionID", "i"},
                             {"ActionParam", QJsonObject{{"Hotkey", "Ctrl+S"}}},
                             {"ViewParam", QJsonArray{QJsonObject{{"Text", "Save"}}, QJsonObject{{"Text", "Other"}}}}};
    // Each table maps the original value to its translations by language. "Save" has an entry for
    // the language asked for, whereas "Other" has one only for "xx-none" and must therefore keep
    // its text.
    auto tableFor = [](const QString& lang) {
        return QJsonObject{{"tr", QJsonObject{{"Save", QJsonObject{{lang, "Sauver"}}},
                                              {"Other", QJsonObject{{"xx-none", "nope"}}}}},
                           {"hotkey", QJsonObject{{"Ctrl+S", QJsonObject{{lang, "Cmd+S"}}}}}};
    };
    // Without an application context nothing is translated.
    auto untouched = ItemBeanProfile::fromJson(record, "Keypad", "0_0", "", tableFor("fr"));
    QCOMPARE(untouched->m_viewParam.at(0).toObject().value("Text").toString(), QString("Save"));

    FakeShellContext context;
    context.language = QStringLiteral("fr");
    const QString lang = context.language;
    qApp->setProperty("AppContext", QVariant::fromValue<QObject*>(&context));
    auto item = ItemBeanProfile::fromJson(record, "Keypad", "0_0", "", tableFor(lang));
    // Withdrawn before the comparisons because a failing QCOMPARE returns at once, which would
    // leave the application property pointing to a destroyed local object.
    qApp->setProperty("AppContext", QVariant());
    QCOMPARE(item->m_viewParam.at(0).toObject().value("Text").toString(), QString("Sauver"));
    QCOMPARE(item->m_viewParam.at(1).toObject().value("Text").toString(), QString("Other"));
    QCOMPARE(item->m_actionParam.value("Hotkey").toString(), QString("Cmd+S"));
}

// The test class is declared in a .cpp file, so its generated moc code has to be included here,
// after the class.
QTEST_MAIN(tst_ItemBeanSerializer)
#include "tst_itembeanserializer.moc"
