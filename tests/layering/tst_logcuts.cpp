#include "sourcetext.h"

#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

// The mask of a log line reads every character it is given: a body of megabytes costs most of a
// second on each line, also when the line then keeps two thousand characters of it. So what a log
// line masks is cut first to a bounded size, and nothing cuts what the mask gave. This test reads
// the program sources for every call of LogRedaction::redact. Its argument is bounded when the
// whole of it is a cut: HttpDoor::logPrefix(...), or something's left(n) or first(n), with n (and
// logPrefix's bound, when given) a size a log line may hold (see kMaxLogBound): a number, or a
// named constant whose every definition in the sources is one; or a conditional whose two branches
// are; or a conversion of a cut that keeps it (QString::fromUtf8(cut), QString(cut), and the like,
// or cut.toStdString()). A cut joined to an uncut part, left(-1), a constant of -1 or of megabytes,
// a constant defined nowhere in the sources, or one branch uncut is no cut. An argument that is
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

// The most a cut may keep: 64 KiB, far more than a log line is read for, yet a bound the mask
// reads quickly. A size above it is no bound of a log line, however it is named.
constexpr qint64 kMaxLogBound = 64 * 1024;

// The named constants (kName) of the sources with the text each definition gives it, by name
// without its scopes: a name defined in two places has two entries.
using Constants = QMultiHash<QString, QString>;

// The definitions "const... kName = value;" and "constexpr... kName{value};" in the text.
void collectConstants(const QString &text, Constants &constants)
{
    static const QRegularExpression definition(QStringLiteral(
        "\\b(?:constexpr|const)\\b[^;(){}=]*?\\b(k[A-Z]\\w*)\\s*(?:=\\s*([^;{}]+?)|\\{([^;{}]*)\\})\\s*;"));
    const QString code = sourcetext::withoutComments(text);
    for (auto it = definition.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString value = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
        constants.insert(match.captured(1), value.simplified());
    }
}

// A whole number from a constant expression of the sources: decimal or hexadecimal literals (with
// their suffixes and digit separators), + - * / << >>, parentheses, a cast to an integer type
// (qint64(1), int{2}, static_cast<int>(3)) and other named constants, each of which must have one
// value wherever it is defined. Anything else (a call, a variable, a name defined nowhere) has no
// value.
class ConstantValue
{
public:
    ConstantValue(const QString &text, const Constants &constants, int depth = 0)
        : m_text(text.simplified()), m_constants(constants), m_depth(depth)
    {
    }

