// The desk clock module in the running application: a registered clock, found on the LAN by its
// broadcast, is loaded from its content API; the module's panels show in the window (the screen
// kept as a PNG and sampled), a click on an app card's switch reaches the clock as a push, and a
// city picked in the weather editor's picker window reaches the clock once the cloud checked it.
#include "accessibilitybus.h"
#include "deckappfixture.h"
#include "registeredclock.h"
#include "windowrun.h"
#include "x11input.h"

#include <clocksimulator.h>
#include <cloudserver.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>
#include <QTest>

using e2e::AccessibilityBus;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;

namespace {
const QString kClockIp = QStringLiteral("127.0.0.71");
// A serial of 17 characters whose product code (index 5..8) is the desk clock's.
const QString kClock = QStringLiteral("01AAAQZ35000000D7");
// The module's page background, and the switch of the widget kit when it is on.
const QColor kPage(0x1E, 0x1F, 0x22);
const QColor kSwitchOn(0x0A, 0x84, 0xFF);
// The lit cells of the display preview, in the module's accent colour.
const QColor kAccent(0x00, 0xFF, 0xE6);

// The system locale the application runs in ("de_DE.UTF-8"); empty: the fixture's own, English.
QString runLocale()
{
    return qEnvironmentVariable("TAVELO_E2E_LOCALE");
}
}  // namespace

class tst_DeskClockModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void registeredClockIsLoadedAndShown();
    void sideBarInTheInterfaceLanguage();
    void cardSwitchReachesTheClock();
    void weatherCityReachesTheClock();

private:
    QList<AccessibleNode> nodes() const { return m_bus.tree(m_service); }
    QString outputFolder() const { return QStringLiteral(TAVELO_TEST_OUTPUT_DIR); }
    // The module's firmware checks for the clock that reached the cloud so far.
    int firmwareChecks()
    {
        int count = 0;
        for (const QJsonValue& entry : m_cloud.log()) {
            const QJsonObject request = entry.toObject();
            count += request.value("path").toString() == QLatin1String("/api/tikora/firmware/checkUpdate")
                     && request.value("query").toString().contains("deviceSn=" + kClock);
        }
        return count;
    }

    DeckAppFixture m_fixture;
    AccessibilityBus m_bus;
    ClockSimulator m_clock;
    CloudServer m_cloud;
    // The clock announces itself from a thread of its own, as a real clock does whatever the
    // application or this test is doing: the accessibility bus is read with blocking calls, and on
    // a busy machine one walk of the window's tree outlasts the application's offline time-out,
    // after which a clock that fell silent meanwhile is rightly shown disconnected.
    QThread m_announcer;
    QString m_service;
    Display* m_display = nullptr;
    bool m_passed = false;
};

void tst_DeskClockModule::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    QVERIFY(m_fixture.markInstalled());
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);

    // The clock: its content API on port 80 of its own address, and its LAN announcement.
    QVERIFY(m_clock.listen(QHostAddress(kClockIp), 80));
    m_clock.serveDeskClockContent(kClock);
    auto* announce = new QTimer;
    announce->setInterval(500);
    announce->moveToThread(&m_announcer);
    connect(announce, &QTimer::timeout, announce, [] {
        ClockSimulator::broadcastFrom(QHostAddress(kClockIp), "Desk:AA-BB-CC-00-00-71:" + kClock.toUtf8());
    });
    connect(&m_announcer, &QThread::started, announce, qOverload<>(&QTimer::start));
    connect(&m_announcer, &QThread::finished, announce, &QObject::deleteLater);
    m_announcer.start();

    // The clock was added in an earlier run and is the current device.
    QVERIFY(e2e::registerCurrentClock(m_fixture, kClock, QStringLiteral("AA:BB:CC:00:00:71")));

    // The module's cloud: the loopback service, for the weather editor's check.
    QVERIFY(m_cloud.start());
    QDir().mkpath(m_fixture.configHome() + QStringLiteral("/Tavelo"));
    e2e::DeckAppFixture::writeFile(m_fixture.configHome() + QStringLiteral("/Tavelo/TaveloDeck.conf"),
                                   "[Tikora]\napiBaseUrl=" + m_cloud.apiBase().toUtf8() + "\n");

    QVERIFY(m_bus.start(m_fixture.path(QStringLiteral("dbus"))));
    e2e::AppOptions app = e2e::windowAppOptions();
    app.environment = m_bus.environment();
    e2e::setLocale(app, runLocale());
    app.loggingRules = QStringLiteral("*.debug=false\ntavelo.tikora*.debug=true\ntavelo.tikora.sync.debug=true");
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
    QVERIFY(DeckAppFixture::waitFor(
        [this] {
            m_service = m_bus.serviceOf(m_fixture.app().processId());
            return !m_service.isEmpty();
        },
        60000));
}

