#include "widgetkitlog.h"

#include <QtGlobal>

Q_LOGGING_CATEGORY(lcWidgetKit, "tavelo.widgetkit")

static void initWidgetKitResources()
{
    Q_INIT_RESOURCE(widgetkit);
    Q_INIT_RESOURCE(playsettingsmenu);
}

void ensureWidgetKitResources()
{
    static const bool done = (initWidgetKitResources(), true);
    Q_UNUSED(done);
}
