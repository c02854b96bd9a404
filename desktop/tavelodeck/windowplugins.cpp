// The plug-in host inside the main window: the proxy in front of the script and native runtimes,
// the port through which key dispatch and page loading reach them, the plug-ins' updates and
// notices, and the loading and removal of installed plug-in folders.
#include "windowplugins.h"
#include "tavelodeck.h"

#include "actionmanager.h"
#include "actionmanifesttree.h"
#include "error.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "nativepluginmanager.h"
#include "neighbours/itembeanpluginhost.h"
#include "plugininstall.h"
#include "pluginmanager.h"
#include "pluginproxy.h"
#include "taveloenv.h"

#include "datapaths.h"
#include "deviceiolog.h"

#include <common.h>
#include <devicemanager.h>
#include <pathcontainment.h>
#include <settingdialog.h>
#include <settingspanelpages.h>
#include <settingswindow.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

Q_LOGGING_CATEGORY(lcWindowPlugins, "tavelo.mainwindow.plugins")

// One object for the three ways the window's parts reach the plug-in runtimes: key dispatch and
// page loading (DispatchPluginHost), the action model (ItemBeanPluginHost) and the proxy's routes.
// Until the runtimes are attached every request reaches nobody.
class WindowPluginHost : public DispatchPluginHost, public ItemBeanPluginHost
{
public:
    // The proxy's routes: the attached runtimes rather than the process-wide ones.
    class Routes : public PluginRuntimeRoutes
    {
    public:
        explicit Routes(WindowPluginHost *host) : m_host(host) {}
        bool nativeContains(const QString &pluginUuid) override
        {
            return m_host->natives && m_host->natives->contain(pluginUuid);
        }
        void nativeAddAction(const QSharedPointer<ItemBeanProfile> &profile) override
        {
            if (m_host->natives)
                m_host->natives->addAction(profile);
        }
        void nativeSetActive(const QSharedPointer<ItemBeanProfile> &profile, bool active) override
        {
            if (m_host->natives)
                m_host->natives->setActive(profile, active);
        }
        bool scriptContains(const QString &pluginUuid) override
        {
            return m_host->scripts && m_host->scripts->contain(pluginUuid);
        }
        void scriptEnsureActionAdded(const QSharedPointer<ItemBeanProfile> &profile) override
        {
            if (m_host->scripts)
                m_host->scripts->ensureActionAdded(profile);
        }
        void scriptSetActive(const QString &uuid, const QString &actionId, const QString &key,
                             const QJsonObject &param, bool active) override
        {
            if (m_host->scripts)
                m_host->scripts->setActive(uuid, actionId, key, param, active);
        }
        void scriptKeyEvent(const QSharedPointer<ItemBeanProfile> &profile, DeckKeyEvent event) override
        {
            if (m_host->scripts)
                m_host->scripts->keyEvent(profile, event);
        }
        void scriptActionRun(const QSharedPointer<ItemBeanProfile> &profile) override
        {
            if (m_host->scripts)
                m_host->scripts->actionRun(profile);
        }

    private:
        WindowPluginHost *m_host;
    };

    PluginJsManager *scripts = nullptr;
    PluginManager *natives = nullptr;
    PluginProxy *proxy = nullptr;

