#pragma once

class QApplication;

// Whether the desktop blends translucent windows. On X11 that takes a compositing manager, the
// owner of the "_NET_WM_CM_S<screen>" selection; without one a window's transparent pixels show
// black. Other platforms always blend.
namespace DesktopCompositing {
bool isActive();
// Where nothing blends, pop-up menus are drawn opaque (their round corners otherwise come out
// as black squares). Installed once on the application.
void installMenuFallback(QApplication &app);
}  // namespace DesktopCompositing
