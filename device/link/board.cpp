/*
 * Maps board paths to files below a configurable root and runs the board's programs from there.
 * runCommand and startCommand both resolve a name through programPath, which follows the current
 * root; a request that cannot start is logged and appended to a record below that root. Root and
 * link path are globals behind one mutex. setRoot belongs before other use, since paths already
 * handed out do not change.
 */
#include "board.h"

#include "link_log.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

namespace {
QMutex g_mutex;
QString g_root = QStringLiteral("/");
QString g_linkPath;

QString commandLine(const QString &program, const QStringList &arguments)
{
    return (QStringList{program} + arguments).join(QLatin1Char(' '));
}

// A request that could not run leaves a line in the log and one in the request record, so a
// board root without the program shows what the deck asked for.
void recordNotRun(const QString &program, const QStringList &arguments, const QString &reason)
{
    const QString line = QStringLiteral("not run (%1): %2").arg(reason, commandLine(program, arguments));
    qCWarning(lcDeckLink) << "board command" << line;
    // The path is fetched before the lock is taken: requestLogPath() reads the root under the same
    // mutex, which is not recursive, so the other order would deadlock.
    QFile file(Board::requestLogPath());
    QMutexLocker lock(&g_mutex); // keeps lines from two threads whole
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qCWarning(lcDeckLink) << "board request not recorded:" << file.errorString();
        return;
    }
    file.write(line.toUtf8() + '\n');
}
}

void Board::setRoot(const QString &root)
{
    QMutexLocker lock(&g_mutex);
    // cleanPath drops a trailing slash, which path() relies on when it joins: "/tmp/board/" is
    // kept as "/tmp/board".
    g_root = root.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(root);
}

QString Board::root()
{
    QMutexLocker lock(&g_mutex);
    return g_root;
}

QString Board::path(const QString &boardPath)
{
    const QString base = root();
    if (base == QLatin1String("/"))
        return boardPath;
    // With root "/tmp/board", both "/bin/date" and "bin/date" become "/tmp/board/bin/date".
    return base + (boardPath.startsWith(QLatin1Char('/')) ? boardPath : QLatin1Char('/') + boardPath);
}

void Board::setLinkPath(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    g_linkPath = path;
}

QString Board::linkPath()
{
    QMutexLocker lock(&g_mutex);
    return g_linkPath;
}

QString Board::requestLogPath()
{
    return path(QStringLiteral("/board-requests.log"));
}

QString Board::programPath(const QString &program)
{
    // A folder or a file without execute permission does not count, and the search goes on to the
    // next place.
    auto runnable = [](const QString &candidate) {
        const QFileInfo info(candidate);
        return info.isFile() && info.isExecutable();
    };
    if (program.startsWith(QLatin1Char('/'))) {
        const QString candidate = path(program);
        return runnable(candidate) ? candidate : QString();
    }
    // A name such as "bin/date" is neither bare nor absolute and is refused.
    if (program.isEmpty() || program.contains(QLatin1Char('/')))
        return {};
    for (const char *folder : {"/bin/", "/sbin/", "/usr/bin/", "/usr/sbin/"}) {
        const QString candidate = path(QLatin1String(folder) + program);
        if (runnable(candidate))
            return candidate;
    }
    return {};
}

// The result tells how far the command came: nothing set means it did not start, started alone
// means it timed out or crashed, and exitCode stays -1 unless it ended normally.
Board::CommandResult Board::runCommand(const QString &program, const QStringList &arguments, int timeoutMs)
{
    CommandResult result;
    const QString executable = programPath(program);
    if (executable.isEmpty()) {
        recordNotRun(program, arguments, QStringLiteral("no program"));
        return result;
    }
    QProcess process;
    // A program that reads its input meets the end at once instead of waiting for it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        recordNotRun(program, arguments, process.errorString());
        return result;
    }
    result.started = true;
    // Starting and running each get the full timeoutMs. With the default, a call can last about
    // 30000 + 30000 ms, plus 1000 ms after a kill.
    if (!process.waitForFinished(timeoutMs)) {
        qCWarning(lcDeckLink) << "board command did not finish in" << timeoutMs << "ms:" << commandLine(program, arguments);
        process.kill();
        // Lets the killed program go before process is destroyed. Its output is not read, so
        // result.output stays empty.
        process.waitForFinished(1000);
        return result;
    }
    result.output = process.readAllStandardOutput();
    const QByteArray errors = process.readAllStandardError();
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = result.finished ? process.exitCode() : -1;
    if (!result.succeeded()) {
        qCWarning(lcDeckLink) << "board command failed:" << commandLine(program, arguments)
                              << (result.finished ? QStringLiteral("exit code %1").arg(result.exitCode)
                                                  : QStringLiteral("crashed"))
                              << errors.trimmed();
    } else {
        qCDebug(lcDeckLink) << "board command done:" << commandLine(program, arguments);
    }
    return result;
}

bool Board::startCommand(const QString &program, const QStringList &arguments)
{
    const QString executable = programPath(program);
    if (executable.isEmpty()) {
        recordNotRun(program, arguments, QStringLiteral("no program"));
        return false;
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    // A detached program does not belong to the QProcess object, so it runs on when that goes out
    // of scope here. Its exit code is not learned.
    if (!process.startDetached(&pid)) {
        recordNotRun(program, arguments, QStringLiteral("did not start"));
        return false;
    }
    qCDebug(lcDeckLink) << "board command started:" << commandLine(program, arguments) << "pid" << pid;
    return true;
}
