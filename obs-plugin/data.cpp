/*
 * Keeps the module's tables of filters, audio sources and media sources as lists searched by uuid,
 * and copies them out as JSON. The bool returned by a changing method tells the caller whether the
 * call took effect. Each manager locks its own mutex around table access; the private find methods
 * expect that lock to be held already. Media sources also have a timer, started when a record is
 * added and stopped when the table empties: each tick reads the progress from OBS, stores it, and
 * pushes through ActionManager if a value moved.
 */
#include "data.h"

#include "actionmanager.h"
#include "obsstudio.h"

#include <QThread>
#include <QTimer>

#include <cmath>

DataManager &DataManager::instance()
{
    // The first call builds the tables and with them the media timer, which then belongs to the
    // calling thread. That call therefore has to come from the UI thread.
    static DataManager manager;
    return manager;
}

bool FilterData::add(const QString &filterUuid, const QString &filterName, bool enabled)
{
    for (FilterInfo &filter : filters) {
        if (filter.filterUuid == filterUuid) {
            // Compared before the assignments below, which would otherwise hide the difference. A
            // refreshed filter keeps its place in the list.
            const bool changed = filter.filterName != filterName || filter.enabled != enabled;
            filter.filterName = filterName;
            filter.enabled = enabled;
            return changed;
        }
    }
    filters.append(FilterInfo{filterUuid, filterName, enabled});
    return true;
}

bool FilterData::remove(const QString &filterUuid)
{
    const auto before = filters.size();
    filters.erase(std::remove_if(filters.begin(), filters.end(),
                                 [&](const FilterInfo &filter) { return filter.filterUuid == filterUuid; }),
                  filters.end());
    // The size differs only if an entry matched, so an unknown uuid gives false.
    return filters.size() != before;
}

bool FilterData::rename(const QString &filterUuid, const QString &newName)
{
    for (FilterInfo &filter : filters) {
        if (filter.filterUuid == filterUuid) {
            // Renaming to the name it already has also returns true; only an unknown uuid gives
            // false.
            filter.filterName = newName;
            return true;
        }
    }
    return false;
}

bool FilterData::enable(const QString &filterUuid, bool enabled)
{
    for (FilterInfo &filter : filters) {
        if (filter.filterUuid == filterUuid) {
            if (filter.enabled == enabled)
                return false;
            filter.enabled = enabled;
            return true;
        }
    }
    // False thus means either an unknown filter or, above, a flag that already had this value.
    return false;
}

QJsonObject FilterData::toJson() const
{
    QJsonArray list;
    for (const FilterInfo &filter : filters)
        list.append(QJsonObject{{QStringLiteral("filteruuid"), filter.filterUuid},
                                {QStringLiteral("filtername"), filter.filterName},
                                {QStringLiteral("enabled"), filter.enabled}});
    return QJsonObject{{QStringLiteral("sourceuuid"), sourceUuid},
                       {QStringLiteral("sourcename"), sourceName},
                       {QStringLiteral("filterlist"), list}};
}

// Call with m_mutex held, and do not use the pointer after unlocking: another thread may then
// append or erase records and leave it dangling. The find methods of the other two managers have
// the same rule.
FilterData *FilterDataManager::find(const QString &sourceUuid)
{
    for (FilterData &record : m_records) {
        if (record.sourceUuid == sourceUuid)
            return &record;
    }
    return nullptr;
}

bool FilterDataManager::add(const QString &sourceUuid, const QString &sourceName, const QString &filterUuid,
                            const QString &filterName, bool enabled)
{
    QMutexLocker locker(&m_mutex);
    // For a known source the passed sourceName is ignored; the record keeps the name it was
    // created with.
    if (FilterData *record = find(sourceUuid))
        return record->add(filterUuid, filterName, enabled);
    FilterData record;
    record.sourceUuid = sourceUuid;
    record.sourceName = sourceName;
    record.add(filterUuid, filterName, enabled);
    m_records.append(record);
    return true;
}

bool FilterDataManager::remove(const QString &sourceUuid, const QString &filterUuid)
{
    QMutexLocker locker(&m_mutex);
    FilterData *record = find(sourceUuid);
    // The record stays when its last filter goes, and is then reported with an empty filterlist
    // until removeSource drops it.
    return record && record->remove(filterUuid);
}

bool FilterDataManager::rename(const QString &sourceUuid, const QString &filterUuid, const QString &newName)
{
    QMutexLocker locker(&m_mutex);
    FilterData *record = find(sourceUuid);
    return record && record->rename(filterUuid, newName);
}

bool FilterDataManager::enable(const QString &sourceUuid, const QString &filterUuid, bool enabled)
{
    QMutexLocker locker(&m_mutex);
    FilterData *record = find(sourceUuid);
    return record && record->enable(filterUuid, enabled);
}

bool FilterDataManager::removeSource(const QString &sourceUuid)
{
    QMutexLocker locker(&m_mutex);
    const auto before = m_records.size();
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [&](const FilterData &record) { return record.sourceUuid == sourceUuid; }),
                    m_records.end());
    return m_records.size() != before;
}

