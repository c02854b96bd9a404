/*
 * Sends made-up key and knob events into the one ActionManager and compares the input that comes
 * out, which a recording backend keeps as text lines such as "key 0 down 0x100". Engine, backend,
 * hotkey holds and the global thread pool are shared by the tests, so cleanup() has to bring them
 * back to rest after each one. Much of the work runs on other threads or later on the GUI thread,
 * so a test waits for a number of lines before it compares them. Where nothing should happen, it
 * lets some time pass or the pool finish, and then expects no lines.
 */
#include "actionmanager.h"
#include "hotkeyholds.h"
#include "inputsimulator.h"
#include "logcapture.h"
#include "recordinginputbackend.h"
#include "systemopener.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <thread>
#include <QDeadlineTimer>
#include <QTest>

namespace {

// Only these three fields are set here. The tests pass flow as true where one event has to do the
// whole action by itself, such as a knob turn or a child of a multi-action; with false a press and
// its release are two events.
DeckKeyEvent keyEvent(DeckKeyType type, DeckKeyStatus status, bool flow = false)
{
    DeckKeyEvent event;
    event.type = type;
    event.status = status;
    event.isFlowItem = flow;
    return event;
}

// The settings sit one level down, in ActionParam. A press and its release must carry the same
// ActionID, because the engine finds the context of a press again by it: workerThreadOf("hk-1")
// asks for the record made with "hk-1".
QJsonObject record(const QString &action, const QString &actionID, const QJsonObject &param)
{
    return QJsonObject{{"Action", action}, {"ActionID", actionID}, {"ActionParam", param}};
}

// The three hotkey actions differ in how they run: the first keeps a context with a worker thread
// from press on, the second first asks the action capture which of its texts is due, and the third
// is held on a thread of the global pool.
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kSwitch = QStringLiteral("com.tavelo.tavelodeck.system.switchhotkey");
const QString kDialCombo = QStringLiteral("com.tavelo.dial.system.combo");

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase() once before the
// first test, cleanup() after each test, and a slot ending in _data to fill the table of the test
// with the same name. A helper must stay out of the slots section, or it would be run as a test.
class tst_ActionManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void builtinTable();
    void websiteTheSystemCannotOpenIsReported();
    void soundWithoutAudioOutputIsReported();
    void hotkeyPressAndReleaseShareOneWorker();
    void pressLogsItsSettingsNamesOnly();
    void releaseWithoutPressDoesNothing();
    void knobRotationAndChildrenTapOnThePool();
    void switchHotkeyReleasesTheTextOfItsPress();
    void switchHotkeyStateOutsideItsTexts();
    void switchCaptureNeverWaitsForItself();
    void hotkeyTexts_data();
    void hotkeyTexts();
    void sidedModifierNames();
    void idsOutsideTheTable();
    void pluginChecksReplacedWhileChildrenAsk();
    void clearingContextsPerDevice();
    void heldComboFollowsItsOwnRelease();
    void heldComboStopsOnDeviceCleanup();
    void earlyReleaseStillEndsTheHold();
    void staleReleaseDoesNotCutALaterPressShort();
    void releaseEndsTheHoldWhenThePoolIsFull();
    void runResultReachesTheSignal();
    void hotkeyRoutines_data();
    void hotkeyRoutines();
    void textAction_data();
    void textAction();
    void textPasteSendsThePasteKeys();

private:
    QStringList waitForEvents(int count);

    // Shared with InputSimulator: the simulator writes its input here and the tests take the lines
    // out again through this pointer.
    std::shared_ptr<RecordingInputBackend> m_backend;
    // The engine's single instance, fetched once in initTestCase() and not deleted here.
    ActionManager *m_engine = nullptr;
};

void tst_ActionManager::initTestCase()
{
    // The recording backend goes in before any action is triggered, so the keys the tests press
    // become text lines instead of input to the desktop the tests run on.
    m_backend = std::make_shared<RecordingInputBackend>();
    InputSimulator::setBackend(m_backend);
    m_engine = ActionManager::GetInstance();
    // No sound server: the computer has no audio output.
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
}

void tst_ActionManager::cleanup()
{
    // The order matters. Clearing the contexts lets go of keys still down, and stopping the holds
    // frees the pool threads that repeat them, without which the wait for the pool would run into
    // its 5 seconds.
    m_engine->clearWorkingContext(QString());
    HotkeyHolds::instance().stopAll();
    QThreadPool::globalInstance()->waitForDone(5000);
    // Plug-in checks may refer to local variables of the test that has just ended, so they are
    // taken out before the next one begins, and after the pool has finished the children that
    // could still ask them.
    m_engine->setPluginChecks({}, {});
    // Last, because the steps above send key releases themselves; left in the backend, those lines
    // would show up in the next test's first comparison.
    m_backend->takeEvents();
}

