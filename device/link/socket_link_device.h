#pragma once

#include "hid_device.h"

#include <QMutex>

#include <memory>
#include <string>
#include <vector>

// The host link as a local SOCK_SEQPACKET socket: one datagram is one 1024-byte report in each
// direction. It listens at the path given to open(), a socket only its own user may connect to
// (mode 0600, and each host's user checked as it is taken), and serves one host at a time.
//
// A host that knocks while another is served waits beside it. It takes the deck over only once
// it speaks (its first report), and only from a served host that does not answer the deck's
// check: an empty datagram, which a live application answers with one of its own (or with a
// report). A relay or another process that keeps an ended application's link open may read it,
// but nothing behind it answers. A host that speaks while the one served answers is told that
// the deck is in use (the in-use notice of Protocol) and let go.
class SocketLinkDevice : public CommunicationDevice
{
public:
    // How long a served host has to answer the empty report the deck sends it when another host
    // speaks; one that has not answered by then is taken for gone. A live application's reader
    // answers at once; the bound is for a machine too busy to run it for a while.
    static constexpr int kAnswerMs = 2000;
    // Hosts that may wait: in the socket's queue while the deck is busy with a frame, and taken
    // but not served between frames. Past that the oldest that waits is let go.
    static constexpr int kWaitingHosts = 16;

    SocketLinkDevice() = default;
    ~SocketLinkDevice() override;

    void close() override;
    bool open(const char *path) override;
    bool isOpen() override;
    int receive(void *buffer, unsigned int size) override;
    bool waitForReport(int timeoutMs) override;
    bool send(const void *data, unsigned int length) override;

private:
    // One opening: the listening socket and its path. As with the gadget node, close() from the
    // main thread only lets go of it and sets `closed`, which ends the reader's wait.
    struct Listener
    {
        Listener(int descriptor, std::string socketPath) : fd(descriptor), path(std::move(socketPath)) {}
        LinkFd fd;
        LinkWake closed;
        const std::string path;
    };

    std::shared_ptr<Listener> listener() const;
    std::shared_ptr<LinkFd> client() const;
    // Takes a host that knocked (up to timeoutMs for one): of another user it is refused; with
    // no host served it is served, else it waits. The host served afterwards is returned.
    std::shared_ptr<LinkFd> admitHost(const std::shared_ptr<Listener> &from, int timeoutMs);
    // A waiting host spoke: it is served when the deck is free or the served host is gone,
    // else told the deck is in use and let go. True when it is served. While the served host
    // still has reports for the deck, it is heard first and the waiting host judged after.
    bool judgeWaitingHost(const std::shared_ptr<Listener> &from, const std::shared_ptr<LinkFd> &waiting);
    // Whether the host answers the deck's check (see kAnswerMs).
    bool hostAnswers(const std::shared_ptr<Listener> &from, const std::shared_ptr<LinkFd> &host) const;
    void dropWaiting(const std::shared_ptr<LinkFd> &host);
    void dropClient(const std::shared_ptr<LinkFd> &host);

    mutable QMutex m_mutex;
    std::shared_ptr<Listener> m_listener;          // empty when closed
    std::shared_ptr<LinkFd> m_client;              // the host served, if any
    std::vector<std::shared_ptr<LinkFd>> m_waiting; // hosts taken, not served, oldest first
};
