#include "ScreenMonitor.h"

#include <QSignalSpy>
#include <QThread>
#include <QTest>

namespace {
struct SourceLog
{
    int screenInstalls = 0;
    int screenRemovals = 0;
    int powerRegistrations = 0;
    int powerRemovals = 0;
    QList<quintptr> acknowledged;
    bool powerAvailable = true;
};

class FakeSource : public ScreenEventSource
{
public:
    explicit FakeSource(SourceLog *log) : m_log(log) {}
    bool installScreenObservers(TaveloScreenMonitor *) override { return ++m_log->screenInstalls; }
    void removeScreenObservers() override { ++m_log->screenRemovals; }
    bool registerForSystemPower(TaveloScreenMonitor *) override
    {
        ++m_log->powerRegistrations;
        return m_log->powerAvailable;
    }
    void unregisterForSystemPower() override { ++m_log->powerRemovals; }
    void allowPowerChange(quintptr argument) override { m_log->acknowledged.append(argument); }

private:
    SourceLog *m_log;
};
} // namespace

// Stands in for the main window, which declares the same two signals.
class DeckWindow : public QObject
{
    Q_OBJECT
signals:
    void screenLocked(int reason);
    void screenUnlocked(int reason);
};

class tst_ScreenMonitor : public QObject
{
    Q_OBJECT

private slots:
    void eventsReachTheWindow();
    void sleepIsAcknowledgedEvenWhenNotReported();
    void nothingAfterCleanup();
    void startTwiceRegistersOnce();
    void failedPowerRegistrationKeepsScreenEvents();
    void processWideMonitorWithoutLoginManager();
};

void tst_ScreenMonitor::eventsReachTheWindow()
{
    SourceLog log;
    TaveloScreenMonitor monitor(std::make_unique<FakeSource>(&log));
    DeckWindow window;
    QSignalSpy locked(&window, &DeckWindow::screenLocked);
    QSignalSpy unlocked(&window, &DeckWindow::screenUnlocked);
    monitor.startMonitoringWithDeck(&window);

    monitor.screenDidLock();
    monitor.screenDidUnlock();
    monitor.handlePowerMessage(TaveloScreenMonitor::kMessageSystemWillSleep, 77);
    monitor.handlePowerMessage(TaveloScreenMonitor::kMessageSystemHasPoweredOn, 0);
    monitor.handlePowerMessage(0xE0000270, 5); // other power messages are not ours

    QCOMPARE(locked.size(), 2);
    QCOMPARE(locked.at(0).at(0).toInt(), 4);
    QCOMPARE(locked.at(1).at(0).toInt(), 1);
    QCOMPARE(unlocked.size(), 2);
    QCOMPARE(unlocked.at(0).at(0).toInt(), 8);
    QCOMPARE(unlocked.at(1).at(0).toInt(), 2);
    QCOMPARE(log.acknowledged, QList<quintptr>{77});
}

void tst_ScreenMonitor::sleepIsAcknowledgedEvenWhenNotReported()
{
    SourceLog log;
    TaveloScreenMonitor monitor(std::make_unique<FakeSource>(&log));
    auto *window = new DeckWindow;
    monitor.startMonitoringWithDeck(window);
    QSignalSpy locked(&monitor, &TaveloScreenMonitor::screenLocked);
    delete window; // the window is gone: nothing to report to
    monitor.handlePowerMessage(TaveloScreenMonitor::kMessageSystemWillSleep, 9);
    QCOMPARE(locked.size(), 0);
    QCOMPARE(log.acknowledged, QList<quintptr>{9});
}

void tst_ScreenMonitor::nothingAfterCleanup()
{
    SourceLog log;
    TaveloScreenMonitor monitor(std::make_unique<FakeSource>(&log));
    DeckWindow window;
    monitor.startMonitoringWithDeck(&window);
    QSignalSpy locked(&window, &DeckWindow::screenLocked);
    QSignalSpy ownLocked(&monitor, &TaveloScreenMonitor::screenLocked);
    monitor.cleanupObservers();

    monitor.screenDidLock();
    monitor.handlePowerMessage(TaveloScreenMonitor::kMessageSystemWillSleep, 3);
    QCOMPARE(locked.size(), 0);
    QCOMPARE(ownLocked.size(), 0);
    QCOMPARE(log.screenRemovals, 1);
    QCOMPARE(log.powerRemovals, 1);
    QVERIFY(log.acknowledged.isEmpty());
    QVERIFY(!monitor.isMonitoring());

    // Started again, everything is registered again.
    monitor.startMonitoringWithDeck(&window);
    monitor.screenDidLock();
    QCOMPARE(locked.size(), 1);
    QCOMPARE(log.screenInstalls, 2);
}

void tst_ScreenMonitor::startTwiceRegistersOnce()
{
    SourceLog log;
    TaveloScreenMonitor monitor(std::make_unique<FakeSource>(&log));
    DeckWindow first, second;
    QSignalSpy firstLocked(&first, &DeckWindow::screenLocked);
    QSignalSpy secondLocked(&second, &DeckWindow::screenLocked);
    monitor.startMonitoringWithDeck(&first);
    monitor.startMonitoringWithDeck(&second);
    monitor.startMonitoringWithDeck(&second);
    QCOMPARE(log.screenInstalls, 1);
    QCOMPARE(log.powerRegistrations, 1);
    monitor.screenDidLock();
    QCOMPARE(firstLocked.size(), 0);
    QCOMPARE(secondLocked.size(), 1);
}

void tst_ScreenMonitor::failedPowerRegistrationKeepsScreenEvents()
{
    SourceLog log;
    log.powerAvailable = false;
    TaveloScreenMonitor monitor(std::make_unique<FakeSource>(&log));
    DeckWindow window;
    QSignalSpy locked(&window, &DeckWindow::screenLocked);
    QTest::ignoreMessage(QtWarningMsg, "Failed to register for system power notifications.");
    monitor.startMonitoringWithDeck(&window);
    QCOMPARE(log.powerRemovals, 1); // the partial registration is undone
    monitor.screenDidLock();
    monitor.handlePowerMessage(TaveloScreenMonitor::kMessageSystemWillSleep, 1);
    QCOMPARE(locked.size(), 2);
    QVERIFY(log.acknowledged.isEmpty());
}

void tst_ScreenMonitor::processWideMonitorWithoutLoginManager()
{
    // No session manager in the test environment: the monitor still starts and delivers.
    DeckWindow window;
    QSignalSpy unlocked(&window, &DeckWindow::screenUnlocked);
    QThread *caller = QThread::create([&window]() { startMonitoring(&window); });
    caller->start();
    QTRY_VERIFY(caller->isFinished());
    delete caller;
    QVERIFY(screenMonitor());
    QCOMPARE(screenMonitor()->thread(), QThread::currentThread());
    screenMonitor()->screenDidUnlock();
    QCOMPARE(unlocked.size(), 1);
    cleanupObservers();
    QVERIFY(!screenMonitor());
    cleanupObservers();
}

QTEST_MAIN(tst_ScreenMonitor)
#include "tst_screenmonitor.moc"
