/*
 * Feeds a page tab bar synthetic mouse, wheel and drag events and checks which signals it reports,
 * then lets the main window add, copy, delete and reorder pages and compares its tabs with the
 * profile store. One window and its fake ports are built once and shared by the window tests,
 * which keep apart by giving each device its own serial number. A window test first writes the
 * profile and any key records, then makes the device current, and only then has the window load
 * the profile. After that it acts through the tab signals, the tab menu actions or AddPage(), and
 * checks tab texts, page ids and stored keys. In the store pages are addressed by position, so an
 * index can name another page after a deletion or move, while the page id stays the same.
 */
#include "customtabbar.h"
#include "dispatchfakes.h"
#include "itembeanprofilemanager.h"
#include "pagefiles.h"
#include "tavelodeck.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// A bar with numbered tabs and, optionally, "+", shown so that its tabs have geometry.
std::unique_ptr<CustomTabBar> makeBar(int pages, bool plus)
{
    // Indexes start at 0 and the texts at 1: makeBar(3, true) gives "1", "2", "3" at 0 to 2 and
    // "+" at 3, four tabs in all and a width of 160.
    auto bar = std::make_unique<CustomTabBar>();
    bar->setStyleSheet(CustomTabBar::pageTabStyleSheet());
    bar->setMovable(true);
    bar->setExpanding(false);
    bar->setAcceptDrops(true);
    for (int i = 0; i < pages; ++i)
        bar->addTab(QString::number(i + 1));
    if (plus)
        bar->addTab(QStringLiteral("+"));
    bar->resize(40 * bar->count(), 22);
    bar->show();
    return bar;
}

QStringList texts(const QTabBar* bar)
{
    // Texts come in the present visual order, so a comparison with the whole list also checks the
    // count and the place of "+".
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabText(i);
    return out;
}

QPoint centre(const QTabBar* bar, int index)
{
    // Reads the present geometry. After a tab has moved, the same index gives the place of
    // whichever tab is there now.
    return bar->tabRect(index).center();
}

// Press on one tab, move in small steps to a point and release there.
void drag(QTabBar* bar, int fromTab, QPoint to)
{
    // Taken once before the press, because the tabs may change places while the drag is under way.
    const QPoint from = centre(bar, fromTab);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 12;
    // Each point is computed from the start, not from the previous point, so rounding does not add
    // up: over 120 pixels the points lie 10 apart, and i = 12 lands exactly on the target.
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        // A move event names no button of its own; the held left button belongs in the buttons
        // argument, and without it the bar would see plain hovering instead of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), bar->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
}

void sendDrag(QWidget* target, QEvent::Type type, QPoint at, const QMimeData* data)
{
    // Any type other than enter or move is sent as a leave, which uses neither the point nor the
    // data. sendEvent() returns after delivery, so the events can live on the stack.
    if (type == QEvent::DragEnter) {
        QDragEnterEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    } else if (type == QEvent::DragMove) {
        QDragMoveEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    } else {
        QDragLeaveEvent event;
        QApplication::sendEvent(target, &event);
    }
}

// Action identifiers as they stand in the "Action" field of a stored key; the tests compare them
// as whole strings.
const QString kNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
const QString kPrev = QStringLiteral("com.tavelo.tavelodeck.page.prev");
const QString kIndicator = QStringLiteral("com.tavelo.tavelodeck.page.indicator");
const QString kPlugAction = QStringLiteral("com.test.plug.act");

// Records what the plug-ins are told is gone.
class ClearingPluginHost : public FakePluginHost
{
public:
    using FakePluginHost::FakePluginHost;
    // Keeps one entry for each call, so a test can check how often the plug-ins were told as well
    // as what. The outer key is the plug-in's id, "com.test.plug" for the action
    // "com.test.plug.act".
    void clearActions(const QHash<QString, QList<QJsonObject>>& actions) override { cleared.append(actions); }
    QList<QHash<QString, QList<QJsonObject>>> cleared;
};

QString actionAt(const QJsonObject& keys, const QString& key)
{
    // A key that is not on the page gives an empty string, since each JSON step falls back to an
    // empty value. Callers can compare with an action id without first asking whether the key
    // exists.
    return keys.value(key).toObject().value(QStringLiteral("Action")).toString();
}

// The wide status key that loading a page puts in place.
QJsonObject withoutStatusKey(QJsonObject keys)
{
    // The action is checked as well as the position: any other action stored on "3_2" stays in the
    // result and still shows up in a comparison. The object is taken by value, so the caller's
    // copy keeps its status key.
    if (keys.value(QStringLiteral("3_2")).toObject().value(QStringLiteral("Action")).toString()
        == QLatin1String("com.tavelo.tavelodeck.smallwindow.window"))
        keys.remove(QStringLiteral("3_2"));
    return keys;
}

QJsonObject indicator(const QString& id, const QString& text)
{
    // Puts the page number into the first ViewParam entry, the same place indicatorText() reads it
    // from.
    QJsonObject record = actionRecord(kIndicator, id);
    record.insert(QStringLiteral("ViewParam"), QJsonArray{QJsonObject{{QStringLiteral("Text"), text}}});
    return record;
}

