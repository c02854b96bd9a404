// The marketplace: version comparison, catalogue reading, the web client's requests, the update
// check's refresh cycle, the window's placement, retry cycle, sorts and search, and the card.
#include "../../common/loopbackservices.h"
#include "../common/zipbuilder.h"
#include "../iconmanager/loopbackhttpserver.h"

#include <appversion.h>
#include <busevents.h>
#include <chainservice.h>
#include <datapaths.h>
#include <eventbus.h>
#include <iconlibmanager.h>
#include <httpdoor.h>
#include <loopbacktls.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <placewidget.h>
#include <pluginupdatechecker.h>
#include <plugininstall.h>
#include <pluginupdateutils.h>
#include <settingsstore.h>
#include <profiledialogs.h>
#include <profilemanager.h>

#include <QBuffer>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <busevents.h>
#include <eventbus.h>
#include <imageslider.h>
#include <productinformationwidget.h>
#include <searchlineedit.h>
#include <progressbutton.h>
#include <redirectingservice.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <solidpicture.h>
#include <testpeer.h>

namespace {

// Records each request's head and answers it with a JSON body, at once or when released.
class JsonServer : public QObject
{
public:
    explicit JsonServer(QByteArray body = "{}", bool hold = false) : m_body(std::move(body)), m_hold(hold)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray& head = m_buffers[socket];
                    head += socket->readAll();
                    if (!head.contains("\r\n\r\n"))
                        return;
                    m_heads.append(head);
                    head.clear();
                    if (m_hold)
                        m_waiting.append(socket);
                    else
                        answer(socket);
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    QList<QByteArray> heads() const { return m_heads; }
    void hold() { m_hold = true; }
    // The status line's code and phrase of every answer, "200 OK" unless set.
    void setStatus(const QByteArray& status) { m_status = status; }
    void release()
    {
        m_hold = false;
        for (QTcpSocket* socket : std::exchange(m_waiting, {}))
            answer(socket);
    }

private:
    void answer(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_status = "200 OK";
    bool m_hold;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_heads;
    QList<QTcpSocket*> m_waiting;
};

QByteArray requestLine(const QByteArray& head)
{
    return head.left(head.indexOf("\r\n"));
}

QJsonObject product(int id, int type, const QString& name, int popular = 0, const QString& overview = QString(),
                    const QString& updateTime = QString())
{
    return QJsonObject{{"id", id},           {"type", type},
                       {"productName", name}, {"popular", popular},
                       {"overview", overview}, {"updateTime", updateTime},
                       {"uuid", QStringLiteral("com.example.p%1").arg(id)}};
}

QJsonObject reply(const QJsonArray& data)
{
    return QJsonObject{{"succ", true}, {"code", 200}, {"data", data}};
}

QStringList names(const QList<std::shared_ptr<PlaceData>>& list)
{
    QStringList result;
    for (const auto& data : list)
        result.append(data->productName);
    return result;
}

// Selects all types as a catalogue request does, asking a port where nothing listens; the test
// hands the replies in itself.
void startRequest(MarketplaceWidget& window)
{
    window.networkManager()->setBaseUrl(QUrl("http://127.0.0.1:9"));
    window.init();
}

// A marketplace peer of its own process (data/streamingmarket.py), so its sending never waits for
// the window's thread; killed with the test.
class StreamingPeer
{
public:
    bool start(const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        testpeer::endWithTest(m_process);
        m_process.start("python3", QStringList{QStringLiteral(TAVELO_TEST_DATA_DIR "/streamingmarket.py")} + arguments);
        if (!m_process.waitForStarted(10000))
            return false;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        m_port = m_process.readLine().trimmed().toInt();
        return m_port > 0;
    }
    ~StreamingPeer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

private:
    QProcess m_process;
    int m_port = 0;
};

// The peak resident memory of this process so far, in KiB.
qint64 peakMemoryKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The longest time the thread's event loop went without running a 10 ms timer.
class StallMeter
{
public:
    StallMeter()
    {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_maxGap = qMax(m_maxGap, m_clock.restart());
        });
        m_timer.start();
    }
    qint64 maxGapMs() const { return m_maxGap; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_maxGap = 0;
};

} // namespace

class tst_Marketplace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versions_data();
    void versions();
    void catalogue();
    void requests();
    void serviceBaseFromSettings_data();
    void serviceBaseFromSettings();
    void answersAreBounded_data();
    void answersAreBounded();
    void refreshCollapses();
    void placementBudgets();
    void retryCycle();
    void retryCycleAgainstASilentService();
    void serviceErrorIsToldAsSuch();
    void loadingIsShownUntilTheFirstAnswer_data();
    void loadingIsShownUntilTheFirstAnswer();
    void olderAnswerWhileHiddenAsksOnShow();
    void loadingSignLeavesForTheNotFoundLine();
    void sorts_data();
    void sorts();
    void searchOrder();
    void cardProgressAndRefusals();
    void pressDownloadsOverHttps_data();
    void pressDownloadsOverHttps();
    void cardsOutliveCatalogueRebuilds_data();
    void cardsOutliveCatalogueRebuilds();
    void cardInstallsPlugin_data();
    void cardInstallsPlugin();
    void cardInstallsProfilesAndIconPacks_data();
    void cardInstallsProfilesAndIconPacks();
    void pluginJump();
    void jumpDroppedByReplyWithoutIt();
    void deviceSwitchRefreshesOnce();
    void sortMenuAndFeedback();
    void detailsPage();
    void detailsDropsWhatIsNoLongerShown();
    void detailsLink();
    void detailsTitleButtonStandsForCard();
    void requestsAskNoRedirectTheRuleRefuses_data();
    void requestsAskNoRedirectTheRuleRefuses();
    void requestsFollowAChainOnTheOrigin();
    void iconsThatNeverAnswerHoldNoMoreThanTheHostsConnections();
};

void tst_Marketplace::pressDownloadsOverHttps_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("rightMd5");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("addressStatus");
    QTest::newRow("installs") << true << true << true << 200;
    QTest::newRow("damaged package") << true << false << false << 200;
    QTest::newRow("login cancelled") << false << true << false << 200;
    QTest::newRow("no download address") << true << true << false << 503;
}

// A press asks the service for the address, downloads the package over verified TLS, checks it
// and hands it to the plug-in installer.
void tst_Marketplace::pressDownloadsOverHttps()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, rightMd5);
    QFETCH(bool, installed);
    QFETCH(int, addressStatus);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString archive = root.filePath("pack.zip");
    QProcess python;
    python.start("python3", {"-c", QStringLiteral("import zipfile\nwith zipfile.ZipFile('%1', 'w') as z: "
                                                  "z.writestr('com.example.b.taveloPlugin/manifest.json', '{}')").arg(archive)});
    QVERIFY(python.waitForFinished(30000));
    QFile zip(archive);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    const QByteArray package = zip.readAll();

    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    LoopbackHttpServer server;
    QVERIFY(server.listen(tls.serverConfiguration()));
    const QByteArray md5 = rightMd5 ? QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex() : QByteArray(32, '0');
    const QJsonObject answer{{"code", 200}, {"succ", true},
                             {"data", QJsonObject{{"downloadUrl", server.url("/pack.zip").toString()},
                                                  {"size", int(package.size())}, {"md5", QString::fromLatin1(md5)}}}};
    const QByteArray query = "/product/download?id=7&os=mac&lang=en-US&ver=" + QByteArray(kTaveloAppVersion);
    if (addressStatus == 200)
        server.set(query, {200, "application/json", QJsonDocument(answer).toJson(), {}, false});
    else
        server.set(query, {addressStatus, "application/json", R"({"code":503,"succ":false})", {}, false});
    server.set("/pack.zip", {200, "application/zip", package, {}, false});

    PluginInstall installer(root.filePath("Plugins"));
    connect(&installer, &PluginInstall::loadPluginAction, &installer, [&installer](const QString& path, qint64 id) {
        emit installer.installFinished(id, !path.isEmpty(), 0);
    });
    QStringList notices;
    ProfileDialogs::setModalRunner([&notices](QDialog* dialog) {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts.append(label->text());
        notices.append(texts.join('|'));
        return 0;
    });
    int logins = 0;
    auto services = std::make_shared<MarketplaceServices>();
    services->plugins = &installer;
    services->serviceBase = server.url(QString());
    services->loginGate = [&logins, signedIn] { ++logins; return signedIn; };
    auto data = std::make_shared<PlaceData>();
    data->id = 7;
    data->productName = "B";
    data->uuid = "com.example.b";
    PlaceWidget card(1, data, "zz_ZZ", services);
    QTest::mouseClick(card.progressButton(), Qt::LeftButton);
    QCOMPARE(logins, 1);
    if (!signedIn) {
        QTest::qWait(200);
        QCOMPARE(server.hits(query), 0);
        QCOMPARE(notices.size(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 20000);
    QCOMPARE(server.hits(query), 1);
    QCOMPARE(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), installed);
    if (addressStatus != 200)
        QVERIFY2(notices.first().contains(QStringLiteral("没有返回下载地址")), qPrintable(notices.first()));
    else if (!installed)
        QVERIFY2(notices.first().contains(QObject::tr(" 下载失败,请重试")), qPrintable(notices.first()));
    QCOMPARE(server.hits("/pack.zip"), addressStatus == 200 ? 1 : 0);
    QCOMPARE(QFileInfo::exists(root.filePath("Plugins/com.example.b.taveloPlugin/manifest.json")), installed);
    const QDir temp(DataPaths::dataRoot() + "Marketplace/temp");
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

void tst_Marketplace::cardsOutliveCatalogueRebuilds_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("login") << "login";
    QTest::newRow("notice of a failed download") << "notice";
    QTest::newRow("install") << "install";
}

