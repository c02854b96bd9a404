// The script plug-in runtime's loading of plug-in folders and the life of their processes and
// pages: start, logs, exits, unloads and reloads.
#include "pluginmanager.h"

#include "error.h"

#include "appversion.h"
#include "common.h"
#include "decktypes.h"
#include "pluginlog.h"
#include "pluginprocesslog.h"
#include "pluginwebenginepage.h"
#include "popview.h"
#include "pythonpluginhelper.h"
#include "shellcontext.h"
#include "websocketserver.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const char* const kSoftwareVersion = kTaveloAppVersion;
constexpr int kStartTimeoutMs = 5000;
constexpr int kLogsKept = 7;

// Where Debian installs the Node.js modules of its packages (node-ws among them). Debian's own
// node looks there by itself; other builds of node only through NODE_PATH.
const char* const kDebianNodeModuleFolders[] = {"/usr/share/nodejs", "/usr/lib/nodejs",
                                                "/usr/lib/x86_64-linux-gnu/nodejs",
                                                "/usr/lib/aarch64-linux-gnu/nodejs"};

QJsonObject readJsonObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A MinVersion of more than three numbers is not a version this check reads; it refuses nothing.
bool tooOldFor(const QJsonObject& manifest)
{
    const QJsonObject software = manifest.value(QStringLiteral("Software")).toObject();
    if (!software.contains(QStringLiteral("MinVersion")))
        return false;
    const QString minVersion = software.value(QStringLiteral("MinVersion")).toString();
    if (minVersion.count(QLatin1Char('.')) > 2)
        return false;
    return Common::compareVersionString(QString::fromLatin1(kSoftwareVersion), minVersion)
        == Common::VersionLower;
}

// The version a plug-in folder holds: "version" of its version.txt, else the manifest's "Version".
QString folderVersion(const QString& folderPath, const QJsonObject& manifest)
{
    const QJsonObject versionFile = readJsonObject(folderPath + QStringLiteral("version.txt"));
    if (versionFile.contains(QStringLiteral("version")))
        return versionFile.value(QStringLiteral("version")).toString();
    return manifest.value(QStringLiteral("Version")).toString();
}

bool isVersionText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return pattern.match(text.trimmed()).hasMatch();
}

// Whether version a is higher than b; a readable version is higher than one that is not.
bool versionIsHigher(const QString& a, const QString& b)
{
    const bool aReadable = isVersionText(a);
    if (aReadable != isVersionText(b))
        return aReadable;
    return aReadable && Common::compareVersionString(b, a) == Common::VersionLower;
}

QString interfaceLanguage()
{
    QString language = QLocale::system().name();
    if (ShellContext* context = Common::getShellContext()) {
        const QString code = context->getLanguageCode();
        if (!code.isEmpty())
            language = code;
    }
    return language;
}

} // namespace

QString PluginJsManager::nodeProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/NodeJS/node");
}

void PluginJsManager::setProcessOptions(bool debugLog, bool nodeRemoteDebug)
{
    m_debugLog = debugLog;
    m_nodeRemoteDebug = nodeRemoteDebug;
}

void PluginJsManager::initProcesses()
{
    m_processDir.clear();
    if (!m_dataRoot.isEmpty()) {
        const QString folder = m_dataRoot + QStringLiteral("process/");
        if (QDir().mkpath(folder))
            m_processDir = folder;
    }
    // Without the folder nothing is recorded: the records never go to the working folder.
    if (m_processDir.isEmpty())
        qCWarning(lcPluginHost) << "No process-record folder below" << m_dataRoot
                                << "; plug-in processes are not recorded";
    killNodeJsProcess();
    killPythonProcess();
}

