#include "logscanner.h"

#include "logredaction.h"
#include "logsecretnames.h"
#include "logtextforms.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>

using namespace LogRedaction::Forms;
using LogRedaction::Scan::Cut;
using LogRedaction::Scan::Stops;

namespace {

const QString kMask = QStringLiteral("***");
const QString kQuotedMask = QStringLiteral("\"***\"");
// JSON held in a string value is read this many strings deep.
constexpr int kMaxDepth = 4;
// A longer word is read as no field's name.
constexpr qsizetype kMaxNameLength = 64;
// The most an address's user part, or the blanks between a name and what follows it, may take: a
// longer one is none, so that what a line means is known within this much of where it began.
constexpr qsizetype kMaxUserPart = 4096;
constexpr qsizetype kMaxGap = 1024;
// The words of a phrase read before its separator ("Contraseña de la red Wi-Fi"), and the blanks
// between two of them.
constexpr qsizetype kMostPhraseWords = 6;
constexpr qsizetype kMaxPhraseBlanks = 4;

// The separators after a name, as the scripts of the program's languages write them too: the
// full-width colon and equals sign of Chinese and Japanese ("密码：x").
bool isColon(QChar c)
{
    return c == u':' || c == u'\uFF1A';
}

bool isEquals(QChar c)
{
    return c == u'=' || c == u'\uFF1D';
}

// A field's name, percent-encoded once or more ("access%5Ftoken", "access%255Ftoken").
bool isSecretField(QStringView name)
{
    if (!name.contains(u'%'))
        return LogRedaction::isSecretName(name);
    QString decodedName = name.toString();
    for (int round = 0; round < kMaxDepth && decodedName.contains(u'%'); ++round)
        decodedName = QUrl::fromPercentEncoding(decodedName.toUtf8());
    return LogRedaction::isSecretName(decodedName);
}

// Headers whose whole value is a credential, quotes and all ("Cookie: a=\"b\"; sid=c").
bool isCredentialHeader(QStringView name)
{
    const QString n = LogRedaction::Names::normalized(name);
    return n == QLatin1String("authorization") || n == QLatin1String("proxyauthorization")
        || n == QLatin1String("cookie") || n == QLatin1String("setcookie");
}

// The cuts that mask the secrets of a JSON string's content, in the content's own characters (its
// escapes left as they are). *valueNext tells that it ends in a secret's name and separator
// ("sessionToken:"), so that the string after it is its value.
// With stops, where a scan of the content begun afresh after a space goes on as this one:
// stops->inString and stops->charBefore in the content's characters, or -1.
QList<Cut> stringCuts(QStringView raw, int depth, bool *valueNext, Stops *stops = nullptr);

// One pass over a text, left to right, each place looked at a bounded number of times. Each secret
// is masked to its own end, so that whatever follows it in the line stays.
class Scanner
{
public:
    Scanner(QStringView text, int depth) : m_s(text), m_depth(depth), m_address(depth > 0 && isAddress(text)) {}

