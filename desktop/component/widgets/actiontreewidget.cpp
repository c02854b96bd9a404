/*
 * Builds the catalogue's rows from what the manifest reader found and answers questions about an
 * action by its UUID. LoadPlugin has the ActionManifestTree read a folder, copies the result into
 * data roles on a plug-in row and its action rows, and indexes the action rows in m_actionItems.
 * Queries about names, icons, paths and states read those roles back through the index, while the
 * support questions go to the manifest tree. The hidden list shares the same row pointers, so
 * unloadPlugin clears both before deleting rows. LoadPlugin does not filter, so OnLoaded or
 * another filter call has to follow it.
 */
#include "actiontreewidget.h"

#include "actionmanifesttree.h"
#include "common.h"
#include "layoutposter.h"
#include "pluginupdateutils.h"
#include "profileuilog.h"
#include "treewidgetitemdelegate.h"

#include <QDrag>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>

#include <memory>

namespace {

const QString kPageBack = QStringLiteral("com.tavelo.tavelodeck.page.back");
const QString kTreeStateKey = QStringLiteral("ActionTreeState");
const QString kHiddenKey = QStringLiteral("ActionTreeHideItems");

// QSettings cannot be copied; returning the temporary directly constructs it in the caller. Each
// call gives a fresh object, and its pending writes are flushed when it is destroyed.
QSettings catalogueSettings()
{
    return QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
}

QByteArray indented(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// Missing, empty or malformed JSON gives an empty array, so callers need no error path.
QJsonArray parsedArray(const QVariant& value)
{
    return QJsonDocument::fromJson(value.toByteArray()).array();
}

// Checks the file first, so that an empty or missing path gives a null icon rather than one built
// on a file that is not there.
QIcon iconOf(const QString& path)
{
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

ActionTreeWidget::ActionTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setIndentation(26);
    initProfileUiResources();
    m_updateIcon = QIcon(QStringLiteral(":/TaveloDeck/widgets/images/plugin_update.svg"));
    // The delegate receives the indentation as a number, so setIndentation has to run before this
    // line, and a later change would not reach the delegate through this argument.
    m_delegate = new TreeWidgetItemDelegate(indentation(), m_updateIcon, this);
    setItemDelegate(m_delegate);
    setUniformRowHeights(false);
    setIconSize(QSize(18, 18));
    setMouseTracking(true);

    QSettings settings = catalogueSettings();
    if (settings.contains(kTreeStateKey)) {
        // The state is accepted both as a stored JSON object and as the variant map that
        // saveTreeState writes. It maps plug-in folder names to a badge number.
        const QVariant stored = settings.value(kTreeStateKey);
        m_treeState = stored.typeId() == QMetaType::QJsonObject ? stored.toJsonObject()
                                                                : QJsonObject::fromVariantMap(stored.toMap());
    }

    connect(this, &QTreeWidget::itemSelectionChanged, this, &ActionTreeWidget::onItemSelectionChanged);
    connect(this, &QTreeWidget::itemPressed, this, &ActionTreeWidget::onItemPressed);

    // The manifest index answers the plug-in host's action questions (and registers itself with
    // the action-parameter service); it dies with the catalogue, which the service's guarded
    // pointer notices.
    m_manifest = new ActionManifestTree(this);
}

ActionTreeWidget::~ActionTreeWidget() = default;

QString ActionTreeWidget::folderNameOf(const QString& folderPath)
{
    return ActionManifestTree::folderNameOf(folderPath);
}

// Reads one plug-in folder and appends its rows. Returns the list the manifest tree reported, or
// an empty list when no plug-in was added. The new rows keep Qt's default visibility until
// HideItems runs.
QStringList ActionTreeWidget::LoadPlugin(bool isSystem, QString folderPath, LayoutPoster* layouts, QString language,
                                         int newlyInstalled)
{
    // Setting the badge data on a row that is already in the tree would emit itemChanged, and the
    // slots of this widget must not take that for a user's edit.
    const QSignalBlocker blocker(this);
    if (layouts) {
        // The lambda holds the bare layouts pointer, so the loader is reset right after the load
        // and cannot be called later with a poster that is gone.
        m_manifest->setLayoutLoader([layouts](const QString& uuid, const QString& folder, const QString& layout) {
            layouts->loadLayout(uuid, folder, layout);
        });
    } else {
        m_manifest->setLayoutLoader({});
    }
    // Success is judged by the folder count growing, not by the returned list: a plug-in that
    // loads but reports nothing in that list still gets its row.
    const qsizetype before = m_manifest->pluginFolders().size();
    const QStringList added = m_manifest->LoadPlugin(isSystem, folderPath, language, newlyInstalled);
    m_manifest->setLayoutLoader({});
    if (m_manifest->pluginFolders().size() == before)
        return {}; // no readable manifest
    const QSharedPointer<const ActionManifestTree::Plugin> plugin = m_manifest->lastLoadedPlugin();

    auto* pluginRow = new QTreeWidgetItem();
    pluginRow->setText(0, plugin->name);
    pluginRow->setIcon(0, iconOf(plugin->iconPath));
    pluginRow->setData(0, IdRole, plugin->folderName);
    pluginRow->setData(0, PluginUuidRole, plugin->uuid);
    pluginRow->setData(0, SystemRole, isSystem);
    // The UUID is normalised before the lookup, so the entries of m_pluginUpdates have to be in
    // that same form to match.
    pluginRow->setData(0, UpdateRole, m_pluginUpdates.contains(PluginUpdateUtils::normalizePluginUuid(plugin->uuid)));
    QFont pluginFont = pluginRow->font(0);
    Common::setFontWeight(pluginFont, 600);
    pluginRow->setFont(0, pluginFont);
    pluginRow->setData(0, VersionRole, plugin->version);
    addTopLevelItem(pluginRow);

    const QList<ActionManifestTree::Action> actions = m_manifest->lastLoadedActions();
    for (const ActionManifestTree::Action& action : actions) {
        auto* row = new QTreeWidgetItem();
        row->setText(0, action.name);
        row->setToolTip(0, action.tooltip);
        row->setIcon(0, iconOf(action.iconPath));
        // IdRole means two things: the action UUID on an action row, and the folder name on a
        // plug-in row. The hidden list relies on both.
        row->setData(0, IdRole, action.uuid);
        row->setData(0, InspectorPathRole, action.inspectorPath);
        row->setData(0, LinkedTitleRole, action.linkedTitle);
        row->setData(0, IconPathRole, action.iconPath);
        row->setData(0, PluginPathRole, folderPath);
        row->setData(0, SystemRole, isSystem);
        // States are kept as JSON text and parsed again on each query, so a caller may change the
        // array it gets without touching the row.
        row->setData(0, StatesRole, indented(action.states));
        row->setData(0, TranslatedStatesRole, indented(action.translatedStates));
        row->setData(0, ControllersRole, action.controllers);
        row->setData(0, DevicesRole, action.devices);
        QFont font = row->font(0);
        Common::setFontWeight(font, 400);
        row->setFont(0, font);
        Common::setQTreeWidgetItemTextColor(row, 0, QColor(255, 255, 255, 166));
        // A UUID that is already indexed now points to the new row. The earlier row stays in the
        // tree, but lookups by UUID answer from the newer one.
        m_actionItems.insert(action.uuid, row);
        pluginRow->addChild(row);
    }

    // Only the value 1 marks a fresh install here. The last action is scrolled to the bottom edge
    // so that the end of the new group is in view; a plug-in without actions scrolls to its own
    // row.
    if (newlyInstalled == 1) {
        pluginRow->setExpanded(true);
        QTreeWidgetItem* last = pluginRow->childCount() > 0 ? pluginRow->child(pluginRow->childCount() - 1) : pluginRow;
        scrollToItem(last, QAbstractItemView::PositionAtBottom);
        m_treeState.insert(plugin->folderName, 1);
        saveTreeState();
    }
    // The badge outlives the session. An install with newlyInstalled 1 stores 1 under the folder
    // name, and a later start that passes 0 still finds the entry and sets NewBadgeRole to 1, as
    // long as the entry is kept.
    if (m_treeState.contains(plugin->folderName))
        pluginRow->setData(0, NewBadgeRole, m_treeState.value(plugin->folderName).toInt());
    return added;
}

// Compares folder names, not whole paths, and returns the first match in row order, or null when
// there is none.
QTreeWidgetItem* ActionTreeWidget::pluginItem(const QString& folderPath) const
{
    const QString name = folderNameOf(folderPath);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        if (row->data(0, IdRole).toString() == name)
            return row;
    }
    return nullptr;
}

// Removes the first row loaded from the folder along with its actions. The index and the hidden
// list hold bare pointers, so each child is taken out of both before the delete. The saved hidden
// names are not rewritten here; that happens at the next saveHiddenList.
void ActionTreeWidget::unloadPlugin(QString folderPath)
{
    const QString name = folderNameOf(folderPath);
    if (QTreeWidgetItem* row = pluginItem(folderPath)) {
        for (int i = 0; i < row->childCount(); ++i) {
            QTreeWidgetItem* child = row->child(i);
            const QString uuid = child->data(0, IdRole).toString();
            // A plug-in loaded later with the same UUID keeps its own row in the index.
            if (m_actionItems.value(uuid) == child)
                m_actionItems.remove(uuid);
            m_hiddenItems.removeAll(child);
        }
        m_hiddenItems.removeAll(row);
        m_manifest->unloadPlugin(folderPath);
        // Deleting the item detaches it from the tree and deletes its action rows too.
        delete row;
        // The deleted rows may have been selected; keep no index into them.
        m_savedSelection = selectedIndexes();
    }
    // Runs even when no row was found, so that a stale badge entry for the folder goes as well.
    if (m_treeState.contains(name)) {
        m_treeState.remove(name);
        saveTreeState();
    }
}

// Applies the filters to all rows loaded so far, then opens every plug-in.
void ActionTreeWidget::OnLoaded()
{
    HideItems();
    expandAll();
}

void ActionTreeWidget::scrollToPlugin(const QString& folderPath)
{
    QTreeWidgetItem* row = pluginItem(folderPath);
    if (!row)
        return;
    // Expanding first makes the actions count towards the scroll range, so a row near the end can
    // move closer to the top.
    row->setExpanded(true);
    scrollToItem(row, QAbstractItemView::PositionAtTop);
}

// Writes the whole map, so changes to m_treeState have to be complete before the call.
void ActionTreeWidget::saveTreeState()
{
    catalogueSettings().setValue(kTreeStateKey, m_treeState.toVariantMap());
}

// ---- queries ----

QString ActionTreeWidget::GetActionName(QString uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? row->text(0) : QString();
}

// The group is the text of the parent plug-in row; an unknown UUID gives an empty string.
QString ActionTreeWidget::GetActionGroup(QString uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row && row->parent() ? row->parent()->text(0) : QString();
}

QString ActionTreeWidget::GetActionIconPath(QString uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? row->data(0, IconPathRole).toString() : QString();
}

QIcon ActionTreeWidget::GetIcon(QString uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? row->icon(0) : QIcon();
}

bool ActionTreeWidget::isSystemAction(const QString& uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row && row->data(0, SystemRole).toBool();
}

// Works on the untranslated states; the translated ones are held in a role of their own and are
// returned without a form conversion.
QJsonArray ActionTreeWidget::GetActionViewParam(QString uuid, int form) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? ActionManifestTree::statesInForm(parsedArray(row->data(0, StatesRole)), form) : QJsonArray();
}

