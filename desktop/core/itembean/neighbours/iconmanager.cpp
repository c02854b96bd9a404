#include "iconmanager.h"

#include "../itembeancommonutils.h"
#include "../itembeanlog.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

IconManager* IconManager::GetInstance()
{
    static IconManager instance;
    return &instance;
}

bool IconManager::isImageFile(const QString& path)
{
    static const QStringList suffixes = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("bmp"),
        QStringLiteral("xpm"), QStringLiteral("ico"), QStringLiteral("gif"), QStringLiteral("tiff"),
        QStringLiteral("jfif"), QStringLiteral("webp"), QStringLiteral("svg")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

QString IconManager::saveIconOf(const QString& path)
{
    const QString folder = ItemBeanCommonUtils::appdataImagePath();
    QDir().mkpath(folder);
    const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    const QPixmap pixmap = icon.pixmap(196, 196);
    const QString target = folder + ItemBeanCommonUtils::createUuidWithoutBraces() + QStringLiteral(".png");
    if (pixmap.isNull() || !pixmap.save(target, "PNG")) {
        qCDebug(lcItemBean) << "Failed to save the converted image.";
        return {};
    }
    return target;
}

QString IconManager::saveExeImg(const QString& path)
{
    return saveIconOf(path);
}

QString IconManager::saveIcoImg(const QString& path)
{
    return saveIconOf(path);
}

QImage IconManager::convertIcoToPng(const QString& path, int width, int height) const
{
    QImageReader reader(path);
    QImage best;
    // An icon file holds several sizes; every other image file holds one.
    do {
        const QImage image = reader.read();
        if (!image.isNull() && qint64(image.width()) * image.height() > qint64(best.width()) * best.height())
            best = image;
    } while (reader.jumpToNextImage());
    if (best.isNull() || (best.width() == width && best.height() == height))
        return best;
    return best.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
