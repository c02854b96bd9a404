#include "actionmanager.h"
#include "hotkeyholds.h"
#include "inputsimulator.h"
#include "recordinginputbackend.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

DeckKeyEvent keyEvent(DeckKeyType type, DeckKeyStatus status, bool flow = false)
{
    DeckKeyEvent event;
    event.type = type;
    event.status = status;
    event.isFlowItem = flow;
    return event;
}

QJsonObject record(const QString &action, const QString &actionID, const QJsonObject &param)
{
    return QJsonObject{{"Action", action}, {"ActionID", actionID}, {"ActionParam", param}};
}

const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kSwitch = QStringLiteral("com.tavelo.tavelodeck.system.switchhotkey");
const QString kDialCombo = QStringLiteral("com.tavelo.dial.system.combo");

} // namespace

class tst_ActionManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void builtinTable();
    void hotkeyPressAndReleaseShareOneWorker();
    void releaseWithoutPressDoesNothing();
    void knobRotationAndChildrenTapOnThePool();
    void switchHotkeyReleasesTheTextOfItsPress();
    void switchHotkeyStateOutsideItsTexts();
    void idsOutsideTheTable();
    void clearingContextsPerDevice();
    void heldComboFollowsItsOwnRelease();
    void heldComboStopsOnDeviceCleanup();
    void earlyReleaseStillEndsTheHold();
    void runResultReachesTheSignal();

private:
    QStringList waitForEvents(int count);

    std::shared_ptr<RecordingInputBackend> m_backend;
    ActionManager *m_engine = nullptr;
};

void tst_ActionManager::initTestCase()
{
    m_backend = std::make_shared<RecordingInputBackend>();
    InputSimulator::setBackend(m_backend);
    m_engine = ActionManager::GetInstance();
}

void tst_ActionManager::cleanup()
{
    m_engine->clearWorkingContext(QString());
    HotkeyHolds::instance().stopAll();
    QThreadPool::globalInstance()->waitForDone(5000);
    m_engine->setPluginChecks({}, {});
    m_backend->takeEvents();
}

QStringList tst_ActionManager::waitForEvents(int count)
{
    QStringList events = m_backend->takeEvents();
    QDeadlineTimer deadline(10000);
    while (events.size() < count && !deadline.hasExpired()) {
        QTest::qWait(5);
        events += m_backend->takeEvents();
    }
    return events;
}

void tst_ActionManager::builtinTable()
{
    const QStringList ids = m_engine->actionTable().keys();
    QCOMPARE(ids.size(), 17);
    for (const char *id : {"com.tavelo.tavelodeck.system.open", "com.tavelo.tavelodeck.system.website",
                           "com.tavelo.tavelodeck.system.close", "com.tavelo.tavelodeck.system.text",
                           "com.tavelo.tavelodeck.system.hotkey", "com.tavelo.tavelodeck.system.multimedia",
                           "com.tavelo.tavelodeck.system.switchhotkey", "com.tavelo.tavelodeck.sound.play",
                           "com.tavelo.tavelodeck.sound.stop", "com.tavelo.tavelodeck.multiactions.routine",
                           "com.tavelo.tavelodeck.multiactions.routine2", "com.tavelo.tavelodeck.multiactions.random",
                           "com.tavelo.tavelodeck.keylogic.combo", "com.tavelo.tavelodeck.keylogic.trigger",
                           "com.tavelo.tavelodeck.multiactions.delay", "com.tavelo.dial.system.hotkey",
                           "com.tavelo.dial.system.combo"})
        QVERIFY2(ids.contains(QString::fromLatin1(id)), id);
    QVERIFY(!m_engine->actionTable().contains(QStringLiteral("com.tavelo.tavelodeck.System.Open")));
}

void tst_ActionManager::hotkeyPressAndReleaseShareOneWorker()
{
    const QJsonObject params = record(kHotkey, "hk-1", {{"Hotkey", "⌘ ⇧ A"}});
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(m_engine->keyContextCount(), 1);
    QThread *thread = m_engine->workerThreadOf("hk-1");
    QVERIFY(thread);
    QCOMPARE(waitForEvents(3), QStringList({"key 55 down 0x100108", "key 56 down 0x12010a", "key 0 down 0x12010a"}));

    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(waitForEvents(3), QStringList({"key 0 up 0x12010a", "key 55 up 0x20102", "key 56 up 0x100"}));

    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(m_engine->workerThreadOf("hk-1"), thread);
    QCOMPARE(m_engine->keyContextCount(), 1);
    waitForEvents(3);
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    waitForEvents(3);
}

