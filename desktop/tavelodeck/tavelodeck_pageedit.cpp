// Pages of the current profile made, copied and deleted from the page tab bar, the plug-ins told
// about actions that are gone, and the small file utilities of the main window.
#include "tavelodeck.h"

#include "customtabbar.h"
#include "devicemanager.h"
#include "iconmanager.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "profilemanager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalBlocker>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
const QString kKeypad = QStringLiteral("Keypad");
const QString kPageNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
const QString kPagePrev = QStringLiteral("com.tavelo.tavelodeck.page.prev");
const QString kPageIndicator = QStringLiteral("com.tavelo.tavelodeck.page.indicator");
constexpr int kMaxPages = 10;

// Row-major order on a five-column grid: "c_r" -> r * 5 + c.
int keyOrder(const QString& key)
{
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() < 2)
        return 0;
    return parts.at(1).toInt() * 5 + parts.at(0).toInt();
}

// A page-navigation key as the catalogue describes the action, with an instance id of its own.
QJsonObject navigationRecord(const QString& action)
{
    const PluginActionParameter* catalogue = PluginActionParameter::instance();
    return QJsonObject{{QStringLiteral("Action"), action},
                       {QStringLiteral("ActionID"), ItemBeanProfileManager::createUuidWithoutBraces()},
                       {QStringLiteral("Name"), catalogue->getActionName(action)},
                       {QStringLiteral("LinkedTitle"), catalogue->isLinkTitle(action)},
                       {QStringLiteral("ActionParam"), QJsonObject()},
                       {QStringLiteral("ViewParam"), catalogue->getActionViewParam(action, 0)}};
}

// The tab index a page-tab menu action carries; -1 without one.
int menuTabIndex(QObject* sender, QAction* fallback)
{
    auto* action = qobject_cast<QAction*>(sender);
    if (!action)
        action = fallback;
    bool ok = false;
    const int index = action ? action->data().toInt(&ok) : -1;
    return ok ? index : -1;
}

// Takes every key holding the action out of the page's actions and out of the loaded items.
bool dropKeysWithAction(QJsonObject& actions, const QString& action, const QString& sn, const QString& profile,
                        const QString& pageUuid)
{
    bool dropped = false;
    for (const QString& key : actions.keys()) {
        if (actions.value(key).toObject().value(QStringLiteral("Action")).toString() != action)
            continue;
        actions.remove(key);
        ItemBeanProfileManager::instance()->remove(sn, profile, pageUuid, key);
        dropped = true;
    }
    return dropped;
}
}  // namespace

// ---- page creation and copy ----

