/*
 * Keeps each clock's settings and app records in memory under its serial, answers queries on them
 * and asks for a save to data.json when settings or app data change. A change is written as a
 * function over a Devices map, run on m_devices under the write lock and described by a unit, an
 * Effect and a size, so it can be made again on what the file holds. Signals go out after m_lock
 * is released, so a directly connected slot can call back into the store. The settings and app
 * data signals are also connected to the store's own slots, which lead to requestSave.
 */
#include "tikoradatamanager.h"

#include "tikorastoreparts.h"

#include <tikoralocale.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>

Q_LOGGING_CATEGORY(lcTikoraStore, "tavelo.tikora.store")

using namespace tikorastore;

TikoraDataManager::AppMap* TikoraDataManager::DeviceData::map(TikoraAppCategory category)
{
    // A category outside these four gives null, which getAppDataMap turns into an empty map and
    // the change functions treat as a refusal.
    switch (int(category)) {
    case CategorySocial: return &appData.socialMediaApps;
    case CategorySchedule: return &appData.scheduleApps;
    case CategoryDiy: return &appData.diyApps;
    case CategoryTools: return &appData.toolApps;
    default: return nullptr;
    }
}

const TikoraDataManager::AppMap* TikoraDataManager::DeviceData::map(TikoraAppCategory category) const
{
    // The cast is sound because the other overload only takes an address, and the result goes back
    // as a pointer to const.
    return const_cast<DeviceData*>(this)->map(category);
}

void TikoraDataManager::DeviceData::createAppData(AppMap& map, int first, int last)
{
    // Both ends are included: 200 to 201 tries two types. A type the factory makes nothing for is
    // left out, so the map never gets a null record here.
    for (int type = first; type <= last; ++type) {
        if (auto app = factory().createApp(TikoraAppType(type)))
            map.insert(TikoraAppType(type), app);
    }
}

TikoraDataManager::TikoraDataManager(std::shared_ptr<TikoraCredentialStore> credentials, QObject* parent)
    : QObject(parent)
    , m_credentials(credentials ? std::move(credentials) : std::make_shared<TikoraCredentialStore>())
{
    // Qt can only carry these types through queued connections once they are registered, and a
    // signal emitted from another thread reaches the slots below that way.
    qRegisterMetaType<std::shared_ptr<TikoraAppData>>("std::shared_ptr<TikoraAppData>");
    qRegisterMetaType<QList<std::shared_ptr<TikoraAppData>>>("QList<std::shared_ptr<TikoraAppData>>");
    qRegisterMetaType<TikoraAppType>("TikoraAppType");
    qRegisterMetaType<TikoraAppCategory>("TikoraAppCategory");
    qRegisterMetaType<GeneralSettingsData>("GeneralSettingsData");
    qRegisterMetaType<AboutData>("AboutData");
    connect(this, &TikoraDataManager::settingsChanged, this, &TikoraDataManager::onSettingsChanged);
    connect(this, &TikoraDataManager::appDataChanged, this, &TikoraDataManager::onAppDataChanged);
    connect(this, &TikoraDataManager::appDataByCategoryChanged, this, &TikoraDataManager::onAppDataByCategoryChanged);
}

TikoraDataManager::~TikoraDataManager() = default;

qint64 TikoraDataManager::heldSize(const QString& text)
{
    // QString holds UTF-16, two bytes to a unit, so "abc" counts as 6. The object's own overhead
    // is not counted.
    return 2 * qint64(text.size());
}

qint64 TikoraDataManager::heldSize(const QJsonObject& json)
{
    // Measured on the compact text and doubled as for a string: {"a":1} is 7 bytes of JSON and
    // counts as 14.
    return 2 * qint64(QJsonDocument(json).toJson(QJsonDocument::Compact).size());
}

QStringList TikoraDataManager::secretFields(TikoraAppType type)
{
    // Names the JSON fields of a type that forgetSecrets removes from the credential store. Types
    // 0 to 8 are the same range addDevice fills socialMediaApps with; a type not matched here has
    // no secret field.
    const int t = int(type);
    if (t >= 0 && t <= 8)
        return {QStringLiteral("token")};
    if (t == AppFeishu || t == AppDingTalk || t == AppWeCom || t == AppICloudCalendar || t == AppDiyMqtt)
        return {QStringLiteral("password")};
    if (t == AppWeather)
        return {QStringLiteral("apiKey")};
    return {};
}

