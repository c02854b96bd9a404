/*
 * Runs a real OBS Studio on a private configuration tree, so that tests can check the
 * tavelodeckplugin module against OBS's own account of its state. Construction picks a websocket
 * port and writes the profiles, scene collections and module; start() launches OBS on them and
 * waits until the module and obs-websocket both answer. From then on request() asks OBS through
 * the websocket client m_oracle, until quit() drops that client and closes OBS. All output gathers
 * in m_output over every start, so waits count occurrences of a line instead of looking for it
 * once. The waits run the event loop, which delivers websocket messages and process output
 * meanwhile.
 */
#include "obsstudiofixture.h"

#include "x11windowclose.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>

#include <csignal>
#include <testpeer.h>

namespace {

// Creates the parent folders first, since QFile::open does not. An existing file is replaced, and
// a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Copies recursively and stops at the first failure, leaving what was already copied. QFile::copy
// never overwrites, so a target that already holds one of the files makes this return false.
bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

ObsStudioFixture::ObsStudioFixture()
{
    // Listening on port 0 lets the system choose a free port. The probe closes when the
    // constructor returns, which releases the port for OBS to bind in start().
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_wsPort = probe.serverPort();
    // Merging stderr into stdout puts all of OBS's messages into the one log that waitForLog()
    // searches.
    m_obs.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_obs, &QProcess::readyRead, [this] { m_output += m_obs.readAll(); });
    // Must follow the probe: m_wsPort is written into global.ini here.
    writeConfig();
}

ObsStudioFixture::~ObsStudioFixture()
{
    m_oracle.reset();
    kill();
}

QString ObsStudioFixture::socketPath() const
{
    // Lies in the folder that start() hands to OBS as XDG_RUNTIME_DIR. The name has to match the
    // one the module serves, or start() times out waiting for it.
    return runtimeDir() + QStringLiteral("/OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}");
}

