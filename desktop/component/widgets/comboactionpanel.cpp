/*
 * Shows the child profiles of one container in parallel lists of keys, captions and profiles, all
 * indexed by slot, with m_selectedIndex naming the open slot or -1 for none. loadFromProfile()
 * binds afresh and forgets the selection. A structure notice instead records what changed and
 * queues reloadPreservingSelection(), which rebinds and then decides whether listeners must be
 * told. The record lives from the first notice until that reload, or until a fresh load discards
 * it.
 */
#include "comboactionpanel.h"

#include "itembeanbuttonkey.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "itembeanregistrytypes.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ComboActionPanel::ComboActionPanel(const QList<QString>& slotNames, QWidget* parent)
    : QWidget(parent), m_slotNames(slotNames)
{
    // The lists get their full length first because setupUI() and bindProfiles() assign by index.
    for (int i = 0; i < m_slotNames.size(); ++i) {
        m_buttons.append(nullptr);
        m_labels.append(nullptr);
        m_slotProfiles.append(nullptr);
    }
    setupUI();
    connect(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigFlowStructureChanged, this,
            &ComboActionPanel::onFlowStructureChanged);
}

void ComboActionPanel::setupUI()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(16);
    const int n = int(m_slotNames.size());
    grid->setColumnStretch(0, 1);
    // Empty stretching columns on both sides centre the keys: with 3 slots the keys sit in columns
    // 1 to 3, and 0 and 4 take the spare width.
    grid->setColumnStretch(n + 1, 1);
    for (int i = 0; i < n; ++i) {
        auto* key = new ItemBeanButtonKey(this);
        key->setAttribute(Qt::WA_MacShowFocusRect, false);
        key->setSize(72, 72);
        grid->addWidget(key, 0, i + 1, Qt::AlignCenter);
        auto* label = new QLabel(m_slotNames.at(i), this);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: #A6A6A6; font-size: 14px; font-weight: 400;"));
        label->setFixedWidth(88);
        label->setWordWrap(true);
        grid->addWidget(label, 1, i + 1, Qt::AlignCenter);
        m_buttons[i] = key;
        m_labels[i] = label;
        connect(key, &ItemBeanButton::sigItemClicked, this,
                [this, i](QSharedPointer<ItemBeanProfile> profile) { onSlotClicked(i, profile); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addStretch();
    layout->addLayout(grid);
    layout->addStretch();
}

void ComboActionPanel::clearMarker()
{
    SelectedButton::instance()->update(nullptr);
}

void ComboActionPanel::loadFromProfile(QSharedPointer<ItemBeanProfile> container)
{
    bindProfiles(container, true);
}

// With reset, the selection and any pending reload are dropped; a reload call already queued then
// finds m_reloadScheduled false and returns. Without it, the selected slot is marked again on its
// key.
void ComboActionPanel::bindProfiles(const QSharedPointer<ItemBeanProfile>& container, bool reset)
{
    m_parentProfile = container;
    if (reset) {
        m_selectedIndex = -1;
        m_reloadScheduled = false;
        m_structureChanged = false;
        m_changedSlots.clear();
        m_selectedBeforeReload.clear();
        clearMarker();
    }
    const int n = int(m_slotNames.size());
    const QList<QSharedPointer<ItemBeanProfile>> children =
        container ? ItemBeanProfileManager::instance()->getFlowItemBeanProfiles(container, n)
                  : QList<QSharedPointer<ItemBeanProfile>>();
    for (int i = 0; i < n; ++i) {
        // value() yields a null pointer past the end, so a null container or a short child list
        // unbinds the remaining keys instead of leaving old profiles on them.
        m_slotProfiles[i] = children.value(i);
        m_buttons[i]->setProfile(m_slotProfiles[i]);
        const bool selected = !reset && i == m_selectedIndex;
        m_buttons[i]->updateStyleSheet(selected);
        if (selected)
            SelectedButton::instance()->update(m_buttons[i]);
    }
    if (n > 4) {
        // Wireless accessories have no press-and-rotate gestures.
        const bool noEnds = container && container->isKeyLogicActionForTrigger() && container->isKevraDeviceType();
        for (int i : {0, 4}) {
            m_buttons[i]->setVisible(!noEnds);
            m_labels[i]->setVisible(!noEnds);
        }
    }
    if (n == 3) {
        // A ring control has no long press.
        const bool ring = container && container->isKevraRingType();
        m_buttons[2]->setVisible(!ring);
        m_labels[2]->setVisible(!ring);
        // The third key has just been hidden, so it can't stay selected. After a reset the index
        // is already -1, so this matters only on reloads.
        if (ring && m_selectedIndex == 2) {
            m_selectedIndex = -1;
            clearMarker();
        }
    }
}

bool ComboActionPanel::matchesCurrentParent(const ItemBeanFlowStructureChange& change) const
{
    return m_parentProfile && m_parentProfile->m_deviceSn == change.address.deviceSn
        && m_parentProfile->m_profile == change.address.profileName
        && m_parentProfile->m_pageUuid == change.address.pageUuid && m_parentProfile->getKey() == change.parentKey;
}

void ComboActionPanel::onFlowStructureChanged(const ItemBeanFlowStructureChange& change)
{
    if (!matchesCurrentParent(change))
        return;
    // Taken only at the first notice of a burst. If slot 1 is open and the user clicks slot 2
    // before the reload, this still holds slot 1's profile, so the later comparison differs and
    // slot 2 is announced.
    if (!m_reloadScheduled)
        m_selectedBeforeReload = m_slotProfiles.value(m_selectedIndex);
    m_structureChanged = m_structureChanged || change.indicesShifted;
    for (const ItemBeanFlowPosition& position : change.positions) {
        // Positions with another page value aren't recorded as changed slots, but the reload is
        // still scheduled.
        if (position.page == -1 && position.index >= 0)
            m_changedSlots.insert(position.index);
    }
    scheduleStructureReload();
}

void ComboActionPanel::scheduleStructureReload()
{
    if (m_reloadScheduled)
        return;
    m_reloadScheduled = true;
    // Queued, so the reload runs after the current notice handling has unwound and later notices
    // in the same burst are included.
    QMetaObject::invokeMethod(this, &ComboActionPanel::reloadPreservingSelection, Qt::QueuedConnection);
}

void ComboActionPanel::reloadPreservingSelection()
{
    // Also stops a second queued call, left over when a fresh load came between two notices, from
    // reloading again.
    if (!m_reloadScheduled || !m_parentProfile)
        return;
    bindProfiles(m_parentProfile, false);
    update();
    notifySelectedSlotAfterReload();
}

void ComboActionPanel::notifySelectedSlotAfterReload()
{
    const QSharedPointer<ItemBeanProfile> selected = m_slotProfiles.value(m_selectedIndex);
    const bool notify = m_structureChanged || m_changedSlots.contains(m_selectedIndex) || selected != m_selectedBeforeReload;
    // The record is cleared before any signal goes out, so a notice triggered by a listener starts
    // a new reload instead of being swallowed or wiped.
    m_reloadScheduled = false;
    m_changedSlots.clear();
    m_structureChanged = false;
    m_selectedBeforeReload.clear();
    if (!notify || m_selectedIndex < 0 || m_selectedIndex >= m_slotNames.size())
        return;
    // A slot without an action id counts as empty, so its editor is cleared.
    if (selected && !selected->m_actionUuid.isEmpty())
        emit sigComboItemUpdated(selected, m_buttons[m_selectedIndex]);
    else
        emit sigClearContent();
}

// The profile from the key must still be the one bound to the slot; otherwise the index moves but
// no click is announced.
void ComboActionPanel::onSlotClicked(int index, QSharedPointer<ItemBeanProfile> profile)
{
    m_selectedIndex = index;
    // While a reload is pending the click only moves the selection; the reload tells the editor.
    if (profile && profile == m_slotProfiles.value(index) && !m_reloadScheduled)
        emit sigComboItemClicked(profile, m_buttons[index]);
}

void ComboActionPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // childAt() gives null on bare background and the label on a caption; neither casts to a
        // button, so both clear the selection.
        QWidget* hit = childAt(event->position().toPoint());
        if (!qobject_cast<ItemBeanButton*>(hit)) {
            m_selectedIndex = -1;
            clearMarker();
            for (ItemBeanButtonKey* key : std::as_const(m_buttons))
                key->updateStyleSheet(false);
            emit sigClearContent();
        }
    }
    QWidget::mousePressEvent(event);
}

// Changes which parent the notices are matched against without rebinding the keys. A null
// container is ignored and keeps the current parent.
void ComboActionPanel::saveToProfile(QSharedPointer<ItemBeanProfile> container)
{
    if (!container)
        return;
    m_parentProfile = container;
    m_parentProfile->updateProfileToLocalFile();
}

void ComboActionPanel::syncToMainProfile()
{
    if (m_parentProfile)
        m_parentProfile->updateProfileToLocalFile();
}
