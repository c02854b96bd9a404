// Plays the desktop application against the real deck program over the simulated link.
#include "standins.h"
#include "testhost.h"
#include "testzip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <QTest>
#include <testpeer.h>

using testzip::Entry;

namespace {
constexpr uint8_t kPage = 1, kGetBase = 3, kSmallWindow = 6, kWallpaper = 9, kBrightness = 10, kUpdate = 12,
                  kAppExit = 14, kShutdown = 15;

uint16_t crcOf(const QByteArray &data)
{
    uint16_t crc = 0xFFFF;
    for (const char c : data) {
        crc ^= uint16_t(uint8_t(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

QByteArray textOf(const DeckReply &reply)
{
    const int end = reply.payload.indexOf('\0');
    return end < 0 ? reply.payload : reply.payload.left(end);
}
}

class tst_DeckKey : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deviceInformation();
    void watchdogIsRestarted();
    void fileAcrossReports_data();
    void fileAcrossReports();
    void textAcrossReports_data();
    void textAcrossReports();
    void oversizedFramesAreDropped();
    void brightness();
    void smallWindowSetsClock();
    void pagePackages();
    void hostileArchiveWritesNothingOutside();
    void leavingHostModeShowsStandalonePages();
    void keyIconPackage();
    void selfUpdate_data();
    void selfUpdate();
    void incompleteTransferIsDiscarded();
    void standalonePagesWithoutHostLink();
    void commandLine_data();
    void commandLine();

private:
    QString root(const QString &path = QString()) const { return m_dir->path() + path; }
    QStringList calls() const { return standins::calls(root("/calls.log")); }
    void writeFile(const QString &path, const QByteArray &content);
    QByteArray readFile(const QString &path) const;
    QStringList filesBelow(const QString &path) const;
    void startAsDesktopHost();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_deck;
    std::unique_ptr<TestHost> m_host;
};

void tst_DeckKey::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray tst_DeckKey::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList tst_DeckKey::filesBelow(const QString &path) const
{
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(path).relativeFilePath(it.next()));
    files.sort();
    return files;
}

void tst_DeckKey::init()
{
    if (QByteArray(QTest::currentTestFunction()) == "commandLine")
        return; // starts the program itself, with the command line under test
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeFile(root("/info/cmdline"), "console=ttyS0 androidboot.serialno=ABC123 rootwait\n");
    writeFile(root("/sys/class/backlight/backlight/max_brightness"), "255\n");
    writeFile(root("/sys/class/backlight/backlight/brightness"), "0");
    writeFile(root("/dev/hidg1"), QByteArray());
    writeFile(root("/userdata/TaveloDeckKey"), "installed program");
    // The board's programs, in the folders where the deck looks for them.
    const QString record = root("/calls.log");
    QVERIFY(standins::install(root("/bin/date"), record));
    QVERIFY(standins::install(root("/sbin/reboot"), record));
    QVERIFY(standins::install(root("/usr/bin/pgrep"), record, "4242\n4343\n"));
    QVERIFY(standins::install(root("/bin/kill"), record));
    QVERIFY(standins::install(root("/etc/WatcherProcess"), record));

    m_deck = std::make_unique<testpeer::Process>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_LOGGING_RULES")); // the deck logs everything, as on the board
    m_deck->setProcessEnvironment(env);
    m_deck->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_deck->start(QStringLiteral(TAVELO_DECKKEY_PROGRAM),
                  {QStringLiteral("--board-root"), root(), QStringLiteral("--link"), root("/ABC123.sock")});
    QVERIFY2(m_deck->waitForStarted(60000), qPrintable("the deck program did not start: " + m_deck->errorString()));
    m_host = std::make_unique<TestHost>();
    // The program serves its link once its window and fonts are up, which on two busy cores takes
    // many seconds.
    QVERIFY2(m_host->connectTo(root("/ABC123.sock"), 60000, [this] { return m_deck->state() != QProcess::NotRunning; }),
             qPrintable(m_host->errorString()));
}

void tst_DeckKey::cleanup()
{
    if (!m_dir)
        return;
    m_host.reset();
    if (m_deck) {
        m_deck->terminate();
        if (!m_deck->waitForFinished(5000))
            m_deck->kill();
        m_deck->waitForFinished(2000);
    }
    if (QTest::currentTestFailed())
        qInfo().noquote() << "deck log:\n" << readFile(root("/userdata/logs/log.txt")).right(6000);
    m_deck.reset();
    m_dir.reset();
}

void tst_DeckKey::startAsDesktopHost()
{
    QVERIFY(m_host->sendFrame(kGetBase, {}));
    QVERIFY(m_host->waitFor(3, kGetBase));
}

void tst_DeckKey::deviceInformation()
{
    // Start-up records the program's id.
    QTRY_COMPARE(readFile(root("/tmp/app.pid")), QByteArray::number(m_deck->processId()));

    QVERIFY(m_host->sendFrame(kGetBase, {}));
    const std::optional<DeckReply> reply = m_host->waitFor(3, kGetBase);
    QVERIFY(reply);
    const QByteArray json = textOf(*reply);
    const QJsonObject info = QJsonDocument::fromJson(json).object();
    QCOMPARE(info.value("SerialNumber").toString(), QStringLiteral("ABC123"));
    QCOMPARE(info.value("Dversion").toString(), QStringLiteral("2.0.3"));
    QVERIFY(info.value("error").toString() == "0" || info.value("error").toString() == "1");
    QCOMPARE(reply->crc, crcOf(json));

    // The first file frame from a desktop host without a font yet brings a font request.
    QVERIFY(m_host->sendFrame(42, "x"));
    QVERIFY(m_host->waitFor(1, 11));

    // A host that goes away and comes back is served again.
    m_host->disconnect();
    QVERIFY2(m_host->connectTo(root("/ABC123.sock"), 60000, [this] { return m_deck->state() != QProcess::NotRunning; }),
             qPrintable(m_host->errorString()));
    QVERIFY(m_host->sendFrame(kGetBase, {}));
    QVERIFY(m_host->waitFor(3, kGetBase));
}

void tst_DeckKey::watchdogIsRestarted()
{
    // Both running copies are ended, one by one, before one new copy starts; pgrep's last line
    // end brings no empty kill.
    const QStringList expected = {"pgrep\t-f\t" + root("/etc/WatcherProcess"), "kill\t4242", "kill\t4343",
                                  "WatcherProcess\t-platform\tlinuxfb"};
    QTRY_COMPARE_WITH_TIMEOUT(calls(), expected, 10000);
    QVERIFY(!QFileInfo::exists(root("/board-requests.log")));
}

void tst_DeckKey::fileAcrossReports_data()
{
    QTest::addColumn<int>("length");
    for (int length : {1013, 1014, 1015, 1016, 1017, 2037, 2038, 2039, 2040, 5000})
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

void tst_DeckKey::fileAcrossReports()
{
    QFETCH(int, length);
    const QByteArray name = "w.png";
    QByteArray picture(length - testzip::overhead(name), '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char('a' + i % 26);
    const QByteArray zip = testzip::build({Entry{name, picture}});
    QCOMPARE(zip.size(), length);

    startAsDesktopHost();
    QVERIFY(m_host->sendFrame(kWallpaper, zip));
    QTRY_COMPARE_WITH_TIMEOUT(readFile(root("/data/wallpaper/w.png")), picture, 8000);
    // The stream stays in step: the next frame is read as a frame.
    QVERIFY(m_host->sendFrame(kGetBase, {}));
    QVERIFY(m_host->waitFor(3, kGetBase));
}

void tst_DeckKey::textAcrossReports_data()
{
    QTest::addColumn<int>("length");
    // 1014 ends with its trailing bytes in the first report; 1015 and 1016 carry them into a second.
    for (int length : {0, 1014, 1015, 1016})
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

void tst_DeckKey::textAcrossReports()
{
    QFETCH(int, length);
    startAsDesktopHost();
    m_host->drain();
    QVERIFY(m_host->sendFrame(kGetBase, QByteArray(length, ' ')));
    QVERIFY(m_host->waitFor(3, kGetBase));
    // The second report was consumed with the text: the next frame is answered once, in step.
    QVERIFY(m_host->sendFrame(kGetBase, {}));
    QVERIFY(m_host->waitFor(3, kGetBase));
    QVERIFY(!m_host->waitFor(3, kGetBase, 700));
}

void tst_DeckKey::oversizedFramesAreDropped()
{
    startAsDesktopHost();
    // A text longer than one report whose second report looks like a GETBASE frame: the deck must
    // neither read the text nor take its second report for a frame.
    QByteArray text(1016, 'a');
    text.append(QByteArray::fromHex("7c7c000300000000"));
    QVERIFY(m_host->sendFrame(kSmallWindow, text));
    QVERIFY(!m_host->waitFor(3, kGetBase, 1500));
    QVERIFY(m_host->sendFrame(kGetBase, {}));
    QVERIFY(m_host->waitFor(3, kGetBase));

    // A file announced at 200 MB is refused at once; nothing is stored and the link stays usable.
    QByteArray header = TestHost::frameStream(kWallpaper, {}).left(1024);
    const uint32_t huge = 200u * 1024 * 1024;
    for (int i = 0; i < 4; ++i)
        header[4 + i] = char((huge >> (8 * i)) & 0xFF);
    QVERIFY(m_host->sendReports(header));
    QVERIFY(m_host->sendFrame(kGetBase, {}));
    QVERIFY(m_host->waitFor(3, kGetBase));
    QVERIFY(!QFileInfo::exists(root("/tmp/temp.zip")));
}

void tst_DeckKey::brightness()
{
    startAsDesktopHost();
    const QString level = root("/sys/class/backlight/backlight/brightness");

    QVERIFY(m_host->sendFrame(kBrightness, "50"));
    std::optional<DeckReply> reply = m_host->waitFor(3, kBrightness);
    QVERIFY(reply);
    QCOMPARE(reply->payload.left(2), QByteArray("\x50\x00", 2));
    QCOMPARE(readFile(level).trimmed(), QByteArray("127"));

    QVERIFY(m_host->sendFrame(kBrightness, "300"));
    reply = m_host->waitFor(3, kBrightness);
    QVERIFY(reply);
    QCOMPARE(reply->payload.left(2), QByteArray("\x10\x00", 2)); // "100"
    QCOMPARE(readFile(level).trimmed(), QByteArray("255"));

    QVERIFY(m_host->sendFrame(kBrightness, "bright"));
    QVERIFY(!m_host->waitFor(3, kBrightness, 1000));

    // A backlight that cannot be written is not acknowledged.
    QVERIFY(QFile::remove(root("/sys/class/backlight/backlight/max_brightness")));
    QVERIFY(m_host->sendFrame(kBrightness, "40"));
    QVERIFY(!m_host->waitFor(3, kBrightness, 1000));
    QCOMPARE(readFile(level).trimmed(), QByteArray("255"));
}

void tst_DeckKey::smallWindowSetsClock()
{
    startAsDesktopHost();
    const QString log = root("/userdata/logs/log.txt");
    const QTime close = QTime::currentTime().addSecs(-30);
    QVERIFY(m_host->sendFrame(kSmallWindow, QStringLiteral("1|35|62|%1|12").arg(close.toString("hh:mm:ss")).toUtf8()));
    // The first small-window message brings the device information once.
    QVERIFY(m_host->waitFor(3, kGetBase));

    const QTime behind = QTime::currentTime().addSecs(-2 * 3600);
    QVERIFY(m_host->sendFrame(kSmallWindow, QStringLiteral("1|35|62|%1").arg(behind.toString("hh:mm:ss")).toUtf8()));
    QTRY_VERIFY_WITH_TIMEOUT(!calls().filter("date").isEmpty(), 10000);
    QVERIFY(!m_host->waitFor(3, kGetBase, 500));
    // 30 s behind is close enough; the date part is always the same text, the time is the host's.
    QCOMPARE(calls().filter("date"), QStringList({QStringLiteral("date\t-s\t2025-05-20 %1:%2:%3")
                                                      .arg(behind.hour())
                                                      .arg(behind.minute())
                                                      .arg(behind.second())}));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("[Synchronous time] finished."), 5000);

    // Without the board's date program the clock is not set, and the log does not say it was.
    QVERIFY(QFile::remove(root("/bin/date")));
    const QTime ahead = QTime::currentTime().addSecs(3 * 3600);
    QVERIFY(m_host->sendFrame(kSmallWindow, QStringLiteral("1|35|62|%1").arg(ahead.toString("hh:mm:ss")).toUtf8()));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(root("/board-requests.log")).contains("not run (no program): date -s 2025-05-20"),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("[Synchronous time] Failed to start"), 5000);
    QCOMPARE(readFile(log).count("[Synchronous time] finished."), 1);
    QCOMPARE(calls().filter("date").size(), 1);
}

void tst_DeckKey::pagePackages()
{
    startAsDesktopHost();
    const QByteArray manifest = R"({"0_0":{"State":0,"ViewParam":[{"Icon":"Images/a.png","Text":"A"}]},
                                    "3_0":{"State":0,"ViewParam":[{"Icon":"Images/b.png"}]}})";
    QVERIFY(m_host->sendFrame(kPage, testzip::build({Entry{"manifest.json", manifest}, Entry{"Images/a.png", "a"},
                                                     Entry{"Images/b.png", "b"}})));
    QTRY_COMPARE_WITH_TIMEOUT(filesBelow(root("/tmp/icon")), QStringList({"Images/a.png", "Images/b.png", "manifest.json"}),
                              5000);
    m_host->drain(); // the service's first wake-up may arrive meanwhile

    // The second host kind gets its built-in page, but a page it sends is still applied.
    QVERIFY(m_host->sendFrame(kGetBase, {}, 4));
    QVERIFY(m_host->waitFor(3, kGetBase));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(root("/tmp/k880/manifest.json")), 5000);
    QVERIFY(m_host->sendFrame(kPage, testzip::build({Entry{"manifest.json", "{}"}, Entry{"Images/c.png", "c"}}), 4));
    QTRY_COMPARE_WITH_TIMEOUT(filesBelow(root("/tmp/icon")), QStringList({"Images/c.png", "manifest.json"}), 5000);

