#include "chainservice.h"
#include "doorsend.h"
#include "peakmemory.h"

#include <httpdoor.h>

#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using DoorSend::send;

// What a service received since `since` of its requests, one "METHOD path body" each.
QStringList receivedSince(const ChainService &service, qsizetype since)
{
    QStringList hops;
    const QList<ChainService::Asked> asked = service.asked();
    for (qsizetype i = since; i < asked.size(); ++i)
        hops << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(asked[i].method), asked[i].path,
                                               QString::fromLatin1(asked[i].body));
    return hops;
}

} // namespace

// The redirects the door follows on loopback services: each hop asked with the method and body
// its status calls for, what stays with the first origin, and the redirects that lead nowhere or
// carry more than a redirect holds.
class tst_HttpDoorRedirects : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void redirectedRequests_data();
    void redirectedRequests();
    void credentialsStayWithTheFirstOrigin_data();
    void credentialsStayWithTheFirstOrigin();
    void redirectsThatLeadNowhere_data();
    void redirectsThatLeadNowhere();
    void redirectBodies_data();
    void redirectBodies();
    void onlyWhatDescribesTheRequestLeavesTheOrigin();
    void aBodyGoesToNoOtherOrigin();
    void aCookieTheChainSetsMakesANewRequest();

private:
    std::unique_ptr<ChainService> m_plain;
    std::unique_ptr<ChainService> m_other;  // a second origin: the same host on another port
};

void tst_HttpDoorRedirects::initTestCase()
{
    m_plain = std::make_unique<ChainService>(false);
    m_other = std::make_unique<ChainService>(false);
}

void tst_HttpDoorRedirects::redirectedRequests_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("received");  // by the service at each hop: method, path and body

    const int ok = QNetworkReply::NoError;
    const int loop = QNetworkReply::TooManyRedirectsError;
    // Every request that has a body sends "form".
    QTest::newRow("POST 307 is sent again") << QByteArray("POST") << "/status/307/content/5" << ok
                                            << QStringList{"POST /status/307/content/5 form", "POST /content/5 form"};
    QTest::newRow("POST 308 is sent again") << QByteArray("POST") << "/status/308/content/5" << ok
                                            << QStringList{"POST /status/308/content/5 form", "POST /content/5 form"};
    QTest::newRow("PUT 301 is sent again") << QByteArray("PUT") << "/status/301/content/5" << ok
                                           << QStringList{"PUT /status/301/content/5 form", "PUT /content/5 form"};
    QTest::newRow("POST 303 fetches with GET") << QByteArray("POST") << "/status/303/content/5" << ok
                                               << QStringList{"POST /status/303/content/5 form", "GET /content/5 "};
    QTest::newRow("POST 301 fetches with GET") << QByteArray("POST") << "/status/301/content/5" << ok
                                               << QStringList{"POST /status/301/content/5 form", "GET /content/5 "};
    QTest::newRow("POST 302 fetches with GET") << QByteArray("POST") << "/status/302/content/5" << ok
                                               << QStringList{"POST /status/302/content/5 form", "GET /content/5 "};
    QTest::newRow("PUT 303 fetches with GET") << QByteArray("PUT") << "/status/303/content/5" << ok
                                              << QStringList{"PUT /status/303/content/5 form", "GET /content/5 "};
    QTest::newRow("HEAD 303 stays HEAD") << QByteArray("HEAD") << "/status/303/content/5" << ok
                                         << QStringList{"HEAD /status/303/content/5 ", "HEAD /content/5 "};
    QTest::newRow("POST answered 303 to its own address")
        << QByteArray("POST") << "/prg" << ok << QStringList{"POST /prg form", "GET /prg "};
    // The same address and the same (empty) body, asked another way.
    QTest::newRow("empty POST answered 303 to its own address")
        << QByteArray("POST") << "/prg?empty=1" << ok << QStringList{"POST /prg ", "GET /prg "};
    QTest::newRow("POST 307 to itself is a loop") << QByteArray("POST") << "/status/307" << loop
                                                  << QStringList{"POST /status/307 form"};
    QTest::newRow("POST 303 to itself, then GET to itself, is a loop")
        << QByteArray("POST") << "/status/303" << loop << QStringList{"POST /status/303 form", "GET /status/303 "};
    QTest::newRow("GET 302 to itself is a loop") << QByteArray("GET") << "/status/302" << loop
                                                 << QStringList{"GET /status/302 "};
}

