#include "chainservice.h"
#include "loopbacktls.h"
#include "peakmemory.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum Origin { Plain, Tls };

} // namespace

Q_DECLARE_METATYPE(HttpDoor::Rule)

// The one door of HTTP requests on loopback services: what it follows, what it refuses and where it
// ends, with the memory it holds meanwhile.
class tst_HttpDoor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void redirectedRequests_data();
    void redirectedRequests();
    void credentialsStayWithTheFirstOrigin_data();
    void credentialsStayWithTheFirstOrigin();
    void statusesEndAsCallersKnowThem_data();
    void statusesEndAsCallersKnowThem();
    void requestFieldsAndCookieControls_data();
    void requestFieldsAndCookieControls();
    void redirectsThatLeadNowhere_data();
    void redirectsThatLeadNowhere();
    void redirectBodies_data();
    void redirectBodies();
    void timeLimits_data();
    void timeLimits();
    void headersTimeStartsOnceTheUploadIsSent();
    void anUploadIsSentAsThePeerTakesIt();
    void headersTimeCountsFromTheWire();
    void headersTimeWaitsForALateHandshake();
    void endlessFramingEndsAtOnce_data();
    void endlessFramingEndsAtOnce();
    void aReplyLetGoClosesItsConnection_data();
    void aReplyLetGoClosesItsConnection();
    void onlyWhatDescribesTheRequestLeavesTheOrigin();
    void aBodyGoesToNoOtherOrigin();
    void aCookieTheChainSetsMakesANewRequest();
    void logPrefixIsBounded();

private:
    std::unique_ptr<ChainService> m_plain;
    std::unique_ptr<ChainService> m_other;  // a second origin: the same host on another port
    std::unique_ptr<ChainService> m_tls;
};

void tst_HttpDoor::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    m_plain = std::make_unique<ChainService>(false);
    m_other = std::make_unique<ChainService>(false);
    m_tls = std::make_unique<ChainService>(true);
}

