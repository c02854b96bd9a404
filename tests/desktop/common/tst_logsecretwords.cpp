#include <logredaction.h>
#include <logsecretnames.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

// The log's mask knows the words the program's own translations use for a secret, in every language
// it ships: the messages that name a secret, and the concept they name it by, are found in the
// English texts by words this test chooses, never by the mask, and each of their translations,
// read from the files the build compiles, must be caught by that concept's cell in the mask's
// table for its language, and the name caught masked. A new language, or a new word in one
// ("请输入通行码" for "Enter the passcode"), fails here until the table knows it.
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

// The concepts an English text names a secret by, chosen here by its words: a password,
// passphrase or passcode, a PIN (in capitals: "pin" is also a verb), a token, a secret,
// credentials, a key that is an API's, an access's, a private or a secret one, the codes a login
// sends, a signature, a cookie, a security question. "Code" and "key" alone name an error's code
// and a deck's key as well, so "Enter the code" is left to the rows its translations share with
// "Wrong verification code". The names are those of the mask's table.
QStringList conceptsIn(const QString &english)
{
    static const QList<std::pair<QRegularExpression, QString>> words = [] {
        QList<std::pair<QRegularExpression, QString>> out;
        const auto add = [&](const char *pattern, const char *concept, bool anyCase = true) {
            out.append({QRegularExpression(QStringLiteral(R"(\b(%1)\b)").arg(QLatin1String(pattern)),
                                           anyCase ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption),
                        QString::fromLatin1(concept)});
        };
        add("passwords?", "password");
        add("passphrases?", "passphrase");
        add("passcodes?", "passcode");
        add("PINs?", "PIN", false);
        add("tokens?", "token");
        add("secrets?", "secret");
        add("credentials?", "credential");
        add("api keys?", "key of an API");
        add("access keys?", "access key");
        add("private keys?", "private or master key");
        add("secret keys?", "secret");
        add("verification codes?", "verification code");
        add("one-time codes?", "one-time code");
        add("authorization codes?", "authorization code");
        add("security codes?", "security code");
        add("signatures?", "signature");
        add("cookies?", "cookie and session");
        add("security questions?", "security question");
        return out;
    }();
    QStringList concepts;
    for (const auto &[pattern, concept] : words) {
        if (english.contains(pattern) && !concepts.contains(concept))
            concepts << concept;
    }
    return concepts;
}

using Column = LogRedaction::Names::Language;

Column languageOfCode(const QString &code)
{
    static const QHash<QString, Column> codes{
        {QStringLiteral("en"), Column::English},           {QStringLiteral("de"), Column::German},
        {QStringLiteral("es"), Column::Spanish},           {QStringLiteral("pt"), Column::Portuguese},
        {QStringLiteral("zh"), Column::SimplifiedChinese}, {QStringLiteral("zh_HK"), Column::TraditionalChinese},
        {QStringLiteral("ja"), Column::Japanese},          {QStringLiteral("ko"), Column::Korean}};
    return codes.value(code, Column::Elsewhere);
}

// Whether c is written in a script without breaks between its words (Han, kana, Hangul): where
// such a letter meets a Latin one, one word ends ("Keyの取得方法", "请输入Token"). Kana's mark of a
// long vowel belongs to no script of its own ("パスワード").
bool isWideScript(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana
           || script == QChar::Script_Hangul || c == u'\u30FC';
}

// A word of a text as it is spelt, where it stands, and in lower case.
struct TextWord
{
    qsizetype from;
    qsizetype to;
    QString lower;
    bool wide;
};

// The text's words: runs of letters and digits, parted where a script without breaks meets another.
QList<TextWord> wordsOf(const QString &text)
{
    QList<TextWord> words;
    qsizetype from = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar();
        const bool part = c.isLetterOrNumber() || c.isMark();
        const bool scriptChanges = from >= 0 && part && isWideScript(c) != isWideScript(text.at(i - 1));
        if (from >= 0 && (!part || scriptChanges)) {
            words.append({from, i, text.mid(from, i - from).toLower(), isWideScript(text.at(from))});
            from = -1;
        }
        if (part && from < 0)
            from = i;
    }
    return words;
}