// Each hop is asked with the method and body its status calls for, and a loop is the same request
// asked again, not the same address.
void tst_HttpDoorRedirects::redirectedRequests()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(QStringList, received);

    const qsizetype since = m_plain->asked().size();
    QNetworkAccessManager network;
    const bool bodied = (verb == "POST" || verb == "PUT") && !path.contains(QLatin1String("empty=1"));
    const QByteArray body = bodied ? QByteArray("form") : QByteArray();
    std::unique_ptr<QNetworkReply> reply(send(&network, verb, m_plain->url(path), body, HttpDoor::Limits{}));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(int(reply->error()), error);
    if (error == QNetworkReply::NoError) {
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->url(), m_plain->url(received.last().section(QLatin1Char(' '), 1, 1)));
    } else
        QVERIFY2(reply->errorString().contains(QLatin1String("Redirect loop")), qPrintable(reply->errorString()));
    QCOMPARE(receivedSince(*m_plain, since), received);
}


void tst_HttpDoorRedirects::credentialsStayWithTheFirstOrigin_data()
{
    QTest::addColumn<QStringList>("hops");     // each "service host": service A or B (another port)
    QTest::addColumn<QString>("credentials");  // at each hop: y when the service got both, n when neither
    QTest::addColumn<bool>("fromTheJar");      // the cookie is the manager's, else the caller's field

    QTest::newRow("one origin") << QStringList{"A 127.0.0.1", "A 127.0.0.1", "A 127.0.0.1"} << "yyy" << false;
    QTest::newRow("another port") << QStringList{"A 127.0.0.1", "B 127.0.0.1"} << "yn" << false;
    QTest::newRow("another port and back") << QStringList{"A 127.0.0.1", "B 127.0.0.1", "A 127.0.0.1"} << "ynn"
                                           << false;
    QTest::newRow("another host on the same port") << QStringList{"A 127.0.0.1", "A localhost"} << "yn" << false;
    QTest::newRow("another host and back") << QStringList{"A 127.0.0.1", "A localhost", "A 127.0.0.1"} << "ynn"
                                           << false;
    QTest::newRow("another host and port") << QStringList{"A 127.0.0.1", "B localhost", "B localhost"} << "ynn"
                                           << false;
    // A jar keeps cookies per host, not per port: the jar would give its cookie to every port
    // of 127.0.0.1.
    QTest::newRow("jar, one origin") << QStringList{"A 127.0.0.1", "A 127.0.0.1"} << "yy" << true;
    QTest::newRow("jar, another port") << QStringList{"A 127.0.0.1", "B 127.0.0.1"} << "yn" << true;
    QTest::newRow("jar, another port and back") << QStringList{"A 127.0.0.1", "B 127.0.0.1", "A 127.0.0.1"}
                                                << "ynn" << true;
}

