#pragma once

#include <QString>

// The city data classes answer false with the reason in an optional error text, or true with
// the text cleared.
namespace CityDataResult {

inline bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

inline bool succeed(QString* error)
{
    if (error)
        error->clear();
    return true;
}

}  // namespace CityDataResult
