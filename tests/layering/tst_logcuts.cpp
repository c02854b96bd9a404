#include "sourcetext.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The mask of a log line reads every character it is given: a body of megabytes costs most of a
// second on each line, also when the line then keeps two thousand characters of it. So what a log
// line masks is cut first (HttpDoor::logPrefix, or left()), and nothing cuts what the mask gave.
// This test reads the program sources for every call of LogRedaction::redact; an argument that is
// not cut is allowed only from the short list below, each a value that cannot grow large.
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

// "line|kind|argument" for each call of redact in the text: "cut after" when what it gives is cut,
// "uncut" when what it is given is not cut, "ok" else.
QStringList calls(const QString &text)
{
    static const QRegularExpression call(QStringLiteral("\\bredact\\s*\\("));
    static const QRegularExpression prefix(QStringLiteral("\\blogPrefix\\s*\\("));
    static const QRegularExpression cutBefore(QStringLiteral("^(?:HttpDoor::)?logPrefix\\s*\\(|\\.left\\s*\\([^()]*\\)$"));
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
        else if (!cutBefore.match(argument).hasMatch())
            kind = QStringLiteral("uncut");
        const int line = int(QStringView(code).left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
        found.append(QStringLiteral("%1|%2|%3").arg(line).arg(kind, argument));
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
            else if (kind != QLatin1String("ok"))
                faults.append(QStringLiteral("%1:%2: %3: redact(%4)").arg(relative, line, kind, argument));
        }
    });
    QVERIFY(files > 100);
    QVERIFY2(masks > 10, qPrintable(QString::number(masks)));
    // QTest cuts a long message: each fault gets a line of its own.
    for (const QString &fault : std::as_const(faults))
        qWarning().noquote() << "A mask that reads uncut text or is cut after:" << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 masks not cut first").arg(faults.size())));
    // A short value the list names and no source holds any more leaves the list.
    for (const QString &value : kShortValues)
        QVERIFY2(shortValuesSeen.contains(value), qPrintable(value));
}

QTEST_GUILESS_MAIN(tst_LogCuts)
#include "tst_logcuts.moc"
