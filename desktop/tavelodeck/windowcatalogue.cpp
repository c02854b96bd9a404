// The action catalogue of the window and its Keypad/Encoder tab bar: the manifests of the
// built-in plug-ins, read before the profiles load so that their keys resolve by action UUID, and
// the built-in native plug-ins: each ".taveloPlugin" folder of System/Plugins becomes a live
// plug-in object of the native manager, and its actions join the catalogue.
#include "windowcatalogue.h"
#include "tavelodeck.h"

#include "popkeypanel.h"

#include "actionmanifesttree.h"
#include "actiontreewidget.h"
#include "builtinnativeplugins.h"
#include "common.h"
#include "datapaths.h"
#include "comboactionpanel.h"
#include "multiactionlistwidget.h"
#include "nativepluginmanager.h"
#include "pluginlisttab.h"
#include "profiledialogs.h"
#include "profilemainwidget.h"
#include "profilemanager.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCatalogue, "tavelo.catalogue")
Q_LOGGING_CATEGORY(lcNativePlugins, "tavelo.mainwindow.nativeplugins")

namespace {

// The catalogue and its tab bar as the editors and the device view address them.
class CataloguePorts : public QObject, public EditorCatalogue, public CatalogueTypeTabs
{
public:
    CataloguePorts(ActionTreeWidget *tree, PluginListTab *tabs, QObject *parent)
        : QObject(parent), m_tree(tree), m_tabs(tabs)
    {
    }

    QString actionGroup(const QString &actionId) const override { return m_tree ? m_tree->GetActionGroup(actionId) : QString(); }
    QString actionName(const QString &actionId) const override { return m_tree ? m_tree->GetActionName(actionId) : QString(); }
    QString uiPath(const QString &actionId) const override { return m_tree ? m_tree->getUiPath(actionId) : QString(); }
    QStringList actionTypes(const QString &actionId) const override
    {
        return m_tree ? m_tree->getActionType(actionId) : QStringList();
    }
    QString currentType() const override { return m_tree ? m_tree->controllerType() : QString(); }
    void selectTab(const QString &type) override { selectType(type); }
    void selectTreeType(const QString &type) override
    {
        if (m_tree)
            m_tree->onSelectType(type);
    }
    void setMultiActionMode(int mode) override
    {
        if (m_tree && mode >= 0 && mode <= 3)
            m_tree->OnMultiActionMode(ActionTreeWidget::ActionMode(mode));
    }
    void selectType(const QString &type) override
    {
        if (m_tabs)
            m_tabs->selectType(type);
    }

private:
    QPointer<ActionTreeWidget> m_tree;
    QPointer<PluginListTab> m_tabs;
};

// The key-logic slot panel as the editor area holds it.
class ComboPanelPort : public EditorComboPanel
{
public:
    ComboPanelPort(const QStringList &labels, QWidget *parent) : EditorComboPanel(parent)
    {
        m_panel = new ComboActionPanel(labels, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_panel);
        connect(m_panel, &ComboActionPanel::sigComboItemClicked, this, &EditorComboPanel::sigComboItemClicked);
        connect(m_panel, &ComboActionPanel::sigComboItemUpdated, this, &EditorComboPanel::sigComboItemUpdated);
        connect(m_panel, &ComboActionPanel::sigClearContent, this, &EditorComboPanel::sigClearContent);
    }
    void loadFromProfile(QSharedPointer<ItemBeanProfile> item) override { m_panel->loadFromProfile(item); }
    QSharedPointer<ItemBeanProfile> boundItem() const override { return m_panel->parentProfile(); }

private:
    ComboActionPanel *m_panel = nullptr;
};

// The multi-action step list as the editor area holds it.
class MultiListPort : public EditorMultiList
{
public:
    explicit MultiListPort(QWidget *parent) : EditorMultiList(parent)
    {
        m_list = new MultiActionListWidget(this);
        m_list->setObjectName(QStringLiteral("multi_list_view"));
        m_list->setDragDropMode(QAbstractItemView::DragDrop);
        m_list->setDragEnabled(true);
        m_list->setDefaultDropAction(Qt::MoveAction);
        m_list->setAcceptDrops(true);
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        m_list->setToolTip(MultiActionListWidget::tr("从右侧拖一个操作并将其放在此处。"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_list);
    }
    MultiActionListWidget *list() const { return m_list; }
    void loadMultiAction(QSharedPointer<ItemBeanProfile> container, int page) override { m_list->loadMultiAction(container, page); }
    void loadMultiAction(int page) override { m_list->loadMultiAction(page); }
    QSharedPointer<ItemBeanProfile> getProfile() const override { return m_list->getProfile(); }
    QSharedPointer<ItemBeanProfile> currentItem() const override
    {
        auto *step = dynamic_cast<MultiActionListItem *>(m_list->currentItem());
        return step ? step->profile() : nullptr;
    }
    void onItemDelete(QSharedPointer<ItemBeanProfile> step) override
    {
        for (int row = 0; row < m_list->count(); ++row) {
            auto *item = dynamic_cast<MultiActionListItem *>(m_list->item(row));
            if (item && item->profile() == step) {
                m_list->onItemDelete(item);
                return;
            }
        }
    }
    void clear() override { m_list->clear(); }

private:
    MultiActionListWidget *m_list = nullptr;
};

// The pop-key ring editor as the editor area sees it.
class PopKeyPanelPort : public EditorPopKeyPanel
{
public:
    explicit PopKeyPanelPort(QWidget *parent) : EditorPopKeyPanel(parent), m_panel(new PopKeyPanel(this))
    {
        m_panel->setObjectName(QStringLiteral("popKeyPanel"));
        m_panel->setMinimumSize(420, 420);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_panel);
        connect(m_panel, &PopKeyPanel::sigItemClicked, this,
                [this](QSharedPointer<ItemBeanProfile> item, QWidget *) { emit sigItemClicked(item, this); });
        connect(m_panel, &PopKeyPanel::sigItemDoubleClicked, this, &EditorPopKeyPanel::sigItemDoubleClicked);
        connect(m_panel, &PopKeyPanel::sigClearContent, this, &EditorPopKeyPanel::sigClearContent);
    }
    PopKeyPanel *panel() const { return m_panel; }
    void loadFromProfile(QSharedPointer<ItemBeanProfile> item) override { m_panel->loadFromProfile(item); }
    QSharedPointer<ItemBeanProfile> popKey() const override { return m_panel->popKey(); }
    void selectSlot(int index, bool emitSignal) override { m_panel->selectSlot(index, emitSignal); }
    QSharedPointer<ItemBeanProfile> selectedProfile() const override { return m_panel->selectedProfile(); }
    int selectedIndex() const override { return m_panel->selectedIndex(); }
    void clear() override { m_panel->clear(); }
    void reloadPreservingSelection() override { m_panel->reloadPreservingSelection(); }

private:
    PopKeyPanel *m_panel;
};

// Builds the container editors of the editor area.
class ContainerPanelFactory : public QObject, public EditorPanelFactory
{
public:
    ContainerPanelFactory(ActionTreeWidget *tree, TaveloDeck *window) : QObject(window), m_tree(tree), m_window(window) {}

