#include "devicemanager.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kKey = QStringLiteral("com.test.plug.key");
const QString kKnob = QStringLiteral("com.test.plug.knob");
const QString kProfile = QStringLiteral("Default");
}

// Pages loaded through the real page store in a temporary data root.
class tst_ItemBeanLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsCurrentPage();
    void secondLoadReusesItems();
    void folderPageIsLoadedInItsPlace();
    void smallWindowMode_data();
    void smallWindowMode();
    void smallWindowTableDefaults();
    void q310xPageKeys_data();
    void q310xPageKeys();
    void gettersAnswerEmpty();

private:
    // A serial number no other function, nor an earlier run of this one, has used: the loaded
    // pages stay in the registry, and the stored profiles in the store, as long as the process.
    QString freshSerial(const QString& name) { return QStringLiteral("%1-%2").arg(name).arg(++m_serials); }
    // A device whose current profile has one page; returns the page id.
    QString newDevice(const QString& sn);
    void store(const QString& sn, const QString& page, const QString& key, const QString& type,
               const QJsonObject& record);
    QJsonObject stored(const QString& sn, const QString& page, const QString& type) const;

    QTemporaryDir m_root;
    FakeActionTree m_tree;
    ProfileManager* m_store = nullptr;
    ItemBeanProfileManager* m = nullptr;
    int m_serials = 0;
};

void tst_ItemBeanLoading::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("HOME", m_root.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_root.path() + "/share").toUtf8());
    QDir().mkpath(m_root.path() + "/config");
    useEmptyDeviceStore(m_root.path() + "/config");
    FakeActionTree::Action key;
    key.name = "Catalogue key";
    key.linkTitle = false;
    m_tree.actions.insert(kKey, key);
    m_tree.actions.insert(kKnob, {});
    FakeActionTree::Action window;
    window.name = "Window";
    m_tree.actions.insert(ItemBeanActionIds::SmallWindow, window);
    m_tree.actions.insert(ItemBeanActionIds::PagePrev, {});
    m_tree.actions.insert(ItemBeanActionIds::PageNext, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_store = ProfileManager::instance();
    QVERIFY(m_store->profilesV2Path().startsWith(m_root.path()));
    m = ItemBeanProfileManager::instance();
}

QString tst_ItemBeanLoading::newDevice(const QString& sn)
{
    QDir().mkpath(m_store->profilesV2Path());
    m_store->createProfile(sn, kProfile, QPixmap(), QString());
    DeviceManager::instance().setCurrentProfile(kProfile, sn);
    return m_store->currentPageUuid(sn, kProfile);
}

void tst_ItemBeanLoading::store(const QString& sn, const QString& page, const QString& key, const QString& type,
                                const QJsonObject& record)
{
    m_store->updateActions(sn, kProfile, page, {ProfileActionUpdate{key, type, record}});
}

