// A transfer's easy handle, set up for its request, asked again on a fresh connection, and its end
// as curl tells it.
#include "transfer.h"

#include "bounds.h"
#include "peerframes.h"
#include "policy.h"

#include <QLoggingCategory>

#include <cerrno>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

namespace {

// curl's reads of a plain http answer: each costs a call to the system and an acknowledgement, so
// a large answer is read in few. curl keeps one such buffer a transfer; beside the door's
// read-ahead a paused transfer holds at most that much more of its answer. Over TLS curl reads a
// record at a time whatever its buffer, and an HTTP/2 stream's share of it is what curl holds of
// the stream unhanded, which its connection's weighing allows for (bounds.h): https keeps curl's
// own size.
constexpr long kReceiveBufferBytes = 256 << 10;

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
    // The frames of its HTTP/2 peer, where they are seen, are weighed on its connection.
    FrameWatch::watch(m_easy, this);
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
    FrameWatch::unwatch(m_easy);
    curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

bool Transfer::isHttps() const
{
    return DoorPolicy::isHttps(m_url);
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
    // An HTTP/2 upload whose session told none of the peer's bytes: its connection's frames are
    // unseen, and the bound on what its peer sends beside the answers falls back (bounds.h). Said
    // once a connection: the sessions of a system that cannot see them are all so.
    if (m_host && m_opensWindows && m_uploaded > 0 && !(m_frames && m_frames->readsPeer())
        && m_host->connections().firstTimeFramesUnseen(m_connection))
        qCWarning(lcHttpDoor).noquote()
            << QStringLiteral("The HTTP/2 frames of the connection to %1:%2 are not seen (curl's nghttp2 calls "
                              "are not the door's); its uploads' peer may send %3 bytes a byte of body beside "
                              "the answers")
                   .arg(m_url.host())
                   .arg(m_url.port(443))
                   .arg(kUnseenOwedBytesPerSentByte);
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

bool Transfer::asksAgainAfter(CURLcode result)
{
    if (result != CURLE_HTTP2_STREAM || m_bodyInChunks || !m_host || !m_settingsFirst.sentPastHalf() || m_status != 0
        || m_headerBytes > 0 || !QByteArrayView(m_errorText).contains("FLOW_CONTROL_ERROR"))
        return false;
    m_host->connections().noteResetsAWholeFirstWindow(m_url);
    qCInfo(lcHttpDoor).noquote()
        << QStringLiteral("The upload to %1:%2 is asked again: its server reset the stream for the window sent before "
                          "its SETTINGS; its uploads send half of it from now on")
               .arg(m_url.host())
               .arg(m_url.port(443));
    m_asksAgain = true;
    return true;
}

void Transfer::prepareToAskAgain()
{
    // A hop is asked again before its request is sent, or, its body in memory, once its stream was
    // reset for its first turn, nothing answered: its body from the start. A hop with a body takes
    // a fresh connection (the constructor), which holds no stray bytes and carried no answer the
    // door could have shut it for; it is asked again when its host agreed to no protocol, now
    // offering HTTP/2.
    if (!m_bodyInChunks) {
        m_readAt = 0;
        m_uploaded = 0;
    }
    m_settingsFirst = SettingsFirst();
    m_readPaused = false;
    m_wireBytes = 0;
    m_dataInBytes = 0;
    m_heldWireBytes = 0;
    m_takenAtWeighing = 0;
    m_recordsUnweighed = 0;
    m_letGoStreamsBefore = 0;
    m_streamEnded = false;
    offerHttp2();
    m_asksAgain = false;
    m_connection = kNoConnection;
    m_carriedOnConnection = 0;
    m_sentOnConnection = 0;
    m_owedUnseenOnConnection = 0;
    m_opensWindows = false;
    m_frames.reset();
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
    shown.announcedLength = announcedLength();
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
    // A body that waited for its server's SETTINGS goes on, now that curl has returned: what is
    // news is told from there.
    if (!m_notes.done && m_settingsFirst.releases()) {
        applyPause();
        return;
    }
    // The listener may delete this transfer: it runs from a copy.
    const std::function<void()> listener = m_listener;
    if (listener)
        listener();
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
