#include "windowmanager.h"

#include <QDebug>
#include <QWidget>

WindowManager *WindowManager::getInstance()
{
    static WindowManager instance;
    return &instance;
}

WindowManager::~WindowManager()
{
    removeWindowTasks();
}

void WindowManager::addWindowTask(const WindowTask &task)
{
    if (!task.window || !task.showFunc || !task.connectFunc) {
        qWarning() << "WindowManager: 窗口任务参数不完整（窗口/显示逻辑/信号关联逻辑不能为空）";
        return;
    }
    m_tasks.append({task, task.window});
    qDebug() << "WindowManager: 窗口任务已加入队列，当前队列长度：" << m_tasks.size();
    if (!m_currentWindow)
        showNextWindow();
}

void WindowManager::showNextWindow()
{
    if (m_tasks.isEmpty()) {
        qDebug() << "WindowManager: 窗口队列为空，无窗口可显示";
        return;
    }
    QueuedTask queued = m_tasks.takeFirst();
    // A window destroyed while it waited cannot be shown: its show code would touch a dead object.
    while (!queued.guard) {
        qDebug() << "WindowManager: a waiting window was destroyed before its turn; skipped";
        if (m_tasks.isEmpty()) {
            qDebug() << "WindowManager: 窗口队列为空，无窗口可显示";
            return;
        }
        queued = m_tasks.takeFirst();
    }
    const WindowTask task = queued.task;
    m_currentWindow = task.window;
    qDebug() << "WindowManager: 显示下一个窗口，剩余队列长度：" << m_tasks.size();
    // Connect before showing, so a window that closes while being shown still advances.
    task.connectFunc([this] { onWindowClosed(); });
    task.showFunc();
}

void WindowManager::onWindowClosed()
{
    qDebug() << "WindowManager: 当前窗口已关闭/销毁";
    m_currentWindow = nullptr;
    showNextWindow();
}

void WindowManager::removeWindowTask(QWidget *window)
{
    if (!window)
        return;
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks.at(i).task.window == window) {
            m_tasks.removeAt(i);
            return;
        }
    }
}

void WindowManager::removeWindowTasks()
{
    while (!m_tasks.isEmpty()) {
        const QueuedTask queued = m_tasks.takeFirst();
        if (queued.task.deleteOnClear && queued.guard)
            queued.guard->deleteLater();
    }
    m_currentWindow = nullptr;
}
