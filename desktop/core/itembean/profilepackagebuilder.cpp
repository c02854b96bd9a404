/*
 * Builds a page archive in a staging folder of its own: images first, then the manifest, then the
 * zip, after which the folder is removed. Each image goes through writeIcon, which sends files and
 * raw bytes through the admission verdict and encodes in-memory images directly. An image that
 * cannot be used costs only its own key, which falls back to its entry without the image, while a
 * failed folder, manifest or zip ends the build. The revision tracker is separate from this path
 * and guards its counters with a mutex.
 */
#include "profilepackagebuilder.h"

#include "itembeancommonutils.h"
#include "itembeanlog.h"
#include "profilepackageiconadmission.h"
#include "profilezipfilesystem.h"

#include <JlCompress.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>

namespace {

constexpr int kKeyImageSize = 196;

// Writes the bytes; false (with the file's error text) when the file cannot be opened or not
// everything reached it. The error is left alone on success.
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 written = file.write(bytes);
    // Buffered bytes may fail only when they are flushed, so the flush result counts as well as
    // the byte count. The error text is read before close(), which clears it.
    const bool flushed = file.flush();
    const QString text = file.errorString();
    file.close();
    const bool ok = flushed && written == bytes.size();
    if (!ok && error)
        *error = text;
    return ok;
}

// What the deck gets of an image read from a file or held as bytes: the image as it is, the image
// re-encoded at key size, or nothing (false, with the reason in error).
bool admitIcon(const ProfilePackageIconSnapshot& icon, QIODevice* image, const QString& target, QString* error,
               const std::function<bool()>& copy)
{
    // The verdict is formed from the same device that copy or reencode may read afterwards. The
    // skip path writes error without a null test, so callers must pass a valid pointer.
    const ProfilePackageIconAdmission::Verdict verdict = ProfilePackageIconAdmission::judge(image, icon.archivePath);
    switch (verdict.decision) {
    case ProfilePackageIconAdmission::Decision::Copy:
        return copy();
    case ProfilePackageIconAdmission::Decision::Reencode:
        if (!ProfilePackageIconAdmission::reencode(image, target, error))
            return false;
        qCInfo(lcItemBean).noquote() << "Profile package icon re-encoded" << QStringLiteral("key=") + icon.key
                                     << QStringLiteral("path=") + QDir::toNativeSeparators(icon.sourcePath)
                                     << QStringLiteral("reason=") + verdict.reason;
        return true;
    case ProfilePackageIconAdmission::Decision::Skip:
        break;
    }
    *error = verdict.reason;
    return false;
}

