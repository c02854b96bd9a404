#pragma once

#include "codeunits.h"

namespace codeunits {

// One C++ file of the model read into units: its functions and members (with the lambdas written
// in them), each class's own declarations, the file's namespace-scope statements and macros; the
// classes, their members, fields and return types as it declares them.
void parseFile(Model &m, int file);

} // namespace codeunits
