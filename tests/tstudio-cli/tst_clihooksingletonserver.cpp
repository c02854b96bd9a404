#include "clihooksingletonserver.h"
#include "foreignuserserver.h"
#include "rawframeclient.h"

#include <localsocketname.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {
QStringList g_messages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages << text;
}
} // namespace

// The relay in this process, with a short idle time: a connected client keeps it alive however
// quiet it is, and it leaves once the last one has gone.
class tst_CliHookSingletonServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleExitWaitsForClients();
    void idleClientsDoNotLockOutHooks();
    void childJobsAreBounded();
    void keepsListeningWhenDescriptorsRunOut();
    void forwardsOnlyToTheUsersApplication();

private:
    QTemporaryDir m_runtime;
};

void tst_CliHookSingletonServer::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

void tst_CliHookSingletonServer::idleExitWaitsForClients()
{
    bool idle = false;
    CliHookSingletonServer server(150, QStringLiteral("relay_idle_test"), QString(), [&idle] { idle = true; });
    QVERIFY(server.start());
    // A second relay under the same lock does not serve.
    CliHookSingletonServer second(150, QStringLiteral("relay_idle_test_2"), QString(), {});
    QVERIFY(!second.start());

    auto *client = new RawFrameClient(LocalSocketName::path(QStringLiteral("relay_idle_test")));
    QVERIFY(client->connected());
    client->sendJson(R"({"type":"event","action":"","requestId":"e1"})");
    const QJsonObject ack = client->next();
    QCOMPARE(ack.value("type").toString(), QStringLiteral("ack"));
    QCOMPARE(ack.value("requestId").toString(), QStringLiteral("e1"));
    QTest::qWait(600);
    QVERIFY(!idle);
    delete client;
    QTRY_VERIFY_WITH_TIMEOUT(idle, 10000);
}

void tst_CliHookSingletonServer::idleClientsDoNotLockOutHooks()
{
    CliHookSingletonServer server(60000, QStringLiteral("relay_cap_test"), QString(), {});
    server.setConnectionIdleTimeout(400);
    QVERIFY(server.start());
    const QString path = LocalSocketName::path(QStringLiteral("relay_cap_test"));
    std::vector<std::unique_ptr<RawFrameClient>> idle;
    for (int i = 0; i < CliHookSingletonServer::kMaxConnections; ++i) {
        idle.push_back(std::make_unique<RawFrameClient>(path));
        QVERIFY(idle.back()->connected());
    }
    // Past the cap a client is turned away at once.
    RawFrameClient extra(path);
    extra.connected();
    QVERIFY(extra.closedByPeer());
    // Clients that never send a whole frame are closed, and hooks get through again.
    for (auto &client : idle)
        QVERIFY(client->closedByPeer());
    RawFrameClient hook(path);
    QVERIFY(hook.connected());
    hook.sendJson(R"({"type":"event","action":"","requestId":"h"})");
    QCOMPARE(hook.next().value("type").toString(), QStringLiteral("ack"));
    // Half a frame does not count as activity.
    RawFrameClient partial(path);
    QVERIFY(partial.connected());
    partial.send(RawFrameClient::frame(R"({"type":"event","action":"x"})").left(10));
    QVERIFY(partial.closedByPeer());
}

