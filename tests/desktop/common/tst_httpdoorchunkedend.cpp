#include <httpdoor/chunkedend.h>

#include <QTest>

// The chunk tracker ends a body where curl 7.88.1's own parser ends it, and never ends one that
// curl refuses: an upload's early answer is told whole on its word. Each framing here was read by
// curl itself (the command-line tool, over a plain HTTP/1.1 connection held open), which ended it,
// refused it, or went on waiting for more.
class tst_HttpDoorChunkedEnd : public QObject
{
    Q_OBJECT
public:
    enum class Curl { Ends, Refuses, Waits };
    Q_ENUM(Curl)

private slots:
    void endsWhereCurlEnds_data();
    void endsWhereCurlEnds();
};

void tst_HttpDoorChunkedEnd::endsWhereCurlEnds_data()
{
    QTest::addColumn<QByteArray>("framing");
    QTest::addColumn<Curl>("curl");
    const QByteArray hello("5\r\nhello\r\n");
    const auto row = [](const char *name, const QByteArray &framing, Curl curl) {
        QTest::newRow(name) << framing << curl;
    };
    row("one chunk, the last, no trailer", hello + "0\r\n\r\n", Curl::Ends);
    row("lines ended by LF alone", "5\nhello\n0\n\n", Curl::Ends);
    row("CRs before a chunk's LF", "5\r\nhello\r\r\r\n0\r\n\r\n", Curl::Ends);
    row("anything after a size up to its LF", QByteArray("5;a=b \x01\rq\r\nhello\r\n0;z\r\n\r\n"), Curl::Ends);
    row("sizes of 16 digits", "0000000000000005\r\nhello\r\n0000000000000000\r\n\r\n", Curl::Ends);
    row("the largest size", "7fffffffffffffff\r\nhello", Curl::Waits);
    row("a size of 17 digits", "00000000000000005\r\nhello\r\n0\r\n\r\n", Curl::Refuses);
    row("a size past a signed 64-bit number", "8000000000000000\r\nhello\r\n0\r\n\r\n", Curl::Refuses);
    // Wrapped past 64 bits, the size would read as a last chunk's, and what follows as its trailer.
    row("a size past a signed 64-bit number, then a trailer's line", "8000000000000000\r\nX: y\r\n\r\n",
        Curl::Refuses);
    row("a line without a size", "\r\n" + hello + "0\r\n\r\n", Curl::Refuses);
    row("a sign before a size", "+" + hello + "0\r\n\r\n", Curl::Refuses);
    row("no CRLF after a chunk's data", "5\r\nhelloX\r\n0\r\n\r\n", Curl::Refuses);
    row("LF then CR after a chunk's data", "5\r\nhello\n\r0\r\n\r\n", Curl::Refuses);
    row("a CR after a size, its LF in the data", "5\rhello\r\n0\r\n\r\n", Curl::Waits);
    row("trailers", hello + "0\r\nA: 1\r\nB: 2\r\n\r\n", Curl::Ends);
    row("trailers ended by LF alone", hello + "0\r\nA: 1\nB: 2\n\n", Curl::Ends);
    row("a trailer folded on the header before it", hello + "0\r\n\tgoes on\r\n\r\n", Curl::Ends);
    row("a trailer without a name", hello + "0\r\n: v\r\n\r\n", Curl::Ends);
    row("a trailer without a colon", hello + "0\r\nbad\r\n\r\n", Curl::Refuses);
    row("a trailer with a NUL", hello + QByteArray("0\r\nX: a\0b\r\n\r\n", 13), Curl::Refuses);
    row("a CR before a trailer", hello + "0\r\n\rX: a\r\n\r\n", Curl::Refuses);
    row("a CR inside a trailer", hello + "0\r\nX: a\rb\r\n\r\n", Curl::Refuses);
    row("two CRs after a trailer", hello + "0\r\nA: 1\r\r\n\r\n", Curl::Refuses);
    row("two CRs in the last line", hello + "0\r\n\r\r\n", Curl::Refuses);
    row("a trailer of 4093 bytes", hello + "0\r\nX: " + QByteArray(4090, 'a') + "\r\n\r\n", Curl::Ends);
    row("a trailer of 4094 bytes", hello + "0\r\nX: " + QByteArray(4091, 'a') + "\r\n\r\n", Curl::Refuses);
    row("the last chunk without its empty line", hello + "0\r\n", Curl::Waits);
    row("bytes after the end", hello + "0\r\n\r\nGARBAGE", Curl::Ends);
}

// Read whole, and a byte at a time as the wire may hand it.
void tst_HttpDoorChunkedEnd::endsWhereCurlEnds()
{
    QFETCH(QByteArray, framing);
    QFETCH(Curl, curl);
    ChunkedEnd whole;
    whole.read(framing.constData(), framing.size());
    ChunkedEnd bytes;
    for (const char &c : std::as_const(framing))
        bytes.read(&c, 1);
    for (const ChunkedEnd *end : {&whole, &bytes}) {
        QCOMPARE(end->ended(), curl == Curl::Ends);
        QCOMPARE(end->broken(), curl == Curl::Refuses);
    }
}

QTEST_GUILESS_MAIN(tst_HttpDoorChunkedEnd)
#include "tst_httpdoorchunkedend.moc"
