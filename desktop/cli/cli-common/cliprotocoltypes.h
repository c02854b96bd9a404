#pragma once

// Records of the command-line bridge shared by TaveloDeck and tstudio-cli: the frame limit, the
// message envelope, the builders of every message and reply, and one record per message with a
// reader that never throws or logs. QtCore only.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace CliProtocol {

// The largest payload either end accepts. Both ends refuse bigger frames instead of buffering
// whatever length a peer announces.
constexpr quint32 kMaxFrameBytes = 16u * 1024u * 1024u;

QString eventType();
QString requestType();
QString ackType();
QString responseType();

QString pingAction();
QString hookFiredAction();
QString aiProjectsAction();
QString aiSessionsAction();
QString aiActionAction();
QString aiHooksStatusAction();

// The requests the desktop application answers, sorted; tstudio-cli names them to a user whose
// request the application did not know.
QStringList applicationRequestActions();
// The error the application's server answers a request without handler with.
QString unknownCommandError(const QString& action);

struct ParseResult
{
    bool ok = false;
    QString error;
};

struct MessageEnvelope
{
    QString type;
    QString action;
    QJsonObject params;
    QString requestId;

    static MessageEnvelope fromJson(const QJsonObject& object, ParseResult* result);
    QJsonObject toJson() const;
};

QJsonObject addRequestId(QJsonObject object, const QString& requestId);
QJsonObject makeMessage(const QString& type, const QString& action, const QJsonObject& params,
                        const QString& requestId);
QJsonObject makeEvent(const QString& action, const QJsonObject& params, const QString& requestId);
QJsonObject makeRequest(const QString& action, const QJsonObject& params, const QString& requestId);
QJsonObject makeAck(const QString& requestId, bool received);
QJsonObject makeResponse(const QJsonObject& data, const QString& requestId);
QJsonObject makeErrorResponse(const QString& error, const QString& requestId);

QJsonObject makePingEvent(const QString& requestId);
QJsonObject makePingRequest(const QString& requestId);
QJsonObject makeHookFiredEvent(const QJsonObject& params, const QString& requestId);
QJsonObject makeAiProjectsRequest(const QString& agentId, const QString& home, const QString& requestId,
                                  int limit);
QJsonObject makeAiSessionsRequest(const QString& agentId, const QString& projectId, const QString& home,
                                  const QString& requestId, int limit);
QJsonObject makeAiActionRequest(const QJsonObject& params, const QString& requestId);
QJsonObject makeAiHooksStatusRequest(const QStringList& agentIds, const QStringList& hookPaths,
                                     const QString& requestId);

// Trimmed non-empty entries, in order.
QJsonArray stringListToJsonArray(const QStringList& list);
// An array's trimmed non-empty strings, or a one-element list of a non-empty string.
QStringList stringListFromJsonValue(const QJsonValue& value);

struct PingEvent
{
    QString requestId;
    static PingEvent fromJson(const MessageEnvelope& envelope, ParseResult* result);
    QJsonObject toJson() const;
};

struct PingRequest
{
    QString requestId;
    static PingRequest fromJson(const MessageEnvelope& envelope, ParseResult* result);
    QJsonObject toJson() const;
};

struct HookFiredEvent
{
    QString requestId;
    QString type;
    QString agentId;
    QString hookSource;
    QString sessionId;
    QString state;
    QString event;
    QString cwd;
    QString host;
    QString platform;
    qint64 timestamp = 0;
    QString toolName;
    QString model;
    QString provider;
    QString title;
    qint64 sourcePid = 0;
    qint64 agentPid = 0;
    QJsonArray pidChain;
    bool permissionSuspect = false;
    bool preserveState = false;

    static const QString PayloadTypeState;
    static const QString StateIdle;
    static const QString StateThinking;
    static const QString StateWorking;
    static const QString StateNotification;
    static const QString StateAttention;
    static const QString StateError;
    static const QString StateSleeping;
    static const QString StateSweeping;
    static const QString EventSessionStart;
    static const QString EventUserPromptSubmit;
    static const QString EventPreToolUse;
    static const QString EventPostToolUse;
    static const QString EventPostToolUseFailure;
    static const QString EventStop;
    static const QString EventStopFailure;
    static const QString EventSubagentStart;
    static const QString EventSubagentStop;
    static const QString EventNotification;
    static const QString EventPermissionRequest;
    static const QString EventPreCompact;

    static HookFiredEvent fromJson(const MessageEnvelope& envelope, ParseResult* result);
    QJsonObject paramsToJson() const;
    QJsonObject toJson() const;
};

struct AiProjectsRequest
{
    QString requestId;
    QString agentId;
    QString home;
    int limit = 0;
    static AiProjectsRequest fromJson(const MessageEnvelope& envelope, ParseResult* result);
    QJsonObject toJson() const;
};

struct AiSessionsRequest
{
    QString requestId;
    QString agentId;
    QString projectId;
    QString home;
    int limit = 0;
    static AiSessionsRequest fromJson(const MessageEnvelope& envelope, ParseResult* result);
    QJsonObject toJson() const;
};

struct AiActionRequest
{
    QString requestId;
    QString agentId;
    QString action;
    QJsonObject params;
    bool dryRun = false;
    int timeoutMs = 5000;

    static AiActionRequest fromJson(const MessageEnvelope& envelope, ParseResult* result);
    QJsonObject paramsToJson() const;
    QJsonObject toJson() const;
    // The companion's own command line for the action. Extra keys become "--key value" only when
    // they look like option names, so no key can smuggle in a reserved or malformed option.
    QStringList toArguments() const;
};

struct AckResponse
{
    QString requestId;
    bool received = true;
    static AckResponse fromJson(const QJsonObject& reply, ParseResult* result);
    QJsonObject toJson() const;
};

struct CliResponse
{
    QString requestId;
    bool success = false;
    QJsonObject data;
    QString error;
    static CliResponse fromJson(const QJsonObject& reply, ParseResult* result);
    QJsonObject toJson() const;
};

struct AiHooksStatusRequest
{
    QString requestId;
    QStringList agentIds;
    QStringList hookPaths;
    static AiHooksStatusRequest fromJson(const MessageEnvelope& envelope, ParseResult* result);
    QJsonObject paramsToJson() const;
    QJsonObject toJson() const;
    QStringList toArguments() const;
};

struct AiHookAgentStatus
{
    QString agentId;
    QString label;
    QString configPath;
    bool platformExists = false;
    bool configReadable = true;
    QString configError;
    bool installed = false;
    bool current = false;
    QStringList missingEvents;
    QStringList staleEvents;
    QJsonObject expectedByEvent;
    QStringList referencedCliPaths;
    QStringList referencedCliVersions;
    bool referenceStatusAvailable = false;

    static AiHookAgentStatus fromJson(const QJsonObject& object, ParseResult* result);
    QJsonObject toJson() const;
};

struct AiHooksStatusResult
{
    bool ok = false;
    QList<AiHookAgentStatus> results;
    QString error;
    static AiHooksStatusResult fromData(const QJsonObject& object, ParseResult* result);
    QJsonObject toJson() const;
};

} // namespace CliProtocol

Q_DECLARE_METATYPE(CliProtocol::HookFiredEvent)
Q_DECLARE_METATYPE(CliProtocol::CliResponse)
Q_DECLARE_METATYPE(CliProtocol::AiHooksStatusResult)