// A catalogue reply rebuilds every card. One that arrives while a card waits in a dialog of its
// own (the login, a notice), or while its package is installed, leaves that card whole until its
// call ends, and the install's outcome still reaches the user and clears the package.
void tst_Marketplace::cardsOutliveCatalogueRebuilds()
{
    QFETCH(QString, during);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Left by an earlier run that was cut short.
    QDir(DataPaths::dataRoot() + "Marketplace/temp").removeRecursively();
    QProcess python;
    const QString archive = root.filePath("pack.zip");
    python.start("python3", {"-c", QStringLiteral("import zipfile\nwith zipfile.ZipFile('%1', 'w') as z: "
                                                  "z.writestr('com.example.b.taveloPlugin/manifest.json', '{}')").arg(archive)});
    QVERIFY(python.waitForFinished(30000));
    QFile zip(archive);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    const QByteArray package = zip.readAll();

    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    LoopbackHttpServer files;
    QVERIFY(files.listen(tls.serverConfiguration()));
    const QJsonObject address{{"code", 200}, {"succ", true},
                              {"data", QJsonObject{{"downloadUrl", files.url("/pack.zip").toString()},
                                                   {"size", int(package.size())},
                                                   {"md5", QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex())}}}};
    const QByteArray query = "/product/download?id=7&os=mac&lang=en-US&ver=" + QByteArray(kTaveloAppVersion);
    files.set(query, {200, "application/json", QJsonDocument(address).toJson(), {}, false});
    if (during != "notice")
        files.set("/pack.zip", {200, "application/zip", package, {}, false});
    JsonServer catalogue(QJsonDocument(reply(QJsonArray{product(7, 1, "B")})).toJson());
    QVERIFY(catalogue.listen());

    PluginInstall installer(root.filePath("Plugins"));
    QList<qint64> loads;
    connect(&installer, &PluginInstall::loadPluginAction, &installer, [&](const QString& path, qint64 id) {
        if (during == "install")
            loads.append(id);
        else
            emit installer.installFinished(id, !path.isEmpty(), 0);
    });
    MarketplaceWidget window("en_US");
    const auto refreshed = [&] {
        // The user's Refresh, answered while the card's own call still runs.
        const qsizetype asked = catalogue.heads().size();
        QSignalSpy replies(window.networkManager(), &NetworkAccessManager::responseReceived);
        window.findChild<QPushButton*>("pushButton_refresh")->click();
        QTRY_VERIFY(catalogue.heads().size() > asked && !replies.isEmpty());
    };
    QStringList notices;
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts.append(label->text());
        notices.append(texts.join('|'));
        if (during == "notice" && notices.size() == 1)
            refreshed();
        return 0;
    });
    MarketplaceServices services;
    services.plugins = &installer;
    services.serviceBase = files.url(QString());
    services.loginGate = [&, asked = false]() mutable {
        if (during == "login" && !std::exchange(asked, true)) {
            QDialog gate;
            QTimer::singleShot(0, &gate, [&] {
                refreshed();
                gate.accept();
            });
            gate.exec();
        }
        return true;
    };
    window.setServices(services);
    window.networkManager()->setBaseUrl(catalogue.base());
    window.show();
    QTRY_COMPARE(window.cards(1).size(), 1);
    QPointer<PlaceWidget> first = window.cards(1).first();
    QTest::mouseClick(first->progressButton(), Qt::LeftButton);
    const QDir temp(DataPaths::dataRoot() + "Marketplace/temp");
    if (during == "login") {
        // The card now showing the product goes on with the press, once.
        QTRY_VERIFY(first.isNull());
        QTRY_COMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), qPrintable(notices.first()));
        QCOMPARE(files.hits(query), 1);
    } else if (during == "notice") {
        QTRY_VERIFY(first.isNull());
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QObject::tr(" 下载失败,请重试")), qPrintable(notices.first()));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 20000);
        refreshed();
        QTRY_VERIFY(first.isNull());
        QCOMPARE(window.cards(1).size(), 1);
        QCOMPARE(window.cards(1).first()->state(), Installing);
        QVERIFY(!temp.entryList(QDir::Files).isEmpty());
        emit installer.installFinished(loads.first(), true, 0);
        QTRY_COMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), qPrintable(notices.first()));
        QCOMPARE(window.cards(1).first()->state(), Install);
    }
    QCOMPARE(window.cards(1).size(), 1);
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QTest::qWait(100);
    QCOMPARE(notices.size(), 1);
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

void tst_Marketplace::cardInstallsPlugin_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("installed");
    QTest::newRow("plug-in") << QStringLiteral("z.writestr('com.example.a.taveloPlugin/manifest.json', '{}')") << true;
    QTest::newRow("hostile entries") << QStringLiteral("z.writestr('../../escape.txt', 'x'); "
                                                       "z.writestr('/tmp/p22m-absolute-escape.txt', 'x')")
                                     << false;
}

