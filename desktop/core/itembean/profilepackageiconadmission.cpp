/*
 * Sorts key images into copy, re-encode or skip by their header and byte count, and carries out
 * the re-encoding. judge() returns its decision with a reason; reencode() decodes a picture down
 * to the key size and writes it to a file. No state is kept between the two, but both read from
 * the device's current position, so judge() puts that back for whoever reads next.
 */
#include "profilepackageiconadmission.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QIODevice>

namespace {

bool isAnimationPath(const QString& archivePath)
{
    return archivePath.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

QString sizeText(const QSize& size)
{
    if (!size.isValid())
        return QStringLiteral("size unknown");
    return QStringLiteral("%1x%2 px").arg(size.width()).arg(size.height());
}

} // namespace

ProfilePackageIconAdmission::Verdict ProfilePackageIconAdmission::judge(QIODevice* image, const QString& archivePath)
{
    const qint64 bytes = image->size();
    const qint64 start = image->pos();
    // The content decides the format: a suffix proves nothing about what a file holds.
    QImageReader reader(image);
    reader.setDecideFormatFromContent(true);
    const bool readable = reader.canRead();
    const QSize size = readable ? reader.size() : QSize();
    image->seek(start);
    // Only a known size with a zero side fails here. A size the header does not tell passes, and
    // the image is then judged by its byte count alone.
    if (!readable || (size.isValid() && size.isEmpty()))
        return {Decision::Skip, QStringLiteral("Icon does not decode: %1").arg(reader.errorString())};

    const bool sideOk = !size.isValid() || (size.width() <= kMaxCopiedSide && size.height() <= kMaxCopiedSide);
    if (isAnimationPath(archivePath)) {
        if (bytes <= kMaxAnimationBytes && sideOk)
            return {Decision::Copy, QString()};
        return {Decision::Skip, QStringLiteral("Animation too large: %1 bytes, %2").arg(bytes).arg(sizeText(size))};
    }
    if (bytes <= kMaxCopiedBytes && sideOk)
        return {Decision::Copy, QString()};
    // 9000 x 9000 is 81,000,000 pixels, above the limit of 67,108,864, and is skipped; 8000 x 8000
    // is re-encoded. The product is taken in 64 bits so that large sides cannot overflow it.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxDecodedPixels)
        return {Decision::Skip,
                QStringLiteral("Icon too large to decode: %1 bytes, %2").arg(bytes).arg(sizeText(size))};
    return {Decision::Reencode, QStringLiteral("Icon too large: %1 bytes, %2").arg(bytes).arg(sizeText(size))};
}

bool ProfilePackageIconAdmission::reencode(QIODevice* image, const QString& target, QString* error)
{
    QImageReader reader(image);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // Scaling is requested before reading, so a reader that supports it need not hand back the
    // full picture. 1000 x 500 becomes 196 x 98; smaller pictures are not enlarged.
    if (size.isValid() && (size.width() > kKeyImageSize || size.height() > kKeyImageSize))
        reader.setScaledSize(size.scaled(kKeyImageSize, kKeyImageSize, Qt::KeepAspectRatio));
    QImage picture = reader.read();
    if (picture.isNull()) {
        *error = QStringLiteral("Icon does not decode: %1").arg(reader.errorString());
        return false;
    }
    // A reader without scaling support hands the full picture back.
    if (picture.width() > kKeyImageSize || picture.height() > kKeyImageSize)
        picture = picture.scaled(kKeyImageSize, kKeyImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImageWriter writer(target);
    if (!writer.write(picture)) {
        *error = QStringLiteral("Icon cannot be written as %1: %2")
                     .arg(QFileInfo(target).suffix(), writer.errorString());
        return false;
    }
    return true;
}
