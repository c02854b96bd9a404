#include "foreignuserserver.h"
#include "rawframeclient.h"

#include <cliprotocolclient.h>
#include <localsocketname.h>

#include <QAtomicInt>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTest>

#include <memory>

using namespace CliProtocol;

namespace {

// A stand-in for the companion's relay server, on its own thread so the blocking client can
// talk to it. It answers every frame in the way its mode says and counts what it received.
class Relay : public QObject
{
public:
    enum Mode { Respond, ErrorResponse, Ack, Silent };
    Relay(Mode mode, const QString &startMarker) : m_mode(mode), m_marker(startMarker) {}

    void start()
    {
        // With a marker, listen only once the fake companion has written it: the relay "starts".
        if (!m_marker.isEmpty() && !QFile::exists(m_marker)) {
            QTimer::singleShot(20, this, [this] { start(); });
            return;
        }
        m_server = new QLocalServer(this);
        QLocalServer::removeServer(LocalSocketName::path(CliProtocolClient::singletonServerName()));
        m_server->listen(LocalSocketName::path(CliProtocolClient::singletonServerName()));
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server->nextPendingConnection())
                connect(s, &QLocalSocket::readyRead, this, [this, s] { read(s); });
        });
    }
    QAtomicInt requests;
    QAtomicInt listening;

