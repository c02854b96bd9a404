#include "accessibilitybus.h"
#include "deckappfixture.h"
#include "recordinghttpserver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using e2e::AccessibilityBus;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;

namespace {
const QByteArray kPackage = QByteArrayLiteral("the installer package of version 9.0.0");

bool anyNode(const QList<AccessibleNode> &nodes, const std::function<bool(const AccessibleNode &)> &match)
{
    return !e2e::findNodes(nodes, match).isEmpty();
}

bool isTourCard(const AccessibleNode &node)
{
    // The card's step counter reads the same in every language.
    return node.showing && node.name == QStringLiteral("(1/4)");
}
}  // namespace

// The application's services against a loopback update service: the update offer of the first
// show opens the update dialog, whose package is handed to the system only after its size and
// MD5 matched; the spotlight tour on the first start and never again once "ui.txt" records it.
class tst_WindowServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void firstStartOffersTheUpdateAndShowsTheTour();
    void secondStartShowsNoTour();
    void logUploadReachesTheServiceAsMultipart();

private:
    bool startApp();
    QList<AccessibleNode> nodes() const { return m_bus.tree(m_service); }
    void click(const QPoint &at);

    DeckAppFixture m_fixture;
    AccessibilityBus m_bus;
    RecordingHttpServer m_http;
    QString m_service;
    QString m_opened;
    QByteArray m_updateOffer;
    Display *m_display = nullptr;
};

