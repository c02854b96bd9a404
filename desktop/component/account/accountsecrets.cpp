/*
 * Keeps two secrets in a settings store and creates each one on demand. Both public calls hand
 * their key name, size and any freshly drawn random bytes to one lookup. That lookup returns the
 * stored value if it decodes to the wanted size, and otherwise writes the fresh bytes under a lock
 * file after reading the store once more. An empty result means that no usable key could be read
 * or written.
 */
#include "accountsecrets.h"

#include <settingsstore.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace {
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), size) != 1)
        return QByteArray();
    return bytes;
}

// The stored value when it decodes cleanly to the expected size, else empty.
QByteArray stored(QSettings &store, const QString &key, int size)
{
    const auto decoded = QByteArray::fromBase64Encoding(store.value(key).toByteArray(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (*decoded).size() != size)
        return QByteArray();
    return *decoded;
}

void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}
} // namespace

QByteArray AccountSecrets::value(const QString &key, int size, bool create, const QByteArray &fresh)
{
    const QString org = storeOrganization();
    const QString app = storeApplication();
    {
        const auto store = SettingsStore::open(org, app);
        store->sync();
        if (store->status() != QSettings::NoError)
            return QByteArray();
        // Kept readable by its owner only, also when something else rewrote the store.
        if (QFile::exists(store->fileName()))
            QFile::setPermissions(store->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray existing = stored(*store, key, size);
        if (!existing.isEmpty() || !create)
            return existing;
    }
    // A failed random draw arrives here as an empty array and stops before the store is touched.
    if (fresh.size() != size)
        return QByteArray();

    // First creation (or replacement of a damaged record) happens under one lock, so that two
    // processes of the user never write two different keys.
    const QString file = SettingsStore::filePath(org, app);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QLockFile lock(file + QStringLiteral(".auth.lock"));
    lock.setStaleLockTime(30000);
    // There is no waiting: while another process holds the lock, this call returns empty.
    if (!lock.tryLock(0))
        return QByteArray();
    const auto store = SettingsStore::open(org, app);
    store->sync();
    if (store->status() != QSettings::NoError)
        return QByteArray();
    const QByteArray existing = stored(*store, key, size);
    if (!existing.isEmpty())
        return existing; // another process made it meanwhile
    const QByteArray written = fresh.toBase64();
    store->setValue(key, written);
    store->sync();
    QFile::setPermissions(store->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // setValue() reports no failure itself, so success is the status after sync() plus the same
    // text read back.
    if (store->status() != QSettings::NoError || store->value(key).toByteArray() != written)
        return QByteArray();
    return fresh;
}

QByteArray AccountSecrets::accountFileKey()
{
    QByteArray fresh = randomBytes(16);
    // Folds each byte into 33..126: 200 % 94 is 12, which gives 45, a hyphen.
    for (char &c : fresh)
        c = char(33 + (uchar(c) % 94)); // printable, no blank
    return value(QStringLiteral("Account/accountFileKey"), 16, true, fresh);
}

QByteArray AccountSecrets::sessionMasterKey(bool create)
{
    QByteArray fresh = create ? randomBytes(32) : QByteArray();
    const QByteArray key = value(QStringLiteral("Account/sessionKey"), 32, create, fresh);
    // If the fresh bytes became the key, the result shares their buffer and they must survive;
    // otherwise they are unused and erased.
    if (key != fresh)
        wipe(fresh);
    return key;
}
