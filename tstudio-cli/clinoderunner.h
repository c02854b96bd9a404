#pragma once

#include <QString>
#include <QStringList>

struct NodeInvocation
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

// Runs node scripts with the node runtime beside the desktop application (Debian: the bundle's
// NodeJS/node link to the system's node), telling every script the newest copy's path.
class CliNodeRunner
{
public:
    static bool prepareNodeInvocation(const QStringList& arguments, NodeInvocation* invocation, QString* error);
    // Output goes to this process's terminal; returns node's exit code (3 or 1 when it cannot run).
    static int run(const QStringList& arguments);
    // Output captured as UTF-8; -1 after a crash, a failed start or a time-out.
    static int runAndCapture(const QStringList& arguments, QString* stdoutText, QString* stderrText, int timeoutMs);
};
