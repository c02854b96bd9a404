#include "switchbutton.h"

#include "widgetkitlog.h"

#include <QIcon>

SwitchButton::SwitchButton(QWidget *parent) : QToolButton(parent)
{
    // Its pictures come with the widget kit, whose resources a static library must register.
    ensureWidgetKitResources();
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(40, 20);
    setIconSize(QSize(40, 20));
    initStyle();
    setCheckable(true);
    setSwitch(false);
    connect(this, &QToolButton::toggled, this, &SwitchButton::onToggled);
}

void SwitchButton::setSwitch(bool on)
{
    // Restore whatever blocking state the owner had set, rather than unblocking unconditionally.
    const bool wasBlocked = blockSignals(true);
    setChecked(on);
    onToggled(on);
    blockSignals(wasBlocked);
}

void SwitchButton::onToggled(bool checked)
{
    setIcon(QIcon(checked ? QStringLiteral(":/resource/images/switch_on.svg")
                          : QStringLiteral(":/resource/images/switch_off.svg")));
}

void SwitchButton::initStyle()
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setStyleSheet(QStringLiteral(
        "background-color: transparent; border: none; margin: 0px; padding: 0px; spacing: 8px;"));
}

void SwitchButton::initStyleV2()
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setStyleSheet(QStringLiteral(
        "color: #DFDFDF; background-color: transparent; border: none; margin: 0px; padding: 0px;"
        " spacing: 12px; font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400;"
        " font-size: 14px; line-height: 20px; letter-spacing: 0px;"));
}
