#include "q3xwidgetstub.h"

#include "baseinfo.h"
#include "dinfohelper.h"
#include "elementmanager.h"

#include <QMouseEvent>

Q3XWidgetStub::Q3XWidgetStub(QWidget* parent) : DWidget(parent) {}

Q3XWidgetStub::~Q3XWidgetStub()
{
    ElementManager::getInstance()->removeElement(this);
}

void Q3XWidgetStub::onCreate()
{
    setAttribute(Qt::WA_StyledBackground);
    setAcceptDrops(true);
    ElementManager::getInstance()->addElement(this);
    m_handler = ElementManager::getInstance();
    updateStyle();
}

void Q3XWidgetStub::updateStyle()
{
    if (m_kind == ELEMENT_Q310X_CONTROL)
        setStyleSheet(QStringLiteral("border-image: url(%1);").arg(DInfoHelper::getDialBtnBg(m_control)));
}

void Q3XWidgetStub::update(BaseInfo* info)
{
    if (!info)
        return;
    setSelected(info->m_selected);
    setEnable(info->m_enabled);
    setVisiblity(info->m_visible);
}

bool Q3XWidgetStub::setSelected(bool selected)
{
    const bool changed = DWidget::setSelected(selected);
    updateStyle();
    return changed;
}

bool Q3XWidgetStub::setEnable(bool enabled)
{
    const bool changed = DWidget::setEnable(enabled);
    if (changed)
        updateStyle();
    return changed;
}

bool Q3XWidgetStub::setVisiblity(bool visible)
{
    const bool changed = m_visible != visible;
    m_visible = visible;
    updateVisibility(visible);
    return changed;
}

void Q3XWidgetStub::updateVisibility(bool visible)
{
    const bool label = m_kind == ELEMENT_Q310X_LABEL;
    bool show;
    if (visible) {
        const int selected = int(ElementManager::getInstance()->selectedControl());
        const bool extraSelected = selected >= 15 && selected <= 20;
        show = !label || m_selected || (m_hover && !extraSelected);
    } else {
        show = label ? (m_selected || m_hover) : m_kind == ELEMENT_Q310X_CONTROL;
    }
    QWidget::setVisible(show);
}

void Q3XWidgetStub::setLabelsHover(qint32 hover, bool visible)
{
    const auto elements = ElementManager::getInstance()->getElements(m_control);
    for (IElement* element : elements) {
        if (element->m_kind != ELEMENT_Q310X_LABEL)
            continue;
        element->m_hover = hover;
        element->setVisiblity(visible);
    }
}

void Q3XWidgetStub::enterEvent(QEnterEvent*)
{
    if (m_kind != ELEMENT_Q310X_LABEL)
        setLabelsHover(1, true);
}

void Q3XWidgetStub::leaveEvent(QEvent*)
{
    if (m_kind != ELEMENT_Q310X_LABEL)
        setLabelsHover(0, false);
}

void Q3XWidgetStub::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::RightButton)
        return;
    ElementManager* registry = ElementManager::getInstance();
    if (registry->selectedControl() != m_control && m_handler)
        m_handler->onClick(m_control);
    registry->setSelected(m_control);
    m_pressPos = event->position().toPoint();
}

void Q3XWidgetStub::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (m_handler)
        m_handler->onDoubleClick(m_control);
}
