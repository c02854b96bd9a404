#include "cliaiagentactions.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

QJsonArray stringArrayToJson(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace

QJsonObject CliAiAgentActionPlan::toJson() const
{
    QJsonObject object{{QStringLiteral("type"), QStringLiteral("ai-action-plan")},
                       {QStringLiteral("agent_id"), agentId},
                       {QStringLiteral("action"), action},
                       {QStringLiteral("program"), program},
                       {QStringLiteral("arguments"), stringArrayToJson(arguments)},
                       {QStringLiteral("params"), params},
                       {QStringLiteral("dry_run"), dryRun},
                       {QStringLiteral("timeout_ms"), timeoutMs}};
    if (!configPath.isEmpty())
        object.insert(QStringLiteral("config"), configPath);
    if (!error.isEmpty())
        object.insert(QStringLiteral("error"), error);
    return object;
}

QJsonObject CliAiAgentActionResult::toJson() const
{
    QJsonObject object{{QStringLiteral("type"), QStringLiteral("ai-action-result")},
                       {QStringLiteral("success"), success},
                       {QStringLiteral("exit_code"), exitCode},
                       {QStringLiteral("exit_status"), exitStatus},
                       {QStringLiteral("stdout"), stdoutText},
                       {QStringLiteral("stderr"), stderrText},
                       {QStringLiteral("plan"), plan.toJson()}};
    if (!error.isEmpty())
        object.insert(QStringLiteral("error"), error);
    return object;
}

QStringList CliAiAgentActions::supportedActions()
{
    return {QStringLiteral("approve"),        QStringLiteral("reject"),         QStringLiteral("always-allow"),
            QStringLiteral("auto-approve-permissions"), QStringLiteral("focus-terminal"), QStringLiteral("select-option"),
            QStringLiteral("submit-multiselect"), QStringLiteral("switch-session"), QStringLiteral("collapse-panel"),
            QStringLiteral("open-model"),     QStringLiteral("previous-item"),  QStringLiteral("next-item")};
}

QList<QPair<QString, QString>> CliAiAgentActions::actionAliases()
{
    static const QList<QPair<QString, QStringList>> table = {
        {QStringLiteral("approve"), {QStringLiteral("allow"), QStringLiteral("accept"), QStringLiteral("批准"), QStringLiteral("允许")}},
        {QStringLiteral("reject"), {QStringLiteral("deny"), QStringLiteral("decline"), QStringLiteral("拒绝")}},
        {QStringLiteral("always-allow"), {QStringLiteral("always-approve"), QStringLiteral("allow-always"), QStringLiteral("始终允许")}},
        {QStringLiteral("auto-approve-permissions"), {QStringLiteral("auto-approve"), QStringLiteral("auto-allow"), QStringLiteral("自动批准权限")}},
        {QStringLiteral("focus-terminal"), {QStringLiteral("terminal"), QStringLiteral("jump-to-terminal"), QStringLiteral("goto-terminal"), QStringLiteral("跳转到终端")}},
        {QStringLiteral("select-option"), {QStringLiteral("select"), QStringLiteral("choose"), QStringLiteral("选择选项")}},
        {QStringLiteral("submit-multiselect"), {QStringLiteral("submit-multi-select"), QStringLiteral("multi-select"), QStringLiteral("提交多选")}},
        {QStringLiteral("switch-session"), {QStringLiteral("session"), QStringLiteral("切换会话")}},
        {QStringLiteral("collapse-panel"), {QStringLiteral("collapse"), QStringLiteral("收起面板")}},
        {QStringLiteral("open-model"), {QStringLiteral("model"), QStringLiteral("打开模型")}},
        {QStringLiteral("previous-item"), {QStringLiteral("previous"), QStringLiteral("prev"), QStringLiteral("up"), QStringLiteral("上一项")}},
        {QStringLiteral("next-item"), {QStringLiteral("next"), QStringLiteral("down"), QStringLiteral("下一项")}},
    };
    QList<QPair<QString, QString>> aliases;
    for (const auto& row : table) {
        aliases.append({row.first, row.first});
        for (const QString& alias : row.second)
            aliases.append({alias, row.first});
    }
    return aliases;
}

QJsonObject CliAiAgentActions::describe()
{
    const QJsonArray actions = QJsonArray::fromStringList(supportedActions());
    auto agent = [&actions](const QString& id, const QString& executable) {
        return QJsonObject{{QStringLiteral("agent_id"), id},
                           {QStringLiteral("executable"), executable},
                           {QStringLiteral("requires_command_template"), true},
                           {QStringLiteral("actions"), actions}};
    };
    const QJsonArray tokens = QJsonArray::fromStringList(
        {QStringLiteral("{agent}"), QStringLiteral("{agent_id}"), QStringLiteral("{action}"), QStringLiteral("{value}"),
         QStringLiteral("{option}"), QStringLiteral("{index}"), QStringLiteral("{session}"),
         QStringLiteral("{session_id}"), QStringLiteral("{model}")});
    return QJsonObject{
        {QStringLiteral("type"), QStringLiteral("ai-agent-actions")},
        {QStringLiteral("agents"),
         QJsonArray{agent(QStringLiteral("claude-code"), QStringLiteral("claude")),
                    agent(QStringLiteral("codex"), QStringLiteral("codex"))}},
        {QStringLiteral("actions"), actions},
        {QStringLiteral("config"),
         QJsonObject{{QStringLiteral("path_arg"), QStringLiteral("--config actions.json")},
                     {QStringLiteral("required"), true},
                     {QStringLiteral("tokens"), tokens}}}};
}

QString CliAiAgentActions::normalizedToken(const QString& text)
{
    QString token = text.trimmed().toLower();
    token.replace(QLatin1Char('_'), QLatin1Char('-'));
    token.replace(QLatin1Char(' '), QLatin1Char('-'));
    while (token.contains(QLatin1String("--")))
        token.replace(QLatin1String("--"), QLatin1String("-"));
    return token;
}

QString CliAiAgentActions::paramString(const QJsonObject& params, const QStringList& keys)
{
    for (const QString& key : keys) {
        const QJsonValue value = params.value(key);
        if (value.isString() && !value.toString().isEmpty())
            return value.toString();
        if (value.isBool() && value.toBool())
            return QStringLiteral("true");
    }
    return QString();
}

int CliAiAgentActions::positiveIntParam(const QJsonObject& params, const QString& key, int fallback)
{
    bool ok = false;
    const int value = params.value(key).toString().toInt(&ok, 10);
    return ok && value > 0 ? value : fallback;
}

QString CliAiAgentActions::expandTemplate(const QString& text, const CliAiAgentActionPlan& plan)
{
    QString out = text;
    out.replace(QStringLiteral("{agent}"), plan.agentId);
    out.replace(QStringLiteral("{agent_id}"), plan.agentId);
    out.replace(QStringLiteral("{action}"), plan.action);
    // QJsonObject keeps its keys sorted, which is the order the placeholders are replaced in.
    for (auto it = plan.params.constBegin(); it != plan.params.constEnd(); ++it) {
        const QString value = it.value().isBool() ? QStringLiteral("true") : it.value().toString();
        out.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), value);
    }
    return out;
}

