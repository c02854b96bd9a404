#pragma once

#include "chunkedend.h"
#include "connections.h"
#include "framewatch.h"
#include "hop.h"
#include "settingsfirst.h"
#include "transferhost.h"

#include <QElapsedTimer>

#include <curl/curl.h>

// One hop on curl, on the engine's thread: one easy handle, its callbacks and its bounds. The
// callbacks only take note; its hop on the caller's thread is handed the notes once curl has
// returned (takeNotes()). It is run by a host (the engine) and goes on a connection of the host's
// records. Its easy handle and its end are in transfer.cpp, the answer and the upload's body as
// they come in transferanswer.cpp, and what curl tells of the connection in transferwire.cpp.
class Transfer : public Hop, public Connections::Rider, public FrameWatch::Watcher
{
public:
    // A body read from a device comes in chunks of about this many bytes, the next asked for once
    // less than one is held: what the transfer holds of it, beside curl's own buffer, stays
    // within two.
    static constexpr qint64 kBodyChunkBytes = 64 << 10;
    // The read-ahead: the most bytes of the answer the transfer hands its hop ahead of what the hop
    // has taken; past them curl holds the answer, reading no more of it, until the caller's thread
    // has caught up. It starts at the least, and follows its caller's pace (taken()): when curl
    // stood still for the caller's thread, which then took it whole, it grows by as many times as
    // the wait was longer than its filling (at least twice), up to the most; a caller that takes
    // little of it at a turn gets half of it back, down to the least. A caller whose thread never
    // turns keeps the one it had: beside curl's own buffer a transfer holds no more than the most,
    // however large its answer.
    static constexpr qint64 kLeastUntakenBytes = qint64(1) << 20;
    static constexpr qint64 kMostUntakenBytes = qint64(32) << 20;
    // The answer's bytes are handed on as they grow past this, not only once curl returns: the
    // read-ahead's least, so that a caller keeping up takes them a MiB at a time. Each hand-on wakes
    // the caller's thread and its note of what it took wakes the engine's; at a quarter of a MiB the
    // two threads spent more on waking each other than the caller gained by taking bytes early.
    static constexpr qint64 kHandOnBytes = kLeastUntakenBytes;

    explicit Transfer(const HopRequest &request);
    ~Transfer() override;

    CURL *easy() const { return m_easy; }
    void setHost(TransferHost *host) { m_host = host; }
    bool isHttps() const;
    ConnectionId connection() const override { return m_connection; }
    qint64 carriedOnConnection() const override { return m_carriedOnConnection; }
    qint64 sentOnConnection() const override { return m_sentOnConnection; }
    qint64 owedUnseenOnConnection() const override { return m_owedUnseenOnConnection; }
    // curl closed its connection: nothing more of it is weighed or owed.
    void forgetConnection() override { m_connection = kNoConnection; }
    // Streams let go on its connection before its request went.
    int letGoStreamsBefore() const override { return m_letGoStreamsBefore; }
    // Its request went on an HTTP/2 session whose frames are told to frames: its connection
    // weighs them.
    void goesOnSession(const std::shared_ptr<PeerFrames> &frames) override;
    // The first frame of its answer has come.
    bool answerBegun() const override;

    // Called by the engine once curl has returned.
    void finish(CURLcode result);
    // The hop found its kept connection holding bytes nobody asked for, or its upload's host
    // agreeing to no protocol, before its request went: it is asked again on a fresh connection.
    bool asksAgain() const { return m_asksAgain; }
    // Or, curl having ended it so, its server reset its stream for the starting window its first
    // turn sent before the SETTINGS, nothing answered (settingsfirst.h): it is asked again, its
    // body from the start, and its host's uploads send half that window from now on.
    bool asksAgainAfter(CURLcode result);
    void prepareToAskAgain();
    // An upload offers HTTP/2 beside HTTP/1.1, as other hops do.
    void offerHttp2();
    // Its connection was shut for what its peer sent: the hop ends, and says why.
    void noteConnectionShut(const Excess &excess) override;
    bool hasNews() const { return m_notes.hasNews(); }
    void tell();
    // An upload whose bytes come in chunks (HopRequest::bodyComesInChunks): wanted is called from
    // curl's reading, and only asks (it calls nothing of curl), once the transfer holds less than
    // a chunk, at most once until the next chunk is fed; last marks the body's end, failed a
    // device that could not be read. Without a chunk to read, curl waits until one is fed.
    void setBodyWanted(std::function<void()> wanted) { m_bodyWanted = std::move(wanted); }
    void feed(const QByteArray &chunk, bool last, bool failed);
    // Its hop has taken so many bytes of the answer.
    void taken(qint64 bytes);
    // Its turn has come again (TransferHost::readLater()): curl reads on, first what it held.
    void readOn();

