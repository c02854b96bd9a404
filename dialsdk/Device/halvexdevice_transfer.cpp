// Firmware upgrades of the receiver and the accessory, and the key-screen picture upload: one
// step machine for the three families.
#include "halvexdevice.h"

#include "Message/messagehelper.h"
#include "Utils/hlog.h"

namespace halvex {

struct HalvexDevice::Family
{
    int64_t base;           // request type of the connect step; +1 data, +2 check, +3 program, +4 sum, +5 result
    uint8_t cls;
    std::atomic<bool>* flag;
    FrameHelper* helper;
    int pause;
    const char* progress;
    const char* success;
    const char* error;
    int resultFailCode;
    double sumDelay;
    bool image;
    const char* name;       // for the log lines
};

HalvexDevice::Family HalvexDevice::dongleFamily()
{
    return { 410, ClassDongleUpgrade, &m_isDongleUpgrade, m_dongleFirmwareHelper.get(), dongleUpgradeTime,
             "dongleUpgradeProgress", "dongleUpgradeSuccess", "dongleUpgradeError", 100, 0, false, "Dongle" };
}

HalvexDevice::Family HalvexDevice::deviceFamily()
{
    return { 420, ClassDeviceUpgrade, &m_isDeviceUpgrade, m_deviceFirmwareHelper.get(), deviceUpgradeTime,
             "deviceUpgradeProgress", "deviceUpgradeSuccess", "deviceUpgradeError", 100, 50, false, "Device" };
}

HalvexDevice::Family HalvexDevice::imageFamily()
{
    return { 400, ClassUploadImage, &m_isUploadImage, m_uploadImageHelper.get(), deviceUpgradeTime,
             "deviceUploadImageProgress", "deviceUploadImageSuccess", "deviceUploadImageError", 4, 0, true,
             "DeviceUploadImage" };
}

namespace {
QVariantMap errorRecord(const char* type, int code)
{
    return { { QStringLiteral("type"), QString::fromLatin1(type) }, { QStringLiteral("errorCode"), code } };
}
QVariantMap typeRecord(const char* type)
{
    return { { QStringLiteral("type"), QString::fromLatin1(type) } };
}
} // namespace

void HalvexDevice::startDongleUpgrade(const QByteArray& file)
{
    HLOGI(QStringLiteral("startDongleUpgrade dataLength:%1").arg(file.size()));
    if (file.size() > 4 && file[4] != 0 && file[4] != 2) {
        callDeviceMessage(errorRecord("dongleUpgradeError", 5));
        return;
    }
    if (getConnectionMode() == 1) {
        callDeviceMessage(errorRecord("dongleUpgradeError", 1));
        return;
    }
    // A header whose length is negative or reaches past the file is refused like a short file.
    if (file.size() < 10240 || FirmwareHelper::bodyLength(file) < 0) {
        callDeviceMessage(errorRecord("dongleUpgradeError", 2));
        return;
    }
    if (m_isDongleUpgrade)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        purgeSteps(410, 415);
    }
    m_dongleFirmwareHelper = std::make_unique<FirmwareHelper>(file, 32);
    m_isDongleUpgrade = true;
    const QByteArray code = m_dongleFirmwareHelper->getCustomCode();
    enqueue(410, MessageHelper::dongleUpgradeConnectMessage(m_dongleFirmwareHelper->getFileLength(),
                                                            reinterpret_cast<const uint8_t*>(code.constData()), 3),
            10000, 200);
    callDeviceMessage(typeRecord("dongleUpgradeStart"));
}

void HalvexDevice::startDeviceUpgrade(const QByteArray& file)
{
    HLOGI(QStringLiteral("startDeviceUpgrade dataLength:%1").arg(file.size()));
    if (file.size() > 4 && file[4] != 1 && file[4] != 2) {
        callDeviceMessage(errorRecord("deviceUpgradeError", 5));
        return;
    }
    if (file.size() < 10240 || FirmwareHelper::bodyLength(file) < 0) {
        callDeviceMessage(errorRecord("deviceUpgradeError", 2));
        return;
    }
    if (m_isDeviceUpgrade)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        purgeSteps(420, 425);
    }
    m_deviceFirmwareHelper = std::make_unique<FirmwareHelper>(file, upgradeDataPkgLength);
    m_isDeviceUpgrade = true;
    const QByteArray code = m_deviceFirmwareHelper->getCustomCode();
    enqueue(420, MessageHelper::deviceUpgradeConnectMessage(m_deviceFirmwareHelper->getFileLength(),
                                                            reinterpret_cast<const uint8_t*>(code.constData()), 3),
            10000, 500);
    callDeviceMessage(typeRecord("deviceUpgradeStart"));
}

