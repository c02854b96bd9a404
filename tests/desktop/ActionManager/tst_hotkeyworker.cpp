#include "actionhotkeys.h"
#include "actionmanager.h"
#include "hotkeyworker.h"
#include "inputsimulator.h"
#include "mediakeys.h"
#include "recordinginputbackend.h"

#include <QThread>
#include <QTest>
#include <QThreadPool>

namespace {

// A worker in a thread of its own, fed as the engine feeds it.
class WorkerThread
{
public:
    WorkerThread()
    {
        m_worker = new HotkeyWorker;
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, m_worker, &HotkeyWorker::start);
        m_thread.start();
    }
    ~WorkerThread()
    {
        QMetaObject::invokeMethod(m_worker, "forceRelease", Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_worker;
    }
    void send(const QString &text, bool press)
    {
        QMetaObject::invokeMethod(m_worker, "processKeyEvent", Qt::QueuedConnection, Q_ARG(QString, text),
                                  Q_ARG(bool, press));
    }
    // Waits until everything queued so far has been handled.
    void sync() { QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection); }
    HotkeyWorker *worker() const { return m_worker; }

private:
    QThread m_thread;
    HotkeyWorker *m_worker = nullptr;
};

} // namespace

class tst_HotkeyWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pressAndReleaseCarryTheHeldFlags();
    void sharedModifierIsReleasedByTheLastHolder();
    void secondPressAndIdleReleaseAreIgnored();
    void longPressRepeatsOrdinaryKeysOnly();
    void modifiersOnlyAreNotRepeated();
    void releaseWithAnotherTextLetsGoOfThePressedKeys();
    void forcedReleaseLetsGo();
    void mediaKeyOnPressOnly();
    void singleClick_data();
    void singleClick();
    void mediaKeyNames();

private:
    std::shared_ptr<RecordingInputBackend> m_backend;
};

void tst_HotkeyWorker::initTestCase()
{
    m_backend = std::make_shared<RecordingInputBackend>();
    InputSimulator::setBackend(m_backend);
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(false));
}

void tst_HotkeyWorker::init()
{
    QThreadPool::globalInstance()->waitForDone(5000);
    m_backend->takeEvents();
}

void tst_HotkeyWorker::pressAndReleaseCarryTheHeldFlags()
{
    WorkerThread thread;
    thread.send("⌘ ⇧ A", true);
    thread.send("⌘ ⇧ A", false);
    thread.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 55 down 0x100108", "key 56 down 0x12010a", "key 0 down 0x12010a",
                                                   "key 0 up 0x12010a", "key 55 up 0x20102", "key 56 up 0x100"}));
    QCOMPARE(HotkeyWorker::getCurrentModifierFlags(), quint64(0x100));
}

void tst_HotkeyWorker::sharedModifierIsReleasedByTheLastHolder()
{
    WorkerThread first, second;
    first.send("⇧ A", true);
    first.sync();
    second.send("⇧ B", true);
    second.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 56 down 0x20102", "key 0 down 0x20102", "key 11 down 0x20102"}));

    first.send("⇧ A", false);
    first.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 0 up 0x20102"}));
    second.send("⇧ B", false);
    second.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 11 up 0x20102", "key 56 up 0x100"}));
}

void tst_HotkeyWorker::secondPressAndIdleReleaseAreIgnored()
{
    WorkerThread thread;
    thread.send("C", false);
    thread.send("C", true);
    thread.send("C", true);
    thread.send("C", false);
    thread.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 8 down 0x100", "key 8 up 0x100"}));
}

void tst_HotkeyWorker::longPressRepeatsOrdinaryKeysOnly()
{
    WorkerThread thread;
    thread.send("⌃ D", true);
    QStringList events;
    // The press, then repeats of D alone with the held Control's flags and no key-up between.
    QTRY_VERIFY_WITH_TIMEOUT((events += m_backend->takeEvents()).size() >= 4, 10000);
    thread.send("⌃ D", false);
    thread.sync();
    events += m_backend->takeEvents();
    QCOMPARE(events.mid(0, 2), QStringList({"key 59 down 0x40101", "key 2 down 0x40101"}));
    QCOMPARE(events.mid(events.size() - 2), QStringList({"key 2 up 0x40101", "key 59 up 0x100"}));
    const QStringList repeats = events.mid(2, events.size() - 4);
    QVERIFY(repeats.size() >= 2);
    QCOMPARE(repeats, QStringList(repeats.size(), "key 2 down 0x40101"));
}

