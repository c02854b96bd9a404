#include "accessorypanellog.h"

Q_LOGGING_CATEGORY(lcAccessoryPanel, "tavelo.accessorypanel")
