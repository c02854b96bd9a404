#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Folder and manifest helpers shared by the store's source files.
namespace ProfileStorePaths {

inline const char kDefaultProfileIcon[] = ":/profileui/images/defaultProfile.png";
inline const char kFolderSuffix[] = ".taveloProfile";
inline const char kFolderAction[] = "com.tavelo.tavelodeck.page.folder";
inline const char kPagedMultiAction[] = "com.tavelo.tavelodeck.multiactions.routine2";
inline const QString kManifest = QStringLiteral("manifest.json");
// The member of a profile manifest that remembers how many pages the profile had when the window
// told that it shows only the first ProfileManager::kMaxPages of them.
inline const char kHeldPagesTold[] = "HeldPagesTold";

// The compact text of a new page manifest, written byte for byte.
QByteArray pageTemplate();
// The page manifest of a folder page with the given keypad actions.
QJsonObject childPageManifest(const QJsonObject& actions);
// The template of a new profile manifest, before values are filled in.
QJsonObject profileTemplate();

// "<root>ProfilesV1/" for "V1", "<root>ProfilesV2/" for "V2", else the root alone.
QString getProfileLocation(const QString& root, const QString& version);
// Creates the folder with its parents; empties path on failure.
bool creatPath(QString& path);
// True when base + name exists or could be made (its parent must exist).
bool creatDir(const QString& base, const QString& name);

QString withSlash(QString folder);
// Reads a JSON file's top-level object; false when the file cannot be opened. Content that
// does not parse as an object gives an empty object.
bool readJsonObject(const QString& path, QJsonObject& out);
// Largest profile manifest the store reads. A real one lists a handful of pages in a few
// kilobytes; a larger one would hold the store for seconds and hundreds of megabytes.
inline constexpr qint64 kMaxManifestBytes = 16 * 1024 * 1024;
// Reads a profile manifest: one JSON object of at most kMaxManifestBytes. False, with a log line
// giving the reason, when the file cannot be opened, is larger or does not parse as an object.
bool readManifestObject(const QString& path, QJsonObject& out);
// The page ids a profile manifest lists under "Pages", in order.
QJsonArray pageIds(const QJsonObject& profileJson);
// A profile manifest the store holds, as it goes to disk: the store's own page list, then the ids
// the manifest listed that the store did not take (ProfileManager::UnitData::heldPages), less any
// the store now lists itself. No write of the store drops a page it only holds back.
QJsonObject manifestOnDisk(const QJsonObject& profileJson, const QJsonArray& heldPages);
// The page folders below a profile's "Profiles/", told apart as the disk they are on tells names
// apart: without case where the disk ignores it (the default disk of macOS and Windows), exactly
// elsewhere. Whatever decides that a listed id names a page folder, keeps a page's files or
// removes them asks this, so that no place keeps a page another place removes.
class PageFolders
{
public:
    explicit PageFolders(const QString& pagesRoot);
    // The folder's name on the disk that name opens there; empty when it opens none.
    QString folderOf(const QString& name) const;
    // The form under which two names open the same folder.
    QString key(const QString& name) const;
    QStringList names() const { return m_byKey.values(); }

private:
    Qt::CaseSensitivity m_case = Qt::CaseSensitive;
    QHash<QString, QString> m_byKey;
};

// The "Actions" of the first controller whose "Type" equals type.
QJsonObject controllerActions(const QJsonObject& pageObject, const QString& type);
// An icon entry of a manifest names a plain file inside the profile folder, never the manifest.
bool isPlainIconName(const QString& name);

} // namespace ProfileStorePaths
