#include "logredaction.h"
#include "logsecretnames.h"

#include <QSet>
#include <QStringList>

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

const QSet<QString> &LogRedaction::Names::secretNames()
{
    static const QSet<QString> names{
        // Passwords: the clock's Wi-Fi, the CalDAV and MQTT records ("password"), the clock's MQTT
        // field ("mqtt_pwd").
        QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("pwd"), QStringLiteral("passphrase"),
        QStringLiteral("mqttpwd"), QStringLiteral("mqttpassword"), QStringLiteral("wifipwd"),
        QStringLiteral("wifipassword"), QStringLiteral("psk"),
        // OBS's websocket ("authentication") and the OBS plug-in's settings; a password's change.
        QStringLiteral("authentication"), QStringLiteral("obspassword"), QStringLiteral("serverpassword"),
        QStringLiteral("newpassword"), QStringLiteral("currentpassword"), QStringLiteral("oldpassword"),
        QStringLiteral("credentials"),
        // Tokens: the clock's social and weather fields ("token"), the cloud's signing header
        // ("Token"), the account's session ("sessionToken"), OAuth's and other services'.
        QStringLiteral("token"), QStringLiteral("accesstoken"), QStringLiteral("refreshtoken"), QStringLiteral("idtoken"),
        QStringLiteral("authtoken"), QStringLiteral("sessiontoken"), QStringLiteral("apitoken"),
        QStringLiteral("bearertoken"), QStringLiteral("xtoken"), QStringLiteral("xauthtoken"), QStringLiteral("xaccesstoken"),
        QStringLiteral("csrftoken"), QStringLiteral("xsrftoken"), QStringLiteral("xcsrftoken"),
        QStringLiteral("xxsrftoken"), QStringLiteral("securitytoken"), QStringLiteral("xamzsecuritytoken"),
        QStringLiteral("oauthtoken"), QStringLiteral("oauthtokensecret"),
        // Keys and secrets: the weather record's "apiKey", the analytics "app_key", OAuth clients,
        // signed addresses.
        QStringLiteral("apikey"), QStringLiteral("appkey"), QStringLiteral("xapikey"), QStringLiteral("secret"),
        QStringLiteral("clientsecret"), QStringLiteral("appsecret"), QStringLiteral("secretkey"),
        QStringLiteral("privatekey"), QStringLiteral("secretaccesskey"), QStringLiteral("signature"),
        QStringLiteral("xamzsignature"),
        // Headers that carry credentials.
        QStringLiteral("authorization"), QStringLiteral("proxyauthorization"), QStringLiteral("cookie"),
        QStringLiteral("setcookie")};
    return names;
}

namespace {

using LogRedaction::Names::secretNames;

// What a text must hold for the scanner to mask anything by name or by a credential's word: every
// name of secretNames() that holds no other one ("token" stands for "accesstoken", "password" for
// "wifipassword"), "bearer" and "basic", and "sv2s", the account's session token ("sv2.s.") with
// its dots left out. Made from the names, so a name added there is looked for here too.
const std::vector<std::string> &markers()
{
    static const std::vector<std::string> words = [] {
        QStringList names(secretNames().cbegin(), secretNames().cend());
        std::vector<std::string> kept;
        for (const QString &name : names) {
            const bool holdsAnother = std::any_of(names.cbegin(), names.cend(), [&](const QString &other) {
                return other != name && name.contains(other);
            });
            if (!holdsAnother)
                kept.push_back(name.toStdString());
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
    return secretNames().contains(Names::normalized(name));
}
