#include "profilereferencedfiles.h"

#include "profilemanagerlog.h"
#include "profilestorepaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <utility>

namespace ProfileReferencedFiles {
namespace {

const QString kManifest = QStringLiteral("manifest.json");
const QString kTranslator = QStringLiteral("translator.json");
// A stored reference names "Images/<file>" or "Files/<file>" below its page; deeper tails are
// never needed, and taking every tail of a long text would cost its length squared.
constexpr int kMaxTailComponents = 8;
// JSON kept as text inside a manifest (plug-in settings) is searched too, this deep at most.
constexpr int kMaxDepth = 64;

struct References
{
    QSet<QString> names;     // every string and its tails after '/', '\' read as '/'
    QStringList newStrings;  // strings added since the caller last looked, for reaching pages
};

void addReference(QString text, References& refs)
{
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (refs.names.contains(text))
        return;
    refs.names.insert(text);
    refs.newStrings.append(text);
    qsizetype slash = text.size();
    for (int n = 0; n < kMaxTailComponents; ++n) {
        slash = slash > 0 ? text.lastIndexOf(QLatin1Char('/'), slash - 1) : -1;
        if (slash < 0)
            break;
        if (slash + 1 < text.size())
            refs.names.insert(text.mid(slash + 1));
    }
}

void collect(const QJsonValue& value, References& refs, int depth)
{
    if (depth > kMaxDepth)
        return;
    if (value.isString()) {
        const QString text = value.toString();
        addReference(text, refs);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('['))) {
            const QJsonDocument inner = QJsonDocument::fromJson(trimmed.toUtf8());
            if (inner.isObject())
                collect(inner.object(), refs, depth + 1);
            else if (inner.isArray())
                collect(inner.array(), refs, depth + 1);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue& element : array)
            collect(element, refs, depth + 1);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            addReference(it.key(), refs);
            collect(it.value(), refs, depth + 1);
        }
    }
}

} // namespace

Removal removeUnreferenced(const QString& profileFolder)
{
    Removal removed;
    const QString folder = QDir::cleanPath(QFileInfo(profileFolder).absoluteFilePath());
    const QString pagesRoot = folder + QStringLiteral("/Profiles/");
    QJsonObject manifest;
    if (!ProfileStorePaths::readManifestObject(folder + QLatin1Char('/') + kManifest, manifest)) {
        // Without a manifest nothing can be told apart; the import's own checks refuse it.
        qCWarning(lcProfileManager) << "imported profile not cleaned, no readable manifest:" << folder;
        return removed;
    }

    // Pages reached from the profile, and from the pages reached (folder keys name their child
    // page by id), each read once.
    References refs;
    collect(manifest, refs, 0);
    // A reference reaches the page folder its disk opens by that name, as the store's loading
    // decides which listed ids are pages.
    const ProfileStorePaths::PageFolders pageFolders(pagesRoot);
    const QStringList names = pageFolders.names();
    QSet<QString> unreached(names.cbegin(), names.cend());
    QSet<QString> reached;
    while (!refs.newStrings.isEmpty()) {
        const QStringList strings = std::exchange(refs.newStrings, {});
        for (const QString& text : strings) {
            const QString name = pageFolders.folderOf(text);
            if (name.isEmpty() || !unreached.remove(name))
                continue;
            reached.insert(name);
            QJsonObject page;
            if (ProfileStorePaths::readManifestObject(pagesRoot + name + QLatin1Char('/') + kManifest, page))
                collect(page, refs, 0);
        }
    }

    auto kept = [&](const QString& relative) {
        if (relative == kManifest || relative == kTranslator)
            return true;
        const QStringList parts = relative.split(QLatin1Char('/'));
        if (parts.size() >= 3 && parts.first() == QLatin1String("Profiles")) {
            if (!reached.contains(parts.at(1)))
                return false;
            const QString belowPage = parts.mid(2).join(QLatin1Char('/'));
            return belowPage == kManifest || refs.names.contains(belowPage) || refs.names.contains(relative);
        }
        return refs.names.contains(relative);
    };

    QStringList folders;
    QStringList sample;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink()) {
            folders.append(path);
            continue;
        }
        const QString relative = path.mid(folder.size() + 1);
        if (kept(relative))
            continue;
        const qint64 size = info.isSymLink() ? 0 : info.size();
        if (!QFile::remove(path)) {
            qCWarning(lcProfileManager) << "imported profile: cannot remove an unreferenced file:" << path;
            continue;
        }
        ++removed.files;
        removed.bytes += size;
        if (sample.size() < 10)
            sample.append(relative);
    }

    // Deepest first, so a folder emptied by its sub-folders goes as well; a reached page keeps
    // the folders every page has.
    QSet<QString> keepFolders{pagesRoot.chopped(1)};
    for (const QString& id : std::as_const(reached)) {
        keepFolders.insert(pagesRoot + id);
        keepFolders.insert(pagesRoot + id + QStringLiteral("/Images"));
        keepFolders.insert(pagesRoot + id + QStringLiteral("/Files"));
    }
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& path : std::as_const(folders)) {
        if (!keepFolders.contains(path))
            QDir().rmdir(path);  // fails, as it should, while anything is left inside
    }

    if (removed.files > 0) {
        qCWarning(lcProfileManager).noquote()
            << QStringLiteral("imported profile: removed %1 file(s), %2 bytes, that the profile does not reference,"
                              " e.g. %3; in %4")
                   .arg(removed.files)
                   .arg(removed.bytes)
                   .arg(sample.join(QStringLiteral(", ")), folder);
    }
    return removed;
}

} // namespace ProfileReferencedFiles
