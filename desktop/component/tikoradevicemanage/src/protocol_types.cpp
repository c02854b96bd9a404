/*
 * Converts settings and device data between QVariantMap and plain structs: fromMap fills a struct
 * from a received map, toMap builds the map to send. Simple structs overwrite all the fields they
 * read, so a missing key resets its field, whereas the calendar, app order and tools containers
 * leave a section alone when its key is absent. On the way out empty texts are mostly dropped,
 * while numbers and flags are mostly written. Key lists and field tables are paired by position
 * and must be kept in the same order.
 */
#include "protocol_types.h"

#include <QDebug>

namespace {

// Since an empty text leaves no key at all, the resulting map cannot tell "cleared" from "not
// set".
void putText(QVariantMap &map, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        map.insert(key, value);
}

// A missing key yields an empty string, which putText drops again on the way out.
QString text(const QVariantMap &map, const QString &key)
{
    return map.value(key).toString();
}

}  // namespace

// The defaults apply to absent keys and replace what the struct held: a map with only a volume
// sets brightness back to 5. A value that is present but not a number becomes 0, not the default.
// Ranges are not checked.
void GlobalConfig::fromMap(const QVariantMap &map)
{
    dateFormat = text(map, Config::DATE_FORMAT);
    timeFormat = text(map, Config::TIME_FORMAT);
    brightness = map.value(Config::BRIGHTNESS, 5).toInt();
    volume = map.value(Config::VOLUME, 3).toInt();
    timezone = text(map, Config::TIMEZONE);
    scrollSpeed = map.value(Config::SCROLL_SPEED, 7).toInt();
    carouselSpeed = map.value(Config::CAROUSEL_SPEED, 60).toInt();
    showWeek = map.value(Config::SHOW_WEEK, true).toBool();
    weekStart = map.value(Config::WEEK_START, 1).toInt();
}

QVariantMap GlobalConfig::toMap() const
{
    QVariantMap map;
    putText(map, Config::DATE_FORMAT, dateFormat);
    putText(map, Config::TIME_FORMAT, timeFormat);
    // Numbers and the flag are written even when 0 or false, so such settings do reach the
    // receiver.
    map.insert(Config::BRIGHTNESS, brightness);
    map.insert(Config::VOLUME, volume);
    putText(map, Config::TIMEZONE, timezone);
    map.insert(Config::SCROLL_SPEED, scrollSpeed);
    map.insert(Config::CAROUSEL_SPEED, carouselSpeed);
    map.insert(Config::SHOW_WEEK, showWeek);
    map.insert(Config::WEEK_START, weekStart);
    return map;
}

namespace {
// The order must match the fields array in SocialConfig::field: position i here belongs to index i
// + 1 there.
const QStringList &socialKeys()
{
    static const QStringList keys{Social::XHS,       Social::DOUYIN,   Social::BILIBILI, Social::WEIBO, Social::YOUTUBE,
                                  Social::INSTAGRAM, Social::FACEBOOK, Social::TIKTOK,   Social::X};
    return keys;
}
}  // namespace

// Indexes start at 1: 1 gives xhs, 9 gives x, and 0 or 10 gives null. The pointer leads into this
// object and is valid only as long as it lives.
QString *SocialConfig::field(int index)
{
    QString *fields[] = {&xhs, &douyin, &bilibili, &weibo, &youtube, &instagram, &facebook, &tiktok, &x};
    return index >= 1 && index <= 9 ? fields[index - 1] : nullptr;
}

// Replaces all nine texts, so a platform missing from the map ends up empty. The loop stays within
// 1 to 9, where field is never null.
void SocialConfig::fromMap(const QVariantMap &map)
{
    for (int i = 1; i <= 9; ++i)
        *field(i) = text(map, socialKeys().at(i - 1));
}

QVariantMap SocialConfig::toMap() const
{
    QVariantMap map;
    // The cast only lets the const method reuse field; nothing is written through it.
    auto *self = const_cast<SocialConfig *>(this);
    for (int i = 1; i <= 9; ++i)
        putText(map, socialKeys().at(i - 1), *self->field(i));
    return map;
}

// A bad index logs a warning, returns false and changes nothing.
bool SocialConfig::setByIndex(int index, const QString &value)
{
    QString *target = field(index);
    if (!target) {
        qWarning() << "Invalid social index:" << index;
        return false;
    }
    *target = value;
    return true;
}

// The range is checked for the enum too, since a cast can give it any integer.
bool SocialConfig::setByIndex(Social::Index index, const QString &value)
{
    QString *target = field(int(index));
    if (!target) {
        qWarning() << "Invalid Social::Index:" << int(index);
        return false;
    }
    *target = value;
    return true;
}

