/*
 * Puts the module's prefix before the format text and hands the arguments on to libobs's blogva.
 */
#include "obslog.h"

#include <util/base.h>

#include <cstdarg>
#include <string>

void obs_log(int level, const char *format, ...)
{
    const std::string prefixed = std::string("[tavelodeckplugin] ") + format;
    va_list args;
    va_start(args, format);
    blogva(level, prefixed.c_str(), args);
    va_end(args);
}
