// Start-up steps of the application object: bundle data, fonts, configuration check, log and
// crash reporter.
#include "taveloapplication.h"

#include "applicationlog.h"
#include "applog.h"
#include "bundlesync.h"
#include "configintegritymanager.h"
#include "crashreporter.h"
#include "taveloenv.h"

#include <common.h>

#include <devicemanager.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QNetworkInterface>
#include <QOperatingSystemVersion>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

QString appDataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

const char *yesNo(bool value)
{
    return value ? "是" : "否";
}

} // namespace

void TaveloApplication::checkPlugin()
{
    BundleSync sync(QCoreApplication::applicationDirPath(), appDataLocation());
    sync.setPreservedContextValues({{QStringLiteral("APP_ID"), m_context.m_appId},
                                    {QStringLiteral("USE_COUNTLY"), m_context.m_useCountly}});
    sync.run();
}

void TaveloApplication::loadFond()
{
    Q_INIT_RESOURCE(tavelofonts);
    static const char *const fonts[] = {
        ":/TaveloDeck/resource/fonts/DejaVuSans.ttf",         ":/TaveloDeck/resource/fonts/FangZhengShuSong-GBK-1.ttf",
        ":/TaveloDeck/resource/fonts/Roboto-Regular-14.ttf",  ":/TaveloDeck/resource/fonts/SourceHanSansSC-Regular-2.otf",
        ":/TaveloDeck/resource/fonts/Bareona-2.ttf",          ":/TaveloDeck/resource/fonts/CrimsonText-Italic-4.ttf",
        ":/TaveloDeck/resource/fonts/Magiera-Script-2.ttf",   ":/TaveloDeck/resource/fonts/Syke-Italic-2.otf"};
    for (const char *font : fonts)
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
}

void TaveloApplication::clearDevicesConfig()
{
    const QString folder = ConfigIntegrityManager::getPlatformConfigDir();
    qCDebug(lcApp) << "平台配置目录:" << folder;
    const QString device = folder + QStringLiteral("/device_source.json");
    const QString setting = folder + QStringLiteral("/setting_source.json");
    qCDebug(lcApp) << "设备配置文件路径:" << device;
    qCDebug(lcApp) << "设置配置文件路径:" << setting;

    ConfigIntegrityManager manager(device, setting);
    qCDebug(lcApp) << "开始执行配置文件校验...";
    if (!manager.validateAndSyncConfigs()) {
        qCCritical(lcApp) << "配置文件校验失败!";
        return;
    }
    qCDebug(lcApp) << "配置文件校验完成";
    qCDebug(lcApp) << "- 移除孤儿条目: device_source" << manager.removedDeviceEntries() << "条, setting_source"
                   << manager.removedSettingEntries() << "条";
    qCDebug(lcApp) << "- 两侧共同设备数:" << manager.commonDeviceCount();
    qCDebug(lcApp) << "- 设备文件被修改:" << yesNo(manager.deviceFileModified());
    qCDebug(lcApp) << "- 设置文件被修改:" << yesNo(manager.settingFileModified());
    qCDebug(lcApp) << "- 恢复了默认配置:" << yesNo(manager.factoryRestoreRan());
    qCDebug(lcApp) << "- device_source 实际被出厂内容覆盖:" << yesNo(manager.deviceRestoredFromFactory());
    qCDebug(lcApp) << "- setting_source 实际被出厂内容覆盖:" << yesNo(manager.settingRestoredFromFactory());
    qCDebug(lcApp) << "- 默认设备路径:" << manager.defaultDeviceConfigPath();
    qCDebug(lcApp) << "- 默认设置路径:" << manager.defaultSettingConfigPath();
}

bool TaveloApplication::copyRecursively(const QString &source, const QString &destination)
{
    const QFileInfo info(source);
    if (info.isDir()) {
        if (!QDir().mkpath(destination))
            return false;
        const QStringList entries = QDir(source).entryList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QString &name : entries) {
            if (!copyRecursively(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name))
                return false;
        }
        return true;
    }
    // An existing file is kept, never overwritten.
    return QFile::copy(source, destination) || QFileInfo::exists(destination);
}

