// The Q310X strip of the real deck board in the window the program builds: its page records reach
// the strip's elements, and what the user does on them reaches the editor area and the store.
#include "baseeditor.h"
#include "cataloguedrop.h"
#include "deckboardport.h"
#include "decklabelstub.h"
#include "dinfohelper.h"
#include "ownwindow.h"
#include "elementmanager.h"
#include "itembeanbutton.h"
#include "itembeancommonutils.h"
#include "itembeanprofilemanager.h"
#include "customtabbar.h"
#include "mainwindowform.h"
#include "tavelodeck.h"
#include "interfacelanguage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QUuid>

#include <memory>

namespace {
const QString kSn = QStringLiteral("x-sn");
// A second Q310X, whose default profile could not be imported: it has no profile or page.
const QString kPageless = QStringLiteral("y-sn");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
// The strip's two buttons sit below the key grid, in the fourth row.
const QString kButton1 = QStringLiteral("0_3");
const QString kButton2 = QStringLiteral("1_3");

// In the one profile the deck has.
QString storedAction(const QString& sn, const QString& page, const QString& key)
{
    return storedAction(sn, QStringLiteral("Default"), page, key);
}
}  // namespace

class tst_MainWindowBoardStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void clickOpensTheEditor();
    void deleteClearsTheButtonEverywhere_data();
    void deleteClearsTheButtonEverywhere();
    void deletingAFolderTakesItsPage();
    void aGridKeyTakesTheSelectionFromTheStrip();
    void aTitleChangeShowsOnTheStrip();
    void leavingAContainerSelectsItsButtonAgain();
    void thePageRowStandsClearOfTheStrip_data();
    void thePageRowStandsClearOfTheStrip();
    void swapSelectsTheTarget();
    void folderFromTheStripMakesItsPage();
    void aDropOnADeckWithoutAPageSaysWhy_data();
    void aDropOnADeckWithoutAPageSaysWhy();
    void aDropTheStoreRefusesSaysWhy();

private:
    QSharedPointer<ItemBeanProfile> pageItem(const QString& key) const { return currentPageItem(kSn, key); }
    QWidget* strip(const char* name) const { return stripControl(m_own, name); }
    // A window started in German, the deck picked in its device menu, its page on the strip.
    void showDeckInGerman()
    {
        m_own.buildIn(QStringLiteral("de_DE"), m_actionTree);
        m_own.link.running.insert(kSn);
        m_own.window->resize(1280, 768);
        m_own.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
        WindowDeviceList& devices = m_own.window->deviceList();
        devices.activateDeviceAction(devices.deviceAction(kSn));
        QTRY_COMPARE(ElementManager::getInstance()->getProfile(DECK_Q310X_BTN1), pageItem(kButton1));
    }
    DeckLabelStub* label1() const { return m_own.window->findChild<DeckLabelStub*>(QStringLiteral("label_1")); }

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
    // The deck is connected: what changes on its page goes out to it.
    m_own.link.running.insert(kSn);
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

void tst_MainWindowBoardStrip::deleteClearsTheButtonEverywhere_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the editor's trash") << "trash";
    QTest::newRow("the strip's menu") << "menu";
    QTest::newRow("the Delete key on the clicked button") << "key";
}

