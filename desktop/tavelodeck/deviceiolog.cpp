/*
 * Defines the lcDeviceIo category, whose messages are logged under the name tavelo.deviceio.
 */
#include "deviceiolog.h"

Q_LOGGING_CATEGORY(lcDeviceIo, "tavelo.deviceio")
