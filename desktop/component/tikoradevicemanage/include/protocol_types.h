/*
 * Gives the clock's HTTP API its vocabulary: request paths, the key strings of each JSON object,
 * and plain structs for the decoded values. An answer travels from a QVariantMap into a struct
 * through fromMap; a change travels back through toMap, or toList for a draw command.
 * DIYImageResult and Device_Info can only be read, so they have no toMap, while the custom app
 * records can only be sent and have no fromMap. The structs share no state and hold their members
 * by value, so a copy is independent of its source.
 */
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The records the desk clock's LAN API exchanges, with the JSON keys they use. fromMap reads the
// data of an answer (missing or mistyped values fall back to defaults); toMap builds a request
// body (texts only when non-empty).

namespace API::Endpoint {
// Inline makes each name one object shared by all translation units that include the header,
// instead of a copy in each. The paths start with a slash and carry no host or port.
inline const QString GET_CONFIG = QStringLiteral("/getConfig");
inline const QString SET_CONFIG = QStringLiteral("/setConfig");
inline const QString GET_SOCIAL = QStringLiteral("/getSocial");
inline const QString SET_SOCIAL = QStringLiteral("/setSocial");
inline const QString GET_CALENDAR = QStringLiteral("/getCalendar");
inline const QString SET_CALENDAR = QStringLiteral("/setCalendar");
inline const QString SET_DIY = QStringLiteral("/setDiyImages");
inline const QString GET_DIY = QStringLiteral("/getDiyImages");
inline const QString GET_APP_ORDER = QStringLiteral("/getAppOrder");
inline const QString SET_APP_ORDER = QStringLiteral("/setAppOrder");
inline const QString GET_TOOLS = QStringLiteral("/getToolsConfig");
inline const QString SET_TOOLS = QStringLiteral("/setToolsConfig");
inline const QString GET_MQTT = QStringLiteral("/getMqttConfig");
inline const QString SET_MQTT = QStringLiteral("/setMqttConfig");
inline const QString GET_BASE = QStringLiteral("/getBase");
inline const QString CUSTOM_APP = QStringLiteral("/api/custom");
inline const QString CUSTOM_LIST = QStringLiteral("/api/customList");
inline const QString SET_BLUETOOTH = QStringLiteral("/setBluetooth");
inline const QString SET_WIFI_CONFIG = QStringLiteral("/setWifiConfig");
inline const QString CHECK_UPDATE = QStringLiteral("/checkUpdate");
inline const QString UPDATE = QStringLiteral("/update");
}  // namespace API::Endpoint

namespace Response {
inline const QString CODE = QStringLiteral("code");
inline const QString MESSAGE = QStringLiteral("message");
inline const QString RESULTS = QStringLiteral("results");
}  // namespace Response

namespace Config {
inline const QString DATE_FORMAT = QStringLiteral("dateFormat");
inline const QString TIME_FORMAT = QStringLiteral("timeFormat");
inline const QString BRIGHTNESS = QStringLiteral("brightness");
inline const QString VOLUME = QStringLiteral("volume");
inline const QString TIMEZONE = QStringLiteral("timezone");
inline const QString SCROLL_SPEED = QStringLiteral("scrollSpeed");
inline const QString CAROUSEL_SPEED = QStringLiteral("carouselSpeed");
inline const QString SHOW_WEEK = QStringLiteral("showWeek");
inline const QString WEEK_START = QStringLiteral("weekStart");
}  // namespace Config

namespace Social {
// Keys of the social object, in the same order as the Index enumerators below and the members of
// SocialConfig; a new platform has to be added to all three.
inline const QString XHS = QStringLiteral("xhs");
inline const QString DOUYIN = QStringLiteral("douyin");
inline const QString BILIBILI = QStringLiteral("bilibili");
inline const QString WEIBO = QStringLiteral("weibo");
inline const QString YOUTUBE = QStringLiteral("youtube");
inline const QString INSTAGRAM = QStringLiteral("instagram");
inline const QString FACEBOOK = QStringLiteral("facebook");
inline const QString TIKTOK = QStringLiteral("tiktok");
inline const QString X = QStringLiteral("x");
// Counts from 1, so Bilibili is 3, XAccount is 9, and 0 names no platform. The enum is unscoped
// and its enumerators share the namespace with the key strings: the last one cannot be called X,
// because X is already a string there.
enum Index { Xhs = 1, Douyin, Bilibili, Weibo, Youtube, Instagram, Facebook, Tiktok, XAccount };
}  // namespace Social

