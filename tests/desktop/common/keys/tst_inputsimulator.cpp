#include "actionhotkeys.h"
#include "hotkeyparser.h"
#include "inputsimulator.h"
#include "recordinginputbackend.h"

#include <QElapsedTimer>
#include <QTest>

using Codes = QList<quint16>;
Q_DECLARE_METATYPE(Codes)

class tst_InputSimulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    // First, before anything installs the engine's tables.
    void engineTablesFollowTheLayoutAtFirstUse();
    void pressAndRelease_data();
    void pressAndRelease();
    void keyEventsArePaced();
    void wheelLines_data();
    void wheelLines();
    void failedWheelIsReported();
    void hotkeySequence_data();
    void hotkeySequence();
    void modifiers_data();
    void modifiers();
    void paramsKey_data();
    void paramsKey();
    void layoutComesFromTheBackend();

private:
    std::shared_ptr<RecordingInputBackend> m_backend;
};

void tst_InputSimulator::init()
{
    m_backend = std::make_shared<RecordingInputBackend>();
    InputSimulator::setBackend(m_backend);
}

void tst_InputSimulator::cleanupTestCase()
{
    InputSimulator::setBackend(nullptr);
}

void tst_InputSimulator::engineTablesFollowTheLayoutAtFirstUse()
{
    // The recording backend reports the German layout: Z sits where Y is on a US keyboard.
    QCOMPARE(ActionHotkeys::getKeyCode(QStringLiteral("Z")), quint16(16));
    QCOMPARE(InputSimulator::getKeyCode(QStringLiteral("Z")), quint16(6));
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(false));
    QCOMPARE(ActionHotkeys::getKeyCode(QStringLiteral("Z")), quint16(6));
    // The tables outlive the function: leave them as the first use made them, so that a run of
    // this function again in the same process finds what the first found.
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(true));
}

void tst_InputSimulator::pressAndRelease_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<QStringList>("down");
    QTest::addColumn<QStringList>("up");

    QTest::newRow("F1 gets secondary Fn") << 122 << quint64(0) << QStringList{"key 122 down 0x800000"}
                                          << QStringList{"key 122 up 0x800000"};
    QTest::newRow("A with Command, exactly") << 0 << quint64(0x100000) << QStringList{"key 0 down 0x100000"}
                                             << QStringList{"key 0 up 0x100000"};
    QTest::newRow("Home is in the Fn set") << 115 << quint64(0x20000) << QStringList{"key 115 down 0x820000"}
                                           << QStringList{"key 115 up 0x820000"};
    QTest::newRow("End is not") << 119 << quint64(0) << QStringList{"key 119 down 0x0"}
                                << QStringList{"key 119 up 0x0"};
    QTest::newRow("left button at the cursor") << 4097 << quint64(0x100000)
                                               << QStringList{"button 0 down at 320,240"}
                                               << QStringList{"button 0 up at 320,240"};
    QTest::newRow("right button") << 4098 << quint64(0) << QStringList{"button 1 down at 320,240"}
                                  << QStringList{"button 1 up at 320,240"};
    QTest::newRow("middle button") << 4099 << quint64(0) << QStringList{"button 2 down at 320,240"}
                                   << QStringList{"button 2 up at 320,240"};
    QTest::newRow("side forward") << 4104 << quint64(0) << QStringList{"button 3 down at 320,240"}
                                  << QStringList{"button 3 up at 320,240"};
    QTest::newRow("side back") << 4105 << quint64(0) << QStringList{"button 4 down at 320,240"}
                               << QStringList{"button 4 up at 320,240"};
    QTest::newRow("wheel up on the press only") << 4100 << quint64(0) << QStringList{"wheel 3"} << QStringList{};
    QTest::newRow("wheel down") << 4101 << quint64(0) << QStringList{"wheel -3"} << QStringList{};
    QTest::newRow("unused mouse code is a key") << 4102 << quint64(0) << QStringList{"key 4102 down 0x0"}
                                                << QStringList{"key 4102 up 0x0"};
}

