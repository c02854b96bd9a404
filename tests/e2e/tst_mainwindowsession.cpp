// The main window as a user meets it: the real application on the test X server, the real deck
// program on its tapped simulated link, both on a private root. The window is read from outside,
// as a screen reader reads it (widget roles, texts, tooltips and rectangles over AT-SPI), and by
// the pixels of grabs of the whole screen; it is worked by XTest pointer and keyboard events. The
// grabs are kept as PNG files in the build folder's "mainwindow" folder for a person to look at.

#include "accessibilitybus.h"
#include "deckappfixture.h"
#include "readability.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QUuid>
#include <QTest>

#include "x11input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <memory>

using decktap::deckKeyReport;
using decktap::LinkFrame;
using decktap::readText;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;
using e2e::ColourSpot;
using e2e::X11Input;
using e2e::findColour;
using e2e::solidPng;

namespace {

const QString kProfileName = QStringLiteral("Studio Check");
const QString kTypedTitle = QStringLiteral("typed7title");

// Solid key icons, one colour per key, none alike (nor like the window's greys).
struct ColouredKey
{
    QString position;  // "column_row"
    QColor colour;
    QString title;
};
const QList<ColouredKey> kPageOne = {{QStringLiteral("0_0"), QColor(220, 40, 40), QStringLiteral("Red1")},
                                     {QStringLiteral("1_0"), QColor(40, 180, 60), QStringLiteral("Green1")},
                                     {QStringLiteral("2_0"), QColor(40, 80, 220), QStringLiteral("Blue1")},
                                     {QStringLiteral("0_1"), QColor(230, 200, 30), QStringLiteral("Yellow1")}};
const QList<ColouredKey> kPageTwo = {{QStringLiteral("0_0"), QColor(200, 40, 200), QStringLiteral("Magenta2")},
                                     {QStringLiteral("1_0"), QColor(30, 200, 200), QStringLiteral("Cyan2")},
                                     {QStringLiteral("2_1"), QColor(240, 130, 20), QStringLiteral("Orange2")}};
// Page one's last key of the first row goes to the next page; its icon has a colour of its own.
const QString kNextKey = QStringLiteral("4_0");
const QColor kNextColour(120, 60, 200);

int keyIndex(const QString& position)
{
    const QStringList parts = position.split(QLatin1Char('_'));
    return parts.value(0).toInt() + 5 * parts.value(1).toInt();
}

bool isCjk(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF)
        || (u >= 0xFF00 && u <= 0xFFEF);
}

bool sameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Whether something is drawn in the area: the share of pixels that stand out from the area's
// most common colour by a visible step.
double drawnShare(const QImage& image, const QRect& area, int step = 60)
{
    const QRect bounded = area.intersected(image.rect());
    if (bounded.isEmpty())
        return 0;
    QHash<QRgb, int> counts;
    for (int y = bounded.top(); y <= bounded.bottom(); ++y)
        for (int x = bounded.left(); x <= bounded.right(); ++x)
            ++counts[image.pixel(x, y) & 0xFFF0F0F0];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    int standing = 0;
    for (int y = bounded.top(); y <= bounded.bottom(); ++y)
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qGray(p) - qGray(background)) >= step || qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background))
                        + qAbs(qBlue(p) - qBlue(background))
                    >= 2 * step)
                ++standing;
        }
    return double(standing) / double(bounded.width() * bounded.height());
}

}  // namespace

class tst_MainWindowSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void sessionInEnglish();
    void firstConnectionBringsDefaultProfile();
    void windowInGerman();
    void secondaryWindows_data();
    void secondaryWindows();

private:
    struct Session
    {
        DeckAppFixture fixture;
        e2e::AccessibilityBus bus;
        QString service;
    };

    // Starts the deck program, a private accessibility bus and the application on the session's
    // root; with `english` the stored interface language is English, and the environment's
    // locale is `locale`. Empty on success, else what went wrong.
    QString startSession(Session& session, const QString& locale, bool english);
    QList<AccessibleNode> nodes() const;
    AccessibleNode mainWindow(const QList<AccessibleNode>& all) const;
    QImage grab(const QString& name) const;
    // The deck's name as the application stored it in its device file.
    QString deckName() const;
    // The page package the deck unpacked last, as its manifest.
    QJsonObject deckPage() const;
    // Where the coloured keys of a page are shown; a key missing from the window has no entry.
    QMap<QString, QPoint> shownKeys(const QImage& shot, const QRect& area, const QList<ColouredKey>& keys) const;
    bool showsPage(const QList<ColouredKey>& page, const QList<ColouredKey>& other, QString* why = nullptr) const;
    bool menuOpen(QRect* where = nullptr) const;
    void closeMenu();
    QString anyFileUnder(const QString& folder, const QString& text) const;

    Display* m_display = nullptr;
    std::unique_ptr<X11Input> m_input;
    std::unique_ptr<Session> m_session;
    QString m_grabs;
    int m_boardBottom = -1;
};

void tst_MainWindowSession::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY2(XTestQueryExtension(m_display, &event, &error, &major, &minor), "the X server has no XTest");
    // One press must stay one press on a busy machine.
    XAutoRepeatOff(m_display);
    m_input = std::make_unique<X11Input>(m_display);
    m_grabs = QStringLiteral(TAVELO_BUILD_DIR "/mainwindow");
    QVERIFY(QDir().mkpath(m_grabs));
}

void tst_MainWindowSession::cleanup()
{
    m_boardBottom = -1;
    if (!m_session)
        return;
    const bool failed = QTest::currentTestFailed();
    if (failed)
        grab(QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral("-failed"));
    m_session->fixture.stopAll(failed);
    m_session->bus.stop();
    m_session.reset();
}

