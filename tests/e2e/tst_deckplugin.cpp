#include "decklinktap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {
// The deck's serial as its board reports it; its product code QZ31 makes it a Q310.
const QString kSerial = QStringLiteral("01tavqz3100000001");
const QString kAction = QStringLiteral("com.tavelo.e2e.relay.press");
} // namespace

using namespace decktap;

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

private:
    QTemporaryDir m_root;
    QString m_board;
    QString m_data;
    QString m_plugin;
    QProcess m_deck;
    QProcess m_app;
    LinkTap m_tap;
    bool m_passed = false;
};

void tst_DeckPlugin::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_board = m_root.filePath(QStringLiteral("board"));
    m_data = m_root.filePath(QStringLiteral("share"));
    const QString decks = m_root.filePath(QStringLiteral("decks"));
    const QString runtime = m_root.filePath(QStringLiteral("run"));
    for (const QString& folder : {m_board + QStringLiteral("/info"), m_board + QStringLiteral("/sys/class/backlight/backlight"),
                                  m_board + QStringLiteral("/userdata"), m_data, decks, runtime,
                                  m_root.filePath(QStringLiteral("home")), m_root.filePath(QStringLiteral("tmp"))})
        QVERIFY(QDir().mkpath(folder));
    QFile(runtime).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(writeFile(m_board + QStringLiteral("/info/cmdline"),
                      "console=ttyS0 androidboot.serialno=" + kSerial.toUtf8() + " rootwait\n"));
    QVERIFY(writeFile(m_board + QStringLiteral("/sys/class/backlight/backlight/max_brightness"), "255\n"));
    QVERIFY(writeFile(m_board + QStringLiteral("/sys/class/backlight/backlight/brightness"), "255\n"));

    QProcessEnvironment deckEnv = QProcessEnvironment::systemEnvironment();
    deckEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_deck.setProcessEnvironment(deckEnv);
    m_deck.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString deckLink = m_root.filePath(QStringLiteral("deck-link.sock"));
    m_deck.start(QStringLiteral(TAVELO_DECK_PROGRAM_PATH),
                 {QStringLiteral("--board-root"), m_board, QStringLiteral("--link"), deckLink,
                  QStringLiteral("--no-rotate")});
    QVERIFY(m_deck.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(deckLink), 10000);
    QVERIFY(m_tap.start(decks + QLatin1Char('/') + kSerial + QStringLiteral(".sock"), deckLink));

    // The installed plug-in, and one page whose first key carries its action.
    const QString dataRoot = m_data + QStringLiteral("/Tavelo/TaveloDeck/");
    m_plugin = dataRoot + QStringLiteral("Plugins/relay.taveloPlugin/");
    QVERIFY(QDir().mkpath(m_plugin));
    for (const QString& file : {QStringLiteral("manifest.json"), QStringLiteral("main.js")})
        QVERIFY(QFile::copy(QStringLiteral(TAVELO_RELAY_PLUGIN_DIR "/") + file, m_plugin + file));

    const QString page = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString profile = dataRoot + QStringLiteral("ProfilesV2/") + QUuid::createUuid().toString(QUuid::WithoutBraces)
        + QStringLiteral(".taveloProfile/");
    const QJsonObject key{{QStringLiteral("Action"), kAction},
                          {QStringLiteral("ActionID"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                          {QStringLiteral("Name"), QStringLiteral("Press")},
                          {QStringLiteral("ActionParam"), QJsonObject{}},
                          {QStringLiteral("ViewParam"),
                           QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}, {QStringLiteral("Text"), QStringLiteral("Waiting")}}}}};
    writeJson(profile + QStringLiteral("Profiles/") + page + QStringLiteral("/manifest.json"),
              QJsonObject{{QStringLiteral("Controllers"),
                           QJsonArray{QJsonObject{{QStringLiteral("Actions"), QJsonObject{{QStringLiteral("0_0"), key}}},
                                                  {QStringLiteral("Type"), QStringLiteral("Keypad")}}}},
                          {QStringLiteral("Icon"), QString()},
                          {QStringLiteral("Name"), QString()}});
    writeJson(profile + QStringLiteral("manifest.json"),
              QJsonObject{{QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Q310")},
                                                                 {QStringLiteral("UUID"), kSerial}}},
                          {QStringLiteral("Name"), QStringLiteral("Default Profile")},
                          {QStringLiteral("Icon"), QString()},
                          {QStringLiteral("Version"), QStringLiteral("2.0")},
                          {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), page},
                                                                {QStringLiteral("Pages"), QJsonArray{page}}}}});

    QVERIFY(markInstalled(dataRoot, QStringLiteral(TAVELO_APP_PATH)));

    QProcessEnvironment appEnv = QProcessEnvironment::systemEnvironment();
    appEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    appEnv.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
    appEnv.insert(QStringLiteral("XDG_DATA_HOME"), m_data);
    appEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
    appEnv.insert(QStringLiteral("XDG_CACHE_HOME"), m_root.filePath(QStringLiteral("cache")));
    appEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    appEnv.insert(QStringLiteral("TMPDIR"), m_root.filePath(QStringLiteral("tmp")));
    appEnv.insert(QStringLiteral("TAVELODECK_SIMULATED_DECKS"), decks);
    appEnv.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    appEnv.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    // The Debian node finds the Debian "ws" module on its own search path.
    appEnv.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + appEnv.value(QStringLiteral("PATH")));
    appEnv.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false;tavelo.plugin*.debug=true"));
    m_app.setProcessEnvironment(appEnv);
    m_app.setProcessChannelMode(QProcess::ForwardedChannels);
    m_app.start(QStringLiteral(TAVELO_APP_PATH), {QStringLiteral("--NOCOUNT"), QStringLiteral("--log")});
    QVERIFY(m_app.waitForStarted());
}

