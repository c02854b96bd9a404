#include "cliapplicationrunner.h"

#include "aisessioncatalog.h"
#include "cliaiagentactions.h"
#include "clihookmessage.h"
#include "clihooksingletonserver.h"
#include "cliipcclient.h"
#include "clinoderunner.h"
#include "cliprotocoltypes.h"
#include "cliversionmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>

#include <cstdio>
#include <unistd.h>

using namespace CliProtocol;

namespace {

const QString kInstaller = QStringLiteral("installers/install.js");
const QString kParentVersionVariable = QStringLiteral("TSTUDIO_CLI_CLEANUP_PARENT_VERSION");
constexpr int kInspectionTimeoutMs = 60000;

void printError(const QString& text)
{
    std::fprintf(stderr, "Error: %s\n", text.toLocal8Bit().constData());
}

bool isGenericCommand(const QStringList& arguments)
{
    return !arguments.isEmpty()
        && (arguments.first() == QLatin1String("event") || arguments.first() == QLatin1String("request"));
}

// What run() treats as hook mode, so the hand-off and the dispatch agree.
bool isHookRun(const QStringList& arguments)
{
    static const QSet<QString> commands{
        QStringLiteral("--singleton-server"),  QStringLiteral("--singleton-stop"),  QStringLiteral("node"),
        QStringLiteral("install-ai-hooks"),    QStringLiteral("--install-ai-hooks"), QStringLiteral("uninstall-ai-hooks"),
        QStringLiteral("--uninstall-ai-hooks"), QStringLiteral("update"),           QStringLiteral("cleanup"),
        QStringLiteral("ai-projects"),         QStringLiteral("ai-actions"),        QStringLiteral("ai-action"),
        QStringLiteral("ai-sessions")};
    return !arguments.isEmpty() && !commands.contains(arguments.first()) && !isGenericCommand(arguments)
        && !arguments.contains(QStringLiteral("--stdin")) && CliApplicationRunner::containsAgentSwitch(arguments);
}

// The catalogue's answer stays as it is on standard output (the session list reads it); a
// person at the terminal is told the reason and the accepted agents.
void reportCatalogueError(const QJsonObject& answer)
{
    const QString error = answer.value(QStringLiteral("error")).toString();
    if (!error.isEmpty())
        printError(error + QStringLiteral(" Supported agents: claude-code, codex."));
}

const QStringList& commandWords()
{
    static const QStringList words{QStringLiteral("node"),        QStringLiteral("install-ai-hooks"),
                                   QStringLiteral("uninstall-ai-hooks"), QStringLiteral("update"),
                                   QStringLiteral("cleanup"),     QStringLiteral("ai-projects"),
                                   QStringLiteral("ai-actions"),  QStringLiteral("ai-action"),
                                   QStringLiteral("ai-sessions"), QStringLiteral("event"),
                                   QStringLiteral("request")};
    return words;
}

QJsonObject singletonStopRequest()
{
    return makeMessage(requestType(), QStringLiteral("singleton-stop"), QJsonObject(), QString());
}

// quiet: the installer's output is discarded (a hand-off's refresh must not mix into the
// output of the command handed over, nor read its standard input).
int installAiHooks(const QStringList& arguments, bool quiet)
{
    const QString latest = CliVersionManager::latestExecutablePath(QCoreApplication::applicationFilePath());
    QStringList agents;
    QStringList passThrough;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--check") || arg == QLatin1String("--dry-run")
            || arg.startsWith(QLatin1String("--hook-path="))) {
            passThrough << arg;
        } else if (arg.startsWith(QLatin1String("--agent="))) {
            agents << arg;
        } else if (arg == QLatin1String("--agent") && i + 1 < arguments.size()) {
            agents << arg << arguments.at(++i);
        } else if (arg == QLatin1String("--hook-path") && i + 1 < arguments.size()) {
            passThrough << arg << arguments.at(++i);
        } else {
            std::fprintf(stderr, "Error: install-ai-hooks only supports --check, --dry-run, --agent, and --hook-path.\n");
            return 3;
        }
    }
    if (agents.isEmpty())
        agents = {QStringLiteral("--agent"), QStringLiteral("claude-code"), QStringLiteral("--agent"), QStringLiteral("codex")};
    const QStringList nodeArguments =
        QStringList{kInstaller} + agents + QStringList{QStringLiteral("--cli-bin"), latest} + passThrough;
    qputenv("TSTUDIO_CLI_WRAPPER_ACTIVE", "1");
    if (quiet)
        return CliNodeRunner::runAndCapture(nodeArguments, nullptr, nullptr, -1);
    return CliNodeRunner::run(nodeArguments);
}

