#pragma once

#include "connections.h"
#include "hop.h"
#include "transferhost.h"
#include "writebackoff.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>

#include <curl/curl.h>

#include <functional>

class QSocketNotifier;
class QTimer;
class Transfer;

// curl's multi interface, one for the whole process, whatever manager asks: one pool of
// connections, one cache of TLS sessions, one bound of connections a host. It runs on a thread of
// its own, driven by that thread's event loop: curl says which sockets to watch and when to call
// it back, and the handshakes, the reads and the weighing of what connections carry happen there,
// never on a caller's thread. The transfers are told what happened once curl has returned, never
// from inside one of its callbacks; they tell their hops on the callers' threads (hopproxy.cpp),
// a large answer's bytes also as they come (the hop only queues them for its thread).
class Engine : public QObject, public TransferHost
{
public:
    // Whether a post starts the engine when none runs.
    enum Starting { StartsIfNone, OnlyIfRunning };
    // Runs work on the engine's thread, starting the engine at its first call (or, OnlyIfRunning,
    // only on an engine that runs). False, and work never runs, when there is none, as once the
    // application has stopped it for good (it ends).
    static bool post(std::function<void(Engine *engine)> work, Starting starting = StartsIfNone);
    // Ends the engine in bounded time: its transfers are ended on its thread, each told by the
    // function it was owned with, and its thread ends. A later post starts a new one, unless the
    // application is ending. Called as the application ends; any thread but the engine's.
    static void stop();
    ~Engine() override;

    // Takes a transfer over: it is deleted on end(key), or as the engine stops, after stopped ran.
    void own(const void *key, Transfer *transfer, std::function<void()> stopped);
    void end(const void *key);

    void add(Transfer *transfer) override;
    void remove(Transfer *transfer) override;
    // The records of the connections curl opened, the engine's own.
    Connections &connections() override { return m_connections; }
    void readLater(Transfer *transfer) override;

private:
    Engine();
    // On the engine's thread, as it stops.
    void endOwned();

    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
        bool wantsRead = false;
        bool wantsWrite = false;
        // Whether curl, told the socket could take bytes and writing none (an HTTP/2 stream whose
        // peer opens no window), is to be held from writing until its peer sends, curl asks anew,
        // or a short while has passed.
        WriteBackoff backoff;
        // Windows of its upload still to be awaited asleep since an update awaited awake did not
        // come in time: a peer that answers late costs its own connection the wait, not another's.
        int windowsAsleep = 0;
    };

    // curl's sockets and its timer on this thread's loop, and the write back-off.
    static int onSocketWatch(CURL *easy, curl_socket_t socket, int what, void *engine, void *);
    static int onTimerWatch(CURLM *, long timeoutMs, void *engine);
    void watch(CURL *easy, curl_socket_t socket, int what);
    void ready(curl_socket_t socket, int events);
    void drain();
    void rearm(curl_socket_t socket);
    // After a turn that told curl the socket could take bytes (toldWritable: the system said so),
    // written what the system had taken before it and now after it: whether it wrote, is held from
    // writing, or writes again at once (true).
    bool noteWriteTurn(curl_socket_t socket, qint64 &written, bool toldWritable, bool timeLeft);
    void releaseWrites();
    // An upload whose window closed again after a turn that wrote little of it (its socket held
    // from writing and read): its peer's update awaited awake for a short while. True where it came.
    bool awaitWindow(curl_socket_t socket, qint64 wrote);
    // curl's turn on a socket found ready (or its timer), and the transfers told once it returned.
    void act(curl_socket_t socket, int events);
    void addWaiting();

    CURLM *m_multi = nullptr;
    CURLSH *m_share = nullptr;
    QTimer *m_timer;
    // Sockets found ready in one turn of the loop, handed to curl a few at a time: many new
    // connections at once (each a TLS handshake on this thread) never still the loop long.
    QTimer *m_drainer;
    QList<QPair<curl_socket_t, int>> m_ready;
    // Whether the sockets are being handed to curl now, what of the loop's turn that took, and when
    // it last ended (on m_clock): a socket found ready is handed on at once while the turn has
    // time left.
    bool m_draining = false;
    qint64 m_spentMs = 0;
    qint64 m_drainedAtMs = 0;
    // Transfers whose plain reading stopped at their turn's end: they read on after the sockets
    // found ready meanwhile, so a fast peer holds another host's next step a turn at most; one of
    // them reads on at the latest in the drain after one whose time the sockets took.
    QList<Transfer *> m_readingOn;
    bool m_readingOnFirst = false;
    // Gives the sockets held from writing a turn again, once their time has come.
    QTimer *m_writeRetry;
    // The back-off's clock.
    QElapsedTimer m_clock;
    QHash<curl_socket_t, Watch> m_watches;
    QHash<CURL *, Transfer *> m_transfers;
    // https hops not handed to curl yet: the store of authorities is being built.
    QSet<Transfer *> m_waiting;
    Connections m_connections;
    struct Owned
    {
        Transfer *transfer = nullptr;
        std::function<void()> stopped;
    };
    QHash<const void *, Owned> m_owned;
};
