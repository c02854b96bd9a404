// Opening applications, files and web addresses, and closing applications.
#include "actionmanager.h"
#include "systemopener.h"

#include "actionmanagerlog.h"
#include "appleappinfo.h"
#include "desktopentries.h"
#include "x11session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <signal.h>

namespace {

QString paramString(const ActionTriggerInfo &info, const QString &key)
{
    return info.params.value(QStringLiteral("ActionParam")).toObject().value(key).toString();
}

void reportFailure(const ActionTriggerInfo &info)
{
    sendActionExecState(info.params.value(QStringLiteral("Action")).toString(),
                        info.params.value(QStringLiteral("ActionID")).toString());
}

bool isAppBundle(const QFileInfo &info)
{
    return info.isDir() && info.filePath().endsWith(QStringLiteral(".app"));
}

// The program an application path starts: the executable of an application bundle, the
// program of a desktop entry (what the application pickers list), or an executable file
// itself; empty for anything else.
QString programOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.suffix() == QLatin1String("desktop"))
        return DesktopEntries::read(info.absoluteFilePath()).program;
    if (isAppBundle(info)) {
        const QString name = AppInfo::getAppExeNameFromPath(path);
        const QFileInfo executable(path + QStringLiteral("/Contents/MacOS/") + name);
        return !name.isEmpty() && executable.isFile() && executable.isExecutable() ? executable.filePath()
                                                                                  : QString();
    }
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    const bool started = process.startDetached(&pid);
    qCDebug(lcActionEngine) << "Start" << program << arguments << "started:" << started << "pid:" << pid;
    return started;
}

// The desktop services run their handlers in the GUI thread.
void openWithDesktopServices(const QUrl &url)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [url] {
            // A failure is logged and shown to the user by the opener itself.
            const bool accepted = SystemOpener::open(url);
            qCDebug(lcActionEngine) << "Open" << url.toString() << "accepted:" << accepted;
        },
        Qt::QueuedConnection);
}

// A web address: http or https in any case; text without a scheme gets "http://" in front;
// every other scheme is refused. An invalid address, or one without a host, is refused too.
QUrl websiteUrl(const QString &text)
{
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    static const QRegularExpression hostAndPort(QStringLiteral("^[^/:?#]+:\\d+([/?#]|$)"));
    QString address = text;
    const QRegularExpressionMatch scheme = schemePattern.match(address);
    if (!scheme.hasMatch() || hostAndPort.match(address).hasMatch())
        address.prepend(QStringLiteral("http://"));
    const QUrl url(address, QUrl::TolerantMode);
    const QString urlScheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (urlScheme != QLatin1String("http") && urlScheme != QLatin1String("https")))
        return QUrl();
    return url;
}

// The processes of the user that run an executable.
QList<qint64> processesRunning(const QString &program)
{
    QList<qint64> pids;
    const QString target = QFileInfo(program).canonicalFilePath();
    if (target.isEmpty())
        return pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || pid == QCoreApplication::applicationPid())
            continue;
        if (X11Session::executableOfProcess(pid) == target)
            pids.append(pid);
    }
    return pids;
}

} // namespace

void ActionManager::BuiltinSystemOpen(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    const QString path = paramString(info, QStringLiteral("Path"));
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        qCWarning(lcActionEngine) << "Nothing to open at" << path;
        reportFailure(info);
        return;
    }
    // Applications start; documents, folders and everything else open in what the system binds to
    // them.
    const QString program = programOf(path);
    if (!program.isEmpty()) {
        if (!startProgram(program, {}))
            reportFailure(info);
    } else if (isAppBundle(file)) {
        qCWarning(lcActionEngine) << "The application has no executable:" << path;
        reportFailure(info);
    } else {
        openWithDesktopServices(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    qCDebug(lcActionEngine) << "Open:" << path;
}

void ActionManager::BuiltinSystemWebsite(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    const QJsonObject param = info.params.value(QStringLiteral("ActionParam")).toObject();
    const QString browser = param.value(QStringLiteral("Browser")).toObject().value(QStringLiteral("Path")).toString();
    const QString text = param.value(QStringLiteral("Url")).toString().trimmed();
    if (text.isEmpty())
        return;
    const QUrl url = websiteUrl(text);
    if (url.isEmpty()) {
        qCWarning(lcActionEngine) << "Refused to open a web address that is not http or https:" << text;
        reportFailure(info);
        return;
    }
    const QString program = browser.isEmpty() ? QString() : programOf(browser);
    if (!program.isEmpty() && startProgram(program, {url.toString(QUrl::FullyEncoded)}))
        return;
    openWithDesktopServices(url);
}

void ActionManager::BuiltinSystemClose(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    const QString path = paramString(info, QStringLiteral("Path"));
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qCWarning(lcActionEngine) << "Nothing to close at" << path;
        reportFailure(info);
        return;
    }
    const QJsonObject param = info.params.value(QStringLiteral("ActionParam")).toObject();
    const bool quit = param.value(QStringLiteral("Kill")).toBool(true);
    const QString program = programOf(path);
    const QList<qint64> pids = program.isEmpty() ? QList<qint64>() : processesRunning(program);
    qCDebug(lcActionEngine) << (quit ? "quit" : "activate") << path << "processes:" << pids;
    if (quit) {
        // Asked to end as the session would ask it, so that it can save and clean up.
        for (qint64 pid : pids)
            ::kill(pid_t(pid), SIGTERM);
    } else if (!X11Session::activateWindowOfProcesses(pids)) {
        qCDebug(lcActionEngine) << "No window to activate for" << path;
    }
}