CliAiAgentActionPlan CliAiAgentActions::buildPlan(const QStringList& arguments)
{
    CliAiAgentActionPlan plan;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--"))
            continue;
        const QString body = arg.mid(2);
        const int eq = body.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            plan.params.insert(body.left(eq), body.mid(eq + 1));
        } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))) {
            plan.params.insert(body, arguments.at(++i));
        } else {
            plan.params.insert(body, true);
        }
    }
    plan.dryRun = arguments.contains(QStringLiteral("--dry-run"));
    plan.configPath = paramString(plan.params, {QStringLiteral("config")});
    plan.timeoutMs = positiveIntParam(plan.params, QStringLiteral("timeout-ms"), 5000);
    if (!plan.params.contains(QStringLiteral("timeout-ms")))
        plan.timeoutMs = positiveIntParam(plan.params, QStringLiteral("timeout_ms"), plan.timeoutMs);
    plan.timeoutMs = qMin(plan.timeoutMs, kMaxTimeoutMs);

    const QString agent = normalizedToken(
        paramString(plan.params, {QStringLiteral("agent"), QStringLiteral("agent_id"), QStringLiteral("agent-id")}));
    if (agent == QLatin1String("claude") || agent == QLatin1String("claude-code"))
        plan.agentId = QStringLiteral("claude-code");
    else if (agent == QLatin1String("codex") || agent == QLatin1String("codex-cli"))
        plan.agentId = QStringLiteral("codex");
    else
        plan.agentId = agent;

    const QString actionText = paramString(plan.params, {QStringLiteral("action")}).trimmed();
    const QList<QPair<QString, QString>> aliases = actionAliases();
    auto lookup = [&aliases](const QString& word) {
        for (const auto& alias : aliases) {
            if (alias.first == word)
                return alias.second;
        }
        return QString();
    };
    plan.action = lookup(actionText);
    if (plan.action.isEmpty())
        plan.action = lookup(normalizedToken(actionText));

    if (plan.agentId.isEmpty())
        plan.error = QStringLiteral("ai-action requires --agent.");
    else if (plan.agentId != QLatin1String("claude-code") && plan.agentId != QLatin1String("codex"))
        plan.error = QStringLiteral("Unsupported AI agent '%1'. Supported agents: claude-code, codex.").arg(plan.agentId);
    else if (plan.action.isEmpty())
        plan.error = QStringLiteral("ai-action requires a supported --action. Supported actions: %1.")
                         .arg(supportedActions().join(QStringLiteral(", ")));
    if (!plan.error.isEmpty())
        return plan;

    bool found = false;
    if (!plan.configPath.trimmed().isEmpty()) {
        QFile file(plan.configPath);
        if (!file.open(QIODevice::ReadOnly)) {
            plan.error = QStringLiteral("Failed to read action config '%1': %2").arg(plan.configPath, file.errorString());
            return plan;
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            const QString why = parseError.error != QJsonParseError::NoError
                ? parseError.errorString()
                : QStringLiteral("not a JSON object");
            plan.error = QStringLiteral("Invalid action config '%1': %2").arg(plan.configPath, why);
            return plan;
        }
        const QJsonObject agents = document.object().value(QStringLiteral("agents")).toObject();
        QJsonObject entry = agents.value(plan.agentId).toObject();
        if (plan.agentId == QLatin1String("claude-code") && entry.isEmpty())
            entry = agents.value(QStringLiteral("claude")).toObject();
        const QJsonObject actionObject = entry.value(QStringLiteral("actions")).toObject().value(plan.action).toObject();
        if (!actionObject.isEmpty()) {
            found = true;
            const QString program = actionObject.value(QStringLiteral("program")).toString().trimmed();
            if (!program.isEmpty())
                plan.program = expandTemplate(program, plan);
            if (actionObject.contains(QStringLiteral("args"))) {
                for (const QJsonValue& value : actionObject.value(QStringLiteral("args")).toArray())
                    plan.arguments << expandTemplate(value.toVariant().toString(), plan);
            }
        }
    }
    // The one shape the file is read in, spelled out for this agent and action: a user cannot
    // guess it from the error alone.
    if (!found)
        plan.error = QStringLiteral("No action command configured for '%1/%2'. Provide --config with a command template. "
                                    "The file is read as {\"agents\":{\"%1\":{\"actions\":{\"%2\":{\"program\":\"...\","
                                    "\"args\":[\"...\"]}}}}}; a template may use {agent}, {action} and any --key as {key}.")
                         .arg(plan.agentId, plan.action);
    else if (plan.program.trimmed().isEmpty())
        plan.error = QStringLiteral("No executable configured for '%1/%2'.").arg(plan.agentId, plan.action);
    return plan;
}

