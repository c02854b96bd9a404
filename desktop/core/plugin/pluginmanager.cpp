#include "pluginmanager.h"

#include "datapaths.h"
#include "pluginlog.h"
#include "websocketserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QUrl>


namespace PluginJsProtocol {

namespace {

CommandResult refused(const QString& reason)
{
    CommandResult result;
    result.error = reason;
    return result;
}

// A JSON number that is exactly 0 or 1.
bool stateValue(const QJsonValue& value, int* state)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (number != 0.0 && number != 1.0)
        return false;
    *state = int(number);
    return true;
}

} // namespace

CommandResult::CommandResult(CommandResult&& other) noexcept
    : kind(other.kind),
      code(other.code),
      error(std::move(other.error)),
      stateUpdate(std::move(other.stateUpdate)),
      imageRef(std::move(other.imageRef)),
      imageParam(std::move(other.imageParam)),
      titleUpdate(std::move(other.titleUpdate))
{
    other.reset();
}

CommandResult& CommandResult::operator=(CommandResult&& other) noexcept
{
    if (this != &other) {
        kind = other.kind;
        code = other.code;
        error = std::move(other.error);
        stateUpdate = std::move(other.stateUpdate);
        imageRef = std::move(other.imageRef);
        imageParam = std::move(other.imageParam);
        titleUpdate = std::move(other.titleUpdate);
        other.reset();
    }
    return *this;
}

void CommandResult::reset()
{
    kind = None;
    code = 400;
    error.clear();
    stateUpdate = PluginStateUpdate();
    imageRef = PluginActionRef();
    imageParam = QJsonObject();
    titleUpdate = PluginTitleUpdate();
}

CommandResult parseCommand(const QJsonObject& message)
{
    const QString cmd = message.value(QStringLiteral("cmd")).toString();
    const QJsonValue paramValue = message.value(QStringLiteral("param"));
    if (!paramValue.isObject())
        return refused(QStringLiteral("param must be an object"));
    const QJsonObject param = paramValue.toObject();
    PluginActionRef ref;
    ref.uuid = param.value(QStringLiteral("uuid")).toString();
    ref.actionid = param.value(QStringLiteral("actionid")).toString();
    ref.key = param.value(QStringLiteral("key")).toString();
    if (ref.uuid.isEmpty() || ref.actionid.isEmpty() || ref.key.isEmpty())
        return refused(QStringLiteral("uuid, actionid and key are required"));

    CommandResult result;
    if (cmd == QLatin1String("setState")) {
        int state = 0;
        if (!stateValue(param.value(QStringLiteral("state")), &state))
            return refused(QStringLiteral("state must be 0 or 1"));
        result.kind = CommandResult::SetState;
        result.stateUpdate.ref = ref;
        result.stateUpdate.state = state;
    } else if (cmd == QLatin1String("setTitle")) {
        const QJsonValue text = param.value(QStringLiteral("text"));
        if (!text.isString())
            return refused(QStringLiteral("text must be a string"));
        result.kind = CommandResult::SetTitle;
        result.titleUpdate.ref = ref;
        result.titleUpdate.text = text.toString();
    } else if (cmd == QLatin1String("setImage")) {
        const QJsonValue clearValue = param.value(QStringLiteral("clear"));
        const QJsonValue defaultValue = param.value(QStringLiteral("isDefault"));
        const bool clear = clearValue.isBool() && clearValue.toBool();
        const bool isDefault = defaultValue.isBool() ? defaultValue.toBool() : true;
        const QJsonValue icons = param.value(QStringLiteral("icons"));
        if (clear || !isDefault) {
            if (!clear && !icons.isObject())
                return refused(QStringLiteral("temporary icon must be an object"));
        } else {
            const QJsonArray entries = icons.toArray();
            if (!icons.isArray() || entries.isEmpty())
                return refused(QStringLiteral("default icons must be a non-empty array"));
            for (const QJsonValue& entry : entries) {
                if (!entry.isObject())
                    return refused(QStringLiteral("default icon entry is invalid"));
            }
        }
        result.kind = CommandResult::SetImage;
        result.imageRef = ref;
        result.imageParam = param;
    } else {
        return refused(QStringLiteral("unsupported command"));
    }
    result.code = 0;
    return result;
}

bool isSenderAuthorized(const QString& sender, const PluginActionRef& ref)
{
    const QString plugin = ref.pluginUuid();
    if (plugin.isEmpty())
        return false;
    return sender == plugin || sender == ref.uuid;
}

