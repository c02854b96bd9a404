#pragma once

#include <QListWidget>
#include <QProxyStyle>

// A transparent list of widget rows that the user reorders by dragging.
class ListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit ListWidget(QWidget *parent = nullptr);

    void seInternalMoveEnable(bool enable);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

// Draws the drop position of an item view as a 1-px red line that ends where the item margin starts.
class ItemViewProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit ItemViewProxyStyle(QStyle *style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
