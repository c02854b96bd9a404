/*
 * Routes activation, key and run events of placed actions to the native or the script plug-in
 * runtime, and keeps the layout each action is drawn with. The runtime is chosen by the plug-in
 * part of the action uuid. Layouts live in two maps: the store, which outlasts page changes, and a
 * page map with copies for the page on show, so a change to a stored layout has to reach its page
 * copy as well. Changes come from the window, from page loads, from signals of the profiles and
 * from plug-ins, and are pushed out through updateLayout() by layout position. Storing a profile
 * for the first time connects its signals and removing it disconnects them, so entries are added
 * and removed through addToRepo() and removeFromRepo().
 */
#include "pluginproxy.h"

#include "nativepluginmanager.h"
#include "pluginlog.h"
#include "pluginmanager.h"

#include "devicecontrolregistry.h"
#include "encoderlayoutmanager.h"
#include "fontsettings.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "neighbours/pluginactionparameter.h"
#include "pathcontainment.h"

#include <QDir>
#include <QMetaType>

#include <algorithm>

// ---- the default runtimes ----

bool PluginRuntimeRoutes::nativeContains(const QString& pluginUuid)
{
    // The manager is looked up at each call, so building a proxy with the default routes does not
    // touch either runtime.
    return PluginManager::instance()->contain(pluginUuid);
}

void PluginRuntimeRoutes::nativeAddAction(const QSharedPointer<ItemBeanProfile>& profile)
{
    PluginManager::instance()->addAction(profile);
}

void PluginRuntimeRoutes::nativeSetActive(const QSharedPointer<ItemBeanProfile>& profile, bool active)
{
    PluginManager::instance()->setActive(profile, active);
}

bool PluginRuntimeRoutes::scriptContains(const QString& pluginUuid)
{
    return PluginJsManager::instance()->contain(pluginUuid);
}

void PluginRuntimeRoutes::scriptEnsureActionAdded(const QSharedPointer<ItemBeanProfile>& profile)
{
    PluginJsManager::instance()->ensureActionAdded(profile);
}

void PluginRuntimeRoutes::scriptSetActive(const QString& uuid, const QString& actionId, const QString& key,
                                          const QJsonObject& param, bool active)
{
    PluginJsManager::instance()->setActive(uuid, actionId, key, param, active);
}

void PluginRuntimeRoutes::scriptKeyEvent(const QSharedPointer<ItemBeanProfile>& profile, DeckKeyEvent event)
{
    PluginJsManager::instance()->keyEvent(profile, event);
}

void PluginRuntimeRoutes::scriptActionRun(const QSharedPointer<ItemBeanProfile>& profile)
{
    PluginJsManager::instance()->actionRun(profile);
}

// ---- the store ----

using Repo = PluginProxy::ProfileLayoutRepo;

namespace {

// Both maps are keyed by profile, so a search by action id walks the entries one by one and
// returns the first match. The iterator is only good until the map changes.
template <typename Map>
typename Map::const_iterator findById(const Map& map, const QString& actionId)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key() && it.key()->m_actionId == actionId)
            return it;
    }
    return map.cend();
}

} // namespace

bool Repo::contains(const QString& actionId) const
{
    return findById(m_store, actionId) != m_store.cend();
}

// An unknown id gives a default layout, which looks the same as a stored empty one; contains()
// tells the two apart.
PluginLayout Repo::get(const QString& actionId) const
{
    const auto it = findById(m_store, actionId);
    return it != m_store.cend() ? it.value() : PluginLayout();
}

QSharedPointer<ItemBeanProfile> Repo::queryItemProfile(const QString& actionId) const
{
    const auto it = findById(m_store, actionId);
    return it != m_store.cend() ? it.key() : QSharedPointer<ItemBeanProfile>();
}

// Finds the profile through the store, so an action without a stored layout gives -1 even when it
// is placed on a page. PluginProxy::convertActionId2Pos() asks the profile manager instead.
int Repo::convertActionId2Pos(const QString& actionId) const
{
    const QSharedPointer<ItemBeanProfile> profile = queryItemProfile(actionId);
    return profile ? PluginProxy::convertDeckControl2LayoutPos(profile->m_control) : -1;
}

