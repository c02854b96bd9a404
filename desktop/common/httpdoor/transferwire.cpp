// What curl tells a transfer of its connection and of the bytes on it: the sockets it opens, the
// request about to go, the answer's bytes as they came (before TLS is taken off, and after), and
// the weighing of the connection against what its answers carried.
#include "transfer.h"

#include "bounds.h"
#include "peerframes.h"
#include "trustedstore.h"

#include <openssl/ssl.h>

#include <sys/socket.h>

#include <algorithm>

namespace {

// The socket's send buffer of an upload: small, so that what curl counts as sent is what the peer
// has taken in, and an upload's headers' time starts once the service has its body. Not smaller:
// a loopback segment is 64 KiB, and a buffer of one segment waits for each delayed ACK.
constexpr int kUploadSendBufferBytes = 128 << 10;
// TLS records (curl tells two of each) weighed together while the answer's bytes keep coming.
constexpr int kRecordsWeighedTogether = 16;

// curl 7.88.1 tells an HTTP/2 stream's end only to its own reading. A peer's END_STREAM while the
// request's side is still open half-closes the stream in nghttp2 and tells curl nothing
// (on_frame_recv only wakes the transfer); curl learns of the end once the stream is closed on both
// sides (on_stream_close), as it is when the peer resets it after its answer (RST_STREAM with
// NO_ERROR: how a server that answered early asks the client to stop sending). Then
// http2_handle_stream_close takes the stream as ended cleanly (no error code, its final headers in,
// its trailers handed on), and the upload's next send finds the close handled and says "stream N
// closed" before it fails. That line is the stream's end, but not the answer's: a reset with
// NO_ERROR that came before the peer's END_STREAM closes the stream the same way, and curl's
// verbose lines and its result are the same for both (its debug builds alone tell the frames). It
// ends an answer whose announced length has come, never one without a length, which may have been
// cut short. (A stream only half-closed, whose peer takes none of the body, leaves curl nothing to
// tell: it stalls.)
bool isStreamClosedLine(const QByteArray &text)
{
    const QByteArray line = text.trimmed();
    constexpr QByteArrayView kStart("stream ");
    constexpr QByteArrayView kEnd(" closed");
    if (!line.startsWith(kStart) || !line.endsWith(kEnd) || line.size() <= kStart.size() + kEnd.size())
        return false;
    const QByteArray id = line.mid(kStart.size(), line.size() - kStart.size() - kEnd.size());
    return std::all_of(id.cbegin(), id.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void Transfer::noteUnderway()
{
    if (m_underway)
        return;
    m_underway = true;
    m_notes.underway = true;
}

int Transfer::onLookupStarted(void *, void *, void *self)
{
    static_cast<Transfer *>(self)->noteUnderway();
    return 0;
}

int Transfer::onSocketOpened(void *self, curl_socket_t socket, curlsocktype purpose)
{
    auto *transfer = static_cast<Transfer *>(self);
    if (purpose != CURLSOCKTYPE_IPCXN)
        return CURL_SOCKOPT_OK;
    transfer->noteUnderway();
    if (transfer->m_bodySize > 0) {
        const int bytes = kUploadSendBufferBytes;
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    }
    if (transfer->m_host)
        transfer->m_host->connections().opened(socket, transfer->m_bodySize > 0);
    return CURL_SOCKOPT_OK;
}

int Transfer::onRequestReady(void *self, char *peerIp, char *localIp, int peerPort, int localPort)
{
    auto *transfer = static_cast<Transfer *>(self);
    transfer->noteUnderway();
    if (TransferHost *host = transfer->m_host) {
        transfer->m_connection = host->connections().connectionBetween(localIp, localPort, peerIp, peerPort);
        // A host that agreed to no protocol of an upload's offer of HTTP/1.1 may speak HTTP/2
        // alone (nghttpd does): the request, not sent, goes on a fresh connection that offers it.
        // A host that speaks HTTP/1.1 without saying so is then asked over HTTP/1.1 again.
        if (transfer->m_offersHttp1Only && !transfer->hostAgreedToAProtocol()) {
            host->connections().noteAgreedToNothingOfHttp1Alone(transfer->m_url);
            host->connections().drop(transfer->m_connection);
            transfer->m_asksAgain = true;
            return CURL_PREREQFUNC_ABORT;
        }
        // A connection the door shut, or one whose HTTP/1.x peer sent bytes before this request,
        // carries it not: the request, not sent, goes on a fresh one. curl still keeps the
        // connection, and may find it alive: shut down, it is found dead and reused for nothing.
        if (!host->connections().mayCarryRequest(transfer->m_connection)) {
            host->connections().drop(transfer->m_connection);
            transfer->m_asksAgain = true;
            return CURL_PREREQFUNC_ABORT;
        }
        transfer->m_letGoStreamsBefore = host->connections().letGoStreams(transfer->m_connection);
        host->connections().requestGoes(transfer->m_connection, transfer->openSslSession());
    }
    if (transfer->m_bodySize > 0) {
        // A body read in chunks cannot be sent again should its server reset the stream for it.
        const bool whole = !transfer->m_bodyInChunks && transfer->m_host
                           && !transfer->m_host->connections().resetsAWholeFirstWindow(transfer->m_url);
        transfer->m_settingsFirst.requestGoes(transfer->agreedToHttp2(), transfer->usesTls13(),
                                              whole ? SettingsFirst::kWholeWindowBytes
                                                    : SettingsFirst::kHalfWindowBytes);
        // Only an HTTP/2 peer has windows to open.
        transfer->m_opensWindows = transfer->agreedToHttp2();
    }
    transfer->m_notes.requestSent = true;
    return CURL_PREREQFUNC_OK;
}

void *Transfer::openSslSession() const
{
    curl_tlssessioninfo *session = nullptr;
    if (curl_easy_getinfo(m_easy, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session
        || session->backend != CURLSSLBACKEND_OPENSSL)
        return nullptr;
    return session->internals;
}

bool Transfer::agreedToHttp2() const
{
    const void *session = openSslSession();
    const unsigned char *protocol = nullptr;
    unsigned int length = 0;
    if (session)
        SSL_get0_alpn_selected(static_cast<const SSL *>(session), &protocol, &length);
    return length == 2 && protocol[0] == 'h' && protocol[1] == '2';
}

bool Transfer::usesTls13() const
{
    const void *session = openSslSession();
    return session && SSL_version(static_cast<const SSL *>(session)) >= TLS1_3_VERSION;
}

bool Transfer::hostAgreedToAProtocol() const
{
    const void *session = openSslSession();
    if (!session)
        return true;  // nothing to tell by: HTTP/1.1, as offered
    const unsigned char *protocol = nullptr;
    unsigned int length = 0;
    SSL_get0_alpn_selected(static_cast<const SSL *>(session), &protocol, &length);
    return length > 0;
}

CURLcode Transfer::onSslContext(CURL *, void *sslContext, void *)
{
    return TrustedStore::applyTo(sslContext) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

int Transfer::onWire(CURL *, curl_infotype type, char *data, size_t size, void *self)
{
    auto *transfer = static_cast<Transfer *>(self);
    if (type == CURLINFO_TEXT && !transfer->m_http1 && !transfer->m_streamEnded
        && isStreamClosedLine(QByteArray::fromRawData(data, qsizetype(size)))) {
        transfer->m_streamEnded = true;
        transfer->m_notes.activity = true;
    }
    if (type == CURLINFO_HEADER_IN || type == CURLINFO_DATA_IN) {
        // curl reads on, up to a hundred of its buffers, before it asks the progress callback,
        // which weighs the framing and ends the answer past its bound: an answer past it with what
        // came before stops curl's reading here.
        if (!transfer->m_pastFramingBound
            && transfer->m_wireBytes - transfer->heldBytes() - (transfer->m_headerBytes + transfer->m_bodyBytes)
                   > kMaxFramingBytes + kFramingPerByte * (transfer->m_headerBytes + transfer->m_bodyBytes))
            curl_easy_pause(transfer->m_easy, CURLPAUSE_RECV);
        // A plain connection has no TLS session to bound its reading to the engine's turn: past
        // the turn, the answer's next bytes are held (body()), which ends curl's reading in this
        // call, and it reads on once the engine's other sockets have had their turn. (A pause
        // asked here would have curl read once more.)
        if (type == CURLINFO_DATA_IN && !transfer->m_heldForTurn && transfer->m_host && !transfer->isHttps()
            && transfer->m_host->connections().turnHasPassed()) {
            transfer->m_heldForTurn = true;
            transfer->m_host->readLater(transfer);
        }
        qint64 counted = qint64(size);
        // A body of a known length ends there: what curl read past it in the same buffer is left
        // on the connection (which is then not used again), not this answer's framing.
        if (type == CURLINFO_DATA_IN && transfer->m_http1 && !transfer->m_chunked) {
            if (const qint64 announced = transfer->announcedLength(); announced >= 0)
                counted = qBound<qint64>(0, announced - transfer->m_dataInBytes, counted);
            transfer->m_dataInBytes += qint64(size);
        } else if (type == CURLINFO_DATA_IN && !transfer->m_http1) {
            transfer->m_dataInBytes += qint64(size);
        }
        transfer->m_wireBytes += counted;
        if (transfer->m_heldForTurn && type == CURLINFO_DATA_IN)
            transfer->m_heldWireBytes += counted;
        // curl tells an HTTP/1.x body's bytes as they came, before it takes its chunks apart: the
        // last chunk says the answer is whole, whatever is still to be sent of the request.
        if (type == CURLINFO_DATA_IN && transfer->m_chunked && !transfer->m_chunks.ended()) {
            transfer->m_chunks.read(data, qint64(size));
            if (transfer->m_chunks.ended())
                transfer->m_notes.activity = true;
        }
    }
    // Its news, so that the body waiting for them goes on once curl has returned (tell()).
    if (type == CURLINFO_SSL_DATA_IN && transfer->m_settingsFirst.read(data, size))
        transfer->m_notes.activity = true;
    if (type == CURLINFO_SSL_DATA_IN && !transfer->m_pastFramingBound && !transfer->m_connectionShut) {
        // Told of each TLS record read. curl reads an HTTP/2 connection on while its frames carry
        // nothing for a stream, without a callback that could end it: a flood of empty frames
        // is weighed here, and its connection shut, which ends curl's reading. While the answer's
        // own bytes keep coming the records are weighed a few at a time (a weighing walks every
        // transfer on the connection, and asks the system twice on a plain one), what the answer
        // carried counted at each; a record after which nothing of it came is weighed at once.
        const qint64 taken = transfer->m_headerBytes + transfer->m_bodyBytes;
        if (taken > transfer->m_takenAtWeighing && ++transfer->m_recordsUnweighed < kRecordsWeighedTogether) {
            if (transfer->m_host && transfer->m_connection != kNoConnection)
                transfer->countCarried();
            return 0;
        }
        transfer->m_takenAtWeighing = taken;
        transfer->m_recordsUnweighed = 0;
        transfer->weighConnection();
    }
    return 0;
}

int Transfer::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *transfer = static_cast<Transfer *>(self);
    if (qint64(uploaded) != transfer->m_uploaded) {
        transfer->m_uploaded = qint64(uploaded);
        transfer->m_notes.uploadMoved = true;
    }
    const qint64 taken = transfer->m_headerBytes + transfer->m_bodyBytes;
    // This answer's own bytes: chunk lines and trailers are all curl hands on of its framing.
    const qint64 framing = transfer->m_wireBytes - transfer->heldBytes() - taken;
    const qint64 allowed = kMaxFramingBytes + kFramingPerByte * taken;
    if (!transfer->m_pastFramingBound && !transfer->m_connectionShut && framing > allowed) {
        transfer->m_pastFramingBound = true;
        transfer->m_excess = {framing, allowed};
    } else if (!transfer->m_pastFramingBound && !transfer->m_connectionShut) {
        transfer->weighConnection();
    }
    return transfer->m_pastFramingBound || transfer->m_connectionShut ? 1 : 0;  // 1: curl ends the transfer
}

void Transfer::weighConnection()
{
    // What no answer's bytes show (empty frames, a stream's framing, TLS records) is weighed on
    // the connection, against every answer it carried.
    if (!m_host || m_connection == kNoConnection)
        return;
    countCarried();
    // An HTTP/1.x connection carries one answer at a time: once this one is whole, what the peer
    // sent past it stays on the connection, which is then not used again; it is no flood of an
    // answer.
    if (m_http1 && isAnswerWhole())
        return;
    const Excess excess = m_host->connections().weigh(m_connection, !m_answerDone);
    // The peer floods the connection: nothing more is read of it, for any answer.
    if (excess.beside > excess.allowed)
        m_host->connections().stopReading(m_connection, excess);
}

void Transfer::goesOnSession(const std::shared_ptr<PeerFrames> &frames)
{
    m_frames = frames;
    if (m_host && m_connection != kNoConnection)
        m_host->connections().watchFrames(m_connection, frames);
}

void Transfer::countCarried()
{
    const qint64 taken = m_headerBytes + m_bodyBytes + heldBytes();
    m_host->connections().addCarried(m_connection, taken - m_carriedOnConnection);
    m_carriedOnConnection = taken;
    m_sentOnConnection = m_uploaded;
    // Where its peer's frames are not seen, what they would be owed at most for the body sent.
    const bool seen = m_frames && m_frames->readsPeer();
    m_owedUnseenOnConnection = m_opensWindows && !seen ? m_uploaded * kUnseenOwedBytesPerSentByte : 0;
}

qint64 Transfer::heldBytes() const
{
    // curl tells an HTTP/2 answer's body as it takes it off its stream, and hands those same bytes
    // to the write callback, decoding nothing: what it told and has not handed on it holds. Once
    // the write callback paused for a caller that does not take, curl goes on taking the stream's
    // bytes while it reads a neighbour's on the same connection, up to the stream's window.
    if (!m_http1)
        return qMax<qint64>(0, m_dataInBytes - m_bodyBytes);
    return m_heldWireBytes;
}

qint64 Transfer::stillOwed() const
{
    const qint64 announced = announcedLength();
    const qint64 left =
        m_answerDone && announced >= 0 ? qMax<qint64>(announced - m_bodyBytes, 0) : kCurl7881StreamWindowBytes;
    const qint64 bytes = qMin(left, kCurl7881StreamWindowBytes);
    return bytes + bytes / kLetGoBytesPerFramingByte;
}

void Transfer::noteConnectionShut(const Excess &excess)
{
    if (m_connectionShut)
        return;
    m_connectionShut = true;
    m_excess = excess;
}