    // ---- key dispatch and page loading ----
    bool containsScriptPlugin(const QString &pluginId) const override { return scripts && scripts->contain(pluginId); }
    bool isStoppedScriptPlugin(const QString &pluginId) const override
    {
        return scripts && !scripts->contain(pluginId)
            && (scripts->pluginData().contains(pluginId) || scripts->failedPlugins().contains(pluginId));
    }
    void scriptKeyEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent &event) override
    {
        if (scripts)
            scripts->keyEvent(item, event);
    }
    void scriptActionRun(QSharedPointer<ItemBeanProfile> item) override
    {
        if (scripts)
            scripts->actionRun(item);
    }
    bool containsNativePlugin(const QString &pluginId) const override { return natives && natives->contain(pluginId); }
    void nativeKeyEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent &event, int overrideState) override
    {
        if (natives)
            natives->keyEvent(item, event, overrideState);
    }
    void nativeKeyEvent(const PluginKeyEventRequest &request) override
    {
        if (natives)
            natives->keyEvent(request);
    }
    void proxyKeyEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent &event) override
    {
        proxy->onKeyEventTriggered(item, event);
    }
    void proxyActionRun(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent &event) override
    {
        proxy->onActionRunTriggered(item, event);
    }
    void activateInCurrentPage(QSharedPointer<ItemBeanProfile> item) override { proxy->activePluginInCurPage(item); }
    bool hasValidLayoutInCurPage(const QString &sn, bool isCurrentDevice) override
    {
        return proxy->hasValidLayoutInCurPage(sn, isCurrentDevice);
    }
    void loadCurrentPageLayout(const DispatchPage &items, bool isCurrentDevice) override
    {
        proxy->loadCurrentPageLayout(items, isCurrentDevice);
    }
    QJsonObject encoderLayoutJson(QSharedPointer<ItemBeanProfile> item, const QString &iconPath) override
    {
        PluginLayout layout = proxy->getProfileLayout(item);
        if (layout.id.isEmpty())
            return {};
        layout.updateIcon(iconPath);
        return layout.toDeviceJson();
    }
    void clearActions(const QHash<QString, QList<QJsonObject>> &actions) override
    {
        for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
            if (natives && natives->contain(it.key()))
                natives->clear(it.key(), it.value());
            else if (scripts && scripts->contain(it.key()))
                scripts->clear(it.key(), it.value());
        }
    }

    // ---- the action model ----
    bool containsExternalPlugin(const QString &pluginId) const override { return containsScriptPlugin(pluginId); }
    void clearExternal(const QString &action, const QString &actionId, const QString &key,
                       const QJsonObject &param) override
    {
        if (scripts)
            scripts->clear(action, actionId, key, param);
    }
    void clearNative(QSharedPointer<ItemBeanProfile> item) override
    {
        if (natives)
            natives->clear(item);
    }
    // Sound actions keep their players with the action engine, not with the plug-in host.
    void removeSoundPlayer(const QString &) override {}
    void addExternal(QSharedPointer<ItemBeanProfile> item, bool force) override
    {
        if (scripts)
            scripts->addAction(item, force);
    }
    void setActiveExternal(const QString &action, const QString &actionId, const QString &key,
                           const QJsonObject &param, bool active) override
    {
        if (scripts)
            scripts->setActive(action, actionId, key, param, active);
    }
    void addNative(QSharedPointer<ItemBeanProfile> item) override
    {
        if (natives)
            natives->addAction(item);
    }
    void setActiveNative(QSharedPointer<ItemBeanProfile> item, bool active) override
    {
        if (natives)
            natives->setActive(item, active);
    }
};

// The action engine's questions whether a runtime has a plug-in, asked from its workers (a
// multi-action's children) of the window's thread, where the runtimes change. A worker waits for
// its answer until the window lets go; from then on every question, waiting or new, is answered no,
// and nothing is handed to the window any more: its thread may be ending, and never serve them.
struct WindowPlugins::RuntimeQuestions
{
    std::mutex mutex;
    std::condition_variable answered;
    bool closed = false;
};

WindowPlugins::WindowPlugins(TaveloDeck *window)
    : m_window(window), m_questions(std::make_shared<RuntimeQuestions>())
{
}

void WindowPlugins::init()
{
    m_pluginHost = new WindowPluginHost;
    // The proxy has no QObject parent: the window deletes it itself, after the runtimes let go.
    m_pluginProxy = new PluginProxy(std::make_unique<WindowPluginHost::Routes>(m_pluginHost));
    m_pluginHost->proxy = m_pluginProxy;
    connect(m_pluginProxy, &PluginProxy::sigItemLayoutChanged, m_window, &TaveloDeck::onItemLayoutChanged);

    TaveloDeckPorts ports = m_window->dispatchPorts();
    ports.plugins = m_pluginHost;
    m_window->setDispatchPorts(ports);
}