QJsonArray FilterDataManager::toArray() const
{
    // The array is a separate copy built under the lock, so the caller can work on it while signal
    // threads change the table.
    QMutexLocker locker(&m_mutex);
    QJsonArray array;
    for (const FilterData &record : m_records)
        array.append(record.toJson());
    return array;
}

QJsonObject AudioMixerData::toJson() const
{
    return QJsonObject{{QStringLiteral("sourceuuid"), sourceUuid},
                       {QStringLiteral("sourcename"), sourceName},
                       {QStringLiteral("volume"), volume},
                       {QStringLiteral("muted"), muted}};
}

AudioMixerData *AudioMixerDataManager::find(const QString &sourceUuid)
{
    for (AudioMixerData &record : m_records) {
        if (record.sourceUuid == sourceUuid)
            return &record;
    }
    return nullptr;
}

bool AudioMixerDataManager::add(const QString &sourceUuid, const QString &sourceName, double volume, bool muted)
{
    QMutexLocker locker(&m_mutex);
    // Unlike a filter, a source already listed is not refreshed: its name, volume and mute flag
    // stay as they are, and the caller gets false.
    if (find(sourceUuid))
        return false;
    m_records.append(AudioMixerData{sourceUuid, sourceName, volume, muted});
    return true;
}

bool AudioMixerDataManager::remove(const QString &sourceUuid)
{
    QMutexLocker locker(&m_mutex);
    const auto before = m_records.size();
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [&](const AudioMixerData &record) { return record.sourceUuid == sourceUuid; }),
                    m_records.end());
    return m_records.size() != before;
}

bool AudioMixerDataManager::setMuted(const QString &sourceUuid, bool muted)
{
    QMutexLocker locker(&m_mutex);
    AudioMixerData *record = find(sourceUuid);
    if (!record || record->muted == muted)
        return false;
    record->muted = muted;
    return true;
}

bool AudioMixerDataManager::setVolume(const QString &sourceUuid, double volume)
{
    QMutexLocker locker(&m_mutex);
    AudioMixerData *record = find(sourceUuid);
    // A NaN on either side counts as a change.
    if (!record || record->volume == volume)
        return false;
    record->volume = volume;
    return true;
}

bool AudioMixerDataManager::rename(const QString &sourceUuid, const QString &name)
{
    QMutexLocker locker(&m_mutex);
    AudioMixerData *record = find(sourceUuid);
    if (!record)
        return false;
    record->sourceName = name;
    return true;
}

QJsonArray AudioMixerDataManager::toArray() const
{
    QMutexLocker locker(&m_mutex);
    QJsonArray array;
    for (const AudioMixerData &record : m_records)
        array.append(record.toJson());
    return array;
}

QJsonObject MediaSourceData::toJson() const
{
    return QJsonObject{{QStringLiteral("sourceuuid"), sourceUuid},     {QStringLiteral("sourcename"), sourceName},
                       {QStringLiteral("playstate"), playState},       {QStringLiteral("duration"), duration},
                       {QStringLiteral("updateprogress"), progressChanged}, {QStringLiteral("playprogress"), playProgress}};
}

MediaSourceDataManager::MediaSourceDataManager() : m_timer(new QTimer())
{
    // Progress is kept in whole seconds, so ten passes a second notice a new second within about
    // 100 ms, and a source playing at normal speed changes on roughly one pass in ten.
    m_timer->setInterval(100);
    // With no receiver object given, the lambda runs directly on the thread that emits timeout,
    // which is the timer's own.
    QObject::connect(m_timer, &QTimer::timeout, [this] { updatePlayProgress(); });
}

MediaSourceDataManager::~MediaSourceDataManager()
{
    // The timer was created without a parent, so nothing else deletes it.
    delete m_timer;
}

MediaSourceData *MediaSourceDataManager::find(const QString &sourceUuid)
{
    for (MediaSourceData &record : m_records) {
        if (record.sourceUuid == sourceUuid)
            return &record;
    }
    return nullptr;
}

void MediaSourceDataManager::stopTimer()
{
    // The flag is set before the stop, so a start already posted to the timer's thread, or
    // requested later, is refused in setTimerRunning. In the other order such a start could revive
    // the timer.
    m_stopped.storeRelease(1);
    setTimerRunning(false);
}

void MediaSourceDataManager::setTimerRunning(bool running)
{
    // Only starts are refused after stopTimer; stops must still pass, since stopTimer itself comes
    // through here.
    if (running && m_stopped.loadAcquire())
        return;
    // A QTimer may be started and stopped only on its own thread. The isActive test matters for
    // starts: start on a running timer begins its interval anew, so sources added in quick
    // succession would keep delaying the next pass.
    if (QThread::currentThread() == m_timer->thread()) {
        if (running && !m_timer->isActive())
            m_timer->start();
        else if (!running && m_timer->isActive())
            m_timer->stop();
        return;
    }
    // The posted call enters this method again on the timer's thread and so tests m_stopped once
    // more at that moment.
    QMetaObject::invokeMethod(m_timer, [this, running] { setTimerRunning(running); }, Qt::QueuedConnection);
}

