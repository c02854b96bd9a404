/*
 * Hands out finished page archives from memory, one entry per slot, and runs the injected builder
 * when none fits. build() hashes the snapshot, answers from the entry if the hash matches, and
 * otherwise builds, moves the archive from disk into memory and stores it. find() skips the hash
 * and goes by the content revision that build() last wrote to the entry. Both stamp entries from
 * one use counter, and the lowest stamp is evicted once the capacity is exceeded. One mutex guards
 * entries and counters; it is not held while hashing, building or reading files.
 */
#include "profilepackagecache.h"

#include "itembeancommonutils.h"
#include "itembeanlog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>

#include <filesystem>

// A capacity below 1 becomes 1, so the entry build() has just stored is never the one its eviction
// loop drops.
ProfilePackageCache::ProfilePackageCache(Builder builder, int capacity)
    : m_builder(builder ? std::move(builder) : Builder(&ProfilePackageBuilder::build))
    , m_capacity(qMax(1, capacity))
{
}

QByteArray ProfilePackageCache::fingerprint(const ProfilePackageSnapshot& snapshot)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Each part goes in as length, colon and bytes, so neighbours cannot run together: "ab" then
    // "c" is hashed as 2:ab1:c, "a" then "bc" as 1:a2:bc.
    const auto add = [&hash](const QByteArray& part) {
        hash.addData(QByteArray::number(part.size()));
        hash.addData(QByteArrayView(":"));
        hash.addData(part);
    };
    add(ProfilePageRevisionTracker::pageKey(snapshot.identity).toUtf8());
    // Archive names of icons are new in every snapshot; the manifest is compared without them.
    QByteArray manifest = QJsonDocument(snapshot.manifest).toJson(QJsonDocument::Compact);
    // The second icon's archive name becomes the index 1 between two 0x01 bytes. JSON text escapes
    // control characters, so the marker cannot be confused with manifest content.
    for (qsizetype i = 0; i < snapshot.icons.size(); ++i) {
        const ProfilePackageIconSnapshot& icon = snapshot.icons.at(i);
        manifest.replace(icon.archivePath.toUtf8(), "\x01" + QByteArray::number(i) + "\x01");
    }
    add(manifest);
    for (const ProfilePackageIconSnapshot& icon : snapshot.icons) {
        add(QByteArray::number(icon.kind) + ' ' + QByteArray::number(int(icon.scaleToKeySize)) + ' ' + icon.key.toUtf8());
        add(QJsonDocument(icon.fallbackEntry).toJson(QJsonDocument::Compact));
        switch (icon.kind) {
        case ProfilePackageIconSnapshot::CopyFile: {
            // Read from the file system directly: no time-zone conversion (and its lock, which
            // the GUI thread's log lines take too) for a time that is only compared.
            std::error_code error;
            const std::filesystem::path path(icon.sourcePath.toStdU16String());
            const std::uintmax_t size = std::filesystem::file_size(path, error);
            // A file that cannot be examined leaves the whole snapshot without a fingerprint;
            // build() then neither looks it up nor stores it.
            if (error)
                return {};
            const auto changed = std::filesystem::last_write_time(path, error);
            if (error)
                return {};
            add(icon.sourcePath.toUtf8() + ' ' + QByteArray::number(quint64(size)) + ' '
                + QByteArray::number(qint64(changed.time_since_epoch().count())));
            break;
        }
        case ProfilePackageIconSnapshot::EncodeImage:
            add(QByteArray::number(icon.image.width()) + 'x' + QByteArray::number(icon.image.height()) + ' '
                + QByteArray::number(int(icon.image.format())));
            add(QByteArray::fromRawData(reinterpret_cast<const char*>(icon.image.constBits()),
                                        qsizetype(icon.image.sizeInBytes())));
            break;
        default:
            add(icon.bytes);
            break;
        }
    }
    return hash.result();
}

QString ProfilePackageCache::slotOf(const ProfilePageIdentity& identity, int kind, const QString& key)
{
    // The separator 0x1f keeps the parts apart: kind 1 with key "23" and kind 12 with key "3" give
    // different slots.
    return ProfilePageRevisionTracker::pageKey(identity) + QChar(0x1f) + QString::number(kind) + QChar(0x1f) + key;
}

QByteArray ProfilePackageCache::find(const QString& slot, quint64 contentRevision) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.find(slot);
    // An entry at another revision stays in place, because build() may still find its content
    // unchanged and move it to the new revision.
    if (found == m_entries.end() || found->contentRevision != contentRevision)
        return {};
    found->lastUse = ++m_uses;
    return found->archive; // shared, not copied
}

ProfilePackageBuildResult ProfilePackageCache::build(const ProfilePackageSnapshot& snapshot)
{
    const bool kept = !snapshot.cacheSlot.isEmpty() && !snapshot.identity.deviceSn.isEmpty();
    // Taken before the build: if a source file changes its size or time while the builder runs,
    // the next build() sees a different hash and builds again.
    const QByteArray key = kept ? fingerprint(snapshot) : QByteArray();
    if (!key.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        auto found = m_entries.find(snapshot.cacheSlot);
        if (found != m_entries.end() && found->fingerprint == key) {
            found->lastUse = ++m_uses;
            // The content is the same at another revision, as after an edit that was undone; with
            // the revision moved on, the next find() hits without hashing.
            found->contentRevision = snapshot.contentRevision;
            ProfilePackageBuildResult result;
            result.success = true;
            result.archive = found->archive;
            return result;
        }
    }

    // Runs without the lock, so two threads may build the same slot at once; the later one to
    // store its archive wins.
    ProfilePackageBuildResult result = m_builder(snapshot);
    {
        QMutexLocker lock(&m_mutex);
        // Counts runs of the builder, failed ones included; answers from kept bytes do not count.
        ++m_builds;
    }
    if (!result.success || !kept)
        return result;
    // The sender takes the bytes; the builder's file is not needed any more.
    QFile built(result.archivePath);
    if (!built.open(QIODevice::ReadOnly))
        return result;
    QByteArray archive = built.readAll();
    // A short read or an empty file is not taken over: the file stays and the result still names
    // it.
    if (archive.size() != built.size() || archive.isEmpty())
        return result;
    built.close();
    if (!built.remove())
        qCWarning(lcItemBean) << "Built page package not deleted:" << result.archivePath << built.errorString();
    result.archivePath.clear();
    result.archive = archive;
    // Without a fingerprint the caller still gets the bytes, but nothing is stored, since a later
    // snapshot could not be compared with it.
    if (key.isEmpty())
        return result;

    QMutexLocker lock(&m_mutex);
    Entry& entry = m_entries[snapshot.cacheSlot];
    entry.fingerprint = key;
    entry.contentRevision = snapshot.contentRevision;
    entry.archive = std::move(archive);
    // The new entry has the highest stamp, so at capacity 16 the 17th slot pushes out the one
    // unused for longest.
    entry.lastUse = ++m_uses;
    while (m_entries.size() > m_capacity) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_entries.erase(oldest);
    }
    return result;
}

int ProfilePackageCache::builds() const
{
    QMutexLocker lock(&m_mutex);
    return m_builds;
}
