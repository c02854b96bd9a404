#include "deckframecodec.h"
#include "deckstructs.h"

#include <QTest>

namespace {
QByteArray deckReport(uint8_t command, uint8_t protocol, uint32_t lengthField, const QByteArray& payload, int size = 1024)
{
    QByteArray report(size, '\0');
    report[0] = char(0x7C);
    report[1] = char(0x7C);
    report[2] = char(command);
    report[3] = char(protocol);
    for (int i = 0; i < 4; ++i)
        report[4 + i] = char((lengthField >> (8 * i)) & 0xFF);
    report.replace(8, qMin<qsizetype>(payload.size(), size - 8), payload.left(size - 8));
    return report;
}

QByteArray patterned(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(1 + i % 251); // never zero, never the magic
    return bytes;
}
}

class tst_DeckFrameCodec : public QObject
{
    Q_OBJECT

private slots:
    void hostStream_data();
    void hostStream();
    void readReport_data();
    void readReport();
    void payloadText_data();
    void payloadText();
    void deckKey();
    void hexArrayText();
    void inUseNotice_data();
    void inUseNotice();
};

void tst_DeckFrameCodec::hostStream_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("padding");

    QTest::newRow("empty payload") << 0 << 1 << 1014;
    QTest::newRow("one byte") << 1 << 1 << 1013;
    QTest::newRow("1013 fills all but one byte") << 1013 << 1 << 1;
    QTest::newRow("1014 ends on a boundary, one report of zeros more") << 1014 << 2 << 1024;
    QTest::newRow("1015 spills into a second report") << 1015 << 2 << 1023;
    QTest::newRow("2037") << 2037 << 2 << 1;
    QTest::newRow("2038 ends on the second boundary") << 2038 << 3 << 1024;
    QTest::newRow("3000") << 3000 << 3 << 62;
}

void tst_DeckFrameCodec::hostStream()
{
    QFETCH(int, length);
    QFETCH(int, reports);
    QFETCH(int, padding);

    const QByteArray payload = patterned(length);
    const DeckFrame frame = DeckFrameCodec::makeFrame(0, 13, payload);
    QCOMPARE(frame.length, uint32_t(length));

    const QByteArray stream = DeckFrameCodec::encodeHostStream(frame);
    QCOMPARE(DeckFrameCodec::hostReportCount(uint32_t(length)), reports);
    QCOMPARE(stream.size(), reports * 1024);
    QCOMPARE(stream.size(), 8 + length + 2 + padding);

    const QByteArray header = QByteArray::fromHex("7c7c000d")
        + QByteArray(1, char(length & 0xFF)) + QByteArray(1, char((length >> 8) & 0xFF)) + QByteArray(2, '\0');
    QCOMPARE(stream.left(8), header);
    QCOMPARE(stream.mid(8, length), payload);
    // The two trailing bytes and all padding are zero.
    QCOMPARE(stream.mid(8 + length), QByteArray(2 + padding, '\0'));
}

void tst_DeckFrameCodec::readReport_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QByteArray>("payload");

    using R = DeckFrameCodec::ReadResult;
    const QByteArray full = patterned(1014);
    QTest::newRow("whole deck report") << deckReport(3, 3, 1014, full) << int(R::Accepted) << 3 << 3 << full;
    QTest::newRow("key event") << deckReport(1, 1, 4, QByteArray::fromHex("05070001"), 12) << int(R::Accepted) << 1 << 1
                               << QByteArray::fromHex("05070001");
    QTest::newRow("empty payload") << deckReport(1, 11, 0, {}, 8) << int(R::Accepted) << 1 << 11 << QByteArray();
    QTest::newRow("length exactly the received bytes") << deckReport(1, 1, 12, patterned(12), 20) << int(R::Accepted)
                                                       << 1 << 1 << patterned(12);
    QTest::newRow("length one past the received bytes") << deckReport(1, 1, 13, patterned(12), 20)
                                                        << int(R::LengthBeyondReport) << 0 << 0 << QByteArray();
    QTest::newRow("length 2000 in one report") << deckReport(3, 3, 2000, full) << int(R::LengthBeyondReport) << 0 << 0
                                               << QByteArray();
    QTest::newRow("length over the cap") << deckReport(3, 3, 104857601u, full) << int(R::LengthOverCap) << 0 << 0
                                         << QByteArray();
    QTest::newRow("length 0xFFFFFFFF") << deckReport(3, 3, 0xFFFFFFFFu, full) << int(R::LengthOverCap) << 0 << 0
                                       << QByteArray();
    QByteArray badMagic = deckReport(3, 3, 4, full);
    badMagic[1] = 0;
    QTest::newRow("second magic byte 0x00") << badMagic << int(R::NotAFrame) << 0 << 0 << QByteArray();
    QTest::newRow("all zeros") << QByteArray(1024, '\0') << int(R::NotAFrame) << 0 << 0 << QByteArray();
    QTest::newRow("shorter than the header") << deckReport(3, 3, 0, {}, 7) << int(R::NotAFrame) << 0 << 0 << QByteArray();
}

