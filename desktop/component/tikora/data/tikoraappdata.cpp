/*
 * Turns app records, alarms and clock settings into JSON and back, builds the record class that
 * belongs to an app type, and judges a firmware version string. A derived record lets its base
 * write or read the common fields first and then handles its own. Reading is lenient: a missing
 * value or one of the wrong JSON type is replaced by a fallback and reported nowhere. The category
 * and type are written but not read back, so a record must first come from
 * TikoraAppFactory::createApp and then be filled by fromJson, which is also how copy works.
 */
#include "tikoraappdata.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

namespace {

// The fallback stands in for a missing key, null or another JSON type; nothing is converted, so
// the number 5 does not become "5". An empty string is a string and is kept.
QString text(const QJsonObject& json, const char* key, const QString& fallback = QString())
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

// Only a real JSON boolean counts: 1 or "true" gives the fallback.
bool flag(const QJsonObject& json, const char* key, bool fallback)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isBool() ? value.toBool() : fallback;
}

// A number that is not whole or does not fit an int gives the fallback too: 45 is read as 45, but
// 45.5 and "45" are not taken.
int number(const QJsonObject& json, const char* key, int fallback)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

QJsonArray intArray(const QList<int>& list)
{
    QJsonArray array;
    for (int value : list)
        array.append(value);
    return array;
}

// An element that is no whole number becomes 0 instead of being skipped, so the others keep their
// positions: [1, "x", 3] gives 1, 0, 3. Anything but an array gives an empty list.
QList<int> toInts(const QJsonValue& value)
{
    QList<int> list;
    for (const QJsonValue& element : value.toArray())
        list << (element.isDouble() ? element.toInt() : 0);
    return list;
}

} // namespace

QJsonObject TikoraAppData::toJson() const
{
    return {{"category", int(category)}, {"type", int(type)}, {"name", name}, {"enabled", enabled}, {"index", index}};
}

// The type in the JSON is not compared with this object's; the caller has to pair them.
void TikoraAppData::fromJson(const QJsonObject& json)
{
    name = text(json, "name");
    enabled = flag(json, "enabled", false);
    // A missing or negative index leaves the one already set, such as createApp's; one that is
    // present but not a number becomes 0.
    if (json.contains("index")) {
        const int value = json.value("index").isDouble() ? json.value("index").toInt() : 0;
        if (value >= 0)
            index = value;
    }
}

QJsonObject SocialData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    json.insert("userId", userId);
    json.insert("token", token);
    return json;
}

void SocialData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    userId = text(json, "userId");
    token = text(json, "token");
}

QJsonObject ScheduleGenericData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    json.insert("username", username);
    json.insert("password", password);
    json.insert("serverAddress", serverAddress);
    return json;
}

void ScheduleGenericData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    username = text(json, "username");
    password = text(json, "password");
    serverAddress = text(json, "serverAddress");
}

QJsonObject ScheduleUrlData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    json.insert("url", url);
    return json;
}

void ScheduleUrlData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    url = text(json, "url");
}

QJsonObject DiyImageData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    QJsonArray images;
    for (const ImageItemData& image : imageList)
        images.append(image.toJson());
    json.insert("imageList", images);
    // Left out when empty; fromJson turns the missing key back into an empty list.
    if (!imageOrder.isEmpty())
        json.insert("imageOrder", intArray(imageOrder));
    json.insert("url", url);
    return json;
}

void DiyImageData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    // Cleared first, so reading into a record that has been used replaces its pictures instead of
    // adding to them.
    imageList.clear();
    // An element that is no object is read as an empty one, which gives a default picture with
    // index -1, so the list keeps its length.
    for (const QJsonValue& image : json.value("imageList").toArray())
        imageList << ImageItemData::fromJson(image.toObject());
    imageOrder = json.value("imageOrder").isArray() ? toInts(json.value("imageOrder")) : QList<int>();
    url = text(json, "url");
    // Not part of the JSON, so a record made by copy starts with -1 here too.
    changedIndex = -1;
    // The selection is a position in imageList chosen by the editor; a stored record has none.
    selectedIndex = -1;
}

