#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDeckBoard)

// Registers the board's compiled-in pictures once; every widget that shows them calls it first.
void ensureDeckBoardResources();