QString indicatorText(const QJsonObject& keys, const QString& key)
{
    // An absent key or an empty ViewParam array gives an empty string here, not an error, so a
    // lost indicator shows up as "" in the list of numbers.
    return keys.value(key).toObject().value(QStringLiteral("ViewParam")).toArray().at(0).toObject()
        .value(QStringLiteral("Text")).toString();
}

}  // namespace

// The page tab bar alone, and the main window's page creation, copy, deletion and reordering
// on real profile folders in a temporary home.
class tst_PageTabs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, which Qt Test then calls in the order of their
    // declaration. A slot whose name ends in _data is no test of its own but fills the rows for
    // the slot of the same name.
    void initTestCase();
    // The bar.
    void releaseOnPlusAddsAndPlusCannotBeDragged();
    void dragToAnotherTabReportsMove();
    void releaseOutsideReportsMoveToNothing();
    void numberedTabNeverPassesPlusOrEnds();
    void wheelChangesNothing();
    void dragHoverSwitch_data();
    void dragHoverSwitch();
    // The window.
    void tabMoveReordersPages();
    void firstPageOfEmptyProfile();
    void tenthPageRemovesPlus();
    void nextAndPreviousKeys_data();
    void nextAndPreviousKeys();
    void pageNotMadeGetsNoTab();
    void copyPage();
    void deleteEnds_data();
    void deleteEnds();
    void deleteShownPageFollows_data();
    void deleteShownPageFollows();
    void deleteFromFullProfileBringsPlusBack();
    void deleteRenumbersIndicatorsAndTellsPlugins();
    void deleteWithInvalidIndexChangesNothing();
    void deleteLinkedPageFolderLeavesItsTarget();
    void fileUtilities();

private:
    // A shown device with one profile "Default" of the given number of pages; the page ids.
    QStringList showProfile(const QString& sn, const QString& model, int pages);
    // Has the window load "Default" again. The device must already be the current one, and key
    // records must be stored before this call to be part of what is loaded.
    void reshow(const QString& sn);
    // The name is the action's object name in the window, the index the tab the menu is meant for.
    void triggerTabMenu(const char* name, int index);
    QJsonObject keysOf(const QString& sn, int page);

    // Members are destroyed from last to first: the window goes before the fakes it holds raw
    // pointers to, the fakes before the log they were built with, and the temporary folder after
    // all of them.
    QTemporaryDir m_home;
    FakeCatalogue m_catalogue;
    CallLog m_log;
    std::unique_ptr<FakeDeckLink> m_link;
    std::unique_ptr<ClearingPluginHost> m_plugins;
    std::unique_ptr<TaveloDeck> m_window;
    // One bar for every hover row: Qt's drag manager keeps the last widget that accepted a drag
    // event, and reads it again at the next one, so that widget must outlive the rows.
    std::unique_ptr<CustomTabBar> m_hoverBar;
};

void tst_PageTabs::initTestCase()
{
    // The temporary home is set up before the window is built and before any profile is written,
    // so that the page folders created and deleted below are not the user's own.
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    PluginActionParameter::instance()->setActionTree(&m_catalogue);
    m_link = std::make_unique<FakeDeckLink>(m_log);
    m_plugins = std::make_unique<ClearingPluginHost>(m_log);
    for (const char* id : {"com.tavelo.tavelodeck.page.next", "com.tavelo.tavelodeck.page.prev",
                           "com.tavelo.tavelodeck.page.indicator", "com.test.plug.act"})
        m_catalogue.folders.insert(QString::fromLatin1(id), QString());
    m_window = std::make_unique<TaveloDeck>();
    // Only the deck link and the plug-in host are filled in; the tests here look at tabs, stored
    // pages and plug-in messages. The ports carry plain pointers, and ownership stays with the
    // test object.
    TaveloDeckPorts ports;
    ports.deckLink = m_link.get();
    ports.plugins = m_plugins.get();
    m_window->setDispatchPorts(ports);
}

void tst_PageTabs::releaseOnPlusAddsAndPlusCannotBeDragged()
{
    // With three pages "+" has index 3. Press and release on the same tab count as a click and
    // arrive as tabReleased(3), without a tabMoved.
    auto bar = makeBar(3, true);
    QSignalSpy released(bar.get(), &CustomTabBar::tabReleased);
    QSignalSpy moved(bar.get(), &CustomTabBar::tabMoved);
    QTest::mouseClick(bar.get(), Qt::LeftButton, Qt::NoModifier, centre(bar.get(), 3));
    QCOMPARE(released.size(), 1);
    QCOMPARE(released.at(0).at(0).toInt(), 3);
    QVERIFY(moved.isEmpty());

    // Dragging "+" over the first tab leaves every tab where it was.
    released.clear();
    // The press is on "+" and the release on another tab. Neither a click is reported nor a new
    // order left behind, so a slipped mouse adds no page.
    drag(bar.get(), 3, centre(bar.get(), 0));
    QCOMPARE(texts(bar.get()), (QStringList{"1", "2", "3", "+"}));
    QVERIFY(released.isEmpty());
}

