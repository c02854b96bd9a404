#include "clihookmessage.h"

#include "cliprotocoltypes.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QSysInfo>

using CliProtocol::HookFiredEvent;

namespace {

QString firstString(const QJsonObject& payload, const QStringList& keys, const QString& fallback)
{
    for (const QString& key : keys) {
        const QString text = payload.value(key).toString().trimmed();
        if (!text.isEmpty())
            return text;
    }
    return fallback;
}

qint64 firstInteger(const QJsonObject& payload, const QStringList& keys)
{
    for (const QString& key : keys) {
        const QJsonValue value = payload.value(key);
        if (value.isDouble() && value.toDouble() > 0)
            return qint64(value.toDouble());
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        if (ok && parsed > 0)
            return parsed;
    }
    return 0;
}

bool firstBool(const QJsonObject& payload, const QStringList& keys)
{
    for (const QString& key : keys) {
        const QJsonValue value = payload.value(key);
        if (value.isBool())
            return value.toBool();
    }
    return false;
}

void copyStringField(QJsonObject& target, const QString& targetKey, const QJsonObject& payload, const QStringList& keys)
{
    const QString text = firstString(payload, keys, QString());
    if (!text.isEmpty())
        target.insert(targetKey, text);
}

QJsonArray normalizePidChain(const QJsonValue& value)
{
    QJsonArray out;
    if (!value.isArray())
        return out;
    for (const QJsonValue& item : value.toArray()) {
        qint64 pid = 0;
        if (item.isDouble()) {
            pid = qint64(item.toDouble());
        } else {
            bool ok = false;
            pid = item.toString().toLongLong(&ok, 10);
            if (!ok)
                continue;
        }
        if (pid >= 1)
            out.append(pid);
    }
    return out;
}

bool isCodexPermissionRequestCompatibilityEvent(const QString& agentId, const QString& eventName,
                                                const QJsonObject& payload)
{
    return agentId == QLatin1String("codex") && eventName == QLatin1String("PreToolUse")
        && firstString(payload, {QStringLiteral("tool_name"), QStringLiteral("toolName"), QStringLiteral("name")},
                       QString())
                   .compare(QLatin1String("request_permissions"), Qt::CaseInsensitive)
        == 0;
}

bool isValidState(const QString& state)
{
    static const QSet<QString> states{HookFiredEvent::StateIdle,      HookFiredEvent::StateThinking,
                                      HookFiredEvent::StateWorking,   HookFiredEvent::StateAttention,
                                      HookFiredEvent::StateNotification, HookFiredEvent::StateError,
                                      HookFiredEvent::StateSleeping,  HookFiredEvent::StateSweeping};
    return states.contains(state);
}

QHash<QString, QString> stateTable(const QString& agentId)
{
    const QString idle = HookFiredEvent::StateIdle, thinking = HookFiredEvent::StateThinking,
                  working = HookFiredEvent::StateWorking, attention = HookFiredEvent::StateAttention,
                  notification = HookFiredEvent::StateNotification, error = HookFiredEvent::StateError,
                  sleeping = HookFiredEvent::StateSleeping, sweeping = HookFiredEvent::StateSweeping;
    if (agentId == QLatin1String("claude-code"))
        return {{"SessionStart", idle},          {"UserPromptSubmit", thinking}, {"PreToolUse", working},
                {"PostToolUse", working},        {"PostToolUseFailure", error},  {"Stop", attention},
                {"StopFailure", error},          {"Notification", attention},    {"PermissionRequest", notification},
                {"PreCompact", sweeping}};
    if (agentId == QLatin1String("codex"))
        return {{"SessionStart", idle}, {"UserPromptSubmit", thinking}, {"PreToolUse", working},
                {"PostToolUse", working}, {"Stop", attention},          {"PermissionRequest", notification}};
    if (agentId == QLatin1String("gemini-cli"))
        return {{"SessionStart", idle},  {"SessionEnd", sleeping}, {"BeforeAgent", thinking},
                {"BeforeTool", working}, {"AfterTool", working},   {"AfterAgent", idle},
                {"Notification", notification}, {"PreCompress", sweeping}};
    if (agentId == QLatin1String("cursor-agent"))
        return {{"sessionStart", idle},        {"sessionEnd", sleeping},      {"beforeSubmitPrompt", thinking},
                {"userPromptSubmit", thinking}, {"preToolUse", working},      {"postToolUse", working},
                {"postToolUseFailure", error}, {"stop", attention},           {"stopFailure", error},
                {"notification", notification}, {"preCompact", sweeping},     {"afterAgentThought", thinking}};
    if (agentId == QLatin1String("codebuddy"))
        return {{"SessionStart", idle},   {"SessionEnd", sleeping}, {"UserPromptSubmit", thinking},
                {"PreToolUse", working},  {"PostToolUse", working}, {"Stop", attention},
                {"Notification", notification}, {"PreCompact", sweeping}, {"PermissionRequest", notification}};
    if (agentId == QLatin1String("kiro-cli"))
        return {{"agentSpawn", idle},          {"userPromptSubmit", thinking}, {"preToolUse", working},
                {"postToolUse", working},      {"postToolUseFailure", error},  {"stop", attention},
                {"stopFailure", error},        {"notification", notification}, {"SessionStart", idle},
                {"UserPromptSubmit", thinking}, {"PreToolUse", working},       {"PostToolUse", working},
                {"PostToolUseFailure", error}, {"Stop", attention},            {"StopFailure", error},
                {"Notification", notification}};
    if (agentId == QLatin1String("kimi-cli"))
        return {{"SessionStart", idle}, {"UserPromptSubmit", thinking}, {"PreToolUse", working},
                {"PostToolUse", working}, {"PostToolUseFailure", error}, {"Stop", attention},
                {"StopFailure", error},  {"Notification", notification}};
    if (agentId == QLatin1String("copilot-cli"))
        return {{"userPromptSubmit", thinking}, {"preToolUse", working},    {"postToolUse", working},
                {"postToolUseFailure", error},  {"agentStop", attention},   {"agentStopFailure", error}};
    return {};
}

QString resolveState(const QString& agentId, const QString& eventName, const QJsonObject& payload)
{
    if (eventName.compare(HookFiredEvent::EventSubagentStart, Qt::CaseInsensitive) == 0
        || eventName.compare(HookFiredEvent::EventSubagentStop, Qt::CaseInsensitive) == 0)
        return QString();
    if (isCodexPermissionRequestCompatibilityEvent(agentId, eventName, payload))
        return HookFiredEvent::StateNotification;
    const QString explicitState = payload.value(QStringLiteral("state")).toString().trimmed();
    if (isValidState(explicitState))
        return explicitState;
    if (agentId == QLatin1String("gemini-cli") && eventName == QLatin1String("AfterTool")) {
        const QJsonObject response = payload.value(QStringLiteral("tool_response")).toObject();
        const QJsonValue error = response.value(QStringLiteral("error"));
        // A boolean decides by its value; anything else that is present and not null is an error.
        const bool failed = error.isBool() ? error.toBool() : !(error.isUndefined() || error.isNull());
        if (failed)
            return HookFiredEvent::StateError;
    }
    return stateTable(agentId).value(eventName);
}

} // namespace

