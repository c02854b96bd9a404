// The Q310X's status screen while a strip knob is edited in the window the program builds: the
// screen may show the knob page, the store keeps the user's mode, and the mode comes back in the
// window, on the deck and in the store however the knob's editing ends.
#include "appcontext.h"
#include "baseeditor.h"
#include "bundlehome.h"
#include "cataloguedrop.h"
#include "elementmanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofilemanager.h"
#include "ownwindow.h"
#include "q3xwidgetstub.h"
#include "tavelodeck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {
const QString kSn = QStringLiteral("x-sn");
const QString kProfile = QStringLiteral("Default");
const QString kOther = QStringLiteral("Other");
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kStatusKey = QStringLiteral("3_2");
const QString kKnobKey = QStringLiteral("2_3");
const QString kButton1 = QStringLiteral("0_3");
// The mode the user chose for the status screen: the clock is 1, this is another.
constexpr int kUserMode = 2;
constexpr int kKnobPage = 100;

// The status key's "SmallViewMode" in its page's manifest on disk; -1 when it holds none.
int storedMode(const QString& page)
{
    QFile file(QDir(ProfileManager::instance()->profileDir(kSn, kProfile))
                   .filePath(QStringLiteral("Profiles/%1/manifest.json").arg(page)));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& controller : manifest.value(QStringLiteral("Controllers")).toArray()) {
        const QJsonObject action = controller.toObject().value(QStringLiteral("Actions")).toObject().value(kStatusKey).toObject();
        const QJsonObject param = action.value(QStringLiteral("ActionParam")).toObject();
        if (param.contains(QStringLiteral("SmallViewMode")))
            return param.value(QStringLiteral("SmallViewMode")).toInt(-1);
    }
    return -1;
}

// Clicks OK on the replace prompt once it is up.
void answerReplacePromptWithOk()
{
    QTimer::singleShot(0, qApp, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerReplacePromptWithOk();
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::YesRole)
                button->click();
    });
}
}  // namespace

class tst_MainWindowKnobPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void theUsersModeComesBackWhenTheKnobsEditingEnds_data();
    void theUsersModeComesBackWhenTheKnobsEditingEnds();
    void aKnobPageTheUserChoseStays();
    void anotherKnobOfTheDeckKeepsTheKnobPage();
    void aWriteOfThePageKeepsTheUsersMode_data();
    void aWriteOfThePageKeepsTheUsersMode();
    void aKnobTurnedWhileItIsEditedKeepsTheKnobPage();
    void aPageLoadPacksTheUsersMode_data();
    void aPageLoadPacksTheUsersMode();
    void aPageRoundTripShowsTheControlsAsTheyAre();

private:
    QSharedPointer<ItemBeanProfile> pageItem(const QString& key) const { return currentPageItem(kSn, key); }
    // Drops an action on the knob, which opens its editor: whether its status screen shows the
    // knob page then.
    bool editTheKnob();
    QWidget* strip(const char* name) const { return stripControl(m_own, name); }
    // The window started again on the store as it is, the deck shown; its loaded pages and
    // status-screen state go with it, as a process of its own would start without them.
    void startWindow();
    void storeStatusMode(const QJsonValue& mode);
    // The status screen's text the window sends the deck: its first field is the shown mode.
    int modeSentToTheDeck() const
    {
        return m_own.window->statusScreen().buildSendDataString(kSn, "0", "0", "0").section(QLatin1Char('|'), 0, 0).toInt();
    }

    QTemporaryDir m_home;
    FakeCatalogue m_actionTree;
    QStringList m_pages;
    OwnWindow m_own;
};

void tst_MainWindowKnobPage::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The device types as the bundle ships them: the Q310X's status key is "3_2".
    const QByteArray deviceTypes = bundleConfigFile(QStringLiteral("device_type_source.json"));
    QVERIFY(!deviceTypes.isEmpty());
    useTemporaryHome(m_home, deviceTypes);
    m_actionTree.folders.insert(kHotkey, QString());
    m_actionTree.folders.insert(kOpen, QString());
    m_actionTree.folders.insert(ItemBeanActionIds::SmallWindow, QString());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    m_pages = addDeviceWithProfile(kSn, "Q310X", kProfile, 2);
    ProfileManager::instance()->createProfile(kSn, kOther, QPixmap(), QString());
    DeviceManager::instance().setCurrentProfile(kProfile, kSn);
}

