/*
 * Works out from source text alone which class of the model an expression belongs to. chainType
 * reads an expression from left to right: it types the leading name through variableType,
 * functionReturn or the owning class, then hands the "." and "->" steps to memberReturn or
 * memberField. variableType calls chainType back for an "auto" initializer, and a depth count ends
 * that recursion. Types travel as spelled strings with two markers: "?" means the text does not
 * settle the type, "!" means it leads outside the model's classes and forms. Lookups are cached at
 * first use and not cleared here, so the model has to be complete before the first query.
 */
#include "codetypes.h"

#include <QRegularExpression>

namespace codetypes {

using codeunits::Span;
using codeunits::wordChar;

const ClassInfo &CodeTypes::info(const QString &cls) const
{
    // Static, so that the returned reference stays valid for a class the model lacks; such a class
    // reads as one without bases, members or fields, and callers need no check of their own.
    static const ClassInfo none;
    const auto it = m.classes.constFind(cls);
    return it == m.classes.cend() ? none : it.value();
}

// The unit's text is built once per index. Offsets in Decl and in chainType's ranges count from
// the start of this text, not from the start of the file.
QString CodeTypes::text(int u)
{
    auto it = m_texts.find(u);
    if (it != m_texts.end())
        return it.value();
    return m_texts.insert(u, codeunits::unitText(m, m.units.at(u))).value();
}

// Breadth first, so nearer bases come before farther ones: with D : B, C and both B and C : A, the
// result is B, C, A. The class itself is not in it.
QStringList CodeTypes::ancestors(const QString &cls) const
{
    auto it = m_ancestors.constFind(cls);
    if (it != m_ancestors.cend())
        return it.value();
    QStringList found;
    QStringList todo{cls};
    while (!todo.isEmpty()) {
        const QString c = todo.takeFirst();
        // Bases outside the model are left out. The checks against found and cls list a shared
        // base once and also end the walk if the bases form a cycle.
        for (const QString &b : info(c).bases)
            if (m.classes.contains(b) && !found.contains(b) && b != cls) {
                found << b;
                todo << b;
            }
    }
    m_ancestors.insert(cls, found);
    return found;
}

// The class followed by its ancestors, the order in which returnOf and fieldOf search, so a
// redeclaration in a derived class wins. The result refers to the cache entry itself; the loops
// here that walk it do not ask for another class's lineage meanwhile.
const QStringList &CodeTypes::lineage(const QString &cls) const
{
    auto it = m_lineage.constFind(cls);
    if (it == m_lineage.cend())
        it = m_lineage.insert(cls, QStringList{cls} + ancestors(cls));
    return it.value();
}

// The mirror of ancestors, walking m.derived downwards: direct subclasses first, then theirs, with
// the same guard against repeats and cycles.
QStringList CodeTypes::descendants(const QString &cls) const
{
    auto it = m_descendants.constFind(cls);
    if (it != m_descendants.cend())
        return it.value();
    QStringList found;
    QStringList todo{cls};
    while (!todo.isEmpty()) {
        const QString c = todo.takeFirst();
        for (const QString &d : m.derived.value(c))
            if (!found.contains(d) && d != cls) {
                found << d;
                todo << d;
            }
    }
    m_descendants.insert(cls, found);
    return found;
}

// The classes that declare the member, not merely inherit it: cls and its ancestors first, then,
// if down is set, the subclasses that declare it too. Empty when none of them does.
QStringList CodeTypes::related(const QString &cls, const QString &member, bool down) const
{
    QStringList out;
    for (const QString &c : lineage(cls))
        if (info(c).declared.contains(member))
            out << c;
    if (down)
        for (const QString &c : descendants(cls))
            if (info(c).declared.contains(member))
                out << c;
    return out;
}

bool CodeTypes::isObject(const QString &cls) const
{
    auto it = m_objects.constFind(cls);
    if (it != m_objects.cend())
        return it.value();
    bool object = false;
    // A base the model does not hold can be judged by its spelling alone: "QWidget" matches,
    // "Base" does not. One such base anywhere in the lineage is enough, as is a class flagged
    // qobject.
    static const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]\\w+$"));
    for (const QString &c : lineage(cls)) {
        object = object || info(c).qobject;
        for (const QString &base : info(c).bases)
            object = object || (!m.classes.contains(base) && qtClass.match(base).hasMatch());
    }
    m_objects.insert(cls, object);
    return object;
}

