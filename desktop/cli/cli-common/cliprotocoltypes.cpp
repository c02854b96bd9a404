#include "cliprotocoltypes.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace CliProtocol {

namespace {

const QString kType = QStringLiteral("type");
const QString kAction = QStringLiteral("action");
const QString kParams = QStringLiteral("params");
const QString kRequestId = QStringLiteral("requestId");

void succeed(ParseResult* result)
{
    if (result) {
        result->ok = true;
        result->error.clear();
    }
}

void fail(ParseResult* result, const QString& error)
{
    if (result) {
        result->ok = false;
        result->error = error;
    }
}

QString stringValue(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString().trimmed() : QString();
}

QString firstString(const QJsonObject& object, const QString& key, const QString& aliasKey)
{
    const QString value = stringValue(object, key);
    return value.isEmpty() ? stringValue(object, aliasKey) : value;
}

bool isInt32(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    return std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<qint32>::min()
        && d <= std::numeric_limits<qint32>::max();
}

int intValue(const QJsonObject& object, const QString& key, int defaultValue)
{
    const QJsonValue value = object.value(key);
    return isInt32(value) ? int(value.toDouble()) : defaultValue;
}

bool boolValue(const QJsonObject& object, const QString& key, bool defaultValue)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : defaultValue;
}

// Truncated toward zero; a number outside the signed 64-bit range reads 0 rather than whatever
// an out-of-range conversion would give.
qint64 int64Value(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    const double d = std::trunc(value.toDouble());
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return 0;
    return qint64(d);
}

bool matchesEnvelope(const MessageEnvelope& envelope, const QString& expectedType,
                     const QString& expectedAction, ParseResult* result)
{
    if (envelope.type != expectedType) {
        fail(result, QStringLiteral("Expected message type '%1', got '%2'.").arg(expectedType, envelope.type));
        return false;
    }
    if (envelope.action != expectedAction) {
        fail(result, QStringLiteral("Expected action '%1', got '%2'.").arg(expectedAction, envelope.action));
        return false;
    }
    succeed(result);
    return true;
}

void putString(QJsonObject& object, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        object.insert(key, value);
}

void putInt64(QJsonObject& object, const QString& key, qint64 value)
{
    if (value > 0)
        object.insert(key, QJsonValue(value));
}

// The companion's option names: nothing that could read as "--key=value" or as a second option.
bool isOptionName(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]*$"));
    return pattern.match(key).hasMatch();
}

} // namespace

QString eventType() { return QStringLiteral("event"); }
QString requestType() { return QStringLiteral("request"); }
QString ackType() { return QStringLiteral("ack"); }
QString responseType() { return QStringLiteral("response"); }

QString pingAction() { return QStringLiteral("ping"); }
QString hookFiredAction() { return QStringLiteral("hook-fired"); }
QString aiProjectsAction() { return QStringLiteral("ai-projects"); }
QString aiSessionsAction() { return QStringLiteral("ai-sessions"); }
QString aiActionAction() { return QStringLiteral("ai-action"); }
QString aiHooksStatusAction() { return QStringLiteral("ai-hooks-status"); }

QStringList applicationRequestActions() { return {aiProjectsAction(), aiSessionsAction(), pingAction()}; }

QString unknownCommandError(const QString& action) { return QStringLiteral("Unknown command: '%1'").arg(action); }

MessageEnvelope MessageEnvelope::fromJson(const QJsonObject& object, ParseResult* result)
{
    MessageEnvelope envelope;
    envelope.type = stringValue(object, kType);
    envelope.action = stringValue(object, kAction);
    envelope.requestId = stringValue(object, kRequestId);
    envelope.params = object.value(kParams).toObject();
    if (envelope.type.isEmpty())
        fail(result, QStringLiteral("Missing 'type' field."));
    else if (envelope.action.isEmpty())
        fail(result, QStringLiteral("Missing 'action' field."));
    else
        succeed(result);
    return envelope;
}

QJsonObject MessageEnvelope::toJson() const
{
    return makeMessage(type, action, params, requestId);
}

QJsonObject addRequestId(QJsonObject object, const QString& requestId)
{
    if (!requestId.isEmpty())
        object.insert(kRequestId, requestId);
    return object;
}

QJsonObject makeMessage(const QString& type, const QString& action, const QJsonObject& params,
                        const QString& requestId)
{
    return addRequestId(QJsonObject{{kType, type}, {kAction, action}, {kParams, params}}, requestId);
}

