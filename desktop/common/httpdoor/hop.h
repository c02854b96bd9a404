#pragma once

#include "doorcounts.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;

// One request and its answer, as the reply sees it: what to ask, and what came, in the door's
// own words, without curl. Behind it a transfer (transfer.h) holds one hop's easy handle and
// callbacks, and the engine (engine.h), one for the whole process on a thread of its own, drives
// every transfer on curl's multi interface, its records of the connections (connections.h) keeping
// what they carried; only the engine and the transfer speak to curl. The hop a reply holds stands for its transfer on the reply's thread
// (hopproxy.cpp): it is told what the transfer noted, and what it showed then (Hop::Shown, one
// description for both).
struct HopRequest
{
    QByteArray verb;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The body: bytes of the reply's (the transfer holds a shared copy), or a device of the
    // reply's thread, read there and handed to the transfer a chunk at a time; bodySize bytes of
    // either.
    QByteArray body;
    QIODevice *bodyDevice = nullptr;
    qint64 bodySize = 0;
    // Set by the door for the transfer: the device's bytes come in chunks (Transfer::feed).
    bool bodyComesInChunks = false;
    bool http2Allowed = true;
    bool verifiesPeer = true;
    // The most bytes of the final answer's body; -1 for none (a HEAD).
    qint64 answerBound = -1;
    // A redirect is followed, so its body has the redirect's own bound.
    bool followsRedirects = true;
};

// An answer's bytes in the order they came, kept as the pieces they came in: handed from the
// engine's thread to the reply's and joined with more, they are never copied; the reader copies
// each byte once, out of the front.
class BodyPieces
{
public:
    // The most bytes of a piece. Bytes that come in smaller pieces (an answer framed in one byte
    // a chunk) are joined up to it, and larger ones split: a reader that takes a piece at a time
    // takes arrays of a size its allocator keeps at hand, never one fresh from the system.
    static constexpr qsizetype kPieceBytes = 64 << 10;

    bool isEmpty() const { return m_size == 0; }
    qint64 size() const { return m_size; }
    void append(const char *data, qsizetype size)
    {
        DoorCounts::add(DoorCounts::copiedBytes, qMax<qsizetype>(size, 0));
        m_size += qMax<qsizetype>(size, 0);
        while (size > 0) {
            if (m_pieces.isEmpty() || m_pieces.last().size() >= kPieceBytes) {
                m_pieces.append(QByteArray());
                // Room for a few more of the same, so that joining them seldom moves the bytes.
                m_pieces.last().reserve(qMin(kPieceBytes, 4 * size));
            }
            QByteArray &last = m_pieces.last();
            const qsizetype n = qMin(size, kPieceBytes - last.size());
            last.append(data, n);
            data += n;
            size -= n;
        }
    }
    void append(BodyPieces &&more)
    {
        if (more.isEmpty())
            return;
        if (isEmpty()) {
            *this = std::move(more);
            return;
        }
        if (more.m_front > 0)
            more.m_pieces.first().remove(0, more.m_front);
        m_pieces.append(std::move(more.m_pieces));
        m_size += more.m_size;
        more = BodyPieces();
    }
    // Whole pieces from the front, at least one, until they hold bytes or more.
    BodyPieces takeFront(qint64 bytes)
    {
        BodyPieces front;
        if (m_front > 0) {
            m_pieces.first().remove(0, m_front);
            m_front = 0;
        }
        while (!m_pieces.isEmpty() && (front.isEmpty() || front.m_size < bytes)) {
            front.m_size += m_pieces.first().size();
            m_size -= m_pieces.first().size();
            front.m_pieces.append(m_pieces.takeFirst());
        }
        return front;
    }
    // Copies at most maxSize bytes from the front and drops them; how many.
    qint64 read(char *data, qint64 maxSize)
    {
        qint64 done = 0;
        while (done < maxSize && !m_pieces.isEmpty()) {
            const QByteArray &first = m_pieces.first();
            const qint64 n = qMin<qint64>(maxSize - done, first.size() - m_front);
            std::memcpy(data + done, first.constData() + m_front, size_t(n));
            done += n;
            m_front += qsizetype(n);
            if (m_front == first.size()) {
                m_pieces.removeFirst();
                m_front = 0;
            }
        }
        m_size -= done;
        return done;
    }

private:
    QList<QByteArray> m_pieces;
    // What was read of the first piece.
    qsizetype m_front = 0;
    qint64 m_size = 0;
};

