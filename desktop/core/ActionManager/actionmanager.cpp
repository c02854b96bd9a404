#include "actionmanager.h"

#include "actionhotkeys.h"
#include "actionmanagerlog.h"
#include "common.h"
#include "hotkeyholds.h"
#include "hotkeyparser.h"
#include "hotkeyworker.h"
#include "inputsimulator.h"
#include "itembeanprofilemanager.h"
#include "knobactionparam.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {

const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kWebsite = QStringLiteral("com.tavelo.tavelodeck.system.website");
const QString kClose = QStringLiteral("com.tavelo.tavelodeck.system.close");
const QString kText = QStringLiteral("com.tavelo.tavelodeck.system.text");
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kMultimedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
const QString kSwitchHotkey = QStringLiteral("com.tavelo.tavelodeck.system.switchhotkey");
const QString kSoundPlay = QStringLiteral("com.tavelo.tavelodeck.sound.play");
const QString kSoundStop = QStringLiteral("com.tavelo.tavelodeck.sound.stop");
const QString kRoutine = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine");
const QString kRoutine2 = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");
const QString kRandom = QStringLiteral("com.tavelo.tavelodeck.multiactions.random");
const QString kCombo = QStringLiteral("com.tavelo.tavelodeck.keylogic.combo");
const QString kTrigger = QStringLiteral("com.tavelo.tavelodeck.keylogic.trigger");
const QString kDelay = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");
const QString kDialHotkey = QStringLiteral("com.tavelo.dial.system.hotkey");
const QString kDialCombo = QStringLiteral("com.tavelo.dial.system.combo");
const QString kPageGoto = QStringLiteral("com.tavelo.tavelodeck.page.goto");
const QString kPageSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");

// A plug-in's id is its action id up to the last ".".
QString pluginIdOf(const QJsonObject &params)
{
    const QString action = params.value(QStringLiteral("Action")).toString();
    const qsizetype dot = action.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? action : action.left(dot);
}

// What the log says of a pressed key: its action, its id and the names of its settings. The
// settings' values are what the user typed into the action's page, a password or a token among
// them, and stay out of the log.
QString pressedKeyLogged(const QJsonObject &params)
{
    return QStringLiteral("%1 ActionID %2 settings [%3]")
        .arg(params.value(QStringLiteral("Action")).toString(), params.value(QStringLiteral("ActionID")).toString(),
             params.value(QStringLiteral("ActionParam")).toObject().keys().join(QStringLiteral(", ")));
}

} // namespace

ActionManager *ActionManager::GetInstance()
{
    static ActionManager instance;
    return &instance;
}

ActionManager::ActionManager(QObject *parent)
    : QObject(parent)
{
    // The engine's key tables, with the one-key table of the keyboard layout of this moment.
    const QString layout = InputSimulator::getCurrentKeyboardLayout();
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(InputSimulator::isGermanLayout(layout)));

    // Made before the engine, so that they outlive it at program exit.
    HotkeyHolds::instance();
    HotkeyParser::instance();

    m_actionTable.insert(kOpen, &ActionManager::BuiltinSystemOpen);
    m_actionTable.insert(kWebsite, &ActionManager::BuiltinSystemWebsite);
    m_actionTable.insert(kClose, &ActionManager::BuiltinSystemClose);
    m_actionTable.insert(kText, &ActionManager::BuiltinSystemText);
    m_actionTable.insert(kHotkey, &ActionManager::BuiltinSystemHotkey);
    m_actionTable.insert(kMultimedia, &ActionManager::BuiltinSystemHotkey);
    m_actionTable.insert(kSwitchHotkey, &ActionManager::BuiltinSystemHotkeySwitch);
    m_actionTable.insert(kSoundPlay, &ActionManager::BuiltinSoundPlay);
    m_actionTable.insert(kSoundStop, &ActionManager::BuiltinSoundStop);
    m_actionTable.insert(kRoutine, &ActionManager::BuiltinMultiRoutine);
    m_actionTable.insert(kRoutine2, &ActionManager::BuiltinMultiRoutine2);
    m_actionTable.insert(kRandom, &ActionManager::BuiltinMultiRandom);
    m_actionTable.insert(kCombo, &ActionManager::BuiltinKeyLogicCombo);
    m_actionTable.insert(kTrigger, &ActionManager::BuiltinKeyLogicTrigger);
    m_actionTable.insert(kDelay, &ActionManager::BuiltinMultiDelay);
    m_actionTable.insert(kDialHotkey, &ActionManager::BuiltinSystemHotkey);
    m_actionTable.insert(kDialCombo, &ActionManager::BuiltinDialComboHotkey);

    DeckTypes::registerMetaTypes();
    qRegisterMetaType<StateData *>("StateData*");
    qRegisterMetaType<std::shared_ptr<StateData>>("std::shared_ptr<StateData>");
    qRegisterMetaType<KeyEvent>("KeyEvent");

    connect(this, &ActionManager::executeInMainThread, this, &ActionManager::onExecuteInMainThread,
            Qt::QueuedConnection);
    connect(this, &ActionManager::sigNewSoundPlayer, this, &ActionManager::onNewSoundPlayer,
            Qt::BlockingQueuedConnection);

    m_capture = [](const QString &actionID, int &state) {
        return ItemBeanProfileManager::instance()->prepareActionExecution(actionID, state);
    };
}