    // Where the text is masked, left to right; *endsInName tells that it ends in a secret's name and
    // its separator.
    // With from, the scan begins there and what stands before it is read only as the character
    // before a word. *lastStop is the last place the scan began to read something at that nothing
    // read before reaches past, nor looked for past the text's end: a scan begun afresh there goes
    // on as this one, whatever comes after the text. The first thing read that looked past the end
    // (an address before its "@", a name before its separator) may mean otherwise once the text
    // goes on, so the place is never after its beginning.
    QList<Cut> run(bool *endsInName, qsizetype from = 0, Stops *stops = nullptr)
    {
        qsizetype i = from;
        qsizetype stop = from;
        qsizetype open = -1;
        qsizetype inert = -1;
        qsizetype plain = -1;
        while (i < m_s.size()) {
            if (m_sawEnd && open < 0)
                open = stop;
            m_sawEnd = false;
            stop = i;
            // In one address a space stays in a query's value; a field's separator ends it.
            if (open < 0 && i > from
                && (m_address ? m_s[i] == u'&' || m_s[i] == u'#' : readsAsNothing(m_s[i - 1])))
                inert = i;
            if (open < 0 && i > from && !m_address && beginsNothing(m_s[i - 1]))
                plain = i;
            const QChar c = m_s[i];
            if (c == u'"')
                i = doubleQuoted(i);
            else if (c == u'\'')
                i = singleQuotedName(i);
            else if (c == u'<')
                i = element(i);
            // A name begins with any of its characters, a digit, "_", "-" or "." too ("2fa_token",
            // "--password", "_csrf_token"): a run of them is read as one word.
            else if (isNameChar(c) && (i == 0 || !isNameChar(m_s[i - 1])))
                i = word(i);
            else
                ++i;
        }
        *endsInName = m_endsInName;
        if (stops) {
            stops->endAfterInert = open < 0 && !m_sawEnd && !m_address && i > from && beginsNothing(m_s[i - 1]);
            stops->afterPlain = plain;
            stops->last = open >= 0 ? open : stop;
            stops->afterInert = inert;
            const bool inString = m_openString >= 0 && m_openString == stops->last;
            stops->inString = inString ? m_inString : -1;
            stops->charBefore = inString ? m_inStringBefore : -1;
            stops->lead = inString ? m_inStringLead : QString();
            if (!inString && m_openRun >= 0 && m_openRun == stops->last) {
                stops->inString = m_runResume;
                stops->charBefore = m_runResume;
                stops->lead = m_runLead;
            }
        }
        return m_cuts;
    }

    // A character that is read as nothing of its own, only as the one before what follows it: no
    // quote, tag, name or escape begins with it.
    static bool readsAsNothing(QChar c)
    {
        return c != u'"' && c != u'\'' && c != u'<' && !isNameChar(c);
    }

    // Such a character that begins nothing with what follows it either: no name's character, no
    // escape, nor a query's or Qt's text's beginning.
    static bool beginsNothing(QChar c)
    {
        return readsAsNothing(c) && !isNameChar(c) && !QStringView(u"\\?&#(").contains(c);
    }

    // A string that is one address: its query values keep their spaces.
    bool isOneAddress() const { return m_address; }

private:
    qsizetype size() const { return m_s.size(); }

    // Whether at is within the text; a look past its end is noted (see run()).
    bool has(qsizetype at)
    {
        if (at < size())
            return true;
        m_sawEnd = true;
        return false;
    }

    void replace(qsizetype from, qsizetype to, const QString &with) { m_cuts.append(Cut{from, to, with}); }

    qsizetype skipBlanks(qsizetype at)
    {
        const qsizetype bound = at + kMaxGap;
        while (at < bound && has(at) && (m_s[at] == u' ' || m_s[at] == u'\t'))
            ++at;
        return at;
    }

    qsizetype skipSpace(qsizetype at)
    {
        const qsizetype bound = at + kMaxGap;
        while (at < bound && has(at) && m_s[at].isSpace())
            ++at;
        return at;
    }

    qsizetype nameEnd(qsizetype at)
    {
        while (has(at) && isNameChar(m_s[at]))
            ++at;
        return at;
    }

    // The quoted value at at, to its closing quote (or the end of a text cut short), as "***".
    qsizetype maskQuoted(qsizetype at)
    {
        const QChar quote = m_s[at];
        bool closed = false;
        const qsizetype end = quotedEnd(m_s, at, quote, &closed);
        m_sawEnd |= !closed;
        replace(at, end, QString(quote) + kMask + quote);
        return end;
    }

    qsizetype jsonValueEnd(qsizetype at)
    {
        const qsizetype end = valueEnd(m_s, at);
        m_sawEnd |= end >= size();
        return end;
    }

    qsizetype maskTo(qsizetype from, qsizetype to, const QString &with)
    {
        if (to > from)
            replace(from, to, with);
        return to;
    }

