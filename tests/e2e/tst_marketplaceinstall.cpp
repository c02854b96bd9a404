// The marketplace in the running application against loopback TLS services: the title bar opens
// the marketplace window, whose catalogue comes from the marketplace service; a plug-in card
// pressed by XTest asks for a login, the account dialog signs in at the account service, the
// package is fetched, checked and installed, the Node.js plug-in starts and its action shows in
// the main window's catalogue. Read over AT-SPI, worked by XTest; the grabs stay in the build
// folder's "marketplace" folder.
#include "accessibilitybus.h"
#include "deckappfixture.h"
#include "x11input.h"

#include <loopbacktls.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using e2e::AccessibilityBus;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;

namespace {

const QString kPluginUuid = QStringLiteral("com.tavelo.e2e.market");
const QString kProductName = QStringLiteral("Market Relay");
const QString kActionName = QStringLiteral("Market Press");
const QString kAccount = QStringLiteral("ann@example.com");
// A session as the account service issues it: a 32-digit id and a token that names it.
const QString kSessionId = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kSessionToken = QStringLiteral("sv2.s.") + kSessionId + QStringLiteral(".abcdefghijklmnopqrstuvwxyzABCDEFGHIJ012345w");

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The paths a service's request log holds, one JSON object a line.
QStringList requestedPaths(const QString& log)
{
    QStringList paths;
    const QStringList lines = readText(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        paths.append(QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("path")).toString());
    return paths;
}

bool named(const AccessibleNode& node, const QStringList& texts)
{
    return texts.contains(node.name.trimmed()) || texts.contains(node.description.trimmed());
}

// Starts a service script; its first output line is its port.
int startService(QProcess& process, const QString& program, const QStringList& arguments)
{
    e2e::endWithTest(process);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardOutput);
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return 0;
    QElapsedTimer timer;
    timer.start();
    while (!process.canReadLine() && timer.elapsed() < 30000 && process.state() == QProcess::Running)
        process.waitForReadyRead(1000);
    return process.canReadLine() ? process.readLine().trimmed().toInt() : 0;
}

}  // namespace

class tst_MarketplaceInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void cardPressedInstallsPluginIntoCatalogue();

private:
    QList<AccessibleNode> nodes() const { return m_bus->tree(m_service); }
    // The first showing node that matches, within the time; an empty node when none came.
    AccessibleNode waitForNode(const std::function<bool(const AccessibleNode&)>& match, int timeoutMs);
    void dump() const;

    // Each run has its own root, bus, services and application: in an application an earlier
    // run left, the plug-in is installed already and its card offers no install.
    std::unique_ptr<DeckAppFixture> m_fixture;
    std::unique_ptr<AccessibilityBus> m_bus;
    std::unique_ptr<QProcess> m_market;
    std::unique_ptr<QProcess> m_account;
    QString m_marketLog;
    QString m_accountLog;
    QString m_service;
    QString m_grabs;
    Display* m_display = nullptr;
    std::unique_ptr<e2e::X11Input> m_input;
};

void tst_MarketplaceInstall::initTestCase()
{
    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    if (!DeckAppFixture::canTrustAuthority())
        QSKIP("no private mount namespace here: the application cannot be given the test authority");
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);
    m_input = std::make_unique<e2e::X11Input>(m_display);
    m_grabs = QStringLiteral(TAVELO_TEST_OUTPUT_DIR "/marketplace");
    QVERIFY(QDir().mkpath(m_grabs));
}

