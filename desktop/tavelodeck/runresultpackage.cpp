#include "runresultpackage.h"

#include "pathcontainment.h"

#include <JlCompress.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUuid>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace RunResultPackage {

int keyType(const QString& beanType)
{
    if (beanType == QLatin1String("Keypad"))
        return 1;
    if (beanType == QLatin1String("Encoder"))
        return 2;
    return 0;
}

QString write(const QString& dataRoot, const QString& sn, const QString& actionId, const QString& key, int state,
              int progress, const QString& beanType)
{
    const QJsonObject inner{{QStringLiteral("State"), state},
                            {QStringLiteral("KeyType"), keyType(beanType)},
                            {QStringLiteral("Progress"), progress}};
    const QByteArray manifest = QJsonDocument(QJsonObject{{key, inner}}).toJson(QJsonDocument::Compact);

    const QString base = QDir::cleanPath(dataRoot + QStringLiteral("/Version/RunResult")) + QLatin1Char('/');
    QByteArray identity = sn.toUtf8();
    identity.append('\x1f').append(key.toUtf8()).append('\x1f').append(actionId.toUtf8());
    const QString name = QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32))
        + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
    const QString workFolder = base + name + QLatin1Char('/');
    const QString archive = base + name + QStringLiteral(".zip");

    if (!QDir().mkpath(workFolder) || !PathContainment::isPathInside(workFolder, base)) {
        qCDebug(lcDispatch) << "failed to create dir:" << workFolder;
        return {};
    }
    const QString manifestPath = workFolder + QStringLiteral("manifest.json");
    {
        QFile file(manifestPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(manifest) != manifest.size()) {
            qCDebug(lcDispatch) << "failed to create file:" << manifestPath;
            QDir(workFolder).removeRecursively();
            return {};
        }
    }
    const bool compressed = JlCompress::compressDir(archive, workFolder, true);
    QDir(workFolder).removeRecursively();
    if (!compressed) {
        qCDebug(lcDispatch) << "failed to compress Dir:" << workFolder;
        QFile::remove(archive);
        return {};
    }
    return archive;
}

}  // namespace RunResultPackage