QJsonObject makeEvent(const QString& action, const QJsonObject& params, const QString& requestId)
{
    return makeMessage(eventType(), action, params, requestId);
}

QJsonObject makeRequest(const QString& action, const QJsonObject& params, const QString& requestId)
{
    return makeMessage(requestType(), action, params, requestId);
}

QJsonObject makeAck(const QString& requestId, bool received)
{
    return addRequestId(QJsonObject{{kType, ackType()}, {QStringLiteral("received"), received}}, requestId);
}

QJsonObject makeResponse(const QJsonObject& data, const QString& requestId)
{
    return addRequestId(
        QJsonObject{{kType, responseType()}, {QStringLiteral("success"), true}, {QStringLiteral("data"), data}},
        requestId);
}

QJsonObject makeErrorResponse(const QString& error, const QString& requestId)
{
    return addRequestId(
        QJsonObject{{kType, responseType()}, {QStringLiteral("success"), false}, {QStringLiteral("error"), error}},
        requestId);
}

QJsonObject makePingEvent(const QString& requestId) { return makeEvent(pingAction(), {}, requestId); }
QJsonObject makePingRequest(const QString& requestId) { return makeRequest(pingAction(), {}, requestId); }

QJsonObject makeHookFiredEvent(const QJsonObject& params, const QString& requestId)
{
    return makeEvent(hookFiredAction(), params, requestId);
}

QJsonObject makeAiProjectsRequest(const QString& agentId, const QString& home, const QString& requestId,
                                  int limit)
{
    QJsonObject params{{QStringLiteral("agent_id"), agentId}};
    putString(params, QStringLiteral("home"), home);
    if (limit > 0)
        params.insert(QStringLiteral("limit"), limit);
    return makeRequest(aiProjectsAction(), params, requestId);
}

QJsonObject makeAiSessionsRequest(const QString& agentId, const QString& projectId, const QString& home,
                                  const QString& requestId, int limit)
{
    QJsonObject params{{QStringLiteral("agent_id"), agentId}};
    putString(params, QStringLiteral("project_id"), projectId);
    putString(params, QStringLiteral("home"), home);
    if (limit > 0)
        params.insert(QStringLiteral("limit"), limit);
    return makeRequest(aiSessionsAction(), params, requestId);
}

QJsonObject makeAiActionRequest(const QJsonObject& params, const QString& requestId)
{
    return makeRequest(aiActionAction(), params, requestId);
}

QJsonObject makeAiHooksStatusRequest(const QStringList& agentIds, const QStringList& hookPaths,
                                     const QString& requestId)
{
    QJsonObject params;
    const QJsonArray agents = stringListToJsonArray(agentIds);
    const QJsonArray paths = stringListToJsonArray(hookPaths);
    if (!agents.isEmpty())
        params.insert(QStringLiteral("agent_ids"), agents);
    if (!paths.isEmpty())
        params.insert(QStringLiteral("hook_paths"), paths);
    return makeRequest(aiHooksStatusAction(), params, requestId);
}

QJsonArray stringListToJsonArray(const QStringList& list)
{
    QJsonArray array;
    for (const QString& entry : list) {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            array.append(trimmed);
    }
    return array;
}

QStringList stringListFromJsonValue(const QJsonValue& value)
{
    QStringList list;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            const QString text = item.isString() ? item.toString().trimmed() : QString();
            if (!text.isEmpty())
                list.append(text);
        }
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (!text.isEmpty())
            list.append(text);
    }
    return list;
}

// ---- ping ----

PingEvent PingEvent::fromJson(const MessageEnvelope& envelope, ParseResult* result)
{
    PingEvent record;
    record.requestId = envelope.requestId;
    matchesEnvelope(envelope, eventType(), pingAction(), result);
    return record;
}

QJsonObject PingEvent::toJson() const { return makePingEvent(requestId); }

PingRequest PingRequest::fromJson(const MessageEnvelope& envelope, ParseResult* result)
{
    PingRequest record;
    record.requestId = envelope.requestId;
    matchesEnvelope(envelope, requestType(), pingAction(), result);
    return record;
}

QJsonObject PingRequest::toJson() const { return makePingRequest(requestId); }

// ---- hook-fired ----

