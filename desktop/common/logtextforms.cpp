#include "logtextforms.h"

#include <QByteArray>

#include <algorithm>

namespace {

bool endsBareValue(QChar c)
{
    return c == u',' || c == u'}' || c == u']' || c == u'"' || c.isSpace();
}

} // namespace

namespace LogRedaction::Forms {

// The end of the string whose quote (" or ') is at open: the index after its closing quote, or the
// end of the text when it is cut short (closed false). A backslash escapes the next character.
qsizetype quotedEnd(QStringView s, qsizetype open, QChar quote, bool *closed)
{
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        if (s[i] == u'\\') {
            ++i;
        } else if (s[i] == quote) {
            *closed = true;
            return i + 1;
        }
    }
    *closed = false;
    return s.size();
}

// The end of the JSON value at at: a string, an object or an array (strings in it skipped), or a
// bare number or literal; the end of the text when it is cut short.
qsizetype valueEnd(QStringView s, qsizetype at)
{
    if (at >= s.size())
        return at;
    bool closed = false;
    if (s[at] == u'"')
        return quotedEnd(s, at, u'"', &closed);
    if (s[at] == u'{' || s[at] == u'[') {
        int depth = 0;
        for (qsizetype i = at; i < s.size(); ++i) {
            if (s[i] == u'"') {
                i = quotedEnd(s, i, u'"', &closed) - 1;
            } else if (s[i] == u'{' || s[i] == u'[') {
                ++depth;
            } else if ((s[i] == u'}' || s[i] == u']') && --depth == 0) {
                return i + 1;
            }
        }
        return s.size();
    }
    qsizetype i = at;
    while (i < s.size() && !endsBareValue(s[i]))
        ++i;
    return i;
}

// The text a JSON string's content stands for (a cut-off escape at the end is left out). With at,
// at[k] is where the character k of the text begins in raw, and at[size] is raw's end: a place in
// the text is a place in raw.
QString decoded(QStringView raw, QList<qsizetype> *at)
{
    QString out;
    out.reserve(raw.size());
    if (at) {
        at->clear();
        at->reserve(raw.size() + 1);
    }
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (at)
            at->append(i);
        if (raw[i] != u'\\') {
            out.append(raw[i]);
            continue;
        }
        if (++i == raw.size()) {
            if (at)
                at->removeLast();
            break;
        }
        switch (raw[i].unicode()) {
        case 'n': out.append(u'\n'); break;
        case 'r': out.append(u'\r'); break;
        case 't': out.append(u'\t'); break;
        case 'b': out.append(u'\b'); break;
        case 'f': out.append(u'\f'); break;
        case 'u': {
            bool ok = false;
            const ushort code = raw.size() - i > 4 ? raw.mid(i + 1, 4).toUShort(&ok, 16) : 0;
            if (ok) {
                out.append(QChar(code));
                i += 4;
            } else {
                out.append(u'u');
            }
            break;
        }
        default: out.append(raw[i]); break; // \" \\ \/ and any other
        }
    }
    if (at)
        at->append(raw.size());
    return out;
}

QString encoded(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out.append(c);
        }
    }
    return out;
}

// The character a percent-escape spells when it is one of ASCII, else -1.
int escapedAscii(QChar high, QChar low)
{
    const auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= '0' && u <= '9' ? u - '0' : u >= 'a' && u <= 'f' ? u - 'a' + 10 : u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
    };
    const int h = digit(high);
    const int l = digit(low);
    return h >= 0 && h < 8 && l >= 0 ? h * 16 + l : -1;
}

// Whether a word spells in percent-escapes a character that is no part of a name: a separator, a
// quote ("token%3Dabc", "%22password%22%3A"), also encoded twice ("token%253Dabc": "%25" spells the
// "%" of "%3D"), so that it is read as the text it stands for.
bool spellsStructure(QStringView word)
{
    for (qsizetype i = 0; i + 2 < word.size(); ++i) {
        if (word[i] != u'%')
            continue;
        qsizetype at = i + 1;
        // Each "%25" before the escape is one more encoding of its "%".
        while (at + 3 < word.size() && word[at] == u'2' && word[at + 1] == u'5')
            at += 2;
        const int code = escapedAscii(word[at], word[at + 1]);
        if (code >= 0 && !isNameChar(QChar(code)))
            return true;
    }
    return false;
}

