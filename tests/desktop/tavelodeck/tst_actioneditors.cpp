/*
 * Drives the editor area of a real TaveloDeck window whose surroundings are fakes, and checks
 * which editor an item gets, how container panels nest, and what the board's callbacks set off.
 * The window and fakes are built once and shared by the test functions. A test makes an item,
 * hands it to the editors with the object it came from, then reads the current editor, the context
 * stack and m_log, where fakes write their calls as short lines. Before each function init closes
 * what is open and empties that log; other state carries over, so tests undo changes to the stored
 * page.
 */
#include "actiondelayeditor.h"
#include "actionmanager.h"
#include "dialsystemhotkeyeditor.h"
#include "editorfakes.h"
#include "iconlibrarywindow.h"
#include "itembeanprofilemanager.h"
#include "jseditor.h"
#include "multiandchildactioneditor.h"
#include "navigotoeditor.h"
#include "naviswitcheditor.h"
#include "obsstudioeditor.h"
#include "soundplayeditor.h"
#include "systemcloseeditor.h"
#include "systemdialcomboeditor.h"
#include "systemhotkeyeditor.h"
#include "systemhotkeyswitcheditor.h"
#include "systemknobhotkeyeditor.h"
#include "systemknobmediaeditor.h"
#include "systemmultimediaeditor.h"
#include "systemopeneditor.h"
#include "systemsmallwindowseditor.h"
#include "systemtexteditor.h"
#include "systemwebsiteeditor.h"
#include "tavelodeck.h"
#include "taveloenv.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QToolButton>

namespace {
// The tests compare these letter for letter with the hint label, line break included, so a new
// wording in the window has to be followed here.
const QString kDragHint = QStringLiteral("从右侧拖入一个操作，\n将其放在上方的空按键上。");
const QString kKnobDragHint = QStringLiteral("从右侧拖入一个操作，\n将其放在上方的空旋钮上。");
const QString kSelectHint = QStringLiteral("选择要配置操作的按键。");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kRoutine = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine");
const QString kRoutine2 = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");
const QString kPop = QStringLiteral("com.tavelo.deck.popkey.pop");
const QString kCombo = QStringLiteral("com.tavelo.tavelodeck.keylogic.combo");
const QString kTrigger = QStringLiteral("com.tavelo.tavelodeck.keylogic.trigger");
}  // namespace

// The editor half of the main window: which editor an item gets and how it is tied to the
// window, the container panels with their context stack, and the board's item callbacks.
class tst_ActionEditors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared, and all of them share one window and
    // one store, so a function moved to another place may meet different leftovers.
    void initTestCase();
    // Runs before each data row as well as before each plain function, so the rows of one test do
    // not see each other's editor or log lines.
    void init();

    // Editor selection.
    void editorChoice_data();
    void editorChoice();
    void openPlacesEditorAndHint();
    void knobActivationOnlyForDeckKnobs();
    void deleteHandlerBySource_data();
    void deleteHandlerBySource();
    void enterRequestBySource();
    void comboRefreshKeepsOrRebuilds();
    void statusKeyEditorSetUp();
    void iconLibrary();

    // Container panels and the context stack.
    void panelsAndBackWithEmptyStack();
    void popKeyRoundTrip();
    void leavingReselectsContainer_data();
    void leavingReselectsContainer();
    void triggerRestoresCatalogueType();
    void autoSwitchTreeTab_data();
    void autoSwitchTreeTab();
    void buttonFunctions();
    void pageChangeEmptiesStack();

    // Board callbacks.
    void deleteClosesOnlyItsEditor();
    void layoutSync_data();
    void layoutSync();
    void doubleClick();
    void containersOpen();
    void runResult();
    void addChildPage();

private:
    // Looks on whatever page of grid-sn is current. The stored actions are on the first page only,
    // so a test that turns the page has to turn it back for the later callers of this.
    QSharedPointer<ItemBeanProfile> pageItem(const QString& key) const
    {
        return ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(QStringLiteral("grid-sn"), key);
    }
    // Gives an item a key on the fake board, which makes the key a valid source for
    // onShowItemActionEditor. The button belongs to the test object and stays in the board's list
    // after the function that made it.
    FakeKeyButton* button(const QSharedPointer<ItemBeanProfile>& item)
    {
        auto* b = new FakeKeyButton(item);
        b->setParent(this);
        m_board->buttons.append(b);
        return b;
    }

    // Declared first and so destroyed last: the folder outlives the window and the fakes that work
    // on the stores inside it.
    QTemporaryDir m_home;
    // The shared record of the fakes: the order of lines from different fakes is the order in
    // which the window called them. It stands before the fakes because they are built with it.
    CallLog m_log;
    FakeCatalogue m_actionTree;
    std::unique_ptr<FakeEditorCatalogue> m_catalogue;
    std::unique_ptr<FakeEditorBoard> m_board;
    std::unique_ptr<FakeDevicePanels> m_panels;
    std::unique_ptr<FakeMarketplace> m_market;
    std::unique_ptr<FakeLayouts> m_layouts;
    // Gives the tests a way to the container panels: through its combo, trigger, list and pop
    // members they emit the panels' signals and read what the window last handed to each panel.
    FakePanelFactory m_factory;
    std::unique_ptr<FakePluginHost> m_plugins;
    std::unique_ptr<FakeActionEngine> m_engine;
    std::unique_ptr<FakeDeckLink> m_link;
    // Keeps its own list of calls apart from m_log, and init does not empty it. A test that counts
    // these calls clears the list itself.
    FakeDialDevices m_dial;
    // The ids of the two pages of grid-sn, in page order.
    QStringList m_gridPages;
    // Members are destroyed in reverse order, so the window goes before the fakes it holds plain
    // pointers to. A fake declared below this line would be gone while the window still pointed to
    // it.
    std::unique_ptr<TaveloDeck> m_window;
};

