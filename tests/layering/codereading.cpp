#include "codereading.h"

namespace codereading {

int lineAt(const QString &code, qsizetype at)
{
    return int(QStringView(code).left(at).count(QLatin1Char('\n'))) + 1;
}

// The text from open (just after a "(" or "{") to its matching closer, or -1.
qsizetype closing(const QString &code, qsizetype open, QChar opener, QChar closer)
{
    int depth = 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == opener)
            ++depth;
        else if (code.at(i) == closer && --depth == 0)
            return i;
    }
    return -1;
}

// The top-level arguments of a call whose "(" ends just before open.
QStringList arguments(const QString &code, qsizetype open)
{
    const qsizetype end = closing(code, open, QLatin1Char('('), QLatin1Char(')'));
    if (end < 0)
        return {};
    QStringList args;
    int depth = 0;
    qsizetype from = open;
    for (qsizetype i = open; i < end; ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            args << code.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    args << code.mid(from, end - from).trimmed();
    return args;
}


QList<ClassDecl> classesIn(const QString &file, const QString &code)
{
    QList<ClassDecl> found;
    static const QRegularExpression head(QStringLiteral(
        "\\b(?:class|struct)\\s+(?:\\w+_EXPORT\\s+)?(?:\\w+::)*(\\w+)\\s*(?:final\\s*)?(?::(?!:)([^;{]*))?\\{"));
    for (auto it = head.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype end = closing(code, m.capturedEnd(), QLatin1Char('{'), QLatin1Char('}'));
        if (end < 0)
            continue;
        ClassDecl decl;
        decl.name = m.captured(1);
        decl.file = file;
        decl.line = lineAt(code, m.capturedStart());
        for (QString base : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            base.remove(QRegularExpression(QStringLiteral("\\b(public|protected|private|virtual)\\b")));
            base = base.trimmed();
            if (const qsizetype lt = base.indexOf(QLatin1Char('<')); lt >= 0)
                base = base.left(lt).trimmed();
            base = base.section(QStringLiteral("::"), -1);
            if (!base.isEmpty())
                decl.bases << base;
        }
        decl.body = code.mid(m.capturedEnd(), end - m.capturedEnd());
        found << decl;
    }
    return found;
}

QString ownBody(const QString &body)
{
    QString own = body;
    for (qsizetype open = own.indexOf(QLatin1Char('{')); open >= 0; open = own.indexOf(QLatin1Char('{'), open + 1)) {
        const qsizetype end = closing(own, open + 1, QLatin1Char('{'), QLatin1Char('}'));
        if (end < 0)
            break;
        own.replace(open + 1, end - open - 1, QString(end - open - 1, QLatin1Char(' ')));
    }
    return own;
}

// The names declared in the body's sections whose label matches.
QStringList sectionMembers(const QString &body, const QRegularExpression &label, const QRegularExpression &member)
{
    // Only this class's own declarations: nested bodies are blanked before the sections are
    // found, so that a nested class's labels split nothing.
    const QString own = ownBody(body);
    static const QRegularExpression section(
        QStringLiteral("(?:^|[;{}\\s])((?:public|protected|private)(?:\\s+(?:slots|Q_SLOTS))?|signals|Q_SIGNALS)\\s*:(?!:)"));
    QList<QRegularExpressionMatch> sections;
    for (auto it = section.globalMatch(own); it.hasNext();)
        sections << it.next();
    QStringList names;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (!label.match(sections.at(i).captured(1)).hasMatch())
            continue;
        const qsizetype from = sections.at(i).capturedEnd(1) + 1;
        const qsizetype to = i + 1 < sections.size() ? sections.at(i + 1).capturedStart(1) : own.size();
        const QString text = own.mid(from, to - from);
        for (auto it = member.globalMatch(text); it.hasNext();)
            names << it.next().captured(1);
    }
    return names;
}