void tst_Marketplace::cardInstallsPlugin()
{
    QFETCH(QString, script);
    QFETCH(bool, installed);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir().mkpath(root.filePath("data/Marketplace/temp")));
    const QString archive = root.filePath("data/Marketplace/temp/pack.zip");
    QProcess python;
    python.start("python3", {"-c", QStringLiteral("import zipfile\nwith zipfile.ZipFile('%1', 'w') as z: %2").arg(archive, script)});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);

    PluginInstall installer(root.filePath("data/Plugins"));
    // The window loads what the installer hands it and answers with installFinished.
    connect(&installer, &PluginInstall::loadPluginAction, &installer, [&installer](const QString& path, qint64 id) {
        emit installer.installFinished(id, !path.isEmpty(), 0);
    });
    QStringList notices;
    ProfileDialogs::setModalRunner([&notices](QDialog* dialog) {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts.append(label->text());
        notices.append(texts.join('|'));
        return 0;
    });
    auto services = std::make_shared<MarketplaceServices>();
    services->plugins = &installer;
    auto data = std::make_shared<PlaceData>();
    data->productName = "A";
    data->uuid = "com.example.a";
    PlaceWidget card(1, data, "en_US", services);
    card.onDownloadFinished(archive, true);
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 20000);
    QCOMPARE(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), installed);
    QCOMPARE(QFileInfo::exists(root.filePath("data/Plugins/com.example.a.taveloPlugin/manifest.json")), installed);
    // Nothing is left of the package, and nothing landed outside the plug-in folder.
    QCOMPARE(QDir(root.filePath("data/Marketplace/temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(root.filePath("escape.txt")));
    QVERIFY(!QFileInfo::exists(root.filePath("data/escape.txt")));
    QVERIFY(!QFileInfo::exists("/tmp/p22m-absolute-escape.txt"));
    QCOMPARE(card.state(), Install);
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

void tst_Marketplace::cardInstallsProfilesAndIconPacks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<bool>("installed");
    const QByteArray folder = "8f14e45f-ceea-467f-a8f5-0a1c2a3b4c5d.taveloProfile/";
    const QByteArray page = "1a2b3c4d-0000-4000-8000-000000000001";
    const QByteArray manifest = QJsonDocument(QJsonObject{
        {"Device", QJsonObject{{"Model", "Q310"}, {"UUID", "X"}}},
        {"Name", "Shared"},
        {"Pages", QJsonObject{{"Current", QString::fromLatin1(page)}, {"Pages", QJsonArray{QString::fromLatin1(page)}}}}})
                                    .toJson(QJsonDocument::Compact);
    const QByteArray pageJson = QJsonDocument(QJsonObject{
        {"Controllers", QJsonArray{QJsonObject{{"Actions", QJsonObject()}, {"Type", "Keypad"}}}},
        {"Icon", ""},
        {"Name", ""}}).toJson(QJsonDocument::Compact);
    const QList<ZipEntry> profile{{folder + "manifest.json", manifest}, {folder + "Profiles/" + page + "/manifest.json", pageJson}};
    const QList<ZipEntry> pack{{"animals/", {}, false, 040755}, {"animals/a.png", "png"}};
    const QList<ZipEntry> hostile{{"../../escape.txt", "x"}, {"/tmp/p22m-absolute-escape.txt", "x"}};
    QTest::newRow("profile") << 2 << profile << true;
    QTest::newRow("hostile profile") << 2 << (QList<ZipEntry>(profile) << hostile) << false;
    QTest::newRow("icon pack") << 4 << pack << true;
    QTest::newRow("hostile icon pack") << 4 << (QList<ZipEntry>(pack) << hostile) << false;
}

// A downloaded profile or icon pack reaches the real installer of its type; the package is gone
// afterwards, and a hostile one changes nothing outside the installer's folder.
void tst_Marketplace::cardInstallsProfilesAndIconPacks()
{
    QFETCH(int, type);
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(bool, installed);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString temp = root.filePath("data/Marketplace/temp/");
    QVERIFY(QDir().mkpath(temp));
    QVERIFY(QDir().mkpath(root.filePath("data/Icons")));
    const QString archive = temp + (type == 2 ? "shared.taveloDeckProfile" : "animals.zip");
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((type == 2 ? QByteArray("#Version: 2\n") : QByteArray()) + buildZip(entries));
    file.close();

    ProfileManager profiles(root.filePath("data"));
    IconlibManager icons(root.filePath("data/Icons/"), nullptr);
    QStringList notices;
    ProfileDialogs::setModalRunner([&notices](QDialog* dialog) {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts.append(label->text());
        notices.append(texts.join('|'));
        return 0;
    });
    QObject receiver;
    QStringList published;
    EventBus::instance()->subscribe<IconInstalledEvent>(&receiver, [&published](const IconInstalledEvent& event) {
        published.append(event.path);
    });
    auto services = std::make_shared<MarketplaceServices>();
    services->profiles = &profiles;
    services->icons = &icons;
    auto data = std::make_shared<PlaceData>();
    data->productName = "Pack";
    PlaceWidget card(type, data, "en_US", services);
    // Another card of the same type: its installer's results are not its own.
    PlaceWidget other(type, data, "en_US", services);
    card.onDownloadFinished(archive, true);
    QCOMPARE(card.state(), Installing);
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 20000);
    const QString done = type == 2 ? QObject::tr(" 已安装完成,请返回主页查看配置文件")
                                   : QObject::tr(" 已安装完成,请返回主页修改自定义按键图标");
    QVERIFY2(notices.first().contains(installed ? done : QObject::tr(" 安装失败,请重新安装")), qPrintable(notices.first()));
    QCOMPARE(card.state(), Download);
    QCOMPARE(other.state(), Download);
    const QStringList stored = type == 2
        ? QDir(profiles.getProfilesV2Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
        : QDir(root.filePath("data/Icons")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(stored.size(), installed ? 1 : 0);
    if (type == 4)
        QCOMPARE(published, installed ? QStringList{QDir(root.filePath("data/Icons")).absoluteFilePath("animals")} : QStringList());
    // The package is gone, and nothing landed outside the installer's folder.
    QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(root.filePath("escape.txt")));
    QVERIFY(!QFileInfo::exists(root.filePath("data/escape.txt")));
    QVERIFY(!QFileInfo::exists("/tmp/p22m-absolute-escape.txt"));
    QTest::qWait(100);
    QCOMPARE(notices.size(), 1);
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

void tst_Marketplace::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The service addresses on this machine: a window made here looks up none of the product's
    // hosts (a test that serves one sets its own).
    QDir configHome = QFileInfo(SettingsStore::filePath(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"))).dir();
    configHome.cdUp();
    QVERIFY(loopbackservices::pointAtLoopback(configHome.path()));
    // Notices run through the modal runner; here they are recorded instead of shown.
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

void tst_Marketplace::versions_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<bool>("update");
    QTest::newRow("longer is newer") << "1.2" << "1.2.0" << true;
    QTest::newRow("shorter is older") << "1.2.0" << "1.2" << false;
    QTest::newRow("equal") << "1.2.3" << "1.2.3" << false;
    QTest::newRow("numbers, not text") << "1.9" << "1.10" << true;
    QTest::newRow("leading zeros") << "1.02" << "1.2" << false;
    QTest::newRow("leading v") << "v1.0" << "V2.0" << true;
    QTest::newRow("suffix") << "1.0" << "2.0-beta" << false;
    QTest::newRow("empty group") << "1.0" << "2..0" << false;
    QTest::newRow("trailing dot") << "1.0" << "2.0." << false;
    QTest::newRow("empty") << "" << "2.0" << false;
    QTest::newRow("sign") << "1.0" << "+2.0" << false;
}

void tst_Marketplace::versions()
{
    QFETCH(QString, installed);
    QFETCH(QString, remote);
    QFETCH(bool, update);
    QCOMPARE(PluginUpdateUtils::isUpdateAvailable(installed, remote), update);
}

void tst_Marketplace::catalogue()
{
    const QJsonArray data{
        QJsonObject{{"type", 1}, {"uuid", " Com.A "}, {"version", "1.0"}, {"device", QJsonArray{" D200 ", "", "D200", 5}}},
        QJsonObject{{"type", 1}, {"uuid", "com.a"}, {"version", "1.1"}},
        QJsonObject{{"type", 1}, {"uuid", "com.b"}, {"version", "2.0"}},
        QJsonObject{{"type", 1}, {"uuid", "com.b"}, {"version", "2.0"}, {"device", QJsonArray{"X"}}},
        QJsonObject{{"type", 2}, {"uuid", "com.profile"}, {"version", "9.0"}},
        QJsonObject{{"type", 1}, {"uuid", "com.bad"}, {"version", "1.x"}},
        QJsonObject{{"type", 1}, {"uuid", "  "}, {"version", "1.0"}},
    };
    const PluginVersionCatalog catalog = PluginUpdateUtils::parsePluginVersions(reply(data));
    QVERIFY(catalog.valid);
    QCOMPARE(catalog.entries.keys().size(), 2);
    QCOMPARE(catalog.entries.value("com.a").version, QString("1.1"));
    // Equal versions: the first stays.
    QCOMPARE(catalog.entries.value("com.b").devices, QStringList());
    QVERIFY(!PluginUpdateUtils::parsePluginVersions(QJsonObject{{"succ", false}, {"data", data}}).valid);
    QVERIFY(!PluginUpdateUtils::parsePluginVersions(QJsonObject{{"succ", true}, {"data", QJsonObject()}}).valid);

    const QHash<QString, QString> installed{{"COM.A", "1.0"}, {"com.b", "2.0"}, {"com.c", "1.0"}};
    QCOMPARE(PluginUpdateUtils::resolveAvailableUpdates(installed, catalog, "D200"), QStringList{"COM.A"});
    QCOMPARE(PluginUpdateUtils::resolveAvailableUpdates(installed, PluginVersionCatalog(), "D200"), QStringList());

    RemotePluginVersion entry;
    QVERIFY(PluginUpdateUtils::supportsDevice(entry, "D200"));
    entry.devices = {"aLL"};
    QVERIFY(PluginUpdateUtils::supportsDevice(entry, "D200"));
    entry.devices = {"d200"};
    QVERIFY(PluginUpdateUtils::supportsDevice(entry, "D200"));
    QVERIFY(!PluginUpdateUtils::supportsDevice(entry, "K1"));
}

void tst_Marketplace::requests()
{
    JsonServer server;
    QVERIFY(server.listen());
    NetworkAccessManager client;
    client.setBaseUrl(server.base());
    QSignalSpy replies(&client, &NetworkAccessManager::responseReceived);
    client.queryProductList(2, 7, "zh-CN", "   ");
    client.queryProductList(2, 1, "en-US", " D200 ");
    client.queryProductUrl(42, "de-DE");
    QTRY_COMPARE(replies.size(), 3);
    QList<QByteArray> lines;
    for (const QByteArray& head : server.heads())
        lines.append(requestLine(head));
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray& l) {
                 return l.startsWith("GET /product/list?os=2&type=7&lang=zh-CN&ver=") && l.contains("&device=All ");
             }), lines.join('\n').constData());
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray& l) {
                 return l.startsWith("GET /product/list?os=2&type=1&lang=en-US&ver=") && l.contains("&device=D200 ");
             }), lines.join('\n').constData());
    const auto download = std::find_if(server.heads().cbegin(), server.heads().cend(),
                                       [](const QByteArray& h) { return h.startsWith("GET /product/download"); });
    QVERIFY(download != server.heads().cend());
    QVERIFY2(requestLine(*download).startsWith("GET /product/download?id=42&os=mac&lang=de-DE&ver="), download->constData());
    // The download address is answered with -1, the lists with their own numbers.
    QList<int> types;
    for (const auto& args : replies)
        types.append(args.at(1).toInt());
    std::sort(types.begin(), types.end());
    QCOMPARE(types, (QList<int>{-1, 1, 7}));
}

void tst_Marketplace::serviceBaseFromSettings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("base");
    const QString builtIn = "https://api.tavelo.com";
    QTest::newRow("none") << QString() << builtIn;
    QTest::newRow("https") << "https://market.example/v1" << "https://market.example/v1";
    QTest::newRow("http, loopback address") << "http://127.0.0.1:8123" << "http://127.0.0.1:8123";
    QTest::newRow("http, localhost") << "http://localhost:8123" << "http://localhost:8123";
    QTest::newRow("http, IPv6 loopback") << "http://[::1]:8123" << "http://[::1]:8123";
    QTest::newRow("http, another host") << "http://market.example" << builtIn;
    QTest::newRow("http, a private address") << "http://192.168.1.20:8080" << builtIn;
    QTest::newRow("http, a look-alike of localhost") << "http://localhost.example" << builtIn;
    QTest::newRow("not a web address") << "ftp://127.0.0.1/" << builtIn;
}

