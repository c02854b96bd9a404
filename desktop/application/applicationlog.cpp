/*
 * Defines lcApp in one translation unit; files including the header link to it.
 */
#include "applicationlog.h"

Q_LOGGING_CATEGORY(lcApp, "tavelo.application")
