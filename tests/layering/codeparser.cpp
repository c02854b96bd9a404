/*
 * Reads one source file's text into the model with bracket matching and regular expressions
 * instead of a real C++ grammar. The scope walk drives it: a semicolon hands the pending text to
 * the statement reader, and an opening brace is classified by the text before it as a namespace,
 * class, function body or mere initialiser. Namespaces and classes are walked recursively, while
 * function bodies go to the lambda reader. Code outside functions and classes is credited to a
 * per-file unit, which has to exist before the walk starts. Class facts, aliases and return types
 * are merged into tables shared by the files of the model.
 */
#include "codeparser.h"

#include "codelambdas.h"

#include <QRegularExpression>

namespace codeunits {

namespace {

// What was read of a function up to its body or semicolon. The positions are indexes into the
// file's text: qualifierAt is where the qualified name starts, paramsClose the closing
// parenthesis, initColon the colon of a constructor's initialiser list or -1. For "static int
// A::f(int x) const" the name is "f", the qualifier "A", the prefix "static int " and the suffix "
// const". The other members mean nothing unless ok is set.
struct FunctionHead {
    bool ok = false;
    QString name;
    QStringList qualifier;
    qsizetype qualifierAt = 0, paramsClose = 0, initColon = -1;
    QString prefix, suffix;
};

// The result of peel: "at" is where the declaration proper starts, and the flags keep what the
// removed macros said about it, since later steps no longer see them.
struct Peeled {
    qsizetype at = 0;
    bool exported = false, invokable = false, plugin = false, qobject = false;
    QStringList properties;
    QList<Span> macros; // the macros peeled, with their arguments
};

// Holds the file's text by reference into the model, so m.plain must stay unchanged while a parser
// runs. Units are appended to m.units during the walk, so they are addressed by index and not by a
// kept reference.
class Parser
{
public:
    Parser(Model &model, int file) : m(model), file(file), code(model.plain[file]) {}

    // Collects the preprocessor directives first, then walks the text. The directive spans are
    // positions in m.macros[file], not in the text that "code" refers to, which is why they are
    // kept in macroSpans and not in spans.
    void run()
    {
        Unit part;
        part.file = file;
        part.fileLevel = true;
        const QString &macros = m.macros[file];
        for (qsizetype i = 0; i < macros.size();) {
            if (macros.at(i) == u'#') {
                qsizetype end = macros.indexOf(u'\n', i);
                // A backslash before the newline continues the directive, so a "#define" over
                // three lines gives one span. If the text ends first, indexOf gives -1, the loop
                // stops and the span runs to the end.
                while (end > 0 && macros.at(end - 1) == u'\\')
                    end = macros.indexOf(u'\n', end + 1);
                part.macroSpans << Span{i, end < 0 ? macros.size() : end};
                i = end < 0 ? macros.size() : end;
            } else {
                const qsizetype next = macros.indexOf(u'#', i + 1);
                i = next < 0 ? macros.size() : next;
            }
        }
        // Registered before the walk, because scope and statement look the file's unit up through
        // m.fileParts whenever they credit code to it.
        m.fileParts.insert(file, int(m.units.size()));
        m.units << part;
        scope(0, code.size(), QString(), false, false, nullptr);
    }

private:
    Model &m;
    int file;
    const QString &code;

    qsizetype close(qsizetype open) const { return closerOf(code, open); }
    qsizetype skipSpace(qsizetype i, qsizetype to) const
    {
        while (i < to && code.at(i).isSpace())
            ++i;
        return i;
    }
    // The index just after the last non-space character before i.
    qsizetype spaceBack(qsizetype i, qsizetype from = 0) const
    {
        while (i > from && code.at(i - 1).isSpace())
            --i;
        return i;
    }
    QString wordAt(qsizetype i, qsizetype to) const
    {
        qsizetype j = i;
        while (j < to && wordChar(code.at(j)))
            ++j;
        return code.mid(i, j - i);
    }