const QString HookFiredEvent::PayloadTypeState = QStringLiteral("state");
const QString HookFiredEvent::StateIdle = QStringLiteral("idle");
const QString HookFiredEvent::StateThinking = QStringLiteral("thinking");
const QString HookFiredEvent::StateWorking = QStringLiteral("working");
const QString HookFiredEvent::StateNotification = QStringLiteral("notification");
const QString HookFiredEvent::StateAttention = QStringLiteral("attention");
const QString HookFiredEvent::StateError = QStringLiteral("error");
const QString HookFiredEvent::StateSleeping = QStringLiteral("sleeping");
const QString HookFiredEvent::StateSweeping = QStringLiteral("sweeping");
const QString HookFiredEvent::EventSessionStart = QStringLiteral("SessionStart");
const QString HookFiredEvent::EventUserPromptSubmit = QStringLiteral("UserPromptSubmit");
const QString HookFiredEvent::EventPreToolUse = QStringLiteral("PreToolUse");
const QString HookFiredEvent::EventPostToolUse = QStringLiteral("PostToolUse");
const QString HookFiredEvent::EventPostToolUseFailure = QStringLiteral("PostToolUseFailure");
const QString HookFiredEvent::EventStop = QStringLiteral("Stop");
const QString HookFiredEvent::EventStopFailure = QStringLiteral("StopFailure");
const QString HookFiredEvent::EventSubagentStart = QStringLiteral("SubagentStart");
const QString HookFiredEvent::EventSubagentStop = QStringLiteral("SubagentStop");
const QString HookFiredEvent::EventNotification = QStringLiteral("Notification");
const QString HookFiredEvent::EventPermissionRequest = QStringLiteral("PermissionRequest");
const QString HookFiredEvent::EventPreCompact = QStringLiteral("PreCompact");

HookFiredEvent HookFiredEvent::fromJson(const MessageEnvelope& envelope, ParseResult* result)
{
    HookFiredEvent e;
    e.requestId = envelope.requestId;
    if (!matchesEnvelope(envelope, eventType(), hookFiredAction(), result))
        return e;
    const QJsonObject& p = envelope.params;
    e.type = stringValue(p, QStringLiteral("type"));
    e.agentId = firstString(p, QStringLiteral("agent_id"), QStringLiteral("agent"));
    e.hookSource = stringValue(p, QStringLiteral("hook_source"));
    e.sessionId = firstString(p, QStringLiteral("session_id"), QStringLiteral("sessionId"));
    e.state = stringValue(p, QStringLiteral("state"));
    e.event = stringValue(p, QStringLiteral("event"));
    e.cwd = stringValue(p, QStringLiteral("cwd"));
    e.host = stringValue(p, QStringLiteral("host"));
    e.platform = stringValue(p, QStringLiteral("platform"));
    e.timestamp = int64Value(p, QStringLiteral("timestamp"));
    e.toolName = firstString(p, QStringLiteral("tool_name"), QStringLiteral("toolName"));
    e.model = stringValue(p, QStringLiteral("model"));
    e.provider = stringValue(p, QStringLiteral("provider"));
    e.title = stringValue(p, QStringLiteral("title"));
    e.sourcePid = int64Value(p, QStringLiteral("source_pid"));
    e.agentPid = int64Value(p, QStringLiteral("agent_pid"));
    e.pidChain = p.value(QStringLiteral("pid_chain")).toArray();
    e.permissionSuspect = boolValue(p, QStringLiteral("permission_suspect"), false);
    e.preserveState = boolValue(p, QStringLiteral("preserve_state"), false);
    succeed(result);
    return e;
}

QJsonObject HookFiredEvent::paramsToJson() const
{
    QJsonObject p;
    putString(p, QStringLiteral("type"), type);
    putString(p, QStringLiteral("agent_id"), agentId);
    putString(p, QStringLiteral("hook_source"), hookSource);
    putString(p, QStringLiteral("session_id"), sessionId);
    putString(p, QStringLiteral("state"), state);
    putString(p, QStringLiteral("event"), event);
    putString(p, QStringLiteral("cwd"), cwd);
    putString(p, QStringLiteral("host"), host);
    putString(p, QStringLiteral("platform"), platform);
    putString(p, QStringLiteral("tool_name"), toolName);
    putString(p, QStringLiteral("model"), model);
    putString(p, QStringLiteral("provider"), provider);
    putString(p, QStringLiteral("title"), title);
    putInt64(p, QStringLiteral("timestamp"), timestamp);
    putInt64(p, QStringLiteral("source_pid"), sourcePid);
    putInt64(p, QStringLiteral("agent_pid"), agentPid);
    if (!pidChain.isEmpty())
        p.insert(QStringLiteral("pid_chain"), pidChain);
    if (permissionSuspect)
        p.insert(QStringLiteral("permission_suspect"), true);
    if (preserveState)
        p.insert(QStringLiteral("preserve_state"), true);
    return p;
}