namespace Calendar {
// Provider keys; each has a CalendarAccount member of the same name in CalendarConfig, and
// CalendarConfig::account() takes the same texts.
inline const QString FEISHU = QStringLiteral("feishu");
inline const QString DINGDING = QStringLiteral("dingding");
inline const QString WECOM = QStringLiteral("wecom");
inline const QString GOOGLE = QStringLiteral("google");
inline const QString ICLOUD = QStringLiteral("icloud");
inline const QString OUTLOOK = QStringLiteral("outlook");
namespace Account {
inline const QString USERNAME = QStringLiteral("username");
inline const QString PASSWORD = QStringLiteral("password");
inline const QString SERVER = QStringLiteral("server");
inline const QString URL = QStringLiteral("url");
}  // namespace Account
}  // namespace Calendar

namespace DIY {
inline const QString INDEX = QStringLiteral("index");
inline const QString BASE64 = QStringLiteral("base64");
inline const QString FORMAT = QStringLiteral("format");
inline const QString IMAGES = QStringLiteral("images");
inline const QString RESULTS = QStringLiteral("results");
inline const QString SUCCESS = QStringLiteral("success");
inline const QString ACTION = QStringLiteral("action");
namespace Format {
inline const QString PNG = QStringLiteral("png");
inline const QString GIF = QStringLiteral("gif");
}  // namespace Format
namespace Action {
inline const QString SAVED = QStringLiteral("saved");
inline const QString DELETED = QStringLiteral("deleted");
}  // namespace Action
}  // namespace DIY

namespace AppOrder {
inline const QString SOCIAL = QStringLiteral("social");
inline const QString CALENDAR = QStringLiteral("calendar");
inline const QString DIY = QStringLiteral("diy");
inline const QString TOOLS = QStringLiteral("tools");
}  // namespace AppOrder

namespace Tools {
// One flat list for two levels of keys: weather, busy and tomato name the tools, the rest name
// values inside them. city belongs to WeatherConfig, busyTime and resetTime to BusyConfig, minutes
// and seconds to TomatoConfig.
inline const QString WEATHER = QStringLiteral("weather");
inline const QString BUSY = QStringLiteral("busy");
inline const QString TOMATO = QStringLiteral("tomato");
inline const QString CITY = QStringLiteral("city");
inline const QString BUSY_TIME = QStringLiteral("busyTime");
inline const QString RESET_TIME = QStringLiteral("resetTime");
inline const QString MINUTES = QStringLiteral("minutes");
inline const QString SECONDS = QStringLiteral("seconds");
}  // namespace Tools

namespace MQTT {
inline const QString IS_MQTT = QStringLiteral("isMqtt");
inline const QString IP = QStringLiteral("ip");
inline const QString PORT = QStringLiteral("port");
// From here on the key differs from the member of MQTTConfig it stands for: name, password and
// prefix carry "mqtt_" on the wire, and haDiscovery is "isHADiscoveryEnabled". Use the constants
// rather than deriving a key from a member's name.
inline const QString NAME = QStringLiteral("mqtt_name");
inline const QString PASSWORD = QStringLiteral("mqtt_pwd");
inline const QString PREFIX = QStringLiteral("mqtt_prefix");
inline const QString HA_DISCOVERY = QStringLiteral("isHADiscoveryEnabled");
}  // namespace MQTT

namespace Device {
inline const QString SN = QStringLiteral("devSn");
inline const QString SSID = QStringLiteral("ssid");
inline const QString IP = QStringLiteral("ip");
inline const QString MAC = QStringLiteral("mac");
inline const QString MCU_VER = QStringLiteral("mcuVer");
inline const QString APP_VER = QStringLiteral("appVer");
}  // namespace Device