void tst_WindowServices::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    QVERIFY2(m_fixture.startDeck(), qPrintable(m_fixture.errorString()));
    QVERIFY(m_fixture.markInstalled());
    QVERIFY(m_bus.start(m_fixture.path(QStringLiteral("dbus"))));
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);

    QVERIFY(m_http.listen());
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(kPackage, QCryptographicHash::Md5).toHex());
    const QJsonObject data{{QStringLiteral("needUpdate"), true},
                           {QStringLiteral("version"), QStringLiteral("9.0.0")},
                           {QStringLiteral("downloadUrl"), m_http.origin().toString() + QStringLiteral("/files/TaveloDeck.pkg")},
                           {QStringLiteral("size"), kPackage.size()},
                           {QStringLiteral("md5"), md5}};
    m_updateOffer = QJsonDocument(QJsonObject{{QStringLiteral("succ"), true}, {QStringLiteral("data"), data}}).toJson();
    m_http.bodies.insert(QStringLiteral("/files/TaveloDeck.pkg"), kPackage);
    // The update service is a setting of the installation.
    QVERIFY(DeckAppFixture::writeFile(m_fixture.configHome() + QStringLiteral("/Tavelo/TaveloDeck.conf"),
                                      "[General]\nUpdateServiceOrigin=" + m_http.origin().toString().toUtf8() + "\n"));

    // The system's package opener, recorded.
    m_opened = m_fixture.path(QStringLiteral("opened.txt"));
    const QString bin = m_fixture.path(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString opener = bin + QStringLiteral("/xdg-open");
    // Written whole, then moved into place: the test reads the file as soon as it exists, and a
    // file the shell has made but not written yet reads empty.
    const QByteArray opened = QFile::encodeName(m_opened);
    QVERIFY(DeckAppFixture::writeFile(opener, "#!/bin/sh\necho \"$@\" > '" + opened + ".part' && mv '" + opened
                                                  + ".part' '" + opened + "'\n"));
    QVERIFY(QFile(opener).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// Each function starts with the application stopped. The first start begins on a data folder
// that has never shown the tour and is offered an update; the others come after a first start
// (made here when none came before) and are offered nothing newer.
void tst_WindowServices::init()
{
    QVERIFY(m_fixture.stopApp());
    QFile::remove(m_opened);
    const QString record = m_fixture.dataRoot() + QStringLiteral("ui.txt");
    if (QLatin1String(QTest::currentTestFunction()) == QLatin1String("firstStartOffersTheUpdateAndShowsTheTour")) {
        QVERIFY(!QFile::exists(record) || QFile::remove(record));
        m_http.bodies.insert(QStringLiteral("/deck/software"), m_updateOffer);
        return;
    }
    m_http.bodies.insert(QStringLiteral("/deck/software"), R"({"succ":true,"data":{"needUpdate":false}})");
    if (!QFile::exists(record)) {
        QVERIFY(startApp());
        QVERIFY(DeckAppFixture::waitFor([&] { return QFile::exists(record); }, 60000));
        QVERIFY(m_fixture.stopApp());
    }
}

void tst_WindowServices::cleanupTestCase()
{
    m_fixture.stopAll(false);
    m_bus.stop();
    if (m_display)
        XCloseDisplay(m_display);
}

bool tst_WindowServices::startApp()
{
    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    app.environment = m_bus.environment();
    app.environment.insert(QStringLiteral("PATH"), m_fixture.path(QStringLiteral("bin")) + QLatin1Char(':')
                                                       + qEnvironmentVariable("PATH"));
    if (!m_fixture.startApp(app))
        return false;
    return DeckAppFixture::waitFor(
        [this] {
            m_service = m_bus.serviceOf(m_fixture.app().processId());
            return !m_service.isEmpty();
        },
        60000);
}

void tst_WindowServices::click(const QPoint &at)
{
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    XFlush(m_display);
    QTest::qWait(150);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XFlush(m_display);
    QTest::qWait(40);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XFlush(m_display);
}

void tst_WindowServices::firstStartOffersTheUpdateAndShowsTheTour()
{
    QVERIFY(!QFile::exists(m_fixture.dataRoot() + QStringLiteral("ui.txt")));
    QVERIFY(startApp());

    // The deck connects and is shown: the tour comes up and the record is written.
    if (!DeckAppFixture::waitFor([this] { return anyNode(nodes(), isTourCard); }, 60000)) {
        for (const AccessibleNode &node : nodes())
            if (!node.name.isEmpty())
                qInfo() << node.depth << node.role << node.name << node.showing;
        QFAIL("the tour did not show");
    }
    QVERIFY(QFile::exists(m_fixture.dataRoot() + QStringLiteral("ui.txt")));

    // The silent check of the first show asked the service and the update dialog is up.
    QVERIFY(DeckAppFixture::waitFor(
        [this] {
            for (const auto &request : m_http.requests)
                if (request.target.startsWith(QLatin1String("/deck/software?os=Mac&ver=")))
                    return true;
            return false;
        },
        30000));
    const auto downloadButton = [](const AccessibleNode &node) {
        return node.showing && node.role == QLatin1String("push button")
            && (node.name == QStringLiteral("Update") || node.name == QStringLiteral("更新"));
    };
    QList<AccessibleNode> found;
    QVERIFY(DeckAppFixture::waitFor(
        [&] {
            found = e2e::findNodes(nodes(), downloadButton);
            return !found.isEmpty();
        },
        30000));
    click(found.first().rect.center());

    // The package is downloaded, checked and handed to the system's opener.
    QVERIFY(DeckAppFixture::waitFor([this] { return QFile::exists(m_opened); }, 30000));
    QFile opened(m_opened);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    const QString path = QString::fromLocal8Bit(opened.readAll()).trimmed();
    QVERIFY2(path.startsWith(m_fixture.dataRoot() + QStringLiteral("Version/sw_app/")), qPrintable(path));
    QFile package(path);
    QVERIFY(package.open(QIODevice::ReadOnly));
    QCOMPARE(package.readAll(), kPackage);
    // Opening the installer ends the application.
    QVERIFY(m_fixture.app().waitForFinished(30000) || m_fixture.stopApp());
}

void tst_WindowServices::secondStartShowsNoTour()
{
    QVERIFY(QFile::exists(m_fixture.dataRoot() + QStringLiteral("ui.txt")));
    const qsizetype asked = m_http.requests.size();
    QVERIFY(startApp());
    QVERIFY(DeckAppFixture::waitFor([&] { return m_http.requests.size() > asked; }, 60000));
    // The deck is connected and shown again; the tour would come within moments of it.
    QVERIFY(DeckAppFixture::waitFor(
        [this] {
            return anyNode(nodes(), [](const AccessibleNode &node) {
                return node.showing && node.name.contains(QLatin1String("Tavelo Studio")) && node.depth == 0;
            });
        },
        30000));
    const bool tourShown = QTest::qWaitFor([this] { return anyNode(nodes(), isTourCard); }, 8000);
    QVERIFY(!tourShown);
    QVERIFY(m_fixture.stopApp());
}

void tst_WindowServices::logUploadReachesTheServiceAsMultipart()
{
    m_http.bodies.insert(QStringLiteral("/deck/uploadLogs"), "{}");
    QVERIFY(startApp());
    const auto dump = [this] {
        for (const AccessibleNode &node : nodes())
            if (!node.name.isEmpty() || !node.description.isEmpty())
                qInfo() << node.depth << node.role << node.name << node.description << node.showing;
    };
    // The preferences button of the title bar opens the settings on their general page.
    QList<AccessibleNode> found;
    const bool preferences = DeckAppFixture::waitFor(
        [&] {
            found = e2e::findNodes(nodes(), [](const AccessibleNode &node) {
                return node.showing && node.role == QLatin1String("push button")
                    && (node.texts().contains(QStringLiteral("Preferences")) || node.texts().contains(QStringLiteral("偏好设置")));
            });
            return !found.isEmpty();
        },
        60000);
    if (!preferences)
        dump();
    QVERIFY(preferences);
    click(found.first().rect.center());
    const bool upload = DeckAppFixture::waitFor(
        [&] {
            found = e2e::findNodes(nodes(), [](const AccessibleNode &node) {
                return node.showing && node.role == QLatin1String("push button")
                    && (node.name.contains(QStringLiteral("Upload")) || node.name.contains(QStringLiteral("上传日志")));
            });
            return !found.isEmpty();
        },
        30000);
    if (!upload)
        dump();
    QVERIFY(upload);
    const qsizetype before = m_http.requests.size();
    click(found.first().rect.center());

    const auto posted = [&]() -> const RecordingHttpServer::Request * {
        for (qsizetype i = before; i < m_http.requests.size(); ++i)
            if (m_http.requests.at(i).method == "POST")
                return &m_http.requests.at(i);
        return nullptr;
    };
    QVERIFY(DeckAppFixture::waitFor([&] { return posted() != nullptr; }, 30000));
    const RecordingHttpServer::Request request = *posted();
    QCOMPARE(request.target, QStringLiteral("/deck/uploadLogs?ver=3.4.16"));
    const auto parts = multipartParts(request.head, request.body);
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts.at(0).disposition.contains("name=\"file\""));
    QVERIFY(parts.at(0).disposition.contains(".zip\""));
    QVERIFY(parts.at(0).content.startsWith("PK"));
    QVERIFY(parts.at(1).disposition.contains("name=\"req\""));
    const QJsonObject req = QJsonDocument::fromJson(parts.at(1).content).object();
    QCOMPARE(req.value(QStringLiteral("manual")).toBool(), true);
    QCOMPARE(req.value(QStringLiteral("deck")).toObject().value(QStringLiteral("softwareVersion")).toString(),
             QStringLiteral("3.4.16"));
    QVERIFY(m_fixture.stopApp());
}

QTEST_MAIN(tst_WindowServices)
#include "tst_windowservices.moc"
