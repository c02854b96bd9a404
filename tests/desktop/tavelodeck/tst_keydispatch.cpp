/*
 * Builds one main window over a profile store in a temporary home, feeds it key and knob events,
 * and checks what reached the fakes and what changed in the store and the tab bar. Events enter in
 * two ways: onActionTriggered takes an item made by the test, while OnActionTriggered takes a
 * serial number, row and column and finds the item on the page that is current. The fakes write to
 * one shared log, so a joined log also proves the order of calls across them. The window, the
 * store and the set of running devices live for the whole run, so a test that needs its own pages
 * works on a serial number of its own.
 */
#include "customtabbar.h"
#include "datapaths.h"
#include "dispatchfakes.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <JlCompress.h>

#include <QApplication>
#include <QFrame>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

namespace {
const QString kPopPreset = QStringLiteral("com.tavelo.deck.popkey.preset");
// The three com.test actions are the ids that initTestCase registers with the fake plug-in host,
// plus a last part ".act".
const QString kScript = QStringLiteral("com.test.script.act");
const QString kNative = QStringLiteral("com.test.native.act");
const QString kStopped = QStringLiteral("com.test.stopped.act");
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kCombo = QStringLiteral("com.tavelo.tavelodeck.keylogic.combo");
const QString kFolder = QStringLiteral("com.tavelo.tavelodeck.page.folder");
const QString kBack = QStringLiteral("com.tavelo.tavelodeck.page.back");
const QString kNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
const QString kPrev = QStringLiteral("com.tavelo.tavelodeck.page.prev");
const QString kGoto = QStringLiteral("com.tavelo.tavelodeck.page.goto");
const QString kSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");
const QString kSmallWindow = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");

// Two layouts whose status keys differ only by a leading digit.
const QByteArray kDeviceTypes = R"({"DeviceType":{
    "Narrow":{"Layout":{"Columns":5,"Rows":3,"FixedItem":{"3_2":""},"LargeItem":{"3_2":[2,1]}}},
    "Wide":{"Layout":{"Columns":15,"Rows":3,"FixedItem":{"13_2":""},"LargeItem":{"13_2":[2,1]}}}}})";

// Takes plain numbers so that data rows can hold them. In the rows below type 0 is a key, 1 a knob
// press, 2 and 3 knob turns; status 1 is a press and 0 a release. The casts check no range.
DeckKeyEvent ev(int type, int status)
{
    return DeckKeyEvent{static_cast<DeckKeyType>(type), static_cast<DeckKeyStatus>(status), false};
}
}  // namespace

// Key dispatch of the main window on real profile folders in a temporary home, with the
// subsystems around it faked at their interfaces.
class tst_KeyDispatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration: initTestCase once, then each test,
    // with its _data slot called before it and cleanup after every function and every data row.
    // The order counts: pageNavigation creates the device "pages-sn", which
    // pageNavigationOfAnotherDevice and profileSwitchByIdOnly later make the shown one.
    void initTestCase();
    void cleanup();
    void dispatchTable_data();
    void dispatchTable();
    void statusKeyIsTheFixedItem_data();
    void statusKeyIsTheFixedItem();
    void comboCarriesNativeLongPressFlag();
    void engineGetsTheItemsCurrentRecord_data();
    void engineGetsTheItemsCurrentRecord();
    void newItemGetsItsOwnRecord();
    void longPressBelongsToItsOwnPress();
    void runResultMarks();
    void pageNavigation_data();
    void pageNavigation();
    void pageNavigationOfAnotherDevice();
    void releaseBelongsToThePressedKey();
    void singlePageShowsMark();
    void folderWithAutomaticReturn();
    void folderDisarmedByOtherRelease();
    void nestedFolderAndPageMoveInsideFolder();
    void profileSwitchByIdOnly();
    void profileChangeRebuildsTabs();

private:
    // A deck whose key 0_0 opens a folder page with automatic return, a hotkey on the folder's
    // key 1_0, shown in the window; returns the folder page's id.
    QString addDeckWithReturningFolder(const QString& sn);
    // Makes an item at 1_0 that is stored in no profile, for the tests that hand an item straight
    // to the window. The default control 2 gives a keypad key.
    QSharedPointer<ItemBeanProfile> item(const QString& sn, const QString& action, int control = 2,
                                         const QJsonObject& param = {});

    // Members are destroyed in reverse order, so the window goes first, while the fakes it points
    // to still live, then the fakes, then the log they write to, and the temporary home last. Keep
    // the window below the fakes and the log above them.
    QTemporaryDir m_home;
    FakeCatalogue m_catalogue;
    CallLog m_log;
    std::unique_ptr<FakeActionEngine> m_engine;
    std::unique_ptr<FakePluginHost> m_plugins;
    std::unique_ptr<FakePopKeys> m_pop;
    std::unique_ptr<FakeDeckLink> m_link;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_KeyDispatch::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Must come before the window is created and before the store is first used, so that both find
    // their data in the temporary home with the two test layouts.
    useTemporaryHome(m_home, kDeviceTypes);
    m_engine = std::make_unique<FakeActionEngine>(m_log);
    m_plugins = std::make_unique<FakePluginHost>(m_log);
    m_plugins->scripts.insert(QStringLiteral("com.test.script"));
    m_plugins->natives.insert(QStringLiteral("com.test.native"));
    m_plugins->stoppedScripts.insert(QStringLiteral("com.test.stopped"));
    m_pop = std::make_unique<FakePopKeys>(m_log);
    m_link = std::make_unique<FakeDeckLink>(m_log);
    // Actions the catalogue does not know load as missing plug-ins.
    for (const QString& id : {kHotkey, kOpen, kCombo, kFolder, kBack, kNext, kPrev, kGoto, kSwitch, kScript, kNative,
                             kStopped})
        m_catalogue.folders.insert(id, QString());
    m_window = std::make_unique<TaveloDeck>();
    // The window registers the catalogue of its built-in plug-ins; the test's replaces it.
    PluginActionParameter::instance()->setActionTree(&m_catalogue);
    // The window gets plain pointers; the fixture keeps ownership of the fakes. The profile panel
    // is not set here, profileSwitchByIdOnly plugs one in for its last part.
    TaveloDeckPorts ports;
    ports.actions = m_engine.get();
    ports.plugins = m_plugins.get();
    ports.popKeys = m_pop.get();
    ports.deckLink = m_link.get();
    m_window->setDispatchPorts(ports);
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them writes
    // profiles when the store lies outside the temporary home.
    QVERIFY(ProfileManager::instance()->profilesV2Path().startsWith(m_home.path()));
}

