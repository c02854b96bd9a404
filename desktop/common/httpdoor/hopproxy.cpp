#include "doorcounts.h"
#include "engine.h"
#include "hop.h"
#include "transfer.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QIODevice>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <mutex>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

// A reply's hop, on the reply's thread, and its transfer, on the engine's: the transfer's notes,
// and what it showed as it noted them, go to the hop's thread, merged while the hop has not
// looked; the hop's end, and the chunks of a body read from a device of its thread, go to the
// engine's. Nothing of a transfer is touched on a caller's thread. What is posted to the objects
// of a thread that ended never runs: a hop its thread leaves behind is ended as the thread ends,
// and one moved to a thread that had ended already (or to none) as soon as the move is done, as
// if it were deleted, so that its connection is let go.

namespace {

class ProxyHop;
struct Link;

void endLeftBehind(const QThread *ended);
void endStranded(const QList<std::weak_ptr<Link>> &moved);

// The hop's end on its thread: a child of the manager, it moves with the manager and its replies.
class Receiver : public QObject
{
public:
    Receiver(QObject *parent, ProxyHop *hop, std::shared_ptr<Link> link);
    ~Receiver() override;

    // On its thread, once the link has news.
    void arrived();
    bool event(QEvent *event) override;

    ProxyHop *const hop;

private:
    const std::shared_ptr<Link> m_link;
};

// The hops of one thread are told their news about a frame's time of it a turn of its loop: news
// of many hops that came together (many answers at once) never hold the loop for the sum of what
// their callers do with them; the rest is told in the turns after. A caller told may run a nested
// loop (a modal notice's exec()) and return only seconds later: the turns go on inside it, so the
// thread's other hops are told meanwhile. Made for a thread once a hop lives on it, it ends with
// the thread, and ends the hops the thread leaves behind.
class Deliveries : public QObject
{
public:
    static Deliveries &ofThisThread();
    void arrived(Receiver *receiver);
    // A receiver of this thread is being moved to another: once the move is done (as this
    // thread's loop turns next, or as it ends), a thread that had ended already lets its hop go.
    void moving(std::weak_ptr<Link> link);

private:
    Deliveries();
    void nextTurn();
    void endStrandedMoves() { endStranded(std::exchange(m_moving, {})); }

    // How long one turn tells the thread's hops their news before its loop turns.
    static constexpr qint64 kTellingPerTurnMs = 8;
    // Runs once the loop has turned, a nested one too: the turn's time starts again. Active while
    // a turn runs, it is due whenever a hop is told.
    QTimer *m_turnEnd;
    QElapsedTimer m_turn;
    QList<QPointer<Receiver>> m_backlog;
    QList<std::weak_ptr<Link>> m_moving;
};

// Between the two threads; its fields under the mutex, but transfer.
struct Link
{
    std::mutex mutex;
    Receiver *receiver = nullptr;  // null once the hop is gone
    // Its receiver's thread ended: nothing is posted to it any more.
    bool leftBehind = false;
    bool posted = false;
    Hop::Notes notes;
    bool hasShown = false;
    Hop::Shown shown;
    bool bodyWanted = false;
    // The engine's thread's own: null before the transfer starts, once the engine stopped, and
    // once it ended with its receiver's thread.
    Transfer *transfer = nullptr;

    // Any thread.
    void tell(Hop::Notes &&more, const Hop::Shown *nowShown)
    {
        std::lock_guard<std::mutex> lock(mutex);
        notes.join(std::move(more));
        if (nowShown) {
            shown = *nowShown;
            hasShown = true;
        }
        postLocked();
    }
    void wantBody()
    {
        std::lock_guard<std::mutex> lock(mutex);
        bodyWanted = true;
        postLocked();
    }
    // Under the mutex.
    void postLocked();
};

class ProxyHop : public Hop
{
public:
    ProxyHop(QNetworkAccessManager *network, const HopRequest &request);
    ~ProxyHop() override;

    // On the hop's thread, once the link has news.
    void take();

    void setListener(std::function<void()> listener) override { m_listener = std::move(listener); }
    Notes takeNotes() override { return std::exchange(m_notes, Notes()); }
    // As the transfer showed it with the notes taken last.
    Shown shown() const override { return m_shown; }

private:
    // The next chunk of a device's body, to the transfer.
    void feed();

