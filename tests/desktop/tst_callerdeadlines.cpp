// Every caller of the HTTP door, each through the class the program asks with, against a peer that
// sends its answer's headers and then one byte at a time, each well inside the stall time: a
// request that only a stall time bounds would stay open for as long as the peer cares to trickle.
// Each row's request ends by the deadline its caller states, neither before it nor long after it,
// with its times set short through the caller's own settings; where a caller's times are fixed, the
// row runs with them. The times the program itself gives each caller are held too: a deadline, and
// a stall time shorter than it (or the one time a caller gives for both). The main window's update
// checks are held so in tst_mainwindowservices: their window needs a data root and an application
// context of its own.
#include "loopbacktls.h"

#include <accountdialog.h>
#include <apiservice.h>
#include <checkeddownload.h>
#include <countly.h>
#include <devicemanager.h>
#include <deviceprotocolservice.h>
#include <devicewatchermanager.h>
#include <devicewatcherworker.h>
#include <downloadfilehttp.h>
#include <faviconfetcher.h>
#include <filedownloader.h>
#include <httpclient.h>
#include <httpdoor.h>
#include <kevraotamanager.h>
#include <loguploader.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <productinformationwidget.h>
#include <profiledialogs.h>
#include <profilemanager.h>
#include <profilewidget.h>
#include <protocolclient.h>
#include <shellcontext.h>
#include <ui/mac/ui_profilewidget.h>
#include <wm415client.h>
#include <wm415discovery.h>

#include "accessories/fakedialport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// How late a busy machine (two cores, the suite beside it) may end a request past its deadline.
constexpr int kLateMs = 1500;
// The peer's pace: far inside every stall time the rows run with.
constexpr int kByteMs = 100;
// What the peer announces: within every caller's bound (the smallest, a liveness probe's, is 256
// bytes), so that no caller ends the answer for its length, and some twenty seconds long at the
// peer's pace.
constexpr int kAnnouncedBytes = 200;
static_assert(kAnnouncedBytes < DeviceWatcherWorker::kMaxLiveTimeAnswerBytes);
// The times the rows set where the caller takes them: a stall time many bytes long, and a deadline
// some of them later.
constexpr HttpDoor::Times kShortTimes = HttpDoor::Times().withStall(800).withDeadline(1500);

// Answers every request, once its head has come, with a 200 whose body of kAnnouncedBytes comes a
// byte per kByteMs; for each connection it records when its request came and when the client closed it.
// It runs in a thread of its own, so it keeps its pace while the test's thread is busy.
class TricklingPeer : public QThread
{
public:
    explicit TricklingPeer(bool tls) : m_tls(tls)
    {
        m_clock.start();
        start();
        QMutexLocker lock(&m_mutex);
        while (m_port == 0)
            m_ready.wait(&m_mutex);
    }
    ~TricklingPeer() override
    {
        quit();
        wait();
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(m_port).arg(path));
    }
    quint16 port() const { return m_port; }
    int requests() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_connections.size());
    }
    // How long the first request stayed open from its head's arrival; -1 while it is open.
    qint64 firstRequestOpenMs() const
    {
        QMutexLocker lock(&m_mutex);
        if (m_connections.empty() || m_connections.front().closedMs < 0)
            return -1;
        return m_connections.front().closedMs - m_connections.front().askedMs;
    }
    // When the first request was closed, on the peer's clock; -1 while it is open.
    qint64 firstRequestClosedMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_connections.empty() ? -1 : m_connections.front().closedMs;
    }
    qint64 nowMs() const { return m_clock.elapsed(); }

protected:
    void run() override
    {
        std::unique_ptr<QTcpServer> server;
        if (m_tls) {
            auto *tls = new QSslServer;
            tls->setSslConfiguration(LoopbackTls::instance().serverConfiguration());
            server.reset(tls);
        } else {
            server = std::make_unique<QTcpServer>();
        }
        server->setProxy(QNetworkProxy::NoProxy);
        server->listen(QHostAddress::LocalHost, 0);
        const auto take = [this, &server] {
            while (QTcpSocket *socket = server->nextPendingConnection())
                serve(socket, server.get());
        };
        QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(), take);
        {
            QMutexLocker lock(&m_mutex);
            m_port = server->serverPort();
            m_ready.wakeAll();
        }
        exec();
    }

