/*
 * Turns a set of source texts into one model of classes, functions and forms, and offers the small
 * text helpers for working on it. read first gathers export macros from all sources, then stores
 * each file's texts, parses the C++ ones and lets finish link the results. Files and units are
 * referred to by index, so the per-file lists must stay the same length and units must keep their
 * positions. finish relies on the whole program having been parsed, since a member can be defined
 * in a different file from its class.
 */
#include "codeunits.h"

#include "codeparser.h"
#include "plaincode.h"

#include <QRegularExpression>

#include <functional>

namespace codeunits {

// At least two characters, beginning with a capital: "Q_OBJECT" passes, while "T" and "_A" do not.
bool allCaps(QStringView word)
{
    if (word.size() < 2 || !word.at(0).isUpper())
        return false;
    for (QChar c : word)
        if (!(c.isUpper() || c.isDigit() || c == u'_'))
            return false;
    return true;
}

// Expects open to be the index of a bracket. Only brackets of that same kind are counted, so in
// "(a(b)c)" the depth goes 1, 2, 1, 0 and the result is 6. A '<' may also be a less-than sign, so
// a ';' or brace met before its closer ends the search with -1.
qsizetype closerOf(const QString &code, qsizetype open)
{
    const QChar opener = code.at(open);
    const QChar closer = opener == u'(' ? u')' : opener == u'[' ? u']' : opener == u'<' ? u'>' : u'}';
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == opener)
            ++depth;
        else if (c == closer && --depth == 0)
            return i;
        else if (opener == u'<' && (c == u';' || c == u'{' || c == u'}'))
            return -1;
    }
    return -1;
}

// The same offsets are applied to the original and to the processed texts, so those must keep
// every character at its original position. The newline after each span keeps the last word of one
// from merging with the first of the next.
QString unitText(const Model &model, const Unit &unit, bool asWritten)
{
    QString t;
    for (const Span &s : unit.spans) {
        t += QStringView(asWritten ? model.orig.at(unit.file) : model.plain.at(unit.file)).mid(s.first, s.second - s.first);
        t += QLatin1Char('\n');
    }
    for (const Span &s : unit.macroSpans) {
        t += QStringView(asWritten ? model.orig.at(unit.file) : model.macros.at(unit.file)).mid(s.first, s.second - s.first);
        t += QLatin1Char('\n');
    }
    return t;
}

// Needs inside sorted by start. Taking the maximum end copes with overlapping and nested spans:
// {0,10} without {2,4} and {3,6} gives {0,2} and {6,10}. Empty pieces are not returned.
QList<Span> without(const Span &whole, const QList<Span> &inside)
{
    QList<Span> out;
    qsizetype from = whole.first;
    for (const Span &s : inside) {
        if (s.first > from)
            out << Span{from, s.first};
        from = qMax(from, s.second);
    }
    if (whole.second > from)
        out << Span{from, whole.second};
    return out;
}

