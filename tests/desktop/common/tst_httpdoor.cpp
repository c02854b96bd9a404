#include "chainservice.h"
#include "doorsend.h"
#include "loopbacktls.h"
#include "peakmemory.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

enum Origin { Plain, Tls };

using DoorSend::send;

} // namespace

Q_DECLARE_METATYPE(HttpDoor::Rule)

// The one door of HTTP requests on loopback services: what it reads and what it sends, where it
// ends an answer, with the memory it holds meanwhile, and what a reply let go leaves behind. Its
// redirects are held by tst_httpdoorredirects, its time limits by tst_httpdoortimes.
class tst_HttpDoor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void statusesEndAsCallersKnowThem_data();
    void statusesEndAsCallersKnowThem();
    void requestFieldsAndCookieControls_data();
    void requestFieldsAndCookieControls();
    void endlessFramingEndsAtOnce_data();
    void endlessFramingEndsAtOnce();
    void aReplyLetGoClosesItsConnection_data();
    void aReplyLetGoClosesItsConnection();
    void logPrefixIsBounded();

private:
    std::unique_ptr<ChainService> m_plain;
    std::unique_ptr<ChainService> m_tls;
};

void tst_HttpDoor::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    m_plain = std::make_unique<ChainService>(false);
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
    // The HTTP client would send the user part to the hop as an Authorization header.
    QTest::newRow("hop to an address with a user part")
        << R::ServiceOrigin << int(Plain) << "/to?url=http://bob:pw@127.0.0.1:%1/content/18" << canceled << -1 << false
        << true << QStringList{"/to"} << QStringList{"/content/18"};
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
    const qsizetype askedBefore = service.asked().size();
    std::unique_ptr<QNetworkReply> reply(send(&network, verb, service.url("/silent"), "sign-in", limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // The connection the request went on, which the service never closes itself; -1 while it is
    // open. Not a count of the service's connections: the door may have opened others before it
    // (an https upload whose host agrees to no protocol of its offer of HTTP/1.1 alone is asked on
    // a fresh connection), closed each as it went.
    const auto closedMs = [&]() -> qint64 {
        const QList<ChainService::Asked> asked = service.asked().mid(askedBefore);
        return asked.size() == 1 && asked.front().path == QLatin1String("/silent") ? asked.front().closedMs : -2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(closedMs() > -2, 10000);
    if (byItsTime) {
        QVERIFY(finished.wait(10000));
        QVERIFY(HttpDoor::isStalled(reply.get()));
    } else {
        reply.reset();
    }
    QTRY_VERIFY_WITH_TIMEOUT(closedMs() >= 0, 5000);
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
