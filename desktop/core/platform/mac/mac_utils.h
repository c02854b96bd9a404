#pragma once

// Application-level helpers beside the menu-bar status item: leaving every modal loop and the
// event loop at once, and ending the status item's menu tracking.

void forceQuitMacOS();
void postTrayIconMouseEvent();
void abortMacOSTrayIconEventLoop();
