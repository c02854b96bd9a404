#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading C++ sources as text for the wiring rule: calls, their arguments, classes and their
// members, the class a piece of code is in.
namespace codereading {

using Sources = QHash<QString, QString>; // relative path -> code without comments

// A declared class with its bases and its body.
struct ClassDecl {
    QString name;
    QString file;
    int line = 0;
    QStringList bases;
    QString body;
};

// The line (from 1) of the character at "at".
int lineAt(const QString &code, qsizetype at);
// The position of the closer that matches an opener just before "open", or -1.
qsizetype closing(const QString &code, qsizetype open, QChar opener, QChar closer);
// The top-level arguments of a call whose "(" ends just before open.
QStringList arguments(const QString &code, qsizetype open);
QList<ClassDecl> classesIn(const QString &file, const QString &code);
// The body with what nested braces hold (a nested class's, an inline member's body) blanked.
QString ownBody(const QString &body);
// The names declared in the body's sections whose label matches.
QStringList sectionMembers(const QString &body, const QRegularExpression &label, const QRegularExpression &member);
// Whether code calls a member named name.
bool calls(const QString &code, const QString &name);
// The class whose member the code at "at" is in, or empty.
QString enclosingClass(const QString &code, qsizetype at);
// The type of a connection's sender as the code spells it, or empty.
QString senderType(const Sources &sources, const QString &file, qsizetype at, QString sender);
// Whether the string literal at "at" is given to a call that connects, or heads a brace list.
bool givenToConnect(const QString &code, qsizetype at);
// Whether the string literal at "at" names a member for the meta-object: given to a call that
// connects, invokes or looks up a method, a signal or a slot, or an item of a brace list (a table
// of such names).
bool givenByName(const QString &code, qsizetype at);
// The classes the code constructs: "new C", a factory template given C ("make_unique<C>(",
// "registerWidget<C>("), a form's <class>, a variable of the class ("C c;", "C c(...)") or a
// temporary ("return C(...)"); "C::C(" defines the constructor and constructs nothing.
QStringList constructedIn(const QString &code);

} // namespace codereading
