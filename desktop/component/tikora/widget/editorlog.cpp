#include "editorlog.h"

Q_LOGGING_CATEGORY(lcTikoraEditors, "tavelo.tikora.editors")
