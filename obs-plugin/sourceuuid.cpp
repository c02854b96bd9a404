#include "sourceuuid.h"

#include <QHash>
#include <QMutex>
#include <QUuid>

#if LIBOBS_API_VER >= MAKE_SEMANTIC_VERSION(29, 1, 0)

QString SourceUuid::get(obs_source_t *source)
{
    return source ? QString::fromUtf8(obs_source_get_uuid(source)) : QString();
}

obs_source_t *SourceUuid::find(const QString &uuid)
{
    return uuid.isEmpty() ? nullptr : obs_get_source_by_uuid(uuid.toUtf8().constData());
}

#else

namespace {

const char *const Key = "tavelodeck_uuid";

QMutex mutex;
// Which live source holds which id: a duplicated source carries its original's private
// settings, and must get an id of its own.
QHash<QString, obs_weak_source_t *> owners;

bool ownedByOther(const QString &uuid, obs_source_t *source)
{
    obs_weak_source_t *weak = owners.value(uuid);
    if (!weak)
        return false;
    if (obs_weak_source_references_source(weak, source))
        return false;
    obs_source_t *other = obs_weak_source_get_source(weak);
    const bool alive = other != nullptr;
    obs_source_release(other);
    return alive;
}

struct Search
{
    QByteArray uuid;
    obs_source_t *found = nullptr;
};

bool matches(obs_source_t *source, Search *search)
{
    obs_data_t *settings = obs_source_get_private_settings(source);
    const bool hit = settings && search->uuid == obs_data_get_string(settings, Key);
    obs_data_release(settings);
    if (hit)
        search->found = obs_source_get_ref(source);
    return hit;
}

void visitFilter(obs_source_t *, obs_source_t *filter, void *data)
{
    auto *search = static_cast<Search *>(data);
    if (!search->found)
        matches(filter, search);
}

bool visitSource(void *data, obs_source_t *source)
{
    auto *search = static_cast<Search *>(data);
    if (!matches(source, search))
        obs_source_enum_filters(source, visitFilter, search);
    return !search->found;
}

} // namespace

QString SourceUuid::get(obs_source_t *source)
{
    if (!source)
        return QString();
    obs_data_t *settings = obs_source_get_private_settings(source);
    if (!settings)
        return QString();
    QMutexLocker locker(&mutex);
    QString uuid = QString::fromUtf8(obs_data_get_string(settings, Key));
    // OBS puts a loaded source's saved private settings in place after announcing the source, so
    // an id handed out at creation must be found again and written back.
    if (uuid.isEmpty()) {
        for (auto it = owners.constBegin(); it != owners.constEnd(); ++it) {
            if (obs_weak_source_references_source(it.value(), source)) {
                uuid = it.key();
                obs_data_set_string(settings, Key, uuid.toUtf8().constData());
                break;
            }
        }
    }
    if (uuid.isEmpty() || ownedByOther(uuid, source)) {
        uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        obs_data_set_string(settings, Key, uuid.toUtf8().constData());
    }
    if (!owners.contains(uuid) || !obs_weak_source_references_source(owners.value(uuid), source)) {
        obs_weak_source_release(owners.value(uuid));
        owners.insert(uuid, obs_source_get_weak_source(source));
    }
    obs_data_release(settings);
    return uuid;
}

obs_source_t *SourceUuid::find(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    {
        QMutexLocker locker(&mutex);
        if (obs_weak_source_t *weak = owners.value(uuid)) {
            if (obs_source_t *source = obs_weak_source_get_source(weak))
                return source;
        }
    }
    Search search{uuid.toUtf8(), nullptr};
    obs_enum_sources(visitSource, &search);
    if (!search.found)
        obs_enum_scenes(visitSource, &search);
    return search.found;
}

#endif
