// Device-type lookups of DeviceManager.
#include "devicemanager.h"

#include <QJsonArray>
#include <QMutexLocker>

QString DeviceManager::deviceType(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    const QJsonArray devices = m_deviceJson.value(QStringLiteral("Devices")).toArray();
    for (const QJsonValue& entry : devices) {
        const QJsonObject object = entry.toObject();
        // The contains test keeps an entry without a UUID, which would read as an empty string,
        // from matching an empty deviceId.
        if (object.contains(QStringLiteral("UUID")) && object.value(QStringLiteral("UUID")).toString() == deviceId)
            return object.value(QStringLiteral("Type")).toString();
    }
    return QString();
}

QJsonObject DeviceManager::deviceTypes() const
{
    QMutexLocker locker(&m_mutex);
    return m_deviceTypeJson.value(QStringLiteral("DeviceType")).toObject();
}

// Joins the two stores: the UUID finds the type name in m_deviceJson, and the name picks the raw
// record from m_deviceTypeJson. An entry without a Type is passed over and the search goes on; an
// unlisted type gives an empty object.
QJsonObject DeviceManager::deviceTypeInfo(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    if (!m_deviceJson.contains(QStringLiteral("Devices")) || !m_deviceTypeJson.contains(QStringLiteral("DeviceType")))
        return QJsonObject();
    const QJsonObject types = m_deviceTypeJson.value(QStringLiteral("DeviceType")).toObject();
    const QJsonArray devices = m_deviceJson.value(QStringLiteral("Devices")).toArray();
    for (const QJsonValue& entry : devices) {
        const QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("UUID")).toString() == deviceId && object.contains(QStringLiteral("UUID"))
            && object.contains(QStringLiteral("Type")))
            return types.value(object.value(QStringLiteral("Type")).toString()).toObject();
    }
    return QJsonObject();
}

QString DeviceManager::deviceFixedItem(const QString& deviceId) const
{
    const QString type = deviceType(deviceId);
    // info() answers an unlisted type with a default record whose fixedItem is "3_2", so without
    // this test an unknown type would seem to have a fixed item.
    if (!m_deviceTypeSource.contains(type))
        return QString();
    return m_deviceTypeSource.info(type).layout.fixedItem;
}

QJsonObject DeviceManager::deviceLargeItem(const QString& deviceId) const
{
    const QString type = deviceType(deviceId);
    if (!m_deviceTypeSource.contains(type))
        return QJsonObject();
    return m_deviceTypeSource.info(type).layout.largeItem;
}

// The fallback covers a type that is not listed as well as a listed one without a usable row
// count. An unknown device arrives here with an empty type name.
int DeviceManager::getDeviceRow(const QString& deviceId, int fallback) const
{
    return m_deviceTypeSource.getRows(deviceType(deviceId), fallback);
}

int DeviceManager::getDeviceColumn(const QString& deviceId, int fallback) const
{
    return m_deviceTypeSource.getColumns(deviceType(deviceId), fallback);
}

// The per-device layout keeps the type in the current device's entry, the other layout at the root
// of the settings.
QString DeviceManager::getDeviceType() const
{
    QMutexLocker locker(&m_mutex);
    if (isNewVersionSettingUnlocked())
        return findDeviceField<QString>(QStringLiteral("DeviceType"), currentDeviceUnlocked());
    return m_settingJson.value(QStringLiteral("DeviceType")).toString();
}
