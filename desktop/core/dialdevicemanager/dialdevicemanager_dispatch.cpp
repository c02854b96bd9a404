// The library's messages: each one updates the record of its accessory, online and offline
// reports become connections and disconnections, and every message goes on unchanged, keyed by
// the accessory's flash id.
#include "dialdevicemanager.h"

#include "dialdevicelog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace {
// What a message asks of the table once its record has been updated and the lock released.
struct DispatchRequests
{
    bool connect = false;
    QString connectDeviceId;
    int connectMode = 0;
    bool disconnect = false;
    QString disconnectDeviceId;
    bool standbyMapping = false;
    QString standbyFlashId;
    bool versionArrived = false;
};

int intOf(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

QString textOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

bool is(const QString &type, const char *name)
{
    return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
}  // namespace

void DialDeviceManager::parseAndDispatchMessage(const QString &deviceId, const QString &data)
{
    qCDebug(lcDialDevice) << "[parseAndDispatchMessage][Raw] deviceId:" << deviceId << "| JSON:" << data;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcDialDevice) << "Invalid JSON from device:" << deviceId << data;
        return;
    }
    if (!document.isObject())
        return;
    const QJsonObject message = document.object();
    const QString type = message.value(QLatin1String("type")).toString().toLower();
    qCDebug(lcDialDevice) << "[parseAndDispatchMessage][Raw] type:" << type << "| JSON:" << data;

    DispatchRequests requests;
    updateOrAddDevice(deviceId, [&](DialDeviceInfo &record) {
        qCDebug(lcDialDevice) << "[parseAndDispatchMessage][updateOrAddDevice] type:" << type << "| JSON:" << data;
        if (is(type, "deviceFlashId")) {
            const QString flashId = textOf(message, "flashId");
            if (!flashId.isEmpty() && flashId != record.flashId)
                record.flashId = flashId;
        } else if (is(type, "deviceBattery")) {
            const int battery = intOf(message, "battery", -1);
            if (battery >= 0 && battery <= 100)
                record.battery = battery;
            record.charging = message.contains(QLatin1String("charging")) && intOf(message, "charging", 0) != 0;
        } else if (is(type, "deviceSN")) {
            record.sn = textOf(message, "code");
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage][Raw] type:" << type
                                  << "| BLUETOOTH_CMD_DEVICE_SN:" << record.sn;
        } else if (is(type, "deviceKeyEvent")) {
            // Key events reach the application through the raw message alone.
        } else if (is(type, "deviceVersion")) {
            record.deviceVersion = textOf(message, "version");
            requests.versionArrived = true;
            const QJsonValue code = message.value(QLatin1String("customCode"));
            if (code.isString()) {
                record.customCode = code.toString();
                record.deviceType = customCodeToDeviceType(record.customCode);
                qCDebug(lcDialDevice) << "[parseAndDispatchMessage][DeviceType]" << "flashId:" << record.flashId
                                      << "| customCode:" << record.customCode << "| deviceType:" << record.deviceType;
            }
        } else if (is(type, "deviceActive")) {
            const int active = intOf(message, "active", -1);
            qCDebug(lcDialDevice) << "deviceActive iActive:" << active;
            // Only the accessory's own USB link reports this way; receivers keep their state.
            if (record.connectionMode == 0) {
                if (active == 1) {
                    if (!record.isActive) {
                        requests.connect = true;
                        requests.connectDeviceId = deviceId;
                        requests.connectMode = record.connectionMode;
                        qCDebug(lcDialDevice) << "Device went online:" << deviceId;
                    }
                    record.isActive = true;
                } else {
                    if (record.isActive) {
                        requests.disconnect = true;
                        requests.disconnectDeviceId = deviceId;
                        qCDebug(lcDialDevice) << "Device went offline:" << deviceId;
                    }
                    record.isActive = false;
                }
            }
        } else if (is(type, "deviceStandbyStatus")) {
            if (record.deviceType == 3) {
                const int status = intOf(message, "status", -1);
                qCDebug(lcDialDevice) << "Turnlet Stand By Status:" << status;
                if (status == 0) {
                    record.deviceId = deviceId;
                    record.isActive = true;
                    qCDebug(lcDialDevice) << "Device went online:" << deviceId;
                } else if (status == 1) {
                    if (record.isActive) {
                        requests.disconnect = true;
                        requests.disconnectDeviceId = deviceId;
                        requests.standbyMapping = true;
                        requests.standbyFlashId = record.flashId;
                    }
                    record.isActive = false;
                    qCDebug(lcDialDevice) << "Device went offline:" << deviceId;
                }
            }
        } else if (is(type, "deviceMacAddress")) {
            record.macAddress = textOf(message, "macAddress");
        } else if (is(type, "dongleSN")) {
            record.dongleSn = textOf(message, "code");
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] dongleSn:" << record.dongleSn;
        } else if (is(type, "dongleVersion")) {
            record.dongleVersion = textOf(message, "version");
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] dongleVersion:" << record.dongleVersion;
        } else if (is(type, "deviceMicNRLevel")) {
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] MicNR level:" << intOf(message, "level", 0);
        } else if (is(type, "deviceTurnletLedCurrentMode")) {
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] Turnlet LED Current Mode:" << intOf(message, "mode", 0);
        } else if (is(type, "deviceTurnletLedWorkModeBreatheSpeed")) {
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] Turnlet LED WorkMode Breath Speed:"
                                  << intOf(message, "speed", 0);
        } else if (is(type, "deviceTurnletLedBrightness")) {
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] Turnlet LED Brightness:"
                                  << intOf(message, "brightness", 0);
        } else if (is(type, "deviceTurnletLedHeartbeat")) {
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] Turnlet LED HeartBeat:" << intOf(message, "status", 0);
        } else if (is(type, "deviceTurnletLedWorkModeType")) {
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] Turnlet LED Work Mode Type:"
                                  << intOf(message, "modeType", 0);
        }
    });

    if (requests.disconnect) {
        handleDeviceDisconnected(requests.disconnectDeviceId, 0);
        if (requests.standbyMapping && !requests.standbyFlashId.isEmpty()) {
            // The sleeping dial keeps talking on the same connection; its messages still reach
            // its record.
            QMutexLocker lock(&mStorage.mutex);
            mStorage.flashIdByConnectionId.insert(deviceId, requests.standbyFlashId);
        }
    }
    if (requests.connect)
        handleDeviceConnected(requests.connectDeviceId, requests.connectMode);

    emitQueued([this, deviceId, data] {
        if (const std::optional<QString> flashId = getFlashIdByConnectionId(deviceId))
            emit signalRawDeviceMessage(*flashId, data);
        else
            qCDebug(lcDialDevice) << "[parseAndDispatchMessage] get flashId fail DeviceId:" << deviceId
                                  << "| JSON:" << data;
    });
    if (requests.versionArrived) {
        emitQueued([this, deviceId] {
            if (const std::optional<QString> flashId = getFlashIdByConnectionId(deviceId))
                emit signalFirmwareVersionArrived(*flashId);
        });
    }
}
