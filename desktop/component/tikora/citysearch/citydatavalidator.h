#pragma once

#include <QString>

struct CityDataManifest;

enum class CityDataValidationMode {
    Basic = 0, // each database a non-empty regular file that opens read-only and has its table
    Full = 1,  // Basic, plus size and digest against a given manifest, plus SQLite's quick check
};

namespace CityDataValidator {
// Checks the three databases of root; changes nothing on disk. manifest may be null.
bool validateDirectory(const QString& root, const CityDataManifest* manifest, CityDataValidationMode mode,
                       QString* error);
} // namespace CityDataValidator