bool PluginJsManager::loadPluginEx(const QString& folderPath, const QString& language, int* errorCode, bool flag)
{
    Q_UNUSED(flag);
    // A plug-in author sees in the log why a folder did not load.
    auto refuse = [&folderPath](const QString& reason) {
        qCWarning(lcPluginHost).noquote() << "Plug-in not loaded from" << folderPath << "-" << reason;
        return false;
    };
    if (!serverReady())
        return refuse(QStringLiteral("the plug-in server does not listen"));
    const QString pluginLanguage = LOCALE_FORMAT_MAP.value(language, QStringLiteral("en-US"));

    // A folder whose manifest cannot be used is listed on the Plugins page as failed, under its
    // uuid when it has one, else under the folder's name.
    PluginData listed;
    listed.uuid = QDir(folderPath).dirName();
    listed.name = listed.uuid;
    listed.path = folderPath;
    auto fail = [&](const QString& reason) {
        recordFailure(listed, reason);
        return refuse(reason);
    };

    const QString manifestPath = folderPath + QStringLiteral("manifest.json");
    QFile manifestFile(manifestPath);
    if (!manifestFile.exists() || !manifestFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no readable manifest.json"));
    QJsonParseError parseError;
    const QJsonDocument manifestDocument = QJsonDocument::fromJson(manifestFile.readAll(), &parseError);
    manifestFile.close();
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("manifest.json is not valid JSON: %1 at offset %2")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
    if (!manifestDocument.isObject())
        return fail(QStringLiteral("manifest.json is not a JSON object"));
    const QJsonObject manifest = manifestDocument.object();

    auto text = [](const QJsonObject& object, const char* key) {
        return object.value(QLatin1String(key)).toString();
    };
    const QString codePath = folderPath + text(manifest, "CodePath");
    const QString type = text(manifest, "Type").toLower();
    const QString uuid = text(manifest, "UUID");
    if (!text(manifest, "Name").isEmpty())
        listed.name = text(manifest, "Name");
    if (uuid.isEmpty())
        return fail(QStringLiteral("the manifest has no UUID"));
    listed.uuid = uuid;
    listed.author = text(manifest, "Author");
    listed.description = text(manifest, "Description");
    if (text(manifest, "CodePath").isEmpty())
        return fail(QStringLiteral("the manifest has no CodePath"));
    if (!QFileInfo(codePath).isFile())
        return fail(QStringLiteral("the manifest's CodePath %1 is no file").arg(text(manifest, "CodePath")));

    const QJsonObject localised = readJsonObject(folderPath + language + QStringLiteral(".json"));
    auto pick = [&](const char* key) {
        return localised.contains(QLatin1String(key)) ? text(localised, key) : text(manifest, key);
    };
    PluginData data;
    data.uuid = uuid;
    data.name = pick("Name");
    data.description = pick("Description");
    data.author = pick("Author");
    data.category = pick("Category");
    data.icon = text(manifest, "Icon");
    data.categoryIcon = text(manifest, "CategoryIcon");
    data.path = folderPath;

    const QString inspect = m_nodeRemoteDebug ? text(manifest, "Inspect") : QString();

    if (tooOldFor(manifest)) {
        if (errorCode)
            *errorCode = Error::NeedsNewerVersion;
        return refuse(QStringLiteral("the plug-in needs a newer application"));
    }

    data.version = folderVersion(folderPath, manifest);

    // A record whose process has ended may be loaded over; a running plug-in may not.
    if (contain(uuid))
        return refuse(QStringLiteral("a plug-in with this UUID is running"));

    const QString suffix = QFileInfo(codePath).suffix();
    if (suffix == QLatin1String("js") && type == QLatin1String("javascript"))
        return startNodePlugin(data, codePath, inspect, pluginLanguage);
    if (suffix == QLatin1String("html") && type == QLatin1String("javascript"))
        return startHtmlPlugin(data, codePath, pluginLanguage);
    if (suffix == QLatin1String("py") && type == QLatin1String("python"))
        return startPythonPlugin(data, codePath, pluginLanguage);
    return fail(QStringLiteral("the manifest's Type \"%1\" does not match the code file %2")
                    .arg(text(manifest, "Type"), text(manifest, "CodePath")));
}

QStringList PluginJsManager::loadPluginFolders(const QStringList& folderPaths, const QString& language)
{
    struct Candidate
    {
        QString path;
        QString version;
    };
    struct Group
    {
        QString uuid;
        QList<Candidate> candidates;
    };
    // Folders by plug-in uuid, in the order given; a folder without a uuid stands alone and the
    // loader says what is wrong with it.
    QList<Group> groups;
    QHash<QString, qsizetype> groupOfUuid;
    for (const QString& path : folderPaths) {
        const QJsonObject manifest = readJsonObject(path + QStringLiteral("manifest.json"));
        const QString uuid = manifest.value(QStringLiteral("UUID")).toString();
        const Candidate candidate{path, folderVersion(path, manifest)};
        if (!uuid.isEmpty() && groupOfUuid.contains(uuid)) {
            groups[groupOfUuid.value(uuid)].candidates.append(candidate);
            continue;
        }
        if (!uuid.isEmpty())
            groupOfUuid.insert(uuid, groups.size());
        groups.append(Group{uuid, {candidate}});
    }

    QStringList loaded;
    for (Group& group : groups) {
        // The highest version first; equal versions keep the given order. When the highest
        // cannot load (say it needs a newer application), the next one is tried.
        std::stable_sort(group.candidates.begin(), group.candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return versionIsHigher(a.version, b.version); });
        const Candidate* chosen = nullptr;
        for (const Candidate& candidate : std::as_const(group.candidates)) {
            if (chosen) {
                qCWarning(lcPluginHost).noquote()
                    << "Plug-in folder skipped:" << candidate.path << "holds" << group.uuid << "version"
                    << candidate.version << "- version" << chosen->version
                    << "of the same plug-in is loaded from" << chosen->path;
                continue;
            }
            if (loadPluginEx(candidate.path, language)) {
                chosen = &candidate;
                loaded << candidate.path;
            }
        }
    }
    return loaded;
}

