#include "listwidget.h"

#include <QCursor>
#include <QDrag>
#include <QPainter>

ListWidget::ListWidget(QWidget *parent) : QListWidget(parent)
{
    setStyleSheet(QStringLiteral(
        "QListWidget{show-decoration-selected: 0; background: transparent; border: none; outline: none;}"
        "QListWidget::item, QListWidget::item:selected, QListWidget::item:hover, QListWidget::item:focus"
        "{background: transparent; border: none; outline: none;}"
        "QListWidget::item{margin-right: 20px;}"
        "QScrollBar{background: transparent; border: none;}"
        "QScrollBar:vertical{width: 12px; margin-left: 0px; margin-right: 6px;}"
        "QScrollBar::handle:vertical{width: 6px; margin: 0px; border-radius: 3px; background: #2B2D31;}"
        "QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page,"
        " QScrollBar::up-arrow, QScrollBar::down-arrow{background: none; height: 0px; border: none;}"));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setMidLineWidth(1);
    setSpacing(0);
    auto *style = new ItemViewProxyStyle(nullptr);
    style->setParent(this);
    setStyle(style);
}

void ListWidget::seInternalMoveEnable(bool enable)
{
    setDragDropMode(enable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

void ListWidget::startDrag(Qt::DropActions supportedActions)
{
    const QList<QListWidgetItem *> items = selectedItems();
    if (items.isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(selectedIndexes()));
    if (QWidget *card = itemWidget(items.first())) {
        QPixmap pixmap(card->size());
        pixmap.fill(Qt::transparent);
        card->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        QPainter painter(&pixmap);
        // Keeps the card recognisable while showing that it is only a picture of the row.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(pixmap.rect(), QColor(0, 0, 0, 200));
        painter.end();
        drag->setPixmap(pixmap);
        const QPoint at = card->mapFromGlobal(QCursor::pos());
        drag->setHotSpot(QPoint(qBound(0, at.x(), qMax(0, card->width() - 1)),
                                qBound(0, at.y(), qMax(0, card->height() - 1))));
    }
    drag->exec(supportedActions);
    drag->deleteLater();
}

ItemViewProxyStyle::ItemViewProxyStyle(QStyle *style) : QProxyStyle(style) {}

void ItemViewProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                       QPainter *painter, const QWidget *widget) const
{
    if (element != PE_IndicatorItemViewItemDrop) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QRect line = option->rect;
    if (line.height() <= 0)
        line.setHeight(1);
    line.setRight(line.right() - 20);
    painter->fillRect(line, QColor(255, 0, 0));
}
