#pragma once

// What the files of the marketplace window share (marketplacewidget.cpp and its parts).

#include <decktypes.h>

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcMarketplace)

namespace marketplacewindow {

// The interface language as the catalogue service names it.
inline QString webLanguage(const QString& language)
{
    return LOCALE_FORMAT_MAP.value(language, QStringLiteral("en-US"));
}

} // namespace marketplacewindow