void tst_KeyDispatch::cleanup()
{
    // Runs after each data row too, so a row can compare the whole log. The running devices, the
    // small-window list and the engine's last record are not reset; a test that depends on them
    // sets them itself.
    m_log.clear();
    m_link->sent.clear();
    m_link->submitted.clear();
}

QSharedPointer<ItemBeanProfile> tst_KeyDispatch::item(const QString& sn, const QString& action, int control,
                                                      const QJsonObject& param)
{
    QSharedPointer<ItemBeanProfile> it(new ItemBeanProfile());
    it->m_deviceSn = sn;
    it->m_profile = QStringLiteral("Default");
    // Only 108 makes an encoder item; other values, such as the 12001 and 13 used below, stay
    // keypad items.
    it->m_beanType = control == 108 ? QStringLiteral("Encoder") : QStringLiteral("Keypad");
    it->m_control = static_cast<DeckControl>(control);
    it->m_column = 1;
    it->m_row = 0;
    it->m_actionUuid = action;
    // A new instance id on each call, so two items with the same action and position still count
    // as different ones.
    it->m_actionId = ItemBeanProfileManager::createUuidWithoutBraces();
    it->m_actionParam = param;
    return it;
}

void tst_KeyDispatch::dispatchTable_data()
{
    // The columns must be declared in the order in which the rows stream their values. The
    // expected text is the whole log joined with ";", and an empty text means that the event
    // reached none of the logging fakes.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<bool>("questionMark");
    QTest::addColumn<QString>("expected");

    const QJsonObject none;
    // In a log entry 224 is the protocol number of the alert mark, as runResultMarks checks. Only
    // a key press without an action shows it; the release and the knob press in the next two rows
    // do nothing.
    QTest::newRow("no action, key press: mark") << QString() << 2 << 0 << 1 << none << false << "send 0/224";
    QTest::newRow("no action, key release") << QString() << 2 << 0 << 0 << none << false << "";
    QTest::newRow("no action, knob press") << QString() << 108 << 1 << 1 << none << false << "";
    QTest::newRow("knob turn with status 0") << kNative << 108 << 2 << 0 << none << false << "";
    QTest::newRow("knob turn, native") << kNative << 108 << 3 << 1 << none << false << "native key down";
    QTest::newRow("pop key press") << kPopPreset << 2 << 0 << 1 << none << false << "pop down";
    QTest::newRow("pop key release") << kPopPreset << 2 << 0 << 0 << none << false << "pop up";
    // A press on a script key reports the key and then runs the script, in this order; the knob
    // press two rows down reports the key without running it.
    QTest::newRow("script press") << kScript << 2 << 0 << 1 << none << false << "script key down;script run";
    QTest::newRow("script release") << kScript << 2 << 0 << 0 << none << false << "script key up";
    QTest::newRow("script knob press") << kScript << 108 << 1 << 1 << none << false << "script key down";
    // The plug-in behind the key ended: a press shows the alert and reaches nothing else.
    QTest::newRow("stopped script press: mark") << kStopped << 2 << 0 << 1 << none << false << "send 0/224";
    QTest::newRow("stopped script release") << kStopped << 2 << 0 << 0 << none << false << "";
    QTest::newRow("native press") << kNative << 2 << 0 << 1 << none << false << "native key down";
    QTest::newRow("native release") << kNative << 2 << 0 << 0 << none << false << "native key up";
    // Same event as "native press", but with the question mark set on the item, which stops it
    // before it reaches the plug-in.
    QTest::newRow("missing plug-in press") << kNative << 2 << 0 << 1 << none << true << "";
    QTest::newRow("hotkey press") << kHotkey << 2 << 0 << 1 << none << false << "engine hotkey down";
    QTest::newRow("hotkey release") << kHotkey << 2 << 0 << 0 << none << false << "engine hotkey up";
    QTest::newRow("open press") << kOpen << 2 << 0 << 1 << QJsonObject{{"Path", "/usr/bin/true"}} << false
                                << "engine open down";
    // Opening happens on the press alone, unlike hotkey and combo, whose releases also go to the
    // engine.
    QTest::newRow("open release") << kOpen << 2 << 0 << 0 << QJsonObject{{"Path", "/usr/bin/true"}} << false << "";
    // This path names the application itself, so the engine is not asked to open anything.
    QTest::newRow("open of this application") << kOpen << 2 << 0 << 1 << QJsonObject{{"Path", "tavelo studio"}}
                                              << false << "";
    QTest::newRow("combo press") << kCombo << 2 << 0 << 1 << none << false << "engine combo down";
    QTest::newRow("combo release") << kCombo << 2 << 0 << 0 << none << false << "engine combo up";
    QTest::newRow("folder release") << kFolder << 2 << 0 << 0 << none << false << "";
    // The id matches no profile while the name does; the test then checks that the device's
    // current profile stayed the same.
    QTest::newRow("switch with unknown profile id")
        << kSwitch << 2 << 0 << 1 << QJsonObject{{"ProfileUUID", "no-such-id"}, {"Profile", "Default"}} << false << "";
}

