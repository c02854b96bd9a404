#include "halvexservice.h"

#include "Utils/hlog.h"

#include <QDate>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace halvex {

HalvexService& HalvexService::instance()
{
    static HalvexService* service = new HalvexService;
    return *service;
}

QString HalvexService::version()
{
    return QStringLiteral("2.0.55");
}

QString HalvexService::bulidTime()
{
    return QStringLiteral(__DATE__ " " __TIME__);
}

QString HalvexService::customCode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_customCode.value_or(QString());
}

void HalvexService::setCustomCode(const QString& code)
{
    const auto& hid = DeviceList::hidDevices();
    const auto& ble = DeviceList::bleDevices();
    if (!hid.contains(code) && !ble.contains(code) && code != DeviceList::allDevicesId())
        HLOGI(QStringLiteral("Custom code invaild!"));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_customCode = code;
}

void HalvexService::setDebug(bool debug, const QString& code)
{
    m_debug = debug;
    if (!debug)
        return;
    const bool maker = code == DeviceList::taveloId();
    const QString folderName = maker ? QStringLiteral("TaveloStudio/logs") : QStringLiteral("Halvex/logs");
    const QString pattern = maker ? QStringLiteral("%1_TaveloStudio_sdk.log") : QStringLiteral("%1_halvex_sdk.log");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_consoleLogger) {
        m_consoleLogger = std::make_shared<HConsoleLogger>();
        HLogManager::sharedInstance().addLogger(m_consoleLogger);
    }
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(folderName);
    QDir().mkpath(folder);
    const QString path =
        QDir(folder).filePath(pattern.arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))));
    systemLog(QStringLiteral("logPath:%1").arg(path));
    if (m_fileLogger && path == m_logPath)
        return;
    // Another day or customer: the new file takes the old one's place.
    if (m_fileLogger)
        HLogManager::sharedInstance().removeLogger(m_fileLogger);
    m_fileLogger = HFileLogger::initWithLogFilePath(path);
    m_logPath = path;
    HLogManager::sharedInstance().addLogger(m_fileLogger);
}

std::optional<QList<HidMatch>> HalvexService::getHidDevices() const
{
    const QString code = customCode();
    if (code == DeviceList::allDevicesId()) {
        static const QList<HidMatch> all = [] {
            QList<HidMatch> list;
            for (const auto& records : DeviceList::hidDevices())
                for (const auto& record : records)
                    if (!list.contains(record))
                        list.append(record);
            return list;
        }();
        return all;
    }
    const auto& map = DeviceList::hidDevices();
    auto it = map.find(code);
    if (it == map.end())
        return std::nullopt;
    return *it;
}

std::optional<QList<quint16>> HalvexService::getServiceUuids() const
{
    const QString code = customCode();
    if (code == DeviceList::allDevicesId()) {
        static const QList<quint16> all = [] {
            QList<quint16> list;
            for (const auto& uuids : DeviceList::bleDevices())
                list += uuids;
            return list;
        }();
        return all;
    }
    const auto& map = DeviceList::bleDevices();
    auto it = map.find(code);
    if (it == map.end())
        return std::nullopt;
    return *it;
}

std::optional<QByteArray> JsonUtils::toJson(const QVariantMap& record)
{
    const QJsonObject object = QJsonObject::fromVariantMap(record);
    if (object.isEmpty() && !record.isEmpty())
        return std::nullopt;
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace halvex
