#include "transfer.h"

#include "bounds.h"
#include "policy.h"
#include "trustedstore.h"

#include <openssl/ssl.h>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// The socket's send buffer of an upload: small, so that what curl counts as sent is what the peer
// has taken in, and an upload's headers' time starts once the service has its body. Not smaller:
// a loopback segment is 64 KiB, and a buffer of one segment waits for each delayed ACK.
constexpr int kUploadSendBufferBytes = 128 << 10;
// curl's reads of a plain http answer: each costs a call to the system and an acknowledgement, so
// a large answer is read in few. curl keeps one such buffer a transfer; beside the door's
// read-ahead a paused transfer holds at most that much more of its answer. Over TLS curl reads a
// record at a time whatever its buffer, and an HTTP/2 stream's share of it is what curl holds of
// the stream unhanded, which its connection's weighing allows for (bounds.h): https keeps curl's
// own size.
constexpr long kReceiveBufferBytes = 256 << 10;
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

// What curl ends a transfer with when its peer ended it (its stream reset or closed under an upload,
// its connection closed or gone away): the peer sends nothing more of it. Any other end (the door's
// callbacks, curl's bounds and times, whatever else) was the client's, and its peer may still send.
bool isPeersEnd(CURLcode result)
{
    switch (result) {
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP2:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return true;
    default:
        return false;
    }
}

// The body's length after one more header line of an answer, as curl 7.88.1 reads it (each form
// below was read by curl itself): a line that begins "Content-Length:", in any case, with no blank
// before its colon and not folded; after the colon spaces and tabs, an optional '+', and the longest
// run of decimal digits, whatever follows them ("10, 10", "10abc" and "10.5" are 10, "0x10" is 0).
// A later line replaces an earlier one. A value past 63 bits is no length, and leaves the one
// before (curl then reads to the connection's end); a line without digits, with a '-' or other
// white space before them, ends the transfer in curl ("Invalid Content-Length"): -1.
qint64 lengthAfter(qint64 before, QByteArrayView line)
{
    constexpr QByteArrayView kName("Content-Length:");
    if (line.size() < kName.size() || line.first(kName.size()).compare(kName, Qt::CaseInsensitive) != 0)
        return before;
    qsizetype at = kName.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    if (at < line.size() && line[at] == '+')
        ++at;
    qint64 length = 0;
    const qsizetype digitsAt = at;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        const int digit = line[at] - '0';
        if (length > (std::numeric_limits<qint64>::max() - digit) / 10)
            return before;
        length = length * 10 + digit;
    }
    return at > digitsAt ? length : -1;
}

} // namespace

Transfer *startTransfer(TransferHost *host, const HopRequest &request)
{
    auto transfer = std::make_unique<Transfer>(request);
    if (host->connections().agreedToNothingOfHttp1Alone(request.url))
        transfer->offerHttp2();
    host->add(transfer.get());
    return transfer.release();
}