void TaveloDeck::AddPage()
{
    const int tabs = m_pageTab->count();
    if (tabs > kMaxPages)
        return;
    DeviceManager& devices = DeviceManager::instance();
    ProfileManager* store = ProfileManager::instance();
    const QString sn = devices.currentDevice();
    const QString profile = devices.currentProfile(sn);
    const bool q310x = devices.deviceType(sn) == QLatin1String("Q310X");
    QJsonObject lastActions = store->lastPage(sn, profile, kKeypad);
    const int pages = store->profilePageSize(sn, profile);
    // A profile never holds more than ten pages, whoever asks for another.
    if (pages >= kMaxPages) {
        qCWarning(lcDispatch) << "TaveloDeck::AddPage: profile is full" << sn << profile;
        return;
    }

    QList<QSharedPointer<ItemBeanProfile>> items = ItemBeanProfileManager::instance()->getCurrentPageProfiles(sn);
    items.removeAll(QSharedPointer<ItemBeanProfile>());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return keyOrder(a->getKey()) < keyOrder(b->getKey());
    });

    // The next-page key for the previous final page: the one the shown page uses, else the
    // model's usual place, else the last free key of the shown page.
    QString next;
    for (const QSharedPointer<ItemBeanProfile>& item : std::as_const(items)) {
        if (item->m_actionUuid == kPageNext) {
            next = item->getKey();
            break;
        }
    }
    const QString defaultNext = q310x ? QStringLiteral("1_3") : QStringLiteral("2_2");
    if ((next.isEmpty() || q310x) && !lastActions.contains(defaultNext))
        next = defaultNext;
    const QString fixedKey = devices.deviceFixedItem(sn);
    QString previous;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QString key = (*it)->getKey();
        // With no fixed item every key "contains" the empty text, so none qualifies.
        if (!q310x && next.isEmpty() && !lastActions.contains(key) && !key.contains(fixedKey))
            next = key;
        if (key.startsWith(QLatin1String("0_"))) {
            previous = key;
            break;
        }
    }

    qCDebug(lcDispatch) << "TaveloDeck::AddPage next:" << next << "previous:" << previous << "fixed:" << fixedKey;

    QJsonObject newActions;
    if (pages > 0 && !previous.isEmpty())
        newActions.insert(previous, navigationRecord(kPagePrev));
    store->addNewPage(sn, profile, newActions);
    // The tabs follow the store: a page the store could not make gets no tab, and the previous
    // final page gets no key leading to it.
    if (store->profilePageSize(sn, profile) != pages + 1) {
        qCWarning(lcDispatch) << "TaveloDeck::AddPage: no page added for" << sn << profile;
        return;
    }

    if (pages > 0 && !next.isEmpty()) {
        const QString finalPage = store->getPageUuid(sn, profile, pages - 1, kKeypad);
        ItemBeanProfileManager* registry = ItemBeanProfileManager::instance();
        const QSharedPointer<ItemBeanProfile> loaded = registry->getItemBeanProfile(sn, profile, finalPage, next);
        if (loaded) {
            registry->updateItemBeanProfile(kPageNext, loaded);
        } else {
            lastActions.insert(next, navigationRecord(kPageNext));
            store->updatePage(sn, profile, lastActions, pages - 1, kKeypad);
        }
    }

    {
        const QSignalBlocker blocker(m_pageTab);
        if (tabs == kMaxPages)
            m_pageTab->removeTab(kMaxPages - 1);
        m_pageTab->insertTab(tabs - 1, QStringLiteral("%1").arg(tabs));
    }
    m_pageTab->setCurrentIndex(tabs - 1);
    OnPageChanged(tabs - 1, QString());
    updateTabBarWidth();
}

void TaveloDeck::OnCopyPage()
{
    const int tabs = m_pageTab->count();
    const int index = menuTabIndex(sender(), m_copyPageAction);
    if (index < 0)
        return;
    const QString sn = DeviceManager::instance().currentDevice();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    // A copy that did not reach the disk gets no tab.
    if (!ProfileManager::instance()->copyPage(sn, profile, index)) {
        qCWarning(lcDispatch) << "TaveloDeck::OnCopyPage: page not copied" << sn << profile << index;
        return;
    }
    {
        const QSignalBlocker blocker(m_pageTab);
        if (tabs == kMaxPages)
            m_pageTab->removeTab(kMaxPages - 1);
        m_pageTab->insertTab(tabs - 1, QStringLiteral("%1").arg(tabs));
    }
    m_pageTab->setCurrentIndex(index + 1);
    OnPageChanged(index + 1, sn);
    updateTabBarWidth();
}

// ---- page deletion ----