// On a bad index value keeps what the caller had in it.
bool SocialConfig::getByIndex(int index, QString &value) const
{
    const QString *source = const_cast<SocialConfig *>(this)->field(index);
    if (!source) {
        qWarning() << "Invalid social index:" << index;
        return false;
    }
    value = *source;
    return true;
}

// A bad index gives an empty string, just as an empty field does; use the other overload where the
// difference matters.
QString SocialConfig::getByIndex(Social::Index index) const
{
    const QString *source = const_cast<SocialConfig *>(this)->field(int(index));
    if (!source) {
        qWarning() << "Invalid Social::Index:" << int(index);
        return QString();
    }
    return *source;
}

// Replaces the account as a whole: a map with only a username empties password, server and url.
void CalendarAccount::fromMap(const QVariantMap &map)
{
    username = text(map, Calendar::Account::USERNAME);
    password = text(map, Calendar::Account::PASSWORD);
    server = text(map, Calendar::Account::SERVER);
    url = text(map, Calendar::Account::URL);
}

// Four empty texts give an empty map, by which CalendarConfig::toMap knows to skip the provider.
QVariantMap CalendarAccount::toMap() const
{
    QVariantMap map;
    putText(map, Calendar::Account::USERNAME, username);
    putText(map, Calendar::Account::PASSWORD, password);
    putText(map, Calendar::Account::SERVER, server);
    putText(map, Calendar::Account::URL, url);
    return map;
}

namespace {
// Same order as the accounts array in CalendarConfig::account, which uses the position found here.
const QStringList &calendarKeys()
{
    static const QStringList keys{Calendar::FEISHU, Calendar::DINGDING, Calendar::WECOM,
                                  Calendar::GOOGLE, Calendar::ICLOUD,   Calendar::OUTLOOK};
    return keys;
}
}  // namespace

// Returns null for a name that is not among the keys; the match is case-sensitive. The pointer
// leads into this config.
CalendarAccount *CalendarConfig::account(const QString &provider)
{
    CalendarAccount *accounts[] = {&feishu, &dingding, &wecom, &google, &icloud, &outlook};
    const int index = calendarKeys().indexOf(provider);
    return index >= 0 ? accounts[index] : nullptr;
}

// A provider absent from the map keeps its account, while one that is present is replaced whole.
// The result of account needs no null test because the keys come from the very list it searches.
void CalendarConfig::fromMap(const QVariantMap &map)
{
    for (const QString &key : calendarKeys()) {
        if (map.contains(key))
            account(key)->fromMap(map.value(key).toMap());
    }
}

QVariantMap CalendarConfig::toMap() const
{
    QVariantMap map;
    auto *self = const_cast<CalendarConfig *>(this);
    for (const QString &key : calendarKeys()) {
        const QVariantMap entry = self->account(key)->toMap();
        if (!entry.isEmpty())
            map.insert(key, entry);
    }
    return map;
}

void DIYImage::fromMap(const QVariantMap &map)
{
    // -1 marks an image that came without an index, as 0 could be a real one.
    index = map.value(DIY::INDEX, -1).toInt();
    base64 = text(map, DIY::BASE64);
    format = text(map, DIY::FORMAT);
}

QVariantMap DIYImage::toMap() const
{
    QVariantMap map;
    map.insert(DIY::INDEX, index);
    putText(map, DIY::BASE64, base64);
    return map;
}

// A result without a success flag counts as failed. A missing index reads as 0 here, not as -1 as
// in DIYImage.
void DIYImageResult::fromMap(const QVariantMap &map)
{
    index = map.value(DIY::INDEX, 0).toInt();
    success = map.value(DIY::SUCCESS, false).toBool();
    action = text(map, DIY::ACTION);
    format = text(map, DIY::FORMAT);
}

void AppOrderConfig::fromMap(const QVariantMap &map)
{
    // Pairs each key with a pointer to its list, so one loop serves all four; a further list needs
    // an entry here and in toMap.
    const QList<QPair<QString, QList<int> *>> lists{
        {AppOrder::SOCIAL, &social}, {AppOrder::CALENDAR, &calendar}, {AppOrder::DIY, &diy}, {AppOrder::TOOLS, &tools}};
    for (const auto &[key, list] : lists) {
        if (!map.contains(key))
            continue;
        // Replaces the old order instead of adding to it. A key with an empty list therefore
        // clears the order, while a missing key keeps it.
        list->clear();
        for (const QVariant &value : map.value(key).toList())
            list->append(value.toInt());
    }
}

