#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Rows of the action catalogue: action rows flush with their plug-in row, plug-in rows taller and
// carrying the update badge and the new-plug-in dot.
class TreeWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TreeWidgetItemDelegate(int indentation, const QIcon& updateIcon, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_indentation;
    QIcon m_updateIcon;
};
