// Every caller of the HTTP door, each through the class the program asks with, against a peer that
// sends its answer's headers and then one byte at a time, each well inside the stall time: a
// request that only a stall time bounds would stay open for as long as the peer cares to trickle.
// Each row's request ends by the deadline its caller states, neither before it nor long after it,
// with its times set short through the caller's own settings; where a caller's times are fixed, the
// row runs with them. The times the program itself gives each caller are held too: a deadline, and
// a stall time shorter than it (or the one time a caller gives for both). The main window's update
// checks are held so in tst_mainwindowservices: their window needs a data root and an application
// context of its own.
#include "profileui/emptydevicestore.h"
#include "chainservice.h"
#include "loopbacktls.h"
#include "mdnspeer.h"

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
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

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
// What the program promises a picture of the catalogue at most: ten minutes, and the 128 s its
// bound of 16 MiB takes on a link of 1 Mbit/s.
constexpr qint64 kPictureDeadlineMs = 728000;
// The times the rows set where the caller takes them: a stall time many bytes long, and a deadline
// some of them later.
constexpr HttpDoor::Times kShortTimes = HttpDoor::Times().withStall(800).withDeadline(1500);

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
    useEmptyDeviceStore(tempFolder() + QStringLiteral("/devices/"));
    if (QTest::currentTestFailed())
        return;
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
    const HttpDoor::Times probe =
        HttpDoor::Times().withStall(DeviceWatcherWorker::kProbeStallMs).withDeadline(DeviceWatcherWorker::kProbeDeadlineMs);
    row("clock liveness probe", {false, probe, probe, false, [](QObject *owner, const QUrl &peer) -> std::function<void()> {
             auto group = std::make_shared<MdnsPeer>();
             if (!group->start())
                 qWarning("no mDNS group on loopback");
             // One probe in the row's time, not a probe per pace.
             DeviceWatcherWorker::MdnsEndpoint endpoint = DeviceWatcherWorker::mdnsEndpoint();
             endpoint.probeMs = 60000;
             DeviceWatcherWorker::setMdnsEndpoint(endpoint);
             group->answerWith(Mdns::announcement(QHostAddress::LocalHost, quint16(peer.port())));
             auto *watcher = new DeviceWatcherManager(owner);
             watcher->startWatching(Mdns::quietPort(), 5);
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
         HttpDoor::Times().withStall(CheckedDownload::kDefaultStallTimeoutMs).withDeadline(int(kPictureDeadlineMs)),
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
        ChainService peer(row.tls);
        peer.trickleEveryAnswer(kByteMs, kAnnouncedBytes);
        const auto closed = [&peer] {
            const QList<ChainService::Asked> asked = peer.asked();
            return asked.isEmpty() ? qint64(-1) : asked.first().closedMs;
        };
        auto owner = std::make_unique<QObject>();
        const qint64 askedAt = ChainService::nowMs();
        after = row.start(owner.get(), peer.url(QStringLiteral("/")));
        const bool asked = QTest::qWaitFor([&] { return peer.totalRequests() > 0; }, 10000);
        if (asked)
            (void)QTest::qWaitFor([&] { return closed() >= 0; }, row.running.deadlineMs + kLateMs + 500);
        if (closed() >= 0) {
            openMs = closed() - peer.asked().first().askedMs;
            sinceAskedMs = closed() - askedAt;
        }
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
    QCOMPARE(download.uncheckedDeadlineMs(), kPictureDeadlineMs);
    QVERIFY(download.uncheckedDeadlineMs() < CheckedDownload::defaultDeadlineMs(CheckedDownload::kDefaultMaxSize));
}

QTEST_MAIN(tst_CallerDeadlines)
#include "tst_callerdeadlines.moc"