    // A page without a manifest makes the deck ask for the page again.
    m_host->drain();
    QVERIFY(m_host->sendFrame(kPage, testzip::build({Entry{"Images/d.png", "d"}})));
    const std::optional<DeckReply> request = m_host->waitFor(1, kGetBase);
    QVERIFY(request);
    QCOMPARE(request->payload, QByteArray(1014, '\0'));
}

void tst_DeckKey::hostileArchiveWritesNothingOutside()
{
    startAsDesktopHost();
    QVERIFY(m_host->sendFrame(kPage, testzip::build({Entry{"manifest.json", "{}"}, Entry{"Images/a.png", "a"}})));
    QTRY_COMPARE_WITH_TIMEOUT(filesBelow(root("/tmp/icon")), QStringList({"Images/a.png", "manifest.json"}), 5000);
    const QStringList before = filesBelow(root());

    const QList<QByteArray> archives = {
        testzip::build({Entry{"manifest.json", "{}"}, Entry{"../../escape.txt", "x"}}),
        testzip::build({Entry{"manifest.json", "{}"}, Entry{"/escape.txt", "x"}}),
        testzip::build({Entry{"up", "../..", 0120777}, Entry{"up/escape.txt", "x"}}),
    };
    for (const QByteArray &archive : archives) {
        QVERIFY(m_host->sendFrame(kPage, archive));
        QVERIFY(m_host->sendFrame(kGetBase, {}));
        QVERIFY(m_host->waitFor(3, kGetBase));
    }
    QStringList after = filesBelow(root());
    after.removeAll(QStringLiteral("tmp/temp.zip"));
    QStringList expected = before;
    expected.removeAll(QStringLiteral("tmp/temp.zip"));
    for (const QString &changing : {QStringLiteral("userdata/logs/log.txt"), QStringLiteral("calls.log")}) {
        after.removeAll(changing);
        expected.removeAll(changing);
    }
    QCOMPARE(after, expected);
    QCOMPARE(filesBelow(root("/tmp/icon")), QStringList({"Images/a.png", "manifest.json"}));
}

