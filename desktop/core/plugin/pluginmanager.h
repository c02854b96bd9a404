#pragma once

#include "plugindef.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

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
    const QMap<QString, QJsonObject>& entries() const { return m_settings; }

private:
    QMap<QString, QJsonObject> m_settings;
};

// The manager of script plug-ins. For now it holds the shaping of AI-agent answers, which uses
// none of the manager's state.
class PluginJsManager
{
public:
    // The payload's "agent_id" when it is a string (even empty), else its "agent" as text.
    static QString aiAgentAgentId(const QJsonObject& payload);
    // A copy of the request with "code", "cmd" and "cmdType": "REQUEST".
    static QJsonObject aiAgentResponse(const QJsonObject& request, const QString& cmd, int code);
    static void setAiAgentError(QJsonObject& response, const QString& message, int code);
};
