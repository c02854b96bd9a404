// A scene chosen in the Scene key's panel of the real application reaches Debian's OBS Studio:
// the key is clicked in the window, its panel lists OBS's scenes, one is picked there with the
// keyboard, and the key pressed on the real deck program makes it OBS's current scene. The
// window is read over AT-SPI and worked by XTest on the test's X server.

#include "accessibilitybus.h"
#include "deckappfixture.h"
#include "obsstudiofixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QUuid>
#include <QTest>

#include "x11input.h"

#include <memory>
#include <utility>

using decktap::deckKeyReport;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;

namespace {
const QString kScene = QStringLiteral("com.tavelo.tavelodeck.obsstudio.scene");
const QColor kKeyColour(220, 40, 40);
// The fixture's scene collection has the scenes "S" (current) and "S2".
const QString kFirstScene = QStringLiteral("S");
const QString kPickedScene = QStringLiteral("S2");
}  // namespace

class tst_DeckObsScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pickedSceneBecomesObsScene();

private:
    QString currentScene() { return m_obs->request(QStringLiteral("GetCurrentProgramScene")).value("currentProgramSceneName").toString(); }
    QList<AccessibleNode> nodes() const { return m_bus->tree(m_service); }
    AccessibleNode mainWindow() const;
    // The panel's scene list.
    AccessibleNode sceneBox() const;

    Display* m_display = nullptr;
    std::unique_ptr<e2e::X11Input> m_input;
    std::unique_ptr<ObsStudioFixture> m_obs;
    std::unique_ptr<DeckAppFixture> m_fixture;
    std::unique_ptr<e2e::AccessibilityBus> m_bus;
    QString m_service;
    bool m_passed = false;
};

// Each run is a run of its own: its programs, root and peers are made afresh.
void tst_DeckObsScene::init()
{
    m_obs = std::make_unique<ObsStudioFixture>();
    m_fixture = std::make_unique<DeckAppFixture>();
    m_bus = std::make_unique<e2e::AccessibilityBus>();
    m_passed = false;
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY2(XTestQueryExtension(m_display, &event, &error, &major, &minor), "the X server has no XTest");
    XAutoRepeatOff(m_display);
    m_input = std::make_unique<e2e::X11Input>(m_display);

    QVERIFY(m_obs->isValid());
    QString obsError;
    QVERIFY2(m_obs->start(&obsError), qPrintable(obsError));
    QCOMPARE(currentScene(), kFirstScene);

    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    QVERIFY2(m_fixture->startDeck(), qPrintable(m_fixture->errorString()));
    QVERIFY2(m_bus->start(m_fixture->path(QStringLiteral("dbus"))), qPrintable(m_bus->errorString()));
    QVERIFY(DeckAppFixture::writeFile(m_fixture->configHome() + QStringLiteral("/TaveloWorks/TaveloDeck.conf"),
                                      "[General]\nLanguage=en_US\n"));
    // The first-start tour would cover the window; its record says it was seen.
    QVERIFY(DeckAppFixture::writeFile(m_fixture->dataRoot() + QStringLiteral("ui.txt"), QByteArray()));

    // A Scene key placed from the catalogue and not set up yet; its icon a colour the grab finds.
    QStringList ids{QUuid::createUuid().toString(QUuid::WithoutBraces)};
    const QString profile = m_fixture->newProfileFolder();
    const QString icon = DeckAppFixture::pageFolder(profile, ids.first()) + QStringLiteral("/Images/scene.png");
    QVERIFY(DeckAppFixture::writeFile(icon, e2e::solidPng(kKeyColour)));
    const QJsonObject key = DeckAppFixture::keyAction(kScene, QStringLiteral("Scn"), {}, icon);
    m_fixture->writeProfile({DeckAppFixture::keypadPage({{QStringLiteral("0_0"), key}})}, QStringLiteral("Default Profile"),
                           e2e::kDeckSerial, &ids, profile);
    QVERIFY(m_fixture->markInstalled());

    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT"), QStringLiteral("--log")};
    app.loggingRules = QStringLiteral("*.debug=false");
    app.environment = m_bus->environment();
    // The module's socket lies in OBS's runtime folder; the application looks for it in its own.
    app.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_obs->runtimeDir());
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    QVERIFY2(DeckAppFixture::waitFor(
                 [&] {
                     m_service = m_bus->serviceOf(m_fixture->app().processId());
                     return !m_service.isEmpty() || m_fixture->app().state() == QProcess::NotRunning;
                 },
                 60000)
                 && !m_service.isEmpty(),
             "the application's widgets never showed on the accessibility bus");
}

