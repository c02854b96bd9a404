#pragma once

#include "plugindata.h"
#include "aiagentstatesubscriptions.h"
#include "layoutposter.h"
#include "plugindef.h"
#include "websocketserver.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

// The stateless part of the exchange with script plug-ins: the checks of the commands that
// change what a key shows, who may send them, the acknowledgement, and what every plug-in gets
// at start-up.
namespace PluginJsProtocol {

struct CommandResult
{
    enum Kind { None = 0, SetState = 1, SetImage = 2, SetTitle = 3 };

    CommandResult() = default;
    CommandResult(const CommandResult&) = default;
    CommandResult& operator=(const CommandResult&) = default;
    // Moving leaves the source empty (kind None, code 400).
    CommandResult(CommandResult&& other) noexcept;
    CommandResult& operator=(CommandResult&& other) noexcept;

    void reset();

    Kind kind = None;
    int code = 400;    // 0 accepted, 400 refused
    QString error;     // the reason of a refusal
    PluginStateUpdate stateUpdate;
    PluginActionRef imageRef;
    QJsonObject imageParam;  // the whole "param" of a "setImage"
    PluginTitleUpdate titleUpdate;
};

// Checks a "setState", "setTitle" or "setImage" message.
CommandResult parseCommand(const QJsonObject& message);
// A plug-in may change its own actions: the sender is the action's plug-in or the action's
// property inspector (registered under the action uuid).
bool isSenderAuthorized(const QString& sender, const PluginActionRef& ref);
// {"code", "cmd", "cmdType": "NOTIFY", "param": {}}.
QJsonObject notifyResponse(const QString& cmd, int code);
// "isInMultiAction" and "multiActionState" (-1 outside a multi-action).
QJsonObject decorateActionMessage(QJsonObject message, bool inMultiAction, int multiActionState);
// The last four process arguments of every Node.js and Python plug-in.
QStringList startupArguments(const QString& address, const QString& port, const QString& language,
                             const QString& softwareVersion);
// "softwareVersion", "isInMultiAction" and "multiActionState", after "address", "port" and
// "language".
void addCommonQueryItems(QUrlQuery& query, const QString& softwareVersion, bool inMultiAction,
                         int multiActionState);

} // namespace PluginJsProtocol

// The global settings of the plug-ins, by plug-in uuid; stored as one JSON object in
// "Config/global_settings.json".
class PluginGlobalSettings
{
public:
    static PluginGlobalSettings fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    QJsonObject settings(const QString& pluginUuid) const { return m_settings.value(pluginUuid); }
    void setSettings(const QString& pluginUuid, const QJsonObject& settings) { m_settings.insert(pluginUuid, settings); }
    // True when there was an entry.
    bool removeSettings(const QString& pluginUuid) { return m_settings.remove(pluginUuid) > 0; }
    const QMap<QString, QJsonObject>& entries() const { return m_settings; }

private:
    QMap<QString, QJsonObject> m_settings;
};

class ItemBeanProfile;
class PopView;
class QProcess;
class QWebEngineView;
class QWidget;