Transfer::Transfer(const HopRequest &request)
    : m_url(request.url), m_body(request.bodyComesInChunks ? QByteArray() : request.body),
      m_bodySize(request.bodySize), m_bodyInChunks(request.bodyComesInChunks),
      m_answerBound(request.answerBound), m_followsRedirects(request.followsRedirects)
{
    m_easy = curl_easy_init();
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
    // "//a/./b" is "/a/b": the path a service reads, whoever wrote the address.
    const QByteArray address = request.url.adjusted(QUrl::NormalizePathSegments).toEncoded();
    curl_easy_setopt(m_easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // Ending a hop never waits for its name lookup: curl leaves the lookup's thread to finish
    // and clean up on its own.
    curl_easy_setopt(m_easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The door follows redirects itself, each against its rule, and decodes nothing: the
    // bytes it counts are the bytes its caller reads.
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    // No proxy from the environment: a LAN device or a loopback peer is asked directly, and a
    // service's address is the one the settings name.
    curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
    // An upload takes a connection of its own, so HTTP/2 gains it nothing; and curl's HTTP/2 loses
    // an answer that comes before the upload ends when the service then resets the stream, as
    // services do that refuse a body at its headers. An https upload offers HTTP/1.1 alone, and
    // HTTP/2 only to a host that agrees to nothing else (onRequestReady).
    m_offersHttp1Only = m_bodySize > 0 && request.http2Allowed && DoorPolicy::isHttps(request.url);
    offerHttpVersion(request.http2Allowed && !m_offersHttp1Only);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    if (!DoorPolicy::isHttps(request.url))
        curl_easy_setopt(m_easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &Transfer::onRequestReady);
    curl_easy_setopt(m_easy, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    // A hop curl keeps in its queue, for a connection of its host or a stream of one, is told
    // none of these: the first of them says it left the queue.
    curl_easy_setopt(m_easy, CURLOPT_RESOLVER_START_FUNCTION, &Transfer::onLookupStarted);
    curl_easy_setopt(m_easy, CURLOPT_RESOLVER_START_DATA, this);
    curl_easy_setopt(m_easy, CURLOPT_SOCKOPTFUNCTION, &Transfer::onSocketOpened);
    curl_easy_setopt(m_easy, CURLOPT_SOCKOPTDATA, this);
    // The answer's own bytes as curl read them, after TLS and before dechunking: what its
    // framing is weighed by.
    curl_easy_setopt(m_easy, CURLOPT_DEBUGFUNCTION, &Transfer::onWire);
    curl_easy_setopt(m_easy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_VERBOSE, 1L);
    if (DoorPolicy::isHttps(request.url)) {
        // curl reads no file of authorities itself: each connection is handed the one store the
        // process built (trustedstore.h).
        curl_easy_setopt(m_easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(m_easy, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(m_easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::onSslContext);
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, request.verifiesPeer ? 1L : 0L);
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, request.verifiesPeer ? 2L : 0L);
    }

    const QByteArray &verb = request.verb;
    const bool uploads = m_bodySize > 0;
    if (verb == "GET") {
        curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
    } else if (verb == "HEAD") {
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    } else if (uploads || verb == "POST" || verb == "PUT") {
        curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_bodySize));
        curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &Transfer::onUploadRead);
        curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
        if (verb != "POST")
            curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, verb.constData());
    } else {
        curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, verb.constData());
    }
    // A connection kept from an earlier answer has a system's send buffer.
    if (uploads)
        curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);

    bool hasContentType = false;
    bool hasUserAgent = false;
    bool hasAcceptLanguage = false;
    for (const auto &header : request.headers) {
        const QByteArray name = header.first.toLower();
        hasContentType = hasContentType || name == "content-type";
        hasUserAgent = hasUserAgent || name == "user-agent";
        hasAcceptLanguage = hasAcceptLanguage || name == "accept-language";
        // An empty value is sent as "Name;", curl's spelling of a header without one.
        const QByteArray line = header.second.isEmpty() ? header.first + ';' : header.first + ": " + header.second;
        m_headers = curl_slist_append(m_headers, line.constData());
    }
    // Services that tell browsers from other clients, or pick a language, get the answer a
    // browser gets.
    if (!hasUserAgent)
        m_headers = curl_slist_append(m_headers, "User-Agent: Mozilla/5.0");
    if (!hasAcceptLanguage)
        m_headers = curl_slist_append(m_headers, "Accept-Language: en-US,*");
    if (uploads && !hasContentType)
        m_headers = curl_slist_append(m_headers, "Content-Type: application/x-www-form-urlencoded");
    // The body goes at once; a service that wants it later has said so by its answer.
    m_headers = curl_slist_append(m_headers, "Expect:");
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
}

