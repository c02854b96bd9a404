/*
 * Styles a QCheckBox with two square icons from the application's resources, calling
 * ensureSettingsResources() before the style sheet that names them. Toggling stays plain QCheckBox
 * behaviour.
 */
#include "settingscheckbox.h"

#include "settingslog.h"

SettingsCheckbox::SettingsCheckbox(QWidget *parent)
    : QCheckBox(parent)
{
    ensureSettingsResources();
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "QCheckBox {    background: transparent;    padding: 0px;    spacing: 14px;}"
        "QCheckBox::indicator {    width: 16px;    height: 16px;}"
        "QCheckBox::indicator:unchecked {    image: url(:/TaveloDeck/resource/select_square_off.svg);}"
        "QCheckBox::indicator:checked {    image: url(:/TaveloDeck/resource/select_square_on.svg);}"));
}
