/*
 * Holds the shape and colours of a rounded panel and draws them in paintEvent. Each setter stores
 * its values and calls update(), which only schedules a repaint, so several changes in a row can
 * end in one paint.
 */
#include "qborderwidget.h"

#include <QPainter>
#include <QPen>

QBorderWidget::QBorderWidget(QWidget *parent, int radius, const QColor &borderColor,
                             const QColor &backgroundColor, int borderWidth)
    : QWidget(parent)
    , m_radius(radius)
    , m_borderColor(borderColor)
    , m_backgroundColor(backgroundColor)
    , m_borderWidth(borderWidth)
{
    // Leaves the corners outside the rounded rectangle see-through.
    setAttribute(Qt::WA_TranslucentBackground);
}

void QBorderWidget::setBorderStyle(int radius, const QColor &borderColor, int borderWidth)
{
    m_radius = radius;
    m_borderColor = borderColor;
    m_borderWidth = borderWidth;
    update();
}

void QBorderWidget::setBorderRadius(int radius)
{
    m_radius = radius;
    update();
}

void QBorderWidget::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void QBorderWidget::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void QBorderWidget::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

void QBorderWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the rectangle's edge, so the inset keeps the stroke inside the widget:
    // at width 100 and border 2 the rectangle spans 2 to 98 and the stroke reaches 1 to 99.
    const QRectF area(m_borderWidth, m_borderWidth, width() - 2 * m_borderWidth, height() - 2 * m_borderWidth);
    // Width 0 is Qt's one-pixel cosmetic pen: the outline is still drawn.
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    painter.setBrush(m_backgroundColor);
    painter.drawRoundedRect(area, m_radius, m_radius, Qt::AbsoluteSize);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.end();
    QWidget::paintEvent(event);
}
