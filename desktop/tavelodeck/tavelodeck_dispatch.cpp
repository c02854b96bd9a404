// Key dispatch: a key or knob event of a device runs what is bound to it.
#include "tavelodeck.h"

#include "actionmanager.h"
#include "actionmanagerengine.h"
#include "analytics.h"
#include "common.h"
#include "customtabbar.h"
#include "datapaths.h"
#include "devicemanager.h"
#include "filefunc.h"
#include "folderautoreturnpolicy.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "mac/OpenAccessibilityPrefs.h"
#include "otaactivitygate.h"
#include "profilemanager.h"
#include "runresultpackage.h"
#include "shellcontext.h"
#include "actionmodelbridge.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMetaObject>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDispatch, "tavelo.dispatch")

namespace {

const QString kPageNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
const QString kPagePrev = QStringLiteral("com.tavelo.tavelodeck.page.prev");
const QString kPageGoto = QStringLiteral("com.tavelo.tavelodeck.page.goto");
const QString kPageSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");
const QString kPageFolder = QStringLiteral("com.tavelo.tavelodeck.page.folder");
const QString kPageBack = QStringLiteral("com.tavelo.tavelodeck.page.back");
const QString kSmallWindow = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");
const QString kSystemOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kKeyLogicCombo = QStringLiteral("com.tavelo.tavelodeck.keylogic.combo");

QString pluginIdOf(const QString& action)
{
    const int dot = action.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : action.left(dot);
}

bool isPlainPress(const DeckKeyEvent& e)
{
    return e.type == KEY_TYPE_KEY && e.status == KEY_STATUS_PRESSED;
}

// Calls completeFolderAutoReturn when the dispatch ends, by whichever step.
class FolderReturnGuard
{
public:
    FolderReturnGuard(TaveloDeck* window, QSharedPointer<ItemBeanProfile> item, DeckKeyEvent event)
        : m_window(window), m_item(std::move(item)), m_event(event)
    {
    }
    ~FolderReturnGuard() { m_window->completeFolderAutoReturn(m_item, m_event); }

private:
    TaveloDeck* m_window;
    QSharedPointer<ItemBeanProfile> m_item;
    DeckKeyEvent m_event;
};

// The window as the presenter sees it.
class WindowUiHandler : public ProfilePresenter::UiHandler
{
public:
    explicit WindowUiHandler(TaveloDeck* window) : m_window(window) {}
    QString combineLocalGifPath(bool, const QString&, const QString&, const QString&) override { return {}; }
    void requestSendData(SendDataEvent& event) override
    {
        if (event.kind == SendDataEvent::RunResultMark)
            m_window->sendExclamationMarkData(event.sn, event.actionId, event.key, event.state, event.progress,
                                              event.beanType);
    }
    void onActionTriggered(QSharedPointer<ItemBeanProfile> item, DeckKeyEvent event) override
    {
        m_window->onActionTriggered(item, event);
    }

private:
    TaveloDeck* m_window;
};

}  // namespace