    EditorComboPanel *createComboPanel(const QStringList &labels, QWidget *parent) override
    {
        return new ComboPanelPort(labels, parent);
    }
    EditorPopKeyPanel *createPopKeyPanel(QWidget *parent) override { return new PopKeyPanelPort(parent); }
    EditorMultiList *createMultiList(QWidget *parent) override
    {
        auto *port = new MultiListPort(parent);
        MultiActionListWidget *list = port->list();
        list->SetTreeWidget(m_tree);
        QObject::connect(list, &MultiActionListWidget::sigItemClicked, &m_window->editors(),
                         &WindowEditors::onItemClicked);
        QObject::connect(list, &MultiActionListWidget::ReqHideEditor, &m_window->editors(),
                         &WindowEditors::OnHideActionEditor);
        return port;
    }

private:
    QPointer<ActionTreeWidget> m_tree;
    TaveloDeck *m_window;
};

// The host form's settings of the catalogue.
void configureCatalogue(ActionTreeWidget *tree)
{
    tree->setObjectName(QStringLiteral("itemTree"));
    tree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->setDragDropOverwriteMode(false);
    tree->viewport()->setCursor(Qt::PointingHandCursor);
    tree->setMinimumHeight(38);
    tree->setStyleSheet(QStringLiteral(
        "QTreeWidget { outline: none; border: none; background: transparent; color: rgb(230, 230, 230); }"
        "QTreeWidget::item { height: 40px; font-weight: 400; font-size: 14px; line-height: 22px; letter-spacing: 0px;"
        " background: transparent; margin: 0px; padding: 0px; }"
        "QTreeWidget::item:hover { background: transparent; }"
        "QTreeWidget::item:selected { color: #00FFE6; background: transparent; outline: none; }"
        "QTreeWidget::item:has-children { height: 44px; font-weight: 600; font-size: 14px; line-height: 22px; }"
        "QTreeWidget::branch { margin-top: 6px; margin-left: 6px; }"
        "QTreeWidget::branch:has-children:open { image: url(:/TaveloDeck/resource/tree/upperArrow.svg); }"
        "QTreeWidget::branch:has-children:closed { image: url(:/TaveloDeck/resource/tree/downArrow.svg); }"
        "QTreeWidget::indicator { width: 14px; height: 14px; }"
        "QTreeWidget::indicator:unchecked { image: url(:/TaveloDeck/resource/checkbox_off.svg); }"
        "QTreeWidget::indicator:checked { image: url(:/TaveloDeck/resource/checkbox_on.svg); }"));
}

// Profile strip: the window's strip port over the profile tile row. It relays the profile
// store's notices to the row, so tiles follow whatever added, renamed or removed a profile.
class ProfileStripView : public ProfileStrip
{
public:
    explicit ProfileStripView(QWidget *parent) : ProfileStrip(parent), m_strip(new ProfileMainWidget(this))
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_strip);
        connect(m_strip, &ProfileMainWidget::sigClicked, this, &ProfileStrip::sigClicked);
        ProfileManager *store = ProfileManager::instance();
        connect(
            store, &ProfileManager::newAddProfile, m_strip,
            [strip = m_strip](const ProfileInfo &info) { strip->addProfile(info.name, info.iconPath, info.device, true); },
            Qt::QueuedConnection);
        connect(store, &ProfileManager::newAddProfiles, m_strip, &ProfileMainWidget::addProfiles, Qt::QueuedConnection);
        connect(store, &ProfileManager::sigRename, m_strip, &ProfileMainWidget::renameProfile);
        connect(store, &ProfileManager::sigRemove, m_strip, &ProfileMainWidget::removeProfile);
    }

    void update(const QString &serial) override { m_strip->update(serial); }
    void setCurrent(const QString &profile) override
    {
        if (profile.isEmpty())
            m_strip->setCurrent(0);
        else
            m_strip->setCurrent(profile);
    }
    ProfileMainWidget *strip() const { return m_strip; }

