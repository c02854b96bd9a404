#include "logredaction.h"
#include "logsecretnames.h"


#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

QString LogRedaction::Names::normalized(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c != u'_' && c != u'-' && c != u'.')
            out.append(c.toLower());
    }
    return out;
}

namespace {

// A name longer than this is read as no field's name.
constexpr qsizetype kLongestName = 64;

struct Words
{
    // A secret's word: the name is a secret's when it ends in one, as its own word or glued to the
    // end of another ("password", "userPassword", "dbpassword", "X-Auth-Token", "mytoken"), in the
    // languages the program speaks too ("wlanPasswort", "mot_de_passe", "wifi密码"), and so is its
    // plural ("passwords", "tokens", "Passwörter").
    std::vector<QStringView> secrets;
    // A secret's word in a script written without a break between words (Chinese, Japanese, Korean
    // names): wherever it stands in the name, as what follows it may name the secret again ("密碼錯誤",
    // the password that was wrong).
    std::vector<QStringView> held;
    // A short word, or one that ends other words ("bypass", "spin", "enclave", "resenha"): a
    // secret's only as the name's own last word, or its plural ("db_pass", "userPIN", "X-Auth",
    // "sig", "claves").
    std::vector<QStringView> ownWords;
    // A word that is a secret's only after one of the qualifiers, as its own word or glued ("apiKey",
    // "X-Api-Key", "appkey", "session_id", "API-Schlüssel", "APIキー"): "key" alone, "hotkey" and
    // "keyId" are no secret's.
    struct Qualified
    {
        QStringView word;
        std::vector<QStringView> after;
    };
    std::vector<Qualified> qualified;
    // Words after a secret's that still name the secret itself ("password_confirm", "tokenValue",
    // "private_key_pem"); any other word after it names something about the secret
    // ("passwordLength", "tokenCount", "passwortHinweis", "pinCount").
    std::vector<QStringView> sameValue;
    // A secret's word after one of these names something else: a map's pin, an e-mail's signature,
    // a keyword ("palabra clave", "palavra-chave"). So does a short word after "is" or "has", a
    // truth about it ("isPin").
    std::vector<Qualified> other;
    std::vector<QStringView> predicates;
};

const Words &words()
{
    // The words before "key" that make it a secret's.
    static const std::vector<QStringView> kKeyQualifiers{u"api",        u"app",    u"secret", u"private",
                                                         u"access",     u"signing", u"encryption", u"master",
                                                         u"auth",       u"license", u"ssh"};
    static const Words table{
        // Passwords (the clock's Wi-Fi, CalDAV and MQTT records, its "mqtt_pwd"), OBS's websocket
        // "authentication", tokens of every service, client secrets, credential headers, signed
        // addresses; "password" in German, Spanish, French and Portuguese with their plurals where
        // they are not the word and an "s".
        {u"password", u"passwd", u"pwd", u"passphrase", u"passcode", u"psk", u"token", u"secret", u"credential",
         u"credentials", u"authentication", u"authorization", u"cookie", u"signature", u"passwort", u"passwörter",
         u"kennwort", u"kennwörter", u"contraseña", u"contrasena", u"motdepasse", u"motsdepasse", u"palavrapasse",
         u"palavraspasse"},
        // "password", "token" and "secret key" in Japanese, Korean and Chinese, simplified and traditional.
        {u"パスワード", u"トークン", u"비밀번호", u"토큰", u"密码", u"密碼", u"口令", u"密钥", u"密鑰"},
        // Short forms, and "key" and "password" in Spanish and Portuguese.
        {u"pass", u"pw", u"pin", u"otp", u"auth", u"jwt", u"sig", u"clave", u"chave", u"senha"},
        // "key" in English, German, Japanese and Korean.
        {{u"key", kKeyQualifiers}, {u"schlüssel", kKeyQualifiers}, {u"キー", kKeyQualifiers}, {u"키", kKeyQualifiers},
         {u"id", {u"session"}}},
        {u"confirm", u"confirmation", u"repeat", u"again", u"value", u"pem"},
        {{u"pin", {u"map"}}, {u"signature", {u"email", u"mail"}}, {u"clave", {u"palabra"}}, {u"chave", {u"palavra"}}},
        {u"is", u"has"},
    };
    return table;
}

bool endsWith(QStringView text, QStringView word)
{
    return text.size() >= word.size() && text.right(word.size()) == word;
}

bool endsWithAny(QStringView text, const std::vector<QStringView> &words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](QStringView word) { return endsWith(text, word); });
}