void tst_MainWindowKnobPage::init()
{
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    m_own.link.numberPageRequests = false;
    for (const QString& key : {kStatusKey, kKnobKey})
        manager->remove(kSn, kProfile, m_pages[0], key);
    storeStatusMode(kUserMode);
    startWindow();
    // The knob starts empty, in the store too; the strip's first button holds the page-back
    // action a new deck's page starts with.
    if (!pageItem(kKnobKey)->m_actionUuid.isEmpty())
        QVERIFY(manager->clearAction(pageItem(kKnobKey)).success);
    if (pageItem(kButton1)->m_actionUuid != ItemBeanActionIds::PagePrev)
        manager->updateItemBeanProfile(ItemBeanActionIds::PagePrev, pageItem(kButton1));
}

void tst_MainWindowKnobPage::cleanupTestCase()
{
    m_own.window.reset();
}

void tst_MainWindowKnobPage::storeStatusMode(const QJsonValue& mode)
{
    storeAction(kSn, kProfile, m_pages[0], kStatusKey,
                actionRecord(ItemBeanActionIds::SmallWindow, "status-1", QJsonObject{{QStringLiteral("SmallViewMode"), mode}}));
}

void tst_MainWindowKnobPage::startWindow()
{
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    m_own.window.reset();
    manager->removeSmallWindowTimer(kSn);
    for (const QString& page : m_pages)
        for (const QString& key : {kStatusKey, kKnobKey, kButton1})
            manager->remove(kSn, kProfile, page, key);
    manager->setSmallWindowPage(kSn, 1);
    ProfileManager::instance()->setCurrentPage(kSn, kProfile, 0);
    m_own.build(m_actionTree);
    m_own.link.running.insert(kSn);
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
    WindowDeviceList& devices = m_own.window->deviceList();
    devices.activateDeviceAction(devices.deviceAction(kSn));
    QTRY_VERIFY(pageItem(kKnobKey) && ElementManager::getInstance()->getProfile(DECK_Q310X_KNOB1) == pageItem(kKnobKey));
}

bool tst_MainWindowKnobPage::editTheKnob()
{
    if (!dropOn(strip("knob_1"), kHotkey, QStringLiteral("Encoder")))
        return false;
    const bool edited = QTest::qWaitFor([this] {
        return m_own.window->editors().currentEditor()
            && m_own.window->editors().currentEditor()->getProfile() == pageItem(kKnobKey);
    });
    return edited && modeSentToTheDeck() == kKnobPage;
}

void tst_MainWindowKnobPage::theUsersModeComesBackWhenTheKnobsEditingEnds_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("ending");
    for (const QString ending : {"another control selected", "the knob's action deleted", "the editor closed",
                                 "a page switch", "a profile switch", "a restart"}) {
        QTest::newRow(qPrintable("drop, " + ending)) << false << ending;
        QTest::newRow(qPrintable("replace, " + ending)) << true << ending;
    }
}

