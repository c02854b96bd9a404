#include "flowitembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kGone = QStringLiteral("com.test.gone.key");      // plug-in "com.test.gone"
const QString kStays = QStringLiteral("com.test.stays.key");
const QString kBare = QStringLiteral("bareplugin");              // the plug-in id is the whole text

QJsonObject record(const QString& action, const QString& id)
{
    return QJsonObject{{"Action", action}, {"ActionID", id}};
}
}

// Loaded actions follow the plug-ins that come and go: the question mark, the deck redraws,
// the filled-in plug-in record and the announcements to a plug-in that connects.
class tst_ItemBeanPluginRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void markMissingActions();
    void unmarkReturningActions();
    void announceToAConnectingPlugin();

private:
    QSharedPointer<ItemBeanProfile> load(int column, int row, const QString& action, const QString& id)
    {
        auto item = m_fixture->placeItem(m_page, column, row, action, id);
        m->addProfile(item);
        m->persistActionProfiles({item});
        return item;
    }

    QTemporaryDir m_config;
    FakeActionTree m_tree;
    RecordingPluginHost m_host;
    std::unique_ptr<PageFixture> m_fixture;
    std::unique_ptr<ItemBeanProfileManager> m;
    QString m_page;
};

void tst_ItemBeanPluginRefresh::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    m_fixture = std::make_unique<PageFixture>();
}

void tst_ItemBeanPluginRefresh::init()
{
    m_tree.actions.clear();
    for (const QString& a : {kStays, ItemBeanActionIds::Routine})
        m_tree.actions.insert(a, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m = std::make_unique<ItemBeanProfileManager>();
    m->setPluginHost(&m_host);
    m_host.told.clear();
    m_host.external.clear();
    m_page = ItemBeanCommonUtils::createUuidWithoutBraces();
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
}

void tst_ItemBeanPluginRefresh::cleanup()
{
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m.reset();
}

void tst_ItemBeanPluginRefresh::markMissingActions()
{
    auto gone = load(0, 0, kGone, "g-1");
    auto stays = load(1, 0, kStays, "s-1");
    auto status = load(3, 2, ItemBeanActionIds::SmallWindow, "w-1");
    auto empty = load(2, 0, QString(), QString());
    auto multi = m_fixture->placeItem(m_page, 0, 1, ItemBeanActionIds::Routine, "m-1");
    multi->m_actionParam.insert("Actions", QJsonArray{record(kGone, "mc-1"), record(kStays, "mc-2")});
    m->addProfile(multi);
    QSignalSpy deck(m.get(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);

    m->setQuestionMarkIcon();
    QVERIFY(gone->isQuestionMark());
    QVERIFY(!stays->isQuestionMark() && !status->isQuestionMark() && !empty->isQuestionMark());
    // A multi-action keeps its own icon; its missing child shows the mark, and the key is not
    // redrawn for the child's sake.
    QVERIFY(!multi->isQuestionMark());
    QVERIFY(m->getItemBeanProfile("mc-1")->isQuestionMark());
    QVERIFY(!m->getItemBeanProfile("mc-2")->isQuestionMark());
    QCOMPARE(deck.size(), 1);
    QCOMPARE(deck.at(0).at(0).value<QSharedPointer<ItemBeanProfile>>(), gone);

    // Nothing changed in the catalogue: nothing more happens.
    m->setQuestionMarkIcon();
    QCOMPARE(deck.size(), 1);

    // Without a catalogue every action is missing except the status key's.
    PluginActionParameter::instance()->setActionTree(nullptr);
    m->setQuestionMarkIcon();
    QVERIFY(stays->isQuestionMark());
    QVERIFY(!status->isQuestionMark());
}

void tst_ItemBeanPluginRefresh::unmarkReturningActions()
{
    auto first = load(0, 0, kGone, "g-1");
    auto second = load(1, 0, kGone, "g-2");
    auto other = load(2, 0, "com.test.never.key", "n-1");
    m->setQuestionMarkIcon();
    QVERIFY(first->isQuestionMark() && second->isQuestionMark() && other->isQuestionMark());
    QVERIFY(first->m_plugin.isEmpty());

    // The plug-in is installed again.
    m_tree.actions.insert(kGone, {});
    QSignalSpy deck(m.get(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    m->resetStateIcon();
    QVERIFY(!first->isQuestionMark() && !second->isQuestionMark());
    QVERIFY(other->isQuestionMark());
    QCOMPARE(deck.size(), 2);
    QCOMPARE(first->m_plugin.value("UUID").toString(), QString("com.test.plug"));
    QCOMPARE(second->m_plugin.value("UUID").toString(), QString("com.test.plug"));
    // One write for the page: exactly one of the two records reached the page file.
    const QJsonObject page = m_fixture->keypadActions(m_page);
    const int written = int(!page.value("0_0").toObject().value("Plugin").toObject().isEmpty())
        + int(!page.value("1_0").toObject().value("Plugin").toObject().isEmpty());
    QCOMPARE(written, 1);
}

void tst_ItemBeanPluginRefresh::announceToAConnectingPlugin()
{
    auto marked = load(0, 0, kGone, "g-1");
    auto bare = load(1, 0, kBare, "b-1");
    auto multi = m_fixture->placeItem(m_page, 0, 1, ItemBeanActionIds::Routine, "m-1");
    multi->m_actionParam.insert("Actions", QJsonArray{record(kGone, "mc-1"), record(kStays, "mc-2")});
    m->addProfile(multi);
    m->setQuestionMarkIcon();
    QVERIFY(marked->isQuestionMark());
    m_host.told.clear();

    // A UUID of no running plug-in: nothing, even with actions of that id loaded.
    m->initJsParam("com.test.gone");
    QVERIFY(m_host.told.isEmpty());
    QVERIFY(marked->isQuestionMark());

    // The plug-in runs now: every one of its actions is announced again and gets its icon
    // back, although the catalogue still does not list it.
    m_host.external = {"com.test.gone", kBare};
    m->initJsParam("com.test.gone");
    QVERIFY(!marked->isQuestionMark());
    const QString childKey = m->getItemBeanProfile("mc-1")->getKey();
    QCOMPARE(QSet<QString>(m_host.told.cbegin(), m_host.told.cend()),
             (QSet<QString>{"add:0_0", "active:0_0", "add:" + childKey, "active:" + childKey}));
    QCOMPARE(m_host.told.size(), 4);
    QCOMPARE(m_host.told.indexOf("add:0_0") + 1, m_host.told.indexOf("active:0_0"));

    // An action id without a full stop belongs to the plug-in of that whole id.
    m_host.told.clear();
    m->initJsParam(kBare);
    QCOMPARE(m_host.told, (QStringList{"add:1_0", "active:1_0"}));
    Q_UNUSED(bare);
}

QTEST_MAIN(tst_ItemBeanPluginRefresh)
#include "tst_itembeanpluginrefresh.moc"
