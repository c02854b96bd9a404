#include "bundlehome.h"
#include "ownrun.h"
#include "tavelodeck.h"

#include <guidedialogs.h>
#include <tikoradevicemanager.h>

#include <kevraotamanager.h>

#include <appcontext.h>
#include <busevents.h>
#include <deckframecodec.h>
#include <desktoptoast.h>
#include <devicecontroller.h>
#include <devicemanager.h>
#include <eventbus.h>
#include <iconrightmenuitem.h>
#include <itembeanprofile.h>
#include <maclocationpermission.h>
#include <playsettingsmenu.h>
#include <profilelistwidget.h>
#include <profilemanager.h>
#include <taskforappbindingconfig.h>

#include "exploremenuhoverfilter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidgetAction>
#include <QTest>

#include <memory>

namespace {
// Serials of the two listed devices. In the profile tests kDeck is the shown device and kOther the
// one in the background; the settings and upgrade tests show kOther instead.
const QString kDeck = QStringLiteral("01aaaqz31000000aa");
const QString kOther = QStringLiteral("01bbbqz31000000bb");

// Answers every modal dialog that opens while it lives: notes its object name, lets the test
// look at the window's state, then accepts or rejects it.
class ModalAnswerer : public QObject
{
public:
    // A modal dialog keeps its caller blocked but goes on processing events, so the timer still
    // fires inside it. Build the answerer before the call that opens the dialog: with none alive,
    // nothing ends the dialog and the test hangs.
    explicit ModalAnswerer(bool accept, std::function<void(QWidget*)> onShown = {})
        : m_accept(accept), m_onShown(std::move(onShown))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The cast leaves out modal widgets that are not QDialogs, since those have no accept
            // or reject to call.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || m_handled.contains(dialog))
                return;
            // Noted before the callback runs: if the callback processes events, the next timer
            // tick finds the dialog in the list and does not answer it a second time.
            m_handled.append(dialog);
            seen << dialog->objectName();
            if (m_onShown)
                m_onShown(dialog);
            // Either call ends the dialog, so control returns to the code that opened it.
            m_accept ? dialog->accept() : dialog->reject();
        });
        m_timer.start(10);
    }
    // Object names in the order the dialogs appeared, one entry for each dialog answered.
    // Comparing the whole list therefore also proves that no further dialog opened.
    QStringList seen;

private:
    // Fixed for the object's lifetime. A test that needs both answers uses two answerers in
    // separate scopes, so that they don't compete for the same dialog.
    bool m_accept;
    std::function<void(QWidget*)> m_onShown;
    // QPointer entries turn null when a dialog is deleted, so a later dialog allocated at the same
    // address is not taken for one already answered.
    QList<QPointer<QDialog>> m_handled;
    QTimer m_timer;
};

// Accessory source whose content the test sets directly. It reports no running upgrade, and the
// test emits its connection signal by hand.
class FakeDialPort : public DialDevicePort
{
public:
    bool init() override { return true; }
    QList<DialDeviceInfo> getAllDevices() const override { return devices; }
    bool isOtaBusy() const override { return false; }
    // Filled before the port is initialised in viewFollowsDeviceModel, so the accessory is already
    // listed when the connection signal arrives.
    QList<DialDeviceInfo> devices;
};

class FakeKeyButton : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Counts deliveries whatever value they carry, which lets a test tell a connected button (1)
    // from an unconnected one (0) after a single emit.
    int encoderSelections = 0;
public slots:
    void onEncoderItemSelectedChanged(bool) { ++encoderSelections; }
signals:
    void sigItemClicked(QSharedPointer<ItemBeanProfile> item);
    void sigItemDoubleClicked(QSharedPointer<ItemBeanProfile> item);
    void sigDelete(QSharedPointer<ItemBeanProfile> item);
    void sigAddChildPage(QString profile, QString page);
    void sigItemPasted(QSharedPointer<ItemBeanProfile> item, bool checked);
};

// Board with two keys: "0_0" is an ordinary key and "3_2" the small-window key. One of each kind
// is enough to show which wiring goes to both and which goes to the status key alone.
class FakeBoard : public DeviceViewBoard
{
public:
    void setupDeviceType(const QString& type) override { types << type; }
    // Gives the same buttons to the caller's map and to the fake's own map, so a test can compare
    // pointers. A second call creates new buttons and overwrites the entries; the earlier ones
    // live on under owner until the board is destroyed.
    void loadItems(const QString&, QMap<QString, QPointer<QObject>>& keys) override
    {
        for (const QString& key : {QStringLiteral("0_0"), QStringLiteral("3_2")}) {
            auto* button = new FakeKeyButton(&owner);
            buttons.insert(key, button);
            keys.insert(key, button);
        }
    }
    // Compares addresses, so the answer is meaningful only once loadItems has filled the map;
    // before that the lookup yields null.
    bool isSmallWindowKey(QObject* key) const override { return key == buttons.value(QStringLiteral("3_2")); }
    void setupLayoutProcessor(QObject* key) override { processorKeys << key; }

    // Parent of the buttons that loadItems creates, so they are deleted together with the board.
    QObject owner;
    QStringList types;
    QMap<QString, FakeKeyButton*> buttons;
    // Keys handed to the layout processor, in call order. The grid test expects just the status
    // key here.
    QList<QObject*> processorKeys;
};

