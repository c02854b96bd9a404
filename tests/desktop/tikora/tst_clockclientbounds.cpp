#include "chainservice.h"
#include "hostileclock.h"
#include "peakmemory.h"

#include <apiservice.h>
#include <deviceprotocolservice.h>
#include <filedownloader.h>
#include <httpclient.h>
#include <protocolclient.h>
#include <wm415client.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <malloc.h>
#include <memory>

// The desk clock's clients, each with its own bound and texts, against an answer without end
// (straight, or after redirects the client's address rule allows): each ends at its bound and
// tells it in its own words, the peer having sent no more than the bound and what the sockets
// between them hold. An answer that trickles in ends by the client's deadline.
class tst_ClockClientBounds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void endlessAnswers_data();
    void endlessAnswers();
    void tricklingAnswersEndByTheDeadline_data();
    void tricklingAnswersEndByTheDeadline();

private:
    QTemporaryDir m_home;
};

namespace {

// Where the endless answer comes from: a service whose paths lead to it, or a clock that answers
// every path without end.
enum Peer { Chain, Hostile };

// Starts the client's request at the peer; the callback gets the client's text of the failure.
using Start = std::function<void(QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told)>;

QString downloads()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/../downloads");
}

// The most bytes loopback sockets hold between a peer and its client: the kernel's largest send
// and receive buffers, however it tunes them on a busy machine.
qint64 socketBufferBytes()
{
    qint64 bytes = 0;
    for (const char *path : {"/proc/sys/net/ipv4/tcp_wmem", "/proc/sys/net/ipv4/tcp_rmem"}) {
        QFile file(QString::fromLatin1(path));
        const QList<QByteArray> fields =
            file.open(QIODevice::ReadOnly) ? file.readAll().simplified().split(' ') : QList<QByteArray>();
        bytes += fields.size() == 3 ? fields.at(2).toLongLong() : qint64(8) << 20;
    }
    return bytes;
}

// What an HTTP engine may take in past a bound in one go, before the bytes reach the client and
// the request ends: one read into its receive buffer (libcurl's is 16 KiB unless it is set larger).
constexpr qint64 kEngineReadPastBoundBytes = qint64(1) << 20;

const QByteArray kToEndless = "HTTP/1.1 302 Found\r\nLocation: /hops/2/endless\r\nContent-Length: 0\r\n"
                              "Connection: close\r\n\r\n";

} // namespace

Q_DECLARE_METATYPE(Start)

void tst_ClockClientBounds::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
    // The clients' own warnings of the end are expected; the failure's text is checked instead.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.*.warning=false"));
}

void tst_ClockClientBounds::init()
{
    // What an earlier row freed goes back, so that each row's growth is its own.
    malloc_trim(0);
}