    std::shared_ptr<Link> m_link;
    QPointer<Receiver> m_receiver;
    std::function<void()> m_listener;
    Notes m_notes;
    Shown m_shown;
    QIODevice *m_device = nullptr;
    qint64 m_deviceLeft = 0;
};

Receiver::Receiver(QObject *parent, ProxyHop *hop, std::shared_ptr<Link> link)
    : QObject(parent), hop(hop), m_link(std::move(link))
{
    std::lock_guard<std::mutex> lock(m_link->mutex);
    m_link->receiver = this;
}

Receiver::~Receiver()
{
    // Under the lock: no call is being queued to it as it goes; the ones queued go with it.
    std::lock_guard<std::mutex> lock(m_link->mutex);
    m_link->receiver = nullptr;
}

void Receiver::arrived()
{
    Deliveries::ofThisThread().arrived(this);
}

void Link::postLocked()
{
    if (posted || !receiver || leftBehind)
        return;
    posted = true;
    DoorCounts::add(DoorCounts::handOffs, 1);
    // To whichever thread the receiver lives on now.
    Receiver *to = receiver;
    QMetaObject::invokeMethod(to, [to] { to->arrived(); }, Qt::QueuedConnection);
}

// Goes with a receiver to the thread it moves to, and is deleted there: once that thread's loop
// turns, or, on a thread whose run() returns without ever running one, as the thread ends (an
// ending thread still deletes what was to be deleted later, right after it tells its end, though
// a call queued to it never runs). Deleted on a thread that runs, it has the thread watched for its
// end; on one that ends, it ends the hops the thread leaves behind. Deleted with its receiver, it
// does nothing.
class ThreadArrival : public QObject
{
public:
    explicit ThreadArrival(QObject *receiver) : QObject(receiver) { deleteLater(); }
    ~ThreadArrival() override
    {
        if (!m_arrived)
            return;
        QThread *thread = QThread::currentThread();
        if (thread->isFinished())
            endLeftBehind(thread);
        else
            Deliveries::ofThisThread();
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete)
            m_arrived = true;
        return QObject::event(event);
    }

private:
    bool m_arrived = false;
};

bool Receiver::event(QEvent *event)
{
    // Moved with its manager: the thread it goes to is watched for its end too, from its first
    // turn there (what is posted to it goes along), or its end is seen if it never turns.
    // A thread that had ended turns no loop and ends no more: that is seen from this thread,
    // once the move is done.
    if (event->type() == QEvent::ThreadChange) {
        QMetaObject::invokeMethod(this, [] { Deliveries::ofThisThread(); }, Qt::QueuedConnection);
        new ThreadArrival(this);
        Deliveries::ofThisThread().moving(m_link);
    }
    return QObject::event(event);
}

// The links of every hop alive, whatever thread its receiver lives on.
struct LiveLinks
{
    std::mutex mutex;
    QHash<const Link *, std::weak_ptr<Link>> links;
};

LiveLinks &liveLinks()
{
    // Never destroyed: a thread may end up to the process's end.
    static LiveLinks *live = new LiveLinks;
    return *live;
}

// A reply's end when the door let its request go without an answer.
Hop::Notes canceledNotes(const QString &why)
{
    Hop::Notes notes;
    notes.done = true;
    notes.error = QNetworkReply::OperationCanceledError;
    notes.errorText = why;
    return notes;
}

// The reply's end, should its thread ever run again (a finished QThread may be started anew).
Hop::Notes leftBehindNotes()
{
    return canceledNotes(QStringLiteral("the thread of its manager had ended"));
}

// Under the link's lock, its receiver there: no thread serves the hop any more. Its reply is told
// it ended, should its thread run again, and nothing more is posted to it.
void leaveBehindLocked(Link &link)
{
    link.notes.join(leftBehindNotes());
    link.postLocked();
    link.leftBehind = true;
}

// The transfers of hops left behind end, their connections let go.
void endTransfers(const QList<std::shared_ptr<Link>> &left)
{
    for (const std::shared_ptr<Link> &link : left) {
        Engine::post(
            [link](Engine *engine) {
                engine->end(link.get());
                link->transfer = nullptr;
            },
            Engine::OnlyIfRunning);
    }
}

// On a thread that ends, once its loop has: the transfers of the hops whose receivers it leaves
// behind end.
void endLeftBehind(const QThread *ended)
{
    QList<std::shared_ptr<Link>> left;
    {
        LiveLinks &live = liveLinks();
        std::lock_guard<std::mutex> lock(live.mutex);
        for (const std::weak_ptr<Link> &weak : std::as_const(live.links)) {
            const std::shared_ptr<Link> link = weak.lock();
            if (!link)
                continue;
            // Under the link's lock its receiver is not deleted meanwhile.
            std::lock_guard<std::mutex> linkLock(link->mutex);
            if (link->receiver && !link->leftBehind && link->receiver->thread() == ended) {
                leaveBehindLocked(*link);
                left.append(link);
            }
        }
    }
    if (left.isEmpty())
        return;
    qCInfo(lcHttpDoor).noquote() << QStringLiteral("A thread ended with %1 request(s) of the door under way; they "
                                                   "end with it")
                                        .arg(left.size());
    endTransfers(left);
}