QSharedPointer<ItemBeanProfile> Repo::remove(const QString& actionId)
{
    const auto it = findById(m_store, actionId);
    if (it == m_store.cend())
        return {};
    // Copied out before the entry goes: the removal ends the iterator, and removeFromRepo() still
    // needs the profile to disconnect its signals.
    const QSharedPointer<ItemBeanProfile> profile = it.key();
    m_store.remove(profile);
    return profile;
}

bool Repo::containPageItem(const QString& actionId) const
{
    return findById(mCurPageActionLayouts, actionId) != mCurPageActionLayouts.cend();
}

// Replaces the layout of an action already on the page and never adds one; new page entries come
// from putPage(), which has the profile to use as the key.
void Repo::putPageItem(const QString& actionId, const PluginLayout& layout)
{
    const auto it = findById(mCurPageActionLayouts, actionId);
    if (it != mCurPageActionLayouts.cend())
        mCurPageActionLayouts[it.key()] = layout;
}

// The callback gets a reference into the page map, so it must not add or remove page entries while
// the loop runs.
void Repo::foreachPageItem(const std::function<void(QSharedPointer<ItemBeanProfile>, PluginLayout&)>& fn)
{
    for (auto it = mCurPageActionLayouts.begin(); it != mCurPageActionLayouts.end(); ++it)
        fn(it.key(), it.value());
}

// Changes the stored layout in place and then copies the result to the page entry, if there is
// one. The copy is written only after fn returns, so an fn that pushes the layout must use the
// reference it was given. A profile that is not stored is ignored and fn is not called.
void Repo::modifyItem(const QSharedPointer<ItemBeanProfile>& profile, const std::function<void(PluginLayout&)>& fn)
{
    auto it = m_store.find(profile);
    if (it == m_store.end())
        return;
    fn(it.value());
    // The function may have pushed or emitted; look the entries up again.
    const PluginLayout layout = m_store.value(profile);
    if (mCurPageActionLayouts.contains(profile))
        mCurPageActionLayouts[profile] = layout;
}

void Repo::modifyItem(const QString& actionId, const std::function<void(PluginLayout&)>& fn)
{
    // Works on a copy of the keys, because fn may change the store. That is also why each key is
    // checked with contains() again before use: operator[] would otherwise create an entry for a
    // profile that was removed meanwhile.
    const QList<ProfileKey> keys = m_store.keys();
    for (const ProfileKey& profile : keys) {
        if (!profile || profile->m_actionId != actionId || !m_store.contains(profile))
            continue;
        fn(m_store[profile]);
        putPageItem(actionId, m_store.value(profile));
    }
}

bool Repo::hasProfile(const QSharedPointer<ItemBeanProfile>& profile) const
{
    return m_store.contains(profile);
}

bool Repo::hasPageProfile(const QSharedPointer<ItemBeanProfile>& profile) const
{
    return mCurPageActionLayouts.contains(profile);
}

// Writes the map only. The signal connections that belong to a stored profile are made by
// addToRepo().
void Repo::putStored(const QSharedPointer<ItemBeanProfile>& profile, const PluginLayout& layout)
{
    m_store.insert(profile, layout);
}

void Repo::removeStored(const QSharedPointer<ItemBeanProfile>& profile)
{
    m_store.remove(profile);
}

PluginLayout Repo::stored(const QSharedPointer<ItemBeanProfile>& profile) const
{
    return m_store.value(profile);
}

void Repo::putPage(const QSharedPointer<ItemBeanProfile>& profile, const PluginLayout& layout)
{
    mCurPageActionLayouts.insert(profile, layout);
}

void Repo::clearPage()
{
    mCurPageActionLayouts.clear();
}

// ---- the proxy ----

PluginProxy::PluginProxy(QObject* parent) : PluginProxy(nullptr, parent) {}