void tst_ActionManager::releaseWithoutPressDoesNothing()
{
    const QJsonObject params = record(kHotkey, "hk-2", {{"Hotkey", "B"}});
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(m_engine->keyContextCount(), 0);
    QTest::qWait(100);
    QVERIFY(m_backend->takeEvents().isEmpty());

    // Without an ActionID nothing is created either.
    m_engine->OnTriggerAction(kHotkey, QJsonObject{{"ActionParam", QJsonObject{{"Hotkey", "B"}}}}, 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(m_engine->keyContextCount(), 0);
}

void tst_ActionManager::knobRotationAndChildrenTapOnThePool()
{
    const QJsonObject knob{{"knob_rotate_left", QJsonObject{{"Hotkey", "⌃ ←"}}},
                           {"knob_press", QJsonObject{{"Hotkey", "Space"}}}};
    m_engine->OnTriggerAction(kHotkey, record(kHotkey, "hk-3", knob), 0, "SN1",
                              keyEvent(KEY_TYPE_KNOB_LEFT, KEY_STATUS_PRESSED, true));
    QCOMPARE(m_engine->keyContextCount(), 0);
    QCOMPARE(waitForEvents(4), QStringList({"key 59 down 0x40000", "key 123 down 0x840000", "key 123 up 0x840000",
                                            "key 59 up 0x40000"}));

    // A child returns only when its hotkey has been tapped, whatever the status.
    m_engine->OnTriggerActionEx(kHotkey, record(kHotkey, "hk-4", {{"Hotkey", "⇧ X"}}), 0, "SN1",
                                keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED, true));
    QCOMPARE(m_backend->takeEvents(),
             QStringList({"key 56 down 0x20000", "key 7 down 0x20000", "key 7 up 0x20000", "key 56 up 0x20000"}));
    QCOMPARE(m_engine->keyContextCount(), 0);
}

