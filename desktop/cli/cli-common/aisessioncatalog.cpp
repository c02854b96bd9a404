/*
 * Builds JSON listings of the projects and sessions that two command-line agents leave as .jsonl
 * files under a home folder. Claude Code sessions are grouped by the folder that holds them, while
 * Codex sessions are grouped by the working directory recorded inside each file. Both listings
 * reduce a file to one record through scanSessionFile, then sort the records newest first and cut
 * them to the limit. findSession searches the full result of listSessions. Nothing is cached, so
 * each call reads the disk again, and the ids handed out by listProjects are the ones listSessions
 * accepts as its filter.
 */
#include "aisessioncatalog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>

#include <algorithm>

namespace {

const QString kClaude = QStringLiteral("claude-code");
const QString kCodex = QStringLiteral("codex");
const QString kJsonlPattern = QStringLiteral("*.jsonl");
constexpr int kTitleLimit = 120;

QString effectiveHomePath(const QString& home)
{
    return home.trimmed().isEmpty() ? QDir::homePath() : home;
}

// Both list answers start from this object. An unsupported agent adds an "error" field, but the
// array is still inserted, empty, so a reader finds it in either case.
QJsonObject successEnvelope(const QString& agentId)
{
    return QJsonObject{{QStringLiteral("agent_id"), agentId}};
}

// UTC with a fixed number of millisecond digits makes text order the same as time order. The
// sorting by field and the last_activity comparison in listProjects depend on that.
QString isoTime(const QFileInfo& info)
{
    return info.lastModified().toUTC().toString(Qt::ISODateWithMs);
}

// Newest first; equal times by name.
void sortNewestFirst(QFileInfoList& list)
{
    std::sort(list.begin(), list.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        if (ta != tb)
            return ta > tb;
        return a.fileName() < b.fileName();
    });
}

QString claudeProjectsRoot(const QString& home)
{
    return QDir(home).filePath(QStringLiteral(".claude/projects"));
}

// Here "path" is the storage folder itself, which listSessions reads files from. listProjects
// later replaces it with the working directory of the newest session. A missing projects folder
// gives an empty list.
QList<QJsonObject> claudeProjectDirs(const QString& home)
{
    QFileInfoList dirs = QDir(claudeProjectsRoot(home))
                             .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    sortNewestFirst(dirs);
    QList<QJsonObject> records;
    for (const QFileInfo& dir : dirs) {
        records.append(QJsonObject{
            {QStringLiteral("project_id"), dir.fileName()},
            {QStringLiteral("name"), dir.fileName()},
            {QStringLiteral("path"), dir.absoluteFilePath()},
            {QStringLiteral("last_activity"), isoTime(dir)},
        });
    }
    return records;
}

QFileInfoList sessionFilesInDir(const QString& folder)
{
    QFileInfoList files = QDir(folder).entryInfoList({kJsonlPattern}, QDir::Files, QDir::NoSort);
    sortNewestFirst(files);
    return files;
}

QFileInfoList codexSessionFiles(const QString& home)
{
    QFileInfoList files;
    // Without QDir::Hidden the walk neither lists nor enters hidden entries; links to folders
    // are not followed.
    QDirIterator it(QDir(home).filePath(QStringLiteral(".codex/sessions")), {kJsonlPattern},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.append(it.fileInfo());
    }
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    return files;
}

// Flattens the shapes a message can take: a string, an array of parts, or an object holding "text"
// or, failing that, "content". For {"content":[{"text":"Hi"},{"type":"image"}]} the object has no
// "text", so its array is visited; the first part gives "Hi", the second gives nothing and is
// skipped, and the result is "Hi". Numbers, booleans, null and missing values give an empty
// string, which also ends the recursion.
QString valueToText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().trimmed();
    if (value.isArray()) {
        QStringList parts;
        for (const QJsonValue& element : value.toArray()) {
            const QString text = valueToText(element);
            if (!text.isEmpty())
                parts.append(text);
        }
        return parts.join(QLatin1Char('\n')).trimmed();
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QString text = valueToText(object.value(QStringLiteral("text")));
        return text.isEmpty() ? valueToText(object.value(QStringLiteral("content"))) : text;
    }
    return QString();
}

QString trimmedString(const QJsonValue& value)
{
    return value.isString() ? value.toString().trimmed() : QString();
}

