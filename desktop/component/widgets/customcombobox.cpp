/*
 * Provides a combo box that signals before its list opens, and a delegate that draws separator
 * rows as lines. The two are independent: the box does not install the delegate, so the owner has
 * to do that.
 */
#include "customcombobox.h"

#include <QAbstractItemView>
#include <QPainter>

CustomComboBox::CustomComboBox(QWidget *parent) : QComboBox(parent) {}

void CustomComboBox::showPopup()
{
    // Emitted first, so that directly connected slots have finished changing the items before the
    // base class lays out the list.
    emit showPopupSig();
    QComboBox::showPopup();
}

MCustomComboBoxItemDelegate::MCustomComboBoxItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_separatorColor(QStringLiteral("#848484"))
{
}

bool MCustomComboBoxItemDelegate::isSeparator(const QModelIndex &index) const
{
    // QComboBox marks its separators with this text in this role; ordinary rows lack it.
    return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

void MCustomComboBoxItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!isSeparator(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect row = option.rect;
    int right = row.right();
    // Across the whole viewport, not only the row's own rectangle.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        right = row.left() + view->viewport()->width() - 1;
    // The middle of the row: top 10 and bottom 12 give 10 + 3 / 2 = 11.
    const int y = row.top() + (row.bottom() - row.top() + 1) / 2;
    painter->save();
    painter->setPen(m_separatorColor);
    painter->drawLine(row.left(), y, right, y);
    painter->restore();
}

QSize MCustomComboBoxItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (isSeparator(index))
        return QSize(3, 3);
    return QStyledItemDelegate::sizeHint(option, index);
}
