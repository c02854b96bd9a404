#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

// The chapter counters of the running recording, keyed by the chapter action's name. Handlers and
// the frontend events touch it on the UI thread; the lock keeps a reset from any other caller safe.
class ChapterNumber
{
public:
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_numbers.clear();
    }
    bool isEmpty() const
    {
        QMutexLocker locker(&m_mutex);
        return m_numbers.isEmpty();
    }
    // The next number for `name`, counting from 1.
    int next(const QString &name)
    {
        QMutexLocker locker(&m_mutex);
        return ++m_numbers[name];
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, int> m_numbers;
};

// The module's data tables, one instance for the process.
class DataManager
{
public:
    static DataManager &instance();

    ChapterNumber chapterNumber;
};
