#pragma once

#include "hid_device.h"

#include <QMutex>

#include <memory>
#include <string>

// The host link as a local SOCK_SEQPACKET socket: one datagram is one 1024-byte report in each
// direction. It listens at the path given to open() and serves one host at a time: the next one
// when the current host goes away, or, between two frames, a host that knocks meanwhile, which
// takes over from the current one (a host is there only once; its new link means the old one is
// over, even when a relay in between keeps that open).
class SocketLinkDevice : public CommunicationDevice
{
public:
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
    // Waits up to timeoutMs for a host and makes it the current one; the host it replaces is let go.
    std::shared_ptr<LinkFd> acceptHost(const std::shared_ptr<Listener> &from, int timeoutMs);
    void dropClient(const std::shared_ptr<LinkFd> &host);

    mutable QMutex m_mutex;
    std::shared_ptr<Listener> m_listener; // empty when closed
    std::shared_ptr<LinkFd> m_client;     // the connected host, if any
};
