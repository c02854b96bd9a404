#include "link_log.h"

Q_LOGGING_CATEGORY(lcDeckLink, "deckkey.link")
