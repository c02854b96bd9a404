#include "studioauth.h"

#include "accountsecrets.h"

#include <settingsstore.h>

#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSettings>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {
const QString kSessions = QStringLiteral("studioSessionsV2");
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

struct CipherDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}
} // namespace

bool StudioAuth::validCredential(const Credential &credential)
{
    static const QRegularExpression id(QStringLiteral("^[0-9a-f]{32}$"));
    static const QRegularExpression secret(QStringLiteral("^[A-Za-z0-9_-]{42}[AEIMQUYcgkosw048]$"));
    if (!id.match(credential.sessionId).hasMatch())
        return false;
    const QStringList fields = credential.sessionToken.split(QLatin1Char('.'));
    return fields.size() == 4 && fields.at(0) == QLatin1String("sv2") && fields.at(1) == QLatin1String("s")
        && fields.at(2) == credential.sessionId && secret.match(fields.at(3)).hasMatch();
}

QUrl StudioAuth::serviceBase()
{
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    return QUrl(store->value(QStringLiteral("Account/serviceBase"), QStringLiteral("https://account.tavelo.com/api")).toString());
}

QString StudioAuth::origin(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

QByteArray StudioAuth::sessionKey(const QString &storePath)
{
    const QByteArray master = AccountSecrets::sessionMasterKey();
    if (master.isEmpty())
        return QByteArray();
    return QMessageAuthenticationCode::hash("studio-session-v2:" + storePath.toUtf8(), master,
                                            QCryptographicHash::Sha256);
}

QByteArray StudioAuth::seal(const QByteArray &plain, const QString &storePath, const QString &origin)
{
    const QByteArray key = sessionKey(storePath);
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    if (key.size() != 32 || RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonceSize) != 1)
        return QByteArray();
    const QByteArray aad = origin.toUtf8();
    CipherContext ctx(EVP_CIPHER_CTX_new());
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(aad), aad.size()) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &len, bytes(plain),
                             plain.size()) != 1)
        return QByteArray();
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()) + total, &len) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        return QByteArray();
    cipher.truncate(total + len);
    return QByteArray("F1") + nonce + tag + cipher;
}

std::optional<QByteArray> StudioAuth::unseal(const QByteArray &sealed, const QString &storePath, const QString &origin)
{
    if (sealed.size() < 2 + kNonceSize + kTagSize || !sealed.startsWith("F1"))
        return std::nullopt;
    const QByteArray key = sessionKey(storePath);
    if (key.size() != 32)
        return std::nullopt;
    const QByteArray nonce = sealed.mid(2, kNonceSize);
    QByteArray tag = sealed.mid(2 + kNonceSize, kTagSize);
    const QByteArray cipher = sealed.mid(2 + kNonceSize + kTagSize);
    const QByteArray aad = origin.toUtf8();
    CipherContext ctx(EVP_CIPHER_CTX_new());
    QByteArray plain(cipher.size() + 16, Qt::Uninitialized);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(aad), aad.size()) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len, bytes(cipher),
                             cipher.size()) != 1)
        return std::nullopt;
    const int total = len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + total, &len) != 1)
        return std::nullopt;
    plain.truncate(total + len);
    return plain;
}

bool StudioAuth::loadCredential(const QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                                std::optional<Credential> &credential)
{
    credential.reset();
    const QString key = origin(serviceBase);
    const QJsonObject sessions = store.value(kSessions).toObject();
    if (!sessions.contains(key))
        return true;
    const QJsonValue member = sessions.value(key);
    if (!member.isString() || member.toString().size() > 8192)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(member.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const std::optional<QByteArray> plain = unseal(*decoded, storePath, key);
    if (!plain)
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(*plain);
    if (!doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    Credential value{object.value(QStringLiteral("sessionId")).toString(),
                     object.value(QStringLiteral("sessionToken")).toString(),
                     object.value(QStringLiteral("account")).toString()};
    if (!validCredential(value))
        return false;
    credential = value;
    return true;
}

bool StudioAuth::saveCredential(QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                                const std::optional<Credential> &credential)
{
    const QString key = origin(serviceBase);
    QJsonObject sessions = store.value(kSessions).toObject();
    if (credential) {
        if (!validCredential(*credential))
            return false;
        const QJsonObject object{{QStringLiteral("sessionId"), credential->sessionId},
                                 {QStringLiteral("sessionToken"), credential->sessionToken},
                                 {QStringLiteral("account"), credential->account}};
        const QByteArray sealed = seal(QJsonDocument(object).toJson(QJsonDocument::Compact), storePath, key);
        if (sealed.isEmpty())
            return false;
        sessions.insert(key, QString::fromLatin1(sealed.toBase64()));
    } else {
        sessions.remove(key);
    }
    store.insert(kSessions, sessions);
    return true;
}