    // Access labels, macros (with their arguments) and attributes at the head of a declaration.
    Peeled peel(qsizetype from, qsizetype to) const
    {
        static const QRegularExpression label(QStringLiteral(
            "\\G\\s*(?:((?:public|protected|private)(?:\\s+(?:slots|Q_SLOTS))?|signals|Q_SIGNALS)\\s*:(?!:))"));
        // Accepts only white space between the quotes, so it recognises a linkage specification in
        // text whose string contents have been blanked. The same holds for externHead in scope.
        static const QRegularExpression externC(QStringLiteral("\\G\\s*extern\\s*\"\\s*\"\\s*"));
        Peeled p;
        p.at = from;
        for (;;) {
            if (const auto l = label.match(code, p.at); l.hasMatch() && l.capturedEnd() <= to) {
                p.at = l.capturedEnd();
                continue;
            }
            if (const auto e = externC.match(code, p.at); e.hasMatch() && e.capturedEnd() <= to) {
                p.exported = true;
                p.at = e.capturedEnd();
                continue;
            }
            const qsizetype w = skipSpace(p.at, to);
            if (w + 1 < to && code.at(w) == u'[' && code.at(w + 1) == u'[') {
                const qsizetype c = close(w);
                // An unclosed bracket, or one closing beyond the range, ends the peeling with p.at
                // still before it, so the caller sees that text as part of the declaration.
                if (c < 0 || c >= to)
                    break;
                p.at = c + 1;
                continue;
            }
            const QString word = wordAt(w, to);
            if (word.isEmpty() || !allCaps(word))
                break;
            qsizetype after = w + word.size();
            const qsizetype open = skipSpace(after, to);
            const bool called = open < to && code.at(open) == u'(';
            // A word in capitals without arguments counts as a macro only if it has an underscore:
            // "Q_OBJECT" is peeled, while the "FILE" of "FILE *f" stays as the type.
            if (!called && !word.contains(u'_'))
                break;
            QString args;
            if (called) {
                const qsizetype c = close(open);
                if (c < 0 || c >= to)
                    break;
                args = code.mid(open + 1, c - open - 1);
                after = c + 1;
            }
            p.macros << Span{w, after};
            // The names in m.exportMacros are only looked up here, so they have to be collected
            // before the file is parsed.
            if (m.exportMacros.contains(word))
                p.exported = true;
            else if (word == QLatin1String("Q_INVOKABLE") || word == QLatin1String("Q_SCRIPTABLE"))
                p.invokable = true;
            else if (word == QLatin1String("Q_PLUGIN_METADATA"))
                p.plugin = true;
            else if (word == QLatin1String("Q_OBJECT"))
                p.qobject = true;
            else if (word == QLatin1String("Q_PROPERTY")) {
                // "Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)" yields
                // "level" and "setLevel"; the notify signal is not an accessor and is left out.
                static const QRegularExpression accessor(QStringLiteral("\\b(?:READ|WRITE|RESET|BINDABLE)\\s+(\\w+)"));
                for (auto it = accessor.globalMatch(args); it.hasNext();)
                    p.properties << it.next().captured(1);
            }
            p.at = after;
        }
        return p;
    }

    // The name before a parameter list that opens at "open", with where it begins; empty if none.
    QString nameBefore(qsizetype open, qsizetype from, qsizetype *nameAt) const
    {
        qsizetype j = spaceBack(open, from);
        if (j > from && wordChar(code.at(j - 1))) {
            qsizetype s = j;
            while (s > from && wordChar(code.at(s - 1)))
                --s;
            QString name = code.mid(s, j - s);
            // A number before the parenthesis cannot be a name, so the group is no parameter list.
            if (name.at(0).isDigit())
                return {};
            const qsizetype before = spaceBack(s, from);
            if (before > from && code.at(before - 1) == u'~') {
                *nameAt = before - 1;
                return QLatin1Char('~') + name;
            }
            // "operator bool"
            qsizetype o = before;
            while (o > from && wordChar(code.at(o - 1)))
                --o;
            if (code.mid(o, before - o) == QLatin1String("operator")) {
                *nameAt = o;
                return QStringLiteral("operator ") + name;
            }
            *nameAt = s;
            return name;
        }
        // "operator==", "operator()", "operator<<"
        qsizetype s = j;
        // Walks back over the operator's symbols: in "bool operator==(" it stops after "operator",
        // and the word test below then accepts the name. Symbols after another word, as in "n =
        // (", give no name.
        while (s > from && QStringLiteral("=!<>+-*/%&|^~[](),").contains(code.at(s - 1)))
            --s;
        if (s == j)
            return {};
        const qsizetype k = spaceBack(s, from);
        qsizetype o = k;
        while (o > from && wordChar(code.at(o - 1)))
            --o;
        if (code.mid(o, k - o) != QLatin1String("operator"))
            return {};
        *nameAt = o;
        return QStringLiteral("operator") + code.mid(s, j - s).remove(u' ');
    }

    // The specifiers after a parameter list: where they end.
    qsizetype afterSpecifiers(qsizetype k, qsizetype to) const
    {
        static const QRegularExpression spec(QStringLiteral(
            "\\G\\s*(?:const\\b|volatile\\b|override\\b|final\\b|mutable\\b|&&|&|Q_DECL_\\w+|noexcept\\b(?:\\s*\\([^()]*\\))?"
            "|throw\\s*\\([^()]*\\)|\\[\\[[^\\]]*\\]\\]|__attribute__\\s*\\(\\([^()]*\\)\\))"));
        for (;;) {
            const auto s = spec.match(code, k);
            if (!s.hasMatch() || s.capturedEnd() > to || s.capturedLength() == 0)
                break;
            k = s.capturedEnd();
        }
        k = skipSpace(k, to);
        // What follows the arrow is not examined. Returning "to" makes finish treat the head as
        // complete, so "auto f() -> int" is accepted as a function.
        if (k + 1 < to && code.at(k) == u'-' && code.at(k + 1) == u'>')
            return to; // a trailing return type
        return k;
    }

