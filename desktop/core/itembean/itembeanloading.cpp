// Loading the page a device shows into live action items.
#include "itembeanprofilemanager.h"
#include "itembeankeys.h"

#include "devicecontrolregistry.h"
#include "devicemanager.h"
#include "itembeancommonutils.h"
#include "itembeanlog.h"
#include "neighbours/pluginactionparameter.h"
#include "neighbours/profilemanager.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace {

const QString kSmallWindowKey = QStringLiteral("3_2");

// Reads a record into the item. The small-window form skips the plug-in object and the new
// instance id. Returns whether the record needs writing back.
bool readActionRecord(ItemBeanProfile& item, const QJsonObject& record, bool full)
{
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    bool needsSave = false;
    item.m_actionUuid = record.value(QStringLiteral("Action")).toString();
    item.setViewParam(record.value(QStringLiteral("ViewParam")).toArray());
    item.m_actionParam = record.value(QStringLiteral("ActionParam")).toObject();
    item.m_actionId = record.value(QStringLiteral("ActionID")).toString();
    if (full) {
        if (record.contains(QStringLiteral("Plugin")))
            item.m_plugin = record.value(QStringLiteral("Plugin")).toObject();
        if (item.m_plugin.isEmpty()) {
            item.m_plugin = catalogue->getPluginInfo(item.m_actionUuid);
            if (!item.m_plugin.isEmpty())
                needsSave = true;
        }
        if (!item.m_actionUuid.isEmpty() && item.m_actionId.isEmpty()) {
            item.m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
            needsSave = true;
        }
    }
    item.m_name = record.contains(QStringLiteral("Name")) ? record.value(QStringLiteral("Name")).toString()
                                                          : catalogue->getActionName(item.m_actionUuid);
    item.m_linkedTitle = record.contains(QStringLiteral("LinkedTitle"))
        ? record.value(QStringLiteral("LinkedTitle")).toBool(true)
        : catalogue->isLinkTitle(item.m_actionUuid);
    return needsSave;
}

// "SmallViewMode" as a whole number; 1 when missing or not whole.
int smallViewMode(const QJsonObject& actionParam)
{
    const QJsonValue v = actionParam.value(kSmallViewMode);
    if (!v.isDouble())
        return 1;
    const double d = v.toDouble();
    // Out-of-range values would not survive the conversion; they are as unreadable as fractions.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || std::floor(d) != d)
        return 1;
    return static_cast<int>(d);
}

void placeItem(ItemBeanProfile& item, const QString& key, DeckControl control,
               const ItemBeanProfileManager::ProfileSource& source)
{
    const QStringList parts = key.split(QLatin1Char('_'));
    bool ok = false;
    const int column = parts.value(0).toInt(&ok, 10);
    item.m_column = ok ? column : 0;
    const int row = parts.value(1).toInt(&ok, 10);
    item.m_row = ok ? row : 0;
    item.m_control = control;
    item.m_beanType = source.beanType;
    item.m_deviceSn = source.sn;
    item.m_profile = source.profileName;
    item.m_profileDir = source.profileDir;
    item.m_pageUuid = source.pageId;
    item.m_parentPageUuid = source.parentPageId;
    item.m_pageIndex = source.pageNumber;
}

// Runs the view-parameter upgrade on copies; true when it changed them (then they are set).
bool upgradeViewParam(ItemBeanProfile& item)
{
    QJsonObject actionParam = item.m_actionParam;
    QJsonArray viewParam = item.m_viewParam;
    if (!item.updateViewParamV2(item.m_actionUuid, actionParam, viewParam))
        return false;
    item.m_actionParam = actionParam;
    item.setViewParam(viewParam);
    return true;
}

}  // namespace

QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::loadProfile(const QString& key, DeckControl control,
                                                                    const ProfileSource& source)
{
    QSharedPointer<ItemBeanProfile> item = createProfile();
    const bool present = source.actions.contains(key);
    bool needsSave = false;
    if (present)
        needsSave = readActionRecord(*item, source.actions.value(key).toObject(), true);
    else
        item->m_linkedTitle = true;
    placeItem(*item, key, control, source);
    ProfileManager::instance()->putLoadedProfileToProfileConfig(item);
    qCDebug(lcItemBean) << "ItemBeanProfileManager::loadProfile key" << item->getKey() << " beanType"
                        << item->m_beanType;
    if (present) {
        const bool upgraded = upgradeViewParam(*item);
        if (upgraded || needsSave)
            item->updateProfileToLocalFile();
    }
    item->init(0);
    return item;
}

QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::loadProfileForSmallWindow(const QString& key,
                                                                                  DeckControl control,
                                                                                  const ProfileSource& source)
{
    QSharedPointer<ItemBeanProfile> item = createProfile();
    const QJsonObject record = source.actions.value(key).toObject();
    const bool fromPage = !record.isEmpty();
    if (fromPage) {
        readActionRecord(*item, record, false);
        QJsonObject param = item->m_actionParam;
        if (param.contains(kSmallViewMode)) {
            const int mode = smallViewMode(param);
            bool reset = false;
            if (source.deviceType == QLatin1String("Q310") || source.deviceType == QLatin1String("Q310H")) {
                if (source.solutionCode != QLatin1String("01"))
                    reset = mode == 100;
                else
                    reset = mode < 0 || mode > 2;
            }
            if (reset) {
                param.insert(kSmallViewMode, 1);
                item->m_actionParam = param;
            }
        }
    } else {
        PluginActionParameter* catalogue = PluginActionParameter::instance();
        item->m_actionUuid = ItemBeanActionIds::SmallWindow;
        item->m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
        item->m_actionParam = QJsonObject{{kSmallViewMode, 1}};
        item->setViewParam(QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}}});
        item->m_name = catalogue->getActionName(ItemBeanActionIds::SmallWindow);
        item->m_linkedTitle = true;
    }
    placeItem(*item, key, control, source);
    ProfileManager::instance()->putLoadedProfileToProfileConfig(item);
    if (!fromPage || upgradeViewParam(*item))
        item->updateProfileToLocalFile();
    item->init(0);
    return item;
}

