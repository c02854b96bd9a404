#include "labeltitle.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
const QChar kEllipsis(0x2026);

bool fits(const QFontMetrics& metrics, const QSize& room, const QString& text)
{
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 0xffff), Qt::TextWordWrap, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}
}  // namespace

void LabelTitle::show(QLabel* label, const QString& title)
{
    if (!label)
        return;
    // The style sheet's font is the one drawn; measure in it.
    label->ensurePolished();
    label->setWordWrap(true);
    const QSize room = label->width() < 1 ? label->sizeHint() : label->size();
    const QFontMetrics metrics = label->fontMetrics();
    QString shown = title;
    if (!fits(metrics, room, shown)) {
        // The longest beginning that fits with the ellipsis after it.
        QString stem = title;
        if (stem.endsWith(kEllipsis))
            stem.chop(1);
        while (!stem.isEmpty() && !fits(metrics, room, stem.trimmed() + kEllipsis))
            stem.chop(1);
        shown = stem.trimmed() + kEllipsis;
    }
    label->setText(shown);
    label->setToolTip(shown != title ? title : QString());
}
