#include "knobactionparam.h"

#include <QTest>

class tst_KnobActionParam : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void readKeepsOnlyKnobNames();
    void subActionNames_data();
    void subActionNames();
    void deckIds_data();
    void deckIds();
    void actionInsertsMissingEntry();
    void actionRecord();
    void listForm();
};

void tst_KnobActionParam::defaults()
{
    const QJsonObject empty;
    const QJsonObject hotkey = KnobActionParam2::defaultHotkeyParam().toJson();
    QCOMPARE(hotkey, (QJsonObject{{"knob_hold_left", empty}, {"knob_hold_right", empty},
                                  {"knob_press", empty}, {"knob_rotate_left", empty},
                                  {"knob_rotate_right", empty}}));

    const QJsonObject media = KnobActionParam2::defaultMediaParam().toJson();
    QCOMPARE(media.size(), 3);
    for (const QString& name : media.keys()) {
        QVERIFY(media.value(name).toObject().contains("Hotkey"));
        QVERIFY(!media.value(name).toObject().contains("KnobFunc"));
    }
    QCOMPARE(media.value("knob_press").toObject().value("Hotkey").toString(), QStringLiteral("Play_Pause"));

    const QJsonObject system = KnobActionParam2::defaultSystemParam().toJson();
    QCOMPARE(system.size(), 5);
    QCOMPARE(system.value("knob_hold_left").toObject(),
             (QJsonObject{{"Hotkey", "Volumn_Down"}, {"KnobFunc", "func.volume_down_knob"}}));
    QCOMPARE(system.value("knob_rotate_right").toObject(),
             (QJsonObject{{"Hotkey", "Volumn_Up"}, {"KnobFunc", "func.volume_up_knob"}}));

    const QJsonObject combo = KnobActionParam2::defaultComboParam().toJson();
    QCOMPARE(combo, (QJsonObject{{"knob_rotate_left", empty}, {"knob_rotate_right", empty}}));
}

void tst_KnobActionParam::readKeepsOnlyKnobNames()
{
    const QJsonObject json{{"knob_press", QJsonObject{{"Hotkey", "Play_Pause"}, {"Extra", 1}}},
                           {"other", QJsonObject{{"Hotkey", "X"}}},
                           {"knob_hold_left", 5}};
    const KnobActionParam2 param = KnobActionParam2::fromJson(json);
    QCOMPARE(param.subActions.size(), 2);
    QCOMPARE(param.toJson(), (QJsonObject{{"knob_press", QJsonObject{{"Hotkey", "Play_Pause"}}},
                                          {"knob_hold_left", QJsonObject()}}));

    KnobActionParam2 extra;
    extra.subActions.insert("other", BaseKnobSubAction{"X", "f"});
    QVERIFY(extra.toJson().isEmpty());
}

void tst_KnobActionParam::subActionNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("key") << 0 << QString();
    QTest::newRow("none") << -1 << QString();
    QTest::newRow("press") << 1 << "knob_press";
    QTest::newRow("left") << 2 << "knob_rotate_left";
    QTest::newRow("right") << 3 << "knob_rotate_right";
    QTest::newRow("hold left") << 4 << "knob_hold_left";
    QTest::newRow("hold right") << 5 << "knob_hold_right";
    QTest::newRow("beyond") << 6 << QString();
}

void tst_KnobActionParam::subActionNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    const QString result = KnobActionParam2::DeckKeyType2SubAction(static_cast<DeckKeyType>(type));
    QCOMPARE(result, name);
    QCOMPARE(result.isNull(), name.isNull());
}

void tst_KnobActionParam::deckIds_data()
{
    QTest::addColumn<int>("deckId");
    QTest::addColumn<QString>("name");
    QTest::newRow("dial press") << 1007 << "knob_press";
    QTest::newRow("dial button") << 1008 << QString();
    QTest::newRow("dial hold right") << 1012 << "knob_hold_right";
    QTest::newRow("NQ705 right from registry") << 3001 << "knob_rotate_right";
    QTest::newRow("turnlet hold left") << 6003 << "knob_hold_left";
    QTest::newRow("deck key") << 3 << QString();
}

