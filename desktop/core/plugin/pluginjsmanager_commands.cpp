// Commands that plug-ins send to the host: relays between a plug-in and its property
// inspectors, key updates, URLs and pop-up pages, dialogs, notices, hotkeys, log lines and
// feedback layouts. Settings and AI-agent commands are in pluginjsmanager_settings.cpp.
#include "pluginmanager.h"
#include <filechooser.h>
#include "systemopener.h"

#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "pathcontainment.h"
#include "logredaction.h"
#include "pluginlog.h"
#include "pluginprocesslog.h"
#include "tvloglevel.h"
#include "popview.h"
#include "common.h"
#include "actionmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString str(const QJsonObject& msg, const char* key)
{
    return msg.value(QLatin1String(key)).toString();
}

// The code of a refusal: the sender may not do this.
constexpr int kForbidden = 403;

// The length of text's longest prefix of at most maxUnits UTF-16 units that ends between two
// characters: a character outside the BMP is a pair of units, and half of one would be written
// to the log as "?".
qsizetype prefixAtCharacterBound(QStringView text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits)
        return text.size();
    if (maxUnits > 0 && text.at(maxUnits - 1).isHighSurrogate() && text.at(maxUnits).isLowSurrogate())
        return maxUnits - 1;
    return maxUnits;
}

// The characters of text, a pair of UTF-16 units counting once.
qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
            --count;
    }
    return count;
}

QJsonObject echoReply(QJsonObject msg, int code = 0)
{
    msg.insert(QStringLiteral("code"), code);
    msg.insert(QStringLiteral("cmdType"), QStringLiteral("NOTIFY"));
    return msg;
}

QString compact(const QJsonObject& msg)
{
    return QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact));
}

bool defaultOpenUrl(const QUrl& url)
{
    return SystemOpener::open(url);
}

// The key press runs on a thread of the action engine; this returns at once.
void defaultTriggerHotkey(const QString& keylist)
{
    ActionManager::triggerHotkey(keylist);
}

QString defaultChoosePath(QWidget* parent, bool folder, const QString& title, const QString& start,
                          const QString& filter)
{
    if (folder)
        return ::FileChooser::existingDirectory(parent, title, start);
    return ::FileChooser::openFileName(parent, title, start, filter);
}

QString defaultActionUuid(const QString& actionid)
{
    const QSharedPointer<ItemBeanProfile> item = ItemBeanProfileManager::instance()->getItemBeanProfile(actionid);
    return item ? item->m_actionUuid : QString();
}

QSharedPointer<ItemBeanProfile> defaultCurrentPageAction(const QString& actionid)
{
    return ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(actionid);
}

} // namespace

void PluginJsManager::initCommandServices()
{
    m_urlOpener = defaultOpenUrl;
    m_hotkeyTrigger = defaultTriggerHotkey;
    m_pathChooser = defaultChoosePath;
    m_actionUuidLookup = defaultActionUuid;
    m_currentPageActionLookup = defaultCurrentPageAction;
    m_lastDialogFolder = QCoreApplication::applicationDirPath();
}

void PluginJsManager::setUrlOpener(UrlOpener opener)
{
    m_urlOpener = opener ? std::move(opener) : UrlOpener(defaultOpenUrl);
}

void PluginJsManager::setHotkeyTrigger(HotkeyTrigger trigger)
{
    m_hotkeyTrigger = trigger ? std::move(trigger) : HotkeyTrigger(defaultTriggerHotkey);
}

void PluginJsManager::setPathChooser(PathChooser chooser)
{
    m_pathChooser = chooser ? std::move(chooser) : PathChooser(defaultChoosePath);
}

void PluginJsManager::setActionUuidLookup(ActionUuidLookup lookup)
{
    m_actionUuidLookup = lookup ? std::move(lookup) : ActionUuidLookup(defaultActionUuid);
}

void PluginJsManager::setCurrentPageActionLookup(CurrentPageActionLookup lookup)
{
    m_currentPageActionLookup = lookup ? std::move(lookup) : CurrentPageActionLookup(defaultCurrentPageAction);
}

