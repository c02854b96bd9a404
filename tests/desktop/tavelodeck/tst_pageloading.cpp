#include "bundlehome.h"
#include "datapaths.h"
#include "dispatchfakes.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

class FakeBoard : public DispatchBoard
{
public:
    void clearSelection() override { calls << "clear"; }
    void loadDialInfo(const DispatchItems& items) override { calls << QStringLiteral("board %1").arg(items.size()); }
    void rebindKeys(const DispatchPage& items) override { calls << QStringLiteral("rebind %1").arg(items.size()); }
    void showAccessoryProfiles(const QString& model, const DispatchPage&) override { calls << "panel " + model; }
    void postUpdate(DeckControl) override {}
    void setDisableByActionType(const QString&) override {}
    void clearDisable() override {}
    void showIndicatorAndLabel() override {}
    QStringList calls;
};

class FakeRing : public DispatchActionRing
{
public:
    bool isShown() const override { return shown; }
    void hide() override { shown = false; }
    void setItemData(const QString&, const QList<ProfileInfo>& profiles) override { items = profiles.size(); }
    void showCursor(const QSize& size, const QPoint&) override
    {
        shown = true;
        lastSize = size;
    }
    bool guideDisplayedForAuto() const override { return guideDone; }
    void setGuideDisplayedForAuto(bool done) override { guideDone = done; }
    void showGuide() override { ++guides; }
    bool shown = false;
    bool guideDone = false;
    int guides = 0;
    int items = 0;
    QSize lastSize;
};

QString writeArchive(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("PK-not-empty");
    return path;
}

}  // namespace

// Page loading, package acceptance, the status-screen knob page and the action ring of the main
// window, on real profile folders in a temporary home.
class tst_PageLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void solutionCode();
    void loadByModel();
    void packageAcceptance();
    void packageLeavesBeforeThePageIsShown();
    void knobPageAndSmallWindowKey();
    void knobPageFallsBack();
    void actionRingAndGuide();
    void renameAndRemoveProfileInRegistry();

private:
    ProfilePackageRequest request(const QString& sn, ProfilePackageJobKind kind, quint64 id, const QString& name);

    QTemporaryDir m_home;
    FakeCatalogue m_catalogue;
    CallLog m_log;
    std::unique_ptr<FakeDeckLink> m_link;
    std::unique_ptr<FakePluginHost> m_plugins;
    FakeBoard m_board;
    FakeRing m_ring;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_PageLoading::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The device types as the bundle ships them: the decks' key grids and status keys.
    const QByteArray deviceTypes = bundleConfigFile(QStringLiteral("device_type_source.json"));
    QVERIFY(!deviceTypes.isEmpty());
    useTemporaryHome(m_home, deviceTypes);
    m_catalogue.folders.insert("com.test.plug.act", QString());
    m_catalogue.folders.insert("com.tavelo.tavelodeck.smallwindow.window", QString());
    m_link = std::make_unique<FakeDeckLink>(m_log);
    m_plugins = std::make_unique<FakePluginHost>(m_log);

    // The decks every function finds listed: a Q310X with a plug-in action on its page, a Q310
    // and one whose model is written in lower case.
    const QStringList shownPages = addDeviceWithProfile("shown-sn", "Q310X", "Default", 1);
    storeAction("shown-sn", "Default", shownPages[0], "0_0", actionRecord("com.test.plug.act", "plug-1"));
    addDeviceWithProfile("other-sn", "Q310", "Default", 1);
    addDeviceWithProfile("lower-sn", "q310", "Default", 1);
}

// The Q310X current and running with the others; the fakes have heard nothing yet. Each function
// gets a window of its own: a window keeps what it last sent each deck, and sends a page it sent
// before at once.
void tst_PageLoading::init()
{
    m_window = std::make_unique<TaveloDeck>();
    // The window registers the catalogue of its built-in plug-ins; the test's replaces it.
    PluginActionParameter::instance()->setActionTree(&m_catalogue);
    TaveloDeckPorts ports;
    ports.deckLink = m_link.get();
    ports.plugins = m_plugins.get();
    ports.board = &m_board;
    ports.actionRing = &m_ring;
    m_window->setDispatchPorts(ports);
    DeviceManager::instance().setCurrentDevice("shown-sn");
    m_link->running = {"shown-sn", "other-sn", "lower-sn"};
    m_link->sent.clear();
    m_link->submitted.clear();
    m_link->latest.clear();
    m_link->codes.clear();
    m_link->held.clear();
    m_link->smallWindow.clear();
    m_board.calls.clear();
    m_plugins->activated.clear();
    m_ring = FakeRing();
}