void tst_KeyDispatch::dispatchTable()
{
    QFETCH(QString, action);
    QFETCH(int, control);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QJsonObject, param);
    QFETCH(bool, questionMark);
    QFETCH(QString, expected);

    const QString sn = QStringLiteral("table-sn");
    // Marks are sent only to a running device, so without this the rows that expect "send 0/224"
    // would find an empty log.
    m_link->running.insert(sn);
    const QSharedPointer<ItemBeanProfile> it = item(sn, action, control, param);
    it->m_questionMark = questionMark;
    const QString profileBefore = DeviceManager::instance().currentProfile(sn);
    m_window->onActionTriggered(it, ev(type, status));
    QCOMPARE(m_log.joined(), expected);
    QCOMPARE(DeviceManager::instance().currentProfile(sn), profileBefore);
    // A null item must be ignored: the log still holds exactly the entries of the first call, with
    // nothing added for the second.
    m_window->onActionTriggered(QSharedPointer<ItemBeanProfile>(), ev(type, status));
    QCOMPARE(m_log.joined(), expected);
}

void tst_KeyDispatch::statusKeyIsTheFixedItem_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("status");

    // "3_2" is also the tail of "13_2", so a match by ending or by substring would take column 3
    // for the status key here. The last but one row checks the opposite mix-up.
    QTest::newRow("3_2 of a layout fixed at 13_2") << "Wide" << 3 << false;
    QTest::newRow("13_2 of a layout fixed at 13_2") << "Wide" << 13 << true;
    QTest::newRow("3_2 of a layout fixed at 3_2") << "Narrow" << 3 << true;
    QTest::newRow("13_2 of a layout fixed at 3_2") << "Narrow" << 13 << false;
    // A device type that the layout file does not list has an empty fixed item, and no key may
    // match that.
    QTest::newRow("layout without a fixed item") << "NotListed" << 3 << false;
}

// Only the small-window action on the layout's own status cell shows the device's status-screen
// page and sends the status screen; the same action anywhere else runs as an ordinary action.
void tst_KeyDispatch::statusKeyIsTheFixedItem()
{
    QFETCH(QString, type);
    QFETCH(int, column);
    QFETCH(bool, status);

    DeviceManager& devices = DeviceManager::instance();
    const QString sn = QStringLiteral("status-%1-sn").arg(type);
    devices.addDeviceIfNotExists(type, QStringLiteral("Deck"), type, sn, QString());
    // Checks the setup first: if the layouts were not read, the rows that expect no status key
    // would pass for the wrong reason.
    QCOMPARE(devices.deviceFixedItem(sn),
             type == "Wide" ? QStringLiteral("13_2") : type == "Narrow" ? QStringLiteral("3_2") : QString());
    const QString shownBefore = devices.currentDevice();
    devices.setCurrentDevice(sn);
    m_link->running.insert(sn);
    // Cleanup does not empty this list, so an entry from an earlier row would otherwise count for
    // this one.
    m_link->smallWindow.clear();
    // The device's page is 2 while the action below carries 1, so the final value tells which one
    // was used. Wide with column 13 ends at 2, Wide with column 3 keeps its 1.
    ItemBeanProfileManager::instance()->setSmallWindowPage(sn, 2);

    // The 13 is the control value, not the column; position 1_0 from the helper is replaced on the
    // next lines by the row's column and row 2.
    const QSharedPointer<ItemBeanProfile> key = item(sn, kSmallWindow, 13, QJsonObject{{"SmallViewMode", 1}});
    key->m_column = column;
    key->m_row = 2;
    m_window->onActionTriggered(key, ev(0, 1));
    // Put back before the comparisons, because a failed QCOMPARE returns at once and would leave
    // this device shown for the following tests.
    devices.setCurrentDevice(shownBefore);

    QCOMPARE(m_link->smallWindow, status ? QStringList{sn} : QStringList{});
    QCOMPARE(key->m_actionParam.value("SmallViewMode").toInt(), status ? 2 : 1);
}

void tst_KeyDispatch::comboCarriesNativeLongPressFlag()
{
    // Same device and action twice, with control 12001 and then 2, so the flag has to follow the
    // item's control and not the device. A missing flag reads as false, which the second check
    // accepts too.
    QSharedPointer<ItemBeanProfile> ring = item(QStringLiteral("ring-sn"), kCombo, 12001);
    m_window->onActionTriggered(ring, ev(0, 1));
    QCOMPARE(m_engine->lastRecord.value("__NativeLongPress").toBool(), true);
    m_window->onActionTriggered(item(QStringLiteral("ring-sn"), kCombo, 2), ev(0, 1));
    QCOMPARE(m_engine->lastRecord.value("__NativeLongPress").toBool(), false);
}

