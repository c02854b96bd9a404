#pragma once

#include "hotkeykeytables.h"

#include <QList>
#include <QString>

// The hotkey parser of the action engine: the rules of InputSimulator::parseHotKeyPrivate over
// the engine's own copy of the key tables, with "Fn" as a modifier token. The action engine
// installs its tables when it is constructed (ActionManager::parseHotKey and getKeyCode forward
// here); until then the first parse takes them for the keyboard layout of that moment. Parsing
// runs on any thread.
namespace ActionHotkeys {

// The tables the engine resolves names with: the display names of KeyNameMapper, the German or
// the standard one-key table, the simulator's key names and its mouse names.
HotkeyKeyTables engineTables(bool germanLayout);
void installKeyTables(const HotkeyKeyTables &tables);

// The codes of one hotkey text; unknown names are logged and left out.
QList<quint16> parseHotKey(const QString &text);
// The code of one key name, or HotkeyKeyTables::kUnknownKey.
quint16 getKeyCode(const QString &name);

} // namespace ActionHotkeys