void tst_PageLoading::cleanup()
{
    m_window.reset();
}

void tst_PageLoading::solutionCode()
{
    QCOMPARE(m_window->getSolutionCodeForDeviceEx("02ABC"), QString("02"));
    QCOMPARE(m_window->getSolutionCodeForDeviceEx("01ABC"), QString("01"));
    QCOMPARE(m_window->getSolutionCodeForDeviceEx("X02"), QString("01"));
    m_link->codes.insert("X02", "02");
    QCOMPARE(m_window->getSolutionCodeForDeviceEx("X02"), QString("02"));
    m_link->codes.clear();
}

void tst_PageLoading::loadByModel()
{
    m_window->LoadCurrentPage("shown-sn");
    QCOMPARE(m_board.calls, (QStringList{"clear", "board 19", "rebind 19"}));
    QVERIFY(m_plugins->activated.contains("plug-1"));
    QCOMPARE(m_link->submitted.size(), 1);
    QCOMPARE(m_link->submitted[0].kind, 0);
    QCOMPARE(m_link->submitted[0].messageType, 1);
    QCOMPARE(m_link->submitted[0].count, 19);
    QCOMPARE(m_link->smallWindow, QStringList{"shown-sn"});

    // Another deck: items, announcements and its package, but no board.
    m_board.calls.clear();
    m_window->LoadCurrentPage("other-sn");
    QVERIFY(m_board.calls.isEmpty());
    QCOMPARE(m_link->submitted.size(), 2);
    QCOMPARE(m_link->submitted[1].sn, QString("other-sn"));

    // A model written in lower case is no deck: logged, nothing loaded or sent.
    m_window->LoadCurrentPage("lower-sn");
    QCOMPARE(m_link->submitted.size(), 2);

    // Locked screen or sleeping system: no package.
    emit m_window->screenLocked(4);
    m_window->LoadCurrentPage("other-sn");
    QCOMPARE(m_link->submitted.size(), 2);
    emit m_window->screenUnlocked(8);
    m_window->LoadCurrentPage("other-sn");
    QCOMPARE(m_link->submitted.size(), 3);

    // A deck without any profile: nothing is built for an unnamed page.
    DeviceManager::instance().addDeviceIfNotExists("Q310", "Deck", "Q310", "bare-sn", QString());
    m_link->running.insert("bare-sn");
    m_window->LoadCurrentPage("bare-sn");
    QCOMPARE(m_link->submitted.size(), 3);
}

ProfilePackageRequest tst_PageLoading::request(const QString& sn, ProfilePackageJobKind kind, quint64 id,
                                               const QString& name)
{
    ProfilePackageRequest r;
    r.requestId = id;
    r.kind = kind;
    r.identity = ProfilePageIdentity{sn, "Default", ProfileManager::instance()->currentPageUuid(sn, "Default")};
    r.key = kind == ProfilePackageJobKind::SingleKey ? QStringLiteral("1_0") : QString();
    r.messageType = kind == ProfilePackageJobKind::SingleKey ? 13 : 1;
    r.snapshot.revision = ItemBeanProfileManager::instance()->touchPage(r.identity);
    Q_UNUSED(name);
    return r;
}