QJsonObject notifyResponse(const QString& cmd, int code)
{
    return QJsonObject{{QStringLiteral("code"), code},
                       {QStringLiteral("cmd"), cmd},
                       {QStringLiteral("cmdType"), QStringLiteral("NOTIFY")},
                       {QStringLiteral("param"), QJsonObject()}};
}

QJsonObject decorateActionMessage(QJsonObject message, bool inMultiAction, int multiActionState)
{
    message.insert(QStringLiteral("isInMultiAction"), inMultiAction);
    message.insert(QStringLiteral("multiActionState"), inMultiAction ? multiActionState : -1);
    return message;
}

QStringList startupArguments(const QString& address, const QString& port, const QString& language,
                             const QString& softwareVersion)
{
    return {address, port, language, softwareVersion};
}

void addCommonQueryItems(QUrlQuery& query, const QString& softwareVersion, bool inMultiAction, int multiActionState)
{
    query.addQueryItem(QStringLiteral("softwareVersion"), softwareVersion);
    query.addQueryItem(QStringLiteral("isInMultiAction"),
                       inMultiAction ? QStringLiteral("true") : QStringLiteral("false"));
    query.addQueryItem(QStringLiteral("multiActionState"), QString::number(inMultiAction ? multiActionState : -1));
}

} // namespace PluginJsProtocol

PluginGlobalSettings PluginGlobalSettings::fromJson(const QJsonObject& object)
{
    PluginGlobalSettings table;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        table.m_settings.insert(it.key(), it.value().toObject());
    return table;
}

QJsonObject PluginGlobalSettings::toJson() const
{
    QJsonObject object;
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

PluginJsManager* PluginJsManager::instance()
{
    static PluginJsManager manager(WebSocketServer::instance(), DataPaths::dataRoot());
    return &manager;
}

PluginJsManager::PluginJsManager(WebSocketServer* server, const QString& dataRoot, QObject* parent)
    : QObject(parent),
      m_server(server),
      m_dataRoot(dataRoot)
{
    if (!m_dataRoot.isEmpty() && !m_dataRoot.endsWith(QLatin1Char('/')))
        m_dataRoot += QLatin1Char('/');
    m_serverReady = m_server && m_server->init();
    if (m_server) {
        // Only a loaded plug-in, or the inspector of one of its actions, may hold an id.
        m_server->setIdFilter([this](const QString& id, const WebSocketServer::ClientInfo& client) {
            return clientIdRefusal(id, client);
        });
        connect(m_server, &WebSocketServer::receiveMessage, this, &PluginJsManager::onReceiveMessage);
        connect(m_server, &WebSocketServer::connected, this, &PluginJsManager::onConnected);
        connect(m_server, &WebSocketServer::disconnected, this, &PluginJsManager::onDisconnected);
    }
    initPluginGlobalSettings();
    initProcesses();
    initHandlers();
}

PluginJsManager::~PluginJsManager()
{
    unloadPlugin();
    if (m_server) {
        m_server->setIdFilter({});
        m_server->disconnect(this);
    }
}

void PluginJsManager::setPublicCommands(const QString& option)
{
    m_publicCommands.clear();
    const QStringList names = option.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            m_publicCommands.append(trimmed);
    }
}

QString PluginJsManager::ownerId(const QString& id)
{
    const int dot = id.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? id : id.left(dot);
}

QString PluginJsManager::pluginOf(const QString& id) const
{
    // A main service is known by the plug-in uuid, an inspector by an action uuid of it. A
    // plug-in whose uuid merely extends another's ("P.x" loaded as a plug-in) is its own.
    return m_plugins.contains(id) ? id : ownerId(id);
}

bool PluginJsManager::serverReady() const
{
    return m_serverReady && m_server && m_server->isListening();
}

bool PluginJsManager::contain(const QString& uuid) const
{
    return m_processes.contains(uuid) || m_htmlViews.contains(uuid);
}

QString PluginJsManager::pluginPath(const QString& uuid) const
{
    return m_plugins.value(uuid).path;
}

void PluginJsManager::addHandler(const QString& cmd, Handler handler)
{
    m_handlers.insert(cmd, std::move(handler));
}

void PluginJsManager::registerPlugin(const PluginData& data)
{
    m_plugins.insert(data.uuid, data);
}