// Null routes select the default ones, which forward to the two plug-in managers; the proxy owns
// whichever object it ends up with.
PluginProxy::PluginProxy(std::unique_ptr<PluginRuntimeRoutes> routes, QObject* parent)
    : QObject(parent), m_routes(routes ? std::move(routes) : std::make_unique<PluginRuntimeRoutes>())
{
    // Makes the pointer type known to Qt's meta-type system, which signal arguments need when they
    // are queued.
    qRegisterMetaType<QSharedPointer<ItemBeanProfile>>();
}

PluginProxy::~PluginProxy() = default;

// The plug-in uuid is the action uuid without its last dotted part: "a.b.c" gives "a.b". A uuid
// without a dot is returned whole.
QString PluginProxy::pluginUuidOf(const QString& actionUuid)
{
    const qsizetype dot = actionUuid.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? actionUuid : actionUuid.left(dot);
}

int PluginProxy::convertDeckControl2LayoutPos(DeckControl control)
{
    // Any negative answer becomes -1, so that callers have a single value for a control without a
    // layout position.
    const int pos = DeviceControlRegistry::instance().layoutPosFromControl(QStringLiteral("Q310X"), control);
    return pos < 0 ? -1 : pos;
}

int PluginProxy::positionOf(const QSharedPointer<ItemBeanProfile>& profile)
{
    return profile ? convertDeckControl2LayoutPos(profile->m_control) : -1;
}

// The text the user sees for the action: that of the current state, or the action's name when it
// is empty. The profile must not be null.
QString PluginProxy::titleOrActionName(const QSharedPointer<ItemBeanProfile>& profile)
{
    const QString text = profile->getTextFromCurrent();
    return text.isEmpty() ? PluginActionParameter::instance()->getActionName(profile->m_actionUuid) : text;
}

// Copies title, icon and image of the profile into the layout. With titleWhenEmpty false, a title
// that is empty even after the fallback to the action name leaves the layout's own title alone;
// the page load uses that, while edits pass true so that an emptied title is taken over.
void PluginProxy::refreshFromProfile(PluginLayout& layout, const QSharedPointer<ItemBeanProfile>& profile,
                                     bool titleWhenEmpty)
{
    const QString title = titleOrActionName(profile);
    if (titleWhenEmpty || !title.isEmpty())
        layout.updateTitle(title);
    layout.updateIcon(profile->getCurrentIconPath());
    layout.updateImage(profile->getImage(profile->GetState()));
}

// ---- routing ----

void PluginProxy::activePluginInCurPage(QSharedPointer<ItemBeanProfile> profile)
{
    if (!profile)
        return;
    const QString key = profile->getKey();
    const QString plugin = pluginUuidOf(profile->m_actionUuid);
    // The native runtime is asked first, so a plug-in known to both is activated there only. One
    // known to neither is left alone.
    if (m_routes->nativeContains(plugin)) {
        m_routes->nativeAddAction(profile);
        m_routes->nativeSetActive(profile, true);
    } else if (m_routes->scriptContains(plugin)) {
        // A plain addAction of an announced action would send "setactive" itself, and the page
        // would activate the action twice.
        m_routes->scriptEnsureActionAdded(profile);
        // The runtime gets the full action uuid here, not the shortened plug-in uuid used for the
        // lookup above.
        m_routes->scriptSetActive(profile->m_actionUuid, profile->m_actionId, key, profile->m_actionParam, true);
    }
}

void PluginProxy::onKeyEventTriggered(QSharedPointer<ItemBeanProfile> profile, DeckKeyEvent event)
{
    if (profile && m_routes->scriptContains(pluginUuidOf(profile->m_actionUuid)))
        m_routes->scriptKeyEvent(profile, event);
}

void PluginProxy::onActionRunTriggered(QSharedPointer<ItemBeanProfile> profile, DeckKeyEvent event)
{
    Q_UNUSED(event);
    // Whether the plug-in is connected is the runtime's question.
    m_routes->scriptActionRun(profile);
}

// ---- the layout store ----

