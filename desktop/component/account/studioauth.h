#pragma once

#include <httpdoor.h>
#include <replyfailure.h>

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

class QNetworkReply;

// Client side of the account service, version 2: the requests (credential inputs sealed for the
// server's RSA key with a fresh AES-256-GCM content key), the one reading of every reply, and the
// session credential kept sealed in the account file.
namespace StudioAuth {

// The server key a payload is sealed for.
struct PublicKey
{
    QString keyId;
    QByteArray publicKey; // PEM, SubjectPublicKeyInfo
    qint64 serverTime = 0; // becomes "issuedAt" of every payload sealed for this key
};

struct LoginInput
{
    QString userName;
    QString password;
    QString instanceId;
    QString platform;
    QString version;
    QByteArray serialize(qint64 issuedAt, const QByteArray &nonce) const;
};

struct RegisterInput
{
    QString userName;
    QString password;
    QString instanceId;
    QString platform;
    QString version;
    QString nickName;
    QString code;
    QByteArray serialize(qint64 issuedAt, const QByteArray &nonce) const;
};

struct ResetPasswordInput
{
    QString userName;
    QString password;
    QString code;
    QByteArray serialize(qint64 issuedAt, const QByteArray &nonce) const;
};

struct SendCodeInput
{
    QString userName;
    QByteArray serialize(qint64 issuedAt, const QByteArray &nonce) const;
};

using Input = std::variant<LoginInput, RegisterInput, ResetPasswordInput, SendCodeInput>;

// One session of the account service.
struct Credential
{
    QString sessionId;
    QString sessionToken;
    QString account; // empty in a login reply; filled by whoever stores the session

    // {"account","sessionId","sessionToken"}, compact.
    QByteArray serialize() const;
    static std::optional<Credential> deserialize(const QByteArray &bytes);
};

struct UserInfo
{
    QString id;
    QString nickname;
    QString email;
    QString phonenumber;
};

// Every outcome of a call, failures included.
struct Response
{
    bool ok = false;
    bool sessionInvalid = false;
    bool keyRejected = false;
    std::variant<std::monostate, PublicKey, Credential, UserInfo> payload;
    QString message;
    // How the reply failed on its way or by its status; Kind::None for an answer that came.
    ReplyFailure failure;
};

// Why base cannot be the account service's address: its scheme and host are held to
// ServiceOrigin's rule, and it carries no user name or password.
enum class Refusal { None, Origin, UserInfo };
Refusal refusalOf(const QUrl &base);
// The URL of one call on base ("/api/..." paths only), empty when base is refused or the path is
// not one of the service's.
QUrl endpoint(const QUrl &base, const QString &path);
// How long a call may go without a byte, and by when it is whole however its bytes trickle in,
// before it ends; the caller sends the request with them and follows no redirect.
constexpr HttpDoor::Times kTimes = HttpDoor::kServiceTimes;
// The request of one call: no cookies, no HTTP/2; a bearer token when given.
QNetworkRequest request(const QUrl &base, const QString &path, const QString &token, const QString &language);
QString requestPath(const Input &input);
// The JSON body to post, or nothing when the input or the key is refused or a crypto step fails.
std::optional<QByteArray> encryptRequest(const PublicKey &key, const Input &input);

// Reads a finished reply (not deleted here).
Response readResponse(QNetworkReply *reply);
bool validCredential(const Credential &credential);

// The session entry of an account object ("studioSessionsV2"), sealed for the file and origin.
bool loadCredential(const QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                    std::optional<Credential> &credential);
bool saveCredential(QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                    const std::optional<Credential> &credential);

// The account service's base address (ends in "/api"): the setting "Account/serviceBase" when
// ServiceOrigin accepts it, else the production service.
QUrl serviceBase();
// Scheme, host and port of an address, as text.
QString origin(const QUrl &url);
// Hex SHA-256 of the absolute account file path, a line feed and the origin.
QString identity(const QString &storePath, const QUrl &url);

// The "F1" blob of a plaintext for an account file and its additional data; empty on failure.
QByteArray seal(const QByteArray &plain, const QString &storePath, const QString &additionalData);
std::optional<QByteArray> unseal(const QByteArray &sealed, const QString &storePath, const QString &additionalData);

// A byte buffer wiped before it is released.
class Secret
{
public:
    Secret() = default;
    explicit Secret(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    Secret(const Secret &) = delete;
    Secret &operator=(const Secret &) = delete;
    ~Secret() { wipe(); }
    void wipe();
    QByteArray &bytes() { return m_bytes; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// AES-256-GCM in one call (the application's one primitive).
bool cryptGcm(const QByteArray &input, const QByteArray &key, const QByteArray &iv, const QByteArray &additionalData,
              bool encrypt, QByteArray &tag, QByteArray &output);

} // namespace StudioAuth