void HalvexDevice::startDeviceUploadImage(const QByteArray& bmp, uint8_t imageIndex, uint8_t imageCount)
{
    HLOGI(QStringLiteral("startUploadImage imageIndex:%1 dataLength:%2").arg(imageIndex).arg(bmp.size()));
    if (imageCount == 0 || m_isUploadImage)
        return;
    const QByteArray picture = BmpToRgb565Utils::rgb565DataFromBmpFile(bmp);
    if (picture.isEmpty()) {
        // Nothing of a picture that did not convert is sent.
        callDeviceMessage(errorRecord("deviceUploadImageError", 2));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        purgeSteps(400, 405);
    }
    m_uploadImageHelper = std::make_unique<UploadImageHelper>(picture, getConnectionMode() == 1 ? 15 : 57);
    m_isUploadImage = true;
    enqueue(400, MessageHelper::deviceUploadImageConnectMessage(m_uploadImageHelper->getFileLength(), imageIndex, imageCount),
            10000, 0);
    callDeviceMessage({ { QStringLiteral("type"), QStringLiteral("deviceUploadImageStart") },
                        { QStringLiteral("imageIndex"), imageIndex } });
}

void HalvexDevice::endTransfer(const Family& f)
{
    *f.flag = false;
    std::lock_guard<std::mutex> lock(m_lock);
    purgeSteps(f.base, f.base + 5);
}

void HalvexDevice::stopDongleUpgrade() { endTransfer(dongleFamily()); }
void HalvexDevice::stopDeviceUpgrade() { endTransfer(deviceFamily()); }
void HalvexDevice::stopDeviceUploadImage() { endTransfer(imageFamily()); }

void HalvexDevice::setDongleReboot(int value) { enqueue(416, MessageHelper::setDongleRebootMessage(uint32_t(value)), 10000); }
void HalvexDevice::setDeviceReboot(int value) { enqueue(426, MessageHelper::setDeviceRebootMessage(uint32_t(value)), 10000); }

// Appends the current frame's packages and its package check; the caller holds the lock.
void HalvexDevice::queueFrame(const Family& f)
{
    const int n = f.helper->getCurrentPackageSize();
    for (int k = 0; k < n; ++k) {
        const QByteArray package = f.helper->indexOfCurrentFramePackage(k);
        auto m = std::make_shared<Message>();
        m->type = f.base + 1;
        m->data = MessageHelper::transferDataMessage(f.cls, uint16_t(k), uint8_t(package.size()),
                                                     reinterpret_cast<const uint8_t*>(package.constData()));
        m->isRepeat = false;
        m->timeout = 10000;
        m_msgs.push_back(m);
    }
    auto check = std::make_shared<Message>();
    check->type = f.base + 2;
    check->data = MessageHelper::transferReceivePackageNumMessage(f.cls, f.helper->getCurrentCheckSum());
    check->delayTime = f.pause + 5;
    check->timeout = 10000;
    m_msgs.push_back(check);
}

namespace {
// Takes the current step when it is of the expected type.
} // namespace

void HalvexDevice::transferConnected(const Family& f)
{
    if (!*f.flag)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (currentType() != f.base || !f.helper)
        return;
    removeCurrentMessageLocked();
    queueFrame(f);
}

