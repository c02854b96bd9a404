#include "engine.h"

#include "doorcounts.h"
#include "httpdoor.h"
#include "joinedthread.h"
#include "transfer.h"
#include "trustedstore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QPointer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <future>
#include <memory>
#include <mutex>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

namespace {

const char kEngineName[] = "tavelo_httpdoor_engine";
// Far above what servers allow (100 to 256): a server's own bound governs its connections.
constexpr long kMostStreamsPerConnection = 1000;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// About a frame's time of curl's work before the loop turns; what is left waits for the next turn.
constexpr qint64 kHandingOnPerTurnMs = 8;

// How long an upload whose window is closed awaits its peer's window update awake, as curl's own
// client does, which turns its loop without sleeping while it has body to send. A peer on this
// host answers within tens of microseconds, sooner than a thread asleep wakes for it, and an
// upload into a tiny window waits once for each window: asleep it takes 1.1 to 1.5 times curl's
// time, awake about curl's. Only a window that let so little of the body go is awaited so: a larger
// one waits once for many bytes, and on a busy machine a wait awake takes from the peer the
// processor it needs to answer. A peer whose update misses the wait (one across a network, or a
// processor given to other work) has its connection's next windows awaited asleep: it costs the
// wait once in nine of its windows, not at each (awaited at each, an upload to a peer 250 µs away
// took 1.6 to 2.4 times the engine's CPU), and other connections go on awaiting theirs awake.
constexpr qint64 kMostAwaitNs = 100'000;
constexpr qint64 kMostAwaitedWindowBytes = 4096;
constexpr int kWindowsAsleepAfterAMiss = 8;

// How long the application's end waits for the engine's thread: its transfers end at once, and
// curl leaves a lookup to finish on its own thread.
constexpr int kStopWaitMs = 2000;

struct Running
{
    std::mutex mutex;
    Engine *engine = nullptr;
    // Joined at the application's end, so that no thread-local of the engine's (curl's,
    // OpenSSL's) is ended beside the exit handlers that free what they use.
    HttpDoor::JoinedThread thread;
    // The application ends: no engine starts again.
    bool ended = false;
    bool stopAtEnd = false;
};

Running &running()
{
    // Never destroyed: a caller's thread may ask for the engine up to the process's end.
    static Running *instance = new Running;
    return *instance;
}

void stopForGood()
{
    {
        std::lock_guard<std::mutex> lock(running().mutex);
        running().ended = true;
    }
    Engine::stop();
}

void retire(QSocketNotifier *&notifier)
{
    if (!notifier)
        return;
    // It may be the one whose activation is running now.
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

} // namespace

bool Engine::post(std::function<void(Engine *engine)> work, Starting starting)
{
    Running &r = running();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.engine) {
        if (starting == OnlyIfRunning || r.ended || QCoreApplication::closingDown())
            return false;
        auto made = std::make_shared<std::promise<Engine *>>();
        std::future<Engine *> engine = made->get_future();
        r.thread = HttpDoor::JoinedThread::start("door engine", [made] {
            // Made first: it gives this thread the dispatcher the engine's timers and notifiers
            // need.
            QEventLoop loop;
            made->set_value(new Engine);
            loop.exec();
        });
        r.engine = engine.get();
        if (!r.stopAtEnd) {
            r.stopAtEnd = true;
            qAddPostRoutine(stopForGood);
        }
    }
    // Under the lock: stop() cannot take the engine away between this look and the call being
    // queued, and a call queued before the engine's end runs before it.
    Engine *engine = r.engine;
    QMetaObject::invokeMethod(engine, [engine, work = std::move(work)] { work(engine); }, Qt::QueuedConnection);
    return true;
}

