/*
 * Locates, loads and writes the JSON files of the device configuration and looks up per-device
 * values in them. Construction only settles the folder and the setting file name; init() then
 * fills the objects in memory. It has to run before a setter does, because a save writes the whole
 * object and would otherwise replace the file with a nearly empty one. Loading flags a file with
 * unusable content, and saving acts on that flag. The objects are shared under m_mutex, which is
 * not recursive, so the private helpers rely on their caller's lock.
 */
#include "devicemanager.h"

#include "devicemanagerlog.h"
#include "filefunc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QVariant>

Q_LOGGING_CATEGORY(lcDeviceManager, "tavelo.devicemanager")

namespace {

const QString DEVICE_JSON_PATH = QStringLiteral("device_source.json");
const QString SETTING_JSON_PATH = QStringLiteral("setting_source.json");
const QString SETTING_JSON_PATH_V1 = QStringLiteral("setting.json");
const QString DEVICE_TYPE_JSON_PATH = QStringLiteral("device_type_source.json");

// Swaps the last segment of the platform's data folder for the fixed one: "/a/b/App" becomes
// "/a/b/Tavelo/TaveloDeck/Config/". With no slash in the location the result is a relative path.
QString defaultConfigFolder()
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const int slash = location.lastIndexOf(QLatin1Char('/'));
    location = slash >= 0 ? location.left(slash + 1) : QString();
    return location + QStringLiteral("Tavelo/TaveloDeck/Config/");
}

// The mutex ties the folder to the built flag, so setInstanceConfigFolder() cannot report success
// for a folder the instance has already passed over.
QMutex g_instanceMutex;
QString g_instanceFolder;
bool g_instanceBuilt = false;

} // namespace

DeviceManager& DeviceManager::instance()
{
    static DeviceManager store;
    return store;
}

bool DeviceManager::setInstanceConfigFolder(const QString& folder)
{
    QMutexLocker locker(&g_instanceMutex);
    if (g_instanceBuilt) {
        qCWarning(lcDeviceManager) << "[DeviceManager] the configuration folder is already in use";
        return false;
    }
    g_instanceFolder = folder;
    return true;
}

DeviceManager::DeviceManager()
{
    QString folder;
    {
        // The flag is set and the folder read under one lock; the file system work in setUp() runs
        // after it is released.
        QMutexLocker locker(&g_instanceMutex);
        g_instanceBuilt = true;
        folder = g_instanceFolder;
    }
    if (folder.isEmpty()) {
        setUp(defaultConfigFolder());
    } else {
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        setUp(folder);
    }
}

DeviceManager::DeviceManager(const QString& configFolder)
{
    QString folder = configFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    setUp(folder);
}

DeviceManager::~DeviceManager() = default;

void DeviceManager::setUp(const QString& configFolder)
{
    qRegisterMetaType<DeviceInfo>("DeviceInfo");
    qRegisterMetaType<QList<DeviceInfo>>("QList<DeviceInfo>");

    m_configPath = configFolder;
    qCDebug(lcDeviceManager).noquote() << "config Path = " << m_configPath;
    if (!QFileInfo::exists(m_configPath)) {
        if (QDir().mkpath(m_configPath)) {
            qCDebug(lcDeviceManager).noquote() << m_configPath << "dir successed to create";
        } else {
            // An empty path turns the later file names into relative ones, resolved against the
            // working directory.
            m_configPath.clear();
            qCDebug(lcDeviceManager).noquote() << m_configPath << "dir failed to create";
        }
    }
    // Has to follow the folder set-up, since it probes that folder. The older name also wins when
    // neither file exists, so a fresh folder gets "setting.json".
    m_settingFile = QFileInfo::exists(m_configPath + SETTING_JSON_PATH) ? SETTING_JSON_PATH
                                                                        : SETTING_JSON_PATH_V1;
}

