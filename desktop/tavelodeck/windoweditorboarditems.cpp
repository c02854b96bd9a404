// What the editors do when the board reports a click, double-click, deletion, paste, drop, swap
// or new folder page on one of its items, and the run result of an action on its key.
#include "windoweditors.h"

#include "tavelodeck.h"

#include "actionmanager.h"
#include "baseeditor.h"
#include "devicemanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "profilemanager.h"
#include "taveloenv.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>

// Routes each board event on an item to one of three places: the action editor, a container panel
// or the layout port. Opening a container first pushes the present editor context, then switches
// the area with MultiModeChangedEx, loads the panel and sets m_editorMode last, because the push
// reads the old mode. Deletion, paste, drop and swap keep the layouts in step for items that
// isKnobOutsideDial accepts. The ports and panels are optional, so they are tested for null before
// use.
Q_DECLARE_LOGGING_CATEGORY(lcEditors)

namespace {
const QString kRoutine2 = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");
const QString kRandom = QStringLiteral("com.tavelo.tavelodeck.multiactions.random");
}  // namespace

// Relies on sender(), which is null unless a signal invoked this slot; the editor then gets a null
// source.
void WindowEditors::onItemClicked(QSharedPointer<ItemBeanProfile> itemBeanProfile)
{
    QObject* source = sender();
    // A step clicked in the multi-action list comes from the list inside the port; the editor
    // asks the port for the current step, so the port is the source.
    auto* widget = qobject_cast<QWidget*>(source);
    if (m_multiList && widget && m_multiList->isAncestorOf(widget))
        source = m_multiList;
    onShowItemActionEditor(itemBeanProfile, source);
}

// The container kinds are tested before the run branch, so double-clicking a container opens it
// and never triggers it. An item without an action uuid is ignored.
void WindowEditors::onItemDoubleClicked(QSharedPointer<ItemBeanProfile> item)
{
    if (!item || item->m_actionUuid.isEmpty())
        return;
    const QString& action = item->m_actionUuid;
    QString name = m_editorPorts.catalogue ? m_editorPorts.catalogue->actionName(action) : QString();

    if (item->isPopKeyAction()) {
        // A preset pop action has no editor: the return comes before the push, so no context is
        // left behind for the back button.
        if (ItemBeanCommonUtils::isPresetPopAction(action))
            return;
        pushEditorContext(item);
        showPopKeyEditor(item);
        return;
    }
    if (item->isKeyLogicActionForCombo()) {
        openComboContainer(item, name, false);
        return;
    }
    if (item->isKeyLogicActionForTrigger()) {
        openComboContainer(item, name, true);
        return;
    }
    if (item->isMultiAction()) {
        openMultiActionContainer(item);
        return;
    }
    static const QStringList navigation{QStringLiteral("com.tavelo.tavelodeck.page.next"),
                                        QStringLiteral("com.tavelo.tavelodeck.page.prev"),
                                        QStringLiteral("com.tavelo.tavelodeck.page.back"),
                                        QStringLiteral("com.tavelo.tavelodeck.page.folder")};
    // Page navigation runs on every double-click; other plain actions run only while m_doubleClick
    // is set. Only a pressed event is sent from here.
    if (navigation.contains(action) || TaveloEnv::Instance().m_doubleClick)
        m_window->onActionTriggered(item, DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_PRESSED, false});
}

// Combo and trigger containers share mode 2 and differ in their panel and in m_editorMode, which
// activeEditorDeviceSN later uses to find the bound item.
void WindowEditors::openComboContainer(const QSharedPointer<ItemBeanProfile>& item, const QString& name, bool trigger)
{
    pushEditorContext(item);
    // The type is saved after the push and before the switch, so both records hold the old one.
    // Coming from Encoder, the tree shows Keypad while the trigger is open, and
    // MultiModeChangedEx(0) selects Encoder again.
    if (trigger && m_editorPorts.catalogue) {
        m_savedCatalogueType = m_editorPorts.catalogue->currentType();
        m_editorPorts.catalogue->selectTreeType(QStringLiteral("Keypad"));
    }
    MultiModeChangedEx(2);
    if (m_multiRadio)
        m_multiRadio->hide();
    if (m_multiList)
        m_multiList->hide();
    if (m_multiBack)
        m_multiBack->setText(name);
    EditorComboPanel* shown = trigger ? m_triggerPanel.data() : m_comboPanel.data();
    EditorComboPanel* hidden = trigger ? m_comboPanel.data() : m_triggerPanel.data();
    if (shown)
        shown->show();
    if (hidden)
        hidden->hide();
    if (m_popKeyPanel)
        m_popKeyPanel->hide();
    if (shown)
        shown->loadFromProfile(item);
    m_containerKey = item->getKey();
    m_editorMode = trigger ? EditorTrigger : EditorCombo;
    OnSetContent(0);
}

