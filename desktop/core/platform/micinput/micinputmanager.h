#pragma once

#include "systemaudioinputservice.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The microphone the user bound by hand. The choice and the lock are kept in the interface
// preference store; with the lock on, the bound device is made the default input again
// whenever something else becomes the default while it is present.
class MicInputManager : public QObject
{
    Q_OBJECT

public:
    static MicInputManager *instance();

    explicit MicInputManager(SystemAudioInputService *service, QObject *parent = nullptr);

    QList<SystemAudioInputDevice> availableDevices() const;
    QList<SystemAudioInputDevice> orderedDevices();
    const SystemAudioInputDevice *findDevice(const QList<SystemAudioInputDevice> &list,
                                             const QByteArray &id) const;
    QByteArray currentDeviceId() const;
    QString deviceName(const QByteArray &id) const;
    bool deviceExists(const QByteArray &id) const;
    QString summaryText() const;
    QString manualDisconnectedDeviceText() const;

    QByteArray manualDeviceId() const { return m_manualDeviceId; }
    QString manualDeviceName() const { return m_manualDeviceName; }
    bool isLockEnabled() const { return m_lockEnabled; }

    void setManualDevice(const QByteArray &id, const QString &name);
    void setLockEnabled(bool on);
    bool applySelection();

signals:
    void stateChanged();

private:
    void load();
    void save();
    void onAudioStateChanged();
    bool selectManualDevice();

    SystemAudioInputService *m_service;
    QByteArray m_manualDeviceId;
    QString m_manualDeviceName;
    bool m_lockEnabled = false;
    QStringList m_displayOrder;
    bool m_applyingSelection = false;
};
