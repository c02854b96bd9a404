#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The clock module's visible texts, translated in their shared context at the time of use.
inline QString tikoraText(const char* source)
{
    return QCoreApplication::translate("TikoraStrTranslations", source);
}

// The translation context of the clock module's widget texts, with the texts that are lists.
class TikoraStrTranslations
{
    Q_DECLARE_TR_FUNCTIONS(TikoraStrTranslations)
public:
    // The one-character weekday labels, Monday first: label d belongs to weekday number d.
    static QStringList alarmWeekdayShortLabels();
};