namespace {

// The last bytes a plug-in wrote to its standard error: why it ended, as the Plugins page shows.
constexpr qsizetype kErrorTailBytes = 2048;

void keepErrorTail(QProcess* process, const QByteArray& bytes)
{
    QByteArray tail = process->property("errorTail").toByteArray() + bytes;
    if (tail.size() > kErrorTailBytes)
        tail = tail.right(kErrorTailBytes);
    process->setProperty("errorTail", tail);
}

// The last non-empty line of what the process wrote to its standard error.
QString lastErrorLine(const QProcess* process)
{
    const QList<QByteArray> lines = process->property("errorTail").toByteArray().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QByteArray line = it->trimmed();
        if (!line.isEmpty())
            return QString::fromUtf8(line);
    }
    return QString();
}

} // namespace

void PluginJsManager::prepareOutputChannels(QProcess* process) const
{
    // Output nobody reads must neither pile up in memory nor block the plug-in; of the error
    // output the last lines are kept, they say why a plug-in ended.
    if (!m_debugLog) {
        process->setStandardOutputFile(QProcess::nullDevice());
        connect(process, &QProcess::readyReadStandardError, process,
                [process] { keepErrorTail(process, process->readAllStandardError()); });
    }
}

void PluginJsManager::recordFailure(const PluginData& data, const QString& reason)
{
    m_failedPlugins.insert(data.uuid, {data, reason});
    emit pluginFailed(data.uuid, reason);
}

bool PluginJsManager::startNodePlugin(const PluginData& data, const QString& codePath, const QString& inspect,
                                      const QString& language)
{
    const QString program = nodeProgram();
    const QString absoluteCode = QFileInfo(codePath).absoluteFilePath();
    QStringList arguments;
    if (!inspect.isEmpty())
        arguments << inspect;
    arguments << absoluteCode
              << PluginJsProtocol::startupArguments(m_server->address(), m_server->port(), language,
                                                    QString::fromLatin1(kSoftwareVersion));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList modulePaths;
    const QString inherited = environment.value(QStringLiteral("NODE_PATH"));
    if (!inherited.isEmpty())
        modulePaths << inherited;
    for (const char* folder : kDebianNodeModuleFolders) {
        if (QFileInfo(QString::fromLatin1(folder)).isDir())
            modulePaths << QString::fromLatin1(folder);
    }
    if (!modulePaths.isEmpty())
        environment.insert(QStringLiteral("NODE_PATH"), modulePaths.join(QLatin1Char(':')));

    auto* process = new QProcess;
    process->setProperty("pluginRuntime", QStringLiteral("node"));
    process->setProperty("pluginUuid", data.uuid);
    process->setProcessEnvironment(environment);
    prepareOutputChannels(process);
    process->start(program, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(kStartTimeoutMs)) {
        qCWarning(lcPluginHost) << absoluteCode << " plugin load failed!" << process->errorString();
        recordFailure(data, QStringLiteral("%1: %2").arg(program, process->errorString()));
        delete process;
        return false;
    }
    m_failedPlugins.remove(data.uuid);
    qCDebug(lcPluginHost) << absoluteCode << " plugin load successed!" << process->processId() << program;
    registerProcess(data.uuid, process);
    registerPlugin(data);
    connect(process, &QProcess::errorOccurred, this, [process, absoluteCode](QProcess::ProcessError error) {
        qCDebug(lcPluginHost) << process << absoluteCode << "errorOccurred" << error;
    });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        onProcessFinished(process, exitCode, status == QProcess::CrashExit);
    });
    connectProcessOutputLog(process, data.uuid);
    appendProcessRecord(QStringLiteral("process.txt"), QByteArray::number(process->processId()) + '\n');
    return true;
}

