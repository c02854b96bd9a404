// Settings read and written for a named device rather than the current one, so that an edit made
// for one deck is never applied to whichever deck became current in the meantime.
#include "devicemanager.h"
#include "devicemanagerlog.h"

#include <QMutexLocker>

namespace {
int intOrMissing(const std::optional<QJsonValue>& value)
{
    if (!value || value->isUndefined() || value->isNull())
        return -1;
    bool ok = false;
    const int number = value->toVariant().toInt(&ok);
    return ok ? number : -1;
}
}  // namespace

int DeviceManager::storedBrightness(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    if (deviceId.isEmpty())
        return -1;
    // The old layout keeps one set of values for the only device it knows.
    if (!isNewVersionSettingUnlocked())
        return intOrMissing(m_settingJson.value(QStringLiteral("Brightness")));
    return intOrMissing(findDeviceValue(QStringLiteral("Brightness"), deviceId));
}

int DeviceManager::storedSleepTimeDeck(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    if (deviceId.isEmpty())
        return -1;
    if (!isNewVersionSettingUnlocked())
        return intOrMissing(m_settingJson.value(QStringLiteral("SleepTime")));
    return intOrMissing(findDeviceValue(QStringLiteral("SleepTime"), deviceId));
}

QJsonObject DeviceManager::storedFontStyler(const QString& deviceId) const
{
    QMutexLocker locker(&m_mutex);
    if (deviceId.isEmpty())
        return {};
    if (!isNewVersionSettingUnlocked())
        return m_settingJson.value(QStringLiteral("Font")).toObject();
    const std::optional<QJsonValue> value = findDeviceValue(QStringLiteral("Font"), deviceId);
    return value && value->isObject() ? value->toObject() : QJsonObject();
}

bool DeviceManager::storeFontStyler(const QString& deviceId, const QJsonObject& font)
{
    QMutexLocker locker(&m_mutex);
    if (deviceId.isEmpty()) {
        qCWarning(lcDeviceManager) << "Default font not stored: no device named";
        return false;
    }
    if (!isNewVersionSettingUnlocked()) {
        m_settingJson.insert(QStringLiteral("Font"), font);
        return saveSetting();
    }
    if (!updateDeviceValue(QStringLiteral("Font"), font, deviceId))
        return false;
    return saveSetting();
}