// The argument numbered from 0 at the top level of a template argument list: for
// "QString,QList<int>" and which = 1 it is "QList<int>". Commas inside nested "<>" or "()" do not
// split. Empty when there are fewer arguments.
QString CodeTypes::firstArgument(QStringView args, int which)
{
    int depth = 0;
    int index = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= args.size(); ++i) {
        // One step past the end acts as a comma, so that the last argument is closed by the same
        // branch as the others.
        const QChar c = i < args.size() ? args.at(i) : QChar(u',');
        if (c == u'<' || c == u'(')
            ++depth;
        else if (c == u'>' || c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            if (index == which)
                return args.mid(from, i - from).trimmed().toString();
            ++index;
            from = i + 1;
        }
    }
    return {};
}

// Reduces a spelled type to what it names: "const std::unique_ptr<Foo> &" becomes
// "std::unique_ptr<Foo>" and then "Foo". Containers keep their brackets, so "QList<Foo *>" becomes
// "QList<Foo>".
QString CodeTypes::strip(QString t)
{
    static const QRegularExpression words(QStringLiteral("\\b(?:const|volatile|typename|struct|class|enum)\\b|[*&\\s]"));
    static const QRegularExpression holder(QStringLiteral(
        "^(?:\\w+::)*(?:QPointer|QSharedPointer|QScopedPointer|unique_ptr|shared_ptr|weak_ptr|QWeakPointer|optional"
        "|QScopedArrayPointer|reference_wrapper|QExplicitlySharedDataPointer)<(.*)>$"));
    // Must come before the holder match: that pattern is anchored at both ends and allows no
    // spaces, so a leading "const" or a trailing "&" would hide the holder.
    t.remove(words);
    // Holders may be nested, as in an optional of a shared_ptr; at most four layers are taken off.
    // Taking the first argument also drops a custom deleter.
    for (int guard = 0; guard < 4; ++guard) {
        const auto h = holder.match(t);
        if (!h.hasMatch())
            break;
        t = firstArgument(h.capturedView(1));
    }
    return t;
}

// Maps a spelled type to a class name of the model, to "Ui::Name" for a known form, or to one of
// the two markers. The markers map to themselves, so a result can be passed in again.
QString CodeTypes::classOf(const QString &raw) const
{
    if (raw.isEmpty() || raw == QLatin1String("?"))
        return QStringLiteral("?");
    if (raw == QLatin1String("!"))
        return raw;
    QString t = strip(raw);
    if (t.isEmpty() || t == QLatin1String("auto") || t.startsWith(QLatin1String("decltype")))
        return QStringLiteral("?");
    // Both spellings of a form's class lead to one key: "Ui_Panel" loses three characters and
    // becomes "Ui::Panel". A class the model itself declares under the "Ui_" name is left alone.
    if (t.startsWith(QLatin1String("Ui_")) && !m.classes.contains(t))
        t = QStringLiteral("Ui::") + t.mid(3);
    // Returned with its prefix, by which memberField and memberReturn tell a form from an ordinary
    // class.
    if (t.startsWith(QLatin1String("Ui::")))
        return m.forms.contains(t) ? t : QStringLiteral("!");
    QString base = t;
    // The template arguments go before the qualifiers: in "Foo<ns::Bar>" the last "::" lies inside
    // the brackets, and splitting there first would leave "Bar>" instead of "Foo".
    if (const qsizetype lt = base.indexOf(u'<'); lt >= 0)
        base = base.left(lt);
    base = base.section(QStringLiteral("::"), -1);
    // Aliases are looked up by the bare name, after namespaces are gone, and resolved one step.
    base = m.aliases.value(base, base);
    if (m.classes.contains(base))
        return base;
    if (base.size() == 1)
        return QStringLiteral("?"); // a template's parameter
    return QStringLiteral("!");
}