void tst_HotkeyWorker::modifiersOnlyAreNotRepeated()
{
    WorkerThread thread;
    thread.send("⌘ ⌥", true);
    thread.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 55 down 0x100108", "key 58 down 0x180128"}));
    // Well past the long-press threshold.
    QTest::qWait(900);
    thread.sync();
    QVERIFY(m_backend->takeEvents().isEmpty());
    thread.send("⌘ ⌥", false);
    thread.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 55 up 0x80120", "key 58 up 0x100"}));
}

void tst_HotkeyWorker::releaseWithAnotherTextLetsGoOfThePressedKeys()
{
    // The action's hotkey was edited while its key was held.
    WorkerThread thread;
    thread.send("⇧ E", true);
    thread.send("F", false);
    thread.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 56 down 0x20102", "key 14 down 0x20102", "key 14 up 0x20102",
                                                   "key 56 up 0x100"}));
    // The next press takes the new text.
    thread.send("F", true);
    thread.send("F", false);
    thread.sync();
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 3 down 0x100", "key 3 up 0x100"}));

    // Also when the new text is a media key.
    thread.send("F", true);
    thread.send("Volumn_Up", false);
    thread.sync();
    QThreadPool::globalInstance()->waitForDone(5000);
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 3 down 0x100", "key 3 up 0x100"}));
}

void tst_HotkeyWorker::forcedReleaseLetsGo()
{
    WorkerThread thread;
    thread.send("⌥ G", true);
    thread.sync();
    m_backend->takeEvents();
    QMetaObject::invokeMethod(thread.worker(), "forceRelease", Qt::BlockingQueuedConnection);
    QCOMPARE(m_backend->takeEvents(), QStringList({"key 5 up 0x80120", "key 58 up 0x100"}));
    QVERIFY(!thread.worker()->isPressed());
}

void tst_HotkeyWorker::mediaKeyOnPressOnly()
{
    WorkerThread thread;
    thread.send("play_pause", true);
    thread.send("play_pause", false);
    thread.sync();
    QThreadPool::globalInstance()->waitForDone(5000);
    // Any letter case reaches the media-key route; the bridge itself knows only exact names.
    QVERIFY(m_backend->takeEvents().isEmpty());
    thread.send("Play_Pause", true);
    thread.send("Play_Pause", false);
    thread.sync();
    QThreadPool::globalInstance()->waitForDone(5000);
    QCOMPARE(m_backend->takeEvents(), QStringList({"media 3 down", "media 3 up"}));
    QVERIFY(!thread.worker()->isPressed());
}

void tst_HotkeyWorker::singleClick_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("modifiers carry their flags on the way up as well")
        << "⌘ ⇧ A"
        << QStringList{"key 55 down 0x100000", "key 56 down 0x120000", "key 0 down 0x120000",
                       "key 55 up 0x100000",   "key 56 up 0x120000",   "key 0 up 0x120000"};
    QTest::newRow("right-hand modifiers add no flag")
        << "R-⌘ A" << QStringList{"key 54 down 0x0", "key 0 down 0x0", "key 54 up 0x0", "key 0 up 0x0"};
    QTest::newRow("no keys") << "nothing known" << QStringList{};
    QTest::newRow("mouse button")
        << "Left Mouse Button" << QStringList{"button 0 down at 320,240", "button 0 up at 320,240"};
}

void tst_HotkeyWorker::singleClick()
{
    QFETCH(QString, hotkey);
    QFETCH(QStringList, events);
    ActionManager::triggerHotkey(hotkey);
    QStringList seen;
    if (events.isEmpty()) {
        QTest::qWait(300);
    } else {
        // Keys down, 50 ms, keys up; then the worker and its thread delete themselves.
        QTRY_VERIFY_WITH_TIMEOUT((seen += m_backend->takeEvents()).size() >= events.size(), 10000);
    }
    seen += m_backend->takeEvents();
    QCOMPARE(seen, events);
}

void tst_HotkeyWorker::mediaKeyNames()
{
    QVERIFY(MediaKeysBridge::sendMediaKey("Stop"));
    QVERIFY(MediaKeysBridge::sendMediaKey("Play_Pause"));
    QVERIFY(MediaKeysBridge::sendMediaKey("Volumn_Up"));
    QVERIFY(MediaKeysBridge::sendMediaKey("rewind"));
    QVERIFY(!MediaKeysBridge::sendMediaKey("play_pause"));
    QCOMPARE(m_backend->takeEvents(), QStringList({"media 3 down", "media 3 up", "media 3 down", "media 3 up",
                                                   "media 0 down", "media 0 up", "media 7 down", "media 7 up"}));
}

QTEST_MAIN(tst_HotkeyWorker)
#include "tst_hotkeyworker.moc"