// Either way the action goes from the control, its label, the store on disk and the deck, as a
// grid key's delete takes it; the other button keeps its own.
void tst_MainWindowBoardStrip::deleteClearsTheButtonEverywhere()
{
    QFETCH(QString, how);
    const QSharedPointer<ItemBeanProfile> item = pageItem(kButton1);
    QTest::mouseClick(strip("btn_1"), Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), item);
    QCOMPARE(storedAction(kSn, m_pages[0], kButton1), kOpen);
    m_own.link.submitted.clear();

    if (how == QLatin1String("trash")) {
        auto* trash = m_own.window->editors().currentEditor()->findChild<QToolButton*>(QStringLiteral("del_action"));
        QVERIFY(trash);
        trash->click();
    } else if (how == QLatin1String("key")) {
        // Where a real key goes after the click: the window's widget with the keyboard.
        QWidget* keyboard = m_own.window->focusWidget();
        QVERIFY(keyboard);
        QTest::keyClick(keyboard, Qt::Key_Delete);
    } else {
        auto* del = strip("btn_1")->findChild<QAction*>(QStringLiteral("act_del_item"), Qt::FindDirectChildrenOnly);
        QVERIFY(del);
        del->trigger();
    }
    QVERIFY(!m_own.window->editors().currentEditor());
    QVERIFY(item->m_actionUuid.isEmpty());
    QCOMPARE(ElementManager::getInstance()->getProfile(DECK_Q310X_BTN1), item);
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), 0);
    QVERIFY(label1());
    QCOMPARE(label1()->shownText().remove(QChar::LineSeparator), DInfoHelper::getDefaultLabel(DECK_Q310X_BTN1));
    QCOMPARE(storedAction(kSn, m_pages[0], kButton1), QString());
    QCOMPARE(storedAction(kSn, m_pages[0], kButton2), kNext);
    QCOMPARE(pageItem(kButton2)->m_actionUuid, kNext);
    bool toTheDeck = false;
    for (const FakeDeckLink::Submitted& sent : m_own.link.submitted)
        toTheDeck = toTheDeck || (sent.sn == kSn && sent.key == kButton1);
    QVERIFY2(toTheDeck, "the deck was not sent the cleared button");

    // A click on the button finds nothing left to edit.
    QTest::mouseClick(strip("btn_1"), Qt::LeftButton);
    QVERIFY(!m_own.window->editors().currentEditor());

    // A change of profile and back reads the page from the store: the button stays empty.
    ProfileManager::instance()->createProfile(kSn, QStringLiteral("Other"), QPixmap(), QString());
    m_own.window->OnProfileChanged(QStringLiteral("Other"), kSn);
    m_own.window->OnProfileChanged(QStringLiteral("Default"), kSn);
    QTRY_COMPARE(DeviceManager::instance().currentProfile(kSn), QStringLiteral("Default"));
    QVERIFY(ElementManager::getInstance()->getProfile(DECK_Q310X_BTN1));
    QVERIFY(ElementManager::getInstance()->getProfile(DECK_Q310X_BTN1)->m_actionUuid.isEmpty());
    QCOMPARE(ElementManager::getInstance()->getProfile(DECK_Q310X_BTN2)->m_actionUuid, kNext);
    ProfileManager::instance()->removeProfiles(kSn, {QStringLiteral("Other")});
}

// A folder on a strip button keeps its page in the profile; the editor's trash takes both.
void tst_MainWindowBoardStrip::deletingAFolderTakesItsPage()
{
    const QString dir = QDir(ProfileManager::instance()->profileDir(kSn, "Default")).absolutePath() + '/';
    const QString page = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ItemBeanProfileManager::instance()->remove(kSn, QStringLiteral("Default"), m_pages[0], kButton1);
    storeAction(kSn, "Default", m_pages[0], kButton1,
                actionRecord(ItemBeanActionIds::Folder, "folder-1", QJsonObject{{QStringLiteral("ProfileUUID"), page}}));
    m_own.window->LoadCurrentPage(kSn);
    ElementManager::getInstance()->onAddChildPage(QStringLiteral("Default"), page);
    QVERIFY(QFileInfo::exists(dir + "Profiles/" + page + "/manifest.json"));
    const QSharedPointer<ItemBeanProfile> item = pageItem(kButton1);
    QCOMPARE(item->m_actionUuid, ItemBeanActionIds::Folder);

    m_own.window->editors().onShowItemActionEditor(item, nullptr);
    QVERIFY(m_own.window->editors().currentEditor());
    auto* trash = m_own.window->editors().currentEditor()->findChild<QToolButton*>(QStringLiteral("del_action"));
    QVERIFY(trash);
    trash->click();
    QVERIFY(item->m_actionUuid.isEmpty());
    QCOMPARE(storedAction(kSn, m_pages[0], kButton1), QString());
    QTRY_VERIFY(!QFileInfo::exists(dir + "Profiles/" + page));
}

// One selection on the board: a grid key chosen after a strip button leaves the strip unselected.
void tst_MainWindowBoardStrip::aGridKeyTakesTheSelectionFromTheStrip()
{
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
    QTest::mouseClick(strip("btn_1"), Qt::LeftButton);
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), int(DECK_Q310X_BTN1));
    QTRY_VERIFY(label1()->isVisible());

    auto* board = dynamic_cast<DeckBoardPort*>(m_own.window->dispatchPorts().board);
    QVERIFY(board);
    QPointer<ItemBeanButton> key = board->keys().value(QStringLiteral("0_0"));
    QVERIFY(key);
    QTest::mouseClick(key, Qt::LeftButton);
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), 0);
    QVERIFY(!pageItem(kButton1)->m_selected);
    QVERIFY(!label1()->isVisible());
}

// A title the editor gives a strip button shows on the button's label at once.
void tst_MainWindowBoardStrip::aTitleChangeShowsOnTheStrip()
{
    const QSharedPointer<ItemBeanProfile> item = pageItem(kButton1);
    QVERIFY(label1());
    QVERIFY(label1()->shownText() != QStringLiteral("Mail"));
    item->setText(0, QStringLiteral("Mail"), 0, true);
    QCOMPARE(label1()->shownText(), QStringLiteral("Mail"));
}

