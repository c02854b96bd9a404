// The main window on the real accessory bridge over the stand-in accessory library: the settings
// requests and key programming reach the library, and the window's accessory table follows it.
#include "bundlehome.h"
#include "fakedialsdkcontrol.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <devicemanager.h>
#include <dialdevicemanager.h>
#include <elementmanager.h>
#include <itembeanbutton.h>
#include <itembeanprofile.h>
#include <kevrakeywidget.h>
#include <kevraringwidget.h>
#include <kevratalkwidget.h>
#include <turnletwidget.h>
#include <ui_kevraringwidget.h>
#include <ui_kevratalkwidget.h>
#include <settingsaccessorybridge.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// Runs a TaveloDeck window on a DialDeviceManager that has loaded a fake accessory library, and
// checks requests by the text of the library calls they end in. Connections and messages injected
// through m_sdk travel up the bridge into the window's device table; requests made at the window's
// ports travel down and are read back with collectCalls(). Tests share the fake's call log and the
// DeviceManager and ElementManager singletons, while init() and cleanup() replace the bridge and
// window around each one. The log has to be emptied between steps, or calls left from one step
// would count towards the next.
class tst_MainWindowDialBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingsRequestsReachTheAccessory();
    void keyFunctionsReachTheAccessory();
    void windowTableFollowsTheBridge();
    void panelsOnTheDevicePages();
    void slotsFollowTheMouse();
    void panelActionsReachTheAccessory();

private:
    // Polls the fake's log, since calls may arrive after the request has returned; qWait() keeps
    // the event loop running meanwhile. It returns once at least count calls are gathered, or
    // after ten seconds with fewer, so the result can be longer or shorter than count. Taking
    // calls removes them from the log, so no call is returned twice.
    QStringList collectCalls(int count) const
    {
        QStringList calls = m_sdk.takeCalls();
        QDeadlineTimer deadline(10000);
        while (calls.size() < count && !deadline.hasExpired()) {
            QTest::qWait(10);
            calls += m_sdk.takeCalls();
        }
        return calls;
    }

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    FakeDialSdkControl m_sdk;
    // Declared before m_window, so that if cleanup() has not run the window is still destroyed
    // before the bridge it holds a plain pointer to.
    std::unique_ptr<DialDeviceManager> m_bridge;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_MainWindowDialBridge::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    m_context = std::make_unique<AppContext>();
    // The property carries a plain pointer and owns nothing, so m_context has to live as long as
    // code may read it.
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
    QVERIFY(m_sdk.load());
}

// Each function has a bridge and a window of its own, the talk device "dev-w" connected to it.
void tst_MainWindowDialBridge::init()
{
    // Drops earlier entries, so that the first call collected below is this bridge's own sdkInit.
    m_sdk.takeCalls();
    m_bridge = std::make_unique<DialDeviceManager>(QStringLiteral(FAKE_DIAL_SDK));
    m_window = std::make_unique<TaveloDeck>();
    // The port has to be set before init(), which brings up the library through it.
    m_window->accessoryLink().setPort(m_bridge.get());
    QVERIFY(m_window->accessoryLink().init());
    // Only the first call is compared, but waiting for four also takes the rest of the start-up
    // calls out of the log.
    QCOMPARE(collectCalls(4).first(), QStringLiteral("sdkInit(%1,1)").arg(QStringLiteral(TAVELO_DIAL_CUSTOMER_CODE)));

    // The spy exists before the device is announced, so the signal cannot slip past it.
    QSignalSpy connected(m_bridge.get(), &DialDeviceManager::signalDeviceConnected);
    m_sdk.connectDevice(QStringLiteral("dev-w"), 1, QStringLiteral("NQ704"));
    // This pairs the two names of the device: the library knows it as "dev-w", while the window
    // and its settings address it by the flash id "FW".
    m_sdk.message(QStringLiteral("dev-w"), QStringLiteral("{\"type\":\"deviceFlashId\",\"flashId\":\"FW\"}"));
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
    // The start-up queries and the serial request that follows the announcement.
    QVERIFY(collectCalls(8).contains(QStringLiteral("getDeviceSN(dev-w)")));
}

void tst_MainWindowDialBridge::cleanup()
{
    // A test may already have unplugged the device or brought it back under another id, so the id
    // is read from the bridge and an inactive device is left alone.
    if (m_bridge && !m_bridge->getAllDevices().isEmpty() && m_bridge->getAllDevices().first().isActive)
        m_sdk.disconnectDevice(m_bridge->getAllDevices().first().deviceId, 1);
    // The window goes first because it still points at the bridge.
    m_window.reset();
    m_bridge.reset();
    m_sdk.takeCalls();
}