    // A JSON string: a key whose value is masked when its name is a secret's, a key of Qt's debug
    // text of a map ("QMap(("password", QVariant(QString, "x")))"), or text that may hold secrets.
    qsizetype doubleQuoted(qsizetype at)
    {
        bool closed = false;
        const qsizetype end = quotedEnd(m_s, at, u'"', &closed);
        m_sawEnd |= !closed;
        const QStringView raw = m_s.mid(at + 1, (closed ? end - 1 : end) - (at + 1));
        const qsizetype after = closed ? skipSpace(end) : end;
        // A quoted key in brackets ("creds[\"password\"]=x") or before "=" ("\"password\" = x").
        if (closed) {
            const qsizetype field = fieldEnd(at, end);
            const qsizetype separator = skipBlanks(field);
            if (has(separator) && (isEquals(m_s[separator]) || (field > end && isColon(m_s[separator])))
                && LogRedaction::isSecretName(decoded(raw)))
                return fieldValue(at, separator, false);
        }
        if (has(after) && isColon(m_s[after])) {
            const qsizetype value = skipSpace(after + 1);
            if (!LogRedaction::isSecretName(decoded(raw)))
                return value;
            // The value may come on the next line, after this text ("password":\n"x").
            if (!has(value))
                m_endsInName = true;
            return maskTo(value, jsonValueEnd(value), kQuotedMask);
        }
        if (has(after) && m_s[after] == u',' && at > 0 && m_s[at - 1] == u'('
            && LogRedaction::isSecretName(decoded(raw)))
            return qtValue(skipSpace(after + 1));
        bool valueNext = false;
        Stops inside;
        for (const Cut &cut : stringCuts(raw, m_depth, &valueNext, closed ? nullptr : &inside))
            replace(at + 1 + cut.from, at + 1 + cut.to, cut.with);
        if (!closed && inside.inString > 0) {
            m_openString = at;
            m_inString = at + 1 + inside.inString;
            m_inStringBefore = at + 1 + inside.charBefore;
            m_inStringLead = u'"' + inside.lead;
        }
        if (closed && after >= size() && !LogRedaction::isSecretName(decoded(raw))) {
            // A string that ends the text is read on after it as a string of its kind: no secret's
            // name before a ":", and one that ends in a secret's name and separator before a value.
            m_openString = at;
            m_inString = size();
            m_inStringBefore = end;
            m_inStringLead = valueNext ? QStringLiteral("\"token:\"") : QStringLiteral("\"\"");
        }
        // Qt's debug text of strings one after another: "token:" "abc".
        const qsizetype next = skipBlanks(end);
        if (valueNext && has(next) && m_s[next] == u'"')
            return maskQuoted(next);
        return end;
    }

    // The value in a pair of Qt's debug text: a string, or "QVariant(type, value)" with its type kept.
    qsizetype qtValue(qsizetype at)
    {
        if (!has(at))
            return at;
        if (m_s[at] == u'"')
            return maskQuoted(at);
        const qsizetype open = nameEnd(at);
        if (open == at || !has(open) || m_s[open] != u'(') {
            qsizetype stop = at;
            while (has(stop) && m_s[stop] != u')' && m_s[stop] != u',' && !m_s[stop].isSpace())
                ++stop;
            return maskTo(at, stop, kMask);
        }
        qsizetype comma = -1;
        qsizetype close = open + 1;
        for (int depth = 1; has(close); ++close) {
            const QChar c = m_s[close];
            bool closed = false;
            if (c == u'"') {
                close = quotedEnd(m_s, close, u'"', &closed) - 1;
                m_sawEnd |= !closed;
            }
            else if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                break;
            else if (c == u',' && depth == 1 && comma < 0)
                comma = close;
        }
        const qsizetype value = comma < 0 ? open + 1 : skipSpace(comma + 1);
        if (value < close)
            replace(value, close, m_s[value] == u'"' ? kQuotedMask : kMask);
        return close;
    }