bool PluginJsManager::senderOwns(const QString& sender, const QString& uuid)
{
    return !sender.isEmpty() && !uuid.isEmpty() && (sender == uuid || sender == ownerId(uuid));
}

bool PluginJsManager::ownsPlacedAction(const QString& sender, const QString& uuid, const QString& actionid) const
{
    if (!senderOwns(sender, uuid) || actionid.isEmpty())
        return false;
    // The instance id picks the action the update is applied to, so it must be one of the
    // sender's own: an id of another plug-in's action would otherwise let the sender change it.
    return m_actionUuidLookup && m_actionUuidLookup(actionid) == uuid;
}

QString PluginJsManager::notOwnedReason(const QString& uuid, const QString& actionid)
{
    return QStringLiteral("the sender does not own action %1 (instance %2)").arg(uuid, actionid);
}

QString PluginJsManager::relayTarget(const QString& sender, const QString& uuid)
{
    return sender == ownerId(uuid) ? uuid : ownerId(sender);
}

QString PluginJsManager::commandPluginFolder(const QString& sender) const
{
    // An inspector page speaks for its action's plug-in; a plug-in, whatever dots its uuid
    // holds, for itself.
    return pluginPath(pluginOf(sender));
}

QString PluginJsManager::containedPluginFile(const QString& sender, const QString& folder, const QString& path,
                                             const QString& cmd) const
{
    if (folder.isEmpty()) {
        logRefusal(sender, cmd, QStringLiteral("the plug-in is not loaded: ") + path);
        return QString();
    }
    const QString full = QDir::isAbsolutePath(path) ? path : folder + path;
    if (!PathContainment::isPathInside(full, folder)) {
        logRefusal(sender, cmd, QStringLiteral("the path leaves the plug-in folder: ") + path);
        return QString();
    }
    return PathContainment::resolvedPath(full);
}

void PluginJsManager::logRefusal(const QString& sender, const QString& cmd, const QString& reason) const
{
    const QString plugin = pluginOf(sender);
    // The reason quotes what the plug-in sent: the application log takes it under the same bound
    // as the plug-in's log lines.
    QString warning;
    if (takeAppLogShare(plugin, {}, QStringLiteral("%1 refused for plug-in %2 (sender %3): %4").arg(cmd, plugin, sender, reason),
                        &warning))
        qCWarning(lcPluginHost).noquote() << warning;
    // The author looks in the plug-in's own logs, not at the application's output: the reason
    // goes there too, in the "logMessage" file and in the run's log.
    const QString text = QStringLiteral("%1 refused: %2").arg(cmd, reason);
    const QString path = pluginLogFileFor(sender, QString());
    if (!path.isEmpty() && m_plugins.contains(plugin))
        writePluginLogLine(path, sender, text, QStringLiteral("error"));
    appendToRunLog(plugin, "refused", QStringLiteral("[%1] %2").arg(sender, text));
}

qint64 PluginJsManager::runProcessId(const QString& plugin) const
{
    if (const QProcess* process = m_processes.value(plugin))
        return process->processId();
    if (m_htmlViews.contains(plugin))
        return QCoreApplication::applicationPid();
    return -1;
}

void PluginJsManager::appendToRunLog(const QString& plugin, const QByteArray& event, const QString& line) const
{
    if (!m_debugLog || plugin.isEmpty())
        return;
    const qint64 pid = runProcessId(plugin);
    if (pid < 0)
        return;
    const QString path = pluginLogFilePath(plugin, pid);
    if (!path.isEmpty())
        PluginProcessLog::appendEvent(path, event, line.toUtf8());
}

namespace {

// A local path of "openurl"/"openview": a "file:" URL gives its path; one leading "./" goes.
QString localPathOf(QString url)
{
    if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(url).toLocalFile();
    if (url.startsWith(QLatin1String("./")))
        url.remove(0, 2);
    return url;
}

} // namespace