void tst_MainWindowSession::cleanupTestCase()
{
    m_input.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

QString tst_MainWindowSession::startSession(Session& session, const QString& locale, bool english)
{
    DeckAppFixture& fixture = session.fixture;
    if (!fixture.init() || !fixture.startDeck())
        return fixture.errorString();
    if (!session.bus.start(fixture.path(QStringLiteral("dbus"))))
        return session.bus.errorString();
    if (english
        && !DeckAppFixture::writeFile(fixture.configHome() + QStringLiteral("/TaveloWorks/TaveloDeck.conf"),
                                      "[General]\nLanguage=en_US\n"))
        return QStringLiteral("cannot write the settings");
    // The first-start tour would cover the window this test works; its record says it was seen.
    if (!DeckAppFixture::writeFile(fixture.dataRoot() + QStringLiteral("ui.txt"), QByteArray()))
        return QStringLiteral("cannot write the guide record");
    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    app.environment = session.bus.environment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        app.environment.insert(QString::fromLatin1(name), locale);
    app.environment.insert(QStringLiteral("LANGUAGE"), locale.left(2));
    if (!fixture.startApp(app))
        return fixture.errorString();
    const bool up = DeckAppFixture::waitFor(
        [&] {
            session.service = session.bus.serviceOf(fixture.app().processId());
            return !session.service.isEmpty() || fixture.app().state() == QProcess::NotRunning;
        },
        60000);
    if (!up || session.service.isEmpty())
        return QStringLiteral("the application's widgets never showed on the accessibility bus");
    return {};
}

QList<AccessibleNode> tst_MainWindowSession::nodes() const
{
    return m_session ? m_session->bus.tree(m_session->service) : QList<AccessibleNode>();
}

AccessibleNode tst_MainWindowSession::mainWindow(const QList<AccessibleNode>& all) const
{
    AccessibleNode best;
    for (const AccessibleNode& node : all)
        if (node.depth == 0 && node.name.contains(QLatin1String("Tavelo Studio"))
            && node.rect.width() * node.rect.height() > best.rect.width() * best.rect.height())
            best = node;
    return best;
}

QImage tst_MainWindowSession::grab(const QString& name) const
{
    return e2e::grabScreen(m_grabs, name);
}

QString tst_MainWindowSession::deckName() const
{
    const QJsonArray devices = QJsonDocument::fromJson(readText(m_session->fixture.deviceFile()).toUtf8())
                                   .object()
                                   .value(QStringLiteral("Devices"))
                                   .toArray();
    for (const QJsonValue& device : devices)
        if (device.toObject().value(QStringLiteral("UUID")).toString() == e2e::kDeckSerial)
            return device.toObject().value(QStringLiteral("Name")).toString();
    return {};
}

QJsonObject tst_MainWindowSession::deckPage() const
{
    return QJsonDocument::fromJson(m_session->fixture.deckPage().toUtf8()).object();
}

QMap<QString, QPoint> tst_MainWindowSession::shownKeys(const QImage& shot, const QRect& area,
                                                       const QList<ColouredKey>& keys) const
{
    QMap<QString, QPoint> shown;
    for (const ColouredKey& key : keys) {
        const ColourSpot spot = findColour(shot, area, key.colour);
        // A key of the window is tens of pixels wide; a few stray pixels are no key.
        if (spot.count >= 400)
            shown.insert(key.position, spot.centre);
    }
    return shown;
}

// The page's coloured keys are all shown, each in its column and row (left to right, top to
// bottom as their positions say), and none of the other page's.
bool tst_MainWindowSession::showsPage(const QList<ColouredKey>& page, const QList<ColouredKey>& other, QString* why) const
{
    const AccessibleNode window = mainWindow(nodes());
    if (window.rect.isEmpty()) {
        if (why)
            *why = QStringLiteral("no main window");
        return false;
    }
    // The key board lies above the page tabs; the key editor below them shows a key's icon too.
    const QRect area = m_boardBottom > 0 ? QRect(window.rect.topLeft(), QPoint(window.rect.right(), m_boardBottom)) : window.rect;
    const QImage shot = grab({});
    const QMap<QString, QPoint> shown = shownKeys(shot, area, page);
    const QMap<QString, QPoint> strays = shownKeys(shot, area, other);
    if (shown.size() != page.size() || !strays.isEmpty()) {
        if (why)
            *why = QStringLiteral("keys shown %1 of %2, keys of the other page %3")
                       .arg(QStringList(shown.keys()).join(QLatin1Char(' ')))
                       .arg(page.size())
                       .arg(QStringList(strays.keys()).join(QLatin1Char(' ')));
        return false;
    }
    for (auto a = shown.cbegin(); a != shown.cend(); ++a)
        for (auto b = shown.cbegin(); b != shown.cend(); ++b) {
            const int dc = keyIndex(b.key()) % 5 - keyIndex(a.key()) % 5;
            const int dr = keyIndex(b.key()) / 5 - keyIndex(a.key()) / 5;
            const QPoint d = b.value() - a.value();
            const bool columnsAgree = dc > 0 ? d.x() > 10 : dc < 0 ? d.x() < -10 : qAbs(d.x()) <= 10;
            const bool rowsAgree = dr > 0 ? d.y() > 10 : dr < 0 ? d.y() < -10 : qAbs(d.y()) <= 10;
            if (!columnsAgree || !rowsAgree) {
                if (why)
                    *why = QStringLiteral("keys %1 and %2 are not where their positions put them").arg(a.key(), b.key());
                return false;
            }
        }
    return true;
}

bool tst_MainWindowSession::menuOpen(QRect* where) const
{
    return e2e::findPopup(m_display, where);
}

void tst_MainWindowSession::closeMenu()
{
    m_input->key(XK_Escape);
    if (!DeckAppFixture::waitFor([this] { return !menuOpen(); }, 5000)) {
        // A menu that ignores the key goes with a click on the window's empty title bar.
        const AccessibleNode window = mainWindow(nodes());
        m_input->click(window.rect.topLeft() + QPoint(window.rect.width() / 3, 20));
    }
}

QString tst_MainWindowSession::anyFileUnder(const QString& folder, const QString& text) const
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).size() < 4 * 1024 * 1024 && readText(path).contains(text))
            return path;
    }
    return {};
}

// Records each check of a long session and goes on, so one run tells every part that fails; the
// session fails at its end with the list. Checks that later steps build on stop it at once.
class Checks
{
public:
    bool operator()(bool ok, const QString& what)
    {
        qInfo().noquote() << (ok ? "check passed:" : "CHECK FAILED:") << what;
        if (!ok)
            m_failed << what;
        return ok;
    }
    bool within(const std::function<bool()>& condition, int timeoutMs, const QString& what)
    {
        return (*this)(DeckAppFixture::waitFor(condition, timeoutMs), what);
    }
    QStringList failed() const { return m_failed; }

private:
    QStringList m_failed;
};

