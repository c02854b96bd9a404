#include "aiagentstatesubscriptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}
}

class tst_AiAgentStateSubscriptions : public QObject
{
    Q_OBJECT

private slots:
    void subscribeDescribes_data();
    void subscribeDescribes();
    void subscribeReplacesWhole();
    void emptySubscriberRefused();
    void unsubscribe_data();
    void unsubscribe();
    void deliveries_data();
    void deliveries();
    void sanitisedPayload();
    void accessToAgents();
};

void tst_AiAgentStateSubscriptions::subscribeDescribes_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("described");

    QTest::newRow("empty request: everything, no raw")
        << QByteArray("{}")
        << QByteArray(R"({"subscribed":true,"agent_ids":["*"],"states":[],"events":[],"include_raw":false})");
    QTest::newRow("trimmed, blanks dropped, sorted")
        << QByteArray(R"({"agent_ids":["codex"," claude-code ",""]})")
        << QByteArray(R"({"subscribed":true,"agent_ids":["claude-code","codex"],"states":[],"events":[],"include_raw":false})");
    QTest::newRow("star among ids means all")
        << QByteArray(R"({"agent_ids":["codex","*"]})")
        << QByteArray(R"({"subscribed":true,"agent_ids":["*"],"states":[],"events":[],"include_raw":false})");
    QTest::newRow("single agent joins the array")
        << QByteArray(R"({"agent_id":"codex","agent_ids":["claude-code"],"state":"idle","states":["working"],"event":"Stop"})")
        << QByteArray(R"({"subscribed":true,"agent_ids":["claude-code","codex"],"states":["idle","working"],"events":["Stop"],"include_raw":false})");
    QTest::newRow("include_raw false wins over includeRaw")
        << QByteArray(R"({"include_raw":false,"includeRaw":true})")
        << QByteArray(R"({"subscribed":true,"agent_ids":["*"],"states":[],"events":[],"include_raw":false})");
    QTest::newRow("include_raw not a bool: includeRaw read")
        << QByteArray(R"({"include_raw":"yes","includeRaw":true})")
        << QByteArray(R"({"subscribed":true,"agent_ids":["*"],"states":[],"events":[],"include_raw":true})");
    QTest::newRow("mistyped members read as absent")
        << QByteArray(R"({"agent_ids":"codex","states":[1,null," "]})")
        << QByteArray(R"({"subscribed":true,"agent_ids":["*"],"states":[],"events":[],"include_raw":false})");
}