// The runtime of script plug-ins (Node.js and Python processes, HTML pages): it starts them
// with the address of the plug-in WebSocket server, sends them the events of their actions and
// turns what they send back into the signals below. Feedback layouts that plug-ins choose go out
// through the LayoutPoster base to the processor it is bound to. Everything runs on the GUI
// thread.
class PluginJsManager : public QObject, public LayoutPoster
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QString& sender, const QJsonObject& msg)>;

    // The process-wide runtime over WebSocketServer::instance() and the application data root.
    static PluginJsManager* instance();

    // server: the plug-in server (started here with init() when it does not listen yet);
    // dataRoot: the application data root, ending in "/" ("Config/global_settings.json" and
    // "process/" live below it).
    PluginJsManager(WebSocketServer* server, const QString& dataRoot, QObject* parent = nullptr);
    ~PluginJsManager() override;

    // The text of the start-up option --publicCmd: command names, separated by ",", that any
    // client may send.
    void setPublicCommands(const QString& option);

    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }

    // The id that owns a client id: its text up to the last "."; the whole id when it has no "."
    // or only a leading one (as PluginActionRef::pluginUuid).
    static QString ownerId(const QString& id);

    // ---- Messages to plug-ins ----
    class MessageBuilder
    {
    public:
        explicit MessageBuilder(const QSharedPointer<ItemBeanProfile>& action);
        MessageBuilder& setCmd(const QString& cmd);
        MessageBuilder& insert(const QString& key, const QJsonValue& value);
        // The message; empty (with a warning) while "cmd" is missing.
        QJsonObject build() const;

    private:
        QJsonObject m_json;
    };

    void addAction(const QSharedPointer<ItemBeanProfile>& action, bool force);
    bool ensureActionAdded(const QSharedPointer<ItemBeanProfile>& action);
    void setActive(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param,
                   bool active);
    void actionRun(const QSharedPointer<ItemBeanProfile>& action);
    void keyEvent(const QSharedPointer<ItemBeanProfile>& action, DeckKeyEvent event);
    void keyEvent(const QString& uuid, MessageBuilder builder, DeckKeyEvent event);
    void updateParam(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param);
    void clear(const QString& uuid, const QString& actionid, const QString& key, const QJsonObject& param);
    void clear(const QString& pluginUuid, const QList<QJsonObject>& entries);
    MessageBuilder AddActionMessage(const QSharedPointer<ItemBeanProfile>& action) const;

    // ---- Questions ----
    // The plug-in an id names: the id itself when it is a loaded plug-in (a plug-in uuid may
    // hold dots), else its owner (an action uuid, an inspector's id).
    QString pluginOf(const QString& id) const;
    // For an action uuid or a plug-in uuid: the plug-in runs and its connection is registered.
    bool isPluginConnected(const QString& uuid) const;
    bool hasAction(const QString& uuid, const QString& actionid) const;
    // A process or an HTML page of the plug-in exists.
    bool contain(const QString& uuid) const;
    QMap<QString, PluginData> pluginData() const { return m_plugins; }
    // Plug-ins that could not load or start, or ended with an error, with the reason the log
    // gives: by uuid, or by folder name when the manifest names none. A later successful start
    // or an unload takes the entry away.
    QMap<QString, PluginFailure> failedPlugins() const { return m_failedPlugins; }
    QString pluginPath(const QString& uuid) const;
    bool serverReady() const;
    WebSocketServer* server() const { return m_server; }

    // ---- Commands from plug-ins (hd15) ----
    // Handlers are registered in initHandlers() (pluginjsmanager_handlers.cpp) with addHandler();
    // replies go out through doSendMessage().

    // Where the commands reach the desktop and the rest of the application. Each has a default
    // (the desktop's handler, the action engine, file dialogs over the main window, the loaded
    // actions); passing an empty function restores it.
    using UrlOpener = std::function<bool(const QUrl& url)>;
    using HotkeyTrigger = std::function<void(const QString& keylist)>;
    // One existing file (with the name filter) or folder; empty when the user cancels.
    using PathChooser = std::function<QString(QWidget* parent, bool folder, const QString& title,
                                              const QString& startFolder, const QString& filter)>;
    // The action uuid of a loaded action instance; empty when no action has that id.
    using ActionUuidLookup = std::function<QString(const QString& actionid)>;
    // The action instance on its device's current page; null when it is not there.
    using CurrentPageActionLookup = std::function<QSharedPointer<ItemBeanProfile>(const QString& actionid)>;
    void setUrlOpener(UrlOpener opener);
    void setHotkeyTrigger(HotkeyTrigger trigger);
    void setPathChooser(PathChooser chooser);
    void setActionUuidLookup(ActionUuidLookup lookup);
    void setCurrentPageActionLookup(CurrentPageActionLookup lookup);
    // The home folder below which the AI session catalogue reads; empty means the user's.
    void setAiSessionHome(const QString& home);

    // Global settings of plug-ins, written to "Config/global_settings.json" after each change.
    void setGlobalSettings(const QString& uuid, const QJsonObject& settings);
    QJsonObject getGlobalSettings(const QString& uuid) const;
    void removeGlobalSettings(const QString& uuid);
    // Sends an agent hook event to every plug-in whose subscription takes it.
    void publishAiAgentState(const QJsonObject& event);
    const AiAgentStateSubscriptions& aiAgentSubscriptions() const { return m_aiAgentSubscriptions; }
    // The open pop-up windows of "openview"; a window leaves the list when it closes.
    QList<PopView*> popViews() const { return m_popViews; }

    // ---- Processes (pr15) ----
    // The loader fills the tables through registerPlugin/registerProcess/registerHtmlView, so
    // that the server accepts the plug-in's ids. Stopping a plug-in calls
    // m_server->closeClients(uuid) before its process or page goes; reloading an HTML page calls
    // m_server->removeClient(uuid) first, so the reloaded page can announce itself again.
    // Code in pluginjsmanager_processes.cpp.

    // Start-up options: --log (per-plug-in output and console logs; without it plug-in output
    // goes to the null device) and --nodeRemoteDebug (a manifest's "Inspect" goes first to
    // Node.js).
    void setProcessOptions(bool debugLog, bool nodeRemoteDebug);
    // Loads the plug-in in folderPath (ending in a separator) and starts its process or page;
    // a refusal is logged with its reason. A plug-in that is listed but no longer runs (its
    // process ended) may be loaded again. errorCode is set to 10100 when the application is
    // older than the manifest's MinVersion.
    bool loadPluginEx(const QString& folderPath, const QString& language, int* errorCode = nullptr,
                      bool flag = false);
    // Loads plug-in folders (each ending in a separator), in the given order. Of several folders
    // with one plug-in uuid the highest version that loads is loaded; the others are skipped
    // with a warning. Gives the folders that were loaded.
    QStringList loadPluginFolders(const QStringList& folderPaths, const QString& language);
    bool reloadPlugin(const QString& uuid);
    // Stops one plug-in (its connections first) and forgets it; Python is always stopped hard.
    void unloadPlugin(const QString& uuid, bool force);
    // Stops every process and page (shutdown); the plug-in records stay.
    void unloadPlugin();
    void uninstallPlugin(const QString& uuid);
    void forceStopProcess(QProcess* process) const;
    // How long each step of a stop waits for a process to end.
    static constexpr int kStopStepMs = 300;
    // End plug-in processes an earlier run left behind, as recorded in the process folder.
    void killNodeJsProcess();
    void killPythonProcess();
    void clearWebview();
    void closePopview();
    void reloadPluginFromWebView();
    // Opens the newest log file of the plug-in with the desktop's default application.
    bool attachOrOpenLog(const QString& uuid);
    // "<data root>/logs/<sanitised uuid>", directly inside "logs"; empty without a data root.
    QString pluginLogDirectory(const QString& uuid) const;
    QString pluginLogFilePath(const QString& uuid, qint64 pid) const;
    void connectProcessOutputLog(QProcess* process, const QString& uuid);
    // The process-record folder, ending in "/"; empty when it could not be made.
    QString processDirectory() const { return m_processDir; }
    // The Node.js runtime of plug-ins: "NodeJS/node" in the program folder.
    static QString nodeProgram();

