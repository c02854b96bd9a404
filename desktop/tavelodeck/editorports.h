#pragma once

#include "decktypes.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class ItemBeanProfile;
class LayoutProcessor;

// What the editor half of the main window (editor selection, container panels, board
// callbacks) needs of the widgets and services around it, each as one narrow interface. A
// missing one stands for a part of the window that is not there; what would go to it is
// skipped.

// The action catalogue and its "Keypad" / "Encoder" tab bar.
class EditorCatalogue
{
public:
    virtual ~EditorCatalogue();
    virtual QString actionGroup(const QString& actionId) const = 0;
    virtual QString actionName(const QString& actionId) const = 0;
    // Property-inspector page of an external plug-in's action; empty when unknown.
    virtual QString uiPath(const QString& actionId) const = 0;
    // Controller types ("Keypad", "Encoder") the action may be placed on.
    virtual QStringList actionTypes(const QString& actionId) const = 0;
    virtual QString currentType() const = 0;
    // The tab bar's choice.
    virtual void selectTab(const QString& type) = 0;
    // The catalogue's own choice of controller type.
    virtual void selectTreeType(const QString& type) = 0;
    // 0 normal, 1 multi-action, 2 key logic, 3 pop key: which actions the catalogue offers.
    virtual void setMultiActionMode(int mode) = 0;
};

// The device board: the key buttons of a grid deck and the element registry of dial boards.
class EditorBoard
{
public:
    virtual ~EditorBoard();
    // Whether the object is a key button (of the board, or a slot of a key-logic panel).
    virtual bool isKeyButton(const QObject* object) const = 0;
    // No key of the grid stays selected.
    virtual void clearKeySelection() = 0;
    // No control of the dial board stays selected.
    virtual void clearControlSelection() = 0;
    virtual void selectControl(DeckControl control) = 0;
    // Unselects the control and clears its action.
    virtual void removeActionInfo(DeckControl control) = 0;
    // The board's key button that shows this very item; null when none does.
    virtual QObject* keyButtonOf(const QSharedPointer<ItemBeanProfile>& item) const = 0;
    // Shows the button selected and reports its click.
    virtual void selectKeyButton(QObject* button) = 0;
    // Opens the container the button holds.
    virtual void enterKeyButton(QObject* button) = 0;
    // Reports the deletion and clears the button's action.
    virtual void deleteKeyButton(QObject* button) = 0;
};

// The panels of the wireless accessories and the small dial.
class EditorDevicePanels
{
public:
    enum Panel { KevraKey, KevraTalk, KevraRing, Turnlet };
    virtual ~EditorDevicePanels();
    virtual void deleteItemProfile(Panel panel, const QString& key) = 0;
    // Selects the item on the panel when the panel shows it.
    virtual bool selectIfShown(Panel panel, const QSharedPointer<ItemBeanProfile>& item) = 0;
};

// The marketplace page of the window.
class EditorMarketplace
{
public:
    virtual ~EditorMarketplace();
    virtual void jumpToPluginDetails(const QString& pluginId) = 0;
    virtual void jumpToIcon() = 0;
};

// The plug-in proxy's encoder feedback layouts.
class EditorLayouts
{
public:
    virtual ~EditorLayouts();
    virtual LayoutProcessor* layoutProcessor() const = 0;
    virtual void removeActionLayout(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual void addActionLayoutFromUI(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual void moveActionLayoutFromUI(QSharedPointer<ItemBeanProfile> item) = 0;
};

// A key-logic panel: one child action per press pattern or knob direction.
class EditorComboPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void loadFromProfile(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual QSharedPointer<ItemBeanProfile> boundItem() const = 0;

signals:
    void sigComboItemClicked(QSharedPointer<ItemBeanProfile> item, QWidget* source);
    void sigComboItemUpdated(QSharedPointer<ItemBeanProfile> item, QWidget* source);
    void sigClearContent();
};

// The ring of slots of a pop key.
class EditorPopKeyPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void loadFromProfile(QSharedPointer<ItemBeanProfile> item) = 0;
    // The pop key loaded in the panel.
    virtual QSharedPointer<ItemBeanProfile> popKey() const = 0;
    virtual void selectSlot(int index, bool emitSignal) = 0;
    virtual QSharedPointer<ItemBeanProfile> selectedProfile() const = 0;
    // -1 when no slot is selected.
    virtual int selectedIndex() const = 0;
    virtual void clear() = 0;
    virtual void reloadPreservingSelection() = 0;

signals:
    void sigItemClicked(QSharedPointer<ItemBeanProfile> item, QWidget* source);
    void sigItemDoubleClicked(QSharedPointer<ItemBeanProfile> item);
    void sigClearContent();
};

// The step list of a multi-action.
class EditorMultiList : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void loadMultiAction(QSharedPointer<ItemBeanProfile> container, int list) = 0;
    // Shows list 0 or 1 of a two-list multi-action.
    virtual void loadMultiAction(int list) = 0;
    // The bound container.
    virtual QSharedPointer<ItemBeanProfile> getProfile() const = 0;
    // The step the list shows as current; null when none.
    virtual QSharedPointer<ItemBeanProfile> currentItem() const = 0;
    virtual void onItemDelete(QSharedPointer<ItemBeanProfile> step) = 0;
    virtual void clear() = 0;
};

// Builds the container panels of the editor area.
class EditorPanelFactory
{
public:
    virtual ~EditorPanelFactory();
    virtual EditorComboPanel* createComboPanel(const QStringList& labels, QWidget* parent) = 0;
    virtual EditorPopKeyPanel* createPopKeyPanel(QWidget* parent) = 0;
    virtual EditorMultiList* createMultiList(QWidget* parent) = 0;
};

struct TaveloDeckEditorPorts
{
    EditorCatalogue* catalogue = nullptr;
    EditorBoard* board = nullptr;
    EditorDevicePanels* devicePanels = nullptr;
    EditorMarketplace* marketplace = nullptr;
    EditorLayouts* layouts = nullptr;
    EditorPanelFactory* panels = nullptr;
};
