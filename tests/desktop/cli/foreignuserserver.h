#pragma once

// A local-socket server of another user account ("nobody"), run in a child process: it answers
// every connection with an acknowledgement frame and counts, in a file, the connections that sent
// it anything. Only the superuser can start one; tests skip otherwise.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

class ForeignUserServer
{
public:
    static constexpr uid_t kUid = 65534;

    ~ForeignUserServer() { stop(); }

    // A folder the other account may create its socket in.
    static bool makeOpenFolder(const QString &folder)
    {
        return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0777) == 0;
    }

    bool start(const QString &path)
    {
        if (::geteuid() != 0)
            return false;
        const QByteArray native = QFile::encodeName(path);
        m_counter = native + ".received";
        int ready[2];
        if (::pipe(ready) != 0)
            return false;
        m_pid = ::fork();
        if (m_pid < 0)
            return false;
        if (m_pid == 0) {
            ::close(ready[0]);
            if (::setgid(kUid) != 0 || ::setuid(kUid) != 0)
                ::_exit(1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            ::unlink(native.constData());
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
                || ::chmod(native.constData(), 0777) != 0 || ::listen(fd, 16) != 0)
                ::_exit(2);
            const char one = 1;
            (void)!::write(ready[1], &one, 1);
            static const char ack[] = "{\"received\":true,\"type\":\"ack\"}";
            char frame[4 + sizeof(ack) - 1];
            qToBigEndian<quint32>(quint32(sizeof(ack) - 1), frame);
            std::memcpy(frame + 4, ack, sizeof(ack) - 1);
            int received = 0;
            for (;;) {
                const int client = ::accept(fd, nullptr, nullptr);
                if (client < 0)
                    continue;
                (void)!::send(client, frame, sizeof(frame), MSG_NOSIGNAL);
                char buffer[256];
                if (::recv(client, buffer, sizeof(buffer), 0) > 0) {
                    ++received;
                    const int out = ::open(m_counter.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
                    if (out >= 0) {
                        char digits[16];
                        const int n = std::snprintf(digits, sizeof(digits), "%d", received);
                        (void)!::write(out, digits, size_t(n));
                        ::close(out);
                    }
                }
                ::close(client);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        const bool ok = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        return ok;
    }

    // Connections on which the client sent something.
    int received() const
    {
        QFile file(QFile::decodeName(m_counter));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toInt() : 0;
    }

    void stop()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    QByteArray m_counter;
};
