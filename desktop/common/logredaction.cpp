#include "logredaction.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

const QString kMask = QStringLiteral("***");
const QString kQuotedMask = QStringLiteral("\"***\"");
// JSON held in a string value is read this many strings deep.
constexpr int kMaxDepth = 4;

QString normalized(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c != u'_' && c != u'-' && c != u'.')
            out.append(c.toLower());
    }
    return out;
}

const QSet<QString> &secretNames()
{
    static const QSet<QString> names{
        // Passwords: the clock's Wi-Fi, the CalDAV and MQTT records ("password"), the clock's MQTT
        // field ("mqtt_pwd").
        QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("pwd"), QStringLiteral("passphrase"),
        QStringLiteral("mqttpwd"), QStringLiteral("mqttpassword"), QStringLiteral("wifipwd"),
        QStringLiteral("wifipassword"), QStringLiteral("psk"),
        // Tokens: the clock's social and weather fields ("token"), the cloud's signing header
        // ("Token"), the account's session ("sessionToken"), OAuth's and other services'.
        QStringLiteral("token"), QStringLiteral("accesstoken"), QStringLiteral("refreshtoken"), QStringLiteral("idtoken"),
        QStringLiteral("authtoken"), QStringLiteral("sessiontoken"), QStringLiteral("apitoken"),
        QStringLiteral("bearertoken"), QStringLiteral("xtoken"), QStringLiteral("xauthtoken"), QStringLiteral("xaccesstoken"),
        QStringLiteral("csrftoken"), QStringLiteral("xsrftoken"), QStringLiteral("xcsrftoken"),
        QStringLiteral("xxsrftoken"), QStringLiteral("securitytoken"), QStringLiteral("xamzsecuritytoken"),
        // Keys and secrets: the weather record's "apiKey", OAuth clients, signed addresses.
        QStringLiteral("apikey"), QStringLiteral("xapikey"), QStringLiteral("secret"), QStringLiteral("clientsecret"),
        QStringLiteral("appsecret"), QStringLiteral("secretkey"), QStringLiteral("privatekey"),
        QStringLiteral("secretaccesskey"), QStringLiteral("signature"), QStringLiteral("xamzsignature"),
        // Headers that carry credentials.
        QStringLiteral("authorization"), QStringLiteral("proxyauthorization"), QStringLiteral("cookie"),
        QStringLiteral("setcookie")};
    return names;
}

// The end of the JSON string whose quote is at open: the index after its closing quote, or the
// end of the text when it is cut short (closed false).
qsizetype stringEnd(QStringView s, qsizetype open, bool *closed)
{
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        if (s[i] == u'\\') {
            ++i;
        } else if (s[i] == u'"') {
            *closed = true;
            return i + 1;
        }
    }
    *closed = false;
    return s.size();
}

bool endsBareValue(QChar c)
{
    return c == u',' || c == u'}' || c == u']' || c == u'"' || c.isSpace();
}