void ObsStudioFixture::writeConfig()
{
    const QString root = m_root.path();
    for (const char *dir : {"home", "run", "tmp", "rec"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(dir));
    // The folder becomes XDG_RUNTIME_DIR, which by the XDG rules must be accessible to its owner
    // alone (mode 0700).
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString obs = root + QStringLiteral("/config/obs-studio");
    copyTree(QStringLiteral(TAVELO_OBS_MODULE_DIR), obs + QStringLiteral("/plugins/tavelodeckplugin"));
    // An idle interface (no preview, no status bar, no mixer) lets OBS close cleanly.
    writeFile(obs + QStringLiteral("/global.ini"), QStringLiteral(R"([General]
FirstRun=true
LastVersion=486539266
EnableAutoUpdates=false
ConfirmOnExit=false
[Basic]
Profile=P
ProfileDir=P
SceneCollection=C
SceneCollectionFile=C
ConfigOnNewProfile=false
[BasicWindow]
PreviewEnabled=false
ShowStatusBar=false
SysTrayEnabled=false
WarnBeforeStartingStream=false
WarnBeforeStoppingStream=false
WarnBeforeStoppingRecord=false
[OBSWebSocket]
FirstLoad=false
ServerEnabled=true
ServerPort=%1
AuthRequired=false
AlertsEnabled=false
)").arg(m_wsPort).toUtf8());
    // The folder P and its Name match ProfileDir and Profile in global.ini and the --profile
    // argument in start(). The small picture, 10 frames a second and low bitrates keep encoding
    // cheap.
    writeFile(obs + QStringLiteral("/basic/profiles/P/basic.ini"), QStringLiteral(R"([General]
Name=P
[Output]
Mode=Simple
[SimpleOutput]
FilePath=%1
RecFormat=mkv
RecQuality=Stream
RecEncoder=x264
StreamEncoder=x264
VBitrate=300
ABitrate=64
[Video]
BaseCX=320
BaseCY=240
OutputCX=320
OutputCY=240
FPSType=1
FPSInt=10
[Audio]
SampleRate=48000
ChannelSetup=Stereo
)").arg(recordingDir()).toUtf8());
    // A second profile beside P; start() always selects P, so this one is there to be switched to.
    writeFile(obs + QStringLiteral("/basic/profiles/P2/basic.ini"), QByteArray("[General]\nName=P2\n"));
    // A colour source with a filter in S; a media source in S2, kept out of the mixer so that
    // OBS's window stays idle.
    writeFile(obs + QStringLiteral("/basic/scenes/C.json"), QByteArray(R"({"name":"C","current_scene":"S",
"current_program_scene":"S","scene_order":[{"name":"S"},{"name":"S2"}],"sources":[
{"id":"scene","versioned_id":"scene","name":"S","settings":{"items":[{"name":"Colour","id":1,"visible":true}],"id_counter":1}},
{"id":"scene","versioned_id":"scene","name":"S2","settings":{"items":[{"name":"Media","id":1,"visible":true}],"id_counter":1}},
{"id":"color_source_v3","versioned_id":"color_source_v3","name":"Colour","settings":{"color":4278190335,"width":320,"height":240},
 "filters":[{"id":"color_filter_v2","versioned_id":"color_filter_v2","name":"Tint","settings":{},"enabled":true}]},
{"id":"ffmpeg_source","versioned_id":"ffmpeg_source","name":"Media","settings":{"local_file":"","looping":false},
 "mixer_hidden":true,"volume":1.0}]})"));
    // A second collection holding one empty scene, T. As it has no items its id_counter is 0,
    // where S and S2 each count their single item as 1.
    writeFile(obs + QStringLiteral("/basic/scenes/C2.json"), QByteArray(R"({"name":"C2","current_scene":"T",
"current_program_scene":"T","scene_order":[{"name":"T"}],"sources":[
{"id":"scene","versioned_id":"scene","name":"T","settings":{"items":[],"id_counter":0}}]})"));
}

// Installs the module a second time under another name. The library is renamed along with its
// folder, because OBS looks for a library named after the module: "x" gives
// plugins/x/bin/64bit/x.so. Call it before start(), as OBS loads modules while starting. A name
// already installed gives false, since copyTree() does not overwrite.
bool ObsStudioFixture::installModuleCopy(const QString &name)
{
    const QString folder = m_root.path() + QStringLiteral("/config/obs-studio/plugins/") + name;
    return copyTree(QStringLiteral(TAVELO_OBS_MODULE_DIR), folder)
        && QFile::rename(folder + QStringLiteral("/bin/64bit/tavelodeckplugin.so"),
                         folder + QStringLiteral("/bin/64bit/") + name + QStringLiteral(".so"));
}

// Needs a non-null error, which is written without a check. On failure OBS may still be running;
// kill() or the destructor ends it.
bool ObsStudioFixture::start(QString *error)
{
    const QString root = m_root.path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    // Its service list is fetched from the internet at start: a closed loopback port instead.
    for (const char *proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        env.insert(QLatin1String(proxy), QStringLiteral("http://127.0.0.1:9"));
    // quit() closes OBS through its X11 window, so OBS must not pick another platform such as
    // Wayland.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    m_obs.setProcessEnvironment(env);
    m_obs.setWorkingDirectory(root);
    testpeer::endWithTest(m_obs);
    // Taken before the launch because m_output keeps earlier runs: if one load line is there
    // already, the wait below asks for two. That wait also spells out the module's version, so a
    // version change has to be made there too.
    const int loadedBefore = log().count(QStringLiteral("[tavelodeckplugin] plugin loaded successfully"));
    const int serversBefore = log().count(QStringLiteral("WebSocket server is enabled"));
    // --multi lets this OBS run beside another instance without asking. The collection, profile
    // and scene named here are the ones writeConfig() wrote.
    m_obs.start(QStringLiteral("obs"), {QStringLiteral("--multi"), QStringLiteral("--disable-updater"),
                                       QStringLiteral("--collection"), QStringLiteral("C"),
                                       QStringLiteral("--profile"), QStringLiteral("P"), QStringLiteral("--scene"),
                                       QStringLiteral("S")});
    // OBS Studio loads its modules and scenes before it serves anything: on two busy cores beside
    // the rest of the suite that takes tens of seconds.
    if (!m_obs.waitForStarted(60000)) {
        *error = QStringLiteral("obs did not start: ") + m_obs.errorString();
        return false;
    }
    if (!waitForLog(QStringLiteral("[tavelodeckplugin] plugin loaded successfully (version 1.2.2)"), loadedBefore + 1,
                    60000)) {
        *error = QStringLiteral("module did not load:\n") + log().right(4000);
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(socketPath()) && timer.elapsed() < 60000)
        QTest::qWait(50);
    if (!QFileInfo::exists(socketPath())) {
        *error = QStringLiteral("the module serves no socket at %1 after 60 s").arg(socketPath());
        return false;
    }
    // OBS takes a close request cleanly only once it has settled after start-up.
    // The log keeps the lines of earlier starts: this start's server is the next one.
    if (!waitForLog(QStringLiteral("WebSocket server is enabled"), serversBefore + 1, 60000) || !connectOracle()) {
        *error = QStringLiteral("obs-websocket did not answer:\n") + log().right(4000);
        return false;
    }
    QTest::qWait(2000);
    // Looks again after the settling time, so a socket that vanished meanwhile fails the start.
    return QFileInfo::exists(socketPath());
}

// Performs the obs-websocket handshake: the server's Hello comes first, the client sends Identify
// (op 1), and the server answers Identified (op 2). Only after that does the server accept
// requests.
bool ObsStudioFixture::connectOracle()
{
    m_oracle = std::make_unique<QWebSocket>();
    QList<QJsonObject> received;
    // Connected before open() so that the Hello, sent as soon as the connection stands, is not
    // missed.
    QObject::connect(m_oracle.get(), &QWebSocket::textMessageReceived,
                     [&received](const QString &text) { received << QJsonDocument::fromJson(text.toUtf8()).object(); });
    // Retries while the server comes up. Each failed attempt takes up to 2 s plus a 0.5 s pause,
    // so 20 of them give up after about 50 s.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QSignalSpy connected(m_oracle.get(), &QWebSocket::connected);
        m_oracle->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_wsPort)));
        if (connected.wait(2000))
            break;
        m_oracle->abort();
        QTest::qWait(500);
    }
    if (m_oracle->state() != QAbstractSocket::ConnectedState)
        return false;
    QElapsedTimer timer;
    timer.start();
    while (received.isEmpty() && timer.elapsed() < 10000)
        QTest::qWait(20);
    m_oracle->sendTextMessage(QStringLiteral(R"({"op":1,"d":{"rpcVersion":1}})"));
    timer.restart();
    while (received.size() < 2 && timer.elapsed() < 10000)
        QTest::qWait(20);
    // The handler refers to the local list received, so it must be gone before this returns;
    // request() connects a handler of its own.
    m_oracle->disconnect();
    return received.size() >= 2 && received.at(1).value(QStringLiteral("op")).toInt() == 2;
}