    // Whether a type is written before the (qualified) name at nameAt: "QString Strings::HOTKEY_X("
    // declares a function, "Q_DECLARE_METATYPE(" alone is a macro's use.
    bool typedBefore(qsizetype from, qsizetype nameAt) const
    {
        qsizetype k = spaceBack(nameAt, from);
        // Steps over one qualifier at a time. For "QString Strings::HOTKEY_X(" it moves from the
        // name to before "Strings" and then finds the last letter of "QString", so a type is
        // there. For a macro alone it reaches "from" and answers false.
        while (k - 2 >= from && code.at(k - 1) == u':' && code.at(k - 2) == u':') {
            k = spaceBack(k - 2, from);
            while (k > from && wordChar(code.at(k - 1)))
                --k;
            k = spaceBack(k, from);
        }
        if (k <= from)
            return false;
        const QChar c = code.at(k - 1);
        return wordChar(c) || c == u'*' || c == u'&' || c == u'>';
    }

    // Tries the parenthesised groups of [from, to) from left to right and returns the first that
    // has a usable name before it and an acceptable ending after it. Taking the first matters for
    // constructors: in "A(int x) : m_x(x)" the group after "A" wins before "m_x" is looked at. A
    // result with ok unset means the text is no function, and callers then treat it as a field, a
    // variable or an initialiser.
    FunctionHead functionHead(qsizetype from, qsizetype to) const
    {
        static const QSet<QString> notNames{
            QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"), QStringLiteral("switch"),
            QStringLiteral("return"), QStringLiteral("sizeof"), QStringLiteral("alignof"), QStringLiteral("decltype"),
            QStringLiteral("noexcept"), QStringLiteral("throw"), QStringLiteral("__attribute__"),
            QStringLiteral("alignas"), QStringLiteral("static_assert"), QStringLiteral("catch"),
            QStringLiteral("__declspec"), QStringLiteral("requires")};
        int angle = 0;
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = code.at(i);
            if (c == u'=' && angle == 0) {
                qsizetype dummy = 0;
                // "operator=" and "operator==" name a function; any other '=' starts an initialiser.
                qsizetype e = i;
                // Takes the whole run of symbols, so for "operator==(" the scan resumes at the
                // parenthesis. For "int n = f(2)" no parenthesis follows the run, and the search
                // ends before f(2) can pass for a parameter list. The "= 0" of a pure virtual
                // function is not met here, because its parameter list comes first and is
                // accepted.
                while (e < to && QStringLiteral("=!<>+-*/%&|^~").contains(code.at(e)))
                    ++e;
                const qsizetype open = skipSpace(e, to);
                if (!(open < to && code.at(open) == u'(' && nameBefore(open, from, &dummy).startsWith(QLatin1String("operator"))))
                    return {};
                i = e - 1;
                continue;
            }
            if (c == u'<') {
                // An angle bracket opens template arguments only after a word, a '>' or a ':', and
                // not as part of "operator<" or "<<". The 8 is the length of "operator".
                const qsizetype b = spaceBack(i, from);
                if (b > from && (wordChar(code.at(b - 1)) || code.at(b - 1) == u'>' || code.at(b - 1) == u':')
                    && !code.mid(qMax(from, b - 8), b - qMax(from, b - 8)).endsWith(QLatin1String("operator"))
                    && !(i + 1 < to && code.at(i + 1) == u'<'))
                    ++angle;
                continue;
            }
            if (c == u'>' && angle > 0 && code.at(i - 1) != u'-') {
                --angle;
                continue;
            }
            // Braced and square groups are jumped over whole, so a call inside "int x{f()}" or an
            // attribute is not mistaken for a parameter list.
            if (c == u'{' || c == u'[') {
                const qsizetype cl = close(i);
                if (cl < 0 || cl >= to)
                    return {};
                i = cl;
                continue;
            }
            // Parentheses inside template arguments are passed by: "std::function<void(int)> done"
            // has depth 1 at its parenthesis and ends up as a field.
            if (c != u'(' || angle > 0)
                continue;
            const qsizetype cl = close(i);
            if (cl < 0 || cl >= to)
                return {};
            qsizetype nameAt = 0;
            QString name = nameBefore(i, from, &nameAt);
            if (name == QLatin1String("operator()")) {
                // The group was the operator's name; the parameters follow.
                const qsizetype params = skipSpace(cl + 1, to);
                if (params < to && code.at(params) == u'(') {
                    const qsizetype pc = close(params);
                    if (pc < 0 || pc >= to)
                        return {};
                    FunctionHead h = finish(from, to, name, nameAt, pc);
                    if (h.ok)
                        return h;
                }
            } else if (!name.isEmpty() && !notNames.contains(name)
                       && !(allCaps(name) && name.contains(u'_') && !typedBefore(from, nameAt))) {
                FunctionHead h = finish(from, to, name, nameAt, cl);
                if (h.ok)
                    return h;
            }
            // A rejected group is skipped and the next one tried: in "decltype(a) f(int b)" the
            // first group follows a word from notNames, and the second gives "f".
            i = cl;
        }
        return {};
    }

