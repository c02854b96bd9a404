#include "profilepackagecache.h"

#include "itembeancommonutils.h"
#include "itembeanlog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>

#include <filesystem>

ProfilePackageCache::ProfilePackageCache(Builder builder, int capacity)
    : m_builder(builder ? std::move(builder) : Builder(&ProfilePackageBuilder::build))
    , m_capacity(qMax(1, capacity))
{
}

QByteArray ProfilePackageCache::fingerprint(const ProfilePackageSnapshot& snapshot)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&hash](const QByteArray& part) {
        hash.addData(QByteArray::number(part.size()));
        hash.addData(QByteArrayView(":"));
        hash.addData(part);
    };
    add(ProfilePageRevisionTracker::pageKey(snapshot.identity).toUtf8());
    // Archive names of icons are new in every snapshot; the manifest is compared without them.
    QByteArray manifest = QJsonDocument(snapshot.manifest).toJson(QJsonDocument::Compact);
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

ProfilePackageBuildResult ProfilePackageCache::build(const ProfilePackageSnapshot& snapshot)
{
    const QByteArray key = snapshot.identity.deviceSn.isEmpty() ? QByteArray() : fingerprint(snapshot);
    QByteArray archive;
    if (!key.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            found->lastUse = ++m_uses;
            archive = found->archive; // shared, not copied
        }
    }
    if (!archive.isEmpty()) {
        ProfilePackageBuildResult result;
        const QString folder = snapshot.tempRoot + QLatin1Char('/') + snapshot.identity.deviceSn;
        result.archivePath = folder + QLatin1Char('/') + ItemBeanCommonUtils::createUuidWithoutBraces() + QStringLiteral(".zip");
        // A temporary file read once by the send queue: no need to wait for the disk.
        QFile file(result.archivePath);
        if (QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size()
            && file.flush()) {
            result.success = true;
            return result;
        }
        file.remove();
        // Kept bytes that cannot be written out are no reason to fail: build as before.
        qCWarning(lcItemBean) << "Kept page package not written:" << result.archivePath << file.errorString();
    }

    ProfilePackageBuildResult result = m_builder(snapshot);
    {
        QMutexLocker lock(&m_mutex);
        ++m_builds;
    }
    if (!result.success || key.isEmpty())
        return result;
    QFile built(result.archivePath);
    if (!built.open(QIODevice::ReadOnly))
        return result;
    Entry entry;
    entry.archive = built.readAll();
    if (entry.archive.size() != built.size())
        return result;
    QMutexLocker lock(&m_mutex);
    entry.lastUse = ++m_uses;
    m_entries.insert(key, std::move(entry));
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
