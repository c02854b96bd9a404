#include "plugindef.h"

#include <QTest>

// The records of placed plug-in actions and their JSON forms.
class tst_PluginDef : public QObject
{
    Q_OBJECT

private slots:
    void pluginUuid_data();
    void pluginUuid();
    void requestForms();
    void updateForms();
    void updatesRegisteredByName();
};

void tst_PluginDef::pluginUuid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("plugin");
    QTest::newRow("three parts") << "a.b.c" << "a.b";
    QTest::newRow("reverse dns") << "com.tavelo.obs.scene" << "com.tavelo.obs";
    QTest::newRow("no dot") << "plain" << "plain";
    QTest::newRow("only a leading dot") << ".hidden" << ".hidden";
    QTest::newRow("trailing dot") << "a.b." << "a.b";
    QTest::newRow("empty") << "" << "";
}

void tst_PluginDef::pluginUuid()
{
    QFETCH(QString, uuid);
    PluginActionRef ref;
    ref.uuid = uuid;
    QTEST(ref.pluginUuid(), "plugin");
}

void tst_PluginDef::requestForms()
{
    const PluginActionRef ref{QStringLiteral("a.b.c"), QStringLiteral("id-1"), QStringLiteral("1_2"), QStringLiteral("a.b")};
    // The sender the host knows is never written.
    QCOMPARE(ref.toJson(), (QJsonObject{{"uuid", "a.b.c"}, {"actionid", "id-1"}, {"key", "1_2"}}));

    PluginActionPayload payload;
    payload.ref = ref;
    payload.param = QJsonObject{{"x", 1}};
    QCOMPARE(payload.toJson(), (QJsonObject{{"uuid", "a.b.c"}, {"actionid", "id-1"}, {"key", "1_2"}, {"param", QJsonObject{{"x", 1}}}}));
    payload.state = QStringLiteral("1");
    QCOMPARE(payload.toJson().value("state").toString(), QStringLiteral("1"));

    PluginKeyEventRequest request;
    QCOMPARE(int(request.event.type), 0);
    QCOMPARE(int(request.event.status), 0);
    QCOMPARE(request.overrideState, -1);
    request.ref = ref;
    request.event = DeckKeyEvent{KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED, true};
    QCOMPARE(request.toJson(), (QJsonObject{{"uuid", "a.b.c"}, {"actionid", "id-1"}, {"key", "1_2"}, {"param", QJsonObject()}}));
    request.overrideState = 0;
    request.state = QStringLiteral("on");
    const QJsonObject full = request.toJson();
    QCOMPARE(full.value("OverrideState").toInt(-1), 0);
    QCOMPARE(full.value("state").toString(), QStringLiteral("on"));
    QCOMPARE(full.size(), 6);
}

void tst_PluginDef::updateForms()
{
    const PluginActionRef ref{QStringLiteral("a.b.c"), QStringLiteral("id-1"), QStringLiteral("1_2"), QString()};
    PluginParamUpdate param{ref, QJsonObject{{"k", "v"}}, 7};
    QCOMPARE(param.toJson().value("source").toInt(), 7);
    QCOMPARE(param.toJson().value("param").toObject(), (QJsonObject{{"k", "v"}}));
    QCOMPARE((PluginStateUpdate{ref, 1}).toJson().value("state").toInt(), 1);
    QCOMPARE((PluginTitleUpdate{ref, QStringLiteral("T")}).toJson().value("text").toString(), QStringLiteral("T"));
    QCOMPARE((PluginViewParamUpdate{ref, QJsonArray{QJsonObject()}}).toJson().value("param").toArray().size(), 1);

    PluginRuntimeIconUpdate icons;
    icons.ref = ref;
    QCOMPARE(icons.toJson().value("isDefault").toBool(true), false);
    QVERIFY(icons.toJson().value("icons").isNull());
    QCOMPARE(icons.toJson().value("uuid").toString(), QStringLiteral("a.b.c"));

    // The unavailable report always says 1000, whatever the record holds.
    PluginUnavailableUpdate unavailable{ref, 40};
    QCOMPARE(unavailable.toJson(),
             (QJsonObject{{"uuid", "a.b.c"}, {"actionid", "id-1"}, {"key", "1_2"}, {"type", 1000}, {"progress", 40}}));
}

void tst_PluginDef::updatesRegisteredByName()
{
    registerPluginUpdateMetaTypes();
    for (const char* name : {"PluginParamUpdate", "PluginStateUpdate", "PluginTitleUpdate", "PluginViewParamUpdate",
                             "PluginRuntimeIconUpdate", "PluginUnavailableUpdate"})
        QVERIFY2(QMetaType::fromName(name).isValid(), name);
}

QTEST_GUILESS_MAIN(tst_PluginDef)
#include "tst_plugindef.moc"
