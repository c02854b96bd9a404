// The marketplace's cards: sorts and search, a card's progress, downloads and installs, the jump
// to a plug-in, and the sort menu.
#include "marketplacefixture.h"

// Drives the marketplace window and its product cards as a user would, with loopback servers
// answering for the service and a recorder collecting the notices shown. Qt Test runs the private
// slots in their declared order, and a slot ending in _data fills the rows for the slot of the
// same name. A card's path runs from the press through the login gate, address request and
// download to the installer, and its outcome comes back as one notice and a reset button. Tests
// enter that path at different points: some click, others hand onDownloadFinished, onFinished or
// receiveData a result directly. Most waiting is done with QTRY macros, which keep the event loop
// turning so that replies and queued results can arrive.
class tst_MarketplaceCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
};

// Qt Test calls this once, before the first test and its data.
void tst_MarketplaceCards::initTestCase()
{
    prepareMarketplaceCase();
}

void tst_MarketplaceCards::pressDownloadsOverHttps_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("rightMd5");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("addressStatus");
    QTest::newRow("installs") << true << true << true << 200;
    QTest::newRow("damaged package") << true << false << false << 200;
    // A cancelled login returns from the test early, so the last two columns play no part beyond
    // installed being false.
    QTest::newRow("login cancelled") << false << true << false << 200;
    QTest::newRow("no download address") << true << true << false << 503;
}

// A press asks the service for the address, downloads the package over verified TLS, checks it
// and hands it to the plug-in installer.
void tst_MarketplaceCards::pressDownloadsOverHttps()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, rightMd5);
    QFETCH(bool, installed);
    QFETCH(int, addressStatus);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    OfferedPackage offer;
    // These are references into offer, so they show whatever serveOn leaves there, and offer has
    // to outlive them.
    const QByteArray& package = offer.package;
    const QByteArray& query = offer.query;
    LoopbackHttpServer server;
    // The damaged row differs only in the checksum passed here. The bytes served at /pack.zip are
    // the same in each row, so a refusal there can only come from the comparison of the two.
    QVERIFY(offer.serveOn(server, rightMd5 ? QByteArray() : QByteArray(32, '0')));
    // Set after serveOn, so that this failing reply is the one waiting at the query address when
    // the card asks.
    if (addressStatus != 200)
        server.set(query, {addressStatus, "application/json", R"({"code":503,"succ":false})", {}, false});
    server.set("/pack.zip", {200, "application/zip", package, {}, false});

    // Declared before the card, and therefore destroyed after it: services hold only a plain
    // pointer to the installer.
    PluginInstall installer(root.filePath("Plugins"));
    // Plays the part of the window that loads plug-ins. A non-empty path counts as loaded and an
    // empty one as failed, and the id goes back unchanged because cards recognise their own result
    // by it.
    connect(&installer, &PluginInstall::loadPluginAction, &installer, [&installer](const QString& path, qint64 id) {
        emit installer.installFinished(id, !path.isEmpty(), 0);
    });
    RecordedNotices notices;
    int logins = 0;
    auto services = std::make_shared<MarketplaceServices>();
    services->plugins = &installer;
    services->serviceBase = server.url(QString());
    // Counts how often the gate is asked and gives the row's answer, so one test covers both an
    // accepted and a cancelled login.
    services->loginGate = [&logins, signedIn] { ++logins; return signedIn; };
    auto data = std::make_shared<PlaceData>();
    data->id = 7;
    data->productName = "B";
    data->uuid = "com.example.b";
    PlaceWidget card(1, data, "zz_ZZ", services);
    QTest::mouseClick(card.progressButton(), Qt::LeftButton);
    // Checked without waiting: the gate is asked inside the click itself, before any request goes
    // out.
    QCOMPARE(logins, 1);
    if (!signedIn) {
        // Nothing signals that a request was not sent, so the test gives a late one 200 ms to show
        // up. Cancelling is silent: no request and no notice.
        QTest::qWait(200);
        QCOMPARE(server.hits(query), 0);
        QCOMPARE(notices.size(), 0);
        return;
    }
    // The notice is the last step of download, check and install, hence a limit well above the
    // usual five seconds of QTRY_COMPARE.
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 20000);
    QCOMPARE(server.hits(query), 1);
    // Comparing contains() with the flag checks both directions: the success text must be there
    // after an install and must be absent after a failure.
    QCOMPARE(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), installed);
    if (addressStatus != 200)
        QVERIFY2(notices.first().contains(QStringLiteral("没有返回下载地址")), qPrintable(notices.first()));
    else if (!installed)
        QVERIFY2(notices.first().contains(QObject::tr(" 下载失败,请重试")), qPrintable(notices.first()));
    // A damaged package is still fetched, once, since its checksum can only be compared after the
    // download. Without an address the count stays 0.
    QCOMPARE(server.hits("/pack.zip"), addressStatus == 200 ? 1 : 0);
    QCOMPARE(QFileInfo::exists(root.filePath("Plugins/com.example.b.taveloPlugin/manifest.json")), installed);
    // Holds for the failed rows too: a refused package must not stay behind. Comparing with an
    // empty list makes a failure print the names that were left.
    const QDir temp(DataPaths::dataRoot() + "Marketplace/temp");
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_MarketplaceCards::cardsOutliveCatalogueRebuilds_data()
{
    // The value names the moment at which the rebuilding reply arrives; the lambdas in the test
    // read it to decide whether to act.
    QTest::addColumn<QString>("during");
    QTest::newRow("login") << "login";
    QTest::newRow("notice of a failed download") << "notice";
    QTest::newRow("install") << "install";
}

