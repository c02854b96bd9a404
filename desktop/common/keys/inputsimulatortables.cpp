/*
 * Builds the key-name tables once, in the constructor of a single static object, and answers name
 * queries from them. Later tables are copied from earlier ones, so the constructor's order
 * matters; the combined lookup set comes last and also takes the display names of KeyNameMapper.
 * getKeyCode() and parseHotKeyPrivate() resolve through that set, while keyNameToVK() reads the
 * built-in names alone. The tables are constant after construction, so the references the getters
 * return can be read from any thread.
 */
#include "inputsimulator.h"
#include "keynamemapper.h"

#include <QDebug>

#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<const char *, quint16>>;

// The built-in key names, in insertion order: a later row replaces an earlier one of the same
// name ("Intro" ends as the keypad Enter). "Ctrl" names the Command key and "Meta" the Control
// key, as the application framework names them on macOS.
const Rows kKeyRows = {
    {"Meta", 59}, {"Strg", 59}, {"L-Strg", 59},
    {"Ctrl", 55}, {"Winキー", 55}, {"L-Winキー", 55},
    {"Alt", 58},
    {"Shift", 56}, {"Shiftキー", 56}, {"L-Shiftキー", 56}, {"Umschalt", 56}, {"L-Umschalt", 56},
    {"Esc", 53},
    {"CapsLock", 57},
    {"Home", 115}, {"Pos1", 115}, {"Início", 115}, {"Inicio", 115}, {"홈", 115}, {"Home1", 115},
    {"End", 119}, {"Ende", 119},
    {"PgUp", 116}, {"Bild aufwärts", 116},
    {"PgDown", 121}, {"Bild abwärts", 121},
    {"Backspace", 51}, {"Rücktaste", 51}, {"Retroceso", 51}, {"백스페이스", 51}, {"退格", 51},
    {"Return", 36}, {"Intro", 36}, {"Return", 36}, {"엔터", 36}, {"回车", 36}, {"回車", 36},
    {"Tab", 48},
    {"Space", 49}, {"Leertaste", 49}, {"Espaço", 49}, {"Espacio", 49}, {"스페이스", 49}, {"空格", 49},
    {"Left", 123}, {"Links", 123}, {"左方向", 123},
    {"Right", 124}, {"Rechts", 124}, {"右方向", 124},
    {"Up", 126}, {"Hoch", 126}, {"上方向", 126},
    {"Down", 125}, {"Herunter", 125}, {"下方向", 125},
    {"Help", 114}, {"Ajuda", 114}, {"Ayuda", 114}, {"도움말", 114}, {"帮助", 114}, {"幫助", 114},
    {"Delete", 117}, {"Entf", 117},
    {"Fn", 63},
    {"F3", 99},
    {"RightCommand", 54}, {"R-Winキー", 54},
    {"RightShift", 60}, {"R-Shiftキー", 60}, {"R-Umschalt", 60},
    {"RightOption", 61},
    {"RightControl", 62}, {"R-Strg", 62},
    {"=", 24}, {"-", 27}, {"]", 30}, {"[", 33},
    {";", 41}, {"\\", 42}, {",", 43}, {"/", 44},
    {"NumPad .", 65}, {"テンキー.", 65}, {"Ziffernblock .", 65},
    {"NumPad *", 67}, {"テンキー*", 67}, {"Ziffernblock *", 67},
    {"NumPad +", 69}, {"テンキー+", 69}, {"Ziffernblock +", 69},
    {"NumPad /", 75}, {"テンキー/", 75}, {"Ziffernblock /", 75},
    {"NumPad -", 78}, {"テンキー-", 78}, {"Ziffernblock -", 78},
    {"NumPad =", 81},
    {"NumPad Clear", 71}, {"テンキークリア", 71}, {"Ziffernblock Löschen", 71}, {"Limpar", 71},
    {"Borrar", 71}, {"숫자 키패드 지우기", 71}, {"NumPad 清除", 71},
    {"NumPad Enter", 76}, {"テンキーEnter", 76}, {"Ziffernblock Enter", 76},
    {"Enter do teclado numérico", 76}, {"Intro", 76}, {"숫자 키패드 엔터", 76}, {"NumPad 回车", 76},
    {"NumPad 回車", 76},
};