int update(const QStringList& arguments, bool quiet)
{
    const bool checkOnly = arguments.contains(QStringLiteral("--check")) || arguments.contains(QStringLiteral("--dry-run"));
    const int code = installAiHooks(arguments, quiet);
    if (code != 0 || checkOnly)
        return code;
    if (CliVersionManager::isLatestExecutable(QCoreApplication::applicationFilePath()))
        return 0;
    // The relay of this older copy must give way to one of the newest.
    CliIpcClient::sendMessageToServer(CliIpcClient::singletonServerName(), singletonStopRequest(),
                                      CliIpcClient::hookTimeoutMs());
    return 0;
}

QString shortHostName()
{
    const QString host = QHostInfo::localHostName();
    const int dot = host.indexOf(QLatin1Char('.'));
    return dot >= 0 ? host.left(dot) : host;
}

} // namespace

int CliApplicationRunner::run(QCoreApplication& app)
{
    const QStringList arguments = app.arguments().mid(1);
    const int handoff = handoffToLatestIfNeeded(arguments);
    if (handoff >= 0)
        return handoff;

    if (!arguments.isEmpty()) {
        const QString command = arguments.first();
        const QStringList rest = arguments.mid(1);
        if (command == QLatin1String("--singleton-server"))
            return CliHookSingletonServer::run(app);
        if (command == QLatin1String("--singleton-stop")) {
            return CliIpcClient::sendMessageToServer(CliIpcClient::singletonServerName(), singletonStopRequest(),
                                                     CliIpcClient::hookTimeoutMs())
                ? 0
                : 1;
        }
        if (command == QLatin1String("node"))
            return CliNodeRunner::run(rest);
        if (command == QLatin1String("install-ai-hooks") || command == QLatin1String("--install-ai-hooks"))
            return runInstallAiHooks(rest);
        if (command == QLatin1String("uninstall-ai-hooks") || command == QLatin1String("--uninstall-ai-hooks"))
            return runUninstallAiHooks(rest);
        if (command == QLatin1String("update"))
            return runUpdate(rest);
        if (command == QLatin1String("cleanup"))
            return runCleanup(rest);
        if (command == QLatin1String("ai-projects"))
            return runAiProjects(rest);
        if (command == QLatin1String("ai-actions")) {
            printJson(CliAiAgentActions::describe());
            return 0;
        }
        if (command == QLatin1String("ai-action"))
            return runAiAction(rest);
        if (command == QLatin1String("ai-sessions"))
            return runAiSessions(rest);
    }

    // "event" and "request" name their own parameters: "--stdin" or "--agent" among them are
    // parameters of the message, not a switch of the program.
    if (!isGenericCommand(arguments)) {
        if (arguments.contains(QStringLiteral("--stdin"))) {
            const QJsonObject message = readJsonFromStdin(true);
            if (message.isEmpty())
                return 3;
            return sendMessage(message);
        }
        if (containsAgentSwitch(arguments))
            return runHook(arguments);
    }
    int exitCode = 0;
    const QJsonObject message = buildCommandMessage(arguments, &exitCode);
    if (message.isEmpty())
        return exitCode;
    return sendMessage(message);
}