// All four calls write into one list, so their relative order can be checked. The leading word of
// an entry ("reset", "image", "slots", "functions") lets a test filter out the kind it is
// interested in.
class FakeAccessories : public DeviceViewAccessoryPanels
{
public:
    void resetRingMicStatuses() override { calls << QStringLiteral("reset"); }
    void updateKevraKeyImage(const QString& type) override { calls << QStringLiteral("image ") + type; }
    void setSlotEnable(const QString& model, const QString& type, bool on) override
    {
        // For example, switching slots of action type "a" off on the wireless key gives "slots
        // NQ705 a off".
        calls << QStringLiteral("slots %1 %2 %3").arg(model, type, on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    void loadButtonFunctions(const QString& model) override { calls << QStringLiteral("functions ") + model; }
    QStringList calls;
};

// Keeps every selected type, repeated ones included, so that a needless second selection shows up
// as an extra entry.
class FakeTabs : public CatalogueTypeTabs
{
public:
    void selectType(const QString& type) override { selected << type; }
    QStringList selected;
};

// Records profile changes without carrying them out. A current profile that changes in
// DeviceManager during a test therefore comes from the window's code and not from this strip.
class FakeStrip : public ProfileStrip
{
public:
    using ProfileStrip::ProfileStrip;
    void update(const QString& serial) override { shown << serial; }
    void setCurrent(const QString& profile) override { current << profile; }
    QStringList shown;
    QStringList current;
};

// Writes the whole conversation with the settings window into one list. Opening the settings is a
// sequence in which order matters, and a single list lets the test compare that sequence in one
// step.
class FakeSettings : public SettingsPort
{
public:
    void ensureSettingsWindow() override { calls << QStringLiteral("window"); }
    void setCurrentDevice(const QString& model, const QString& serial, int variant) override
    {
        calls << QStringLiteral("device %1 %2 %3").arg(model, serial).arg(variant);
    }
    void ensurePrepared() override { calls << QStringLiteral("prepared"); }
    void onDeckInfo(const QString& serial, const QString& firmware, const QString& hardware, bool connected,
                    bool) override
    {
        // The brackets make empty versions visible and the flag prints as 0 or 1: a deck that is
        // not connected reads "deck <serial> [] [] 0". The last parameter is not recorded.
        calls << QStringLiteral("deck %1 [%2] [%3] %4").arg(serial, firmware, hardware).arg(connected);
    }
    void requestAccessoryStates() override { calls << QStringLiteral("states"); }
    void openForTab(int tab) override { calls << QStringLiteral("tab %1").arg(tab); }
    void onLogUploadFinished() override { calls << QStringLiteral("log"); }
    void setMicrophoneInputLabel(const QString& text) override { calls << QStringLiteral("mic ") + text; }
    void setOtaActive(bool active) override { calls << QStringLiteral("ota %1").arg(active); }
    QStringList calls;
};

// The two checks leave different texts, so a test can tell which accessory family was checked for
// firmware, or that neither was.
class FakeFirmware : public AccessoryFirmwareChecks
{
public:
    void setDeviceSerial(const QString& serial) override { calls << QStringLiteral("serial ") + serial; }
    void checkFirmwareAvailability() override { calls << QStringLiteral("key check"); }
    void checkTurnletFirmwareAvailability() override { calls << QStringLiteral("turnlet check"); }
    QStringList calls;
};

// Starts as shown, and hide() clears the flag. A test that expects several closings has to set
// shown back to true between them, or the later checks would pass on the earlier result.
class FakeRing : public DispatchActionRing
{
public:
    bool isShown() const override { return shown; }
    void hide() override { shown = false; }
    void setItemData(const QString&, const QList<ProfileInfo>&) override {}
    void showCursor(const QSize&, const QPoint&) override {}
    bool guideDisplayedForAuto() const override { return true; }
    void setGuideDisplayedForAuto(bool) override {}
    void showGuide() override {}
    bool shown = true;
};

// A key button's signals and the editors' board-item callbacks of the same signatures.
struct KeyCallback
{
    // Both members hold the text produced by SIGNAL() and SLOT(), the form the string-based
    // QObject::disconnect takes.
    const char* signal;
    const char* slot;
};
const KeyCallback kKeyCallbacks[] = {
    {SIGNAL(sigItemClicked(QSharedPointer<ItemBeanProfile>)), SLOT(onItemClicked(QSharedPointer<ItemBeanProfile>))},
    {SIGNAL(sigItemDoubleClicked(QSharedPointer<ItemBeanProfile>)), SLOT(onItemDoubleClicked(QSharedPointer<ItemBeanProfile>))},
    {SIGNAL(sigDelete(QSharedPointer<ItemBeanProfile>)), SLOT(onItemDelete(QSharedPointer<ItemBeanProfile>))},
    {SIGNAL(sigAddChildPage(QString,QString)), SLOT(onAddChildPage(QString,QString))},
    {SIGNAL(sigItemPasted(QSharedPointer<ItemBeanProfile>,bool)), SLOT(onItemPasted(QSharedPointer<ItemBeanProfile>,bool))},
};

// Builds a key frame for a zero-based key position. keyFrame(7) starts with the bytes 8, 7, 1, 1
// and is zero up to its 1014 bytes. On a deck with five columns the window reports it as row 1,
// column 2, since 7 = 1 * 5 + 2.
DeckFrame keyFrame(uint8_t position)
{
    QByteArray payload(1014, '\0');
    payload[0] = char(position + 1);
    payload[1] = char(position);
    payload[2] = 1;
    payload[3] = 1;
    return DeckFrameCodec::makeFrame(1, DeckProtocol::PagePackage, payload);
}
}  // namespace

// The device view, the panels around it, the add-device menu, the device-management view and
// the window's commands.
class tst_MainWindowPanels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, and init and cleanup around every
    // test and every data row. A slot ending in _data supplies the rows for the slot named without
    // that ending.
    void initTestCase();
    void init();
    void cleanup();
    void viewFollowsDeviceModel_data();
    void viewFollowsDeviceModel();
    void gridLoadingWiresKeysAndLayout();
    void catalogueTabsChangeOnlyOnAChange();
    void dragFeedbackByModel_data();
    void dragFeedbackByModel();
    void profileSwitchMovesTheStripOrTheOtherDevice();
    void applicationBoundProfileSwitch_data();
    void applicationBoundProfileSwitch();
    void kevraKeyMenuStandsByTheCancelSlot();
    void searchField();
    void addDeviceEntriesHideTheMenuFirst();
    void deviceButtonPopsTheMenuOnce();
    void locationGate_data();
    void locationGate();
    void locationAnswerAfterTheWindowIsGone();
    void exploreMenuHover();
    void noDevicePanelIsBuiltOnce();
    void bluetoothOffNoticeComesFromTheWindow();
    void bluetoothStatesGetOneMessageEach_data();
    void bluetoothStatesGetOneMessageEach();
    void managementViewRestoresTheTitleBar();
    void virtualDeviceShowsTheManagementView();
    void offlineDialog();
    void presetRingChoice();
    void settingsForAQ310Deck();
    void finishedAccessoryUpgradeOpensItsSettings();
    void languageSwitch();
    void accountMenuFollowsTheSignedInName();
    void relauncherStartsLater_data();
    void relauncherStartsLater();

private:
    void listDevice(const QString& serial, const QString& type);

    // Declared before m_context so that it is destroyed after it: the temporary home still exists
    // while the context is torn down.
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    // Authorization value reported to the window: 3 granted, 2 denied, 1 restricted, 0 undecided.
    // A test changes the system's state by assigning it, because the installed source reads the
    // member at every call.
    int m_locationRaw = 3;
};

// Keeps a fixed order: the home is prepared first, then the context is created and published, and
// the device manager is initialised last. A failed check here makes Qt Test skip the tests that
// follow.
void tst_MainWindowPanels::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    m_context = std::make_unique<AppContext>();
    // The application object gets a plain pointer; ownership stays with m_context.
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
}

// Brings the process-wide state back to a known start before every data row: no devices listed,
// location access granted. Profiles created by earlier tests are not removed here, so tests must
// not count on an empty profile store.
void tst_MainWindowPanels::init()
{
    // The texts are checked as the code writes them: the stored choice of language is the source
    // language, whatever the environment the program runs in.
    m_context->setLanguageCode(QStringLiteral("zh_CN"));
    DeviceManager& devices = DeviceManager::instance();
    for (const QString& serial : devices.deviceList())
        devices.removeDeviceByUUID(serial);
    m_locationRaw = 3;
    // The lambda captures this test object, which is why cleanup takes the source away again.
    MacLocationPermission::setAuthorizationSource([this] { return m_locationRaw; }, nullptr);
}

// Answers whatever request a test left open while the source is still installed, and only then
// removes the source. A leftover request would otherwise be answered by the next test's
// notification.
void tst_MainWindowPanels::cleanup()
{
    MacLocationPermission::notifyAuthorization(2);  // nothing stays pending
    MacLocationPermission::setAuthorizationSource(nullptr, nullptr);
}

// Adds the device to the device list and to the profile file, using the type for the model as
// well. The name becomes "Name of <serial>", a text the toast test relies on. A failed QVERIFY
// here leaves only this helper; the test is marked as failed, but the calling function runs on.
void tst_MainWindowPanels::listDevice(const QString& serial, const QString& type)
{
    DeviceManager& devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(type, QStringLiteral("Name of ") + serial, type, serial, QString());
    QVERIFY(devices.AddDeviceToProfile(serial, type));
}

// The battery column states whether the label must be visible afterwards. It is true only for
// active accessories, and the active KevraRing row shows that being active is not enough.
// panelCalls lists every call the accessory panels may receive, so an empty list means none at
// all.
void tst_MainWindowPanels::viewFollowsDeviceModel_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("battery");
    QTest::addColumn<QStringList>("panelCalls");
    QTest::newRow("grid deck") << "Q310" << true << "frame_17" << false << QStringList();
    QTest::newRow("dial, active") << "Dial" << true << "frame_13" << true << QStringList();
    QTest::newRow("dial, inactive") << "Dial" << false << "frame_13" << false << QStringList();
    QTest::newRow("Turnlet, active") << "Q150N" << true << "frameTurnlet" << true << QStringList();
    QTest::newRow("KevraTalk, inactive") << "NQ704" << false << "frameKevraTalk" << false << QStringList();
    QTest::newRow("KevraRing hides the battery and resets the mics")
        << "NQ703" << true << "frameKevraRing" << false << QStringList{QStringLiteral("reset")};
    QTest::newRow("Kevra Key, active") << "NQ705" << true << "frameKevraKey" << true
                                       << QStringList{QStringLiteral("image NQ705")};
    // An empty type tells the test not to list the device, so the window meets a serial it cannot
    // resolve. It must then choose the grid page and pass an empty type to the board.
    QTest::newRow("unknown serial falls into the grid row") << "" << false << "frame_17" << false << QStringList();
}