// macOS codes of the keypad digits 0 to 9.
constexpr quint16 kKeypadDigits[10] = {82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

// Lookups try a name as written and then in upper case, so letters are listed as capitals and "a"
// still finds "A". "SS" is what QString::toUpper() makes of "ß", so a name upper-cased beforehand
// also finds 27.
const Rows kOneKeyRows = {
    {"^", 10}, {"§", 10},
    {"A", 0}, {"B", 11}, {"C", 8}, {"D", 2}, {"E", 14}, {"F", 3}, {"G", 5}, {"H", 4}, {"I", 34},
    {"J", 38}, {"K", 40}, {"L", 37}, {"M", 46}, {"N", 45}, {"O", 31}, {"P", 35}, {"Q", 12},
    {"R", 15}, {"S", 1}, {"T", 17}, {"U", 32}, {"V", 9}, {"W", 13}, {"X", 7}, {"Y", 16}, {"Z", 6},
    {"0", 29}, {"1", 18}, {"2", 19}, {"3", 20}, {"4", 21}, {"5", 23}, {"6", 22}, {"7", 26},
    {"8", 28}, {"9", 25},
    {"F1", 122}, {"F2", 120}, {"F3", 99}, {"F4", 118}, {"F5", 96}, {"F6", 97}, {"F7", 98},
    {"F8", 100}, {"F9", 101}, {"F10", 109}, {"F11", 103}, {"F12", 111}, {"F13", 105},
    {"F14", 107}, {"F15", 113}, {"F16", 106}, {"F18", 79}, {"F19", 80}, {"F20", 90},
    {"←", 123}, {"→", 124}, {"↓", 125}, {"↑", 126},
    {"Ä", 39}, {"Ö", 41}, {"#", 20}, {"-", 27}, {"+", 30}, {"Ü", 33}, {"ß", 27}, {"SS", 27},
    {"´", 24}, {"<", 50},
};

// The keys that sit elsewhere on a German keyboard.
const Rows kGermanOneKeyRows = {{"Y", 6}, {"Z", 16}, {"#", 42}, {"-", 44}};

// The constructor turns these rows into name -> action, so a name listed under two actions would
// end with the later one. The side buttons' names must stay equal to the texts of
// mouseSideForwardToken() and mouseSideBackToken(), or those tokens would no longer be found in
// this table.
const std::vector<std::pair<InputSimulator::MouseAction, std::vector<const char *>>> kMouseRows = {
    {InputSimulator::MouseWheelUp,
     {"SCROLL UP", "上スクロール", "Aufwärtsrollen des Mausrads", "鼠标滚轮上", "鼠標滾輪上",
      "Roda do mouse para cima", "Rueda del ratón arriba", "마우스 휠 위"}},
    {InputSimulator::MouseWheelDown,
     {"SCROLL DOWN", "下スクロール", "Abwärtsrollen des Mausrads", "鼠标滚轮下", "鼠標滾輪下",
      "Roda do mouse para baixo", "Rueda del ratón abajo", "마우스 휠 아래"}},
    {InputSimulator::MouseLeftButton,
     {"鼠标左键", "鼠標左鍵", "Linke Maustaste", "マウス左ボタン", "Left Mouse Button",
      "Botão esquerdo do mouse", "Botón izquierdo del ratón", "마우스 왼쪽 버튼"}},
    {InputSimulator::MouseMiddleButton,
     {"鼠标中键", "鼠標中鍵", "Mittlere Maustaste", "マウス中ボタン", "Middle Mouse Button",
      "Botão do meio do mouse", "Botón central del ratón", "마우스 중간 버튼"}},
    {InputSimulator::MouseRightButton,
     {"鼠标右键", "鼠標右鍵", "Rechte Maustaste", "マウス右ボタン", "Right Mouse Button",
      "Botão direito do mouse", "Botón derecho del ratón", "마우스 오른쪽 버튼"}},
    {InputSimulator::MouseSideForward, {"MouseSideForward"}},
    {InputSimulator::MouseSideBack, {"MouseSideBack"}},
};

// insert() replaces an existing value, so the last row of a name wins and rows applied to a filled
// map override it; the German table depends on that. The names hold non-ASCII text, hence the
// UTF-8 conversion.
void insertRows(QMap<QString, quint16> &map, const Rows &rows)
{
    for (const auto &[name, code] : rows)
        map.insert(QString::fromUtf8(name), code);
}

struct Tables
{
    // Holds no "NumPad 0" to "NumPad 9": in the lookup set those names can resolve only through
    // the tables taken from KeyNameMapper.
    QMap<QString, quint16> keys;
    QMap<QString, InputSimulator::MouseAction> actions;
    QMap<QString, InputSimulator::MouseAction> lowerCaseActions;
    QMap<QString, quint16> lowerCaseKeys;
    QMap<QString, quint16> oneKey;
    QMap<QString, quint16> germanOneKey;
    QStringList media;
    QStringList brightness;
    // Takes oneKey and not germanOneKey, so its one-key table has "Y" as 16 whatever the keyboard
    // layout.
    HotkeyKeyTables lookup;

    Tables()
    {
        insertRows(keys, kKeyRows);
        // The digit codes have a gap, 89 for 7 but 91 for 8, so they are read from the array
        // instead of being counted up from 82.
        for (int digit = 0; digit < 10; ++digit) {
            keys.insert(QStringLiteral("テンキー%1").arg(digit), kKeypadDigits[digit]);
            keys.insert(QStringLiteral("Ziffernblock %1").arg(digit), kKeypadDigits[digit]);
        }
        // Must follow the digit loop, or the keypad digit names would be missing. The map is
        // walked in sorted order, not row order, and that decides which of two names with the same
        // lower-case form wins.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            lowerCaseKeys.insert(it.key().toLower(), it.value());

        for (const auto &[action, names] : kMouseRows) {
            for (const char *name : names)
                actions.insert(QString::fromUtf8(name), action);
        }
        // Starting from a full copy keeps the original spellings: "SCROLL UP" and "scroll up" both
        // give MouseWheelUp. For a name without letter case the insert changes nothing.
        lowerCaseActions = actions;
        for (auto it = actions.cbegin(); it != actions.cend(); ++it)
            lowerCaseActions.insert(it.key().toLower(), it.value());

        insertRows(oneKey, kOneKeyRows);
        // Copied once oneKey is complete, then four names are replaced: "Y" goes from 16 to 6, "Z"
        // from 6 to 16, "#" from 20 to 42 and "-" from 27 to 44. A row added to oneKey after this
        // point would be missing from the German table.
        germanOneKey = oneKey;
        insertRows(germanOneKey, kGermanOneKeyRows);

        media = {QStringLiteral("Prev_Track"), QStringLiteral("Play_Pause"), QStringLiteral("Next_Track"),
                 QStringLiteral("Stop"), QStringLiteral("Volumn_Mute"), QStringLiteral("Volumn_Up"),
                 QStringLiteral("Volumn_Down")};
        brightness = {QStringLiteral("Brightness_up"), QStringLiteral("Brightness_down")};

        // The display names follow the interface language of the moment the mapper was built.
        const KeyNameMapper *mapper = KeyNameMapper::instance();
        // These are copies, so a later change in the mapper does not reach this set. Special,
        // modifier and display names are searched before the built-in ones and win where a name is
        // in both.
        lookup.special = mapper->getspecialKeyMap();
        lookup.modifier = mapper->getModifierKeyMap();
        lookup.displayNames = mapper->getOriginalMap();
        lookup.oneKey = oneKey;
        lookup.keys = keys;
        // The enumerators end at 0x1009, so they fit into 16 bits and stay clear of kUnknownKey;
        // MouseWheelUp goes in as 4100.
        for (auto it = actions.cbegin(); it != actions.cend(); ++it)
            lookup.mouse.insert(it.key(), quint16(it.value()));
    }
};

// Built once, by whichever thread asks first.
const Tables &tables()
{
    // Other threads wait here until the constructor has finished. It calls
    // KeyNameMapper::instance(), so building the mapper must not lead back to tables():
    // re-entering the initialisation of a static is undefined behaviour.
    static const Tables instance;
    return instance;
}

const QRegularExpression &compactKeysPattern()
{
    // The sided forms make "L-⌘" one token, so "L-⌘ A" leaves "A" as the main key; with the plain
    // symbols alone, "L- A" would remain and match no one-key name. "Fn" is not a token here and
    // stays in the main key text.
    static const QRegularExpression pattern(QStringLiteral("(L-(⌃|⌥|⇧|⌘)|R-(⌃|⌥|⇧|⌘)|(⌃|⌥|⇧|⌘))"));
    return pattern;
}

} // namespace

