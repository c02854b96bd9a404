#include "baseinfo.h"
#include "controlservices.h"
#include "dinfohelper.h"

#include <QTest>

namespace {
DeckControl ctl(int v) { return static_cast<DeckControl>(v); }

QJsonArray views(const QList<QJsonObject>& list)
{
    QJsonArray a;
    for (const QJsonObject& o : list)
        a.append(o);
    return a;
}

class CountingInfo : public BaseInfo
{
public:
    void clearProfile() override { ++cleared; }
    int cleared = 0;
};
}  // namespace

class tst_BaseInfo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void copyResetsBoardFlags();
    void clearActionDataKeepsSlot();
    void configTextAndIcon_data();
    void configTextAndIcon();
    void controlRanges();
    void actionKinds();
    void hotkeys();
    void configJson();
    void defaultVisuals();
    void dialButtonBackground_data();
    void dialButtonBackground();
    void noSupportLabel();
};

void tst_BaseInfo::cleanup()
{
    ControlServices::setBoardInfoLookup(nullptr);
    ControlServices::setCatalog(nullptr, nullptr);
}

void tst_BaseInfo::copyResetsBoardFlags()
{
    BaseInfo source;
    source.m_selected = true;
    source.m_enabled = false;
    source.m_visible = false;
    source.m_actionUuid = "a.b";
    source.m_column = 3;
    source.m_movie = QSharedPointer<QMovie>::create();

    BaseInfo copy(source);
    QVERIFY(copy.m_visible);
    QVERIFY(!copy.m_selected);
    QVERIFY(copy.m_enabled);
    QCOMPARE(copy.m_actionUuid, QStringLiteral("a.b"));
    QCOMPARE(copy.m_column, 3);
    QCOMPARE(copy.m_movie, source.m_movie);  // shared, not duplicated
    QVERIFY(!copy.parent());

    BaseInfo assigned;
    assigned = source;
    QVERIFY(!assigned.m_visible);
    QVERIFY(assigned.m_selected);
    QVERIFY(!assigned.m_enabled);

    BaseInfo withParent(&source);
    QVERIFY(!withParent.parent());
}

void tst_BaseInfo::clearActionDataKeepsSlot()
{
    CountingInfo info;
    info.m_control = ctl(2);
    info.m_column = 4;
    info.m_row = 1;
    info.m_beanType = "Keypad";
    info.m_deviceSn = "SN1";
    info.m_profile = "P";
    info.m_profileDir = "/p/";
    info.m_pageUuid = "page";
    info.m_parentPageUuid = "parent";
    info.m_pageIndex = 2;
    info.m_actionUuid = "com.tavelo.tavelodeck.page.folder";
    info.m_actionId = "id";
    info.m_actionParam = QJsonObject{{"Hotkey", "A"}};
    info.m_viewParam = QJsonArray{QJsonObject{{"Text", "T"}}};
    info.m_state = 1;
    info.m_overrideState = 0;
    info.m_linkedTitle = false;
    info.m_title = "t";
    info.m_iconKind = 1;
    info.m_pixmap = QPixmap(4, 4);
    info.m_movie = QSharedPointer<QMovie>::create();
    info.m_questionMark = true;
    info.m_plugin = QJsonObject{{"Name", "x"}};
    info.m_selected = true;

    info.removeAction();
    QCOMPARE(info.cleared, 1);
    QVERIFY(info.m_actionUuid.isEmpty() && info.m_actionId.isEmpty());
    QVERIFY(info.m_actionParam.isEmpty() && info.m_viewParam.isEmpty() && info.m_plugin.isEmpty());
    QCOMPARE(info.m_state, 0);
    QCOMPARE(info.m_overrideState, -1);
    QVERIFY(info.m_linkedTitle);
    QVERIFY(info.m_title.isEmpty());
    QCOMPARE(info.m_iconKind, 0);
    QVERIFY(info.m_pixmap.isNull());
    QVERIFY(!info.m_movie);
    QVERIFY(!info.m_questionMark);
    QVERIFY(!info.m_selected);

    QCOMPARE(int(info.m_control), 2);
    QCOMPARE(info.m_column, 4);
    QCOMPARE(info.m_row, 1);
    QCOMPARE(info.m_beanType, QStringLiteral("Keypad"));
    QCOMPARE(info.m_deviceSn, QStringLiteral("SN1"));
    QCOMPARE(info.m_profile, QStringLiteral("P"));
    QCOMPARE(info.m_profileDir, QStringLiteral("/p/"));
    QCOMPARE(info.m_pageUuid, QStringLiteral("page"));
    QCOMPARE(info.m_parentPageUuid, QStringLiteral("parent"));
    QCOMPARE(info.m_pageIndex, 2);
}