// The cleaned, cut prompt text; empty when it is not fit to be a title.
QString titleFromText(const QString& raw)
{
    // Line breaks and runs of spaces become single spaces, so the title fits on one line. A text
    // of 130 characters is cut to 117 plus three dots, which is exactly the limit of 120.
    QString text = raw.simplified();
    if (text.size() > kTitleLimit)
        text = text.left(kTitleLimit - 3) + QStringLiteral("...");
    // Text carrying these markers is context put into the conversation, not something the user
    // typed. Returning an empty string lets scanSessionFile go on and try a later prompt.
    if (text.isEmpty() || text.startsWith(QStringLiteral("# AGENTS.md instructions"))
        || text.startsWith(QStringLiteral("The following is the Codex agent history"))
        || text.contains(QStringLiteral("<environment_context>"))
        || text.contains(QStringLiteral("<permissions instructions>")))
        return QString();
    return text;
}

// Returns the text of a record written by the user, or an empty string for any other record. Codex
// wraps its messages in a "payload" and marks the role there, so a response_item is decided
// entirely by that payload. Other records are recognised by a "type" or "role" of "user" at the
// top level, with the text under "message" or directly under "content".
QString promptText(const QString& agentId, const QJsonObject& record)
{
    const QString type = record.value(QStringLiteral("type")).toString();
    if (agentId == kCodex && type == QStringLiteral("response_item")) {
        const QJsonObject payload = record.value(QStringLiteral("payload")).toObject();
        if (payload.value(QStringLiteral("type")).toString() == QStringLiteral("message")
            && payload.value(QStringLiteral("role")).toString() == QStringLiteral("user"))
            return valueToText(payload.value(QStringLiteral("content")));
        return QString();
    }
    if (type == QStringLiteral("user")
        || record.value(QStringLiteral("role")).toString() == QStringLiteral("user")) {
        const QString text = valueToText(record.value(QStringLiteral("message")));
        return text.isEmpty() ? valueToText(record.value(QStringLiteral("content"))) : text;
    }
    return QString();
}

