// Which rows the catalogue shows, and the user's own hidden list.
#include "actiontreewidget.h"

#include "actionmanifesttree.h"

#include <QItemSelectionModel>
#include <QSet>
#include <QSettings>
#include <QSignalBlocker>

namespace {
const QString kPageBackAction = QStringLiteral("com.tavelo.tavelodeck.page.back");
const QString kHiddenItemsKey = QStringLiteral("ActionTreeHideItems");
} // namespace

// The manifest tree gets the type before HideItems runs, because HideItems asks it about each
// action and passes no device type of its own.
void ActionTreeWidget::setDeviceType(const QString& type)
{
    m_deviceType = type;
    m_manifest->setDeviceType(type);
    HideItems();
}

void ActionTreeWidget::onSelectType(const QString& type)
{
    m_controllerType = type;
    m_manifest->onSelectType(type);
    HideItems();
}

void ActionTreeWidget::OnMultiActionMode(ActionTreeWidget::ActionMode mode)
{
    m_mode = mode;
    // The mode is converted by its number, so both enums have to keep the same values for the same
    // modes.
    m_manifest->setActionMode(PluginActionTree::ActionMode(int(mode)));
    HideItems();
}

void ActionTreeWidget::OnSearchAction(QString filter)
{
    m_searchFilter = filter;
    HideItems();
}

void ActionTreeWidget::doHideItems()
{
    HideItems();
}

// Recomputes visibility from scratch in three steps: actions, then plug-ins, which depend on their
// actions, then the page-back row. Run it after any change to the filter inputs or the hidden
// list.
void ActionTreeWidget::HideItems()
{
    // A plug-in whose own name matches keeps all its actions through the search. Searching "clock"
    // with a plug-in "Clock Tools" leaves its action "Alarm" in, while under a plug-in "Media"
    // only actions with "clock" in their name pass.
    QSet<QTreeWidgetItem*> matchingPlugins;
    if (!m_searchFilter.isEmpty()) {
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = topLevelItem(i);
            if (row->text(0).contains(m_searchFilter, Qt::CaseInsensitive))
                matchingPlugins.insert(row);
        }
    }
    for (auto it = m_actionItems.cbegin(); it != m_actionItems.cend(); ++it) {
        QTreeWidgetItem* row = it.value();
        const bool unsupported = !isSupportEx(it.key(), true, QString(), false);
        // Selection mode shows the rows the user has hidden, since they could not be ticked again
        // otherwise.
        const bool userHidden = !m_selectMode && isHiddenByUser(row);
        const bool searchedAway = !m_searchFilter.isEmpty() && !matchingPlugins.contains(row->parent())
            && !row->text(0).contains(m_searchFilter, Qt::CaseInsensitive);
        row->setHidden(unsupported || userHidden || searchedAway);
    }
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        // Starts as true, so a plug-in without actions is hidden too.
        bool allHidden = true;
        for (int c = 0; c < row->childCount() && allHidden; ++c)
            allHidden = row->child(c)->isHidden();
        row->setHidden(allHidden || (!m_selectMode && isHiddenByUser(row)));
    }
    // The first loop sets this flag anew on each pass, so the row has to be hidden again after it,
    // whatever the search or mode.
    if (QTreeWidgetItem* pageBack = m_actionItems.value(kPageBackAction))
        pageBack->setHidden(true);
}

void ActionTreeWidget::OnSelectMode()
{
    OnSelectMode(true);
}

void ActionTreeWidget::SelectModeDone()
{
    OnSelectMode(false);
}

// Enters or leaves the mode in which check boxes edit the hidden list. Signals are blocked because
// setting a check state emits itemChanged, which is meant to stand for a user's click.
void ActionTreeWidget::OnSelectMode(bool selectionMode)
{
    {
        const QSignalBlocker blocker(this);
        clearSelection();
    }
    m_savedSelection.clear();
    {
        const QSignalBlocker blocker(this);
        m_selectMode = selectionMode;
        for (QTreeWidgetItem* row : std::as_const(m_actionItems)) {
            if (!selectionMode) {
                // An empty variant removes the check box; Qt::Unchecked would leave an empty box
                // on the row.
                row->setData(0, Qt::CheckStateRole, QVariant());
                continue;
            }
            // An action also starts unticked when only its plug-in is in the hidden list.
            const bool hidden = isHiddenByUser(row) || (row->parent() && isHiddenByUser(row->parent()));
            row->setCheckState(0, hidden ? Qt::Unchecked : Qt::Checked);
        }
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = topLevelItem(i);
            if (!selectionMode) {
                row->setData(0, Qt::CheckStateRole, QVariant());
                continue;
            }
            // Uses the action states set just above, so this loop has to come second. With three
            // actions and two of them hidden, the plug-in is still ticked.
            bool anyChecked = false;
            for (int c = 0; c < row->childCount() && !anyChecked; ++c)
                anyChecked = row->child(c)->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
            row->setCheckState(0, anyChecked ? Qt::Checked : Qt::Unchecked);
        }
    }
    HideItems();
}

