#pragma once

// Records carried by EventBus between components that do not know each other.

#include <QMetaType>
#include <QString>

struct DataEvent
{
    int type = 0;
    QString data;
};

// An icon pack was installed; path as the install flow reports it.
struct IconInstalledEvent
{
    QString path;
};

// A drag from the action catalogue started while a dial is the current device.
struct DialActionDragBeginEvent
{
    QString actionType;
};

struct DialActionDragEndEvent
{
    QString actionType;
};

// Another device was activated from the device menu: its "Name" and "Type".
struct SwitchDeviceEvent
{
    QString deviceName;
    QString deviceType;
};

Q_DECLARE_METATYPE(DataEvent)
Q_DECLARE_METATYPE(IconInstalledEvent)
Q_DECLARE_METATYPE(DialActionDragBeginEvent)
Q_DECLARE_METATYPE(DialActionDragEndEvent)
Q_DECLARE_METATYPE(SwitchDeviceEvent)

namespace BusEvents {
inline int registerMetaTypes()
{
    qRegisterMetaType<DataEvent>("DataEvent");
    qRegisterMetaType<IconInstalledEvent>("IconInstalledEvent");
    qRegisterMetaType<DialActionDragBeginEvent>("DialActionDragBeginEvent");
    qRegisterMetaType<DialActionDragEndEvent>("DialActionDragEndEvent");
    return qRegisterMetaType<SwitchDeviceEvent>("SwitchDeviceEvent");
}
// Registered before main by every file that includes this header.
inline const int s_metaTypesRegistered = registerMetaTypes();
}