void DeviceManager::setFactoryFolder(const QString& folder)
{
    QMutexLocker locker(&m_mutex);
    m_factoryFolder = folder;
    if (!m_factoryFolder.isEmpty() && !m_factoryFolder.endsWith(QLatin1Char('/')))
        m_factoryFolder += QLatin1Char('/');
}

QString DeviceManager::factoryFolder() const
{
    QMutexLocker locker(&m_mutex);
    if (!m_factoryFolder.isEmpty())
        return m_factoryFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Config/");
}

// The result tells only whether the file was opened: unparsable content still returns true, with
// target emptied. When opening fails, target keeps what it held before.
bool DeviceManager::readConfigFile(const QString& fileName, QJsonObject& target, bool* keepCopy)
{
    const QString path = m_configPath + fileName;
    if (keepCopy)
        *keepCopy = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file is normal on a first start and sets no flag; only one that exists but
        // cannot be opened does.
        if (file.exists() && keepCopy) {
            *keepCopy = true;
            qCWarning(lcDeviceManager).noquote()
                << "[DeviceManager::init] cannot read" << path << "- it is kept in a stamped copy before it is next written";
        }
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    target = document.object();
    // Valid JSON with another root, such as [1], parses without error but counts as unusable too,
    // because the store works on objects.
    const bool parsed = error.error == QJsonParseError::NoError && document.isObject();
    // An empty file holds nothing to lose, and a file the store never writes stays as it is.
    if (parsed || bytes.trimmed().isEmpty() || !keepCopy)
        return true;
    *keepCopy = true;
    qCWarning(lcDeviceManager).noquote()
        << "[DeviceManager::init] failed to parse" << path << ":"
        << (error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a JSON object"))
        << "- starting empty, the file is kept in a stamped copy before it is next written";
    return true;
}

bool DeviceManager::saveConfigFile(const QString& fileName, const QJsonObject& object, bool& keepCopy)
{
    const QString path = m_configPath + fileName;
    if (keepCopy && !QFileInfo::exists(path))
        keepCopy = false;  // gone since it was read: nothing left to keep
    if (keepCopy) {
        // The file held content the store could not use: it goes to a copy beside it before it
        // is replaced. Without a copy the file stays, and the next save tries again.
        const QString copy = FileFunc::keepStampedCopy(path);
        if (copy.isEmpty()) {
            qCWarning(lcDeviceManager).noquote()
                << "[DeviceManager] not overwriting" << path << "- no copy of its content could be kept";
            return false;
        }
        qCWarning(lcDeviceManager).noquote() << "[DeviceManager] unusable file" << path << "kept as" << copy;
        // Cleared only once the copy exists, so one bad load yields one copy and later saves
        // replace the file directly.
        keepCopy = false;
    }
    return FileFunc::writeFile(path, object);
}

void DeviceManager::init()
{
    QMutexLocker locker(&m_mutex);
    readConfigFile(m_settingFile, m_settingJson, &m_keepSettingCopy);
    readConfigFile(DEVICE_JSON_PATH, m_deviceJson, &m_keepDeviceCopy);
    // The typed form is rebuilt only when the file could be opened; otherwise m_deviceTypeSource
    // stays as it was.
    if (readConfigFile(DEVICE_TYPE_JSON_PATH, m_deviceTypeJson, nullptr))
        m_deviceTypeSource = DeviceTypeSource::fromJson(m_deviceTypeJson);

    // Serialising whole documents is costly, but qCDebug skips its arguments while the category's
    // debug output is off.
    const auto compact = [](const QJsonObject& object) {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    };
    qCDebug(lcDeviceManager).noquote() << "[DeviceManager::init] devicejson:" << compact(m_deviceJson);
    qCDebug(lcDeviceManager).noquote() << "[DeviceManager::init] settingJson:" << compact(m_settingJson);
    qCDebug(lcDeviceManager).noquote() << "[DeviceManager::init] deviceTypejson:" << compact(m_deviceTypeJson);
    qCDebug(lcDeviceManager).noquote() << "[DeviceManager::init] deviceTypejson:" << m_deviceTypeSource.toString();
}

// On failure the change stays in memory, and the next successful save writes it along with the
// rest.
bool DeviceManager::saveSetting()
{
    return saveConfigFile(m_settingFile, m_settingJson, m_keepSettingCopy);
}

bool DeviceManager::saveDevice()
{
    return saveConfigFile(DEVICE_JSON_PATH, m_deviceJson, m_keepDeviceCopy);
}

bool DeviceManager::IsNewVersionSetting() const
{
    QMutexLocker locker(&m_mutex);
    return isNewVersionSettingUnlocked();
}

// The mere presence of the key selects the layout, even with an empty value. {"CurrentDeviceType":
// "A", "Devices": [...]} is the per-device layout; {"CurrentDevice": "A", "Brightness": 50} is the
// flat one, as is an empty object.
bool DeviceManager::isNewVersionSettingUnlocked() const
{
    return m_settingJson.contains(QStringLiteral("CurrentDeviceType"));
}

QString DeviceManager::currentDeviceUnlocked() const
{
    const QString key = isNewVersionSettingUnlocked() ? QStringLiteral("CurrentDeviceType")
                                                      : QStringLiteral("CurrentDevice");
    return m_settingJson.value(key).toString();
}

// The id is compared with each entry's "CurrentDevice", and the first match answers. With
// [{"CurrentDevice": "A", "SleepTime": 5}], "SleepTime" for "A" gives 5, "Font" for "A" gives an
// undefined value and any key for "B" gives nullopt.
std::optional<QJsonValue> DeviceManager::findDeviceValue(const QString& key, const QString& deviceId) const
{
    const QJsonValue devices = m_settingJson.value(QStringLiteral("Devices"));
    if (!devices.isArray()) {
        qCWarning(lcDeviceManager) << "Devices is not an array.";
        return std::nullopt;
    }
    const QJsonArray entries = devices.toArray();
    for (const QJsonValue& entry : entries) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("CurrentDevice")).toString() == deviceId)
            return object.value(key);
    }
    qCWarning(lcDeviceManager) << "No device found with the specified CurrentDeviceType.";
    return std::nullopt;
}