ItemBeanPage ItemBeanProfileManager::loadCurrentPage(const QString& sn, const QString& deviceType,
                                                     const QString& solutionCode)
{
    ProfileManager* store = ProfileManager::instance();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    const QString currentPageId = store->currentPageUuid(sn, profile);
    const QString folderPageId = store->currentPageUuidForChild(sn, profile);
    const int pageIndex = store->currentPageIndex(sn, profile);
    const QString profileDir = store->profileDir(sn, profile);
    const QStringList folders = store->subKeys(sn);

    const QString pageId = folderPageId.isEmpty() ? currentPageId : folderPageId;
    const QString parentPageId = folderPageId.isEmpty() ? QString() : currentPageId;
    // Without a profile or page there is nothing to show: items built now would be filed under
    // an empty page and could never be saved.
    if (profile.isEmpty() || pageId.isEmpty()) {
        qCWarning(lcItemBean) << "[ItemBeanProfileManager::loadCurrentPage]: no current page" << sn << profile;
        return {};
    }

    ProfileSource keypad{sn, profile, pageId, parentPageId, profileDir,
                         store->currentPage(sn, profile, folders, QStringLiteral("Keypad")),
                         pageIndex + 1, deviceType, solutionCode, QStringLiteral("Keypad")};
    ProfileSource encoder = keypad;
    encoder.actions = store->currentPage(sn, profile, folders, QStringLiteral("Encoder"));
    encoder.beanType = QStringLiteral("Encoder");

    const QList<DeviceControlDescriptor> descriptors = DeviceControlRegistry::instance().controls(deviceType);
    ItemBeanPage table = getPageProfile(sn, profile, pageId);
    bool built = false;
    bool sawPrev = false;
    bool sawNext = false;
    QSet<QString> seen;
    for (const DeviceControlDescriptor& d : descriptors) {
        // Only controls with a place on the grid carry an action; knob turns and holds share
        // their knob's place and are not separate keys.
        if (!d.primary || d.row < 0 || d.column < 0)
            continue;
        const QString key = d.getKey();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        if (const QSharedPointer<ItemBeanProfile> held = table.value(key)) {
            // Page-number keys show where the page stands.
            if (held->m_pageIndex != keypad.pageNumber)
                m_pageContent.touch(ProfilePageIdentity{sn, profile, pageId});
            held->m_pageIndex = keypad.pageNumber;
            held->updatePageIndex();
        } else {
            QSharedPointer<ItemBeanProfile> item;
            if (d.beanType == QLatin1String("Encoder"))
                item = loadProfile(key, d.control, encoder);
            else if (key == kSmallWindowKey)
                item = loadProfileForSmallWindow(key, d.control, keypad);
            else
                item = loadProfile(key, d.control, keypad);
            table.insert(key, item);
            built = true;
        }
        if (key == kSmallWindowKey)
            updateSnToPageMap(table.value(key));
        else if (key == QLatin1String("0_3"))
            sawPrev = true;
        else if (key == QLatin1String("1_3"))
            sawNext = true;
    }
    if (built)
        replacePage(sn, profile, pageId, table);

    if (deviceType == QLatin1String("Q310X") && sawPrev && sawNext) {
        const QSharedPointer<ItemBeanProfile> prev = table.value(QStringLiteral("0_3"));
        const QSharedPointer<ItemBeanProfile> next = table.value(QStringLiteral("1_3"));
        if (prev && next && prev->m_actionUuid.isEmpty() && next->m_actionUuid.isEmpty()) {
            updateItemBeanProfile(ItemBeanActionIds::PagePrev, prev);
            updateItemBeanProfile(ItemBeanActionIds::PageNext, next);
        }
    }

    setCurrentPage(sn, profile, pageId);
    return table;
}

ItemBeanPage ItemBeanProfileManager::getPageProfile(const QString& sn, const QString& profileName,
                                                    const QString& pageId) const
{
    if (sn.isEmpty() || profileName.isEmpty() || pageId.isEmpty())
        return {};
    return page(sn, profileName, pageId);
}

ItemBeanPage ItemBeanProfileManager::getItemBeanProfileForBeanType(const QString& sn, const QString& profileName,
                                                                   const QString& pageId,
                                                                   const QString& beanType) const
{
    ItemBeanPage out;
    const ItemBeanPage all = getPageProfile(sn, profileName, pageId);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it.value() && it.value()->m_beanType == beanType)
            out.insert(it.key(), it.value());
    return out;
}

QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::getItemBeanProfile(const QString& sn,
                                                                           const QString& profileName,
                                                                           const QString& pageId,
                                                                           const QString& key) const
{
    return getPageProfile(sn, profileName, pageId).value(key);
}

void ItemBeanProfileManager::updateSnToPageMap(QSharedPointer<ItemBeanProfile> item)
{
    if (!item)
        return;
    // The action's settings may hold a password or a token: only the mode read from them is logged.
    const int mode =
        item->isSmallWindowModeShownInPlace() ? item->getSmallWindowMode() : smallViewMode(item->m_actionParam);
    qCDebug(lcItemBean) << "profile->actionParam: small view mode" << mode << "of" << item->m_actionId;
    m_smallWindowPages.insert(item->m_deviceSn, mode);
}
