// Copy, paste, swap, clear and moves of ItemBeanProfile, and the small "ActionParam" readers.
#include "itembeanprofile.h"
#include "itembeankeys.h"

#include "itembeancommonutils.h"
#include "itembeanlog.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "neighbours/profilemanager.h"

#include <QFileInfo>

namespace {
// Key in a folder action's parameters that holds the id of its child page.
const QString kProfileUuid = QStringLiteral("ProfileUUID");

// Reduces a state to 0 or 1, and to 1 only if the view has a second entry. State 3 with two
// entries gives 1, state 1 with a single entry gives 0, and -1 gives 0.
int normalisedState(const ItemBeanProfile& item)
{
    return (item.m_state > 0 && item.m_viewParam.size() > 1) ? 1 : 0;
}
}

// Takes over what the item does and shows, but not where it sits: page, column, row and profile
// folder stay. It neither copies files nor emits a signal, so the caller must bring the images
// along and refresh. A swap carries the question mark too, a paste does not.
void ItemBeanProfile::takeContentFrom(const ItemBeanProfile& other, bool withQuestionMark)
{
    m_actionParam = other.m_actionParam;
    m_viewParam = other.m_viewParam;
    m_actionUuid = other.m_actionUuid;
    m_actionId = other.m_actionId;
    m_name = other.m_name;
    m_state = other.m_state;
    m_linkedTitle = other.m_linkedTitle;
    m_title = other.m_title;
    m_titleKind = other.m_titleKind;
    m_iconKind = other.m_iconKind;
    m_iconSource = other.m_iconSource;
    m_pixmap = other.m_pixmap;
    m_movie = other.m_movie;
    if (withQuestionMark)
        m_questionMark = other.m_questionMark;
    m_plugin = other.m_plugin;
    m_overrideState = other.m_overrideState;
    m_runtimeDefaultIcons.m_icons = other.m_runtimeDefaultIcons.m_icons;
}

// The signal comes last, so that listeners attached through connectUpdateSignals run when the
// action data is already cleared.
void ItemBeanProfile::clear()
{
    m_fileManager.clearProfile();
    m_runtimeDefaultIcons.clearAll();
    detachFromContainer();
    clearActionData();
    updateProfileToLocalFile();
    emit sigProfileClear();
}

// Replaces this item's content with a copy of the source, which stays unchanged. By the time false
// can be returned, the old content is already gone, so the caller must not treat a failed paste as
// if nothing had happened.
bool ItemBeanProfile::paste(const ItemBeanProfile& source)
{
    // Pasting an item onto itself would delete its files and then copy nothing back.
    if (&source == this)
        return true;
    const bool samePage = source.m_pageUuid == m_pageUuid;
    m_fileManager.clearProfile();
    takeContentFrom(source, false);
    // On the same page the images already lie in the right folder. On another page they are
    // copied, and the icons are then pointed at the names the copies were given.
    if (!samePage) {
        QHash<QString, QString> renamed;
        FileManager::copyFile(source, m_fileManager.getPageFolder(), false, &renamed);
        m_fileManager.applyRenamedIcons(renamed);
    }
    m_fileManager.updateActionIDAndIconName(!samePage, true);
    m_fileManager.copyFileFromActionParam(false);
    // The pasted folder needs a child page of its own, otherwise both folders would open and edit
    // the same page. With child A in the source, the copy gets a new id B, and page A is copied to
    // B beside this item's page.
    if (source.isFolderAction()) {
        const QString oldChild = source.m_actionParam.value(kProfileUuid).toString();
        const QString newChild = ItemBeanCommonUtils::createUuidWithoutBraces();
        m_actionParam.insert(kProfileUuid, newChild);
        // A child page that is there but could not be copied fails the paste; one that is
        // missing leaves the folder with an empty page, as it was.
        const QString sourceParent = source.m_fileManager.getPageParentFolder();
        // The id is checked before it becomes part of a path, and this is looked at only after the
        // copy has failed.
        if (!ProfileManager::instance()->copyFolderPageBetweenProfiles(sourceParent, oldChild,
                                                                       m_fileManager.getPageParentFolder(), newChild)
            && ProfileManager::isSafePageId(oldChild)
            && QFileInfo::exists(sourceParent + oldChild + QStringLiteral("/manifest.json"))) {
            qCWarning(lcItemBean) << "folder page not copied, paste failed page=" << oldChild;
            return false;
        }
    }
    m_state = normalisedState(*this);
    // The override state was copied from the source; -1 drops it for items other than executable
    // multi-action flows.
    if (!isExecutableMultiFlowProfile())
        m_overrideState = -1;
    m_stateManager.updatePageIndex();
    return true;
}