void InputSimulator::initKeyMap()
{
    // Called only for its side effect; doing it early takes the building time off the first
    // lookup.
    tables();
}

const QMap<QString, quint16> &InputSimulator::getKeyMap()
{
    return tables().keys;
}

const QMap<QString, InputSimulator::MouseAction> &InputSimulator::getActionMap()
{
    return tables().actions;
}

const QMap<QString, quint16> &InputSimulator::getOneKeyMap()
{
    return tables().oneKey;
}

const QMap<QString, quint16> &InputSimulator::getGermanOneKeyMap()
{
    return tables().germanOneKey;
}

const QMap<QString, quint16> &InputSimulator::getLowerCaseKeyMap()
{
    return tables().lowerCaseKeys;
}

const QMap<QString, InputSimulator::MouseAction> &InputSimulator::getLowerCaseActionMap()
{
    return tables().lowerCaseActions;
}

QStringList InputSimulator::getListMedia()
{
    return tables().media;
}

QStringList InputSimulator::getListBrightness()
{
    return tables().brightness;
}

const HotkeyKeyTables &InputSimulator::lookupTables()
{
    return tables().lookup;
}

quint16 InputSimulator::keyNameToVK(const QString &name)
{
    // Has none of the fallbacks of getKeyCode(): "Home" gives 115 but "home" is unknown, and so is
    // "A", since letters are in the one-key table.
    return tables().keys.value(name, kUnknownKey);
}

