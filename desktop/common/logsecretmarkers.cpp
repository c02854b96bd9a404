#include "logredaction.h"
#include "logsecretnames.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A word the cheap test looks for; an own word only where a word may begin and end.
struct Marker
{
    std::string utf8;
    bool own = false;
    // The words one of which must come right before it (Markers::qualifiers), or -1.
    int qualifiers = -1;
};

// Qualifiers by their last byte.
using Qualifiers = std::array<std::vector<std::string>, 256>;

// What a text must hold for the scanner to mask anything by name or by a credential's word: every
// word a secret's name holds (a key's word after its qualifier, "apikey", "sessionid") that holds
// no other one ("secret" stands for "secretkey"), "bearer" and "basic", and "sv2s", the account's
// session token ("sv2.s.") with its dots left out. Every secret's name, its separators left out
// and its letters lower-cased as the test folds a text, holds one. Made from the rule's words, so
// a word added there is looked for here too.
struct Markers
{
    // By their first two letters ("a" to "z" each, 26 * first + second), so that a walk over a
    // text compares words only where two letters begin one.
    std::array<std::vector<Marker>, 26 * 26> byLetters;
    // Those whose first letter is one of ASCII and the next none ("código").
    std::array<std::vector<Marker>, 26> byFirstLetter;
    // Those that begin outside ASCII, by their first character: which characters begin one, and
    // the words.
    std::bitset<0x10000> wideFirst;
    std::vector<std::pair<char32_t, Marker>> wide;
    std::vector<Qualifiers> qualifiers;
};

char32_t firstCharOf(const std::string &utf8, size_t *length)
{
    const uchar b = uchar(utf8[0]);
    const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = b & (0x7F >> (more + (more > 0)));
    for (int k = 1; k <= more; ++k)
        c = (c << 6) | (uchar(utf8[size_t(k)]) & 0x3F);
    *length = size_t(more + 1);
    return c;
}