void tst_DeckKey::leavingHostModeShowsStandalonePages()
{
    startAsDesktopHost();
    for (uint8_t id : {kAppExit, kShutdown}) {
        QFile::remove(root("/tmp/standalone/manifest.json"));
        QVERIFY(m_host->sendFrame(id, {}));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(root("/tmp/standalone/manifest.json")), 5000);
        QVERIFY(QFileInfo::exists(root("/tmp/standalone/manifest3.json")));
        // The deck still answers a desktop host that comes back.
        startAsDesktopHost();
    }
}

void tst_DeckKey::keyIconPackage()
{
    startAsDesktopHost();
    const QByteArray manifest = R"({"0_1":{"State":1,"ViewParam":[{"Icon":"Images/on.png"},{"Icon":"Images/off.png"}]},
                                    "1_0":{"State":0,"ViewParam":[{"Icon":"../../../escape.png"}]}})";
    QVERIFY(m_host->sendFrame(13, testzip::build({Entry{"manifest.json", manifest}, Entry{"Images/on.png", "on"},
                                                  Entry{"Images/off.png", "off"}, Entry{"escape.png", "x"}})));
    QTRY_COMPARE_WITH_TIMEOUT(filesBelow(root("/tmp/js_data/5")), QStringList({"Images/off.png", "Images/on.png"}), 5000);
    QCOMPARE(readFile(root("/tmp/js_data/5/Images/on.png")), QByteArray("on"));
    // An icon name that leaves the key's folder is not copied anywhere.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(root("/userdata/logs/log.txt")).contains("process IconFile copy file failed"), 5000);
    QVERIFY(filesBelow(root("/tmp/js_data/1")).isEmpty());
    QVERIFY(!QFileInfo::exists(root("/escape.png")));
    QVERIFY(!QFileInfo::exists(root("/tmp/escape.png")));
}