void tst_PageTabs::dragToAnotherTabReportsMove()
{
    auto bar = makeBar(4, true);
    QSignalSpy released(bar.get(), &CustomTabBar::tabReleased);
    QSignalSpy moved(bar.get(), &CustomTabBar::tabMoved);
    // Index 1 is the tab "2" and index 3 the tab "4". The bar reports the pair once, at the end,
    // as pressed and released index, however many tabs were crossed on the way.
    drag(bar.get(), 1, centre(bar.get(), 3));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), 3);
    QVERIFY(released.isEmpty());
    QCOMPARE(bar->tabText(bar->count() - 1), QString("+"));
}

void tst_PageTabs::releaseOutsideReportsMoveToNothing()
{
    auto bar = makeBar(2, true);
    QSignalSpy released(bar.get(), &CustomTabBar::tabReleased);
    QSignalSpy moved(bar.get(), &CustomTabBar::tabMoved);
    QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, centre(bar.get(), 0));
    // The bar is 22 pixels high, so y = 200 lies below every tab and the release index becomes -1.
    // A receiver of tabMoved must therefore check the second index before using it as a page.
    QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() + 50, 200));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 0);
    QCOMPARE(moved.at(0).at(1).toInt(), -1);
    QVERIFY(released.isEmpty());
}

void tst_PageTabs::numberedTabNeverPassesPlusOrEnds()
{
    auto bar = makeBar(3, true);
    // Onto "+" and beyond the right end.
    drag(bar.get(), 1, QPoint(bar->width() + 80, centre(bar.get(), 1).y()));
    QCOMPARE(bar->tabText(3), QString("+"));
    // A release right on "+" is the closer case: the numbered tab may come to stand before "+",
    // but index 3 has to remain "+".
    drag(bar.get(), 2, centre(bar.get(), 3));
    QCOMPARE(bar->tabText(3), QString("+"));
    // Beyond the left end: the first tab stays first.
    const QString first = bar->tabText(0);
    drag(bar.get(), 0, QPoint(-60, centre(bar.get(), 0).y()));
    // Compared with the text read just before the drag and not with "1", because the two drags
    // above may already have changed the order of the numbered tabs.
    QCOMPARE(bar->tabText(0), first);
    QCOMPARE(bar->count(), 4);
}

void tst_PageTabs::wheelChangesNothing()
{
    auto bar = makeBar(3, true);
    // The middle tab leaves room on both sides, so a step in either direction would show.
    bar->setCurrentIndex(1);
    QSignalSpy released(bar.get(), &CustomTabBar::tabReleased);
    const QPoint at = centre(bar.get(), 1);
    // The notches do not cancel out: a bar that followed them would go from 1 to 0, back to 1 and
    // on to 2, and the final check for index 1 would fail.
    for (int delta : {120, -120, -120}) {
        QWheelEvent wheel(QPointF(at), bar->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar.get(), &wheel);
        // The bar has to leave the event unaccepted, so that a parent widget can still use the
        // wheel for its own scrolling.
        QVERIFY(!wheel.isAccepted());
    }
    QCOMPARE(bar->currentIndex(), 1);
    QVERIFY(released.isEmpty());
}

void tst_PageTabs::dragHoverSwitch_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<int>("hoverTab");
    QTest::addColumn<bool>("leaveEarly");
    // The tab reported and highlighted after the hover, or -1 when nothing may switch.
    QTest::addColumn<int>("switchedTo");

    // The bar under test has three pages, so hover tabs 0 to 2 are pages and 3 is "+". Starting
    // from tab 0, holding a key over index 2 shows the third page.
    QTest::newRow("key moved on the board") << "action/move" << 0 << 2 << false << 2;
    QTest::newRow("catalogue action") << "application/plugin_action" << 0 << 1 << false << 1;
    // Only the MIME format differs from the first row, so this row fails if the bar stops looking
    // at what is being dragged.
    QTest::newRow("a file") << "text/uri-list" << 0 << 2 << false << -1;
    QTest::newRow("over the highlighted tab") << "action/move" << 2 << 2 << false << -1;
    // Index 3 is "+": holding a key over it must not act like a click there, which would add a
    // page.
    QTest::newRow("over the last tab") << "action/move" << 0 << 3 << false << -1;
    QTest::newRow("left before a second") << "action/move" << 0 << 2 << true << -1;
}

void tst_PageTabs::dragHoverSwitch()
{
    QFETCH(QString, format);
    QFETCH(int, highlighted);
    QFETCH(int, hoverTab);
    QFETCH(bool, leaveEarly);
    QFETCH(int, switchedTo);

    if (!m_hoverBar)
        m_hoverBar = makeBar(3, true);
    CustomTabBar* bar = m_hoverBar.get();
    QMimeData data;
    sendDrag(bar, QEvent::DragLeave, QPoint(), &data); // whatever the last row left pending
    // The bar is shared between rows and an earlier switch stays on it: the first row ends with
    // tab 2 highlighted, while the second expects to start from 0.
    bar->setHighlightedTab(highlighted);
    // Created only after the leave event and the new highlight, so that it counts nothing but this
    // row's signals.
    QSignalSpy released(bar, &CustomTabBar::tabReleased);
    data.setData(format, QByteArray("x"));
    // A drag has to enter before it can move. It enters over tab 0 and then goes to the tab under
    // test, which is the one the delay must count for.
    sendDrag(bar, QEvent::DragEnter, centre(bar, 0), &data);
    sendDrag(bar, QEvent::DragMove, centre(bar, hoverTab), &data);
    if (leaveEarly)
        sendDrag(bar, QEvent::DragLeave, QPoint(), &data);
    if (switchedTo < 0) {
        // Well past the hover delay, nothing may have switched.
        QTest::qWait(1600);
        QVERIFY(released.isEmpty());
        QCOMPARE(bar->highlightedTab(), highlighted);
        return;
    }
    // Waits up to five seconds but goes on as soon as the signal is there, so a slow machine does
    // not fail the row.
    QTRY_COMPARE_WITH_TIMEOUT(released.size(), 1, 5000);
    // A completed hover arrives through the same signal as a click, so a receiver needs no second
    // path for it.
    QCOMPARE(released.at(0).at(0).toInt(), switchedTo);
    QCOMPARE(bar->highlightedTab(), switchedTo);
}

