/*
 * Joins the board's widgets to the records they show. m_elements finds a widget by control and
 * kind, m_infos holds the shared records, and m_selected and m_dragEnter name the control that is
 * selected or under a drag. Pastes, swaps and file drops share one order: change the record
 * through ItemBeanProfileManager, stop if that fails, restore the selection flag with
 * keepSelection, re-render with updateElement, then tell m_signal or m_updater. Widgets are held
 * as plain pointers, so they must unregister before they are destroyed.
 */
#include "elementmanager.h"
#include "itembeandragkeys.h"

#include "controlservices.h"
#include "deckboardlog.h"
#include "ielement.h"
#include "isignal.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"

#include <QFileInfo>

namespace {
// Stands for no control in m_selected and m_dragEnter.
constexpr DeckControl kNone = static_cast<DeckControl>(0);
// The one control that setDisableByActionType treats as a knob.
constexpr DeckControl kDialKnob = static_cast<DeckControl>(108);
}  // namespace

ElementManager* ElementManager::getInstance()
{
    static ElementManager manager;
    return &manager;
}

// The lambda fetches the instance when it is asked, not now: calling getInstance() inside this
// constructor would re-enter the initialisation of its static.
ElementManager::ElementManager()
{
    // The control records answer "how is this control shown now" from the board's records.
    ControlServices::setBoardInfoLookup([](DeckControl control) { return getInstance()->getInfo(control); });
}

void ElementManager::addElement(IElement* element)
{
    if (!element)
        return;
    qCDebug(lcDeckBoard) << "ElementManager::addElement " << int(element->m_control) << int(element->m_kind);
    // One element for each pair of control and kind: registering a second one replaces the first.
    // The registry does not own the pointer.
    m_elements[element->m_control][element->m_kind] = element;
}

void ElementManager::removeElement(IElement* element)
{
    if (!element)
        return;
    auto control = m_elements.find(element->m_control);
    if (control == m_elements.end())
        return;
    // The control's entry stays even when its last element has gone, so m_elements.keys() still
    // lists it and its record still follows show, hide and enable calls.
    control->remove(element->m_kind);
}

void ElementManager::loadDialInfo(QList<QSharedPointer<ItemBeanProfile>> infos)
{
    m_infos = std::move(infos);
    // The copy shares ownership of the records, so the loop stays valid if the list is replaced
    // while widgets re-render. Null entries are passed over by updateElement.
    const auto snapshot = m_infos;
    for (const auto& info : snapshot)
        updateElement(info.data());
}

void ElementManager::updateElement(BaseInfo* info)
{
    if (!info)
        return;
    // A snapshot: an element may leave the registry while it re-renders.
    const QList<IElement*> elements = m_elements[info->m_control].values();
    for (IElement* element : elements)
        element->update(info);
}

void ElementManager::postUpdate(DeckControl control)
{
    if (BaseInfo* info = getInfo(control))
        updateElement(info);
}

// The record is rendered as given, without a look-up in m_infos.
void ElementManager::postUpdateElement(QSharedPointer<ItemBeanProfile> item)
{
    if (item)
        updateElement(item.data());
}

BaseInfo* ElementManager::getInfo(DeckControl control) const
{
    // The shared pointer is gone on return, so the raw pointer is good only while something else,
    // normally m_infos, holds the record. Code that edits a record takes getProfile instead and
    // keeps it alive.
    return getProfile(control).data();
}

QSharedPointer<ItemBeanProfile> ElementManager::getProfile(DeckControl control) const
{
    // Null entries are skipped, and the first record for the control wins.
    for (const auto& info : m_infos)
        if (info && info->m_control == control)
            return info;
    return {};
}

QHash<DeckElement, IElement*> ElementManager::getElements(DeckControl control) const
{
    // A copy, empty for an unknown control; value() adds no entry, unlike the index operator.
    return m_elements.value(control);
}