void tst_MainWindowKnobPage::theUsersModeComesBackWhenTheKnobsEditingEnds()
{
    QFETCH(bool, replace);
    QFETCH(QString, ending);
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    QCOMPARE(pageItem(kKnobKey)->m_control, DECK_Q310X_KNOB1);
    QCOMPARE(manager->getSmallWindowPage(kSn), kUserMode);
    if (replace) {
        QVERIFY(dropOn(strip("knob_1"), kHotkey, QStringLiteral("Encoder")));
        m_own.window->editors().OnHideActionEditor();
        QCOMPARE(manager->getSmallWindowPage(kSn), kUserMode);
        answerReplacePromptWithOk();
    }

    // The drop selects the knob in the editor: the status screen shows the knob page.
    QVERIFY(dropOn(strip("knob_1"), kHotkey, QStringLiteral("Encoder")));
    QCOMPARE(pageItem(kKnobKey)->m_actionUuid, kHotkey);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), pageItem(kKnobKey));
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kKnobPage);
    QCOMPARE(modeSentToTheDeck(), kKnobPage);
    QCOMPARE(storedMode(m_pages[0]), kUserMode);

    m_own.link.smallWindow.clear();
    if (ending == QLatin1String("another control selected")) {
        QTest::mouseClick(strip("btn_1"), Qt::LeftButton);
        QTRY_COMPARE(m_own.window->editors().currentEditor()->getProfile(), pageItem(kButton1));
    } else if (ending == QLatin1String("the knob's action deleted")) {
        auto* trash = m_own.window->editors().currentEditor()->findChild<QToolButton*>(QStringLiteral("del_action"));
        QVERIFY(trash);
        trash->click();
        QVERIFY(pageItem(kKnobKey)->m_actionUuid.isEmpty());
    } else if (ending == QLatin1String("the editor closed")) {
        m_own.window->editors().OnHideActionEditor();
    } else if (ending == QLatin1String("a page switch")) {
        m_own.window->OnPageChanged(1, kSn);
        QTRY_COMPARE(ProfileManager::instance()->currentPageIndex(kSn, kProfile), 1);
        m_own.window->OnPageChanged(0, kSn);
        QTRY_COMPARE(ProfileManager::instance()->currentPageIndex(kSn, kProfile), 0);
    } else if (ending == QLatin1String("a profile switch")) {
        m_own.window->OnProfileChanged(kOther, kSn);
        QTRY_COMPARE(DeviceManager::instance().currentProfile(kSn), kOther);
        m_own.window->OnProfileChanged(kProfile, kSn);
        QTRY_COMPARE(DeviceManager::instance().currentProfile(kSn), kProfile);
    } else {
        startWindow();
    }

    QTRY_COMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kUserMode);
    QCOMPARE(manager->getSmallWindowPage(kSn), kUserMode);
    QCOMPARE(modeSentToTheDeck(), kUserMode);
    QCOMPARE(storedMode(m_pages[0]), kUserMode);
    if (ending != QLatin1String("a restart"))
        QVERIFY2(m_own.link.smallWindow.contains(kSn), "the deck was not sent its status screen again");
}

// A store an older build left on the knob page shows the clock, in the window and on the deck.
// The knob page chosen in the status key's editor is the user's own mode: it stays after a start.
void tst_MainWindowKnobPage::aKnobPageTheUserChoseStays()
{
    storeStatusMode(kKnobPage);
    startWindow();
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kKnobPage);
    QCOMPARE(modeSentToTheDeck(), kKnobPage);
}

// Another knob of the deck selected while one is edited: the status screen stays on the knob page,
// and the deck is sent nothing of the user's mode between the two.
void tst_MainWindowKnobPage::anotherKnobOfTheDeckKeepsTheKnobPage()
{
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const QSharedPointer<ItemBeanProfile> second = ElementManager::getInstance()->getProfile(DECK_Q310X_KNOB2);
    QVERIFY(second);
    const auto clearSecond = qScopeGuard([&] {
        if (!second->m_actionUuid.isEmpty())
            manager->clearAction(second);
    });
    if (!second->m_actionUuid.isEmpty())
        QVERIFY(manager->clearAction(second).success);
    QVERIFY(dropOn(strip("knob_1"), kHotkey, QStringLiteral("Encoder")));
    QTRY_VERIFY(m_own.window->editors().currentEditor()
                && m_own.window->editors().currentEditor()->getProfile() == pageItem(kKnobKey));
    QCOMPARE(modeSentToTheDeck(), kKnobPage);

    m_own.link.smallWindow.clear();
    QVERIFY(dropOn(strip("knob_2"), kHotkey, QStringLiteral("Encoder")));
    QTRY_VERIFY(m_own.window->editors().currentEditor()
                && m_own.window->editors().currentEditor()->getProfile() == second);
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kKnobPage);
    QCOMPARE(modeSentToTheDeck(), kKnobPage);
    QVERIFY2(!m_own.link.smallWindow.contains(kSn), "the deck was sent the user's mode between the knobs");

    m_own.window->editors().OnHideActionEditor();
    QTRY_COMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kUserMode);
    QCOMPARE(modeSentToTheDeck(), kUserMode);
}

