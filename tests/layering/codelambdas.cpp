/*
 * Finds the lambda expressions in a stretch of C++ text by matching brackets, without parsing
 * expressions, and appends a unit to the model for each. A single pass stops at opening square
 * brackets, rules out attributes and subscripts, then steps over capture, parameters and
 * specifiers to the body's brace. The body is read recursively with the new unit as parent, so a
 * lambda's spans leave out those nested in it. The returned spans cover just the outermost
 * lambdas, for the caller to cut out of its own unit.
 */
#include "codelambdas.h"

#include <QRegularExpression>

namespace codeunits {

namespace {

// Positions are indexes into m.plain[file], which is held by reference, so that text must not
// change while a reader is in use.
class LambdaReader
{
public:
    LambdaReader(Model &model, int file) : m(model), file(file), code(model.plain[file]) {}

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
            // Without a brace this was no lambda: "auto &[a, b] : pairs" passes the test on the
            // preceding character and is dropped here at its colon.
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
            // The offset of the brace from the lambda's start: 11 for "[x](int a) {".
            l.bodyAt = k - i;
            l.function = function;
            const qsizetype after = skipSpace(bodyClose + 1, code.size());
            if (after < code.size() && code.at(after) == u'(') {
                l.use = Unit::Run; // called where it is written
            } else if (prev == u'=' && !(b >= 2 && QStringLiteral("=!<>+-*/%&|^").contains(code.at(b - 2)))) {
                // The word before '=' is the variable, and what precedes that word tells its kind:
                // "d->done = [" and "m_done = [" give Field, "auto f = [" gives Local, "done = ["
                // after a semicolon gives Assigned. "a[0] = [" has no word there and gives Run.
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
            // The recursion appends to m.units and may move its elements, so the unit is reached
            // by index, and only after the right side has been evaluated.
            m.units[index].spans = without(whole, lambdasIn(index, k + 1, bodyClose, function));
            found << whole;
            // The body was read above with this lambda as parent; scanning it again would list its
            // inner lambdas under the outer unit too.
            i = bodyClose;
        }
        return found;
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
    qsizetype spaceBack(qsizetype i) const
    {
        while (i > 0 && code.at(i - 1).isSpace())
            --i;
        return i;
    }
};

} // namespace

QList<Span> lambdasIn(Model &m, int file, int parent, qsizetype from, qsizetype to, const Span &function)
{
    return LambdaReader(m, file).lambdasIn(parent, from, to, function);
}

} // namespace codeunits