void tst_PageLoading::packageAcceptance()
{
    const QString sn = QStringLiteral("other-sn");
    m_window->LoadCurrentPage(sn);  // its page is the current page again
    m_link->sent.clear();
    ProfilePackageBuildResult built{true, QString(), QString(), QByteArray()};

    // Before any deck reported its solution code every archive is deleted; the deck's newest
    // page is held for its report, an older request's is not.
    ProfilePackageRequest first = request(sn, ProfilePackageJobKind::FullPage, 7, "first");
    m_link->latest.insert(sn, 7);
    built.archivePath = writeArchive(m_home.filePath("a0.zip"));
    m_window->onProfilePackageReady(first, built);
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(!QFile::exists(built.archivePath));
    QCOMPARE(m_link->held, QStringList{sn});
    m_link->latest.insert(sn, 8);
    built.archivePath = writeArchive(m_home.filePath("a0.zip"));
    m_window->onProfilePackageReady(first, built);
    QVERIFY(!QFile::exists(built.archivePath));
    QCOMPARE(m_link->held, QStringList{sn});
    m_link->codes.insert(sn, "01");

    // Two page requests: only the newest request and revision goes out.
    ProfilePackageRequest older = request(sn, ProfilePackageJobKind::FullPage, 8, "older");
    ProfilePackageRequest newer = request(sn, ProfilePackageJobKind::FullPage, 9, "newer");
    m_link->latest.insert(sn, 9);
    built.archivePath = writeArchive(m_home.filePath("a1.zip"));
    m_window->onProfilePackageReady(older, built);
    QVERIFY(!QFile::exists(built.archivePath));
    built.archivePath = writeArchive(m_home.filePath("a2.zip"));
    m_window->onProfilePackageReady(newer, built);
    QCOMPARE(m_link->sent.size(), 1);
    QCOMPARE(m_link->sent[0].protocol, 1);
    QVERIFY(m_link->sent[0].key.isEmpty());

    // A single key goes out while its page is current, whatever page requests came later.
    ProfilePackageRequest key = request(sn, ProfilePackageJobKind::SingleKey, 5, "key");
    m_link->latest.insert(sn, 10);
    built.archivePath = writeArchive(m_home.filePath("a3.zip"));
    m_window->onProfilePackageReady(key, built);
    QCOMPARE(m_link->sent.size(), 2);
    QCOMPARE(m_link->sent[1].protocol, 13);
    QCOMPARE(m_link->sent[1].key, QString("1_0"));

    // A page that is no longer current: deleted.
    key.identity.pageId = QStringLiteral("gone");
    built.archivePath = writeArchive(m_home.filePath("a4.zip"));
    m_window->onProfilePackageReady(key, built);
    QCOMPARE(m_link->sent.size(), 2);
    QVERIFY(!QFile::exists(built.archivePath));

    // A failed build is only logged; an archive it left is removed.
    built = ProfilePackageBuildResult{false, writeArchive(m_home.filePath("a5.zip")), "stage: broken", QByteArray()};
    m_window->onProfilePackageReady(newer, built);
    QCOMPARE(m_link->sent.size(), 2);
    QVERIFY(!QFile::exists(built.archivePath));
}

void tst_PageLoading::packageLeavesBeforeThePageIsShown()
{
    const QString sn = QStringLiteral("shown-sn");
    DeviceManager::instance().setCurrentDevice(sn);
    m_link->codes.insert(sn, "01");
    m_link->numberPageRequests = true;
    const auto restore = qScopeGuard([this] { m_link->numberPageRequests = false; });
    const auto load = [&]() -> ProfilePackageRequest {
        m_board.calls.clear();
        m_link->smallWindow.clear();
        m_link->sent.clear();
        m_window->LoadCurrentPage(sn);
        return request(sn, ProfilePackageJobKind::FullPage, m_link->latest.value(sn), "page");
    };
    // The package is on its way; the window has not yet touched its board or the status screen.
    const auto notShownYet = [&] {
        return m_link->submitted.last().sn == sn && m_board.calls.isEmpty() && m_link->smallWindow.isEmpty();
    };
    const QStringList shownPage{"clear", "board 19", "rebind 19"};

    // Its result is handed to the send queue first; then the window shows the page.
    m_plugins->activated.clear();
    ProfilePackageRequest page = load();
    QVERIFY(notShownYet());
    QVERIFY(m_plugins->activated.isEmpty());
    ProfilePackageBuildResult built{true, writeArchive(m_home.filePath("p1.zip")), QString(), QByteArray()};
    m_window->onProfilePackageReady(page, built);
    QCOMPARE(m_link->sent.size(), 1);
    QCOMPARE(m_board.calls, shownPage);
    QCOMPARE(m_link->smallWindow, QStringList{sn});
    QVERIFY(m_plugins->activated.contains("plug-1"));

    // A failed build shows the page all the same.
    page = load();
    QVERIFY(notShownYet());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Profile ZIP creation failed"));
    m_window->onProfilePackageReady(page, ProfilePackageBuildResult{false, QString(), "stage: broken", QByteArray()});
    QCOMPARE(m_board.calls, shownPage);

    // A page loaded again before the first one's result came: the first is shown at once, the
    // second with its own result, and an older result shows nothing more.
    const ProfilePackageRequest first = load();
    QVERIFY(notShownYet());
    m_board.calls.clear();
    m_window->LoadCurrentPage(sn);
    QCOMPARE(m_board.calls, shownPage);
    const ProfilePackageRequest second = request(sn, ProfilePackageJobKind::FullPage, m_link->latest.value(sn), "page");
    m_board.calls.clear();
    m_window->onProfilePackageReady(first, ProfilePackageBuildResult{true, writeArchive(m_home.filePath("p2.zip")), QString(), QByteArray()});
    QVERIFY(m_board.calls.isEmpty());
    m_window->onProfilePackageReady(second, ProfilePackageBuildResult{true, writeArchive(m_home.filePath("p3.zip")), QString(), QByteArray()});
    QCOMPARE(m_board.calls, shownPage);

    // A result that never comes: the page is shown after a while anyway.
    load();
    QVERIFY(notShownYet());
    QTRY_COMPARE_WITH_TIMEOUT(m_board.calls, shownPage, 10000);
}

