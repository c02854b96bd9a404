#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One DIY picture of a desk clock: its protocol index (1 or more once placed, -1 before), the
// picture as a data URL (empty until its bytes are fetched), its format name and whether the
// clock shows it.
struct ImageItemData
{
    explicit ImageItemData(int protocolIndex = -1, const QString& dataUrl = QString(),
                           const QString& formatName = QString(), bool shown = true)
        : index(protocolIndex), base64(dataUrl), format(formatName), enable(shown)
    {
    }

    int index = -1;
    QString base64;
    QString format;
    bool enable = true;
    // The name of the picture's file beside the store's data file while its bytes could not be
    // read from it (base64 empty): the entry keeps naming the file, so the file is neither
    // forgotten nor cleaned away. Written only when set.
    QString file;

    QJsonObject toJson() const
    {
        QJsonObject json{{QStringLiteral("index"), index},
                         {QStringLiteral("base64"), base64},
                         {QStringLiteral("format"), format},
                         {QStringLiteral("enable"), enable}};
        if (!file.isEmpty())
            json.insert(QStringLiteral("file"), file);
        return json;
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
        item.file = json.value(QStringLiteral("file")).toString();
        return item;
    }
};
Q_DECLARE_METATYPE(ImageItemData)
