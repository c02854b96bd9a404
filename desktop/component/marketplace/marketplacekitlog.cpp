#include "marketplacekitlog.h"

Q_LOGGING_CATEGORY(lcMarketKit, "tavelo.marketplace.kit")

// Q_INIT_RESOURCE must not sit in a namespace.
static void initMarketplaceResources()
{
    Q_INIT_RESOURCE(marketplace);
}

void ensureMarketplaceResources()
{
    static const bool done = (initMarketplaceResources(), true);
    Q_UNUSED(done);
}
