#include "iconslog.h"

Q_LOGGING_CATEGORY(lcIcons, "tavelo.icons")