// Whether code calls a member named name: obj.name(, obj->name(, a member pointer &X::name, an
// unqualified call inside a member, or a qualified call that is no definition.
bool calls(const QString &code, const QString &name)
{
    const QRegularExpression use(QStringLiteral("(\\.|->|&\\s*\\w+::|\\b\\w+::|[^\\w:.>~])%1\\s*\\(|&\\s*\\w+::%1\\b"
                                                "|\\b[A-Z][A-Z0-9_]*\\s*\\(\\s*%1\\s*[,)]")
                                     .arg(QRegularExpression::escape(name)));
    static const QRegularExpression typeBefore(QStringLiteral("(?:^|[\\s;{}(])(\\w+)\\s*[*&]?\\s*$"));
    static const QRegularExpression definitionBefore(
        QStringLiteral("(?:^|\\n)\\s*(?:[\\w:<>,]+[\\s*&]+)+$"));
    for (auto it = use.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString lead = m.captured(1);
        // A member pointer, a call through an object, or a macro that is given the member's name
        // and calls it ("INT1(setLevel, int)").
        if (lead == QLatin1String(".") || lead == QLatin1String("->") || lead.startsWith(QLatin1Char('&'))
            || m.captured().startsWith(QLatin1Char('&')) || m.captured(1).isNull())
            return true;
        if (lead.endsWith(QStringLiteral("::"))) {
            // "void Class::name(" defines it; "Base::name(" and "return Class::name(" call it.
            const QString upTo = code.mid(qMax<qsizetype>(0, m.capturedStart() - 200), qMin<qsizetype>(200, m.capturedStart()));
            const QRegularExpressionMatch d = definitionBefore.match(upTo);
            if (!d.hasMatch() || d.captured().trimmed().startsWith(QLatin1String("return")))
                return true;
            continue;
        }
        // An unqualified name: a declaration has a type before it, a call has none (or "return").
        const QString upTo = code.mid(qMax<qsizetype>(0, m.capturedStart() - 200), qMin<qsizetype>(200, m.capturedStart()) + 1);
        const QRegularExpressionMatch t = typeBefore.match(upTo);
        if (!t.hasMatch() || t.captured(1) == QLatin1String("return") || t.captured(1) == QLatin1String("emit")
            || t.captured(1) == QLatin1String("Q_EMIT") || t.captured(1) == QLatin1String("else")
            || t.captured(1) == QLatin1String("do"))
            return true;
    }
    return false;
}

// The class whose member the code at "at" is in: the last out-of-line member definition before it
// ("Class::name(...) {"), or else the class whose body holds it; empty when neither is found.
QString enclosingClass(const QString &code, qsizetype at)
{
    static const QRegularExpression definition(QStringLiteral(
        "\\b(\\w+)::~?\\w+\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?::[^;{]*)?\\{"));
    QString found;
    for (auto it = definition.globalMatch(QStringView(code).left(at)); it.hasNext();)
        found = it.next().captured(1);
    if (!found.isEmpty())
        return found;
    static const QRegularExpression head(QStringLiteral("\\b(?:class|struct)\\s+(?:\\w+_EXPORT\\s+)?(\\w+)\\b[^;{]*\\{"));
    for (auto it = head.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedEnd() > at)
            break;
        const qsizetype end = closing(code, m.capturedEnd(), QLatin1Char('{'), QLatin1Char('}'));
        if (end > at)
            found = m.captured(1);
    }
    return found;
}

