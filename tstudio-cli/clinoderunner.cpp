#include "clinoderunner.h"

#include "cliversionmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {
constexpr int kStartTimeoutMs = 30000;
constexpr int kKillWaitMs = 3000;
} // namespace

bool CliNodeRunner::prepareNodeInvocation(const QStringList& arguments, NodeInvocation* invocation, QString* error)
{
    if (arguments.isEmpty()) {
        if (error)
            *error = QStringLiteral("node subcommand requires a script path.");
        return false;
    }
    const QString executable = QCoreApplication::applicationFilePath();
    const CliVersionInfo info = CliVersionManager::fromExecutablePath(executable);
    const QString relative = CliVersionManager::nodeRuntimeRelativePath();
    QString program = CliVersionManager::externalRuntimePath(relative, executable);
    if (!QFileInfo::exists(program)) {
        const QFileInfo rel(relative);
        program = QFileInfo(executable).absolutePath() + QLatin1Char('/') + rel.path() + QLatin1Char('/')
            + rel.fileName();
        if (!QFileInfo::exists(program))
            program = QStringLiteral("node");
    }
    QStringList args = arguments;
    const bool hasCliBin = std::any_of(args.cbegin(), args.cend(), [](const QString& a) {
        return a == QLatin1String("--cli-bin") || a.startsWith(QLatin1String("--cli-bin="));
    });
    if (!hasCliBin)
        args << QStringLiteral("--cli-bin") << CliVersionManager::latestExecutablePath(executable);
    if (QDir::isRelativePath(args.first())) {
        const QString script = CliVersionManager::runtimePath(args.first(), executable);
        if (QFileInfo::exists(script))
            args[0] = script;
    }
    if (invocation) {
        invocation->program = program;
        invocation->arguments = args;
        invocation->workingDirectory = info.rootPath;
    }
    if (error)
        error->clear();
    return true;
}

int CliNodeRunner::run(const QStringList& arguments)
{
    NodeInvocation invocation;
    QString error;
    if (!prepareNodeInvocation(arguments, &invocation, &error)) {
        std::fprintf(stderr, "Error: %s\n", error.toLocal8Bit().constData());
        return 3;
    }
    QProcess process;
    process.setProgram(invocation.program);
    process.setArguments(invocation.arguments);
    process.setWorkingDirectory(invocation.workingDirectory);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QIODevice::ReadWrite);
    // Node gets an empty standard input: what this process was given belongs to its caller.
    process.closeWriteChannel();
    if (!process.waitForStarted(kStartTimeoutMs)) {
        std::fprintf(stderr, "Error: Failed to start bundled node: %s\n", process.errorString().toLocal8Bit().constData());
        return 1;
    }
    process.waitForFinished(-1);
    return process.exitCode();
}

int CliNodeRunner::runAndCapture(const QStringList& arguments, QString* stdoutText, QString* stderrText, int timeoutMs)
{
    if (stdoutText)
        stdoutText->clear();
    if (stderrText)
        stderrText->clear();
    NodeInvocation invocation;
    QString error;
    if (!prepareNodeInvocation(arguments, &invocation, &error)) {
        if (stderrText)
            *stderrText = error;
        return 3;
    }
    QProcess process;
    process.setProgram(invocation.program);
    process.setArguments(invocation.arguments);
    process.setWorkingDirectory(invocation.workingDirectory);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QIODevice::ReadWrite);
    process.closeWriteChannel();
    if (!process.waitForStarted(kStartTimeoutMs)) {
        if (stderrText)
            *stderrText = process.errorString();
        return -1;
    }
    if (!process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
        process.kill();
        process.waitForFinished(kKillWaitMs);
        if (stdoutText)
            *stdoutText = QString::fromUtf8(process.readAllStandardOutput());
        if (stderrText)
            *stderrText = QStringLiteral("Node process timed out after %1 ms.").arg(timeoutMs);
        return -1;
    }
    if (stdoutText)
        *stdoutText = QString::fromUtf8(process.readAllStandardOutput());
    if (stderrText)
        *stderrText = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
}
