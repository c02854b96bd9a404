/*
 * Runs the widget of one Q310X control: its menu and keys, its hover label and the drags over it.
 * The record and the selection live in ElementManager and are looked up by m_control at each use,
 * so nothing is cached here. Edits go out through the registry, the profile manager or BoardDrop,
 * and the registry renders a record by calling update(). Entering or leaving the widget sets
 * m_hover on the control's labels, and updateVisibility weighs that against the selection. Both
 * m_control and m_kind must be set before onCreate, which registers the widget under them.
 */
#include "q3xwidgetstub.h"
#include "itembeandragkeys.h"

#include "baseinfo.h"
#include "boarddrop.h"
#include "boardelementinput.h"
#include "deckboardlog.h"
#include "dinfohelper.h"
#include "elementmanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {
// Both ends belong to the range: 15 and 20 give true, 14 and 21 give false.
bool isExtraControl(DeckControl control)
{
    return int(control) >= 15 && int(control) <= 20;
}
}  // namespace

// Every extra control and its label ask about the one model they belong to.
const QString Q3XWidgetStub::DeviceType = QStringLiteral("Q310X");

Q3XWidgetStub::Q3XWidgetStub(QWidget* parent) : DWidget(parent)
{
    ensureDeckBoardResources();
    // One timeout for each start; the lambda below turns it into a double click, which opens the
    // action under a drag that stayed.
    m_hoverTimer.setSingleShot(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        // A drop or a leave in the meantime ends the rest.
        if (!m_hoverPending)
            return;
        // Cleared before the double click goes out, so that a later drag move can start a new
        // count.
        m_hoverPending = false;
        if (m_handler)
            m_handler->onDoubleClick(m_control);
    });
    initMenu();
}

Q3XWidgetStub::~Q3XWidgetStub()
{
    ElementManager::getInstance()->removeElement(this);
    // The menu has no parent and would otherwise leak. Its actions are children of this widget, so
    // they are still alive here and go with the widget afterwards.
    delete m_menu;
}

void Q3XWidgetStub::initMenu()
{
    // With this policy Qt emits customContextMenuRequested, which is what leads to onShowMenu,
    // instead of calling contextMenuEvent.
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_copy = new QAction(tr("复制"), this);
    m_paste = new QAction(tr("粘贴"), this);
    m_delete = new QAction(tr("删除"), this);
    // Named as the dial label's form names its entries.
    m_copy->setObjectName(QStringLiteral("act_copy_item"));
    m_paste->setObjectName(QStringLiteral("act_paste_item"));
    m_delete->setObjectName(QStringLiteral("act_del_item"));
    m_menu = new QMenu;
    m_menu->addAction(m_copy);
    m_menu->addAction(m_paste);
    m_menu->addSeparator();
    m_menu->addAction(m_delete);
    m_menu->setStyleSheet(QStringLiteral(
        " QMenu{background-color: rgba(60, 60, 60,255);color:white;}QMenu::item:disabled{color:gray;}"
        "QMenu::item:hover{background-color: rgba(10, 132, 255, 255);}QMenu::item:selected {background-color: #0078FF;}"));
    connect(this, &QWidget::customContextMenuRequested, this, &Q3XWidgetStub::onShowMenu, Qt::UniqueConnection);
    connect(m_copy, &QAction::triggered, this, &Q3XWidgetStub::onCopy);
    connect(m_paste, &QAction::triggered, this, &Q3XWidgetStub::onPaste);
    connect(m_delete, &QAction::triggered, this, &Q3XWidgetStub::onDelete);
}

void Q3XWidgetStub::onCreate()
{
    // Needed for a QWidget subclass to paint the border-image set in updateStyle.
    setAttribute(Qt::WA_StyledBackground);
    setAcceptDrops(true);
    ElementManager::getInstance()->addElement(this);
    m_handler = ElementManager::getInstance();
    updateStyle();
}

QString Q3XWidgetStub::getAction() const
{
    const BaseInfo* info = ElementManager::getInstance()->getInfo(m_control);
    return info ? info->m_actionUuid : QString();
}

QString Q3XWidgetStub::getActionID() const
{
    const BaseInfo* info = ElementManager::getInstance()->getInfo(m_control);
    return info ? info->m_actionId : QString();
}

QString Q3XWidgetStub::getActionType() const
{
    const BaseInfo* info = ElementManager::getInstance()->getInfo(m_control);
    return info ? info->m_beanType : QString();
}

QString Q3XWidgetStub::getActionClip()
{
    // An empty string from here is what onPaste and keyPressEvent take to mean that no action has
    // been copied.
    return ItemBeanProfileManager::instance()->getProfileClip().m_actionUuid;
}

QString Q3XWidgetStub::getActionIDClip()
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_actionId;
}

QString Q3XWidgetStub::getActionNameClip()
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_name;
}