// Builds the shared world in an order that matters: the temporary home first, so that the stores
// start out in it, then devices and actions, then the window over them, then the fake ports, and
// last the loaded page. When a check here fails, Qt Test runs none of the test functions.
void tst_ActionEditors::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    for (const QString& action : {kOpen, kPop, QStringLiteral("com.tavelo.tavelodeck.page.next")})
        m_actionTree.folders.insert(action, QString());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    // Only this device gets a profile and pages. Its first page holds a pop key at 0_0, an open
    // action at 1_0 and a next-page action at 2_0, which later tests fetch through pageItem.
    m_gridPages = addDeviceWithProfile("grid-sn", "Q310", "Default", 2);
    storeAction("grid-sn", "Default", m_gridPages[0], "0_0", actionRecord(kPop, "pop-1"));
    storeAction("grid-sn", "Default", m_gridPages[0], "1_0", actionRecord(kOpen, "open-1"));
    storeAction("grid-sn", "Default", m_gridPages[0], "2_0",
                actionRecord("com.tavelo.tavelodeck.page.next", "next-1"));
    // These devices are known by serial and model alone. That is enough for the loose items of the
    // tests, whose editor and delete route depend on the control number and the device's model.
    for (const auto& [sn, model] : {std::pair{"x-sn", "Q310X"}, {"dial-sn", "Dial"}, {"turn-sn", "Q150N"},
                                    {"talk-sn", "NQ704"}, {"ring-sn", "NQ703"}, {"kkey-sn", "NQ705"}})
        DeviceManager::instance().addDeviceIfNotExists(model, "Device", model, sn, QString());

    m_catalogue = std::make_unique<FakeEditorCatalogue>(m_log);
    m_board = std::make_unique<FakeEditorBoard>(m_log);
    m_panels = std::make_unique<FakeDevicePanels>(m_log);
    m_market = std::make_unique<FakeMarketplace>(m_log);
    m_layouts = std::make_unique<FakeLayouts>(m_log);
    m_plugins = std::make_unique<FakePluginHost>(m_log);
    // The ids are those of plug-ins, not of actions: com.obs.studio.scene is expected to match
    // com.obs.studio, its id without the last part. The entry nodot covers an action id that has
    // no last part to take off.
    m_plugins->natives = {"com.obs.studio", "nodot"};
    m_plugins->scripts = {"com.js.plug"};
    m_engine = std::make_unique<FakeActionEngine>(m_log);
    m_link = std::make_unique<FakeDeckLink>(m_log);
    m_link->running = {"grid-sn"};

    m_window = std::make_unique<TaveloDeck>();
    // Starts from the window's own ports and replaces four of them, so that the real editor area,
    // the subject of these tests, stays in place. A fresh ports object would lose it.
    TaveloDeckPorts ports = m_window->dispatchPorts();
    QVERIFY(ports.editor);  // the window's own editor area
    ports.plugins = m_plugins.get();
    ports.actions = m_engine.get();
    ports.deckLink = m_link.get();
    ports.dialDevices = &m_dial;
    m_window->setDispatchPorts(ports);
    TaveloDeckEditorPorts editorPorts;
    editorPorts.catalogue = m_catalogue.get();
    editorPorts.board = m_board.get();
    editorPorts.devicePanels = m_panels.get();
    editorPorts.marketplace = m_market.get();
    editorPorts.layouts = m_layouts.get();
    editorPorts.panels = &m_factory;
    m_window->editors().setEditorPorts(editorPorts);
    // The window's own catalogue reads plug-in folders this home does not have.
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    // The profile has to be chosen before its page is loaded; the check after it proves that the
    // stored pop key can be found, on which the tests with real page items rest.
    m_window->deviceList().setCurrentProfileForCurrentDevice(DeviceManager::instance().deviceInfo("grid-sn"));
    m_window->LoadCurrentPage("grid-sn");
    QVERIFY(pageItem("0_0"));
}

// Puts back only what is listed here. Catalogue names and groups, board buttons, the calls of
// m_dial and the stored page keep what earlier functions left in them.
void tst_ActionEditors::init()
{
    m_window->editors().clearEditorContexts();
    m_window->editors().OnHideActionEditor();
    TaveloEnv::Instance().m_doubleClick = false;
    m_catalogue->current = QStringLiteral("Keypad");
    // Comes last because closing contexts and editors can itself write lines, and many tests
    // compare the whole log with an exact list.
    m_log.clear();
}

// ---- editor selection ----

void tst_ActionEditors::editorChoice_data()
{
    // Each row gives an action, a control number, a device and the kind of source, and names the
    // editor class expected. An empty class name means that no editor may open.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("editor");

    const QString sys = QStringLiteral("com.tavelo.tavelodeck.");
    QTest::newRow("open") << kOpen << 2 << "grid-sn" << "key" << "SystemOpenEditor";
    QTest::newRow("close") << sys + "system.close" << 2 << "grid-sn" << "key" << "SystemCloseEditor";
    QTest::newRow("website") << sys + "system.website" << 2 << "grid-sn" << "key" << "SystemWebSiteEditor";
    QTest::newRow("text") << sys + "system.text" << 2 << "grid-sn" << "key" << "SystemTextEditor";
    QTest::newRow("hotkey on key") << sys + "system.hotkey" << 2 << "grid-sn" << "key" << "SystemHotkeyEditor";
    // The same action as in the row above, but on control 18 of the Q310X: the control and not the
    // action id alone decides between the key and the knob editor.
    QTest::newRow("hotkey on knob") << sys + "system.hotkey" << 18 << "x-sn" << "none" << "SystemKnobHotkeyEditor";
    QTest::newRow("media on key") << sys + "system.multimedia" << 2 << "grid-sn" << "key" << "SystemMultiMediaEditor";
    QTest::newRow("media on knob") << sys + "system.multimedia" << 18 << "x-sn" << "none" << "SystemKnobMediaEditor";
    QTest::newRow("switch hotkey") << sys + "system.switchhotkey" << 2 << "grid-sn" << "key"
                                   << "SystemHotkeySwitchEditor";
    QTest::newRow("sound") << sys + "sound.play" << 2 << "grid-sn" << "key" << "SoundPlayEditor";
    QTest::newRow("goto") << sys + "page.goto" << 2 << "grid-sn" << "key" << "NaviGotoEditor";
    QTest::newRow("switch") << sys + "page.switch" << 2 << "grid-sn" << "key" << "NaviSwitchEditor";
    // A known action that has nothing to edit, unlike sound.stop below, which still gets the plain
    // BaseEditor.
    QTest::newRow("indicator") << sys + "page.indicator" << 2 << "grid-sn" << "key" << "";
    QTest::newRow("delay") << sys + "multiactions.delay" << 2 << "grid-sn" << "list" << "ActionDelayEditor";
    QTest::newRow("sound stop") << sys + "sound.stop" << 2 << "grid-sn" << "key" << "BaseEditor";
    QTest::newRow("folder") << sys + "page.folder" << 2 << "grid-sn" << "key" << "MultiAndChildActionEditor";
    QTest::newRow("multi-action") << kRoutine << 2 << "grid-sn" << "key" << "MultiAndChildActionEditor";
    QTest::newRow("pop key") << kPop << 2 << "grid-sn" << "key" << "MultiAndChildActionEditor";
    QTest::newRow("status key") << sys + "smallwindow.window" << 13 << "grid-sn" << "key"
                                << "SystemSmallWindowsEditor";
    QTest::newRow("dial hotkey knob") << "com.tavelo.dial.system.hotkey" << 108 << "dial-sn" << "none"
                                      << "DialSystemHotkeyEditor";
    QTest::newRow("dial hotkey button") << "com.tavelo.dial.system.hotkey" << 101 << "dial-sn" << "none"
                                        << "DialSystemHotkeyEditor";
    QTest::newRow("dial combo") << "com.tavelo.dial.system.combo" << 108 << "dial-sn" << "none"
                                << "SystemDialComboEditor";
    // An action that neither the window nor a plug-in claims falls back to the plain editor
    // instead of leaving the area empty.
    QTest::newRow("unknown") << sys + "system.unknown" << 2 << "grid-sn" << "key" << "BaseEditor";
    QTest::newRow("native plug-in") << "com.obs.studio.scene" << 2 << "grid-sn" << "key" << "ObsStudioEditor";
    QTest::newRow("script plug-in") << "com.js.plug.act" << 2 << "grid-sn" << "key" << "JsEditor";
    QTest::newRow("id without dot") << "nodot" << 2 << "grid-sn" << "key" << "ObsStudioEditor";
    QTest::newRow("pop-key slot") << kOpen << 2 << "grid-sn" << "pop" << "SystemOpenEditor";
    QTest::newRow("turnlet") << kOpen << 13002 << "turn-sn" << "none" << "SystemOpenEditor";
    // Control 2 with no source gets an editor here because of the device's model; the same control
    // and source on grid-sn, in the next row, gets none.
    QTest::newRow("kevra by device type") << kOpen << 2 << "talk-sn" << "none" << "SystemOpenEditor";
    QTest::newRow("grid key, no source") << kOpen << 2 << "grid-sn" << "none" << "";
    // The source is the multi-action list, but the list has no current step, so there is nothing
    // for an editor to belong to.
    QTest::newRow("list without current step") << kOpen << 2 << "grid-sn" << "emptylist" << "";
}

