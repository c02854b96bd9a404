/*
 * Cuts the widget's mask to its children at construction and after each resize; children added or
 * moved later need an explicit updateMask() call.
 */
#include "maskwidget.h"

#include <QRegion>

MaskWidget::MaskWidget(QWidget* parent) : QWidget(parent)
{
    updateMask();
}

QRegion MaskWidget::childrenMask(const QWidget* widget)
{
    QRegion region(widget->rect());
    bool first = true;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // The first child replaces the full starting rectangle by intersection; a union here would
        // keep the whole widget.
        region = first ? region.intersected(w->geometry()) : region.united(w->geometry());
        first = false;
    }
    return region.intersected(widget->rect());
}

void MaskWidget::updateMask()
{
    setMask(childrenMask(this));
}

void MaskWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}