Transfer::~Transfer()
{
    if (m_host) {
        // A stream ended here before its end keeps what its peer still sends of it: those bytes are
        // not the framing of the next answer on the connection. (An HTTP/1.x connection let go
        // mid-answer is closed.) An answer told whole before its upload ended owes nothing.
        if (!m_answerWhole && !isAnswerWhole() && !m_endedByPeer && !m_connectionShut
            && m_connection != kNoConnection) {
            countCarried();
            m_host->connections().addLetGo(m_connection, stillOwed());
        }
        m_host->remove(this);
    }
    curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

bool Transfer::isHttps() const
{
    return DoorPolicy::isHttps(m_url);
}

bool Transfer::answerBegun() const
{
    // curl keeps an HTTP/2 answer's status as its frame is read, whichever stream reads it, and
    // hands its headers on only once this transfer runs.
    return m_headerBytes > 0 || curl_easy_nextheader(m_easy, CURLH_PSEUDO, -1, nullptr) != nullptr;
}

bool Transfer::usedHttp2() const
{
    long version = 0;
    curl_easy_getinfo(m_easy, CURLINFO_HTTP_VERSION, &version);
    return version == CURL_HTTP_VERSION_2_0;
}

Hop::Notes Transfer::takeNotes()
{
    Notes notes = std::move(m_notes);
    m_notes = Notes();
    return notes;
}

void Transfer::finish(CURLcode result)
{
    // An answer that came whole before its upload ended is the service's word on the request,
    // whatever curl then makes of the body it still held: over HTTP/2 the stream the service
    // closed under it ends in a framing error.
    m_answerWhole = result == CURLE_OK || isAnsweredBeforeUploadEnded() || (m_streamEnded && isAnswerWhole());
    m_endedByPeer = isPeersEnd(result);
    // A kept HTTP/1.x connection is checked for stray bytes before its next request.
    if (result == CURLE_OK && m_host)
        m_host->connections().noteAnswered(m_connection, !usedHttp2());
    // curl's own bound on one header line is a bound on the answer's headers like the door's.
    if (result == CURLE_OUT_OF_MEMORY)
        m_pastHeaderLineBound = true;
    m_notes.done = true;
    if (m_answerWhole) {
        m_notes.error = QNetworkReply::NoError;
        m_notes.errorText.clear();
    } else if (m_chunked && m_chunks.broken()) {
        // curl's parser refused the chunks (told as a failed read, or a trailer it could not
        // store): the peer's framing is at fault, not the connection, in curl's words.
        m_notes.error = QNetworkReply::ProtocolFailure;
        m_notes.errorText = textOf(m_notes.error, result);
    } else if (m_streamEnded && m_answerDone && announcedLength() < 0) {
        m_notes.error = QNetworkReply::ProtocolFailure;
        m_notes.errorText = QStringLiteral("HTTP/2 stream reset by its peer during the upload: an answer without a "
                                           "length cannot be told whole");
    } else {
        m_notes.error = errorOf(result);
        m_notes.errorText = textOf(m_notes.error, result);
    }
}

bool Transfer::isAnswerWhole() const
{
    if (!m_answerDone)
        return false;
    // A HEAD's answer, and these statuses, have no body.
    if (m_answerBound < 0 || m_status == 204 || m_status == 304)
        return true;
    // A coded body ends by its coding, its last chunk; its length, if any, does not count.
    if (!header("Transfer-Encoding").isEmpty())
        return m_chunked && m_chunks.ended();
    if (const qint64 announced = announcedLength(); announced >= 0)
        return m_bodyBytes >= announced;
    // Without a length an answer ends with its stream or its connection, which curl alone tells
    // (its own end of the transfer): a stream its peer closed under the upload may have been
    // reset before its end (isStreamClosedLine()).
    return false;
}

bool Transfer::isAnsweredBeforeUploadEnded() const
{
    return m_bodySize > 0 && m_uploaded < m_bodySize && isAnswerWhole();
}

void Transfer::noteConnectionShut(const Excess &excess)
{
    if (m_connectionShut)
        return;
    m_connectionShut = true;
    m_excess = excess;
}

void Transfer::offerHttpVersion(bool http2)
{
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION, http2 ? long(CURL_HTTP_VERSION_2TLS) : long(CURL_HTTP_VERSION_1_1));
    // Requests asked together of a host wait for its first connection to say whether it speaks
    // HTTP/2, and then share it, instead of each opening (and shaking hands on) a connection of its
    // own. Only of an https host: its handshake tells an HTTP/1.1 one at once, where curl learns a
    // plain http host by an answer, and its requests would wait one for another's.
    curl_easy_setopt(m_easy, CURLOPT_PIPEWAIT, http2 && isHttps() ? 1L : 0L);
}