// Loads the view for one serial and checks the page, the battery label, the accessory panels and
// the board. The port and the connection signal come first, because whether the battery shows
// depends on the accessory being known as active by the time the view loads.
void tst_MainWindowPanels::viewFollowsDeviceModel()
{
    QFETCH(QString, type);
    QFETCH(bool, active);
    QFETCH(QString, page);
    QFETCH(bool, battery);
    QFETCH(QStringList, panelCalls);
    const QString serial = QStringLiteral("accessory-1");
    if (!type.isEmpty())
        listDevice(serial, type);

    TaveloDeck window;
    FakeDialPort port;
    DialDeviceInfo info;
    info.flashId = serial;
    info.isActive = active;
    port.devices << info;
    window.accessoryLink().setPort(&port);
    // The port already holds the device at this point; init is expected to succeed with it.
    QVERIFY(window.accessoryLink().init());
    emit port.signalDeviceConnected(serial, info);  // the window's own accessory table follows
    FakeBoard board;
    FakeAccessories panels;
    DeviceViewPorts ports;
    ports.board = &board;
    ports.accessories = &panels;
    window.setDeviceViewPorts(ports);

    // Puts the label into the opposite state first, so the check below passes only if loading the
    // view really set it. With battery true, the label starts hidden and has to be shown.
    window.form().label_battery->setVisible(!battery);  // whatever it showed before
    window.loadDeckControlView(serial);
    QCOMPARE(window.form().frame_11->currentWidget()->objectName(), page);
    // The window is never shown here, so isVisible() would be false for every child. isHidden()
    // reads the widget's own flag and works without showing anything.
    QCOMPARE(!window.form().label_battery->isHidden(), battery);
    QCOMPARE(panels.calls, panelCalls);
    // Exactly one set-up with the device's type, which also rules out the board being prepared
    // twice for one load.
    QCOMPARE(board.types, QStringList{type});
}

// Follows one deck from loading its grid to receiving key frames, then loads an unlisted serial to
// show that frame decoding does not depend on the layout currently displayed.
void tst_MainWindowPanels::gridLoadingWiresKeysAndLayout()
{
    listDevice(kDeck, QStringLiteral("Q310"));
    TaveloDeck window;
    FakeBoard board;
    DeviceViewPorts ports;
    ports.board = &board;
    window.setDeviceViewPorts(ports);
    window.loadDeckControlView(kDeck);

    QCOMPARE(window.layoutRows(), 3);
    QCOMPARE(window.layoutColumns(), 5);
    // The key the board declared as its small-window key becomes the fixed item.
    QCOMPARE(window.fixedItemKey(), QStringLiteral("3_2"));
    // The map's keys come out sorted, so this comparison does not depend on the order in which the
    // board inserted them.
    QCOMPARE(window.keyButtons().keys(), (QStringList{QStringLiteral("0_0"), QStringLiteral("3_2")}));

    // Every button reaches the editors' board-item callbacks, each signal the slot of its own
    // signature; only the status key takes the layout processor and the editor's selection changes.
    FakeKeyButton* plain = board.buttons.value(QStringLiteral("0_0"));
    FakeKeyButton* status = board.buttons.value(QStringLiteral("3_2"));
    for (FakeKeyButton* button : {plain, status}) {
        // disconnect returns true only if such a connection existed, so it serves as the proof
        // that the wiring was made. It also removes the connection; these signals can't be used
        // further down for checking delivery.
        for (const KeyCallback& callback : kKeyCallbacks)
            QVERIFY2(QObject::disconnect(button, callback.signal, &window.editors(), callback.slot), callback.slot);
    }
    QCOMPARE(board.processorKeys, QList<QObject*>{status});
    // Sent from the editors' side: the status key counts one delivery, while the ordinary key has
    // to stay at 0.
    emit window.editors().sigEncoderItemSelectedChanged(false);
    QCOMPARE(status->encoderSelections, 1);
    QCOMPARE(plain->encoderSelections, 0);

    // A serial the device file does not know: no layout, rows and columns 0, the fixed item kept.
    window.loadDeckControlView(QStringLiteral("not-listed"));
    QCOMPARE(window.layoutRows(), 0);
    QCOMPARE(window.layoutColumns(), 0);
    QCOMPARE(window.fixedItemKey(), QStringLiteral("3_2"));
    // Key rows still come from the sending deck's own layout, without dividing by zero.
    QSignalSpy keys(&window, &TaveloDeck::sigDeckKeyEvent);
    // The view now has 0 columns, yet the frame comes from kDeck with its five. Position 7 must
    // still give row 7 / 5 = 1 and column 7 % 5 = 2, found in arguments 1 and 2 of the signal.
    window.OnDeckFrameReceived(keyFrame(7), kDeck);
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.first().at(1).toInt(), 1);
    QCOMPARE(keys.first().at(2).toInt(), 2);
    // Has to be registered before the call that logs. Qt Test also fails the test if the announced
    // warning never comes, so this checks that the frame was rejected with a message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("layout without columns")));
    window.OnDeckFrameReceived(keyFrame(7), QStringLiteral("not-listed"));
    // Still the one event from kDeck: the frame from the unlisted serial produced no key event.
    QCOMPARE(keys.size(), 1);
}

// Calls updatePluginList twice for each state. Selecting a tab again would show up as an extra
// entry in the fake, so the list proves that the repeated calls return early.
void tst_MainWindowPanels::catalogueTabsChangeOnlyOnAChange()
{
    TaveloDeck window;
    FakeTabs tabs;
    DeviceViewPorts ports;
    ports.catalogueTabs = &tabs;
    window.setDeviceViewPorts(ports);
    QWidget* widget = window.form().widget_pluginListTab;
    window.updatePluginList(true);
    QVERIFY(!widget->isHidden());
    window.updatePluginList(true);  // already shown: not even the tab changes
    QCOMPARE(tabs.selected, QStringList{QStringLiteral("Keypad")});
    window.updatePluginList(false);
    QVERIFY(widget->isHidden());
    window.updatePluginList(false);
    // One selection for showing and one for hiding. The type chosen on hiding is left open; only
    // the number is checked.
    QCOMPARE(tabs.selected.size(), 2);
}

// Three ways of feedback during a drag: the dial is told over the event bus, the Kevra Key and the
// Turnlet get their slots switched off and on again, and a grid deck gets neither.
void tst_MainWindowPanels::dragFeedbackByModel_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("panelCalls");
    QTest::addColumn<QStringList>("busEvents");
    QTest::newRow("dial") << "Dial" << QStringList() << QStringList{QStringLiteral("begin a"), QStringLiteral("end a")};
    QTest::newRow("Kevra Key")
        << "NQ705" << QStringList{QStringLiteral("slots NQ705 a off"), QStringLiteral("slots NQ705 a on")} << QStringList();
    QTest::newRow("Turnlet")
        << "Q150N" << QStringList{QStringLiteral("slots Q150N a off"), QStringLiteral("slots Q150N a on")} << QStringList();
    QTest::newRow("grid deck") << "Q310" << QStringList() << QStringList();
}

