// The module inside Debian's real OBS Studio: a raw client on its socket, then the application's
// OBS plug-in (made by the native plug-in factory) driving OBS, checked against obs-websocket.
#include "obsstudiofixture.h"

#include "declareinterface.h"
#include "builtinnativeplugins.h"
#include "tavelodeckplugin.h"
#include "taveloobsmanager.h"
#include "taveloobsplugin.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

// Bytes, not a QString, so that it can be joined straight into the raw JSON messages.
const QByteArray Record = "com.tavelo.tavelodeck.obsstudio.record";

// Puts the body's length in front as four big-endian bytes; the header does not count itself.
QByteArray frame(const QByteArray &body)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), bytes.data());
    return bytes + body;
}

// Collects whole frames; waits with events running.
bool nextFrame(QLocalSocket &socket, QByteArray *body, int ms = 10000)
{
    // `ms` limits the whole wait for one frame; a caller that loops gets the full time again for
    // each frame.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (socket.bytesAvailable() >= 4) {
            // Peeking leaves the header in the socket, so a frame that has come only in part is
            // looked at again on the next round.
            const quint32 n = qFromBigEndian<quint32>(socket.peek(4).constData());
            if (socket.bytesAvailable() >= qint64(4 + n)) {
                // Removes the header and then just this frame's body; whatever follows belongs to
                // the next call.
                socket.read(4);
                *body = socket.read(n);
                return true;
            }
        }
        // Buffered frames are taken before this check, so the last one sent before a close is not
        // lost.
        if (socket.state() != QLocalSocket::ConnectedState)
            return false;
        QTest::qWait(20);
    }
    return false;
}

// The close is noticed only while events run, hence the short waits. The result is read from the
// socket once more at the end, so a close during the last wait still counts.
bool closedByPeer(QLocalSocket &socket, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (socket.state() != QLocalSocket::UnconnectedState && timer.elapsed() < ms)
        QTest::qWait(20);
    return socket.state() == QLocalSocket::UnconnectedState;
}

// Connects and stays connected: the module serves one client and closes a second at once, so a
// connection made while it still serves the previous client is tried again.
bool connectClient(QLocalSocket &socket, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        // Drops what is left of the previous try, so each one starts from an unconnected socket.
        socket.abort();
        socket.connectToServer(path);
        if (socket.waitForConnected(1000)) {
            // The module closes a surplus client just after accepting it. Still being connected
            // after 300 ms is taken as being served.
            QTest::qWait(300);
            if (socket.state() == QLocalSocket::ConnectedState)
                return true;
        }
        QTest::qWait(200);
    }
    return false;
}

// `name` is the last part of the action's uuid. `actionid` tells the keys apart in the signals, so
// each key of a test needs its own; the key position is the same for all of them.
PluginActionPayload payload(const QString &name, const QString &actionid, const QJsonObject &param = {})
{
    PluginActionPayload payload;
    payload.param = param;
    payload.ref.uuid = QStringLiteral("com.tavelo.tavelodeck.obsstudio.") + name;
    payload.ref.actionid = actionid;
    payload.ref.key = QStringLiteral("0_0");
    return payload;
}

// Adds up the .mkv files directly in the folder and gives 0 when there are none. Earlier
// recordings stay there, so callers compare with a size taken before.
qint64 recordingSize(const QString &dir)
{
    qint64 size = 0;
    QDirIterator it(dir, {QStringLiteral("*.mkv")}, QDir::Files);
    while (it.hasNext())
        size += QFileInfo(it.next()).size();
    return size;
}

// One spy collects the updates of all keys, so the search runs backwards to the newest one for
// this key. -1 means that the key has had no update yet, which differs from both 0 and 1.
int lastState(const QSignalSpy &spy, const QString &actionid)
{
    for (qsizetype i = spy.size() - 1; i >= 0; --i) {
        const auto update = spy.at(i).at(0).value<PluginStateUpdate>();
        if (update.ref.actionid == actionid)
            return update.state;
    }
    return -1;
}

} // namespace

// All functions share one running OBS, and init puts it back to a known state before each of them,
// so each can also run alone. The module serves one client at a time: a function talks to it
// either through a raw socket or through the plug-in, and has to release one before it uses the
// other.
class tst_ObsStudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void rawClient();
    void filtersAndAudio();
    void scenesItemsAndTransitions();
    void pluginDrivesObs();
    void obsExitAndReturn();

private:
    // The filter's and the media source's ids, as the module tells a client.
    bool learnIds();

    // Made in initTestCase and released in cleanupTestCase; its temporary folders, with the socket
    // and the recordings, go with it.
    std::unique_ptr<ObsStudioFixture> m_obs;
    // Ids differ between runs, so they are asked from the module, not written down here.
    // obsExitAndReturn compares them with the ids after a restart.
    QString m_filterUuid;
    QString m_mediaUuid;
};

// The fixture is made first because its runtime folder is needed for the variable. That is set in
// this process before a plug-in exists, since the plug-in works out the socket's path here and not
// in OBS.
void tst_ObsStudio::initTestCase()
{
    m_obs = std::make_unique<ObsStudioFixture>();
    QVERIFY(m_obs->isValid());
    // The application's end finds the socket in the same runtime folder as OBS.
    qputenv("XDG_RUNTIME_DIR", m_obs->runtimeDir().toUtf8());
    QString error;
    QVERIFY2(m_obs->start(&error), qPrintable(error));
}