// What indexing or iterating over the type gives: the first argument for a list or set, the
// second, the mapped value, for a map. "QHash<QString, Foo *>" gives "Foo", since strip has
// already taken the star off.
QString CodeTypes::element(const QString &raw) const
{
    static const QRegularExpression container(QStringLiteral("^(?:\\w+::)*(\\w+)<(.*)>$"));
    static const QSet<QString> lists{
        QStringLiteral("QList"), QStringLiteral("QVector"), QStringLiteral("QVarLengthArray"), QStringLiteral("vector"),
        QStringLiteral("deque"), QStringLiteral("list"), QStringLiteral("array"), QStringLiteral("QSet"), QStringLiteral("set"),
        QStringLiteral("unordered_set"), QStringLiteral("QQueue"), QStringLiteral("QStack")};
    static const QSet<QString> maps{
        QStringLiteral("QHash"), QStringLiteral("QMap"), QStringLiteral("QMultiHash"), QStringLiteral("QMultiMap"),
        QStringLiteral("map"), QStringLiteral("unordered_map"), QStringLiteral("multimap")};
    const QString t = strip(raw);
    if (const auto c = container.match(t); c.hasMatch()) {
        if (lists.contains(c.captured(1)))
            return firstArgument(c.capturedView(2));
        if (maps.contains(c.captured(1)))
            return firstArgument(c.capturedView(2), 1);
    }
    // Not a container: a class of the model stands for its own element and keeps its spelling,
    // anything else is reduced to its marker.
    const QString cls = classOf(raw);
    return cls == QLatin1String("!") || cls == QLatin1String("?") ? cls : raw;
}

bool CodeTypes::isContainer(const QString &raw) const
{
    // These names have to match the two sets in element(). A container known here but not there
    // would reach element() from memberReturn and come back as "!" unless the model declares a
    // class of that name.
    static const QRegularExpression container(QStringLiteral(
        "^(?:\\w+::)*(?:QList|QVector|QVarLengthArray|vector|deque|list|array|QSet|set|unordered_set|QQueue|QStack"
        "|QHash|QMap|QMultiHash|QMultiMap|map|unordered_map|multimap)<"));
    return container.match(strip(raw)).hasMatch();
}

// The return type as the nearest class in the lineage records it, or an empty string when none
// does; the callers choose the marker for that case.
QString CodeTypes::returnOf(const QString &cls, const QString &member) const
{
    for (const QString &c : lineage(cls)) {
        const QHash<QString, QString> &returns = info(c).returns;
        const auto it = returns.constFind(member);
        if (it != returns.cend())
            return it.value();
    }
    return {};
}

QString CodeTypes::fieldOf(const QString &cls, const QString &field) const
{
    for (const QString &c : lineage(cls)) {
        const QHash<QString, QString> &fields = info(c).fields;
        const auto it = fields.constFind(field);
        if (it != fields.cend())
            return it.value();
    }
    return {};
}

// The type that calling the member on a value of this type gives. The order of the tests matters:
// holders, then containers, then classes of the model.
QString CodeTypes::memberReturn(const QString &type, const QString &member) const
{
    static const QSet<QString> elementOf{
        QStringLiteral("at"), QStringLiteral("value"), QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("front"),
        QStringLiteral("back"), QStringLiteral("constFirst"), QStringLiteral("constLast"), QStringLiteral("takeFirst"),
        QStringLiteral("takeLast"), QStringLiteral("takeAt"), QStringLiteral("take")};
    static const QSet<QString> iterators{
        QStringLiteral("find"), QStringLiteral("constFind"), QStringLiteral("begin"), QStringLiteral("end"),
        QStringLiteral("cbegin"), QStringLiteral("cend"), QStringLiteral("constBegin"), QStringLiteral("constEnd")};
    // A holder's own getters give what it holds ("weak.lock()", "ptr.get()").
    static const QRegularExpression holder(QStringLiteral(
        "^\\s*(?:const\\s+)?(?:\\w+::)*(?:QPointer|QSharedPointer|QScopedPointer|unique_ptr|shared_ptr|weak_ptr|QWeakPointer|optional)\\s*<"));
    static const QSet<QString> holderGetters{
        QStringLiteral("get"), QStringLiteral("data"), QStringLiteral("lock"), QStringLiteral("toStrongRef"),
        QStringLiteral("value"), QStringLiteral("release"), QStringLiteral("take"), QStringLiteral("constData")};
    // Tested before isContainer, which looks through holders. For "optional<QList<Foo>>", value()
    // gives the list; the container branch would take "value" for an element getter and answer
    // "Foo".
    if (holderGetters.contains(member) && holder.match(type).hasMatch())
        return type;
    if (isContainer(type)) {
        if (elementOf.contains(member))
            return element(type);
        // An iterator is represented by its container's type. A later "it.value()" then finds the
        // element through elementOf, and "it->field" through the "->" step in chainType.
        if (iterators.contains(member))
            return type;
        // Other container members, such as size(), are not followed.
        return QStringLiteral("?");
    }
    const QString cls = classOf(type);
    if (cls == QLatin1String("?"))
        return cls;
    if (cls == QLatin1String("!") || cls.startsWith(QLatin1String("Ui::")))
        return QStringLiteral("!");
    const QString r = returnOf(cls, member);
    if (!r.isEmpty())
        return r;
    // Reached when no class in the lineage records a return type for the member; get() and data()
    // are then taken as giving the object itself.
    if (member == QLatin1String("get") || member == QLatin1String("data"))
        return type;
    return QStringLiteral("!");
}

