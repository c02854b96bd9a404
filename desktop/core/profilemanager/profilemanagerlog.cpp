/*
 * Defines the category behind lcProfileManager, whose messages appear under
 * "tavelo.profilemanager".
 */
#include "profilemanagerlog.h"

Q_LOGGING_CATEGORY(lcProfileManager, "tavelo.profilemanager")