    // Decides from what follows the parameter list whether this is a function, and only then fills
    // in the rest. It accepts the end of the range, a single colon, which starts an initialiser
    // list, and "= 0", "= default" or "= delete". Anything else, such as a second parenthesised
    // group, leaves ok unset so that functionHead goes on searching.
    FunctionHead finish(qsizetype from, qsizetype to, const QString &name, qsizetype nameAt, qsizetype paramsClose) const
    {
        FunctionHead h;
        const qsizetype k = afterSpecifiers(paramsClose + 1, to);
        if (k >= to)
            h.ok = true;
        else if (code.at(k) == u':' && !(k + 1 < to && code.at(k + 1) == u':')) {
            h.ok = true;
            h.initColon = k;
        } else if (code.at(k) == u'=') {
            // The text is cut at "to" so that the pattern's end anchor falls on the end of this
            // declaration, not on the end of the file.
            static const QRegularExpression special(QStringLiteral("\\G=\\s*(?:0|default|delete)\\s*$"));
            h.ok = special.match(code.left(to), k).hasMatch();
        }
        if (!h.ok)
            return h;
        h.name = name;
        h.paramsClose = paramsClose;
        // Keeps "= 0" when there is one, which memberDeclared needs to recognise a pure virtual
        // function.
        h.suffix = code.mid(paramsClose + 1, (h.initColon >= 0 ? h.initColon : to) - paramsClose - 1);
        // The qualifier: "A::B::name", template arguments left out.
        qsizetype q = nameAt;
        // Reads the qualifier from right to left, hence the prepend: "A<T>::B::f" first gives "B",
        // then steps over "<T>" by counting angle brackets and gives "A". Afterwards q is at "A",
        // so the prefix holds only what stands before the whole qualified name.
        for (;;) {
            qsizetype b = spaceBack(q, from);
            if (!(b - 2 >= from && code.at(b - 1) == u':' && code.at(b - 2) == u':'))
                break;
            b = spaceBack(b - 2, from);
            if (b > from && code.at(b - 1) == u'>') {
                int depth = 0;
                qsizetype t = b - 1;
                for (; t >= from; --t) {
                    if (code.at(t) == u'>')
                        ++depth;
                    else if (code.at(t) == u'<' && --depth == 0)
                        break;
                }
                b = spaceBack(t, from);
            }
            qsizetype s = b;
            while (s > from && wordChar(code.at(s - 1)))
                --s;
            if (s == b)
                break;
            h.qualifier.prepend(code.mid(s, b - s));
            q = s;
        }
        h.qualifierAt = q;
        const qsizetype start = declarationStart(from, q);
        h.prefix = code.mid(start, q - start);
        return h;
    }

    // Where a declaration whose name is at nameAt begins: after what ends before it (a macro's
    // arguments, a macro-made function "f(...) BODY(...)").
    qsizetype declarationStart(qsizetype from, qsizetype nameAt) const
    {
        // The start moves past each closing parenthesis or brace outside angle brackets: in
        // "SETUP(x) int f(" it ends up after "SETUP(x)". A bracket within "template <...>" does
        // not move it, so the template prefix stays with the function.
        int angle = 0;
        qsizetype start = from;
        for (qsizetype k = from; k < nameAt; ++k) {
            const QChar c = code.at(k);
            if (c == u'<')
                ++angle;
            else if (c == u'>' && angle > 0)
                --angle;
            else if ((c == u')' || c == u'}') && angle == 0)
                start = k + 1;
        }
        return start;
    }

    // Reduces a prefix to the bare type with single spaces: "static inline const QString &"
    // becomes "const QString &". A constructor's "explicit" leaves an empty string, which callers
    // take as no return type.
    static QString returnType(QString prefix)
    {
        static const QRegularExpression specifiers(QStringLiteral(
            "\\b(?:static|inline|virtual|explicit|constexpr|consteval|friend|extern|Q_INVOKABLE|Q_SLOT|Q_SIGNAL|Q_SCRIPTABLE"
            "|Q_REQUIRED_RESULT|Q_DECL_\\w+|typename)\\b|\\btemplate\\s*<[^;{}]*>|\\[\\[[^\\]]*\\]\\]"));
        prefix.remove(specifiers);
        return prefix.simplified();
    }

