#include "tikoradatamanager.h"

#include <filefunc.h>
#include <tikoralocale.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTikoraStore, "tavelo.tikora.store")

namespace {

TikoraAppFactory& factory()
{
    return TikoraAppFactory::instance();
}

const char* const kCategoryKeys[4] = {"socialMediaApps", "scheduleApps", "diyApps", "toolApps"};

std::shared_ptr<TikoraAppData> copyOf(const std::shared_ptr<TikoraAppData>& app)
{
    return app ? TikoraAppFactory::copy(*app) : nullptr;
}

QList<std::shared_ptr<TikoraAppData>> copiesOf(const TikoraDataManager::AppMap& map)
{
    QList<std::shared_ptr<TikoraAppData>> list;
    for (const auto& app : map) {
        if (auto copy = copyOf(app))
            list << copy;
    }
    return list;
}

// A device object of the file with its secret fields emptied; the values taken out are returned
// by entry key (empty values too).
QJsonObject withoutSecrets(const QString& sn, const QJsonObject& device, QHash<QString, QString>* secrets)
{
    QJsonObject result = device;
    QJsonObject apps = device.value("appData").toObject();
    if (!device.contains("appData"))
        return result;
    for (const char* key : kCategoryKeys) {
        if (!apps.value(QLatin1String(key)).isArray())
            continue;
        QJsonArray list = apps.value(QLatin1String(key)).toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject app = list.at(i).toObject();
            const int type = app.value("type").toInt(0);
            for (const QString& field : TikoraDataManager::secretFields(TikoraAppType(type))) {
                if (!app.contains(field))
                    continue;
                if (secrets)
                    secrets->insert(TikoraCredentialStore::entryKey(sn, type, field), app.value(field).toString());
                app.insert(field, QString());
            }
            list[i] = app;
        }
        apps.insert(QLatin1String(key), list);
    }
    result.insert("appData", apps);
    return result;
}

// Splits a credential key "<serial>/<type>/<field>" (the serial may hold slashes).
void splitKey(const QString& key, QString* sn, int* type, QString* field)
{
    const qsizetype last = key.lastIndexOf(QLatin1Char('/'));
    const qsizetype middle = key.lastIndexOf(QLatin1Char('/'), last - 1);
    *field = key.mid(last + 1);
    *type = key.mid(middle + 1, last - middle - 1).toInt();
    *sn = key.left(middle);
}

} // namespace

TikoraDataManager::AppMap* TikoraDataManager::DeviceData::map(TikoraAppCategory category)
{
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
    return const_cast<DeviceData*>(this)->map(category);
}

void TikoraDataManager::DeviceData::createAppData(AppMap& map, int first, int last)
{
    for (int type = first; type <= last; ++type) {
        if (auto app = factory().createApp(TikoraAppType(type)))
            map.insert(TikoraAppType(type), app);
    }
}