void tst_KeyDispatch::engineGetsTheItemsCurrentRecord_data()
{
    // The item's field changed, and the part of the record that shows it.
    QTest::addColumn<QString>("action");
    // The field names the member that the test changes, the record key where the change must
    // appear. They differ for the container rows, since the key, page and profile all show in
    // KEY_MULTI_INFO of a combo's record.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("recordKey");
    QTest::newRow("action param") << kHotkey << "ActionParam" << "ActionParam";
    QTest::newRow("view param") << kHotkey << "ViewParam" << "ViewParam";
    QTest::newRow("state") << kHotkey << "State" << "State";
    QTest::newRow("name") << kHotkey << "Name" << "Name";
    QTest::newRow("linked title") << kHotkey << "LinkedTitle" << "LinkedTitle";
    QTest::newRow("plug-in") << kHotkey << "Plugin" << "Plugin";
    QTest::newRow("instance id") << kHotkey << "ActionID" << "ActionID";
    QTest::newRow("container's position") << kCombo << "Key" << "KEY_MULTI_INFO";
    QTest::newRow("container's page") << kCombo << "Page" << "KEY_MULTI_INFO";
    QTest::newRow("container's profile") << kCombo << "Profile" << "KEY_MULTI_INFO";
}

// Records are kept between presses: a change of any one field of the item must reach the engine.
void tst_KeyDispatch::engineGetsTheItemsCurrentRecord()
{
    QFETCH(QString, action);
    QFETCH(QString, field);
    QFETCH(QString, recordKey);
    QSharedPointer<ItemBeanProfile> it = item(QStringLiteral("record-sn"), action, 2, {{"Hotkey", "A"}});
    it->m_viewParam = QJsonArray{QJsonObject{{"Text", "one"}}, QJsonObject{{"Text", "two"}}};
    // Captures by reference, so each call sends the item as it is at that moment and returns the
    // part of the record that the engine just received.
    auto press = [&] {
        m_window->onActionTriggered(it, ev(0, 1));
        return m_engine->lastRecord.value(recordKey);
    };
    const QJsonValue before = press();
    QCOMPARE(before, it->toJson().value(recordKey));
    // Pressing an unchanged item again must give the same record, whether it was kept or built
    // anew.
    QCOMPARE(press(), before);

    if (field == "ActionParam")
        it->m_actionParam.insert("Hotkey", "B");
    else if (field == "ViewParam")
        it->m_viewParam.replace(0, QJsonObject{{"Text", "changed"}});
    else if (field == "State")
        it->m_state = 1;
    else if (field == "Name")
        it->m_name = QStringLiteral("Renamed");
    else if (field == "LinkedTitle")
        it->m_linkedTitle = !it->m_linkedTitle;
    else if (field == "Plugin")
        it->m_plugin = QJsonObject{{"UUID", "com.other.plugin"}};
    else if (field == "ActionID")
        it->m_actionId = ItemBeanProfileManager::createUuidWithoutBraces();
    else if (field == "Key")
        it->m_column = 2;
    else if (field == "Page")
        it->m_pageUuid = ItemBeanProfileManager::createUuidWithoutBraces();
    else if (field == "Profile")
        it->m_profile = QStringLiteral("Other");
    const QJsonValue after = press();
    // Both checks are needed: the first proves that the change shows in the record at all, the
    // second that the engine got the current value. With "ActionParam" the hotkey goes from A to
    // B, and a kept record would still say A.
    QVERIFY(after != before);
    QCOMPARE(after, it->toJson().value(recordKey));
}

// A new item, possibly where a released one lived, gets its own record.
void tst_KeyDispatch::newItemGetsItsOwnRecord()
{
    QSharedPointer<ItemBeanProfile> it = item(QStringLiteral("record-sn"), kHotkey, 2, {{"Hotkey", "A"}});
    m_window->onActionTriggered(it, ev(0, 1));
    QCOMPARE(m_engine->lastRecord, it->toJson());
    // Copied because the item is released on the next line.
    const QString oldId = it->m_actionId;
    // Releases the test's reference before the next item is made, so the new one may get the same
    // address. A record looked up by address alone would then still carry hotkey A and the old
    // instance id.
    it.reset();
    QSharedPointer<ItemBeanProfile> next = item(QStringLiteral("record-sn"), kHotkey, 2, {{"Hotkey", "C"}});
    m_window->onActionTriggered(next, ev(0, 1));
    QCOMPARE(m_engine->lastRecord, next->toJson());
    QVERIFY(m_engine->lastRecord.value("ActionID").toString() != oldId);
}

