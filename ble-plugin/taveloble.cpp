#include <QtBluetooth/qtbluetoothglobal.h>
