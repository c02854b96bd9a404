#include "listwidgetitemdelegateforprofile.h"

#include <QIcon>
#include <QLineEdit>
#include <QPainter>

namespace {
// Rows keep a gap below them, so neighbouring rows' hover backgrounds do not touch.
constexpr int kBottomGap = 4;
// The icon's right edge stays this far inside the row's right edge (plus the icon's width).
constexpr int kRightReserve = 34;

QRect shrunk(const QRect& rect)
{
    QRect result = rect;
    result.setBottom(result.bottom() - kBottomGap);
    return result;
}
} // namespace

ListWidgetItemDelegateForProfile::ListWidgetItemDelegateForProfile(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ListWidgetItemDelegateForProfile::setIconSize(int width, int height)
{
    m_iconWidth = width;
    m_iconHeight = height;
}

QRect ListWidgetItemDelegateForProfile::iconRect(const QRect& row) const
{
    const int left = row.left() + qMax(row.width(), kRightReserve) - kRightReserve;
    const int top = row.top() + qMax(0, int((row.height() - m_iconHeight) * 0.5));
    return QRect(left, top, m_iconWidth, m_iconHeight);
}

void ListWidgetItemDelegateForProfile::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    QStyleOptionViewItem row(option);
    row.rect = shrunk(option.rect);
    QStyledItemDelegate::paint(painter, row, index);

    const QIcon icon = index.data(ProfileListRoles::AppIconRole).value<QIcon>();
    if (icon.isNull())
        return;
    const QPixmap pixmap = icon.pixmap(QSize(m_iconWidth, m_iconHeight), QIcon::Normal, QIcon::Off);
    painter->drawPixmap(iconRect(row.rect), pixmap);
}

QWidget* ListWidgetItemDelegateForProfile::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                        const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setStyleSheet(QStringLiteral(
        "QLineEdit{border-radius:6px;border:1px solid #404249;background:#313338;padding:0 8px;color:white;"
        "font-family:\"Source Han Sans SC\";font-size:14px;selection-background-color:#404249;}"));
    return editor;
}

void ListWidgetItemDelegateForProfile::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void ListWidgetItemDelegateForProfile::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                    const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !model || line->text().isEmpty())
        return;
    const QString text = line->text();
    // Names are unique within a device: a name another row shows is never written.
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
    editor->setGeometry(shrunk(option.rect));
}
