// The accessory table: connections, disconnections, the merge of every message into the record
// of its accessory, and the queries.
#include "dialdevicemanager.h"

#include "dialdevicelog.h"

#include <QMutexLocker>

void DialDeviceManager::handleDeviceConnected(const QString &deviceId, int connectionMode)
{
    const QByteArray id = deviceId.toUtf8();
    QString name;
    {
        QMutexLocker lock(&mStorage.mutex);
        DialDeviceInfo info;
        info.deviceId = deviceId;
        info.connectionMode = connectionMode;
        info.isActive = true;
        info.flashId = deviceId;
        // These only queue requests in the library; their answers come back as posted calls, so
        // holding the lock here blocks nothing.
        if (connectionMode == 0 && p_getDeviceActive)
            p_getDeviceActive(id.constData());
        if (p_getDeviceName)
            info.deviceName = QString::fromUtf8(p_getDeviceName(id.constData()));
        name = info.deviceName;
        if (name.contains(QLatin1String("Dial"), Qt::CaseInsensitive) && p_getDeviceMacAddress)
            p_getDeviceMacAddress(id.constData());
        mStorage.devices.insert(deviceId, info);
        qCDebug(lcDialDevice) << "Device connected (temp):" << deviceId;
    }
    const bool dial = name.contains(QLatin1String("Dial"), Qt::CaseInsensitive);
    const bool nq705 = name.contains(QLatin1String("NQ705"), Qt::CaseInsensitive);
    const bool usb = connectionMode != 1 && connectionMode != 3;
    const char *raw = id.constData();
    if (p_getDeviceFlashId)
        p_getDeviceFlashId(raw);
    if (p_getDeviceSN)
        p_getDeviceSN(raw);
    if (usb && nq705 && p_getDongleVersion)
        p_getDongleVersion(raw);
    if (p_getDeviceBattery)
        p_getDeviceBattery(raw);
    if (p_getDeviceMotorStrength)
        p_getDeviceMotorStrength(raw);
    if (p_getDeviceSleepTime)
        p_getDeviceSleepTime(raw);
    if (dial && p_getDeviceStandbyTime)
        p_getDeviceStandbyTime(raw);
    if (nq705 && p_getDeviceIndicatorLightAllParams)
        p_getDeviceIndicatorLightAllParams(raw);
    if (nq705 && p_getDeviceMicNRLevel)
        p_getDeviceMicNRLevel(raw);
    if (usb && nq705 && p_getDongleSN)
        p_getDongleSN(raw);
    if (p_getDeviceVersion)
        p_getDeviceVersion(raw);
}

void DialDeviceManager::handleDeviceDisconnected(const QString &deviceId, int connectionMode)
{
    Q_UNUSED(connectionMode)
    DialDeviceInfo result;
    {
        QMutexLocker lock(&mStorage.mutex);
        const auto mapped = mStorage.flashIdByConnectionId.constFind(deviceId);
        if (mapped == mStorage.flashIdByConnectionId.cend()) {
            // A connection whose flash id never arrived leaves only its provisional record, which
            // no message can reach any more; it goes with the connection.
            const auto provisional = mStorage.devices.constFind(deviceId);
            if (provisional != mStorage.devices.cend() && provisional->flashId == deviceId) {
                mStorage.devices.remove(deviceId);
                qCDebug(lcDialDevice) << "Device disconnected before its flash id:" << deviceId;
            }
        } else {
            const QString flashId = mapped.value();
            mStorage.flashIdByConnectionId.remove(deviceId);
            QString otherConnection;
            for (auto it = mStorage.flashIdByConnectionId.cbegin(); it != mStorage.flashIdByConnectionId.cend(); ++it) {
                if (it.value() == flashId) {
                    otherConnection = it.key();
                    break;
                }
            }
            const auto record = mStorage.devices.find(flashId);
            if (!otherConnection.isEmpty()) {
                qCDebug(lcDialDevice) << "Device" << flashId << "has another connection, skip marking offline";
                // Requests must not keep going to the connection that just went away.
                if (record != mStorage.devices.end() && record->deviceId == deviceId)
                    record->deviceId = otherConnection;
            } else if (record != mStorage.devices.end()) {
                // Taken over only by a connection that is still there; a record left pointing at
                // a connection that went before would otherwise stay online for good.
                const bool takenOver = !record->deviceId.isEmpty() && record->deviceId != deviceId && record->isActive
                    && mStorage.flashIdByConnectionId.contains(record->deviceId);
                if (takenOver) {
                    qCDebug(lcDialDevice) << "Device" << flashId << "already taken over by" << record->deviceId
                                          << ", skip marking offline";
                } else {
                    record->isActive = false;
                    record->deviceId.clear();
                    result = *record;
                    qCDebug(lcDialDevice) << "Device disconnected:" << flashId;
                }
            }
        }
    }
    if (!result.flashId.isEmpty())
        emitQueued([this, result] { emit signalDeviceDisconnected(result.flashId, result); });
}

