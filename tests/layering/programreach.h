#pragma once

#include "codereading.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What the programs run, read from where each starts: an executable's main(), a shared library's
// exported functions (extern "C", the OBS module's obs_module_* callbacks), and a plug-in's entry
// class (Q_PLUGIN_METADATA) once a program's reached code names the plug-in's file (a loader's
// string). From there, transitively:
// - a class is made where reached code constructs it (new, a factory template, a variable, a
//   form that places it, a registry that makes it by name, a QML file the program loads that
//   places its registered type); its bases are made with it, and its construction runs its
//   constructors, destructor and its own declarations' initialisers, and the members the framework
//   calls on it (overrides of another library's virtuals, invokables, properties' accessors, event
//   handlers, slots a form connects by name);
// - a member runs where reached code calls it or takes its address on a class that is made (a
//   static one whether or not): through an object whose type the code spells (a local, a
//   parameter, a member, a global, a form's widget, a getter's return type, a cast), on the class,
//   its bases and the classes derived from it (so an override runs where a call goes through its
//   base); through an object of unspelled type on every class with a member of that name; a call
//   inside a class goes to its own members first; a name looked up at run time (a signature given
//   to a call that connects, invokes or looks up a method, SLOT(), invokeMethod, a call in a loaded
//   QML file) on every class with the member; text in any other string calls nothing;
// - a lambda runs where the code it is written in hands it to a call or calls it, or, kept in a
//   local or a member, where reached code names that local or member;
// - a free function runs where reached code names it (a call or a pointer to it).
// The shows of windows and the emissions of signals are read on the same code, through the same types.
namespace programreach {

using codereading::Sources;

// A program the build makes, and the sources it lists.
struct Program {
    QString name;
    bool library = false; // a shared library or plug-in: it starts at what it exports
    QStringList files;
};

struct FreeFunction {
    QString name;
    QString where; // file:line
    bool reached = false;
};

// A member of a class the programs make that nothing they run calls.
struct UnrunMember {
    QString cls, name;
    QString where; // file:line of its first definition
};

struct Reach {
    // Each source with only what the programs reach kept (and every class's head), the rest blanked
    // to spaces, line breaks kept so that lines hold; a form is kept whole where a reached class uses it.
    Sources code;
    QSet<QString> made;        // the classes the programs make, a base with each class made from it
    QSet<QString> constructed; // the classes reached code constructs by name
    QSet<QString> called; // "Class::member" a reached call or address names on that class
    QSet<QString> staticallyUsed; // classes whose static functions reached code calls ("C::f(")
    // The signals reached code emits (emit, Q_EMIT or a plain call, invokeMethod by name) as
    // "Class::signal" on the class whose object the code spells, "*::signal" where it does not.
    QSet<QString> emitted;
    // The window classes reached code shows: a show(), exec(), open(), popup() or setVisible() with
    // anything but false, or a member of the class's that shows it, called on an object whose type
    // the code spells or by the class itself; a window handed to a call that shows or runs it
    // ("runModal(&dialog)"); a window made the receiver of a connection to its show slot. A member
    // named show-something that shows nothing (showEvent, showError) is no show.
    QSet<QString> shown;
    QList<FreeFunction> functions;
    QList<UnrunMember> unrunMembers;
};

Reach reach(const Sources &sources, const QList<Program> &programs);

} // namespace programreach