// Authorization and Cookie (the caller's or the jar's) go only to the first request's origin
// (scheme, host and port), and once a hop went elsewhere, to no later hop.
void tst_HttpDoorRedirects::credentialsStayWithTheFirstOrigin()
{
    QFETCH(QStringList, hops);
    QFETCH(QString, credentials);
    QFETCH(bool, fromTheJar);

    // Built from the last hop back: each one a redirect to the next.
    QUrl url;
    for (qsizetype i = hops.size() - 1; i >= 0; --i) {
        const QStringList hop = hops[i].split(QLatin1Char(' '));
        const ChainService &service = hop[0] == QLatin1String("A") ? *m_plain : *m_other;
        QString path = QStringLiteral("/content/5");
        if (url.isValid())
            path = QStringLiteral("/to?url=") + QString::fromLatin1(QUrl::toPercentEncoding(url.toString()));
        url = service.url(path, hop[1]);
    }
    const qsizetype sincePlain = m_plain->asked().size();
    const qsizetype sinceOther = m_other->asked().size();
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer secret");
    if (fromTheJar)
        QVERIFY(network.cookieJar()->setCookiesFromUrl(QNetworkCookie::parseCookies("session=secret; Path=/"), url));
    else
        request.setRawHeader("Cookie", "session=secret");
    HttpDoor::Limits limits;
    limits.rule = HttpDoor::Rule::AnySite;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, request, limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    QList<ChainService::Asked> asked = m_plain->asked().mid(sincePlain) + m_other->asked().mid(sinceOther);
    std::sort(asked.begin(), asked.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    QString seen;
    for (const ChainService::Asked &one : asked) {
        const bool both = one.authorization == "Bearer secret" && one.cookie == "session=secret";
        const bool neither = one.authorization.isEmpty() && one.cookie.isEmpty();
        seen += both ? QLatin1Char('y') : neither ? QLatin1Char('n') : QLatin1Char('?');
    }
    QCOMPARE(seen, credentials);
    for (qsizetype i = 0; i < asked.size(); ++i)
        QCOMPARE(asked[i].host, hops[i].section(QLatin1Char(' '), 1));
}


void tst_HttpDoorRedirects::redirectsThatLeadNowhere_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");  // of the reply, 0 when it has none
    QTest::addColumn<QString>("log");

    const int failure = QNetworkReply::ProtocolFailure;
    const QString nowhere = QStringLiteral("has no usable Location; ended");
    // A header line of 4 MiB is past what any answer may hold: no answer at all, followed or not.
    const QString broken = QStringLiteral("is no HTTP answer");
    QTest::newRow("302 without a Location") << "/status/302?location=none" << true << failure << 0 << nowhere;
    QTest::newRow("301 with an empty Location") << "/status/301?location=empty" << true << failure << 0 << nowhere;
    QTest::newRow("307 with a 4 MiB Location") << "/status/307?location=huge" << true << failure << 0 << broken;
    QTest::newRow("308 with a 4 MiB Location") << "/status/308?location=huge" << true << failure << 0 << broken;
    // A service that answers every call itself: its redirect is the answer.
    QTest::newRow("not followed: 302 without a Location")
        << "/status/302?location=none" << false << int(QNetworkReply::NoError) << 302 << QString();
    QTest::newRow("not followed: 303 with a 4 MiB Location")
        << "/status/303?location=huge" << false << failure << 0 << broken;
}

// A redirect status whose Location is empty, or one Qt drops, is no answer: it ends with an error.
void tst_HttpDoorRedirects::redirectsThatLeadNowhere()
{
    QFETCH(QString, path);
    QFETCH(bool, follow);
    QFETCH(int, error);
    QFETCH(int, status);
    QFETCH(QString, log);

    if (!log.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(log)));
    QNetworkAccessManager network;
    HttpDoor::Limits limits;
    limits.followRedirects = follow;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(m_plain->url(path)), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
}


void tst_HttpDoorRedirects::redirectBodies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("bodyBytes");  // read at the end, -1 when none is read

    // The bound of every row: 256 bytes.
    QTest::newRow("300-byte redirect, 200-byte answer") << "/bodied/300/content/200" << int(QNetworkReply::NoError)
                                                        << 200;
    QTest::newRow("redirect announcing a body past its bound")
        << "/bodied/70000/content/200" << int(QNetworkReply::ProtocolFailure) << -1;
    QTest::newRow("redirect with an endless body") << "/bodied/endless/content/200"
                                                   << int(QNetworkReply::ProtocolFailure) << -1;
}