void tst_MarketplaceInstall::init()
{
    LoopbackTls& tls = LoopbackTls::instance();
    m_fixture = std::make_unique<DeckAppFixture>();
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    QVERIFY2(m_fixture->startDeck(), qPrintable(m_fixture->errorString()));
    QVERIFY(m_fixture->markInstalled());
    // The first-run tour has been seen: it would hold the pointer.
    QVERIFY(DeckAppFixture::writeFile(m_fixture->dataRoot() + QStringLiteral("ui.txt"), QByteArray()));
    m_bus = std::make_unique<AccessibilityBus>();
    QVERIFY2(m_bus->start(m_fixture->path(QStringLiteral("dbus"))), qPrintable(m_bus->errorString()));

    // The package as the marketplace offers it: the plug-in's folder in a zip.
    const QString package = m_fixture->path(QStringLiteral("market.zip"));
    const QString zipper = QStringLiteral(
        "import os, sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for name in sorted(os.listdir(sys.argv[2])):\n"
        "        z.write(os.path.join(sys.argv[2], name), sys.argv[3] + '/' + name)\n");
    QCOMPARE(QProcess::execute(QStringLiteral("python3"),
                               {QStringLiteral("-c"), zipper, package, QStringLiteral(TAVELO_MARKET_DIR "/plugin"),
                                kPluginUuid + QStringLiteral(".taveloPlugin")}),
             0);
    QFile zip(package);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    const QByteArray bytes = zip.readAll();

    // The marketplace service; its routes are written once its port is known.
    m_marketLog = m_fixture->path(QStringLiteral("market.log"));
    m_market = std::make_unique<QProcess>();
    const QString routes = m_fixture->path(QStringLiteral("routes.json"));
    QVERIFY(DeckAppFixture::writeFile(routes, "{}"));
    const int marketPort = startService(*m_market, QStringLiteral("python3"),
                                        {QStringLiteral(TAVELO_MARKET_DIR "/marketservice.py"), QStringLiteral("serve"),
                                         tls.serverCertificateFile(), tls.serverKeyFile(), routes, m_marketLog});
    QVERIFY2(marketPort > 0, m_market->readAllStandardError().constData());
    const QString market = QStringLiteral("https://127.0.0.1:%1").arg(marketPort);
    const QJsonObject product{{"id", 42},
                              {"type", 1},
                              {"productName", kProductName},
                              {"author", "TaveloDeck tests"},
                              {"overview", "Relays key presses."},
                              {"version", "1.0.0"},
                              {"uuid", kPluginUuid},
                              {"popular", 1},
                              {"classify", 1},
                              {"contentType", "Tools"}};
    const QJsonObject offer{{"downloadUrl", market + QStringLiteral("/files/market.zip")},
                            {"size", int(bytes.size())},
                            {"md5", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())}};
    const QJsonObject table{
        {"/product/list", QJsonObject{{"json", QJsonObject{{"succ", true}, {"code", 200}, {"data", QJsonArray{product}}}}}},
        {"/product/download", QJsonObject{{"json", QJsonObject{{"succ", true}, {"code", 200}, {"data", offer}}}}},
        {"/product/item", QJsonObject{{"json", QJsonObject{{"code", 200}, {"data", product}}}}},
        {"/files/market.zip", QJsonObject{{"type", "application/zip"}, {"file", package}}}};
    QVERIFY(DeckAppFixture::writeFile(routes, QJsonDocument(table).toJson()));

    // The account service: its key, a login and the user's record.
    const QString accountScript = QStringLiteral(TAVELO_ACCOUNT_SERVICE);
    QCOMPARE(QProcess::execute(QStringLiteral("python3"), {accountScript, QStringLiteral("keys"), m_fixture->rootPath()}), 0);
    const QJsonObject answers{
        {"/api/v2/auth/login",
         QJsonArray{QJsonObject{{"status", 200},
                                {"body", QJsonObject{{"code", 200},
                                                     {"data", QJsonObject{{"sessionId", kSessionId},
                                                                          {"sessionToken", kSessionToken},
                                                                          {"tokenType", "Bearer"}}}}}}}},
        {"/api/userInfo",
         QJsonArray{QJsonObject{{"status", 200},
                                {"body", QJsonObject{{"code", 200},
                                                     {"data", QJsonObject{{"id", 7}, {"nickname", "Ann"}, {"email", kAccount},
                                                                          {"phonenumber", ""}}}}}}}}};
    const QString accountAnswers = m_fixture->path(QStringLiteral("account.json"));
    QVERIFY(DeckAppFixture::writeFile(accountAnswers, QJsonDocument(answers).toJson()));
    m_accountLog = m_fixture->path(QStringLiteral("account.log"));
    m_account = std::make_unique<QProcess>();
    const int accountPort = startService(*m_account, QStringLiteral("python3"),
                                         {accountScript, QStringLiteral("serve"), tls.serverCertificateFile(),
                                          tls.serverKeyFile(), m_fixture->path(QStringLiteral("rsa2048.key")),
                                          accountAnswers, m_accountLog});
    QVERIFY2(accountPort > 0, m_account->readAllStandardError().constData());

    // Both services are settings of the installation.
    QVERIFY(DeckAppFixture::writeFile(m_fixture->configHome() + QStringLiteral("/Tavelo/TaveloDeck.conf"),
                                      QStringLiteral("[Marketplace]\nserviceBase=%1\n\n[Account]\nserviceBase=https://127.0.0.1:%2/api\n")
                                          .arg(market)
                                          .arg(accountPort)
                                          .toUtf8()));

    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    app.environment = m_bus->environment();
    // The Debian node finds the Debian "ws" module on its own search path.
    app.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + qEnvironmentVariable("PATH"));
    app.trustedAuthority = tls.authorityFile();
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    QVERIFY(DeckAppFixture::waitFor(
        [this] {
            m_service = m_bus->serviceOf(m_fixture->app().processId());
            return !m_service.isEmpty();
        },
        60000));
}

