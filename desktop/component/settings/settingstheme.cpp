/*
 * Builds the fonts and the one style sheet that the settings widgets share. The sheet finds its
 * targets by object name and by dynamic property, so a widget gets its look only if those strings
 * match exactly.
 */
#include "settingstheme.h"

namespace SettingsTheme {

// The size is in pixels, not points, so it matches the px sizes in the style sheet.
QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Source Han Sans SC"));
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

QString styleSheet()
{
    // Built on the first call and shared afterwards. Order matters: the rules for tab bar buttons
    // and for window buttons are equally specific, so the tab bar's win only because they come
    // later. The accent and danger rules win over the plain button rule through their extra
    // attribute selector. Property selectors are evaluated when a widget is polished; a role or
    // variant changed after that needs a new polish to show.
    static const QString sheet = QStringLiteral(
        "#settingsWindow { background: #252629; font-family: \"Source Han Sans SC\"; font-size: 14px; }\n"
        "#settingsWindow QLabel { font-family: \"Source Han Sans SC\"; font-size: 14px; }\n"
        "QMessageBox { background-color: #252629; }\n"
        "QMessageBox QLabel { color: #FFFFFF; font-family: \"Source Han Sans SC\"; font-size: 14px; }\n"
        "QMessageBox QPushButton { background: transparent; border: 1px solid #404249; border-radius: 6px;"
        " color: #FFFFFF; font-size: 14px; padding: 4px 20px; min-width: 68px; }\n"
        "QMessageBox QPushButton:hover { background: #404249; border-color: transparent; }\n"
        "QLabel[role=\"title\"] { color: #FFFFFF; font-weight: bold; }\n"
        "QLabel[role=\"subtitle\"] { color: #A6A6A6; }\n"
        "QLabel[role=\"value\"] { color: #FFFFFF; }\n"
        "#settingsWindow QPushButton { background: transparent; border: 1px solid #404249; border-radius: 6px;"
        " color: #FFFFFF; font-size: 14px; padding: 4px 20px; }\n"
        "#settingsWindow QPushButton:hover { background: #404249; border-color: transparent; }\n"
        "#settingsWindow QPushButton[variant=\"accent\"] { color: #00FFE6; }\n"
        "#settingsWindow QPushButton[variant=\"accent\"]:hover { background: rgba(0, 255, 230, 10%); }\n"
        // A lighter red than the status red: readable on the card ground.
        "#settingsWindow QPushButton[variant=\"danger\"] { color: #FF7A7C; }\n"
        "#settingsWindow QPushButton[variant=\"danger\"]:hover { background: rgba(255, 122, 124, 10%); }\n"
        "#settingsWindow QLineEdit { background: #313338; border: 1px solid #404249; border-radius: 6px;"
        " color: #FFFFFF; font-size: 14px; padding: 0 8px; selection-background-color: #404249; }\n"
        "#settingsWindow QLineEdit:hover { border-color: #A6A6A6; }\n"
        "#settingsWindow QLineEdit:focus { background: #242629; border-color: #A6A6A6; }\n"
        "#settingsTabBar { background: #313338; border-radius: 4px; }\n"
        "#settingsTabBar QPushButton { background: transparent; border: none; border-radius: 4px;"
        " color: #FFFFFF; font-size: 14px; }\n"
        "#settingsTabBar QPushButton:hover { background: #404249; }\n"
        "#settingsTabBar QPushButton:checked { background: #404249; color: #00FFE6; font-weight: bold; }\n");
    return sheet;
}

} // namespace SettingsTheme