void tst_BaseInfo::configTextAndIcon_data()
{
    QTest::addColumn<QJsonArray>("viewParam");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    const QJsonObject a{{"Text", "A"}, {"Icon", "a.png"}};
    const QJsonObject b{{"Text", "B"}, {"Icon", "b.png"}};
    QTest::newRow("second state") << views({a, b}) << 1 << "B" << "b.png";
    QTest::newRow("state beyond the list") << views({a}) << 1 << "" << "";
    QTest::newRow("negative state") << views({a}) << -1 << "" << "";
    QTest::newRow("entry without members") << views({QJsonObject()}) << 0 << "" << "";
    QTest::newRow("text not a string") << views({QJsonObject{{"Text", 5}}}) << 0 << "" << "";
    QTest::newRow("entry not an object") << QJsonArray{QJsonValue(3)} << 0 << "" << "";
}

void tst_BaseInfo::configTextAndIcon()
{
    QFETCH(QJsonArray, viewParam);
    QFETCH(int, state);
    BaseInfo info;
    info.m_viewParam = viewParam;
    info.m_state = state;
    QTEST(info.getConfigText(), "text");
    QTEST(info.getConfigIconPath(), "icon");
}

void tst_BaseInfo::controlRanges()
{
    BaseInfo info;
    auto with = [&info](int control) -> BaseInfo& {
        info.m_control = ctl(control);
        return info;
    };
    QVERIFY(with(11002).isKevraDeviceType());
    QVERIFY(with(11002).isKevraTalkType());
    QVERIFY(!with(11003).isKevraDeviceType());
    QVERIFY(!with(10005).isKevraDeviceType());
    QVERIFY(with(12000).isKevraRingType());
    QVERIFY(with(15).isQ310XType());
    QVERIFY(!with(21).isQ310XType());
    QVERIFY(with(100).isDialType());
    QVERIFY(with(13002).isTurnletType());
    for (int knob : {18, 19, 20, 108, 10001, 13001})
        QVERIFY2(with(knob).isKnobType(), qPrintable(QString::number(knob)));
    for (int key : {0, 2, 13, 16, 17, 101, 10002})
        QVERIFY2(!with(key).isKnobType(), qPrintable(QString::number(key)));
}

void tst_BaseInfo::actionKinds()
{
    BaseInfo info;
    info.m_actionUuid = "com.tavelo.tavelodeck.multiactions.routine2";
    QVERIFY(info.isMultiAction() && info.isMultiActionForROUTIN2() && info.isContainFlowItem());
    QVERIFY(!info.isMultiActionForSingle());
    info.m_actionUuid = "com.tavelo.tavelodeck.multiactions.random";
    QVERIFY(info.isMultiActionForSingle() && info.isMultiActionForRANDOM() && !info.isMultiActionForROUTIN());
    info.m_actionUuid = "com.tavelo.deck.popkey.pop";
    QVERIFY(info.isPopKeyAction() && info.isContainFlowItem() && !info.isMultiAction());
    info.m_actionUuid = "com.tavelo.tavelodeck.keylogic.trigger";
    QVERIFY(info.isKeyLogicAction() && info.isKeyLogicActionForTrigger() && !info.isKeyLogicActionForCombo());
    info.m_actionUuid = "com.tavelo.dial.system.combo";
    QVERIFY(info.isComboAction() && !info.isContainFlowItem());
    info.m_actionUuid = "com.tavelo.tavelodeck.page.folder";
    QVERIFY(info.isFolderAction());
    info.m_actionUuid = "com.tavelo.tavelodeck.smallwindow.window";
    QVERIFY(info.isSmallWindowAction());
    info.m_actionUuid = "com.tavelo.tavelodeck.page.indicator";
    QVERIFY(info.isPageIndicatorAction());
    info.m_actionUuid = "com.tavelo.tavelodeck.system.switchhotkey";
    QVERIFY(info.isSwitchHotkey());
    // Exact matches only.
    for (const char* id : {"COM.tavelo.tavelodeck.page.folder", "com.tavelo.tavelodeck.page.folder ", ""}) {
        info.m_actionUuid = id;
        QVERIFY(!info.isFolderAction() && !info.isContainFlowItem());
    }
}