// OBS keeps what a function changed, and the last function quits it: each function starts on a
// running OBS as the scene collection was written, whatever ran before it.
void tst_ObsStudio::init()
{
    QString error;
    // obsExitAndReturn leaves OBS closed, so a function that runs after it has to start it again.
    if (!m_obs->isRunning())
        QVERIFY2(m_obs->start(&error), qPrintable(error));
    // A recording left on would hold up the switch of profile and collection, so it ends first.
    // The answer to StopRecord does not mean that the output has closed, hence the polling.
    if (m_obs->request("GetRecordStatus").value("outputActive").toBool()) {
        m_obs->request("StopRecord");
        QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetRecordStatus").value("outputActive").toBool(), false, 20000);
    }
    // The requests further down name scenes and sources of collection C, so it has to be current
    // before they are sent.
    if (m_obs->request("GetSceneCollectionList").value("currentSceneCollectionName").toString() != QLatin1String("C")) {
        m_obs->request("SetCurrentSceneCollection", {{"sceneCollectionName", "C"}});
        QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetSceneCollectionList").value("currentSceneCollectionName").toString(),
                                  QStringLiteral("C"), 20000);
    }
    if (m_obs->request("GetProfileList").value("currentProfileName").toString() != QLatin1String("P"))
        m_obs->request("SetCurrentProfile", {{"profileName", "P"}});
    // Studio mode is switched off before the scene is set, so that only the program scene has to
    // be put back.
    m_obs->request("SetStudioModeEnabled", {{"studioModeEnabled", false}});
    m_obs->request("SetCurrentProgramScene", {{"sceneName", "S"}});
    m_obs->request("SetSourceFilterEnabled", {{"sourceName", "Colour"}, {"filterName", "Tint"}, {"filterEnabled", true}});
    // S and S2 each have an item with id 1; both are shown again.
    m_obs->request("SetSceneItemEnabled", {{"sceneName", "S"}, {"sceneItemId", 1}, {"sceneItemEnabled", true}});
    m_obs->request("SetSceneItemEnabled", {{"sceneName", "S2"}, {"sceneItemId", 1}, {"sceneItemEnabled", true}});
    // A multiplier of 1.0 is 0 dB, the value polled for below.
    m_obs->request("SetInputVolume", {{"inputName", "Media"}, {"inputVolumeMul", 1.0}});
    m_obs->request("SetInputMute", {{"inputName", "Media"}, {"inputMuted", false}});
    // The requests above are all sent first, and then their effects are awaited one after the
    // other, as OBS may apply them after it has answered.
    QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetProfileList").value("currentProfileName").toString(), QStringLiteral("P"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_obs->request("GetStudioModeEnabled").value("studioModeEnabled").toBool(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetCurrentProgramScene").value("currentProgramSceneName").toString(),
                              QStringLiteral("S"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_obs->request("GetSourceFilter", {{"sourceName", "Colour"}, {"filterName", "Tint"}})
                                 .value("filterEnabled").toBool(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_obs->request("GetSceneItemEnabled", {{"sceneName", "S2"}, {"sceneItemId", 1}})
                                 .value("sceneItemEnabled").toBool(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(m_obs->request("GetInputVolume", {{"inputName", "Media"}}).value("inputVolumeDb").toDouble()) < 0.01, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_obs->request("GetInputMute", {{"inputName", "Media"}}).value("inputMuted").toBool(), 10000);
}

// Ends OBS and removes its folders here, while the Qt application still exists.
void tst_ObsStudio::cleanupTestCase()
{
    m_obs.reset();
}

// Speaks the protocol by hand: what is answered and what only logged, a header split over two
// writes, the one client limit, the check of the user account and the size limit.
void tst_ObsStudio::rawClient()
{
    QLocalSocket client;
    QVERIFY(connectClient(client, m_obs->socketPath()));
    const QString versionLine = QStringLiteral(R"([tavelodeckplugin] {"version":"1.2.1"})");
    const QString refusedLine = QStringLiteral("[tavelodeckplugin] invalid IPC message type: 11");
    const QString strangerLine = QStringLiteral("[Server] Refused a client of another user (uid 65534 )");
    const QString oversizeLine = QStringLiteral("over the limit; dropping the client");
    // The log covers everything OBS has printed since it started, so the counts are taken first
    // and each check waits for one line more.
    const int versions = m_obs->log().count(versionLine);
    const int refusals = m_obs->log().count(refusedLine);
    const int strangers = m_obs->log().count(strangerLine);
    const int oversizes = m_obs->log().count(oversizeLine);
    // The version is logged, never answered; a reply type is refused; then the record query,
    // its frame split over two writes, gets the exact answer.
    client.write(frame(R"({"version":"1.2.1"})") + frame(R"({"msgtype":11,"uuid":")" + Record + R"("})"));
    const QByteArray query = frame(R"({"msgtype":2,"uuid":")" + Record + R"("})");
    // Three bytes are less than the header, so the module has to keep them until the rest arrives.
    client.write(query.left(3));
    client.flush();
    // Gives OBS the time to read the three bytes by themselves; without the pause both writes
    // could arrive as one.
    QTest::qWait(100);
    client.write(query.mid(3));
    QByteArray reply;
    QVERIFY(nextFrame(client, &reply));
    // The exact bytes of the first frame back: had the version or the reply type been answered,
    // that answer would be here instead.
    QCOMPARE(reply, QByteArray(R"({"msgtype":12,"param":{"state":"stop"},"uuid":")" + Record + R"("})"));
    QVERIFY(m_obs->waitForLog(versionLine, versions + 1));
    QVERIFY(m_obs->waitForLog(refusedLine, refusals + 1));

    // A second client is closed at once; the first goes on.
    QLocalSocket second;
    second.connectToServer(m_obs->socketPath());
    QVERIFY(closedByPeer(second));
    // The same query again shows that refusing the second client left the first one connected.
    client.write(query);
    QVERIFY(nextFrame(client, &reply));

    // Another user account is refused even where the socket file would let it in.
    QFile::setPermissions(m_obs->rootDir(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(m_obs->runtimeDir(), QFileDevice::Permissions(0x7755));
    // Connecting to a Unix socket takes write permission on its file and search permission on the
    // folders above it. With all of them open, only the module's own check of the user can refuse.
    QFile::setPermissions(m_obs->socketPath(), QFileDevice::Permissions(0x7777));
    // The one client place has to be free, or the stranger would be closed for being second and
    // not for being another user.
    client.disconnectFromServer();
    QTest::qWait(200);
    QProcess stranger;
    // The script sends one framed record query and prints "closed" when the connection ends
    // without data, whether by a plain end, a reset or a broken pipe, and "answered" when bytes
    // come back.
    const QString script = QStringLiteral(
        "import socket,struct,sys\n"
        "s=socket.socket(socket.AF_UNIX);s.connect(sys.argv[1])\n"
        "b=b'{\"msgtype\":2,\"uuid\":\"%1\"}'\n"
        "s.settimeout(10)\n"
        "try:\n s.sendall(struct.pack('>I',len(b))+b)\n d=s.recv(64)\n"
        "except (ConnectionResetError,BrokenPipeError):\n d=b''\n"
        "print('closed' if d==b'' else 'answered')\n").arg(QString::fromLatin1(Record));
    // Runs the script as user and group 65534 with no other groups. Changing the user takes
    // privileges, so the test itself has to run with them, as root does.
    stranger.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                                                QStringLiteral("-c"), script, m_obs->socketPath()});
    QVERIFY(stranger.waitForFinished(30000));
    // The error output is joined on, so a failure of setpriv or of the script shows up in the
    // comparison and is not mistaken for a refusal.
    QCOMPARE(stranger.readAllStandardOutput().trimmed() + stranger.readAllStandardError(), QByteArray("closed"));
    QVERIFY(m_obs->waitForLog(strangerLine, strangers + 1));
    // The socket and both folders go back to being open to their owner only.
    QFile::setPermissions(m_obs->socketPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(m_obs->runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(m_obs->rootDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // An oversize header drops the client; the next one is served.
    QLocalSocket big;
    QVERIFY(connectClient(big, m_obs->socketPath()));
    // The header announces 1073741824 bytes and only two follow, so the client has to be dropped
    // on the length alone.
    big.write(QByteArray::fromHex("40000000") + "xx");
    big.flush();
    QVERIFY(closedByPeer(big));
    QVERIFY(m_obs->waitForLog(oversizeLine, oversizes + 1));
}

// Frames read while looking for another one; a push may come before the reply to its run.
static QList<QJsonObject> backlog;

// Sends one message and returns the first frame back that matches `uuid` and `msgtype`.
static QJsonObject exchange(QLocalSocket &client, const QByteArray &message, const QString &uuid, int msgtype)
{
    client.write(frame(message));
    client.flush();
    QByteArray body;
    // Each frame gets its own 10 s. When none comes or the module closes the connection, the empty
    // object is returned, and the callers' checks of its fields then fail.
    while (nextFrame(client, &body)) {
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        if (object.value("uuid").toString() == uuid && object.value("msgtype").toInt() == msgtype)
            return object;
        // Frames for something else are kept in the order they came, for awaitPush to look
        // through.
        backlog << object;
    }
    return {};
}

// Waits for a push of `uuid` whose param satisfies `test`.
template <typename Test> static bool awaitPush(QLocalSocket &client, const QString &uuid, Test test)
{
    // A push has type 12, as the answer to a state query has, so the two are told apart only by
    // what `test` finds in the param.
    const auto matches = [&](const QJsonObject &object) {
        return object.value("uuid").toString() == uuid && object.value("msgtype").toInt() == 12
               && test(object.value("param").toObject());
    };
    // The frames read earlier are searched first. Each is removed as it is tested, matching or
    // not, so a later call does not see it again.
    while (!backlog.isEmpty()) {
        if (matches(backlog.takeFirst()))
            return true;
    }
    QByteArray body;
    // Waits up to 20 s for each frame, so pushes that do not match lengthen the whole wait.
    while (nextFrame(client, &body, 20000)) {
        if (matches(QJsonDocument::fromJson(body).object()))
            return true;
    }
    return false;
}

// Waits for a media progress push that lists the source with some seconds played.
static bool awaitPush22(QLocalSocket &client, const QString &sourceUuid)
{
    QByteArray body;
    // Reads straight from the socket and drops all that does not match; frames in the backlog are
    // not considered.
    while (nextFrame(client, &body, 20000)) {
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        // Progress comes as a type of its own, 22, and not as the type 12 of state pushes.
        if (object.value("msgtype").toInt() != 22)
            continue;
        for (const QJsonValue &entry : object.value("param").toObject().value("mediasources").toArray()) {
            // An entry at 0 seconds is not enough: a source is listed like that before it has
            // played anything.
            if (entry.toObject().value("sourceuuid").toString() == sourceUuid && entry.toObject().value("playprogress").toInt() > 0)
                return true;
        }
    }
    return false;
}

// Uses a connection of its own and closes it before returning, so that a plug-in can then take the
// module's one client place. False when the module cannot be reached or one of the ids is missing.
bool tst_ObsStudio::learnIds()
{
    QLocalSocket client;
    if (!connectClient(client, m_obs->socketPath()))
        return false;
    const QJsonObject filters = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.filter"})",
                                         QStringLiteral("com.tavelo.tavelodeck.obsstudio.filter"), 12);
    // Takes the first filter of the first source. Should one of the levels be absent, the chain
    // ends in an empty string, which the return value reports.
    m_filterUuid = filters.value("param").toObject().value("filters").toArray().at(0).toObject().value("filterlist")
                       .toArray().at(0).toObject().value("filteruuid").toString();
    const QJsonObject mixers = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.audiomixer"})",
                                        QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixer"), 12);
    // Cleared first, so that an id from an earlier call does not stand in for a source that is no
    // longer listed.
    m_mediaUuid.clear();
    for (const QJsonValue &entry : mixers.value("param").toObject().value("audiomixers").toArray()) {
        if (entry.toObject().value("sourcename").toString() == QLatin1String("Media"))
            m_mediaUuid = entry.toObject().value("sourceuuid").toString();
    }
    // Frees the client place at once; frames kept from this connection would only confuse the next
    // one.
    client.abort();
    backlog.clear();
    return !m_filterUuid.isEmpty() && !m_mediaUuid.isEmpty();
}

// Goes through the filter, mixer and media messages with a raw client. After each run the effect
// is read from OBS through obs-websocket, so the module's own answers are not the only proof.
void tst_ObsStudio::filtersAndAudio()
{
    QLocalSocket client;
    QVERIFY(connectClient(client, m_obs->socketPath()));
    const QString filterId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.filter");
    QJsonObject state = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.filter"})", filterId, 12);
    const QJsonArray sources = state.value("param").toObject().value("filters").toArray();
    // The list has one entry per source, with the filters nested in "filterlist".
    QCOMPARE(sources.size(), 1);
    const QJsonObject colour = sources.at(0).toObject();
    QCOMPARE(colour.value("sourcename").toString(), QStringLiteral("Colour"));
    const QJsonObject tint = colour.value("filterlist").toArray().at(0).toObject();
    QCOMPARE(tint.value("filtername").toString(), QStringLiteral("Tint"));
    QCOMPARE(tint.value("enabled").toBool(), true);
    const QString tintUuid = tint.value("filteruuid").toString();
    QVERIFY(!tintUuid.isEmpty());
    m_filterUuid = tintUuid;

    // Toggle: OBS disables the filter, and the change comes back as a push.
    const QByteArray run = QJsonDocument(QJsonObject{{"msgtype", 1}, {"uuid", filterId}, {"keystate", 1}, {"keytype", 0},
                                                     {"param", QJsonObject{{"filteruuid", tintUuid}}}})
                               .toJson(QJsonDocument::Compact);
    // A result of 1 says that the action was carried out. OBS is asked right after it without
    // polling, so the filter has to be changed by the time the answer is sent.
    QCOMPARE(exchange(client, run, filterId, 11).value("param").toObject().value("result").toInt(), 1);
    QCOMPARE(m_obs->request("GetSourceFilter", {{"sourceName", "Colour"}, {"filterName", "Tint"}})
                 .value("filterEnabled").toBool(),
             false);
    // The push may have come before the answer to the run, in which case it is found in the
    // backlog. Comparing with QJsonValue(false) keeps an absent "enabled" from passing as off,
    // which toBool() would allow.
    QVERIFY(awaitPush(client, filterId, [](const QJsonObject &param) {
        return param.value("filters").toArray().at(0).toObject().value("filterlist").toArray().at(0).toObject()
                   .value("enabled") == QJsonValue(false);
    }));
    // Forced on twice: on, and it stays on.
    QJsonObject forced = QJsonDocument::fromJson(run).object();
    // 0 means switch on. The key sits beside "uuid" in the envelope, not inside "param".
    forced.insert("OverrideState", 0);
    // The filter is off at this point, so two toggles would end with it off again; only a forced
    // "on" leaves it on after both runs.
    exchange(client, QJsonDocument(forced).toJson(QJsonDocument::Compact), filterId, 11);
    exchange(client, QJsonDocument(forced).toJson(QJsonDocument::Compact), filterId, 11);
    QCOMPARE(m_obs->request("GetSourceFilter", {{"sourceName", "Colour"}, {"filterName", "Tint"}})
                 .value("filterEnabled").toBool(),
             true);

    // The media source is in the mixer list; steps stop at OBS's +26 dB.
    const QString mixerId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixer");
    state = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.audiomixer"})", mixerId, 12);
    QJsonObject media;
    // Found by its name, since other audio sources may be in the list too.
    for (const QJsonValue &entry : state.value("param").toObject().value("audiomixers").toArray()) {
        if (entry.toObject().value("sourcename").toString() == QLatin1String("Media"))
            media = entry.toObject();
    }
    QVERIFY(!media.isEmpty());
    const QString mediaUuid = media.value("sourceuuid").toString();
    m_mediaUuid = mediaUuid;
    // Type 1 changes the volume by "step" decibels. init left the source at 0 dB, so 40 would lead
    // to +40 and is cut to +26.
    const QJsonObject up{{"msgtype", 1}, {"uuid", mixerId}, {"keystate", 1}, {"keytype", 0},
                         {"param", QJsonObject{{"sourceuuid", mediaUuid}, {"type", 1}, {"step", 40}}}};
    exchange(client, QJsonDocument(up).toJson(QJsonDocument::Compact), mixerId, 11);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(m_obs->request("GetInputVolume", {{"inputName", "Media"}}).value("inputVolumeDb").toDouble() - 26.0) < 0.01,
        10000);
    // The module gives the volume as a multiplier and obs-websocket was asked for decibels: +26 dB
    // is about 19.95. Pushes with another volume are passed over until this one comes.
    QVERIFY(awaitPush(client, mixerId, [&](const QJsonObject &param) {
        for (const QJsonValue &entry : param.value("audiomixers").toArray()) {
            if (entry.toObject().value("sourceuuid").toString() == mediaUuid)
                return qAbs(entry.toObject().value("volume").toDouble() - std::pow(10.0, 26.0 / 20.0)) < 1e-3;
        }
        return false;
    }));
    // The media source is tracked for its play state too; a run without a play mode does nothing.
    const QString mediaId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.mediasourcecontrol");
    state = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.mediasourcecontrol"})", mediaId, 12);
    const QJsonObject tracked = state.value("param").toObject().value("mediasources").toArray().at(0).toObject();
    QCOMPARE(tracked.value("sourceuuid").toString(), mediaUuid);
    // Nothing has played yet, so the progress is 0; awaitPush22 later waits for it to rise.
    QCOMPARE(tracked.value("playprogress").toInt(), 0);

    // Mute mode 0: each key-down flips it; the oracle sees it.
    const QJsonObject mute{{"msgtype", 1}, {"uuid", mixerId}, {"keystate", 1}, {"keytype", 0},
                           {"param", QJsonObject{{"sourceuuid", mediaUuid}, {"type", 2}, {"mode", 0}}}};
    exchange(client, QJsonDocument(mute).toJson(QJsonDocument::Compact), mixerId, 11);
    // The first flip has to be seen before the second message is sent, or the two could cancel out
    // unnoticed.
    QTRY_VERIFY_WITH_TIMEOUT(m_obs->request("GetInputMute", {{"inputName", "Media"}}).value("inputMuted").toBool(),
                             10000);
    exchange(client, QJsonDocument(mute).toJson(QJsonDocument::Compact), mixerId, 11);
    QTRY_VERIFY_WITH_TIMEOUT(!m_obs->request("GetInputMute", {{"inputName", "Media"}}).value("inputMuted").toBool(),
                             10000);
}

