/*
 * Gives callers one fixed path for finding the translation files.
 */
#include "translatorresources.h"

QString translatorResourceFolder()
{
    return QStringLiteral("/TaveloDeck/translator/mac");
}
