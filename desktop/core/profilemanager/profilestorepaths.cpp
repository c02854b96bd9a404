/*
 * Builds the JSON skeletons of pages and profiles, reads manifests back from disk, and settles
 * paths and folder names. The functions keep no state between calls; only PageFolders holds any, a
 * listing of the page folders taken when it is constructed. Failures come back as false or an
 * empty value, so callers must check the result. Manifests nest the page list as "Pages" inside
 * "Pages", and the template, pageIds and manifestOnDisk must agree on that shape.
 */
#include "profilestorepaths.h"

#include "profilemanagerlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace ProfileStorePaths {

QByteArray pageTemplate()
{
    return QByteArrayLiteral(
        "{\"Controllers\":[{\"Actions\":{},\"Type\":\"Keypad\"},{\"Actions\":{},\"Type\":\"Encoder\"}],"
        "\"Icon\":\"\",\"Name\":\"\"}");
}

// Same shape as pageTemplate, with the Keypad controller's "Actions" filled and the Encoder's left
// empty.
QJsonObject childPageManifest(const QJsonObject& actions)
{
    return QJsonObject{
        {QStringLiteral("Controllers"),
         QJsonArray{QJsonObject{{QStringLiteral("Actions"), actions}, {QStringLiteral("Type"), QStringLiteral("Keypad")}},
                    QJsonObject{{QStringLiteral("Actions"), QJsonObject()},
                                {QStringLiteral("Type"), QStringLiteral("Encoder")}}}},
        {QStringLiteral("Icon"), QString()},
        {QStringLiteral("Name"), QString()}};
}

QJsonObject profileTemplate()
{
    return QJsonObject{
        {QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QString()}, {QStringLiteral("UUID"), QString()}}},
        {QStringLiteral("Name"), QString()},
        {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), QString()}, {QStringLiteral("Pages"), QJsonArray()}}},
        {QStringLiteral("Version"), QStringLiteral("2.0")}};
}

// The folder name is appended directly, so root must end in '/': "/a/" with "V2" gives
// "/a/ProfilesV2/".
QString getProfileLocation(const QString& root, const QString& version)
{
    if (version == QLatin1String("V1"))
        return root + QStringLiteral("ProfilesV1/");
    if (version == QLatin1String("V2"))
        return root + QStringLiteral("ProfilesV2/");
    return root;
}

bool creatPath(QString& path)
{
    qCDebug(lcProfileManager) << "profilesV Path = " << path;
    // mkpath also succeeds when the folder is already there, so repeated calls are harmless.
    if (QDir().mkpath(path)) {
        qCDebug(lcProfileManager) << path << "dir successed to create";
        return true;
    }
    qCWarning(lcProfileManager) << path << "dir failed to create";
    path.clear();
    return false;
}

bool creatDir(const QString& base, const QString& name)
{
    QDir dir(base);
    // An existing entry counts only if it is a folder; a file of that name gives false. The check
    // joins base and name as text, so base must end in '/'.
    if (dir.exists(name))
        return QFileInfo(base + name).isDir();
    return dir.exists() && dir.mkdir(name);
}

QString withSlash(QString folder)
{
    // An empty folder stays empty, since adding a slash would turn it into the file system root.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool readJsonObject(const QString& path, QJsonObject& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // True only means the file was opened: broken JSON or a top-level array still replaces out
    // with an empty object.
    out = QJsonDocument::fromJson(file.readAll()).object();
    return true;
}

bool readManifestObject(const QString& path, QJsonObject& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcProfileManager).noquote() << "manifest cannot be opened, profile skipped:" << path;
        return false;
    }
    // Checked before readAll, so an oversized file is never loaded into memory. A file of exactly
    // 16777216 bytes still passes.
    if (file.size() > kMaxManifestBytes) {
        qCWarning(lcProfileManager).noquote() << "manifest of" << file.size() << "bytes is over the limit of"
                                              << kMaxManifestBytes << "bytes, profile skipped:" << path;
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcProfileManager).noquote()
            << "manifest is not a JSON object, profile skipped and left as it is:" << path
            << (error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object"));
        return false;
    }
    // Only reached on success; every failure above leaves out as the caller passed it.
    out = document.object();
    return true;
}

