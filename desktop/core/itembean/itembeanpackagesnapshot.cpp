/*
 * Turns a page's actions into a package snapshot: a manifest with an entry per key, plus records
 * telling how each image is to be obtained later. For each action an image record is captured
 * first, because its archive path goes into the manifest entry or to the encoder callback. Each
 * record is then tied to its entry by key and carries a fallback entry without the image. The
 * snapshot also notes the page's identity and revision, and the same identity type is what the
 * current-page check compares.
 */
#include "itembeanprofilemanager.h"
#include "itembeankeys.h"

#include "itembeancommonutils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMovie>

#include <optional>

namespace {

const QString kState = QStringLiteral("State");
const QString kEncoder = QStringLiteral("Encoder");
const QString kStatusKey = QStringLiteral("3_2");

QString newArchivePath(const QString& extension)
{
    return QStringLiteral("Images/") + ItemBeanCommonUtils::createUuidWithoutBraces() + QLatin1Char('.') + extension;
}

// The archive name is a fresh UUID, so two keys that show the same source file get separate
// records and never collide in the package.
ProfilePackageIconSnapshot copyRecord(const QString& source, const QString& extension)
{
    ProfilePackageIconSnapshot icon;
    icon.kind = ProfilePackageIconSnapshot::CopyFile;
    icon.archivePath = newArchivePath(extension);
    icon.sourcePath = source;
    // The lease is taken while the snapshot is made and travels in the record, not when the file
    // is copied.
    icon.lease = ProfileResourceLeaseRegistry::instance()->acquire(source);
    return icon;
}

// What the builder is to write for the key's current image; nothing when it shows none. Reads
// no file: pictures and animation bytes are shared with the model, not copied.
std::optional<ProfilePackageIconSnapshot> captureIcon(const ItemBeanProfile& action)
{
    const QString iconPath = action.getCurrentIconPath();
    // A file on disk wins over the picture in memory. A path that is set but names no regular file
    // falls through to the pixmap or movie below.
    if (!iconPath.isEmpty()) {
        const QFileInfo info(iconPath);
        if (info.isFile())
            return copyRecord(iconPath, info.suffix());
    }
    if (action.m_iconKind == 0 && !action.m_pixmap.isNull()) {
        ProfilePackageIconSnapshot icon;
        icon.kind = ProfilePackageIconSnapshot::EncodeImage;
        icon.archivePath = newArchivePath(QStringLiteral("png"));
        icon.image = action.m_pixmap.toImage();
        // The status key's picture has its own size.
        icon.scaleToKeySize = action.m_actionUuid != ItemBeanActionIds::SmallWindow;
        return icon;
    }
    if (action.m_iconKind == 1 && action.m_movie) {
        // The movie's device decides the route: a buffer hands over its bytes, a file is copied by
        // name, and another kind of device leaves the key without an image.
        QIODevice* device = action.m_movie->device();
        if (auto* buffer = qobject_cast<QBuffer*>(device)) {
            if (buffer->data().isEmpty())
                return std::nullopt;
            ProfilePackageIconSnapshot icon;
            icon.kind = ProfilePackageIconSnapshot::WriteBytes;
            icon.archivePath = newArchivePath(QStringLiteral("gif"));
            icon.bytes = buffer->data();
            return icon;
        }
        if (auto* file = qobject_cast<QFile*>(device)) {
            if (QFileInfo(file->fileName()).isFile())
                return copyRecord(file->fileName(), QStringLiteral("gif"));
        }
    }
    return std::nullopt;
}

// The entry without its reference to the image, for when the image cannot be written.
QJsonObject withoutImage(const QJsonObject& entry, const QString& imagePath)
{
    // An entry has one of two shapes, a view or an encoder. Reading only element 0 of the view
    // array relies on createPackageSnapshot writing a single view per entry; text and font stay.
    QJsonObject fallback = entry;
    if (entry.contains(kViewParam)) {
        QJsonObject view = entry.value(kViewParam).toArray().at(0).toObject();
        view.remove(kIcon);
        fallback.insert(kViewParam, QJsonArray{view});
        return fallback;
    }
    QJsonObject encoder = entry.value(kEncoder).toObject();
    const QString kItems = QStringLiteral("items");
    if (!encoder.value(kItems).isArray())
        return fallback;
    QJsonArray items = encoder.value(kItems).toArray();
    // Runs from the end because removeAt shifts what follows. With values [path, x, path], index 2
    // goes, 1 stays, 0 goes, and [x] is left.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (items.at(i).toObject().value(QStringLiteral("value")).toString() == imagePath)
            items.removeAt(i);
    }
    encoder.insert(kItems, items);
    fallback.insert(kEncoder, encoder);
    return fallback;
}

} // namespace

