#pragma once

// Registers the dial board's compiled-in pictures once; the widgets that show them call it first.
void ensureDialBoardResources();
