#include "devicecontrolregistry.h"

#include <QTest>

namespace {
DeckControl ctl(int v) { return static_cast<DeckControl>(v); }
const DeviceControlRegistry& reg() { return DeviceControlRegistry::instance(); }
}

class tst_DeviceControlRegistry : public QObject
{
    Q_OBJECT

private slots:
    void normalize_data();
    void normalize();
    void tableSizesAndOrder();
    void tableEntries();
    void findByControl_data();
    void findByControl();
    void findBySubAction_data();
    void findBySubAction();
    void gridAndLookups();
    void keyEvent_data();
    void keyEvent();
    void deckFunctions();
};

void tst_DeviceControlRegistry::normalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower q310x") << "q310x" << "Q310X";
    QTest::newRow("Q310H") << "Q310H" << "Q310H";
    QTest::newRow("plain Q310") << "Q310" << "Q310";
    QTest::newRow("variant NQ705-B") << "NQ705-B" << "NQ705";
    QTest::newRow("Dial and Q150N") << "Dial-Q150N" << "Q150N";
    QTest::newRow("text with dial") << "Tavelo dial 2" << "Dial";
    QTest::newRow("unknown unchanged") << "WM415" << "WM415";
}

void tst_DeviceControlRegistry::normalize()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DeviceControlRegistry::normalizeDeviceType(text), expected);
    if (expected == text && text == QLatin1String("WM415"))
        QVERIFY(reg().controls(text).isEmpty());
}

void tst_DeviceControlRegistry::tableSizesAndOrder()
{
    const QList<DeviceControlDescriptor> all = reg().controls(QString());
    QCOMPARE(all.size(), 77);
    QCOMPARE(reg().allControls().size(), 77);

    // Grouped by type in ascending key order.
    const QList<QPair<QString, int>> groups = {{"Dial", 12}, {"NQ703", 4}, {"NQ704", 2}, {"NQ705", 6},
                                               {"Q150N", 6}, {"Q310", 14}, {"Q310H", 14}, {"Q310X", 19}};
    int index = 0;
    for (const auto& group : groups) {
        QCOMPARE(reg().controls(group.first).size(), group.second);
        for (int i = 0; i < group.second; ++i, ++index)
            QCOMPARE(DeviceControlRegistry::normalizeDeviceType(all.at(index).deviceType), group.first);
    }

    // Q310X: the fourteen Q310 keys first, retyped, then its own five controls.
    const QList<DeviceControlDescriptor> x = reg().controls("Q310X");
    QCOMPARE(x.at(13).position, 13);
    QCOMPARE(x.at(13).control, ctl(13));
    QCOMPARE(x.at(13).deviceType, QStringLiteral("Q310X"));
    QCOMPARE(x.at(14).position, 15);
    QCOMPARE(x.at(18).layoutPos, 2);

    // Every primary entry is usable by the board.
    for (const DeviceControlDescriptor& d : all) {
        if (!d.primary)
            continue;
        QVERIFY(!d.deviceType.isEmpty());
        QVERIFY(d.control != 0);
        QVERIFY(!d.beanType.isEmpty());
        QVERIFY(d.row >= 0 && d.column >= 0);
    }
    QCOMPARE(reg().controlsByBeanType("Dial", "Encoder").size(), 5);
    QCOMPARE(reg().controlsByBeanType("Dial", "encoder").size(), 0);
}