void Transfer::offerHttp2()
{
    if (!m_offersHttp1Only)
        return;
    m_offersHttp1Only = false;
    offerHttpVersion(true);
}

bool Transfer::hostAgreedToAProtocol() const
{
    curl_tlssessioninfo *session = nullptr;
    if (curl_easy_getinfo(m_easy, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session
        || session->backend != CURLSSLBACKEND_OPENSSL || !session->internals)
        return true;  // nothing to tell by: HTTP/1.1, as offered
    const unsigned char *protocol = nullptr;
    unsigned int length = 0;
    SSL_get0_alpn_selected(static_cast<const SSL *>(session->internals), &protocol, &length);
    return length > 0;
}

void Transfer::prepareToAskAgain()
{
    // Nothing of its body was read: a hop is asked again only before its request is sent. A hop
    // with a body takes a fresh connection (the constructor), which holds no stray bytes and
    // carried no answer the door could have shut it for; it is asked again when its host agreed
    // to no protocol, now offering HTTP/2.
    offerHttp2();
    m_asksAgain = false;
    m_connection = kNoConnection;
    m_carriedOnConnection = 0;
    m_sentOnConnection = 0;
    m_errorText[0] = '\0';
    curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
}

Hop::Shown Transfer::shown() const
{
    Shown shown;
    shown.status = m_status;
    shown.reason = m_reason;
    shown.headers = m_answerHeaders;
    shown.usedHttp2 = usedHttp2();
    shown.bodyBytes = m_bodyBytes;
    shown.uploaded = m_uploaded;
    shown.uploadTotal = m_bodySize;
    shown.answeredBeforeUploadEnded = isAnsweredBeforeUploadEnded();
    shown.pastBodyBound = m_pastBodyBound;
    shown.pastHeaderBound = m_pastHeaderBound;
    shown.pastHeaderLineBound = m_pastHeaderLineBound;
    shown.pastFramingBound = m_pastFramingBound;
    shown.connectionShut = m_connectionShut;
    shown.excess = m_excess;
    return shown;
}

void Transfer::tell()
{
    // The listener may delete this transfer: it runs from a copy.
    const std::function<void()> listener = m_listener;
    if (listener)
        listener();
}

size_t Transfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    return static_cast<Transfer *>(self)->header(data, size * count);
}

size_t Transfer::header(const char *data, size_t length)
{
    m_notes.activity = true;
    m_headerBytes += qint64(length);
    if (m_headerBytes > kMaxHeaderBytes) {
        m_pastHeaderBound = true;
        return 0;
    }
    if (m_answerDone)
        return length;  // a chunked answer's trailers
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new answer: the one before was an interim one (100 Continue).
        m_answerHeaders.clear();
        m_announcedLength = -1;
        m_http1 = line.startsWith("HTTP/1.");
        const QList<QByteArray> parts = line.split(' ');
        m_status = parts.size() > 1 ? parts[1].toInt() : 0;
        const qsizetype reasonAt = line.indexOf(' ', line.indexOf(' ') + 1);
        m_reason = reasonAt > 0 ? line.mid(reasonAt + 1) : QByteArray();
        return length;
    }
    if (line.isEmpty()) {
        if (m_status < 200)
            return length;  // the end of an interim answer
        m_answerDone = true;
        m_notes.headersDone = true;
        // An HTTP/1.x body in chunks (its last coding); HTTP/2 has no transfer coding.
        m_chunked = m_http1 && header("Transfer-Encoding").trimmed().toLower().endsWith("chunked");
        // A redirect the door follows has a bound of its own for its body.
        const bool redirect = m_followsRedirects && DoorPolicy::isFollowedRedirect(m_status);
        m_bodyBound = m_answerBound < 0 ? -1 : redirect ? HttpDoor::kMaxRedirectBodyBytes : m_answerBound;
        // An answer announced past its bound is not read.
        if (const qint64 announced = announcedLength(); announced >= 0 && m_bodyBound >= 0 && announced > m_bodyBound) {
            m_pastBodyBound = true;
            return 0;
        }
        return length;
    }
    m_announcedLength = lengthAfter(m_announcedLength, QByteArrayView(data, qsizetype(length)));
    if ((line.front() == ' ' || line.front() == '\t') && !m_answerHeaders.isEmpty()) {
        m_answerHeaders.last().second += ' ' + line;
        return length;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0)
        m_answerHeaders.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return length;
}

