/*
 * Defines the picture log category and registers the icons through a function-local static, so
 * repeated calls are harmless.
 */
#include "imageeditorresources.h"

#include <QtGlobal>

Q_LOGGING_CATEGORY(lcTikoraImages, "tavelo.tikora.images")

static void initImageEditorResources()
{
    Q_INIT_RESOURCE(imageeditors);
}

void ensureImageEditorResources()
{
    static const bool done = (initImageEditorResources(), true);
    Q_UNUSED(done);
}