// A redirect's own body is never the caller's: it does not count against the caller's bound, and
// it has a small bound of its own, past which the service is sent nothing more for it.
void tst_HttpDoorRedirects::redirectBodies()
{
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(int, bodyBytes);
    // What loopback's socket buffers and Qt's read buffers may take in before the door ends the
    // hop; an unbounded read takes in hundreds of MiB in the same time.
    constexpr qint64 kMostSent = qint64(16) << 20;

    if (error != QNetworkReply::NoError)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bytes of its own, at most")));
    const qint64 sentBefore = m_plain->sent();
    QNetworkAccessManager network;
    HttpDoor::Limits limits;
    limits.maxBytes = 256;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(m_plain->url(path)), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(int(reply->error()), error);
    QVERIFY(!HttpDoor::isOverLimit(reply.get()));
    if (bodyBytes >= 0)
        QCOMPARE(reply->readAll().size(), bodyBytes);
    // The service goes on sending until the connection closes.
    reply.reset();
    QTRY_VERIFY_WITH_TIMEOUT(m_plain->sent() == sentBefore || m_plain->lastWrittenMs() + 300
                                                                  < ChainService::nowMs(), 10000);
    qInfo("the service sent %s", qPrintable(PeakMemory::mib(m_plain->sent() - sentBefore)));
    QVERIFY2(m_plain->sent() - sentBefore < kMostSent,
             qPrintable(QStringLiteral("the service sent %1").arg(PeakMemory::mib(m_plain->sent() - sentBefore))));
}


// Once a hop leaves the first origin it carries only what describes the request: no credential,
// and no field the caller set for the service it meant (a token, a device's serial).
void tst_HttpDoorRedirects::onlyWhatDescribesTheRequestLeavesTheOrigin()
{
    const qsizetype since = m_other->asked().size();
    const QUrl elsewhere = m_other->url("/content/5");
    QNetworkRequest request(m_plain->url(QStringLiteral("/to?url=")
                                         + QString::fromLatin1(QUrl::toPercentEncoding(elsewhere.toString()))));
    // Each value its own, so that the one that leaked is named.
    const QList<QPair<QByteArray, QByteArray>> secret{{"Authorization", "Bearer secret-bearer"},
                                                      {"Proxy-Authorization", "Basic secret-basic"},
                                                      {"Cookie", "session=secret-session"},
                                                      {"Token", "secret-token"},
                                                      {"DeviceSN", "secret-serial"}};
    for (const auto &field : secret)
        request.setRawHeader(field.first, field.second);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("User-Agent", "TaveloDeck-test");
    HttpDoor::Limits limits;
    limits.rule = HttpDoor::Rule::AnySite;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, request, limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const QList<ChainService::Asked> asked = m_other->asked().mid(since);
    QCOMPARE(asked.size(), 1);
    const QByteArray head = asked.first().head.toLower();
    for (const auto &field : secret)
        QVERIFY2(!head.contains(field.second.toLower()),
                 qPrintable(QString::fromLatin1(field.first + " reached: " + head)));
    QVERIFY2(!head.contains("secret"), head.constData());
    QVERIFY2(head.contains("\r\naccept: application/json"), head.constData());
    QVERIFY2(head.contains("\r\nuser-agent: tavelodeck-test"), head.constData());
}


void tst_HttpDoorRedirects::aBodyGoesToNoOtherOrigin()
{
    const qsizetype since = m_other->asked().size();
    const QUrl elsewhere = m_other->url("/content/5");
    const QUrl url = m_plain->url(QStringLiteral("/to?status=307&url=")
                                  + QString::fromLatin1(QUrl::toPercentEncoding(elsewhere.toString())));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("a request body goes to no other origin")));
    HttpDoor::Limits limits;
    limits.rule = HttpDoor::Rule::AnySite;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(send(&network, "POST", url, "sealed", limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(HttpDoor::refusedAddress(reply.get()).port(), elsewhere.port());
    QCOMPARE(m_other->asked().size(), since);
}


// A hop that carries a cookie the chain has just set asks something new: it is no loop.
void tst_HttpDoorRedirects::aCookieTheChainSetsMakesANewRequest()
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_plain->url("/gate")), HttpDoor::Limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("in"));
}

QTEST_GUILESS_MAIN(tst_HttpDoorRedirects)
#include "tst_httpdoorredirects.moc"
