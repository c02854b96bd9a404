#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A stand-in deck on the simulated link: listens on NAME.sock, takes one host at a time, reads
// the host's 1024-byte reports and answers with whole deck reports. Every call is blocking with
// a time-out and runs on the test's own thread.
class SimulatedDeckPeer
{
public:
    ~SimulatedDeckPeer() { stop(); }

    bool listen(const QString& path)
    {
        m_path = path;
        m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        if (m_listener < 0 || size_t(encoded.size()) >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        return ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::listen(m_listener, 4) == 0;
    }

    bool acceptHost(int timeoutMs = 2000)
    {
        dropHost();
        if (!waitReadable(m_listener, timeoutMs))
            return false;
        m_host = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_host >= 0;
    }

    // One datagram from the host; empty on time-out or when the host went away.
    QByteArray readReport(int timeoutMs = 2000)
    {
        if (m_host < 0 || !waitReadable(m_host, timeoutMs))
            return {};
        QByteArray buffer(4096, '\0');
        const ssize_t n = ::recv(m_host, buffer.data(), size_t(buffer.size()), 0);
        return n > 0 ? buffer.left(n) : QByteArray();
    }

    bool sendReport(const QByteArray& report)
    {
        return m_host >= 0 && ::send(m_host, report.constData(), size_t(report.size()), MSG_NOSIGNAL) == report.size();
    }

    // The deck program's check that an application still runs behind its link: an empty
    // datagram, which the application answers with one of its own. A deck whose host does not
    // answer within its 2 s gives itself to the next host that speaks. Reports that come
    // meanwhile are passed over.
    bool hostAnswersCheck(int timeoutMs = 2000)
    {
        if (m_host < 0 || ::send(m_host, "", 0, MSG_NOSIGNAL) != 0)
            return false;
        for (;;) {
            pollfd pfd{m_host, POLLIN, 0};
            if (::poll(&pfd, 1, timeoutMs) <= 0 || (pfd.revents & (POLLHUP | POLLERR)))
                return false;
            char byte = 0;
            const ssize_t n = ::recv(m_host, &byte, 1, MSG_DONTWAIT | MSG_TRUNC);
            if (n == 0)
                return true;
            if (n < 0)
                return false;
        }
    }

    // The host's connection ends, as when the cable is pulled; the socket stays.
    void dropHost()
    {
        if (m_host >= 0)
            ::close(m_host);
        m_host = -1;
    }

    // Stops listening; the socket file stays unless unlink is set.
    void stop(bool unlinkFile = true)
    {
        dropHost();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        if (unlinkFile && !m_path.isEmpty())
            ::unlink(QFile::encodeName(m_path).constData());
        m_path.clear();
    }

    // A deck-to-host report: header with length 1014, the payload zero-filled or cut to 1014
    // bytes, and the CRC of the payload as built.
    static QByteArray deckReport(uint8_t command, uint8_t protocol, const QByteArray& payload)
    {
        QByteArray report(1024, '\0');
        report[0] = char(0x7C);
        report[1] = char(0x7C);
        report[2] = char(command);
        report[3] = char(protocol);
        report[4] = char(0xF6);
        report[5] = char(0x03);
        report.replace(8, qMin<qsizetype>(payload.size(), 1014), payload.left(1014));
        const uint16_t crc = crc16(payload);
        report[1022] = char(crc & 0xFF);
        report[1023] = char(crc >> 8);
        return report;
    }

    static uint16_t crc16(const QByteArray& bytes)
    {
        uint16_t crc = 0xFFFF;
        for (char c : bytes) {
            crc ^= uint16_t(uint8_t(c)) << 8;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        }
        return crc;
    }

private:
    static bool waitReadable(int fd, int timeoutMs)
    {
        pollfd pfd{fd, POLLIN, 0};
        int ready;
        do {
            ready = ::poll(&pfd, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }

    QString m_path;
    int m_listener = -1;
    int m_host = -1;
};
