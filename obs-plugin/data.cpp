#include "data.h"

#include <cmath>

DataManager &DataManager::instance()
{
    static DataManager manager;
    return manager;
}

bool FilterData::add(const QString &filterUuid, const QString &filterName, bool enabled)
{
    for (FilterInfo &filter : filters) {
        if (filter.filterUuid == filterUuid) {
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
    return filters.size() != before;
}

bool FilterData::rename(const QString &filterUuid, const QString &newName)
{
    for (FilterInfo &filter : filters) {
        if (filter.filterUuid == filterUuid) {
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
