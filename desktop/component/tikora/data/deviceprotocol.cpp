#include "deviceprotocol.h"

#include <QHash>
#include <QJsonArray>
#include <QLoggingCategory>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

int DeviceJson::toInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

Q_DECLARE_LOGGING_CATEGORY(lcDeviceProtocol)

int DeviceJson::textLimit(const QString& key)
{
    // The clock takes a serial number of at most 17 characters, a Wi-Fi name of at most 32;
    // a MAC address is six pairs of hexadecimal digits with colons, an MD5 digest 32 digits.
    static const QHash<QString, int> limits{
        {QStringLiteral("devSn"), 17}, {QStringLiteral("ssid"), 32}, {QStringLiteral("mac"), 17},
        {QStringLiteral("md5"), 32}};
    return limits.value(key, kDefaultTextLimit);
}

QString DeviceJson::string(const QJsonObject& o, const QString& key, const QString& fallback)
{
    const QJsonValue value = o.value(key);
    if (!value.isString())
        return fallback;
    QString text = value.toString();
    const int limit = textLimit(key);
    if (text.size() > limit) {
        // Read as missing, so the rest of the answer stays; the text itself is not logged.
        qCWarning(lcDeviceProtocol).noquote() << "DeviceProtocolService: field" << key << "of" << text.size()
                                              << "characters refused, at most" << limit;
        return fallback;
    }
    return text;
}

bool DeviceJson::isRefused(const QJsonObject& o, const QString& key)
{
    const QJsonValue value = o.value(key);
    return value.isString() && value.toString().size() > textLimit(key);
}

int DeviceJson::integer(const QJsonObject& o, const QString& key, int fallback)
{
    const QJsonValue value = o.value(key);
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return fallback;
    return int(number);
}

