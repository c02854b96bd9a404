// The marketplace and its service: version comparison, catalogue reading, the web client's
// requests and their bounds, the update check's refresh cycle, the window's placement, the retry
// cycle, what is shown while the catalogue loads, redirects, and the icons' connections.
#include "marketplacefixture.h"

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
    void requestsAskNoRedirectTheRuleRefuses_data();
    void requestsAskNoRedirectTheRuleRefuses();
    void requestsFollowAChainOnTheOrigin();
    void iconsThatNeverAnswerHoldNoMoreThanTheHostsConnections();
};

void tst_Marketplace::initTestCase()
{
    prepareMarketplaceCase();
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
                    // A socket made later at the same address must not read this one's request.
                    m_heads.remove(socket);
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

