/*
 * Checks and repairs two paired JSON files through a single call, validateAndSyncConfigs, and
 * keeps the outcome in fields read through getters. The configuration paths have to be set first,
 * whereas the factory paths are preset on construction. The restore methods work on the same paths
 * and result flags as the check.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>

// Guards the pair of device configuration files (device_source.json, setting_source.json):
// judged together, pruned of orphan entries, or both restored from the factory copies (with
// time-stamped backups of the user's files) when either cannot be used.
class ConfigIntegrityManager : public QObject
{
    Q_OBJECT
public:
    ConfigIntegrityManager(const QString &deviceConfigPath, const QString &settingConfigPath,
                           QObject *parent = nullptr);
    explicit ConfigIntegrityManager(QObject *parent = nullptr);

    bool validateAndSyncConfigs();

    void setConfigPaths(const QString &deviceConfigPath, const QString &settingConfigPath);
    void setDefaultConfigPaths(const QString &defaultDeviceConfigPath, const QString &defaultSettingConfigPath);
    void setPlatformDefaultPaths();

    static QString getPlatformConfigDir();
    static QString getPlatformApplicationDir();

    // The counts and flags up to settingRestoredFromFactory describe the latest validation. They
    // read 0 and false before the first one.
    int removedDeviceEntries() const { return m_removedDeviceEntries; }
    int removedSettingEntries() const { return m_removedSettingEntries; }
    int commonDeviceCount() const { return m_commonDeviceCount; }
    bool deviceFileModified() const { return m_deviceFileModified; }
    bool settingFileModified() const { return m_settingFileModified; }
    // Set by validateAndSyncConfigs alone; calling restoreFactoryPair directly leaves it as it
    // was.
    bool factoryRestoreRan() const { return m_factoryRestoreRan; }
    bool deviceRestoredFromFactory() const { return m_deviceRestoredFromFactory; }
    bool settingRestoredFromFactory() const { return m_settingRestoredFromFactory; }
    QString defaultDeviceConfigPath() const { return m_defaultDeviceConfigPath; }
    QString defaultSettingConfigPath() const { return m_defaultSettingConfigPath; }

    bool restoreFactoryPair();
    bool restoreSingleConfig(const QString &targetPath, const QString &defaultPath, const QString &label,
                             const QString &timestamp);
    // backupPath is an output. It ends up empty both when there was no file to copy and when
    // copying failed, so the return value must be used to tell these apart.
    bool backupBeforeRestore(const QString &targetPath, const QString &label, const QString &timestamp,
                             QString &backupPath);

private:
    void resetResults();
    bool restoreExit();
    bool checkFileIntegrity(const QString &path, const QString &label);
    bool loadRawConfigs();
    int pruneOrphanEntries();
    QJsonDocument loadJsonFile(const QString &path, bool &ok);
    bool saveJsonFile(const QString &path, const QJsonDocument &doc);

    QString m_deviceConfigPath;
    QString m_settingConfigPath;
    QString m_defaultDeviceConfigPath;
    QString m_defaultSettingConfigPath;
    // The whole root objects are held, not just the Devices arrays, so that writing a pruned list
    // back preserves the other fields of the file.
    QJsonObject m_deviceRoot;
    QJsonObject m_settingRoot;
    bool m_deviceFileModified = false;
    bool m_settingFileModified = false;
    bool m_factoryRestoreRan = false;
    bool m_deviceRestoredFromFactory = false;
    bool m_settingRestoredFromFactory = false;
    int m_removedDeviceEntries = 0;
    int m_removedSettingEntries = 0;
    // Counts distinct ids found in both files, so a repeated entry adds nothing.
    int m_commonDeviceCount = 0;
};
