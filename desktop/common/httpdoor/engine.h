#pragma once

#include "hop.h"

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
class Engine : public QObject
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

    void add(Transfer *transfer);
    void remove(Transfer *transfer);

    // The connections curl opened, for what no single answer shows: what their answers carried
    // in all, what the peers of streams let go may still send, whether the door shut them, and
    // whether their last answer was an HTTP/1.x one. Each is known by a number of the engine's
    // own, never given again: curl gives a closed connection's descriptor to the next one it
    // opens, to whatever host, and a transfer may outlive its connection.
    using ConnectionId = quint64;
    static constexpr ConnectionId kNoConnection = 0;
    void opened(curl_socket_t socket);
    // An upload's fresh connection, until its request goes: curl is told of its readiness to read
    // as readiness to write (act()).
    void awaitRequest(curl_socket_t socket);
    void requestGoes(ConnectionId connection);
    // The connection with these two ends (as curl tells a transfer's, before its request): one
    // local port may serve connections to many hosts.
    ConnectionId connectionBetween(const char *localIp, int localPort, const char *peerIp, int peerPort) const;
    // Whether a request may go on it now: not on one the door shut, nor on an HTTP/1.x one with
    // bytes that belong to no request.
    bool mayCarryRequest(ConnectionId connection) const;
    // Shut down, so that curl finds it dead and reuses it for nothing.
    void drop(ConnectionId connection);
    void noteAnswered(ConnectionId connection, bool http1);
    void addCarried(ConnectionId connection, qint64 answerBytes, qint64 sentBytes);
    // A stream ended here (by the door or its caller) before its answer was whole: its peer may
    // still send this much of it, as far as the connection's window lets on. Until the credit
    // ends, every stream let go on it since it began may send, in all, no more than that window.
    void addLetGo(ConnectionId connection, qint64 bytes);
    // How many streams were let go on it so far: a request notes it as it goes.
    int letGoStreams(ConnectionId connection) const;
    // What the connection took beside what its answers carried, against what they allow. Once
    // the answer to a request sent after every let-go stream on it has begun, whatever those
    // streams still sent has come (a peer's frames come in order): their credit ends.
    Hop::Excess weigh(ConnectionId connection, bool headersPending);
    // Shut for reading: curl's next read of it ends, whichever stream reads; every transfer on it
    // is told why.
    void stopReading(ConnectionId connection, const Hop::Excess &excess);

    // Hosts whose TLS handshake agreed to no protocol when an upload offered HTTP/1.1 alone (one
    // may speak HTTP/2 alone): their uploads offer HTTP/2 from the start.
    void noteAgreedToNothingOfHttp1Alone(const QUrl &url);
    bool agreedToNothingOfHttp1Alone(const QUrl &url) const;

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
        // Turns in a row in which curl, told the socket could take bytes, wrote none (an HTTP/2
        // stream whose peer opens no window); past a few, it is not watched for writing until
        // its peer sends, curl asks anew, or a short while has passed.
        int idleWrites = 0;
        bool writeHeld = false;
    };

    static int onSocketWatch(CURL *easy, curl_socket_t socket, int what, void *engine, void *);
    static int onTimerWatch(CURLM *, long timeoutMs, void *engine);
    static int onSocketClosed(void *engine, curl_socket_t socket);
    void watch(CURL *easy, curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);
    void addWaiting();
    void ready(curl_socket_t socket, int events);
    void drain();
    void rearm(curl_socket_t socket);
    void noteWriteTurn(curl_socket_t socket, qint64 writtenBefore);
    void releaseWrites();

    CURLM *m_multi = nullptr;
    CURLSH *m_share = nullptr;
    QTimer *m_timer;
    // Sockets found ready in one turn of the loop, handed to curl a few at a time: many new
    // connections at once (each a TLS handshake on this thread) never still the loop long.
    QTimer *m_drainer;
    QList<QPair<curl_socket_t, int>> m_ready;
    // Gives the sockets held from writing a turn again.
    QTimer *m_writeRetry;
    QHash<curl_socket_t, Watch> m_watches;
    QHash<CURL *, Transfer *> m_transfers;
    // https hops not handed to curl yet: the store of authorities is being built.
    QSet<Transfer *> m_waiting;
    struct Connection
    {
        curl_socket_t socket = CURL_SOCKET_BAD;
        qint64 carried = 0;
        qint64 sent = 0;
        // What streams let go may take beside the answers: what those whose credit ended took, and
        // the credit open since, spent or not, of every stream let go since it began.
        qint64 letGoTakenBytes = 0;
        qint64 letGoBytes = 0;
        int letGoStreams = 0;
        // The let-go streams whose credit has ended, the first so many.
        int letGoStreamsEnded = 0;
        bool shut = false;
        // A request goes on an HTTP/1.x connection only once the answer before is whole.
        bool answeredHttp1 = false;
        // An upload's fresh connection whose request has not gone yet.
        bool awaitingRequest = false;
    };
    // What the connection took beside its answers, and what they allow without its let-go streams.
    Hop::Excess besideAnswers(const Connection &connection, ConnectionId id, bool headersPending) const;
    // What of the let-go streams' credit the connection has taken.
    qint64 spentOnLetGo(const Connection &connection, ConnectionId id) const;
    bool holdsStrayBytes(const Connection &connection) const;
    // curl closes the connection: its record goes, and no transfer is tied to it any more.
    void closed(curl_socket_t socket);
    QHash<ConnectionId, Connection> m_connections;
    // The connection open on each descriptor now.
    QHash<curl_socket_t, ConnectionId> m_connectionOn;
    ConnectionId m_lastConnection = kNoConnection;
    QSet<QString> m_agreedToNothingOfHttp1Alone;
    struct Owned
    {
        Transfer *transfer = nullptr;
        std::function<void()> stopped;
    };
    QHash<const void *, Owned> m_owned;
};