bool writeIcon(const ProfilePackageIconSnapshot& icon, const QString& target, QString* error)
{
    switch (icon.kind) {
    case ProfilePackageIconSnapshot::WriteBytes: {
        QBuffer buffer;
        buffer.setData(icon.bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            return false;
        return admitIcon(icon, &buffer, target, error, [&] { return writeBytes(target, icon.bytes, error); });
    }
    case ProfilePackageIconSnapshot::EncodeImage: {
        QImage image = icon.image;
        // The aspect ratio is kept, so 196 is the limit of the longer side: 400x200 becomes
        // 196x98. Smaller images are enlarged, 98x98 to 196x196.
        if (icon.scaleToKeySize && !image.isNull() && image.size() != QSize(kKeyImageSize, kKeyImageSize))
            image = image.scaled(kKeyImageSize, kKeyImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (image.isNull() || !image.save(target)) {
            *error = QStringLiteral("Failed to encode image");
            return false;
        }
        return true;
    }
    case ProfilePackageIconSnapshot::CopyFile: {
        if (!QFileInfo(icon.sourcePath).isFile()) {
            *error = QStringLiteral("Source is not a file: %1").arg(icon.sourcePath);
            return false;
        }
        // Read and written in one go: QFile::copy goes through a temporary file and a rename per
        // icon, which costs more than the whole archive on a page of fourteen keys.
        QFile source(icon.sourcePath);
        // Runs only after the source has been opened below. readAll() starts at the current
        // position, so the copy is whole only if the admission check leaves the device at its
        // start. The error from writeBytes is dropped in favour of a message that names the
        // source.
        const auto copy = [&] {
            QString ignored;
            if (writeBytes(target, source.readAll(), &ignored))
                return true;
            *error = QStringLiteral("Failed to copy %1").arg(icon.sourcePath);
            return false;
        };
        if (!source.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Failed to copy %1").arg(icon.sourcePath);
            return false;
        }
        return admitIcon(icon, &source, target, error, copy);
    }
    default:
        return false;
    }
}

} // namespace

QString ProfilePageRevisionTracker::pageKey(const ProfilePageIdentity& identity)
{
    // The separator keeps neighbouring fields apart; without it "ab" + "c" and "a" + "bc" would
    // share one counter.
    const QChar separator(0x1f);
    return identity.deviceSn + separator + identity.profileName + separator + identity.pageId;
}

quint64 ProfilePageRevisionTracker::current(const ProfilePageIdentity& identity) const
{
    const QString key = pageKey(identity);
    QMutexLocker lock(&m_mutex);
    // value() adds no entry for an unknown page, so asking does not grow the table.
    return m_base + m_revisions.value(key, 0);
}

quint64 ProfilePageRevisionTracker::touch(const ProfilePageIdentity& identity)
{
    const QString key = pageKey(identity);
    QMutexLocker lock(&m_mutex);
    // The page's own count starts at 0 and is raised before the sum is formed: with a base of 1,
    // the first touch of a page returns 2.
    return m_base + ++m_revisions[key];
}

void ProfilePageRevisionTracker::touchAll()
{
    QMutexLocker lock(&m_mutex);
    // Raising the shared base moves each page by one without a walk through the table, including
    // pages that have no entry yet.
    ++m_base;
}

bool ProfilePageRevisionTracker::isCurrent(const ProfilePageIdentity& identity, quint64 revision) const
{
    // The answer holds for the moment of the call only, since another thread may touch the page
    // right after the lock is released.
    return current(identity) == revision;
}

ProfilePackageBuildResult ProfilePackageBuilder::build(const ProfilePackageSnapshot& snapshot)
{
    ProfilePackageBuildResult result;
    // Checked before any path is formed, so this failure is the one that leaves archivePath empty.
    if (snapshot.identity.deviceSn.isEmpty() || snapshot.manifest.isEmpty() || snapshot.tempRoot.isEmpty()) {
        result.error = QStringLiteral("Invalid profile package snapshot");
        return result;
    }

    const QString deviceFolder = snapshot.tempRoot + QLatin1Char('/') + snapshot.identity.deviceSn;
    // A fresh UUID per build keeps two builds for the same deck out of each other's folder. The
    // zip lies beside the folder and not inside it, so it cannot become part of its own content.
    const QString staging = deviceFolder + QLatin1Char('/') + ItemBeanCommonUtils::createUuidWithoutBraces();
    const QString imagesFolder = staging + QStringLiteral("/Images");
    const QString archive = staging + QStringLiteral(".zip");
    result.archivePath = archive;

    // Clears the staging folder and any partial zip before the result is returned, so a failed
    // build hands the caller no file to delete, although archivePath still names one.
    auto fail = [&](const QString& stage, const QString& detail) {
        result.error = stage + QStringLiteral(": ") + detail;
        QDir(staging).removeRecursively();
        if (QFileInfo::exists(archive))
            QFile::remove(archive);
        return result;
    };

    if (!QDir().mkpath(imagesFolder))
        return fail(QStringLiteral("staging-directory"), imagesFolder);

    // A working copy, because skipped images replace entries in it while the snapshot stays const.
    QJsonObject manifest = snapshot.manifest;
    const QDir stagingDir(staging);
    qint64 imageBytes = 0;  // kept below the package cap, so a page can never unpack to more
    for (const ProfilePackageIconSnapshot& icon : snapshot.icons) {
        const QString target = stagingDir.filePath(icon.archivePath);
        if (!QDir().mkpath(QFileInfo(target).path()))
            return fail(QStringLiteral("icon-directory"), target);

        QString error;
        bool written = writeIcon(icon, target, &error) && ProfileZipFileSystem::isNonEmptyFile(target);
        constexpr qint64 cap = ProfilePackageIconAdmission::kMaxPackageImageBytes;
        // Measures the file as written, after any re-encoding, and a total equal to the cap is
        // still accepted. A refused image adds nothing to the total, so a smaller one later in the
        // list can still fit.
        if (written && imageBytes + QFileInfo(target).size() > cap) {
            written = false;
            error = QStringLiteral("Package image limit of %1 bytes reached").arg(cap);
        }
        if (written) {
            imageBytes += QFileInfo(target).size();
            continue;
        }
        // A partial or refused image must go now, since the zip step packs whatever the staging
        // folder holds.
        if (QFileInfo::exists(target))
            QFile::remove(target);
        // Some failures in writeIcon set no error text; the log then gives the target path in its
        // place.
        qCWarning(lcItemBean).noquote() << "Profile package icon skipped" << QStringLiteral("key=") + icon.key
                                        << QStringLiteral("path=") + QDir::toNativeSeparators(icon.sourcePath)
                                        << QStringLiteral("error=") + (error.isEmpty() ? target : error);
        // Puts in the entry that does not refer to the missing image; an icon without a key has no
        // entry to replace.
        if (!icon.key.isEmpty())
            manifest.insert(icon.key, icon.fallbackEntry);
    }

    // Written after the image loop, because only then are all fallback entries in place.
    QString manifestError;
    if (!writeBytes(staging + QStringLiteral("/manifest.json"), QJsonDocument(manifest).toJson(QJsonDocument::Compact),
                    &manifestError))
        return fail(QStringLiteral("manifest-write"), manifestError);

    // The true argument makes the compression recursive, which is what brings in the Images
    // subfolder.
    if (!JlCompress::compressDir(archive, staging, true) || !ProfileZipFileSystem::isNonEmptyFile(archive))
        return fail(QStringLiteral("zip-compress"), archive);

    // The archive is complete at this point, so a folder that cannot be removed is logged and the
    // build still succeeds.
    if (!QDir(staging).removeRecursively())
        qCWarning(lcItemBean).noquote() << "Failed to remove profile package staging directory:" << staging;

    result.success = true;
    return result;
}
