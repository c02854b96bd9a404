#pragma once

#include <QStyledItemDelegate>

// Roles of a profile row in the profile management panel's list.
namespace ProfileListRoles {
// The bound application's path, "default" for the device's default profile; absent when unbound.
constexpr int AppPathRole = Qt::UserRole + 10;
// The QIcon drawn at the row's right edge.
constexpr int AppIconRole = Qt::UserRole + 11;
} // namespace ProfileListRoles

// Paints the rows of the profile list with the bound application's icon at the right edge, and
// offers an inline name editor that refuses a name another row already shows.
class ListWidgetItemDelegateForProfile : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListWidgetItemDelegateForProfile(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    void setIconSize(int width, int height);
    int iconWidth() const { return m_iconWidth; }

    // Where the icon goes in a row rectangle (already shrunk by the bottom gap): 10 px inside the
    // right edge, vertically centred, never left of or above the rectangle's origin.
    QRect iconRect(const QRect& row) const;

signals:
    void errorMessage(const QString& message);

private:
    int m_iconWidth = 24;
    int m_iconHeight = 24;
};
