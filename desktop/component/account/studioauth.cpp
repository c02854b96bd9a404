/*
 * Builds and reads the messages of the account service and seals the session kept on disk. An
 * outgoing form is checked, serialized with the server's time and a nonce, encrypted with a
 * one-time AES key, and sent with that key wrapped by the service's RSA key; the key answer must
 * therefore be read before a form can be encrypted. Replies are reduced to a few flags, a message
 * and a payload chosen by the request path. A stored session is encrypted under a key derived from
 * the local master key and bound to both its store file and its service origin.
 */
#include "studioauth.h"

#include "accountsecrets.h"

#include <serviceorigin.h>
#include <settingsstore.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>

#include <aesgcm.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <cmath>
#include <memory>

namespace StudioAuth {

namespace {

// Member of the account store that maps each service origin to its sealed session in Base64.
const QString kSessions = QStringLiteral("studioSessionsV2");
// The session token's fixed format and kind tags (the service's token format).
const QLatin1String kTokenFormat("sv2");
const QLatin1String kTokenKind("s");
// Shared with the account service: binds a sealed body to its call and to its key.
const QByteArray kAadContext("tvldauth");
const QByteArray kAadVersion("v2");
constexpr int kMaxPlaintext = 4096;
constexpr qsizetype kMaxBody = 262144;
// 2^53 - 1: JSON numbers are read as doubles here, and above this limit neighbouring whole numbers
// can no longer be told apart.
constexpr double kMaxSafeInteger = 9007199254740991.0;

// The limit counts UTF-16 units, so a character outside the basic plane uses two. Blank-only text
// and control characters such as tab or newline are refused, while blanks around other text are
// accepted and kept.
bool validText(const QString &text, int maxUnits)
{
    if (text.isEmpty() || text.size() > maxUnits || text.trimmed().isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool validCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{6}$"));
    return pattern.match(code).hasMatch();
}

bool validInput(const LoginInput &in)
{
    static const QRegularExpression instance(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return validText(in.userName, 254) && validText(in.password, 1024) && instance.match(in.instanceId).hasMatch()
        && validText(in.platform, 32) && validText(in.version, 32);
}

bool validInput(const RegisterInput &in)
{
    // The shared fields go through the login check, filled in by position, so their order must
    // follow LoginInput's declaration. The nickname may be empty, but one that is given must pass
    // the text rule.
    return validInput(LoginInput{in.userName, in.password, in.instanceId, in.platform, in.version})
        && (in.nickName.isEmpty() || validText(in.nickName, 64)) && validCode(in.code);
}

bool validInput(const ResetPasswordInput &in)
{
    return validText(in.userName, 254) && validText(in.password, 1024) && validCode(in.code);
}

bool validInput(const SendCodeInput &in)
{
    return validText(in.userName, 254);
}

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The part common to the four kinds of form. The other payloads add their fields to this object,
// so a change here alters each encrypted body.
QJsonObject accountPayload(const QString &userName, qint64 issuedAt, const QByteArray &nonce)
{
    return QJsonObject{{QStringLiteral("userName"), userName},
                       {QStringLiteral("issuedAt"), issuedAt},
                       {QStringLiteral("nonce"), base64Url(nonce)}};
}

QJsonObject loginPayload(const QString &userName, const QString &password, const QString &instanceId,
                         const QString &platform, const QString &version, qint64 issuedAt, const QByteArray &nonce)
{
    QJsonObject object = accountPayload(userName, issuedAt, nonce);
    object.insert(QStringLiteral("password"), password);
    object.insert(QStringLiteral("instanceId"), instanceId);
    object.insert(QStringLiteral("platform"), platform);
    object.insert(QStringLiteral("version"), version);
    return object;
}

QByteArray compact(const QJsonObject &object)
{
    // QJsonObject keeps its keys sorted, so the bytes do not depend on the order in which members
    // were inserted.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool randomInto(QByteArray &bytes, int size)
{
    bytes.resize(size);
    return RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), size) == 1;
}

// One deleter serves the three OpenSSL handle types; the overload is picked by the pointer that
// the unique_ptr holds.
struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
    void operator()(BIO *bio) const { BIO_free(bio); }
};

// RSA-OAEP (SHA-256, MGF1 SHA-256, no label) of the content key for a 2048..4096-bit RSA key.
std::optional<QByteArray> wrapContentKey(const QByteArray &pem, const QByteArray &contentKey)
{
    std::unique_ptr<BIO, PkeyDeleter> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return std::nullopt;
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // Keys of another kind, such as elliptic-curve ones, parse well too, so the type is checked
    // before RSA settings are applied.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA)
        return std::nullopt;
    const int bits = EVP_PKEY_get_bits(key.get());
    if (bits < 2048 || bits > 4096)
        return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, PkeyDeleter> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    size_t length = 0;
    // These calls can fail with 0 or a negative value, hence the comparison with 1. The padding is
    // set before the digests that belong to it. The last call has no output buffer and only asks
    // for the size needed, 256 bytes for a 2048-bit key.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1
        || EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) != 1
        || EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) != 1
        || EVP_PKEY_encrypt(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char *>(contentKey.constData()),
                            size_t(contentKey.size()))
            != 1)
        return std::nullopt;
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &length,
                         reinterpret_cast<const unsigned char *>(contentKey.constData()), size_t(contentKey.size()))
        != 1)
        return std::nullopt;
    // The first call gave an upper bound; the second one stored the length really written.
    out.resize(qsizetype(length));
    return out;
}