// Reads the file to its end and folds its lines into one record. The title is kept from the first
// usable prompt, whereas a later non-empty session id or cwd replaces an earlier one. The file
// name without its last suffix serves as the session id until a line supplies one.
QJsonObject scanSessionFile(const QString& agentId, const QFileInfo& file)
{
    QJsonObject record{
        {QStringLiteral("agent_id"), agentId},
        {QStringLiteral("file"), file.absoluteFilePath()},
        {QStringLiteral("updated_at"), isoTime(file)},
        {QStringLiteral("session_id"), file.completeBaseName()},
    };

    QFile input(file.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return record;

    while (!input.atEnd()) {
        const QByteArray line = input.readLine();
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // A blank, broken or half-written line is skipped by itself, so the remaining lines still
        // count.
        if (!doc.isObject() || doc.object().isEmpty())
            continue;
        const QJsonObject entry = doc.object();

        if (agentId == kCodex
            && entry.value(QStringLiteral("type")).toString() == QStringLiteral("session_meta")) {
            const QJsonObject payload = entry.value(QStringLiteral("payload")).toObject();
            const QString id = trimmedString(payload.value(QStringLiteral("id")));
            const QString cwd = trimmedString(payload.value(QStringLiteral("cwd")));
            const QString created = trimmedString(payload.value(QStringLiteral("timestamp")));
            if (!id.isEmpty())
                record.insert(QStringLiteral("session_id"), id);
            if (!cwd.isEmpty())
                record.insert(QStringLiteral("cwd"), cwd);
            if (!created.isEmpty())
                record.insert(QStringLiteral("created_at"), created);
            continue;
        }

        if (agentId == kClaude) {
            // Both spellings of the key are accepted. "sessionId" is consulted only when
            // "session_id" is not a string.
            const QJsonValue idValue = entry.value(QStringLiteral("session_id"));
            const QString id = idValue.isString()
                                   ? idValue.toString().trimmed()
                                   : entry.value(QStringLiteral("sessionId")).toString().trimmed();
            const QString cwd = entry.value(QStringLiteral("cwd")).toString().trimmed();
            if (!id.isEmpty())
                record.insert(QStringLiteral("session_id"), id);
            if (!cwd.isEmpty())
                record.insert(QStringLiteral("cwd"), cwd);
        }

        if (!record.contains(QStringLiteral("title"))) {
            const QString title = titleFromText(promptText(agentId, entry));
            if (!title.isEmpty())
                record.insert(QStringLiteral("title"), title);
        }
    }

    // Only a Codex session_meta line sets created_at, so a Claude Code session takes the file's
    // modification time here. The empty cwd and title keep those keys present in every record that
    // was read through.
    if (!record.contains(QStringLiteral("created_at")))
        record.insert(QStringLiteral("created_at"), record.value(QStringLiteral("updated_at")));
    if (!record.contains(QStringLiteral("cwd")))
        record.insert(QStringLiteral("cwd"), QString());
    if (!record.contains(QStringLiteral("title")))
        record.insert(QStringLiteral("title"), QString());
    return record;
}

// Codex has no folder per project, so the id is derived from the working directory as 40
// hexadecimal digits. The hash cannot be turned back into a path; listSessions finds a project's
// sessions by hashing each cwd again. The path is hashed exactly as recorded, so any change to
// this function changes every id already handed out.
QString projectIdForPath(const QString& path)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Compares the field as text, largest first, which is newest first for the times from isoTime. The
// list is taken by value because it is sorted in place.
QJsonArray sortedByField(QList<QJsonObject> list, const QString& field)
{
    std::sort(list.begin(), list.end(), [&field](const QJsonObject& a, const QJsonObject& b) {
        return a.value(field).toString() > b.value(field).toString();
    });
    QJsonArray array;
    for (const QJsonObject& object : list)
        array.append(object);
    return array;
}

QJsonArray sortedJsonArray(const QList<QJsonObject>& list)
{
    return sortedByField(list, QStringLiteral("last_activity"));
}

QJsonArray sortedSessions(const QList<QJsonObject>& list)
{
    return sortedByField(list, QStringLiteral("updated_at"));
}

// A limit of zero or less means no limit, which findSession relies on to see every session.
QJsonArray limitArray(const QJsonArray& array, int limit)
{
    if (limit <= 0 || limit >= array.size())
        return array;
    QJsonArray result;
    for (int i = 0; i < limit; ++i)
        result.append(array.at(i));
    return result;
}

// "/src/app/" and "/src/app" both end in "app".
QString lastComponent(const QString& path)
{
    // QFileInfo gives an empty file name for a path ending in a slash, so the slashes are removed
    // first. The size check keeps the root "/" from being reduced to nothing.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return QFileInfo(trimmed).fileName();
}

// A project id names one folder directly inside the projects folder.
bool isPlainFolderName(const QString& id)
{
    // The id is joined to the projects folder as a path, so a separator or a dot name would lead
    // to some other folder. An empty id passes this test; listSessions handles that case before
    // calling it.
    return !id.contains(QLatin1Char('/')) && id != QStringLiteral(".")
           && id != QStringLiteral("..");
}

} // namespace

