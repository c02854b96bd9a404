/*
 * Adds one quit action to each top-level window that qualifies, so a shortcut set on it works
 * whichever of them is active. The constructor serves visible windows, and an application-wide
 * event filter serves the others as they are shown.
 */
#include "quitineverywindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

QuitInEveryWindow::QuitInEveryWindow(QAction *quit, QObject *parent) : QObject(parent), m_quit(quit)
{
    qApp->installEventFilter(this);
    // Windows already on the screen take it now.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && carriesQuit(window))
            window->addAction(quit);
    }
}

QuitInEveryWindow::~QuitInEveryWindow()
{
    // The application object may already be gone at shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool QuitInEveryWindow::carriesQuit(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return false;
    // These show the actions added to them; a window whose context menu lists its actions too.
    if (qobject_cast<const QMenu *>(window) || qobject_cast<const QMenuBar *>(window)
        || qobject_cast<const QToolBar *>(window))
        return false;
    return window->contextMenuPolicy() != Qt::ActionsContextMenu;
}

bool QuitInEveryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && m_quit && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        // A window can be shown many times; the check keeps it from being given the action again.
        if (carriesQuit(window) && !window->actions().contains(m_quit))
            window->addAction(m_quit);
    }
    // The event is only observed and still reaches the window.
    return QObject::eventFilter(watched, event);
}
