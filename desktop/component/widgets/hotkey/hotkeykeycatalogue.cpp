#include "hotkeykeycatalogue.h"

#include "globalkeylistener.h"
#include "inputsimulator.h"
#include "keystrings.h"

#include <QCoreApplication>
#include <QSet>

#include <utility>

namespace {

using KeyDef = HotkeyKeyCatalogue::KeyDef;
using Category = HotkeyKeyCatalogue::Category;

const Category kAllCategories[] = {
    HotkeyKeyCatalogue::ModifierKeys, HotkeyKeyCatalogue::Letters,       HotkeyKeyCatalogue::NumbersSymbols,
    HotkeyKeyCatalogue::FunctionKeys, HotkeyKeyCatalogue::FKeys,         HotkeyKeyCatalogue::NumericKeypad,
    HotkeyKeyCatalogue::MouseButtons,
};
const Category kKeyboardPages[] = {
    HotkeyKeyCatalogue::Letters, HotkeyKeyCatalogue::NumbersSymbols, HotkeyKeyCatalogue::FunctionKeys,
    HotkeyKeyCatalogue::FKeys, HotkeyKeyCatalogue::NumericKeypad,
};
const Category kMousePages[] = {HotkeyKeyCatalogue::MouseButtons};

KeyDef key(const QString &label, const QString &token, int span = 1)
{
    return KeyDef{label, token, span, false};
}

KeyDef same(const QString &text)
{
    return key(text, text);
}

KeyDef spacer(int span = 1)
{
    return KeyDef{QString(), QString(), span, true};
}

QList<KeyDef> letters(bool german)
{
    QList<KeyDef> cells;
    for (char c = 'A'; c <= 'Z'; ++c)
        cells << same(QString(QLatin1Char(c)));
    if (german) {
        // The tokens are the standard-layout names of the same physical keys.
        cells << key(QStringLiteral("Ä"), QStringLiteral("'")) << key(QStringLiteral("Ö"), QStringLiteral(";"))
              << key(QStringLiteral("Ü"), QStringLiteral("[")) << key(QStringLiteral("ß"), QStringLiteral("-"));
    }
    return cells;
}

QList<KeyDef> numbersSymbols(bool german)
{
    QList<KeyDef> cells;
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        cells << same(QString::number(digit));
    if (!german) {
        for (const char *symbol : {",", ".", ";", "'", "`", "[", "]", "/", "\\"})
            cells << same(QString::fromLatin1(symbol));
        cells << spacer() << same(QStringLiteral("-")) << same(QStringLiteral("="));
        return cells;
    }
    cells << same(QStringLiteral("^")) << key(QStringLiteral("´"), QStringLiteral("="))
          << spacer() << spacer() << spacer()
          << key(QStringLiteral("+"), QStringLiteral("]")) << key(QStringLiteral("-"), QStringLiteral("/"))
          << key(QStringLiteral("#"), QStringLiteral("\\"))
          << spacer() << spacer()
          << key(QStringLiteral("<"), QStringLiteral("`")) << same(QStringLiteral(","))
          << same(QStringLiteral("."));
    return cells;
}

QList<KeyDef> functionKeys(bool german)
{
    if (!german) {
        return {
            key(QStringLiteral("Space"), Strings::SPECIAL_KEY_SPACE_M()),
            key(QStringLiteral("Return"), Strings::SPECIAL_KEY_ENTER_M()),
            key(QStringLiteral("Backspace"), Strings::SPECIAL_KEY_BACKSPACE_M(), 2),
            key(QStringLiteral("Esc"), Strings::SPECIAL_KEY_ESC()),
            key(QStringLiteral("Tab"), Strings::SPECIAL_KEY_TAB()),
            key(QStringLiteral("Caps Lock"), Strings::HOTKEY_CAPS_LOCK(), 2),
            key(QStringLiteral("↑"), Strings::DIRECTION_UP_M()),
            key(QStringLiteral("↓"), Strings::DIRECTION_DOWN_M()),
            key(QStringLiteral("←"), Strings::DIRECTION_LEFT_M()),
            key(QStringLiteral("→"), Strings::DIRECTION_RIGHT_M()),
            key(QStringLiteral("Home"), Strings::SPECIAL_KEY_HOME()),
            key(QStringLiteral("End"), Strings::SPECIAL_KEY_END()),
            key(QStringLiteral("PgUp"), Strings::SPECIAL_KEY_PGUP()),
            key(QStringLiteral("PgDn"), Strings::SPECIAL_KEY_PGDOWN()),
            key(QStringLiteral("Del"), Strings::SPECIAL_KEY_DEL()),
        };
    }
    // Five columns: the spacers close the rows, so each group starts a row of its own.
    return {
        key(QStringLiteral("Leertaste"), Strings::SPECIAL_KEY_SPACE_M(), 2),
        key(QStringLiteral("Enter"), Strings::SPECIAL_KEY_ENTER_M()),
        key(QStringLiteral("Rücktaste"), Strings::SPECIAL_KEY_BACKSPACE_M(), 2),
        key(QStringLiteral("Esc"), Strings::SPECIAL_KEY_ESC()),
        key(QStringLiteral("Tab"), Strings::SPECIAL_KEY_TAB()),
        key(QStringLiteral("Feststelltaste"), Strings::HOTKEY_CAPS_LOCK(), 2),
        spacer(),
        key(QStringLiteral("↑"), Strings::DIRECTION_UP_M()),
        key(QStringLiteral("↓"), Strings::DIRECTION_DOWN_M()),
        key(QStringLiteral("←"), Strings::DIRECTION_LEFT_M()),
        key(QStringLiteral("→"), Strings::DIRECTION_RIGHT_M()),
        spacer(),
        key(QStringLiteral("Pos1"), Strings::SPECIAL_KEY_HOME()),
        key(QStringLiteral("Ende"), Strings::SPECIAL_KEY_END()),
        key(QStringLiteral("Bild↑"), Strings::SPECIAL_KEY_PGUP()),
        key(QStringLiteral("Bild↓"), Strings::SPECIAL_KEY_PGDOWN()),
        spacer(),
        key(QStringLiteral("Entf"), Strings::SPECIAL_KEY_DEL()),
    };
}

QList<KeyDef> fKeys()
{
    QList<KeyDef> cells;
    for (int n = 1; n <= 20; ++n)
        cells << same(QStringLiteral("F%1").arg(n));
    return cells;
}

QList<KeyDef> numericKeypad(bool german)
{
    QList<KeyDef> cells = {
        key(QStringLiteral("Num 1"), Strings::NUMPAD_1()), key(QStringLiteral("Num 2"), Strings::NUMPAD_2()),
        key(QStringLiteral("Num 3"), Strings::NUMPAD_3()), key(QStringLiteral("Num 4"), Strings::NUMPAD_4()),
        key(QStringLiteral("Num 5"), Strings::NUMPAD_5()), key(QStringLiteral("Num 6"), Strings::NUMPAD_6()),
        key(QStringLiteral("Num 7"), Strings::NUMPAD_7()), key(QStringLiteral("Num 8"), Strings::NUMPAD_8()),
        key(QStringLiteral("Num 9"), Strings::NUMPAD_9()), key(QStringLiteral("Num 0"), Strings::NUMPAD_0()),
        key(QStringLiteral("Num +"), Strings::NUMPAD_PLUS()), key(QStringLiteral("Num -"), Strings::NUMPAD_MINUS()),
        key(QStringLiteral("Num *"), Strings::NUMPAD_ASTERISK()), key(QStringLiteral("Num /"), Strings::NUMPAD_SLASH()),
        key(QStringLiteral("Num ."), Strings::NUMPAD_PERIOD()),
    };
    if (german) {
        cells << key(QStringLiteral("Entf"), Strings::NUMPAD_CLEAR_M())
              << key(QStringLiteral("Enter"), Strings::NUMPAD_ENTER_M());
    } else {
        cells << key(QStringLiteral("Num Enter"), Strings::NUMPAD_ENTER_M(), 2)
              << key(QStringLiteral("Num Del"), Strings::NUMPAD_CLEAR_M(), 2);
    }
    cells << key(QStringLiteral("Num ="), Strings::NUMPAD_EQUAL_M());
    return cells;
}

QList<KeyDef> mouseButtons()
{
    return {
        key(QCoreApplication::translate("UiStrings", "鼠标左键"), Strings::MOUSE_LEFT(), 2),
        key(QCoreApplication::translate("UiStrings", "鼠标右键"), Strings::MOUSE_RIGHT(), 2),
        key(QCoreApplication::translate("UiStrings", "鼠标中键"), Strings::MOUSE_MIDDLE(), 2),
        spacer(2),
        key(QCoreApplication::translate("UiStrings", "滚轮向上"), Strings::MOUSE_WHEEL_UP(), 2),
        key(QCoreApplication::translate("UiStrings", "滚轮向下"), Strings::MOUSE_WHEEL_DOWN(), 2),
        key(QCoreApplication::translate("UiStrings", "鼠标侧键前进"), InputSimulator::mouseSideForwardToken(), 2),
        key(QCoreApplication::translate("UiStrings", "鼠标侧键后退"), InputSimulator::mouseSideBackToken(), 2),
    };
}

QStringList plainModifierTokens()
{
    return {Strings::HOTKEY_CTRL(), Strings::HOTKEY_ALT(), Strings::HOTKEY_SHIFT(), Strings::HOTKEY_WIN(),
            InputSimulator::Fn()};
}

// Every catalogue cell with a token, standard layout first, then German, category by category:
// the order in which the first hit wins.
template<typename Visit>
bool visitCells(Visit visit)
{
    for (bool german : {false, true}) {
        for (Category category : kAllCategories) {
            for (const KeyDef &cell : HotkeyKeyCatalogue::categoryKeyDefsFor(category, german)) {
                if (!cell.spacer && visit(cell))
                    return true;
            }
        }
    }
    return false;
}

QStringList knownNames()
{
    QStringList names = HotkeyKeyCatalogue::leftRightModifierTokens();
    names << plainModifierTokens();
    visitCells([&names](const KeyDef &cell) {
        if (!cell.token.isEmpty())
            names << cell.token;
        if (!cell.label.isEmpty())
            names << cell.label;
        return false;
    });
    for (auto it = InputSimulator::getKeyMap().cbegin(); it != InputSimulator::getKeyMap().cend(); ++it) {
        if (it.key().contains(QLatin1Char(' ')))
            names << it.key();
    }
    for (auto it = InputSimulator::getActionMap().cbegin(); it != InputSimulator::getActionMap().cend(); ++it) {
        if (it.key().contains(QLatin1Char(' ')))
            names << it.key();
    }
    return names;
}

quint16 firstCode(const QString &name)
{
    const QList<quint16> codes = InputSimulator::parseHotKey(name);
    return codes.isEmpty() ? InputSimulator::kUnknownKey : codes.first();
}

QString mapTokens(const QString &text, QString (*convert)(const QString &))
{
    if (text.isEmpty())
        return text;
    const QStringList tokens = HotkeyKeyCatalogue::splitHotkeyTokens(text);
    if (tokens.size() < 2)
        return convert(tokens.isEmpty() ? text : tokens.first());
    QStringList converted;
    for (const QString &token : tokens)
        converted << convert(token);
    return converted.join(QLatin1Char(' '));
}

bool hasCellToken(Category category, const QString &token)
{
    for (const KeyDef &cell : HotkeyKeyCatalogue::categoryKeyDefs(category)) {
        if (!cell.spacer && cell.token == token)
            return true;
    }
    return false;
}

} // namespace

