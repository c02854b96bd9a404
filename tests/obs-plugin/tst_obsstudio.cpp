// The module inside Debian's real OBS Studio: a raw client on its socket, then the application's
// OBS plug-in (made by the native plug-in factory) driving OBS, checked against obs-websocket.
#include "obsstudiofixture.h"

#include "declareinterface.h"
#include "tavelodeckplugin.h"
#include "taveloobsmanager.h"
#include "taveloobsplugin.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

const QByteArray Record = "com.tavelo.tavelodeck.obsstudio.record";

QByteArray frame(const QByteArray &body)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), bytes.data());
    return bytes + body;
}

// Collects whole frames; waits with events running.
bool nextFrame(QLocalSocket &socket, QByteArray *body, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (socket.bytesAvailable() >= 4) {
            const quint32 n = qFromBigEndian<quint32>(socket.peek(4).constData());
            if (socket.bytesAvailable() >= qint64(4 + n)) {
                socket.read(4);
                *body = socket.read(n);
                return true;
            }
        }
        if (socket.state() != QLocalSocket::ConnectedState)
            return false;
        QTest::qWait(20);
    }
    return false;
}

bool closedByPeer(QLocalSocket &socket, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (socket.state() != QLocalSocket::UnconnectedState && timer.elapsed() < ms)
        QTest::qWait(20);
    return socket.state() == QLocalSocket::UnconnectedState;
}

PluginActionPayload payload(const QString &name, const QString &actionid, const QJsonObject &param = {})
{
    PluginActionPayload payload;
    payload.param = param;
    payload.ref.uuid = QStringLiteral("com.tavelo.tavelodeck.obsstudio.") + name;
    payload.ref.actionid = actionid;
    payload.ref.key = QStringLiteral("0_0");
    return payload;
}

qint64 recordingSize(const QString &dir)
{
    qint64 size = 0;
    QDirIterator it(dir, {QStringLiteral("*.mkv")}, QDir::Files);
    while (it.hasNext())
        size += QFileInfo(it.next()).size();
    return size;
}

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

class tst_ObsStudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rawClient();
    void pluginDrivesObs();
    void obsExitAndReturn();

private:
    std::unique_ptr<ObsStudioFixture> m_obs;
};

void tst_ObsStudio::initTestCase()
{
    m_obs = std::make_unique<ObsStudioFixture>();
    QVERIFY(m_obs->isValid());
    // The application's end finds the socket in the same runtime folder as OBS.
    qputenv("XDG_RUNTIME_DIR", m_obs->runtimeDir().toUtf8());
    QString error;
    QVERIFY2(m_obs->start(&error), qPrintable(error));
}

void tst_ObsStudio::cleanupTestCase()
{
    m_obs.reset();
}

