// The account store of the application context: the account file with the user record and the
// sealed session credential.
#include "appcontext.h"

#include <accountsecrets.h>
#include <studioauth.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace {
constexpr qint64 kMaxAccountFileSize = 1024 * 1024;
const QByteArray kMarker = QByteArrayLiteral("ENCRYPTED");
const QString kUser = QStringLiteral("user2");
const QString kPassword = QStringLiteral("password");

QByteArray xorWithKey(const QByteArray &data)
{
    const QByteArray key = AccountSecrets::accountFileKey();
    if (key.isEmpty())
        return QByteArray();
    QByteArray out = data;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out.at(i) ^ key.at(i % key.size()));
    return out;
}

bool writeAccountFile(const QString &path, const QJsonObject &object)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray scrambled = xorWithKey(QJsonDocument(object).toJson(QJsonDocument::Indented));
    if (scrambled.isEmpty())
        return false;
    const QByteArray data = kMarker + scrambled;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
} // namespace

QByteArray AppContext::encryptData(const QByteArray &data)
{
    return xorWithKey(data);
}

QByteArray AppContext::decryptData(const QByteArray &data)
{
    return xorWithKey(data);
}

// Reads the account file. strict: fail on text that is not a JSON object.
bool AppContext::readAccountObject(QJsonObject &object, bool strict, bool &exists) const
{
    object = QJsonObject();
    exists = false;
    if (!m_strings)
        return false;
    QFile file(m_strings->m_accountFile);
    if (!file.exists())
        return true;
    exists = true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxAccountFileSize)
        return false;
    QByteArray bytes = file.read(kMaxAccountFileSize + 1);
    if (bytes.size() > kMaxAccountFileSize)
        return false;
    if (bytes.startsWith(kMarker))
        bytes = decryptData(bytes.mid(kMarker.size()));
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (strict && !doc.isObject())
        return false;
    object = doc.object();
    return true;
}

bool AppContext::loadAccount(QString &account, QString &sessionToken, QString *password)
{
    account.clear();
    sessionToken.clear();
    if (password)
        password->clear();
    QJsonObject object;
    bool exists = false;
    if (!readAccountObject(object, true, exists))
        return false;
    if (!exists)
        return true;

    std::optional<StudioAuth::Credential> credential;
    if (!StudioAuth::loadCredential(object, m_strings->m_accountFile, StudioAuth::serviceBase(), credential))
        return false;
    const QJsonObject user = object.value(kUser).toObject();
    if (credential) {
        account = credential->account;
        sessionToken = credential->sessionToken;
    } else if (password) {
        account = user.value(QStringLiteral("account")).toString();
        *password = user.value(kPassword).toString();
    }

    // A password kept by an earlier file format leaves the file as soon as it has been read:
    // the caller signs in with it once and stores a session instead.
    if (user.contains(kPassword)) {
        QJsonObject scrubbed = user;
        scrubbed.remove(kPassword);
        object.insert(kUser, scrubbed);
        writeAccountFile(m_strings->m_accountFile, object);
    }
    return true;
}

QJsonObject AppContext::loadAccount()
{
    QJsonObject object;
    bool exists = false;
    if (!readAccountObject(object, false, exists) || !object.contains(kUser))
        return QJsonObject();
    QJsonObject user = object.value(kUser).toObject();
    user.remove(kPassword);
    return user;
}

bool AppContext::saveAccount(const QString &account, const QString &sessionToken, const QString &uid,
                             const QString &username)
{
    if (!m_strings)
        return false;
    const QString path = m_strings->m_accountFile;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QJsonObject object;
    bool exists = false;
    if (!readAccountObject(object, true, exists))
        return false;

    std::optional<StudioAuth::Credential> credential;
    if (!sessionToken.isEmpty()) {
        const QStringList fields = sessionToken.split(QLatin1Char('.'));
        credential = StudioAuth::Credential{fields.size() >= 3 ? fields.at(2) : QString(), sessionToken, account};
    }
    if (!StudioAuth::saveCredential(object, path, StudioAuth::serviceBase(), credential))
        return false;
    object.insert(kUser, QJsonObject{{QStringLiteral("account"), account},
                                     {QStringLiteral("username"), username},
                                     {QStringLiteral("uid"), uid}});
    return writeAccountFile(path, object);
}
