#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// Ctrl+Q quits from every window of the program. The quit action is application-wide, but a
// window that blocks the main window (any modal dialog) takes no shortcut of the window it
// blocks: every top-level window the program shows carries the same action, lent to it as it is
// shown. Pop-ups, menus and tool tips get none: a menu would list it as an entry of its own, and
// while a pop-up is open the window under it still has the key.
class QuitInEveryWindow : public QObject
{
    Q_OBJECT

public:
    // Watches the application's windows until it is destroyed (with its parent).
    QuitInEveryWindow(QAction *quit, QObject *parent);
    ~QuitInEveryWindow() override;

    // Whether a window is one that gets the action.
    static bool carriesQuit(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QAction> m_quit;
};