// The service origin the main window hands the marketplace: a plain address only to a loopback
// host, anything else the built-in service.
void tst_Marketplace::serviceBaseFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(QString, base);
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    const QVariant kept = store->value(QStringLiteral("Marketplace/serviceBase"));
    if (setting.isEmpty())
        store->remove(QStringLiteral("Marketplace/serviceBase"));
    else
        store->setValue(QStringLiteral("Marketplace/serviceBase"), setting);
    store->sync();
    const QUrl found = NetworkAccessManager::defaultServiceBase();
    store->setValue(QStringLiteral("Marketplace/serviceBase"), kept);
    store->sync();
    QCOMPARE(found, QUrl(base));
}

void tst_Marketplace::answersAreBounded_data()
{
    QTest::addColumn<QStringList>("peer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("endless list") << QStringList{"endless"} << false;
    QTest::newRow("announced past the cap") << QStringList{"list", QString::number(20 << 20)} << false;
    QTest::newRow("long list under the cap") << QStringList{"list", QString::number(6 << 20)} << true;
}

// The product list asked at every start: an answer past the cap ends as a failure at once, with
// the memory and the window's thread spared; a long valid list still arrives whole.
void tst_Marketplace::answersAreBounded()
{
    QFETCH(QStringList, peer);
    QFETCH(bool, accepted);
    StreamingPeer service;
    QVERIFY(service.start(peer));
    NetworkAccessManager client;
    client.setBaseUrl(service.base());
    QSignalSpy replies(&client, &NetworkAccessManager::responseReceived);
    const qint64 memoryBefore = peakMemoryKiB();
    QElapsedTimer elapsed;
    elapsed.start();
    const StallMeter stall;
    client.queryProductList(2, 7, "en-US", QString());
    const bool answered = QTest::qWaitFor([&] { return !replies.isEmpty(); }, 15000);
    const qint64 grown = (peakMemoryKiB() - memoryBefore) / 1024;
    qInfo("%s: %s after %lld ms, peak memory +%lld MiB, longest stall of the thread %lld ms", QTest::currentDataTag(),
          answered ? "answered" : "no answer", elapsed.elapsed(), grown, stall.maxGapMs());
    QVERIFY(answered);
    const QJsonObject answer = replies.first().at(0).toJsonObject();
    QCOMPARE(answer.value("succ").toBool(), accepted);
    if (accepted) {
        QVERIFY(answer.value("data").toArray().size() > 10000);
    } else {
        // Told in the window's words, as an answer of the service.
        QCOMPARE(answer.value("error").toString(), QStringLiteral("应答过大"));
        QVERIFY(answer.value("answered").toBool());
        QVERIFY2(grown < 64, qPrintable(QString::number(grown)));
    }
}

void tst_Marketplace::refreshCollapses()
{
    const QByteArray body = QJsonDocument(reply(QJsonArray{QJsonObject{{"type", 1}, {"uuid", "com.a"}, {"version", "2.0"}}})).toJson();
    JsonServer server(body, true);
    QVERIFY(server.listen());
    PluginUpdateChecker checker("xx_XX", "D200");
    checker.networkManager()->setBaseUrl(server.base());
    checker.setInstalledPluginsSource([] { return QHash<QString, QString>{{"com.a", "1.0"}}; });
    QSignalSpy published(&checker, &PluginUpdateChecker::availableUpdatesChanged);
    checker.refresh();
    checker.refresh();
    checker.refresh();
    checker.refresh();
    QTRY_COMPARE(server.heads().size(), 1);
    QVERIFY(requestLine(server.heads().first()).contains("lang=en-US"));
    server.release();
    QTRY_COMPARE(server.heads().size(), 2);
    server.release();
    QTRY_VERIFY(!checker.isRefreshing());
    QCOMPARE(server.heads().size(), 2);
    QCOMPARE(published.size(), 1);
    QCOMPARE(checker.availableUpdatePluginUuids(), QStringList{"com.a"});
    // A failed reply keeps what was published; an empty catalogue clears it.
    checker.onProductListReceived(QJsonObject{{"succ", false}}, 1);
    QCOMPARE(checker.availableUpdatePluginUuids(), QStringList{"com.a"});
    checker.onProductListReceived(reply(QJsonArray()), 1);
    QCOMPARE(published.size(), 2);
    QCOMPARE(checker.availableUpdatePluginUuids(), QStringList());
}

void tst_Marketplace::placementBudgets()
{
    MarketplaceWidget window("en_US");
    QJsonArray data;
    for (int i = 0; i < 20; ++i)
        data.append(product(i + 1, 1, QStringLiteral("plugin %1").arg(i, 2, 10, QChar('0')), 100 - i));
    for (int i = 0; i < 5; ++i)
        data.append(product(100 + i, 2, QStringLiteral("profile %1").arg(i)));
    for (int i = 0; i < 3; ++i)
        data.append(product(200 + i, 4, QStringLiteral("icons %1").arg(i)));
    startRequest(window);
    window.receiveData(reply(data), 7);
    QVERIFY(!window.needsReload());
    QCOMPARE(window.cards(1).size(), 9);
    QCOMPARE(window.cards(2).size(), 0);
    window.placeShow(2);
    QCOMPARE(window.cards(1).size(), 15);
    window.placeShow(2);
    QCOMPARE(window.cards(1).size(), 20);
    QCOMPARE(window.cards(2).size(), 1);
    // Selecting profiles while their grid holds a card adds none; selecting them again returns
    // to all types with a budget of 9 for what is not shown yet.
    window.onBttonClicked(2);
    QCOMPARE(window.typeMask(), 2);
    QCOMPARE(window.cards(2).size(), 1);
    QVERIFY(window.findChild<QWidget*>("groupBox")->isHidden());
    window.onBttonClicked(2);
    QCOMPARE(window.typeMask(), 7);
    QCOMPARE(window.cards(2).size(), 5);
    QCOMPARE(window.cards(4).size(), 3);
}

void tst_Marketplace::retryCycle()
{
    MarketplaceWidget window("en_US");
    startRequest(window);
    window.receiveData(reply(QJsonArray()), 7);
    QCOMPARE(window.retryCount(), 1);
    window.receiveData(QJsonObject{{"succ", false}}, 7);
    QCOMPARE(window.retryCount(), 2);
    window.receiveData(reply(QJsonArray()), 7);
    QCOMPARE(window.retryCount(), 0);
    QVERIFY2(window.queryMessage().contains("3/3"), qPrintable(window.queryMessage()));
    QVERIFY(window.needsReload());
    // Products end a running cycle early.
    window.receiveData(reply(QJsonArray()), 7);
    QCOMPARE(window.retryCount(), 1);
    window.receiveData(reply(QJsonArray{product(1, 1, "a")}), 7);
    QCOMPARE(window.retryCount(), 0);
    QCOMPARE(window.queryMessage(), QString());
}

// The window as the program makes it, against a service that takes each request and never
// answers: three tries, each ended by its own stall time before the next is asked, then the word
// to press Refresh; a closed window asks nothing more, and asks again when it is shown.
void tst_Marketplace::retryCycleAgainstASilentService()
{
    JsonServer silent("{}", true);
    QVERIFY(silent.listen());
    CatalogueTiming timing;
    timing.times = HttpDoor::Times().withStall(600).withDeadline(5000);
    timing.retryDelayMs = 300;
    MarketplaceWidget window("en_US", nullptr, timing);
    MarketplaceServices services;
    services.serviceBase = silent.base();
    window.setServices(services);
    // Each text the window says, with the requests the service had got when it said it.
    QList<std::pair<QString, int>> said;
    QString shown;
    // Run once on the next text, while the window waits for its next try.
    std::function<void()> onNextText;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &window, [&] {
        const QString text = window.queryMessage();
        if (text == std::exchange(shown, text) || text.isEmpty())
            return;
        said.append({text, int(silent.heads().size())});
        if (onNextText)
            std::exchange(onNextText, nullptr)();
    });
    watch.start(10);
    window.resize(800, 700);
    window.show();
    auto* refresh = window.findChild<QPushButton*>("pushButton_refresh");
    QVERIFY(refresh);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty() && said.last().first.contains(QStringLiteral("点击“刷新”")), 30000);
    QCOMPARE(said.size(), 3);
    QVERIFY2(said[0].first.contains(QStringLiteral("第 1 次，共 3 次")), qPrintable(said[0].first));
    QVERIFY2(said[1].first.contains(QStringLiteral("第 2 次，共 3 次")), qPrintable(said[1].first));
    // A try is asked only once the one before it has ended.
    QCOMPARE(said[0].second, 1);
    QCOMPARE(said[1].second, 2);
    QCOMPARE(said[2].second, 3);
    QVERIFY(refresh->isVisible() && refresh->isEnabled());
    for (const QByteArray& head : silent.heads())
        QVERIFY2(requestLine(head).startsWith("GET /product/list?"), head.constData());
    // Nothing more is asked after the last try, however long the window stays open: no request
    // is on its way and no next try is waiting.
    QVERIFY(!window.catalogueRequestInFlight());
    QVERIFY(!window.retryScheduled());
    QCOMPARE(silent.heads().size(), 3);
    QCOMPARE(said.size(), 3);

    // Refresh starts a round again; hidden while it waits for its next try, the window asks
    // nothing more.
    onNextText = [&window] { window.hide(); };
    refresh->click();
    QTRY_COMPARE_WITH_TIMEOUT(silent.heads().size(), 4, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.isHidden(), 10000);
    QVERIFY(!window.catalogueRequestInFlight());
    QVERIFY(!window.retryScheduled());
    QCOMPARE(silent.heads().size(), 4);
    // Shown again, it asks again. Closed during that try, it asks nothing more once the try ended.
    window.show();
    window.close();
    QVERIFY(window.queryMessage().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(silent.heads().size(), 5, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.queryMessage().contains(QStringLiteral("第 1 次")), 10000);
    QVERIFY(!window.catalogueRequestInFlight());
    QVERIFY(!window.retryScheduled());
    QCOMPARE(silent.heads().size(), 5);
    // Shown once more, it asks again in a round of its own. Then closed and shown, and closed and
    // shown again while that asks: it lets the try end before it asks anew, one request on its way
    // at a time.
    said.clear();
    onNextText = [&window] {
        window.close();
        window.show();
        window.close();
        window.show();
    };
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(said.size() >= 3, 20000);
    const QStringList tries{QStringLiteral("第 1 次，共 3 次"), QStringLiteral("第 1 次，共 3 次"),
                            QStringLiteral("第 2 次，共 3 次")};
    const QList<int> asked{6, 8, 9};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(said[i].first.contains(tries[i]), qPrintable(said[i].first));
        QCOMPARE(said[i].second, asked[i]);
    }
}