// Starts and ends one drag for the current device and compares both channels, so a model that used
// the wrong one, or both, would fail.
void tst_MainWindowPanels::dragFeedbackByModel()
{
    QFETCH(QString, type);
    QFETCH(QStringList, panelCalls);
    QFETCH(QStringList, busEvents);
    listDevice(kDeck, type);
    TaveloDeck window;
    FakeAccessories panels;
    DeviceViewPorts ports;
    ports.accessories = &panels;
    window.setDeviceViewPorts(ports);
    // The drag goes by the current device, so it has to be set first. This switch may itself call
    // the accessory panels, which is why only the "slots" entries are compared at the end.
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("n"), type, kDeck, type,
                                                                     QString()});

    QObject receiver;
    QStringList events;
    // The events are compared right after the two drag calls with no event loop in between, so the
    // bus must deliver before onTreeStartDrag returns.
    EventBus::instance()->subscribe<DialActionDragBeginEvent>(
        &receiver, [&events](const DialActionDragBeginEvent& e) { events << QStringLiteral("begin ") + e.actionType; });
    EventBus::instance()->subscribe<DialActionDragEndEvent>(
        &receiver, [&events](const DialActionDragEndEvent& e) { events << QStringLiteral("end ") + e.actionType; });
    // Zero announces the start of a drag: expect "begin a" for the dial, or slots off for the two
    // key accessories.
    window.onTreeStartDrag(QStringLiteral("a"), 0);
    window.onTreeStartDrag(QStringLiteral("a"), 5);  // any non-zero value ends the drag
    QCOMPARE(events, busEvents);
    QStringList slotCalls = panels.calls.filter(QStringLiteral("slots"));
    QCOMPARE(slotCalls, panelCalls);
}

// The shown device's switch moves its strip; another device is moved to the profile itself and
// the strip stays. A second set-up replaces the strip.
void tst_MainWindowPanels::profileSwitchMovesTheStripOrTheOtherDevice()
{
    listDevice(kDeck, QStringLiteral("Q310"));
    listDevice(kOther, QStringLiteral("Q310"));
    // Turns the notice about a profile switch off while the background deck is moved, and on again
    // once both switches are checked. The setting lives in the shared context and would carry over
    // to later tests.
    m_context->setPopupSwitchProfile(false);
    TaveloDeck window;
    // The factory must be in place before initProfileMainWidget, which is the call that builds the
    // strip. It is also what makes the static_cast below valid.
    window.setProfileStripFactory([](QWidget* parent) { return new FakeStrip(parent); });
    window.initProfileMainWidget();
    auto* strip = static_cast<FakeStrip*>(window.profileStrip());
    QVERIFY(strip);
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("n"), QStringLiteral("Q310"), kDeck,
                                                                     QStringLiteral("Q310"), QString()});

    window.onSwitchProfile(QStringLiteral("Work"), kDeck);
    // The shown deck's switch goes to the strip by name; being a fake, the strip records the
    // request and does nothing more.
    QCOMPARE(strip->current, QStringList{QStringLiteral("Work")});

    window.onSwitchProfile(QStringLiteral("Games"), kOther);
    // This test creates no profile called "Games", so what is checked is the name kept for the
    // device, not the content of a profile.
    QCOMPARE(DeviceManager::instance().currentProfile(kOther), QStringLiteral("Games"));
    QCOMPARE(strip->current.size(), 1);
    m_context->setPopupSwitchProfile(true);

    window.initProfileMainWidget();
    // Compares addresses only. The first strip has been replaced by now and must not be used
    // through this pointer any more.
    QVERIFY(window.profileStrip() != strip);
}

// Each row uses its own profile name, from which the test also builds the application path. The
// rows thus bind different applications, and a binding left by the first one cannot satisfy the
// second.
void tst_MainWindowPanels::applicationBoundProfileSwitch_data()
{
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<QString>("profile");
    QTest::newRow("reminder on: the notice names device and profile") << true << QStringLiteral("Games");
    QTest::newRow("reminder off: no notice") << false << QStringLiteral("Films");
}

// Runs the way from an application coming to the front to the background deck changing its
// profile, and checks that the shown deck stays current. Only with the reminder on may a toast
// appear.
void tst_MainWindowPanels::applicationBoundProfileSwitch()
{
    QFETCH(bool, reminder);
    QFETCH(QString, profile);
    listDevice(kDeck, QStringLiteral("Q310"));
    listDevice(kOther, QStringLiteral("Q310"));
    // The other deck has a profile bound to an application; the shown deck has none.
    const QString app = QStringLiteral("/usr/bin/tavelo-test-") + profile.toLower();
    ProfileManager::instance()->createProfile(kOther, profile, QPixmap(), QString());
    ProfileManager::instance()->setProfileApp(kOther, profile, app);
    m_context->setPopupSwitchProfile(reminder);
    // A scope guard because the function has several exits: the early return without a reminder as
    // well as any failing check. The shared setting is put back on each of them.
    const auto restoreReminder = qScopeGuard([this] { m_context->setPopupSwitchProfile(true); });

    TaveloDeck window;
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("n"), QStringLiteral("Q310"), kDeck,
                                                                     QStringLiteral("Q310"), QString()});
    // Toasts are looked up among the application's top-level windows. Invisible ones are skipped,
    // so a toast that has faded out but not been deleted does not count.
    const auto shownToasts = [] {
        QList<DesktopToast*> toasts;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* toast = qobject_cast<DesktopToast*>(widget); toast && toast->isVisible())
                toasts << toast;
        }
        return toasts;
    };
    // Precondition: a toast still standing from an earlier row would otherwise be counted as the
    // one caused below.
    QVERIFY(shownToasts().isEmpty());

    // The application comes to the front: the window's own binding task switches the other deck.
    TaskForAppBindingConfig* binding = window.preferences().appBinding();
    QVERIFY(binding && binding->isStarted());
    // Called directly in place of a real change of the foreground application, so the result does
    // not depend on the desktop the test runs on.
    binding->onActiveApplicationChanged(app);
    QCOMPARE(DeviceManager::instance().currentProfile(kOther), profile);
    QCOMPARE(window.currentDeviceSerial(), kDeck);
    if (!reminder) {
        QVERIFY(shownToasts().isEmpty());
        return;
    }
    const QList<DesktopToast*> toasts = shownToasts();
    QCOMPARE(toasts.size(), 1);
    // The first line is the device name in brackets as listDevice set it, "[Name of
    // 01bbbqz31000000bb]", and the last line is the profile.
    QCOMPARE(toasts.first()->textLabel()->text(),
             QStringLiteral("[Name of %1]\n当前预设为：\n%2").arg(kOther, profile));
    QVERIFY(!toasts.first()->iconLabel()->pixmap().isNull());
    // The notice appears while the user works in another application, so showing it must not take
    // the focus away.
    QVERIFY(toasts.first()->testAttribute(Qt::WA_ShowWithoutActivating));
    // It goes by itself: about 2 s shown, then its fade-out.
    QTRY_VERIFY_WITH_TIMEOUT(shownToasts().isEmpty(), 10000);
}

// The wireless key's page: its play-settings menu stands by the cancel-key slot, its bottom edge
// 16 pixels above the slot's, and in line with the first profile tile; it follows the window's size.
void tst_MainWindowPanels::kevraKeyMenuStandsByTheCancelSlot()
{
    // Any serial will do; the page and the menu follow from the listed type NQ705.
    const QString serial = QStringLiteral("kevra-key-1");
    listDevice(serial, QStringLiteral("NQ705"));
    ProfileManager::instance()->createProfile(serial, QStringLiteral("Studio"), QPixmap(), QString());
    TaveloDeck window;
    window.resize(1600, 1000);
    window.show();
    // The checks below use global positions and real visibility, which need a window that is
    // actually on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.deviceList().setCurrentProfileForCurrentDevice(
        DeviceInfo{QStringLiteral("Key"), QStringLiteral("NQ705"), serial, QStringLiteral("NQ705"), QString()});
    QCOMPARE(window.form().frame_11->currentWidget()->objectName(), QStringLiteral("frameKevraKey"));
    PlaySettingsMenu* menu = window.playMenus().playSettingsMenu();
    QVERIFY(menu);
    // Retried, because the menu may appear only after further events have been processed following
    // the device switch.
    QTRY_VERIFY(menu->isVisible());
    auto* slot = window.findChild<QWidget*>(QStringLiteral("KeyCancelPluginSlot"));
    QVERIFY(slot);
    // Waits until the layout has given the slot a height above the 16-pixel gap, so the positions
    // are not measured on a slot that is not laid out yet.
    QTRY_VERIFY(slot->isVisible() && slot->height() > 16);
    QVERIFY(window.profileStrip());
    // The first tile is found by position, as the smallest global x among the visible ones,
    // because findChildren makes no promise about left-to-right order. INT_MAX means that no tile
    // is visible yet, and the test waits for that to change.
    const auto leftmostTile = [&window] {
        int left = INT_MAX;
        for (ProfileCompenent* tile : window.profileStrip()->findChildren<ProfileCompenent*>()) {
            if (tile->isVisible())
                left = qMin(left, tile->mapToGlobal(QPoint(0, 0)).x());
        }
        return left;
    };
    QTRY_VERIFY(leftmostTile() != INT_MAX);
    // The point at y = height() lies just below the last pixel row. Both widgets are measured the
    // same way, so the difference between them is exact.
    const auto bottomOf = [](QWidget* widget) { return widget->mapToGlobal(QPoint(0, widget->height())).y(); };

    // The first size is the one the window already has; the second makes it smaller, so the menu
    // has to move along.
    for (const QSize size : {QSize(1600, 1000), QSize(1400, 860)}) {
        window.resize(size);
        // With the slot's bottom edge at global y 700, for example, the menu's has to settle at
        // 684. Retried because moving after a resize may take several events.
        QTRY_COMPARE(bottomOf(menu), bottomOf(slot) - 16);
        QTRY_COMPARE(menu->mapToGlobal(QPoint(0, 0)).x(), leftmostTile());
        // Leaves one picture per size beside the test program, such as kevrakey-menu-1400x860.png.
        // Whether saving worked is not checked.
        window.grab().save(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/kevrakey-menu-%1x%2.png").arg(size.width()).arg(size.height()));
    }
}