void tst_BaseInfo::hotkeys()
{
    BaseInfo key;
    key.m_control = ctl(2);
    key.m_actionParam = QJsonObject{{"Hotkey", ""}};
    QVERIFY(key.hotkeyInActionParam().isEmpty());
    key.m_actionParam = QJsonObject{{"Hotkey", "Ctrl+C"}, {"knob_press", QJsonObject{{"Hotkey", "X"}}}};
    QCOMPARE(key.hotkeyInActionParam(), QStringList{"Ctrl+C"});

    BaseInfo knob;
    knob.m_control = DECK_DIAL_KNOB;
    knob.m_actionParam = QJsonObject{{"Hotkey", "ignored"},
                                     {"knob_press", QJsonObject{{"Hotkey", "Play"}}},
                                     {"knob_rotate_left", QJsonObject{{"Hotkey", "Play"}}},
                                     {"knob_hold_left", QJsonObject{{"Hotkey", "Down"}}},
                                     {"knob_rotate_right", QJsonObject{{"KnobFunc", "f"}}}};
    // Ascending sub-action order, each hotkey once.
    QCOMPARE(knob.hotkeyInActionParam(), (QStringList{"Down", "Play"}));

    BaseInfo combo;
    combo.m_control = DECK_DIAL_TL;
    combo.m_actionUuid = "com.tavelo.dial.system.combo";
    combo.m_actionParam = QJsonObject{{"Hotkey", "ignored"},
                                      {"knob_rotate_right", QJsonObject{{"Hotkey", "Up"}}}};
    QCOMPARE(combo.hotkeyInActionParam(), QStringList{"Up"});
}

void tst_BaseInfo::configJson()
{
    BaseInfo empty;
    empty.m_actionId = "id";
    QVERIFY(empty.toConfigJson().isEmpty());

    BaseInfo info;
    info.m_actionUuid = "com.tavelo.tavelodeck.multiactions.routine";
    info.m_actionId = "id1";
    info.m_name = "Multi";
    info.m_state = 1;
    info.m_linkedTitle = false;
    info.m_actionParam = QJsonObject{
        {"Actions", QJsonArray{QJsonObject{{"Action", "x"}, {"State", 1}}, 7}}};
    info.m_viewParam = QJsonArray{QJsonObject{{"Text", "t"}}};
    const QJsonObject json = info.toConfigJson();
    QVERIFY(!json.contains("State"));
    QVERIFY(!json.contains("OverrideState"));
    QCOMPARE(json.value("Action").toString(), info.m_actionUuid);
    QCOMPARE(json.value("ActionID").toString(), QStringLiteral("id1"));
    QCOMPARE(json.value("LinkedTitle").toBool(true), false);
    QCOMPARE(json.value("Name").toString(), QStringLiteral("Multi"));
    QVERIFY(json.contains("Plugin") && json.contains("ViewParam"));
    const QJsonArray children = json.value("ActionParam").toObject().value("Actions").toArray();
    QVERIFY(!children.at(0).toObject().contains("State"));
    QCOMPARE(children.at(1).toInt(), 7);

    info.m_overrideState = 0;
    QCOMPARE(info.toConfigJson().value("OverrideState").toInt(-1), 0);
}

