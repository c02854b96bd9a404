#include "hotkeykeycatalogue.h"
#include "inputsimulator.h"
#include "recordinginputbackend.h"

#include <QTest>

namespace {

// Answers a chosen layout; records what is posted.
class LayoutBackend : public RecordingInputBackend
{
public:
    QString currentKeyboardLayout() override { return layout; }
    bool postMediaKey(MediaKey, bool) override { return true; }
    bool postCharacter(char32_t) override { return true; }
    quint64 focusWindow() override { return 1; }
    QString layout = QStringLiteral("us");
};

using Cat = HotkeyKeyCatalogue::Category;

} // namespace

// The keys' names as the recorder shows them off macOS (the stored names are macOS's symbols),
// written out here apart from the catalogue's own table.
static QString shown(QString display)
{
#ifndef Q_OS_MACOS
    display.replace(QStringLiteral("⌃"), QStringLiteral("Ctrl"));
    display.replace(QStringLiteral("⌥"), QStringLiteral("Alt"));
    display.replace(QStringLiteral("⇧"), QStringLiteral("Shift"));
    display.replace(QStringLiteral("⌘"), QStringLiteral("Super"));
#endif
    return display;
}

class tst_HotkeyKeyCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void catalogueShape_data();
    void catalogueShape();
    void germanCellsMapToStandardTokens();
    void splitKeepsMultiWordNames_data();
    void splitKeepsMultiWordNames();
    void conversions_data();
    void conversions();
    void parseAndBuild_data();
    void parseAndBuild();
    void orderedModifiersFollowCanonicalOrder();

private:
    void setGerman(bool german) { m_backend->layout = german ? QStringLiteral("de") : QStringLiteral("us"); }

    std::shared_ptr<LayoutBackend> m_backend = std::make_shared<LayoutBackend>();
};

void tst_HotkeyKeyCatalogue::initTestCase()
{
    InputSimulator::setBackend(m_backend);
}

void tst_HotkeyKeyCatalogue::init()
{
    setGerman(false);
}

void tst_HotkeyKeyCatalogue::catalogueShape_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("german");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("spacers");
    QTest::addColumn<int>("columns");
    QTest::newRow("modifiers") << 0 << false << 13 << 0 << 4;
    QTest::newRow("letters") << 1 << false << 26 << 0 << 5;
    QTest::newRow("letters de") << 1 << true << 30 << 0 << 5;
    QTest::newRow("symbols") << 2 << false << 22 << 1 << 5;
    QTest::newRow("symbols de") << 2 << true << 23 << 5 << 5;
    QTest::newRow("function keys") << 3 << false << 15 << 0 << 4;
    QTest::newRow("function keys de") << 3 << true << 18 << 3 << 5;
    QTest::newRow("F keys") << 4 << false << 20 << 0 << 5;
    QTest::newRow("keypad") << 5 << false << 18 << 0 << 5;
    QTest::newRow("keypad de") << 5 << true << 18 << 0 << 5;
    QTest::newRow("mouse") << 6 << false << 8 << 1 << 4;
    QTest::newRow("outside") << 7 << false << 0 << 0 << 4;
}

void tst_HotkeyKeyCatalogue::catalogueShape()
{
    QFETCH(int, category);
    QFETCH(bool, german);
    QFETCH(int, cells);
    QFETCH(int, spacers);
    QFETCH(int, columns);
    setGerman(german);
    const auto defs = HotkeyKeyCatalogue::categoryKeyDefsFor(Cat(category), german);
    QCOMPARE(defs.size(), cells);
    QCOMPARE(int(std::count_if(defs.cbegin(), defs.cend(), [](const auto &d) { return d.spacer; })), spacers);
    QCOMPARE(HotkeyKeyCatalogue::categoryColumnCount(Cat(category)), columns);
    if (category == 6) {
        for (const auto &def : defs)
            QCOMPARE(def.span, 2);
    }
    QCOMPARE(HotkeyKeyCatalogue::categoryTitle(Cat(category)).isEmpty(), category == 7);
}

