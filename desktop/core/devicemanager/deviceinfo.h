#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One entry of the device list, as the rest of the application sees it.
struct DeviceInfo
{
    QString name;
    QString model;
    QString uuid;
    QString type;
    QString macAddress;

    bool operator==(const DeviceInfo& other) const
    {
        return name == other.name && model == other.model && uuid == other.uuid
            && type == other.type && macAddress == other.macAddress;
    }
    bool operator!=(const DeviceInfo& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(DeviceInfo)
