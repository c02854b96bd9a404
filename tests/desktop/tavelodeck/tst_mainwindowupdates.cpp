#include "mainwindowservicesfixture.h"

#include <dialogtoast.h>
#include <downloadfilehttp.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {
// What a deck firmware check tells besides its failures.
constexpr int kLatest = -1;
constexpr int kSent = -2;
}  // namespace

// The main window's update checks against a loopback service: the reply and its dialog, a service
// that cannot be reached, is silent, trickles or answers past its bound, one check at a time,
// redirects, the package opened only when it matches, and the service's address from the settings.
class tst_MainWindowUpdates : public MainWindowServicesCase
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareHome(); }
    void init() { resetDevices(); }
    void updateReply_data();
    void updateReply();
    void updateServiceUnreachable();
    void deckFirmwareCheckIsTold_data();
    void deckFirmwareCheckIsTold();
    void firmwareNoticeWaitsForItsTellerToBeDone_data();
    void firmwareNoticeWaitsForItsTellerToBeDone();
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
    void serviceAddressesFromSettings_data();
    void serviceAddressesFromSettings();
    void refusedUpdateOriginIsSentNothing_data();
    void refusedUpdateOriginIsSentNothing();
};



void tst_MainWindowUpdates::updateReply_data()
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

void tst_MainWindowUpdates::updateReply()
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
    window.updateChecks().setUpdateDialogSetup([&launched](updatedlg *dlg) {
        dlg->setLauncher([&launched](const QString &program, const QStringList &) {
            launched << program;
            return true;
        });
        dlg->setQuitHandler([] {});
    });
    QNetworkAccessManager network;
    window.updateChecks().handleUpdateCheckResponse(fetch(network, http.origin().resolved(QUrl(QStringLiteral("/deck/software")))),
                                     silent);

    auto *dlg = qobject_cast<updatedlg *>(window.updateChecks().updateDialog());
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

void tst_MainWindowUpdates::updateServiceUnreachable()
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
    const QString expected = UpdateChecks::updateFailureText(UpdateChecks::UpdateServiceUnreachable, ReplyFailure::of(reply));
    window.updateChecks().handleUpdateCheckResponse(reply, false);
    const int at = modal.dialogNames.indexOf(QStringLiteral("windowNotice"));
    QVERIFY(at >= 0);
    const QString shown = modal.notices.at(at);
    QVERIFY2(shown.contains(expected), qPrintable(shown));
    QVERIFY2(expected != technical, qPrintable(expected));
}

void tst_MainWindowUpdates::deckFirmwareCheckIsTold_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("package");  // what the package's address serves; empty: nothing
    // What the notice tells (an UpdateChecks::UpdateFailure), kLatest, or kSent: the package goes
    // to the deck. Worded when the row runs, in the window's language.
    QTest::addColumn<int>("told");
    const QByteArray package("firmware package body, 42 bytes long.....");
    const QJsonObject offer{{QStringLiteral("needUpdate"), true},
                            {QStringLiteral("version"), QStringLiteral("9.0.0")},
                            {QStringLiteral("downloadUrl"), QStringLiteral("/files/fw.bin")},
                            {QStringLiteral("size"), QString::number(package.size())},
                            {QStringLiteral("md5"), QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex())}};
    QTest::newRow("up to date") << reply({{QStringLiteral("needUpdate"), false}}) << QByteArray() << kLatest;
    QTest::newRow("not newer than the deck's") << reply({{QStringLiteral("version"), QStringLiteral("1.0.0")}})
                                               << QByteArray() << kLatest;
    QTest::newRow("refused") << reply(offer, false, QStringLiteral("busy")) << QByteArray()
                             << int(UpdateChecks::UpdateServiceRefused);
    QTest::newRow("not JSON") << QByteArray("<html>") << QByteArray() << int(UpdateChecks::UpdateServiceUnreadable);
    QTest::newRow("data not an object") << QByteArray(R"({"succ":true,"data":[1]})") << QByteArray()
                                        << int(UpdateChecks::UpdateServiceUnreadable);
    QTest::newRow("download failed") << reply(offer) << QByteArray() << int(UpdateChecks::UpdateDownloadFailed);
    QTest::newRow("package sent") << reply(offer) << package << kSent;
}