void tst_DeckPlugin::cleanupTestCase()
{
    if (!m_passed) {
        qInfo().noquote() << "plug-in events:" << readText(m_plugin + QStringLiteral("events.txt"));
        // The plug-in's own output, which the application keeps in its log mode.
        QDirIterator logs(m_data, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            const QString path = logs.next();
            if (path.contains(QLatin1String("/logs/com.tavelo.e2e.relay/")))
                qInfo().noquote() << "plug-in output:" << readText(path);
        }
        for (const LinkFrame& frame : m_tap.frames())
            qInfo().noquote() << frame.atMs << (frame.toDeck ? "app->deck" : "deck->app") << frame.command
                              << frame.protocol << frame.payload.left(120).replace('\0', ' ').trimmed();
    }
    for (QProcess* process : {&m_app, &m_deck}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000))
            process->kill();
    }
    m_tap.stop();
}

void tst_DeckPlugin::keyReachesPluginAndTitleReachesDeck()
{
    const QString events = m_plugin + QStringLiteral("events.txt");
    // The deck is found and its page arrives; the plug-in, started by the application, has been
    // told of the action on the page shown.
    QTRY_VERIFY_WITH_TIMEOUT(readText(m_board + QStringLiteral("/tmp/icon/manifest.json")).contains(QStringLiteral("Waiting")),
                             60000);
    QTRY_VERIFY_WITH_TIMEOUT(readText(events).contains(QStringLiteral("setactive")), 30000);

    // The key goes down and up on the deck: "keydown" and "run" reach the plug-in, then "keyup".
    QVERIFY(m_tap.sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_tap.sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(readText(events).contains(QStringLiteral("keyup")), 30000);
    // The plug-in records every command it hears, the host's reply to its own "setTitle" among
    // them, which may come at any point after "run": only the key events' order is checked.
    const QStringList keyEvents{QStringLiteral("keydown"), QStringLiteral("run"), QStringLiteral("keyup")};
    QStringList lines = readText(events).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([&](const QString& line) { return !keyEvents.contains(line); });
    QCOMPARE(lines, keyEvents);

    // The plug-in's answer changes the key's title, and the key goes to the deck again with it.
    QTRY_VERIFY_WITH_TIMEOUT(!m_tap.toDeck(13).isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(readText(m_board + QStringLiteral("/tmp/js_data/temp/manifest.json"))
                                 .contains(QStringLiteral("Ran by plug-in")),
                             30000);
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_DeckPlugin)
#include "tst_deckplugin.moc"
