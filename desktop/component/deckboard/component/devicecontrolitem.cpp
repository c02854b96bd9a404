/*
 * Drives one control of a device: its picture label, its slot with icon and title, and an optional
 * indicator, all drawn from one bound profile record. An event filter on those widgets sorts input
 * into handlers. Edits go through ItemBeanProfileManager, which reports success or failure, and
 * the item then redraws from the same record. The look follows three flags, enabled, selected and
 * drag hover, which visualForState turns into one set of pictures and colours. A move between
 * controls is finished by the drag's source, not by the drop. Signals tell the owner of
 * selections, clicks, openings, pastes and deletes.
 */
#include "devicecontrolitem.h"
#include "itembeandragkeys.h"

#include "boarddrop.h"
#include "boardelementinput.h"
#include "deckboardlog.h"
#include "dinfohelper.h"
#include "dwidget.h"
#include "elementmanager.h"
#include "iconmanager.h"
#include "itembeanbutton.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "pluginslotwidget.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

namespace {
// Key of the dynamic property through which a widget names its item. attach and associateWidget
// write it, fromWidget reads it and dissociateWidget removes it.
const char kItemProperty[] = "_tavelo_deviceControlItem";

QString textStyle(const char* colour)
{
    return QStringLiteral("QLabel { color: %1; font-size: 11px; font-family: SF Pro Text; font-weight: 400; }")
        .arg(QLatin1String(colour));
}

// Two text colours are kept because a control without an action may be drawn in another colour
// than one with an action. The pictures load here, and a path that cannot be loaded gives a null
// pixmap, not an error.
DeviceControlItemStateVisual visual(const QPixmap& picture, const char* background, const char* icon,
                                    const char* emptyColour, const char* colour)
{
    DeviceControlItemStateVisual v;
    v.devicePicture = picture;
    v.slotBackground = QPixmap(QLatin1String(background));
    v.defaultIcon = QPixmap(QLatin1String(icon));
    v.emptyTextStyle = textStyle(emptyColour);
    v.textStyle = textStyle(colour);
    return v;
}
}  // namespace

// The resources are registered first because visual() loads its pixmaps at once. Only the normal
// look tells an empty control from a filled one by text colour, grey against white; the selected
// and disabled looks use one colour for both. The disabled look reuses the normal device picture.
DeviceControlItemAppearance DeviceControlItemAppearance::standard(const QPixmap& normalPicture,
                                                                  const QPixmap& selectedPicture)
{
    ensureDeckBoardResources();
    DeviceControlItemAppearance a;
    a.normal = visual(normalPicture, ":/devicecontrolitem/bg_configure.svg", ":/devicecontrolitem/plugin_def.svg",
                      "#A6A6A6", "#FFFFFF");
    a.selected = visual(selectedPicture, ":/devicecontrolitem/bg_selected.svg",
                        ":/devicecontrolitem/plugin_def_selected.svg", "#00FFE6", "#00FFE6");
    a.disabled = visual(normalPicture, ":/devicecontrolitem/bg_unconfigure.svg",
                        ":/devicecontrolitem/plugin_def_unconfigure.svg", "#4F5058", "#4F5058");
    // The label is asked for control value 0, which descriptorIsValid rejects for a real control,
    // so the same empty text serves whatever control the item stands for.
    a.emptyText = DInfoHelper::getDefaultLabel(static_cast<DeckControl>(0));
    a.indicatorPicture = QPixmap(QStringLiteral(":/devicecontrolitem/indicator.svg"));
    a.maskColor = QColor(QStringLiteral("#00FFE6"));
    return a;
}