void tst_MainWindowDialBridge::settingsRequestsReachTheAccessory()
{
    m_window->settingsHost().install();
    SettingsAccessoryBridge *settings = SettingsAccessoryBridge::instance();
    QVERIFY(settings);
    const QString f = QStringLiteral("FW");
    // One request and the exact library call it must cause. The lambdas capture by value, so each
    // row carries its own copy of the flash id.
    struct Row
    {
        std::function<void()> call;
        QString expected;
    };
    // Requests name the flash id and calls the device id: onSetDeviceSleepTimeParamsFunction("FW",
    // 5) has to arrive as "setDeviceSleepTime(dev-w,5)". The noise reduction row is the one whose
    // call carries more values than the request: level 2 arrives as 2,1600,1000.
    const QList<Row> rows = {
        {[=] { settings->onSetDeviceMotorVibrationParamsFunction(f, 2); }, "setDeviceMotorStrength(dev-w,2)"},
        {[=] { settings->onGetDeviceMotorStrength(f); }, "getDeviceMotorStrength(dev-w)"},
        {[=] { settings->onSetDeviceSleepTimeParamsFunction(f, 5); }, "setDeviceSleepTime(dev-w,5)"},
        {[=] { settings->onGetDeviceSleepTime(f); }, "getDeviceSleepTime(dev-w)"},
        {[=] { settings->onSetDeviceStandbyTime(f, 300); }, "setDeviceStandbyTime(dev-w,300)"},
        {[=] { settings->onGetDeviceStandbyTime(f); }, "getDeviceStandbyTime(dev-w)"},
        {[=] { settings->onSetDeviceMicNRLevel(f, 2); }, "setDeviceMicNRLevel(dev-w,2,1600,1000)"},
        {[=] { settings->onGetDeviceMicNRLevel(f); }, "getDeviceMicNRLevel(dev-w)"},
        {[=] { settings->onSetIndicatorLightCurrentMode(f, 1); }, "setDeviceIndicatorLightCurrentMode(dev-w,1)"},
        {[=] { settings->onGetDeviceIndicatorLightAllParams(f); }, "getDeviceIndicatorLightAllParams(dev-w)"},
        {[=] { settings->onSetIndicatorLightAllOnBrightness(f, 3); },
         "setDeviceIndicatorLightAllOnModeBrightnessLevel(dev-w,3)"},
        {[=] { settings->onSetIndicatorLightWorkModeAlwaysOnBrightness(f, 1, 4); },
         "setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(dev-w,1,4)"},
        {[=] { settings->onSetIndicatorLightWorkModeBreatheBrightness(f, 2, 5); },
         "setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(dev-w,2,5)"},
        {[=] { settings->onGetDeviceTurnletLedParams(f); }, "getDeviceTurnletLedParams(dev-w)"},
        {[=] { settings->onSetDeviceTurnletLedCurrentMode(f, 2); }, "setDeviceTurnletLedCurrentMode(dev-w,2)"},
        {[=] { settings->onSetDeviceTurnletLedWorkModeType(f, 1); }, "setDeviceTurnletLedWorkModeType(dev-w,1)"},
        {[=] { settings->onSetDeviceTurnletLedWorkModeBreatheSpeed(f, 3); },
         "setDeviceTurnletLedWorkModeBreatheSpeed(dev-w,3)"},
        {[=] { settings->onSetDeviceTurnletLedBrightness(f, 60); }, "setDeviceTurnletLedBrightness(dev-w,60)"},
    };
    for (const Row &row : rows) {
        row.call();
        // Comparing the whole list also fails the row when a second call turns up in the same
        // batch. Emptying the log here keeps one row's call from satisfying the next.
        QCOMPARE(collectCalls(1), QStringList{row.expected});
    }
}

void tst_MainWindowDialBridge::keyFunctionsReachTheAccessory()
{
    DispatchDialDevices *keys = m_window->dispatchPorts().dialDevices;
    QVERIFY(keys);
    // The shortcut goes in as display text and has to reach the library as the code string "37|6".
    keys->setButtonFunction(QStringLiteral("FW"), 11001, QStringLiteral("⌘ Z"), QStringLiteral("NQ704"));
    QCOMPARE(collectCalls(1), QStringList{QStringLiteral("setDeviceButtonShortcutFunction(dev-w,11001,37|6)")});
}