signals:
    void state(const QJsonObject& json);
    void stateUpdated(const PluginStateUpdate& update);
    void titleUpdated(const PluginTitleUpdate& update);
    void runtimeIconUpdated(const PluginActionRef& action, const QJsonObject& payload);
    void paramChanged(const QString& uuid, const QString& actionID, const QString& key, const QJsonObject& json);
    void initParam(const QString& uuid);
    void popToast(const QString& msg, int iMsec);
    void unloadSignal(const QString& uuid);
    void pluginFailed(const QString& uuid, const QString& reason);
    void showAlert(const QString& key, const QString& actionId);
    // An alert for a key position of the current page; the window marks it only when the action
    // there belongs to the sender.
    void keyAlertRequested(const QString& sender, const QString& key);

protected:
    // The one way into the command table.
    void addHandler(const QString& cmd, Handler handler);
    // Table upkeep of the loader: a loaded plug-in, and its process or page (owned from now on).
    void registerPlugin(const PluginData& data);
    void registerProcess(const QString& uuid, QProcess* process);
    void registerHtmlView(const QString& uuid, QWebEngineView* view);
    // Sends to a client of the server; what no open connection takes is dropped.
    void doSendMessage(const QString& uuid, const QJsonObject& msg);

private slots:
    void onReceiveMessage(const QString& uuid, const QJsonObject& json);
    void onConnected(const QString& uuid);
    void onDisconnected(const QString& uuid);

