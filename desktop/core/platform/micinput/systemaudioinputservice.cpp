#include "systemaudioinputservice.h"

#include "micinputlog.h"

Q_LOGGING_CATEGORY(lcMicInput, "tavelo.micinput")

namespace {
// The backend handed in before the service exists; taken by its construction.
std::unique_ptr<AudioInputBackend> &pendingInstanceBackend()
{
    static std::unique_ptr<AudioInputBackend> backend;
    return backend;
}

bool &instanceBuilt()
{
    static bool built = false;
    return built;
}
} // namespace

SystemAudioInputService *SystemAudioInputService::instance()
{
    static SystemAudioInputService service([] {
        std::unique_ptr<AudioInputBackend> backend = std::move(pendingInstanceBackend());
        instanceBuilt() = true;
        return backend ? std::move(backend) : createPactlAudioInputBackend();
    }());
    return &service;
}

void SystemAudioInputService::setInstanceBackend(std::unique_ptr<AudioInputBackend> backend)
{
    if (!backend)
        return;
    if (instanceBuilt())
        instance()->setBackend(std::move(backend));
    else
        pendingInstanceBackend() = std::move(backend);
}

SystemAudioInputService::SystemAudioInputService(std::unique_ptr<AudioInputBackend> backend,
                                                 QObject *parent)
    : QObject(parent)
{
    setBackend(backend ? std::move(backend) : createPactlAudioInputBackend());
}

void SystemAudioInputService::setBackend(std::unique_ptr<AudioInputBackend> backend)
{
    if (!backend)
        return;
    if (m_backend)
        disconnect(m_backend.get(), nullptr, this, nullptr);
    m_backend = std::move(backend);
    connect(m_backend.get(), &AudioInputBackend::devicesChanged, this,
            &SystemAudioInputService::stateChanged);
    emit stateChanged();
}

SystemAudioInputService::~SystemAudioInputService() = default;

QList<SystemAudioInputDevice> SystemAudioInputService::availableDevices() const
{
    return m_backend->inputDevices();
}

QByteArray SystemAudioInputService::currentDeviceId() const
{
    return m_backend->defaultInputId();
}

bool SystemAudioInputService::selectDevice(const QByteArray &id)
{
    bool result = false;
    for (const SystemAudioInputDevice &device : m_backend->inputDevices()) {
        if (!id.isEmpty() && device.id == id) {
            result = m_backend->setDefaultInput(id);
            break;
        }
    }
    emit stateChanged();
    return result;
}
