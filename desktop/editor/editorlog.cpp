/*
 * Defines the editors' logging category, which logging rules address as tavelo.editor.
 */
#include "editorlog.h"

Q_LOGGING_CATEGORY(lcEditor, "tavelo.editor")