void Engine::stop()
{
    Running &r = running();
    Engine *engine = nullptr;
    HttpDoor::JoinedThread thread;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        engine = std::exchange(r.engine, nullptr);
        thread = std::move(r.thread);
    }
    if (!engine)
        return;
    QMetaObject::invokeMethod(
        engine,
        [engine] {
            engine->endOwned();
            delete engine;
            // Ends the loop this thread runs.
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (!thread.end(kStopWaitMs))
        qCWarning(lcHttpDoor) << "The door's engine did not end within" << kStopWaitMs
                              << "ms; the application goes on without waiting for it";
}

Engine::Engine()
    : m_timer(new QTimer(this)), m_drainer(new QTimer(this)), m_writeRetry(new QTimer(this))
{
    m_clock.start();
    m_writeRetry->setSingleShot(true);
    QObject::connect(m_writeRetry, &QTimer::timeout, this, [this] {
        DoorCounts::add(DoorCounts::engineWakes, 1);
        releaseWrites();
    });
    m_drainer->setSingleShot(true);
    m_drainer->setInterval(0);
    QObject::connect(m_drainer, &QTimer::timeout, this, [this] {
        // A turn of the loop of its own.
        DoorCounts::add(DoorCounts::engineWakes, 1);
        m_spentMs = 0;
        drain();
    });
    setObjectName(QLatin1String(kEngineName));
    initCurlOnce();
    // The authorities are read once per process, as the first https hop asks for them: a process
    // that asks plain http alone never reads them.
    m_multi = curl_multi_init();
    // A connection to a host asked before resumes its TLS session: no certificate to parse and
    // check again. One engine and one thread: the share needs no lock.
    m_share = curl_share_init();
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &Engine::onSocketWatch);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &Engine::onTimerWatch);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    // A host's connections are bounded, whichever manager asks, and requests past what they
    // carry wait in curl's queue for a stream or a connection to free, instead of each opening one
    // of its own. An HTTP/2 connection carries as many streams as its server allows: curl's own
    // bound is set far above a server's, so that the server's SETTINGS govern.
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, long(HttpDoor::kMostConnectionsPerHost));
    curl_multi_setopt(m_multi, CURLMOPT_MAX_CONCURRENT_STREAMS, kMostStreamsPerConnection);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] {
        DoorCounts::add(DoorCounts::engineWakes, 1);
        act(CURL_SOCKET_TIMEOUT, 0);
    });
}

Engine::~Engine()
{
    TrustedStore::forget(this);
    endOwned();
    // None is left: every transfer is owned from its start.
    const QList<Transfer *> transfers = m_transfers.values();
    for (Transfer *transfer : transfers) {
        if (!m_waiting.contains(transfer))
            curl_multi_remove_handle(m_multi, transfer->easy());
        curl_easy_setopt(transfer->easy(), CURLOPT_SHARE, nullptr);
        transfer->setHost(nullptr);
    }
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
    curl_share_cleanup(m_share);
}

void Engine::own(const void *key, Transfer *transfer, std::function<void()> stopped)
{
    m_owned.insert(key, Owned{transfer, std::move(stopped)});
}

void Engine::end(const void *key)
{
    const auto it = m_owned.find(key);
    if (it == m_owned.end())
        return;
    Transfer *transfer = it->transfer;
    m_owned.erase(it);
    delete transfer;
}

void Engine::endOwned()
{
    const QHash<const void *, Owned> owned = std::exchange(m_owned, {});
    for (const Owned &one : owned) {
        if (one.stopped)
            one.stopped();
        delete one.transfer;
    }
}

void Engine::add(Transfer *transfer)
{
    transfer->setHost(this);
    // A connection outlives the transfer that opened it: curl tells the engine when it closes.
    curl_easy_setopt(transfer->easy(), CURLOPT_CLOSESOCKETFUNCTION, &Connections::onSocketClosed);
    curl_easy_setopt(transfer->easy(), CURLOPT_CLOSESOCKETDATA, &m_connections);
    curl_easy_setopt(transfer->easy(), CURLOPT_SHARE, m_share);
    m_transfers.insert(transfer->easy(), transfer);
    m_connections.join(transfer);
    // An https hop waits, off curl, for the store of authorities it is to be checked against.
    if (transfer->isHttps() && !TrustedStore::whenReady(this, [this] { addWaiting(); })) {
        m_waiting.insert(transfer);
        return;
    }
    curl_multi_add_handle(m_multi, transfer->easy());
}

void Engine::addWaiting()
{
    if (m_waiting.isEmpty() || !TrustedStore::whenReady(this, [this] { addWaiting(); }))
        return;
    const QSet<Transfer *> waiting = std::exchange(m_waiting, {});
    for (Transfer *transfer : waiting)
        curl_multi_add_handle(m_multi, transfer->easy());
    // curl sets its timer for them: they start once the loop turns.
}

void Engine::remove(Transfer *transfer)
{
    // Removed in the middle of its transfer, a hop's HTTP/1.x connection is closed at once; an
    // HTTP/2 stream is reset and its connection kept for the others. A lookup still running is
    // left to finish on its own thread (the transfer set CURLOPT_QUICK_EXIT).
    const bool waiting = m_waiting.remove(transfer);
    if (m_transfers.remove(transfer->easy()) > 0) {
        if (!waiting)
            curl_multi_remove_handle(m_multi, transfer->easy());
        curl_easy_setopt(transfer->easy(), CURLOPT_SHARE, nullptr);
    }
    transfer->setHost(nullptr);
    m_connections.leave(transfer);
    m_readingOn.removeAll(transfer);
}