QString CodeTypes::memberField(const QString &type, const QString &field) const
{
    const QString cls = classOf(type);
    if (cls == QLatin1String("?"))
        return cls;
    if (cls.startsWith(QLatin1String("Ui::"))) {
        // The form's own table gives the widget's class by its name. A name the form does not list
        // gives "!".
        const QString widget = m.forms.value(cls).value(field);
        return widget.isEmpty() ? QStringLiteral("!") : widget;
    }
    if (cls == QLatin1String("!")) {
        // A pair is no class of the model, but its first or second may well be one, so the answer
        // stays open instead of "!".
        const QString t = strip(type);
        return t.startsWith(QLatin1String("QPair")) || t.contains(QLatin1String("pair<")) ? QStringLiteral("?") : cls;
    }
    const QString f = fieldOf(cls, field);
    return f.isEmpty() ? QStringLiteral("!") : f;
}

qsizetype CodeTypes::closeIn(const QString &t, qsizetype open)
{
    return codeunits::closerOf(t, open);
}

// Finds the opener for the closer at closeAt by scanning backwards, or -1. closeAt must be the
// position of a closer; a character other than ")", "]" or ">" is matched as "}". Only that one
// kind of bracket is counted.
qsizetype CodeTypes::openBack(const QString &t, qsizetype closeAt)
{
    const QChar closer = t.at(closeAt);
    const QChar opener = closer == u')' ? u'(' : closer == u']' ? u'[' : closer == u'>' ? u'<' : u'{';
    int depth = 0;
    for (qsizetype i = closeAt; i >= 0; --i) {
        const QChar c = t.at(i);
        // The closer at closeAt is counted too, so depth is 1 after the first step and returns to
        // 0 at its partner.
        if (c == closer)
            ++depth;
        else if (c == opener && --depth == 0)
            return i;
        else if (closer == u'>' && (c == u';' || c == u'{' || c == u'}'))
            return -1;
    }
    return -1;
}

// Words that can stand where a type, a variable or a called function would. declarations uses this
// to turn down false matches, receiverStart to stop before a statement's own word.
bool CodeTypes::keyword(QStringView word)
{
    static const QSet<QString> words{
        QStringLiteral("return"), QStringLiteral("else"), QStringLiteral("new"), QStringLiteral("delete"),
        QStringLiteral("case"), QStringLiteral("goto"), QStringLiteral("throw"), QStringLiteral("emit"),
        QStringLiteral("Q_EMIT"), QStringLiteral("co_return"), QStringLiteral("co_yield"), QStringLiteral("co_await"),
        QStringLiteral("typedef"), QStringLiteral("using"), QStringLiteral("namespace"), QStringLiteral("operator"),
        QStringLiteral("sizeof"), QStringLiteral("public"), QStringLiteral("private"), QStringLiteral("protected"),
        QStringLiteral("friend"), QStringLiteral("template"), QStringLiteral("typename"), QStringLiteral("class"),
        QStringLiteral("struct"), QStringLiteral("enum"), QStringLiteral("if"), QStringLiteral("while"),
        QStringLiteral("for"), QStringLiteral("switch"), QStringLiteral("do"), QStringLiteral("not"),
        QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("default"), QStringLiteral("break"),
        QStringLiteral("continue"), QStringLiteral("union"), QStringLiteral("virtual"), QStringLiteral("static"),
        QStringLiteral("inline"), QStringLiteral("explicit"), QStringLiteral("override"), QStringLiteral("const"),
        QStringLiteral("final"), QStringLiteral("noexcept"), QStringLiteral("mutable"), QStringLiteral("constexpr")};
    return words.contains(word.toString());
}

