/*
 * Sizes and paints tree rows, telling the two levels apart by whether the index has a valid
 * parent. The base class draws the ordinary content in an adjusted copy of the option, and the
 * badge and dot are then painted over it from the untouched rectangle.
 */
#include "treewidgetitemdelegate.h"

#include "actiontreewidget.h"

#include <QAbstractScrollArea>
#include <QPainter>

TreeWidgetItemDelegate::TreeWidgetItemDelegate(int indentation, const QIcon& updateIcon, QObject* parent)
    : QStyledItemDelegate(parent), m_indentation(indentation), m_updateIcon(updateIcon)
{
}

QSize TreeWidgetItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return QSize(base.width(), index.parent().isValid() ? 40 : 50);
}

void TreeWidgetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    QStyleOptionViewItem opt(option);
    const bool actionRow = index.parent().isValid();
    // No check state in the model means no check box. With one, an action row keeps its
    // indentation and takes the path below.
    if (actionRow && !index.data(Qt::CheckStateRole).isValid()) {
        // Action rows sit flush with their plug-in row while no check boxes show.
        opt.rect.setLeft(opt.rect.left() - m_indentation);
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    const int y1 = option.rect.top();
    const int y2 = option.rect.bottom();
    const bool badge = !actionRow && index.data(ActionTreeWidget::UpdateRole).toBool() && !m_updateIcon.isNull();
    // Shortening the row by 54 px keeps long text from running under the badge.
    if (badge)
        opt.rect.setRight(opt.rect.right() - 54);
    opt.rect.setTop(opt.rect.top() + 6);
    QStyledItemDelegate::paint(painter, opt, index);

    const auto* area = qobject_cast<const QAbstractScrollArea*>(option.widget);
    // Measured from the view's width, the marks line up whatever the row's own width. Without a
    // scroll area the row's right edge serves.
    const int f = area ? area->width() - 16 : option.rect.right();
    // The centre sits lower to match the content moved down by 6: a row from 0 to 49 gives 28.
    const int cy = ((y1 + 4) + (y2 + 4)) / 2;
    painter->save();
    if (badge) {
        const QRect badgeRect(QPoint(f - 45, cy - 8), QPoint(f - 12, cy + 7));
        m_updateIcon.paint(painter, badgeRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    if (index.data(ActionTreeWidget::NewBadgeRole).toInt() == 1) {
        // Beside a badge, which starts at f - 45, the dot moves further left.
        const int cx = badge ? f - 60 : f - 20;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::red);
        painter->drawEllipse(QRect(QPoint(cx - 3, cy - 3), QPoint(cx + 2, cy + 2)));
    }
    painter->restore();
}
