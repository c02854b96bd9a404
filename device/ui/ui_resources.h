#pragma once

// Registers the compiled-in pictures and page packages. The resources live in a static library,
// so a program must call this once before it uses them.
void deckUiInitResources();
