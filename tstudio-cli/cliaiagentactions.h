#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

struct CliAiAgentActionPlan
{
    QString agentId;
    QString action;
    QString program;
    QStringList arguments;
    QString configPath;
    QString error;
    QJsonObject params;
    bool dryRun = false;
    int timeoutMs = 5000;

    QJsonObject toJson() const;
};

struct CliAiAgentActionResult
{
    bool success = false;
    int exitCode = -1;
    QString exitStatus;
    QString error;
    QString stdoutText;
    QString stderrText;
    CliAiAgentActionPlan plan;

    QJsonObject toJson() const;
};

// The user-interface actions the companion can drive in an AI agent. It knows no way to drive
// one by itself: every action is a command template from the user's configuration file.
class CliAiAgentActions
{
public:
    // The longest an action may run, whatever its plan asks: the relay serves other clients
    // meanwhile, but a forgotten process must not live on indefinitely.
    static constexpr int kMaxTimeoutMs = 10 * 60 * 1000;

    static QStringList supportedActions();
    static QJsonObject describe();
    static CliAiAgentActionPlan buildPlan(const QStringList& arguments);
    // Blocking run, for the command line.
    static CliAiAgentActionResult execute(const CliAiAgentActionPlan& plan);
    // Runs the plan without blocking; done is called once, on the thread of context, unless
    // context is destroyed first (the process is then killed).
    static void executeAsync(const CliAiAgentActionPlan& plan, QObject* context,
                             std::function<void(const CliAiAgentActionResult&)> done);

    static QString normalizedToken(const QString& text);
    static QList<QPair<QString, QString>> actionAliases();
    static QString paramString(const QJsonObject& params, const QStringList& keys);
    static int positiveIntParam(const QJsonObject& params, const QString& key, int fallback);
    static QString expandTemplate(const QString& text, const CliAiAgentActionPlan& plan);
};