    // A single-quoted name before ":" ({'password': 'x'}); other single quotes are apostrophes.
    // Its words may be parted by blanks, as a phrase's ({'api key': 'x'}, Node's print of a
    // plug-in's object); the words of a quoted phrase that names no secret are read on their own.
    qsizetype singleQuotedName(qsizetype at)
    {
        qsizetype end = nameEnd(at + 1);
        bool blanks = false;
        while (end > at + 1 && end - at <= kMaxNameLength && has(end) && m_s[end] == u' ') {
            const qsizetype next = nameEnd(end + 1);
            if (next == end + 1)
                break;
            end = next;
            blanks = true;
        }
        if (end == at + 1 || end - at > kMaxNameLength || !has(end) || m_s[end] != u'\'')
            return at + 1;
        const qsizetype field = fieldEnd(at, end + 1);
        const qsizetype colon = skipBlanks(field);
        if (!has(colon) || (!isColon(m_s[colon]) && !isEquals(m_s[colon]))
            || !LogRedaction::isSecretName(m_s.mid(at + 1, end - at - 1)))
            return blanks ? at + 1 : end + 1;
        // In brackets ("creds['password']=x") or before "=", a field as a name in words is.
        if (field > end + 1 || isEquals(m_s[colon]))
            return fieldValue(at, colon, false);
        const qsizetype value = skipSpace(colon + 1);
        if (has(value) && (m_s[value] == u'\'' || m_s[value] == u'"'))
            return maskQuoted(value);
        return maskTo(value, jsonValueEnd(value), kMask);
    }

    // An XML element named for a secret (CalDAV's "<d:password>"): its text up to the next tag.
    qsizetype element(qsizetype at)
    {
        qsizetype end = at + 1;
        while (has(end) && (isNameChar(m_s[end]) || m_s[end] == u':'))
            ++end;
        const QStringView name = m_s.mid(at + 1, end - at - 1);
        if (name.isEmpty() || !name.front().isLetter()
            || !LogRedaction::isSecretName(name.mid(name.lastIndexOf(u':') + 1)))
            return end;
        qsizetype close = end;
        while (has(close) && m_s[close] != u'>' && m_s[close] != u'<')
            ++close;
        if (!has(close) || m_s[close] != u'>' || m_s[close - 1] == u'/')
            return end;
        qsizetype stop = close + 1;
        while (has(stop) && m_s[stop] != u'<')
            ++stop;
        return maskTo(close + 1, stop, kMask);
    }