void tst_MainWindowKnobPage::aWriteOfThePageKeepsTheUsersMode_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("an action dropped on another control") << QStringLiteral("action");
    QTest::newRow("a file dropped on another control") << QStringLiteral("file");
    QTest::newRow("another control's action deleted") << QStringLiteral("delete");
}

// The knob page is only shown while a knob is edited: a write of the whole page in the meantime,
// however it comes, stores the user's mode, which a restart then shows.
void tst_MainWindowKnobPage::aWriteOfThePageKeepsTheUsersMode()
{
    QFETCH(QString, write);
    QCOMPARE(storedAction(kSn, kProfile, m_pages[0], kButton1), ItemBeanActionIds::PagePrev);
    QVERIFY(editTheKnob());

    if (write == QLatin1String("action")) {
        answerReplacePromptWithOk();
        QVERIFY(dropOn(strip("btn_1"), kHotkey));
        QCOMPARE(storedAction(kSn, kProfile, m_pages[0], kButton1), kHotkey);
    } else if (write == QLatin1String("file")) {
        QFile shortcut(m_home.filePath(QStringLiteral("Site.URL")));
        QVERIFY(shortcut.open(QIODevice::WriteOnly));
        shortcut.write("[InternetShortcut]\nURL=http://127.0.0.1/\n");
        shortcut.close();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(shortcut.fileName())});
        QVERIFY(dropMime(strip("btn_1"), &mime));
        QCOMPARE(storedAction(kSn, kProfile, m_pages[0], kButton1), kOpen);
    } else {
        auto* button = qobject_cast<Q3XWidgetStub*>(strip("btn_1"));
        QVERIFY(button && button->prepareContextMenu());
        QAction* remove = nullptr;
        for (QAction* entry : button->contextMenu()->actions())
            remove = entry->objectName() == QLatin1String("act_del_item") ? entry : remove;
        QVERIFY(remove);
        remove->trigger();
        QVERIFY(storedAction(kSn, kProfile, m_pages[0], kButton1).isEmpty());
        // The knob is still edited: its status screen stays on the knob page.
        QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), pageItem(kKnobKey));
        QCOMPARE(modeSentToTheDeck(), kKnobPage);
    }
    QCOMPARE(storedMode(m_pages[0]), kUserMode);

    startWindow();
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kUserMode);
    QCOMPARE(modeSentToTheDeck(), kUserMode);
}

// A turn of the knob on the deck shows the knob page for a few seconds; in the middle of the
// knob's edit it does not start that count: the page stays until the edit ends.
void tst_MainWindowKnobPage::aKnobTurnedWhileItIsEditedKeepsTheKnobPage()
{
    // The knob page follows a turn where the knob trigger is on (so it is by default) and the
    // page's knobs have a layout.
    AppContext context;
    qApp->setProperty("AppContext", QVariant::fromValue(&context));
    m_own.plugins.validLayout = true;
    const auto restore = qScopeGuard([this] {
        qApp->setProperty("AppContext", QVariant());
        m_own.plugins.validLayout = false;
    });
    const auto turnTheKnob = [this] {
        m_own.window->OnActionTriggered(kSn, 3, 2, DeckKeyEvent{KEY_TYPE_KNOB_RIGHT, KEY_STATUS_PRESSED, true});
    };
    // Waits until the count a turn starts would have run out: a precise timer started after it,
    // and longer, fires after it.
    const auto waitPastTheCount = [] {
        bool past = false;
        QTimer::singleShot(3500, Qt::PreciseTimer, qApp, [&past] { past = true; });
        QTRY_VERIFY_WITH_TIMEOUT(past, 30000);
    };

    QVERIFY(editTheKnob());
    turnTheKnob();
    waitPastTheCount();
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kKnobPage);
    QCOMPARE(modeSentToTheDeck(), kKnobPage);
    m_own.window->editors().OnHideActionEditor();
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kUserMode);
    QCOMPARE(modeSentToTheDeck(), kUserMode);

    // Out of an edit the same turn shows the knob page until its count runs out, the page
    // loaded again meanwhile too.
    turnTheKnob();
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kKnobPage);
    QCOMPARE(modeSentToTheDeck(), kKnobPage);
    m_own.window->LoadCurrentPage(kSn);
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kKnobPage);
    QCOMPARE(modeSentToTheDeck(), kKnobPage);
    QTRY_COMPARE_WITH_TIMEOUT(modeSentToTheDeck(), kUserMode, 30000);
    QCOMPARE(pageItem(kStatusKey)->getSmallWindowMode(), kUserMode);
    QCOMPARE(storedMode(m_pages[0]), kUserMode);
}