void tst_HttpDoor::answers_data()
{
    QTest::addColumn<HttpDoor::Rule>("rule");
    QTest::addColumn<int>("origin");
    QTest::addColumn<QString>("path");        // asked of the origin; %1 is the plain service's port
    QTest::addColumn<int>("error");           // QNetworkReply::NetworkError
    QTest::addColumn<int>("bodyBytes");       // read at the end, -1 when none is read
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("askedOnce");   // paths of the plain service, each asked exactly once
    QTest::addColumn<QStringList>("neverAsked");  // paths of the plain service that no request reaches

    // The bound of every row: 100,000 bytes. No row may take more than 16 MiB of memory meanwhile.
    using R = HttpDoor::Rule;
    const int ok = QNetworkReply::NoError;
    const int canceled = QNetworkReply::OperationCanceledError;
    const int tooMany = QNetworkReply::TooManyRedirectsError;
    const QStringList none;
    QTest::newRow("content") << R::ServiceOrigin << int(Plain) << "/content/1000" << ok << 1000 << false << false
                             << QStringList{"/content/1000"} << none;
    QTest::newRow("at the bound") << R::ServiceOrigin << int(Plain) << "/content/100000" << ok << 100000 << false
                                  << false << QStringList{"/content/100000"} << none;
    QTest::newRow("announced one past the bound") << R::ServiceOrigin << int(Plain) << "/content/100001" << canceled
                                                  << -1 << true << false << none << none;
    QTest::newRow("after one hop") << R::ServiceOrigin << int(Plain) << "/hops/1/content/1000" << ok << 1000 << false
                                   << false << QStringList{"/hops/1/content/1000", "/hops/0/content/1000"} << none;
    QTest::newRow("after three hops")
        << R::ServiceOrigin << int(Plain) << "/hops/3/content/1000" << ok << 1000 << false << false
        << QStringList{"/hops/3/content/1000", "/hops/2/content/1000", "/hops/1/content/1000", "/hops/0/content/1000"}
        << none;
    QTest::newRow("after three https hops") << R::ServiceOrigin << int(Tls) << "/hops/3/content/1000" << ok << 1000
                                            << false << false << none << none;
    QTest::newRow("endless") << R::ServiceOrigin << int(Plain) << "/endless" << canceled << -1 << true << false << none
                             << none;
    QTest::newRow("endless after three hops") << R::ServiceOrigin << int(Plain) << "/hops/3/endless" << canceled << -1
                                              << true << false << none << none;
    QTest::newRow("endless gzip") << R::ServiceOrigin << int(Plain) << "/endless-gzip" << canceled << -1 << true
                                  << false << none << none;
    QTest::newRow("endless gzip after one hop") << R::ServiceOrigin << int(Plain) << "/hops/1/endless-gzip" << canceled
                                                << -1 << true << false << none << none;
    QTest::newRow("endless gzip after https hops") << R::ServiceOrigin << int(Tls) << "/hops/2/endless-gzip"
                                                   << canceled << -1 << true << false << none << none;
    QTest::newRow("loop") << R::ServiceOrigin << int(Plain) << "/loop/a" << tooMany << -1 << false << false
                          << QStringList{"/loop/a", "/loop/b"} << none;
    QTest::newRow("too many hops") << R::ServiceOrigin << int(Plain) << "/hops/12/content/10" << tooMany << -1 << false
                                   << false << none << QStringList{"/hops/0/content/10", "/hops/1/content/10"};
    // 0.0.0.0 stands for a host of the network: Linux takes it to this machine, so the test sees
    // whether the refused hop was asked.
    QTest::newRow("hop the rule refuses") << R::ServiceOrigin << int(Plain) << "/to?url=http://0.0.0.0:%1/content/11"
                                          << canceled << -1 << false << true << QStringList{"/to"}
                                          << QStringList{"/content/11"};
    QTest::newRow("https to http") << R::AnySite << int(Tls) << "/to?url=http://127.0.0.1:%1/content/12" << canceled
                                   << -1 << false << true << none << QStringList{"/content/12"};
    QTest::newRow("https service origin to http loopback")
        << R::ServiceOrigin << int(Tls) << "/to?url=http://127.0.0.1:%1/content/13" << canceled << -1 << false << true
        << none << QStringList{"/content/13"};
    QTest::newRow("any site, http to another host") << R::AnySite << int(Plain)
                                                    << "/to?url=http://localhost:%1/content/14" << ok << 14 << false
                                                    << false << QStringList{"/to", "/content/14"} << none;
    QTest::newRow("device redirected to another host")
        << R::LanDevice << int(Plain) << "/to?url=http://localhost:%1/content/15" << canceled << -1 << false << true
        << QStringList{"/to"} << QStringList{"/content/15"};
    QTest::newRow("device redirected on its host") << R::LanDevice << int(Plain) << "/hops/2/content/16" << ok << 16
                                                   << false << false << QStringList{"/hops/0/content/16"} << none;
    QTest::newRow("loopback only, redirected away")
        << R::LoopbackOnly << int(Plain) << "/to?url=http://0.0.0.0:%1/content/17" << canceled << -1 << false << true
        << QStringList{"/to"} << QStringList{"/content/17"};
}

void tst_HttpDoor::answers()
{
    QFETCH(HttpDoor::Rule, rule);
    QFETCH(int, origin);
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(int, bodyBytes);
    QFETCH(bool, overLimit);
    QFETCH(bool, refused);
    QFETCH(QStringList, askedOnce);
    QFETCH(QStringList, neverAsked);
    constexpr qint64 kBound = 100000;
    constexpr qint64 kMostMemory = qint64(16) << 20;

    QMap<QString, int> before;
    for (const QString &asked : askedOnce + neverAsked)
        before.insert(asked, m_plain->requests(asked));
    ChainService &service = origin == Tls ? *m_tls : *m_plain;
    const QUrl url = service.url(path.contains(QLatin1String("%1")) ? path.arg(m_plain->url("/").port()) : path);
    QNetworkAccessManager network;
    HttpDoor::Limits limits;
    limits.rule = rule;
    limits.maxBytes = kBound;
    int notes = 0;
    limits.overLimit = [&notes](QNetworkReply *, qint64, bool) { ++notes; };
    PeakMemory memory;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(url), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QSignalSpy errors(reply.get(), &QNetworkReply::errorOccurred);
    QVERIFY(finished.wait(20000));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(errors.size(), error == QNetworkReply::NoError ? 0 : 1);
    QCOMPARE(HttpDoor::isOverLimit(reply.get()), overLimit);
    QCOMPARE(notes, overLimit ? 1 : 0);
    QCOMPARE(!HttpDoor::refusedAddress(reply.get()).isEmpty(), refused);
    if (bodyBytes >= 0) {
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll().size(), bodyBytes);
    }
    QVERIFY2(memory.growth() < kMostMemory,
             qPrintable(QStringLiteral("%1 bytes taken for a bound of %2").arg(memory.growth()).arg(kBound)));
    // What the ended hops still had queued is delivered now: none of it may end the reply again.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
    // The service counts a request once it is in, before it answers: by the reply's end every
    // hop that was asked is counted, and a refused hop is never started.
    for (const QString &asked : askedOnce)
        QCOMPARE(m_plain->requests(asked) - before.value(asked), 1);
    for (const QString &asked : neverAsked)
        QCOMPARE(m_plain->requests(asked) - before.value(asked), 0);
}

