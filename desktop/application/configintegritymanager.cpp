/*
 * Validates two JSON configuration files as a pair and repairs them so that both name the same
 * devices. validateAndSyncConfigs drives the run: it clears the old results, checks each file's
 * structure, loads both roots into members and prunes entries without a partner. An entry's
 * partner is found by comparing UUID on the device side with CurrentDevice on the setting side. A
 * damaged file, an empty list or two lists with nothing in common lead through restoreExit to the
 * factory restore, while a failed read or write in the later steps ends the run with false.
 */
#include "configintegritymanager.h"

#include "applicationlog.h"
#include "bundlesync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#define CIM "[ConfigIntegrityManager] "

namespace {

// Yields an empty string for anything that cannot serve as an id: an entry that is not an object,
// a missing key, or a value that is not a string. A numeric id such as 5 therefore counts as no
// id, and pruning treats the entry as an orphan.
QString idOf(const QJsonValue &entry, const QString &key)
{
    if (!entry.isObject())
        return QString();
    const QJsonValue value = entry.toObject().value(key);
    return value.isString() ? value.toString() : QString();
}

// Duplicates collapse in the set, so ids A, A, B give two members although the array has three
// entries.
QSet<QString> idsOf(const QJsonArray &array, const QString &key)
{
    QSet<QString> ids;
    for (const QJsonValue &entry : array) {
        const QString id = idOf(entry, key);
        if (!id.isEmpty())
            ids.insert(id);
    }
    return ids;
}

} // namespace

// Presets the factory paths from the application folder, so the application object should exist by
// now. setDefaultConfigPaths can replace them afterwards.
ConfigIntegrityManager::ConfigIntegrityManager(const QString &deviceConfigPath, const QString &settingConfigPath,
                                               QObject *parent)
    : QObject(parent), m_deviceConfigPath(deviceConfigPath), m_settingConfigPath(settingConfigPath)
{
    resetResults();
    setPlatformDefaultPaths();
}

// Leaves both configuration paths empty. Call setConfigPaths before validating, since an empty
// path fails the existence check and sends the run into the restore.
ConfigIntegrityManager::ConfigIntegrityManager(QObject *parent) : ConfigIntegrityManager(QString(), QString(), parent) {}

void ConfigIntegrityManager::setConfigPaths(const QString &deviceConfigPath, const QString &settingConfigPath)
{
    m_deviceConfigPath = deviceConfigPath;
    m_settingConfigPath = settingConfigPath;
}

void ConfigIntegrityManager::setDefaultConfigPaths(const QString &defaultDeviceConfigPath,
                                                   const QString &defaultSettingConfigPath)
{
    m_defaultDeviceConfigPath = defaultDeviceConfigPath;
    m_defaultSettingConfigPath = defaultSettingConfigPath;
}

// restoreFactoryPair only ever sets its two flags to true and pruning adds to the removal
// counters, so a run has to start from this reset or it would report results of the previous one.
void ConfigIntegrityManager::resetResults()
{
    m_deviceFileModified = m_settingFileModified = false;
    m_factoryRestoreRan = m_deviceRestoredFromFactory = m_settingRestoredFromFactory = false;
    m_removedDeviceEntries = m_removedSettingEntries = m_commonDeviceCount = 0;
}

// Inside a bundle, "/Applications/X.app/Contents/MacOS" becomes "/Applications/X.app". A program
// started outside a bundle gets its own folder back unchanged.
QString ConfigIntegrityManager::getPlatformApplicationDir()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.contains(QLatin1String(".app/Contents/MacOS")))
        dir = dir.left(dir.lastIndexOf(QLatin1String("/Contents/MacOS")));
    return dir;
}

