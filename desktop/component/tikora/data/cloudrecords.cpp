#include "cloudrecords.h"

#include <httpdoor.h>
#include <logredaction.h>

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QVariant>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcCloudRecords, "tavelo.tikora.cloud")

QString ApiError::toString() const
{
    QString typeName = QStringLiteral("Server");
    if (type == ApiErrorType::Network)
        typeName = QStringLiteral("Network");
    else if (type == ApiErrorType::Parse)
        typeName = QStringLiteral("Parse");
    return QStringLiteral("[%1|%2] %3").arg(typeName).arg(code).arg(message);
}

QString ApiError::userText() const
{
    // -1: the request could not be sealed for sending (an entry far too long, for one).
    if (code == -1)
        return QCoreApplication::translate("ApiError",
                                           "条目无法准备发送。请缩短过长的条目后再保存。");
    switch (type) {
    case ApiErrorType::Network:
        if (!words.isEmpty())
            return words;
        return QCoreApplication::translate("ApiError",
                                           "无法连接 Tavelo 云服务。请检查网络连接后重试。");
    case ApiErrorType::Parse:
        return QCoreApplication::translate("ApiError",
                                           "Tavelo 云服务返回的应答无法读取。请稍后再试。");
    case ApiErrorType::Server:
        // Code 0 with a message: the request was not sent, a field it needs is empty.
        if (code == 0 && !message.isEmpty())
            return QCoreApplication::translate("ApiError", "有字段为空。请填写所有字段后再保存。");
        // The service's message is written for people (a rejected key, a wrong name).
        if (!message.trimmed().isEmpty())
            return QCoreApplication::translate("ApiError", "Tavelo 云服务拒绝了请求：%1")
                .arg(message.trimmed());
        // Refused without a message for people: how the reply failed.
        if (!words.isEmpty())
            return words;
        break;
    }
    return QCoreApplication::translate("ApiError", "Tavelo 云服务拒绝了请求。请稍后再试。");
}

void ApiError::print() const
{
    qCWarning(lcCloudRecords).noquote() << "ApiError:" << toString();
}

QString CloudJson::text(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

qint32 CloudJson::int32(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<qint32>::min()
        || number > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(number);
}

qint64 CloudJson::int64(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok);
        return ok ? number : 0;
    }
    if (value.isDouble())
        return value.toInteger();
    return 0;
}

bool CloudJson::boolean(const QJsonObject& object, const QString& key)
{
    return object.value(key).toBool(false);
}

void FirmwareCheckRequest::print() const
{
    qCDebug(lcCloudRecords).noquote() << "FirmwareCheckRequest: [" << "deviceSn" << ('"' + deviceSn + '"') << "pid"
                                      << ('"' + pid + '"') << "firmwareVer" << ('"' + firmwareVer + '"')
                                      << "deckAppVer" << ('"' + deckAppVer + '"') << "lang" << ('"' + lang + '"')
                                      << "]";
}

void VersionData::fromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("version")))
        version = CloudJson::text(json, QStringLiteral("version"));
    if (json.contains(QStringLiteral("downloadUrl")))
        downloadUrl = CloudJson::text(json, QStringLiteral("downloadUrl"));
    if (json.contains(QStringLiteral("md5")))
        md5 = CloudJson::text(json, QStringLiteral("md5"));
    if (json.contains(QStringLiteral("size")))
        size = CloudJson::int32(json, QStringLiteral("size"));
}

void UpdateResult::fromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("needUpdate")))
        needUpdate = CloudJson::boolean(json, QStringLiteral("needUpdate"));
    if (json.contains(QStringLiteral("version")))
        version = CloudJson::text(json, QStringLiteral("version"));
    if (json.contains(QStringLiteral("versionTitle")))
        versionTitle = CloudJson::text(json, QStringLiteral("versionTitle"));
    if (json.contains(QStringLiteral("versionInfo")))
        versionInfo = CloudJson::text(json, QStringLiteral("versionInfo"));
    if (json.contains(QStringLiteral("app")))
        app.fromJson(json.value(QStringLiteral("app")).toObject());
    if (json.contains(QStringLiteral("mcu")))
        mcu.fromJson(json.value(QStringLiteral("mcu")).toObject());
}

void VersionData::clear()
{
    version.clear();
    downloadUrl.clear();
    md5.clear();
    size = 0;
}

QJsonObject VersionData::toJson() const
{
    QJsonObject json;
    if (!version.isEmpty())
        json.insert(QStringLiteral("version"), version);
    if (!downloadUrl.isEmpty())
        json.insert(QStringLiteral("downloadUrl"), downloadUrl);
    if (!md5.isEmpty())
        json.insert(QStringLiteral("md5"), md5);
    if (size > 0)
        json.insert(QStringLiteral("size"), size);
    return json;
}

void UpdateResult::clear()
{
    app.clear();
    mcu.clear();
    version.clear();
    versionTitle.clear();
    versionInfo.clear();
    needUpdate = false;
}

QJsonObject UpdateResult::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("needUpdate"), needUpdate);
    json.insert(QStringLiteral("version"), version);
    json.insert(QStringLiteral("versionTitle"), versionTitle);
    json.insert(QStringLiteral("versionInfo"), versionInfo);
    json.insert(QStringLiteral("app"), app.toJson());
    json.insert(QStringLiteral("mcu"), mcu.toJson());
    return json;
}

void UpdateResult::print() const
{
    // The service's texts are cut before they are masked: the mask's cost grows with the text.
    qCDebug(lcCloudRecords).noquote()
        << "UpdateResult: ["
        << LogRedaction::redact(HttpDoor::logPrefix(QJsonDocument(toJson()).toJson(QJsonDocument::Compact), 2048)) << "]";
}