ProfilePackageSnapshot ItemBeanProfileManager::createPackageSnapshot(
    const QString& deviceSn, const QList<QSharedPointer<ItemBeanProfile>>& actions, const PackageEncoder& encoder)
{
    ProfilePackageSnapshot snapshot;
    snapshot.tempRoot = QDir::cleanPath(ItemBeanCommonUtils::appdataTempFilePath());

    // The first non-null action gives the identity for the whole snapshot, so the list must come
    // from one page. With no such action the result holds just the temp root.
    const auto first = std::find_if(actions.cbegin(), actions.cend(),
                                    [](const QSharedPointer<ItemBeanProfile>& a) { return !a.isNull(); });
    if (first == actions.cend())
        return snapshot;
    snapshot.identity = ProfilePageIdentity{deviceSn, (*first)->m_profile, (*first)->m_pageUuid};
    snapshot.revision = m_pageRevisions.current(snapshot.identity);

    for (const QSharedPointer<ItemBeanProfile>& action : actions) {
        if (!action)
            continue;
        const QString key = action->getKey();
        QJsonObject view;
        QString imagePath;
        // A key without an action still gets an entry, with empty text and font and no image.
        if (action->m_actionUuid.isEmpty()) {
            view.insert(kText, QString());
            view.insert(kFont, QString());
        } else {
            if (std::optional<ProfilePackageIconSnapshot> icon = captureIcon(*action)) {
                imagePath = icon->archivePath;
                snapshot.icons.append(std::move(*icon));
                view.insert(kIcon, imagePath);
            }
            view.insert(kText, action->getText(action->m_state, false));
            view.insert(kFont, action->getFont(action->m_state));
        }

        // The encoder is asked for empty keys too. An empty answer selects the plain view form;
        // otherwise the view is dropped, and the image is referred to only where the encoder used
        // the path it was given.
        const QJsonObject encoded = encoder ? encoder(action, imagePath) : QJsonObject();
        QJsonObject entry;
        if (encoded.isEmpty()) {
            entry.insert(kViewParam, QJsonArray{view});
            // The array holds just the current state's view, so the index is 0 whatever m_state
            // is: an action in state 1 is written as one view with State 0.
            entry.insert(kState, 0);
        } else {
            entry.insert(kEncoder, encoded);
        }
        // The key 3_2 gets the small view mode whichever action sits on it.
        if (action->m_actionUuid == ItemBeanActionIds::SmallWindow || key == kStatusKey)
            entry.insert(kSmallViewMode, action->getSmallWindowMode());

        // A later action on the same position replaces the entry; the replaced one's image would
        // only be packed for nothing, and its fallback would overwrite the new entry on failure.
        if (snapshot.manifest.contains(key)) {
            // The record appended for this action has no key yet, so only the replaced one
            // matches. Setting the key before this point would remove both.
            snapshot.icons.removeIf([&](const ProfilePackageIconSnapshot& icon) { return icon.key == key; });
        }
        snapshot.manifest.insert(key, entry);

        if (!imagePath.isEmpty()) {
            ProfilePackageIconSnapshot& icon = snapshot.icons.last();
            icon.key = key;
            // Built once the entry is complete, so the fallback keeps the small view mode as well.
            icon.fallbackEntry = withoutImage(entry, imagePath);
        }
    }
    return snapshot;
}

bool ItemBeanProfileManager::isCurrentPage(const ProfilePageIdentity& identity) const
{
    // A device without a recorded page yields two empty strings, so a named page never counts as
    // current there.
    const std::pair<QString, QString> current = m_currentPages.value(identity.deviceSn);
    return current.first == identity.profileName && current.second == identity.pageId;
}
