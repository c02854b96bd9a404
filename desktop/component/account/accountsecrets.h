#pragma once

#include <QByteArray>
#include <QString>

// Key material of the account store, kept as settings of their own (never built into the
// program): the account-file scrambling key and the local session key. A missing or damaged value
// is created from random bytes when the caller asks for it, under a lock file next to the store
// so that two processes never make two keys; the store file is readable by its owner only.
class AccountSecrets
{
public:
    // 16 printable ASCII characters.
    static QByteArray accountFileKey();
    // 32 random bytes from which the per-file session keys are derived; empty when there is none
    // (and create is false) or the store fails.
    static QByteArray sessionMasterKey(bool create = true);

    static QString storeOrganization() { return QStringLiteral("Tavelo"); }
    static QString storeApplication() { return QStringLiteral("TaveloDeckSecrets"); }

private:
    static QByteArray value(const QString &key, int size, bool create, const QByteArray &fresh);
};
