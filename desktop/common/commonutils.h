#pragma once

#include "radiotype.h"

#include <QDate>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QTime>

class QLineEdit;
class QPixmap;

// Folder, date and GIF helpers shared by the windows and services.
class CommonUtils
{
public:
    static bool existsPath(const QString &path);
    // Creates the folder with every missing parent; true when it exists afterwards.
    static bool creatPath(const QString &path);
    // parent and name are joined without a separator; creates that one folder.
    static bool creatDir(const QString &parent, const QString &name);
    // Copies the contents of source into destination recursively; never replaces a file.
    static bool copyFolder(const QString &source, const QString &destination);
    // Sub-folders that are not hidden.
    static int countSubfolders(const QString &path);

    static void clearAndSetPlaceholder(QLineEdit *edit, const QString &placeholder);

    static bool is24HourFormatQt(const QLocale &locale);
    // Short weekday of the interface locale (Monday first table); empty for other locales.
    static QString getWeek(const QDate &date, const QString &localeName);
    static QString getDate(const QDate &date, const QString &localeName);
    static QString getLocalizedDate(const QLocale &locale, const QDate &date);
    static QString getLocalizedWeekday(const QLocale &locale, const QDate &date, bool shortFormat);
    // Date text of a small-window clock face; the time does not enter it.
    static QString formatDateTime(const QLocale &locale, const QDate &date, const QTime &time,
                                  RadioType type);

    // The 16 x 16 check mark of menu rows; the image is loaded once per process, so the kit's
    // images must be registered before the first call.
    static QPixmap checkedIcon();

    static bool isGifFile(const QString &path);
    // Size of a GIF as its decoder reports it, or (-1, -1).
    static QSize getGifRectSize(const QString &path);

    // True, with out set, when value is one of the enumeration's valid values.
    template <typename Enum>
    static bool integerToEnumSafe(int value, Enum &out);
};

template <>
inline bool CommonUtils::integerToEnumSafe<RadioType>(int value, RadioType &out)
{
    switch (value) {
    case RADIO_NONE:
    case RADIO_DEFAULT:
    case RADIO_1:
    case RADIO_2:
    case RADIO_100:
    case RADIO_CLOCK_DATE_WEEK:
    case RADIO_CLOCK_WEEK:
    case RADIO_CLOCK_DATE:
    case RADIO_CLOCK_203:
        out = static_cast<RadioType>(value);
        return true;
    default:
        return false;
    }
}
