#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// The file names that the store's data file at path gives the DIY pictures of clock sn, in list
// order ("" for a picture without one); none when the file cannot be read.
inline QStringList namedPictures(const QString& path, const QString& sn)
{
    QFile file(path);
    QStringList names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    for (const QJsonValue& device : QJsonDocument::fromJson(file.readAll()).object().value("devices").toArray()) {
        if (device.toObject().value("devSn").toString() != sn)
            continue;
        for (const QJsonValue& app : device.toObject().value("appData").toObject().value("diyApps").toArray()) {
            for (const QJsonValue& image : app.toObject().value("imageList").toArray())
                names << image.toObject().value("file").toString();
        }
    }
    return names;
}
