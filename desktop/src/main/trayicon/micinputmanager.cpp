/*
 * Keeps the hand-picked microphone as an identifier and a name, read from QSettings at
 * construction and again when the device source is replaced. setManualDevice changes the pair in
 * memory, saves it and only then emits stateChanged, so a listener that reads back gets the new
 * choice. Whether the device is present is not remembered but asked of m_source on each query.
 */
#include "micinputmanager.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSettings>

static QList<SystemAudioInputDevice> platformInputs()
{
    QList<SystemAudioInputDevice> devices;
    for (const QAudioDevice &device : QMediaDevices::audioInputs())
        devices.append({device.description(), device.id()});
    return devices;
}

MicInputManager *MicInputManager::instance()
{
    static MicInputManager manager;
    return &manager;
}

MicInputManager::MicInputManager()
    : m_source(platformInputs)
{
    load();
}

QList<SystemAudioInputDevice> MicInputManager::availableDevices() const
{
    // setDeviceSource accepts an empty function; it counts as no devices here, where calling it
    // would throw.
    return m_source ? m_source() : QList<SystemAudioInputDevice>();
}

bool MicInputManager::deviceExists(const QByteArray &id) const
{
    // An empty identifier means that nothing was chosen, so it must not match a device, even one
    // that reports an empty identifier.
    if (id.isEmpty())
        return false;
    for (const SystemAudioInputDevice &device : availableDevices()) {
        if (device.id == id)
            return true;
    }
    return false;
}

QString MicInputManager::manualDisconnectedDeviceText() const
{
    if (m_manualDeviceId.isEmpty() || deviceExists(m_manualDeviceId))
        return QString();
    // An absent device can no longer be asked for its name, so the saved one is used, or the
    // identifier when no name was saved.
    const QString name = m_manualDeviceName.isEmpty() ? QString::fromUtf8(m_manualDeviceId)
                                                      : m_manualDeviceName;
    return QStringLiteral("%1 [%2]").arg(name, tr("已离线"));
}

void MicInputManager::setManualDevice(const QByteArray &id, const QString &name)
{
    m_manualDeviceId = id;
    m_manualDeviceName = name;
    save();
    emit stateChanged();
}

void MicInputManager::setDeviceSource(DeviceSource source)
{
    m_source = std::move(source);
    load();
    emit stateChanged();
}

void MicInputManager::load()
{
    QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    m_manualDeviceId = settings.value(QStringLiteral("MIC_INPUT_MANUAL_ID")).toByteArray();
    m_manualDeviceName = settings.value(QStringLiteral("MIC_INPUT_MANUAL_NAME")).toString();
}

void MicInputManager::save()
{
    QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    settings.setValue(QStringLiteral("MIC_INPUT_MANUAL_ID"), m_manualDeviceId);
    settings.setValue(QStringLiteral("MIC_INPUT_MANUAL_NAME"), m_manualDeviceName);
}