void tst_PageTabs::tabMoveReordersPages()
{
    // Every call makes its own serial number, so pages and current indexes left by an earlier call
    // or another test cannot influence this one. The tests below do the same.
    static int run = 0;
    const QString sn = QStringLiteral("move-%1").arg(++run);
    const QStringList pages = addDeviceWithProfile(sn, "Q310", "Default", 4);
    DeviceManager::instance().setCurrentDevice(sn);
    m_window->OnProfileChanged("Default", sn);
    CustomTabBar* tabs = m_window->pageTabBar();
    QCOMPARE(texts(tabs), (QStringList{"1", "2", "3", "4", "+"}));

    // The bar's own drag left the texts out of order; the move puts the pages in that order.
    tabs->moveTab(1, 3);
    // QTabBar announces moveTab() with a signal of its own. That the texts are still out of order
    // here shows the window has not reacted to it; the renumbering comes with the signal emitted
    // next.
    QCOMPARE(texts(tabs), (QStringList{"1", "3", "4", "2", "+"}));
    emit tabs->tabMoved(1, 3);
    QCOMPARE(texts(tabs), (QStringList{"1", "2", "3", "4", "+"}));
    ProfileManager* store = ProfileManager::instance();
    // Taking page 1 out and putting it back at 3 turns the ids 0, 1, 2, 3 into 0, 2, 3, 1. The
    // texts alone could not prove this, as they read "1" to "4" again either way.
    QCOMPARE(store->getPageUuid(sn, "Default", 3), pages[1]);
    QCOMPARE(store->getPageUuid(sn, "Default", 1), pages[2]);
    // The moved page is the one shown afterwards, at its new index; the highlight must agree with
    // the store.
    QCOMPARE(store->currentPageIndex(sn, "Default"), 3);
    QCOMPARE(tabs->highlightedTab(), 3);

    // Onto "+", from "+" or outside every tab: texts renumbered, pages untouched.
    for (const auto& move : {std::pair{0, 4}, std::pair{4, 0}, std::pair{2, -1}, std::pair{-1, 2}}) {
        // The pairs run in the order given, and {-1, 2} has to stay last: the check after the loop
        // for page 2 rests on it.
        emit tabs->tabMoved(move.first, move.second);
        QCOMPARE(store->getPageUuid(sn, "Default", 3), pages[1]);
        QCOMPARE(store->getPageUuid(sn, "Default", 0), pages[0]);
    }
    QCOMPARE(texts(tabs), (QStringList{"1", "2", "3", "4", "+"}));
    // A press outside the tabs released on a page tab still shows that page.
    QCOMPARE(store->currentPageIndex(sn, "Default"), 2);
    // Onto "+" or past it nothing is switched.
    emit tabs->tabMoved(1, 4);
    QCOMPARE(store->currentPageIndex(sn, "Default"), 2);
}

QStringList tst_PageTabs::showProfile(const QString& sn, const QString& model, int pages)
{
    // The ids come back in page order, so ids[1] is the page at index 1 until a test changes the
    // order. Tests that need keys on the pages do these steps themselves, to store the records
    // before the window loads them.
    const QStringList ids = addDeviceWithProfile(sn, model, QStringLiteral("Default"), pages);
    DeviceManager::instance().setCurrentDevice(sn);
    m_window->OnProfileChanged(QStringLiteral("Default"), sn);
    return ids;
}

void tst_PageTabs::reshow(const QString& sn)
{
    m_window->OnProfileChanged(QStringLiteral("Default"), sn);
}

void tst_PageTabs::triggerTabMenu(const char* name, int index)
{
    auto* action = m_window->findChild<QAction*>(QString::fromLatin1(name));
    // In a helper this returns from the helper only. The test is marked as failed but its later
    // lines still run, so further failures after this one may be mere consequences.
    QVERIFY(action);
    // The menu action takes its tab index from its data, so this must be set before the trigger.
    action->setData(index);
    action->trigger();
}

QJsonObject tst_PageTabs::keysOf(const QString& sn, int page)
{
    // Reads what is stored, not what the window has loaded. The page is a position, so after
    // deleting page 0 the same argument gives the page that used to follow it.
    return ProfileManager::instance()->page(sn, QStringLiteral("Default"), page, QStringLiteral("Keypad"));
}

