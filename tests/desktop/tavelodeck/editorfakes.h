/*
 * Lets tests run the key editor without the real window around it: fakes take the place of its
 * catalogue, board, panels, marketplace and layouts. Those given a CallLog write their calls to it
 * in one common order, while the panel widgets keep their state in public fields instead. The code
 * under test creates those widgets through FakePanelFactory, which remembers them so that a test
 * can reach them afterwards. Items from looseItem tie the parts together, as buttons, slots and
 * panels refer to the same shared item.
 */
#pragma once

#include "dispatchfakes.h"
#include "editorports.h"
#include "itembeanprofile.h"

#include <QPointer>

// A key button of the board: it shows one item.
class FakeKeyButton : public QObject
{
    Q_OBJECT
public:
    // Inside the parentheses the name means the parameter, which is moved from; the member is the
    // one outside. The button gets no parent, so whoever creates it has to delete it.
    explicit FakeKeyButton(QSharedPointer<ItemBeanProfile> item) : item(std::move(item)) {}
    QSharedPointer<ItemBeanProfile> item;
};

class FakeEditorCatalogue : public EditorCatalogue
{
public:
    explicit FakeEditorCatalogue(CallLog& log) : m_log(log) {}
    QString actionGroup(const QString& id) const override { return groups.value(id); }
    QString actionName(const QString& id) const override { return names.value(id); }
    QString uiPath(const QString& id) const override { return uiPaths.value(id); }
    QStringList actionTypes(const QString& id) const override { return types.value(id); }
    QString currentType() const override { return current; }
    // Changes the same current type as selectTreeType; only the "tab" or "tree" in the log shows
    // which way the type was chosen. A test that sets current directly leaves no line.
    void selectTab(const QString& type) override
    {
        current = type;
        m_log.add("tab " + type);
    }
    void selectTreeType(const QString& type) override
    {
        current = type;
        m_log.add("tree " + type);
    }
    void setMultiActionMode(int mode) override { m_log.add(QStringLiteral("catalogue mode %1").arg(mode)); }

    QHash<QString, QString> groups;
    QHash<QString, QString> names;
    QHash<QString, QString> uiPaths;
    QHash<QString, QStringList> types;
    QString current = QStringLiteral("Keypad");

private:
    CallLog& m_log;
};

class FakeEditorBoard : public EditorBoard
{
public:
    explicit FakeEditorBoard(CallLog& log) : m_log(log) {}
    // A null object or one of another class makes the cast null, and so the answer false.
    bool isKeyButton(const QObject* object) const override { return qobject_cast<const FakeKeyButton*>(object); }
    void clearKeySelection() override { m_log.add("clear keys"); }
    void clearControlSelection() override { m_log.add("clear controls"); }
    // The control is logged as its enum number, not by name.
    void selectControl(DeckControl control) override { m_log.add(QStringLiteral("select control %1").arg(control)); }
    void removeActionInfo(DeckControl control) override { m_log.add(QStringLiteral("remove control %1").arg(control)); }
    // Matches the shared item itself, not its key: a second item with an equal key finds no
    // button. Buttons already deleted are skipped, and the first match wins.
    QObject* keyButtonOf(const QSharedPointer<ItemBeanProfile>& item) const override
    {
        for (const QPointer<FakeKeyButton>& button : buttons) {
            if (button && button->item == item)
                return button;
        }
        return nullptr;
    }
    void selectKeyButton(QObject* button) override { m_log.add("select " + keyOf(button)); }
    void enterKeyButton(QObject* button) override { m_log.add("enter " + keyOf(button)); }
    // Only logs: the button stays alive and in buttons until the test removes it, so keyButtonOf
    // still finds it afterwards.
    void deleteKeyButton(QObject* button) override { m_log.add("delete " + keyOf(button)); }

