/*
 * Scans the code once, left to right, and writes two texts of the same length as the input, so
 * that an offset found in one is valid in the others. The plain text starts as a full copy and
 * loses literals and directives; the macro text starts as spaces and receives the #define lines.
 */
#include "plaincode.h"

#include "codeunits.h"

#include <QRegularExpression>

namespace codeunits {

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
                // Steps past the # alone, so that the loop still walks the macro's body; jumping
                // to j would leave its literals in the macro text.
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
        // Raw strings need their own search, as a quote or backslash inside them neither closes
        // nor escapes. For R"x(a"b)x" the delimiter is x, the closer is )x" and the blanks replace
        // x(a"b)x. Without a closer the literal runs to the end of the text.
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
        // A single quote after a digit is taken as a separator, as in 1'000, and opens nothing.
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
            // An unclosed literal ends at its line break, which is left for the loop to see so
            // that lineStart is set again.
            i = j < n && code.at(j) == c ? j + 1 : j;
            continue;
        }
        ++i;
    }
}

} // namespace codeunits
