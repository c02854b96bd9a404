/*
 * Stores the full text and displays the longest beginning of it that fits two wrapped lines,
 * measured with the current font and width. A later resize or font change needs another call of
 * processText.
 */
#include "truncatedlabel.h"

#include <QFontMetrics>

TruncatedLabel::TruncatedLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignTop);
}

void TruncatedLabel::setText(const QString& text)
{
    m_fullText = text;
    processText();
}

void TruncatedLabel::processText()
{
    if (m_fullText.isEmpty()) {
        QLabel::setText(QString());
        return;
    }
    const QFontMetrics metrics(font());
    const int limit = metrics.lineSpacing() * m_maxLines;
    const QRect bounds(0, 0, width() - 2 * margin(), 2147483646);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    if (metrics.boundingRect(bounds, flags, m_fullText).height() <= limit) {
        QLabel::setText(m_fullText);
        return;
    }
    QString base = m_fullText;
    // Drops one character per round and measures again with the dots included.
    while (!base.isEmpty()) {
        const QString candidate = base + QStringLiteral("...");
        if (metrics.boundingRect(bounds, flags, candidate).height() <= limit) {
            QLabel::setText(candidate);
            return;
        }
        base.chop(1);
    }
    // Not even one character with the dots fits, so the text is set uncut.
    QLabel::setText(m_fullText);
}