void PluginProxy::addToRepo(QSharedPointer<ItemBeanProfile> profile, PluginLayout& layout)
{
    if (!profile)
        return;
    // Asked before the insert, since afterwards every profile would count as known and its signals
    // would never be connected. Without the check, a second store of the same profile would
    // connect them twice and each change would be handled twice.
    const bool known = m_repo.hasProfile(profile);
    m_repo.putStored(profile, layout);
    if (known)
        return;  // connected when it was first stored
    // The callbacks hold the profile; removeFromRepo disconnects them.
    profile->connectUpdateSignals(this, [this, profile] { modifyLayout(profile); });
    connect(profile.data(), &ItemBeanProfile::sigTitleFontUpdateRequested, this,
            [this, profile](int, const FontSettings& font) { modifyFont(profile, font); });
    connect(profile.data(), &ItemBeanProfile::sigProfileClear, this,
            [this, profile] { removeActionLayout(profile); });
}

void PluginProxy::removeFromRepo(QSharedPointer<ItemBeanProfile> profile)
{
    if (!profile)
        return;
    // Drops all connections from this profile to the proxy, whatever the signal. The callbacks
    // hold a shared pointer to the profile that sends to them, so connections left in place would
    // keep it alive.
    disconnect(profile.data(), nullptr, this, nullptr);
    m_repo.removeStored(profile);
}

void PluginProxy::removeFromRepo(const QString& actionId)
{
    const QSharedPointer<ItemBeanProfile> profile = m_repo.remove(actionId);
    if (profile)
        disconnect(profile.data(), nullptr, this, nullptr);
}

// Runs when the profile reports an update and after a move. Only stored profiles are refreshed,
// and only those on the shown page are pushed.
void PluginProxy::modifyLayout(QSharedPointer<ItemBeanProfile> profile)
{
    m_repo.modifyItem(profile, [this, profile](PluginLayout& layout) {
        refreshFromProfile(layout, profile, true);
        // Pushes the reference rather than the page copy, which modifyItem() brings up to date
        // only after this callback returns.
        if (m_repo.hasPageProfile(profile))
            updateLayout(positionOf(profile), layout);
    });
}

void PluginProxy::modifyFont(QSharedPointer<ItemBeanProfile> profile, const FontSettings& font)
{
    m_repo.modifyItem(profile, [this, profile, &font](PluginLayout& layout) {
        // Only the title takes values from the font settings, so a layout without one is neither
        // changed nor pushed.
        if (!layout.hasTitle())
            return;
        layout.modifyTitle([&font](PluginLayoutItem& item) {
            item.color = font.color;
            item.enabled = font.showTitle;
        });
        if (m_repo.hasPageProfile(profile))
            updateLayout(positionOf(profile), layout);
    });
}

PluginLayout PluginProxy::getProfileLayout(QSharedPointer<ItemBeanProfile> profile) const
{
    return m_repo.hasProfile(profile) ? m_repo.stored(profile) : PluginLayout();
}

// Tells whether some layout has an id. For the shown page the page map answers and serial is not
// looked at; otherwise the whole store is searched for profiles of that device. Entries blanked
// with an empty PluginLayout do not count.
bool PluginProxy::hasValidLayoutInCurPage(const QString& serial, bool shown) const
{
    if (shown) {
        const auto& page = m_repo.pageLayouts();
        return std::any_of(page.cbegin(), page.cend(), [](const PluginLayout& l) { return !l.id.isEmpty(); });
    }
    const auto& store = m_repo.storedLayouts();
    for (auto it = store.cbegin(); it != store.cend(); ++it) {
        if (it.key() && it.key()->m_deviceSn == serial && !it.value().id.isEmpty())
            return true;
    }
    return false;
}

// ---- LayoutProcessor ----

int PluginProxy::convertActionId2Pos(const QString& actionId)
{
    // Goes through the profile manager, so it also finds actions that have no stored layout. An id
    // it does not know arrives as null and gives -1.
    return positionOf(ItemBeanProfileManager::instance()->getItemBeanProfile(actionId));
}

