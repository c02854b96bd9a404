#include "actionhotkeys.h"
#include "hotkeyparser.h"
#include "inputsimulator.h"
#include "keyfunctions.h"

#include <QTest>

#include <thread>
#include <vector>

using Codes = QList<quint16>;
Q_DECLARE_METATYPE(Codes)

namespace {

constexpr quint16 kUnknown = 0xFFFF;

// The tests run with debug output switched off by the environment; this turns the default
// category's debug lines back on for the checks of log lines.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void enableDefaultDebug(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

class tst_HotkeyParsing : public QObject
{
    Q_OBJECT

private slots:
    // First, so that it is the first use of the tables and singletons in this process.
    void firstUseFromManyThreads();
    void tables();
    void keyCode_data();
    void keyCode();
    void parse_data();
    void parse();
    void germanLayoutTablesOfTheEngine();
    void germanLayoutIsAnExactName_data();
    void germanLayoutIsAnExactName();
    void unknownMainKeyIsLogged();
};

void tst_HotkeyParsing::firstUseFromManyThreads()
{
    constexpr int kThreads = 8;
    std::vector<Codes> results(kThreads);
    std::vector<const void *> parsers(kThreads), functions(kThreads), lowerCase(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < kThreads)
                std::this_thread::yield();
            parsers[i] = HotkeyParser::instance();
            functions[i] = KeyFunctions::instance();
            lowerCase[i] = &InputSimulator::getLowerCaseKeyMap();
            results[i] = HotkeyParser::instance()->parse(QStringLiteral("⌘ ⇧ S, ⌥ NumPad 5"));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < kThreads; ++i) {
        QCOMPARE(parsers[i], parsers[0]);
        QCOMPARE(functions[i], functions[0]);
        QCOMPARE(lowerCase[i], lowerCase[0]);
        QCOMPARE(results[i], Codes({55, 56, 1, 58, 87}));
    }
    QCOMPARE(InputSimulator::getLowerCaseKeyMap().value(QStringLiteral("bild aufwärts")), quint16(116));

    // From here on the engine's tables as the action engine takes them on a US layout.
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(false));
}

void tst_HotkeyParsing::tables()
{
    QCOMPARE(InputSimulator::getKeyMap().size(), 131);
    QCOMPARE(InputSimulator::getActionMap().size(), 42);
    QCOMPARE(InputSimulator::getOneKeyMap().size(), 71);

    const QMap<QString, quint16> &standard = InputSimulator::getOneKeyMap();
    const QMap<QString, quint16> &german = InputSimulator::getGermanOneKeyMap();
    QCOMPARE(german.keys(), standard.keys());
    QStringList differing;
    for (auto it = standard.cbegin(); it != standard.cend(); ++it) {
        if (german.value(it.key()) != it.value())
            differing.append(it.key());
    }
    QCOMPARE(differing, QStringList({"#", "-", "Y", "Z"}));
    QCOMPARE(german.value(QStringLiteral("#")), quint16(42));

    const QMap<QString, InputSimulator::MouseAction> &lower = InputSimulator::getLowerCaseActionMap();
    QCOMPARE(lower.value(QStringLiteral("left mouse button")), InputSimulator::MouseLeftButton);
    QCOMPARE(lower.value(QStringLiteral("Left Mouse Button")), InputSimulator::MouseLeftButton);
    QCOMPARE(lower.value(QStringLiteral("scroll down")), InputSimulator::MouseWheelDown);

    QCOMPARE(InputSimulator::getListMedia(),
             QStringList({"Prev_Track", "Play_Pause", "Next_Track", "Stop", "Volumn_Mute", "Volumn_Up",
                          "Volumn_Down"}));
    QCOMPARE(InputSimulator::getListBrightness(), QStringList({"Brightness_up", "Brightness_down"}));
    QCOMPARE(InputSimulator::keyNameToVK(QStringLiteral("Pos1")), quint16(115));
    QCOMPARE(InputSimulator::keyNameToVK(QStringLiteral("A")), kUnknown); // a one-key name, not a built-in one
    QCOMPARE(InputSimulator::Fn(), QStringLiteral("Fn"));
    QCOMPARE(InputSimulator::getActionMap().value(InputSimulator::mouseSideBackToken()),
             InputSimulator::MouseSideBack);
}

