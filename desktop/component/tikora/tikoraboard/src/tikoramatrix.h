#pragma once

#include "tikoradef.h"

#include <QColor>
#include <QList>
#include <QObject>

// One cell of the display.
struct TikoraPixel
{
    int row = 0;
    int column = 0;
    QColor color;
};

// The colours of the display's cells, and the drawing of one layer into them. Cell (x, y) is
// column x from the left, row y from the top; writes outside the matrix are skipped.
class TikoraMatrix : public QObject
{
    Q_OBJECT
public:
    explicit TikoraMatrix(QObject* parent = nullptr);

    void resize(int rows, int columns);
    void clear(const QColor& color);
    void setPixel(int x, int y, const QColor& color);
    QColor getPixel(int x, int y) const;
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    // Draws the layer's box, then its text or icon. With autoMarquee set this writes the
    // layer's marquee flag, which is why the layer is not const.
    void applyLayer(TikoraLayer& layer, const QColor& defaultTextColor);

    // The width in columns of a layer's text: glyphs and a one-column gap between them.
    static int textWidth(const TikoraLayer& layer);
    // Where a content tw columns wide starts within the layer, by the layer's gravity.
    static int alignmentOffset(const TikoraLayer& layer, int contentWidth);

private:
    void drawText(TikoraLayer& layer, const QColor& defaultTextColor);
    void drawIcon(const TikoraLayer& layer);

    int m_rows = 0;
    int m_columns = 0;
    QList<QList<TikoraPixel>> m_pixels;
};
