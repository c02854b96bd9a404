// Pair restore of the device configuration files from the factory copies, with backups.
#include "configintegritymanager.h"

#include "applicationlog.h"
#include "filefunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>
#include <QSet>

#define CIM "[ConfigIntegrityManager] "

namespace {

// Applies the same rule for a usable id as the pruning step: strings that are not empty. A
// document that is not an object yields an empty set.
QSet<QString> nonEmptyIds(const QJsonDocument &doc, const QString &key)
{
    QSet<QString> ids;
    const QJsonArray devices = doc.object().value(QStringLiteral("Devices")).toArray();
    for (const QJsonValue &entry : devices) {
        const QJsonValue value = entry.toObject().value(key);
        if (value.isString() && !value.toString().isEmpty())
            ids.insert(value.toString());
    }
    return ids;
}

} // namespace

// The second file is attempted even if the first failed, so a false result may leave one side
// restored; the two flags tell which. The shared stamp lets the backups of one restore be
// recognised as belonging together.
bool ConfigIntegrityManager::restoreFactoryPair()
{
    const QString stamp = FileFunc::copyStamp();
    if (restoreSingleConfig(m_deviceConfigPath, m_defaultDeviceConfigPath, QStringLiteral("device_source"), stamp))
        m_deviceRestoredFromFactory = true;
    if (restoreSingleConfig(m_settingConfigPath, m_defaultSettingConfigPath, QStringLiteral("setting_source"), stamp))
        m_settingRestoredFromFactory = true;
    if (!m_deviceRestoredFromFactory || !m_settingRestoredFromFactory)
        return false;

    // Both files are already in place, so this comparison can warn but not change the result.
    // Templates with ids A, B against A log a mismatch and still return true. If a template does
    // not parse, the comparison is skipped.
    bool deviceOk = false;
    bool settingOk = false;
    const QJsonDocument device = loadJsonFile(m_defaultDeviceConfigPath, deviceOk);
    const QJsonDocument setting = loadJsonFile(m_defaultSettingConfigPath, settingOk);
    if (deviceOk && settingOk) {
        const QSet<QString> deviceIds = nonEmptyIds(device, QStringLiteral("UUID"));
        const QSet<QString> settingIds = nonEmptyIds(setting, QStringLiteral("CurrentDevice"));
        if (deviceIds != settingIds)
            qCWarning(lcApp) << CIM "出厂模板两侧的设备标识不一致，请检查发布件:"
                             << "device_source" << deviceIds.size() << "个标识,"
                             << "setting_source" << settingIds.size() << "个标识";
    }
    return true;
}

// The template is read completely before the user's file is touched, then the order is compare,
// back up, write. Each failure returns before the target is replaced.
bool ConfigIntegrityManager::restoreSingleConfig(const QString &targetPath, const QString &defaultPath,
                                                 const QString &label, const QString &timestamp)
{
    if (defaultPath.isEmpty() || !QFileInfo(defaultPath).isFile()) {
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "出厂模板不存在，跳过恢复并保留用户文件:" << defaultPath;
        return false;
    }
    QFile factory(defaultPath);
    if (!factory.open(QIODevice::ReadOnly)) {
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "出厂模板无法读取，跳过恢复并保留用户文件:" << defaultPath;
        return false;
    }
    const QByteArray bytes = factory.readAll();
    factory.close();
    if (bytes.isEmpty()) {
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "出厂模板内容为空，跳过恢复（避免写入空配置）:" << defaultPath;
        return false;
    }
    // Parsing serves the warning alone. The template is written byte for byte, not as regenerated
    // JSON. A missing Devices field counts as an empty list here.
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject() && doc.object().value(QStringLiteral("Devices")).toArray().isEmpty())
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label << "出厂模板的 Devices 为空，恢复后仍是无设备状态，请检查发布件:" << defaultPath;

    // Identical content counts as restored without a write, which also avoids a new backup each
    // time the same factory file is restored again. A target that cannot be opened for reading
    // goes on to the backup step.
    QFile current(targetPath);
    if (current.exists() && current.open(QIODevice::ReadOnly)) {
        const bool same = current.readAll() == bytes;
        current.close();
        if (same) {
            qCInfo(lcApp) << "[ConfigIntegrityManager]" << label << "当前内容已与出厂默认一致，无需恢复:" << targetPath;
            return true;
        }
    }

    QString backupPath;
    // Without a backup the user's file must not be replaced, so a failed copy ends the restore of
    // this file.
    if (!backupBeforeRestore(targetPath, label, timestamp, backupPath))
        return false;

    const QFileInfo targetInfo(targetPath);
    // QSaveFile does not create folders, so on a first start without a configuration folder the
    // open below would fail.
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "创建目标目录失败:" << targetInfo.absolutePath();
        return false;
    }

    QSaveFile file(targetPath);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "打开写入失败，原文件保持不变:" << targetPath << file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "写入失败，原文件保持不变:" << targetPath << file.errorString();
        return false;
    }
    if (!file.commit()) {
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "提交失败，原文件保持不变:" << targetPath << file.errorString();
        return false;
    }
    // Limits the file to reading and writing by its owner, whatever mode it had before. The result
    // is not checked, so a failure here does not undo a restore that is already committed.
    QFile::setPermissions(targetPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                          | QFileDevice::WriteUser);
    qCInfo(lcApp) << "[ConfigIntegrityManager]" << label << "已用出厂默认内容恢复:" << targetPath << "原文件备份:" << backupPath;
    return true;
}

// True means that the target may now be overwritten: either a copy exists or there was no file to
// lose.
bool ConfigIntegrityManager::backupBeforeRestore(const QString &targetPath, const QString &label,
                                                 const QString &timestamp, QString &backupPath)
{
    backupPath.clear();
    if (!QFileInfo::exists(targetPath)) {
        qCDebug(lcApp) << "[ConfigIntegrityManager]" << label << "原文件不存在，无需备份:" << targetPath;
        return true;
    }
    // An empty path is taken as the sign that the copy failed.
    backupPath = FileFunc::keepStampedCopy(targetPath, timestamp);
    if (backupPath.isEmpty()) {
        qCCritical(lcApp) << "[ConfigIntegrityManager]" << label << "备份失败，已中止恢复并保留用户文件:" << targetPath;
        return false;
    }
    qCDebug(lcApp) << "[ConfigIntegrityManager]" << label << "已备份原文件:" << backupPath;
    return true;
}