void tst_DeckFrameCodec::readReport()
{
    QFETCH(QByteArray, report);
    QFETCH(int, result);
    QFETCH(int, command);
    QFETCH(int, protocol);
    QFETCH(QByteArray, payload);

    DeckFrame frame;
    frame.commandCode = 0xEE;
    const auto got = DeckFrameCodec::readReport(reinterpret_cast<const uint8_t*>(report.constData()),
                                                size_t(report.size()), &frame);
    QCOMPARE(int(got), result);
    if (got != DeckFrameCodec::ReadResult::Accepted) {
        QCOMPARE(frame.commandCode, uint8_t(0xEE)); // untouched
        return;
    }
    QCOMPARE(frame.magic[0], uint8_t(0x7C));
    QCOMPARE(frame.magic[1], uint8_t(0x7C));
    QCOMPARE(int(frame.commandCode), command);
    QCOMPARE(int(frame.protocolId), protocol);
    QCOMPARE(frame.length, uint32_t(payload.size()));
    QCOMPARE(frame.data, payload);
    QCOMPARE(frame.checksum, uint16_t(0));
}

void tst_DeckFrameCodec::payloadText_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("text");

    const QByteArray json = "{\"SerialNumber\":\"ABC\",\"Dversion\":\"1.0\",\"error\":\"0\"}";
    QTest::newRow("zero padded") << json + QByteArray(1014 - json.size(), '\0') << QString::fromUtf8(json);
    QByteArray filled(1014, 'x');
    filled.replace(0, json.size() - 1, json.left(json.size() - 1));
    QTest::newRow("no zero byte: all 1014 bytes") << filled << QString::fromUtf8(filled);
    QTest::newRow("stops at first zero") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
    QTest::newRow("utf-8") << QByteArray("\xe8\xae\xbe\xe5\xa4\x87\0", 7) << QStringLiteral("设备");
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_DeckFrameCodec::payloadText()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, text);
    const DeckFrame frame = DeckFrameCodec::makeFrame(3, 3, payload);
    QCOMPARE(DeckFrameCodec::payloadText(frame), text);
    QCOMPARE(DeckFrameCodec::payloadText(frame).size(), text.size());
}

void tst_DeckFrameCodec::deckKey()
{
    const auto key = DeckKey::fromPayload(QByteArray::fromHex("05070001"));
    QVERIFY(key);
    QCOMPARE(key->key, uint8_t(5));
    QCOMPARE(key->position, uint8_t(7));
    QCOMPARE(key->type, uint8_t(0));
    QCOMPARE(key->status, uint8_t(1));
    QCOMPARE(key->toBytes(), QByteArray::fromHex("05070001"));
    QVERIFY(!DeckKey::fromPayload(QByteArray::fromHex("050700")));
}

void tst_DeckFrameCodec::hexArrayText()
{
    const uint8_t bytes[] = {0x7C, 0x0A, 0xFF};
    QCOMPARE(::hexArrayText(bytes, 3), QStringLiteral("[0x7c, 0x0a, 0xff]"));
    QCOMPARE(::hexArrayText(bytes, 0), QStringLiteral("[]"));
}

void tst_DeckFrameCodec::inUseNotice_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("inUse");
    // As the deck program sends it: its device-information reply, zero padded in one report.
    const QByteArray notice = R"({"InUse":"1","SerialNumber":"ABC"})";
    QTest::newRow("the deck's notice") << 3 << 3 << notice + QByteArray(1014 - notice.size(), '\0') << true;
    QTest::newRow("device information") << 3 << 3 << QByteArray(R"({"SerialNumber":"ABC","error":"0"})") << false;
    QTest::newRow("in use said no") << 3 << 3 << QByteArray(R"({"InUse":"0"})") << false;
    QTest::newRow("page request") << 1 << 3 << notice << false;
    QTest::newRow("not JSON") << 3 << 3 << QByteArray("InUse 1") << false;
}

void tst_DeckFrameCodec::inUseNotice()
{
    QFETCH(int, command);
    QFETCH(int, protocol);
    QFETCH(QByteArray, payload);
    QFETCH(bool, inUse);
    QCOMPARE(DeckFrameCodec::isInUseNotice(DeckFrameCodec::makeFrame(uint8_t(command), uint8_t(protocol), payload)), inUse);
}

QTEST_GUILESS_MAIN(tst_DeckFrameCodec)
#include "tst_deckframecodec.moc"