QJsonObject HookFiredEvent::toJson() const { return makeHookFiredEvent(paramsToJson(), requestId); }

// ---- catalogue requests ----

AiProjectsRequest AiProjectsRequest::fromJson(const MessageEnvelope& envelope, ParseResult* result)
{
    AiProjectsRequest r;
    r.requestId = envelope.requestId;
    if (!matchesEnvelope(envelope, requestType(), aiProjectsAction(), result))
        return r;
    r.agentId = firstString(envelope.params, QStringLiteral("agent_id"), QStringLiteral("agent"));
    r.home = stringValue(envelope.params, QStringLiteral("home"));
    r.limit = qMax(0, intValue(envelope.params, QStringLiteral("limit"), 0));
    if (r.agentId.isEmpty())
        fail(result, QStringLiteral("ai-projects requires 'agent_id'."));
    return r;
}

QJsonObject AiProjectsRequest::toJson() const { return makeAiProjectsRequest(agentId, home, requestId, limit); }

AiSessionsRequest AiSessionsRequest::fromJson(const MessageEnvelope& envelope, ParseResult* result)
{
    AiSessionsRequest r;
    r.requestId = envelope.requestId;
    if (!matchesEnvelope(envelope, requestType(), aiSessionsAction(), result))
        return r;
    r.agentId = firstString(envelope.params, QStringLiteral("agent_id"), QStringLiteral("agent"));
    r.projectId = firstString(envelope.params, QStringLiteral("project_id"), QStringLiteral("project"));
    r.home = stringValue(envelope.params, QStringLiteral("home"));
    r.limit = qMax(0, intValue(envelope.params, QStringLiteral("limit"), 0));
    if (r.agentId.isEmpty())
        fail(result, QStringLiteral("ai-sessions requires 'agent_id'."));
    return r;
}

QJsonObject AiSessionsRequest::toJson() const
{
    return makeAiSessionsRequest(agentId, projectId, home, requestId, limit);
}

// ---- agent action ----

AiActionRequest AiActionRequest::fromJson(const MessageEnvelope& envelope, ParseResult* result)
{
    AiActionRequest r;
    r.requestId = envelope.requestId;
    if (!matchesEnvelope(envelope, requestType(), aiActionAction(), result))
        return r;
    const QJsonObject& p = envelope.params;
    r.agentId = firstString(p, QStringLiteral("agent_id"), QStringLiteral("agent"));
    if (r.agentId.isEmpty())
        r.agentId = stringValue(p, QStringLiteral("agent-id"));
    r.action = stringValue(p, QStringLiteral("action"));
    r.params = p;
    r.dryRun = boolValue(p, QStringLiteral("dry_run"), boolValue(p, QStringLiteral("dry-run"), false));
    r.timeoutMs = intValue(p, QStringLiteral("timeout_ms"), intValue(p, QStringLiteral("timeout-ms"), 5000));
    if (r.agentId.isEmpty())
        fail(result, QStringLiteral("ai-action requires 'agent_id'."));
    else if (r.action.isEmpty())
        fail(result, QStringLiteral("ai-action requires 'action'."));
    return r;
}

QJsonObject AiActionRequest::paramsToJson() const
{
    QJsonObject p = params;
    p.remove(QStringLiteral("config"));
    p.insert(QStringLiteral("agent_id"), agentId);
    p.insert(QStringLiteral("action"), action);
    if (dryRun)
        p.insert(QStringLiteral("dry_run"), true);
    if (timeoutMs > 0)
        p.insert(QStringLiteral("timeout_ms"), timeoutMs);
    return p;
}

QJsonObject AiActionRequest::toJson() const { return makeAiActionRequest(paramsToJson(), requestId); }