quint16 InputSimulator::getKeyCode(const QString &name)
{
    return lookupTables().keyCode(name);
}

QList<quint16> InputSimulator::parseHotKeyPrivate(const QString &text)
{
    return lookupTables().parse(text, compactKeysPattern(), "Unknown key 21:");
}

QList<quint16> InputSimulator::parseHotKey(const QString &text)
{
    QList<quint16> codes;
    // An empty part yields no codes, so keeping it does no harm. The codes of all parts run
    // together without a mark between hotkeys. The test below looks for "+" with or without
    // blanks: "⌘+S" gives nothing here, whereas HotkeyParser::parse skips only parts with " + ".
    for (const QString &part : text.split(QStringLiteral(", "), Qt::KeepEmptyParts)) {
        // "+" joins keys in a form this parser does not read; only the keypad plus is a key name.
        if (part.contains(QStringLiteral("NumPad +")) || !part.contains(QLatin1Char('+')))
            codes += parseHotKeyPrivate(part);
    }
    return codes;
}

QString InputSimulator::Fn()
{
    return QStringLiteral("Fn");
}

QString InputSimulator::mouseSideForwardToken()
{
    return QStringLiteral("MouseSideForward");
}

QString InputSimulator::mouseSideBackToken()
{
    return QStringLiteral("MouseSideBack");
}

bool InputSimulator::isGermanLayout(const QString &layoutId)
{
    // The comparison is case-sensitive, and an empty identifier, which a backend gives for an
    // unknown layout, counts as not German.
    return layoutId == QLatin1String("de") || layoutId == QLatin1String("German")
           || layoutId == QLatin1String("com.apple.keylayout.German");
}