// A two-page profile with solid key colours, in English: the window's parts, the page followed
// from the deck and from the tabs, an action dropped on a key, a title typed into the key's
// editor, the menus, and the deck going away and coming back.
void tst_MainWindowSession::sessionInEnglish()
{
    m_session = std::make_unique<Session>();
    DeckAppFixture& fixture = m_session->fixture;
    QVERIFY2(fixture.init(), qPrintable(fixture.errorString()));

    // The profile, its icons in its pages' folders.
    QStringList ids{QUuid::createUuid().toString(QUuid::WithoutBraces), QUuid::createUuid().toString(QUuid::WithoutBraces)};
    const QString profile = fixture.newProfileFolder();
    const auto page = [&](int index, const QList<ColouredKey>& keys, bool withNext) {
        QJsonObject actions;
        const QString folder = DeckAppFixture::pageFolder(profile, ids.at(index));
        for (const ColouredKey& key : keys) {
            const QString icon = folder + QStringLiteral("/Images/") + key.title + QStringLiteral(".png");
            DeckAppFixture::writeFile(icon, solidPng(key.colour));
            actions.insert(key.position, DeckAppFixture::keyAction(QStringLiteral("com.tavelo.tavelodeck.system.open"), key.title,
                                                                   {{QStringLiteral("Path"), QStringLiteral("/bin/true")}}, icon));
        }
        if (withNext) {
            const QString icon = folder + QStringLiteral("/Images/next.png");
            DeckAppFixture::writeFile(icon, solidPng(kNextColour));
            actions.insert(kNextKey, DeckAppFixture::keyAction(QStringLiteral("com.tavelo.tavelodeck.page.next"),
                                                               QStringLiteral("Next"), {}, icon));
        }
        return DeckAppFixture::keypadPage(actions);
    };
    fixture.writeProfile({page(0, kPageOne, true), page(1, kPageTwo, false)}, kProfileName, e2e::kDeckSerial, &ids, profile);
    QVERIFY(fixture.markInstalled());
    QList<ColouredKey> pageOne = kPageOne;
    pageOne.append({kNextKey, kNextColour, QStringLiteral("Next")});

    const QString started = startSession(*m_session, QStringLiteral("en_US.UTF-8"), true);
    QVERIFY2(started.isEmpty(), qPrintable(started));

    // The deck is found and the profile's first page reaches it.
    QTRY_VERIFY_WITH_TIMEOUT(readText(fixture.deviceFile()).contains(e2e::kDeckSerial), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(fixture.deckPage().contains(QStringLiteral("Red1")), qPrintable(fixture.deckPage()), 60000);

    Checks check;
    QString why;
    // The window: at least 1280 x 768, titled "Tavelo Studio", showing the first page's keys.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow(nodes()).rect.width() > 0, 30000);
    const AccessibleNode window = mainWindow(nodes());
    check(window.rect.width() >= 1280 && window.rect.height() >= 768,
          QStringLiteral("window of at least 1280 x 768 (is %1 x %2)").arg(window.rect.width()).arg(window.rect.height()));
    check(window.name.trimmed() == QLatin1String("Tavelo Studio"), QStringLiteral("window title \"Tavelo Studio\" (is \"%1\")").arg(window.name));
    QTRY_VERIFY2_WITH_TIMEOUT(showsPage(pageOne, kPageTwo, &why), qPrintable(QStringLiteral("page one's key colours: ") + why), 30000);
    check(true, QStringLiteral("each key's colour on its key, page one"));

    // The title bar: the deck's name and "Connected", and the icon buttons with their tooltips.
    const QString name = deckName();
    QList<AccessibleNode> all = nodes();
    const QImage first = grab(QStringLiteral("english-page1"));
    const QRect titleBand(window.rect.left(), window.rect.top(), window.rect.width(), 72);
    const auto inTitleBar = [&](const AccessibleNode& node) { return titleBand.contains(node.rect.center()); };
    check(!name.isEmpty()
              && !findNodes(all, [&](const AccessibleNode& n) { return inTitleBar(n) && sameText(n.name, name); }).isEmpty(),
          QStringLiteral("the deck's name \"%1\" in the title bar").arg(name));
    const QList<AccessibleNode> connected =
        findNodes(all, [&](const AccessibleNode& n) { return inTitleBar(n) && sameText(n.name, QStringLiteral("Connected")); });
    QVERIFY2(check(!connected.isEmpty(), QStringLiteral("\"Connected\" in the title bar")), "no device button");
    const AccessibleNode deviceButton = connected.first();
    // The catalogue column starts where its tree does.
    const QList<AccessibleNode> trees = findNodes(all, [](const AccessibleNode& n) { return n.role == QLatin1String("tree"); });
    const int catalogueLeft = trees.isEmpty() ? window.rect.right() - 360 : trees.first().rect.left() - 24;
    QList<AccessibleNode> iconButtons = findNodes(all, [&](const AccessibleNode& n) {
        return inTitleBar(n) && n.role.contains(QLatin1String("button")) && n.rect.left() > deviceButton.rect.right()
            && n.rect.right() < catalogueLeft && n.rect.width() >= 16 && n.rect.height() >= 16;
    });
    std::sort(iconButtons.begin(), iconButtons.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.left() < b.rect.left(); });
    QStringList tooltips;
    int drawn = 0;
    for (const AccessibleNode& button : iconButtons) {
        if (!button.description.trimmed().isEmpty())
            tooltips << button.description.trimmed();
        if (drawnShare(first, button.rect, 40) > 0.03)
            ++drawn;
    }
    check(iconButtons.size() >= 5 && drawn >= 5, QStringLiteral("five icon buttons drawn in the title bar (%1 buttons, %2 drawn)").arg(iconButtons.size()).arg(drawn));
    check(tooltips.size() >= 5, QStringLiteral("their tooltips: ") + tooltips.join(QStringLiteral(", ")));

    // The profile strip with the profile's tile: a button under the title bar, drawn.
    const QList<AccessibleNode> strip = findNodes(all, [&](const AccessibleNode& n) {
        return n.role.contains(QLatin1String("button")) && n.rect.top() >= titleBand.bottom() && n.rect.bottom() < titleBand.bottom() + 70
            && n.rect.width() >= 20 && drawnShare(first, n.rect, 40) > 0.03;
    });
    check(!strip.isEmpty(), QStringLiteral("the profile strip shows a tile"));
    // Where the profile's name shows, for the person reading the log; the tile may carry only its icon.
    qInfo().noquote() << "profile name shown:"
                      << !findNodes(all, [&](const AccessibleNode& n) { return n.texts().contains(kProfileName, Qt::CaseInsensitive); }).isEmpty();

    // The page tabs "1", "2" and "+", in a row and whole inside their frame.
    QMap<QString, int> tabs;
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i).role == QLatin1String("page tab"))
            tabs.insert(all.at(i).name.trimmed(), i);
    QVERIFY2(check(tabs.contains(QStringLiteral("1")) && tabs.contains(QStringLiteral("2")) && tabs.contains(QStringLiteral("+")),
                   QStringLiteral("page tabs 1, 2, + (are: %1)").arg(QStringList(tabs.keys()).join(QLatin1Char(' ')))),
             "no page tabs to work with");
    for (const QString& tab : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("+")})
        check(e2e::insideAncestors(all, tabs.value(tab)) && drawnShare(first, all.at(tabs.value(tab)).rect, 40) > 0.01,
              QStringLiteral("page tab \"%1\" whole inside its frame and drawn").arg(tab));
    const QRect tabOne = all.at(tabs.value(QStringLiteral("1"))).rect;
    m_boardBottom = tabOne.top() - 1;
    const QRect tabTwo = all.at(tabs.value(QStringLiteral("2"))).rect;
    const QRect tabPlus = all.at(tabs.value(QStringLiteral("+"))).rect;
    check(tabOne.center().x() < tabTwo.center().x() && tabTwo.center().x() < tabPlus.center().x()
              && qAbs(tabOne.center().y() - tabPlus.center().y()) <= 4,
          QStringLiteral("page tabs in a row"));

    // The editor hint, whole and readable.
    const QRegularExpression hintText(QStringLiteral("(select|choose).*(key|button)"), QRegularExpression::CaseInsensitiveOption);
    int hint = -1;
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i).role == QLatin1String("label") && hintText.match(all.at(i).name).hasMatch() && all.at(i).rect.top() > tabOne.bottom())
            hint = i;
    check(hint >= 0 && e2e::insideAncestors(all, hint) && window.rect.contains(all.at(hint).rect) && all.at(hint).rect.height() >= 12
              && drawnShare(first, all.at(hint).rect, 50) > 0.005,
          QStringLiteral("the editor hint whole and readable: \"%1\"").arg(hint >= 0 ? all.at(hint).name : QString()));

    // The search field and the catalogue with its categories, right of the keys.
    const QList<AccessibleNode> search = findNodes(all, [](const AccessibleNode& n) {
        return (n.role == QLatin1String("text") || n.role == QLatin1String("entry"))
            && n.texts().contains(QLatin1String("Search"), Qt::CaseInsensitive);
    });
    check(!search.isEmpty(), QStringLiteral("the \"Search\" field"));
    QStringList categories;
    for (const QString& category : {QStringLiteral("System"), QStringLiteral("Navigation"), QStringLiteral("Multi Action"),
                                    QStringLiteral("Sound"), QStringLiteral("Key Logic")})
        if (!findNodes(all, [&](const AccessibleNode& n) {
                 return sameText(n.name, category) && n.rect.left() >= catalogueLeft && window.rect.contains(n.rect.center());
             }).isEmpty())
            categories << category;
    check(categories.size() >= 3, QStringLiteral("catalogue categories shown: ") + categories.join(QStringLiteral(", ")));

    // No Chinese text is left in the English window.
    QStringList chinese;
    for (const AccessibleNode& node : std::as_const(all)) {
        const QString texts = node.texts();
        if (std::any_of(texts.cbegin(), texts.cend(), isCjk))
            chinese << node.role + QLatin1Char(' ') + texts.simplified();
    }
    check(chinese.isEmpty(), QStringLiteral("no Chinese text in the English window; found: ") + chinese.join(QStringLiteral(" | ")));

    // A page change on the deck shows in the window.
    const QMap<QString, QPoint> keysOne = shownKeys(first, window.rect, pageOne);
    QVERIFY(fixture.tap().sendToHost(deckKeyReport(uint8_t(keyIndex(kNextKey)), 1)));
    QVERIFY(fixture.tap().sendToHost(deckKeyReport(uint8_t(keyIndex(kNextKey)), 0)));
    check.within([&] { return fixture.deckPage().contains(QStringLiteral("Magenta2")); }, 30000,
                 QStringLiteral("the deck's next-page key brings page two to the deck"));
    check.within([&] { return showsPage(kPageTwo, pageOne, &why); }, 30000,
                 QStringLiteral("a page change on the deck shows in the window"));
    grab(QStringLiteral("english-page2-from-deck"));

    // The tabs: "1" brings page one back, "2" page two, each with its package to the deck.
    for (const auto& [tab, shown, hidden, title] :
         {std::tuple{tabOne, pageOne, kPageTwo, QStringLiteral("Red1")}, std::tuple{tabTwo, kPageTwo, pageOne, QStringLiteral("Magenta2")}}) {
        const qsizetype packages = fixture.tap().toDeck(1).size();
        m_input->click(tab.center());
        check.within([&] { return showsPage(shown, hidden, &why); }, 30000, QStringLiteral("tab %1 shows its page's colours").arg(title.right(1)));
        check.within([&] { return fixture.tap().toDeck(1).size() > packages && fixture.deckPage().contains(title); }, 30000,
                     QStringLiteral("tab %1 sends its page's package to the deck").arg(title.right(1)));
    }
    grab(QStringLiteral("english-page2-from-tab"));
    m_input->click(tabOne.center());
    QTRY_VERIFY2_WITH_TIMEOUT(showsPage(pageOne, kPageTwo, &why), qPrintable(why), 30000);

    // An action of the catalogue dragged onto the empty last key binds it, and the deck gets it.
    const QPoint column = keysOne.value(QStringLiteral("1_0")) - keysOne.value(QStringLiteral("0_0"));
    const QPoint row = keysOne.value(QStringLiteral("0_1")) - keysOne.value(QStringLiteral("0_0"));
    // The first row's fourth key and the second row's keys right of the first are empty.
    const QString emptyPosition = QStringLiteral("3_1");
    const QPoint emptyKey = keysOne.value(QStringLiteral("0_0")) + 3 * column + 1 * row;
    const auto catalogueAction = [&](const QString& text) {
        const QList<AccessibleNode> found = findNodes(nodes(), [&](const AccessibleNode& n) {
            return sameText(n.name, text) && n.rect.left() >= catalogueLeft && window.rect.contains(n.rect.center());
        });
        return found.isEmpty() ? AccessibleNode() : found.first();
    };
    if (catalogueAction(QStringLiteral("Next Page")).rect.isEmpty()) {
        // The category opens on a click, or else on a double click.
        const AccessibleNode navigation = catalogueAction(QStringLiteral("Navigation"));
        if (!navigation.rect.isEmpty()) {
            m_input->click(navigation.rect.center());
            if (!DeckAppFixture::waitFor([&] { return !catalogueAction(QStringLiteral("Next Page")).rect.isEmpty(); }, 5000))
                m_input->click(navigation.rect.center(), Button1, 2);
        }
    }
    const AccessibleNode nextPage = catalogueAction(QStringLiteral("Next Page"));
    if (check(!nextPage.rect.isEmpty(), QStringLiteral("the catalogue's \"Next Page\" action shown"))) {
        // The deck's unpacked pages and keys, to see which of them the drop changes.
        const auto deckFiles = [&] {
            QMap<QString, QByteArray> files;
            QDirIterator it(fixture.boardPath() + QStringLiteral("/tmp"), {QStringLiteral("*.json")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    files.insert(file.fileName(), file.readAll());
            }
            return files;
        };
        const QMap<QString, QByteArray> before = deckFiles();
        const QJsonValue keyBefore = deckPage().value(emptyPosition);
        const QString empty = QString::fromUtf8(QJsonDocument(QJsonObject{{emptyPosition, keyBefore}}).toJson());
        check(!empty.contains(QLatin1String("page.next")) && !empty.contains(QLatin1String("Next Page")),
              QStringLiteral("key %1 empty on the deck before the drop").arg(emptyPosition));
        m_input->drag(nextPage.rect.center(), emptyKey);
        const auto keyArrived = [&] {
            const QMap<QString, QByteArray> now = deckFiles();
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (before.value(it.key()) != it.value() && it.value().contains(emptyPosition.toUtf8())
                    && QJsonDocument::fromJson(it.value()).object().value(emptyPosition) != keyBefore)
                    return true;
            return false;
        };
        check.within(keyArrived, 30000,
                     QStringLiteral("an action dropped on an empty key reaches the deck"));
        grab(QStringLiteral("english-dropped"));
    }

    // A click on a key opens its editor; a title typed there reaches the deck.
    const auto fields = [&](const QList<AccessibleNode>& list) {
        return findNodes(list, [&](const AccessibleNode& n) {
            return (n.role == QLatin1String("text") || n.role == QLatin1String("entry")) && n.rect.top() > tabOne.bottom()
                && n.rect.right() < catalogueLeft;
        });
    };
    m_input->click(keysOne.value(QStringLiteral("0_0")));
    if (check.within([&] { return !fields(nodes()).isEmpty(); }, 20000, QStringLiteral("a key click opens its editor"))) {
        const QList<AccessibleNode> editor = nodes();
        // The title field is the one beside or under a "Title" label, else the editor's first field.
        AccessibleNode titleField = fields(editor).first();
        for (const AccessibleNode& label : findNodes(editor, [](const AccessibleNode& n) {
                 return n.role == QLatin1String("label") && n.name.contains(QLatin1String("Title"), Qt::CaseInsensitive);
             }))
            for (const AccessibleNode& field : fields(editor))
                if (qAbs(field.rect.center().y() - label.rect.center().y()) <= 12 && field.rect.left() > label.rect.left())
                    titleField = field;
        grab(QStringLiteral("english-editor"));
        m_input->click(titleField.rect.center());
        m_input->key(XK_a, XK_Control_L);
        m_input->type(kTypedTitle);
        m_input->key(XK_Return);
        check.within([&] { return !anyFileUnder(fixture.boardPath(), kTypedTitle).isEmpty(); }, 30000,
                     QStringLiteral("a title typed into the key's editor reaches the deck"));
        grab(QStringLiteral("english-title-typed"));
    }

    // The device, profile and explore buttons, and a right-click on a tab, open their menus.
    all = nodes();
    QList<AccessibleNode> profileButton = findNodes(all, [&](const AccessibleNode& n) {
        return n.role.contains(QLatin1String("button")) && n.texts().contains(QLatin1String("Profile"), Qt::CaseInsensitive)
            && !inTitleBar(n) && n.rect.right() < catalogueLeft;
    });
    if (profileButton.isEmpty()) {
        // Else the menu button under the profile's tile.
        for (const AccessibleNode& tile : strip)
            for (const AccessibleNode& below : findNodes(all, [&](const AccessibleNode& n) {
                     return n.role.contains(QLatin1String("button")) && n.rect.top() >= tile.rect.bottom() - 2
                         && n.rect.top() <= tile.rect.bottom() + 6 && qAbs(n.rect.center().x() - tile.rect.center().x()) <= 4;
                 }))
                profileButton = {below};
    }
    QList<AccessibleNode> exploreButton = findNodes(all, [&](const AccessibleNode& n) {
        return inTitleBar(n) && n.texts().contains(QLatin1String("Explore"), Qt::CaseInsensitive);
    });
    if (exploreButton.isEmpty() && !iconButtons.isEmpty())
        exploreButton = {iconButtons.first()};  // the first of the title bar's icon buttons
    QList<std::tuple<QString, QPoint, unsigned int>> menus = {{QStringLiteral("device"), deviceButton.rect.center(), Button1},
                                                              {QStringLiteral("tab"), tabOne.center(), Button3}};
    if (check(!profileButton.isEmpty(), QStringLiteral("a profile menu button (\"Profile\", or the one under the tile)")))
        menus.append({QStringLiteral("profile"), profileButton.first().rect.center(), Button1});
    if (check(!exploreButton.isEmpty(), QStringLiteral("the explore button")))
        menus.append({QStringLiteral("explore"), exploreButton.first().rect.center(), Button1});
    for (const auto& [what, at, button] : std::as_const(menus)) {
        if (menuOpen())
            closeMenu();
        m_input->click(at, button);
        const bool opened = check.within([this] { return menuOpen(); }, 10000, QStringLiteral("the %1 menu opens").arg(what));
        if (!opened) {
            grab(QStringLiteral("english-menu-") + what + QStringLiteral("-failed"));
            continue;
        }
        QRect menu;
        menuOpen(&menu);
        // The menu is on the bus before it is painted: its entries are waited for.
        DeckAppFixture::waitFor([&] { return drawnShare(grab({}), menu, 50) > 0.01; }, 5000);
        const QImage shot = grab(QStringLiteral("english-menu-") + what);
        check(menu.width() >= 40 && menu.height() >= 20 && drawnShare(shot, menu, 50) > 0.01,
              QStringLiteral("the %1 menu shows its entries").arg(what));
        closeMenu();
        check.within([this] { return !menuOpen(); }, 10000, QStringLiteral("the %1 menu closes").arg(what));
    }

    // The deck program stops: "Disconnected". It comes back: "Connected", and the same page on
    // the deck and in the window.
    const auto deviceState = [this, &inTitleBar](const QString& text) {
        return !findNodes(nodes(), [&](const AccessibleNode& n) { return inTitleBar(n) && sameText(n.name, text); }).isEmpty();
    };
    QVERIFY(fixture.stopDeck());
    // The device button's text once the deck has gone: it no longer says "Connected".
    const auto deviceText = [&] {
        const QList<AccessibleNode> buttons = findNodes(nodes(), [&](const AccessibleNode& n) {
            return inTitleBar(n) && n.role.contains(QLatin1String("button")) && n.rect.left() >= deviceButton.rect.left() - 4
                && n.rect.left() <= deviceButton.rect.left() + 4;
        });
        return buttons.isEmpty() ? QString() : buttons.first().name.trimmed();
    };
    DeckAppFixture::waitFor([&] { return !sameText(deviceText(), QStringLiteral("Connected")); }, 30000);
    check(sameText(deviceText(), QStringLiteral("Disconnected")),
          QStringLiteral("\"Disconnected\" after the deck went away (shows \"%1\")").arg(deviceText()));
    grab(QStringLiteral("english-disconnected"));
    QFile::remove(fixture.boardPath() + QStringLiteral("/tmp/icon/manifest.json"));
    QVERIFY2(fixture.startDeck(), qPrintable(fixture.errorString()));
    check.within([&] { return deviceState(QStringLiteral("Connected")); }, 60000, QStringLiteral("\"Connected\" after the deck came back"));
    check.within([&] { return fixture.deckPage().contains(QStringLiteral("Green1")); }, 30000,
                 QStringLiteral("the same page reaches the deck again"));
    check.within([&] { return showsPage(pageOne, kPageTwo, &why); }, 10000, QStringLiteral("the window shows the same page"));
    grab(QStringLiteral("english-reconnected"));

    QVERIFY2(check.failed().isEmpty(), qPrintable(QStringLiteral("failed: ") + check.failed().join(QStringLiteral("; "))));
}

