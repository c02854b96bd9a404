/*
 * Defines the logging category that the platform helpers write to.
 */
#include "platformlog.h"

Q_LOGGING_CATEGORY(lcPlatform, "tavelo.platform")