    void setListener(std::function<void()> listener) override { m_listener = std::move(listener); }
    Notes takeNotes() override;
    Shown shown() const override;
    QByteArray header(const QByteArray &name) const { return Shown::headerIn(m_answerHeaders, name); }
    bool usedHttp2() const;
    bool isAnsweredBeforeUploadEnded() const;

private:
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    size_t header(const char *data, size_t length);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    size_t body(const char *data, size_t length);
    static size_t onUploadRead(char *buffer, size_t size, size_t count, void *self);
    static int onLookupStarted(void *, void *, void *self);
    static int onSocketOpened(void *self, curl_socket_t socket, curlsocktype purpose);
    static int onRequestReady(void *self, char *peerIp, char *localIp, int peerPort, int localPort);
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
    static int onWire(CURL *, curl_infotype type, char *data, size_t size, void *self);
    static CURLcode onSslContext(CURL *, void *sslContext, void *);
    // The final answer's headers and all the body they announce have come.
    bool isAnswerWhole() const;
    // The body's length its headers announce, as curl reads them (lengthAfter()); -1 for none.
    qint64 announcedLength() const { return m_announcedLength; }
    void offerHttpVersion(bool http2);
    // The TLS handshake of the hop's connection chose one of the protocols offered; chose HTTP/2;
    // was one of TLS 1.3 or a later one.
    bool hostAgreedToAProtocol() const;
    bool agreedToHttp2() const;
    bool usesTls13() const;
    // OpenSSL's session of the hop's connection, as curl tells it; null over plain http.
    void *openSslSession() const;
    // curl took the hop up, out of its queue if it waited there.
    void noteUnderway();
    void weighConnection();
    // What the answer carried since the last count, added to its connection's.
    void countCarried();
    // Of the answer's own bytes curl read, what it holds and has not handed on yet: neither its
    // framing nor bytes beside the answers its connection carried.
    qint64 heldBytes() const;
    // What this answer's peer may still send once its stream is ended here.
    qint64 stillOwed() const;
    QNetworkReply::NetworkError errorOf(CURLcode result) const;
    QString textOf(QNetworkReply::NetworkError error, CURLcode result) const;

    CURL *m_easy = nullptr;
    curl_slist *m_headers = nullptr;
    QUrl m_url;
    QByteArray m_body;
    qint64 m_bodySize;
    qint64 m_readAt = 0;
    // A body that comes in chunks: what was fed and not read yet (from m_readAt of m_body).
    bool m_bodyInChunks;
    bool m_bodyAllFed = false;
    bool m_bodyFailed = false;
    bool m_bodyAsked = false;
    bool m_readPaused = false;
    std::function<void()> m_bodyWanted;
    // Over HTTP/2 the body sends no more than a small first window before its server's SETTINGS
    // have been read (settingsfirst.h).
    SettingsFirst m_settingsFirst;
    // Bytes of the answer handed on and not taken by the hop yet, and the read-ahead now.
    qint64 m_untaken = 0;
    qint64 m_readAhead = kLeastUntakenBytes;
    // When the read-ahead began to fill, and how long it took to, as the pace clock tells.
    QElapsedTimer m_paceClock;
    qint64 m_fillingSinceNs = -1;
    qint64 m_filledInNs = 0;
    bool m_receivePaused = false;
    // Its plain connection's reading is held until the host gives it a turn again.
    bool m_heldForTurn = false;
    // curl's pause, of sending and receiving as the transfer holds them now; news that came of it
    // told.
    void applyPause();
    TransferHost *m_host = nullptr;
    std::function<void()> m_listener;
    Notes m_notes;
    qint64 m_answerBound;
    bool m_followsRedirects;
    // An https upload offers HTTP/1.1 alone until its host agrees to nothing.
    bool m_offersHttp1Only = false;
    bool m_answerDone = false;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_answerHeaders;
    qint64 m_announcedLength = -1;
    qint64 m_headerBytes = 0;
    qint64 m_bodyBytes = 0;
    qint64 m_bodyBound = -1;
    // What curl read of this answer's own bytes, without TLS, before dechunking.
    qint64 m_wireBytes = 0;
    // Of m_wireBytes, what curl told of as the body's (HTTP/1.x without chunks, and HTTP/2).
    qint64 m_dataInBytes = 0;
    // Of a plain HTTP/1.x answer's m_wireBytes, what curl read and holds while the transfer waits
    // for its next turn: the answer's own, neither framing nor bytes beside it, until curl hands
    // it on.
    qint64 m_heldWireBytes = 0;
    // The answer's status line was an HTTP/1.x one; the final answer's body comes in chunks, and
    // where they stand.
    bool m_http1 = false;
    bool m_chunked = false;
    ChunkedEnd m_chunks;
    // Its HTTP/2 peer closed the stream cleanly after the final answer's headers (onWire).
    bool m_streamEnded = false;
    bool m_pastBodyBound = false;
    bool m_pastHeaderBound = false;
    bool m_pastHeaderLineBound = false;
    bool m_pastFramingBound = false;
    bool m_connectionShut = false;
    Excess m_excess;
    // curl ended it with every byte of its answer, or ended it after the answer came whole before
    // its upload ended.
    bool m_answerWhole = false;
    // Its peer reset or closed its stream, or the connection went: it owes nothing.
    bool m_endedByPeer = false;
    int m_letGoStreamsBefore = 0;
    // The connection the request went on, once curl chose it.
    ConnectionId m_connection = kNoConnection;
    qint64 m_carriedOnConnection = 0;
    qint64 m_sentOnConnection = 0;
    qint64 m_owedUnseenOnConnection = 0;
    // Its peer has windows to open (HTTP/2), and the frames it sends as its session tells them: they
    // are seen once the session has handed on the peer's bytes.
    bool m_opensWindows = false;
    std::shared_ptr<PeerFrames> m_frames;
    // The answer's bytes when its connection was last weighed, and the TLS records told since.
    qint64 m_takenAtWeighing = 0;
    int m_recordsUnweighed = 0;
    bool m_asksAgain = false;
    bool m_underway = false;
    qint64 m_uploaded = 0;
    char m_errorText[CURL_ERROR_SIZE] = {};
};

// Starts a transfer on the host (the engine, on its thread): the caller owns it.
Transfer *startTransfer(TransferHost *host, const HopRequest &request);