// Gives the bytes that are authenticated but not encrypted. For the login path and the key id k1
// they are "tvldauth-login-v2", a newline and "k1", so a body sealed for login does not open as a
// registration or under another key id. The id has passed validText() by then and holds no
// newline, which keeps the separator unambiguous.
QByteArray additionalData(const QString &path, const QString &keyId)
{
    return kAadContext + '-' + path.section(QLatin1Char('/'), -1).toLatin1() + '-' + kAadVersion + '\n'
        + keyId.toUtf8();
}

// Derives the key of one store file as an HMAC-SHA256 of its absolute path under the master key. A
// store moved to another path gets another key, and its old sessions no longer open. Empty when
// there is no master key.
QByteArray sessionKey(const QString &storePath, bool create)
{
    Secret master(AccountSecrets::sessionMasterKey(create));
    if (master.bytes().isEmpty())
        return QByteArray();
    return QMessageAuthenticationCode::hash("studio-session-v2:" + QFileInfo(storePath).absoluteFilePath().toUtf8(),
                                            master.bytes(), QCryptographicHash::Sha256);
}

QString stringOf(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

std::optional<PublicKey> readKey(const QJsonObject &data)
{
    if (data.value(QStringLiteral("algorithm")) != QJsonValue(QStringLiteral("RSA-OAEP-256+A256GCM")))
        return std::nullopt;
    const QString keyId = stringOf(data, QStringLiteral("keyId"));
    const QByteArray pem = stringOf(data, QStringLiteral("publicKey")).toUtf8();
    // The default of -1 turns a missing or non-numeric time into a negative one, which the check
    // below refuses along with fractions.
    const double time = data.value(QStringLiteral("serverTime")).toDouble(-1);
    if (!validText(keyId, 128) || pem.isEmpty() || pem.size() > 8192 || !std::isfinite(time) || time < 0
        || time > kMaxSafeInteger || std::floor(time) != time)
        return std::nullopt;
    return PublicKey{keyId, pem, qint64(time)};
}

// The id may come as text or as a number: 42 becomes "42", while 1.5, -1 or a value above 2^53 - 1
// leaves it empty and the user is refused. The other fields are optional and become empty strings
// when absent.
std::optional<UserInfo> readUser(const QJsonObject &data)
{
    const QJsonValue idValue = data.value(QStringLiteral("id"));
    QString id;
    if (idValue.isString()) {
        id = idValue.toString();
    } else if (idValue.isDouble()) {
        const double v = idValue.toDouble();
        if (std::isfinite(v) && v >= 0 && v <= kMaxSafeInteger && std::floor(v) == v)
            id = QString::number(qint64(v));
    }
    if (id.isEmpty())
        return std::nullopt;
    return UserInfo{id, stringOf(data, QStringLiteral("nickname")), stringOf(data, QStringLiteral("email")),
                    stringOf(data, QStringLiteral("phonenumber"))};
}

} // namespace

void Secret::wipe()
{
    // data() on a shared buffer would first make a copy, and the erasing would hit that copy. The
    // bytes are therefore overwritten only when this object is their sole holder; otherwise it
    // just lets go of them.
    if (!m_bytes.isEmpty() && m_bytes.isDetached())
        OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size()));
    m_bytes.clear();
}

// The tag works in both directions: encryption fills it in, decryption reads it as the value to be
// matched.
bool cryptGcm(const QByteArray &input, const QByteArray &key, const QByteArray &iv, const QByteArray &additionalData,
              bool encrypt, QByteArray &tag, QByteArray &output)
{
    return AesGcm::crypt(input, key, iv, additionalData, encrypt, tag, output);
}

