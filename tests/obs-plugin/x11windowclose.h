#pragma once

#include <QtGlobal>

// Asks every shown top-level window of process `pid` whose title starts with `titlePrefix` to
// close, the way a window manager's close button does (WM_DELETE_WINDOW). The close then runs in
// the program's own event loop. Returns how many windows were asked; 0 without a display.
int requestWindowClose(qint64 pid, const char *titlePrefix);
