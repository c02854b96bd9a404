#include <clocksimulator.h>

#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QTest>

// The loopback desk clock that other tests talk to: it must answer, hang, refuse and record as
// told, or every test built on it proves nothing.
class tst_ClockSimulator : public QObject
{
    Q_OBJECT

private slots:
    void answersAndRecords();
    void hangsAndCloses();
    void broadcastsReachListeners();

private:
    QNetworkReply* post(ClockSimulator& clock, const QString& path, const QByteArray& body)
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://%1:%2%3").arg(clock.host()).arg(clock.port()).arg(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("X-Probe", "1");
        return m_network.post(request, body);
    }
    QNetworkAccessManager m_network;
};

void tst_ClockSimulator::answersAndRecords()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.2")), 80));
    clock.setAnswer("POST /keyEvent", 200, R"({"code":200})");

    QNetworkReply* reply = post(clock, QStringLiteral("/keyEvent"), R"({"key":1})");
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->readAll(), QByteArray(R"({"code":200})"));
    reply->deleteLater();

    QCOMPARE(clock.count("POST /keyEvent"), 1);
    const ClockSimulator::Request request = clock.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.body, QByteArray(R"({"key":1})"));
    QCOMPARE(request.header("x-probe"), QByteArray("1"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));

    // Unscripted: 404, still recorded.
    reply = post(clock, QStringLiteral("/other"), QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    reply->deleteLater();
    QCOMPARE(clock.requests().size(), 2);
}

void tst_ClockSimulator::hangsAndCloses()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    clock.setSilent("POST /keyEvent");
    QSignalSpy received(&clock, &ClockSimulator::requestReceived);
    QNetworkReply* reply = post(clock, QStringLiteral("/keyEvent"), "{}");
    QVERIFY(received.wait(10000));
    QVERIFY(!reply->isFinished());

    // Closing drops the hanging connection and refuses new ones.
    const quint16 port = clock.port();
    clock.close();
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QVERIFY(reply->error() != QNetworkReply::NoError);
    reply->deleteLater();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.3")), port);
    QVERIFY(!socket.waitForConnected(5000));
    QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

void tst_ClockSimulator::broadcastsReachListeners()
{
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress::AnyIPv4, 55555, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
    QVERIFY(ClockSimulator::broadcastFrom(QHostAddress(QStringLiteral("127.0.0.7")), "Desk:AABBCCDDEEFF:S1"));
    QTRY_VERIFY_WITH_TIMEOUT(listener.hasPendingDatagrams(), 10000);
    const QNetworkDatagram datagram = listener.receiveDatagram();
    QCOMPARE(datagram.data(), QByteArray("Desk:AABBCCDDEEFF:S1"));
    QCOMPARE(datagram.senderAddress().toIPv4Address(), QHostAddress(QStringLiteral("127.0.0.7")).toIPv4Address());
}

QTEST_GUILESS_MAIN(tst_ClockSimulator)
#include "tst_clocksimulator.moc"
