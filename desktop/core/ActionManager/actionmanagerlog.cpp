#include "actionmanagerlog.h"

Q_LOGGING_CATEGORY(lcActionEngine, "tavelo.actionengine")
