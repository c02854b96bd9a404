#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QReadWriteLock>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// Paces thumbnail loads: callers queue one task per label, and the worker hands them back one at
// a time, at least 3 ms apart, as load_image. The receiver decodes and scales on its own thread.
class IconLoadQueueThread : public QThread
{
    Q_OBJECT

public:
    struct TaskInfo
    {
        QString path;  // empty: no task
        QPointer<QLabel> label;
    };

    class ThreadSafeQueue
    {
    public:
        void enqueue(const TaskInfo& task);
        TaskInfo dequeue(int timeoutMs);
        // Wakes every waiter; from then on dequeue no longer waits.
        void close();

    private:
        bool m_closed = false;
        QList<TaskInfo> m_tasks;
        QReadWriteLock m_lock;
        QWaitCondition m_condition;
    };

    explicit IconLoadQueueThread(QObject* parent = nullptr);
    ~IconLoadQueueThread() override;

    void add_task(QLabel* label, const QString& path, const QString& folder);
    void stop();

    static constexpr int kIdleWakeMs = 1000;
    static constexpr int kPaceMs = 3;

signals:
    void load_image(QPointer<QLabel> label, const QString& path);

protected:
    void run() override;

private:
    ThreadSafeQueue m_queue;
    std::atomic<bool> m_running{true};
};