// Turns the source word of the row into the object the window would get: a button on the board,
// the pop-key panel, the multi-action list, or null for "none".
void tst_ActionEditors::editorChoice()
{
    QFETCH(QString, action);
    QFETCH(int, control);
    QFETCH(QString, sn);
    QFETCH(QString, source);
    QFETCH(QString, editor);

    const QSharedPointer<ItemBeanProfile> item = looseItem(action, control, sn);
    QObject* from = nullptr;
    if (source == "key")
        from = button(item);
    else if (source == "pop")
        from = m_window->editors().popKeyPanel();
    else if (source == "list" || source == "emptylist") {
        // For a list source the step the list calls current counts too, so it is set before the
        // call. It is reset right after, as the list is shared with the following tests.
        m_factory.list->current = source == "list" ? item : nullptr;
        from = m_window->editors().multiList();
    }
    m_window->editors().onShowItemActionEditor(item, from);
    m_factory.list->current.reset();
    if (editor.isEmpty()) {
        QVERIFY(!m_window->editors().currentEditor());
        return;
    }
    QVERIFY(m_window->editors().currentEditor());
    // The class name is that of the object itself, so a row expecting BaseEditor fails if a
    // derived editor is built, which a qobject_cast would let through.
    QCOMPARE(QString::fromLatin1(m_window->editors().currentEditor()->metaObject()->className()), editor);
    // Compares shared pointers: the editor has to work on this very item and not on a copy with
    // the same content.
    QCOMPARE(m_window->editors().currentEditor()->getProfile(), item);
}

// Follows the editor area from empty to filled to refilled: hints for items without an action,
// then a plug-in editor with its header, folder and source, then its replacement by an ordinary
// editor.
void tst_ActionEditors::openPlacesEditorAndHint()
{
    // No action: the drag hint for the control's kind, no scroll bar, and the catalogue tab of
    // that kind.
    m_window->editors().onShowItemActionEditor(looseItem(QString(), 18, "x-sn"), nullptr);
    QVERIFY(!m_window->editors().currentEditor());
    QCOMPARE(m_window->editors().editorHintLabel()->text(), kKnobDragHint);
    QVERIFY(!m_window->editors().editorHintLabel()->isHidden());
    QVERIFY(!m_window->editors().isEditorScrollBarShown());
    QCOMPARE(m_log.lines.last(), QString("tab Encoder"));
    m_window->editors().onShowItemActionEditor(looseItem(QString(), 2, "x-sn"), nullptr);
    QCOMPARE(m_window->editors().editorHintLabel()->text(), kDragHint);
    // With no item at all the hint is the one for keys, not the one for knobs.
    m_window->editors().onShowItemActionEditor(nullptr, nullptr);
    QCOMPARE(m_window->editors().editorHintLabel()->text(), kDragHint);

    // A plug-in action: header from the catalogue, plug-in folder from the index, placed in the
    // editor area, remembered with its source.
    m_catalogue->groups.insert("com.js.plug.act", "Plug group");
    m_catalogue->names.insert("com.js.plug.act", "Plug action");
    m_catalogue->uiPaths.insert("com.js.plug.act", "/plug/pi.html");
    // Maps plug-in folders to the actions they hold. The wanted action is in the second folder, so
    // a lookup that just took the first one would be caught by the pluginPath check.
    m_window->editors().setPluginActionIndex({{"/plugins/a.taveloPlugin", {"com.other.x"}},
                                    {"/plugins/b.taveloPlugin", {"com.js.plug.act"}}});
    const QSharedPointer<ItemBeanProfile> item = looseItem("com.js.plug.act", 2, "grid-sn");
    FakeKeyButton* key = button(item);
    m_log.clear();
    m_window->editors().onShowItemActionEditor(item, key);
    auto* js = qobject_cast<JsEditor*>(m_window->editors().currentEditor());
    QVERIFY(js);
    QCOMPARE(js->actionGroup(), QString("Plug group"));
    QCOMPARE(js->actionName(), QString("Plug action"));
    QCOMPARE(js->pluginPath(), QString("/plugins/b.taveloPlugin"));
    QCOMPARE(js->data().uiPath, QString("/plug/pi.html"));
    QVERIFY(!js->data().language.isEmpty());
    QCOMPARE(js->scrollArea(), m_window->editors().editorScrollArea());
    QCOMPARE(js->parentWidget(), m_window->editors().editorContainer());
    QVERIFY(!js->isHidden());
    QCOMPARE(m_window->editors().editorSource(), key);
    QVERIFY(m_window->editors().editorHintLabel()->isHidden());
    QVERIFY(m_window->editors().isEditorScrollBarShown());
    // An exact list: selecting from a key drops the selection of the controls and shows the key
    // tab, but must not clear the keys, since the selected key is one of them.
    QCOMPARE(m_log.lines, (QStringList{"clear controls", "tab Keypad"}));

    // Missing catalogue entry: the item's own name; the next open closes and frees the last one
    // (a property inspector later, from the event loop).
    QSignalSpy closed(&m_window->editors(), &WindowEditors::sigEncoderItemSelectedChanged);
    // A guarded pointer turns null once the editor is deleted. The deletion waits for the event
    // loop, so the check further down retries instead of testing at once.
    QPointer<BaseEditor> previous = js;
    const QSharedPointer<ItemBeanProfile> named = looseItem(kOpen, 2, "grid-sn");
    named->m_name = QStringLiteral("My open");
    m_window->editors().onShowItemActionEditor(named, button(named));
    QCOMPARE(m_window->editors().currentEditor()->actionName(), QString("My open"));
    // The spy was made after the first editor opened, so the single signal with false comes from
    // closing that editor.
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed[0][0].toBool(), false);
    QTRY_VERIFY(!previous);
    QCOMPARE(m_log.lines.last(), QString("tab Keypad"));
    QCOMPARE(m_log.lines.at(m_log.lines.size() - 2), QString("clear controls"));

    // Something else than a key selects: the grid's selection goes.
    m_log.clear();
    m_window->editors().onShowItemActionEditor(looseItem(kOpen, 108, "dial-sn"), nullptr);
    QCOMPARE(m_log.lines.first(), QString("clear keys"));
}

