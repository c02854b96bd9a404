#include "studioauth.h"

#include "accountsecrets.h"

#include <settingsstore.h>

#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSettings>

#include <aesgcm.h>

namespace {
const QString kSessions = QStringLiteral("studioSessionsV2");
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
    const std::optional<AesGcm::Sealed> sealed = AesGcm::encrypt(sessionKey(storePath), origin.toUtf8(), plain);
    if (!sealed)
        return QByteArray();
    return QByteArray("F1") + sealed->nonce + sealed->tag + sealed->ciphertext;
}

std::optional<QByteArray> StudioAuth::unseal(const QByteArray &sealed, const QString &storePath, const QString &origin)
{
    if (sealed.size() < 2 + AesGcm::kNonceSize + AesGcm::kTagSize || !sealed.startsWith("F1"))
        return std::nullopt;
    AesGcm::Sealed parts;
    parts.nonce = sealed.mid(2, AesGcm::kNonceSize);
    parts.tag = sealed.mid(2 + AesGcm::kNonceSize, AesGcm::kTagSize);
    parts.ciphertext = sealed.mid(2 + AesGcm::kNonceSize + AesGcm::kTagSize);
    return AesGcm::decrypt(sessionKey(storePath), parts, origin.toUtf8());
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
