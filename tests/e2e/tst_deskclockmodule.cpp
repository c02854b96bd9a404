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
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QTest>

#include <optional>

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

// A name the window shows, in the run's language.
QString shown(const char* english, const char* german)
{
    return QString::fromUtf8(runLocale().startsWith(QLatin1String("de")) ? german : english);
}

// The grab's name, with the language of a run in another language and the size of a screen
// other than the test server's usual one.
QString grabName(const QString& name)
{
    QString full = runLocale().isEmpty() ? name : name + QLatin1Char('-') + runLocale().left(2);
    const QString screen = qEnvironmentVariable("TAVELO_XVFB_SCREEN").section(QLatin1Char('x'), 0, 1);
    return screen.isEmpty() ? full : full + QLatin1Char('-') + screen;
}

// The city picker is a frameless window of its own size: its rectangle on the screen, when one
// of that size is viewable.
std::optional<QRect> pickerWindow(Display* display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::optional<QRect> found;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && attributes.width == 389 && attributes.height == 400)
            found = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    if (children)
        XFree(children);
    return found;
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
    void weatherPickerSearchesAgainBesideSave();
    void weatherPickerGoesWithItsPage();

private:
    QList<AccessibleNode> nodes() const { return m_bus.tree(m_service); }
    // Clicks the side bar's entry and waits for its page.
    void showPage(const QString& entry);
    // The Save buttons shown below a card's title, the topmost first.
    QList<AccessibleNode> saveButtonsBelow(const QRect& title) const;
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

    // The module's side bar and its social page are on the screen, with the clock's accounts. The
    // page is opened from the side bar: the module opens on it, but a function run before this one
    // may have left another page shown (the German run's general settings).
    showPage(shown("Social Media", "Soziale Medien"));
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
    // Above the cards the preview shows the category on the clock's lit cells, in the accent
    // colour; after another function opened an app it shows that app, some of it in white.
    // Below the window's header, whose name is white too.
    const QRect preview(0, 80, row.width(), title.rect.top() - 120);
    const int lit = e2e::findColour(shot, preview, kAccent, 24).count + e2e::findColour(shot, preview, Qt::white, 24).count;
    QVERIFY2(lit > 500, qPrintable(QString::number(lit)));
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
        // weather function after this one opens its page from the side bar.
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

        // The clock refuses a Save: its answer reads beside the button, as in every editor.
        m_clock.setAnswer("POST /setConfig", 500, R"({"error":"internal"})");
        const auto answerAgain = qScopeGuard([this] { m_clock.setAnswer("POST /setConfig", 200, R"({"code":200})"); });
        const QList<AccessibleNode> save = e2e::findNodes(nodes(), [](const AccessibleNode& n) {
            return n.showing && n.role == QLatin1String("push button") && n.name == QLatin1String("Speichern");
        });
        QVERIFY(!save.isEmpty());
        e2e::X11Input(m_display).click(save.first().rect.center());
        QList<AccessibleNode> failure;
        QTRY_VERIFY_WITH_TIMEOUT(!(failure = e2e::findNodes(nodes(), [](const AccessibleNode& n) {
                                       return n.showing && n.role == QLatin1String("label")
                                           && n.name == QLatin1String("Der Server antwortete mit einem Fehler (HTTP 500)");
                                   })).isEmpty(),
                                 20000);
        const QRect button = save.first().rect;
        const QRect line = failure.first().rect;
        QVERIFY2(line.left() > button.right() && line.top() < button.bottom() && line.bottom() > button.top(),
                 qPrintable(QStringLiteral("Save at %1,%2 %3x%4, its failure at %5,%6 %7x%8")
                                .arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height())
                                .arg(line.x()).arg(line.y()).arg(line.width()).arg(line.height())));
        e2e::grabScreen(outputFolder(), QStringLiteral("deskclockmodule-de-general-failure"));

        // The clock answers, and refuses the settings by its code alone: the window tells it in
        // German, with the code.
        m_clock.setAnswer("POST /setConfig", 200, R"({"code":4001})");
        e2e::X11Input(m_display).click(save.first().rect.center());
        QTRY_VERIFY_WITH_TIMEOUT(!e2e::findNodes(nodes(), [](const AccessibleNode& n) {
                                      return n.showing && n.role == QLatin1String("label")
                                          && n.name == QLatin1String("Die Uhr hat die Anfrage abgelehnt (Code 4001)");
                                  }).isEmpty(),
                                 20000);
        e2e::grabScreen(outputFolder(), QStringLiteral("deskclockmodule-de-general-refusal"));

        // Back on the page the module opens with, for the functions that follow.
        showPage(expected.at(1));
    }
}

