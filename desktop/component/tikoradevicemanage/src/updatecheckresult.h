#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One firmware image offered for a desk clock; the clock downloads it itself.
struct FirmwareInfo
{
    QString version;
    QString downloadUrl;
    int size = 0;
    QString md5;

    // Both a version and an address to fetch it from.
    bool isComplete() const { return !version.isEmpty() && !downloadUrl.isEmpty(); }
    QVariantMap toMap() const;
};

// The cloud's answer to a desk clock's firmware check.
struct UpdateCheckResult
{
    bool needUpdate = false;
    QString version;
    QString versionInfo;
    FirmwareInfo mcu;
    FirmwareInfo app;
};

// The body of the update request sent to the clock: the complete entries of an offered update.
struct UpdateRequest
{
    FirmwareInfo mcu;
    FirmwareInfo app;

    static UpdateRequest fromResult(const UpdateCheckResult &result);
    bool isEmpty() const { return !mcu.isComplete() && !app.isComplete(); }
    QVariantMap toMap() const;
};

Q_DECLARE_METATYPE(UpdateCheckResult)
