/*
 * Defines the log category and registers the images once, through a static local.
 */
#include "settingslog.h"

Q_LOGGING_CATEGORY(lcSettings, "tavelo.settings")

static void initSettingsResources()
{
    Q_INIT_RESOURCE(settings);
}

void ensureSettingsResources()
{
    static const bool done = (initSettingsResources(), true);
    Q_UNUSED(done);
}