private:
    struct Connection
    {
        qint64 askedMs = -1;
        qint64 closedMs = -1;
    };

    void serve(QTcpSocket *socket, QObject *owner)
    {
        socket->setParent(owner);
        auto head = std::make_shared<QByteArray>();
        auto index = std::make_shared<qsizetype>(-1);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head, index] {
            const QByteArray data = socket->readAll();
            if (*index >= 0)
                return;  // the rest of an upload: taken in and dropped
            head->append(data.left(16384));
            if (!head->contains("\r\n\r\n"))
                return;
            {
                QMutexLocker lock(&m_mutex);
                *index = qsizetype(m_connections.size());
                m_connections.push_back({m_clock.elapsed(), -1});
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(kAnnouncedBytes) + "\r\n\r\n{");
            auto *pace = new QTimer(socket);
            QObject::connect(pace, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            pace->start(kByteMs);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, index] {
            if (*index >= 0) {
                QMutexLocker lock(&m_mutex);
                m_connections[size_t(*index)].closedMs = m_clock.elapsed();
            }
            socket->deleteLater();
        });
    }

    const bool m_tls;
    QElapsedTimer m_clock;
    mutable QMutex m_mutex;
    QWaitCondition m_ready;
    quint16 m_port = 0;
    std::vector<Connection> m_connections;
};

// The mDNS group on loopback, for the clock finder's liveness probe: it takes the finder's
// queries and announces one clock at the peer.
namespace mdns {

QByteArray u16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xff)) + QByteArray(1, char(v & 0xff));
}
QByteArray name(const QString &text)
{
    QByteArray out;
    for (const QString &label : text.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        out.append(char(label.size())).append(label.toLatin1());
    return out.append('\0');
}
QByteArray record(const QByteArray &owner, int type, const QByteArray &data)
{
    return owner + u16(type) + u16(0x8001) + QByteArray("\x00\x00\x00\x78", 4) + u16(int(data.size())) + data;
}
// One clock's PTR, SRV, TXT and A records in one answer.
QByteArray announcement(quint16 port)
{
    const QString instance = QStringLiteral("wm415-aabbccddeeff._wm415._tcp.local");
    const QString host = QStringLiteral("wm415.local");
    const QByteArray serial = "devsn=S1";
    const QList<QByteArray> records{
        record(name(QStringLiteral("_wm415._tcp.local")), 12, name(instance)),
        record(name(instance), 33, u16(0) + u16(0) + u16(port) + name(host)),
        record(name(instance), 16, char(serial.size()) + serial),
        record(name(host), 1, QByteArray("\x7f\x00\x00\x01", 4)),
    };
    QByteArray out = u16(0) + u16(0x8400) + u16(0) + u16(int(records.size())) + u16(0) + u16(0);
    for (const QByteArray &r : records)
        out += r;
    return out;
}

struct Group
{
    QUdpSocket socket;

    bool start()
    {
        socket.setProxy(QNetworkProxy::NoProxy);
        if (!socket.bind(QHostAddress::LocalHost, 0))
            return false;
        DeviceWatcherWorker::MdnsEndpoint endpoint;
        endpoint.bindAddress = QHostAddress::LocalHost;
        endpoint.bindPort = 0;
        endpoint.queryAddress = QHostAddress::LocalHost;
        endpoint.queryPort = socket.localPort();
        endpoint.joinGroup = false;
        endpoint.fallbackMs = 100;
        // One probe in the row's time, not a probe per pace.
        endpoint.probeMs = 60000;
        DeviceWatcherWorker::setMdnsEndpoint(endpoint);
        return true;
    }
    // Answers the finder's queries with the clock, for as long as the test's loop runs.
    void answerWith(const QByteArray &answer)
    {
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this, answer] {
            while (socket.hasPendingDatagrams()) {
                QByteArray data(int(socket.pendingDatagramSize()), '\0');
                QHostAddress from;
                quint16 port = 0;
                socket.readDatagram(data.data(), data.size(), &from, &port);
                socket.writeDatagram(answer, from, port);
            }
        });
    }
};