    // A word: an address's scheme, a bearer or Basic credential, or the name of a field or header.
    qsizetype word(qsizetype at)
    {
        const qsizetype end = nameEnd(at);
        const QStringView name = m_s.mid(at, end - at);
        // A run without a letter or an escape ("3600", "---") is no name, nor a scheme: only what
        // may follow it at the text's end makes it one.
        if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter() || c == u'%'; })) {
            has(end);
            return end;
        }
        // A scheme is a word no longer than a name.
        const bool scheme = name.size() <= kMaxNameLength;
        if (scheme && m_s.mid(end).startsWith(QLatin1String("://")))
            return userPart(end + 3);
        // "http:/" at the end may be an address's beginning.
        m_sawEnd |= scheme && end < size() && QLatin1String("://").startsWith(m_s.mid(end));
        if (m_depth < kMaxDepth && spellsStructure(name))
            return percentEncoded(at);
        if (name.size() > kMaxNameLength)
            return end;
        if (name == QLatin1String("Bearer") || name == QLatin1String("bearer"))
            return credential(end, false);
        if (name == QLatin1String("Basic") || name == QLatin1String("basic"))
            return credential(end, true);
        const qsizetype field = fieldEnd(at, end);
        const qsizetype separator = skipBlanks(field);
        if (!has(separator))
            return end;
        if (isColon(m_s[separator]) || isEquals(m_s[separator])) {
            if (!isSecretField(name))
                return end;
            return fieldValue(at, separator, isCredentialHeader(name));
        }
        if (field == end && separator > end && isNameChar(m_s[separator]) && LogRedaction::Names::mayBeginPhrase(name))
            return phrase(at, end);
        return end;
    }

    // A phrase that names a secret before its separator, begun by a word that may ("Contraseña de
    // Wi-Fi: v", "Senha do Wi-Fi: v", "api key=v", "código de verificación: v"): its value is
    // masked as a name's. Its words are read up to the separator, a few at most (the rule of
    // isSecretPhrase() tells which phrases name a secret).
    qsizetype phrase(qsizetype at, qsizetype end)
    {
        std::array<QStringView, kMostPhraseWords> words;
        qsizetype count = 0;
        words[count++] = m_s.mid(at, end - at);
        qsizetype next = end;
        while (count < kMostPhraseWords) {
            qsizetype word = next;
            while (word - next < kMaxPhraseBlanks && has(word) && (m_s[word] == u' ' || m_s[word] == u'\t'))
                ++word;
            if (word == next || !has(word) || !isNameChar(m_s[word]))
                return end;
            const qsizetype wordEnd = nameEnd(word);
            words[count] = m_s.mid(word, wordEnd - word);
            if (wordEnd - at > kMaxNameLength || std::none_of(words[count].cbegin(), words[count].cend(), [](QChar c) { return c.isLetter(); }))
                return end;
            ++count;
            const qsizetype separator = skipBlanks(wordEnd);
            if (has(separator) && (isColon(m_s[separator]) || isEquals(m_s[separator]))) {
                if (!LogRedaction::Names::isSecretPhrase(m_s.mid(at, wordEnd - at), words.data(), count))
                    return end;
                return fieldValue(at, separator, false);
            }
            next = wordEnd;
        }
        return end;
    }

    // Where a field whose name stands from at to end ends before its separator: past the bracket
    // or backtick that closes a key written "creds[password]" or "`password`" (a quote's too:
    // "creds['password']"), and past an array's index ("password[]", "tokens[0]"). The indexes
    // are read within a name's length, so that a long run of them costs each word no more.
    qsizetype fieldEnd(qsizetype at, qsizetype end)
    {
        const QChar before = at > 0 ? m_s[at - 1] : QChar();
        if (has(end) && ((before == u'[' && m_s[end] == u']') || (before == u'`' && m_s[end] == u'`')))
            ++end;
        const qsizetype bound = end + kMaxNameLength;
        while (has(end) && m_s[end] == u'[') {
            qsizetype close = end + 1;
            while (close < bound && has(close) && m_s[close].isDigit())
                ++close;
            if (close >= bound || !has(close) || m_s[close] != u']')
                return end;
            end = close + 1;
        }
        return end;
    }

    // The value of a secret's field whose name begins at at, after its separator: to its end by
    // its form. A credential header's runs to the line's end whatever it holds; after "=", a
    // cookie's pairs all ("cookie=a=1; sid=s"). A credential's scheme and the credential after it
    // are the value after any separator ("token=Bearer t", "authorization = Basic b").
    qsizetype fieldValue(qsizetype at, qsizetype separator, bool credentialHeader)
    {
        const qsizetype value = skipBlanks(separator + 1);
        if (!has(value)) {
            m_endsInName = true;
            return value;
        }
        if (credentialHeader && isColon(m_s[separator]))
            return maskTo(value, lineEnd(value), kMask);
        if (m_s[value] == u'"' || m_s[value] == u'\'')
            return maskQuoted(value);
        if (isColon(m_s[separator]))
            return maskTo(value, lineEnd(value), kMask);
        if (const qsizetype end = schemeValueEnd(value); end > value)
            return maskTo(value, end, kMask);
        const QChar before = at > 0 ? m_s[at - 1] : QChar();
        // A key in brackets may be a query's field ("?user[password]=a b&c=1") as well as a form's
        // or a word's: its value runs to the later of their ends.
        if (before == u'[')
            return maskTo(value, std::max(queryValueEnd(value), wordValueEnd(value)), kMask);
        const bool query = before == u'?' || before == u'&' || before == u'#';
        if (query)
            return maskTo(value, queryValueEnd(value), kMask);
        return maskTo(value, credentialHeader ? pairsEnd(value) : wordValueEnd(value), kMask);
    }

    // Where a value begun by a credential's scheme ends: after the credential that follows it, a
    // Digest's quoted fields at the line's end; or value, when it begins with none.
    qsizetype schemeValueEnd(qsizetype value)
    {
        const qsizetype schemeEnd = nameEnd(value);
        const QStringView scheme = m_s.mid(value, schemeEnd - value);
        if (!LogRedaction::Names::isCredentialScheme(scheme))
            return value;
        const qsizetype credential = skipBlanks(schemeEnd);
        if (credential == schemeEnd || !has(credential) || m_s[credential].isSpace())
            return value;
        if (scheme.compare(QLatin1String("digest"), Qt::CaseInsensitive) == 0)
            return lineEnd(credential);
        return wordValueEnd(credential);
    }

    // A cookie's pairs in words, each after a "; ", to the end of the last.
    qsizetype pairsEnd(qsizetype value)
    {
        qsizetype end = wordValueEnd(value);
        while (has(end) && m_s[end] == u';') {
            const qsizetype name = skipBlanks(end + 1);
            const qsizetype nameStop = nameEnd(name);
            if (nameStop == name || !has(nameStop) || !isEquals(m_s[nameStop]))
                break;
            end = wordValueEnd(nameStop + 1);
        }
        return end;
    }

    qsizetype lineEnd(qsizetype at)
    {
        while (has(at) && m_s[at] != u'\n' && m_s[at] != u'\r')
            ++at;
        return at;
    }

    static bool endsQueryValue(QChar c)
    {
        return c == u'&' || c == u'#' || c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'\n'
            || c == u'\r';
    }

    // A query field's value ends at the next "&" or "#", a quote, an angle bracket or the line's end.
    // A space ends it too, unless another field follows within kMaxGap of it or the string is one
    // address: those are an address's decoded spaces ("?token=a b c&uid=9"). The next end is kept,
    // so that fields in a long run of text without one do not each look for it again.
    qsizetype queryValueEnd(qsizetype value)
    {
        if (value < m_queryFrom || value > m_queryEnd) {
            m_queryFrom = value;
            m_queryEnd = value;
            while (m_queryEnd < size() && !endsQueryValue(m_s[m_queryEnd]))
                ++m_queryEnd;
        }
        qsizetype space = value;
        while (space < m_queryEnd && !m_s[space].isSpace())
            ++space;
        // What decides is looked at through has(), so that a look past the end is noted.
        if (space == m_queryEnd || m_address) {
            has(m_queryEnd);
            return m_queryEnd;
        }
        if (m_queryEnd - space > kMaxGap)
            return space;
        const bool fieldFollows = has(m_queryEnd) && (m_s[m_queryEnd] == u'&' || m_s[m_queryEnd] == u'#');
        return fieldFollows ? m_queryEnd : space;
    }

    // A field's value in words ends at a space, or where a form body's next field begins ("&user=",
    // "&user[name]=", "&tokens[]="). A ";" or "," before a space or the end ends the value too: it
    // parts it from the next field ("PASSWORD=v; Secret: w").
    qsizetype wordValueEnd(qsizetype value)
    {
        for (qsizetype i = value; has(i); ++i) {
            if (m_s[i].isSpace())
                return i;
            if ((m_s[i] == u';' || m_s[i] == u',') && i > value && (!has(i + 1) || m_s[i + 1].isSpace()))
                return i;
            if (m_s[i] == u'&') {
                qsizetype name = i + 1;
                while (name - i <= kMaxNameLength && has(name)
                       && (isNameChar(m_s[name]) || m_s[name] == u'[' || m_s[name] == u']'))
                    ++name;
                if (name > i + 1 && name - i <= kMaxNameLength && has(name) && m_s[name] == u'=')
                    return i;
            }
        }
        return size();
    }

    static bool endsEncodedRun(QChar c)
    {
        return c.isSpace() || c == u'&' || c == u'#' || c == u'"' || c == u'\'' || c == u'<' || c == u'>'
            || c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'{' || c == u'}' || c == u','
            || c == u';' || c == u'\\';
    }

    // A run of percent-encoded text (a query's value that is itself a query or an address, a plug-in's
    // request logged whole: "token%3Dabc", "%22password%22%3A%22x%22"): read as the text it stands
    // for, each cut taken back to the characters that spell what it masks.
    qsizetype percentEncoded(qsizetype at)
    {
        qsizetype end = at;
        while (has(end) && !endsEncodedRun(m_s[end]))
            ++end;
        const QStringView raw = m_s.mid(at, end - at);
        QString text;
        text.reserve(raw.size());
        QList<qsizetype> from;
        from.reserve(raw.size() + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            from.append(i);
            const int code = i + 2 < raw.size() && raw[i] == u'%' ? escapedAscii(raw[i + 1], raw[i + 2]) : -1;
            if (code >= 0) {
                text.append(QChar(code));
                i += 2;
            } else {
                text.append(raw[i]);
            }
        }
        from.append(raw.size());
        bool endsInName = false;
        Scanner inner(text, m_depth + 1);
        Stops stops;
        for (const Cut &cut : inner.run(&endsInName, 0, &stops))
            replace(at + from[cut.from], at + from[cut.to], percentSpelt(cut.with));
        // A run that reaches the end may be read on from a place in it where its text may be read
        // afresh: as a run again, after a space and what is read before the place, spelt in escapes.
        if (end == size() && m_depth == 0) {
            // An escape that the end cuts short is read again with what comes after it.
            const qsizetype cutShort = raw.endsWith(u'%') ? 1 : raw.size() >= 2 && raw[raw.size() - 2] == u'%' ? 2 : 0;
            std::optional<Scanner> again;
            if (cutShort > 0) {
                again.emplace(QStringView(text).first(text.size() - cutShort), m_depth + 1);
                again->run(&endsInName, 0, &stops);
            }
            const bool oneAddress = again ? again->isOneAddress() : inner.isOneAddress();
            QString before;
            qsizetype place = -1;
            if (stops.inString > 0) {
                place = stops.inString;
                before = stops.lead + text.mid(stops.charBefore, place - stops.charBefore);
            } else if (stops.endAfterInert) {
                place = text.size() - cutShort;
                before = text[place - 1];
            } else if (stops.afterInert > 0 && oneAddress) {
                place = stops.afterInert;
                before = text.first(text.indexOf(QLatin1String("://")) + 3) + u'/';
            } else if (stops.afterInert > 0
                       && (!isNameChar(text[stops.afterInert - 1])
                           || (!isNameChar(text[stops.afterInert]) && raw[from[stops.afterInert]] == u'%'))) {
                place = stops.afterInert;
                before = text[place - 1];
            }
            QString lead = QStringLiteral(" ");
            for (const QChar c : std::as_const(before)) {
                if (c.unicode() >= 0x80) {
                    place = -1;
                    break;
                }
                lead += u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
            }
            if (place > 0) {
                m_openRun = at;
                m_runResume = at + from[place];
                m_runLead = lead;
            }
        }
        return end;
    }

    // The user part of an address after its "://", with its password: "http://***:***@host".
    qsizetype userPart(qsizetype at)
    {
        qsizetype lastAt = -1;
        for (qsizetype i = at; i - at < kMaxUserPart && has(i); ++i) {
            const QChar c = m_s[i];
            if (c == u'/' || c == u'?' || c == u'#' || c == u'\\' || c == u'"' || c == u'\'' || c == u'<'
                || c == u'>' || c.isSpace())
                break;
            if (c == u'@')
                lastAt = i;
        }
        if (lastAt <= at)
            return at;
        const bool password = m_s.mid(at, lastAt - at).contains(u':');
        replace(at, lastAt, password ? QStringLiteral("***:***") : kMask);
        return lastAt + 1;
    }

    // The credential after "Bearer " or "Basic " (at is just after the word).
    qsizetype credential(qsizetype at, bool basic)
    {
        const qsizetype token = skipBlanks(at);
        qsizetype end = token;
        while (has(end) && isTokenChar(m_s[end]))
            ++end;
        if (token == at || end == token || (basic && !isBasicCredential(m_s.mid(token, end - token))))
            return at;
        return maskTo(token, end, kMask);
    }

    QStringView m_s;
    int m_depth;
    // A string that is one address ("QUrl(\"tikora://auth?token=a b\")").
    bool m_address;
    QList<Cut> m_cuts;
    bool m_endsInName = false;
    // What is being read looked past the text's end.
    bool m_sawEnd = false;
    // A string that reaches the text's end, at m_openString: where a scan of its text may begin
    // afresh, after the character at m_inStringBefore.
    qsizetype m_openString = -1;
    qsizetype m_inString = -1;
    qsizetype m_inStringBefore = -1;
    QString m_inStringLead;
    // A run of percent-encoded text that reaches the end, at m_openRun: a place in it to read on
    // from, after m_runLead.
    qsizetype m_openRun = -1;
    qsizetype m_runResume = -1;
    QString m_runLead;
    qsizetype m_queryFrom = -1;
    qsizetype m_queryEnd = -1;
};

