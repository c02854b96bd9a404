/*
 * Keeps the picture as it was given in m_source and builds the shown pixmap from it again whenever
 * the picture or the mask colour changes, so one tint is not laid over another.
 */
#include "roundpixlabel.h"

#include <QPainter>

RoundPixLabel::RoundPixLabel(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

void RoundPixLabel::setPixmap(const QPixmap& pixmap)
{
    m_source = pixmap;
    updatePixmapWithMask();
}

void RoundPixLabel::setMaskColor(const QColor& color)
{
    if (color == m_maskColor)
        return;
    m_maskColor = color;
    updatePixmapWithMask();
}

void RoundPixLabel::updatePixmapWithMask()
{
    if (m_source.isNull()) {
        clear();
        return;
    }
    if (m_maskColor.alpha() == 0) {
        // The qualified name matters: a plain setPixmap would call this class's own and recurse.
        QLabel::setPixmap(m_source);
        return;
    }
    QPixmap tinted(m_source.size());
    tinted.setDevicePixelRatio(m_source.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, m_source);
    // SourceIn scales the fill by the alpha already painted, so the picture has to be drawn first;
    // where it is transparent, the result stays transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), m_maskColor);
    painter.end();
    QLabel::setPixmap(tinted);
}

void RoundPixLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
}