// Sends one request and waits up to 10 s for its reply. An empty object can mean no connection, no
// reply in time, or a reply without responseData, and the caller cannot tell which.
QJsonObject ObsStudioFixture::request(const QString &type, const QJsonObject &data)
{
    if (!m_oracle || m_oracle->state() != QAbstractSocket::ConnectedState)
        return {};
    // A fresh id for each request keeps a late reply to an earlier one from being taken for this
    // one's.
    const QString id = QString::number(++m_requestId);
    QJsonObject response;
    bool done = false;
    const auto connection = QObject::connect(m_oracle.get(), &QWebSocket::textMessageReceived, [&](const QString &text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        const QJsonObject d = message.value(QStringLiteral("d")).toObject();
        // Op 7 is a request's response; events and other messages arrive on the same socket and
        // are passed over.
        if (message.value(QStringLiteral("op")).toInt() == 7 && d.value(QStringLiteral("requestId")).toString() == id) {
            response = d.value(QStringLiteral("responseData")).toObject();
            done = true;
        }
    });
    QJsonObject d{{QStringLiteral("requestType"), type}, {QStringLiteral("requestId"), id}};
    if (!data.isEmpty())
        d.insert(QStringLiteral("requestData"), data);
    m_oracle->sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("op"), 6}, {QStringLiteral("d"), d}}).toJson(QJsonDocument::Compact)));
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QTest::qWait(20);
    // The handler writes to locals by reference, so a reply arriving after the timeout must no
    // longer reach it.
    QObject::disconnect(connection);
    return response;
}