// The type of a SIGNAL() connection's sender as the code spells it: "this" is the enclosing
// class; a plain name is looked up in its declaration ("Type *name", "auto *name = new Type",
// a cast to Type) in the file and its header. Empty where the code does not say.
QString senderType(const Sources &sources, const QString &file, qsizetype at, QString sender)
{
    sender.remove(QLatin1Char('&'));
    sender = sender.trimmed();
    if (sender == QLatin1String("this"))
        return enclosingClass(sources.value(file), at);
    static const QRegularExpression plainName(QStringLiteral("^\\w+$"));
    if (!plainName.match(sender).hasMatch())
        return {};
    const QString name = QRegularExpression::escape(sender);
    const QRegularExpression declared(QStringLiteral(
        "\\b(\\w+)\\s*[*&]?\\s*(?:const\\s+)?%1\\s*[=;,){]"
        "|\\bauto\\s*[*&]?\\s*%1\\s*=\\s*(?:new\\s+|\\w*_cast\\s*<\\s*|findChild\\s*<\\s*)(\\w+)").arg(name));
    const QString header = file.left(file.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".h");
    for (const QString &where : {file, header}) {
        QString type;
        for (auto it = declared.globalMatch(sources.value(where)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString t = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            if (t != QLatin1String("return") && t != QLatin1String("auto") && t != QLatin1String("const"))
                type = t;
        }
        if (!type.isEmpty())
            return type;
    }
    return {};
}

// Whether the string literal at "at" is an argument of a call whose name says it connects, or the
// first item of a brace list.
bool givenToConnect(const QString &code, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0 && at - i < 2000; --i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char(')') || c == QLatin1Char('}'))
            ++depth;
        else if ((c == QLatin1Char('(') || c == QLatin1Char('{')) && depth-- == 0) {
            if (c == QLatin1Char('{'))
                return QStringView(code).mid(i + 1, at - i - 1).trimmed().isEmpty();
            static const QRegularExpression callee(QStringLiteral("(\\w+)\\s*$"));
            const QRegularExpressionMatch name = callee.match(QStringView(code).mid(qMax<qsizetype>(0, i - 80), qMin<qsizetype>(80, i)));
            return name.hasMatch() && name.captured(1).contains(QLatin1String("connect"), Qt::CaseInsensitive);
        } else if (c == QLatin1Char(';') && depth == 0)
            return false;
    }
    return false;
}

bool givenByName(const QString &code, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0 && at - i < 2000; --i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char(')') || c == QLatin1Char('}'))
            ++depth;
        else if ((c == QLatin1Char('(') || c == QLatin1Char('{')) && depth-- == 0) {
            if (c == QLatin1Char('{')) {
                // A brace list, not a block: a block follows a parameter list, a statement or
                // nothing.
                qsizetype b = i;
                while (b > 0 && code.at(b - 1).isSpace())
                    --b;
                static const QRegularExpression blockWord(QStringLiteral("\\b(?:else|do|try|const|override|noexcept|mutable)$"));
                return b > 0 && !QStringLiteral(");}").contains(code.at(b - 1))
                       && !blockWord.match(QStringView(code).left(b)).hasMatch();
            }
            static const QRegularExpression callee(QStringLiteral("(\\w+)\\s*$"));
            static const QRegularExpression meta(QStringLiteral("connect|invoke|method|signal|slot"), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch name = callee.match(QStringView(code).mid(qMax<qsizetype>(0, i - 80), qMin<qsizetype>(80, i)));
            return name.hasMatch() && meta.match(name.captured(1)).hasMatch();
        } else if (c == QLatin1Char(';') && depth == 0)
            return false;
    }
    return false;
}

QStringList constructedIn(const QString &code)
{
    static const QRegularExpression made(QStringLiteral(
        "\\bnew\\s+(?:\\w+::)*(\\w+)|\\b(?:make_unique|make_shared|place|create\\w*|make\\w*|add[A-Z]\\w*|register[A-Z]\\w*)\\s*<\\s*(?:\\w+::)*(\\w+)\\s*>\\s*\\(|<class>(\\w+)</class>"
        "|(?:^|[^\\w:<*&])(?:\\w+::)*([A-Z]\\w*)\\s+\\w+\\s*(?:[;({=]|\\[)|(?:[=(,{]|\\breturn)\\s*([A-Z]\\w*)\\s*[({][^)}]"),
                                         QRegularExpression::MultilineOption);
    QStringList names;
    for (auto m = made.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        for (int i = 1; i <= 5; ++i)
            if (!found.captured(i).isEmpty()) {
                if (!found.captured().contains(found.captured(i) + QStringLiteral("::")))
                    names << found.captured(i);
                break;
            }
    }
    return names;
}

} // namespace codereading