void tst_KnobActionParam::deckIds()
{
    QFETCH(int, deckId);
    QFETCH(QString, name);
    QCOMPARE(KnobActionParam2::DeckID2SubAction(static_cast<DeckID>(deckId)), name);

    QCOMPARE(KnobActionParam2::SubAction2DeckID(QStringLiteral("knob_rotate_right")), 1010);
    QCOMPARE(KnobActionParam2::SubAction2DeckID(QStringLiteral("knob_spin")), -1);
    QCOMPARE(KnobActionParam2::SubAction2DeckID("NQ705", static_cast<DeckControl>(10001),
                                                "knob_rotate_left"), 3002);
    QCOMPARE(KnobActionParam2::SubAction2DeckID("Q310X", DECK_Q310X_KNOB2, "knob_hold_right"), 18);
    // Unknown to the registry: the dial's numbers.
    QCOMPARE(KnobActionParam2::SubAction2DeckID("Q310", static_cast<DeckControl>(2), "knob_press"), 1007);
}

void tst_KnobActionParam::actionInsertsMissingEntry()
{
    KnobActionParam2 param;
    const BaseKnobSubAction entry = param.action(KEY_TYPE_KNOB_PRESS);
    QVERIFY(entry.Hotkey.isEmpty() && entry.KnobFunc.isEmpty());
    QCOMPARE(param.subActions.keys(), QList<QString>{"knob_press"});
    QCOMPARE(param.toJson(), (QJsonObject{{"knob_press", QJsonObject()}}));
}

void tst_KnobActionParam::actionRecord()
{
    const Action blank = Action::fromJson(QJsonObject());
    QVERIFY(blank.LinkedTitle);
    QCOMPARE(blank.State, 0);
    QCOMPARE(blank.toJson().size(), 7);

    const Action mistyped = Action::fromJson(QJsonObject{{"LinkedTitle", "yes"}, {"State", "2"}, {"Action", 3}});
    QVERIFY(!mistyped.LinkedTitle);
    QCOMPARE(mistyped.State, 0);
    QVERIFY(mistyped.action.isEmpty());

    const QJsonObject full{{"Action", "a"}, {"ActionID", "i"}, {"LinkedTitle", false}, {"Name", "n"},
                           {"State", 1}, {"ActionParam", QJsonObject{{"k", 1}}},
                           {"ViewParam", QJsonArray{QJsonObject{{"Text", "t"}}}}};
    QCOMPARE(Action::fromJson(full).toJson(), full);
}

void tst_KnobActionParam::listForm()
{
    KnobActionParam::setFunctionNameResolver([](const QString& id) { return QStringLiteral("name:") + id; });
    const KnobActionParam defaults = KnobActionParam::defaultParam();
    KnobActionParam::setFunctionNameResolver(nullptr);
    QCOMPARE(defaults.Actions.size(), 5);
    const QStringList funcs{"func.mute", "func.volume_down_knob", "func.play_pause", "func.volume_up_knob", "func.mute"};
    QSet<QString> ids;
    for (int i = 0; i < 5; ++i) {
        const Action& a = defaults.Actions.at(i);
        QCOMPARE(a.action, QStringLiteral("com.tavelo.tavelodeck.system.multimedia"));
        QCOMPARE(a.ActionParam.value("KnobFunc").toString(), funcs.at(i));
        QCOMPARE(a.Name, QStringLiteral("name:") + funcs.at(i));
        QCOMPARE(a.ActionID.size(), 36);
        ids.insert(a.ActionID);
    }
    QCOMPARE(ids.size(), 5);

    const KnobActionParam hotkeys = KnobActionParam::defaultHotkeyParam();
    QCOMPARE(hotkeys.Actions.size(), 5);
    QCOMPARE(hotkeys.Actions.first().ActionParam,
             (QJsonObject{{"Hotkey", ""}, {"KnobFunc", ""}}));
    QVERIFY(hotkeys.Actions.first().Name.isEmpty());

    const QJsonObject json = defaults.toJson();
    QCOMPARE(KnobActionParam::fromJson(json).toJson(), json);
    QVERIFY(KnobActionParam::fromJson(QJsonObject{{"Actions", 4}}).Actions.isEmpty());
}

QTEST_GUILESS_MAIN(tst_KnobActionParam)
#include "tst_knobactionparam.moc"
