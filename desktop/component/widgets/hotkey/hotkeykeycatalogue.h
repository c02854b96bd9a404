#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The keys the hotkey selector offers, by category, and the conversions between the names a key
// goes by: what the user typed or a capture reported, the canonical token stored in hotkey texts,
// and the label shown. Tokens that come from the display texts are in the interface language of
// the call. The selector dialog derives from HotkeySelection, so these are its static members.
class HotkeyKeyCatalogue
{
public:
    enum Category : qint32 {
        ModifierKeys = 0,
        Letters = 1,
        NumbersSymbols = 2,
        FunctionKeys = 3,
        FKeys = 4,
        NumericKeypad = 5,
        MouseButtons = 6,
    };

    // One cell of the key grid.
    struct KeyDef
    {
        QString label;       // text on the button; empty for a spacer
        QString token;       // canonical key name the button puts into the hotkey; empty for a spacer
        qint32 span = 1;     // grid columns, 1 or 2
        bool spacer = false; // an empty gap that only advances the grid position
    };

    static QList<KeyDef> categoryKeyDefsFor(Category category, bool german);
    static QList<KeyDef> categoryKeyDefs(Category category);
    static QList<KeyDef> modifierKeyDefsFor();

    // Plain modifiers and Fn, or the sided modifiers and Fn: the canonical modifier order.
    static QStringList modifierTokens(bool distinguish);
    static QStringList leftRightModifierTokens();
    // The fixed symbol of a modifier token whatever the interface language; other text unchanged.
    static QString modifierDisplay(const QString &token);

    static QString categoryTitle(Category category);
    static int categoryColumnCount(Category category);
    static bool layoutIsGerman();

    // The tokens of one hotkey text; multi-word key names ("NumPad Enter") stay whole.
    static QStringList splitHotkeyTokens(const QString &text);
    static QString canonicalKeyName(const QString &name);
    static QString canonicalForToken(const QString &text);
    static QString displayKeyName(const QString &name);
    static QString displayForCanonical(const QString &text);
};

// The selection of the hotkey selector: modifiers, main key, left/right flag, mode and current
// category, read from and written as hotkey text.
class HotkeySelection : public HotkeyKeyCatalogue
{
public:
    enum Mode : qint32 { KeyboardMode = 0, MouseMode = 1 };

    void parseHotkey(const QString &text);
    QString buildHotkey() const;
    QString selectedHotkey() const { return buildHotkey(); }
    QString displayHotkey() const;
    // The entries of modifierTokens(distinguish flag) that `list` holds, in that order.
    QStringList orderedModifiers(const QStringList &list) const;
    Category categoryForMainKey() const;

    const QStringList &modifiers() const { return m_modifiers; }
    const QString &mainKey() const { return m_mainKey; }
    bool distinguishSides() const { return m_distinguish; }
    qint32 mode() const { return m_mode; }
    Category currentCategory() const { return m_category; }

protected:
    QStringList m_modifiers;
    QString m_mainKey;
    Category m_category = ModifierKeys;
    qint32 m_mode = KeyboardMode;
    bool m_distinguish = false;
};
