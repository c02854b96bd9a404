#pragma once

#include "cloudrecords.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Seals the body of a cloud request: AES-256-GCM with the SHA-256 of the request's "Token" header
// as key and a fixed label per request kind as associated data, in a JSON envelope
// {"ciphertext","iv","tag"} of unpadded URL-safe Base64. The key comes from a header sent in
// clear, so the seal only frames the body the way the service expects; what keeps a request
// private is HTTPS.
namespace TikoraRequestProtocol {

struct EncryptedRequest
{
    QUrl url;        // base + path, with "source", "enc" and, when set, "lang"
    QByteArray body; // the envelope JSON
};

struct WeiboTokenRequest
{
    QString token;
};

// The labels agreed with the service.
extern const char kCalDavLabel[];
extern const char kWebCalLabel[];
extern const char kFollowerLabel[];
extern const char kWeiboTokenLabel[];
extern const char kWeatherLabel[];

// Plaintexts above this size are refused.
constexpr int kMaxPlaintext = 32768;

// Each gives nothing when sealing fails: a plaintext too long, a token that is not 32 lower-case
// hexadecimal digits, a platform without a name, or a failure of the cipher.
std::optional<EncryptedRequest> encrypt(const CalDavRequest& request, const QString& token, const QString& baseUrl);
std::optional<EncryptedRequest> encrypt(const WebCalRequest& request, const QString& token, const QString& baseUrl);
std::optional<EncryptedRequest> encrypt(const FollowerRequest& request, const QString& token, const QString& baseUrl);
std::optional<EncryptedRequest> encrypt(const WeiboTokenRequest& request, const QString& token,
                                        const QString& baseUrl);
std::optional<EncryptedRequest> encrypt(const WeatherRequest& request, const QString& token, const QString& baseUrl);

// The wire word of a platform; empty for a value without one.
QString platformToString(SocialPlatform platform);

// The sealing shared by the five: path, "lang" query item (left out when empty), plaintext, label.
std::optional<EncryptedRequest> prepare(const QString& baseUrl, const QString& path, const QString& lang,
                                        const QByteArray& plaintext, const QByteArray& label, const QString& token);

} // namespace TikoraRequestProtocol
