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
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <malloc.h>
#include <memory>

// The desk clock's clients, each with its own bound and texts, against an answer without end
// (straight, or after redirects the client's address rule allows): each ends at its bound,
// tells it in its own words, and holds little more memory than the bound meanwhile.
class tst_ClockClientBounds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void endlessAnswers_data();
    void endlessAnswers();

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
    QTest::addColumn<qint64>("mostMemory");   // the most the row may take
    // The figures: a bound of 1 MiB may take 16 MiB at the most, one of 20 MiB 44 MiB (the answer
    // held whole until its end, and the copy the allocator may make as it grows).

    const qint64 mib = qint64(1) << 20;
    const Start clockApi = [](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
        auto *http = new HttpClient(owner);
        QObject::connect(http, &HttpClient::error, owner, [told](const QString &message) { told(message); });
        http->get(peer.toString());
    };
    QTest::newRow("desk clock API") << int(Chain) << "/endless" << clockApi
                                    << QStringLiteral("The answer exceeds 1048576 bytes") << 16 * mib;
    QTest::newRow("desk clock API after hops on its host")
        << int(Chain) << "/hops/2/endless" << clockApi << QStringLiteral("The answer exceeds 1048576 bytes")
        << 16 * mib;
    QTest::newRow("desk clock key actions")
        << int(Hostile) << "/keyEvent"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *wm415 = new Wm415Client(owner);
               QObject::connect(wm415, &Wm415Client::finished, owner,
                                [told](const ActionBinding &, const ClientProtocolResult &result) { told(result.message); });
               wm415->sendAction({}, peer.host(), quint16(peer.port()), 1);
           })
        << QStringLiteral("The answer exceeds 1048576 bytes") << 16 * mib;
    QTest::newRow("desk clock content after hops on its host")
        << int(Chain) << "/getConfig"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *service = new DeviceProtocolService(owner);
               service->setDeviceHost(peer.host(), peer.port());
               QObject::connect(service, &DeviceProtocolService::networkError, owner,
                                [told](const QString &, const QString &message) { told(message); });
               service->getConfig();
           })
        << QStringLiteral("Answer larger than 20971520 bytes") << 44 * mib;
    QTest::newRow("desk clock firmware check after hops")
        << int(Chain) << "/tikora/firmware/checkUpdate"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *client = new ProtocolClient(owner);
               client->setCloudServerUrl(peer.adjusted(QUrl::RemovePath).toString());
               QObject::connect(client, &ProtocolClient::networkError, owner, [told](const QString &m) { told(m); });
               client->checkUpdateFromCloud(QStringLiteral("SN1"), QStringLiteral("p1"), QStringLiteral("1.0"));
           })
        << QStringLiteral("answer larger than 1048576 bytes") << 16 * mib;
    QTest::newRow("desk clock cloud")
        << int(Chain) << "/endless"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *cloud = new ApiService(owner);
               cloud->setBaseUrl(peer.adjusted(QUrl::RemovePath).toString());
               cloud->get(
                   peer.toString(), [told](const QJsonObject &) { told(QStringLiteral("answered")); },
                   [told](const ApiError &error) { told(error.message); });
           })
        << QStringLiteral("answer larger than 20971520 bytes") << 44 * mib;
    QTest::newRow("desk clock resource service after hops")
        << int(Chain) << "/api/resources"
        << Start([](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
               auto *downloader = new FileDownloader(owner, downloads(),
                                                     peer.adjusted(QUrl::RemovePath).toString() + "/api", 5000);
               QObject::connect(downloader, &FileDownloader::downloadFinished, owner,
                                [told](const DownloaderData &data) { told(data.errorString); });
               downloader->startDownload(QUrl(QStringLiteral("https://www.tavelo.com/contentView/r1")));
           })
        << QStringLiteral("Failed to fetch resource info: answer larger than 20971520 bytes") << 44 * mib;
    const Start file = [](QObject *owner, const QUrl &peer, const std::function<void(const QString &)> &told) {
        auto *downloader = new FileDownloader(owner, downloads(), QString(), 5000);
        QObject::connect(downloader, &FileDownloader::downloadFinished, owner,
                         [told](const DownloaderData &data) { told(data.errorString); });
        downloader->startDownload(peer);
    };
    QTest::newRow("desk clock picture download") << int(Chain) << "/hops/3/endless" << file
                                                 << QStringLiteral("Download exceeds 20971520 bytes") << 44 * mib;
}

void tst_ClockClientBounds::endlessAnswers()
{
    QFETCH(int, peer);
    QFETCH(QString, path);
    QFETCH(Start, start);
    QFETCH(QString, error);
    QFETCH(qint64, mostMemory);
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
    QString told;
    bool ended = false;
    PeakMemory memory;
    {
        QObject owner;
        start(&owner, url, [&](const QString &message) {
            told = message;
            ended = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended || memory.growth() > mostMemory, 30000);
    }
    const qint64 sent = chain ? chain->sent() : hostile->sent();
    qInfo("peak memory %s above the start; the peer sent %s", qPrintable(PeakMemory::mib(memory.growth())),
          qPrintable(PeakMemory::mib(sent)));
    QVERIFY2(memory.growth() < mostMemory, qPrintable(PeakMemory::mib(memory.growth())));
    QCOMPARE(told, error);
}

QTEST_GUILESS_MAIN(tst_ClockClientBounds)
#include "tst_clockclientbounds.moc"