// Exchanges the content of two items while each keeps its place. A null item or the item itself is
// ignored.
void ItemBeanProfile::swap(QSharedPointer<ItemBeanProfile> other)
{
    if (!other || other.data() == this)
        return;
    const bool samePage = other->m_pageUuid == m_pageUuid;
    // Both sides are released while each still holds its own content; after the exchange the
    // fields describe the other action.
    releaseIconOwners();
    other->releaseIconOwners();
    QHash<QString, QString> renamedHere;
    QHash<QString, QString> renamedThere;
    // The images must cross before the fields do, since copyFile is handed the item that still
    // describes them. Each map belongs to the page that received the copies.
    if (!samePage) {
        FileManager::copyFile(*this, other->m_fileManager.getPageFolder(), true, &renamedThere);
        FileManager::copyFile(*other, m_fileManager.getPageFolder(), true, &renamedHere);
    }
    // The next line overwrites this item, so the copy is the only holder of the old content for
    // the other side.
    const ItemBeanProfile mine(*this);
    takeContentFrom(*other, true);
    m_stateManager.updatePageIndex();
    other->takeContentFrom(mine, true);
    other->m_stateManager.updatePageIndex();
    // This item now holds the other's content, whose images went into this page.
    m_fileManager.applyRenamedIcons(renamedHere);
    other->m_fileManager.applyRenamedIcons(renamedThere);
    m_state = normalisedState(*this);
    other->m_state = normalisedState(*other);
    m_fileManager.updateActionIDAndIconName(true, false);
    other->m_fileManager.updateActionIDAndIconName(true, false);
    // Files named in the action parameters need to move only when the two items are on different
    // pages.
    if (!samePage) {
        m_fileManager.copyFileFromActionParam(true);
        other->m_fileManager.copyFileFromActionParam(true);
    }
    m_stateManager.checkExistForViewParamIcon();
    other->m_stateManager.checkExistForViewParamIcon();
}

// Turns the item into a fresh catalogue action in state 0. The action id and parameters are not
// touched, so moveToFlow and moveToFolder set them first. The state manager is initialised last,
// once the new view is in place.
void ItemBeanProfile::applyCatalogueAction(const QString& action)
{
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    m_viewParam = removeMultiActionImageFromViewParam(catalogue->getActionViewParam(action, 0));
    m_name = catalogue->getActionName(action);
    m_linkedTitle = catalogue->isLinkTitle(action);
    m_actionUuid = action;
    m_state = 0;
    m_plugin = catalogue->getPluginInfo(action);
    m_stateManager.init(0);
}

// Wraps the current action in a new routine that has it as its only entry, on top of the
// catalogue's default routine parameters.
void ItemBeanProfile::moveToFlow()
{
    releaseIconOwners();
    const QString id = ItemBeanCommonUtils::createUuidWithoutBraces();
    QJsonObject params = PluginActionParameter::instance()->getActionActionParam(ItemBeanActionIds::Routine);
    // toActionJson has to run before the fields below are overwritten, or the routine would
    // contain itself instead of the old action.
    params.insert(kActions, QJsonArray{toActionJson()});
    m_actionId = id;
    m_actionParam = params;
    applyCatalogueAction(ItemBeanActionIds::Routine);
}

