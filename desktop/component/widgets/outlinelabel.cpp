/*
 * Turns a JSON font description into stored font, colour and alignment, and paints the label's
 * text from them as glyph paths instead of using QLabel's own drawing. Paths are what allow an
 * outline under the fill. At paint time each line is fitted to the width, centred and placed on a
 * baseline that follows the alignment; the selection frame comes last and so lies on top.
 */
#include "outlinelabel.h"

#include "common.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

OutlineLabel::OutlineLabel(QWidget *parent) : QLabel(parent) {}

void OutlineLabel::SetFontObject(QJsonObject font)
{
    m_font.setFamily(font.value(QLatin1String("FontName")).toString());
    // A missing or non-positive size keeps the size set before, unlike the other fields, which
    // fall back to fixed defaults.
    const int size = font.value(QLatin1String("Size")).toInt();
    if (size > 0)
        m_font.setPixelSize(size);
    m_font.setWeight(QFont::Bold);

    const QString align = font.value(QLatin1String("Align")).toString();
    if (align == QLatin1String("top"))
        setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    else if (align == QLatin1String("center"))
        setAlignment(Qt::AlignVCenter | Qt::AlignHCenter);
    else
        setAlignment(Qt::AlignBottom | Qt::AlignHCenter);

    // Accepts 1 to 99; anything else, such as 700, becomes 50.
    int weight = font.value(QLatin1String("Weight")).toInt(50);
    if (weight < 1 || weight > 99)
        weight = 50;
    Common::setFontWeight(m_font, weight);

    // The number is packed as 0xRRGGBB, so 16746496 (0xFF8800) gives red 255, green 136, blue 0.
    // White stands in when the field is missing, and the colour is always opaque.
    const int rgb = font.value(QLatin1String("Color")).toInt(0xFFFFFF);
    m_textColor = QColor::fromRgb(QRgb(rgb) | 0xFF000000u);
    m_showTitle = font.value(QLatin1String("ShowTitle")).toBool(true);
    m_outlineColor = QColor(0, 0, 0);
    update();
}

void OutlineLabel::setSelected(bool selected, double radius)
{
    m_selected = selected;
    m_borderRadius = radius;
}

void OutlineLabel::drawGlyphPath(QPainter &painter, const QPainterPath &path) const
{
    // Both colours are invalid until SetFontObject has run; until then the text is plain black
    // with no outline. The stroke must come before the fill, or it would cover the edges of the
    // letters.
    if (m_outlineColor.isValid()) {
        painter.save();
        // Centred on the glyph edges; the fill covers its inner half, leaving about 1 px outside.
        painter.strokePath(path, QPen(m_outlineColor, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.restore();
    }
    painter.fillPath(path, m_textColor.isValid() ? m_textColor : QColor(Qt::black));
}

void OutlineLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const QString title = text();

    if (!title.isEmpty() && m_showTitle) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics metrics(m_font);
        const Qt::Alignment flags = alignment();
        const QStringList parts = title.split(QLatin1Char('\n'));
        auto centredX = [&](const QString &line, const QFont &font) {
            // QRect::right() is left + width - 1, hence the + 1. A 72 px wide label and a 40 px
            // line give (71 - 40 + 1) / 2 = 16.
            return r.left() + (r.right() - r.left() - QFontMetrics(font).horizontalAdvance(line) + 1) / 2;
        };
        // A line wider than the key is drawn smaller (to two thirds of its size at the least),
        // then cut with an ellipsis, so that its start and end show instead of being clipped off.
        const int room = std::max(1, r.width() - 4);
        auto fitted = [&](const QString &line, QFont *font) {
            *font = m_font;
            const int advance = metrics.horizontalAdvance(line);
            if (advance <= room)
                return line;
            // pixelSize() is -1 for a font sized in points, so the line height stands in for it.
            const int size = m_font.pixelSize() > 0 ? m_font.pixelSize() : metrics.height();
            const int smallest = std::max(6, (size * 2 + 2) / 3);
            font->setPixelSize(std::max(smallest, size * room / advance));
            const QFontMetrics smaller(*font);
            return smaller.horizontalAdvance(line) <= room ? line : smaller.elidedText(line, Qt::ElideRight, room);
        };
        auto drawLine = [&](const QString &line, int y) {
            QFont font;
            // Fitting comes first, since centring must measure the text and font actually drawn.
            const QString shown = fitted(line, &font);
            QPainterPath path;
            path.addText(centredX(shown, font), y, font, shown);
            drawGlyphPath(painter, path);
        };

        if (parts.size() == 1) {
            // Baselines use the metrics of the full-size font, so a shrunken line keeps the
            // baseline it would have had unshrunk.
            int y;
            if (flags & Qt::AlignTop)
                y = r.top() + metrics.ascent();
            else if (flags & Qt::AlignBottom)
                y = r.bottom() - metrics.descent();
            else
                y = r.top() + metrics.ascent() + (r.bottom() - r.top() - metrics.height() + 1) / 2;
            drawLine(title, y);
        } else {
            const int n = int(parts.size());
            const int spacing = metrics.lineSpacing();
            // Only the gaps between lines use the line spacing: two lines of height 24 and spacing
            // 26 take 24 + 26 = 50.
            const int block = metrics.height() + (n - 1) * spacing;
            int y0;
            if (flags & Qt::AlignTop)
                y0 = r.top() + metrics.ascent();
            else if (flags & Qt::AlignVCenter)
                y0 = r.top() + metrics.ascent() + (r.bottom() - r.top() - block + 1) / 2;
            else
                y0 = r.bottom() - block + metrics.ascent();
            for (int i = 0; i < n; ++i)
                drawLine(parts.at(i), y0 + i * spacing);
        }
    }

    if (m_selected) {
        painter.save();
        painter.setPen(QPen(QColor(0, 255, 230), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Inset by half the 2 px pen, so the whole stroke stays inside the widget: a 72 px key
        // gets a 70 px rectangle starting at 1.
        painter.drawRoundedRect(QRectF(r.left() + 1, r.top() + 1, width() - 2.0, height() - 2.0),
                                m_borderRadius, m_borderRadius, Qt::AbsoluteSize);
        painter.restore();
    }
}