// The clear button's visibility has to follow the field's content, and every change of the text
// must reach the search callback, the clearing included.
void tst_MainWindowPanels::searchField()
{
    TaveloDeck window;
    QStringList searched;
    window.setDeskClockSearch([&searched](const QString& text) { searched << text; });
    QLineEdit* field = window.form().lineEdit;
    QPushButton* clear = window.form().pushButton_2;
    QVERIFY(clear->isHidden());
    field->setText(QStringLiteral("ber"));
    QVERIFY(!clear->isHidden());
    clear->click();
    QVERIFY(field->text().isEmpty());
    QVERIFY(clear->isHidden());
    // Clearing sends an empty text, the second entry, so that the search can go back to showing
    // everything it had narrowed down.
    QCOMPARE(searched, (QStringList{QStringLiteral("ber"), QString()}));
}

// Uses the two add-device entries and checks that the popup menu is closed by the time anything
// else opens over it.
void tst_MainWindowPanels::addDeviceEntriesHideTheMenuFirst()
{
    TaveloDeck window;
    QMenu* menu = window.deviceList().deviceRows()->menu();
    const QList<QAction*> entries = menu->actions();
    // The two entries stand at the end of the menu, Bluetooth before Wi-Fi, after whatever device
    // rows precede them. Taking the last two keeps the check independent of the number of rows.
    QCOMPARE(entries.mid(entries.size() - 2),
             (QList<QAction*>{window.addDevice().bluetoothDeviceEntry(), window.addDevice().wifiDeviceEntry()}));

    QList<bool> menuVisibleAtGuide;
    // The menu's state is taken while the guide is open. Looking after the click would be too
    // late, because the menu could have closed once the dialog was over.
    ModalAnswerer answerer(false, [&](QWidget*) { menuVisibleAtGuide << menu->isVisible(); });
    menu->popup(QPoint(0, 0));
    QVERIFY(menu->isVisible());
    // The entries are widget actions holding a push button. The click has to go to that button, as
    // it would with a real mouse, and not to the action.
    auto buttonOf = [](QWidgetAction* entry) { return entry->defaultWidget()->findChild<QPushButton*>(); };
    buttonOf(window.addDevice().bluetoothDeviceEntry())->click();
    QCOMPARE(answerer.seen, QStringList{QStringLiteral("BluetoothGuideDlg")});
    QCOMPARE(menuVisibleAtGuide, QList<bool>{false});

    // The Wi-Fi entry ends in a signal of the window, so a spy rather than a dialog name shows
    // that it worked.
    QSignalSpy search(&window, &TaveloDeck::sigGetTikoraDeviceList);
    menu->popup(QPoint(0, 0));
    buttonOf(window.addDevice().wifiDeviceEntry())->click();
    QCOMPARE(search.size(), 1);
    QVERIFY(!menu->isVisible());
    // The onboarding manager's search window, when this computer could search, is left.
    if (Device_ConnectingGuidDlg* searching = window.deskClockWatch().onboarding()->scanGuideDialog())
        searching->close();
}

// Checks three states of the device button: disabled, enabled with the menu closed, and enabled
// with the menu open.
void tst_MainWindowPanels::deviceButtonPopsTheMenuOnce()
{
    TaveloDeck window;
    window.show();
    QToolButton* button = window.form().device_tool;
    QMenu* menu = window.deviceList().deviceRows()->menu();
    QSignalSpy shows(menu, &QMenu::aboutToShow);
    button->setEnabled(false);
    // Emitting the signal directly gets past the button's own block; click() on a disabled button
    // would do nothing. The window's handler must therefore look at the enabled state itself.
    emit button->clicked();
    QVERIFY(!menu->isVisible());
    button->setEnabled(true);
    emit button->clicked();
    QTRY_VERIFY(menu->isVisible());
    // The popup's top-left corner sits at the button's bottom-left corner, in screen coordinates.
    QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
    emit button->clicked();  // open already: not popped up again
    // aboutToShow fires for every popup, so a count of 1 covers the ignored click on the disabled
    // button as well as the repeated one.
    QCOMPARE(shows.size(), 1);
    menu->hide();
}

void tst_MainWindowPanels::locationGate_data()
{
    QTest::addColumn<int>("raw");        // the system's authorization at the gate
    QTest::addColumn<int>("answer");     // the user's answer to a request, -1 none
    QTest::addColumn<bool>("ranAtOnce"); // the action ran before the gate returned
    QTest::addColumn<int>("ran");
    QTest::addColumn<int>("guides");
    // Granted is the one row in which the action runs before the gate returns. "Undecided, then
    // granted" ends with the same single run but must wait for the answer; the separate ranAtOnce
    // column keeps the two apart.
    QTest::newRow("granted runs synchronously") << 3 << -1 << true << 1 << 0;
    QTest::newRow("denied shows the guide") << 2 << -1 << false << 0 << 1;
    QTest::newRow("restricted shows the guide") << 1 << -1 << false << 0 << 1;
    // Stands for any value besides 0 to 3: an unknown state is handled like a refusal and does not
    // let the action run.
    QTest::newRow("other state shows the guide") << 4 << -1 << false << 0 << 1;
    QTest::newRow("undecided, then granted") << 0 << 3 << false << 1 << 0;
    QTest::newRow("undecided, then refused: one guide") << 0 << 2 << false << 0 << 1;
}

// Passes the gate with one authorization state and, where the row has an answer, delivers it
// afterwards. The final counts are compared without waiting, so the guide must open, and be
// cancelled, inside the gate or inside the notification.
void tst_MainWindowPanels::locationGate()
{
    QFETCH(int, raw);
    QFETCH(int, answer);
    QFETCH(bool, ranAtOnce);
    QFETCH(int, ran);
    QFETCH(int, guides);
    m_locationRaw = raw;
    TaveloDeck window;
    ModalAnswerer answerer(false);
    int runs = 0;
    window.addDevice().ensureMacWifiLocationThen([&runs] { ++runs; });
    QCOMPARE(runs > 0, ranAtOnce);
    if (answer >= 0) {
        // The stored state changes before the notification, so code that reads the authorization
        // again while handling the answer sees the same value it was told.
        m_locationRaw = answer;
        MacLocationPermission::notifyAuthorization(answer);
    }
    QCOMPARE(runs, ran);
    QCOMPARE(answerer.seen.count(QStringLiteral("LocationPermissionDlg")), guides);
}

