#pragma once

#include "hid_device.h"

#include <QMutex>

#include <atomic>
#include <string>

// The host link as a local SOCK_SEQPACKET socket: one datagram is one 1024-byte report in each
// direction. It listens at the path given to open() and serves one host at a time, accepting the
// next one when the current host goes away.
class SocketLinkDevice : public CommunicationDevice
{
public:
    SocketLinkDevice() = default;
    ~SocketLinkDevice() override;

    void close() override;
    bool open(const char *path) override;
    bool isOpen() override;
    int receive(void *buffer, unsigned int size) override;
    bool send(const void *data, unsigned int length) override;

private:
    void dropClient();

    std::string m_path;
    std::atomic<int> m_listenFd{-1};
    std::atomic<int> m_clientFd{-1};
    QMutex m_clientMutex; // a send never meets a closing client descriptor
};