QJsonArray ActionTreeWidget::GetActionTranslatedStates(const QString& uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? parsedArray(row->data(0, TranslatedStatesRole)) : QJsonArray();
}

QJsonObject ActionTreeWidget::getActionActionParam(const QString& uuid) const
{
    Q_UNUSED(uuid)
    // Manifests carry no default parameters.
    return {};
}

QStringList ActionTreeWidget::getActionType(const QString& uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? row->data(0, ControllersRole).toStringList() : QStringList();
}

// Gives the folder path exactly as it was passed to LoadPlugin, not the shortened folder name.
QString ActionTreeWidget::getPluginPath(const QString& uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? row->data(0, PluginPathRole).toString() : QString();
}

QString ActionTreeWidget::getUiPath(QString uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? row->data(0, InspectorPathRole).toString() : QString();
}

// An unknown UUID counts as linked, unlike the other yes-or-no queries on rows, which answer
// false.
bool ActionTreeWidget::isLinkTitle(QString uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    return row ? row->data(0, LinkedTitleRole).toBool() : true;
}

// Asks the index, so an action that is filtered out or hidden by the user still counts as present.
bool ActionTreeWidget::contains(QString uuid) const
{
    return m_actionItems.contains(uuid);
}

bool ActionTreeWidget::isActionSupportedInMultiActions(const QString& uuid) const
{
    return m_manifest->isActionSupportedInMultiActions(uuid);
}