void CliApplicationRunner::printUsage()
{
    const QStringList lines{
        QStringLiteral("Usage: tstudio-cli <type> <action> [--key value ...]"),
        QStringLiteral("       tstudio-cli --agent <id> --event <name> [--key value ...]"),
        QStringLiteral("       tstudio-cli ai-projects --agent <claude-code|codex> [--home path]"),
        QStringLiteral("       tstudio-cli ai-sessions --agent <claude-code|codex> --project <id> [--home path]"),
        QStringLiteral("       tstudio-cli ai-actions"),
        QStringLiteral("       tstudio-cli ai-action --agent <claude-code|codex> --action <name> [--dry-run] [--config path]"),
        QStringLiteral("       tstudio-cli install-ai-hooks [--check] [--dry-run] [--hook-path dir]"),
        QStringLiteral("       tstudio-cli uninstall-ai-hooks [--agent <id>] [--all] [--dry-run] [--json]"),
        QStringLiteral("       tstudio-cli update [--check] [--dry-run]"),
        QStringLiteral("       tstudio-cli cleanup [--check]"),
        QStringLiteral("       tstudio-cli node <script.js> [args ...]"),
        QStringLiteral("       tstudio-cli --stdin"),
        QString(),
        QStringLiteral("  type      \"event\" (fire-and-forget) or \"request\" (wait for response)"),
        QStringLiteral("  action    The command name to send to the main process"),
        QStringLiteral("  --key val Named parameters passed as JSON object"),
        QStringLiteral("  --stdin   Read full JSON message from stdin"),
        QStringLiteral("  node      Run bundled ./%1 from the app package").arg(CliVersionManager::nodeRuntimeRelativePath()),
        QStringLiteral("  ai-*      Read local AI project/session history and print JSON"),
        QStringLiteral("  ai-action Execute a Claude/Codex UI action through a command template"),
        QStringLiteral("  install-ai-hooks Ensure Claude Code and Codex hooks are installed/current"),
        QStringLiteral("  uninstall-ai-hooks Remove installed AI hooks; omit --agent to remove all known agents"),
        QStringLiteral("  cleanup   Remove obsolete CLI versions after checking installed Hook references"),
        QStringLiteral("  update    Refresh installed hook paths to the manifest latest CLI version"),
        QString(),
        QStringLiteral("Exit codes: 0=success, 1=not running, 2=request failed, 3=invalid args")};
    for (const QString& line : lines)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

QJsonObject CliApplicationRunner::buildCommandMessage(const QStringList& arguments, int* exitCode)
{
    if (arguments.size() < 2) {
        // Say what was wrong before the usage; a request for help needs no reproach.
        static const QStringList helpWords{QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("help")};
        if (arguments.size() == 1 && isGenericCommand(arguments))
            std::fprintf(stderr, "Error: '%s' needs an action: tstudio-cli %s <action> [--key value ...]\n",
                         arguments.first().toLocal8Bit().constData(), arguments.first().toLocal8Bit().constData());
        else if (arguments.size() == 1 && !helpWords.contains(arguments.first()))
            std::fprintf(stderr, "Error: unknown command '%s'. Commands: %s.\n", arguments.first().toLocal8Bit().constData(),
                         commandWords().join(QStringLiteral(", ")).toLocal8Bit().constData());
        printUsage();
        *exitCode = 3;
        return {};
    }
    const QString type = arguments.at(0);
    if (type != eventType() && type != requestType()) {
        std::fprintf(stderr, "Error: type must be 'event' or 'request', got '%s'\n", type.toLocal8Bit().constData());
        std::fprintf(stderr, "'%s' is no command either. Commands: %s.\n", type.toLocal8Bit().constData(),
                     commandWords().join(QStringLiteral(", ")).toLocal8Bit().constData());
        *exitCode = 3;
        return {};
    }
    return makeMessage(type, arguments.at(1), parseCommandParams(arguments.mid(2)), QString());
}

QJsonObject CliApplicationRunner::parseCommandParams(const QStringList& arguments)
{
    QJsonObject params;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(QLatin1String("--")) && i + 1 < arguments.size()) {
            params.insert(arguments.at(i).mid(2), arguments.at(i + 1));
            ++i;
        }
    }
    return params;
}

QJsonObject CliApplicationRunner::parseNamedParams(const QStringList& arguments)
{
    QJsonObject params;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (!arg.startsWith(QLatin1String("--")))
            continue;
        const int eq = arg.indexOf(QLatin1Char('='));
        if (eq >= 3)
            params.insert(arg.mid(2, eq - 2), arg.mid(eq + 1));
        else if (i + 1 < arguments.size())
            params.insert(arg.mid(2), arguments.at(++i));
        else
            params.insert(arg.mid(2), QStringLiteral("true"));
    }
    return params;
}