// Gathers lines until there are at least count of them or 10 seconds have passed. The result can
// be longer, since each take empties the backend, and shorter after the deadline, so that the
// caller's comparison shows what is missing. A count of 0 does not wait at all and returns what is
// there now.
QStringList tst_ActionManager::waitForEvents(int count)
{
    QStringList events = m_backend->takeEvents();
    QDeadlineTimer deadline(10000);
    while (events.size() < count && !deadline.hasExpired()) {
        // qWait() runs the event loop, which a plain sleep would not: typed text is sent from the
        // GUI thread, the one waiting here.
        QTest::qWait(5);
        events += m_backend->takeEvents();
    }
    return events;
}

void tst_ActionManager::builtinTable()
{
    const QStringList ids = m_engine->actionTable().keys();
    // The count together with the 17 different names below makes the comparison exact: an action
    // added to the table fails here, one removed or renamed fails here or in the loop.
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
    // Ids are matched by case: "system.open" is in the table, "System.Open" is not.
    QVERIFY(!m_engine->actionTable().contains(QStringLiteral("com.tavelo.tavelodeck.System.Open")));
}

// A website key on a system without xdg-open: the failure reaches the opener's port (the window
// turns it into a toast), not silence.
void tst_ActionManager::websiteTheSystemCannotOpenIsReported()
{
    // With an empty folder as the whole PATH no program can be found by name, and BROWSER is
    // removed because it could name one as well.
    QTemporaryDir emptyPath;
    QVERIFY(emptyPath.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    qunsetenv("BROWSER");
    // Declared before the guard below and so destroyed after it: by the time this list goes, the
    // port that writes into it has been replaced by an empty one, also when a check leaves the
    // test early.
    QList<QUrl> reported;
    SystemOpener::setFailurePort([&reported](const QUrl &url) { reported << url; });
    auto restore = qScopeGuard([&path] {
        qputenv("PATH", path);
        SystemOpener::setFailurePort({});
    });
    const QString website = QStringLiteral("com.tavelo.tavelodeck.system.website");
    m_engine->OnTriggerAction(website, record(website, "web-1", {{"Url", "https://example.invalid/start"}}), 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    // The failure may arrive after the trigger has returned, so the list is polled for up to 10
    // seconds while events are processed.
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), 1, 10000);
    QCOMPARE(reported.first(), QUrl(QStringLiteral("https://example.invalid/start")));
}

// A sound key on a computer without any audio output: the key is marked and the user is told
// why, instead of a press that plays into nothing.
void tst_ActionManager::soundWithoutAudioOutputIsReported()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file exists but holds four letters and no sound. That is enough here: a missing file
    // cannot be the reason reported, and nothing is meant to be played.
    const QString sound = folder.filePath(QStringLiteral("chime.wav"));
    QFile file(sound);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    file.close();
    // A precondition, not a result: on a machine where Qt still finds an audio output the test
    // stops here, as the case it is about cannot arise.
    QVERIFY(QMediaDevices::audioOutputs().isEmpty());
    QList<std::shared_ptr<StateData>> states;
    auto connection = connect(m_engine, &ActionManager::actionExecState, this,
                              [&states](std::shared_ptr<StateData> state) { states << state; });
    // The engine lives longer than this test, and the connected function writes into the local
    // list of states, so the connection must end with the test.
    auto restore = qScopeGuard([connection] { QObject::disconnect(connection); });
    const QString play = QStringLiteral("com.tavelo.tavelodeck.sound.play");
    // Has to be announced before the action runs. It also checks something: Qt Test fails the test
    // when the expected warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No audio output to play")));
    m_engine->OnTriggerAction(play, record(play, "snd-1", {{"Path", sound}}), 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 10000);
    QCOMPARE(states.first()->actionID, QStringLiteral("snd-1"));
    QVERIFY2(states.first()->reason.contains(QStringLiteral("音频输出")), qPrintable(states.first()->reason));
}

void tst_ActionManager::hotkeyPressAndReleaseShareOneWorker()
{
    const QJsonObject params = record(kHotkey, "hk-1", {{"Hotkey", "⌘ ⇧ A"}});
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(m_engine->keyContextCount(), 1);
    // The thread is remembered so that the second press can be compared with it.
    QThread *thread = m_engine->workerThreadOf("hk-1");
    QVERIFY(thread);
    // The flags build up as the modifiers go down. From 0x100, ⌘ adds 0x100008 to make 0x100108,
    // and ⇧ adds 0x20002 to make 0x12010a, which A then carries.
    QCOMPARE(waitForEvents(3), QStringList({"key 55 down 0x100108", "key 56 down 0x12010a", "key 0 down 0x12010a"}));

    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    // The main key goes up first, still with the full flags. Then each modifier goes up with its
    // own bits already gone: 0x12010a less 0x100008 is 0x20102, less 0x20002 is 0x100. The
    // modifiers come up in the order they went down, not in reverse.
    QCOMPARE(waitForEvents(3), QStringList({"key 0 up 0x12010a", "key 55 up 0x20102", "key 56 up 0x100"}));

    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    // The context outlives the release: a second press of the same ActionID finds the same thread,
    // and the count stays at 1.
    QCOMPARE(m_engine->workerThreadOf("hk-1"), thread);
    QCOMPARE(m_engine->keyContextCount(), 1);
    waitForEvents(3);
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    waitForEvents(3);
}