// A service that answers every request with HTTP 500 is a service error, said as such with its
// status through the whole cycle, not a network the user should check.
void tst_Marketplace::serviceErrorIsToldAsSuch()
{
    JsonServer failing("{}");
    failing.setStatus("500 Internal Server Error");
    QVERIFY(failing.listen());
    CatalogueTiming timing;
    timing.times.stallMs = 2000;
    timing.retryDelayMs = 100;
    MarketplaceWidget window("en_US", nullptr, timing);
    MarketplaceServices services;
    services.serviceBase = failing.base();
    window.setServices(services);
    QStringList said;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &window, [&] {
        const QString text = window.queryMessage();
        if (!text.isEmpty() && (said.isEmpty() || said.last() != text))
            said.append(text);
    });
    watch.start(5);
    window.resize(800, 700);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty() && said.last().contains(QStringLiteral("点击“刷新”")), 20000);
    QCOMPARE(failing.heads().size(), 3);
    QVERIFY2(said.first().contains(QStringLiteral("第 1 次，共 3 次")), qPrintable(said.join('|')));
    for (const QString& text : std::as_const(said)) {
        QVERIFY2(text.contains(QStringLiteral("应用市场服务出错:服务器应答出错(HTTP 500)")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("无法连接")) && !text.contains(QStringLiteral("网络")), qPrintable(text));
    }
}

void tst_Marketplace::loadingIsShownUntilTheFirstAnswer_data()
{
    QTest::addColumn<bool>("answers");  // with the catalogue; else it stays silent until its stall time
    QTest::newRow("catalogue") << true;
    QTest::newRow("silence") << false;
}

// From the window's first show until the first answer or failure, the list says the catalogue
// is being fetched, in its middle; then the catalogue or the failure takes its place.
void tst_Marketplace::loadingIsShownUntilTheFirstAnswer()
{
    QFETCH(bool, answers);
    JsonServer server(QJsonDocument(reply(QJsonArray{product(1, 1, "a")})).toJson(), true);
    QVERIFY(server.listen());
    CatalogueTiming timing;
    timing.times.stallMs = 800;
    timing.retryDelayMs = 60000;
    MarketplaceWidget window("en_US", nullptr, timing);
    MarketplaceServices services;
    services.serviceBase = server.base();
    window.setServices(services);
    window.resize(800, 700);
    QVERIFY(window.loadingMessage().isEmpty());
    window.show();
    QCOMPARE(window.loadingMessage(), QStringLiteral("正在读取应用市场的目录..."));
    auto* label = window.findChild<QLabel*>("loadingLabel");
    auto* area = window.findChild<QScrollArea*>("scrollArea");
    QVERIFY(label && area && label->isVisible());
    QTRY_VERIFY2(area->viewport()->rect().contains(label->geometry().center()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(label->x()).arg(label->y()).arg(label->width())
                                .arg(label->height()).arg(area->viewport()->width()).arg(area->viewport()->height())));
    QVERIFY(window.queryMessage().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(server.heads().size(), 1, 10000);
    QCOMPARE(window.loadingMessage(), QStringLiteral("正在读取应用市场的目录..."));
    if (answers) {
        server.release();
        QTRY_COMPARE_WITH_TIMEOUT(window.cards(1).size(), 1, 10000);
        QVERIFY(window.queryMessage().isEmpty());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(window.queryMessage().contains(QStringLiteral("没有及时应答")), 10000);
    }
    QVERIFY(window.loadingMessage().isEmpty());
    QVERIFY(!label->isVisible());
}

// A refresh asked while a request is on its way drops that request's answer; when that answer
// comes to a hidden window, the window asks nothing until it is shown again, and then once.
void tst_Marketplace::olderAnswerWhileHiddenAsksOnShow()
{
    JsonServer server(QJsonDocument(reply(QJsonArray{product(1, 1, "a")})).toJson(), true);
    QVERIFY(server.listen());
    MarketplaceWidget window("en_US");
    MarketplaceServices services;
    services.serviceBase = server.base();
    window.setServices(services);
    QSignalSpy answered(window.networkManager(), &NetworkAccessManager::responseReceived);
    window.resize(800, 700);
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(server.heads().size(), 1, 10000);
    window.onClickRefresh();
    QVERIFY(window.catalogueRequestInFlight());
    window.hide();
    server.release();
    // The window has had the answer (it is told before this spy): it asked nothing for it.
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, 10000);
    QVERIFY(!window.catalogueRequestInFlight());
    QVERIFY(window.needsReload());
    QCOMPARE(server.heads().size(), 1);
    QVERIFY(window.cards(1).isEmpty());
    // Shown, it asks once and shows the catalogue.
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(window.cards(1).size(), 1, 10000);
    QCOMPARE(answered.size(), 2);
    QVERIFY(!window.catalogueRequestInFlight());
    QCOMPARE(server.heads().size(), 2);
}

// A search typed while the first request runs finds nothing yet: the not-found line says so,
// alone in the list, without the loading sign beside it; the answer then takes their place.
void tst_Marketplace::loadingSignLeavesForTheNotFoundLine()
{
    JsonServer server(QJsonDocument(reply(QJsonArray{product(1, 1, "alpha")})).toJson(), true);
    QVERIFY(server.listen());
    CatalogueTiming timing;
    timing.retryDelayMs = 60000;
    MarketplaceWidget window("en_US", nullptr, timing);
    MarketplaceServices services;
    services.serviceBase = server.base();
    window.setServices(services);
    window.resize(1280, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* loading = window.findChild<QLabel*>("loadingLabel");
    auto* notFound = window.findChild<QLabel*>("notFoundLabel");
    QVERIFY(loading && notFound);
    QTRY_COMPARE_WITH_TIMEOUT(server.heads().size(), 1, 10000);
    QVERIFY(loading->isVisibleTo(&window));
    QLineEdit* search = window.findChild<SearchLineEdit*>("lineEdit")->innerEdit;
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("alpha"));
    QVERIFY(window.catalogueRequestInFlight());
    QVERIFY(notFound->isVisibleTo(&window));
    QVERIFY2(window.loadingMessage().isEmpty(), qPrintable(window.loadingMessage()));
    QVERIFY(!loading->isVisibleTo(&window));
    // The catalogue comes: the search finds its card.
    server.release();
    QTRY_COMPARE_WITH_TIMEOUT(window.searchCards().size(), 1, 10000);
    QVERIFY(!notFound->isVisibleTo(&window));
    QVERIFY(!loading->isVisibleTo(&window));
}

void tst_Marketplace::sorts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Popular, ties by name with case") << 0 << QStringList{"b", "Zed", "alpha", "c"};
    QTest::newRow("Recent, empty last") << 1 << QStringList{"c", "alpha", "b", "Zed"};
    QTest::newRow("A-Z") << 2 << QStringList{"Zed", "alpha", "b", "c"};
    QTest::newRow("Z-A") << 3 << QStringList{"c", "b", "alpha", "Zed"};
}