QVariantMap AppOrderConfig::toMap() const
{
    QVariantMap map;
    const QList<QPair<QString, const QList<int> *>> lists{
        {AppOrder::SOCIAL, &social}, {AppOrder::CALENDAR, &calendar}, {AppOrder::DIY, &diy}, {AppOrder::TOOLS, &tools}};
    for (const auto &[key, list] : lists) {
        // An empty order is left out: with social {3, 1} and the rest empty, the map holds the
        // social key alone. A receiver that reads it like fromMap would keep its former order for
        // the others.
        if (list->isEmpty())
            continue;
        QVariantList values;
        for (int v : *list)
            values << v;
        map.insert(key, values);
    }
    return map;
}

void WeatherConfig::fromMap(const QVariantMap &map)
{
    city = text(map, Tools::CITY);
}

QVariantMap WeatherConfig::toMap() const
{
    QVariantMap map;
    putText(map, Tools::CITY, city);
    return map;
}

void BusyConfig::fromMap(const QVariantMap &map)
{
    busyTime = text(map, Tools::BUSY_TIME);
    resetTime = text(map, Tools::RESET_TIME);
}

QVariantMap BusyConfig::toMap() const
{
    // One set time is enough here and both are then written; ToolsConfig::toMap is stricter and
    // asks for both.
    if (!isTimeSet(busyTime) && !isTimeSet(resetTime))
        return {};
    return {{Tools::BUSY_TIME, busyTime}, {Tools::RESET_TIME, resetTime}};
}

void TomatoConfig::fromMap(const QVariantMap &map)
{
    minutes = text(map, Tools::MINUTES);
    seconds = text(map, Tools::SECONDS);
}

QVariantMap TomatoConfig::toMap() const
{
    if (!isTimeSet(minutes) && !isTimeSet(seconds))
        return {};
    return {{Tools::MINUTES, minutes}, {Tools::SECONDS, seconds}};
}

// Stores plain decimal text without padding or range check: setTime(5, 0) gives "5" and "0".
void TomatoConfig::setTime(int m, int s)
{
    minutes = QString::number(m);
    seconds = QString::number(s);
}

ToolsConfig::ToolsConfig()
{
    busy.busyTime = busy.resetTime = QStringLiteral("0");
    tomato.minutes = tomato.seconds = QStringLiteral("0");
}

// A tool absent from the map keeps its values, but a present one is read whole: a busy section
// with only the busy time empties the reset time.
void ToolsConfig::fromMap(const QVariantMap &map)
{
    if (map.contains(Tools::WEATHER))
        weather.fromMap(map.value(Tools::WEATHER).toMap());
    if (map.contains(Tools::BUSY))
        busy.fromMap(map.value(Tools::BUSY).toMap());
    if (map.contains(Tools::TOMATO))
        tomato.fromMap(map.value(Tools::TOMATO).toMap());
}

// The three conditions here are those of hasData and merge. Change them together, so that hasData
// stays true exactly when this map is not empty.
QVariantMap ToolsConfig::toMap() const
{
    QVariantMap map;
    if (!weather.city.isEmpty())
        map.insert(Tools::WEATHER, weather.toMap());
    if (isTimeSet(busy.busyTime) && isTimeSet(busy.resetTime))
        map.insert(Tools::BUSY, busy.toMap());
    // A tomato time of 0 minutes and some seconds is a time all the same.
    if (isTimeSet(tomato.minutes) || isTimeSet(tomato.seconds))
        map.insert(Tools::TOMATO, tomato.toMap());
    return map;
}

bool ToolsConfig::hasData() const
{
    return !weather.city.isEmpty() || (isTimeSet(busy.busyTime) && isTimeSet(busy.resetTime))
           || isTimeSet(tomato.minutes) || isTimeSet(tomato.seconds);
}

// Takes over only the tools that other has set, so an unset one never erases a value here. Busy
// and tomato are copied as pairs, which keeps new minutes from being mixed with old seconds.
void ToolsConfig::merge(const ToolsConfig &other)
{
    if (!other.weather.city.isEmpty())
        weather.city = other.weather.city;
    if (isTimeSet(other.busy.busyTime) && isTimeSet(other.busy.resetTime))
        busy = other.busy;
    if (isTimeSet(other.tomato.minutes) || isTimeSet(other.tomato.seconds))
        tomato = other.tomato;
}

