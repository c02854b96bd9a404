#pragma once

#include <QString>

// Level words of plug-in log lines: "debug" 1, "warn" 2, "error" 3, anything else 0.
class TvLogLevel
{
public:
    static int getLevel(const QString &level);
    static QString toLevelTag(const QString &level);
};