// The preferences' deck firmware check, as the window builds them: the button waits while the
// check runs; what the check found is told in the window's notice once the button is usable
// again, and a package sent to the deck shows the upgrade notice.

void tst_MainWindowUpdates::deckFirmwareCheckIsTold()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, package);
    QFETCH(int, told);
    RecordingHttpServer http;
    QVERIFY(http.listen());
    if (answer.contains("/files/fw.bin"))
        answer.replace("/files/fw.bin", http.origin().toString().toUtf8() + "/files/fw.bin");
    http.bodies.insert(QStringLiteral("/deck/firmware"), answer);
    if (!package.isEmpty())
        http.bodies.insert(QStringLiteral("/files/fw.bin"), package);

    TaveloDeck window;
    window.updateService().setOrigin(http.origin());
    SettingDialog *preferences = window.preferences().existingDialog();
    QVERIFY(preferences);
    QPushButton *button = preferences->form().btnUpdateBin;
    preferences->setFirmware(QStringLiteral("1.0.0"), true);

    // The notices run modally, as for the user; each is read and accepted.
    QStringList shown;
    QList<bool> buttonUsable;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, &window, [&] {
        auto *dialog = qobject_cast<ConfirmDialogImpl *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        QStringList texts;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
        shown << dialog->objectName() + QLatin1Char(':') + texts.join(QLatin1Char('|'));
        buttonUsable << button->isEnabled();
        dialog->accept();
    });
    watcher.start(20);

    preferences->SetUpdateBin();
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!http.requests.isEmpty(), 15000);
    QVERIFY(http.requests.first().target.startsWith(QStringLiteral("/deck/firmware?pid=q310&ver=1.0.0&lang=")));
    if (told == kSent) {
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<DialogToast *>(), 15000);
        auto *upgrade = window.findChild<DialogToast *>();
        QTRY_VERIFY(upgrade->isVisible());
        QCOMPARE(upgrade->title(), QCoreApplication::translate("TaveloDeck", "更新固件"));
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QCoreApplication::translate("SettingDialog", "更新固件"));
        QVERIFY(shown.isEmpty());
        return;
    }
    const QString notice = told == kLatest
        ? QCoreApplication::translate("TaveloDeck", "已是最新版本，不需要更新")
        : UpdateChecks::updateFailureText(UpdateChecks::UpdateFailure(told));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 15000);
    QVERIFY2(shown.first().startsWith(QStringLiteral("windowNotice:")), qPrintable(shown.first()));
    QVERIFY2(shown.first().contains(notice), qPrintable(shown.first() + QLatin1String(" / ") + notice));
    QVERIFY2(!shown.first().contains(QLatin1String("busy")), qPrintable(shown.first()));
    QCOMPARE(buttonUsable, QList<bool>{true});
    QVERIFY(!window.findChild<DialogToast *>());
}

void tst_MainWindowUpdates::firmwareNoticeWaitsForItsTellerToBeDone_data()
{
    QTest::addColumn<bool>("download");
    QTest::newRow("the check's answer") << false;
    QTest::newRow("the package's download") << true;
}

// The firmware check's notice runs its own event loop for as long as the user reads it: it runs
// once the reply or the download that told it is done with its signal (all that listen have
// heard it, and the reply is gone), never inside that signal, under the teller's feet.
void tst_MainWindowUpdates::firmwareNoticeWaitsForItsTellerToBeDone()
{
    QFETCH(bool, download);
    RecordingHttpServer http;
    QVERIFY(http.listen());
    // A package that is announced and then not there, or a service that is busy.
    const QJsonObject offer{{QStringLiteral("needUpdate"), true},
                            {QStringLiteral("version"), QStringLiteral("9.0.0")},
                            {QStringLiteral("downloadUrl"), http.origin().toString() + QStringLiteral("/files/fw.bin")},
                            {QStringLiteral("size"), QStringLiteral("42")},
                            {QStringLiteral("md5"), QStringLiteral("0123456789abcdef0123456789abcdef")}};
    http.bodies.insert(QStringLiteral("/deck/firmware"), download ? reply(offer) : reply(offer, false, QStringLiteral("busy")));
    TaveloDeck window;
    window.updateService().setOrigin(http.origin());
    DownloadFileHttp *downloader = window.preferences().existingDialog()->downloader();

    QStringList heard;
    QPointer<QNetworkReply> check;
    QStringList atTheNotice;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, &window, [&] {
        auto *dialog = qobject_cast<ConfirmDialogImpl *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String("windowNotice"))
            return;
        atTheNotice = heard;
        if (check)
            atTheNotice << QStringLiteral("the reply is still there");
        dialog->accept();
    });
    watcher.start(10);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    check = pendingReply(window, QStringLiteral("/deck/firmware"));
    QVERIFY(check);
    // Listeners that came after the window's own: the reply's end, then the download's, which the
    // window starts from the reply's end.
    connect(check, &QNetworkReply::finished, &window, [&] {
        heard << QStringLiteral("the reply's end");
        connect(downloader, &DownloadFileHttp::downloadFinished, &window,
                [&heard] { heard << QStringLiteral("the download's end"); }, Qt::SingleShotConnection);
    });

    QTRY_VERIFY_WITH_TIMEOUT(!atTheNotice.isEmpty(), 15000);
    QStringList expected{QStringLiteral("the reply's end")};
    if (download)
        expected << QStringLiteral("the download's end");
    QCOMPARE(atTheNotice, expected);
}

