#pragma once

#include "readability.h"

#include <QQuickItem>
#include <QQuickWidget>
#include <QStringList>
#include <QWidget>

#include <cmath>

// Whether the texts of a Qt Quick page shown in a widget window can be read: each visible text
// item's colour against the ground painted behind it (WCAG contrast, ground from the grabbed
// pixels), the text inside its item unless the item elides or wraps it, and the item inside the
// page.
namespace QuickReadability {

inline bool showsText(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

inline QStringList itemProblems(QQuickWidget* view, const QImage& shown, QQuickItem* item)
{
    QStringList problems;
    const QString text = item->property("text").toString().trimmed();
    if (text.isEmpty() || item->width() < 1 || item->height() < 1)
        return problems;
    const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(item->metaObject()->className()), text.left(40));
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect page(QPoint(0, 0), view->size());
    if (!page.adjusted(-1, -1, 1, 1).contains(box.toAlignedRect()))
        problems << QStringLiteral("%1: cut off by the page (%2,%3 %4x%5 in %6x%7)")
                        .arg(where)
                        .arg(box.x())
                        .arg(box.y())
                        .arg(box.width())
                        .arg(box.height())
                        .arg(page.width())
                        .arg(page.height());
    // Ground: the most common colour where the text is painted; ink: the colour the item is given.
    const QColor ink = item->property("color").value<QColor>();
    const Readability::Ink ground = Readability::inkIn(shown, box.toAlignedRect().adjusted(-2, -2, 2, 2));
    // Text faded by its item (a placeholder, a disabled look) reads as the blend it is drawn in.
    QColor drawn = ink;
    const double opacity = item->opacity() * ink.alphaF();
    if (opacity < 1.0) {
        const QColor back = ground.background;
        drawn = QColor::fromRgbF(back.redF() + (ink.redF() - back.redF()) * opacity,
                                 back.greenF() + (ink.greenF() - back.greenF()) * opacity,
                                 back.blueF() + (ink.blueF() - back.blueF()) * opacity);
    }
    const double ratio = Readability::contrast(drawn, ground.background);
    if (ratio < Readability::kMinimumContrast)
        problems << QStringLiteral("%1: contrast %2 (%3 on %4)")
                        .arg(where)
                        .arg(ratio, 0, 'f', 2)
                        .arg(drawn.name(), ground.background.name());
    if (item->property("truncated").toBool())
        problems << QStringLiteral("%1: elided in %2 px").arg(where).arg(item->width());
    // A text that neither elides nor wraps must fit the item it is laid out in.
    const bool elides = item->property("elide").toInt() != 0;
    const bool wraps = item->property("wrapMode").toInt() != 0;
    const double needed = item->implicitWidth();
    if (!elides && !wraps && item->inherits("QQuickText") && needed > item->width() + 1)
        problems << QStringLiteral("%1: needs %2 px, has %3").arg(where).arg(std::ceil(needed)).arg(item->width());
    if (item->inherits("QQuickText") && item->implicitHeight() > item->height() + 1 && item->clip())
        problems << QStringLiteral("%1: needs %2 px high, has %3").arg(where).arg(std::ceil(item->implicitHeight())).arg(item->height());
    return problems;
}

// Every problem of the visible text items of the Qt Quick pages inside `root`.
inline QStringList problems(QWidget* root)
{
    QStringList found;
    QList<QQuickWidget*> views = root->findChildren<QQuickWidget*>();
    if (auto* self = qobject_cast<QQuickWidget*>(root))
        views.prepend(self);
    for (QQuickWidget* view : views) {
        if (!view->isVisible() || !view->rootObject())
            continue;
        const QImage shown = view->grabFramebuffer();
        int texts = 0;
        QList<QQuickItem*> queue{view->rootObject()};
        while (!queue.isEmpty()) {
            QQuickItem* item = queue.takeFirst();
            if (!item->isVisible() || item->opacity() <= 0.0)
                continue;
            if (showsText(item)) {
                ++texts;
                found += itemProblems(view, shown, item);
            }
            queue += item->childItems();
        }
        if (texts == 0)
            found << QStringLiteral("%1: no text shows on the page").arg(view->objectName().isEmpty()
                                                                              ? QStringLiteral("QQuickWidget")
                                                                              : view->objectName());
    }
    return found;
}

}  // namespace QuickReadability
