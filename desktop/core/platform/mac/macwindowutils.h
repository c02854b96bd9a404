#pragma once

// Window behaviour Qt does not offer by itself: a window kept above its parent window, a
// panel that does not take the focus (desktop toasts), and showing or hiding the
// application's task-bar (Dock) presence.

class QWidget;

void attachWindowAboveParent(QWidget *child, QWidget *parent);
void detachWindowFromParent(QWidget *child);
void makeNonActivatingPanel(QWidget *widget);
bool isKeyWindowANonActivatingPanel();
// May be called from any thread; from another thread it waits for the main thread.
void setMacOSDockVisible(bool visible, bool activate);
// The last choice made with setMacOSDockVisible (shown until then).
bool isMacOSDockVisible();