// A service that takes the connection and never answers: both checks end as unreachable once
// no byte came for their stall time.

void tst_MainWindowUpdates::silentServiceEndsTheChecks()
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
    window.updateService().setOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    window.updateService().setStallTimeout(1000);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

    const QString unreachable = checkFailed(ReplyFailure::Kind::Late);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 15000);
    QCOMPARE(firmwareMessages.first().first().toString(), unreachable);
    QTRY_VERIFY_WITH_TIMEOUT(modal.dialogNames.contains(QStringLiteral("windowNotice")), 15000);
    const QString shown = modal.notices.at(modal.dialogNames.indexOf(QStringLiteral("windowNotice")));
    QVERIFY2(shown.contains(unreachable), qPrintable(shown));
}

// The program sets no times: a check the service never answers ends as unreachable once no
// header came for the door's time of a hop's headers, before the 30 s stall time.

void tst_MainWindowUpdates::checksWaitOutTheirHeadersTimeByDefault()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, &silent, [&silent, &held] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held << socket;
    });
    ModalRecorder modal;  // the firmware check's notice
    modal.install();
    TaveloDeck window;
    window.updateService().setOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    QElapsedTimer clock;
    clock.start();
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, UpdateService::kStallMs + 30000);
    QVERIFY2(clock.elapsed() >= HttpDoor::kDefaultHeadersMs - 500, qPrintable(QString::number(clock.elapsed())));
    // By the headers' time, not by the stall time after it: nearer the one than the other.
    QVERIFY2(clock.elapsed() < (HttpDoor::kDefaultHeadersMs + UpdateService::kStallMs) / 2,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(firmwareMessages.first().first().toString(), checkFailed(ReplyFailure::Kind::Late));
    QCOMPARE(held.size(), 1);
}

// A service that sends its offer a byte at a time, each just inside the stall time, would have
// it taken once whole: both checks end instead by their deadline, as unreachable, and nothing is
// offered.

void tst_MainWindowUpdates::tricklingServiceEndsTheChecksByTheirDeadline()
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
    window.updateService().setOrigin(QUrl(QStringLiteral("http://%1:%2").arg(service.host()).arg(service.port())));
    window.updateService().setStallTimeout(kStallMs);
    window.updateService().setDeadline(kDeadlineMs);
    QSignalSpy offers(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    QStringList pastDeadline;
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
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

void tst_MainWindowUpdates::updateCheckRunsOneAtATime_data()
{
    QTest::addColumn<bool>("startUpCheckFirst");
    QTest::newRow("two clicks") << false;
    // The check of the first show runs silently; a click joins it and its outcome is told.
    QTest::newRow("a click during the start-up check") << true;
}

// The settings' update button against a service that takes the request and never answers: the
// button says the check runs and starts no other, the service gets one request, and the user
// gets one notice when the check ends.

void tst_MainWindowUpdates::updateCheckRunsOneAtATime()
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
    window.updateService().setOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    window.updateService().setStallTimeout(3000);
    // The settings on their general page, as the window's menu opens them.
    window.settingsHost().open(int(SettingsTab::General));
    SettingsWindow *settings = window.settingsHost().existingWindow();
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
        window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
        QTRY_COMPARE_WITH_TIMEOUT(checksReceived(), 1, 10000);
        // Silent: nothing in the window says so yet.
        QVERIFY(button->isEnabled());
    }
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), SettingsStrings::checkingForUpdatesButton());
    QVERIFY(!button->isEnabled());
    // A second click, and a request that reaches the window however it came, start nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    emit window.settingsHost().controller()->updateCheckRequested();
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

