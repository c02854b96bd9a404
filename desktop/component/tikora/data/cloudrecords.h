#pragma once

#include "apierror.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

// Requests and results of the desk clock module's cloud operations. Plain values; a request
// travels back in its result signal so that a receiver recognises its own answer.

enum class SocialPlatform : qint32 {
    Weibo = 0,
    Twitter = 1,
    Facebook = 2,
    Tiktok = 3,
    Instagram = 4,
    Youtube = 5,
    Xiaohongshu = 6,
    Bilibili = 7,
    Douyin = 8,
};

struct FollowerRequest
{
    QString lang = QStringLiteral("en-US");
    qint32 appType = -1; // not sent, only echoed
    SocialPlatform platform = SocialPlatform::Weibo;
    QString uid;
    QString token;
};

struct WeatherRequest
{
    QString lang = QStringLiteral("en-US");
    qint32 appType = -1;
    QString city;
    QString lat;
    QString lon;
    QString token;
};

struct CalDavRequest
{
    QString lang = QStringLiteral("en-US");
    qint32 appType = -1;
    QString period = QStringLiteral("1");
    QString username;
    QString password;
    QString serverUrl;
};

struct WebCalRequest
{
    QString lang = QStringLiteral("en-US");
    qint32 appType = -1;
    QString period = QStringLiteral("1");
    QString url;
};

struct FirmwareCheckRequest
{
    QString lang = QStringLiteral("en-US");
    QString deviceSn;
    QString pid;
    QString firmwareVer;
    QString deckAppVer;

    void print() const;
};

struct FollowerInfo
{
    QString platform;
    QString uid;
    qint64 followerCount = 0;
    QString lastUpdated;
};

struct WeatherInfo
{
    qint32 weatherCode = 0;
    QString weatherGroup;
    qint32 severity = 0;
    qint32 temperature = 0;
    qint32 aqi = 0;
    qint32 humidity = 0;
    qint32 pressure = 0;
};

struct CalendarEvent
{
    QString id;
    QString title;
    QString start;
    QString end;
    bool allDay = false;
    QString location;
    QString description;
    QString organizer;
    QString status;
    QString recurrence;
    QList<QString> attendees;
    QString timezone;
    QString source;
};

struct VersionData
{
    QString version;
    QString downloadUrl;
    QString md5;
    qint32 size = 0;

    void fromJson(const QJsonObject& json);
    void clear();
    // Only the members that carry something: texts when not empty, size when above 0.
    QJsonObject toJson() const;
};

struct UpdateResult
{
    VersionData app;
    VersionData mcu;
    QString version;
    QString versionTitle;
    QString versionInfo;
    bool needUpdate = false;

    void fromJson(const QJsonObject& json);
    void clear();
    QJsonObject toJson() const;
    void print() const;
};

struct TokenRemoteInfo
{
    bool isValid = false;
    qint64 expireIn = 0;
    QString uid;
    qint64 createAt = 0;
    qint32 errorCode = 0;
    QString error;
};

// Readers of reply values: a mistyped or missing value reads as the type's default.
namespace CloudJson {
QString text(const QJsonObject& object, const QString& key);
qint32 int32(const QJsonObject& object, const QString& key);
qint64 int64(const QJsonObject& object, const QString& key);
bool boolean(const QJsonObject& object, const QString& key);
} // namespace CloudJson

Q_DECLARE_METATYPE(FollowerRequest)
Q_DECLARE_METATYPE(WeatherRequest)
Q_DECLARE_METATYPE(CalDavRequest)
Q_DECLARE_METATYPE(WebCalRequest)
Q_DECLARE_METATYPE(FollowerInfo)
Q_DECLARE_METATYPE(WeatherInfo)
Q_DECLARE_METATYPE(CalendarEvent)
Q_DECLARE_METATYPE(UpdateResult)
Q_DECLARE_METATYPE(TokenRemoteInfo)
Q_DECLARE_METATYPE(std::shared_ptr<FirmwareCheckRequest>)
