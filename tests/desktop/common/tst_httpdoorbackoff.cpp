#include <httpdoor/writebackoff.h>

#include <QTest>

// The write back-off's rule, turn by turn on its own clock.
class tst_HttpDoorBackoff : public QObject
{
    Q_OBJECT
private slots:
    void aSocketWritingNothingIsHeldAWhile_data();
    void aSocketWritingNothingIsHeldAWhile();
};

void tst_HttpDoorBackoff::aSocketWritingNothingIsHeldAWhile_data()
{
    // Steps a millisecond apart from 0: 'i' a turn that wrote nothing, 'w' one that wrote, 'r' the
    // peer sent or curl asked anew, 'z' a look for holds whose time has come, made wakeAfterMs past
    // the steps' last.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<qint64>("wakeAfterMs");
    QTest::addColumn<bool>("held");

    QTest::newRow("turns that wrote") << "www" << qint64(0) << false;
    QTest::newRow("a turn without a byte") << "wi" << qint64(0) << true;
    QTest::newRow("the peer's news ends a hold") << "wir" << qint64(0) << false;
    QTest::newRow("held short of its time") << "iz" << qint64(WriteBackoff::kHoldMs - 2) << true;
    QTest::newRow("woken at its time") << "iz" << qint64(WriteBackoff::kHoldMs - 1) << false;
    QTest::newRow("woken, held again") << "izi" << qint64(WriteBackoff::kHoldMs) << true;
}

void tst_HttpDoorBackoff::aSocketWritingNothingIsHeldAWhile()
{
    QFETCH(QString, steps);
    QFETCH(qint64, wakeAfterMs);
    QFETCH(bool, held);
    WriteBackoff backoff;
    qint64 now = 0;
    for (const QChar step : std::as_const(steps)) {
        if (step == u'i' || step == u'w')
            backoff.noteTurn(step == u'w', now);
        else if (step == u'r')
            backoff.reset();
        else if (step == u'z')
            backoff.wake(now + wakeAfterMs);
        ++now;
    }
    QCOMPARE(backoff.held(), held);
}

QTEST_GUILESS_MAIN(tst_HttpDoorBackoff)
#include "tst_httpdoorbackoff.moc"
