#pragma once

#include <QAtomicInt>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

// The filters of one source, in the order they were added.
class FilterData
{
public:
    struct FilterInfo
    {
        QString filterUuid;
        QString filterName;
        bool enabled = false;
    };

    QString sourceUuid;
    QString sourceName;
    QList<FilterInfo> filters;

    // A filter already listed is refreshed (a filter removed and added again comes back with its
    // own name and flag); true when anything changed.
    bool add(const QString &filterUuid, const QString &filterName, bool enabled);
    bool remove(const QString &filterUuid);
    bool rename(const QString &filterUuid, const QString &newName);
    bool enable(const QString &filterUuid, bool enabled);
    QJsonObject toJson() const;
};

// The filters of every source. Written by OBS's signal threads, read by the UI thread: each
// operation holds the lock.
class FilterDataManager
{
public:
    bool add(const QString &sourceUuid, const QString &sourceName, const QString &filterUuid,
             const QString &filterName, bool enabled);
    bool remove(const QString &sourceUuid, const QString &filterUuid);
    bool rename(const QString &sourceUuid, const QString &filterUuid, const QString &newName);
    bool enable(const QString &sourceUuid, const QString &filterUuid, bool enabled);
    // A source that left OBS takes its record with it.
    bool removeSource(const QString &sourceUuid);
    QJsonArray toArray() const;

private:
    FilterData *find(const QString &sourceUuid);

    mutable QMutex m_mutex;
    QList<FilterData> m_records;
};

// The chapter counters of the running recording, keyed by the chapter action's name.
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
    // Appends the name's next number (from 1) to it: "Intro" becomes "Intro 1", then "Intro 2".
    void updateName(QString &name)
    {
        QMutexLocker locker(&m_mutex);
        const int number = ++m_numbers[name];
        name += QLatin1Char(' ') + QString::number(number);
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, int> m_numbers;
};

// One tracked audio source.
struct AudioMixerData
{
    QString sourceUuid;
    QString sourceName;
    double volume = 0;  // OBS's linear multiplier
    bool muted = false;

    QJsonObject toJson() const;
};

// The audio sources in the order they were added. Each operation holds the lock.
class AudioMixerDataManager
{
public:
    bool add(const QString &sourceUuid, const QString &sourceName, double volume, bool muted);
    bool remove(const QString &sourceUuid);
    // The changes of the signal callbacks; true when the record exists and changed.
    bool setMuted(const QString &sourceUuid, bool muted);
    bool setVolume(const QString &sourceUuid, double volume);
    // True when the record exists (a rename always counts as a change).
    bool rename(const QString &sourceUuid, const QString &name);
    QJsonArray toArray() const;

private:
    AudioMixerData *find(const QString &sourceUuid);

    mutable QMutex m_mutex;
    QList<AudioMixerData> m_records;
};

// One tracked media source. Times in whole seconds.
struct MediaSourceData
{
    QString sourceUuid;
    QString sourceName;
    int playState = 0;
    int duration = 0;
    int playProgress = 0;
    bool progressChanged = false;

    QJsonObject toJson() const;
};

class QTimer;

// The media sources in the order they were added, and the progress timer that runs while there
// is any. The timer lives on the thread that made the table (OBS's UI thread); starts and stops
// from other threads are posted to it. Each table operation holds the lock.
class MediaSourceDataManager
{
public:
    MediaSourceDataManager();
    ~MediaSourceDataManager();

    bool add(const QString &sourceUuid, const QString &sourceName, int playState, int duration);
    bool remove(const QString &sourceUuid);
    bool rename(const QString &sourceUuid, const QString &name);
    bool setPlayState(const QString &sourceUuid, int playState);
    // The play state and duration reported at a (re)start; true when either changed.
    bool setPlayStateAndDuration(const QString &sourceUuid, int playState, int duration);
    QJsonArray toArray() const;
    QJsonArray toArrayForProgress() const;
    // One progress pass: every record's elapsed time, read through `progressOf`; pushes when
    // one changed. True when one changed.
    bool updatePlayProgress();
    bool timerActive() const;
    // For good: no further progress pass runs, whatever is added later.
    void stopTimer();

private:
    MediaSourceData *find(const QString &sourceUuid);
    void setTimerRunning(bool running);

    mutable QMutex m_mutex;
    QList<MediaSourceData> m_records;
    QTimer *m_timer = nullptr;
    QAtomicInt m_stopped = 0;
};

// The module's data tables, one instance for the process.
class DataManager
{
public:
    static DataManager &instance();

    FilterDataManager filterDataManager;
    ChapterNumber chapterNumber;
    MediaSourceDataManager mediaSourceDataManager;
    AudioMixerDataManager audioMixerDataManager;
};
