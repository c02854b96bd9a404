#include "accessoryupgradeport.h"
#include "bundlehome.h"
#include "chainservice.h"
#include "hostileclock.h"
#include "ownrun.h"
#include "peakmemory.h"
#include "recordinghttpserver.h"
#include "redirectingservice.h"
#include "tavelodeck.h"
#include "turnletguidedialog.h"

#include <roundedgiflabel.h>

#include <actionmanager.h>
#include <appcontext.h>
#include <confirmdialogimpl.h>
#include <datapaths.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <kevraotamanager.h>
#include <loguploaderthread.h>
#include <modaldialogrunner.h>
#include <httpdoor.h>
#include <serviceoriginrows.h>
#include <settingsstore.h>
#include <settingscontroller.h>
#include <settingsgeneralpage.h>
#include <settingsstrings.h>
#include <settingstab.h>
#include <settingswindow.h>
#include <tourguideex.h>
#include <playsettingsmenu.h>
#include <playsettingsmenuv2.h>
#include <settingdialog.h>
#include <QStackedWidget>
#include <QToolButton>
#include <QCheckBox>
#include <updatedlg.h>

#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Every modal dialog the window runs is answered at once; its texts are recorded.
// A check the update service did not answer, told by how it failed.
QString checkFailed(ReplyFailure::Kind kind)
{
    return TaveloDeck::updateFailureText(TaveloDeck::UpdateServiceUnreachable, ReplyFailure(kind));
}

struct ModalRecorder
{
    QStringList notices;     // label texts of each notice, joined
    QStringList dialogNames; // object names of every dialog run
    int answer = QDialog::Accepted;

    void install()
    {
        ModalDialogRunner::setRunner([this](QDialog *dialog) {
            dialogNames << dialog->objectName();
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    texts << label->text();
            }
            notices << texts.join(QLatin1Char('|'));
            return answer;
        });
    }
    ~ModalRecorder() { ModalDialogRunner::setRunner({}); }
};

class FakeDialPort : public DialDevicePort
{
public:
    bool init() override { return true; }
    QList<DialDeviceInfo> getAllDevices() const override { return devices; }
    bool isOtaBusy() const override { return false; }
    QList<DialDeviceInfo> devices;
};

class FakeUpgradePort : public AccessoryUpgradePort
{
public:
    void setTargetSerial(const QString &serial) override { calls << QStringLiteral("target:") + serial; }
    void onMicUpdateClicked() override { calls << QStringLiteral("mic"); }
    void onDongleUpdateClicked() override { calls << QStringLiteral("dongle"); }
    void onTurnletUpdateClicked() override { calls << QStringLiteral("turnlet"); }
    bool turnletCheckPending() const override { return checkPending; }
    bool upgradeDialogOpen() const override { return false; }
    bool turnletUpgradeDue(const QString &flashId) const override { return due && !prompted.contains(flashId); }
    void performTurnletOta() override
    {
        calls << QStringLiteral("performTurnletOta");
        prompted << QStringLiteral("offered");
    }

    QStringList calls;
    QStringList prompted;
    bool checkPending = false;
    bool due = false;
};

DialDeviceInfo accessory(const QString &flashId, bool active, const QString &firmware = QString())
{
    DialDeviceInfo info;
    info.deviceId = flashId + QStringLiteral("-id");
    info.flashId = flashId;
    info.isActive = active;
    info.connectionMode = 1;
    info.deviceVersion = firmware;
    return info;
}

QByteArray reply(const QJsonObject &data, bool succ = true, const QString &message = QString())
{
    QJsonObject object{{QStringLiteral("succ"), succ}, {QStringLiteral("code"), 200}, {QStringLiteral("data"), data}};
    if (!message.isEmpty())
        object.insert(QStringLiteral("message"), message);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A finished reply of the loopback server for the path.
QNetworkReply *fetch(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(15000))
        qWarning() << "No reply from" << url;
    return reply;
}

// Sets a setting of the application's store for the life of this object; the earlier value
// comes back afterwards.
class ScopedSetting
{
public:
    ScopedSetting(const QString &key, const QString &value) : m_key(key)
    {
        const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
        m_kept = store->value(key);
        if (value.isEmpty())
            store->remove(key);
        else
            store->setValue(key, value);
    }
    ~ScopedSetting()
    {
        const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
        if (m_kept.isValid())
            store->setValue(m_key, m_kept);
        else
            store->remove(m_key);
    }

private:
    QString m_key;
    QVariant m_kept;
};

// The request the window has on its way to the path, if any.
QNetworkReply *pendingReply(const QObject &window, const QString &path)
{
    for (QNetworkReply *reply : window.findChildren<QNetworkReply *>()) {
        if (reply->url().path() == path)
            return reply;
    }
    return nullptr;
}

// The length of the longest message logged while it lives; messages go on to the test's handler.
class LongestLogLine
{
public:
    LongestLogLine()
    {
        s_longest = 0;
        s_previous = qInstallMessageHandler(record);
    }
    ~LongestLogLine() { qInstallMessageHandler(s_previous); }
    qsizetype length() const { return s_longest; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_longest = qMax(s_longest, message.size());
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline qsizetype s_longest = 0;
};

// The scheme, host and port of an address.
QUrl originOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}
}  // namespace

// The main window's services: the update reply and relaunch, the log upload, the guide record,
// device queries, the spotlight tour and the small dial's first-connection sequence.
class tst_MainWindowServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // The tour is built once per run: this has a run of its own.
    void tourIsQueuedOnceAndRecorded();
    void updateReply_data();
    void updateReply();
    void updateServiceUnreachable();
    void silentServiceEndsTheChecks();
    void checksWaitOutTheirHeadersTimeByDefault();
    void tricklingServiceEndsTheChecksByTheirDeadline();
    void updateCheckRunsOneAtATime_data();
    void updateCheckRunsOneAtATime();
    void answersPastTheBoundEndTheChecks_data();
    void answersPastTheBoundEndTheChecks();
    void checksAskNoRedirectTheRuleRefuses_data();
    void checksAskNoRedirectTheRuleRefuses();
    void checksThroughRedirectsOnTheirOrigin_data();
    void checksThroughRedirectsOnTheirOrigin();
    void updatePackageOpensOnlyWhenItMatches_data();
    void updatePackageOpensOnlyWhenItMatches();
    void secondReplyRaisesTheOpenDialog();
    void softwareInformation();
    void dialogPicturesAreBundled();
    void logUploadPostsOneMultipartForm();
    void logUploadWithoutTodaysLogFails();
    void serviceAddressesFromSettings_data();
    void serviceAddressesFromSettings();
    void refusedUpdateOriginIsSentNothing_data();
    void refusedUpdateOriginIsSentNothing();
    void actionFailureReasonIsAToast();
    void guideRecord_data();
    void guideRecord();
    void accessoriesAreOnlineByTheirRecord_data();
    void accessoriesAreOnlineByTheirRecord();
    void deviceVariantAndModels();
    void turnletSequenceWaitsThenShowsThePopGuideOnce();
    void turnletSequenceOffersTheUpgradeFirst();
    void settingsFirmwareRequests_data();
    void settingsFirmwareRequests();
    void settingsDeleteDeviceAsksFirst_data();
    void settingsDeleteDeviceAsksFirst();
    void playSettingsMenusAreBuiltOnce();
    void firmwareDots_data();
    void firmwareDots();
    void tutorialPages_data();
    void tutorialPages();
    void pageTheSystemCannotOpenShowsAToast();

private:
    void registerDevice(const QString &model, const QString &serial);
    QTemporaryDir m_home;
    QString m_dataRoot;
    std::unique_ptr<AppContext> m_context;
};

void tst_MainWindowServices::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_dataRoot = prepareBundleHome(m_home);
    QVERIFY(!m_dataRoot.isEmpty());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
}

void tst_MainWindowServices::init()
{
    DeviceManager &devices = DeviceManager::instance();
    for (const QString &serial : devices.deviceList())
        devices.removeDeviceByUUID(serial);
    // No device is current: a window of this function would open on the one an earlier function
    // left current, and run its sequences before the function has set up their ports.
    devices.setCurrentDevice(QString());
    QFile::remove(m_dataRoot + QStringLiteral("ui.txt"));
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove(updatedlg::skipVersionsKey());
}

