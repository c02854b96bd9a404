/*
 * Defines the logging category behind the icon library's debug output.
 */
#include "iconlibrarylog.h"

Q_LOGGING_CATEGORY(lcIconLibrary, "tavelo.iconlibrary")