QJsonObject tst_ItemBeanLoading::stored(const QString& sn, const QString& page, const QString& type) const
{
    QFile file(m_store->profileDir(sn, kProfile) + "Profiles/" + page + "/manifest.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QJsonValue& c : QJsonDocument::fromJson(file.readAll()).object().value("Controllers").toArray())
        if (c.toObject().value("Type").toString() == type)
            return c.toObject().value("Actions").toObject();
    return {};
}

void tst_ItemBeanLoading::loadsCurrentPage()
{
    const QString sn = freshSerial("load-sn");
    const QString page = newDevice(sn);
    QVERIFY(!page.isEmpty());
    QCOMPARE(DeviceManager::instance().currentProfile(sn), kProfile);
    // A record with an action but no instance id, without name or title link.
    store(sn, page, "0_0", "Keypad", QJsonObject{{"Action", kKey}, {"ActionParam", QJsonObject{{"a", 1}}}});
    // A record without action keeps its id.
    store(sn, page, "1_0", "Keypad", QJsonObject{{"Action", ""}, {"ActionID", "old-id"}});
    // The knob reads its own controller even when the keys hold the same position.
    store(sn, page, "2_3", "Keypad", QJsonObject{{"Action", kKey}, {"ActionID", ItemBeanCommonUtils::createUuidWithoutBraces()}});
    const QString knobId = ItemBeanCommonUtils::createUuidWithoutBraces();
    store(sn, page, "2_3", "Encoder", QJsonObject{{"Action", kKnob}, {"ActionID", knobId}, {"Name", "Knob"}});
    // Keeps the automatic page keys away.
    store(sn, page, "0_3", "Keypad", QJsonObject{{"Action", kKey}, {"ActionID", ItemBeanCommonUtils::createUuidWithoutBraces()}});

    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);
    const ItemBeanPage table = m->loadCurrentPage(sn, "Q310X", "02");
    QCOMPARE(table.size(), 19);  // 14 keys, 2 buttons, 3 knobs
    QCOMPARE(content.size(), 19);

    const auto key = table.value("0_0");
    QCOMPARE(key->m_actionUuid, kKey);
    QCOMPARE(key->m_actionId.size(), 36);
    QCOMPARE(key->m_name, QString("Catalogue key"));
    QCOMPARE(key->m_linkedTitle, false);
    QCOMPARE(key->m_pageUuid, page);
    QVERIFY(key->m_parentPageUuid.isEmpty());
    QCOMPARE(key->m_pageIndex, 1);
    QCOMPARE(m->getItemBeanProfile(key->m_actionId), key);
    QCOMPARE(stored(sn, page, "Keypad").value("0_0").toObject().value("ActionID").toString(), key->m_actionId);

    // Reading keeps the id of a record without action; registering the page then drops it.
    ItemBeanProfileManager::ProfileSource source{sn, kProfile, page, QString(), m_store->profileDir(sn, kProfile),
                                                 QJsonObject{{"1_0", QJsonObject{{"ActionID", "old-id"}}}}, 1, "Q310X",
                                                 "02", "Keypad"};
    QCOMPARE(m->loadProfile("1_0", DeckControl(2), source)->m_actionId, QString("old-id"));
    QVERIFY(table.value("1_0")->m_actionUuid.isEmpty());
    QVERIFY(table.value("1_0")->m_actionId.isEmpty());

    const auto knob = table.value("2_3");
    QCOMPARE(knob->m_beanType, QString("Encoder"));
    QCOMPARE(knob->m_actionUuid, kKnob);
    QCOMPARE(knob->m_actionId, knobId);
    QCOMPARE(knob->m_column, 2);
    QCOMPARE(knob->m_row, 3);

    // An empty key stays empty and its title follows the action.
    QVERIFY(table.value("4_1")->m_actionUuid.isEmpty());
    QVERIFY(table.value("4_1")->m_linkedTitle);
    QVERIFY(!stored(sn, page, "Keypad").contains("4_1"));

    // The small-window key gets its default action at once, on disk too.
    const auto window = table.value("3_2");
    QCOMPARE(window->m_actionUuid, ItemBeanActionIds::SmallWindow);
    QCOMPARE(window->m_actionParam.value("SmallViewMode").toInt(), 1);
    // The catalogue facade names the small-window action itself (its background setting).
    QCOMPARE(window->m_name, QString::fromUtf8("背景设置"));
    QCOMPARE(stored(sn, page, "Keypad").value("3_2").toObject().value("Action").toString(),
             ItemBeanActionIds::SmallWindow);
    QCOMPARE(m->getSmallWindowPage(sn), 1);

    // Registry and page record hold the same objects.
    QCOMPARE(m->getPageProfile(sn, kProfile, page), table);
    QCOMPARE(m->getItemBeanProfile(sn, kProfile, page, "2_3"), knob);
    const ItemBeanPage knobs = m->getItemBeanProfileForBeanType(sn, kProfile, page, "Encoder");
    QCOMPARE(knobs.keys().size(), 3);
    QVERIFY(knobs.contains("4_3"));
    QCOMPARE(m->getItemBeanProfileFromCurrentPage(sn, "0_0"), key);
    QCOMPARE(m_store->profileConfig(sn, kProfile).pageConfigs.value(page).getController("Keypad").Actions.value("0_0"),
             key);
}

