/*
 * Offers a colour picker built from clickable swatch widgets, where the group owns the swatches
 * and decides which one is selected. A swatch only reports presses and shows the state it is
 * given, so owners should change the choice through the group; setting a swatch's state directly
 * would bypass the group's index.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class FlowLayout;

// One square colour swatch of a ColorGroup.
class ColorItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    explicit ColorItem(QWidget *parent = nullptr);
    explicit ColorItem(const QColor &color, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Sent on a left press, not on release; the press alone does not change the selected state.
    void clicked();
    void selectedChanged(bool selected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
    bool m_selected = false;
    bool m_hovered = false;
};

// A single-choice colour picker: swatches that wrap onto further rows. Exactly one swatch is
// selected whenever the group holds any.
class ColorGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedChanged)
    Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY selectedChanged)

public:
    explicit ColorGroup(QWidget *parent = nullptr);

    void setColors(const QList<QColor> &colors);
    void addColor(const QColor &color);
    void removeColor(int index);
    void clearColors();
    void selectItem(int index);

    int count() const { return int(m_items.size()); }
    // Null for an index out of range.
    ColorItem *item(int index) const { return m_items.value(index); }
    int selectedIndex() const { return m_selectedIndex; }
    QColor selectedColor() const;
    int indexOfColor(const QColor &color) const;
    // Returns false and keeps the current selection when no swatch has this colour.
    bool setSelectedColor(const QColor &color);
    void setItemSize(const QSize &size);
    // The gaps stay 12 px; kept for the owners that call it.
    void setSpacing(int spacing);

signals:
    // Not sent when the group is emptied or when a removal merely shifts the selected index.
    void selectedChanged(int index, QColor color);

private slots:
    void onItemClicked();

private:
    FlowLayout *m_layout = nullptr;
    // In layout order; the swatches are children of the group.
    QList<ColorItem *> m_items;
    // -1 while the group is empty.
    int m_selectedIndex = -1;
};
