#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

// Client of the account service: what the account store needs of it, the sealing of the session
// credential (AES-256-GCM with a local key bound to the account file's path).
class StudioAuth
{
public:
    struct Credential
    {
        QString sessionId;
        QString sessionToken;
        QString account;
    };

    static bool validCredential(const Credential &credential);

    static bool loadCredential(const QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                               std::optional<Credential> &credential);
    static bool saveCredential(QJsonObject &store, const QString &storePath, const QUrl &serviceBase,
                               const std::optional<Credential> &credential);

    // The account service's base address (ends in "/api"); a setting.
    static QUrl serviceBase();
    // Scheme, host and port of an address, as text.
    static QString origin(const QUrl &url);

    static QByteArray seal(const QByteArray &plain, const QString &storePath, const QString &origin);
    static std::optional<QByteArray> unseal(const QByteArray &sealed, const QString &storePath, const QString &origin);

private:
    static QByteArray sessionKey(const QString &storePath);
};
