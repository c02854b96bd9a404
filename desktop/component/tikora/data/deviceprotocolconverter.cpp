#include "deviceprotocolconverter.h"

#include <QJsonArray>

#include <algorithm>

namespace {

template <typename T>
T* as(const std::shared_ptr<TikoraAppData>& app)
{
    return dynamic_cast<T*>(app.get());
}

std::shared_ptr<TikoraAppData> fresh(TikoraAppType type, int defaultIndex)
{
    auto app = TikoraAppFactory::instance().createApp(type);
    app->index = defaultIndex;
    return app;
}

int position(const QList<TikoraAppType>& types, TikoraAppType type)
{
    return int(types.indexOf(type));
}

// The "readable as a decimal int" rule of the clock's minute texts.
int minutes(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

DeviceProtocolConverter::AppList values(const DeviceProtocolConverter::AppMap& map)
{
    return map.values();
}

QJsonObject wrapIfAny(const QString& key, const QJsonObject& inner)
{
    return inner.isEmpty() ? QJsonObject() : QJsonObject{{key, inner}};
}

// The full tools entry of one app, or an empty object when the record is not of its class.
QJsonObject toolsEntry(const std::shared_ptr<TikoraAppData>& app)
{
    switch (app->type) {
    case AppWeather:
        if (auto* weather = as<ToolWeatherData>(app)) {
            QJsonObject entry{{"enable", weather->enabled},
                              {"displayInfo", QJsonObject{{"displayTemperature", weather->temperatureEnable},
                                                          {"displayHumidity", weather->humidityEnable},
                                                          {"displayPressure", weather->pressureEnable},
                                                          {"displayAqi", weather->airQualityIndexEnable}}}};
            if (!weather->cityInfo.city.isEmpty())
                entry.insert("city", weather->cityInfo.city);
            if (!weather->cityInfo.latitude.isEmpty())
                entry.insert("lat", weather->cityInfo.latitude);
            if (!weather->cityInfo.longitude.isEmpty())
                entry.insert("lon", weather->cityInfo.longitude);
            if (!weather->apiKey.isEmpty())
                entry.insert("token", weather->apiKey);
            return entry;
        }
        return {};
    case AppWorldClock:
        if (auto* clock = as<ToolWorldClockData>(app))
            return {{"timeFormat", clock->format}, {"enable", clock->enabled}};
        return {};
    case AppBusyClock:
    case AppTomatoClock:
        if (auto* tomato = as<ToolTomatoClcokData>(app))
            return {{"focusTime", QString::number(tomato->busyDuration)},
                    {"relaxTime", QString::number(tomato->restDuration)},
                    {"enable", tomato->enabled}};
        return {};
    case AppAlarm:
        if (auto* alarm = as<ToolAlarmData>(app)) {
            QJsonArray list;
            for (const ToolAlarmItem& item : alarm->alarmList)
                list.append(item.toJson());
            return {{"enable", alarm->enabled}, {"alarmList", list}};
        }
        return {};
    default:
        return {{"enable", app->enabled}};
    }
}

QJsonObject calendarEntry(const std::shared_ptr<TikoraAppData>& app)
{
    if (app->type == AppGoogleCalendar || app->type == AppOutlook) {
        if (auto* url = as<ScheduleUrlData>(app))
            return {{"url", url->url}, {"enable", url->enabled}};
        return {};
    }
    if (auto* dav = as<ScheduleGenericData>(app))
        return {{"username", dav->username}, {"password", dav->password}, {"server", dav->serverAddress},
                {"enable", dav->enabled}};
    return {};
}

} // namespace

const QList<TikoraAppType>& DeviceProtocolConverter::socialTypes()
{
    static const QList<TikoraAppType> types{AppXiaohongshu, AppDouyin,    AppBilibili, AppWeibo, AppYoutube,
                                            AppInstagram,   AppFacebook,  AppTiktok,   AppX};
    return types;
}

const QList<TikoraAppType>& DeviceProtocolConverter::calendarTypes()
{
    static const QList<TikoraAppType> types{AppFeishu, AppDingTalk, AppWeCom, AppGoogleCalendar, AppICloudCalendar,
                                            AppOutlook};
    return types;
}

const QList<TikoraAppType>& DeviceProtocolConverter::toolsTypes()
{
    static const QList<TikoraAppType> types{AppWorldClock, AppWeather,  AppBusyClock, AppScoreboard, AppTomatoClock,
                                            AppStopwatch,  AppBattery,  AppSoundLight, AppLocalIp,   AppAlarm};
    return types;
}

TikoraAppType DeviceProtocolConverter::socialIndexToAppType(int index)
{
    return index >= 2 && index <= 9 ? socialTypes().at(index - 1) : AppXiaohongshu;
}

TikoraAppType DeviceProtocolConverter::calendarIndexToAppType(int index)
{
    return index >= 2 && index <= 6 ? TikoraAppType(index + 99) : AppFeishu;
}

TikoraAppType DeviceProtocolConverter::toolsIndexToAppType(int index)
{
    return index >= 1 && index <= 10 ? toolsTypes().at(index - 1) : AppWeather;
}

int DeviceProtocolConverter::appTypeToSocialIndex(TikoraAppType type)
{
    const int p = position(socialTypes(), type);
    return int(type) >= 1 && int(type) <= 8 && p >= 0 ? p + 1 : 1;
}

int DeviceProtocolConverter::appTypeToCalendarIndex(TikoraAppType type)
{
    return int(type) >= 101 && int(type) <= 105 ? int(type) - 99 : 1;
}

int DeviceProtocolConverter::appTypeToToolsIndex(TikoraAppType type)
{
    const int p = position(toolsTypes(), type);
    return int(type) >= 301 && int(type) <= 309 && p >= 0 ? p + 1 : 1;
}

void DeviceProtocolConverter::applyOrderToLocal(AppList& apps, const QList<int>& order,
                                                const std::function<TikoraAppType(int)>& toType)
{
    for (int i = 0; i < order.size(); ++i) {
        const TikoraAppType type = toType(order.at(i));
        for (const auto& app : apps) {
            if (app && app->type == type) {
                app->index = i;
                break;
            }
        }
    }
}

QList<int> DeviceProtocolConverter::extractCategoryOrderFromLocal(const AppList& apps, TikoraAppCategory category)
{
    QList<std::pair<int, int>> pairs;
    for (const auto& app : apps) {
        if (app && app->category == category)
            pairs << std::pair<int, int>(app->index, int(app->type));
    }
    std::stable_sort(pairs.begin(), pairs.end());
    QList<int> order;
    if (category == CategoryDiy)
        return order;
    for (const auto& pair : pairs) {
        const auto type = TikoraAppType(pair.second);
        order << (category == CategorySocial     ? appTypeToSocialIndex(type)
                  : category == CategorySchedule ? appTypeToCalendarIndex(type)
                                                 : appTypeToToolsIndex(type));
    }
    return order;
}

GeneralSettingsData DeviceProtocolConverter::toGeneralSettings(const DeviceGlobalConfig& c)
{
    GeneralSettingsData s;
    s.timeZone = c.timezone;
    s.timezoneEx = TimezoneExData{c.timezoneEx.location, c.timezoneEx.customPosixEnabled, c.timezoneEx.customPosix};
    s.dateFormat = c.dateFormat;
    s.brightness = BrightnessData{c.brightness.level, c.brightness.low, c.brightness.mid, c.brightness.high};
    s.autoPageSpeed = c.carouselSpeed;
    s.scrollSpeed = c.scrollSpeed;
    s.weekStart = c.weekStart;
    s.showWeek = c.showWeek;
    s.lowerPowerMode = c.lowBatteryAutoSleep;
    s.volume = c.volume;
    s.nightMode = NightModeData{c.nightMode.enable, c.nightMode.startTime, c.nightMode.endTime};
    return s;
}

DeviceGlobalConfig DeviceProtocolConverter::fromGeneralSettings(const GeneralSettingsData& s)
{
    DeviceGlobalConfig c;
    c.timezone = s.timeZone;
    c.timezoneEx = DeviceTimezoneExConfig{s.timezoneEx.location, s.timezoneEx.customPosixEnabled,
                                          s.timezoneEx.customPosix};
    c.dateFormat = s.dateFormat;
    c.brightness = DeviceBrightnessConfig{s.brightness.level, s.brightness.low, s.brightness.mid, s.brightness.high};
    c.carouselSpeed = s.autoPageSpeed;
    c.scrollSpeed = s.scrollSpeed;
    c.weekStart = s.weekStart;
    c.showWeek = s.showWeek;
    c.lowBatteryAutoSleep = s.lowerPowerMode;
    c.volume = s.volume;
    c.nightMode = DeviceNightModeConfig{s.nightMode.enable, s.nightMode.startTime, s.nightMode.endTime};
    return c;
}

AboutData DeviceProtocolConverter::toAboutData(const DeviceBaseInfo& info)
{
    return AboutData(info.ip, info.mac, info.devSn, info.appVer, info.mcuVer);
}

DeviceBaseInfo DeviceProtocolConverter::fromAboutData(const AboutData& about)
{
    DeviceBaseInfo info;
    info.ip = about.ip;
    info.mac = about.mac;
    info.devSn = about.devSn;
    info.appVer = about.appVer;
    info.mcuVer = about.mcuVer;
    return info;
}

QString DeviceProtocolConverter::timezoneUtcToGmt(const QString& zone)
{
    return zone.startsWith(QLatin1String("UTC")) ? QStringLiteral("GMT") + zone.mid(3) : zone;
}

QString DeviceProtocolConverter::timezoneGmtToUtc(const QString& zone)
{
    return zone.startsWith(QLatin1String("GMT")) ? QStringLiteral("UTC") + zone.mid(3) : zone;
}

void DeviceProtocolConverter::applySocialData(SocialData* app, const DeviceSocialPlatformConfig& config)
{
    if (!app)
        return;
    app->userId = config.uid;
    app->token = config.token;
    app->enabled = config.enable;
}

DeviceSocialPlatformConfig DeviceProtocolConverter::extractSocialConfig(const SocialData* app)
{
    if (!app)
        return {};
    return {app->userId, app->token, app->enabled};
}

QMap<TikoraAppType, std::shared_ptr<SocialData>> DeviceProtocolConverter::toSocialAppMap(const DeviceSocialConfig& config)
{
    QMap<TikoraAppType, std::shared_ptr<SocialData>> map;
    AppList list;
    for (int i = 0; i < socialTypes().size(); ++i) {
        const TikoraAppType type = socialTypes().at(i);
        auto app = std::static_pointer_cast<SocialData>(fresh(type, int(type)));
        applySocialData(app.get(), config.platforms.at(i));
        map.insert(type, app);
    }
    for (const auto& app : map)
        list << app;
    if (!config.socialOrder.isEmpty())
        applyOrderToLocal(list, config.socialOrder, socialIndexToAppType);
    return map;
}

DeviceSocialConfig DeviceProtocolConverter::fromSocialAppMap(const AppMap& map)
{
    DeviceSocialConfig config;
    for (int i = 0; i < socialTypes().size(); ++i)
        config.platforms[i] = extractSocialConfig(as<SocialData>(map.value(socialTypes().at(i))));
    config.socialOrder = extractCategoryOrderFromLocal(values(map), CategorySocial);
    return config;
}

QJsonObject DeviceProtocolConverter::toPartialSocialJson(const AppMap& map)
{
    QJsonObject inner;
    for (int i = 0; i < socialTypes().size(); ++i) {
        if (auto* app = as<SocialData>(map.value(socialTypes().at(i))))
            inner.insert(DeviceSocialConfig::keys().at(i), extractSocialConfig(app).toJson());
    }
    return wrapIfAny(QStringLiteral("socialInfos"), inner);
}

QJsonObject DeviceProtocolConverter::toPartialSocialJson(const std::shared_ptr<TikoraAppData>& app,
                                                         AppDataMsgType msgType)
{
    const int p = app ? position(socialTypes(), app->type) : -1;
    auto* social = as<SocialData>(app);
    if (p < 0 || !social)
        return {};
    const DeviceSocialPlatformConfig entry = extractSocialConfig(social);
    return {{"socialInfos", QJsonObject{{DeviceSocialConfig::keys().at(p),
                                         msgType == MsgEnableChanged ? entry.toJsonForEnable() : entry.toJson()}}}};
}

DeviceProtocolConverter::AppMap DeviceProtocolConverter::toCalendarAppMap(const DeviceCalendarConfig& config)
{
    AppMap map;
    for (int i = 0; i < calendarTypes().size(); ++i) {
        const TikoraAppType type = calendarTypes().at(i);
        auto app = fresh(type, i);
        if (DeviceCalendarConfig::isUrlCalendar(i)) {
            auto* url = as<ScheduleUrlData>(app);
            url->url = config.urlCal.at(i).url;
            url->enabled = config.urlCal.at(i).enable;
        } else {
            auto* dav = as<ScheduleGenericData>(app);
            dav->username = config.calDav.at(i).username;
            dav->password = config.calDav.at(i).password;
            dav->serverAddress = config.calDav.at(i).server;
            dav->enabled = config.calDav.at(i).enable;
        }
        map.insert(type, app);
    }
    AppList list = values(map);
    if (!config.calendarOrder.isEmpty())
        applyOrderToLocal(list, config.calendarOrder, calendarIndexToAppType);
    return map;
}

DeviceCalendarConfig DeviceProtocolConverter::fromCalendarAppMap(const AppMap& map)
{
    DeviceCalendarConfig config;
    for (int i = 0; i < calendarTypes().size(); ++i) {
        const auto app = map.value(calendarTypes().at(i));
        if (DeviceCalendarConfig::isUrlCalendar(i)) {
            if (auto* url = as<ScheduleUrlData>(app))
                config.urlCal[i] = DeviceUrlCalConfig{url->url, url->enabled};
        } else if (auto* dav = as<ScheduleGenericData>(app)) {
            config.calDav[i] = DeviceCalDavConfig{dav->username, dav->password, dav->serverAddress, dav->enabled};
        }
    }
    config.calendarOrder = extractCategoryOrderFromLocal(values(map), CategorySchedule);
    return config;
}

QJsonObject DeviceProtocolConverter::toPartialCalendarJson(const AppMap& map)
{
    QJsonObject inner;
    for (int i = 0; i < calendarTypes().size(); ++i) {
        const auto app = map.value(calendarTypes().at(i));
        if (!app)
            continue;
        const QJsonObject entry = calendarEntry(app);
        if (!entry.isEmpty())
            inner.insert(DeviceCalendarConfig::keys().at(i), entry);
    }
    // The clock's whole-category body spells this key so.
    return wrapIfAny(QStringLiteral("calnedarInfos"), inner);
}

QJsonObject DeviceProtocolConverter::toPartialCalendarJson(const std::shared_ptr<TikoraAppData>& app,
                                                           AppDataMsgType msgType)
{
    const int p = app ? position(calendarTypes(), app->type) : -1;
    if (p < 0)
        return {};
    const QJsonObject entry = calendarEntry(app);
    if (entry.isEmpty())
        return {};
    return {{"calendarInfos",
             QJsonObject{{DeviceCalendarConfig::keys().at(p),
                          msgType == MsgEnableChanged ? QJsonObject{{"enable", app->enabled}} : entry}}}};
}

DeviceProtocolConverter::AppMap DeviceProtocolConverter::toToolsAppMap(const DeviceToolsConfig& c)
{
    static const QHash<int, int> defaultIndex{{300, 0}, {301, 1}, {305, 5}, {302, 2}, {304, 4},
                                              {303, 3}, {307, 7}, {306, 6}, {308, 8}, {309, 9}};
    AppMap map;
    for (TikoraAppType type : toolsTypes())
        map.insert(type, fresh(type, defaultIndex.value(int(type))));
    auto* clock = as<ToolWorldClockData>(map.value(AppWorldClock));
    clock->format = c.clockTimeFormat;
    clock->enabled = c.clockEnable;
    auto* weather = as<ToolWeatherData>(map.value(AppWeather));
    weather->cityInfo.city = c.weatherCity;
    weather->cityInfo.latitude = c.weatherLat;
    weather->cityInfo.longitude = c.weatherLon;
    weather->apiKey = c.weatherToken;
    weather->temperatureEnable = c.weatherDisplayInfo.displayTemperature;
    weather->humidityEnable = c.weatherDisplayInfo.displayHumidity;
    weather->pressureEnable = c.weatherDisplayInfo.displayPressure;
    weather->airQualityIndexEnable = c.weatherDisplayInfo.displayAqi;
    weather->enabled = c.weatherEnable;
    auto* busy = as<ToolTomatoClcokData>(map.value(AppBusyClock));
    busy->busyDuration = minutes(c.busyFocusTime);
    busy->restDuration = minutes(c.busyRelaxTime);
    busy->enabled = c.busyEnable;
    auto* tomato = as<ToolTomatoClcokData>(map.value(AppTomatoClock));
    tomato->busyDuration = minutes(c.tomatoFocusTime);
    tomato->restDuration = minutes(c.tomatoRelaxTime);
    tomato->enabled = c.tomatoEnable;
    map.value(AppScoreboard)->enabled = c.scoreboardEnable;
    map.value(AppStopwatch)->enabled = c.stopwatchEnable;
    map.value(AppBattery)->enabled = c.batteryEnable;
    map.value(AppSoundLight)->enabled = c.soundlightEnable;
    map.value(AppLocalIp)->enabled = c.ipshowEnable;
    auto* alarm = as<ToolAlarmData>(map.value(AppAlarm));
    alarm->enabled = c.alarmEnable;
    for (const DeviceAlarmItem& item : c.alarmList)
        alarm->alarmList << ToolAlarmItem{item.time, item.enable, item.repeatMode, item.repeatDays};
    AppList list = values(map);
    if (!c.toolsOrder.isEmpty())
        applyOrderToLocal(list, c.toolsOrder, toolsIndexToAppType);
    return map;
}

DeviceToolsConfig DeviceProtocolConverter::fromToolsAppMap(const AppMap& map)
{
    DeviceToolsConfig c;
    if (auto* clock = as<ToolWorldClockData>(map.value(AppWorldClock))) {
        c.clockTimeFormat = clock->format;
        c.clockEnable = clock->enabled;
    }
    if (auto* weather = as<ToolWeatherData>(map.value(AppWeather))) {
        c.weatherCity = weather->cityInfo.city;
        c.weatherLat = weather->cityInfo.latitude;
        c.weatherLon = weather->cityInfo.longitude;
        c.weatherToken = weather->apiKey;
        c.weatherDisplayInfo = DeviceWeatherDisplayInfo{weather->temperatureEnable, weather->humidityEnable,
                                                        weather->pressureEnable, weather->airQualityIndexEnable};
        c.weatherEnable = weather->enabled;
    }
    if (auto* busy = as<ToolTomatoClcokData>(map.value(AppBusyClock))) {
        c.busyFocusTime = QString::number(busy->busyDuration);
        c.busyRelaxTime = QString::number(busy->restDuration);
        c.busyEnable = busy->enabled;
    }
    if (auto* tomato = as<ToolTomatoClcokData>(map.value(AppTomatoClock))) {
        c.tomatoFocusTime = QString::number(tomato->busyDuration);
        c.tomatoRelaxTime = QString::number(tomato->restDuration);
        c.tomatoEnable = tomato->enabled;
    }
    if (auto* alarm = as<ToolAlarmData>(map.value(AppAlarm))) {
        c.alarmEnable = alarm->enabled;
        for (const ToolAlarmItem& item : alarm->alarmList)
            c.alarmList << DeviceAlarmItem{item.time, item.enable, item.repeatMode, item.repeatDays};
    }
    auto plain = [&map](TikoraAppType type) {
        const auto app = map.value(type);
        return app ? app->enabled : false;
    };
    c.scoreboardEnable = plain(AppScoreboard);
    c.stopwatchEnable = plain(AppStopwatch);
    c.batteryEnable = plain(AppBattery);
    c.soundlightEnable = plain(AppSoundLight);
    c.ipshowEnable = plain(AppLocalIp);
    c.toolsOrder = extractCategoryOrderFromLocal(values(map), CategoryTools);
    return c;
}

QJsonObject DeviceProtocolConverter::toPartialToolsJson(const AppMap& map)
{
    QJsonObject inner;
    for (int i = 0; i < toolsTypes().size(); ++i) {
        const auto app = map.value(toolsTypes().at(i));
        if (!app)
            continue;
        const QJsonObject entry = toolsEntry(app);
        if (!entry.isEmpty())
            inner.insert(DeviceToolsConfig::groupKey(i + 1), entry);
    }
    return wrapIfAny(QStringLiteral("toolsInfos"), inner);
}

QJsonObject DeviceProtocolConverter::toPartialToolsJson(const std::shared_ptr<TikoraAppData>& app,
                                                        AppDataMsgType msgType)
{
    const int p = app ? position(toolsTypes(), app->type) : -1;
    if (p < 0)
        return {};
    const QJsonObject entry = toolsEntry(app);
    if (entry.isEmpty())
        return {};
    return {{"toolsInfos", QJsonObject{{DeviceToolsConfig::groupKey(p + 1),
                                        msgType == MsgEnableChanged ? QJsonObject{{"enable", app->enabled}} : entry}}}};
}

void DeviceProtocolConverter::applyMqttData(DiyMqttData* app, const DeviceMqttConfig& c)
{
    if (!app)
        return;
    app->enabled = c.isMqtt;
    app->addr = c.ip;
    app->port = c.port;
    app->user = c.mqtt_name;
    app->password = c.mqtt_pwd;
    app->prefix = c.mqtt_prefix;
    app->enableHaDiscover = c.isHADiscoveryEnabled;
}

DeviceMqttConfig DeviceProtocolConverter::extractMqttConfig(const DiyMqttData* app)
{
    DeviceMqttConfig c;
    if (!app)
        return c;
    c.isMqtt = app->enabled;
    c.ip = app->addr;
    c.port = app->port;
    c.mqtt_name = app->user;
    c.mqtt_pwd = app->password;
    c.mqtt_prefix = app->prefix;
    c.isHADiscoveryEnabled = app->enableHaDiscover;
    return c;
}

QList<ImageItemData> DeviceProtocolConverter::toImageItemList(const QList<DeviceDiyImageInfo>& images)
{
    QList<ImageItemData> items;
    for (const DeviceDiyImageInfo& info : images)
        items << ImageItemData{info.index, QString(), info.format, info.enable};
    return items;
}

QList<DeviceDiyImageItem> DeviceProtocolConverter::fromImageItemList(const QList<ImageItemData>& images)
{
    QList<DeviceDiyImageItem> items;
    for (const ImageItemData& image : images)
        items << DeviceDiyImageItem{image.index, image.base64, image.enable, true};
    return items;
}