void tst_CliHookSingletonServer::childJobsAreBounded()
{
    CliHookSingletonServer server(60000, QStringLiteral("relay_jobs_test"), QString(), {});
    QVERIFY(server.start());
    RawFrameClient client(LocalSocketName::path(QStringLiteral("relay_jobs_test")));
    QVERIFY(client.connected());
    // The hook check runs this test program as its child; it fails, which is all this needs.
    QByteArray burst;
    const int count = CliHookSingletonServer::kMaxChildJobs + 3;
    for (int i = 0; i < count; ++i)
        burst += RawFrameClient::frame(QStringLiteral(R"({"type":"request","action":"ai-hooks-status","requestId":"s%1"})")
                                           .arg(i)
                                           .toUtf8());
    client.send(burst);
    QSet<QString> busy;
    QSet<QString> answered;
    for (int i = 0; i < count; ++i) {
        const QJsonObject reply = client.next();
        QVERIFY(!reply.isEmpty());
        const QString id = reply.value("requestId").toString();
        answered << id;
        if (reply.value("error").toString() == QLatin1String("Too many requests in progress."))
            busy << id;
    }
    QCOMPARE(answered.size(), count);
    QCOMPARE(busy.size(), count - CliHookSingletonServer::kMaxChildJobs);
    // Once the children are done, a check runs again.
    client.sendJson(R"({"type":"request","action":"ai-hooks-status","requestId":"again"})");
    const QJsonObject again = client.next();
    QCOMPARE(again.value("requestId").toString(), QStringLiteral("again"));
    QVERIFY(again.value("error").toString() != QLatin1String("Too many requests in progress."));
}

void tst_CliHookSingletonServer::keepsListeningWhenDescriptorsRunOut()
{
    CliHookSingletonServer server(60000, QStringLiteral("relay_fd_test"), QString(), {});
    QVERIFY(server.start());
    const QString path = LocalSocketName::path(QStringLiteral("relay_fd_test"));
    rlimit original{};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &original) == 0);
    const int open = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    rlimit tight = original;
    tight.rlim_cur = rlim_t(open + 12);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &tight) == 0);
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    std::vector<std::unique_ptr<RawFrameClient>> clients;
    const auto acceptFailed = [] {
        return g_messages.filter(QStringLiteral("Accepting a connection")).size() > 0;
    };
    for (int i = 0; i < 40 && !acceptFailed(); ++i) {
        clients.push_back(std::make_unique<RawFrameClient>(path));
        QTest::qWait(20);
    }
    const bool failed = QTest::qWaitFor(acceptFailed, 5000);
    // The relay still owns its name while it waits for descriptors.
    const bool listening = server.isListening() && QFileInfo::exists(path);
    clients.clear();
    setrlimit(RLIMIT_NOFILE, &original);
    qInstallMessageHandler(previous);
    QVERIFY2(failed, "accepting never failed");
    QVERIFY(listening);
    RawFrameClient late(path);
    QVERIFY(late.connected());
    late.sendJson(R"({"type":"event","action":"","requestId":"late"})");
    QCOMPARE(late.next().value("requestId").toString(), QStringLiteral("late"));
}

void tst_CliHookSingletonServer::forwardsOnlyToTheUsersApplication()
{
    if (::geteuid() != 0)
        QSKIP("needs the superuser to run a server as another user");
    QTemporaryDir open;
    QVERIFY(ForeignUserServer::makeOpenFolder(open.path()));
    ForeignUserServer stranger;
    QVERIFY(stranger.start(open.filePath(QStringLiteral("tavelostudio_cli"))));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", open.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtime); });
    CliHookSingletonServer server(60000, QStringLiteral("relay_peer_test"), QString(), {});
    QVERIFY(server.start());
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    RawFrameClient hook(LocalSocketName::path(QStringLiteral("relay_peer_test")));
    QVERIFY(hook.connected());
    hook.sendJson(R"({"type":"event","action":"hook-fired","requestId":"h","params":{"cwd":"/secret"}})");
    const QJsonObject ack = hook.next();
    const bool refused = QTest::qWaitFor(
        [] { return !g_messages.filter(QStringLiteral("application socket belongs to another user")).isEmpty(); },
        5000);
    qInstallMessageHandler(previous);
    QCOMPARE(ack.value("type").toString(), QStringLiteral("ack"));
    QVERIFY(refused);
    QCOMPARE(stranger.received(), 0);
}

QTEST_GUILESS_MAIN(tst_CliHookSingletonServer)
#include "tst_clihooksingletonserver.moc"