void tst_MainWindowDialBridge::windowTableFollowsTheBridge()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->accessoryLink().devices().isEmpty(), 10000);
    QCOMPARE(m_window->accessoryLink().devices().first().flashId, QStringLiteral("FW"));
    m_sdk.disconnectDevice(QStringLiteral("dev-w"), 1);
    // Unplugging keeps the row and only marks it inactive, which is why first() stays valid here
    // and below.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->accessoryLink().devices().first().isActive, 10000);
    // The device id belongs to one connection and is cleared, while the row itself remains.
    QVERIFY(m_window->accessoryLink().devices().first().deviceId.isEmpty());
    QCOMPARE(m_bridge->getAllDevices().size(), 1);
}

void tst_MainWindowDialBridge::panelsOnTheDevicePages()
{
    const std::pair<QWidget *, const char *> pages[] = {
        {m_window->findChild<KevraKeyWidget *>(), "frameKevraKey"},
        {m_window->findChild<KevraTalkWidget *>(), "frameKevraTalk"},
        {m_window->findChild<KevraRingWidget *>(), "frameKevraRing"},
        {m_window->findChild<TurnletWidget *>(), "frameTurnlet"}};
    for (const auto &[panel, page] : pages) {
        // findChild() gives null when the window lacks the panel, so this check comes before the
        // first dereference and names the page in its message.
        QVERIFY2(panel, page);
        QCOMPARE(panel->parentWidget()->objectName(), QLatin1String(page));
        // Both sides are converted to ISignal, so the same base is compared whatever the classes'
        // layout.
        QCOMPARE(static_cast<AccessoryPanel *>(panel)->listener, static_cast<ISignal *>(&m_window->editors()));
    }
    QVERIFY(m_window->deviceViewPorts().accessories);

    // A page loaded for a talk device binds to its panel.
    QSharedPointer<ItemBeanProfile> action(new ItemBeanProfile());
    action->m_beanType = QStringLiteral("Keypad");
    DispatchBoard *board = m_window->dispatchPorts().board;
    QVERIFY(board);
    // The model chooses the panel and the key the position on it: "0_1" lands on the control at
    // index 1.
    board->showAccessoryProfiles(QStringLiteral("NQ704"), {{QStringLiteral("0_1"), action}});
    const auto *talk = m_window->findChild<KevraTalkWidget *>();
    QCOMPARE(talk->controls().at(1)->getProfile(), action);

    // The action editor reaches the panels: selection restored by action, deletion by position.
    EditorDevicePanels *panels = m_window->editors().editorPorts().devicePanels;
    QVERIFY(panels);
    // The ring panel does not show this action, so the request must report false; the same action
    // on the talk panel then succeeds.
    QVERIFY(!panels->selectIfShown(EditorDevicePanels::KevraRing, action));
    QVERIFY(panels->selectIfShown(EditorDevicePanels::KevraTalk, action));
    QCOMPARE(talk->selectedControl(), talk->controls().at(1));

    // A left press on the device preview ends every selection and asks for a key again.
    ElementManager::getInstance()->setSelected(static_cast<DeckControl>(1));
    m_window->editors().OnSetContent(1);
    QWidget *preview = m_window->findChild<QWidget *>(QStringLiteral("deckPreview"));
    QVERIFY(preview);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), preview->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the results can be checked without waiting.
    QApplication::sendEvent(preview, &press);
    QVERIFY(!talk->selectedControl());
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), 0);
    QVERIFY(SelectedButton::instance()->isEmpty());
    QCOMPARE(m_window->editors().editorHintLabel()->text(), QCoreApplication::translate("TaveloDeck", "选择要配置操作的按键。"));
}

