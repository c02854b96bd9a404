/*
 * Adjusts stacking, focus and activation of top-level windows through their QWindow handles, and
 * remembers whether the application should show in the Dock. The window functions accept any
 * widget and act on the top-level window that contains it. The Dock choice is one atomic flag,
 * written on the application's thread when an application object exists and readable from other
 * threads.
 */
#include "macwindowutils.h"

#include "platformlog.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <atomic>

namespace {
std::atomic<bool> g_dockVisible{true};

QWindow *nativeWindow(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *topLevel = widget->window();
    topLevel->winId(); // creates the native window when it does not exist yet
    return topLevel->windowHandle();
}
} // namespace

void attachWindowAboveParent(QWidget *child, QWidget *parent)
{
    if (!child || !parent || child == parent)
        return;
    // Both native windows must exist before they can be linked, so nativeWindow creates them if
    // needed. Two widgets inside the same window give equal handles and are left alone.
    QWindow *childWindow = nativeWindow(child);
    QWindow *parentWindow = nativeWindow(parent);
    if (!childWindow || !parentWindow || childWindow == parentWindow)
        return;
    if (childWindow->transientParent() == parentWindow)
        return;
    // A transient window stays above its parent and follows it between workspaces.
    childWindow->setTransientParent(parentWindow);
}

void detachWindowFromParent(QWidget *child)
{
    if (!child)
        return;
    QWindow *window = child->window()->windowHandle();
    if (window && window->transientParent())
        window->setTransientParent(nullptr);
}

// Takes effect only once the native window exists; for a widget that has none yet it does nothing,
// so call it after the window has been created.
void makeNonActivatingPanel(QWidget *widget)
{
    if (!widget)
        return;
    QWindow *window = widget->window()->windowHandle();
    if (!window)
        return;
    widget->window()->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
}

bool isKeyWindowANonActivatingPanel()
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return focus && focus->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void setMacOSDockVisible(bool visible, bool activate)
{
    QCoreApplication *app = QCoreApplication::instance();
    // The thread check also prevents a deadlock: a blocking queued call to the thread it is made
    // from would wait for itself.
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [visible, activate]() { setMacOSDockVisible(visible, activate); },
            Qt::BlockingQueuedConnection);
        return;
    }
    // The session has no Dock: the choice is kept, and showing with activation brings the
    // application's main window to the front.
    g_dockVisible = visible;
    qCDebug(lcPlatform) << "Dock icon" << (visible ? "shown" : "hidden");
    if (!visible || !activate || !qobject_cast<QApplication *>(app))
        return;
    // Raises the first visible plain window only; dialogs, tool windows and popups have another
    // window type and are passed over.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->windowFlags().testFlag(Qt::ToolTip)
            && widget->windowType() == Qt::Window) {
            widget->raise();
            widget->activateWindow();
            break;
        }
    }
}

bool isMacOSDockVisible()
{
    return g_dockVisible;
}