private:
    // Fills the command table once, at construction.
    void initHandlers();
    void initPluginGlobalSettings();
    // Why this client may not announce this id; empty when it may. The id must be a loaded
    // plug-in's uuid or "<uuid>.<action>", and the client that plug-in's process (or a process
    // it started), or the application itself: its own code, or one of its pages for an HTML
    // plug-in or a property inspector.
    QString clientIdRefusal(const QString& id, const WebSocketServer::ClientInfo& client) const;
    bool isPublicCommand(const QString& cmd) const;

    QMap<QString, PluginData> m_plugins;
    QMap<QString, PluginFailure> m_failedPlugins;
    // Records a plug-in that cannot run, for the Plugins page, and tells it.
    void recordFailure(const PluginData& data, const QString& reason);
    QMap<QString, QProcess*> m_processes;
    QMap<QString, QWebEngineView*> m_htmlViews;
    WebSocketServer* m_server = nullptr;
    bool m_serverReady = false;
    QMap<QString, QWebEngineView*> m_actionViews;
    QList<PopView*> m_popViews;
    QHash<QString, QString> m_actionPlugins;  // action instance id -> action uuid
    QString m_dataRoot;
    QString m_processDir;
    QWidget* m_mainWindow = nullptr;
    PluginGlobalSettings m_globalSettings;
    QHash<QString, Handler> m_handlers;
    QStringList m_publicCommands;

    // ---- Members of the commands from plug-ins (hd15) ----
    void initCommandServices();
    void handleAdd(const QString& sender, const QJsonObject& msg);
    void handleParamFromPlugin(const QString& sender, const QJsonObject& msg);
    void handleState(const QString& sender, const QJsonObject& msg);
    void handleKeyUpdate(const QString& sender, const QJsonObject& msg);
    void handleOpenUrl(const QString& sender, const QJsonObject& msg);
    void handleOpenView(const QString& sender, const QJsonObject& msg);
    void handleSelectDialog(const QString& sender, const QJsonObject& msg);
    void handleToast(const QString& sender, const QJsonObject& msg);
    void handleHotkey(const QString& sender, const QJsonObject& msg);
    void handleLogMessage(const QString& sender, const QJsonObject& msg);
    void handleSendToPropertyInspector(const QString& sender, const QJsonObject& msg);
    void handleSendToPlugin(const QString& sender, const QJsonObject& msg);
    void handleShowAlert(const QString& sender, const QJsonObject& msg);
    void handleSetFeedbackLayout(const QString& sender, const QJsonObject& msg);
    void handleSetFeedback(const QString& sender, const QJsonObject& msg);
    void handleSetSettings(const QString& sender, const QJsonObject& msg);
    void handleGetSettings(const QString& sender, const QJsonObject& msg);
    void handleSetGlobalSettings(const QString& sender, const QJsonObject& msg);
    void handleGetGlobalSettings(const QString& sender, const QJsonObject& msg);
    void handleSubscribeAiAgentState(const QString& sender, const QJsonObject& msg);
    void handleUnsubscribeAiAgentState(const QString& sender, const QJsonObject& msg);
    void handleGetAiAgentProjects(const QString& sender, const QJsonObject& msg);
    void handleGetAiAgentSessions(const QString& sender, const QJsonObject& msg);
    // Sends an AI-agent answer; a refusal's error also goes to the log.
    void sendAiAgentReply(const QString& sender, const QJsonObject& reply);
    // Project and session queries read the agents' files on the thread pool. Replies to one
    // plug-in keep the order of its requests; work may be empty for a reply that is ready.
    void queueAiAgentReply(const QString& sender, const QJsonObject& reply, std::function<QJsonObject()> work);
    void startNextAiAgentReply(const QString& sender);

    // The sender is the action uuid itself (its inspector) or its owner (the plug-in).
    static bool senderOwns(const QString& sender, const QString& uuid);
    // senderOwns, and the loaded action with that instance id is an action of that uuid.
    bool ownsPlacedAction(const QString& sender, const QString& uuid, const QString& actionid) const;
    // Why ownsPlacedAction refused, for the log.
    static QString notOwnedReason(const QString& uuid, const QString& actionid);
    // The other side of a relay: the action's inspector when the plug-in speaks, else the plug-in.
    static QString relayTarget(const QString& sender, const QString& uuid);
    // The folder of the plug-in that a path of "openurl"/"openview" is relative to: always the
    // sender's own plug-in.
    QString commandPluginFolder(const QString& sender) const;
    // The real location of path (relative to folder, or absolute) when it lies inside folder;
    // empty, with the refusal of command cmd logged for the sender, otherwise.
    QString containedPluginFile(const QString& sender, const QString& folder, const QString& path,
                                const QString& cmd) const;
    // A refused command: the reason, with the sender's plug-in, as a warning. What the sender is
    // told on the wire stays the command's own reply.
    void logRefusal(const QString& sender, const QString& cmd, const QString& reason) const;
    // A line for the plug-in's author in the log of the plug-in's current run (the debug log
    // mode's file that the Plugins page opens); nothing without that mode.
    void appendToRunLog(const QString& plugin, const QByteArray& event, const QString& line) const;
    // The process id of the plug-in's current run (the application's own for an HTML plug-in);
    // -1 when it has none.
    qint64 runProcessId(const QString& plugin) const;
    // The copy of a "logMessage" line in the application log, which --log also puts on standard
    // output: a prefix of each line, and a bounded amount per plug-in run.
    void copyLogLineToAppLog(const QString& plugin, const QString& line);
    // Sets text to head and the prefix of body the application log takes of a plug-in's line, and
    // counts it against the run's share; false once that is spent (the first time, with a line
    // that says so).
    bool takeAppLogShare(const QString& plugin, const QString& head, const QString& body, QString* text) const;
    QString pluginLogFileFor(const QString& sender, const QString& uuid) const;
    // A line in the plug-in's own log file (pluginLogFileFor), which rolls over at a bound.
    void writePluginLogLine(const QString& path, const QString& sender, const QString& text,
                            const QString& level) const;
    QString globalSettingsFile() const;
    void writeGlobalSettings();

    UrlOpener m_urlOpener;
    HotkeyTrigger m_hotkeyTrigger;
    PathChooser m_pathChooser;
    ActionUuidLookup m_actionUuidLookup;
    CurrentPageActionLookup m_currentPageActionLookup;
    QString m_lastDialogFolder;  // shared by every "selectdialog" of the run
    struct AppLogCopy
    {
        qint64 pid = -1;
        qint64 bytes = 0;
    };
    mutable QHash<QString, AppLogCopy> m_appLogCopies;  // per plug-in, for its current run
    QString m_aiSessionHome;
    struct AiAgentQuery
    {
        QJsonObject reply;
        std::function<QJsonObject()> work;
    };
    // Per plug-in; the front entry is the one running.
    QHash<QString, QList<AiAgentQuery>> m_aiAgentQueries;
    AiAgentStateSubscriptions m_aiAgentSubscriptions;

    // ---- Members of the processes (pr15) ----
    void initProcesses();
    bool startNodePlugin(const PluginData& data, const QString& codePath, const QString& inspect,
                         const QString& language);
    bool startPythonPlugin(const PluginData& data, const QString& codePath, const QString& language);
    bool startHtmlPlugin(const PluginData& data, const QString& codePath, const QString& language);
    void prepareOutputChannels(QProcess* process) const;
    void appendProcessRecord(const QString& fileName, const QByteArray& line) const;
    // The end of a plug-in process: a warning with its exit code and status, the plug-in no longer
    // runs (a Python plug-in is also dropped), and its keys get the alert mark.
    void onProcessFinished(QProcess* process, int exitCode, bool crashed);
    void alertActionsOf(const QString& pluginUuid);
    bool m_debugLog = false;
    bool m_nodeRemoteDebug = false;

public:
    // Shaping of AI-agent answers; they use none of the runtime's state.
    // The payload's "agent_id" when it is a string (even empty), else its "agent" as text.
    static QString aiAgentAgentId(const QJsonObject& payload);
    // A copy of the request with "code", "cmd" and "cmdType": "REQUEST".
    static QJsonObject aiAgentResponse(const QJsonObject& request, const QString& cmd, int code);
    static void setAiAgentError(QJsonObject& response, const QString& message, int code);
};