QString ObsStudioFixture::log()
{
    // Fetches output that readyRead has not delivered yet. readAll() consumes what it returns, so
    // no byte is added twice.
    if (m_obs.state() != QProcess::NotRunning)
        m_output += m_obs.readAll();
    // Decoding the whole buffer each time keeps a UTF-8 character intact when it was split between
    // two reads.
    return QString::fromUtf8(m_output);
}

// Succeeds once line occurs count times in the output of all starts together. The log is checked
// before the clock, so a line already present succeeds even with ms at 0.
bool ObsStudioFixture::waitForLog(const QString &line, int count, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (log().count(line) < count) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Succeeds only if OBS exits normally with code 0. It may take about a minute: two close requests
// with 30 s each. The client goes first, so request() returns an empty object until the next
// start().
bool ObsStudioFixture::quit(QString *error)
{
    m_oracle.reset();
    if (m_obs.state() == QProcess::NotRunning) {
        *error = QStringLiteral("obs is not running");
        return false;
    }
    // Not SIGINT: this OBS closes its window from inside the signal handler, which deadlocks or
    // crashes when the signal lands while its UI thread holds a Qt lock (seen on busy machines).
    // The window manager's close request runs the same shutdown from the event loop.
    const auto ask = [this] {
        // A result of 0 is taken as no matching window found, leaving the signal as the last
        // resort. The :: is needed because plain kill would name this class's own method.
        if (requestWindowClose(m_obs.processId(), "OBS ") == 0) {
            qWarning() << "no OBS window to close; sending SIGINT";
            ::kill(pid_t(m_obs.processId()), SIGINT);
        }
    };
    ask();
    if (!m_obs.waitForFinished(30000)) {
        // A close request that went unnoticed is told apart from a shutdown that hangs, which
        // stays a failure.
        qWarning() << "obs did not exit within 30 s of the close request; asking again";
        ask();
        if (!m_obs.waitForFinished(30000)) {
            // A test message is cut short; the log's end goes out line by line.
            for (const QString &line : log().right(6000).split(QLatin1Char('\n')))
                qWarning().noquote() << "obs:" << line;
            *error = QStringLiteral("obs did not exit when its window was closed (its log's end is above)");
            return false;
        }
    }
    log();
    // The exit code means something only after a normal exit, so the status is tested first; a
    // crash is reported as status 1.
    if (m_obs.exitStatus() != QProcess::NormalExit || m_obs.exitCode() != 0) {
        *error = QStringLiteral("obs exited with status %1 code %2:\n%3")
                     .arg(m_obs.exitStatus())
                     .arg(m_obs.exitCode())
                     .arg(log().right(3000));
        return false;
    }
    return true;
}

// Ends OBS at once, without its shutdown, and waits up to 10 s for it to be gone. Does nothing
// when OBS is not running, so it can follow quit().
void ObsStudioFixture::kill()
{
    if (m_obs.state() != QProcess::NotRunning) {
        m_obs.kill();
        m_obs.waitForFinished(10000);
    }
}
