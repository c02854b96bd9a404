#include "devicecontrolregistry.h"

#include <QtTest>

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