void Engine::act(curl_socket_t socket, int events)
{
    QPointer<Engine> self(this);
    int running = 0;
    // However long its peer keeps a connection readable, curl returns within the turn: the other
    // sockets, the work posted here and the stop go on.
    m_connections.startTurn();
    // An upload's fresh connection writes first (writesfirst.h).
    curl_multi_socket_action(m_multi, socket, m_connections.told(socket, events), &running);
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer *transfer = m_transfers.value(message->easy_handle);
        if (!transfer)
            continue;
        if (transfer->asksAgain() || transfer->asksAgainAfter(message->data.result)) {
            // Its request was never sent, or its body is sent again: asked again as it was, on a
            // fresh connection.
            curl_multi_remove_handle(m_multi, transfer->easy());
            transfer->prepareToAskAgain();
            curl_multi_add_handle(m_multi, transfer->easy());
            continue;
        }
        m_connections.answerEnded(transfer);
        transfer->finish(message->data.result);
    }
    // Told after curl has returned: a reply may now end, delete itself or start its next hop.
    const QList<CURL *> easies = m_transfers.keys();
    for (CURL *easy : easies) {
        if (!self)
            return;
        Transfer *transfer = m_transfers.value(easy);
        if (transfer && transfer->hasNews())
            transfer->tell();
    }
}

int Engine::onSocketWatch(CURL *easy, curl_socket_t socket, int what, void *engine, void *)
{
    static_cast<Engine *>(engine)->watch(easy, socket, what);
    return 0;
}

int Engine::onTimerWatch(CURLM *, long timeoutMs, void *engine)
{
    auto *self = static_cast<Engine *>(engine);
    // Never called back from here: curl is not re-entered from its own callback.
    if (timeoutMs < 0)
        self->m_timer->stop();
    else
        self->m_timer->start(int(qMin<long>(timeoutMs, 1 << 30)));
    return 0;
}

void Engine::watch(CURL *easy, curl_socket_t socket, int what)
{
    Watch &w = m_watches[socket];
    if (what == CURL_POLL_REMOVE) {
        retire(w.read);
        retire(w.write);
        m_watches.remove(socket);
        // What it was found ready for is not the next connection's that takes the descriptor.
        m_ready.removeIf([socket](const QPair<curl_socket_t, int> &entry) { return entry.first == socket; });
        return;
    }
    Q_UNUSED(easy);
    const bool wantsRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantsWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantsRead && !w.read) {
        w.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        QObject::connect(w.read, &QSocketNotifier::activated, this, [this, socket] { ready(socket, CURL_CSELECT_IN); });
    }
    if (wantsWrite && !w.write) {
        w.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        QObject::connect(w.write, &QSocketNotifier::activated, this,
                         [this, socket] { ready(socket, CURL_CSELECT_OUT); });
    }
    // curl asks anew: what it waits for may have changed.
    if (wantsRead != w.wantsRead || wantsWrite != w.wantsWrite)
        w.backoff.reset();
    w.wantsRead = wantsRead;
    w.wantsWrite = wantsWrite;
    rearm(socket);
}

void Engine::rearm(curl_socket_t socket)
{
    const auto it = m_watches.find(socket);
    if (it == m_watches.end())
        return;
    // A socket waiting for its turn stays watched: switching a notifier off and on costs the loop
    // more than a wake that finds it queued already.
    if (it->read)
        it->read->setEnabled(it->wantsRead);
    if (it->write)
        it->write->setEnabled(it->wantsWrite && !it->backoff.held());
}

bool Engine::noteWriteTurn(curl_socket_t socket, qint64 &written, bool toldWritable, bool timeLeft)
{
    const auto it = m_watches.find(socket);
    if (it == m_watches.end() || !it->wantsWrite)
        return false;
    const qint64 writtenBefore = std::exchange(written, m_connections.writtenTo(socket));
    // Where the system tells no count, every turn counts as one that wrote.
    const bool wrote = writtenBefore < 0 || written < 0 || written != writtenBefore;
    if (wrote) {
        it->backoff.noteTurn(true, m_clock.elapsed());
        if (!it->backoff.held())
            return false;
        // Held from writing, its notifier off, the socket writes on at once while curl writes and
        // the turn has time; past that its notifier is on again.
        if (timeLeft)
            return true;
        it->backoff.reset();
        rearm(socket);
        return false;
    }
    // Nothing went to a socket that could not take it: its notifier tells when it can.
    if (!toldWritable && !EngineSockets::writable(socket)) {
        if (it->backoff.held()) {
            it->backoff.reset();
            rearm(socket);
        }
        return false;
    }
    if (it->backoff.noteTurn(false, m_clock.elapsed())) {
        rearm(socket);
        if (!m_writeRetry->isActive())
            m_writeRetry->start(int(qMax<qint64>(it->backoff.wakeAtMs() - m_clock.elapsed(), 0)));
    }
    return false;
}

