#include "offlinemaskwidget.h"

#include <QMouseEvent>

OfflineMaskWidget::OfflineMaskWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: rgba(30, 31, 34, 153); border: none;"));
}

void OfflineMaskWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void OfflineMaskWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