// The hops among links whose receivers stand where stranded says no thread serves them any more:
// each is left behind, its reply told, should its thread run again, and its transfer ends.
template <typename Stranded>
int leaveStrandedBehind(const QList<std::weak_ptr<Link>> &links, Stranded stranded)
{
    QList<std::shared_ptr<Link>> left;
    for (const std::weak_ptr<Link> &weak : links) {
        const std::shared_ptr<Link> link = weak.lock();
        if (!link)
            continue;
        std::lock_guard<std::mutex> lock(link->mutex);
        if (!link->receiver || link->leftBehind || !stranded(link->receiver->thread()))
            continue;
        leaveBehindLocked(*link);
        left.append(link);
    }
    endTransfers(left);
    return int(left.size());
}

// On the thread that moved them, once the move is done: the hops whose receivers went to a thread
// that had ended already (or to no thread) end at once, as if that thread ended now. One moved to a
// thread that runs is served there, and let go if that thread ends. One moved to a thread that has
// yet to start is served once it starts; should that thread be destroyed without ever starting,
// its receivers are left with no thread, and the hop is let go as it goes.
void endStranded(const QList<std::weak_ptr<Link>> &moved)
{
    QHash<QThread *, QList<std::weak_ptr<Link>>> unstarted;
    for (const std::weak_ptr<Link> &weak : moved) {
        const std::shared_ptr<Link> link = weak.lock();
        if (!link)
            continue;
        std::lock_guard<std::mutex> lock(link->mutex);
        QThread *now = link->receiver && !link->leftBehind ? link->receiver->thread() : nullptr;
        if (now && !now->isRunning() && !now->isFinished())
            unstarted[now].append(weak);
    }
    for (auto it = unstarted.cbegin(); it != unstarted.cend(); ++it) {
        // Told as the thread's QObject part goes, once the thread has let its objects go, and run
        // at once on the thread that destroys it. A thread that starts and ends has let its hops
        // go by then.
        QObject::connect(
            it.key(), &QObject::destroyed,
            [links = it.value()] {
                const int left = leaveStrandedBehind(links, [](const QThread *now) { return !now; });
                if (left > 0)
                    qCWarning(lcHttpDoor).noquote()
                        << QStringLiteral("%1 request(s) of the door under way were moved with their manager to a "
                                          "thread destroyed without ever starting; they end with it")
                               .arg(left);
            });
    }
    const int left =
        leaveStrandedBehind(moved, [](const QThread *now) { return !now || now->isFinished(); });
    if (left > 0)
        qCWarning(lcHttpDoor).noquote()
            << QStringLiteral("%1 request(s) of the door under way moved with their manager to a thread that had "
                              "ended; they end at once")
                   .arg(left);
}

Deliveries &Deliveries::ofThisThread()
{
    thread_local Deliveries *deliveries = nullptr;
    if (!deliveries) {
        deliveries = new Deliveries;
        // Gone with a thread that ends, and the hops it leaves behind with it; the main thread's
        // lasts as long as the process.
        Deliveries **slot = &deliveries;
        QThread *thread = QThread::currentThread();
        QObject::connect(
            thread, &QThread::finished, deliveries,
            [slot, thread] {
                (*slot)->endStrandedMoves();
                endLeftBehind(thread);
                delete std::exchange(*slot, nullptr);
            },
            Qt::DirectConnection);
    }
    return *deliveries;
}

Deliveries::Deliveries() : m_turnEnd(new QTimer(this))
{
    m_turnEnd->setSingleShot(true);
    m_turnEnd->setInterval(0);
    QObject::connect(m_turnEnd, &QTimer::timeout, this, [this] { nextTurn(); });
}

void Deliveries::moving(std::weak_ptr<Link> link)
{
    if (m_moving.isEmpty())
        QMetaObject::invokeMethod(this, [this] { endStrandedMoves(); }, Qt::QueuedConnection);
    m_moving.append(std::move(link));
}

void Deliveries::arrived(Receiver *receiver)
{
    // The first news since the loop turned starts a turn.
    if (!m_turnEnd->isActive()) {
        m_turn.start();
        m_turnEnd->start();
    }
    if (!m_backlog.isEmpty() || m_turn.elapsed() >= kTellingPerTurnMs) {
        m_backlog.append(receiver);
        return;
    }
    receiver->hop->take();
}

void Deliveries::nextTurn()
{
    if (m_backlog.isEmpty())
        return;
    m_turn.start();
    // Due before any hop is told: a nested loop in what a caller does with its news ends this
    // turn and tells the rest, never waiting for the caller to return.
    m_turnEnd->start();
    while (!m_backlog.isEmpty()) {
        if (m_turn.elapsed() >= kTellingPerTurnMs)
            return;
        const QPointer<Receiver> receiver = m_backlog.takeFirst();
        if (!receiver)
            continue;
        if (receiver->thread() != thread()) {
            // Its manager moved to another thread meanwhile: told there.
            QMetaObject::invokeMethod(receiver.data(), [to = receiver.data()] { to->arrived(); }, Qt::QueuedConnection);
            continue;
        }
        receiver->hop->take();
    }
}

