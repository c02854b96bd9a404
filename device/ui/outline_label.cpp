#include "outline_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

OutlineLabel::OutlineLabel(QWidget *parent)
    : QLabel(parent)
    , m_outlineColor(Qt::black)
{
    // Titles come from the host: never read them as markup (which could pull in local files).
    setTextFormat(Qt::PlainText);
}

void OutlineLabel::setColor(unsigned int rgb)
{
    m_textColor = QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    QLabel::update();
}

void OutlineLabel::paintEvent(QPaintEvent *)
{
    const QString content = text();
    if (content.isEmpty())
        return;

    m_paintFont = font();
    m_paintFont.setWeight(QFont::Bold);
    m_outlineColor = QColor(Qt::black);

    const QFontMetrics metrics(m_paintFont);
    const int textWidth = metrics.boundingRect(content).width();
    const int ascent = metrics.ascent();
    const int descent = metrics.descent();

    int margin = indent();
    if (margin == -1)
        margin = frameWidth() > 0 ? (metrics.boundingRect(QLatin1Char('x')).width() + 2) / 2 : 1;

    // Always centred horizontally; only the vertical placement follows the alignment.
    const int x = ((width() - 1) - textWidth) / 2;
    int y = 0;
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignTop)
        y = margin + ascent;
    else if (align & Qt::AlignBottom)
        y = height() - margin - descent;
    else
        y = (height() + ascent - descent) / 2;

    QPainterPath path;
    path.addText(x, y, m_paintFont, content);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, QPen(m_outlineColor, 2));
    painter.fillPath(path, m_textColor.isValid() ? m_textColor : QColor(Qt::white));
}
