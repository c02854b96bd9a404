#include "enginesockets.h"

#include <QElapsedTimer>

#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#ifdef __linux__
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <sys/ioctl.h>
#endif

#include <cstddef>

namespace {

#ifdef __linux__
// The system's record of the connection, told at least through the field that ends at fieldEnd
// (an older system tells a shorter one), and the count an ioctl tells beside it; false where either
// fails.
bool tcpCounts(curl_socket_t socket, std::size_t fieldEnd, unsigned long request, tcp_info &info, int &count)
{
    socklen_t length = sizeof info;
    return ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && length >= socklen_t(fieldEnd)
           && ::ioctl(socket, request, &count) == 0;
}
#endif

// A filter in front of a session's reading: past its turn, once it has read in it, a read at the
// end of a record finds nothing, as on a socket without bytes. A record begun is read whole: OpenSSL
// reads a record's header and then its body, and a session that read neither whole in a turn would
// have nothing to show for it.
struct TurnReading
{
    // A TLS record's header: its type, version and the length of the body that follows.
    static constexpr int kHeaderBytes = 5;

    const EngineSockets::Turn *turn = nullptr;
    std::shared_ptr<EngineSockets::Counts> counts;
    // The last turn in which it read bytes.
    quint64 readIn = 0;
    // Where its reading stands in the peer's records: of the next header, what it read; of the
    // body under way, what is still to come.
    unsigned char header[kHeaderBytes] = {};
    int headerRead = 0;
    int bodyLeft = 0;

    bool betweenRecords() const { return headerRead == 0 && bodyLeft == 0; }
    void passed(const char *bytes, int size)
    {
        while (size > 0) {
            if (bodyLeft > 0) {
                const int skipped = qMin(bodyLeft, size);
                bodyLeft -= skipped;
                bytes += skipped;
                size -= skipped;
                continue;
            }
            header[headerRead++] = static_cast<unsigned char>(*bytes++);
            --size;
            if (headerRead == kHeaderBytes) {
                bodyLeft = (header[3] << 8) | header[4];
                headerRead = 0;
            }
        }
    }
};

int readInTurn(BIO *bio, char *out, int size)
{
    auto *reading = static_cast<TurnReading *>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    if (reading->readIn == reading->turn->number && reading->betweenRecords()
        && reading->turn->deadline.hasExpired()) {
        BIO_set_retry_read(bio);
        return -1;
    }
    const int read = BIO_read(BIO_next(bio), out, size);
    BIO_copy_next_retry(bio);
    if (read > 0) {
        reading->readIn = reading->turn->number;
        reading->passed(out, read);
        if (reading->counts)
            reading->counts->read += read;
    }
    return read;
}

int writeThrough(BIO *bio, const char *in, int size)
{
    BIO_clear_retry_flags(bio);
    const int written = BIO_write(BIO_next(bio), in, size);
    BIO_copy_next_retry(bio);
    auto *reading = static_cast<TurnReading *>(BIO_get_data(bio));
    if (written > 0 && reading && reading->counts)
        reading->counts->written += written;
    return written;
}

long controlThrough(BIO *bio, int command, long number, void *pointer)
{
    return BIO_ctrl(BIO_next(bio), command, number, pointer);
}

int createFilter(BIO *bio)
{
    BIO_set_init(bio, 1);
    return 1;
}

int destroyFilter(BIO *bio)
{
    delete static_cast<TurnReading *>(BIO_get_data(bio));
    BIO_set_data(bio, nullptr);
    return 1;
}

BIO_METHOD *turnFilter()
{
    // Made once for the process and never freed: the sessions of any engine use it to the end.
    static BIO_METHOD *const method = [] {
        BIO_METHOD *made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_FILTER, "door turn");
        if (made
            && (BIO_meth_set_read(made, readInTurn) != 1 || BIO_meth_set_write(made, writeThrough) != 1
                || BIO_meth_set_ctrl(made, controlThrough) != 1 || BIO_meth_set_create(made, createFilter) != 1
                || BIO_meth_set_destroy(made, destroyFilter) != 1)) {
            BIO_meth_free(made);
            made = nullptr;
        }
        return made;
    }();
    return method;
}

} // namespace

qint64 EngineSockets::receivedOn(curl_socket_t socket)
{
#ifdef __linux__
    tcp_info info{};
    int unread = 0;
    // What waits in the system's buffer is not read yet.
    if (!tcpCounts(socket, offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received, FIONREAD, info,
                   unread))
        return -1;
    return qint64(info.tcpi_bytes_received) - unread;
#else
    Q_UNUSED(socket);
    return -1;
#endif
}

qint64 EngineSockets::writtenTo(curl_socket_t socket)
{
#ifdef __linux__
    tcp_info info{};
    int queued = 0;
    if (!tcpCounts(socket, offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked, SIOCOUTQ, info,
                   queued))
        return -1;
    return qint64(info.tcpi_bytes_acked) + queued;
#else
    Q_UNUSED(socket);
    return -1;
#endif
}

bool EngineSockets::writable(curl_socket_t socket)
{
    pollfd one{socket, POLLOUT, 0};
    return ::poll(&one, 1, 0) != 0;
}

bool EngineSockets::readableWithin(curl_socket_t socket, qint64 ns)
{
    QElapsedTimer clock;
    clock.start();
    do {
        pollfd one{socket, POLLIN, 0};
        if (::poll(&one, 1, 0) != 0)
            return true;
        ::sched_yield();
    } while (clock.nsecsElapsed() < ns);
    return false;
}

bool EngineSockets::boundToTurns(void *ssl, const Turn *turn, std::shared_ptr<Counts> counts)
{
    auto *session = static_cast<SSL *>(ssl);
    BIO *const reading = session ? SSL_get_rbio(session) : nullptr;
    BIO_METHOD *const method = turnFilter();
    if (!reading || !method)
        return false;
    // Writes are counted only where they go to the same BIO as the reads (curl's one BIO of the
    // connection): the filter then stands for both.
    const bool writes = counts && SSL_get_wbio(session) == reading;
    if (writes) {
        // What the session took and gave before (its handshake): the BIO below counts it.
        counts->read = qint64(BIO_number_read(reading));
        counts->written = qint64(BIO_number_written(reading));
        counts->counting = true;
    } else {
        counts.reset();
    }
    BIO *const filter = BIO_new(method);
    if (!filter)
        return false;
    BIO_set_data(filter, new TurnReading{turn, std::move(counts)});
    // The session holds its reading BIO once for reading (and once more for writing, where it is
    // the same one): the filter's chain takes a hold of its own before the session lets go of its.
    BIO_up_ref(reading);
    BIO_push(filter, reading);
    SSL_set0_rbio(session, filter);
    if (writes) {
        // The session holds the filter once for each side, as it held the BIO below it.
        BIO_up_ref(filter);
        SSL_set0_wbio(session, filter);
    }
    return true;
}
