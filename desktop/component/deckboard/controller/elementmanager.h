#pragma once

#include "ieventhandler.h"
#include "itembeanprofilemanager.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>

class BaseInfo;
class IElement;
class ISignal;
class ItemBeanProfile;

// Registry of the board elements of the dial and Q310X controls and of the action records of the
// loaded page. Applies selection, drag highlight, enabling and visibility to every element of a
// control at once, and performs the edits that start on a board element. GUI thread only.
class ElementManager : public IEventHandler
{
public:
    // The profile presenter's side: a changed item's page is to be saved.
    class IProfileUpdater
    {
    public:
        virtual void onPageUpdate(QSharedPointer<ItemBeanProfile> item) = 0;
        virtual void onProfileUpdate(QSharedPointer<ItemBeanProfile> item) = 0;

    protected:
        ~IProfileUpdater() = default;
    };

    static ElementManager* getInstance();

    void setSignalHandler(ISignal* handler) { m_signal = handler; }
    void setProfileUpdater(IProfileUpdater* updater) { m_updater = updater; }
    ISignal* signalHandler() const { return m_signal; }
    IProfileUpdater* profileUpdater() const { return m_updater; }

    // At most one element per (control, kind); a second one replaces the first.
    void addElement(IElement* element);
    void removeElement(IElement* element);

    void loadDialInfo(QList<QSharedPointer<ItemBeanProfile>> infos);
    void updateElement(BaseInfo* info);
    void postUpdate(DeckControl control);
    void postUpdateElement(QSharedPointer<ItemBeanProfile> item);

    BaseInfo* getInfo(DeckControl control) const;
    QSharedPointer<ItemBeanProfile> getProfile(DeckControl control) const;
    QHash<DeckElement, IElement*> getElements(DeckControl control) const;

    DeckControl selectedControl() const { return m_selected; }
    DeckControl dragEnterControl() const { return m_dragEnter; }
    bool indicatorsShown() const { return m_indicatorsShown; }

    void setSelected(DeckControl control);
    void clearSelected();
    void unSelected(DeckControl control);

    void setDragEnter(DeckControl control);
    void setDragLeave(DeckControl control);
    void setDropOn(DeckControl control);

    void showIndicatorAndLabel();
    void hideIndicatorAndLabel();

    // While a catalogue action is dragged: an "Encoder" action fits only the dial knob, any other
    // action everything but the knob.
    void setDisableByActionType(const QString& type);
    void clearDisable();

    void setText(DeckControl control, const QString& text);
    void setIcon(DeckControl control);

    void removeActionInfo(DeckControl control);
    // Pastes the copied action onto the control's record; the store's answer.
    ItemBeanProfileManager::MutationResult onPasteItem(DeckControl control);
    // Swaps the two records' actions; the store's answer.
    ItemBeanProfileManager::MutationResult swapPosition(QSharedPointer<ItemBeanProfile> target,
                                                        QSharedPointer<ItemBeanProfile> source);
    // After a board widget placed a catalogue action into info itself.
    void handleActionDrop(DeckControl control, BaseInfo* info, bool notifyPresenter);
    // Places the built-in open action for a dropped file; false when nothing was placed.
    bool handleUrlDrop(DeckControl control, const QString& file, const QString& path, const QString& icon);

    // IEventHandler
    void onVisibleChanged(BaseInfo* info, bool before, bool after) override;
    void onEnableChanged(BaseInfo* info, bool before, bool after) override;
    void onSelectedChanged(BaseInfo* info, bool before, bool after) override;
    void onTextChanged(BaseInfo* info, bool before, bool after) override;
    void onIconChanged(BaseInfo* info, bool before, bool after) override;
    void onClick(DeckControl control) override;
    void onDoubleClick(DeckControl control) override;
    void onAddChildPage(const QString& profile, const QString& childPageUuid) override;

    // Whether a dropped local file may become an open action: an executable, a symbolic link or a
    // ".url" shortcut. Shared by every board that takes file drops.
    static bool isOpenableFile(const QString& file);

private:
    ElementManager();
    void setEnabledFor(DeckControl control, bool enabled);
    void keepSelection(BaseInfo* info);

    QList<QSharedPointer<ItemBeanProfile>> m_infos;
    QHash<DeckControl, QHash<DeckElement, IElement*>> m_elements;
    DeckControl m_selected = static_cast<DeckControl>(0);
    DeckControl m_dragEnter = static_cast<DeckControl>(0);
    ISignal* m_signal = nullptr;            // not owned
    IProfileUpdater* m_updater = nullptr;   // not owned
    bool m_indicatorsShown = true;
};