quint16 quietPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

}  // namespace mdns

class LanguageContext : public QObject, public ShellContext
{
public:
    QString getLanguageCode() override { return QStringLiteral("fr_FR"); }
    int getKnobTriggerSmallWindowOpenStatus(const QString &) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
};

// No preset of the door takes a bare number for a time: a byte bound where a time goes, or a time
// where a bound goes, does not compile.
template <typename... Args>
constexpr auto serviceAnswerTakes(int) -> decltype(HttpDoor::serviceAnswer(std::declval<Args>()...), true)
{
    return true;
}
template <typename...>
constexpr bool serviceAnswerTakes(...)
{
    return false;
}
template <typename... Args>
constexpr auto lanDeviceTakes(int) -> decltype(HttpDoor::lanDevice(std::declval<Args>()...), true)
{
    return true;
}
template <typename...>
constexpr bool lanDeviceTakes(...)
{
    return false;
}
template <typename... Args>
constexpr auto anySiteTakes(int) -> decltype(HttpDoor::anySite(std::declval<Args>()...), true)
{
    return true;
}
template <typename...>
constexpr bool anySiteTakes(...)
{
    return false;
}
static_assert(!serviceAnswerTakes<int, int>(0) && !serviceAnswerTakes<qint64, int, int>(0));
static_assert(!lanDeviceTakes<qint64, int, int>(0) && !anySiteTakes<qint64, int, int>(0));
static_assert(!serviceAnswerTakes<HttpDoor::Times, qint64>(0) && !lanDeviceTakes<HttpDoor::Times, qint64>(0));
static_assert(serviceAnswerTakes<qint64, HttpDoor::Times>(0) && serviceAnswerTakes<HttpDoor::Times>(0));
static_assert(lanDeviceTakes<qint64, HttpDoor::Times>(0) && anySiteTakes<qint64, HttpDoor::Times>(0));

// Starts the caller's request at the peer. What it returns, if anything, runs once the peer is
// gone (a request still blocking a thread has ended with it).
using Start = std::function<std::function<void()>(QObject *owner, const QUrl &peer)>;

struct Row
{
    bool tls = false;
    HttpDoor::Times running;   // the times the request runs with
    HttpDoor::Times program;   // the times the program gives this caller
    bool oneTime = false;      // the caller gives one time for both
    Start start;
};

QString tempFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

} // namespace

Q_DECLARE_METATYPE(Row)

class tst_CallerDeadlines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tricklingAnswersEndByTheCallersDeadline_data();
    void tricklingAnswersEndByTheCallersDeadline();
    void uncheckedDownloadEndsByItsOwnBound();

private:
    LanguageContext m_context;
};

void tst_CallerDeadlines::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    // The callers' own warnings of the end are expected; the time of the end is checked instead.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.*.warning=false\ntavelo.*.info=false"));
    // The profile store behind the translation export.
    const QString config = tempFolder() + QStringLiteral("/devices/");
    QDir().mkpath(config);
    for (const auto &[file, bytes] : {std::pair{QStringLiteral("device_source.json"), QByteArray(R"({"Devices":[]})")},
                                      std::pair{QStringLiteral("setting_source.json"),
                                                QByteArray(R"({"CurrentDeviceType":"","Devices":[]})")}}) {
        QFile out(config + file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    DeviceManager::setInstanceConfigFolder(config);
    DeviceManager::instance().init();
    qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(&m_context));
    ProfileWidget::setTranslateExportOffered([] { return true; });
    // Every question the panel asks is answered yes: the language chooser with the window's own.
    ProfileDialogs::setModalRunner([](QDialog *) { return int(QDialog::Accepted); });
}

