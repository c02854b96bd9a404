/*
 * Fills the area between its rectangle and a rounded rectangle inside it with one colour.
 */
#include "roundwidget.h"

#include <QPainter>
#include <QPainterPath>

RoundWidget::RoundWidget(QWidget* parent, const QColor& color) : QWidget(parent), m_color(color) {}

void RoundWidget::setBorderRadius(int radius)
{
    // The same radius neither repaints nor emits, so bound properties do not echo it.
    if (radius == m_borderRadius)
        return;
    m_borderRadius = radius;
    update();
    emit borderRadiusChanged();
}

void RoundWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_borderRadius, m_borderRadius);
    path.addRect(QRectF(rect()));
    // What lies in both shapes counts twice, which is even, and stays unfilled.
    path.setFillRule(Qt::OddEvenFill);
    painter.setPen(m_color);
    painter.setBrush(m_color);
    painter.drawPath(path);
}