bool isAnyOf(QStringView text, const std::vector<QStringView> &words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](QStringView word) { return text == word; });
}

// Whether the word standing at the end of text names something else there, by the word before it.
bool namesOther(QStringView text, QStringView word)
{
    const std::vector<Words::Qualified> &other = words().other;
    return std::any_of(other.cbegin(), other.cend(), [&](const Words::Qualified &entry) {
        return entry.word == word && endsWithAny(text.chopped(word.size()), entry.after);
    });
}

// Whether the glued words end in a secret's word (a qualified one after its qualifier), or in its
// plural, or hold a word of a script without breaks.
bool endsInSecret(QStringView glued)
{
    const Words &table = words();
    const auto singular = [&](QStringView text) {
        if (std::any_of(table.secrets.cbegin(), table.secrets.cend(),
                        [&](QStringView word) { return endsWith(text, word) && !namesOther(text, word); }))
            return true;
        return std::any_of(table.qualified.cbegin(), table.qualified.cend(), [&](const Words::Qualified &qualified) {
            return endsWith(text, qualified.word) && endsWithAny(text.chopped(qualified.word.size()), qualified.after);
        });
    };
    if (std::any_of(table.held.cbegin(), table.held.cend(), [&](QStringView word) { return glued.contains(word); }))
        return true;
    return singular(glued) || (glued.size() > 1 && glued.back() == u's' && singular(glued.chopped(1)));
}

// The name's last words, the last first, in lower case (at most three: those before the last tell
// whether it names the secret again, or something else). A word ends at "_", "-", ".", any other
// character that is no letter, a change from a small letter to a capital ("userPin") and before the
// last capital of a run that a small letter follows ("PINCount", "XAuth"); digits at the end count
// for nothing.
std::vector<QString> lastWords(QStringView name)
{
    std::vector<QString> out;
    qsizetype end = name.size();
    while (end > 0 && !name[end - 1].isLetter())
        --end;
    while (end > 0 && out.size() < 3) {
        qsizetype begin = end;
        if (name[begin - 1].isUpper()) {
            while (begin > 0 && name[begin - 1].isUpper())
                --begin;
        } else {
            while (begin > 0 && name[begin - 1].isLetter() && !name[begin - 1].isUpper())
                --begin;
            // The capital that begins a word ("Pin" in "userPin"), also at the end of a run of
            // capitals ("Count" in "PINCount").
            if (begin > 0 && name[begin - 1].isUpper())
                --begin;
        }
        out.push_back(name.sliced(begin, end - begin).toString().toLower());
        end = begin;
        while (end > 0 && !name[end - 1].isLetter())
            --end;
    }
    return out;
}

// The short secret's word that word is, or its plural is ("claves"); empty when none.
QStringView ownWordOf(const QString &word)
{
    const std::vector<QStringView> &own = words().ownWords;
    for (const QStringView candidate : own) {
        if (word == candidate || (word.size() == candidate.size() + 1 && word.endsWith(u's') && word.startsWith(candidate)))
            return candidate;
    }
    return {};
}

// Whether the short word, after the word before it (empty when it begins the name), names something
// else: a truth about it ("isPin"), a map's pin, a keyword ("palabra_clave").
bool ownNamesOther(QStringView word, const QString &before)
{
    if (before.isEmpty())
        return false;
    const Words &table = words();
    if (isAnyOf(before, table.predicates))
        return true;
    return std::any_of(table.other.cbegin(), table.other.cend(), [&](const Words::Qualified &entry) {
        return entry.word == word && isAnyOf(before, entry.after);
    });
}

// Whether the name's own last word is one of the short secret's words ("db_pw", "pin_confirm"),
// or its plural, and names no other thing.
bool endsInOwnWord(QStringView name)
{
    const Words &table = words();
    const std::vector<QString> last = lastWords(name);
    const auto before = [&](size_t i) { return i < last.size() ? last[i] : QString(); };
    if (last.empty())
        return false;
    if (const QStringView own = ownWordOf(last[0]); !own.isEmpty())
        return !ownNamesOther(own, before(1));
    if (last.size() > 1 && isAnyOf(last[0], table.sameValue)) {
        const QStringView own = ownWordOf(last[1]);
        return !own.isEmpty() && !ownNamesOther(own, before(2));
    }
    return false;
}