void tst_HotkeyKeyCatalogue::germanCellsMapToStandardTokens()
{
    const auto letters = HotkeyKeyCatalogue::categoryKeyDefsFor(HotkeyKeyCatalogue::Letters, true);
    QCOMPARE(letters.at(26).label, QStringLiteral("Ä"));
    QCOMPARE(letters.at(26).token, QStringLiteral("'"));
    QCOMPARE(letters.at(29).token, QStringLiteral("-"));
    const auto functions = HotkeyKeyCatalogue::categoryKeyDefsFor(HotkeyKeyCatalogue::FunctionKeys, false);
    QCOMPARE(functions.at(10).label, QStringLiteral("Home"));
    QCOMPARE(functions.at(10).token, QStringLiteral("Home1"));
    const auto modifiers = HotkeyKeyCatalogue::modifierKeyDefsFor();
    QCOMPARE(modifiers.first().token, QStringLiteral("⌃"));
    QCOMPARE(modifiers.at(4).token, QStringLiteral("Fn"));
    QCOMPARE(modifiers.last().label, shown(QStringLiteral("R-⌘")));
}

void tst_HotkeyKeyCatalogue::splitKeepsMultiWordNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("keypad enter") << "⌘ NumPad Enter" << QStringList{"⌘", "NumPad Enter"};
    QTest::newRow("extra spaces") << "  ⌘   A  " << QStringList{"⌘", "A"};
    QTest::newRow("caps lock") << "⇧ Caps Lock" << QStringList{"⇧", "Caps Lock"};
    QTest::newRow("label form") << "Num Enter" << QStringList{"Num Enter"};
    QTest::newRow("keypad digit") << "L-⌃ NumPad 1" << QStringList{"L-⌃", "NumPad 1"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_HotkeyKeyCatalogue::splitKeepsMultiWordNames()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(HotkeyKeyCatalogue::splitHotkeyTokens(text), tokens);
}

void tst_HotkeyKeyCatalogue::conversions_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("display");
    // German letter, standard token; its label depends on the layout.
    QTest::newRow("ß us") << false << "ß" << "-" << "-";
    QTest::newRow("ß de") << true << "ß" << "-" << "ß";
    QTest::newRow("Ä") << false << "Ä" << "'" << "'";
    QTest::newRow("home us") << false << "Home1" << "Home1" << "Home";
    QTest::newRow("home de") << true << "Home1" << "Home1" << "Pos1";
    QTest::newRow("Pos1 label") << false << "Pos1" << "Home1" << "Home";
    QTest::newRow("keypad label") << false << "Num 1" << "NumPad 1" << "Num 1";
    QTest::newRow("keypad clear de") << true << "NumPad Clear" << "NumPad Clear" << "Entf";
    QTest::newRow("space de label") << false << "⌥ Leertaste" << "⌥ Space" << "⌥ Space";
    QTest::newRow("space de display") << true << "⌥ Space" << "⌥ Space" << "⌥ Leertaste";
    QTest::newRow("modifiers and key") << false << "⌃ ⇧ A" << "⌃ ⇧ A" << "⌃ ⇧ A";
    // What the recorder shows reads back as the stored names.
    QTest::newRow("shown names read back") << false << shown("⌃ ⇧ A") << "⌃ ⇧ A" << "⌃ ⇧ A";
    QTest::newRow("mouse") << false << "鼠标左键" << "鼠标左键" << "鼠标左键";
    QTest::newRow("side button") << false << "MouseSideBack" << "MouseSideBack" << "鼠标侧键后退";
    QTest::newRow("unknown") << false << "Hyper" << "Hyper" << "Hyper";
    QTest::newRow("empty") << false << "" << "" << "";
}

void tst_HotkeyKeyCatalogue::conversions()
{
    QFETCH(bool, german);
    QFETCH(QString, input);
    QFETCH(QString, canonical);
    QFETCH(QString, display);
    setGerman(german);
    QCOMPARE(HotkeyKeyCatalogue::canonicalForToken(input), canonical);
    QCOMPARE(HotkeyKeyCatalogue::displayForCanonical(canonical), shown(display));
}