QByteArray LoginInput::serialize(qint64 issuedAt, const QByteArray &nonce) const
{
    return compact(loginPayload(userName, password, instanceId, platform, version, issuedAt, nonce));
}

QByteArray RegisterInput::serialize(qint64 issuedAt, const QByteArray &nonce) const
{
    // A registration is a login payload with two more members, so a field added to the login is
    // sent here as well.
    QJsonObject object = loginPayload(userName, password, instanceId, platform, version, issuedAt, nonce);
    object.insert(QStringLiteral("nickName"), nickName);
    object.insert(QStringLiteral("code"), code);
    return compact(object);
}

QByteArray ResetPasswordInput::serialize(qint64 issuedAt, const QByteArray &nonce) const
{
    QJsonObject object = accountPayload(userName, issuedAt, nonce);
    object.insert(QStringLiteral("password"), password);
    object.insert(QStringLiteral("code"), code);
    return compact(object);
}

QByteArray SendCodeInput::serialize(qint64 issuedAt, const QByteArray &nonce) const
{
    return compact(accountPayload(userName, issuedAt, nonce));
}

QByteArray Credential::serialize() const
{
    return compact(QJsonObject{{QStringLiteral("account"), account},
                               {QStringLiteral("sessionId"), sessionId},
                               {QStringLiteral("sessionToken"), sessionToken}});
}

// Reverses serialize(). Damaged JSON yields an empty object and thus an empty session id, which
// validCredential() refuses, so no separate parse check is needed. The account name is not
// checked.
std::optional<Credential> Credential::deserialize(const QByteArray &bytes)
{
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    Credential value{stringOf(object, QStringLiteral("sessionId")), stringOf(object, QStringLiteral("sessionToken")),
                     stringOf(object, QStringLiteral("account"))};
    if (!validCredential(value))
        return std::nullopt;
    return value;
}

Refusal refusalOf(const QUrl &base)
{
    // The rule refuses a user part too; the sign-in tells that cause apart.
    if (ServiceOrigin::hasUserInfo(base))
        return Refusal::UserInfo;
    return ServiceOrigin::isAcceptable(base) ? Refusal::None : Refusal::Origin;
}

QUrl endpoint(const QUrl &base, const QString &path)
{
    // An empty URL is the sign of refusal. A '#' is refused because the text after it would be
    // taken as a fragment and drop out of the path and query.
    if (refusalOf(base) != Refusal::None || !path.startsWith(QLatin1String("/api/"))
        || path.contains(QLatin1Char('#')))
        return QUrl();
    const QUrl relative(path, QUrl::TolerantMode);
    QUrl url = base;
    // The path replaces that of the base and is not appended: a base ending in /api with the path
    // /api/userInfo gives /api/userInfo, not /api/api/userInfo.
    url.setPath(relative.path(QUrl::FullyDecoded), QUrl::DecodedMode);
    url.setFragment(QString());
    QUrlQuery query(relative);
    // Removing before adding leaves exactly one source: "x=1&source=web" becomes "x=1&source=app".
    // The query of the base is dropped, since this one replaces it.
    query.removeAllQueryItems(QStringLiteral("source"));
    query.addQueryItem(QStringLiteral("source"), QStringLiteral("app"));
    url.setQuery(query);
    return url;
}

QNetworkRequest request(const QUrl &base, const QString &path, const QString &token, const QString &language)
{
    QUrl url = endpoint(base, path);
    // A refused address must stay empty; adding a query would make the URL non-empty and hide the
    // refusal.
    if (!language.isEmpty() && !url.isEmpty()) {
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("lang"), language);
        url.setQuery(query);
    }
    QNetworkRequest req(url);
    // Cookies are neither sent nor stored, so the bearer token below is what identifies the
    // session.
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!token.isEmpty())
        req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return req;
}

QString requestPath(const Input &input)
{
    // Indexed by the position of the alternative in Input, so both orders must change together. A
    // mismatch would send a form to the wrong call and also authenticate it under that call's
    // name.
    static const QString paths[] = {QStringLiteral("/api/v2/auth/login"), QStringLiteral("/api/v2/auth/register"),
                                    QStringLiteral("/api/v2/auth/reset-password"),
                                    QStringLiteral("/api/v2/auth/send-code")};
    return paths[input.index()];
}