// Builds the item in two stages: the record and the timer exist in any case, while the menu, event
// filters and first drawing follow only if the descriptor and the required widgets are there. The
// indicator may be missing.
DeviceControlItem::DeviceControlItem(const DeviceControlDescriptor& descriptor, const DeviceControlItemViewParts& parts,
                                     const DeviceControlItemAppearance& appearance, QObject* parent)
    : QObject(parent),
      m_descriptor(descriptor),
      m_appearance(appearance),
      m_indicatorAlwaysShown(parts.indicatorAlwaysShown != 0),
      m_pictureLabel(parts.pictureLabel),
      m_slot(parts.slot),
      m_target(parts.slot ? parts.slot->interactionTarget() : nullptr),
      m_indicator(parts.indicator)
{
    // An empty record is there from the start, so drawing and input have something to read before
    // setProfile is called.
    m_profile.reset(new ItemBeanProfile());
    // The timer has no parent, so the destructor deletes it.
    m_hoverTimer = new QTimer;
    m_hoverTimer->setSingleShot(true);
    connect(m_hoverTimer, &QTimer::timeout, this, [this] {
        // A drop or a leave in the meantime ends the rest.
        if (!m_timerArmed)
            return;
        // Disarming before the signal lets a later drag move over the same control start a new
        // one-second wait.
        m_timerArmed = false;
        emit doubleClicked(m_profile);
    });

    // After this return m_valid stays false: no menu is built, no widget is attached, and
    // eventFilter would pass everything through.
    if (!descriptorIsValid() || !m_pictureLabel || !m_slot || !m_target) {
        qCWarning(lcDeckBoard) << "DeviceControlItem: invalid descriptor or required view parts"
                               << m_descriptor.deviceType << m_descriptor.getKey() << int(m_descriptor.control);
        return;
    }
    m_valid = true;
    buildMenu();
    attach(m_pictureLabel, true);
    attach(m_target, true);
    // Copy, paste and delete arrive as key events, so the target must be able to take the keyboard
    // focus, by click as well as by Tab.
    m_target->setFocusPolicy(Qt::StrongFocus);
    if (m_indicator) {
        // The picture is scaled once, to the size the indicator has now, and its aspect ratio is
        // not kept.
        m_indicator->setPixmap(m_appearance.indicatorPicture.scaled(m_indicator->size(), Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation));
        m_indicator->setProperty(kItemProperty, QVariant::fromValue<QObject*>(this));
        // An indicator that hides on selection passes its left press on to the item. One that is
        // permanently shown gets no filter, but fromWidget still finds the item through its
        // property.
        if (!m_indicatorAlwaysShown)
            m_indicator->installEventFilter(this);
    }
    initProfile();
    updateText(m_profile->GetState());
    updateIcon(m_profile->GetState());
    updateStyle();
}

DeviceControlItem::~DeviceControlItem()
{
    detach(m_pictureLabel, true);
    detach(m_target, true);
    if (m_indicator) {
        dissociateWidget(m_indicator);
        if (!m_indicatorAlwaysShown)
            m_indicator->removeEventFilter(this);
    }
    // Widgets associated later must not point at an item that is gone.
    const QList<QPointer<QWidget>> associated = m_associated;
    // The loop walks a copy because dissociateWidget removes entries from m_associated. Widgets
    // destroyed earlier have become null pointers and are skipped.
    for (const QPointer<QWidget>& widget : associated)
        if (widget)
            dissociateWidget(widget);
    // The menu has no parent and is deleted here; its three actions are children of the item and
    // go with it.
    delete m_menu;
    delete m_hoverTimer;
    disconnectProfile();
    m_profile.reset();
}

// Makes a widget a drop target and lets fromWidget find the item from it. With mouse tracking on,
// moves arrive even while no button is held, so handleMouseMove has to test for a real drag first.
void DeviceControlItem::attach(QWidget* widget, bool filter)
{
    if (!widget)
        return;
    if (filter)
        widget->installEventFilter(this);
    widget->setAcceptDrops(true);
    widget->setMouseTracking(true);
    widget->setProperty(kItemProperty, QVariant::fromValue<QObject*>(this));
}

// Takes back the property and the filter; accepting drops and mouse tracking stay as attach set
// them.
void DeviceControlItem::detach(QWidget* widget, bool filter)
{
    if (!widget)
        return;
    dissociateWidget(widget);
    if (filter)
        widget->removeEventFilter(this);
}

// Climbs from the object through its parents to the nearest one that names a DeviceControlItem, so
// a label nested inside the slot still leads to the slot's item. Null, or a chain without such a
// property, gives null.
DeviceControlItem* DeviceControlItem::fromWidget(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        const QVariant value = o->property(kItemProperty);
        if (!value.isValid())
            continue;
        if (auto* item = qobject_cast<DeviceControlItem*>(value.value<QObject*>()))
            return item;
    }
    return nullptr;
}

// Lets a further widget stand for this item in fromWidget, for example as the target of a move,
// without filtering its events. Adding a widget twice makes two entries, which dissociateWidget
// removes together.
void DeviceControlItem::associateWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->setProperty(kItemProperty, QVariant::fromValue<QObject*>(this));
    m_associated.append(widget);
}

void DeviceControlItem::dissociateWidget(QWidget* widget)
{
    if (!widget)
        return;
    // The property is removed only while it still names this item; a widget since taken over by
    // another item keeps its new link.
    if (widget->property(kItemProperty).value<QObject*>() == this)
        widget->setProperty(kItemProperty, QVariant());
    m_associated.removeAll(widget);
}

// Rows and columns count from zero, so row 0 and column 0 pass while -1 fails. Control value 0
// means that no control was given.
bool DeviceControlItem::descriptorIsValid() const
{
    return !m_descriptor.deviceType.isEmpty() && int(m_descriptor.control) != 0 && !m_descriptor.beanType.isEmpty()
           && m_descriptor.row >= 0 && m_descriptor.column >= 0;
}

bool DeviceControlItem::widgetsAlive() const
{
    return m_pictureLabel && m_slot && m_target;
}

// m_valid records how construction went; the widgets are tested anew because they can be destroyed
// before the item.
bool DeviceControlItem::isValid() const
{
    return m_valid && descriptorIsValid() && widgetsAlive();
}

