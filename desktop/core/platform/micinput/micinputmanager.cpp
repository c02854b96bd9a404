/*
 * Keeps a manually chosen audio input device and a lock on it in QSettings and applies them to the
 * audio input service. The constructor loads the choice, listens to the service and selects the
 * device if it is present. Each later change in the service reaches onAudioStateChanged, which
 * passes it on or, with the lock on, selects the chosen device again. m_applyingSelection tells
 * the manager's own selections from changes made elsewhere. A chosen device that is absent stays
 * stored and is shown as offline.
 */
#include "micinputmanager.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
// These keys name the stored values; with a changed key, load no longer finds what was saved under
// the old one.
const char kManualId[] = "MIC_INPUT_MANUAL_ID";
const char kManualName[] = "MIC_INPUT_MANUAL_NAME";
const char kLock[] = "MIC_INPUT_LOCK";
} // namespace

MicInputManager *MicInputManager::instance()
{
    static MicInputManager manager(SystemAudioInputService::instance());
    return &manager;
}

MicInputManager::MicInputManager(SystemAudioInputService *service, QObject *parent)
    : QObject(parent), m_service(service)
{
    load();
    // Connected after load, so the handler sees the stored choice, and before the first selection,
    // so that its notification is passed on.
    connect(m_service, &SystemAudioInputService::stateChanged, this,
            &MicInputManager::onAudioStateChanged);
    if (deviceExists(m_manualDeviceId))
        selectManualDevice();
}

QList<SystemAudioInputDevice> MicInputManager::availableDevices() const
{
    return m_service->availableDevices();
}

// Keeps known devices in their earlier order and appends new ones. With the order A, B, C and the
// devices C, D, A available, the result is A, C, D. That also becomes the new order, so B is
// forgotten and goes to the end when it returns.
QList<SystemAudioInputDevice> MicInputManager::orderedDevices()
{
    const QList<SystemAudioInputDevice> available = m_service->availableDevices();
    QList<SystemAudioInputDevice> result;
    for (const QString &id : std::as_const(m_displayOrder)) {
        if (const SystemAudioInputDevice *device = findDevice(available, id.toUtf8()))
            result.append(*device);
    }
    for (const SystemAudioInputDevice &device : available) {
        if (!m_displayOrder.contains(QString::fromUtf8(device.id)))
            result.append(device);
    }
    m_displayOrder.clear();
    for (const SystemAudioInputDevice &device : std::as_const(result))
        m_displayOrder.append(QString::fromUtf8(device.id));
    return result;
}

// The pointer leads into the list passed in, so callers keep that list in a local variable for as
// long as they use the result.
const SystemAudioInputDevice *MicInputManager::findDevice(
    const QList<SystemAudioInputDevice> &list, const QByteArray &id) const
{
    for (const SystemAudioInputDevice &device : list) {
        if (device.id == id)
            return &device;
    }
    return nullptr;
}

QByteArray MicInputManager::currentDeviceId() const
{
    return m_service->currentDeviceId();
}

QString MicInputManager::deviceName(const QByteArray &id) const
{
    const QList<SystemAudioInputDevice> available = m_service->availableDevices();
    const SystemAudioInputDevice *device = findDevice(available, id);
    return device ? device->name : QString();
}

bool MicInputManager::deviceExists(const QByteArray &id) const
{
    if (id.isEmpty())
        return false;
    const QList<SystemAudioInputDevice> available = m_service->availableDevices();
    return findDevice(available, id) != nullptr;
}

QString MicInputManager::summaryText() const
{
    if (m_manualDeviceId.isEmpty())
        return QString();
    if (deviceExists(m_manualDeviceId))
        return m_manualDeviceName;
    return manualDisconnectedDeviceText();
}

QString MicInputManager::manualDisconnectedDeviceText() const
{
    if (m_manualDeviceId.isEmpty() || deviceExists(m_manualDeviceId))
        return QString();
    // Both values go into one arg call, so a "%2" within a device name is not replaced.
    return QStringLiteral("%1 [%2]").arg(m_manualDeviceName,
                                         QCoreApplication::translate("UiStrings", "已离线"));
}

// The device need not be present: the choice is saved first and selected only if it exists. With
// an empty id nothing is selected and the service keeps its current device.
void MicInputManager::setManualDevice(const QByteArray &id, const QString &name)
{
    m_manualDeviceId = id;
    m_manualDeviceName = name;
    save();
    if (deviceExists(id))
        selectManualDevice();
    // Needed for an absent device too, where no selection is made that could bring a notification.
    emit stateChanged();
}

void MicInputManager::setLockEnabled(bool on)
{
    if (on == m_lockEnabled)
        return;
    m_lockEnabled = on;
    if (on && deviceExists(m_manualDeviceId))
        selectManualDevice();
    save();
    emit stateChanged();
}

bool MicInputManager::applySelection()
{
    if (!deviceExists(m_manualDeviceId))
        return false;
    return selectManualDevice();
}

// The service's notification of this selection comes back at once and is only passed on.
bool MicInputManager::selectManualDevice()
{
    m_applyingSelection = true;
    const bool selected = m_service->selectDevice(m_manualDeviceId);
    // Cleared here as well, in case the selection brought no notification; otherwise the next
    // change from elsewhere would pass as the manager's own and escape the lock.
    m_applyingSelection = false;
    return selected;
}

void MicInputManager::onAudioStateChanged()
{
    if (m_applyingSelection) {
        // The first notification uses up the flag, so a further one during the same selection goes
        // through the lock check below.
        m_applyingSelection = false;
        emit stateChanged();
        return;
    }
    const QByteArray current = m_service->currentDeviceId();
    // With the lock on and A chosen, a switch to B leads back to A. While A is absent, B stays and
    // the change is only reported.
    if (m_lockEnabled && !m_manualDeviceId.isEmpty() && deviceExists(m_manualDeviceId)
        && current != m_manualDeviceId) {
        selectManualDevice();
        return;
    }
    emit stateChanged();
}

void MicInputManager::load()
{
    QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    // On a first start the id and name are empty and the lock is off, so the constructor selects
    // nothing.
    m_manualDeviceId = settings.value(QLatin1String(kManualId)).toByteArray();
    m_manualDeviceName = settings.value(QLatin1String(kManualName)).toString();
    m_lockEnabled = settings.value(QLatin1String(kLock), false).toBool();
}

void MicInputManager::save()
{
    // Organization and application name have to match those in load, or the saved choice is not
    // found at the next start.
    QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    settings.setValue(QLatin1String(kManualId), m_manualDeviceId);
    settings.setValue(QLatin1String(kManualName), m_manualDeviceName);
    settings.setValue(QLatin1String(kLock), m_lockEnabled);
}