namespace {

QNetworkReply *send(QNetworkAccessManager *network, const QByteArray &verb, const QUrl &url, const QByteArray &body,
                    const HttpDoor::Limits &limits)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    if (verb == "GET")
        return HttpDoor::get(network, request, limits);
    if (verb == "HEAD")
        return HttpDoor::head(network, request, limits);
    if (verb == "POST")
        return HttpDoor::post(network, request, body, limits);
    if (verb == "PUT")
        return HttpDoor::put(network, request, body, limits);
    return HttpDoor::sendCustomRequest(network, request, verb, body, limits);
}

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

void tst_HttpDoor::redirectedRequests_data()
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
void tst_HttpDoor::redirectedRequests()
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

void tst_HttpDoor::credentialsStayWithTheFirstOrigin_data()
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
void tst_HttpDoor::credentialsStayWithTheFirstOrigin()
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

void tst_HttpDoor::statusesEndAsCallersKnowThem_data()
{
    QTest::addColumn<QByteArray>("statusLine");  // the answer's status and reason
    QTest::addColumn<int>("error");              // QNetworkReply::NetworkError

    using E = QNetworkReply;
    QTest::newRow("200") << QByteArray("200 OK") << int(E::NoError);
    QTest::newRow("204") << QByteArray("204 No Content") << int(E::NoError);
    QTest::newRow("400") << QByteArray("400 Bad Request") << int(E::ProtocolInvalidOperationError);
    QTest::newRow("401") << QByteArray("401 Unauthorized") << int(E::AuthenticationRequiredError);
    QTest::newRow("403") << QByteArray("403 Forbidden") << int(E::ContentAccessDenied);
    QTest::newRow("404") << QByteArray("404 Not Found") << int(E::ContentNotFoundError);
    QTest::newRow("405") << QByteArray("405 Method Not Allowed") << int(E::ContentOperationNotPermittedError);
    QTest::newRow("407") << QByteArray("407 Proxy Authentication Required")
                         << int(E::ProxyAuthenticationRequiredError);
    QTest::newRow("409") << QByteArray("409 Conflict") << int(E::ContentConflictError);
    QTest::newRow("410") << QByteArray("410 Gone") << int(E::ContentGoneError);
    QTest::newRow("418") << QByteArray("418 I'm a teapot") << int(E::ProtocolInvalidOperationError);
    QTest::newRow("429") << QByteArray("429 Too Many Requests") << int(E::UnknownContentError);
    QTest::newRow("500") << QByteArray("500 Internal Server Error") << int(E::InternalServerError);
    QTest::newRow("501") << QByteArray("501 Not Implemented") << int(E::OperationNotImplementedError);
    QTest::newRow("502") << QByteArray("502 Bad Gateway") << int(E::UnknownServerError);
    QTest::newRow("503") << QByteArray("503 Service Unavailable") << int(E::ServiceUnavailableError);
}

// An answer's status ends the reply with the error and the words that callers written for Qt's own
// client tell apart ("ContentNotFoundError", "server replied: Not Found"), its body still readable.
void tst_HttpDoor::statusesEndAsCallersKnowThem()
{
    QFETCH(QByteArray, statusLine);
    QFETCH(int, error);

    const QString path = QStringLiteral("/replied/") + QString::fromLatin1(statusLine.left(3));
    m_plain->setAnswer(path, "HTTP/1.1 " + statusLine + "\r\nContent-Length: 4\r\nConnection: close\r\n\r\nsaid");
    const QUrl url = m_plain->url(path);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(url), HttpDoor::Limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QSignalSpy errors(reply.get(), &QNetworkReply::errorOccurred);
    QVERIFY(finished.wait(20000));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), statusLine.left(3).toInt());
    QCOMPARE(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(), statusLine.mid(4));
    if (error == QNetworkReply::NoError) {
        QCOMPARE(errors.size(), 0);
    } else {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(reply->errorString(), QStringLiteral("Error transferring %1 - server replied: %2")
                                           .arg(url.toDisplayString(), QString::fromLatin1(statusLine.mid(4))));
    }
    if (statusLine.left(3) != "204")
        QCOMPARE(reply->readAll(), QByteArray("said"));
}

