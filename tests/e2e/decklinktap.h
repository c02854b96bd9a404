#pragma once

// The simulated deck link between the desktop application and the deck program, as the end-to-end
// tests tap it, and the reports and files they use.

#include <algorithm>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace decktap {

struct LinkFrame
{
    bool toDeck = false;
    qint64 atMs = 0;
    qint64 atNs = 0;   // first report passed on
    qint64 doneNs = 0; // last report passed on
    uint8_t command = 0;
    uint8_t protocol = 0;
    QByteArray payload; // first report only
    bool dropped = false; // recorded, not passed on (see LinkTap::dropToDeck)
};

// The frames of one protocol the window sent the deck that were passed on (pages are protocol 1).
inline int framesToDeck(const QList<LinkFrame>& frames, uint8_t protocol)
{
    return int(std::count_if(frames.cbegin(), frames.cend(), [protocol](const LinkFrame& frame) {
        return frame.toDeck && frame.protocol == protocol && !frame.dropped;
    }));
}

inline int pagePackages(const QList<LinkFrame>& frames)
{
    return framesToDeck(frames, 1);
}

// The deck's answers with its device information.
inline int deviceInfoReplies(const QList<LinkFrame>& frames)
{
    return int(std::count_if(frames.cbegin(), frames.cend(), [](const LinkFrame& frame) {
        return !frame.toDeck && frame.command == 3 && frame.protocol == 3;
    }));
}

