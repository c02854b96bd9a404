#include "desktopcompositing.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

#include <X11/Xlib.h>

namespace DesktopCompositing {

bool isActive()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return true;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) != None;
}

namespace {
class MenuFallback : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Polished before its window is made: the window then gets no alpha channel.
        if (event->type() == QEvent::Polish) {
            auto *menu = qobject_cast<QMenu *>(watched);
            if (menu && menu->testAttribute(Qt::WA_TranslucentBackground) && !menu->internalWinId() && !isActive())
            {
                // Translucency also switched the system background off: it comes back, so the
                // corners take the palette's ground instead of the window's black.
                menu->setAttribute(Qt::WA_TranslucentBackground, false);
                menu->setAttribute(Qt::WA_NoSystemBackground, false);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void installMenuFallback(QApplication &app)
{
    static MenuFallback *fallback = nullptr;
    if (fallback)
        return;
    fallback = new MenuFallback(&app);
    app.installEventFilter(fallback);
}

}  // namespace DesktopCompositing