// A pressed key's line names its action, its id and its settings, never what they hold: the values
// are what the user typed into the action's page, a password among them. The lines are read as
// the site hands them to the log, before any sink's mask, with values no mask would know.
void tst_ActionManager::pressLogsItsSettingsNamesOnly()
{
    // An id that is neither in the table nor known to a plug-in check, so nothing runs; only the
    // log lines of the two entry points matter here.
    const QString unknown = QStringLiteral("com.tavelo.fixture.none.act");
    const QJsonObject params =
        record(unknown, "act-41", {{"Text", "typed 9f3k words"}, {"Host", "mail-7q.example"}, {"Port", 4712}});
    LogCapture capture("tavelo.actionengine");
    m_engine->OnTriggerAction(unknown, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    m_engine->OnTriggerActionEx(unknown, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    const QStringList lines = capture.lines();
    for (const char* site : {"OnTriggerAction:", "OnTriggerActionEx111:"}) {
        const auto line = std::find_if(lines.cbegin(), lines.cend(),
                                       [&](const QString& l) { return l.startsWith(QLatin1String(site) + ' '); });
        QVERIFY2(line != lines.cend(), site);
        // The names come out sorted although the record was written as Text, Host, Port, because
        // QJsonObject keeps its keys in order. The 0 at the end is the state handed to the call.
        QCOMPARE(*line, QLatin1String(site) + " " + unknown + " ActionID act-41 settings [Host, Port, Text] state 0");
    }
    // Looks at every captured line, not just the two found above, so a value printed by some other
    // statement on the way fails too.
    for (const QString& line : lines) {
        for (const char* value : {"9f3k", "mail-7q", "4712"})
            QVERIFY2(!line.contains(QLatin1String(value)), qPrintable(line));
    }
}

// A context is made by a press that has an ActionID. A release finds none to work on and must not
// create one, and a press without an id has nothing to be found by later.
void tst_ActionManager::releaseWithoutPressDoesNothing()
{
    const QJsonObject params = record(kHotkey, "hk-2", {{"Hotkey", "B"}});
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(m_engine->keyContextCount(), 0);
    // There is no line to wait for when nothing should happen, so the test gives a worker 100 ms
    // to do something wrong.
    QTest::qWait(100);
    QVERIFY(m_backend->takeEvents().isEmpty());

    // Without an ActionID nothing is created either.
    m_engine->OnTriggerAction(kHotkey, QJsonObject{{"ActionParam", QJsonObject{{"Hotkey", "B"}}}}, 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(m_engine->keyContextCount(), 0);
}

void tst_ActionManager::knobRotationAndChildrenTapOnThePool()
{
    // A knob keeps one settings object for each kind of event, and the event's type picks it: the
    // left turn below must send "⌃ ←" and not the "Space" of the press.
    const QJsonObject knob{{"knob_rotate_left", QJsonObject{{"Hotkey", "⌃ ←"}}},
                           {"knob_press", QJsonObject{{"Hotkey", "Space"}}}};
    m_engine->OnTriggerAction(kHotkey, record(kHotkey, "hk-3", knob), 0, "SN1",
                              keyEvent(KEY_TYPE_KNOB_LEFT, KEY_STATUS_PRESSED, true));
    QCOMPARE(m_engine->keyContextCount(), 0);
    // A turn has no release, so one event sends the keys down and up again and leaves no context
    // behind. Here the modifier goes up with its own flag still set, 0x40000, unlike a held
    // hotkey, which drops it first.
    QCOMPARE(waitForEvents(4), QStringList({"key 59 down 0x40000", "key 123 down 0x840000", "key 123 up 0x840000",
                                            "key 59 up 0x40000"}));

    // A child returns only when its hotkey has been tapped, whatever the status.
    m_engine->OnTriggerActionEx(kHotkey, record(kHotkey, "hk-4", {{"Hotkey", "⇧ X"}}), 0, "SN1",
                                keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED, true));
    // Taken without waiting on purpose: the lines must already be there when the call returns, so
    // that the next step of a multi-action cannot overtake the hotkey.
    QCOMPARE(m_backend->takeEvents(),
             QStringList({"key 56 down 0x20000", "key 7 down 0x20000", "key 7 up 0x20000", "key 56 up 0x20000"}));
    QCOMPARE(m_engine->keyContextCount(), 0);
}

void tst_ActionManager::switchHotkeyReleasesTheTextOfItsPress()
{
    int captures = 0;
    int nextState = 0;
    // The capture stands in for the keeper of the switch's state: each call hands out the current
    // state and moves on to the other one, so calling it once too often would change which text
    // comes next.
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
    // The release arrives with state 1, which would be "B", key 11. It must still let go of key 0,
    // the "A" its press sent, or A would stay down; the worker therefore has to go by its press
    // and not by the state it is given.
    m_engine->OnTriggerAction(kSwitch, params, 1, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(waitForEvents(1), QStringList({"key 0 up 0x100"}));
    // One capture for press and release together: a release that asked again would have moved the
    // switch on.
    QCOMPARE(captures, 1);

    m_engine->OnTriggerAction(kSwitch, params, 1, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QCOMPARE(waitForEvents(1), QStringList({"key 11 down 0x100"}));
    m_engine->OnTriggerAction(kSwitch, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(waitForEvents(1), QStringList({"key 11 up 0x100"}));
}

void tst_ActionManager::switchHotkeyStateOutsideItsTexts()
{
    // State 1 with a single text points one past the end of the list, whose only index is 0. The
    // press must then send nothing and read no text that is not there.
    m_engine->setActionCapture(
        [](const QString &actionID, int &state) {
            state = 1;
            return record(kSwitch, actionID, {{"Hotkey", QJsonArray{"A"}}});
        },
        nullptr);
    m_engine->OnTriggerAction(kSwitch, record(kSwitch, "sw-2", {}), 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    // The context is made all the same, but without a worker thread, since there is no hotkey to
    // hold.
    QCOMPARE(m_engine->keyContextCount(), 1);
    QCOMPARE(m_engine->workerThreadOf("sw-2"), nullptr);
    QTest::qWait(100);
    QVERIFY(m_backend->takeEvents().isEmpty());
}

void tst_ActionManager::switchCaptureNeverWaitsForItself()
{
    // The capture belongs to an object of the GUI thread, as the action registry does.
    QObject registry;
    // Notes the thread of each capture call, which is what this test is about.
    QList<QThread *> threads;
    m_engine->setActionCapture(
        [&](const QString &actionID, int &state) {
            threads.append(QThread::currentThread());
            state = 0;
            return record(kSwitch, actionID, {{"Hotkey", QJsonArray{"S"}}});
        },
        &registry);
    const QJsonObject params = record(kSwitch, "sw-3", {});
    m_engine->OnTriggerAction(kSwitch, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    // Called from the registry's own thread, the capture has to run directly. Handing it over and
    // waiting for the answer would block the very thread that should give it.
    QCOMPARE(threads, QList<QThread *>({QThread::currentThread()}));
    QCOMPARE(waitForEvents(1), QStringList({"key 1 down 0x100"}));
    m_engine->OnTriggerAction(kSwitch, params, 0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    QCOMPARE(waitForEvents(1), QStringList({"key 1 up 0x100"}));

    // From another thread the capture is handed to the registry's thread.
    std::atomic_bool done = false;
    // This caller may block until the GUI thread has answered its capture, so it needs a thread of
    // its own.
    std::thread caller([&] {
        m_engine->OnTriggerAction(kSwitch, record(kSwitch, "sw-4", {}), 0, "SN1",
                                  keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
        done = true;
    });
    // The polling runs the event loop, and that is where the capture handed over gets its turn.
    // Joining the thread first would leave both sides waiting for each other; after this line the
    // join is short.
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    caller.join();
    QCOMPARE(threads.size(), 2);
    QCOMPARE(threads.at(1), QThread::currentThread());
    waitForEvents(1);
    // The capture refers to the local thread list and its owner is the local registry, so it is
    // taken out before both go.
    m_engine->setActionCapture({}, nullptr);
}

void tst_ActionManager::hotkeyTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<quint16>>("codes");
    QTest::newRow("spaced") << "⌘ ⇧ A" << QList<quint16>{55, 56, 0};
    QTest::newRow("run together") << "⌘⇧A" << QList<quint16>{55, 56, 0};
    // Modifiers come first in the result wherever they stand in the text, because they have to be
    // down before the main key: "A ⌘ ⇧" gives 55, 56, 0 just as "⌘ ⇧ A" does.
    QTest::newRow("modifiers first") << "A ⌘ ⇧" << QList<quint16>{55, 56, 0};
    // The left ⌘ has the same code as the one without a side, 55; the right one has its own, 54.
    QTest::newRow("sided") << "L-⌘ R-⌘" << QList<quint16>{55, 54};
    // Names with a space in them count as one key: "NumPad +" is 69 and is not split at the space.
    // The next row has two such names in a row.
    QTest::newRow("keypad plus") << "⌘ NumPad +" << QList<quint16>{55, 69};
    QTest::newRow("keypad and caps lock") << "⌥ Caps Lock NumPad 5" << QList<quint16>{58, 57, 87};
    // A hotkey has at most one main key. With two, the whole text is refused and the list is
    // empty, rather than one of them being picked.
    QTest::newRow("two main keys") << "A B" << QList<quint16>{};
    QTest::newRow("leading zero F key") << "F05" << QList<quint16>{96};
    QTest::newRow("empty") << "" << QList<quint16>{};
}

void tst_ActionManager::hotkeyTexts()
{
    QFETCH(QString, text);
    QFETCH(QList<quint16>, codes);
    QCOMPARE(ActionManager::parseHotKey(text), codes);
}

// Only the four modifier signs take a side; another key's name comes back unchanged.
void tst_ActionManager::sidedModifierNames()
{
    QCOMPARE(ActionManager::processModifierKeys("⌘", true), QStringLiteral("L-⌘"));
    QCOMPARE(ActionManager::processModifierKeys("⇧", false), QStringLiteral("R-⇧"));
    QCOMPARE(ActionManager::processModifierKeys("⌃", false), QStringLiteral("R-⌃"));
    QCOMPARE(ActionManager::processModifierKeys("⌥", true), QStringLiteral("L-⌥"));
    QCOMPARE(ActionManager::processModifierKeys("A", true), QStringLiteral("A"));
    QCOMPARE(ActionManager::getKeyCode("R-⌥"), quint16(61));
    // An unknown name needs a value other than 0, since 0 is the code of the A key.
    QCOMPARE(ActionManager::getKeyCode("no such key"), quint16(0xFFFF));
}

void tst_ActionManager::idsOutsideTheTable()
{
    QSignalSpy forwarded(m_engine, &ActionManager::OnActionTriggeredEx);
    // The checks are asked for the plug-in's id, which is the action's id without its last part:
    // "com.native.plugin.action" is asked as "com.native.plugin".
    m_engine->setPluginChecks([](const QString &id) { return id == "com.native.plugin"; },
                              [](const QString &id) { return id == "com.external.plugin"; });
    const auto run = [&](bool child, const QString &action) {
        const QJsonObject params{{"Action", action}, {"ActionID", "x"}};
        if (child)
            m_engine->OnTriggerActionEx(action, params, 0, "SN1");
        else
            m_engine->OnTriggerAction(action, params, 0, "SN1");
        // Taking the signal out of the spy leaves it empty for the next call, so each run counts
        // its own signal alone.
        return forwarded.size() == 1 ? (forwarded.takeFirst(), true) : false;
    };
    QVERIFY(run(false, "com.tavelo.tavelodeck.page.switch"));
    QVERIFY(!run(false, "com.tavelo.tavelodeck.page.goto"));
    QVERIFY(run(false, "com.native.plugin.action"));
    // An external plug-in's action is passed on as a child but not from a key directly, and
    // page.goto behaves the same way. An unknown plug-in is refused on both ways.
    QVERIFY(!run(false, "com.external.plugin.action"));
    QVERIFY(!run(false, "com.unknown.plugin.action"));
    QVERIFY(run(true, "com.tavelo.tavelodeck.page.goto"));
    QVERIFY(run(true, "com.tavelo.tavelodeck.page.switch"));
    QVERIFY(run(true, "com.native.plugin.action"));
    QVERIFY(run(true, "com.external.plugin.action"));
    QVERIFY(!run(true, "com.unknown.plugin.action"));
}

// The window sets the plug-in checks as its runtimes come and empties them as it ends, while the
// children of multi-actions ask them from the pool: a call under way keeps the checks it began
// with, whole, until it returns.
void tst_ActionManager::pluginChecksReplacedWhileChildrenAsk()
{
    constexpr int kWorkers = 4;
    // At least so many replacements, and on until the children asked so many times: on busy
    // processors the workers may start late.
    constexpr int kReplacements = 20000;
    constexpr int kAsked = 2000;
    const QString action = QStringLiteral("com.native.plugin.action");
    std::atomic<bool> done{false};
    std::atomic<int> asked{0};
    QList<QThread *> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers << QThread::create([&] {
            const QJsonObject params{{"Action", action}, {"ActionID", "x"}};
            while (!done)
                m_engine->OnTriggerActionEx(action, params, 0, "SN1");
        });
        workers.last()->start();
    }
    QDeadlineTimer deadline(60000);
    // Goes on until both goals are reached, 20000 replacements and 2000 questions, or until 60
    // seconds are over; the deadline keeps a stuck worker from hanging the test, and the count is
    // checked at the end.
    for (int i = 0; (i < kReplacements || asked < kAsked) && !deadline.hasExpired(); ++i) {
        // Each check holds data of its own, which goes with the check.
        const QString loaded = QStringLiteral("com.native.plugin.%1").arg(i);
        if (i % 2 == 0) {
            m_engine->setPluginChecks(
                [loaded, &asked](const QString &id) {
                    ++asked;
                    // The first 17 characters of "com.native.plugin.5" are "com.native.plugin",
                    // the id asked for, so the answer is true. Working it out from the captured
                    // string makes the check read its own data, which would be gone if the check
                    // were destroyed during the call.
                    return id.startsWith(loaded.left(17));
                },
                [loaded](const QString &id) { return id == loaded; });
        } else {
            m_engine->setPluginChecks({}, {});
        }
    }
    // Set before the wait, as the workers loop until they see it. They must have ended before this
    // function returns, because they use its local variables.
    done = true;
    for (QThread *worker : std::as_const(workers)) {
        QVERIFY2(worker->wait(10000), "a child still asks");
        delete worker;
    }
    QVERIFY2(asked >= kAsked, qPrintable(QString::number(asked)));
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
    // Taken without waiting: the key must be up when the disconnect call returns, not some time
    // later.
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 8 up 0x100"}));
    QVERIFY(m_engine->workerThreadOf("d2"));

    // Without a device named, the contexts of all devices go, here the one left on SN2.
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
        // The first two of these lines are enough: a repeat sends both keys down again, the
        // modifier included, with no key up in between.
        QVERIFY2(repeats.mid(0, 2) == QStringList({"key 58 down 0x80000", "key 40 down 0x80000"}),
                 qPrintable(repeats.join(", ")));
        m_engine->OnTriggerAction(kDialCombo, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_RELEASED));
        // The hold is over before the pool task is. Waiting for the pool as well makes sure that
        // the last key-up lines have been written when they are taken.
        QTRY_COMPARE_WITH_TIMEOUT(HotkeyHolds::instance().holdCount(), 0, 10000);
        QThreadPool::globalInstance()->waitForDone(5000);
        const QStringList tail = m_backend->takeEvents();
        // How many repeats fit in before the release depends on timing, so only the end is
        // compared: the keys go up in reverse, 40 and then 58, which drops its own flag and leaves
        // 0x0.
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
    // A profile change must end the device's holds like a release does, because the release of the
    // knob may no longer reach this action.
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
    // Called directly on this thread, where a hold lasts until its release. Only because the
    // release above was remembered does the call come back at once, with one press and one release
    // of the key.
    ActionManager::BuiltinDialComboHotkey({params, 0, "SN1"}, keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED));
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 12 down 0x0", "key 12 up 0x0"}));
    QCOMPARE(HotkeyHolds::instance().holdCount(), 0);
}

void tst_ActionManager::staleReleaseDoesNotCutALaterPressShort()
{
    // A release whose press was cleared by a page change, and a new press a while later.
    HotkeyHolds::instance().release("SN1", "combo-4");
    // A remembered release counts for a short time only. The test before this one shows it working
    // at once; after 400 ms it must have lapsed, or the new press would shrink to a tap.
    QTest::qWait(400);
    const QJsonObject params = record(kDialCombo, "combo-4", {{"knob_press", QJsonObject{{"Hotkey", "W"}}}});
    m_engine->OnTriggerAction(kDialCombo, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED));
    QCOMPARE(waitForEvents(1), QStringList({"key 13 down 0x0"}));
    QTRY_COMPARE_WITH_TIMEOUT(HotkeyHolds::instance().holdCount(), 1, 10000);
    QTest::qWait(100);
    // Still held after another 100 ms, so the old release did not end it late either.
    QCOMPARE(HotkeyHolds::instance().holdCount(), 1);
    m_engine->OnTriggerAction(kDialCombo, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_RELEASED));
    QTRY_COMPARE_WITH_TIMEOUT(HotkeyHolds::instance().holdCount(), 0, 10000);
    QThreadPool::globalInstance()->waitForDone(5000);
    const QStringList events = m_backend->takeEvents();
    QVERIFY(!events.isEmpty());
    // Repeats may come before it, so only the last line is certain.
    QCOMPARE(events.last(), QStringLiteral("key 13 up 0x0"));
}

void tst_ActionManager::releaseEndsTheHoldWhenThePoolIsFull()
{
    // The only pool thread is busy while a knob is pressed and released: the press must become a
    // tap, not a hold that takes the thread its release waits for.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // Declared before the guard, so it still exists when the guard opens it. That second opening
    // does no harm after a normal run, and after a failed check it frees the pool thread that
    // would otherwise block the following tests.
    QSemaphore gate;
    const auto restore = qScopeGuard([&] {
        gate.release();
        HotkeyHolds::instance().stopAll();
        pool->waitForDone(5000);
        pool->setMaxThreadCount(threads);
    });
    pool->setMaxThreadCount(1);
    pool->start([&gate] { gate.acquire(); });
    const QJsonObject params = record(kDialCombo, "busy", {{"knob_press", QJsonObject{{"Hotkey", "E"}}}});
    // Both events arrive while the one pool thread is taken. A press that began to hold there
    // would keep the thread its own release needs, and the wait for the pool below would fail.
    m_engine->OnTriggerAction(kDialCombo, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED));
    m_engine->OnTriggerAction(kDialCombo, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_RELEASED));
    gate.release();
    QVERIFY(pool->waitForDone(10000));
    QCOMPARE(HotkeyHolds::instance().holdCount(), 0);
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 14 down 0x0", "key 14 up 0x0"}));
}

void tst_ActionManager::runResultReachesTheSignal()
{
    QSignalSpy states(m_engine, &ActionManager::actionExecState);
    sendActionExecState("com.tavelo.tavelodeck.system.open", "open-1");
    // The signal has already been recorded when the call returns. With just an action and an id
    // given, the result reads as finished: state 1 and progress 100.
    QCOMPARE(states.size(), 1);
    const auto data = states.at(0).at(0).value<std::shared_ptr<StateData>>();
    QVERIFY(data);
    QCOMPARE(data->actionID, QStringLiteral("open-1"));
    QCOMPARE(data->state, 1);
    QCOMPARE(data->progress, 100);
}

void tst_ActionManager::hotkeyRoutines_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<bool>("flow");
    QTest::addColumn<QStringList>("onPress");
    QTest::addColumn<QStringList>("onRelease");
    const QString dialHotkey = QStringLiteral("com.tavelo.dial.system.hotkey");
    // A plus sign is not a separator in a hotkey text, so "⌘ + A" names no valid hotkey and sends
    // nothing, not even ⌘. The plus of the keypad, two rows on, is a key of its own.
    QTest::newRow("held: a bare plus is no hotkey") << kDialCombo << "⌘ + A" << false << QStringList() << QStringList();
    QTest::newRow("tapped: a plus is no hotkey") << dialHotkey << "⌘+A" << true << QStringList() << QStringList();
    QTest::newRow("tapped: keypad plus")
        << dialHotkey << "NumPad +" << true << QStringList({"key 69 down 0x0", "key 69 up 0x0"})
        << QStringList({"key 69 down 0x0", "key 69 up 0x0"});
    // A held media key is sent down and up on the press, which leaves nothing for the release. As
    // a child it is sent on both events.
    QTest::newRow("held: media key on the press only")
        << kDialCombo << "Play_Pause" << false << QStringList({"media 3 down", "media 3 up"}) << QStringList();
    QTest::newRow("tapped: media key on every event")
        << dialHotkey << "Play_Pause" << true << QStringList({"media 3 down", "media 3 up"})
        << QStringList({"media 3 down", "media 3 up"});
    QTest::newRow("held: mouse button without flags, modifier with its flag")
        << kDialCombo << "⇧ Left Mouse Button" << false
        << QStringList({"key 56 down 0x20000", "button 0 down at 320,240"})
        << QStringList({"button 0 up at 320,240", "key 56 up 0x0"});
    // The keys go up in the order they went down, 54 before 0, while the row above lets go of the
    // button before its plain ⇧. A right-hand modifier counts as an ordinary key here.
    QTest::newRow("held: right-hand modifier adds no flag")
        << kDialCombo << "R-⌘ A" << false << QStringList({"key 54 down 0x0", "key 0 down 0x0"})
        << QStringList({"key 54 up 0x0", "key 0 up 0x0"});
}