class Hop
{
public:
    // What a peer sent beside the bytes the door handed on, and what the answers allowed, once one
    // bound of bounds.h was passed.
    struct Excess
    {
        qint64 beside = 0;
        qint64 allowed = 0;
    };

    // What the door learns of a hop between two looks.
    struct Notes
    {
        // Taken up by the network library: it looks the hop's host up, opens a connection for it
        // or is to send it on one. Before, the hop may wait for the store of authorities (https),
        // or in the library's queue for a connection of its host or a stream of one: none of that
        // is a service's silence.
        bool underway = false;
        bool requestSent = false;  // on the wire (an upload: its first byte may follow)
        bool uploadMoved = false;
        bool activity = false;     // a header line or a byte of the answer came
        bool headersDone = false;
        BodyPieces body;           // the answer's bytes since the last look
        bool done = false;
        // How it ended, once done.
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString errorText;

        // Anything happened: its reply is to be told.
        bool hasNews() const
        {
            return underway || requestSent || uploadMoved || activity || headersDone || !body.isEmpty() || done;
        }
        // Notes not looked at yet, and more: what happened stays, the body in its order, the first end.
        void join(Notes &&more)
        {
            underway = underway || more.underway;
            requestSent = requestSent || more.requestSent;
            uploadMoved = uploadMoved || more.uploadMoved;
            activity = activity || more.activity;
            headersDone = headersDone || more.headersDone;
            body.append(std::move(more.body));
            if (more.done && !done) {
                done = true;
                error = more.error;
                errorText = std::move(more.errorText);
            }
        }
    };

    // What a hop shows of its answer and of the bounds it passed, as of its latest notes.
    struct Shown
    {
        int status = 0;
        QByteArray reason;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool usedHttp2 = false;
        qint64 bodyBytes = 0;
        // The body's length its headers announce, as curl reads them; -1 for none.
        qint64 announcedLength = -1;
        qint64 uploaded = 0;
        qint64 uploadTotal = 0;
        // The final answer came whole (its announced length, or a status without a body) while
        // its upload was still going: the service has said all it will of the request, and wants
        // no more of the body.
        bool answeredBeforeUploadEnded = false;
        bool pastBodyBound = false;
        bool pastHeaderBound = false;
        // One header line past curl's own bound ended the hop.
        bool pastHeaderLineBound = false;
        // This answer's own framing was past its bound (chunk lines, trailers).
        bool pastFramingBound = false;
        // Its connection was shut for what the peer sent on it beside the answers it carried:
        // this hop's flood, or another's on the same connection.
        bool connectionShut = false;
        // Of whichever of the two ended the hop.
        Excess excess;

        QByteArray header(const QByteArray &name) const { return headerIn(headers, name); }
        // The value of the first header of that name, whatever its case; empty without one.
        static QByteArray headerIn(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name)
        {
            for (const auto &pair : headers) {
                if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
                    return pair.second;
            }
            return QByteArray();
        }
    };

    virtual ~Hop() = default;

    // The listener is told, never from inside the network library, that there are notes to take;
    // it may delete the hop.
    virtual void setListener(std::function<void()> listener) = 0;
    // The notes since the last look; the hop starts new ones.
    virtual Notes takeNotes() = 0;
    virtual Shown shown() const = 0;
};

// Starts a hop on the process's engine, told on the thread of the manager (it lives there, and moves
// with the manager's children). Deleting it ends it at once.
std::unique_ptr<Hop> startHop(QNetworkAccessManager *network, const HopRequest &request);