// Turns a tick into a change of the hidden list, keeps the plug-in and its actions in step, and
// saves. Outside selection mode it does nothing.
void ActionTreeWidget::OnItemChanged(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    if (!m_selectMode || !item)
        return;
    {
        // The setCheckState calls below would otherwise emit itemChanged and enter this slot again
        // for each row.
        const QSignalBlocker blocker(this);
        // The list holds every row once: a second entry would come back as a duplicate name.
        const auto hide = [this](QTreeWidgetItem* row) {
            if (!m_hiddenItems.contains(row))
                m_hiddenItems.append(row);
        };
        const bool checked = item->checkState(0) == Qt::Checked;
        if (checked)
            m_hiddenItems.removeAll(item);
        else
            hide(item);

        if (QTreeWidgetItem* plugin = item->parent()) {
            bool anyShown = false;
            for (int c = 0; c < plugin->childCount() && !anyShown; ++c) {
                const QTreeWidgetItem* sibling = plugin->child(c);
                // Actions that are filtered out do not count. If the last visible action is
                // unticked, the plug-in joins the hidden list even when a filtered-out action is
                // still ticked.
                anyShown = !sibling->isHidden() && sibling->checkState(0) == Qt::Checked;
            }
            if (anyShown) {
                m_hiddenItems.removeAll(plugin);
                plugin->setCheckState(0, Qt::Checked);
            } else {
                hide(plugin);
                plugin->setCheckState(0, Qt::Unchecked);
            }
        } else {
            // A plug-in row passes its state to all its actions, including those currently
            // filtered out.
            for (int c = 0; c < item->childCount(); ++c) {
                QTreeWidgetItem* child = item->child(c);
                child->setCheckState(0, item->checkState(0));
                if (child->checkState(0) == Qt::Checked)
                    m_hiddenItems.removeAll(child);
                else
                    hide(child);
            }
        }
    }
    saveHiddenList();
}

void ActionTreeWidget::saveHiddenList()
{
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue(kHiddenItemsKey, GetHiddenList());
}

QStringList ActionTreeWidget::GetHiddenList() const
{
    // Rows are named by their own id (the action UUID, the plug-in folder name): a reverse lookup
    // in the index would give "" for a row whose UUID a later plug-in took over.
    QStringList names;
    for (const QTreeWidgetItem* row : m_hiddenItems) {
        const QString name = row->data(0, IdRole).toString();
        // Two rows can share a UUID when two plug-ins declare the same action, so names are made
        // unique here as well.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

// Names are matched against existing rows, so the plug-ins have to be loaded first; a name without
// a row is dropped.
void ActionTreeWidget::SetHiddenItems()
{
    SetHiddenItems(QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).value(kHiddenItemsKey).toStringList());
}

// Adds to the current list without clearing it, and does not refresh the view, so HideItems has to
// run afterwards.
void ActionTreeWidget::SetHiddenItems(QList<QString> names)
{
    const auto hide = [this](QTreeWidgetItem* row) {
        if (!m_hiddenItems.contains(row))
            m_hiddenItems.append(row);
    };
    for (const QString& name : std::as_const(names)) {
        if (name.isEmpty())
            continue;
        // An action UUID takes precedence; only a name that is not in the index is tried as a
        // plug-in folder name, and then each row with that name is hidden.
        if (QTreeWidgetItem* row = m_actionItems.value(name)) {
            hide(row);
            continue;
        }
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (topLevelItem(i)->data(0, IdRole).toString() == name)
                hide(topLevelItem(i));
        }
    }
}
