// The firmware-update gate: object and token holds, announced only when the state changes.
#include "otaactivitygate.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

// Each test builds its own gate and attaches the spy before the first hold, so the recorded list
// holds every change that gate announces. The process-wide instance stays out of it, and no hold
// can leak from one test into the next.
class tst_OtaActivityGate : public QObject
{
    Q_OBJECT

private slots:
    void objectHoldsCountOnce();
    void tokensAreNumberedAndReleasedByNumber();
    void objectAndTokenTogether_data();
    void objectAndTokenTogether();
    void holderDestroyedOnAnotherThread();
};

namespace {
// Reads the first argument of each recorded signal in order. Comparing the whole list checks the
// number of announcements as well as their values: a repeated "true" would give {true, true,
// false} and fail.
QList<bool> states(const QSignalSpy &spy)
{
    QList<bool> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.first().toBool());
    return out;
}
}  // namespace

void tst_OtaActivityGate::objectHoldsCountOnce()
{
    OtaActivityGate gate;
    QSignalSpy spy(&gate, &OtaActivityGate::activeChanged);
    QVERIFY(!gate.isActive());
    gate.refresh();
    gate.acquire(nullptr);
    QCOMPARE(spy.size(), 0);
    auto *dialog = new QObject;
    gate.acquire(dialog);
    gate.acquire(dialog);
    QVERIFY(gate.isActive());
    gate.refresh();
    // The object was acquired twice and is never released by hand; its destruction alone must end
    // the hold, which shows that the second acquire added nothing.
    delete dialog;
    QVERIFY(!gate.isActive());
    QCOMPARE(states(spy), QList<bool>({true, false}));
}

void tst_OtaActivityGate::tokensAreNumberedAndReleasedByNumber()
{
    OtaActivityGate gate;
    QSignalSpy spy(&gate, &OtaActivityGate::activeChanged);
    QCOMPARE(gate.acquire(), 1);
    QCOMPARE(gate.acquire(), 2);
    // 7 was never handed out, so it must be ignored; releasing 1 then leaves token 2 holding the
    // gate.
    gate.release(7);
    gate.release(1);
    QCOMPARE(states(spy), QList<bool>({true}));
    // Releasing 1 a second time must not use up the hold of token 2, which a plain counter would
    // do.
    gate.release(1);
    gate.release(2);
    QCOMPARE(states(spy), QList<bool>({true, false}));
    // Numbers are not reused.
    QCOMPARE(gate.acquire(), 3);
}

void tst_OtaActivityGate::objectAndTokenTogether_data()
{
    QTest::addColumn<bool>("objectFirst");
    QTest::newRow("object released first") << true;
    QTest::newRow("token released first") << false;
}

void tst_OtaActivityGate::objectAndTokenTogether()
{
    QFETCH(bool, objectFirst);
    OtaActivityGate gate;
    QSignalSpy spy(&gate, &OtaActivityGate::activeChanged);
    auto *toast = new QObject;
    gate.acquire(toast);
    const int token = gate.acquire();
    // Whichever hold goes first, the other one keeps the gate active and nothing is announced in
    // between.
    if (objectFirst)
        delete toast;
    else
        gate.release(token);
    QVERIFY(gate.isActive());
    QCOMPARE(states(spy), QList<bool>({true}));
    if (objectFirst)
        gate.release(token);
    else
        delete toast;
    QVERIFY(!gate.isActive());
    QCOMPARE(states(spy), QList<bool>({true, false}));
}

void tst_OtaActivityGate::holderDestroyedOnAnotherThread()
{
    OtaActivityGate gate;
    QSignalSpy spy(&gate, &OtaActivityGate::activeChanged);
    QThread worker;
    auto *holder = new QObject;
    holder->moveToThread(&worker);
    gate.acquire(holder);
    // With the holder as context, the lambda runs in the worker, where the holder lives, so the
    // deletion happens away from the gate's thread.
    QObject::connect(&worker, &QThread::started, holder, [holder] { delete holder; });
    worker.start();
    // The wait keeps processing this thread's events, so a notice queued from the worker can
    // arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!gate.isActive(), 10000);
    worker.quit();
    // A QThread must not be destroyed while it still runs, so the worker has to end before the
    // function returns.
    QVERIFY(worker.wait(10000));
    QCOMPARE(states(spy), QList<bool>({true, false}));
}

QTEST_GUILESS_MAIN(tst_OtaActivityGate)
#include "tst_otaactivitygate.moc"