// Only kRoutine2 shows the 1/2 switch; other multi-actions have a single list, loaded at index 0.
void WindowEditors::openMultiActionContainer(const QSharedPointer<ItemBeanProfile>& item)
{
    const bool twoLists = item->m_actionUuid == kRoutine2;
    pushEditorContext(item);
    MultiModeChangedEx(1);
    if (m_multiRadio)
        m_multiRadio->setVisible(twoLists);
    if (m_multiList)
        m_multiList->show();
    // Passing false hides both key-logic panels and also shows the multi list.
    setKeyLogicPanelsVisible(false);
    if (m_popKeyPanel)
        m_popKeyPanel->hide();
    if (twoLists) {
        OnMultiArray(0);
        if (m_multi0)
            m_multi0->setChecked(true);
    }
    if (m_multiBack)
        m_multiBack->setText(item->m_actionUuid == kRandom ? TaveloDeck::tr("Random Action")
                                                           : TaveloDeck::tr("Multi Action"));
    if (m_multiList)
        m_multiList->loadMultiAction(item, 0);
    m_containerKey = item->getKey();
    m_editorMode = EditorMultiAction;
}

void WindowEditors::onItemDelete(QSharedPointer<ItemBeanProfile> item)
{
    if (!item)
        return;
    // Compares object identity, so deleting another item, even one with equal content, leaves the
    // open editor alone.
    if (m_currentEditor && m_currentEditor->getProfile().data() == item.data()) {
        OnHideActionEditor();
        OnSetContent(0);
    }
    if (isKnobOutsideDial(item) && m_editorPorts.layouts)
        m_editorPorts.layouts->removeActionLayout(item);
}

void WindowEditors::onItemPasted(QSharedPointer<ItemBeanProfile> item, bool isChecked)
{
    if (isChecked)
        OnHideActionEditor();
    if (isKnobOutsideDial(item) && m_editorPorts.layouts)
        m_editorPorts.layouts->addActionLayoutFromUI(item);
}

void WindowEditors::onItemDropAction(QSharedPointer<ItemBeanProfile> item)
{
    if (isKnobOutsideDial(item) && m_editorPorts.layouts)
        m_editorPorts.layouts->addActionLayoutFromUI(item);
}

// The source's layout is moved before the destination's is added; each side is checked by itself,
// so a swap may touch one layout, both or none.
void WindowEditors::onItemSwap(QSharedPointer<ItemBeanProfile> src, QSharedPointer<ItemBeanProfile> dst)
{
    if (!m_editorPorts.layouts)
        return;
    if (isKnobOutsideDial(src))
        m_editorPorts.layouts->moveActionLayoutFromUI(src);
    if (isKnobOutsideDial(dst))
        m_editorPorts.layouts->addActionLayoutFromUI(dst);
}

void WindowEditors::onClearContent()
{
    OnHideActionEditor();
    OnSetContent(0);
}

void WindowEditors::onAddChildPage(const QString& profile, const QString& childPageUuid)
{
    const QString sn = m_window->currentDeviceSerial();
    ProfileManager* store = ProfileManager::instance();
    // The board names the profile by its name or by its folder id; the store knows it by name.
    QString name = profile;
    // A match by name wins. Otherwise the folder id is looked up: with the pair ("Home", "A1"),
    // the profile "A1" becomes "Home". If neither matches, the name stays empty and no page is
    // created.
    if (store->profileDir(sn, name).isEmpty()) {
        name.clear();
        for (const auto& pair : store->profileList(sn)) {
            if (pair.second == profile) {
                name = pair.first;
                break;
            }
        }
    }
    if (name.isEmpty()) {
        qCWarning(lcEditors) << "onAddChildPage: no profile" << profile << "on" << sn << "for folder page"
                             << childPageUuid;
        return;
    }
    const QJsonObject page =
        ItemBeanProfileManager::createChildPageJsonObject(DeviceManager::instance().isQ310X(sn));
    store->createChildPage(sn, name, childPageUuid, page);
}

// Resets the content only; unlike onClearContent it does not call OnHideActionEditor.
void WindowEditors::ClearSelectState()
{
    qCDebug(lcEditors) << "ClearSelectState begin";
    OnSetContent(0);
    qCDebug(lcEditors) << "ClearSelectState end";
}

void WindowEditors::onActionExecState(std::shared_ptr<StateData> data)
{
    if (!data)
        return;
    // The toast comes before the item lookup, so the reason is still shown when the action is not
    // on the current page and no key can be marked.
    if (!data->reason.isEmpty())
        m_window->plugins().onPopToast(data->reason, 3000);
    const QSharedPointer<ItemBeanProfile> item =
        ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(data->actionID);
    if (!item)
        return;
    m_window->sendExclamationMarkData(item->m_deviceSn, data->actionID, item->getKey(), data->state,
                                      data->progress, item->m_beanType);
}
