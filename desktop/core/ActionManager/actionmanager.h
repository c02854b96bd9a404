#pragma once

#include "decktypes.h"

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class HotkeyWorker;
class SoundPlayer;

// The engine's signal and slot signatures name the deck event KeyEvent.
using KeyEvent = DeckKeyEvent;

// What every built-in handler is called with: copies of the caller's arguments.
struct ActionTriggerInfo
{
    QJsonObject params; // the action record: "Action", "ActionID", "ActionParam", ...
    int state = 0;
    QString deviceSn;
};

// A run result for the key of an action: "State" and "Progress" on the deck.
class StateData : public QObject
{
    Q_OBJECT

public:
    StateData(const QString &action, const QString &actionID, int state, int progress, const QString &reason = {})
        : action(action), actionID(actionID), state(state), progress(progress), reason(reason)
    {
    }

    QString action;
    QString actionID;
    int state = 0;
    int progress = 0;
    // Why the action could not run, in words for the user; empty when the mark says enough.
    QString reason;
};

// Reports a run result; handlers call it with state 1 and progress 100 when they cannot run their
// target, and give a reason when the user must be told why.
void sendActionExecState(const QString &action, const QString &actionID, int state = 1, int progress = 100,
                         const QString &reason = {});

// The engine that runs the built-in actions of keys, knobs and multi-action children. It owns the
// table of built-in handlers, decides on which thread each action runs, keeps one hotkey worker
// thread per held hotkey action, and reports back to the main window only through its signals.
//
// Handlers are static members that reach the engine through GetInstance(). They run on the global
// thread pool unless said otherwise: text actions in the GUI thread, sound playback in the calling
// thread, hotkey presses of top-level keys on the action's own worker thread.
class ActionManager : public QObject
{
    Q_OBJECT

public:
    using BuiltinActionHandler = std::function<void(ActionTriggerInfo, DeckKeyEvent)>;
    using BuiltinActionTable = QMap<QString, BuiltinActionHandler>;
    // Whether a plug-in with the given id is loaded.
    using PluginCheck = std::function<bool(const QString &pluginId)>;
    // Captures an action for running by its ActionID: its record, and the state it was in
    // (ItemBeanProfileManager::prepareActionExecution). Called in the thread the capture
    // object lives in, or directly when it has none.
    using ActionCapture = std::function<QJsonObject(const QString &actionID, int &state)>;

    // The hotkey context of one held hotkey action, keyed by its ActionID.
    struct KeyContext
    {
        QString deviceSn;
        QString actionID;
        QThread *thread = nullptr;
        HotkeyWorker *worker = nullptr;
        QString hotkey; // switch hotkeys: the text chosen at the press, used again for the release
    };

    // The process-wide engine. The first call must come from the GUI thread.
    static ActionManager *GetInstance();

    explicit ActionManager(QObject *parent = nullptr);
    ~ActionManager() override;

    // Where the engine asks whether a native or an external plug-in is loaded. Without them no
    // plug-in counts as loaded. They may be replaced while workers call them (a multi-action's
    // children ask from the pool): a call under way keeps the checks it began with until it returns.
    void setPluginChecks(PluginCheck native, PluginCheck external);
    // Where a switch hotkey's current record and state come from; by default the action registry.
    // captureThreadObject, when given, is the object in whose thread the capture must run.
    void setActionCapture(ActionCapture capture, QObject *captureThreadObject);

    // The current record of a container or switch hotkey by its ActionID, and the state it was in
    // (the registry moves a two-state action on). Runs in the registry's thread; from any other
    // thread the caller waits for it. An empty record when the registry does not know the action.
    QJsonObject captureAction(const QString &actionID, int &state);

    // The built-in table: action id -> handler.
    const BuiltinActionTable &actionTable() const { return m_actionTable; }
    static bool isHotkeyFamily(const QString &action);

    // Hotkey text (stored hotkeys are split at ", " by the callers) -> key codes.
    static QList<quint16> parseHotKey(const QString &text);
    static quint16 getKeyCode(const QString &name);
    // "⌘" -> "L-⌘" or "R-⌘" (and the other plain modifier symbols); other names unchanged.
    static QString processModifierKeys(const QString &name, bool left);

