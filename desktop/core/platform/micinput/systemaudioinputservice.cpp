#include "systemaudioinputservice.h"

#include "micinputlog.h"

Q_LOGGING_CATEGORY(lcMicInput, "tavelo.micinput")

SystemAudioInputService *SystemAudioInputService::instance()
{
    static SystemAudioInputService service(createPactlAudioInputBackend());
    return &service;
}

SystemAudioInputService::SystemAudioInputService(std::unique_ptr<AudioInputBackend> backend,
                                                 QObject *parent)
    : QObject(parent), m_backend(std::move(backend))
{
    connect(m_backend.get(), &AudioInputBackend::devicesChanged, this,
            &SystemAudioInputService::stateChanged);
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
