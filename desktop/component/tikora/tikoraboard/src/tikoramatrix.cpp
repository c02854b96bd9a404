/*
 * Keeps a grid of cell colours and paints layers into it in the order of the applyLayer calls, so
 * a later layer covers an earlier one. applyLayer fills the layer's box, then leaves the content
 * to drawText or drawIcon. Their cells go through setPixel, whose bounds check lets scrolling text
 * start left of the matrix or run past its right edge.
 */
#include "tikoramatrix.h"

#include "tikorafontmanager.h"

namespace {

bool usableColor(const QString& text, QColor& color)
{
    if (text.isEmpty())
        return false;
    color = QColor::fromString(text);
    return color.isValid();
}

} // namespace

TikoraMatrix::TikoraMatrix(QObject* parent)
    : QObject(parent)
{
    resize(16, 52);
}

// Cells are stored by column, so they are indexed [x][y]. Resizing discards the colours and starts
// black, and a negative size counts as zero.
void TikoraMatrix::resize(int rows, int columns)
{
    m_rows = qMax(0, rows);
    m_columns = qMax(0, columns);
    m_pixels.clear();
    m_pixels.reserve(m_columns);
    for (int x = 0; x < m_columns; ++x) {
        QList<TikoraPixel> column;
        column.reserve(m_rows);
        for (int y = 0; y < m_rows; ++y)
            column.append(TikoraPixel{y, x, QColor(Qt::black)});
        m_pixels.append(column);
    }
}

void TikoraMatrix::clear(const QColor& color)
{
    for (auto& column : m_pixels) {
        for (auto& pixel : column)
            pixel.color = color;
    }
}

void TikoraMatrix::setPixel(int x, int y, const QColor& color)
{
    if (x < 0 || x >= m_columns || y < 0 || y >= m_rows)
        return;
    m_pixels[x][y].color = color;
}

QColor TikoraMatrix::getPixel(int x, int y) const
{
    if (x < 0 || x >= m_columns || y < 0 || y >= m_rows)
        return QColor(Qt::black);
    return m_pixels.at(x).at(y).color;
}

int TikoraMatrix::textWidth(const TikoraLayer& layer)
{
    int sum = 0;
    for (const QChar ch : layer.text)
        sum += TikoraFontManager::getCharWidth(ch, layer) + 1;
    // The gap counted after the last glyph is taken off again: three glyphs 3 columns wide give 12
    // - 1 = 11.
    return sum > 0 ? sum - 1 : sum;
}

// In a layer 20 wide, content of 11 starts at column 4 when centred and at 9 when right-aligned.
// Content wider than the layer gives a negative offset there.
int TikoraMatrix::alignmentOffset(const TikoraLayer& layer, int contentWidth)
{
    switch (layer.gravity) {
    case 1:
        return (layer.width - contentWidth) / 2;
    case 2:
        return layer.width - contentWidth;
    default:
        return 0;
    }
}

void TikoraMatrix::applyLayer(TikoraLayer& layer, const QColor& defaultTextColor)
{
    QColor box;
    if (usableColor(layer.backgroundColor, box) && layer.height > 0 && layer.width > 0) {
        for (int x = layer.x; x < layer.x + layer.width; ++x) {
            for (int y = layer.y; y < layer.y + layer.height; ++y)
                setPixel(x, y, box);
        }
    }
    // Checked after the box is painted, so a hidden layer still shows its background.
    if (!layer.visible)
        return;
    if (layer.type == 0 && !layer.text.isEmpty())
        drawText(layer, defaultTextColor);
    else if (layer.type == 1 && !layer.icon.isNull())
        drawIcon(layer);
}

void TikoraMatrix::drawText(TikoraLayer& layer, const QColor& defaultTextColor)
{
    const int tw = textWidth(layer);
    if (layer.autoMarquee)
        layer.marquee = layer.width < tw;

    QColor color;
    if (!usableColor(layer.color, color))
        color = defaultTextColor.isValid() ? defaultTextColor : QColor(Qt::white);

    const int a = alignmentOffset(layer, tw);
    // Only mode 1 cuts scrolling text at the layer's edges; otherwise it may run on over
    // neighbouring cells.
    const bool clipToLayer = layer.marquee && layer.marqueeMode == 1;
    int pen = layer.x + a + (layer.marquee ? layer.marqueeOffset : 0);
    const TikoraFontType fontType = TikoraFontType(layer.fontType);
    for (const QChar ch : layer.text) {
        const TikoraCharData glyph = TikoraFontManager::getCharData(ch, layer.height, fontType);
        if (glyph.width != 0 && !glyph.columns.isEmpty()) {
            // Centres the glyph vertically: 10 rows in a layer of 16 leave 3 above.
            const int top = layer.y + (layer.height - int(glyph.height)) / 2;
            const int columns = qMin(int(glyph.width), int(glyph.columns.size()));
            for (int k = 0; k < columns; ++k) {
                const int X = pen + k;
                if (clipToLayer && (X < layer.x || X >= layer.x + layer.width))
                    continue;
                const quint16 word = glyph.columns.at(k);
                for (int i = 0; i < glyph.height && i < 16; ++i) {
                    if (word & (1u << i))
                        setPixel(X, top + (glyph.height - 1 - i), color);
                }
            }
        }
        pen += glyph.width + 1;
    }
}

void TikoraMatrix::drawIcon(const TikoraLayer& layer)
{
    const QImage icon = layer.icon.convertToFormat(QImage::Format_ARGB32);
    const int left = layer.x + alignmentOffset(layer, icon.width());
    for (int i = 0; i < icon.width(); ++i) {
        for (int j = 0; j < icon.height(); ++j) {
            const QRgb rgba = icon.pixel(i, j);
            // Nearly transparent pixels are skipped, so what was painted before stays visible
            // around the icon.
            if (qAlpha(rgba) > 10)
                setPixel(left + i, layer.y + j, QColor::fromRgba(rgba));
        }
    }
}
