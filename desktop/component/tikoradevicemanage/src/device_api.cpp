#include "device_api.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDeskClockDeviceApi, "tavelo.deskclock.deviceapi")

DeviceAPI::DeviceAPI(QObject *parent) : QObject(parent)
{
    connect(&m_client, &ProtocolClient::globalConfigReceived, this, [this](const GlobalConfig &c) {
        m_global = c;
        emit globalConfigLoaded(c);
    });
    connect(&m_client, &ProtocolClient::socialConfigReceived, this, [this](const SocialConfig &c) {
        m_social = c;
        emit socialConfigLoaded(c);
    });
    connect(&m_client, &ProtocolClient::calendarConfigReceived, this, [this](const CalendarConfig &c) {
        m_calendar = c;
        emit calendarConfigLoaded(c);
    });
    connect(&m_client, &ProtocolClient::diyImagesReceived, this, [this](const QList<DIYImage> &images) {
        m_diyImages = images;
        emit diyImagesLoaded(images);
    });
    connect(&m_client, &ProtocolClient::diyImagesUploaded, this, &DeviceAPI::onDIYImagesUploaded);
    connect(&m_client, &ProtocolClient::appOrderReceived, this, [this](const AppOrderConfig &c) {
        m_appOrder = c;
        emit appOrderLoaded(c);
    });
    connect(&m_client, &ProtocolClient::toolsConfigReceived, this, [this](const ToolsConfig &c) {
        m_tools = c;
        emit toolsConfigLoaded(c);
    });
    connect(&m_client, &ProtocolClient::mqttConfigReceived, this, [this](const MQTTConfig &c) {
        m_mqtt = c;
        emit mqttConfigLoaded(c);
    });
    connect(&m_client, &ProtocolClient::deviceInfoReceived, this, [this](const Device_Info &info) {
        m_deviceInfo = info;
        emit deviceInfoUpdated(info);
    });
    connect(&m_client, &ProtocolClient::customAppListReceived, this, [this](const QStringList &names, int) {
        m_customApps = names;
        emit customAppListLoaded(names);
    });
    const QList<QPair<void (ProtocolClient::*)(bool, const QString &), QString>> saves{
        {&ProtocolClient::globalConfigSaved, QStringLiteral("global")},
        {&ProtocolClient::socialConfigSaved, QStringLiteral("social")},
        {&ProtocolClient::calendarConfigSaved, QStringLiteral("calendar")},
        {&ProtocolClient::appOrderSaved, QStringLiteral("apporder")},
        {&ProtocolClient::toolsConfigSaved, QStringLiteral("tools")},
        {&ProtocolClient::mqttConfigSaved, QStringLiteral("mqtt")}};
    for (const auto &[signal, type] : saves) {
        const QString word = type;
        connect(&m_client, signal, this, [this, word](bool ok, const QString &message) { onConfigSaved(word, ok, message); });
    }
    connect(&m_client, &ProtocolClient::customAppSaved, this,
            [this](bool ok, const QString &) { emit customAppSaved(QString(), ok); });
    connect(&m_client, &ProtocolClient::requestError, this, &DeviceAPI::onRequestError);
    connect(&m_client, &ProtocolClient::networkError, this, &DeviceAPI::networkError);
}

void DeviceAPI::connectToDevice(const QString &address, int port)
{
    m_client.setDeviceIp(address, port);
    emit connected();
}

bool DeviceAPI::requireConnection()
{
    if (isConnected())
        return true;
    emit error(QStringLiteral("Device not connected"));
    return false;
}

void DeviceAPI::loadGlobalConfig() { if (requireConnection()) m_client.getGlobalConfig(); }
void DeviceAPI::loadSocialConfig() { if (requireConnection()) m_client.getSocialConfig(); }
void DeviceAPI::loadCalendarConfig() { if (requireConnection()) m_client.getCalendarConfig(); }
void DeviceAPI::refreshDIYImages() { if (requireConnection()) m_client.getDIYImages(); }
void DeviceAPI::loadAppOrder() { if (requireConnection()) m_client.getAppOrder(); }
void DeviceAPI::loadToolsConfig() { if (requireConnection()) m_client.getToolsConfig(); }
void DeviceAPI::loadMQTTConfig() { if (requireConnection()) m_client.getMQTTConfig(); }
void DeviceAPI::refreshDeviceInfo() { if (requireConnection()) m_client.getDeviceInfo(); }
void DeviceAPI::refreshCustomAppList() { if (requireConnection()) m_client.getCustomAppList(); }

