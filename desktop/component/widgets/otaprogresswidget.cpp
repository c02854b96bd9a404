/*
 * Draws three small indicators with QPainter: a percentage ring, a plain disc and a ring with an
 * icon. Setters store state and request a repaint, and paintEvent derives the whole picture from
 * that state.
 */
#include "otaprogresswidget.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

OtaProgressWidget::OtaProgressWidget(QWidget *parent) : QWidget(parent)
{
    setFixedSize(152, 152);
    setStyleSheet(QStringLiteral("background: transparent;"));
}

void OtaProgressWidget::setBackgroundImage(const QString &svgPath)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return;
    // The same 152 px as the fixed widget size, because paintEvent draws the pixmap unscaled at
    // the origin.
    QPixmap pixmap(152, 152);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, 152, 152));
    // Painting has to end before the pixmap is copied into the member.
    painter.end();
    m_background = pixmap;
    m_backgroundLoaded = true;
    update();
}

void OtaProgressWidget::setValue(int percent)
{
    // Out-of-range input is clamped, so 130 shows as 100% and -5 as 0%.
    m_value = qBound(0, percent, 100);
    update();
}

void OtaProgressWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_backgroundLoaded)
        painter.drawPixmap(0, 0, m_background);
    const QColor cyan(QStringLiteral("#00FFE6"));
    painter.setPen(QPen(cyan, 3, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring(width() * 0.5 - 50.5, height() * 0.5 - 50.5, 101, 101);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 90 * 16 puts the start at the top, and the negative span runs clockwise: 25 gives -1440,
    // a quarter turn.
    painter.drawArc(ring, 90 * 16, -int(std::lround(m_value * 360.0 * 16 / 100)));
    QFont font(QStringLiteral("Source Han Sans CN"));
    font.setPointSize(24);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(cyan);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(m_value));
}

CircleWidget::CircleWidget(QWidget *parent) : QWidget(parent) {}

void CircleWidget::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void CircleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_color);
    painter.setPen(Qt::NoPen);
    // The shorter side sets the diameter and the disc sits at the top left, so a 20 x 12 widget
    // shows a 12 px disc at its left edge.
    const int side = qMin(width(), height());
    painter.drawEllipse(QRect(0, 0, side, side));
}

CircularProgressWidget::CircularProgressWidget(QWidget *parent) : QWidget(parent) {}

void CircularProgressWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF arc(10, 10, width() - 20, height() - 20);
    painter.setPen(QPen(m_trackColor, m_penWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(arc, 90 * 16, 360 * 16);
    painter.setPen(QPen(m_progressColor, m_penWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(arc, 90 * 16, -int(double(m_value) / m_maximum * 360) * 16);
    // A new pixmap has undefined content, so it is cleared first; with no readable icon it stays
    // transparent and drawing it leaves the rings unchanged.
    QPixmap icon(12, 12);
    icon.fill(Qt::transparent);
    QSvgRenderer renderer(m_iconPath);
    if (renderer.isValid()) {
        QPainter iconPainter(&icon);
        renderer.render(&iconPainter, QRectF(0, 0, 12, 12));
    }
    painter.drawPixmap(width() / 2 - 6, height() / 2 - 6, icon);
}