// Checks that a scene item is found by collection, scene and id together, then switches the
// transition and reads the version that OBS reports.
void tst_ObsStudio::scenesItemsAndTransitions()
{
    QLocalSocket client;
    QVERIFY(connectClient(client, m_obs->socketPath()));
    // Frames of another function's connection would otherwise be searched by the first awaitPush
    // here.
    backlog.clear();

    // Both scenes hold an item with id 1: the key names its scene, and only that item changes.
    const QString visibilityId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.sourcevisibility");
    QJsonObject state = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.sourcevisibility"})",
                                 visibilityId, 12);
    const QJsonObject items = state.value("param").toObject();
    QCOMPARE(items.value("scenecollection").toString(), QStringLiteral("C"));
    QCOMPARE(items.value("scene").toArray().size(), 2);
    // Index 1 is S2, whose first item is the media source.
    const QJsonObject mediaItem =
        items.value("scene").toArray().at(1).toObject().value("itemdata").toArray().at(0).toObject();
    QCOMPARE(mediaItem.value("sceneitemname").toString(), QStringLiteral("Media"));
    QCOMPARE(mediaItem.value("sceneitemid").toInt(), 1);
    QCOMPARE(mediaItem.value("sourceid").toString(), QStringLiteral("ffmpeg_source"));
    // The item is named by four fields; the id alone would fit an item in each of the two scenes.
    const QJsonObject hide{{"msgtype", 1}, {"uuid", visibilityId}, {"keystate", 1}, {"keytype", 0},
                           {"param", QJsonObject{{"scenecollection", "C"}, {"scene", "S2"}, {"sceneitemid", 1},
                                                 {"sourceid", "ffmpeg_source"}}}};
    QCOMPARE(exchange(client, QJsonDocument(hide).toJson(QJsonDocument::Compact), visibilityId, 11)
                 .value("param").toObject().value("result").toInt(),
             1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_obs->request("GetSceneItemEnabled", {{"sceneName", "S2"}, {"sceneItemId", 1}})
                                  .value("sceneItemEnabled").toBool(),
                             10000);
    // Item 1 of scene S has the same id and must stay visible.
    QCOMPARE(m_obs->request("GetSceneItemEnabled", {{"sceneName", "S"}, {"sceneItemId", 1}}).value("sceneItemEnabled").toBool(),
             true);
    QVERIFY(awaitPush(client, visibilityId, [](const QJsonObject &param) {
        return param.value("scene").toArray().at(1).toObject().value("itemdata").toArray().at(0).toObject()
                   .value("visible") == QJsonValue(false);
    }));
    // A key made in another collection touches nothing.
    QJsonObject other = hide;
    // C has a scene S with an item 1 of this kind too, so only the collection's name keeps this
    // run from hiding it.
    other.insert("param", QJsonObject{{"scenecollection", "C2"}, {"scene", "S"}, {"sceneitemid", 1},
                                      {"sourceid", "color_source_v3"}});
    // The param comes back just as it was sent, without a "result": nothing was carried out.
    QCOMPARE(exchange(client, QJsonDocument(other).toJson(QJsonDocument::Compact), visibilityId, 11).value("param"),
             other.value("param"));
    QCOMPARE(m_obs->request("GetSceneItemEnabled", {{"sceneName", "S"}, {"sceneItemId", 1}}).value("sceneItemEnabled").toBool(),
             true);

    // Transitions: the list, and a switch by name.
    const QString transitionId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.scenetransition");
    state = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.scenetransition"})", transitionId, 12);
    QStringList names;
    for (const QJsonValue &entry : state.value("param").toObject().value("transitions").toArray())
        names << entry.toObject().value("transitionname").toString();
    // A switch can be seen only if there is a transition other than the current one.
    QVERIFY2(names.size() >= 2, qPrintable(names.join(',')));
    const QString current = state.value("param").toObject().value("transition").toObject().value("transitionname").toString();
    // Picks one that is not current; asking for the current one would pass without any change.
    const QString wanted = names.at(0) == current ? names.at(1) : names.at(0);
    const QJsonObject pick{{"msgtype", 1}, {"uuid", transitionId}, {"param", QJsonObject{{"transitionname", wanted}}}};
    exchange(client, QJsonDocument(pick).toJson(QJsonDocument::Compact), transitionId, 11);
    QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetCurrentSceneTransition").value("transitionName").toString(), wanted, 10000);

    // Chapters: this OBS reports its version, so the application can tell it has no chapter marks.
    state = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.addchapter"})",
                     QStringLiteral("com.tavelo.tavelodeck.obsstudio.addchapter"), 12);
    // Ties the test to major version 29 of OBS; with another one this check has to be adapted.
    QVERIFY(state.value("param").toObject().value("version").toString().startsWith(QLatin1String("29.")));
    QCOMPARE(state.value("param").toObject().value("isrecording").toBool(), false);
}

