#include "dialdevicelog.h"

Q_LOGGING_CATEGORY(lcDialDevice, "tavelo.dialdevice")