bool PluginJsManager::startPythonPlugin(const PluginData& data, const QString& codePath, const QString& language)
{
    const PythonPluginHelper::Runtime runtime = PythonPluginHelper::resolveRuntime();
    const QFileInfo code(codePath);
    const QString absoluteCode = code.absoluteFilePath();
    const QStringList arguments = QStringList{absoluteCode}
        + PluginJsProtocol::startupArguments(m_server->address(), m_server->port(), language,
                                             QString::fromLatin1(kSoftwareVersion));

    auto* process = new QProcess;
    process->setProperty("pluginRuntime", QStringLiteral("python"));
    process->setProperty("pluginUuid", data.uuid);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList importPaths{code.absolutePath()};
    importPaths << runtime.importPaths;
    const QString inherited = environment.value(QStringLiteral("PYTHONPATH"));
    if (!inherited.isEmpty())
        importPaths << inherited;
    environment.insert(QStringLiteral("PYTHONPATH"), importPaths.join(QLatin1Char(':')));
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    if (!runtime.found)
        qCWarning(lcPluginHost) << "Bundled Python runtime not found, fallback to" << runtime.executable;

    prepareOutputChannels(process);
    process->start(runtime.executable, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted(kStartTimeoutMs)) {
        qCWarning(lcPluginHost) << absoluteCode << " python plugin load failed!" << process->errorString();
        recordFailure(data, process->errorString());
        process->deleteLater();
        return false;
    }
    m_failedPlugins.remove(data.uuid);
    qCDebug(lcPluginHost) << absoluteCode << " python plugin load successed!" << process->processId()
                          << runtime.executable;
    // Which interpreter runs a plug-in decides which modules it finds: always in the log.
    const QString interpreter = runtime.found ? runtime.executable
                                              : QStandardPaths::findExecutable(runtime.executable);
    qCInfo(lcPluginHost).noquote() << "Python plug-in" << data.uuid << "runs with"
                                   << (interpreter.isEmpty() ? runtime.executable : interpreter)
                                   << (runtime.found ? QStringLiteral("(bundled runtime)")
                                                     : QStringLiteral("from PATH: the bundled runtime is missing"));
    registerProcess(data.uuid, process);
    registerPlugin(data);
    connect(process, &QProcess::errorOccurred, this, [process, absoluteCode](QProcess::ProcessError error) {
        qCDebug(lcPluginHost) << process << absoluteCode << "errorOccurred" << error;
    });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        onProcessFinished(process, exitCode, status == QProcess::CrashExit);
    });
    connectProcessOutputLog(process, data.uuid);
    appendProcessRecord(QStringLiteral("python_process.txt"),
                        PythonPluginHelper::processRecord(process->processId(), runtime.executable, absoluteCode)
                            .toUtf8());
    return true;
}

bool PluginJsManager::startHtmlPlugin(const PluginData& data, const QString& codePath, const QString& language)
{
    auto* view = new QWebEngineView;
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    qCDebug(lcPluginHost) << "html language=" << language;
    profile->setHttpAcceptLanguage(language);

    QWebEnginePage* page = nullptr;
    if (m_debugLog) {
        const QString logPath = pluginLogFilePath(data.uuid, QCoreApplication::applicationPid());
        PluginProcessLog::rotate(logPath, data.uuid, kLogsKept);
        page = new PluginWebEnginePage(profile, view, logPath);
    } else {
        page = new QWebEnginePage(profile, view);
    }
    view->setPage(page);
    page->setAudioMuted(false);
    page->triggerAction(QWebEnginePage::ToggleMediaControls, true);
    page->triggerAction(QWebEnginePage::ToggleMediaPlayPause, true);
    page->triggerAction(QWebEnginePage::ToggleMediaMute, false);

    QUrl url = QUrl::fromLocalFile(QFileInfo(codePath).absoluteFilePath());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("address"), m_server->address());
    query.addQueryItem(QStringLiteral("port"), m_server->port());
    query.addQueryItem(QStringLiteral("language"), language);
    PluginJsProtocol::addCommonQueryItems(query, QString::fromLatin1(kSoftwareVersion), false, -1);
    url.setQuery(query);
    view->load(url);

    registerHtmlView(data.uuid, view);
    m_failedPlugins.remove(data.uuid);
    registerPlugin(data);
    qCDebug(lcPluginHost) << QFileInfo(codePath).absoluteFilePath() << " plugin load successed!";
    return true;
}