namespace CustomApp {
inline const QString NAME = QStringLiteral("name");
inline const QString DURATION = QStringLiteral("duration");
inline const QString TEXT = QStringLiteral("text");
inline const QString IMAGE = QStringLiteral("image");
inline const QString DRAW = QStringLiteral("draw");
inline const QString APPS = QStringLiteral("apps");
inline const QString COUNT = QStringLiteral("count");
namespace Text {
inline const QString CONTENT = QStringLiteral("content");
inline const QString FONT_HEIGHT = QStringLiteral("fontHeight");
inline const QString X = QStringLiteral("x");
inline const QString Y = QStringLiteral("y");
inline const QString COLOR = QStringLiteral("color");
inline const QString ALIGN = QStringLiteral("align");
inline const QString VALIGN = QStringLiteral("valign");
inline const QString RECT = QStringLiteral("rect");
inline const QString CHAR_SPACING = QStringLiteral("charSpacing");
namespace Align {
inline const QString LEFT = QStringLiteral("left");
inline const QString CENTER = QStringLiteral("center");
inline const QString RIGHT = QStringLiteral("right");
}  // namespace Align
namespace VAlign {
inline const QString TOP = QStringLiteral("top");
inline const QString MIDDLE = QStringLiteral("middle");
inline const QString BOTTOM = QStringLiteral("bottom");
}  // namespace VAlign
}  // namespace Text
namespace Image {
inline const QString DATA = QStringLiteral("data");
inline const QString POSITION = QStringLiteral("position");
}  // namespace Image
namespace Draw {
// Short codes, one for each drawing operation. "df" (filled rectangle) is also the beginning of
// "dfc" (filled circle), so compare whole strings, not prefixes.
inline const QString POINT = QStringLiteral("dp");
inline const QString LINE = QStringLiteral("dl");
inline const QString RECT = QStringLiteral("dr");
inline const QString FILL_RECT = QStringLiteral("df");
inline const QString CIRCLE = QStringLiteral("dc");
inline const QString FILL_CIRCLE = QStringLiteral("dfc");
inline const QString TEXT = QStringLiteral("dt");
inline const QString BITMAP = QStringLiteral("db");
}  // namespace Draw
}  // namespace CustomApp