QJsonArray pageIds(const QJsonObject& profileJson)
{
    // A missing or wrongly typed level turns into an empty object or array, so the result is then
    // simply empty.
    return profileJson.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Pages")).toArray();
}

QJsonObject manifestOnDisk(const QJsonObject& profileJson, const QJsonArray& heldPages)
{
    if (heldPages.isEmpty())
        return profileJson;
    QJsonArray pages = pageIds(profileJson);
    QSet<QString> listed;
    // Ids are compared in lower case but written as they were spelled: store pages ["A1"] with
    // held ["a1", "B2"] give ["A1", "B2"].
    for (const QJsonValue& id : std::as_const(pages))
        listed.insert(id.toString().toLower());
    for (const QJsonValue& id : heldPages) {
        if (!listed.contains(id.toString().toLower()))
            pages.append(id);
    }
    // Works on copies and replaces only the inner list, so "Current" and other members survive and
    // the caller's manifest is unchanged.
    QJsonObject pagesObject = profileJson.value(QStringLiteral("Pages")).toObject();
    pagesObject.insert(QStringLiteral("Pages"), pages);
    QJsonObject onDisk = profileJson;
    onDisk.insert(QStringLiteral("Pages"), pagesObject);
    return onDisk;
}

namespace {
// Whether the disk holding path (an existing entry whose name has letters) opens it by another
// case of its name too; without letters to ask with, the platform's usual disk answers.
Qt::CaseSensitivity diskCase(const QString& path)
{
    const QFileInfo entry(path);
    const QString name = entry.fileName();
    QString swapped = name;
    // Swaps the case of each letter, so "Profiles" is looked up as "pROFILES"; if that exists too,
    // the disk is taken to ignore case.
    for (QChar& c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    if (!entry.exists() || swapped == name) {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
        return Qt::CaseInsensitive;
#else
        return Qt::CaseSensitive;
#endif
    }
    return QFileInfo::exists(entry.absolutePath() + QLatin1Char('/') + swapped) ? Qt::CaseInsensitive
                                                                                : Qt::CaseSensitive;
}
} // namespace

PageFolders::PageFolders(const QString& pagesRoot)
{
    // cleanPath drops the trailing slash; with it, diskCase would see an empty file name and fall
    // back to the platform's default.
    const QString root = QDir::cleanPath(pagesRoot);
    // Must be set before the loop below, because key() depends on it.
    m_case = diskCase(root);
    const QStringList entries =
        QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        m_byKey.insert(key(entry), entry);
}

QString PageFolders::key(const QString& name) const
{
    return m_case == Qt::CaseInsensitive ? name.toLower() : name;
}

QString PageFolders::folderOf(const QString& name) const
{
    // Only names from the listing can come back, so an empty text, ".." or one containing '/'
    // finds nothing. Folders created after construction are not seen either.
    return m_byKey.value(key(name));
}

QJsonObject controllerActions(const QJsonObject& pageObject, const QString& type)
{
    const QJsonArray controllers = pageObject.value(QStringLiteral("Controllers")).toArray();
    for (const QJsonValue& value : controllers) {
        if (!value.isObject())
            continue;
        const QJsonObject controller = value.toObject();
        // The first match ends the search even without "Actions", so an empty result can mean no
        // such controller or one with no actions.
        if (controller.contains(QStringLiteral("Type")) && controller.value(QStringLiteral("Type")).toString() == type)
            return controller.value(QStringLiteral("Actions")).toObject();
    }
    return QJsonObject();
}

bool isPlainIconName(const QString& name)
{
    // Refusing both separators and the dot names keeps the name from pointing outside the folder
    // it is appended to.
    return !name.isEmpty() && name != QLatin1String("manifest.json") && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace ProfileStorePaths
