// The operations of IconManager that keep no state: conversions, shortcut readers, utilities.
#include "iconmanager.h"

#include "iconslog.h"

#include <datapaths.h>

#include <QBitmap>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// saveExeImg and saveIcoImg produce pictures of at most 196 pixels a side, while saveExeImgEx uses
// the 32-pixel side.
constexpr int kStandardSide = 196;
constexpr int kListSide = 32;

// The comparison is strict and looks at width alone, so of two equally wide sizes the first listed
// wins. An empty list gives 0 x 0, from which no picture can be made.
QSize widestSize(const QList<QSize>& sizes)
{
    QSize chosen(0, 0);
    for (const QSize& size : sizes) {
        if (size.width() > chosen.width())
            chosen = size;
    }
    return chosen;
}

// An exact 32-pixel width ends the search at once; otherwise the last listed size wider than 32 is
// kept. From widths 16, 48, 256 it picks 256, from 16, 32, 48 it picks 32, and with nothing above
// 16 it falls back to 32 x 32.
QSize listSize(const QList<QSize>& sizes)
{
    QSize chosen(kListSide, kListSide);
    for (const QSize& size : sizes) {
        if (size.width() == kListSide)
            return size;
        if (size.width() > kListSide)
            chosen = size;
    }
    return chosen;
}

// actualSize() answers with what the icon can deliver, which may be smaller than what was asked
// for, so callers still scale the pixmap when they need a certain side.
QPixmap pixmapAt(const QIcon& icon, const QSize& size)
{
    return icon.pixmap(icon.actualSize(size));
}

