#pragma once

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
    // Waits up to one second for one report; the byte count, or -1 when nothing came.
    virtual int receive(void *buffer, unsigned int size) = 0;
    virtual bool send(const void *data, unsigned int length) = 0;
    // Writes one raw keyboard report; the board's keyboard node is opened on first use and is
    // the same for both kinds of host link.
    virtual bool sendbk(const void *data, unsigned int length);

    // "HID" gives the board's link: the gadget nodes, or the local socket when Board has a link
    // path. Any other type gives an empty pointer.
    static std::shared_ptr<CommunicationDevice> getDevice(const std::string &type, const std::string &parameter);

private:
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
    bool send(const void *data, unsigned int length) override;

private:
    std::string m_path;
    int m_fd = -1; // framed node; -1 when closed (0 is a valid descriptor)
};