void tst_DeskClockModule::cleanupTestCase()
{
    m_announcer.quit();
    m_announcer.wait();
    m_fixture.stopAll(false);
    m_bus.stop();
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_DeskClockModule::registeredClockIsLoadedAndShown()
{
    // Found on the LAN, the registered clock is loaded: its base information, then its content.
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("GET /getBase") >= 1, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("GET /getSocial") >= 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("GET /getDiyImages") >= 1, 30000);
    // With its versions stored, the current clock gets the module's automatic firmware check.
    QTRY_VERIFY_WITH_TIMEOUT(firmwareChecks() >= 1, 30000);

    // The module's side bar and its social page are on the screen, with the clock's accounts.
    const auto cardTitle = [](const AccessibleNode& node) {
        return node.showing && node.role == QLatin1String("label") && node.name.contains(QLatin1String("Bilibili"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(!e2e::findNodes(nodes(), cardTitle).isEmpty(), 60000);
    QTest::qWait(500);
    const QImage shot = e2e::grabScreen(outputFolder(), QStringLiteral("deskclockmodule"));
    QVERIFY(!shot.isNull());
    QVERIFY(QFile::exists(outputFolder() + QStringLiteral("/deskclockmodule.png")));
    const AccessibleNode title = e2e::findNodes(nodes(), cardTitle).first();
    // The card's row is drawn on the module's page colour; the clock has Bilibili switched on,
    // so a switch that is on shows on the same row.
    const QRect row(0, title.rect.top() - 12, shot.width(), title.rect.height() + 24);
    const e2e::ColourSpot panel = e2e::findColour(shot, row, kPage, 2);
    QVERIFY2(panel.count > 200, qPrintable(QString::number(panel.count)));
    const e2e::ColourSpot on = e2e::findColour(shot, row, kSwitchOn, 24);
    QVERIFY2(on.count > 20, qPrintable(QString::number(on.count)));
    // Above the cards the preview shows the category on the clock's lit cells.
    const QRect preview(0, 0, row.width(), title.rect.top() - 40);
    const e2e::ColourSpot lit = e2e::findColour(shot, preview, kAccent, 24);
    QVERIFY2(lit.count > 500, qPrintable(QString::number(lit.count)));
}

// The module's side bar and the heading of the page it opens read in the interface language; a
// German run shows none of the English names.
void tst_DeskClockModule::sideBarInTheInterfaceLanguage()
{
    const bool german = runLocale().startsWith(QLatin1String("de"));
    const QStringList english = {"App Management", "Social Media", "Schedule", "Tools",
                                 "Device Settings", "General", "About Device"};
    const QStringList expected = german ? QStringList{"App-Verwaltung", "Soziale Medien", "Termine", "Werkzeuge",
                                                      "Geräteeinstellungen", "Allgemein", "Über das Gerät"}
                                        : english;
    const auto shownNames = [this] {
        QStringList names;
        for (const AccessibleNode& node : nodes()) {
            if (node.showing)
                names << node.name;
        }
        return names;
    };
    const auto missing = [&] {
        QStringList absent = expected;
        const QStringList names = shownNames();
        absent.removeIf([&names](const QString& text) { return names.contains(text); });
        return absent;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(missing().isEmpty(), qPrintable(missing().join(QStringLiteral(", "))), 20000);
    // The page opened first is the social one; its heading names the entry.
    const QList<AccessibleNode> heading = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
        return n.showing && n.role == QLatin1String("label") && n.name.contains(expected.at(1));
    });
    QVERIFY2(!heading.isEmpty(), qPrintable(expected.at(1)));
    e2e::grabScreen(outputFolder(), german ? QStringLiteral("deskclockmodule-de") : QStringLiteral("deskclockmodule-en"));
    if (german) {
        const QStringList names = shownNames();
        for (const QString& text : english)
            QVERIFY2(!names.contains(text), qPrintable(text));
        // The general settings page, for a person to look at its lists in the language; the
        // other test functions are skipped in this run, so the page can stay.
        const QList<AccessibleNode> general = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
            return n.showing && n.role != QLatin1String("label") && n.name == expected.at(5);
        });
        QVERIFY(!general.isEmpty());
        e2e::X11Input(m_display).click(general.first().rect.center());
        QTRY_VERIFY_WITH_TIMEOUT(!e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
                                      return n.showing && n.role == QLatin1String("label") && n.name == expected.at(5);
                                  }).isEmpty(),
                                 20000);
        e2e::grabScreen(outputFolder(), QStringLiteral("deskclockmodule-de-general"));
    }
}

