#include "codeunits.h"

#include <QRegularExpression>

#include <functional>

namespace codeunits {

bool allCaps(QStringView word)
{
    if (word.size() < 2 || !word.at(0).isUpper())
        return false;
    for (QChar c : word)
        if (!(c.isUpper() || c.isDigit() || c == u'_'))
            return false;
    return true;
}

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

// ---- reading the sources into units ----

// The code with string and character literals emptied (their quotes kept) and preprocessor lines
// blanked, so that brackets match; the #define lines apart, emptied of literals too.
void plainCode(const QString &code, QString &plain, QString &macros)
{
    plain = code;
    macros = QString(code.size(), u' ');
    const qsizetype n = code.size();
    bool lineStart = true;
    qsizetype defineEnd = -1; // inside a #define line, up to here
    auto blank = [&](qsizetype from, qsizetype to, bool keepInMacro) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (code.at(k) != u'\n') {
                plain[k] = u' ';
                if (!keepInMacro)
                    macros[k] = u' ';
            }
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = code.at(i);
        const bool inDefine = i < defineEnd;
        if (c == u'\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == u'#') {
            qsizetype j = i;
            while (j < n && !(code.at(j) == u'\n' && (j == 0 || code.at(j - 1) != u'\\')))
                ++j;
            static const QRegularExpression define(QStringLiteral("^#\\s*define\\b"));
            if (define.match(QStringView(code).mid(i, j - i)).hasMatch()) {
                for (qsizetype k = i; k < j; ++k)
                    macros[k] = code.at(k);
                defineEnd = j;
                blank(i, j, true);
                // Literals inside the macro are emptied in the macro text.
                lineStart = false;
                ++i;
                continue;
            }
            blank(i, j, false);
            i = j;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        qsizetype end = -1;
        if (c == u'R' && i + 1 < n && code.at(i + 1) == u'"' && (i == 0 || !wordChar(code.at(i - 1)))) {
            const qsizetype open = code.indexOf(u'(', i + 2);
            if (open > 0 && open - i - 2 <= 16) {
                const QString closer = QLatin1Char(')') + code.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype at = code.indexOf(closer, open + 1);
                end = at < 0 ? n : at + closer.size();
                // Keep R" and the closing quote, empty what is between.
                for (qsizetype k = i + 2; k < end - 1; ++k)
                    if (code.at(k) != u'\n') {
                        plain[k] = u' ';
                        macros[k] = u' ';
                    }
                i = end;
                continue;
            }
        }
        if (c == u'"' || (c == u'\'' && !(i > 0 && code.at(i - 1).isDigit()))) {
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (code.at(j) == u'\\') {
                    ++j;
                    continue;
                }
                if (code.at(j) == c || code.at(j) == u'\n')
                    break;
            }
            for (qsizetype k = i + 1; k < j && k < n; ++k) {
                plain[k] = u' ';
                macros[k] = inDefine ? u' ' : macros[k];
            }
            i = j < n && code.at(j) == c ? j + 1 : j;
            continue;
        }
        ++i;
    }
}

struct FunctionHead {
    bool ok = false;
    QString name;
    QStringList qualifier;
    qsizetype qualifierAt = 0, paramsClose = 0, initColon = -1;
    QString prefix, suffix;
};

struct Peeled {
    qsizetype at = 0;
    bool exported = false, invokable = false, plugin = false, qobject = false;
    QStringList properties;
    QList<Span> macros; // the macros peeled, with their arguments
};

class Parser
{
public:
    Parser(Model &model, int file) : m(model), file(file), code(model.plain[file]) {}