// Turns a form into the JSON body for its call, or nothing if a check or a cryptographic step
// fails. The content key and the iv are drawn anew each time, so a repeated form gives a different
// body.
std::optional<QByteArray> encryptRequest(const PublicKey &key, const Input &input)
{
    const bool valid = std::visit([](const auto &in) { return validInput(in); }, input);
    if (!valid || !validText(key.keyId, 128))
        return std::nullopt;
    Secret contentKey;
    Secret nonce;
    Secret iv;
    if (!randomInto(contentKey.bytes(), 32) || !randomInto(nonce.bytes(), 32) || !randomInto(iv.bytes(), 12))
        return std::nullopt;
    // The issue time is the one that came with the key, so a wrong local clock does not affect it.
    Secret plain(std::visit([&](const auto &in) { return in.serialize(key.serverTime, nonce.bytes()); }, input));
    // The field limits alone do not ensure this: 254 and 1024 units of three UTF-8 bytes each are
    // already 3834 bytes, before the other members and the JSON syntax.
    if (plain.bytes().size() > kMaxPlaintext)
        return std::nullopt;
    const std::optional<QByteArray> encryptedKey = wrapContentKey(key.publicKey, contentKey.bytes());
    if (!encryptedKey)
        return std::nullopt;
    QByteArray tag(16, '\0');
    QByteArray ciphertext;
    if (!cryptGcm(plain.bytes(), contentKey.bytes(), iv.bytes(), additionalData(requestPath(input), key.keyId), true,
                  tag, ciphertext))
        return std::nullopt;
    // Keys in ascending order: "ciphertext", "encryptedKey", "iv", "keyId", "tag".
    return compact(QJsonObject{{QStringLiteral("keyId"), key.keyId},
                               {QStringLiteral("encryptedKey"), base64Url(*encryptedKey)},
                               {QStringLiteral("iv"), base64Url(iv.bytes())},
                               {QStringLiteral("ciphertext"), base64Url(ciphertext)},
                               {QStringLiteral("tag"), base64Url(tag)}});
}

// Reads the body out of the reply, so it can be called once per reply. The flags and the payload
// are set independently: ok may be true with no payload when the data is malformed, and a caller
// that needs the data must test both.
Response readResponse(QNetworkReply *reply)
{
    Response response;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Asking for one byte more than allowed reveals a body that is too long without reading all of
    // it.
    const QByteArray body = reply->read(kMaxBody + 1);
    QJsonObject object;
    // Qt reports HTTP statuses from 400 up as errors, yet their bodies carry the service's words
    // and are parsed. A transfer that breaks off after a 200 has an error and a lower status, so
    // its partial body is ignored and ok stays unset.
    if ((reply->error() == QNetworkReply::NoError || status >= 400) && body.size() <= kMaxBody
        && !reply->property("oversized").toBool())
        object = QJsonDocument::fromJson(body).object();

    QString message = object.value(QStringLiteral("message")).toString().trimmed();
    if (message.isEmpty())
        message = object.value(QStringLiteral("msg")).toString().trimmed();
    response.message = message.left(1024);
    response.failure = ReplyFailure::of(reply);

    const QJsonValue msg = object.value(QStringLiteral("msg"));
    // Both levels must agree: HTTP 200 with a code of 500 in the body is a failure, and so is a
    // code sent as the text "200".
    if (status == 200)
        response.ok = object.value(QStringLiteral("code")).toInt(0) == 200
            && object.value(QStringLiteral("code")).isDouble();
    else if (status == 401)
        response.sessionInvalid = msg == QJsonValue(QStringLiteral("session_invalid"));
    else if (status == 400)
        response.keyRejected =
            msg == QJsonValue(QStringLiteral("key_unknown")) || msg == QJsonValue(QStringLiteral("payload_expired"));

    const QJsonObject data = object.value(QStringLiteral("data")).toObject();
    const QString path = reply->url().path(QUrl::FullyDecoded);
    if (path == QLatin1String("/api/v2/auth/key")) {
        if (const auto key = readKey(data))
            response.payload = *key;
    } else if (path == QLatin1String("/api/v2/auth/login") || path == QLatin1String("/api/v2/auth/register")) {
        // The account stays empty, as it is not read from the answer.
        const Credential credential{stringOf(data, QStringLiteral("sessionId")),
                                    stringOf(data, QStringLiteral("sessionToken")), QString()};
        if (data.value(QStringLiteral("tokenType")) == QJsonValue(QStringLiteral("Bearer"))
            && validCredential(credential))
            response.payload = credential;
    } else if (path == QLatin1String("/api/userInfo")) {
        if (const auto user = readUser(data))
            response.payload = *user;
    }
    return response;
}

