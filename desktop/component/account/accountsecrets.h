#pragma once

#include <QByteArray>
#include <QString>

// Key material of the account store, kept as settings of their own (never built into the
// program): the account-file scrambling key and the local session key. Missing values are
// created from random bytes on first use; the store file is readable by its owner only.
class AccountSecrets
{
public:
    // 16 printable ASCII characters.
    static QByteArray accountFileKey();
    // 32 random bytes from which the per-file session keys are derived.
    static QByteArray sessionMasterKey();

    static QString storeOrganization() { return QStringLiteral("Tavelo"); }
    static QString storeApplication() { return QStringLiteral("TaveloDeckSecrets"); }

private:
    static QByteArray valueOrCreate(const QString &key, const QByteArray &fresh);
};