void tst_DeskClockModule::cardSwitchReachesTheClock()
{
    if (!runLocale().isEmpty())
        QSKIP("The pushes to the clock do not depend on the language; the run in the fixture's language covers them.");
    // Run alone or after another page: the clock's accounts loaded, the social page shown.
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("GET /getSocial") >= 1, 90000);
    e2e::X11Input input(m_display);
    showPage(QStringLiteral("Social Media"));
    const auto cardTitle = [](const AccessibleNode& node) {
        return node.showing && node.role == QLatin1String("label") && node.name.contains(QLatin1String("Bilibili"));
    };
    QList<AccessibleNode> found;
    QTRY_VERIFY_WITH_TIMEOUT(!(found = e2e::findNodes(nodes(), cardTitle)).isEmpty(), 20000);
    const QRect row(found.first().rect.right(), found.first().rect.top() - 12, 4000, found.first().rect.height() + 24);
    // The clock has Bilibili switched on.
    e2e::ColourSpot on;
    QTRY_VERIFY_WITH_TIMEOUT((on = e2e::findColour(e2e::grabScreen(outputFolder(), QString()), row, kSwitchOn, 24)).count > 20,
                             20000);

    // A click on the switch turns Bilibili off: the card pushes the account's enable flag.
    const auto pushed = [this](int index) {
        return QJsonDocument::fromJson(m_clock.requests("POST /setSocial").at(index).body)
            .object().value("socialInfos").toObject().value("bilibili").toObject();
    };
    const int before = m_clock.count("POST /setSocial");
    input.click(on.centre);
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setSocial") > before, 20000);
    const QJsonObject bilibili = pushed(before);
    QVERIFY2(bilibili.contains("enable"), m_clock.requests("POST /setSocial").at(before).body.constData());
    QCOMPARE(bilibili.value("enable").toBool(true), false);
    // The switch shows off now.
    QTRY_VERIFY_WITH_TIMEOUT(e2e::findColour(e2e::grabScreen(outputFolder(), QString()), row, kSwitchOn, 24).count
                                 < on.count / 2,
                             10000);
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclockmodule-switched"));
    // However often the clock announced itself meanwhile, it was checked once in this run.
    QCOMPARE(firmwareChecks(), 1);

    // Switched on again, as the clock had it, for the functions that follow.
    const int off = m_clock.count("POST /setSocial");
    input.click(on.centre);
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setSocial") > off, 20000);
    QCOMPARE(pushed(off).value("enable").toBool(false), true);
    QTRY_VERIFY_WITH_TIMEOUT(e2e::findColour(e2e::grabScreen(outputFolder(), QString()), row, kSwitchOn, 24).count
                                 > on.count / 2,
                             10000);
    m_passed = true;
}

void tst_DeskClockModule::showPage(const QString& entry)
{
    QList<AccessibleNode> found;
    const auto named = [&entry](const AccessibleNode& n) { return n.showing && n.name == entry; };
    QTRY_VERIFY_WITH_TIMEOUT(!(found = e2e::findNodes(nodes(), named)).isEmpty(), 90000);
    e2e::X11Input(m_display).click(found.first().rect.center());
    // The page's heading names the entry.
    QTRY_VERIFY_WITH_TIMEOUT(!e2e::findNodes(nodes(), [&entry](const AccessibleNode& n) {
                                  return n.showing && n.role == QLatin1String("label") && n.name.contains(entry);
                              }).isEmpty(),
                             20000);
}