void DialDeviceManager::updateOrAddDevice(const QString &deviceId, const std::function<void(DialDeviceInfo &)> &update)
{
    QString key;
    DialDeviceInfo oldState;
    DialDeviceInfo newState;
    bool isNew = false;
    {
        QMutexLocker lock(&mStorage.mutex);
        auto &devices = mStorage.devices;
        auto &connections = mStorage.flashIdByConnectionId;
        const auto mapped = connections.constFind(deviceId);
        if (mapped != connections.cend()) {
            key = mapped.value();
            auto record = devices.find(key);
            if (record == devices.end()) {
                qCDebug(lcDialDevice) << "updateOrAddDevice11111111133 flashIdToUpdate:" << key << " deviceId 2:"
                                      << deviceId;
                return;
            }
            oldState = *record;
            update(*record);
            newState = *record;
            if (!newState.flashId.isEmpty() && newState.flashId != key) {
                const QString moved = newState.flashId;
                const auto existing = devices.constFind(moved);
                if (existing != devices.cend()) {
                    const auto keep = [](QString &field, const QString &theirs) {
                        if (!theirs.isEmpty())
                            field = theirs;
                    };
                    keep(newState.sn, existing->sn);
                    keep(newState.deviceVersion, existing->deviceVersion);
                    keep(newState.dongleVersion, existing->dongleVersion);
                    keep(newState.dongleSn, existing->dongleSn);
                    keep(newState.deviceName, existing->deviceName);
                    keep(newState.macAddress, existing->macAddress);
                    qCDebug(lcDialDevice) << "updateOrAddDevice REGISTERED MERGE to flashId:" << moved
                                          << "sn:" << newState.sn << "deviceVersion:" << newState.deviceVersion;
                }
                devices.remove(key);
                devices.insert(moved, newState);
                connections.insert(deviceId, moved);
                qCDebug(lcDialDevice) << "updateOrAddDevice REGISTERED MIGRATE from:" << key << "to:" << moved;
                key = moved;
            }
        } else if (auto record = devices.find(deviceId); record != devices.end()) {
            oldState = *record;
            update(*record);
            newState = *record;
            if (newState.flashId.isEmpty() || newState.flashId == deviceId) {
                key = deviceId;
            } else {
                key = newState.flashId;
                isNew = true;
                const auto existing = devices.find(key);
                if (existing != devices.end()) {
                    // The accessory was seen before: the new connection takes over its record,
                    // which keeps what the new connection has not reported yet.
                    DialDeviceInfo merged = *existing;
                    merged.deviceId = newState.deviceId;
                    merged.isActive = true;
                    const auto take = [](QString &field, const QString &mine) {
                        if (!mine.isEmpty())
                            field = mine;
                    };
                    take(merged.sn, newState.sn);
                    take(merged.deviceVersion, newState.deviceVersion);
                    take(merged.dongleVersion, newState.dongleVersion);
                    take(merged.dongleSn, newState.dongleSn);
                    take(merged.deviceName, newState.deviceName);
                    take(merged.macAddress, newState.macAddress);
                    take(merged.customCode, newState.customCode);
                    if (newState.deviceType != 0)
                        merged.deviceType = newState.deviceType;
                    if (newState.battery >= 0)
                        merged.battery = newState.battery;
                    merged.connectionMode = newState.connectionMode;
                    newState = merged;
                    qCDebug(lcDialDevice) << "updateOrAddDevice11111111111 MERGE existing flashId:" << key
                                          << "sn:" << newState.sn << "deviceVersion:" << newState.deviceVersion;
                }
                devices.remove(deviceId);
                devices.insert(key, newState);
                connections.insert(newState.deviceId, key);
                connections.insert(deviceId, key);
            }
            if (key == deviceId)
                devices.insert(key, newState);
        } else {
            DialDeviceInfo info;
            info.deviceId = deviceId;
            info.flashId = deviceId;
            update(info);
            devices.insert(deviceId, info);
            key = deviceId;
            newState = info;
            isNew = true;
            qCDebug(lcDialDevice) << "updateOrAddDevice11111111155 NEW device from spontaneous msg:" << deviceId
                                  << " isActive:" << info.isActive << " deviceName:" << info.deviceName;
        }
        // An accessory on its own USB link that reports itself offline stays silent.
        const auto shown = devices.constFind(key.isEmpty() ? deviceId : key);
        if (shown != devices.cend() && shown->connectionMode == 0 && !shown->isActive)
            return;
    }
    if (isNew) {
        emitQueued([this, key, newState, deviceId] {
            const QByteArray id = deviceId.toUtf8();
            if (p_getDeviceSN)
                p_getDeviceSN(id.constData());
            emit signalDeviceConnected(key, newState);
        });
    } else if (!key.isEmpty()) {
        emitQueued([this, key, newState, oldState] {
            if (newState != oldState)
                emit signalDeviceUpdated(key, newState);
        });
    }
}