// A window is destroyed with a request still pending, once for each possible answer. The late
// answer may neither run the action nor open a guide on behalf of a window that no longer exists.
void tst_MainWindowPanels::locationAnswerAfterTheWindowIsGone()
{
    m_locationRaw = 0;
    // Declared outside the inner scopes: the lambdas hold a reference to it and could still be
    // called after their window is gone.
    int runs = 0;
    {
        TaveloDeck window;
        window.addDevice().ensureMacWifiLocationThen([&runs] { ++runs; });
    }
    ModalAnswerer answerer(false);
    // The refusal is the answer that would normally open the guide, which the answerer would then
    // record.
    m_locationRaw = 2;
    MacLocationPermission::notifyAuthorization(2);
    // Back to undecided, because with the state at 2 the second window would not leave a request
    // pending.
    m_locationRaw = 0;
    {
        TaveloDeck window;
        window.addDevice().ensureMacWifiLocationThen([&runs] { ++runs; });
    }
    MacLocationPermission::notifyAuthorization(3);
    QCOMPARE(runs, 0);
    QVERIFY(answerer.seen.isEmpty());
}

// Sends mouse events to a three-row menu and checks after each that at most one row is hovered,
// and that a disabled row never is.
void tst_MainWindowPanels::exploreMenuHover()
{
    QWidget menu;
    menu.resize(200, 120);
    QList<IconRightMenuItem*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = new IconRightMenuItem(QStringLiteral("row %1").arg(i), QString(), QSize(16, 16), QSize(200, 40),
                                          QSize(150, 20), QPoint(10, 10), QPoint(0, 0), 0, 12,
                                          QStringLiteral("#fff"), QString(), QStringLiteral("#333"), 4, &menu);
        // The rows fill the 120-pixel menu without gaps: row 0 covers y 0 to 39, row 1 covers 40
        // to 79 and row 2 covers 80 to 119.
        row->setGeometry(0, i * 40, 200, 40);
        rows << row;
    }
    rows[2]->setEnabled(false);
    auto* filter = new ExploreMenuHoverFilter(rows, &menu);
    // The menu and all rows get the same filter, so a move is noticed whichever of these widgets
    // receives it and the filter can keep a single hovered row among them.
    menu.installEventFilter(filter);
    for (IconRightMenuItem* row : rows)
        row->installEventFilter(filter);
    menu.show();

    // Moves the real cursor and sends a matching event. The event's local position stays at (0,0),
    // so the row under the mouse can be found only through the global position.
    const auto moveTo = [&](QWidget* target, const QPoint& inMenu) {
        QCursor::setPos(menu.mapToGlobal(inMenu));
        QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QCursor::pos(), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    const auto hovered = [&] {
        QList<bool> states;
        for (IconRightMenuItem* row : rows)
            states << row->isHovered();
        return states;
    };
    moveTo(rows[0], QPoint(20, 20));
    QCOMPARE(hovered(), (QList<bool>{true, false, false}));
    // y = 60 falls into row 1. Row 0 has to lose its state at the same moment, although no Leave
    // event was sent to it.
    moveTo(rows[1], QPoint(20, 60));
    QCOMPARE(hovered(), (QList<bool>{false, true, false}));
    moveTo(rows[2], QPoint(20, 100));  // a disabled row is never the hovered one
    QCOMPARE(hovered(), (QList<bool>{false, false, false}));
    // Hovers row 1 again so that the Leave event below has a state to clear; after the disabled
    // row nothing was hovered.
    moveTo(rows[1], QPoint(20, 60));
    // The cursor is moved out of the 200 by 120 menu before the event is sent, so a handler that
    // checks the real position also finds it outside.
    QCursor::setPos(menu.mapToGlobal(QPoint(500, 500)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&menu, &leave);
    QCOMPARE(hovered(), (QList<bool>{false, false, false}));
}

// The panel exists as soon as the window does. A further initialisation has to keep it, and both
// of its buttons have to lead to the same actions as the entries of the device menu.
void tst_MainWindowPanels::noDevicePanelIsBuiltOnce()
{
    TaveloDeck window;
    QWidget* panel = window.noDevicePanel();
    QVERIFY(panel);
    QVERIFY(window.form().deviceManagementPanel->isHidden());
    window.initDefaultNoDevicePanel();
    QCOMPARE(window.noDevicePanel(), panel);
    // Looked up by object name, so a duplicate panel would be found even if noDevicePanel() still
    // returned the first one.
    QCOMPARE(window.form().deviceManagementPanel->findChildren<QWidget*>(QStringLiteral("noDevicePanel")).size(), 1);

    QSignalSpy search(&window, &TaveloDeck::sigGetTikoraDeviceList);
    {
        // The request reaches the window's onboarding manager, whose checks may open a guide.
        ModalAnswerer wifiGuides(false);
        // The answerer above lives only for this click. The one created further down then starts
        // with an empty list and can't pick up a Wi-Fi guide as its own.
        panel->findChild<QPushButton*>(QStringLiteral("noDeviceWifiButton"))->click();
    }
    QCOMPARE(search.size(), 1);
    if (Device_ConnectingGuidDlg* searching = window.deskClockWatch().onboarding()->scanGuideDialog())
        searching->close();
    // Waits until the search window is really gone before opening the next dialog, so the two do
    // not overlap.
    QTRY_VERIFY(!window.deskClockWatch().onboarding()->scanGuideDialog());
    ModalAnswerer answerer(false);
    panel->findChild<QPushButton*>(QStringLiteral("noDeviceBluetoothButton"))->click();
    QCOMPARE(answerer.seen, QStringList{QStringLiteral("BluetoothGuideDlg")});
}

// The Bluetooth host controller shows no dialog of its own: the window hands it the notice.
void tst_MainWindowPanels::bluetoothOffNoticeComesFromTheWindow()
{
    TaveloDeck window;
    DeviceController* controller = window.addDevice().deviceController();
    controller->showMessageDlg(false);
    // Held in a QPointer because the notice is expected to delete itself on closing; the pointer
    // then turns null, and that is what the last check waits for.
    QPointer<QWidget> notice = controller->notice();
    QVERIFY(notice);
    QCOMPARE(notice->objectName(), QStringLiteral("bluetoothOffNotice"));
    QVERIFY(notice->isVisible());
    // With the window as its parent, the notice belongs to it and does not float on its own.
    QCOMPARE(notice->parentWidget(), &window);
    notice->close();
    QTRY_VERIFY(notice.isNull());
}

// The status values stand for 1 no adapter, 2 switched off, 3 switched on. An empty text means
// that only the dialog's name is checked in that row.
void tst_MainWindowPanels::bluetoothStatesGetOneMessageEach_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    // This machine has no blueman-manager: nothing may offer to open it.
    QTest::newRow("no adapter") << 1 << "Bluetooth_Scan_FailedDlg" << QString();
    QTest::newRow("off") << 2 << "windowNotice" << DeviceController::turnOnInSystemSettingsText();
    QTest::newRow("on") << 3 << "windowNotice" << QCoreApplication::translate("TaveloDeck",
                                                                   "请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。");
}

// "Add Bluetooth Device" says what the system reports, in the words the desk clock's search
// uses, and never offers a button that cannot do anything here.
void tst_MainWindowPanels::bluetoothStatesGetOneMessageEach()
{
    QFETCH(int, status);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    // Precondition about the machine: where that settings program is installed, this test stops
    // here as failed and does not check different wording.
    QVERIFY2(!DeviceController::hasBluetoothSettingsProgram(), "this test stands for a desktop without blueman-manager");
    TaveloDeck window;
    // Replaces the query of the real adapter, so every row can be run whatever hardware the
    // machine has.
    window.addDevice().setBluetoothStatusSource([status] { return status; });
    QString content;
    // The text is read while the dialog is open, since its labels may be gone once it has been
    // answered. A label named contentLabel is preferred; without one, the texts of all labels are
    // joined, which is enough for the contains() check.
    ModalAnswerer answerer(false, [&content](QWidget* dialog) {
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("contentLabel")))
            content = label->text();
        else
            for (QLabel* label : dialog->findChildren<QLabel*>())
                content += label->text();
    });
    window.addDevice().onBlueToothClicked();
    // Exactly one dialog for each state; together with the notice check at the end this rules out
    // a second message from the controller.
    QCOMPARE(answerer.seen, QStringList{shown});
    if (!text.isEmpty())
        QVERIFY2(content.contains(text), qPrintable(content));
    QVERIFY(!window.addDevice().deviceController()->notice());
}

