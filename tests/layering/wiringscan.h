#pragma once

#include "codereading.h"
#include "programreach.h"

#include <QList>
#include <QSet>
#include <QString>

// The wiring rule's scan: what the program's sources connect, emit, call and make, and the
// surfaces of theirs that only tests reach.
namespace wiringscan {

using codereading::Sources;

struct Finding {
    QString kind;  // signal, unemitted, setter, class, hidden, empty, function
    QString name;  // Class::member, or Class
    QString where; // file:line
};

// What a set of sources does, read once: the signals it connects ("Class::signal", "*::signal"
// where the code does not name the sender's class), the signals it emits, the setters it calls,
// the classes it constructs.
struct Facts {
    QSet<QString> connected, emitted, called, constructed;
};

Facts factsOf(const Sources &sources);

// The findings over the checked files, given the programs' and the tests' sources and the programs
// the build makes (where each starts).
QList<Finding> scan(const Sources &program, const Sources &tests, const QSet<QString> &checked,
                    const QList<programreach::Program> &programs);

} // namespace wiringscan