QList<KeyDef> HotkeyKeyCatalogue::categoryKeyDefsFor(Category category, bool german)
{
    switch (category) {
    case ModifierKeys:
        return modifierKeyDefsFor();
    case Letters:
        return letters(german);
    case NumbersSymbols:
        return numbersSymbols(german);
    case FunctionKeys:
        return functionKeys(german);
    case FKeys:
        return fKeys();
    case NumericKeypad:
        return numericKeypad(german);
    case MouseButtons:
        return mouseButtons();
    }
    return {};
}

QList<KeyDef> HotkeyKeyCatalogue::categoryKeyDefs(Category category)
{
    return categoryKeyDefsFor(category, layoutIsGerman());
}

QList<KeyDef> HotkeyKeyCatalogue::modifierKeyDefsFor()
{
    QList<KeyDef> cells;
    for (const QString &token : plainModifierTokens() + leftRightModifierTokens())
        cells << key(modifierDisplay(token), token);
    return cells;
}

QStringList HotkeyKeyCatalogue::modifierTokens(bool distinguish)
{
    if (!distinguish)
        return plainModifierTokens();
    return leftRightModifierTokens() << InputSimulator::Fn();
}

QStringList HotkeyKeyCatalogue::leftRightModifierTokens()
{
    return {Strings::HOTKEY_CTRL_L(), Strings::HOTKEY_ALT_L(), Strings::HOTKEY_SHIFT_L(), Strings::HOTKEY_WIN_L(),
            Strings::HOTKEY_CTRL_R(), Strings::HOTKEY_ALT_R(), Strings::HOTKEY_SHIFT_R(), Strings::HOTKEY_WIN_R()};
}

