#pragma once

#include <QDeadlineTimer>

#include <curl/curl.h>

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

// curl 7.88.1 reads an HTTP/2 connection on, inside one call, for as long as it finds bytes and
// its frames carry nothing for the stream it reads for (empty DATA frames, frames of other
// streams), and calls nothing of the door's meanwhile but its record of each TLS record read. Bound
// to turns, the TLS session (OpenSSL's SSL, as curl tells it) finds nothing more to read once the
// turn has expired and it has read in it: curl returns, as for a socket with nothing to read, the
// socket stays ready, and its reading goes on at the next turn. The first record of a turn is always
// read whole (curl takes a connection whose look for news fails as dead), and so is a record begun
// in the turn before. turn outlives the session.
// False where the session could not be bound.
bool boundToTurns(void *ssl, const Turn *turn);

} // namespace EngineSockets
