#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QList>
#include <QMetaType>
#include <QString>

#include <utility>

#include "deviceprotocolerror.h"

// Wire records of a desk clock's local HTTP/JSON API. Plain values; a fromJson never fails: a
// missing or mistyped key reads as that key's default, and so does a text longer than the clock
// can hold in that field (DeviceJson::textLimit), which is logged by name and length.

namespace DeviceJson {
// The longest text the clock keeps or shows in the field of that key, in UTF-16 code units. Fields
// without a bound of their own (names, cities, time zones, user ids, tokens, messages) take
// kDefaultTextLimit, far above anything the clock shows on its display.
constexpr int kDefaultTextLimit = 4096;
int textLimit(const QString& key);
// The text under key, or fallback when it is missing, not a string or longer than textLimit(key).
QString string(const QJsonObject& o, const QString& key, const QString& fallback = QString());
// Whether the text under key was there but refused as longer than textLimit(key): string() reads
// it as missing, and this tells the two apart.
bool isRefused(const QJsonObject& o, const QString& key);
int integer(const QJsonObject& o, const QString& key, int fallback);
bool boolean(const QJsonObject& o, const QString& key, bool fallback);
QList<int> integers(const QJsonValue& value);
QJsonArray toArray(const QList<int>& list);
// A whole number within 32 bits, else 0.
int toInt(const QJsonValue& value);
} // namespace DeviceJson

struct DeviceBaseInfo
{
    QString devSn;
    QString ssid;
    QString ip;
    QString mac;
    QString mcuVer;
    QString appVer;
    // The answer carried a serial number, refused as too long: devSn is empty, yet not because
    // the clock sent none.
    bool devSnRefused = false;
    static DeviceBaseInfo fromJson(const QJsonObject& json);
};

struct DeviceBrightnessConfig
{
    QString level = QStringLiteral("mid");
    int low = 20;
    int mid = 60;
    int high = 100;
    QJsonObject toJson() const;
    static DeviceBrightnessConfig fromJson(const QJsonObject& json);
};

struct DeviceTimezoneExConfig
{
    QString location;
    bool customPosixEnabled = false;
    QString customPosix;
    QJsonObject toJson() const;
    static DeviceTimezoneExConfig fromJson(const QJsonObject& json);
};

struct DeviceNightModeConfig
{
    bool enable = false;
    QString startTime = QStringLiteral("22:00");
    QString endTime = QStringLiteral("07:00");
    QJsonObject toJson() const;
    static DeviceNightModeConfig fromJson(const QJsonObject& json);
};

struct DeviceGlobalConfig
{
    DeviceBrightnessConfig brightness;
    int volume = 3;
    QString timezone = QStringLiteral("UTC+8");
    DeviceTimezoneExConfig timezoneEx;
    int scrollSpeed = 7;
    int carouselSpeed = 0;
    QString dateFormat = QStringLiteral("MM/DD");
    bool showWeek = true;
    int weekStart = 1;
    bool lowBatteryAutoSleep = false;
    DeviceNightModeConfig nightMode;
    QJsonObject toJson() const;
    static DeviceGlobalConfig fromJson(const QJsonObject& json);
};

struct DeviceWifiConfig
{
    QString ssid;
    QString password;
    QJsonObject toJson() const;
};

struct DeviceSocialPlatformConfig
{
    QString uid;
    QString token;
    bool enable = false;
    QJsonObject toJson() const;
    QJsonObject toJsonForEnable() const { return QJsonObject{{QStringLiteral("enable"), enable}}; }
    static DeviceSocialPlatformConfig fromJson(const QJsonObject& json);
};

struct DeviceSocialConfig
{
    // Keys inside "socialInfos"; device index = position + 1.
    static const QStringList& keys();
    QList<DeviceSocialPlatformConfig> platforms = QList<DeviceSocialPlatformConfig>(9);
    QList<int> socialOrder;
    QJsonObject toJson() const;
    static DeviceSocialConfig fromJson(const QJsonObject& json);
};

struct DeviceCalDavConfig
{
    QString username;
    QString password;
    QString server;
    bool enable = false;
    QJsonObject toJson() const;
    QJsonObject toJsonForEnable() const { return QJsonObject{{QStringLiteral("enable"), enable}}; }
    static DeviceCalDavConfig fromJson(const QJsonObject& json);
};

struct DeviceUrlCalConfig
{
    QString url;
    bool enable = false;
    QJsonObject toJson() const;
    QJsonObject toJsonForEnable() const { return QJsonObject{{QStringLiteral("enable"), enable}}; }
    static DeviceUrlCalConfig fromJson(const QJsonObject& json);
};