bool PluginProxy::isActionIdLayoutExist(const QString& actionId)
{
    return m_repo.contains(actionId);
}

void PluginProxy::onAddLayoutRender()
{
    // Positions and layouts first: a render may register further renders while it draws.
    QList<QPair<int, PluginLayout>> pushes;
    m_repo.foreachPageItem([&pushes](QSharedPointer<ItemBeanProfile> profile, PluginLayout& layout) {
        const int pos = positionOf(profile);
        qCDebug(lcPluginHost) << "PluginProxy::onAddLayoutRender pos:" << pos << " layout:" << layout.id;
        if (pos >= 0)
            pushes.append({pos, layout});
    });
    for (const auto& push : pushes)
        updateLayout(push.first, push.second);
}

// Pushes the stored layout of one action again, without changing it. An id that is not stored or
// has no position is skipped.
void PluginProxy::onAddItemRender(const QString& actionId)
{
    if (!m_repo.contains(actionId))
        return;
    const int pos = m_repo.convertActionId2Pos(actionId);
    if (pos >= 0)
        updateLayout(pos, m_repo.get(actionId));
}

// ---- layout updates from the window and the page load ----

void PluginProxy::addActionLayoutFromUI(QSharedPointer<ItemBeanProfile> profile)
{
    if (!profile) {
        qCWarning(lcPluginHost) << "PluginProxy::addActionLayoutFromUI itemBeanProfile nullptr";
        return;
    }
    // Starts again from the layout registered for the action type, so one that a plug-in set
    // earlier for this profile is replaced.
    PluginLayout layout = EncoderLayoutManager::getInstance()->getActionLayout(profile->m_actionUuid);
    refreshFromProfile(layout, profile, true);
    addToRepo(profile, layout);
    // Only a profile already on the page gets its copy replaced; loadCurrentPageLayout() is what
    // puts profiles on the page.
    if (m_repo.hasPageProfile(profile))
        m_repo.putPage(profile, layout);
    const int pos = positionOf(profile);
    if (pos >= 0)
        updateLayout(pos, layout);
    emit sigItemLayoutChanged(profile);
}

void PluginProxy::moveActionLayoutFromUI(QSharedPointer<ItemBeanProfile> profile)
{
    modifyLayout(profile);
    emit sigItemLayoutChanged(profile);
}

// Also runs as the callback of sigProfileClear, which removeFromRepo() disconnects on the way. The
// profile is taken by value, so it stays alive up to the final emit.
void PluginProxy::removeActionLayout(QSharedPointer<ItemBeanProfile> profile)
{
    if (!profile)
        return;
    if (m_repo.hasPageProfile(profile)) {
        // The page entry is blanked, not taken out, so hasPageProfile() stays true and a layout
        // added later for the same profile reaches the page again.
        m_repo.putPage(profile, PluginLayout());
        const int pos = positionOf(profile);
        if (pos >= 0)
            updateLayout(pos, PluginLayout());
    }
    removeFromRepo(profile);
    emit sigItemLayoutChanged(profile);
}

// Brings the layouts of a page up to date from its profiles. With shown, the page map is rebuilt
// and each layout is pushed; without it, the layouts are only prepared in the store, and nothing
// is pushed from here.
void PluginProxy::loadCurrentPageLayout(ItemBeanPage page, bool shown)
{
    qCDebug(lcPluginHost) << "PluginProxy::loadCurrentPageLayout clear mCurPageActionLayouts";
    if (shown)
        m_repo.clearPage();
    for (auto it = page.cbegin(); it != page.cend(); ++it) {
        const QSharedPointer<ItemBeanProfile> profile = it.value();
        if (!profile)
            continue;
        const int pos = positionOf(profile);
        // Items on controls without a layout position get neither a stored layout nor a page
        // entry.
        if (pos < 0)
            continue;
        PluginLayout layout;
        // A stored layout is refreshed, not replaced by the registered one, so what a plug-in set
        // or changed survives a page change.
        if (m_repo.hasProfile(profile)) {
            m_repo.modifyItem(profile, [this, &profile](PluginLayout& stored) {
                refreshFromProfile(stored, profile, false);
            });
            layout = m_repo.stored(profile);
        } else {
            layout = EncoderLayoutManager::getInstance()->getActionLayout(profile->m_actionUuid);
            // An empty id means there is no layout registered for the action. Nothing is stored
            // then, but on the shown page the empty layout still takes the position below, in
            // place of what was pushed there before.
            if (!layout.id.isEmpty()) {
                qCDebug(lcPluginHost) << "PluginProxy::loadCurrentPageLayout insert ActionLayout"
                                      << profile->m_actionUuid << " id:" << profile->m_actionId
                                      << " source:" << layout.id;
                refreshFromProfile(layout, profile, false);
                addToRepo(profile, layout);
            }
        }
        if (shown) {
            m_repo.putPage(profile, layout);
            updateLayout(pos, layout);
        }
    }
}