TikoraDataManager::TikoraDataManager(std::shared_ptr<TikoraCredentialStore> credentials, QObject* parent)
    : QObject(parent)
    , m_credentials(credentials ? std::move(credentials) : std::make_shared<TikoraCredentialStore>())
{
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

QStringList TikoraDataManager::secretFields(TikoraAppType type)
{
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

TikoraDataManager::AppMap TikoraDataManager::getAppDataMap(const QString& sn, TikoraAppCategory category) const
{
    const auto it = m_devices.constFind(sn);
    if (it == m_devices.cend())
        return {};
    const AppMap* map = it->map(category);
    return map ? *map : AppMap();
}

std::shared_ptr<TikoraAppData> TikoraDataManager::getExistingAppData(const QString& sn, TikoraAppCategory category,
                                                                     TikoraAppType type) const
{
    return getAppDataMap(sn, category).value(type);
}

bool TikoraDataManager::appDataExists(const QString& sn, TikoraAppCategory category, TikoraAppType type) const
{
    QReadLocker locker(&m_lock);
    return getAppDataMap(sn, category).contains(type);
}

void TikoraDataManager::addDevice(const QString& sn)
{
    {
        QWriteLocker locker(&m_lock);
        if (m_devices.contains(sn))
            return;
        DeviceData device;
        DeviceData::createAppData(device.appData.socialMediaApps, 0, 8);
        DeviceData::createAppData(device.appData.scheduleApps, 100, 105);
        DeviceData::createAppData(device.appData.diyApps, 200, 201);
        DeviceData::createAppData(device.appData.toolApps, 300, 309);
        m_devices.insert(sn, device);
        m_removedSerials.remove(sn);
    }
    emit deviceAdded(sn);
}

void TikoraDataManager::removeDevice(const QString& sn)
{
    {
        QWriteLocker locker(&m_lock);
        if (!m_devices.remove(sn))
            return;
        m_removedSerials.insert(sn);
    }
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
    emit deviceExistsQueryResult(sn, exists);
    return exists;
}

void TikoraDataManager::setGeneralSettings(const QString& sn, const GeneralSettingsData& settings)
{
    {
        QWriteLocker locker(&m_lock);
        auto it = m_devices.find(sn);
        if (it == m_devices.end())
            return;
        it->settingsData.generalSettings = settings;
    }
    emit settingsChanged(sn);
}

void TikoraDataManager::setAboutData(const QString& sn, const AboutData& about)
{
    {
        QWriteLocker locker(&m_lock);
        auto it = m_devices.find(sn);
        if (it == m_devices.end())
            return;
        it->settingsData.aboutData = about;
    }
    emit settingsChanged(sn);
}

GeneralSettingsData TikoraDataManager::getGeneralSettings(const QString& sn)
{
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
    {
        QWriteLocker locker(&m_lock);
        auto it = m_devices.find(sn);
        if (it == m_devices.end())
            return;
        AppMap* map = it->map(appData->category);
        if (!map || map->contains(type))
            return;
        auto copy = copyOf(appData);
        if (!copy)
            return;
        map->insert(type, copy);
    }
    emit appDataChanged(sn, type);
}

void TikoraDataManager::updateAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData)
{
    if (!appData)
        return;
    const TikoraAppType type = appData->type;
    {
        QWriteLocker locker(&m_lock);
        auto stored = getExistingAppData(sn, appData->category, type);
        if (!stored)
            return;
        stored->fromJson(appData->toJson());
    }
    emit appDataChanged(sn, type);
}

void TikoraDataManager::removeAppData(const QString& sn, TikoraAppType type)
{
    {
        QWriteLocker locker(&m_lock);
        auto it = m_devices.find(sn);
        if (it == m_devices.end())
            return;
        AppMap* map = it->map(factory().getAppCategory(type));
        if (!map || !map->remove(type))
            return;
    }
    forgetSecrets(sn, {type});
    emit appDataChanged(sn, type);
}

std::shared_ptr<TikoraAppData> TikoraDataManager::getAppData(const QString& sn, TikoraAppType type)
{
    std::shared_ptr<TikoraAppData> copy;
    {
        QReadLocker locker(&m_lock);
        copy = copyOf(getExistingAppData(sn, factory().getAppCategory(type), type));
    }
    emit appDataQueryResult(sn, type, copy);
    return copy;
}

QList<std::shared_ptr<TikoraAppData>> TikoraDataManager::getAllAppData(const QString& sn)
{
    QList<std::shared_ptr<TikoraAppData>> list;
    {
        QReadLocker locker(&m_lock);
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
    bool done = false;
    {
        QWriteLocker locker(&m_lock);
        auto it = m_devices.find(sn);
        AppMap* map = it != m_devices.end() ? it->map(category) : nullptr;
        if (map) {
            done = true;
            for (const auto& app : appList) {
                if (!app)
                    continue;
                const QJsonObject json = app->toJson();
                if (auto stored = map->value(app->type)) {
                    stored->fromJson(json);
                } else if (auto created = factory().createApp(app->type)) {
                    created->fromJson(json);
                    map->insert(app->type, created);
                }
            }
        }
    }
    qCDebug(lcTikoraStore) << " updateAppDataByCategory" << (done ? "true" : "false");
    if (done)
        emit appDataByCategoryChanged(sn, category);
}

void TikoraDataManager::onSettingsChanged(QString)
{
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
    QMutexLocker saveLock(&m_saveMutex);
    for (TikoraAppType type : types) {
        for (const QString& field : secretFields(type)) {
            m_credentials->remove(sn, int(type), field);
            m_heldSecrets.remove(TikoraCredentialStore::entryKey(sn, int(type), field));
        }
    }
}

void TikoraDataManager::saveDataToFile()
{
    const QString path = getFilePath();
    if (path.isEmpty())
        return;
    QMutexLocker saveLock(&m_saveMutex);

    // Secrets by credential key and the devices of this run, the secrets taken out.
    QHash<QString, QString> secrets;
    QMap<QString, QJsonObject> devices;
    QSet<QString> removed;
    {
        QReadLocker locker(&m_lock);
        removed = m_removedSerials;
        for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
            QJsonObject apps;
            for (int category = 0; category < 4; ++category) {
                QJsonArray list;
                for (const auto& app : *it->map(TikoraAppCategory(category)))
                    list.append(app->toJson());
                apps.insert(QLatin1String(kCategoryKeys[category]), list);
            }
            QJsonObject device{{"devSn", it.key()},
                               {"settingsData",
                                QJsonObject{{"generalSettings", it->settingsData.generalSettings.toJson()},
                                            {"aboutData", it->settingsData.aboutData.toJson()}}},
                               {"appData", apps}};
            devices.insert(it.key(), withoutSecrets(it.key(), device, &secrets));
        }
    }

    // Clocks that this run never added stay in the file as they were (without clear-text secrets,
    // which move to the credential store).
    QHash<QString, QString> carried;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(existing.readAll());
        existing.close();
        for (const QJsonValue& value : document.object().value("devices").toArray()) {
            const QJsonObject device = value.toObject();
            const QString sn = device.value("devSn").toString();
            if (!value.isObject() || devices.contains(sn) || removed.contains(sn))
                continue;
            devices.insert(sn, withoutSecrets(sn, device, &carried));
        }
    }

    for (auto it = carried.cbegin(); it != carried.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        QString sn, field;
        int type = 0;
        splitKey(it.key(), &sn, &type, &field);
        m_credentials->write(sn, type, field, it.value());
    }
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
        const QString& key = it.key();
        QString sn, field;
        int type = 0;
        splitKey(key, &sn, &type, &field);
        if (!it.value().isEmpty()) {
            const auto held = m_heldSecrets.constFind(key);
            if (held == m_heldSecrets.cend() || held.value() != it.value())
                m_credentials->write(sn, type, field, it.value());
            m_heldSecrets.insert(key, it.value());
        } else if (m_heldSecrets.remove(key)) {
            // A value this run held was emptied: the entry goes.
            m_credentials->remove(sn, type, field);
        }
    }

    QJsonArray list;
    for (const QJsonObject& device : devices)
        list.append(device);
    if (!FileFunc::writeFile(path, QJsonObject{{"devices", list}})) {
        qCWarning(lcTikoraStore) << "The clock data could not be saved; the previous file stays:" << path;
        return;
    }
    saveLock.unlock();
    emit dataSaved(path);
}