// Opening an editor for a knob of the Q310X also changes the small-window page kept for that
// device. Similar controls of other devices must leave theirs alone, although the editor opens
// through the same call.
void tst_ActionEditors::knobActivationOnlyForDeckKnobs()
{
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    // All four start from 1, so an unwanted change to 100 on any of them would show.
    manager->setSmallWindowPage("x-sn", 1);
    manager->setSmallWindowPage("dial-sn", 1);
    manager->setSmallWindowPage("turn-sn", 1);
    manager->setSmallWindowPage("kkey-sn", 1);
    m_window->editors().onShowItemActionEditor(looseItem(kOpen, 108, "dial-sn"), nullptr);
    m_window->editors().onShowItemActionEditor(looseItem(kOpen, 13001, "turn-sn"), nullptr);
    m_window->editors().onShowItemActionEditor(looseItem(kOpen, 10001, "kkey-sn"), nullptr);
    QCOMPARE(manager->getSmallWindowPage("dial-sn"), 1);
    QCOMPARE(manager->getSmallWindowPage("turn-sn"), 1);
    QCOMPARE(manager->getSmallWindowPage("kkey-sn"), 1);
    m_window->editors().onShowItemActionEditor(looseItem(kOpen, 18, "x-sn"), nullptr);
    QCOMPARE(manager->getSmallWindowPage("x-sn"), 100);
    QVERIFY(m_window->editors().currentEditor());
}

// The item sits at 3_1, so the log shows which address the window used: a key or panel is told the
// position, a control its number. Controls 10002, 11001, 12001 and 13002 lead to panels 0, 1, 2
// and 3.
void tst_ActionEditors::deleteHandlerBySource_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("key button") << 2 << "grid-sn" << "key" << "delete 3_1";
    QTest::newRow("dial control") << 108 << "dial-sn" << "none" << "remove control 108";
    QTest::newRow("deck knob") << 18 << "x-sn" << "none" << "remove control 18";
    QTest::newRow("turnlet") << 13002 << "turn-sn" << "none" << "panel 3 delete 3_1";
    QTest::newRow("kevra talk") << 11001 << "talk-sn" << "none" << "panel 1 delete 3_1";
    QTest::newRow("kevra ring") << 12001 << "ring-sn" << "none" << "panel 2 delete 3_1";
    QTest::newRow("kevra key") << 10002 << "kkey-sn" << "none" << "panel 0 delete 3_1";
}

void tst_ActionEditors::deleteHandlerBySource()
{
    QFETCH(int, control);
    QFETCH(QString, sn);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    const QSharedPointer<ItemBeanProfile> item = looseItem(kOpen, control, sn, 3, 1);
    m_window->editors().onShowItemActionEditor(item, source == "key" ? button(item) : nullptr);
    QVERIFY(m_window->editors().currentEditor());
    // Drops the lines written while the editor opened, so the comparison below can demand exactly
    // one line: the removal goes to a single place.
    m_log.clear();
    // The editor only announces the wish. The window closes it and passes the removal on to the
    // place the item came from.
    emit m_window->editors().currentEditor()->Delete();
    QVERIFY(!m_window->editors().currentEditor());
    QCOMPARE(m_log.lines, QStringList{expected});
}

// ReqEnter is the same signal in each case; what it leads to depends on the source the editor was
// opened with, so the test goes through a key button, a list step and a control without a source.
void tst_ActionEditors::enterRequestBySource()
{
    // From a key button: the button opens its container.
    const QSharedPointer<ItemBeanProfile> onKey = looseItem(kRoutine, 2, "grid-sn");
    m_window->editors().onShowItemActionEditor(onKey, button(onKey));
    m_log.clear();
    emit qobject_cast<MultiAndChildActionEditor*>(m_window->editors().currentEditor())->ReqEnter();
    QCOMPARE(m_log.lines, QStringList{"enter 0_0"});

    // A step of a multi-action list asks nowhere.
    const QSharedPointer<ItemBeanProfile> step = looseItem(kRoutine, 2, "grid-sn");
    // The step has to be the list's current one while the editor opens, or no editor would be
    // built and the cast below would yield null.
    m_factory.list->current = step;
    m_window->editors().onShowItemActionEditor(step, m_window->editors().multiList());
    m_factory.list->current.reset();
    m_log.clear();
    emit qobject_cast<MultiAndChildActionEditor*>(m_window->editors().currentEditor())->ReqEnter();
    QVERIFY(m_log.lines.isEmpty());
    // A container inside a multi-action list is not entered: the mode stays single and the log
    // stays empty.
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorSingle));

    // From a dial control: the window opens the container itself.
    const QSharedPointer<ItemBeanProfile> onDial = looseItem(kRoutine, 108, "dial-sn");
    m_window->editors().onShowItemActionEditor(onDial, nullptr);
    emit qobject_cast<MultiAndChildActionEditor*>(m_window->editors().currentEditor())->ReqEnter();
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorMultiAction));
    QCOMPARE(m_factory.list->container, onDial);
}

// An update from the combo panel with the same item and action keeps the editor and only takes
// over the new source. A changed action id or a missing item closes the old editor.
void tst_ActionEditors::comboRefreshKeepsOrRebuilds()
{
    FakeComboPanel* combo = m_factory.combo;
    const QSharedPointer<ItemBeanProfile> slot = looseItem(kOpen, 2, "grid-sn");
    auto* slotButton = button(slot);
    emit combo->sigComboItemClicked(slot, nullptr);
    QVERIFY(!m_window->editors().currentEditor());  // a grid item with no source gets no editor
    emit combo->sigComboItemUpdated(slot, nullptr);
    QVERIFY(!m_window->editors().currentEditor());

    m_window->editors().onShowItemActionEditor(slot, slotButton);
    // Guarded, so that the test can tell a kept editor from a rebuilt one: it still equals the
    // current editor after the first update and turns null after the second.
    QPointer<BaseEditor> first = m_window->editors().currentEditor();
    QWidget other;
    emit combo->sigComboItemUpdated(slot, &other);
    QCOMPARE(m_window->editors().currentEditor(), first.data());
    QCOMPARE(m_window->editors().editorSource(), &other);

    // The item object stays the same and only its action id changes, so the window has to notice
    // the action and cannot go by the pointer.
    slot->m_actionId = QStringLiteral("changed");
    emit combo->sigComboItemUpdated(slot, static_cast<QWidget*>(nullptr));
    QTRY_VERIFY(!first);  // rebuilt; with no source kind the new one is not built either

    emit combo->sigComboItemUpdated(nullptr, nullptr);
    QCOMPARE(m_window->editors().editorHintLabel()->text(), kDragHint);
}