void tst_MainWindowServices::registerDevice(const QString &model, const QString &serial)
{
    DeviceManager::instance().addDeviceIfNotExists(model, model, model, serial, QString());
}

void tst_MainWindowServices::tourIsQueuedOnceAndRecorded()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(90000));
        return;
    }
    const QString serial = QStringLiteral("01aaaqz31000000aa");
    registerDevice(QStringLiteral("Q310"), serial);
    TaveloDeck window;
    window.resize(1200, 800);
    window.show();
    window.AddDevice(DeviceInfo{QStringLiteral("Deck"), QStringLiteral("Q310"), serial, QStringLiteral("Q310"), QString()});
    window.activateDeviceAction(window.deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);

    // The record is written when the tour is scheduled; the tour shows from the window queue.
    QVERIFY(QFile::exists(m_dataRoot + QStringLiteral("ui.txt")));
    TourGuideEx *tour = window.tourGuide();
    QVERIFY(tour);
    QCOMPARE(tour->stepCount(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(tour->isVisible(), 10000);
    QCOMPARE(tour->toast()->stepLabel()->text(), QStringLiteral("(1/4)"));

    // Step 4's spotlight ends 10 px above the add button's bottom while starting 10 px above its top.
    QSignalSpy clicked(tour, &TourGuideEx::sigClicked);
    QSignalSpy closed(tour, &TourGuideEx::sigClose);
    for (int i = 0; i < 3; ++i)
        tour->toast()->nextButton()->click();
    QCOMPARE(tour->currentTarget(), 3);
    QCOMPARE(closed.size(), 0);
    tour->toast()->nextButton()->click();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(clicked.size(), 4);
    QVERIFY(!tour->isVisible());

    // A later switch in the same run never builds it again, even without the record.
    QFile::remove(m_dataRoot + QStringLiteral("ui.txt"));
    window.initTourGuide();
    QCOMPARE(window.tourGuide(), tour);
    QVERIFY(!QFile::exists(m_dataRoot + QStringLiteral("ui.txt")));
}

void tst_MainWindowServices::updateReply_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("notice");

    const QJsonObject upToDate{{QStringLiteral("needUpdate"), false}};
    const QJsonObject offer{{QStringLiteral("needUpdate"), true}, {QStringLiteral("version"), QStringLiteral("3.5.1")}};
    QJsonObject forced = offer;
    forced.insert(QStringLiteral("priority"), 1);
    QJsonObject numberUrl = offer;
    numberUrl.insert(QStringLiteral("versionUrl"), 7);
    QJsonObject shortVersion = offer;
    shortVersion.insert(QStringLiteral("version"), QStringLiteral("3.5"));
    const QString list = QStringLiteral("3.5.0,3.5.1");

    QTest::newRow("silent, up to date") << true << reply(upToDate) << QString() << false << false << QString();
    QTest::newRow("asked, up to date") << false << reply(upToDate) << QString() << false << false
                                       << QStringLiteral("已是最新版本，不需要更新");
    QTest::newRow("silent, skipped version") << true << reply(offer) << list << false << false << QString();
    QTest::newRow("silent, no exact skip match") << true << reply(shortVersion) << list << true << false << QString();
    QTest::newRow("silent, forced ignores skip") << true << reply(forced) << list << true << true << QString();
    QTest::newRow("asked, skip applies to silent only") << false << reply(offer) << list << true << false << QString();
    QTest::newRow("release notes address not a text") << false << reply(numberUrl) << QString() << true << false << QString();
    QTest::newRow("silent, not JSON") << true << QByteArray("<html>") << QString() << false << false << QString();
    QTest::newRow("asked, not JSON") << false << QByteArray("<html>") << QString() << false << false
                                     << QCoreApplication::translate("TaveloDeck", "更新服务没有返回更新信息。请稍后再试。");
    QTest::newRow("asked, succ false") << false << reply(offer, false, QStringLiteral("busy")) << QString() << false
                                       << false << QCoreApplication::translate("TaveloDeck", "更新服务暂时无法检查更新。请稍后再试。");
    QTest::newRow("asked, data not an object")
        << false << QByteArray(R"({"succ":true,"data":[1]})") << QString() << false << false
        << QCoreApplication::translate("TaveloDeck", "更新服务没有返回更新信息。请稍后再试。");
}

void tst_MainWindowServices::updateReply()
{
    QFETCH(bool, silent);
    QFETCH(QByteArray, body);
    QFETCH(QString, skipped);
    QFETCH(bool, dialog);
    QFETCH(bool, forced);
    QFETCH(QString, notice);

    if (!skipped.isEmpty())
        QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue(updatedlg::skipVersionsKey(), skipped);
    RecordingHttpServer http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/software"), body);
    ModalRecorder modal;
    modal.install();
    TaveloDeck window;
    QStringList launched;
    window.setUpdateDialogSetup([&launched](updatedlg *dlg) {
        dlg->setLauncher([&launched](const QString &program, const QStringList &) {
            launched << program;
            return true;
        });
        dlg->setQuitHandler([] {});
    });
    QNetworkAccessManager network;
    window.handleUpdateCheckResponse(fetch(network, http.origin().resolved(QUrl(QStringLiteral("/deck/software")))),
                                     silent);

    auto *dlg = qobject_cast<updatedlg *>(window.updateDialog());
    QCOMPARE(dlg != nullptr, dialog);
    QCOMPARE(modal.dialogNames.contains(QStringLiteral("updatedlg")), forced);
    // The window's texts are shown through its translators.
    QStringList notices;
    for (int i = 0; i < modal.dialogNames.size(); ++i) {
        if (modal.dialogNames.at(i) == QLatin1String("windowNotice"))
            notices << modal.notices.at(i);
    }
    if (notice.isEmpty()) {
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join(QLatin1Char(';'))));
    } else {
        QCOMPARE(notices.size(), 1);
        const QString expected = QCoreApplication::translate("TaveloDeck", notice.toUtf8().constData());
        QVERIFY2(notices.first().contains(expected), qPrintable(notices.first() + QLatin1String(" / ") + expected));
        // The service's own wording stays in the log.
        QVERIFY2(!notices.first().contains(QLatin1String("busy")), qPrintable(notices.first()));
    }
    if (dlg) {
        QCOMPARE(dlg->findChild<QPushButton *>(QStringLiteral("pbtn_close"))->isHidden(), forced);
        dlg->hide();
    }
    QVERIFY(launched.isEmpty());
}

// A check asked for by the user while the service cannot be reached: the notice says so in
// plain words, without the network's own error text.
void tst_MainWindowServices::updateServiceUnreachable()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    ModalRecorder modal;
    modal.install();
    TaveloDeck window;
    QNetworkAccessManager network;
    QNetworkReply *reply = fetch(network, QUrl(QStringLiteral("http://127.0.0.1:%1/deck/software").arg(port)));
    QVERIFY(reply->error() != QNetworkReply::NoError);
    const QString technical = reply->errorString();
    const QString expected = TaveloDeck::updateFailureText(TaveloDeck::UpdateServiceUnreachable, ReplyFailure::of(reply));
    window.handleUpdateCheckResponse(reply, false);
    const int at = modal.dialogNames.indexOf(QStringLiteral("windowNotice"));
    QVERIFY(at >= 0);
    const QString shown = modal.notices.at(at);
    QVERIFY2(shown.contains(expected), qPrintable(shown));
    QVERIFY2(expected != technical, qPrintable(expected));
}

// A service that takes the connection and never answers: both checks end as unreachable once
// no byte came for their stall time.
void tst_MainWindowServices::silentServiceEndsTheChecks()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, &silent, [&silent, &held] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held << socket;  // read nothing, write nothing
    });
    ModalRecorder modal;
    modal.install();
    TaveloDeck window;
    window.setUpdateServiceOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    window.setUpdateCheckStallTimeout(1000);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

    const QString unreachable = checkFailed(ReplyFailure::Kind::Late);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 15000);
    QCOMPARE(firmwareMessages.first().first().toString(), unreachable);
    QTRY_VERIFY_WITH_TIMEOUT(modal.dialogNames.contains(QStringLiteral("windowNotice")), 15000);
    const QString shown = modal.notices.at(modal.dialogNames.indexOf(QStringLiteral("windowNotice")));
    QVERIFY2(shown.contains(unreachable), qPrintable(shown));
}

