#pragma once

#include <dialdeviceport.h>

#include <QCryptographicHash>
#include <QThread>

#include <functional>

// The accessory bridge as the upgrade manager sees it: a table of accessories, every SDK call
// recorded (images by byte count and SHA-256), and messages injected from a thread of its own the
// way the SDK's callbacks arrive.
class FakeDialPort : public DialDevicePort
{
public:
    FakeDialPort()
    {
        m_injector.start();
        m_context.moveToThread(&m_injector);
    }
    ~FakeDialPort() override
    {
        m_injector.quit();
        m_injector.wait();
    }

    QList<DialDeviceInfo> devices;
    QStringList calls;
    bool startDeviceResult = true;
    bool dongleRebootResolved = true;
    // Called after each recorded SDK call with that call's text.
    std::function<void(const QString &call)> onCall;

    bool init() override { return true; }
    QList<DialDeviceInfo> getAllDevices() const override { return devices; }
    bool isOtaBusy() const override { return false; }
    bool hasStartDeviceUpgrade() const override { return true; }
    bool startDeviceUpgrade(const QString &deviceId, const QByteArray &image) override
    {
        record(QStringLiteral("startDeviceUpgrade %1 %2").arg(deviceId, describe(image)));
        return startDeviceResult;
    }
    bool hasStartDongleUpgrade() const override { return true; }
    bool startDongleUpgrade(const QString &deviceId, const QByteArray &image) override
    {
        record(QStringLiteral("startDongleUpgrade %1 %2").arg(deviceId, describe(image)));
        return true;
    }
    bool hasSetDeviceReboot() const override { return true; }
    void setDeviceReboot(const QString &deviceId, int value) override
    {
        record(QStringLiteral("setDeviceReboot %1 %2").arg(deviceId).arg(value));
    }
    bool hasSetDongleReboot() const override { return dongleRebootResolved; }
    void setDongleReboot(const QString &deviceId, int value) override
    {
        record(QStringLiteral("setDongleReboot %1 %2").arg(deviceId).arg(value));
    }

    // Emits the raw message from the injector thread, as the SDK's callback thread would.
    void inject(const QString &flashId, const QString &json)
    {
        QMetaObject::invokeMethod(&m_context, [this, flashId, json] { emit signalRawDeviceMessage(flashId, json); });
    }

    static QString describe(const QByteArray &image)
    {
        return QStringLiteral("%1 %2").arg(image.size()).arg(
            QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex().left(16)));
    }

private:
    void record(const QString &call)
    {
        calls << call;
        if (onCall)
            onCall(call);
    }

    struct InjectorThread : QThread
    {
    } m_injector;
    struct Context : QObject
    {
    } m_context;
};