void tst_HttpDoor::requestFieldsAndCookieControls_data()
{
    QTest::addColumn<QByteArrayList>("fields");    // the caller's own, "Name: value"
    QTest::addColumn<bool>("loadsCookies");        // CookieLoadControlAttribute Automatic, else Manual
    QTest::addColumn<bool>("savesCookies");        // CookieSaveControlAttribute the same
    QTest::addColumn<QByteArrayList>("sent");      // fields the service got, each once, in lower case
    QTest::addColumn<QByteArrayList>("notSent");   // words no field of the request holds
    QTest::addColumn<bool>("jarTakesTheAnswers");  // the answer's cookie is in the jar afterwards

    const QByteArrayList none;
    const QByteArrayList defaults{"user-agent: mozilla/5.0", "accept-language: en-us,*"};
    QTest::newRow("defaults, the jar read and written")
        << none << true << true << defaults + QByteArrayList{"cookie: kept=old"} << none << true;
    QTest::newRow("the caller's own agent and language")
        << QByteArrayList{"User-Agent: TaveloDeck/1", "Accept-Language: de-DE"} << true << true
        << QByteArrayList{"user-agent: tavelodeck/1", "accept-language: de-de"}
        << QByteArrayList{"mozilla", "en-us"} << true;
    QTest::newRow("the jar not read") << none << false << true << defaults << QByteArrayList{"kept=old"} << true;
    QTest::newRow("the jar not written") << none << true << false << defaults + QByteArrayList{"cookie: kept=old"}
                                         << none << false;
    QTest::newRow("the jar neither read nor written")
        << none << false << false << defaults << QByteArrayList{"kept=old"} << false;
}

// What a request carries when its caller sets nothing (the agent and the languages Qt's client
// sent), and the caller's own fields instead when it sets them; the cookie controls say whether
// the manager's jar is read for the request and written from its answer.
void tst_HttpDoor::requestFieldsAndCookieControls()
{
    QFETCH(QByteArrayList, fields);
    QFETCH(bool, loadsCookies);
    QFETCH(bool, savesCookies);
    QFETCH(QByteArrayList, sent);
    QFETCH(QByteArrayList, notSent);
    QFETCH(bool, jarTakesTheAnswers);

    const QString path = QStringLiteral("/sets-cookie");
    m_plain->setAnswer(path, "HTTP/1.1 200 OK\r\nSet-Cookie: fresh=new; Path=/\r\nContent-Length: 2\r\n"
                             "Connection: close\r\n\r\nok");
    const QUrl url = m_plain->url(path);
    QNetworkAccessManager network;
    QVERIFY(network.cookieJar()->setCookiesFromUrl(QNetworkCookie::parseCookies("kept=old; Path=/"), url));
    QNetworkRequest request(url);
    for (const QByteArray &field : fields)
        request.setRawHeader(field.left(field.indexOf(':')), field.mid(field.indexOf(':') + 1).trimmed());
    const auto control = [](bool automatic) { return automatic ? QNetworkRequest::Automatic : QNetworkRequest::Manual; };
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, control(loadsCookies));
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, control(savesCookies));
    const qsizetype since = m_plain->asked().size();
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, request, HttpDoor::Limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    const QList<ChainService::Asked> asked = m_plain->asked().mid(since);
    QCOMPARE(asked.size(), 1);
    const QByteArray head = asked.first().head.toLower() + "\r\n";
    for (const QByteArray &field : sent) {
        const QByteArray name = "\r\n" + field.left(field.indexOf(':') + 1);
        QVERIFY2(head.contains("\r\n" + field + "\r\n"), qPrintable(QString::fromLatin1(field + " not in: " + head)));
        QVERIFY2(head.count(name) == 1, qPrintable(QString::fromLatin1(name.mid(2) + " not once in: " + head)));
    }
    for (const QByteArray &word : notSent)
        QVERIFY2(!head.contains(word), qPrintable(QString::fromLatin1(word + " in: " + head)));
    bool fresh = false;
    for (const QNetworkCookie &cookie : network.cookieJar()->cookiesForUrl(url))
        fresh = fresh || cookie.name() == "fresh";
    QCOMPARE(fresh, jarTakesTheAnswers);
}

