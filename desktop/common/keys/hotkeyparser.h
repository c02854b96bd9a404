#pragma once

#include <QList>
#include <QString>

// The entry point with which the hotkey workers and the accessory bridge read a stored hotkey
// text: hotkeys joined by ", ", each parsed by the action engine's parser.
class HotkeyParser
{
public:
    // The process-wide parser; creating it builds the key tables.
    static HotkeyParser *instance();

    // The codes of every hotkey of the text, in order. A part that holds " + " (other than as
    // part of "NumPad +") gives nothing; an empty text gives an empty list.
    QList<quint16> parse(const QString &text) const;

private:
    HotkeyParser();
};
