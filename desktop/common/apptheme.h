#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

// The application's one look: a dark palette and the style sheet whose colours derive from it.
// Every window, including dialogs made by Qt itself (file choosers, message boxes, colour
// pickers), takes its colours from here, so a new dialog is readable without styling of its own.
namespace AppTheme {
// The colours the palette is made of, for widgets that paint themselves: built on each call, so
// that constants of other files may be initialised from them.
inline QColor deepest() { return QColor(0x18, 0x19, 0x1B); }
inline QColor ground() { return QColor(0x1E, 0x1F, 0x22); }
// Cards and controls at rest.
inline QColor raised() { return QColor(0x31, 0x33, 0x38); }
// A hovered card.
inline QColor raisedHover() { return QColor(0x40, 0x42, 0x49); }
// Borders, and controls hovered or opened.
inline QColor edge() { return QColor(0x4F, 0x50, 0x58); }
inline QColor text() { return QColor(0xFF, 0xFF, 0xFF); }
// Secondary text, and the border of a hovered control.
inline QColor dimText() { return QColor(0xA6, 0xA6, 0xA6); }
// Dots that ask for attention, such as a pending update.
inline QColor attention() { return QColor(0xFF, 0x50, 0x50); }

// Light text on dark ground in every colour group; disabled text stays readable but dimmer.
QPalette palette();
// Rules for the widget classes the palette alone does not reach (menus, tool tips, scroll bars,
// item views, check and radio indicators, Qt's own dialogs).
QString styleSheet();
// Sets both on the application. The application does this once before its first window; tests
// that judge how windows look call it the same way.
void apply(QApplication &app);
}  // namespace AppTheme
