#include "itembeansmallwindowkey.h"

#include "ui_itembeanview.h"

#include <QMouseEvent>

ItemBeanSmallWindowKey::ItemBeanSmallWindowKey(QWidget* parent) : ItemBeanButton(parent)
{
    setupUI();
}

void ItemBeanSmallWindowKey::initSize()
{
    m_ui->icon->setFixedSize(128, 56);
    m_ui->item_par->setFixedSize(128, 56);
}

void ItemBeanSmallWindowKey::updateState(int)
{
    updateActionParam();
    updateIcon(0);
}

void ItemBeanSmallWindowKey::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    ItemBeanButton::mousePressEvent(event);
    SelectedButton::instance()->update(this);
}