// A catalogue reply rebuilds every card. One that arrives while a card waits in a dialog of its
// own (the login, a notice), or while its package is installed, leaves that card whole until its
// call ends, and the install's outcome still reaches the user and clears the package.
void tst_MarketplaceCards::cardsOutliveCatalogueRebuilds()
{
    QFETCH(QString, during);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Left by an earlier run that was cut short.
    QDir(DataPaths::dataRoot() + "Marketplace/temp").removeRecursively();
    OfferedPackage offer;
    const QByteArray& package = offer.package;
    const QByteArray& query = offer.query;
    LoopbackHttpServer files;
    QVERIFY(offer.serveOn(files));
    // The notice row leaves the package unserved, so the download fails and raises the very notice
    // during which the rebuild has to happen.
    if (during != "notice")
        files.set("/pack.zip", {200, "application/zip", package, {}, false});
    // The catalogue gives the same single product each time, so a refresh replaces the card by a
    // new one for the same plug-in.
    JsonServer catalogue(QJsonDocument(reply(QJsonArray{product(7, 1, "B")})).toJson());
    QVERIFY(catalogue.listen());

    PluginInstall installer(root.filePath("Plugins"));
    QList<qint64> loads;
    // In the install row the id is only kept and the answer withheld, which holds the install open
    // until the test emits installFinished itself. The other rows answer at once.
    connect(&installer, &PluginInstall::loadPluginAction, &installer, [&](const QString& path, qint64 id) {
        if (during == "install")
            loads.append(id);
        else
            emit installer.installFinished(id, !path.isEmpty(), 0);
    });
    MarketplaceWidget window("en_US");
    // Waits for a new request and its reply in a nested event loop, so the cards are rebuilt while
    // the old card's function is still on the call stack. The request count and the spy are taken
    // before the click, otherwise a quick reply could be missed.
    const auto refreshed = [&] {
        // The user's Refresh, answered while the card's own call still runs.
        const qsizetype asked = catalogue.heads().size();
        QSignalSpy replies(window.networkManager(), &NetworkAccessManager::responseReceived);
        window.findChild<QPushButton*>("pushButton_refresh")->click();
        QTRY_VERIFY(catalogue.heads().size() > asked && !replies.isEmpty());
    };
    // Acts on the first notice only; a later one, which the test would report as a failure, must
    // not start another refresh from inside this callback.
    RecordedNotices notices([&](const QStringList& texts) {
        if (during == "notice" && texts.size() == 1)
            refreshed();
    });
    MarketplaceServices services;
    services.plugins = &installer;
    services.serviceBase = files.url(QString());
    // std::exchange returns the old value, so the dialog opens for the first call only. When the
    // replacement card carries on with the press and asks again, it gets true straight away.
    services.loginGate = [&, asked = false]() mutable {
        if (during == "login" && !std::exchange(asked, true)) {
            QDialog gate;
            // exec() blocks, so the refresh is queued beforehand and runs inside the dialog's own
            // event loop. Accepting the dialog afterwards lets the old card's call return.
            QTimer::singleShot(0, &gate, [&] {
                refreshed();
                gate.accept();
            });
            gate.exec();
        }
        return true;
    };
    window.setServices(services);
    // The order matters: setServices also decides where the list is requested, as pluginJump
    // relies on. Setting the base address afterwards sends list requests to the catalogue server
    // while address queries still go to files.
    window.networkManager()->setBaseUrl(catalogue.base());
    window.show();
    QTRY_COMPARE(window.cards(1).size(), 1);
    // QPointer turns null when the card is deleted, which lets the test see that the old card does
    // go once its call has ended.
    QPointer<PlaceWidget> first = window.cards(1).first();
    QTest::mouseClick(first->progressButton(), Qt::LeftButton);
    const QDir temp(DataPaths::dataRoot() + "Marketplace/temp");
    if (during == "login") {
        // The card now showing the product goes on with the press, once.
        QTRY_VERIFY(first.isNull());
        QTRY_COMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), qPrintable(notices.first()));
        // One query shows that the old card and its replacement did not both continue the press.
        QCOMPARE(files.hits(query), 1);
    } else if (during == "notice") {
        QTRY_VERIFY(first.isNull());
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QObject::tr(" 下载失败,请重试")), qPrintable(notices.first()));
    } else {
        // One id in loads means the package has been handed over for loading and the answer is
        // outstanding, which is the moment the rebuild is meant to hit.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 20000);
        refreshed();
        QTRY_VERIFY(first.isNull());
        QCOMPARE(window.cards(1).size(), 1);
        // The new card takes over the running state. If it came up as Install, the user could
        // start the same install a second time.
        QCOMPARE(window.cards(1).first()->state(), Installing);
        // The package has to survive the rebuild, because the install still under way was started
        // from it; it may go only after the result.
        QVERIFY(!temp.entryList(QDir::Files).isEmpty());
        emit installer.installFinished(loads.first(), true, 0);
        QTRY_COMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), qPrintable(notices.first()));
        QCOMPARE(window.cards(1).first()->state(), Install);
    }
    QCOMPARE(window.cards(1).size(), 1);
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Leaves time for a second notice, which would mean that both the old and the new card
    // reported the same outcome.
    QTest::qWait(100);
    QCOMPARE(notices.size(), 1);
}

