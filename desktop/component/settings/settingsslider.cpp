/*
 * Draws and operates an integer slider. Pointer, wheel and setValue() input is clamped to the
 * range, and valueChanged is emitted only when the value really changes, for calls from code as
 * well as for user input; a caller that mirrors a value must block signals. valueFromX() and
 * paintEvent() use the same geometry in opposite directions and have to be changed together.
 */
#include "settingsslider.h"

#include "settingstheme.h"
#include "valuewheelguard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

SettingsSlider::SettingsSlider(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(320, 32);
    setCursor(Qt::PointingHandCursor);
    ValueWheelGuard::holdOwnControl(*this);
}

// A maximum below the minimum is raised to it. The current value is pulled into the new range and
// announced if it moves: 100 becomes 50 for a range of 5 to 50.
void SettingsSlider::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = qMax(minimum, maximum);
    const int clamped = qBound(m_minimum, m_value, m_maximum);
    if (clamped == m_value)
        return;
    m_value = clamped;
    update();
    emit valueChanged(m_value);
}

void SettingsSlider::setValue(int value)
{
    applyValue(qBound(m_minimum, value, m_maximum));
}

void SettingsSlider::applyValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit valueChanged(m_value);
}

void SettingsSlider::setValueVisible(bool visible)
{
    if (visible == m_valueVisible)
        return;
    m_valueVisible = visible;
    update();
}

int SettingsSlider::trackWidth() const
{
    // Keeps 32 px free on the right for the number: 24 for its text and 8 as a gap.
    return m_valueVisible ? width() - 32 : width();
}

QRect SettingsSlider::trackRect() const
{
    return QRect(0, height() / 2 - 2, trackWidth(), 4);
}

int SettingsSlider::valueFromX(int x) const
{
    // The centre of the 14 px knob travels from 7 to 7 before the track's end. On a 320 px track
    // with range 5 to 300, x = 160 gives 153 / 306 = 0.5, then 5 + round(147.5) = 153.
    const int span = trackWidth() - 14;
    double ratio = 0.0;
    // A track too narrow for the knob yields the minimum instead of a division by zero.
    if (span >= 1)
        ratio = qBound(0.0, double(x - 7) / span, 1.0);
    // std::round rounds half away from zero.
    return m_minimum + int(std::round((m_maximum - m_minimum) * ratio));
}

void SettingsSlider::takeFromPointer(int x)
{
    const int value = valueFromX(x);
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit valueChanged(m_value);
}

void SettingsSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        takeFromPointer(int(event->position().x()));
    QWidget::mousePressEvent(event);
}

void SettingsSlider::mouseMoveEvent(QMouseEvent *event)
{
    // Move events report no button of their own, so the held buttons are tested.
    if (event->buttons() & Qt::LeftButton)
        takeFromPointer(int(event->position().x()));
    QWidget::mouseMoveEvent(event);
}

void SettingsSlider::wheelEvent(QWheelEvent *event)
{
    const int steps = ValueWheelGuard::notches(*event, m_wheelRest);
    // Taken at an end too, as a focused choice box takes it: the page does not jump under it.
    event->accept();
    applyValue(qBound(m_minimum, m_value + steps, m_maximum));
}

void SettingsSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int tw = trackWidth();
    const int h = height();
    painter.setBrush(SettingsTheme::SliderTrack);
    painter.drawRoundedRect(QRect(0, h / 2 - 2, tw, 4), 2, 2);
    // An empty range draws the knob at the left end rather than dividing by zero.
    const double f = m_maximum > m_minimum ? double(m_value - m_minimum) / (m_maximum - m_minimum) : 0.0;
    painter.setBrush(SettingsTheme::Accent);
    // The fill's end is never more than 7 px from the knob's centre, so the knob covers it.
    painter.drawRoundedRect(QRect(0, h / 2 - 2, qRound(tw * f), 4), 2, 2);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF((tw - 14) * f + 7, (2 * (h / 2) - 1) / 2), 7, 7);
    if (m_valueVisible) {
        painter.setPen(SettingsTheme::TextSecondary);
        painter.setFont(SettingsTheme::font(13, false));
        painter.drawText(QRect(width() - 24, 0, 24, h), Qt::AlignRight | Qt::AlignVCenter, QString::number(m_value));
    }
}
