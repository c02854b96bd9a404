#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// One pop-up window waiting for its turn. The task carries the code that shows the window and
// the code that wires the window's closing to the close callback it is given.
struct WindowTask
{
    QWidget *window = nullptr;                                   // not owned
    std::function<void()> showFunc;
    std::function<void(std::function<void()>)> connectFunc;      // must call the callback once on close
    bool deleteOnClear = false;                                  // delete a still waiting window on clear
};

// Shows guide, tour and notice windows one at a time, in the order they were handed over.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    static WindowManager *getInstance();

    WindowManager() = default;
    ~WindowManager() override;

    void addWindowTask(const WindowTask &task);
    void showNextWindow();
    void onWindowClosed();
    // Withdraws the oldest waiting task of the window; the window on screen is left alone.
    void removeWindowTask(QWidget *window);
    // Empties the queue and returns to idle without closing the window on screen.
    void removeWindowTasks();

private:
    // A waiting task and a guard that tells whether its window still exists.
    struct QueuedTask
    {
        WindowTask task;
        QPointer<QWidget> guard;
    };

    QList<QueuedTask> m_tasks;
    QWidget *m_currentWindow = nullptr;  // only compared with null
};