void tst_DeskClockModule::cardSwitchReachesTheClock()
{
    if (!runLocale().isEmpty())
        QSKIP("The pushes to the clock do not depend on the language; the run in the fixture's language covers them.");
    const auto cardTitle = [](const AccessibleNode& node) {
        return node.showing && node.role == QLatin1String("label") && node.name.contains(QLatin1String("Bilibili"));
    };
    const QList<AccessibleNode> found = e2e::findNodes(nodes(), cardTitle);
    QVERIFY(!found.isEmpty());
    const QImage shot = e2e::grabScreen(outputFolder(), QString());
    const QRect row(found.first().rect.right(), found.first().rect.top() - 12, shot.width(),
                    found.first().rect.height() + 24);
    const e2e::ColourSpot on = e2e::findColour(shot, row, kSwitchOn, 24);
    QVERIFY(on.count > 0);

    // A click on the switch turns Bilibili off: the card pushes the account's enable flag.
    m_clock.clearRequests();
    e2e::X11Input input(m_display);
    input.click(on.centre);
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setSocial") >= 1, 20000);
    const QJsonObject body = QJsonDocument::fromJson(m_clock.requests("POST /setSocial").first().body).object();
    const QJsonObject bilibili = body.value("socialInfos").toObject().value("bilibili").toObject();
    QVERIFY2(bilibili.contains("enable"), m_clock.requests("POST /setSocial").first().body.constData());
    QCOMPARE(bilibili.value("enable").toBool(true), false);
    // The switch shows off now.
    QTRY_VERIFY_WITH_TIMEOUT(e2e::findColour(e2e::grabScreen(outputFolder(), QString()), row, kSwitchOn, 24).count
                                 < on.count / 2,
                             10000);
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclockmodule-switched"));
    // However often the clock announced itself meanwhile, it was checked once in this run.
    QCOMPARE(firmwareChecks(), 1);
    m_passed = true;
}