ActionManager::~ActionManager()
{
    clearWorkingContext(QString());
    HotkeyHolds::instance().stopAll();
    removePlayers();
}

void ActionManager::setPluginChecks(PluginCheck native, PluginCheck external)
{
    auto checks = std::make_shared<const PluginChecks>(PluginChecks{std::move(native), std::move(external)});
    // The checks replaced go with the last call that holds them, outside the lock.
    std::shared_ptr<const PluginChecks> replaced;
    {
        QMutexLocker lock(&m_pluginChecksMutex);
        replaced = std::exchange(m_pluginChecks, std::move(checks));
    }
}

std::shared_ptr<const ActionManager::PluginChecks> ActionManager::pluginChecks() const
{
    QMutexLocker lock(&m_pluginChecksMutex);
    return m_pluginChecks;
}

void ActionManager::setActionCapture(ActionCapture capture, QObject *captureThreadObject)
{
    m_capture = std::move(capture);
    m_captureThreadObject = captureThreadObject;
    m_defaultCapture = false;
}

bool ActionManager::isHotkeyFamily(const QString &action)
{
    return action == kHotkey || action == kMultimedia || action == kSwitchHotkey || action == kDialHotkey;
}

bool ActionManager::containsNativePlugin(const QString &pluginId) const
{
    // Called outside the lock: a check may wait for another thread, which may set new ones.
    const std::shared_ptr<const PluginChecks> checks = pluginChecks();
    return checks && checks->native && checks->native(pluginId);
}

bool ActionManager::containsExternalPlugin(const QString &pluginId) const
{
    const std::shared_ptr<const PluginChecks> checks = pluginChecks();
    return checks && checks->external && checks->external(pluginId);
}

bool ActionManager::isInSameThread() const
{
    return QThread::currentThread() == thread();
}

void ActionManager::OnTriggerAction(QString action, QJsonObject params, int state, const QString &deviceSn,
                                    KeyEvent event)
{
    qCDebug(lcActionEngine).noquote() << "OnTriggerAction:" << pressedKeyLogged(params) << "state" << state;
    qCDebug(lcActionEngine) << "Event:" << event;

    const auto handler = m_actionTable.constFind(action);
    if (handler == m_actionTable.cend()) {
        if (action == kPageSwitch || containsNativePlugin(pluginIdOf(params)))
            emit OnActionTriggeredEx(action, params, state, deviceSn, event);
        return;
    }
    if (action == kText) {
        emit executeInMainThread(params, state, deviceSn, event);
        return;
    }
    if (isHotkeyFamily(action) && !Common::isKnobRotateEvent(event.type) && !event.isFlowItem) {
        runOnWorker(action, params, state, deviceSn, event);
        return;
    }
    const ActionTriggerInfo info{params, state, deviceSn};
    if (action == kSoundPlay) {
        BuiltinSoundPlay(info, event);
        return;
    }
    // Key logic tells clicks from holds by the order of a key's press and release, so it takes
    // them here, in the order they come, instead of as two pool tasks that may run the other way
    // round. It only updates its press table and posts; nothing waits.
    if (action == kCombo) {
        BuiltinKeyLogicCombo(info, event);
        return;
    }
    if (action == kDialCombo && event.type != KEY_TYPE_KEY && !Common::isKnobRotateEvent(event.type)
        && !event.isFlowItem) {
        dialComboPressInOrder(info, event);
        return;
    }
    // Not waited for: two presses of one key run two tasks, which may overlap.
    (void)QtConcurrent::run(QThreadPool::globalInstance(), handler.value(), info, event);
}