void tst_ClockClientBounds::endlessAnswers_data()
{
    QTest::addColumn<int>("peer");
    QTest::addColumn<QString>("path");        // asked of the chain service, or where the client asks
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("error");       // the client's own text of the end
    QTest::addColumn<qint64>("bound");        // the client's own

    const qint64 mib = qint64(1) << 20;
    const Start clockApi = [](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
        auto *http = new HttpClient(owner);
        QObject::connect(http, &HttpClient::error, owner, [told](const QString &message) { told(message); });
        http->get(peer.toString());
    };
    QTest::newRow("desk clock API") << int(Chain) << "/endless" << clockApi
                                    << QStringLiteral("The answer exceeds 1048576 bytes") << mib;
    QTest::newRow("desk clock API after hops on its host")
        << int(Chain) << "/hops/2/endless" << clockApi << QStringLiteral("The answer exceeds 1048576 bytes")
        << mib;
    QTest::newRow("desk clock key actions")
        << int(Hostile) << "/keyEvent"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *wm415 = new Wm415Client(owner);
               QObject::connect(wm415, &Wm415Client::finished, owner,
                                [told](const ActionBinding &, const ClientProtocolResult &result) { told(result.message); });
               wm415->sendAction({}, peer.host(), quint16(peer.port()), 1);
           })
        << QStringLiteral("The answer exceeds 1048576 bytes") << mib;
    QTest::newRow("desk clock content after hops on its host")
        << int(Chain) << "/getConfig"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *service = new DeviceProtocolService(owner);
               service->setDeviceHost(peer.host(), peer.port());
               QObject::connect(service, &DeviceProtocolService::networkError, owner,
                                [told](const QString &, const QString &message) { told(message); });
               service->getConfig();
           })
        << QStringLiteral("Answer larger than 20971520 bytes") << 20 * mib;
    QTest::newRow("desk clock cloud")
        << int(Chain) << "/endless"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *cloud = new ApiService(owner);
               cloud->setBaseUrl(peer.adjusted(QUrl::RemovePath).toString());
               cloud->get(
                   peer.toString(), [told](const QJsonObject &) { told(QStringLiteral("answered")); },
                   [told](const ApiError &error) { told(error.message); });
           })
        << QStringLiteral("answer larger than 20971520 bytes") << 20 * mib;
    QTest::newRow("desk clock resource service after hops")
        << int(Chain) << "/api/resources"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *downloader = new FileDownloader(owner, downloads(),
                                                     peer.adjusted(QUrl::RemovePath).toString() + "/api", 5000);
               QObject::connect(downloader, &FileDownloader::downloadFinished, owner,
                                [told](const DownloaderData &data) { told(data.errorString); });
               downloader->startDownload(QUrl(QStringLiteral("https://www.tavelo.com/contentView/r1")));
           })
        << QStringLiteral("Failed to fetch resource info: answer larger than 20971520 bytes") << 20 * mib;
    const Start file = [](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
        auto *downloader = new FileDownloader(owner, downloads(), QString(), 5000);
        QObject::connect(downloader, &FileDownloader::downloadFinished, owner,
                         [told](const DownloaderData &data) { told(data.errorString); });
        downloader->startDownload(peer);
    };
    QTest::newRow("desk clock picture download") << int(Chain) << "/hops/3/endless" << file
                                                 << QStringLiteral("Download exceeds 20971520 bytes") << 20 * mib;
}