QList<DialDeviceInfo> DialDeviceManager::getAllDevices() const
{
    QMutexLocker lock(&mStorage.mutex);
    return mStorage.devices.values();
}

bool DialDeviceManager::hasActiveNq705FamilyDevice() const
{
    QMutexLocker lock(&mStorage.mutex);
    for (const DialDeviceInfo &info : std::as_const(mStorage.devices)) {
        if (info.isActive && info.deviceType == 1)
            return true;
    }
    return false;
}

std::optional<DialDeviceInfo> DialDeviceManager::getDeviceInfoByFlashId(const QString &flashId) const
{
    QMutexLocker lock(&mStorage.mutex);
    const auto it = mStorage.devices.constFind(flashId);
    if (it == mStorage.devices.cend())
        return std::nullopt;
    return *it;
}

std::optional<QString> DialDeviceManager::getFlashIdByConnectionId(const QString &deviceId) const
{
    QMutexLocker lock(&mStorage.mutex);
    const auto it = mStorage.flashIdByConnectionId.constFind(deviceId);
    if (it == mStorage.flashIdByConnectionId.cend())
        return std::nullopt;
    return *it;
}

void DialDeviceManager::clearDeviceVersion(const QString &flashId)
{
    QMutexLocker lock(&mStorage.mutex);
    auto it = mStorage.devices.find(flashId);
    if (it == mStorage.devices.end())
        return;
    it->deviceVersion.clear();
    qCDebug(lcDialDevice) << "clearDeviceVersion flashId:" << flashId;
}

void DialDeviceManager::getDeviceMotorStrengthState(const QString &deviceId)
{
    emitQueued([this, deviceId] {
        const QByteArray id = deviceId.toUtf8();
        if (p_getDeviceMotorStrength)
            p_getDeviceMotorStrength(id.constData());
    });
}

void DialDeviceManager::getDeviceSleepTimeState(const QString &deviceId)
{
    emitQueued([this, deviceId] {
        const QByteArray id = deviceId.toUtf8();
        if (p_getDeviceSleepTime)
            p_getDeviceSleepTime(id.constData());
    });
}
