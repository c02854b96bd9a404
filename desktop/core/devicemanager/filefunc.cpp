#include "filefunc.h"

#include "devicemanagerlog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace FileFunc {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    static const QString where = QStringLiteral("writeFile");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcDeviceManager).noquote()
            << QStringLiteral("[%1]: failed to open file for writing. [File Path]: %2").arg(where, path);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        qCWarning(lcDeviceManager).noquote()
            << QStringLiteral("[%1]: failed to write data. [File Path]: %2").arg(where, path);
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcDeviceManager).noquote()
            << QStringLiteral("[%1]: failed to commit changes. [File Path]: %2").arg(where, path);
        return false;
    }
    return true;
}

bool writeFile(const QString& path, const QJsonObject& object)
{
    return writeFile(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString copyStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString keepStampedCopy(const QString& path, const QString& stamp)
{
    QString candidate = path + QStringLiteral(".backup_") + stamp;
    for (int i = 1; i <= 100 && QFileInfo::exists(candidate); ++i)
        candidate = path + QStringLiteral(".backup_%1_%2").arg(stamp).arg(i);
    if (QFileInfo::exists(candidate)) {
        qCWarning(lcDeviceManager).noquote() << "[keepStampedCopy]: too many copies already beside" << path;
        return QString();
    }
    if (!QFile::copy(path, candidate)) {
        qCWarning(lcDeviceManager).noquote() << "[keepStampedCopy]: failed to copy" << path << "to" << candidate;
        return QString();
    }
    return candidate;
}

} // namespace FileFunc
