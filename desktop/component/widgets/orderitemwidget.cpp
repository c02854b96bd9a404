/*
 * Wraps one label in a fixed-height row and lets the label's style sheet draw the hover look, so
 * the row itself paints nothing. A press runs in a set order: the hover state is taken off the
 * label, pending events get a chance to repaint it, and then the id goes out through clicked.
 */
#include "orderitemwidget.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QPointingDevice>
#include <QVBoxLayout>

OrderItemWidget::OrderItemWidget(const QString& text, int id, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(text, this)), m_id(id)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 0, 8, 0);
    // The label's 94 plus the 8 px margins on both sides make up this 110, so the three numbers
    // change together.
    setMinimumWidth(110);
    setFixedHeight(26);
    setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background: transparent; border-radius: 8px; padding: 0px; margin: 0px;"));
    m_label->setMinimumWidth(94);
    m_label->setFixedHeight(26);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMargin(0);
    m_label->setAttribute(Qt::WA_Hover);
    m_label->setStyleSheet(QStringLiteral(
        "QLabel{font-family: Source Han Sans SC; font-size: 12px; border-radius: 4px; color: #FFFFFF;"
        " padding: 0px; background: transparent;}"
        "QLabel:hover{background: #404249;}"));
    layout->addWidget(m_label);
}

QString OrderItemWidget::getItemText() const
{
    return m_label->text();
}

void OrderItemWidget::setChecked(bool checked)
{
    m_checked = checked;
    update();
}

void OrderItemWidget::mousePressEvent(QMouseEvent* event)
{
    // The menu closes at once; without this the label keeps its hover look until the pointer
    // next leaves it, which is after the menu has been shown again.
    m_label->setAttribute(Qt::WA_UnderMouse, false);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(10, 10), QPointF(10, 10), QPointF(0, 0), Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(m_label, &leave);
    // Lets the repaint without hover happen before clicked is emitted, for at most about 100 ms.
    // Other pending events can run here too, ahead of the clicked handlers.
    if (leave.isAccepted())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    emit clicked(m_id);
    QWidget::mousePressEvent(event);
}

void OrderItemWidget::enterEvent(QEnterEvent* event)
{
    update();
    QWidget::enterEvent(event);
}

void OrderItemWidget::leaveEvent(QEvent* event)
{
    update();
    QWidget::leaveEvent(event);
}