QJsonObject DiyMqttData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    json.insert("addr", addr);
    json.insert("port", port);
    json.insert("user", user);
    json.insert("password", password);
    json.insert("prefix", prefix);
    json.insert("enableHaDiscover", enableHaDiscover);
    return json;
}

void DiyMqttData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    addr = text(json, "addr");
    // The port is text: a JSON number such as 1883 would be read as empty.
    port = text(json, "port");
    user = text(json, "user");
    password = text(json, "password");
    prefix = text(json, "prefix");
    enableHaDiscover = flag(json, "enableHaDiscover", false);
}

QJsonObject ToolWorldClockData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    json.insert("format", format);
    return json;
}

void ToolWorldClockData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    // The current format is the fallback, so a record without the key keeps what it had.
    format = text(json, "format", format);
}

QJsonObject CityData::toJson() const
{
    return {{"city", city}, {"province", province}, {"country", country}, {"latitude", latitude},
            {"longitude", longitude}};
}

void CityData::fromJson(const QJsonObject& json)
{
    // Coordinates are text like the names; a latitude given as a JSON number is read as empty.
    city = text(json, "city");
    province = text(json, "province");
    country = text(json, "country");
    latitude = text(json, "latitude");
    longitude = text(json, "longitude");
}

QJsonObject ToolWeatherData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    json.insert("cityInfo", cityInfo.toJson());
    json.insert("apiKey", apiKey);
    json.insert("temperatureEnable", temperatureEnable);
    json.insert("humidityEnable", humidityEnable);
    json.insert("pressureEnable", pressureEnable);
    json.insert("airQualityIndexEnable", airQualityIndexEnable);
    return json;
}

void ToolWeatherData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    // Without a cityInfo object the present city stays. With one, it is replaced whole: fields it
    // lacks become empty.
    if (json.value("cityInfo").isObject())
        cityInfo.fromJson(json.value("cityInfo").toObject());
    apiKey = text(json, "apiKey");
    temperatureEnable = flag(json, "temperatureEnable", true);
    humidityEnable = flag(json, "humidityEnable", false);
    pressureEnable = flag(json, "pressureEnable", false);
    airQualityIndexEnable = flag(json, "airQualityIndexEnable", false);
}

QJsonObject ToolTomatoClcokData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    json.insert("busyDuration", busyDuration);
    json.insert("restDuration", restDuration);
    return json;
}

void ToolTomatoClcokData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    // Reads the type member, not the JSON, so it must be set before this runs, as createApp does.
    // Missing durations become 45 and 10 for the busy clock, 15 and 5 otherwise.
    const bool busy = type == AppBusyClock;
    busyDuration = number(json, "busyDuration", busy ? 45 : 15);
    restDuration = number(json, "restDuration", busy ? 10 : 5);
}

// Days run from 1 to 7 with 6 and 7 as the weekend, so 1 is Monday. A mode other than the three
// presets returns the given days unchanged.
QList<int> ToolAlarmItem::presetRepeatDays(const QString& mode, const QList<int>& days)
{
    if (mode == QLatin1String("daily"))
        return {1, 2, 3, 4, 5, 6, 7};
    if (mode == QLatin1String("workday"))
        return {1, 2, 3, 4, 5};
    if (mode == QLatin1String("weekend"))
        return {6, 7};
    return days;
}

QJsonObject ToolAlarmItem::toJson() const
{
    // For a preset mode the days written follow the mode, not the member: "workday" with days 1
    // and 3 is stored as 1 to 5.
    return {{"time", time}, {"enable", enable}, {"repeatMode", repeatMode},
            {"repeatDays", intArray(presetRepeatDays(repeatMode, repeatDays))}};
}