bool DeviceJson::boolean(const QJsonObject& o, const QString& key, bool fallback)
{
    const QJsonValue value = o.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

QList<int> DeviceJson::integers(const QJsonValue& value)
{
    QList<int> list;
    for (const QJsonValue& element : value.toArray())
        list << toInt(element);
    return list;
}

QJsonArray DeviceJson::toArray(const QList<int>& list)
{
    QJsonArray array;
    for (int value : list)
        array.append(value);
    return array;
}

using namespace DeviceJson;

DeviceBaseInfo DeviceBaseInfo::fromJson(const QJsonObject& json)
{
    return DeviceBaseInfo{string(json, "devSn"), string(json, "ssid"), string(json, "ip"),
                          string(json, "mac"), string(json, "mcuVer"), string(json, "appVer"),
                          isRefused(json, "devSn")};
}

QJsonObject DeviceBrightnessConfig::toJson() const
{
    return {{"level", level}, {"low", low}, {"mid", mid}, {"high", high}};
}

DeviceBrightnessConfig DeviceBrightnessConfig::fromJson(const QJsonObject& json)
{
    return {string(json, "level", "mid"), integer(json, "low", 20), integer(json, "mid", 60),
            integer(json, "high", 100)};
}

QJsonObject DeviceTimezoneExConfig::toJson() const
{
    return {{"location", location}, {"customPosixEnabled", customPosixEnabled}, {"customPosix", customPosix}};
}

DeviceTimezoneExConfig DeviceTimezoneExConfig::fromJson(const QJsonObject& json)
{
    return {string(json, "location"), boolean(json, "customPosixEnabled", false), string(json, "customPosix")};
}

QJsonObject DeviceNightModeConfig::toJson() const
{
    return {{"enable", enable}, {"startTime", startTime}, {"endTime", endTime}};
}

DeviceNightModeConfig DeviceNightModeConfig::fromJson(const QJsonObject& json)
{
    return {boolean(json, "enable", false), string(json, "startTime", "22:00"), string(json, "endTime", "07:00")};
}

QJsonObject DeviceGlobalConfig::toJson() const
{
    return {{"brightness", brightness.toJson()},
            {"volume", volume},
            {"timezone", timezone},
            {"timezoneEx", timezoneEx.toJson()},
            {"scrollSpeed", scrollSpeed},
            {"carouselSpeed", carouselSpeed},
            {"dateFormat", dateFormat},
            {"showWeek", showWeek},
            {"weekStart", weekStart},
            {"lowBatteryAutoSleep", lowBatteryAutoSleep},
            {"nightMode", nightMode.toJson()}};
}

DeviceGlobalConfig DeviceGlobalConfig::fromJson(const QJsonObject& json)
{
    DeviceGlobalConfig config;
    if (json.value("brightness").isObject())
        config.brightness = DeviceBrightnessConfig::fromJson(json.value("brightness").toObject());
    config.volume = integer(json, "volume", 3);
    config.timezone = string(json, "timezone", "UTC+8");
    if (json.value("timezoneEx").isObject())
        config.timezoneEx = DeviceTimezoneExConfig::fromJson(json.value("timezoneEx").toObject());
    config.scrollSpeed = integer(json, "scrollSpeed", 7);
    config.carouselSpeed = integer(json, "carouselSpeed", 0);
    config.dateFormat = string(json, "dateFormat", "MM/DD");
    config.showWeek = boolean(json, "showWeek", true);
    config.weekStart = integer(json, "weekStart", 1);
    config.lowBatteryAutoSleep = boolean(json, "lowBatteryAutoSleep", false);
    if (json.value("nightMode").isObject())
        config.nightMode = DeviceNightModeConfig::fromJson(json.value("nightMode").toObject());
    return config;
}

QJsonObject DeviceWifiConfig::toJson() const
{
    QJsonObject json{{"ssid", ssid}};
    if (!password.isEmpty())
        json.insert("password", password);
    return json;
}

QJsonObject DeviceSocialPlatformConfig::toJson() const
{
    return {{"uid", uid}, {"token", token}, {"enable", enable}};
}

DeviceSocialPlatformConfig DeviceSocialPlatformConfig::fromJson(const QJsonObject& json)
{
    return {string(json, "uid"), string(json, "token"), boolean(json, "enable", false)};
}

const QStringList& DeviceSocialConfig::keys()
{
    static const QStringList list{"xhs", "douyin", "bilibili", "weibo", "youtube",
                                  "instagram", "facebook", "tiktok", "x"};
    return list;
}

QJsonObject DeviceSocialConfig::toJson() const
{
    QJsonObject infos;
    for (int i = 0; i < keys().size(); ++i)
        infos.insert(keys().at(i), platforms.at(i).toJson());
    QJsonObject json{{"socialInfos", infos}};
    if (!socialOrder.isEmpty())
        json.insert("socialOrder", toArray(socialOrder));
    return json;
}

DeviceSocialConfig DeviceSocialConfig::fromJson(const QJsonObject& json)
{
    DeviceSocialConfig config;
    const QJsonObject infos = json.contains("socialInfos") ? json.value("socialInfos").toObject() : json;
    for (int i = 0; i < keys().size(); ++i)
        config.platforms[i] = DeviceSocialPlatformConfig::fromJson(infos.value(keys().at(i)).toObject());
    if (json.value("socialOrder").isArray())
        config.socialOrder = integers(json.value("socialOrder"));
    return config;
}

QJsonObject DeviceCalDavConfig::toJson() const
{
    return {{"username", username}, {"password", password}, {"server", server}, {"enable", enable}};
}

DeviceCalDavConfig DeviceCalDavConfig::fromJson(const QJsonObject& json)
{
    return {string(json, "username"), string(json, "password"), string(json, "server"),
            boolean(json, "enable", false)};
}

QJsonObject DeviceUrlCalConfig::toJson() const
{
    return {{"url", url}, {"enable", enable}};
}

DeviceUrlCalConfig DeviceUrlCalConfig::fromJson(const QJsonObject& json)
{
    return {string(json, "url"), boolean(json, "enable", false)};
}

const QStringList& DeviceCalendarConfig::keys()
{
    static const QStringList list{"feishu", "dingding", "wecom", "google", "icloud", "outlook"};
    return list;
}

QJsonObject DeviceCalendarConfig::entryJson(int position) const
{
    return isUrlCalendar(position) ? urlCal.at(position).toJson() : calDav.at(position).toJson();
}

QJsonObject DeviceCalendarConfig::toJson() const
{
    QJsonObject infos;
    for (int i = 0; i < keys().size(); ++i)
        infos.insert(keys().at(i), entryJson(i));
    QJsonObject json{{"calendarInfos", infos}};
    if (!calendarOrder.isEmpty())
        json.insert("calendarOrder", toArray(calendarOrder));
    return json;
}

DeviceCalendarConfig DeviceCalendarConfig::fromJson(const QJsonObject& json)
{
    DeviceCalendarConfig config;
    const QJsonObject infos = json.contains("calendarInfos") ? json.value("calendarInfos").toObject() : json;
    for (int i = 0; i < keys().size(); ++i) {
        const QJsonObject entry = infos.value(keys().at(i)).toObject();
        if (isUrlCalendar(i))
            config.urlCal[i] = DeviceUrlCalConfig::fromJson(entry);
        else
            config.calDav[i] = DeviceCalDavConfig::fromJson(entry);
    }
    if (json.value("calendarOrder").isArray())
        config.calendarOrder = integers(json.value("calendarOrder"));
    return config;
}

QJsonObject DeviceWeatherDisplayInfo::toJson() const
{
    return {{"displayTemperature", displayTemperature},
            {"displayHumidity", displayHumidity},
            {"displayPressure", displayPressure},
            {"displayAqi", displayAqi}};
}

DeviceWeatherDisplayInfo DeviceWeatherDisplayInfo::fromJson(const QJsonObject& json)
{
    return {boolean(json, "displayTemperature", true), boolean(json, "displayHumidity", true),
            boolean(json, "displayPressure", true), boolean(json, "displayAqi", true)};
}

QList<int> DeviceAlarmItem::presetRepeatDays(const QString& repeatMode, const QList<int>& days)
{
    if (repeatMode == QLatin1String("daily"))
        return {1, 2, 3, 4, 5, 6, 7};
    if (repeatMode == QLatin1String("workday"))
        return {1, 2, 3, 4, 5};
    if (repeatMode == QLatin1String("weekend"))
        return {6, 7};
    return days;
}

QJsonObject DeviceAlarmItem::toJson() const
{
    return {{"time", time},
            {"enable", enable},
            {"repeatMode", repeatMode},
            {"repeatDays", toArray(presetRepeatDays(repeatMode, repeatDays))}};
}

DeviceAlarmItem DeviceAlarmItem::fromJson(const QJsonObject& json)
{
    DeviceAlarmItem item;
    item.time = string(json, "time");
    item.enable = boolean(json, "enable", false);
    item.repeatMode = string(json, json.contains("repeatMode") ? "repeatMode" : "repeat", "daily");
    const QJsonValue days = json.contains("repeatDays") ? json.value("repeatDays") : json.value("weekdays");
    if (days.isArray())
        item.repeatDays = integers(days);
    if (item.repeatDays.isEmpty())
        item.repeatDays = presetRepeatDays(item.repeatMode, {});
    return item;
}

QString DeviceToolsConfig::groupKey(int deviceIndex)
{
    static const QStringList keys{"clock", "weather", "busy", "scoreboard", "tomato",
                                  "stopwatch", "battery", "soundlight", "ipshow", "alarm"};
    return deviceIndex >= 1 && deviceIndex <= keys.size() ? keys.at(deviceIndex - 1) : QString();
}

int DeviceToolsConfig::deviceIndex(const QString& key)
{
    for (int i = 1; i <= 10; ++i) {
        if (groupKey(i) == key)
            return i;
    }
    return 0;
}

QJsonObject DeviceToolsConfig::groupJson(const QString& key) const
{
    if (key == QLatin1String("weather")) {
        QJsonObject weather{{"enable", weatherEnable}, {"displayInfo", weatherDisplayInfo.toJson()}};
        if (!weatherCity.isEmpty())
            weather.insert("city", weatherCity);
        if (!weatherLat.isEmpty())
            weather.insert("lat", weatherLat);
        if (!weatherLon.isEmpty())
            weather.insert("lon", weatherLon);
        if (!weatherToken.isEmpty())
            weather.insert("token", weatherToken);
        return weather;
    }
    if (key == QLatin1String("clock"))
        return {{"timeFormat", clockTimeFormat}, {"enable", clockEnable}};
    if (key == QLatin1String("busy"))
        return {{"focusTime", busyFocusTime}, {"relaxTime", busyRelaxTime}, {"enable", busyEnable}};
    if (key == QLatin1String("tomato"))
        return {{"focusTime", tomatoFocusTime}, {"relaxTime", tomatoRelaxTime}, {"enable", tomatoEnable}};
    if (key == QLatin1String("alarm")) {
        QJsonArray alarms;
        for (const DeviceAlarmItem& alarm : alarmList)
            alarms.append(alarm.toJson());
        return {{"enable", alarmEnable}, {"alarmList", alarms}};
    }
    const bool enable = key == QLatin1String("scoreboard") ? scoreboardEnable
        : key == QLatin1String("stopwatch")               ? stopwatchEnable
        : key == QLatin1String("battery")                 ? batteryEnable
        : key == QLatin1String("soundlight")              ? soundlightEnable
                                                          : ipshowEnable;
    return {{"enable", enable}};
}

QJsonObject DeviceToolsConfig::toJson() const
{
    QJsonObject infos;
    for (int i = 1; i <= 10; ++i)
        infos.insert(groupKey(i), groupJson(groupKey(i)));
    QJsonObject json{{"toolsInfos", infos}};
    if (!toolsOrder.isEmpty())
        json.insert("toolsOrder", toArray(toolsOrder));
    return json;
}

DeviceToolsConfig DeviceToolsConfig::fromJson(const QJsonObject& json)
{
    DeviceToolsConfig c;
    const QJsonObject infos = json.contains("toolsInfos") ? json.value("toolsInfos").toObject() : json;
    auto group = [&infos](const char* key, const std::function<void(const QJsonObject&)>& read) {
        if (infos.value(key).isObject())
            read(infos.value(key).toObject());
    };
    group("weather", [&c](const QJsonObject& g) {
        c.weatherCity = string(g, "city");
        c.weatherLat = string(g, "lat");
        c.weatherLon = string(g, "lon");
        c.weatherToken = string(g, "token");
        if (g.value("displayInfo").isObject())
            c.weatherDisplayInfo = DeviceWeatherDisplayInfo::fromJson(g.value("displayInfo").toObject());
        c.weatherEnable = boolean(g, "enable", true);
    });
    group("clock", [&c](const QJsonObject& g) {
        c.clockTimeFormat = string(g, "timeFormat", "HH:MM AP");
        c.clockEnable = boolean(g, "enable", true);
    });
    group("busy", [&c](const QJsonObject& g) {
        c.busyFocusTime = string(g, "focusTime", "30");
        c.busyRelaxTime = string(g, "relaxTime", "5");
        c.busyEnable = boolean(g, "enable", false);
    });
    group("tomato", [&c](const QJsonObject& g) {
        c.tomatoFocusTime = string(g, "focusTime", "10");
        c.tomatoRelaxTime = string(g, "relaxTime", "10");
        c.tomatoEnable = boolean(g, "enable", false);
    });
    group("scoreboard", [&c](const QJsonObject& g) { c.scoreboardEnable = boolean(g, "enable", false); });
    group("stopwatch", [&c](const QJsonObject& g) { c.stopwatchEnable = boolean(g, "enable", false); });
    group("battery", [&c](const QJsonObject& g) { c.batteryEnable = boolean(g, "enable", false); });
    group("soundlight", [&c](const QJsonObject& g) { c.soundlightEnable = boolean(g, "enable", false); });
    group("ipshow", [&c](const QJsonObject& g) { c.ipshowEnable = boolean(g, "enable", false); });
    group("alarm", [&c](const QJsonObject& g) {
        c.alarmEnable = boolean(g, "enable", false);
        for (const QJsonValue& alarm : g.value("alarmList").toArray())
            c.alarmList << DeviceAlarmItem::fromJson(alarm.toObject());
    });
    if (json.value("toolsOrder").isArray())
        c.toolsOrder = integers(json.value("toolsOrder"));
    return c;
}

DeviceDiyImageInfo DeviceDiyImageInfo::fromJson(const QJsonObject& json)
{
    return {integer(json, "index", -1), string(json, "format"), boolean(json, "enable", true)};
}

DeviceDiyImageInfos DeviceDiyImageInfos::fromJson(const QJsonObject& json)
{
    DeviceDiyImageInfos infos;
    infos.enable = boolean(json, "enable", true);
    for (const QJsonValue& image : json.value("images").toArray())
        infos.images << DeviceDiyImageInfo::fromJson(image.toObject());
    std::sort(infos.images.begin(), infos.images.end(),
              [](const DeviceDiyImageInfo& a, const DeviceDiyImageInfo& b) { return a.index < b.index; });
    if (json.value("imageOrder").isArray())
        infos.imageOrder = integers(json.value("imageOrder"));
    // Each listed picture is fetched and kept: a listing longer than the clock's slots keeps the
    // lowest slots.
    if (infos.images.size() > kMaxImages || infos.imageOrder.size() > kMaxImages) {
        qCWarning(lcDeviceProtocol) << "The clock lists" << infos.images.size() << "DIY pictures; the first"
                                    << kMaxImages << "are kept";
        infos.images.resize(std::min<qsizetype>(infos.images.size(), kMaxImages));
        infos.imageOrder.resize(std::min<qsizetype>(infos.imageOrder.size(), kMaxImages));
    }
    return infos;
}

QJsonObject DeviceDiyImageItem::toJson() const
{
    QJsonObject json{{"index", index}};
    if (!base64.isEmpty())
        json.insert("base64", base64);
    if (hasEnable)
        json.insert("enable", enable);
    return json;
}

DeviceDiyImageResult DeviceDiyImageResult::fromJson(const QJsonObject& json)
{
    return {integer(json, "index", -1), boolean(json, "success", false), string(json, "action"),
            string(json, "format")};
}

QJsonObject DeviceMqttConfig::toJson() const
{
    return {{"isMqtt", isMqtt}, {"ip", ip}, {"port", port}, {"mqtt_name", mqtt_name}, {"mqtt_pwd", mqtt_pwd},
            {"mqtt_prefix", mqtt_prefix}, {"isHADiscoveryEnabled", isHADiscoveryEnabled}};
}

DeviceMqttConfig DeviceMqttConfig::fromJson(const QJsonObject& json)
{
    return {boolean(json, "isMqtt", false), string(json, "ip"), string(json, "port"),
            string(json, "mqtt_name"), string(json, "mqtt_pwd"), string(json, "mqtt_prefix", "tavelo"),
            boolean(json, "isHADiscoveryEnabled", false)};
}

DeviceFirmwareInfo DeviceFirmwareInfo::fromJson(const QJsonObject& json)
{
    return {boolean(json, "hasUpdate", false), string(json, "ver"), string(json, "downloadUrl"),
            string(json, "md5"), integer(json, "size", 0)};
}
