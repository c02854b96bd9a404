#include <logredaction.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

// The log's mask knows the words the program's own translations use for a secret, in every language
// it ships: read from the translation files the build compiles, so that a new language, or a new
// word in one, fails here until the rule knows it.
class tst_LogSecretWords : public QObject
{
    Q_OBJECT
private slots:
    void translatedWordsAreMasked_data();
    void translatedWordsAreMasked();
};

namespace {

struct Message
{
    QString source;
    QString translation;
};

QList<Message> messagesOf(const QString &path)
{
    QList<Message> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    Message message;
    bool gone = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            message = Message();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && !gone
                   && !message.translation.isEmpty()) {
            out << message;
        }
    }
    return out;
}

// Whether c is written in a script without breaks between its words (Han, kana, Hangul): where
// such a letter meets a Latin one, one word ends ("Keyの取得方法", "请输入Token").
bool isWideScript(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
           || script == QChar::Script_Hangul;
}

// The text's words (runs of letters, digits and "-"), and every two and three of them together as
// a name would glue them ("API key", "mot de passe"), as they are spelt.
QStringList namesIn(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        const bool part = c.isLetterOrNumber() || c == u'-';
        const QChar before = word.isEmpty() ? QChar() : word.back();
        const bool scriptChanges = (isWideScript(c) && before.script() == QChar::Script_Latin)
                                   || (c.script() == QChar::Script_Latin && isWideScript(before));
        if (!word.isEmpty() && (!part || scriptChanges)) {
            words << word;
            word.clear();
        }
        if (part)
            word += c;
    }
    if (!word.isEmpty())
        words << word;
    QStringList names = words;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        names << words.at(i) + u'_' + words.at(i + 1);
        if (i + 2 < words.size())
            names << words.at(i) + u'_' + words.at(i + 1) + u'_' + words.at(i + 2);
    }
    return names;
}

// The names in text that the rule takes for a secret's (a name begins with a letter). Where none
// is, the longest beginning of a word that is one: the secret's word in a compound that names
// something about it ("Passwortformat").
QStringList secretNamesIn(const QString &text)
{
    QStringList out;
    const QStringList names = namesIn(text);
    for (const QString &name : names) {
        if (name.front().isLetter() && LogRedaction::isSecretName(name))
            out << name;
    }
    for (qsizetype i = 0; out.isEmpty() && i < names.size(); ++i) {
        for (qsizetype length = names.at(i).size() - 1; length > 1; --length) {
            const QString begins = names.at(i).left(length);
            if (begins.front().isLetter() && LogRedaction::isSecretName(begins)) {
                out << begins;
                break;
            }
        }
    }
    return out;
}

// A name's plural in the language of that code; empty for a language whose plural the test has yet
// to learn. Those without a plural of nouns keep the word.
QString pluralIn(const QString &language, const QString &name)
{
    if (language == QLatin1String("zh") || language == QLatin1String("ja") || language == QLatin1String("ko"))
        return name;
    if (language == QLatin1String("en") || language == QLatin1String("es"))
        return name + u's';
    if (language == QLatin1String("pt")) {
        // A compound of two nouns takes its plural on the first ("palavras-passe").
        const qsizetype hyphen = name.indexOf(u'-');
        return hyphen > 0 ? name.left(hyphen) + u's' + name.mid(hyphen) : name + u's';
    }
    if (language == QLatin1String("de")) {
        static const QRegularExpression wort(QStringLiteral("wort$"), QRegularExpression::CaseInsensitiveOption);
        if (name.contains(wort))
            return QString(name).replace(wort, QStringLiteral("wörter"));
        return name.endsWith(QLatin1String("el")) ? name : name + u's';
    }
    return QString();
}

} // namespace

// Each message whose source names a secret (the program's source language is one the rule speaks:
// "密码", "API密钥", "Token") has a translation that names it too, by a word the rule knows; that word
// is masked after the ASCII separators and after the full-width ones of the scripts the program
// speaks, glued to another word, in JSON and in its plural.
void tst_LogSecretWords::translatedWordsAreMasked_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    const QStringList files = QString::fromUtf8(TAVELO_TS_FILES).split(u'|', Qt::SkipEmptyParts);
    QVERIFY2(files.size() > 1, TAVELO_TS_FILES);
    int rows = 0;
    for (const QString &path : files) {
        const QList<Message> messages = messagesOf(path);
        QVERIFY2(!messages.isEmpty(), qPrintable(path));
        const QString language = QFileInfo(path).completeBaseName().section(u'_', 1, 1);
        for (const Message &message : messages) {
            if (secretNamesIn(message.source).isEmpty())
                continue;
            QTest::addRow("%s: %s", qPrintable(QFileInfo(path).fileName()), qPrintable(message.source.left(24)))
                << language << message.source << message.translation;
            ++rows;
        }
    }
    QVERIFY2(rows > 0, "no message of the translations names a secret");
}

void tst_LogSecretWords::translatedWordsAreMasked()
{
    QFETCH(QString, language);
    QFETCH(QString, translation);
    const QStringList names = secretNamesIn(translation);
    QVERIFY2(!names.isEmpty(), qPrintable(QStringLiteral("no word of \"%1\" is a secret's to the log's mask").arg(translation)));
    for (const QString &name : names) {
        const QString plural = pluralIn(language, name);
        // A short word counts only as a word of its own.
        const QString glued = (name.front() >= u'a' && name.front() <= u'z' ? QStringLiteral("wifi_") : QStringLiteral("wifi")) + name;
        QVERIFY2(!plural.isEmpty(), qPrintable(QStringLiteral("no plural known in the language %1").arg(language)));
        const QList<std::pair<QString, QString>> lines{
            {name + QStringLiteral("=v9 ok"), name + QStringLiteral("=*** ok")},
            {name + QStringLiteral("：v9"), name + QStringLiteral("：***")},
            {name + QStringLiteral("＝v9 ok"), name + QStringLiteral("＝*** ok")},
            {glued + QStringLiteral("=v9 ok"), glued + QStringLiteral("=*** ok")},
            {QStringLiteral(R"({"%1":"v9"})").arg(name), QStringLiteral(R"({"%1":"***"})").arg(name)},
            {plural + QStringLiteral(": v9"), plural + QStringLiteral(": ***")},
        };
        for (const auto &[line, masked] : lines) {
            QCOMPARE(LogRedaction::redactLine(line), masked);
            QCOMPARE(QString::fromUtf8(LogRedaction::redactLine(line.toUtf8())), masked);
            QVERIFY2(LogRedaction::mayHoldSecret(line.toUtf8()), qPrintable(line));
        }
    }
}

QTEST_GUILESS_MAIN(tst_LogSecretWords)
#include "tst_logsecretwords.moc"