// Accepts a token of four parts joined by dots: the format, the kind, the session id and a secret.
// The third part must repeat the session id, so an id and a token from different sessions do not
// pass as a pair.
bool validCredential(const Credential &credential)
{
    static const QRegularExpression id(QStringLiteral("^[0-9a-f]{32}$"));
    // 43 Base64 characters hold 258 bits, two more than 32 bytes. In the canonical form those two
    // bits are zero, which leaves the 16 final characters listed here.
    static const QRegularExpression secret(QStringLiteral("^[A-Za-z0-9_-]{42}[AEIMQUYcgkosw048]$"));
    if (!id.match(credential.sessionId).hasMatch())
        return false;
    const QStringList fields = credential.sessionToken.split(QLatin1Char('.'));
    return fields.size() == 4 && fields.at(0) == kTokenFormat && fields.at(1) == kTokenKind
        && fields.at(2) == credential.sessionId && secret.match(fields.at(3)).hasMatch();
}

QUrl serviceBase()
{
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    return ServiceOrigin::fromSetting(QStringLiteral("Account/serviceBase"),
                                      store->value(QStringLiteral("Account/serviceBase")).toString(),
                                      QUrl(QStringLiteral("https://account.tavelo.com/api")));
}

// Leaves scheme, host and port. Sessions are filed under this text, so two bases that differ only
// in path share one session.
QString origin(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

// Names the pair of store file and service origin. It is authenticated with each sealed session,
// so a record copied to another store or filed under another origin does not open.
QString identity(const QString &storePath, const QUrl &url)
{
    const QByteArray text = QFileInfo(storePath).absoluteFilePath().toUtf8() + '\n' + origin(url).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QByteArray seal(const QByteArray &plain, const QString &storePath, const QString &additionalData)
{
    // Writing may create the master key; unseal() passes false, because a new key could not open
    // an existing record.
    Secret key(sessionKey(storePath, true));
    QByteArray iv;
    if (key.bytes().isEmpty() || !randomInto(iv, AesGcm::kNonceSize))
        return QByteArray();
    QByteArray tag(AesGcm::kTagSize, '\0');
    QByteArray ciphertext;
    if (!cryptGcm(plain, key.bytes(), iv, additionalData.toUtf8(), true, tag, ciphertext))
        return QByteArray();
    // The layout is the marker F1, the nonce, the tag and the ciphertext. unseal() cuts at these
    // same offsets, so the two must change together.
    return QByteArray("F1") + iv + tag + ciphertext;
}

std::optional<QByteArray> unseal(const QByteArray &sealed, const QString &storePath, const QString &additionalData)
{
    if (sealed.size() < 2 + AesGcm::kNonceSize + AesGcm::kTagSize || !sealed.startsWith("F1"))
        return std::nullopt;
    Secret key(sessionKey(storePath, false));
    QByteArray tag = sealed.mid(2 + AesGcm::kNonceSize, AesGcm::kTagSize);
    QByteArray plain;
    if (!cryptGcm(sealed.mid(2 + AesGcm::kNonceSize + AesGcm::kTagSize), key.bytes(), sealed.mid(2, AesGcm::kNonceSize),
                  additionalData.toUtf8(), false, tag, plain))
        return std::nullopt;
    return plain;
}

// Tells two cases apart: true with no credential means that none is stored for this origin, while
// false means that a record exists but cannot be used.
bool loadCredential(const QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                    std::optional<Credential> &credential)
{
    credential.reset();
    const QJsonObject sessions = store.value(kSessions).toObject();
    const QString key = origin(serviceBase);
    if (!sessions.contains(key))
        return true;
    const QJsonValue member = sessions.value(key);
    if (!member.isString() || member.toString().size() > 8192)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(member.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    // The identity must be built from the same path and origin as in saveCredential(), or the tag
    // does not match.
    std::optional<QByteArray> opened = unseal(*decoded, storePath, identity(storePath, serviceBase));
    if (!opened)
        return false;
    Secret plain(std::move(*opened));
    credential = Credential::deserialize(plain.bytes());
    return credential.has_value();
}

// Stores the session of one origin, or removes it when no credential is given; those of other
// origins are kept. It edits a copy and puts it back at the end, so the store object is unchanged
// on failure. Writing that object to disk is left to the caller.
bool saveCredential(QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                    const std::optional<Credential> &credential)
{
    const QString key = origin(serviceBase);
    QJsonObject sessions = store.value(kSessions).toObject();
    if (credential) {
        if (!validCredential(*credential))
            return false;
        Secret plain(credential->serialize());
        const QByteArray sealed = seal(plain.bytes(), storePath, identity(storePath, serviceBase));
        if (sealed.isEmpty())
            return false;
        sessions.insert(key, QString::fromLatin1(sealed.toBase64()));
    } else {
        sessions.remove(key);
    }
    store.insert(kSessions, sessions);
    return true;
}

} // namespace StudioAuth