struct DeviceCalendarConfig
{
    // Keys inside "calendarInfos"; device index = position + 1. "google" and "outlook" are URL
    // calendars, the others CalDAV.
    static const QStringList& keys();
    static bool isUrlCalendar(int position) { return position == 3 || position == 5; }
    QList<DeviceCalDavConfig> calDav = QList<DeviceCalDavConfig>(6); // used at CalDAV positions
    QList<DeviceUrlCalConfig> urlCal = QList<DeviceUrlCalConfig>(6); // used at URL positions
    QList<int> calendarOrder;
    QJsonObject entryJson(int position) const;
    QJsonObject toJson() const;
    static DeviceCalendarConfig fromJson(const QJsonObject& json);
};

struct DeviceWeatherDisplayInfo
{
    bool displayTemperature = true;
    bool displayHumidity = true;
    bool displayPressure = true;
    bool displayAqi = true;
    QJsonObject toJson() const;
    static DeviceWeatherDisplayInfo fromJson(const QJsonObject& json);
};

struct DeviceAlarmItem
{
    QString time;
    bool enable = false;
    QString repeatMode = QStringLiteral("daily");
    QList<int> repeatDays;
    QJsonObject toJson() const;
    static DeviceAlarmItem fromJson(const QJsonObject& json);
    static QList<int> presetRepeatDays(const QString& repeatMode, const QList<int>& days);
};

struct DeviceToolsConfig
{
    QString weatherCity;
    QString weatherLat;
    QString weatherLon;
    QString weatherToken;
    DeviceWeatherDisplayInfo weatherDisplayInfo;
    bool weatherEnable = true;
    QString clockTimeFormat = QStringLiteral("HH:MM AP");
    bool clockEnable = true;
    QString busyFocusTime = QStringLiteral("30");
    QString busyRelaxTime = QStringLiteral("5");
    bool busyEnable = false;
    QString tomatoFocusTime = QStringLiteral("10");
    QString tomatoRelaxTime = QStringLiteral("10");
    bool tomatoEnable = false;
    bool scoreboardEnable = false;
    bool stopwatchEnable = false;
    bool batteryEnable = false;
    bool soundlightEnable = false;
    bool ipshowEnable = false;
    bool alarmEnable = false;
    QList<DeviceAlarmItem> alarmList;
    QList<int> toolsOrder;

    // Group keys with their device index (1 to 10).
    static QString groupKey(int deviceIndex);
    static int deviceIndex(const QString& groupKey);
    QJsonObject groupJson(const QString& groupKey) const;
    QJsonObject toJson() const;
    static DeviceToolsConfig fromJson(const QJsonObject& json);
};

struct DeviceDiyImageInfo
{
    int index = -1;
    QString format;
    bool enable = true;
    static DeviceDiyImageInfo fromJson(const QJsonObject& json);
};

struct DeviceDiyImageInfos
{
    // What the clock can show: the editor's six picture slots, each picture within the byte
    // budget the editor fits an animated picture into. A listing or a file beyond these is not
    // a picture of this clock's.
    static constexpr int kMaxImages = 6;
    static constexpr qint64 kMaxFileBytes = 51200;

    QList<DeviceDiyImageInfo> images;
    QList<int> imageOrder;
    bool enable = true;
    static DeviceDiyImageInfos fromJson(const QJsonObject& json);
};

struct DeviceDiyImageItem
{
    int index = 0;
    QString base64;
    bool enable = true;
    bool hasEnable = false;
    QJsonObject toJson() const;
};

struct DeviceDiyImageResult
{
    int index = -1;
    bool success = false;
    QString action;
    QString format;
    static DeviceDiyImageResult fromJson(const QJsonObject& json);
};

struct DeviceMqttConfig
{
    bool isMqtt = false;
    QString ip;
    QString port;
    QString mqtt_name;
    QString mqtt_pwd;
    QString mqtt_prefix = QStringLiteral("tavelo");
    bool isHADiscoveryEnabled = false;
    QJsonObject toJson() const;
    static DeviceMqttConfig fromJson(const QJsonObject& json);
};

struct DeviceFirmwareInfo
{
    bool hasUpdate = false;
    QString ver;
    QString downloadUrl;
    QString md5;
    int size = 0;
    static DeviceFirmwareInfo fromJson(const QJsonObject& json);
};

Q_DECLARE_METATYPE(DeviceBaseInfo)
Q_DECLARE_METATYPE(DeviceGlobalConfig)
Q_DECLARE_METATYPE(DeviceSocialConfig)
Q_DECLARE_METATYPE(DeviceCalendarConfig)
Q_DECLARE_METATYPE(DeviceToolsConfig)
Q_DECLARE_METATYPE(DeviceDiyImageInfos)
Q_DECLARE_METATYPE(DeviceDiyImageResult)
Q_DECLARE_METATYPE(DeviceMqttConfig)
Q_DECLARE_METATYPE(DeviceFirmwareInfo)
