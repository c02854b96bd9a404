#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The command line of tstudio-cli: one command per process, dispatched on the first argument.
// Stateless; every operation returns the process exit code (0 success, 1 application not
// running or silent, 2 request failed, 3 invalid arguments) unless it says otherwise.
class CliApplicationRunner
{
public:
    int run(QCoreApplication& app);

    static void printUsage();
    static QJsonObject buildCommandMessage(const QStringList& arguments, int* exitCode);
    static QJsonObject parseCommandParams(const QStringList& arguments);
    static QJsonObject parseNamedParams(const QStringList& arguments);
    // All of standard input up to its end. A terminal counts as no input when errors are not
    // reported (hook mode), so a hook started by hand never waits for a keyboard.
    static QJsonObject readJsonFromStdin(bool reportErrors);
    static void printJson(const QJsonObject& object);
    static int sendMessage(const QJsonObject& message);
    static bool containsAgentSwitch(const QStringList& arguments);

    static int runAiProjects(const QStringList& arguments);
    static int runAiSessions(const QStringList& arguments);
    static int runAiAction(const QStringList& arguments);

    static int runInstallAiHooks(const QStringList& arguments);
    static int runUninstallAiHooks(const QStringList& arguments);
    static int runUpdate(const QStringList& arguments);
    static int runCleanup(const QStringList& arguments);

    static int runHook(const QStringList& arguments);

    // Negative: this copy runs the command; otherwise the exit code of the hand-off.
    static int handoffToLatestIfNeeded(const QStringList& arguments);
    // Standard input, output and error all pass through; returns the program's exit code.
    static int runProcessWithForwardedChannels(const QString& program, const QStringList& arguments,
                                               const QString& workingDirectory,
                                               const QProcessEnvironment& environment);
};