void PluginJsManager::handleAdd(const QString& sender, const QJsonObject& msg)
{
    // The table tells the host which instances a plug-in already knows. Only an instance that a
    // profile holds, of the sender's own plug-in, goes in: so a sender cannot mark another
    // plug-in's instances, and the table holds no more entries than the profiles have actions.
    const QString uuid = str(msg, "uuid");
    const QString actionid = str(msg, "actionid");
    if (ownsPlacedAction(sender, uuid, actionid))
        m_actionPlugins.insert(actionid, uuid);
}

void PluginJsManager::handleParamFromPlugin(const QString& sender, const QJsonObject& msg)
{
    qCDebug(lcPluginHost) << "Handle send_msg:" << compact(msg);
    const QString uuid = str(msg, "uuid");
    const QString actionid = str(msg, "actionid");
    if (!ownsPlacedAction(sender, uuid, actionid)) {
        logRefusal(sender, QStringLiteral("paramfromplugin"), notOwnedReason(uuid, actionid));
        return;
    }
    doSendMessage(relayTarget(sender, uuid), msg);
    doSendMessage(sender, echoReply(msg));
    emit paramChanged(uuid, actionid, str(msg, "key"), msg.value(QStringLiteral("param")).toObject());
}

void PluginJsManager::handleState(const QString& sender, const QJsonObject& msg)
{
    const QJsonObject reply{{QStringLiteral("code"), 0},
                            {QStringLiteral("cmd"), QStringLiteral("state")},
                            {QStringLiteral("cmdType"), QStringLiteral("NOTIFY")},
                            {QStringLiteral("param"), QJsonValue::Null}};
    doSendMessage(sender, reply);
    if (str(msg, "uuid") == sender)
        doSendMessage(ownerId(sender), reply);

    const QJsonArray list = msg.value(QStringLiteral("param")).toObject().value(QStringLiteral("statelist")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject entry = value.toObject();
        if (ownsPlacedAction(sender, str(entry, "uuid"), str(entry, "actionid")))
            emit state(entry);
        else
            logRefusal(sender, QStringLiteral("state entry"), notOwnedReason(str(entry, "uuid"), str(entry, "actionid")));
    }
}

void PluginJsManager::handleKeyUpdate(const QString& sender, const QJsonObject& msg)
{
    const QString cmd = str(msg, "cmd");
    PluginJsProtocol::CommandResult result = PluginJsProtocol::parseCommand(msg);
    PluginActionRef ref = result.kind == PluginJsProtocol::CommandResult::SetState   ? result.stateUpdate.ref
                          : result.kind == PluginJsProtocol::CommandResult::SetTitle ? result.titleUpdate.ref
                                                                                     : result.imageRef;
    if (result.code == 0
        && (!PluginJsProtocol::isSenderAuthorized(sender, ref)
            || !ownsPlacedAction(sender, ref.uuid, ref.actionid)))
        result.code = 403;

    doSendMessage(sender, PluginJsProtocol::notifyResponse(cmd, result.code));

    if (result.code != 0) {
        const QString reason = result.code == 403 ? QStringLiteral("sender/action mismatch") : result.error;
        qCWarning(lcPluginHost) << "Invalid JS plugin update" << cmd << reason << sender << "plug-in"
                                << pluginOf(sender) << compact(msg);
        const QString plugin = pluginOf(sender);
        const QString text = QStringLiteral("%1 refused (code %2): %3").arg(cmd).arg(result.code).arg(reason);
        const QString path = pluginLogFileFor(sender, QString());
        if (!path.isEmpty() && m_plugins.contains(plugin))
            writePluginLogLine(path, sender, text, QStringLiteral("error"));
        appendToRunLog(plugin, "refused", QStringLiteral("[%1] %2").arg(sender, text));
        return;
    }
    // The plug-in as the connection knows it, never as the message claims.
    const QString plugin = m_plugins.contains(sender) ? sender : ownerId(sender);
    switch (result.kind) {
    case PluginJsProtocol::CommandResult::SetState:
        result.stateUpdate.ref.pluginId = plugin;
        emit stateUpdated(result.stateUpdate);
        break;
    case PluginJsProtocol::CommandResult::SetTitle:
        result.titleUpdate.ref.pluginId = plugin;
        emit titleUpdated(result.titleUpdate);
        break;
    case PluginJsProtocol::CommandResult::SetImage:
        ref.pluginId = plugin;
        emit runtimeIconUpdated(ref, result.imageParam);
        break;
    default:
        break;
    }
}

