#include "deckboardlog.h"

Q_LOGGING_CATEGORY(lcDeckBoard, "tavelo.deckboard")
