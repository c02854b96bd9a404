#pragma once

#include "link_fd.h"

#include <QMutex>

#include <memory>
#include <string>

// The board path of the framed host link node and of the raw keyboard node.
extern const char *const kHidName;
extern const char *const kHidKeyboardName;

// A link to the host: the framed node in both directions plus the raw keyboard node.
class CommunicationDevice
{
public:
    virtual ~CommunicationDevice();
    virtual void close() = 0;
    virtual bool open(const char *path) = 0;
    virtual bool isOpen() = 0;
    // Waits up to one second for one report; the byte count, or -1 when nothing came. A close()
    // from another thread ends the wait at once.
    virtual int receive(void *buffer, unsigned int size) = 0;
    // Waits up to timeoutMs for the first report of a frame: true when there is something for
    // receive() to take, false on time-out, after wake() and once closed. Only this wait gives way
    // to wake(); receive() does not, so the later reports of a frame are never cut short by one.
    virtual bool waitForReport(int timeoutMs) = 0;
    virtual bool send(const void *data, unsigned int length) = 0;
    // Writes one raw keyboard report; the board's keyboard node is opened on first use and is
    // the same for both kinds of host link.
    virtual bool sendbk(const void *data, unsigned int length);

    // "HID" gives the board's link: the gadget nodes, or the local socket when Board has a link
    // path. Any other type gives an empty pointer.
    static std::shared_ptr<CommunicationDevice> getDevice(const std::string &type, const std::string &parameter);

    // Makes a waitForReport() in progress, or the next one, return false at once; any thread.
    void wake() { m_wake.set(); }

protected:
    int wakeFd() const { return m_wake.fd(); }
    void takeWake() { m_wake.take(); }

private:
    LinkWake m_wake;
    int m_keyboardFd = -1; // raw keyboard node; -1 until first used
    QMutex m_keyboardMutex;
};

// The USB HID gadget nodes of the board.
class HIDDevice : public CommunicationDevice
{
public:
    HIDDevice() = default;
    ~HIDDevice() override;

    void close() override;
    bool open(const char *path) override;
    bool isOpen() override;
    int receive(void *buffer, unsigned int size) override;
    bool waitForReport(int timeoutMs) override;
    bool send(const void *data, unsigned int length) override;

private:
    // One opening of the framed node. The reader polls it on the worker's thread while a reset
    // closes it from the main thread: close() only lets go of it and sets `closed`, which ends
    // any wait on it; the descriptor itself closes with the last holder.
    struct Node
    {
        explicit Node(int descriptor) : fd(descriptor) {}
        LinkFd fd; // 0 is a valid descriptor
        LinkWake closed;
    };
    std::shared_ptr<Node> node() const;

    std::string m_path;
    mutable QMutex m_nodeMutex;
    std::shared_ptr<Node> m_node; // empty when closed
};