QJsonObject AiSessionCatalog::listProjects(const QString& agentId, const QString& home, int limit)
{
    const QString homePath = effectiveHomePath(home);
    QJsonObject answer = successEnvelope(agentId);
    QList<QJsonObject> projects;

    if (agentId == kClaude) {
        for (QJsonObject project : claudeProjectDirs(homePath)) {
            const QFileInfoList files = sessionFilesInDir(project.value(QStringLiteral("path")).toString());
            project.insert(QStringLiteral("session_count"), int(files.size()));
            if (!files.isEmpty()) {
                // The files are sorted newest first, so scanning this one is enough to learn the
                // project's current working directory, and the others are only counted. A folder
                // without sessions keeps its own path and modification time, with a count of 0.
                const QJsonObject newest = scanSessionFile(agentId, files.first());
                const QString cwd = newest.value(QStringLiteral("cwd")).toString();
                if (!cwd.isEmpty())
                    project.insert(QStringLiteral("path"), cwd);
                project.insert(QStringLiteral("last_activity"), isoTime(files.first()));
            }
            projects.append(project);
        }
    } else if (agentId == kCodex) {
        // Maps a project id to its position in the list. Positions stay valid when an append moves
        // the elements, which pointers into the list would not.
        QHash<QString, int> indexById;
        for (const QFileInfo& file : codexSessionFiles(homePath)) {
            const QJsonObject session = scanSessionFile(agentId, file);
            const QString cwd = session.value(QStringLiteral("cwd")).toString();
            // Without a working directory there is nothing to group by, so the session belongs to
            // no project. listSessions still returns it when no project is asked for.
            if (cwd.isEmpty())
                continue;
            const QString id = projectIdForPath(cwd);
            const QString updated = session.value(QStringLiteral("updated_at")).toString();
            auto found = indexById.constFind(id);
            int index;
            if (found == indexById.constEnd()) {
                index = projects.size();
                indexById.insert(id, index);
                projects.append(QJsonObject{
                    {QStringLiteral("project_id"), id},
                    {QStringLiteral("name"), lastComponent(cwd)},
                    {QStringLiteral("path"), cwd},
                    {QStringLiteral("session_count"), 0},
                    {QStringLiteral("last_activity"), updated},
                });
            } else {
                index = *found;
            }
            // The reference is taken only after a possible append. A new project starts with a
            // count of 0, so its first session brings it to 1 through the same step as later ones.
            QJsonObject& project = projects[index];
            project.insert(QStringLiteral("session_count"),
                           project.value(QStringLiteral("session_count")).toInt() + 1);
            if (updated > project.value(QStringLiteral("last_activity")).toString())
                project.insert(QStringLiteral("last_activity"), updated);
        }
    } else {
        answer.insert(QStringLiteral("error"), QStringLiteral("Unsupported agent."));
    }

    // The cut comes after sorting, so the newest projects are the ones kept. A small limit
    // shortens the answer but does not reduce the files scanned.
    answer.insert(QStringLiteral("projects"), limitArray(sortedJsonArray(projects), limit));
    return answer;
}

QJsonObject AiSessionCatalog::listSessions(const QString& agentId, const QString& projectId,
                                           const QString& home, int limit)
{
    const QString homePath = effectiveHomePath(home);
    QJsonObject answer = successEnvelope(agentId);
    if (!projectId.isEmpty())
        answer.insert(QStringLiteral("project_id"), projectId);
    QList<QJsonObject> sessions;

    if (agentId == kClaude) {
        QStringList folders;
        if (projectId.isEmpty()) {
            for (const QJsonObject& project : claudeProjectDirs(homePath))
                folders.append(project.value(QStringLiteral("path")).toString());
        } else if (isPlainFolderName(projectId)) {
            // An id that is not a plain folder name adds no folder, and the answer then holds an
            // empty session array without an error.
            folders.append(QDir(claudeProjectsRoot(homePath)).filePath(projectId));
        }
        for (const QString& folder : folders) {
            for (const QFileInfo& file : sessionFilesInDir(folder))
                sessions.append(scanSessionFile(agentId, file));
        }
    } else if (agentId == kCodex) {
        for (const QFileInfo& file : codexSessionFiles(homePath)) {
            const QJsonObject session = scanSessionFile(agentId, file);
            if (!projectId.isEmpty()
                && projectIdForPath(session.value(QStringLiteral("cwd")).toString()) != projectId)
                continue;
            sessions.append(session);
        }
    } else {
        answer.insert(QStringLiteral("error"), QStringLiteral("Unsupported agent."));
    }

    answer.insert(QStringLiteral("sessions"), limitArray(sortedSessions(sessions), limit));
    return answer;
}

QJsonObject AiSessionCatalog::findSession(const QString& agentId, const QString& sessionId,
                                          const QString& cwd, const QString& home)
{
    const QString wanted = sessionId.trimmed();
    if (wanted.isEmpty())
        return QJsonObject();
    // An empty project id and a limit of 0 ask for all sessions of the agent, so each lookup scans
    // all of its files.
    const QJsonArray sessions =
        listSessions(agentId, QString(), home, 0).value(QStringLiteral("sessions")).toArray();
    // Remembers the newest session with the wanted id as a fallback. If a newer match has cwd "/a"
    // and an older one "/b", asking for "/b" returns the older, while asking for "/c" or for no
    // cwd returns the newer. With no match the result is an empty object.
    QJsonObject first;
    for (const QJsonValue& value : sessions) {
        const QJsonObject session = value.toObject();
        if (session.value(QStringLiteral("session_id")).toString() != wanted)
            continue;
        if (first.isEmpty())
            first = session;
        if (cwd.trimmed().isEmpty() || session.value(QStringLiteral("cwd")).toString() == cwd)
            return session;
    }
    return first;
}