void tst_HotkeyParsing::keyCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("simulator");
    QTest::addColumn<int>("engine");

    QTest::newRow("later row wins") << "Intro" << 76 << 76;
    QTest::newRow("Ctrl is Command") << "Ctrl" << 55 << 55;
    QTest::newRow("Meta is Control") << "Meta" << 59 << 59;
    QTest::newRow("display name") << "Home1" << 115 << 115;
    QTest::newRow("korean home") << "홈" << 115 << 115;
    QTest::newRow("sided modifier") << "R-⌘" << 54 << 54;
    QTest::newRow("keypad") << "NumPad 5" << 87 << 87;
    QTest::newRow("japanese keypad") << "テンキー8" << 91 << 91;
    QTest::newRow("lower-case letter") << "s" << 1 << 1;
    QTest::newRow("lower-case F key") << "f5" << 96 << 96;
    QTest::newRow("F with leading zero") << "F05" << 96 << 96;
    QTest::newRow("F17 from display names") << "F17" << 64 << 64;
    QTest::newRow("german umlaut") << "ü" << 33 << 33;
    QTest::newRow("mouse") << "Left Mouse Button" << 4097 << 4097;
    QTest::newRow("wheel") << "SCROLL UP" << 4100 << 4100;
    QTest::newRow("side button") << "MouseSideForward" << 4104 << 4104;
    // Mouse names are exact; the lower-case ones are for callers that lower-case their input.
    QTest::newRow("lower-case mouse") << "left mouse button" << int(kUnknown) << int(kUnknown);
    // Unknown names are no key: neither the A key (code 0) nor a character code that names
    // another key ("!" is 33, the "[" key).
    QTest::newRow("F21") << "F21" << int(kUnknown) << int(kUnknown);
    QTest::newRow("F99") << "F99" << int(kUnknown) << int(kUnknown);
    QTest::newRow("F0") << "F0" << int(kUnknown) << int(kUnknown);
    QTest::newRow("exclamation") << "!" << int(kUnknown) << int(kUnknown);
    QTest::newRow("euro") << "€" << int(kUnknown) << int(kUnknown);
    QTest::newRow("empty") << "" << int(kUnknown) << int(kUnknown);
    QTest::newRow("two words") << "A B" << int(kUnknown) << int(kUnknown);
}

void tst_HotkeyParsing::keyCode()
{
    QFETCH(QString, name);
    QFETCH(int, simulator);
    QFETCH(int, engine);
    QCOMPARE(int(InputSimulator::getKeyCode(name)), simulator);
    QCOMPARE(int(ActionHotkeys::getKeyCode(name)), engine);
}

