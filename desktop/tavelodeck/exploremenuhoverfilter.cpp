#include "exploremenuhoverfilter.h"

#include <iconrightmenuitem.h>

#include <QCursor>
#include <QEvent>

ExploreMenuHoverFilter::ExploreMenuHoverFilter(const QList<IconRightMenuItem *> &rows, QObject *parent)
    : QObject(parent)
{
    for (IconRightMenuItem *row : rows)
        m_rows.append(row);
}

bool ExploreMenuHoverFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::Leave && type != QEvent::Show)
        return QObject::eventFilter(watched, event);

    IconRightMenuItem *hovered = nullptr;
    QWidget *parent = !m_rows.isEmpty() && m_rows.first() ? m_rows.first()->parentWidget() : nullptr;
    if (parent) {
        const QPoint at = parent->mapFromGlobal(QCursor::pos());
        for (const QPointer<IconRightMenuItem> &row : std::as_const(m_rows)) {
            if (row && row->isEnabled() && row->geometry().contains(at)) {
                hovered = row;
                break;
            }
        }
    }
    for (const QPointer<IconRightMenuItem> &row : std::as_const(m_rows)) {
        if (row)
            row->setHovered(row == hovered);
    }
    return QObject::eventFilter(watched, event);
}