void TaveloApplication::initializeUserData()
{
    const QString location = appDataLocation();
    const QString base = location.left(location.lastIndexOf(QLatin1Char('/')) + 1);
    const QString root = base + QStringLiteral("Tavelo/TaveloDeck");
    if (QFileInfo::exists(root))
        return;
    qCDebug(lcApp) << "The user is missing the data file and starts to copy the data";
    const QString seed = QCoreApplication::applicationDirPath() + QStringLiteral("/Tavelo/TaveloDeck");
    if (!QFileInfo::exists(seed)) {
        qCDebug(lcApp) << "Default data not found in installation directory!";
        return;
    }
    if (!QDir().mkpath(root)) {
        qCDebug(lcApp) << "Failed to create user data directory!";
        return;
    }
    if (!copyRecursively(seed, root))
        qCDebug(lcApp) << "Failed to copy some default files. The application may not work properly.";
    qCDebug(lcApp) << "Complete data copy";
}

void TaveloApplication::setupLog()
{
    // However the program ends (the door may end the process at once at its exit, the store of
    // authorities left in Qt's read), the log's last lines are written, after every other write:
    // the log registers its flush as it opens.
    AppLog::getInstance().init(QString());
    // The plug-in log lines are written by the common module, which knows no start-up options.
    Common::setPluginLogLevel(TaveloEnv::Instance().m_logLevel);
    writeSystemInfoToLogFile();
    crash();
}

void TaveloApplication::writeSystemInfoToLogFile()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    qCDebug(lcApp) << "Operating System Name: " << os.name();
    qCDebug(lcApp) << "Operating System Version: "
                   << QStringLiteral("%1.%2.%3").arg(os.majorVersion()).arg(os.minorVersion()).arg(os.microVersion());
    qCDebug(lcApp) << "Machine Name: " << QSysInfo::machineHostName();
    qCDebug(lcApp) << "Kernel Type: " << QSysInfo::kernelType();
    qCDebug(lcApp) << "Kernel Version: " << QSysInfo::kernelVersion();
    qCDebug(lcApp) << "Build CPU Architecture: " << QSysInfo::buildCpuArchitecture();
    qCDebug(lcApp) << "Current CPU Architecture: " << QSysInfo::currentCpuArchitecture();
    qCDebug(lcApp) << "Network Interfaces:";
    qCDebug(lcApp).noquote() << "------------------------------------------";
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!interface.isValid())
            continue;
        qCDebug(lcApp) << "Interface Name: " << interface.humanReadableName();
        qCDebug(lcApp) << "MAC Address: " << interface.hardwareAddress();
    }
    qCDebug(lcApp).noquote() << "------------------------------------------";
}

void TaveloApplication::crash()
{
    const QString handler = CrashpadPaths::handlerPath(QCoreApplication::applicationDirPath());
    const QString database = CrashpadPaths::databasePath(appDataLocation());
    if (!CrashReporter::prepare(handler, database))
        return;
    const std::string url = CrashReporter::uploadUrl().toStdString();
    const bool ok = startCrashHandler(url, handler, database);
    qCDebug(lcApp) << "Crashpad initialization" << (ok ? "succeeded" : "failed") << handler << database;
}

bool TaveloApplication::startCrashHandler(const std::string &url, const QString &handlerPath,
                                          const QString &databasePath)
{
    // The device files are read by a private registry: the process-wide one is not loaded yet
    // (the configuration check runs after this step), and loading it now would keep unchecked
    // content in memory.
    QString device;
    QString deviceType;
    {
        const QString location = appDataLocation();
        DeviceManager registry(location.left(location.lastIndexOf(QLatin1Char('/')) + 1)
                               + QStringLiteral("Tavelo/TaveloDeck/Config/"));
        registry.init();
        device = registry.currentDevice();
        deviceType = registry.deviceType(device);
    }
    const auto annotations = CrashReporter::annotations(device, deviceType, m_context.m_appId, m_context.m_runtimeId);
    return CrashReporter::start(QString::fromStdString(url), handlerPath, databasePath, annotations,
                                CrashReporter::handlerArguments());
}