void DeviceControlItem::buildMenu()
{
    m_copy = new QAction(tr("复制"), this);
    m_paste = new QAction(tr("粘贴"), this);
    m_delete = new QAction(tr("删除"), this);
    m_menu = new QMenu;
    m_menu->addAction(m_copy);
    m_menu->addAction(m_paste);
    m_menu->addSeparator();
    m_menu->addAction(m_delete);
    m_menu->setStyleSheet(QStringLiteral(
        " QMenu{background-color: rgba(60, 60, 60,255);color:white;}QMenu::item:disabled{color:gray;}"
        "QMenu::item:hover{background-color: rgba(10, 132, 255, 255);}QMenu::item:selected {background-color: #0078FF;}"));
    connect(m_copy, &QAction::triggered, this, &DeviceControlItem::onCopy);
    connect(m_paste, &QAction::triggered, this, &DeviceControlItem::onPaste);
    connect(m_delete, &QAction::triggered, this, &DeviceControlItem::onDelete);
}

// Binding

void DeviceControlItem::connectProfile()
{
    if (!m_profile)
        return;
    // Each connection has this item as its receiver, so disconnectProfile can end them together.
    // Connecting the same record twice would run every slot twice, which is why setProfile
    // disconnects the old record first.
    ItemBeanProfile* p = m_profile.data();
    connect(p, &ItemBeanProfile::sigProfileClear, this, &DeviceControlItem::onProfileClear);
    connect(p, &ItemBeanProfile::sigSupportStateChanged, this, &DeviceControlItem::onProfileSupportStateChanged);
    connect(p, &ItemBeanProfile::sigTitleTextUpdateRequested, this, &DeviceControlItem::onTitleTextUpdate);
    connect(p, &ItemBeanProfile::sigActionParamUpdateRequested, this,
            [this] { emit actionParamUpdateRequested(m_profile); });
    connect(p, &ItemBeanProfile::sigStateUpdateRequested, this, &DeviceControlItem::onUpdateState);
}

// Ends just the connections from the record to this item; other listeners of a shared record keep
// theirs.
void DeviceControlItem::disconnectProfile()
{
    if (m_profile)
        m_profile->disconnect(this);
}

// Binds another record and draws it. Passing the record already bound does nothing, not even a
// redraw; changes inside it arrive through its signals or updateState.
void DeviceControlItem::setProfile(const QSharedPointer<ItemBeanProfile>& profile)
{
    if (profile == m_profile)
        return;
    // This must come before the assignment, because disconnectProfile works on whatever m_profile
    // holds.
    disconnectProfile();
    m_profile = profile;
    if (!m_profile)
        return;
    initProfile();
    // A page's back key refuses copy, paste, delete and catalogue drops; those handlers test
    // m_editable.
    m_editable = m_profile->m_actionUuid != ItemBeanActionIds::PageBack;
    updateText(m_profile->GetState());
    updateIcon(m_profile->GetState());
    updateStyle();
    connectProfile();
}

void DeviceControlItem::initProfile()
{
    if (!m_profile)
        return;
    // The record takes its kind and place from the descriptor, whatever it held before, so it
    // matches the control it is shown on.
    m_profile->m_beanType = m_descriptor.beanType;
    m_profile->m_column = m_descriptor.column;
    m_profile->m_row = m_descriptor.row;
    m_profile->m_control = m_descriptor.control;
}

// Puts the control back to an empty, enabled and unselected state with a fresh record. The old
// record is left as it was, just no longer listened to, and the selection ends without
// selectionChanged.
void DeviceControlItem::clear()
{
    disconnectProfile();
    m_profile.reset(new ItemBeanProfile());
    initProfile();
    m_enabled = true;
    m_selected = false;
    m_dragHover = false;
    m_editable = true;
    updateText(0);
    updateIcon(0);
    updateStyle();
}

QString DeviceControlItem::getAction() const
{
    return m_profile ? m_profile->m_actionUuid : QString();
}

QString DeviceControlItem::getActionID() const
{
    return m_profile ? m_profile->m_actionId : QString();
}

QString DeviceControlItem::getActionName() const
{
    return m_profile ? m_profile->m_name : QString();
}

QString DeviceControlItem::getActionType() const
{
    return m_profile ? m_profile->m_beanType : QString();
}

// Selection and look

void DeviceControlItem::setSelected(bool selected)
{
    setSelected(selected, true);
}

// Tells listeners only of a real change. With restyle false just the indicator follows, and
// pictures and colours stay until the next updateStyle.
void DeviceControlItem::setSelected(bool selected, bool restyle)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (restyle)
        updateStyle();
    else
        updateIndicatorVisibility();
    emit selectionChanged(m_selected);
}

// Changes the look alone; eventFilter does not consult m_enabled.
void DeviceControlItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateStyle();
}

void DeviceControlItem::setIndicatorAllowed(bool allowed)
{
    if (allowed == m_indicatorAllowed)
        return;
    m_indicatorAllowed = allowed;
    updateIndicatorVisibility();
}