// Moves the action to a new child page and turns this item into the folder that opens it.
void ItemBeanProfile::moveToFolder(bool withPageKeys)
{
    releaseIconOwners();
    const QString child = ItemBeanCommonUtils::createUuidWithoutBraces();
    QJsonObject page = ItemBeanProfileManager::createChildPageJsonObject(withPageKeys);
    // The key reads column_row and must agree with the column 0 and row 1 given to the moved item
    // below.
    page.insert(QStringLiteral("0_1"), toActionJson());
    // The profile folder is joined without a separator, so it must end in a slash: D/ and child X
    // give D/Profiles/X/.
    const QString folder = QStringLiteral("%1Profiles/%2/").arg(m_profileDir, child);
    ProfileManager::instance()->createChildPageEx(folder, page);
    // The new page is empty: every image of this page keeps its name there. Files the action
    // names outside this page are copied, and the moved action names the copies.
    QHash<QString, QString> renamed;
    FileManager::copyFile(*this, folder, true, &renamed);

    // The copy is taken while this item still holds the action; it then gets its place on the
    // child page and is registered there as an item of its own.
    QSharedPointer<ItemBeanProfile> moved(new ItemBeanProfile(*this));
    moved->m_column = 0;
    moved->m_row = 1;
    moved->m_parentPageUuid = m_pageUuid;
    moved->m_pageUuid = child;
    moved->m_fileManager.applyRenamedIcons(renamed);
    moved->m_fileManager.updateIconPath(moved->m_viewParam, true);
    moved->m_fileManager.copyFileFromActionParam(true);
    moved->updateProfileToLocalFile();
    ItemBeanProfileManager::instance()->addProfile(moved);

    // Replaces the parameters as a whole, so nothing of the moved action remains in the folder.
    // Without an AutoReturnAfterAction entry, the automatic return starts switched off.
    m_actionParam = QJsonObject{{kProfileUuid, child}};
    m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
    applyCatalogueAction(ItemBeanActionIds::Folder);
}

// The connections end when the context object is destroyed. Each call adds a new set, so calling
// it twice for one context runs the callback twice per signal. Changes announced by
// sigActionParamUpdateRequested do not reach the callback.
void ItemBeanProfile::connectUpdateSignals(QObject* context, std::function<void()> callback)
{
    connect(this, &ItemBeanProfile::sigProfileClear, context, [callback]() { callback(); });
    connect(this, &ItemBeanProfile::sigIconUpdateRequested, context, [callback](int) { callback(); });
    connect(this, &ItemBeanProfile::sigTitleUpdateRequested, context, [callback](int) { callback(); });
    connect(this, &ItemBeanProfile::sigTitleTextUpdateRequested, context, [callback](int) { callback(); });
    connect(this, &ItemBeanProfile::sigStateUpdateRequested, context, [callback](int) { callback(); });
}

// Only a whole JSON number counts: the text "500" and the number 1.5 both give 0, the same as a
// missing entry.
int ItemBeanProfile::getLongPress() const
{
    const QJsonValue value = m_actionParam.value(QStringLiteral("longpress"));
    return value.isDouble() ? value.toInt(0) : 0;
}

// Empty when the state lies outside the view entries.
QString ItemBeanProfile::getStateName() const
{
    if (m_state < 0 || m_state >= m_viewParam.size())
        return {};
    return m_viewParam.at(m_state).toObject().value(QStringLiteral("Name")).toString();
}

QString ItemBeanProfile::getChildPageUuid() const
{
    if (!isFolderAction() || !m_actionParam.contains(kProfileUuid))
        return {};
    return m_actionParam.value(kProfileUuid).toString();
}

// A missing entry counts as off.
bool ItemBeanProfile::isFolderAutoReturnAfterActionEnabled() const
{
    return isFolderAction() && m_actionParam.value(QStringLiteral("AutoReturnAfterAction")).toBool(false);
}

void ItemBeanProfile::setFolderAutoReturnAfterActionEnabled(bool on)
{
    if (m_actionUuid == ItemBeanActionIds::Folder)
        updateActionParam<bool>(QStringLiteral("AutoReturnAfterAction"), on, true);
}