QList<Cut> stringCuts(QStringView raw, int depth, bool *valueNext, Stops *stops)
{
    *valueNext = false;
    if (stops)
        *stops = Stops{-1, -1, -1, {}, -1};
    if (depth >= kMaxDepth)
        return {};
    // The content is read as the text it stands for; each cut is taken back to the characters of
    // the content that spell what it masks, and its mask spelt as the content spells text.
    QList<qsizetype> at;
    const QString text = decoded(raw, &at);
    Scanner scanner(text, depth + 1);
    Stops inner;
    QList<Cut> cuts = scanner.run(valueNext, 0, &inner);
    // A place after a character read as nothing, up to which nothing was read that looked past the
    // content's end, is one to begin afresh at; in one address, a field's separator after its
    // scheme, read again before it.
    if (stops && inner.afterPlain > 0) {
        stops->afterPlain = at[inner.afterPlain];
        stops->plainBefore = at[inner.afterPlain - 1];
    }
    // The content's end is such a place too, after what begins nothing (an escape the end cuts
    // short is read again with it).
    if (stops && inner.endAfterInert) {
        stops->inString = at[text.size()];
        stops->charBefore = at[text.size() - 1];
    } else if (stops && inner.afterInert > 0) {
        stops->inString = at[inner.afterInert];
        stops->charBefore = at[inner.afterInert - 1];
        if (scanner.isOneAddress()) {
            stops->charBefore = stops->inString;
            stops->lead = raw.first(at[text.indexOf(QLatin1String("://")) + 3]).toString() + u'/';
        }
    }
    for (Cut &cut : cuts) {
        cut.from = at[cut.from];
        cut.to = at[cut.to];
        cut.with = encoded(cut.with);
    }
    return cuts;
}

} // namespace