// Whether the factory files exist is merely logged here. A missing one has no effect until a
// restore needs it, where restoreSingleConfig refuses to go on.
void ConfigIntegrityManager::setPlatformDefaultPaths()
{
    // The same factory folder the bundle synchronisation copies from.
    const QString resources = getPlatformApplicationDir() + QStringLiteral("/Contents/Resources/");
    const QString folder = resources + BundleSync::factoryConfigFolderName() + QLatin1Char('/');
    const QString device = folder + QStringLiteral("device_source.json");
    const QString setting = folder + QStringLiteral("setting_source.json");
    qCDebug(lcApp) << CIM "macOS默认路径检查:";
    qCDebug(lcApp) << "- Resources路径:" << resources;
    qCDebug(lcApp) << "- 检查设备路径:" << device;
    qCDebug(lcApp) << "- 文件存在:" << QFileInfo::exists(device);
    qCDebug(lcApp) << "- 检查设置路径:" << setting;
    qCDebug(lcApp) << "- 文件存在:" << QFileInfo::exists(setting);
    m_defaultDeviceConfigPath = device;
    m_defaultSettingConfigPath = setting;
    qCDebug(lcApp) << CIM "平台默认路径设置完成:";
    qCDebug(lcApp) << "- 设备默认路径:" << m_defaultDeviceConfigPath;
    qCDebug(lcApp) << "- 设置默认路径:" << m_defaultSettingConfigPath;
}

// Drops the last component of the data location and appends a fixed folder: "/a/Org/App" becomes
// "/a/Org/Tavelo/TaveloDeck/Config". The folder is created as a side effect, and the path is
// returned even if that fails, so callers learn of a failure through the log alone.
QString ConfigIntegrityManager::getPlatformConfigDir()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = location.left(location.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("Tavelo/TaveloDeck/Config");
    qCDebug(lcApp) << CIM "macOS配置目录计算:";
    qCDebug(lcApp) << "- 系统插件路径:" << location;
    qCDebug(lcApp) << "- 配置目录:" << folder;
    if (QFileInfo::exists(folder)) {
        qCDebug(lcApp) << CIM "配置目录已存在:" << folder;
    } else {
        qCDebug(lcApp) << CIM "创建配置目录:" << folder;
        if (!QDir().mkpath(folder))
            qCCritical(lcApp) << CIM "创建配置目录失败:" << folder;
    }
    return folder;
}

// True means the pair can be used, either as found, after pruning or after a full restore. False
// means a read, a write or the restore failed.
bool ConfigIntegrityManager::validateAndSyncConfigs()
{
    resetResults();
    qCInfo(lcApp) << CIM "开始校验配置文件...";
    qCDebug(lcApp) << "- 设备配置文件路径:" << m_deviceConfigPath;
    qCDebug(lcApp) << "- 设置配置文件路径:" << m_settingConfigPath;
    qCDebug(lcApp) << "- 默认设备文件路径:" << m_defaultDeviceConfigPath;
    qCDebug(lcApp) << "- 默认设置文件路径:" << m_defaultSettingConfigPath;

    // Both files are checked before either result is used, so the log states the condition of each
    // even when the first one fails.
    const bool deviceOk = checkFileIntegrity(m_deviceConfigPath, QStringLiteral("device_source"));
    const bool settingOk = checkFileIntegrity(m_settingConfigPath, QStringLiteral("setting_source"));
    if (!deviceOk || !settingOk) {
        qCWarning(lcApp) << CIM "配置文件不完整，成对恢复出厂默认配置..."
                         << "（device_source 通过校验:" << deviceOk << "，setting_source 通过校验:" << settingOk << "）";
        // One bad file is enough to replace both. Restoring just the broken side would pair the
        // user's ids with factory ids, which need not match.
        return restoreExit();
    }

    // Both files parsed a moment ago, so a failure here means that they changed or became
    // unreadable in between. That is no proof of damaged content, hence no restore.
    if (!loadRawConfigs()) {
        qCCritical(lcApp) << CIM "读取配置文件失败（文件保持原样）!";
        return false;
    }

    const int deviceCount = m_deviceRoot.value(QStringLiteral("Devices")).toArray().size();
    const int settingCount = m_settingRoot.value(QStringLiteral("Devices")).toArray().size();
    // With 3 entries against 0, pruning would find no common device and reach the restore as well.
    // Stopping here gives the log the specific cause and skips the comparison.
    if (deviceCount == 0 || settingCount == 0) {
        qCWarning(lcApp) << CIM "设备列表为空，成对恢复出厂默认数据..."
                         << "（device_source" << deviceCount << "条, setting_source" << settingCount << "条）";
        return restoreExit();
    }

    // Zero is ambiguous: nothing needed removing, or nothing was shared and pruning declined to
    // act. m_commonDeviceCount, set by the same call, separates the two cases below.
    const int removed = pruneOrphanEntries();
    if (removed < 0) {
        qCCritical(lcApp) << CIM "配置一致性清理失败（文件保持原样）!";
        return false;
    }
    if (m_commonDeviceCount != 0) {
        if (removed != 0)
            qCInfo(lcApp) << CIM "一致性清理完成: device_source 移除" << m_removedDeviceEntries
                          << "条, setting_source 移除" << m_removedSettingEntries << "条, 两侧共同设备"
                          << m_commonDeviceCount << "台";
        else
            qCDebug(lcApp) << CIM "两侧设备标识一致，无需清理，共" << m_commonDeviceCount << "台设备";
        return true;
    }

    qCWarning(lcApp) << CIM "两侧都非空但没有任何共同设备（device_source" << deviceCount << "条, setting_source"
                     << settingCount << "条），条目会被删光，成对恢复出厂默认数据...";
    return restoreExit();
}