QString HotkeyKeyCatalogue::modifierDisplay(const QString &token)
{
    // The stored names are macOS's symbols; elsewhere the keys are shown by the names on the
    // platform's keyboards (and read back from them, see canonicalKeyName).
#ifdef Q_OS_MACOS
    const std::pair<QString, const char *> symbols[] = {
        {Strings::HOTKEY_CTRL(), "⌃"},    {Strings::HOTKEY_CTRL_L(), "L-⌃"},  {Strings::HOTKEY_CTRL_R(), "R-⌃"},
        {Strings::HOTKEY_SHIFT(), "⇧"},   {Strings::HOTKEY_SHIFT_L(), "L-⇧"}, {Strings::HOTKEY_SHIFT_R(), "R-⇧"},
        {Strings::HOTKEY_ALT(), "⌥"},     {Strings::HOTKEY_ALT_L(), "L-⌥"},   {Strings::HOTKEY_ALT_R(), "R-⌥"},
        {Strings::HOTKEY_WIN(), "⌘"},     {Strings::HOTKEY_WIN_L(), "L-⌘"},   {Strings::HOTKEY_WIN_R(), "R-⌘"},
    };
#else
    const std::pair<QString, const char *> symbols[] = {
        {Strings::HOTKEY_CTRL(), "Ctrl"},   {Strings::HOTKEY_CTRL_L(), "L-Ctrl"},   {Strings::HOTKEY_CTRL_R(), "R-Ctrl"},
        {Strings::HOTKEY_SHIFT(), "Shift"}, {Strings::HOTKEY_SHIFT_L(), "L-Shift"}, {Strings::HOTKEY_SHIFT_R(), "R-Shift"},
        {Strings::HOTKEY_ALT(), "Alt"},     {Strings::HOTKEY_ALT_L(), "L-Alt"},     {Strings::HOTKEY_ALT_R(), "R-Alt"},
        {Strings::HOTKEY_WIN(), "Super"},   {Strings::HOTKEY_WIN_L(), "L-Super"},   {Strings::HOTKEY_WIN_R(), "R-Super"},
    };
#endif
    for (const auto &[translated, symbol] : symbols) {
        if (token == translated)
            return QString::fromUtf8(symbol);
    }
    return token;
}

