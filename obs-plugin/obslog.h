#pragma once

// The module's log: every line goes to OBS's log, prefixed with "[tavelodeckplugin] ".
// Levels are libobs's (LOG_WARNING 200, LOG_INFO 300).
void obs_log(int level, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