void tst_DeskClockModule::weatherCityReachesTheClock()
{
    if (!runLocale().isEmpty())
        QSKIP("The weather editor is worked by its English names; the run in the fixture's language covers it.");
    // Tools in the side bar, the weather card opened by its arrow, its city field, a city typed
    // and clicked in the picker window, Save: the cloud checks the city, the clock gets it.
    e2e::X11Input input(m_display);
    const auto showing = [this](const std::function<bool(const AccessibleNode&)>& match) {
        return e2e::findNodes(nodes(), [&match](const AccessibleNode& n) { return n.showing && match(n); });
    };
    QList<AccessibleNode> found;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(found = showing([](const AccessibleNode& n) { return n.name == QLatin1String("Tools"); })).isEmpty(), 20000);
    input.click(found.first().rect.center());
    const auto weatherTitle = [](const AccessibleNode& n) {
        return n.role == QLatin1String("label") && n.name == QLatin1String("Weather");
    };
    QTRY_VERIFY_WITH_TIMEOUT(!(found = showing(weatherTitle)).isEmpty(), 20000);
    const QRect title = found.first().rect;
    // The card's arrow is the picture at the right end of its header row.
    QList<AccessibleNode> row = showing([&title](const AccessibleNode& n) {
        return n.role == QLatin1String("graphic") && qAbs(n.rect.center().y() - title.center().y()) < 16
            && n.rect.left() > title.right();
    });
    QVERIFY(!row.isEmpty());
    std::sort(row.begin(), row.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.x() < b.rect.x(); });
    input.click(row.last().rect.center());

    // The city field: the first text field below the title.
    const auto below = [&title](const AccessibleNode& n) {
        return n.role == QLatin1String("text") && n.rect.top() > title.bottom() && n.rect.top() < title.bottom() + 120;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!(found = showing(below)).isEmpty(), 20000);
    std::sort(found.begin(), found.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.y() < b.rect.y(); });
    const QRect cityField = found.first().rect;
    const QList<AccessibleNode> textsBefore = showing([](const AccessibleNode& n) { return n.role == QLatin1String("text"); });
    input.click(cityField.center());

    // The picker window: a text field that was not there, typed into.
    QList<AccessibleNode> newTexts;
    QTRY_VERIFY_WITH_TIMEOUT(!(newTexts = showing([&textsBefore](const AccessibleNode& n) {
                                   if (n.role != QLatin1String("text"))
                                       return false;
                                   for (const AccessibleNode& old : textsBefore) {
                                       if (old.rect == n.rect)
                                           return false;
                                   }
                                   return true;
                               })).isEmpty(),
                             20000);
    input.click(newTexts.first().rect.center());
    QTest::qWait(300);
    input.type(QStringLiteral("Guangzhou"));

    QTRY_VERIFY_WITH_TIMEOUT(!(found = showing([](const AccessibleNode& n) {
                                   return n.name.startsWith(QStringLiteral("广州"));
                               })).isEmpty(),
                             30000);
    input.click(found.first().rect.center());
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclockmodule-weather"));

    // Save under the weather card. On a busy machine the accessibility bus can still report the
    // button where it stood before the pick moved the card's rows, so a click that starts no
    // check is given again at the button's newest place.
    const auto saveButton = [&] {
        QList<AccessibleNode> buttons = showing([&title](const AccessibleNode& n) {
            return n.role == QLatin1String("push button") && n.rect.top() > title.bottom()
                && (n.name == QLatin1String("Save") || n.name == QStringLiteral("保存"));
        });
        std::sort(buttons.begin(), buttons.end(),
                  [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.y() < b.rect.y(); });
        return buttons;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!(found = saveButton()).isEmpty(), 10000);
    m_clock.clearRequests();
    const QString weatherCheck = QStringLiteral("/api/tikora/weather/weatherInfo");
    const int checksBefore = m_cloud.count(weatherCheck);
    input.click(found.first().rect.center());
    for (int attempt = 0; attempt < 3 && !QTest::qWaitFor([&] { return m_cloud.count(weatherCheck) > checksBefore; }, 10000);
         ++attempt) {
        if (!(found = saveButton()).isEmpty())
            input.click(found.first().rect.center());
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig") >= 1, 30000);
    QCOMPARE(m_cloud.lastEntry(QStringLiteral("/api/tikora/weather/weatherInfo")).value("plain").toObject().value("city").toString(),
             QStringLiteral("广州"));
    const QJsonObject body = QJsonDocument::fromJson(m_clock.requests("POST /setToolsConfig").first().body).object();
    const QJsonObject weather = body.value("toolsInfos").toObject().value("weather").toObject();
    QCOMPARE(weather.value("city").toString(), QStringLiteral("广州"));
    QVERIFY(!weather.value("lat").toString().isEmpty());
}

QTEST_MAIN(tst_DeskClockModule)
#include "tst_deskclockmodule.moc"