void tst_KeyDispatch::longPressBelongsToItsOwnPress()
{
    // The "longpress" parameter turns the press into a held one; without it the same native action
    // reports the key at once, as in dispatchTable.
    const QSharedPointer<ItemBeanProfile> it = item(QStringLiteral("long-sn"), kNative, 2, {{"longpress", 1}});

    // Held for 3 s: runs once, while still held; the press itself sends nothing.
    m_window->onActionTriggered(it, ev(0, 1));
    QCOMPARE(m_log.joined(), QString());
    // Waits with the event loop running, which the window's timer needs in order to fire. The
    // limit of 10 s is only an upper bound.
    QTRY_COMPARE_WITH_TIMEOUT(m_log.joined(), QString("native key down"), 10000);
    m_window->onActionTriggered(it, ev(0, 0));
    // The release after a completed long press adds nothing, so there is no "native key up" as
    // there is for an ordinary press.
    QCOMPARE(m_log.joined(), QString("native key down"));
    m_log.clear();

    // Pressed, released, pressed again a second later: the first press's timer must not fire
    // for the second press; only the second press's own timer runs the action.
    QElapsedTimer clock;
    clock.start();
    m_window->onActionTriggered(it, ev(0, 1));
    m_window->onActionTriggered(it, ev(0, 0));
    QTest::qWait(1000);
    // Read just before the second press, so the measured time is never shorter than the real hold.
    // With the presses at 0 s and about 1 s, the first timer would end near 3 s and the second
    // near 4 s.
    const qint64 secondPress = clock.elapsed();
    m_window->onActionTriggered(it, ev(0, 1));
    QTRY_COMPARE_WITH_TIMEOUT(m_log.joined(), QString("native key down"), 10000);
    // The earlier press's timer would fire about 2 s after the second press; a coarse 3 s timer
    // may fire up to 5 % early, so the line between them is drawn at 2.5 s.
    QVERIFY2(clock.elapsed() - secondPress >= 2500, "fired by the earlier press's timer");
    // Ends the second press, so that the next part starts with the key up.
    m_window->onActionTriggered(it, ev(0, 0));

    // Released before 3 s: nothing at all.
    m_log.clear();
    m_window->onActionTriggered(it, ev(0, 1));
    m_window->onActionTriggered(it, ev(0, 0));
    // Longer than the 3 s hold and with the event loop running, so a timer that survived the
    // release would have fired by now.
    QTest::qWait(3500);
    QCOMPARE(m_log.joined(), QString());
}

void tst_KeyDispatch::runResultMarks()
{
    const QString sn = QStringLiteral("mark-sn");
    // The deck is shown running for this function only.
    const auto stopped = qScopeGuard([this, sn] { m_link->running.remove(sn); });
    const QString runResult = DataPaths::dataRoot() + "Version/RunResult";
    // Marks sent by other tests leave archives here, and the count of three at the end needs an
    // empty start.
    QDir(runResult).removeRecursively();
    m_window->sendExclamationMarkData(sn, "id-1", "1_0", 1, 100, "Keypad");
    QVERIFY(m_link->sent.isEmpty());  // not running: nothing written
    QVERIFY(!QDir(runResult).exists() || QDir(runResult).isEmpty());

    m_link->running.insert(sn);
    // Outside texts never shape the path.
    m_window->sendExclamationMarkData(sn, "../../../escape", "1_0", 1, 100, "Keypad");
    // Differs from the call above in its last three arguments, which become State, Progress and
    // KeyType in the manifest: 2, 40 and, for "Encoder", 2. The id and the key are the same, so
    // the two paths can differ only if each mark gets its own name.
    m_window->sendExclamationMarkData(sn, "../../../escape", "1_0", 2, 40, "Encoder");
    m_window->sendExclamationMarkData(sn, "id-3", "2_1", 1, 100, "Other");
    QCOMPARE(m_link->sent.size(), 3);
    QCOMPARE(m_link->sent[0].protocol, 224);
    QVERIFY(m_link->sent[0].key.isEmpty());
    QCOMPARE(m_link->sent[0].sn, sn);
    QVERIFY(m_link->sent[0].path != m_link->sent[1].path);  // a fresh file per mark
    // Expected KeyType by controller text: "Keypad" gives 1, "Encoder" 2, and an unknown text such
    // as "Other" gives 0.
    const QList<int> keyTypes{1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        const QString path = m_link->sent[i].path;
        // The canonical path resolves ".." and links and is empty for a file that does not exist,
        // so a missing archive fails here as well. The added "/" keeps a neighbour whose name
        // merely begins with RunResult from matching.
        QVERIFY2(QFileInfo(path).canonicalFilePath().startsWith(QFileInfo(runResult).canonicalFilePath() + "/"),
                 qPrintable(path));
        QCOMPARE(JlCompress::getFileList(path), QStringList{"manifest.json"});
        // Extracted outside the RunResult folder, so the file is not counted among the archives
        // below.
        const QString extracted = JlCompress::extractFile(path, "manifest.json", m_home.filePath("m.json"));
        QFile file(extracted);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
        // The manifest holds one entry, named after the key position: "1_0" for the first two
        // marks, "2_1" for the third.
        QCOMPARE(manifest.keys().size(), 1);
        const QJsonObject inner = manifest.value(i == 2 ? "2_1" : "1_0").toObject();
        QCOMPARE(inner.value("KeyType").toInt(), keyTypes[i]);
        QCOMPARE(inner.value("State").toInt(), i == 1 ? 2 : 1);
        QCOMPARE(inner.value("Progress").toInt(), i == 1 ? 40 : 100);
    }
    // Only the archives stay: the work folders are gone.
    const QFileInfoList left = QDir(runResult).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(left.size(), 3);
    for (const QFileInfo& f : left)
        QVERIFY(f.isFile());
    QVERIFY(!QDir(DataPaths::dataRoot() + "escape").exists());
}

void tst_KeyDispatch::pageNavigation_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("from");
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<int>("to");
    // Page indexes count from 0. With three pages, going back from 0 wraps to 2 and going on from
    // 2 wraps to 0, while a goto beyond the end stops at the last page, so 5 gives 2.
    QTest::newRow("prev on first page") << kPrev << 0 << QJsonObject() << 2;
    QTest::newRow("next on last page") << kNext << 2 << QJsonObject() << 0;
    QTest::newRow("next") << kNext << 0 << QJsonObject() << 1;
    QTest::newRow("goto 5 of 3") << kGoto << 0 << QJsonObject{{"Page", 5}} << 2;
}