QString CliHookMessage::stdoutForHook(const QString& agentId, const QString& eventName)
{
    const bool allow = (agentId == QLatin1String("gemini-cli")
                        && (eventName == QLatin1String("BeforeTool") || eventName == QLatin1String("AfterTool")))
        || (agentId == QLatin1String("codebuddy") && eventName == QLatin1String("PreToolUse"));
    return allow ? QStringLiteral("{\"decision\":\"allow\"}") : QStringLiteral("{}");
}

CliHookBuildResult CliHookMessage::build(const QStringList& arguments, const QJsonObject& payload,
                                         const QString& shortHostName)
{
    QHash<QString, QString> options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (!arg.startsWith(QLatin1String("--")))
            continue;
        const int eq = arg.indexOf(QLatin1Char('='));
        if (eq >= 3) {
            options.insert(arg.mid(2, eq - 2), arg.mid(eq + 1));
        } else if (i + 1 < arguments.size()) {
            options.insert(arg.mid(2), arguments.at(++i));
        } else {
            options.insert(arg.mid(2), QStringLiteral("true"));
        }
    }

    CliHookBuildResult result;
    result.agentId = options.value(QStringLiteral("agent"));
    result.eventName = firstString(payload,
                                   {QStringLiteral("hook_event_name"), QStringLiteral("event"),
                                    QStringLiteral("eventName"), QStringLiteral("hookEventName")},
                                   options.value(QStringLiteral("event")));
    result.stdoutText = stdoutForHook(result.agentId, result.eventName);
    if (result.agentId.isEmpty() || result.eventName.isEmpty()) {
        result.error = QStringLiteral("hook mode requires --agent and --event.");
        return result;
    }
    const bool codexPermission = isCodexPermissionRequestCompatibilityEvent(result.agentId, result.eventName, payload);
    const QString state = resolveState(result.agentId, result.eventName, payload);
    if (state.isEmpty()) {
        result.skipped = true;
        return result;
    }

    QJsonObject params;
    params.insert(QStringLiteral("type"), HookFiredEvent::PayloadTypeState);
    params.insert(QStringLiteral("agent_id"), result.agentId);
    params.insert(QStringLiteral("hook_source"), QStringLiteral("tavelo-studio"));
    params.insert(QStringLiteral("session_id"),
                  firstString(payload,
                              {QStringLiteral("session_id"), QStringLiteral("sessionId"), QStringLiteral("conversation_id"),
                               QStringLiteral("thread_id"), QStringLiteral("turn_id")},
                              QStringLiteral("default")));
    params.insert(QStringLiteral("state"), state);
    params.insert(QStringLiteral("event"), result.eventName);
    params.insert(QStringLiteral("cwd"), firstString(payload, {QStringLiteral("cwd")}, QDir::currentPath()));
    const QString host = shortHostName.trimmed();
    params.insert(QStringLiteral("host"), host.isEmpty() ? QStringLiteral("localhost") : host);
    params.insert(QStringLiteral("platform"), QSysInfo::productType());
    params.insert(QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch());
    copyStringField(params, QStringLiteral("tool_name"), payload,
                    {QStringLiteral("tool_name"), QStringLiteral("toolName"), QStringLiteral("name")});
    copyStringField(params, QStringLiteral("model"), payload, {QStringLiteral("model")});
    copyStringField(params, QStringLiteral("provider"), payload, {QStringLiteral("provider")});
    const QString title = firstString(payload, {QStringLiteral("title"), QStringLiteral("session_title")}, QString());
    if (!title.isEmpty())
        params.insert(QStringLiteral("title"), title);
    if (const qint64 pid = firstInteger(payload, {QStringLiteral("sourcePid"), QStringLiteral("source_pid")}); pid > 0)
        params.insert(QStringLiteral("source_pid"), pid);
    if (const qint64 pid = firstInteger(payload, {QStringLiteral("agentPid"), QStringLiteral("agent_pid"),
                                                  QStringLiteral("claude_pid"), QStringLiteral("cursor_pid")});
        pid > 0)
        params.insert(QStringLiteral("agent_pid"), pid);
    if (const qint64 ts = firstInteger(payload, {QStringLiteral("timestamp"), QStringLiteral("time"), QStringLiteral("ts")});
        ts > 0)
        params.insert(QStringLiteral("timestamp"), ts);
    QJsonArray chain = normalizePidChain(payload.value(QStringLiteral("pidChain")));
    if (chain.isEmpty())
        chain = normalizePidChain(payload.value(QStringLiteral("pid_chain")));
    if (!chain.isEmpty())
        params.insert(QStringLiteral("pid_chain"), chain);
    if (codexPermission
        || firstBool(payload, {QStringLiteral("permission_suspect"), QStringLiteral("permissionSuspect")}))
        params.insert(QStringLiteral("permission_suspect"), true);
    if (firstBool(payload, {QStringLiteral("preserve_state"), QStringLiteral("preserveState")}))
        params.insert(QStringLiteral("preserve_state"), true);
    result.message = CliProtocol::makeHookFiredEvent(params, QString());
    return result;
}
