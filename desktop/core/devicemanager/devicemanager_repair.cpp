// Validation of the configuration files and their repair from the factory copies.
#include "devicemanager.h"

#include "devicemanagerlog.h"
#include "filefunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QString kDeviceTypeFile = QStringLiteral("device_type_source.json");

} // namespace

// Checks that a file exists, parses as JSON and has the required members at the level the rule
// looks at. With acceptPerDeviceSetting false that level is the reference type's layout; with true
// it is the root object, and the per-device form is accepted as well. Each failure is logged and
// answered with false, which leads copyDefaultJsonFiles to restore the file.
bool DeviceManager::checkJsonFile(const QString& path, const QString& kind, const QStringList& required,
                                  bool acceptPerDeviceSetting) const
{
    if (!QFileInfo::exists(path)) {
        qCDebug(lcDeviceManager).noquote() << QStringLiteral("%1 JSON file does not exist: ").arg(kind) << path;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcDeviceManager).noquote()
            << QStringLiteral("Failed to open %1 JSON file: ").arg(kind.toLower()) << path;
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcDeviceManager).noquote()
            << QStringLiteral("Failed to parse %1 JSON file: ").arg(kind.toLower()) << error.errorString();
        return false;
    }

    // A root that is not an object gives an empty object here, and so does a missing step on the
    // way down, so broken nesting shows up as missing members in the loop below and needs no test
    // of its own.
    QJsonObject node = document.object();
    if (!acceptPerDeviceSetting) {
        // The device-type rule walks down to the layout of the reference type.
        for (const QString& step : {QStringLiteral("DeviceType"), QStringLiteral("Tavelo Deck 5x3"),
                                    QStringLiteral("Layout")})
            node = node.value(step).toObject();
    } else if (node.contains(QStringLiteral("CurrentDeviceType"))
               && node.value(QStringLiteral("Devices")).isArray()) {
        // The per-device layout is what the factory ships; it is valid as it stands.
        return true;
    }
    // Only presence is tested: a member holding null or a value of the wrong type passes.
    for (const QString& member : required) {
        if (!node.contains(member)) {
            qCDebug(lcDeviceManager).noquote() << QStringLiteral("%1 JSON file is missing required nodes.").arg(kind);
            return false;
        }
    }
    return true;
}

// One reference type stands for the whole file: if its layout has the four members the file
// passes, whatever the other types contain.
bool DeviceManager::checkDeviceJson(const QString& path) const
{
    return checkJsonFile(path, QStringLiteral("Device"),
                         {QStringLiteral("Columns"), QStringLiteral("FixedItem"), QStringLiteral("LargeItem"),
                          QStringLiteral("Rows")},
                         false);
}

bool DeviceManager::checkSettingJson(const QString& path) const
{
    return checkJsonFile(path, QStringLiteral("Setting"),
                         {QStringLiteral("CurrentDevice"), QStringLiteral("CurrentProfile"), QStringLiteral("Font"),
                          QStringLiteral("HiddenActions")},
                         true);
}

// Puts the factory copy in place of the target in one step: the copy is written
// beside the target and renamed over it, so the target is never left absent.
bool DeviceManager::replaceWithFactoryCopy(const QString& factoryFile, const QString& target,
                                           const QString& kind) const
{
    QFile source(factoryFile);
    bool copied = false;
    if (source.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = source.readAll();
        // The error test matters because readAll returns whatever it got when a read fails, and a
        // cut-off copy would otherwise replace the target. writeFile also drops a writeFileLater
        // job still waiting for this path, so an older save cannot land on the restored file.
        copied = source.error() == QFileDevice::NoError && FileFunc::writeFile(target, bytes);
    }
    if (!copied) {
        qCWarning(lcDeviceManager).noquote()
            << QStringLiteral("Failed to copy file %1").arg(kind) << factoryFile << "to" << target;
    }
    return copied;
}

// Restores a file only when it is missing or fails its check, so a valid one keeps the user's
// changes. The two files are handled independently: a missing factory device-type file does not
// stop the repair of the setting file.
void DeviceManager::copyDefaultJsonFiles()
{
    const QString factory = factoryFolder();
    if (!QDir(factory).exists()) {
        qCDebug(lcDeviceManager).noquote() << "Config directory does not exist: " << factory;
        return;
    }
    // The names are joined without a separator, so the factory folder and m_configPath have to end
    // in one.
    const QString factoryDeviceType = factory + kDeviceTypeFile;
    const QString factorySetting = factory + m_settingFile;
    const QString targetDeviceType = m_configPath + kDeviceTypeFile;
    const QString targetSetting = m_configPath + m_settingFile;

    if (!QFileInfo::exists(factoryDeviceType)) {
        qCDebug(lcDeviceManager) << "Default Device JSON files not found.";
    } else if (!QFileInfo::exists(targetDeviceType) || !checkDeviceJson(targetDeviceType)) {
        qCDebug(lcDeviceManager).noquote() << "Copying default device JSON file to: " << targetDeviceType;
        replaceWithFactoryCopy(factoryDeviceType, targetDeviceType, QStringLiteral("device"));
    }

    if (!QFileInfo::exists(factorySetting)) {
        qCDebug(lcDeviceManager) << "Default Settting JSON files not found.";
        return;
    }
    if (!QFileInfo::exists(targetSetting) || !checkSettingJson(targetSetting)) {
        qCDebug(lcDeviceManager).noquote() << "Copying default setting JSON file to: " << targetSetting;
        replaceWithFactoryCopy(factorySetting, targetSetting, QStringLiteral("setting"));
    }
}
