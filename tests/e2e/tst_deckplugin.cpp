#include "deckappfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <signal.h>

namespace {
const QString kAction = QStringLiteral("com.tavelo.e2e.relay.press");
} // namespace

using namespace decktap;
using e2e::DeckAppFixture;

// A key pressed on the deck program reaches a Node.js plug-in that the desktop application
// started, and the title the plug-in sets in answer reaches the deck: the deck program on its
// simulated link, the application with a fresh data root holding the plug-in and a profile whose
// first key carries the plug-in's action.
class tst_DeckPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keyReachesPluginAndTitleReachesDeck();
    void keysOfAPluginThatDiedShowTheAlert();

private:
    // The application started anew on the profile with the plug-in's key, the plug-in told of
    // the action on the page shown and nothing else heard yet.
    void startWithThePlugin();

    DeckAppFixture m_fixture;
    QString m_plugin;
    bool m_passed = false;
};

void tst_DeckPlugin::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    QVERIFY2(m_fixture.startDeck(), qPrintable(m_fixture.errorString()));

    // The installed plug-in, and one page whose first key carries its action.
    m_plugin = m_fixture.dataRoot() + QStringLiteral("Plugins/relay.taveloPlugin/");
    QVERIFY(QDir().mkpath(m_plugin));
    for (const QString& file : {QStringLiteral("manifest.json"), QStringLiteral("main.js")})
        QVERIFY(QFile::copy(QStringLiteral(TAVELO_RELAY_PLUGIN_DIR "/") + file, m_plugin + file));
    QVERIFY(m_fixture.markInstalled());
}

void tst_DeckPlugin::startWithThePlugin()
{
    QVERIFY(m_fixture.stopApp());
    const QString events = m_plugin + QStringLiteral("events.txt");
    QVERIFY(!QFileInfo::exists(events) || QFile::remove(events));
    // The key's title is not its name: the deck shows "Waiting" until the plug-in answers.
    QJsonObject key = DeckAppFixture::keyAction(kAction, QStringLiteral("Press"));
    key.insert(QStringLiteral("ViewParam"),
               QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}, {QStringLiteral("Text"), QStringLiteral("Waiting")}}});
    m_fixture.writeProfile({DeckAppFixture::keypadPage({{QStringLiteral("0_0"), key}})});

    e2e::AppOptions app;
    // The Debian node finds the Debian "ws" module on its own search path.
    app.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + qEnvironmentVariable("PATH"));
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.plugin*.debug=true");
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
    // The deck is found and its page arrives; the plug-in, started by the application, has been
    // told of the action on the page shown.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.deckPage().contains(QStringLiteral("Waiting")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(readText(events).contains(QStringLiteral("setactive")), 30000);
}

void tst_DeckPlugin::cleanupTestCase()
{
    if (!m_passed) {
        qInfo().noquote() << "plug-in events:" << readText(m_plugin + QStringLiteral("events.txt"));
        // The plug-in's own output, which the application keeps in its log mode.
        QDirIterator logs(m_fixture.dataHome(), QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            const QString path = logs.next();
            if (path.contains(QLatin1String("/logs/com.tavelo.e2e.relay/")))
                qInfo().noquote() << "plug-in output:" << readText(path);
        }
    }
    m_fixture.stopAll(!m_passed);
}

void tst_DeckPlugin::keyReachesPluginAndTitleReachesDeck()
{
    const QString events = m_plugin + QStringLiteral("events.txt");
    startWithThePlugin();
    if (QTest::currentTestFailed())
        return;

    // The key goes down and up on the deck: "keydown" and "run" reach the plug-in, then "keyup".
    QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(readText(events).contains(QStringLiteral("keyup")), 30000);
    // The plug-in records every command it hears, the host's reply to its own "setTitle" among
    // them, which may come at any point after "run": only the key events' order is checked.
    const QStringList keyEvents{QStringLiteral("keydown"), QStringLiteral("run"), QStringLiteral("keyup")};
    QStringList lines = readText(events).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([&](const QString& line) { return !keyEvents.contains(line); });
    QCOMPARE(lines, keyEvents);

    // The plug-in's answer changes the key's title, and the key goes to the deck again with it.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.tap().toDeck(13).isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(readDeckFile(m_fixture.boardPath() + QStringLiteral("/tmp/js_data/temp/manifest.json"))
                                 .contains(QStringLiteral("Ran by plug-in")),
                             30000);
    m_passed = true;
}

// The plug-in ends while it runs: its key shows the alert mark on the deck, and so does every
// later press of it, as an OBS key does while OBS is away.
void tst_DeckPlugin::keysOfAPluginThatDiedShowTheAlert()
{
    m_passed = false;
    startWithThePlugin();
    if (QTest::currentTestFailed())
        return;
    const QStringList pids = readText(m_fixture.dataRoot() + QStringLiteral("process/process.txt"))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(pids.size(), 1);
    constexpr uint8_t kMark = 224;
    const qsizetype before = m_fixture.tap().toDeck(kMark).size();
    QCOMPARE(::kill(pid_t(pids.first().toLongLong()), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.tap().toDeck(kMark).size() > before, 30000);

    const qsizetype afterDeath = m_fixture.tap().toDeck(kMark).size();
    QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.tap().toDeck(kMark).size() > afterDeath, 30000);
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_DeckPlugin)
#include "tst_deckplugin.moc"