void CliAiAgentActions::executeAsync(const CliAiAgentActionPlan& plan, QObject* context,
                                     std::function<void(const CliAiAgentActionResult&)> done)
{
    auto result = std::make_shared<CliAiAgentActionResult>();
    result->plan = plan;
    if (!plan.error.isEmpty()) {
        result->error = plan.error;
        QTimer::singleShot(0, context, [result, done] { done(*result); });
        return;
    }
    // The process belongs to context, so a relay that shuts down takes its actions with it.
    auto* process = new QProcess(context);
    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    auto finished = std::make_shared<bool>(false);
    auto timedOut = std::make_shared<bool>(false);
    auto finish = [process, result, done, finished] {
        if (*finished)
            return;
        *finished = true;
        done(*result);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::errorOccurred, context, [process, result, finish](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            result->error = process->errorString();
            finish();
        }
    });
    QObject::connect(process, &QProcess::finished, context,
                     [process, result, finish, timer, timedOut](int code, QProcess::ExitStatus status) {
                         timer->stop();
                         if (*timedOut)
                             return;
                         result->exitCode = code;
                         result->exitStatus = status == QProcess::CrashExit ? QStringLiteral("crash")
                                                                            : QStringLiteral("normal");
                         result->stdoutText = QString::fromLocal8Bit(process->readAllStandardOutput());
                         result->stderrText = QString::fromLocal8Bit(process->readAllStandardError());
                         result->success = status == QProcess::NormalExit && code == 0;
                         if (!result->success)
                             result->error = process->errorString();
                         finish();
                     });
    QObject::connect(timer, &QTimer::timeout, context, [process, result, plan, finish, timedOut] {
        *timedOut = true;
        result->error = QStringLiteral("Timed out after %1 ms.").arg(plan.timeoutMs);
        process->kill();
        process->waitForFinished(200);
        result->stdoutText = QString::fromLocal8Bit(process->readAllStandardOutput());
        result->stderrText = QString::fromLocal8Bit(process->readAllStandardError());
        finish();
    });
    process->setProgram(plan.program);
    process->setArguments(plan.arguments);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    timer->start(plan.timeoutMs);
    process->start();
}

CliAiAgentActionResult CliAiAgentActions::execute(const CliAiAgentActionPlan& plan)
{
    CliAiAgentActionResult out;
    QEventLoop loop;
    bool done = false;
    executeAsync(plan, &loop, [&](const CliAiAgentActionResult& result) {
        out = result;
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    return out;
}