void TikoraDataManager::loadDataFromFile()
{
    const QString path = getFilePath();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    file.close();
    if (!document.isObject())
        return;

    bool migrated = false;
    QList<QPair<QString, DeviceData>> loaded;
    {
        QMutexLocker saveLock(&m_saveMutex);
        for (const QJsonValue& value : document.object().value("devices").toArray()) {
            const QJsonObject object = value.toObject();
            const QString sn = object.value("devSn").toString();
            DeviceData device;
            const QJsonObject settings = object.value("settingsData").toObject();
            device.settingsData.generalSettings.fromJson(settings.value("generalSettings").toObject());
            device.settingsData.aboutData.fromJson(settings.value("aboutData").toObject());
            const QJsonObject apps = object.value("appData").toObject();
            for (int category = 0; category < 4; ++category) {
                AppMap* map = device.map(TikoraAppCategory(category));
                for (const QJsonValue& element : apps.value(QLatin1String(kCategoryKeys[category])).toArray()) {
                    const QJsonObject json = element.toObject();
                    const QJsonValue typeValue = json.value("type");
                    const TikoraAppType type = TikoraAppType(typeValue.isDouble() ? typeValue.toInt() : 0);
                    auto app = factory().createApp(type);
                    if (!app)
                        continue;
                    QJsonObject filled = json;
                    for (const QString& field : secretFields(type)) {
                        const QString key = TikoraCredentialStore::entryKey(sn, int(type), field);
                        const QString inFile = json.value(field).toString();
                        if (!inFile.isEmpty()) {
                            // A secret left in clear text moves into the credential store.
                            m_credentials->write(sn, int(type), field, inFile);
                            m_heldSecrets.insert(key, inFile);
                            migrated = true;
                        } else {
                            const QString stored = m_credentials->read(sn, int(type), field);
                            if (!stored.isEmpty()) {
                                filled.insert(field, stored);
                                m_heldSecrets.insert(key, stored);
                            }
                        }
                    }
                    app->fromJson(filled);
                    map->insert(type, app);
                }
            }
            loaded.append({sn, device});
        }
    }
    {
        QWriteLocker locker(&m_lock);
        for (const auto& [sn, device] : loaded) {
            m_devices.insert(sn, device);
            m_removedSerials.remove(sn);
        }
    }
    emit dataLoaded(path);
    if (migrated)
        saveDataToFile();
}