    std::optional<qint64> value()
    {
        if (m_depth > 8)
            return std::nullopt;
        const std::optional<qint64> result = shift();
        skipSpaces();
        if (!result || m_at != m_text.size())
            return std::nullopt;
        return result;
    }

private:
    void skipSpaces()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace())
            ++m_at;
    }
    bool take(QLatin1String token)
    {
        skipSpaces();
        if (!QStringView(m_text).mid(m_at).startsWith(token))
            return false;
        m_at += token.size();
        return true;
    }
    // Results past this are no size of anything, and the arithmetic stays clear of overflow.
    static std::optional<qint64> checked(double value)
    {
        if (value > double(qint64(1) << 52) || value < -double(qint64(1) << 52))
            return std::nullopt;
        return qint64(value);
    }
    std::optional<qint64> shift()
    {
        std::optional<qint64> left = sum();
        while (left) {
            if (take(QLatin1String("<<"))) {
                const std::optional<qint64> by = sum();
                if (!by || *by < 0 || *by > 52)
                    return std::nullopt;
                left = checked(double(*left) * double(qint64(1) << *by));
            } else if (take(QLatin1String(">>"))) {
                const std::optional<qint64> by = sum();
                if (!by || *by < 0 || *by > 62)
                    return std::nullopt;
                left = *left >> *by;
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<qint64> sum()
    {
        std::optional<qint64> left = product();
        while (left) {
            skipSpaces();
            if (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char('+') || m_text.at(m_at) == QLatin1Char('-'))) {
                const bool plus = m_text.at(m_at++) == QLatin1Char('+');
                const std::optional<qint64> right = product();
                if (!right)
                    return std::nullopt;
                left = checked(plus ? double(*left) + double(*right) : double(*left) - double(*right));
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<qint64> product()
    {
        std::optional<qint64> left = unary();
        while (left) {
            skipSpaces();
            if (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char('*') || m_text.at(m_at) == QLatin1Char('/'))) {
                const bool times = m_text.at(m_at++) == QLatin1Char('*');
                const std::optional<qint64> right = unary();
                if (!right || (!times && *right == 0))
                    return std::nullopt;
                left = times ? checked(double(*left) * double(*right)) : std::optional<qint64>(*left / *right);
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<qint64> unary()
    {
        if (take(QLatin1String("-"))) {
            const std::optional<qint64> operand = unary();
            return operand ? std::optional<qint64>(-*operand) : std::nullopt;
        }
        if (take(QLatin1String("+")))
            return unary();
        return primary();
    }
    std::optional<qint64> enclosed(QLatin1String close)
    {
        const std::optional<qint64> inner = shift();
        return inner && take(close) ? inner : std::nullopt;
    }
    std::optional<qint64> primary()
    {
        static const QRegularExpression number(QStringLiteral("^(0[xX][0-9a-fA-F']+|[0-9][0-9']*)[uUlL]*"));
        static const QRegularExpression integerCast(QStringLiteral(
            "^(?:static_cast\\s*<\\s*(?:std::)?\\w+\\s*>|(?:std::)?(?:q?u?int(?:8|16|32|64)?(?:_t)?|qsizetype|q(?:u)?longlong|"
            "size_t|ptrdiff_t|long|short|unsigned|signed))\\s*(?=[({])"));
        static const QRegularExpression name(QStringLiteral("^(?:\\w+\\s*::\\s*)*(k[A-Z]\\w*)\\b"));
        skipSpaces();
        const QStringView rest = QStringView(m_text).mid(m_at);
        if (take(QLatin1String("(")))
            return enclosed(QLatin1String(")"));
        if (const QRegularExpressionMatch cast = integerCast.match(rest.toString()); cast.hasMatch()) {
            m_at += cast.capturedLength();
            if (take(QLatin1String("(")))
                return enclosed(QLatin1String(")"));
            if (take(QLatin1String("{")))
                return enclosed(QLatin1String("}"));
            return std::nullopt;
        }
        if (const QRegularExpressionMatch literal = number.match(rest.toString()); literal.hasMatch()) {
            m_at += literal.capturedLength();
            QString digits = literal.captured(1);
            digits.remove(QLatin1Char('\''));
            bool ok = false;
            const qint64 parsed = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                ? digits.mid(2).toLongLong(&ok, 16)
                : digits.toLongLong(&ok, 10);
            return ok ? std::optional<qint64>(parsed) : std::nullopt;
        }
        if (const QRegularExpressionMatch named = name.match(rest.toString()); named.hasMatch()) {
            m_at += named.capturedLength();
            const QList<QString> definitions = m_constants.values(named.captured(1));
            std::optional<qint64> found;
            for (const QString &definition : definitions) {
                const std::optional<qint64> one = ConstantValue(definition, m_constants, m_depth + 1).value();
                if (!one || (found && *found != *one))
                    return std::nullopt;
                found = one;
            }
            return found;
        }
        return std::nullopt;
    }

    QString m_text;
    const Constants &m_constants;
    int m_depth = 0;
    qsizetype m_at = 0;
};

// A size a cut may take: a positive number of at most kMaxLogBound, given as a literal, a
// constant expression or a named constant whose definitions in the sources all give it.
bool isBound(const QString &size, const Constants &constants)
{
    const std::optional<qint64> value = ConstantValue(size, constants).value();
    return value && *value > 0 && *value <= kMaxLogBound;
}

// The cut inside a conversion that keeps it (QString::fromUtf8(cut), cut.toStdString(), ...), or
// the expression as it is.
QString withoutConversions(QString expression)
{
    static const QRegularExpression wrapper(QStringLiteral(
        "^(?:QString\\s*::\\s*(?:fromUtf8|fromLatin1|fromLocal8Bit|fromStdString)|QString|QByteArray|"
        "QLatin1String|QLatin1StringView|QUtf8StringView)\\s*\\("));
    static const QRegularExpression converted(
        QStringLiteral("(?:\\.|->)\\s*(?:toStdString|toUtf8|toLatin1|toLocal8Bit)\\s*\\(\\s*\\)$"));
    for (;;) {
        expression = expression.trimmed();
        while (expression.startsWith(QLatin1Char('(')) && matching(expression, 0) == expression.size() - 1)
            expression = expression.mid(1, expression.size() - 2).trimmed();
        if (const QRegularExpressionMatch call = wrapper.match(expression);
            call.hasMatch() && matching(expression, call.capturedEnd() - 1) == expression.size() - 1) {
            const QString inner = expression.mid(call.capturedEnd(), expression.size() - call.capturedEnd() - 1);
            // One argument only: fromUtf8(data, size) and QString(count, character) are not the
            // conversion of a cut.
            if (arguments(inner).size() != 1)
                return expression;
            expression = inner;
            continue;
        }
        if (const QRegularExpressionMatch call = converted.match(expression); call.hasMatch() && call.capturedStart() > 0) {
            expression = expression.left(call.capturedStart());
            continue;
        }
        return expression;
    }
}

// Whether the whole expression is a cut to a bounded size (see the top of the file).
bool isBounded(QString expression, const Constants &constants)
{
    expression = withoutConversions(expression);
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
                    return isBounded(expression.mid(question + 1, i - question - 1), constants)
                        && isBounded(expression.mid(i + 1), constants);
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
        return given.size() == 1 || (given.size() == 2 && isBound(given.at(1), constants));
    }
    static const QRegularExpression left(QStringLiteral("(?:\\.|->)\\s*(?:left|first)\\s*\\($"));
    for (qsizetype open = expression.size() - 1; open > 0; --open) {
        if (expression.at(open) != QLatin1Char('(') || matching(expression, open) != expression.size() - 1)
            continue;
        const QRegularExpressionMatch step = left.match(expression.left(open + 1));
        return step.hasMatch() && step.capturedStart() > 0
            && isBound(expression.mid(open + 1, expression.size() - open - 2), constants);
    }
    return false;
}

// "line|kind|argument" for each call of redact in the text: "cut after" when what it gives is cut,
// "uncut" when what it is given is not bounded, "ok" else; and "line|by address|name" for each
// place that names the mask without calling it.
QStringList calls(const QString &text, const Constants &constants)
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
        else if (!isBounded(argument, constants))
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

// The named sizes of the table's rows, defined as sources of the tree define theirs.
const char kRowDefinitions[] = R"(
namespace Log { constexpr int kBytes = 4096; }
static constexpr qsizetype kLogBytes = 2 * 1024;
constexpr qint64 kAtTheBound = qint64(64) << 10;
constexpr int kPastTheBound{64 * 1024 + 1};
constexpr int kAllOfIt = -1;
static constexpr qint64 kEightMegabytes = qint64(8) << 20;
constexpr int kTwice = 512;
namespace Other { constexpr int kTwice = 1 << 20; }
const int kOfAnother = kLogBytes / 2;
constexpr int kOfACall = size();
)";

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
    // A named size is a bound when every definition of it in the sources is a positive number of
    // at most 64 KiB.
    QTest::newRow("a named size at the bound") << "redact(body.left(kAtTheBound));"
                                               << QStringList{"1|ok|body.left(kAtTheBound)"};
    QTest::newRow("a named size of another") << "redact(HttpDoor::logPrefix(body, Ns::kOfAnother));"
                                             << QStringList{"1|ok|HttpDoor::logPrefix(body, Ns::kOfAnother)"};
    QTest::newRow("a named size past the bound") << "redact(body.left(kPastTheBound));"
                                                 << QStringList{"1|uncut|body.left(kPastTheBound)"};
    QTest::newRow("a named size of -1") << "redact(body.left(kAllOfIt));" << QStringList{"1|uncut|body.left(kAllOfIt)"};
    QTest::newRow("a named size of megabytes") << "redact(HttpDoor::logPrefix(body, kEightMegabytes));"
                                               << QStringList{"1|uncut|HttpDoor::logPrefix(body, kEightMegabytes)"};
    QTest::newRow("a name defined twice, once too large") << "redact(body.left(kTwice));"
                                                          << QStringList{"1|uncut|body.left(kTwice)"};
    QTest::newRow("a name of a call's value") << "redact(body.left(kOfACall));" << QStringList{"1|uncut|body.left(kOfACall)"};
    QTest::newRow("a name defined nowhere") << "redact(body.left(kNowhere));" << QStringList{"1|uncut|body.left(kNowhere)"};
    QTest::newRow("a number past the bound") << "redact(body.left(100000));" << QStringList{"1|uncut|body.left(100000)"};
    QTest::newRow("a size of arithmetic") << "redact(body.left(4 * 1024));" << QStringList{"1|ok|body.left(4 * 1024)"};
    // A conversion of a cut keeps the cut; of an uncut text, or of a cut and more, it is no cut.
    QTest::newRow("a cut converted from UTF-8") << "redact(QString::fromUtf8(body.left(512)));"
                                                << QStringList{"1|ok|QString::fromUtf8(body.left(512))"};
    QTest::newRow("the door's prefix converted from Latin-1")
        << "redact(QString::fromLatin1(HttpDoor::logPrefix(body)));"
        << QStringList{"1|ok|QString::fromLatin1(HttpDoor::logPrefix(body))"};
    QTest::newRow("a cut made a QString") << "redact(QString(bytes.left(Log::kBytes)));"
                                          << QStringList{"1|ok|QString(bytes.left(Log::kBytes))"};
    QTest::newRow("a cut as a standard string") << "redact(text.left(kLogBytes).toStdString());"
                                                << QStringList{"1|ok|text.left(kLogBytes).toStdString()"};
    QTest::newRow("conversions of conversions") << "redact(QString::fromUtf8(QByteArray(body.first(64)).toUtf8()));"
                                                << QStringList{"1|ok|QString::fromUtf8(QByteArray(body.first(64)).toUtf8())"};
    QTest::newRow("an uncut text converted") << "redact(QString::fromUtf8(body));"
                                             << QStringList{"1|uncut|QString::fromUtf8(body)"};
    QTest::newRow("a converted cut of a size not bounded") << "redact(QString::fromUtf8(body.left(kAllOfIt)));"
                                                           << QStringList{"1|uncut|QString::fromUtf8(body.left(kAllOfIt))"};
    QTest::newRow("a converted cut and more") << "redact(QString::fromUtf8(body.left(512)) + tail);"
                                              << QStringList{"1|uncut|QString::fromUtf8(body.left(512)) + tail"};
    QTest::newRow("a conversion of two arguments") << "redact(QString::fromUtf8(body.left(512), n));"
                                                   << QStringList{"1|uncut|QString::fromUtf8(body.left(512), n)"};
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
    Constants constants;
    collectConstants(QString::fromUtf8(kRowDefinitions), constants);
    QCOMPARE(calls(code, constants), found);
}

void tst_LogCuts::everyMaskReadsCutText()
{
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    QStringList faults;
    QSet<QString> shortValuesSeen;
    int masks = 0;
    // A named size is taken at what its definitions in the sources give it.
    Constants constants;
    QVERIFY(sourcetext::forEachSource(root, kProgramFolders, [&constants](const QString &, const QString &text) {
                collectConstants(text, constants);
            }) > 100);
    QVERIFY(constants.contains(QStringLiteral("kLogPrefixBytes")));
    const int files = sourcetext::forEachSource(root, kProgramFolders, [&](const QString &relative, const QString &text) {
        if (kMaskFiles.contains(relative))
            return;
        for (const QString &entry : calls(text, constants)) {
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