void tst_MainWindowUpdates::answersPastTheBoundEndTheChecks_data()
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

void tst_MainWindowUpdates::answersPastTheBoundEndTheChecks()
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
    window.updateService().setOrigin(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(service->port())));
    QSignalSpy offered(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    QPointer<QNetworkReply> software = pendingReply(window, QStringLiteral("/deck/software"));
    QVERIFY(software);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

    QTRY_VERIFY_WITH_TIMEOUT(!software, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 20000);
    QCOMPARE(offered.size(), accepted ? 1 : 0);
    // An offer without a size is no firmware to fetch: unreadable as well, once read.
    const QString unreadable = UpdateChecks::updateFailureText(UpdateChecks::UpdateServiceUnreadable);
    QCOMPARE(firmwareMessages.first().first().toString(), unreadable);
    if (!accepted) {
        QTRY_VERIFY_WITH_TIMEOUT(modal.dialogNames.contains(QStringLiteral("windowNotice")), 20000);
        const QString shown = modal.notices.at(modal.dialogNames.indexOf(QStringLiteral("windowNotice")));
        QVERIFY2(shown.contains(unreadable), qPrintable(shown));
    }
    QVERIFY2(longest.length() < 4096, qPrintable(QString::number(longest.length())));
}

void tst_MainWindowUpdates::checksAskNoRedirectTheRuleRefuses_data()
{
    RedirectingService::addRows();
}

// The update service's origin passes the address rule, yet answers with a redirect: the checks
// follow it only where the rule allows. A refused hop is never asked, and what its host offers
// (version 99.0.0) is never seen.

void tst_MainWindowUpdates::checksAskNoRedirectTheRuleRefuses()
{
    QFETCH(bool, allowed);
    RedirectingService service(allowed, reply({{QStringLiteral("needUpdate"), true},
                                               {QStringLiteral("version"), QStringLiteral("99.0.0")},
                                               {QStringLiteral("downloadUrl"), QString()}}));
    ModalRecorder modal;  // the firmware check's notice
    modal.install();
    TaveloDeck window;
    window.updateService().setOrigin(service.origin());
    QSignalSpy offered(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    if (!allowed) {
        for (const char *path : {"/deck/software", "/deck/firmware"}) {
            const QString hop = QStringLiteral("Redirect of %1%2 to %3 refused: ")
                                    .arg(service.origin().toString(), QLatin1String(path), service.target().toString());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(hop)));
        }
    }
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
    QPointer<QNetworkReply> software = pendingReply(window, QStringLiteral("/deck/software"));
    QVERIFY(software);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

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
             allowed ? UpdateChecks::updateFailureText(UpdateChecks::UpdateServiceUnreadable)
                     : QCoreApplication::translate("TaveloDeck", "无法检查更新：%1。请稍后再试。").arg(refused));
}

void tst_MainWindowUpdates::checksThroughRedirectsOnTheirOrigin_data()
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

void tst_MainWindowUpdates::checksThroughRedirectsOnTheirOrigin()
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
    window.updateService().setOrigin(service.url(QStringLiteral("/")).adjusted(QUrl::RemovePath));
    QSignalSpy offers(&window, &TaveloDeck::applicationUpdateAvailable);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    // The window's texts, through the translators it installed.
    const bool offered = outcome == QLatin1String("offer");
    const QString notice = outcome == QLatin1String("unreachable")
                               ? checkFailed(ReplyFailure::Kind::TooManyRedirects)
                               : UpdateChecks::updateFailureText(UpdateChecks::UpdateServiceUnreadable);
    const QString firmwareMessage =
        offered ? QCoreApplication::translate("TaveloDeck", "已是最新版本，不需要更新") : notice;
    const PeakMemory memory;
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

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
    if (auto *dlg = window.updateChecks().updateDialog())
        dlg->hide();
}