QStringList AiActionRequest::toArguments() const
{
    static const QStringList reserved = {
        QStringLiteral("agent"),      QStringLiteral("agent_id"),   QStringLiteral("agent-id"),
        QStringLiteral("action"),     QStringLiteral("config"),     QStringLiteral("dry_run"),
        QStringLiteral("dry-run"),    QStringLiteral("timeout_ms"), QStringLiteral("timeout-ms"),
    };
    QStringList args{QStringLiteral("--agent"), agentId, QStringLiteral("--action"), action};
    if (dryRun)
        args << QStringLiteral("--dry-run");
    if (timeoutMs > 0)
        args << QStringLiteral("--timeout-ms") << QString::number(timeoutMs);
    // QJsonObject keeps its keys sorted, so this walk is in ascending key order.
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        if (reserved.contains(key) || value.isNull() || value.isUndefined() || !isOptionName(key))
            continue;
        QString text;
        if (value.isBool())
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.isDouble())
            text = QString::number(isInt32(value) ? int(value.toDouble()) : 0);
        else if (value.isString())
            text = value.toString();
        args << QStringLiteral("--") + key << text;
    }
    return args;
}

// ---- replies ----

AckResponse AckResponse::fromJson(const QJsonObject& reply, ParseResult* result)
{
    AckResponse r;
    const QJsonValue type = reply.value(kType);
    if (!type.isString() || type.toString() != ackType()) {
        fail(result, QStringLiteral("Expected response type '%1'.").arg(ackType()));
        return r;
    }
    r.requestId = stringValue(reply, kRequestId);
    r.received = boolValue(reply, QStringLiteral("received"), false);
    succeed(result);
    return r;
}

QJsonObject AckResponse::toJson() const { return makeAck(requestId, received); }

CliResponse CliResponse::fromJson(const QJsonObject& reply, ParseResult* result)
{
    CliResponse r;
    const QJsonValue type = reply.value(kType);
    if (!type.isString() || type.toString() != responseType()) {
        fail(result, QStringLiteral("Expected response type '%1'.").arg(responseType()));
        return r;
    }
    r.requestId = stringValue(reply, kRequestId);
    r.success = boolValue(reply, QStringLiteral("success"), false);
    r.data = reply.value(QStringLiteral("data")).toObject();
    const QJsonValue error = reply.value(QStringLiteral("error"));
    r.error = error.isString() ? error.toString() : QString();
    succeed(result);
    return r;
}

QJsonObject CliResponse::toJson() const
{
    return success ? makeResponse(data, requestId) : makeErrorResponse(error, requestId);
}

// ---- hook status ----

AiHooksStatusRequest AiHooksStatusRequest::fromJson(const MessageEnvelope& envelope, ParseResult* result)
{
    AiHooksStatusRequest r;
    r.requestId = envelope.requestId;
    if (!matchesEnvelope(envelope, requestType(), aiHooksStatusAction(), result))
        return r;
    const QJsonObject& p = envelope.params;
    r.agentIds = stringListFromJsonValue(p.value(QStringLiteral("agent_ids")));
    if (r.agentIds.isEmpty())
        r.agentIds = stringListFromJsonValue(p.value(QStringLiteral("agents")));
    const QString single = firstString(p, QStringLiteral("agent_id"), QStringLiteral("agent"));
    if (!single.isEmpty() && !r.agentIds.contains(single))
        r.agentIds.append(single);
    r.hookPaths = stringListFromJsonValue(p.value(QStringLiteral("hook_paths")));
    if (r.hookPaths.isEmpty())
        r.hookPaths = stringListFromJsonValue(p.value(QStringLiteral("hook_path")));
    succeed(result);
    return r;
}

QJsonObject AiHooksStatusRequest::paramsToJson() const
{
    return makeAiHooksStatusRequest(agentIds, hookPaths, QString()).value(kParams).toObject();
}

QJsonObject AiHooksStatusRequest::toJson() const
{
    return makeAiHooksStatusRequest(agentIds, hookPaths, requestId);
}

QStringList AiHooksStatusRequest::toArguments() const
{
    QStringList args{QStringLiteral("install-ai-hooks"), QStringLiteral("--check")};
    for (const QString& id : agentIds) {
        if (!id.trimmed().isEmpty())
            args << QStringLiteral("--agent") << id.trimmed();
    }
    for (const QString& path : hookPaths) {
        if (!path.trimmed().isEmpty())
            args << QStringLiteral("--hook-path") << path.trimmed();
    }
    return args;
}