bool ActionTreeWidget::isActionSupportedInKeyLogicActions(const QString& uuid) const
{
    return m_manifest->isActionSupportedInKeyLogicActions(uuid);
}

bool ActionTreeWidget::isActionSupportedInPopKeyActions(const QString& uuid) const
{
    return m_manifest->isActionSupportedInPopKeyActions(uuid);
}

QStringList ActionTreeWidget::GetMultiUnavailableActions() const
{
    return m_manifest->multiUnavailableActions();
}

// A plug-in without a UUID in its row is identified by its folder name, so "UUID" is then that
// name. An unknown action gives an empty object.
QJsonObject ActionTreeWidget::getPluginInfo(const QString& uuid) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    if (!row || !row->parent())
        return {};
    const QTreeWidgetItem* plugin = row->parent();
    const QString pluginUuid = plugin->data(0, PluginUuidRole).toString();
    return QJsonObject{{QStringLiteral("Name"), plugin->text(0)},
                       {QStringLiteral("UUID"), pluginUuid.isEmpty() ? plugin->data(0, IdRole).toString() : pluginUuid},
                       {QStringLiteral("Version"), plugin->data(0, VersionRole).toString()}};
}

// Leaves info untouched for an unknown UUID. Otherwise it overwrites these five keys and keeps
// whatever else the caller had put in.
void ActionTreeWidget::getActionInfo(const QString& uuid, QJsonObject& info) const
{
    const QTreeWidgetItem* row = actionItem(uuid);
    if (!row)
        return;
    info.insert(QStringLiteral("Name"), row->text(0));
    info.insert(QStringLiteral("LinkedTitle"), row->data(0, LinkedTitleRole).toBool());
    info.insert(QStringLiteral("ActionParam"), QJsonObject());
    info.insert(QStringLiteral("ViewParam"), GetActionViewParam(uuid, 0));
    info.insert(QStringLiteral("Controllers"), QJsonArray::fromStringList(row->data(0, ControllersRole).toStringList()));
}

// The answer comes from the manifest tree, to which the filter setters also pass the device type,
// controller type and mode.
bool ActionTreeWidget::isSupportEx(const QString& uuid, bool checkController, const QString& deviceType,
                                   bool ignoreMode) const
{
    return m_manifest->isSupportEx(uuid, checkController, deviceType, ignoreMode);
}

void ActionTreeWidget::removeMultiActionImageFromViewParam(QJsonArray& states)
{
    for (qsizetype i = 0; i < states.size(); ++i) {
        // This is a copy of the array element, so the shortened state has to be written back with
        // replace. An element that is not an object reads as empty and is skipped unchanged.
        QJsonObject state = states.at(i).toObject();
        if (!state.contains(QStringLiteral("MultiActionImage")))
            continue;
        state.remove(QStringLiteral("MultiActionImage"));
        states.replace(i, state);
    }
}
