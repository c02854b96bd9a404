#include "deckboardport.h"

#include "deckboard.h"
#include "deviceiolog.h"
#include "elementmanager.h"
#include "itembeanbutton.h"
#include "itembeanprofile.h"

DeckBoardPort::DeckBoardPort(DeckBoard* board, std::function<LayoutProcessor*()> layouts, QObject* parent)
    : QObject(parent), m_board(board), m_layouts(std::move(layouts))
{
}

void DeckBoardPort::setupDeviceType(const QString& deviceType)
{
    if (m_board)
        m_board->setupDeviceType(deviceType);
}

void DeckBoardPort::loadItems(const QString& serial, QMap<QString, QPointer<QObject>>& keys)
{
    keys.clear();
    if (!m_board)
        return;
    // The board deletes the cells it made for the previous device before it makes new ones.
    m_board->loadItems(serial, m_keys);
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        if (it.value()) {
            it.value()->show();
            keys.insert(it.key(), it.value().data());
        }
    }
}

bool DeckBoardPort::isSmallWindowKey(QObject* key) const
{
    ItemBeanButton* button = keyOf(key);
    return button && button->isSmallWindowKey();
}

void DeckBoardPort::setupLayoutProcessor(QObject* key)
{
    if (ItemBeanButton* button = keyOf(key))
        button->setupLayoutProcessor(m_layouts ? m_layouts() : nullptr);
}

void DeckBoardPort::updateUsage(QObject* key, int cpu, int gpu, int ram)
{
    if (ItemBeanButton* button = keyOf(key))
        button->updateUsage(cpu, gpu, ram);
}

// The editor has gone with the page or the plug-in: no key or control stays selected, or a
// click on the one still shown selected would open nothing.
void DeckBoardPort::clearSelection()
{
    clearKeySelection();
    clearControlSelection();
}

void DeckBoardPort::loadDialInfo(const DispatchItems& items)
{
    // The extra-control strip's elements read their records from the registry; the grid's keys
    // (no control) are bound by rebindKeys.
    DispatchItems controls;
    for (const QSharedPointer<ItemBeanProfile>& item : items) {
        if (item && item->m_control != 0)
            controls.append(item);
    }
    ElementManager::getInstance()->loadDialInfo(controls);
}

void DeckBoardPort::rebindKeys(const DispatchPage& items)
{
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        ItemBeanButton* button = it.value();
        if (!button)
            continue;
        const QSharedPointer<ItemBeanProfile> item = items.value(it.key());
        if (item)
            button->setProfile(item);
        else
            button->clear();
    }
}

void DeckBoardPort::showAccessoryProfiles(const QString& model, const DispatchPage& items)
{
    // Accessory panels are not part of the key grid; their pages go on to them.
    if (m_accessoryProfiles)
        m_accessoryProfiles(model, items);
}

void DeckBoardPort::postUpdate(DeckControl control)
{
    ElementManager::getInstance()->postUpdate(control);
}

// The controls of the dial and of the Q310X strip are the registry's: a drag of an action closes
// those that cannot take it until the drag ends, and the labels and dots show again.
void DeckBoardPort::setDisableByActionType(const QString& kind)
{
    ElementManager::getInstance()->setDisableByActionType(kind);
}

void DeckBoardPort::clearDisable()
{
    ElementManager::getInstance()->clearDisable();
}

void DeckBoardPort::showIndicatorAndLabel()
{
    ElementManager::getInstance()->showIndicatorAndLabel();
}

bool DeckBoardPort::isKeyButton(const QObject* object) const
{
    if (!object)
        return false;
    for (const QPointer<ItemBeanButton>& key : m_keys) {
        if (key.data() == object)
            return true;
    }
    return false;
}

void DeckBoardPort::clearKeySelection()
{
    SelectedButton* selection = SelectedButton::instance();
    if (isKeyButton(selection->getSelected()))
        selection->update(nullptr);
}

// The controls of the dial and of the Q310X strip keep their selection in the registry, which
// shows it on every element of the control.
void DeckBoardPort::clearControlSelection()
{
    ElementManager::getInstance()->clearSelected();
}

void DeckBoardPort::selectControl(DeckControl control)
{
    ElementManager::getInstance()->setSelected(control);
}

// As the control's own menu deletes: the editor area and the key layouts hear of it first, then
// the action goes from the record, the store and the deck, and the page is saved.
void DeckBoardPort::removeActionInfo(DeckControl control)
{
    ElementManager::getInstance()->removeActionInfo(control);
}

QObject* DeckBoardPort::keyButtonOf(const QSharedPointer<ItemBeanProfile>& item) const
{
    if (!item)
        return nullptr;
    for (const QPointer<ItemBeanButton>& key : m_keys) {
        if (key && key->getProfile().data() == item.data())
            return key.data();
    }
    return nullptr;
}

void DeckBoardPort::selectKeyButton(QObject* button)
{
    if (ItemBeanButton* key = keyOf(button))
        key->setSelectedEx(true);
}

void DeckBoardPort::enterKeyButton(QObject* button)
{
    if (ItemBeanButton* key = keyOf(button))
        key->onEnter();
}

void DeckBoardPort::deleteKeyButton(QObject* button)
{
    if (ItemBeanButton* key = keyOf(button))
        key->onItemDelete();
}

ItemBeanButton* DeckBoardPort::keyOf(QObject* object) const
{
    return isKeyButton(object) ? qobject_cast<ItemBeanButton*>(object) : nullptr;
}
