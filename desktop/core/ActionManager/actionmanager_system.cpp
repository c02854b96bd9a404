// Opening applications, files and web addresses, and closing applications.
#include "actionmanager.h"
#include "systemopener.h"

#include "actionmanagerlog.h"
#include "appleappinfo.h"
#include "desktopentries.h"
#include "runningprocesses.h"
#include "x11session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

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

bool isEntryFile(const QFileInfo &info)
{
    return info.isFile() && info.suffix() == QLatin1String("desktop");
}

// The program an application path starts: the executable of an application bundle or an
// executable file itself; empty for anything else.
QString programOf(const QString &path)
{
    const QFileInfo info(path);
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

// How long Close waits to say which of the application's processes ended.
constexpr int kQuitWaitMs = 3000;

// What a path to close names: the command a desktop entry starts (what the application pickers
// list), or a program with whatever arguments it was given; an invalid entry for anything else.
DesktopEntry applicationOf(const QString &path)
{
    const QFileInfo info(path);
    if (isEntryFile(info))
        return DesktopEntries::read(info.absoluteFilePath());
    const QString program = programOf(path);
    return program.isEmpty() ? DesktopEntry() : RunningProcesses::ofProgram(program);
}

// The entry of a browser chosen by its program (as the website editor lists them): the first
// listed one that starts it and opens web addresses.
DesktopEntry browserEntry(const QString &program)
{
    const QString canonical = QFileInfo(program).canonicalFilePath();
    for (const DesktopEntry &entry : DesktopEntries::all()) {
        if (entry.program.isEmpty() || !entry.mimeTypes.contains(QLatin1String("x-scheme-handler/http")))
            continue;
        if (entry.program == program || QFileInfo(entry.program).canonicalFilePath() == canonical)
            return entry;
    }
    return DesktopEntry();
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
    // Applications start (an entry as the desktop starts it); documents, folders and everything
    // else open in what the system binds to them.
    const QString program = programOf(path);
    if (isEntryFile(file)) {
        if (!DesktopEntries::launch(file.absoluteFilePath()))
            reportFailure(info);
    } else if (!program.isEmpty()) {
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
    // A browser's entry takes the address where its Exec says (%u or %U); a program without one
    // gets it as its only argument.
    const QString address = url.toString(QUrl::FullyEncoded);
    if (!browser.isEmpty() && isEntryFile(QFileInfo(browser)) && DesktopEntries::launch(browser, {address}))
        return;
    const QString program = browser.isEmpty() ? QString() : programOf(browser);
    if (!program.isEmpty()) {
        const DesktopEntry entry = browserEntry(program);
        if (entry.isValid() ? DesktopEntries::launch(entry.file, {address}) : startProgram(program, {address}))
            return;
    }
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
    // The application is known by what its processes run, not by what their command lines say.
    const DesktopEntry application = applicationOf(path);
    if (!quit) {
        const QList<qint64> pids = RunningProcesses::running(application);
        if (pids.isEmpty())
            qCInfo(lcActionEngine) << "activate" << path << ": nothing of it runs";
        else if (!X11Session::activateWindowOfProcesses(pids))
            qCInfo(lcActionEngine) << "activate" << path << ": no window to activate for processes" << pids;
        else
            qCInfo(lcActionEngine) << "activate" << path << ": asked the window manager to activate a window of" << pids;
        return;
    }
    // Asked as the desktop asks: its windows to close (each may ask to save, or refuse), a process
    // without a window to end. The pool task waits a while to say what ended.
    const RunningProcesses::QuitResult result = RunningProcesses::quit(application, kQuitWaitMs);
    if (result.found.isEmpty()) {
        qCInfo(lcActionEngine) << "quit" << path << ": nothing of it runs";
        return;
    }
    qCInfo(lcActionEngine) << "quit" << path << "windows asked to close, of processes:" << result.windowsAsked;
    qCInfo(lcActionEngine) << "quit" << path << "processes asked to end:" << result.signalled;
    qCInfo(lcActionEngine) << "quit" << path << "processes ended:" << result.ended;
    QList<qint64> refused;
    QList<qint64> open;
    for (qint64 pid : result.found) {
        if (result.ended.contains(pid))
            continue;
        (result.signalled.contains(pid) ? refused : open) << pid;
    }
    if (!refused.isEmpty())
        qCWarning(lcActionEngine) << "quit" << path << "processes still running" << kQuitWaitMs
                                  << "ms after SIGTERM (they do not end when asked):" << refused;
    if (!open.isEmpty())
        qCInfo(lcActionEngine) << "quit" << path << "processes still running after their windows were asked to close"
                               << "(the application may ask to save, or refuse):" << open;
}
