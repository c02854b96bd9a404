#include "ui_log.h"

Q_LOGGING_CATEGORY(lcDeckUi, "deckkey.ui")
