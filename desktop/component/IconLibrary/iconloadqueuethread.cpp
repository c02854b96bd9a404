/*
 * Passes label and path pairs from add_task to the worker loop, which emits them one by one. A
 * task with an empty path means a timeout or a closed queue, and the loop just tests m_running
 * again.
 */
#include "iconloadqueuethread.h"

#include <QWriteLocker>

void IconLoadQueueThread::ThreadSafeQueue::enqueue(const TaskInfo& task)
{
    QWriteLocker locker(&m_lock);
    m_tasks.append(task);
    m_condition.wakeOne();
}

IconLoadQueueThread::TaskInfo IconLoadQueueThread::ThreadSafeQueue::dequeue(int timeoutMs)
{
    QWriteLocker locker(&m_lock);
    // Testing m_closed under the lock keeps a close() that came earlier from being slept through
    // until the timeout.
    if (m_tasks.isEmpty() && !m_closed)
        m_condition.wait(&m_lock, timeoutMs);
    if (m_tasks.isEmpty())
        return {};
    return m_tasks.takeFirst();
}

void IconLoadQueueThread::ThreadSafeQueue::close()
{
    QWriteLocker locker(&m_lock);
    m_closed = true;
    m_condition.wakeAll();
}

IconLoadQueueThread::IconLoadQueueThread(QObject* parent)
    : QThread(parent)
{
    qRegisterMetaType<QPointer<QLabel>>("QPointer<QLabel>");
}

IconLoadQueueThread::~IconLoadQueueThread()
{
    stop();
    wait();
}

void IconLoadQueueThread::add_task(QLabel* label, const QString& path, const QString& /*folder*/)
{
    if (!m_running)
        return;
    m_queue.enqueue({path, label});
}

void IconLoadQueueThread::stop()
{
    // Cleared before the queue closes, so the woken worker finds it false and leaves its loop.
    m_running = false;
    m_queue.close();
}

void IconLoadQueueThread::run()
{
    while (m_running) {
        const TaskInfo task = m_queue.dequeue(kIdleWakeMs);
        if (!m_running || task.path.isEmpty())
            continue;
        emit load_image(task.label, task.path);
        if (m_running)
            QThread::msleep(kPaceMs);
    }
}