// The program sets no times: a check the service never answers ends as unreachable once no
// header came for the door's time of a hop's headers, before the 30 s stall time.
void tst_MainWindowServices::checksWaitOutTheirHeadersTimeByDefault()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, &silent, [&silent, &held] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held << socket;
    });
    TaveloDeck window;
    window.setUpdateServiceOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    QElapsedTimer clock;
    clock.start();
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, TaveloDeck::kUpdateCheckStallMs + 30000);
    QVERIFY2(clock.elapsed() >= HttpDoor::kDefaultHeadersMs - 500, qPrintable(QString::number(clock.elapsed())));
    // By the headers' time, not by the stall time after it: nearer the one than the other.
    QVERIFY2(clock.elapsed() < (HttpDoor::kDefaultHeadersMs + TaveloDeck::kUpdateCheckStallMs) / 2,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(firmwareMessages.first().first().toString(), checkFailed(ReplyFailure::Kind::Late));
    QCOMPARE(held.size(), 1);
}

// A service that sends its offer a byte at a time, each just inside the stall time, would have
// it taken once whole: both checks end instead by their deadline, as unreachable, and nothing is
// offered.
void tst_MainWindowServices::tricklingServiceEndsTheChecksByTheirDeadline()
{
    constexpr int kStallMs = 1000;
    constexpr int kDeadlineMs = 3000;
    constexpr int kByteMs = 250;
    const QByteArray offer = reply({{QStringLiteral("needUpdate"), true},
                                    {QStringLiteral("version"), QStringLiteral("99.0.0")},
                                    {QStringLiteral("downloadUrl"), QString()}});
    QVERIFY(offer.size() * kByteMs > 5 * kDeadlineMs);
    const HostileClock service(HostileClock::Slow, ChainService::ok(offer), kByteMs);
    ModalRecorder modal;
    modal.install();
    TaveloDeck window;
    window.setUpdateServiceOrigin(QUrl(QStringLiteral("http://%1:%2").arg(service.host()).arg(service.port())));
    window.setUpdateCheckStallTimeout(kStallMs);
    window.setUpdateCheckDeadline(kDeadlineMs);
    QSignalSpy offers(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    QStringList pastDeadline;
    window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    for (const char *path : {"/deck/software", "/deck/firmware"}) {
        QNetworkReply *check = pendingReply(window, QString::fromLatin1(path));
        QVERIFY(check);
        connect(check, &QNetworkReply::finished, &window, [check, path, &pastDeadline] {
            if (HttpDoor::isPastDeadline(check))
                pastDeadline << QString::fromLatin1(path);
        });
    }

    const QString unreachable = checkFailed(ReplyFailure::Kind::Late);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 4 * kDeadlineMs);
    QCOMPARE(firmwareMessages.first().first().toString(), unreachable);
    QTRY_VERIFY_WITH_TIMEOUT(modal.dialogNames.contains(QStringLiteral("windowNotice")), 4 * kDeadlineMs);
    QVERIFY2(modal.notices.at(modal.dialogNames.indexOf(QStringLiteral("windowNotice"))).contains(unreachable),
             qPrintable(modal.notices.join(QLatin1Char('|'))));
    QCOMPARE(pastDeadline.size(), 2);
    QCOMPARE(offers.size(), 0);
    QCOMPARE(service.requests(), 2);
}

void tst_MainWindowServices::updateCheckRunsOneAtATime_data()
{
    QTest::addColumn<bool>("startUpCheckFirst");
    QTest::newRow("two clicks") << false;
    // The check of the first show runs silently; a click joins it and its outcome is told.
    QTest::newRow("a click during the start-up check") << true;
}

// The settings' update button against a service that takes the request and never answers: the
// button says the check runs and starts no other, the service gets one request, and the user
// gets one notice when the check ends.
void tst_MainWindowServices::updateCheckRunsOneAtATime()
{
    QFETCH(bool, startUpCheckFirst);
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    QByteArray received;
    connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection()) {
            held << socket;
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &received] { received += socket->readAll(); });
        }
    });
    const auto checksReceived = [&received] { return int(received.count("GET /deck/software?")); };
    ModalRecorder modal;
    modal.install();
    TaveloDeck window;
    window.setUpdateServiceOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    window.setUpdateCheckStallTimeout(3000);
    // The settings on their general page, as the window's menu opens them.
    window.openNewSettings(int(SettingsTab::General));
    SettingsWindow *settings = window.existingSettingsWindow();
    QVERIFY(settings);
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    QPointer<QPushButton> button;
    QVERIFY(settings->generalPage());
    for (QPushButton *candidate : settings->generalPage()->findChildren<QPushButton *>()) {
        if (candidate->text() == SettingsStrings::checkForUpdatesButton())
            button = candidate;
    }
    QVERIFY(button && button->isVisible() && button->isEnabled());

    if (startUpCheckFirst) {
        window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
        QTRY_COMPARE_WITH_TIMEOUT(checksReceived(), 1, 10000);
        // Silent: nothing in the window says so yet.
        QVERIFY(button->isEnabled());
    }
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), SettingsStrings::checkingForUpdatesButton());
    QVERIFY(!button->isEnabled());
    // A second click, and a request that reaches the window however it came, start nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    emit window.settingsController()->updateCheckRequested();
    QTRY_COMPARE_WITH_TIMEOUT(checksReceived(), 1, 10000);
    QCOMPARE(held.size(), 1);

    // What the user sees meanwhile: the button grows to its text once the layout has run.
    QTRY_VERIFY(button->width() >= button->sizeHint().width());
    settings->repaint();
    QCoreApplication::processEvents();
    const QImage grab = settings->screen()->grabWindow(settings->winId()).toImage();
    QVERIFY(!grab.isNull());
    const QString grabs = QStringLiteral(TAVELO_BUILD_DIR "/grabs");
    QVERIFY(QDir().mkpath(grabs));
    QVERIFY(grab.save(grabs + QStringLiteral("/update-check-under-way.png")));
    const QRect shown(button->mapTo(settings, QPoint(0, 0)), button->size());
    QVERIFY2(settings->rect().contains(shown), "the button lies inside the window");

    const QString unreachable = checkFailed(ReplyFailure::Kind::Late);
    QTRY_VERIFY_WITH_TIMEOUT(modal.dialogNames.contains(QStringLiteral("windowNotice")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 5000);
    QCOMPARE(button->text(), SettingsStrings::checkForUpdatesButton());
    QCOMPARE(modal.dialogNames.count(QStringLiteral("windowNotice")), 1);
    QVERIFY2(modal.notices.at(modal.dialogNames.indexOf(QStringLiteral("windowNotice"))).contains(unreachable),
             qPrintable(modal.notices.join(QLatin1Char('|'))));
    QCOMPARE(checksReceived(), 1);
    // The next click is a check of its own.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(checksReceived(), 2, 10000);
    QVERIFY(!button->isEnabled());
}

void tst_MainWindowServices::answersPastTheBoundEndTheChecks_data()
{
    QTest::addColumn<QString>("answer");  // "announced", "endless" or "sent whole"
    QTest::addColumn<qint64>("size");     // of the offer sent whole
    QTest::addColumn<bool>("accepted");
    QTest::newRow("announced past the bound") << "announced" << HttpDoor::kMaxServiceAnswerBytes + 1 << false;
    QTest::newRow("endless") << "endless" << qint64(0) << false;
    QTest::newRow("at the bound") << "announced" << HttpDoor::kMaxServiceAnswerBytes << true;
}

