#include "imageeditorresources.h"

#include <QtGlobal>

static void initImageEditorResources()
{
    Q_INIT_RESOURCE(imageeditors);
}

void ensureImageEditorResources()
{
    static const bool done = (initImageEditorResources(), true);
    Q_UNUSED(done);
}