// Whether the character is one of a letter written decomposed: a combining mark ("n" and U+0303
// for "ñ", as macOS writes file names), or a jamo of a Hangul syllable.
bool decomposes(uint c)
{
    return c >= 0x300 && (QChar::isMark(char32_t(c)) || (c >= 0x1100 && c <= 0x11FF));
}

bool isSecretByWords(QStringView name);

// The field a keyed name stands for: its last key in brackets, quoted or not, an array's index
// after it left out ("creds[password]", "user['token']", "tokens[0]", "password[]").
QStringView lastKey(QStringView name)
{
    while (name.endsWith(u']')) {
        const qsizetype open = name.lastIndexOf(u'[');
        if (open < 0)
            return name;
        QStringView key = name.sliced(open + 1, name.size() - open - 2);
        if (std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.isDigit(); })) {
            name = name.first(open);
            continue;
        }
        if (key.size() >= 2 && (key.front() == u'"' || key.front() == u'\'') && key.back() == key.front())
            key = key.sliced(1, key.size() - 2);
        return key;
    }
    return name;
}

} // namespace

bool LogRedaction::Names::isSecretName(QStringView name)
{
    if (name.isEmpty() || name.size() > kLongestName)
        return false;
    if (name.endsWith(u']'))
        name = lastKey(name);
    // The words are written composed: a name written decomposed is read as its composed form.
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return decomposes(c.unicode()); }))
        return isSecretByWords(name.toString().normalized(QString::NormalizationForm_C));
    return isSecretByWords(name);
}

namespace {

bool isSecretByWords(QStringView name)
{
    if (name.isEmpty() || name.size() > kLongestName)
        return false;
    if (endsInOwnWord(name))
        return true;
    // The name's words glued in lower case: a case change, "_", "-" and "." only part words, and a
    // secret's word may be glued to the end of another, so the name's end is its last word.
    char16_t folded[kLongestName];
    qsizetype length = 0;
    for (const QChar c : name) {
        if (c != u'_' && c != u'-' && c != u'.')
            folded[length++] = c.toLower().unicode();
    }
    QStringView glued(folded, length);
    // A number after the name counts for nothing ("password2").
    while (!glued.isEmpty() && glued.back().isDigit())
        glued.chop(1);
    if (endsInSecret(glued))
        return true;
    const auto &sameValue = words().sameValue;
    return std::any_of(sameValue.cbegin(), sameValue.cend(), [&](QStringView same) {
        return glued.size() > same.size() && endsWith(glued, same) && endsInSecret(glued.chopped(same.size()));
    });
}

} // namespace

std::vector<LogRedaction::Names::Word> LogRedaction::Names::secretWords()
{
    std::vector<Word> out;
    const Words &table = words();
    for (const QStringView word : table.secrets)
        out.push_back({word.toString().toStdString(), false});
    for (const QStringView word : table.held)
        out.push_back({word.toString().toStdString(), false});
    for (const QStringView word : table.ownWords)
        out.push_back({word.toString().toStdString(), true});
    for (const Words::Qualified &qualified : table.qualified) {
        // A word no plain line holds stands for all its qualified forms: the cheap test then
        // compares one word, not one a qualifier, where a plain line's words begin like them.
        if (qualified.word.front().unicode() >= 0x80) {
            out.push_back({qualified.word.toString().toStdString(), false});
            continue;
        }
        for (const QStringView after : qualified.after)
            out.push_back({(after.toString() + qualified.word.toString()).toStdString(), false});
    }
    return out;
}