void PluginJsManager::handleOpenUrl(const QString& sender, const QJsonObject& msg)
{
    QString url = str(msg, "url");
    if (!msg.value(QStringLiteral("local")).toBool(false)) {
        doSendMessage(sender, echoReply(msg));
        if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://")))
            url.prepend(QLatin1String("http://"));
        m_urlOpener(QUrl(url, QUrl::TolerantMode));
        return;
    }
    // A local file is opened only from the plug-in's own folder; the echo says whether it was.
    const QString path = containedPluginFile(sender, commandPluginFolder(sender), localPathOf(url),
                                             QStringLiteral("openurl"));
    doSendMessage(sender, echoReply(msg, path.isEmpty() ? kForbidden : 0));
    if (!path.isEmpty())
        m_urlOpener(QUrl::fromLocalFile(path));
}

void PluginJsManager::handleOpenView(const QString& sender, const QJsonObject& msg)
{
    // Only the plug-in's own pages are shown; a web address counts as a relative file path. The
    // echo comes after the check and says whether the window opens.
    const QString path = containedPluginFile(sender, commandPluginFolder(sender), localPathOf(str(msg, "url")),
                                             QStringLiteral("openview"));
    doSendMessage(sender, echoReply(msg, path.isEmpty() ? kForbidden : 0));
    if (path.isEmpty())
        return;
    QUrl url = QUrl::fromLocalFile(path);
    const QJsonObject param = msg.value(QStringLiteral("param")).toObject();
    if (!param.isEmpty()) {
        QUrlQuery query;
        for (auto it = param.constBegin(); it != param.constEnd(); ++it)
            query.addQueryItem(it.key(), it.value().isString() ? it.value().toString() : QStringLiteral(""));
        url.setQuery(query);
    }

    auto* view = new PopView;
    m_popViews.append(view);
    // The window deletes itself when closed, by its page or by its close button; the list
    // forgets it then, so nothing later reaches a window that is gone.
    connect(view, &QObject::destroyed, this, [this, view]() { m_popViews.removeAll(view); });
    connect(view, &PopView::closeView, this, [this, view]() {
        m_popViews.removeAll(view);
        view->close();
    });
    view->resize(msg.value(QStringLiteral("width")).toInt(), msg.value(QStringLiteral("height")).toInt());
    view->load(url);
    if (msg.contains(QStringLiteral("x")) && msg.contains(QStringLiteral("y")))
        view->move(msg.value(QStringLiteral("x")).toInt(), msg.value(QStringLiteral("y")).toInt());
    view->show();
}

void PluginJsManager::handleSelectDialog(const QString& sender, const QJsonObject& msg)
{
    const QString type = str(msg, "type");
    const bool folder = type == QLatin1String("folder");
    if (!folder && type != QLatin1String("file")) {
        logRefusal(sender, QStringLiteral("selectdialog"), QStringLiteral("type is neither \"file\" nor \"folder\""));
        return;
    }
    const QString chosen = m_pathChooser(m_mainWindow, folder, tr("Select File"), m_lastDialogFolder, str(msg, "filter"));
    if (chosen.isEmpty())
        return;
    m_lastDialogFolder = folder ? chosen : QFileInfo(chosen).absolutePath();
    QJsonObject reply = msg;
    reply.insert(QStringLiteral("path"), chosen);
    reply.insert(QStringLiteral("cmdType"), QStringLiteral("REQUEST"));
    doSendMessage(sender, reply);
}