void DeviceAPI::saveGlobalConfig(const GlobalConfig &config)
{
    if (!requireConnection())
        return;
    m_global = config;
    m_client.setGlobalConfig(config);
}

void DeviceAPI::saveSocialConfig(const SocialConfig &config)
{
    if (!requireConnection())
        return;
    m_social = config;
    m_client.setSocialConfig(config);
}

void DeviceAPI::saveCalendarConfig(const CalendarConfig &config)
{
    if (!requireConnection())
        return;
    m_calendar = config;
    m_client.setCalendarConfig(config);
}

void DeviceAPI::saveAppOrder(const AppOrderConfig &config)
{
    if (!requireConnection())
        return;
    m_appOrder = config;
    m_client.setAppOrder(config);
}

void DeviceAPI::setupMQTT(const MQTTConfig &config)
{
    if (!requireConnection())
        return;
    m_mqtt = config;
    m_client.setMQTTConfig(config);
}

void DeviceAPI::uploadMultipleDIYImages(const QList<DIYImage> &images)
{
    if (requireConnection())
        m_client.uploadDIYImages(images);
}

void DeviceAPI::updateCustomApp(const CustomAppConfig &config)
{
    if (requireConnection())
        m_client.createOrUpdateCustomApp(config);
}

void DeviceAPI::deleteCustomApp(const QString &name)
{
    if (requireConnection())
        m_client.deleteCustomApp(name);
}

// The setters change the cached record they send, so a second setter before the next load
// sends the first one's value too instead of undoing it.
void DeviceAPI::setBrightness(int value)
{
    if (!requireConnection())
        return;
    m_global.brightness = value;
    m_client.setGlobalConfig(m_global);
}

void DeviceAPI::setVolume(int value)
{
    if (!requireConnection())
        return;
    m_global.volume = value;
    m_client.setGlobalConfig(m_global);
}

void DeviceAPI::setDateTimeFormat(const QString &dateFormat, const QString &timeFormat)
{
    if (!requireConnection())
        return;
    m_global.dateFormat = dateFormat;
    m_global.timeFormat = timeFormat;
    m_client.setGlobalConfig(m_global);
}

void DeviceAPI::setSocialAccount(int index, const QString &value)
{
    if (!requireConnection())
        return;
    if (!m_social.setByIndex(index, value)) {
        emit error(QStringLiteral("Invalid social index: %1").arg(index));
        return;
    }
    qCDebug(lcDeskClockDeviceApi) << "Setting social account index:" << index << "value:" << value;
    m_client.setSocialConfig(m_social);
}

void DeviceAPI::setSocialAccount(Social::Index index, const QString &value)
{
    if (!requireConnection())
        return;
    m_social.setByIndex(index, value);
    qCDebug(lcDeskClockDeviceApi) << "Setting social account:" << int(index) << "value:" << value;
    m_client.setSocialConfig(m_social);
}

QString DeviceAPI::getSocialAccount(int index) const
{
    QString value;
    if (!m_social.getByIndex(index, value)) {
        qCWarning(lcDeskClockDeviceApi) << "Invalid social index:" << index;
        return QString();
    }
    return value;
}

QString DeviceAPI::getSocialAccount(Social::Index index) const
{
    return m_social.getByIndex(index);
}

void DeviceAPI::setCalendarAccount(const QString &provider, const CalendarAccount &account)
{
    if (!requireConnection())
        return;
    if (CalendarAccount *entry = m_calendar.account(provider))
        *entry = account;
    m_client.setCalendarConfig(m_calendar);
}

void DeviceAPI::uploadDIYImage(int index, const QString &base64)
{
    DIYImage image;
    image.index = index;
    image.base64 = base64;
    uploadMultipleDIYImages({image});
}

void DeviceAPI::deleteDIYImage(int index)
{
    DIYImage image;
    image.index = index;
    uploadMultipleDIYImages({image});
}

