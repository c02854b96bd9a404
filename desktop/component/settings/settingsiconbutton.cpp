/*
 * Sets up a flat 20 by 20 button, registering the resources first because the icon path points
 * into them.
 */
#include "settingsiconbutton.h"

#include "settingslog.h"

SettingsIconButton::SettingsIconButton(QWidget *parent)
    : QToolButton(parent)
{
    ensureSettingsResources();
    setFixedSize(20, 20);
    setIconSize(QSize(20, 20));
    setIcon(QIcon(QStringLiteral(":/TaveloDeck/settings/assets/copy.svg")));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
}