// Switches the management view on and off and checks which title-bar widgets vanish, which come
// back, and which stay hidden until a device switch decides about them.
void tst_MainWindowPanels::managementViewRestoresTheTitleBar()
{
    TaveloDeck window;
    const TaveloDeck::MainForm& f = window.form();
    // Both are shown on purpose first: hiding them is then a real change, and their staying hidden
    // after the view closes can't be put down to their starting state.
    f.label_battery->show();
    f.toolButton_tikora->show();
    window.setDeviceManagementShow(true);
    QVERIFY(!f.deviceManagementPanel->isHidden());
    // The casts give the list one common element type, because the form's members are buttons,
    // labels and other widget classes.
    for (QWidget* hidden : {static_cast<QWidget*>(f.pushButtonUser), static_cast<QWidget*>(f.toolButton_4),
                            static_cast<QWidget*>(f.toolButtonShop), static_cast<QWidget*>(f.device_tool),
                            static_cast<QWidget*>(f.label_battery), static_cast<QWidget*>(f.toolButton_tikora),
                            static_cast<QWidget*>(f.splitter), f.widget_2, f.widget_3})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(!f.toolButtonExploreMore->isHidden());
    // The spacer takes up width only while the management view is on; it is back at 0 at the end
    // of the test.
    QVERIFY(f.spacerA->sizeHint().width() > 0);
    // The right-hand column keeps its search row over the panel, not an empty strip.
    QVERIFY(f.lineEdit->isVisibleTo(&window));

    window.setDeviceManagementShow(false);
    QVERIFY(f.deviceManagementPanel->isHidden());
    for (QWidget* shown : {static_cast<QWidget*>(f.pushButtonUser), static_cast<QWidget*>(f.toolButton_4),
                           static_cast<QWidget*>(f.toolButtonShop), static_cast<QWidget*>(f.device_tool),
                           static_cast<QWidget*>(f.splitter), f.widget_2, f.widget_3})
        QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
    // Their visibility belongs to the device switch.
    QVERIFY(f.label_battery->isHidden());
    QVERIFY(f.toolButton_tikora->isHidden());
    QCOMPARE(f.spacerA->sizeHint().width(), 0);
}

// Goes from the virtual fallback device to a real deck, and checks that the board is set up once
// and only for the real one.
void tst_MainWindowPanels::virtualDeviceShowsTheManagementView()
{
    TaveloDeck window;
    FakeBoard board;
    DeviceViewPorts ports;
    ports.board = &board;
    window.setDeviceViewPorts(ports);
    QVERIFY(window.deviceList().switchToVirtualFallbackDevice());
    QVERIFY(!window.form().deviceManagementPanel->isHidden());
    QVERIFY(window.form().itemPanel->isHidden());
    // The virtual device has no key grid to show, so the board must not be asked for one.
    QVERIFY(board.types.isEmpty());

    listDevice(kDeck, QStringLiteral("Q310"));
    window.deviceList().AddDevice(DeviceInfo{QStringLiteral("My deck"), QStringLiteral("Q310"), kDeck,
                                             QStringLiteral("Q310"), QString()});
    // Triggers the same action as a user's pick in the device menu, for which the row has to be
    // added first.
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(kDeck));
    QVERIFY(window.form().deviceManagementPanel->isHidden());
    QVERIFY(!window.form().itemPanel->isHidden());
    // The title shows the name given in DeviceInfo, not the "Name of ..." text that listDevice
    // stored.
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("My deck"));
    QCOMPARE(window.form().frame_11->currentWidget()->objectName(), QStringLiteral("frame_17"));
    QCOMPARE(board.types, QStringList{QStringLiteral("Q310")});
    // Picking the shown device again does not build its view again.
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(kDeck));
    QCOMPARE(board.types.size(), 1);
}

// Goes through the outcomes of the offline dialog in turn: no help handler, cancelled, confirmed
// with a known MAC address, and confirmed without one. Only kDeck has an address stored, so only
// confirming for kDeck may reach the handler.
void tst_MainWindowPanels::offlineDialog()
{
    listDevice(kDeck, QStringLiteral("WM415"));
    DeviceManager::instance().setCurrentDeviceMacAddress(kDeck, QStringLiteral("AA:BB:CC:DD:EE:FF"));
    listDevice(kOther, QStringLiteral("WM415"));
    TaveloDeck window;
    QStringList help;

    // No clock device manager: confirming only logs.
    {
        ModalAnswerer answerer(true);
        window.onShowDeviceOffineDlg();
        QCOMPARE(answerer.seen, QStringList{QStringLiteral("deviceOfflineDialog")});
    }
    // Installed only now, so that the first confirmation above ran without a handler.
    window.setDeskClockOfflineHelp([&help](const QString& mac) { help << mac; });
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("c"), QStringLiteral("WM415"),
                                                                     kDeck, QStringLiteral("WM415"), QString()});
    {
        ModalAnswerer cancel(false);
        window.onShowDeviceOffineDlg();
    }
    QVERIFY(help.isEmpty());
    {
        ModalAnswerer confirm(true);
        window.onShowDeviceOffineDlg();
    }
    // The handler gets the address of the device that is current when the dialog is confirmed.
    QCOMPARE(help, QStringList{QStringLiteral("AA:BB:CC:DD:EE:FF")});

    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("c"), QStringLiteral("WM415"),
                                                                     kOther, QStringLiteral("WM415"), QString()});
    // Announces the warning for the device without an address; the test fails if it is not logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("获取mac地址失败")));
    {
        ModalAnswerer confirm(true);
        window.onShowDeviceOffineDlg();
    }
    // Still the one entry from kDeck: the handler is not called with an empty address.
    QCOMPARE(help.size(), 1);
}

// Picks entries of the action ring for the background deck and for the shown one. The ring has to
// close after every pick but the empty one, and the profile strip may move only for the shown
// deck.
void tst_MainWindowPanels::presetRingChoice()
{
    listDevice(kDeck, QStringLiteral("Q310"));
    listDevice(kOther, QStringLiteral("Q310"));
    TaveloDeck window;
    FakeRing ring;
    // Starts from the ports already set and changes the ring alone; a default-constructed set
    // would drop the others.
    TaveloDeckPorts dispatch = window.dispatchPorts();
    dispatch.actionRing = &ring;
    window.setDispatchPorts(dispatch);
    window.setProfileStripFactory([](QWidget* parent) { return new FakeStrip(parent); });
    window.initProfileMainWidget();
    auto* strip = static_cast<FakeStrip*>(window.profileStrip());
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("n"), QStringLiteral("Q310"), kDeck,
                                                                     QStringLiteral("Q310"), QString()});

    ProfileManager* store = ProfileManager::instance();
    store->createProfile(kOther, QStringLiteral("Games"), QPixmap(), QString());
    store->createProfile(kDeck, QStringLiteral("Work"), QPixmap(), QString());
    // Gives the background deck a known profile, so the check after the failed pick can tell
    // "unchanged" from "changed".
    DeviceManager::instance().setCurrentProfile(QStringLiteral("Default Profile"), kOther);

    // Entry 0 carries no profile name; picking it leaves the ring open.
    window.onActionRingItemClicked(0, QString(), kOther);
    QVERIFY(ring.shown);
    // An entry whose profile is gone changes nothing but closes the ring.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("names no profile")));
    window.onActionRingItemClicked(1, QStringLiteral("Removed"), kOther);
    QCOMPARE(DeviceManager::instance().currentProfile(kOther), QStringLiteral("Default Profile"));
    QVERIFY(!ring.shown);
    ring.shown = true;
    window.onActionRingItemClicked(2, QStringLiteral("Games"), kOther);
    QCOMPARE(DeviceManager::instance().currentProfile(kOther), QStringLiteral("Games"));
    QVERIFY(strip->current.isEmpty());
    QVERIFY(!ring.shown);
    ring.shown = true;
    // For the shown deck both places change: the device's current profile and the strip. The strip
    // is a fake that only records, so the profile change has to come from the window.
    window.onActionRingItemClicked(1, QStringLiteral("Work"), kDeck);
    QCOMPARE(DeviceManager::instance().currentProfile(kDeck), QStringLiteral("Work"));
    QCOMPARE(strip->current, QStringList{QStringLiteral("Work")});
    QVERIFY(!ring.shown);
}

