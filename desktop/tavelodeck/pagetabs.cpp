// The page tabs of the main window and the profiles made for a device: the tab bar's set-up, its
// width, pages made, copied, reordered by dragging their tabs and deleted, the plug-ins told about
// actions that are gone, the profile menu's new profiles and the default profile set imported for
// a new device (DefaultProfileImports).
#include "pagetabs.h"

#include "tavelodeck.h"

#include "customtabbar.h"
#include "devicemanager.h"
#include "iconmanager.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "profilemanager.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
const QString kKeypad = QStringLiteral("Keypad");
const QString kPageNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
const QString kPagePrev = QStringLiteral("com.tavelo.tavelodeck.page.prev");
const QString kPageIndicator = QStringLiteral("com.tavelo.tavelodeck.page.indicator");
constexpr int kMaxPages = ProfileManager::kMaxPages;
constexpr int kChosenProfileDelayMs = 500;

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

PageTabs::PageTabs(TaveloDeck *window) : m_window(window) {}

// ---- the tab bar ----

void PageTabs::initPageTabBar()
{
    CustomTabBar* bar = m_window->pageTabBar();
    bar->setObjectName(QStringLiteral("pageTab"));
    bar->setMinimumHeight(22);
    bar->setMaximumHeight(22);
    bar->setAcceptDrops(true);
    bar->setStyleSheet(CustomTabBar::pageTabStyleSheet());
    bar->setExpanding(false);
    bar->setDocumentMode(false);
    bar->setDrawBase(false);
    bar->setChangeCurrentOnDrag(false);
    bar->setMovable(true);
    connect(bar, &CustomTabBar::tabMoved, this, &PageTabs::onTabMoved);
    connect(m_window->copyPageAction(), &QAction::triggered, this, &PageTabs::OnCopyPage);
    connect(m_window->deletePageAction(), &QAction::triggered, this, &PageTabs::OnDeletePage);
    placePageRow();
}

void PageTabs::placePageRow()
{
    TaveloDeck* window = m_window;
    const TaveloDeck::MainForm& form = window->form();
    QFrame* container = window->pageContainer();
    CustomTabBar* bar = window->pageTabBar();
    // The page row sits under the board, inside the grid deck's page of the device area.
    QFrame* row = form.frame_5;
    if (!row || !container || container->parentWidget() == row)
        return;
    container->setParent(row);
    container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    container->setMinimumHeight(22);
    if (auto* layout = qobject_cast<QHBoxLayout*>(container->layout())) {
        layout->setObjectName(QStringLiteral("horizontalLayout_7"));
        layout->setSpacing(6);
        auto* label = new QLabel(TaveloDeck::tr("页码："), container);
        label->setObjectName(QStringLiteral("label"));
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->insertWidget(0, label);
    }
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bar->setFixedHeight(22);
    if (row->layout())
        row->layout()->addWidget(container);
    container->show();

    // Over the board, in the room of the grid's top spacer: the folder open on the shown deck.
    if (auto* grid = form.frame_17 ? qobject_cast<QGridLayout*>(form.frame_17->layout()) : nullptr) {
        QLabel* title = new QLabel(form.frame_17);
        window->setFolderTitleLabel(title);
        title->setObjectName(QStringLiteral("lb_folderName"));
        title->setFixedHeight(20);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("color: #E6E6E6; font-size: 14px; background: transparent;"));
        grid->addWidget(title, 0, 1, Qt::AlignHCenter | Qt::AlignVCenter);
        title->hide();
    }
}

void PageTabs::updateTabBarWidth()
{
    CustomTabBar* bar = m_window->pageTabBar();
    int width = 0;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect rect = bar->tabRect(i);
        width += rect.right() - rect.left() + 1;
    }
    bar->setFixedWidth(width);
}

void PageTabs::onTabMoved(int fromIndex, int toIndex)
{
    CustomTabBar* bar = m_window->pageTabBar();
    // The tabs show only page numbers, so after a drag they are renumbered in place whatever
    // order the drag left them in; a last "+" tab is the add tab and keeps its text.
    int pages = bar->count();
    if (pages > 0 && bar->tabText(pages - 1) == QLatin1String("+"))
        --pages;
    {
        const QSignalBlocker blocker(bar);
        for (int i = 0; i < pages; ++i)
            bar->setTabText(i, QString::number(i + 1));
    }
    qCDebug(lcDispatch) << "TaveloDeck::onTabMoved" << fromIndex << toIndex;
    // A release on the add tab, past it or outside every tab moves and shows no page. A press
    // outside the tabs (-1) is refused by the store, which keeps the order; the page under the
    // release is still shown.
    if (toIndex < 0 || toIndex >= pages)
        return;
    const QString sn = DeviceManager::instance().currentDevice();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    ProfileManager::instance()->switchPage(sn, profile, fromIndex, toIndex);
    m_window->OnPageChanged(toIndex, QString());
}

