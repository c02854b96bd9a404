// The Q310X strip of the real deck board in the window the program builds: its page records reach
// the strip's elements, and what the user does on them reaches the editor area and the store.
#include "baseeditor.h"
#include "ownwindow.h"
#include "elementmanager.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {
const QString kSn = QStringLiteral("x-sn");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
// The strip's two buttons sit below the key grid, in the fourth row.
const QString kButton1 = QStringLiteral("0_3");
const QString kButton2 = QStringLiteral("1_3");
}  // namespace

class tst_MainWindowBoardStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void clickOpensTheEditor();
    void deleteClosesTheEditor();
    void swapSelectsTheTarget();
    void folderFromTheStripMakesItsPage();

private:
    QSharedPointer<ItemBeanProfile> pageItem(const QString& key) const
    {
        return ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(kSn, key);
    }
    QWidget* strip(const char* name) const { return m_own.window->findChild<QWidget*>(QLatin1String(name)); }

    QTemporaryDir m_home;
    FakeCatalogue m_actionTree;
    QStringList m_pages;
    OwnWindow m_own;
};

void tst_MainWindowBoardStrip::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    for (const QString& action : {kOpen, kNext})
        m_actionTree.folders.insert(action, QString());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    m_pages = addDeviceWithProfile(kSn, "Q310X", "Default", 1);

    m_own.build(m_actionTree);
    QVERIFY(m_own.window->dispatchPorts().board);
    QVERIFY(strip("btn_1") && strip("btn_2"));
}

void tst_MainWindowBoardStrip::init()
{
    // Each function starts from the two stored actions, read again from the store.
    for (const QString& key : {kButton1, kButton2})
        ItemBeanProfileManager::instance()->remove(kSn, QStringLiteral("Default"), m_pages[0], key);
    storeAction(kSn, "Default", m_pages[0], kButton1, actionRecord(kOpen, "open-1"));
    storeAction(kSn, "Default", m_pages[0], kButton2, actionRecord(kNext, "next-2"));
    m_own.window->editors().OnHideActionEditor();
    ElementManager::getInstance()->clearSelected();
    m_own.window->deviceList().setCurrentProfileForCurrentDevice(DeviceManager::instance().deviceInfo(kSn));
    m_own.window->LoadCurrentPage(kSn);
    QVERIFY(pageItem(kButton1));
    QCOMPARE(pageItem(kButton1)->m_actionUuid, kOpen);
    // The page the window loaded is the one the strip's elements show.
    QCOMPARE(ElementManager::getInstance()->getProfile(DECK_Q310X_BTN1), pageItem(kButton1));
}

void tst_MainWindowBoardStrip::cleanupTestCase()
{
    m_own.window.reset();
    QVERIFY(!ElementManager::getInstance()->signalHandler());
    QVERIFY(!ElementManager::getInstance()->profileUpdater());
}

void tst_MainWindowBoardStrip::clickOpensTheEditor()
{
    QTest::mouseClick(strip("btn_1"), Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), pageItem(kButton1));
}

void tst_MainWindowBoardStrip::deleteClosesTheEditor()
{
    const QSharedPointer<ItemBeanProfile> item = pageItem(kButton1);
    m_own.window->editors().onShowItemActionEditor(item, strip("btn_1"));
    QVERIFY(m_own.window->editors().currentEditor());

    // The strip's menu deletes through the registry, as here.
    ElementManager::getInstance()->removeActionInfo(DECK_Q310X_BTN1);
    QVERIFY(item->m_actionUuid.isEmpty());
    QVERIFY(!m_own.window->editors().currentEditor());
    QCOMPARE(pageItem(kButton2)->m_actionUuid, kNext);
}

void tst_MainWindowBoardStrip::swapSelectsTheTarget()
{
    const QSharedPointer<ItemBeanProfile> source = pageItem(kButton1);
    const QSharedPointer<ItemBeanProfile> target = pageItem(kButton2);
    m_own.window->editors().onShowItemActionEditor(source, strip("btn_1"));
    QVERIFY(m_own.window->editors().currentEditor());

    // A move of button 1's action onto button 2, as the strip's drop makes it.
    ElementManager::getInstance()->swapPosition(target, source);
    QCOMPARE(target->m_actionUuid, kOpen);
    QCOMPARE(source->m_actionUuid, kNext);
    QVERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), target);
}

void tst_MainWindowBoardStrip::folderFromTheStripMakesItsPage()
{
    ProfileManager* store = ProfileManager::instance();
    const QString dir = QDir(store->profileDir(kSn, "Default")).absolutePath() + '/';
    QVERIFY(dir.size() > 1);
    const QString page = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ElementManager::getInstance()->onAddChildPage(QStringLiteral("Default"), page);
    QVERIFY(QFileInfo::exists(dir + "Profiles/" + page + "/manifest.json"));
}

QTEST_MAIN(tst_MainWindowBoardStrip)
#include "tst_mainwindowboardstrip.moc"
