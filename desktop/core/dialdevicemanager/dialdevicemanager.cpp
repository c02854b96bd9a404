// Loading and starting the accessory library, and the hand-off of its callbacks to the GUI thread.
#include "dialdevicemanager.h"

#include "dialdevicelog.h"

#include <otaactivitygate.h>

#include <QMetaObject>
#include <QMutexLocker>

namespace {
// The maker's customer code, which selects the library's tables of supported accessories.
constexpr char kCustomerCode[] = TAVELO_DIAL_CUSTOMER_CODE;

QString textOf(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}
}  // namespace

DialDeviceManager *DialDeviceManager::instance = nullptr;

DialDeviceManager *DialDeviceManager::getInstance()
{
    if (instance)
        return instance;
    static QMutex creation;
    QMutexLocker lock(&creation);
    if (!instance)
        new DialDeviceManager();
    return instance;
}

DialDeviceManager::DialDeviceManager(const QString &libraryName) : DialDevicePort(nullptr)
{
    qRegisterMetaType<DialDeviceInfo>("DialDeviceInfo");
    // The static callbacks reach the manager through this pointer; a manager made directly (not
    // through getInstance) takes the place while there is none.
    if (!instance)
        instance = this;
    m_library.setFileName(libraryName);
    if (m_library.load()) {
        resolveFunctions();
        qCInfo(lcDialDevice) << "Lib load successful";
        loaded = true;
    } else {
        qCWarning(lcDialDevice) << "Lib load failed" << m_library.errorString();
    }
}

DialDeviceManager::~DialDeviceManager()
{
    // A started library keeps our callbacks and its own threads; unloading it would leave them
    // pointing into unmapped code, so only a library that was never started is unloaded.
    if (loaded && !m_started)
        m_library.unload();
    if (instance == this)
        instance = nullptr;
}

void DialDeviceManager::resolveFunctions()
{
#define TAVELO_DIAL_SDK_RESOLVE(type, name) p_##name = reinterpret_cast<DialSdk::type>(m_library.resolve(#name));
    TAVELO_DIAL_SDK_FUNCTIONS(TAVELO_DIAL_SDK_RESOLVE)
#undef TAVELO_DIAL_SDK_RESOLVE
}

bool DialDeviceManager::init()
{
    if (!loaded)
        return false;
    if (m_started)
        return true;
    if (p_sdkInit)
        p_sdkInit(kCustomerCode, true);
    if (p_registerDeviceConnectedCallbackListener)
        p_registerDeviceConnectedCallbackListener(&DialDeviceManager::onDeviceConnected);
    if (p_registerDeviceDisconnectedCallbackListener)
        p_registerDeviceDisconnectedCallbackListener(&DialDeviceManager::onDeviceDisconnected);
    if (p_registerDeviceMessageCallbackListener)
        p_registerDeviceMessageCallbackListener(&DialDeviceManager::onDeviceMessage);
    m_started = true;
    return true;
}

bool DialDeviceManager::isOtaBusy() const
{
    return OtaActivityGate::instance()->isActive();
}

void DialDeviceManager::onDeviceConnected(const char *deviceId, int connectionMode)
{
    const QString id = textOf(deviceId);
    qCDebug(lcDialDevice) << "onDeviceConnected11111111111 deviceId:" << id << " connectionMode:" << connectionMode;
    DialDeviceManager *manager = instance;
    if (!manager)
        return;
    QMetaObject::invokeMethod(manager, "handleDeviceConnected", Qt::QueuedConnection, Q_ARG(QString, id),
                              Q_ARG(int, connectionMode));
    qCDebug(lcDialDevice) << "onDeviceConnected11111111111 deviceId:" << id;
}

void DialDeviceManager::onDeviceDisconnected(const char *deviceId, int connectionMode)
{
    const QString id = textOf(deviceId);
    qCDebug(lcDialDevice) << "onDeviceDisconnected11111111111 deviceId:" << id << " connectionMode:" << connectionMode;
    DialDeviceManager *manager = instance;
    if (!manager)
        return;
    QMetaObject::invokeMethod(manager, "handleDeviceDisconnected", Qt::QueuedConnection, Q_ARG(QString, id),
                              Q_ARG(int, connectionMode));
}

void DialDeviceManager::onDeviceMessage(const char *deviceId, const char *data)
{
    const QString id = textOf(deviceId);
    const QString text = textOf(data);
    qCDebug(lcDialDevice) << "onDeviceMessage11111111111 deviceId:" << id << " msg:" << text;
    // Only a manager that registered the callback receives messages: one that is gone is not
    // re-created from the library's threads.
    DialDeviceManager *manager = instance;
    if (!manager)
        return;
    QMetaObject::invokeMethod(manager, "parseAndDispatchMessage", Qt::QueuedConnection, Q_ARG(QString, id),
                              Q_ARG(QString, text));
}

void DialDeviceManager::emitQueued(std::function<void()> emission)
{
    QMetaObject::invokeMethod(this, std::move(emission), Qt::QueuedConnection);
}
