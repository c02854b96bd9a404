#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

struct CliHookBuildResult
{
    QJsonObject message;
    QString stdoutText;
    QString agentId;
    QString eventName;
    QString error;
    bool skipped = false;
};

// Turns an agent hook's command line and payload into one "hook-fired" event with the agent's
// state, and knows what each agent expects the hook to print.
class CliHookMessage
{
public:
    static CliHookBuildResult build(const QStringList& arguments, const QJsonObject& payload,
                                    const QString& shortHostName);
    static QString stdoutForHook(const QString& agentId, const QString& eventName);
};