ToolAlarmItem ToolAlarmItem::fromJson(const QJsonObject& json)
{
    ToolAlarmItem item;
    item.time = text(json, "time", "07:00");
    item.enable = flag(json, "enable", true);
    // The key "repeat" is looked at only when "repeatMode" is absent; a "repeatMode" that is no
    // string gives "daily" without trying the other key.
    item.repeatMode = text(json, json.contains("repeatMode") ? "repeatMode" : "repeat", "daily");
    const QJsonValue days = json.contains("repeatDays") ? json.value("repeatDays") : json.value("weekdays");
    if (days.isArray())
        item.repeatDays = toInts(days);
    // An empty list is filled from the mode: {"repeat": "weekend", "weekdays": []} ends with days
    // 6 and 7. With a mode that is no preset it stays empty.
    if (item.repeatDays.isEmpty())
        item.repeatDays = presetRepeatDays(item.repeatMode, {});
    return item;
}

QJsonObject ToolAlarmData::toJson() const
{
    QJsonObject json = TikoraAppData::toJson();
    QJsonArray alarms;
    for (const ToolAlarmItem& alarm : alarmList)
        alarms.append(alarm.toJson());
    json.insert("alarmList", alarms);
    return json;
}

void ToolAlarmData::fromJson(const QJsonObject& json)
{
    TikoraAppData::fromJson(json);
    // As with the pictures, a second read replaces the alarms.
    alarmList.clear();
    for (const QJsonValue& alarm : json.value("alarmList").toArray())
        alarmList << ToolAlarmItem::fromJson(alarm.toObject());
}

TikoraAppFactory& TikoraAppFactory::instance()
{
    // Built at the first call and shared from then on; the language makes that first construction
    // happen once even with several threads.
    static TikoraAppFactory factory;
    return factory;
}

// The loops give 9, 6 and 10 types, which with the two DIY ones makes 27. A new type also needs an
// entry in getAppName, a range in getAppCategory and a branch in createApp.
QList<TikoraAppType> TikoraAppFactory::allTypes()
{
    QList<TikoraAppType> types;
    for (int t = 0; t <= 8; ++t)
        types << TikoraAppType(t);
    for (int t = 100; t <= 105; ++t)
        types << TikoraAppType(t);
    types << AppDiyImage << AppDiyMqtt;
    for (int t = 300; t <= 309; ++t)
        types << TikoraAppType(t);
    return types;
}

QString TikoraAppFactory::getAppName(TikoraAppType type) const
{
    // The table is built once and holds the source texts; the translation is looked up at each
    // call, so a translator installed later takes effect for names asked for afterwards.
    static const QHash<int, const char*> names{
        {0, "小红书粉丝数"}, {1, "Bilibili粉丝数"}, {2, "微博粉丝数"}, {3, "抖音粉丝数"},
        {4, "YouTube粉丝数"}, {5, "Instagram粉丝数"}, {6, "Facebook粉丝数"}, {7, "TikTok粉丝数"},
        {8, "X粉丝数"}, {100, "飞书"}, {101, "钉钉"}, {102, "企业微信"}, {103, "Google日历"},
        {104, "iCloud日历"}, {105, "Outlook"}, {200, "图像创作"}, {201, "MQTT"}, {300, "世界时间"},
        {301, "天气"}, {302, "记分板"}, {303, "秒表"}, {304, "番茄时钟"}, {305, "BUSY时钟"},
        {306, "拾音灯"}, {307, "电池电量"}, {308, "本地IP"}, {309, "闹钟"}};
    const auto it = names.constFind(int(type));
    if (it == names.cend())
        return QStringLiteral("Unknown");
    return QCoreApplication::translate("TikoraStrTranslations", it.value());
}

TikoraAppCategory TikoraAppFactory::getAppCategory(TikoraAppType type) const
{
    // Unsigned, so a negative type becomes a huge number and falls through to CategoryTools
    // instead of passing as below 100.
    const quint32 value = quint32(int(type));
    if (value < 100)
        return CategorySocial;
    if (value < 200)
        return CategorySchedule;
    if (value < 300)
        return CategoryDiy;
    return CategoryTools;
}

