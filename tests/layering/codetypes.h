#pragma once

#include "codeunits.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The types that code spells, read on the units of the programs' sources: a class's bases and the
// classes derived from it, and the type of an expression before a member access (a local, a
// parameter, a member, a global, a form's widget, a getter's or a function's return type, a cast,
// a container's element, what a smart pointer holds). A type is the project's class, "Ui::Name" for
// a form, "!" for another library's type, or "?" where the code does not say.
namespace codetypes {

using codeunits::ClassInfo;
using codeunits::Model;
using codeunits::Unit;

class CodeTypes
{
public:
    explicit CodeTypes(const Model &model) : m(model) {}

protected:
    const Model &m;

    // A declaration in a unit: its type as written, and for "auto" where its value comes from.
    struct Decl {
        qsizetype at = 0;
        QString type;
        qsizetype initFrom = -1, initTo = -1;
        bool range = false;
    };

    // The class as read (an empty one for a name that is no class of the programs').
    const ClassInfo &info(const QString &cls) const;
    // A unit's code, its spans joined; a copy (shared): the cache may grow while the caller reads it.
    QString text(int u);
    QStringList ancestors(const QString &cls) const;
    // The class and its bases.
    const QStringList &lineage(const QString &cls) const;
    QStringList descendants(const QString &cls) const;
    // The classes whose member a call on an object of cls may run: cls, its bases and the classes
    // derived from it (an override), each that declares the member.
    QStringList related(const QString &cls, const QString &member, bool down = true) const;
    // Whether the class is a QObject or a widget: made by code the reading sees (new, a member,
    // a form, a registry), so that a member runs only once something makes it. A value class
    // (copied, aggregate-initialised, held in containers) counts as made wherever it is named.
    bool isObject(const QString &cls) const;

    // ---- the type of a receiver ----
    // The argument at which (from 0) of a template argument list.
    static QString firstArgument(QStringView args, int which = 0);
    // The type as written without qualifiers, pointers and the smart pointers that hold it.
    static QString strip(QString t);
    // The project's class a type names, "Ui::Name" for a form, "!" for another library's type,
    // "?" where the type is not known.
    QString classOf(const QString &raw) const;
    // What a container holds (a map's value), or the class itself.
    QString element(const QString &raw) const;
    bool isContainer(const QString &raw) const;
    // A member function's return type and a member variable's type as written, in the class or
    // its bases; empty when none of them declares it.
    QString returnOf(const QString &cls, const QString &member) const;
    QString fieldOf(const QString &cls, const QString &field) const;
    // The type of "x.member(...)" and of "x.member" for an x of the type.
    QString memberReturn(const QString &type, const QString &member) const;
    QString memberField(const QString &type, const QString &field) const;
    // The closer of the bracket at open, the opener of the one at closeAt; -1 when none.
    static qsizetype closeIn(const QString &t, qsizetype open);
    static qsizetype openBack(const QString &t, qsizetype closeAt);
    static bool keyword(QStringView word);
    // The declarations of a unit (locals, parameters, a file's globals), by name.
    QHash<QString, QList<Decl>> declarations(int u);
    QString declaredType(int u, const Decl &d, int depth);
    // The type of a variable named at "at" in unit u: a local or parameter declared before it, the
    // unit's class's member, a global of its file or of the file's header.
    QString variableType(int u, const QString &name, qsizetype at, int depth);
    // The return type of a free function called in unit u: its file's own function's, or else the
    // one all functions of that name share ("?" where they differ); empty for none.
    QString functionReturn(int u, const QString &name) const;
    // The type of the expression t[from, to) in unit u.
    QString chainType(int u, qsizetype from, qsizetype to, int depth);
    // Where the receiver of a member access that begins at sep ('.' or the '-' of "->") begins.
    static qsizetype receiverStart(const QString &t, qsizetype sep);

private:
    QHash<int, QString> m_texts;
    QHash<int, QHash<QString, QList<Decl>>> m_decls;
    mutable QHash<QString, QStringList> m_ancestors, m_descendants, m_lineage;
    mutable QHash<QString, bool> m_objects;
    QHash<QString, QList<int>> m_stems; // a file's path without its extension -> the files
};

} // namespace codetypes