void tst_Marketplace::sorts()
{
    QFETCH(int, index);
    QFETCH(QStringList, order);
    MarketplaceWidget window("en_US");
    window.receiveData(reply(QJsonArray{product(1, 1, "alpha", 5, QString(), "2024-01-02"),
                                        product(2, 1, "b", 9, QString(), "2023-05-05"),
                                        product(3, 1, "Zed", 5, QString(), ""),
                                        product(4, 1, "c", 1, QString(), "2025-01-01")}),
                       7);
    window.onSort(index);
    QCOMPARE(names(window.catalogue().value(1)), order);
}

void tst_Marketplace::searchOrder()
{
    MarketplaceWidget window("en_US");
    startRequest(window);
    window.receiveData(reply(QJsonArray{product(1, 1, "Zeta", 0, "has an A"), product(2, 1, "Alpha"),
                                        product(3, 2, "preset", 0, "nothing"), product(4, 4, "Panda")}),
                       7);
    window.search("a");
    QStringList found;
    for (PlaceWidget* card : window.searchCards())
        found.append(QString::number(card->getId()));
    // Name hits before overview hits, plug-ins before icon packs.
    QCOMPARE(found, (QStringList{"2", "1", "4"}));
    window.search("no such thing");
    QCOMPARE(window.searchCards().size(), 0);
    QVERIFY(window.findChild<QLabel*>("notFoundLabel")->isVisibleTo(&window));
}

void tst_Marketplace::cardProgressAndRefusals()
{
    QStringList notices;
    ProfileDialogs::setModalRunner([&notices](QDialog* dialog) {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts.append(label->text());
        notices.append(texts.join('|'));
        return 0;
    });
    auto data = std::make_shared<PlaceData>();
    data->id = 7;
    data->productName = "<b>Bold</b>";
    PlaceWidget card(2, data, "xx_XX", nullptr);
    PlaceWidget other(2, data, "xx_XX", nullptr);
    QVERIFY(card.requestId() != other.requestId());
    QCOMPARE(card.progressButton()->text(), PlaceWidget::tr("下载"));
    // The card's ground and its button as painted.
    card.resize(232, 277);
    const QImage cardImage = card.grab().toImage();
    QCOMPARE(cardImage.pixelColor(116, 3), QColor("#404249"));
    const QImage buttonImage = card.progressButton()->grab().toImage();
    QCOMPARE(buttonImage.pixelColor(18, 16), QColor("#00FFE6"));

    const QList<double> ratios{-1.0, std::nan(""), std::numeric_limits<double>::infinity() * -1};
    for (double ratio : ratios) {
        card.onProgress(10, 0, ratio);
        QCOMPARE(card.progressButton()->text(), QString("0%"));
    }
    card.onProgress(50, 100, 0.5);
    QCOMPARE(card.progressButton()->text(), QString("50%"));

    // A package address that is not https starts nothing.
    card.onFinished(QJsonObject{{"code", 200}, {"succ", true}, {"data", QJsonObject{{"downloadUrl", "http://127.0.0.1:1/p.zip"}}}});
    QCOMPARE(notices.size(), 1);
    // A refused address request is said, once.
    card.onFinished(QJsonObject{{"code", 200}, {"succ", false}, {"data", QJsonObject{{"downloadUrl", "https://x/p.zip"}}}});
    QCOMPARE(notices.size(), 2);
    // Another card's result changes nothing here.
    card.onInstallFinished(other.requestId(), true, 0);
    QCOMPARE(notices.size(), 2);
    card.onInstallFinished(card.requestId(), false, 10100);
    QCOMPARE(notices.size(), 3);
    QCOMPARE(card.progressButton()->text(), PlaceWidget::tr("下载"));
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

namespace {

// Records the links handed to the system.
class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void record(const QUrl& url) { opened.append(url); }
};

bool asked(const JsonServer& server, const QByteArray& start)
{
    const QList<QByteArray> heads = server.heads();
    return std::any_of(heads.cbegin(), heads.cend(), [&](const QByteArray& head) { return head.startsWith(start); });
}

// The colour of the most opaque pixel of a type button's icon as it shows now.
QColor iconInk(const QWidget& window, const char* name)
{
    const auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    if (!button)
        return QColor();
    const QImage image = button->icon().pixmap(QSize(19, 19)).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > ink.alpha() || !ink.isValid())
                ink = pixel;
        }
    }
    ink.setAlpha(255);
    return ink;
}

int listRequests(const JsonServer& server)
{
    const QList<QByteArray> heads = server.heads();
    return int(std::count_if(heads.cbegin(), heads.cend(), [](const QByteArray& head) { return head.startsWith("GET /product/list"); }));
}

} // namespace

// A plug-in jump waits for the catalogue, selects the plug-ins, searches the name and opens the
// details of the plug-in behind the results; later jumps while it waits are ignored.
void tst_Marketplace::pluginJump()
{
    JsonServer server(QJsonDocument(reply(QJsonArray{product(5, 1, "Relay"), product(7, 1, "Other"), product(9, 4, "Icons")})).toJson(),
                      true);
    QVERIFY(server.listen());
    MarketplaceWidget window("en_US");
    MarketplaceServices services;
    services.serviceBase = server.base();
    window.setServices(services);
    window.jumpToPluginDetails("com.example.p5");
    window.jumpToPluginDetails("com.example.p7");
    QVERIFY(window.isVisible());
    QTRY_COMPARE(listRequests(server), 1);
    QVERIFY(!window.detailsShown());
    server.release();
    QTRY_VERIFY(window.detailsShown());
    QCOMPARE(window.typeMask(), 1);
    // Only the selected type's button shows its selected (accent) icon.
    QCOMPARE(iconInk(window, "pushButtonPlugin"), QColor("#00FFE6"));
    QCOMPARE(iconInk(window, "pushButtonProfile"), QColor(Qt::white));
    QCOMPARE(window.findChild<SearchLineEdit*>("lineEdit")->innerEdit->text(), QString("Relay"));
    QCOMPARE(window.searchCards().size(), 1);
    QTRY_VERIFY(asked(server, "GET /product/item?id=5&lang=en-US "));
    QVERIFY(!asked(server, "GET /product/item?id=7"));
    // The title button stands for the card behind the page.
    auto* cardButton = qobject_cast<ProgressButton*>(window.searchCards().first()->progressButton());
    QVERIFY(cardButton);
    QCOMPARE(window.productInformation()->titleButton()->text(), cardButton->text());

    // Back shows the search results the jump made.
    window.productInformation()->backHome();
    QVERIFY(!window.detailsShown());
    QVERIFY(window.findChild<QWidget*>("groupBox_search")->isVisibleTo(&window));
    QCOMPARE(window.searchCards().size(), 1);

    // With the catalogue loaded a jump runs at once; an icon jump from the details page returns
    // to the list, empties the search and selects the icon packs.
    window.jumpToPluginDetails("com.example.p5");
    QVERIFY(window.detailsShown());
    window.jumpToIcon();
    QVERIFY(!window.detailsShown());
    QCOMPARE(window.findChild<SearchLineEdit*>("lineEdit")->innerEdit->text(), QString());
    QVERIFY(!window.findChild<QWidget*>("groupBox_search")->isVisibleTo(&window));
    QCOMPARE(window.typeMask(), 4);
    QCOMPARE(window.cards(4).size(), 1);
    QCOMPARE(iconInk(window, "pushButtonPlugin"), QColor(Qt::white));
    QCOMPARE(iconInk(window, "pushButtonIcon"), QColor("#00FFE6"));
    // A plug-in the catalogue does not list changes nothing.
    window.jumpToPluginDetails("com.example.missing");
    QVERIFY(!window.detailsShown());
    QCOMPARE(window.typeMask(), 4);
}

// A reply that does not list the plug-in, an empty one included, forgets the jump.
void tst_Marketplace::jumpDroppedByReplyWithoutIt()
{
    JsonServer server("{}", true);
    QVERIFY(server.listen());
    MarketplaceWidget window("en_US");
    window.networkManager()->setBaseUrl(server.base());
    window.jumpToPluginDetails("com.example.p5");
    window.receiveData(reply(QJsonArray()), 7);
    window.receiveData(reply(QJsonArray{product(5, 1, "Relay")}), 7);
    QVERIFY(!window.detailsShown());
    window.jumpToPluginDetails("com.example.p5");
    QVERIFY(window.detailsShown());
    window.productInformation()->backHome();
    window.jumpToPluginDetails("com.example.p6");
    window.receiveData(reply(QJsonArray{product(5, 1, "Relay")}), 7);
    QVERIFY(!window.detailsShown());
}