void tst_CallerDeadlines::tricklingAnswersEndByTheCallersDeadline_data()
{
    QTest::addColumn<Row>("row");
    const auto row = [](const char *name, const Row &r) { QTest::newRow(name) << r; };
    const auto oneTime = [](int ms) { return HttpDoor::Times().withStall(ms).withDeadline(ms); };

    // ---- the desk clock ----
    row("clock resource service: resource description",
        {false, kShortTimes,
         HttpDoor::Times().withStall(FileDownloader().stallMs()).withDeadline(FileDownloader().deadlines().resourceInfoMs),
         false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *downloader = new FileDownloader(owner, tempFolder(), peer.adjusted(QUrl::RemovePath).toString() + "/api",
                                                   kShortTimes.stallMs);
             FileDownloader::Deadlines deadlines;
             deadlines.resourceInfoMs = kShortTimes.deadlineMs;
             downloader->setDeadlines(deadlines);
             downloader->startDownload(QUrl(QStringLiteral("https://www.tavelo.com/contentView/r1")));
             return {};
         }});
    row("clock resource service: file",
        {false, kShortTimes,
         HttpDoor::Times().withStall(FileDownloader().stallMs()).withDeadline(FileDownloader().deadlines().fileMs), false,
         [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *downloader = new FileDownloader(owner, tempFolder(), QString(), kShortTimes.stallMs);
             FileDownloader::Deadlines deadlines;
             deadlines.fileMs = kShortTimes.deadlineMs;
             downloader->setDeadlines(deadlines);
             downloader->startDownload(peer.resolved(QUrl(QStringLiteral("/picture.png"))));
             return {};
         }});
    row("clock cloud",
        {false, kShortTimes, ApiService::kTransferTimes, false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *cloud = new ApiService(owner);
             cloud->setBaseUrl(peer.adjusted(QUrl::RemovePath).toString());
             cloud->setTransferTimes(kShortTimes);
             cloud->get(peer.resolved(QUrl(QStringLiteral("/api/weather"))).toString(), [](const QJsonObject &) {},
                        [](const ApiError &) {});
             return {};
         }});
    row("clock content service",
        {false, kShortTimes, DeviceProtocolService().timing().request, false,
         [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *service = new DeviceProtocolService(owner);
             service->setDeviceHost(peer.host(), peer.port());
             DeviceProtocolService::Timing timing;
             timing.request = kShortTimes;
             service->setTiming(timing);
             service->getConfig();
             return {};
         }});
    row("clock's HTTP client",
        {false, oneTime(kShortTimes.deadlineMs), oneTime(HttpClient().timeout()), true,
         [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *http = new HttpClient(owner);
             http->setTimeout(kShortTimes.deadlineMs);
             http->get(peer.resolved(QUrl(QStringLiteral("/getConfig"))).toString());
             return {};
         }});
    row("clock firmware check",
        {false, kShortTimes, ProtocolClient::kCheckUpdateTimes, false,
         [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *client = new ProtocolClient(owner);
             client->setCloudServerUrl(peer.adjusted(QUrl::RemovePath).toString());
             client->setCheckUpdateTimes(kShortTimes);
             client->checkUpdateFromCloud(QStringLiteral("SN1"), QStringLiteral("p1"), QStringLiteral("1.0"));
             return {};
         }});
    const HttpDoor::Times probe =
        HttpDoor::Times().withStall(DeviceWatcherWorker::kProbeStallMs).withDeadline(DeviceWatcherWorker::kProbeDeadlineMs);
    row("clock liveness probe", {false, probe, probe, false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto group = std::make_shared<mdns::Group>();
             if (!group->start())
                 qWarning("no mDNS group on loopback");
             group->answerWith(mdns::announcement(quint16(peer.port())));
             auto *watcher = new DeviceWatcherManager(owner);
             watcher->startWatching(mdns::quietPort(), 5);
             return [group] {};
         }});
    const HttpDoor::Times keyAction = HttpDoor::Times().withStall(Wm415Client::kStallMs).withDeadline(Wm415Client::kDeadlineMs);
    row("clock key action", {false, keyAction, keyAction, false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *client = new Wm415Client(owner);
             client->sendAction({}, peer.host(), quint16(peer.port()), 1);
             return {};
         }});
    constexpr int kPingMs = 800;
    row("clock discovery",
        {false, HttpDoor::Times().withStall(kPingMs).withDeadline(kPingMs + Wm415DiscoveryWorker::kHostGraceMs),
         HttpDoor::Times().withStall(2000).withDeadline(2000 + Wm415DiscoveryWorker::kHostGraceMs), false,
         [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *discovery = new Wm415Discovery(owner);
             discovery->pingHttp(peer.host(), quint16(peer.port()), QStringLiteral("/"), kPingMs);
             return {};
         }});

    // ---- the web services ----
    row("marketplace catalogue",
        {false, kShortTimes, CatalogueTiming().times, false, [](QObject *, const QUrl &peer) -> std::function<void()> {
             CatalogueTiming timing;
             timing.times = kShortTimes;
             auto window = std::make_shared<MarketplaceWidget>(QStringLiteral("en_US"), nullptr, timing);
             window->networkManager()->setBaseUrl(peer.adjusted(QUrl::RemovePath));
             window->networkManager()->queryProductList(1, 7, QStringLiteral("en"), QString());
             return [window] {};
         }});
    row("marketplace product page",
        {false, kShortTimes, CatalogueTiming().times, false, [](QObject *, const QUrl &peer) -> std::function<void()> {
             CatalogueTiming timing;
             timing.times = kShortTimes;
             auto window = std::make_shared<MarketplaceWidget>(QStringLiteral("en_US"), nullptr, timing);
             window->productInformation()->setServiceBase(peer.adjusted(QUrl::RemovePath));
             window->productInformation()->getDetails(7);
             return [window] {};
         }});
    row("marketplace picture",
        {false, kShortTimes,
         HttpDoor::Times().withStall(CheckedDownload::kDefaultStallTimeoutMs).withDeadline(int(DownloadFileHttp().uncheckedDeadlineMs())),
         false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *download = new DownloadFileHttp(owner);
             download->setStallTimeout(kShortTimes.stallMs);
             download->setDeadline(kShortTimes.deadlineMs);
             download->startDownload(peer.resolved(QUrl(QStringLiteral("/banner.png"))).toString(), tempFolder());
             return {};
         }});
    // A checked download's stall rule asks for some KiB per window, which no trickle gives: its
    // deadline is seen with the stall time it has by default.
    row("checked download",
        {false, HttpDoor::Times().withStall(CheckedDownload::kDefaultStallTimeoutMs).withDeadline(kShortTimes.deadlineMs),
         HttpDoor::Times()
             .withStall(CheckedDownload::kDefaultStallTimeoutMs)
             .withDeadline(int(CheckedDownload::defaultDeadlineMs(CheckedDownload::kDefaultMaxSize))),
         false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *network = new QNetworkAccessManager(owner);
             auto *download = new CheckedDownload(network, owner);
             download->setDeadline(kShortTimes.deadlineMs);
             CheckedDownload::Expected expected;
             expected.md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
             download->start(peer.resolved(QUrl(QStringLiteral("/firmware.bin"))), tempFolder() + "/firmware.bin",
                             expected);
             return {};
         }});
    row("account sign-in",
        {true, kShortTimes, AccountDialog(QStringLiteral("en_US")).callTimes(), false,
         [](QObject *, const QUrl &peer) -> std::function<void()> {
             auto dialog = std::make_shared<AccountDialog>(QStringLiteral("en_US"));
             dialog->setServiceBase(peer.adjusted(QUrl::RemovePath));
             dialog->setNoticeRunner([](const QString &) {});
             dialog->setCallTimes(kShortTimes);
             dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_account"))->setText(QStringLiteral("ann@example.com"));
             dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_password"))->setText(QStringLiteral("pw"));
             dialog->findChild<QPushButton *>(QStringLiteral("pushButton_login"))->click();
             return [dialog] {};
         }});
    row("translation export",
        {false, kShortTimes, ProfileWidget(nullptr).translateTimes(), false,
         [](QObject *, const QUrl &peer) -> std::function<void()> {
             static int profiles = 0;
             const QString device = QStringLiteral("SN-%1").arg(++profiles);
             DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"),
                                                            QStringLiteral("Deck"), device, QString());
             DeviceManager::instance().AddDeviceToProfile(device, QStringLiteral("Q310"));
             ProfileManager::instance()->createProfile(device, QStringLiteral("Export"), QPixmap(), QString());
             auto panel = std::make_shared<ProfileWidget>(nullptr);
             panel->setCurrentDevice(DeviceManager::instance().deviceInfo(device).name, device);
             panel->setTranslateServiceUrl(peer.adjusted(QUrl::RemovePath));
             panel->setTranslateTimes(kShortTimes);
             const auto found = panel->form()->listWidget->findItems(QStringLiteral("Export"), Qt::MatchExactly);
             if (!found.isEmpty())
                 found.first()->setSelected(true);
             if (panel->translateExportAction())
                 panel->translateExportAction()->trigger();
             return [panel] {};
         }});
    row("accessory firmware check",
        {false, kShortTimes, KevraOtaManager::kCheckTimes, false, [](QObject *, const QUrl &peer) -> std::function<void()> {
             auto port = std::make_shared<FakeDialPort>();
             DialDeviceInfo turnlet;
             turnlet.deviceId = QStringLiteral("dev-T");
             turnlet.flashId = QStringLiteral("T1");
             turnlet.sn = QStringLiteral("ABCDEQ150N0000001");
             turnlet.deviceType = 3;
             turnlet.connectionMode = 2;
             turnlet.isActive = true;
             turnlet.deviceVersion = QStringLiteral("1.0");
             port->devices = {turnlet};
             auto manager = std::make_shared<KevraOtaManager>();
             manager->setDialPort(port.get());
             manager->setServiceBase(peer.resolved(QUrl(QStringLiteral("/api"))));
             manager->setCheckTimes(kShortTimes);
             manager->requestTurnletOtaCheck(QStringLiteral("T1"), [](bool, const QJsonObject &) {});
             return [manager, port] {};
         }});
    row("log upload",
        {false, kShortTimes, HttpDoor::Times().withStall(LogUploader::kStallTimeoutMs).withDeadline(LogUploader::kDeadlineMs),
         false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             const QString log = tempFolder() + QStringLiteral("/today.xlog");
             QFile file(log);
             if (file.open(QIODevice::WriteOnly))
                 file.write("a day of the log\n");
             file.close();
             auto *uploader = new LogUploader(owner);
             uploader->setStallTimeout(kShortTimes.stallMs);
             uploader->setDeadline(kShortTimes.deadlineMs);
             uploader->uploadLogFile(log, QJsonObject{{QStringLiteral("sn"), QStringLiteral("S1")}},
                                     peer.resolved(QUrl(QStringLiteral("/deck/uploadLogs"))).toString());
             return {};
         }});
    // A transfer of the icon's page ends by the fetch's own time of a transfer.
    const HttpDoor::Times icon =
        HttpDoor::Times().withStall(FaviconFetcher::kTransferTimeoutMs).withDeadline(FaviconFetcher::kTransferTimeoutMs);
    row("website icon", {false, icon, icon, true, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto *fetcher = new FaviconFetcher(owner);
             fetcher->fetchFavicon(peer.resolved(QUrl(QStringLiteral("/index.html"))));
             return {};
         }});
    row("analytics", {false, oneTime(kShortTimes.deadlineMs), oneTime(cly::Countly::kPostTimeoutMs), true,
                      [](QObject *, const QUrl &peer) -> std::function<void()> {
                          auto sdk = std::make_shared<cly::Countly>();
                          sdk->setDatabasePath((tempFolder() + QStringLiteral("/cly.db")).toStdString());
                          sdk->setDeviceID("dev-1", false);
                          sdk->setPostTimeout(kShortTimes.deadlineMs);
                          sdk->start("key40", "http://127.0.0.1", peer.port(), false);
                          // The post waits for its answer in the thread that asks.
                          std::shared_ptr<QThread> sender(
                              QThread::create([sdk] { sdk->addEvent(cly::Event("enter_app", 1)); }));
                          sender->start();
                          return [sdk, sender] { sender->wait(); };
                      }});
}