void tst_HttpDoor::redirectsThatLeadNowhere_data()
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
void tst_HttpDoor::redirectsThatLeadNowhere()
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

void tst_HttpDoor::redirectBodies_data()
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
void tst_HttpDoor::redirectBodies()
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

void tst_HttpDoor::timeLimits_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("headersMs");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<int>("limitMs");   // the time that ends it, from its start or from its last redirect
    QTest::addColumn<bool>("pastDeadline");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("replies");   // asked together, started a little apart

    // Several replies started apart each wait from another point in the second: a timer that may
    // fire early (a coarse one rounds its time to a boundary within 5 %) ends one of them early.
    QTest::newRow("silent after a redirect") << QByteArray("GET") << "/hops/1/silent" << 300 << 0 << 0 << 300 << false
                                             << "stalled: nothing for 300 ms" << 6;
    QTest::newRow("headers that never come") << QByteArray("GET") << "/hops/1/silent" << 30000 << 300 << 0 << 300
                                             << false << "did not arrive in time: not whole after 300 ms" << 6;
    QTest::newRow("headers of an upload that never come")
        << QByteArray("POST") << "/silent" << 30000 << 300 << 0 << 300 << false
        << "did not arrive in time: not whole after 300 ms" << 6;
    QTest::newRow("a trickle just inside the stall time")
        << QByteArray("GET") << "/trickle/200" << 600 << 1000 << 1500 << 1500 << true
        << "past its deadline: not done in 1500 ms" << 4;
}

// Each time limit ends the reply, not before its time (from the last byte of a redirect, or from
// the start) and not long after it, with a log line and the memory kept low.
void tst_HttpDoor::timeLimits()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(int, stallMs);
    QFETCH(int, headersMs);
    QFETCH(int, deadlineMs);
    QFETCH(int, limitMs);
    QFETCH(bool, pastDeadline);
    QFETCH(QString, log);
    QFETCH(int, replies);
    constexpr qint64 kMostMemory = qint64(16) << 20;
    // How late a busy machine may end it.
    constexpr int kSlackMs = 5000;

    HttpDoor::Limits limits;
    limits.stallMs = stallMs;
    limits.headersMs = headersMs;
    limits.deadlineMs = deadlineMs;
    QNetworkAccessManager network;
    PeakMemory memory;
    std::vector<std::unique_ptr<QNetworkReply>> started;
    std::vector<QElapsedTimer> clocks(static_cast<size_t>(replies));
    std::vector<qint64> took(static_cast<size_t>(replies), -1);
    for (int i = 0; i < replies; ++i) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(log)));
        if (i > 0)
            QTest::qWait(37);
        clocks[size_t(i)].start();
        started.emplace_back(send(&network, verb, m_plain->url(path), "form", limits));
        QNetworkReply *reply = started.back().get();
        connect(reply, &QNetworkReply::redirected, this, [&clocks, i] { clocks[size_t(i)].restart(); });
        connect(reply, &QNetworkReply::finished, this,
                [&clocks, &took, i] { took[size_t(i)] = clocks[size_t(i)].elapsed(); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(took.begin(), took.end(), [](qint64 t) { return t >= 0; }),
                             limitMs + kSlackMs);
    for (int i = 0; i < replies; ++i) {
        QNetworkReply *reply = started[size_t(i)].get();
        QVERIFY2(took[size_t(i)] >= limitMs,
                 qPrintable(QStringLiteral("reply %1 ended after %2 ms").arg(i).arg(took[size_t(i)])));
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(HttpDoor::isPastDeadline(reply), pastDeadline);
        QCOMPARE(HttpDoor::isStalled(reply), !pastDeadline);
    }
    QStringList times;
    for (const qint64 t : took)
        times << QString::number(t);
    qInfo("ended after %s ms, %s taken", qPrintable(times.join(u' ')), qPrintable(PeakMemory::mib(memory.growth())));
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(PeakMemory::mib(memory.growth())));
}

