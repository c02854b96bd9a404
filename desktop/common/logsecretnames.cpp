#include "logredaction.h"
#include "logsecretnames.h"


#include <algorithm>
#include <array>
#include <cstring>
#include <string>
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
    // end of another ("password", "userPassword", "dbpassword", "X-Auth-Token", "mytoken").
    std::vector<QLatin1StringView> secrets;
    // A word that is a secret's only after one of the qualifiers, as its own word or glued ("apiKey",
    // "X-Api-Key", "appkey", "session_id"): "key" alone, "hotkey" and "keyId" are no secret's.
    struct Qualified
    {
        QLatin1StringView word;
        std::vector<QLatin1StringView> after;
    };
    std::vector<Qualified> qualified;
    // Words after a secret's that still name the secret itself ("password_confirm", "tokenValue");
    // any other word after it names something about the secret ("passwordLength", "tokenCount").
    std::vector<QLatin1StringView> sameValue;
};

const Words &words()
{
    using namespace Qt::StringLiterals;
    static const Words table{
        // Passwords (the clock's Wi-Fi, CalDAV and MQTT records, its "mqtt_pwd"), OBS's websocket
        // "authentication", tokens of every service, client secrets, credential headers, signed
        // addresses.
        {"password"_L1, "passwd"_L1, "pwd"_L1, "passphrase"_L1, "passcode"_L1, "psk"_L1, "token"_L1, "secret"_L1,
         "credential"_L1, "credentials"_L1, "authentication"_L1, "authorization"_L1, "cookie"_L1, "signature"_L1},
        {{"key"_L1,
          {"api"_L1, "app"_L1, "secret"_L1, "private"_L1, "access"_L1, "signing"_L1, "encryption"_L1, "master"_L1,
           "auth"_L1, "license"_L1, "ssh"_L1}},
         {"id"_L1, {"session"_L1}}},
        {"confirm"_L1, "confirmation"_L1, "repeat"_L1, "again"_L1, "value"_L1},
    };
    return table;
}

// Compared from the end, so that most words part at their last letter.
bool endsWith(QStringView text, QLatin1StringView word)
{
    if (text.size() < word.size())
        return false;
    const char16_t *t = text.utf16() + text.size();
    const char *w = word.data() + word.size();
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (*--t != char16_t(uchar(*--w)))
            return false;
    }
    return true;
}

bool endsWithAny(QStringView text, const std::vector<QLatin1StringView> &words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](QLatin1StringView word) { return endsWith(text, word); });
}

// Whether the glued words end in a secret's word (a qualified one after its qualifier).
bool endsInSecret(QStringView glued)
{
    const Words &table = words();
    if (endsWithAny(glued, table.secrets))
        return true;
    return std::any_of(table.qualified.cbegin(), table.qualified.cend(), [&](const Words::Qualified &qualified) {
        return endsWith(glued, qualified.word) && endsWithAny(glued.chopped(qualified.word.size()), qualified.after);
    });
}

} // namespace

bool LogRedaction::Names::isSecretName(QStringView name)
{
    if (name.isEmpty() || name.size() > kLongestName)
        return false;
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
    return std::any_of(sameValue.cbegin(), sameValue.cend(), [&](QLatin1StringView same) {
        return glued.size() > same.size() && endsWith(glued, same) && endsInSecret(glued.chopped(same.size()));
    });
}

std::vector<std::string> LogRedaction::Names::secretWords()
{
    std::vector<std::string> out;
    const Words &table = words();
    for (const QLatin1StringView word : table.secrets)
        out.emplace_back(word.data(), size_t(word.size()));
    for (const Words::Qualified &qualified : table.qualified) {
        for (const QLatin1StringView after : qualified.after)
            out.push_back(std::string(after.data(), size_t(after.size())) + std::string(qualified.word.data(), size_t(qualified.word.size())));
    }
    return out;
}