// The status-key editor needs more than the others: the model, a solution code, fixed header texts
// and two links, one from the window's signal for the shown choice and one from the editor's own
// picture signal.
void tst_ActionEditors::statusKeyEditorSetUp()
{
    const QSharedPointer<ItemBeanProfile> item =
        looseItem("com.tavelo.tavelodeck.smallwindow.window", 2, "x-sn", 3, 2);
    m_window->editors().onShowItemActionEditor(item, button(item));
    auto* editor = qobject_cast<SystemSmallWindowsEditor*>(m_window->editors().currentEditor());
    QVERIFY(editor);
    QCOMPARE(editor->model(), QString("Q310X"));
    QCOMPARE(editor->solutionCode(), QString("01"));
    QCOMPARE(editor->actionGroup(), QString("视窗"));
    QCOMPARE(editor->actionName(), QString("背景设置"));
    QVERIFY(editor->isResolutionRatioTipShown());
    // Goes out from the window, not the editor, so the check proves the connection that was made
    // when the editor opened.
    emit m_window->SignSetShowSmallWindows(200);
    QCOMPARE(editor->shownChoice(), 200);
    // The frame's background signal reaches the editor, which hands the picture to the action
    // as the icon of state 0; the field shows what the action then holds.
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    emit editor->signUpdateSmallWindowsImg(m_home.filePath("bg.png"));
    QCOMPARE(icons.count(), 1);
    QCOMPARE(editor->backgroundJson(), item->m_viewParam.first().toObject().value("Icon").toString());
}

// Covers the folder the icon library opens in, then the one library window shared by successive
// editors: its picks go to the editor that is open now.
void tst_ActionEditors::iconLibrary()
{
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    // This folder was never made, so the stored path is passed over for the default one. The
    // second value names a folder that exists and is taken as it is.
    settings.setValue("OpenKeyIconPath", m_home.path() + "/gone");
    QVERIFY(WindowEditors::iconLibraryFolder().endsWith("Tavelo/TaveloDeck/Icons/"));
    settings.setValue("OpenKeyIconPath", m_home.path());
    QCOMPARE(WindowEditors::iconLibraryFolder(), m_home.path());
    // Removed so that the library opened below, and later tests, start without a stored folder.
    settings.remove("OpenKeyIconPath");

    const QSharedPointer<ItemBeanProfile> item = looseItem(kOpen, 2, "grid-sn");
    m_window->editors().onShowItemActionEditor(item, button(item));
    emit m_window->editors().currentEditor()->sigIconLibraryWindowClicked();
    IconLibraryWindow* library = m_window->editors().iconLibraryWindow();
    QVERIFY(library);
    QVERIFY(!library->isHidden());
    emit library->icon_clicked("/icons/a.png");
    QCOMPARE(m_window->editors().currentEditor()->selectedImagePath(), QString("/icons/a.png"));
    emit m_window->editors().currentEditor()->sigIconLibraryWindowHide();
    QVERIFY(library->isHidden());

    // A second editor reuses the window, and the window follows it only.
    BaseEditor* first = m_window->editors().currentEditor();
    Q_UNUSED(first);
    const QSharedPointer<ItemBeanProfile> other = looseItem(kOpen, 2, "grid-sn", 1, 1);
    m_window->editors().onShowItemActionEditor(other, button(other));
    emit m_window->editors().currentEditor()->sigIconLibraryWindowClicked();
    // The same window object again; only the editor that receives its picks has changed.
    QCOMPARE(m_window->editors().iconLibraryWindow(), library);
    emit library->icon_clicked("/icons/b.png");
    QCOMPARE(m_window->editors().currentEditor()->selectedImagePath(), QString("/icons/b.png"));
    m_log.clear();
    emit library->sig_icon_download();
    QCOMPARE(m_log.lines, QStringList{"market icon"});
    library->hide();
}

// ---- container panels and the context stack ----

void tst_ActionEditors::panelsAndBackWithEmptyStack()
{
    // The window fills the panels with their slot labels when it takes them over, so they are
    // present before any container is opened.
    QCOMPARE(m_factory.combo->labels, (QStringList{"按一下", "连按两下", "长按"}));
    QCOMPARE(m_factory.trigger->labels.size(), 5);
    QCOMPARE(m_factory.list->objectName(), QString("multi_list"));
    QVERIFY(m_factory.combo->isHidden() && m_factory.trigger->isHidden() && m_factory.pop->isHidden());
    QVERIFY(m_window->editors().multiPanel()->isHidden());

    const QSharedPointer<ItemBeanProfile> multi = looseItem(kRoutine, 2, "grid-sn");
    m_window->editors().onItemDoubleClicked(multi);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorMultiAction));
    QVERIFY(!m_window->editors().multiPanel()->isHidden());
    m_window->editors().clearEditorContexts();
    // Enters a container mode without opening a container, so nothing is put on the stack and the
    // back button has no context to return to. It must still end in single mode with the panel
    // hidden.
    m_window->editors().MultiModeChangedEx(1);
    m_log.clear();
    m_window->editors().multiBackButton()->click();  // back with nothing on the stack
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorSingle));
    QVERIFY(m_window->editors().multiPanel()->isHidden());
    QVERIFY(m_log.lines.contains("catalogue mode 0"));
}