private:
    ProfileMainWidget *m_strip;
};

} // namespace

WindowCatalogue::WindowCatalogue(TaveloDeck *window) : m_window(window) {}

void WindowCatalogue::init()
{
    const TaveloDeck::MainForm &form = m_window->form();
    QWidget *host = form.widget_2;
    m_actionTree = new ActionTreeWidget(host);
    configureCatalogue(m_actionTree);
    m_actionCatalogue = m_actionTree->manifestTree();
    if (host && host->layout())
        host->layout()->addWidget(m_actionTree);
    // The edit button starts the catalogue's selection mode, the done button ends it; one of the
    // two is shown at a time.
    if (QToolButton *edit = form.toolButton) {
        QToolButton *done = form.select_done;
        connect(edit, &QToolButton::clicked, edit, &QWidget::hide);
        connect(edit, &QToolButton::clicked, m_actionTree, qOverload<>(&ActionTreeWidget::OnSelectMode));
        connect(edit, &QToolButton::clicked, done, &QWidget::show);
        connect(done, &QToolButton::clicked, done, &QWidget::hide);
        connect(done, &QToolButton::clicked, edit, &QWidget::show);
        connect(done, &QToolButton::clicked, m_actionTree, &ActionTreeWidget::SelectModeDone);
    }
    connect(m_actionTree, &QTreeWidget::itemChanged, m_actionTree, &ActionTreeWidget::OnItemChanged);
    // A drag from the catalogue opens the accessory slots that take the dragged kind.
    connect(m_actionTree, &ActionTreeWidget::startDragType, m_window, &TaveloDeck::onTreeStartDrag);
    if (form.lineEdit)
        connect(form.lineEdit, &QLineEdit::textChanged, m_actionTree, &ActionTreeWidget::OnSearchAction);

    // The tab bar lives in the form's placeholder, whose visibility the device view decides.
    if (QWidget *placeholder = form.widget_pluginListTab) {
        m_pluginListTab = new PluginListTab(placeholder);
        auto *layout = placeholder->layout() ? placeholder->layout() : new QVBoxLayout(placeholder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pluginListTab);
        connect(m_pluginListTab, &PluginListTab::sigTabType, m_actionTree, &ActionTreeWidget::onSelectType);
    }
    // The profile strip is made by the main panels right after this, while the window is built;
    // a host may put its own later.
    m_window->setProfileStripFactory([](QWidget *parent) -> ProfileStrip * { return new ProfileStripView(parent); });
    ProfileDialogs::setProfileDirAccess(
        [] {
            AppContext *context = Common::getAppContext();
            return context ? context->getProfileDefaultDir() : QString();
        },
        [](const QString &dir) {
            if (AppContext *context = Common::getAppContext())
                context->setProfileDefaultDir(dir);
        });
    auto *ports = new CataloguePorts(m_actionTree, m_pluginListTab, m_window);
    WindowEditors &editors = m_window->editors();
    if (!editors.editorPorts().catalogue)
        editors.editorPorts().catalogue = ports;
    if (!m_window->deviceViewPorts().catalogueTabs) {
        DeviceViewPorts viewPorts = m_window->deviceViewPorts();
        viewPorts.catalogueTabs = ports;
        m_window->setDeviceViewPorts(viewPorts);
    }
    // The container editors come one pass later, unless a caller injected its own panels by then.
    QTimer::singleShot(0, m_window, [this] {
        WindowEditors &editors = m_window->editors();
        if (editors.editorPorts().panels)
            return;
        editors.editorPorts().panels = new ContainerPanelFactory(m_actionTree, m_window);
        editors.initContainerEditorPanels();
    });

    AppContext *context = Common::getAppContext();
    m_catalogueLanguage = context ? context->getLanguageCode() : QString();
    loadSystemPlugins(DataPaths::dataRoot() + QStringLiteral("System/Plugins"));
    m_actionTree->SetHiddenItems();
    m_actionTree->OnLoaded();
    connect(&m_window->plugins(), &WindowPlugins::pluginUnloaded, this, [this](const QString &path) {
        const QString folder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        m_window->editors().pluginActionIndex().remove(folder);
        if (m_actionTree)
            m_actionTree->unloadPlugin(folder);
    });
}

