#include "decksdklog.h"

Q_LOGGING_CATEGORY(lcDeckSdk, "tavelo.decksdk")
