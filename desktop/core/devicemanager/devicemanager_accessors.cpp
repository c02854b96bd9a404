// Device-list and setting accessors of DeviceManager.
#include "devicemanager.h"

#include "devicemanagerlog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QVariant>

namespace {

// Both the device list and the per-device setting file use this key, but their entries are
// identified differently: by "UUID" in the list and by "CurrentDevice" in the settings.
const QString kDevices = QStringLiteral("Devices");

QString stringMember(const QJsonObject& object, const QString& key)
{
    return object.value(key).toString();
}

DeviceInfo toDeviceInfo(const QJsonObject& entry)
{
    DeviceInfo info;
    info.name = stringMember(entry, QStringLiteral("Name"));
    info.model = stringMember(entry, QStringLiteral("Model"));
    info.uuid = stringMember(entry, QStringLiteral("UUID"));
    info.type = stringMember(entry, QStringLiteral("Type"));
    info.macAddress = stringMember(entry, QStringLiteral("MacAddress"));
    return info;
}

// The object entries of the device list's "Devices" (empty when it has none).
QList<QJsonObject> deviceEntries(const QJsonObject& deviceJson)
{
    QList<QJsonObject> entries;
    const QJsonArray devices = deviceJson.value(kDevices).toArray();
    for (const QJsonValue& entry : devices) {
        if (entry.isObject())
            entries.append(entry.toObject());
    }
    return entries;
}

// Elements that are not objects become empty ones and fail the contains() test. That test also
// stops an empty id from matching an entry without a "UUID", whose missing value would read as an
// empty string too.
std::optional<QJsonObject> firstDeviceEntry(const QJsonObject& deviceJson, const QString& deviceId)
{
    const QJsonArray devices = deviceJson.value(kDevices).toArray();
    for (const QJsonValue& entry : devices) {
        const QJsonObject object = entry.toObject();
        if (object.contains(QStringLiteral("UUID")) && object.value(QStringLiteral("UUID")).toString() == deviceId)
            return object;
    }
    return std::nullopt;
}

} // namespace

// An unknown id gives a DeviceInfo with all fields empty, so callers can test uuid to tell whether
// the device was found.
DeviceInfo DeviceManager::deviceInfo(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    const std::optional<QJsonObject> entry = firstDeviceEntry(m_deviceJson, deviceId);
    return entry ? toDeviceInfo(*entry) : DeviceInfo();
}

// Takes no lock itself, because deviceInfo() does and a second lock on the same thread would
// deadlock. Either field may carry the name, in any letter case, but it must match whole: "q310x"
// passes, "Q310X2" does not.
bool DeviceManager::isQ310X(const QString& deviceId) const
{
    const DeviceInfo info = deviceInfo(deviceId);
    const QString q310x = QStringLiteral("Q310X");
    return info.type.toUpper() == q310x || info.model.toUpper() == q310x;
}

// Both members must be present as well as equal, so a default DeviceInfo with empty fields does
// not match an entry that merely lacks them.
QString DeviceManager::deviceName(const DeviceInfo& info) const
{
    QMutexLocker locker(&m_mutex);
    for (const QJsonObject& entry : deviceEntries(m_deviceJson)) {
        if (entry.contains(QStringLiteral("Model")) && entry.contains(QStringLiteral("UUID"))
            && stringMember(entry, QStringLiteral("Model")) == info.model
            && stringMember(entry, QStringLiteral("UUID")) == info.uuid)
            return stringMember(entry, QStringLiteral("Name"));
    }
    return QString();
}

// True means the device is listed, not that it has an address: an entry without "MacAddress"
// returns true with an empty string. The output is cleared first, so a failed lookup leaves no
// stale value.
bool DeviceManager::getdeviceMacAddress(const QString& deviceId, QString& macAddress) const
{
    macAddress.clear();
    QMutexLocker locker(&m_mutex);
    const std::optional<QJsonObject> entry = firstDeviceEntry(m_deviceJson, deviceId);
    if (!entry)
        return false;
    macAddress = stringMember(*entry, QStringLiteral("MacAddress"));
    return true;
}