// ---- page creation and copy ----

void PageTabs::AddPage()
{
    CustomTabBar* bar = m_window->pageTabBar();
    const int tabs = bar->count();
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
        const QSignalBlocker blocker(bar);
        if (tabs == kMaxPages)
            bar->removeTab(kMaxPages - 1);
        bar->insertTab(tabs - 1, QStringLiteral("%1").arg(tabs));
    }
    bar->setCurrentIndex(tabs - 1);
    m_window->OnPageChanged(tabs - 1, QString());
    updateTabBarWidth();
}

void PageTabs::OnCopyPage()
{
    CustomTabBar* bar = m_window->pageTabBar();
    const int tabs = bar->count();
    const int index = menuTabIndex(sender(), m_window->copyPageAction());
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
        const QSignalBlocker blocker(bar);
        if (tabs == kMaxPages)
            bar->removeTab(kMaxPages - 1);
        bar->insertTab(tabs - 1, QStringLiteral("%1").arg(tabs));
    }
    bar->setCurrentIndex(index + 1);
    m_window->OnPageChanged(index + 1, sn);
    updateTabBarWidth();
}

// ---- page deletion ----

void PageTabs::OnDeletePage()
{
    CustomTabBar* bar = m_window->pageTabBar();
    const int index = menuTabIndex(sender(), m_window->deletePageAction());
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

    const int current = bar->currentIndex();
    {
        const QSignalBlocker blocker(bar);
        const int last = bar->count() - 1;
        if (bar->tabText(last) != QLatin1String("+")) {
            bar->removeTab(last);
            bar->addTab(QStringLiteral("+"));
        } else if (last > 0) {
            bar->removeTab(last - 1);
        }
        if (current == index && index > 0) {
            store->setCurrentPage(sn, profile, index - 1);
            bar->setCurrentIndex(index - 1);
            m_window->OnPageChanged(index - 1, sn);
        } else if (current == index) {
            bar->setCurrentIndex(0);
            m_window->OnPageChanged(0, sn);
        } else if (index < current) {
            bar->setCurrentIndex(current - 1);
            m_window->OnPageChanged(current - 1, sn);
        }
    }
    store->setCurrentPage(sn, profile, bar->currentIndex());
    updateTabBarWidth();
}

void PageTabs::clearAction(const QHash<QString, QList<QJsonObject>>& actions)
{
    const TaveloDeckPorts& ports = m_window->dispatchPorts();
    if (!ports.plugins || actions.isEmpty())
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
    ports.plugins->clearActions(refs);
}

// ---- the profile menu and the default profile set ----