void tst_MarketplaceCards::cardInstallsPlugin_data()
{
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<bool>("installed");
    QTest::newRow("plug-in") << QList<ZipEntry>{{"com.example.a.taveloPlugin/manifest.json", "{}"}} << true;
    // One entry climbs out with relative steps and the other names an absolute path, the two ways
    // an archive entry can point outside its target folder.
    QTest::newRow("hostile entries") << QList<ZipEntry>{{"../../escape.txt", "x"}, {"/tmp/p22m-absolute-escape.txt", "x"}}
                                     << false;
}

void tst_MarketplaceCards::cardInstallsPlugin()
{
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(bool, installed);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir().mkpath(root.filePath("data/Marketplace/temp")));
    const QString archive = root.filePath("data/Marketplace/temp/pack.zip");
    QVERIFY(writePackage(archive, buildZip(entries)));

    PluginInstall installer(root.filePath("data/Plugins"));
    // The window loads what the installer hands it and answers with installFinished.
    connect(&installer, &PluginInstall::loadPluginAction, &installer, [&installer](const QString& path, qint64 id) {
        emit installer.installFinished(id, !path.isEmpty(), 0);
    });
    RecordedNotices notices;
    auto services = std::make_shared<MarketplaceServices>();
    services->plugins = &installer;
    auto data = std::make_shared<PlaceData>();
    data->productName = "A";
    data->uuid = "com.example.a";
    PlaceWidget card(1, data, "en_US", services);
    // Enters the path after the download, so no login, address request or server is needed. The
    // card is told the file's path and that the download succeeded.
    card.onDownloadFinished(archive, true);
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 20000);
    QCOMPARE(notices.first().contains(QObject::tr(" 已安装完成,请返回主页功能操作区查看")), installed);
    QCOMPARE(QFileInfo::exists(root.filePath("data/Plugins/com.example.a.taveloPlugin/manifest.json")), installed);
    // Nothing is left of the package, and nothing landed outside the plug-in folder.
    QCOMPARE(QDir(root.filePath("data/Marketplace/temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Where the climbing entry would land depends on the folder it is unpacked in. From
    // data/Plugins two steps up give the root, from a subfolder of it they give data, so both
    // places are checked.
    QVERIFY(!QFileInfo::exists(root.filePath("escape.txt")));
    QVERIFY(!QFileInfo::exists(root.filePath("data/escape.txt")));
    QVERIFY(!QFileInfo::exists("/tmp/p22m-absolute-escape.txt"));
    // A plug-in card returns to Install after success and failure alike, whereas the profile and
    // icon cards below return to Download.
    QCOMPARE(card.state(), Install);
}

void tst_MarketplaceCards::cardInstallsProfilesAndIconPacks_data()
{
    // Type 2 is a profile and type 4 an icon pack, the same numbers the cards and the window's
    // type mask use.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<bool>("installed");
    const QByteArray folder = "8f14e45f-ceea-467f-a8f5-0a1c2a3b4c5d.taveloProfile/";
    const QByteArray page = "1a2b3c4d-0000-4000-8000-000000000001";
    // The page id listed here is also the folder name under Profiles in the entry list, so the
    // manifest refers to a page the package really contains.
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
    // The bad entries are added to a package that is otherwise accepted, so the row shows that a
    // single bad entry refuses the whole package and not just itself.
    QTest::newRow("hostile profile") << 2 << (QList<ZipEntry>(profile) << hostile) << false;
    QTest::newRow("icon pack") << 4 << pack << true;
    QTest::newRow("hostile icon pack") << 4 << (QList<ZipEntry>(pack) << hostile) << false;
}

// A downloaded profile or icon pack reaches the real installer of its type; the package is gone
// afterwards, and a hostile one changes nothing outside the installer's folder.
void tst_MarketplaceCards::cardInstallsProfilesAndIconPacks()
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
    // A profile package carries a version line in front of the zip data, while an icon pack is the
    // bare zip.
    QVERIFY(writePackage(archive, (type == 2 ? QByteArray("#Version: 2\n") : QByteArray()) + buildZip(entries)));

    ProfileManager profiles(root.filePath("data"));
    IconlibManager icons(root.filePath("data/Icons/"), nullptr);
    RecordedNotices notices;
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
    // The state changes within the call, but the result arrives later through the event loop, so
    // Installing can be seen here without a race.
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
    // Either the one folder of the package is stored or nothing at all: a refused package must not
    // leave its good entries behind.
    QCOMPARE(stored.size(), installed ? 1 : 0);
    // The event carries the absolute path of the new pack's folder, and a refused pack publishes
    // none.
    if (type == 4)
        QCOMPARE(published, installed ? QStringList{QDir(root.filePath("data/Icons")).absoluteFilePath("animals")} : QStringList());
    // The package is gone, and nothing landed outside the installer's folder.
    QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(root.filePath("escape.txt")));
    QVERIFY(!QFileInfo::exists(root.filePath("data/escape.txt")));
    QVERIFY(!QFileInfo::exists("/tmp/p22m-absolute-escape.txt"));
    // Both cards share one installer, so a second notice would come from the other card taking the
    // result for its own.
    QTest::qWait(100);
    QCOMPARE(notices.size(), 1);
}

