#include "clihooksingletonserver.h"
#include "rawframeclient.h"

#include <localsocketname.h>

#include <QTemporaryDir>
#include <QtTest>

// The relay in this process, with a short idle time: a connected client keeps it alive however
// quiet it is, and it leaves once the last one has gone.
class tst_CliHookSingletonServer : public QObject
{
    Q_OBJECT

private slots:
    void idleExitWaitsForClients();
};

void tst_CliHookSingletonServer::idleExitWaitsForClients()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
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

QTEST_GUILESS_MAIN(tst_CliHookSingletonServer)
#include "tst_clihooksingletonserver.moc"