void PluginJsManager::onProcessFinished(QProcess* process, int exitCode, bool crashed)
{
    const QString uuid = process->property("pluginUuid").toString();
    // A late exit of a process the plug-in no longer runs (unloaded, reloaded) changes nothing.
    if (!uuid.isEmpty() && m_processes.value(uuid) == process) {
        const bool python = process->property("pluginRuntime").toString() == QLatin1String("python");
        // Without the debug log mode this line is all a plug-in author gets to see of the end.
        qCWarning(lcPluginHost).noquote()
            << "Plug-in process ended:" << uuid << (python ? "(python)" : "(node)")
            << QStringLiteral("exitCode=%1 exitStatus=%2")
                   .arg(exitCode)
                   .arg(crashed ? QStringLiteral("crash") : QStringLiteral("normal"));
        m_processes.remove(uuid);
        if (m_server)
            m_server->closeClients(uuid);
        // A Python plug-in is dropped; a Node.js plug-in stays listed, so that it can be reloaded
        // from the panel, and it may be loaded again since it no longer runs. Either is marked
        // as failed with its reason when it ended with an error.
        QString failure;
        if (crashed || exitCode != 0) {
            failure = QStringLiteral("exitCode=%1 exitStatus=%2")
                          .arg(exitCode)
                          .arg(crashed ? QStringLiteral("crash") : QStringLiteral("normal"));
            keepErrorTail(process, process->readAllStandardError());
            const QString line = lastErrorLine(process);
            if (!line.isEmpty())
                failure += QStringLiteral(": ") + line;
            m_failedPlugins.insert(uuid, {m_plugins.value(uuid), failure});
        }
        if (python)
            m_plugins.remove(uuid);
        alertActionsOf(uuid);
        if (python)
            emit unloadSignal(uuid);
        if (!failure.isEmpty())
            emit pluginFailed(uuid, failure);
    }
    process->deleteLater();
}

void PluginJsManager::alertActionsOf(const QString& pluginUuid)
{
    // The keys of a stopped plug-in do nothing any more: they show the alert mark. Only the
    // actions it had been told about are known here; the window marks those on the page shown.
    QStringList actionIds;
    for (auto it = m_actionPlugins.cbegin(); it != m_actionPlugins.cend(); ++it) {
        if (ownerId(it.value()) == pluginUuid)
            actionIds << it.key();
    }
    actionIds.sort();
    for (const QString& actionId : std::as_const(actionIds))
        emit showAlert(QString(), actionId);
}

void PluginJsManager::unloadPlugin(const QString& uuid, bool force)
{
    m_failedPlugins.remove(uuid);
    // The plug-in's connections go first, so nothing it still sends is taken and its ids are
    // free for the next start.
    if (m_server && (m_processes.contains(uuid) || m_htmlViews.contains(uuid)))
        m_server->closeClients(uuid);
    if (m_processes.contains(uuid)) {
        QProcess* process = m_processes.take(uuid);
        if (process) {
            if (force || process->property("pluginRuntime").toString() == QLatin1String("python"))
                forceStopProcess(process);
            else
                process->terminate();
            process->deleteLater();
        }
    } else if (m_htmlViews.contains(uuid)) {
        if (QWebEngineView* view = m_htmlViews.take(uuid))
            view->deleteLater();
    }
    m_plugins.remove(uuid);
}

