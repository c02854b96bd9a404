#pragma once

#include "neighbours/imagestruct.h"

#include <QString>

#include <memory>

namespace ItemBeanImages {
// The image of a path: a name ending in ".gif" (any case) is an animation, anything else a
// still image at 196 x 196; an empty path gives an empty record.
std::shared_ptr<ImageStruct> load(const QString& path);
bool isGifPath(const QString& path);
}