// A mask as percent-encoded text writes it (a mask of text encoded twice holds a "%").
QString percentSpelt(const QString &mask)
{
    QString out;
    for (const QChar c : mask) {
        if (c == u'%')
            out += QLatin1String("%25");
        else if (c == u'"')
            out += QLatin1String("%22");
        else if (c == u'\'')
            out += QLatin1String("%27");
        else if (c == u':')
            out += QLatin1String("%3A");
        else
            out.append(c);
    }
    return out;
}


bool isTokenChar(QChar c)
{
    return (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'.' || c == u'_' || c == u'~' || c == u'+'
        || c == u'/' || c == u'=' || c == u'-';
}

// Basic credentials are "user:password" in base64.
bool isBasicCredential(QStringView token)
{
    const auto decoding = QByteArray::fromBase64Encoding(token.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoding && decoding.decoded.contains(':');
}

// Whether the text begins with an address's scheme and "://".
bool isAddress(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && ((s[i].isLetterOrNumber() && s[i].unicode() < 0x80) || s[i] == u'+' || s[i] == u'.'
                            || s[i] == u'-'))
        ++i;
    return i > 0 && s[0].isLetter() && s.mid(i).startsWith(QLatin1String("://"));
}

// Whether every quote of the text is escaped: JSON written into a string, cut out of it.
bool isEscapedJson(QStringView s)
{
    bool escaped = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\') {
            ++i;
            if (i < s.size() && s[i] == u'"')
                escaped = true;
        } else if (s[i] == u'"') {
            return false;
        }
    }
    return escaped;
}

// UTF-8 read as the scanner reads text, with where each character begins: at[k] is the byte of
// character k, at[size] the end (nothing, for text of ASCII alone). A byte that begins no UTF-8
// character is read as U+FFFD, alone, so that a cut never takes a byte that is no part of what it
// masks.
QString decodedBytes(QByteArrayView utf8, std::vector<qsizetype> *at)
{
    const auto *b = reinterpret_cast<const uchar *>(utf8.data());
    const qsizetype size = utf8.size();
    at->clear();
    // Text of ASCII alone, as most lines are: a character is a byte, and no table is made.
    if (std::all_of(b, b + size, [](uchar c) { return c < 0x80; }))
        return QString::fromLatin1(utf8.data(), size);
    QString text;
    text.reserve(size);
    at->reserve(size_t(size) + 1);
    for (qsizetype i = 0; i < size;) {
        const uchar lead = b[i];
        const auto more = [&](qsizetype k, uchar low, uchar high) { return i + k < size && b[i + k] >= low && b[i + k] <= high; };
        int length = 0;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF && more(1, 0x80, 0xBF))
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF && more(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF)
                 && more(2, 0x80, 0xBF))
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4 && more(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF)
                 && more(2, 0x80, 0xBF) && more(3, 0x80, 0xBF))
            length = 4;
        char32_t code = 0xFFFD;
        if (length == 1)
            code = lead;
        else if (length == 2)
            code = char32_t(lead & 0x1F) << 6 | (b[i + 1] & 0x3F);
        else if (length == 3)
            code = char32_t(lead & 0x0F) << 12 | char32_t(b[i + 1] & 0x3F) << 6 | (b[i + 2] & 0x3F);
        else if (length == 4)
            code = char32_t(lead & 0x07) << 18 | char32_t(b[i + 1] & 0x3F) << 12 | char32_t(b[i + 2] & 0x3F) << 6
                | (b[i + 3] & 0x3F);
        if (length == 0)
            length = 1;
        if (code > 0xFFFF) {
            text.append(QChar::highSurrogate(code));
            text.append(QChar::lowSurrogate(code));
            at->push_back(i);
            at->push_back(i);
        } else {
            text.append(QChar(code));
            at->push_back(i);
        }
        i += length;
    }
    at->push_back(size);
    return text;
}

} // namespace LogRedaction::Forms