// The first switch always counts; a switch to the same device type asks nothing; a hidden window
// asks only when it is shown again.
void tst_Marketplace::deviceSwitchRefreshesOnce()
{
    JsonServer server(QJsonDocument(reply(QJsonArray{product(5, 1, "Relay")})).toJson());
    QVERIFY(server.listen());
    MarketplaceWidget window("en_US");
    window.networkManager()->setBaseUrl(server.base());
    auto* refresh = window.findChild<QPushButton*>("pushButton_refresh");
    window.show();
    QTRY_VERIFY(!window.needsReload());
    QCOMPARE(listRequests(server), 1);
    window.hide();
    EventBus::instance()->publish(SwitchDeviceEvent{"deck", "Q310"});
    QVERIFY(window.needsReload());
    QVERIFY(refresh->isEnabled());
    window.show();
    QTRY_COMPARE(listRequests(server), 2);
    QTRY_VERIFY(refresh->isEnabled());

    window.jumpToPluginDetails("com.example.p5");
    QVERIFY(window.detailsShown());
    EventBus::instance()->publish(SwitchDeviceEvent{"deck", "Q310"});
    QVERIFY(refresh->isEnabled());
    QVERIFY(window.detailsShown());
    // A new device type while shown: back to the list and a new catalogue request.
    EventBus::instance()->publish(SwitchDeviceEvent{"dial", "Q150N"});
    QVERIFY(!refresh->isEnabled());
    QVERIFY(!window.detailsShown());
    QTRY_COMPARE(listRequests(server), 3);
    QTRY_VERIFY(refresh->isEnabled());
    EventBus::instance()->publish(SwitchDeviceEvent{"dial", "Q150N"});
    QVERIFY(refresh->isEnabled());
}

void tst_Marketplace::sortMenuAndFeedback()
{
    MarketplaceWidget window("en_US");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* sort = window.findChild<QToolButton*>("toolButton");
    QMenu* menu = window.sortMenu();
    QVERIFY(sort && menu);
    // Where the menu stood when it was shown, before the window moved it (a filter installed
    // later runs first).
    struct ShownAt : QObject
    {
        QPoint at;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                at = static_cast<QWidget*>(watched)->pos();
            return false;
        }
    } shownAt;
    menu->installEventFilter(&shownAt);
    menu->popup(sort->mapToGlobal(QPoint(0, sort->height())));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), QPoint(shownAt.at.x() + sort->width() - menu->width() + 4, shownAt.at.y()));
    QCOMPARE(menu->size(), QSize(120, 124));
    menu->hide();

    // The feedback button hands the form's address to the system; without an application
    // context it is the built-in one.
    LinkRecorder links;
    QDesktopServices::setUrlHandler("https", &links, "record");
    window.findChild<QPushButton*>("pushButtonHelp")->click();
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(links.opened, QList<QUrl>{QUrl(window.feedbackUrl())});
    QVERIFY(window.feedbackUrl().startsWith("https://"));
}