void tst_MarketplaceInstall::cleanup()
{
    if (QTest::currentTestFailed()) {
        qInfo().noquote() << "marketplace requests:" << readText(m_marketLog);
        qInfo().noquote() << "account requests:" << readText(m_accountLog);
    }
    // The application first, while the services it talks to still answer; the root goes last.
    if (m_fixture)
        m_fixture->stopAll(false);
    for (QProcess* service : {m_market.get(), m_account.get()}) {
        if (service && service->state() != QProcess::NotRunning) {
            service->kill();
            service->waitForFinished(5000);
        }
    }
    m_market.reset();
    m_account.reset();
    if (m_bus)
        m_bus->stop();
    m_bus.reset();
    m_fixture.reset();
    m_service.clear();
    m_marketLog.clear();
    m_accountLog.clear();
}

void tst_MarketplaceInstall::cleanupTestCase()
{
    m_input.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

AccessibleNode tst_MarketplaceInstall::waitForNode(const std::function<bool(const AccessibleNode&)>& match, int timeoutMs)
{
    AccessibleNode found;
    DeckAppFixture::waitFor(
        [&] {
            const QList<AccessibleNode> hits = e2e::findNodes(nodes(), [&](const AccessibleNode& node) {
                return node.showing && !node.rect.isEmpty() && match(node);
            });
            if (hits.isEmpty())
                return false;
            found = hits.first();
            return true;
        },
        timeoutMs);
    return found;
}

void tst_MarketplaceInstall::dump() const
{
    for (const AccessibleNode& node : nodes())
        if (!node.name.isEmpty() || !node.description.isEmpty())
            qInfo() << node.depth << node.role << node.name << node.description << node.rect << node.showing;
}

void tst_MarketplaceInstall::cardPressedInstallsPluginIntoCatalogue()
{
    // The title bar's marketplace button opens the window, which asks for the catalogue.
    const AccessibleNode shop = waitForNode(
        [](const AccessibleNode& node) {
            return node.role == QLatin1String("push button") && named(node, {QStringLiteral("App Store"), QStringLiteral("应用商店")});
        },
        90000);
    if (shop.rect.isEmpty())
        dump();
    QVERIFY2(!shop.rect.isEmpty(), "the title bar's marketplace button");
    m_input->click(shop.rect.center());
    QVERIFY(DeckAppFixture::waitFor([this] { return requestedPaths(m_marketLog).contains(QStringLiteral("/product/list")); },
                                    30000));

    // The product's card shows with its action button.
    const auto cardButton = [](const AccessibleNode& node) {
        return node.role == QLatin1String("push button") && named(node, {QStringLiteral("Install"), QStringLiteral("安装")});
    };
    AccessibleNode install = waitForNode(cardButton, 30000);
    if (install.rect.isEmpty())
        dump();
    QVERIFY2(!install.rect.isEmpty(), "the card's install button");
    const QImage market = e2e::grabScreen(m_grabs, QStringLiteral("catalogue"));
    // The card's button is painted in the marketplace's accent colour.
    const e2e::ColourSpot accent = e2e::findColour(market, install.rect, QColor(QStringLiteral("#00FFE6")), 20);
    QVERIFY2(accent.count > install.rect.width() * install.rect.height() / 3,
             qPrintable(QStringLiteral("accent pixels on the card's button: %1").arg(accent.count)));

    // Not signed in: the press opens the account dialog on its login view.
    m_input->click(install.rect.center());
    const AccessibleNode accountField = waitForNode(
        [](const AccessibleNode& node) {
            return named(node, {QStringLiteral("Enter a phone number or e-mail address"), QStringLiteral("输入手机号码或者邮箱地址")});
        },
        30000);
    if (accountField.rect.isEmpty())
        dump();
    QVERIFY2(!accountField.rect.isEmpty(), "the account dialog's account field");
    m_input->click(accountField.rect.center());
    m_input->typeText(kAccount);
    const AccessibleNode passwordField = waitForNode(
        [](const AccessibleNode& node) { return named(node, {QStringLiteral("Enter the password"), QStringLiteral("输入密码")}); },
        10000);
    QVERIFY2(!passwordField.rect.isEmpty(), "the account dialog's password field");
    m_input->click(passwordField.rect.center());
    m_input->typeText(QStringLiteral("secret1"));
    // The dialog's own log-in button: the one below its fields.
    const AccessibleNode login = waitForNode(
        [&](const AccessibleNode& node) {
            return node.role == QLatin1String("push button") && named(node, {QStringLiteral("Log in"), QStringLiteral("登录")})
                && node.rect.top() > passwordField.rect.bottom();
        },
        10000);
    QVERIFY2(!login.rect.isEmpty(), "the account dialog's log-in button");
    e2e::grabScreen(m_grabs, QStringLiteral("login"));
    m_input->click(login.rect.center());

    // Signed in, the press goes on: the address, the package, the installer.
    QVERIFY(DeckAppFixture::waitFor([this] { return requestedPaths(m_accountLog).contains(QStringLiteral("/api/v2/auth/login")); },
                                    30000));
    QVERIFY(DeckAppFixture::waitFor([this] { return requestedPaths(m_marketLog).contains(QStringLiteral("/files/market.zip")); },
                                    60000));
    const QString installed = m_fixture->dataRoot() + QStringLiteral("Plugins/") + kPluginUuid + QStringLiteral(".taveloPlugin/");
    QVERIFY(DeckAppFixture::waitFor([&] { return QFile::exists(installed + QStringLiteral("manifest.json")); }, 60000));
    QCOMPARE(readText(installed + QStringLiteral("main.js")), readText(QStringLiteral(TAVELO_MARKET_DIR "/plugin/main.js")));
    // The application starts the plug-in, which connects to it.
    QVERIFY(DeckAppFixture::waitFor([&] { return readText(installed + QStringLiteral("events.txt")).contains(QStringLiteral("open")); },
                                    60000));

    // The card tells it is installed, and the notice says so in plain text.
    const AccessibleNode cardDone = waitForNode(
        [](const AccessibleNode& node) {
            return node.role == QLatin1String("push button") && named(node, {QStringLiteral("Installed"), QStringLiteral("已安装")});
        },
        30000);
    QVERIFY2(!cardDone.rect.isEmpty(), "the card's button after the install");
    const AccessibleNode notice = waitForNode(
        [](const AccessibleNode& node) {
            return node.role == QLatin1String("label") && node.name.startsWith(kProductName + QLatin1Char(' '));
        },
        30000);
    QVERIFY2(!notice.rect.isEmpty(), "the notice of the install");

    // The plug-in's action is in the main window's catalogue.
    const AccessibleNode action = waitForNode([](const AccessibleNode& node) { return node.name.trimmed() == kActionName; }, 30000);
    if (action.rect.isEmpty())
        dump();
    const QImage done = e2e::grabScreen(m_grabs, QStringLiteral("installed"));
    QVERIFY2(!action.rect.isEmpty(), "the plug-in's action in the catalogue");
    // The installed card's button: an accent outline and text on the card's ground.
    const e2e::ColourSpot outline = e2e::findColour(done, cardDone.rect, QColor(QStringLiteral("#00FFE6")), 40);
    const e2e::ColourSpot ground = e2e::findColour(done, cardDone.rect, QColor(QStringLiteral("#404249")), 8);
    QVERIFY2(outline.count > 40 && ground.count > cardDone.rect.width() * cardDone.rect.height() / 3,
             qPrintable(QStringLiteral("accent %1, ground %2 pixels on the installed card's button").arg(outline.count).arg(ground.count)));
    // The notice closes; a press on the card's body opens its details page, which asks the same
    // service for the product and shows the card's button in its title.
    const AccessibleNode confirm = waitForNode(
        [&](const AccessibleNode& node) {
            return node.role == QLatin1String("push button") && named(node, {QStringLiteral("Confirm"), QStringLiteral("确认")})
                && node.rect.top() > notice.rect.top();
        },
        10000);
    QVERIFY2(!confirm.rect.isEmpty(), "the notice's confirm button");
    m_input->click(confirm.rect.center());
    const AccessibleNode cardName = waitForNode(
        [](const AccessibleNode& node) { return node.role == QLatin1String("label") && node.name == kProductName; }, 10000);
    QVERIFY2(!cardName.rect.isEmpty(), "the card's name");
    m_input->click(cardName.rect.center());
    QVERIFY(DeckAppFixture::waitFor(
        [this] {
            const QStringList lines = readText(m_marketLog).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
                const QJsonObject request = QJsonDocument::fromJson(line.toUtf8()).object();
                return request.value(QStringLiteral("path")).toString() == QLatin1String("/product/item")
                    && request.value(QStringLiteral("query")).toString() == QLatin1String("id=42&lang=en-US");
            });
        },
        30000));
    const AccessibleNode version = waitForNode(
        [](const AccessibleNode& node) { return node.role == QLatin1String("label") && node.name == QLatin1String("1.0.0"); },
        30000);
    QVERIFY2(!version.rect.isEmpty(), "the details page's version");
    const AccessibleNode titleButton = waitForNode(
        [&](const AccessibleNode& node) {
            return node.role == QLatin1String("push button") && named(node, {QStringLiteral("Installed"), QStringLiteral("已安装")})
                && node.rect.top() < version.rect.top();
        },
        10000);
    e2e::grabScreen(m_grabs, QStringLiteral("details"));
    QVERIFY2(!titleButton.rect.isEmpty(), "the details page's title button");

    // Nothing of the package is left behind.
    const QDir temp(m_fixture->dataRoot() + QStringLiteral("Marketplace/temp"));
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(tst_MarketplaceInstall)
#include "tst_marketplaceinstall.moc"