void tst_MainWindowUpdates::updatePackageOpensOnlyWhenItMatches_data()
{
    QTest::addColumn<QString>("md5");
    QTest::addColumn<bool>("withSize");
    QTest::addColumn<QString>("host");  // of the package's address
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("told");  // the dialog's title when the package is not opened
    const QString loopback = QStringLiteral("127.0.0.1");
    const QString failed = QStringLiteral("下载失败,可能是新版本地址异常!");
    QTest::newRow("size and MD5 match") << QStringLiteral("good") << true << loopback << true << QString();
    QTest::newRow("MD5 differs") << QStringLiteral("00000000000000000000000000000000") << true << loopback << false
                                 << failed;
    // Without an MD5 only TLS could vouch for the package; this address is plain http.
    QTest::newRow("MD5 missing") << QString() << true << loopback << false
                                 << QStringLiteral("下载已拒绝:未加密的 http 地址,且没有校验值");
    // The MD5 decides alone.
    QTest::newRow("size missing") << QStringLiteral("good") << false << loopback << true << QString();
    // Plain http to a host that is not loopback, whatever MD5 the answer gives with it. 0.0.0.0 is
    // no loopback address by the rule, yet Linux takes a connection to it to this machine.
    QTest::newRow("plain http to another host") << QStringLiteral("good") << true << QStringLiteral("0.0.0.0") << false
                                                << QStringLiteral("下载已拒绝:新版本的地址不被允许");
}

void tst_MainWindowUpdates::updatePackageOpensOnlyWhenItMatches()
{
    QFETCH(QString, md5);
    QFETCH(bool, withSize);
    QFETCH(QString, host);
    QFETCH(bool, opened);
    QFETCH(QString, told);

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
    window.updateChecks().setUpdateDialogSetup([&launched](updatedlg *dlg) {
        dlg->setLauncher([&launched](const QString &program, const QStringList &arguments) {
            launched << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return true;
        });
        dlg->setQuitHandler([] {});
    });
    QNetworkAccessManager network;
    window.updateChecks().handleUpdateCheckResponse(fetch(network, http.origin().resolved(QUrl(QStringLiteral("/deck/software")))),
                                     true);
    auto *dlg = qobject_cast<updatedlg *>(window.updateChecks().updateDialog());
    QVERIFY(dlg);
    dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"))->click();
    auto *title = dlg->findChild<QLabel *>(QStringLiteral("lb_title"));
    // In the window's language.
    const QString failed = told.isEmpty() ? QString() : QCoreApplication::translate("updatedlg", told.toUtf8().constData());
    QTRY_VERIFY_WITH_TIMEOUT(!launched.isEmpty() || (!failed.isEmpty() && title->text() == failed), 15000);
    QCOMPARE(launched.size(), opened ? 1 : 0);
    if (!opened)
        QCOMPARE(title->text(), failed);
    if (opened)
        QVERIFY(launched.first().startsWith(QStringLiteral("xdg-open ") + m_dataRoot + QStringLiteral("Version/sw_app/")));
    if (host != QLatin1String("127.0.0.1")) {
        // Refused before anything was asked of that host.
        QCOMPARE(http.requests.size(), 1);
        QCOMPARE(http.requests.first().target.section(QLatin1Char('?'), 0, 0), QStringLiteral("/deck/software"));
    }
    dlg->hide();
}

void tst_MainWindowUpdates::secondReplyRaisesTheOpenDialog()
{
    RecordingHttpServer http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/software"),
                       reply({{QStringLiteral("needUpdate"), true}, {QStringLiteral("version"), QStringLiteral("9.0.0")}}));
    TaveloDeck window;
    window.updateChecks().setUpdateDialogSetup([](updatedlg *dlg) { dlg->setQuitHandler([] {}); });
    QNetworkAccessManager network;
    const QUrl url = http.origin().resolved(QUrl(QStringLiteral("/deck/software")));
    window.updateChecks().handleUpdateCheckResponse(fetch(network, url), false);
    QPointer<QWidget> first = window.updateChecks().updateDialog();
    QVERIFY(first && first->isVisible());

    // While it is open, the next reply leaves it alone.
    window.updateChecks().handleUpdateCheckResponse(fetch(network, url), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    QCOMPARE(window.updateChecks().updateDialog(), first.data());

    // Once it is closed, a new offer replaces it and the old one goes.
    first->hide();
    window.updateChecks().handleUpdateCheckResponse(fetch(network, url), false);
    QVERIFY(window.updateChecks().updateDialog() != first.data());
    QTRY_VERIFY(!first);
    window.updateChecks().updateDialog()->hide();
}