// Drives OBS as the application does, through keys added to the plug-in. The plug-in holds the
// module's one client place all the while, so OBS's side is checked through obs-websocket only.
void tst_ObsStudio::pluginDrivesObs()
{
    // The media item hidden and the media source at +26 dB, as a user left them.
    QVERIFY(learnIds());
    // Changed through obs-websocket before the plug-in exists: the keys added later have to pick
    // up this state, the hidden item as 0 and the volume as "26.0".
    m_obs->request("SetSceneItemEnabled", {{"sceneName", "S2"}, {"sceneItemId", 1}, {"sceneItemEnabled", false}});
    m_obs->request("SetInputVolume", {{"inputName", "Media"}, {"inputVolumeDb", 26.0}});
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(m_obs->request("GetInputVolume", {{"inputName", "Media"}}).value("inputVolumeDb").toDouble() - 26.0) < 0.01,
        10000);
    // The native plug-ins are registered before the factory is asked for one of them.
    registerBuiltInNativePlugins();
    TaveloDeckPlugin factory;
    std::unique_ptr<DeclareInterface> plugin(factory.getDeclareInterface(QStringLiteral("com.tavelo.tavelodeck.obsstudio")));
    QVERIFY(plugin);
    // The manager is used only while the plug-in lives; here it tells when the connection to the
    // module is up.
    auto *manager = qobject_cast<TaveloOBSPlugin *>(plugin.get())->manager();
    // Set up before the first key is added, so the first state of each key is recorded too.
    QSignalSpy states(plugin.get(), &DeclareInterface::stateUpdated);
    plugin->addAction(payload("record", "rec"));
    plugin->addAction(payload("studiomode", "studio"));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 20000);

    // Baselines for the size and the log line, as an earlier function may have recorded already.
    const qint64 recorded = recordingSize(m_obs->recordingDir());
    const int stops = m_obs->log().count(QStringLiteral("==== Recording Stop"));
    plugin->actionRun(payload("record", "rec"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "rec"), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetRecordStatus").value("outputActive").toBool(), true, 20000);
    // The Matroska muxer writes in chunks: the file grows after a few seconds.
    QTRY_VERIFY_WITH_TIMEOUT(recordingSize(m_obs->recordingDir()) > recorded, 30000);

    // Running the same key again stops the recording: without an override the action toggles.
    plugin->actionRun(payload("record", "rec"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "rec"), 0, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetRecordStatus").value("outputActive").toBool(), false, 20000);
    // The size is taken after OBS has logged the stop, when it no longer adds to the file.
    QVERIFY(m_obs->waitForLog(QStringLiteral("==== Recording Stop"), stops + 1));
    const qint64 closedSize = recordingSize(m_obs->recordingDir());
    QVERIFY(closedSize > recorded);

    plugin->actionRun(payload("studiomode", "studio"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 1, 20000);
    QCOMPARE(m_obs->request("GetStudioModeEnabled").value("studioModeEnabled").toBool(), true);
    // Studio mode on: a scene key picks its side; the preview key follows the preview.
    const QJsonObject toPreview{{"name", "S2"}, {"target", "preview"}};
    // Both keys name S2 and differ only in the target, so their states show which side was
    // switched.
    const QJsonObject toOutput{{"name", "S2"}, {"target", "output"}};
    plugin->addAction(payload("scene", "preview", toPreview));
    plugin->addAction(payload("scene", "output", toOutput));
    plugin->actionRun(payload("scene", "preview", toPreview));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "preview"), 1, 20000);
    QCOMPARE(m_obs->request("GetCurrentPreviewScene").value("currentPreviewSceneName").toString(), QStringLiteral("S2"));
    // The program scene is still the S that init set, which is also why the output key stays at 0.
    QCOMPARE(m_obs->request("GetCurrentProgramScene").value("currentProgramSceneName").toString(), QStringLiteral("S"));
    QCOMPARE(lastState(states, "output"), 0);

    // A state set from OBS's side reaches the key too. Studio mode off: the program scene changes
    // whatever the target says.
    m_obs->request("SetStudioModeEnabled", {{"studioModeEnabled", false}});
    // Waits until the plug-in knows that studio mode is off. Run too early, the scene key could
    // still go to the preview.
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 0, 20000);
    // Puts the program scene on S, so that the switch to S2 is a visible change.
    m_obs->request("SetCurrentProgramScene", {{"sceneName", "S"}});
    plugin->actionRun(payload("scene", "preview", toPreview));
    // Without studio mode the preview key changes the program scene, and the output key, which
    // follows that scene, goes to 1.
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "output"), 1, 20000);
    QCOMPARE(m_obs->request("GetCurrentProgramScene").value("currentProgramSceneName").toString(), QStringLiteral("S2"));

    // Filters, scene items and the audio mixer through the plug-in's keys.
    QSignalSpy titles(plugin.get(), &DeclareInterface::titleUpdated);
    QSignalSpy icons(plugin.get(), &DeclareInterface::runtimeIconUpdated);
    // The source id "x" belongs to no source; the key works all the same, by the filter's id.
    const QJsonObject tint{{"sourceuuid", "x"}, {"sourcename", "Colour"}, {"filteruuid", m_filterUuid}, {"filtername", "Tint"}};
    plugin->addAction(payload("filter", "tint", tint));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "tint"), 1, 20000);
    plugin->actionRun(payload("filter", "tint", tint));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "tint"), 0, 20000);
    QCOMPARE(m_obs->request("GetSourceFilter", {{"sourceName", "Colour"}, {"filterName", "Tint"}}).value("filterEnabled").toBool(),
             false);

    const QJsonObject colourItem{{"scenecollection", "C"}, {"scene", "S"}, {"sceneitemid", 1}, {"icontype", 2},
                                 {"sourceid", "color_source_v3"}, {"sceneitemname", "Colour"}};
    // Has the same item id as the Colour key but another scene, so a mix-up of the two would show
    // in the states.
    const QJsonObject mediaItem{{"scenecollection", "C"}, {"scene", "S2"}, {"sceneitemid", 1}, {"icontype", 11},
                                {"sourceid", "ffmpeg_source"}, {"sceneitemname", "Media"}};
    plugin->addAction(payload("sourcevisibility", "colour", colourItem));
    plugin->addAction(payload("sourcevisibility", "media", mediaItem));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "colour"), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "media"), 0, 20000);  // hidden above
    plugin->actionRun(payload("sourcevisibility", "media", mediaItem));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "media"), 1, 20000);
    // Showing the media item must not touch the key of the other item 1.
    QCOMPARE(lastState(states, "colour"), 1);
    QCOMPARE(m_obs->request("GetSceneItemEnabled", {{"sceneName", "S2"}, {"sceneItemId", 1}}).value("sceneItemEnabled").toBool(),
             true);

    // Searches backwards like lastState; the empty string means that the key has no title yet.
    const auto lastTitle = [&titles](const QString &actionid) {
        for (qsizetype i = titles.size() - 1; i >= 0; --i) {
            const auto update = titles.at(i).at(0).value<PluginTitleUpdate>();
            if (update.ref.actionid == actionid)
                return update.text;
        }
        return QString();
    };
    // Updates marked as default are skipped, so the result is the last icon path set at run time,
    // or an empty string when there was none.
    const auto lastIcon = [&icons](const QString &actionid) {
        for (qsizetype i = icons.size() - 1; i >= 0; --i) {
            const auto update = icons.at(i).at(0).value<PluginRuntimeIconUpdate>();
            if (update.ref.actionid == actionid && !update.isDefault)
                return update.icons.toObject().value("path").toString();
        }
        return QString();
    };
    const QJsonObject knobParam{{"sourceuuid", m_mediaUuid}, {"sourcename", "Media"}, {"step", 1}};
    plugin->addAction(payload("audiomixervolume", "knob", knobParam));
    // The title is the volume in decibels with one decimal, here the +26 dB set at the start.
    QTRY_COMPARE_WITH_TIMEOUT(lastTitle("knob"), QStringLiteral("26.0"), 20000);
    PluginKeyEventRequest turn;
    turn.ref = payload("audiomixervolume", "knob").ref;
    turn.param = knobParam;
    // Turning left takes one step off: 26 minus a step of 1 gives the "25.0" awaited next.
    turn.event = DeckKeyEvent{KEY_TYPE_KNOB_LEFT, KEY_STATUS_PRESSED, true};
    plugin->keyEvent(turn);
    QTRY_COMPARE_WITH_TIMEOUT(lastTitle("knob"), QStringLiteral("25.0"), 20000);

    // Push to mute: muted while the key is held.
    const QJsonObject muteParam{{"sourceuuid", m_mediaUuid}, {"sourcename", "Media"}, {"type", 2}, {"mode", 1}};
    plugin->addAction(payload("audiomixer", "mute", muteParam));
    // on.png is shown while the source can be heard and off.png while it is muted.
    QTRY_COMPARE_WITH_TIMEOUT(lastIcon("mute"), QStringLiteral("images/audiomixer/push_mute/on.png"), 20000);
    PluginKeyEventRequest press;
    press.ref = payload("audiomixer", "mute").ref;
    press.param = muteParam;
    press.event = DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_PRESSED, false};
    plugin->keyEvent(press);
    QTRY_COMPARE_WITH_TIMEOUT(lastIcon("mute"), QStringLiteral("images/audiomixer/push_mute/off.png"), 20000);
    // Asked without polling, so the mute has to be in force in OBS before the icon changes.
    QVERIFY(m_obs->request("GetInputMute", {{"inputName", "Media"}}).value("inputMuted").toBool());
    // The same event with only its status changed: letting the key go ends the mute.
    press.event.status = KEY_STATUS_RELEASED;
    plugin->keyEvent(press);
    QTRY_COMPARE_WITH_TIMEOUT(lastIcon("mute"), QStringLiteral("images/audiomixer/push_mute/on.png"), 20000);

    // Record pause while nothing records: the open settings say why nothing happened.
    PluginWidgetRequest pauseWidget;
    pauseWidget.ref = payload("recordpause", "pause").ref;
    // The test owns the settings widget, which stays open during the run so that its label can
    // take the message.
    std::unique_ptr<QWidget> tip(plugin->actionWidget(pauseWidget));
    plugin->actionRun(payload("recordpause", "pause"));
    // The label starts without text, so any text at all means that the result of the run has
    // reached the open settings.
    QTRY_VERIFY_WITH_TIMEOUT(!tip->findChild<QLabel *>("label")->text().isEmpty(), 20000);
    QCOMPARE(m_obs->request("GetRecordStatus").value("outputActive").toBool(), false);

    // Profiles and scene collections.
    plugin->addAction(payload("profile", "p2", {{"name", "P2"}}));
    // The run switches to the profile named in the param, and the key is at 1 while that profile
    // is current.
    plugin->actionRun(payload("profile", "p2", {{"name", "P2"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "p2"), 1, 20000);
    QCOMPARE(m_obs->request("GetProfileList").value("currentProfileName").toString(), QStringLiteral("P2"));
    // The same key run with another name: OBS goes to P, while the key's state still follows the
    // P2 it was added with and drops to 0.
    plugin->actionRun(payload("profile", "p2", {{"name", "P"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "p2"), 0, 20000);
    plugin->addAction(payload("scenecollection", "c2", {{"name", "C2"}}));
    plugin->actionRun(payload("scenecollection", "c2", {{"name", "C2"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "c2"), 1, 20000);
    QCOMPARE(m_obs->request("GetSceneCollectionList").value("currentSceneCollectionName").toString(),
             QStringLiteral("C2"));
    // Works like the profile key: the param decides where to switch, and the key added for C2
    // falls back to 0.
    plugin->actionRun(payload("scenecollection", "c2", {{"name", "C"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "c2"), 0, 20000);
}

void tst_ObsStudio::obsExitAndReturn()
{
    // The ids before the restart, and a recording for the media source to play after it.
    QVERIFY(learnIds());
    // Makes a short recording only if no earlier function left one, so this function can also run
    // alone.
    if (recordingSize(m_obs->recordingDir()) == 0) {
        m_obs->request("StartRecord");
        // Waits for bytes in the file before stopping, so that there is something to play later.
        QTRY_VERIFY_WITH_TIMEOUT(recordingSize(m_obs->recordingDir()) > 0, 30000);
        m_obs->request("StopRecord");
        QTRY_COMPARE_WITH_TIMEOUT(m_obs->request("GetRecordStatus").value("outputActive").toBool(), false, 20000);
    }
    // pluginDrivesObs calls this too; each of the two functions has to work without the other
    // having run.
    registerBuiltInNativePlugins();
    TaveloDeckPlugin factory;
    std::unique_ptr<DeclareInterface> plugin(factory.getDeclareInterface(QStringLiteral("com.tavelo.tavelodeck.obsstudio")));
    auto *manager = qobject_cast<TaveloOBSPlugin *>(plugin.get())->manager();
    QSignalSpy states(plugin.get(), &DeclareInterface::stateUpdated);
    QSignalSpy unavailable(plugin.get(), &DeclareInterface::unavailableUpdated);
    // The application writes indented JSON; the module logs the text as it came.
    const QString versionLine = QStringLiteral(R"("version": "1.2.1")");
    const int earlier = m_obs->log().count(versionLine);
    plugin->addAction(payload("studiomode", "studio"));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 20000);
    // The plug-in sends its version by itself once it is connected; the test does not ask for it.
    QVERIFY(m_obs->waitForLog(versionLine, earlier + 1));
    // Counted again after that line has come, as the baseline for the reconnect further down.
    const int versions = m_obs->log().count(versionLine);
    // Leaves studio mode on, so that the drop to 0 when OBS closes is a real change.
    plugin->actionRun(payload("studiomode", "studio"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 1, 20000);

    const QString unloadedLine = QStringLiteral("[tavelodeckplugin] plugin unloaded (version 1.2.2)");
    const int unloads = m_obs->log().count(unloadedLine);
    QString error;
    QVERIFY2(m_obs->quit(&error), qPrintable(error));
    // No waiting here: quit returns after the process has ended, so the line has to be in the log.
    // The exact count also rules out a second unload.
    QCOMPARE(m_obs->log().count(unloadedLine), unloads + 1);
    // With OBS gone the plug-in sets the key back to 0 by itself.
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isConnected(), 10000);
    plugin->actionRun(payload("studiomode", "studio"));
    // The signal is emitted within actionRun, so it is there at once, and just one time.
    QCOMPARE(unavailable.size(), 1);
    QCOMPARE(unavailable.at(0).at(0).value<PluginUnavailableUpdate>().progress, 100);

    // OBS again: the plug-in reconnects by itself, announces itself and asks again. Studio mode
    // was left on, so the key follows it back to 1.
    QVERIFY2(m_obs->start(&error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 20000);
    QVERIFY(m_obs->waitForLog(versionLine, versions + 1));
    // Read from OBS and not assumed, so the key is compared with the state that OBS really came
    // back with.
    const bool studio = m_obs->request("GetStudioModeEnabled").value("studioModeEnabled").toBool();

    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), studio ? 1 : 0, 20000);

    // The filter kept its id across the restart (saved with the scene collection).
    plugin.reset();
    QLocalSocket client;
    // The plug-in was deleted just before, and the module may still be letting go of it;
    // connectClient tries again until the place is free.
    QVERIFY(connectClient(client, m_obs->socketPath()));
    const QJsonObject filters = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.filter"})",
                                         QStringLiteral("com.tavelo.tavelodeck.obsstudio.filter"), 12);
    QCOMPARE(filters.value("param").toObject().value("filters").toArray().at(0).toObject().value("filterlist")
                 .toArray().at(0).toObject().value("filteruuid").toString(),
             m_filterUuid);
    const QJsonObject mixers = exchange(client, R"({"msgtype":2,"uuid":"com.tavelo.tavelodeck.obsstudio.audiomixer"})",
                                        QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixer"), 12);
    // The source's id has to outlast the restart as well, since the keys refer to it.
    QCOMPARE(mixers.value("param").toObject().value("audiomixers").toArray().at(0).toObject().value("sourceuuid").toString(),
             m_mediaUuid);

    // The earlier recording plays in the media source: its elapsed seconds are pushed as they pass.
    QDirIterator files(m_obs->recordingDir(), {QStringLiteral("*.mkv")}, QDir::Files);
    QVERIFY(files.hasNext());
    // Looping keeps a short recording playing until the progress push has come.
    m_obs->request("SetInputSettings", {{"inputName", "Media"},
                                        {"inputSettings", QJsonObject{{"local_file", files.next()}, {"looping", true}}}});
    // The media item is in S2, so that scene is brought on air to make the source play.
    m_obs->request("SetCurrentProgramScene", {{"sceneName", "S2"}});
    backlog.clear();
    QVERIFY(awaitPush22(client, m_mediaUuid));
    // Undoes the playback: stops the media, takes the file away and goes back to scene S.
    m_obs->request("TriggerMediaInputAction", {{"inputName", "Media"}, {"mediaAction", "OBS_WEBSOCKET_MEDIA_INPUT_ACTION_STOP"}});
    m_obs->request("SetInputSettings", {{"inputName", "Media"}, {"inputSettings", QJsonObject{{"local_file", ""}}}});
    m_obs->request("SetCurrentProgramScene", {{"sceneName", "S"}});
    // OBS closes cleanly only when idle: wait until the media no longer plays.
    const auto idle = [this] {
        const QString state = m_obs->request("GetMediaInputStatus", {{"inputName", "Media"}}).value("mediaState").toString();
        // An empty state means that the request failed, and that does not count as idle.
        return !state.isEmpty() && !state.contains(QLatin1String("PLAYING")) && !state.contains(QLatin1String("OPENING"))
               && !state.contains(QLatin1String("BUFFERING"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
    QTest::qWait(1000);
    // Disconnects the raw client before OBS is asked to close.
    client.abort();
    // OBS stays closed afterwards; init would start it again for a function that followed.
    QVERIFY2(m_obs->quit(&error), qPrintable(error));
}

// The plug-in's settings widget needs a QApplication, which this macro creates when Qt Widgets is
// part of the build.
QTEST_MAIN(tst_ObsStudio)
#include "tst_obsstudio.moc"
