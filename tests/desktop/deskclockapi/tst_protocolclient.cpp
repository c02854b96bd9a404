#include <protocolclient.h>

#include <QSignalSpy>
#include <QtTest>

// What the desk clock's LAN client sends for an update and how it reads the clock's answers.
class tst_ProtocolClient : public QObject
{
    Q_OBJECT

private slots:
    void updateRequestKeepsCompleteEntries();
    void answersAreRead_data();
    void answersAreRead();
    void nothingIsSentWithoutAnAddressOrAnEntry();
};

void tst_ProtocolClient::updateRequestKeepsCompleteEntries()
{
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = FirmwareInfo{QStringLiteral("1.0.0"), QString(), 10, QStringLiteral("aa")};  // no address
    result.app = FirmwareInfo{QStringLiteral("2.0.0"), QStringLiteral("http://cdn.invalid/a.bin"), 0, QString()};
    const QVariantMap map = UpdateRequest::fromResult(result).toMap();
    QCOMPARE(map.keys(), QStringList{QStringLiteral("app")});
    // A size of 0 and an empty MD5 are left out of the entry.
    QCOMPARE(map.value(QStringLiteral("app")).toMap().keys(),
             (QStringList{QStringLiteral("downloadUrl"), QStringLiteral("version")}));

    result.needUpdate = false;
    QVERIFY(UpdateRequest::fromResult(result).isEmpty());
}

void tst_ProtocolClient::answersAreRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("code and message") << QByteArray(R"({"code":500,"message":"busy"})") << 500 << "busy";
    QTest::newRow("status and msg") << QByteArray(R"({"status":404,"msg":"gone"})") << 404 << "gone";
    QTest::newRow("no code") << QByteArray(R"({"brightness":3})") << 200 << "Success";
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
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Device IP not set"));

    client.setDeviceIp(QStringLiteral("127.0.0.1"), 9);
    QCOMPARE(client.baseUrl(), QStringLiteral("http://127.0.0.1:9"));
    client.startUpdate(UpdateCheckResult{});
    QCOMPARE(errors.size(), 1);
}

QTEST_MAIN(tst_ProtocolClient)
#include "tst_protocolclient.moc"