void PageTabs::initProfileCreation()
{
    TaveloDeck* window = m_window;
    // The profile strip stands in for the tool button, so the button stays hidden; its menu's
    // commands still run.
    m_profileTool = window->form().profile_tool;
    if (!m_profileTool) {
        m_profileTool = new QToolButton(window);
        m_profileTool->setObjectName(QStringLiteral("profile_tool"));
    }
    m_profileTool->setToolTip(TaveloDeck::tr("配置文件"));
    m_profileTool->setText(TaveloDeck::tr("配置文件"));
    m_profileTool->setPopupMode(QToolButton::InstantPopup);
    m_profileTool->hide();
    m_profileMenu = new QMenu(m_profileTool);
    m_profileMenu->setObjectName(QStringLiteral("profileMenu"));
    QAction* header = m_profileMenu->addAction(m_profileTool->toolTip());
    header->setEnabled(false);
    m_profileMenuSeparator = m_profileMenu->addSeparator();
    QAction* create = m_profileMenu->addAction(TaveloDeck::tr("新建配置文件"));
    create->setObjectName(QStringLiteral("act_new_profile"));
    QAction* edit = m_profileMenu->addAction(TaveloDeck::tr("编辑配置文件"));
    edit->setObjectName(QStringLiteral("act_edit_profile"));
    m_profileTool->setMenu(m_profileMenu);
    m_profileActionGroup = new QActionGroup(window);
    m_profileActionGroup->setExclusive(true);
    connect(create, &QAction::triggered, this, &PageTabs::OnAddProfile);
    connect(edit, &QAction::triggered, this, &PageTabs::OnEditProfile);

    connect(&window->deviceList(), &WindowDeviceList::requestDeleteDeviceDefault, &window->deviceList(),
            &WindowDeviceList::deleteDeviceDefault,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(window, &TaveloDeck::sigCurrentDefaultProfile, window, &TaveloDeck::onSetCurrentDefaultProfile,
            Qt::UniqueConnection);
    connect(&window->deviceList(), &WindowDeviceList::defaultProfileImportRequested, this,
            &PageTabs::scheduleDefaultProfileImport,
            Qt::UniqueConnection);
    connect(ProfileManager::instance(), &ProfileManager::sigDeviceProfilesRemovalFinished, window,
            &TaveloDeck::onDeviceProfilesRemovalFinished, Qt::UniqueConnection);
    // The import asks for the stand-in entry to go and shows the set's first profile, from its thread.
    DefaultProfileImports::Hooks hooks;
    hooks.dropStandIn = [window](const QString& type, const QString& serial) {
        emit window->deviceList().requestDeleteDeviceDefault(type, serial);
    };
    hooks.chosen = [window](const QString& chosen, const QString& serial) {
        QTimer::singleShot(kChosenProfileDelayMs, window, [window, chosen, serial] {
            // A new device's settings entry already names "Default Profile", the usual name of the
            // set's first profile: the profile is then current by name only, and nothing has loaded
            // it or sent its page, so it is shown here.
            const bool currentByName =
                !chosen.isEmpty() && DeviceManager::instance().currentProfile(serial) == chosen;
            emit window->sigCurrentDefaultProfile(chosen, serial);
            if (!currentByName || !ProfileManager::instance()->profileNamesList(serial).contains(chosen))
                return;
            window->OnProfileChanged(chosen, serial);
            // The shown device's strip marks the tile, when it shows the device already.
            if (window->isCurrentDevice(serial) && window->dispatchPorts().profilePanel)
                window->dispatchPorts().profilePanel->setCurrent(chosen);
        });
    };
    m_defaultImports.setHooks(std::move(hooks));
    // A device that has just registered gets its default set. Where the device list also asks
    // for the import, the second request finds the set imported and changes nothing.
    connect(window, &TaveloDeck::SignInstallDeviceToList, this, [this](const QString&, const QString& serial) {
        scheduleDefaultProfileImport(DeviceManager::instance().deviceInfo(serial));
    });
}

void PageTabs::shutdown()
{
    m_defaultImports.close();
}

void PageTabs::scheduleDefaultProfileImport(const DeviceInfo& info)
{
    if (info.uuid != WindowDeviceList::virtualDeviceSerial())
        m_defaultImports.schedule(info);
}

bool PageTabs::importProfileExForCurrentDevice(const QString& type, const QString& serial)
{
    return m_defaultImports.import(type, serial);
}

// ---- new profiles ----

void PageTabs::AddProfile(const QString& profileName)
{
    for (const QAction* entry : m_profileMenu->actions()) {
        if (entry->text() == profileName) {
            qCDebug(lcDispatch) << "AddProfile existingActions:" << profileName;
            return;
        }
    }
    TaveloDeck* window = m_window;
    auto* entry = new QAction(profileName, window);
    entry->setCheckable(true);
    m_profileMenu->insertAction(m_profileMenuSeparator, entry);
    m_profileActionGroup->addAction(entry);
    connect(entry, &QAction::triggered, window, [window, entry] { window->OnProfileChanged(entry->text(), QString()); });
    ProfileManager::instance()->createProfile(DeviceManager::instance().currentDevice(), profileName, QPixmap(),
                                              QString());
}

void PageTabs::OnAddProfile()
{
    CustomTabBar* bar = m_window->pageTabBar();
    {
        const QSignalBlocker blocker(bar);
        while (bar->count() > 0)
            bar->removeTab(0);
    }
    bar->addTab(QStringLiteral("+"));

    const QString base = m_profileTool->toolTip();
    QStringList taken;
    for (const QAction* entry : m_profileActionGroup->actions())
        taken.append(entry->text());
    int n = 1;
    while (taken.contains(QStringLiteral("%1%2").arg(base).arg(n)))
        ++n;
    const QString name = QStringLiteral("%1%2").arg(base).arg(n);
    AddProfile(name);
    for (QAction* entry : m_profileActionGroup->actions()) {
        if (entry->text() == name)
            entry->trigger();
    }
    for (DispatchProfileList* list : std::as_const(m_window->dispatchPorts().presetLists))
        list->updateProfiles(DeviceManager::instance().currentDevice());
}

// "Edit profile" opens the preferences on their profile page.
void PageTabs::OnEditProfile()
{
    m_window->preferences().show(true);
}

void PageTabs::updateProfileList(const ProfileInfo& info)
{
    const TaveloDeckPorts& ports = m_window->dispatchPorts();
    const QString shown = DeviceManager::instance().currentDevice();
    if (ports.profilePanel)
        ports.profilePanel->addProfile(info, true);
    for (DispatchProfileList* list : std::as_const(ports.presetLists))
        list->updateProfiles(shown);
    if (ports.editor && ports.editor->isOpen() && ports.editor->isSwitchProfileEditor()) {
        QList<std::pair<QString, QString>> choices = ProfileManager::instance()->profileList(shown);
        for (auto it = choices.begin(); it != choices.end(); ++it) {
            if (it->first == info.name) {
                choices.erase(it);
                break;
            }
        }
        ports.editor->updateProfiles(choices);
    }
    m_window->OnProfileChanged(info.name, QString());
}
