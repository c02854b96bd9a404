#include "activeapplicationmonitor.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_ActiveApplicationMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_front = QStringLiteral("/Applications/Editor.app"); }
    void startReportsFrontAfterReturning();
    void secondStartChangesNothing();
    void restartReportsTheSameApplicationAgain();
    void deliveriesQueuedBeforeStopAreDropped();
    void repeatsAndEmptyPathsAreIgnored();
    void destroyedWithQueuedDeliveries();
    void followsTheFrontApplication();

private:
    std::unique_ptr<ActiveApplicationMonitor> makeMonitor()
    {
        return std::make_unique<ActiveApplicationMonitor>([this]() { return m_front; });
    }
    QString m_front;
};

void tst_ActiveApplicationMonitor::startReportsFrontAfterReturning()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QCOMPARE(spy.size(), 0); // never from inside start
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), m_front);
}

void tst_ActiveApplicationMonitor::secondStartChangesNothing()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    const quint64 generation = monitor->generation();
    monitor->start();
    QCOMPARE(monitor->generation(), generation);
    QTest::qWait(50);
    QCOMPARE(spy.size(), 1);
}

void tst_ActiveApplicationMonitor::restartReportsTheSameApplicationAgain()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    monitor->stop();
    monitor->start();
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), m_front);
}

void tst_ActiveApplicationMonitor::deliveriesQueuedBeforeStopAreDropped()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start(); // queues the front application
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/Other.app",
                                                    monitor->generation());
    monitor->stop();
    QTest::qWait(50);
    QCOMPARE(spy.size(), 0);

    // A late delivery of the first period is not accepted in the next one either.
    const quint64 old = monitor->generation() - 1;
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/Late.app", old);
    QTest::qWait(50);
    QCOMPARE(spy.size(), 1);
}

void tst_ActiveApplicationMonitor::repeatsAndEmptyPathsAreIgnored()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    const quint64 generation = monitor->generation();
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), m_front, generation);
    QMetaObject::invokeMethod(monitor.get(), "deliverActiveApplication", Qt::QueuedConnection,
                              Q_ARG(QString, QString()), Q_ARG(quint64, generation));
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), m_front, generation);
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/B.app",
                                                    generation);
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/b.app",
                                                    generation);
    QTRY_COMPARE(spy.size(), 3);
    QCOMPARE(spy.at(1).at(0).toString(), QString("/Applications/B.app"));
    QCOMPARE(spy.at(2).at(0).toString(), QString("/Applications/b.app"));
}

void tst_ActiveApplicationMonitor::destroyedWithQueuedDeliveries()
{
    auto monitor = makeMonitor();
    int signals_ = 0;
    connect(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged, this,
            [&signals_]() { ++signals_; });
    monitor->start();
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/X.app",
                                                    monitor->generation());
    monitor.reset();
    QTest::qWait(50);
    QCOMPARE(signals_, 0);
}

void tst_ActiveApplicationMonitor::followsTheFrontApplication()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    m_front = QStringLiteral("/Applications/Browser.app");
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 3000);
    QCOMPARE(spy.at(1).at(0).toString(), m_front);
    m_front.clear(); // nothing in front: no report
    QTest::qWait(900);
    QCOMPARE(spy.size(), 2);
}

QTEST_MAIN(tst_ActiveApplicationMonitor)
#include "tst_activeapplicationmonitor.moc"