QList<AccessibleNode> tst_DeskClockModule::saveButtonsBelow(const QRect& title) const
{
    const QString save = shown("Save", "Speichern");
    QList<AccessibleNode> buttons = e2e::findNodes(nodes(), [&title, &save](const AccessibleNode& n) {
        return n.showing && n.role == QLatin1String("push button") && n.rect.top() > title.bottom()
            && (n.name == save || n.name == QStringLiteral("保存"));
    });
    std::sort(buttons.begin(), buttons.end(),
              [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.y() < b.rect.y(); });
    return buttons;
}

void tst_DeskClockModule::weatherCityReachesTheClock()
{
    // Tools in the side bar, the weather card opened by its arrow, its city field, a city typed
    // and clicked in the picker window, Save: the cloud checks the city, the clock gets it.
    e2e::X11Input input(m_display);
    const auto showing = [this](const std::function<bool(const AccessibleNode&)>& match) {
        return e2e::findNodes(nodes(), [&match](const AccessibleNode& n) { return n.showing && match(n); });
    };
    const QString tools = shown("Tools", "Werkzeuge");
    const QString weatherName = shown("Weather", "Wetter");
    QList<AccessibleNode> found;
    // Run alone, the clock is found and its module shown first.
    QTRY_VERIFY_WITH_TIMEOUT(
        !(found = showing([&tools](const AccessibleNode& n) { return n.name == tools; })).isEmpty(), 90000);
    input.click(found.first().rect.center());
    const auto weatherTitle = [&weatherName](const AccessibleNode& n) {
        return n.role == QLatin1String("label") && n.name == weatherName;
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

    // The picker opens by the field, below or above it (beside it on a screen too low for
    // either), its left edge near the field's, and all of it on the screen.
    std::optional<QRect> picker;
    QTRY_VERIFY_WITH_TIMEOUT((picker = pickerWindow(m_display)).has_value(), 20000);
    const QRect screen(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                       DisplayHeight(m_display, DefaultScreen(m_display)));
    const QString where = QStringLiteral("picker %1,%2 %3x%4, field %5,%6 %7x%8, screen %9x%10")
                              .arg(picker->x()).arg(picker->y()).arg(picker->width()).arg(picker->height())
                              .arg(cityField.x()).arg(cityField.y()).arg(cityField.width()).arg(cityField.height())
                              .arg(screen.width()).arg(screen.height());
    e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-citypicker")));
    QVERIFY2(screen.contains(*picker), qPrintable(where));
    // The field's text area sits inside the field with its search icon to its left.
    const bool under = picker->top() >= cityField.bottom() && picker->top() - cityField.bottom() <= 24;
    const bool over = picker->bottom() <= cityField.top() && cityField.top() - picker->bottom() <= 24;
    const bool nearLeft = qAbs(picker->left() - cityField.left()) <= 48;
    const bool beside = (qAbs(picker->left() - cityField.right()) <= 60 || qAbs(cityField.left() - picker->right()) <= 60)
                        && picker->top() <= cityField.bottom() && picker->bottom() >= cityField.top();
    QVERIFY2(((under || over) && nearLeft) || beside, qPrintable(where));

    // The picker window: a text field that was not there, typed into as it opens, without a
    // click into it first.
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
    // Another city in each further run in this process: the application keeps the city an earlier
    // run saved, and the field would show it before the pick.
    static int runs = 0;
    const bool again = runs++ % 2;
    const QString city = again ? QStringLiteral("深圳") : QStringLiteral("广州");
    input.type(again ? QStringLiteral("Shenzhen") : QStringLiteral("Guangzhou"));

    QTRY_VERIFY_WITH_TIMEOUT(!(found = showing([&city](const AccessibleNode& n) {
                                   return n.name.startsWith(city);
                               })).isEmpty(),
                             30000);
    const QImage fieldBeforePick = e2e::grabScreen(outputFolder(), QString()).copy(cityField);
    input.click(found.first().rect.center());
    // After a pick, once the field shows the city (its pixels change from the hint's), the
    // picker stays open where it opened.
    QTRY_VERIFY_WITH_TIMEOUT(e2e::grabScreen(outputFolder(), QString()).copy(cityField) != fieldBeforePick, 20000);
    QCOMPARE(pickerWindow(m_display), picker);
    e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-weather")));
    // Done picking, the user closes it with the button at its top right.
    input.click(QPoint(picker->right() - 23, picker->top() + 24));
    QTRY_VERIFY_WITH_TIMEOUT(!pickerWindow(m_display), 10000);

    // Save under the weather card. On a busy machine the accessibility bus can still report the
    // button where it stood before the pick moved the card's rows, so a click that starts no
    // check is given again at the button's newest place.
    const QString weatherCheck = QStringLiteral("/api/tikora/weather/weatherInfo");
    // What of the window shows on the screen: on a low screen the window fits the screen and the
    // card's Save may lie below its edge, inside the list, which is then scrolled to it.
    const auto inView = [&](const QRect& rect) {
        QRect view = screen;
        for (const AccessibleNode& n : nodes())
            if (n.depth == 0 && n.showing && n.rect.contains(cityField.center()))
                view = view.intersected(n.rect);
        return view.contains(rect);
    };
    const auto pressSave = [&] {
        QList<AccessibleNode> buttons;
        if (!QTest::qWaitFor([&] { return !(buttons = saveButtonsBelow(title)).isEmpty(); }, 10000))
            return false;
        for (int turn = 0; turn < 20 && !inView(buttons.first().rect); ++turn) {
            input.click(cityField.center(), Button5);
            if (!QTest::qWaitFor([&] { return !(buttons = saveButtonsBelow(title)).isEmpty(); }, 10000))
                return false;
        }
        const int checksBefore = m_cloud.count(weatherCheck);
        input.click(buttons.first().rect.center());
        for (int attempt = 0; attempt < 3 && !QTest::qWaitFor([&] { return m_cloud.count(weatherCheck) > checksBefore; }, 10000);
             ++attempt) {
            if (!(buttons = saveButtonsBelow(title)).isEmpty())
                input.click(buttons.first().rect.center());
        }
        return m_cloud.count(weatherCheck) > checksBefore;
    };
    const auto failureLine = [&] {
        return showing([](const AccessibleNode& n) {
            return n.role == QLatin1String("label") && n.name.contains(QLatin1String("HTTP 500"));
        });
    };

    // The cloud fails: beside Save its whole cause, on more than one line where the row is
    // narrower than the text, inside the screen.
    m_cloud.script("POST", weatherCheck, R"({"succ":false,"code":500,"error":"internal"})", 500);
    QVERIFY(pressSave());
    QTRY_VERIFY_WITH_TIMEOUT(!(found = failureLine()).isEmpty(), 20000);
    // On a low screen the card's last row lies below the window's edge: the list is scrolled to it.
    for (int turn = 0; turn < 20 && !screen.contains(found.first().rect); ++turn) {
        input.click(cityField.center(), Button5);
        QTest::qWait(100);
        found = failureLine();
        QVERIFY(!found.isEmpty());
    }
    const AccessibleNode failure = found.first();
    QVERIFY2(failure.name.endsWith(shown("Try again later.", "Versuchen Sie es später erneut.")), qPrintable(failure.name));
    QVERIFY2(failure.rect.height() >= 30, qPrintable(QStringLiteral("%1: %2 px high").arg(failure.name).arg(failure.rect.height())));
    QVERIFY(screen.contains(failure.rect));
    QTest::qWait(300);
    e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-weather-failure")));

    // Asked again, the cloud takes its time: meanwhile the earlier failure is not shown.
    m_cloud.script("POST", weatherCheck, R"({"code":200,"data":{}})", 200, "application/json", QJsonObject{{"delay", 5}});
    const int sent = m_clock.count("POST /setToolsConfig");
    QVERIFY(pressSave());
    QTRY_VERIFY_WITH_TIMEOUT(failureLine().isEmpty(), 3000);
    QCOMPARE(m_clock.count("POST /setToolsConfig"), sent);
    e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-weather-retry")));
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig") > sent, 30000);
    QCOMPARE(m_cloud.lastEntry(QStringLiteral("/api/tikora/weather/weatherInfo")).value("plain").toObject().value("city").toString(),
             city);
    const QJsonObject body = QJsonDocument::fromJson(m_clock.requests("POST /setToolsConfig").at(sent).body).object();
    const QJsonObject weather = body.value("toolsInfos").toObject().value("weather").toObject();
    QCOMPARE(weather.value("city").toString(), city);
    QVERIFY(!weather.value("lat").toString().isEmpty());
    // Back on the page the module opens with, for the functions that follow.
    showPage(shown("Social Media", "Soziale Medien"));
}

// The picker closed with its button and opened again for another city: it shows the earlier
// search, and what is typed now is a new search whose city is found. With the picker open after
// the pick, the cloud's refusal of Save reads beside the button, not hidden under the picker.
void tst_DeskClockModule::weatherPickerSearchesAgainBesideSave()
{
    e2e::X11Input input(m_display);
    // Waits are bounded by the clock, not by a count of tries: one walk of the window's tree over
    // the accessibility bus can take seconds on a busy machine.
    const auto showing = [this](const std::function<bool(const AccessibleNode&)>& match) {
        return e2e::findNodes(nodes(), [&match](const AccessibleNode& n) { return n.showing && match(n); });
    };
    const bool german = runLocale().startsWith(QLatin1String("de"));
    // Typed as on an English keyboard; found under the names the city data gives them.
    const QString first = german ? QStringLiteral("Munich") : QStringLiteral("Berlin");
    const QString firstFound = german ? QStringLiteral("München") : QStringLiteral("Berlin");
    // The city picked differs from the one a run before this one left in the field, so that the
    // field is seen to change when it is picked.
    static int runs = 0;
    const bool again = ++runs % 2 == 0;
    const QString second = german ? (again ? QStringLiteral("Berlin") : QStringLiteral("Nuremberg"))
                                  : (again ? QStringLiteral("Munich") : QStringLiteral("New York"));
    const QString secondFound = german ? (again ? QStringLiteral("Berlin") : QStringLiteral("Nürnberg"))
                                       : (again ? QStringLiteral("München") : QStringLiteral("New York City"));
    const QString tools = shown("Tools", "Werkzeuge");
    const QString weatherName = shown("Weather", "Wetter");
    QList<AccessibleNode> found;
    QVERIFY(QTest::qWaitFor(
        [&] { return !(found = showing([&tools](const AccessibleNode& n) { return n.name == tools; })).isEmpty(); }, 90000));
    input.click(found.first().rect.center());
    const auto weatherTitle = [&weatherName](const AccessibleNode& n) {
        return n.role == QLatin1String("label") && n.name == weatherName;
    };
    QVERIFY(QTest::qWaitFor([&] { return !(found = showing(weatherTitle)).isEmpty(); }, 20000));
    const QRect title = found.first().rect;
    const auto cityFields = [&] {
        QList<AccessibleNode> fields = showing([&title](const AccessibleNode& n) {
            return n.role == QLatin1String("text") && n.rect.top() > title.bottom() && n.rect.top() < title.bottom() + 120;
        });
        std::sort(fields.begin(), fields.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.y() < b.rect.y(); });
        return fields;
    };
    // The card is opened by the arrow at the right end of its header row, unless an earlier
    // function left it open; it is left as it was found.
    QList<AccessibleNode> arrows = showing([&title](const AccessibleNode& n) {
        return n.role == QLatin1String("graphic") && qAbs(n.rect.center().y() - title.center().y()) < 16
            && n.rect.left() > title.right();
    });
    QVERIFY(!arrows.isEmpty());
    std::sort(arrows.begin(), arrows.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.x() < b.rect.x(); });
    const QPoint arrow = arrows.last().rect.center();
    const bool opened = cityFields().isEmpty();
    if (opened)
        input.click(arrow);
    QVERIFY(QTest::qWaitFor([&] { return !(found = cityFields()).isEmpty(); }, 20000));
    const QRect cityField = found.first().rect;
    const QRect screen(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                       DisplayHeight(m_display, DefaultScreen(m_display)));
    const auto row = [&showing](const QString& city) {
        return showing([&city](const AccessibleNode& n) { return n.name.startsWith(city + QStringLiteral(" - ")); });
    };
    std::optional<QRect> picker;
    const auto closePicker = [&] {
        if ((picker = pickerWindow(m_display)))
            input.click(QPoint(picker->right() - 23, picker->top() + 24));
        return QTest::qWaitFor([this] { return !pickerWindow(m_display); }, 10000);
    };
    const auto leave = qScopeGuard([&] {
        closePicker();
        if (opened)
            input.click(arrow);
    });

    // Opened, a first city typed and found, closed with the button at its top right.
    input.click(cityField.center());
    QVERIFY(QTest::qWaitFor([&] { return (picker = pickerWindow(m_display)).has_value(); }, 20000));
    // An earlier function's search, if any, is replaced by this one.
    input.type(first);
    QVERIFY(QTest::qWaitFor([&] { return !row(firstFound).isEmpty(); }, 30000));
    e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-citypicker-first")));
    QVERIFY(closePicker());

    // Opened again: the earlier search with its city; typed over, a new search finds the other.
    input.click(cityField.center());
    QVERIFY(QTest::qWaitFor([&] { return (picker = pickerWindow(m_display)).has_value(); }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return !row(firstFound).isEmpty(); }, 20000));
    QTest::qWait(300);
    e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-citypicker-again")));
    input.type(second);
    const auto inPicker = [&] {
        QStringList names;
        for (const AccessibleNode& n : showing([&picker](const AccessibleNode& n) { return picker->contains(n.rect); }))
            names << n.role + QStringLiteral(": ") + n.texts().simplified();
        return names.join(QStringLiteral("; "));
    };
    const bool secondShown = QTest::qWaitFor([&] { return !(found = row(secondFound)).isEmpty(); }, 30000);
    e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-citypicker-second")));
    QVERIFY2(secondShown,
             qPrintable(QStringLiteral("%1 typed after %2 is not found; the picker shows %3").arg(second, first, inPicker())));
    QVERIFY(QTest::qWaitFor([&] { return row(firstFound).isEmpty(); }, 10000));

    // Picked: the field shows the city, the picker stays open.
    const QImage fieldBeforePick = e2e::grabScreen(outputFolder(), QString()).copy(cityField);
    input.click(found.first().rect.center());
    QVERIFY(QTest::qWaitFor(
        [&] { return e2e::grabScreen(outputFolder(), QString()).copy(cityField) != fieldBeforePick; }, 20000));
    QCOMPARE(pickerWindow(m_display), picker);

    // Save, refused by the cloud: its answer beside the button, in view with the picker open.
    const QString weatherCheck = QStringLiteral("/api/tikora/weather/weatherInfo");
    m_cloud.script("POST", weatherCheck, R"({"succ":false,"code":500,"error":"internal"})", 500);
    const auto answerAgain = qScopeGuard([&] { m_cloud.script("POST", weatherCheck, R"({"code":200,"data":{}})"); });
    QVERIFY(QTest::qWaitFor([&] { return !(found = saveButtonsBelow(title)).isEmpty(); }, 10000));
    const QRect button = found.first().rect;
    const int checksBefore = m_cloud.count(weatherCheck);
    input.click(button.center());
    QVERIFY(QTest::qWaitFor([&] { return m_cloud.count(weatherCheck) > checksBefore; }, 20000));
    const auto failureLine = [&] {
        return showing([](const AccessibleNode& n) {
            return n.role == QLatin1String("label") && n.name.contains(QLatin1String("HTTP 500"));
        });
    };
    QVERIFY(QTest::qWaitFor([&] { return !(found = failureLine()).isEmpty(); }, 20000));
    const QRect line = found.first().rect;
    QVERIFY((picker = pickerWindow(m_display)).has_value());
    // The line is in the window's tree a moment before it is drawn: grabbed until its text shows.
    QImage shot;
    QTest::qWaitFor(
        [&] {
            shot = e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-weather-failure-picker")));
            return e2e::findColour(shot, line, Qt::white, 40).count > 30;
        },
        10000);
    const auto text = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    const QString where = QStringLiteral("picker %1, Save %2, its answer %3, screen %4")
                              .arg(text(*picker), text(button), text(line), text(screen));
    QVERIFY2(screen.contains(*picker) && screen.contains(line), qPrintable(where));
    QVERIFY2(!picker->intersects(button) && !picker->intersects(line), qPrintable(where));
    // On the screen the answer's white text shows where the line is, not the picker's panel.
    const int panel = e2e::findColour(shot, line, QColor(0x18, 0x19, 0x1B), 2).count;
    const int white = e2e::findColour(shot, line, Qt::white, 40).count;
    QVERIFY2(white > 30 && panel < line.width() * line.height() / 4,
             qPrintable(QStringLiteral("%1: %2 white, %3 of the picker's panel").arg(where).arg(white).arg(panel)));
}

