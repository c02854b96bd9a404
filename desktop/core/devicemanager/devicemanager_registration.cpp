// Registration and removal of devices, the default-profile flag and hidden actions.
#include "devicemanager.h"

#include "devicemanagerlog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>

namespace {

// Both m_deviceJson and m_settingJson keep an array under this name, but their entries are matched
// by different members: UUID in the first, CurrentDevice in the second.
const QString kDevicesKey = QStringLiteral("Devices");
const QString kHiddenActions = QStringLiteral("HiddenActions");
const int kMaxSettingEntries = 10000;

// Removes, from the last index down, every object entry whose member equals the
// id; other elements stay where they are. True when anything was removed.
bool removeEntries(QJsonArray& array, const QString& member, const QString& deviceId)
{
    bool removed = false;
    // Going down keeps the index valid: removeAt shifts only the entries above i, which were
    // already visited. With matches at 1 and 2, index 2 goes first and index 1 still points at the
    // other match; counting up would skip it.
    for (int i = array.size() - 1; i >= 0; --i) {
        const QJsonValue entry = array.at(i);
        if (!entry.isObject()) {
            qCWarning(lcDeviceManager) << "Invalid device entry format at index" << i;
            continue;
        }
        // A missing or non-string member reads as an empty string, so an empty id would match
        // every object entry that lacks the member. removeDeviceByUUID turns empty ids away before
        // calling.
        if (entry.toObject().value(member).toString() == deviceId) {
            array.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

QJsonArray toJsonArray(const QStringList& list)
{
    QJsonArray array;
    for (const QString& item : list)
        array.append(item);
    return array;
}

QStringList toStringList(const QJsonArray& array)
{
    QStringList list;
    for (const QJsonValue& item : array)
        list.append(item.toString());
    return list;
}

} // namespace

QJsonObject DeviceManager::defaultTitleFont()
{
    return QJsonObject{{QStringLiteral("Align"), QStringLiteral("bottom")},
                       {QStringLiteral("Color"), 16777215},
                       {QStringLiteral("FontName"), QStringLiteral("Source Han Sans SC")},
                       {QStringLiteral("ShowTitle"), true},
                       {QStringLiteral("Size"), 10},
                       {QStringLiteral("Weight"), 80}};
}

// Registers a device in m_deviceJson and saves it. The UUID alone decides what is a duplicate: two
// devices of the same model both get in, while a known UUID returns early and keeps its stored
// name, type and MAC address even if the arguments differ.
void DeviceManager::addDeviceIfNotExists(const QString& model, const QString& name, const QString& type,
                                         const QString& deviceId, const QString& macAddress)
{
    QMutexLocker locker(&m_mutex);
    const QJsonValue devicesValue = m_deviceJson.value(kDevicesKey);
    // A missing member is not an array either, so the list has to exist before the first device
    // can be added.
    if (!devicesValue.isArray()) {
        qCDebug(lcDeviceManager) << "Devices is not an array.";
        return;
    }
    QJsonArray devices = devicesValue.toArray();
    for (const QJsonValue& entry : devices) {
        if (entry.isObject() && entry.toObject().value(QStringLiteral("UUID")).toString() == deviceId) {
            qCDebug(lcDeviceManager).noquote() << "Model already exists: " << model;
            return;
        }
    }
    devices.append(QJsonObject{{QStringLiteral("Model"), model},
                               {QStringLiteral("Name"), name},
                               {QStringLiteral("Type"), type},
                               {QStringLiteral("UUID"), deviceId},
                               {QStringLiteral("MacAddress"), macAddress}});
    // The array was taken out by value, so the append above reaches m_deviceJson only once the
    // array is put back here.
    m_deviceJson.insert(kDevicesKey, devices);
    qCDebug(lcDeviceManager).noquote()
        << "New device added jsonObj: "
        << QString::fromUtf8(QJsonDocument(m_deviceJson).toJson(QJsonDocument::Compact));
    qCDebug(lcDeviceManager).noquote() << "New device added: " << model;
    saveDevice();
}

// Adds an entry with default values to the device array of m_settingJson. True means the device
// has an entry afterwards, whether new or already there; an existing entry keeps its brightness,
// profile and font.
bool DeviceManager::AddDeviceToProfile(const QString& deviceId, const QString& deviceType)
{
    QMutexLocker locker(&m_mutex);
    if (deviceId.isEmpty() || deviceType.isEmpty()) {
        qCWarning(lcDeviceManager) << "Invalid parameters";
        return false;
    }
    const QJsonValue devicesValue = m_settingJson.value(kDevicesKey);
    if (!devicesValue.isArray()) {
        qCWarning(lcDeviceManager) << "Devices is not an array.";
        return false;
    }
    QJsonArray devices = devicesValue.toArray();
    // This test precedes the search, so a full list answers false even for an id it already holds.
    // At 9999 entries one more is accepted, and the next call finds 10000 and stops.
    if (devices.size() >= kMaxSettingEntries) {
        qCCritical(lcDeviceManager) << "Device limit exceeded";
        return false;
    }
    for (const QJsonValue& entry : devices) {
        if (entry.toObject().value(QStringLiteral("CurrentDevice")).toString() == deviceId) {
            qCInfo(lcDeviceManager).noquote() << "Device" << deviceId << "exists, addition canceled";
            return true;
        }
    }
    devices.append(QJsonObject{{QStringLiteral("Brightness"), 86},
                               {QStringLiteral("CurrentDevice"), deviceId},
                               {QStringLiteral("CurrentProfile"), QStringLiteral("Default Profile")},
                               {QStringLiteral("DeviceType"), deviceType},
                               {QStringLiteral("Font"), defaultTitleFont()},
                               {kHiddenActions, QJsonArray()},
                               {QStringLiteral("hasLoadDefProfile"), 0}});
    m_settingJson.insert(kDevicesKey, devices);
    saveSetting();
    return true;
}

// Zero is the answer for an empty id and for settings outside the per-device layout, and it is
// also the value a new entry starts with, so callers cannot tell these cases apart.
int DeviceManager::getDefProfileState(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    if (deviceId.isEmpty() || !isNewVersionSettingUnlocked())
        return 0;
    return findDeviceField<int>(QStringLiteral("hasLoadDefProfile"), deviceId);
}

void DeviceManager::setDefProfileState2Setting(const QString& deviceId, const int& state)
{
    QMutexLocker locker(&m_mutex);
    if (!isNewVersionSettingUnlocked())
        return;
    if (updateDeviceField(QStringLiteral("hasLoadDefProfile"), state, deviceId))
        saveSetting();
}

// Removes the device from both stores under one lock. Each store is rewritten only if it lost an
// entry, and one hit is enough for true: a device found in the settings but not in the device list
// still counts as removed.
bool DeviceManager::removeDeviceByUUID(const QString& deviceId)
{
    if (deviceId.isEmpty()) {
        qCWarning(lcDeviceManager) << "Invalid empty UUID provided";
        return false;
    }
    QMutexLocker locker(&m_mutex);

    QJsonArray devices = m_deviceJson.value(kDevicesKey).toArray();
    const bool fromDeviceList = removeEntries(devices, QStringLiteral("UUID"), deviceId);
    if (fromDeviceList) {
        m_deviceJson.insert(kDevicesKey, devices);
        saveDevice();
    }

    QJsonArray settings = m_settingJson.value(kDevicesKey).toArray();
    const bool fromSettings = removeEntries(settings, QStringLiteral("CurrentDevice"), deviceId);
    if (fromSettings) {
        m_settingJson.insert(kDevicesKey, settings);
        saveSetting();
    }

    if (!fromDeviceList && !fromSettings) {
        qCWarning(lcDeviceManager).noquote() << "No device data found for UUID:" << deviceId;
        return false;
    }
    qCInfo(lcDeviceManager).noquote() << "Removed device data for UUID:" << deviceId << "device source:"
                                      << (fromDeviceList ? "true" : "false") << "settings:"
                                      << (fromSettings ? "true" : "false");
    return true;
}

QString DeviceManager::deviceMacAddr(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    const QJsonArray devices = m_deviceJson.value(kDevicesKey).toArray();
    for (const QJsonValue& entry : devices) {
        const QJsonObject object = entry.toObject();
        // Without the contains test an entry lacking a UUID would read as an empty string and
        // match an empty deviceId.
        if (object.contains(QStringLiteral("UUID")) && object.value(QStringLiteral("UUID")).toString() == deviceId)
            return object.value(QStringLiteral("MacAddress")).toString();
    }
    return QString();
}

// In the per-device layout the hidden actions belong to the current device's entry,
// the same entry every other per-device value is read from.
QStringList DeviceManager::hiddenActions() const
{
    QMutexLocker locker(&m_mutex);
    if (!isNewVersionSettingUnlocked())
        return toStringList(m_settingJson.value(kHiddenActions).toArray());
    const std::optional<QJsonValue> value = findDeviceValue(kHiddenActions, currentDeviceUnlocked());
    return value ? toStringList(value->toArray()) : QStringList();
}

// Replaces the whole stored list rather than merging into it, so an empty argument clears the
// hidden actions. In the per-device layout the save depends on updateDeviceValue returning true.
void DeviceManager::setHiddenActions(const QStringList& actions)
{
    QMutexLocker locker(&m_mutex);
    if (!isNewVersionSettingUnlocked()) {
        m_settingJson.insert(kHiddenActions, toJsonArray(actions));
        saveSetting();
        return;
    }
    if (updateDeviceValue(kHiddenActions, toJsonArray(actions), currentDeviceUnlocked()))
        saveSetting();
}