QString Q3XWidgetStub::getActionTypeClip()
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_beanType;
}

bool Q3XWidgetStub::prepareContextMenu()
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    if (!profile)
        return false;
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const ItemBeanProfile& clip = manager->getProfileClip();
    const bool hasAction = !profile->m_actionUuid.isEmpty();
    const bool hasClip = manager->hasClipProfile() && !clip.m_actionUuid.isEmpty();
    // A control without an action still gets a menu when there is something to paste; with
    // neither, no menu opens.
    if (!hasAction && !hasClip)
        return false;
    // Compared by m_actionId, not by m_actionUuid: a clip that shares the control's m_actionUuid
    // but has another m_actionId can still be pasted.
    const bool same = hasClip && clip.m_actionId == profile->m_actionId;
    // Copy and Delete vanish on a control without an action, while Paste stays listed and is only
    // greyed. With an action on the control and nothing copied, the menu shows all three with
    // Paste grey; on an empty control with a fitting clip it shows Paste alone.
    m_copy->setVisible(hasAction);
    m_paste->setVisible(true);
    m_delete->setVisible(hasAction);
    // Whether the device takes the copied action and whether it fits this control's kind;
    // which controller tab the catalogue happens to show has nothing to do with it.
    m_paste->setEnabled(hasClip && !same
                        && clipSupported()
                        && clip.m_beanType == profile->m_beanType);
    return true;
}

void Q3XWidgetStub::onShowMenu()
{
    // The one menu is reused, so its entries are worked out afresh before each opening. exec
    // returns only once the menu has closed.
    if (prepareContextMenu())
        m_menu->exec(QCursor::pos());
}

void Q3XWidgetStub::onCopy()
{
    // The clip is a new ItemBeanProfile built from the record, not the registry's shared one.
    // Without a record the earlier clip stays.
    if (const BaseInfo* info = ElementManager::getInstance()->getInfo(m_control))
        ItemBeanProfileManager::instance()->setProfileClip(ItemBeanProfile(*info));
}

// The last argument is false only for a copied action that the device does not support; an empty
// clip gives true without asking the catalogue.
void Q3XWidgetStub::onPaste()
{
    // Control+V reaches here as the menu does.
    BoardDrop::pasteOnElement(this, m_control, getActionClip().isEmpty() || clipSupported());
}

bool Q3XWidgetStub::clipSupported() const
{
    return PluginActionParameter::instance()->isSupportForDevice(getActionClip(), QString(), false);
}

void Q3XWidgetStub::onDelete()
{
    // The menu and the Delete key both end here. The registry drops the selection from this
    // control first, and stops there if the control has no record.
    ElementManager::getInstance()->removeActionInfo(m_control);
}

void Q3XWidgetStub::updateStyle()
{
    // Other kinds, the label among them, get no image from here.
    if (m_kind == ELEMENT_Q310X_CONTROL)
        setStyleSheet(QStringLiteral("border-image: url(%1);").arg(DInfoHelper::getDialBtnBg(m_control)));
}

void Q3XWidgetStub::update(BaseInfo* info)
{
    if (!info)
        return;
    // Selection goes in before visibility, because updateVisibility reads m_selected to keep a
    // selected control's label on show.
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
    // Runs even when m_visible is unchanged, since the result also depends on m_selected and
    // m_hover. A label whose flag stays false must still appear once its control is selected.
    updateVisibility(visible);
    return changed;
}

void Q3XWidgetStub::updateVisibility(bool visible)
{
    const bool label = m_kind == ELEMENT_Q310X_LABEL;
    bool show;
    if (visible) {
        // The label of a hovered control gives way to the label of a selected extra control.
        const bool extraSelected = isExtraControl(ElementManager::getInstance()->selectedControl());
        // Take an unselected label with m_hover 1: if control 16 is selected, extraSelected is
        // true and the label hides; if control 3 is selected, it shows. A widget that is not a
        // label shows in both cases.
        show = !label || m_selected || (m_hover && !extraSelected);
    } else {
        // With visible false a label can still stay for its selection or hover; of the other kinds
        // only ELEMENT_Q310X_CONTROL stays.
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
        // Set before setVisiblity, which reads it through updateVisibility. On a leave, hover 0
        // and visible false hide the label unless it is selected.
        element->m_hover = hover;
        element->setVisiblity(visible);
    }
}

