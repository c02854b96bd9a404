// Reports the accessory sends on its own: input, audio, power, activity, battery.
#include "halvexdevice.h"

namespace halvex {

namespace {
QVariantMap eventRecord(const char* type, int64_t access)
{
    return { { QStringLiteral("type"), QString::fromLatin1(type) }, { QStringLiteral("access"), qlonglong(access) } };
}
} // namespace

void HalvexDevice::onMessageDeviceKeyEvent(int64_t access, uint8_t index, uint8_t status, uint8_t physicalIndex)
{
    if (access != 2 || !m_deviceAuth)
        return;
    QVariantMap r = eventRecord("deviceKeyEvent", 2);
    r[QStringLiteral("status")] = status;
    r[QStringLiteral("index")] = isSwitchKeyIndex ? physicalIndex : index;
    if (isUploadPhysicalIndex)
        r[QStringLiteral("physicalIndex")] = isSwitchKeyIndex ? index : physicalIndex;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceMouseEvent(int64_t access, uint8_t mode, int16_t x, int16_t y)
{
    if (access != 2 || !m_deviceAuth)
        return;
    QVariantMap r = eventRecord("deviceMouseEvent", 2);
    r[QStringLiteral("mode")] = mode;
    r[QStringLiteral("x")] = x;
    r[QStringLiteral("y")] = y;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceMouseEvent(int64_t access, uint16_t button, uint8_t buttonStatus, uint16_t deltaX,
                                             uint16_t deltaY, uint8_t verticalScroll, uint8_t horizontalScroll)
{
    if (access != 2 || !m_deviceAuth)
        return;
    QVariantMap r = eventRecord("deviceMouseEvent", 2);
    r[QStringLiteral("button")] = button;
    r[QStringLiteral("buttonStatus")] = buttonStatus;
    r[QStringLiteral("deltaX")] = deltaX;
    r[QStringLiteral("deltaY")] = deltaY;
    r[QStringLiteral("verticalScroll")] = verticalScroll;
    r[QStringLiteral("horizontalScroll")] = horizontalScroll;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceWheelEvent(int64_t access, const QList<int>& events)
{
    if (access != 2 || !m_deviceAuth)
        return;
    QVariantMap r = eventRecord("deviceWheelEvent", 2);
    QVariantList list;
    for (int e : events)
        list << e;
    r[QStringLiteral("events")] = list;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceAudio(int64_t access, const QByteArray& data)
{
    if (access != 2 || !m_deviceAuth)
        return;
    if (HalvexDeviceDelegate* delegate = m_delegate)
        delegate->onDeviceAudio(m_deviceId, 2, data);
}

void HalvexDevice::onMessageDevicePowerOn(int64_t access)
{
    callDeviceMessage(eventRecord("devicePowerOn", access));
}

void HalvexDevice::onMessageDeviceActive(int64_t access, uint8_t active)
{
    if (access == 2) {
        if (active == m_deviceActive)
            return;
        m_deviceActive = active;
    } else {
        if (access != 1 || !acknowledge(1, 4, -1))
            return;
        m_deviceActive = active;
    }
    QVariantMap r = eventRecord("deviceActive", access);
    r[QStringLiteral("active")] = active;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceStandbyStatus(int64_t access, uint8_t status)
{
    if (access == 2) {
        if (status == m_deviceStandbyStatus)
            return;
    } else if (!acknowledge(access, 5, 6)) {
        return;
    }
    m_deviceStandbyStatus = status;
    QVariantMap r = eventRecord("deviceStandbyStatus", access);
    r[QStringLiteral("status")] = status;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceBattery(int64_t access, uint16_t battery, uint16_t voltage, uint8_t charging,
                                          uint8_t chargeFull, uint8_t lowbat, uint8_t powerOff)
{
    const bool ack = acknowledge(access, 17, -1);
    if ((!ack && access != 2) || !m_deviceAuth)
        return;
    QVariantMap r = eventRecord("deviceBattery", access);
    r[QStringLiteral("battery")] = battery;
    r[QStringLiteral("voltage")] = voltage;
    r[QStringLiteral("charging")] = charging;
    r[QStringLiteral("chargeFull")] = chargeFull;
    r[QStringLiteral("lowbat")] = lowbat;
    r[QStringLiteral("powerOff")] = powerOff;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceCharging(int64_t access, uint8_t status)
{
    bool ack = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (currentType() == 18) {
            removeCurrentMessageLocked();
            ack = true;
        }
    }
    if (!ack && access != 2)
        return;
    QVariantMap r = eventRecord("deviceCharging", access);
    r[QStringLiteral("status")] = status;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceWheelEnableStatus(int64_t access, uint8_t status)
{
    bool ack = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (currentType() == 74) {
            removeCurrentMessageLocked();
            ack = true;
        }
    }
    if (access == 2 && m_deviceAuth && status != m_isWheelEnableStatus)
        m_isWheelEnableStatus = status;
    else if (!ack)
        return;
    QVariantMap r = eventRecord("deviceWheelEnableStatus", access);
    r[QStringLiteral("status")] = status;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceOpenCursorFunction(int64_t access, uint8_t mode)
{
    if (access != 2)
        return;
    QVariantMap r = eventRecord("deviceOpenCursorFunction", 2);
    r[QStringLiteral("mode")] = mode;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceCloseCursorFunction(int64_t access)
{
    if (access == 2)
        callDeviceMessage(eventRecord("deviceCloseCursorFunction", 2));
}

void HalvexDevice::onMessageDeviceAnnotationLineationActive(int64_t access, uint8_t status)
{
    if (access != 2)
        return;
    QVariantMap r = eventRecord("deviceAnnotationLineationActive", 2);
    r[QStringLiteral("status")] = status;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceAnnotationLineationClear(int64_t access, uint8_t active)
{
    if (access != 2)
        return;
    QVariantMap r = eventRecord("deviceAnnotationLineationClear", 2);
    r[QStringLiteral("active")] = active;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceCursorFunctionParamsChanged(int64_t access, uint8_t cursorMode, uint8_t apertureAlpha,
                                                              uint8_t incDec)
{
    if (access != 2)
        return;
    QVariantMap r = eventRecord("deviceCursorFunctionParamsChanged", 2);
    r[QStringLiteral("cursorMode")] = cursorMode;
    r[QStringLiteral("apertureAlpha")] = apertureAlpha;
    r[QStringLiteral("incDec")] = incDec;
    callDeviceMessage(r);
}

} // namespace halvex
