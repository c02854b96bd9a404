#pragma once

#include "enginesockets.h"
#include "hop.h"
#include "writesfirst.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <curl/curl.h>

#include <memory>

class PeerFrames;
class QUrl;

// Each connection is known by a number of the engine's own, never given again: curl gives a closed
// connection's descriptor to the next one it opens, to whatever host, and a transfer may outlive
// its connection.
using ConnectionId = quint64;
constexpr ConnectionId kNoConnection = 0;

// The connections curl opened, for what no single answer shows: what their answers carried in all,
// what the peers of streams let go may still send, whether the door shut them, and whether their
// last answer was an HTTP/1.x one. The engine owns them, on its thread, and tells them which
// transfers run (join(), leave()) and whose answers ended (answerEnded()): a connection is weighed
// against the answers it carries now, never against what it carried before. The engine also tells
// them of its turns (startTurn()): no call of curl reads a connection past its turn.
class Connections
{
public:
    // A transfer as the records see it: the connection its request went on, how far its answer
    // has come, and what it is told of its connection.
    class Rider
    {
    public:
        virtual ConnectionId connection() const = 0;
        // What its answer, and its upload, carried on that connection so far (as last counted).
        virtual qint64 carriedOnConnection() const = 0;
        virtual qint64 sentOnConnection() const = 0;
        // What its upload lets its peer send beside the answers where the peer's frames are not
        // seen (bounds.h): where they are, what the body owed the peer is the connection's.
        virtual qint64 owedUnseenOnConnection() const = 0;
        // Streams let go on its connection before its request went.
        virtual int letGoStreamsBefore() const = 0;
        // The first frame of its answer has come.
        virtual bool answerBegun() const = 0;
        // curl closed its connection: nothing more of it is weighed or owed.
        virtual void forgetConnection() = 0;
        // The connection was shut for what its peer sent: the hop ends, and says why.
        virtual void noteConnectionShut(const Hop::Excess &excess) = 0;

    protected:
        ~Rider() = default;
    };

    void join(Rider *transfer);
    // Its answer ended (curl is done with it): what it carried buys its connection nothing more,
    // beside what the connection took while it ran.
    void answerEnded(Rider *transfer);
    // A connection the door shut carries nothing more: once its last answer has ended, its peer is
    // told so, whatever curl keeps of it (no manager's end closes it: the pool is the process's).
    void leave(Rider *transfer);

    // curl opened a connection for a transfer, which uploads a body or not.
    void opened(curl_socket_t socket, bool uploads);
    // curl's CURLOPT_CLOSESOCKETFUNCTION, its data the connections: the record goes, and the
    // descriptor is closed.
    static int onSocketClosed(void *connections, curl_socket_t socket);
    // A request goes on the connection, its TLS session up when it has one (OpenSSL's SSL, as curl
    // tells the transfer; null for plain http): the session is bound to the engine's turns from its
    // first request on.
    void requestGoes(ConnectionId connection, void *openSslSession);
    // What the system has taken from curl on the socket in all (EngineSockets::writtenTo()), without
    // asking it where the connection's TLS session counts it.
    qint64 writtenTo(curl_socket_t socket) const;
    // What curl is told of the readiness of the connection on the socket (writesfirst.h).
    int told(curl_socket_t socket, int events) const
    {
        return m_writesFirst.told(m_connectionOn.value(socket, kNoConnection), events);
    }
    // The engine calls curl: what curl reads of a TLS connection in this call ends with the turn.
    void startTurn();
    // The turn of this call of curl has passed: a plain connection, whose reading no session
    // bounds, is read no more in it (its transfer holds its reading until a later turn).
    bool turnHasPassed() const { return m_turn.deadline.hasExpired(); }
    // The connection with these two ends (as curl tells a transfer's, before its request): one
    // local port may serve connections to many hosts.
    ConnectionId connectionBetween(const char *localIp, int localPort, const char *peerIp, int peerPort) const;
    // Whether a request may go on it now: not on one the door shut, nor on an HTTP/1.x one with
    // bytes that belong to no request.
    bool mayCarryRequest(ConnectionId connection) const;
    // Shut down, so that curl finds it dead and reuses it for nothing.
    void drop(ConnectionId connection);
    void noteAnswered(ConnectionId connection, bool http1);
    void addCarried(ConnectionId connection, qint64 answerBytes);
    // A stream ended here (by the door or its caller) before its answer was whole: its peer may
    // still send this much of it, as far as the connection's window lets on. Until the credit
    // ends, every stream let go on it since it began may send, in all, no more than that window.
    void addLetGo(ConnectionId connection, qint64 bytes);
    // The peer's frames on it, as its HTTP/2 session takes them in (framewatch.h): what its
    // uploads' bodies owed the peer, with the records it came in, is not taken beside the answers.
    void watchFrames(ConnectionId connection, const std::shared_ptr<PeerFrames> &frames);
    // True the first time it is told that an upload's frames on it went unseen.
    bool firstTimeFramesUnseen(ConnectionId connection);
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
    // Hosts that reset an upload's stream for the whole starting window sent before their SETTINGS
    // (settingsfirst.h): their uploads send half of it.
    void noteResetsAWholeFirstWindow(const QUrl &url);
    bool resetsAWholeFirstWindow(const QUrl &url) const;

private:
    struct Connection
    {
        curl_socket_t socket = CURL_SOCKET_BAD;
        qint64 carried = 0;
        // What it took beside the answers that ended on it, as far as their allowance explains it:
        // it stays allowed, and what the ended answers allowed beyond it ends with them.
        qint64 settledBytes = 0;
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
        bool boundToTurns = false;
        bool framesUnseenTold = false;
        // Its TLS session's own count of what it read and wrote; null where it does not count.
        std::shared_ptr<EngineSockets::Counts> counts;
        // Its peer's frames where they are seen.
        std::shared_ptr<PeerFrames> frames;
    };
    // What curl has read of it in all (EngineSockets::receivedOn()).
    qint64 receivedOn(const Connection &connection) const;
    // What the connection took beside its answers, and what the answers it carries now and those
    // that ended on it allow, without its let-go streams.
    Hop::Excess besideAnswers(const Connection &connection, ConnectionId id, bool headersPending) const;
    // Beside its answers and what its bodies owed the peer, what the connection has not settled: -1
    // where the system tells nothing.
    qint64 unsettled(const Connection &connection) const;
    // The transfer's answer is no longer under way: it weighs no more on its connection.
    void settle(Rider *transfer);
    // What of the let-go streams' credit the connection has taken.
    qint64 spentOnLetGo(const Connection &connection) const;
    bool holdsStrayBytes(const Connection &connection) const;
    // curl closes the connection: its record goes, and no transfer is tied to it any more.
    void closed(curl_socket_t socket);

    QHash<ConnectionId, Connection> m_connections;
    // The connection open on each descriptor now.
    QHash<curl_socket_t, ConnectionId> m_connectionOn;
    ConnectionId m_lastConnection = kNoConnection;
    // The transfers the engine runs, on a connection or not yet, and of them those whose answer ended.
    QSet<Rider *> m_transfers;
    QSet<const Rider *> m_ended;
    // The engine's turn now: curl's reading of a TLS connection ends with it.
    EngineSockets::Turn m_turn;
    QSet<QString> m_agreedToNothingOfHttp1Alone;
    QSet<QString> m_resetsAWholeFirstWindow;
    WritesFirst m_writesFirst;
};