// Where the cell of a concept in a language catches a text, as the name the text writes there
// (its first catch), or an empty string. A word of the cell catches the text's word that holds it
// (two or three of them glued, as "palavra-passe" is "palavrapasse"; in a script without breaks,
// the cell's word itself); a word of its own, a word that is it or its plural; a qualifier, the
// head of the concept in that language right after it (in one word too: "Bestätigungscode",
// "認証コード"), or before it and a preposition where the language puts what qualifies a noun after
// it ("Clave de API").
QString caughtIn(const QString &text, const LogRedaction::Names::Concept &concept, Column language)
{
    const std::size_t column = std::size_t(language);
    const QList<TextWord> words = wordsOf(text);
    QStringList headWords;
    for (const LogRedaction::Names::HeadWords &head : LogRedaction::Names::heads()) {
        if (concept.heads & head.head) {
            for (const QStringView word : head.cells[column])
                headWords << word.toString();
        }
    }
    const auto span = [&](qsizetype first, qsizetype last) { return text.mid(words[first].from, words[last].to - words[first].from); };
    const auto headAt = [&](qsizetype k, qsizetype *to) {
        for (const QString &head : std::as_const(headWords)) {
            if (words[k].lower == head || (words[k].wide && words[k].lower.startsWith(head))) {
                *to = words[k].from + head.size();
                return true;
            }
        }
        return false;
    };
    static const QStringList connectors{QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("do"),
                                        QStringLiteral("da"), QStringLiteral("of"),  QStringLiteral("für")};
    for (const QStringView entry : concept.cells[column]) {
        const QString word = entry.sliced(entry.front() == u'=' || entry.front() == u'+' ? 1 : 0).toString();
        for (qsizetype k = 0; k < words.size(); ++k) {
            const TextWord &w = words[k];
            if (entry.front() == u'=') {
                if (w.lower == word || w.lower == word + u's' || w.lower == word + QStringLiteral("es"))
                    return span(k, k);
            } else if (entry.front() == u'+') {
                qsizetype to = 0;
                if (w.wide) {
                    for (const QString &head : std::as_const(headWords)) {
                        const qsizetype at = w.lower.indexOf(word + head);
                        if (at >= 0)
                            return text.mid(w.from + at, word.size() + head.size());
                    }
                    if (w.lower.endsWith(word) && k + 1 < words.size() && headAt(k + 1, &to))
                        return text.mid(w.to - word.size(), to - (w.to - word.size()));
                    continue;
                }
                if (w.lower == word && k + 1 < words.size() && headAt(k + 1, &to))
                    return text.mid(w.from, to - w.from);
                for (const QString &head : std::as_const(headWords)) {
                    if (w.lower == word + head || w.lower == word + head + u's')
                        return span(k, k);
                }
                if (w.lower == word && LogRedaction::Names::putsQualifiersAfter(language)) {
                    qsizetype before = k - 1;
                    while (before >= 0 && connectors.contains(words[before].lower))
                        --before;
                    if (before >= 0 && before < k - 1 && headAt(before, &to))
                        return span(before, k);
                }
            } else if (w.wide) {
                if (w.lower.contains(word))
                    return word;
            } else {
                // The word begins in the first of the text's words and ends in the last.
                QString glued;
                for (qsizetype last = k; last < std::min(words.size(), k + 3) && !words[last].wide; ++last) {
                    glued += words[last].lower;
                    const qsizetype at = glued.indexOf(word);
                    if (at >= 0 && at < w.lower.size() && at + word.size() > glued.size() - words[last].lower.size())
                        return span(k, last);
                }
            }
        }
    }
    return QString();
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
// (where a language has no translation of the message, the program shows its source) that the
// cell of the mask's table for that concept in that language catches: the table, not the mask's
// answer, is held to the program's own words. The name the cell catches is masked after the
// ASCII separators and after the full-width ones of the scripts the program speaks, glued to
// another word, in JSON and in its plural, and as a phrase before a colon.
void tst_LogSecretWords::translatedWordsAreMasked_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("translation");
    const QStringList files = QString::fromUtf8(TAVELO_TS_FILES).split(u'|', Qt::SkipEmptyParts);
    QVERIFY2(files.size() > 1, TAVELO_TS_FILES);
    QList<Language> languages;
    for (const QString &path : files) {
        languages << languageOf(path);
        QVERIFY2(!languages.back().translations.isEmpty(), qPrintable(path));
        QVERIFY2(languageOfCode(languages.back().code) != Column::Elsewhere,
                 qPrintable(QStringLiteral("the mask's table has no column for the language %1").arg(languages.back().code)));
    }
    const auto english = std::find_if(languages.cbegin(), languages.cend(),
                                      [](const Language &language) { return language.code == QLatin1String("en"); });
    QVERIFY2(english != languages.cend(), "no English translation among the files the build lists");
    int rows = 0;
    for (auto message = english->translations.cbegin(); message != english->translations.cend(); ++message) {
        for (const QString &concept : conceptsIn(message.value())) {
            for (const Language &language : std::as_const(languages)) {
                QTest::addRow("%s: %s: %s", qPrintable(language.file), qPrintable(concept), qPrintable(message.value().left(32)))
                    << language.code << concept << language.translations.value(message.key(), message.key());
                ++rows;
            }
        }
    }
    QVERIFY2(rows > 0, "no English text of the translations names a secret");
}

