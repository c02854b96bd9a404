#include <logredaction.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

// The log's mask knows the words the program's own translations use for a secret, in every language
// it ships: the messages that name a secret are found in the English texts by words this test
// chooses, never by the mask, and each of their translations, read from the files the build
// compiles, must hold a word the mask masks. A new language, or a new word in one ("请输入通行码"
// for "Enter the passcode"), fails here until the rule knows it.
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

struct Language
{
    QString code;
    QString file;
    // The translations by their source.
    QHash<QString, QString> translations;
};

Language languageOf(const QString &path)
{
    Language language{QFileInfo(path).completeBaseName().section(u'_', 1), QFileInfo(path).fileName(), {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return language;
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
            language.translations.insert(message.source, message.translation);
        }
    }
    return language;
}

// What names a secret in an English text, chosen here: a password, passphrase or passcode, a PIN
// (in capitals: "pin" is also a verb), a token, a secret, credentials, a key that is an API's, an
// access's, a private or a secret one, and the codes a login sends. "Code" and "key" alone name an
// error's code and a deck's key as well, so "Enter the code" is left to the rows its translations
// share with "Wrong verification code".
bool namesASecret(const QString &english)
{
    static const QRegularExpression words(
        QStringLiteral(R"(\b(passwords?|passphrases?|passcodes?|tokens?|secrets?|credentials?|(api|access|private|secret) keys?|)"
                       R"((verification|one-time|authorization|security) codes?)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pin(QStringLiteral(R"(\bPINs?\b)"));
    return english.contains(words) || english.contains(pin);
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
// to learn. Those without a plural of nouns keep the word. Where a language puts what qualifies a
// noun after it, a compound or a noun before a preposition takes its plural on the first word
// ("palavras-passe", "chaves_de_API").
QString pluralIn(const QString &language, const QString &name)
{
    if (language.startsWith(QLatin1String("zh")) || language == QLatin1String("ja") || language == QLatin1String("ko"))
        return name;
    if (language == QLatin1String("en"))
        return name + u's';
    if (language == QLatin1String("es") || language == QLatin1String("pt")) {
        // A compound ("palavra-passe") or a noun before a preposition ("chave_de_API"), not a
        // name taken from English ("Api_Key").
        static const QRegularExpression headFirst(QStringLiteral("^([^_-]+)(-|_(de|del|do|da)_)"));
        return headFirst.match(name).hasMatch() ? QString(name).replace(headFirst, QStringLiteral("\\1s\\2")) : name + u's';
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

// Each message whose English text names a secret has, in every language the build lists, a text
// that names it too by a word the rule knows (where a language has no translation of the
// message, the program shows its source): that word is masked after the ASCII separators and
// after the full-width ones of the scripts the program speaks, glued to another word, in JSON and
// in its plural.
void tst_LogSecretWords::translatedWordsAreMasked_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translation");
    const QStringList files = QString::fromUtf8(TAVELO_TS_FILES).split(u'|', Qt::SkipEmptyParts);
    QVERIFY2(files.size() > 1, TAVELO_TS_FILES);
    QList<Language> languages;
    for (const QString &path : files) {
        languages << languageOf(path);
        QVERIFY2(!languages.back().translations.isEmpty(), qPrintable(path));
    }
    const auto english = std::find_if(languages.cbegin(), languages.cend(),
                                      [](const Language &language) { return language.code == QLatin1String("en"); });
    QVERIFY2(english != languages.cend(), "no English translation among the files the build lists");
    int rows = 0;
    for (auto message = english->translations.cbegin(); message != english->translations.cend(); ++message) {
        if (!namesASecret(message.value()))
            continue;
        for (const Language &language : std::as_const(languages)) {
            QTest::addRow("%s: %s", qPrintable(language.file), qPrintable(message.value().left(32)))
                << language.code << message.value() << language.translations.value(message.key(), message.key());
            ++rows;
        }
    }
    QVERIFY2(rows > 0, "no English text of the translations names a secret");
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