void tst_DeckKey::selfUpdate_data()
{
    const QByteArray program = "new program";
    const QByteArray sum = QCryptographicHash::hash(program, QCryptographicHash::Md5).toHex();
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<bool>("installed");
    QTest::newRow("good") << testzip::build({Entry{"TaveloDeckKey", program}, Entry{"md5.txt", sum + "\r\n"}}) << true;
    QTest::newRow("wrong sum") << testzip::build({Entry{"TaveloDeckKey", program}, Entry{"md5.txt", QByteArray(32, 'f')}})
                               << false;
    QTest::newRow("no sum") << testzip::build({Entry{"TaveloDeckKey", program}}) << false;
}

void tst_DeckKey::selfUpdate()
{
    QFETCH(QByteArray, package);
    QFETCH(bool, installed);
    startAsDesktopHost();
    QVERIFY(m_host->sendFrame(kUpdate, package));
    const std::optional<DeckReply> reply = m_host->waitFor(3, kUpdate);
    QVERIFY(reply);
    if (installed) {
        QTRY_VERIFY_WITH_TIMEOUT(calls().contains("reboot"), 10000);
        QCOMPARE(reply->payload, QByteArray(1014, '\0'));
        QCOMPARE(readFile(root("/userdata/TaveloDeckKey")), QByteArray("new program"));
        QCOMPARE(QFileInfo(root("/userdata/TaveloDeckKey")).permissions() & 0x0777, QFileDevice::Permissions(0x0755));
    } else {
        QVERIFY(reply->payload != QByteArray(1014, '\0')); // a failure is reported as such
        QTest::qWait(300);
        QVERIFY(!calls().contains("reboot"));
        QCOMPARE(readFile(root("/userdata/TaveloDeckKey")), QByteArray("installed program"));
    }
}