void tst_MainWindowKnobPage::aPageLoadPacksTheUsersMode_data()
{
    QTest::addColumn<bool>("roundTrip");
    QTest::newRow("the page loaded again") << false;
    QTest::newRow("to page 2 and back") << true;
}

// A page loaded while a knob is edited ends the edit before the page is packed for the deck:
// the package's status key holds the user's mode, and the deck is given it back at once, not
// once the package has been built.
void tst_MainWindowKnobPage::aPageLoadPacksTheUsersMode()
{
    QFETCH(bool, roundTrip);
    // As the window's own submission: each page's package is on its way for a while.
    m_own.link.numberPageRequests = true;
    QVERIFY(editTheKnob());
    m_own.link.submitted.clear();
    m_own.link.smallWindow.clear();
    if (roundTrip) {
        m_own.window->OnPageChanged(1, kSn);
        m_own.window->OnPageChanged(0, kSn);
    } else {
        m_own.window->LoadCurrentPage(kSn);
    }
    QList<int> packed;
    for (const FakeDeckLink::Submitted& package : std::as_const(m_own.link.submitted))
        if (package.kind == int(ProfilePackageJobKind::FullPage) && package.page == m_pages[0])
            packed << package.statusMode;
    QCOMPARE(packed, QList<int>{kUserMode});
    QCOMPARE(modeSentToTheDeck(), kUserMode);
    QVERIFY2(m_own.link.smallWindow.contains(kSn), "the deck was not sent its status screen again");
}

// Back on a page whose knob was edited, the page's controls show as they are: none selected, no
// editor open, and a click on the knob opens its editor again.
void tst_MainWindowKnobPage::aPageRoundTripShowsTheControlsAsTheyAre()
{
    ElementManager* strip = ElementManager::getInstance();
    QVERIFY(editTheKnob());
    m_own.window->OnPageChanged(1, kSn);
    m_own.window->OnPageChanged(0, kSn);
    QTRY_VERIFY(strip->getProfile(DECK_Q310X_KNOB1) == pageItem(kKnobKey));

    QVERIFY(!m_own.window->editors().currentEditor());
    QCOMPARE(int(strip->selectedControl()), 0);
    for (DeckControl control : {DECK_Q310X_BTN1, DECK_Q310X_BTN2, DECK_Q310X_KNOB1, DECK_Q310X_KNOB2, DECK_Q310X_KNOB3})
        QVERIFY2(!strip->getProfile(control)->m_selected, qPrintable(QString::number(int(control))));

    for (const char* name : {"knob_1", "btn_1", "knob_1"}) {
        QTest::mouseClick(this->strip(name), Qt::LeftButton);
        const DeckControl control = qstrcmp(name, "btn_1") == 0 ? DECK_Q310X_BTN1 : DECK_Q310X_KNOB1;
        QTRY_VERIFY2(m_own.window->editors().currentEditor()
                         && m_own.window->editors().currentEditor()->getProfile() == strip->getProfile(control),
                     name);
        QCOMPARE(int(strip->selectedControl()), int(control));
        QVERIFY(strip->getProfile(control)->m_selected);
    }
}

QTEST_MAIN(tst_MainWindowKnobPage)
#include "tst_mainwindowknobpage.moc"