void TaveloDeck::initDispatch()
{
    qRegisterMetaType<DeckKeyEvent>("DeckKeyEvent");
    qRegisterMetaType<ProfilePackageRequest>("ProfilePackageRequest");
    qRegisterMetaType<ProfilePackageBuildResult>("ProfilePackageBuildResult");
    m_uiHandler = std::make_unique<WindowUiHandler>(this);

    // The built-in action engine runs what dispatch hands it and re-enters through these.
    ActionManager* engine = ActionManager::GetInstance();
    m_actionEngine = std::make_unique<ActionManagerEngine>(engine);
    m_ports.actions = m_actionEngine.get();
    connect(engine, &ActionManager::OnActionTriggeredEx, this, &TaveloDeck::OnActionTriggeredEx);
    connect(engine, &ActionManager::sigExecuteActionRequested, this, &TaveloDeck::onExecuteActionRequested);
    connect(engine, &ActionManager::sigUpdateParam, this, &TaveloDeck::onActionParamChanged);
    connect(engine, &ActionManager::playProgress, this, &TaveloDeck::onPlayProgress);
    connect(engine, &ActionManager::playFinished, this, &TaveloDeck::onPlayFinished);
    m_presenter = new ProfilePresenter(m_uiHandler.get(), this);

    m_pageContainer = new QFrame(this);
    m_pageContainer->setObjectName(QStringLiteral("page_container"));
    auto* layout = new QHBoxLayout(m_pageContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pageTab = new CustomTabBar(m_pageContainer);
    m_pageTab->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_pageTab);
    connect(m_pageTab, &CustomTabBar::tabReleased, this, [this](int index) { OnPageChanged(index, QString()); });
    connect(m_pageTab, &QWidget::customContextMenuRequested, this, &TaveloDeck::ShowPageTabMenu);

    // A key whose action changed at run time goes to its deck alone.
    connect(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested, this,
            &TaveloDeck::SendKeyZip);

    m_pageTabMenu = new QMenu(this);
    m_copyPageAction = m_pageTabMenu->addAction(tr("复制"));
    m_copyPageAction->setObjectName(QStringLiteral("act_copy_page"));
    m_deletePageAction = m_pageTabMenu->addAction(tr("删除"));
    m_deletePageAction->setObjectName(QStringLiteral("act_del_page"));
    m_pageTabs.initPageTabBar();
}

void TaveloDeck::setDispatchPorts(const TaveloDeckPorts& ports)
{
    m_ports = ports;
    m_presenter->setBoard(ports.board);
    m_presenter->setDialDevices(ports.dialDevices);
}

QString TaveloDeck::dataRootPath() const
{
    return DataPaths::dataRoot();
}

bool TaveloDeck::isCurrentDevice(const QString& sn) const
{
    return !sn.isEmpty() && sn == DeviceManager::instance().currentDevice();
}

// ---- entries ----

void TaveloDeck::OnActionTriggered(QString sn, int row, int column, DeckKeyEvent event)
{
    if (OtaActivityGate::instance()->isActive()) {
        qCDebug(lcDispatch) << "[OTA] Ignoring key press during firmware upgrade:" << sn << row << column;
        return;
    }
    const QString key = QString::number(column) + QLatin1Char('_') + QString::number(row);
    const auto shown = [&] { return ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(sn, key); };
    if (Common::isKnobRotateEvent(event.type)) {
        onActionTriggered(shown(), event);
        return;
    }
    // A press may change the page (page keys, folders, profile switches); its release still
    // belongs to the key that was pressed, not to the one now shown at that place.
    const QString place = sn + QLatin1Char('/') + key;
    QSharedPointer<ItemBeanProfile> item;
    if (event.status == KEY_STATUS_PRESSED) {
        item = shown();
        if (item)
            m_pressedKeys.insert(place, item);
        else
            m_pressedKeys.remove(place);
    } else if (event.status == KEY_STATUS_RELEASED) {
        item = m_pressedKeys.take(place);
        if (!item)
            item = shown();
    } else {
        item = shown();
    }
    onActionTriggered(item, event);
}