// ---- layouts set and changed by plug-ins ----

namespace {

// The runtime checks that the sender owns the action it names; the proxy keeps its own guard
// that the placed action found by the instance id really is of that action uuid, so no poster can
// steer one plug-in's layout onto another plug-in's action.
bool carriesAction(const QSharedPointer<ItemBeanProfile>& profile, const QString& actionUuid, const char* where)
{
    // Null passes, so callers must handle it themselves: adding and updating return before they
    // get here, and removing goes on with lookups by id that cope with a missing profile.
    if (!profile || profile->m_actionUuid == actionUuid)
        return true;
    qCWarning(lcPluginHost) << where << "action" << profile->m_actionId << "is not of" << actionUuid
                            << "- layout change dropped";
    return false;
}

} // namespace

void PluginProxy::onLayoutLoad(const QString& actionUuid, PluginLayout layout)
{
    qCDebug(lcPluginHost) << "PluginProxy::onLayoutLoad" << actionUuid << layout.id;
}

void PluginProxy::onAddPluginLayout(const QString& actionId, const QString& actionUuid, PluginLayout layout)
{
    qCDebug(lcPluginHost) << "PluginProxy::onAddPluginLayout from plugin addActionLayout" << actionUuid
                          << " id:" << actionId << " source:" << layout.id;
    const QSharedPointer<ItemBeanProfile> profile = ItemBeanProfileManager::instance()->getItemBeanProfile(actionId);
    if (!profile) {
        qCWarning(lcPluginHost) << "PluginProxy::onAddPluginLayout getItemBeanProfile nullptr";
        return;
    }
    if (!carriesAction(profile, actionUuid, "PluginProxy::onAddPluginLayout"))
        return;
    // A title the plug-in left empty shows the action's name. A layout without a title item does
    // not get one.
    if (layout.hasTitle() && layout.getTitle().text.isEmpty())
        layout.updateTitle(PluginActionParameter::instance()->getActionName(profile->m_actionUuid));
    // Stored even when the action is not on the shown page, so that the next load of its page
    // finds this layout. The push and the signal below are for the shown page only.
    addToRepo(profile, layout);
    if (!m_repo.containPageItem(actionId))
        return;
    m_repo.putPageItem(actionId, layout);
    const int pos = positionOf(profile);
    if (pos >= 0)
        updateLayout(pos, layout);
    emit sigItemLayoutChanged(profile);
}

