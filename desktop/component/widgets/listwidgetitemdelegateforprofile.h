#pragma once

#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QStyledItemDelegate>

// Roles of the profile list rows: the bound application ("default" for the device's default
// profile) and the icon drawn at the row's right edge.
inline constexpr int AppPathRole = Qt::UserRole + 10;
inline constexpr int AppIconRole = Qt::UserRole + 11;

// Paints the profile list rows with the bound application's icon at the right, and offers an
// inline name editor that refuses a name already in the list.
class ListWidgetItemDelegateForProfile : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListWidgetItemDelegateForProfile(QObject* parent = nullptr);

    void setIconSize(int width, int height)
    {
        m_iconWidth = width;
        m_iconHeight = height;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void errorMessage(const QString& message);

private:
    int m_iconWidth = 24;
    int m_iconHeight = 24;
};

// A key-sequence field that announces focus changes.
class QKeySequenceEditEx : public QKeySequenceEdit
{
    Q_OBJECT

public:
    explicit QKeySequenceEditEx(QWidget* parent = nullptr) : QKeySequenceEdit(parent) {}

signals:
    void singFocusIn();
    void singFocusOut();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A line edit that announces losing the focus.
class QLineEditEx : public QLineEdit
{
    Q_OBJECT

public:
    explicit QLineEditEx(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void singFocusOut();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
