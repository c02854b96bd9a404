#pragma once

#include <QMap>
#include <QString>

// The names under which keys appear in hotkey texts: the name of each macOS virtual key code that
// the hotkey selector shows and writes, and the reverse tables that turn names back into codes.
// Names from the display texts are translated in the interface language of the moment the mapper
// is built; the process-wide mapper is built once and never refreshed (a language switch restarts
// the application).
class KeyNameMapper
{
public:
    // The process-wide mapper, built on first use from any thread.
    static KeyNameMapper *instance();

    // A mapper in the interface language of this moment; instance() is the one the process uses.
    KeyNameMapper();

    // Key code -> name, 78 entries.
    const QMap<quint16, QString> &getKeyNames() const { return m_keyNames; }
    // Name -> key code, the reverse of getKeyNames().
    const QMap<QString, quint16> &getOriginalMap() const { return m_originalMap; }
    // The 17 keypad names of getKeyNames() (not keypad Clear) and Caps Lock -> key code.
    const QMap<QString, quint16> &getspecialKeyMap() const { return m_specialKeyMap; }
    // Modifier symbols, plain and sided -> key code, 12 entries.
    const QMap<QString, quint16> &getModifierKeyMap() const { return m_modifierKeyMap; }

    // The fixed display name of every key of a US or a German keyboard (114 codes each), as the
    // keys are labelled, whatever the interface language: "Z" and "Y" swap, "Ü", "Ziffernblock 1",
    // "Pos1" on the German one. Built once, read-only, any thread.
    static const QMap<quint16, QString> &displayNames(bool german);

private:
    QMap<quint16, QString> m_keyNames;
    QMap<QString, quint16> m_originalMap;
    QMap<QString, quint16> m_specialKeyMap;
    QMap<QString, quint16> m_modifierKeyMap;
};