inline int listenOn(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    if (fd < 0 || size_t(encoded.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline int connectTo(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    if (fd < 0 || size_t(encoded.size()) >= sizeof(address.sun_path))
        return -1;
    // A deck program that takes no more hosts fails the connect after a while instead of holding
    // the tap's thread.
    timeval bound{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof(bound));
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sits on the link between the application and the deck program: the application finds it as
// the simulated deck NAME.sock, every report is passed on unchanged to the deck program's own
// socket and back, and the first report of every frame is recorded with its time.
class LinkTap
{
public:
    ~LinkTap() { stop(); }

    bool start(const QString& hostSide, const QString& deckSide)
    {
        m_listener = listenOn(hostSide);
        m_hostSide = hostSide;
        m_deckSide = deckSide;
        if (m_listener < 0)
            return false;
        m_clock.start();
        m_thread = std::thread([this] { run(); });
        return true;
    }

    // Unplugs the simulated deck (the application's socket goes away and the link closes) or
    // plugs it in again; the frames recorded so far are kept.
    void setPlugged(bool plugged) { m_plugged = plugged; }
    // A deck whose program ends and starts again behind a link that stays (a USB gadget whose
    // program restarts): the application's side stays connected while the deck program's closes,
    // and the tap connects to the deck program again once it serves its link. Off: the
    // application sees the link close with the deck program's.
    void setKeepsHostWhenDeckGoes(bool keep) { m_keepHost = keep; }
    bool isListening() const { return m_listening; }

    // A relay that outlives its host: when the application's link ends, its link to the deck
    // program stays open (and unread) until the tap stops; the next host gets a new one.
    void setHoldDeckLinks(bool hold) { m_holdDeckLinks = hold; }

    // A relay whose link to the deck program outlives its hosts: unplugging and a host's end
    // leave it open (what the deck sends meanwhile is recorded and goes nowhere), and the next
    // host is served over it.
    void setKeepsDeckLink(bool keep) { m_keepDeck = keep; }

    // What the application sends is passed on to the deck program from this moment (on the
    // tap's clock, see nowNs) on, in order; until then the tap holds it.
    void holdHostFramesUntil(qint64 ns) { m_holdHostUntilNs = ns; }

    // A deck slow to answer: what the deck sends reaches the application this much later (it is
    // recorded as it comes from the deck). 0 passes it on at once.
    void setAnswerDelayMs(int ms) { m_answerDelayNs = qint64(ms) * 1000000; }

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int* fd : {&m_listener, &m_host, &m_deck}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
        for (const int fd : m_held)
            ::close(fd);
        m_held.clear();
    }

    QList<LinkFrame> frames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }

    QList<LinkFrame> toDeck(uint8_t protocol) const
    {
        QList<LinkFrame> out;
        for (const LinkFrame& frame : frames())
            if (frame.toDeck && frame.protocol == protocol)
                out << frame;
        return out;
    }

    // A report as the deck sends it, handed to the application as if the deck had sent it.
    bool sendToHost(const QByteArray& report)
    {
        QMutexLocker lock(&m_mutex);
        m_toHost << report;
        return true;
    }

    // When each report handed to the application by sendToHost went out, on the tap's clock.
    QList<qint64> injectedNs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_injectedNs;
    }

    // A link that loses what the application sends: the next `count` frames of this protocol
    // that fit in one report are recorded (as dropped) but do not reach the deck.
    void dropToDeck(uint8_t protocol, int count)
    {
        QMutexLocker lock(&m_mutex);
        m_dropProtocol = protocol;
        m_dropCount = count;
    }

    // The whole report stream of the last frame of this protocol passed on to the deck, from now on.
    void keepStreamsOf(uint8_t protocol) { m_keptProtocol = protocol; }
    QByteArray keptStream() const
    {
        QMutexLocker lock(&m_mutex);
        return m_kept;
    }

    // Sends a report stream to the deck from the tap's thread, as the application's own frames go,
    // and records how long passing it on took, in nanoseconds.
    void sendToDeck(const QByteArray& stream)
    {
        QMutexLocker lock(&m_mutex);
        m_toDeck << stream;
    }
    QList<qint64> bareSendNs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_bareNs;
    }

    qint64 nowNs() const { return m_clock.nsecsElapsed(); }

    QList<LinkFrame> fromDeck(uint8_t command, uint8_t protocol) const
    {
        QList<LinkFrame> out;
        for (const LinkFrame& frame : frames())
            if (!frame.toDeck && frame.command == command && frame.protocol == protocol)
                out << frame;
        return out;
    }

private:
    void run()
    {
        QByteArray buffer(4096, '\0');
        quint64 continuation[2] = {0, 0}; // bytes of a frame still to come, per direction
        while (!m_stop) {
            if (!m_plugged && m_listener >= 0) {
                for (int* fd : {&m_listener, &m_host, &m_deck}) {
                    if (fd == &m_deck && m_keepDeck)
                        continue;
                    if (*fd >= 0)
                        ::close(*fd);
                    *fd = -1;
                }
                QFile::remove(m_hostSide);
                m_delayed.clear();
                m_heldFromHost.clear();
            } else if (m_plugged && m_listener < 0) {
                m_listener = listenOn(m_hostSide);
            }
            m_listening = m_listener >= 0;
            if (m_keepHost && m_host >= 0 && m_deck < 0) {
                m_deck = connectTo(m_deckSide);
                continuation[1] = 0;
            }
            pollfd fds[3] = {{m_listener, POLLIN, 0}, {m_host, POLLIN, 0}, {m_deck, POLLIN, 0}};
            QList<QByteArray> injected;
            QList<QByteArray> bare;
            {
                QMutexLocker lock(&m_mutex);
                if (m_host >= 0)
                    injected = std::exchange(m_toHost, {});
                if (m_deck >= 0)
                    bare = std::exchange(m_toDeck, {});
            }
            for (const QByteArray& report : std::as_const(injected)) {
                ::send(m_host, report.constData(), size_t(report.size()), MSG_NOSIGNAL);
                QMutexLocker lock(&m_mutex);
                m_injectedNs << m_clock.nsecsElapsed();
            }
            int pollMs = 50;
            while (!m_delayed.empty() && m_delayed.front().first <= m_clock.nsecsElapsed()) {
                if (m_host >= 0)
                    ::send(m_host, m_delayed.front().second.constData(), size_t(m_delayed.front().second.size()), MSG_NOSIGNAL);
                m_delayed.pop_front();
            }
            if (!m_delayed.empty())
                pollMs = int(qBound(qint64(1), (m_delayed.front().first - m_clock.nsecsElapsed()) / 1000000 + 1, qint64(50)));
            if (m_deck >= 0 && m_clock.nsecsElapsed() >= m_holdHostUntilNs) {
                for (const QByteArray& report : m_heldFromHost)
                    ::send(m_deck, report.constData(), size_t(report.size()), MSG_NOSIGNAL);
                m_heldFromHost.clear();
            } else if (!m_heldFromHost.empty()) {
                pollMs = int(qBound(qint64(1), (m_holdHostUntilNs - m_clock.nsecsElapsed()) / 1000000 + 1, qint64(pollMs)));
            }
            for (const QByteArray& stream : std::as_const(bare)) {
                const qint64 start = m_clock.nsecsElapsed();
                for (qsizetype at = 0; at + 1024 <= stream.size(); at += 1024)
                    ::send(m_deck, stream.constData() + at, 1024, MSG_NOSIGNAL);
                const qint64 took = m_clock.nsecsElapsed() - start;
                QMutexLocker lock(&m_mutex);
                m_bareNs << took;
            }
            if (::poll(fds, 3, pollMs) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                // A new host: the application (re)opened the deck.
                const int host = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (host >= 0) {
                    if (m_host >= 0)
                        ::close(m_host);
                    if (!m_keepDeck || m_deck < 0) {
                        letGoOfDeck();
                        m_deck = connectTo(m_deckSide);
                        continuation[1] = 0;
                    }
                    m_host = host;
                    continuation[0] = 0;
                    m_heldFromHost.clear();
                    m_delayed.clear();
                    if (m_deck < 0) {
                        // No deck program behind the tap: the application sees the link close.
                        ::close(m_host);
                        m_host = -1;
                    }
                }
            }
            for (int side = 1; side <= 2; ++side) {
                if (fds[side].fd < 0 || !(fds[side].revents & (POLLIN | POLLHUP)))
                    continue;
                const int from = side == 1 ? m_host : m_deck;
                const int to = side == 1 ? m_deck : m_host;
                // Everything that has arrived is passed on before waiting again, so the tap adds
                // as little as it can to a frame of many reports.
                bool closed = false;
                for (bool first = true;; first = false) {
                    const ssize_t n = ::recv(from, buffer.data(), size_t(buffer.size()), first ? 0 : MSG_DONTWAIT);
                    if (n < 0 && !first && (errno == EAGAIN || errno == EWOULDBLOCK))
                        break;
                    if (n == 0 && !endOfLink(from)) {
                        // An empty datagram carries no report; the deck program sends one to
                        // learn whether its host still reads. It is passed on as it came.
                        if (to >= 0)
                            ::send(to, "", 0, MSG_NOSIGNAL);
                        continue;
                    }
                    if (n <= 0) {
                        closed = true;
                        break;
                    }
                    const QByteArray report = buffer.left(n);
                    const bool opensFrame = continuation[side - 1] == 0;
                    const qsizetype frame = record(side == 1, report, continuation[side - 1]);
                    const qint64 delay = side == 2 ? m_answerDelayNs.load() : 0;
                    if (side == 1 && opensFrame && frame >= 0 && dropping(frame))
                        continue;
                    if (delay > 0)
                        m_delayed.emplace_back(m_clock.nsecsElapsed() + delay, report);
                    else if (side == 1 && (!m_heldFromHost.empty() || m_clock.nsecsElapsed() < m_holdHostUntilNs))
                        m_heldFromHost.push_back(report);
                    else if (to >= 0)
                        ::send(to, report.constData(), size_t(report.size()), MSG_NOSIGNAL);
                    if (frame >= 0) {
                        QMutexLocker lock(&m_mutex);
                        m_frames[frame].doneNs = m_clock.nsecsElapsed();
                    }
                }
                if (closed && side == 2 && m_keepHost) {
                    ::close(m_deck);
                    m_deck = -1;
                    break;
                }
                if (closed && side == 1 && m_keepDeck && m_deck >= 0) {
                    ::close(m_host);
                    m_host = -1;
                    m_heldFromHost.clear();
                    break;
                }
                if (closed) {
                    if (m_host >= 0)
                        ::close(m_host);
                    letGoOfDeck();
                    m_host = m_deck = -1;
                    m_delayed.clear();
                    m_heldFromHost.clear();
                    break;
                }
            }
        }
    }

    // A read of 0 bytes is an empty datagram or the other end's close: only a hang-up, with
    // nothing more to read, is the close. The hang-up is looked at after the read: the other end
    // may have closed since the poll that led to it.
    static bool endOfLink(int fd)
    {
        pollfd waiter{fd, POLLIN, 0};
        if (::poll(&waiter, 1, 0) < 0 || !(waiter.revents & POLLHUP))
            return false;
        char next = 0;
        return ::recv(fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }

    void letGoOfDeck()
    {
        if (m_deck >= 0 && m_holdDeckLinks)
            m_held.push_back(m_deck);
        else if (m_deck >= 0)
            ::close(m_deck);
        m_deck = -1;
    }

    // Whether this frame, whole in one report, is one to lose; it is marked so.
    bool dropping(qsizetype frame)
    {
        QMutexLocker lock(&m_mutex);
        if (m_dropCount <= 0 || m_frames[frame].protocol != m_dropProtocol)
            return false;
        --m_dropCount;
        m_frames[frame].dropped = true;
        return true;
    }

    // Records the report; the index of the frame this report ends, or -1.
    qsizetype record(bool toDeck, const QByteArray& report, quint64& continuation)
    {
        if (continuation > 0) {
            continuation -= qMin<quint64>(continuation, quint64(report.size()));
            QMutexLocker lock(&m_mutex);
            if (m_keeping)
                m_keeping->append(report);
            if (continuation == 0 && m_keeping) {
                m_kept = *m_keeping;
                m_keeping.reset();
            }
            return continuation == 0 ? m_openFrame : -1;
        }
        if (report.size() < 8 || uchar(report.at(0)) != 0x7C || uchar(report.at(1)) != 0x7C)
            return -1;
        const quint32 length = quint32(uchar(report.at(4))) | quint32(uchar(report.at(5))) << 8
            | quint32(uchar(report.at(6))) << 16 | quint32(uchar(report.at(7))) << 24;
        if (toDeck) {
            // The host's stream: header, payload and two bytes, padded to whole reports.
            const quint64 total = quint64(length) + 10;
            const quint64 reports = total / 1024 + 1;
            continuation = reports * 1024 - quint64(report.size());
        }
        LinkFrame frame;
        frame.toDeck = toDeck;
        frame.atMs = m_clock.elapsed();
        frame.atNs = m_clock.nsecsElapsed();
        frame.command = uint8_t(report.at(2));
        frame.protocol = uint8_t(report.at(3));
        frame.payload = report.mid(8, qMin<qsizetype>(length, report.size() - 8));
        QMutexLocker lock(&m_mutex);
        m_frames << frame;
        if (toDeck && continuation > 0) {
            m_openFrame = m_frames.size() - 1;
            if (m_keptProtocol >= 0 && frame.protocol == m_keptProtocol)
                m_keeping = std::make_unique<QByteArray>(report);
            return -1;
        }
        return m_frames.size() - 1;
    }

    int m_listener = -1;
    int m_host = -1;
    int m_deck = -1;
    QString m_hostSide;
    QString m_deckSide;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_plugged{true};
    std::atomic<bool> m_keepHost{false};
    std::atomic<bool> m_listening{false};
    std::atomic<qint64> m_answerDelayNs{0};
    std::atomic<bool> m_holdDeckLinks{false};
    std::atomic<bool> m_keepDeck{false};
    std::atomic<qint64> m_holdHostUntilNs{0};
    std::deque<QByteArray> m_heldFromHost; // the application's reports not passed on yet
    std::vector<int> m_held; // links to the deck program kept open after their host ended
    std::deque<std::pair<qint64, QByteArray>> m_delayed; // the deck's reports held back, with when they go
    std::thread m_thread;
    QElapsedTimer m_clock;
    mutable QMutex m_mutex;
    QList<LinkFrame> m_frames;
    uint8_t m_dropProtocol = 0;
    int m_dropCount = 0;
    QList<QByteArray> m_toHost;
    QList<QByteArray> m_toDeck;
    QList<qint64> m_bareNs;
    QList<qint64> m_injectedNs;
    qsizetype m_openFrame = -1;
    std::atomic<int> m_keptProtocol{-1};
    std::unique_ptr<QByteArray> m_keeping;
    QByteArray m_kept;
};

// A key-event report of the deck: header with the deck's payload length of 1014, the four key
// bytes, zero padding and the CRC of the payload.
inline QByteArray deckKeyReport(uint8_t position, uint8_t status)
{
    QByteArray payload(1014, '\0');
    payload[0] = char(position);
    payload[1] = char(position);
    payload[2] = 1;
    payload[3] = char(status);
    QByteArray report(1024, '\0');
    report[0] = char(0x7C);
    report[1] = char(0x7C);
    report[2] = 1;
    report[3] = 1;
    report[4] = char(0xF6);
    report[5] = char(0x03);
    report.replace(8, payload.size(), payload);
    uint16_t crc = 0xFFFF;
    for (char c : std::as_const(payload)) {
        crc ^= uint16_t(uint8_t(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    report[1022] = char(crc & 0xFF);
    report[1023] = char(crc >> 8);
    return report;
}

inline void writeJson(const QString& path, const QJsonObject& object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(object).toJson());
}

// Marks a seeded data root as an installation of the application at appPath: with the bundle's
// version file in it, the start takes the data root as its own, copies no default profile set
// and imports none beside the profiles a test seeded.
inline bool markInstalled(const QString& dataRoot, const QString& appPath)
{
    const QString bundled = QFileInfo(appPath).absolutePath() + QStringLiteral("/../Resources/Tavelo/TaveloDeck/version.txt");
    QDir().mkpath(dataRoot);
    QFile::remove(dataRoot + QStringLiteral("/version.txt"));
    return QFile::copy(bundled, dataRoot + QStringLiteral("/version.txt"));
}

inline QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The deck program swaps a freshly unpacked folder in with two renames: between them the folder
// is gone and its previous copy sits beside it as "<folder>.old". A test polling the deck's files
// waits that moment out; otherwise a page that has arrived seems to vanish and come back, and a
// QTRY check that has just seen it holds reports a failure when it looks again.
inline bool deckSwapUnderway(const QString& folder)
{
    return QFileInfo(QDir::cleanPath(folder) + QStringLiteral(".old")).isDir();
}

// Waits (at most 2 s) until no folder directly in `root` is being swapped in.
inline void waitOutDeckSwaps(const QString& root)
{
    QElapsedTimer waited;
    waited.start();
    const auto underway = [&] {
        return !QDir(root).entryList({QStringLiteral("*.old")}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
    };
    while (underway() && waited.elapsed() < 2000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A file of one of the deck's unpacked folders; empty when it is not there.
inline QString readDeckFile(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
        // The swap may have ended between the failed open and this look: the file is then back.
        if ((!deckSwapUnderway(folder) && !QFileInfo::exists(path)) || waited.elapsed() >= 2000)
            return QString();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
} // namespace decktap