// An answer past the bound of the web services' answers ends both checks as unreadable once the
// bound is passed, and nothing it holds is offered. Of an answer read, the log gets no more than
// a prefix.
void tst_MainWindowServices::answersPastTheBoundEndTheChecks()
{
    QFETCH(QString, answer);
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    // An offer of version 99.0.0, padded to the row's size.
    QByteArray offer = reply({{QStringLiteral("needUpdate"), true}, {QStringLiteral("version"), QStringLiteral("99.0.0")},
                              {QStringLiteral("downloadUrl"), QString()}});
    offer.chop(1);
    offer += ",\"pad\":\"";
    offer += QByteArray(qMax<qint64>(size - offer.size() - 2, 0), 'x') + "\"}";
    const auto service = answer == QLatin1String("endless")
        ? std::make_unique<HostileClock>(HostileClock::Endless)
        : std::make_unique<HostileClock>(HostileClock::Whole,
                                         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                             + QByteArray::number(offer.size()) + "\r\nConnection: close\r\n\r\n" + offer);
    if (answer != QLatin1String("endless")) {
        QCOMPARE(offer.size(), size);
        QVERIFY(QJsonDocument::fromJson(offer).isObject());
    }
    ModalRecorder modal;
    modal.install();
    const LongestLogLine longest;
    TaveloDeck window;
    window.setUpdateServiceOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(service->port())));
    QSignalSpy offered(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    QPointer<QNetworkReply> software = pendingReply(window, QStringLiteral("/deck/software"));
    QVERIFY(software);
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

    QTRY_VERIFY_WITH_TIMEOUT(!software, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 20000);
    QCOMPARE(offered.size(), accepted ? 1 : 0);
    // An offer without a size is no firmware to fetch: unreadable as well, once read.
    const QString unreadable = TaveloDeck::updateFailureText(TaveloDeck::UpdateServiceUnreadable);
    QCOMPARE(firmwareMessages.first().first().toString(), unreadable);
    if (!accepted) {
        QTRY_VERIFY_WITH_TIMEOUT(modal.dialogNames.contains(QStringLiteral("windowNotice")), 20000);
        const QString shown = modal.notices.at(modal.dialogNames.indexOf(QStringLiteral("windowNotice")));
        QVERIFY2(shown.contains(unreadable), qPrintable(shown));
    }
    QVERIFY2(longest.length() < 4096, qPrintable(QString::number(longest.length())));
}

void tst_MainWindowServices::checksAskNoRedirectTheRuleRefuses_data()
{
    RedirectingService::addRows();
}

// The update service's origin passes the address rule, yet answers with a redirect: the checks
// follow it only where the rule allows. A refused hop is never asked, and what its host offers
// (version 99.0.0) is never seen.
void tst_MainWindowServices::checksAskNoRedirectTheRuleRefuses()
{
    QFETCH(bool, allowed);
    RedirectingService service(allowed, reply({{QStringLiteral("needUpdate"), true},
                                               {QStringLiteral("version"), QStringLiteral("99.0.0")},
                                               {QStringLiteral("downloadUrl"), QString()}}));
    TaveloDeck window;
    window.setUpdateServiceOrigin(service.origin());
    QSignalSpy offered(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    if (!allowed) {
        for (const char *path : {"/deck/software", "/deck/firmware"}) {
            const QString hop = QStringLiteral("Redirect of %1%2 to %3 refused: ")
                                    .arg(service.origin().toString(), QLatin1String(path), service.target().toString());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(hop)));
        }
    }
    window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
    QPointer<QNetworkReply> software = pendingReply(window, QStringLiteral("/deck/software"));
    QVERIFY(software);
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

    QTRY_VERIFY_WITH_TIMEOUT(!software, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 20000);
    QCOMPARE(service.redirects(), 2);
    QCOMPARE(service.targetConnections(), allowed ? 2 : 0);
    QCOMPARE(offered.size(), allowed ? 1 : 0);
    if (allowed)
        QCOMPARE(offered.first().first().toJsonObject().value(QStringLiteral("version")).toString(), QStringLiteral("99.0.0"));
    // The firmware offer names no size, so the one that was asked ends unreadable.
    const QString refused = QCoreApplication::translate("ReplyFailure", "地址不被允许:%1").arg(service.target().toString());
    QCOMPARE(firmwareMessages.first().first().toString(),
             allowed ? TaveloDeck::updateFailureText(TaveloDeck::UpdateServiceUnreadable)
                     : QCoreApplication::translate("TaveloDeck", "无法检查更新：%1。请稍后再试。").arg(refused));
}

void tst_MainWindowServices::checksThroughRedirectsOnTheirOrigin_data()
{
    QTest::addColumn<QString>("softwareHop");  // where /deck/software redirects to
    QTest::addColumn<QString>("firmwareHop");  // where /deck/firmware redirects to
    // How the checks end: "offer" (the software offer, the firmware up to date), else the failure
    // both are told of.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("askedOnce");

    // Three redirects each: the service's own one and two of the chain.
    QTest::newRow("three redirects to the offers")
        << "/hops/2/offer/software" << "/hops/2/offer/firmware" << "offer"
        << QStringList{"/deck/software", "/hops/2/offer/software", "/hops/1/offer/software", "/hops/0/offer/software",
                       "/deck/firmware", "/hops/2/offer/firmware", "/hops/1/offer/firmware", "/hops/0/offer/firmware"};
    QTest::newRow("a redirect loop") << "/loop/a" << "/loop/a" << "unreachable"
                                     << QStringList{"/deck/software", "/deck/firmware"};
    QTest::newRow("endless after a redirect") << "/endless" << "/endless" << "unreadable"
                                              << QStringList{"/deck/software", "/deck/firmware"};
    // Compressed, an endless answer takes few bytes on the wire for the many it would decode to:
    // what the checks read is what came, never more.
    QTest::newRow("endless gzip after a redirect") << "/endless-gzip" << "/endless-gzip" << "unreadable"
                                                   << QStringList{"/deck/software", "/deck/firmware"};
    QTest::newRow("endless mixed gzip after a redirect") << "/endless-gzip-mixed" << "/endless-gzip-mixed" << "unreadable"
                                                         << QStringList{"/deck/software", "/deck/firmware"};
}

// The update service answers both checks with a redirect on its own origin: each is followed
// through a chain to its answer, each hop asked once. A loop ends the checks as failed, and an
// endless answer after the redirect, compressed or not, ends them at the bound of the web
// services' answers while the memory held stays far below it.
void tst_MainWindowServices::checksThroughRedirectsOnTheirOrigin()
{
    QFETCH(QString, softwareHop);
    QFETCH(QString, firmwareHop);
    QFETCH(QString, outcome);
    QFETCH(QStringList, askedOnce);
    constexpr qint64 kMostMemory = qint64(64) << 20;

    ChainService service;
    const auto redirect = [](const QString &location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location.toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    service.setAnswer(QStringLiteral("/deck/software"), redirect(softwareHop));
    service.setAnswer(QStringLiteral("/deck/firmware"), redirect(firmwareHop));
    service.setAnswer(QStringLiteral("/offer/software"),
                      ChainService::ok(reply({{QStringLiteral("needUpdate"), true},
                                              {QStringLiteral("version"), QStringLiteral("99.0.0")},
                                              {QStringLiteral("downloadUrl"), QString()}})));
    service.setAnswer(QStringLiteral("/offer/firmware"), ChainService::ok(reply({{QStringLiteral("needUpdate"), false}})));
    ModalRecorder modal;
    modal.install();
    const LongestLogLine longest;
    TaveloDeck window;
    window.setUpdateServiceOrigin(service.url(QStringLiteral("/")).adjusted(QUrl::RemovePath));
    QSignalSpy offers(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    // The window's texts, through the translators it installed.
    const bool offered = outcome == QLatin1String("offer");
    const QString notice = outcome == QLatin1String("unreachable")
                               ? checkFailed(ReplyFailure::Kind::TooManyRedirects)
                               : TaveloDeck::updateFailureText(TaveloDeck::UpdateServiceUnreadable);
    const QString firmwareMessage =
        offered ? QCoreApplication::translate("TaveloDeck", "已是最新版本，不需要更新") : notice;
    const PeakMemory memory;
    window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 30000);
    if (!offered)
        QTRY_VERIFY_WITH_TIMEOUT(modal.dialogNames.contains(QStringLiteral("windowNotice")), 30000);
    qInfo() << "Peak memory growth of the two checks:" << memory.growth() << "bytes";
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(QStringLiteral("%1 bytes taken").arg(memory.growth())));
    QCOMPARE(firmwareMessages.first().first().toString(), firmwareMessage);
    if (offered) {
        QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 1, 30000);
        QCOMPARE(offers.first().first().toJsonObject().value(QStringLiteral("version")).toString(), QStringLiteral("99.0.0"));
    } else {
        const QString shown = modal.notices.at(modal.dialogNames.indexOf(QStringLiteral("windowNotice")));
        QVERIFY2(shown.contains(notice), qPrintable(shown));
        QCOMPARE(offers.size(), 0);
    }
    for (const QString &path : askedOnce)
        QVERIFY2(service.requests(path) == 1, qPrintable(QStringLiteral("%1 asked %2 times").arg(path).arg(service.requests(path))));
    QVERIFY2(longest.length() < 4096, qPrintable(QString::number(longest.length())));
    if (auto *dlg = window.updateDialog())
        dlg->hide();
}