void TikoraDataManager::initFilePath(const QString& dataFolder)
{
    // "config" is appended without a separator, so a given dataFolder has to end in one: "/tmp/x/"
    // leads to "/tmp/x/config/data.json", while "/tmp/x" would lead to "/tmp/xconfig/data.json".
    const QString folder = (dataFolder.isEmpty() ? TikoraLocale::getAppDataDir() : dataFolder) + QStringLiteral("config");
    TikoraLocale::createDir(folder);
    QWriteLocker locker(&m_lock);
    m_filePath = folder + QStringLiteral("/data.json");
}

QString TikoraDataManager::getFilePath() const
{
    QReadLocker locker(&m_lock);
    return m_filePath;
}

QString TikoraDataManager::pictureFolder() const
{
    // The pictures lie beside the data file: "/tmp/x/config/data.json" gives
    // "/tmp/x/config/pictures". Before initFilePath there is no path and the result is empty.
    // getFilePath takes m_lock itself, so this must not be called with the lock held for writing.
    const QString path = getFilePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath() + QStringLiteral("/pictures");
}

void TikoraDataManager::ensureFileRead()
{
    {
        // Taken here, so two threads adding their first clocks read the file once.
        QWriteLocker locker(&m_lock);
        // With no path yet the flag stays unset, so a first clock added before initFilePath does
        // not use up the one read.
        if (m_fileRead || m_filePath.isEmpty())
            return;
        m_fileRead = true;
    }
    // Called after the scope above has released m_lock.
    readFile(false);
}

TikoraDataManager::AppMap TikoraDataManager::getAppDataMap(const QString& sn, TikoraAppCategory category) const
{
    // Takes no lock: the caller must hold m_lock. The returned map is a copy, but its values are
    // shared pointers to the very records stored in m_devices, so they may be used only while the
    // lock is held.
    const auto it = m_devices.constFind(sn);
    if (it == m_devices.cend())
        return {};
    const AppMap* map = it->map(category);
    return map ? *map : AppMap();
}

std::shared_ptr<TikoraAppData> TikoraDataManager::getExistingAppData(const QString& sn, TikoraAppCategory category,
                                                                     TikoraAppType type) const
{
    // Gives the stored record itself, not a copy, or null when the clock, category or type is
    // absent. The caller must hold m_lock for as long as it uses the record.
    return getAppDataMap(sn, category).value(type);
}

bool TikoraDataManager::appDataExists(const QString& sn, TikoraAppCategory category, TikoraAppType type) const
{
    QReadLocker locker(&m_lock);
    return getAppDataMap(sn, category).contains(type);
}

void TikoraDataManager::addDevice(const QString& sn)
{
    // A clock of an earlier run comes back with what was stored for it, never with defaults.
    ensureFileRead();
    {
        // Taken only after ensureFileRead, which locks m_lock for writing itself.
        QWriteLocker locker(&m_lock);
        const auto add = [sn](Devices& devices) {
            // A serial already present is refused, so adding a clock twice neither resets its
            // records nor emits deviceAdded again.
            if (devices.contains(sn))
                return false;
            DeviceData device;
            DeviceData::createAppData(device.appData.socialMediaApps, 0, 8);
            DeviceData::createAppData(device.appData.scheduleApps, 100, 105);
            DeviceData::createAppData(device.appData.diyApps, 200, 201);
            DeviceData::createAppData(device.appData.toolApps, 300, 309);
            devices.insert(sn, device);
            return true;
        };
        if (!applyChange(QString(), Effect(), add, [sn] { return heldSize(sn); }))
            return;
        // A clock that comes back must no longer count as removed.
        m_removedSerials.remove(sn);
    }
    emit deviceAdded(sn);
}

void TikoraDataManager::removeDevice(const QString& sn)
{
    {
        QWriteLocker locker(&m_lock);
        const auto remove = [sn](Devices& devices) { return devices.remove(sn) > 0; };
        if (!applyChange(QString(), Effect(), remove, [sn] { return heldSize(sn); }))
            return;
        // Noted only when the clock was really there; an unknown serial has already returned.
        m_removedSerials.insert(sn);
    }
    // Goes through all types, whether or not the clock had a record of each. It runs after m_lock
    // is released because it takes m_saveMutex, so this path never waits for that mutex while
    // holding m_lock.
    forgetSecrets(sn, TikoraAppFactory::allTypes());
    emit deviceRemoved(sn);
}

bool TikoraDataManager::deviceExists(const QString& sn)
{
    bool exists = false;
    {
        QReadLocker locker(&m_lock);
        exists = m_devices.contains(sn);
    }
    // The answer goes out both ways, as a signal and as the return value, as in the other queries.
    emit deviceExistsQueryResult(sn, exists);
    return exists;
}