void PluginJsManager::handleToast(const QString& sender, const QJsonObject& msg)
{
    doSendMessage(sender, echoReply(msg));
    const QString text = str(msg, "msg");
    if (!text.isEmpty())
        emit popToast(text, 2000);
}

void PluginJsManager::handleHotkey(const QString& sender, const QJsonObject& msg)
{
    Q_UNUSED(sender);
    m_hotkeyTrigger(str(msg, "keylist"));
}

QString PluginJsManager::pluginLogFileFor(const QString& sender, const QString& uuid) const
{
    if (m_dataRoot.isEmpty())
        return QString();
    // The sending plug-in as its connection names it; the message's uuid only for a public
    // command from a client that is no plug-in.
    QString name;
    if (m_plugins.contains(ownerId(sender)))
        name = ownerId(sender);
    else if (m_plugins.contains(sender))
        name = sender;
    else
        name = ownerId(uuid);
    // A plain file name directly in the logs folder, whatever the uuid holds.
    return m_dataRoot + QStringLiteral("logs/") + sanitizePluginLogName(name) + QStringLiteral(".log");
}

void PluginJsManager::writePluginLogLine(const QString& path, const QString& sender, const QString& text,
                                         const QString& level) const
{
    // The file lasts across starts and a plug-in may write as much as it likes, in log lines or
    // in refused commands: the file keeps the newest 2 x 5 MiB.
    constexpr qint64 kPluginLogRollOverBytes = 5 * 1024 * 1024;
    if (!PluginProcessLog::rollOver(path, kPluginLogRollOverBytes)) {
        qCWarning(lcPluginHost) << "Could not roll over the plug-in log" << path << "; the line is dropped";
        return;
    }
    Common::writeLogToFile(path, sender, text, level);
}

void PluginJsManager::handleLogMessage(const QString& sender, const QJsonObject& msg)
{
    if (!msg.contains(QStringLiteral("message")))
        return;
    const QString path = pluginLogFileFor(sender, str(msg, "uuid"));
    if (path.isEmpty())
        return;
    // A plug-in logs what it holds, its passwords, tokens and keys among them: the line is masked
    // before it goes anywhere.
    const QString message = LogRedaction::redactLine(str(msg, "message"));
    writePluginLogLine(path, sender, message, str(msg, "level"));
    // The file above keeps only the levels the plug-in log level lets through; the line, with
    // whatever level, also goes to the main log and to the run's log, where it is looked for.
    const QString line = QStringLiteral("[%1][%2] %3").arg(sender, TvLogLevel::toLevelTag(str(msg, "level")), message);
    copyLogLineToAppLog(pluginOf(sender), line);
    appendToRunLog(pluginOf(sender), "logMessage", line);
}

void PluginJsManager::copyLogLineToAppLog(const QString& plugin, const QString& line)
{
    QString text;
    if (takeAppLogShare(plugin, QStringLiteral("Plug-in %1 logMessage: ").arg(plugin), line, &text))
        qCInfo(lcPluginHost).noquote() << text;
}

bool PluginJsManager::takeAppLogShare(const QString& plugin, const QString& head, const QString& body,
                                      QString* text) const
{
    // The plug-in's own files keep its lines whole within their bounds; the application log
    // (and with --log the standard output) would otherwise take whatever a plug-in writes.
    constexpr qsizetype kAppLogCopyChars = 1024;
    constexpr qint64 kAppLogCopyBytesPerRun = 1024 * 1024;
    AppLogCopy& copy = m_appLogCopies[plugin];
    const qint64 pid = runProcessId(plugin);
    if (copy.pid != pid)
        copy = AppLogCopy{pid, 0};
    if (copy.bytes >= kAppLogCopyBytesPerRun)
        return false;
    const qsizetype kept = prefixAtCharacterBound(body, kAppLogCopyChars);
    *text = head + body.left(kept);
    if (kept < body.size())
        *text += QStringLiteral(" [%1 more characters]").arg(characterCount(QStringView(body).mid(kept)));
    copy.bytes += text->toUtf8().size();
    if (copy.bytes < kAppLogCopyBytesPerRun)
        return true;
    qCInfo(lcPluginHost).noquote()
        << "Plug-in" << plugin << "later output was dropped: the application log takes at most"
        << QLocale::c().formattedDataSize(kAppLogCopyBytesPerRun, 0) << "of a plug-in run's lines";
    return false;
}

