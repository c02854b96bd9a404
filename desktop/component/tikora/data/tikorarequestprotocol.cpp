/*
 * Turns each kind of request record into a URL and a sealed JSON body ready to send. The encrypt
 * overloads differ in the fields they write, the path and the label; they hand these to prepare,
 * which checks size and token, derives the key, encrypts and wraps the result. No state is kept
 * between calls, and a step that refuses ends the call with an empty optional, so a caller never
 * gets a half-built request.
 */
#include "tikorarequestprotocol.h"

#include <aesgcm.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace TikoraRequestProtocol {

// The header's extern declarations give these constants external linkage; a const array defined
// without them would be local to this source file. The text is authenticated with the body, so
// changing one character makes the tag fail for a receiver that still uses the old label.
const char kCalDavLabel[] = "tikora/caldav-events/v1";
const char kWebCalLabel[] = "tikora/webcal-events/v1";
const char kFollowerLabel[] = "tikora/follower/v1";
const char kWeiboTokenLabel[] = "tikora/weibo-token-info/v1";
const char kWeatherLabel[] = "tikora/weather/v1";

namespace {

QString base64Url(const QByteArray& bytes)
{
    // Without padding, a 16-byte value becomes 22 characters instead of 24 ending in "==".
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool isSignToken(const QString& token)
{
    // Upper-case digits are refused too: the key is hashed from the text, so "AB" and "ab" would
    // give different keys.
    if (token.size() != 32)
        return false;
    for (const QChar c : token) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

void insertIfSet(QJsonObject& object, const QString& key, const QString& value)
{
    // An empty value leaves its key out of the JSON altogether, rather than sending "".
    if (!value.isEmpty())
        object.insert(key, value);
}

} // namespace

QString platformToString(SocialPlatform platform)
{
    switch (platform) {
    case SocialPlatform::Weibo: return QStringLiteral("weibo");
    case SocialPlatform::Twitter: return QStringLiteral("twitter");
    case SocialPlatform::Facebook: return QStringLiteral("facebook");
    case SocialPlatform::Tiktok: return QStringLiteral("tiktok");
    case SocialPlatform::Instagram: return QStringLiteral("instagram");
    case SocialPlatform::Youtube: return QStringLiteral("youtube");
    case SocialPlatform::Xiaohongshu: return QStringLiteral("xiaohongshu");
    case SocialPlatform::Bilibili: return QStringLiteral("bilibili");
    case SocialPlatform::Douyin: return QStringLiteral("douyin");
    }
    // Reached only by a value outside the cases above; the follower request takes the empty string
    // as a refusal.
    return QString();
}

std::optional<EncryptedRequest> prepare(const QString& baseUrl, const QString& path, const QString& lang,
                                        const QByteArray& plaintext, const QByteArray& label, const QString& token)
{
    // The size is counted in bytes of the finished JSON, not characters: exactly 32768 passes,
    // 32769 does not.
    if (plaintext.size() > kMaxPlaintext || !isSignToken(token))
        return std::nullopt;
    // Hashes the 32 characters as text, not the 16 bytes they spell in hexadecimal. The 32-byte
    // digest has the length of an AES-256 key.
    const QByteArray key = QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
    const std::optional<AesGcm::Sealed> sealed = AesGcm::encrypt(key, label, plaintext);
    if (!sealed)
        return std::nullopt;
    // Plain concatenation: the paths passed in start with a slash, so baseUrl should end without
    // one.
    QUrl url(baseUrl + path, QUrl::TolerantMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("source"), QStringLiteral("app"));
    query.addQueryItem(QStringLiteral("enc"), QStringLiteral("1"));
    if (!lang.isEmpty())
        query.addQueryItem(QStringLiteral("lang"), lang);
    url.setQuery(query);
    // The receiver needs the nonce and the tag to open the ciphertext, so all three travel
    // together.
    const QJsonObject envelope{{QStringLiteral("iv"), base64Url(sealed->nonce)},
                               {QStringLiteral("ciphertext"), base64Url(sealed->ciphertext)},
                               {QStringLiteral("tag"), base64Url(sealed->tag)}};
    return EncryptedRequest{url, compact(envelope)};
}

std::optional<EncryptedRequest> encrypt(const CalDavRequest& request, const QString& token, const QString& baseUrl)
{
    // All four fields are written even when empty, unlike the optional ones of the follower and
    // weather requests.
    const QJsonObject plain{{QStringLiteral("username"), request.username},
                            {QStringLiteral("password"), request.password},
                            {QStringLiteral("serverUrl"), request.serverUrl},
                            {QStringLiteral("period"), request.period}};
    return prepare(baseUrl, QStringLiteral("/tikora/caldav/fetchServerEvents"), request.lang, compact(plain),
                   kCalDavLabel, token);
}

std::optional<EncryptedRequest> encrypt(const WebCalRequest& request, const QString& token, const QString& baseUrl)
{
    const QJsonObject plain{{QStringLiteral("url"), request.url}, {QStringLiteral("period"), request.period}};
    return prepare(baseUrl, QStringLiteral("/tikora/caldav/fetchWebCalEvents"), request.lang, compact(plain),
                   kWebCalLabel, token);
}

std::optional<EncryptedRequest> encrypt(const FollowerRequest& request, const QString& token, const QString& baseUrl)
{
    const QString platform = platformToString(request.platform);
    // Checked first because the name goes into both the path and the label.
    if (platform.isEmpty())
        return std::nullopt;
    QJsonObject plain{{QStringLiteral("uid"), request.uid}};
    insertIfSet(plain, QStringLiteral("token"), request.token);
    // For Weibo the label is "tikora/follower/v1", a newline and "weibo", so a body sealed for one
    // platform does not verify as another's.
    const QByteArray label = QByteArray(kFollowerLabel) + '\n' + platform.toUtf8();
    return prepare(baseUrl, QStringLiteral("/tikora/follower/") + platform, request.lang, compact(plain), label,
                   token);
}

std::optional<EncryptedRequest> encrypt(const WeiboTokenRequest& request, const QString& token,
                                        const QString& baseUrl)
{
    // request.token is the content being sent; the token parameter only yields the key.
    const QJsonObject plain{{QStringLiteral("token"), request.token}};
    return prepare(baseUrl, QStringLiteral("/tikora/weibo/tokenInfo"), QString(), compact(plain), kWeiboTokenLabel,
                   token);
}

std::optional<EncryptedRequest> encrypt(const WeatherRequest& request, const QString& token, const QString& baseUrl)
{
    // With no field set the plaintext is "{}", which is still sealed and sent on.
    QJsonObject plain;
    insertIfSet(plain, QStringLiteral("city"), request.city);
    insertIfSet(plain, QStringLiteral("lat"), request.lat);
    insertIfSet(plain, QStringLiteral("lon"), request.lon);
    insertIfSet(plain, QStringLiteral("token"), request.token);
    return prepare(baseUrl, QStringLiteral("/tikora/weather/weatherInfo"), request.lang, compact(plain),
                   kWeatherLabel, token);
}

} // namespace TikoraRequestProtocol