void TaveloDeck::OnDeletePage()
{
    const int index = menuTabIndex(sender(), m_deletePageAction);
    const QString sn = DeviceManager::instance().currentDevice();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    ProfileManager* store = ProfileManager::instance();
    const int pages = store->profilePageSize(sn, profile);
    if (index < 0 || index >= pages) {
        // Nothing in the store names this tab: nothing is deleted, and the tabs keep matching
        // the pages.
        qCWarning(lcDispatch) << "TaveloDeck::OnDeletePage: index is invalid:" << index << "of" << pages;
        return;
    }
    const QString pageUuid = store->getPageUuid(sn, profile, index, kKeypad);
    const QHash<QString, QList<QJsonObject>> gone = store->actions(sn, profile, index, kKeypad);
    // The store goes first: when it keeps the page, nothing else changes either.
    if (!store->removaPage(sn, profile, index)) {
        qCWarning(lcDispatch) << "TaveloDeck::OnDeletePage: page not removed" << sn << profile << index;
        return;
    }

    // The neighbour that became an end of the profile loses the key that led past it: the old
    // page 1 is now page 0, the page before the old final page keeps its index.
    const int remaining = store->profilePageSize(sn, profile);
    const auto dropFrom = [&](int page, const QString& action) {
        QJsonObject actions = store->page(sn, profile, page, kKeypad);
        if (dropKeysWithAction(actions, action, sn, profile, store->getPageUuid(sn, profile, page, kKeypad)))
            store->updatePage(sn, profile, actions, page, kKeypad);
    };
    if (index == 0 && pages >= 2)
        dropFrom(0, kPagePrev);
    if (pages >= 2 && index == pages - 1)
        dropFrom(index - 1, kPageNext);

    clearAction(gone);
    ItemBeanProfileManager::instance()->removePage(sn, profile, pageUuid);

    // Page indicators after the deleted page show their new numbers.
    for (int j = index; j < remaining; ++j) {
        QJsonObject actions = store->page(sn, profile, j, kKeypad);
        bool changed = false;
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            QJsonObject record = it.value().toObject();
            if (record.value(QStringLiteral("Action")).toString() != kPageIndicator)
                continue;
            QJsonArray view = record.value(QStringLiteral("ViewParam")).toArray();
            QJsonObject first = view.isEmpty() ? QJsonObject() : view.first().toObject();
            first.insert(QStringLiteral("Text"), QStringLiteral("%1").arg(j + 1));
            if (view.isEmpty())
                view.append(first);
            else
                view.replace(0, first);
            record.insert(QStringLiteral("ViewParam"), view);
            it.value() = record;
            changed = true;
        }
        if (changed)
            store->updatePage(sn, profile, actions, j, kKeypad);
    }

    const int current = m_pageTab->currentIndex();
    {
        const QSignalBlocker blocker(m_pageTab);
        const int last = m_pageTab->count() - 1;
        if (m_pageTab->tabText(last) != QLatin1String("+")) {
            m_pageTab->removeTab(last);
            m_pageTab->addTab(QStringLiteral("+"));
        } else if (last > 0) {
            m_pageTab->removeTab(last - 1);
        }
        if (current == index && index > 0) {
            store->setCurrentPage(sn, profile, index - 1);
            m_pageTab->setCurrentIndex(index - 1);
            OnPageChanged(index - 1, sn);
        } else if (current == index) {
            m_pageTab->setCurrentIndex(0);
            OnPageChanged(0, sn);
        } else if (index < current) {
            m_pageTab->setCurrentIndex(current - 1);
            OnPageChanged(current - 1, sn);
        }
    }
    store->setCurrentPage(sn, profile, m_pageTab->currentIndex());
    updateTabBarWidth();
}

void TaveloDeck::clearAction(const QHash<QString, QList<QJsonObject>>& actions)
{
    if (!m_ports.plugins || actions.isEmpty())
        return;
    // Each record names its action by "action" or else "uuid"; a record naming none belongs
    // to the plug-in it is listed under.
    QHash<QString, QList<QJsonObject>> refs;
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        QList<QJsonObject>& list = refs[it.key()];
        for (QJsonObject object : it.value()) {
            const QJsonValue action = object.value(QStringLiteral("action"));
            QString uuid = action.isString() ? action.toString() : object.value(QStringLiteral("uuid")).toString();
            if (uuid.isEmpty())
                uuid = it.key();
            object.insert(QStringLiteral("uuid"), uuid);
            list.append(object);
        }
    }
    m_ports.plugins->clearActions(refs);
}