QJsonObject ActionManager::captureAction(const QString &actionID, int &state)
{
    if (!m_capture)
        return {};
    QObject *context = m_captureThreadObject;
    if (m_defaultCapture)
        context = ItemBeanProfileManager::instance();
    // Called from the capture's own thread (the GUI thread in practice) it runs at once: a
    // blocking hand-over to the calling thread would wait for itself.
    if (!context || context->thread() == QThread::currentThread() || !context->thread()->isRunning())
        return m_capture(actionID, state);
    QJsonObject record;
    QMetaObject::invokeMethod(
        context, [&] { record = m_capture(actionID, state); }, Qt::BlockingQueuedConnection);
    return record;
}

void ActionManager::runOnWorker(const QString &action, QJsonObject params, int state, const QString &deviceSn,
                                DeckKeyEvent event)
{
    Q_UNUSED(state)
    const QString actionID = params.value(QStringLiteral("ActionID")).toString();
    if (actionID.isEmpty()) {
        qCWarning(lcActionEngine) << "Missing ActionID!";
        return;
    }
    QJsonObject actionParam = params.value(QStringLiteral("ActionParam")).toObject();
    const bool pressed = event.status == KEY_STATUS_PRESSED;

    QString text;
    if (event.type != KEY_TYPE_KEY) {
        text = KnobActionParam2::fromJson(actionParam).action(event.type).Hotkey;
    } else if (action != kSwitchHotkey) {
        text = actionParam.value(QStringLiteral("Hotkey")).toString();
    } else if (pressed) {
        int captured = 0;
        const QJsonObject record = captureAction(actionID, captured);
        actionParam = record.value(QStringLiteral("ActionParam")).toObject();
        const QJsonArray hotkeys = actionParam.value(QStringLiteral("Hotkey")).toArray();
        if (captured >= 0 && captured < hotkeys.size())
            text = hotkeys.at(captured).toString();
    }

    KeyContext *context = nullptr;
    {
        QMutexLocker lock(&m_contextMutex);
        context = m_keyContexts.value(actionID, nullptr);
        if (!context && pressed) {
            context = new KeyContext{deviceSn, actionID, nullptr, nullptr, QString()};
            m_keyContexts.insert(actionID, context);
        }
    }
    if (!context)
        return;

    if (action == kSwitchHotkey) {
        // The release lets go of exactly the keys of its press, although the switch has moved on.
        if (pressed)
            context->hotkey = text;
        else
            text = context->hotkey;
    }
    qCDebug(lcActionEngine) << "OnTriggerAction hotkey:" << text;
    if (text.isEmpty())
        return;

    if (!context->worker) {
        auto *thread = new QThread;
        auto *worker = new HotkeyWorker;
        worker->moveToThread(thread);
        connect(thread, &QThread::started, worker, &HotkeyWorker::start);
        context->thread = thread;
        context->worker = worker;
        thread->start(QThread::InheritPriority);
    }
    QMetaObject::invokeMethod(context->worker, "processKeyEvent", Qt::QueuedConnection, Q_ARG(QString, text),
                              Q_ARG(bool, pressed));
}