void WindowPlugins::attachPluginHost(PluginJsManager *scripts, PluginManager *natives, PluginInstall *installer)
{
    m_scriptPlugins = scripts;
    m_nativePlugins = natives;
    m_pluginInstaller = installer;
    m_pluginHost->scripts = scripts;
    m_pluginHost->natives = natives;
    ItemBeanProfileManager::instance()->setPluginHost(m_pluginHost);
    // The action engine hands a plug-in's action back to the window only when a runtime has the
    // plug-in. It asks from the worker that runs a multi-action's children too, so the question
    // goes to the window's thread, where the runtimes change.
    auto onWindowThread = [this, questions = m_questions,
                           windowThread = thread()](bool (WindowPluginHost::*has)(const QString &) const) {
        return [this, questions, windowThread, has](const QString &pluginId) {
            std::unique_lock<std::mutex> lock(questions->mutex);
            if (questions->closed)
                return false;
            if (windowThread == QThread::currentThread()) {
                lock.unlock();
                return m_pluginHost && (m_pluginHost->*has)(pluginId);
            }
            struct Answer
            {
                bool given = false;
                bool found = false;
            };
            const auto answer = std::make_shared<Answer>();
            // Handed over under the lock: the window lets go under it before it goes.
            QMetaObject::invokeMethod(
                this,
                [this, questions, answer, has, pluginId] {
                    bool found = false;
                    if (!questions->closed)
                        found = m_pluginHost && (m_pluginHost->*has)(pluginId);
                    {
                        const std::lock_guard<std::mutex> given(questions->mutex);
                        answer->given = true;
                        answer->found = found;
                    }
                    questions->answered.notify_all();
                },
                Qt::QueuedConnection);
            questions->answered.wait(lock, [&] { return answer->given || questions->closed; });
            return answer->given && answer->found;
        };
    };
    ActionManager::GetInstance()->setPluginChecks(onWindowThread(&WindowPluginHost::containsNativePlugin),
                                                  onWindowThread(&WindowPluginHost::containsScriptPlugin));

    if (scripts) {
        const TaveloEnv &env = TaveloEnv::Instance();
        scripts->setPublicCommands(env.m_publicCmd);
        scripts->setProcessOptions(env.m_log, env.m_nodeRemoteDebug);
        scripts->setMainWindow(m_window);
        // The plug-ins' feedback layout commands reach the knob screens through the proxy.
        m_pluginProxy->addLayoutPoster(scripts);

        // The plug-ins' run-time updates go to the presenter, which keeps the keys' looks.
        ProfilePresenter *presenter = m_window->profilePresenter();
        connect(scripts, &PluginJsManager::state, presenter, [presenter](const QJsonObject &entry) {
            // The runtime emits an entry only for an action its sender owns.
            presenter->onItemBeanState(PluginProxy::pluginUuidOf(entry.value(QStringLiteral("uuid")).toString()), entry);
        });
        connect(scripts, &PluginJsManager::stateUpdated, presenter,
                qOverload<const PluginStateUpdate &>(&ProfilePresenter::onItemBeanState));
        connect(scripts, &PluginJsManager::titleUpdated, presenter, &ProfilePresenter::onItemBeanTitle);
        connect(scripts, &PluginJsManager::runtimeIconUpdated, presenter,
                qOverload<const PluginActionRef &, const QJsonObject &>(&ProfilePresenter::onItemBeanRuntimeIcon));
        // A plug-in that (re)connected hears of every placed action of its own again.
        connect(scripts, &PluginJsManager::initParam, this,
                [](const QString &uuid) { ItemBeanProfileManager::instance()->initJsParam(uuid); });
        connect(scripts, &PluginJsManager::popToast, this, &WindowPlugins::onPopToast);
        connect(scripts, &PluginJsManager::showAlert, this, &WindowPlugins::showPluginAlert);
        connect(scripts, &PluginJsManager::keyAlertRequested, this, &WindowPlugins::showPluginAlertForKey);
    }
    if (natives) {
        m_window->catalogue().loadNativePlugins(DataPaths::dataRoot() + QStringLiteral("System/Plugins"));
        // A native panel's edits come back as parameter updates; without this the key keeps
        // what it had when placed (an OBS "Scene" key would send no scene).
        connect(natives, &PluginManager::paramUpdated, this, &WindowPlugins::onNativeActionParamChanged);
        connect(natives, &PluginManager::viewParamUpdated, this, &WindowPlugins::onItemBeanViewParamUpdate);
        ProfilePresenter *presenter = m_window->profilePresenter();
        connect(natives, &PluginManager::stateUpdated, presenter,
                qOverload<const PluginStateUpdate &>(&ProfilePresenter::onItemBeanState));
        connect(natives, &PluginManager::titleUpdated, presenter, &ProfilePresenter::onItemBeanTitle);
        connect(natives, &PluginManager::runtimeIconUpdated, presenter,
                qOverload<const PluginRuntimeIconUpdate &>(&ProfilePresenter::onItemBeanRuntimeIcon));
        connect(natives, &PluginManager::unavailableUpdated, presenter, &ProfilePresenter::onPluginUnavailable);
    }
    if (installer) {
        if (scripts) {
            installer->setLoadedFolderCheck([scripts](const QString &folder) {
                return PluginInstall::isFolderOf(scripts->pluginData(), folder);
            });
        }
        // Archives are unpacked on the pool: the request arrives queued on this thread.
        connect(installer, &PluginInstall::loadPluginAction, this, &WindowPlugins::installPlugin);
    }
}