void TaveloDeck::onActionTriggered(QSharedPointer<ItemBeanProfile> item, DeckKeyEvent event)
{
    if (!item) {
        qCDebug(lcDispatch) << "onActionTriggered profile NULL";
        return;
    }
    qCDebug(lcDispatch) << "onActionTriggered" << item->m_actionUuid << item->m_actionId;
    beginFolderAutoReturn(item, event);
    FolderReturnGuard guard(this, item, event);

    const QString sn = item->m_deviceSn;
    const QString key = item->getKey();
    const QString& action = item->m_actionUuid;
    // The shown device is read only by the steps that need it: most presses never do.
    const auto shownDevice = [] { return DeviceManager::instance().currentDevice(); };
    const auto isShownDevice = [&sn, &shownDevice] { return !sn.isEmpty() && sn == shownDevice(); };
    const bool child = item->isFlowItemBean();
    const bool knob = item->isKnobType();

    if (Common::isKnobRotateEvent(event.type) && event.status == KEY_STATUS_RELEASED)
        return;
    if (item->isPopKeyAction() && !child) {
        if (m_ports.popKeys)
            m_ports.popKeys->handlePhysicalEvent(item, event);
        return;
    }
    if (knob && !child) {
        if (m_ports.popKeys && m_ports.popKeys->handleTurnletKnobEvent(item, event))
            return;
        if (action.isEmpty())
            return;
    }
    if (action.isEmpty()) {
        if (event.status != KEY_STATUS_RELEASED)
            sendExclamationMarkData(sn, item->m_actionId, key, 1, 100, item->m_beanType);
        return;
    }
    if (item->m_control >= 15 && item->m_control <= 20 && knob) {
        ShellContext* shell = Common::getShellContext();
        if (shell && shell->getKnobTriggerSmallWindowOpenStatus(sn) != 0 && m_ports.plugins
            && m_ports.plugins->hasValidLayoutInCurPage(sn, isShownDevice()))
            handleQ310XKnobActivated(item, false);
    }
    if (action == QLatin1String("com.tavelo.tavelodeck.system.switchhotkey")
        || action == QLatin1String("com.tavelo.tavelodeck.system.hotkey")
        || action == QLatin1String("com.tavelo.tavelodeck.system.text")
        || action == QLatin1String("com.tavelo.tavelodeck.system.multimedia")) {
        QMetaObject::invokeMethod(this, [] { OpenAccessibilityPrefs::requestAccessibilityPermissionOnce(); },
                                  Qt::QueuedConnection);
    }
    // The status key is the one cell the layout names: "3_2" is not the status key of a layout
    // fixed at "13_2", and a layout that names none has no status key.
    const QString fixedItem = DeviceManager::instance().deviceFixedItem(shownDevice());
    if (action == kSmallWindow && !fixedItem.isEmpty() && key == fixedItem) {
        if (event.status != KEY_STATUS_RELEASED) {
            ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
            const int page = manager->getSmallWindowPage(sn);
            if (page == kKnobSmallWindowPage) {
                // The knob page is no mode of the user's: it is not stored, and the mode it stood
                // in for comes back.
                manager->restoreSmallWindow(sn);
            } else {
                ActionModelBridge::removeSmallWindowTimer(sn);
                item->updateActionParam(QStringLiteral("SmallViewMode"), page, true);
            }
            if (m_ports.deckLink)
                m_ports.deckLink->sendSmallWindowData(sn);
        }
        return;
    }
    if (item->isQuestionMark())
        return;

    const int state = item->GetState();
    const QString pluginId = pluginIdOf(action);
    if (isPlainPress(event))
        cly::Analytics::getInstance().recordActionCall(item->m_actionId.toStdString(), action.toStdString(),
                                                  item->m_profile.toStdString());

    if (m_longPress.handle(item, event))
        return;

    if (m_ports.plugins && m_ports.plugins->containsScriptPlugin(pluginId)) {
        m_ports.plugins->scriptKeyEvent(item, event);
        if (isPlainPress(event))
            m_ports.plugins->scriptActionRun(item);
        return;
    }
    if (m_ports.plugins && m_ports.plugins->isStoppedScriptPlugin(pluginId)) {
        // Nothing answers the key any more: a press shows the alert, as the keys of a native
        // plug-in do when its program is unreachable.
        if (event.status != KEY_STATUS_RELEASED)
            sendExclamationMarkData(sn, item->m_actionId, key, 1, 100, item->m_beanType);
        return;
    }
    if (m_ports.plugins && m_ports.plugins->containsNativePlugin(pluginId)) {
        m_ports.plugins->nativeKeyEvent(item, event, -1);
        return;
    }
    if (event.status == KEY_STATUS_RELEASED) {
        static const QStringList withRelease{QStringLiteral("com.tavelo.tavelodeck.system.hotkey"),
                                             QStringLiteral("com.tavelo.tavelodeck.system.multimedia"),
                                             QStringLiteral("com.tavelo.tavelodeck.system.switchhotkey"),
                                             QStringLiteral("com.tavelo.dial.system.hotkey"),
                                             kKeyLogicCombo,
                                             QStringLiteral("com.tavelo.tavelodeck.keylogic.trigger")};
        if (!withRelease.contains(action))
            return;
    }
    if (action == kPageNext || action == kPagePrev || action == kPageGoto) {
        navigatePage(item, action);
        return;
    }
    if (action == kPageSwitch) {
        switchProfile(sn, item->m_actionParam, isShownDevice());
        return;
    }
    if (action == kPageFolder) {
        openFolder(item);
        return;
    }
    if (action == kPageBack) {
        leaveFolder(item);
        return;
    }
    if (action == kSystemOpen) {
        if (m_nameList.isEmpty())
            m_nameList = {QStringLiteral("TaveloDeck"), QStringLiteral("Tavelo Studio")};
        const QString path = item->m_actionParam.value(QStringLiteral("Path")).toString();
        if (m_nameList.contains(path, Qt::CaseInsensitive)) {
            showNormal();
            activateWindow();
            return;
        }
    }
    QJsonObject record = m_recordCache.record(item);
    if (action == kKeyLogicCombo)
        record.insert(QStringLiteral("__NativeLongPress"), item->isKevraRingType());
    if (m_ports.actions)
        m_ports.actions->triggerAction(action, record, state, sn, event);
}