void tst_MainWindowServices::updatePackageOpensOnlyWhenItMatches_data()
{
    QTest::addColumn<QString>("md5");
    QTest::addColumn<bool>("withSize");
    QTest::addColumn<QString>("host");  // of the package's address
    QTest::addColumn<bool>("opened");
    const QString loopback = QStringLiteral("127.0.0.1");
    QTest::newRow("size and MD5 match") << QStringLiteral("good") << true << loopback << true;
    QTest::newRow("MD5 differs") << QStringLiteral("00000000000000000000000000000000") << true << loopback << false;
    // Without an MD5 only TLS could vouch for the package; this address is plain http.
    QTest::newRow("MD5 missing") << QString() << true << loopback << false;
    // The MD5 decides alone.
    QTest::newRow("size missing") << QStringLiteral("good") << false << loopback << true;
    // Plain http to a host that is not loopback, whatever MD5 the answer gives with it. 0.0.0.0 is
    // no loopback address by the rule, yet Linux takes a connection to it to this machine.
    QTest::newRow("plain http to another host") << QStringLiteral("good") << true << QStringLiteral("0.0.0.0") << false;
}

void tst_MainWindowServices::updatePackageOpensOnlyWhenItMatches()
{
    QFETCH(QString, md5);
    QFETCH(bool, withSize);
    QFETCH(QString, host);
    QFETCH(bool, opened);

    const QByteArray package = QByteArrayLiteral("installer package of the new version");
    RecordingHttpServer http;
    QVERIFY(http.listen());
    QUrl packageUrl = http.origin().resolved(QUrl(QStringLiteral("/files/TaveloDeck.pkg")));
    packageUrl.setHost(host);
    QJsonObject data{{QStringLiteral("needUpdate"), true},
                     {QStringLiteral("version"), QStringLiteral("9.0.0")},
                     {QStringLiteral("downloadUrl"), packageUrl.toString()}};
    if (!md5.isEmpty())
        data.insert(QStringLiteral("md5"), md5 == QLatin1String("good")
                                               ? QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex().toUpper())
                                               : md5);
    if (withSize)
        data.insert(QStringLiteral("size"), package.size());
    http.bodies.insert(QStringLiteral("/deck/software"), reply(data));
    http.bodies.insert(QStringLiteral("/files/TaveloDeck.pkg"), package);

    TaveloDeck window;
    QStringList launched;
    window.setUpdateDialogSetup([&launched](updatedlg *dlg) {
        dlg->setLauncher([&launched](const QString &program, const QStringList &arguments) {
            launched << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return true;
        });
        dlg->setQuitHandler([] {});
    });
    QNetworkAccessManager network;
    window.handleUpdateCheckResponse(fetch(network, http.origin().resolved(QUrl(QStringLiteral("/deck/software")))),
                                     true);
    auto *dlg = qobject_cast<updatedlg *>(window.updateDialog());
    QVERIFY(dlg);
    dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"))->click();
    auto *title = dlg->findChild<QLabel *>(QStringLiteral("lb_title"));
    const QString failed = QCoreApplication::translate("updatedlg", "下载失败,可能是新版本地址异常!");
    QTRY_VERIFY_WITH_TIMEOUT(!launched.isEmpty() || title->text() == failed, 15000);
    QCOMPARE(launched.size(), opened ? 1 : 0);
    if (opened)
        QVERIFY(launched.first().startsWith(QStringLiteral("xdg-open ") + m_dataRoot + QStringLiteral("Version/sw_app/")));
    if (host != QLatin1String("127.0.0.1")) {
        // Refused before anything was asked of that host.
        QCOMPARE(http.requests.size(), 1);
        QCOMPARE(http.requests.first().target.section(QLatin1Char('?'), 0, 0), QStringLiteral("/deck/software"));
    }
    dlg->hide();
}

void tst_MainWindowServices::secondReplyRaisesTheOpenDialog()
{
    RecordingHttpServer http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/software"),
                       reply({{QStringLiteral("needUpdate"), true}, {QStringLiteral("version"), QStringLiteral("9.0.0")}}));
    TaveloDeck window;
    window.setUpdateDialogSetup([](updatedlg *dlg) { dlg->setQuitHandler([] {}); });
    QNetworkAccessManager network;
    const QUrl url = http.origin().resolved(QUrl(QStringLiteral("/deck/software")));
    window.handleUpdateCheckResponse(fetch(network, url), false);
    QPointer<QWidget> first = window.updateDialog();
    QVERIFY(first && first->isVisible());

    // While it is open, the next reply leaves it alone.
    window.handleUpdateCheckResponse(fetch(network, url), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    QCOMPARE(window.updateDialog(), first.data());

    // Once it is closed, a new offer replaces it and the old one goes.
    first->hide();
    window.handleUpdateCheckResponse(fetch(network, url), false);
    QVERIFY(window.updateDialog() != first.data());
    QTRY_VERIFY(!first);
    window.updateDialog()->hide();
}

void tst_MainWindowServices::softwareInformation()
{
    TaveloDeck window;
    const QJsonObject info = window.getSwInfo();
    QCOMPARE(info.value(QStringLiteral("manual")).toBool(), true);
    const QJsonObject deck = info.value(QStringLiteral("deck")).toObject();
    QCOMPARE(deck.value(QStringLiteral("sn")).toString(), QString());
    QCOMPARE(deck.value(QStringLiteral("firmwareVersion")).toString(), QString());
    QCOMPARE(deck.value(QStringLiteral("pid")).toString(), QStringLiteral("Q310"));
    QCOMPARE(deck.value(QStringLiteral("softwareVersion")).toString(), QString::fromLatin1(AppContext::kAppVersion));
    const QJsonObject system = info.value(QStringLiteral("system")).toObject();
    QVERIFY(system.value(QStringLiteral("os")).toString().contains(QRegularExpression(QStringLiteral("-?\\d+\\.-?\\d+\\.-?\\d+$"))));
    QCOMPARE(system.value(QStringLiteral("cpu")).toString(), QSysInfo::currentCpuArchitecture());
    QCOMPARE(info.value(QStringLiteral("user")).toObject(),
             (QJsonObject{{QStringLiteral("phone"), QString()}, {QStringLiteral("email"), QString()}}));
}

void tst_MainWindowServices::dialogPicturesAreBundled()
{
    TaveloDeck window;  // registers the window's resources
    for (const char *path : {":/TaveloDeck/resource/agent_sync_check.svg", ":/TaveloDeck/resource/icon_pop_pluginpop.svg",
                             ":/TaveloDeck/resource/icon_pop_presetpop.svg", ":/TaveloDeck/widgets/images/mic_input.svg",
                             ":/TaveloDeck/widgets/images/mic_input_selected.svg",
                             ":/TaveloDeck/widgets/images/mic_dialog_close.svg",
                             ":/TaveloDeck/resource/lottie/action_ring_guide_1.html",
                             ":/TaveloDeck/resource/lottie/action_ring_guide_2.html"})
        QVERIFY2(QFile::exists(QString::fromLatin1(path)), path);
}

