#include "editorlog.h"

Q_LOGGING_CATEGORY(lcTikoraEditors, "tavelo.tikora.editors")

static void initToolEditorResources()
{
    Q_INIT_RESOURCE(tooleditors);
}

void ensureToolEditorResources()
{
    static const bool done = (initToolEditorResources(), true);
    Q_UNUSED(done);
}