// The flag is set before the attempt, so factoryRestoreRan also reads true after a restore that
// failed. The per-file flags show how far it got.
bool ConfigIntegrityManager::restoreExit()
{
    m_factoryRestoreRan = true;
    if (restoreFactoryPair()) {
        qCInfo(lcApp) << CIM "已恢复出厂配置对，进入正常流程";
        return true;
    }
    qCCritical(lcApp) << CIM "成对恢复出厂配置失败（未恢复成功的文件保持原样）!";
    return false;
}

// Judges structure alone: a readable JSON object with a Devices array. The entries inside are not
// examined, and an empty array passes with a warning because validateAndSyncConfigs handles that
// case by its entry counts.
bool ConfigIntegrityManager::checkFileIntegrity(const QString &path, const QString &label)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label << "文件不存在:" << path;
        return false;
    }
    if (info.size() == 0) {
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label << "文件为空:" << path;
        return false;
    }
    bool ok = false;
    const QJsonDocument doc = loadJsonFile(path, ok);
    if (!ok) {
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label << "文件解析失败:" << path;
        return false;
    }
    // A document such as [1, 2] parses without error, yet its object() would be empty and look
    // like a file without fields.
    if (!doc.isObject()) {
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label << "不是有效的JSON对象:" << path;
        return false;
    }
    const QJsonObject root = doc.object();
    if (!root.contains(QStringLiteral("Devices"))) {
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label << "缺少 Devices 字段:" << path;
        return false;
    }
    if (!root.value(QStringLiteral("Devices")).isArray()) {
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label << "Devices 不是数组:" << path;
        return false;
    }
    if (root.value(QStringLiteral("Devices")).toArray().isEmpty())
        qCWarning(lcApp) << "[ConfigIntegrityManager]" << label
                         << "Devices 数组为空，文件结构本身完好，交由后续步骤按\"为空即恢复出厂默认数据\"处理:" << path;
    return true;
}

// Callers must test ok, not the returned document. It is cleared first because loadRawConfigs
// passes the same variable twice, and a true left from the first file would otherwise hide a
// failure on the second.
QJsonDocument ConfigIntegrityManager::loadJsonFile(const QString &path, bool &ok)
{
    ok = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << CIM "无法打开文件:" << path;
        return QJsonDocument();
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcApp) << CIM "JSON解析错误:" << error.errorString() << "在文件:" << path;
        return QJsonDocument();
    }
    ok = true;
    return doc;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure on the way
// leaves the old file whole. JSON objects keep their keys sorted, so a rewritten file may list its
// fields in another order than before.
bool ConfigIntegrityManager::saveJsonFile(const QString &path, const QJsonDocument &doc)
{
    const QByteArray data = doc.toJson(QJsonDocument::Indented);
    QSaveFile file(path);
    // Without the fallback, a folder that refuses a temporary file makes open fail instead of
    // having the target overwritten in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        qCCritical(lcApp) << CIM "无法打开文件进行写入，原文件保持不变:" << path << file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        qCCritical(lcApp) << CIM "文件写入不完全，原文件保持不变:" << path << file.errorString();
        return false;
    }
    if (!file.commit()) {
        qCCritical(lcApp) << CIM "文件提交失败，原文件保持不变:" << path << file.errorString();
        return false;
    }
    return true;
}

