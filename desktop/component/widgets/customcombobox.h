#pragma once

#include <QColor>
#include <QComboBox>
#include <QStyledItemDelegate>

// A combo box that announces its list is about to open, so the owner can refill or resize it
// at the last moment.
class CustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CustomComboBox(QWidget *parent = nullptr);

    // Emits showPopupSig() synchronously, then opens the list.
    void showPopup() override;

signals:
    void showPopupSig();
};

// Paints a combo box's separator rows (those QComboBox::insertSeparator leaves) as thin grey
// lines; every other row is painted as usual.
class MCustomComboBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit MCustomComboBoxItemDelegate(QObject *parent = nullptr);

    bool isSeparator(const QModelIndex &index) const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor m_separatorColor;
};