void tst_ClockClientBounds::endlessAnswers()
{
    QFETCH(int, peer);
    QFETCH(QString, path);
    QFETCH(Start, start);
    QFETCH(QString, error);
    QFETCH(qint64, bound);
    std::unique_ptr<ChainService> chain;
    std::unique_ptr<HostileClock> hostile;
    QUrl url;
    if (peer == Chain) {
        chain = std::make_unique<ChainService>();
        // A fixed path of the client leads through redirects to the endless answer.
        if (!path.startsWith(QLatin1String("/hops/")) && path != QLatin1String("/endless"))
            chain->setAnswer(path, kToEndless);
        url = chain->url(path);
    } else {
        hostile = std::make_unique<HostileClock>(HostileClock::Endless);
        url = QUrl(QStringLiteral("http://%1:%2%3").arg(hostile->host()).arg(hostile->port()).arg(path));
    }
    const auto sent = [&] { return chain ? chain->sent() : hostile->sent(); };
    // What the request may have taken in when it ends: its bound, one read of the engine past it,
    // and no more than the sockets hold on their way. Memory on a busy machine is no measure of
    // it; the bytes the peer got out are, whatever the machine's pace.
    const qint64 ceiling = bound + kEngineReadPastBoundBytes + socketBufferBytes();
    QString told;
    bool ended = false;
    qint64 sentAtEnd = 0;
    PeakMemory memory;
    {
        QObject owner;
        start(&owner, url, [&](const QString &message) {
            told = message;
            ended = true;
            sentAtEnd = sent();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended || sent() > ceiling, 30000);
    }
    qInfo("the peer sent %s by the end (ceiling %s); peak memory %s above the start", qPrintable(PeakMemory::mib(sentAtEnd)),
          qPrintable(PeakMemory::mib(ceiling)), qPrintable(PeakMemory::mib(memory.growth())));
    QVERIFY2(ended, qPrintable(QStringLiteral("no end once the peer sent %1").arg(PeakMemory::mib(sent()))));
    QVERIFY2(sentAtEnd >= bound, qPrintable(PeakMemory::mib(sentAtEnd)));
    QVERIFY2(sentAtEnd <= ceiling,
             qPrintable(QStringLiteral("the peer sent %1, past the bound %2 + %3 an engine reads past it + %4 of sockets")
                            .arg(PeakMemory::mib(sentAtEnd), PeakMemory::mib(bound),
                                 PeakMemory::mib(kEngineReadPastBoundBytes), PeakMemory::mib(socketBufferBytes()))));
    QCOMPARE(told, error);
}

void tst_ClockClientBounds::tricklingAnswersEndByTheDeadline_data()
{
    QTest::addColumn<QByteArray>("answer");  // the whole body, sent a byte at a time
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("error");      // the client's own text of the end

    // The cloud's times are set short here; the key action's are the client's own.
    constexpr int kCloudDeadlineMs = 3000;
    QTest::newRow("desk clock cloud")
        << QByteArray(R"({"code":200,"data":{"city":"a town far away","temperature":21,"wind":"calm"}})")
        << kCloudDeadlineMs
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *cloud = new ApiService(owner);
               cloud->setBaseUrl(peer.adjusted(QUrl::RemovePath).toString());
               cloud->setTransferTimes(HttpDoor::Times().withStall(1000).withDeadline(kCloudDeadlineMs));
               cloud->get(
                   peer.toString(), [told](const QJsonObject &) { told(QStringLiteral("answered")); },
                   [told](const ApiError &error) {
                       told(error.type == ApiErrorType::Network ? QStringLiteral("network error") : error.message);
                   });
           })
        << QStringLiteral("network error");
    QTest::newRow("desk clock key actions")
        << QByteArray(R"({"code":0,"message":"success","data":{"brightness":{"level":"high"}}})")
        << Wm415Client::kDeadlineMs
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *wm415 = new Wm415Client(owner);
               QObject::connect(wm415, &Wm415Client::finished, owner,
                                [told](const ActionBinding &, const ClientProtocolResult &result) { told(result.message); });
               wm415->sendAction({}, peer.host(), quint16(peer.port()), 1);
           })
        << QStringLiteral("No answer within %1 ms").arg(Wm415Client::kDeadlineMs);
}

// A peer sends a whole answer a byte at a time, each just inside the client's stall time: the
// request ends by the client's deadline, told in its own words, the answer never taken.
void tst_ClockClientBounds::tricklingAnswersEndByTheDeadline()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, deadlineMs);
    QFETCH(Start, start);
    QFETCH(QString, error);
    constexpr int kByteMs = 250;
    const int wholeAnswerMs = int(answer.size()) * kByteMs;
    QVERIFY(wholeAnswerMs > 4 * deadlineMs);
    const HostileClock peer(HostileClock::Slow, ChainService::ok(answer), kByteMs);
    QString told;
    bool ended = false;
    QElapsedTimer clock;
    clock.start();
    QObject owner;
    start(&owner, QUrl(QStringLiteral("http://%1:%2/api/weather").arg(peer.host()).arg(peer.port())),
          [&](const QString &message) {
              told = message;
              ended = true;
          });
    QTRY_VERIFY_WITH_TIMEOUT(ended, 3 * deadlineMs);
    QCOMPARE(told, error);
    QVERIFY2(clock.elapsed() < wholeAnswerMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(peer.requests(), 1);
}

QTEST_GUILESS_MAIN(tst_ClockClientBounds)
#include "tst_clockclientbounds.moc"