void tst_PageLoading::knobPageAndSmallWindowKey()
{
    const QString sn = QStringLiteral("shown-sn");
    // The Q310X's layout names "3_2" as its status key, so the key below is the real status cell.
    QCOMPARE(DeviceManager::instance().deviceFixedItem(sn), QStringLiteral("3_2"));
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    m_window->LoadCurrentPage(sn);
    const QSharedPointer<ItemBeanProfile> knob = manager->getItemBeanProfileFromCurrentPage(sn, "2_3");
    const QSharedPointer<ItemBeanProfile> status = manager->getItemBeanProfileFromCurrentPage(sn, "3_2");
    QVERIFY(knob && status);
    QVERIFY(status->m_isFixedItem);
    manager->setSmallWindowPage(sn, 2);
    m_link->submitted.clear();

    // The knob page is shown, the status key's record keeps its mode.
    const QJsonValue stored = status->m_actionParam.value("SmallViewMode");
    m_window->handleQ310XKnobActivated(knob, true);
    QCOMPARE(manager->getSmallWindowPage(sn), 100);
    QCOMPARE(status->getSmallWindowMode(), 100);
    QCOMPARE(status->m_actionParam.value("SmallViewMode"), stored);
    QCOMPARE(m_link->submitted.size(), 1);
    QCOMPARE(m_link->submitted[0].kind, 1);
    QCOMPARE(m_link->submitted[0].key, QString("2_3"));
    // Already on the knob page without a restore timer: nothing changes.
    m_window->handleQ310XKnobActivated(knob, false);
    QCOMPARE(m_link->submitted.size(), 1);

    // The status key shows the device's status-screen page and sends the status screen.
    m_link->smallWindow.clear();
    status->m_actionUuid = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");
    manager->setSmallWindowPage(sn, 2);
    m_window->onActionTriggered(status, DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_PRESSED, false});
    m_window->onActionTriggered(status, DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_RELEASED, false});
    QCOMPARE(status->m_actionParam.value("SmallViewMode").toInt(), 2);
    QCOMPARE(m_link->smallWindow, QStringList{sn});
}

