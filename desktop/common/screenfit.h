#pragma once

#include <QRect>

class QScreen;
class QWidget;

// Where a window opens so that all of it is on the screen it opens on: within the screen's
// available geometry (the area the desktop's panels leave).
namespace ScreenFit {

// The frame (the window with its title bar and borders) moved, and where it is larger than the
// area shrunk, so that it lies within `available`; a frame already within it stays where it is.
QRect fitted(const QRect &frame, const QRect &available);

// Places a top-level window so that its frame lies within the available geometry of `screen`
// (the window's own screen when null): moved, and shrunk with its minimum size where the area
// is smaller than the window. A window that is not shown yet is centred on that screen.
void keepWithin(QWidget *window, QScreen *screen = nullptr);

// The width a window needs for the title bar to show its whole title: the title with the
// program's name that the desktop adds after it, in a bold face, beside the bar's icon and buttons.
int widthForTitle(const QWidget *window);

}  // namespace ScreenFit
