/*
 * Registers the dial pictures once, through a function-local static.
 */
#include "dialresources.h"

#include <QtGlobal>

static void initDialBoardResources()
{
    Q_INIT_RESOURCE(dialboard);
}

void ensureDialBoardResources()
{
    static const bool done = (initDialBoardResources(), true);
    Q_UNUSED(done);
}