// A knob press of the dial combo is held from press to release; a child (flow item) of the dial
// hotkey taps on every event.
void tst_ActionManager::hotkeyRoutines()
{
    QFETCH(QString, action);
    QFETCH(QString, hotkey);
    QFETCH(bool, flow);
    QFETCH(QStringList, onPress);
    QFETCH(QStringList, onRelease);
    const QJsonObject params = record(action, "routine", {{"knob_press", QJsonObject{{"Hotkey", hotkey}}}});
    const auto send = [&](DeckKeyStatus status) {
        // The two ways in differ: a child is followed until the pool is idle, so its lines are
        // complete, while a held press must not be waited for, as its hold occupies a pool thread
        // until the release.
        if (flow) {
            m_engine->OnTriggerActionEx(action, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, status, true));
            QThreadPool::globalInstance()->waitForDone(5000);
        } else {
            m_engine->OnTriggerAction(action, params, 0, "SN1", keyEvent(KEY_TYPE_KNOB_PRESS, status));
        }
    };
    send(KEY_STATUS_PRESSED);
    // An empty list of expected lines does not wait, so a line that came late would not be seen
    // here. It would then turn up in the comparison after the release, which is made with the pool
    // idle.
    QCOMPARE(waitForEvents(onPress.size()), onPress);
    send(KEY_STATUS_RELEASED);
    QTRY_COMPARE_WITH_TIMEOUT(HotkeyHolds::instance().holdCount(), 0, 10000);
    QThreadPool::globalInstance()->waitForDone(5000);
    QCOMPARE(waitForEvents(onRelease.size()), onRelease);
}