namespace {
// One expected entry: type, position, deck id, control, key type, kind, sub-action, row, column,
// layout position, combo capable, primary, normal icon, selected icon, unconfigured icon.
struct Expected
{
    const char* type;
    int position, deckId, control, keyType;
    const char* beanType;
    const char* subAction;
    int row, column, layoutPos;
    bool combo, primary;
    const char* normal;
    const char* selected;
    const char* unconfigured;
};

const char* const kUn = ":/resource/dial_icon_unconfigure.svg";
const char* const kBtn = ":/TaveloDeck/resource/Q310X/Q310X_Btn_normal.png";
const char* const kBtnSel = ":/TaveloDeck/resource/Q310X/Q310X_Btn_selected.png";
const char* const kKnob = ":/TaveloDeck/resource/Q310X/Q310X_Knob_normal.png";
const char* const kKnobSel = ":/TaveloDeck/resource/Q310X/Q310X_Knob_selected.png";

// Every entry of the models with their own tables, in registration order (Q310X after its
// fourteen copied keys).
const Expected kExpected[] = {
    {"Dial", 1, 1001, 101, 0, "Keypad", "", 0, 0, -1, true, true, ":/resource/dial_top_left_button.png", ":/resource/dial_top_left_button_selected.png", kUn},
    {"Dial", 2, 1002, 102, 0, "Keypad", "", 0, 1, -1, true, true, ":/resource/dial_top_middle_button.png", ":/resource/dial_top_middle_button_selected.png", kUn},
    {"Dial", 3, 1003, 103, 0, "Keypad", "", 0, 2, -1, true, true, ":/resource/dial_top_right_button.png", ":/resource/dial_top_right_button_selected.png", kUn},
    {"Dial", 4, 1004, 104, 0, "Keypad", "", 1, 0, -1, true, true, ":/resource/dial_left_side_button_top.png", ":/resource/dial_left_side_button_top_selected.png", kUn},
    {"Dial", 5, 1005, 106, 0, "Keypad", "", 1, 1, -1, true, true, ":/resource/dial_right_side_top.png", ":/resource/dial_right_side_button_top_selected.png", kUn},
    {"Dial", 6, 1006, 105, 0, "Keypad", "", 1, 2, -1, true, true, ":/resource/dial_left_side_button_bottom.png", ":/resource/dial_left_side_button_bottom_selected.png", kUn},
    {"Dial", 7, 1007, 108, 1, "Encoder", "knob_press", 2, 0, -1, false, true, ":/resource/dial_knob.png", ":/resource/dial_knob_selected.png", kUn},
    {"Dial", 8, 1008, 107, 0, "Keypad", "", 2, 1, -1, true, true, ":/resource/dial_right_side_bottom.png", ":/resource/dial_right_side_button_bottom_selected.png", kUn},
    {"Dial", 9, 1009, 108, 2, "Encoder", "knob_rotate_left", 2, 0, -1, false, false, "", "", ""},
    {"Dial", 10, 1010, 108, 3, "Encoder", "knob_rotate_right", 2, 0, -1, false, false, "", "", ""},
    {"Dial", 11, 1011, 108, 4, "Encoder", "knob_hold_left", 2, 0, -1, false, false, "", "", ""},
    {"Dial", 12, 1012, 108, 5, "Encoder", "knob_hold_right", 2, 0, -1, false, false, "", "", ""},
    {"Q310X", 15, 15, 16, 0, "Keypad", "", 3, 0, -1, false, true, kBtn, kBtnSel, ""},
    {"Q310X", 16, 16, 17, 0, "Keypad", "", 3, 1, -1, false, true, kBtn, kBtnSel, ""},
    {"Q310X", 17, 17, 18, 1, "Encoder", "knob_press", 3, 2, 0, false, true, kKnob, kKnobSel, ""},
    {"Q310X", 18, 18, 19, 1, "Encoder", "knob_press", 3, 3, 1, false, true, kKnob, kKnobSel, ""},
    {"Q310X", 19, 19, 20, 1, "Encoder", "knob_press", 3, 4, 2, false, true, kKnob, kKnobSel, ""},
    {"NQ705", 3, 3000, 10001, 1, "Encoder", "knob_press", 3, 0, -1, false, true, "", "", ""},
    {"NQ705", 4, 3001, 10001, 3, "Encoder", "knob_rotate_right", 3, 0, -1, false, false, "", "", ""},
    {"NQ705", 5, 3002, 10001, 2, "Encoder", "knob_rotate_left", 3, 0, -1, false, false, "", "", ""},
    {"NQ705", 0, 3005, 10002, 0, "Keypad", "", 0, 0, -1, false, true, "", "", ""},
    {"NQ705", 1, 3006, 10003, 0, "Keypad", "", 1, 0, -1, false, true, "", "", ""},
    {"NQ705", 2, 3007, 10004, 0, "Keypad", "", 2, 0, -1, false, true, "", "", ""},
    {"NQ704", 2, 4000, 11001, 0, "Keypad", "", 0, 0, -1, false, true, "", "", ""},
    {"NQ704", 1, 4001, 11002, 0, "Keypad", "", 1, 0, -1, false, true, "", "", ""},
    {"NQ703", 0, 5000, 12001, 0, "Keypad", "", 0, 0, -1, false, true, "", "", ""},
    {"NQ703", 1, 5001, 12002, 0, "Keypad", "", 0, 1, -1, false, true, "", "", ""},
    {"NQ703", 2, 5002, 12003, 0, "Keypad", "", 0, 2, -1, false, true, "", "", ""},
    {"NQ703", 3, 5003, 12004, 0, "Keypad", "", 0, 3, -1, false, true, "", "", ""},
    {"Q150N", 0, 6005, 13002, 0, "Keypad", "", 0, 0, -1, false, true, "", "", ""},
    {"Q150N", 7, 6000, 13001, 1, "Encoder", "knob_press", 1, 0, -1, false, true, "", "", ""},
    {"Q150N", 9, 6001, 13001, 2, "Encoder", "knob_rotate_left", 1, 0, -1, false, false, "", "", ""},
    {"Q150N", 10, 6002, 13001, 3, "Encoder", "knob_rotate_right", 1, 0, -1, false, false, "", "", ""},
    {"Q150N", 11, 6003, 13001, 4, "Encoder", "knob_hold_left", 1, 0, -1, false, false, "", "", ""},
    {"Q150N", 12, 6004, 13001, 5, "Encoder", "knob_hold_right", 1, 0, -1, false, false, "", "", ""},
};

void compareEntry(const DeviceControlDescriptor& d, const Expected& e)
{
    const QByteArray where = QByteArray(e.type) + " position " + QByteArray::number(e.position);
    QVERIFY2(d.deviceType == QLatin1String(e.type), where);
    QVERIFY2(d.position == e.position, where);
    QVERIFY2(int(d.deckId) == e.deckId, where);
    QVERIFY2(int(d.control) == e.control, where);
    QVERIFY2(int(d.keyType) == e.keyType, where);
    QVERIFY2(d.beanType == QLatin1String(e.beanType), where);
    QVERIFY2(d.subAction == QLatin1String(e.subAction), where);
    QVERIFY2(d.row == e.row && d.column == e.column, where);
    QVERIFY2(d.layoutPos == e.layoutPos, where);
    QVERIFY2(d.comboCapable == e.combo && d.primary == e.primary, where);
    QVERIFY2(d.normalIcon == QLatin1String(e.normal), where);
    QVERIFY2(d.selectedIcon == QLatin1String(e.selected), where);
    QVERIFY2(d.unconfiguredIcon == QLatin1String(e.unconfigured), where);
}
}  // namespace