void tst_PageTabs::firstPageOfEmptyProfile()
{
    static int run = 0;
    const QString sn = QStringLiteral("empty-%1").arg(++run);
    addDeviceWithProfile(sn, "Q310", "Default", 1);
    ProfileManager* store = ProfileManager::instance();
    // The helper makes a profile with a page, which is taken out again here to get a profile that
    // exists but is empty.
    QVERIFY(store->removaPage(sn, "Default", 0));
    QCOMPARE(store->profilePageSize(sn, "Default"), 0);
    DeviceManager::instance().setCurrentDevice(sn);
    m_window->OnProfileChanged("Default", sn);
    // Merely showing the empty profile creates its first page. With no neighbour to lead to, that
    // page carries no navigation key, as the comparison with an empty object checks.
    QCOMPARE(texts(m_window->pageTabBar()), (QStringList{"1", "+"}));
    QCOMPARE(store->profilePageSize(sn, "Default"), 1);
    QCOMPARE(withoutStatusKey(keysOf(sn, 0)), QJsonObject());
}

void tst_PageTabs::tenthPageRemovesPlus()
{
    static int run = 0;
    const QString sn = QStringLiteral("ten-%1").arg(++run);
    showProfile(sn, "Q310", 9);
    CustomTabBar* tabs = m_window->pageTabBar();
    // Nine pages and "+" make ten tabs, and so do ten pages without "+". The count cannot tell the
    // two apart, which is why the texts are compared afterwards.
    QCOMPARE(tabs->count(), 10);
    m_window->pageTabs().AddPage();
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QString::number(i);
    QCOMPARE(texts(tabs), ten);
    ProfileManager* store = ProfileManager::instance();
    QCOMPARE(store->profilePageSize(sn, "Default"), 10);
    QCOMPARE(store->currentPageIndex(sn, "Default"), 9);
    QCOMPARE(tabs->currentIndex(), 9);
    // A full profile takes no eleventh page, whoever asks.
    m_window->pageTabs().AddPage();
    QCOMPARE(store->profilePageSize(sn, "Default"), 10);
    QCOMPARE(texts(tabs), ten);
}

void tst_PageTabs::nextAndPreviousKeys_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("shownNext");    // a next-page key on the shown page (page 0)
    QTest::addColumn<QString>("finalTaken");   // a key the final page (page 1) already uses
    // Empty means that the formerly final page must end up without a next-page key.
    QTest::addColumn<QString>("expectNext");
    QTest::addColumn<QString>("expectPrev");

    QTest::newRow("2_2 free") << "Q310" << 0 << "" << "" << "2_2" << "0_2";
    QTest::newRow("final page shown") << "Q310" << 1 << "" << "" << "2_2" << "0_2";
    // The shown page has its next key on "4_0" and the final page a plug-in action there. The
    // position is taken over and the action replaced, so the key stays in the same place from page
    // to page.
    QTest::newRow("shown page's next key reused over an action") << "Q310" << 0 << "4_0" << "4_0" << "4_0" << "0_2";
    // Without a fixed item for the model no other key qualifies: the page comes without one.
    QTest::newRow("2_2 taken, no other key qualifies") << "Q310" << 0 << "" << "2_2" << "" << "0_2";
    // For this model the position is fixed: the next key on "4_0" of the shown page is not
    // followed, unlike in the row with the same key for the Q310.
    QTest::newRow("Q310X 1_3 despite a next key elsewhere") << "Q310X" << 0 << "4_0" << "" << "1_3" << "0_3";
}

void tst_PageTabs::nextAndPreviousKeys()
{
    QFETCH(QString, model);
    QFETCH(int, shown);
    QFETCH(QString, shownNext);
    QFETCH(QString, finalTaken);
    QFETCH(QString, expectNext);
    QFETCH(QString, expectPrev);

    static int run = 0;
    const QString sn = QStringLiteral("nav-%1").arg(++run);
    const QStringList pages = addDeviceWithProfile(sn, model, "Default", 2);
    if (!shownNext.isEmpty())
        storeAction(sn, "Default", pages[0], shownNext, actionRecord(kNext, QStringLiteral("next-%1").arg(run)));
    if (!finalTaken.isEmpty())
        storeAction(sn, "Default", pages[1], finalTaken, actionRecord(kPlugAction, QStringLiteral("plug-%1").arg(run)));
    // Set before the window loads the profile, so that AddPage() starts from this page. The new
    // page still goes to the end, at index 2, whichever page is shown.
    ProfileManager::instance()->setCurrentPage(sn, "Default", shown);
    DeviceManager::instance().setCurrentDevice(sn);
    reshow(sn);

    m_window->pageTabs().AddPage();
    ProfileManager* store = ProfileManager::instance();
    QCOMPARE(store->profilePageSize(sn, "Default"), 3);
    // Index 1 was the final page until now. It is the page that must gain the way forward, while
    // the new page 2 gets the way back.
    const QJsonObject finalKeys = keysOf(sn, 1);
    if (expectNext.isEmpty()) {
        for (const QString& key : finalKeys.keys())
            QVERIFY(actionAt(finalKeys, key) != kNext);
    } else {
        QCOMPARE(actionAt(finalKeys, expectNext), kNext);
        // The key needs an instance id of its own, or it could not be told from other keys with
        // the same action.
        QVERIFY(!finalKeys.value(expectNext).toObject().value("ActionID").toString().isEmpty());
    }
    const QJsonObject newKeys = withoutStatusKey(keysOf(sn, 2));
    // Comparing the whole key list proves that nothing else was placed on the new page.
    QCOMPARE(newKeys.keys(), QStringList{expectPrev});
    QCOMPARE(actionAt(newKeys, expectPrev), kPrev);
    QVERIFY(!newKeys.value(expectPrev).toObject().value("ActionID").toString().isEmpty());
    QCOMPARE(texts(m_window->pageTabBar()), (QStringList{"1", "2", "3", "+"}));
    QCOMPARE(store->currentPageIndex(sn, "Default"), 2);
}