void tst_MainWindowDialBridge::slotsFollowTheMouse()
{
    DeviceManager &devices = DeviceManager::instance();
    const QString model = QStringLiteral("NQ704");
    // The device is registered under the accessory's flash id and given a profile before it is
    // made current.
    devices.addDeviceIfNotExists(model, model, model, QStringLiteral("FW"), QString());
    devices.AddDeviceToProfile(QStringLiteral("FW"), model);
    m_window->deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{model, model, QStringLiteral("FW"), model,
                                                                        QString()});
    QCOMPARE(m_window->currentDeviceType(), model);
    const auto *talk = m_window->findChild<KevraTalkWidget *>();
    const auto *ring = m_window->findChild<KevraRingWidget *>();
    QWidget *slot = talk->form()->firstPluginSlot;

    // A Leave while the pointer is still over the window (a pop-up of its own opened) keeps them.
    QCursor::setPos(m_window->geometry().center());
    // sendEvent() takes no ownership, so this one event on the stack can be sent repeatedly.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_window.get(), &leave);
    // A negative check: qWaitFor() returns false only after the full second has passed with the
    // slot never hidden. isHidden() reads the widget's own hide state, so it does not depend on
    // the window being on screen.
    QVERIFY(!QTest::qWaitFor([&] { return slot->isHidden(); }, 1000));

    QCursor::setPos(m_window->geometry().bottomRight() + QPoint(200, 200));
    QApplication::sendEvent(m_window.get(), &leave);
    // Hiding may come some time after the Leave, so it is polled; showing on Enter is expected at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(slot->isHidden(), 10000);
    QVERIFY(!ring->form()->micALeftPluginSlot->isHidden());  // only the shown model's panel
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_window.get(), &enter);
    QVERIFY(!slot->isHidden());

    // A dial shows the indicators and labels of all its controls the same way.
    const QString dial = QStringLiteral("Tavelo Dial");
    devices.addDeviceIfNotExists(dial, dial, dial, QStringLiteral("DL"), QString());
    devices.AddDeviceToProfile(QStringLiteral("DL"), dial);
    m_window->deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{dial, dial, QStringLiteral("DL"), dial,
                                                                        QString()});
    QCOMPARE(m_window->currentDeviceType(), dial);
    // The pointer is still outside the window from the steps above, so this Leave hides without
    // another move.
    QApplication::sendEvent(m_window.get(), &leave);
    QTRY_VERIFY_WITH_TIMEOUT(!ElementManager::getInstance()->indicatorsShown(), 10000);
    QApplication::sendEvent(m_window.get(), &enter);
    QVERIFY(ElementManager::getInstance()->indicatorsShown());

}

void tst_MainWindowDialBridge::panelActionsReachTheAccessory()
{
    // The talk device is the window's current device; unplugged, it comes back under another
    // device id, and a page with a hotkey on its first button programs that button.
    DeviceManager &devices = DeviceManager::instance();
    const QString model = QStringLiteral("NQ704");
    devices.addDeviceIfNotExists(model, model, model, QStringLiteral("FW"), QString());
    devices.AddDeviceToProfile(QStringLiteral("FW"), model);
    m_window->deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{model, model, QStringLiteral("FW"), model,
                                                                        QString()});
    m_sdk.disconnectDevice(QStringLiteral("dev-w"), 1);
    // The window must have seen the disconnection before the device returns, so that the two
    // connections cannot be confused.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->accessoryLink().devices().first().isActive, 10000);
    // A fresh spy counts the second announcement alone; the one made in init() is not in it.
    QSignalSpy connected(m_bridge.get(), &DialDeviceManager::signalDeviceConnected);
    m_sdk.connectDevice(QStringLiteral("dev-w2"), 1, QStringLiteral("NQ704"));
    // The same flash id under a new device id is what marks this as the known device coming back.
    m_sdk.message(QStringLiteral("dev-w2"), QStringLiteral("{\"type\":\"deviceFlashId\",\"flashId\":\"FW\"}"));
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
    // Takes the reconnection's own queries out of the log, and the next line drops whatever
    // followed them, so that the call collected after the page is shown is the programming call.
    collectCalls(8);
    m_sdk.takeCalls();

    QSharedPointer<ItemBeanProfile> hotkey(new ItemBeanProfile());
    hotkey->m_beanType = QStringLiteral("Keypad");
    // The record names the device by flash id, yet the call must go to "dev-w2", the id of the
    // current connection.
    hotkey->m_deviceSn = QStringLiteral("FW");
    hotkey->m_actionUuid = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
    hotkey->m_actionParam = QJsonObject{{QStringLiteral("Hotkey"), QStringLiteral("⌘ Z")}};
    m_window->dispatchPorts().board->showAccessoryProfiles(QStringLiteral("NQ704"), {{QStringLiteral("0_0"), hotkey}});
    const QStringList calls = collectCalls(1);
    QCOMPARE(calls.size(), 1);
    // The start pins the device id and the end the code for the same shortcut as in
    // keyFunctionsReachTheAccessory(); the button number between them is left open and printed on
    // failure.
    QVERIFY2(calls.first().startsWith(QLatin1String("setDeviceButtonShortcutFunction(dev-w2,"))
                 && calls.first().endsWith(QLatin1String(",37|6)")),
             qPrintable(calls.first()));
}

// Creates the QApplication the widgets need and runs the private slots as tests, with init() and
// cleanup() around each. The moc include below is needed because the Q_OBJECT class is defined in
// a source file.
QTEST_MAIN(tst_MainWindowDialBridge)
#include "tst_mainwindowdialbridge.moc"