void tst_PageLoading::knobPageFallsBack()
{
    const QString sn = QStringLiteral("shown-sn");
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    m_window->LoadCurrentPage(sn);
    const QSharedPointer<ItemBeanProfile> knob = manager->getItemBeanProfileFromCurrentPage(sn, "2_3");
    const QSharedPointer<ItemBeanProfile> status = manager->getItemBeanProfileFromCurrentPage(sn, "3_2");
    QVERIFY(knob && status);

    // A knob turned on page 2 shows the knob page for a while, then page 2 comes back by itself.
    status->updateActionParam(QStringLiteral("SmallViewMode"), 2, false);
    manager->setSmallWindowPage(sn, 2);
    m_window->handleQ310XKnobActivated(knob, false);
    QCOMPARE(manager->getSmallWindowPage(sn), 100);
    QCOMPARE(status->getSmallWindowMode(), 100);
    QCOMPARE(status->m_actionParam.value("SmallViewMode").toInt(), 2);
    QVERIFY(manager->containSmallWindowTimer(sn));
    QTRY_VERIFY_WITH_TIMEOUT(!manager->containSmallWindowTimer(sn), 15000);
    QCOMPARE(manager->getSmallWindowPage(sn), 2);
    QCOMPARE(status->getSmallWindowMode(), 2);

    // Further knob turns keep it; the status key's own action ends the wait, and the knob page
    // is no mode to keep: page 2 comes back.
    m_window->handleQ310XKnobActivated(knob, false);
    m_window->handleQ310XKnobActivated(knob, false);
    QVERIFY(manager->containSmallWindowTimer(sn));
    status->m_actionUuid = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");
    m_window->onActionTriggered(status, DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_PRESSED, false});
    QVERIFY(!manager->containSmallWindowTimer(sn));
    QCOMPARE(status->getSmallWindowMode(), 2);
    QCOMPARE(manager->getSmallWindowPage(sn), 2);

    // Selected in the editor: the knob page stays with no count, a knob turn changes nothing,
    // and the end of the editing gives page 2 back.
    m_window->handleQ310XKnobActivated(knob, false);
    m_window->handleQ310XKnobActivated(knob, true);
    QCOMPARE(manager->heldSmallWindows(), QStringList{sn});
    m_window->handleQ310XKnobActivated(knob, false);
    QCOMPARE(manager->heldSmallWindows(), QStringList{sn});
    QCOMPARE(manager->getSmallWindowPage(sn), 100);
    m_window->endKnobEditing();
    QCOMPARE(manager->getSmallWindowPage(sn), 2);
    QCOMPARE(status->getSmallWindowMode(), 2);
    QVERIFY(!manager->containSmallWindowTimer(sn));
}

void tst_PageLoading::actionRingAndGuide()
{
    const QString sn = QStringLiteral("shown-sn");
    m_window->toggleActionRing(sn);
    QVERIFY(m_ring.shown);
    QCOMPARE(m_ring.lastSize, QSize(400, 264));
    QCOMPARE(m_ring.items, 1);
    m_window->toggleActionRing(sn);
    QVERIFY(!m_ring.shown);

    // Solution code "01" never shows the guide; "02" without a guide record neither.
    m_link->codes.insert(sn, "01");
    QVERIFY(!m_window->checkActionRingGuideShow());
    m_link->codes.insert(sn, "02");
    const QString record = DataPaths::dataRoot() + "ui.txt";
    QFile::remove(record);
    QVERIFY(!m_window->checkActionRingGuideShow());
    QFile file(record);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("otherGuide\n");
    file.close();
    QVERIFY(m_window->checkActionRingGuideShow());
    QCOMPARE(m_ring.guides, 1);
    QVERIFY(!m_window->checkActionRingGuideShow());  // recorded in the file
    QCOMPARE(m_ring.guides, 1);
    QVERIFY(m_ring.guideDone);
}

void tst_PageLoading::renameAndRemoveProfileInRegistry()
{
    const QString sn = QStringLiteral("rename-sn");
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const QStringList pages = addDeviceWithProfile(sn, "Q310", "Work", 1);
    storeAction(sn, "Work", pages[0], "0_0", actionRecord("com.test.plug.act", "rename-act"));
    DeviceManager::instance().setCurrentProfile("Work", sn);
    m_window->LoadCurrentPage(sn);
    QVERIFY(manager->getItemBeanProfile(sn, "Work", pages[0], "0_0"));

    // The loaded page follows the new name; the device's current profile too.
    m_window->onRenameProfile(sn, "Work", "Studio");
    QVERIFY(!manager->getItemBeanProfile(sn, "Work", pages[0], "0_0"));
    const QSharedPointer<ItemBeanProfile> moved = manager->getItemBeanProfile(sn, "Studio", pages[0], "0_0");
    QVERIFY(moved);
    QCOMPARE(moved->m_profile, QString("Studio"));
    QCOMPARE(DeviceManager::instance().currentProfile(sn), QString("Studio"));
    QCOMPARE(manager->getItemBeanProfileFromCurrentPage(sn, "0_0"), moved);

    // Removed: nothing of it stays loaded or registered.
    m_window->onRemoveProfile(sn, {"Studio"});
    QVERIFY(!manager->getItemBeanProfile(sn, "Studio", pages[0], "0_0"));
    QVERIFY(!manager->getItemBeanProfile(QStringLiteral("rename-act")));
    QVERIFY(!manager->contains(sn));
    QVERIFY(manager->validateIndexes());
}

QTEST_MAIN(tst_PageLoading)
#include "tst_pageloading.moc"