// The picker open beside the weather editor, Escape closes it as its button does; open again, the
// user goes to the General page: the picker goes with its editor, and the page's fields are not
// under it, neither by the windows on the screen nor in the grab where the picker stood.
void tst_DeskClockModule::weatherPickerGoesWithItsPage()
{
    e2e::X11Input input(m_display);
    const auto showing = [this](const std::function<bool(const AccessibleNode&)>& match) {
        return e2e::findNodes(nodes(), [&match](const AccessibleNode& n) { return n.showing && match(n); });
    };
    const QString tools = shown("Tools", "Werkzeuge");
    const QString weatherName = shown("Weather", "Wetter");
    const QString general = shown("General", "Allgemein");
    QList<AccessibleNode> found;
    QVERIFY(QTest::qWaitFor(
        [&] { return !(found = showing([&tools](const AccessibleNode& n) { return n.name == tools; })).isEmpty(); }, 90000));
    input.click(found.first().rect.center());
    QVERIFY(QTest::qWaitFor([&] {
        return !(found = showing([&weatherName](const AccessibleNode& n) {
                     return n.role == QLatin1String("label") && n.name == weatherName;
                 })).isEmpty();
    }, 20000));
    const QRect title = found.first().rect;
    const auto cityFields = [&] {
        QList<AccessibleNode> fields = showing([&title](const AccessibleNode& n) {
            return n.role == QLatin1String("text") && n.rect.top() > title.bottom() && n.rect.top() < title.bottom() + 120;
        });
        std::sort(fields.begin(), fields.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.y() < b.rect.y(); });
        return fields;
    };
    // The card opened by its arrow unless an earlier function left it open.
    if (cityFields().isEmpty()) {
        QList<AccessibleNode> arrows = showing([&title](const AccessibleNode& n) {
            return n.role == QLatin1String("graphic") && qAbs(n.rect.center().y() - title.center().y()) < 16
                && n.rect.left() > title.right();
        });
        QVERIFY(!arrows.isEmpty());
        std::sort(arrows.begin(), arrows.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.x() < b.rect.x(); });
        input.click(arrows.last().rect.center());
    }
    QVERIFY(QTest::qWaitFor([&] { return !(found = cityFields()).isEmpty(); }, 20000));
    const QRect cityField = found.first().rect;
    const auto leave = qScopeGuard([&] {
        if (const std::optional<QRect> open = pickerWindow(m_display))
            input.click(QPoint(open->right() - 23, open->top() + 24));
        showPage(shown("Social Media", "Soziale Medien"));
    });

    std::optional<QRect> picker;
    input.click(cityField.center());
    QVERIFY(QTest::qWaitFor([&] { return (picker = pickerWindow(m_display)).has_value(); }, 20000));
    input.key(XK_Escape);
    QVERIFY2(QTest::qWaitFor([this] { return !pickerWindow(m_display); }, 10000), "Escape left the picker open");

    // Open again and drawn: its panel's border runs down both its sides.
    input.click(cityField.center());
    QVERIFY(QTest::qWaitFor([&] { return (picker = pickerWindow(m_display)).has_value(); }, 20000));
    const QRect stood = *picker;
    const QColor border(0x4F, 0x50, 0x58);
    const auto borderShown = [&](const QImage& shot) {
        const int height = stood.height() - 32;
        return e2e::findColour(shot, QRect(stood.left(), stood.top() + 16, 3, height), border, 6).count
            + e2e::findColour(shot, QRect(stood.right() - 2, stood.top() + 16, 3, height), border, 6).count;
    };
    int before = 0;
    QVERIFY2(QTest::qWaitFor([&] { return (before = borderShown(e2e::grabScreen(outputFolder(), QString()))) > stood.height(); },
                             10000),
             qPrintable(QStringLiteral("the picker's border is not drawn: %1 pixels").arg(before)));

    // The General page from the side bar.
    QVERIFY(QTest::qWaitFor([&] {
        return !(found = showing([&general](const AccessibleNode& n) {
                     return n.role != QLatin1String("label") && n.name == general;
                 })).isEmpty();
    }, 20000));
    input.click(found.first().rect.center());
    QVERIFY(QTest::qWaitFor([&] {
        return !showing([&general](const AccessibleNode& n) { return n.role == QLatin1String("label") && n.name == general; })
                    .isEmpty();
    }, 20000));
    QVERIFY2(QTest::qWaitFor([this] { return !pickerWindow(m_display); }, 10000),
             "the picker stays open over the General page");
    // The page's fields; where the picker stood, none of its border is drawn any more.
    const QStringList fieldRoles{"push button", "combo box", "text", "check box", "spin box", "toggle button", "slider"};
    const QList<AccessibleNode> fields = showing([&](const AccessibleNode& n) { return fieldRoles.contains(n.role); });
    QVERIFY(!fields.isEmpty());
    QImage shot;
    int after = 0;
    const bool clear = QTest::qWaitFor(
        [&] {
            shot = e2e::grabScreen(outputFolder(), grabName(QStringLiteral("deskclockmodule-general-after-picker")));
            return (after = borderShown(shot)) < before / 10;
        },
        10000);
    const auto text = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    QVERIFY2(clear, qPrintable(QStringLiteral("the picker's border still shows at %1: %2 pixels, %3 while it was open")
                                   .arg(text(stood)).arg(after).arg(before)));
    // No window of the picker's size over any of the page's fields.
    const std::optional<QRect> over = pickerWindow(m_display);
    for (const AccessibleNode& field : fields) {
        QVERIFY2(!over || !over->intersects(field.rect),
                 qPrintable(QStringLiteral("%1 \"%2\" at %3 under the picker").arg(field.role, field.name, text(field.rect))));
    }
}

QTEST_MAIN(tst_DeskClockModule)
#include "tst_deskclockmodule.moc"
