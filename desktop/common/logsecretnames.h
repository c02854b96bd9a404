#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <string>
#include <vector>

// The names of the secrets the log's mask knows, and the cheap test a sink makes with them before
// the scanner reads a line (logredaction.h tells both); shared by the mask's own files only.
namespace LogRedaction::Names {

// The languages a cell of the table of secrets is written in: the eight the program ships, and the
// words of other languages that plug-ins and services write ("mot de passe").
enum class Language { English, German, Spanish, Portuguese, SimplifiedChinese, TraditionalChinese, Japanese, Korean, Elsewhere };
constexpr std::size_t kLanguages = 9;

// What a key, a code, a question or an id is called: a word that names a secret only beside a
// word that makes it one ("apiKey", "verification code", "security question", "sessionId"), as
// "key" alone is a keyboard's, "code" an error's and "id" a record's.
enum Head : unsigned { NoHead = 0, KeyHead = 1, CodeHead = 2, QuestionHead = 4, IdHead = 8 };

using Cell = std::vector<QStringView>;
using Cells = std::array<Cell, kLanguages>;

// A concept a secret is named by, and in each language the words and abbreviations people write
// for it. A word of a cell names the secret ("password", "密码"), glued to other words too; "="
// before one names it only as a word of its own ("=pin": "userPIN", not "spin"); "+" before one
// makes a head of the concept's heads a secret's ("+api": "apiKey", "chave de API", "APIキー").
struct Concept
{
    QStringView name;
    unsigned heads = NoHead;
    Cells cells;
};
// The table the rule reads its words from.
const std::vector<Concept> &concepts();

// The words of a head in each language; those of a language that puts what qualifies a noun
// after it are qualified after them as well ("chave de API", "código de verificación").
struct HeadWords
{
    Head head;
    Cells cells;
};
const std::vector<HeadWords> &heads();
bool putsQualifiersAfter(Language language);

// A scheme of a credential ("Bearer", "Basic", "Digest", "Token"), in any case: after a secret's
// name and its separator, it and the credential after it are the value.
bool isCredentialScheme(QStringView word);

// A name's letters in lower case, "_", "-" and "." left out: how names are compared.
QString normalized(QStringView name);
// Whether a field of that name holds a secret: the rule over its words (logredaction.h tells it).
bool isSecretName(QStringView name);
// Whether a word may begin a phrase that names a secret before its separator ("Contraseña de
// Wi-Fi: v", "api key=v"): it holds a secret's word, or a word that makes a key or a code one.
bool mayBeginPhrase(QStringView word);
// An article or a preposition: the words after one in a phrase tell what the word before it
// belongs to ("de", "do", "of", "für"); it names nothing of its own.
bool isConnector(QStringView word);
// Whether a phrase before a separator, begun by a word mayBeginPhrase() takes and parted by blanks
// into count words, names a secret: read as English reads it, by its last word ("api key", "PIN
// code"), or by its first before an article or a preposition and at most two words after it
// ("Contraseña de Wi-Fi", "código de verificación"), or in a language that puts what qualifies a
// noun after it by its first before one word ("contraseña nueva"). A phrase of more words is a
// sentence, whatever its words ("Token info fetch failed", "com.example.secrets logMessage").
bool isSecretPhrase(QStringView phrase, const QStringView *words, qsizetype count);

// A letter of a script written without breaks between its words (Han, kana, Hangul): where such
// a letter meets another one, one word of a name ends ("PIN码", "Token不能为空").
inline bool isWideLetter(char32_t c)
{
    if (c >= 0x3099 && c <= 0x30A0)
        return false; // kana's combining and spacing voicing marks, a double hyphen
    return (c >= 0x3040 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF)
        || c == 0x3005;
}

// A word the cheap test looks for, in lower case as UTF-8; an own word only as a word of its own
// ("pin" in "userPin", not in "spin"); one with qualifiers only right after one of them ("key" in
// "apikey", not in "hotkey").
struct Word
{
    std::string utf8;
    bool own = false;
    std::vector<std::string> after;
};
// What every secret's name holds, its separators left out: each secret's word, a key's or a
// code's word after each word that makes it a secret's, or alone where the word is no English one
// ("chave", "キー").
std::vector<Word> secretWords();

} // namespace LogRedaction::Names
