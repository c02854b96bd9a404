#pragma once

#include <QCoreApplication>
#include <QString>

// The clock module's visible texts, translated in their shared context at the time of use.
inline QString tikoraText(const char* source)
{
    return QCoreApplication::translate("TikoraStrTranslations", source);
}