// Opens the settings for a Q310 and then for a Q150N, comparing the recorded calls. Deck details
// are sent for the Q310 only, while the firmware check is started for the Q150N only.
void tst_MainWindowPanels::settingsForAQ310Deck()
{
    listDevice(kDeck, QStringLiteral("Q310"));
    listDevice(kOther, QStringLiteral("Q150N"));
    TaveloDeck window;
    FakeSettings settings;
    FakeFirmware firmware;
    DeviceViewPorts ports;
    ports.settings = &settings;
    ports.accessoryFirmware = &firmware;
    window.setDeviceViewPorts(ports);
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("n"), QStringLiteral("Q310"), kDeck,
                                                                     QStringLiteral("Q310"), QString()});
    window.OpenSetting();
    // Not connected: no versions, and the deck is shown as not connected.
    QCOMPARE(settings.calls, (QStringList{QStringLiteral("window"), QStringLiteral("device Q310 %1 2").arg(kDeck),
                                          QStringLiteral("prepared"), QStringLiteral("deck %1 [] [] 0").arg(kDeck),
                                          QStringLiteral("states"), QStringLiteral("tab 0")}));
    QCOMPARE(firmware.calls, QStringList{QStringLiteral("serial ") + kDeck});

    // Cleared before the switch, so calls made by the switch itself are recorded too. This is why
    // the settings are checked below by single entries and not as a full list.
    settings.calls.clear();
    firmware.calls.clear();
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("t"), QStringLiteral("Q150N"), kOther,
                                                        QStringLiteral("Q150N"), QString()});
    window.settingsHost().open(1);
    QCOMPARE(settings.calls.filter(QStringLiteral("deck")).size(), 0);
    QVERIFY(settings.calls.contains(QStringLiteral("device Q150N %1 0").arg(kOther)));
    QCOMPARE(settings.calls.last(), QStringLiteral("tab 1"));
    QCOMPARE(firmware.calls, (QStringList{QStringLiteral("serial ") + kOther, QStringLiteral("turnlet check")}));
}

// Lets an accessory upgrade start and finish through the manager's signals, and checks that the
// settings open for the shown accessory only, once, and not from inside the signal.
void tst_MainWindowPanels::finishedAccessoryUpgradeOpensItsSettings()
{
    listDevice(kOther, QStringLiteral("Q150N"));
    TaveloDeck window;
    FakeSettings settings;
    DeviceViewPorts ports;
    ports.settings = &settings;
    window.setDeviceViewPorts(ports);
    window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("t"), QStringLiteral("Q150N"),
                                                                     kOther, QStringLiteral("Q150N"), QString()});
    KevraOtaManager* manager = window.accessoryOta().manager();
    QVERIFY(manager);
    settings.calls.clear();
    emit manager->turnletOtaActiveChanged(true);
    // Passed on while the signal is being emitted, without waiting for the event loop; the flag
    // prints as 1.
    QCOMPARE(settings.calls, QStringList{QStringLiteral("ota 1")});
    // Another accessory's upgrade ends: its settings are not the ones shown.
    emit manager->otaFinished(QStringLiteral("someone-else"));
    // The shown device's own serial, so this is the finish that may open the settings.
    emit manager->otaFinished(kOther);
    // Opened only once the event that ended the upgrade is over.
    QVERIFY(!settings.calls.contains(QStringLiteral("tab 1")));
    QTRY_VERIFY(settings.calls.contains(QStringLiteral("tab 1")));
    // The finish of "someone-else" came first; had it opened the settings as well, there would be
    // two entries here.
    QCOMPARE(settings.calls.filter(QStringLiteral("tab ")).size(), 1);
}

// Cancels the language question first and confirms it afterwards. In the ordinary run only the
// outcome of the separate run is checked, and the rest of the function belongs to that run.
void tst_MainWindowPanels::languageSwitch()
{
    // The confirmed switch ends the run for the restart: it has a run of its own.
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    TaveloDeck window;
    window.show();
    const QString before = m_context->getLanguageCode();
    {
        ModalAnswerer cancel(false);
        window.language().onSwitchLang(QStringLiteral("de_DE"));
        QCOMPARE(cancel.seen, QStringList{QStringLiteral("switchLanguageQuestion")});
    }
    QVERIFY(window.isVisible());
    // Cancelling must leave both the window and the stored language as they were.
    QCOMPARE(m_context->getLanguageCode(), before);
    {
        ModalAnswerer confirm(true);
        window.language().onSwitchLang(QStringLiteral("de_DE"));
    }
    QVERIFY(!window.isVisible());
    QCOMPARE(m_context->getLanguageCode(), QStringLiteral("de_DE"));
    // Puts the stored choice back, since confirming changed it in the shared context.
    m_context->setLanguageCode(before);
}

// The first entry shows the account name, the next two are offered while signed out and the last
// one while signed in. An empty name counts as signed out.
void tst_MainWindowPanels::accountMenuFollowsTheSignedInName()
{
    TaveloDeck window;
    QList<int> views;
    window.account().setAccountDialogOpener([&views](int view) { views << view; });
    const QList<QAction*> entries = window.account().accountMenu()->actions();
    QCOMPARE(entries.size(), 4);
    // Leaves out the first entry, which carries the name, and reports the other three in menu
    // order.
    const auto visible = [&entries] {
        QList<bool> states;
        for (QAction* entry : entries.mid(1))
            states << entry->isVisible();
        return states;
    };
    QCOMPARE(visible(), (QList<bool>{true, true, false}));
    window.account().onShowAccountName(QStringLiteral("Ann"));
    QCOMPARE(entries.first()->text(), QStringLiteral("Ann"));
    QCOMPARE(visible(), (QList<bool>{false, false, true}));
    window.account().onShowAccountName(QString());
    QCOMPARE(entries.first()->text(), QStringLiteral("账户"));
    QCOMPARE(visible(), (QList<bool>{true, true, false}));
    // The two signed-out entries open the account dialog with view 1 and view 2, in that order.
    entries.at(1)->trigger();
    entries.at(2)->trigger();
    QCOMPARE(views, (QList<int>{1, 2}));
}

void tst_MainWindowPanels::relauncherStartsLater_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QStringList>("arguments");
    // The first argument is the program itself and is dropped, so the restarted run gets just what
    // this one was given.
    QTest::newRow("restart with this run's arguments") << true << QCoreApplication::arguments().mid(1);
    QTest::newRow("stop") << false << QStringList{QStringLiteral("kill")};
}

// cleanApplication must not start the helper itself but leave that to the event loop: nothing has
// started when it returns, and exactly one start follows.
void tst_MainWindowPanels::relauncherStartsLater()
{
    QFETCH(bool, restart);
    QFETCH(QStringList, arguments);
    TaveloDeck window;
    QStringList started;
    QStringList startedWith;
    // Records the request and reports success without starting a process, so neither a relaunch
    // nor a stop reaches the real application.
    window.setProcessStarter([&](const QString& program, const QStringList& args) {
        started << program;
        startedWith = args;
        return true;
    });
    window.cleanApplication(restart);
    QVERIFY(started.isEmpty());
    QTRY_COMPARE(started.size(), 1);
    // Only the end of the path is compared, because the folder in front of it depends on where the
    // test runs.
    QVERIFY(started.first().endsWith(QStringLiteral("/TvldeckUpdate")));
    QCOMPARE(startedWith, arguments);
}

// Creates the QApplication that the widgets need and runs the test slots. The include after it is
// required because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_MainWindowPanels)
#include "tst_mainwindowpanels.moc"