// Goes into a pop key, on into a container in one of its slots and back out, checking what the
// stack stores on the way. The stack holds one context per level entered: 1 in the pop key, 2 in
// the nested container.
void tst_ActionEditors::popKeyRoundTrip()
{
    // These two come from the stored page because the test later clears their actions through the
    // store. The second slot is a loose item, as its action is never cleared.
    const QSharedPointer<ItemBeanProfile> popKey = pageItem("0_0");
    const QSharedPointer<ItemBeanProfile> slot0 = pageItem("1_0");
    const QSharedPointer<ItemBeanProfile> slot1 = looseItem(kRoutine, 2, "grid-sn", 4, 2);
    QVERIFY(popKey && slot0);
    // The two keys this function empties are given their actions again after it, as a user
    // drops them.
    const auto restore = qScopeGuard([popKey, slot0] {
        for (const auto& [key, action] : {std::pair{popKey, kPop}, {slot0, kOpen}}) {
            ItemBeanProfileManager::ActionTemplate given;
            given.actionId = action;
            if (key->m_actionUuid.isEmpty())
                QVERIFY(ItemBeanProfileManager::instance()->replaceAction(key, given).success);
        }
    });
    FakePopKeyPanel* pop = m_factory.pop;
    pop->slotItems = {slot0, slot1};
    // The panel is shared and may have reloaded before, so the later check is against this count
    // plus one.
    const int reloads = pop->reloads;
    m_catalogue->names.insert(kPop, "Pop key");

    m_window->editors().onItemDoubleClicked(popKey);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorPopKey));
    QCOMPARE(pop->loaded, popKey);
    QVERIFY(!pop->isHidden());
    QCOMPARE(m_window->editors().multiBackButton()->text(), QString("Pop key"));
    QCOMPARE(m_window->editors().containerKey(), QString("0_0"));
    QCOMPARE(m_window->editors().editorContexts().size(), 1);

    // A slot opens its editor; a container slot opens inside the pop key.
    pop->selectSlot(1, true);
    QCOMPARE(m_window->editors().currentEditor()->getProfile(), slot1);
    emit pop->sigItemDoubleClicked(slot1);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorMultiAction));
    // The top entry describes the place to return to, not the place just entered: pop-key mode,
    // its container, the item that was open and slot 1.
    const WindowEditors::EditorContext top = m_window->editors().editorContexts().last();
    QCOMPARE(top.mode, int(WindowEditors::EditorPopKey));
    QCOMPARE(top.container, popKey);
    QCOMPARE(top.item, slot1);
    QCOMPARE(top.slot, 1);

    // Back: the pop-key panel with the same slot selected and its editor open.
    m_window->editors().MultiModeChanged(false);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorPopKey));
    QCOMPARE(pop->loaded, popKey);
    QCOMPARE(pop->selected, 1);
    QCOMPARE(m_window->editors().currentEditor()->getProfile(), slot1);
    // The source is restored as well as the item; without it a later Delete in this editor would
    // not find its way to the pop-key panel.
    QCOMPARE(m_window->editors().editorSource(), pop);

    // Deleting a slot's action through its editor reloads the ring.
    pop->selectSlot(0, true);
    QCOMPARE(m_window->editors().currentEditor()->getProfile(), slot0);
    emit m_window->editors().currentEditor()->Delete();
    // The slot is emptied in the store, so its uuid is gone, and the panel has to load once more
    // to show the empty slot.
    QCOMPARE(pop->reloads, reloads + 1);
    QVERIFY(slot0->m_actionUuid.isEmpty());

    // The pop key goes while a nested container is open: its context is skipped on the way back.
    emit pop->sigItemDoubleClicked(slot1);
    QCOMPARE(m_window->editors().editorContexts().size(), 2);
    // Cleared behind the window's back, with the nested container still open on top. The context
    // below now names a container without an action.
    QVERIFY(ItemBeanProfileManager::instance()->clearAction(popKey).success);
    // One step back passes over that dead context and ends in single mode with an empty stack,
    // instead of showing a pop key that no longer exists.
    m_window->editors().MultiModeChanged();
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorSingle));
    QVERIFY(m_window->editors().editorContexts().isEmpty());
    QVERIFY(pop->isHidden());
}

// The select counterpart of the delete table: the same control numbers lead to the same panels,
// and the same item position 3_1 appears in the log.
void tst_ActionEditors::leavingReselectsContainer_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grid key") << 2 << "grid-sn" << "select 3_1";
    QTest::newRow("dial control") << 108 << "dial-sn" << "select control 108";
    QTest::newRow("deck knob") << 18 << "x-sn" << "select control 18";
    QTest::newRow("kevra talk") << 11001 << "talk-sn" << "panel 1 select 3_1";
    QTest::newRow("turnlet") << 13002 << "turn-sn" << "panel 3 select 3_1";
}

void tst_ActionEditors::leavingReselectsContainer()
{
    QFETCH(int, control);
    QFETCH(QString, sn);
    QFETCH(QString, expected);
    const QSharedPointer<ItemBeanProfile> multi = looseItem(kRoutine, control, sn, 3, 1);
    // Only a grid key is selected through a button on the board; the other rows are selected by
    // control number or through their device panel and need none.
    if (sn == "grid-sn")
        button(multi);
    m_window->editors().onItemDoubleClicked(multi);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorMultiAction));
    m_log.clear();
    m_window->editors().multiBackButton()->click();
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorSingle));
    // Looks for one line among others, since leaving a container writes more than the selection.
    // On failure the message shows the whole log.
    QVERIFY2(m_log.lines.contains(expected), qPrintable(m_log.joined()));
    if (control == 108 || control == 18)
        QCOMPARE(m_window->editors().currentEditor()->getProfile(), multi);  // the dial board's click
}

// Slots inside a container take key actions, so opening one from a knob switches the catalogue to
// Keypad. Leaving has to bring back the type that was current before, here Encoder.
void tst_ActionEditors::triggerRestoresCatalogueType()
{
    m_catalogue->current = QStringLiteral("Encoder");
    m_catalogue->names.insert(kTrigger, "Trigger");
    const QSharedPointer<ItemBeanProfile> trigger = looseItem(kTrigger, 18, "x-sn");
    m_window->editors().onItemDoubleClicked(trigger);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorTrigger));
    QCOMPARE(m_catalogue->current, QString("Keypad"));
    QVERIFY(!m_factory.trigger->isHidden());
    QVERIFY(m_factory.combo->isHidden());
    QCOMPARE(m_factory.trigger->bound, trigger);
    // While a container is open its device counts as the active one for editing; after leaving,
    // the serial is empty again.
    QCOMPARE(m_window->editors().activeEditorDeviceSN(), QString("x-sn"));
    m_window->editors().MultiModeChanged();
    QCOMPARE(m_catalogue->current, QString("Encoder"));
    QCOMPARE(m_window->editors().activeEditorDeviceSN(), QString());
}

void tst_ActionEditors::autoSwitchTreeTab_data()
{
    // The rows show the rule: Keypad when one of the ids supports it, otherwise Encoder, also for
    // an empty list. With "enc" and "both" the second id is enough to choose Keypad. An empty
    // expectation means the tab is already right and nothing is selected.
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("selected");
    QTest::newRow("none installed") << QStringList{} << "Keypad" << "tab Encoder";
    QTest::newRow("encoder only") << QStringList{"enc"} << "Keypad" << "tab Encoder";
    QTest::newRow("second fits keys") << QStringList{"enc", "both"} << "Encoder" << "tab Keypad";
    QTest::newRow("already there") << QStringList{"both"} << "Keypad" << "";
}

void tst_ActionEditors::autoSwitchTreeTab()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, current);
    QFETCH(QString, selected);
    m_catalogue->types = {{"enc", {"Encoder"}}, {"both", {"Encoder", "Keypad"}}};
    m_catalogue->current = current;
    m_window->editors().autoSwitchTreeTab(ids);
    QCOMPARE(m_log.joined(), selected);
}

