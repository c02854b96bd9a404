#include "tikoradatamanager.h"

#include <filefunc.h>
#include <pathcontainment.h>
#include <tikoralocale.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A file cut short by a crash or padded by the file system: trailing NULs and blanks go.
QByteArray withoutTrailingPadding(QByteArray bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && (bytes.at(end - 1) == '\0' || QChar::isSpace(uchar(bytes.at(end - 1)))))
        --end;
    bytes.truncate(end);
    return bytes;
}

// The device objects of a file whose end is missing: the "devices" array read element by element.
// The last element is taken too when only closing brackets of it are missing: it ends with a
// whole value (a closing bracket or quote; a cut number or word would read as another value) and
// holds its last part, the general settings (the keys are written in ascending order).
QJsonArray salvageDevices(const QByteArray& bytes)
{
    QJsonArray devices;
    const qsizetype key = bytes.indexOf("\"devices\"");
    qsizetype i = key < 0 ? -1 : bytes.indexOf('[', key);
    if (i < 0)
        return devices;
    const QByteArray data = withoutTrailingPadding(bytes);
    const qsizetype size = data.size();
    for (++i; i < size;) {
        while (i < size && (data.at(i) == ',' || QChar::isSpace(uchar(data.at(i)))))
            ++i;
        if (i >= size || data.at(i) != '{')
            break;
        QByteArray open;
        bool inString = false;
        bool escaped = false;
        qsizetype end = i;
        for (; end < size; ++end) {
            const char c = data.at(end);
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                open.append(c);
            } else if (c == '}' || c == ']') {
                open.chop(1);
                if (open.isEmpty())
                    break;
            }
        }
        QByteArray element;
        if (end < size) {
            element = data.mid(i, end - i + 1);
        } else {
            const char last = data.at(size - 1);
            if (inString || (last != '}' && last != ']' && last != '"'))
                break;
            element = data.mid(i);
            for (qsizetype k = open.size() - 1; k >= 0; --k)
                element.append(open.at(k) == '{' ? '}' : ']');
        }
        const QJsonDocument parsed = QJsonDocument::fromJson(element);
        if (!parsed.isObject())
            break;
        if (end >= size
            && !parsed.object().value("settingsData").toObject().value("generalSettings").isObject())
            break;
        devices.append(parsed.object());
        i = end + 1;
    }
    return devices;
}