void tst_MarketplaceCards::sorts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("order");
    // b leads with 9. Zed and alpha tie at 5, and the case-sensitive name order puts Zed first
    // because capital Z sorts before small a; c is last with 1.
    QTest::newRow("Popular, ties by name with case") << 0 << QStringList{"b", "Zed", "alpha", "c"};
    // Newest first: 2025 for c, 2024 for alpha, 2023 for b. Zed has no date and goes to the end.
    QTest::newRow("Recent, empty last") << 1 << QStringList{"c", "alpha", "b", "Zed"};
    QTest::newRow("A-Z") << 2 << QStringList{"Zed", "alpha", "b", "c"};
    QTest::newRow("Z-A") << 3 << QStringList{"c", "b", "alpha", "Zed"};
}

void tst_MarketplaceCards::sorts()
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
    // The key 1 picks the plug-in list, the type given to the four products.
    QCOMPARE(names(window.catalogue().value(1)), order);
}

void tst_MarketplaceCards::searchOrder()
{
    MarketplaceWidget window("en_US");
    startRequest(window);
    // Searching "a" ignores case. Zeta has the letter in its name and its overview but is listed
    // once, behind Alpha although it comes first in the reply. Neither text of preset has an a, so
    // it drops out, and Panda follows the plug-ins.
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
    // The window is not shown in this test, so isVisible() would be false regardless. isVisibleTo
    // asks whether the label would appear if the window did.
    QVERIFY(window.findChild<QLabel*>("notFoundLabel")->isVisibleTo(&window));
}