void TaveloDeck::navigatePage(const QSharedPointer<ItemBeanProfile>& item, const QString& action)
{
    ProfileManager* store = ProfileManager::instance();
    const QString sn = item->m_deviceSn;
    const int index = store->currentPageIndex(sn, item->m_profile);
    const int count = store->profilePageSize(sn, item->m_profile);
    if (count == 1) {
        if (action != kPageGoto)
            sendExclamationMarkData(sn, item->m_actionId, item->getKey(), 1, 100, item->m_beanType);
        return;
    }
    if (count < 2)
        return;
    int target = 0;
    if (action == kPageNext)
        target = index + 1;
    else if (action == kPagePrev)
        target = (index <= 0 ? count : index) - 1;
    else
        target = item->m_actionParam.value(QStringLiteral("Page")).toInt(0);
    target %= count;
    applyPageIndex(sn, item->m_profile, target, isCurrentDevice(sn));
}

void TaveloDeck::applyPageIndex(const QString& sn, const QString& profile, int target, bool isCurrent)
{
    if (isCurrent) {
        // The tab follows the page once its package is on the way to the deck: changing the
        // current tab restyles and repaints the bar.
        OnPageChanged(target, sn);
        m_pageTab->setCurrentIndex(target);
        if (m_pageContainer->isHidden())
            m_pageContainer->show();
        showFolderTrail(sn);
        return;
    }
    ProfileManager::instance()->clearSubKey(sn);
    m_folderPolicies.remove(sn);
    m_folderTrail.remove(sn);
    const FileFunc::LaterWritesHeld saveAfterSend; // as on the shown device's switch
    ProfileManager::instance()->setCurrentPage(sn, profile, target);
    LoadCurrentPage(sn);
}

