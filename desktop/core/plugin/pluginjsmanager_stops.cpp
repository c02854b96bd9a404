// Stopping the script plug-ins' processes: a stop that waits only briefly, and the processes an
// earlier run of the application left behind, found by the records it kept of them.
#include "pluginmanager.h"

#include "pluginlog.h"
#include "pythonpluginhelper.h"

#include <QFile>
#include <QProcess>
#include <QSet>

#include <utility>

namespace {

constexpr int kListingTimeoutMs = 30000;

QStringList readLines(const QString& path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// The output of "ps" with the given arguments, one entry per line; empty when it cannot run.
QStringList processListing(const QStringList& arguments)
{
    QProcess ps;
    ps.start(QStringLiteral("ps"), arguments);
    if (!ps.waitForStarted(kListingTimeoutMs) || !ps.waitForFinished(kListingTimeoutMs)) {
        qCWarning(lcPluginHost) << "Could not list processes:" << ps.errorString();
        ps.kill();
        ps.waitForFinished(PluginJsManager::kStopStepMs);
        return {};
    }
    return QString::fromUtf8(ps.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// "pid command" of a listing line; false when the line holds no such pair.
bool splitListingLine(const QString& line, QString& pid, QString& command)
{
    const QString trimmed = line.trimmed();
    const int space = trimmed.indexOf(QLatin1Char(' '));
    if (space < 1)
        return false;
    pid = trimmed.left(space);
    command = trimmed.mid(space + 1).trimmed();
    return true;
}

void killHard(const QString& pid, int timeoutMs)
{
    QProcess kill;
    kill.start(QStringLiteral("kill"), {QStringLiteral("-9"), pid});
    if (!kill.waitForFinished(timeoutMs))
        qCWarning(lcPluginHost) << "kill -9" << pid << "did not finish:" << kill.errorString();
}

} // namespace

void PluginJsManager::appendProcessRecord(const QString& fileName, const QByteArray& line) const
{
    if (m_processDir.isEmpty())
        return;
    QFile file(m_processDir + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcPluginHost) << "Could not record the plug-in process in" << file.fileName() << file.errorString();
        return;
    }
    file.write(line);
}

void PluginJsManager::forceStopProcess(QProcess* process) const
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (process->waitForFinished(kStopStepMs))
        return;
    const qint64 pid = process->processId();
    if (pid <= 0) {
        process->kill();
        process->waitForFinished(kStopStepMs);
        return;
    }
    killHard(QString::number(pid), kStopStepMs);
    process->waitForFinished(kStopStepMs);
}

void PluginJsManager::killNodeJsProcess()
{
    if (m_processDir.isEmpty())
        return;
    const QString recordPath = m_processDir + QStringLiteral("process.txt");
    const QStringList lines = readLines(recordPath);
    if (lines.isEmpty())
        return;
    const QSet<QString> recorded(lines.cbegin(), lines.cend());
    // Only the application's own Node.js runtime under a recorded id: a process that reuses the
    // id is left alone.
    const QString runtime = nodeProgram();
    QStringList listing = processListing({QStringLiteral("ax"), QStringLiteral("-o"), QStringLiteral("pid,command")});
    if (!listing.isEmpty())
        listing.removeFirst();
    for (const QString& line : std::as_const(listing)) {
        QString pid;
        QString command;
        if (!splitListingLine(line, pid, command))
            continue;
        if (recorded.contains(pid) && command.contains(runtime))
            killHard(pid, kListingTimeoutMs);
    }
    QFile::remove(recordPath);
}

void PluginJsManager::killPythonProcess()
{
    if (m_processDir.isEmpty())
        return;
    const QString recordPath = m_processDir + QStringLiteral("python_process.txt");
    const QStringList records = readLines(recordPath);
    if (records.isEmpty())
        return;
    const QStringList listing = processListing({QStringLiteral("-axo"), QStringLiteral("pid=,command=")});
    for (const QString& line : listing) {
        QString pid;
        QString command;
        if (!splitListingLine(line, pid, command))
            continue;
        for (const QString& record : records) {
            if (PythonPluginHelper::processRecordPid(record) == pid
                && PythonPluginHelper::commandMatchesProcessRecord(command, record)) {
                killHard(pid, kListingTimeoutMs);
                break;
            }
        }
    }
    QFile::remove(recordPath);
}