void ElementManager::setSelected(DeckControl control)
{
    // The old control loses its flag and is re-rendered first, so two records do not look selected
    // through this call. m_selected is then set before the new control renders, because elements
    // may ask for selectedControl() while they update.
    clearSelected();
    m_selected = control;
    if (BaseInfo* info = getInfo(control)) {
        info->m_selected = true;
        updateElement(info);
    }
}

void ElementManager::clearSelected()
{
    if (m_selected != kNone) {
        if (BaseInfo* info = getInfo(m_selected)) {
            info->m_selected = false;
            updateElement(info);
        }
    }
    m_selected = kNone;
}

void ElementManager::unSelected(DeckControl control)
{
    // Only the selected control can be unselected; for others this does nothing.
    if (control == kNone || control != m_selected)
        return;
    clearSelected();
}

void ElementManager::setDragEnter(DeckControl control)
{
    // A drag over a control brings the indicators and labels out if they were hidden.
    if (!m_indicatorsShown)
        showIndicatorAndLabel();
    m_dragEnter = control;
    // A control under a drag looks selected.
    if (BaseInfo* info = getInfo(control)) {
        info->m_selected = true;
        updateElement(info);
    }
}

void ElementManager::setDragLeave(DeckControl)
{
    // The argument is not used; m_dragEnter says which control is left. If 17 was under the drag
    // while 16 is selected, 17 loses its selected look; if 16 itself was under the drag, it keeps
    // it.
    if (m_dragEnter != m_selected) {
        if (BaseInfo* info = getInfo(m_dragEnter)) {
            info->m_selected = false;
            updateElement(info);
        }
    }
    m_dragEnter = kNone;
}

void ElementManager::setDropOn(DeckControl)
{
    // Copied first, because setDragLeave resets m_dragEnter. Without a drag in progress the target
    // is kNone, and the selection is simply cleared.
    const DeckControl target = m_dragEnter;
    setDragLeave(target);
    setSelected(target);
}

void ElementManager::showIndicatorAndLabel()
{
    if (m_indicatorsShown)
        return;
    const QList<DeckControl> controls = m_elements.keys();
    for (DeckControl control : controls) {
        // The record's flag changes along with the widgets; otherwise the next updateElement would
        // bring the old visibility back.
        if (BaseInfo* info = getInfo(control))
            info->m_visible = true;
        const QList<IElement*> elements = m_elements.value(control).values();
        for (IElement* element : elements)
            element->setVisiblity(true);
    }
    m_indicatorsShown = true;
}

void ElementManager::hideIndicatorAndLabel()
{
    if (!m_indicatorsShown)
        return;
    const QList<DeckControl> controls = m_elements.keys();
    for (DeckControl control : controls) {
        // A dial button's record is set to false too. Its widget stays on show after later updates
        // because DWidgetStub::updateVisibility keeps buttons visible for either value.
        if (BaseInfo* info = getInfo(control))
            info->m_visible = false;
        const QList<IElement*> elements = m_elements.value(control).values();
        for (IElement* element : elements) {
            // The dial's buttons stay; only indicators and labels go.
            if (element->m_kind != ELEMENT_DIAL_BUTTON)
                element->setVisiblity(false);
        }
    }
    m_indicatorsShown = false;
}

void ElementManager::setEnabledFor(DeckControl control, bool enabled)
{
    BaseInfo* info = getInfo(control);
    if (!info)
        return;
    // Stored in the record as well, so that later updates carry the same state. A control without
    // a record is left as it is, widgets included.
    info->m_enabled = enabled;
    const QList<IElement*> elements = m_elements.value(control).values();
    for (IElement* element : elements)
        element->setEnable(enabled);
}

void ElementManager::setDisableByActionType(const QString& type)
{
    const bool encoder = type == QLatin1String("Encoder");
    const QList<DeckControl> controls = m_elements.keys();
    for (DeckControl control : controls) {
        const bool knob = control == kDialKnob;
        // For "Encoder", control 108 gives true and true and is left alone, while control 101
        // gives false and true and is disabled. For other types it is the reverse. Nothing is
        // enabled here; clearDisable does that.
        if (knob != encoder)
            setEnabledFor(control, false);
    }
}