void TaveloDeck::OnActionTriggeredEx(QString action, QJsonObject record, int, const QString& sn, DeckKeyEvent event)
{
    const bool current = isCurrentDevice(sn);
    const QJsonObject params = record.value(QStringLiteral("ActionParam")).toObject();
    const QString recordAction = record.value(QStringLiteral("Action")).toString();
    const QString actionId = record.value(QStringLiteral("ActionID")).toString();
    const QString pluginId = pluginIdOf(recordAction);
    const QString profile =
        record.value(QStringLiteral("KEY_MULTI_INFO")).toObject().value(QStringLiteral("Profile")).toString();
    if (isPlainPress(event))
        cly::Analytics::getInstance().recordActionCall(actionId.toStdString(), recordAction.toStdString(),
                                                  profile.toStdString());
    if (action == kPageGoto) {
        const int count = ProfileManager::instance()->profilePageSize(sn, profile);
        if (count > 1)
            applyPageIndex(sn, profile, params.value(QStringLiteral("Page")).toInt(0) % count, current);
    }
    if (action == kPageSwitch) {
        switchProfile(sn, params, current);
        return;
    }
    if (!m_ports.plugins)
        return;
    if (m_ports.plugins->containsNativePlugin(pluginId)) {
        PluginKeyEventRequest request;
        request.ref = PluginActionRef{recordAction, actionId, QStringLiteral("100"), pluginId};
        request.param = params;
        request.event = event;
        request.overrideState = record.value(QStringLiteral("OverrideState")).toInt(-1);
        m_ports.plugins->nativeKeyEvent(request);
        return;
    }
    if (m_ports.plugins->containsScriptPlugin(pluginId)) {
        const QSharedPointer<ItemBeanProfile> item = ItemBeanProfileManager::instance()->getItemBeanProfile(actionId);
        if (!item)
            return;
        m_ports.plugins->proxyKeyEvent(item, event);
        if (event.type == KEY_TYPE_KEY)
            m_ports.plugins->proxyActionRun(item, event);
    }
}

void TaveloDeck::onExecuteActionRequested(const QString& actionId, DeckKeyEvent event)
{
    if (const QSharedPointer<ItemBeanProfile> item = ItemBeanProfileManager::instance()->getItemBeanProfile(actionId))
        onActionTriggered(item, event);
}

void TaveloDeck::onActionParamChanged(const QString& actionId, const QJsonObject& params, int source)
{
    const QSharedPointer<ItemBeanProfile> item = ItemBeanProfileManager::instance()->getItemBeanProfile(actionId);
    if (item) {
        if (source == 1)
            item->updateActionParamEx(params);
        else if (source == 0)
            item->updateActionParam(params);
        return;
    }
    if (m_ports.editor && m_ports.editor->isOpen() && m_ports.editor->editedActionId() == actionId)
        m_ports.editor->mergeParams(params);
}

void TaveloDeck::onPlayProgress(const QString& actionId, int position, int duration)
{
    const QSharedPointer<ItemBeanProfile> item = ItemBeanProfileManager::instance()->getItemBeanProfile(actionId);
    if (!item)
        return;
    const int left = duration - position;
    item->setText(0, QStringLiteral("%1:%2").arg(left / 60).arg(left % 60), 1, item->shouldNotifyRuntimeUiUpdate());
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}

void TaveloDeck::onPlayFinished(const QString& actionId)
{
    const QSharedPointer<ItemBeanProfile> item = ItemBeanProfileManager::instance()->getItemBeanProfile(actionId);
    if (!item)
        return;
    item->resetText(0, item->shouldNotifyRuntimeUiUpdate());
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}

// ---- run-result marks ----

void TaveloDeck::sendExclamationMarkData(const QString& sn, const QString& actionId, const QString& key, int state,
                                         int progress, const QString& beanType)
{
    if (!m_ports.deckLink || !m_ports.deckLink->isRunning(sn))
        return;
    const QString archive = RunResultPackage::write(dataRootPath(), sn, actionId, key, state, progress, beanType);
    if (!archive.isEmpty())
        m_ports.deckLink->sendDataToDeck(0, 224, archive, QString(), sn);
}

// ---- folders and automatic return ----