QStringList WindowPlugins::loadUserPlugins(const QString &folder)
{
    QStringList started;
    if (!m_scriptPlugins)
        return started;
    AppContext *context = Common::getAppContext();
    const QString language = context ? context->getLanguageCode() : QStringLiteral("en_US");
    QStringList folders;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (PluginInstall::isPluginFolderName(entry.fileName()))
            folders << entry.absoluteFilePath() + QLatin1Char('/');
    }
    const QStringList before = m_scriptPlugins->pluginData().keys();
    // The runtime says in the log why a folder did not load or was skipped for another copy.
    const QStringList loaded = m_scriptPlugins->loadPluginFolders(folders, language);
    for (const QString &uuid : m_scriptPlugins->pluginData().keys()) {
        if (!before.contains(uuid))
            started << uuid;
    }
    WindowCatalogue &catalogue = m_window->catalogue();
    if (catalogue.actionCatalogue()) {
        for (const QString &path : loaded)
            m_window->editors().pluginActionIndex().insert(path, catalogue.loadCataloguePlugin(path, language, 0));
    }
    if (!started.isEmpty())
        ItemBeanProfileManager::instance()->resetStateIcon();
    return started;
}

void WindowPlugins::installPlugin(const QString &path, qint64 id)
{
    m_window->editors().OnHideActionEditor();
    if (DispatchBoard *board = m_window->dispatchPorts().board)
        board->clearSelection();
    int code = Error::NoError;
    AppContext *context = Common::getAppContext();
    const QString language = context ? context->getLanguageCode() : QStringLiteral("en_US");
    const QStringList before = m_scriptPlugins ? m_scriptPlugins->pluginData().keys() : QStringList();
    const bool loaded = m_scriptPlugins && !path.isEmpty() && m_scriptPlugins->loadPluginEx(path, language, &code, false);
    if (!loaded) {
        qCWarning(lcWindowPlugins) << "Installed plug-in not loaded:" << path << "code" << code;
        if (m_pluginInstaller)
            emit m_pluginInstaller->installFinished(id, false, code);
        return;
    }
    QString uuid;
    for (const QString &key : m_scriptPlugins->pluginData().keys()) {
        if (!before.contains(key))
            uuid = key;
    }
    WindowCatalogue &catalogue = m_window->catalogue();
    if (catalogue.actionCatalogue()) {
        const QStringList actions = catalogue.loadCataloguePlugin(path, language, 1);
        m_window->editors().pluginActionIndex().insert(path, actions);
        if (!actions.isEmpty())
            refillInstalledPluginLists();
    }
    ItemBeanProfileManager::instance()->resetStateIcon();
    emit pluginInstalled(path, uuid);
    if (m_pluginInstaller)
        emit m_pluginInstaller->installFinished(id, true, 0);
}

void WindowPlugins::refillInstalledPluginLists()
{
    // The preferences' plug-in panel sits above the libraries of the window; it is reached by name.
    if (SettingDialog *preferences = m_window->preferences().existingDialog()) {
        for (QWidget *widget : preferences->findChildren<QWidget *>()) {
            if (widget->inherits("PluginWidget"))
                QMetaObject::invokeMethod(widget, "updatePlugin");
        }
    }
    if (SettingsWindow *settings = m_window->settingsHost().existingWindow()) {
        if (SettingsPluginPage *page = settings->pluginPage())
            page->refreshPluginList();
    }
}

void WindowPlugins::onNativeActionParamChanged(const PluginParamUpdate &update)
{
    // The instance id comes from the plug-in: it may change only a key that carries its own action.
    const QSharedPointer<ItemBeanProfile> item =
        ItemBeanProfileManager::instance()->getItemBeanProfile(update.ref.actionid);
    if (item && !update.ref.pluginId.isEmpty()
        && PluginProxy::pluginUuidOf(item->m_actionUuid) != update.ref.pluginId) {
        qCWarning(lcWindowPlugins) << "Parameters from" << update.ref.pluginId << "for action" << item->m_actionUuid
                                   << update.ref.actionid << "refused";
        return;
    }
    m_window->onActionParamChanged(update.ref.actionid, update.param, update.source);
}

void WindowPlugins::onItemBeanViewParamUpdate(const PluginViewParamUpdate &update)
{
    Q_UNUSED(update)
}

void WindowPlugins::onPopToast(const QString &text, int msec)
{
    if (m_toastFactory)
        m_toastFactory(text, m_window, msec);
    else
        qCInfo(lcWindowPlugins) << "Plug-in notice:" << text;
}

void WindowPlugins::showPluginAlert(const QString &key, const QString &actionId)
{
    ItemBeanProfileManager *manager = ItemBeanProfileManager::instance();
    QSharedPointer<ItemBeanProfile> item;
    if (!actionId.isEmpty())
        item = manager->getItemBeanProfileFromCurrentPage(actionId);
    else if (!key.isEmpty())
        item = manager->getItemBeanProfileFromCurrentPage(DeviceManager::instance().currentDevice(), key);
    if (!item)
        return;
    m_window->sendExclamationMarkData(item->m_deviceSn, item->m_actionId, item->getKey(), 1, 100, item->m_beanType);
}