// The unit's declarations by name, in text order, found by pattern: a type, optional "*", "&" or
// "const", a name, and then a character that can follow a declared name. A "," or ")" there lets
// parameters count as well. variableType relies on the text order to pick the latest one.
QHash<QString, QList<CodeTypes::Decl>> CodeTypes::declarations(int u)
{
    auto it = m_decls.find(u);
    if (it != m_decls.end())
        return it.value();
    static const QRegularExpression decl(QStringLiteral(
        "(?<![\\w.>:~])((?:const\\s+)?(?:\\w+\\s*::\\s*)*\\w+(?:\\s*<(?:[^<>;{}]|<(?:[^<>;{}]|<[^<>;{}]*>)*>)*>)?(?:\\s*::\\s*\\w+)*)"
        "((?:\\s*(?:[*&]|\\bconst\\b))*\\s*)\\b(\\w+)\\s*(=(?!=)|;|,|\\)|\\[|\\{|:(?!:)|\\()"));
    const QString t = text(u);
    QHash<QString, QList<Decl>> found;
    for (auto d = decl.globalMatch(t); d.hasNext();) {
        const QRegularExpressionMatch match = d.next();
        const QString type = match.captured(1);
        const QString name = match.captured(3);
        static const QRegularExpression wordEnd(QStringLiteral("[\\s:<]"));
        const QString lastWord = type.section(wordEnd, 0, 0);
        // "return value;" has the shape of a declaration with the type "return" and the name
        // "value"; the keyword test drops it.
        if (keyword(name) || keyword(type.section(u' ', -1)) || keyword(lastWord))
            continue;
        // "a && b", "a * b", "a & b": an expression, not a declaration.
        static const QRegularExpression spacedOperator(QStringLiteral("\\s[*&]+\\s"));
        // Spacing decides here: in "Foo *b;" the star touches the name and the match is kept, in
        // "a * b;" it stands free and is dropped. "&&" is accepted after "auto" alone, as in "auto
        // &&x".
        const QString declarator = match.captured(2);
        if ((declarator.contains(QLatin1String("&&")) && strip(type) != QLatin1String("auto"))
            || spacedOperator.match(declarator).hasMatch())
            continue;
        Decl entry;
        entry.at = match.capturedStart(3);
        entry.type = type + match.captured(2);
        const QString term = match.captured(4);
        // Only "auto" needs its initializer; other declarations spell their type, and their
        // initFrom is left as it was. A ":" marks a range-for, whose variable is an element of the
        // expression.
        if (strip(type) == QLatin1String("auto") && (term == QLatin1String("=") || term == QLatin1String(":"))) {
            entry.range = term == QLatin1String(":");
            entry.initFrom = match.capturedEnd(4);
            int depth = 0;
            qsizetype k = entry.initFrom;
            for (; k < t.size(); ++k) {
                const QChar c = t.at(k);
                if (c == u'(' || c == u'[' || c == u'{')
                    ++depth;
                else if (c == u')' || c == u']' || c == u'}') {
                    // A closer at depth 0 belongs to the code around the initializer. In "for
                    // (auto *w : items())" the parentheses of items() balance, and the next ")"
                    // ends the range just after the call.
                    if (depth-- == 0)
                        break;
                } else if ((c == u';' || c == u',') && depth == 0)
                    break;
            }
            entry.initTo = k;
        }
        found[name] << entry;
    }
    return m_decls.insert(u, found).value();
}

// A negative initFrom means that the type is spelled out. Otherwise the initializer is evaluated
// one level deeper, and a range-for takes the element of what that gives.
QString CodeTypes::declaredType(int u, const CodeTypes::Decl &d, int depth)
{
    if (d.initFrom < 0)
        return d.type;
    const QString init = chainType(u, d.initFrom, d.initTo, depth + 1);
    return d.range ? element(init) : init;
}