void tst_KeyDispatch::pageNavigation()
{
    QFETCH(QString, action);
    QFETCH(int, from);
    QFETCH(QJsonObject, param);
    QFETCH(int, to);

    const QString sn = QStringLiteral("pages-sn");
    // The rows share one device with three pages, created by whichever row runs first, so a single
    // row can also be run alone.
    static bool once = false;
    if (!once) {
        QCOMPARE(addDeviceWithProfile(sn, "Q310", "Default", 3).size(), 3);
        DeviceManager::instance().setCurrentDevice(sn);
        m_window->OnProfileChanged("Default", sn);
        once = true;
    }
    // Sets the start page in the store only; the tab bar has to reach the target through the
    // action itself.
    ProfileManager::instance()->setCurrentPage(sn, "Default", from);
    m_window->onActionTriggered(item(sn, action, 2, param), ev(0, 1));
    QCOMPARE(ProfileManager::instance()->currentPageIndex(sn, "Default"), to);
    QCOMPARE(m_window->pageTabBar()->currentIndex(), to);
    QCOMPARE(m_window->pageTabBar()->highlightedTab(), to);
    QVERIFY(m_engine->profileChanges.contains(sn));
    // The engine records profile changes in a list of its own and not in the log, so a plain page
    // move leaves the log empty: no mark and no plug-in call.
    QVERIFY(m_log.joined().isEmpty());
}

void tst_KeyDispatch::pageNavigationOfAnotherDevice()
{
    // A device of each run's own: an earlier run's has its page moved already.
    static int run = 0;
    const QString sn = QStringLiteral("other-%1").arg(++run);
    addDeviceWithProfile(sn, "Q310", "Default", 3);
    DeviceManager::instance().setCurrentDevice(QStringLiteral("pages-sn"));
    const int shownTab = m_window->pageTabBar()->currentIndex();
    m_window->onActionTriggered(item(sn, kPrev), ev(0, 1));
    // The page wrapped from 0 to 2 in the store although this device is not the one shown.
    QCOMPARE(ProfileManager::instance()->currentPageIndex(sn, "Default"), 2);
    QCOMPARE(m_window->pageTabBar()->currentIndex(), shownTab);  // the shown device's tabs stay
}

void tst_KeyDispatch::releaseBelongsToThePressedKey()
{
    // "Page +" and "Page -" at one place of two pages, a hotkey under it on the second: the deck
    // reports the press on one page and the release once the other is shown.
    const QString sn = QStringLiteral("release-sn");
    const QStringList pages = addDeviceWithProfile(sn, "Q310", "Default", 2);
    auto id = [] { return ItemBeanProfileManager::createUuidWithoutBraces(); };
    // Positions are written column_row, so "1_0" is row 0, column 1 in the calls below. Page 0 has
    // next at 1_0 and the hotkey at 2_0; page 1 has the hotkey at 1_0 and prev at 2_0.
    storeAction(sn, "Default", pages[0], "1_0", actionRecord(kNext, id()));
    storeAction(sn, "Default", pages[1], "1_0", actionRecord(kHotkey, id()));
    storeAction(sn, "Default", pages[1], "2_0", actionRecord(kPrev, id()));
    storeAction(sn, "Default", pages[0], "2_0", actionRecord(kHotkey, id()));
    DeviceManager::instance().setCurrentDevice(sn);
    m_window->OnProfileChanged("Default", sn);
    // Drops anything logged while the profile was being shown, so that the checks see only key
    // events.
    m_log.clear();

    m_window->OnActionTriggered(sn, 0, 1, ev(0, 1));
    QCOMPARE(ProfileManager::instance()->currentPageIndex(sn, "Default"), 1);
    m_window->OnActionTriggered(sn, 0, 1, ev(0, 0));
    // By now the hotkey of page 1 lies at 1_0. Had the release gone to the key found there, the
    // log would read "engine hotkey up" without a press before it.
    QCOMPARE(m_log.joined(), QString());
    m_window->OnActionTriggered(sn, 0, 2, ev(0, 1));
    QCOMPARE(ProfileManager::instance()->currentPageIndex(sn, "Default"), 0);
    m_window->OnActionTriggered(sn, 0, 2, ev(0, 0));
    QCOMPARE(m_log.joined(), QString());

    // The key now shown there gets its own press and release.
    m_window->OnActionTriggered(sn, 0, 2, ev(0, 1));
    m_window->OnActionTriggered(sn, 0, 2, ev(0, 0));
    QCOMPARE(m_log.joined(), QString("engine hotkey down;engine hotkey up"));
}

void tst_KeyDispatch::singlePageShowsMark()
{
    const QString sn = QStringLiteral("single-sn");
    addDeviceWithProfile(sn, "Q310", "Default", 1);
    // The mark below is sent only to a running device.
    m_link->running.insert(sn);
    m_window->onActionTriggered(item(sn, kNext), ev(0, 1));
    QCOMPARE(m_log.joined(), QString("send 0/224"));
    m_log.clear();
    // With a single page, next shows the alert, but a goto to page 3 stays silent.
    m_window->onActionTriggered(item(sn, kGoto, 2, {{"Page", 3}}), ev(0, 1));
    QCOMPARE(m_log.joined(), QString());
}

