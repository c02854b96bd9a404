/*
 * Defines the board's log category and has TikoraDef prepare the pixel fonts.
 */
#include "tikoradef.h"

#include "tikorafontmanager.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTikoraBoard, "tavelo.tikora.board")

TikoraDef::TikoraDef()
{
    TikoraFontManager::init();
}