void tst_ObsStudio::rawClient()
{
    QLocalSocket client;
    client.connectToServer(m_obs->socketPath());
    QVERIFY(client.waitForConnected(5000));
    // The version is logged, never answered; a reply type is refused; then the record query,
    // its frame split over two writes, gets the exact answer.
    client.write(frame(R"({"version":"1.2.1"})") + frame(R"({"msgtype":11,"uuid":")" + Record + R"("})"));
    const QByteArray query = frame(R"({"msgtype":2,"uuid":")" + Record + R"("})");
    client.write(query.left(3));
    client.flush();
    QTest::qWait(100);
    client.write(query.mid(3));
    QByteArray reply;
    QVERIFY(nextFrame(client, &reply));
    QCOMPARE(reply, QByteArray(R"({"msgtype":12,"param":{"state":"stop"},"uuid":")" + Record + R"("})"));
    QVERIFY(m_obs->waitForLog(QStringLiteral(R"([tavelodeckplugin] {"version":"1.2.1"})")));
    QVERIFY(m_obs->waitForLog(QStringLiteral("[tavelodeckplugin] invalid IPC message type: 11")));

    // A second client is closed at once; the first goes on.
    QLocalSocket second;
    second.connectToServer(m_obs->socketPath());
    QVERIFY(closedByPeer(second));
    client.write(query);
    QVERIFY(nextFrame(client, &reply));

    // Another user account is refused even where the socket file would let it in.
    QFile::setPermissions(m_obs->rootDir(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(m_obs->runtimeDir(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(m_obs->socketPath(), QFileDevice::Permissions(0x7777));
    client.disconnectFromServer();
    QTest::qWait(200);
    QProcess stranger;
    const QString script = QStringLiteral(
        "import socket,struct,sys\n"
        "s=socket.socket(socket.AF_UNIX);s.connect(sys.argv[1])\n"
        "b=b'{\"msgtype\":2,\"uuid\":\"%1\"}';s.sendall(struct.pack('>I',len(b))+b)\n"
        "s.settimeout(10)\n"
        "try:\n d=s.recv(64)\n"
        "except ConnectionResetError:\n d=b''\n"
        "print('closed' if d==b'' else 'answered')\n").arg(QString::fromLatin1(Record));
    stranger.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                                                QStringLiteral("-c"), script, m_obs->socketPath()});
    QVERIFY(stranger.waitForFinished(30000));
    QCOMPARE(stranger.readAllStandardOutput().trimmed() + stranger.readAllStandardError(), QByteArray("closed"));
    QVERIFY(m_obs->waitForLog(QStringLiteral("[Server] Refused a client of another user (uid 65534 )")));
    QFile::setPermissions(m_obs->socketPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(m_obs->runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(m_obs->rootDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // An oversize header drops the client; the next one is served.
    QLocalSocket big;
    QTRY_VERIFY_WITH_TIMEOUT((big.connectToServer(m_obs->socketPath()), big.waitForConnected(1000))
                                 && (big.write(QByteArray::fromHex("40000000") + "xx"), big.flush(), closedByPeer(big)),
                             20000);
    QVERIFY(m_obs->waitForLog(QStringLiteral("over the limit; dropping the client")));
}

void tst_ObsStudio::pluginDrivesObs()
{
    TaveloDeckPlugin factory;
    std::unique_ptr<DeclareInterface> plugin(factory.getDeclareInterface(QStringLiteral("com.tavelo.tavelodeck.obsstudio")));
    QVERIFY(plugin);
    auto *manager = qobject_cast<TaveloOBSPlugin *>(plugin.get())->manager();
    QSignalSpy states(plugin.get(), &DeclareInterface::stateUpdated);
    plugin->addAction(payload("record", "rec"));
    plugin->addAction(payload("studiomode", "studio"));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 20000);

    plugin->actionRun(payload("record", "rec"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "rec"), 1, 20000);
    QCOMPARE(m_obs->request("GetRecordStatus").value("outputActive").toBool(), true);
    // The Matroska muxer writes in chunks: the file grows after a few seconds.
    QTRY_VERIFY_WITH_TIMEOUT(recordingSize(m_obs->recordingDir()) > 0, 30000);

    plugin->actionRun(payload("record", "rec"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "rec"), 0, 20000);
    QCOMPARE(m_obs->request("GetRecordStatus").value("outputActive").toBool(), false);
    QVERIFY(m_obs->waitForLog(QStringLiteral("==== Recording Stop")));
    const qint64 closedSize = recordingSize(m_obs->recordingDir());
    QVERIFY(closedSize > 0);

    plugin->actionRun(payload("studiomode", "studio"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 1, 20000);
    QCOMPARE(m_obs->request("GetStudioModeEnabled").value("studioModeEnabled").toBool(), true);
    // Studio mode on: a scene key picks its side; the preview key follows the preview.
    const QJsonObject toPreview{{"name", "S2"}, {"target", "preview"}};
    const QJsonObject toOutput{{"name", "S2"}, {"target", "output"}};
    plugin->addAction(payload("scene", "preview", toPreview));
    plugin->addAction(payload("scene", "output", toOutput));
    plugin->actionRun(payload("scene", "preview", toPreview));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "preview"), 1, 20000);
    QCOMPARE(m_obs->request("GetCurrentPreviewScene").value("currentPreviewSceneName").toString(), QStringLiteral("S2"));
    QCOMPARE(m_obs->request("GetCurrentProgramScene").value("currentProgramSceneName").toString(), QStringLiteral("S"));
    QCOMPARE(lastState(states, "output"), 0);

    // A state set from OBS's side reaches the key too. Studio mode off: the program scene changes
    // whatever the target says.
    m_obs->request("SetStudioModeEnabled", {{"studioModeEnabled", false}});
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 0, 20000);
    m_obs->request("SetCurrentProgramScene", {{"sceneName", "S"}});
    plugin->actionRun(payload("scene", "preview", toPreview));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "output"), 1, 20000);
    QCOMPARE(m_obs->request("GetCurrentProgramScene").value("currentProgramSceneName").toString(), QStringLiteral("S2"));

    // Profiles and scene collections.
    plugin->addAction(payload("profile", "p2", {{"name", "P2"}}));
    plugin->actionRun(payload("profile", "p2", {{"name", "P2"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "p2"), 1, 20000);
    QCOMPARE(m_obs->request("GetProfileList").value("currentProfileName").toString(), QStringLiteral("P2"));
    plugin->actionRun(payload("profile", "p2", {{"name", "P"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "p2"), 0, 20000);
    plugin->addAction(payload("scenecollection", "c2", {{"name", "C2"}}));
    plugin->actionRun(payload("scenecollection", "c2", {{"name", "C2"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "c2"), 1, 20000);
    QCOMPARE(m_obs->request("GetSceneCollectionList").value("currentSceneCollectionName").toString(),
             QStringLiteral("C2"));
    plugin->actionRun(payload("scenecollection", "c2", {{"name", "C"}}));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "c2"), 0, 20000);
}

void tst_ObsStudio::obsExitAndReturn()
{
    TaveloDeckPlugin factory;
    std::unique_ptr<DeclareInterface> plugin(factory.getDeclareInterface(QStringLiteral("com.tavelo.tavelodeck.obsstudio")));
    auto *manager = qobject_cast<TaveloOBSPlugin *>(plugin.get())->manager();
    QSignalSpy states(plugin.get(), &DeclareInterface::stateUpdated);
    QSignalSpy unavailable(plugin.get(), &DeclareInterface::unavailableUpdated);
    plugin->addAction(payload("studiomode", "studio"));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 20000);
    // The application writes indented JSON; the module logs the text as it came.
    const QString versionLine = QStringLiteral(R"("version": "1.2.1")");
    QVERIFY(m_obs->waitForLog(versionLine));
    const int versions = m_obs->log().count(versionLine);
    plugin->actionRun(payload("studiomode", "studio"));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 1, 20000);

    QString error;
    QVERIFY2(m_obs->interrupt(&error), qPrintable(error));
    QVERIFY(m_obs->log().contains(QStringLiteral("[tavelodeckplugin] plugin unloaded (version 1.2.2)")));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isConnected(), 10000);
    plugin->actionRun(payload("studiomode", "studio"));
    QCOMPARE(unavailable.size(), 1);
    QCOMPARE(unavailable.at(0).at(0).value<PluginUnavailableUpdate>().progress, 100);

    // OBS again: the plug-in reconnects by itself, announces itself and asks again. Studio mode
    // was left on, so the key follows it back to 1.
    QVERIFY2(m_obs->start(&error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 20000);
    QVERIFY(m_obs->waitForLog(versionLine, versions + 1));
    const bool studio = m_obs->request("GetStudioModeEnabled").value("studioModeEnabled").toBool();
    QTRY_COMPARE_WITH_TIMEOUT(lastState(states, "studio"), studio ? 1 : 0, 20000);
    QVERIFY2(m_obs->interrupt(&error), qPrintable(error));
}

QTEST_MAIN(tst_ObsStudio)
#include "tst_obsstudio.moc"
