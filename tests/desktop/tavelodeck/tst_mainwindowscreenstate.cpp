/*
 * Drives a TaveloDeck window through lock, sleep, wake and unlock by emitting the monitor's
 * signals directly, so no real screen event is needed. Each notice adds its code to the bits, and
 * they fall to zero once the window is neither locked nor asleep.
 */
#include "ScreenMonitor.h"
#include "tavelodeck.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The screen monitor's lock and wake notices reach the main window, which keeps the lock,
// the sleeping mark and the reason bits until the screen is back.
class tst_MainWindowScreenState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }

    void lockSleepWakeUnlock()
    {
        TaveloDeck window;
        TaveloScreenMonitor *monitor = screenMonitor();
        QVERIFY(monitor);

        emit monitor->screenLocked(4);
        QVERIFY(window.isScreenLocked());
        emit monitor->screenLocked(1);
        QVERIFY(window.isSystemSleeping());
        QCOMPARE(window.screenStateBits(), 5);

        // 4 + 1 + 2 = 7: the wake ends the sleep, but the lock still holds, so the bits stay until
        // code 8 ends it too.
        emit monitor->screenUnlocked(2);
        QVERIFY(!window.isSystemSleeping());
        QCOMPARE(window.screenStateBits(), 7);
        emit monitor->screenUnlocked(8);
        QVERIFY(!window.isScreenLocked());
        QCOMPARE(window.screenStateBits(), 0);
    }

    void sleepAndWakeAloneClearTheBits()
    {
        TaveloDeck window;
        emit screenMonitor()->screenLocked(1);
        emit screenMonitor()->screenUnlocked(2);
        QCOMPARE(window.screenStateBits(), 0);
        QVERIFY(!window.isSystemSleeping());
    }

    void closedWindowHearsNothing()
    {
        { TaveloDeck window; }
        // The inner block has destroyed the window, and screenMonitor() is null from then on.
        QVERIFY(!screenMonitor());
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(tst_MainWindowScreenState)
#include "tst_mainwindowscreenstate.moc"