    void run()
    {
        Unit part;
        part.file = file;
        part.fileLevel = true;
        const QString &macros = m.macros[file];
        for (qsizetype i = 0; i < macros.size();) {
            if (macros.at(i) == u'#') {
                qsizetype end = macros.indexOf(u'\n', i);
                while (end > 0 && macros.at(end - 1) == u'\\')
                    end = macros.indexOf(u'\n', end + 1);
                part.macroSpans << Span{i, end < 0 ? macros.size() : end};
                i = end < 0 ? macros.size() : end;
            } else {
                const qsizetype next = macros.indexOf(u'#', i + 1);
                i = next < 0 ? macros.size() : next;
            }
        }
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
            if (m.exportMacros.contains(word))
                p.exported = true;
            else if (word == QLatin1String("Q_INVOKABLE") || word == QLatin1String("Q_SCRIPTABLE"))
                p.invokable = true;
            else if (word == QLatin1String("Q_PLUGIN_METADATA"))
                p.plugin = true;
            else if (word == QLatin1String("Q_OBJECT"))
                p.qobject = true;
            else if (word == QLatin1String("Q_PROPERTY")) {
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
        if (k + 1 < to && code.at(k) == u'-' && code.at(k + 1) == u'>')
            return to; // a trailing return type
        return k;
    }

    // Whether a type is written before the (qualified) name at nameAt: "QString Strings::HOTKEY_X("
    // declares a function, "Q_DECLARE_METATYPE(" alone is a macro's use.
    bool typedBefore(qsizetype from, qsizetype nameAt) const
    {
        qsizetype k = spaceBack(nameAt, from);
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
                while (e < to && QStringLiteral("=!<>+-*/%&|^~").contains(code.at(e)))
                    ++e;
                const qsizetype open = skipSpace(e, to);
                if (!(open < to && code.at(open) == u'(' && nameBefore(open, from, &dummy).startsWith(QLatin1String("operator"))))
                    return {};
                i = e - 1;
                continue;
            }
            if (c == u'<') {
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
            if (c == u'{' || c == u'[') {
                const qsizetype cl = close(i);
                if (cl < 0 || cl >= to)
                    return {};
                i = cl;
                continue;
            }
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
            i = cl;
        }
        return {};
    }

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
            static const QRegularExpression special(QStringLiteral("\\G=\\s*(?:0|default|delete)\\s*$"));
            h.ok = special.match(code.left(to), k).hasMatch();
        }
        if (!h.ok)
            return h;
        h.name = name;
        h.paramsClose = paramsClose;
        h.suffix = code.mid(paramsClose + 1, (h.initColon >= 0 ? h.initColon : to) - paramsClose - 1);
        // The qualifier: "A::B::name", template arguments left out.
        qsizetype q = nameAt;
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

    static QString returnType(QString prefix)
    {
        static const QRegularExpression specifiers(QStringLiteral(
            "\\b(?:static|inline|virtual|explicit|constexpr|consteval|friend|extern|Q_INVOKABLE|Q_SLOT|Q_SIGNAL|Q_SCRIPTABLE"
            "|Q_REQUIRED_RESULT|Q_DECL_\\w+|typename)\\b|\\btemplate\\s*<[^;{}]*>|\\[\\[[^\\]]*\\]\\]"));
        prefix.remove(specifiers);
        return prefix.simplified();
    }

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
        flush();
    }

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
        if (overrides.match(h.suffix).hasMatch())
            info.overrides.insert(h.name);
        else if (isVirtual.match(h.prefix + h.suffix).hasMatch())
            info.virtuals.insert(h.name);
        const QString type = returnType(h.prefix);
        if (!type.isEmpty() && h.name != owner) {
            auto it = info.returns.find(h.name);
            if (it == info.returns.end())
                info.returns.insert(h.name, type);
            else if (it.value() != type)
                it.value() = QStringLiteral("?");
        }
    }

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

    // The span with the spans inside it taken out.
    static QList<Span> without(const Span &whole, const QList<Span> &inside)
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

    // The lambdas written in code [from, to) of the unit parent, each made a unit of its own (with the
    // lambdas written in it taken out of its spans); their spans, in order.
    QList<Span> lambdasIn(int parent, qsizetype from, qsizetype to, const Span &function)
    {
        static const QRegularExpression specifiers(QStringLiteral(
            "\\G\\s*(?:mutable\\b|constexpr\\b|consteval\\b|static\\b|noexcept\\b(?:\\s*\\([^()]*\\))?|->[^{;]*)"));
        static const QSet<QString> before{QStringLiteral("return"), QStringLiteral("co_return"), QStringLiteral("co_yield")};
        QList<Span> found;
        for (qsizetype i = from; i < to; ++i) {
            if (code.at(i) != u'[')
                continue;
            const qsizetype cl = close(i);
            if (cl < 0 || cl >= to)
                continue;
            if (i + 1 < to && code.at(i + 1) == u'[') {
                i = cl; // an attribute
                continue;
            }
            // A subscript follows a name, a call or a literal; a lambda follows an operator, a bracket
            // or a keyword that hands it on.
            const qsizetype b = spaceBack(i);
            const QChar prev = b > 0 ? code.at(b - 1) : QChar();
            if (prev == u')' || prev == u']' || prev == u'"' || prev == u'\'')
                continue;
            if (b > 0 && wordChar(prev)) {
                qsizetype w = b;
                while (w > 0 && wordChar(code.at(w - 1)))
                    --w;
                if (!before.contains(code.mid(w, b - w)))
                    continue;
            }
            qsizetype k = skipSpace(cl + 1, to);
            if (k < to && code.at(k) == u'<') {
                const qsizetype g = close(k);
                if (g < 0 || g >= to)
                    continue;
                k = skipSpace(g + 1, to);
            }
            if (k < to && code.at(k) == u'(') {
                const qsizetype pc = close(k);
                if (pc < 0 || pc >= to)
                    continue;
                k = pc + 1;
            }
            for (;;) {
                const auto s = specifiers.match(code, k);
                if (!s.hasMatch() || s.capturedLength() == 0 || s.capturedEnd() > to)
                    break;
                k = s.capturedEnd();
            }
            k = skipSpace(k, to);
            if (k >= to || code.at(k) != u'{')
                continue;
            const qsizetype bodyClose = close(k);
            if (bodyClose < 0 || bodyClose >= to)
                continue;
            Unit l;
            l.file = file;
            l.owner = m.units.at(parent).owner;
            l.qualifier = m.units.at(parent).qualifier;
            l.lambda = true;
            l.parent = parent;
            l.at = i;
            l.bodyAt = k - i;
            l.function = function;
            const qsizetype after = skipSpace(bodyClose + 1, code.size());
            if (after < code.size() && code.at(after) == u'(') {
                l.use = Unit::Run; // called where it is written
            } else if (prev == u'=' && !(b >= 2 && QStringLiteral("=!<>+-*/%&|^").contains(code.at(b - 2)))) {
                const qsizetype e = spaceBack(b - 1);
                qsizetype w = e;
                while (w > 0 && wordChar(code.at(w - 1)))
                    --w;
                l.keptIn = code.mid(w, e - w);
                const qsizetype q = spaceBack(w);
                const QChar lead = q > 0 ? code.at(q - 1) : QChar();
                if (l.keptIn.isEmpty() || l.keptIn.at(0).isDigit())
                    l.use = Unit::Run;
                else if (lead == u'.' || (lead == u'>' && q >= 2 && code.at(q - 2) == u'-') || l.keptIn.startsWith(QLatin1String("m_")))
                    l.use = Unit::Field;
                else if (wordChar(lead) || lead == u'>' || lead == u'*' || lead == u'&')
                    l.use = Unit::Local; // "auto f = [...]", "std::function<void()> f = [...]"
                else
                    l.use = Unit::Assigned;
            }
            const int index = int(m.units.size());
            m.units << l;
            m.lambdas[parent] << index;
            const Span whole{i, bodyClose + 1};
            m.units[index].spans = without(whole, lambdasIn(index, k + 1, bodyClose, function));
            found << whole;
            i = bodyClose;
        }
        return found;
    }

    void statement(qsizetype from, qsizetype to, const QString &owner, bool externC)
    {
        const Peeled p = peel(from, to);
        if (owner.isEmpty())
            for (const Span &macro : p.macros)
                m.units[m.fileParts.value(file)].spans << macro;
        else if (p.qobject)
            m.classes[owner].qobject = true;
        const qsizetype at = skipSpace(p.at, to);
        if (at >= to) {
            if (!owner.isEmpty())
                addProperties(owner, p);
            return;
        }
        static const QRegularExpression alias(QStringLiteral(
            "^\\s*(?:using\\s+(\\w+)\\s*=\\s*(?:typename\\s+)?([\\w:]+)\\s*(?:<[^;]*>)?\\s*$"
            "|typedef\\s+(?:(?:class|struct)\\s+)?([\\w:]+)\\s*(?:<[^;]*>)?\\s*[*&]?\\s*(\\w+)\\s*$)"),
            QRegularExpression::DotMatchesEverythingOption);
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

    void addProperties(const QString &owner, const Peeled &p)
    {
        for (const QString &accessor : p.properties)
            m.classes[owner].framework.insert(accessor);
        if (p.plugin)
            m.classes[owner].plugin = true;
    }

    void scope(qsizetype from, qsizetype to, const QString &owner, bool local, bool externC, QList<Span> *nested)
    {
        static const QRegularExpression namespaceHead(QStringLiteral("^\\s*(?:inline\\s+)?namespace\\b\\s*([\\w:]*)\\s*$"));
        static const QRegularExpression externHead(QStringLiteral("^\\s*extern\\s*\"\\s*\"\\s*$"));
        static const QRegularExpression enumHead(QStringLiteral("^\\s*(?:typedef\\s+)?enum\\b"));
        static const QRegularExpression templatePrefix(QStringLiteral("^\\s*template\\s*<"));
        static const QRegularExpression classHeadRe(QStringLiteral(
            "^\\s*(?:typedef\\s+|friend\\s+)?(?:class|struct|union)\\b\\s*(?:(?:[A-Z][A-Z0-9_]*_[A-Z0-9_]*\\b|alignas\\s*\\([^)]*\\)|\\[\\[[^\\]]*\\]\\])\\s+)*(?:\\w+\\s*::\\s*)*(\\w*)\\s*(?:final\\s*)?(?::(?!:)\\s*(.*))?$"),
            QRegularExpression::DotMatchesEverythingOption);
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
                i = cl < 0 || cl >= to ? to : cl + 1;
                continue;
            }
            if (c != u'{') {
                ++i;
                continue;
            }
            qsizetype cl = close(i);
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
                i = end + 1;
                continue;
            }
            // "template <...>" before a class or a function.
            if (templatePrefix.match(QStringView(code).mid(at, i - at)).hasMatch()) {
                const qsizetype lt = code.indexOf(u'<', at);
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
                const int index = int(m.units.size());
                m.units << part;
                m.classes[name].parts << index;
                QList<Span> inner;
                scope(i + 1, end, name, local, externC, &inner);
                QList<Span> own;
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
                m.units[index].spans = without(whole, lambdasIn(index, h.paramsClose + 1, whole.second, whole));
                if (nested)
                    nested->append(whole);
                stmt = i = end + 1;
                continue;
            }
            // An initialiser's braces ("= {", "x{...}", a lambda's body): part of the statement.
            i = end + 1;
        }
        if (stmt < to && !QStringView(code).mid(stmt, to - stmt).trimmed().isEmpty())
            statement(stmt, to, owner, externC);
    }
};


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
    std::function<bool(const QString &)> firstDeclaredAbove = [&](const QString &c) {
        bool above = false;
        for (const QString &base : m.classes.value(c).bases)
            if (base != c && !seen.contains(base) && m.classes.contains(base)) {
                seen.insert(base);
                const bool declaredAbove = firstDeclaredAbove(base);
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
    if (!firstDeclaredAbove(cls))
        return info.overrides.contains(member);
    return marked;
}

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
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        for (auto e = exportMacro.globalMatch(it.value()); e.hasNext();)
            m.exportMacros.insert(e.next().captured(1));
    QList<int> cppFiles;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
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
        Parser(m, f).run();
    finish(m);
    return m;
}

} // namespace codeunits