// If the second file fails, m_deviceRoot is already new while m_settingRoot is still the old one.
// The roots must not be used as a pair after false.
bool ConfigIntegrityManager::loadRawConfigs()
{
    bool ok = false;
    const QJsonDocument device = loadJsonFile(m_deviceConfigPath, ok);
    if (!ok) {
        qCCritical(lcApp) << CIM "读取设备文件失败:" << m_deviceConfigPath;
        return false;
    }
    m_deviceRoot = device.object();
    const QJsonDocument setting = loadJsonFile(m_settingConfigPath, ok);
    if (!ok) {
        qCCritical(lcApp) << CIM "读取设置文件失败:" << m_settingConfigPath;
        return false;
    }
    m_settingRoot = setting.object();
    qCDebug(lcApp) << CIM "原始配置已读入: device_source" << m_deviceRoot.value(QStringLiteral("Devices")).toArray().size()
                   << "条, setting_source" << m_settingRoot.value(QStringLiteral("Devices")).toArray().size() << "条";
    return true;
}

// Returns the number of entries removed, or -1 if a write failed. For devices A, B, B and one
// without an id against settings B, C, the common count is 1, both B entries stay, two devices and
// one setting go, and the result is 3.
int ConfigIntegrityManager::pruneOrphanEntries()
{
    const QString uuidKey = QStringLiteral("UUID");
    const QString currentKey = QStringLiteral("CurrentDevice");
    const QJsonArray devices = m_deviceRoot.value(QStringLiteral("Devices")).toArray();
    const QJsonArray settings = m_settingRoot.value(QStringLiteral("Devices")).toArray();
    const QSet<QString> deviceIds = idsOf(devices, uuidKey);
    const QSet<QString> settingIds = idsOf(settings, currentKey);

    m_commonDeviceCount = 0;
    for (const QString &id : deviceIds) {
        if (settingIds.contains(id))
            ++m_commonDeviceCount;
    }
    // Leaving before the loops matters: with no shared id they would drop every entry and write
    // two empty lists over the user's data.
    if (m_commonDeviceCount == 0) {
        qCWarning(lcApp) << CIM "两侧没有共同设备（device_source" << devices.size() << "条, setting_source"
                         << settings.size() << "条），不做删除，交由成对恢复处理";
        return 0;
    }

    int total = 0;
    QJsonArray keptDevices;
    for (const QJsonValue &entry : devices) {
        const QString id = idOf(entry, uuidKey);
        if (!id.isEmpty() && settingIds.contains(id)) {
            keptDevices.append(entry);
            continue;
        }
        // Entries without a usable id land here too, since nothing on the other side could ever
        // match them.
        ++m_removedDeviceEntries;
        ++total;
        qCInfo(lcApp) << CIM "移除 device_source 孤儿条目:" << entry.toObject().value(QStringLiteral("Name")).toString()
                      << "UUID:" << id;
    }
    QJsonArray keptSettings;
    for (const QJsonValue &entry : settings) {
        const QString id = idOf(entry, currentKey);
        if (!id.isEmpty() && deviceIds.contains(id)) {
            keptSettings.append(entry);
            continue;
        }
        ++m_removedSettingEntries;
        ++total;
        qCInfo(lcApp) << CIM "移除 setting_source 孤儿条目:"
                      << entry.toObject().value(QStringLiteral("DeviceType")).toString() << "CurrentDevice:" << id;
    }

    bool failed = false;
    // A file that lost no entries is not rewritten and keeps its exact bytes. The two writes are
    // independent, so one may succeed while the other fails. The next run can finish the job,
    // because the shared ids are still present on both sides.
    if (m_removedDeviceEntries > 0) {
        m_deviceRoot.insert(QStringLiteral("Devices"), keptDevices);
        if (saveJsonFile(m_deviceConfigPath, QJsonDocument(m_deviceRoot))) {
            m_deviceFileModified = true;
            qCInfo(lcApp) << CIM "已写回 device_source，剩余" << keptDevices.size() << "台设备";
        } else {
            qCCritical(lcApp) << CIM "写回 device_source 失败，文件保持原样";
            failed = true;
        }
    }
    if (m_removedSettingEntries > 0) {
        m_settingRoot.insert(QStringLiteral("Devices"), keptSettings);
        if (saveJsonFile(m_settingConfigPath, QJsonDocument(m_settingRoot))) {
            m_settingFileModified = true;
            qCInfo(lcApp) << CIM "已写回 setting_source，剩余" << keptSettings.size() << "条配置";
        } else {
            qCCritical(lcApp) << CIM "写回 setting_source 失败，文件保持原样";
            failed = true;
        }
    }
    // The removal counters keep the number of entries picked for removal even when the write
    // failed. The modified flags tell which file really changed.
    return failed ? -1 : total;
}
