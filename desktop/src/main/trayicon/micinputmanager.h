#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// One audio input device: display name and platform identifier.
struct SystemAudioInputDevice
{
    QString name;
    QByteArray id;
};

// The microphone input the user bound by hand, kept in the interface preference store.
class MicInputManager : public QObject
{
    Q_OBJECT

public:
    using DeviceSource = std::function<QList<SystemAudioInputDevice>()>;

    static MicInputManager *instance();

    QList<SystemAudioInputDevice> availableDevices() const;
    QByteArray manualDeviceId() const { return m_manualDeviceId; }
    QString manualDeviceName() const { return m_manualDeviceName; }
    bool deviceExists(const QByteArray &id) const;
    // "name [Offline]" for a manual choice whose device is absent; empty otherwise.
    QString manualDisconnectedDeviceText() const;
    void setManualDevice(const QByteArray &id, const QString &name);

    // Where the device list comes from (the platform's audio inputs by default); re-reads the
    // stored choice and announces the change.
    void setDeviceSource(DeviceSource source);

signals:
    void stateChanged();

private:
    MicInputManager();
    void load();
    void save();

    DeviceSource m_source;
    QByteArray m_manualDeviceId;
    QString m_manualDeviceName;
};
