#include "boundedwriter.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {
// A write that blocks until the test lets it through, as hid_write does while a deck takes
// no reports.
struct GatedWrite
{
    QSemaphore entered;
    QSemaphore gate;
    QMutex mutex;
    QList<QByteArray> written;
    std::atomic<bool> finished{false};

    BoundedWriter::WriteFunction function()
    {
        return [this](const uint8_t* data, size_t length) {
            entered.release();
            gate.acquire();
            QMutexLocker lock(&mutex);
            written << QByteArray(reinterpret_cast<const char*>(data), qsizetype(length));
            finished = true;
            return length == 3 ? -1 : int(length);
        };
    }
    QList<QByteArray> writes()
    {
        QMutexLocker lock(&mutex);
        return written;
    }
};

const uint8_t* bytes(const char* text)
{
    return reinterpret_cast<const uint8_t*>(text);
}
}

class tst_BoundedWriter : public QObject
{
    Q_OBJECT

private slots:
    void passesResultsThrough();
    void blockedWriteTimesOutAndKeepsOrder();
    void destructionWaitsForWriteInProgress();
};

void tst_BoundedWriter::passesResultsThrough()
{
    GatedWrite target;
    target.gate.release(2);
    BoundedWriter writer(target.function());
    QCOMPARE(writer.write(bytes("four"), 4, 30000).value_or(-99), 4);
    QCOMPARE(writer.write(bytes("bad"), 3, 30000).value_or(-99), -1);
    QCOMPARE(target.writes(), (QList<QByteArray>{"four", "bad"}));
}

void tst_BoundedWriter::blockedWriteTimesOutAndKeepsOrder()
{
    GatedWrite target;
    BoundedWriter writer(target.function());

    // The caller's buffer is gone once write() returns; the late write still sends its bytes.
    auto first = std::make_unique<QByteArray>("first");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!writer.write(bytes(first->constData()), 5, 200));
    QVERIFY2(clock.elapsed() < 200 + 3000, qPrintable(QString::number(clock.elapsed())));
    first.reset();
    QVERIFY(target.entered.tryAcquire(1, 30000));

    // While it blocks, the next write waits for it within its own bound and is not sent.
    QVERIFY(!writer.write(bytes("second"), 6, 100));

    target.gate.release(2);
    QCOMPARE(writer.write(bytes("third"), 5, 30000).value_or(-99), 5);
    QCOMPARE(target.writes(), (QList<QByteArray>{"first", "third"}));
}

void tst_BoundedWriter::destructionWaitsForWriteInProgress()
{
    GatedWrite target;
    std::thread releaser;
    {
        BoundedWriter writer(target.function());
        QVERIFY(!writer.write(bytes("late"), 4, 50));
        QVERIFY(target.entered.tryAcquire(1, 30000));
        releaser = std::thread([&] {
            QThread::msleep(100);
            target.gate.release();
        });
    }
    // The handle the write uses may be closed now: the write has returned.
    QVERIFY(target.finished);
    releaser.join();
    QCOMPARE(target.writes(), QList<QByteArray>{"late"});
}

QTEST_GUILESS_MAIN(tst_BoundedWriter)
#include "tst_boundedwriter.moc"