void tst_LogSecretWords::translatedWordsAreMasked()
{
    QFETCH(QString, language);
    QFETCH(QString, concept);
    QFETCH(QString, translation);
    const std::vector<LogRedaction::Names::Concept> &concepts = LogRedaction::Names::concepts();
    const auto row = std::find_if(concepts.cbegin(), concepts.cend(),
                                  [&](const LogRedaction::Names::Concept &c) { return c.name == concept; });
    QVERIFY2(row != concepts.cend(), qPrintable(QStringLiteral("the mask's table has no concept \"%1\"").arg(concept)));
    const QString name = caughtIn(translation, *row, languageOfCode(language));
    QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("the cell of \"%1\" in %2 catches nothing of \"%3\"").arg(concept, language, translation)));
    QList<std::pair<QString, QString>> lines{
        {name + QStringLiteral("=v9 ok"), name + QStringLiteral("=*** ok")},
        {name + QStringLiteral("：v9"), name + QStringLiteral("：***")},
        {name + QStringLiteral("＝v9 ok"), name + QStringLiteral("＝*** ok")},
        {QStringLiteral(R"({"%1":"v9"})").arg(name), QStringLiteral(R"({"%1":"***"})").arg(name)},
        {QStringLiteral("the %1: v9").arg(name), QStringLiteral("the %1: ***").arg(name)},
    };
    if (!name.contains(u' ')) {
        const QString plural = pluralIn(language, name);
        QVERIFY2(!plural.isEmpty(), qPrintable(QStringLiteral("no plural known in the language %1").arg(language)));
        // A short word counts only as a word of its own.
        const QString glued = (name.front() >= u'a' && name.front() <= u'z' ? QStringLiteral("wifi_") : QStringLiteral("wifi")) + name;
        lines.append({glued + QStringLiteral("=v9 ok"), glued + QStringLiteral("=*** ok")});
        lines.append({plural + QStringLiteral(": v9"), plural + QStringLiteral(": ***")});
    }
    for (const auto &[line, masked] : std::as_const(lines)) {
        QCOMPARE(LogRedaction::redactLine(line), masked);
        QCOMPARE(QString::fromUtf8(LogRedaction::redactLine(line.toUtf8())), masked);
        QVERIFY2(LogRedaction::mayHoldSecret(line.toUtf8()), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(tst_LogSecretWords)
#include "tst_logsecretwords.moc"