QJsonObject CliApplicationRunner::readJsonFromStdin(bool reportErrors)
{
    if (!reportErrors && ::isatty(STDIN_FILENO))
        return {};
    QByteArray buffer;
    char block[4096];
    // A pipe delivers what its writer has so far: a short read is not the end, only end of file is.
    while (true) {
        const size_t n = std::fread(block, 1, sizeof block, stdin);
        if (n > 0)
            buffer.append(block, qsizetype(n));
        if (n < sizeof block && (std::feof(stdin) || std::ferror(stdin)))
            break;
    }
    if (!reportErrors && buffer.trimmed().isEmpty())
        return {};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(buffer, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (reportErrors)
            std::fprintf(stderr, "Error: Invalid JSON from stdin: %s\n", parseError.errorString().toLocal8Bit().constData());
        return {};
    }
    return document.object();
}

void CliApplicationRunner::printJson(const QJsonObject& object)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int CliApplicationRunner::sendMessage(const QJsonObject& message)
{
    if (!message.contains(QStringLiteral("type")) || !message.contains(QStringLiteral("action"))) {
        std::fprintf(stderr, "Error: JSON message must contain 'type' and 'action' fields\n");
        return 3;
    }
    CliIpcClient client;
    if (!client.connectToServer(CliIpcClient::applicationServerName(), CliIpcClient::defaultTimeoutMs())) {
        if (CliIpcClient::applicationRunning())
            std::fprintf(stderr, "Error: Tavelo Studio is running, but its command-line bridge is off. Start "
                                 "TaveloDeck with --agent-hook, or turn on Agent sync in TaveloDeck's settings "
                                 "(shown there for a Turnlet or NQ705 dial only).\n");
        else
            std::fprintf(stderr, "Error: Tavelo Studio is not running. Please start TaveloDeck first.\n");
        return 1;
    }
    client.writeMessage(message);
    QJsonObject reply;
    const bool answered = client.readResponse(reply, CliIpcClient::defaultTimeoutMs());
    client.disconnectFromServer();
    if (message.value(QStringLiteral("type")).toString() == eventType()) {
        if (answered && reply.value(QStringLiteral("type")).toString() == ackType())
            return 0;
        std::fprintf(stderr, "Error: No acknowledgment received.\n");
        return 1;
    }
    if (!answered) {
        std::fprintf(stderr, "Error: Failed to read response from Tavelo Studio.\n");
        return 1;
    }
    if (reply.value(QStringLiteral("success")).toBool()) {
        printJson(reply.value(QStringLiteral("data")).toObject());
        return 0;
    }
    const QString error = reply.value(QStringLiteral("error")).toString();
    // The application answers only its own text; the person at the terminal is also told what
    // the application does answer.
    if (error == unknownCommandError(message.value(QStringLiteral("action")).toString()))
        printError(error + QStringLiteral(". Requests: %1.").arg(applicationRequestActions().join(QStringLiteral(", "))));
    else if (!error.isEmpty())
        printError(error);
    return 2;
}

bool CliApplicationRunner::containsAgentSwitch(const QStringList& arguments)
{
    return std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& a) {
        return a == QLatin1String("--agent") || a.startsWith(QLatin1String("--agent="));
    });
}

// ---- AI-agent history and actions ----

int CliApplicationRunner::runAiProjects(const QStringList& arguments)
{
    const QJsonObject params = parseNamedParams(arguments);
    const QString agent = params.contains(QStringLiteral("agent")) ? params.value(QStringLiteral("agent")).toString()
                                                                   : params.value(QStringLiteral("agent_id")).toString();
    if (agent.isEmpty()) {
        std::fprintf(stderr, "Error: ai-projects requires --agent.\n");
        return 3;
    }
    const QJsonObject answer = AiSessionCatalog::listProjects(agent, params.value(QStringLiteral("home")).toString(), 0);
    printJson(answer);
    reportCatalogueError(answer);
    return 0;
}