void TikoraDataManager::setGeneralSettings(const QString& sn, const GeneralSettingsData& settings)
{
    // The value is captured by copy in both functions, since they may be run after this call has
    // returned and the caller's object is gone.
    changeSettings(
        sn, QStringLiteral("generalSettings"),
        [settings](DeviceData::SettingsData& data) { data.generalSettings = settings; },
        [settings] { return heldSize(settings.toJson()); });
}

void TikoraDataManager::setAboutData(const QString& sn, const AboutData& about)
{
    changeSettings(
        sn, QStringLiteral("aboutData"), [about](DeviceData::SettingsData& data) { data.aboutData = about; },
        [about] { return heldSize(about.toJson()); });
}

void TikoraDataManager::changeSettings(const QString& sn, const QString& part,
                                       const std::function<void(DeviceData::SettingsData&)>& change,
                                       const Size& size)
{
    {
        QWriteLocker locker(&m_lock);
        // The part is set whole, whatever it held.
        const bool held = applyChange(
            changeUnit({QStringLiteral("settings"), sn, part}), Effect{{kAllValues}, {kAllValues}},
            [sn, change](Devices& devices) {
                // An unknown serial is refused instead of being created, so settings can be stored
                // only after addDevice, and settingsChanged is not emitted for it.
                auto it = devices.find(sn);
                if (it == devices.end())
                    return false;
                change(it->settingsData);
                return true;
            },
            size);
        if (!held)
            return;
    }
    emit settingsChanged(sn);
}

GeneralSettingsData TikoraDataManager::getGeneralSettings(const QString& sn)
{
    // An unknown serial yields these default settings, which the caller cannot tell apart from
    // stored ones.
    GeneralSettingsData settings;
    {
        QReadLocker locker(&m_lock);
        const auto it = m_devices.constFind(sn);
        if (it != m_devices.cend())
            settings = it->settingsData.generalSettings;
    }
    emit generalSettingsQueryResult(sn, settings);
    return settings;
}

AboutData TikoraDataManager::getAboutData(const QString& sn)
{
    AboutData about;
    {
        QReadLocker locker(&m_lock);
        const auto it = m_devices.constFind(sn);
        if (it != m_devices.cend())
            about = it->settingsData.aboutData;
    }
    emit aboutDataQueryResult(sn, about);
    return about;
}

void TikoraDataManager::addAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData)
{
    if (!appData)
        return;
    const TikoraAppType type = appData->type;
    const TikoraAppCategory category = appData->category;
    // Turned into JSON before the lock is taken: from here on the change rests on this snapshot,
    // and the caller may go on using its object.
    const QJsonObject json = appData->toJson();
    {
        QWriteLocker locker(&m_lock);
        const auto add = [sn, type, category, json](Devices& devices) {
            auto it = devices.find(sn);
            if (it == devices.end())
                return false;
            AppMap* map = it->map(category);
            // Only a missing record is added; one already there keeps its values, and no signal is
            // sent.
            if (!map || map->contains(type))
                return false;
            // The store keeps an object of its own, filled from the JSON, so a later edit of the
            // caller's object cannot reach the stored record without the lock.
            auto copy = factory().createApp(type);
            if (!copy)
                return false;
            copy->fromJson(json);
            map->insert(type, copy);
            return true;
        };
        // The record is there after it; its values are this one's only where it was not.
        const Effect effect{{kPresence}, {kPresence, kAllValues}, false, true};
        if (!applyChange(recordUnit(sn, int(category), int(type)), effect, add, [json] { return heldSize(json); }))
            return;
    }
    emit appDataChanged(sn, type);
}

void TikoraDataManager::updateAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData)
{
    if (!appData)
        return;
    const TikoraAppType type = appData->type;
    const TikoraAppCategory category = appData->category;
    const QJsonObject json = appData->toJson();
    {
        QWriteLocker locker(&m_lock);
        const auto update = [sn, type, category, json](Devices& devices) {
            auto stored = storedRecord(devices, sn, category, type);
            // Never creates a record, the counterpart to addAppData. Equal values still count as a
            // change here, unlike in updateAppFields.
            if (!stored)
                return false;
            stored->fromJson(json);
            return true;
        };
        // The whole record, where it is there: a later update of it sets all this one did.
        const Effect effect{{kAllValues}, {kAllValues}, false, true};
        if (!applyChange(recordUnit(sn, int(category), int(type)), effect, update, [json] { return heldSize(json); }))
            return;
    }
    emit appDataChanged(sn, type);
}

