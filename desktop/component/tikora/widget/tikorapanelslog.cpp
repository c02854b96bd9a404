#include "tikorapanelslog.h"

Q_LOGGING_CATEGORY(lcTikoraPanels, "tavelo.tikora.panels")

static void initTikoraPanelResources()
{
    Q_INIT_RESOURCE(tikorapanels);
}

void ensureTikoraPanelResources()
{
    static const bool done = (initTikoraPanelResources(), true);
    Q_UNUSED(done);
}
