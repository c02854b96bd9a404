#pragma once

#include <QString>

namespace codeunits {

// The code with string and character literals emptied (their quotes kept) and preprocessor lines
// blanked, so that brackets match; the #define lines apart, emptied of literals too.
void plainCode(const QString &code, QString &plain, QString &macros);

} // namespace codeunits
