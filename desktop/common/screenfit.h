#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QScreen;
class QScrollArea;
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

// The least size a window asks for on a screen: the size it wants wherever the free area, less
// the window manager's frame, holds it, and that area where it is smaller.
QSize minimumWithin(const QSize &wanted, const QRect &available, const QMargins &frame);

// A frameless scroll area on the window's own ground holding `content`, for the part of a window
// that cannot shrink: where a MinimumKeeper's minimum is below what the content takes, it scrolls.
// The caller puts it in its layout where the content stood.
QScrollArea *scrolling(QWidget *content, QWidget *parent);

// A widget that draws a scene of its own off the screen (a QQuickWidget) keeps the place on the
// screen it last heard of, for what maps that scene to the screen (the accessibility tree, pop-ups);
// a window moved as a whole (by a MinimumKeeper, by the user) moves no child, so `widget` is told
// of each move of the window it stands in.
void tellWindowMoves(QWidget *widget);

// Keeps a top-level window's minimum at minimumWithin() of its screen and the window within the
// free area: when it is shown, once the window manager has framed it, when it moves to another
// screen and when the free area changes (a panel comes or goes). Elsewhere a window the user
// moves stays where it is put. `fitted` hears each new minimum, for content that gives way
// (a panel that scrolls) where the minimum is below the wanted size.
class MinimumKeeper : public QObject
{
    Q_OBJECT

public:
    MinimumKeeper(QWidget *window, const QSize &wanted, std::function<void(const QSize &)> fitted = {});

    QSize wanted() const { return m_wanted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QScreen *screen);
    void apply(bool place);
    void placeOnceFramed();
    QMargins frameMargins() const;

    QPointer<QWidget> m_window;
    QSize m_wanted;
    std::function<void(const QSize &)> m_fitted;
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_screenFree;
    bool m_windowWatched = false;
    bool m_placeWhenFramed = false;
};

}  // namespace ScreenFit