// An upload that the service takes in slowly is no late answer: the headers' time starts once it
// is sent.
void tst_HttpDoor::headersTimeStartsOnceTheUploadIsSent()
{
    // Far more than the system's buffers of a loopback connection hold.
    const QByteArray upload(64 << 20, 'u');
    HttpDoor::Limits limits;
    // What the system's buffers took in is read by the service after the client sent its last
    // byte: the headers' time leaves room for that on a busy machine.
    limits.headersMs = 1000;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(send(&network, "POST", m_plain->url("/slow-upload/3000"), upload, limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("done"));
}

// A service that takes its upload in slowly, for longer than the headers' time, still answers in
// time: the upload counts as sent once the service has taken it, not once the system has.
void tst_HttpDoor::anUploadIsSentAsThePeerTakesIt()
{
    // Far more than the sockets' own buffers of a loopback connection hold, taken at 1 MiB/s.
    const QByteArray upload(3 << 20, 'u');
    HttpDoor::Limits limits;
    limits.headersMs = 1000;
    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QNetworkReply> reply(send(&network, "POST", m_plain->url("/paced-upload/1024"), upload, limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("done"));
    // The pace is the service's: an upload that took less was not read at it.
    QVERIFY2(clock.elapsed() >= 2000, qPrintable(QString::number(clock.elapsed())));
}

// Many requests asked at once of one host are on the wire at once: none waits in a queue that the
// headers' time counts.
void tst_HttpDoor::headersTimeCountsFromTheWire()
{
    constexpr int kRequests = 30;
    HttpDoor::Limits limits;
    limits.headersMs = 2500;
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    int ended = 0;
    for (int i = 0; i < kRequests; ++i) {
        replies.emplace_back(HttpDoor::get(&network, QNetworkRequest(m_plain->url("/delay/1000")), limits));
        connect(replies.back().get(), &QNetworkReply::finished, this, [&ended] { ++ended; });
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended, kRequests, 20000);
    for (const auto &reply : replies) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("done"));
    }
}

namespace {

// Takes each connection at once, and passes its bytes on to a loopback port (both ways) only
// after a while: in front of a TLS service, a peer that ends its handshake that late.
class LatePassage : public QObject
{
public:
    LatePassage(quint16 target, int delayMs)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this, target, delayMs] {
            while (QTcpSocket *in = m_server.nextPendingConnection()) {
                in->setParent(this);
                QTimer::singleShot(delayMs, in, [in, target] { pass(in, target); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    static void pass(QTcpSocket *in, quint16 target)
    {
        auto *out = new QTcpSocket(in);
        connect(out, &QTcpSocket::connected, in, [in, out] {
            out->write(in->readAll());
            connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
        });
        connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
        connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromHost(); });
        connect(in, &QTcpSocket::disconnected, out, [out] { out->disconnectFromHost(); });
        out->connectToHost(QHostAddress::LocalHost, target);
    }

    QTcpServer m_server;
};

} // namespace

// A request is on the wire once its connection is up: a peer that takes longer for its TLS
// handshake than the headers' time, but well inside the stall time, still gets its answer.
void tst_HttpDoor::headersTimeWaitsForALateHandshake()
{
    constexpr int kHandshakeMs = 1500;
    LatePassage late(quint16(m_tls->url("/").port()), kHandshakeMs);
    HttpDoor::Limits limits;
    limits.headersMs = 1000;
    limits.stallMs = 5000;
    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    QUrl url = m_tls->url("/content/5");
    url.setPort(late.port());
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(url), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
    QCOMPARE(reply->readAll(), QByteArray(5, 'c'));
    QVERIFY2(clock.elapsed() >= kHandshakeMs, qPrintable(QString::number(clock.elapsed())));
}

void tst_HttpDoor::endlessFramingEndsAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("log");

    QTest::newRow("one header line without end") << "/endless-header" << "is no HTTP answer";
    QTest::newRow("header lines without end") << "/endless-headers" << "larger than 262144 bytes";
    QTest::newRow("a chunk-size line without end") << "/endless-chunk-line" << "beside its headers and body";
}