// Applies a partial update, keyed by layout item, in two passes. The first writes title and icon
// into the profile, so that a later refreshFromProfile() does not bring the old ones back; the
// second merges every item into the stored layout.
void PluginProxy::onUpdatePluginLayout(const QString& actionId, const QString& actionUuid, QJsonObject update)
{
    if (!m_repo.contains(actionId))
        return;
    const QSharedPointer<ItemBeanProfile> profile = m_repo.queryItemProfile(actionId);
    if (!profile) {
        qCWarning(lcPluginHost) << "PluginProxy::onUpdatePluginLayout not found ItemBeanProfile";
        return;
    }
    if (!carriesAction(profile, actionUuid, "PluginProxy::onUpdatePluginLayout"))
        return;
    const bool notify = profile->shouldNotifyRuntimeUiUpdate();
    // Read once, so that title and icon of one update go to the same state.
    const int state = profile->GetState();
    // Iterates over the modifiable object because a refused icon is emptied in place, and the
    // second pass reads the same object.
    for (auto it = update.begin(); it != update.end(); ++it) {
        const QJsonObject fields = it.value().toObject();
        if (it.key() == QLatin1String("title")) {
            profile->setText(state, fields.value(QStringLiteral("text")).toString(),
                             profile->isExecutableMultiFlowProfile(), notify);
        } else if (it.key() == QLatin1String("icon")) {
            // An icon object without "value" changes other fields only: the profile keeps its
            // picture, while the fields still reach the layout in the second pass.
            if (!fields.contains(QStringLiteral("value")))
                continue;
            const QString value = fields.value(QStringLiteral("value")).toString();
            // The picture itself is in the text here, so it is decoded to a pixmap and no path is
            // looked up.
            if (value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
                profile->updateIconForPixmap(ItemBeanCommonUtils::stringToPixmap(value), 1, state, notify);
                continue;
            }
            QString path = value;
            if (QDir::isRelativePath(value)) {
                // A relative picture is the plug-in's own: it must stay inside the plug-in folder.
                const QString folder = PluginActionParameter::instance()->getPluginPath(profile->m_actionUuid);
                // Cleaned first so that ".." steps are worked out before the check: folder
                // "/p/demo" with "../other/a.png" becomes "/p/other/a.png", which is not inside
                // "/p/demo" and is refused.
                const QString joined = QDir::cleanPath(folder + QLatin1Char('/') + value);
                // The folder is empty when none is found for the action. The join would then turn
                // "a.png" into "/a.png", so that case is refused as well.
                if (folder.isEmpty() || !PathContainment::isPathInside(joined, folder)) {
                    qCWarning(lcPluginHost) << "PluginProxy::onUpdatePluginLayout icon" << value
                                            << "lies outside the plug-in folder of" << profile->m_actionUuid
                                            << "- icon left unchanged";
                    it.value() = QJsonObject(); // the layout keeps its icon too
                    continue;
                }
                // Only the profile gets the resolved path; the update keeps the value as the
                // plug-in sent it, and that is what the layout receives.
                path = PathContainment::resolvedPath(joined);
            }
            profile->updateIconForPixmap(path, 1, state, notify);
        }
    }
    m_repo.modifyItem(actionId, [&update](PluginLayout& layout) {
        for (auto it = update.constBegin(); it != update.constEnd(); ++it)
            layout.updateItem(it.key(), it.value().toObject());
    });
    if (!m_repo.containPageItem(actionId))
        return;
    // Read from the store again, so that the push carries the whole merged layout and not just the
    // changed items.
    updateLayout(m_repo.convertActionId2Pos(actionId), m_repo.get(actionId));
    emit sigItemLayoutChanged(profile);
}

void PluginProxy::onRemovePluginLayout(const QString& actionId, const QString& actionUuid)
{
    qCDebug(lcPluginHost) << "PluginProxy::onRemovePluginLayout remove ActionLayout" << actionUuid
                          << " id:" << actionId;
    if (!carriesAction(m_repo.queryItemProfile(actionId), actionUuid, "PluginProxy::onRemovePluginLayout"))
        return;
    if (m_repo.containPageItem(actionId))
        m_repo.putPageItem(actionId, PluginLayout());
    // The position is found through the store, so it must be read before removeFromRepo();
    // afterwards it would be -1 and the layout would not be blanked.
    const int pos = m_repo.convertActionId2Pos(actionId);
    if (pos >= 0)
        updateLayout(pos, PluginLayout());
    // Fetched before the removal too, because the signal needs the profile and the store no longer
    // finds it by id afterwards. When nothing was stored, no signal is sent.
    const QSharedPointer<ItemBeanProfile> profile = m_repo.queryItemProfile(actionId);
    removeFromRepo(actionId);
    if (profile)
        emit sigItemLayoutChanged(profile);
}
