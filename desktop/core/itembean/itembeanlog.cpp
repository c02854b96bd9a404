/*
 * Defines the logging category that the item code's messages go through.
 */
#include "itembeanlog.h"

Q_LOGGING_CATEGORY(lcItemBean, "tavelo.itembean")