// An icon whose large representation is transparent where the picture should be is replaced
// by its 48 x 48 representation, enlarged.
bool probeHasContent(const QPixmap& pixmap)
{
    // QImage::copy() fills whatever lies outside the source with transparent pixels, so a smaller
    // picture is judged only by its overlap with the window; for a 196-pixel picture that overlap
    // runs from 50 to 195. A single pixel that is not fully transparent counts as content.
    const QImage probe = pixmap.toImage().convertToFormat(QImage::Format_ARGB32).copy(50, 50, 256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 1; x < 256; ++x) {
            if (qAlpha(probe.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

QPixmap fallbackRepresentation(const QIcon& icon)
{
    return pixmapAt(icon, QSize(48, 48))
        .scaled(kStandardSide, kStandardSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Returns the rest of the first line that starts with the prefix, matched case-sensitively: for
// "IconFile=" the line "IconFile=C:\a.ico" yields "C:\a.ico". An unreadable file, a missing key
// and a key without a value all give an empty string, so callers cannot tell them apart.
QString readShortcutKey(const QString& path, const QString& prefix)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcIcons) << "Failed to open file:" << path;
        return {};
    }
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.startsWith(QStringLiteral("[InternetShortcut]")))
            continue;
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

// The folder is created first because QImage::save() does not create it. A null format lets Qt
// choose the format from the target's suffix.
bool saveImage(const QImage& image, const QString& target, const char* format)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    return image.save(target, format);
}

} // namespace

bool isValidHttpHttpsUrl(const QString& text)
{
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    return (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && url.isValid()
        && !url.host().isEmpty();
}

QString IconManager::imagesFolder()
{
    return DataPaths::dataRoot() + QStringLiteral("Images/");
}

// This is the digest of the text itself, not of the file it may name. Two spellings of one path,
// for example with different case, therefore lead to two cache names.
QString IconManager::calculateMD5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// addData() reads the device through to its end in pieces, so a large file is not held in memory
// as a whole. An empty string means the file could not be read; a file of zero bytes still has a
// digest.
QString IconManager::fileContentMD5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// Judges by the name alone and never opens the file. The text after the last dot of the whole path
// is compared in lower case, so "a.PNG" passes, while a name without a dot fails.
bool IconManager::isImageFile(const QString& path)
{
    static const QStringList suffixes = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("bmp"),
        QStringLiteral("xpm"), QStringLiteral("ico"), QStringLiteral("gif"), QStringLiteral("tiff"),
        QStringLiteral("jfif"), QStringLiteral("webp"), QStringLiteral("svg")};
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return suffixes.contains(path.mid(dot + 1).toLower());
}

bool IconManager::checkFileExistence(const QString& path)
{
    const bool exists = QFileInfo::exists(path);
    qCDebug(lcIcons) << (exists ? "File exists:" : "File does not exist:") << path;
    return exists;
}

// Makes the large icon of an application or link and returns the cached PNG's path, or an empty
// string on failure. The name depends only on the path text, so a second call for the same path
// overwrites the first picture.
QString IconManager::saveExeImg(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isExecutable() && !info.isSymLink())
        return {};
    const QIcon icon = QFileIconProvider().icon(info);
    if (icon.isNull())
        return {};
    const QSize chosen = widestSize(icon.availableSizes());
    QPixmap pixmap = pixmapAt(icon, chosen);
    if (pixmap.size() != QSize(kStandardSide, kStandardSide))
        pixmap = pixmap.scaled(kStandardSide, kStandardSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const bool executable = info.isExecutable();
    // The size test uses the icon's own widest size, not the pixmap, which has been scaled down by
    // now. An application offering 256 x 256 is probed; one whose widest size is 128 x 128 is
    // taken as it is.
    if (executable && (chosen.width() > 255 || chosen.height() > 255) && !probeHasContent(pixmap))
        pixmap = fallbackRepresentation(icon);

    // The picture's size is part of the name: saveExeImgEx keeps its 32 x 32 list icon of the
    // same application in a file of its own.
    const QString target = imagesFolder() + calculateMD5(path) + QStringLiteral(".png");
    // A link that is not itself executable skips the PNG round trip, since its pixmap was already
    // brought to the standard side above.
    const QImage image = executable ? convertToPngAndResize(pixmap.toImage(), kStandardSide, kStandardSide)
                                    : pixmap.toImage();
    if (!saveImage(image, target, "png")) {
        qCDebug(lcIcons) << "Failed to save the converted image.";
        return {};
    }
    checkFileExistence(target);
    return target;
}

// An icon with no 32-pixel size is taken at a larger one and reduced, which is sharper than
// enlarging a small one. The "_32x32" suffix keeps this file apart from saveExeImg's for the same
// path.
QString IconManager::saveExeImgEx(const QString& path)
{
    if (!QFileInfo(path).isExecutable())
        return {};
    const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    const QPixmap pixmap = pixmapAt(icon, listSize(icon.availableSizes()));
    const QString target = imagesFolder() + calculateMD5(path) + QStringLiteral("_32x32.png");
    if (!saveImage(pixmap.scaled(kListSide, kListSide, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage(),
                   target, nullptr)) {
        qCDebug(lcIcons) << "Failed to save the converted image.";
        return {};
    }
    return target;
}

// Only ".url" shortcuts are accepted, in either case. The picture comes from the file named in the
// shortcut, but the cache name comes from the shortcut's own path, so two shortcuts sharing one
// icon file get separate PNGs.
QString IconManager::saveIcoImg(const QString& path)
{
    if (!path.endsWith(QStringLiteral(".url"), Qt::CaseInsensitive))
        return {};
    const QIcon icon(parseUrlFiletoImg(path));
    const QSize chosen = widestSize(icon.availableSizes());
    QPixmap pixmap = pixmapAt(icon, chosen);
    if ((chosen.width() > 255 || chosen.height() > 255) && !probeHasContent(pixmap))
        pixmap = fallbackRepresentation(icon);
    const QString target = imagesFolder() + calculateMD5(path) + QStringLiteral(".png");
    const QImage image = convertToPngAndResize(pixmap.toImage(), kStandardSide, kStandardSide);
    // A shortcut without a usable icon ends up here: an empty path gives a null icon, then a null
    // pixmap and a null image, and the answer is an empty string.
    if (image.isNull() || !saveImage(image, target, "png")) {
        qCDebug(lcIcons) << "Failed to save the converted image.";
        return {};
    }
    return target;
}

QString IconManager::parseUrlFiletoImg(const QString& path)
{
    QString value = readShortcutKey(path, QStringLiteral("IconFile="));
    if (value.isEmpty())
        return value;
    const QFileInfo info(value);
    // An icon entry may name a program or a link instead of a picture. Those go through saveExeImg
    // for a PNG and then scaledImg for the exact 196 x 196 canvas. If saveExeImg fails, scaledImg
    // gets an empty path, which has no image suffix, and returns an empty string too.
    if ((info.isExecutable() && info.suffix().compare(QStringLiteral("ico"), Qt::CaseInsensitive) != 0)
        || info.isSymLink()) {
        value = saveExeImg(value);
        value = scaledImg(value, kStandardSide, kStandardSide, false);
    }
    return value;
}

QUrl IconManager::parseUrlFileToUrl(const QString& path)
{
    const QString value = readShortcutKey(path, QStringLiteral("URL="));
    if (value.isEmpty())
        return {};
    return QUrl(value, QUrl::TolerantMode);
}

QImage IconManager::convertIcoToPng(const QString& path, int width, int height)
{
    if (!isImageFile(path))
        return {};
    QImage image;
    if (QFileInfo(path).suffix() != QStringLiteral("ico")) {
        image = QImage(path);
        if (image.isNull())
            return image;
    } else {
        // Read through QImageReader, not QIcon: export converts icons on pool threads, where
        // pixmaps must not be made. An icon file holds several sizes; take the largest.
        QImageReader reader(path);
        do {
            const QImage frame = reader.read();
            // The areas are computed in 64 bits so that large dimensions cannot overflow an int.
            // The first readable frame beats the null image's area of 0; of two equal areas the
            // earlier frame stays.
            if (!frame.isNull() && qint64(frame.width()) * frame.height() > qint64(image.width()) * image.height())
                image = frame;
        } while (reader.jumpToNextImage());
        if (image.isNull())
            return {};
    }
    if (image.size() == QSize(width, height))
        return image;
    return scaleAndFitToSize(image, QSize(width, height));
}

// Encodes to PNG in memory and decodes again before scaling. A null image leaves nothing to decode
// and comes back null. The result is not padded: 256 x 128 asked for at 196 x 196 becomes 196 x
// 98, unlike in scaleAndFitToSize.
QImage IconManager::convertToPngAndResize(const QImage& image, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    buffer.close();
    QImage decoded;
    decoded.loadFromData(bytes, "PNG");
    if (decoded.isNull())
        return decoded;
    return decoded.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Returns exactly the asked size, centring the picture on a transparent canvas: 256 x 128 for 196
// x 196 is scaled to 196 x 98 and drawn at y = (196 - 98) / 2 = 49. A null image does not stay
// null but gives an empty canvas.
QImage IconManager::scaleAndFitToSize(const QImage& image, const QSize& size)
{
    if (image.size() == size)
        return image.copy();
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.size() == size)
        return scaled;
    QImage canvas(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this fill the margins would show
    // garbage.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    painter.end();
    return canvas;
}

QImage IconManager::adjustWebsiteIcon(const QImage& image, const QSize& smallSize, const QSize& size)
{
    if (image.size() == size)
        return image.copy();
    // Both sides must be below smallSize for the gentler enlargement. With 64 x 64 and 196 x 196,
    // a 32 x 32 icon grows to 64 x 64 and sits at offset 66, while a 32 x 100 icon is scaled to
    // the full height.
    const bool small = image.width() < smallSize.width() && image.height() < smallSize.height();
    const QImage scaled = image.scaled(small ? smallSize : size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    painter.end();
    return canvas;
}

QPixmap IconManager::createRoundedPixmapFromPath(const QString& path, int radius, const QSize& size)
{
    QPixmap pixmap(path);
    if (pixmap.isNull()) {
        qCWarning(lcIcons) << "Failed to load image:" << path;
        return {};
    }
    return createRoundedPixmapFromPath(pixmap, radius, size);
}

// The caller's pixmap is itself replaced by the scaled one when the size is valid. The aspect
// ratio is kept, so 200 x 100 for 100 x 100 gives a 100 x 50 result. An invalid or empty size
// gives a null pixmap.
QPixmap IconManager::createRoundedPixmapFromPath(QPixmap& pixmap, int radius, const QSize& size)
{
    QSize working = size;
    if (size.isValid()) {
        pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        working = pixmap.size();
    }
    if (!working.isValid() || working.isEmpty())
        return {};
    QBitmap mask(working);
    // In a QBitmap white means transparent and black opaque once it serves as a mask, so the black
    // rounded rectangle is the part that stays visible.
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(QPoint(0, 0), working), radius, radius, Qt::AbsoluteSize);
    painter.end();
    // The pixmap already has this size, so its pixels do not change; the mask goes on a separate
    // pixmap and the caller's keeps its corners.
    QPixmap result = pixmap.scaled(working, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    result.setMask(mask);
    return result;
}

QPixmap IconManager::getRoundedPixmap(const QIcon& icon, const QSize& size, int radius)
{
    QPixmap pixmap = icon.pixmap(size);
    if (pixmap.isNull())
        return pixmap;
    if (pixmap.size() != size)
        pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    painter.setClipPath(clip);
    // Drawing into the full rectangle stretches a pixmap whose aspect ratio differs from the asked
    // size, so no transparent bars remain.
    painter.drawPixmap(QRect(QPoint(0, 0), size), pixmap);
    painter.end();
    return result;
}

// Keeps the pixmap's own size and clips while painting instead of setting a mask. The transparent
// fill is what shows in the corners outside the clip path.
QPixmap IconManager::roundedPixmap(const QPixmap& pixmap, int radius)
{
    if (pixmap.isNull())
        return pixmap;
    QPixmap result(pixmap.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), pixmap.size()), radius, radius);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return result;
}

// Reduces each member that has several views to the one its state selects. State 2 with views [a,
// b, c] becomes State 0 with [c], so the index still points at the same view. Members with one
// view or none stay untouched.
void IconManager::processJson(QJsonObject& object)
{
    const QStringList keys = object.keys();
    for (const QString& key : keys) {
        const QJsonValue value = object.value(key);
        if (!value.isObject())
            continue;
        QJsonObject member = value.toObject();
        if (!member.contains(QStringLiteral("State")) || !member.contains(QStringLiteral("ViewParam")))
            continue;
        const int state = member.value(QStringLiteral("State")).toInt();
        const QJsonArray views = member.value(QStringLiteral("ViewParam")).toArray();
        if (views.size() <= 1)
            continue;
        QJsonArray reduced;
        // A state outside the list, such as -1 or 5 of 3, leaves the view list empty.
        if (state >= 0 && state < views.size())
            reduced.append(views.at(state));
        member.insert(QStringLiteral("ViewParam"), reduced);
        member.insert(QStringLiteral("State"), 0);
        // The member is a copy, so the changes reach the document only through this insert. The
        // loop runs over a key list taken beforehand and is not disturbed by it.
        object.insert(key, member);
    }
}

QString IconManager::readVersionFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcIcons) << "Failed to open file:" << path;
        return {};
    }
    QTextStream stream(&file);
    return stream.readLine();
}

// Compares the parts as numbers, with missing parts counting as 0: "1.9" to "1.10" is an update
// because 9 < 10, while "1.2" and "1.2.0" are equal. A part that is not a number also counts as 0.
bool IconManager::shouldUpdate(const QString& current, const QString& candidate)
{
    const QStringList a = current.split(QLatin1Char('.'));
    const QStringList b = candidate.split(QLatin1Char('.'));
    const int count = qMax(a.size(), b.size());
    for (int i = 0; i < count; ++i) {
        const int x = i < a.size() ? a.at(i).toInt() : 0;
        const int y = i < b.size() ? b.at(i).toInt() : 0;
        if (x != y)
            return x < y;
    }
    return false;
}
