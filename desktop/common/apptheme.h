#pragma once

#include <QPalette>
#include <QString>

class QApplication;

// The application's one look: a dark palette and the style sheet whose colours derive from it.
// Every window, including dialogs made by Qt itself (file choosers, message boxes, colour
// pickers), takes its colours from here, so a new dialog is readable without styling of its own.
namespace AppTheme {
// Light text on dark ground in every colour group; disabled text stays readable but dimmer.
QPalette palette();
// Rules for the widget classes the palette alone does not reach (menus, tool tips, scroll bars,
// item views, check and radio indicators, Qt's own dialogs).
QString styleSheet();
// Sets both on the application. The application does this once before its first window; tests
// that judge how windows look call it the same way.
void apply(QApplication &app);
}  // namespace AppTheme
