/*
 * Runs ProtocolClient against a loopback HTTP server, and its static helpers without any network.
 * The first tests check plain conversions: an UpdateCheckResult into the map that is sent, and
 * answer bytes into a code and message. The later ones drive a real client and watch networkError
 * and requestFinished through signal spies. Slots ending in _data fill the rows that the slot of
 * the same name fetches, so column names and types must match on both sides.
 */
#include "../iconmanager/loopbackhttpserver.h"

#include <protocolclient.h>

#include <QSignalSpy>
#include <QTest>

// What the desk clock's LAN client sends for an update and how it reads the clock's answers.
class tst_ProtocolClient : public QObject
{
    Q_OBJECT

private slots:
    void updateRequestKeepsCompleteEntries();
    void answersAreRead_data();
    void answersAreRead();
    void nothingIsSentWithoutAnAddressOrAnEntry();
    void answerSizeIsCapped_data();
    void answerSizeIsCapped();
};

void tst_ProtocolClient::updateRequestKeepsCompleteEntries()
{
    UpdateCheckResult result;
    result.needUpdate = true;
    // The version, size and MD5 are set but the download address is empty, and that alone drops
    // the whole mcu entry.
    result.mcu = FirmwareInfo{QStringLiteral("1.0.0"), QString(), 10, QStringLiteral("aa")};  // no address
    result.app = FirmwareInfo{QStringLiteral("2.0.0"), QStringLiteral("http://cdn.invalid/a.bin"), 0, QString()};
    const QVariantMap map = UpdateRequest::fromResult(result).toMap();
    QCOMPARE(map.keys(), QStringList{QStringLiteral("app")});
    // A size of 0 and an empty MD5 are left out of the entry.
    QCOMPARE(map.value(QStringLiteral("app")).toMap().keys(),
             (QStringList{QStringLiteral("downloadUrl"), QStringLiteral("version")}));

    // The app entry is still complete here, so the empty request comes from needUpdate alone.
    result.needUpdate = false;
    QVERIFY(UpdateRequest::fromResult(result).isEmpty());
}

// Both key pairs, code/message and status/msg, are understood. A JSON answer without a code counts
// as 200 "Success", but {"code":4001} keeps an empty message, so a refusal is not labelled a
// success. Text that is not JSON becomes the message itself, with code 200.
void tst_ProtocolClient::answersAreRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("code and message") << QByteArray(R"({"code":500,"message":"busy"})") << 500 << "busy";
    QTest::newRow("status and msg") << QByteArray(R"({"status":404,"msg":"gone"})") << 404 << "gone";
    QTest::newRow("no code") << QByteArray(R"({"brightness":3})") << 200 << "Success";
    QTest::newRow("refused without a message") << QByteArray(R"({"code":4001})") << 4001 << "";
    QTest::newRow("empty") << QByteArray() << 200 << "Empty response";
    QTest::newRow("plain text") << QByteArray("ok then") << 200 << "ok then";
}

void tst_ProtocolClient::answersAreRead()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, message);
    const ProtocolClient::ApiResponse response = ProtocolClient::parseResponse(body);
    QCOMPARE(response.code, code);
    QCOMPARE(response.message, message);
}

void tst_ProtocolClient::nothingIsSentWithoutAnAddressOrAnEntry()
{
    ProtocolClient client;
    QSignalSpy errors(&client, &ProtocolClient::networkError);
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = FirmwareInfo{QStringLiteral("1.0.0"), QStringLiteral("http://cdn.invalid/m.bin"), 0, QString()};
    client.startUpdate(result);
    // No event loop runs between the call and this check, so the error has to be emitted before
    // startUpdate returns.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Device IP not set"));

    // The address is needed first: without it the second call would stop at the same error as the
    // first and not reach the check for an empty request.
    client.setDeviceIp(QStringLiteral("127.0.0.1"), 9);
    QCOMPARE(client.baseUrl(), QStringLiteral("http://127.0.0.1:9"));
    // Nothing to send still ends the task, so a user that deletes the client on its last
    // signal does not keep it for good.
    client.startUpdate(UpdateCheckResult{});
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.last().first().toString(), QStringLiteral("No firmware to update!"));
}

void tst_ProtocolClient::answerSizeIsCapped_data()
{
    QTest::addColumn<qint64>("bodySize");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<bool>("accepted");
    const qint64 cap = ProtocolClient::kMaxAnswerBytes;
    // A bodySize of 0 keeps the short JSON answer. An announced value of -1 goes with a truthful
    // length, -2 with none, and a positive value is sent as the length whatever the body holds.
    QTest::newRow("small answer") << qint64(0) << qint64(-1) << true;
    QTest::newRow("exactly the cap") << cap << qint64(-1) << true;
    QTest::newRow("announced beyond the cap") << 2 * cap << qint64(-1) << false;
    // Without a length the body is read until the connection closes: only the cap stops it.
    QTest::newRow("unannounced beyond the cap") << 16 * cap << qint64(-2) << false;
    // A length of 10 in front of a far larger body is accepted, because the client takes no more
    // than was announced.
    QTest::newRow("announced small, sends more") << 16 * cap << qint64(10) << true;
}

void tst_ProtocolClient::answerSizeIsCapped()
{
    QFETCH(qint64, bodySize);
    QFETCH(qint64, announced);
    QFETCH(bool, accepted);
    QByteArray body = R"({"code":200,"message":"started"})";
    if (bodySize > 0)
        body = QByteArray(bodySize, ' ');
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.set("/update", {200, "application/json", body, {}, false, 0, 0, announced});

    ProtocolClient client;
    client.setDeviceIp(QStringLiteral("127.0.0.1"), server.url("/").port());
    QSignalSpy finished(&client, &ProtocolClient::requestFinished);
    QSignalSpy errors(&client, &ProtocolClient::networkError);
    UpdateRequest request;
    request.app = FirmwareInfo{QStringLiteral("2.0.0"), QStringLiteral("http://cdn.invalid/a.bin"), 0, QString()};
    client.startUpdate(request);
    // Waiting for either signal lets a wrong outcome fail at once in the checks below instead of
    // running into the time limit.
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() + errors.size() > 0, 20000);
    if (accepted) {
        QCOMPARE(errors.size(), 0);
        QVERIFY(finished.first().first().toByteArray().size() <= ProtocolClient::kMaxAnswerBytes);
    } else {
        QCOMPARE(finished.size(), 0);
        // The rows scale with kMaxAnswerBytes, but this text holds the number itself, so a change
        // of the cap has to be checked here too.
        QCOMPARE(errors.first().first().toString(), QStringLiteral("The answer exceeds 1048576 bytes"));
    }
}

QTEST_MAIN(tst_ProtocolClient)
#include "tst_protocolclient.moc"