void TikoraDataManager::updateAppFields(const QString& sn, TikoraAppType type, const QJsonObject& fields)
{
    const auto setFields = [sn, type](const QJsonObject& values) {
        return [sn, type, values](Devices& devices) {
            auto stored = storedRecord(devices, sn, factory().getAppCategory(type), type);
            if (!stored)
                return false;
            // The named fields are laid over the record's present JSON and the whole is read back,
            // so fields not named keep their values. If nothing differs, or fields is empty, the
            // change is refused and no save follows.
            QJsonObject json = stored->toJson();
            const QJsonObject before = json;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                json.insert(it.key(), it.value());
            if (json == before)
                return false;
            stored->fromJson(json);
            return true;
        };
    };
    {
        QWriteLocker locker(&m_lock);
        // Applied to memory in one go, so readers never see half of the fields set. With
        // {"a":1,"b":2} the record changes once, m_changes rises by one and one signal is sent,
        // but two changes are kept, one per field.
        if (!setFields(fields)(m_devices))
            return;
        ++m_changes;
        // Kept field by field: a later change of one field makes this one's value of it needless
        // only.
        const QString unit = recordUnit(sn, int(factory().getAppCategory(type)), int(type));
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            const QJsonObject field{{it.key(), it.value()}};
            const QString token = fieldToken(it.key());
            keepChange(unit, Effect{{token}, {token}, false, true}, setFields(field),
                       [field] { return heldSize(field); });
        }
    }
    emit appDataChanged(sn, type);
}

bool TikoraDataManager::editAppData(const QString& sn, TikoraAppType type, const QString& part, AppEdit edit,
                                    qint64 carries, EditKind kind)
{
    {
        QWriteLocker locker(&m_lock);
        const TikoraAppCategory category = factory().getAppCategory(type);
        auto stored = storedRecord(m_devices, sn, category, type);
        if (!stored)
            return false;
        // The edit runs on the stored record with m_lock held for writing. Returning false means
        // nothing is counted, kept or signalled, so such an edit must leave the record as it was.
        // It may be run again after this call returns, so whatever it captures has to live as long
        // as the kept copy.
        if (!edit(*stored))
            return false;
        ++m_changes;
        // The edit itself is kept, to be made again on the record the file holds: never what it
        // made of this run's record, which would put this run's defaults over what is stored.
        const QString token = partToken(part);
        // In the Effect, the first list names what the change is sure to set and the second what
        // it may touch. For an edit that builds on the record the first is left empty, so it is
        // not taken as replacing earlier changes of the same part.
        const bool builds = kind == EditKind::BuildsOnRecord;
        // An edit that builds on the record may set nothing (a picture of a slot no longer listed).
        const Effect effect{builds ? QStringList() : QStringList{token}, {token}, builds, true};
        keepChange(
            recordUnit(sn, int(category), int(type)), effect,
            [sn, category, type, edit](Devices& devices) {
                auto record = storedRecord(devices, sn, category, type);
                return record && edit(*record);
            },
            [carries] { return carries; });
    }
    emit appDataChanged(sn, type);
    return true;
}

void TikoraDataManager::removeAppData(const QString& sn, TikoraAppType type)
{
    {
        QWriteLocker locker(&m_lock);
        const auto remove = [sn, type](Devices& devices) {
            auto it = devices.find(sn);
            if (it == devices.end())
                return false;
            AppMap* map = it->map(factory().getAppCategory(type));
            // Removing a type that is not there is no change: secrets stay untouched and no signal
            // is sent.
            return map && map->remove(type) > 0;
        };
        const QString unit = recordUnit(sn, int(factory().getAppCategory(type)), int(type));
        if (!applyChange(unit, Effect{{kPresence, kAllValues}, {kPresence, kAllValues}}, remove,
                         [sn] { return heldSize(sn); }))
            return;
    }
    // As in removeDevice, only after m_lock has been released.
    forgetSecrets(sn, {type});
    emit appDataChanged(sn, type);
}

std::shared_ptr<TikoraAppData> TikoraDataManager::getAppData(const QString& sn, TikoraAppType type)
{
    std::shared_ptr<TikoraAppData> copy;
    {
        QReadLocker locker(&m_lock);
        // The copy has to be made under the lock, because writers change stored records in place
        // through fromJson.
        copy = copyOf(getExistingAppData(sn, factory().getAppCategory(type), type));
    }
    // Listeners and the caller get the same copy, so a change the caller makes to it can be seen
    // by a listener that handles the signal later.
    emit appDataQueryResult(sn, type, copy);
    return copy;
}

