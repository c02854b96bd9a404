/*
 * Draws a centred frame with the proportions of the screen and, if asked, a grid of key outlines
 * scaled to it. The parameters must be set before a resize, because resizeEvent derives the frame
 * size from them, once. paintEvent and keyRects both centre that frame in the widget, so the keys
 * move with it.
 */
#include "transparencywidget.h"

#include <QPainter>
#include <QPen>
#include <QResizeEvent>

TransparencyWidget::TransparencyWidget(QWidget *parent)
    : QWidget(parent)
{
}

void TransparencyWidget::setScreenSaverParam(const ScreenSaverParam &param)
{
    // Neither the frame size nor the picture is refreshed here.
    m_param = param;
}

void TransparencyWidget::setDisplayKey(bool display)
{
    m_displayKey = display;
    update();
}

void TransparencyWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    const bool unset = m_drawRectSize.width() < 0 || m_drawRectSize.height() < 0;
    if (size.width() > 0 && size.height() > 0 && unset && m_param.screenWidth > 0
        && m_param.screenHeight > 0) {
        // The frame is 500 wide whatever the widget's size: a 1920 x 1080 screen gives 500 x 281,
        // the fraction being cut off.
        const double ratio = double(m_param.screenWidth) / double(m_param.screenHeight);
        m_drawRectSize = QSize(500, int(500.0 / ratio));
    }
}

void TransparencyWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    const int left = (width() - m_drawRectSize.width()) / 2;
    const int top = (height() - m_drawRectSize.height()) / 2;
    painter.drawRect(QRect(left, top, m_drawRectSize.width(), m_drawRectSize.height()));

    if (!m_displayKey || m_param.layoutType != 1)
        return;
    for (const QRect &key : keyRects())
        painter.drawRoundedRect(key, 5, 5, Qt::AbsoluteSize);
}

QList<QRect> TransparencyWidget::keyRects() const
{
    QList<QRect> keys;
    if (m_param.screenWidth <= 0 || m_param.rows < 1 || m_drawRectSize.width() < 0)
        return keys;
    const int left = (width() - m_drawRectSize.width()) / 2;
    const int top = (height() - m_drawRectSize.height()) / 2;
    // Key sizes and pitches are in screen pixels and get scaled; the grid offsets are added as
    // they are, in widget pixels.
    const float scale = float(double(m_drawRectSize.width()) / double(m_param.screenWidth));
    const int originX = left + m_param.gridOffsetX;
    const int originY = top + m_param.gridOffsetY;
    const int pitchX = m_param.keyWidth + m_param.keySpacingX;
    const int pitchY = m_param.keyHeight + m_param.keySpacingY;
    const int keyW = int(m_param.keyWidth * scale);
    const int keyH = int(m_param.keyHeight * scale);
    auto keyAt = [&](int column, int row, int w) {
        const int x = int(column * pitchX * scale + originX);
        const int y = int(row * pitchY * scale + originY);
        keys.append(QRect(x, y, w, keyH));
    };
    for (int row = 0; row < m_param.rows - 1; ++row) {
        for (int column = 0; column < m_param.columns; ++column)
            keyAt(column, row, keyW);
    }
    // In the last row one wide key replaces the final two, so five columns give three normal keys
    // and a wide one. With a single column this row stays empty.
    const int last = m_param.rows - 1;
    for (int column = 0; column < m_param.columns - 2; ++column)
        keyAt(column, last, keyW);
    if (m_param.columns >= 2)
        keyAt(m_param.columns - 2, last, int((m_param.keySpacingX + 2 * m_param.keyWidth) * scale));
    return keys;
}
