#include "flowitembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QTest>

namespace {
const QString kAction = QStringLiteral("com.test.plug.key");

QJsonObject record(const QString& id)
{
    return QJsonObject{{"Action", kAction}, {"ActionID", id}};
}
}

// The consistency check of the registry's indexes, and re-keying a renamed profile. Each test
// has a registry of its own.
class tst_ItemBeanIndexes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyRegistryIsConsistent();
    void brokenIndexesAreReported();
    void renameReKeys();
    void renameRefusals();

private:
    QSharedPointer<ItemBeanProfile> container(ItemBeanProfileManager& m, const QString& action, int column, int row,
                                              const QJsonArray& actions);

    QTemporaryDir m_config;
    FakeActionTree m_tree;
    std::unique_ptr<PageFixture> m_fixture;
    QString m_page;
};

void tst_ItemBeanIndexes::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    m_tree.actions.insert(kAction, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m_page = ItemBeanCommonUtils::createUuidWithoutBraces();
    m_fixture->createPage(m_page);
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanIndexes::container(ItemBeanProfileManager& m, const QString& action,
                                                               int column, int row, const QJsonArray& actions)
{
    auto c = m_fixture->placeItem(m_page, column, row, action, ItemBeanCommonUtils::createUuidWithoutBraces());
    c->m_actionParam.insert("Actions", actions);
    m.addProfile(c);
    return c;
}

void tst_ItemBeanIndexes::emptyRegistryIsConsistent()
{
    ItemBeanProfileManager m;
    QList<QString> problems{"stale"};
    QVERIFY(m.validateIndexes(&problems));
    QVERIFY(problems.isEmpty());
    QVERIFY(m.validateIndexes());
}

void tst_ItemBeanIndexes::brokenIndexesAreReported()
{
    QList<QString> problems;
    {
        // A registry entry for an item that is not loaded.
        ItemBeanProfileManager m;
        auto loose = m_fixture->placeItem(m_page, 0, 0, kAction, "loose");
        m.registerActionProfile(loose);
        QVERIFY(!m.validateIndexes(&problems));
        QCOMPARE(problems, (QList<QString>{"registry size mismatch: expected 0, actual 1",
                                           "registry reverse size mismatch: expected 0, actual 1"}));
    }
    {
        // A cache no container owns, and a multi-action without its cache.
        ItemBeanProfileManager m;
        const ItemBeanPageAddress address{PageFixture::Device, PageFixture::Profile, m_page};
        auto multi = container(m, ItemBeanActionIds::Routine, 2, 1, {record("m-1")});
        QVERIFY(m.validateIndexes());
        m.detachParentFlowCache(multi);
        m.flowCacheStore().cache(address, "9_9");
        QVERIFY(!m.validateIndexes(&problems));
        QCOMPARE(QSet<QString>(problems.cbegin(), problems.cend()),
                 (QSet<QString>{"missing flow cache: 2_1", "orphan flow cache: 9_9"}));

        // A multi-action inside a pop key may lack a cache.
        auto pop = container(m, ItemBeanActionIds::PopKeyPop, 3, 1,
                             {QJsonObject{{"Action", ItemBeanActionIds::Routine}, {"ActionID", "nested"},
                                          {"ActionParam", QJsonObject{{"Actions", QJsonArray{record("n-1")}}}}}});
        Q_UNUSED(pop);
        m.flowCacheStore().takeParent(address, "9_9");
        container(m, ItemBeanActionIds::Routine, 2, 1, {record("m-2")});
        QVERIFY2(m.validateIndexes(&problems), qPrintable(problems.join('\n')));
    }
    {
        // A child whose index disagrees with its place in the cache.
        ItemBeanProfileManager m;
        auto paged = container(m, ItemBeanActionIds::Routine2, 1, 0,
                               QJsonArray{QJsonValue(QJsonArray{record("p-0"), record("p-1"), record("p-2")})});
        auto child = m.getItemBeanProfile("p-2");
        QVERIFY(child);
        static_cast<FlowItemBeanProfile*>(child.data())->m_flowIndex = 3;
        QVERIFY(!m.validateIndexes(&problems));
        QCOMPARE(problems, QList<QString>{"flow context mismatch: 1_0[0:2]"});
        static_cast<FlowItemBeanProfile*>(child.data())->m_flowIndex = 2;

        // Two loaded items under one instance id, and an action without one.
        auto twin = m_fixture->placeItem(m_page, 4, 0, kAction, "twin");
        m.addProfile(twin);
        twin->m_actionId = "p-0";
        auto bare = m_fixture->placeItem(m_page, 5, 0, kAction, "bare");
        m.addProfile(bare);
        bare->m_actionId.clear();
        QVERIFY(!m.validateIndexes(&problems));
        QVERIFY2(problems.contains("duplicate actionID: p-0"), qPrintable(problems.join('\n')));
        QVERIFY2(problems.contains("action has no actionID: " + kAction), qPrintable(problems.join('\n')));
    }
}

void tst_ItemBeanIndexes::renameReKeys()
{
    ItemBeanProfileManager m;
    auto plain = m_fixture->placeItem(m_page, 0, 0, kAction, "r-plain");
    m.addProfile(plain);
    auto multi = container(m, ItemBeanActionIds::Routine, 1, 0, {record("r-1"), record("r-2")});
    const auto children = m.getValidFlowItemBeanProfiles(multi);
    m.setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);

    m.renameProfile(PageFixture::Device, PageFixture::Profile, "Renamed");
    QCOMPARE(plain->m_profile, QString("Renamed"));
    QCOMPARE(m.getItemBeanProfile(PageFixture::Device, "Renamed", m_page, "0_0"), plain);
    QVERIFY(!m.getItemBeanProfile(PageFixture::Device, PageFixture::Profile, m_page, "0_0"));
    const ItemBeanPageAddress renamed{PageFixture::Device, "Renamed", m_page};
    QVERIFY(m.flowCacheStore().findCache(renamed, multi->getKey()));
    QVERIFY(!m.flowCacheStore().findCache({PageFixture::Device, PageFixture::Profile, m_page}, multi->getKey()));
    QCOMPARE(m.getValidFlowItemBeanProfiles(multi), children);
    QCOMPARE(children.at(0)->m_profile, QString("Renamed"));
    QCOMPARE(m.getItemBeanProfile("r-1"), children.at(0));
    QCOMPARE(m.getItemBeanProfileFromCurrentPage(PageFixture::Device, "0_0"), plain);
    QList<QString> problems;
    QVERIFY2(m.validateIndexes(&problems), qPrintable(problems.join('\n')));
}

void tst_ItemBeanIndexes::renameRefusals()
{
    ItemBeanProfileManager m;
    auto one = m_fixture->placeItem(m_page, 0, 0, kAction, "a-1");
    m.addProfile(one);
    auto two = m_fixture->placeItem(m_page, 0, 0, kAction, "b-1");
    two->m_profile = "Taken";
    m.addProfile(two);
    m.setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);

    m.renameProfile(PageFixture::Device, PageFixture::Profile, PageFixture::Profile);
    m.renameProfile(PageFixture::Device, PageFixture::Profile, "Taken");
    m.renameProfile(PageFixture::Device, PageFixture::Profile, QString());
    QCOMPARE(one->m_profile, PageFixture::Profile);
    QCOMPARE(m.getItemBeanProfile(PageFixture::Device, "Taken", m_page, "0_0"), two);
    QCOMPARE(m.getItemBeanProfileFromCurrentPage(PageFixture::Device, "0_0"), one);
}

QTEST_MAIN(tst_ItemBeanIndexes)
#include "tst_itembeanindexes.moc"
