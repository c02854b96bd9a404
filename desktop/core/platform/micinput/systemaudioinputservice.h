#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// One audio input device: display name and identifier (the sound server's source name).
struct SystemAudioInputDevice
{
    QString name;
    QByteArray id;
};

// What the sound server offers: the inputs that may be the default input, the default input,
// and the way to change it. devicesChanged when inputs come or go or the default changes.
class AudioInputBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual QList<SystemAudioInputDevice> inputDevices() const = 0;
    virtual QByteArray defaultInputId() const = 0;
    virtual bool setDefaultInput(const QByteArray &id) = 0;

signals:
    void devicesChanged();
};

// The sound server reached through the pactl tool (absent tool: no devices, logged once).
std::unique_ptr<AudioInputBackend> createPactlAudioInputBackend();

// The system's audio inputs and its default input.
class SystemAudioInputService : public QObject
{
    Q_OBJECT

public:
    static SystemAudioInputService *instance();
    // Chooses where the process-wide service reads the inputs from (the sound server through
    // pactl unless told otherwise). Before the first instance() call the service is built on
    // this backend; afterwards the running service switches to it and announces stateChanged.
    static void setInstanceBackend(std::unique_ptr<AudioInputBackend> backend);

    explicit SystemAudioInputService(std::unique_ptr<AudioInputBackend> backend,
                                     QObject *parent = nullptr);
    ~SystemAudioInputService() override;

    QList<SystemAudioInputDevice> availableDevices() const;
    QByteArray currentDeviceId() const;
    // Makes a listed input the default input. stateChanged is emitted whether or not the
    // selection worked.
    bool selectDevice(const QByteArray &id);

    // Replaces this service's backend; stateChanged follows.
    void setBackend(std::unique_ptr<AudioInputBackend> backend);

signals:
    void stateChanged();

private:
    std::unique_ptr<AudioInputBackend> m_backend;
};
