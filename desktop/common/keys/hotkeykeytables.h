#pragma once

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

// The name tables one hotkey parser resolves key names with, in the order of the lookup, and the
// parse of one hotkey text over them. The input simulator and the action engine each hold their
// own set; the rules are the same.
//
// A hotkey text holds modifier symbols, at most one main key name and any number of keypad or
// Caps Lock names ("⌘ ⇧ S", "⌥ NumPad 5"). Its codes come out as modifiers in text order, then
// the main key, then the special names in text order.
class HotkeyKeyTables
{
public:
    // The mark of a name that no table knows; never placed in a parse result.
    static constexpr quint16 kUnknownKey = 0xFFFF;

    QMap<QString, quint16> special;      // keypad and Caps Lock display names
    QMap<QString, quint16> modifier;     // modifier symbols, plain and sided
    QMap<QString, quint16> displayNames; // the display name of every named key
    QMap<QString, quint16> oneKey;       // letters, digits, F keys, arrows (standard or German)
    QMap<QString, quint16> keys;         // built-in key names of every interface language
    QMap<QString, quint16> mouse;        // mouse names -> mouse pseudo key codes

    // The code of one key name, or kUnknownKey. Exact, case-sensitive lookups in the order of the
    // members above; then the upper-case name among the one-key names ("f5"), then "F" with a
    // positive decimal number in its normal form ("F05" is "F5").
    quint16 keyCode(const QString &name) const;

    // The codes of one hotkey. Modifier tokens are the matches of modifierPattern; unknown names
    // are logged (the main key with unknownMainKeyLog) and left out.
    QList<quint16> parse(const QString &text, const QRegularExpression &modifierPattern,
                         const char *unknownMainKeyLog) const;

    // "(NumPad [^\s]+|Caps Lock)": the special names of a hotkey text.
    static const QRegularExpression &specialKeysPattern();
};