void tst_DeckObsScene::cleanup()
{
    if (!m_passed) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QStringLiteral(TAVELO_BUILD_DIR "/deckobsscene-failed.png"));
        qInfo().noquote() << "screen grab:" << TAVELO_BUILD_DIR "/deckobsscene-failed.png";
    }
    m_fixture->stopAll(!m_passed);
    m_bus->stop();
    m_obs->kill();
    m_input.reset();
    if (m_display)
        XCloseDisplay(std::exchange(m_display, nullptr));
    m_bus.reset();
    m_fixture.reset();
    m_obs.reset();
}

AccessibleNode tst_DeckObsScene::mainWindow() const
{
    AccessibleNode best;
    for (const AccessibleNode& node : nodes())
        if (node.depth == 0 && node.name.contains(QLatin1String("Tavelo Studio"))
            && node.rect.width() * node.rect.height() > best.rect.width() * best.rect.height())
            best = node;
    return best;
}

AccessibleNode tst_DeckObsScene::sceneBox() const
{
    // The key's panel lies in the lower half of the window; its scene list starts with no
    // scene chosen.
    const AccessibleNode window = mainWindow();
    const QList<AccessibleNode> boxes = e2e::findNodes(nodes(), [&window](const AccessibleNode& n) {
        return n.showing && n.role == QLatin1String("combo box") && n.rect.top() > window.rect.center().y();
    });
    return boxes.value(0);
}

void tst_DeckObsScene::pickedSceneBecomesObsScene()
{
    // The page reaches the deck, and the application's OBS bridge is connected.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->deckPage().contains(QStringLiteral("Scn")), 60000);
    QVERIFY(m_obs->waitForLog(QStringLiteral(R"("version": "1.2.1")"), 1, 60000));

    // A click on the key in the window opens its panel, which lists OBS's scenes.
    QPoint keyAt;
    QVERIFY2(DeckAppFixture::waitFor(
                 [&] {
                     const AccessibleNode window = mainWindow();
                     QScreen* screen = QGuiApplication::primaryScreen();
                     if (window.rect.isEmpty() || !screen)
                         return false;
                     const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
                     const e2e::ColourSpot spot = e2e::findColour(shot, window.rect, kKeyColour);
                     keyAt = spot.centre;
                     return spot.count >= 400;
                 },
                 30000),
             "the Scene key is not shown in the window");
    m_input->click(keyAt);
    if (!DeckAppFixture::waitFor([&] { return !sceneBox().rect.isEmpty(); }, 30000)) {
        for (const AccessibleNode& node : nodes())
            if (node.role.contains(QLatin1String("combo")) || node.role.contains(QLatin1String("list")))
                qInfo().noquote() << node.role << node.name << node.rect << node.showing;
        QFAIL("the Scene panel shows no list of OBS's scenes");
    }

    // The scene is picked with the keyboard on the focused list.
    m_input->click(sceneBox().rect.center());
    m_input->key(XK_Escape);
    for (int step = 0; step < 6 && sceneBox().name != kPickedScene; ++step) {
        m_input->key(XK_Down);
        DeckAppFixture::waitFor([&] { return sceneBox().name == kPickedScene; }, 1000);
    }
    QCOMPARE(sceneBox().name, kPickedScene);
    QCOMPARE(currentScene(), kFirstScene);

    // The key pressed on the deck makes the picked scene OBS's current one.
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(currentScene(), kPickedScene, 30000);

    QVERIFY(m_fixture->stopApp());
    m_passed = true;
}

QTEST_MAIN(tst_DeckObsScene)
#include "tst_deckobsscene.moc"