QList<std::shared_ptr<TikoraAppData>> TikoraDataManager::getAllAppData(const QString& sn)
{
    QList<std::shared_ptr<TikoraAppData>> list;
    {
        QReadLocker locker(&m_lock);
        // The list is grouped by category number, 0 to 3. A category with a higher number would be
        // missing until this bound is raised.
        for (int category = 0; category < 4; ++category)
            list << copiesOf(getAppDataMap(sn, TikoraAppCategory(category)));
    }
    emit allAppDataQueryResult(sn, list);
    return list;
}

QList<std::shared_ptr<TikoraAppData>> TikoraDataManager::getAppDataByCategory(const QString& sn,
                                                                               TikoraAppCategory category)
{
    QList<std::shared_ptr<TikoraAppData>> list;
    {
        QReadLocker locker(&m_lock);
        list = copiesOf(getAppDataMap(sn, category));
    }
    emit appDataByCategoryQueryResult(sn, category, list);
    return list;
}

void TikoraDataManager::updateAppDataByCategory(const QString& sn, QList<std::shared_ptr<TikoraAppData>> appList,
                                                TikoraAppCategory category)
{
    QList<QPair<TikoraAppType, QJsonObject>> records;
    // Null entries are skipped, and the rest are turned into JSON before the lock is taken.
    for (const auto& app : appList) {
        if (app)
            records.append({app->type, app->toJson()});
    }
    // One record of the list into the category's map: updated when it is there, made otherwise.
    const auto put = [sn, category](TikoraAppType type, const QJsonObject& json) {
        return [sn, category, type, json](Devices& devices) {
            auto it = devices.find(sn);
            AppMap* map = it != devices.end() ? it->map(category) : nullptr;
            if (!map)
                return false;
            // The category passed in decides the map, not the one each record names. Stored types
            // missing from the list stay as they are; this merges the list and does not replace
            // the category.
            if (auto stored = map->value(type)) {
                stored->fromJson(json);
            } else if (auto created = factory().createApp(type)) {
                created->fromJson(json);
                map->insert(type, created);
            }
            return true;
        };
    };
    bool done = false;
    {
        QWriteLocker locker(&m_lock);
        const auto it = m_devices.find(sn);
        // Fails for an unknown clock or category. An empty list still counts as done, so it is
        // signalled and saved.
        done = it != m_devices.end() && it->map(category);
        if (done) {
            ++m_changes;
            // Kept record by record: each is there afterwards with these values whatever it held.
            const Effect effect{{kPresence, kAllValues}, {kPresence, kAllValues}};
            for (const auto& [type, json] : std::as_const(records)) {
                put(type, json)(m_devices);
                // The size function names json in an init capture because a structured binding
                // cannot be captured plainly before C++20.
                keepChange(recordUnit(sn, int(category), int(type)), effect, put(type, json),
                           [json = json] { return heldSize(json); });
            }
        }
    }
    qCDebug(lcTikoraStore) << " updateAppDataByCategory" << (done ? "true" : "false");
    if (done)
        emit appDataByCategoryChanged(sn, category);
}

void TikoraDataManager::onSettingsChanged(QString)
{
    // The serial is not needed, as requestSave takes none and asks for a save of the store, not of
    // one clock.
    requestSave();
}

void TikoraDataManager::onAppDataChanged(QString, TikoraAppType)
{
    requestSave();
}

void TikoraDataManager::onAppDataByCategoryChanged(QString, TikoraAppCategory)
{
    requestSave();
}

void TikoraDataManager::requestSave()
{
    // Without a path the store works in memory only.
    if (getFilePath().isEmpty())
        return;
    // Saves run in the store's own thread; a change made synchronously from another thread
    // queues its save there.
    if (QThread::currentThread() == thread())
        saveDataToFile();
    else
        QMetaObject::invokeMethod(this, "saveDataToFile", Qt::QueuedConnection);
}

void TikoraDataManager::forgetSecrets(const QString& sn, const QList<TikoraAppType>& types)
{
    // Held over the whole loop, so code that takes the same mutex sees the credential entries and
    // their m_heldSecrets keys dropped together.
    QMutexLocker saveLock(&m_saveMutex);
    for (TikoraAppType type : types) {
        for (const QString& field : secretFields(type)) {
            m_credentials->remove(sn, int(type), field);
            // The key is built from the same serial, type and field as the removal above; the two
            // must stay in step, or a held secret would outlive its entry.
            m_heldSecrets.remove(TikoraCredentialStore::entryKey(sn, int(type), field));
        }
    }
}