void Engine::releaseWrites()
{
    const qint64 now = m_clock.elapsed();
    qint64 next = -1;
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        if (it->backoff.wake(now))
            rearm(it.key());
        else if (it->backoff.held() && (next < 0 || it->backoff.wakeAtMs() < next))
            next = it->backoff.wakeAtMs();
    }
    if (next >= 0)
        m_writeRetry->start(int(qMax<qint64>(next - now, 0)));
}

bool Engine::awaitWindow(curl_socket_t socket, qint64 wrote)
{
    if (wrote <= 0 || wrote > kMostAwaitedWindowBytes)
        return false;
    const auto it = m_watches.find(socket);
    // Held from writing while it is read: curl has body to send, and the peer's window is closed.
    if (it == m_watches.end() || !it->backoff.held() || !it->wantsRead)
        return false;
    if (it->windowsAsleep > 0) {
        --it->windowsAsleep;
        return false;
    }
    DoorCounts::add(DoorCounts::awakeWaits, 1);
    if (EngineSockets::readableWithin(socket, kMostAwaitNs))
        return true;
    // The update did not come in time: the peer is far, or the processor is shared and the wait
    // gave it away to other work, which a thread asleep would have had back at its wake. The
    // connection's next windows are awaited asleep.
    it->windowsAsleep = kWindowsAsleepAfterAMiss;
    return false;
}

void Engine::ready(curl_socket_t socket, int events)
{
    DoorCounts::add(DoorCounts::engineWakes, 1);
    bool merged = false;
    for (auto &entry : m_ready) {
        if (entry.first == socket) {
            entry.second |= events;
            merged = true;
        }
    }
    if (!merged)
        m_ready.append({socket, events});
    // Handed to curl in the turn it was found ready in, as curl's own client does, unless the
    // sockets before it wait for a turn of their own or this turn's time is spent.
    if (m_draining || m_drainer->isActive())
        return;
    // Work that ended a while ago was in a turn of its own.
    if (m_clock.elapsed() - m_drainedAtMs > kHandingOnPerTurnMs)
        m_spentMs = 0;
    if (m_spentMs >= kHandingOnPerTurnMs) {
        m_drainer->start();
        return;
    }
    drain();
}

void Engine::readLater(Transfer *transfer)
{
    m_readingOn.append(transfer);
    if (!m_drainer->isActive())
        m_drainer->start();
}

void Engine::drain()
{
    QPointer<Engine> self(this);
    QElapsedTimer turn;
    turn.start();
    bool readOn = false;
    m_draining = true;
    // Counted as the time of the loop's turn it ran in, once it returns.
    const qint64 spentBefore = m_spentMs;
    const auto spent = qScopeGuard([&] {
        if (!self)
            return;
        m_draining = false;
        m_spentMs = spentBefore + turn.elapsed();
        m_drainedAtMs = m_clock.elapsed();
    });
    while (!m_ready.isEmpty() || !m_readingOn.isEmpty()) {
        if (m_readingOn.isEmpty() || (!m_ready.isEmpty() && !std::exchange(m_readingOnFirst, false))) {
            auto [socket, events] = m_ready.takeFirst();
            const auto watch = m_watches.constFind(socket);
            if (watch != m_watches.cend()) {
                // What the peer sent may have opened the window of the body curl is to write: it
                // writes in the same turn, as curl's own client lets it, and a socket held from
                // writing stays unwatched for it.
                bool toldWritable = events & CURL_CSELECT_OUT;
                if ((events & CURL_CSELECT_IN) && watch->wantsWrite)
                    events |= CURL_CSELECT_OUT;
                qint64 written = (events & CURL_CSELECT_OUT) ? m_connections.writtenTo(socket) : -1;
                const qint64 writtenBefore = written;
                for (bool again = true; again;) {
                    act(socket, events);
                    if (!self)
                        return;
                    again = (events & CURL_CSELECT_OUT)
                            && noteWriteTurn(socket, written, toldWritable,
                                             spentBefore + turn.elapsed() < kHandingOnPerTurnMs);
                    events = CURL_CSELECT_OUT;
                    toldWritable = false;
                }
                const qint64 wrote = writtenBefore >= 0 && written >= 0 ? written - writtenBefore : 0;
                if (m_ready.isEmpty() && m_readingOn.isEmpty() && awaitWindow(socket, wrote))
                    m_ready.append({socket, CURL_CSELECT_IN});
            }
        } else {
            readOn = true;
            // curl hands on what it held, and reads on in a turn of its own.
            m_readingOn.takeFirst()->readOn();
            act(CURL_SOCKET_TIMEOUT, 0);
        }
        if (!self)
            return;
        if (spentBefore + turn.elapsed() >= kHandingOnPerTurnMs && (!m_ready.isEmpty() || !m_readingOn.isEmpty())) {
            m_readingOnFirst = !readOn && !m_readingOn.isEmpty();
            m_drainer->start();
            return;
        }
    }
}
