#pragma once

#include <QDeadlineTimer>

#include <curl/curl.h>

#include <memory>

// What the engine asks of its connections' sockets beside curl: what the system counts of them, and
// a bound on how long one call of curl reads one of them.
namespace EngineSockets {

// What curl has read of the connection in all (what the system received, less what still waits in
// its buffer), where the system tells it; -1 elsewhere.
qint64 receivedOn(curl_socket_t socket);
// What the system has taken from curl on the connection in all (acknowledged by the peer, or still
// queued to send), where the system tells it; -1 elsewhere.
qint64 writtenTo(curl_socket_t socket);

// Whether the system would take bytes on the socket now (true where it cannot tell).
bool writable(curl_socket_t socket);
// Whether the socket has bytes to read, or its end, within ns nanoseconds, looked at without
// sleeping (the processor is offered to others between looks).
bool readableWithin(curl_socket_t socket, qint64 ns);

// A turn of the engine's calls of curl, and its number.
struct Turn
{
    QDeadlineTimer deadline;
    quint64 number = 0;
    void start(int ms)
    {
        deadline.setRemainingTime(ms);
        ++number;
    }
};

// What a TLS session bound to turns has read from its socket and written to it in all, its
// handshake among it: on a connection that carries TLS from its first byte, the bytes the system
// counts (receivedOn(), writtenTo()), without two calls of it for every record the flood guard
// weighs, and exact where the system's two counts, asked one after the other, miss a segment that
// came between them.
struct Counts
{
    qint64 read = 0;
    qint64 written = 0;
    // Set by the binding where the session's reads and writes both pass it, so that it counts them.
    bool counting = false;
};

// curl 7.88.1 reads an HTTP/2 connection on, inside one call, for as long as it finds bytes and
// its frames carry nothing for the stream it reads for (empty DATA frames, frames of other
// streams), and calls nothing of the door's meanwhile but its record of each TLS record read. Bound
// to turns, the TLS session (OpenSSL's SSL, as curl tells it) finds nothing more to read once the
// turn has expired and it has read in it: curl returns, as for a socket with nothing to read, the
// socket stays ready, and its reading goes on at the next turn. The first record of a turn is always
// read whole (curl takes a connection whose look for news fails as dead), and so is a record begun
// in the turn before. turn outlives the session; counts, where given, are kept from the binding on
// for as long as either holds them.
// False where the session could not be bound.
bool boundToTurns(void *ssl, const Turn *turn, std::shared_ptr<Counts> counts = {});

} // namespace EngineSockets
