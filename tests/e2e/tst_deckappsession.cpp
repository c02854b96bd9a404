#include "decklinktap.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {
// The deck's serial as its board reports it; its product code QZ31 makes it a Q310.
const QString kSerial = QStringLiteral("01tavqz3100000001");
} // namespace

using namespace decktap;

// The first run of the two real programs together: the deck program on its simulated link and
// the desktop application with a fresh data root, observed on the link between them and in the
// deck's board-root files.
class tst_DeckAppSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void session();

private:
    QString deviceFile() const;

    QTemporaryDir m_root;
    QString m_board;
    QString m_data;
    QProcess m_deck;
    QProcess m_app;
    LinkTap m_tap;
    QString m_marker;
    bool m_passed = false;
};

void tst_DeckAppSession::initTestCase()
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

    // The deck program serves its link on a socket of its own; the tap stands where the
    // application looks for simulated decks and passes everything on.
    QProcessEnvironment deckEnv = QProcessEnvironment::systemEnvironment();
    deckEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    deckEnv.remove(QStringLiteral("QT_LOGGING_RULES")); // the test follows the deck's log
    m_deck.setProcessEnvironment(deckEnv);
    m_deck.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString deckLink = m_root.filePath(QStringLiteral("deck-link.sock"));
    m_deck.start(QStringLiteral(TAVELO_DECK_PROGRAM_PATH),
                 {QStringLiteral("--board-root"), m_board, QStringLiteral("--link"), deckLink,
                  QStringLiteral("--no-rotate")});
    QVERIFY(m_deck.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(deckLink), 10000);
    QVERIFY(m_tap.start(decks + QLatin1Char('/') + kSerial + QStringLiteral(".sock"), deckLink));

    // A fresh data root holding one profile of two pages for the deck, as a default profile
    // leaves it: the first page opens a program that leaves a marker file, and goes to the next
    // page; the second page has a key of its own.
    m_marker = m_root.filePath(QStringLiteral("pressed"));
    const QString program = m_root.filePath(QStringLiteral("press.sh"));
    QVERIFY(writeFile(program, "#!/bin/sh\ntouch '" + QFile::encodeName(m_marker) + "'\n"));
    QVERIFY(QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const auto action = [](const QString& id, const QString& text, const QJsonObject& param) {
        return QJsonObject{{QStringLiteral("Action"), id},
                           {QStringLiteral("ActionID"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                           {QStringLiteral("Name"), text},
                           {QStringLiteral("ActionParam"), param},
                           {QStringLiteral("ViewParam"),
                            QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}, {QStringLiteral("Text"), text}}}}};
    };
    const auto page = [](const QJsonObject& actions) {
        return QJsonObject{{QStringLiteral("Controllers"),
                            QJsonArray{QJsonObject{{QStringLiteral("Actions"), actions},
                                                   {QStringLiteral("Type"), QStringLiteral("Keypad")}}}},
                           {QStringLiteral("Icon"), QString()},
                           {QStringLiteral("Name"), QString()}};
    };
    const QString first = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString second = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString profile = m_data + QStringLiteral("/Tavelo/TaveloDeck/ProfilesV2/")
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".taveloProfile/");
    writeJson(profile + QStringLiteral("Profiles/") + first + QStringLiteral("/manifest.json"),
              page({{QStringLiteral("0_0"), action(QStringLiteral("com.tavelo.tavelodeck.system.open"), QStringLiteral("FirstKey"),
                                                   {{QStringLiteral("Path"), program}})},
                    {QStringLiteral("1_0"), action(QStringLiteral("com.tavelo.tavelodeck.page.next"), QStringLiteral("Next"), {})}}));
    writeJson(profile + QStringLiteral("Profiles/") + second + QStringLiteral("/manifest.json"),
              page({{QStringLiteral("2_0"), action(QStringLiteral("com.tavelo.tavelodeck.system.open"), QStringLiteral("SecondKey"),
                                                   {{QStringLiteral("Path"), program}})}}));
    writeJson(profile + QStringLiteral("manifest.json"),
              QJsonObject{{QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Q310")},
                                                                 {QStringLiteral("UUID"), kSerial}}},
                          {QStringLiteral("Name"), QStringLiteral("Default Profile")},
                          {QStringLiteral("Icon"), QString()},
                          {QStringLiteral("Version"), QStringLiteral("2.0")},
                          {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), first},
                                                                {QStringLiteral("Pages"), QJsonArray{first, second}}}}});

    QVERIFY(markInstalled(m_data + QStringLiteral("/Tavelo/TaveloDeck"), QStringLiteral(TAVELO_APP_PATH)));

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
    m_app.setProcessEnvironment(appEnv);
    // The application's log lines come out on its standard output.
    appEnv.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false;tavelo.deviceio.debug=true"));
    m_app.setProcessChannelMode(QProcess::ForwardedChannels);
    m_app.start(QStringLiteral(TAVELO_APP_PATH), {QStringLiteral("--NOCOUNT"), QStringLiteral("--log")});
    QVERIFY(m_app.waitForStarted());
}