// Covers which hotkeys are sent to the accessory devices: a set key sends one call, an empty one
// sends none, and a knob sends one call per sub-action that has a hotkey.
void tst_ActionEditors::buttonFunctions()
{
    const QString hotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
    QSharedPointer<ItemBeanProfile> key = looseItem(hotkey, 10002, "kkey-sn");
    key->m_actionParam = QJsonObject{{"Hotkey", ""}};
    m_window->editors().onLoadButtonFuntion(key);
    // Holds only as long as no function before this one has made the dial fake record a call.
    QVERIFY(m_dial.calls.isEmpty());
    key->m_actionParam = QJsonObject{{"Hotkey", "Ctrl+A"}};
    m_window->editors().onLoadButtonFuntion(key);
    QCOMPARE(m_dial.calls.size(), 1);
    QVERIFY(m_dial.calls[0].endsWith("=Ctrl+A"));

    // A knob: only sub-actions with a hotkey that the registry knows for the control.
    m_dial.calls.clear();
    QSharedPointer<ItemBeanProfile> knob = looseItem(hotkey, 108, "dial-sn");
    knob->m_beanType = QStringLiteral("Encoder");
    knob->m_actionParam = QJsonObject{{"knob_press", QJsonObject{{"Hotkey", "P"}}},
                                      {"knob_rotate_left", QJsonObject{{"Hotkey", ""}}},
                                      {"knob_rotate_right", QJsonObject{{"Hotkey", "R"}}}};
    m_window->editors().onLoadButtonFuntion(knob);
    // Of the three sub-actions the left turn has an empty hotkey, which leaves the press and then
    // the right turn.
    QCOMPARE(m_dial.calls.size(), 2);
    QVERIFY(m_dial.calls[0].endsWith("=P"));
    QVERIFY(m_dial.calls[1].endsWith("=R"));

    // Another action, or a device without type, sends nothing.
    m_dial.calls.clear();
    m_window->editors().onLoadButtonFuntion(looseItem(kOpen, 10002, "kkey-sn"));
    // This serial was never registered, so the window finds no device type for it.
    m_window->editors().onLoadButtonFuntion(looseItem(hotkey, 2, "unknown-sn"));
    m_window->editors().onLoadButtonFuntion(nullptr);
    QVERIFY(m_dial.calls.isEmpty());

    // The two-list switch: any index but 0 checks the second button and reaches the list as is.
    m_factory.list->lists.clear();
    m_window->editors().OnMultiArray(5);
    QCOMPARE(m_window->findChild<QPushButton*>("multi_1")->isChecked(), true);
    QCOMPARE(m_window->findChild<QPushButton*>("multi_0")->isChecked(), false);
    // The index reaches the list as 5, not cut down to 1, although only two buttons exist.
    QCOMPARE(m_factory.list->lists, QList<int>{5});
}

// Turning the page leaves an open container at once, whatever was on the stack, since its item
// belongs to the page that is no longer shown.
void tst_ActionEditors::pageChangeEmptiesStack()
{
    m_window->editors().onItemDoubleClicked(looseItem(kCombo, 2, "grid-sn"));
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorCombo));
    QCOMPARE(m_window->editors().editorContexts().size(), 1);
    m_window->OnPageChanged(1, QString());
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorSingle));
    QVERIFY(m_window->editors().editorContexts().isEmpty());
    QVERIFY(m_window->editors().multiPanel()->isHidden());
    QCOMPARE(m_window->editors().editorHintLabel()->text(), kSelectHint);
    // Turns back to the first page, where the stored actions are that later functions fetch.
    m_window->OnPageChanged(0, QString());
}

// ---- board callbacks ----

void tst_ActionEditors::deleteClosesOnlyItsEditor()
{
    const QSharedPointer<ItemBeanProfile> open = looseItem(kOpen, 2, "grid-sn");
    m_window->editors().onShowItemActionEditor(open, button(open));
    // Another item with the same action at a different position: the window has to compare items,
    // not actions, before it closes the editor.
    m_window->editors().onItemDelete(looseItem(kOpen, 2, "grid-sn", 1, 1));
    QVERIFY(m_window->editors().currentEditor());
    m_window->editors().onItemDelete(open);
    QVERIFY(!m_window->editors().currentEditor());
    QCOMPARE(m_window->editors().editorHintLabel()->text(), kSelectHint);
}

// Only controls 18 and 19 are reported to the layouts. Keys and control 108 leave them alone,
// which the rows state with an empty expectation.
void tst_ActionEditors::layoutSync_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delete knob") << "delete" << 18 << 0 << "layout remove 0_0";
    QTest::newRow("delete dial knob") << "delete" << 108 << 0 << "";
    QTest::newRow("delete key") << "delete" << 2 << 0 << "";
    QTest::newRow("paste knob") << "paste" << 18 << 0 << "layout add 0_0";
    QTest::newRow("paste dial knob") << "paste" << 108 << 0 << "";
    QTest::newRow("drop knob") << "drop" << 19 << 0 << "layout add 0_0";
    QTest::newRow("drop key") << "drop" << 2 << 0 << "";
    QTest::newRow("swap knob onto key") << "swap" << 18 << 2 << "layout move 0_0";
    QTest::newRow("swap key onto knob") << "swap" << 2 << 18 << "layout add 1_1";
    // In a swap each side is judged by itself: a first item on a knob is logged as a move, a
    // second item on a knob as an add, so two knobs give both lines in that order.
    QTest::newRow("swap two knobs") << "swap" << 18 << 19 << "layout move 0_0;layout add 1_1";
    QTest::newRow("swap dial knobs") << "swap" << 108 << 108 << "";
}

// Both items are on the Q310X in every row, also those with control 108, so the control number and
// not the device decides. Their positions 0_0 and 1_1 tell in the log which of the two was
// reported.
void tst_ActionEditors::layoutSync()
{
    QFETCH(QString, operation);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, expected);
    const QSharedPointer<ItemBeanProfile> a = looseItem(kOpen, first, "x-sn");
    const QSharedPointer<ItemBeanProfile> b = looseItem(kOpen, second, "x-sn", 1, 1);
    if (operation == "delete")
        m_window->editors().onItemDelete(a);
    else if (operation == "paste")
        m_window->editors().onItemPasted(a, false);
    else if (operation == "drop")
        m_window->editors().onItemDropAction(a);
    else
        m_window->editors().onItemSwap(a, b);
    QCOMPARE(m_log.joined(), expected);
}

