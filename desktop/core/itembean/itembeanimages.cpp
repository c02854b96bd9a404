/*
 * Turns an icon path into a shared ImageStruct whose type tells which member was filled, 1 for the
 * movie and 0 for the pixmap; an empty path returns before either is loaded.
 */
#include "itembeanimages.h"

#include "itembeancommonutils.h"

namespace ItemBeanImages {

bool isGifPath(const QString& path)
{
    return path.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive);
}

std::shared_ptr<ImageStruct> load(const QString& path)
{
    auto image = std::make_shared<ImageStruct>();
    if (path.isEmpty())
        return image;
    image->path = path;
    if (isGifPath(path)) {
        image->type = 1;
        image->movie = ItemBeanCommonUtils::getMovie(path);
    } else {
        image->type = 0;
        image->pixmap = ItemBeanCommonUtils::loadPixmapFromPath(path, 196, 196);
    }
    return image;
}

}
