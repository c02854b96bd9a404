/*
 * Holds the records of a clock's apps and settings and turns them into JSON and back. To read the
 * data file, TikoraDataManager makes a record with TikoraAppFactory::createApp from the stored
 * type number and fills it with fromJson. To write it, toJson gives an object in which the fields
 * named by secretFields are emptied, their values going to the credential store; the record in
 * memory keeps them in clear text. App records are handled through shared pointers to
 * TikoraAppData, settings records by value.
 */
#pragma once

#include "imageitemdata.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

// The desk clock's apps: a fixed catalogue of types, one record class per kind, each with a JSON
// form through which records are stored and copied.

enum TikoraAppType : int {
    // These numbers are stored, as "type" in the data file and as the middle part of a credential
    // key, so changing one cuts existing records and secrets off from their app. They run in
    // blocks of a hundred that follow TikoraAppCategory: 307 / 100 is 3, the value of
    // CategoryTools. A stored type that is missing or not a number is read as 0.
    AppXiaohongshu = 0, AppBilibili = 1, AppWeibo = 2, AppDouyin = 3, AppYoutube = 4,
    AppInstagram = 5, AppFacebook = 6, AppTiktok = 7, AppX = 8,
    AppFeishu = 100, AppDingTalk = 101, AppWeCom = 102, AppGoogleCalendar = 103, AppICloudCalendar = 104,
    AppOutlook = 105,
    AppDiyImage = 200, AppDiyMqtt = 201,
    AppWorldClock = 300, AppWeather = 301, AppScoreboard = 302, AppStopwatch = 303, AppTomatoClock = 304,
    AppBusyClock = 305, AppSoundLight = 306, AppBattery = 307, AppLocalIp = 308, AppAlarm = 309,
};

// The data file code counts from 0 to 3 and uses the value as an index into kCategoryKeys, so the
// values must stay without gaps and in the order of those keys.
enum TikoraAppCategory : int { CategorySocial = 0, CategorySchedule = 1, CategoryDiy = 2, CategoryTools = 3 };

enum AppDataMsgType : int {
    MsgNone = 0, MsgEnableChanged = 1, MsgSaved = 2, MsgDiyImageAdded = 3, MsgDiyImageDeleted = 4,
    MsgDiyImageReplaced = 5, MsgDiyImageOrderChanged = 6, MsgDiyImageSelected = 7,
};

// The records have no lock of their own. The data manager calls toJson while it holds its read
// lock, so a record reachable from the store must not be changed outside the matching write lock.
class TikoraAppData
{
public:
    virtual ~TikoraAppData() = default;
    // Not pure, because ToolGenericData has no fields of its own and uses this form and the
    // matching fromJson as they stand.
    virtual QJsonObject toJson() const;
    virtual void fromJson(const QJsonObject& json);
    virtual QString getStructName() const = 0;

    QString name;
    bool enabled = false;
    int index = 0;
    TikoraAppCategory category = CategorySocial;
    TikoraAppType type = AppXiaohongshu;
};

class SocialData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("SocialData"); }
    QString userId;
    QString token;
};

class ScheduleGenericData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("ScheduleGenericData"); }
    QString username;
    QString password;
    QString serverAddress;
};

class ScheduleUrlData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    // The text has "URL" in capitals, unlike the class name, so a comparison has to use this exact
    // spelling.
    QString getStructName() const override { return QStringLiteral("ScheduleURLData"); }
    QString url;
};

class DiyImageData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("DiyImageData"); }
    // Positions matter while loading: after fromJson, readFileIntoStore puts picture texts back by
    // list index, skipping an index past the end. A fromJson that dropped or reordered entries
    // would give pictures the wrong text.
    QList<ImageItemData> imageList;
    QList<int> imageOrder;
    QString url;
    // -1 is no position in imageList, so it has to be ruled out before either index is used for
    // access.
    int changedIndex = -1;  // in memory only: the picture the latest edit concerns
    int selectedIndex = -1; // in memory only
};

class DiyMqttData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("DiyMqttData"); }
    QString addr;
    QString port;
    QString user;
    QString password;
    QString prefix;
    bool enableHaDiscover = false;
};

class ToolGenericData : public TikoraAppData
{
public:
    QString getStructName() const override { return QStringLiteral("ToolGenericData"); }
};

class ToolWorldClockData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("ToolWorldClockData"); }
    QString format = QStringLiteral("HH:MM");
};

// Latitude and longitude are kept as text, so their digits pass through without floating-point
// rounding.
struct CityData
{
    QString city;
    QString province;
    QString country;
    QString latitude;
    QString longitude;
    QString population; // not stored with the weather app, and empty from a search
    QString id;
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);
};

class ToolWeatherData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("ToolWeatherData"); }
    CityData cityInfo;
    QString apiKey;
    bool temperatureEnable = true;
    bool humidityEnable = false;
    bool pressureEnable = false;
    bool airQualityIndexEnable = false;
};

