/*
 * Draws a checkable button as a pill with a sliding knob. A change of the checked state emits
 * toggled, which starts an animation of the knobPos property; its steps go through setKnobPos,
 * which repaints.
 */
#include "settingsswitch.h"

#include "settingstheme.h"

#include <QPainter>
#include <QPropertyAnimation>

SettingsSwitch::SettingsSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(40, 20);
    setCursor(Qt::PointingHandCursor);
    m_animation = new QPropertyAnimation(this, "knobPos", this);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) { animateTo(on ? 1.0 : 0.0); });
}

void SettingsSwitch::setInitialChecked(bool checked)
{
    // Blocking keeps toggled from both outside listeners and the animation, so the knob jumps; the
    // earlier blocking state is put back at the end.
    const bool blocked = blockSignals(true);
    setChecked(checked);
    m_animation->stop();
    m_knobPos = checked ? 1.0 : 0.0;
    update();
    blockSignals(blocked);
}

void SettingsSwitch::setKnobPos(double pos)
{
    m_knobPos = pos;
    update();
}

QSize SettingsSwitch::sizeHint() const
{
    return QSize(40, 20);
}

void SettingsSwitch::animateTo(double target)
{
    m_animation->stop();
    // Starts from where the knob is now, so a quick second click turns it round without a jump.
    m_animation->setStartValue(m_knobPos);
    m_animation->setEndValue(target);
    m_animation->start();
}

void SettingsSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool on = isChecked();
    painter.setBrush(on ? SettingsTheme::Accent : SettingsTheme::SwitchOffTrack);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
    painter.setBrush(on ? SettingsTheme::SwitchKnobOn : QColor(Qt::white));
    // The centre runs from x 10 to 30; with radius 8 that leaves 2 pixels at either end.
    painter.drawEllipse(QPointF(m_knobPos * 20 + 10, height() / 2.0), 8, 8);
}