void tst_ItemBeanLoading::secondLoadReusesItems()
{
    const QString sn = freshSerial("again-sn");
    const QString page = newDevice(sn);
    store(sn, page, "3_2", "Keypad",
          QJsonObject{{"Action", ItemBeanActionIds::SmallWindow}, {"ActionID", ItemBeanCommonUtils::createUuidWithoutBraces()},
                      {"ActionParam", QJsonObject{{"SmallViewMode", 2}}}});
    const ItemBeanPage first = m->loadCurrentPage(sn, "Q310", "02");
    QCOMPARE(first.size(), 14);
    m->setSmallWindowPage(sn, 7);
    first.value("0_0")->m_pageIndex = 9;
    QSignalSpy content(m, &ItemBeanProfileManager::sigProfileContentChanged);
    const ItemBeanPage second = m->loadCurrentPage(sn, "Q310", "02");
    QCOMPARE(second, first);
    QCOMPARE(content.size(), 0);
    QCOMPARE(second.value("0_0")->m_pageIndex, 1);
    QCOMPARE(m->getSmallWindowPage(sn), 2);
}

void tst_ItemBeanLoading::folderPageIsLoadedInItsPlace()
{
    const QString sn = freshSerial("folder-sn");
    const QString top = newDevice(sn);
    store(sn, top, "1_1", "Keypad", QJsonObject{{"Action", kKey}, {"ActionID", ItemBeanCommonUtils::createUuidWithoutBraces()}});
    const QString folder = ItemBeanCommonUtils::createUuidWithoutBraces();
    const QString childId = ItemBeanCommonUtils::createUuidWithoutBraces();
    m_store->createChildPage(sn, kProfile, folder,
                             QJsonObject{{"2_1", QJsonObject{{"Action", kKey}, {"ActionID", childId}}}});
    m_store->addSubKey(sn, kProfile, folder);
    const ItemBeanPage table = m->loadCurrentPage(sn, "Q310", "02");
    m_store->clearSubKey(sn);

    QCOMPARE(table.value("2_1")->m_actionId, childId);
    QVERIFY(table.value("1_1")->m_actionUuid.isEmpty());
    QCOMPARE(table.value("2_1")->m_pageUuid, folder);
    QCOMPARE(table.value("2_1")->m_parentPageUuid, top);
    QCOMPARE(m->getPageProfile(sn, kProfile, folder).value("2_1"), table.value("2_1"));
    QVERIFY(m->getPageProfile(sn, kProfile, top).isEmpty());
    QCOMPARE(m->getItemBeanProfileFromCurrentPage(sn, "2_1"), table.value("2_1"));
}

void tst_ItemBeanLoading::smallWindowMode_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QJsonValue>("storedMode");
    QTest::addColumn<int>("loaded");

    QTest::newRow("Q310 02: 100 is reset") << "Q310" << "02" << QJsonValue(100) << 1;
    QTest::newRow("Q310 02: 5 stays") << "Q310" << "02" << QJsonValue(5) << 5;
    QTest::newRow("Q310H 01: 0 stays") << "Q310H" << "01" << QJsonValue(0) << 0;
    QTest::newRow("Q310H 01: 2 stays") << "Q310H" << "01" << QJsonValue(2) << 2;
    QTest::newRow("Q310H 01: 3 is reset") << "Q310H" << "01" << QJsonValue(3) << 1;
    QTest::newRow("Q310H 01: 100 is reset") << "Q310H" << "01" << QJsonValue(100) << 1;
    QTest::newRow("Q310H 01: -1 is reset") << "Q310H" << "01" << QJsonValue(-1) << 1;
    // The knob page is a mode the user may choose in the status key's editor on a Q310X.
    QTest::newRow("Q310X: 100 stays") << "Q310X" << "02" << QJsonValue(100) << 100;
    QTest::newRow("Q310X: 200 stays") << "Q310X" << "02" << QJsonValue(200) << 200;
    QTest::newRow("not whole reads as 1") << "Q310X" << "02" << QJsonValue(2.5) << 1;
    QTest::newRow("text reads as 1") << "Q310" << "02" << QJsonValue("3") << 1;
    QTest::newRow("beyond int reads as 1") << "Q310X" << "02" << QJsonValue(1e12) << 1;
}

void tst_ItemBeanLoading::smallWindowMode()
{
    QFETCH(QString, type);
    QFETCH(QString, solution);
    QFETCH(QJsonValue, storedMode);
    QFETCH(int, loaded);
    const QString sn = freshSerial(QString("window-%1").arg(QTest::currentDataTag()));
    const QString page = newDevice(sn);
    const QJsonObject record{{"Action", ItemBeanActionIds::SmallWindow}, {"ActionID", ItemBeanCommonUtils::createUuidWithoutBraces()},
                             {"ActionParam", QJsonObject{{"SmallViewMode", storedMode}}}};
    store(sn, page, "3_2", "Keypad", record);
    m->setSmallWindowPage(sn, 42);
    const ItemBeanPage table = m->loadCurrentPage(sn, type, solution);
    QCOMPARE(m->getSmallWindowPage(sn), loaded);
    // A corrected mode stays in memory; the page keeps what it had until the item is saved.
    QCOMPARE(stored(sn, page, "Keypad").value("3_2").toObject().value("ActionParam").toObject().value("SmallViewMode"),
             storedMode);
    QCOMPARE(table.value("3_2")->m_actionId, record.value("ActionID").toString());
}

