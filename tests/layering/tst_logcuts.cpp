#include "sourcetext.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The mask of a log line reads every character it is given: a body of megabytes costs most of a
// second on each line, also when the line then keeps two thousand characters of it. So what a log
// line masks is cut first to a bounded size, and nothing cuts what the mask gave. This test reads
// the program sources for every call of LogRedaction::redact. Its argument is bounded when the
// whole of it is a cut: HttpDoor::logPrefix(...), or something's left(n) or first(n), with n (and
// logPrefix's bound, when given) a number or a named constant; or a conditional whose two branches
// are. A cut joined to an uncut part, left(-1), or one branch uncut is no cut. An argument that is
// not cut is allowed only from the short list below, each a value that cannot grow large. The mask
// named without a call (its address passed on) hides what it will be given: that is a fault too.
class tst_LogCuts : public QObject
{
    Q_OBJECT
private slots:
    void scannerReadsEachCall_data();
    void scannerReadsEachCall();
    void everyMaskReadsCutText();
};

namespace {

const QStringList kProgramFolders = QStringLiteral(TAVELO_PRODUCT_FOLDERS).split(QLatin1Char(','));
// The mask's own files declare and define it.
const QSet<QString> kMaskFiles{QStringLiteral("desktop/common/logredaction.h"),
                               QStringLiteral("desktop/common/logredaction.cpp")};
// Uncut arguments that are short by what they are: "file|argument".
const QSet<QString> kShortValues{
    // a download's address
    QStringLiteral("desktop/common/checkeddownload.cpp|url.toDisplayString()"),
    // the address of an accessory's firmware check
    QStringLiteral("desktop/core/kevraota/kevraotacheck.cpp|url.toString(QUrl::FullyEncoded | QUrl::RemoveUserInfo)"),
};

// The text from open (just after a "(") to its matching ")", or -1 when it does not close.
qsizetype closing(const QString &code, qsizetype open)
{
    int depth = 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == QLatin1Char('('))
            ++depth;
        else if (code.at(i) == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

// String literals emptied, so that a parenthesis in one is not counted.
QString codeOnly(const QString &text)
{
    static const QRegularExpression literal(QStringLiteral("\"(?:\\\\.|[^\"\\\\\\n])*\"|'(?:\\\\.|[^'\\\\\\n])*'"));
    QString code = sourcetext::withoutComments(text);
    code.replace(literal, QStringLiteral("\"\""));
    return code;
}

bool opens(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

bool closes(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

// The index of the bracket that closes the one at open, or -1.
qsizetype matching(const QString &code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (opens(code.at(i)))
            ++depth;
        else if (closes(code.at(i)) && --depth == 0)
            return i;
    }
    return -1;
}

// Each character of the expression that stands outside all brackets, by its index.
QList<qsizetype> outside(const QString &expression)
{
    QList<qsizetype> at;
    int depth = 0;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        if (opens(c))
            ++depth;
        else if (closes(c))
            --depth;
        else if (depth == 0)
            at.append(i);
    }
    return at;
}

// The expression split at its commas outside brackets.
QStringList arguments(const QString &list)
{
    QStringList parts;
    qsizetype from = 0;
    for (const qsizetype i : outside(list)) {
        if (list.at(i) == QLatin1Char(',')) {
            parts.append(list.mid(from, i - from).trimmed());
            from = i + 1;
        }
    }
    parts.append(list.mid(from).trimmed());
    return parts;
}

// A size a cut may take: a number, or a named constant (kLogBytes, HttpDoor::kLogPrefixBytes).
bool isBound(const QString &size)
{
    static const QRegularExpression bound(QStringLiteral("^(?:[0-9]+|(?:\\w+::)*k[A-Z]\\w*)$"));
    return bound.match(size.trimmed()).hasMatch();
}

// Whether the whole expression is a cut to a bounded size (see the top of the file).
bool isBounded(QString expression)
{
    expression = expression.trimmed();
    while (expression.startsWith(QLatin1Char('(')) && matching(expression, 0) == expression.size() - 1)
        expression = expression.mid(1, expression.size() - 2).trimmed();
    if (expression.isEmpty())
        return false;
    const QList<qsizetype> top = outside(expression);
    // A conditional: both branches. Its ":" is the first outside brackets that is no "::" and
    // belongs to no nested conditional.
    for (const qsizetype question : top) {
        if (expression.at(question) != QLatin1Char('?'))
            continue;
        int nested = 0;
        for (const qsizetype i : top) {
            if (i <= question)
                continue;
            const QChar c = expression.at(i);
            if (c == QLatin1Char('?')) {
                ++nested;
            } else if (c == QLatin1Char(':')) {
                const bool scope = (i + 1 < expression.size() && expression.at(i + 1) == QLatin1Char(':'))
                    || expression.at(i - 1) == QLatin1Char(':');
                if (scope)
                    continue;
                if (nested-- == 0)
                    return isBounded(expression.mid(question + 1, i - question - 1))
                        && isBounded(expression.mid(i + 1));
            }
        }
        return false;
    }
    // One operand alone: no operator outside brackets but "::" and "->" (and the "." of a member).
    static const QRegularExpression operators(QStringLiteral("[-+*/%|&^!~<>=,?:]"));
    QString bare;
    for (const qsizetype i : top)
        bare += expression.at(i);
    bare.replace(QLatin1String("::"), QLatin1String(" ")).replace(QLatin1String("->"), QLatin1String("."));
    if (bare.contains(operators))
        return false;
    // The operand's last step is the cut, and it closes at the operand's end.
    static const QRegularExpression prefix(QStringLiteral("^(?:HttpDoor\\s*::\\s*)?logPrefix\\s*\\("));
    const QRegularExpressionMatch door = prefix.match(expression);
    if (door.hasMatch() && matching(expression, door.capturedEnd() - 1) == expression.size() - 1) {
        const qsizetype open = door.capturedEnd() - 1;
        const QStringList given = arguments(expression.mid(open + 1, expression.size() - open - 2));
        return given.size() == 1 || (given.size() == 2 && isBound(given.at(1)));
    }
    static const QRegularExpression left(QStringLiteral("(?:\\.|->)\\s*(?:left|first)\\s*\\($"));
    for (qsizetype open = expression.size() - 1; open > 0; --open) {
        if (expression.at(open) != QLatin1Char('(') || matching(expression, open) != expression.size() - 1)
            continue;
        const QRegularExpressionMatch step = left.match(expression.left(open + 1));
        return step.hasMatch() && step.capturedStart() > 0
            && isBound(expression.mid(open + 1, expression.size() - open - 2));
    }
    return false;
}

// "line|kind|argument" for each call of redact in the text: "cut after" when what it gives is cut,
// "uncut" when what it is given is not bounded, "ok" else; and "line|by address|name" for each
// place that names the mask without calling it.
QStringList calls(const QString &text)
{
    static const QRegularExpression call(QStringLiteral("\\bredact\\s*\\("));
    static const QRegularExpression named(QStringLiteral("&?\\s*(?:\\b\\w+\\s*::\\s*)*\\bredact\\b(?!\\s*\\()"));
    static const QRegularExpression prefix(QStringLiteral("\\blogPrefix\\s*\\("));
    static const QRegularExpression cutAfter(
        QStringLiteral("^\\s*(?:\\.|->)\\s*(?:left|mid|first|last|sliced|chopped|truncate|truncated)\\s*\\("));
    const QString code = codeOnly(text);
    // The spans of logPrefix's arguments: a mask inside one is cut after it.
    QList<QPair<qsizetype, qsizetype>> prefixed;
    for (auto it = prefix.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        prefixed.append({match.capturedEnd(), closing(code, match.capturedEnd())});
    }
    QStringList found;
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype open = match.capturedEnd();
        const qsizetype end = closing(code, open);
        const QString argument = code.mid(open, end < 0 ? -1 : end - open).simplified();
        bool inPrefix = false;
        for (const auto &span : std::as_const(prefixed))
            inPrefix = inPrefix || (open > span.first && (span.second < 0 || open < span.second));
        QString kind = QStringLiteral("ok");
        if (end < 0 || inPrefix || cutAfter.match(QStringView(code).mid(end + 1)).hasMatch())
            kind = QStringLiteral("cut after");
        else if (!isBounded(argument))
            kind = QStringLiteral("uncut");
        const int line = int(QStringView(code).left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
        found.append(QStringLiteral("%1|%2|%3").arg(line).arg(kind, argument));
    }
    for (auto it = named.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int line = int(QStringView(code).left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
        found.append(QStringLiteral("%1|by address|%2").arg(line).arg(match.captured().simplified().remove(QLatin1Char(' '))));
    }
    return found;
}

} // namespace

void tst_LogCuts::scannerReadsEachCall_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("cut by the door's prefix")
        << "qDebug() << LogRedaction::redact(HttpDoor::logPrefix(body, 2048));" << QStringList{"1|ok|HttpDoor::logPrefix(body, 2048)"};
    QTest::newRow("cut by left") << "x << LogRedaction::redact(bytes.left(2048));" << QStringList{"1|ok|bytes.left(2048)"};
    QTest::newRow("cut after, by left") << "x << LogRedaction::redact(json).left(2048);"
                                        << QStringList{"1|cut after|json"};
    QTest::newRow("cut after, over lines") << "x << LogRedaction::redact(\n    data)\n    .mid(0, 9);"
                                           << QStringList{"1|cut after|data"};
    QTest::newRow("cut after, by the door's prefix")
        << "QString::fromUtf8(HttpDoor::logPrefix(LogRedaction::redact(body).toUtf8()));"
        << QStringList{"1|cut after|body"};
    QTest::newRow("never cut") << "a;\nqCDebug(lc) << \"data:\" << redact(data) << data.size();"
                               << QStringList{"2|uncut|data"};
    QTest::newRow("a cut inside, not of the whole")
        << "redact(QJsonObject{{\"a\", s.left(3)}})" << QStringList{"1|uncut|QJsonObject{{\"\", s.left(3)}}"};
    QTest::newRow("a parenthesis in a literal") << "redact(HttpDoor::logPrefix(\"(\" + b)).left(4);"
                                                << QStringList{"1|cut after|HttpDoor::logPrefix(\"\" + b)"};
    // The whole argument is the cut, to a bound: not a cut joined to an uncut part, nor left(-1),
    // nor a conditional with one branch uncut.
    QTest::newRow("a prefix and an uncut part") << "redact(HttpDoor::logPrefix(head) + body);"
                                                << QStringList{"1|uncut|HttpDoor::logPrefix(head) + body"};
    QTest::newRow("an uncut part and a cut") << "redact(body + tail.left(16));" << QStringList{"1|uncut|body + tail.left(16)"};
    QTest::newRow("left(-1), the whole") << "redact(body.left(-1));" << QStringList{"1|uncut|body.left(-1)"};
    QTest::newRow("left of a size not bounded") << "redact(body.left(n));" << QStringList{"1|uncut|body.left(n)"};
    QTest::newRow("a conditional, one branch uncut") << "redact(small ? body : body.left(2048));"
                                                     << QStringList{"1|uncut|small ? body : body.left(2048)"};
    QTest::newRow("a prefix with a bound not bounded") << "redact(HttpDoor::logPrefix(body, -1));"
                                                       << QStringList{"1|uncut|HttpDoor::logPrefix(body, -1)"};
    QTest::newRow("a conditional, both branches cut")
        << "redact(small ? head.left(64) : HttpDoor::logPrefix(body, kLogBytes));"
        << QStringList{"1|ok|small ? head.left(64) : HttpDoor::logPrefix(body, kLogBytes)"};
    QTest::newRow("a cut in parentheses, of a call's result")
        << "redact((QJsonDocument(o).toJson(QJsonDocument::Compact).left(Log::kBytes)));"
        << QStringList{"1|ok|(QJsonDocument(o).toJson(QJsonDocument::Compact).left(Log::kBytes))"};
    QTest::newRow("a cut, then more") << "redact(body.left(2048).toLower());" << QStringList{"1|uncut|body.left(2048).toLower()"};
    // The mask passed by its address reads whatever it is given later.
    QTest::newRow("by address") << "std::transform(a.begin(), a.end(), b.begin(), &LogRedaction::redact);"
                                << QStringList{"1|by address|&LogRedaction::redact"};
    QTest::newRow("by address, one overload")
        << "x;\nconst auto mask = qOverload<const QString &>(& LogRedaction :: redact);"
        << QStringList{"2|by address|&LogRedaction::redact"};
    QTest::newRow("in a comment") << "// redact(json).left(2048)\n/* redact(x) */ y();" << QStringList{};
    QTest::newRow("another name") << "redacted(map); isRedacted(x); LogRedaction::redactAll(y);" << QStringList{};
}

void tst_LogCuts::scannerReadsEachCall()
{
    QFETCH(QString, code);
    QFETCH(QStringList, found);
    QCOMPARE(calls(code), found);
}

void tst_LogCuts::everyMaskReadsCutText()
{
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    QStringList faults;
    QSet<QString> shortValuesSeen;
    int masks = 0;
    const int files = sourcetext::forEachSource(root, kProgramFolders, [&](const QString &relative, const QString &text) {
        if (kMaskFiles.contains(relative))
            return;
        for (const QString &entry : calls(text)) {
            ++masks;
            const QString line = entry.section(QLatin1Char('|'), 0, 0);
            const QString kind = entry.section(QLatin1Char('|'), 1, 1);
            const QString argument = entry.section(QLatin1Char('|'), 2);
            const QString key = relative + QLatin1Char('|') + argument;
            if (kind == QLatin1String("uncut") && kShortValues.contains(key))
                shortValuesSeen.insert(key);
            else if (kind == QLatin1String("by address"))
                faults.append(QStringLiteral("%1:%2: %3: %4").arg(relative, line, kind, argument));
            else if (kind != QLatin1String("ok"))
                faults.append(QStringLiteral("%1:%2: %3: redact(%4)").arg(relative, line, kind, argument));
        }
    });
    QVERIFY(files > 100);
    QVERIFY2(masks > 10, qPrintable(QString::number(masks)));
    // QTest cuts a long message: each fault gets a line of its own.
    for (const QString &fault : std::as_const(faults))
        qWarning().noquote() << "A mask that reads uncut text, is cut after or is passed by address:" << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 masks not cut first").arg(faults.size())));
    // A short value the list names and no source holds any more leaves the list.
    for (const QString &value : kShortValues)
        QVERIFY2(shortValuesSeen.contains(value), qPrintable(value));
}

QTEST_GUILESS_MAIN(tst_LogCuts)
#include "tst_logcuts.moc"