    // Creates the class's entry even when it has no bases. The list is split at commas outside
    // angle brackets, so "public QObject, private ns::Base<int, 3>" gives "QObject" and "Base".
    // Classes are keyed by bare name, so heads with the same name add to one entry, and a base
    // already listed is not repeated.
    void classHead(const QString &name, QStringView bases)
    {
        ClassInfo &info = m.classes[name];
        int depth = 0;
        QString current;
        auto flush = [&] {
            QString base = current;
            static const QRegularExpression access(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
            base.remove(access);
            base = base.trimmed();
            // Template arguments go before the qualifier does; the other way round, "Base<ns::X>"
            // would be cut at the inner "::" and leave "X>".
            if (const qsizetype lt = base.indexOf(u'<'); lt >= 0)
                base = base.left(lt).trimmed();
            base = base.section(QStringLiteral("::"), -1).trimmed();
            if (!base.isEmpty() && !info.bases.contains(base))
                info.bases << base;
            current.clear();
        };
        for (QChar c : bases) {
            if (c == u'<')
                ++depth;
            else if (c == u'>')
                --depth;
            if (c == u',' && depth == 0)
                flush();
            else
                current += c;
        }
        // The last base has no comma after it, so it is flushed here; with an empty list this adds
        // nothing.
        flush();
    }

    // Records a member function in its class's sets, both for plain declarations, through
    // statement, and for bodies written in the class, through scope. A qualified name, as in a
    // friend declaration of another class's member, is not this class's and is ignored.
    void memberDeclared(const QString &owner, const FunctionHead &h, const Peeled &p)
    {
        ClassInfo &info = m.classes[owner];
        if (!h.qualifier.isEmpty())
            return;
        info.declared.insert(h.name);
        static const QRegularExpression isStatic(QStringLiteral("\\bstatic\\b"));
        static const QRegularExpression isVirtual(QStringLiteral("\\bvirtual\\b|=\\s*0"));
        static const QRegularExpression overrides(QStringLiteral("\\b(?:override|final)\\b"));
        if (isStatic.match(h.prefix).hasMatch())
            info.statics.insert(h.name);
        if (p.invokable)
            info.framework.insert(h.name);
        // An override is kept out of the virtuals even if "virtual" is written as well, so the two
        // sets separate functions that start a virtual chain from those that replace one.
        if (overrides.match(h.suffix).hasMatch())
            info.overrides.insert(h.name);
        else if (isVirtual.match(h.prefix + h.suffix).hasMatch())
            info.virtuals.insert(h.name);
        const QString type = returnType(h.prefix);
        if (!type.isEmpty() && h.name != owner) {
            // Overloads share one entry. If their types differ it becomes "?", and it stays so,
            // because a later type differs from "?" too.
            auto it = info.returns.find(h.name);
            if (it == info.returns.end())
                info.returns.insert(h.name, type);
            else if (it.value() != type)
                it.value() = QStringLiteral("?");
        }
    }

    // Reads a class-scope statement that is no function as one or more fields. For "int a = 1, b,
    // c[3]" the declarators become "int a ", " b" and " c[3]"; the first supplies the type "int"
    // and the name "a", and the others add "b" and "c" with the same type. Statements such as
    // "using", "friend" or a forward declaration give no field.
    void fieldsDeclared(const QString &owner, qsizetype from, qsizetype to)
    {
        QString text = code.mid(from, to - from);
        // Initialisers out: braces, and what follows '=' up to the next declarator.
        QString flat;
        int paren = 0, angle = 0, brace = 0;
        bool skipping = false;
        QStringList declarators;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'{')
                ++brace;
            else if (c == u'}') {
                --brace;
                continue;
            }
            if (brace > 0)
                continue;
            if (c == u'(')
                ++paren;
            else if (c == u')')
                --paren;
            else if (c == u'<' && !skipping)
                ++angle;
            else if (c == u'>' && angle > 0 && !skipping)
                --angle;
            // From '=' to the next top-level comma nothing is copied. Angle brackets are not
            // counted meanwhile, so a comparison in an initialiser cannot hide the comma that
            // follows it.
            if (paren == 0 && angle == 0 && c == u'=')
                skipping = true;
            if (paren == 0 && angle == 0 && c == u',') {
                declarators << flat;
                flat.clear();
                skipping = false;
                continue;
            }
            if (!skipping)
                flat += c;
        }
        declarators << flat;
        static const QRegularExpression first(QStringLiteral(
            "^\\s*(?:(?:static|mutable|constexpr|inline|thread_local|volatile)\\s+)*(.*?[\\w>*&\\s])\\s*\\b(\\w+)\\s*(?:\\[[^\\]]*\\])?\\s*$"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression more(QStringLiteral("^[\\s*&]*(\\w+)\\s*(?:\\[[^\\]]*\\])?\\s*$"));
        static const QRegularExpression skip(QStringLiteral("^\\s*(?:using|typedef|friend|enum|static_assert|class|struct|union|template)\\b"));
        if (skip.match(declarators.first()).hasMatch())
            return;
        const auto f = first.match(declarators.first());
        if (!f.hasMatch())
            return;
        QString type = f.captured(1).trimmed();
        if (type.isEmpty() || type == QLatin1String("return"))
            return;
        ClassInfo &info = m.classes[owner];
        info.fields.insert(f.captured(2), type);
        // Later names get the first declarator's type text; a '*' or '&' of their own is matched
        // but not added to it.
        for (qsizetype i = 1; i < declarators.size(); ++i)
            if (const auto n = more.match(declarators.at(i)); n.hasMatch())
                info.fields.insert(n.captured(1), type);
    }

    // A free function's return type; "?" where functions of that name differ in it, so that the
    // reading does not depend on which file it read first.
    void noteReturn(const QString &name, const QString &type)
    {
        if (type.isEmpty())
            return;
        auto it = m.functionReturns.find(name);
        if (it == m.functionReturns.end())
            m.functionReturns.insert(name, type);
        else if (it.value() != type)
            it.value() = QStringLiteral("?");
    }

    // Handles text that ended without a body, [from, to) excluding the semicolon. With no owner it
    // is a function declaration, an alias or file-level code; with an owner it is a member
    // function or fields. externC tells that an enclosing linkage block exports the names declared
    // here.
    void statement(qsizetype from, qsizetype to, const QString &owner, bool externC)
    {
        const Peeled p = peel(from, to);
        if (owner.isEmpty())
            for (const Span &macro : p.macros)
                m.units[m.fileParts.value(file)].spans << macro;
        else if (p.qobject)
            m.classes[owner].qobject = true;
        const qsizetype at = skipSpace(p.at, to);
        // Nothing is left but labels and macros, or the statement was empty, as between a class's
        // closing brace and its semicolon. Property accessors still have to be recorded.
        if (at >= to) {
            if (!owner.isEmpty())
                addProperties(owner, p);
            return;
        }
        static const QRegularExpression alias(QStringLiteral(
            "^\\s*(?:using\\s+(\\w+)\\s*=\\s*(?:typename\\s+)?([\\w:]+)\\s*(?:<[^;]*>)?\\s*$"
            "|typedef\\s+(?:(?:class|struct)\\s+)?([\\w:]+)\\s*(?:<[^;]*>)?\\s*[*&]?\\s*(\\w+)\\s*$)"),
            QRegularExpression::DotMatchesEverythingOption);
        // Keeps only the target's last name without template arguments: "using Map =
        // ns::Table<int>" maps "Map" to "Table". A typedef fills captures 3 and 4 instead, with
        // the target first.
        if (const auto a = alias.match(QStringView(code).mid(at, to - at)); a.hasMatch()) {
            if (!a.captured(1).isEmpty())
                m.aliases.insert(a.captured(1), a.captured(2).section(QStringLiteral("::"), -1));
            else
                m.aliases.insert(a.captured(4), a.captured(3).section(QStringLiteral("::"), -1));
            return;
        }
        if (owner.isEmpty()) {
            const FunctionHead h = functionHead(at, to);
            if (h.ok && !allCaps(h.name)) {
                // Text before the declaration's real start, such as a macro call, belongs to the
                // file's unit; the declaration itself adds no span.
                if (const qsizetype begin = declarationStart(at, h.qualifierAt); begin > at)
                    m.units[m.fileParts.value(file)].spans << Span{at, begin};
                if (h.qualifier.isEmpty()) {
                    const QString type = returnType(h.prefix);
                    noteReturn(h.name, type);
                    if (externC || p.exported)
                        m.exportedNames.insert(h.name);
                }
                return;
            }
            // Variables, their initialisers and other remaining text count as the file's code. The
            // extra position takes in the semicolon, and qMin guards a last statement that ends
            // with the text.
            m.units[m.fileParts.value(file)].spans << Span{from, qMin(to + 1, code.size())};
            return;
        }
        addProperties(owner, p);
        if (p.plugin)
            m.classes[owner].plugin = true;
        const FunctionHead h = functionHead(at, to);
        if (h.ok)
            memberDeclared(owner, h, p);
        else
            fieldsDeclared(owner, at, to);
    }

    // Accessors named in a property go into the framework set, the same one memberDeclared uses
    // for invokable functions.
    void addProperties(const QString &owner, const Peeled &p)
    {
        for (const QString &accessor : p.properties)
            m.classes[owner].framework.insert(accessor);
        if (p.plugin)
            m.classes[owner].plugin = true;
    }

    // Walks [from, to), the inside of a namespace, linkage block or class, or the whole file. An
    // empty owner means namespace level. "local" is set inside an unnamed namespace and is
    // inherited by what is nested in it. "nested", if given, receives the spans of the classes and
    // functions found directly here, so that an enclosing class can leave them out of its own.
    void scope(qsizetype from, qsizetype to, const QString &owner, bool local, bool externC, QList<Span> *nested)
    {
        static const QRegularExpression namespaceHead(QStringLiteral("^\\s*(?:inline\\s+)?namespace\\b\\s*([\\w:]*)\\s*$"));
        static const QRegularExpression externHead(QStringLiteral("^\\s*extern\\s*\"\\s*\"\\s*$"));
        static const QRegularExpression enumHead(QStringLiteral("^\\s*(?:typedef\\s+)?enum\\b"));
        static const QRegularExpression templatePrefix(QStringLiteral("^\\s*template\\s*<"));
        static const QRegularExpression classHeadRe(QStringLiteral(
            "^\\s*(?:typedef\\s+|friend\\s+)?(?:class|struct|union)\\b\\s*(?:(?:[A-Z][A-Z0-9_]*_[A-Z0-9_]*\\b|alignas\\s*\\([^)]*\\)|\\[\\[[^\\]]*\\]\\])\\s+)*(?:\\w+\\s*::\\s*)*(\\w*)\\s*(?:final\\s*)?(?::(?!:)\\s*(.*))?$"),
            QRegularExpression::DotMatchesEverythingOption);
        // stmt marks where the pending statement starts and i is the reading position. Moving both
        // ends a statement; moving only i past a brace group keeps that group within it.
        qsizetype stmt = from;
        qsizetype i = from;
        while (i < to) {
            const QChar c = code.at(i);
            if (c == u';') {
                statement(stmt, i, owner, externC);
                stmt = ++i;
                continue;
            }
            if (c == u'}') {
                stmt = ++i;
                continue;
            }
            if (c == u'(' || c == u'[') {
                const qsizetype cl = close(i);
                // Jumps over the group, so semicolons and braces inside parentheses, such as a
                // lambda passed as an argument, do not split the statement. An unclosed group
                // takes the rest of the scope.
                i = cl < 0 || cl >= to ? to : cl + 1;
                continue;
            }
            if (c != u'{') {
                ++i;
                continue;
            }
            qsizetype cl = close(i);
            // A brace without a partner in this range is taken to close at the end of the scope,
            // so the walk still finishes.
            const qsizetype end = cl < 0 || cl >= to ? to : cl;
            const Peeled p = peel(stmt, i);
            // Macros before a namespace-scope declaration ("INT1(setLevel, int)") are the file's.
            if (owner.isEmpty())
                for (const Span &macro : p.macros)
                    m.units[m.fileParts.value(file)].spans << macro;
            else if (p.qobject)
                m.classes[owner].qobject = true;
            const QString head = code.mid(p.at, i - p.at);
            if (const auto ns = namespaceHead.match(head); ns.hasMatch()) {
                // The owner is cleared because namespace members belong to no class.
                scope(i + 1, end, QString(), local || ns.captured(1).isEmpty(), externC, nullptr);
                stmt = i = end + 1;
                continue;
            }
            if (externHead.match(code.mid(stmt, i - stmt)).hasMatch() || (p.exported && head.trimmed().isEmpty())) {
                scope(i + 1, end, owner, local, true, nested);
                stmt = i = end + 1;
                continue;
            }
            qsizetype at = skipSpace(p.at, i);
            if (enumHead.match(QStringView(code).mid(at, i - at)).hasMatch()) {
                // stmt stays put, so the enum reaches statement as a whole at its semicolon: in a
                // class it gives no field, elsewhere it is the file's code.
                i = end + 1;
                continue;
            }
            // "template <...>" before a class or a function.
            if (templatePrefix.match(QStringView(code).mid(at, i - at)).hasMatch()) {
                const qsizetype lt = code.indexOf(u'<', at);
                // Counts angle brackets to find the end of the parameter list, as in "template
                // <class T, class U = A<T>> class X", where the depth reaches 2. The head proper
                // is then matched from after it.
                int depth = 0;
                qsizetype t = lt;
                for (; t < i; ++t) {
                    if (code.at(t) == u'<')
                        ++depth;
                    else if (code.at(t) == u'>' && --depth == 0)
                        break;
                }
                if (t < i)
                    at = skipSpace(t + 1, i);
            }
            // The pattern must reach the brace, so "struct Point make() {" does not match as a
            // class and goes on to the function test.
            if (const auto ch = classHeadRe.match(QStringView(code).mid(at, i - at)); ch.hasMatch()) {
                const QString name = ch.captured(1);
                if (name.isEmpty()) {
                    // An anonymous struct or union: its members are the enclosing scope's.
                    i = end + 1;
                    continue;
                }
                classHead(name, ch.capturedView(2));
                m.classHeads[file] << Span{at, i + 1};
                Unit part;
                part.file = file;
                part.owner = name;
                part.at = at;
                part.bodyAt = 0;
                // The index is taken before the recursive walk, which appends the units of the
                // class's members after this one. The spans are set afterwards, once it is known
                // what to leave out.
                const int index = int(m.units.size());
                m.units << part;
                m.classes[name].parts << index;
                QList<Span> inner;
                scope(i + 1, end, name, local, externC, &inner);
                QList<Span> own;
                // The class keeps the gaps between its nested classes and functions. With a body
                // of 10 to 50 and inner spans 15 to 25 and 30 to 40, it owns 10 to 15, 25 to 30
                // and 40 to 50.
                qsizetype from2 = i + 1;
                for (const Span &s : std::as_const(inner)) {
                    if (s.first > from2)
                        own << Span{from2, s.first};
                    from2 = qMax(from2, s.second);
                }
                if (end > from2)
                    own << Span{from2, end};
                m.units[index].spans = own;
                if (nested)
                    nested->append(Span{at, end + 1});
                stmt = i = end + 1;
                continue;
            }
            const FunctionHead h = functionHead(at, i);
            if (h.ok) {
                if (h.initColon >= 0) {
                    // A brace that initialises a member inside the constructor's list: "m_x{...}".
                    const qsizetype b = spaceBack(i, at);
                    // In "A() : m_x{1}, m_y(2) {" the first brace follows a word and is skipped
                    // with its contents. The second follows a parenthesis, so it opens the body.
                    // After "m_x{1} {" the body's brace follows '}', which also passes.
                    if (b > h.initColon && (wordChar(code.at(b - 1)) || code.at(b - 1) == u'>')) {
                        i = end + 1;
                        continue;
                    }
                }
                const qsizetype begin = declarationStart(at, h.qualifierAt);
                if (owner.isEmpty() && begin > at)
                    m.units[m.fileParts.value(file)].spans << Span{at, begin};
                at = begin;
                Unit u;
                u.file = file;
                u.spans = {Span{at, qMin(end + 1, code.size())}};
                u.at = at;
                // Relative to the unit's start and just after the parameter list: 12 for "int
                // f(int x) {". A constructor's initialiser list therefore counts as part of the
                // body.
                u.bodyAt = h.paramsClose + 1 - at;
                u.name = h.name;
                u.qualifier = h.qualifier;
                u.owner = owner;
                static const QRegularExpression isStatic(QStringLiteral("\\bstatic\\b"));
                static const QRegularExpression isVirtual(QStringLiteral("\\bvirtual\\b"));
                static const QRegularExpression overrides(QStringLiteral("\\b(?:override|final)\\b"));
                const QString prefix = code.mid(at, h.qualifierAt - at);
                u.isStatic = isStatic.match(prefix).hasMatch();
                u.framework = p.invokable;
                u.isOverride = overrides.match(h.suffix).hasMatch();
                u.isVirtual = !u.isOverride && isVirtual.match(prefix).hasMatch();
                // A header's static or anonymous functions are its includers' too.
                u.local = !m.paths.at(file).endsWith(QLatin1String(".h"))
                          && (local || (owner.isEmpty() && h.qualifier.isEmpty() && u.isStatic));
                u.exported = externC || p.exported;
                if (!owner.isEmpty()) {
                    memberDeclared(owner, h, p);
                    addProperties(owner, p);
                }
                else if (h.qualifier.isEmpty()) {
                    // A free function's type goes to one of two tables; a member defined outside
                    // its class keeps the type in its own unit instead.
                    const QString type = returnType(h.prefix);
                    // A file's own function answers its file's calls, whatever other files' say.
                    if (u.local && !type.isEmpty())
                        m.localReturns[h.name].insert(file, type);
                    else
                        noteReturn(h.name, type);
                } else
                    u.returnTypeRaw = returnType(h.prefix);
                const Span whole = u.spans.first();
                const int index = int(m.units.size());
                m.units << u;
                // The unit is already in the model, because lambdasIn reads its owner and
                // qualifier through the index. Reading starts after the parameters, so lambdas in
                // a constructor's initialiser list are found too, and their spans are then cut out
                // of the function's.
                m.units[index].spans = without(whole, lambdasIn(m, file, index, h.paramsClose + 1, whole.second, whole));
                if (nested)
                    nested->append(whole);
                stmt = i = end + 1;
                continue;
            }
            // An initialiser's braces ("= {", "x{...}", a lambda's body): part of the statement.
            i = end + 1;
        }
        // Text left without a semicolon, such as a macro on the last line of a class, is still
        // read as a statement.
        if (stmt < to && !QStringView(code).mid(stmt, to - stmt).trimmed().isEmpty())
            statement(stmt, to, owner, externC);
    }
};

} // namespace

// Expects the model's plain text, macro text and path for this file to be filled in already. It
// appends units and never clears earlier ones, so a second call for the same file would add them
// again.
void parseFile(Model &m, int file)
{
    Parser(m, file).run();
}

} // namespace codeunits
