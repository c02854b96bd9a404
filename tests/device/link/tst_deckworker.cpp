#include "board.h"
#include "device_worker.h"
#include "protocol.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

// The worker's host state has one thread: changes asked for from other threads run in the
// worker's own, and reading the state never waits for the worker. No host link here: the deck
// runs on its own pages.
class tst_DeckWorker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stateChangesRunInTheWorkerThread();
    void hostStateAnswersDuringAnEvent();

private:
    struct Seen
    {
        int type;
        int state;
        QThread *thread;
    };
    bool seen(int type, int state);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DeviceWorker> m_worker;
    QMutex m_mutex;
    QList<Seen> m_events;
};

void tst_DeckWorker::initTestCase()
{
    qRegisterMetaType<HostEvent>("HostEvent");
}

void tst_DeckWorker::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Board::setRoot(m_dir->path());
    Board::setLinkPath(QString());
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("userdata"))));
    m_events.clear();
    m_worker = std::make_unique<DeviceWorker>();
}

void tst_DeckWorker::cleanup()
{
    m_worker.reset();
    m_dir.reset();
}

bool tst_DeckWorker::seen(int type, int state)
{
    QMutexLocker lock(&m_mutex);
    for (const Seen &event : qAsConst(m_events)) {
        if (event.type == type && event.state == state)
            return true;
    }
    return false;
}

void tst_DeckWorker::stateChangesRunInTheWorkerThread()
{
    connect(m_worker.get(), &DeviceWorker::hostEvent, this, [this](const HostEvent &event) {
        QMutexLocker lock(&m_mutex);
        const int *state = event.get<int>();
        m_events.append(Seen{int(event.type()), state ? *state : -1, QThread::currentThread()});
    }, Qt::DirectConnection);
    m_worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(seen(HostEvent::HostStateChange, Protocol::STANDALONE), 10000);

    m_worker->slotProcessDevice(Protocol::SECOND_HOST);
    QTRY_VERIFY_WITH_TIMEOUT(seen(HostEvent::HostStateChange, Protocol::SECOND_HOST), 10000);
    QCOMPARE(m_worker->hostState(), int(Protocol::SECOND_HOST));

    m_worker->slotProcessDevice(Protocol::STANDALONE);
    QTRY_COMPARE_WITH_TIMEOUT(m_worker->hostState(), int(Protocol::STANDALONE), 10000);
    {
        QMutexLocker lock(&m_mutex);
        m_events.clear();
    }
    // The page key of the own pages switches them: the event and the pages come from the worker.
    m_worker->slotSendCommandMessage(1, 2, Protocol::package(Protocol::DeckKey{1, 12, 1, 0}));
    QTRY_VERIFY_WITH_TIMEOUT(seen(HostEvent::HostStateChange, Protocol::STANDALONE), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(seen(HostEvent::ScreenOn, -1), 10000);

    QMutexLocker lock(&m_mutex);
    for (const Seen &event : qAsConst(m_events))
        QCOMPARE(event.thread, static_cast<QThread *>(m_worker.get()));
}

void tst_DeckWorker::hostStateAnswersDuringAnEvent()
{
    // The receiver of a state change holds the worker inside its emit.
    const auto inside = std::make_shared<QSemaphore>();
    const auto release = std::make_shared<QSemaphore>();
    connect(m_worker.get(), &DeviceWorker::hostEvent, this, [this, inside, release](const HostEvent &event) {
        const int *state = event.get<int>();
        {
            QMutexLocker lock(&m_mutex);
            m_events.append(Seen{int(event.type()), state ? *state : -1, QThread::currentThread()});
        }
        if (event.type() == HostEvent::HostStateChange && state && *state == Protocol::SECOND_HOST) {
            inside->release();
            release->tryAcquire(1, 20000);
        }
    }, Qt::DirectConnection);
    m_worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(seen(HostEvent::HostStateChange, Protocol::STANDALONE), 10000);
    m_worker->slotProcessDevice(Protocol::SECOND_HOST);
    const bool entered = inside->tryAcquire(1, 10000);
    QElapsedTimer timer;
    timer.start();
    const int state = m_worker->hostState();
    const qint64 elapsed = timer.elapsed();
    release->release();
    QVERIFY(entered);
    QCOMPARE(state, int(Protocol::SECOND_HOST));
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(tst_DeckWorker)
#include "tst_deckworker.moc"