void tst_MainWindowUpdates::serviceAddressesFromSettings_data()
{
    serviceoriginrows::addRows();
}

// The window reads the update service's origin (software and firmware checks, log upload) and the
// account service's base (the accessory firmware checks)
// when it is built.

void tst_MainWindowUpdates::serviceAddressesFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(bool, accepted);
    const QUrl update(QString::fromLatin1(UpdateService::kBuiltInOrigin));
    const QUrl account(QStringLiteral("https://account.tavelo.com/api"));
    const ScopedSetting updateSetting(QStringLiteral("UpdateServiceOrigin"), setting);
    const ScopedSetting accountSetting(QStringLiteral("Account/serviceBase"), setting);
    serviceoriginrows::expectLog(QStringLiteral("UpdateServiceOrigin"), setting, accepted, update);
    serviceoriginrows::expectLog(QStringLiteral("Account/serviceBase"), setting, accepted, account);
    ModalRecorder modal;  // the firmware check's notice
    modal.install();
    TaveloDeck window;
    QCOMPARE(window.updateService().origin(), serviceoriginrows::expected(setting, accepted, update));
    auto *accessories = window.findChild<KevraOtaManager *>();
    QVERIFY(accessories);
    QCOMPARE(accessories->serviceBase(), serviceoriginrows::expected(setting, accepted, account));
    // The checks of the start go where the origin says.
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    for (const QString &path : {QStringLiteral("/deck/software"), QStringLiteral("/deck/firmware")}) {
        const QNetworkReply *check = pendingReply(window, path);
        QVERIFY2(check, qPrintable(path));
        QCOMPARE(originOf(check->url()), originOf(window.updateService().origin()));
    }
}

void tst_MainWindowUpdates::refusedUpdateOriginIsSentNothing_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << true;
    // No loopback address by the rule, yet Linux takes a connection to it to this machine: it
    // stands for a host of the local network that the test can watch.
    QTest::newRow("another host of this machine") << QStringLiteral("0.0.0.0") << false;
}

// Every reader of the update service's origin (software check, deck firmware check, log upload)
// sends to the origin the settings name only when it is accepted.

void tst_MainWindowUpdates::refusedUpdateOriginIsSentNothing()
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
    http.bodies.insert(QStringLiteral("/deck/uploadLogs"), "{}");
    QUrl origin = http.origin();
    origin.setHost(host);
    const ScopedSetting setting(QStringLiteral("UpdateServiceOrigin"), origin.toString());
    const QUrl builtIn(QString::fromLatin1(UpdateService::kBuiltInOrigin));
    serviceoriginrows::expectLog(QStringLiteral("UpdateServiceOrigin"), origin.toString(), accepted, builtIn,
                                 QStringLiteral("plain http to a host that is not loopback"));

    ModalRecorder modal;  // the firmware check's notice
    modal.install();
    TaveloDeck window;
    // With the built-in origin unknown here, the software and firmware checks fail their host
    // lookup; Qt's connection pool may then leave one of them queued until its stall time.
    window.updateService().setStallTimeout(2000);
    window.plugins().setToastFactory([](const QString &, QWidget *, int) {});
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    QSignalSpy uploaded(window.logUpload().logUploaderThread(), &LogUploaderThread::uploadFinished);
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), true);
    QPointer<QNetworkReply> software = pendingReply(window, QStringLiteral("/deck/software"));
    QVERIFY(software);
    QCOMPARE(originOf(software->url()), accepted ? origin : builtIn);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));
    window.logUpload().onLogUploader();

    // Each check ends, answered or failed.
    QTRY_VERIFY_WITH_TIMEOUT(!software, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 1, 20000);
    QStringList paths;
    for (const RecordingHttpServer::Request &request : http.requests)
        paths << request.target.section(QLatin1Char('?'), 0, 0);
    paths.sort();
    const QStringList all{QStringLiteral("/deck/firmware"), QStringLiteral("/deck/software"),
                          QStringLiteral("/deck/uploadLogs")};
    QCOMPARE(paths, accepted ? all : QStringList());
}

QTEST_MAIN(tst_MainWindowUpdates)
#include "tst_mainwindowupdates.moc"
