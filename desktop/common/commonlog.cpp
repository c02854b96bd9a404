/*
 * Defines the logging category that the shared helpers write to.
 */
#include "commonlog.h"

Q_LOGGING_CATEGORY(lcCommon, "tavelo.common")