void tst_MarketplaceCards::cardProgressAndRefusals()
{
    RecordedNotices notices;
    auto data = std::make_shared<PlaceData>();
    data->id = 7;
    data->productName = "<b>Bold</b>";
    PlaceWidget card(2, data, "xx_XX", nullptr);
    PlaceWidget other(2, data, "xx_XX", nullptr);
    // Both cards share one product, so the product id cannot tell their results apart; the request
    // id does.
    QVERIFY(card.requestId() != other.requestId());
    QCOMPARE(card.progressButton()->text(), PlaceWidget::tr("下载"));
    // The card's ground and its button as painted.
    card.resize(232, 277);
    const QImage cardImage = card.grab().toImage();
    QCOMPARE(cardImage.pixelColor(116, 3), QColor("#404249"));
    const QImage buttonImage = card.progressButton()->grab().toImage();
    QCOMPARE(buttonImage.pixelColor(18, 16), QColor("#00FFE6"));

    // NaN fails every comparison, so a plain clamp lets it through, and converting it or an
    // infinity to an integer is undefined. These values have to read as 0%.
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
    // With the card's own id a failure is reported and the button offers the download again.
    card.onInstallFinished(card.requestId(), false, 10100);
    QCOMPARE(notices.size(), 3);
    QCOMPARE(card.progressButton()->text(), PlaceWidget::tr("下载"));
}