void tst_PageTabs::pageNotMadeGetsNoTab()
{
    static int run = 0;
    const QString sn = QStringLiteral("ghost-%1").arg(++run);
    showProfile(sn, "Q310", 2);
    // The store cannot add a page to a profile it does not hold: no tab appears for it.
    DeviceManager::instance().setCurrentProfile("Ghost", sn);
    // The page is added to the device's current profile by name, and the store has no "Ghost". A
    // tab added without waiting for the store's answer would leave one more tab than there are
    // pages.
    m_window->pageTabs().AddPage();
    QCOMPARE(texts(m_window->pageTabBar()), (QStringList{"1", "2", "+"}));
    DeviceManager::instance().setCurrentProfile("Default", sn);
    QCOMPARE(ProfileManager::instance()->profilePageSize(sn, "Default"), 2);
}

void tst_PageTabs::copyPage()
{
    static int run = 0;
    const QString sn = QStringLiteral("copy-%1").arg(++run);
    const QStringList ids = showProfile(sn, "Q310", 3);
    // Copying index 1 turns the ids a, b, c into a, b, new, c: the copy goes right behind its
    // original and not to the end, and it gets an id of its own.
    triggerTabMenu("act_copy_page", 1);
    ProfileManager* store = ProfileManager::instance();
    QCOMPARE(store->profilePageSize(sn, "Default"), 4);
    QCOMPARE(store->getPageUuid(sn, "Default", 1), ids[1]);
    QCOMPARE(store->getPageUuid(sn, "Default", 3), ids[2]);
    QVERIFY(!ids.contains(store->getPageUuid(sn, "Default", 2)));
    CustomTabBar* tabs = m_window->pageTabBar();
    QCOMPARE(texts(tabs), (QStringList{"1", "2", "3", "4", "+"}));
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(store->currentPageIndex(sn, "Default"), 2);

    // No tab under the cursor, or a page the store cannot copy: no new tab.
    triggerTabMenu("act_copy_page", -1);
    triggerTabMenu("act_copy_page", 7);
    QCOMPARE(store->profilePageSize(sn, "Default"), 4);
    QCOMPARE(texts(tabs), (QStringList{"1", "2", "3", "4", "+"}));
}

void tst_PageTabs::deleteEnds_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("expectShown");
    // Listed by page and then by key, with the page positions as they are after the deletion.
    QTest::addColumn<QStringList>("expectNavigation");  // "page:key" of every navigation key left

    // Before the deletion page 0 has "2_2", page 1 has both keys and page 2 has "0_2". Without
    // page 0 the old page 1 is first and loses its "0_2", leaving "0:2_2" and "1:0_2".
    QTest::newRow("first page") << 0 << 0 << 0 << QStringList{"0:2_2", "1:0_2"};
    // The old page 1 becomes the final one and loses "2_2". The shown page is gone, so the one
    // before it is shown.
    QTest::newRow("final page, shown") << 2 << 2 << 1 << QStringList{"0:2_2", "1:0_2"};
    // Both neighbours keep their keys, as each still has a page on the side its key leads to.
    QTest::newRow("middle page") << 1 << 0 << 0 << QStringList{"0:2_2", "1:0_2"};
}