// Missing flags read as false and missing texts as empty, so a partial map does not preserve
// earlier settings. The port stays text and is not checked as a number.
void MQTTConfig::fromMap(const QVariantMap &map)
{
    isMqtt = map.value(MQTT::IS_MQTT, false).toBool();
    ip = text(map, MQTT::IP);
    port = text(map, MQTT::PORT);
    name = text(map, MQTT::NAME);
    password = text(map, MQTT::PASSWORD);
    prefix = text(map, MQTT::PREFIX);
    haDiscovery = map.value(MQTT::HA_DISCOVERY, false).toBool();
}

QVariantMap MQTTConfig::toMap() const
{
    QVariantMap map;
    // Both flags are written even when false, so that switching off is sent as well.
    map.insert(MQTT::IS_MQTT, isMqtt);
    putText(map, MQTT::IP, ip);
    putText(map, MQTT::PORT, port);
    putText(map, MQTT::NAME, name);
    putText(map, MQTT::PASSWORD, password);
    putText(map, MQTT::PREFIX, prefix);
    map.insert(MQTT::HA_DISCOVERY, haDiscovery);
    return map;
}

void Device_Info::fromMap(const QVariantMap &map)
{
    devSn = text(map, Device::SN);
    ssid = text(map, Device::SSID);
    ip = text(map, Device::IP);
    mac = text(map, Device::MAC);
    mcuVer = text(map, Device::MCU_VER);
    appVer = text(map, Device::APP_VER);
}

// Writes the content and, beyond it, only what differs from the values compared below. A receiver
// has to assume the same values for absent keys, so changing one here alters how texts without
// that key are shown.
QVariantMap CustomAppText::toMap() const
{
    QVariantMap map;
    map.insert(CustomApp::Text::CONTENT, content);
    if (fontHeight != 10)
        map.insert(CustomApp::Text::FONT_HEIGHT, fontHeight);
    // Because -1000 means "leave out", it cannot be sent as a coordinate; 0 is sent like any other
    // position.
    if (x != -1000)
        map.insert(CustomApp::Text::X, x);
    if (y != -1000)
        map.insert(CustomApp::Text::Y, y);
    // The texts are compared by case: "#ffffff" is the same colour but is still written.
    if (color != QLatin1String("#FFFFFF"))
        map.insert(CustomApp::Text::COLOR, color);
    if (align != QLatin1String("left"))
        map.insert(CustomApp::Text::ALIGN, align);
    if (valign != QLatin1String("top"))
        map.insert(CustomApp::Text::VALIGN, valign);
    if (rect != QList<int>{0, 0, 52, 16}) {
        QVariantList values;
        for (int v : rect)
            values << v;
        map.insert(CustomApp::Text::RECT, values);
    }
    if (charSpacing != 1)
        map.insert(CustomApp::Text::CHAR_SPACING, charSpacing);
    return map;
}

QVariantMap CustomAppImage::toMap() const
{
    return {{CustomApp::Image::DATA, data}, {CustomApp::Image::POSITION, QVariantList{x, y}}};
}

QVariantList CustomAppDraw::toList() const
{
    // type is the position in this list: 0 is a point, 3 a filled rectangle, 7 a bitmap.
    // Reordering the list changes what existing type numbers draw.
    static const QStringList codes{CustomApp::Draw::POINT,  CustomApp::Draw::LINE,        CustomApp::Draw::RECT,
                                   CustomApp::Draw::FILL_RECT, CustomApp::Draw::CIRCLE, CustomApp::Draw::FILL_CIRCLE,
                                   CustomApp::Draw::TEXT,   CustomApp::Draw::BITMAP};
    QVariantList out;
    // A type outside 0 to 7 yields an empty code instead of none, so the parameters do not slide
    // into the place of the code.
    out << (type >= 0 && type < codes.size() ? codes.at(type) : QString());
    out << params;
    return out;
}

QVariantMap CustomAppConfig::toMap() const
{
    QVariantMap map;
    map.insert(CustomApp::DURATION, duration);
    // Empty collections leave no key, while the duration is sent in any case.
    if (!texts.isEmpty()) {
        QVariantList list;
        for (const CustomAppText &t : texts)
            list << t.toMap();
        map.insert(CustomApp::TEXT, list);
    }
    if (!images.isEmpty()) {
        QVariantList list;
        for (const CustomAppImage &i : images)
            list << i.toMap();
        map.insert(CustomApp::IMAGE, list);
    }
    if (!draws.isEmpty()) {
        QVariantList flat;
        // Appending one list to another joins their elements, so all drawings form a single flat
        // list of code, parameters, code, parameters. Texts and images above stay separate maps.
        for (const CustomAppDraw &d : draws)
            flat << d.toList();
        map.insert(CustomApp::DRAW, flat);
    }
    return map;
}