// The order of the branches matters: single types are tested before the ranges around them, so 103
// gets a URL record although it lies within 100 to 104. Likewise 304 and 305 are taken before 302
// to 308.
std::shared_ptr<TikoraAppData> TikoraAppFactory::createApp(TikoraAppType type) const
{
    std::shared_ptr<TikoraAppData> app;
    const int t = int(type);
    if (t >= 0 && t <= 8) {
        app = std::make_shared<SocialData>();
    } else if (t == 103 || t == 105) {
        app = std::make_shared<ScheduleUrlData>();
    } else if (t >= 100 && t <= 104) {
        app = std::make_shared<ScheduleGenericData>();
    } else if (t == 200) {
        app = std::make_shared<DiyImageData>();
    } else if (t == 201) {
        app = std::make_shared<DiyMqttData>();
    } else if (t == 300) {
        app = std::make_shared<ToolWorldClockData>();
    } else if (t == 301) {
        app = std::make_shared<ToolWeatherData>();
    } else if (t == 304 || t == 305) {
        // Held by its own class until the durations are set, since app points to the base. Type
        // 305 gets the same 45 and 10 that fromJson falls back to.
        auto tomato = std::make_shared<ToolTomatoClcokData>();
        if (t == 305) {
            tomato->busyDuration = 45;
            tomato->restDuration = 10;
        }
        app = tomato;
    } else if (t == 309) {
        app = std::make_shared<ToolAlarmData>();
    } else if (t >= 302 && t <= 308) {
        app = std::make_shared<ToolGenericData>();
    } else {
        // A number outside the known ranges, such as 9 or 310, gives null, so callers check before
        // use.
        return nullptr;
    }
    app->category = getAppCategory(type);
    app->type = type;
    // The place within the type's hundred, provided the categories count 0 to 3 in the order of
    // getAppCategory: 305 in category 3 gives 5.
    app->index = t - 100 * int(app->category);
    app->enabled = false;
    app->name = getAppName(type);
    return app;
}

std::shared_ptr<TikoraAppData> TikoraAppFactory::copy(const TikoraAppData& app)
{
    // Goes by way of JSON, so the copy gets what toJson writes and fromJson reads; members outside
    // the JSON do not come along. Null when the type is unknown.
    std::shared_ptr<TikoraAppData> copy = instance().createApp(app.type);
    if (copy)
        copy->fromJson(app.toJson());
    return copy;
}

GeneralSettingsData::GeneralSettingsData() : SettingsData(SettingsGeneral)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The offset is taken for this moment, so daylight saving time counts: 28800 s gives 8 and
    // "UTC+8", -18000 s gives "UTC-5".
    timeZone = getTimeZoneString(QTimeZone::systemTimeZone().offsetFromUtc(now) / 3600);
}

QString GeneralSettingsData::getTimeZoneString(int hours)
{
    // The minus sign stands in the text already, so the number is negated to avoid a second one.
    // Zero is written "UTC+0".
    return hours < 0 ? QStringLiteral("UTC-%1").arg(-hours) : QStringLiteral("UTC+%1").arg(hours);
}

QJsonObject TimezoneExData::toJson() const
{
    return {{"location", location}, {"customPosixEnabled", customPosixEnabled}, {"customPosix", customPosix}};
}

void TimezoneExData::fromJson(const QJsonObject& json)
{
    location = text(json, "location");
    customPosixEnabled = flag(json, "customPosixEnabled", false);
    customPosix = text(json, "customPosix");
}

QJsonObject BrightnessData::toJson() const
{
    return {{"level", level}, {"low", low}, {"mid", mid}, {"high", high}};
}