void HalvexDevice::transferPackageStatus(const Family& f, const QByteArray& received, uint32_t checkSum)
{
    if (!*f.flag)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (currentType() != f.base + 2 || !f.helper)
        return;
    removeCurrentMessageLocked();
    const int n = f.helper->getCurrentPackageSize();
    bool resent = false;
    for (int k = 0; k < n; ++k) {
        const bool arrived = k / 8 < received.size() && (uint8_t(received[k / 8]) >> (k % 8)) & 1;
        if (arrived)
            continue;
        const QByteArray package = f.helper->indexOfCurrentFramePackage(k);
        auto m = std::make_shared<Message>();
        m->type = f.base + 1;
        m->data = MessageHelper::transferDataMessage(f.cls, uint16_t(k), uint8_t(package.size()),
                                                     reinterpret_cast<const uint8_t*>(package.constData()));
        m->isRepeat = false;
        m->timeout = 10000;
        m_msgs.push_back(m);
        HLOGI(QStringLiteral("Resend :%1").arg(k));
        resent = true;
    }
    if (resent) {
        auto check = std::make_shared<Message>();
        check->type = f.base + 2;
        check->data = MessageHelper::transferReceivePackageNumMessage(f.cls, f.helper->getCurrentCheckSum());
        check->delayTime = f.pause + 5;
        check->timeout = 10000;
        m_msgs.push_back(check);
        return;
    }
    if (checkSum == f.helper->getCurrentCheckSum()) {
        auto program = std::make_shared<Message>();
        program->type = f.base + 3;
        program->data = MessageHelper::transferEnableProgramMessage(f.cls, uint16_t(f.helper->getCurrentFrameIndex()),
                                                                    uint8_t(n), 1);
        program->delayTime = f.pause + (n % 4 ? 10 : 20);
        program->timeout = 10000;
        m_msgs.push_back(program);
        return;
    }
    const QString line = QStringLiteral("CRC Error %1 != %2").arg(checkSum).arg(f.helper->getCurrentCheckSum());
    if (f.image)
        HLOGI(line);
    else
        HLOGE(line);
    queueFrame(f);
}

void HalvexDevice::transferProgramComplete(const Family& f, uint8_t result, uint16_t index)
{
    if (!*f.flag)
        return;
    std::optional<QVariantMap> record;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (currentType() != f.base + 3 || !f.helper)
            return;
        removeCurrentMessageLocked();
        if (result == 0) {
            *f.flag = false;
            purgeSteps(f.base, f.base + 5);
            record = errorRecord(f.error, 3);
        } else {
            const uint64_t current = f.helper->getCurrentFrameIndex();
            f.helper->setCurrentFrameIndex(index == current ? uint64_t(index) + 1 : uint64_t(index));
            if (f.helper->isEndFrame()) {
                auto sum = std::make_shared<Message>();
                sum->type = f.base + 4;
                sum->data = MessageHelper::transferCheckAllSumMessage(f.cls);
                sum->delayTime = f.sumDelay;
                sum->timeout = 10000;
                m_msgs.push_back(sum);
            } else {
                queueFrame(f);
            }
            const float p = float(f.helper->getCurrentFrameIndex()) / float(std::max(f.helper->getFrameSize(), 1)) * 100.0f;
            record = QVariantMap { { QStringLiteral("type"), QString::fromLatin1(f.progress) },
                                   { QStringLiteral("progress"), int(p) } };
        }
    }
    callDeviceMessage(*record);
}

void HalvexDevice::transferCheckAllSum(const Family& f, uint32_t sum)
{
    if (!*f.flag)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (currentType() != f.base + 4 || !f.helper)
        return;
    removeCurrentMessageLocked();
    HLOGI(QStringLiteral("local checkSum:%1").arg(f.helper->getAllCheckSum()));
    auto result = std::make_shared<Message>();
    result->type = f.base + 5;
    result->data = MessageHelper::transferAllPageCompleteResultMessage(f.cls, sum == f.helper->getAllCheckSum() ? 1 : 0);
    result->delayTime = 100;
    result->timeout = 10000;
    m_msgs.push_back(result);
}

void HalvexDevice::transferResult(const Family& f, uint8_t result)
{
    if (!*f.flag)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (currentType() != f.base + 5)
            return;
        removeCurrentMessageLocked();
        *f.flag = false;
        // The transfer's end takes only its own steps off the queue; settings queued behind stay.
        purgeSteps(f.base, f.base + 5);
    }
    if (result) {
        callDeviceMessage({ { QStringLiteral("type"), QString::fromLatin1(f.progress) }, { QStringLiteral("progress"), 100 } });
        callDeviceMessage(typeRecord(f.success));
    } else {
        callDeviceMessage(errorRecord(f.error, f.resultFailCode));
    }
}

void HalvexDevice::onMessageDongleUpgradeConnected()
{
    HLOGI(QStringLiteral("onMessageDongleUpgradeConnected"));
    transferConnected(dongleFamily());
}

void HalvexDevice::onMessageDeviceUpgradeConnected()
{
    HLOGI(QStringLiteral("onDeviceUpgradeConnected"));
    transferConnected(deviceFamily());
}

