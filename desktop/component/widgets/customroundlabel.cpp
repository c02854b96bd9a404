/*
 * Draws the label's pixmap through a clip path with four separately rounded corners. paintEvent()
 * replaces QLabel's painting entirely, so text, alignment and frame are not drawn. The path is
 * rebuilt from the current size and radii at each paint, so resizing needs no extra work.
 */
#include "customroundlabel.h"

#include <QPainter>
#include <QPainterPath>

CustomRoundLabel::CustomRoundLabel(QWidget *parent) : QLabel(parent) {}

void CustomRoundLabel::setCornerRadius(int topLeft, int topRight, int bottomRight, int bottomLeft)
{
    m_topLeftRadius = topLeft;
    m_topRightRadius = topRight;
    m_bottomRightRadius = bottomRight;
    m_bottomLeftRadius = bottomLeft;
}

void CustomRoundLabel::createClipPath(QPainterPath &path) const
{
    // The last pixel column and row. In a label 100 wide w is 99, and a top-right radius of 8
    // makes the curve run from (91, 0) to (99, 8).
    const qreal w = width() - 1;
    const qreal h = height() - 1;

    // Each rounded corner: the two edges stop r short of it and a quadratic curve with the
    // corner as control point joins them. Traced clockwise from the top-right corner.
    if (m_topRightRadius > 0) {
        path.moveTo(w - m_topRightRadius, 0);
        path.quadTo(w, 0, w, m_topRightRadius);
    } else {
        // A radius of zero or less gives a square corner; the path then simply passes through the
        // corner point.
        path.moveTo(w, 0);
    }
    if (m_bottomRightRadius > 0) {
        path.lineTo(w, h - m_bottomRightRadius);
        path.quadTo(w, h, w - m_bottomRightRadius, h);
    } else {
        path.lineTo(w, h);
    }
    if (m_bottomLeftRadius > 0) {
        path.lineTo(m_bottomLeftRadius, h);
        path.quadTo(0, h, 0, h - m_bottomLeftRadius);
    } else {
        path.lineTo(0, h);
    }
    if (m_topLeftRadius > 0) {
        path.lineTo(0, m_topLeftRadius);
        path.quadTo(0, 0, m_topLeftRadius, 0);
    } else {
        path.lineTo(0, 0);
    }
    // Draws the top edge, from the end of the top-left corner back to the starting point.
    path.closeSubpath();
}

void CustomRoundLabel::paintEvent(QPaintEvent *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    createClipPath(clip);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(QRect(0, 0, width(), height()), picture, picture.rect());
}