QString HotkeyKeyCatalogue::categoryTitle(Category category)
{
    switch (category) {
    case ModifierKeys:
        return QCoreApplication::translate("UiStrings", "修饰键");
    case Letters:
        return QCoreApplication::translate("UiStrings", "字母");
    case NumbersSymbols:
        return QCoreApplication::translate("UiStrings", "数字符号");
    case FunctionKeys:
        return QCoreApplication::translate("UiStrings", "功能键");
    case FKeys:
        return QCoreApplication::translate("UiStrings", "F键");
    case NumericKeypad:
        return QCoreApplication::translate("UiStrings", "数字小键盘");
    case MouseButtons:
        return QCoreApplication::translate("UiStrings", "鼠标键");
    }
    return QString();
}

int HotkeyKeyCatalogue::categoryColumnCount(Category category)
{
    switch (category) {
    case Letters:
    case NumbersSymbols:
    case FKeys:
    case NumericKeypad:
        return 5;
    case FunctionKeys:
        return layoutIsGerman() ? 5 : 4;
    default:
        return 4;
    }
}

bool HotkeyKeyCatalogue::layoutIsGerman()
{
    return GlobalKeyListener::currentLayoutIsGerman();
}

QStringList HotkeyKeyCatalogue::splitHotkeyTokens(const QString &text)
{
    const QStringList names = knownNames();
    const QSet<QString> known(names.cbegin(), names.cend());
    int window = 1;
    for (const QString &name : names)
        window = qMax(window, int(name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()));

    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList tokens;
    for (int i = 0; i < parts.size();) {
        int taken = 1;
        for (int run = qMin(window, int(parts.size()) - i); run >= 2; --run) {
            if (known.contains(parts.mid(i, run).join(QLatin1Char(' ')))) {
                taken = run;
                break;
            }
        }
        tokens << parts.mid(i, taken).join(QLatin1Char(' '));
        i += taken;
    }
    return tokens;
}

