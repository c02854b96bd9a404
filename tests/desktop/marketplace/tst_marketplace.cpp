// The marketplace: version comparison, catalogue reading, the web client's requests, the update
// check's refresh cycle, the window's placement, retry cycle, sorts and search, and the card.
#include "../common/zipbuilder.h"
#include "../iconmanager/loopbackhttpserver.h"

#include <appversion.h>
#include <busevents.h>
#include <datapaths.h>
#include <eventbus.h>
#include <iconlibmanager.h>
#include <loopbacktls.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <placewidget.h>
#include <pluginupdatechecker.h>
#include <plugininstall.h>
#include <pluginupdateutils.h>
#include <profiledialogs.h>
#include <profilemanager.h>

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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
    void release()
    {
        m_hold = false;
        for (QTcpSocket* socket : std::exchange(m_waiting, {}))
            answer(socket);
    }

private:
    void answer(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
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
    void refreshCollapses();
    void placementBudgets();
    void retryCycle();
    void sorts_data();
    void sorts();
    void searchOrder();
    void cardProgressAndRefusals();
    void pressDownloadsOverHttps_data();
    void pressDownloadsOverHttps();
    void cardInstallsPlugin_data();
    void cardInstallsPlugin();
    void cardInstallsProfilesAndIconPacks_data();
    void cardInstallsProfilesAndIconPacks();
};

void tst_Marketplace::pressDownloadsOverHttps_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("rightMd5");
    QTest::addColumn<bool>("installed");
    QTest::newRow("installs") << true << true << true;
    QTest::newRow("damaged package") << true << false << false;
    QTest::newRow("login cancelled") << false << true << false;
}

// A press asks the service for the address, downloads the package over verified TLS, checks it
// and hands it to the plug-in installer.
void tst_Marketplace::pressDownloadsOverHttps()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, rightMd5);
    QFETCH(bool, installed);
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
    server.set(query, {200, "application/json", QJsonDocument(answer).toJson(), {}, false});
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
    if (!installed)
        QVERIFY2(notices.first().contains(QObject::tr(" 下载失败,请重试")), qPrintable(notices.first()));
    QCOMPARE(QFileInfo::exists(root.filePath("Plugins/com.example.b.taveloPlugin/manifest.json")), installed);
    const QDir temp(DataPaths::dataRoot() + "Marketplace/temp");
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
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
    card.onFinished(QJsonObject{{"code", 200}, {"succ", false}, {"data", QJsonObject{{"downloadUrl", "https://x/p.zip"}}}});
    QCOMPARE(notices.size(), 1);
    // Another card's result changes nothing here.
    card.onInstallFinished(other.requestId(), true, 0);
    QCOMPARE(notices.size(), 1);
    card.onInstallFinished(card.requestId(), false, 10100);
    QCOMPARE(notices.size(), 2);
    QCOMPARE(card.progressButton()->text(), PlaceWidget::tr("下载"));
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

QTEST_MAIN(tst_Marketplace)
#include "tst_marketplace.moc"