void tst_ActionManager::textAction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("letter, tab, letter")
        << "a\tb" << false << true << QStringList({"char U+0061", "key 48 down 0x0", "key 48 up 0x0", "char U+0062"});
    QTest::newRow("backspace deletes")
        << "x\b" << false << true << QStringList({"char U+0078", "key 51 down 0x0", "key 51 up 0x0"});
    // A CR LF pair is not joined: the four control characters in "1\n2\r\n3\r" give four presses
    // of key 36, two of them between the 2 and the 3.
    QTest::newRow("line breaks: LF, CR LF as two, CR")
        << "1\n2\r\n3\r" << false << true
        << QStringList({"char U+0031", "key 36 down 0x0", "key 36 up 0x0", "char U+0032", "key 36 down 0x0",
                        "key 36 up 0x0", "key 36 down 0x0", "key 36 up 0x0", "char U+0033", "key 36 down 0x0",
                        "key 36 up 0x0"});
    // QString stores the emoji as two units, D83D and DE00. They must be joined to U+1F600 and
    // sent as one character; sent one by one they would be two halves without a meaning.
    QTest::newRow("outside the basic plane: one character")
        << "😀é" << false << true << QStringList({"char U+1F600", "char U+00E9"});
    // The closing Enter is key 76, not the 36 that a line break in the text gives.
    QTest::newRow("enter on the keypad")
        << "k" << true << true << QStringList({"char U+006B", "key 76 down 0x0", "key 76 up 0x0"});
    // Without a focused window the tab in the middle is dropped, and so is the Enter, although the
    // setting asks for it.
    QTest::newRow("no focused window: characters only")
        << "a\tb" << true << false << QStringList({"char U+0061", "char U+0062"});
}