bool MediaSourceDataManager::timerActive() const { return m_timer->isActive(); }

bool MediaSourceDataManager::add(const QString &sourceUuid, const QString &sourceName, int playState, int duration)
{
    {
        QMutexLocker locker(&m_mutex);
        if (find(sourceUuid))
            return false;
        // Progress starts at 0 and unmarked, so a new source appears in toArrayForProgress only
        // after a pass has read a different value.
        m_records.append(MediaSourceData{sourceUuid, sourceName, playState, duration, 0, false});
    }
    setTimerRunning(true);
    return true;
}

bool MediaSourceDataManager::remove(const QString &sourceUuid)
{
    bool empty = false;
    {
        QMutexLocker locker(&m_mutex);
        const auto before = m_records.size();
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [&](const MediaSourceData &record) { return record.sourceUuid == sourceUuid; }),
                        m_records.end());
        if (m_records.size() == before)
            return false;
        empty = m_records.isEmpty();
    }
    if (empty)
        setTimerRunning(false);
    return true;
}

bool MediaSourceDataManager::rename(const QString &sourceUuid, const QString &name)
{
    QMutexLocker locker(&m_mutex);
    MediaSourceData *record = find(sourceUuid);
    if (!record)
        return false;
    record->sourceName = name;
    return true;
}

bool MediaSourceDataManager::setPlayState(const QString &sourceUuid, int playState)
{
    QMutexLocker locker(&m_mutex);
    MediaSourceData *record = find(sourceUuid);
    // An unknown source and an unchanged state both return false, so a repeated signal is not
    // taken for a change.
    if (!record || record->playState == playState)
        return false;
    record->playState = playState;
    return true;
}

bool MediaSourceDataManager::setPlayStateAndDuration(const QString &sourceUuid, int playState, int duration)
{
    QMutexLocker locker(&m_mutex);
    MediaSourceData *record = find(sourceUuid);
    if (!record)
        return false;
    // Both old values are compared before they are overwritten. With the same play state but a
    // duration going from 0 to 90, the result is true.
    const bool changed = record->playState != playState || record->duration != duration;
    record->playState = playState;
    record->duration = duration;
    return changed;
}

QJsonArray MediaSourceDataManager::toArray() const
{
    QMutexLocker locker(&m_mutex);
    QJsonArray array;
    for (const MediaSourceData &record : m_records)
        array.append(record.toJson());
    return array;
}

QJsonArray MediaSourceDataManager::toArrayForProgress() const
{
    QMutexLocker locker(&m_mutex);
    QJsonArray array;
    for (const MediaSourceData &record : m_records) {
        // The mark is set by updatePlayProgress and lasts until its next pass, so reading the
        // array twice between two passes selects by the same marks.
        if (record.progressChanged)
            array.append(record.toJson());
    }
    return array;
}

bool MediaSourceDataManager::updatePlayProgress()
{
    // When stopTimer is called from another thread, the stop is only posted and a tick can still
    // fire before it runs. This test keeps such a tick from calling OBS.
    if (m_stopped.loadAcquire())
        return false;
    // Only the uuids are copied here, so the lock can be released before OBS is called.
    QList<QString> ids;
    {
        QMutexLocker locker(&m_mutex);
        for (const MediaSourceData &record : m_records)
            ids << record.sourceUuid;
    }
    if (ids.isEmpty())
        return false;
    // OBS is asked outside the lock: its calls may wait on its own locks, held by a signal
    // thread that is waiting for this table.
    QHash<QString, int> progress;
    for (const QString &id : ids)
        progress.insert(id, ObsStudio::getMediaPlayProgress(id));
    bool changed = false;
    {
        QMutexLocker locker(&m_mutex);
        for (MediaSourceData &record : m_records) {
            // The table may have changed while it was unlocked. A record added meanwhile has no
            // entry in progress and falls back to its own value, so it counts as unchanged; a
            // removed one is simply not visited.
            const int now = progress.value(record.sourceUuid, record.playProgress);
            // Assigned on each pass, which also clears the old mark. With 12 stored and 13 read,
            // the mark is set and 13 stored; if the next pass reads 13 again, the mark is cleared.
            record.progressChanged = now != record.playProgress;
            if (record.progressChanged) {
                record.playProgress = now;
                changed = true;
            }
        }
    }
    // Pushed after unlocking, because on ActionManager's thread the handler runs inside this call.
    // The mutex is not recursive, so a handler that reads this table would deadlock under the
    // lock.
    if (changed)
        ActionManager::instance().obsStateChanged(QStringLiteral("com.tavelo.tavelodeck.obsstudio.mediasourcecontrol"), 22);
    return changed;
}