void TaveloDeck::openFolder(const QSharedPointer<ItemBeanProfile>& item)
{
    const QString child = item->getChildPageUuid();
    if (child.isEmpty())
        return;
    const QString sn = item->m_deviceSn;
    ProfileManager::instance()->addSubKey(sn, item->m_profile, child);
    std::shared_ptr<FolderAutoReturnPolicy>& policy = m_folderPolicies[sn];
    if (!policy)
        policy = std::make_shared<FolderAutoReturnPolicy>();
    policy->enter(child, item->isFolderAutoReturnAfterActionEnabled());
    QString title = item->getTextFromCurrent().simplified();
    if (title.isEmpty())
        title = item->getText(item->GetState(), true).simplified();
    if (title.isEmpty() && m_editors.editorPorts().catalogue)
        title = m_editors.editorPorts().catalogue->actionName(item->m_actionUuid);
    m_folderTrail[sn].append(title);
    LoadCurrentPage(sn);
    if (isCurrentDevice(sn))
        m_pageContainer->hide();
    showFolderTrail(sn);
}

void TaveloDeck::leaveFolder(const QSharedPointer<ItemBeanProfile>& item)
{
    const QString sn = item->m_deviceSn;
    ProfileManager* store = ProfileManager::instance();
    store->removeSubKey(sn, item->m_profile);
    if (const std::shared_ptr<FolderAutoReturnPolicy> policy = m_folderPolicies.value(sn))
        policy->leave();
    if (!m_folderTrail[sn].isEmpty())
        m_folderTrail[sn].removeLast();
    LoadCurrentPage(sn);
    if (isCurrentDevice(sn) && store->subKeyEmpty(sn))
        m_pageContainer->show();
    showFolderTrail(sn);
}

void TaveloDeck::beginFolderAutoReturn(const QSharedPointer<ItemBeanProfile>& item, const DeckKeyEvent& event)
{
    if (!item || item->isQuestionMark() || !isPlainPress(event))
        return;
    const std::shared_ptr<FolderAutoReturnPolicy> policy = m_folderPolicies.value(item->m_deviceSn);
    if (policy)
        policy->begin(item->m_pageUuid, item->m_actionId, item->getKey(), item->m_actionUuid);
}

void TaveloDeck::completeFolderAutoReturn(const QSharedPointer<ItemBeanProfile>& item, const DeckKeyEvent& event)
{
    if (!item || event.type != KEY_TYPE_KEY || event.status != KEY_STATUS_RELEASED)
        return;
    const std::shared_ptr<FolderAutoReturnPolicy> policy = m_folderPolicies.value(item->m_deviceSn);
    if (policy && policy->complete(item->m_pageUuid, item->m_actionId, item->getKey()))
        popFolderAutoReturnLevel(item->m_deviceSn);
}

void TaveloDeck::popFolderAutoReturnLevel(const QString& sn)
{
    const std::shared_ptr<FolderAutoReturnPolicy> policy = m_folderPolicies.value(sn);
    if (!policy || policy->popCompletedLevel().isEmpty())
        return;
    ProfileManager* store = ProfileManager::instance();
    if (store->subKeyEmpty(sn))
        return;
    store->removeSubKey(sn, DeviceManager::instance().currentProfile(sn));
    if (!m_folderTrail[sn].isEmpty())
        m_folderTrail[sn].removeLast();
    LoadCurrentPage(sn);
    if (store->subKeyEmpty(sn) && isCurrentDevice(sn))
        m_pageContainer->show();
    showFolderTrail(sn);
}

void TaveloDeck::clearFolderAutoReturnState(const QString& sn)
{
    m_folderPolicies.remove(sn);
}

void TaveloDeck::showFolderTrail(const QString& sn)
{
    if (!isCurrentDevice(sn) || !m_folderTitle)
        return;
    if (ProfileManager::instance()->subKeyEmpty(sn))
        m_folderTrail.remove(sn);
    const QStringList trail = m_folderTrail.value(sn);
    m_folderTitle->setText(trail.isEmpty() ? QString() : tr("文件夹：%1").arg(trail.join(QStringLiteral(" › "))));
    m_folderTitle->setVisible(!trail.isEmpty());
}