namespace {

// A word the cheap test looks for; an own word only where a word may begin and end.
struct Marker
{
    std::string utf8;
    bool own = false;
};

// What a text must hold for the scanner to mask anything by name or by a credential's word: every
// word a secret's name ends in (a qualified word with its qualifier, "apikey", "sessionid") that
// holds no other one ("secret" stands for "secretkey"), "bearer" and "basic", and "sv2s", the
// account's session token ("sv2.s.") with its dots left out. Every secret's name, its separators
// left out and its letters lower-cased as the test folds a text, holds one. Made from the rule's
// words, so a word added there is looked for here too.
struct Markers
{
    // By their first two letters ("a" to "z" each, 26 * first + second), so that a walk over a
    // text compares words only where two letters begin one.
    std::array<std::vector<Marker>, 26 * 26> byLetters;
    // Those that hold a letter outside ASCII, looked for only in a text that holds such a letter.
    std::vector<std::string> wide;
};

const Markers &markers()
{
    static const Markers table = [] {
        const std::vector<LogRedaction::Names::Word> names = LogRedaction::Names::secretWords();
        std::vector<Marker> kept;
        for (const LogRedaction::Names::Word &name : names) {
            // A glued word holds the one it ends in wherever it stands; an own word holds it only
            // as itself.
            const bool holdsAnother = std::any_of(names.cbegin(), names.cend(), [&](const LogRedaction::Names::Word &other) {
                return !other.own && other.utf8 != name.utf8 && name.utf8.find(other.utf8) != std::string::npos;
            });
            if (!holdsAnother)
                kept.push_back({name.utf8, name.own});
        }
        for (const char *word : {"bearer", "basic", "sv2s"})
            kept.push_back({word, false});
        Markers out;
        for (const Marker &marker : kept) {
            const uint first = uint(uchar(marker.utf8[0])) - 'a';
            const uint second = uint(uchar(marker.utf8[1])) - 'a';
            // A word with a letter outside ASCII ("kennwörter") is in no line of ASCII alone.
            const bool ascii = std::all_of(marker.utf8.cbegin(), marker.utf8.cend(), [](char c) { return uchar(c) < 0x80; });
            if (ascii && first < 26 && second < 26)
                out.byLetters[first * 26 + second].push_back(marker);
            else
                out.wide.push_back(marker.utf8);
        }
        return out;
    }();
    return table;
}

bool isHexDigit(uint c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A character outside ASCII, lower-cased, as UTF-8 into out; its length. Some lower-case into
// ASCII (KELVIN SIGN into "k"), as the scanner reads them.
size_t foldWide(uint c, char *out)
{
    const char32_t lower = QChar::toLower(char32_t(c));
    if (lower < 0x80) {
        out[0] = char(lower);
        return 1;
    }
    if (lower < 0x800) {
        out[0] = char(0xC0 | (lower >> 6));
        out[1] = char(0x80 | (lower & 0x3F));
        return 2;
    }
    if (lower < 0x10000) {
        out[0] = char(0xE0 | (lower >> 12));
        out[1] = char(0x80 | ((lower >> 6) & 0x3F));
        out[2] = char(0x80 | (lower & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (lower >> 18));
    out[1] = char(0x80 | ((lower >> 12) & 0x3F));
    out[2] = char(0x80 | ((lower >> 6) & 0x3F));
    out[3] = char(0x80 | (lower & 0x3F));
    return 4;
}

// The cheap test of a text: its letters lower-cased into a buffer (those outside ASCII as UTF-8),
// "_", "-" and "." left out (as normalized() leaves them out of a name), every other character kept
// as a break, then the markers looked for. An own word counts only where a word may begin (after a
// character that is no letter, or at a capital) and end (before one, or a capital). A character
// that makes the scanner read a name in another spelling ("\u0070", "%70") or mask by form ("@" of
// an address's user part) says yes at once.
template <typename Next>
bool hasMarker(qsizetype size, const Next &next)
{
    // What one character may take in the buffer: the UTF-8 of its lower case.
    constexpr qsizetype kMostBytesOfChar = 4;
    // A thread's buffers are kept for the next line; those of a long text are let go with it.
    constexpr qsizetype kKeptBufferChars = 64 * 1024;
    thread_local std::string kept;
    thread_local std::string keptBreaks;
    std::string once;
    std::string onceBreaks;
    std::string &buffer = size > kKeptBufferChars ? once : kept;
    // breaks[i]: a word may begin at byte i of the buffer, and one end before it. A byte each, not
    // a packed bit: every character of every line writes one.
    std::string &breakBytes = size > kKeptBufferChars ? onceBreaks : keptBreaks;
    const size_t room = size_t(size * kMostBytesOfChar + 1);
    if (buffer.size() < room) {
        buffer.resize(room);
        breakBytes.resize(room);
    }
    char *folded = buffer.data();
    char *breaks = breakBytes.data();
    size_t length = 0;
    bool afterLetter = false;
    bool sawWide = false;
    qsizetype i = 0;
    while (i < size) {
        const uint c = next(i);
        const bool upper = c >= 'A' && c <= 'Z';
        if ((c >= 'a' && c <= 'z') || upper) {
            breaks[length] = !afterLetter || upper;
            folded[length++] = char(upper ? c + ('a' - 'A') : c);
            afterLetter = true;
            continue;
        }
        if (c == '_' || c == '-' || c == '.') {
            afterLetter = false;
            continue;
        }
        if (c == '@' || c == '\\')
            return true;
        if (c == '%') {
            // The escape's two digits come as the next two characters.
            qsizetype at = i;
            if (at + 1 < size && isHexDigit(next(at)) && isHexDigit(next(at)))
                return true;
        }
        if (c < 0x80) {
            breaks[length] = true;
            folded[length++] = char(c);
            afterLetter = false;
            continue;
        }
        // A letter written decomposed is read by its composed form, which the folding here does
        // not make: the scanner reads the line.
        if (decomposes(c))
            return true;
        const bool letter = QChar::isLetter(char32_t(c));
        const bool wideUpper = QChar::isUpper(char32_t(c));
        const size_t at = length;
        length += foldWide(c, folded + length);
        for (size_t b = at; b < length; ++b)
            breaks[b] = b == at && (!afterLetter || wideUpper || !letter);
        sawWide = true;
        afterLetter = letter;
    }
    breaks[length] = true;
    const auto endsWord = [&](size_t end) {
        return end >= length || breaks[end] || !((folded[end] >= 'a' && folded[end] <= 'z') || uchar(folded[end]) >= 0x80);
    };
    // One walk: only where two letters begin a marker are the markers compared.
    const Markers &table = markers();
    for (size_t at = 0; at + 1 < length; ++at) {
        const uint first = uint(uchar(folded[at])) - 'a';
        const uint second = uint(uchar(folded[at + 1])) - 'a';
        if (first >= 26 || second >= 26)
            continue;
        for (const Marker &marker : table.byLetters[first * 26 + second]) {
            const size_t end = at + marker.utf8.size();
            // An own word ends a word, or its plural does.
            if (end <= length && std::memcmp(folded + at, marker.utf8.data(), marker.utf8.size()) == 0
                && (!marker.own
                    || (breaks[at] && (endsWord(end) || (end < length && folded[end] == 's' && endsWord(end + 1))))))
                return true;
        }
    }
    if (!sawWide)
        return false;
    const std::string_view text(folded, length);
    return std::any_of(table.wide.cbegin(), table.wide.cend(),
                       [&](const std::string &marker) { return text.find(marker) != std::string_view::npos; });
}

} // namespace

bool LogRedaction::mayHoldSecret(QStringView text)
{
    const QChar *chars = text.data();
    const qsizetype size = text.size();
    return hasMarker(size, [chars, size](qsizetype &i) -> uint {
        const QChar c = chars[i++];
        if (c.isHighSurrogate() && i < size && chars[i].isLowSurrogate())
            return QChar::surrogateToUcs4(c, chars[i++]);
        return c.unicode();
    });
}

bool LogRedaction::mayHoldSecret(QByteArrayView utf8)
{
    const uchar *bytes = reinterpret_cast<const uchar *>(utf8.data());
    const qsizetype size = utf8.size();
    // Every byte of a sequence outside ASCII stands for one character, read whole here; bytes
    // that are no UTF-8 are read as U+FFFD, one each.
    return hasMarker(size, [bytes, size](qsizetype &i) -> uint {
        const uchar b = bytes[i++];
        if (b < 0x80)
            return b;
        const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (more == 0 || i + more > size)
            return 0xFFFD;
        uint c = b & (0x3F >> more);
        for (int k = 0; k < more; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return 0xFFFD;
            c = (c << 6) | (bytes[i + k] & 0x3F);
        }
        i += more;
        return c;
    });
}

bool LogRedaction::isSecretName(QStringView name)
{
    return Names::isSecretName(name);
}
