#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One DIY picture of a desk clock: its protocol index (1 or more once placed, -1 before), the
// picture as a data URL (empty until its bytes are fetched), its format name and whether the
// clock shows it.
struct ImageItemData
{
    int index = -1;
    QString base64;
    QString format;
    bool enable = true;

    QJsonObject toJson() const
    {
        return QJsonObject{{QStringLiteral("index"), index},
                           {QStringLiteral("base64"), base64},
                           {QStringLiteral("format"), format},
                           {QStringLiteral("enable"), enable}};
    }

    static ImageItemData fromJson(const QJsonObject& json)
    {
        ImageItemData item;
        const QJsonValue index = json.value(QStringLiteral("index"));
        if (index.isDouble())
            item.index = index.toInt(-1);
        item.base64 = json.value(QStringLiteral("base64")).toString();
        item.format = json.value(QStringLiteral("format")).toString();
        const QJsonValue enable = json.value(QStringLiteral("enable"));
        if (enable.isBool())
            item.enable = enable.toBool();
        return item;
    }
};
Q_DECLARE_METATYPE(ImageItemData)
