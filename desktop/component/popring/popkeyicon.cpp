/*
 * Picks the picture for a key and turns it into data that stands apart from the item: a still
 * image and, for an animation, the raw file bytes with their hash. resolvePopKeyIcon() chooses the
 * record, and makePopKeyRuntimeIconData() converts it, calling readPopKeyGifBytes() when the
 * caller brings no bytes.
 */
#include "popkeyicon.h"

#include "itembeanprofile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>

namespace {
// Only the member that the type selects counts: a type 1 record with a pixmap but no movie is not
// usable.
bool usable(const std::shared_ptr<ImageStruct>& record)
{
    if (!record)
        return false;
    if (record->type == 1)
        return !record->movie.isNull();
    return !record->pixmap.isNull();
}

// An empty path, a failed open and an empty file all give an empty array, which callers take as a
// sign to try the next source.
QByteArray readWholeFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
}

PopKeyResolvedIcon resolvePopKeyIcon(const QSharedPointer<ItemBeanProfile>& item)
{
    PopKeyResolvedIcon result;
    if (!item || item->m_actionUuid.isEmpty())
        return result;
    const int state = item->m_state;
    std::shared_ptr<ImageStruct> record =
        item->isExecutableMultiFlowProfile() ? item->getMultiActionDisplayImage() : item->getImage(state);
    // The default icon steps in when the preferred record is absent or empty; if that fails too,
    // the result stays empty.
    if (!usable(record))
        record = item->getDefaultIconImage(state);
    if (!usable(record))
        return result;

    result.sourcePath = record->path;
    if (record->type == 1) {
        result.movie = record->movie;
        result.pixmap = result.movie->currentPixmap();
        if (result.pixmap.isNull()) {
            // Done only when no frame is decoded yet, because the movie is shared with the record
            // and a jump would disturb one that is playing.
            result.movie->jumpToFrame(0);
            result.pixmap = result.movie->currentPixmap();
        }
    } else {
        result.pixmap = record->pixmap;
    }
    if (result.movie && result.movie->isValid() && result.sourcePath.isEmpty())
        result.sourcePath = item->getCurrentIconPath();
    return result;
}

QByteArray readPopKeyGifBytes(const QSharedPointer<QMovie>& movie, const QString& path)
{
    QByteArray bytes = readWholeFile(path);
    if (!bytes.isEmpty() || !movie)
        return bytes;
    if (auto* buffer = qobject_cast<QBuffer*>(movie->device()))
        return buffer->data();
    // Reads through a second QFile, so the read position of the movie's own device does not move.
    if (auto* file = qobject_cast<QFile*>(movie->device()))
        return readWholeFile(file->fileName());
    return readWholeFile(movie->fileName());
}

PopKeyRuntimeIconData makePopKeyRuntimeIconData(const PopKeyResolvedIcon& icon, const QByteArray& gifBytes)
{
    PopKeyRuntimeIconData data;
    QPixmap frame = icon.movie ? icon.movie->currentPixmap() : icon.pixmap;
    if (frame.isNull() && icon.movie) {
        icon.movie->jumpToFrame(0);
        frame = icon.movie->currentPixmap();
    }
    data.image = frame.toImage();
    if (icon.movie) {
        // Bytes from the caller win and save a read from disk.
        const QByteArray bytes = gifBytes.isEmpty() ? readPopKeyGifBytes(icon.movie, icon.sourcePath) : gifBytes;
        if (!bytes.isEmpty()) {
            data.type = PopKeyRuntimeIconType::Gif;
            data.gifBytes = bytes;
            data.gifHash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
            return data;
        }
    }
    // Also reached by a movie whose bytes could not be read: it is then passed on as a still of
    // its current frame, or as None without one.
    data.type = data.image.isNull() ? PopKeyRuntimeIconType::None : PopKeyRuntimeIconType::Image;
    return data;
}