const Markers &markers()
{
    static const Markers table = [] {
        const std::vector<LogRedaction::Names::Word> names = LogRedaction::Names::secretWords();
        std::vector<Marker> kept;
        std::vector<Qualifiers> qualifiers;
        for (const LogRedaction::Names::Word &name : names) {
            // A glued word holds the one it ends in wherever it stands; an own word holds it only
            // as itself.
            const bool holdsAnother = std::any_of(names.cbegin(), names.cend(), [&](const LogRedaction::Names::Word &other) {
                return !other.own && other.after.empty() && other.utf8 != name.utf8
                    && name.utf8.find(other.utf8) != std::string::npos;
            });
            if (holdsAnother)
                continue;
            Marker marker{name.utf8, name.own, -1};
            if (!name.after.empty()) {
                marker.qualifiers = int(qualifiers.size());
                qualifiers.emplace_back();
                for (const std::string &qualifier : name.after)
                    qualifiers.back()[uchar(qualifier.back())].push_back(qualifier);
            }
            kept.push_back(marker);
        }
        for (const char *word : {"bearer", "basic", "sv2s"})
            kept.push_back({word, false, -1});
        Markers out;
        out.qualifiers = std::move(qualifiers);
        for (const Marker &marker : kept) {
            const uint first = uint(uchar(marker.utf8[0])) - 'a';
            const uint second = uint(uchar(marker.utf8[1])) - 'a';
            if (first < 26 && second < 26) {
                out.byLetters[first * 26 + second].push_back(marker);
                continue;
            }
            if (first < 26) {
                out.byFirstLetter[first].push_back(marker);
                continue;
            }
            size_t length = 0;
            const char32_t c = firstCharOf(marker.utf8, &length);
            // Every word begins with a letter: one outside ASCII, or two ASCII ones.
            Q_ASSERT(c >= 0x80 && c < 0x10000);
            out.wideFirst.set(c);
            out.wide.push_back({c, marker});
        }
        std::sort(out.wide.begin(), out.wide.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        return out;
    }();
    return table;
}

bool isHexDigit(uint c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

size_t utf8Of(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// Whether the character makes the scanner read a name by another form than its own letters: a
// combining mark or a Hangul jamo (a letter written decomposed), a half-width form. The full-width
// forms of ASCII are read as ASCII here.
bool readByAnotherForm(uint c)
{
    return QChar::isMark(char32_t(c)) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0xFF5F && c <= 0xFFEF);
}

// Whether one of the qualifiers ends the folded text before at.
bool qualifiedBefore(const Qualifiers &qualifiers, const char *folded, size_t at)
{
    const std::vector<std::string> &candidates = qualifiers[uchar(folded[at - 1])];
    return std::any_of(candidates.cbegin(), candidates.cend(), [&](const std::string &qualifier) {
        return qualifier.size() <= at && std::memcmp(folded + at - qualifier.size(), qualifier.data(), qualifier.size()) == 0;
    });
}

// The cheap test of a text: its letters lower-cased into a buffer (those outside ASCII as UTF-8,
// the full-width forms of ASCII as ASCII), "_", "-", "." and blanks left out (as a name's words
// are glued), every other character kept as a break, then the markers looked for. An own word
// counts only where a word may begin (after a character that is no letter, at a capital, where a
// script written without breaks meets another) and end (before one). A character that makes the
// scanner read a name in another spelling ("\u0070", "%70", a combining mark) or mask by form
// ("@" of an address's user part) says yes at once.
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
    bool afterWide = false;
    qsizetype i = 0;
    while (i < size) {
        uint c = next(i);
        // The full-width forms of ASCII, and the ideographic space.
        if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0;
        else if (c == 0x3000)
            c = ' ';
        const bool upper = c >= 'A' && c <= 'Z';
        if ((c >= 'a' && c <= 'z') || upper) {
            breaks[length] = !afterLetter || upper || afterWide;
            folded[length++] = char(upper ? c + ('a' - 'A') : c);
            afterLetter = true;
            afterWide = false;
            continue;
        }
        if (c == '_' || c == '-' || c == '.' || c == ' ' || c == '\t') {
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
        // Han, kana and Hangul have no case: their bytes go as they came, without asking the
        // character's properties.
        if (LogRedaction::Names::isWideLetter(char32_t(c))) {
            const size_t at = length;
            length += utf8Of(char32_t(c), folded + length);
            breaks[at] = !afterLetter || !afterWide;
            for (size_t b = at + 1; b < length; ++b)
                breaks[b] = false;
            afterLetter = true;
            afterWide = true;
            continue;
        }
        if (readByAnotherForm(c))
            return true;
        const bool letter = QChar::isLetter(char32_t(c));
        const bool wideUpper = QChar::isUpper(char32_t(c));
        const size_t at = length;
        length += utf8Of(QChar::toLower(char32_t(c)), folded + length);
        breaks[at] = !afterLetter || wideUpper || !letter || afterWide;
        for (size_t b = at + 1; b < length; ++b)
            breaks[b] = false;
        afterLetter = letter;
        afterWide = false;
    }
    breaks[length] = true;
    const auto endsWord = [&](size_t end) {
        return end >= length || breaks[end] || !((folded[end] >= 'a' && folded[end] <= 'z') || uchar(folded[end]) >= 0x80);
    };
    const Markers &table = markers();
    // Whether the marker stands at at: an own word where a word begins and ends (or its plural
    // does), a qualified one right after one of its qualifiers.
    const auto standsAt = [&](const Marker &marker, size_t at) {
        const size_t end = at + marker.utf8.size();
        // The first two bytes are known to match: the third is compared before the call.
        if (end > length || (marker.utf8.size() > 2 && folded[at + 2] != marker.utf8[2])
            || std::memcmp(folded + at, marker.utf8.data(), marker.utf8.size()) != 0)
            return false;
        if (marker.own
            && !(breaks[at] && (endsWord(end) || (end < length && folded[end] == 's' && endsWord(end + 1))
                                || (end + 1 < length && folded[end] == 'e' && folded[end + 1] == 's' && endsWord(end + 2)))))
            return false;
        return marker.qualifiers < 0 || (at > 0 && qualifiedBefore(table.qualifiers[size_t(marker.qualifiers)], folded, at));
    };
    const auto anyStandsAt = [&](const std::vector<Marker> &candidates, size_t at) {
        return std::any_of(candidates.cbegin(), candidates.cend(), [&](const Marker &marker) { return standsAt(marker, at); });
    };
    // One walk: only where two letters, or a character that begins a marker, begin one are the
    // markers compared.
    for (size_t at = 0; at + 1 < length; ++at) {
        const uchar lead = uchar(folded[at]);
        if (lead >= 0xC0) {
            if (lead >= 0xF0)
                continue;
            const char32_t c = lead >= 0xE0 ? ((lead & 0x0F) << 12) | ((uchar(folded[at + 1]) & 0x3F) << 6)
                                                  | (uchar(folded[at + 2]) & 0x3F)
                                            : ((lead & 0x1F) << 6) | (uchar(folded[at + 1]) & 0x3F);
            if (!table.wideFirst.test(c))
                continue;
            const auto from = std::lower_bound(table.wide.cbegin(), table.wide.cend(), c,
                                               [](const std::pair<char32_t, Marker> &entry, char32_t first) { return entry.first < first; });
            for (auto it = from; it != table.wide.cend() && it->first == c; ++it) {
                if (standsAt(it->second, at))
                    return true;
            }
            continue;
        }
        const uint first = uint(lead) - 'a';
        if (first >= 26)
            continue;
        const uchar next = uchar(folded[at + 1]);
        const uint second = uint(next) - 'a';
        const std::vector<Marker> *candidates = second < 26 ? &table.byLetters[first * 26 + second]
                                              : next >= 0x80 ? &table.byFirstLetter[first]
                                                             : nullptr;
        if (candidates && !candidates->empty() && anyStandsAt(*candidates, at))
            return true;
    }
    return false;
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
