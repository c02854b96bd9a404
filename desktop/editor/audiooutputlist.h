#pragma once

#include <QObject>
#include <QStringList>

class QMediaDevices;

// The audio outputs a sound action can play on, by their description texts, and a notice when
// they change. The desktop's list comes from Qt Multimedia; tests hand in their own.
class AudioOutputList : public QObject
{
    Q_OBJECT
public:
    explicit AudioOutputList(QObject* parent = nullptr) : QObject(parent) {}
    virtual QStringList outputs() const = 0;

signals:
    void outputsChanged();
};

// The outputs Qt Multimedia reports, followed while the object lives.
class MediaDevicesOutputList : public AudioOutputList
{
    Q_OBJECT
public:
    explicit MediaDevicesOutputList(QObject* parent = nullptr);
    QStringList outputs() const override;

private:
    QMediaDevices* m_devices = nullptr;
};