namespace {

// The framework's own calls into a class it runs: event handlers and the virtuals of views,
// models, delegates, devices and threads that code marks neither virtual nor override.
bool frameworkName(const QString &name)
{
    static const QRegularExpression names(QStringLiteral(
        "^(?:\\w+Event|event|eventFilter|nativeEvent|sizeHint|minimumSizeHint|heightForWidth|hasHeightForWidth|paint"
        "|run|data|setData|rowCount|columnCount|flags|headerData|roleNames|index|parent|createEditor|setEditorData"
        "|setModelData|updateEditorGeometry|initStyleOption|readData|writeData|bytesAvailable|isSequential"
        "|incomingConnection|filterAcceptsRow|lessThan|mimeData|mimeTypes|dropMimeData|supportedDropActions"
        "|updatePaintNode|componentComplete|classBegin|geometryChange|itemChange|interceptRequest"
        "|acceptNavigationRequest|createWindow|javaScriptConsoleMessage|on_\\w+_\\w+|operator\\W.*|operator\\s.*)$"));
    return names.match(name).hasMatch();
}


// Whether the framework calls the class's virtual member: the member overrides another library's
// class (it is marked override where the class's own lineage first declares it). A virtual the
// project's classes declare runs only where a call reaches it, through the class or a base.
bool calledByFramework(const Model &m, const QString &cls, const QString &member)
{
    const auto declares = [&m, &member](const QString &c) {
        const auto it = m.classes.constFind(c);
        return it != m.classes.cend() && it->declared.contains(member);
    };
    bool marked = false;
    QSet<QString> seen;
    // Tells whether a base of c declares the member, and on the way sets marked if a topmost
    // declarer has it as an override.
    std::function<bool(const QString &)> firstDeclaredAbove = [&](const QString &c) {
        bool above = false;
        for (const QString &base : m.classes.value(c).bases)
            if (base != c && !seen.contains(base) && m.classes.contains(base)) {
                // Recorded before the descent, so that bases naming each other in a circle cannot
                // recurse forever.
                seen.insert(base);
                const bool declaredAbove = firstDeclaredAbove(base);
                // The bases above are asked first: this base is the first declarer only if none of
                // them has the member.
                if (!declaredAbove && declares(base)) {
                    above = true;
                    marked = marked || m.classes.value(base).overrides.contains(member);
                } else
                    above = above || declaredAbove;
            }
        return above;
    };
    const ClassInfo &info = m.classes.value(cls);
    if (!info.overrides.contains(member) && !info.virtuals.contains(member))
        return false;
    // With no declaration above in the project, an override can only be of another library's
    // virtual, whereas a plain virtual is the project's own.
    if (!firstDeclaredAbove(cls))
        return info.overrides.contains(member);
    return marked;
}

// The order of the passes matters: aliases settle owners, owners fill the class tables, and only
// complete tables can tell which members the framework calls.
void finish(Model &m)
{
    // An alias of a class names the class.
    for (auto it = m.aliases.begin(); it != m.aliases.end();)
        if (!m.classes.contains(it.value()) || m.classes.contains(it.key()))
            it = m.aliases.erase(it);
        else
            ++it;
    for (int i = 0; i < m.units.size(); ++i) {
        Unit &u = m.units[i];
        if (u.fileLevel || u.name.isEmpty())
            continue;
        if (!u.qualifier.isEmpty() && m.aliases.contains(u.qualifier.last()))
            u.qualifier.last() = m.aliases.value(u.qualifier.last());
        // An out-of-line definition gets its class from the last part of its qualifier. If that
        // names no known class, such as a namespace, the unit is filed as a free function.
        if (u.owner.isEmpty() && !u.qualifier.isEmpty() && m.classes.contains(u.qualifier.last()))
            u.owner = u.qualifier.last();
        if (u.owner.isEmpty()) {
            m.functions[u.name] << i;
            if (m.exportedNames.contains(u.name))
                u.exported = true;
            continue;
        }
        ClassInfo &info = m.classes[u.owner];
        info.members[u.name] << i;
        info.declared.insert(u.name);
        // The first return type recorded for a name stays, so later overloads do not replace it.
        if (!u.returnTypeRaw.isEmpty() && !info.returns.contains(u.name))
            info.returns.insert(u.name, u.returnTypeRaw);
        if (info.statics.contains(u.name))
            u.isStatic = true;
        if (u.isOverride)
            info.overrides.insert(u.name);
        else if (u.isVirtual && !info.overrides.contains(u.name))
            info.virtuals.insert(u.name);
    }
    // A lambda is its function's: of the class of an out-of-line member too.
    for (Unit &u : m.units)
        if (u.lambda)
            u.owner = m.units.at(u.parent).owner;
    for (auto it = m.classes.cbegin(); it != m.classes.cend(); ++it) {
        // A class listed as its own base is left out, so it never becomes its own derived class.
        for (const QString &base : it.value().bases)
            if (base != it.key())
                m.derived[base] << it.key();
        for (const QString &member : it.value().declared)
            m.owners[member] << it.key();
    }
    for (Unit &u : m.units) {
        if (u.fileLevel || u.name.isEmpty() || u.owner.isEmpty() || u.lambda)
            continue;
        const ClassInfo &info = m.classes[u.owner];
        // Without the tilde a destructor's name equals its class's, so constructors and
        // destructors are both marked here.
        const QString bare = u.name.startsWith(u'~') ? u.name.mid(1) : u.name;
        if (bare == u.owner || info.framework.contains(u.name) || frameworkName(u.name) || calledByFramework(m, u.owner, u.name))
            u.framework = true;
    }
}

} // namespace

Model read(const Sources &sources)
{
    Model m;
    static const QRegularExpression exportMacro(QStringLiteral("^[ \\t]*#[ \\t]*define[ \\t]+(\\w+)\\b[^\\n]*\\bextern\\s*\"C\""),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression formClass(QStringLiteral("<class>(\\w+)</class>"));
    static const QRegularExpression formWidget(QStringLiteral("<widget\\s+class=\"(\\w+)\"\\s+name=\"(\\w+)\""));
    // Done for all sources before parsing, because a macro defined in one file may be used in
    // another. A line such as #define API extern "C" adds API.
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        for (auto e = exportMacro.globalMatch(it.value()); e.hasNext();)
            m.exportMacros.insert(e.next().captured(1));
    QList<int> cppFiles;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // The file's index into paths, orig, classHeads, plain and macros. Each branch below must
        // append to plain and macros, if only an empty string, or the later files' texts would
        // shift.
        const int f = int(m.paths.size());
        m.paths << it.key();
        m.orig << it.value();
        m.classHeads << QList<Span>();
        if (it.key().endsWith(QLatin1String(".qml"))) {
            // A QML file is read as it is written, by what it places and calls.
            m.plain << QString();
            m.macros << QString();
            continue;
        }
        if (it.key().endsWith(QLatin1String(".ui"))) {
            m.plain << QString();
            m.macros << QString();
            const auto top = formClass.match(it.value());
            if (!top.hasMatch())
                continue;
            const QString form = QStringLiteral("Ui::") + top.captured(1);
            m.formFiles.insert(form, f);
            // Maps a widget's name to its class, the reverse of the order in which the pattern
            // captures them.
            QHash<QString, QString> &widgets = m.forms[form];
            for (auto w = formWidget.globalMatch(it.value()); w.hasNext();) {
                const QRegularExpressionMatch match = w.next();
                widgets.insert(match.captured(2), match.captured(1));
            }
            continue;
        }
        QString plain, macros;
        plainCode(it.value(), plain, macros);
        m.plain << plain;
        m.macros << macros;
        cppFiles << f;
    }
    for (int f : std::as_const(cppFiles))
        parseFile(m, f);
    finish(m);
    return m;
}

} // namespace codeunits