void ElementManager::clearDisable()
{
    const QList<DeckControl> controls = m_elements.keys();
    for (DeckControl control : controls)
        setEnabledFor(control, true);
}

void ElementManager::setText(DeckControl control, const QString& text)
{
    // The text is handed to the widgets and not written to the record here. A control without a
    // record gets none.
    const auto infos = m_infos;
    for (const auto& info : infos) {
        if (!info || info->m_control != control)
            continue;
        const QList<IElement*> elements = m_elements.value(control).values();
        for (IElement* element : elements)
            element->setText(text);
    }
}

void ElementManager::setIcon(DeckControl control)
{
    const auto infos = m_infos;
    for (const auto& info : infos) {
        if (!info || info->m_control != control)
            continue;
        const QList<IElement*> elements = m_elements.value(control).values();
        for (IElement* element : elements)
            element->setIcon();
    }
}

void ElementManager::removeActionInfo(DeckControl control)
{
    // Comes before the look-up, so the selection goes even when the control has no record.
    unSelected(control);
    const QSharedPointer<ItemBeanProfile> profile = getProfile(control);
    if (!profile)
        return;
    // Told before clearAction, while the record still holds the action being deleted; m_updater is
    // told afterwards and finds it cleared.
    if (m_signal)
        m_signal->onItemDelete(profile);
    ItemBeanProfileManager::instance()->clearAction(profile);
    updateElement(profile.data());
    if (m_updater)
        m_updater->onPageUpdate(profile);
}

void ElementManager::keepSelection(BaseInfo* info)
{
    // The action model starts a replaced action with fresh board flags; the selection is ours.
    if (info && info->m_control != kNone && info->m_control == m_selected)
        info->m_selected = true;
}

ItemBeanProfileManager::MutationResult ElementManager::onPasteItem(DeckControl control)
{
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const QSharedPointer<ItemBeanProfile> profile = getProfile(control);
    // pasteAction refuses a missing record as it refuses any other edit it cannot make.
    const auto pasted = manager->pasteAction(profile, manager->getProfileClip());
    // A refused paste renders nothing and tells no listener; the caller gets the reason in the
    // result.
    if (!pasted.success)
        return pasted;
    // Must come before updateElement, or a selected control would be drawn as unselected.
    keepSelection(profile.data());
    updateElement(profile.data());
    const bool selected = control == m_selected;
    if (m_signal) {
        m_signal->onItemPasted(profile, selected);
        // A press on a control already selected reports no click, so the listener gets one here
        // for the new action.
        if (selected)
            m_signal->onItemClicked(profile);
    }
    return pasted;
}

ItemBeanProfileManager::MutationResult ElementManager::swapPosition(QSharedPointer<ItemBeanProfile> target,
                                                                    QSharedPointer<ItemBeanProfile> source)
{
    const auto swapped = ItemBeanProfileManager::instance()->swapActions(source, target);
    if (!swapped.success)
        return swapped;
    // m_selected names a control, not an action, so the mark stays in its place while the actions
    // trade theirs. Both records are checked because either may be the selected one.
    keepSelection(target.data());
    keepSelection(source.data());
    updateElement(target.data());
    updateElement(source.data());
    if (m_signal) {
        m_signal->onItemSwap(source, target);
        m_signal->onItemClicked(target);
    }
    return swapped;
}

void ElementManager::handleActionDrop(DeckControl, BaseInfo* info, bool notifyPresenter)
{
    // The record is found by info's own control, and a control without one ends the call. No
    // action is placed here; this is the follow-up that renders it and tells the listeners.
    const QSharedPointer<ItemBeanProfile> profile = info ? getProfile(info->m_control) : nullptr;
    if (!profile)
        return;
    keepSelection(profile.data());
    updateElement(profile.data());
    if (m_signal)
        m_signal->onItemDropAction(profile);
    if (notifyPresenter && m_updater)
        m_updater->onPageUpdate(profile);
}