size_t Transfer::onBody(char *data, size_t size, size_t count, void *self)
{
    return static_cast<Transfer *>(self)->body(data, size * count);
}

size_t Transfer::body(const char *data, size_t length)
{
    // The caller's thread is far behind: curl keeps these bytes for later, and reads on for this
    // answer only once they are asked for again.
    if (m_untaken >= kMostUntakenBytes) {
        m_receivePaused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    m_notes.activity = true;
    m_bodyBytes += qint64(length);
    if (m_bodyBound >= 0 && m_bodyBytes > m_bodyBound) {
        m_pastBodyBound = true;
        return 0;  // curl ends the transfer here: nothing past the bound is read on
    }
    m_notes.body.append(data, qsizetype(length));
    m_untaken += qint64(length);
    // Handed on as it grows, not only once curl returns: the caller's thread takes it while curl
    // reads on, and the read-ahead seldom fills. (The hop only queues it for its thread.)
    if (m_notes.body.size() >= kMostUntakenBytes / 4)
        tell();
    return length;
}

size_t Transfer::onUploadRead(char *buffer, size_t size, size_t count, void *self)
{
    auto *transfer = static_cast<Transfer *>(self);
    const qint64 room = qint64(size * count);
    const qint64 n = qMin(room, qint64(transfer->m_body.size()) - transfer->m_readAt);
    if (n > 0) {
        std::memcpy(buffer, transfer->m_body.constData() + transfer->m_readAt, size_t(n));
        transfer->m_readAt += n;
    }
    if (!transfer->m_bodyInChunks)
        return size_t(qMax<qint64>(n, 0));
    if (transfer->m_bodyFailed)
        return CURL_READFUNC_ABORT;
    const qint64 held = qint64(transfer->m_body.size()) - transfer->m_readAt;
    if (held == 0 && transfer->m_readAt > 0) {
        transfer->m_body.clear();
        transfer->m_readAt = 0;
    }
    if (!transfer->m_bodyAllFed && held < kBodyChunkBytes && !transfer->m_bodyAsked && transfer->m_bodyWanted) {
        // Asked of the caller's thread, which reads the device there: nothing is called back from
        // here.
        transfer->m_bodyAsked = true;
        transfer->m_bodyWanted();
    }
    if (n > 0)
        return size_t(n);
    if (transfer->m_bodyAllFed)
        return 0;
    // Nothing held: curl waits, its socket unwatched for sending, until the next chunk.
    transfer->m_readPaused = true;
    return CURL_READFUNC_PAUSE;
}

void Transfer::feed(const QByteArray &chunk, bool last, bool failed)
{
    m_bodyAsked = false;
    // What curl has read is dropped: the transfer holds no more than what it was fed of late.
    m_body.remove(0, m_readAt);
    m_readAt = 0;
    m_body.append(chunk);
    m_bodyAllFed = m_bodyAllFed || last || failed;
    m_bodyFailed = m_bodyFailed || failed;
    if (m_readPaused) {
        m_readPaused = false;
        applyPause();
    }
}

void Transfer::taken(qint64 bytes)
{
    m_untaken = qMax<qint64>(0, m_untaken - bytes);
    if (m_receivePaused && m_untaken <= kMostUntakenBytes / 2) {
        m_receivePaused = false;
        applyPause();
    }
}

void Transfer::applyPause()
{
    curl_easy_pause(m_easy, (m_readPaused ? CURLPAUSE_SEND : 0) | (m_receivePaused ? CURLPAUSE_RECV : 0));
    // Bytes curl held for a paused answer may have been handed on from inside.
    if (hasNews())
        tell();
}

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
        host->connections().requestGoes(transfer->m_connection);
    }
    transfer->m_notes.requestSent = true;
    return CURL_PREREQFUNC_OK;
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
            && transfer->m_wireBytes - (transfer->m_headerBytes + transfer->m_bodyBytes)
                   > kMaxFramingBytes + kFramingPerByte * (transfer->m_headerBytes + transfer->m_bodyBytes))
            curl_easy_pause(transfer->m_easy, CURLPAUSE_RECV);
        qint64 counted = qint64(size);
        // A body of a known length ends there: what curl read past it in the same buffer is left
        // on the connection (which is then not used again), not this answer's framing.
        if (type == CURLINFO_DATA_IN && transfer->m_http1 && !transfer->m_chunked) {
            if (const qint64 announced = transfer->announcedLength(); announced >= 0)
                counted = qBound<qint64>(0, announced - transfer->m_dataInBytes, counted);
            transfer->m_dataInBytes += qint64(size);
        }
        transfer->m_wireBytes += counted;
        // curl tells an HTTP/1.x body's bytes as they came, before it takes its chunks apart: the
        // last chunk says the answer is whole, whatever is still to be sent of the request.
        if (type == CURLINFO_DATA_IN && transfer->m_chunked && !transfer->m_chunks.ended()) {
            transfer->m_chunks.read(data, qint64(size));
            if (transfer->m_chunks.ended())
                transfer->m_notes.activity = true;
        }
    } else if (type == CURLINFO_SSL_DATA_IN && !transfer->m_pastFramingBound && !transfer->m_connectionShut) {
        // Told of each TLS record read. curl reads an HTTP/2 connection on while its frames carry
        // nothing for a stream, without a callback that could end it: a flood of empty frames
        // is weighed here, and its connection shut, which ends curl's reading. While the answer's
        // own bytes keep coming the records are weighed a few at a time (a weighing asks the
        // system twice), what the answer carried counted at each; a record after which nothing of
        // it came is weighed at once.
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

CURLcode Transfer::onSslContext(CURL *, void *sslContext, void *)
{
    return TrustedStore::applyTo(sslContext) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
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
    const qint64 framing = transfer->m_wireBytes - taken;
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

void Transfer::countCarried()
{
    const qint64 taken = m_headerBytes + m_bodyBytes;
    m_host->connections().addCarried(m_connection, taken - m_carriedOnConnection, m_uploaded - m_sentOnConnection);
    m_carriedOnConnection = taken;
    m_sentOnConnection = m_uploaded;
}

qint64 Transfer::stillOwed() const
{
    const qint64 announced = announcedLength();
    const qint64 left =
        m_answerDone && announced >= 0 ? qMax<qint64>(announced - m_bodyBytes, 0) : kCurl7881StreamWindowBytes;
    const qint64 bytes = qMin(left, kCurl7881StreamWindowBytes);
    return bytes + bytes / kLetGoBytesPerFramingByte;
}

QNetworkReply::NetworkError Transfer::errorOf(CURLcode result) const
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QNetworkReply::HostNotFoundError;
    case CURLE_COULDNT_CONNECT: {
        long error = 0;
        curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &error);
        return error == ECONNREFUSED ? QNetworkReply::ConnectionRefusedError : QNetworkReply::UnknownNetworkError;
    }
    case CURLE_OPERATION_TIMEDOUT:
        return QNetworkReply::TimeoutError;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return QNetworkReply::RemoteHostClosedError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return QNetworkReply::SslHandshakeFailedError;
    case CURLE_URL_MALFORMAT:
        return QNetworkReply::ProtocolInvalidOperationError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:  // the door checked the scheme: bytes without a status line
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_OUT_OF_MEMORY:  // a header line past curl's own bound
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
        return QNetworkReply::ProtocolFailure;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QString Transfer::textOf(QNetworkReply::NetworkError error, CURLcode result) const
{
    const QString curlText =
        m_errorText[0] ? QString::fromUtf8(m_errorText) : QString::fromUtf8(curl_easy_strerror(result));
    // curl bounds one header line (CURL_MAX_HTTP_HEADER) and tells a line past it as memory it
    // would not take: the peer's line was too long, nothing here ran short.
    if (result == CURLE_OUT_OF_MEMORY)
        return QStringLiteral("the peer's header line was too long (over %1 bytes)").arg(CURL_MAX_HTTP_HEADER);
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Host %1 not found").arg(m_url.host());
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Connection closed: %1").arg(curlText);
    default:
        return curlText;
    }
}