// The devices of the file's bytes, as far as they can be read; damaged tells whether the bytes
// were not the whole JSON object the store writes. An empty file holds nothing and is not damaged.
QJsonArray devicesOf(const QByteArray& bytes, bool* damaged)
{
    *damaged = false;
    if (bytes.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        return document.object().value("devices").toArray();
    *damaged = true;
    const QJsonDocument trimmed = QJsonDocument::fromJson(withoutTrailingPadding(bytes));
    if (trimmed.isObject())
        return trimmed.object().value("devices").toArray();
    return salvageDevices(bytes);
}

// A format word of the file names: 1 to 8 lower-case letters or digits.
bool isFormatWord(QStringView word)
{
    if (word.isEmpty() || word.size() > 8)
        return false;
    for (QChar c : word) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// A picture file's name: 64 lower-case hex digits, a dot and a format word. Checked by hand:
// saves may still run in the store's thread while static objects go at exit.
bool isPictureName(const QString& name)
{
    if (name.size() < 66 || name.at(64) != u'.' || !isFormatWord(QStringView(name).mid(65)))
        return false;
    for (qsizetype i = 0; i < 64; ++i) {
        const QChar c = name.at(i);
        if (!((c >= u'a' && c <= u'f') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The file of one picture: the image bytes of a plain base64 data URL, named by their hash and
// format, or else the text itself ("<hash>.txt"), so that reading it back gives the same text.
QPair<QString, QByteArray> pictureFile(const QString& dataUrl)
{
    static constexpr QLatin1String kPrefix("data:image/");
    static constexpr QLatin1String kMarker(";base64,");
    const qsizetype marker = dataUrl.indexOf(kMarker);
    const QStringView format = marker > kPrefix.size() ? QStringView(dataUrl).mid(kPrefix.size(), marker - kPrefix.size())
                                                       : QStringView();
    if (dataUrl.startsWith(kPrefix) && isFormatWord(format) && format != u"txt") {
        const QByteArray text = dataUrl.mid(marker + kMarker.size()).toLatin1();
        const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && decoded.decoded.toBase64() == text)
            return {QString::fromLatin1(QCryptographicHash::hash(*decoded, QCryptographicHash::Sha256).toHex())
                        + QLatin1Char('.') + format.toString(),
                    *decoded};
    }
    const QByteArray raw = dataUrl.toUtf8();
    return {QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toHex())
                + QStringLiteral(".txt"),
            raw};
}

QString dataUrlOf(const QString& name, const QByteArray& bytes)
{
    const QString format = name.section(QLatin1Char('.'), -1);
    if (format == QLatin1String("txt"))
        return QString::fromUtf8(bytes);
    return QStringLiteral("data:image/%1;base64,").arg(format) + QString::fromLatin1(bytes.toBase64());
}

// A device object of the file with its pictures moved out: each picture's text is replaced by
// the name of its file under "file", and the files' contents are returned by name. named gets
// every picture file the object names, also those of entries that already held a name only (a
// clock carried over from the file, a picture whose file could not be read).
QJsonObject withoutPictures(const QJsonObject& device, QHash<QString, QByteArray>* files, QSet<QString>* named)
{
    QJsonObject apps = device.value("appData").toObject();
    if (!apps.value("diyApps").isArray())
        return device;
    QJsonArray list = apps.value("diyApps").toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject app = list.at(i).toObject();
        if (!app.value("imageList").isArray())
            continue;
        QJsonArray images = app.value("imageList").toArray();
        for (qsizetype j = 0; j < images.size(); ++j) {
            QJsonObject image = images.at(j).toObject();
            const QString text = image.value("base64").toString();
            if (text.isEmpty()) {
                const QString name = image.value("file").toString();
                if (isPictureName(name))
                    named->insert(name);
                continue;
            }
            const auto [name, bytes] = pictureFile(text);
            files->insert(name, bytes);
            named->insert(name);
            image.insert("base64", QString());
            image.insert("file", name);
            images[j] = image;
        }
        app.insert("imageList", images);
        list[i] = app;
    }
    apps.insert("diyApps", list);
    QJsonObject result = device;
    result.insert("appData", apps);
    return result;
}

// Fills the pictures of an app object of the file from their files; inlineFound tells whether
// the object still held a picture's text itself (a file of an earlier version). A picture read
// gives up its file name (the next save names it by its content again); one whose file could not
// be read keeps it, so its entry still names the file.
void fillPictures(QJsonObject* app, const QString& folder, bool* inlineFound)
{
    if (!app->value("imageList").isArray())
        return;
    // Far above any picture the clock shows; a stray large file in the folder is not read whole.
    constexpr qint64 kMaxPictureFileBytes = qint64(32) << 20;
    QJsonArray images = app->value("imageList").toArray();
    for (qsizetype j = 0; j < images.size(); ++j) {
        QJsonObject image = images.at(j).toObject();
        if (!image.value("base64").toString().isEmpty()) {
            *inlineFound = true;
            continue;
        }
        const QString name = image.value("file").toString();
        if (name.isEmpty())
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        if (!isPictureName(name)) {
            qCWarning(lcTikoraStore) << "A DIY picture of the clock data could not be read:" << name;
            image.remove("file"); // not a name the store gives; nothing of its own is behind it
            images[j] = image;
            continue;
        }
        if (!PathContainment::isPathInside(path, folder) || !file.open(QIODevice::ReadOnly)
            || file.size() > kMaxPictureFileBytes) {
            qCWarning(lcTikoraStore) << "A DIY picture of the clock data could not be read:" << name;
            continue;
        }
        image.insert("base64", dataUrlOf(name, file.readAll()));
        image.remove("file");
        images[j] = image;
    }
    app->insert("imageList", images);
}

// The stored record itself (not a copy) of a clock's app, or null.
std::shared_ptr<TikoraAppData> storedRecord(QMap<QString, TikoraDataManager::DeviceData>& devices, const QString& sn,
                                            TikoraAppCategory category, TikoraAppType type)
{
    const auto it = devices.find(sn);
    if (it == devices.end())
        return nullptr;
    const TikoraDataManager::AppMap* map = it->map(category);
    return map ? map->value(type) : nullptr;
}

// How many copies of damaged data files are kept beside the file, the newest ones.
constexpr qsizetype kKeptDamagedCopies = 3;

// A copy of a damaged data file as the store names it: "<file>.damaged-<stamp>", or with "_<n>"
// after the stamp for a further copy in the same second.
struct DamagedCopy
{
    QString name;
    QString stamp;
    int number = 0;
    qint64 modified = 0; // ms since the epoch, the same in every time zone
};

bool isCopyStamp(QStringView stamp)
{
    if (stamp.size() != 15 || stamp.at(8) != u'_')
        return false;
    for (qsizetype i = 0; i < stamp.size(); ++i) {
        if (i != 8 && !(stamp.at(i) >= u'0' && stamp.at(i) <= u'9'))
            return false;
    }
    return true;
}

// The store's copies of the damaged file at path, oldest first by when they were written: the
// stamp in the name is local time, which a change of time zone turns round. Names the store does
// not give and links are not its copies.
QList<DamagedCopy> damagedCopiesOf(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString prefix = file.fileName() + QStringLiteral(".damaged-");
    QList<DamagedCopy> copies;
    for (const QString& name : QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        const QStringView rest = QStringView(name).mid(prefix.size());
        if (!isCopyStamp(rest.left(15)))
            continue;
        int number = 0;
        if (rest.size() > 15) {
            bool ok = false;
            number = rest.mid(16).toInt(&ok);
            if (rest.at(15) != u'_' || !ok || number < 1 || rest.mid(16) != QString::number(number))
                continue;
        }
        if (!PathContainment::isPathInsideWithoutLinks(folder + QLatin1Char('/') + name, folder))
            continue;
        const qint64 modified = QFileInfo(folder + QLatin1Char('/') + name).lastModified().toMSecsSinceEpoch();
        copies.append({name, rest.left(15).toString(), number, modified});
    }
    std::sort(copies.begin(), copies.end(), [](const DamagedCopy& a, const DamagedCopy& b) {
        if (a.modified != b.modified)
            return a.modified < b.modified;
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    });
    return copies;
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

QString TikoraDataManager::pictureFolder() const
{
    const QString path = getFilePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath() + QStringLiteral("/pictures");
}

void TikoraDataManager::ensureFileRead()
{
    {
        // Taken here, so two threads adding their first clocks read the file once.
        QWriteLocker locker(&m_lock);
        if (m_fileRead || m_filePath.isEmpty())
            return;
        m_fileRead = true;
    }
    loadDataFromFile();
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

bool TikoraDataManager::applyChange(const Change& change)
{
    if (!change(m_devices))
        return false;
    keepChange(change);
    return true;
}

void TikoraDataManager::keepChange(const Change& change)
{
    // Until the file has been read, the run's changes are kept as changes too: the first read
    // puts what the file holds under them, as if it had been read at the start.
    if (m_fileRead && !m_fileLoaded)
        m_unreadChanges.append(change);
}

void TikoraDataManager::addDevice(const QString& sn)
{
    // A clock of an earlier run comes back with what was stored for it, never with defaults.
    ensureFileRead();
    {
        QWriteLocker locker(&m_lock);
        const bool added = applyChange([sn](Devices& devices) {
            if (devices.contains(sn))
                return false;
            DeviceData device;
            DeviceData::createAppData(device.appData.socialMediaApps, 0, 8);
            DeviceData::createAppData(device.appData.scheduleApps, 100, 105);
            DeviceData::createAppData(device.appData.diyApps, 200, 201);
            DeviceData::createAppData(device.appData.toolApps, 300, 309);
            devices.insert(sn, device);
            return true;
        });
        if (!added)
            return;
        m_removedSerials.remove(sn);
    }
    emit deviceAdded(sn);
}

void TikoraDataManager::removeDevice(const QString& sn)
{
    {
        QWriteLocker locker(&m_lock);
        if (!applyChange([sn](Devices& devices) { return devices.remove(sn) > 0; }))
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
    changeSettings(sn, [settings](DeviceData::SettingsData& data) { data.generalSettings = settings; });
}

void TikoraDataManager::setAboutData(const QString& sn, const AboutData& about)
{
    changeSettings(sn, [about](DeviceData::SettingsData& data) { data.aboutData = about; });
}

void TikoraDataManager::changeSettings(const QString& sn, const std::function<void(DeviceData::SettingsData&)>& change)
{
    {
        QWriteLocker locker(&m_lock);
        const bool held = applyChange([sn, change](Devices& devices) {
            auto it = devices.find(sn);
            if (it == devices.end())
                return false;
            change(it->settingsData);
            return true;
        });
        if (!held)
            return;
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
    const TikoraAppCategory category = appData->category;
    const QJsonObject json = appData->toJson();
    {
        QWriteLocker locker(&m_lock);
        const bool added = applyChange([sn, type, category, json](Devices& devices) {
            auto it = devices.find(sn);
            if (it == devices.end())
                return false;
            AppMap* map = it->map(category);
            if (!map || map->contains(type))
                return false;
            auto copy = factory().createApp(type);
            if (!copy)
                return false;
            copy->fromJson(json);
            map->insert(type, copy);
            return true;
        });
        if (!added)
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
        const bool updated = applyChange([sn, type, category, json](Devices& devices) {
            auto stored = storedRecord(devices, sn, category, type);
            if (!stored)
                return false;
            stored->fromJson(json);
            return true;
        });
        if (!updated)
            return;
    }
    emit appDataChanged(sn, type);
}

void TikoraDataManager::updateAppFields(const QString& sn, TikoraAppType type, const QJsonObject& fields)
{
    {
        QWriteLocker locker(&m_lock);
        const bool changed = applyChange([sn, type, fields](Devices& devices) {
            auto stored = storedRecord(devices, sn, factory().getAppCategory(type), type);
            if (!stored)
                return false;
            QJsonObject json = stored->toJson();
            const QJsonObject before = json;
            for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                json.insert(it.key(), it.value());
            if (json == before)
                return false;
            stored->fromJson(json);
            return true;
        });
        if (!changed)
            return;
    }
    emit appDataChanged(sn, type);
}

bool TikoraDataManager::editAppData(const QString& sn, TikoraAppType type,
                                    const std::function<bool(TikoraAppData&)>& edit)
{
    {
        QWriteLocker locker(&m_lock);
        const TikoraAppCategory category = factory().getAppCategory(type);
        auto stored = storedRecord(m_devices, sn, category, type);
        if (!stored || !edit(*stored))
            return false;
        // The edit itself may not outlive this call; what it made of the record is kept.
        keepChange([sn, category, type, json = stored->toJson()](Devices& devices) {
            auto record = storedRecord(devices, sn, category, type);
            if (!record)
                return false;
            record->fromJson(json);
            return true;
        });
    }
    emit appDataChanged(sn, type);
    return true;
}

void TikoraDataManager::removeAppData(const QString& sn, TikoraAppType type)
{
    {
        QWriteLocker locker(&m_lock);
        const bool removed = applyChange([sn, type](Devices& devices) {
            auto it = devices.find(sn);
            if (it == devices.end())
                return false;
            AppMap* map = it->map(factory().getAppCategory(type));
            return map && map->remove(type) > 0;
        });
        if (!removed)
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
    QList<QPair<TikoraAppType, QJsonObject>> records;
    for (const auto& app : appList) {
        if (app)
            records.append({app->type, app->toJson()});
    }
    bool done = false;
    {
        QWriteLocker locker(&m_lock);
        done = applyChange([sn, category, records](Devices& devices) {
            auto it = devices.find(sn);
            AppMap* map = it != devices.end() ? it->map(category) : nullptr;
            if (!map)
                return false;
            for (const auto& [type, json] : records) {
                if (auto stored = map->value(type)) {
                    stored->fromJson(json);
                } else if (auto created = factory().createApp(type)) {
                    created->fromJson(json);
                    map->insert(type, created);
                }
            }
            return true;
        });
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

bool TikoraDataManager::readStoredDevices(const QString& path, QJsonArray* devices, bool* damagedOut)
{
    *devices = QJsonArray();
    if (damagedOut)
        *damagedOut = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            return true;
        // Its mode, too many open files, an I/O error: what it holds is unknown, so a save must
        // not write over the clocks it carries.
        qCWarning(lcTikoraStore) << "The clock data file could not be read and is not written over:" << path
                                 << file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcTikoraStore) << "The clock data file could not be read and is not written over:" << path
                                 << file.errorString();
        return false;
    }
    file.close();
    bool damaged = false;
    *devices = devicesOf(bytes, &damaged);
    if (damagedOut)
        *damagedOut = damaged;
    if (!damaged)
        return true;
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    if (m_keptDamaged.contains(hash))
        return true;
    // The damaged bytes are kept as they are before anything writes over them, named after every
    // earlier copy of the same second, so that the newest copy is also the last by name.
    const QString stamp = FileFunc::copyStamp();
    int number = 0;
    for (const DamagedCopy& earlier : damagedCopiesOf(path)) {
        if (earlier.stamp == stamp)
            number = std::max(number, earlier.number + 1);
    }
    QString copy = path + QStringLiteral(".damaged-") + stamp;
    if (number > 0)
        copy += QLatin1Char('_') + QString::number(number);
    const QFileInfo taken(copy);
    if (number > 100 || taken.exists() || taken.isSymLink() || !FileFunc::writeFile(copy, bytes)) {
        qCWarning(lcTikoraStore) << "The clock data file is damaged and no copy of it could be kept; it is not"
                                    " written over:"
                                 << path;
        return false;
    }
    m_keptDamaged.insert(hash);
    qCWarning(lcTikoraStore).nospace() << "The clock data file is damaged: " << devices->size()
                                       << " clock entries could be read; the damaged file is kept as " << copy;
    // Only the newest copies stay: a file found damaged at every start would fill the disk. The
    // copy just made is one of them whatever the others' times say.
    QList<DamagedCopy> copies = damagedCopiesOf(path);
    const QString made = QFileInfo(copy).fileName();
    copies.removeIf([&made](const DamagedCopy& earlier) { return earlier.name == made; });
    const QString folder = QFileInfo(path).absolutePath();
    for (qsizetype i = 0; i + kKeptDamagedCopies - 1 < copies.size(); ++i) {
        if (QFile::remove(folder + QLatin1Char('/') + copies.at(i).name))
            qCInfo(lcTikoraStore) << "An older copy of a damaged clock data file is removed:" << copies.at(i).name;
    }
    return true;
}

void TikoraDataManager::saveDataToFile()
{
    const QString path = getFilePath();
    if (path.isEmpty())
        return;
    QMutexLocker saveLock(&m_saveMutex);
    bool loaded = false;
    const std::optional<SaveRefusal> refused = writeStore(path, &loaded);
    const bool report = refused && !m_refusalReported;
    m_refusalReported = refused.has_value();
    saveLock.unlock();
    if (loaded)
        emit dataLoaded(path);
    if (!refused)
        emit dataSaved(path);
    else if (report)
        emit dataNotSaved(*refused, *refused == SaveRefusal::PicturesFolderLink ? pictureFolder() : path);
}

std::optional<TikoraDataManager::SaveRefusal> TikoraDataManager::writeStore(const QString& path, bool* loaded)
{
    // The file could not be read when the run tried: it is read now, before anything is written
    // over it, and while it still cannot be, nothing is.
    bool unread = false;
    {
        QReadLocker locker(&m_lock);
        unread = m_fileRead && !m_fileLoaded;
    }
    if (unread) {
        bool migrated = false;
        const FileRead read = readFileIntoStore(path, &migrated);
        if (read == FileRead::Unreadable)
            return SaveRefusal::FileUnreadable;
        *loaded = read == FileRead::Read;
    }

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
    // which move to the credential store). A damaged file is read as far as it goes.
    QHash<QString, QString> carried;
    QJsonArray stored;
    bool damaged = false;
    if (!readStoredDevices(path, &stored, &damaged))
        return damaged ? SaveRefusal::WriteFailed : SaveRefusal::FileUnreadable;
    for (const QJsonValue& value : std::as_const(stored)) {
        const QJsonObject device = value.toObject();
        const QString sn = device.value("devSn").toString();
        if (!value.isObject() || devices.contains(sn) || removed.contains(sn))
            continue;
        devices.insert(sn, withoutSecrets(sn, device, &carried));
    }

    // Pictures go to files of their own beside the file, written once each (a name is the hash of
    // its content), so the file itself stays small however often it is written.
    QHash<QString, QByteArray> pictures;
    QSet<QString> named;
    for (QJsonObject& device : devices)
        device = withoutPictures(device, &pictures, &named);
    // Pictures are written and removed only in the real folder beside the file: the folder a
    // link would take them and the clean-up elsewhere. The save is refused rather than a picture
    // left unwritten that the new file would name.
    const QString configFolder = QFileInfo(path).absolutePath();
    const QString folder = pictureFolder();
    if (!pictures.isEmpty()
        && (QFileInfo(folder).isSymLink() || !PathContainment::isPathInsideWithoutLinks(folder, configFolder))) {
        qCWarning(lcTikoraStore) << "The clock pictures folder is a symbolic link and is not written through;"
                                    " the clock data is not saved and the previous file stays:"
                                 << folder;
        return SaveRefusal::PicturesFolderLink;
    }
    if (!pictures.isEmpty() && !QDir().mkpath(folder)) {
        qCWarning(lcTikoraStore) << "The clock data could not be saved; the previous file stays:" << path;
        return SaveRefusal::WriteFailed;
    }
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        const QString picture = folder + QLatin1Char('/') + it.key();
        if (!PathContainment::isPathInsideWithoutLinks(picture, configFolder)) {
            // A link at a picture's name in the real folder, planted or left over, would take the
            // write to its target: the link itself goes, never what it points at, and the picture
            // is written in its place.
            const QFileInfo link(picture);
            if (!(link.isSymLink() || link.isJunction()) || !QFile::remove(picture)
                || !PathContainment::isPathInsideWithoutLinks(picture, configFolder)) {
                qCWarning(lcTikoraStore) << "A clock picture file is a symbolic link and is not written through;"
                                            " the clock data is not saved and the previous file stays:"
                                         << picture;
                return SaveRefusal::WriteFailed;
            }
            qCWarning(lcTikoraStore) << "A symbolic link in place of a clock picture is removed:" << picture;
        }
        const QFileInfo present(picture);
        if (present.exists() && present.size() == it.value().size())
            continue;
        if (!FileFunc::writeFile(picture, it.value())) {
            qCWarning(lcTikoraStore) << "The clock data could not be saved; the previous file stays:" << path;
            return SaveRefusal::WriteFailed;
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
        return SaveRefusal::WriteFailed;
    }
    // Pictures no entry of the new file names go; not while a damaged file of this run is kept,
    // whose entries may still name them.
    if (m_keptDamaged.isEmpty() && QFileInfo(folder).isSymLink()) {
        qCWarning(lcTikoraStore) << "The clock pictures folder is a symbolic link; nothing is removed from it:"
                                 << folder;
    } else if (m_keptDamaged.isEmpty()) {
        const QStringList present = QDir(folder).entryList(QDir::Files);
        for (const QString& name : present) {
            if (!isPictureName(name) || named.contains(name))
                continue;
            const QString picture = folder + QLatin1Char('/') + name;
            if (!PathContainment::isPathInsideWithoutLinks(picture, configFolder)) {
                qCWarning(lcTikoraStore) << "A symbolic link among the clock pictures is left alone:" << picture;
                continue;
            }
            QFile::remove(picture);
        }
    }
    return std::nullopt;
}

void TikoraDataManager::loadDataFromFile()
{
    const QString path = getFilePath();
    if (path.isEmpty())
        return;
    {
        QWriteLocker locker(&m_lock);
        m_fileRead = true;
    }
    bool migrated = false;
    FileRead read = FileRead::Unreadable;
    {
        QMutexLocker saveLock(&m_saveMutex);
        read = readFileIntoStore(path, &migrated);
    }
    if (read != FileRead::Read)
        return;
    emit dataLoaded(path);
    // In the store's thread, also when the window loads the store at start: moving the pictures
    // of a large file of an earlier version out does not hold the window.
    if (migrated)
        requestSave();
}

TikoraDataManager::FileRead TikoraDataManager::readFileIntoStore(const QString& path, bool* migrated)
{
    const QString folder = pictureFolder();
    QList<QPair<QString, DeviceData>> loaded;
    QJsonArray stored;
    bool damaged = false;
    const QFileInfo file(path);
    // No file, or an empty one, holds nothing; one that cannot be read holds what is unknown.
    if ((file.exists() || file.isSymLink()) && !readStoredDevices(path, &stored, &damaged) && !damaged)
        return FileRead::Unreadable;
    const bool nothing = stored.isEmpty() && (damaged || !file.exists() || file.size() == 0);
    for (const QJsonValue& value : std::as_const(stored)) {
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
                // Pictures still held in the file itself move out to their files.
                fillPictures(&filled, folder, migrated);
                for (const QString& field : secretFields(type)) {
                    const QString key = TikoraCredentialStore::entryKey(sn, int(type), field);
                    const QString inFile = json.value(field).toString();
                    if (!inFile.isEmpty()) {
                        // A secret left in clear text moves into the credential store.
                        m_credentials->write(sn, int(type), field, inFile);
                        m_heldSecrets.insert(key, inFile);
                        *migrated = true;
                    } else {
                        const QString secret = m_credentials->read(sn, int(type), field);
                        if (!secret.isEmpty()) {
                            filled.insert(field, secret);
                            m_heldSecrets.insert(key, secret);
                        }
                    }
                }
                app->fromJson(filled);
                map->insert(type, app);
            }
        }
        loaded.append({sn, device});
    }
    // What could be read of a damaged file is written whole at once; the damaged bytes are kept
    // aside.
    *migrated = *migrated || damaged;

    QWriteLocker locker(&m_lock);
    if (!m_fileLoaded) {
        // The first read of the run: the file's clocks as a start would have them, and this
        // run's changes once more on top, so a clock added before the read keeps what was stored.
        Devices devices;
        for (const auto& [sn, device] : loaded)
            devices.insert(sn, device);
        for (const Change& change : std::as_const(m_unreadChanges))
            change(devices);
        m_unreadChanges.clear();
        m_devices = devices;
        m_fileLoaded = true;
    } else {
        for (const auto& [sn, device] : loaded) {
            m_devices.insert(sn, device);
            m_removedSerials.remove(sn);
        }
    }
    return nothing ? FileRead::NothingStored : FileRead::Read;
}