namespace {

bool asked(const JsonServer& server, const QByteArray& start)
{
    // Kept in a local so that both iterators come from the same list.
    const QList<QByteArray> heads = server.heads();
    return std::any_of(heads.cbegin(), heads.cend(), [&](const QByteArray& head) { return head.startsWith(start); });
}

// The colour of the most opaque pixel of a type button's icon as it shows now.
QColor iconInk(const QWidget& window, const char* name)
{
    const auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    // An invalid colour makes the caller's comparison fail for a missing button instead of
    // dereferencing null.
    if (!button)
        return QColor();
    const QImage image = button->icon().pixmap(QSize(19, 19)).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // An invalid QColor already reports alpha 255, which no pixel can exceed, so the
            // isValid test is what lets the first pixel in. Among equally opaque pixels the first
            // one found stays.
            if (pixel.alpha() > ink.alpha() || !ink.isValid())
                ink = pixel;
        }
    }
    // Even the most opaque pixel of a soft icon may be partly transparent; full alpha makes it
    // comparable with a plain colour.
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
void tst_MarketplaceCards::pluginJump()
{
    // The final argument holds the reply back until release(), which gives the test time to look
    // at the window while the jump is waiting.
    JsonServer server(QJsonDocument(reply(QJsonArray{product(5, 1, "Relay"), product(7, 1, "Other"), product(9, 4, "Icons")})).toJson(),
                      true);
    QVERIFY(server.listen());
    MarketplaceWidget window("en_US");
    MarketplaceServices services;
    services.serviceBase = server.base();
    window.setServices(services);
    window.jumpToPluginDetails("com.example.p5");
    // This second jump must leave no trace: the search text below is Relay, the first jump's
    // plug-in, and no details are requested for id 7.
    window.jumpToPluginDetails("com.example.p7");
    // The test has not called show(), so the jump itself brings the window up.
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
    // The locale en_US is sent as en-US. The space at the end of the prefix closes the request
    // target, so the match also rules out further parameters.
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
    // No waiting here, unlike after the first jump: the details must be open as soon as the call
    // returns.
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
void tst_MarketplaceCards::jumpDroppedByReplyWithoutIt()
{
    // The reply is held and not released, so the window learns its catalogue only from the
    // receiveData calls below.
    JsonServer server("{}", true);
    QVERIFY(server.listen());
    MarketplaceWidget window("en_US");
    window.networkManager()->setBaseUrl(server.base());
    window.jumpToPluginDetails("com.example.p5");
    window.receiveData(reply(QJsonArray()), 7);
    // This reply does list the plug-in, but the empty one before it has already dropped the jump,
    // so the details must stay closed.
    window.receiveData(reply(QJsonArray{product(5, 1, "Relay")}), 7);
    QVERIFY(!window.detailsShown());
    window.jumpToPluginDetails("com.example.p5");
    QVERIFY(window.detailsShown());
    window.productInformation()->backHome();
    // The loaded catalogue lacks this plug-in, so the jump ends at once and is not kept for the
    // next reply.
    window.jumpToPluginDetails("com.example.p6");
    window.receiveData(reply(QJsonArray{product(5, 1, "Relay")}), 7);
    QVERIFY(!window.detailsShown());
}

// The first switch always counts; a switch to the same device type asks nothing; a hidden window
// asks only when it is shown again.
void tst_MarketplaceCards::deviceSwitchRefreshesOnce()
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
    // While hidden, the window only notes that a reload is due. The enabled refresh button shows
    // that no request is running.
    QVERIFY(window.needsReload());
    QVERIFY(refresh->isEnabled());
    window.show();
    QTRY_COMPARE(listRequests(server), 2);
    // The button is disabled during a request, so the test waits for it here; otherwise the checks
    // below could not tell an old request from a new one.
    QTRY_VERIFY(refresh->isEnabled());

    window.jumpToPluginDetails("com.example.p5");
    QVERIFY(window.detailsShown());
    // The same device again: neither a request nor a return from the details page may follow.
    EventBus::instance()->publish(SwitchDeviceEvent{"deck", "Q310"});
    QVERIFY(refresh->isEnabled());
    QVERIFY(window.detailsShown());
    // A new device type while shown: back to the list and a new catalogue request.
    EventBus::instance()->publish(SwitchDeviceEvent{"dial", "Q150N"});
    // Read straight after publish, which shows that the event reaches the window before publish
    // returns. The same reading makes the enabled check after the last switch meaningful.
    QVERIFY(!refresh->isEnabled());
    QVERIFY(!window.detailsShown());
    QTRY_COMPARE(listRequests(server), 3);
    QTRY_VERIFY(refresh->isEnabled());
    EventBus::instance()->publish(SwitchDeviceEvent{"dial", "Q150N"});
    QVERIFY(refresh->isEnabled());
}

void tst_MarketplaceCards::sortMenuAndFeedback()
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
            // The position is taken when the show event arrives, and returning false passes the
            // event on so that the window can still move the menu.
            if (event->type() == QEvent::Show)
                at = static_cast<QWidget*>(watched)->pos();
            return false;
        }
    } shownAt;
    menu->installEventFilter(&shownAt);
    menu->popup(sort->mapToGlobal(QPoint(0, sort->height())));
    QTRY_VERIFY(menu->isVisible());
    // Starts from the recorded position because popup may itself shift a menu to fit the screen.
    // With the menu shown at x 500, a button 30 wide and a menu 120 wide, x becomes 414, so its
    // right edge lies 4 beyond the button's.
    QCOMPARE(menu->pos(), QPoint(shownAt.at.x() + sort->width() - menu->width() + 4, shownAt.at.y()));
    QCOMPARE(menu->size(), QSize(120, 124));
    menu->hide();

    // The feedback button hands the form's address to the system; without an application
    // context it is the built-in one.
    LinkRecorder links;
    // Diverts https addresses to the recorder, so the click opens no browser. The slot is found by
    // its name, given as text.
    QDesktopServices::setUrlHandler("https", &links, "record");
    window.findChild<QPushButton*>("pushButtonHelp")->click();
    // The handler is process-wide and refers to a local object, so it is removed before the
    // comparisons, which leave the function early when they fail.
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(links.opened, QList<QUrl>{QUrl(window.feedbackUrl())});
    QVERIFY(window.feedbackUrl().startsWith("https://"));
}


// Supplies main with an application object and runs the class. The moc include after it is needed
// because a Q_OBJECT class is declared in a source file here.
QTEST_MAIN(tst_MarketplaceCards)
#include "tst_marketplacecards.moc"
