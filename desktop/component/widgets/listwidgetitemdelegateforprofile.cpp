#include "listwidgetitemdelegateforprofile.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>

ListWidgetItemDelegateForProfile::ListWidgetItemDelegateForProfile(QObject* parent) : QStyledItemDelegate(parent) {}

void ListWidgetItemDelegateForProfile::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QStyleOptionViewItem row(option);
    row.rect.setBottom(row.rect.bottom() - 4);
    QStyledItemDelegate::paint(painter, row, index);
    const QIcon icon = index.data(AppIconRole).value<QIcon>();
    if (icon.isNull())
        return;
    const QPixmap pixmap = icon.pixmap(m_iconWidth, m_iconHeight, QIcon::Normal, QIcon::Off);
    const QRect r = row.rect;
    const QRect target(r.left() + std::max(r.width(), 34) - 34, r.top() + std::max(0, int((r.height() - 24) * 0.5)), 24,
                       24);
    painter->drawPixmap(target, pixmap);
}

QWidget* ListWidgetItemDelegateForProfile::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                        const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setStyleSheet(QStringLiteral("border-radius: 6px; border: 1px solid #404249; background: #313338;"
                                         "padding: 0px 8px; color: #FFFFFF; font-family: \"Source Han Sans SC\";"
                                         "font-size: 14px; selection-background-color: #404249;"));
    return editor;
}

void ListWidgetItemDelegateForProfile::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::DisplayRole).toString());
}

void ListWidgetItemDelegateForProfile::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                    const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || edit->text().isEmpty())
        return;
    const QString text = edit->text();
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex other = model->index(r, c);
            if (other != index && other.data(Qt::DisplayRole).toString() == text)
                return;
        }
    }
    model->setData(index, text, Qt::EditRole);
}

void ListWidgetItemDelegateForProfile::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                            const QModelIndex&) const
{
    QRect rect = option.rect;
    rect.setBottom(rect.bottom() - 4);
    editor->setGeometry(rect);
}

void QKeySequenceEditEx::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit singFocusIn();
}

void QKeySequenceEditEx::focusOutEvent(QFocusEvent* event)
{
    QKeySequenceEdit::focusOutEvent(event);
    emit singFocusOut();
}

void QLineEditEx::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit singFocusOut();
}
