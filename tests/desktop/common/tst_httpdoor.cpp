#include "chainservice.h"
#include "loopbacktls.h"
#include "peakmemory.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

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
    void stalledTransferEnds();
    void postIsSentAgainOnlyWhereTheStatusSaysSo();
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
    // The service counts a request as its head arrives, before it answers: by the reply's end every
    // hop that was asked is counted, and a refused hop is never started.
    for (const QString &asked : askedOnce)
        QCOMPARE(m_plain->requests(asked) - before.value(asked), 1);
    for (const QString &asked : neverAsked)
        QCOMPARE(m_plain->requests(asked) - before.value(asked), 0);
}

void tst_HttpDoor::stalledTransferEnds()
{
    QNetworkAccessManager network;
    HttpDoor::Limits limits;
    limits.stallMs = 300;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(m_plain->url("/hops/1/silent")), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    // A coarse timer may fire up to 5% early.
    QVERIFY(clock.elapsed() >= 280);
    QVERIFY(HttpDoor::isStalled(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QVERIFY2(reply->errorString().contains(QLatin1String("stalled")), qPrintable(reply->errorString()));
}

void tst_HttpDoor::postIsSentAgainOnlyWhereTheStatusSaysSo()
{
    // A 302 of a POST fetches the result with GET, as browsers do; the body is not sent again.
    m_plain->setAnswer(QStringLiteral("/result"), ChainService::ok("done"));
    QNetworkAccessManager network;
    const int before = m_plain->requests(QStringLiteral("/result"));
    std::unique_ptr<QNetworkReply> reply(HttpDoor::post(
        &network, QNetworkRequest(m_plain->url("/to?url=/result")), QByteArray("form"), HttpDoor::Limits{}));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("done"));
    QCOMPARE(m_plain->requests(QStringLiteral("/result")) - before, 1);
    QCOMPARE(reply->url(), m_plain->url("/result"));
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