void tst_PageTabs::deleteEnds()
{
    QFETCH(int, deleted);
    QFETCH(int, shown);
    QFETCH(int, expectShown);
    QFETCH(QStringList, expectNavigation);

    static int run = 0;
    const QString sn = QStringLiteral("del-%1").arg(++run);
    const QStringList ids = addDeviceWithProfile(sn, "Q310", "Default", 3);
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            storeAction(sn, "Default", ids[page], "0_2", actionRecord(kPrev, QStringLiteral("p%1-%2").arg(run).arg(page)));
        if (page < 2)
            storeAction(sn, "Default", ids[page], "2_2", actionRecord(kNext, QStringLiteral("n%1-%2").arg(run).arg(page)));
    }
    ProfileManager::instance()->setCurrentPage(sn, "Default", shown);
    DeviceManager::instance().setCurrentDevice(sn);
    reshow(sn);
    // The id is remembered because the index of the shown page may shift with the deletion.
    const QString shownBefore = ids[shown];

    triggerTabMenu("act_del_page", deleted);
    ProfileManager* store = ProfileManager::instance();
    QCOMPARE(store->profilePageSize(sn, "Default"), 2);
    QVERIFY(!QFileInfo::exists(store->profileDir(sn, "Default") + "Profiles/" + ids[deleted]));
    QStringList navigation;
    for (int page = 0; page < 2; ++page) {
        const QJsonObject keys = keysOf(sn, page);
        // A JSON object lists its keys in sorted order, so the result can be compared as a plain
        // list.
        for (const QString& key : keys.keys()) {
            const QString action = actionAt(keys, key);
            if (action == kNext || action == kPrev)
                navigation << QStringLiteral("%1:%2").arg(page).arg(key);
        }
    }
    QCOMPARE(navigation, expectNavigation);
    CustomTabBar* tabs = m_window->pageTabBar();
    QCOMPARE(texts(tabs), (QStringList{"1", "2", "+"}));
    QCOMPARE(tabs->currentIndex(), expectShown);
    QCOMPARE(store->currentPageIndex(sn, "Default"), expectShown);
    // When the shown page itself was deleted there is no id left to follow; then only the index is
    // checked.
    if (deleted != shown)
        QCOMPARE(store->getPageUuid(sn, "Default", expectShown), shownBefore);
    // The loaded items of the neighbour lost the key too.
    if (deleted != 1) {
        // Looked up after the deletion: the neighbour of a deleted first page is now at 0, that of
        // a deleted final page at 1. The middle page is left out, since its neighbours keep their
        // keys.
        const QString neighbour = store->getPageUuid(sn, "Default", deleted == 0 ? 0 : 1);
        const auto item = ItemBeanProfileManager::instance()->getItemBeanProfile(sn, "Default", neighbour,
                                                                                 deleted == 0 ? "0_2" : "2_2");
        // Either form is accepted: no item on that key, or an item that no longer navigates.
        QVERIFY(!item || (item->m_actionUuid != kPrev && item->m_actionUuid != kNext));
    }
}

void tst_PageTabs::deleteShownPageFollows_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("expectShown");

    // The pages behind the deleted one move down by one, so the shown page goes from index 4 to 3
    // and must stay the same page.
    QTest::newRow("page 3 while page 5 is shown") << 2 << 4 << 3;
    // A deletion behind the shown page leaves its index alone.
    QTest::newRow("page 5 while page 3 is shown") << 4 << 2 << 2;
}

void tst_PageTabs::deleteShownPageFollows()
{
    QFETCH(int, deleted);
    QFETCH(int, shown);
    QFETCH(int, expectShown);

    static int run = 0;
    const QString sn = QStringLiteral("follow-%1").arg(++run);
    const QStringList ids = addDeviceWithProfile(sn, "Q310", "Default", 6);
    ProfileManager::instance()->setCurrentPage(sn, "Default", shown);
    DeviceManager::instance().setCurrentDevice(sn);
    reshow(sn);
    CustomTabBar* tabs = m_window->pageTabBar();
    QCOMPARE(tabs->currentIndex(), shown);

    triggerTabMenu("act_del_page", deleted);
    ProfileManager* store = ProfileManager::instance();
    QCOMPARE(tabs->currentIndex(), expectShown);
    QCOMPARE(store->currentPageIndex(sn, "Default"), expectShown);
    // The index alone would also fit if a neighbour had slipped in; the id proves that the same
    // page is still shown.
    QCOMPARE(store->getPageUuid(sn, "Default", expectShown), ids[shown]);
    QCOMPARE(texts(tabs), (QStringList{"1", "2", "3", "4", "5", "+"}));
}

void tst_PageTabs::deleteFromFullProfileBringsPlusBack()
{
    static int run = 0;
    const QString sn = QStringLiteral("full-%1").arg(++run);
    showProfile(sn, "Q310", 10);
    CustomTabBar* tabs = m_window->pageTabBar();
    QCOMPARE(tabs->tabText(9), QString("10"));
    triggerTabMenu("act_del_page", 4);
    QCOMPARE(ProfileManager::instance()->profilePageSize(sn, "Default"), 9);
    // Ten tabs before and after: one page tab went and "+" came back. The texts of the last two
    // tabs show the difference.
    QCOMPARE(tabs->count(), 10);
    QCOMPARE(tabs->tabText(8), QString("9"));
    QCOMPARE(tabs->tabText(9), QString("+"));
}

void tst_PageTabs::deleteRenumbersIndicatorsAndTellsPlugins()
{
    static int run = 0;
    const QString sn = QStringLiteral("indicator-%1").arg(++run);
    const QStringList ids = addDeviceWithProfile(sn, "Q310", "Default", 4);
    for (int page = 0; page < 4; ++page)
        storeAction(sn, "Default", ids[page], "1_1", indicator(QStringLiteral("ind-%1").arg(page), QString::number(page + 1)));
    storeAction(sn, "Default", ids[1], "4_0", actionRecord(kPlugAction, "plug-gone"));
    DeviceManager::instance().setCurrentDevice(sn);
    reshow(sn);
    // Whatever was reported while the profile was loaded is dropped, so the count below belongs to
    // the deletion.
    m_plugins->cleared.clear();

    triggerTabMenu("act_del_page", 1);
    QCOMPARE(ProfileManager::instance()->profilePageSize(sn, "Default"), 3);
    QStringList numbers;
    for (int page = 0; page < 3; ++page)
        numbers << indicatorText(keysOf(sn, page), "1_1");
    // The pages left behind carried "1", "3" and "4"; without renumbering the last two would be
    // one too high.
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
    // Only the first page kept its indicator's instance; the others were renumbered in place.
    QCOMPARE(keysOf(sn, 1).value("1_1").toObject().value("ActionID").toString(), QString("ind-2"));

    // One call for the whole page. Checking the size first also keeps first() from being used on
    // an empty list.
    QCOMPARE(m_plugins->cleared.size(), 1);
    const QList<QJsonObject> gone = m_plugins->cleared.first().value("com.test.plug");
    QCOMPARE(gone.size(), 1);
    QCOMPARE(gone.first().value("actionid").toString(), QString("plug-gone"));
    QCOMPARE(gone.first().value("key").toString(), QString("4_0"));
    QVERIFY(!gone.first().value("uuid").toString().isEmpty());
}

