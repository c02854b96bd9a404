/*
 * Drives the widgets of one dial control, with the ElementManager singleton as the meeting point.
 * onCreate registers the widget under its control and kind, so m_control and m_kind must be set
 * before it runs. After that the registry pushes the control's record in through update(), and
 * presses and double clicks go back out through m_handler. Move drags and drops are passed on to
 * the element of kind ELEMENT_DIAL_LABEL registered for the same control.
 */
#include "dwidgetstub.h"
#include "itembeandragkeys.h"

#include "baseinfo.h"
#include "boarddrop.h"
#include "deckboardlog.h"
#include "dialresources.h"
#include "dinfohelper.h"
#include "elementmanager.h"

#include <QDragEnterEvent>
#include <QMouseEvent>

DWidgetStub::DWidgetStub(QWidget* parent) : DWidget(parent)
{
    ensureDeckBoardResources();
    ensureDialBoardResources();
}

DWidgetStub::~DWidgetStub()
{
    // The registry keeps plain pointers and calls through them on updates, so the entry has to go
    // before the widget does.
    ElementManager::getInstance()->removeElement(this);
}

void DWidgetStub::onCreate()
{
    // Lets a QWidget subclass paint the border-image that updateStyle puts in its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setAcceptDrops(true);
    ElementManager::getInstance()->addElement(this);
    m_handler = ElementManager::getInstance();
    updateStyle();
}

void DWidgetStub::updateStyle()
{
    // Only the button and knob widgets draw the control; dots and labels keep their own looks.
    if (m_kind == ELEMENT_DIAL_BUTTON)
        setStyleSheet(QStringLiteral("border-image: url(%1);").arg(DInfoHelper::getDialBtnBg(m_control)));
}

void DWidgetStub::update(BaseInfo* info)
{
    if (!info)
        return;
    // Selection goes in before visibility, because updateVisibility reads m_selected to decide
    // whether an indicator shows.
    setSelected(info->m_selected);
    setEnable(info->m_enabled);
    setVisiblity(info->m_visible);
}

bool DWidgetStub::setSelected(bool selected)
{
    const bool changed = DWidget::setSelected(selected);
    // The image is asked for again even when the flag stays the same, so each update() of a button
    // refreshes it; setEnable does so only on a change.
    updateStyle();
    return changed;
}

bool DWidgetStub::setEnable(bool enabled)
{
    const bool changed = DWidget::setEnable(enabled);
    if (changed)
        updateStyle();
    return changed;
}

bool DWidgetStub::setVisiblity(bool visible)
{
    const bool changed = m_visible != visible;
    m_visible = visible;
    // Runs even when m_visible did not change: an indicator that has just been selected must hide
    // although its flag was true before and still is.
    updateVisibility(visible);
    return changed;
}

void DWidgetStub::updateVisibility(bool visible)
{
    // With visible true, only a selected indicator hides; with visible false, only a button stays.
    // A button therefore shows for both values.
    bool show;
    if (visible)
        show = m_kind != ELEMENT_DIAL_INDICATOR || !m_selected;
    else
        show = m_kind == ELEMENT_DIAL_BUTTON;
    QWidget::setVisible(show);
}

QString DWidgetStub::getAction()
{
    const BaseInfo* info = getInfo();
    return info ? info->m_actionUuid : QString();
}

QString DWidgetStub::getActionID()
{
    const BaseInfo* info = getInfo();
    return info ? info->m_actionId : QString();
}

QString DWidgetStub::getActionType()
{
    const BaseInfo* info = getInfo();
    return info ? info->m_beanType : QString();
}

void DWidgetStub::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The context menu, where there is one, comes through customContextMenuRequested.
    if (event->button() == Qt::RightButton)
        return;
    ElementManager* registry = ElementManager::getInstance();
    // The comparison has to come before setSelected, which changes selectedControl(). Pressing the
    // control that is already selected reports no click.
    if (registry->selectedControl() != m_control && m_handler)
        m_handler->onClick(m_control);
    registry->setSelected(m_control);
    m_pressPos = event->position().toPoint();
}

void DWidgetStub::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (m_handler)
        m_handler->onDoubleClick(m_control);
}

void DWidgetStub::mouseMoveEvent(QMouseEvent* event)
{
    // The label starts the move drag, even while it is hidden.
    if (m_kind == ELEMENT_DIAL_LABEL || event->position().toPoint() == m_pressPos)
        return;
    // getElements returns its hash by value, so the loop keeps its own copy should handling the
    // event change the registry.
    const auto elements = ElementManager::getInstance()->getElements(m_control);
    for (IElement* element : elements)
        if (element->m_kind == ELEMENT_DIAL_LABEL)
            element->postMouseMoveEvent(event);
}

void DWidgetStub::dragEnterEvent(QDragEnterEvent* event)
{
    const QString type = BoardDrop::takenType(getActionType(), getInfo() != nullptr, kDial, m_control);
    if (!BoardDrop::acceptsElementDrag(event->mimeData(), getActionID(), type, kDial)) {
        // A drag refused for what it carries (another kind of control's action, one the device
        // does not support, a file on a knob) reaches the drop, which says why; the control is not
        // shown as a target.
        if (BoardDrop::elementDragRefusal(event->mimeData(), type, kDial)) {
            event->setDropAction(event->proposedAction());
            event->accept();
        }
        return;
    }
    // Gives the control the selected look until setDragLeave or a drop ends the drag.
    ElementManager::getInstance()->setDragEnter(m_control);
    event->setDropAction(event->proposedAction());
    event->accept();
}

void DWidgetStub::dragMoveEvent(QDragMoveEvent*) {}

void DWidgetStub::dragLeaveEvent(QDragLeaveEvent*)
{
    ElementManager::getInstance()->setDragLeave(m_control);
}

void DWidgetStub::dropEvent(QDropEvent* event)
{
    if (m_kind == ELEMENT_DIAL_LABEL)
        return;
    // The label does the work; its acceptance is the event's.
    event->ignore();
    // With no label registered for the control the loop forwards nothing and the drop stays
    // refused.
    const auto elements = ElementManager::getInstance()->getElements(m_control);
    for (IElement* element : elements)
        if (element->m_kind == ELEMENT_DIAL_LABEL)
            element->postDropEvent(event);
}

// Doing nothing leaves the key event accepted, so it does not go on to the parent widget as it
// would through QWidget's own handler.
void DWidgetStub::keyPressEvent(QKeyEvent*) {}

void DWidgetStub::keyReleaseEvent(QKeyEvent*) {}

void DWidgetStub::resizeEvent(QResizeEvent*) {}

bool DWidgetStub::eventFilter(QObject*, QEvent*)
{
    // False lets the watched object go on to handle the event.
    return false;
}