void tst_ActionEditors::doubleClick()
{
    // The preset pop key and an ordinary action without the option do nothing.
    m_window->editors().onItemDoubleClicked(looseItem("com.tavelo.deck.popkey.preset", 2, "grid-sn"));
    m_window->editors().onItemDoubleClicked(looseItem("com.tavelo.tavelodeck.system.text", 2, "grid-sn"));
    m_window->editors().onItemDoubleClicked(looseItem(QString(), 2, "grid-sn"));
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorSingle));
    QVERIFY(m_window->editors().editorContexts().isEmpty());
    QVERIFY(m_log.lines.isEmpty());

    // With this option on, a double click runs an ordinary action through the engine, which logs
    // it as a key press going down.
    TaveloEnv::Instance().m_doubleClick = true;
    m_window->editors().onItemDoubleClicked(looseItem("com.tavelo.tavelodeck.system.text", 2, "grid-sn"));
    QCOMPARE(m_log.lines, QStringList{"engine text down"});
    TaveloEnv::Instance().m_doubleClick = false;

    // Page navigation runs as a key press whatever the options.
    ProfileManager* store = ProfileManager::instance();
    QCOMPARE(store->currentPageIndex("grid-sn", "Default"), 0);
    // Taken from the stored page, as navigation needs a real profile to turn: the index goes from
    // 0 to 1 even though the option is off again.
    const QSharedPointer<ItemBeanProfile> next = pageItem("2_0");
    QVERIFY(next);
    m_window->editors().onItemDoubleClicked(next);
    QCOMPARE(store->currentPageIndex("grid-sn", "Default"), 1);
    // Back to the first page for the functions that follow.
    m_window->OnPageChanged(0, QString());
}

// Opens a container of each layout in turn, combo, two-list routine and random, and checks that
// only its own panel shows and that the back button carries a fitting name.
void tst_ActionEditors::containersOpen()
{
    m_catalogue->names.insert(kCombo, "Key logic");
    const QSharedPointer<ItemBeanProfile> combo = looseItem(kCombo, 2, "grid-sn", 2, 1);
    m_window->editors().onItemDoubleClicked(combo);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorCombo));
    QCOMPARE(m_window->editors().multiBackButton()->text(), QString("Key logic"));
    QVERIFY(!m_factory.combo->isHidden());
    QVERIFY(m_factory.trigger->isHidden() && m_factory.pop->isHidden() && m_factory.list->isHidden());
    QCOMPARE(m_factory.combo->bound, combo);
    QCOMPARE(m_window->editors().containerKey(), QString("2_1"));
    QCOMPARE(m_window->editors().editorHintLabel()->text(), kSelectHint);
    QCOMPARE(m_window->editors().activeEditorDeviceSN(), QString("grid-sn"));

    // A slot of the panel selects like a key; clearing it closes the editor.
    const QSharedPointer<ItemBeanProfile> slot = looseItem(kOpen, 2, "grid-sn");
    emit m_factory.combo->sigComboItemClicked(slot, nullptr);
    // The click alone opens no editor for a grid item without a source, so the slot is also shown
    // from a button to have something for sigClearContent to close.
    m_window->editors().onShowItemActionEditor(slot, button(slot));
    QVERIFY(m_window->editors().currentEditor());
    emit m_factory.combo->sigClearContent();
    QVERIFY(!m_window->editors().currentEditor());
    m_window->editors().clearEditorContexts();

    const QSharedPointer<ItemBeanProfile> routine2 = looseItem(kRoutine2, 2, "grid-sn", 1, 2);
    m_factory.list->lists.clear();
    m_window->editors().onItemDoubleClicked(routine2);
    QCOMPARE(m_window->editors().editorMode(), int(WindowEditors::EditorMultiAction));
    QVERIFY(!m_window->editors().multiRadio()->isHidden());
    QVERIFY(m_factory.combo->isHidden() && m_factory.trigger->isHidden());
    QVERIFY(!m_factory.list->isHidden());
    // Opening selects the first list twice, and the comparison is exact, so a change in how the
    // panel is set up shows here even when the end state is the same.
    QCOMPARE(m_factory.list->lists, (QList<int>{0, 0}));
    QVERIFY(m_window->findChild<QPushButton*>("multi_0")->isChecked());
    // The catalogue has no name for this action, so the button falls back to a fixed text; the
    // combo above had one and showed it.
    QCOMPARE(m_window->editors().multiBackButton()->text(), QString("Multi Action"));
    QCOMPARE(m_factory.list->container, routine2);
    QCOMPARE(m_window->editors().containerKey(), QString("1_2"));
    m_window->editors().clearEditorContexts();

    m_window->editors().onItemDoubleClicked(looseItem("com.tavelo.tavelodeck.multiactions.random", 2, "grid-sn"));
    // The two-list switch belongs to the routine2 container above and has to disappear again for
    // one that has a single list.
    QVERIFY(m_window->editors().multiRadio()->isHidden());
    QCOMPARE(m_window->editors().multiBackButton()->text(), QString("Random Action"));
}

// The result of an action run is passed on to the deck that holds the item. The item is found by
// its uuid, so an unknown uuid or a null result sends nothing.
void tst_ActionEditors::runResult()
{
    const QSharedPointer<ItemBeanProfile> onPage = pageItem("2_0");
    QVERIFY(onPage);
    m_link->sent.clear();
    m_window->editors().onActionExecState(std::make_shared<StateData>(kOpen, QStringLiteral("nowhere"), 1, 100));
    m_window->editors().onActionExecState(nullptr);
    QVERIFY(m_link->sent.isEmpty());
    // Through the engine's own signal, as actions report it.
    emit ActionManager::GetInstance()->actionExecState(
        std::make_shared<StateData>(onPage->m_actionUuid, onPage->m_actionId, 1, 100));
    QCOMPARE(m_link->sent.size(), 1);
    QCOMPARE(m_link->sent[0].protocol, 224);
    QCOMPARE(m_link->sent[0].sn, QString("grid-sn"));
}

// A new child page gets its folder and manifest inside the profile, whether the profile is named
// by its name or by its id. An unknown profile must leave no folder behind.
void tst_ActionEditors::addChildPage()
{
    ProfileManager* store = ProfileManager::instance();
    const QString dir = QDir(store->profileDir("grid-sn", "Default")).absolutePath() + '/';
    QVERIFY(dir.size() > 1);
    // Page folders are named by uuids without braces; a fresh one per call makes sure an existing
    // folder cannot satisfy the checks.
    auto newPage = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    const QString byName = newPage();
    m_window->editors().onAddChildPage("Default", byName);
    QVERIFY(QFileInfo::exists(dir + "Profiles/" + byName + "/manifest.json"));

    // The board may name the profile by its folder id.
    QString id;
    // Each pair holds the profile's name first and its id second.
    for (const auto& pair : store->profileList("grid-sn"))
        if (pair.first == "Default")
            id = pair.second;
    QVERIFY(!id.isEmpty());
    const QString byId = newPage();
    m_window->editors().onAddChildPage(id, byId);
    QVERIFY(QFileInfo::exists(dir + "Profiles/" + byId + "/manifest.json"));

    const QString nowhere = newPage();
    m_window->editors().onAddChildPage("No such profile", nowhere);
    QVERIFY(!QFileInfo::exists(dir + "Profiles/" + nowhere));
}

// Creates the application object that the widgets need. The class is declared in a source file, so
// its generated meta-object code has to be included below it.
QTEST_MAIN(tst_ActionEditors)
#include "tst_actioneditors.moc"