bool ElementManager::isOpenableFile(const QString& file)
{
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    // A name ending in .url passes in upper or lower case by name alone, such as "Site.URL"; other
    // files must be executable or a link on disk.
    return info.isExecutable() || info.isSymLink() || file.endsWith(QLatin1String(".url"), Qt::CaseInsensitive);
}

bool ElementManager::handleUrlDrop(DeckControl control, const QString& file, const QString& path, const QString&)
{
    // The file decides whether the drop is taken, while path is what goes into the action's
    // parameters.
    if (!isOpenableFile(file)) {
        qCInfo(lcDeckBoard) << "ElementManager::handleUrlDrop refused a file that cannot be opened:" << file;
        return false;
    }
    const QSharedPointer<ItemBeanProfile> profile = getProfile(control);
    if (!profile) {
        qCWarning(lcDeckBoard) << "ElementManager::handleUrlDrop no record for control" << int(control);
        return false;
    }
    const PluginActionParameter* catalogue = PluginActionParameter::instance();
    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = kOpenAction;
    // Starts from the catalogue's parameters for the action, to which the next line adds Path or
    // replaces it.
    action.actionParam = catalogue->getActionActionParam(kOpenAction);
    action.actionParam.insert(QStringLiteral("Path"), path);
    action.viewParam = catalogue->getActionViewParam(kOpenAction, 2);
    action.name = catalogue->getActionName(kOpenAction);
    // The open action goes on whatever kind of control took the file.
    action.beanType = profile->m_beanType;
    action.linkedTitle = catalogue->isLinkTitle(kOpenAction);
    action.plugin = catalogue->getPluginInfo(kOpenAction);
    const auto result = ItemBeanProfileManager::instance()->replaceAction(profile, action);
    // On failure the widgets are left undrawn and no listener is told; true is returned only after
    // the record has changed.
    if (!result.success) {
        qCWarning(lcDeckBoard) << "ElementManager::handleUrlDrop rejected:" << result.error;
        return false;
    }
    keepSelection(profile.data());
    updateElement(profile.data());
    if (m_updater)
        m_updater->onPageUpdate(profile);
    return true;
}

void ElementManager::onClick(DeckControl control)
{
    // Only reports the click. Selecting is a separate call to setSelected, which the widgets make
    // after this one.
    const QSharedPointer<ItemBeanProfile> profile = getProfile(control);
    if (m_signal && profile)
        m_signal->onItemClicked(profile);
}

void ElementManager::onDoubleClick(DeckControl control)
{
    // Reached from a drag that stays over a Q310X control as well as from a real double click.
    const QSharedPointer<ItemBeanProfile> profile = getProfile(control);
    if (m_signal && profile)
        m_signal->onItemDoubleClicked(profile);
}

void ElementManager::onAddChildPage(const QString& profile, const QString& childPageUuid)
{
    if (m_signal)
        m_signal->onAddChildPage(profile, childPageUuid);
}

// This callback and those after it only write a debug line; widgets are changed by updateElement
// and the setters above.
void ElementManager::onVisibleChanged(BaseInfo*, bool, bool)
{
    qCDebug(lcDeckBoard) << "ElementManager::onVisibleChanged";
}

void ElementManager::onEnableChanged(BaseInfo*, bool, bool)
{
    qCDebug(lcDeckBoard) << "ElementManager::onEnableChanged";
}

void ElementManager::onSelectedChanged(BaseInfo* info, bool, bool)
{
    // Logs the registry's selected control next to the record's own, with 0 for a null record.
    qCDebug(lcDeckBoard) << "ElementManager::onSelectedChanged cur" << int(m_selected) << " set"
                         << (info ? int(info->m_control) : 0);
}

void ElementManager::onTextChanged(BaseInfo*, bool, bool)
{
    qCDebug(lcDeckBoard) << "ElementManager::onTextChanged";
}

void ElementManager::onIconChanged(BaseInfo*, bool, bool)
{
    qCDebug(lcDeckBoard) << "ElementManager::onIconChanged";
}