void tst_MainWindowServices::logUploadPostsOneMultipartForm()
{
    const QString logs = m_dataRoot + QStringLiteral("logs/");
    QVERIFY(QDir().mkpath(logs));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QFile log(logs + QStringLiteral("TaveloDeck_") + today + QStringLiteral(".xlog"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("today's log");
    log.close();
    QFile older(logs + QStringLiteral("TaveloDeck_20000101.xlog"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("an older log");
    older.close();

    RecordingHttpServer http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/uploadLogs"), "{}");
    TaveloDeck window;
    window.setUpdateServiceOrigin(http.origin());
    QVERIFY(window.logUploaderThread());
    QSignalSpy finished(window.logUploaderThread(), &LogUploaderThread::uploadFinished);
    window.onLogUploader();
    window.onLogUploader();  // pressed twice: one upload
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(http.requests.size(), 1);

    const RecordingHttpServer::Request &request = http.requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QStringLiteral("/deck/uploadLogs?ver=%1").arg(QString::fromLatin1(AppContext::kAppVersion)));
    const auto parts = multipartParts(request.head, request.body);
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts.at(0).disposition.contains("name=\"file\""));
    QVERIFY(parts.at(0).disposition.contains(("filename=\"TaveloDeck_" + today + ".zip\"").toLatin1()));
    QVERIFY(parts.at(1).disposition.contains("name=\"req\""));
    QCOMPARE(parts.at(1).content, QJsonDocument(window.getSwInfo()).toJson(QJsonDocument::Compact));
    // Only today's log is in the archive.
    QVERIFY(parts.at(0).content.contains(QByteArray("TaveloDeck_") + today.toLatin1() + ".xlog"));
    QVERIFY(!parts.at(0).content.contains("TaveloDeck_20000101"));
}

void tst_MainWindowServices::serviceAddressesFromSettings_data()
{
    serviceoriginrows::addRows();
}

// The window reads the update service's origin (software and firmware checks, log upload, the
// desk clock's firmware check) and the account service's base (the accessory firmware checks)
// when it is built.
void tst_MainWindowServices::serviceAddressesFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(bool, accepted);
    const QUrl update(QString::fromLatin1(TaveloDeck::kBuiltInUpdateServiceOrigin));
    const QUrl account(QStringLiteral("https://account.tavelo.com/api"));
    const ScopedSetting updateSetting(QStringLiteral("UpdateServiceOrigin"), setting);
    const ScopedSetting accountSetting(QStringLiteral("Account/serviceBase"), setting);
    serviceoriginrows::expectLog(QStringLiteral("UpdateServiceOrigin"), setting, accepted, update);
    serviceoriginrows::expectLog(QStringLiteral("Account/serviceBase"), setting, accepted, account);
    TaveloDeck window;
    QCOMPARE(window.updateServiceOrigin(), serviceoriginrows::expected(setting, accepted, update));
    auto *accessories = window.findChild<KevraOtaManager *>();
    QVERIFY(accessories);
    QCOMPARE(accessories->serviceBase(), serviceoriginrows::expected(setting, accepted, account));
    // The checks of the start go where the origin says.
    window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    for (const QString &path : {QStringLiteral("/deck/software"), QStringLiteral("/deck/firmware")}) {
        const QNetworkReply *check = pendingReply(window, path);
        QVERIFY2(check, qPrintable(path));
        QCOMPARE(originOf(check->url()), originOf(window.updateServiceOrigin()));
    }
}

void tst_MainWindowServices::refusedUpdateOriginIsSentNothing_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << true;
    // No loopback address by the rule, yet Linux takes a connection to it to this machine: it
    // stands for a host of the local network that the test can watch.
    QTest::newRow("another host of this machine") << QStringLiteral("0.0.0.0") << false;
}