// Searches from the inside out: the unit itself, the units it is nested in, the owner's fields,
// then globals. The first place that has the name decides, even if its type turns out to be a
// marker.
QString CodeTypes::variableType(int u, const QString &name, qsizetype at, int depth)
{
    const QList<Decl> locals = declarations(u).value(name);
    // Backwards, so that the nearest declaration before the use wins over an earlier one of the
    // same name. Blocks are not told apart.
    for (qsizetype i = locals.size() - 1; i >= 0; --i)
        if (locals.at(i).at < at)
            return declaredType(u, locals.at(i), depth);
    const Unit &unit = m.units.at(u);
    // A lambda sees what the code it is written in declares.
    for (int p = unit.parent; p >= 0; p = m.units.at(p).parent) {
        // The position "at" belongs to the inner unit's text and means nothing in the parent's, so
        // the parent's last declaration of the name is taken.
        const QList<Decl> outer = declarations(p).value(name);
        if (!outer.isEmpty())
            return declaredType(p, outer.last(), depth);
    }
    if (!unit.owner.isEmpty()) {
        const QString f = fieldOf(unit.owner, name);
        if (!f.isEmpty())
            return f;
    }
    // A global of the file, or of its header.
    if (m_stems.isEmpty())
        for (int f = 0; f < m.paths.size(); ++f)
            m_stems[m.paths.at(f).section(u'.', 0, -2)] << f;
    for (int f : m_stems.value(m.paths.at(unit.file).section(u'.', 0, -2))) {
        // A file without a unit for its namespace-scope code has no globals to offer.
        const int part = m.fileParts.value(f, -1);
        if (part < 0)
            continue;
        const QList<Decl> globals = declarations(part).value(name);
        if (!globals.isEmpty())
            return declaredType(part, globals.last(), depth);
    }
    return QStringLiteral("?");
}

// A function recorded for the unit's own file comes before one of the same name elsewhere in the
// model. Empty when neither has a return type.
QString CodeTypes::functionReturn(int u, const QString &name) const
{
    const QString local = m.localReturns.value(name).value(m.units.at(u).file);
    return local.isEmpty() ? m.functionReturns.value(name) : local;
}