    // Presses a hotkey once from a thread of its own (the plug-in request "hotkey").
    static void triggerHotkey(QString text);

    // Stops and frees the hotkey contexts of one device, or of all devices for an empty serial.
    void clearWorkingContext(const QString &deviceSn);
    // Players are scheduled for deletion, without stopping them and without emptying the map.
    void removePlayers();
    bool isInSameThread() const;
    // Number of hotkey contexts, and whether the context of an ActionID has a worker thread.
    int keyContextCount() const;
    QThread *workerThreadOf(const QString &actionID) const;

    // Start at login, and the user's preferred language.
    bool enableStartup(bool enable);
    bool isStartupEnabled();
    QString getLocaleInfo();

    // The handlers of the built-in table.
    static void BuiltinSystemOpen(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSystemWebsite(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSystemClose(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSystemText(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSystemHotkey(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSystemHotkeySwitch(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinDialComboHotkey(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSoundPlay(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSoundPlayEx(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinSoundStop(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinMultiRoutine(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinMultiRoutine2(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinMultiRandom(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinMultiDelay(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinKeyLogicCombo(ActionTriggerInfo info, DeckKeyEvent event);
    static void BuiltinKeyLogicTrigger(ActionTriggerInfo info, DeckKeyEvent event);

    // The sound player of each sound action, by ActionID; the map owns the players. The sound
    // action editor adjusts a playing sound through it (in the GUI thread).
    QMap<QString, SoundPlayer *> m_soundPlayers;

public slots:
    // A top-level action of a key or knob (GUI thread).
    void OnTriggerAction(QString action, QJsonObject params, int state, const QString &deviceSn,
                         KeyEvent event = KeyEvent());
    // A child action of a multi-action; returns when the child has finished (text actions are
    // queued and not waited for).
    void OnTriggerActionEx(QString action, QJsonObject params, int state, const QString &deviceSn,
                           KeyEvent event = KeyEvent());
    void onExecuteInMainThread(QJsonObject params, int state, const QString &deviceSn, KeyEvent event = KeyEvent());
    // Stops every hotkey that is being held by a pool task.
    void OnSetShouldStop(bool bShouldStop);
    void removeSoundPlayer(const QString &actionID);
    void onDeviceDisconnected(const QString &deviceSn);
    void onProfileChanged(const QString &deviceSn);

signals:
    void executeInMainThread(QJsonObject params, int state, const QString &deviceSn, KeyEvent event = KeyEvent());
    void OnActionTriggeredEx(QString action, QJsonObject params, int state, const QString &deviceSn,
                             KeyEvent event = KeyEvent());
    void sigExecuteActionRequested(const QString &actionId, KeyEvent event);
    void playProgress(const QString &actionID, int progress, int total);
    void playFinished(const QString &actionID);
    void sigNewSoundPlayer(const QJsonObject &param, int state, const QString &deviceSn, KeyEvent event);
    void actionExecState(std::shared_ptr<StateData> state);
    void sigUpdateParam(const QString &actionID, const QJsonObject &param, int source = 0);

private slots:
    void onNewSoundPlayer(const QJsonObject &param, int state, const QString &deviceSn, KeyEvent event);

private:
    static void dialComboPressInOrder(const ActionTriggerInfo &info, DeckKeyEvent event);
    void runOnWorker(const QString &action, QJsonObject params, int state, const QString &deviceSn,
                     DeckKeyEvent event);
    bool containsNativePlugin(const QString &pluginId) const;
    bool containsExternalPlugin(const QString &pluginId) const;

    BuiltinActionTable m_actionTable;
    QMap<QString, KeyContext *> m_keyContexts;
    mutable QMutex m_contextMutex;

    struct PluginChecks
    {
        PluginCheck native;
        PluginCheck external;
    };
    // The checks of now; a caller keeps its copy while it calls them, outside the lock.
    std::shared_ptr<const PluginChecks> pluginChecks() const;

    mutable QMutex m_pluginChecksMutex;
    std::shared_ptr<const PluginChecks> m_pluginChecks;
    ActionCapture m_capture;
    QObject *m_captureThreadObject = nullptr;
    bool m_defaultCapture = true;
};

Q_DECLARE_METATYPE(std::shared_ptr<StateData>)
