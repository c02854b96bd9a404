#include "filefunc.h"

#include "devicemanagerlog.h"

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

} // namespace FileFunc