void PluginJsManager::handleSendToPropertyInspector(const QString& sender, const QJsonObject& msg)
{
    const QString uuid = str(msg, "uuid");
    if (!uuid.isEmpty() && sender == ownerId(uuid))
        doSendMessage(uuid, msg);
    else
        logRefusal(sender, QStringLiteral("sendToPropertyInspector"),
                   QStringLiteral("only the plug-in of action %1 speaks to its inspector").arg(uuid));
}

void PluginJsManager::handleSendToPlugin(const QString& sender, const QJsonObject& msg)
{
    const QString uuid = str(msg, "uuid");
    if (sender != ownerId(uuid))
        doSendMessage(ownerId(uuid), msg);
    else
        logRefusal(sender, QStringLiteral("sendToPlugin"), QStringLiteral("a plug-in does not send to itself"));
}

void PluginJsManager::handleShowAlert(const QString& sender, const QJsonObject& msg)
{
    // A plug-in marks only its own actions: the alert would otherwise tell the user that another
    // plug-in's key failed.
    const QString actionid = str(msg, "actionid");
    if (!actionid.isEmpty()) {
        const QString uuid = m_actionUuidLookup ? m_actionUuidLookup(actionid) : QString();
        if (!senderOwns(sender, uuid)) {
            logRefusal(sender, QStringLiteral("showAlert"), notOwnedReason(uuid, actionid));
            return;
        }
        emit showAlert(str(msg, "key"), actionid);
        return;
    }
    emit keyAlertRequested(sender, str(msg, "key"));
}

void PluginJsManager::handleSetFeedbackLayout(const QString& sender, const QJsonObject& msg)
{
    const QString actionid = str(msg, "actionid");
    if (actionid.isEmpty())
        return;
    const QString uuid = str(msg, "uuid");
    if (!ownsPlacedAction(sender, uuid, actionid)) {
        logRefusal(sender, QStringLiteral("setFeedbackLayout"), notOwnedReason(uuid, actionid));
        return;
    }
    const QString layout = str(msg, "layout");
    const QString folder = pluginPath(ownerId(uuid));
    // A template name or a layout file of the plug-in; either way folder + layout stays inside.
    if (containedPluginFile(sender, folder, layout, QStringLiteral("setFeedbackLayout")).isEmpty())
        return;
    // Through the layout poster to the layout processor the main window binds.
    loadLayout(uuid, folder, layout);
    addPluginLayout(actionid, uuid);
}

void PluginJsManager::handleSetFeedback(const QString& sender, const QJsonObject& msg)
{
    const QString actionid = str(msg, "actionid");
    if (actionid.isEmpty())
        return;
    const QString uuid = str(msg, "uuid");
    if (!ownsPlacedAction(sender, uuid, actionid)) {
        logRefusal(sender, QStringLiteral("setFeedback"), notOwnedReason(uuid, actionid));
        return;
    }
    QJsonObject layout = msg.value(QStringLiteral("layout")).toObject();

    // A relative icon file is read from the plug-in's folder; one that leads out of it is
    // dropped, the rest of the update still applies.
    QJsonObject icon = layout.value(QStringLiteral("icon")).toObject();
    const QJsonValue value = icon.value(QStringLiteral("value"));
    if (value.isString()) {
        const QString text = value.toString();
        if (!text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) && QDir::isRelativePath(text)
            && containedPluginFile(sender, pluginPath(ownerId(uuid)), text, QStringLiteral("setFeedback icon"))
                   .isEmpty()) {
            icon.remove(QStringLiteral("value"));
            layout.insert(QStringLiteral("icon"), icon);
        }
    }
    updatePluginLayout(actionid, uuid, layout);
}
