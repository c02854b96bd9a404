#include "engine.h"
#include "hop.h"
#include "transfer.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <mutex>
#include <utility>

// A reply's hop, on the reply's thread, and its transfer, on the engine's: the transfer's notes,
// and what it showed as it noted them, go to the hop's thread, merged while the hop has not
// looked; the hop's end, and the chunks of a body read from a device of its thread, go to the
// engine's. Nothing of a transfer is touched on a caller's thread.

namespace {

// What a hop's interface shows, as its transfer showed it with its latest notes.
struct Shown
{
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool usedHttp2 = false;
    qint64 bodyBytes = 0;
    qint64 uploaded = 0;
    qint64 uploadTotal = 0;
    bool answeredBeforeUploadEnded = false;
    bool pastBodyBound = false;
    bool pastHeaderBound = false;
    bool pastHeaderLineBound = false;
    bool pastFramingBound = false;
    bool connectionShut = false;
    Hop::Excess excess;
};

// On the engine's thread.
Shown shownBy(const Transfer &transfer)
{
    Shown shown;
    shown.status = transfer.status();
    shown.reason = transfer.reason();
    shown.headers = transfer.headers();
    shown.usedHttp2 = transfer.usedHttp2();
    shown.bodyBytes = transfer.bodyBytes();
    shown.uploaded = transfer.uploaded();
    shown.uploadTotal = transfer.uploadTotal();
    shown.answeredBeforeUploadEnded = transfer.isAnsweredBeforeUploadEnded();
    shown.pastBodyBound = transfer.isPastBodyBound();
    shown.pastHeaderBound = transfer.isPastHeaderBound();
    shown.pastHeaderLineBound = transfer.isPastHeaderLineBound();
    shown.pastFramingBound = transfer.isPastFramingBound();
    shown.connectionShut = transfer.isConnectionShut();
    shown.excess = transfer.excess();
    return shown;
}

// Notes not looked at yet, and more: what happened stays, the body in its order, the first end.
void merge(Hop::Notes &into, Hop::Notes &&more)
{
    into.underway = into.underway || more.underway;
    into.requestSent = into.requestSent || more.requestSent;
    into.uploadMoved = into.uploadMoved || more.uploadMoved;
    into.activity = into.activity || more.activity;
    into.headersDone = into.headersDone || more.headersDone;
    into.body.append(std::move(more.body));
    if (more.done && !into.done) {
        into.done = true;
        into.error = more.error;
        into.errorText = std::move(more.errorText);
    }
}

bool hasNews(const Hop::Notes &notes)
{
    return notes.underway || notes.requestSent || notes.uploadMoved || notes.activity || notes.headersDone
           || !notes.body.isEmpty() || notes.done;
}

class ProxyHop;
struct Link;

// The hop's end on its thread: a child of the manager, it moves with the manager and its replies.
class Receiver : public QObject
{
public:
    Receiver(QObject *parent, ProxyHop *hop, std::shared_ptr<Link> link);
    ~Receiver() override;

    // On its thread, once the link has news.
    void arrived();

    ProxyHop *const hop;

private:
    const std::shared_ptr<Link> m_link;
};

// The hops of one thread are told their news about a frame's time of it a turn of its loop: news
// of many hops that came together (many answers at once) never hold the loop for the sum of what
// their callers do with them; the rest is told in the turns after.
class Deliveries : public QObject
{
public:
    static Deliveries &ofThisThread();
    void arrived(Receiver *receiver);

private:
    Deliveries();
    void nextTurn();

    static constexpr qint64 kTurnMs = 8;
    // Runs once the loop has turned: the turn's time starts again.
    QTimer *m_turnEnd;
    QElapsedTimer m_turn;
    bool m_inTurn = false;
    QList<QPointer<Receiver>> m_backlog;
};

// Between the two threads; its fields under the mutex, but transfer.
struct Link
{
    std::mutex mutex;
    Receiver *receiver = nullptr;  // null once the hop is gone
    bool posted = false;
    Hop::Notes notes;
    bool hasShown = false;
    Shown shown;
    bool bodyWanted = false;
    // The engine's thread's own: null before the transfer starts, and once the engine stopped.
    Transfer *transfer = nullptr;