private:
    void read(QLocalSocket *s)
    {
        m_buffer += s->readAll();
        if (m_buffer.size() < 4)
            return;
        const quint32 n = qFromBigEndian<quint32>(m_buffer.constData());
        if (quint32(m_buffer.size()) < 4 + n)
            return;
        const QJsonObject message = QJsonDocument::fromJson(m_buffer.mid(4, n)).object();
        m_buffer.clear();
        requests.ref();
        const QString id = message.value("requestId").toString();
        QJsonObject reply;
        switch (m_mode) {
        case Respond: reply = makeResponse({{"echo", message.value("params")}}, id); break;
        case ErrorResponse: reply = makeErrorResponse(QStringLiteral("no such session"), id); break;
        case Ack: reply = makeAck(id, true); break;
        case Silent: return;
        }
        s->write(RawFrameClient::frame(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        s->flush();
    }
    Mode m_mode;
    QString m_marker;
    QLocalServer *m_server = nullptr;
    QByteArray m_buffer;
};

struct RelayThread
{
    RelayThread(Relay::Mode mode, const QString &marker = QString()) : relay(new Relay(mode, marker))
    {
        relay->moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(relay, [r = relay] { r->start(); }, Qt::QueuedConnection);
        if (marker.isEmpty()) {
            // Wait until the name answers.
            const bool answers = QTest::qWaitFor([] {
                QLocalSocket probe;
                probe.connectToServer(LocalSocketName::path(CliProtocolClient::singletonServerName()));
                return probe.waitForConnected(50);
            }, 5000);
            if (!answers)
                qWarning() << "the relay's name did not answer within 5 s";
        }
    }
    ~RelayThread()
    {
        QMetaObject::invokeMethod(relay, [r = relay] { delete r; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    QThread thread;
    Relay *relay;
};

AiActionRequest action()
{
    AiActionRequest r;
    r.requestId = QStringLiteral("act-1");
    r.agentId = QStringLiteral("codex");
    r.action = QStringLiteral("focus");
    return r;
}

} // namespace

class tst_CliProtocolClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void readResponse();
    void privateSocketFolder();
    void serverOfAnotherUser();
    void typedSenders();
    void ensuringServer();
    void slowRelayGetsTheActionOnce();

private:
    QString fakeCompanion(const QString &body);
    QTemporaryDir m_dir;
    QString m_marker;
};

void tst_CliProtocolClient::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    m_marker = m_dir.filePath(QStringLiteral("started"));
}

void tst_CliProtocolClient::init()
{
    QFile::remove(m_marker);
    QLocalServer::removeServer(LocalSocketName::path(CliProtocolClient::singletonServerName()));
}

QString tst_CliProtocolClient::fakeCompanion(const QString &body)
{
    const QString path = m_dir.filePath(QStringLiteral("fake-cli"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void tst_CliProtocolClient::readResponse()
{
    // The reader blocks, so it runs on a thread of its own while this one writes.
    QLocalServer server;
    QVERIFY(server.listen(LocalSocketName::path(QStringLiteral("reader"))));
    struct Outcome
    {
        bool ok = false;
        QJsonObject out;
        qint64 elapsed = 0;
    };
    auto readOnce = [&](int timeoutMs) {
        auto outcome = std::make_shared<Outcome>();
        QThread *t = QThread::create([outcome, timeoutMs, name = server.fullServerName()] {
            QLocalSocket s;
            s.connectToServer(name);
            if (!s.waitForConnected(5000))
                return;
            QElapsedTimer timer;
            timer.start();
            outcome->ok = CliProtocolClient::readResponse(&s, outcome->out, timeoutMs);
            outcome->elapsed = timer.elapsed();
        });
        t->start();
        return std::make_pair(std::unique_ptr<QThread>(t), outcome);
    };

    // A reply in three pieces, each within the wait, with a second frame behind it.
    auto [thread, outcome] = readOnce(5000);
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket *peer = server.nextPendingConnection();
    const QByteArray frame = RawFrameClient::frame(R"({"type":"ack","received":true})");
    for (const QByteArray &piece : {frame.left(2), frame.mid(2, 10), frame.mid(12) + RawFrameClient::frame("{}")}) {
        peer->write(piece);
        peer->flush();
        QTest::qWait(30);
    }
    QVERIFY(thread->wait(10000));
    QVERIFY(outcome->ok);
    QCOMPARE(outcome->out, QJsonDocument::fromJson(R"({"type":"ack","received":true})").object());

    // A header above the frame limit fails at once instead of waiting for 4 GiB.
    auto [thread2, outcome2] = readOnce(3000);
    QVERIFY(server.waitForNewConnection(5000));
    peer = server.nextPendingConnection();
    peer->write(QByteArray::fromHex("ffffffff") + "{");
    peer->flush();
    QVERIFY(thread2->wait(10000));
    QVERIFY(!outcome2->ok);
    QVERIFY(outcome2->elapsed < 2500);

    // A reply whose pieces come within each wait but take longer than one time-out in all.
    auto [thread3, outcome3] = readOnce(1000);
    QVERIFY(server.waitForNewConnection(5000));
    peer = server.nextPendingConnection();
    const QByteArray slow = RawFrameClient::frame(R"({"type":"response","success":true,"data":{}})");
    for (int i = 0; i < 4; ++i) {
        peer->write(slow.mid(i * 12, i == 3 ? -1 : 12));
        peer->flush();
        if (i < 3)
            QTest::qWait(400);
    }
    QVERIFY(thread3->wait(10000));
    QVERIFY2(outcome3->ok, QByteArray::number(outcome3->elapsed));
    QVERIFY2(outcome3->elapsed > 1000, QByteArray::number(outcome3->elapsed));
    QCOMPARE(outcome3->out.value("success"), QJsonValue(true));

    // A peer that trickles bytes for ever cannot hold the reader past the total cap.
    auto [thread4, outcome4] = readOnce(300);
    QVERIFY(server.waitForNewConnection(5000));
    peer = server.nextPendingConnection();
    peer->write(RawFrameClient::frame(QByteArray(1000, ' ')).left(4));
    QElapsedTimer trickle;
    trickle.start();
    while (!thread4->isFinished() && trickle.elapsed() < 10000) {
        peer->write(" ");
        peer->flush();
        QTest::qWait(100);
    }
    QVERIFY(thread4->wait(10000));
    QVERIFY(!outcome4->ok);
    QVERIFY2(outcome4->elapsed >= 300 * CliProtocolClient::kTotalWaitFactor - 50
                 && outcome4->elapsed < 300 * CliProtocolClient::kTotalWaitFactor + 2000,
             QByteArray::number(outcome4->elapsed));
}

void tst_CliProtocolClient::privateSocketFolder()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", runtime);
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    const QString folder = temp.filePath(QStringLiteral("tavelo-%1").arg(::geteuid()));
    const QByteArray native = QFile::encodeName(folder);

    // Made on first use, closed to everyone else, and the sockets go inside.
    QCOMPARE(LocalSocketName::path(QStringLiteral("x")), folder + QStringLiteral("/x"));
    struct stat info {};
    QCOMPARE(::lstat(native.constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0700);

    // A folder that others may enter, that is a link or a file, or that belongs to another
    // user is not used: no socket name comes out, so nothing listens or connects there.
    QCOMPARE(::chmod(native.constData(), 0755), 0);
    QVERIFY(LocalSocketName::path(QStringLiteral("x")).isEmpty());
    QVERIFY(LocalSocketName::runtimeFolder().isEmpty());
    QVERIFY(!LocalSocketName::isPrivateFolder(folder));
    QCOMPARE(::chmod(native.constData(), 0700), 0);
    QCOMPARE(LocalSocketName::path(QStringLiteral("x")), folder + QStringLiteral("/x"));
    if (::geteuid() == 0) {
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        QVERIFY(LocalSocketName::path(QStringLiteral("x")).isEmpty());
    }
    QVERIFY(QDir(folder).removeRecursively());
    const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    QVERIFY(QFile::link(elsewhere, folder));
    QVERIFY(LocalSocketName::path(QStringLiteral("x")).isEmpty());
    QVERIFY(QFile::remove(folder));
    QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
    QVERIFY(LocalSocketName::path(QStringLiteral("x")).isEmpty());

    // The application's single-instance channel, which tells the companion the application runs,
    // lives in the same folder.
    QVERIFY(QFile::remove(folder));
    QVERIFY(LocalSocketName::singleInstancePath(LocalSocketName::applicationInstanceId())
                .startsWith(folder + QStringLiteral("/tavelo-single-")));
}

void tst_CliProtocolClient::serverOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("needs the superuser to run a server as another user");
    QTemporaryDir open;
    QVERIFY(ForeignUserServer::makeOpenFolder(open.path()));
    ForeignUserServer stranger;
    const QString path = open.filePath(QStringLiteral("planted"));
    QVERIFY(stranger.start(path));
    // The stranger answers an ack to anyone, but gets nothing from the client.
    QJsonObject reply;
    QVERIFY(!CliProtocolClient::sendMessageToServer(path, CliProtocol::makePingEvent(QStringLiteral("p")), 1000, &reply));
    QVERIFY(reply.isEmpty());
    // A client that does not look would have talked to it.
    QLocalSocket naive;
    naive.connectToServer(path);
    QVERIFY(naive.waitForConnected(1000));
    naive.write(CliProtocolClient::buildFrame(CliProtocol::makePingEvent(QStringLiteral("p"))));
    naive.flush();
    QTRY_COMPARE(stranger.received(), 1);
}

void tst_CliProtocolClient::typedSenders()
{
    {
        RelayThread relay(Relay::ErrorResponse);
        CliResponse response;
        QString error = QStringLiteral("stale");
        QVERIFY(CliProtocolClient::sendAiProjectsRequest({QStringLiteral("p1"), QStringLiteral("codex"), {}, 0},
                                                         &response, &error, 5000));
        QVERIFY(!response.success);
        QCOMPARE(response.error, QStringLiteral("no such session"));
        QCOMPARE(response.requestId, QStringLiteral("p1"));
        QVERIFY(error.isEmpty());
    }
    {
        RelayThread relay(Relay::Ack);
        QString error;
        QVERIFY(!CliProtocolClient::sendAiHooksStatusRequest({}, nullptr, &error, 5000));
        QCOMPARE(error, QStringLiteral("Expected response type 'response'."));
    }
    QString error;
    QVERIFY(!CliProtocolClient::sendAiSessionsRequest({}, nullptr, &error, 500));
    QCOMPARE(error, QStringLiteral("Failed to connect to tstudio-cli singleton."));
}

void tst_CliProtocolClient::ensuringServer()
{
    // No relay: the companion is started once with "--singleton-server" in its own folder, and
    // the first answer of the retries counts.
    {
        // The marker appears whole, by rename: the relay starts listening when it sees it.
        const QString exe = fakeCompanion(
            QStringLiteral("printf '%s\\n%s\\n' \"$(pwd)\" \"$*\" > \"%1.tmp\" && mv \"%1.tmp\" \"%1\"").arg(m_marker));
        RelayThread relay(Relay::Respond, m_marker);
        CliResponse response;
        QString error;
        QVERIFY2(CliProtocolClient::sendAiActionRequestEnsuringServer(exe, action(), &response, &error, 5000),
                 qPrintable(error));
        QVERIFY(response.success);
        QCOMPARE(relay.relay->requests.loadRelaxed(), 1);
        QFile marker(m_marker);
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(marker.readAll()).split('\n').mid(0, 2),
                 (QStringList{QFileInfo(exe).absolutePath(), QStringLiteral("--singleton-server")}));
    }
    init();
    // Started, but nothing ever listens.
    {
        const QString exe = fakeCompanion(QStringLiteral("exit 0"));
        QString error;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!CliProtocolClient::sendAiActionRequestEnsuringServer(exe, action(), nullptr, &error, 5000));
        QCOMPARE(error, QStringLiteral("Timed out waiting for tstudio-cli singleton."));
        QVERIFY(timer.elapsed() >= 900);
    }
    // Nothing to start.
    QString error;
    QVERIFY(!CliProtocolClient::sendAiActionRequestEnsuringServer(m_dir.filePath("missing/tstudio-cli"), action(),
                                                                   nullptr, &error, 5000));
    QCOMPARE(error, QStringLiteral("Failed to start tstudio-cli singleton."));
    // An error response is an answer: no start.
    {
        RelayThread relay(Relay::ErrorResponse);
        const QString exe = fakeCompanion(QStringLiteral("echo x > \"%1\"").arg(m_marker));
        CliResponse response;
        QVERIFY(CliProtocolClient::sendAiActionRequestEnsuringServer(exe, action(), &response, &error, 5000));
        QVERIFY(!response.success);
        QVERIFY(!QTest::qWaitFor([this] { return QFile::exists(m_marker); }, 300));
    }
}

void tst_CliProtocolClient::slowRelayGetsTheActionOnce()
{
    RelayThread relay(Relay::Silent);
    const QString exe = fakeCompanion(QStringLiteral("echo x > \"%1\"").arg(m_marker));
    QString error;
    QVERIFY(!CliProtocolClient::sendAiActionRequestEnsuringServer(exe, action(), nullptr, &error, 300));
    QCOMPARE(error, QStringLiteral("Failed to connect to tstudio-cli singleton."));
    QCOMPARE(relay.relay->requests.loadRelaxed(), 1);
    QVERIFY(!QTest::qWaitFor([this] { return QFile::exists(m_marker); }, 300));
}

QTEST_GUILESS_MAIN(tst_CliProtocolClient)
#include "tst_cliprotocolclient.moc"