QList<Cut> LogRedaction::Scan::cutsOf(const QString &text, qsizetype from, bool *endsInName, Stops *stops)
{
    QList<Cut> cuts;
    const QStringView rest = QStringView(text).mid(from);
    if (isEscapedJson(rest)) {
        Stops inside;
        cuts = stringCuts(rest, 0, endsInName, &inside);
        for (Cut &cut : cuts) {
            cut.from += from;
            cut.to += from;
        }
        // The content is read as one string: a place to begin afresh is one inside it after a
        // character written as itself that stands for no name's, nor a query's or Qt's text's
        // beginning (a text begun there is read as the content again, with nothing before it),
        // else only its end.
        if (stops) {
            const auto fits = [&](qsizetype in, qsizetype before) {
                const QChar c = in > 0 ? text[from + in - 1] : QChar();
                return in > 0 && before == in - 1 && !isNameChar(c) && c != u'\\' && c != u'?' && c != u'&'
                    && c != u'#' && c != u'(';
            };
            qsizetype place = text.size();
            if (fits(inside.inString, inside.charBefore))
                place = from + inside.inString;
            else if (fits(inside.afterPlain, inside.plainBefore))
                place = from + inside.afterPlain;
            *stops = Stops{place, -1, -1, {}, -1};
        }
    } else {
        cuts = Scanner(text, 0).run(endsInName, from, stops);
    }
    if (rest.contains(QLatin1String("sv2.s."))) {
        static const QRegularExpression session(QStringLiteral(R"re(sv2\.s\.[0-9a-f]{32}\.[A-Za-z0-9_\-]{43})re"));
        QList<Cut> tokens;
        for (auto match = session.globalMatch(text, from); match.hasNext();) {
            const auto m = match.next();
            const bool masked = std::any_of(cuts.cbegin(), cuts.cend(), [&](const Cut &cut) {
                return cut.from < m.capturedEnd() && m.capturedStart() < cut.to;
            });
            if (!masked)
                tokens.append(Cut{m.capturedStart(), m.capturedEnd(), kMask});
        }
        if (!tokens.isEmpty()) {
            cuts += tokens;
            std::stable_sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.from < b.from; });
        }
    }
    return cuts;
}
