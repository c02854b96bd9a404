#include "tvloglevel.h"

int TvLogLevel::getLevel(const QString &level)
{
    if (level == QLatin1String("debug"))
        return 1;
    if (level == QLatin1String("warn"))
        return 2;
    if (level == QLatin1String("error"))
        return 3;
    return 0;
}

QString TvLogLevel::toLevelTag(const QString &level)
{
    switch (getLevel(level)) {
    case 1:
        return QStringLiteral("D");
    case 2:
        return QStringLiteral("W");
    case 3:
        return QStringLiteral("E");
    default:
        return QStringLiteral("I");
    }
}