void ActionManager::OnTriggerActionEx(QString action, QJsonObject params, int state, const QString &deviceSn,
                                      KeyEvent event)
{
    qCDebug(lcActionEngine).noquote() << "OnTriggerActionEx111:" << pressedKeyLogged(params) << "state" << state;
    qCDebug(lcActionEngine) << "222222:" << event;

    const auto handler = m_actionTable.constFind(action);
    if (handler == m_actionTable.cend()) {
        const QString pluginId = pluginIdOf(params);
        if (action == kPageGoto || action == kPageSwitch || containsNativePlugin(pluginId)
            || containsExternalPlugin(pluginId))
            emit OnActionTriggeredEx(action, params, state, deviceSn, event);
        return;
    }
    if (action == kText) {
        emit executeInMainThread(params, state, deviceSn, event);
        return;
    }
    const ActionTriggerInfo info{params, state, deviceSn};
    if (action == kSoundPlay) {
        BuiltinSoundPlay(info, event);
        return;
    }
    QtConcurrent::run(QThreadPool::globalInstance(), handler.value(), info, event).waitForFinished();
}

void ActionManager::onExecuteInMainThread(QJsonObject params, int state, const QString &deviceSn, KeyEvent event)
{
    BuiltinSystemText(ActionTriggerInfo{params, state, deviceSn}, event);
}

void ActionManager::OnSetShouldStop(bool bShouldStop)
{
    Q_UNUSED(bShouldStop)
    HotkeyHolds::instance().stopAll();
}

void ActionManager::onDeviceDisconnected(const QString &deviceSn)
{
    clearWorkingContext(deviceSn);
    HotkeyHolds::instance().stopDevice(deviceSn);
}

void ActionManager::onProfileChanged(const QString &deviceSn)
{
    clearWorkingContext(deviceSn);
    HotkeyHolds::instance().stopDevice(deviceSn);
}

void ActionManager::onNewSoundPlayer(const QJsonObject &param, int state, const QString &deviceSn, KeyEvent event)
{
    BuiltinSoundPlayEx(ActionTriggerInfo{param, state, deviceSn}, event);
}

int ActionManager::keyContextCount() const
{
    QMutexLocker lock(&m_contextMutex);
    return int(m_keyContexts.size());
}

QThread *ActionManager::workerThreadOf(const QString &actionID) const
{
    QMutexLocker lock(&m_contextMutex);
    const KeyContext *context = m_keyContexts.value(actionID, nullptr);
    return context ? context->thread : nullptr;
}

void ActionManager::clearWorkingContext(const QString &deviceSn)
{
    QList<KeyContext *> cleared;
    {
        QMutexLocker lock(&m_contextMutex);
        for (auto it = m_keyContexts.begin(); it != m_keyContexts.end();) {
            if (deviceSn.isEmpty() || it.value()->deviceSn == deviceSn) {
                cleared.append(it.value());
                it = m_keyContexts.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (KeyContext *context : std::as_const(cleared)) {
        QThread *thread = context->thread;
        HotkeyWorker *worker = context->worker;
        if (thread && thread == QThread::currentThread()) {
            // Called from the worker's own thread: it cannot wait for itself to end.
            if (worker) {
                worker->forceRelease();
                connect(thread, &QThread::finished, worker, &QObject::deleteLater);
            }
            connect(thread, &QThread::finished, thread, &QObject::deleteLater);
            thread->quit();
            delete context;
            continue;
        }
        const bool running = thread && thread->isRunning();
        if (worker) {
            if (running)
                QMetaObject::invokeMethod(worker, "forceRelease", Qt::BlockingQueuedConnection);
            else
                worker->forceRelease();
        }
        if (running) {
            thread->quit();
            if (thread->wait(1000)) {
                delete worker;
                delete thread;
            } else {
                qCWarning(lcActionEngine) << "Hotkey worker thread did not exit during cleanup" << context->actionID;
                if (worker)
                    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
                connect(thread, &QThread::finished, thread, &QObject::deleteLater);
            }
        } else {
            delete worker;
            delete thread;
        }
        delete context;
    }
}

void sendActionExecState(const QString &action, const QString &actionID, int state, int progress,
                         const QString &reason)
{
    emit ActionManager::GetInstance()->actionExecState(
        std::make_shared<StateData>(action, actionID, state, progress, reason));
}
