#pragma once

#include "codereading.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

// The programs' sources read into units of code, for what the programs reach: each function and
// member with its body, each class's own declarations (its members' types, its properties), each
// file's namespace-scope statements and macros; string literals emptied and preprocessor lines set
// apart, so that brackets match.
namespace codeunits {

using codereading::Sources;
using Span = std::pair<qsizetype, qsizetype>;

inline bool wordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A name of capitals, digits and underscores (a macro's).
bool allCaps(QStringView word);

// The closer of the bracket ('(', '[', '{' or '<') at open in code whose literals are emptied, or -1;
// an angle bracket closes within its statement or not at all.
qsizetype closerOf(const QString &code, qsizetype open);

// A piece of code that runs as one: a function, a class's own declarations, or a file's
// namespace-scope statements.
struct Unit {
    int file = -1;
    QList<Span> spans;      // in the file's plain text
    QList<Span> macroSpans; // in the file's macro text: a file's #define lines
    QString owner;          // the class of a member or of a class's own part
    QString name;           // the member or function; empty for a class's own part and a file's part
    QStringList qualifier;  // as written before the name
    qsizetype at = 0;       // where it begins
    qsizetype bodyAt = 0;   // where its code begins (after a function's parameters)
    bool fileLevel = false;
    bool isStatic = false;
    bool framework = false; // the framework runs it once its class is made
    bool local = false;     // static or in an anonymous namespace: only its own file names it
    bool exported = false;  // leaves a shared library: extern "C" or marked so
    QString returnTypeRaw;  // an out-of-line member's return type as written
    bool isVirtual = false, isOverride = false; // as declared in the class
    // A lambda is a unit of its own, written in the unit parent, which runs it only as it uses it:
    // handed to a call or called at once (Run), kept in a local (Local) or a member (Field), or
    // assigned to a name that is either (Assigned); keptIn is that name.
    enum Use { Run, Local, Field, Assigned };
    bool lambda = false;
    int parent = -1;
    Use use = Run;
    QString keptIn;
    Span function; // the whole function the lambda is written in, where a local that keeps it is used
};

// A class as its declarations and definitions give it.
struct ClassInfo {
    QStringList bases;
    QList<int> parts;                   // its own declarations, one unit per place it is declared
    QHash<QString, QList<int>> members; // member -> units that define it
    QSet<QString> declared;             // member functions, with a body or without
    QSet<QString> statics;
    QSet<QString> framework;            // members the framework calls: invokables, properties' accessors
    QSet<QString> virtuals, overrides;  // members declared virtual (or pure), and override (or final)
    QHash<QString, QString> fields;     // member variable -> its type as written
    QHash<QString, QString> returns;    // member function -> its return type as written ("?" where they differ)
    bool plugin = false;                // a plug-in's entry class
    bool qobject = false;               // declares Q_OBJECT
};

// The sources as units, classes and functions; files by their index in paths.
struct Model {
    QStringList paths;
    QList<QString> orig, plain, macros; // as given; literals emptied, preprocessor lines blanked; #define lines

    QList<QList<Span>> classHeads; // per file
    QList<Unit> units;
    QHash<QString, ClassInfo> classes;
    QHash<QString, QStringList> derived;      // class -> the classes that name it as a base
    QHash<QString, QList<int>> functions;     // free function -> units
    QHash<QString, QString> functionReturns;  // free function -> its return type as written ("?" where they differ)
    QHash<QString, QHash<int, QString>> localReturns; // a file's own function -> file -> its return type
    QHash<QString, QStringList> owners;       // member function -> classes that declare it
    QHash<int, int> fileParts;                // file -> the unit of its namespace-scope statements
    QHash<int, QList<int>> lambdas;           // unit -> the lambdas written in it
    QHash<QString, QHash<QString, QString>> forms; // "Ui::Name" -> widget -> class
    QHash<QString, int> formFiles;
    QSet<QString> exportMacros; // macros that stand for extern "C"
    QHash<QString, QString> aliases; // "using Name = Type;", "typedef Type Name;"
    QSet<QString> exportedNames;      // functions declared extern "C" or with such a macro
};

// The sources read: C++ sources and headers into units, forms into their widgets.
Model read(const Sources &sources);

// The span with the spans inside it (in order) taken out.
QList<Span> without(const Span &whole, const QList<Span> &inside);

// A unit's code, its spans joined by line breaks: as read (literals emptied) or as written.
QString unitText(const Model &model, const Unit &unit, bool asWritten = false);

} // namespace codeunits