// A missing entry counts as on, so a pop key shows the hint until it is switched off.
bool ItemBeanProfile::isPopWakeHintEnabled() const
{
    return isPopKeyAction() && m_actionParam.value(QStringLiteral("ShowWakeHint")).toBool(true);
}

void ItemBeanProfile::setPopWakeHintEnabled(bool on)
{
    if (isPopKeyAction())
        updateActionParam<bool>(QStringLiteral("ShowWakeHint"), on, true);
}

// What counts depends on the action: the child page's actions for a folder, the list length for
// Routine and Random, the filled slots for key logic and pop keys, and the current state's list
// for Routine2. Anything else gives 0.
int ItemBeanProfile::getActionCount() const
{
    const QJsonArray list = m_actionParam.value(kActions).toArray();
    if (isFolderAction()) {
        const QJsonValue uuid = m_actionParam.value(kProfileUuid);
        // The id goes into a path below, so one that is not a usable page id gives 0 before any
        // path is built.
        if (!uuid.isString() || uuid.toString().isEmpty() || !ProfileManager::isSafePageId(uuid.toString()))
            return 0;
        return ProfileManager::instance()->getChildPageActionCount(
            QStringLiteral("%1Profiles/%2/").arg(m_profileDir, uuid.toString()));
    }
    if (isMultiActionForROUTIN() || isMultiActionForRANDOM())
        return list.size();
    if (isKeyLogicAction() || isPopKeyAction()) {
        // Empty slots stay in the list but are not counted: one filled object, an empty object and
        // a null give 1.
        int count = 0;
        for (const QJsonValue& value : list)
            if (value.isObject() && !value.toObject().isEmpty())
                ++count;
        return count;
    }
    if (isMultiActionForROUTIN2()) {
        // The list holds one inner list per state: with [[a],[b,c]], state 1 gives 2 and state 2
        // gives 0.
        if (m_state >= list.size())
            return 0;
        return list.at(qMax(0, m_state)).toArray().size();
    }
    return 0;
}

QString ItemBeanProfile::getPluginName() const
{
    const QJsonValue name = m_plugin.value(QStringLiteral("Name"));
    return (!m_plugin.isEmpty() && name.isString()) ? name.toString() : QString();
}

// Falls back to the action id without its last part when the plugin data has no UUID text:
// com.tavelo.tavelodeck.page.folder gives com.tavelo.tavelodeck.page. An id without a dot gives an
// empty string.
QString ItemBeanProfile::getPluginUuid() const
{
    const QJsonValue uuid = m_plugin.value(QStringLiteral("UUID"));
    if (!m_plugin.isEmpty() && uuid.isString())
        return uuid.toString();
    if (m_actionUuid.isEmpty())
        return {};
    const int dot = m_actionUuid.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : m_actionUuid.left(dot);
}

// A mode set by showSmallWindowMode wins over the saved one. Without a saved entry the mode is 1,
// while an entry that is not a whole number gives 0.
int ItemBeanProfile::getSmallWindowMode() const
{
    if (m_shownSmallViewMode >= 0)
        return m_shownSmallViewMode;
    if (!m_actionParam.contains(QStringLiteral("SmallViewMode")))
        return 1;
    return m_actionParam.value(QStringLiteral("SmallViewMode")).toInt(0);
}

// Shows a mode without changing the saved parameter. Negative modes are refused, because a
// negative value marks that nothing is being shown, and repeating the current mode emits no
// signal.
void ItemBeanProfile::showSmallWindowMode(int mode)
{
    if (mode < 0 || mode == m_shownSmallViewMode)
        return;
    m_shownSmallViewMode = mode;
    emit sigActionParamUpdateRequested();
}

// Returns to the saved mode, and signals only if a shown mode was in force.
void ItemBeanProfile::endShownSmallWindowMode()
{
    if (m_shownSmallViewMode < 0)
        return;
    m_shownSmallViewMode = -1;
    emit sigActionParamUpdateRequested();
}