void WindowCatalogue::loadSystemPlugins(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Native plug-ins need their manager before their actions mean anything; without one
        // yet, attachPluginHost loads them.
        if (entry.suffix() == QLatin1String("taveloPlugin")) {
            if (m_window->plugins().nativePlugins())
                loadNativePlugin(entry.absoluteFilePath() + QLatin1Char('/'));
            continue;
        }
        const QString path = entry.absoluteFilePath() + QLatin1Char('/');
        const QStringList actions = m_actionTree->LoadPlugin(true, path, nullptr, m_catalogueLanguage, 0);
        // The editors find their plug-in's folder (images, panels) through this index.
        if (!actions.isEmpty())
            m_window->editors().pluginActionIndex().insert(path, actions);
        qCDebug(lcCatalogue) << "Loaded built-in plug-in" << entry.fileName() << "with" << actions.size() << "actions";
    }
}

QStringList WindowCatalogue::loadCataloguePlugin(const QString &folder, const QString &language, int newlyInstalled)
{
    if (!m_actionTree)
        return m_actionCatalogue ? m_actionCatalogue->LoadPlugin(false, folder, language, newlyInstalled) : QStringList();
    const QStringList actions = m_actionTree->LoadPlugin(false, folder, nullptr, language, newlyInstalled);
    m_actionTree->SetHiddenItems();
    m_actionTree->doHideItems();
    if (QTreeWidgetItem *row = m_actionTree->pluginItem(folder); row && newlyInstalled == 0)
        row->setExpanded(true);
    // While a container item is open in the editor, the catalogue stays where the user is.
    if (newlyInstalled != 1 || !m_window->editors().containerKey().isEmpty())
        return actions;
    m_actionTree->scrollToPlugin(folder);
    // Show the tab the new actions belong on; without the tab bar (decks without knobs) the
    // catalogue stays on keys, where the user has no way to switch back.
    bool keypad = false;
    for (const QString &uuid : actions)
        keypad = keypad || m_actionTree->getActionType(uuid).contains(QLatin1String("Keypad"));
    const QString tab = keypad ? QStringLiteral("Keypad") : QStringLiteral("Encoder");
    QWidget *tabs = m_window->form().widget_pluginListTab;
    const bool tabsShown = tabs && !tabs->isHidden();
    if (!actions.isEmpty() && tab != m_actionTree->controllerType() && m_pluginListTab && tabsShown)
        m_pluginListTab->selectType(tab);
    return actions;
}

void WindowCatalogue::loadNativePlugins(const QString &folder)
{
    if (!m_window->plugins().nativePlugins())
        return;
    registerBuiltInNativePlugins();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() == QLatin1String("taveloPlugin"))
            loadNativePlugin(entry.absoluteFilePath() + QLatin1Char('/'));
    }
}

bool WindowCatalogue::loadNativePlugin(const QString &path)
{
    PluginManager *natives = m_window->plugins().nativePlugins();
    if (!natives)
        return false;
    registerBuiltInNativePlugins();
    // The manager says why a folder gave no plug-in; its actions then stay out of the catalogue.
    if (!natives->loadPluginEx(path))
        return false;
    if (m_actionTree) {
        const QStringList actions = m_actionTree->LoadPlugin(true, path, nullptr, m_catalogueLanguage, 0);
        if (!actions.isEmpty())
            m_window->editors().pluginActionIndex().insert(path, actions);
        qCInfo(lcNativePlugins) << "Loaded native plug-in" << path << "with" << actions.size() << "actions";
    } else {
        qCInfo(lcNativePlugins) << "Loaded native plug-in" << path;
    }
    return true;
}