void PluginJsManager::registerProcess(const QString& uuid, QProcess* process)
{
    if (process)
        process->setParent(this);
    m_processes.insert(uuid, process);
}

void PluginJsManager::registerHtmlView(const QString& uuid, QWebEngineView* view)
{
    m_htmlViews.insert(uuid, view);
}

void PluginJsManager::doSendMessage(const QString& uuid, const QJsonObject& msg)
{
    if (m_server)
        m_server->sendMessage(uuid, msg);
}

QString PluginJsManager::clientIdRefusal(const QString& id, const WebSocketServer::ClientInfo& client) const
{
    const QString plugin = m_plugins.contains(id) ? id : ownerId(id);
    if (id.isEmpty() || !m_plugins.contains(plugin))
        return QStringLiteral("no loaded plug-in owns it");

    // A plug-in's process speaks for that plug-in, also through the processes it started: the
    // nearest plug-in process up the chain decides.
    const qint64 self = QCoreApplication::applicationPid();
    for (const qint64 pid : client.processChain) {
        if (pid == self)
            break;
        for (auto it = m_processes.cbegin(); it != m_processes.cend(); ++it) {
            if (it.value() && it.value()->processId() == pid)
                return it.key() == plugin ? QString() : QStringLiteral("the client is a process of another plug-in");
        }
    }
    // The application itself speaks for the pages it shows: its web views open their sockets in
    // this process. Any other program (a browser, a process the application started for some
    // other purpose) is nobody.
    if (client.processChain.value(0) != self)
        return QStringLiteral("the client is no process the application started for it");
    // The application's own code sends no Origin. Its web views send the Origin of a local
    // page, which the web engine spells "null" ("file://" in other engines). An extension, a
    // data:, blob: or about: page is none of those.
    const QString origin = client.origin.trimmed();
    if (origin.isEmpty())
        return QString();
    if (origin != QLatin1String("null") && QUrl(origin).scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("the origin %1 is no local page").arg(origin);
    // A local page is a plug-in's HTML page or a property inspector of one of its actions.
    if (id != plugin || m_htmlViews.contains(plugin))
        return QString();
    return QStringLiteral("the plug-in runs as a process, not as a page");
}

bool PluginJsManager::isPublicCommand(const QString& cmd) const
{
    return !cmd.isEmpty() && m_publicCommands.contains(cmd);
}

void PluginJsManager::onReceiveMessage(const QString& uuid, const QJsonObject& json)
{
    const QString cmd = json.value(QStringLiteral("cmd")).toString();
    if (cmd.isEmpty())
        return;
    const bool known = !uuid.isEmpty() && (contain(uuid) || contain(ownerId(uuid)));
    if (!known && !isPublicCommand(cmd))
        return;
    const auto handler = m_handlers.constFind(cmd);
    if (handler == m_handlers.constEnd())
        return;
    (*handler)(uuid, json);
}

void PluginJsManager::onConnected(const QString& uuid)
{
    // Only a plug-in's main service; an inspector page announces an action uuid.
    if (contain(uuid))
        emit initParam(uuid);
}

void PluginJsManager::onDisconnected(const QString& uuid)
{
    // A plug-in that reconnects subscribes again.
    m_aiAgentSubscriptions.removeSubscriber(uuid);
}

void PluginJsManager::initPluginGlobalSettings()
{
    if (m_dataRoot.isEmpty())
        return;
    QFile file(m_dataRoot + QStringLiteral("Config/global_settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_globalSettings = PluginGlobalSettings::fromJson(QJsonDocument::fromJson(file.readAll()).object());
}

QString PluginJsManager::aiAgentAgentId(const QJsonObject& payload)
{
    const QJsonValue agentId = payload.value(QStringLiteral("agent_id"));
    if (agentId.isString())
        return agentId.toString();
    return payload.value(QStringLiteral("agent")).toString();
}

QJsonObject PluginJsManager::aiAgentResponse(const QJsonObject& request, const QString& cmd, int code)
{
    QJsonObject response = request;
    response.insert(QStringLiteral("code"), code);
    response.insert(QStringLiteral("cmd"), cmd);
    response.insert(QStringLiteral("cmdType"), QStringLiteral("REQUEST"));
    return response;
}

void PluginJsManager::setAiAgentError(QJsonObject& response, const QString& message, int code)
{
    response.insert(QStringLiteral("code"), code);
    response.insert(QStringLiteral("error"), message);
}
