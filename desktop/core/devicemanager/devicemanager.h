#pragma once

#include "deviceinfo.h"
#include "devicetypesource.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The process-wide store of the device configuration: the device list, the
// setting file and the device-type file of the configuration folder. Queries
// answer from memory; every change is written back at once, whole and atomically,
// under the configuration mutex.
class DeviceManager
{
public:
    static DeviceManager& instance();
    // The configuration folder the single instance will use instead of the
    // platform's one (tests, portable set-ups). Only effective before the first
    // instance() call; false afterwards.
    static bool setInstanceConfigFolder(const QString& folder);

    // A store over the given configuration folder instead of the platform's one,
    // for tools and tests; the application itself uses instance().
    explicit DeviceManager(const QString& configFolder);
    ~DeviceManager();

    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

    // The configuration folder ending in "/" (empty when it could not be created).
    QString configPath() const { return m_configPath; }
    // "setting_source.json" or "setting.json", fixed at construction.
    QString settingFileName() const { return m_settingFile; }

    // Where the factory copies of the configuration files are looked for;
    // by default the "Config/" folder beside the executable.
    void setFactoryFolder(const QString& folder);
    QString factoryFolder() const;

    void init();
    bool IsNewVersionSetting() const;

    // Device list
    DeviceInfo deviceInfo(const QString& deviceId) const;
    bool isQ310X(const QString& deviceId) const;
    QString deviceName(const DeviceInfo& info) const;
    bool getdeviceMacAddress(const QString& deviceId, QString& macAddress) const;
    QStringList deviceNamesList() const;
    QList<DeviceInfo> deviceInfosList() const;
    QStringList deviceList() const;
    // The "Type" and the "UUID" of the first device with that name.
    QPair<QString, QString> getDeviceInfoByName(const QString& name) const;
    void setCurrentDeviceName(const QString& deviceId, const QString& name);
    void setCurrentDeviceMacAddress(const QString& deviceId, const QString& macAddress);
    bool isCurrentDialDevice() const;
    bool isCurrentTikoraDevice() const;

    // Settings
    QString currentDevice() const;
    void setCurrentDevice(const QString& deviceId);
    QString currentProfile(const QString& deviceId = QString()) const;
    void setCurrentProfile(const QString& name, const QString& deviceId);
    void setCurrentDeviceName2Setting(const QString& deviceId, const QString& name);
    // Brightness and sleep time of the current device; negative when none is stored.
    int getBrightness() const;
    int getBrightness(const QString& deviceId) const;
    void setBrightness(const int& value);
    int getSleepTimeDeck() const;
    void setSleepTimeDeck(const int& value);
    QString getRecentlyImagesPath() const;
    void setRecentlyImagesPath(const QString& path);
    QJsonObject fontStyler() const;
    void setFontStyler(const QJsonObject& font);
    // Settings of one device by its serial, whichever device is current: brightness and sleep
    // time are negative when none is stored; the font is empty then. The font store is false
    // when the device has no settings entry.
    int storedBrightness(const QString& deviceId) const;
    int storedSleepTimeDeck(const QString& deviceId) const;
    QJsonObject storedFontStyler(const QString& deviceId) const;
    bool storeFontStyler(const QString& deviceId, const QJsonObject& font);
    // The key-title font a new device's settings entry gets.
    static QJsonObject defaultTitleFont();

    // Device types and layouts
    QString deviceType(const QString& deviceId) const;
    QJsonObject deviceTypes() const;
    QJsonObject deviceTypeInfo(const QString& deviceId) const;
    QString deviceFixedItem(const QString& deviceId) const;
    QJsonObject deviceLargeItem(const QString& deviceId) const;
    int getDeviceRow(const QString& deviceId, int fallback) const;
    int getDeviceColumn(const QString& deviceId, int fallback) const;
    QString getDeviceType() const;

    // Validation and repair
    bool checkDeviceJson(const QString& path) const;
    bool checkSettingJson(const QString& path) const;
    void copyDefaultJsonFiles();

    // Registration, removal and hidden actions
    void addDeviceIfNotExists(const QString& model, const QString& name, const QString& type,
                              const QString& deviceId, const QString& macAddress);
    bool AddDeviceToProfile(const QString& deviceId, const QString& deviceType);
    int getDefProfileState(const QString& deviceId) const;
    void setDefProfileState2Setting(const QString& deviceId, const int& state);
    bool removeDeviceByUUID(const QString& deviceId);
    QString deviceMacAddr(const QString& deviceId) const;
    QStringList hiddenActions() const;
    void setHiddenActions(const QStringList& actions);

private:
    DeviceManager();
    void setUp(const QString& configFolder);

    // These run under the caller's hold of m_mutex and never lock it themselves.
    bool saveSetting();
    bool saveDevice();
    bool isNewVersionSettingUnlocked() const;
    QString currentDeviceUnlocked() const;

    template <typename T>
    T findDeviceField(const QString& key, const QString& deviceId) const
    {
        T result{};
        const std::optional<QJsonValue> value = findDeviceValue(key, deviceId);
        if (value)
            convertField(*value, result);
        return result;
    }

    template <typename T>
    bool updateDeviceField(const QString& key, const T& value, const QString& deviceId)
    {
        return updateDeviceValue(key, QJsonValue(value), deviceId);
    }

    // The member of the device's setting entry; nullopt (with a warning) when the
    // setting object has no "Devices" array or no entry for the device, an
    // undefined value when the entry lacks the member.
    std::optional<QJsonValue> findDeviceValue(const QString& key, const QString& deviceId) const;
    bool updateDeviceValue(const QString& key, const QJsonValue& value, const QString& deviceId);

    static void convertField(const QJsonValue& value, QString& out);
    static void convertField(const QJsonValue& value, int& out);
    static void convertField(const QJsonValue& value, QJsonObject& out);

    int currentDeviceIntSetting(const QString& key) const;
    template <typename T>
    T currentDeviceSetting(const QString& key) const;
    void setCurrentDeviceSetting(const QString& key, const QJsonValue& value);

    // Reads one configuration file into target; false when it could not be opened. keepCopy
    // (null for a file the store never writes) is set when the file holds content the store
    // could not read or parse.
    bool readConfigFile(const QString& fileName, QJsonObject& target, bool* keepCopy);
    // Writes the object over the file; when keepCopy is set, only after the file was kept in a
    // stamped copy beside it, which clears the flag.
    bool saveConfigFile(const QString& fileName, const QJsonObject& object, bool& keepCopy);
    bool checkJsonFile(const QString& path, const QString& kind, const QStringList& required,
                       bool acceptPerDeviceSetting) const;
    bool replaceWithFactoryCopy(const QString& factoryFile, const QString& target,
                                const QString& kind) const;

    QJsonObject m_settingJson;
    QJsonObject m_deviceJson;
    QJsonObject m_deviceTypeJson;
    QString m_configPath;
    mutable QMutex m_mutex;
    QString m_settingFile;
    DeviceTypeSource m_deviceTypeSource;
    QString m_factoryFolder;
    // Set while the file on disk holds content that did not load: the next save keeps it in a
    // stamped copy before replacing it.
    bool m_keepSettingCopy = false;
    bool m_keepDeviceCopy = false;
};