void tst_PageTabs::deleteWithInvalidIndexChangesNothing()
{
    static int run = 0;
    const QString sn = QStringLiteral("invalid-%1").arg(++run);
    showProfile(sn, "Q310", 3);
    // With three pages, -1 stands for no tab, 3 is the index of "+" and 9 lies beyond all tabs.
    // Index 3 is the tightest case, as a tab exists there but no page.
    for (int index : {-1, 3, 9}) {
        triggerTabMenu("act_del_page", index);
        QCOMPARE(ProfileManager::instance()->profilePageSize(sn, "Default"), 3);
        QCOMPARE(texts(m_window->pageTabBar()), (QStringList{"1", "2", "3", "+"}));
    }
}

void tst_PageTabs::deleteLinkedPageFolderLeavesItsTarget()
{
    static int run = 0;
    const QString sn = QStringLiteral("linked-%1").arg(++run);
    const QStringList ids = showProfile(sn, "Q310", 3);
    ProfileManager* store = ProfileManager::instance();
    const QString pageFolder = store->profileDir(sn, "Default") + "Profiles/" + ids[1];
    // The page folder is swapped for a link to a folder elsewhere that looks like a page.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // With its manifest in place the linked folder still reads as a page, so the deletion gets as
    // far as the folder itself.
    QVERIFY(QFile::copy(pageFolder + "/manifest.json", elsewhere.filePath("manifest.json")));
    {
        // The inner block closes the file, and so writes it out, before the deletion is tried.
        QFile keep(elsewhere.filePath("keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("mine");
    }
    // The real folder has to go first, because a link cannot be created under a name that is still
    // taken.
    QVERIFY(QDir(pageFolder).removeRecursively());
    QVERIFY(QFile::link(elsewhere.path(), pageFolder));

    triggerTabMenu("act_del_page", 1);
    QCOMPARE(store->profilePageSize(sn, "Default"), 2);
    // The page leaves the profile, but a deletion that walked through the link would have emptied
    // this folder too.
    QVERIFY(QFileInfo::exists(elsewhere.filePath("keep.txt")));
    QVERIFY(QFileInfo::exists(elsewhere.filePath("manifest.json")));
}

void tst_PageTabs::fileUtilities()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("gifs");
    QVERIFY(QDir().mkpath(folder));

    // A file that is not there counts as success, the same 0 as for a file really deleted, so
    // callers need not ask first.
    QCOMPARE(PageFiles::DeleteFileEx(dir.filePath("missing.txt")), 0);
    const QString plain = dir.filePath("plain.txt");
    // The temporary object closes the file at the end of the statement, leaving an empty file to
    // delete.
    QFile(plain).open(QIODevice::WriteOnly);
    QCOMPARE(PageFiles::DeleteFileEx(plain), 0);
    QVERIFY(!QFileInfo::exists(plain));

    // A GIF takes the MD5 of its full path as its name, in its own folder.
    QString path = folder + "/Key Image.gif";
    {
        QFile gif(path);
        QVERIFY(gif.open(QIODevice::WriteOnly));
        gif.write("GIF89a");
    }
    // Worked out before the call below, because stringToMd5() overwrites its argument and the hash
    // is taken from the old full path.
    const QString expected =
        folder + "/" + QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex() + ".gif";
    PageFiles::stringToMd5(path);
    QCOMPARE(path, expected);
    QVERIFY(QFileInfo::exists(expected));
    // An MD5 in hexadecimal has 32 characters, and ".gif" adds 4.
    QCOMPARE(QFileInfo(expected).fileName().size(), 36);

    // No folder part: nothing happens. A file that cannot be renamed keeps its path, so the
    // caller never holds a name that does not exist.
    QString bare = QStringLiteral("bare.gif");
    PageFiles::stringToMd5(bare);
    QCOMPARE(bare, QString("bare.gif"));
    QString missing = folder + "/missing.gif";
    PageFiles::stringToMd5(missing);
    QCOMPARE(missing, folder + "/missing.gif");

    // The source does not exist; the rename must not leave an empty target behind.
    PageFiles::renameFile(folder + "/none", folder + "/other");
    QVERIFY(!QFileInfo::exists(folder + "/other"));
    // The folder still holds the renamed GIF, so this also covers a folder that is not empty. The
    // second call, on a folder already gone, only has to return.
    PageFiles::DeleteFolder(folder);
    QVERIFY(!QFileInfo::exists(folder));
    PageFiles::DeleteFolder(folder);
}

// Provides main() with an application object, which the widgets need. The moc file has to be
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_PageTabs)
#include "tst_pagetabs.moc"