// Every reader of the update service's origin (software check, deck firmware check, desk clock
// firmware check, log upload) sends to the origin the settings name only when it is accepted.
void tst_MainWindowServices::refusedUpdateOriginIsSentNothing()
{
    QFETCH(QString, host);
    QFETCH(bool, accepted);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QFile log(m_dataRoot + QStringLiteral("logs/TaveloDeck_") + today + QStringLiteral(".xlog"));
    QVERIFY(QDir().mkpath(m_dataRoot + QStringLiteral("logs")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("today's log");
    log.close();
    RecordingHttpServer http;
    QVERIFY(http.listen());
    const QByteArray upToDate = reply({{QStringLiteral("needUpdate"), false}});
    http.bodies.insert(QStringLiteral("/deck/software"), upToDate);
    http.bodies.insert(QStringLiteral("/deck/firmware"), upToDate);
    http.bodies.insert(QStringLiteral("/tikora/firmware/checkUpdate"), upToDate);
    http.bodies.insert(QStringLiteral("/deck/uploadLogs"), "{}");
    QUrl origin = http.origin();
    origin.setHost(host);
    const ScopedSetting setting(QStringLiteral("UpdateServiceOrigin"), origin.toString());
    const QUrl builtIn(QString::fromLatin1(TaveloDeck::kBuiltInUpdateServiceOrigin));
    serviceoriginrows::expectLog(QStringLiteral("UpdateServiceOrigin"), origin.toString(), accepted, builtIn,
                                 QStringLiteral("plain http to a host that is not loopback"));

    TaveloDeck window;
    // With the built-in origin unknown here, the software and firmware checks fail their host
    // lookup; Qt's connection pool may then leave one of them queued until its stall time.
    window.setUpdateCheckStallTimeout(2000);
    window.setToastFactory([](const QString &, QWidget *, int) {});
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    QSignalSpy uploaded(window.logUploaderThread(), &LogUploaderThread::uploadFinished);
    // The desk clock's check ends in a notice, whether it was answered or failed.
    int clockNotices = 0;
    QTimer answering;
    connect(&answering, &QTimer::timeout, &answering, [&clockNotices] {
        if (auto *notice = qobject_cast<ConfirmDialogImpl *>(QApplication::activeModalWidget())) {
            ++clockNotices;
            notice->accept();
        }
    });
    answering.start(20);

    window.checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
    QPointer<QNetworkReply> software = pendingReply(window, QStringLiteral("/deck/software"));
    QVERIFY(software);
    QCOMPARE(originOf(software->url()), accepted ? origin : builtIn);
    window.checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    window.checkTikoraFirmware(QStringLiteral("clock-sn"), QStringLiteral("wm415"), QStringLiteral("1.0.0"));
    window.onLogUploader();

    // Each check ends, answered or failed.
    QTRY_VERIFY_WITH_TIMEOUT(!software, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(clockNotices, 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 1, 20000);
    QStringList paths;
    for (const RecordingHttpServer::Request &request : http.requests)
        paths << request.target.section(QLatin1Char('?'), 0, 0);
    paths.sort();
    const QStringList all{QStringLiteral("/deck/firmware"), QStringLiteral("/deck/software"),
                          QStringLiteral("/deck/uploadLogs"), QStringLiteral("/tikora/firmware/checkUpdate")};
    QCOMPARE(paths, accepted ? all : QStringList());
}

void tst_MainWindowServices::actionFailureReasonIsAToast()
{
    // An action that could not run and says why (a sound key without audio output) is told in
    // the window; a plain run mark is not.
    TaveloDeck window;
    QStringList toasts;
    window.setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    emit ActionManager::GetInstance()->actionExecState(std::make_shared<StateData>("a", "id-1", 1, 100));
    emit ActionManager::GetInstance()->actionExecState(
        std::make_shared<StateData>("a", "id-2", 1, 100, QStringLiteral("no audio output")));
    QTRY_COMPARE(toasts, QStringList{QStringLiteral("no audio output")});
}

void tst_MainWindowServices::logUploadWithoutTodaysLogFails()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QFile::remove(m_dataRoot + QStringLiteral("logs/TaveloDeck_") + today + QStringLiteral(".xlog"));
    RecordingHttpServer http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/uploadLogs"), "{}");
    TaveloDeck window;
    window.setUpdateServiceOrigin(http.origin());
    QStringList toasts;
    window.setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    QSignalSpy finished(window.logUploaderThread(), &LogUploaderThread::uploadFinished);
    QTest::ignoreMessage(QtInfoMsg, "Failed to upload log.");
    window.onLogUploader();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(http.requests.size(), 0);
    // The user who asked for the upload is told it failed.
    QTRY_COMPARE(toasts.size(), 1);
    // In the window's language: the test window may have loaded a catalogue.
    QCOMPARE(toasts.first(), QCoreApplication::translate("TaveloDeck", "日志上传失败，请检查网络连接后重试。"));
}

void tst_MainWindowServices::guideRecord_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("seen");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("exact line") << QByteArray("actionRingGuide\nQ150N\n") << true;
    QTest::newRow("blanks around") << QByteArray("  Q150N \t\n") << true;
    QTest::newRow("last line without newline") << QByteArray("x\nQ150N") << true;
    QTest::newRow("lower case") << QByteArray("q150n\n") << false;
    QTest::newRow("inside a longer line") << QByteArray("Q150N2\n") << false;
    QTest::newRow("empty file") << QByteArray("") << false;
}

void tst_MainWindowServices::guideRecord()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, seen);
    TaveloDeck window;
    const QString path = m_dataRoot + QStringLiteral("ui.txt");
    QCOMPARE(window.guideRecordPath(), path);
    if (!content.isNull() || QTest::currentDataTag() == QLatin1String("empty file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(window.uiSeenLineExists(QStringLiteral("Q150N")), seen);
    // Appending keeps what was there and adds one line.
    window.uiAppendSeenLine(QStringLiteral("Q150N"));
    QVERIFY(window.uiSeenLineExists(QStringLiteral("Q150N")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray kept = content.isEmpty() || content.endsWith('\n') ? content : content + '\n';
    QCOMPARE(file.readAll(), kept + QByteArray("Q150N\n"));
}

void tst_MainWindowServices::accessoriesAreOnlineByTheirRecord_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("wireless key") << QStringLiteral("NQ705");
    QTest::newRow("talk") << QStringLiteral("NQ704");
    QTest::newRow("ring") << QStringLiteral("NQ703");
    QTest::newRow("small dial") << QStringLiteral("Q150N");
}

void tst_MainWindowServices::accessoriesAreOnlineByTheirRecord()
{
    QFETCH(QString, model);
    const QString active = QStringLiteral("flash-on");
    const QString inactive = QStringLiteral("flash-off");
    registerDevice(model, active);
    registerDevice(model, inactive);
    TaveloDeck window;
    // Without the bridge every accessory is offline.
    QVERIFY(!window.isDeviceOnline(active));

    FakeDialPort port;
    window.setDialDevicePort(&port);
    QVERIFY(window.initDialInfo());
    port.devices = {accessory(active, true), accessory(inactive, false)};
    emit port.signalDeviceConnected(active, port.devices.at(0));
    emit port.signalDeviceConnected(inactive, port.devices.at(1));
    QVERIFY(window.isDeviceOnline(active));
    QVERIFY(!window.isDeviceOnline(inactive));
    QVERIFY(!window.isDeviceOnline(QStringLiteral("unknown")));
}

void tst_MainWindowServices::deviceVariantAndModels()
{
    TaveloDeck window;
    QVERIFY(TaveloDeck::isQ310X(QStringLiteral("tavelo q310x deck")));
    QVERIFY(!TaveloDeck::isQ310X(QStringLiteral("Q310")));
    QCOMPARE(window.deviceVariant(QStringLiteral("WM415"), QStringLiteral("02x")), 0);
    QVERIFY(window.deviceVariant(QStringLiteral("q310x"), QStringLiteral("01x")) != 0);
    QCOMPARE(window.setConnectStatusForTikora(false), QCoreApplication::translate("TaveloDeck", "未连接"));
    QCOMPARE(window.setConnectStatusForTikora(true), QCoreApplication::translate("TaveloDeck", "已连接"));
}

void tst_MainWindowServices::turnletSequenceWaitsThenShowsThePopGuideOnce()
{
    const QString dial = QStringLiteral("turnlet-flash-1");
    registerDevice(QStringLiteral("Q150N"), dial);
    // The window's tour was seen in an earlier run, the POP guide never: the sequence comes to
    // the guide without the tour before it.
    QFile record(m_dataRoot + QStringLiteral("ui.txt"));
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.close();
    TaveloDeck window;
    FakeDialPort port;
    window.setDialDevicePort(&port);
    QVERIFY(window.initDialInfo());
    FakeUpgradePort upgrades;
    upgrades.checkPending = true;
    window.setAccessoryUpgradePort(&upgrades);
    port.devices = {accessory(dial, true)};
    emit port.signalDeviceConnected(dial, port.devices.first());
    window.AddDevice(DeviceManager::instance().deviceInfo(dial));
    window.activateDeviceAction(window.deviceAction(dial));
    QCOMPARE(window.currentDeviceSerial(), dial);

    // The check is in flight: nothing shows.
    window.runTurnletGuideSeq();
    QVERIFY(!window.turnletGuideDialog());

    // The check settles without an update: the POP guide is queued and, once shown, recorded.
    upgrades.checkPending = false;
    port.devices = {accessory(dial, true, QStringLiteral("1.0.3"))};
    emit upgrades.turnletOtaSettled();
    QTRY_VERIFY_WITH_TIMEOUT(window.turnletGuideDialog() && window.turnletGuideDialog()->isVisible(), 10000);
    TurnletGuideDialog *guide = window.turnletGuideDialog();
    QVERIFY(window.uiSeenLineExists(QStringLiteral("Q150N")));

    // Every step has its picture: the first three animate, the last is a still.
    for (int step = 0; step < guide->steps().size(); ++step) {
        QImageReader reader(guide->steps().at(step).picturePath);
        QVERIFY2(reader.canRead(), qPrintable(reader.fileName() + QLatin1Char(' ') + reader.errorString()));
        QCOMPARE(reader.size(), QSize(960, 540));
        QCOMPARE(reader.supportsAnimation() && reader.imageCount() > 1, step < 3);
    }
    QVERIFY(guide->isAnimated());
    const QImage firstFrame = guide->pictureLabel()->stillPixmap().toImage();
    QCOMPARE(firstFrame.size(), QSize(960, 540));
    QTRY_VERIFY_WITH_TIMEOUT(guide->pictureLabel()->stillPixmap().toImage() != firstFrame, 10000);

    // Escape does not close it; back and next walk the steps; skip closes it at step 1 again.
    QTest::keyClick(guide, Qt::Key_Escape);
    QVERIFY(guide->isVisible());
    guide->nextButton()->click();
    QCOMPARE(guide->currentStep(), 1);
    QVERIFY(guide->backButton()->isVisibleTo(guide));
    guide->backButton()->click();
    QCOMPARE(guide->currentStep(), 0);
    guide->nextButton()->click();
    guide->skipButton()->click();
    QVERIFY(!guide->isVisible());
    QCOMPARE(guide->currentStep(), 0);

    // A further pass never queues it again in this run.
    QTest::qWait(50);
    window.runTurnletGuideSeq();
    QVERIFY(!guide->isVisible());
    QVERIFY(upgrades.calls.isEmpty());
}

void tst_MainWindowServices::turnletSequenceOffersTheUpgradeFirst()
{
    const QString dial = QStringLiteral("turnlet-flash-2");
    registerDevice(QStringLiteral("Q150N"), dial);
    TaveloDeck window;
    FakeDialPort port;
    window.setDialDevicePort(&port);
    QVERIFY(window.initDialInfo());
    FakeUpgradePort upgrades;
    upgrades.due = true;
    window.setAccessoryUpgradePort(&upgrades);
    port.devices = {accessory(dial, true, QStringLiteral("1.0.0"))};
    emit port.signalDeviceConnected(dial, port.devices.first());
    window.AddDevice(DeviceManager::instance().deviceInfo(dial));
    window.activateDeviceAction(window.deviceAction(dial));
    QCOMPARE(upgrades.calls, QStringList{QStringLiteral("performTurnletOta")});
    QVERIFY(!window.turnletGuideDialog());
}

void tst_MainWindowServices::settingsFirmwareRequests_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("settingsStayOpen");
    QTest::newRow("transmitter") << 1 << QStringList{QStringLiteral("mic")} << false;
    QTest::newRow("receiver") << 2 << QStringList{QStringLiteral("dongle")} << false;
    QTest::newRow("small dial") << 0 << QStringList{QStringLiteral("turnlet")} << true;
    QTest::newRow("unknown target") << 9 << QStringList() << true;
}

void tst_MainWindowServices::settingsFirmwareRequests()
{
    QFETCH(int, target);
    QFETCH(QStringList, calls);
    QFETCH(bool, settingsStayOpen);
    TaveloDeck window;
    FakeUpgradePort upgrades;
    window.setAccessoryUpgradePort(&upgrades);
    window.ensureSettingsWindow();
    SettingsController *controller = window.settingsController();
    QVERIFY(controller);
    QVERIFY(window.existingSettingsWindow());
    window.existingSettingsWindow()->show();
    emit controller->firmwareUpdateRequested(FirmwareTarget(target));
    QCOMPARE(upgrades.calls, QStringList{QStringLiteral("target:") + window.currentDeviceSerial()} + calls);
    SettingsWindow *settings = window.existingSettingsWindow();
    QCOMPARE(settings && settings->isVisible(), settingsStayOpen);

    // Without the upgrade manager nothing happens.
    window.setAccessoryUpgradePort(nullptr);
    emit controller->firmwareUpdateRequested(FirmwareTarget(1));
    QCOMPARE(upgrades.calls.size(), calls.size() + 1);
}

void tst_MainWindowServices::settingsDeleteDeviceAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("paired");  // an active accessory record under the device's serial
    QTest::addColumn<QString>("asked"); // the dialog run
    QTest::addColumn<bool>("deleted");
    QTest::newRow("accepted") << int(QDialog::Accepted) << false << "deleteDeviceConfirm" << true;
    QTest::newRow("cancelled") << int(QDialog::Rejected) << false << "deleteDeviceConfirm" << false;
    QTest::newRow("connected: disconnect first")
        << int(QDialog::Accepted) << true << "deleteDeviceConnectedNotice" << false;
}