namespace {

QByteArray png(const QColor& colour)
{
    return testpicture::solidPng(colour, QSize(40, 20));
}

QString labelText(const QWidget& page, const char* name)
{
    const auto* label = page.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

QStringList tempFiles()
{
    return QDir(DataPaths::dataRoot() + "Marketplace/temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

QByteArray detailsBody(const QJsonObject& data)
{
    return QJsonDocument(QJsonObject{{"code", 200}, {"data", data}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The detail record fills the page; banners land in their own slots over verified TLS, a
// skipped one leaves its slot empty, and no downloaded picture stays on disk.
void tst_Marketplace::detailsPage()
{
    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    LoopbackHttpServer server;
    QVERIFY(server.listen(tls.serverConfiguration()));
    server.set("/b0.png", {200, "image/png", png(Qt::red), {}, false});
    server.set("/b2.png", {200, "image/png", png(Qt::blue), {}, false});
    const QJsonObject data{{"productName", "Relay <b>1</b>"},
                           {"overview", "Intro"},
                           {"detailDesc", "Does\nthings"},
                           {"updateTime", "2025-01-02"},
                           {"version", "1.2.0"},
                           {"banner", QJsonArray{server.url("/b0.png").toString(), "", server.url("/b2.png").toString(),
                                                 "http://127.0.0.1:1/plain.png"}},
                           {"additionalLink", QJsonArray{17, "https://example.com/second"}}};
    server.set("/product/item?id=5&lang=de-DE", {200, "application/json", detailsBody(data), {}, false});
    server.set("/product/item?id=6&lang=de-DE", {200, "application/json", detailsBody({{"version", "2.0"}}), {}, false});
    server.set("/product/item?id=7&lang=de-DE", {200, "application/json", R"({"code":404,"data":{"productName":"x"}})", {}, false});

    ProductInformationWidget page("de-DE");
    page.setServiceBase(server.url(QString()));
    QCOMPARE(page.link(), server.url(QString()).toString());
    page.getDetails(5);
    QTRY_COMPARE(labelText(page, "labelTitle"), QString("Relay <b>1</b>"));
    QCOMPARE(page.findChild<QLabel*>("labelTitle")->textFormat(), Qt::PlainText);
    QCOMPARE(labelText(page, "labelIntroduction"), QString("Intro"));
    QCOMPARE(labelText(page, "labelDescription"), QString("Does\nthings"));
    QCOMPARE(labelText(page, "labelUpdateDate"), QString("2025-01-02"));
    QCOMPARE(labelText(page, "labelVersion"), QString("1.2.0"));
    // A first link that is not text gives the home link.
    QCOMPARE(page.link(), page.homeLink());

    const QList<QLabel*>& imageSlots = page.slider()->imageSlots();
    QCOMPARE(imageSlots.size(), 4);
    QTRY_VERIFY(!imageSlots.at(0)->isHidden() && !imageSlots.at(2)->isHidden());
    QCOMPARE(page.bannerTaskCount(), 0);
    QVERIFY(imageSlots.at(1)->isHidden());
    // Plain http is no address for a picture of the service.
    QVERIFY(imageSlots.at(3)->isHidden());
    const QImage first = imageSlots.at(0)->pixmap().toImage();
    const QImage third = imageSlots.at(2)->pixmap().toImage();
    QCOMPARE(first.pixelColor(first.width() / 2, first.height() / 2), QColor(Qt::red));
    QCOMPARE(third.pixelColor(third.width() / 2, third.height() / 2), QColor(Qt::blue));
    QCOMPARE(tempFiles(), QStringList());

    // A record without banners or texts keeps what the page shows; a refused one changes nothing.
    page.getDetails(6);
    QTRY_COMPARE(labelText(page, "labelVersion"), QString("2.0"));
    QCOMPARE(labelText(page, "labelTitle"), QString("Relay <b>1</b>"));
    QCOMPARE(page.slider()->imageSlots().size(), 4);
    page.getDetails(7);
    QTRY_COMPARE(server.hits("/product/item?id=7&lang=de-DE"), 1);
    QTest::qWait(200);
    QCOMPARE(labelText(page, "labelTitle"), QString("Relay <b>1</b>"));

    // Leaving empties the page and shows the home link again.
    QSignalSpy back(&page, &ProductInformationWidget::sigBackMain);
    page.backHome();
    QCOMPARE(back.size(), 1);
    QCOMPARE(page.slider()->imageSlots().size(), 0);
    for (const char* name : {"labelTitle", "labelIntroduction", "labelDescription", "labelUpdateDate", "labelVersion"})
        QCOMPARE(labelText(page, name), QString());
    QCOMPARE(page.link(), page.homeLink());
}

// An answer for a product no longer shown is dropped, and leaving stops the banner downloads
// before any of their pictures is shown or kept.
void tst_Marketplace::detailsDropsWhatIsNoLongerShown()
{
    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    LoopbackHttpServer server;
    QVERIFY(server.listen(tls.serverConfiguration()));
    LoopbackHttpServer::Answer slow{200, "application/json", detailsBody({{"productName", "Six"}}), {}, false};
    slow.trickleMs = 2;
    server.set("/product/item?id=6&lang=en-US", slow);
    server.set("/product/item?id=7&lang=en-US", {200, "application/json", detailsBody({{"productName", "Seven"}}), {}, false});
    LoopbackHttpServer::Answer stalled{200, "image/png", png(Qt::green), {}, false};
    stalled.trickleMs = 50;
    stalled.trickleAfter = 60;
    server.set("/stalled.png", stalled);
    server.set("/product/item?id=8&lang=en-US",
               {200, "application/json", detailsBody({{"banner", QJsonArray{server.url("/stalled.png").toString()}}}), {}, false});

    ProductInformationWidget page("en-US");
    page.setServiceBase(server.url(QString()));
    page.getDetails(6);
    // The slow answer is on its way when another product is asked for.
    QTRY_COMPARE(server.hits("/product/item?id=6&lang=en-US"), 1);
    page.getDetails(7);
    QTRY_COMPARE(labelText(page, "labelTitle"), QString("Seven"));
    // Long enough for the slow answer to have come in full.
    QTest::qWait(1000);
    QCOMPARE(labelText(page, "labelTitle"), QString("Seven"));

    page.getDetails(8);
    QTRY_COMPARE(server.hits("/stalled.png"), 1);
    QCOMPARE(page.bannerTaskCount(), 1);
    page.backHome();
    QCOMPARE(page.bannerTaskCount(), 0);
    QCOMPARE(page.slider()->imageSlots().size(), 0);
    QTRY_COMPARE(tempFiles(), QStringList());
}

// The link is quoted and escaped, and opens only through the gate for web and mail addresses.
void tst_Marketplace::detailsLink()
{
    ProductInformationWidget page("en-US");
    auto* label = page.findChild<QLabel*>("labelLink");
    QVERIFY(label);
    page.setLink("https://example.com/a\" onclick=\"x\"><b>bold</b>");
    QVERIFY2(label->text().contains("href=\"https://example.com/a&quot; onclick=&quot;x&quot;&gt;&lt;b&gt;bold&lt;/b&gt;\""),
             qPrintable(label->text()));
    QVERIFY(!label->openExternalLinks());
    LinkRecorder links;
    QDesktopServices::setUrlHandler("https", &links, "record");
    QDesktopServices::setUrlHandler("file", &links, "record");
    emit label->linkActivated("file:///etc/passwd");
    emit label->linkActivated("https://example.com/ok");
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(links.opened, QList<QUrl>{QUrl("https://example.com/ok")});
}

// Linked to a card, the title button shows the card's button and a click on it is a press on
// the card; once the page is left, neither reaches the other.
void tst_Marketplace::detailsTitleButtonStandsForCard()
{
    int presses = 0;
    auto services = std::make_shared<MarketplaceServices>();
    services->loginGate = [&presses] { ++presses; return false; };
    auto data = std::make_shared<PlaceData>();
    data->id = 3;
    data->uuid = "com.example.card";
    PlaceWidget card(1, data, "en_US", services);
    auto* cardButton = qobject_cast<ProgressButton*>(card.progressButton());
    QVERIFY(cardButton);
    ProductInformationWidget page("en-US");
    page.setLinkProgressButton(cardButton);
    ProgressButton* title = page.titleButton();
    QCOMPARE(title->text(), cardButton->text());
    // The title button's pill as painted before any download.
    const QImage painted = title->grab().toImage();
    QCOMPARE(title->size(), QSize(112, 32));
    QCOMPARE(painted.pixelColor(20, 16), QColor("#00FFE6"));
    card.onProgress(50, 100, 0.5);
    QCOMPARE(title->text(), QString("50%"));
    QCOMPARE(title->progress(), 50.0);
    QCOMPARE(title->state(), Downloading);
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(presses, 1);

    page.backHome();
    card.onProgress(70, 100, 0.7);
    QCOMPARE(title->text(), QString("50%"));
    QCOMPARE(title->progress(), 50.0);
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(presses, 1);
}

void tst_Marketplace::requestsAskNoRedirectTheRuleRefuses_data()
{
    RedirectingService::addRows();
}

// The marketplace service's address passes the address rule, yet answers with a redirect: the
// catalogue and the product details follow it only where the rule allows, and a refused hop is
// never asked.
void tst_Marketplace::requestsAskNoRedirectTheRuleRefuses()
{
    QFETCH(bool, allowed);
    RedirectingService service(allowed, R"({"code":200,"succ":true,"data":{"productName":"Elsewhere"}})");
    if (!allowed) {
        for (const char* path : {"/product/list", "/product/item"}) {
            const QString hop = QStringLiteral("Redirect of %1%2 to %3 refused: ")
                                    .arg(service.origin().toString(), QLatin1String(path), service.target().toString());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(hop)));
        }
    }
    NetworkAccessManager client;
    client.setBaseUrl(service.origin());
    QSignalSpy replies(&client, &NetworkAccessManager::responseReceived);
    client.queryProductList(2, 7, "zh-CN", QString());
    QTRY_COMPARE(replies.size(), 1);
    QCOMPARE(replies.first().first().toJsonObject().value("succ").toBool(), allowed);

    ProductInformationWidget page("de-DE");
    page.setServiceBase(service.origin());
    page.getDetails(5);
    QTRY_VERIFY(page.findChildren<QNetworkReply*>().isEmpty());
    QCOMPARE(labelText(page, "labelTitle"), allowed ? QString("Elsewhere") : QString());
    QCOMPARE(service.redirects(), 2);
    QCOMPARE(service.targetConnections(), allowed ? 2 : 0);
}

// A service origin that moves, and moves again: the catalogue and the product details reach their
// answers through three redirects on it, each hop asked once.
void tst_Marketplace::requestsFollowAChainOnTheOrigin()
{
    ChainService service;
    service.setAnswer("/product/list", ChainService::ok(R"({"code":200,"succ":true,"data":[{"uuid":"com.a"}]})"));
    service.setAnswer("/product/item", ChainService::ok(R"({"code":200,"succ":true,"data":{"productName":"Moved"}})"));
    NetworkAccessManager client;
    client.setBaseUrl(service.url("/hops/3"));
    QSignalSpy replies(&client, &NetworkAccessManager::responseReceived);
    client.queryProductList(2, 7, "zh-CN", QString());
    QTRY_COMPARE(replies.size(), 1);
    const QJsonObject answer = replies.first().first().toJsonObject();
    QVERIFY2(answer.value("succ").toBool(), qPrintable(QJsonDocument(answer).toJson()));
    QCOMPARE(answer.value("data").toArray().size(), 1);

    ProductInformationWidget page("de-DE");
    page.setServiceBase(service.url("/hops/3"));
    page.getDetails(5);
    QTRY_COMPARE(labelText(page, "labelTitle"), QString("Moved"));
    for (const char* path : {"/product/list", "/product/item"}) {
        for (int hop = 3; hop >= 0; --hop)
            QCOMPARE(service.requests(QStringLiteral("/hops/%1%2").arg(hop).arg(QLatin1String(path))), 1);
    }
}

namespace {

// A host of the catalogue's icons, plain http on loopback: /held/... is taken and never answered
// until the host lets go of it, any other path is answered a red picture and closed. It counts
// the connections it holds open, and the most at once.
class IconHost : public QObject
{
public:
    IconHost()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_most = qMax(m_most, ++m_open);
                socket->setParent(this);
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    --m_open;
                    m_held.removeAll(socket);
                    socket->deleteLater();
                });
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }
    int held() const { return int(m_held.size()); }
    int answered() const { return m_answered; }
    int mostAtOnce() const { return m_most; }
    void letGoOfTheHeld()
    {
        for (QTcpSocket* socket : std::exchange(m_held, {}))
            socket->abort();
    }

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& head = m_heads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        const QByteArray path = head.split(' ').value(1);
        if (path.startsWith("/held/")) {
            m_held.append(socket);
            return;
        }
        ++m_answered;
        const QByteArray picture = png(Qt::red);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(picture.size()) + "\r\n\r\n" + picture);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_heads;
    QList<QTcpSocket*> m_held;
    int m_open = 0;
    int m_most = 0;
    int m_answered = 0;
};

// The cards whose icon shows the host's red picture.
int cardsWithTheirIcon(const MarketplaceWidget& window)
{
    int shown = 0;
    for (PlaceWidget* card : window.cards(1)) {
        for (QLabel* label : card->findChildren<QLabel*>()) {
            const QImage image = label->pixmap().toImage();
            if (!image.isNull() && image.pixelColor(image.width() / 2, image.height() / 2) == QColor(Qt::red)) {
                ++shown;
                break;
            }
        }
    }
    return shown;
}

} // namespace

// The catalogue's cards each fetch their icon with a downloader of their own: every download asks
// through one door, and the icons' host gets no more than its bound of connections at once. Ten
// icons that never answer take them all; the twenty others wait, and come once the ten end.
void tst_Marketplace::iconsThatNeverAnswerHoldNoMoreThanTheHostsConnections()
{
    constexpr int kHeld = 10;
    constexpr int kAnswered = 20;
    IconHost host;
    QJsonArray data;
    for (int i = 0; i < kHeld + kAnswered; ++i) {
        QJsonObject one = product(i + 1, 1, QStringLiteral("plugin %1").arg(i, 2, 10, QChar('0')), 100 - i);
        one.insert("iconUrl", host.url(QStringLiteral("/%1/%2.png").arg(i < kHeld ? "held" : "icon").arg(i)));
        data.append(one);
    }
    // The catalogue is asked of a service that holds the request: its answer is the test's.
    JsonServer service("{}", true);
    QVERIFY(service.listen());
    MarketplaceWidget window("en_US");
    window.networkManager()->setBaseUrl(service.base());
    window.init();
    window.receiveData(reply(data), 7);
    // Scrolled down until every card is shown.
    while (window.cards(1).size() < kHeld + kAnswered) {
        const qsizetype before = window.cards(1).size();
        window.placeShow(2);
        QVERIFY(window.cards(1).size() > before);
    }
    QTRY_COMPARE_WITH_TIMEOUT(host.held(), kHeld, 20000);
    // The other icons wait for a connection while the held ones keep them all; the most the host
    // had at once is checked once every icon has come, which covers the whole run.
    QCOMPARE(host.answered(), 0);
    host.letGoOfTheHeld();
    QTRY_COMPARE_WITH_TIMEOUT(cardsWithTheirIcon(window), kAnswered, 30000);
    QCOMPARE(host.answered(), kAnswered);
    qInfo("the icons' host had %d connections at once at the most", host.mostAtOnce());
    QVERIFY2(host.mostAtOnce() <= HttpDoor::kMostConnectionsPerHost,
             qPrintable(QStringLiteral("the host had %1 connections at once").arg(host.mostAtOnce())));
}

QTEST_MAIN(tst_Marketplace)
#include "tst_marketplace.moc"
