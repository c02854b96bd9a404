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

struct LinkFrame
{
    bool toDeck = false;
    qint64 atMs = 0;
    uint8_t command = 0;
    uint8_t protocol = 0;
    QByteArray payload; // first report only
};

int listenOn(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    if (fd < 0 || size_t(encoded.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int connectTo(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    if (fd < 0 || size_t(encoded.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sits on the link between the application and the deck program: the application finds it as
// the simulated deck NAME.sock, every report is passed on unchanged to the deck program's own
// socket and back, and the first report of every frame is recorded with its time.
class LinkTap
{
public:
    ~LinkTap() { stop(); }

    bool start(const QString& hostSide, const QString& deckSide)
    {
        m_listener = listenOn(hostSide);
        m_deckSide = deckSide;
        if (m_listener < 0)
            return false;
        m_clock.start();
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int* fd : {&m_listener, &m_host, &m_deck}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    QList<LinkFrame> frames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }

    QList<LinkFrame> toDeck(uint8_t protocol) const
    {
        QList<LinkFrame> out;
        for (const LinkFrame& frame : frames())
            if (frame.toDeck && frame.protocol == protocol)
                out << frame;
        return out;
    }

    // A report as the deck sends it, handed to the application as if the deck had sent it.
    bool sendToHost(const QByteArray& report)
    {
        QMutexLocker lock(&m_mutex);
        m_toHost << report;
        return true;
    }

    QList<LinkFrame> fromDeck(uint8_t command, uint8_t protocol) const
    {
        QList<LinkFrame> out;
        for (const LinkFrame& frame : frames())
            if (!frame.toDeck && frame.command == command && frame.protocol == protocol)
                out << frame;
        return out;
    }

private:
    void run()
    {
        QByteArray buffer(4096, '\0');
        quint64 continuation[2] = {0, 0}; // bytes of a frame still to come, per direction
        while (!m_stop) {
            pollfd fds[3] = {{m_listener, POLLIN, 0}, {m_host, POLLIN, 0}, {m_deck, POLLIN, 0}};
            QList<QByteArray> injected;
            {
                QMutexLocker lock(&m_mutex);
                if (m_host >= 0)
                    injected = std::exchange(m_toHost, {});
            }
            for (const QByteArray& report : std::as_const(injected))
                ::send(m_host, report.constData(), size_t(report.size()), MSG_NOSIGNAL);
            if (::poll(fds, 3, 50) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                // A new host: the application (re)opened the deck.
                const int host = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (host >= 0) {
                    if (m_host >= 0)
                        ::close(m_host);
                    if (m_deck >= 0)
                        ::close(m_deck);
                    m_host = host;
                    m_deck = connectTo(m_deckSide);
                    continuation[0] = continuation[1] = 0;
                }
            }
            for (int side = 1; side <= 2; ++side) {
                if (fds[side].fd < 0 || !(fds[side].revents & (POLLIN | POLLHUP)))
                    continue;
                const int from = side == 1 ? m_host : m_deck;
                const int to = side == 1 ? m_deck : m_host;
                const ssize_t n = ::recv(from, buffer.data(), size_t(buffer.size()), 0);
                if (n <= 0) {
                    ::close(m_host);
                    ::close(m_deck);
                    m_host = m_deck = -1;
                    break;
                }
                const QByteArray report = buffer.left(n);
                record(side == 1, report, continuation[side - 1]);
                if (to >= 0)
                    ::send(to, report.constData(), size_t(report.size()), MSG_NOSIGNAL);
            }
        }
    }

    void record(bool toDeck, const QByteArray& report, quint64& continuation)
    {
        if (continuation > 0) {
            continuation -= qMin<quint64>(continuation, quint64(report.size()));
            return;
        }
        if (report.size() < 8 || uchar(report.at(0)) != 0x7C || uchar(report.at(1)) != 0x7C)
            return;
        const quint32 length = quint32(uchar(report.at(4))) | quint32(uchar(report.at(5))) << 8
            | quint32(uchar(report.at(6))) << 16 | quint32(uchar(report.at(7))) << 24;
        if (toDeck) {
            // The host's stream: header, payload and two bytes, padded to whole reports.
            const quint64 total = quint64(length) + 10;
            const quint64 reports = total / 1024 + 1;
            continuation = reports * 1024 - quint64(report.size());
        }
        LinkFrame frame;
        frame.toDeck = toDeck;
        frame.atMs = m_clock.elapsed();
        frame.command = uint8_t(report.at(2));
        frame.protocol = uint8_t(report.at(3));
        frame.payload = report.mid(8, qMin<qsizetype>(length, report.size() - 8));
        QMutexLocker lock(&m_mutex);
        m_frames << frame;
    }

    int m_listener = -1;
    int m_host = -1;
    int m_deck = -1;
    QString m_deckSide;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    QElapsedTimer m_clock;
    mutable QMutex m_mutex;
    QList<LinkFrame> m_frames;
    QList<QByteArray> m_toHost;
};

// A key-event report of the deck: header with the deck's payload length of 1014, the four key
// bytes, zero padding and the CRC of the payload.
QByteArray deckKeyReport(uint8_t position, uint8_t status)
{
    QByteArray payload(1014, '\0');
    payload[0] = char(position);
    payload[1] = char(position);
    payload[2] = 1;
    payload[3] = char(status);
    QByteArray report(1024, '\0');
    report[0] = char(0x7C);
    report[1] = char(0x7C);
    report[2] = 1;
    report[3] = 1;
    report[4] = char(0xF6);
    report[5] = char(0x03);
    report.replace(8, payload.size(), payload);
    uint16_t crc = 0xFFFF;
    for (char c : std::as_const(payload)) {
        crc ^= uint16_t(uint8_t(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    report[1022] = char(crc & 0xFF);
    report[1023] = char(crc >> 8);
    return report;
}

void writeJson(const QString& path, const QJsonObject& object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(object).toJson());
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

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