int CliApplicationRunner::runAiSessions(const QStringList& arguments)
{
    const QJsonObject params = parseNamedParams(arguments);
    const QString agent = params.contains(QStringLiteral("agent")) ? params.value(QStringLiteral("agent")).toString()
                                                                   : params.value(QStringLiteral("agent_id")).toString();
    const QString project = params.contains(QStringLiteral("project"))
        ? params.value(QStringLiteral("project")).toString()
        : params.value(QStringLiteral("project_id")).toString();
    if (agent.isEmpty() || project.isEmpty()) {
        std::fprintf(stderr, "Error: ai-sessions requires --agent and --project.\n");
        return 3;
    }
    const QJsonObject answer =
        AiSessionCatalog::listSessions(agent, project, params.value(QStringLiteral("home")).toString(), 0);
    printJson(answer);
    reportCatalogueError(answer);
    return 0;
}

int CliApplicationRunner::runAiAction(const QStringList& arguments)
{
    const CliAiAgentActionPlan plan = CliAiAgentActions::buildPlan(arguments);
    if (!plan.error.isEmpty()) {
        printError(plan.error);
        return 3;
    }
    if (plan.dryRun) {
        printJson(plan.toJson());
        return 0;
    }
    const CliAiAgentActionResult result = CliAiAgentActions::execute(plan);
    printJson(result.toJson());
    return result.success ? 0 : 2;
}

// ---- hook maintenance ----

int CliApplicationRunner::runInstallAiHooks(const QStringList& arguments)
{
    return installAiHooks(arguments, false);
}

int CliApplicationRunner::runUninstallAiHooks(const QStringList& arguments)
{
    QStringList nodeArguments{kInstaller, QStringLiteral("--uninstall")};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--dry-run") || arg == QLatin1String("--all") || arg == QLatin1String("--json")
            || arg.startsWith(QLatin1String("--agent="))) {
            nodeArguments << arg;
        } else if (arg == QLatin1String("--agent") && i + 1 < arguments.size()) {
            nodeArguments << arg << arguments.at(++i);
        } else {
            std::fprintf(stderr, "Error: uninstall-ai-hooks only supports --agent, --all, --dry-run, and --json.\n");
            return 3;
        }
    }
    return CliNodeRunner::run(nodeArguments);
}

int CliApplicationRunner::runUpdate(const QStringList& arguments)
{
    return update(arguments, false);
}

