#include "keynamemapper.h"
#include "keystrings.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>
#include <QTest>

namespace {

// A catalogue held in memory: (context, source) -> translation.
class MapTranslator : public QTranslator
{
public:
    explicit MapTranslator(QHash<QPair<QString, QString>, QString> texts)
        : m_texts(std::move(texts))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return m_texts.value({QString::fromUtf8(context), QString::fromUtf8(source)});
    }

private:
    QHash<QPair<QString, QString>, QString> m_texts;
};

} // namespace

class tst_KeyStrings : public QObject
{
    Q_OBJECT

private slots:
    void sourceTextsWithoutTranslation_data();
    void sourceTextsWithoutTranslation();
    void translationFollowsTheLanguageOfTheCall();
    void mapperTables();
    void mapperTakesTheLanguageOfItsConstruction();
};

void tst_KeyStrings::sourceTextsWithoutTranslation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("home") << Strings::SPECIAL_KEY_HOME() << QStringLiteral("Home1");
    QTest::newRow("right command") << Strings::HOTKEY_WIN_R() << QStringLiteral("R-⌘");
    QTest::newRow("left shift") << Strings::HOTKEY_SHIFT_L() << QStringLiteral("L-⇧");
    QTest::newRow("right option") << Strings::HOTKEY_ALT_R() << QStringLiteral("R-⌥");
    QTest::newRow("space long") << Strings::SPECIAL_KEY_SPACE() << QStringLiteral("空格");
    QTest::newRow("keypad enter long") << Strings::NUMPAD_ENTER() << QStringLiteral("NumPad 回车");
    QTest::newRow("keypad clear") << Strings::NUMPAD_CLEAR_M() << QStringLiteral("NumPad Clear");
    QTest::newRow("keypad 9") << Strings::NUMPAD_9() << QStringLiteral("NumPad 9");
    QTest::newRow("mouse wheel down") << Strings::MOUSE_WHEEL_DOWN() << QStringLiteral("鼠标滚轮下");
    QTest::newRow("brightness up") << Strings::BRIGHTNESS_UP() << QStringLiteral("屏幕亮度+");
    QTest::newRow("capture hint") << Strings::INPUT_KEY() << QStringLiteral("请输入热键进行匹配");
    QTest::newRow("basic keys") << Strings::BASIC_KEYS().join(QLatin1Char(' '))
                                << QStringLiteral("- . / ; = [ \\ ] `");
}

void tst_KeyStrings::sourceTextsWithoutTranslation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void tst_KeyStrings::translationFollowsTheLanguageOfTheCall()
{
    const QString object = QStringLiteral("QObject");
    MapTranslator translator({{{object, QStringLiteral("L-")}, QStringLiteral("Links-")},
                              {{object, QStringLiteral("⌥")}, QStringLiteral("Alt")},
                              {{object, QStringLiteral("Home1")}, QStringLiteral("Home")},
                              {{QStringLiteral("Strings"), QStringLiteral("Esc")}, QStringLiteral("wrong")}});
    QVERIFY(QCoreApplication::installTranslator(&translator));

    // One translation of the prefix serves all four keys of the side; the symbols translate alone.
    QCOMPARE(Strings::HOTKEY_SHIFT_L(), QStringLiteral("Links-⇧"));
    QCOMPARE(Strings::HOTKEY_CTRL_L(), QStringLiteral("Links-⌃"));
    QCOMPARE(Strings::HOTKEY_ALT_L(), QStringLiteral("Links-Alt"));
    QCOMPARE(Strings::HOTKEY_WIN_L(), QStringLiteral("Links-⌘"));
    QCOMPARE(Strings::HOTKEY_ALT_R(), QStringLiteral("R-Alt"));
    QCOMPARE(Strings::SPECIAL_KEY_HOME(), QStringLiteral("Home"));
    QCOMPARE(Strings::SPECIAL_KEY_ESC(), QStringLiteral("Esc")); // context "QObject" only

    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QCOMPARE(Strings::HOTKEY_WIN_L(), QStringLiteral("L-⌘"));
    QCOMPARE(Strings::SPECIAL_KEY_HOME(), QStringLiteral("Home1"));
}

void tst_KeyStrings::mapperTables()
{
    const KeyNameMapper *mapper = KeyNameMapper::instance();
    QCOMPARE(KeyNameMapper::instance(), mapper);

    const QMap<quint16, QString> &names = mapper->getKeyNames();
    QCOMPARE(names.size(), 78);
    QCOMPARE(names.value(115), QStringLiteral("Home1"));
    QCOMPARE(names.value(55), QStringLiteral("L-⌘"));
    QCOMPARE(names.value(56), QStringLiteral("⇧"));
    QCOMPARE(names.value(64), QStringLiteral("F17"));
    QCOMPARE(names.value(91), QStringLiteral("NumPad 8"));
    QVERIFY(!names.contains(0)); // letters are not named here

    const QMap<QString, quint16> &original = mapper->getOriginalMap();
    QCOMPARE(original.size(), 78);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QCOMPARE(original.value(it.value()), it.key());

    const QMap<QString, quint16> &special = mapper->getspecialKeyMap();
    QCOMPARE(special.size(), 18);
    QCOMPARE(special.value(QStringLiteral("Caps Lock")), quint16(57));
    QCOMPARE(special.value(QStringLiteral("NumPad 0")), quint16(82));
    QCOMPARE(special.value(QStringLiteral("NumPad =")), quint16(81));
    QVERIFY(!special.contains(QStringLiteral("NumPad Clear")));

    const QMap<QString, quint16> expectedModifiers = {
        {QStringLiteral("⇧"), 56},   {QStringLiteral("⌃"), 59},   {QStringLiteral("⌥"), 58},
        {QStringLiteral("⌘"), 55},   {QStringLiteral("L-⇧"), 56}, {QStringLiteral("L-⌃"), 59},
        {QStringLiteral("L-⌥"), 58}, {QStringLiteral("L-⌘"), 55}, {QStringLiteral("R-⇧"), 60},
        {QStringLiteral("R-⌃"), 62}, {QStringLiteral("R-⌥"), 61}, {QStringLiteral("R-⌘"), 54},
    };
    QCOMPARE(mapper->getModifierKeyMap(), expectedModifiers);
}

void tst_KeyStrings::mapperTakesTheLanguageOfItsConstruction()
{
    const QString object = QStringLiteral("QObject");
    MapTranslator german({{{object, QStringLiteral("Home1")}, QStringLiteral("Pos")},
                          {{object, QStringLiteral("NumPad 1")}, QStringLiteral("Ziffernblock 1")}});
    QVERIFY(QCoreApplication::installTranslator(&german));
    const KeyNameMapper mapper;
    QVERIFY(QCoreApplication::removeTranslator(&german));

    QCOMPARE(mapper.getKeyNames().value(115), QStringLiteral("Pos"));
    QCOMPARE(mapper.getspecialKeyMap().value(QStringLiteral("Ziffernblock 1")), quint16(83));
    QVERIFY(!mapper.getspecialKeyMap().contains(QStringLiteral("NumPad 1")));
    QCOMPARE(mapper.getOriginalMap().value(QStringLiteral("Pos")), quint16(115));
    // Built once: a later language change does not reach it.
    QCOMPARE(mapper.getKeyNames().value(83), QStringLiteral("Ziffernblock 1"));
}

QTEST_GUILESS_MAIN(tst_KeyStrings)
#include "tst_keystrings.moc"