// Changes memory only; the caller saves after a true result. The array is rebuilt because
// QJsonArray hands out copies of its entries. Every entry with the id gets the value, and elements
// that are not objects are not carried over.
bool DeviceManager::updateDeviceValue(const QString& key, const QJsonValue& value, const QString& deviceId)
{
    // Read-only access: a lookup must not add "Devices": null to the file.
    const QJsonValue devices = m_settingJson.value(QStringLiteral("Devices"));
    if (!devices.isArray()) {
        qCWarning(lcDeviceManager) << "Devices is not an array.";
        return false;
    }
    const QJsonArray entries = devices.toArray();
    QJsonArray rebuilt;
    bool matched = false;
    for (const QJsonValue& entry : entries) {
        if (!entry.isObject())
            continue;
        QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("CurrentDevice")).toString() == deviceId) {
            object.insert(key, value);
            matched = true;
        }
        rebuilt.append(object);
    }
    if (!matched) {
        qCWarning(lcDeviceManager) << "No device found with the specified CurrentDeviceType 2.";
        return false;
    }
    m_settingJson.insert(QStringLiteral("Devices"), rebuilt);
    return true;
}

// Going through QVariant turns numbers and booleans into text, so 5 reads as "5"; null and
// undefined give an empty string.
void DeviceManager::convertField(const QJsonValue& value, QString& out)
{
    out = value.isObject() || value.isArray() ? QString() : value.toVariant().toString();
}

// Numeric text is accepted, so "50" reads as 50; text that is no number, an object or a missing
// value gives 0.
void DeviceManager::convertField(const QJsonValue& value, int& out)
{
    out = value.toVariant().toInt();
}

void DeviceManager::convertField(const QJsonValue& value, QJsonObject& out)
{
    out = value.toObject();
}