void tst_MainWindowServices::settingsDeleteDeviceAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, paired);
    QFETCH(QString, asked);
    QFETCH(bool, deleted);
    const QString serial = QStringLiteral("01bbbqz31000000bb");
    registerDevice(QStringLiteral("Q310"), serial);
    QVERIFY(DeviceManager::instance().AddDeviceToProfile(serial, QStringLiteral("Q310")));
    TaveloDeck window;
    FakeDialPort port;
    if (paired) {
        DialDeviceInfo record;
        record.deviceId = QStringLiteral("7");
        record.flashId = serial;
        record.isActive = true;
        port.devices = {record};
        window.setDialDevicePort(&port);
        QVERIFY(window.initDialInfo());
        emit port.signalDeviceConnected(serial, record);
    }
    window.AddDevice(DeviceInfo{QStringLiteral("Deck"), QStringLiteral("Q310"), serial, QStringLiteral("Q310"), QString()});
    window.activateDeviceAction(window.deviceAction(serial));
    window.openNewSettings(1);
    SettingsWindow *settings = window.existingSettingsWindow();
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    bool tickedAtStart = false;
    QStringList run;
    QStringList texts;
    ModalDialogRunner::setRunner([&](QDialog *dialog) {
        run << dialog->objectName();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        if (QCheckBox *box = dialog->findChild<QCheckBox *>())
            tickedAtStart = box->isChecked();
        return answer;
    });
    emit window.settingsController()->deleteDeviceRequested(serial);
    ModalDialogRunner::setRunner({});
    QCOMPARE(run, QStringList{asked});
    if (paired)
        QVERIFY2(texts.join('|').contains(QCoreApplication::translate("UiStrings", "请先断开再删除")), qPrintable(texts.join('|')));
    else
        QVERIFY(tickedAtStart);
    QCOMPARE(window.deviceAction(serial) == nullptr, deleted);
    QCOMPARE(DeviceManager::instance().deviceInfo(serial).uuid.isEmpty(), deleted);
    // The settings do not stay on the page of a device that is gone.
    QCOMPARE(settings->isVisible(), !deleted);
    settings->close();
}

void tst_MainWindowServices::playSettingsMenusAreBuiltOnce()
{
    TaveloDeck window;
    QVERIFY(window.playSettingsMenu());
    QVERIFY(window.playSettingsMenuV2());
    PlaySettingsMenu *first = window.playSettingsMenu();
    window.initPlaySettingsMenu();
    window.initPlaySettingsMenuV2();
    QCOMPARE(window.playSettingsMenu(), first);
    QCOMPARE(window.form().frame_11->findChildren<PlaySettingsMenu *>().size(), 1);
    QCOMPARE(window.form().frame_11->findChildren<PlaySettingsMenuV2 *>().size(), 1);
    // One set of connections: an entry opens its page once.
    QList<QUrl> opened;
    window.setUrlOpener([&opened](const QUrl &url) { opened << url; });
    emit first->tutorialClicked();
    emit window.playSettingsMenuV2()->tutorialClicked();
    QCOMPARE(opened.size(), 2);
    // Without a wireless key or small dial shown, both stay hidden.
    QVERIFY(first->isHidden());
    QVERIFY(window.playSettingsMenuV2()->isHidden());
}

void tst_MainWindowServices::firmwareDots_data()
{
    QTest::addColumn<bool>("key");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<bool>("dial");
    QTest::newRow("receiver only") << false << true << false;
    QTest::newRow("small dial only") << false << false << true;
    QTest::newRow("key only") << true << false << false;
    QTest::newRow("none") << false << false << false;
}

void tst_MainWindowServices::firmwareDots()
{
    QFETCH(bool, key);
    QFETCH(bool, receiver);
    QFETCH(bool, dial);
    TaveloDeck window;
    const auto dotOf = [](QWidget *widget) {
        return widget->findChild<QLabel *>(QStringLiteral("firmwareUpdateDot"), Qt::FindDirectChildrenOnly);
    };
    // The window builds its preferences dialog itself, and the dots follow the dialog's update
    // buttons from the start.
    auto *preferences = qobject_cast<SettingDialog *>(window.wiringPeer(QStringLiteral("SettingDialog")));
    QVERIFY(preferences);
    preferences->setKevraMicUpdateBtn(key, QString());
    preferences->setKevraDongleUpdateBtn(receiver, QString());
    preferences->setTurnletUpdateBtn(dial, QString());
    QCOMPARE(window.playSettingsMenu()->hasAnyRedDot(), key || receiver);
    QLabel *settingsDot = dotOf(window.form().toolButton_4);
    QVERIFY(settingsDot);
    QCOMPARE(!settingsDot->isHidden(), key || receiver || dial);
    QCOMPARE(settingsDot->pos(), QPoint(window.form().toolButton_4->width() - 8, 0));
    QCOMPARE(!dotOf(preferences->form().btnUpdateBin)->isHidden(), key);
    QCOMPARE(!dotOf(preferences->form().btnUpdateBin_2)->isHidden(), receiver);
    QLabel *dialDot = dotOf(preferences->form().btnTurnletUpdateBin);
    QCOMPARE(!dialDot->isHidden(), dial);
    QCOMPARE(dialDot->pos(), QPoint(preferences->form().btnTurnletUpdateBin->width() - 12, 4));
}

void tst_MainWindowServices::tutorialPages_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("page");
    QTest::newRow("small dial") << QStringLiteral("Q150N") << QStringLiteral("https://docs.example/turnlet/?lang=");
    QTest::newRow("wireless key") << QStringLiteral("NQ705") << QStringLiteral("https://docs.example/kevrakey/");
    QTest::newRow("ring") << QStringLiteral("NQ703") << QStringLiteral("https://docs.example/kevrakey/");
}

void tst_MainWindowServices::tutorialPages()
{
    QFETCH(QString, model);
    QFETCH(QString, page);
    const QString serial = QStringLiteral("accessory-") + model;
    registerDevice(model, serial);
    TaveloDeck window;
    window.setDocsOrigin(QUrl(QStringLiteral("https://docs.example")));
    window.AddDevice(DeviceManager::instance().deviceInfo(serial));
    window.activateDeviceAction(window.deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);
    QList<QUrl> opened;
    window.setUrlOpener([&opened](const QUrl &url) { opened << url; });
    window.onPlaySettingsTutorialClicked();
    QCOMPARE(opened.size(), 1);
    const QString url = opened.first().toString();
    QVERIFY2(url.startsWith(page), qPrintable(url));
    if (page.endsWith(QLatin1String("lang=")))
        QVERIFY(LOCALE_FORMAT_MAP.values().contains(url.mid(page.size())));
    else
        QCOMPARE(url, page);
}

// Without xdg-open the system opens nothing: the window's own path (no opener of a test) ends in a
// toast that names the page, not in silence.
void tst_MainWindowServices::pageTheSystemCannotOpenShowsAToast()
{
    QTemporaryDir emptyPath;
    QVERIFY(emptyPath.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    qunsetenv("BROWSER");
    auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
    const QString serial = QStringLiteral("accessory-NQ705");
    registerDevice(QStringLiteral("NQ705"), serial);
    TaveloDeck window;
    QStringList toasts;
    window.setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    window.setDocsOrigin(QUrl(QStringLiteral("https://docs.example")));
    window.AddDevice(DeviceManager::instance().deviceInfo(serial));
    window.activateDeviceAction(window.deviceAction(serial));
    window.onPlaySettingsTutorialClicked();
    QCOMPARE(toasts.size(), 1);
    QVERIFY2(toasts.first().contains(QStringLiteral("https://docs.example/kevrakey/")), qPrintable(toasts.first()));
}

QTEST_MAIN(tst_MainWindowServices)
#include "tst_mainwindowservices.moc"
