#include "hostileclock.h"

#include <replylimit.h>

#include <deviceprotocolservice.h>
#include <httpclient.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// The one bound of answers read whole: the rule itself on loopback answers, and the desk clock's
// clients, each with its own bound and texts, ending an endless answer by that rule.
class tst_ReplyLimit : public QObject
{
    Q_OBJECT
private slots:
    void answersAreBounded_data();
    void answersAreBounded();
    void clientsUseTheOneRule_data();
    void clientsUseTheOneRule();
};

void tst_ReplyLimit::answersAreBounded_data()
{
    QTest::addColumn<QByteArray>("head");  // of the answer, before the body
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<int>("kept");       // bytes of the body read, or -1 when the reply is ended
    QTest::addColumn<qint64>("noted");   // the bytes the note is told, 0 for none
    QTest::addColumn<bool>("announced"); // whether the note is told of an announced length
    // The bound is 1000 bytes.
    QTest::newRow("at the bound") << QByteArray("Content-Length: 1000\r\n") << 1000 << 1000 << qint64(0) << false;
    QTest::newRow("announced past the bound")
        << QByteArray("Content-Length: 1001\r\n") << 1001 << -1 << qint64(1001) << true;
    QTest::newRow("far past the bound, announced") << QByteArray("Content-Length: 4000000\r\n") << 4000000 << -1
                                                   << qint64(4000000) << true;
    // Without a length the body runs until the connection closes: only what arrived tells.
    QTest::newRow("unannounced at the bound") << QByteArray() << 1000 << 1000 << qint64(0) << false;
    QTest::newRow("unannounced past the bound") << QByteArray() << 1001 << -1 << qint64(1001) << false;
    // The length announced is what Qt reads; the rest is not the answer.
    QTest::newRow("announced small, sends more") << QByteArray("Content-Length: 10\r\n") << 4000 << 10 << qint64(0)
                                                 << false;
}

void tst_ReplyLimit::answersAreBounded()
{
    QFETCH(QByteArray, head);
    QFETCH(int, bodyBytes);
    QFETCH(int, kept);
    QFETCH(qint64, noted);
    QFETCH(bool, announced);
    constexpr qint64 kBound = 1000;
    HostileClock peer(HostileClock::Whole, "HTTP/1.1 200 OK\r\n" + head + "Connection: close\r\n\r\n"
                                               + QByteArray(bodyBytes, 'b'));
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://%1:%2/answer").arg(peer.host()).arg(peer.port()))));
    QList<std::pair<qint64, bool>> notes;
    ReplyLimit::limit(reply, kBound, [&notes](QNetworkReply *, qint64 bytes, bool wasAnnounced) {
        notes.append({bytes, wasAnnounced});
    });
    QCOMPARE(reply->readBufferSize(), kBound + ReplyLimit::kReadRoomBytes);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    if (kept < 0) {
        QVERIFY(ReplyLimit::isOverLimit(reply));
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().first, noted);
        QCOMPARE(notes.first().second, announced);
    } else {
        QVERIFY(!ReplyLimit::isOverLimit(reply));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), kept);
        QVERIFY(notes.isEmpty());
    }
    delete reply;
}

void tst_ReplyLimit::clientsUseTheOneRule_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QString>("error"); // the client's own text of the end
    QTest::newRow("desk clock API") << "HttpClient" << HttpClient::kMaxAnswerBytes
                                    << QStringLiteral("The answer exceeds 1048576 bytes");
    QTest::newRow("desk clock content") << "DeviceProtocolService" << DeviceProtocolService::kMaxBodyBytes
                                        << QStringLiteral("Answer larger than 20971520 bytes");
}

// An endless answer to each client: the reply reads by the one buffer rule, is ended by the one
// rule, and the client tells it in its own words.
void tst_ReplyLimit::clientsUseTheOneRule()
{
    QFETCH(QString, client);
    QFETCH(qint64, bound);
    QFETCH(QString, error);
    HostileClock peer(HostileClock::Endless);
    QString told;
    QObject owner;
    QNetworkReply *reply = nullptr;
    if (client == QLatin1String("HttpClient")) {
        auto *http = new HttpClient(&owner);
        connect(http, &HttpClient::error, this, [&told](const QString &message) { told = message; });
        reply = http->createRequest(QStringLiteral("GET"), QStringLiteral("http://%1:%2/getConfig").arg(peer.host()).arg(peer.port()),
                                    QByteArray());
    } else {
        auto *service = new DeviceProtocolService(&owner);
        service->setDeviceHost(peer.host(), peer.port());
        connect(service, &DeviceProtocolService::networkError, this,
                [&told](const QString &, const QString &message) { told = message; });
        service->getConfig();
        reply = service->findChild<QNetworkReply *>();
    }
    QVERIFY(reply);
    QCOMPARE(reply->readBufferSize(), ReplyLimit::readBufferBytes(bound));
    bool overLimit = false;
    connect(reply, &QNetworkReply::finished, this, [&overLimit, reply] { overLimit = ReplyLimit::isOverLimit(reply); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("exceeds %1 bytes; aborted").arg(bound)));
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 30000);
    QVERIFY(overLimit);
    QCOMPARE(told, error);
}

QTEST_GUILESS_MAIN(tst_ReplyLimit)
#include "tst_replylimit.moc"