QString tst_KeyDispatch::addDeckWithReturningFolder(const QString& sn)
{
    const QStringList pages = addDeviceWithProfile(sn, "Q310", "Default", 1);
    // The id is made here because both the child page and the folder key that opens it need it;
    // the key carries it as "ProfileUUID".
    const QString child = ItemBeanProfileManager::createUuidWithoutBraces();
    ProfileManager::instance()->createChildPage(
        sn, "Default", child, QJsonObject{{"1_0", actionRecord(kHotkey, ItemBeanProfileManager::createUuidWithoutBraces())}});
    storeAction(sn, "Default", pages[0], "0_0",
                actionRecord(kFolder, ItemBeanProfileManager::createUuidWithoutBraces(),
                             {{"ProfileUUID", child}, {"AutoReturnAfterAction", true}}));
    DeviceManager::instance().setCurrentDevice(sn);
    m_window->OnProfileChanged("Default", sn);
    return child;
}

void tst_KeyDispatch::folderWithAutomaticReturn()
{
    const QString sn = QStringLiteral("folder-sn");
    ProfileManager* store = ProfileManager::instance();
    const QString child = addDeckWithReturningFolder(sn);
    QVERIFY(!m_window->pageContainer()->isHidden());

    // The folder key opens the child page and hides the page tabs.
    m_window->OnActionTriggered(sn, 0, 0, ev(0, 1));
    // This release arrives when the child page is already shown. It belongs to the press that
    // opened the folder and must not count as the action that closes it.
    m_window->OnActionTriggered(sn, 0, 0, ev(0, 0));
    QCOMPARE(store->subKeys(sn), QStringList{child});
    QVERIFY(m_window->pageContainer()->isHidden());
    // The current page is now the folder page, so the lookup by position finds the child's hotkey
    // and not a key of the root page.
    const auto hotkey = ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(sn, "1_0");
    QVERIFY(hotkey);
    QCOMPARE(hotkey->m_pageUuid, child);

    // A knob event neither arms nor completes.
    m_window->onActionTriggered(item(sn, kNative, 108), ev(1, 1));
    QCOMPARE(store->subKeys(sn), QStringList{child});

    // The hotkey runs on the folder page, press and release; then the folder closes.
    m_log.clear();
    m_window->OnActionTriggered(sn, 0, 1, ev(0, 1));
    // The press alone keeps the folder open. Closing it here would send the release to the root
    // page, and the engine would miss the "hotkey up".
    QCOMPARE(store->subKeys(sn), QStringList{child});
    m_window->OnActionTriggered(sn, 0, 1, ev(0, 0));
    QCOMPARE(m_log.joined(), QString("engine hotkey down;engine hotkey up"));
    QVERIFY(store->subKeyEmpty(sn));
    QVERIFY(!m_window->pageContainer()->isHidden());
    QCOMPARE(ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(sn, "0_0")->m_actionUuid, kFolder);

    // "page.back" at the root pops nothing and reloads the same page.
    m_window->onActionTriggered(item(sn, kBack), ev(0, 1));
    QVERIFY(store->subKeyEmpty(sn));
}

void tst_KeyDispatch::folderDisarmedByOtherRelease()
{
    const QString sn = QStringLiteral("folder-disarm-sn");
    ProfileManager* store = ProfileManager::instance();
    addDeckWithReturningFolder(sn);
    m_window->OnActionTriggered(sn, 0, 0, ev(0, 1));
    QCOMPARE(store->subKeys(sn).size(), 1);
    // Press the hotkey, release another key of the folder page: no return, and disarmed.
    m_window->OnActionTriggered(sn, 0, 1, ev(0, 1));
    // Row 1, column 1 is a position without an action on the folder page; its release ends the
    // wait for the hotkey's release, so the one that follows no longer closes the folder.
    m_window->OnActionTriggered(sn, 1, 1, ev(0, 0));
    m_window->OnActionTriggered(sn, 0, 1, ev(0, 0));
    QCOMPARE(store->subKeys(sn).size(), 1);
    // A page move leaves every folder and the policy with it.
    m_window->OnPageChanged(0, sn);
    QVERIFY(store->subKeyEmpty(sn));
    QVERIFY(!m_window->hasFolderAutoReturnPolicy(sn));
}

void tst_KeyDispatch::nestedFolderAndPageMoveInsideFolder()
{
    const QString sn = QStringLiteral("nest-sn");
    const QStringList pages = addDeviceWithProfile(sn, "Q310", "Default", 2);
    ProfileManager* store = ProfileManager::instance();
    const QString outer = ItemBeanProfileManager::createUuidWithoutBraces();
    const QString inner = ItemBeanProfileManager::createUuidWithoutBraces();
    auto id = [] { return ItemBeanProfileManager::createUuidWithoutBraces(); };
    // The outer page has a folder key at 1_0 leading to the inner page and a next key at 3_0; the
    // inner page has only a back key at 2_0. Of the two folder keys only the one on the root page
    // asks for the automatic return.
    store->createChildPage(sn, "Default", outer,
                           QJsonObject{{"1_0", actionRecord(kFolder, id(), {{"ProfileUUID", inner}})},
                                       {"3_0", actionRecord(kNext, id())}});
    store->createChildPage(sn, "Default", inner, QJsonObject{{"2_0", actionRecord(kBack, id())}});
    storeAction(sn, "Default", pages[0], "0_0",
                actionRecord(kFolder, id(), {{"ProfileUUID", outer}, {"AutoReturnAfterAction", true}}));
    DeviceManager::instance().setCurrentDevice(sn);
    m_window->OnProfileChanged("Default", sn);
    // Row comes first, as in OnActionTriggered, so tap(0, 3) hits the key stored at "3_0".
    auto tap = [&](int row, int column) {
        m_window->OnActionTriggered(sn, row, column, ev(0, 1));
        m_window->OnActionTriggered(sn, row, column, ev(0, 0));
    };

    tap(0, 0);
    QCOMPARE(store->subKeys(sn), QStringList{outer});
    // A folder inside an auto-return folder opens on top and does not arm the return.
    tap(0, 1);
    // The open folders are listed from the outermost inwards. If the inner folder's key had
    // counted as the action in the outer one, its release would have closed a folder.
    QCOMPARE(store->subKeys(sn), (QStringList{outer, inner}));
    // Back shows the outer folder again.
    tap(0, 2);
    QCOMPARE(store->subKeys(sn), QStringList{outer});
    QVERIFY(m_window->pageContainer()->isHidden());
    // "page.next" inside a folder leaves every folder and moves from the profile's page.
    tap(0, 3);
    QVERIFY(store->subKeyEmpty(sn));
    // The move starts from page 0, which the profile kept while the folders were open, and so ends
    // at 1.
    QCOMPARE(store->currentPageIndex(sn, "Default"), 1);
    QVERIFY(!m_window->pageContainer()->isHidden());
    QVERIFY(!m_window->hasFolderAutoReturnPolicy(sn));
}