void tst_ActionManager::textAction()
{
    QFETCH(QString, text);
    QFETCH(bool, enter);
    QFETCH(bool, focus);
    QFETCH(QStringList, events);
    m_backend->setFocusWindow(focus ? 1 : 0);
    // The backend is shared by the tests, so the focus is put back even when a comparison fails.
    const auto restoreFocus = qScopeGuard([this] { m_backend->setFocusWindow(1); });
    const QString action = QStringLiteral("com.tavelo.tavelodeck.system.text");
    // Typed as a child: the call returns at once, the text follows from the GUI thread.
    m_engine->OnTriggerActionEx(action, record(action, "text", {{"Text", text}, {"TypingMode", 1}, {"Enter", enter}}),
                                0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED, true));
    // Still empty, because the typing waits for this thread's event loop, which runs again only in
    // waitForEvents() below.
    QVERIFY(m_backend->takeEvents().isEmpty());
    QCOMPARE(waitForEvents(events.size()), events);
    QThreadPool::globalInstance()->waitForDone(5000);
    // Catches surplus lines that came after the expected number had been reached.
    QVERIFY(m_backend->takeEvents().isEmpty());
}

void tst_ActionManager::textPasteSendsThePasteKeys()
{
    const QString action = QStringLiteral("com.tavelo.tavelodeck.system.text");
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Gives the clipboard a known content, so that the test can tell whether pasting puts it back.
    clipboard->setText("before");
    QElapsedTimer timer;
    timer.start();
    m_engine->OnTriggerAction(action, record(action, "paste", {{"Text", "pasted"}, {"TypingMode", 0}, {"Enter", true}}),
                              0, "SN1", keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QTRY_COMPARE(clipboard->text(), QStringLiteral("pasted"));
    // The paste is key 9 with ⌃ held, then Enter on the keypad as the setting asks.
    QCOMPARE(waitForEvents(6), QStringList({"key 59 down 0x40000", "key 9 down 0x40000", "key 9 up 0x40000",
                                            "key 59 up 0x0", "key 76 down 0x0", "key 76 up 0x0"}));
    QVERIFY(timer.elapsed() >= 400); // 100 ms before the paste, 300 ms before Enter
    QTRY_COMPARE_WITH_TIMEOUT(clipboard->text(), QStringLiteral("before"), 10000);

    // Something copied meanwhile is kept.
    m_engine->OnTriggerAction(action, record(action, "paste", {{"Text", "second"}, {"TypingMode", 0}}), 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    QTRY_COMPARE(clipboard->text(), QStringLiteral("second"));
    // Four lines this time, as Enter is not set. The clipboard may be changed only after them, or
    // the paste would pick up the wrong text.
    waitForEvents(4);
    clipboard->setText("copied since");
    // Long enough for the old text to be put back, if it were going to be. The clipboard no longer
    // holds the pasted text by then, so what the user copied must stay.
    QTest::qWait(2000);
    QCOMPARE(clipboard->text(), QStringLiteral("copied since"));

    // A negative mode does nothing at all.
    m_engine->OnTriggerAction(action, record(action, "paste", {{"Text", "never"}, {"TypingMode", -1}}), 0, "SN1",
                              keyEvent(KEY_TYPE_KEY, KEY_STATUS_PRESSED));
    // Longer than the 100 ms that pass before a paste, so a paste started by mistake would show up
    // in the lines or on the clipboard.
    QTest::qWait(300);
    QVERIFY(m_backend->takeEvents().isEmpty());
    QCOMPARE(clipboard->text(), QStringLiteral("copied since"));
}

// The clipboard and the event loop used above need the application object this macro creates. The
// moc file is included after it because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(tst_ActionManager)
#include "tst_actionmanager.moc"