void tst_DeviceControlRegistry::tableEntries()
{
    QMap<QString, int> next;  // index into each type's list
    next.insert("Q310X", 14);
    for (const Expected& e : kExpected) {
        const QList<DeviceControlDescriptor> list = reg().controls(e.type);
        const int index = next.value(e.type, 0);
        QVERIFY(index < list.size());
        compareEntry(list.at(index), e);
        if (QTest::currentTestFailed())
            return;
        next[e.type] = index + 1;
    }

    // The Q310 family: positions 0 to 13 in five columns, the wide status key last.
    for (const char* type : {"Q310", "Q310H", "Q310X"}) {
        const QList<DeviceControlDescriptor> list = reg().controls(type);
        for (int pos = 0; pos <= 13; ++pos) {
            const Expected e{type, pos, pos, pos == 13 ? 13 : 2, 0, "Keypad", "", pos / 5, pos % 5,
                             -1, false, true, "", "", ""};
            compareEntry(list.at(pos), e);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void tst_DeviceControlRegistry::findByControl_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("deviceType");
    QTest::newRow("dial knob gives press entry") << "Dial" << 108 << true << 7 << "Dial";
    QTest::newRow("every type, control 2") << "" << 2 << true << 0 << "Q310";
    QTest::newRow("NQ704 second button") << "NQ704" << 11002 << true << 1 << "NQ704";
    QTest::newRow("turnlet knob") << "Q150N" << 13001 << true << 7 << "Q150N";
    QTest::newRow("not on this model") << "Q310" << 18 << false << -1 << "";
    QTest::newRow("no control 0") << "" << 0 << false << -1 << "";
}

void tst_DeviceControlRegistry::findByControl()
{
    QFETCH(QString, type);
    QFETCH(int, control);
    QFETCH(bool, found);
    QFETCH(int, position);
    QFETCH(QString, deviceType);
    DeviceControlDescriptor d;
    d.position = -42;
    QCOMPARE(reg().findByControl(type, ctl(control), &d), found);
    QCOMPARE(d.position, found ? position : -42);  // a miss leaves the out-parameter alone
    if (found)
        QCOMPARE(d.deviceType, deviceType);
}

void tst_DeviceControlRegistry::findBySubAction_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("subAction");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("deckId");
    QTest::addColumn<int>("keyType");
    QTest::newRow("dial rotate right") << "Dial" << 108 << "knob_rotate_right" << true << 10 << 1010 << 3;
    QTest::newRow("Q310X hold left from press") << "Q310X" << 19 << "knob_hold_left" << true << 18 << 18 << 1;
    QTest::newRow("Q310X button is no knob") << "Q310X" << 16 << "knob_press" << false << -1 << -1 << -1;
    QTest::newRow("Q310 key") << "Q310" << 2 << "knob_press" << false << -1 << -1 << -1;
    QTest::newRow("Q310X unknown name") << "Q310X" << 18 << "knob_spin" << false << -1 << -1 << -1;
    QTest::newRow("case sensitive") << "Dial" << 108 << "KNOB_PRESS" << false << -1 << -1 << -1;
}

void tst_DeviceControlRegistry::findBySubAction()
{
    QFETCH(QString, type);
    QFETCH(int, control);
    QFETCH(QString, subAction);
    QFETCH(bool, found);
    DeviceControlDescriptor d;
    QCOMPARE(reg().findBySubAction(type, ctl(control), subAction, &d), found);
    if (!found)
        return;
    QFETCH(int, position);
    QFETCH(int, deckId);
    QFETCH(int, keyType);
    QCOMPARE(d.position, position);
    QCOMPARE(int(d.deckId), deckId);
    QCOMPARE(int(d.keyType), keyType);
    QCOMPARE(d.subAction, subAction);
}

void tst_DeviceControlRegistry::gridAndLookups()
{
    DeviceControlDescriptor d;
    QVERIFY(reg().findByGridPosition("Dial", 2, 0, &d));
    QCOMPARE(d.position, 7);  // never a rotation entry of the same cell
    QVERIFY(!reg().findByGridPosition("Q310", 3, 0));

    QCOMPARE(reg().dialPositionFromControl(ctl(101)), 0);
    QCOMPARE(reg().dialPositionFromControl(ctl(108)), 6);
    QCOMPARE(reg().dialPositionFromControl(ctl(2)), -1);
    QCOMPARE(reg().layoutPosFromControl("Q310X", ctl(20)), 2);
    QCOMPARE(reg().layoutPosFromControl("Q310", ctl(2)), -1);

    QVERIFY(reg().isKnobControl("NQ705", ctl(10001)));
    QVERIFY(!reg().isKnobControl("NQ705", ctl(10002)));
    QVERIFY(reg().isKnobControl(QString(), ctl(18)));
    QVERIFY(reg().isDeviceControl("Q310X", ctl(17)));
    QVERIFY(!reg().isDeviceControl("Q310", ctl(17)));

    QCOMPARE(reg().positionFromDeckId("Q310", static_cast<DeckID>(3001)), 4);  // falls back to every type
    QCOMPARE(reg().positionFromDeckId("NQ705", static_cast<DeckID>(3002)), 5);
    QCOMPARE(reg().positionFromDeckId("Q310", static_cast<DeckID>(9999)), -1);
    QCOMPARE(reg().deckIdFromPosition("NQ704", 2), 4000);
    QCOMPARE(reg().controlFromPosition("Q310H", 13), 13);
    QCOMPARE(reg().controlFromPosition("Q310H", 14), 0);
    QCOMPARE(reg().keyTypeFromPosition("Dial", 11), 4);
    QCOMPARE(reg().keyTypeFromPosition("Dial", 0), -1);
    QCOMPARE(reg().controlFromDeckId(static_cast<DeckID>(6003)), 13001);
    QCOMPARE(reg().keyTypeFromDeckId(static_cast<DeckID>(6003)), 4);
    QCOMPARE(reg().deckIdFromControl("Q310X", ctl(20)), 19);
    QCOMPARE(reg().deckIdFromControl(ctl(12004)), 5003);
    QCOMPARE(reg().positionFromControl(ctl(10004)), 2);
    QCOMPARE(reg().positionFromControl("Q310", ctl(108)), -1);

    QVERIFY(reg().findByPosition("Q310", 13, &d));
    QCOMPARE(d.getKey(), QStringLiteral("3_2"));
}

void tst_DeviceControlRegistry::keyEvent_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("flow");
    QTest::newRow("unknown model") << "WM415" << 0 << 1 << 1 << -1 << -1 << false;
    QTest::newRow("Q310 status key press") << "Q310" << 13 << 1 << 1 << 0 << 1 << false;
    QTest::newRow("Q310 position 14") << "Q310" << 14 << 1 << 1 << -1 << -1 << false;
    QTest::newRow("Q310 key release") << "Q310H" << 4 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("Q310X knob rotate right") << "Q310X" << 17 << 2 << 3 << 3 << 1 << true;
    QTest::newRow("Q310X knob release") << "Q310X" << 18 << 2 << 0 << 1 << 0 << false;
    QTest::newRow("Q310X knob press") << "Q310X" << 19 << 2 << 1 << 1 << 1 << false;
    QTest::newRow("Q310X knob hold right") << "Q310X" << 19 << 2 << 5 << 5 << 1 << true;
    QTest::newRow("Q310X button as knob report") << "Q310X" << 15 << 2 << 3 << -1 << -1 << false;
    QTest::newRow("Q310X knob as key report") << "Q310X" << 17 << 1 << 1 << 0 << 1 << false;
    QTest::newRow("Q310X kind 0") << "Q310X" << 17 << 0 << 1 << -1 << -1 << false;
    QTest::newRow("Q310X kind 3") << "Q310X" << 17 << 3 << 1 << -1 << -1 << false;
    QTest::newRow("Q310X knob value 6") << "Q310X" << 17 << 2 << 6 << -1 << -1 << false;
    QTest::newRow("Q310X knob negative") << "Q310X" << 17 << 2 << -1 << -1 << -1 << false;
    QTest::newRow("Q310X no kind, key") << "Q310X" << 3 << -1 << 1 << 0 << 1 << false;
    QTest::newRow("Q310X key negative value") << "Q310X" << 3 << 1 << -5 << 0 << -1 << false;
    QTest::newRow("dial hold left any value") << "Dial" << 11 << -1 << 0 << 4 << 1 << true;
    QTest::newRow("dial rotate left") << "Dial" << 9 << -1 << 7 << 2 << 1 << true;
    QTest::newRow("dial knob release") << "Dial" << 7 << -1 << 0 << 1 << 0 << false;
    QTest::newRow("dial negative value") << "Dial" << 2 << -1 << -1 << 0 << -1 << false;
    QTest::newRow("NQ705 position 4 is right") << "NQ705-B" << 4 << -1 << 1 << 3 << 1 << true;
    QTest::newRow("NQ705 position 5 is left") << "NQ705" << 5 << -1 << 1 << 2 << 1 << true;
    QTest::newRow("Q150N knob press") << "Q150N" << 7 << -1 << 1 << 1 << 1 << false;
    QTest::newRow("Q150N code 8") << "Q150N" << 8 << -1 << 1 << -1 << -1 << false;
}