// A missing level keeps the present one, while missing steps go back to 20, 60 and 100 whatever
// they were.
void BrightnessData::fromJson(const QJsonObject& json)
{
    level = text(json, "level", level);
    low = number(json, "low", 20);
    mid = number(json, "mid", 60);
    high = number(json, "high", 100);
}

QJsonObject NightModeData::toJson() const
{
    return {{"enable", enable}, {"startTime", startTime}, {"endTime", endTime}};
}

void NightModeData::fromJson(const QJsonObject& json)
{
    enable = flag(json, "enable", false);
    startTime = text(json, "startTime", QStringLiteral("22:00"));
    endTime = text(json, "endTime", QStringLiteral("07:00"));
}

QJsonObject GeneralSettingsData::toJson() const
{
    return {{"timeZone", timeZone},
            {"timezoneEx", timezoneEx.toJson()},
            {"dateFormat", dateFormat},
            {"brightness", brightness.toJson()},
            {"autoPageSpeed", autoPageSpeed},
            {"volume", volume},
            {"scrollSpeed", scrollSpeed},
            {"weekStart", weekStart},
            {"showWeek", showWeek},
            {"lowerPowerMode", lowerPowerMode},
            {"nightMode", nightMode.toJson()}};
}

// Expects a whole record, not a patch: {"volume": 30} alone also sets autoPageSpeed to 0 and
// showWeek to true. The time zone and date format keep their present values when missing.
void GeneralSettingsData::fromJson(const QJsonObject& json)
{
    timeZone = text(json, "timeZone", timeZone);
    // A missing object is read as an empty one, so the nested settings go to their fallbacks
    // rather than staying as they are; the same holds for brightness and nightMode.
    timezoneEx.fromJson(json.value("timezoneEx").toObject());
    dateFormat = text(json, "dateFormat", dateFormat);
    brightness.fromJson(json.value("brightness").toObject());
    autoPageSpeed = number(json, "autoPageSpeed", 0);
    scrollSpeed = number(json, "scrollSpeed", 0);
    weekStart = number(json, "weekStart", 0);
    showWeek = flag(json, "showWeek", true);
    lowerPowerMode = flag(json, "lowerPowerMode", true);
    volume = number(json, "volume", 0);
    nightMode.fromJson(json.value("nightMode").toObject());
}

QJsonObject AboutData::toJson() const
{
    return {{"ip", ip}, {"mac", mac}, {"devSn", devSn}, {"appVer", appVer}, {"mcuVer", mcuVer}};
}

void AboutData::fromJson(const QJsonObject& json)
{
    ip = text(json, "ip");
    mac = text(json, "mac");
    devSn = text(json, "devSn");
    appVer = text(json, "appVer");
    mcuVer = text(json, "mcuVer");
}

// True for versions above 2.0.0, compared number by number: "V2.0.1" and "2.1" pass, "2.0.0" and
// "1.9.9" do not.
bool appVerSupportsV114(const QString& appVer)
{
    // An unknown version counts as supported. Blanks alone do not get here: they are trimmed below
    // and end as 0.0.0, which is false.
    if (appVer.isEmpty())
        return true;
    QString version = appVer.trimmed();
    if (version.startsWith(QLatin1Char('V')) || version.startsWith(QLatin1Char('v')))
        version.remove(0, 1);
    // Empty parts are kept so that later numbers stay in place: "2..1" is read as 2, 0, 1.
    const QStringList parts = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        const int value = parts.at(i).toInt(&ok, 10);
        // A part that is not purely a number counts as 0, so "2.0.1-beta" is read as 2.0.0 and
        // gives false. Missing parts stay 0 and a fourth one is ignored.
        numbers[i] = ok ? value : 0;
    }
    // The first number that differs from 2.0.0 decides, so later parts matter only while the
    // earlier ones are equal.
    if (numbers[0] != 2)
        return numbers[0] > 2;
    if (numbers[1] != 0)
        return numbers[1] > 0;
    return numbers[2] > 0;
}