void tst_InputSimulator::pressAndRelease()
{
    QFETCH(int, code);
    QFETCH(quint64, flags);
    QFETCH(QStringList, down);
    QFETCH(QStringList, up);
    InputSimulator::KeyDownEx(quint16(code), flags);
    QCOMPARE(m_backend->takeEvents(), down);
    InputSimulator::KeyUpEx(quint16(code), flags);
    QCOMPARE(m_backend->takeEvents(), up);
}

void tst_InputSimulator::keyEventsArePaced()
{
    QElapsedTimer timer;
    timer.start();
    InputSimulator::KeyDownEx(0, 0);
    InputSimulator::KeyUpEx(0, 0);
    QVERIFY(timer.elapsed() >= 20);
}

void tst_InputSimulator::wheelLines_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("event");
    QTest::newRow("step up") << 120 << "wheel 3";
    QTest::newRow("under one line") << 39 << "wheel 0";
    QTest::newRow("truncated toward zero") << -80 << "wheel -2";
}

void tst_InputSimulator::wheelLines()
{
    QFETCH(int, delta);
    QFETCH(QString, event);
    InputSimulator::simulateMouseWheel(qint16(delta));
    QCOMPARE(m_backend->takeEvents(), QStringList{event});
}

void tst_InputSimulator::failedWheelIsReported()
{
    m_backend->setFailing(true);
    QTest::ignoreMessage(QtWarningMsg, "Failed to create scroll event.");
    InputSimulator::simulateMouseAction(InputSimulator::MouseWheelDown);
    // A failing keyboard post is skipped without harm.
    InputSimulator::KeyDownEx(0, 0);
    m_backend->setFailing(false);
    InputSimulator::simulateMouseAction(InputSimulator::MouseLeftButton); // not a wheel action
    InputSimulator::simulateMouseAction(InputSimulator::MouseWheelUp);
    QCOMPARE(m_backend->takeEvents(), QStringList{"wheel 3"});
}

void tst_InputSimulator::hotkeySequence_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("command shift S") << "⌘ ⇧ S"
                                     << QStringList{"key 55 down 0x100000", "key 56 down 0x120000",
                                                    "key 1 down 0x120000",  "key 1 up 0x120000",
                                                    "key 56 up 0x120000",   "key 55 up 0x100000"};
    // A right-hand modifier holds the same modifier as the left-hand key.
    QTest::newRow("right command A") << "R-⌘ A"
                                     << QStringList{"key 54 down 0x100000", "key 0 down 0x100000",
                                                    "key 0 up 0x100000", "key 54 up 0x100000"};
    QTest::newRow("right option right control F2")
        << "R-⌥ R-⌃ F2"
        << QStringList{"key 61 down 0x80000", "key 62 down 0xc0000", "key 120 down 0x8c0000",
                       "key 120 up 0x8c0000", "key 62 up 0xc0000", "key 61 up 0x80000"};
    QTest::newRow("Fn adds no flag") << "Fn ↑"
                                     << QStringList{"key 63 down 0x0", "key 126 down 0x800000",
                                                    "key 126 up 0x800000", "key 63 up 0x0"};
    QTest::newRow("shift click") << "⇧ Left Mouse Button"
                                 << QStringList{"key 56 down 0x20000", "button 0 down at 320,240",
                                                "button 0 up at 320,240", "key 56 up 0x20000"};
    QTest::newRow("keypad after main key") << "⌥ 1 NumPad 5"
                                           << QStringList{"key 58 down 0x80000", "key 18 down 0x80000",
                                                          "key 87 down 0x80000", "key 87 up 0x80000",
                                                          "key 18 up 0x80000", "key 58 up 0x80000"};
}