void tst_HotkeyKeyCatalogue::parseAndBuild_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("modifiers");
    QTest::addColumn<QString>("mainKey");
    QTest::addColumn<bool>("sided");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("display");
    QTest::newRow("sided and plain kept in text order")
        << "L-⌘ ⇧ A" << QStringList{"L-⌘", "⇧"} << "A" << true << 0 << 1 << "L-⌘ ⇧ A" << "L-⌘ ⇧ A";
    QTest::newRow("keypad") << "L-⌘ R-⌥ NumPad 1" << QStringList{"L-⌘", "R-⌥"} << "NumPad 1" << true << 0 << 5
                            << "L-⌘ R-⌥ NumPad 1" << "L-⌘ R-⌥ Num 1";
    QTest::newRow("label becomes token") << "⌘ Num 1" << QStringList{"⌘"} << "NumPad 1" << false << 0 << 5
                                         << "⌘ NumPad 1" << "⌘ Num 1";
    QTest::newRow("mouse") << "⌃ 鼠标左键" << QStringList{"⌃"} << "鼠标左键" << false << 1 << 6 << "⌃ 鼠标左键"
                           << "⌃ 鼠标左键";
    QTest::newRow("F key") << "F5" << QStringList{} << "F5" << false << 0 << 4 << "F5" << "F5";
    QTest::newRow("home") << "Home1" << QStringList{} << "Home1" << false << 0 << 3 << "Home1" << "Home";
    QTest::newRow("modifier only") << "⌘" << QStringList{"⌘"} << "" << false << 0 << 0 << "⌘" << "⌘";
    QTest::newRow("modifier and Fn") << "⌘ Fn" << QStringList{"⌘", "Fn"} << "" << false << 0 << 0 << "⌘ Fn"
                                     << "⌘ Fn";
    QTest::newRow("later main key wins") << "A B" << QStringList{} << "B" << false << 0 << 1 << "B" << "B";
    QTest::newRow("blank") << "   " << QStringList{} << "" << false << 0 << 0 << "" << "";
}

void tst_HotkeyKeyCatalogue::parseAndBuild()
{
    QFETCH(QString, text);
    QFETCH(QStringList, modifiers);
    QFETCH(QString, mainKey);
    QFETCH(bool, sided);
    QFETCH(int, mode);
    QFETCH(int, category);
    QFETCH(QString, built);
    QFETCH(QString, display);
    HotkeySelection selection;
    selection.parseHotkey(text);
    QCOMPARE(selection.modifiers(), modifiers);
    QCOMPARE(selection.mainKey(), mainKey);
    QCOMPARE(selection.distinguishSides(), sided);
    QCOMPARE(selection.mode(), mode);
    QCOMPARE(int(selection.currentCategory()), category);
    QCOMPARE(selection.buildHotkey(), built);
    QCOMPARE(selection.selectedHotkey(), built);
    QCOMPARE(selection.displayHotkey(), shown(display));
}

void tst_HotkeyKeyCatalogue::orderedModifiersFollowCanonicalOrder()
{
    HotkeySelection plain;
    plain.parseHotkey(QStringLiteral("A"));
    QCOMPARE(plain.orderedModifiers({"Fn", "⌘", "⌃", "L-⇧"}), (QStringList{"⌃", "⌘", "Fn"}));
    HotkeySelection sided;
    sided.parseHotkey(QStringLiteral("R-⌘ A"));
    QCOMPARE(sided.orderedModifiers({"R-⌘", "⌘", "L-⌃", "Fn"}), (QStringList{"L-⌃", "R-⌘", "Fn"}));
    QCOMPARE(HotkeyKeyCatalogue::modifierTokens(true).size(), 9);
}

QTEST_GUILESS_MAIN(tst_HotkeyKeyCatalogue)
#include "tst_hotkeykeycatalogue.moc"