// The end of the JSON value at at: a string, an object or an array (strings in it skipped), or a
// bare number or literal; the end of the text when it is cut short.
qsizetype valueEnd(QStringView s, qsizetype at)
{
    if (at >= s.size())
        return at;
    bool closed = false;
    if (s[at] == u'"')
        return stringEnd(s, at, &closed);
    if (s[at] == u'{' || s[at] == u'[') {
        int depth = 0;
        for (qsizetype i = at; i < s.size(); ++i) {
            if (s[i] == u'"') {
                i = stringEnd(s, i, &closed) - 1;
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

// The text a JSON string's content stands for (a cut-off escape at the end is left out).
QString decoded(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out.append(raw[i]);
            continue;
        }
        if (++i == raw.size())
            break;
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

bool isSecretField(const QString &name)
{
    if (!name.contains(u'%'))
        return LogRedaction::isSecretName(name);
    return LogRedaction::isSecretName(QUrl::fromPercentEncoding(name.toUtf8()));
}

// Text outside JSON strings: the fields of a query or form body ("name=value", to the next "&" or
// "#"), headers and "name: value" pairs (to the end of the line), bearer tokens. *maskNext tells
// that the text ends in a secret's name and its separator, so that the string after it is its value.
QString redactPlain(QStringView s, bool *maskNext)
{
    *maskNext = false;
    if (s.isEmpty())
        return QString();
    static const QRegularExpression pair(QStringLiteral(R"re((?<![\w%.\-])([A-Za-z%][\w%.\-]{0,63})[ \t]*([:=])[ \t]*)re"));
    static const QRegularExpression bearer(QStringLiteral(R"re(\b([Bb]earer[ \t]+)[A-Za-z0-9._~+/=\-]+)re"));
    const QString text = s.toString();
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = pair.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(0) < copied || !isSecretField(m.captured(1)))
            continue;
        const qsizetype value = m.capturedEnd(0);
        qsizetype stop = value;
        const bool field = m.captured(2) == QLatin1String("=");
        while (stop < text.size()) {
            const QChar c = text[stop];
            if (c == u'\n' || c == u'\r')
                break;
            if (field && (c == u'&' || c == u'#' || c == u'\'' || c == u'<' || c == u'>'))
                break;
            ++stop;
        }
        out += QStringView(text).mid(copied, value - copied);
        if (stop > value)
            out += kMask;
        else if (stop == text.size())
            *maskNext = true;
        copied = stop;
    }
    out += QStringView(text).mid(copied);
    if (out.contains(QLatin1String("earer")))
        out.replace(bearer, QStringLiteral("\\1***"));
    return out;
}

QString redactText(QStringView s, int depth);

// A JSON string's content: masked where the text it stands for holds a secret, else kept as it is.
QString redactString(QStringView raw, int depth)
{
    if (depth >= kMaxDepth)
        return raw.toString();
    const QString text = decoded(raw);
    const QString masked = redactText(text, depth + 1);
    return masked == text ? raw.toString() : encoded(masked);
}

QString redactText(QStringView s, int depth)
{
    QString out;
    out.reserve(s.size());
    bool maskNext = false;
    qsizetype plain = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i] != u'"') {
            ++i;
            continue;
        }
        out += redactPlain(s.mid(plain, i - plain), &maskNext);
        bool closed = false;
        const qsizetype end = stringEnd(s, i, &closed);
        const QStringView raw = s.mid(i + 1, (closed ? end - 1 : end) - (i + 1));
        qsizetype colon = end;
        while (colon < s.size() && s[colon].isSpace())
            ++colon;
        if (maskNext) {
            // The value of "password: " or "token=" written before it.
            out += kQuotedMask;
        } else if (closed && colon < s.size() && s[colon] == u':') {
            qsizetype value = colon + 1;
            while (value < s.size() && s[value].isSpace())
                ++value;
            out += s.mid(i, value - i);
            i = value;
            if (LogRedaction::isSecretName(decoded(raw))) {
                const qsizetype stop = valueEnd(s, value);
                if (stop > value)
                    out += kQuotedMask;
                i = stop;
            }
            plain = i;
            continue;
        } else {
            out += u'"';
            out += redactString(raw, depth);
            if (closed)
                out += u'"';
        }
        i = end;
        plain = i;
    }
    out += redactPlain(s.mid(plain), &maskNext);
    return out;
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

} // namespace

bool LogRedaction::isSecretName(QStringView name)
{
    return secretNames().contains(normalized(name));
}

QString LogRedaction::redact(const QString &text)
{
    QString out = isEscapedJson(text) ? redactString(text, 0) : redactText(text, 0);
    // The account's session token by its form, wherever it stands: "sv2.s.", its session id, its secret.
    if (out.contains(QLatin1String("sv2.s."))) {
        static const QRegularExpression session(QStringLiteral(R"re(sv2\.s\.[0-9a-f]{32}\.[A-Za-z0-9_\-]{43})re"));
        out.replace(session, kMask);
    }
    return out;
}

QString LogRedaction::redact(const QByteArray &utf8)
{
    return redact(QString::fromUtf8(utf8));
}

QString LogRedaction::redact(const QJsonObject &object)
{
    return redact(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