void tst_ActionManager::switchHotkeyReleasesTheTextOfItsPress()
{
    int captures = 0;
    int nextState = 0;
    m_engine->setActionCapture(
        [&](const QString &actionID, int &state) {
            ++captures;
            state = nextState;
            nextState = 1 - nextState;
            return record(kSwitch, actionID, {{"Hotkey", QJsonArray{"A", "B"}}});
        },
        nullptr);
    const QJsonObject params = record(kSwitch, "sw-1", {{"Hotkey", QJsonArray{"A", "B"}}});
    m_engine->OnTriggerAction(kSwitch, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(waitForEvents(1), QStringList({"key 0 down 0x100"}));
    m_engine->OnTriggerAction(kSwitch, params, 1, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(waitForEvents(1), QStringList({"key 0 up 0x100"}));
    QCOMPARE(captures, 1);

    m_engine->OnTriggerAction(kSwitch, params, 1, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(waitForEvents(1), QStringList({"key 11 down 0x100"}));
    m_engine->OnTriggerAction(kSwitch, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(waitForEvents(1), QStringList({"key 11 up 0x100"}));
}

void tst_ActionManager::switchHotkeyStateOutsideItsTexts()
{
    m_engine->setActionCapture(
        [](const QString &actionID, int &state) {
            state = 1;
            return record(kSwitch, actionID, {{"Hotkey", QJsonArray{"A"}}});
        },
        nullptr);
    m_engine->OnTriggerAction(kSwitch, record(kSwitch, "sw-2", {}), 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(m_engine->keyContextCount(), 1);
    QCOMPARE(m_engine->workerThreadOf("sw-2"), nullptr);
    QTest::qWait(100);
    QVERIFY(m_backend->takeEvents().isEmpty());
}

void tst_ActionManager::idsOutsideTheTable()
{
    QSignalSpy forwarded(m_engine, &ActionManager::OnActionTriggeredEx);
    m_engine->setPluginChecks([](const QString &id) { return id == "com.native.plugin"; },
                              [](const QString &id) { return id == "com.external.plugin"; });
    const auto run = [&](bool child, const QString &action) {
        const QJsonObject params{{"Action", action}, {"ActionID", "x"}};
        if (child)
            m_engine->OnTriggerActionEx(action, params, 0, "SN1");
        else
            m_engine->OnTriggerAction(action, params, 0, "SN1");
        return forwarded.size() == 1 ? (forwarded.takeFirst(), true) : false;
    };
    QVERIFY(run(false, "com.tavelo.tavelodeck.page.switch"));
    QVERIFY(!run(false, "com.tavelo.tavelodeck.page.goto"));
    QVERIFY(run(false, "com.native.plugin.action"));
    QVERIFY(!run(false, "com.external.plugin.action"));
    QVERIFY(!run(false, "com.unknown.plugin.action"));
    QVERIFY(run(true, "com.tavelo.tavelodeck.page.goto"));
    QVERIFY(run(true, "com.tavelo.tavelodeck.page.switch"));
    QVERIFY(run(true, "com.native.plugin.action"));
    QVERIFY(run(true, "com.external.plugin.action"));
    QVERIFY(!run(true, "com.unknown.plugin.action"));
}

void tst_ActionManager::clearingContextsPerDevice()
{
    m_engine->OnTriggerAction(kHotkey, record(kHotkey, "d1", {{"Hotkey", "C"}}), 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    m_engine->OnTriggerAction(kHotkey, record(kHotkey, "d2", {{"Hotkey", "D"}}), 0, "SN2",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(m_engine->keyContextCount(), 2);
    waitForEvents(2);

    // The held key of the device that goes away is let go of; the other stays down.
    m_engine->onDeviceDisconnected("SN1");
    QCOMPARE(m_engine->keyContextCount(), 1);
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 8 up 0x100"}));
    QVERIFY(m_engine->workerThreadOf("d2"));

    m_engine->clearWorkingContext(QString());
    QCOMPARE(m_engine->keyContextCount(), 0);
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 2 up 0x100"}));
}

void tst_ActionManager::heldComboFollowsItsOwnRelease()
{
    const QJsonObject params = record(kDialCombo, "combo-1", {{"knob_press", QJsonObject{{"Hotkey", "⌥ K"}}}});
    // Twice: a stop that stays set after the first release would end the second hold at once.
    for (int round = 0; round < 2; ++round) {
        m_engine->OnTriggerAction(kDialCombo, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED));
        QCOMPARE(waitForEvents(2), QStringList({"key 58 down 0x80000", "key 40 down 0x80000"}));
        // Held past the hold delay the keys repeat.
        const QStringList repeats = waitForEvents(4);
        QVERIFY2(repeats.mid(0, 2) == QStringList({"key 58 down 0x80000", "key 40 down 0x80000"}),
                 qPrintable(repeats.join(", ")));
        m_engine->OnTriggerAction(kDialCombo, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_RELEASED));
        QTRY_COMPARE_WITH_TIMEOUT(HotkeyHolds::instance().holdCount(), 0, 10000);
        QThreadPool::globalInstance()->waitForDone(5000);
        const QStringList tail = m_backend->takeEvents();
        QVERIFY2(tail.size() >= 2 && tail.mid(tail.size() - 2) == QStringList({"key 40 up 0x80000", "key 58 up 0x0"}),
                 qPrintable(tail.join(", ")));
    }
}

void tst_ActionManager::heldComboStopsOnDeviceCleanup()
{
    const QJsonObject params = record(kDialCombo, "combo-2", {{"knob_press", QJsonObject{{"Hotkey", "Z"}}}});
    m_engine->OnTriggerAction(kDialCombo, params, 0, "SN9", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED));
    // The recording backend reports a German layout: Z is the key right of T.
    QCOMPARE(waitForEvents(1), QStringList({"key 16 down 0x0"}));
    m_engine->onProfileChanged("SN9");
    QTRY_COMPARE_WITH_TIMEOUT(HotkeyHolds::instance().holdCount(), 0, 10000);
    QThreadPool::globalInstance()->waitForDone(5000);
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 16 up 0x0"}));
}

void tst_ActionManager::earlyReleaseStillEndsTheHold()
{
    // The release task may run before the press task has begun to hold.
    HotkeyHolds::instance().release("SN1", "combo-3");
    const QJsonObject params = record(kDialCombo, "combo-3", {{"knob_press", QJsonObject{{"Hotkey", "Q"}}}});
    ActionManager::BuiltinDialComboHotkey({params, 0, "SN1"}, keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED));
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 12 down 0x0", "key 12 up 0x0"}));
    QCOMPARE(HotkeyHolds::instance().holdCount(), 0);
}

void tst_ActionManager::runResultReachesTheSignal()
{
    QSignalSpy states(m_engine, &ActionManager::actionExecState);
    sendActionExecState("com.tavelo.tavelodeck.system.open", "open-1");
    QCOMPARE(states.size(), 1);
    const auto data = states.at(0).at(0).value<std::shared_ptr<StateData>>();
    QVERIFY(data);
    QCOMPARE(data->actionID, QStringLiteral("open-1"));
    QCOMPARE(data->state, 1);
    QCOMPARE(data->progress, 100);
}

QTEST_MAIN(tst_ActionManager)
#include "tst_actionmanager.moc"
