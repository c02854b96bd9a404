#include "audiooutputlist.h"

#include <QAudioDevice>
#include <QMediaDevices>

MediaDevicesOutputList::MediaDevicesOutputList(QObject* parent)
    : AudioOutputList(parent), m_devices(new QMediaDevices(this))
{
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &AudioOutputList::outputsChanged);
}

QStringList MediaDevicesOutputList::outputs() const
{
    QStringList names;
    const QList<QAudioDevice> devices = QMediaDevices::audioOutputs();
    for (const QAudioDevice& device : devices)
        names.append(device.description());
    return names;
}