void tst_DeckAppSession::cleanupTestCase()
{
    // What went over the link, for a run that did not get through.
    if (!m_passed) {
        for (const LinkFrame& frame : m_tap.frames()) {
            qInfo().noquote() << frame.atMs << (frame.toDeck ? "app->deck" : "deck->app") << frame.command
                              << frame.protocol << frame.payload.left(120).replace('\0', ' ').trimmed();
        }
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

QString tst_DeckAppSession::deviceFile() const
{
    QDirIterator it(m_data, {QStringLiteral("device_source.json")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

void tst_DeckAppSession::session()
{
    // 1. The application finds the deck (its first scan is 5000 ms after start), asks for its
    // device information and sends its title font; the deck answers.
    QTRY_VERIFY_WITH_TIMEOUT(!m_tap.toDeck(3).isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_tap.fromDeck(3, 3).isEmpty(), 10000);
    const QJsonObject info =
        QJsonDocument::fromJson(m_tap.fromDeck(3, 3).first().payload.split('\0').first()).object();
    QCOMPARE(info.value(QStringLiteral("SerialNumber")).toString(), kSerial);
    // The title font of the deck's own settings entry, once it has one (the deck asks for it
    // again until it got a font).
    const auto fontSent = [this] {
        for (const LinkFrame& frame : m_tap.toDeck(11)) {
            const QJsonObject font = QJsonDocument::fromJson(frame.payload).object();
            if (font.value(QStringLiteral("FontName")).isString() && font.value(QStringLiteral("Size")).isDouble())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fontSent(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(readText(m_board + QStringLiteral("/userdata/logs/log.txt")).contains(QStringLiteral("enter set font:")),
                             10000);

    // After the reply the deck is registered in the device file...
    QTRY_VERIFY_WITH_TIMEOUT(readText(deviceFile()).contains(kSerial), 10000);
    const QJsonArray devices = QJsonDocument::fromJson(readText(deviceFile()).toUtf8()).object().value(QStringLiteral("Devices")).toArray();
    bool listed = false;
    for (const QJsonValue& device : devices) {
        const QJsonObject record = device.toObject();
        if (record.value(QStringLiteral("UUID")).toString() == kSerial) {
            listed = true;
            QCOMPARE(record.value(QStringLiteral("Type")).toString(), QStringLiteral("Q310"));
        }
    }
    QVERIFY(listed);

    // ...and its page package arrives and is unpacked on the deck.
    const QString deckPage = m_board + QStringLiteral("/tmp/icon/manifest.json");
    QTRY_VERIFY_WITH_TIMEOUT(!m_tap.toDeck(1).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(readText(deckPage).contains(QStringLiteral("FirstKey")), 10000);

    // 3. A key pressed on the deck runs the action bound to it: the first key opens the program
    // that leaves the marker file.
    QVERIFY(!QFile::exists(m_marker));
    QVERIFY(m_tap.sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_tap.sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_marker), 20000);
    // The page-next key makes the second page's package arrive and unpack on the deck.
    const int packagesBefore = m_tap.toDeck(1).size();
    QVERIFY(m_tap.sendToHost(deckKeyReport(1, 1)));
    QVERIFY(m_tap.sendToHost(deckKeyReport(1, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_tap.toDeck(1).size() > packagesBefore, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(readText(deckPage).contains(QStringLiteral("SecondKey")), 20000);
    QVERIFY(!readText(deckPage).contains(QStringLiteral("FirstKey")));

    // 2. The status text, every 5000 ms, seven fields.
    QTRY_VERIFY_WITH_TIMEOUT(m_tap.toDeck(6).size() >= 3, 30000);
    const QList<LinkFrame> status = m_tap.toDeck(6);
    for (const LinkFrame& frame : status) {
        const QStringList fields = QString::fromUtf8(frame.payload).split(QLatin1Char('|'));
        QCOMPARE(fields.size(), 7);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(fields.at(3)).hasMatch()
                || fields.at(3).isEmpty());
        QVERIFY(fields.at(5) == QLatin1String("24H") || fields.at(5) == QLatin1String("12H"));
    }
    // Timer ticks: apart by about 5000 ms (texts sent for other reasons come in between, and a
    // busy machine delays a tick, so more texts may be needed before two lie a tick apart).
    const auto hasTick = [this] {
        const QList<LinkFrame> texts = m_tap.toDeck(6);
        for (int i = 1; i < texts.size(); ++i) {
            const qint64 gap = texts.at(i).atMs - texts.at(i - 1).atMs;
            if (gap >= 4000 && gap <= 8000)
                return true;
        }
        return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(hasTick(), "no two status texts 5000 ms apart", 60000);

    // 4. The brightness stored for the deck reaches its backlight: 86 % of 255.
    QTRY_VERIFY_WITH_TIMEOUT(!m_tap.toDeck(10).isEmpty(), 20000);
    QCOMPARE(m_tap.toDeck(10).last().payload, QByteArray("86"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(m_board + QStringLiteral("/sys/class/backlight/backlight/brightness")).trimmed(),
                              QStringLiteral("219"), 10000);

    // 5. Quitting sends APP_EXIT, and the deck goes back to its own pages.
    m_app.terminate();
    QVERIFY(m_app.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!m_tap.toDeck(14).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(readText(m_board + QStringLiteral("/userdata/logs/log.txt")).contains(QStringLiteral("Protocol::ID::APP_EXIT")),
                             10000);
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_DeckAppSession)
#include "tst_deckappsession.moc"