int CliApplicationRunner::runCleanup(const QStringList& arguments)
{
    bool dryRun = false;
    for (const QString& arg : arguments) {
        if (arg != QLatin1String("--check")) {
            std::fprintf(stderr, "Error: cleanup only supports --check.\n");
            return 3;
        }
        dryRun = true;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString latest = CliVersionManager::latestExecutablePath(self);
    const QString root = CliVersionManager::fromExecutablePath(latest).rootPath;
    auto printSkipped = [&root](bool ok, const QString& reason) {
        CliVersionCleanupResult result;
        result.ok = ok;
        result.skippedReason = reason;
        result.latestVersion = CliVersionManager::latestVersion(root);
        printJson(result.toJson());
        return ok ? 0 : 1;
    };

    QString out;
    QString err;
    const int code = CliNodeRunner::runAndCapture(
        {kInstaller, QStringLiteral("--check"), QStringLiteral("--agent"), QStringLiteral("claude-code"),
         QStringLiteral("--agent"), QStringLiteral("codex")},
        &out, &err, kInspectionTimeoutMs);
    if (code != 0)
        return printSkipped(false, QStringLiteral("Failed to inspect Hook references: %1").arg(err.trimmed()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        const QString why = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                        : QStringLiteral("not a JSON object");
        return printSkipped(false, QStringLiteral("Hook status output is not valid JSON: %1").arg(why));
    }

    QSet<QString> seen;
    QStringList referenced;
    for (const QJsonValue& value : document.object().value(QStringLiteral("results")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString agent = entry.value(QStringLiteral("agentId")).toString();
        if (agent != QLatin1String("claude-code") && agent != QLatin1String("codex"))
            continue;
        seen.insert(agent);
        if (!entry.value(QStringLiteral("referencedCliPaths")).isArray()
            || !entry.value(QStringLiteral("referencedCliVersions")).isArray())
            return printSkipped(true, QStringLiteral("Hook status for %1 lacks reference fields.").arg(agent));
        if (entry.value(QStringLiteral("platformExists")).toBool(false)
            && !entry.value(QStringLiteral("configReadable")).toBool(true))
            return printSkipped(true, QStringLiteral("Hook configuration for %1 is not readable.").arg(agent));
        for (const QJsonValue& version : entry.value(QStringLiteral("referencedCliVersions")).toArray()) {
            const QString text = version.isString() ? version.toString().trimmed() : QString();
            if (!text.isEmpty() && !referenced.contains(text))
                referenced << text;
        }
    }
    if (seen != QSet<QString>{QStringLiteral("claude-code"), QStringLiteral("codex")})
        return printSkipped(true, QStringLiteral("Hook status did not include Claude Code and Codex."));

    CliVersionCleanupOptions options;
    options.protectedVersions = referenced;
    const QString parent = qEnvironmentVariable(qPrintable(kParentVersionVariable)).trimmed();
    if (!parent.isEmpty())
        options.protectedVersions << parent;
    options.currentExecutablePath = self;
    options.referenceTime = QDateTime::currentDateTimeUtc();
    options.recentHours = 24;
    options.dryRun = dryRun;
    CliVersionCleanupResult result = CliVersionManager::cleanupOldVersions(root, options);
    // A version that could not be removed is a failure the caller must see, in the report and
    // in the exit code.
    if (!result.failed.isEmpty())
        result.ok = false;
    printJson(result.toJson());
    return result.ok ? 0 : 1;
}

// ---- hook mode ----

int CliApplicationRunner::runHook(const QStringList& arguments)
{
    const QJsonObject payload = readJsonFromStdin(false);
    const CliHookBuildResult built = CliHookMessage::build(arguments, payload, shortHostName());
    if (!built.error.isEmpty()) {
        printError(built.error);
        return 3;
    }
    if (!built.skipped && !CliHookSingletonServer::sendHookMessage(built.message))
        CliHookSingletonServer::forwardHookMessageToApplication(built.message);
    std::fprintf(stdout, "%s\n", built.stdoutText.toLocal8Bit().constData());
    std::fflush(stdout);
    return 0;
}

// ---- version hand-off ----

int CliApplicationRunner::handoffToLatestIfNeeded(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return -1;
    static const QSet<QString> local{QStringLiteral("--singleton-server"), QStringLiteral("--singleton-stop"),
                                     QStringLiteral("node"), QStringLiteral("update")};
    if (local.contains(arguments.first()))
        return -1;
    // A hook must answer its agent at once and with its own payload; the newest copy gets the
    // hooks on the next "update", and this copy can deliver the event just as well.
    if (isHookRun(arguments))
        return -1;
    const QString self = QCoreApplication::applicationFilePath();
    if (CliVersionManager::isLatestExecutable(self))
        return -1;
    const QString latest = CliVersionManager::latestExecutablePath(self);
    if (latest == QDir::cleanPath(self) || !QFileInfo::exists(latest))
        return -1;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (arguments.first() == QLatin1String("cleanup")) {
        environment.insert(kParentVersionVariable, CliVersionManager::fromExecutablePath(self).version);
    } else if (arguments.first() != QLatin1String("uninstall-ai-hooks")
               && arguments.first() != QLatin1String("--uninstall-ai-hooks")
               && !containsAgentSwitch(arguments)) {
        update({}, true);
    }
    return runProcessWithForwardedChannels(latest, arguments, QFileInfo(latest).absolutePath(), environment);
}

int CliApplicationRunner::runProcessWithForwardedChannels(const QString& program, const QStringList& arguments,
                                                          const QString& workingDirectory,
                                                          const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(30000)) {
        std::fprintf(stderr, "Error: Failed to start latest tstudio-cli: %s\n",
                     process.errorString().toLocal8Bit().constData());
        return 1;
    }
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::CrashExit ? 1 : process.exitCode();
}