// Unnamed entries are skipped and duplicates kept, so an index into this list need not match the
// position in "Devices".
QStringList DeviceManager::deviceNamesList() const
{
    QMutexLocker locker(&m_mutex);
    QStringList names;
    for (const QJsonObject& entry : deviceEntries(m_deviceJson)) {
        const QString name = stringMember(entry, QStringLiteral("Name"));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Stricter than deviceList(): an entry lacking its name, model or type is left out here although
// its id still appears there. A missing MAC address does not exclude it.
QList<DeviceInfo> DeviceManager::deviceInfosList() const
{
    QMutexLocker locker(&m_mutex);
    QList<DeviceInfo> infos;
    for (const QJsonObject& entry : deviceEntries(m_deviceJson)) {
        const DeviceInfo info = toDeviceInfo(entry);
        if (!info.name.isEmpty() && !info.model.isEmpty() && !info.uuid.isEmpty() && !info.type.isEmpty())
            infos.append(info);
    }
    return infos;
}

QStringList DeviceManager::deviceList() const
{
    QMutexLocker locker(&m_mutex);
    QStringList ids;
    for (const QJsonObject& entry : deviceEntries(m_deviceJson)) {
        const QString id = stringMember(entry, QStringLiteral("UUID"));
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

QPair<QString, QString> DeviceManager::getDeviceInfoByName(const QString& name) const
{
    QMutexLocker locker(&m_mutex);
    for (const QJsonObject& entry : deviceEntries(m_deviceJson)) {
        if (entry.contains(QStringLiteral("Name")) && stringMember(entry, QStringLiteral("Name")) == name)
            return qMakePair(stringMember(entry, QStringLiteral("Type")), stringMember(entry, QStringLiteral("UUID")));
    }
    // An unknown name gives two empty strings, so the second one, the id, should be checked before
    // use.
    return qMakePair(QString(), QString());
}

namespace {

// Sets one member of the first device-list entry with the id; false when none matches.
bool setDeviceListMember(QJsonObject& deviceJson, const QString& deviceId, const QString& key,
                         const QString& value)
{
    if (!deviceJson.contains(kDevices))
        return false;
    // Qt's JSON containers return copies, so the changed entry has to be put back into the array
    // and the array back into the document; without both steps the edit would be lost.
    QJsonArray devices = deviceJson.value(kDevices).toArray();
    for (int i = 0; i < devices.size(); ++i) {
        QJsonObject entry = devices.at(i).toObject();
        if (entry.contains(QStringLiteral("UUID")) && stringMember(entry, QStringLiteral("UUID")) == deviceId) {
            entry.insert(key, value);
            devices.replace(i, entry);
            deviceJson.insert(kDevices, devices);
            return true;
        }
    }
    return false;
}

} // namespace

void DeviceManager::setCurrentDeviceName(const QString& deviceId, const QString& name)
{
    QMutexLocker locker(&m_mutex);
    // The file is written only when an entry changed; an unknown id leaves memory and disk alone.
    if (setDeviceListMember(m_deviceJson, deviceId, QStringLiteral("Name"), name))
        saveDevice();
}

void DeviceManager::setCurrentDeviceMacAddress(const QString& deviceId, const QString& macAddress)
{
    QMutexLocker locker(&m_mutex);
    if (setDeviceListMember(m_deviceJson, deviceId, QStringLiteral("MacAddress"), macAddress))
        saveDevice();
}

// No lock is held here, because currentDevice() takes it. The id is fetched once, so the emptiness
// test and the type lookup concern the same device even if the current one changes in between. The
// match is a case-sensitive substring test.
bool DeviceManager::isCurrentDialDevice() const
{
    const QString device = currentDevice();
    return !device.isEmpty() && deviceType(device).contains(QStringLiteral("Dial"));
}

bool DeviceManager::isCurrentTikoraDevice() const
{
    const QString device = currentDevice();
    return !device.isEmpty() && deviceType(device).contains(QStringLiteral("WM415"));
}

QString DeviceManager::currentDevice() const
{
    // Asked on every key press: no logging here (the whole settings document used to be
    // serialised for a debug line on each call).
    QMutexLocker locker(&m_mutex);
    return currentDeviceUnlocked();
}

// Writes under the key already in use, so this call never switches a file from one layout to the
// other. The id is not checked against "Devices"; without an entry there, per-device reads find
// nothing and writes are refused.
void DeviceManager::setCurrentDevice(const QString& deviceId)
{
    QMutexLocker locker(&m_mutex);
    m_settingJson.insert(isNewVersionSettingUnlocked() ? QStringLiteral("CurrentDeviceType")
                                                       : QStringLiteral("CurrentDevice"),
                         deviceId);
    saveSetting();
}

// The flat layout has a single profile and ignores deviceId. In the per-device layout an empty
// deviceId stands for the current device.
QString DeviceManager::currentProfile(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    if (!isNewVersionSettingUnlocked())
        return m_settingJson.value(QStringLiteral("CurrentProfile")).toString();
    const QString id = deviceId.isEmpty() ? m_settingJson.value(QStringLiteral("CurrentDeviceType")).toString()
                                          : deviceId;
    return findDeviceField<QString>(QStringLiteral("CurrentProfile"), id);
}

// Unlike the getter, this does not replace an empty deviceId with the current device. In the
// per-device layout a device without a settings entry is not added, and nothing is saved.
void DeviceManager::setCurrentProfile(const QString& name, const QString& deviceId)
{
    QMutexLocker locker(&m_mutex);
    if (isNewVersionSettingUnlocked()) {
        if (updateDeviceField(QStringLiteral("CurrentProfile"), name, deviceId))
            saveSetting();
        return;
    }
    m_settingJson.insert(QStringLiteral("CurrentProfile"), name);
    saveSetting();
}

// The name is stored as the device's current profile; the device list and its "Name" are not
// touched. Locking is left to setCurrentProfile().
void DeviceManager::setCurrentDeviceName2Setting(const QString& deviceId, const QString& name)
{
    setCurrentProfile(name, deviceId);
}

// The caller must hold m_mutex. A missing value gives a default-constructed T, such as an empty
// string or object, so absence cannot be told from a stored empty value. The template is defined
// here, so only code in this source file can instantiate it.
template <typename T>
T DeviceManager::currentDeviceSetting(const QString& key) const
{
    if (isNewVersionSettingUnlocked())
        return findDeviceField<T>(key, currentDeviceUnlocked());
    T result{};
    if (m_settingJson.contains(key))
        convertField(m_settingJson.value(key), result);
    return result;
}

// Integer settings of the current device read as -1 when none is stored, in
// either layout, so callers can tell "never set" from a stored 0.
int DeviceManager::currentDeviceIntSetting(const QString& key) const
{
    if (isNewVersionSettingUnlocked()) {
        const std::optional<QJsonValue> value = findDeviceValue(key, currentDeviceUnlocked());
        // Two kinds of absence end up as -1: no entry for the device, and an entry without the
        // key.
        if (!value || value->isUndefined())
            return -1;
        int result = 0;
        convertField(*value, result);
        return result;
    }
    if (!m_settingJson.contains(key))
        return -1;
    // Stricter than the per-device branch, which converts through QVariant: a stored text "50"
    // gives 0 here but 50 there.
    return m_settingJson.value(key).toInt(0);
}

// Runs under the caller's lock. The flat layout accepts any key, while the per-device one needs an
// existing entry for the current device; without it the value is dropped with a warning and no
// save takes place.
void DeviceManager::setCurrentDeviceSetting(const QString& key, const QJsonValue& value)
{
    if (isNewVersionSettingUnlocked()) {
        if (updateDeviceValue(key, value, currentDeviceUnlocked()))
            saveSetting();
        return;
    }
    m_settingJson.insert(key, value);
    saveSetting();
}

int DeviceManager::getBrightness() const
{
    QMutexLocker locker(&m_mutex);
    return currentDeviceIntSetting(QStringLiteral("Brightness"));
}

// Differs from the overload without an id: a missing device, array or value gives 0 rather than
// -1, so the result cannot show whether a brightness was stored. It searches "Devices" directly,
// without asking which layout is in use, and logs no warning.
int DeviceManager::getBrightness(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    if (!m_settingJson.contains(kDevices))
        return 0;
    const QJsonArray devices = m_settingJson.value(kDevices).toArray();
    for (const QJsonValue& entry : devices) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        if (object.contains(QStringLiteral("CurrentDevice"))
            && object.value(QStringLiteral("CurrentDevice")).toString() == deviceId)
            return object.value(QStringLiteral("Brightness")).toVariant().toInt();
    }
    return 0;
}

// The value is stored as given, with no range check, and this call only updates the configuration;
// it sends nothing to a device.
void DeviceManager::setBrightness(const int& value)
{
    QMutexLocker locker(&m_mutex);
    setCurrentDeviceSetting(QStringLiteral("Brightness"), value);
}

int DeviceManager::getSleepTimeDeck() const
{
    QMutexLocker locker(&m_mutex);
    return currentDeviceIntSetting(QStringLiteral("SleepTime"));
}

void DeviceManager::setSleepTimeDeck(const int& value)
{
    QMutexLocker locker(&m_mutex);
    setCurrentDeviceSetting(QStringLiteral("SleepTime"), value);
}

QString DeviceManager::getRecentlyImagesPath() const
{
    QMutexLocker locker(&m_mutex);
    if (!isNewVersionSettingUnlocked())
        return m_settingJson.value(QStringLiteral("RecentlyImagesPath")).toString();
    return currentDeviceSetting<QString>(QStringLiteral("RecentlyImagesPath"));
}

void DeviceManager::setRecentlyImagesPath(const QString& path)
{
    QMutexLocker locker(&m_mutex);
    setCurrentDeviceSetting(QStringLiteral("RecentlyImagesPath"), path);
}

// Gives an empty object when no font is stored or the stored value is not an object, so callers
// need their own fallback font.
QJsonObject DeviceManager::fontStyler() const
{
    QMutexLocker locker(&m_mutex);
    return currentDeviceSetting<QJsonObject>(QStringLiteral("Font"));
}

// Replaces the stored font object as a whole; members absent from the new one are not kept from
// the old.
void DeviceManager::setFontStyler(const QJsonObject& font)
{
    QMutexLocker locker(&m_mutex);
    setCurrentDeviceSetting(QStringLiteral("Font"), font);
}