    // Guarded pointers: an entry turns null when its button is destroyed, but it stays in the
    // list.
    QList<QPointer<FakeKeyButton>> buttons;

private:
    static QString keyOf(QObject* button)
    {
        // A null pointer, a foreign object or a button without an item reads as "?", so a wrong
        // argument shows in the log instead of crashing the test.
        auto* key = qobject_cast<FakeKeyButton*>(button);
        return key && key->item ? key->item->getKey() : QStringLiteral("?");
    }
    CallLog& m_log;
};

class FakeDevicePanels : public EditorDevicePanels
{
public:
    explicit FakeDevicePanels(CallLog& log) : m_log(log) {}
    void deleteItemProfile(Panel panel, const QString& key) override
    {
        m_log.add(QStringLiteral("panel %1 delete %2").arg(int(panel)).arg(key));
    }
    // Claims the item is shown in whichever panel is asked, so the path for an item no panel shows
    // is not reached with this fake. The item must not be null, as its key is read.
    bool selectIfShown(Panel panel, const QSharedPointer<ItemBeanProfile>& item) override
    {
        m_log.add(QStringLiteral("panel %1 select %2").arg(int(panel)).arg(item->getKey()));
        return true;
    }

private:
    CallLog& m_log;
};

class FakeMarketplace : public EditorMarketplace
{
public:
    explicit FakeMarketplace(CallLog& log) : m_log(log) {}
    void jumpToPluginDetails(const QString& id) override { m_log.add("market " + id); }
    void jumpToIcon() override { m_log.add("market icon"); }

private:
    CallLog& m_log;
};

class FakeLayouts : public EditorLayouts
{
public:
    explicit FakeLayouts(CallLog& log) : m_log(log) {}
    // There is no processor behind this fake, so code run against it has to manage with null.
    LayoutProcessor* layoutProcessor() const override { return nullptr; }
    void removeActionLayout(QSharedPointer<ItemBeanProfile> item) override { m_log.add("layout remove " + item->getKey()); }
    void addActionLayoutFromUI(QSharedPointer<ItemBeanProfile> item) override { m_log.add("layout add " + item->getKey()); }
    void moveActionLayoutFromUI(QSharedPointer<ItemBeanProfile> item) override { m_log.add("layout move " + item->getKey()); }

private:
    CallLog& m_log;
};

class FakeComboPanel : public EditorComboPanel
{
    Q_OBJECT
public:
    // The parent widget owns the panel. In labels(labels) the outer name is the member and the
    // inner one the parameter.
    FakeComboPanel(const QStringList& labels, QWidget* parent) : EditorComboPanel(parent), labels(labels) {}
    void loadFromProfile(QSharedPointer<ItemBeanProfile> item) override { bound = item; }
    QSharedPointer<ItemBeanProfile> boundItem() const override { return bound; }
    QStringList labels;
    QSharedPointer<ItemBeanProfile> bound;
};

// Slots are the items given in slotItems; selecting one reports its click like the real ring.
class FakePopKeyPanel : public EditorPopKeyPanel
{
    Q_OBJECT
public:
    using EditorPopKeyPanel::EditorPopKeyPanel;
    // Drops the selection but leaves slotItems alone: the slots do not follow from the loaded
    // item, so the test fills them itself.
    void loadFromProfile(QSharedPointer<ItemBeanProfile> item) override
    {
        loaded = item;
        selected = -1;
    }
    QSharedPointer<ItemBeanProfile> popKey() const override { return loaded; }
    void selectSlot(int index, bool emitSignal) override
    {
        // Stored before the signal goes out, so a slot that asks selectedProfile() already gets
        // the new item. The index is kept even when out of range: with three slots, selectSlot(5,
        // true) leaves selected at 5, emits nothing, and selectedProfile() answers null.
        selected = index;
        if (emitSignal && index >= 0 && index < slotItems.size())
            emit sigItemClicked(slotItems[index], this);
    }
    QSharedPointer<ItemBeanProfile> selectedProfile() const override
    {
        return selected >= 0 && selected < slotItems.size() ? slotItems[selected] : nullptr;
    }
    int selectedIndex() const override { return selected; }
    void clear() override
    {
        loaded.reset();
        selected = -1;
    }
    // Counts the request and touches neither the loaded item nor the selection.
    void reloadPreservingSelection() override { ++reloads; }