void WindowPlugins::showPluginAlertForKey(const QString &sender, const QString &key)
{
    if (key.isEmpty())
        return;
    const QSharedPointer<ItemBeanProfile> item =
        ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(DeviceManager::instance().currentDevice(), key);
    if (!item)
        return;
    const QString action = item->m_actionUuid;
    if (sender.isEmpty() || (sender != action && sender != PluginJsManager::ownerId(action))) {
        qCWarning(lcWindowPlugins) << "Alert of" << sender << "for key" << key << "refused: the action there is"
                                   << item->m_actionUuid;
        return;
    }
    m_window->sendExclamationMarkData(item->m_deviceSn, item->m_actionId, item->getKey(), 1, 100, item->m_beanType);
}

void WindowPlugins::shutdown()
{
    {
        const std::lock_guard<std::mutex> lock(m_questions->mutex);
        m_questions->closed = true;
    }
    m_questions->answered.notify_all();
    // What the runtimes reach of the window goes, whether it was wired to the window or to this.
    if (m_scriptPlugins) {
        m_scriptPlugins->closePopview();
        m_scriptPlugins->clearWebview();
        m_scriptPlugins->disconnect(m_window);
        m_scriptPlugins->disconnect(this);
        m_scriptPlugins->setMainWindow(nullptr);
    }
    if (m_nativePlugins) {
        m_nativePlugins->disconnect(m_window);
        m_nativePlugins->disconnect(this);
    }
    if (m_pluginInstaller) {
        m_pluginInstaller->disconnect(m_window);
        m_pluginInstaller->disconnect(this);
        m_pluginInstaller->setLoadedFolderCheck({});
    }
    if (m_scriptPlugins || m_nativePlugins) {
        ItemBeanProfileManager::instance()->setPluginHost(nullptr);
        ActionManager::GetInstance()->setPluginChecks({}, {});
    }
    TaveloDeckPorts ports = m_window->dispatchPorts();
    if (ports.plugins == m_pluginHost) {
        ports.plugins = nullptr;
        m_window->setDispatchPorts(ports);
    }
    // The proxy unbinds the runtime's poster as it goes.
    delete m_pluginProxy;
    m_pluginProxy = nullptr;
    delete m_pluginHost;
    m_pluginHost = nullptr;
}

QString WindowPlugins::userPluginsFolder()
{
    return QDir(DataPaths::dataRoot()).filePath(QStringLiteral("Plugins"));
}

bool WindowPlugins::isRemovablePluginFolder(const QString &path, const QString &pluginsFolder)
{
    // A path from a component is deleted only when it really is one plug-in folder directly in
    // the user's plug-in folder: no "..", no link that leads elsewhere, not the folder itself.
    const QString resolved = PathContainment::resolvedPath(path);
    const QString root = PathContainment::resolvedPath(pluginsFolder);
    if (resolved.isEmpty() || root.isEmpty())
        return false;
    const QFileInfo info(resolved);
    return QFileInfo(info.path()).absoluteFilePath() == QFileInfo(root).absoluteFilePath()
        && info.fileName().endsWith(QLatin1String(".taveloPlugin")) && info.fileName() != QLatin1String(".taveloPlugin");
}

void WindowPlugins::onUnloadPlugin(QString path)
{
    m_window->editors().OnHideActionEditor();
    if (DispatchBoard *board = m_window->dispatchPorts().board)
        board->clearSelection();
    if (QFileInfo::exists(path)) {
        if (!isRemovablePluginFolder(path, userPluginsFolder())) {
            qCWarning(lcDeviceIo) << "Refusing to delete a folder outside the plug-in folder:" << path;
        } else {
            const QString resolved = PathContainment::resolvedPath(path);
            const QString parked = QDir::tempPath() + QStringLiteral("/tavelodeck_uninstall_")
                + QString::number(QDateTime::currentMSecsSinceEpoch());
            const QString doomed = QDir().rename(resolved, parked) ? parked : resolved;
            QThreadPool::globalInstance()->start([doomed] {
                if (!QDir(doomed).removeRecursively())
                    qCWarning(lcDeviceIo) << "Plug-in folder not fully deleted:" << doomed;
            });
        }
    }
    emit pluginUnloaded(path);
    if (ItemBeanProfileManager *registry = ItemBeanProfileManager::instance())
        registry->setQuestionMarkIcon();
}
