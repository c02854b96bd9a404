#pragma once

class Connections;
class Transfer;

// What a transfer needs of what runs it (the engine, engine.h): to be taken up and let go, and the
// records of the connections it goes on. The transfer knows no more of the engine than this.
class TransferHost
{
public:
    // On curl from now on (an https hop once the store of authorities is ready).
    virtual void add(Transfer *transfer) = 0;
    // Off curl: the transfer is about to end.
    virtual void remove(Transfer *transfer) = 0;
    virtual Connections &connections() = 0;
    // Its reading of a plain connection stopped at the turn's end, curl holding what it read: it
    // reads on at a later turn (readOn()), after the sockets found ready meanwhile.
    virtual void readLater(Transfer *transfer) = 0;

protected:
    ~TransferHost() = default;
};
