#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kExitWaitMs = 10000;
constexpr int kPollMs = 100;

// The program a process runs, as the kernel reports it; a binary replaced by an update reads
// with a " (deleted)" suffix and still counts as the same path.
QString processExecutable(qint64 pid)
{
    QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

bool processAlive(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Sends SIGTERM to the processes named exactly `name` that belong to this user and run
// `executable`; another user's application, or a namesake in another folder, is left alone.
QList<qint64> killProcess(const QString& name, const QString& executable)
{
    QList<qint64> signalled;
    const QByteArray command = "pgrep -x -U " + QByteArray::number(qulonglong(::getuid())) + " '"
        + name.toUtf8().replace('\'', "'\\''") + "'";
    FILE* pipe = ::popen(command.constData(), "r");
    if (!pipe)
        return signalled;
    const QString wanted = QFileInfo(executable).canonicalFilePath();
    char line[64];
    while (std::fgets(line, sizeof line, pipe)) {
        bool ok = false;
        const qint64 pid = QByteArray(line).trimmed().toLongLong(&ok);
        if (!ok || pid <= 0 || pid == qint64(::getpid()))
            continue;
        const QString running = processExecutable(pid);
        if (running.isEmpty() || QDir::cleanPath(running) != wanted)
            continue;
        if (::kill(pid_t(pid), SIGTERM) == 0)
            signalled << pid;
    }
    ::pclose(pipe);
    return signalled;
}

// The application refuses to start while its old instance is still shutting down, so the new
// one is started only once the old one has gone, or after a bounded wait.
void waitForExit(const QList<qint64>& pids)
{
    for (int waited = 0; waited < kExitWaitMs; waited += kPollMs) {
        bool anyAlive = false;
        for (qint64 pid : pids)
            anyAlive = anyAlive || processAlive(pid);
        if (!anyAlive)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The application passes its own arguments or "kill"; neither changes what happens.
    QCoreApplication app(argc, argv);
    const QString name = QStringLiteral("TaveloDeck");
    const QString executable = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    waitForExit(killProcess(name, executable));
    QProcess::startDetached(executable, {});
    return 0;
}