void tst_DeckKey::incompleteTransferIsDiscarded()
{
    startAsDesktopHost();
    const QByteArray program(3000, 'p');
    const QByteArray sum = QCryptographicHash::hash(program, QCryptographicHash::Md5).toHex();
    const QByteArray stream =
        TestHost::frameStream(kUpdate, testzip::build({Entry{"TaveloDeckKey", program}, Entry{"md5.txt", sum}}));
    QVERIFY(m_host->sendReports(stream.left(2048))); // the host stops after two of four reports
    QTRY_VERIFY_WITH_TIMEOUT(readFile(root("/userdata/logs/log.txt")).contains("discarded"), 5000);
    QVERIFY(!m_host->waitFor(3, kUpdate, 500));
    QCOMPARE(readFile(root("/userdata/TaveloDeckKey")), QByteArray("installed program"));
    QVERIFY(!QFileInfo::exists(root("/tmp/update/TaveloDeckKey")));
    QVERIFY(!QFileInfo::exists(root("/tmp/temp.zip")));
}

void tst_DeckKey::standalonePagesWithoutHostLink()
{
    // A deck started without its gadget node (a desktop run without a link) still shows its own
    // pages, and picks the layout the user chose last.
    QTemporaryDir board;
    QVERIFY(board.isValid());
    writeFile(board.filePath("userdata/keyMode"), "mac");
    testpeer::Process deck;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    deck.setProcessEnvironment(env);
    deck.start(QStringLiteral(TAVELO_DECKKEY_PROGRAM), {QStringLiteral("--board-root"), board.path()});
    QVERIFY(deck.waitForStarted());
    const QString log = board.filePath("userdata/logs/log.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(board.filePath("tmp/standalone/manifest3.json")), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("manifest3.json"), 5000);
    QVERIFY(!QFileInfo::exists(board.filePath("dev/hidg0"))); // the node is never created
    deck.terminate();
    if (!deck.waitForFinished(5000))
        deck.kill();
}

// What the program does with its command line before it touches the board: help, refusal of
// what it does not know, and a clear word when there is no display. None of it writes a file.
void tst_DeckKey::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("help") << QStringList{"--help"} << true << 0 << "--board-root <folder>";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << true << 2 << "unknown option --bogus";
    QTest::newRow("unknown word") << QStringList{"extra"} << true << 2 << "unknown option extra";
    QTest::newRow("link without value") << QStringList{"--link"} << true << 2 << "option --link needs a value";
    QTest::newRow("no display") << QStringList{} << false << 1 << "no X display found";
}

void tst_DeckKey::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withDisplay);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QTemporaryDir board;
    QVERIFY(board.isValid());
    testpeer::Process deck;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (withDisplay)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    deck.setProcessEnvironment(env);
    deck.setWorkingDirectory(board.path());
    deck.start(QStringLiteral(TAVELO_DECKKEY_PROGRAM), QStringList{QStringLiteral("--board-root"), board.path()} + arguments);
    QVERIFY(deck.waitForFinished(20000));
    QCOMPARE(deck.exitStatus(), QProcess::NormalExit);
    QCOMPARE(deck.exitCode(), exitCode);
    const QString output = QString::fromLocal8Bit(exitCode == 0 ? deck.readAllStandardOutput() : deck.readAllStandardError());
    QVERIFY2(output.contains(says), qPrintable(output));
    QVERIFY(QDir(board.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(tst_DeckKey)
#include "tst_deckkey.moc"
