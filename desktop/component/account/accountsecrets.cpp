#include "accountsecrets.h"

#include <settingsstore.h>

#include <QFile>
#include <QSettings>

#include <openssl/rand.h>

namespace {
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), size) != 1)
        return QByteArray();
    return bytes;
}
} // namespace

QByteArray AccountSecrets::valueOrCreate(const QString &key, const QByteArray &fresh)
{
    const auto store = SettingsStore::open(storeOrganization(), storeApplication());
    QByteArray value = QByteArray::fromBase64(store->value(key).toByteArray());
    if (value.isEmpty() && !fresh.isEmpty()) {
        value = fresh;
        store->setValue(key, fresh.toBase64());
        store->sync();
    }
    QFile::setPermissions(store->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return value;
}

QByteArray AccountSecrets::accountFileKey()
{
    QByteArray fresh = randomBytes(16);
    for (char &c : fresh)
        c = char(33 + (uchar(c) % 94)); // printable, no blank
    const QByteArray key = valueOrCreate(QStringLiteral("Account/accountFileKey"), fresh);
    return key.size() == 16 ? key : QByteArray();
}

QByteArray AccountSecrets::sessionMasterKey()
{
    const QByteArray key = valueOrCreate(QStringLiteral("Account/sessionKey"), randomBytes(32));
    return key.size() == 32 ? key : QByteArray();
}
