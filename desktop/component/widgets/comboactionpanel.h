#pragma once

#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class ItemBeanButtonKey;
class ItemBeanProfile;
class QLabel;
struct ItemBeanFlowStructureChange;

// The slots of a key-logic action as a row of deck keys with a caption under each. Every key is
// bound to the child of its slot; slot edits happen on the keys through the action registry,
// whose structure notices bring the panel (and the open slot editor) up to date, one reload per
// event-loop pass however many notices arrive.
class ComboActionPanel : public QWidget
{
    Q_OBJECT

public:
    ComboActionPanel(const QList<QString>& slotNames, QWidget* parent = nullptr);

    void loadFromProfile(QSharedPointer<ItemBeanProfile> container);
    void bindProfiles(const QSharedPointer<ItemBeanProfile>& container, bool reset);
    bool matchesCurrentParent(const ItemBeanFlowStructureChange& change) const;
    void saveToProfile(QSharedPointer<ItemBeanProfile> container);
    void syncToMainProfile();

    QSharedPointer<ItemBeanProfile> parentProfile() const { return m_parentProfile; }
    int selectedIndex() const { return m_selectedIndex; }
    ItemBeanButtonKey* slotKey(int index) const { return m_buttons.value(index); }
    QLabel* slotLabel(int index) const { return m_labels.value(index); }
    QSharedPointer<ItemBeanProfile> slotProfile(int index) const { return m_slotProfiles.value(index); }

signals:
    void sigComboItemClicked(QSharedPointer<ItemBeanProfile> subProfile, QWidget* sender);
    void sigComboItemUpdated(QSharedPointer<ItemBeanProfile> subProfile, QWidget* sender);
    void sigClearContent();

public slots:
    void onFlowStructureChanged(const ItemBeanFlowStructureChange& change);
    void scheduleStructureReload();
    void reloadPreservingSelection();
    void notifySelectedSlotAfterReload();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setupUI();
    void onSlotClicked(int index, QSharedPointer<ItemBeanProfile> profile);
    void clearMarker();

    QStringList m_slotNames;
    QList<ItemBeanButtonKey*> m_buttons;
    QList<QLabel*> m_labels;
    QList<QSharedPointer<ItemBeanProfile>> m_slotProfiles;
    QSharedPointer<ItemBeanProfile> m_parentProfile;
    int m_selectedIndex = -1;
    bool m_reloadScheduled = false;
    bool m_structureChanged = false;
    QSet<int> m_changedSlots;
    QSharedPointer<ItemBeanProfile> m_selectedBeforeReload;
};
