#pragma once

// What the device connection and I/O half of the main window declares in tavelodeck.h.

#include <deckstructs.h>
#include <decktypes.h>
#include <profilepackagebuilder.h>
#include <senddataqueue.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class HIDDevice;
class HIDDeviceManager;
class ItemBeanProfile;
class QThread;
class QTimer;