AiHookAgentStatus AiHookAgentStatus::fromJson(const QJsonObject& o, ParseResult* result)
{
    auto flag = [&o](const char* snake, const char* camel, bool def) {
        return boolValue(o, QLatin1String(snake), boolValue(o, QLatin1String(camel), def));
    };
    auto list = [&o](const char* snake, const char* camel) {
        QStringList l = stringListFromJsonValue(o.value(QLatin1String(snake)));
        return l.isEmpty() ? stringListFromJsonValue(o.value(QLatin1String(camel))) : l;
    };
    AiHookAgentStatus s;
    s.agentId = firstString(o, QStringLiteral("agent_id"), QStringLiteral("agentId"));
    s.label = stringValue(o, QStringLiteral("label"));
    s.configPath = firstString(o, QStringLiteral("config_path"), QStringLiteral("configPath"));
    s.configError = firstString(o, QStringLiteral("config_error"), QStringLiteral("configError"));
    s.platformExists = flag("platform_exists", "platformExists", false);
    s.configReadable = flag("config_readable", "configReadable", true);
    s.installed = boolValue(o, QStringLiteral("installed"), false);
    s.current = boolValue(o, QStringLiteral("current"), false);
    s.missingEvents = list("missing_events", "missingEvents");
    s.staleEvents = list("stale_events", "staleEvents");
    s.expectedByEvent = o.value(QStringLiteral("expected_by_event")).toObject();
    if (s.expectedByEvent.isEmpty())
        s.expectedByEvent = o.value(QStringLiteral("expectedByEvent")).toObject();
    s.referencedCliPaths = list("referenced_cli_paths", "referencedCliPaths");
    s.referencedCliVersions = list("referenced_cli_versions", "referencedCliVersions");
    s.referenceStatusAvailable =
        (o.value(QStringLiteral("referenced_cli_paths")).isArray() || o.value(QStringLiteral("referencedCliPaths")).isArray())
        && (o.value(QStringLiteral("referenced_cli_versions")).isArray()
            || o.value(QStringLiteral("referencedCliVersions")).isArray());
    if (s.agentId.isEmpty())
        fail(result, QStringLiteral("AI hook status item requires 'agentId'."));
    else
        succeed(result);
    return s;
}

QJsonObject AiHookAgentStatus::toJson() const
{
    QJsonObject o;
    putString(o, QStringLiteral("agentId"), agentId);
    putString(o, QStringLiteral("label"), label);
    putString(o, QStringLiteral("configPath"), configPath);
    putString(o, QStringLiteral("configError"), configError);
    o.insert(QStringLiteral("platformExists"), platformExists);
    o.insert(QStringLiteral("configReadable"), configReadable);
    o.insert(QStringLiteral("installed"), installed);
    o.insert(QStringLiteral("current"), current);
    o.insert(QStringLiteral("referenceStatusAvailable"), referenceStatusAvailable);
    o.insert(QStringLiteral("missingEvents"), stringListToJsonArray(missingEvents));
    o.insert(QStringLiteral("staleEvents"), stringListToJsonArray(staleEvents));
    o.insert(QStringLiteral("referencedCliPaths"), stringListToJsonArray(referencedCliPaths));
    o.insert(QStringLiteral("referencedCliVersions"), stringListToJsonArray(referencedCliVersions));
    o.insert(QStringLiteral("expectedByEvent"), expectedByEvent);
    return o;
}

AiHooksStatusResult AiHooksStatusResult::fromData(const QJsonObject& object, ParseResult* result)
{
    AiHooksStatusResult r;
    r.ok = boolValue(object, QStringLiteral("ok"), false);
    r.error = stringValue(object, QStringLiteral("error"));
    for (const QJsonValue& item : object.value(QStringLiteral("results")).toArray()) {
        ParseResult itemResult;
        const AiHookAgentStatus status = AiHookAgentStatus::fromJson(item.toObject(), &itemResult);
        if (!itemResult.ok) {
            fail(result, itemResult.error);
            return r;
        }
        r.results.append(status);
    }
    succeed(result);
    return r;
}

QJsonObject AiHooksStatusResult::toJson() const
{
    QJsonArray items;
    for (const AiHookAgentStatus& status : results)
        items.append(status.toJson());
    QJsonObject o{{QStringLiteral("ok"), ok}, {QStringLiteral("results"), items}};
    putString(o, QStringLiteral("error"), error);
    return o;
}

} // namespace CliProtocol