// The numbers and the flag have no unset state: a fresh record already holds brightness 5 and
// volume 3, and nothing in it tells such a default from a value the clock reported.
struct GlobalConfig
{
    QString dateFormat;
    QString timeFormat;
    int brightness = 5;
    int volume = 3;
    QString timezone;
    int scrollSpeed = 7;
    int carouselSpeed = 60;
    bool showWeek = true;
    int weekStart = 1;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

struct SocialConfig
{
    QString xhs, douyin, bilibili, weibo, youtube, instagram, facebook, tiktok, x;
    // Returns nothing, here as in the other records, so a caller cannot learn from it that a value
    // was missing or mistyped.
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
    // The int overloads take an index from outside and report through the bool whether it was
    // usable. The Social::Index overloads serve callers that name the platform; that getter
    // returns the text itself and has no way to report failure.
    bool setByIndex(int index, const QString &value);
    bool setByIndex(Social::Index index, const QString &value);
    bool getByIndex(int index, QString &value) const;
    QString getByIndex(Social::Index index) const;

private:
    // Not const, so the const getByIndex members cannot call it directly on their own record.
    QString *field(int index);
};

struct CalendarAccount
{
    QString username;
    QString password;
    QString server;
    QString url;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

struct CalendarConfig
{
    // Stored by value: changing an account through the pointer from account() changes this record
    // only, not copies made earlier, and the pointer must not outlive the record.
    CalendarAccount feishu, dingding, wecom, google, icloud, outlook;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
    // The account of a provider key ("feishu" ... "outlook"), or none.
    CalendarAccount *account(const QString &provider);
};

struct DIYImage
{
    // -1 cannot be a position counted from 0, so a fresh image is recognisable as having none yet.
    int index = -1;
    QString base64;
    QString format;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

struct DIYImageResult
{
    // Starts at 0, unlike the -1 of DIYImage, so the index alone does not tell a default result
    // from one about image 0. success starts false, so an unfilled result reads as a failure.
    int index = 0;
    bool success = false;
    QString action;
    QString format;
    void fromMap(const QVariantMap &map);
};

struct AppOrderConfig
{
    QList<int> social, calendar, diy, tools;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

// A busy or tomato time text counts as set when it is non-empty and not "0".
inline bool isTimeSet(const QString &text)
{
    // Compares the text, not its number: "" and "0" are unset, while "25" is set, and so are "00"
    // and " 0".
    return !text.isEmpty() && text != QLatin1String("0");
}

struct WeatherConfig
{
    QString city;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

struct BusyConfig
{
    // Kept as text, so that an empty string can mean "not given", which an int could not express.
    QString busyTime;
    QString resetTime;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

struct TomatoConfig
{
    QString minutes;
    QString seconds;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
    // The parameters have the names of the text members but are ints; in a body that keeps these
    // names they hide the members, which then need this->.
    void setTime(int minutes, int seconds);
};

struct ToolsConfig
{
    WeatherConfig weather;
    BusyConfig busy;
    TomatoConfig tomato;
    // Declaring a constructor stops this struct from being an aggregate: unlike the other records
    // here, it cannot be brace-initialised member by member.
    ToolsConfig();
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
    bool hasData() const;
    // Takes from other only what it really sets.
    void merge(const ToolsConfig &other);
};

struct MQTTConfig
{
    bool isMqtt = false;
    QString ip;
    QString port;
    QString name;
    QString password;
    QString prefix;
    bool haDiscovery = false;
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

// The plain name Device is taken by the namespace of keys above, and a struct in the same scope
// cannot share it.
struct Device_Info
{
    QString devSn, ssid, ip, mac, mcuVer, appVer;
    void fromMap(const QVariantMap &map);
};

struct CustomAppText
{
    QString content;
    int fontHeight = 10;
    int x = -1000;  // -1000: the coordinate is not sent
    // Same mark as for x. 0 could not serve as the mark, since it is an ordinary coordinate.
    int y = -1000;
    QString color = QStringLiteral("#FFFFFF");
    // The same text as CustomApp::Text::Align::LEFT, written out again, as "top" below repeats
    // VAlign::TOP; a change to either constant has to be made here too.
    QString align = QStringLiteral("left");
    QString valign = QStringLiteral("top");
    // Holds four numbers by default, but the type does not enforce that length; whoever replaces
    // the list has to keep it.
    QList<int> rect{0, 0, 52, 16};
    int charSpacing = 1;
    QVariantMap toMap() const;
};

struct CustomAppImage
{
    QString data;
    // Image coordinates start at 0 and, unlike those of CustomAppText, have no -1000 default that
    // stands for "not sent".
    int x = 0;
    int y = 0;
    QVariantMap toMap() const;
};

struct CustomAppDraw
{
    int type = 0;
    // A variant list, because the number and kind of arguments can differ between operations. The
    // command becomes a list through toList, where texts and images become maps.
    QVariantList params;
    QVariantList toList() const;
};

struct CustomAppConfig
{
    QString name;  // sent as the "name" query item, never in the body
    int duration = 0;
    QList<CustomAppText> texts;
    QList<CustomAppImage> images;
    QList<CustomAppDraw> draws;
    QVariantMap toMap() const;
};

// The macro needs the complete type and must stand outside any namespace, so these lines follow
// the structs at global scope. They let the records travel inside a QVariant.
Q_DECLARE_METATYPE(GlobalConfig)
Q_DECLARE_METATYPE(SocialConfig)
Q_DECLARE_METATYPE(CalendarConfig)
Q_DECLARE_METATYPE(DIYImage)
Q_DECLARE_METATYPE(DIYImageResult)
Q_DECLARE_METATYPE(AppOrderConfig)
Q_DECLARE_METATYPE(ToolsConfig)
Q_DECLARE_METATYPE(MQTTConfig)
Q_DECLARE_METATYPE(Device_Info)
