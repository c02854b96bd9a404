#pragma once

// Ctrl+Q as a user presses it in a window of the main window the program builds and starts, and
// the application's quit action that the key triggers.

#include <QAction>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

namespace quitkeys {

// Presses Ctrl+Q in the window as a user would: once it is the active window, the key goes to it.
inline bool pressCtrlQ(QWidget* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    return true;
}

// The main window's quit action, null when it has none on Ctrl+Q.
inline QAction* quitAction(QWidget* mainWindow)
{
    auto* quit = mainWindow->findChild<QAction*>(QStringLiteral("quitAction"));
    return quit && quit->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q) ? quit : nullptr;
}

} // namespace quitkeys