void DeviceAPI::moveAppInCategory(const QString &category, int from, int to)
{
    if (!requireConnection())
        return;
    QList<int> *list = nullptr;
    if (category == AppOrder::SOCIAL)
        list = &m_appOrder.social;
    else if (category == AppOrder::CALENDAR)
        list = &m_appOrder.calendar;
    else if (category == AppOrder::DIY)
        list = &m_appOrder.diy;
    else if (category == AppOrder::TOOLS)
        list = &m_appOrder.tools;
    if (!list || from < 0 || to < 0 || from >= list->size() || to >= list->size())
        return;
    if (from != to)
        list->move(from, to);
    m_client.setAppOrder(m_appOrder);
}

void DeviceAPI::setWeatherCity(const QString &city)
{
    if (!requireConnection())
        return;
    m_tools.weather.city = city;
    m_client.setToolsConfig(m_tools);
}

void DeviceAPI::setBusyTimer(int busyMinutes, int resetMinutes)
{
    if (!requireConnection())
        return;
    if (busyMinutes < 1 || busyMinutes > 120) {
        emit error(QStringLiteral("Busy time must be between 1-120 minutes"));
        return;
    }
    if (resetMinutes < 1 || resetMinutes > 30) {
        emit error(QStringLiteral("Reset time must be between 1-30 minutes"));
        return;
    }
    qCDebug(lcDeskClockDeviceApi) << "Setting busy timer - busy:" << busyMinutes << "reset:" << resetMinutes;
    m_tools.busy.busyTime = QString::number(busyMinutes);
    m_tools.busy.resetTime = QString::number(resetMinutes);
    qCDebug(lcDeskClockDeviceApi) << "Busy config as strings - busyTime:" << m_tools.busy.busyTime
                                  << "resetTime:" << m_tools.busy.resetTime;
    m_client.setToolsConfig(m_tools);
}

void DeviceAPI::setTomatoTimer(int minutes, int seconds)
{
    if (!requireConnection())
        return;
    if (minutes < 0 || minutes > 99 || seconds < 0 || seconds > 59) {
        emit error(QStringLiteral("Invalid tomato timer value"));
        return;
    }
    qCDebug(lcDeskClockDeviceApi) << "Setting tomato timer - minutes:" << minutes << "seconds:" << seconds;
    m_tools.tomato.setTime(minutes, seconds);
    qCDebug(lcDeskClockDeviceApi) << "Tomato config as strings - minutes:" << m_tools.tomato.minutes
                                  << "seconds:" << m_tools.tomato.seconds;
    m_client.setToolsConfig(m_tools);
}

void DeviceAPI::updateToolsConfig(const ToolsConfig &other)
{
    if (!requireConnection())
        return;
    const auto dump = [](const char *title, const ToolsConfig &c) {
        qCDebug(lcDeskClockDeviceApi) << title << "  weather:" << c.weather.city << "  busy:" << c.busy.busyTime << "/"
                                      << c.busy.resetTime << "  tomato:" << c.tomato.minutes << ":" << c.tomato.seconds;
    };
    dump("Updating tools config - before merge:", m_tools);
    m_tools.merge(other);
    dump("After merge:", m_tools);
    m_client.setToolsConfig(m_tools);
}

void DeviceAPI::createCustomApp(const CustomAppConfig &config)
{
    if (!requireConnection())
        return;
    if (config.name.isEmpty() || config.duration <= 0) {
        emit error(QStringLiteral("Invalid custom app configuration"));
        return;
    }
    m_client.createOrUpdateCustomApp(config);
}

void DeviceAPI::onDIYImagesUploaded(const QList<DIYImageResult> &results, bool success, const QString &)
{
    if (success)
        refreshDIYImages();
    emit imagesUploaded(results, success);
}

void DeviceAPI::onConfigSaved(const QString &type, bool success, const QString &message)
{
    if (!success)
        emit error(QStringLiteral("Failed to save %1 config: %2").arg(type, message));
    emit configSaved(type, success);
}

void DeviceAPI::onRequestError(const QString &errorMsg, int errorCode)
{
    emit error(QStringLiteral("Error %1: %2").arg(errorCode).arg(errorMsg));
}