void tst_InputSimulator::hotkeySequence()
{
    QFETCH(QString, hotkey);
    QFETCH(QStringList, events);

    // A caller holds the modifiers while the other keys go down, then lets go in reverse order;
    // every event carries the flags of the modifiers held at that moment.
    const Codes codes = HotkeyParser::instance()->parse(hotkey);
    QList<quint64> held;
    quint64 flags = 0;
    for (quint16 code : codes) {
        if (InputSimulator::isModifierKey(code))
            flags |= InputSimulator::modifierFlags(code);
        held.append(flags);
        InputSimulator::KeyDownEx(code, flags);
    }
    for (qsizetype i = codes.size() - 1; i >= 0; --i)
        InputSimulator::KeyUpEx(codes.at(i), held.at(i));
    QCOMPARE(m_backend->takeEvents(), events);
}

void tst_InputSimulator::modifiers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("modifier");
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<QString>("name");
    QTest::newRow("command") << 55 << true << quint64(0x100000) << "Ctrl";
    QTest::newRow("right command") << 54 << true << quint64(0x100000) << "Ctrl";
    QTest::newRow("shift") << 56 << true << quint64(0x20000) << "Shift";
    QTest::newRow("right shift") << 60 << true << quint64(0x20000) << "Shift";
    QTest::newRow("option") << 58 << true << quint64(0x80000) << "Alt";
    QTest::newRow("right option") << 61 << true << quint64(0x80000) << "Alt";
    QTest::newRow("control") << 59 << true << quint64(0x40000) << "Meta";
    QTest::newRow("right control") << 62 << true << quint64(0x40000) << "Meta";
    QTest::newRow("Fn") << 63 << true << quint64(0) << "";
    QTest::newRow("Caps Lock") << 57 << false << quint64(0) << "";
    QTest::newRow("F17") << 64 << false << quint64(0) << "";
    QTest::newRow("A") << 0 << false << quint64(0) << "";
}

void tst_InputSimulator::modifiers()
{
    QFETCH(int, code);
    QFETCH(bool, modifier);
    QFETCH(quint64, flags);
    QFETCH(QString, name);
    QCOMPARE(InputSimulator::isModifierKey(quint16(code)), modifier);
    QCOMPARE(InputSimulator::modifierFlags(quint16(code)), flags);
    QCOMPARE(InputSimulator::getModifierKey(quint16(code)), name);
    QVERIFY(!InputSimulator::isExtendedKey(quint16(code)));
}

void tst_InputSimulator::paramsKey_data()
{
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("params");
    QTest::newRow("command shift S") << Codes{55, 56, 1} << 3 << QStringList{"Ctrl Shift", "1"};
    QTest::newRow("later key wins") << Codes{55, 1, 56, 2} << 4 << QStringList{"Ctrl Shift", "2"};
    QTest::newRow("count limits") << Codes{55, 1, 56, 2} << 2 << QStringList{"Ctrl", "1"};
    QTest::newRow("only modifiers") << Codes{59, 58} << 2 << QStringList{"Meta Alt", ""};
    QTest::newRow("right-hand modifier") << Codes{54, 0} << 2 << QStringList{"Ctrl", "0"};
    QTest::newRow("count beyond the list") << Codes{0} << 5 << QStringList{"", "0"};
}

void tst_InputSimulator::paramsKey()
{
    QFETCH(Codes, codes);
    QFETCH(int, count);
    QFETCH(QStringList, params);
    QCOMPARE(InputSimulator::getParamsKey(codes, count), params);
}

void tst_InputSimulator::layoutComesFromTheBackend()
{
    QCOMPARE(InputSimulator::getCurrentKeyboardLayout(), QStringLiteral("de"));
    QCOMPARE(InputSimulator::calculateFlags(true, true, false, false, false), quint64(0x120000));
    QCOMPARE(InputSimulator::calculateFlags(false, false, true, true, true), quint64(0x8C0000));
}

QTEST_GUILESS_MAIN(tst_InputSimulator)
#include "tst_inputsimulator.moc"