void HalvexDevice::onMessageDeviceUploadImageConnected(uint8_t value)
{
    HLOGI(QStringLiteral("onDeviceUploadImageConnected:%1").arg(value));
    transferConnected(imageFamily());
}

void HalvexDevice::onMessageDongleUpgradeReceivePackageNum(const QByteArray& received, uint32_t checkSum)
{
    HLOGI(QStringLiteral("onDongleUpgradeReceivePackageNum"));
    transferPackageStatus(dongleFamily(), received, checkSum);
}

void HalvexDevice::onMessageDeviceUpgradeReceivePackageNum(const QByteArray& received, uint32_t checkSum)
{
    HLOGI(QStringLiteral("onDeviceUpgradeReceivePackageNum %1 local:%2").arg(checkSum)
              .arg(m_deviceFirmwareHelper ? m_deviceFirmwareHelper->getCurrentCheckSum() : 0));
    transferPackageStatus(deviceFamily(), received, checkSum);
}

void HalvexDevice::onMessageDeviceUploadImageReceivePackageNum(const QByteArray& received, uint32_t checkSum)
{
    uint32_t mask = 0;
    for (int i = 0; i < 4 && i < received.size(); ++i)
        mask |= uint32_t(uint8_t(received[i])) << (8 * i);
    HLOGI(QStringLiteral("onMessageDeviceUploadImageReceivePackageNum %1 %2 local:%3")
              .arg(mask, 2, 16, QLatin1Char('0')).arg(checkSum)
              .arg(m_uploadImageHelper ? m_uploadImageHelper->getCurrentCheckSum() : 0));
    transferPackageStatus(imageFamily(), received, checkSum);
}

void HalvexDevice::onMessageDongleUpgradeProgramComplete(uint8_t result, uint8_t mask, uint16_t index)
{
    HLOGI(QStringLiteral("onDongleUpgradeProgramComplete  result:%1, mask:%2, index:%3").arg(result).arg(mask).arg(index));
    transferProgramComplete(dongleFamily(), result, index);
}

void HalvexDevice::onMessageDeviceUpgradeProgramComplete(uint8_t result, uint8_t mask, uint16_t index)
{
    HLOGI(QStringLiteral("onDeviceUpgradeProgramComplete  result:%1, mask:%2, index:%3").arg(result).arg(mask).arg(index));
    transferProgramComplete(deviceFamily(), result, index);
}

void HalvexDevice::onMessageDeviceUploadImageProgramComplete(uint8_t result, uint8_t mask, uint16_t index)
{
    HLOGI(QStringLiteral("onMessageDeviceUploadImageProgramComplete  result:%1, mask:%2, index:%3").arg(result).arg(mask).arg(index));
    transferProgramComplete(imageFamily(), result, index);
}

void HalvexDevice::onMessageDongleUpgradeCheckAllSum(uint32_t sum)
{
    HLOGI(QStringLiteral("onDongleUpgradeCheckAllSum checkSum:%1").arg(sum));
    transferCheckAllSum(dongleFamily(), sum);
}

void HalvexDevice::onMessageDeviceUpgradeCheckAllSum(uint32_t sum)
{
    HLOGI(QStringLiteral("onDeviceUpgradeCheckAllSum checkSum:%1").arg(sum));
    transferCheckAllSum(deviceFamily(), sum);
}

void HalvexDevice::onMessageDeviceUploadImageCheckAllSum(uint32_t sum)
{
    HLOGI(QStringLiteral("onMessageDeviceUploadImageCheckAllSum checkSum:%1").arg(sum));
    transferCheckAllSum(imageFamily(), sum);
}

void HalvexDevice::onMessageDongleUpgradeResult(uint8_t result)
{
    HLOGI(QStringLiteral("onDongleUpgradeResult  result:%1").arg(result));
    transferResult(dongleFamily(), result);
}

void HalvexDevice::onMessageDeviceUpgradeResult(uint8_t result)
{
    HLOGI(QStringLiteral("onDeviceUpgradeResult result:%1").arg(result));
    transferResult(deviceFamily(), result);
}

void HalvexDevice::onMessageDeviceUploadImageResult(uint8_t result)
{
    HLOGI(QStringLiteral("onMessageDeviceUploadImageResult result:%1").arg(result));
    transferResult(imageFamily(), result);
}

} // namespace halvex