void tst_KeyDispatch::profileSwitchByIdOnly()
{
    const QString sn = QStringLiteral("switch-sn");
    addDeviceWithProfile(sn, "Q310", "First", 1);
    ProfileManager* store = ProfileManager::instance();
    store->createProfile(sn, "Second", QPixmap(), QString());
    // Fixes the starting profile, so that staying on "First" below really means that no switch
    // took place.
    DeviceManager::instance().setCurrentProfile("First", sn);
    QString secondId;
    // The store makes the profile's id itself, so it is looked up by name in the pairs of name and
    // id.
    for (const auto& pair : store->profileList(sn))
        if (pair.first == "Second")
            secondId = pair.second;
    QVERIFY(!secondId.isEmpty());

    // Another device: switched directly, by id; the name in the action does not count.
    DeviceManager::instance().setCurrentDevice(QStringLiteral("pages-sn"));
    m_window->onActionTriggered(item(sn, kSwitch, 2, {{"ProfileUUID", "unknown"}, {"Profile", "Second"}}), ev(0, 1));
    QCOMPARE(DeviceManager::instance().currentProfile(sn), QString("First"));
    m_window->onActionTriggered(item(sn, kSwitch, 2, {{"ProfileUUID", secondId}, {"Profile", "stale name"}}),
                                ev(0, 1));
    QCOMPARE(DeviceManager::instance().currentProfile(sn), QString("Second"));

    // The shown device: the panel's selection drives the switch; no match selects nothing.
    FakeProfilePanel panel;
    // Starts from the ports in use and changes one field, so the other fakes stay attached.
    TaveloDeckPorts ports = m_window->dispatchPorts();
    ports.profilePanel = &panel;
    m_window->setDispatchPorts(ports);
    DeviceManager::instance().setCurrentDevice(sn);
    m_window->onActionTriggered(item(sn, kSwitch, 2, {{"ProfileUUID", "unknown"}}), ev(0, 1));
    QVERIFY(panel.selected.isEmpty());
    m_window->onActionTriggered(item(sn, kSwitch, 2, {{"ProfileUUID", secondId}}), ev(0, 1));
    // The action carries only the id, yet the panel is asked for the name "Second", so the id was
    // resolved to a name first.
    QCOMPARE(panel.selected, QStringList{"Second"});
    ports.profilePanel = nullptr;
    m_window->setDispatchPorts(ports);
}

void tst_KeyDispatch::profileChangeRebuildsTabs()
{
    // A device of each run's own: an earlier run's profile has its tenth page already.
    static int run = 0;
    const QString sn = QStringLiteral("tabs-%1").arg(++run);
    addDeviceWithProfile(sn, "Q310", "Nine", 9);
    ProfileManager* store = ProfileManager::instance();
    store->createProfile(sn, "Ten", QPixmap(), QString());
    // A new profile has one page already, so nine more make ten.
    for (int i = 1; i < 10; ++i)
        store->addNewPage(sn, "Ten", QJsonObject());
    DeviceManager::instance().setCurrentDevice(sn);
    CustomTabBar* tabs = m_window->pageTabBar();

    m_window->OnProfileChanged("Nine", sn);
    // Nine pages and the "+" make ten tabs, and the ten pages of the other profile make ten tabs
    // without a "+". The count stays equal across the switch, so only the text of the last tab,
    // "+" or "10", shows that the tabs were rebuilt.
    QCOMPARE(tabs->count(), 10);
    QCOMPARE(tabs->tabText(9), QString("+"));
    m_window->OnProfileChanged("Ten", sn);
    QCOMPARE(DeviceManager::instance().currentProfile(sn), QString("Ten"));
    QCOMPARE(tabs->count(), 10);
    QCOMPARE(tabs->tabText(9), QString("10"));

    // Releasing "+" adds a page instead of switching.
    m_window->OnProfileChanged("Nine", sn);
    // While the profile has nine pages, 0 to 8, index 9 is the "+" tab. The added page takes that
    // index and becomes the current one.
    m_window->OnPageChanged(9, QString());
    QCOMPARE(store->profilePageSize(sn, "Nine"), 10);
    QCOMPARE(store->currentPageIndex(sn, "Nine"), 9);
}

// The test class is declared in this .cpp with Q_OBJECT, so its moc output has to be included
// below; without it the slots would not be known to Qt Test and linking would fail.
QTEST_MAIN(tst_KeyDispatch)
#include "tst_keydispatch.moc"