void DeviceControlItem::updateIndicatorVisibility()
{
    if (!m_indicator)
        return;
    // An ordinary indicator gives way while the control is selected or hovered by a drag; a
    // permanently shown one stays. m_indicatorAllowed overrules both: with false, even a
    // permanently shown indicator is hidden.
    const bool visible = (m_indicatorAlwaysShown || !(m_selected || m_dragHover)) && m_indicatorAllowed;
    m_indicator->setVisible(visible);
}

void DeviceControlItem::updateState(int state)
{
    updateText(state);
    updateIcon(state);
}

// The order of the tests ranks the flags: a disabled control looks disabled even when selected,
// and a drag hovering over it looks just like a selection.
const DeviceControlItemStateVisual& DeviceControlItem::visualForState() const
{
    if (!m_enabled)
        return m_appearance.disabled;
    if (m_selected || m_dragHover)
        return m_appearance.selected;
    return m_appearance.normal;
}

// Has to run after a change to m_enabled, m_selected or m_dragHover. It does not set the title, so
// callers that changed the action call updateText as well.
void DeviceControlItem::updateStyle()
{
    updateSlotStyle();
    updateDevIconStyle();
    updateIndicatorVisibility();
}

void DeviceControlItem::updateSlotStyle()
{
    if (!m_slot)
        return;
    const DeviceControlItemStateVisual& v = visualForState();
    m_slot->setBackgroundPixmap(v.slotBackground);
    // Whether the control counts as empty depends on its action, not on the title shown: an empty
    // control still displays the default label, in the empty style.
    m_slot->setTextStyleSheet(getAction().isEmpty() ? v.emptyTextStyle : v.textStyle);
    // The default icon and the mask colour both depend on the look, so the icon is drawn again
    // with it.
    updateIcon(m_profile ? m_profile->GetState() : 0);
}

void DeviceControlItem::updateDevIconStyle()
{
    if (m_pictureLabel)
        m_pictureLabel->setPixmap(visualForState().devicePicture);
}

// The state argument is not used; the record supplies the path of its picture. The default icon of
// the current look stands in when there is no record or its path is empty, and a record marked
// isQuestionMark gets the no-support picture instead of its own.
void DeviceControlItem::updateIcon(int)
{
    if (!m_slot)
        return;
    QPixmap image = visualForState().defaultIcon;
    if (m_profile && m_profile->isQuestionMark()) {
        image = QPixmap(DInfoHelper::getNoSupportIconUrl());
    } else if (m_profile) {
        const QString svg = m_profile->getSvgIconPath();
        if (!svg.isEmpty())
            image = ItemBeanCommonUtils::loadPixmapFromPath(svg, 32, 32);
    }
    m_slot->setIcon(image, getMaskColor());
}

QColor DeviceControlItem::getMaskColor() const
{
    // The built-in actions' glyphs take the selection colour; plug-in pictures keep theirs.
    if (m_profile && (m_selected || m_dragHover) && PluginActionParameter::instance()->isSystemAction(getAction()))
        return m_appearance.maskColor;
    return Qt::transparent;
}

// The title is the first non-empty one of the record's text for this state, the catalogue's name
// of the action, the name stored in the record and the default label. A record whose text is empty
// but whose action is named in the catalogue thus shows the catalogue name.
void DeviceControlItem::updateText(int state)
{
    if (!m_slot)
        return;
    QString text;
    if (m_profile) {
        // Tested first, so an unsupported action shows the no-support label even if it has a title
        // of its own.
        if (m_profile->isQuestionMark()) {
            text = DInfoHelper::getNoSupportLabel(getAction());
        } else {
            text = m_profile->getText(state, false);
            if (text.isEmpty())
                text = PluginActionParameter::instance()->getActionName(getAction());
            if (text.isEmpty())
                text = m_profile->m_name;
        }
    }
    if (text.isEmpty())
        text = m_appearance.emptyText;
    m_slot->setText(text);
}

// Hover timer

void DeviceControlItem::startTimer()
{
    // Drag moves call this again and again. Returning while armed keeps the wait running from the
    // first call: a drag that enters at 0 ms and moves at 400 ms still opens the control at 1000
    // ms, not at 1400.
    if (m_timerArmed)
        return;
    m_timerArmed = true;
    m_dragHover = true;
    updateStyle();
    // Other actions get the highlight but no timer, since there is nothing to open by resting on
    // them.
    if (isHoverOpenAction(getAction()))
        m_hoverTimer->start(1000);
}

void DeviceControlItem::stopTimer()
{
    m_timerArmed = false;
    m_dragHover = false;
    updateStyle();
    if (m_hoverTimer->isActive())
        m_hoverTimer->stop();
}

// Events