void tst_MainWindowBoardStrip::swapSelectsTheTarget()
{
    const QSharedPointer<ItemBeanProfile> source = pageItem(kButton1);
    const QSharedPointer<ItemBeanProfile> target = pageItem(kButton2);
    m_own.window->editors().onShowItemActionEditor(source, strip("btn_1"));
    QVERIFY(m_own.window->editors().currentEditor());

    // A move of button 1's action onto button 2, as the strip's drop makes it.
    m_own.link.submitted.clear();
    ElementManager::getInstance()->swapPosition(target, source);
    QCOMPARE(target->m_actionUuid, kOpen);
    QCOMPARE(source->m_actionUuid, kNext);
    QVERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), target);
    // The store holds the move, and the deck is sent both buttons.
    QCOMPARE(storedAction(kSn, m_pages[0], kButton1), kNext);
    QCOMPARE(storedAction(kSn, m_pages[0], kButton2), kOpen);
    QStringList sentKeys;
    for (const FakeDeckLink::Submitted& sent : m_own.link.submitted)
        sentKeys.append(sent.key);
    QVERIFY2(sentKeys.contains(kButton1) && sentKeys.contains(kButton2), qPrintable(sentKeys.join(", ")));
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

// Back from a multi-action's list, the strip button that holds it is the board's selection again.
void tst_MainWindowBoardStrip::leavingAContainerSelectsItsButtonAgain()
{
    ItemBeanProfileManager::instance()->remove(kSn, QStringLiteral("Default"), m_pages[0], kButton1);
    storeAction(kSn, "Default", m_pages[0], kButton1,
                actionRecord(ItemBeanActionIds::Routine, "multi-1", QJsonObject{{QStringLiteral("Actions"), QJsonArray()}}));
    m_own.window->LoadCurrentPage(kSn);
    const QSharedPointer<ItemBeanProfile> item = pageItem(kButton1);
    QCOMPARE(item->m_actionUuid, ItemBeanActionIds::Routine);
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));

    QTest::mouseDClick(strip("btn_1"), Qt::LeftButton);
    auto* back = m_own.window->findChild<QToolButton*>(QStringLiteral("multi_back"));
    QVERIFY(back);
    QTRY_VERIFY(back->isVisible());
    // While the list is open no control is selected.
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), 0);
    QVERIFY(!item->m_selected);

    back->click();
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), int(DECK_Q310X_BTN1));
    QVERIFY(item->m_selected);
    QTRY_VERIFY(label1()->isVisible());
    QVERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), item);
}

void tst_MainWindowBoardStrip::thePageRowStandsClearOfTheStrip_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en_US");
    QTest::newRow("German") << QStringLiteral("de_DE");
}

// On a desktop's screen the window at its size shows the Q310X's strip whole, and the page row
// under it, with its tabs, whole and clear of it.
void tst_MainWindowBoardStrip::thePageRowStandsClearOfTheStrip()
{
    QFETCH(QString, language);
    m_own.buildIn(language, m_actionTree);
    m_own.link.running.insert(kSn);
    m_own.window->deviceList().setCurrentProfileForCurrentDevice(DeviceManager::instance().deviceInfo(kSn));
    // The profile shown, as the profile row shows it: its tabs are made.
    m_own.window->OnProfileChanged(QStringLiteral("Default"), kSn);
    QCOMPARE(m_own.window->pageContainer()->findChild<QLabel*>(QStringLiteral("label"))->text(),
             language == QLatin1String("de_DE") ? QStringLiteral("Seite:") : QStringLiteral("Page:"));
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
    const MainWindowForm& form = m_own.window->form();
    QWidget* strip = form.bean_panel->findChild<QWidget*>(QStringLiteral("dialArea"));
    QVERIFY(strip);
    QTRY_VERIFY(strip->isVisible() && form.frame_5->isVisible());
    QTRY_VERIFY(m_own.window->pageTabBar()->count() >= 2);
    QApplication::processEvents();

    const QString grabs = QStringLiteral(TAVELO_BUILD_DIR "/mainwindow");
    QDir().mkpath(grabs);
    m_own.window->grab().save(grabs + QStringLiteral("/q310x-page-row-%1.png").arg(language));
    QWidget* window = m_own.window.get();
    const QRect stripRect(strip->mapTo(window, QPoint()), strip->size());
    const QRect row(form.frame_5->mapTo(window, QPoint()), form.frame_5->size());
    const QRect page(form.frame_17->mapTo(window, QPoint()), form.frame_17->size());
    const QString where = QStringLiteral("strip %1,%2 %3x%4, page row %5,%6 %7x%8, board page %9x%10")
                              .arg(stripRect.x()).arg(stripRect.y()).arg(stripRect.width()).arg(stripRect.height())
                              .arg(row.x()).arg(row.y()).arg(row.width()).arg(row.height())
                              .arg(page.width()).arg(page.height());
    QVERIFY2(row.top() > stripRect.bottom(), qPrintable(where));
    QVERIFY2(page.contains(row) && page.contains(stripRect), qPrintable(where));
    QVERIFY2(window->rect().contains(page), qPrintable(where));
    // The tabs and the label before them are inside the row.
    for (QWidget* part : {static_cast<QWidget*>(m_own.window->pageTabBar()),
                          m_own.window->pageContainer()->findChild<QWidget*>(QStringLiteral("label"))}) {
        QVERIFY(part);
        const QRect shown(part->mapTo(window, QPoint()), part->size());
        QVERIFY2(row.contains(shown), qPrintable(where));
    }
}