class ToolTomatoClcokData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("ToolTomatoClcokData"); }
    int busyDuration = 15;
    int restDuration = 5;
};

struct ToolAlarmItem
{
    QString time = QStringLiteral("07:00");
    bool enable = true;
    QString repeatMode = QStringLiteral("daily");
    QList<int> repeatDays;
    QJsonObject toJson() const;
    // Returns a new item instead of filling an existing one, unlike the fromJson of the other
    // types here.
    static ToolAlarmItem fromJson(const QJsonObject& json);
    static QList<int> presetRepeatDays(const QString& mode, const QList<int>& days);
};

class ToolAlarmData : public TikoraAppData
{
public:
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString getStructName() const override { return QStringLiteral("ToolAlarmData"); }
    QList<ToolAlarmItem> alarmList;
};

class TikoraAppFactory
{
public:
    static TikoraAppFactory& instance();
    QString getAppName(TikoraAppType type) const;
    // The result has to be checked for null: readFileIntoStore skips an element whose type gives
    // no record. Such an element does not enter the store, and since a save writes a loaded clock
    // from the store's maps, it is not written back.
    std::shared_ptr<TikoraAppData> createApp(TikoraAppType type) const;
    TikoraAppCategory getAppCategory(TikoraAppType type) const;
    // Every type of the catalogue, in ascending order.
    static QList<TikoraAppType> allTypes();
    // A new record of the same type filled from the JSON form of app.
    static std::shared_ptr<TikoraAppData> copy(const TikoraAppData& app);
};

enum TikoraSettingsType : int { SettingsGeneral = 0, SettingsDeviceInfo = 1 };

// Base of the two per-clock settings records; the kind travels with a copy, not in the JSON form.
class SettingsData
{
public:
    explicit SettingsData(TikoraSettingsType type) : settingsType(type) {}
    virtual ~SettingsData() = default;
    virtual QJsonObject toJson() const = 0;
    virtual void fromJson(const QJsonObject& json) = 0;

    // Since the kind is not in the JSON, the reader has to know which record to fill; the data
    // file keeps the two under separate keys, "generalSettings" and "aboutData".
    TikoraSettingsType settingsType;

protected:
    // Protected, so that two records cannot be assigned through base references, which would copy
    // settingsType alone and leave the other fields behind. The derived classes offer public
    // copies, and these carry settingsType along.
    SettingsData(const SettingsData&) = default;
    SettingsData& operator=(const SettingsData&) = default;
};

struct TimezoneExData
{
    QString location;
    bool customPosixEnabled = false;
    QString customPosix;
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);
};

struct BrightnessData
{
    QString level = QStringLiteral("high");
    int low = 20;
    int mid = 60;
    int high = 100;
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);
};

// The default span runs over midnight, from 22:00 to 07:00 the next day, nine hours. Code that
// compares the times cannot assume that the start is the smaller one.
struct NightModeData
{
    bool enable = false;
    QString startTime = QStringLiteral("22:00");
    QString endTime = QStringLiteral("07:00");
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);
};

class GeneralSettingsData : public SettingsData
{
public:
    GeneralSettingsData();
    GeneralSettingsData(const GeneralSettingsData&) = default;
    GeneralSettingsData& operator=(const GeneralSettingsData&) = default;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;

    QString timeZone;
    TimezoneExData timezoneEx;
    QString dateFormat = QStringLiteral("MM/DD");
    BrightnessData brightness;
    int autoPageSpeed = 0;
    int volume = 3;
    int scrollSpeed = 0;
    int weekStart = 0;
    bool showWeek = true;
    bool lowerPowerMode = true;
    NightModeData nightMode;
    static QString getTimeZoneString(int hours);
};

class AboutData : public SettingsData
{
public:
    AboutData() : SettingsData(SettingsDeviceInfo) {}
    // In ip(ip) the outer name is the member and the inner one the parameter that hides it.
    AboutData(const QString& ip, const QString& mac, const QString& devSn, const QString& appVer,
              const QString& mcuVer)
        : SettingsData(SettingsDeviceInfo), ip(ip), mac(mac), devSn(devSn), appVer(appVer), mcuVer(mcuVer)
    {
    }
    AboutData(const AboutData&) = default;
    AboutData& operator=(const AboutData&) = default;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;

    QString ip;
    QString mac;
    QString devSn;
    QString appVer;
    QString mcuVer;
};

// The firmware gate of the alarm app, the named time-zone presets and night mode: true for an
// empty version or one above 2.0.0 (a leading "V" or "v" dropped, three dotted parts read).
bool appVerSupportsV114(const QString& appVer);

// A QVariant or queued signal with this type carries the pointer, so sender and receiver share one
// record; a receiver that needs its own takes TikoraAppFactory::copy. The two settings types below
// are carried as full copies.
Q_DECLARE_METATYPE(std::shared_ptr<TikoraAppData>)
Q_DECLARE_METATYPE(GeneralSettingsData)
Q_DECLARE_METATYPE(AboutData)