void tst_HotkeyParsing::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Codes>("simulator"); // InputSimulator::parseHotKey
    QTest::addColumn<Codes>("parser");    // HotkeyParser::parse (the engine's rules)

    QTest::newRow("two hotkeys") << "⌘ C, ⌘ V" << Codes{55, 8, 55, 9} << Codes{55, 8, 55, 9};
    QTest::newRow("spaced") << "⌘ ⇧ S" << Codes{55, 56, 1} << Codes{55, 56, 1};
    QTest::newRow("run together") << "⌘⇧S" << Codes{55, 56, 1} << Codes{55, 56, 1};
    QTest::newRow("modifiers first") << "S ⌘ ⇧" << Codes{55, 56, 1} << Codes{55, 56, 1};
    QTest::newRow("right command") << "R-⌘ A" << Codes{54, 0} << Codes{54, 0};
    QTest::newRow("left control") << "L-⌃ A" << Codes{59, 0} << Codes{59, 0};
    QTest::newRow("both commands") << "L-⌘ R-⌘" << Codes{55, 54} << Codes{55, 54};
    QTest::newRow("plain and sided") << "⌘ L-⌘ A" << Codes{55, 55, 0} << Codes{55, 55, 0};
    QTest::newRow("keypad") << "⌥ NumPad 5" << Codes{58, 87} << Codes{58, 87};
    QTest::newRow("special last") << "Caps Lock ⌘ A" << Codes{55, 0, 57} << Codes{55, 0, 57};
    QTest::newRow("keypad plus") << "NumPad +" << Codes{69} << Codes{69};
    QTest::newRow("command keypad plus") << "⌘ NumPad +" << Codes{55, 69} << Codes{55, 69};
    QTest::newRow("plus key") << "⌘ +" << Codes{} << Codes{55, 30};
    QTest::newRow("plus joined") << "⌘ + C" << Codes{} << Codes{};
    QTest::newRow("two main keys") << "A B" << Codes{} << Codes{};
    QTest::newRow("Fn modifier") << "Fn F1" << Codes{} << Codes{63, 122};
    QTest::newRow("mouse") << "⌘ Left Mouse Button" << Codes{55, 4097} << Codes{55, 4097};
    QTest::newRow("german name") << "⌘ Leertaste" << Codes{55, 49} << Codes{55, 49};
    QTest::newRow("unknown main key") << "⌘ F21" << Codes{55} << Codes{55};
    QTest::newRow("unknown punctuation") << "⇧ !" << Codes{56} << Codes{56};
    QTest::newRow("empty") << "" << Codes{} << Codes{};
    QTest::newRow("trailing separator") << "⌘ C, " << Codes{55, 8} << Codes{55, 8};
    QTest::newRow("empty middle part") << "⌘ C, , A" << Codes{55, 8, 0} << Codes{55, 8, 0};
}

void tst_HotkeyParsing::parse()
{
    QFETCH(QString, text);
    QFETCH(Codes, simulator);
    QFETCH(Codes, parser);
    QCOMPARE(InputSimulator::parseHotKey(text), simulator);
    QCOMPARE(HotkeyParser::instance()->parse(text), parser);
}

void tst_HotkeyParsing::germanLayoutTablesOfTheEngine()
{
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(true));
    const Codes german = HotkeyParser::instance()->parse(QStringLiteral("⌘ Z, #"));
    const Codes simulator = InputSimulator::parseHotKey(QStringLiteral("⌘ Z, #"));
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(false));

    QCOMPARE(german, Codes({55, 16, 42}));
    // The simulator's own parser always reads the standard table.
    QCOMPARE(simulator, Codes({55, 6, 20}));
    QCOMPARE(HotkeyParser::instance()->parse(QStringLiteral("⌘ Z")), Codes({55, 6}));
}

void tst_HotkeyParsing::germanLayoutIsAnExactName_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("german");
    QTest::newRow("xkb") << "de" << true;
    QTest::newRow("xkb group name") << "German" << true;
    QTest::newRow("macOS") << "com.apple.keylayout.German" << true;
    QTest::newRow("us") << "us" << false;
    QTest::newRow("macOS US") << "com.apple.keylayout.US" << false;
    QTest::newRow("swiss german") << "com.apple.keylayout.SwissGerman" << false;
    QTest::newRow("contains de") << "com.apple.keylayout.Dvorak-Left-deprecated" << false;
    QTest::newRow("case") << "DE" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_HotkeyParsing::germanLayoutIsAnExactName()
{
    QFETCH(QString, layout);
    QFETCH(bool, german);
    QCOMPARE(InputSimulator::isGermanLayout(layout), german);
}

void tst_HotkeyParsing::unknownMainKeyIsLogged()
{
    previousFilter = QLoggingCategory::installFilter(enableDefaultDebug);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Unknown key 21: \"F21\"$")));
    QCOMPARE(InputSimulator::parseHotKey(QStringLiteral("⌘ F21")), Codes({55}));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Unknown key 22: \"A B\"$")));
    QCOMPARE(HotkeyParser::instance()->parse(QStringLiteral("A B")), Codes());
    QLoggingCategory::installFilter(previousFilter);
}

QTEST_GUILESS_MAIN(tst_HotkeyParsing)
#include "tst_hotkeyparsing.moc"