namespace {

// What a text must hold for the scanner to mask anything by name or by a credential's word: every
// word a secret's name ends in (a qualified word with its qualifier, "apikey", "sessionid") that
// holds no other one ("secret" stands for "secretkey"), "bearer" and "basic", and "sv2s", the
// account's session token ("sv2.s.") with its dots left out. Every secret's name, its separators
// left out and its letters lower-cased as the test folds a text, holds one. Made from the rule's
// words, so a word added there is looked for here too.
const std::vector<std::string> &markers()
{
    static const std::vector<std::string> words = [] {
        const std::vector<std::string> names = LogRedaction::Names::secretWords();
        std::vector<std::string> kept;
        for (const std::string &name : names) {
            const bool holdsAnother = std::any_of(names.cbegin(), names.cend(), [&](const std::string &other) {
                return other != name && name.find(other) != std::string::npos;
            });
            if (!holdsAnother)
                kept.push_back(name);
        }
        for (const char *word : {"bearer", "basic", "sv2s"})
            kept.emplace_back(word);
        return kept;
    }();
    return words;
}

// The markers by their first two letters ("a" to "z" each, 26 * first + second), so that a walk
// over a text compares words only where two letters begin one.
const std::array<std::vector<std::string>, 26 * 26> &markersByLetters()
{
    static const std::array<std::vector<std::string>, 26 * 26> table = [] {
        std::array<std::vector<std::string>, 26 * 26> byLetters;
        for (const std::string &marker : markers())
            byLetters[size_t(marker[0] - 'a') * 26 + size_t(marker[1] - 'a')].push_back(marker);
        return byLetters;
    }();
    return table;
}

bool isHexDigit(uint c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The cheap test of a text: its ASCII letters lower-cased into a buffer, "_", "-" and "." left out
// (as normalized() leaves them out of a name), every other character kept as a break, then the
// markers looked for. A character that makes the scanner read a name in another spelling ("\u0070",
// "%70") or mask by form ("@" of an address's user part) says yes at once. The one letter outside
// ASCII that QChar lower-cases into it, KELVIN SIGN, is read as "k".
template <typename Next>
bool hasMarker(qsizetype size, const Next &next)
{
    // A thread's buffer is kept for the next line; one of a long text is let go with it.
    constexpr qsizetype kKeptBufferChars = 64 * 1024;
    thread_local std::string kept;
    std::string once;
    std::string &buffer = size > kKeptBufferChars ? once : kept;
    if (buffer.size() < size_t(size))
        buffer.resize(size_t(size));
    char *folded = buffer.data();
    size_t length = 0;
    qsizetype i = 0;
    while (i < size) {
        const uint c = next(i);
        if (c >= 'a' && c <= 'z') {
            folded[length++] = char(c);
        } else if (c >= 'A' && c <= 'Z') {
            folded[length++] = char(c + ('a' - 'A'));
        } else if (c == '_' || c == '-' || c == '.') {
            continue;
        } else if (c == '@' || c == '\\') {
            return true;
        } else if (c == '%') {
            // The escape's two digits come as the next two characters.
            qsizetype at = i;
            if (at + 1 < size && isHexDigit(next(at)) && isHexDigit(next(at)))
                return true;
            folded[length++] = '%';
        } else if (c < 0x80) {
            folded[length++] = char(c);
        } else {
            folded[length++] = c == 0x212A ? 'k' : '\x80';
        }
    }
    // One walk: only where two letters begin a marker are the markers compared.
    const auto &byLetters = markersByLetters();
    for (size_t at = 0; at + 1 < length; ++at) {
        const uint first = uint(uchar(folded[at])) - 'a';
        const uint second = uint(uchar(folded[at + 1])) - 'a';
        if (first >= 26 || second >= 26)
            continue;
        for (const std::string &marker : byLetters[first * 26 + second]) {
            if (length - at >= marker.size() && std::memcmp(folded + at, marker.data(), marker.size()) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

bool LogRedaction::mayHoldSecret(QStringView text)
{
    const QChar *chars = text.data();
    return hasMarker(text.size(), [chars](qsizetype &i) { return uint(chars[i++].unicode()); });
}

bool LogRedaction::mayHoldSecret(QByteArrayView utf8)
{
    const uchar *bytes = reinterpret_cast<const uchar *>(utf8.data());
    const qsizetype size = utf8.size();
    // Every byte of a sequence outside ASCII stands for one character, read whole here.
    return hasMarker(size, [bytes, size](qsizetype &i) -> uint {
        const uchar b = bytes[i++];
        if (b < 0x80)
            return b;
        if (b == 0xE2 && i + 1 < size && bytes[i] == 0x84 && bytes[i + 1] == 0xAA) {
            i += 2;
            return 0x212A;
        }
        while (i < size && (bytes[i] & 0xC0) == 0x80)
            ++i;
        return 0xFFFD;
    });
}

bool LogRedaction::isSecretName(QStringView name)
{
    return Names::isSecretName(name);
}