// The peer trickles without end: the caller's request ends by its deadline and no later than a
// busy machine's delay after it, never by a stall time, and the program's own times hold a
// deadline.
void tst_CallerDeadlines::tricklingAnswersEndByTheCallersDeadline()
{
    QFETCH(Row, row);
    QVERIFY2(row.program.deadlineMs > 0, "the program gives this caller no deadline");
    QVERIFY(row.program.stallMs > 0);
    if (row.oneTime)
        QCOMPARE(row.program.stallMs, row.program.deadlineMs);
    else
        QVERIFY2(row.program.stallMs < row.program.deadlineMs,
                 qPrintable(QStringLiteral("stall %1 ms, deadline %2 ms").arg(row.program.stallMs).arg(row.program.deadlineMs)));
    QVERIFY(row.running.stallMs >= 8 * kByteMs);

    std::function<void()> after;
    qint64 openMs = -1;
    qint64 sinceAskedMs = -1;
    {
        TricklingPeer peer(row.tls);
        auto owner = std::make_unique<QObject>();
        const qint64 askedAt = peer.nowMs();
        after = row.start(owner.get(), peer.url(QStringLiteral("/")));
        const bool asked = QTest::qWaitFor([&] { return peer.requests() > 0; }, 10000);
        if (asked)
            (void)QTest::qWaitFor([&] { return peer.firstRequestOpenMs() >= 0; }, row.running.deadlineMs + kLateMs + 500);
        openMs = peer.firstRequestOpenMs();
        if (openMs >= 0)
            sinceAskedMs = peer.firstRequestClosedMs() - askedAt;
        owner.reset();
        QVERIFY2(asked, "the caller asked nothing");
    }
    if (after)
        after();
    QVERIFY2(openMs >= 0, "the request stayed open");
    qInfo("open for %lld ms, %lld ms since the caller asked, deadline %d ms", openMs, sinceAskedMs,
          row.running.deadlineMs);
    // A coarse timer may fire 5 % early. The deadline counts from the caller's ask, and a caller's
    // thread that stays busy after it sends the request a moment later: the lower bound is held
    // from the ask, the upper one from the request's arrival.
    QVERIFY2(sinceAskedMs >= row.running.deadlineMs * 9 / 10 - 100,
             qPrintable(QStringLiteral("ended %1 ms after it was asked, before its deadline of %2 ms")
                            .arg(sinceAskedMs)
                            .arg(row.running.deadlineMs)));
    QVERIFY2(openMs <= row.running.deadlineMs + kLateMs,
             qPrintable(QStringLiteral("ended after %1 ms, past its deadline of %2 ms").arg(openMs).arg(row.running.deadlineMs)));
}

// A picture of the catalogue is bounded far below a checked package: its deadline is the time its
// own bound takes on a slow link, not the package's.
void tst_CallerDeadlines::uncheckedDownloadEndsByItsOwnBound()
{
    const DownloadFileHttp download;
    QCOMPARE(download.uncheckedDeadlineMs(), CheckedDownload::defaultDeadlineMs(DownloadFileHttp::kMaxUncheckedBytes));
    QVERIFY(download.uncheckedDeadlineMs() < CheckedDownload::defaultDeadlineMs(CheckedDownload::kDefaultMaxSize));
}

QTEST_MAIN(tst_CallerDeadlines)
#include "tst_callerdeadlines.moc"