void PluginJsManager::unloadPlugin()
{
    if (m_server) {
        const QStringList running = m_processes.keys() + m_htmlViews.keys();
        for (const QString& uuid : running)
            m_server->closeClients(uuid);
    }
    // The tables are emptied first: an exit seen while waiting finds its plug-in gone already.
    const QMap<QString, QWebEngineView*> views = std::exchange(m_htmlViews, {});
    const QMap<QString, QProcess*> processes = std::exchange(m_processes, {});
    for (QWebEngineView* view : views) {
        if (view)
            view->deleteLater();
    }
    for (QProcess* process : processes) {
        if (!process)
            continue;
        process->kill();
        process->waitForFinished(kStopStepMs);
        process->deleteLater();
    }
    killNodeJsProcess();
    killPythonProcess();
}

bool PluginJsManager::reloadPlugin(const QString& uuid)
{
    if (!m_plugins.contains(uuid))
        return false;
    const QString path = m_plugins.value(uuid).path;
    unloadPlugin(uuid, false);
    return loadPluginEx(path, interfaceLanguage(), nullptr, false);
}

void PluginJsManager::uninstallPlugin(const QString& uuid)
{
    unloadPlugin(uuid, true);
    emit unloadSignal(uuid);
    removeGlobalSettings(uuid);
}

void PluginJsManager::clearWebview()
{
    const QList<PopView*> popViews = std::exchange(m_popViews, {});
    for (PopView* view : popViews) {
        if (view)
            view->deleteLater();
    }
    const QMap<QString, QWebEngineView*> views = std::exchange(m_htmlViews, {});
    for (QWebEngineView* view : views) {
        if (view)
            view->deleteLater();
    }
}

void PluginJsManager::closePopview()
{
    // A closed pop-up may delete itself and leave the list: go through a copy.
    const QList<PopView*> popViews = m_popViews;
    for (PopView* view : popViews) {
        if (view && view->isVisible())
            view->close();
    }
}

void PluginJsManager::reloadPluginFromWebView()
{
    for (auto it = m_htmlViews.cbegin(); it != m_htmlViews.cend(); ++it) {
        if (!it.value())
            continue;
        // The reloaded page announces itself again under the same id.
        if (m_server)
            m_server->removeClient(it.key());
        it.value()->page()->triggerAction(QWebEnginePage::Reload);
    }
}

QString PluginJsManager::pluginLogDirectory(const QString& uuid) const
{
    if (m_dataRoot.isEmpty())
        return QString();
    return m_dataRoot + QStringLiteral("logs/") + PluginProcessLog::folderName(uuid);
}

QString PluginJsManager::pluginLogFilePath(const QString& uuid, qint64 pid) const
{
    const QString folder = pluginLogDirectory(uuid);
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + PluginProcessLog::fileName(uuid, pid);
}

void PluginJsManager::connectProcessOutputLog(QProcess* process, const QString& uuid)
{
    if (!m_debugLog || !process)
        return;
    const QString path = pluginLogFilePath(uuid, process->processId());
    if (path.isEmpty())
        return;
    PluginProcessLog::rotate(path, uuid, kLogsKept);
    // Each output goes to the file in whole lines, masked as one text with what came before, so
    // that the mask sees a secret that two reads split; what is left is written when the process
    // ends.
    const auto out = std::make_shared<LogRedaction::StreamMask>();
    const auto err = std::make_shared<LogRedaction::StreamMask>();
    connect(process, &QProcess::readyReadStandardOutput, this, [process, path, out]() {
        PluginProcessLog::appendOutput(path, out.get(), process->readAllStandardOutput());
    });
    connect(process, &QProcess::readyReadStandardError, this, [process, path, err]() {
        const QByteArray bytes = process->readAllStandardError();
        keepErrorTail(process, bytes);
        PluginProcessLog::appendOutput(path, err.get(), bytes);
    });
    connect(process, &QProcess::finished, this, [path, out, err](int exitCode, QProcess::ExitStatus status) {
        for (LogRedaction::StreamMask* output : {out.get(), err.get()})
            PluginProcessLog::appendOutput(path, output, {}, true);
        PluginProcessLog::appendEvent(path, "finished",
                                      "exitCode=" + QByteArray::number(exitCode) + " exitStatus="
                                          + (status == QProcess::NormalExit ? "normal" : "crash"));
    });
}

bool PluginJsManager::attachOrOpenLog(const QString& uuid)
{
    const QString latest = PluginProcessLog::latestFilePath(pluginLogDirectory(uuid), uuid);
    if (latest.isEmpty()) {
        qCInfo(lcPluginHost) << "No log file of plug-in" << uuid;
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(latest));
}