QString HotkeyKeyCatalogue::canonicalKeyName(const QString &name)
{
    if (name.isEmpty())
        return name;
    QString found;
    if (visitCells([&](const KeyDef &cell) {
            if (!cell.token.isEmpty() && (cell.label == name || cell.token == name)) {
                found = cell.token;
                return true;
            }
            return false;
        })) {
        return found;
    }
    // A name the key tables know under another form maps onto the catalogue token of its key.
    const quint16 code = firstCode(name);
    if (code != InputSimulator::kUnknownKey
        && visitCells([&](const KeyDef &cell) {
               if (!cell.token.isEmpty() && firstCode(cell.token) == code) {
                   found = cell.token;
                   return true;
               }
               return false;
           })) {
        return found;
    }
    return name;
}

QString HotkeyKeyCatalogue::canonicalForToken(const QString &text)
{
    return mapTokens(text, &HotkeyKeyCatalogue::canonicalKeyName);
}

QString HotkeyKeyCatalogue::displayKeyName(const QString &name)
{
    if (name.isEmpty())
        return name;
    const QString canonical = canonicalKeyName(name);
    for (Category category : kAllCategories) {
        for (const KeyDef &cell : categoryKeyDefs(category)) {
            if (!cell.spacer && cell.token == canonical)
                return cell.label;
        }
    }
    return canonical;
}

QString HotkeyKeyCatalogue::displayForCanonical(const QString &text)
{
    return mapTokens(text, &HotkeyKeyCatalogue::displayKeyName);
}

void HotkeySelection::parseHotkey(const QString &text)
{
    m_modifiers.clear();
    m_mainKey.clear();
    m_distinguish = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;

    const QStringList sided = leftRightModifierTokens();
    const QStringList plain = modifierTokens(false);
    for (const QString &token : splitHotkeyTokens(trimmed)) {
        if (sided.contains(token)) {
            m_distinguish = true;
            m_modifiers << token;
        } else if (plain.contains(token)) {
            m_modifiers << token;
        } else {
            m_mainKey = canonicalForToken(token);
        }
    }
    m_mode = !m_mainKey.isEmpty() && hasCellToken(MouseButtons, m_mainKey) ? MouseMode : KeyboardMode;
    m_category = categoryForMainKey();
}

QString HotkeySelection::buildHotkey() const
{
    QStringList parts = m_modifiers;
    if (!m_mainKey.isEmpty())
        parts << m_mainKey;
    return parts.join(QLatin1Char(' '));
}

QString HotkeySelection::displayHotkey() const
{
    QStringList parts;
    for (const QString &modifier : m_modifiers)
        parts << modifierDisplay(modifier);
    if (!m_mainKey.isEmpty())
        parts << displayForCanonical(m_mainKey);
    return parts.join(QLatin1Char(' '));
}

QStringList HotkeySelection::orderedModifiers(const QStringList &list) const
{
    QStringList ordered;
    for (const QString &token : modifierTokens(m_distinguish)) {
        if (list.contains(token))
            ordered << token;
    }
    return ordered;
}

HotkeyKeyCatalogue::Category HotkeySelection::categoryForMainKey() const
{
    const bool mouse = m_mode == MouseMode;
    const Category fallback = mouse ? MouseButtons : ModifierKeys;
    if (m_mainKey.isEmpty())
        return fallback;
    if (mouse) {
        for (Category page : kMousePages) {
            if (hasCellToken(page, m_mainKey))
                return page;
        }
    } else {
        for (Category page : kKeyboardPages) {
            if (hasCellToken(page, m_mainKey))
                return page;
        }
    }
    return fallback;
}