void tst_MainWindowBoardStrip::aDropOnADeckWithoutAPageSaysWhy_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("a strip button") << kButton1;
    QTest::newRow("a grid key") << QStringLiteral("0_0");
}

// Shown after the deck that has a page, a deck without one (its default profile not imported)
// shows its own empty controls, on the strip and in the grid; a drop on them is refused with a
// notice in the user's language and a log line, and lands on no page, the other deck's neither.
void tst_MainWindowBoardStrip::aDropOnADeckWithoutAPageSaysWhy()
{
    QFETCH(QString, control);
    showDeckInGerman();
    if (QTest::currentTestFailed())
        return;
    WindowDeviceList& devices = m_own.window->deviceList();

    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310X"), QStringLiteral("Deck"),
                                                   QStringLiteral("Q310X"), kPageless, QString());
    devices.installDeviceToList(QStringLiteral("Q310X"), kPageless);
    QVERIFY(devices.deviceAction(kPageless));
    devices.activateDeviceAction(devices.deviceAction(kPageless));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), kPageless);
    QVERIFY(ProfileManager::instance()->profileNamesList(kPageless).isEmpty());
    for (DeckControl button : {DECK_Q310X_BTN1, DECK_Q310X_BTN2}) {
        const QSharedPointer<ItemBeanProfile> record = ElementManager::getInstance()->getProfile(button);
        QVERIFY(record);
        QCOMPARE(record->m_deviceSn, kPageless);
        QVERIFY(record->m_actionUuid.isEmpty());
    }

    QWidget* target = nullptr;
    if (control == kButton1) {
        target = strip("btn_1");
    } else {
        auto* board = dynamic_cast<DeckBoardPort*>(m_own.window->dispatchPorts().board);
        QVERIFY(board);
        target = board->keys().value(control);
    }
    QVERIFY(target);
    expectRefusedDrop(target, kNext, QStringLiteral("^Drop refused on control .*no profile or page"),
                      QStringLiteral("Dieses Gerät hat noch kein Profil"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(ElementManager::getInstance()->getProfile(DECK_Q310X_BTN1)->m_actionUuid.isEmpty());
    QVERIFY(ProfileManager::instance()->profileNamesList(kPageless).isEmpty());
    QCOMPARE(storedAction(kSn, m_pages[0], kButton1), kOpen);
    QCOMPARE(storedAction(kSn, m_pages[0], QStringLiteral("0_0")), QString());
    // It goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!refusalNotice(m_own.window.get()), 10000);
}

// A page written elsewhere may hold the folder's back action on a strip button, which the store
// never replaces. A drop there, its replacement confirmed once and for all, is refused with a
// notice in the user's language that gives the store's reason, and a log line with it; the page
// keeps its action.
void tst_MainWindowBoardStrip::aDropTheStoreRefusesSaysWhy()
{
    QSettings answers(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    answers.setValue(QStringLiteral("msgbox_show_again"), false);
    const auto askAgain = qScopeGuard([&answers] { answers.remove(QStringLiteral("msgbox_show_again")); });
    ItemBeanProfileManager::instance()->remove(kSn, QStringLiteral("Default"), m_pages[0], kButton1);
    storeAction(kSn, "Default", m_pages[0], kButton1, actionRecord(ItemBeanActionIds::PageBack, "back-1"));
    showDeckInGerman();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pageItem(kButton1)->m_actionUuid, ItemBeanActionIds::PageBack);

    expectRefusedDrop(strip("btn_1"), kNext,
                      QStringLiteral("^Drop refused on control 16 : the action was not stored: .*fixed page action"),
                      QStringLiteral("die Zurück-Taste eines Ordners behalten ihre eigene Aktion"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pageItem(kButton1)->m_actionUuid, ItemBeanActionIds::PageBack);
    QCOMPARE(storedAction(kSn, m_pages[0], kButton1), ItemBeanActionIds::PageBack);
    QTRY_VERIFY_WITH_TIMEOUT(!refusalNotice(m_own.window.get()), 10000);
}

QTEST_MAIN(tst_MainWindowBoardStrip)
#include "tst_mainwindowboardstrip.moc"