void tst_BaseInfo::defaultVisuals()
{
    QCOMPARE(DInfoHelper::getDefaultLabel(ctl(2)), DInfoHelper::getDefaultLabel(ctl(108)));
    QCOMPARE(DInfoHelper::getNoSupportIconUrl(), QStringLiteral(":/TaveloDeck/resource/beanDefault_icon.png"));

    // No board record.
    QCOMPARE(DInfoHelper::getDefaultIconUrl(ctl(101)), QStringLiteral(":/resource/dial_icon.svg"));
    QCOMPARE(DInfoHelper::getDefaultBgUrl(ctl(101)), QStringLiteral(":/resource/dial_label.svg"));
    QCOMPARE(DInfoHelper::getTextColor(ctl(101), false), QStringLiteral("#FFFFFF"));
    QCOMPARE(DInfoHelper::getTextColor(ctl(101), true), QStringLiteral("#A6A6A6"));

    BaseInfo record;
    ControlServices::setBoardInfoLookup([&record](DeckControl c) {
        return c == DECK_DIAL_TL ? &record : nullptr;
    });
    // Disabled wins over selected.
    record.m_enabled = false;
    record.m_selected = true;
    QCOMPARE(DInfoHelper::getDefaultIconUrl(DECK_DIAL_TL), QStringLiteral(":/resource/dial_icon_unconfigure.svg"));
    QCOMPARE(DInfoHelper::getDefaultBgUrl(DECK_DIAL_TL), QStringLiteral(":/resource/dial_label_unconfigure.svg"));
    QCOMPARE(DInfoHelper::getTextColor(DECK_DIAL_TL, true), QStringLiteral("#4F5058"));
    record.m_enabled = true;
    QCOMPARE(DInfoHelper::getDefaultIconUrl(DECK_DIAL_TL), QStringLiteral(":/resource/dial_icon_selected.svg"));
    QCOMPARE(DInfoHelper::getDefaultBgUrl(DECK_DIAL_TL), QStringLiteral(":/resource/dial_label_selected.svg"));
    QCOMPARE(DInfoHelper::getTextColor(DECK_DIAL_TL, false), QStringLiteral("#00FFE6"));
    record.m_selected = false;
    QCOMPARE(DInfoHelper::getTextColor(DECK_DIAL_TL, false), QStringLiteral("#FFFFFF"));
}

void tst_BaseInfo::dialButtonBackground_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expected");
    // The registry knows control 2: its empty picture wins over the fallback table.
    QTest::newRow("deck key") << 2 << false << true << "";
    QTest::newRow("dial knob selected") << 108 << true << true << ":/resource/dial_knob_selected.png";
    QTest::newRow("dial knob selected but disabled") << 108 << true << false << ":/resource/dial_knob.png";
    QTest::newRow("dial right side normal") << 106 << false << true << ":/resource/dial_right_side_top.png";
    QTest::newRow("Q310X knob selected") << 20 << true << true << ":/TaveloDeck/resource/Q310X/Q310X_Knob_selected.png";
    QTest::newRow("status key selected has no picture") << 13 << true << true << "";
    QTest::newRow("unknown control") << 0 << false << true << "not configure";
    QTest::newRow("accessory key") << 10002 << false << true << "";
}

void tst_BaseInfo::dialButtonBackground()
{
    QFETCH(int, control);
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    BaseInfo record;
    record.m_selected = selected;
    record.m_enabled = enabled;
    ControlServices::setBoardInfoLookup([&record](DeckControl) { return &record; });
    QTEST(DInfoHelper::getDialBtnBg(ctl(control)), "expected");
}

void tst_BaseInfo::noSupportLabel()
{
    const QString unsupported = QStringLiteral("插件不支持");
    const QString missing = QStringLiteral("插件丢失");
    // Without a catalogue only the small-window action is known.
    QCOMPARE(DInfoHelper::getNoSupportLabel("com.tavelo.tavelodeck.smallwindow.window"), unsupported);
    QCOMPARE(DInfoHelper::getNoSupportLabel("com.x.y"), missing);

    ControlServices::setCatalog([](const QString& id) { return id == QLatin1String("com.x.y"); },
                                [](const QString& id) { return id + QStringLiteral(".svg"); });
    QCOMPARE(DInfoHelper::getNoSupportLabel("com.x.y"), unsupported);
    BaseInfo info;
    info.m_actionUuid = "com.x.y";
    QCOMPARE(info.getSvgIconPath(), QStringLiteral("com.x.y.svg"));
}

QTEST_MAIN(tst_BaseInfo)
#include "tst_baseinfo.moc"
