#include "hotkeykeytables.h"

#include <QDebug>

namespace {

struct Match
{
    qsizetype start;
    qsizetype length;
    QString token;
};

QList<Match> matchesOf(const QRegularExpression &pattern, const QString &text)
{
    QList<Match> matches;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        matches.append({match.capturedStart(0), match.capturedLength(0), match.captured(0).trimmed()});
    }
    return matches;
}

QStringList tokensOf(const QList<Match> &matches)
{
    QStringList tokens;
    for (const Match &match : matches)
        tokens.append(match.token);
    return tokens;
}

} // namespace

const QRegularExpression &HotkeyKeyTables::specialKeysPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(NumPad [^\\s]+|Caps Lock)"));
    return pattern;
}

quint16 HotkeyKeyTables::keyCode(const QString &name) const
{
    for (const QMap<QString, quint16> *table : {&special, &modifier, &displayNames, &oneKey, &keys, &mouse}) {
        const auto it = table->constFind(name);
        if (it != table->cend())
            return it.value();
    }
    if (name.isEmpty())
        return kUnknownKey;

    const auto upper = oneKey.constFind(name.toUpper());
    if (upper != oneKey.cend())
        return upper.value();

    if (name.startsWith(QLatin1Char('F'))) {
        bool ok = false;
        const int number = name.mid(1).toInt(&ok, 10);
        if (ok && number > 0)
            return oneKey.value(QStringLiteral("F%1").arg(number), kUnknownKey);
    }
    // A name no table knows is no key: its character code would name an unrelated key ("!" is 33,
    // the code of "["), and an F key beyond the table would fall back to the A key.
    return kUnknownKey;
}

QList<quint16> HotkeyKeyTables::parse(const QString &text, const QRegularExpression &modifierPattern,
                                      const char *unknownMainKeyLog) const
{
    QList<quint16> codes;

    const QStringList specials = tokensOf(matchesOf(specialKeysPattern(), text));
    qDebug() << "parseHotKey 111:" << specials;

    QString rest = text;
    for (const QString &name : specials)
        rest.remove(name, Qt::CaseSensitive);
    qDebug() << "parseHotKey 222:" << rest;
    rest = rest.simplified();

    // The modifiers are cut out where they matched, so that a plain symbol never eats the symbol
    // of a sided token ("⌘ L-⌘ A" keeps its "A").
    const QList<Match> modifiers = matchesOf(modifierPattern, rest);
    QString mainKey;
    qsizetype position = 0;
    for (const Match &match : modifiers) {
        const quint16 code = keyCode(match.token);
        if (code == kUnknownKey)
            qDebug() << "Unknown key 1:" << match.token;
        else
            codes.append(code);
        mainKey += rest.mid(position, match.start - position);
        position = match.start + match.length;
    }
    mainKey = (mainKey + rest.mid(position)).trimmed();

    if (!mainKey.isEmpty()) {
        const quint16 code = keyCode(mainKey);
        if (code == kUnknownKey)
            qDebug() << unknownMainKeyLog << mainKey;
        else
            codes.append(code);
    }

    for (const QString &name : specials) {
        const quint16 code = keyCode(name);
        if (code == kUnknownKey)
            qDebug() << "Unknown key 3:" << name;
        else
            codes.append(code);
    }
    return codes;
}
