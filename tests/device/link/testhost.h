#pragma once

// The host side of the simulated deck link, as the desktop application speaks it: frames cut into
// 1024-byte reports (host to deck without the report id), one 1024-byte frame per deck report.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

struct DeckReply
{
    uint8_t command = 0;
    uint8_t id = 0;
    QByteArray payload; // 1014 bytes as sent
    uint16_t crc = 0;
};

class TestHost
{
public:
    ~TestHost() { disconnect(); }

    // Connects to a link socket, trying again while its program comes up: a start on two busy
    // cores can take tens of seconds. running, when given, says whether the program is still
    // there; once it has ended there is nothing more to wait for. On failure errorString() says
    // what was waited for and what the last attempt met.
    bool connectTo(const QString &path, int timeoutMs = 60000, const std::function<bool()> &running = {})
    {
        QElapsedTimer timer;
        timer.start();
        int lastError = 0;
        for (;;) {
            m_fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            if (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0) {
                m_error.clear();
                return true;
            }
            lastError = errno;
            ::close(m_fd);
            m_fd = -1;
            if (running && !running()) {
                m_error = QStringLiteral("the program ended before it served its link at %1 (%2)")
                              .arg(path, QString::fromLocal8Bit(std::strerror(lastError)));
                return false;
            }
            if (timer.elapsed() >= timeoutMs)
                break;
            QThread::msleep(50);
        }
        m_error = QStringLiteral("no link served at %1 within %2 s (%3)")
                      .arg(path)
                      .arg(timeoutMs / 1000.0)
                      .arg(QString::fromLocal8Bit(std::strerror(lastError)));
        return false;
    }

    QString errorString() const { return m_error; }

    int descriptor() const { return m_fd; }

    void disconnect()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // The report stream of one host frame: header, payload, two zero bytes, zero padding to the
    // next multiple of 1024 (a whole extra report when it already is one).
    static QByteArray frameStream(uint8_t id, const QByteArray &payload, uint8_t command = 0)
    {
        QByteArray out;
        out.append(char(0x7C));
        out.append(char(0x7C));
        out.append(char(command));
        out.append(char(id));
        const uint32_t length = uint32_t(payload.size());
        for (int i = 0; i < 4; ++i)
            out.append(char((length >> (8 * i)) & 0xFF));
        out.append(payload);
        out.append(2, '\0');
        out.append(1024 - out.size() % 1024, '\0');
        return out;
    }

    bool sendReports(const QByteArray &stream)
    {
        for (int at = 0; at < stream.size(); at += 1024) {
            if (::send(m_fd, stream.constData() + at, 1024, MSG_NOSIGNAL) != 1024)
                return false;
        }
        return true;
    }

    // One datagram as it is, also an empty one.
    bool sendDatagram(const QByteArray &bytes)
    {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }

    bool sendFrame(uint8_t id, const QByteArray &payload, uint8_t command = 0)
    {
        return sendReports(frameStream(id, payload, command));
    }

    // The next report from the deck. The deck's check (an empty datagram) is answered as a live
    // application answers it, and the wait goes on.
    std::optional<DeckReply> receive(int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        QByteArray report(2048, '\0');
        ssize_t count = 0;
        for (;;) {
            pollfd waiter{m_fd, POLLIN, 0};
            if (::poll(&waiter, 1, int(std::max<qint64>(0, timeoutMs - timer.elapsed()))) <= 0)
                return std::nullopt;
            count = ::recv(m_fd, report.data(), size_t(report.size()), 0);
            if (count != 0 || (waiter.revents & POLLHUP))
                break;
            ::send(m_fd, "", 0, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        if (count != 1024 || uint8_t(report[0]) != 0x7C || uint8_t(report[1]) != 0x7C)
            return std::nullopt;
        DeckReply reply;
        reply.command = uint8_t(report[2]);
        reply.id = uint8_t(report[3]);
        reply.payload = report.mid(8, 1014);
        reply.crc = uint16_t(uint8_t(report[1022]) | (uint8_t(report[1023]) << 8));
        return reply;
    }

    // Reads replies until one with this command and id arrives.
    std::optional<DeckReply> waitFor(uint8_t command, uint8_t id, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            std::optional<DeckReply> reply = receive(int(timeoutMs - timer.elapsed()));
            if (!reply)
                return std::nullopt;
            if (reply->command == command && reply->id == id)
                return reply;
        }
        return std::nullopt;
    }

    // Drops everything that has arrived so far.
    void drain(int quietMs = 200)
    {
        while (receive(quietMs)) {
        }
    }

private:
    int m_fd = -1;
    QString m_error;
};