// An answer whose headers or framing never end is ended as soon as it passes what any answer
// holds, whatever its time limits, with little read and little memory taken, and the manager's
// other requests are answered meanwhile.
void tst_HttpDoor::endlessFramingEndsAtOnce()
{
    QFETCH(QString, path);
    QFETCH(QString, log);
    constexpr qint64 kMostMemory = qint64(16) << 20;
    // What the service may have handed to the system by the end: the bound, curl's buffer and
    // the sockets' own buffers of a loopback connection.
    constexpr qint64 kMostSent = qint64(16) << 20;

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(log)));
    HttpDoor::Limits limits;  // 30 s of stall, 15 s of headers: none of them ends it
    QNetworkAccessManager network;
    PeakMemory memory;
    const qint64 sentBefore = m_plain->sent();
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(m_plain->url(path)), limits));
    std::unique_ptr<QNetworkReply> other(
        HttpDoor::get(&network, QNetworkRequest(m_plain->url("/content/1000")), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QSignalSpy otherFinished(other.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    const qint64 took = clock.elapsed();
    QCOMPARE(reply->error(), QNetworkReply::ProtocolFailure);
    QVERIFY(otherFinished.size() == 1 || otherFinished.wait(10000));
    QCOMPARE(other->error(), QNetworkReply::NoError);
    QCOMPARE(other->readAll().size(), 1000);
    const qint64 sent = m_plain->sent() - sentBefore;
    qInfo("ended after %lld ms; the service sent %s, %s taken", took, qPrintable(PeakMemory::mib(sent)),
          qPrintable(PeakMemory::mib(memory.growth())));
    QVERIFY2(sent < kMostSent, qPrintable(PeakMemory::mib(sent)));
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(PeakMemory::mib(memory.growth())));
}

void tst_HttpDoor::aReplyLetGoClosesItsConnection_data()
{
    QTest::addColumn<bool>("byItsTime");  // else the caller deletes it
    QTest::addColumn<int>("origin");
    QTest::addColumn<QByteArray>("verb");

    QTest::newRow("ended by the headers' time") << true << int(Plain) << QByteArray("GET");
    QTest::newRow("deleted by its caller") << false << int(Plain) << QByteArray("GET");
    QTest::newRow("https, ended by the headers' time") << true << int(Tls) << QByteArray("GET");
    QTest::newRow("https, deleted by its caller") << false << int(Tls) << QByteArray("GET");
    QTest::newRow("https sign-in, ended by the headers' time") << true << int(Tls) << QByteArray("POST");
}

// A request that ends before its answer leaves no connection open behind it.
void tst_HttpDoor::aReplyLetGoClosesItsConnection()
{
    QFETCH(bool, byItsTime);
    QFETCH(int, origin);
    QFETCH(QByteArray, verb);

    if (byItsTime)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not arrive in time")));
    ChainService &service = origin == Tls ? *m_tls : *m_plain;
    HttpDoor::Limits limits;
    limits.headersMs = 300;
    QNetworkAccessManager network;
    const int closedBefore = service.closedByClient();
    const int askedBefore = service.requests(QStringLiteral("/silent"));
    std::unique_ptr<QNetworkReply> reply(send(&network, verb, service.url("/silent"), "sign-in", limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QTRY_COMPARE_WITH_TIMEOUT(service.requests(QStringLiteral("/silent")), askedBefore + 1, 10000);
    if (byItsTime) {
        QVERIFY(finished.wait(10000));
        QVERIFY(HttpDoor::isStalled(reply.get()));
    } else {
        reply.reset();
    }
    QTRY_COMPARE_WITH_TIMEOUT(service.closedByClient(), closedBefore + 1, 5000);
}

// Once a hop leaves the first origin it carries only what describes the request: no credential,
// and no field the caller set for the service it meant (a token, a device's serial).
void tst_HttpDoor::onlyWhatDescribesTheRequestLeavesTheOrigin()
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

void tst_HttpDoor::aBodyGoesToNoOtherOrigin()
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
void tst_HttpDoor::aCookieTheChainSetsMakesANewRequest()
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_plain->url("/gate")), HttpDoor::Limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("in"));
}

void tst_HttpDoor::logPrefixIsBounded()
{
    QCOMPARE(HttpDoor::logPrefix("short"), QByteArray("short"));
    const QByteArray prefix = HttpDoor::logPrefix(QByteArray(100000, 'a'));
    QVERIFY(prefix.startsWith(QByteArray(HttpDoor::kLogPrefixBytes, 'a')));
    QVERIFY(prefix.size() < HttpDoor::kLogPrefixBytes + 32);
    QVERIFY(prefix.endsWith("(100000 bytes)"));
}

QTEST_GUILESS_MAIN(tst_HttpDoor)
#include "tst_httpdoor.moc"