Hop::Notes stoppedNotes()
{
    return canceledNotes(QStringLiteral("the application's network engine has stopped"));
}

ProxyHop::ProxyHop(QNetworkAccessManager *network, const HopRequest &request)
    : m_link(std::make_shared<Link>())
{
    m_receiver = new Receiver(network, this, m_link);
    // Its thread is watched for its end from now on.
    Deliveries::ofThisThread();
    {
        LiveLinks &live = liveLinks();
        std::lock_guard<std::mutex> lock(live.mutex);
        live.links.insert(m_link.get(), m_link);
    }
    m_shown.uploadTotal = request.bodySize;
    HopRequest carried = request;
    carried.bodyDevice = nullptr;
    carried.bodyComesInChunks = request.bodyDevice != nullptr;
    if (request.bodyDevice) {
        carried.body.clear();
        m_device = request.bodyDevice;
        m_deviceLeft = request.bodySize;
    }
    const std::shared_ptr<Link> link = m_link;
    const bool started = Engine::post([link, carried](Engine *engine) {
        Transfer *transfer = startTransfer(engine, carried);
        link->transfer = transfer;
        // Told by the engine once curl has returned.
        transfer->setListener([link, transfer] {
            const Hop::Shown shown = transfer->shown();
            link->tell(transfer->takeNotes(), &shown);
        });
        if (carried.bodyComesInChunks)
            transfer->setBodyWanted([link] { link->wantBody(); });
        engine->own(link.get(), transfer, [link] {
            link->transfer = nullptr;
            link->tell(stoppedNotes(), nullptr);
        });
    });
    if (!started) {
        m_link->tell(stoppedNotes(), nullptr);
        return;
    }
    // The first chunk follows the start: the upload need not wait for the transfer to ask.
    feed();
}

ProxyHop::~ProxyHop()
{
    delete m_receiver.data();
    {
        LiveLinks &live = liveLinks();
        std::lock_guard<std::mutex> lock(live.mutex);
        live.links.remove(m_link.get());
    }
    // An engine stopped since has ended the transfer already; a new one never had it.
    const std::shared_ptr<Link> link = m_link;
    Engine::post([link](Engine *engine) { engine->end(link.get()); }, Engine::OnlyIfRunning);
}

void ProxyHop::take()
{
    bool bodyWanted = false;
    qint64 taken = 0;
    {
        std::lock_guard<std::mutex> lock(m_link->mutex);
        m_link->posted = false;
        taken = m_link->notes.body.size();
        m_notes.join(std::move(m_link->notes));
        m_link->notes = Notes();
        if (m_link->hasShown)
            m_shown = m_link->shown;
        bodyWanted = std::exchange(m_link->bodyWanted, false);
    }
    if (bodyWanted)
        feed();
    // The transfer hands on no more than a bound ahead of what the hop has taken.
    if (taken > 0) {
        DoorCounts::add(DoorCounts::handOffs, 1);
        const std::shared_ptr<Link> link = m_link;
        Engine::post(
            [link, taken](Engine *) {
                if (link->transfer)
                    link->transfer->taken(taken);
            },
            Engine::OnlyIfRunning);
    }
    if (!m_notes.hasNews())
        return;
    // The listener may delete this hop: it runs from a copy.
    const std::function<void()> listener = m_listener;
    if (listener)
        listener();
}

void ProxyHop::feed()
{
    if (!m_device)
        return;
    QByteArray chunk(qMin(Transfer::kBodyChunkBytes, m_deviceLeft), Qt::Uninitialized);
    const qint64 n = chunk.isEmpty() ? 0 : m_device->read(chunk.data(), chunk.size());
    const bool failed = n < 0;
    chunk.resize(qMax<qint64>(n, 0));
    m_deviceLeft -= qMax<qint64>(n, 0);
    // A device that ends before its size ends the body there, as curl then tells.
    const bool last = failed || n == 0 || m_deviceLeft <= 0;
    if (last)
        m_device = nullptr;
    const std::shared_ptr<Link> link = m_link;
    Engine::post(
        [link, chunk, last, failed](Engine *) {
            if (link->transfer)
                link->transfer->feed(chunk, last, failed);
        },
        Engine::OnlyIfRunning);
}

} // namespace

std::unique_ptr<Hop> startHop(QNetworkAccessManager *network, const HopRequest &request)
{
    return std::make_unique<ProxyHop>(network, request);
}
