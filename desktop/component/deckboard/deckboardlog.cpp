/*
 * Defines the board's log category and registers its pictures through a function-local static.
 */
#include "deckboardlog.h"

Q_LOGGING_CATEGORY(lcDeckBoard, "tavelo.deckboard")

static void initDeckBoardResources()
{
    Q_INIT_RESOURCE(deckboard);
}

void ensureDeckBoardResources()
{
    static const bool done = (initDeckBoardResources(), true);
    Q_UNUSED(done);
}