void Q3XWidgetStub::enterEvent(QEnterEvent*)
{
    // The label's own enter and leave events are passed over, so a label that appears or hides
    // under the pointer does not switch itself.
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
    // A right press leaves the selection and the keyboard focus as they are; the menu has its own
    // signal.
    if (event->button() == Qt::RightButton)
        return;
    ElementManager* registry = ElementManager::getInstance();
    // Compared before setSelected changes the answer, so a press on the control already selected
    // reports no click.
    if (registry->selectedControl() != m_control && m_handler)
        m_handler->onClick(m_control);
    registry->setSelected(m_control);
    // mouseMoveEvent compares against this point, so a move event at the same pixel does not start
    // a drag.
    m_pressPos = event->position().toPoint();
    // The selected control takes the keyboard, as a grid key does: Control+C, Control+V and
    // Delete then edit it.
    setFocus(Qt::MouseFocusReason);
}

void Q3XWidgetStub::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (m_handler)
        m_handler->onDoubleClick(m_control);
}

void Q3XWidgetStub::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging the control moves its action: the label runs the drag.
    if (m_kind == ELEMENT_Q310X_LABEL || event->position().toPoint() == m_pressPos)
        return;
    const auto elements = ElementManager::getInstance()->getElements(m_control);
    for (IElement* element : elements)
        if (element->m_kind == ELEMENT_Q310X_LABEL)
            element->postMouseMoveEvent(event);
}

QString Q3XWidgetStub::takenType() const
{
    // A missing record and a record with an empty m_beanType both make getActionType() empty; this
    // flag tells takenType which of the two it is.
    const bool hasRecord = ElementManager::getInstance()->getInfo(m_control) != nullptr;
    return BoardDrop::takenType(getActionType(), hasRecord, DeviceType, m_control);
}

bool Q3XWidgetStub::acceptsDrag(const QMimeData* mime) const
{
    return BoardDrop::acceptsElementDrag(mime, getActionID(), takenType(), DeviceType);
}

void Q3XWidgetStub::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptsDrag(event->mimeData())) {
        // A drag refused for what it carries (another kind of control's action, one the device
        // does not support, a file on a knob) reaches the drop, which says why; the control is not
        // shown as a target.
        if (BoardDrop::elementDragRefusal(event->mimeData(), takenType(), DeviceType)) {
            event->setDropAction(event->proposedAction());
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    ElementManager::getInstance()->setDragEnter(m_control);
    event->setDropAction(event->proposedAction());
    event->accept();
    startTimer();
}

void Q3XWidgetStub::dragMoveEvent(QDragMoveEvent*)
{
    startTimer();
}

void Q3XWidgetStub::dragLeaveEvent(QDragLeaveEvent*)
{
    // Clearing the flag lets the next drag begin its own count, and stopping the timer keeps this
    // drag from opening anything after it has left.
    m_hoverPending = false;
    if (m_hoverTimer.isActive())
        m_hoverTimer.stop();
    ElementManager::getInstance()->setDragLeave(m_control);
}

void Q3XWidgetStub::dropEvent(QDropEvent* event)
{
    // The timer may still be running; its handler finds the flag cleared and returns without a
    // double click.
    m_hoverPending = false;
    if (m_kind == ELEMENT_Q310X_LABEL)
        return;
    // The label places what was dropped; its answer is the drop's.
    event->ignore();
    // The loop walks a copy of the registry's hash. If no label is registered the drop stays
    // refused.
    const auto elements = ElementManager::getInstance()->getElements(m_control);
    for (IElement* element : elements)
        if (element->m_kind == ELEMENT_Q310X_LABEL)
            element->postDropEvent(event);
}

void Q3XWidgetStub::startTimer()
{
    // Drag moves arrive in a stream, and this keeps them from pushing the timeout back. With an
    // enter at 0 ms and moves at 300 and 700 ms, the timer still fires at 1000 ms.
    if (m_hoverPending)
        return;
    m_hoverPending = true;
    // The flag is set for whatever action the control has, but the clock runs only for one that
    // isHoverOpenAction accepts.
    if (isHoverOpenAction(getAction()))
        m_hoverTimer.start(1000);
}

void Q3XWidgetStub::stopTimer()
{
    m_hoverPending = false;
    if (m_hoverTimer.isActive())
        m_hoverTimer.stop();
}

bool Q3XWidgetStub::eventFilter(QObject*, QEvent*)
{
    return false;
}

void Q3XWidgetStub::keyPressEvent(QKeyEvent* event)
{
    // Copy on a control without an action and paste with an empty clip count as unhandled, so
    // ignore() hands the key to the parent widget.
    if (BoardElementInput::isCopyKey(event) && !getAction().isEmpty())
        onCopy();
    else if (BoardElementInput::isPasteKey(event) && !getActionClip().isEmpty())
        onPaste();
    else
        event->ignore();
}

void Q3XWidgetStub::keyReleaseEvent(QKeyEvent* event)
{
    // Deletion waits for the release of the key, while copy and paste act on the press.
    if (BoardElementInput::isDeleteRelease(event))
        onDelete();
    else
        event->ignore();
}

void Q3XWidgetStub::resizeEvent(QResizeEvent*) {}