void tst_AiAgentStateSubscriptions::subscribeDescribes()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, described);
    AiAgentStateSubscriptions subs;
    QString error = QStringLiteral("stale");
    QVERIFY(subs.subscribe(QStringLiteral("com.p"), QJsonDocument::fromJson(request).object(), &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(subs.normalizedSubscription(QStringLiteral("com.p")), QJsonDocument::fromJson(described).object());
}

void tst_AiAgentStateSubscriptions::subscribeReplacesWhole()
{
    AiAgentStateSubscriptions subs;
    QVERIFY(subs.subscribe("p", obj(R"({"agent_ids":["codex"],"include_raw":true})"), nullptr));
    QVERIFY(subs.subscribe("p", obj(R"({"states":["idle"]})"), nullptr));
    QCOMPARE(subs.normalizedSubscription("p"),
             obj(R"({"subscribed":true,"agent_ids":["*"],"states":["idle"],"events":[],"include_raw":false})"));
}

void tst_AiAgentStateSubscriptions::emptySubscriberRefused()
{
    AiAgentStateSubscriptions subs;
    QString error;
    QVERIFY(!subs.subscribe(QString(), QJsonObject(), &error));
    QCOMPARE(error, QStringLiteral("Missing subscriber uuid."));
    QVERIFY(!subs.hasSubscriber(QString()));
    QVERIFY(!subs.subscribe(QString(), QJsonObject(), nullptr));
}

void tst_AiAgentStateSubscriptions::unsubscribe_data()
{
    QTest::addColumn<QByteArray>("subscription");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::addColumn<QByteArray>("described");

    QTest::newRow("one of two agents leaves the other")
        << QByteArray(R"({"agent_ids":["codex","claude-code"],"states":["idle"]})")
        << QList<QByteArray>{R"({"agent_id":"codex"})"}
        << QByteArray(R"({"subscribed":true,"agent_ids":["claude-code"],"states":["idle"],"events":[],"include_raw":false})");
    QTest::newRow("last agent ends it")
        << QByteArray(R"({"agent_ids":["codex","claude-code"]})")
        << QList<QByteArray>{R"({"agent_id":"codex"})", R"({"agent_ids":["claude-code"]})"}
        << QByteArray(R"({"subscribed":false})");
    QTest::newRow("naming an agent ends an all-agents filter")
        << QByteArray("{}") << QList<QByteArray>{R"({"agent_id":"codex"})"}
        << QByteArray(R"({"subscribed":false})");
    QTest::newRow("no ids ends it")
        << QByteArray(R"({"agent_ids":["codex"]})") << QList<QByteArray>{"{}"}
        << QByteArray(R"({"subscribed":false})");
    QTest::newRow("star ends it")
        << QByteArray(R"({"agent_ids":["codex","claude-code"]})")
        << QList<QByteArray>{R"({"agent_ids":["*"]})"}
        << QByteArray(R"({"subscribed":false})");
    QTest::newRow("unknown agent leaves it")
        << QByteArray(R"({"agent_ids":["codex"]})") << QList<QByteArray>{R"({"agent_id":"other"})"}
        << QByteArray(R"({"subscribed":true,"agent_ids":["codex"],"states":[],"events":[],"include_raw":false})");
}

void tst_AiAgentStateSubscriptions::unsubscribe()
{
    QFETCH(QByteArray, subscription);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(QByteArray, described);
    AiAgentStateSubscriptions subs;
    QVERIFY(subs.subscribe("p", QJsonDocument::fromJson(subscription).object(), nullptr));
    for (const QByteArray& request : requests)
        subs.unsubscribe("p", QJsonDocument::fromJson(request).object());
    QCOMPARE(subs.normalizedSubscription("p"), QJsonDocument::fromJson(described).object());
    // A stranger without filter is left alone.
    subs.unsubscribe("q", QJsonObject());
    QVERIFY(!subs.hasSubscriber("q"));
}

void tst_AiAgentStateSubscriptions::deliveries_data()
{
    QTest::addColumn<QByteArray>("subscription");
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("agent alias") << QByteArray(R"({"agent_id":"codex"})")
                                 << QByteArray(R"({"agent":"codex","state":"idle"})") << true;
    QTest::newRow("agent_id wins over agent") << QByteArray(R"({"agent_id":"codex"})")
                                              << QByteArray(R"({"agent_id":"","agent":"codex"})") << false;
    QTest::newRow("other agent") << QByteArray(R"({"agent_id":"codex"})")
                                 << QByteArray(R"({"agent_id":"claude-code"})") << false;
    QTest::newRow("state filtered out") << QByteArray(R"({"states":["working"]})")
                                        << QByteArray(R"({"agent_id":"codex","state":"idle"})") << false;
    QTest::newRow("no states takes any") << QByteArray("{}")
                                         << QByteArray(R"({"agent_id":"codex","state":"idle"})") << true;
    QTest::newRow("event without state misses a state filter")
        << QByteArray(R"({"states":["idle"]})") << QByteArray(R"({"agent_id":"codex"})") << false;
    QTest::newRow("event name matches") << QByteArray(R"({"events":["Stop"]})")
                                        << QByteArray(R"({"agent_id":"codex","event":"Stop"})") << true;
    QTest::newRow("case-sensitive") << QByteArray(R"({"events":["Stop"]})")
                                    << QByteArray(R"({"agent_id":"codex","event":"stop"})") << false;
}

void tst_AiAgentStateSubscriptions::deliveries()
{
    QFETCH(QByteArray, subscription);
    QFETCH(QByteArray, event);
    QFETCH(bool, delivered);
    AiAgentStateSubscriptions subs;
    QVERIFY(subs.subscribe("p", QJsonDocument::fromJson(subscription).object(), nullptr));
    const auto list = subs.deliveriesFor(QJsonDocument::fromJson(event).object());
    QCOMPARE(list.size(), delivered ? 1 : 0);
    if (delivered)
        QCOMPARE(list.first().uuid, QStringLiteral("p"));
}

void tst_AiAgentStateSubscriptions::sanitisedPayload()
{
    AiAgentStateSubscriptions subs;
    QVERIFY(subs.subscribe("plain", QJsonObject(), nullptr));
    QVERIFY(subs.subscribe("raw", obj(R"({"include_raw":true})"), nullptr));
    const QJsonObject event = obj(R"({"agent_id":"codex","state":"idle","event":"Stop",
        "raw":{"x":1},"tool_input":"ls","cwd":"/home/u","source_pid":1,"agent_pid":2,
        "pid_chain":[1,2],"session_id":"s"})");
    const auto list = subs.deliveriesFor(event);
    QCOMPARE(list.size(), 2);
    for (const auto& delivery : list) {
        if (delivery.uuid == QStringLiteral("raw")) {
            QCOMPARE(delivery.payload, event);
        } else {
            QCOMPARE(delivery.payload,
                     obj(R"({"agent_id":"codex","state":"idle","event":"Stop","session_id":"s"})"));
        }
    }
}

void tst_AiAgentStateSubscriptions::accessToAgents()
{
    AiAgentStateSubscriptions subs;
    QVERIFY(subs.subscribe("all", QJsonObject(), nullptr));
    QVERIFY(subs.subscribe("one", obj(R"({"agent_id":"codex","states":["idle"]})"), nullptr));
    QVERIFY(subs.canAccessAgent("all", "claude-code"));
    QVERIFY(!subs.canAccessAgent("all", QString()));
    QVERIFY(subs.canAccessAgent("one", "codex"));
    QVERIFY(!subs.canAccessAgent("one", "claude-code"));
    QVERIFY(!subs.canAccessAgent("none", "codex"));
    subs.removeSubscriber("one");
    QVERIFY(!subs.canAccessAgent("one", "codex"));
    QCOMPARE(subs.normalizedSubscription("one"), obj(R"({"subscribed":false})"));
}

QTEST_GUILESS_MAIN(tst_AiAgentStateSubscriptions)
#include "tst_aiagentstatesubscriptions.moc"
