/*
 * Reads the control's record from the registry at every call and keeps Qt's widget state in step
 * with the element's own flags.
 */
#include "dwidget.h"

#include "elementmanager.h"

BaseInfo* DWidget::getInfo()
{
    return ElementManager::getInstance()->getInfo(m_control);
}

QSharedPointer<ItemBeanProfile> DWidget::getProfile()
{
    return ElementManager::getInstance()->getProfile(m_control);
}

// The result tells whether the element's flag changed, not Qt's state.
bool DWidget::setVisiblity(bool visible)
{
    QWidget::setVisible(visible);
    return IElement::setVisiblity(visible);
}

bool DWidget::setEnable(bool enabled)
{
    QWidget::setEnabled(enabled);
    return IElement::setEnable(enabled);
}