// The type of the expression in [from, to) of the unit's text. The first part types the head (a
// parenthesis, a name, a cast, a call or "new"), and the loop at the end follows what is attached
// to it.
QString CodeTypes::chainType(int u, qsizetype from, qsizetype to, int depth)
{
    // Ends cycles: in "auto w = w->next()" the name resolves to its own declaration, which asks
    // for the same initializer again, one level deeper each time.
    if (depth > 6)
        return QStringLiteral("?");
    const QString t = text(u);
    const Unit &unit = m.units.at(u);
    auto skip = [&](qsizetype i) {
        while (i < to && t.at(i).isSpace())
            ++i;
        return i;
    };
    auto wordEnd = [&](qsizetype i) {
        while (i < to && wordChar(t.at(i)))
            ++i;
        return i;
    };
    qsizetype i = skip(from);
    // Leading "&" and "*" are passed over, since strip drops them from a type anyway.
    while (i < to && (t.at(i) == u'&' || t.at(i) == u'*'))
        i = skip(i + 1);
    if (i >= to)
        return QStringLiteral("?");
    QString type;
    if (t.at(i) == u'(') {
        const qsizetype cl = closeIn(t, i);
        if (cl < 0 || cl > to)
            return QStringLiteral("?");
        // "(Foo *)x" gives the text in the parentheses as the type. Without a "*" or "&" the
        // parentheses are read as grouping, and the expression inside is evaluated.
        static const QRegularExpression cCast(QStringLiteral("^\\s*(?:const\\s+)?[\\w:]+\\s*[*&]+\\s*$"));
        const QString inner = t.mid(i + 1, cl - i - 1);
        type = cCast.match(inner).hasMatch() ? inner : chainType(u, i + 1, cl, depth + 1);
        i = cl + 1;
    } else if (wordChar(t.at(i))) {
        QStringList parts;
        QString templateArgument;
        // Collects a qualified name part by part, so "ns::Foo::make" gives three parts. The
        // template argument is cleared on each turn and therefore belongs to the last part.
        for (;;) {
            const qsizetype e = wordEnd(i);
            parts << t.mid(i, e - i);
            i = e;
            qsizetype k = skip(i);
            templateArgument.clear();
            if (k < to && t.at(k) == u'<') {
                const qsizetype g = closeIn(t, k);
                if (g > 0 && g < to) {
                    const qsizetype after = skip(g + 1);
                    // "<" opens template arguments only if "(" or ":" follows the matching ">";
                    // otherwise it is left as a comparison.
                    if (after < to && (t.at(after) == u'(' || t.at(after) == u':')) {
                        templateArgument = t.mid(k + 1, g - k - 1).trimmed();
                        k = after;
                        i = after;
                    }
                }
            }
            if (k + 1 < to && t.at(k) == u':' && t.at(k + 1) == u':') {
                i = skip(k + 2);
                if (i < to && wordChar(t.at(i)))
                    continue;
            }
            break;
        }
        const QString last = parts.last();
        if (parts.first() == QLatin1String("new") && parts.size() >= 1) {
            qsizetype k = skip(i);
            const qsizetype e = wordEnd(k);
            // "new Foo(parent)" is settled by the word after "new" and returns at once; the
            // constructor's arguments are not read.
            return classOf(t.mid(k, e - k)) == QLatin1String("!") ? QStringLiteral("!") : t.mid(k, e - k);
        }
        qsizetype k = skip(i);
        const bool call = k < to && t.at(k) == u'(';
        // Names whose template argument states the result: "qobject_cast<Foo *>(x)" is a "Foo *".
        // findChildren is wrapped in a QList below, so that a loop over it still finds the
        // element.
        static const QSet<QString> casts{
            QStringLiteral("static_cast"), QStringLiteral("dynamic_cast"), QStringLiteral("qobject_cast"),
            QStringLiteral("reinterpret_cast"), QStringLiteral("const_cast"), QStringLiteral("qgraphicsitem_cast"),
            QStringLiteral("findChild"), QStringLiteral("make_unique"), QStringLiteral("make_shared"),
            QStringLiteral("qvariant_cast"), QStringLiteral("value"), QStringLiteral("findChildren"),
            QStringLiteral("staticCast"), QStringLiteral("objectCast"), QStringLiteral("dynamicCast"),
            QStringLiteral("create"), QStringLiteral("place")};
        if (last == QLatin1String("this") && parts.size() == 1) {
            type = unit.owner.isEmpty() ? QStringLiteral("?") : unit.owner;
        } else if (!templateArgument.isEmpty() && casts.contains(last)) {
            type = last == QLatin1String("findChildren") ? QStringLiteral("QList<%1>").arg(templateArgument) : templateArgument;
            if (call) {
                const qsizetype cl = closeIn(t, k);
                i = cl < 0 ? to : cl + 1;
            }
        } else if (call) {
            const qsizetype cl = closeIn(t, k);
            i = cl < 0 ? to : cl + 1;
            if (parts.size() > 1) {
                // The part just before the last one is the qualifier. If it is a class of the
                // model, its lineage alone answers; otherwise it is treated as a namespace and the
                // functions are searched by name.
                const QString q = m.aliases.value(parts.at(parts.size() - 2), parts.at(parts.size() - 2));
                if (m.classes.contains(q)) {
                    const QString r = returnOf(q, last);
                    type = r.isEmpty() ? QStringLiteral("!") : r;
                } else if (const QString r = functionReturn(u, last); !r.isEmpty())
                    type = r;
                else
                    type = m.functions.contains(last) ? QStringLiteral("?") : QStringLiteral("!");
            } else if (!unit.owner.isEmpty() && !related(unit.owner, last, false).isEmpty()) {
                // An unqualified call tries the owner's members before free functions, as name
                // lookup in C++ does. The member is known to exist here, so a missing return type
                // gives "?" rather than "!".
                const QString r = returnOf(unit.owner, last);
                type = r.isEmpty() ? QStringLiteral("?") : r;
            } else if (const QString r = functionReturn(u, last); !r.isEmpty())
                type = r;
            else if (m.classes.contains(last))
                type = last;
            else if (declarations(u).contains(last) || m.functions.contains(last))
                type = QStringLiteral("?");
            else
                type = QStringLiteral("!");
        } else if (parts.size() > 1) {
            const QString q = m.aliases.value(parts.at(parts.size() - 2), parts.at(parts.size() - 2));
            if (m.classes.contains(q)) {
                const QString f = fieldOf(q, last);
                type = f.isEmpty() ? QStringLiteral("!") : f;
            } else
                type = QStringLiteral("?");
        } else {
            // i is now just past the name, so a declaration that this very name belongs to counts
            // as well; the depth limit covers the self-reference this allows.
            type = variableType(u, last, i, depth);
        }
    } else {
        return QStringLiteral("?");
    }
    // Each turn consumes one attached piece: a member, a subscript or a call. Any other character
    // ends the chain, so "a.b() + c" has the type of "a.b()". A bracket without a partner moves i
    // to the end.
    for (;;) {
        i = skip(i);
        if (i >= to)
            break;
        const QChar c = t.at(i);
        const bool arrow = c == u'-' && i + 1 < to && t.at(i + 1) == u'>';
        if (c == u'.' || arrow) {
            i = skip(i + (arrow ? 2 : 1));
            const qsizetype e = wordEnd(i);
            if (e == i)
                return QStringLiteral("?");
            const QString member = t.mid(i, e - i);
            i = skip(e);
            // Explicit template arguments of a member are stepped over, so that the "(" after them
            // is still seen as its call.
            if (i < to && t.at(i) == u'<') {
                const qsizetype g = closeIn(t, i);
                if (g > 0 && g < to)
                    i = skip(g + 1);
            }
            // "it->name" on a container's type means an iterator, so the element's field is
            // wanted. With a call, as in "list->first()", the container's type is kept and
            // memberReturn decides.
            if (arrow && isContainer(type) && !(i < to && t.at(i) == u'('))
                type = element(type);
            if (i < to && t.at(i) == u'(') {
                const qsizetype cl = closeIn(t, i);
                type = memberReturn(type, member);
                i = cl < 0 ? to : cl + 1;
            } else
                type = memberField(type, member);
        } else if (c == u'[') {
            const qsizetype cl = closeIn(t, i);
            type = element(type);
            i = cl < 0 ? to : cl + 1;
        } else if (c == u'(') {
            const qsizetype cl = closeIn(t, i);
            // Calling the result of an expression, such as a stored function object, is not
            // followed.
            type = QStringLiteral("?");
            i = cl < 0 ? to : cl + 1;
        } else
            break;
        // Nothing reached from an outside type is traced back into the model, so the rest of the
        // chain need not be read.
        if (type == QLatin1String("!"))
            return type;
    }
    return type;
}

