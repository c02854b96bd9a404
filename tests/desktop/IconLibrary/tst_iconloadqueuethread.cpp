/*
 * Checks the order, pacing and shutdown of the icon queue. One test fills the queue before
 * starting its thread and records each load_image emission as it happens. The other stops a worker
 * that has nothing to do, then deletes one that is still running.
 */
#include <iconloadqueuethread.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>

class tst_IconLoadQueueThread : public QObject
{
    Q_OBJECT

private slots:
    void tasksLeaveInOrderPaced();
    void stopEndsTheWaitAndDropsTasks();
};

void tst_IconLoadQueueThread::tasksLeaveInOrderPaced()
{
    IconLoadQueueThread queue;
    // Recorded on the worker thread itself, where the pacing happens.
    QMutex mutex;
    QList<qint64> times;
    QStringList paths;
    QList<bool> labelAlive;
    QElapsedTimer clock;
    clock.start();
    // With this as context, an automatic connection would queue the lambda to the main thread and
    // time its event loop instead. Running in the worker is also why the lists need the mutex.
    connect(&queue, &IconLoadQueueThread::load_image, this, [&](QPointer<QLabel> label, const QString& path) {
        QMutexLocker locker(&mutex);
        times << clock.nsecsElapsed();
        paths << path;
        labelAlive << !label.isNull();
    }, Qt::DirectConnection);
    auto* gone = new QLabel;
    QLabel kept;
    queue.add_task(&kept, "a", {});
    queue.add_task(gone, "b", {});
    queue.add_task(&kept, "", {});
    queue.add_task(&kept, "c", {});
    // Gone before the worker starts: "b" must still come out, with a null label. The empty path
    // gives no signal, so four tasks make three.
    delete gone;
    queue.start();
    QTRY_VERIFY_WITH_TIMEOUT([&] { QMutexLocker locker(&mutex); return paths.size() == 3; }(), 10000);
    QMutexLocker locker(&mutex);
    QCOMPARE(paths, (QStringList{"a", "b", "c"}));
    QCOMPARE(labelAlive, (QList<bool>{true, false, true}));
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) - times.at(i - 1) >= 3000000, qPrintable(QString::number(times.at(i) - times.at(i - 1))));
}

void tst_IconLoadQueueThread::stopEndsTheWaitAndDropsTasks()
{
    auto* queue = new IconLoadQueueThread;
    QSignalSpy emitted(queue, &IconLoadQueueThread::load_image);
    queue->start();
    QTest::qWait(50);  // let the worker reach its wait on the empty queue
    QElapsedTimer clock;
    clock.start();
    queue->stop();
    QVERIFY(queue->wait(5000));
    // A worker that slept out its idle time would take at least about kIdleWakeMs, so stop() has
    // to wake it.
    QVERIFY(clock.elapsed() < IconLoadQueueThread::kIdleWakeMs);
    QLabel label;
    queue->add_task(&label, "late", {});
    QCoreApplication::processEvents();
    QCOMPARE(emitted.count(), 0);
    delete queue;

    // Deleting a running queue stops it and waits for its thread.
    auto* running = new IconLoadQueueThread;
    running->start();
    QTRY_VERIFY(running->isRunning());
    delete running;
}

QTEST_MAIN(tst_IconLoadQueueThread)
#include "tst_iconloadqueuethread.moc"
