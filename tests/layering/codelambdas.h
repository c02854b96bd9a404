#pragma once

#include "codeunits.h"

namespace codeunits {

// The lambdas written in code [from, to) of the file's unit parent (the whole function they are
// written in is function), each made a unit of its own with the lambdas written in it taken out of
// its spans and with how its parent uses it; their spans, in order.
QList<Span> lambdasIn(Model &m, int file, int parent, qsizetype from, qsizetype to, const Span &function);

} // namespace codeunits