    QList<QSharedPointer<ItemBeanProfile>> slotItems;
    QSharedPointer<ItemBeanProfile> loaded;
    int selected = -1;
    int reloads = 0;
};

class FakeMultiList : public EditorMultiList
{
    Q_OBJECT
public:
    using EditorMultiList::EditorMultiList;
    void loadMultiAction(QSharedPointer<ItemBeanProfile> item, int list) override
    {
        container = item;
        lists.append(list);
    }
    // Switches the list only; the container from the last full load stays.
    void loadMultiAction(int list) override { lists.append(list); }
    QSharedPointer<ItemBeanProfile> getProfile() const override { return container; }
    QSharedPointer<ItemBeanProfile> currentItem() const override { return current; }
    // Records the step without removing it anywhere, so current may still point at a deleted step.
    void onItemDelete(QSharedPointer<ItemBeanProfile> step) override { deleted.append(step); }
    // Lets go of the container only; current and the recorded lists and deletions remain for the
    // test to read.
    void clear() override { container.reset(); }

    QSharedPointer<ItemBeanProfile> container;
    QSharedPointer<ItemBeanProfile> current;
    QList<int> lists;
    QList<QSharedPointer<ItemBeanProfile>> deleted;
};

class FakePanelFactory : public EditorPanelFactory
{
public:
    EditorComboPanel* createComboPanel(const QStringList& labels, QWidget* parent) override
    {
        // The first panel made goes to combo and the next to trigger, so the order of creation
        // decides the roles. A third would replace trigger. Once the first panel is destroyed
        // combo is null again, and the next panel made lands there.
        auto* panel = new FakeComboPanel(labels, parent);
        (combo ? trigger : combo) = panel;
        return panel;
    }
    // Remembers the latest panel only; an earlier one lives on under its parent, no longer
    // reachable from here.
    EditorPopKeyPanel* createPopKeyPanel(QWidget* parent) override { return pop = new FakePopKeyPanel(parent); }
    EditorMultiList* createMultiList(QWidget* parent) override { return list = new FakeMultiList(parent); }

    QPointer<FakeComboPanel> combo;
    QPointer<FakeComboPanel> trigger;
    QPointer<FakePopKeyPanel> pop;
    QPointer<FakeMultiList> list;
};

class FakeDialDevices : public DispatchDialDevices
{
public:
    // Keeps position and function only, as in "2=volume"; the other two arguments are dropped, so
    // calls for different devices look alike.
    void setButtonFunction(const QString&, int position, const QString& function, const QString&) override
    {
        calls.append(QStringLiteral("%1=%2").arg(position).arg(function));
    }
    QStringList calls;
};

// An item that lives nowhere but in the test: enough for editor choice and board callbacks.
inline QSharedPointer<ItemBeanProfile> looseItem(const QString& action, int control, const QString& sn,
                                                 int column = 0, int row = 0)
{
    auto item = QSharedPointer<ItemBeanProfile>::create();
    item->m_actionUuid = action;
    // Built from the place alone: control 0, column 1, row 2 give "id-0-1-2". Two items at the
    // same place share the id even when their actions or decks differ. An item without an action
    // gets no id.
    item->m_actionId = action.isEmpty() ? QString() : QStringLiteral("id-%1-%2-%3").arg(control).arg(column).arg(row);
    item->m_control = static_cast<DeckControl>(control);
    item->m_deviceSn = sn;
    item->m_column = column;
    item->m_row = row;
    // Stays "Keypad" whatever control was passed; a test that needs another type sets it on the
    // returned item.
    item->m_beanType = QStringLiteral("Keypad");
    return item;
}