void tst_DeviceControlRegistry::keyEvent()
{
    QFETCH(QString, type);
    QFETCH(int, position);
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(int, eventType);
    QFETCH(int, status);
    QFETCH(bool, flow);
    const DeckKeyEvent event = reg().keyEventFromInput(type, position, kind, value);
    QCOMPARE(int(event.type), eventType);
    QCOMPARE(int(event.status), status);
    QCOMPARE(event.isFlowItem, flow);
}

void tst_DeviceControlRegistry::deckFunctions()
{
    QCOMPARE(Deck::GetDeviceIDFromControl("Dial", ctl(108)), 7);
    QCOMPARE(Deck::GetDeviceIDFromControl("NQ704", ctl(11001)), 2);
    QCOMPARE(Deck::GetDeviceIDFromControl("NQ704", ctl(2)), -1);
    QCOMPARE(int(Deck::GetControlFromQ310Pos(0)), 101);
    QCOMPARE(int(Deck::GetControlFromQ310Pos(11)), 108);
    QCOMPARE(int(Deck::GetControlFromQ310Pos(12)), 0);
    QCOMPARE(int(Deck::GetControlFromID(static_cast<DeckID>(1005))), 106);
    QCOMPARE(int(Deck::GetControlFromID(static_cast<DeckID>(14))), 0);
    QCOMPARE(int(Deck::GetControlFromDevice("NQ703", 3)), 12004);
    QCOMPARE(int(Deck::getDeckKeyType("Q150N", 12)), 5);
    QCOMPARE(int(Deck::getDeckKeyType("Q150N", 1)), -1);
}

QTEST_GUILESS_MAIN(tst_DeviceControlRegistry)
#include "tst_devicecontrolregistry.moc"