// A fresh data root: the deck's first connection gives it its default profile, whose first page
// goes to the deck and shows in the window.
void tst_MainWindowSession::firstConnectionBringsDefaultProfile()
{
    m_session = std::make_unique<Session>();
    const QString started = startSession(*m_session, QStringLiteral("en_US.UTF-8"), true);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    DeckAppFixture& fixture = m_session->fixture;

    QTRY_VERIFY_WITH_TIMEOUT(!fixture.tap().toDeck(1).isEmpty(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!deckPage().isEmpty(), 30000);
    const QJsonObject page = deckPage();
    QStringList titles;
    for (auto it = page.constBegin(); it != page.constEnd(); ++it) {
        const QJsonArray views = it.value().toObject().value(QStringLiteral("ViewParam")).toArray();
        const QString title = views.isEmpty() ? QString() : views.first().toObject().value(QStringLiteral("Text")).toString();
        if (!title.trimmed().isEmpty())
            titles << title.trimmed();
    }
    QVERIFY2(!page.isEmpty(), "the deck got an empty first page");

    // The window shows the profile and its first page: tab "1", and the keys drawn above it.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow(nodes()).rect.width() >= 1280, 30000);
    const auto pageShown = [this] {
        const QList<AccessibleNode> all = nodes();
        return !findNodes(all, [](const AccessibleNode& n) { return n.role == QLatin1String("page tab") && sameText(n.name, QStringLiteral("1")); })
                    .isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(pageShown(), "no page tab \"1\"", 30000);
    const QList<AccessibleNode> all = nodes();
    const AccessibleNode window = mainWindow(all);
    const AccessibleNode tab = findNodes(all, [](const AccessibleNode& n) {
                                   return n.role == QLatin1String("page tab") && sameText(n.name, QStringLiteral("1"));
                               }).first();
    const QList<AccessibleNode> search = findNodes(all, [](const AccessibleNode& n) {
        return (n.role == QLatin1String("text") || n.role == QLatin1String("entry"))
            && n.texts().contains(QLatin1String("Search"), Qt::CaseInsensitive);
    });
    const int right = search.isEmpty() ? window.rect.right() - 360 : search.first().rect.left() - 1;
    const QRect keyArea(QPoint(window.rect.left(), window.rect.top() + 130), QPoint(right, tab.rect.top() - 4));
    // Keys with a title on the deck carry it in the window too, where the window names its keys;
    // the icons are drawn in any case.
    QTRY_VERIFY2_WITH_TIMEOUT(drawnShare(grab({}), keyArea, 50) > 0.05, "the window shows no keys of the default profile", 30000);
    const QImage shot = grab(QStringLiteral("default-profile"));
    Q_UNUSED(shot);
    QStringList namedInWindow;
    for (const QString& title : std::as_const(titles))
        if (!findNodes(all, [&](const AccessibleNode& n) { return n.texts().contains(title, Qt::CaseInsensitive); }).isEmpty())
            namedInWindow << title;
    qInfo().noquote() << "default page titles on the deck:" << titles << "named in the window:" << namedInWindow;

    // Ended by the system, the application exits cleanly; the default profile it imported on a
    // worker thread goes with it.
    QVERIFY(m_session->fixture.stopApp(30000));
    QCOMPARE(m_session->fixture.app().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_session->fixture.app().exitCode(), 0);
}

// German from the environment, with no stored language: the window's texts are German.
void tst_MainWindowSession::windowInGerman()
{
    m_session = std::make_unique<Session>();
    const QString started = startSession(*m_session, QStringLiteral("de_DE.UTF-8"), false);
    QVERIFY2(started.isEmpty(), qPrintable(started));

    QTRY_VERIFY_WITH_TIMEOUT(mainWindow(nodes()).rect.width() >= 1280, 60000);
    // The deck connects, so the device button has its connected text.
    QTRY_VERIFY_WITH_TIMEOUT(!m_session->fixture.tap().toDeck(1).isEmpty(), 60000);
    const QRegularExpression connectedDe(QStringLiteral("verbunden|verbindung"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression searchDe(QStringLiteral("such"), QRegularExpression::CaseInsensitiveOption);
    const auto texts = [this] {
        QStringList out;
        for (const AccessibleNode& node : nodes())
            out << node.name.trimmed() << node.description.trimmed();
        out.removeAll(QString());
        return out;
    };
    // Whether any text of the window holds a match (not only a whole text).
    const auto holds = [](const QStringList& list, const QRegularExpression& expression) {
        return std::any_of(list.cbegin(), list.cend(), [&](const QString& text) { return expression.match(text).hasMatch(); });
    };
    Checks check;
    check.within([&] { return holds(texts(), connectedDe); }, 30000, QStringLiteral("a German \"Connected\""));
    const QStringList shown = texts();
    grab(QStringLiteral("german"));
    check(holds(shown, searchDe), QStringLiteral("a German \"Search\""));
    for (const QString& english : {QStringLiteral("Connected"), QStringLiteral("Disconnected"), QStringLiteral("Search"),
                                   QStringLiteral("Select the button to drop action."), QStringLiteral("Profile")})
        check(!shown.contains(english, Qt::CaseInsensitive), QStringLiteral("no English \"%1\" in the German window").arg(english));
    QStringList chinese;
    for (const QString& text : shown)
        if (std::any_of(text.cbegin(), text.cend(), isCjk))
            chinese << text;
    check(chinese.isEmpty(), QStringLiteral("no Chinese text in the German window; found: ") + chinese.join(QStringLiteral(" | ")));
    QVERIFY2(check.failed().isEmpty(), qPrintable(QStringLiteral("failed: ") + check.failed().join(QStringLiteral("; "))));
}

void tst_MainWindowSession::secondaryWindows_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("english") << QStringLiteral("en_US.UTF-8") << true;
    QTest::newRow("german") << QStringLiteral("de_DE.UTF-8") << false;
}

// The windows past the first screen, opened as a user opens them: the Website editor with its
// stored address and a typed one, the Open editor's file chooser, the hotkey recorder, profile
// creation with its default-preset page, the settings pages and the Bluetooth guide. Each is kept
// as a grab and judged by its pixels: a dark ground and text that stands out from it.
void tst_MainWindowSession::secondaryWindows()
{
    QFETCH(QString, locale);
    QFETCH(bool, english);
    const QString language = QString::fromLatin1(QTest::currentDataTag());
    m_session = std::make_unique<Session>();
    DeckAppFixture& fixture = m_session->fixture;
    QVERIFY2(fixture.init(), qPrintable(fixture.errorString()));

    // A host on this machine: the editor fetches the address's icon.
    const QString savedUrl = QStringLiteral("127.0.0.1:9/saved");
    struct ActionKey
    {
        ColouredKey key;
        QString action;
        QJsonObject param;
    };
    const QList<ActionKey> actionKeys = {
        {{QStringLiteral("0_0"), QColor(220, 40, 40), QStringLiteral("Web1")}, QStringLiteral("com.tavelo.tavelodeck.system.website"),
         {{QStringLiteral("Url"), savedUrl}}},
        {{QStringLiteral("1_0"), QColor(40, 180, 60), QStringLiteral("Open1")}, QStringLiteral("com.tavelo.tavelodeck.system.open"),
         {{QStringLiteral("Path"), QStringLiteral("/bin/true")}}},
        {{QStringLiteral("2_0"), QColor(40, 80, 220), QStringLiteral("Keys1")}, QStringLiteral("com.tavelo.tavelodeck.system.hotkey"), {}},
    };
    QStringList ids{QUuid::createUuid().toString(QUuid::WithoutBraces)};
    const QString profile = fixture.newProfileFolder();
    QJsonObject actions;
    QList<ColouredKey> keys;
    for (const ActionKey& entry : actionKeys) {
        const QString icon = DeckAppFixture::pageFolder(profile, ids.first()) + QStringLiteral("/Images/") + entry.key.title + QStringLiteral(".png");
        DeckAppFixture::writeFile(icon, solidPng(entry.key.colour));
        actions.insert(entry.key.position, DeckAppFixture::keyAction(entry.action, entry.key.title, entry.param, icon));
        keys << entry.key;
    }
    fixture.writeProfile({DeckAppFixture::keypadPage(actions)}, kProfileName, e2e::kDeckSerial, &ids, profile);
    QVERIFY(fixture.markInstalled());
    const QString started = startSession(*m_session, locale, english);
    QVERIFY2(started.isEmpty(), qPrintable(started));

    QString why;
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow(nodes()).rect.width() > 0, 60000);
    const AccessibleNode window = mainWindow(nodes());
    QTRY_VERIFY2_WITH_TIMEOUT(showsPage(keys, {}, &why), qPrintable(why), 60000);
    const QMap<QString, QPoint> at = shownKeys(grab({}), window.rect, keys);
    const auto name = [&](const QString& what) { return language + QLatin1Char('-') + what; };
    // A window other than the main one, shown and larger than a tool tip.
    const auto otherWindow = [&] {
        for (const AccessibleNode& node : nodes())
            if (node.depth == 0 && node.showing && node.rect != window.rect && node.rect.width() > 200 && node.rect.height() > 150)
                return node;
        return AccessibleNode();
    };
    const auto closeWindow = [&](const AccessibleNode& shown) {
        m_input->moveTo(shown.rect.center());
        m_input->key(XK_Escape);
        return DeckAppFixture::waitFor([&] { return otherWindow().rect.isEmpty(); }, 10000);
    };
    // Dark ground and text that reads on it, in an area of the screen; what is still being
    // painted gets time to settle. The grab is kept under the name.
    const auto readable = [&](const QString& grabName, const QRect& area, const QString& what) {
        const auto reads = [&](const QImage& shot) {
            const Readability::Ink ink = Readability::inkIn(shot, area);
            return Readability::luminance(ink.background) < 0.1 && ink.ratio >= Readability::kMinimumContrast;
        };
        DeckAppFixture::waitFor([&] { return reads(grab({})); }, 10000);
        const QImage shot = grab(grabName);
        const Readability::Ink ink = Readability::inkIn(shot, area);
        qInfo().noquote() << what << "ground" << ink.background.name() << "text" << ink.text.name() << "contrast" << ink.ratio;
        return reads(shot);
    };
    const auto editorFields = [&](const QList<AccessibleNode>& list) {
        return findNodes(list, [&](const AccessibleNode& n) {
            return (n.role == QLatin1String("text") || n.role == QLatin1String("entry")) && n.showing
                && n.rect.top() > at.value(QStringLiteral("0_1"), at.value(QStringLiteral("0_0"))).y() + 60
                && window.rect.contains(n.rect.center()) && n.rect.width() > 60;
        });
    };
    Checks check;

    // The Website editor: the stored address, then one typed after it, readable in the field.
    m_input->click(at.value(QStringLiteral("0_0")));
    AccessibleNode urlField;
    check.within(
        [&] {
            // The address field is the editor's lowest wide field but for the title's.
            const QList<AccessibleNode> fields = editorFields(nodes());
            urlField = fields.isEmpty() ? AccessibleNode() : fields.last();
            return !urlField.rect.isEmpty();
        },
        20000, QStringLiteral("the Website editor's address field"));
    if (!urlField.rect.isEmpty()) {
        check(readable(name(QStringLiteral("website")), urlField.rect.adjusted(2, 2, -2, -2), QStringLiteral("stored address")),
              QStringLiteral("the stored address reads in its field"));
        m_input->click(urlField.rect.center());
        m_input->key(XK_End);
        m_input->type(QStringLiteral("typed"));
        check(readable(name(QStringLiteral("website-typed")), urlField.rect.adjusted(2, 2, -2, -2), QStringLiteral("typed address")),
              QStringLiteral("a typed address reads in its field"));
        // Its row labels end in one column with the frame's title label.
        const QStringList rowLabels{english ? QStringLiteral("Title:") : QStringLiteral("Titel:"), QStringLiteral("URL:"),
                                    QStringLiteral("Browser:")};
        QStringList edges;
        QList<int> rights;
        for (const QString& text : rowLabels) {
            const QList<AccessibleNode> found = findNodes(nodes(), [&](const AccessibleNode& n) {
                return n.role == QLatin1String("label") && n.showing && sameText(n.name, text);
            });
            if (!found.isEmpty()) {
                rights << found.first().rect.right();
                edges << QStringLiteral("\"%1\" ends at %2").arg(text).arg(found.first().rect.right());
            }
        }
        const bool oneColumn = rights.size() == rowLabels.size()
            && *std::max_element(rights.cbegin(), rights.cend()) - *std::min_element(rights.cbegin(), rights.cend()) <= 1;
        qInfo().noquote() << "Website editor labels:" << edges.join(QStringLiteral(", "));
        check(oneColumn, QStringLiteral("the Website editor's labels end in one column: ") + edges.join(QStringLiteral(", ")));
    }

    // The key preview's set-icon button, in the top right corner of the key face: its menu, and
    // the menu's entry for the icon library, which opens the library's window.
    AccessibleNode setIcon;
    check.within(
        [&] {
            const QList<AccessibleNode> found = findNodes(nodes(), [&](const AccessibleNode& n) {
                return n.role.contains(QLatin1String("button")) && n.showing && qAbs(n.rect.width() - 16) <= 1
                    && qAbs(n.rect.height() - 16) <= 1 && window.rect.contains(n.rect.center())
                    && n.rect.top() > at.value(QStringLiteral("0_0")).y() + 60;
            });
            setIcon = found.isEmpty() ? AccessibleNode() : found.first();
            return !setIcon.rect.isEmpty();
        },
        20000, QStringLiteral("the key preview's set-icon button"));
    if (!setIcon.rect.isEmpty()) {
        m_input->click(setIcon.rect.center());
        QRect menu;
        if (check.within([&] { return menuOpen(&menu); }, 10000, QStringLiteral("the set-icon button opens the icon menu"))) {
            DeckAppFixture::waitFor([&] { return drawnShare(grab({}), menu, 50) > 0.01; }, 5000);
            check(readable(name(QStringLiteral("icon-menu")), menu.adjusted(6, 6, -6, -6), QStringLiteral("icon menu")),
                  QStringLiteral("the icon menu reads"));
            // The menu's rows are widgets of their own, not on the accessibility bus: the entries
            // are found as the lines of white text in the grab, under the dimmer title. The icon
            // library's entry is the third, after the recent images and the local file.
            const QImage shot = grab({});
            QList<QPair<int, int>> lines;
            for (int y = menu.top(); y <= menu.bottom(); ++y) {
                int white = 0;
                for (int x = menu.left(); x <= menu.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    white += c.red() >= 230 && c.green() >= 230 && c.blue() >= 230;
                }
                if (white < 2)
                    continue;
                if (!lines.isEmpty() && y - lines.last().second <= 3)
                    lines.last().second = y;
                else
                    lines.append({y, y});
            }
            if (check(lines.size() >= 3, QStringLiteral("the icon menu's entries, found %1").arg(lines.size()))) {
                m_input->click(QPoint(menu.center().x(), (lines.at(2).first + lines.at(2).second) / 2));
                AccessibleNode libraryWindow;
                if (check.within([&] { return !(libraryWindow = otherWindow()).rect.isEmpty(); }, 20000,
                                 QStringLiteral("the icon library opens"))) {
                    check(readable(name(QStringLiteral("icon-library")), libraryWindow.rect, QStringLiteral("icon library")),
                          QStringLiteral("the icon library reads"));
                    // It closes by the close button at the right of its title row.
                    QList<AccessibleNode> close = findNodes(nodes(), [&](const AccessibleNode& n) {
                        return n.role.contains(QLatin1String("button")) && n.showing && libraryWindow.rect.contains(n.rect)
                            && n.rect.top() < libraryWindow.rect.top() + 40 && n.rect.width() <= 40;
                    });
                    std::sort(close.begin(), close.end(),
                              [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.left() < b.rect.left(); });
                    if (check(!close.isEmpty(), QStringLiteral("the icon library's close button"))) {
                        m_input->click(close.last().rect.center());
                        check(DeckAppFixture::waitFor([&] { return otherWindow().rect.isEmpty(); }, 10000),
                              QStringLiteral("the icon library closes"));
                    }
                }
            } else {
                grab(name(QStringLiteral("icon-menu-failed")));
                closeMenu();
            }
        } else {
            grab(name(QStringLiteral("set-icon-failed")));
        }
    }

    // The Open editor's chooser: Qt's own dialog on the dark ground.
    m_input->click(at.value(QStringLiteral("1_0")));
    AccessibleNode browse;
    check.within(
        [&] {
            const QList<AccessibleNode> found = findNodes(nodes(), [&](const AccessibleNode& n) {
                return n.role.contains(QLatin1String("button")) && n.name.trimmed() == QLatin1String("...") && n.showing;
            });
            browse = found.isEmpty() ? AccessibleNode() : found.first();
            return !browse.rect.isEmpty();
        },
        20000, QStringLiteral("the Open editor's browse button"));
    if (!browse.rect.isEmpty()) {
        m_input->click(browse.rect.center());
        AccessibleNode chooser;
        if (check.within([&] { return !(chooser = otherWindow()).rect.isEmpty(); }, 20000, QStringLiteral("the file chooser opens"))) {
            check(readable(name(QStringLiteral("file-chooser")), chooser.rect, QStringLiteral("file chooser")), QStringLiteral("the file chooser is dark with readable text"));
            check(closeWindow(chooser), QStringLiteral("the file chooser closes"));
        }
    }

    // The hotkey recorder, from the hotkey editor's field.
    m_input->click(at.value(QStringLiteral("2_0")));
    DeckAppFixture::waitFor([&] { return editorFields(nodes()).size() >= 2; }, 20000);
    const QList<AccessibleNode> hotkeyFields = editorFields(nodes());
    AccessibleNode recorder;
    for (auto it = hotkeyFields.crbegin(); it != hotkeyFields.crend() && recorder.rect.isEmpty(); ++it) {
        m_input->click(it->rect.center());
        DeckAppFixture::waitFor([&] { return !(recorder = otherWindow()).rect.isEmpty(); }, 5000);
    }
    if (check(!recorder.rect.isEmpty(), QStringLiteral("the hotkey recorder opens"))) {
        // A side-key check box too long for the button row (German) takes a row of its own.
        check(recorder.rect.width() == 568 && (recorder.rect.height() == 468 || recorder.rect.height() == 508),
              QStringLiteral("the hotkey recorder is 568 x 468, or 508 with the check box on a row of its own"));
        check(readable(name(QStringLiteral("hotkey-recorder")), recorder.rect.adjusted(16, 100, -392, -72), QStringLiteral("hotkey categories")),
              QStringLiteral("the hotkey recorder's categories read"));
        // It records the keys pressed while open, Escape too: its Exit button closes it, at once
        // while nothing changed.
        QList<AccessibleNode> bottomButtons = findNodes(nodes(), [&](const AccessibleNode& n) {
            return n.role.contains(QLatin1String("button")) && recorder.rect.contains(n.rect)
                && qAbs(n.rect.top() - (recorder.rect.top() + recorder.rect.height() - 57)) <= 3 && n.rect.width() > 40;
        });
        std::sort(bottomButtons.begin(), bottomButtons.end(),
                  [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.left() < b.rect.left(); });
        // Exit is the left one of Exit and Save.
        m_input->click(bottomButtons.size() >= 2 ? bottomButtons.at(bottomButtons.size() - 2).rect.center()
                                                 : recorder.rect.topLeft() + QPoint(427, recorder.rect.height() - 41));
        check(DeckAppFixture::waitFor([&] { return otherWindow().rect.isEmpty(); }, 10000), QStringLiteral("the hotkey recorder closes"));
    }

    // Profile creation from the strip's add button (its right-most small button), then the
    // default preset's page.
    const QRect titleBand(window.rect.left(), window.rect.top(), window.rect.width(), 72);
    QList<AccessibleNode> stripButtons = findNodes(nodes(), [&](const AccessibleNode& n) {
        return n.role.contains(QLatin1String("button")) && n.showing && n.rect.top() >= titleBand.bottom()
            && n.rect.bottom() < titleBand.bottom() + 70 && n.rect.width() <= 40;
    });
    std::sort(stripButtons.begin(), stripButtons.end(), [](const AccessibleNode& a, const AccessibleNode& b) { return a.rect.left() < b.rect.left(); });
    if (check(!stripButtons.isEmpty(), QStringLiteral("the profile strip's add button"))) {
        m_input->click(stripButtons.last().rect.center());
        AccessibleNode creation;
        if (check.within([&] { return !(creation = otherWindow()).rect.isEmpty(); }, 20000, QStringLiteral("profile creation opens"))) {
            check(readable(name(QStringLiteral("profile-creation")), creation.rect, QStringLiteral("profile creation")),
                  QStringLiteral("profile creation reads"));
            // The first of the three cards, left of the centre.
            m_input->click(creation.rect.center() - QPoint(312, 0));
            check(readable(name(QStringLiteral("profile-default-preset")), creation.rect, QStringLiteral("default preset")),
                  QStringLiteral("the default preset's page reads"));
            check(closeWindow(creation), QStringLiteral("profile creation closes"));
        }
    }

    // The settings window from the title bar, and each of its pages.
    const QString preferences = english ? QStringLiteral("Preferences") : QStringLiteral("Einstellungen");
    const QList<AccessibleNode> settingsButton = findNodes(nodes(), [&](const AccessibleNode& n) {
        return titleBand.contains(n.rect.center()) && sameText(n.description, preferences);
    });
    if (check(!settingsButton.isEmpty(), QStringLiteral("the \"%1\" button").arg(preferences))) {
        m_input->click(settingsButton.first().rect.center());
        AccessibleNode settings;
        if (check.within([&] { return !(settings = otherWindow()).rect.isEmpty(); }, 20000, QStringLiteral("the settings open"))) {
            check(readable(name(QStringLiteral("settings")), settings.rect, QStringLiteral("settings")), QStringLiteral("the settings read"));
            const QList<AccessibleNode> tabs = findNodes(nodes(), [&](const AccessibleNode& n) {
                // The tab bar's buttons: 28 px high, named by their page, near the top. They are
                // checkable, one checked at a time, so the bridge gives them the check box's role.
                return n.showing && settings.rect.contains(n.rect)
                    && (n.role.contains(QLatin1String("button")) || n.role == QLatin1String("check box"))
                    && qAbs(n.rect.height() - 28) <= 2 && n.rect.top() < settings.rect.top() + 120 && !n.name.trimmed().isEmpty();
            });
            check(tabs.size() == 5, QStringLiteral("the settings' five tabs, found %1").arg(tabs.size()));
            int page = 0;
            for (const AccessibleNode& tab : tabs) {
                // The first tab's page is the one already shown; every other one changes the window.
                const QImage before = grab({}).copy(settings.rect);
                m_input->click(tab.rect.center());
                if (page > 0)
                    check(DeckAppFixture::waitFor([&] { return grab({}).copy(settings.rect) != before; }, 10000),
                          QStringLiteral("the settings page \"%1\" shows").arg(tab.name.trimmed()));
                check(readable(name(QStringLiteral("settings-%1").arg(++page)), settings.rect, QStringLiteral("settings page ") + tab.name),
                      QStringLiteral("the settings page \"%1\" reads").arg(tab.name.trimmed()));
            }
            check(closeWindow(settings), QStringLiteral("the settings close"));
        }
    }

    // The Bluetooth guide from the device menu's entry: its button's text is drawn whole, inside
    // the button's edges, not cut off by them.
    const QString connectedText = english ? QStringLiteral("Connected") : QStringLiteral("Verbunden");
    const QList<AccessibleNode> deviceButton = findNodes(nodes(), [&](const AccessibleNode& n) {
        return titleBand.contains(n.rect.center()) && n.role.contains(QLatin1String("button")) && sameText(n.name, connectedText);
    });
    if (check(!deviceButton.isEmpty(), QStringLiteral("the device button \"%1\"").arg(connectedText))) {
        m_input->click(deviceButton.first().rect.center());
        // The menu is not on the accessibility bus: its entries that add a device are its white
        // bands in the grab, the Bluetooth one first.
        QRect menu;
        QRect entry;
        const auto whiteBands = [&](const QImage& shot) {
            QList<QPair<int, int>> bands;
            for (int y = menu.top(); y <= menu.bottom(); ++y) {
                int white = 0;
                for (int x = menu.left(); x <= menu.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    white += c.red() >= 245 && c.green() >= 245 && c.blue() >= 245;
                }
                if (white * 2 < menu.width())
                    continue;
                if (!bands.isEmpty() && y - bands.last().second <= 1)
                    bands.last().second = y;
                else
                    bands.append({y, y});
            }
            return bands;
        };
        check.within(
            [&] {
                if (!menuOpen(&menu))
                    return false;
                const QList<QPair<int, int>> bands = whiteBands(grab({}));
                if (bands.size() < 2)
                    return false;
                entry = QRect(menu.left(), bands.first().first, menu.width(), bands.first().second - bands.first().first + 1);
                return true;
            },
            10000, QStringLiteral("the device menu with its entries that add a device"));
        if (!entry.isEmpty()) {
            m_input->click(entry.center());
            // The guide's one button with a text, "... >", 44 px high.
            const auto guideButton = [&] {
                const QList<AccessibleNode> found = findNodes(nodes(), [&](const AccessibleNode& n) {
                    return n.role.contains(QLatin1String("button")) && n.showing && n.name.trimmed().endsWith(QLatin1Char('>'))
                        && qAbs(n.rect.height() - 44) <= 2;
                });
                return found.isEmpty() ? AccessibleNode() : found.first();
            };
            AccessibleNode button;
            if (check.within([&] { return !(button = guideButton()).rect.isEmpty(); }, 20000,
                             QStringLiteral("the Bluetooth guide opens with its button"))) {
                // Qt clips a text that is too long at the button's padding, so its ink never
                // nears the edges: the width the text needs (the guide's 14 pt in the program's
                // font, plus the style's 16 px padding on each side) is held against the button.
                grab(name(QStringLiteral("bluetooth-guide")));
                QFont font = QGuiApplication::font();
                font.setPointSize(14);
                font.setWeight(QFont::Normal);
                const int needed = QFontMetrics(font).horizontalAdvance(button.name) + 2 * 16;
                qInfo().noquote() << "Bluetooth guide button" << button.name << button.rect << "needs" << needed;
                check(needed <= button.rect.width(),
                      QStringLiteral("the Bluetooth guide's button \"%1\" (%2 px wide) holds its text (%3 px with its padding)")
                          .arg(button.name.trimmed())
                          .arg(button.rect.width())
                          .arg(needed));
                m_input->moveTo(button.rect.center());
                m_input->key(XK_Escape);
                check.within([&] { return guideButton().rect.isEmpty(); }, 10000, QStringLiteral("the Bluetooth guide closes"));
            }
        } else if (menuOpen()) {
            closeMenu();
        }
    }
    QVERIFY2(check.failed().isEmpty(), qPrintable(QStringLiteral("failed: ") + check.failed().join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_MainWindowSession)
#include "tst_mainwindowsession.moc"