void tst_ItemBeanLoading::smallWindowTableDefaults()
{
    QCOMPARE(m->getSmallWindowPage("never-seen"), 1);
    QVERIFY(!m->isContainsSmallWindowPage("never-seen"));
    m->setSmallWindowPage("seen", 0);
    QCOMPARE(m->getSmallWindowPage("seen"), 0);
    QVERIFY(m->isContainsSmallWindowPage("seen"));
    m->updateSnToPageMap({});
    QVERIFY(!m->isContainsSmallWindowPage(QString()));
}

void tst_ItemBeanLoading::q310xPageKeys_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("holdPrev");
    QTest::addColumn<bool>("given");

    QTest::newRow("both empty") << "Q310X" << false << true;
    QTest::newRow("one held") << "Q310X" << true << false;
    QTest::newRow("type only contains Q310X") << "Q310X-2" << false << false;
}

void tst_ItemBeanLoading::q310xPageKeys()
{
    QFETCH(QString, type);
    QFETCH(bool, holdPrev);
    QFETCH(bool, given);
    const QString sn = freshSerial(QString("pagekeys-%1").arg(QTest::currentDataTag()));
    const QString page = newDevice(sn);
    const QString heldId = ItemBeanCommonUtils::createUuidWithoutBraces();
    if (holdPrev)
        store(sn, page, "0_3", "Keypad", QJsonObject{{"Action", kKey}, {"ActionID", heldId}});
    const ItemBeanPage table = m->loadCurrentPage(sn, type, "02");
    QCOMPARE(table.size(), 19);
    const QJsonObject keys = stored(sn, page, "Keypad");
    if (given) {
        QCOMPARE(table.value("0_3")->m_actionUuid, ItemBeanActionIds::PagePrev);
        QCOMPARE(table.value("1_3")->m_actionUuid, ItemBeanActionIds::PageNext);
        QCOMPARE(keys.value("0_3").toObject().value("Action").toString(), ItemBeanActionIds::PagePrev);
        QCOMPARE(keys.value("1_3").toObject().value("Action").toString(), ItemBeanActionIds::PageNext);
        QCOMPARE(m->getItemBeanProfile(table.value("1_3")->m_actionId), table.value("1_3"));
    } else {
        QCOMPARE(table.value("0_3")->m_actionUuid, holdPrev ? kKey : QString());
        QVERIFY(table.value("1_3")->m_actionUuid.isEmpty());
        QVERIFY(!keys.contains("1_3"));
    }
}

void tst_ItemBeanLoading::gettersAnswerEmpty()
{
    const QString sn = freshSerial("unknown-type-sn");
    const QString page = newDevice(sn);
    QVERIFY(m->loadCurrentPage(sn, "NoSuchModel", "02").isEmpty());
    QCOMPARE(m->getItemBeanProfileFromCurrentPage(sn, "0_0"), QSharedPointer<ItemBeanProfile>());
    QVERIFY(m->getPageProfile(QString(), kProfile, page).isEmpty());
    QVERIFY(m->getPageProfile(sn, kProfile, QString()).isEmpty());
    QVERIFY(!m->getItemBeanProfile(sn, QString(), page, "0_0"));
    QVERIFY(m->getItemBeanProfileForBeanType(sn, kProfile, page, "Keypad").isEmpty());

    // A device without a current profile gets nothing filed, not a page under an empty id.
    const QString lost = "no-profile-sn";
    QVERIFY(m->loadCurrentPage(lost, "Q310", "02").isEmpty());
    QVERIFY(!m->contains(lost));
    QVERIFY(!m->getItemBeanProfileFromCurrentPage(lost, "0_0"));
}

QTEST_MAIN(tst_ItemBeanLoading)
#include "tst_itembeanloading.moc"
