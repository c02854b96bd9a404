#pragma once

#include <QIcon>
#include <QModelIndex>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

#include <memory>

#include "customsearchbox.h"

class IconLabel;
class InputLineEdit;
class QPushButton;
class QStandardItemModel;

// A selected entry of the desk clock module's side bar and the group it belongs to. The parent is
// always present; a top-level row has a parent with empty texts.
struct NodeData
{
    QString name;
    QString uuid;
    std::shared_ptr<NodeData> parent;
};
Q_DECLARE_METATYPE(std::shared_ptr<NodeData>)

// Paints every row of the side bar: the group arrow, the edit-mode check box, the icon and text.
class CustomDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CustomDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    bool m_showCheckBox = false;

    // The check-box square of a row, from the row's left edge.
    static QRect checkBoxRect(const QRect& row);

signals:
    void sigCheckStateChanged(QModelIndex index);

private:
    bool m_resources = false;
    QIcon m_upperArrow;
    QIcon m_downArrow;
    QIcon m_checkOn;
    QIcon m_checkOff;
};

// The module's side bar: one group per clock plug-in bundle, one entry per action of the bundle.
// Hidden entries persist in the settings store ("tavelo"/"Tikora", "ActionTreeHideItems").
class CustomTreeView : public QTreeView
{
    Q_OBJECT
public:
    enum Roles { UuidRole = Qt::UserRole + 10, IconOffRole = Qt::UserRole + 100, IconOnRole = Qt::UserRole + 101 };

    explicit CustomTreeView(QWidget* parent = nullptr);

    void init();
    void loadPlugin(QString folder, const QString& locale);
    void hideItems();
    void setDefaultSelect();
    void toggleEditMode(bool on);
    void readHideItemsFromRegedit();
    void writeHideItemsToRegedit();
    void updateHideItems(const QModelIndex& index, bool hide);
    static void updateItem(QStandardItemModel* model, const QModelIndex& index, bool selected);
    void selectNode(const QModelIndex& index);

    QStandardItemModel* model() const { return m_model; }
    QStringList hiddenItems() const { return m_hideItems; }
    QModelIndex selectedIndex() const { return m_selectedIndex; }

signals:
    void sigSelect(std::shared_ptr<NodeData> node);

public slots:
    void onSearch(const QString& text);
    void onCheckStateChanged(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_editMode = false;
    QStandardItemModel* m_model = nullptr;
    CustomDelegate* m_delegate = nullptr;
    QModelIndex m_selectedIndex;
    QStringList m_hideItems;
    QString m_searchText;
};