// Walks backwards from a separator at sep to the start of the expression before it. For the "->"
// in "return a.b(x)->c" it passes "(x)", "b", "." and "a", and stops there because no separator
// comes before. Returns sep itself when no receiver is found.
qsizetype CodeTypes::receiverStart(const QString &t, qsizetype sep)
{
    qsizetype s = sep;
    auto back = [&](qsizetype i) {
        while (i > 0 && t.at(i - 1).isSpace())
            --i;
        return i;
    };
    // One turn takes one operand and the separator before it. After 32 turns the start reached so
    // far is returned.
    for (int guard = 0; guard < 32; ++guard) {
        const qsizetype p = back(s);
        if (p == 0)
            return s;
        const QChar c = t.at(p - 1);
        if (c == u']') {
            const qsizetype o = openBack(t, p - 1);
            if (o < 0)
                return s;
            // A subscript belongs to the operand on its left, so the walk goes on without looking
            // for a separator.
            s = o;
            continue;
        }
        if (c == u')') {
            const qsizetype o = openBack(t, p - 1);
            if (o < 0)
                return s;
            s = o;
            qsizetype q = back(o);
            // In "make<Foo>(x)" the template arguments stand between the name and the "(", and
            // have to be crossed to reach the name.
            if (q > 0 && t.at(q - 1) == u'>') {
                const qsizetype lt = openBack(t, q - 1);
                if (lt > 0)
                    q = back(lt);
            }
            if (q > 0 && wordChar(t.at(q - 1))) {
                qsizetype w = q;
                while (w > 0 && wordChar(t.at(w - 1)))
                    --w;
                // "return (a)->b": the word before the parenthesis is no callee, so the receiver
                // starts at the "(".
                if (!keyword(QStringView(t).mid(w, q - w)))
                    s = w;
            }
        } else if (wordChar(c)) {
            qsizetype w = p;
            while (w > 0 && wordChar(t.at(w - 1)))
                --w;
            if (keyword(QStringView(t).mid(w, p - w)) && QStringView(t).mid(w, p - w) != QLatin1String("this"))
                return s;
            s = w;
        } else
            return s;
        // The walk continues only across "->", "." or "::"; with anything else before the operand,
        // the receiver is complete.
        const qsizetype b = back(s);
        if (b >= 2 && t.at(b - 1) == u'>' && t.at(b - 2) == u'-') {
            s = b - 2;
            continue;
        }
        if (b >= 1 && t.at(b - 1) == u'.' && !(b >= 2 && (t.at(b - 2) == u'.' || t.at(b - 2).isDigit()))) {
            s = b - 1;
            continue;
        }
        if (b >= 2 && t.at(b - 1) == u':' && t.at(b - 2) == u':') {
            s = b - 2;
            continue;
        }
        return s;
    }
    return s;
}

} // namespace codetypes