bool DeviceControlItem::eventFilter(QObject* watched, QEvent* event)
{
    // The widgets can go before the item does; events are then left alone, so the handlers can use
    // the slot and labels without testing them.
    if (!m_valid || !widgetsAlive())
        return false;
    if (m_indicator && watched == m_indicator.data()) {
        if (m_indicatorAlwaysShown || event->type() != QEvent::MouseButtonPress)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        handleMousePress(Indicator, mouse);
        // The press is consumed here, so it does not travel on to a parent widget where the same
        // press could be handled again.
        return true;
    }
    WidgetSource source = None;
    if (watched == m_pictureLabel.data())
        source = PictureLabel;
    else if (watched == m_target.data())
        source = SlotTarget;
    if (source == None)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handleMousePress(source, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonDblClick:
        handleMouseDoubleClick(source, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        handleMouseMove(source, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        handleMouseRelease(source, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::KeyPress:
        handleKeyPress(source, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        handleKeyRelease(source, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::DragEnter:
        handleDragEnter(source, static_cast<QDragEnterEvent*>(event));
        break;
    case QEvent::DragMove:
        handleDragMove(source, static_cast<QDragMoveEvent*>(event));
        break;
    case QEvent::DragLeave:
        handleDragLeave(source, static_cast<QDragLeaveEvent*>(event));
        break;
    case QEvent::Drop:
        handleDrop(source, static_cast<QDropEvent*>(event));
        break;
    case QEvent::ContextMenu:
        handleContentMenu(source, event);
        break;
    case QEvent::Resize:
        handleResize(source, static_cast<QResizeEvent*>(event));
        break;
    default:
        break;
    }
    // The handlers only look on: returning false lets the widget's own event code run after them.
    return false;
}

void DeviceControlItem::handleMousePress(WidgetSource, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press on a control that is already selected sends neither signal again. Nothing here
    // deselects another item, so that is up to whoever listens.
    if (!m_selected) {
        m_selected = true;
        updateStyle();
        emit selectionChanged(true);
        emit clicked(m_profile);
    }
    // The press position is the start point for the drag test in handleMouseMove; without an
    // action there is nothing to drag.
    if (!getAction().isEmpty())
        m_pressPos = event->position().toPoint();
}

void DeviceControlItem::handleMouseDoubleClick(WidgetSource, QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        emit doubleClicked(m_profile);
}

void DeviceControlItem::handleMouseRelease(WidgetSource, QMouseEvent*) {}

void DeviceControlItem::handleResize(WidgetSource, QResizeEvent*) {}

void DeviceControlItem::handleMouseMove(WidgetSource, QMouseEvent* event)
{
    if (!BoardElementInput::isDragMove(event, m_pressPos))
        return;
    const QString action = getAction();
    // The back key stays where it is.
    if (action.isEmpty() || action == ItemBeanActionIds::PageBack)
        return;
    // exec() below runs an event loop in which setProfile may bind another record; this copy keeps
    // the dragged one alive and known.
    const QSharedPointer<ItemBeanProfile> source = m_profile;
    auto* drag = new QDrag(this);
    const QPixmap picture = m_slot->grab();
    BoardDrop::dressMoveDrag(drag, picture, getActionID(), getType());
    QPointer<QObject> target;
    // The last target reported is the object the drag ended on. It is held as a guarded pointer
    // because the drop may destroy it.
    connect(drag, &QDrag::targetChanged, drag, [&target](QObject* t) { target = t; });
    // The item itself can be deleted while exec() runs, so self is checked before any member is
    // touched.
    QPointer<DeviceControlItem> self(this);
    if (drag->exec(Qt::MoveAction) != Qt::MoveAction || !self || !target)
        return;
    finishMoveDrag(target.data(), source);
}

// Finishes a move in the source, once its drag has ended. The target is resolved to a
// DeviceControlItem if possible, otherwise to the nearest DWidget or ItemBeanButton among itself
// and its parents. Without a record on both sides nothing happens.
void DeviceControlItem::finishMoveDrag(QObject* target, QSharedPointer<ItemBeanProfile> source)
{
    DeviceControlItem* item = fromWidget(target);
    DWidget* element = nullptr;
    ItemBeanButton* key = nullptr;
    for (QObject* o = target; !item && o && !element && !key; o = o->parent()) {
        element = qobject_cast<DWidget*>(o);
        if (!element)
            key = qobject_cast<ItemBeanButton*>(o);
    }
    QSharedPointer<ItemBeanProfile> targetProfile;
    if (item)
        targetProfile = item->getProfile();
    else if (element)
        targetProfile = element->getProfile();
    else if (key)
        targetProfile = key->getProfile();
    if (!source || !targetProfile)
        return;
    // The actions change places between the two records, while each control keeps the record it
    // had; that is why both sides only need redrawing.
    const auto swapped = ItemBeanProfileManager::instance()->swapActions(source, targetProfile);
    if (!swapped.success) {
        updateStyle();
        BoardDrop::sayNotStored(qobject_cast<QWidget*>(target), targetProfile->m_control, swapped);
        return;
    }
    // Redraws what is bound now, which may no longer be the source record if another was bound
    // during the drag.
    if (m_profile) {
        updateText(m_profile->GetState());
        updateIcon(m_profile->GetState());
    }
    updateStyle();
    if (item) {
        item->updateText(targetProfile->GetState());
        item->updateIcon(targetProfile->GetState());
        // The drop has usually selected the target already, and this call then does nothing.
        // clicked is therefore sent separately, to report the action that has now arrived there.
        item->setSelected(true);
        emit item->clicked(targetProfile);
    } else if (element) {
        element->update(targetProfile.data());
        ElementManager::getInstance()->postUpdateElement(targetProfile);
        SelectedButton::instance()->update(nullptr);
    } else {
        // key cannot be null here: targetProfile came from one of the three, and the other two
        // were ruled out.
        key->updateState(targetProfile->GetState());
        key->updateStyleSheet(true);
        emit key->sigItemClicked(targetProfile);
    }
}

QString DeviceControlItem::ownType() const
{
    return getType().isEmpty() ? kKeypad : getType();
}

// Drag enter, drag move and drop all ask this one question, so a control shown as a target also
// takes the drop.
bool DeviceControlItem::acceptsDrag(const QMimeData* mime) const
{
    return BoardDrop::acceptsElementDrag(mime, getActionID(), ownType(), m_descriptor.deviceType);
}

void DeviceControlItem::handleDragEnter(WidgetSource, QDragEnterEvent* event)
{
    if (!acceptsDrag(event->mimeData())) {
        // A drag refused for what it carries (another kind of control's action, one the device
        // does not support, a file on a knob) reaches the drop, which says why; the control is not
        // shown as a target.
        if (BoardDrop::elementDragRefusal(event->mimeData(), ownType(), m_descriptor.deviceType)) {
            event->setDropAction(event->proposedAction());
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    event->setDropAction(event->proposedAction());
    event->accept();
    // startTimer returns early while it is still armed, so the highlight is set here as well and
    // not left to it.
    m_dragHover = true;
    updateStyle();
    startTimer();
}

void DeviceControlItem::handleDragMove(WidgetSource, QDragMoveEvent* event)
{
    event->setDropAction(event->proposedAction());
    event->accept();
    // A drag let in only so that its drop can say why stays unshown as a target.
    if (acceptsDrag(event->mimeData()))
        startTimer();
}

void DeviceControlItem::handleDragLeave(WidgetSource, QDragLeaveEvent*)
{
    stopTimer();
}

// Selects the control after an edit without sending clicked. Callers send that themselves once the
// record holds its new action; dropMove does not, because the action has not arrived yet.
void DeviceControlItem::selectFromEdit()
{
    if (m_selected)
        return;
    m_selected = true;
    updateStyle();
    emit selectionChanged(true);
}

QWidget* DeviceControlItem::dialogParent(WidgetSource source) const
{
    if (source == PictureLabel && m_pictureLabel)
        return m_pictureLabel->window();
    return m_slot ? m_slot->window() : nullptr;
}

bool DeviceControlItem::dropMove(const QMimeData* mime)
{
    const QString moved = mimeText(mime, kMoveMime);
    // A control dropped on itself is refused, so the source sees no move and does not try to swap
    // a record with itself.
    if (moved.isEmpty() || moved == getActionID())
        return false;
    // The drag source swaps once its drag has ended; the target only becomes the selected one.
    selectFromEdit();
    return true;
}

bool DeviceControlItem::dropCatalogueAction(WidgetSource source, const QMimeData* mime)
{
    // A folder's back key is not editable.
    if (!m_editable || getAction() == ItemBeanActionIds::Folder) {
        BoardDrop::sayRefused(dialogParent(source), BoardDrop::Refusal::FixedKey, m_profile->m_control);
        return false;
    }
    // An empty control takes the action without asking; on a filled one a declined question leaves
    // everything as it was.
    if (!getAction().isEmpty() && !ItemBeanCommonUtils::showReplaceWindow(dialogParent(source)))
        return false;
    const QString actionId = mimeText(mime, kActionMime);
    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = actionId;
    // Missing or malformed JSON becomes an empty object here and an empty array below. In the same
    // way a missing or non-numeric link flag becomes 0, meaning not linked.
    action.actionParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_action_param"))).object();
    action.viewParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_view_param"))).array();
    action.name = mimeText(mime, QStringLiteral("application/plugin_action_name"));
    action.beanType = ownType();
    action.linkedTitle = mimeText(mime, QStringLiteral("application/plugin_action_linktitle")).toInt() != 0;
    action.plugin = PluginActionParameter::instance()->getPluginInfo(actionId);
    const auto result = ItemBeanProfileManager::instance()->replaceAction(m_profile, action);
    if (!result.success) {
        BoardDrop::sayNotStored(dialogParent(source), m_profile->m_control, result);
        return false;
    }
    updateText(m_profile->GetState());
    updateIcon(m_profile->GetState());
    selectFromEdit();
    // Sent even if the control was selected before, since it now holds another action.
    emit clicked(m_profile);
    // A new container opens at once.
    if (m_profile->isContainFlowItem())
        emit doubleClicked(m_profile);
    return true;
}

bool DeviceControlItem::dropFile(WidgetSource source, const QMimeData* mime)
{
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty())
        return false;
    QString path;
    QString pathValue;
    QString iconPath;
    // When several files are dropped together, the last one is used and the others are ignored.
    ItemBeanCommonUtils::parseUrlsEx(urls.last(), path, pathValue, iconPath);
    if (!ElementManager::isOpenableFile(path)) {
        qCInfo(lcDeckBoard) << "DeviceControlItem refused a file that cannot be opened:" << path;
        return false;
    }
    const PluginActionParameter* catalogue = PluginActionParameter::instance();
    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = kOpenAction;
    // The parameters start as the catalogue's defaults for the open action, and just the path is
    // set to the dropped file.
    action.actionParam = catalogue->getActionActionParam(kOpenAction);
    action.actionParam.insert(QStringLiteral("Path"), pathValue);
    action.viewParam = catalogue->getActionViewParam(kOpenAction, 0);
    action.name = catalogue->getActionName(kOpenAction);
    // The open action goes on the control as the kind of control it is.
    action.beanType = ownType();
    action.linkedTitle = catalogue->isLinkTitle(kOpenAction);
    action.plugin = catalogue->getPluginInfo(kOpenAction);
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const auto result = manager->replaceAction(m_profile, action);
    if (!result.success) {
        BoardDrop::sayNotStored(dialogParent(source), m_profile->m_control, result);
        return false;
    }
    updateText(m_profile->GetState());
    updateIcon(m_profile->GetState());
    // The file's own icon is set after replaceAction, on the record that now holds the open
    // action. If scaling yields no path, the action keeps the icon it already has.
    if (!iconPath.isEmpty()) {
        const QString scaled = IconManager::GetInstance()->scaledImg(iconPath, 196, 196, false);
        qCDebug(lcDeckBoard) << "Icon Path: 2" << scaled;
        if (!scaled.isEmpty())
            m_profile->updateIcon(scaled, 2, m_profile->GetState(), true);
    }
    // Sending to the deck and saving come after the icon, so both include it.
    manager->updateProfileToDeck(m_profile, DeckSyncPolicy::Allow);
    m_profile->updateProfileToLocalFile();
    selectFromEdit();
    emit clicked(m_profile);
    return true;
}

void DeviceControlItem::handleDrop(WidgetSource source, QDropEvent* event)
{
    // The timer itself is not stopped; if it still runs out, its callback finds the flag cleared
    // and does nothing.
    m_timerArmed = false;
    m_dragHover = false;
    const QMimeData* mime = event->mimeData();
    bool accepted = false;
    // The drop answers as the drag enter did.
    // The control's empty record stands for no page until a page of its device is bound: an action
    // placed there would show and be stored nowhere.
    if (mime && !BoardDrop::isOnPage(m_profile) && !mime->hasFormat(kMoveMime) && acceptsDrag(mime)) {
        BoardDrop::sayRefused(dialogParent(source), BoardDrop::Refusal::NoPage, m_descriptor.control);
    } else if (mime && m_profile && acceptsDrag(mime)) {
        // The move format is tested first, so a drag that also carries an action or a file is
        // still treated as a move.
        if (mime->hasFormat(kMoveMime))
            accepted = dropMove(mime);
        else if (mime->hasFormat(kActionMime))
            accepted = dropCatalogueAction(source, mime);
        else if (mime->hasUrls())
            accepted = dropFile(source, mime);
    } else if (const auto why = BoardDrop::elementDragRefusal(mime, ownType(), m_descriptor.deviceType)) {
        // Tells why a drag that handleDragEnter let in for this purpose is turned down. A drag
        // with no stated reason is ignored silently.
        BoardDrop::sayRefused(dialogParent(source), *why, m_descriptor.control);
    }
    // Only a refusal needs a redraw: an accepted drop leaves the control selected, which looks the
    // same as the hover did.
    if (!accepted) {
        updateStyle();
        event->ignore();
        return;
    }
    // The drag's source receives this action as the result of exec(). For a move it must be
    // MoveAction, or the source will not go on to swap.
    event->setDropAction(event->proposedAction());
    event->accept();
}

void DeviceControlItem::handleKeyPress(WidgetSource, QKeyEvent* event)
{
    // Keys that cannot apply, such as copy on an empty control or paste with an empty clip, do
    // nothing and give no message.
    if (BoardElementInput::isCopyKey(event) && m_editable && !getAction().isEmpty())
        onCopy();
    else if (BoardElementInput::isPasteKey(event) && m_editable
             && !ItemBeanProfileManager::instance()->getProfileClip().m_actionUuid.isEmpty())
        onPaste();
}

void DeviceControlItem::handleKeyRelease(WidgetSource, QKeyEvent* event)
{
    // Acts on the release of the key and only for a selected control. onDelete ends the selection
    // when it succeeds, so a second release does not delete again.
    if (BoardElementInput::isDeleteRelease(event, m_editable) && m_selected && !getAction().isEmpty())
        onDelete();
}

void DeviceControlItem::handleContentMenu(WidgetSource, QEvent* event)
{
    if (event && m_menu)
        onShwoMenu();
}

// Menu and edits

bool DeviceControlItem::prepareContextMenu()
{
    // Sets the menu up for the present record and clip, and returns false when there is nothing to
    // copy, paste or delete, in which case no menu opens.
    if (!m_profile || !m_menu)
        return false;
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const ItemBeanProfile& clip = manager->getProfileClip();
    const bool hasAction = !getAction().isEmpty();
    const bool hasClip = manager->hasClipProfile() && !clip.m_actionUuid.isEmpty();
    if (!hasAction && !hasClip)
        return false;
    m_copy->setVisible(hasAction);
    // Paste stays visible and is greyed out when it cannot apply, for example when the clip
    // carries the same m_actionId as this control.
    m_paste->setVisible(true);
    m_delete->setVisible(hasAction);
    // Whether the device takes the copied action and whether it fits this control's kind; which
    // controller tab the catalogue happens to show has nothing to do with it.
    m_paste->setEnabled(hasClip && clip.m_actionId != getActionID() && clipSupported() && clip.m_beanType == getType());
    return true;
}

void DeviceControlItem::onShwoMenu()
{
    if (prepareContextMenu())
        m_menu->exec(QCursor::pos());
}

void DeviceControlItem::onCopy()
{
    if (m_profile)
        ItemBeanProfileManager::instance()->setProfileClip(*m_profile);
}

// Asks about the copied action itself, so the menu and onPaste share one answer.
bool DeviceControlItem::clipSupported() const
{
    const QString& copied = ItemBeanProfileManager::instance()->getProfileClip().m_actionUuid;
    return PluginActionParameter::instance()->isSupportForDevice(copied, QString(), false);
}

void DeviceControlItem::onPaste()
{
    if (!m_profile)
        return;
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    // Control+V reaches here as the menu does: an action the device does not support, which the
    // menu does not offer, is refused and told.
    if (!manager->getProfileClip().m_actionUuid.isEmpty() && !clipSupported()) {
        BoardDrop::sayRefused(dialogParent(SlotTarget), BoardDrop::Refusal::Unsupported, m_descriptor.control);
        return;
    }
    const auto result = manager->pasteAction(m_profile, manager->getProfileClip());
    if (!result.success) {
        BoardDrop::sayNotStored(dialogParent(SlotTarget), m_descriptor.control, result);
        return;
    }
    updateText(m_profile->GetState());
    updateIcon(m_profile->GetState());
    updateStyle();
    // pastedItem goes out for any paste, with the selection as a flag; clicked follows only for
    // the selected control, whose new action listeners need to hear of.
    emit pastedItem(m_profile, m_selected);
    if (m_selected)
        emit clicked(m_profile);
}

void DeviceControlItem::onDelete()
{
    // A folder's back item keeps its action; the panel hears of no delete.
    if (!m_editable) {
        BoardDrop::sayRefused(dialogParent(SlotTarget), BoardDrop::Refusal::FixedKey, m_descriptor.control);
        return;
    }
    // The panel hears of the delete while the old action is still bound.
    emit deleteItem(m_profile);
    if (m_profile) {
        const auto result = ItemBeanProfileManager::instance()->clearAction(m_profile);
        if (!result.success) {
            BoardDrop::sayNotStored(dialogParent(SlotTarget), m_descriptor.control, result);
            // When the action could not be cleared, the control keeps its selection and look.
            return;
        }
    }
    // If clearing already led to onProfileClear, m_selected is false by now and selectionChanged
    // is not sent twice. Just the indicator is refreshed here, because the full restyle follows
    // below.
    if (m_selected) {
        m_selected = false;
        updateIndicatorVisibility();
        emit selectionChanged(false);
    }
    const int state = m_profile ? m_profile->GetState() : 0;
    updateText(state);
    updateIcon(state);
    updateStyle();
}

// Answers a clear made on the record from elsewhere: the control gives up its selection and
// redraws, while the record stays bound.
void DeviceControlItem::onProfileClear()
{
    if (m_selected) {
        m_selected = false;
        updateStyle();
        emit selectionChanged(false);
    }
    const int state = m_profile ? m_profile->GetState() : 0;
    updateText(state);
    updateIcon(state);
}

// Text and icon are redrawn first because a change of support can switch both between the action's
// own and the no-support ones; listeners hear of it afterwards.
void DeviceControlItem::onProfileSupportStateChanged(bool supported, int state)
{
    updateText(state);
    updateIcon(state);
    emit supportStateChanged(supported);
}

// Leaves the icon alone, since only the title has changed.
void DeviceControlItem::onTitleTextUpdate(int state)
{
    updateText(state);
}

void DeviceControlItem::onUpdateState(int state)
{
    updateText(state);
    updateIcon(state);
}