    // Any thread.
    void tell(Hop::Notes &&more, const Shown *nowShown)
    {
        std::lock_guard<std::mutex> lock(mutex);
        merge(notes, std::move(more));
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

private:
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
    int status() const override { return m_shown.status; }
    QByteArray reason() const override { return m_shown.reason; }
    const QList<QPair<QByteArray, QByteArray>> &headers() const override { return m_shown.headers; }
    QByteArray header(const QByteArray &name) const override
    {
        for (const auto &pair : m_shown.headers) {
            if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        return QByteArray();
    }
    bool usedHttp2() const override { return m_shown.usedHttp2; }
    qint64 bodyBytes() const override { return m_shown.bodyBytes; }
    qint64 uploaded() const override { return m_shown.uploaded; }
    qint64 uploadTotal() const override { return m_shown.uploadTotal; }
    bool isAnsweredBeforeUploadEnded() const override { return m_shown.answeredBeforeUploadEnded; }
    bool isPastBodyBound() const override { return m_shown.pastBodyBound; }
    bool isPastHeaderBound() const override { return m_shown.pastHeaderBound; }
    bool isPastHeaderLineBound() const override { return m_shown.pastHeaderLineBound; }
    bool isPastFramingBound() const override { return m_shown.pastFramingBound; }
    bool isConnectionShut() const override { return m_shown.connectionShut; }
    Excess excess() const override { return m_shown.excess; }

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
    if (posted || !receiver)
        return;
    posted = true;
    // To whichever thread the receiver lives on now.
    Receiver *to = receiver;
    QMetaObject::invokeMethod(to, [to] { to->arrived(); }, Qt::QueuedConnection);
}

Deliveries &Deliveries::ofThisThread()
{
    thread_local Deliveries *deliveries = nullptr;
    if (!deliveries) {
        deliveries = new Deliveries;
        // Gone with a thread that ends; the main thread's lasts as long as the process.
        Deliveries **slot = &deliveries;
        QObject::connect(
            QThread::currentThread(), &QThread::finished, deliveries,
            [slot] { delete std::exchange(*slot, nullptr); }, Qt::DirectConnection);
    }
    return *deliveries;
}

Deliveries::Deliveries() : m_turnEnd(new QTimer(this))
{
    m_turnEnd->setSingleShot(true);
    m_turnEnd->setInterval(0);
    QObject::connect(m_turnEnd, &QTimer::timeout, this, [this] { nextTurn(); });
}

void Deliveries::arrived(Receiver *receiver)
{
    if (!m_inTurn) {
        m_inTurn = true;
        m_turn.start();
        m_turnEnd->start();
    }
    if (!m_backlog.isEmpty() || m_turn.elapsed() >= kTurnMs) {
        m_backlog.append(receiver);
        return;
    }
    receiver->hop->take();
}

void Deliveries::nextTurn()
{
    m_turn.start();
    while (!m_backlog.isEmpty()) {
        if (m_turn.elapsed() >= kTurnMs) {
            m_turnEnd->start();
            return;
        }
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
    m_inTurn = false;
}

Hop::Notes stoppedNotes()
{
    Hop::Notes notes;
    notes.done = true;
    notes.error = QNetworkReply::OperationCanceledError;
    notes.errorText = QStringLiteral("the application's network engine has stopped");
    return notes;
}

ProxyHop::ProxyHop(QNetworkAccessManager *network, const HopRequest &request)
    : m_link(std::make_shared<Link>())
{
    m_receiver = new Receiver(network, this, m_link);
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
            const Shown shown = shownBy(*transfer);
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
    // An engine stopped since has ended the transfer already; a new one never had it.
    const std::shared_ptr<Link> link = m_link;
    Engine::post([link](Engine *engine) { engine->end(link.get()); }, false);
}

void ProxyHop::take()
{
    bool bodyWanted = false;
    qint64 taken = 0;
    {
        std::lock_guard<std::mutex> lock(m_link->mutex);
        m_link->posted = false;
        taken = m_link->notes.body.size();
        merge(m_notes, std::move(m_link->notes));
        m_link->notes = Notes();
        if (m_link->hasShown)
            m_shown = m_link->shown;
        bodyWanted = std::exchange(m_link->bodyWanted, false);
    }
    if (bodyWanted)
        feed();
    // The transfer hands on no more than a bound ahead of what the hop has taken.
    if (taken > 0) {
        const std::shared_ptr<Link> link = m_link;
        Engine::post(
            [link, taken](Engine *) {
                if (link->transfer)
                    link->transfer->taken(taken);
            },
            false);
    }
    if (!hasNews(m_notes))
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
        false);
}

} // namespace

std::unique_ptr<Hop> startHop(QNetworkAccessManager *network, const HopRequest &request)
{
    return std::make_unique<ProxyHop>(network, request);
}
